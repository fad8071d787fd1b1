// Id values through check 40 (the id-value check with its warnings) and runProgram 90 (an id used
// before, and where), in small configurations run as jobs; the not-alphabetic warning, which an
// id reaches in no document through check 40, called at a parsed start tag.
#include "engine/BuiltinCoreTestUtil.h"
#include "rules/AttributeCheckJobTestUtil.h"

#include "core/ErrorStoreW.h"
#include "engine/ValEngineClass.h"
#include "messages/MsgStoreW.h"
#include "rules/NativeChecks.h"

#include <string>

namespace vtl::test {
namespace {

constexpr char16_t kIdsHtml401Doctype[] =
    u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">";

class IdSyntaxJobTest : public AttributeCheckJobTest {
protected:
    void SetUp() override
    {
        AttributeCheckJobTest::SetUp();
        tag(u"title");
        for (const char16_t *name : {u"div", u"g", u"mi", u"input"})
            tag(name, u"runProgram(40);");
        for (const char16_t *name : {u"svg", u"math"})
            tag(name);
    }

    // The findings of the id check as "id type", "-1" for the message without an id, in store
    // order, separated by " | ".
    static std::string idFindings(int32_t result)
    {
        std::string out;
        for (const ListedFinding &f : findings(result)) {
            if (f.text.find("ID value") == std::string::npos && f.text.find("attribute value") == std::string::npos)
                continue;
            out +=
                (out.empty() ? "" : " | ") + std::to_string(f.id) + (f.type == msgtype::kError ? " error" : " warning");
        }
        return out;
    }
};

TEST_F(IdSyntaxJobTest, ValuesByTheRulesOfTheDocumentsHtmlVersion)
{
    const struct {
        std::u16string_view body;
        std::u16string_view doctype;
        std::string found;
    } cases[] = {
        {u"<div id=main></div>", u"<!DOCTYPE html>", ""},
        {u"<div id=main></div>", kIdsHtml401Doctype, ""},
        // Valid HTML5 ids: anything without white space.
        {u"<div id=1abc></div>", u"<!DOCTYPE html>", ""},
        {u"<div id=\"\xE9t\xE9\"></div>", u"<!DOCTYPE html>", ""},
        {u"<div id=\"a-b_c\"></div>", u"<!DOCTYPE html>", ""},
        {u"<div id=a.b></div>", u"<!DOCTYPE html>", "2012012601 warning"},
        {u"<div id=a:b></div>", kIdsHtml401Doctype, "2012012601 warning"},
        {u"<div id=\"a b\"></div>", u"<!DOCTYPE html>", "-1 error"},
        {u"<div id=\" a\"></div>", u"<!DOCTYPE html>", "-1 error"},
        // HTML 4.01: a digit first is the HTML 4.01 text, only a warning for a valid HTML5 id.
        {u"<div id=1abc></div>", kIdsHtml401Doctype, "2006082302 warning"},
        {u"<div id=\"a b\"></div>", kIdsHtml401Doctype, "2006082302 error"},
        {u"<div id=_abc1></div>", kIdsHtml401Doctype, "2006082301 warning"},
        {u"<div id=__aspx></div>", kIdsHtml401Doctype, "2006082300 warning"},
        // Not a valid HTML5 id either: the type stays a warning, as for every "_asp" value.
        {u"<div id=\"_asp x\"></div>", kIdsHtml401Doctype, "2006082300 warning"},
        // Underscores then something no HTML 4.01 id may be: as any other value.
        {u"<div id=_1></div>", kIdsHtml401Doctype, "2006082302 warning"},
        // Empty and blank values are not the id check's business.
        {u"<div id=\"\"></div><div id=\"  \"></div>", u"<!DOCTYPE html>", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(c.body) + " " + u8(c.doctype));
        EXPECT_EQ(idFindings(runBody(c.body, c.doctype)), c.found);
    }
}

TEST_F(IdSyntaxJobTest, MessageTexts)
{
    const struct {
        std::u16string_view body;
        std::u16string_view doctype;
        std::string text;
        int32_t column;
    } cases[] = {
        {u"<div id=\"a b\"></div>", u"<!DOCTYPE html>",
         "The \"a b\" ID value is an invalid HTML5 ID. HTML5 requires IDs to be at least one character and contain no "
         "space characters.",
         10},
        // Inside svg and math the text says what such ids must be.
        {u"<svg><g id=\"a b\"></g></svg>", u"<!DOCTYPE html>",
         "The \"a b\" ID value must be at least one character and contain no space characters.", 13},
        {u"<math><mi id=\"x y\">x</mi></math>", u"<!DOCTYPE html>",
         "The \"x y\" ID value must be at least one character and contain no space characters.", 15},
        {u"<div ID=_a></div>", kIdsHtml401Doctype,
         "An \"ID\" attribute value should not begin with an underscore character, even though this may work in most "
         "browsers. Disable this message if you want to allow these values to begin with underscore characters. "
         "Note: HTML5 allows IDs to begin with an underscore character. Disabling this message may be helpful for "
         "ASP.NET generated pages which often incorrectly start these values with underscores.",
         9},
        {u"<div id=__aspx></div>", kIdsHtml401Doctype,
         "HTML 4.01 (but not HTML5) requires that \"id\" attribute values begin with a letter (A-Z or a-z) and consist "
         "of the following characters: (A-Z), (a-z), (0-9), hyphens (-), underscores (_), colons (:), and periods (.). "
         "Space characters are not allowed. Note: HTML5 allows more characters and removes the restriction of "
         "beginning with a letter. Disabling this message will disable it only for values beginning with \"__asp\" or "
         "\"_asp\".",
         9},
        {u"<div id=a.b></div>", u"<!DOCTYPE html>",
         "The \"a.b\" ID value contains one or more periods (.) or colons (:). While technically valid, these "
         "characters can have special meanings and their use may cause problems with JavaScript and CSS. It is "
         "recommended that periods and colons not be used in ID values, and that ID values start with an alpha "
         "character (a-z and A-Z) and contain only the following characters: (A-Z), (a-z), (0-9), hyphens (-), and "
         "underscores (_). It's also recommended that ID values be treated as case-sensitive. This message is "
         "displayed up to 3 times.",
         9},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(c.body));
        const std::vector<ListedFinding> found = findings(runBody(c.body, c.doctype));
        const ListedFinding *match = nullptr;
        for (const ListedFinding &f : found)
            if (f.text.find("ID value") != std::string::npos || f.text.find("attribute value") != std::string::npos)
                match = &f;
        ASSERT_NE(match, nullptr);
        EXPECT_EQ(match->text, c.text);
        EXPECT_EQ(match->line, 3);
        EXPECT_EQ(match->column, c.column);
    }
}

TEST_F(IdSyntaxJobTest, PeriodsOrColonsAreReportedThreeTimesADocument)
{
    const int32_t result =
        runBody(u"<div id=a.1></div><div id=a.2></div><div id=a:3></div><div id=a.4></div>", u"<!DOCTYPE html>");
    EXPECT_EQ(idList(result, {2012012601}), "2012012601 2012012601 2012012601");
    EXPECT_EQ(categoryOf(result, 2012012601), "Avoid Potential Conflict");
    EXPECT_EQ(intVariable(result, u"idattvalueperiodcolon_msgcount"), 4);
}

// HTML5 allows such ids and documentation tools write them: there the note is a message.
TEST_F(IdSyntaxJobTest, PeriodsOrColonsAreAWarningOnlyBeforeHtml5)
{
    const std::u16string_view body = u"<div id=a.1></div>";
    for (const auto &[doctype, type] :
         {std::pair{u"<!DOCTYPE html>", msgtype::kMessage}, std::pair{kIdsHtml401Doctype, msgtype::kWarning}}) {
        const int32_t result = runBody(body, doctype);
        ASSERT_EQ(countWithId(result, 2012012601), 1) << u8(doctype);
        EXPECT_EQ(findingWithId(result, 2012012601).type, type) << u8(doctype);
    }
}

// --- The not-alphabetic warning, at a parsed start tag

class IdFirstCharacterTest : public BuiltinCoreTest {
protected:
    // The texts the warning posts for the value at the tag's id attribute, joined by " | ".
    std::string warn(std::u16string_view tagName, std::u16string_view value, int times = 1)
    {
        ValEngineClass &engine = atStartTag({u"<" + std::u16string(tagName) + u" id=x>"}, tagName);
        ErrorStoreW error;
        for (int i = 0; i < times; ++i)
            reportIdNotStartingWithLetter(*in, &error, StrStoreW(value), 1);
        EXPECT_FALSE(error.hasError());
        std::string out;
        const MsgStoreW &messages = *engine.store();
        for (int32_t i = 0; i < messages.count(); ++i)
            if (messages.at(i)->msgId == 2012012700)
                out += (out.empty() ? "" : " | ") + u8(messages.at(i)->text);
        return out;
    }
};

TEST_F(IdFirstCharacterTest, ValuesThatDoNotBeginWithALetter)
{
    // The test configuration has extended messages on.
    const std::string text =
        "The \"1a\" ID value does not start with an alphabetic character. Even though this is technically allowed by "
        "HTML5, it is recommended that ID values start with an alpha character (a-z and A-Z) and contain only the "
        "following characters: (A-Z), (a-z), (0-9), hyphens (-), and underscores (_). It's also recommended that ID "
        "values be treated as case-sensitive. Using ID values that follow these recommendations will help avoid "
        "miscellaneous problems with CSS and JavaScript and will also be HTML 4.01 compatible. Note that spaces are "
        "not allowed. This message is displayed up to 3 times.";
    EXPECT_EQ(warn(u"div", u"1a"), text);
    EXPECT_EQ(warn(u"div", u"a1"), "");
    // A letter beyond ASCII is not one of A-Z.
    EXPECT_NE(warn(u"div", u"\xE9t\xE9"), "");
    // The state fields of ASP.NET pages, on input only.
    EXPECT_EQ(warn(u"input", u"__VIEWSTATE"), "");
    EXPECT_EQ(warn(u"input", u"__viewstate").empty(), false);
    EXPECT_NE(warn(u"div", u"__VIEWSTATE"), "");
    // Three times a document.
    EXPECT_EQ(warn(u"div", u"1a", 4), text + " | " + text + " | " + text);
}

// --- runProgram 90: an id used before

class IdUsedBeforeTest : public AttributeCheckJobTest {
protected:
    void SetUp() override
    {
        AttributeCheckJobTest::SetUp();
        tag(u"title");
        // The sets filled as the shipped configuration fills them; each answer kept by position.
        giveProgram(5, u"$idattusedarraycase.resetStringSetCase(); $idattusedarraynocase.resetStringSetNoCase();"
                       u"$answers = '';");
        const char16_t *program = u"$value = getAttValue('id'); runProgram(21, 90);"
                                  u"$answers = $answers + $idattusednocase + ',' + $idattused;"
                                  u"if ($idattused) { $answers = $answers + $idattused_extrainfo; }"
                                  u"$answers = $answers + ';';"
                                  u"$idattusedarraycase.insert($value); $idattusedarraynocase.insert($value);";
        for (const char16_t *name : {u"div", u"section", u"span"}) {
            const int32_t id = tag(name);
            attribute(id, u"id", program);
        }
        const int32_t a = tag(u"a");
        attribute(a, u"id", program);
        attribute(a, u"name",
                  u"runProgram(21); $idattusedarraycase.insert(getAttValue('name'));"
                  u"$idattusedarraynocase.insert(getAttValue('name'));");
    }

