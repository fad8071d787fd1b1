/*
 * Checks what loading a configuration does with the script functions that come with it. Each test
 * writes a configuration with one store, loads it into another and reads back the variables that
 * the load events left in that store's interpreter. A NoticeCapture stands ready before the load,
 * so that reported errors can be counted and compared instead of shown. Between them the tests
 * cover events that run, events that fail, functions taken from extra files, and a load that is
 * refused. A failing script or functions file still gives a load result of 0, so the tests look at
 * notices and output values as well.
 */
#include "config/CfgStore.h"
#include "config/ConfigTestUtil.h"
#include "language/InterpreterW.h"
#include "platform/forms/Notifier.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vtl;
using namespace vtl::test;

namespace {

// A configuration file whose functions program is the given text.
std::string configWith(const TempDir &dir, const std::u16string &functions, const std::string &name = "c.cfg")
{
    // String 5 is the source of program 9, the functions program; the rest of the saved file is
    // what a new store holds. A failed save is only recorded, and the path is returned all the
    // same.
    auto source = newStore();
    source->setConfigString(5, functions.c_str());
    const std::string path = dir.file(name);
    EXPECT_TRUE(source->saveFile(wide(path)));
    return path;
}

// The fixed 3 is the validator handle that the first test looks for in the interpreter.
int32_t load(CfgStore &store, const std::string &path, const std::string &first = "", const std::string &second = "",
             int32_t *output = nullptr)
{
    int32_t out = -1;
    const int32_t result =
        store.loadFile(wide(path), StrStoreW(wide(first)), StrStoreW(wide(second)), 3, output ? *output : out);
    return result;
}

// Gives text, not a number, so that a failed comparison tells a store without an interpreter from
// a script that did not set the variable. The name is passed without its dollar sign.
std::string variable(CfgStore &store, const char16_t *name)
{
    if (!store.configInterpreter)
        return "no interpreter";
    const SymbolRecord *record = store.configInterpreter->symbols.find(std::u16string_view(name));
    if (!record)
        return "missing";
    return std::to_string(record->value.readInt());
}

// Caption and text are joined so that one prefix comparison checks both.
std::vector<std::string> texts(const NoticeCapture &notices)
{
    std::vector<std::string> out;
    for (const Notice &n : notices.notices())
        out.push_back(u8(n.caption) + " | " + u8(n.text));
    return out;
}

} // namespace

TEST(CfgProgramsLoad, TheLoadEventsRunInTheLoadInterpreter)
{
    TempDir dir;
    // The second event computes from $first, so the value 2 shows that it ran after onConfigLoad
    // and shares its variables.
    const std::string path = configWith(dir, u"function onConfigLoad() { $first = 1; }\n"
                                             u"function onConfigLoad2() { $second = $first + 1; }\n"
                                             u"function onStartTag_p() {}");
    auto store = newStore();
    NoticeCapture notices;
    ASSERT_EQ(load(*store, path), 0);
    // The streamed text is evaluated only if the check fails, and then there is at least one
    // notice to index.
    EXPECT_TRUE(notices.notices().empty()) << texts(notices)[0];
    EXPECT_EQ(variable(*store, u"first"), "1");
    EXPECT_EQ(variable(*store, u"second"), "2");
    ASSERT_NE(store->configInterpreter, nullptr);
    const InterpreterW &in = *store->configInterpreter;
    EXPECT_EQ(in.configStore, store.get());
    EXPECT_EQ(in.programType, progtype::kConfigurationLoad);
    EXPECT_EQ(in.validatorHandle, 3);
    // The events' user functions are a view of the store's functions program, hooks indexed.
    ASSERT_NE(in.userFunctions, nullptr);
    ASSERT_NE(store->compiledProgram[9], nullptr);
    EXPECT_EQ(in.userFunctions->tokens, store->compiledProgram[9]->tokens);
    EXPECT_NE(store->findTagHookFunction(1, StrStoreW(u"p")), nullptr);
    EXPECT_EQ(store->unchanged, 1);

    // A second load empties the store first and keeps the interpreter with its variables.
    const InterpreterW *before = store->configInterpreter.get();
    ASSERT_EQ(load(*store, path), 0);
    EXPECT_EQ(store->configInterpreter.get(), before);
    // The file holds one onStartTag_ function. An index that was added to and not emptied would
    // hold two entries after the second load.
    EXPECT_EQ(store->tagHooks[0]->inarray, 1);
}

TEST(CfgProgramsLoad, AConfigurationWithoutLoadEventsLoadsQuietly)
{
    TempDir dir;
    const std::string path = configWith(dir, u"");
    auto store = newStore();
    NoticeCapture notices;
    ASSERT_EQ(load(*store, path), 0);
    EXPECT_TRUE(notices.notices().empty());
    // The answer is "missing" and not "no interpreter": the load makes its interpreter even if
    // there is no event to run.
    EXPECT_EQ(variable(*store, u"first"), "missing");
}

