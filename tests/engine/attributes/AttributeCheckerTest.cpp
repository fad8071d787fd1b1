// The attribute checks' part driven alone, through a recording host: character references in
// values, the base URL of relative URL values, the references that are judged once the
// document is read, and the attribute pass over a start tag's attributes.
#include "engine/attributes/RecordingAttributeHost.h"

#include "config/CfgStore.h"
#include "engine/base/DocTypeFlags.h"
#include "engine/base/EngineDocumentState.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/base/MsgPost.h"
#include "messages/CatalogueEngine.h"
#include "messages/MessageCategories.h"
#include "platform/xml/QzNodeClassW.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <utility>

namespace vtl::test {
namespace {

// Runs an attribute checker against a fake host and compares what it reports with fixed strings. A
// test puts the checker's inputs into the host (variables, job strings, options, entity names),
// calls the checker, then reads back the findings, entries and link updates the host has recorded.
// The helpers turn those records into short text, so one comparison covers number, severity and
// order together. The derived fixture further down adds a token, a configuration and the engine
// fields, bound before each of its tests. Findings pile up in the host, so a test with several
// stages clears them wherever the next comparison must start from nothing.
class AttributeCheckerTest : public ::testing::Test {
protected:
    RecordingAttributeHost host;
    // Holds a reference to the host, so the host must stay declared before it: members are built
    // in declaration order and destroyed in reverse.
    AttributeChecker checks{host};
    // Records outlive the checks' lists of them, as the element tree's do.
    std::deque<NameValueRecordW> records;

    // The returned reference stays good while more records are added, because a deque does not
    // move its elements when it grows at the end. The checker keeps pointers to these records, so
    // a vector would leave them dangling.
    NameValueRecordW &record(std::u16string_view name, std::u16string_view value)
    {
        NameValueRecordW &r = records.emplace_back();
        r.name = StrStoreW(name);
        r.rawValue = new StrStoreEx(StrStoreW(value));
        return r;
    }

    // A missing URL becomes the text "null", so a comparison fails with a readable message instead
    // of dereferencing a null pointer.
    std::string base(const UrlStoreW *url)
    {
        StrStoreW out;
        return url ? u8(url->serialize(out, 0, nullptr)) : "null";
    }

    // Fills the array variable in which the checks look up the document's ids, from index 0
    // upwards. Ids keep the case they are given in, which the near-match message depends on.
    void declareIds(std::initializer_list<std::u16string_view> ids)
    {
        VariableStore &list = host.variables[u"idattusedarray"];
        int32_t i = 0;
        for (std::u16string_view id : ids)
            list.getArrayElement(i++)->setString(id);
    }

