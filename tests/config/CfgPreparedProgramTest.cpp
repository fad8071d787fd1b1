#include "config/CfgPreparedProgram.h"
#include "config/CfgStore.h"
#include "config/ConfigTestUtil.h"
#include "language/InterpreterW.h"
#include "language/TokenDump.h"
#include "language/ValueTestUtil.h"
#include "platform/settings/EnvironmentScope.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace vtl;
using namespace vtl::test;

namespace {

constexpr char16_t kFunctions[] =
    u"function pick() { if ($a == 'x') { return 1; } elseif ($a > 2.5) { return -2; } else { return 3; } }\n"
    u"function onConfigLoad() { $a = 'x'; $one = pick(); $a = 4; $two = pick(); $a = 1; $three = pick(); "
    u"$word = 'a' + 'b'; }\n";

class PreparedProgram : public ::testing::Test {
protected:
    void SetUp() override { env.set("VANTREL_HOME", dir.file("home")); }

    std::string configWith(const std::u16string &functions, const std::string &name = "c.cfg")
    {
        auto source = newStore();
        source->setConfigString(5, functions.c_str());
        const std::string path = dir.file(name);
        EXPECT_TRUE(source->saveFile(wide(path)));
        return path;
    }
    std::string formOf(const std::string &config) const
    {
        return prepared::fileFor(dir.file("home") + "/programs", wide(config));
    }
    // What a load leaves: the load event's variables and the function program's tokens.
    std::string loaded(const std::string &config, const std::string &userFunctions = "")
    {
        auto owned = newStore();
        CfgStore &store = *owned;
        int32_t output = 0;
        EXPECT_EQ(store.loadFile(wide(config), StrStoreW(wide(userFunctions)), StrStoreW(), 3, output), 0);
        std::string out;
        for (const char16_t *name : {u"one", u"two", u"three", u"word", u"extra"}) {
            const SymbolRecord *record = store.configInterpreter->symbols.find(std::u16string_view(name));
            out += (record ? render(record->value) : std::string("-")) + " ";
        }
        return out + dumpTokens(*store.buildProgram(9));
    }
    static ino_t inodeOf(const std::string &path)
    {
        struct stat info {};
        return ::lstat(path.c_str(), &info) == 0 ? info.st_ino : 0;
    }

    TempDir dir;
    EnvironmentScope env;
};

} // namespace

TEST_F(PreparedProgram, ALoadTakesTheFormTheLoadBeforeItWrote)
{
    const std::string config = configWith(kFunctions);
    const std::string first = loaded(config);
    EXPECT_TRUE(first.starts_with("1 -2 3 \"ab\" - ")) << first;
    const ino_t written = inodeOf(formOf(config));
    ASSERT_NE(written, 0u);
    EXPECT_EQ(loaded(config), first);
    // Taken, not made again: a new form would have come in under a new inode.
    EXPECT_EQ(inodeOf(formOf(config)), written);
}

TEST_F(PreparedProgram, AChangedProgramIsNeverAnsweredFromTheOldForm)
{
    const std::string config = configWith(kFunctions);
    const std::string before = loaded(config);
    // The same path, another text; then the same text with user functions added.
    const std::string changed = configWith(std::u16string(kFunctions) + u"function onConfigLoad2() { $extra = 7; }\n");
    ASSERT_EQ(changed, config);
    const std::string after = loaded(config);
    EXPECT_NE(after, before);
    EXPECT_TRUE(after.starts_with("1 -2 3 \"ab\" 7 ")) << after;
    configWith(kFunctions);
    const std::string userFile = dir.file("user.txt");
    std::ofstream(userFile) << "function onConfigLoad2() { $extra = 8; }\n";
    EXPECT_TRUE(loaded(config, userFile).starts_with("1 -2 3 \"ab\" 8 "));
    std::ofstream(userFile) << "function onConfigLoad2() { $extra = 9; }\n";
    EXPECT_TRUE(loaded(config, userFile).starts_with("1 -2 3 \"ab\" 9 "));
    // Each configuration keeps a form of its own.
    const std::string other = configWith(kFunctions, "other.cfg");
    EXPECT_NE(formOf(other), formOf(config));
    EXPECT_EQ(loaded(other), before);
}

TEST_F(PreparedProgram, ACorruptOrForeignFormIsRefusedAndMadeAgain)
{
    const std::string config = configWith(kFunctions);
    const std::string expected = loaded(config);
    const std::string form = formOf(config);
    const std::string good = readFileBytes(form);
    ASSERT_GT(good.size(), 200u);
    const std::string otherConfig = configWith(kFunctions, "other.cfg");
    loaded(otherConfig);
    const std::string foreign = readFileBytes(formOf(otherConfig));

    auto write = [&](const std::string &bytes) {
        writeFile(dir, "home/programs/" + form.substr(form.rfind('/') + 1), bytes);
    };
    auto flip = [&](size_t at) {
        std::string bytes = good;
        bytes[at] = char(bytes[at] ^ 0x5A);
        write(bytes);
    };
    struct Corruption {
        const char *what;
        std::function<void()> apply;
    };
    const std::vector<Corruption> corruptions = {
        {"empty", [&] { write(""); }},
        {"cut in its header", [&] { write(good.substr(0, 40)); }},
        {"cut in its tokens", [&] { write(good.substr(0, good.size() - 64)); }},
        {"a byte more", [&] { write(good + "x"); }},
        {"another magic", [&] { flip(0); }},
        {"another format", [&] { flip(8); }},
        {"another size in the header", [&] { flip(24); }},
        {"a changed byte of the stored path", [&] { flip(good.find("c.cfg")); }},
        {"a changed byte of the library's stamp", [&] { flip(good.find("c.cfg") + 16); }},
        {"a changed last byte", [&] { flip(good.size() - 1); }},
        {"another configuration's form", [&] { write(foreign); }},
        {"nothing but noise", [&] { write(std::string(good.size(), '\x7F')); }},
        {"a link to a good form",
         [&] {
             writeFile(dir, "good.programs", good);
             std::filesystem::remove(form);
             std::filesystem::create_symlink(dir.file("good.programs"), form);
         }},
    };
    for (const Corruption &c : corruptions) {
        c.apply();
        EXPECT_EQ(loaded(config), expected) << c.what;
        // Made again: the next load takes it as it is.
        EXPECT_EQ(readFileBytes(form), good) << c.what;
        const ino_t remade = inodeOf(form);
        EXPECT_EQ(loaded(config), expected) << c.what;
        EXPECT_EQ(inodeOf(form), remade) << c.what;
    }
}

TEST_F(PreparedProgram, WorksTheSameWithoutASettingsFolderToWriteTo)
{
    const std::string config = configWith(kFunctions);
    const std::string expected = loaded(config);
    // A settings folder that cannot be made: its place is taken by a file.
    writeFile(dir, "blocked", "a file");
    env.set("VANTREL_HOME", dir.file("blocked"));
    EXPECT_EQ(loaded(config), expected);
    EXPECT_FALSE(std::filesystem::exists(dir.file("blocked/programs")));
    // A folder where the form would go is left as it is.
    env.set("VANTREL_HOME", dir.file("home2"));
    std::filesystem::create_directories(prepared::fileFor(dir.file("home2") + "/programs", wide(config)));
    EXPECT_EQ(loaded(config), expected);
    EXPECT_EQ(loaded(config), expected);
}
