// A fragment whose first start tag may not stand at the top of a document: the sections it
// belongs in come from the configuration's context lists, enter the element tree as implied
// elements and are named in message 216.
#include "engine/markup/EndTagTestUtil.h"

#include "config/CfgStore.h"
#include "config/TagStoreW.h"
#include "engine/base/StructureStoreW.h"
#include "messages/MsgClass.h"
#include "platform/xml/QzNodeClassW.h"

#include <map>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

constexpr int32_t kSectionsId = 216;

// Each test builds its own small tag table through configure() and then runs jobs or drives the
// engine against it. The ids of the stored items are kept by name, because a context list holds
// ids and not names.
class ImpliedSectionTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        category = addAlwaysActiveCategory();
        NewItemRecord start;
        start.setName(u"(document start)");
        // The second and third values, 2 and -1, set this item apart from the elements of
        // configure(), which get 0 and 0. Its id is what "^" turns into in a context list.
        start.set(category, 2, -1, -1, -1, -1);
        documentStart = store().addItem(CfgStore::kTagNames, start);
    }

    // Elements and the elements they may stand in ("^" the document start), in one go.
    void configure(std::initializer_list<std::pair<const char16_t *, std::vector<const char16_t *>>> elements)
    {
        // Every element is stored before any context list is filled, so a list may name an element
        // that comes later, or two elements may name each other, as a and b do below.
        for (const auto &[name, parents] : elements) {
            NewItemRecord item;
            item.setName(name);
            item.set(category, 0, 0, -1, -1, -1);
            ids[name] = store().addItem(CfgStore::kTagNames, item);
        }
        // A parent must itself be one of the elements given: ids[parent] would quietly insert an
        // id of 0 for an unknown name. The parents go in in the order written, which the
        // preference cases rely on.
        for (const auto &[name, parents] : elements)
            for (const char16_t *parent : parents)
                store()
                    .itemAt(CfgStore::kTagNames, CfgStore::kById, ids[name])
                    ->intList[0]
                    .add(std::u16string_view(parent) == u"^" ? documentStart : ids[parent], nullptr);
    }

    int32_t category = -1;
    int32_t documentStart = -1;
    std::map<std::u16string, int32_t> ids;
};

TEST_F(ImpliedSectionTest, FragmentIsPlacedInItsSectionsWithOneMessage)
{
    // Every element has a single parent here, so the way up from td is fixed: tr, table, body,
    // html, document start. The message names the same sections from the outside in.
    configure({{u"html", {u"^"}}, {u"body", {u"html"}}, {u"table", {u"body"}}, {u"tr", {u"table"}}, {u"td", {u"tr"}}});
    const int32_t result = run({.lines = {u"<td>x</td>"}});
    std::vector<ListedFinding> found;
    // Findings without a line are left out, so the count below covers only those with a place in
    // the document.
    for (const ListedFinding &f : findings(result))
        if (f.line > 0)
            found.push_back(f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].id, kSectionsId);
    EXPECT_EQ(found[0].type, msgtype::kMessage);
    EXPECT_EQ(found[0].text, "Not a complete document. Assuming this HTML belongs in a <html><body><table><tr> ... "
                             "</tr></table></body></html> section.");
    EXPECT_EQ(found[0].line, 1);
    // Column 1 is the "<", so the finding stands at the tag name.
    EXPECT_EQ(found[0].column, 2);
    ValEngineClass &engine = *engineOf(result);
    StructureStoreW &tree = *engine.structure();
    // An asterisk marks an implied element. The td has none because it is in the source.
    EXPECT_EQ(elementOutline(&tree), "html*(body*(table*(tr*(td))))");
    const QzNodeClassW *body = tree.findNextElement(&tree, u"body", nullptr, 0);
    ASSERT_NE(body, nullptr);
    // Both bits must be set; masking first lets other flags of the element vary.
    EXPECT_EQ(body->extraFlags() & 0x804u, 0x804u);
    // Bit 0x100 joins 0x400 where html is among the implied sections. The cases below that end
    // without html stay at 0x400.
    EXPECT_EQ(engine.docTypeFlagsWord, 0x500u);
}

