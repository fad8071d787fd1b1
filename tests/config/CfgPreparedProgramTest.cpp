/*
 * Tests the file in which a configuration load keeps its tokenized programs, the form, and checks
 * that results are the same whether programs come from it or are tokenized afresh. The tests write
 * a configuration into a temporary folder, load it, look at the form's bytes and inode, then
 * change or damage something and load again: a kept inode means the form was taken, a new one that
 * it was written again. Programs tokenized on request reach the file when their store ends, so the
 * order of ending stores and reading the file matters. The checksum tests need no configuration.
 */
#include "config/CfgPreparedProgram.h"
#include "config/CfgStore.h"
#include "config/ConfigTestUtil.h"
#include "language/InterpreterW.h"
#include "language/TokenDump.h"
#include "language/ValueTestUtil.h"
#include "platform/forms/Notifier.h"
#include "platform/settings/EnvironmentInfo.h"
#include "platform/settings/EnvironmentScope.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace vtl;
using namespace vtl::test;

namespace {

// onConfigLoad calls pick three times: 'x' matches and gives 1, 4 exceeds 2.5 and gives -2, and 1
// does neither and gives 3. With 'a' + 'b' joined, a load shows up in the tests as 1 -2 3 "ab".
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
        // String 5 holds the function text, which the loads read back as part of program kind 9.
        // Saving under a name already used replaces that configuration, which is how the tests
        // change a program without changing its path.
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
        // A variable the load never set prints as -, so each value keeps its place in the string:
        // without $extra the text begins 1 -2 3 "ab" - and then come the tokens.
        for (const char16_t *name : {u"one", u"two", u"three", u"word", u"extra"}) {
            const SymbolRecord *record = store.configInterpreter->symbols.find(std::u16string_view(name));
            out += (record ? render(record->value) : std::string("-")) + " ";
        }
        return out + dumpTokens(*store.buildProgram(9));
    }
    static ino_t inodeOf(const std::string &path)
    {
        // lstat looks at the entry itself, so a link in the form's place gives the link's inode
        // and not its target's. Zero stands for no entry, so two missing files would compare as
        // equal unless zero is ruled out first.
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
    // Only one digit differs from the user file before, and the configuration file is untouched,
    // so the load has to notice a change in the user functions that leaves their length as it was.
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
    // The header's size of the main part, the part under its checksum.
    uint64_t mainBytes = 0;
    std::memcpy(&mainBytes, good.data() + 32, sizeof mainBytes);
    ASSERT_GT(mainBytes, 200u);
    ASSERT_LE(mainBytes, good.size());
    uint64_t textOffset = 0;
    std::memcpy(&textOffset, good.data() + 96, sizeof textOffset);
    ASSERT_LT(textOffset + 8, mainBytes);

    auto write = [&](const std::string &bytes) {
        writeFile(dir, "home/programs/" + form.substr(form.rfind('/') + 1), bytes);
    };
    // Every flip starts again from good, so damage does not add up from case to case. XOR with a
    // nonzero value cannot leave the byte as it was: 0x00 becomes 0x5A, and 0x5A becomes 0x00.
    auto flip = [&](size_t at) {
        std::string bytes = good;
        bytes[at] = char(bytes[at] ^ 0x5A);
        write(bytes);
    };
    struct Corruption {
        const char *what;
        std::function<void()> apply;
    };
    // The form of other.cfg is whole and was made from the same function text, so only what it
    // records of its origin can give it away. The four flips in the tokens sit 8 bytes apart, in
    // neighbouring words.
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
        // Words in turn go to different parts of the sum.
        {"a changed byte of the function program's text", [&] { flip(size_t(textOffset) + 2); }},
        {"a changed byte in the tokens (1)", [&] { flip(mainBytes / 2); }},
        {"a changed byte in the tokens (2)", [&] { flip(mainBytes / 2 + 8); }},
        {"a changed byte in the tokens (3)", [&] { flip(mainBytes / 2 + 16); }},
        {"a changed byte in the tokens (4)", [&] { flip(mainBytes / 2 + 24); }},
        {"another configuration's form", [&] { write(foreign); }},
        {"nothing but noise", [&] { write(std::string(good.size(), '\x7F')); }},
        {"a link to a good form",
         [&] {
             // The target holds the good bytes, so the content gives no cause for refusal, only
             // the link itself. The form is removed first because create_symlink fails when the
             // path exists.
             writeFile(dir, "good.programs", good);
             std::filesystem::remove(form);
             std::filesystem::create_symlink(dir.file("good.programs"), form);
         }},
    };
    for (const Corruption &c : corruptions) {
        c.apply();
        // Damage may cost time but must not show: the load has to tokenize again and give the same
        // text. Writing the form anew then has to yield the very same bytes, so the form can hold
        // nothing that varies between writes, such as the time of its own writing.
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
    // A directory now stands at the form's own path, where it can be neither read as a form nor
    // replaced by renaming a file over it. The second load below meets whatever the first left
    // there.
    std::filesystem::create_directories(prepared::fileFor(dir.file("home2") + "/programs", wide(config)));
    EXPECT_EQ(loaded(config), expected);
    EXPECT_EQ(loaded(config), expected);
}

