/*
 * Exercises the runProgram built-in, from its table of numbered checks up to whole documents.
 * Machine feeds script text to an interpreter with a configuration store of its own, which covers
 * the installing numbers 256 to 258 and the argument list. The gate tests stand at a start tag and
 * ask the dispatcher which numbers may run there, and the job tests hang programs on tags and read
 * variables and messages after a document was checked. The stores order their ids through the
 * global orderingStore, so it must point to a suitable store before values are added.
 */
#include "rules/RunProgram.h"

#include "api/ConfigClass.h"
#include "builtins/ValidatorBuiltins.h"
#include "config/CfgStore.h"
#include "core/ErrorStoreW.h"
#include "builtins/ConfiguredProgramsTestUtil.h"
#include "core/Exception.h"
#include "engine/BuiltinCoreTestUtil.h"
#include "engine/ValEngineClass.h"
#include "language/InterpreterEngine.h"
#include "language/InterpreterW.h"
#include "platform/forms/Notifier.h"
#include "rules/NativeCheckTable.h"
#include "rules/NativeChecks.h"
#include "support/TestUtil.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace vtl;
using vtl::test::u8;

namespace {

// The comparison function receives two ids and nothing else, so the store whose map it reads has
// to come from here. Each new Machine points it to its own store, and a test that works with
// another store sets it again.
CfgStore *orderingStore = nullptr;

// Orders two ids by their entries in the store's attribute map and not by their own size. The
// result is negative when the entry of a is the smaller one.
int compareIds(int32_t a, int32_t b)
{
    const IntStoreW &map = orderingStore->idMap[CfgStore::kAttributes];
    return map[a] - map[b];
}

// Supplies the real table of validator built-ins, while the store and the answer to whether a
// document is being checked can be set by a test. Without a store set, configurationStore() gives
// null, which is a case of its own below.
class TestEngine : public InterpreterEngine {
public:
    const BuiltinTable *validatorBuiltins() const override { return &validatorBuiltinTable(); }
    CfgStore *configurationStore() const override { return store; }
    bool checksDocument() const override { return document; }

    CfgStore *store = nullptr;
    bool document = true;
};

// An interpreter for the programs of a configuration: its own store, an engine with the
// validator built-ins, and programs run under a program type.
struct Machine {
    Machine()
    {
        // Comes before the values are added, so that the comparison has a map to read as soon as
        // the store needs an order.
        orderingStore = &own;
        in.engine = &engine;
        in.configStore = &own;
        // The five attribute values to which number 256 gives programs; the tests look for those
        // programs afterwards.
        for (int32_t id : {40, 42, 44, 127, 128})
            addValue(own, id);
    }

    static void addValue(CfgStore &store, int32_t id)
    {
        NewItemRecord record;
        // The id modulo 26 picks a letter, which gives the five ids different names: 40 gives o,
        // 42 q, 44 s, 127 x and 128 y. Two ids that are 26 apart would get the same name.
        record.setName(u"(value " + std::u16string(1, char16_t(u'a' + id % 26)) + u")");
        record.set(0, 0, -1, -1, -1, -1);
        record.requestedId = id;
        // The tests address values by number, so the store has to grant the very id that was asked
        // for.
        ASSERT_EQ(store.addItem(CfgStore::kAttributeValues, record), id);
    }

    // The error text of the run, "" when none.
    std::string run(const char16_t *source, int32_t type = progtype::kConfigurationLoad)
    {
        // Tokenizing and running report errors separately. A source that does not tokenize fails
        // the test here, while errors of the run go to the local error object and come back as
        // text, so a test can expect them.
        auto program = std::make_unique<QzProgramStore>();
        program->setOwnErrorObject();
        StrStoreEx text{StrStoreW(source)};
        program->tokenize(text, 0);
        EXPECT_FALSE(program->hasError()) << u8(std::u16string_view(source));
        ErrorStoreW error;
        in.executeProgram(program.get(), error, type);
        // The program is handed over after the run and lives as long as the machine.
        programs.push_back(std::move(program));
        if (!error.hasError())
            return "";
        StrStoreW out;
        error.getErrorText(out);
        return u8(out);
    }

