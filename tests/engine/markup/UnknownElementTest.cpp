// Tag names the configuration does not know: the not-valid message with its hint, the
// onUnknownElementMessage hook, custom elements with their note, and AMP components.
#include "engine/markup/EndTagTestUtil.h"

#include "engine/base/StructureStoreW.h"

#include <algorithm>

namespace vtl::test {
namespace {

// The two bits combine to 0x1040000, the document type that the AMP cases pass where the others
// use kHtml5.
constexpr uint32_t kAmpDocument = 0x1000000 | 0x40000;
constexpr int32_t kCustomNoteId = 2018050900;

// No document is fed here. A test prepares an engine, calls checkUnknownElement directly through
// unknown(), and then reads what that call left: findings in the job's result, script variables
// set for the hooks, or the names gathered in the structure store.
class UnknownElementTest : public EndTagTest {
protected:
    // The attribute list needs "href" so that an element of that name draws the hint about a
    // misused attribute name. The base set-up goes first because store() is used right after it.
    void SetUp() override
    {
        EndTagTest::SetUp();
        NewItemRecord href;
        href.setName(u"href");
        store().addItem(CfgStore::kAttributes, href);
    }

    // The configuration's user functions, then an engine prepared for a document.
    ValEngineClass &withFunctions(std::u16string_view source, uint32_t docType = kHtml5)
    {
        // The slot is emptied before the build so that no program compiled from an earlier source
        // stays in it; the case loops come through here once per case with different functions. A
        // source with errors is recorded as a failure, but EXPECT lets the test run on.
        store().configString[5] = source;
        store().compiledProgram[9].reset();
        EXPECT_FALSE(store().buildProgram(9)->hasError());
        return prepared(docType);
    }

    // A start tag's name at line 2, column 5, as the element lookup hands it over; the flags
    // as the hook left them.
    uint32_t unknown(const char16_t *name, uint32_t flags = 1, int mode = 0)
    {
        const LocationRecord at(static_cast<int32_t>(std::u16string_view(name).size()), 2, 5);
        // The call can change flags, which is why the local is returned afterwards: with a hook
        // that assigns 9, a 1 passed in comes back as 9.
        engine->checkUnknownElement(name, &at, flags, -1, 16, mode);
        return flags;
    }

    std::vector<ListedFinding> all() const { return findings(engine->jobArgs.resultHandle); }

    // An absent variable gives "missing", which keeps it apart from a variable that exists with
    // empty text.
    std::string textVariable(std::u16string_view name) const
    {
        const StrStoreW *text = engine->variableText(name);
        return text ? u8(*text) : "missing";
    }

    // Both an absent variable and one that holds something other than an integer give -1, so -1
    // cannot serve as an expected value that proves the variable exists.
    int32_t intVariable(std::u16string_view name) const
    {
        const VariableStore *value = engine->findVariable(name);
        return value && value->isInt() ? value->intValue() : -1;
    }
};

// The hint depends on the name: a listed attribute name, matched without regard to case, gets the
// attribute hint; a number gets none; the rest are asked about as misspellings. The message quotes
// the name as written, so "HREF" stays in capitals. "My-Widget" gets the ordinary message here,
// where the option bit used by the custom element tests is not switched on.
TEST_F(UnknownElementTest, NotValidMessageWithTheHintThatFitsTheName)
{
    struct Case {
        const char16_t *name;
        const char *text;
    };
    const Case cases[] = {
        {u"foo", "The \"foo\" element is not valid. Is it misspelled?"},
        {u"href",
         "The \"href\" element is not valid. Is this an attribute name (or maybe a class selector) being misused or "
         "misplaced as an element name?"},
        {u"HREF",
         "The \"HREF\" element is not valid. Is this an attribute name (or maybe a class selector) being misused or "
         "misplaced as an element name?"},
        {u"123", "The \"123\" element is not valid."},
        {u"My-Widget", "The \"My-Widget\" element is not valid. Is it misspelled?"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.name));
        // Preparing again for each name keeps the count of one finding per case meaningful, since
        // findings of the previous name would otherwise add up.
        prepared();
        unknown(c.name);
        const std::vector<ListedFinding> found = all();
        // This has to stop the test when the count is wrong, because found[0] is read next.
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].text, c.text);
        EXPECT_EQ(found[0].type, msgtype::kError);
        EXPECT_EQ(found[0].id, -1);
        EXPECT_EQ(found[0].line, 2);
        EXPECT_EQ(found[0].column, 5);
    }
}