    // Joins the findings in the order they were posted, the number followed by w for a warning, e
    // for an error and ? for other types, as in "2014060400e 2018062501w".
    std::string ids()
    {
        std::string out;
        for (const RecordingAttributeHost::Finding &f : host.findings)
            out += (out.empty() ? "" : " ") + std::to_string(f.id) +
                   (f.type == findingtype::kWarning ? "w"
                    : f.type == findingtype::kError ? "e"
                                                    : "?");
        return out;
    }
};

TEST_F(AttributeCheckerTest, ColourNamesAreClassifiedAndTheirNotesLimited)
{
    struct Case {
        const char16_t *name;
        uint32_t bits;
    };
    for (const Case &c : {Case{u"Red", 1}, Case{u"aliceblue", 2}, Case{u"rebeccapurple", 8}, Case{u"nocolour", 0}}) {
        // Starts at a value no case expects, so the unknown name proves that the checker writes 0
        // rather than leaving the result alone.
        uint32_t result = 99;
        checks.checkColorName(StrStoreW(c.name), nullptr, nullptr, &result, 0);
        EXPECT_EQ(result, c.bits) << u8(std::u16string_view(c.name));
    }
    EXPECT_TRUE(host.msgCounts.empty()) << "classifying alone counts nothing";

    const StrStoreW text(u"color: lightgray; x: ButtonFace");
    StrStoreEx source(text);
    // Gives each character its own column, index plus one. The name at index 7 must then be
    // reported at column 8, with the nine characters of "lightgray" as its length.
    for (int i = 0; i < static_cast<int>(text.length()); ++i)
        source.setLocationAt(LocationRecord(1, 2, 1 + i), static_cast<uint32_t>(i));
    // The second, identical call must add nothing, which is what the single finding below shows.
    for (int i = 0; i < 2; ++i)
        checks.checkColorName(StrStoreW(u"lightgray"), &source, source.getString() + 7, nullptr, 1);
    EXPECT_EQ(ids(), "2008021501w") << "once per document";
    EXPECT_EQ(host.findings[0].at.charNum, 8);
    EXPECT_EQ(host.findings[0].at.charLength, 9);
    EXPECT_TRUE(host.findings[0].text.starts_with("[check] The color \"lightgray\" is supported"))
        << host.findings[0].text;

    // Without an element tree the deprecated system colour reads its counter from a variable.
    host.findings.clear();
    // The counter is set by hand on both sides of the limit: at 3 the note is still posted, at 4
    // it is not.
    host.variables[u"cssuicolordeprecatedmsg"].setInt(3);
    // Index 21 is the B of "ButtonFace" in the source, while the name is passed in lower case.
    checks.checkColorName(StrStoreW(u"buttonface"), &source, source.getString() + 21, nullptr, 2 | 8);
    ASSERT_EQ(ids(), "2014101603w");
    EXPECT_NE(host.findings[0].text.find("the mixed case \"ButtonFace\" be used"), std::string::npos);
    host.variables[u"cssuicolordeprecatedmsg"].setInt(4);
    checks.checkColorName(StrStoreW(u"buttonface"), &source, source.getString() + 21, nullptr, 2 | 8);
    EXPECT_EQ(host.findings.size(), 1u) << "up to 3 times";
}

TEST_F(AttributeCheckerTest, ReferencesInValuesAreDecodedCountedAndListed)
{
    // "&custom;" is known only through this list. It stays as written in the decoded text but is
    // not counted as unknown.
    host.entityNames = {u"custom"};
    host.literalAmpersands = true;
    const StrStoreW source(u"a&amp;b & c&custom;d&bogus;e&#65;&nope");
    StrStoreEx located(source);
    for (int i = 0; i < static_cast<int>(source.length()); ++i)
        located.setLocationAt(LocationRecord(1, 3, 10 + i), static_cast<uint32_t>(i));

    StrStoreW decoded;
    UndecodedReferenceList *list = nullptr;
    uint8_t flags = 0;
    // What the return value counts depends on the options. Here it is the unknown references,
    // "&bogus;" and "&nope", the second found although it has no semicolon.
    EXPECT_EQ(checks.decodeCharRefsPlain(source, decoded, &list, &flags,
                                         decodeopt::kCountUnknown | decodeopt::kMakeList, &located),
              2)
        << "a configured name and a literal '&' are not unknown";
    EXPECT_EQ(u8(decoded), "a&b & c&custom;d&bogus;eA&nope");
    EXPECT_EQ(flags, 0);
    ASSERT_NE(list, nullptr);
    // Stops the test here if the count is wrong, since the lines below index the list.
    ASSERT_EQ(list->inarray, 2);
    EXPECT_EQ(u8(list->at(0)->text), "&bogus;");
    // "&bogus;" starts at index 20 of the source and the columns start at 10, so the location must
    // point to the ampersand in the source, not to its place in the shorter decoded text.
    EXPECT_EQ(list->at(0)->location.charNum, 10 + 20);
    EXPECT_EQ(u8(list->at(1)->text), "&nope");
    // The list is allocated by the checker and belongs to the caller.
    delete list;

    // Same source, now counting what was decoded: "&amp;" and "&#65;". The list and flags pointers
    // may be null when the caller wants neither.
    EXPECT_EQ(checks.decodeCharRefsPlain(source, decoded, nullptr, nullptr, decodeopt::kCountDecoded), 2);
    StrStoreW plain(u"no references");
    flags = 0;
    // With no counting option the result is a status: 1 here, with the flag set as well, against 0
    // for the in-place call below that does decode something.
    EXPECT_EQ(checks.decodeCharRefsPlain(plain, decoded, nullptr, &flags, 0), 1) << "nothing to decode";
    EXPECT_EQ(flags, 1);
    StrStoreW inPlace(u"x&lt;y");
    EXPECT_EQ(checks.decodeCharRefsInPlace(inPlace, 0), 0);
    EXPECT_EQ(u8(inPlace), "x<y");
}

TEST_F(AttributeCheckerTest, DocumentAddressComesFromTheHostThenTheFileThenAStandIn)
{
    struct Case {
        const char *what;
        const char16_t *variable;
        const char16_t *jobString;
        const char16_t *file;
        const char *expected;
    };
    // Each row leaves lower-ranked sources filled in where it can, so a pass shows precedence and
    // not just that a source is read. The expected addresses keep only scheme and host.
    const Case cases[] = {
        {"the job variable first", u"https://given.example/a/b?q#f", u"https://job.example/", u"file:///tmp/x.html",
         "https://given.example/"},
        {"then job string 8004", nullptr, u"https://job.example/dir/page.html", u"file:///tmp/x.html",
         "https://job.example/"},
        {"an address without a relative scheme is passed over", u"mailto:someone@example.org", nullptr,
         u"http://file.example/p/q.html", "http://file.example/"},
        {"then the file's own URL", nullptr, nullptr, u"http://file.example/p/q.html", "http://file.example/"},
        {"else the stand-in", nullptr, nullptr, nullptr, "http://localhost/"},
    };
    for (const Case &c : cases) {
        // A new host and a new checker for each row, so no address from the row before can carry
        // over.
        RecordingAttributeHost h;
        if (c.variable)
            h.variables[u"documentaddress"].setString(c.variable);
        if (c.jobString)
            h.jobStrings[8004] = c.jobString;
        if (c.file)
            h.setDocumentUrl(c.file);
        AttributeChecker part(h);
        EXPECT_EQ(base(part.documentAddressBase()), c.expected) << c.what;
        // Compares the pointers, not the text: until a base element is taken, both calls must
        // return the same URL object.
        EXPECT_EQ(part.valueUrlBase(), part.documentAddressBase()) << c.what << ": no base element yet";
    }
}

TEST_F(AttributeCheckerTest, TheFirstBaseElementSetsTheBaseAndAFailedOneLeavesTheAddress)
{
    host.jobStrings[8004] = u"https://site.example/docs/page.html";
    // The href names no scheme, so it takes https from the document address. The spaces around it
    // must be dropped before it is resolved.
    checks.takeBaseElementHref(u"  //cdn.example/assets/  ");
    EXPECT_EQ(base(checks.valueUrlBase()), "https://cdn.example/") << "resolved against the address, trimmed";
    checks.takeBaseElementHref(u"https://later.example/");
    EXPECT_EQ(base(checks.valueUrlBase()), "https://cdn.example/") << "only the first base element counts";
    // A base element changes only the base for values; the document's own address stays as it was.
    EXPECT_EQ(base(checks.documentAddressBase()), "https://site.example/");

    // The reset makes the next base element count as the first again and lets the new job string
    // be read in place of the old address.
    checks.resetDocument();
    host.jobStrings[8004] = u"https://next.example/";
    // The bracket opens an IPv6 host that is never closed, so the URL cannot be parsed.
    checks.takeBaseElementHref(u"http://[broken");
    EXPECT_EQ(base(checks.valueUrlBase()), "https://next.example/") << "a failed href leaves the address";
}

TEST_F(AttributeCheckerTest, EachReferenceIsListedOnceWhateverTheNumber)
{
    std::vector<NameValueRecordW *> expected;
    for (int i = 0; i < 300; ++i) {
        // The records share one name and one value, so listing 300 of them shows that duplicates
        // are recognised by the record's address and not by its content.
        NameValueRecordW &r = record(u"for", u"x");
        checks.addIdReference(r);
        checks.addIdReference(r);
        expected.push_back(&r);
    }
    // Once more after the slots have grown several times.
    for (NameValueRecordW *r : expected)
        checks.addIdReference(*r);
    // The order must be that of first addition, because findings are later posted in list order.
    EXPECT_EQ(checks.idReferences(), expected);
    checks.resetDocument();
    EXPECT_FALSE(checks.hasIdReferences());
}

TEST_F(AttributeCheckerTest, ReferencesWithoutATargetArePostedAndTheirLinksMarked)
{
    host.docTypeWord = doctype::kHtml5OrNone;
    declareIds({u"main", u"Nav"});
    // Holds several ids separated by spaces, each judged alone. "main" exists, "nav" differs from
    // "Nav" in case and "missing" is absent, so two errors follow; the double space must not yield
    // an empty id.
    checks.addIdReference(record(u"for", u"main nav  missing"));
    checks.addIdReference(record(u"aria-labelledby", u"gone"));
    checks.addIdReference(record(u"href", u"#main"));
    // The fragment is checked even though a path stands before it.
    checks.addIdReference(record(u"href", u"page.html#absent"));
    checks.addIdReference(record(u"href", u"#/route"));
    // A fragment link kept by the host rather than by a record. It is judged after the listed
    // references and has its own message number.
    host.fragmentLinks.append(new StrStoreEx(StrStoreW(u"#lost")));

    checks.checkIdReferences();

    // "for" ids stay errors; ARIA ids and fragments are advice in HTML5; a router path is none.
    EXPECT_EQ(ids(), "2014060400e 2014060400e 2014060400w 2014060400w 2018062501w");
    ASSERT_EQ(host.findings.size(), 5u);
    EXPECT_EQ(host.findings[0].text, "Bad reference. The value for the \"for\" attribute appears to reference a "
                                     "nonexistent element with an ID of \"nav\". Note: A case-insensitive match "
                                     "with \"Nav\" was found, but IDs should match case-sensitively.");
    EXPECT_EQ(host.findings[2].category, msgcat::kWaiAria);
    EXPECT_EQ(host.findings[3].text, "Bad reference. Does this document contain an element with an ID of \"absent\"?");
    std::string marked;
    for (const RecordingAttributeHost::LinkUpdate &u : host.linkUpdates)
        marked += (marked.empty() ? "" : " ") + u.link + "=" + u.status;
    // Links are marked by the bare id, without the "#" or the path, and in the same order as the
    // findings.
    EXPECT_EQ(marked, "nav=not found in document missing=not found in document gone=not found in document "
                      "absent=not found in document lost=not found in document");
    // The updates must fall inside a row index batch, and the batch must be closed again
    // afterwards.
    EXPECT_TRUE(host.updatedInBatch);
    EXPECT_FALSE(host.rowIndex.batch) << "the batch ends with the check";
}

TEST_F(AttributeCheckerTest, MapReferencesGetTheirIdOnlyWithTheExtraMessageIds)
{
    VariableStore &names = host.variables[u"mapnameset"];
    // The set ignores case, so "#NAV" finds "nav" and only "#missing" is reported.
    names.setType(VariableStore::kSetNoCase);
    names.addStringToSet(u"nav");
    checks.mapReferences().push_back(&record(u"usemap", u"#NAV"));
    checks.mapReferences().push_back(&record(u"usemap", u"#missing"));
    checks.checkMapReferences();
    EXPECT_EQ(ids(), "-1e");
    ASSERT_EQ(host.linkUpdates.size(), 1u);
    EXPECT_EQ(host.linkUpdates[0].link, "missing");
    EXPECT_EQ(host.linkUpdates[0].status, "map not found");

    host.findings.clear();
    host.engineWideWord = 0x2000;
    // Nothing is added again before this second call: the check leaves the list of map references
    // as it was. Only the engine-wide bit has changed, and with it the number goes from -1 to a
    // real one.
    checks.checkMapReferences();
    EXPECT_EQ(ids(), "2019070535e");
}

// The attribute pass over a start tag, with the engine's fields it reads bound to a test's own:
// a token of written attributes and a small configuration of the element's definitions.
class AttributePassTest : public AttributeCheckerTest {
protected:
    std::unique_ptr<HtmlTokenClass> tokenSlot = std::make_unique<HtmlTokenClass>(nullptr);
    // Refers to the token object, not to the slot. It stays valid when a test moves the token out
    // of the slot and back, and tag() goes on filling this same token meanwhile.
    HtmlTokenClass &token = *tokenSlot;
    std::unique_ptr<CfgStore> store = std::make_unique<CfgStore>(nullptr, nullptr);
    // A separate pointer variable, because the checker is bound to the address of the pointer and
    // not to the store.
    CfgStore *cfg = store.get();
    ValEngineDocumentState document;
    uint32_t docTypeFlags = 0;
    uint32_t engineFlags = 0;
    StrStoreW currentAttValue;
    IntStoreW attributeWorkIds;
    IntStoreW ruleCategoryIds;
    IntStoreW ruleItemIds;
    ErrorStoreW programError;
    StrStoreW errorTextBuffer;
    int32_t always = -1;

