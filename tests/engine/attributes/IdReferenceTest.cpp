// References without a target at the end of a document: link fragments, id lists of attributes,
// image-map names; the rows of the links table they mark; and text that must be JSON.
#include "engine/BuiltinCoreTestUtil.h"

#include "rules/RunProgram.h"
#include "support/TestUtil.h"

#include "core/Utf.h"
#include "language/VariableArray.h"
#include "messages/MsgStoreW.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

// Document type of the XHTML 1.0 rows. With it a fragment without a target is an error, and the
// extended text offers <a name> beside the id attribute.
constexpr uint32_t kXhtml10 = 0x20;
// Document type of the HTML5 rows. With it missing fragments and ARIA ids are warnings, and "#top"
// or "#/2/1" in an href needs no element.
constexpr uint32_t kIdRefHtml5 = 0x40000;

// Builds the engine's state by hand instead of parsing markup: a test opens a one-line document,
// declares ids, lists attribute records as references and then calls the end check itself. That
// keeps the findings in the store limited to what the check adds.
class IdReferenceTest : public HtmlDocumentTest {
protected:
    // An element of the tree with one attribute, listed as a reference.
    static NameValueRecordW &reference(ValEngineClass &e, std::u16string_view name, std::u16string_view value,
                                       bool listed = true)
    {
        // The element is an "a" even for "for", "headers" or "usemap", so the expected texts
        // depend on the attribute's name and not on the element that carries it.
        StrStoreEx tag{StrStoreW(u"a")};
        QzNodeClassW *node = e.structure()->addItem(StructureItem::kStartTag, &tag, -1, 0, -1, 0);
        StrStoreEx attName{StrStoreW(name)};
        StrStoreEx attValue{StrStoreW(value)};
        // The first number is the length, here left open as -1. The check fills it from the value:
        // "a b" is later reported as (3, 4, 12) and "page#missing" as (12, 4, 12), with the other
        // two numbers unchanged.
        attValue.setLocationAt(new LocationRecord(-1, 4, 12), 0);
        node->addAttributeEx(attName, attValue);
        // The record is fetched back from the node because the reference lists hold pointers to
        // records. A pointer to the local attValue would dangle once this helper returns.
        NameValueRecordW &record = *node->findNameValue(StrStoreW(name), 1);
        // Map references pass false here, since they go into mapReferences() and are judged by
        // checkMapReferences() instead.
        if (listed)
            e.addIdReference(record);
        return record;
    }

    static void declareIds(ValEngineClass &e, std::initializer_list<std::u16string_view> ids)
    {
        // This array is where the check looks for ids when the interpreter has no id sets. Filling
        // starts at index 0, so a second call on the same engine would overwrite the first ids
        // rather than add to them.
        VariableStore &list = *e.findOrAddVariable(u"idattusedarray");
        int32_t i = 0;
        for (std::u16string_view id : ids)
            list.getArrayElement(i++)->setString(id);
    }

    // The findings as "id text", sorted: the store orders findings of one place its own way.
    static std::string texts(ValEngineClass &e)
    {
        // Works on a copy of the texts, so sorting leaves the store's own order alone.
        std::vector<std::string> listed;
        for (int32_t i = 0; i < e.store()->count(); ++i)
            listed.push_back(std::to_string(e.store()->at(i)->msgId) + " " + u8(e.store()->at(i)->text));
        // Sorting is by the whole string, number first. Expected strings with several findings
        // must therefore be written in that order, for example the text for "early" before the one
        // for "later".
        std::sort(listed.begin(), listed.end());
        std::string out;
        for (const std::string &text : listed)
            out += (out.empty() ? "" : " | ") + text;
        // An empty store gives an empty string, which is how the tables below express that nothing
        // is reported.
        return out;
    }
};

TEST_F(IdReferenceTest, ReferencesWithoutATarget)
{
    // Rows come in pairs that differ in one respect: "#top" is accepted in HTML5 but reported in
    // XHTML, and the extended text names <a name> for XHTML but not for HTML5.
    const struct {
        const char *what;
        uint32_t docType;
        const char16_t *attribute;
        const char16_t *value;
        bool extended;
        const char *expected;
    } cases[] = {
        {"fragment in XHTML, extended", kXhtml10, u"href", u"#nowhere", true,
         "2014060400 Bad reference. Does this document contain an element with an ID of \"nowhere\"? This link "
         "should be removed or it should link to a location in the document that is specified by <a "
         "name=\"nowhere\"> ... </a> or the attribute id=\"nowhere\"."},
        {"fragment in HTML5, extended", kIdRefHtml5, u"href", u"#nowhere", true,
         "2014060400 Bad reference. Does this document contain an element with an ID of \"nowhere\"? This link "
         "should be removed or it should link to a location in the document that is specified by the attribute "
         "id=\"nowhere\"."},
        {"fragment, short", kXhtml10, u"HREF", u"#nowhere", false,
         "2014060400 Bad reference. Does this document contain an element with an ID of \"nowhere\"?"},
        {"top in HTML5", kIdRefHtml5, u"href", u"#top", true, ""},
        {"top without DOCTYPE", kHtml5Doc, u"href", u"#top", true, ""},
        {"top in XHTML", kXhtml10, u"href", u"#top", false,
         "2014060400 Bad reference. Does this document contain an element with an ID of \"top\"?"},
        {"a page's fragment", kIdRefHtml5, u"href", u"page.html#part", false,
         "2014060400 Bad reference. Does this document contain an element with an ID of \"part\"?"},
        {"a lone hash", kIdRefHtml5, u"href", u"#", false, ""},
        {"no fragment", kIdRefHtml5, u"href", u"page.html", false, ""},
        {"declared id", kIdRefHtml5, u"href", u"#main", false, ""},
        {"decoded value", kIdRefHtml5, u"href", u"#m&#97;in", false, ""},
        {"id list", kIdRefHtml5, u"headers", u" main\tside  main ", false,
         "2014060400 Bad reference. The value for the \"headers\" attribute appears to reference a nonexistent "
         "element with an ID of \"side\"."},
        {"case differs", kIdRefHtml5, u"for", u"intro", false,
         "2014060400 Bad reference. The value for the \"for\" attribute appears to reference a nonexistent element "
         "with an ID of \"intro\". Note: A case-insensitive match with \"Intro\" was found, but IDs should match "
         "case-sensitively."},
    };
    for (const auto &c : cases) {
        // The document is opened again for each row, so that findings and ids from the row before
        // do not count.
        ValEngineClass &e = open({u"x"}, c.docType);
        // This flag adds the advice that starts with "This link should be removed". Rows with
        // false expect the bare question about the missing ID.
        setEngineOption(e, 1001, 0x200, c.extended);
        // Two ids serve the whole table. "#m&#97;in" decodes to "#main" and is found; " main\tside
        // main " splits at white space into main, side and main, so side alone is reported;
        // "intro" meets "Intro" and gets the note about case.
        declareIds(e, {u"Intro", u"main"});
        reference(e, c.attribute, c.value);
        e.checkIdReferences();
        EXPECT_EQ(texts(e), c.expected) << c.what;
    }
}