// The hook works through script variables that the engine reads back after it returns. Flags of 0
// or an empty string drop the message, and a hook may also switch on a message that the caller
// passed with flags 0.
TEST_F(UnknownElementTest, HookRewritesOrDropsTheMessage)
{
    struct Case {
        const char *what;
        const char16_t *body;
        uint32_t flags;
        const char *text; // empty: nothing posted
        // These defaults are what a finding carries when the hook leaves $ouem_msgid and
        // $ouem_msgtype alone.
        int32_t id = -1;
        int32_t type = msgtype::kError;
    };
    // The final text is prepend, message text and append, with a space before the append. The hint
    // itself is the append, so assigning 7 to it replaces "Is it misspelled?" with "7". A message
    // text of 5 is not a string and is left out, so "P" and the hint give "P Is it misspelled?".
    const Case cases[] = {
        {"flags cleared", u"$ouem_msgflags = 0;", 1, ""},
        {"flags as an empty string", u"$ouem_msgflags = \"\";", 1, ""},
        {"suppressed by the caller", u"", 0, ""},
        {"switched on by the hook", u"$ouem_msgflags = \"1\";", 0,
         "The \"foo\" element is not valid. Is it misspelled?"},
        {"texts, id and type",
         u"$ouem_msgtextprepend = \"[foo] \"; $ouem_msgtextappend = 7; $ouem_msgid = 123;"
         u" $ouem_msgtype = 8.9;",
         1, "[foo] The \"foo\" element is not valid. 7", 123, msgtype::kWarning},
        {"a message text that is no string", u"$ouem_msgtext = 5; $ouem_msgtextprepend = \"P\";", 1,
         "P Is it misspelled?"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        withFunctions(std::u16string(u"function onUnknownElementMessage() { ") + c.body + u" }");
        unknown(u"foo", c.flags);
        const std::vector<ListedFinding> found = all();
        if (!*c.text) {
            EXPECT_TRUE(found.empty());
            continue;
        }
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].text, c.text);
        EXPECT_EQ(found[0].id, c.id);
        EXPECT_EQ(found[0].type, c.type);
    }
}

// With mode 1 an ordinary unknown name posts nothing. The caller gets the flags as the hook left
// them and finds the hint in $ouem_msgtextappend. The hints differ from element mode: "foo" is
// also asked about as a class selector lacking its period, and "foo." about a missing selector
// after it.
TEST_F(UnknownElementTest, SelectorModeLeavesTheHintAndFlagsToTheCatalogue)
{
    struct Case {
        const char16_t *name;
        const char *hint;
    };
    const Case cases[] = {
        {u"foo", "Is it misspelled? Is it a class selector that should be preceded by a period?"},
        {u"foo.", "Is there a missing class selector after the period?"},
        {u"href",
         "Is this an attribute name (or maybe a class selector) being misused or misplaced as an element name?"},
        {u"42", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.name));
        // The hook assigns 9 while 1 is passed in, so a returned 9 can have come only from the
        // hook.
        withFunctions(u"function onUnknownElementMessage() { $ouem_msgflags = 9; }");
        EXPECT_EQ(unknown(c.name, 1, 1), 9u);
        EXPECT_TRUE(all().empty());
        EXPECT_EQ(textVariable(u"ouem_msgtextappend"), c.hint);
    }
}