// The sums of a form's parts: the processor's instruction where there is one, and the portable
// way, which must give the same values, on every length and start, tails of part units included.
TEST(PreparedChecksum, TheInstructionAndThePortableWayAgree)
{
    std::vector<unsigned char> bytes(1100);
    uint32_t state = 2026;
    for (unsigned char &b : bytes) {
        state = state * 1103515245u + 12345u;
        b = static_cast<unsigned char>(state >> 23);
    }
    // The sizes sit on and around multiples of 4, 8, 16, 32, 64 and 1024, where a loop over whole
    // blocks hands over to its tail, and start 1 makes the words unaligned. The furthest end is 8
    // + 1025 = 1033, within the 1100 bytes.
    for (size_t size : {0, 1, 3, 4, 5, 8, 12, 15, 16, 17, 20, 31, 32, 33, 48, 63, 64, 100, 1023, 1024, 1025})
        for (size_t start : {0, 1, 4, 8}) {
            const unsigned char *from = bytes.data() + start;
            EXPECT_EQ(prepared::checksumOf(from, size), prepared::portableChecksumOf(from, size))
                << size << " from " << start;
        }
}

// Any change inside a word of 8 bytes moves the sum, and so does the length alone.
TEST(PreparedChecksum, EveryChangeOfOneWordIsSeen)
{
    std::vector<unsigned char> bytes(200);
    // 37 is odd, so the 200 values are all different modulo 256. No word is 0xFF throughout, then,
    // and the fill with 0xFF below is a real change for each word.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 37 + 11);
    const uint64_t good = prepared::checksumOf(bytes.data(), bytes.size());
    for (size_t word = 0; word + 8 <= bytes.size(); word += 8) {
        for (int bit = 0; bit < 64; ++bit) {
            std::vector<unsigned char> bad = bytes;
            // Bit 13, for example, is bit 5 of the word's second byte, so the mask is 0x20.
            bad[word + bit / 8] ^= static_cast<unsigned char>(1u << (bit % 8));
            EXPECT_NE(prepared::checksumOf(bad.data(), bad.size()), good) << word << " bit " << bit;
        }
        std::vector<unsigned char> bad = bytes;
        std::memset(bad.data() + word, 0xFF, 8);
        EXPECT_NE(prepared::checksumOf(bad.data(), bad.size()), good) << word;
    }
    const std::vector<unsigned char> zeros(64, 0);
    EXPECT_NE(prepared::checksumOf(zeros.data(), 32), prepared::checksumOf(zeros.data(), 64));
    EXPECT_NE(prepared::checksumOf(zeros.data(), 0), prepared::checksumOf(zeros.data(), 8));
}