    // A missing variable reads as -999, which none of these programs assigns, so it can't be
    // mistaken for a result.
    int32_t intVariable(const char16_t *name)
    {
        const SymbolRecord *r = in.symbols.find(std::u16string_view(name));
        return r ? r->value.readInt() : -999;
    }

    // Members are destroyed in reverse order, so the interpreter, which holds pointers to the
    // store and the engine, goes before both of them. Keep it declared after them.
    CfgStore own{&compareIds, nullptr};
    TestEngine engine;
    InterpreterW in;
    std::vector<std::unique_ptr<QzProgramStore>> programs;
};

// Copies the texts of a list in their stored order, duplicates included, so positions and repeated
// rows can be checked.
std::vector<std::string> entries(const StringArrayStore &list)
{
    std::vector<std::string> out;
    for (int32_t i = 0; i < list.inarray; ++i)
        out.push_back(u8(list.at(static_cast<uint32_t>(i))->text));
    return out;
}

// Counts the numbers below 700 that have a text. The highest one the tests expect is 615, so the
// range leaves room to notice extra descriptions above it.
int describedFlags(const CfgStore &store)
{
    int count = 0;
    for (int32_t n = 0; n < 700; ++n)
        count += store.getNumberedText(n) ? 1 : 0;
    return count;
}

// "(unset)" means that the store holds no text for the number. It differs from "(not used)", which
// is itself a stored description.
std::string flagText(const CfgStore &store, int32_t n)
{
    const StrStoreW *text = store.getNumberedText(n);
    return text ? u8(*text) : "(unset)";
}

} // namespace

// The topic of each number is the file of rules/checks/ that holds its check, and every file there
// holds the checks of a topic.
TEST(RunProgram, EveryTopicOfTheTableIsAFileOfTheChecks)
{
    // Reads the source tree at run time, so the test needs the sources at the path they were built
    // from.
    const std::filesystem::path folder = std::filesystem::path(VANTREL_SOURCE_DIR) / "src" / "rules" / "checks";
    std::set<std::string> topics;
    for (const NativeCheck &check : nativeChecks()) {
        ASSERT_NE(check.run, nullptr) << check.number;
        topics.insert(std::string(check.topic));
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / (std::string(check.topic) + ".cpp")))
            << check.number << " " << check.topic;
        // Compares addresses, not contents. If a number stood in the table twice, the lookup could
        // return just one of the two entries and the other would fail here.
        EXPECT_EQ(findNativeCheck(check.number), &check) << check.number;
    }
    // Numbers between, below and above those of the table name no check.
    for (const int32_t number : {INT32_MIN, -1, 0, 93, 127, 255, 259, 2097152, 1 << 30, INT32_MAX})
        EXPECT_EQ(findNativeCheck(number), nullptr) << number;
    // The opposite direction: a file in the folder whose name is no topic of the table makes the
    // two sets differ. The stem drops the extension, so files that differ in it alone count once.
    std::set<std::string> files;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        files.insert(entry.path().stem().string());
    EXPECT_EQ(files, topics);
}

