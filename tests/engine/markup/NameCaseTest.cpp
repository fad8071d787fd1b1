// Tag and attribute names whose case differs from the configuration: XML syntax, foreign
// content, and the option that requires lowercase names.
#include "engine/AttributeTestUtil.h"

namespace vtl::test {
namespace {

constexpr uint32_t kXhtmlDoc = 0x20;

class NameCaseTest : public AttributeTest {
protected:
    void SetUp() override
    {
        AttributeTest::SetUp();
        tags[u"div"] = item(CfgStore::kTagNames, u"div", always, 0, 1);
        tags[u"svg"] = item(CfgStore::kTagNames, u"svg", always, 0, 1);
        for (const auto &[tag, name] : {std::pair{u"div", u"id"}, {u"div", u"onclick"}, {u"svg", u"viewBox"}})
            allow(attribute(tag, name, always), u"(ignore)", 9);
    }
};

// Done when 5: in XHTML the tag name must match exactly; in HTML only the lowercase option
// makes it an error.
TEST_F(NameCaseTest, TagNames)
{
    ValEngineClass &xhtml = tagOf(u"<DIV>", kXhtmlDoc);
    EXPECT_EQ(messages(xhtml), "2012081400@1:2/3");
    EXPECT_TRUE(textOf(xhtml, 2012081400)
                    .starts_with("The tag name \"DIV\" does not match (with case-sensitivity) \"div\". Should this be "
                                 "changed to \"div\"?"));
    EXPECT_EQ(messages(tagOf(u"<div>", kXhtmlDoc)), "");
    // Through the job, in a document with an XHTML DOCTYPE.
    const std::string whole = messages(document({u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                                                 u"\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">",
                                                 u"<html><body><DIV>x</div></body></html>"}));
    EXPECT_NE(whole.find("2012081400@2:14/3"), std::string::npos) << whole;
    EXPECT_EQ(messages(tagOf(u"<DIV>")), "");
    VTLSetFlag(validator, 1000, 0x80000, 1);
    EXPECT_EQ(messages(tagOf(u"<DIV>")), "315@1:2/3");
    EXPECT_EQ(messages(tagOf(u"<jsp:Include>")), "");
}

TEST_F(NameCaseTest, AttributeNames)
{
    ValEngineClass &xhtml = tagOf(u"<div ID=\"a\">", kXhtmlDoc);
    // The catalogue gives this message an id of its own.
    EXPECT_EQ(messages(xhtml), "2014010800@1:6/2");
    EXPECT_TRUE(textOf(xhtml, 2012082201)
                    .starts_with("The attribute name \"ID\" does not match (with case-sensitivity) \"id\". Should this "
                                 "be changed to \"id\"?"));
    EXPECT_EQ(messages(tagOf(u"<div onClick=\"a\">")), "");
    VTLSetFlag(validator, 1000, 0x80000, 1);
    ValEngineClass &html = tagOf(u"<div onClick=\"a\" id=\"b\">");
    EXPECT_EQ(messages(html), "315@1:6/7");
    EXPECT_TRUE(textOf(html, 315).starts_with("\"onClick\" contains uppercase characters.")) << textOf(html, 315);
    // A program's setValidated mark 4 leaves the attribute alone.
    html.store()->clear();
    html.token->attributes.getAt(1)->setNodeMarks(4);
    html.checkNameCase();
    EXPECT_EQ(html.store()->count(), 0);
    // A repeated name is reported as a repeat, not again for its case.
    EXPECT_EQ(messages(tagOf(u"<div id=\"a\" ID=\"b\">", kXhtmlDoc)), "103@1:6/2");
}

// Inside svg, with the lowercase option in HTML, a name whose case differs is compared with the
// configured one rather than called uppercase; written in lowercase it is left alone.
TEST_F(NameCaseTest, ForeignContent)
{
    EXPECT_EQ(messages(document({u"<svg viewbox=\"0 0 1 1\">"})), "");
    VTLSetFlag(validator, 1000, 0x80000, 1);
    EXPECT_EQ(messages(document({u"<svg viewbox=\"0 0 1 1\">"})), "");
    ValEngineClass &engine = document({u"<svg VIEWBOX=\"0 0 1 1\">"});
    EXPECT_EQ(messages(engine), "2013111801@1:6/7");
    EXPECT_EQ(textOf(engine, 2013111801),
              "The attribute name \"VIEWBOX\" does not match (with case-sensitivity) \"viewBox\". Should this be "
              "changed to \"viewBox\"? Foreign content in HTML (like SVG and MathML) should still be treated as "
              "case-sensitive because it is not in the HTML namespace.");
}

} // namespace
} // namespace vtl::test