    void SetUp() override
    {
        // Binds addresses, so the checker sees later changes to these fields without a new bind.
        // It happens here because the checker belongs to the base class and is built before these
        // members exist.
        checks.bind({.token = &tokenSlot,
                     .cfg = &cfg,
                     .document = &document,
                     .docTypeFlags = &docTypeFlags,
                     .engineFlags = &engineFlags,
                     .currentAttValue = &currentAttValue,
                     .attributeWorkIds = &attributeWorkIds,
                     .ruleCategoryIds = &ruleCategoryIds,
                     .ruleItemIds = &ruleItemIds,
                     .programError = &programError,
                     .errorTextBuffer = &errorTextBuffer});
        // Must exist before item() is called, since each definition is filed under this category's
        // id.
        NewItemRecord category;
        category.setName(u"always");
        category.set(0, CfgStore::kAlwaysActiveCategoryType, -1, -1, -1, -1);
        always = cfg->addItem(CfgStore::kCategories, category);
    }

    int32_t item(int table, std::u16string_view name)
    {
        NewItemRecord record;
        record.setName(name);
        record.set(always, 0, -1, -1, -1, -1);
        return cfg->addItem(table, record);
    }

    // The element's tag item with these attribute definitions; the token names it.
    void element(std::u16string_view tag, std::initializer_list<std::u16string_view> attributes)
    {
        // Each attribute becomes an item of its own, and its id goes into list 2 of the tag's
        // item. The tag id stays on the token when tag() is called again, so one call serves a
        // whole test.
        const int32_t tagId = item(CfgStore::kTagNames, tag);
        for (const std::u16string_view name : attributes)
            cfg->addItemListValue(CfgStore::kTagNames, CfgStore::kById, tagId, 2, item(CfgStore::kAttributes, name),
                                  nullptr);
        token.tagIds.add(tagId, nullptr);
    }