TEST_F(IdReferenceTest, AriaReferencesAndLocations)
{
    ValEngineClass &e = open({u"x"}, kIdRefHtml5);
    // Of the two ids in "a b" one is declared, so a single finding for b shows that a list is
    // judged id by id.
    declareIds(e, {u"a"});
    setEngineOption(e, 1021, 0x100000, false);
    reference(e, u"aria-labelledby", u"a b");
    e.checkIdReferences();
    ASSERT_EQ(e.store()->count(), 1);
    const MsgClass &m = *e.store()->at(0);
    EXPECT_EQ(u8(m.text), "Bad reference. The value for the \"aria-labelledby\" attribute appears to reference a "
                          "nonexistent element with an ID of \"b\".");
    EXPECT_EQ(m.msgId, 2014060400);
    EXPECT_EQ(m.type, msgtype::kWarning) << "ARIA has user agents ignore an id no element has";
    EXPECT_EQ(u8(m.categoryText()), "WAI-ARIA");
    // The location covers the attribute's value and not just the missing id: "a b" has three
    // characters, hence the length 3.
    EXPECT_EQ(m.location, LocationRecord(3, 4, 12)) << "the whole value as written";
}

// Today's HTML: a fragment may name no element, and ARIA ignores an id that no element has (yet:
// script may add it); both are advice. The references HTML requires stay errors, and the older
// document types keep theirs. A fragment that a script or the browser reads (a hash route, a
// hashbang, a text directive) names no element at all.
TEST_F(IdReferenceTest, HtmlOfTodayWarnsOfFragmentsAndAriaReferences)
{
    // Stands for a row that expects no finding, in the same column as the message types.
    constexpr int kNone = -1;
    // The slash rows mark the border of the exception: "#/2/1" begins with a slash and is left
    // alone in HTML5, "#part/2" has it later and still warns, and XHTML 1.0 reports even "#/2/1".
    const struct {
        const char *what;
        uint32_t docType;
        const char16_t *attribute;
        const char16_t *value;
        int type;
    } cases[] = {
        {"fragment", kIdRefHtml5, u"href", u"#nowhere", msgtype::kWarning},
        {"fragment without DOCTYPE", kHtml5Doc, u"href", u"page.html#nowhere", msgtype::kWarning},
        {"fragment in XHTML 1.0", kXhtml10, u"href", u"#nowhere", msgtype::kError},
        {"aria-controls", kIdRefHtml5, u"aria-controls", u"menu", msgtype::kWarning},
        {"aria-describedby", kIdRefHtml5, u"aria-describedby", u"note", msgtype::kWarning},
        {"aria-owns in XHTML 1.0", kXhtml10, u"aria-owns", u"menu", msgtype::kError},
        {"for", kIdRefHtml5, u"for", u"field", msgtype::kError},
        {"itemref", kIdRefHtml5, u"itemref", u"part", msgtype::kError},
        {"popovertarget", kIdRefHtml5, u"popovertarget", u"tip", msgtype::kError},
        {"hash route", kIdRefHtml5, u"href", u"#/2/1", kNone},
        {"hashbang", kIdRefHtml5, u"href", u"#!/inbox", kNone},
        {"text directive", kIdRefHtml5, u"href", u"#:~:text=word", kNone},
        {"hash route of another page", kIdRefHtml5, u"href", u"app.html#/users", kNone},
        {"hash route in XHTML 1.0", kXhtml10, u"href", u"#/2/1", msgtype::kError},
        {"a slash later in the fragment", kIdRefHtml5, u"href", u"#part/2", msgtype::kWarning},
    };
    for (const auto &c : cases) {
        ValEngineClass &e = open({u"x"}, c.docType);
        // None of the values in the table names "main". It is declared so that the rows test a
        // missing id among declared ones; a document without ids has its own test.
        declareIds(e, {u"main"});
        reference(e, c.attribute, c.value);
        e.checkIdReferences();
        // The type is read when there is exactly one finding. With none or several it stays kNone,
        // and the count compared next tells those two apart.
        const int type = e.store()->count() == 1 ? e.store()->at(0)->type : kNone;
        EXPECT_EQ(e.store()->count(), c.type == kNone ? 0 : 1) << c.what;
        EXPECT_EQ(type, c.type) << c.what;
    }
}