TEST_F(ImpliedSectionTest, SectionsChosenByPreferenceAndConfiguration)
{
    struct Case {
        const char *what;
        const char16_t *line;
        const char *message; // empty: no sections message
        uint32_t docTypeFlags;
    };
    // For input the list is span, then form, yet form is taken. For c the way up is a, b and then
    // a again, where it stops with b outside a. For x the only parent is cfwrap, which gives no
    // section at all.
    const Case cases[] = {
        {"form before the first parent", u"<input>",
         "Not a complete document. Assuming this HTML belongs in a <html><body><form> ... </form></body></html> "
         "section.",
         0x500},
        {"a cycle ends at the repeated name", u"<c>",
         "Not a complete document. Assuming this HTML belongs in a <b><a> ... </a></b> section.", 0x400},
        {"cf names are no sections", u"<x>", "", 0x400},
    };
    configure({{u"html", {u"^"}},
               {u"head", {u"html"}},
               {u"body", {u"html"}},
               {u"form", {u"body"}},
               {u"span", {u"body"}},
               {u"input", {u"span", u"form"}},
               {u"a", {u"b"}},
               {u"b", {u"a"}},
               {u"c", {u"a"}},
               {u"cfwrap", {u"^"}},
               {u"x", {u"cfwrap"}}});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t result = run({.lines = {c.line}});
        // When no finding has the id, the text comes back empty, which is what the last case
        // expects.
        const ListedFinding sections = findingWithId(result, kSectionsId);
        EXPECT_EQ(sections.text, c.message);
        EXPECT_EQ(engineOf(result)->docTypeFlagsWord, c.docTypeFlags);
    }
}

// A style start tag as the first tag opens the head by itself; the choice between head and body
// is seen when the sections are asked for directly.
TEST_F(ImpliedSectionTest, StyleGoesInTheHeadUnlessItIsScoped)
{
    // Body comes before head in the list, so a result of head can't come from the order alone.
    configure({{u"html", {u"^"}}, {u"head", {u"html"}}, {u"body", {u"html"}}, {u"style", {u"body", u"head"}}});
    struct Case {
        const char16_t *tag;
        const char *message;
    };
    // Plain style goes to head against the list order. The word "scoped", in any case and even
    // inside a title value, sends it to body. STYLE in capitals misses the special treatment and
    // gets the first parent listed, body.
    const Case cases[] = {
        {u"style", "Not a complete document. Assuming this HTML belongs in a <html><head> ... </head></html> section."},
        {u"style title=\"A sCoPeD one\"",
         "Not a complete document. Assuming this HTML belongs in a <html><body> ... </body></html> section."},
        {u"STYLE", "Not a complete document. Assuming this HTML belongs in a <html><body> ... </body></html> section."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.tag));
        // The job's own "<p>" only gets an engine ready; the token is then rewritten to look like
        // the tag under test.
        ValEngineClass &engine = prepareHtml({.lines = {u"<p>"}});
        const std::u16string_view tag(c.tag);
        engine.token->text = StrStoreEx(StrStoreW(tag));
        // The name ends at the first space. Without one, find() gives npos and substr() takes the
        // whole tag.
        engine.token->attributes.tagNameNode->name = StrStoreEx(StrStoreW(tag.substr(0, tag.find(u' '))));
        IntStoreW allowed;
        allowed.add(ids[u"body"], nullptr);
        allowed.add(ids[u"head"], nullptr);
        EXPECT_TRUE(engine.implyDocumentSections(allowed));
        EXPECT_EQ(findingWithId(engine.jobArgs.resultHandle, kSectionsId).text, c.message);
    }
}

TEST_F(ImpliedSectionTest, NoSectionFoundChangesNothing)
{
    configure({{u"cfwrap", {u"^"}}, {u"x", {u"cfwrap"}}});
    ValEngineClass &engine = prepareHtml({.lines = {u"<p>"}});
    engine.token->attributes.tagNameNode->name = StrStoreEx(StrStoreW(u"x"));
    IntStoreW allowed;
    allowed.add(ids[u"cfwrap"], nullptr);
    // Both entries are tried in vain: cfwrap is no section, and the document start has no element
    // to imply.
    allowed.add(documentStart, nullptr);
    EXPECT_FALSE(engine.implyDocumentSections(allowed));
    EXPECT_EQ(elementOutline(engine.structure()), "");
    EXPECT_TRUE(findings(engine.jobArgs.resultHandle).empty());
    // The same word as in the runs above that imply no html, so a failed search leaves no flag
    // behind.
    EXPECT_EQ(engine.docTypeFlagsWord, 0x400u);
}

TEST_F(ImpliedSectionTest, NothingIsImpliedOnceAStartTagWasPlacedOrWithADocType)
{
    // A li standing first would get html, body and div as its sections, so the missing message
    // below is due to the earlier tag or the preset document type.
    configure({{u"html", {u"^"}}, {u"body", {u"html"}}, {u"div", {u"body"}}, {u"li", {u"div"}}});
    // The second start tag is no fragment's first.
    EXPECT_EQ(findingWithId(run({.lines = {u"<html><li>"}}), kSectionsId).type, 0);
    // The job is created and run in separate steps so that the document type can be set between
    // them.
    const int32_t job = newJob({.lines = {u"<li>"}});
    presetDocType(job, 0x40100);
    const int32_t result = VTLRunJob(nullptr, validator, job, 0);
    // A type of 0 means that no finding with this id was posted.
    EXPECT_EQ(findingWithId(result, kSectionsId).type, 0);
}

} // namespace
} // namespace vtl::test