TEST(CfgProgramsLoad, AnEventThatFailsIsReportedAndTheOtherStillRuns)
{
    TempDir dir;
    // The stray bracket makes the first event fail, while the second has no error of its own.
    const std::string path = configWith(dir, u"function onConfigLoad() { $a = 1; ] }\n"
                                             u"function onConfigLoad2() { $b = 2; }");
    auto store = newStore();
    NoticeCapture notices;
    ASSERT_EQ(load(*store, path), 0);
    const std::vector<std::string> shown = texts(notices);
    ASSERT_EQ(shown.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The detail that follows the two line breaks is left open.
    EXPECT_EQ(shown[0].rfind("Vantrel: Error | Error!\n\nAn error occurred running the onConfigLoad() function for "
                             "the configuration being loaded:\n\n",
                             0),
              0u)
        << shown[0];
    EXPECT_EQ(variable(*store, u"b"), "2");
    EXPECT_EQ(store->unchanged, 1);
}

TEST(CfgProgramsLoad, UserFunctionsFilesJoinTheFunctionsProgram)
{
    TempDir dir;
    const std::string path = configWith(dir, u"function onConfigLoad2() { $fromConfig = 1; }");
    // Both files define onConfigLoad. Since both variables are set afterwards, a repeated event
    // function does not replace the earlier one; each is run.
    const std::string first = writeFile(dir, "uf1.txt", "function onConfigLoad() { $fromFirst = 1; }\n");
    const std::string second = writeFile(dir, "uf2.txt", "function onConfigLoad() { $fromSecond = 1; }\n");
    auto store = newStore();
    NoticeCapture notices;
    int32_t output = -1;
    ASSERT_EQ(load(*store, path, first, second, &output), 0);
    // The value was -1 before the call, so 0 shows that the load wrote its report.
    EXPECT_EQ(output, 0);
    EXPECT_TRUE(notices.notices().empty());
    EXPECT_EQ(variable(*store, u"fromFirst"), "1");
    EXPECT_EQ(variable(*store, u"fromSecond"), "1");
    EXPECT_EQ(variable(*store, u"fromConfig"), "1");
    StrStoreW source;
    store->getProgramSource(9, source);
    const std::string files = "\"" + first + "\", \"" + second + "\"";
    // Four line breaks part the two files' functions: the one that ends the first file's text and
    // the three put before the second. The configuration's own functions come last.
    EXPECT_EQ(u8(source), "\n/* below user functions from " + files +
                              " */\n\nfunction onConfigLoad() { $fromFirst = 1; }\n\n\n\n"
                              "function onConfigLoad() { $fromSecond = 1; }\n\n/* above user functions from " +
                              files + " */\n\nfunction onConfigLoad2() { $fromConfig = 1; }");

    // Only the second file: its lines follow the three line breaks.
    ASSERT_EQ(load(*store, path, "", second, &output), 0);
    store->getProgramSource(9, source);
    // The same store was loaded with both files before, so this also shows that the first file's
    // name and text are gone.
    EXPECT_EQ(u8(source).find("\n/* below user functions from \"" + second + "\" */\n\n\n\n\nfunction onConfigLoad()"),
              0u)
        << u8(source);
}

TEST(CfgProgramsLoad, AUserFunctionsFileThatFailsIsReportedAndTheLoadGoesOn)
{
    TempDir dir;
    const std::string path = configWith(dir, u"function onConfigLoad() { $loaded = 1; }");
    const std::string missing = dir.file("missing.txt");
    // The first two members are the paths handed to the load; the third is the wording that tells
    // which of the two files is meant.
    struct Case {
        std::string first, second, words;
    };
    const Case cases[] = {
        {missing, "", "An error occurred loading the user functions file \""},
        {"", missing, "An error occurred loading the 2nd user functions file \""},
    };
    for (const Case &c : cases) {
        auto store = newStore();
        NoticeCapture notices;
        int32_t output = -1;
        ASSERT_EQ(load(*store, path, c.first, c.second, &output), 0);
        // The load result stays 0, so this value is how a caller learns that a functions file was
        // not read.
        EXPECT_EQ(output, 1);
        const std::vector<std::string> shown = texts(notices);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(
            shown[0].rfind("Vantrel: Error | User functions will not be used.\n\n" + c.words + missing + "\":\n\n", 0),
            0u)
            << shown[0];
        EXPECT_EQ(notices.notices()[0].type, 0x10010u);
        // The configuration's own event still runs without the file's functions.
        EXPECT_EQ(variable(*store, u"loaded"), "1");
        EXPECT_EQ(store->userFunctions.getLineCount(), 0);
    }
}

TEST(CfgProgramsLoad, AFailedLoadLeavesAnEmptyStore)
{
    TempDir dir;
    FileImage image;
    image.version = 9;
    const std::string path = writeFile(dir, "v9.cfg", image.bytes().data);
    auto store = newStore();
    // Gives the store a string and a built program beforehand, so that there is something for the
    // refused load to remove.
    store->setConfigString(5, u"function f() {}");
    store->buildProgram(9);
    ASSERT_EQ(load(*store, path), CfgStore::kLoadBadFile);
    EXPECT_EQ(store->compiledProgram[9], nullptr);
    EXPECT_EQ(u8(store->configString[5]), "");
    // The load ends at the version check, before an interpreter is made for the events.
    EXPECT_EQ(store->configInterpreter, nullptr);
}