TEST(RunProgram, Number256InstallsTheDefaultProgramsAndTheDoctypeLists)
{
    Machine m;
    EXPECT_EQ(m.run(u"runProgram(256);"), "");
    for (int kind = 0; kind < 4; ++kind)
        EXPECT_TRUE(m.own.defaultProgramText[kind].isNotEmpty()) << kind;
    // rfind with position 0 can match at the very start and nowhere else, so this tests how each
    // program begins without fixing the rest of it.
    EXPECT_EQ(u8(m.own.defaultProgramText[0]).rfind("$doctypecount++;", 0), 0u);
    EXPECT_EQ(u8(m.own.defaultProgramText[1]).rfind("$xmldeclarationcount++;", 0), 0u);
    EXPECT_EQ(u8(m.own.defaultProgramText[2]).rfind("$cc=true;", 0), 0u);
    EXPECT_EQ(u8(m.own.defaultProgramText[3]).rfind("$msgappend='';", 0), 0u);

    // The size is asserted before rows are read by index. The chosen rows fix the order of the
    // list as well as its content, up to the last one at 45.
    const std::vector<std::string> doctypes = entries(m.own.doctypeList);
    // Without a validator handle every optional group is recognised too.
    ASSERT_EQ(doctypes.size(), 46u);
    EXPECT_EQ(doctypes[0],
              "!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\"");
    EXPECT_EQ(doctypes[22],
              "!DOCTYPE html PUBLIC \"-//WAPFORUM//DTD WML 2.0//EN\" \"http://www.wapforum.org/dtd/wml20.dtd\"");
    EXPECT_EQ(doctypes[23], "!DOCTYPE HTML SYSTEM \"about:legacy-compat\"");
    EXPECT_EQ(doctypes[31], "!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\"");
    EXPECT_EQ(doctypes[40], "!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" \"DTD/xhtml1-strict.dtd\"");
    EXPECT_EQ(doctypes[45], "!DOCTYPE html PUBLIC \"-//WAPFORUM//DTD XHTML Mobile 1.2//EN\" "
                            "\"http://www.openmobilealliance.org/tech/DTD/xhtml-mobile12.dtd\"");
    EXPECT_EQ(entries(m.own.doctypeListAnyCase), std::vector<std::string>{"!DOCTYPE html"});

    // Field 2 reads 1 once a value has its program; where nothing was installed, the tests below
    // find -1.
    for (int32_t id : {40, 42, 44, 127, 128}) {
        EXPECT_EQ(m.own.getTagInt(CfgStore::kAttributeValues, CfgStore::kById, id, 2), 1) << id;
        EXPECT_EQ(u8(m.own.getTagString(CfgStore::kAttributeValues, CfgStore::kById, id, 0))
                      .rfind("$absmiddletypevalueusedmessage++;", 0),
                  0u);
    }
}

TEST(RunProgram, TheInstalledProgramsTokenizeWithoutErrors)
{
    Machine m;
    ASSERT_EQ(m.run(u"runProgram(256);"), "");
    // Set up before the programs are built, so that a notice raised while building is caught and
    // fails the test at the end.
    NoticeCapture notices;
    for (int kind = 0; kind < 4; ++kind)
        EXPECT_FALSE(m.own.buildProgram(kind)->hasError()) << kind;
    EXPECT_FALSE(m.own.getTagProgram(CfgStore::kAttributeValues, CfgStore::kById, 40, 0)->hasError());
    EXPECT_TRUE(notices.notices().empty());
}

TEST(RunProgram, Number258KeepsTheCommentProgramAndRepeatsTheDoctypeRows)
{
    Machine m;
    // List value 5 is the text that defaultProgramText[2] shows afterwards. It is set before the
    // installation, to prove that 258 leaves it alone where 256 would install its own.
    m.own.setListValue(5, u"$keep = 1;");
    ASSERT_EQ(m.run(u"runProgram(258);"), "");
    EXPECT_EQ(u8(m.own.defaultProgramText[2]), "$keep = 1;");
    // Building leaves a compiled program behind, whose address is compared after the second
    // installation. A text that was set again would have cost that compiled program.
    const QzProgramStore *doctypeProgram = m.own.buildProgram(0);
    ASSERT_EQ(m.run(u"runProgram(258);"), "");
    // Equal texts are not set again, so the compiled program stays.
    EXPECT_EQ(m.own.compiledProgram[0].get(), doctypeProgram);
    // Rows are appended without a look for equal ones: two runs give 2 times 46 and 2 times 1.
    EXPECT_EQ(m.own.doctypeList.inarray, 92);
    EXPECT_EQ(m.own.doctypeListAnyCase.inarray, 2);
}