    // The start tag's attributes as written, "name=value" or "name"; each is taken as checked
    // unless it is to be unknown.
    void tag(std::u16string_view name, std::initializer_list<std::u16string_view> attributes, bool checked = true)
    {
        AttNodeListClass &nodes = token.attributes;
        // Node 0 is the tag itself and attributes start at node 1, so getAt(3) in a test is the
        // third attribute as written.
        nodes.getAt(0)->resetForTag();
        nodes.getAt(0)->name = StrStoreEx(StrStoreW(name));
        int32_t i = 1;
        for (const std::u16string_view written : attributes) {
            AttNodeClass &node = *nodes.getAt(i);
            node.resetForTag();
            // Only the first "=" splits the text. "title" has no value at all, whereas "title="
            // would have an empty one, and hasValue keeps the two apart.
            const size_t equals = written.find(u'=');
            node.name = StrStoreEx(StrStoreW(written.substr(0, equals)));
            node.hasValue = equals != std::u16string_view::npos;
            const std::u16string_view value = node.hasValue ? written.substr(equals + 1) : u"";
            node.quoteKind = node.hasValue ? 2 : 0;
            node.valueAsWritten = StrStoreEx(StrStoreW(value));
            node.valueText = StrStoreW(value);
            node.checked = node.skipValueCheck = checked;
            node.status = AttNodeClass::kUnchecked;
            ++i;
        }
        // Counts the tag's own node too, so two attributes give 3. Nodes left from an earlier,
        // longer tag lie beyond this count.
        nodes.nodeCount = nodes.checkedCount = static_cast<uint32_t>(i);
    }

