// Values by identifier and index or text: message-ID entries, name questions about the
// configuration, the lines of a job's document and the variables a validation left in a result.
#include "api/ConfigClass.h"
#include "api/HandleTable.h"
#include "language/InterpreterW.h"
#include "language/VariableArray.h"
#include "support/ApiTestUtil.h"
#include "support/EngineSetup.h"
#include "support/JobTestUtil.h"
#include "support/PrivateHome.h"

#include <fstream>
#include <functional>
#include <sstream>

namespace vtl::test {
namespace {

// Fixture for the tests below: a validator handle, the ConfigClass object behind it and a path for
// a message-ID file in the test's own directory. The path is stored in the configuration, but the
// file exists only after useMsgIds has written it, so a test chooses whether a message-ID
// configuration is loaded. Tests prepare state through config or an engine object and then read it
// back through the handle functions. Reports pile up in notices until a test clears them, so an
// empty list at the end covers the calls since the last clear.
class IndexedValuesTest : public PrivateHome {
protected:
    void SetUp() override
    {
        // The base set-up comes before the first library call and before dir is used for the file
        // path.
        PrivateHome::SetUp();
        h = VTLGetNewHandle(VTL_NEW_VALIDATOR);
        // A fatal check: on a negative handle SetUp returns here and GoogleTest skips the test
        // body, so validatorObject is not asked for an object that does not exist.
        ASSERT_GE(h, 0);
        config = validatorObject(h);
        msgIdFile = dir.file("msgidcfg.xml");
        config->general.defaultMsgIdConfigurationFileName = fromUtf8(msgIdFile);
    }

    // Wraps the entries in the root element and loads the file from the path given to the
    // configuration in SetUp. The ASSERT leaves just this helper, so after a failed load the
    // calling test still runs on with the failure recorded.
    void useMsgIds(const std::string &entries)
    {
        // The stream is a temporary, destroyed at the end of this statement. The file is therefore
        // flushed and closed before loadMsgIdCfg opens it.
        std::ofstream(msgIdFile) << "<?xml version=\"1.0\"?>\n<msgidcfgset>" << entries << "</msgidcfgset>\n";
        ASSERT_EQ(config->loadMsgIdCfg(nullptr), 0);
    }