namespace {

// Item programs: two tags and an attribute, one text used twice, one that does not tokenize.
constexpr char16_t kStartTag[] = u"$seen = 'p' + 'x'; if (hasAtt('id')) { setFlag(-3, TRUE); } else { $n = 2.5; }";
constexpr char16_t kAttribute[] = u"getValueInt(1, 2); $v = \"v\";";
// Ends inside an open condition, so tokenizing it leaves an error, and its entry in the lists
// compared below is the error text alone.
constexpr char16_t kFaulty[] = u"if (";

struct ItemSlot {
    int table;
    const char16_t *name;
    int slot;
    const char16_t *text;
};
// The tests use these entries by index, so their order matters: 0 and 1 share one text on two
// tags, 2 is the faulty program and 3 the attribute's.
constexpr ItemSlot kItemSlots[] = {
    {T0, u"p", 1, kStartTag}, {T0, u"b", 1, kStartTag}, {T0, u"b", 2, kFaulty}, {T1, u"href", 2, kAttribute}};

class PreparedItemPrograms : public PreparedProgram {
protected:
    std::string itemsConfig()
    {
        auto source = newStore();
        source->setConfigString(5, kFunctions);
        for (const ItemSlot &s : kItemSlots) {
            // findFirstByName gives a position, or a negative number when the name is new, while
            // SetTagStringStore is called with an id, so a position is turned into the item's id.
            // Without the lookup the second entry for b would add a second tag of that name.
            int32_t id = source->findFirstByName(s.table, s.name);
            if (id < 0)
                id = addNamed(*source, s.table, s.name);
            else
                id = source->itemAt(s.table, ByPos, id)->itemId;
            source->SetTagStringStore(s.table, ById, id, s.slot, s.text);
        }
        const std::string path = dir.file("items.cfg");
        EXPECT_TRUE(source->saveFile(wide(path)));
        return path;
    }
    std::unique_ptr<CfgStore> load(const std::string &config)
    {
        auto store = newStore();
        int32_t output = 0;
        EXPECT_EQ(store->loadFile(wide(config), StrStoreW(), StrStoreW(), 3, output), 0);
        return store;
    }
    static TagStoreW &itemOf(CfgStore &store, const ItemSlot &s)
    {
        return *store.itemAt(s.table, ByPos, store.findFirstByName(s.table, s.name));
    }
    // The tokens of each slot as the store gives them, or the tokenizer's error.
    static std::vector<std::vector<std::string>> programsOf(CfgStore &store)
    {
        std::vector<std::vector<std::string>> out;
        for (const ItemSlot &s : kItemSlots) {
            // Asking is what makes the store take or tokenize an item program; a load whose item
            // programs are not asked for adds none of them to the form.
            const QzProgramStore *program = store.itemProgram(itemOf(store, s), s.slot);
            out.push_back(program->hasError() ? std::vector<std::string>{errorText(*program)}
                                              : dumpAllFields(*program));
        }
        return out;
    }
    static std::vector<std::vector<std::string>> tokenizedPrograms()
    {
        std::vector<std::vector<std::string>> out;
        for (const ItemSlot &s : kItemSlots) {
            auto program = tokenized(s.text);
            out.push_back(program->hasError() ? std::vector<std::string>{errorText(*program)}
                                              : dumpAllFields(*program));
        }
        return out;
    }
    std::unique_ptr<prepared::Form> formOfStore(CfgStore &store)
    {
        StrStoreW functions;
        store.getProgramSource(9, functions);
        return prepared::Form::open(dir.file("home") + "/programs", store.fileName.view(), functions);
    }
    // Where the item program's text lies in the form.
    static size_t textAt(const std::string &form, std::u16string_view text)
    {
        // The search goes over raw bytes, two for each UTF-16 unit, and gives the first place or
        // npos. A text that is found shows only that it was stored, not that its tokens are good.
        return form.find(std::string(reinterpret_cast<const char *>(text.data()), text.size() * 2));
    }
};

} // namespace