TEST_F(IdReferenceTest, WithoutAnyDeclaredIdEveryReferenceIsBad)
{
    // No id variable is created here at all. The check has to treat its absence as an empty list
    // of ids rather than as a reason to skip the references.
    ValEngineClass &e = open({u"x"}, kIdRefHtml5);
    reference(e, u"for", u"a");
    e.checkIdReferences();
    EXPECT_EQ(e.store()->count(), 1);
}

TEST_F(IdReferenceTest, ProgramFragmentLinksAreAlwaysChecked)
{
    ValEngineClass &e = open({u"x"}, kIdRefHtml5);
    // Extended text is switched on to show that it makes no difference here: the advice depends on
    // an attribute, and a link added through addLink has none.
    setEngineOption(e, 1001, 0x200, true);
    // As an href in HTML5 "#top" would pass. Added by a program it is looked up like other ids,
    // and none is declared.
    const StrStoreW top(u"#top");
    AddLinkArgsClass args;
    args.link = &top;
    // The flag makes addLink keep the fragment for checkIdReferences(). Links added without it get
    // a row in the table but are not checked themselves, as the next test relies on.
    args.fragmentFlags = AddLinkArgsClass::kKeepFragment;
    // Length 0 counts as not given. It is replaced by the length of "#top", which is 4, while 7
    // and 3 are kept.
    args.location = std::make_unique<LocationRecord>(0, 7, 3);
    e.addLink(args);
    e.checkIdReferences();
    ASSERT_EQ(e.store()->count(), 1);
    const MsgClass &m = *e.store()->at(0);
    EXPECT_EQ(m.msgId, 2018062501);
    EXPECT_EQ(u8(m.text), "Bad reference. Does this document contain an element with an ID of \"top\"?")
        << "no extension without an attribute";
    EXPECT_EQ(m.location, LocationRecord(4, 7, 3)) << "a location without length gets the link's";
    // The finding and the links table must agree: the row that addLink made for this link carries
    // the verdict as text too.
    EXPECT_EQ(u8(*e.findVariable(u"links_statusstring_loc")->getArrayItem(0)->stringSlot()), "not found in document");
}

TEST_F(IdReferenceTest, BadReferencesMarkTheirRows)
{
    ValEngineClass &e = open({u"x"}, kIdRefHtml5);
    const StrStoreW nowhere(u"#nowhere"), other(u"other.html");
    // Three rows are made: 0 and 2 hold "#nowhere", 1 holds another address. Without kKeepFragment
    // they produce no findings, so the three counted below come from the attributes.
    for (const StrStoreW *link : {&nowhere, &other, &nowhere}) {
        AddLinkArgsClass args;
        args.link = link;
        e.addLink(args);
    }
    // Three references meet two matching rows. The first marks row 0, the second row 2, and the
    // third is still reported although no row is left for it.
    reference(e, u"href", u"#nowhere");
    reference(e, u"href", u"#nowhere");
    reference(e, u"href", u"#nowhere");
    e.checkIdReferences();
    EXPECT_EQ(e.store()->count(), 3);
    VariableStore &status = *e.findVariable(u"links_statusint_loc");
    EXPECT_EQ(status.getArrayItem(0)->readInt(), 3);
    // A row that was not marked has no status element, so readers of this array must expect null
    // between marked rows.
    EXPECT_EQ(status.getArrayItem(1), nullptr);
    EXPECT_EQ(status.getArrayItem(2)->readInt(), 3) << "one row per reference, in document order";
    EXPECT_EQ(e.findVariable(u"links_flags")->getArrayItem(2)->readInt(), 0x1);
    // A reference without a free row must not append one; the table keeps the three rows made by
    // addLink.
    EXPECT_EQ(e.findVariable(u"links")->array()->count(), 3u) << "a third reference finds no row left";
}

TEST_F(IdReferenceTest, ReferencesAreListedOnce)
{
    ValEngineClass &e = open({u"x"}, kIdRefHtml5);
    // The helper has already listed the record, so the call that follows is the second listing of
    // the same record.
    NameValueRecordW &record = reference(e, u"for", u"missing");
    e.addIdReference(record);
    EXPECT_EQ(e.attributeChecks.idReferences().size(), 1u);
    e.checkIdReferences();
    EXPECT_EQ(e.store()->count(), 1);
}

// Records listed again, after the list has grown many times over, stay where they were first
// listed; new ones in between join the end.
TEST_F(IdReferenceTest, ManyReferencesAreListedOnceInTheirFirstOrder)
{
    ValEngineClass &e = open({u"x"}, kIdRefHtml5);
    std::vector<NameValueRecordW *> first;
    // The 700 records share name and value but belong to different nodes. They must all be kept,
    // so a repeat is recognised by the record itself and not by its contents.
    for (int i = 0; i < 700; ++i)
        first.push_back(&reference(e, u"for", u"missing"));
    std::vector<NameValueRecordW *> expected = first;
    // Runs from 699 down to 0, the reverse of the first listing, so an implementation that moved a
    // repeated record to the end would change the order and fail.
    for (size_t i = first.size(); i-- > 0;) {
        e.addIdReference(*first[i]);
        // True for 600, 500 and so on down to 0, which adds seven new records between the repeats.
        // The final list has 707 entries.
        if (i % 100 == 0)
            expected.push_back(&reference(e, u"headers", u"gone"));
    }
    // Compares pointers position by position, so both the identity of the records and their order
    // are checked.
    EXPECT_EQ(e.attributeChecks.idReferences(), expected);
}