    // Opens the file afresh on each call, so the caller sees what the library has written to disk
    // and not the entries it holds in memory. A file that cannot be opened gives an empty string.
    std::string msgIdFileText() const
    {
        std::ifstream in(msgIdFile);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Null becomes "(null)", so a missing value and an empty one stay distinct in comparisons and
    // no std::string is built from a null pointer.
    static std::string text(const char16_t *value) { return value ? u8(value) : "(null)"; }

    int32_t h = -1;
    // Raw pointer to the object reached through h; the fixture does not delete it.
    ConfigClass *config = nullptr;
    std::string msgIdFile;
};

TEST_F(IndexedValuesTest, MessageIdEntriesByMessageId)
{
    // Each entry covers one case: 7 has just a type, 8 is disabled in capitals and has an example,
    // 10 has a lower-case type, 11 is only disabled, and 12 has a type name that is not
    // recognised.
    useMsgIds("<msgidcfg id=\"7\" msgtype=\"Warning\" />"
              "<msgidcfg id=\"8\" disable=\"TRUE\" examplemsg=\"seen\" />"
              "<msgidcfg id=\"10\" msgtype=\"comment\" />"
              "<msgidcfg id=\"11\" disable=\"true\" />"
              "<msgidcfg id=\"12\" msgtype=\"odd\" />");
    // For 13000 the value 5 means that no type is set: it comes back for index 0, for 8 (no
    // msgtype), for 12 ("odd") and for 99 (no entry), while "Warning" reads as 2 and "comment" as
    // 3. For 13001 the value is 1 unless the entry is disabled, so 8 gives 0.
    const struct {
        int32_t id, index, value;
    } reads[] = {
        {13000, 0, 5},
        {13000, 7, 2},
        {13000, 8, 5},
        {13000, 10, 3},
        {13000, 12, 5},
        {13000, 99, 5},
        {13001, 0, 1},
        {13001, 8, 0},
        {13001, 7, 1},
        {13001, 99, 1},
        // Overrides do not apply while the output flag is clear.
        {13002, 8, 1},
    };
    // Cleared explicitly, so the 13002 row does not depend on the option's initial state.
    setOption(*config, optflag::kMessageIdOverride, false);
    for (const auto &r : reads)
        EXPECT_EQ(VTLGetInteger2EZ(h, r.id, r.index), r.value) << r.id << "/" << r.index;
    setOption(*config, optflag::kMessageIdOverride);
    // With the option set, 13002 follows the entry: 8 is disabled and gives 0, while 7 carries a
    // type but no disable attribute and stays at 1.
    EXPECT_EQ(VTLGetInteger2EZ(h, 13002, 8), 0);
    EXPECT_EQ(VTLGetInteger2EZ(h, 13002, 7), 1);

    EXPECT_EQ(text(VTLGetString2W(h, 11001, 8)), "seen");
    EXPECT_EQ(text(VTLGetString2W(h, 11001, 7)), "(null)");
    // Entry 7 exists because of its type, so it can take an example text; the setter for 99 below
    // also returns 0 although nothing is stored.
    EXPECT_EQ(VTLSetString2W(h, 11001, 7, u"hello"), 0);
    EXPECT_EQ(text(VTLGetString2W(h, 11001, 7)), "hello");
    // No entry is made for an example.
    EXPECT_EQ(VTLSetString2W(h, 11001, 99, u"x"), 0);
    EXPECT_EQ(text(VTLGetString2W(h, 11001, 99)), "(null)");

    // Disabling an ID without an entry adds one and writes the file.
    EXPECT_EQ(VTLSetInteger2(h, 13001, 9, 0), 0);
    EXPECT_EQ(VTLGetInteger2EZ(h, 13001, 9), 0);
    // Read from disk straight after the setter, with no separate save call, which shows that the
    // setter itself writes the file.
    const std::string written = msgIdFileText();
    // The searched text stops after the disable attribute, so further attributes may follow it.
    EXPECT_NE(written.find("<msgidcfg id=\"9\" disable=\"true\""), std::string::npos) << written;
    // Entries left with nothing but their ID go.
    EXPECT_EQ(VTLSetInteger2(h, 13000, 10, 5), 0);
    // Entry 11 held just its disable attribute, so enabling it leaves nothing to keep. In the same
    // way entry 10 lost its only content when its type went back to 5, the value for no type.
    EXPECT_EQ(VTLSetInteger2(h, 13001, 11, 1), 0);
    EXPECT_EQ(VTLGetInteger2EZ(h, 13000, 10), 5);
    const std::string after = msgIdFileText();
    EXPECT_EQ(after.find("id=\"10\""), std::string::npos) << after;
    EXPECT_EQ(after.find("id=\"11\""), std::string::npos) << after;
    // Entry 9 is still disabled and must survive, which shows that the clean-up takes out emptied
    // entries and not the whole set.
    EXPECT_NE(after.find("id=\"9\""), std::string::npos) << after;
    // Values out of range and IDs below 1 change nothing.
    EXPECT_EQ(VTLSetInteger2(h, 13000, 7, 6), 0);
    // The refused calls return 0 like successful ones, so the return value does not tell them
    // apart. That is why the type of entry 7 is read again below and must still be 2, not the 6
    // that lies past the range.
    EXPECT_EQ(VTLSetInteger2(h, 13001, 0, 0), 0);
    EXPECT_EQ(VTLGetInteger2EZ(h, 13000, 7), 2);
    EXPECT_TRUE(notices.notices().empty());

    // Without a message-ID configuration nothing is made.
    const int32_t other = VTLGetNewHandle(VTL_NEW_VALIDATOR);
    // This validator has not loaded a message-ID file. The setter still returns 0, but msgIdCfgSet
    // stays null and the read gives the default of 1.
    EXPECT_EQ(VTLSetInteger2(other, 13001, 9, 0), 0);
    EXPECT_EQ(validatorObject(other)->msgIdCfgSet, nullptr);
    EXPECT_EQ(VTLGetInteger2EZ(other, 13001, 9), 1);
}

TEST_F(IndexedValuesTest, MessageIdEntriesByMessageText)
{
    // An empty set is still a loaded configuration, which is what lets the setter below add an
    // entry.
    useMsgIds("");
    EXPECT_EQ(VTLGetInteger4EZW(h, 21004, u"Some text."), 1);
    // Value 0 disables the message with this text and creates its entry, stored on disk under the
    // textmatch attribute.
    EXPECT_EQ(VTLSetInteger4W(h, 21004, u"Some text.", 0), 0);
    EXPECT_EQ(VTLGetInteger4EZW(h, 21004, u"Some text."), 0);
    // Message texts are compared with case, so "some text." does not find the entry for "Some
    // text." and keeps the default 1. A null text gets the same default.
    EXPECT_EQ(VTLGetInteger4EZW(h, 21004, u"some text."), 1);
    EXPECT_EQ(VTLGetInteger4EZW(h, 21004, nullptr), 1);
    EXPECT_NE(msgIdFileText().find("textmatch=\"Some text.\""), std::string::npos);
    // Back at 1 the entry has nothing left but its text, so it is removed from the file, just as
    // entries by ID are.
    EXPECT_EQ(VTLSetInteger4W(h, 21004, u"Some text.", 1), 0);
    EXPECT_EQ(VTLGetInteger4EZW(h, 21004, u"Some text."), 1);
    EXPECT_EQ(msgIdFileText().find("Some text."), std::string::npos);
    EXPECT_EQ(VTLSetInteger4W(h, 21004, nullptr, 0), 0);
    EXPECT_TRUE(notices.notices().empty());
}

TEST_F(IndexedValuesTest, NameQuestionsWithoutAConfiguration)
{
    // No configuration store has been set up here, so these answers come from what the library
    // knows by itself. Names match regardless of case. 21009 takes function names without a
    // prefix, while 21010 wants a vendor prefix followed by a known function, so "-webkit-" alone
    // gives 0. 21011 returns a list index, hence -1 and not 0 when nothing is found.
    const struct {
        int32_t id;
        const char16_t *text;
        int32_t value;
    } cases[] = {
        {21000, u"text/html", 1},
        {21000, u"image/svg+xml", 1},
        {21000, u"application/XHTML+XML", 1},
        {21000, u"application/json", 1},
        {21000, u"image/png", 0},
        {21000, u"application/javascript", 1},
        {21000, u"", 0},
        {21001, u"TEXT/JavaScript", 1},
        {21001, u"text/javascript1.6", 0},
        {21001, nullptr, 0},
        {21002, u"Text/CSS", 1},
        {21002, u"text/plain", 0},
        {21003, u"p", 0},
        {21007, u"marquee", 1},
        {21007, u"BQ", 1},
        {21007, u"div", 0},
        {21007, u"", 0},
        {21009, u"linear-gradient", 1},
        {21009, u"ROTATEX", 1},
        {21009, u"-webkit-linear-gradient", 0},
        {21010, u"-webkit-linear-gradient", 1},
        {21010, u"-moz-rotateX", 1},
        {21010, u"-webkit-", 0},
        {21011, u"All", -1},
    };
    // EXPECT lets the remaining rows run after a mismatch, and text() keeps the message printable
    // for the row with a null text.
    for (const auto &c : cases)
        EXPECT_EQ(VTLGetInteger4EZW(h, c.id, c.text), c.value) << c.id << " " << text(c.text);
    // The 8-bit forms take a null text as an empty one.
    EXPECT_EQ(VTLGetInteger4EZ(h, 21007, "marquee"), 1);
    EXPECT_EQ(VTLGetInteger4EZ(h, 21007, nullptr), 0);
    EXPECT_TRUE(notices.notices().empty());
}

TEST_F(IndexedValuesTest, NameQuestionsOfTheConfiguration)
{
    // cfgStore may still be null at this point, so the store has to be made before it is
    // dereferenced on the next line.
    config->ensureCfgStore();
    CfgStore &store = *config->cfgStore;
    NewItemRecord item;
    item.setName(u"my-widget");
    item.set(-1, 0, -1, -1, -1, -1);
    // Adds the item to the tag-name list, after which 21007 answers 1 for "my-widget" in any case.
    store.addItem(CfgStore::kTagNames, item);
    // The type lists are separate objects held by pointer, so each is created before an entry goes
    // into it.
    store.javaScriptTypeList = std::make_unique<StringArrayStore>();
    store.javaScriptTypeList->add(u"text/javascript1.6", 0);
    store.cssTypeList = std::make_unique<StringArrayStore>();
    store.cssTypeList->add(u"text/less", 0);
    // Listed types add to the built-in ones: "text/javascript1.6" gave 0 for 21001 without a store
    // and now counts for both 21001 and 21000. The whole type must match, so
    // "application/javascript1.6" stays at 0. Names for 21011 are compared with case, unlike types
    // and tags: "Full" is at index 0, "full" gives -1.
    const struct {
        int32_t id;
        const char16_t *text;
        int32_t value;
    } cases[] = {
        {21001, u"Text/JavaScript1.6", 1},
        {21000, u"application/javascript1.6", 0},
        {21000, u"text/javascript1.6", 1},
        {21002, u"TEXT/LESS", 1},
        {21007, u"MY-WIDGET", 1},
        {21007, u"other-widget", 0},
        // A fresh store's list holds "Full"; "All" stands for the start of the list.
        {21011, u"Full", 0},
        {21011, u"full", -1},
        {21011, u"All", 0},
        {21011, nullptr, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VTLGetInteger4EZW(h, c.id, c.text), c.value) << c.id << " " << text(c.text);
    // 11000 is the reverse of 21011: it gives the name at an index, and null past the end of the
    // list.
    EXPECT_EQ(text(VTLGetString2W(h, 11000, 0)), "Full");
    EXPECT_EQ(text(VTLGetString2W(h, 11000, 1)), "(null)");
    EXPECT_EQ(text(VTLGetString2W(h, 11004, 0)), "(null)");
    EXPECT_TRUE(notices.notices().empty());
}

TEST_F(IndexedValuesTest, FailuresOfTheIndexedAndNamedValues)
{
    // Each kind of handle has its own code for an identifier it does not know: -3 for a validator,
    // -4 for a job and -5 for a result. A handle that does not exist gives -2 whatever the
    // identifier is.
    const int32_t job = VTLGetNewHandle(VTL_NEW_JOB);
    const int32_t result = VTLGetNewHandle(VTL_NEW_RESULT);
    int32_t value = 0;
    const struct {
        const char *what;
        std::function<int32_t()> call;
        int32_t code;
        // The name expected in the report, which can differ from the function called: the wide
        // setters in this table report without the final W, whereas the wide getters keep it.
        const char *function;
        const char *text;
    } cases[] = {
        {"null pointer 2", [&] { return VTLGetInteger2(h, 13000, 1, nullptr); }, -8, "VTLGetInteger2",
         "value pointer is nullptr"},
        {"null pointer 4", [&] { return VTLGetInteger4W(h, 21000, u"x", nullptr); }, -7, "VTLGetInteger4W",
         "value pointer is nullptr"},
        {"null pointer 7", [&] { return VTLGetInteger7(result, 45000, 0, 0, nullptr); }, -8, "VTLGetInteger7",
         "value pointer is nullptr"},
        {"bad handle", [&] { return VTLGetInteger2(999, 13000, 1, &value); }, -2, "VTLGetInteger2", "bad handle"},
        {"bad handle 4", [&] { return VTLSetInteger4W(999, 21004, u"x", 0); }, -2, "VTLSetInteger4", "bad handle"},
        {"validator id", [&] { return VTLGetInteger2(h, 15000, 1, &value); }, -3, "VTLGetInteger2",
         "bad value identifier parameter passed to function"},
        {"validator set", [&] { return VTLSetInteger2(h, 13002, 1, 0); }, -3, "VTLSetInteger2",
         "bad value identifier parameter passed to function"},
        {"validator named", [&] { return VTLGetInteger4W(h, 23000, u"x", &value); }, -3, "VTLGetInteger4W",
         "bad value identifier parameter passed to function"},
        {"validator set named", [&] { return VTLSetInteger4W(h, 21000, u"x", 0); }, -3, "VTLSetInteger4",
         "bad value identifier parameter passed to function"},
        {"validator variable", [&] { return VTLGetInteger7(h, 45000, 0, 0, &value); }, -3, "VTLGetInteger7",
         "bad value identifier parameter passed to function"},
        {"job named", [&] { return VTLGetInteger4W(job, 21000, u"x", &value); }, -4, "VTLGetInteger4W",
         "bad value identifier parameter passed to function"},
        {"job set", [&] { return VTLSetString2W(job, 10000, 0, u"x"); }, -4, "VTLSetString2",
         "bad value identifier parameter passed to function"},
        {"job variable", [&] { return VTLGetInteger7(job, 45000, 0, 0, &value); }, -4, "VTLGetInteger7",
         "bad value identifier parameter passed to function"},
        {"result named", [&] { return VTLGetInteger4W(result, 21000, u"x", &value); }, -5, "VTLGetInteger4W",
         "bad value identifier parameter passed to function"},
        {"result variable", [&] { return VTLGetInteger7(result, 45002, 0, 0, &value); }, -5, "VTLGetInteger7",
         "bad value identifier parameter passed to function"},
        // A result into which no job has run has no variables.
        {"result without engine", [&] { return VTLGetInteger4W(result, 23000, u"x", &value); }, -6, "VTLGetInteger4W",
         "could not get symbol index"},
        {"count without engine", [&] { return VTLGetInteger2(result, 15008, 0, &value); }, -7, "VTLGetInteger2",
         "could not get value count"},
        {"integer without engine", [&] { return VTLGetInteger7(result, 45000, 0, 0, &value); }, 0, "VTLGetInteger7",
         "could not get symbol value"},
    };
    for (const auto &c : cases) {
        // expectOneReport looks at the collected notices, so reports from the previous row have to
        // go first.
        notices.clear();
        // A start value that differs from -1. In the last row the call returns 0 although it
        // reports a failure, and the check below proves that it wrote -1 to the output itself.
        value = 5;
        EXPECT_EQ(c.call(), c.code) << c.what;
        expectOneReport(notices, c.function, c.text);
        if (c.code == 0) {
            EXPECT_EQ(value, -1) << c.what;
        }
    }

    // The string getters have no return code, so a null pointer together with the report is the
    // sign of failure.
    const struct {
        const char *what;
        std::function<const char16_t *()> call;
        const char *function;
        const char *text;
    } texts[] = {
        {"validator", [&] { return VTLGetString2W(h, 12000, 0); }, "VTLGetString2W",
         "bad value identifier parameter passed to function"},
        {"job", [&] { return VTLGetString2W(job, 10001, 0); }, "VTLGetString2W",
         "bad value identifier parameter passed to function"},
        {"validator variable", [&] { return VTLGetString4W(h, 20000, 0, -1); }, "VTLGetString4W",
         "bad value identifier parameter passed to function"},
        {"result variable id", [&] { return VTLGetString4W(result, 20001, 0, -1); }, "VTLGetString4W",
         "bad value identifier parameter passed to function"},
        {"result without engine", [&] { return VTLGetString4W(result, 20000, 0, -1); }, "VTLGetString4W",
         "could not get symbol value"},
        {"bad handle", [&] { return VTLGetString4W(999, 20000, 0, -1); }, "VTLGetString4W", "bad handle"},
    };
    for (const auto &c : texts) {
        notices.clear();
        EXPECT_EQ(c.call(), nullptr) << c.what;
        expectOneReport(notices, c.function, c.text);
    }
}

TEST_F(IndexedValuesTest, LinesOfAJobsDocument)
{
    // The empty middle line is a real line: it reads as "", whereas an index outside the document
    // reads as null without a report.
    const int32_t job = newTextJob(6, {u"first", u"", u"third"});
    EXPECT_EQ(text(VTLGetString2W(job, 10000, 0)), "first");
    EXPECT_EQ(text(VTLGetString2W(job, 10000, 1)), "");
    EXPECT_EQ(text(VTLGetString2W(job, 10000, -1)), "(null)");
    EXPECT_EQ(text(VTLGetString2W(job, 10000, 7)), "(null)");
    // Lines are read with 10000 and written with 10001, so setter and getter use different
    // identifiers for the same line.
    EXPECT_EQ(VTLSetString2W(job, 10001, 1, u"second"), 0);
    EXPECT_EQ(text(VTLGetString2W(job, 10000, 1)), "second");
    EXPECT_EQ(VTLSetString2(job, 10001, 2, nullptr), 0);
    EXPECT_EQ(text(VTLGetString2W(job, 10000, 2)), "");
    EXPECT_EQ(std::string(VTLGetString2(job, 10000, 0)), "first");
    // A line that does not exist is refused without a report.
    EXPECT_EQ(VTLSetString2W(job, 10001, 5, u"x"), -1);
    EXPECT_EQ(VTLSetString2W(job, 10001, -1, u"x"), -1);
    EXPECT_TRUE(notices.notices().empty());
}

TEST_F(IndexedValuesTest, VariablesAValidationLeftInItsResult)
{
    // Variables belong to the interpreter of the engine that a result keeps, so a real job has to
    // run first; a result handle that no job has used fails with "could not get symbol index".
    const int32_t validator = newCheckingValidator();
    const int32_t job = newTextJob(6, {u"<p>x</p>"});
    const int32_t result = VTLRunJob(nullptr, validator, job, 0);
    ASSERT_GT(result, 0);
    ValEngineClass *engine = engineOf(result);
    ASSERT_NE(engine, nullptr);
    ASSERT_NE(engine->interpreter, nullptr);
    // The variables are put into the symbol table by hand after the run, so their types and values
    // are known exactly.
    SymbolValueStoreW &symbols = engine->interpreter->symbols;
    symbols.setIntValue(u"number", 42);
    symbols.findOrAdd(u"text")->value.setString(u"12abc");
    symbols.findOrAdd(u"empty")->value.setString(u"");
    symbols.findOrAdd(u"fraction")->value.setDouble(2.9);
    // Creates the symbol without giving it a value, so both its text and its integer read as
    // missing.
    symbols.findOrAdd(u"nothing");
    VariableStore &list = symbols.findOrAdd(u"list")->value;
    list.getArrayElement(0)->setString(u"x");
    list.getArrayElement(1)->setInt(5);
    // Access alone creates the element and leaves it undefined. It still counts towards the
    // array's length.
    list.getArrayElement(2);
    list.getArrayElement(3)->setDouble(-7.5);
    // Drops whatever the run itself reported, so the final check speaks for the reads below.
    notices.clear();

    // Looks a variable up by name and returns a number that identifies it within this result; the
    // calls below pass that number as the variable argument.
    auto handleOf = [&](const char16_t *name) { return VTLGetInteger4EZW(result, 23000, name); };
    const int32_t number = handleOf(u"number"), str = handleOf(u"text"), empty = handleOf(u"empty");
    const int32_t fraction = handleOf(u"fraction"), nothing = handleOf(u"nothing"), array = handleOf(u"list");
    // A lookup that failed would give -1, which is also a row in the table below, so the test
    // stops here before such a value could blend in.
    for (int32_t handle : {number, str, empty, fraction, nothing, array})
        ASSERT_GE(handle, 0);
    EXPECT_EQ(handleOf(u"missing"), -1);
    EXPECT_EQ(handleOf(nullptr), -1);
    constexpr int32_t kBadVariable = 0x1A000000;

    // A plain variable has a value at index 0 and nothing at 1; its text can also be read with -1,
    // but an array needs a real index. Integers come from the leading digits of a text ("12abc"
    // gives 12, "x" and "" give 0), and fractions are cut towards zero, so -7.5 gives -7.
    const struct {
        int32_t variable, index;
        const char *text;
        int32_t integer;
    } cases[] = {
        {number, -1, "42", -1}, // a negative index chooses no integer
        {number, 0, "42", 42},       {number, 1, "(null)", -1}, {str, 0, "12abc", 12},
        {empty, -1, "", -1},         {empty, 0, "", 0},         {nothing, -1, "(null)", -1},
        {nothing, 0, "(null)", -1},  {array, -1, "(null)", -1}, {array, 0, "x", 0},
        {array, 1, "5", 5},          {array, 2, "(null)", 0}, // an undefined element counts as 0
        {array, 3, "-7.500000", -7}, {array, 4, "(null)", -1},  {kBadVariable, -1, "(null)", -1},
        {-1, 0, "(null)", -1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(text(VTLGetString4W(result, 20000, c.variable, c.index)), c.text) << c.variable << "/" << c.index;
        EXPECT_EQ(VTLGetInteger7EZ(result, 45000, c.variable, c.index), c.integer) << c.variable << "/" << c.index;
    }
    // Just the first three characters are compared, so the number of decimals printed after 2.9
    // does not matter. As an integer the value is cut to 2, not rounded to 3.
    EXPECT_EQ(u8(VTLGetString4W(result, 20000, fraction, 0)).substr(0, 3), "2.9");
    EXPECT_EQ(VTLGetInteger7EZ(result, 45000, fraction, 0), 2);
    EXPECT_EQ(std::string(VTLGetString4(result, 20000, str, 0)), "12abc");
    EXPECT_EQ(VTLGetInteger4EZ(result, 23000, "number"), number);

    // The count takes in the undefined element 2, hence 4. A variable that is no array counts 0,
    // which keeps it apart from an unknown variable with -1.
    EXPECT_EQ(VTLGetInteger2EZ(result, 15008, array), 4);
    EXPECT_EQ(VTLGetInteger2EZ(result, 15008, number), 0);
    EXPECT_EQ(VTLGetInteger2EZ(result, 15008, kBadVariable), -1);
    EXPECT_TRUE(notices.notices().empty());
}

} // namespace
} // namespace vtl::test