TEST(RunProgram, TheOptionalDoctypeGroupsFollowTheProgramFlags)
{
    // The flag that is cleared, the rows left without its group, and one row of that group which
    // must be gone.
    struct Case {
        int32_t cleared;
        int rows;
        std::string absent;
    };
    // Measured against the full list of 46 rows: clearing 78 removes 9, and clearing 100 or 120
    // removes 3 each.
    const Case cases[] = {
        {78, 37, "!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML 2.0//EN\""},
        {100, 43, "!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Frameset//EN\" \"DTD/xhtml1-frameset.dtd\""},
        {120, 43,
         "!DOCTYPE html PUBLIC \"-//WAPFORUM//DTD XHTML Mobile 1.0//EN\" "
         "\"http://www.wapforum.org/DTD/xhtml-mobile10.dtd\""},
    };
    for (const Case &c : cases) {
        Machine m;
        ConfigClass validator;
        // All three flags are set explicitly, one cleared and two on, so the row counts don't
        // depend on the defaults of a new validator.
        for (int32_t flag : {78, 100, 120}) {
            int bit = 0;
            // The call gives the word that holds the flag and writes the flag's position in it to
            // bit. It may give null, hence the check before the word is changed.
            uint32_t *word = validator.validator.programFlagWord(static_cast<uint32_t>(flag), bit);
            ASSERT_NE(word, nullptr);
            if (flag == c.cleared)
                *word &= ~(1u << bit);
            else
                *word |= 1u << bit;
        }
        // The groups follow the flags once a validator is attached; without one, all 46 rows are
        // installed, as the test of number 256 shows.
        m.in.validatorObject = &validator;
        ASSERT_EQ(m.run(u"runProgram(256);"), "");
        const std::vector<std::string> doctypes = entries(m.own.doctypeList);
        EXPECT_EQ(static_cast<int>(doctypes.size()), c.rows) << c.cleared;
        EXPECT_EQ(std::count(doctypes.begin(), doctypes.end(), c.absent), 0) << c.cleared;
    }
}

TEST(RunProgram, Number257DescribesTheProgramFlags)
{
    Machine m;
    ASSERT_EQ(m.run(u"runProgram(257);"), "");
    EXPECT_EQ(flagText(m.own, 8), "(not used)");
    EXPECT_EQ(flagText(m.own, 111), "(not used)");
    EXPECT_EQ(flagText(m.own, 1), "Internet Explorer specific messages");
    EXPECT_EQ(flagText(m.own, 12), "Set validation priority to low for \"background work\"");
    EXPECT_EQ(flagText(m.own, 135), "General compatibility messages for HTML 5.3 elements and attributes");
    EXPECT_EQ(flagText(m.own, 615), "Messages when new (and not well-supported) CSS3 properties are used");
    // 136 and 616 come right after described numbers, so they show that the descriptions stop
    // there. The total of 151 guards the numbers not read one by one.
    EXPECT_EQ(flagText(m.own, 136), "(unset)");
    EXPECT_EQ(flagText(m.own, 616), "(unset)");
    EXPECT_EQ(describedFlags(m.own), 151);
}

TEST(RunProgram, OutsideALoadTheValueProgramsAndDescriptionsGoToTheEnginesStore)
{
    Machine m;
    // orderingStore still points to the store of m. This one gets the same ids in the same order,
    // so that map serves for both.
    CfgStore engineStore(&compareIds, nullptr);
    m.engine.store = &engineStore;
    for (int32_t id : {40, 42, 44, 127, 128})
        Machine::addValue(engineStore, id);
    // One call with two numbers, run as a start-tag program. Outside a configuration load the
    // target for value programs and descriptions changes from the interpreter's store to the
    // engine's.
    ASSERT_EQ(m.run(u"runProgram(256, 257);", progtype::kStartTag), "");
    EXPECT_EQ(engineStore.getTagInt(CfgStore::kAttributeValues, CfgStore::kById, 40, 2), 1);
    EXPECT_EQ(describedFlags(engineStore), 151);
    EXPECT_EQ(m.own.getTagInt(CfgStore::kAttributeValues, CfgStore::kById, 40, 2), -1);
    EXPECT_EQ(describedFlags(m.own), 0);
    // The default programs and the DOCTYPE lists always go to the interpreter's own store.
    EXPECT_TRUE(m.own.defaultProgramText[0].isNotEmpty());
    EXPECT_EQ(m.own.doctypeList.inarray, 46);
    EXPECT_EQ(engineStore.doctypeList.inarray, 0);

    // Without a store of the engine that part is skipped.
    Machine n;
    // A null store is no error: the run ends without a text, and the descriptions don't fall back
    // to the interpreter's own store either.
    ASSERT_EQ(n.run(u"runProgram(257);", progtype::kStartTag), "");
    EXPECT_EQ(describedFlags(n.own), 0);
}