// Five calls carry four different names. The repeated "my-widget" raises its own count to 2
// without a second note, and "fourth-one" is past the limit of three and gets no note. The message
// counter still ends at 4, one for each different name.
TEST_F(UnknownElementTest, CustomElementsGetOneNoteForEachOfTheFirstThreeNames)
{
    prepared();
    // The option belongs to the prepared engine, so it is set after prepared() and before the
    // first check.
    setEngineOption(*engine, 1021, 0x40000, true);
    for (const char16_t *name : {u"my-widget", u"my-widget", u"other-thing", u"third-one", u"fourth-one"})
        unknown(name);
    // Findings at one place are in the store's order, not the order of the checks.
    std::vector<std::string> names;
    for (const ListedFinding &f : all()) {
        EXPECT_EQ(f.id, kCustomNoteId);
        EXPECT_EQ(f.type, msgtype::kWarning);
        EXPECT_EQ(f.line, 2);
        // If the phrase is absent, find() gives npos and the whole text is kept, which then fails
        // the comparison of names below.
        const std::string begins = f.text.substr(0, f.text.find(" element appears to be an unknown custom element."));
        names.push_back(begins);
        EXPECT_NE(f.text.find(" This message is displayed for the first 3 different custom elements."),
                  std::string::npos);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"The \"my-widget\"", "The \"other-thing\"", "The \"third-one\""}));
    const StructureStoreW &tree = *engine->structure();
    const int32_t at = tree.findCustomElementName(u"my-widget");
    // A negative index means the name was not recorded, and the index is used on items in the next
    // line.
    ASSERT_GE(at, 0);
    EXPECT_EQ(tree.customElementNames->items[at]->count, 2);
    EXPECT_EQ(tree.customElementLocation.lineNum, 2);
    EXPECT_EQ(intVariable(u"HTML53customelementcompatmsgcount"), 4);
}

// The hook clears $ouce_compatmsg for one name only. The second name shows that the note is still
// active for others, so the missing note for "my-widget" is the hook's doing.
TEST_F(UnknownElementTest, CustomElementHookCanDropTheNote)
{
    withFunctions(
        u"function onUnknownCustomElement() { if ($ouce_element == \"my-widget\") { $ouce_compatmsg = 0; } }");
    setEngineOption(*engine, 1021, 0x40000, true);
    unknown(u"my-widget");
    unknown(u"other-thing");
    const std::vector<ListedFinding> found = all();
    ASSERT_EQ(found.size(), 1u);
    // The 18 characters are The, a space, the quoted 13 characters of "other-thing" with its
    // quotes, and the space after it.
    EXPECT_EQ(found[0].text.substr(0, 18), "The \"other-thing\" ");
}

// Unlike an ordinary unknown name in selector mode, a custom element name does post a finding. Its
// ID is one above kCustomNoteId, and its text speaks of a CSS type selector.
TEST_F(UnknownElementTest, CustomSelectorNoteInSelectorMode)
{
    prepared();
    setEngineOption(*engine, 1021, 0x40000, true);
    unknown(u"my-widget", 1, 1);
    const std::vector<ListedFinding> found = all();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].id, 2018050901);
    const std::string begins = "The \"my-widget\" CSS type selector appears to be an unknown custom element.";
    EXPECT_EQ(found[0].text.substr(0, begins.size()), begins);
}

// In an AMP document the component is accepted unless the hook sets $ouea_handled to 0, after
// which the ordinary finding follows. The string "2" counts as accepted, and in a plain HTML5
// document the same name is reported.
TEST_F(UnknownElementTest, AmpComponentsAreAcceptedInAmpDocumentsUnlessTheHookDeclines)
{
    struct Case {
        const char *what;
        uint32_t docType;
        const char16_t *functions;
        size_t findings;
    };
    const Case cases[] = {
        {"AMP document, no hook", kAmpDocument, u"", 0},
        {"AMP document, hook declines", kAmpDocument, u"function onUnknownElement_amp() { $ouea_handled = 0; }", 1},
        {"AMP document, hook accepts", kAmpDocument, u"function onUnknownElement_amp() { $ouea_handled = \"2\"; }", 0},
        {"not an AMP document", kHtml5, u"", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // An empty source is built too, which removes the hook of the case before.
        withFunctions(c.functions, c.docType);
        unknown(u"amp-carousel");
        EXPECT_EQ(all().size(), c.findings);
    }
}

} // namespace
} // namespace vtl::test