TEST_F(IdReferenceTest, TheInterpretersIdSets)
{
    ValEngineClass &e = open({u"x"}, kIdRefHtml5);
    // The first set answers whether an id exists exactly as written, the second whether it exists
    // in some other case, which decides between an accepted id, a note about case and a plain
    // finding.
    VariableStore &exact = *e.findOrAddVariable(u"idattusedarraycase");
    VariableStore &anyCase = *e.findOrAddVariable(u"idattusedarraynocase");
    exact.setType(VariableStore::kSetCase);
    anyCase.setType(VariableStore::kSetNoCase);
    for (VariableStore *set : {&exact, &anyCase})
        set->addStringToSet(u"Main");
    // The check reaches the sets through these two slots: index 0 is the exact set and index 1 the
    // one that ignores case. Swapping them would let "main" pass as an exact match for "Main".
    e.interpreter->cachedVariables[0] = &exact;
    e.interpreter->cachedVariables[1] = &anyCase;
    // Not consulted while both sets are there.
    declareIds(e, {u"main", u"side"});
    // "Main" is in the exact set and passes, "main" is just in the other set and gets the note,
    // "side" is in neither. The array declared above would have accepted both "main" and "side",
    // so using it would show up here.
    reference(e, u"headers", u"Main main side");
    e.checkIdReferences();
    EXPECT_EQ(texts(e),
              "2014060400 Bad reference. The value for the \"headers\" attribute appears to reference a nonexistent "
              "element with an ID of \"main\". Note: A case-insensitive match with \"Main\" was found, but IDs "
              "should match case-sensitively. | 2014060400 Bad reference. The value for the \"headers\" attribute "
              "appears to reference a nonexistent element with an ID of \"side\".");
}

// How a test declares ids: the array of start-validation programs, or runProgram 90's two
// sets (the second one keeping case when a program made it so).
enum class IdForm { Array, Sets, CaseKeepingSets };

// Declares the same ids in one of the three forms the check can read, so a test can run its cases
// against each of them. The sets also need the interpreter's slots, which are filled last.
void declareIdsAs(ValEngineClass &e, IdForm form, const std::vector<std::u16string> &ids)
{
    if (form == IdForm::Array) {
        VariableStore &list = *e.findOrAddVariable(u"idattusedarray");
        for (size_t i = 0; i < ids.size(); ++i)
            list.getArrayElement(static_cast<int32_t>(i))->setString(std::u16string_view(ids[i]));
        // Returns before the interpreter's slots are filled; with the sets missing there, the
        // check falls back on the array.
        return;
    }
    VariableStore &exact = *e.findOrAddVariable(u"idattusedarraycase");
    VariableStore &anyCase = *e.findOrAddVariable(u"idattusedarraynocase");
    exact.setType(VariableStore::kSetCase);
    // In the case-keeping form "sec", "Sec" and "SEC" are three separate entries, so a lookup in
    // this set by itself no longer ignores case and the check has to do so.
    anyCase.setType(form == IdForm::Sets ? VariableStore::kSetNoCase : VariableStore::kSetCase);
    // Both sets receive the ids with their case as given, because the note quotes the declared
    // form.
    for (const std::u16string &id : ids) {
        exact.addStringToSet(id);
        anyCase.addStringToSet(id);
    }
    // Raw pointers to the engine's own variables, valid for this engine; a newly opened document
    // needs its own call.
    e.interpreter->cachedVariables[0] = &exact;
    e.interpreter->cachedVariables[1] = &anyCase;
}

// Links kept for the end check, each with its row; how many rows the check marked as bad.
void keepFragmentLinks(ValEngineClass &e, const std::vector<std::u16string> &links)
{
    // The link string and its arguments last for one pass of the loop, while the check runs much
    // later. It must therefore work from what addLink stored and not from args.link.
    for (const std::u16string &text : links) {
        const StrStoreW link(text);
        AddLinkArgsClass args;
        args.link = &link;
        args.fragmentFlags = AddLinkArgsClass::kKeepFragment;
        e.addLink(args);
    }
}

int32_t markedRows(ValEngineClass &e)
{
    // The reference is taken without a test for null, so links must have been added and the check
    // run before this is called.
    const VariableStore &status = *e.findVariable(u"links_statusint_loc");
    int32_t marked = 0;
    // Guards against an array that was never filled and against rows without a status. The value 3
    // is the one that goes with "not found in document".
    for (uint32_t i = 0; status.array() && i < status.array()->count(); ++i)
        marked += status.getArrayItem(int32_t(i)) && status.getArrayItem(int32_t(i))->readInt() == 3;
    return marked;
}