TEST(RunProgram, AValueIdBeyondTheValueTableEndsTheInstallation)
{
    Machine m;
    // Holds nothing above 44, so that 128 lies outside its map. The machine is needed for its
    // interpreter, which is turned to this store below.
    CfgStore small(&compareIds, nullptr);
    // The Machine has pointed this to its own store, so it has to be moved before values go into
    // the small one.
    orderingStore = &small;
    for (int32_t id : {40, 42, 44})
        Machine::addValue(small, id);
    m.in.configStore = &small;
    m.in.programType = progtype::kConfigurationLoad;
    // 42 and 44 come first, then 128 lies beyond the map; 40 would have come last.
    EXPECT_THROW(installLoadDefaults(m.in, 256), Exception);
    // Shows how far the installation came: 44 has its program, 40 does not, and the default
    // programs, which are set after the value programs, are still empty. Nothing is rolled back.
    EXPECT_EQ(small.getTagInt(CfgStore::kAttributeValues, CfgStore::kById, 44, 2), 1);
    EXPECT_EQ(small.getTagInt(CfgStore::kAttributeValues, CfgStore::kById, 40, 2), -1);
    EXPECT_TRUE(small.defaultProgramText[0].isEmpty());
}

TEST(RunProgram, TheArgumentList)
{
    // The call to parse, the start of the expected error text, the value of $r afterwards, and
    // whether 257 ran.
    struct Case {
        const char16_t *program;
        std::string error;
        int32_t result; // $r afterwards
        bool described;
    };
    // Arguments may be numbers, variables or expressions, and an empty list gives 0. In the last
    // row 257 has already run when the missing parenthesis is noticed: the flags are described
    // although the call ends in an error. $r keeps its 5 because the call is not assigned.
    const Case cases[] = {
        {u"$r = runProgram();", "", 0, false},
        {u"$r = runProgram(3, 0, 67);", "", 0, false},
        {u"$r = runProgram(3, 0, 257);", "", 0, true},
        {u"$n = 257; $r = runProgram($n);", "", 0, true},
        {u"$n = 257; $r = runProgram(3, $n + 0);", "", 0, true},
        {u"$n = 257; $r = 5; runProgram($n $n);", "98012903: misplaced or missing right parenthesis", 5, true},
    };
    for (const Case &c : cases) {
        Machine m;
        // Starts at -1, so that a 0 found later must have come from the assignment.
        m.in.symbols.setIntValue(u"r", -1);
        const std::string error = m.run(c.program);
        // Only the beginning is compared, as the full text may go on after it. For an empty
        // expectation this comparison holds with any text, so the next line is needed to catch an
        // unexpected error.
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << u8(std::u16string_view(c.program)) << ": " << error;
        EXPECT_EQ(error.empty(), c.error.empty()) << error;
        EXPECT_EQ(m.intVariable(u"r"), c.result) << u8(std::u16string_view(c.program));
        EXPECT_EQ(describedFlags(m.own) > 0, c.described) << u8(std::u16string_view(c.program));
    }
}