TEST_F(PreparedItemPrograms, AreTakenFromTheFormAsTokenizingMakesThem)
{
    NoticeCapture notices;
    const std::string config = itemsConfig();
    const auto expected = tokenizedPrograms();
    ASSERT_EQ(expected[2].size(), 1u); // the faulty one
    // The temporary store ends with this statement, so the inode read next is that of the form
    // with the item programs already added.
    EXPECT_EQ(programsOf(*load(config)), expected);
    const ino_t written = inodeOf(formOf(config));
    ASSERT_NE(written, 0u);

    auto store = load(config);
    EXPECT_EQ(inodeOf(formOf(config)), written);
    auto form = formOfStore(*store);
    ASSERT_TRUE(form);
    for (const char16_t *text : {kStartTag, kAttribute}) {
        QzProgramStore taken;
        taken.setOwnErrorObject();
        ASSERT_TRUE(form->takeItemProgram(StrStoreW(text), taken)) << u8(text);
        EXPECT_EQ(dumpAllFields(taken), dumpAllFields(*tokenized(text))) << u8(text);
    }
    // Neither a text that failed nor one the configuration does not hold is in it.
    for (const char16_t *text : {kFaulty, u"$other = 1;", u""}) {
        QzProgramStore taken;
        EXPECT_FALSE(form->takeItemProgram(StrStoreW(text), taken)) << u8(text);
    }
    EXPECT_EQ(programsOf(*store), expected);
    // A faulty program is reported as often through the form as without it: once per load.
    EXPECT_EQ(notices.notices().size(), 2u);

    // A text changed in memory is tokenized, not answered with the old one's tokens.
    TagStoreW &p = itemOf(*store, kItemSlots[0]);
    // The form is asked by text and not by item: it holds kAttribute on account of href, yet may
    // serve this tag with it, while the text set next is nowhere in the form. Either way the
    // tokens must be those of the present text.
    p.setStringStore(kAttribute, 1);
    EXPECT_EQ(dumpAllFields(*store->itemProgram(p, 1)), dumpAllFields(*tokenized(kAttribute)));
    p.setStringStore(u"$changed = 3;", 1);
    EXPECT_EQ(dumpAllFields(*store->itemProgram(p, 1)), dumpAllFields(*tokenized(u"$changed = 3;")));
}

TEST_F(PreparedItemPrograms, TheOtherProgramsAreTakenFromTheFormAsTokenizingMakesThem)
{
    NoticeCapture notices;
    // The start-of-validation program (kind 5) and the text program (kind 7), one that fails.
    constexpr char16_t kStart[] = u"$begun = 'a' + 'b'; if ($begun == 'ab') { setFlag(-2, TRUE); }";
    auto source = newStore();
    source->setConfigString(5, kFunctions);
    // Strings 3 and 4 are the sources of program kinds 5 and 7, in that order, which is why
    // expected is filled from kStart and then kFaulty.
    source->setConfigString(3, kStart);
    source->setConfigString(4, kFaulty);
    const std::string config = dir.file("others.cfg");
    ASSERT_TRUE(source->saveFile(wide(config)));
    const auto programsOfStore = [](CfgStore &store) {
        std::vector<std::vector<std::string>> out;
        for (int kind : {5, 7}) {
            const QzProgramStore *program = store.buildProgram(kind);
            out.push_back(program->hasError() ? std::vector<std::string>{errorText(*program)}
                                              : dumpAllFields(*program));
        }
        return out;
    };
    std::vector<std::vector<std::string>> expected;
    for (const char16_t *text : {kStart, kFaulty}) {
        auto program = tokenized(text);
        expected.push_back(program->hasError() ? std::vector<std::string>{errorText(*program)}
                                               : dumpAllFields(*program));
    }
    ASSERT_EQ(expected[1].size(), 1u);
    EXPECT_EQ(programsOfStore(*load(config)), expected);
    // The load that tokenized it kept it; the next takes it and leaves the form as it is.
    EXPECT_NE(textAt(readFileBytes(formOf(config)), kStart), std::string::npos);
    const ino_t written = inodeOf(formOf(config));
    auto store = load(config);
    auto form = formOfStore(*store);
    ASSERT_TRUE(form);
    QzProgramStore taken;
    taken.setOwnErrorObject();
    EXPECT_TRUE(form->takeItemProgram(StrStoreW(kStart), taken));
    EXPECT_EQ(programsOfStore(*store), expected);
    // The store is ended first, because that is when it would write to the form; read earlier, the
    // inode could not show an unwanted write.
    store.reset();
    EXPECT_EQ(inodeOf(formOf(config)), written);
    // A faulty program is reported as often through the form as without it: once per load.
    EXPECT_EQ(notices.notices().size(), 2u);
}