TEST_F(IdReferenceTest, ManyReferencesAgainstManyIds)
{
    // Each reference was once compared with every id: this took seconds. Only the first
    // findings are kept (the store's limit); every reference marks its row.
    constexpr int kIds = 20000;
    std::vector<std::u16string> ids;
    // This link differs from a declared id in case alone. It comes first because the store keeps
    // five findings, and its note is searched for below.
    std::vector<std::u16string> links{u"#section-100777-a"};
    for (int i = 0; i < kIds; ++i) {
        const std::u16string n = fromUtf8(std::to_string(100000 + i));
        ids.push_back(u"Section-" + n + u"-a");
        // Ends in "-b" where the ids end in "-a", so these 20000 links match no id in either case
        // and force a complete failed lookup each.
        links.push_back(u"#section-" + n + u"-b");
    }
    // The one link with an exact match. Of 20002 links this leaves 20001 bad ones, the kIds + 1
    // expected below.
    links.push_back(u"#Section-100778-a");
    for (const IdForm form : {IdForm::Array, IdForm::Sets, IdForm::CaseKeepingSets}) {
        ValEngineClass &e = open({u"x"}, kIdRefHtml5);
        // The limit cuts the findings kept but not the marking of rows, so the row count still
        // shows that the check went through the whole list.
        setEngineOptionInteger(e, VTL_VI_MAXIMUM_ERRORS, 5);
        declareIdsAs(e, form, ids);
        keepFragmentLinks(e, links);
        // The clock starts after ids and links are in place, so the bound covers the check alone
        // and not the setup.
        const auto start = threadTime();
        e.checkIdReferences();
        EXPECT_LT(threadTime() - start, std::chrono::seconds(3)) << static_cast<int>(form);
        EXPECT_EQ(markedRows(e), kIds + 1) << static_cast<int>(form);
        // Searched for within the joined text, since the other findings that fit under the limit
        // stand beside it.
        EXPECT_NE(texts(e).find("Bad reference. Does this document contain an element with an ID of "
                                "\"section-100777-a\"? Note: A case-insensitive match with \"Section-100777-a\" was "
                                "found, but IDs should match case-sensitively."),
                  std::string::npos)
            << static_cast<int>(form) << ": " << texts(e);
    }
}

TEST_F(IdReferenceTest, TheFirstOfSeveralIdsThatDifferOnlyInCase)
{
    // The note names one declared id even when several match. Which one depends on the form: the
    // case-keeping set yields "SEC" although it was added last, the array its first match, and the
    // set that ignores case the form added first.
    const struct {
        const char *what;
        IdForm form;
        std::vector<std::u16string> ids;
        const char16_t *references;
        const char *expected;
    } cases[] = {
        {"set keeping case: its order",
         IdForm::CaseKeepingSets,
         {u"sec", u"Sec", u"SEC"},
         u"sEc",
         "\"sEc\". Note: A case-insensitive match with \"SEC\" was found, but IDs should match case-sensitively."},
        {"array: its order",
         IdForm::Array,
         {u"sec", u"SEC"},
         u"sEc",
         "\"sEc\". Note: A case-insensitive match with \"sec\" was found, but IDs should match case-sensitively."},
        {"set ignoring case: the form added",
         IdForm::Sets,
         {u"Sec", u"SEC"},
         u"sEc SEC",
         "\"sEc\". Note: A case-insensitive match with \"Sec\" was found, but IDs should match case-sensitively."},
        {"array with a number",
         IdForm::Array,
         {u"7", u"Intro"},
         u"intro 7",
         "\"intro\". Note: A case-insensitive match with \"Intro\" was found, but IDs should match "
         "case-sensitively."},
    };
    for (const auto &c : cases) {
        ValEngineClass &e = open({u"x"}, kIdRefHtml5);
        declareIdsAs(e, c.form, c.ids);
        // Replaces the string "7" by the integer 7. The reference to "7" must still be found and
        // the number must not stop the search, so "intro" remains the single finding. The
        // string_view makes this compare characters and not addresses.
        if (std::string_view(c.what) == "array with a number")
            e.findVariable(u"idattusedarray")->getArrayElement(0)->setInt(7);
        reference(e, u"for", c.references);
        e.checkIdReferences();
        // Exactly one finding also proves the second word of a pair: in "sEc SEC" the exact "SEC"
        // has to pass.
        ASSERT_EQ(e.store()->count(), 1) << c.what;
        // Compares the end of the text, from the missing id onwards, because the opening words are
        // the same for these rows.
        EXPECT_TRUE(u8(e.store()->at(0)->text).ends_with(c.expected)) << c.what << ": " << u8(e.store()->at(0)->text);
    }
}

TEST_F(IdReferenceTest, IdsAHookDeclaresCountForLaterReferences)
{
    // Reported first. Adding this finding runs the hook, which declares "late" before the check
    // reaches that word, so "late" is accepted. Ids gathered once at the start of the check would
    // miss it.
    const std::string early = "2014060400 Bad reference. The value for the \"headers\" attribute appears to "
                              "reference a nonexistent element with an ID of \"early\".";
    // The second row cuts the final full stop off this text, because the note it appends begins
    // with one.
    const std::string later = "2014060400 Bad reference. The value for the \"headers\" attribute appears to "
                              "reference a nonexistent element with an ID of \"later\".";
    const struct {
        IdForm form;
        const char16_t *hook;
        std::string expected;
    } cases[] = {
        {IdForm::Array, u"$idattusedarray[] = \"late\";", early + " | " + later},
        {IdForm::CaseKeepingSets, u"$idattusedarraycase.insert(\"late\"); $idattusedarraynocase.insert(\"Later\");",
         early + " | " + later.substr(0, later.size() - 1) +
             ". Note: A case-insensitive match with \"Later\" was found, but IDs should match case-sensitively."},
    };
    for (const auto &c : cases) {
        // The program has to be given before the document is opened, as the function is then
        // looked up in the new engine.
        giveProgram(9, u"function onMessageAdded() { " + std::u16string(c.hook) + u" }");
        ValEngineClass &e = open({u"x"}, kIdRefHtml5);
        e.hookMessageAdded = e.findUserFunction(u"onMessageAdded");
        // A function that is not found gives a negative index. Without this stop the hook would
        // not run and the later comparison would fail for a misleading reason.
        ASSERT_GE(e.hookMessageAdded, 0);
        // One unrelated id puts the array or the sets in place before the hook's script adds to
        // them.
        declareIdsAs(e, c.form, {u"x"});
        reference(e, u"headers", u"early late later");
        e.checkIdReferences();
        EXPECT_EQ(texts(e), c.expected) << static_cast<int>(c.form);
    }
}