TEST(RunProgram, OnlyTheConfigurationNumbersRunWithoutADocument)
{
    Machine m;
    // With no document to check, the numbers of document checks must give 0 and do nothing, while
    // 257 still works.
    m.engine.document = false;
    m.in.programType = progtype::kConfigurationLoad;
    EXPECT_EQ(runProgram(m.in, nullptr, 257, 0), 0);
    EXPECT_EQ(describedFlags(m.own), 151);
    for (int32_t number : {1, 3, 8, 64, 512, 1048576, 0, -1, 2000000})
        EXPECT_EQ(runProgram(m.in, nullptr, number, 0), 0) << number;

    // An interpreter without any engine. Number 256 needs just the store and the program type.
    InterpreterW bare;
    CfgStore store(&compareIds, nullptr);
    orderingStore = &store;
    for (int32_t id : {40, 42, 44, 127, 128})
        Machine::addValue(store, id);
    bare.configStore = &store;
    bare.programType = progtype::kConfigurationLoad;
    EXPECT_EQ(runProgram(bare, nullptr, 256, 0), 0);
    EXPECT_EQ(store.doctypeList.inarray, 46);
    EXPECT_EQ(runProgram(bare, nullptr, 3, 0), 0);
    // A second installation would have appended the rows again and made this 92.
    EXPECT_EQ(store.doctypeList.inarray, 46);
}

namespace {

// Gives these tests a suite name of their own on top of the shared fixture.
class RunProgramGateTest : public vtl::test::BuiltinCoreTest {};

} // namespace

TEST_F(RunProgramGateTest, TheDispatchersOwnGates)
{
    // The complete state the gate can look at, and whether it should let the number through.
    struct Case {
        int32_t number;
        bool accessibility;
        bool xhtml;
        uint32_t docType;
        int32_t programType;
        bool clf;
        bool open;
    };
    const uint32_t html5 = 0x40000 | 0x100;
    // Most numbers come as a closed and an open row that differ in one condition: for 65536 it is
    // the bit 0x80 of the document type, for 45 the Common Look and Feel option. The open row of
    // 123 changes both the document type and the program type. A gate that lets a number through
    // says nothing about whether the check will then find anything.
    const Case cases[] = {
        // Accessibility checks.
        {3, false, false, html5, progtype::kAttribute, false, false},
        {3, true, false, html5, progtype::kAttribute, false, true},
        {7, false, false, html5, progtype::kStartTag, false, false},
        {9, false, false, html5, progtype::kStartTag, false, false},
        {11, false, false, html5, progtype::kStartTag, false, false},
        {33, false, false, html5, progtype::kStartTag, false, false},
        {103, false, false, html5, progtype::kAttribute, false, false},
        {104, false, false, html5, progtype::kStartTag, false, false},
        {104, true, false, html5, progtype::kStartTag, false, true},
        {105, false, false, html5, progtype::kAttribute, false, false},
        // XHTML mode, XHTML 1.0, AMP.
        {25, false, false, html5, progtype::kStartTag, false, false},
        {25, false, true, html5, progtype::kStartTag, false, true},
        {65536, false, true, 0x20 | 0x100 | 0x4, progtype::kStartTag, false, false},
        {65536, false, true, 0x20 | 0x80 | 0x100 | 0x4, progtype::kStartTag, false, true},
        {120, false, false, html5, progtype::kStartTag, false, false},
        {120, false, false, html5 | 0x1000000, progtype::kStartTag, false, true},
        {123, false, false, html5, progtype::kStartTag, false, false},
        {123, false, false, html5 | 0x1000000, progtype::kEndOfValidation, false, true},
        // Program types and Common Look and Feel.
        {91, false, false, html5, progtype::kStartTag, false, false},
        {91, false, false, html5, progtype::kAttribute, false, true},
        {91, false, false, html5, progtype::kAttributeValue, false, true},
        {45, false, false, html5, progtype::kEndOfValidation, false, false},
        {45, false, false, html5, progtype::kEndOfValidation, true, true},
        // No gate of the dispatcher: the checks test what they need.
        {1, false, false, html5, progtype::kText, false, true},
        {67, false, false, html5, progtype::kStartTag, false, true},
        {1048576, false, false, html5, progtype::kStartTag, false, true},
    };
    // One engine serves all the rows, which is why the loop below sets each condition anew,
    // including those a row leaves off.
    ValEngineClass &engine = atStartTag({u"<p>words</p>"}, u"p");
    for (const Case &c : cases) {
        setEngineOption(engine, VTL_VF_VALIDATOR2, 0x100000, c.accessibility);
        setEngineOption(engine, VTL_VF_VALIDATOR2, 0x20, c.clf);
        engine.setDocTypeFlags(c.docType, false);
        engine.xmlMode = c.xhtml;
        in->programType = c.programType;
        // Asks the gate alone. No check runs, so no message or refusal can influence the rows that
        // follow.
        EXPECT_EQ(dispatchGateOpen(*in, c.number), c.open)
            << c.number << " accessibility " << c.accessibility << " xhtml " << c.xhtml << " doctype " << std::hex
            << c.docType << " type " << c.programType;
    }
}