TEST_F(PreparedItemPrograms, EachLoadAddsWhatItTokenizedToWhatTheFormHeld)
{
    const std::string config = itemsConfig();
    const auto runOne = [&](const ItemSlot &s) {
        auto store = load(config);
        store->itemProgram(itemOf(*store, s), s.slot);
    };
    runOne(kItemSlots[0]);
    std::string bytes = readFileBytes(formOf(config));
    EXPECT_NE(textAt(bytes, kStartTag), std::string::npos);
    EXPECT_EQ(textAt(bytes, kAttribute), std::string::npos);
    runOne(kItemSlots[3]);
    bytes = readFileBytes(formOf(config));
    EXPECT_NE(textAt(bytes, kStartTag), std::string::npos);
    EXPECT_NE(textAt(bytes, kAttribute), std::string::npos);
    // A load that finds all it runs in the form leaves the file as it is.
    const ino_t kept = inodeOf(formOf(config));
    // Entry 1 is another tag with the text of entry 0, so the form already answers it although
    // that tag's program has not been asked for before.
    runOne(kItemSlots[1]);
    runOne(kItemSlots[3]);
    EXPECT_EQ(inodeOf(formOf(config)), kept);
}

TEST_F(PreparedItemPrograms, AStaleOrCorruptPartIsRefusedAndTheFormMadeAgain)
{
    const std::string config = itemsConfig();
    const auto expected = tokenizedPrograms();
    // The load that tokenizes them adds them to the form when it ends.
    EXPECT_EQ(programsOf(*load(config)), expected);
    const std::string form = formOf(config);
    const std::string good = readFileBytes(form);
    const size_t startTag = textAt(good, kStartTag), attribute = textAt(good, kAttribute);
    ASSERT_NE(startTag, std::string::npos);
    ASSERT_NE(attribute, std::string::npos);
    // The main part, whose size the header's fifth word gives, ends with the index.
    uint64_t mainBytes = 0;
    std::memcpy(&mainBytes, good.data() + 32, 8);
    // The programs' texts lie behind the main part, so a flip there is outside the sum checked on
    // opening and comes to light only when the program is asked for.
    ASSERT_LE(mainBytes, std::min(startTag, attribute));
    auto flip = [&](size_t at) {
        std::string bytes = good;
        bytes[at] = char(bytes[at] ^ 0x5A);
        writeFile(dir, "home/programs/" + form.substr(form.rfind('/') + 1), bytes);
    };
    struct Corruption {
        const char *what;
        std::function<void()> apply;
        // Found when the load opens the form, or only when a page asks for the program.
        bool atLoad;
    };
    // Tokens start at the first multiple of 8 at or after the text's end. kAttribute has 28 units,
    // so from offset 4000 it would end at 4056, already such a multiple, and byte 4076 would be
    // flipped; an end at 4050 would round up to 4056 too. The changed file time has to come last:
    // good records the old time, so any copy of it written afterwards would be refused for that
    // and not for its own damage.
    const std::vector<Corruption> corruptions = {
        {"a changed unit of a program's text", [&] { flip(startTag + 6); }, false},
        {"a changed byte of a program's tokens",
         [&] { flip(((attribute + std::u16string_view(kAttribute).size() * 2 + 7) & ~size_t(7)) + 20); }, false},
        {"a changed byte of the index of programs", [&] { flip(mainBytes - 8); }, true},
        {"cut short in the programs' part",
         [&] { writeFile(dir, "home/programs/" + form.substr(form.rfind('/') + 1), good.substr(0, good.size() - 8)); },
         true},
        {"a configuration file changed since",
         [&] {
             std::filesystem::last_write_time(config, std::filesystem::last_write_time(config) + std::chrono::hours(1));
         },
         true},
    };
    for (const Corruption &c : corruptions) {
        c.apply();
        {
            // Read after the damage, which may itself give the file a new inode. The inner block
            // then ends the store, which writes the programs it had to tokenize; the checks after
            // the block depend on that.
            const ino_t before = inodeOf(form);
            auto store = load(config);
            EXPECT_EQ(programsOf(*store), expected) << c.what;
            if (c.atLoad) {
                // Made again at once.
                EXPECT_NE(inodeOf(form), before) << c.what;
            } else {
                // The rest of the form served; the file goes.
                EXPECT_FALSE(std::filesystem::exists(form)) << c.what;
            }
        }
        // The load that had to tokenize wrote what it made, and the next takes every program.
        const ino_t remade = inodeOf(form);
        ASSERT_NE(remade, 0u) << c.what;
        EXPECT_EQ(programsOf(*load(config)), expected) << c.what;
        EXPECT_EQ(inodeOf(form), remade) << c.what;
        EXPECT_NE(textAt(readFileBytes(form), kStartTag), std::string::npos) << c.what;
        EXPECT_NE(textAt(readFileBytes(form), kAttribute), std::string::npos) << c.what;
    }
}