TEST_F(IdReferenceTest, ManyBadLinksMarkTheirRowsInOrder)
{
    // Every update once searched the table from its first row.
    constexpr int kLinks = 20000;
    ValEngineClass &e = open({u"x"}, kIdRefHtml5);
    setEngineOptionInteger(e, VTL_VI_MAXIMUM_ERRORS, 5);
    std::vector<std::u16string> links;
    // One hundred different fragments, each in 200 rows. A search from the top would pass ever
    // more rows that are already marked, whereas the next free row is what each reference needs.
    for (int i = 0; i < kLinks; ++i)
        links.push_back(u"#gone" + fromUtf8(std::to_string(i % 100)));
    keepFragmentLinks(e, links);
    const auto start = threadTime();
    e.checkIdReferences();
    EXPECT_LT(threadTime() - start, std::chrono::seconds(3));
    // As many marked rows as links means that no two references with the same fragment settled on
    // the same row.
    EXPECT_EQ(markedRows(e), kLinks) << "one row per reference";
    // A further update of the same link finds no row left.
    const StrStoreW again(u"#gone7");
    AddLinkArgsClass update;
    update.link = &again;
    // Asks addLink to change an existing row instead of adding one. The 200 rows of "#gone7" have
    // been used by the check, and 4 is the result for that.
    update.flags = AddLinkArgsClass::kUpdate;
    EXPECT_EQ(e.addLink(update), 4);
}

TEST_F(IdReferenceTest, MapReferences)
{
    ValEngineClass &e = open({u"x"}, kIdRefHtml5);
    VariableStore &maps = *e.findOrAddVariable(u"mapnameset");
    // Map names are compared without regard to case, so "#nav" finds "NAV".
    maps.setType(VariableStore::kSetNoCase);
    maps.addStringToSet(u"NAV");
    // A row for the table, added without kKeepFragment; it is there to be marked by the map check.
    const StrStoreW hashMissing(u"#missing");
    AddLinkArgsClass row;
    row.link = &hashMissing;
    e.addLink(row);
    // One of the four values is reported. "#nav" exists, "missing" has no hash, "#" has no name
    // after it, and "page#missing" names a map that is not in the set.
    for (std::u16string_view value : {u"#nav", u"missing", u"#", u"page#missing"})
        e.attributeChecks.mapReferences().push_back(&reference(e, u"usemap", value, false));
    e.checkMapReferences();
    ASSERT_EQ(e.store()->count(), 1);
    const MsgClass &m = *e.store()->at(0);
    EXPECT_EQ(u8(m.text), "This map reference appears to specify a nonexistent map with the name \"missing\". This "
                          "map reference should be removed or it should link to a map in the document with "
                          "name=\"missing\".");
    EXPECT_EQ(m.msgId, -1);
    EXPECT_EQ(m.type, msgtype::kError);
    // Length 12 is that of "page#missing", which shows which of the four values produced the
    // finding.
    EXPECT_EQ(m.location, LocationRecord(12, 4, 12));
    // The row was added as "#missing" and the reference reads "page#missing", so the two are
    // brought together by the fragment. The flags differ from the 0x1 that a missing id leaves.
    EXPECT_EQ(e.findVariable(u"links_flags")->getArrayItem(0)->readInt(), 0x101);
    EXPECT_EQ(u8(*e.findVariable(u"links_statusstring_loc")->getArrayItem(0)->stringSlot()), "map not found");

    // A map set of another kind: nothing is judged.
    ValEngineClass &other = open({u"x"}, kIdRefHtml5);
    // A set that keeps case cannot answer a lookup that ignores it, so the check stays silent
    // rather than report maps that may exist.
    other.findOrAddVariable(u"mapnameset")->setType(VariableStore::kSetCase);
    other.attributeChecks.mapReferences().push_back(&reference(other, u"usemap", u"#missing", false));
    other.checkMapReferences();
    EXPECT_EQ(other.store()->count(), 0);
    // No map set at all: every reference is without its map.
    ValEngineClass &none = open({u"x"}, kIdRefHtml5);
    none.attributeChecks.mapReferences().push_back(&reference(none, u"usemap", u"#nav", false));
    // A missing set differs from one of the wrong kind: it means that no map was declared, so the
    // reference is reported.
    none.checkMapReferences();
    EXPECT_EQ(none.store()->count(), 1);
}

TEST_F(IdReferenceTest, EmbeddedJson)
{
    // White space alone is not JSON and fails. Text that starts with a PHP tag, even after white
    // space, passes for a local file, where the PHP has not run yet, but fails once header lines
    // show that a server sent it.
    const struct {
        const char *what;
        const char16_t *text;
        bool headers;
        bool passes;
        int32_t messages;
    } cases[] = {
        {"valid", u"{\"a\": [1, 2]}", false, true, 0},
        {"invalid", u"{\"a\": }", false, false, 1},
        {"empty", u"  ", false, false, 1},
        {"PHP in a local file", u" \n<?php echo $x; ?>", false, true, 0},
        {"PHP from a server", u"<?php echo $x; ?>", true, false, 1},
    };
    for (const auto &c : cases) {
        ValEngineClass &e = open({u"x"}, kIdRefHtml5);
        // Must be set before the check, which uses it to tell a served document from a local file.
        e.hasHttpHeaderLines = c.headers;
        StrStoreEx text{StrStoreW(c.text)};
        text.setLocationAt(new LocationRecord(-1, 2, 1), 0);
        // The result and the error count are tested separately: a text that passes must also leave
        // no error behind.
        EXPECT_EQ(e.checkEmbeddedJSON(text), c.passes) << c.what;
        EXPECT_EQ(e.store()->errorCount, c.messages) << c.what;
    }
}