    // Writes each entry as number, kind, two strings and a count, as in "103E:id,px3"; a count of
    // zero is left out.
    std::string entries()
    {
        std::string out;
        for (const RecordingAttributeHost::Entry &e : host.entries)
            out += (out.empty() ? "" : " ") + std::to_string(e.number) + e.kind + ":" + e.str1 + "," + e.str2 +
                   (e.int1 ? "x" + std::to_string(e.int1) : "");
        return out;
    }
};

// While an implied tag is processed its own token stands in the engine's slot: the pass reads
// the token in the slot, not the one it was bound with.
TEST_F(AttributePassTest, ReadsTheTokenInTheSlotNow)
{
    tag(u"p", {u"id=a", u"id=b"});
    // Puts an empty token in the slot and keeps the filled one aside. A checker that remembered
    // its first token would still report the repeated id here.
    std::unique_ptr<HtmlTokenClass> written = std::exchange(tokenSlot, std::make_unique<HtmlTokenClass>(nullptr));
    checks.checkAttributeList();
    EXPECT_EQ(entries(), "");
    tokenSlot = std::move(written);
    checks.checkAttributeList();
    EXPECT_EQ(entries(), "103E:id,px2");
}

// The checks of the whole list: an attribute written twice is reported once, at its first
// writing, with the count, and the later ones are marked; an attribute without a value only
// under the option; '<' in an XHTML value warns, and is an error in standards-compliant mode.
TEST_F(AttributePassTest, AttributeListMessagesGoThroughTheHost)
{
    // Names are compared without regard to case, so "ID" counts with "id" and the total is 3.
    // "title" has no value but brings no entry, since the option is still off.
    tag(u"p", {u"id=a", u"title", u"ID=b", u"id=c"});
    checks.checkAttributeList();
    EXPECT_EQ(entries(), "103E:id,px3");
    EXPECT_TRUE(token.attributes.getAt(3)->nodeFlags & AttNodeClass::kDuplicateName);
    EXPECT_TRUE(token.attributes.getAt(4)->nodeFlags & AttNodeClass::kDuplicateName);

    host.entries.clear();
    host.optionsOn = {optflag::kRequireAttributeValues};
    tag(u"p", {u"id=a", u"hidden"});
    checks.checkAttributeList();
    EXPECT_EQ(entries(), "318E:hidden,");

    tag(u"p", {u"title=a<b"});
    checks.checkAttributeList();
    EXPECT_TRUE(host.findings.empty()) << "not an XHTML document";
    // The same tag is checked again with one setting changed each time. Findings are not cleared
    // in between, so the final comparison shows the warning and then the error.
    document.xmlMode = true;
    checks.checkAttributeList();
    engineFlags = CatalogueEngine::kStandardsCompliantCheck;
    checks.checkAttributeList();
    EXPECT_EQ(ids(), "2010021000w 2010021000e");
}

// The unknown-attribute message: what the element accepts is listed from its definitions, a CSS
// property's name gets the property advice, and the name is recorded among the vendor-prefixed
// ones. The configuration's hook sees the message and may rewrite or cancel it.
TEST_F(AttributePassTest, UnknownAttributeAdviceAndItsHook)
{
    // "onclick" is not listed by name in the expected advice: handlers are summed up as "on"
    // attributes after the other names.
    element(u"p", {u"id", u"onclick", u"title"});
    host.optionsOn = {optflag::kExtendedMessages};
    host.stylePropertyNames = {u"color"};
    // The false leaves both attributes unchecked, which sends them to the unknown-attribute
    // message. "color" is also in the host's property names, so it gets the property advice
    // instead of the list of valid attributes.
    tag(u"p", {u"foo=1", u"color=red"}, false);
    checks.checkAttributeList();
    ASSERT_EQ(host.findings.size(), 2u);
    EXPECT_EQ(host.findings[0].text, "The \"foo\" attribute is not valid for the \"p\" element. Some valid "
                                     "attributes for this element are: id, title, and \"on\" attributes (like "
                                     "event handlers).");
    EXPECT_EQ(host.findings[0].type, findingtype::kError);
    EXPECT_EQ(host.findings[1].text, "The \"color\" attribute is not valid for the \"p\" element. Is this a CSS "
                                     "property being incorrectly used as a tag attribute?");
    EXPECT_EQ(host.vendorPrefixedNames, (std::vector<std::string>{"foo", "color"}));

    host.findings.clear();
    // The hook exchanges data through host variables: it reads the attribute's name, and either
    // sets the message flags to 0 to cancel or replaces the text.
    host.userFunctions[u"onUnknownAttributeMessage"] = [this] {
        const std::string name = u8(*host.variableText(u"ouam_attname"));
        if (name == "bar")
            host.variables[u"ouam_msgflags"].setInt(0);
        else
            host.setStringVariable(
                u"ouam_msgtext", u"Rewritten for " + std::u16string(host.variableText(u"ouam_attname")->view()) + u".");
    };
    tag(u"p", {u"foo=1", u"bar=2"}, false);
    checks.checkAttributeList();
    ASSERT_EQ(host.findings.size(), 1u) << "the hook cancelled the message about bar";
    // The hook replaces only the opening sentence; the list of valid attributes is still added
    // after the rewritten text.
    EXPECT_EQ(host.findings[0].text, "Rewritten for foo. Some valid attributes for this element are: id, title, and "
                                     "\"on\" attributes (like event handlers).");
}

} // namespace
} // namespace vtl::test
