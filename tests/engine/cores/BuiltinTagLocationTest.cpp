// Where the current tag stands, and whether a section holds the elements it must hold, on parsed
// documents.
#include "engine/BuiltinCoreTestUtil.h"

namespace vtl::test {
namespace {

// Document-type flags of an HTML5 document with WAI-ARIA.
constexpr uint32_t kWaiAriaDoc = 0x400 | 0x2000000;

// Both helpers empty the engine's finding store before the call under test, because texts() is
// compared with the whole expected output and findings left by parsing would mix in. A test that
// calls a core directly and then reads texts() has to clear the store itself.
class BuiltinTagLocationTest : public BuiltinCoreTest {
protected:
    // Gives the raw answer of one numbered test at the start tag: 1 when its condition holds, 0
    // when it does not, -1 when the number is unknown.
    int32_t location(std::initializer_list<std::u16string_view> lines, std::u16string_view tag, int32_t test,
                     uint32_t flags = 0, uint32_t docType = kHtml5Doc)
    {
        ValEngineClass &engine = atStartTag(lines, tag, progtype::kStartTag, docType);
        engine.store()->clear();
        return checkTagLocation(*in, error, test, flags);
    }

    // checkTagUsed with the names, after the findings so far are dropped.
    int32_t used(ValEngineClass &engine, uint32_t flags, std::initializer_list<const char16_t *> names,
                 int32_t skipCount = 0)
    {
        engine.store()->clear();
        // The core is not told how many names there are, so the closing null pointer is what ends
        // the list. Each call overwrites the names of the one before.
        list.assign(names.begin(), names.end());
        list.push_back(nullptr);
        return checkTagUsed(*in, error, flags, skipCount, list.data(), nullptr, nullptr);
    }