TEST_F(IdReferenceTest, TheSummaryChecksReferencesUnlessLimitsStoppedIt)
{
    for (const bool limited : {false, true}) {
        ValEngineClass &e = open({u"x"}, kIdRefHtml5);
        reference(e, u"for", u"missing");
        // Set by hand in place of a document with too many findings. After such a stop the list of
        // ids may be incomplete, and references to ids further on would be reported wrongly.
        e.store()->warningLimitReached = limited;
        // The summary is expected to run the reference check itself; this test makes no call to
        // checkIdReferences().
        e.printValidationSummary(0x4);
        int32_t bad = 0;
        // Counts by message number because the summary may add findings of other kinds to the
        // store.
        for (int32_t i = 0; i < e.store()->count(); ++i)
            bad += e.store()->at(i)->msgId == 2014060400;
        EXPECT_EQ(bad, limited ? 0 : 1) << limited;
    }
}

// Checks 84 and 85 at a start tag whose attributes are already on its element node.
class IdReferenceListTest : public BuiltinCoreTest {
protected:
    ValEngineClass &atLabel(int32_t programType)
    {
        // The engine stands at the label's start tag, or in whatever kind of program the caller
        // asks for, with the label as the element added last.
        ValEngineClass &e = atStartTag({u"<label for=\"a\" form=\"f\">x</label>"}, u"label", programType);
        QzNodeClassW &node = *e.lastAddedElementNode();
        // Adds what the node does not have yet, in the order for, form. The tests depend on that
        // order, since index 1 must be "for" and index 2 "form".
        for (const char16_t *name : {u"for", u"form"})
            if (!node.findNameValue(StrStoreW(name), 1))
                node.addAttribute(name, u"a");
        return e;
    }

    static std::string listed(ValEngineClass &e)
    {
        std::string out;
        // Gives the names in the order of the list, so the expected strings check the choice of
        // attribute and the absence of extra entries at once.
        for (const NameValueRecordW *record : e.attributeChecks.idReferences())
            out += (out.empty() ? "" : ",") + u8(record->name);
        return out;
    }
};

TEST_F(IdReferenceListTest, AttributeNamedByItsIndex)
{
    // Indexes count from 1, as 0 is the tag itself. A missing index, one of another type and 0 are
    // passed over without an error; 3 lies beyond the label's two attributes and sets one, and so
    // does a program that has no tag.
    const struct {
        const char *what;
        int32_t programType;
        int kind; // 0 none, 1 integer, 2 string, 3 double, 4 array
        int32_t index;
        int32_t number;
        const char *listed;
        int32_t error;
    } cases[] = {
        {"85 with the index", progtype::kStartTag, 1, 2, 85, "form", 0},
        {"84 in a start-tag program", progtype::kStartTag, 2, 1, 84, "for", 0},
        {"index as a double", progtype::kAttribute, 3, 1, 85, "for", 0},
        {"no index", progtype::kStartTag, 0, 0, 85, "", 0},
        {"index of another type", progtype::kStartTag, 4, 1, 85, "", 0},
        {"index 0 is the tag", progtype::kStartTag, 1, 0, 85, "", 0},
        {"index beyond the attributes", progtype::kStartTag, 1, 3, 85, "", 98081603},
        {"a program without a tag", progtype::kText, 1, 1, 85, "", 2013070200},
    };
    for (const auto &c : cases) {
        ValEngineClass &e = atLabel(c.programType);
        // The built-in programs take their argument from this variable. For the row without an
        // index it exists but holds no value.
        VariableStore &index = *e.findOrAddVariable(u"p84_attindex");
        switch (c.kind) {
        case 1: index.setInt(c.index); break;
        case 2: index.setString(std::u16string_view(c.index == 1 ? u"1" : u"2")); break;
        // The fraction shows that a double is cut off and not rounded: 1.75 still means index 1,
        // the attribute "for".
        case 3: index.setDouble(c.index + 0.75); break;
        case 4: index.getArrayElement(0)->setInt(c.index); break;
        default: break;
        }
        // A new store for each row, so that the code compared below cannot come from an earlier
        // run.
        ErrorStoreW error;
        runProgram(*e.interpreter, &error, c.number, 0);
        EXPECT_EQ(listed(e), c.listed) << c.what;
        EXPECT_EQ(error.code(), c.error) << c.what;
    }
}

TEST_F(IdReferenceListTest, TheCurrentAttributeOfAnAttributeProgram)
{
    for (const int32_t type : {progtype::kAttribute, progtype::kAttributeValue, progtype::kText}) {
        ValEngineClass &e = atLabel(type);
        // With no p84_attindex set, check 84 takes the attribute the engine is currently at. A
        // text program has no such attribute and lists nothing.
        e.currentAttName = StrStoreW(u"for");
        ErrorStoreW error;
        runProgram(*e.interpreter, &error, 84, 0);
        // The second run meets the same record again and must not list it twice.
        runProgram(*e.interpreter, &error, 84, 0);
        EXPECT_EQ(listed(e), type == progtype::kText ? "" : "for") << type << ": listed once";
        // The node has "for" and not "FOR". Since names are compared exactly nothing is found, and
        // the size stays as the earlier runs left it.
        e.currentAttName = StrStoreW(u"FOR");
        runProgram(*e.interpreter, &error, 84, 0);
        EXPECT_EQ(e.attributeChecks.idReferences().size(), type == progtype::kText ? 0u : 1u) << "names match exactly";
    }
}