    static std::string answers(int32_t result)
    {
        VariableStore *value = engineOf(result)->findVariable(u"answers");
        return value && value->isString() && value->stringSlot() ? u8(*value->stringSlot()) : "?";
    }
};

TEST_F(IdUsedBeforeTest, AnswersAndThePlaceOfTheFirstUse)
{
    const struct {
        std::u16string_view body;
        std::string answers;
    } cases[] = {
        {u"<div id=a></div><section id=b></section>", "0,0;0,0;"},
        {u"<div id=a></div>\n<section id=a></section>", "0,0;1,1 in a \"div\" tag that starts in line 3;"},
        // "an" before a name that begins with a.
        {u"<a id=x></a><span id=x></span>", "0,0;1,1 in an \"a\" tag that starts in line 3;"},
        // Another letter case is another id.
        {u"<div id=Main></div><section id=main></section>", "0,0;1,0;"},
        // The first element with the id, however deep.
        {u"<div><span id=q></span></div><div id=q></div><section id=q></section>",
         "0,0;1,1 in a \"span\" tag that starts in line 3;1,1 in a \"span\" tag that starts in line 3;"},
        // An anchor name is where the id was used first.
        {u"<a name=t></a>\n\n<div id=t></div>", "1,1 in an \"a\" tag that starts in line 3;"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(c.body));
        EXPECT_EQ(answers(runBody(c.body)), c.answers);
    }
}

TEST_F(IdUsedBeforeTest, WithoutATextValueNothingWasUsed)
{
    giveProgram(5, u"$idattusedarraycase.resetStringSetCase(); $idattusedarraynocase.resetStringSetNoCase();"
                   u"$idattusedarraycase.insert('1'); $idattusedarraynocase.insert('1');"
                   u"$idattused = 7; $idattusednocase = 7; $value = 1; runProgram(90);"
                   u"$answers = '' + $idattusednocase + ',' + $idattused;");
    EXPECT_EQ(answers(runBody(u"<b>x</b>")), "0,0");
}

TEST_F(IdUsedBeforeTest, TheSetsStayTheTargetsOfIdReferencesWhileTheirVariablesLive)
{
    const int32_t label = tag(u"label");
    attribute(label, u"for", u"runProgram(84);");
    const int32_t result = runBody(u"<div id=Box></div><label for=box>x</label><label for=Box>y</label>");
    EXPECT_EQ(
        findingsWith(result, "Bad reference"),
        "Bad reference. The value for the \"for\" attribute appears to reference a nonexistent element with an ID "
        "of \"box\". Note: A case-insensitive match with \"Box\" was found, but IDs should match "
        "case-sensitively.");
    // A program that undefines a set leaves the check to the engine's own list, and nothing freed
    // is read.
    giveProgram(2, u"unDefine('idattusedarraycase');");
    const int32_t undefined = runBody(u"<div id=Box></div><!-- x --><label for=Box>y</label>");
    EXPECT_NE(findingsWith(undefined, "Bad reference"), "");
}

} // namespace
} // namespace vtl::test