TEST_F(PreparedItemPrograms, EveryProgramOfTheShippedConfigurationIsTakenAsTokenized)
{
    const std::string config = programFolderOfModule() + "/share/vantrel/qorvelV200.cfg";
    ASSERT_TRUE(std::filesystem::exists(config)) << config;
    {
        // A load that runs every program keeps them all.
        auto first = load(config);
        // Goes by position through every item of every table and asks for each text slot, so that
        // the store, when it ends with this block, leaves a form with all the programs that
        // tokenize.
        for (int t = 0; t < CfgStore::kTables; ++t)
            for (int32_t p = 0; p < first->itemCount[t]; ++p)
                for (int slot = 0; slot < TagStoreW::kTextSlots; ++slot)
                    first->itemProgram(*first->items[t][p], slot);
    }
    auto store = load(config);
    auto form = formOfStore(*store);
    ASSERT_TRUE(form);
    size_t taken = 0;
    for (int t = 0; t < CfgStore::kTables; ++t)
        for (int32_t p = 0; p < store->itemCount[t]; ++p)
            for (int slot = 0; slot < TagStoreW::kTextSlots; ++slot) {
                const StrStoreW &text = store->items[t][p]->programText[slot];
                if (text.isEmpty())
                    continue;
                const auto expected = tokenized(text.view());
                QzProgramStore fromForm;
                const bool ok = form->takeItemProgram(text, fromForm);
                // A text must be in the form exactly when it tokenizes without error; empty slots
                // were skipped, as they hold no program.
                EXPECT_EQ(ok, !expected->hasError()) << u8(text);
                if (ok) {
                    EXPECT_EQ(dumpAllFields(fromForm), dumpAllFields(*expected)) << u8(text);
                }
                taken += ok;
            }
    // Without a lower bound the test would pass on a configuration whose slots are all empty,
    // having compared nothing.
    EXPECT_GT(taken, 100u);
}

TEST_F(PreparedItemPrograms, TheShippedFunctionProgramIsTakenAsTokenized)
{
    const std::string config = programFolderOfModule() + "/share/vantrel/qorvelV200.cfg";
    ASSERT_TRUE(std::filesystem::exists(config)) << config;
    // The returned store is dropped at once; this load is there to write the form that the next
    // one finds.
    load(config);
    auto store = load(config);
    auto form = formOfStore(*store);
    ASSERT_TRUE(form);
    StrStoreW functions;
    store->getProgramSource(9, functions);
    QzProgramStore fromForm;
    // Both sides need the same kBuildFunctionTable option, as the function tables are compared
    // along with the tokens.
    ASSERT_TRUE(form->takeFunctions(functions, fromForm, QzProgramStore::kBuildFunctionTable));
    const auto expected = tokenized(functions.view(), QzProgramStore::kBuildFunctionTable);
    ASSERT_GT(expected->count, 1000);
    EXPECT_EQ(dumpAllFields(fromForm), dumpAllFields(*expected));
    EXPECT_EQ(dumpFunctions(fromForm), dumpFunctions(*expected));
}