TEST_F(RunProgramGateTest, NumbersWithoutACheckDoNothing)
{
    ValEngineClass &engine = atStartTag({u"<p>words</p>"}, u"p");
    // Switched on, so that a closed accessibility gate can't be the reason why a number stays
    // silent.
    setEngineOption(engine, VTL_VF_VALIDATOR2, 0x100000, true);
    // Taken after the setup, so messages stored up to here don't count.
    const int32_t before = engine.store()->count();
    // Besides gaps in the table this tries zero, negative numbers and values next to or above
    // powers of two, such as 1025, 2047 and 4097. Each gives 0, sets no error and stores no
    // message.
    for (int32_t number : {0, -1, -2147483647, 53, 59, 93, 99, 106, 109, 114, 124, 127, 1025, 2047, 2049, 3000, 4097,
                           2097152, 1073741824})
        EXPECT_EQ(runProgram(*in, &error, number, 0), 0) << number;
    EXPECT_FALSE(error.hasError());
    EXPECT_EQ(engine.store()->count(), before);
}

TEST_F(RunProgramGateTest, RunProgram21CopiesTheStartTagsAttributesOntoItsNode)
{
    ValEngineClass &engine = atStartTag({u"<div id=\"a\" class=\"b\">words</div>"}, u"div");
    QzNodeClassW *node = engine.currentElementNode(false);
    ASSERT_NE(node, nullptr);
    // Before the check the node exists but does not know the attribute, so the value found
    // afterwards must come from number 21. The 5 is the length of "class".
    EXPECT_EQ(node->getAttributeValue(u"class", 5), nullptr);
    EXPECT_EQ(runProgram(*in, &error, 21, 0), 0);
    const StrStoreW *value = node->getAttributeValue(u"class", 5);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(u8(*value), "b");
}

namespace {

class RunProgramJobTest : public vtl::test::ConfiguredProgramsTest {};

// Check 8 gives 2 under this DOCTYPE, a value that can't be confused with the 0 of a call that
// passes nothing back.
constexpr std::u16string_view kStrictDoctype =
    u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">";

} // namespace

TEST_F(RunProgramJobTest, TheValueIsTheLastChecksResultWherePassedBack)
{
    // Check 8 gives 2 when it reports an element in a strict HTML 4 document; 67 passes nothing back.
    onStartTag(u"p", u"$alone = runProgram(8); $then67 = runProgram(8, 67); $last8 = runProgram(67, 8);"
                     u"$none = runProgram(); $withZero = runProgram(0, 8, 0);");
    check({kStrictDoctype, u"<html><head><title>t</title></head><body><p>x</p></body></html>"});
    // The last number decides, even if it yields nothing: 8 followed by 67 gives 0, 67 followed by
    // 8 gives 2, and a closing 0 turns the 2 of check 8 into 0 again.
    EXPECT_EQ(intVariable(u"alone"), 2) << allTexts();
    EXPECT_EQ(intVariable(u"then67"), 0);
    EXPECT_EQ(intVariable(u"last8"), 2);
    EXPECT_EQ(intVariable(u"none"), 0);
    EXPECT_EQ(intVariable(u"withZero"), 0);
    // Confirms that the results of 2 came with a real finding.
    EXPECT_TRUE(anyPostedWith("You've used the \"p\" element.")) << allTexts();
}