    std::vector<const char16_t *> list;
};

TEST_F(BuiltinTagLocationTest, BeforeTrackAndFirstInParent)
{
    // Neither text nor a track stands before the source, so the strictest flags used here still
    // give 1.
    EXPECT_EQ(location({u"<video><source src=\"a\"></video>"}, u"source", 1, 3), 1);
    ValEngineClass &engine = atStartTag({u"<video><track src=\"t\"><source src=\"a\"></video>"}, u"source");
    engine.store()->clear();
    // Flag 1 asks for the finding but does not make the track count; flag 2 adds that. The text
    // compared below holds one message for the two calls, so the first of them posted nothing.
    EXPECT_EQ(checkTagLocation(*in, error, 1, 1), 1);
    EXPECT_EQ(checkTagLocation(*in, error, 1, 3), 0);
    EXPECT_EQ(texts(engine),
              "The \"source\" element is not allowed here. It must be used before any \"track\" elements.\n");
    EXPECT_EQ(engine.store()->at(0)->type, msgtype::kError);

    ValEngineClass &flow = atStartTag({u"<video>text <source src=\"a\"></video>"}, u"source");
    flow.store()->clear();
    // Text in front fails the test even without flag 2. With flags 0 the answer is 0 and the store
    // stays empty; flag 1 adds the message.
    EXPECT_EQ(checkTagLocation(*in, error, 1, 0), 0);
    EXPECT_EQ(texts(flow), "");
    EXPECT_EQ(checkTagLocation(*in, error, 1, 1), 0);
    EXPECT_EQ(texts(flow),
              "The \"source\" element is not allowed here. It must be used before any flow content (like "
              "text and certain elements). Remove the preceding flow content or move this tag so that it is "
              "used before any flow content.\n");

    // The blanks and the break between the two lines do not count as content, so the legend is
    // still first.
    EXPECT_EQ(location({u"<fieldset>  ", u"<legend>x</legend></fieldset>"}, u"legend", 3, 1), 1);
    ValEngineClass &text = atStartTag({u"<fieldset>x<legend>y</legend></fieldset>"}, u"legend");
    text.store()->clear();
    // The single x is enough to fail. The fieldset tag fills columns 1 to 10, the x is 11 and the
    // opening bracket 12, so the name starts at 13 with 6 letters: the 1:13+6 expected below.
    EXPECT_EQ(checkTagLocation(*in, error, 3, 1), 0);
    EXPECT_EQ(texts(text), "The \"legend\" element is not allowed here. It must be used before any other content in "
                           "\"fieldset\" except for whitespace. Remove the preceding content or move this tag up so "
                           "that it is used immediately after \"fieldset\" (except for optional whitespace).\n");
    // Posted at the tag name, as the post core places a finding of a start-tag program.
    EXPECT_EQ(where(text.store()->at(0)->location), "1:13+6");
}

TEST_F(BuiltinTagLocationTest, LinksGroupsAndDescriptionLists)
{
    ValEngineClass &link = atStartTag({u"<a name=\"x\"><b>y</b></a>"}, u"b");
    // The attributes as the compiled-in check that copies them to the element leaves them.
    QzNodeClassW *a = link.structure()->lastElement->parent;
    // An a element with just a name is not a link, so test 2 gives 0. Adding HREF to the same node
    // turns the answer to 1, and the capitals show that the attribute name is matched without
    // regard to case.
    a->addAttributeRaw(StrStoreW(u"name"), StrStoreW(u"x"));
    EXPECT_EQ(checkTagLocation(*in, error, 2, 0), 0);
    a->addAttributeRaw(StrStoreW(u"HREF"), StrStoreW(u"#x"));
    EXPECT_EQ(checkTagLocation(*in, error, 2, 0), 1);
    EXPECT_EQ(location({u"<p><b>y</b></p>"}, u"b", 2), 0);
    // Test 6 accepts a dt in a dl, directly or through a div. With a div in place of the dl the
    // same nesting gives 0.
    EXPECT_EQ(location({u"<dl><div><dt>x</dt></div></dl>"}, u"dt", 6), 1);
    EXPECT_EQ(location({u"<div><div><dt>x</dt></div></div>"}, u"dt", 6), 0);
    EXPECT_EQ(location({u"<dl><dt>x</dl>"}, u"dt", 6), 1);
    // The fieldset is two levels up, past the span, so test 4 looks beyond the parent.
    EXPECT_EQ(location({u"<fieldset><span><b>x</b></span></fieldset>"}, u"b", 4), 1);
    // An unknown test number gives -1 and leaves the error store empty, unlike a refused program
    // type, which also sets an error.
    EXPECT_EQ(location({u"<p><b>x</b></p>"}, u"b", 9), -1);
    EXPECT_FALSE(error.hasError());
}

TEST_F(BuiltinTagLocationTest, RoleGroupsAndAriaLabelsCountInWaiAriaDocuments)
{
    // The same tree is checked under both document types, so the change from 1 to 0 comes from the
    // document type alone.
    for (const uint32_t docType : {kWaiAriaDoc, kHtml5Doc}) {
        ValEngineClass &engine = atStartTag({u"<div><span>x</span></div>"}, u"span", progtype::kStartTag, docType);
        // As the compiled-in check that copies a start tag's attributes to its element leaves it.
        QzNodeClassW *div = engine.structure()->lastElement->parent;
        // Both attributes go on the div, the parent of the span that is the current element, so an
        // answer of 1 needs a look at the ancestors.
        div->addAttributeRaw(StrStoreW(u"role"), StrStoreW(u"RadioGroup"));
        div->addAttributeRaw(StrStoreW(u"aria-label"), StrStoreW(u"choice"));
        const int32_t expected = docType == kWaiAriaDoc ? 1 : 0;
        EXPECT_EQ(checkTagLocation(*in, error, 4, 0), expected);
        EXPECT_EQ(checkTagLocation(*in, error, 5, 0), expected);
        EXPECT_EQ(hasAriaLabelAncestor(*in, engine.structure()->lastElement), docType == kWaiAriaDoc);
    }
}

TEST_F(BuiltinTagLocationTest, RefusedOutsideStartTagPrograms)
{
    atEndTag({u"<p><b>x</b></p>"}, u"b");
    // The value -1 alone does not tell this from an unknown test number, so the code and the text
    // are checked as well.
    EXPECT_EQ(checkTagLocation(*in, error, 2, 0), -1);
    EXPECT_EQ(error.code(), 2013070200);
    EXPECT_EQ(u8(*error.text()), "cannot do this or use this function in this program type: checkTagLocation()");
}

TEST_F(BuiltinTagLocationTest, TagUsedFindsTheNamesInTheOpenSection)
{
    ValEngineClass &engine = atStartTag({u"<ul>", u"<b>x</b></ul>"}, u"b");
    // The list starts with the section's name, and the wanted names follow. The result is 0 when
    // no such section is open, 1 when it holds none of the names, and otherwise 1 plus the place
    // of the name found: a second wanted name gives 3.
    EXPECT_EQ(used(engine, 0x1, {u"ul", u"li"}), 1);
    EXPECT_EQ(texts(engine), "The \"ul\" element must contain at least one \"li\" element.\n");
    ASSERT_EQ(engine.store()->count(), 1);
    EXPECT_EQ(engine.store()->at(0)->type, msgtype::kError);
    EXPECT_EQ(engine.store()->at(0)->msgId, -1);
    EXPECT_EQ(where(engine.store()->at(0)->location), "2:2+1");

    EXPECT_EQ(used(engine, 0x1, {u"ul", u"li", u"dd"}), 1);
    EXPECT_EQ(texts(engine),
              "The following elements must be used at least once in this \"ul\" section: \"li\" \"dd\".\n");
    // 0x40 makes the first entry a text put before the message, which moves the section's name to
    // second place.
    EXPECT_EQ(used(engine, 0x41, {u"Note: ", u"ul", u"li"}), 1);
    EXPECT_EQ(texts(engine), "Note: The \"ul\" element must contain at least one \"li\" element.\n");
    // The tag's own element counts, unless flag 4 leaves the current node out.
    EXPECT_EQ(used(engine, 0x1, {u"ul", u"B"}), 2);
    EXPECT_EQ(used(engine, 0x4, {u"ul", u"b"}), 1);
    // No ol is open, so there is no section to judge: nothing is posted, although flag 1 asks for
    // findings.
    EXPECT_EQ(used(engine, 0x1, {u"ol", u"li"}), 0);
    EXPECT_EQ(texts(engine), "");

    ValEngineClass &found = atStartTag({u"<ul><LI>a</LI>", u"<b>x</b></ul>"}, u"b");
    EXPECT_EQ(used(found, 0x281, {u"ul", u"dd", u"li"}), 3);
    // The variable holds the name as the document writes it, not the lower-case spelling of the
    // list.
    EXPECT_EQ(textVariable(found, u"checktagusedtagname"), "LI");
    EXPECT_EQ(intVariable(found, u"checktagusedopenlinenum"), 1);
    EXPECT_EQ(texts(found), "");
}

TEST_F(BuiltinTagLocationTest, TagUsedWithoutNamesAndWithSkippedElements)
{
    ValEngineClass &empty = atStartTag({u"<ul></ul>"}, u"ul");
    // Without wanted names the question is whether the section holds elements at all: 1 for none,
    // 2 for some. With 0x20 an empty section is reported; without it, a filled one is.
    EXPECT_EQ(used(empty, 0x21, {u"ul"}), 1);
    EXPECT_EQ(texts(empty), "An element should be used in this \"ul\" section. Consider deleting this section if it "
                            "isn't going to contain any elements.\n");
    EXPECT_EQ(empty.store()->at(0)->type, msgtype::kWarning);
    EXPECT_EQ(used(empty, 0x1, {u"ul"}), 1);
    EXPECT_EQ(texts(empty), "");

    ValEngineClass &full = atStartTag({u"<ul><ol><li>x</li></ol><b>y</b></ul>"}, u"b");
    EXPECT_EQ(used(full, 0x1, {u"ul"}), 2);
    EXPECT_EQ(texts(full),
              "One or more elements have been used in this \"ul\" tag. This tag cannot contain any elements.\n");
    EXPECT_EQ(used(full, 0x21, {u"ul"}), 2);
    EXPECT_EQ(texts(full), "");
    // Elements inside a skipped one are not looked at.
    EXPECT_EQ(used(full, 0, {u"ul", u"li"}), 2);
    // 0x8 takes the first name, ol, as an element to skip. The only li is inside it, so the answer
    // falls from 2 to 1. 0x10 does the same for the first skipCount names, here ol and span.
    EXPECT_EQ(used(full, 0x8, {u"ol", u"ul", u"li"}), 1);
    EXPECT_EQ(used(full, 0x10, {u"ol", u"span", u"ul", u"li"}, 2), 1);

    // A null list gives 0, as a section that is not open does; the error code tells the two apart.
    EXPECT_EQ(checkTagUsed(*in, error, 0, 0, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(error.code(), 100122601);
}

TEST_F(BuiltinTagLocationTest, TagUsedInTheElementAnEndTagCloses)
{
    ValEngineClass &engine = atEndTag({u"<div><table><tr><td>x</td></tr></table></div>"}, u"div");
    engine.store()->clear();
    // Flag 2 takes the element closed by the end tag as the section, so no section name is passed
    // and the last argument can give a single wanted name.
    EXPECT_GT(checkTagUsed(*in, error, 0x2, 0, nullptr, nullptr, u"table"), 1);
    EXPECT_EQ(checkTagUsed(*in, error, 0x3, 0, nullptr, nullptr, u"ul"), 1);
    EXPECT_EQ(texts(engine), "The \"div\" element must contain at least one \"ul\" element.\n");
    StringArrayStore store;
    for (const char16_t *name : {u"dd", u"td"})
        store.add(StrStoreW(name), StringArrayStore::kAppend);
    // The wanted names can also come from a store. The td is second there, hence 3, and it is
    // found although it lies deep inside the table.
    EXPECT_EQ(checkTagUsed(*in, error, 0x2, 0, nullptr, &store, nullptr), 3);
}

} // namespace
} // namespace vtl::test