TEST_F(IdReferenceListTest, ListedReferencesAreCheckedAtTheEnd)
{
    ValEngineClass &e = atLabel(progtype::kAttribute);
    setEngineOption(e, 1001, 0x200, false);
    e.currentAttName = StrStoreW(u"for");
    ErrorStoreW error;
    runProgram(*e.interpreter, &error, 84, 0);
    // Declares an id other than the label's "a", so the reference listed by check 84 has no
    // target.
    e.findOrAddVariable(u"idattusedarray")->getArrayElement(0)->setString(std::u16string_view(u"b"));
    // The label's attributes are unknown to this configuration; only the end check is looked at.
    e.store()->clear();
    // Runs on the reference that check 84 listed, which links the two halves: the built-in program
    // collects and the end check judges.
    e.checkIdReferences();
    // Here texts comes from the base fixture: it writes no message number and ends each finding
    // with a line break, unlike the function of that name in IdReferenceTest.
    EXPECT_EQ(texts(e), "Bad reference. The value for the \"for\" attribute appears to reference a nonexistent "
                        "element with an ID of \"a\".\n");
}

} // namespace
} // namespace vtl::test

namespace vtl::test {
namespace {

// References checked at the end of whole documents: attribute programs list them, a
// start-validation program declares the ids.
class IdReferenceJobTest : public HtmlDocumentRunTest {
protected:
    void SetUp() override
    {
        // The base must be set up first, because the configuration store and the validator are
        // used straight afterwards.
        HtmlDocumentRunTest::SetUp();
        CfgStore &cfg = store();
        // Tag and attributes are put in this category so that they take part in the run without
        // being switched on.
        const int32_t category = addAlwaysActiveCategory();
        NewItemRecord tag;
        tag.setName(u"a");
        tag.set(category, 0, 0, -1, -1, -1);
        const int32_t a = cfg.addItem(CfgStore::kTagNames, tag);
        // One attribute for each kind of text: href gives the question about fragments,
        // aria-labelledby the text for id lists with its own category.
        for (const char16_t *name : {u"href", u"aria-labelledby"}) {
            NewItemRecord attribute;
            attribute.setName(name);
            attribute.set(category, 0, -1, -1, -1, -1);
            attribute.props[4] = 1;
            const int32_t id = cfg.addItem(CfgStore::kAttributes, attribute);
            // The attribute's own program calls check 84, which lists the attribute being
            // processed as a reference. In IdReferenceTest the helper does this step by hand.
            cfg.itemAt(CfgStore::kAttributes, CfgStore::kById, id)->setStringStore(u"runProgram(84);", 2);
            // Enters the attribute in the list of the tag "a", using the ids that addItem
            // returned; both items must therefore exist before this call.
            cfg.addItemListValue(CfgStore::kTagNames, CfgStore::kById, a, 2, id, nullptr);
        }
        // The start-validation program declares the ids before any tag is read. In a whole
        // document, a reference is thus judged against "Intro" and "a" whatever the markup
        // contains.
        giveProgram(5, u"$idattusedarray = array(\"Intro\", \"a\");");
        // Switches on the extended advice, which the XHTML case below expects after the question.
        VTLSetFlag(validator, 1001, 0x200, 1);
    }

    std::string badReferences(std::u16string_view doctype, std::u16string_view tag)
    {
        // Runs a complete job on four lines, so listing, declaring and the end check happen in the
        // engine's own order.
        ValEngineClass *engine = engineOf(run({.lines = {doctype, u"<html><body><p>", tag, u"</p></body></html>"}}));
        std::string out;
        // Other findings of the document are left out by message number. The category is put in
        // front of the text, and a finding without one starts with ": ".
        for (int32_t i = 0; engine && i < engine->store()->count(); ++i)
            if (const MsgClass &m = *engine->store()->at(i); m.msgId == 2014060400)
                out += (out.empty() ? "" : " | ") + (m.category ? u8(*m.category) : std::string()) + ": " + u8(m.text);
        return out;
    }

    static constexpr std::u16string_view kXhtml = u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                                                  u"\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">";
};

TEST_F(IdReferenceJobTest, BadReferencesOfADocument)
{
    // The leading ": " means that a finding about a fragment has no category, in contrast to the
    // "WAI-ARIA: " of the last case.
    EXPECT_EQ(badReferences(kXhtml, u"<a href=\"#nowhere\">x</a>"),
              ": Bad reference. Does this document contain an element with an ID of \"nowhere\"? This link should "
              "be removed or it should link to a location in the document that is specified by <a name=\"nowhere\"> "
              "... </a> or the attribute id=\"nowhere\".");
    EXPECT_EQ(badReferences(u"<!DOCTYPE html>", u"<a href=\"#top\">x</a>"), "");
    // Just the end is compared: the note about case follows the extended advice, which the first
    // case has already checked in full.
    EXPECT_TRUE(badReferences(kXhtml, u"<a href=\"#intro\">x</a>")
                    .ends_with(" Note: A case-insensitive match with \"Intro\" was found, but IDs should match "
                               "case-sensitively."));
    // "a" is declared by the start program and passes, so "b" is the one id reported from the
    // list.
    EXPECT_EQ(badReferences(kXhtml, u"<a aria-labelledby=\"a b\">x</a>"),
              "WAI-ARIA: Bad reference. The value for the \"aria-labelledby\" attribute appears to reference a "
              "nonexistent element with an ID of \"b\".");
}

} // namespace
} // namespace vtl::test