TEST_F(RunProgramJobTest, ACheckThatRefusesEndsTheListAndTheProgram)
{
    // 16 belongs to attribute programs: in a start-tag program it refuses, so 8 after it never runs.
    onStartTag(u"p", u"$before = runProgram(8); $r = 5; $r = runProgram(16, 8); $after = 1;");
    check({kStrictDoctype, u"<html><head><title>t</title></head><body><p>x</p></body></html>"});
    // Shows that 8 works in this very program, so that its missing result later is due to the
    // refusal.
    EXPECT_EQ(intVariable(u"before"), 2);
    // The value is 16's own (its refusal, -1), not 8's.
    EXPECT_EQ(intVariable(u"r"), -1);
    // The assignment of -1 to $r is still carried out, but the statement after it is not reached.
    EXPECT_EQ(intVariable(u"after"), -999) << allTexts();
    EXPECT_TRUE(anyPostedWith("runProgram(16)")) << allTexts();
}

TEST_F(RunProgramJobTest, AccessibilityChecksRunOnlyWithAccessibilityChecksOn)
{
    // Check 104 refuses to work in a start-tag program, and the test uses that refusal as the sign
    // that it was started at all.
    const char *refusal = "cannot do this or use this function in this program type: runProgram(104)";
    onStartTag(u"p", u"runProgram(104); $after = 1;");
    VTLSetFlag(validator, vtl::optflag::kAccessibility.group, vtl::optflag::kAccessibility.mask, 0);
    check({u"<html><head><title>t</title></head><body><p>x</p></body></html>"});
    // With the option off the number is passed over at the gate: no refusal, and the program goes
    // on to its next statement.
    EXPECT_EQ(intVariable(u"after"), 1);
    EXPECT_FALSE(anyPostedWith(refusal)) << allTexts();

    VTLSetFlag(validator, vtl::optflag::kAccessibility.group, vtl::optflag::kAccessibility.mask, 1);
    check({u"<html><head><title>t</title></head><body><p>x</p></body></html>"});
    // Missing again although the first run set it to 1, so the variables belong to one run and the
    // program stopped at the refusal.
    EXPECT_EQ(intVariable(u"after"), -999);
    EXPECT_TRUE(anyPostedWith(refusal)) << allTexts();
}

TEST_F(RunProgramJobTest, AListRunsEachOfItsChecksInTurn)
{
    VTLSetFlag(validator, vtl::optflag::kAccessibility.group, vtl::optflag::kAccessibility.mask, 1);
    // The expected whitespace advice is checked with accessibility on and the WCAG 2.0 option off.
    VTLSetFlag(validator, vtl::optflag::kWcag20.group, vtl::optflag::kWcag20.mask, 0);
    // $r starts at 7, so the 0 read later must come from the call. The lists mix checks with
    // numbers that have none, 0 in the first and 53 and 99 in the second, and these must not stop
    // the others.
    onAttribute(u"img", u"alt", u"$r = 7; $r = runProgram(3, 0, 67); $q = runProgram(53, 61, 99);");
    check(
        {u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">",
         u"<html><head><title>t</title></head><body><p><img alt=\"   \" align=\"left\"></p></body></html>"});
    EXPECT_EQ(intVariable(u"r"), 0);
    EXPECT_EQ(intVariable(u"q"), 0);
    const vtl::test::PostedMessage whiteSpace =
        postedWith("it is not recommended that alt text contain only whitespace");
    // The alt text holds three blanks and the image has an align attribute, so one tag gives the
    // checks of both lists something to look at. The two messages expected here show that the
    // calls did their work although both results are 0.
    EXPECT_EQ(whiteSpace.id, 2003012200) << allTexts();
    EXPECT_TRUE(anyPostedWith("[9] The \"img\" element contains")) << allTexts();
}
