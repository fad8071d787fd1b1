/*
 * Exercises a registry kept in an XML file at two levels: Registry opens keys and reads and writes
 * typed values, and RegistrySettings adds kept defaults, write-back, scrambling and a fallback to
 * a default profile. The fixture points VANTREL_HOME at a temporary folder, so a test starts
 * without stored settings. Many tests write through one store and check through a new one or the
 * bytes of registry.xml, so that the file and not memory is judged. The last ones cover competing
 * writers and batches, where beginBatch() holds changes back until endBatch() stores them.
 */
#include "platform/settings/RegistrySettings.h"

#include "core/CharClass.h"
#include "core/Memory.h"
#include "core/StrStoreW.h"
#include "platform/settings/EnvironmentScope.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace vtl {
namespace {

using test::readFile;
using test::u8;
namespace fs = std::filesystem;

// Without a leading backslash this path continues the open key. A store that already has a key
// open must close it or put a backslash in front to reach this key from the root.
constexpr const char16_t *kKey = u"Software\\Tessoro Labs\\Vantrel v4\\Options";

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        env.set("VANTREL_HOME", dir.file("home"));
        setRegistryDefaultProfileFile(dir.file("etc/registry.xml"));
    }
    void TearDown() override { setRegistryDefaultProfileFile(""); }

    std::string userFile() const { return dir.file("home/registry.xml"); }

    // Fills the machine's default profile, as an administrator would.
    void writeDefaultProfile(const std::u16string &key, const std::function<void(Registry &)> &fill)
    {
        // While this scope lives, the settings home is the folder of the default profile, so an
        // ordinary Registry writes that very file. Leaving the function puts the fixture's home
        // back.
        test::EnvironmentScope admin;
        admin.set("VANTREL_HOME", dir.file("etc"));
        Registry r;
        // A failed assertion returns from this helper only; the calling test goes on.
        ASSERT_TRUE(r.openKey(key, true));
        fill(r);
    }

    // A fresh view of the user's file, as after a restart.
    int32_t userInt(const char16_t *name, int32_t missing = -999)
    {
        Registry r;
        // The missing number stands both for a key that does not open and for a value that is not
        // there, so a test should not store -999 and expect to tell them apart.
        if (!r.openKeyReadOnly(kKey) || !r.valueExists(name))
            return missing;
        return r.readInteger(name);
    }
    bool userHas(const char16_t *name)
    {
        Registry r;
        // False also when the key itself does not open, so a test for absence means more beside a
        // value of the same key that is found.
        return r.openKeyReadOnly(kKey) && r.valueExists(name);
    }

    test::TempDir dir;
    test::EnvironmentScope env;
};

TEST_F(RegistryTest, SettingsSurviveARestart)
{
    {
        RegistrySettings settings(false);
        ASSERT_TRUE(settings.openKey(kKey, true));
        EXPECT_TRUE(settings.writeInt(u"Width", 12));
        EXPECT_TRUE(settings.writeInt(u"Negative", -5));
        EXPECT_TRUE(settings.writeString(u"Name", StrStoreW(u"caf\u00E9 \U0001F600"), 0));
        // A null text is stored as an empty one, not left out.
        EXPECT_TRUE(settings.writeText(u"Empty", nullptr, 0));
        settings.closeKey();
    }
    RegistrySettings settings(true);
    ASSERT_TRUE(settings.openKeyReadOnly(kKey));
    int32_t width = 0, negative = 0;
    // empty starts as "default", so getting "" back proves that the stored empty text was found
    // and did not count as missing.
    StrStoreW name, empty(u"default");
    settings.readInt(u"width", &width, 0); // names ignore case
    settings.readInt(u"Negative", &negative, 0);
    settings.readString(u"Name", name, 0);
    settings.readString(u"Empty", empty, 0);
    EXPECT_EQ(width, 12);
    EXPECT_EQ(negative, -5);
    EXPECT_EQ(name.toU16(), u"caf\u00E9 \U0001F600");
    EXPECT_EQ(u8(empty), "");

    // The file and its folder are private; no temporary file is left behind.
    struct stat st;
    ASSERT_EQ(stat(userFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(stat(dir.file("home").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    std::set<std::string> names;
    for (const auto &entry : fs::directory_iterator(dir.file("home")))
        names.insert(entry.path().filename().string());
    // The lock file stays beside the settings after a write. Comparing the whole set makes a third
    // name in the folder a failure.
    EXPECT_EQ(names, (std::set<std::string>{"registry.lock", "registry.xml"}));
}

TEST_F(RegistryTest, ASaveReplacesALinkInsteadOfWritingThroughIt)
{
    {
        // A first write makes a real settings file, which is then moved away and linked to, so the
        // store finds valid content through the link.
        RegistrySettings settings(false);
        ASSERT_TRUE(settings.openKey(kKey, true));
        EXPECT_TRUE(settings.writeInt(u"Width", 12));
    }
    // The settings file becomes a link to a file of someone else's choosing.
    const std::string victim = dir.file("victim.xml");
    fs::rename(userFile(), victim);
    // 0644 differs from the 0600 that a save gives, so a change of permissions through the link
    // would show as well as a change of content.
    fs::permissions(victim,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    const std::string before = readFile(victim);
    fs::create_symlink(victim, userFile());
    {
        RegistrySettings settings(false);
        ASSERT_TRUE(settings.openKey(kKey, true));
        // The new value forces a save. Opening the name for writing would follow the link; putting
        // a new file in its place leaves the target alone.
        EXPECT_TRUE(settings.writeInt(u"Width", 13));
    }
    EXPECT_EQ(readFile(victim), before);
    struct stat st;
    ASSERT_EQ(stat(victim.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    // lstat() looks at the name itself, where stat() would follow a link and report the target.
    ASSERT_EQ(lstat(userFile().c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(userInt(u"Width"), 13);
}

// The lock file is opened without following a link: a link in its place, dangling or not, makes
// no file at its target and changes none; it is replaced by the lock file itself.
TEST_F(RegistryTest, TheLockFileIsNeverOpenedThroughALink)
{
    // No store has run yet, so the folder for the link has to be made by hand.
    fs::create_directories(dir.file("home"));
    const std::string lock = dir.file("home/registry.lock");
    for (const bool dangling : {true, false}) {
        SCOPED_TRACE(dangling ? "dangling link" : "link to a file");
        const std::string victim = dir.file(dangling ? "made-by-lock" : "victim.txt");
        if (!dangling)
            std::ofstream(victim) << "victim";
        // The first pass finds nothing to remove. The second removes the lock file that the first
        // left, since a link cannot be made over an existing name.
        fs::remove(lock);
        fs::create_symlink(victim, lock);
        {
            RegistrySettings settings(false);
            ASSERT_TRUE(settings.openKey(kKey, true));
            // The passes store different numbers, 1 and then 2, so the second check cannot be met
            // by the first pass's value.
            EXPECT_TRUE(settings.writeInt(u"Width", dangling ? 1 : 2));
        }
        // After the dangling pass the target must still be absent; after the other it must still
        // be there.
        EXPECT_EQ(fs::exists(victim), !dangling);
        if (!dangling) {
            EXPECT_EQ(readFile(victim), "victim");
        }
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(lock)));
        EXPECT_EQ(userInt(u"Width"), dangling ? 1 : 2);
    }
}

TEST_F(RegistryTest, TextsComeBackUnitForUnit)
{
    // The texts hold what XML changes or cannot carry as it stands: markup characters, returns
    // that a parser would turn into newlines, a control character, half of a surrogate pair, and
    // noncharacters.
    const std::u16string texts[] = {
        u"",
        u" leading and trailing ",
        u"<tag attr=\"v\"> & 'x'",
        u"line\r\nbreaks\ttab\r",
        u"\x01\x1F control",
        std::u16string(1, char16_t(0xD800)) + u"lone",
        u"\uFFFE\uFFFF",
        u"]]> --> <!--",
        u"C:\\path\\",
        std::u16string(5000, u'x'),
        u"caf\u00E9 \u4E2D\u6587 \U0001F600",
    };
    {
        Registry r;
        ASSERT_TRUE(r.openKey(kKey, true));
        int i = 0;
        for (const std::u16string &text : texts)
            r.writeString(u"T" + std::u16string(1, char16_t(u'a' + i++)), text);
    }
    // The file as written, and forms of it that the XML reader takes and the writer never makes.
    const std::string written = readFile(userFile());
    // The search goes on behind the inserted text, so a replacement is not searched again. from
    // must not be empty, as an empty text is found at each position and the loop would not end.
    auto replaced = [&written](std::string_view from, std::string_view to) {
        std::string text = written;
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
        return text;
    };
    // Cutting three bytes removes the UTF-8 byte-order mark. Turning each return and newline pair
    // into a newline must leave the fourth text, which holds such a pair, as it was, so this form
    // also checks how the writer stores returns.
    const std::pair<const char *, std::string> forms[] = {
        {"as written", written},
        {"a comment", written + "<!-- after -->\n"},
        {"no byte-order mark", written.substr(3)},
        {"lines without returns", replaced("\r\n", "\n")},
        {"a character reference", replaced("&amp;", "&#38;")},
        {"single quotes", replaced("type=\"string\"", "type='string'")},
    };
    for (const auto &[form, text] : forms) {
        SCOPED_TRACE(form);
        std::ofstream(userFile(), std::ios::binary | std::ios::trunc) << text;
        // A new store for each form, so nothing read from the form before can answer.
        Registry r;
        ASSERT_TRUE(r.openKeyReadOnly(kKey));
        int i = 0;
        for (const std::u16string &expected : texts) {
            SCOPED_TRACE(i);
            EXPECT_EQ(r.readString(u"T" + std::u16string(1, char16_t(u'a' + i++))), expected);
        }
    }
}

// The reader of the writer's own form against the XML reader, which gets the same file without
// its byte-order mark: the same keys, values and refusals, in forms close to the written one.
TEST_F(RegistryTest, TheWrittenFormReadsAsTheXmlReaderReadsIt)
{
    {
        Registry r;
        ASSERT_TRUE(r.openKey(kKey, true));
        r.writeString(u"Marks", u"a&b<c>\"d'e");
        r.writeString(u"Plain", u"plain words, 1 to 9");
        r.writeString(u"Wide", u"caf\u00E9 \u4E2D \U0001F600");
        r.writeString(u"Control", u"\x01");
        r.writeInteger(u"Number", 12);
        r.writeBinaryData(u"Bytes", {0x0A, 0xFF});
        // The leading backslash starts at the root, so this key lies beside the first and not
        // below it. The edits below use its element to rename a key or to name one twice.
        ASSERT_TRUE(r.openKey(u"\\Software\\Tessoro Labs\\Other", true));
        r.writeString(u"Plain", u"other");
    }
    const std::string written = readFile(userFile());
    ASSERT_EQ(written.compare(0, 3, "\xEF\xBB\xBF"), 0);
    // Changes the first place where from occurs. An empty result reports that it does not occur,
    // and the loop asserts against that, so an edit cannot quietly turn into no edit when the
    // written text changes. An empty from matches at the start and changes nothing.
    auto edited = [&written](std::string_view from, std::string_view to) {
        const size_t at = written.find(from);
        return at == std::string::npos ? std::string() : std::string(written).replace(at, from.size(), to);
    };
    // What to change in the written text, and whether the result is still in the written form.
    const struct {
        std::string_view from, to;
        // False covers both sound XML in another form, such as a&#38;b, and text that is broken,
        // such as a<b. Limits are tried from both sides: 4294967295 is the largest unsigned 32-bit
        // number and passes, 4294967296 does not.
        bool writtenForm;
    } edits[] = {
        {"", "", true},
        {"a&amp;b", "a&amp;&lt;&gt;&quot;&apos;b", true},
        {"a&amp;b", "a&amp b", false},
        {"a&amp;b", "a&bogus;b", false},
        {"a&amp;b", "a&#38;b", false},
        {"a&amp;b", "a<b", false},
        {"a&amp;b", "a>b", true},
        {"a&amp;b", "a\tb", false},
        {"a&amp;b",
         "a\x7F"
         "b",
         false},
        {"a&amp;b", "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", true},
        {"a&amp;b", "a\xC2\x85", false},
        {"a&amp;b", "a\xEF\xBF\xBE", false},
        {"a&amp;b", "a\xFF", false},
        {"a&amp;b", "a\xED\xA0\x80", false},
        {"plain words", "plain 'words'", true},
        {"name=\"Plain\"", "name=\"Plain\" name=\"Plain\"", false},
        {"name=\"Plain\"", "name=\"Plain\" Name=\"Other\"", true},
        {"name=\"Plain\"", "name=\"Plain\" extra=\"x\"", true},
        {"name=\"Plain\"", "name=\"Plain\"\textra=\"x\"", true},
        {"name=\"Plain\" ", "name=\"Plain\"", false},
        {"name=\"Plain\"", "name = \"Plain\"", false},
        {"name=\"Plain\"", "name=Plain", false},
        {"name=\"Plain\"", "name-hex=\"0050006c00610069006e\"", true},
        {"name=\"Plain\"", "name-hex=\"0050006C00610069006E\"", true},
        {"name=\"Plain\"", "name-hex=\"0050006c00610069006\"", false},
        {"name=\"Plain\"", "name-hex=\"005g\"", false},
        {"name=\"Plain\"", "name=\"\"", true},
        {"name=\"Plain\"", "name=\"Plain\" name-hex=\"0041\"", true},
        {"name=\"Plain\" type=\"string\" ", "", false},
        {"data=\"12\"", "data=\"4294967295\"", true},
        {"data=\"12\"", "data=\"4294967296\"", false},
        {"data=\"12\"", "data=\"0012\"", true},
        {"data=\"12\"", "data=\"+12\"", false},
        {"data=\"12\"", "data=\"-12\"", false},
        {"data=\"12\"", "data=\"\"", false},
        {"data=\"12\"", "data=\"12 \"", false},
        {"data=\"0aff\"", "data=\"0AFF\"", true},
        {"data=\"0aff\"", "data=\"0af\"", false},
        {"data=\"0aff\"", "data=\"0agf\"", false},
        {"type=\"string\"", "type=\"String\"", false},
        {" />", "/>", true},
        {" />", "></value>", false},
        {" />", " >", false},
        {"<key name=\"Software\\Tessoro Labs\\Other\">", "<key name=\"\\Software\\Tessoro Labs\\Other\\\">", true},
        {"<key name=\"Software\\Tessoro Labs\\Other\">", "<key name=\"Software\\Tessoro Labs\\Vantrel v4\\Options\">",
         true},
        {"<key name=\"Software\\Tessoro Labs\\Other\">", "<key>", false},
        {"<key name=\"Software\\Tessoro Labs\\Other\">", "<key name=\"Software\\Tessoro Labs\\Other\"/></registry>",
         false},
        {"\r\n", "\n", true},
        {"\r\n", "\r\n\t \r\n", true},
        {"</registry>", "</registry> ", true},
        {"</registry>", "</registry>x", false},
        {"</registry>", "", false},
    };
    // What a store read from the text holds, as the writer puts it after one change.
    int run = 0;
    auto stored = [&](const std::string &text) {
        // A new folder per call, home1, home2 and so on, keeps a store from meeting a file that an
        // earlier text left.
        const std::string home = dir.file("home" + std::to_string(++run));
        fs::create_directories(home);
        std::ofstream(home + "/registry.xml", std::ios::binary) << text;
        test::EnvironmentScope scope;
        scope.set("VANTREL_HOME", home);
        Registry r;
        // A refusal becomes a text as well, so two readers that both refuse compare equal and one
        // that refuses alone does not.
        if (!r.openKey(u"\\Software\\Probe", true))
            return std::string("(not opened)");
        // One added value makes the store save the whole file, which brings the keys and values it
        // read into the writer's form for comparison.
        r.writeInteger(u"Probe", 1);
        // The mark records whether a .damaged file now stands beside the settings, so the readers
        // must agree on that too.
        return readFile(home + "/registry.xml") + (fs::exists(home + "/registry.xml.damaged") ? "(damaged)" : "");
    };
    for (const auto &[from, to, writtenForm] : edits) {
        const std::string text = edited(from, to);
        SCOPED_TRACE(std::string(from) + " -> " + std::string(to));
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(registryTextInWrittenForm(text), writtenForm);
        // Without its first three bytes the same text goes to the XML reader. Both calls must give
        // the same result even where the written form is refused.
        EXPECT_EQ(stored(text), stored(text.substr(3)));
    }
}

// Names and key paths are found whatever their case, wherever they differ: against a walk of
// every name that folds each pair of units.
TEST_F(RegistryTest, NamesAndKeysAreFoundWhateverTheirCase)
{
    // Several names begin alike or differ in length by one, such as flags4 and Flags40, so a
    // lookup that compares too few units would pick the wrong one.
    const std::u16string names[] = {u"A",           u"Flags",          u"Flags40",         u"flags4",
                                    u"Program",     u"ProgramFlags40", u"ProgramFlags240", u"ProgramFlags3V45",
                                    u"abcdefgh",    u"abcdefghi",      u"abcdefgH1",       u"Tidy Path",
                                    u"[Z]_\u00C0z", u"\u00E0Z"};
    {
        Registry r;
        for (const std::u16string &name : names) {
            // The last turn left a subkey open, so the path has to start from the root again.
            ASSERT_TRUE(r.openKey(std::u16string(u"\\") + kKey, true));
            // Each name serves as a value and as a subkey, and both store the spelling they were
            // made with. Reading it back shows which entry a probe reached.
            r.writeString(name, name);
            ASSERT_TRUE(r.openKey(name, true));
            r.writeString(u"Key", name);
        }
    }
    std::vector<std::u16string> probes;
    for (const std::u16string &name : names) {
        probes.push_back(name);
        // Beside the name itself come one unit more and one unit less, which must miss unless they
        // happen to spell another name in the list.
        probes.push_back(name + u"x");
        probes.push_back(name.substr(0, name.size() - 1));
        for (size_t i = 0; i < name.size(); ++i) {
            std::u16string flipped = name;
            // Turns the case of one letter: Flags gives flags at index 0 and FLags at index 1. A
            // unit that has no other case stays as it is and the name is simply tried again.
            flipped[i] = cc::asciiLower(name[i]) == name[i] ? cc::asciiUpper(name[i]) : cc::asciiLower(name[i]);
            probes.push_back(flipped);
            // At index 0 this adds an empty probe, which the key check below has to allow for.
            probes.push_back(flipped.substr(0, i));
        }
    }
    Registry r;
    for (const std::u16string &probe : probes) {
        SCOPED_TRACE(u8(probe));
        // The plain walk over the list is the reference that the store's own lookup is held
        // against.
        const std::u16string *match = nullptr;
        for (const std::u16string &name : names)
            if (cc::equalsNoCase(name, probe))
                match = &name;
        ASSERT_TRUE(r.openKeyReadOnly(std::u16string(u"\\") + kKey));
        EXPECT_EQ(r.valueExists(probe), match != nullptr);
        if (match) {
            EXPECT_EQ(r.readString(probe), *match);
        }
        // An empty probe leaves the path ending in a backslash, which opens the parent key itself
        // although no name matches.
        EXPECT_EQ(r.openKeyReadOnly(std::u16string(u"\\") + kKey + u"\\" + probe), match != nullptr || probe.empty());
        if (match) {
            EXPECT_EQ(r.readString(u"Key"), *match);
        }
    }
}

TEST_F(RegistryTest, TypedReadsKeepDefaultsForWhatTheyCannotRead)
{
    {
        Registry r;
        ASSERT_TRUE(r.openKey(kKey, true));
        r.writeString(u"Digits", u"12");
        r.writeString(u"Words", u"twelve");
        r.writeString(u"Huge", u"99999999999");
        r.writeBinaryData(u"Bytes", {1, 2, 3});
        r.writeString(u"Flag", u"0");
        r.writeInteger(u"Number", 7);
    }
    RegistrySettings settings(false);
    ASSERT_TRUE(settings.openKey(kKey, false));
    struct Case {
        const char16_t *name;
        // Digits in a text are read as a number. Words, a number too large for 32 bits and bytes
        // leave the 42 that was passed in.
        int32_t result;
    } const cases[] = {{u"Digits", 12}, {u"Words", 42}, {u"Huge", 42}, {u"Bytes", 42}, {u"Number", 7}};
    for (const Case &c : cases) {
        int32_t value = 42;
        // Write-back is asked for on purpose: a value that is present but unreadable must not be
        // replaced by the default, and the type check after the loop confirms it for Bytes.
        EXPECT_TRUE(settings.readInt(c.name, &value, RegistrySettings::kWriteBack));
        EXPECT_EQ(value, c.result) << u8(c.name);
    }
    // A value of another type is neither read nor replaced.
    EXPECT_EQ(settings.registry().getDataType(u"Bytes"), RegistryDataType::Binary);
    StrStoreW text(u"default");
    // Conversion goes one way: a text of digits reads as a number, but a number does not read as a
    // text. The call still reports success.
    EXPECT_TRUE(settings.readString(u"Number", text, RegistrySettings::kWriteBack));
    EXPECT_EQ(u8(text), "default");
    bool flag = true;
    settings.readBool(u"Flag", &flag);
    EXPECT_FALSE(flag);
    // flag comes in as false from the read before, so this shows that a value of another type does
    // not turn it on.
    settings.readBool(u"Bytes", &flag);
    EXPECT_FALSE(flag);
}

TEST_F(RegistryTest, WritesBackMissingValuesAsAsked)
{
    RegistrySettings settings(false);
    ASSERT_TRUE(settings.openKey(kKey, true));
    int32_t n = 5;
    // The same default of 5 is used with and without the write-back option, so the option alone
    // decides whether it is stored.
    settings.readInt(u"NoWriteBack", &n, 0);
    settings.readInt(u"WriteBack", &n, RegistrySettings::kWriteBack);
    bool b = true;
    settings.readBool(u"Bool", &b); // always written
    StrStoreW empty;
    // The extra option holds back an empty default only; with the same options, the text "x"
    // further down is stored.
    EXPECT_TRUE(settings.readString(u"EmptySkipped", empty,
                                    RegistrySettings::kWriteBack | RegistrySettings::kNoEmptyWriteBack));
    EXPECT_TRUE(settings.readString(u"EmptyWritten", empty, RegistrySettings::kWriteBack));
    StrStoreW text(u"x");
    EXPECT_TRUE(settings.readString(u"Text", text, RegistrySettings::kWriteBack | RegistrySettings::kNoEmptyWriteBack));
    int32_t ref = 9;
    settings.readIntRef(u"Ref", ref, RegistrySettings::kWriteBack);
    EXPECT_EQ(ref, 9);

    // The checks go through new stores and so see what reached the file.
    EXPECT_FALSE(userHas(u"NoWriteBack"));
    EXPECT_EQ(userInt(u"WriteBack"), 5);
    EXPECT_EQ(userInt(u"Bool"), 1);
    EXPECT_EQ(userInt(u"Ref"), 9);
    EXPECT_FALSE(userHas(u"EmptySkipped"));
    EXPECT_TRUE(userHas(u"EmptyWritten"));
    EXPECT_TRUE(userHas(u"Text"));

    // A write-back into a key opened for reading fails: readString says so, the others do not.
    RegistrySettings reader(false);
    ASSERT_TRUE(reader.openKeyReadOnly(kKey));
    StrStoreW other(u"y");
    // The failed write-back changes the return value but not the text, which keeps its default.
    EXPECT_FALSE(reader.readString(u"Other", other, RegistrySettings::kWriteBack));
    EXPECT_EQ(u8(other), "y");
    bool unread = true;
    EXPECT_TRUE(reader.readBool(u"Unread", &unread));
    EXPECT_FALSE(reader.writeInt(u"Other", 1));
    EXPECT_FALSE(userHas(u"Other"));
    EXPECT_FALSE(userHas(u"Unread"));
}

TEST_F(RegistryTest, TheDefaultProfileFillsGaps)
{
    // The default profile holds one value of its own, one that the user's file also has, and a
    // text, which separates gap filling from overriding.
    writeDefaultProfile(kKey, [](Registry &r) {
        r.writeInteger(u"OnlyDefault", 5);
        r.writeInteger(u"Both", 1);
        r.writeString(u"Text", u"from default");
    });
    {
        Registry r;
        // The user's key has to exist before the opening below, which does not ask for it to be
        // made.
        ASSERT_TRUE(r.openKey(kKey, true));
        r.writeInteger(u"Both", 2);
    }
    RegistrySettings settings(true);
    ASSERT_TRUE(settings.openKey(kKey, false));
    // The constructor's argument enables the fallback; the second flag joins it once the key was
    // found in the default profile as well.
    EXPECT_EQ(settings.flags(), RegistrySettings::kFallbackEnabled | RegistrySettings::kFallbackActive);
    EXPECT_EQ(u8(settings.fallback()->registry().currentPath()),
              ".DEFAULT\\Software\\Tessoro Labs\\Vantrel v4\\Options");
    int32_t onlyDefault = 0, both = 0;
    settings.readInt(u"OnlyDefault", &onlyDefault, RegistrySettings::kWriteBack);
    settings.readInt(u"Both", &both, 0);
    StrStoreW text;
    settings.readString(u"Text", text, 0);
    EXPECT_EQ(onlyDefault, 5);
    // The user's own 2 wins over the profile's 1.
    EXPECT_EQ(both, 2);
    EXPECT_EQ(u8(text), "from default");
    EXPECT_EQ(userInt(u"OnlyDefault"), 5); // copied on first read with write-back
    // Read without write-back, so the profile's text was handed out but not copied.
    EXPECT_FALSE(userHas(u"Text"));

    // A leading backslash starts at the root of both.
    RegistrySettings rooted(true);
    EXPECT_TRUE(rooted.openKeyReadOnly(u"\\Software\\Tessoro Labs\\Vantrel v4\\Options"));
    EXPECT_EQ(u8(rooted.fallback()->registry().currentPath()), ".DEFAULT\\Software\\Tessoro Labs\\Vantrel v4\\Options");

    // Writing never consults the default profile.
    settings.reset(false);
    EXPECT_EQ(settings.fallback(), nullptr);
    ASSERT_TRUE(settings.openKey(kKey, false));
    EXPECT_EQ(settings.flags(), 0);
    StrStoreW untouched(u"mine");
    // Text exists in the default profile only, so with the fallback off the caller's own text
    // stays.
    settings.readString(u"Text", untouched, 0);
    EXPECT_EQ(u8(untouched), "mine");
}

TEST_F(RegistryTest, AKeyOnlyInTheDefaultProfileOpensForReading)
{
    writeDefaultProfile(u"Software\\Tessoro Labs\\Vantrel v4\\Admin",
                        [](Registry &r) { r.writeInteger(u"Locked", 1); });
    RegistrySettings settings(true);
    // The user's file has no such key; the profile's copy alone is enough for the opening to
    // succeed. The store without a fallback below fails on the same path.
    EXPECT_TRUE(settings.openKeyReadOnly(u"Software\\Tessoro Labs\\Vantrel v4\\Admin"));
    int32_t locked = 0;
    settings.readInt(u"Locked", &locked, 0);
    EXPECT_EQ(locked, 1);

    RegistrySettings plain(false);
    EXPECT_FALSE(plain.openKeyReadOnly(u"Software\\Tessoro Labs\\Vantrel v4\\Admin"));
    EXPECT_TRUE(settings.openKeyReadOnly(u"Software\\Tessoro Labs")); // a parent of stored keys exists
}

TEST_F(RegistryTest, AMissingKeyOpensOnlyWhenMade)
{
    RegistrySettings settings(true);
    EXPECT_FALSE(settings.openKey(u"Software\\Nobody", false));
    EXPECT_FALSE(settings.openKeyReadOnly(u"Software\\Nobody"));
    int32_t value = 3;
    // With no key open there is nowhere to write the default back. The value stays 3, and no
    // settings file appears.
    settings.readInt(u"X", &value, RegistrySettings::kWriteBack);
    EXPECT_EQ(value, 3);
    EXPECT_FALSE(fs::exists(userFile()));
    EXPECT_TRUE(settings.openKey(u"Software\\Nobody", true));
    // A new store finds the key, so making a key stores it even while it holds no values. The
    // other spelling shows that key paths ignore case too.
    EXPECT_TRUE(Registry().openKeyReadOnly(u"software\\NOBODY"));
}

TEST_F(RegistryTest, AReadSeesTheOpenKeyAsItIsAfterEveryChange)
{
    Registry r;
    ASSERT_TRUE(r.openKey(kKey, true));
    EXPECT_FALSE(r.valueExists(u"A"));
    r.writeInteger(u"A", 1);
    EXPECT_EQ(r.readInteger(u"A"), 1);
    // The lower-case name replaces the value of A and does not add a second one.
    r.writeInteger(u"a", 2);
    EXPECT_EQ(r.readInteger(u"A"), 2);
    // Another key of the same file, then the first again.
    ASSERT_TRUE(r.openKey(u"Software\\Other", true));
    // The same name in another key is a different value, so nothing kept from the first key may
    // answer here.
    EXPECT_FALSE(r.valueExists(u"A"));
    r.writeInteger(u"A", 7);
    // Closing first makes the next path start from the root instead of continuing the open key.
    r.closeKey();
    ASSERT_TRUE(r.openKey(kKey, false));
    EXPECT_EQ(r.readInteger(u"A"), 2);
    // Another writer changes the file: the next opening reads it.
    {
        Registry other;
        ASSERT_TRUE(other.openKey(kKey, false));
        other.writeInteger(u"A", 3);
        other.writeString(u"B", u"b");
    }
    // The file is looked at when a key is opened, so the store closes and opens again before it is
    // expected to show the other writer's 3.
    r.closeKey();
    ASSERT_TRUE(r.openKey(kKey, false));
    EXPECT_EQ(r.readInteger(u"A"), 3);
    EXPECT_EQ(u8(r.readString(u"B")), "b");
    // A file that went away empties the key's values.
    fs::remove(userFile());
    // The opening fails, but it has looked for the file and found it gone. A read of the key that
    // was open before must then find nothing as well.
    EXPECT_FALSE(r.openKey(u"Sub", false));
    EXPECT_FALSE(r.valueExists(u"A"));
    r.closeKey();
    // Without an open key a value simply does not exist; asking is allowed.
    EXPECT_FALSE(r.valueExists(u"A"));
}

TEST_F(RegistryTest, RelativePathsContinueTheOpenKey)
{
    Registry r;
    ASSERT_TRUE(r.openKey(u"Software\\Tessoro Labs", true));
    ASSERT_TRUE(r.openKey(u"Vantrel v4", true));
    EXPECT_EQ(u8(r.currentPath()), "Software\\Tessoro Labs\\Vantrel v4");
    // The leading backslash leaves the open key and starts at the root, so the path shrinks to one
    // part.
    ASSERT_TRUE(r.openKey(u"\\Software", false));
    EXPECT_EQ(u8(r.currentPath()), "Software");
    r.closeKey();
    EXPECT_FALSE(r.hasCurrentKey());
    EXPECT_FALSE(r.valueExists(u"x"));
}

TEST_F(RegistryTest, FailuresToOpenOrWriteAreReported)
{
    // The settings home lies under a plain file: nothing can be made there.
    std::ofstream(dir.file("blocker")) << "x";
    // A plain file in the middle of the path stops folders from being made for any account,
    // whereas permission bits would not stop an administrator's.
    env.set("VANTREL_HOME", dir.file("blocker/home"));
    RegistrySettings settings(false);
    EXPECT_FALSE(settings.openKey(kKey, true));
    EXPECT_FALSE(settings.openKey(kKey, false));
    EXPECT_FALSE(settings.writeInt(u"X", 1));
    StrStoreW text(u"default");
    // Reading without write-back reports success even with no key open, and the default stays.
    EXPECT_TRUE(settings.readString(u"X", text, 0));
    EXPECT_EQ(u8(text), "default");
}

TEST_F(RegistryTest, AnOpeningThatRaisesIsAFailure)
{
    {
        Registry r;
        ASSERT_TRUE(r.openKey(kKey, true));
        r.writeString(u"Name", std::u16string(200, u'n'));
    }
    // A form the writer never makes goes to the XML reader, whose allocations can be made to fail.
    std::ofstream(userFile(), std::ios::app) << "<!-- edited -->\n";
    // Made outside the failure scope, so that the opening alone meets the failing allocations.
    RegistrySettings settings(false);
    {
        mem::FailureScope noMemory(1000000);
        EXPECT_FALSE(settings.openKey(kKey, false));
    }
    // The same object opens the key once memory is there again, so a failed opening leaves it
    // usable.
    EXPECT_TRUE(settings.openKey(kKey, false));
}

TEST_F(RegistryTest, CredentialsAreStoredScrambled)
{
    {
        RegistrySettings settings(false);
        ASSERT_TRUE(settings.openKey(kKey, true));
        // No option is passed, yet the text must not show up in the file: the value's name is
        // enough to have it scrambled.
        EXPECT_TRUE(settings.writeText(u"HTTPProxyPassword", u"pa55word-one", 0));
        EXPECT_TRUE(settings.writeString(u"HTTPProxyUsername", StrStoreW(u"proxy-user-x"),
                                         RegistrySettings::kScrambled));
        EXPECT_TRUE(settings.writeText(u"Other", u"hidden-value", RegistrySettings::kScrambled));
        EXPECT_TRUE(settings.writeText(u"Plain", u"plain-value", 0));
    }
    const std::string file = readFile(userFile());
    EXPECT_EQ(file.find("pa55word-one"), std::string::npos);
    EXPECT_EQ(file.find("proxy-user-x"), std::string::npos);
    EXPECT_EQ(file.find("hidden-value"), std::string::npos);
    // Finding the plain text shows that the search works on this file, which gives the three
    // absences above their meaning.
    EXPECT_NE(file.find("plain-value"), std::string::npos);

    RegistrySettings settings(false);
    ASSERT_TRUE(settings.openKeyReadOnly(kKey));
    struct Case {
        const char16_t *name;
        // The options used for reading need not match those used for writing: the password reads
        // the same with and without the flag.
        uint32_t options;
        const char *text;
    } const cases[] = {
        {u"HTTPProxyPassword", RegistrySettings::kScrambled, "pa55word-one"},
        {u"HTTPProxyPassword", 0, "pa55word-one"},
        {u"HTTPProxyUsername", RegistrySettings::kScrambled, "proxy-user-x"},
        {u"Other", RegistrySettings::kScrambled, "hidden-value"},
        {u"Plain", RegistrySettings::kScrambled, "plain-value"}, // never scrambled: read as it stands
        {u"Missing", RegistrySettings::kScrambled, "default"},
    };
    for (const Case &c : cases) {
        StrStoreW text(u"default");
        settings.readString(c.name, text, c.options);
        EXPECT_EQ(u8(text), c.text) << u8(c.name);
    }

    // A credential's default written back is not written in the clear either.
    RegistrySettings writer(false);
    ASSERT_TRUE(writer.openKey(u"Software\\Tessoro Labs\\Vantrel v4\\Link", true));
    StrStoreW fallbackUser(u"default-user-z");
    // The key is new, so the default is written back, again without the scrambling option. The
    // name alone has to keep it out of the file as plain text.
    writer.readString(u"HTTPProxyUsername", fallbackUser, RegistrySettings::kWriteBack);
    EXPECT_EQ(u8(fallbackUser), "default-user-z");
    EXPECT_EQ(readFile(userFile()).find("default-user-z"), std::string::npos);
    // Starts empty, so the text checked below can only have come from the file.
    StrStoreW again;
    RegistrySettings reader(false);
    ASSERT_TRUE(reader.openKeyReadOnly(u"Software\\Tessoro Labs\\Vantrel v4\\Link"));
    reader.readString(u"HTTPProxyUsername", again, RegistrySettings::kScrambled);
    EXPECT_EQ(u8(again), "default-user-z");
}

TEST_F(RegistryTest, ConcurrentWritersLoseNothing)
{
    constexpr int kWriters = 4;
    constexpr int kValues = 25;
    {
        Registry r;
        // The writers open the key without making it, so it has to be stored before they start.
        ASSERT_TRUE(r.openKey(kKey, true));
    }
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([w] {
            Registry r; // each its own view of the file, as separate processes have
            if (!r.openKey(kKey, false))
                return;
            for (int i = 0; i < kValues; ++i) {
                const std::string name = "W" + std::to_string(w) + "_" + std::to_string(i);
                // The number encodes writer and index, W2_7 holding 207, and stays unique as long
                // as an index is below 100. A value lost or mixed up between writers therefore
                // shows by name. To keep them all, a write has to add to what the file holds at
                // that moment.
                r.writeInteger(std::u16string(name.begin(), name.end()), w * 100 + i);
            }
        });
    }
    for (std::thread &t : writers)
        t.join();
    Registry r;
    ASSERT_TRUE(r.openKeyReadOnly(kKey));
    for (int w = 0; w < kWriters; ++w)
        for (int i = 0; i < kValues; ++i) {
            const std::string name = "W" + std::to_string(w) + "_" + std::to_string(i);
            const std::u16string wide(name.begin(), name.end());
            ASSERT_TRUE(r.valueExists(wide)) << name;
            EXPECT_EQ(r.readInteger(wide), w * 100 + i);
        }
}

TEST_F(RegistryTest, ABatchStoresItsWritesOnceAndAsTheyWouldBeOneByOne)
{
    // Width is written twice, so the batch has to end with 13 just as the single writes do.
    auto writeAll = [](Registry &r) {
        r.writeInteger(u"Width", 12);
        r.writeString(u"Name", u"caf\u00E9");
        r.writeInteger(u"Width", 13);
        r.writeBinaryData(u"Bytes", {1, 2});
    };
    {
        Registry r;
        ASSERT_TRUE(r.openKey(kKey, true));
        writeAll(r);
    }
    const std::string oneByOne = readFile(userFile());
    // The batch must start from the same empty state, or the values left by the single writes
    // would already satisfy the comparison.
    fs::remove(userFile());

    Registry r;
    ASSERT_TRUE(r.beginBatch());
    EXPECT_FALSE(r.beginBatch()); // one at a time
    ASSERT_TRUE(r.openKey(kKey, true));
    writeAll(r);
    // Another writer waits for the batch and then adds to what it stored.
    std::thread other([] {
        Registry o;
        if (o.openKey(kKey, true))
            o.writeInteger(u"Other", 7);
    });
    EXPECT_EQ(r.readInteger(u"Width"), 13); // seen before it is stored
    // No file yet means that neither the batch nor the writer waiting for it has stored anything.
    EXPECT_FALSE(fs::exists(userFile()));
    // Has to come before the join below: the other writer waits for the batch, and joining it
    // first would never return.
    EXPECT_TRUE(r.endBatch());
    EXPECT_EQ(readFile(userFile()), oneByOne);
    other.join();
    EXPECT_EQ(userInt(u"Other"), 7);
    EXPECT_EQ(userInt(u"Width"), 13);

    // Turning to the default profile stores what is pending for the user's file first.
    r.closeKey();
    ASSERT_TRUE(r.beginBatch());
    ASSERT_TRUE(r.openKey(kKey, false));
    r.writeInteger(u"Width", 14);
    r.setRootKey(RegistryRoot::Users);
    // The result is not checked, since this test wrote no default profile. The attempt to open it
    // is what makes the store turn to the other file.
    r.openKeyReadOnly(u".DEFAULT");
    // Read before endBatch(), so the 14 was stored by the turn to the other root and not by the
    // end of the batch.
    EXPECT_EQ(userInt(u"Width"), 14);
    EXPECT_TRUE(r.endBatch());
    EXPECT_EQ(userInt(u"Width"), 14);
}

// Under the batch's lock the file is looked at once; the reads and writes of a batch see what the
// same steps see one by one, and the first opening after it sees another writer's change.
TEST_F(RegistryTest, ABatchSeesWhatTheSameStepsSeeOneByOne)
{
    writeDefaultProfile(kKey, [](Registry &r) { r.writeInteger(u"Admin", 9); });
    {
        Registry r;
        ASSERT_TRUE(r.openKey(kKey, true));
        r.writeInteger(u"A", 1);
    }
    // Each step gives a line of what it saw.
    auto flag = [](bool b) { return std::string(b ? "yes " : "no "); };
    // The steps run in order on one store, and later ones rely on the key and root that earlier
    // ones left open.
    const std::vector<std::function<std::string(Registry &)>> steps = {
        [&](Registry &r) {
            // The opening has a statement of its own because C++ does not fix which operand of +
            // is evaluated first; in one expression the read could run before the key is open.
            const std::string opened = flag(r.openKey(kKey, false));
            return opened + std::to_string(r.readInteger(u"A"));
        },
        [](Registry &r) {
            r.writeInteger(u"B", 2);
            return std::to_string(r.readInteger(u"B"));
        },
        [&](Registry &r) { return flag(r.openKey(u"Software\\Other", false)); },
        [&](Registry &r) {
            const std::string opened = flag(r.openKey(u"Software\\Other", true));
            // B was written to the key that was open before, so it must not appear in the newly
            // made one.
            return opened + flag(r.valueExists(u"B"));
        },
        [](Registry &r) {
            r.writeString(u"C", u"c");
            return u8(r.readString(u"C"));
        },
        [&](Registry &r) {
            // Another key is open by now, so the path must start from the root to return to the
            // first.
            const std::string opened = flag(r.openKeyReadOnly(std::u16string(u"\\") + kKey));
            return opened + std::to_string(r.readInteger(u"B"));
        },
        [&](Registry &r) {
            r.setRootKey(RegistryRoot::Users);
            const std::string opened = flag(r.openKeyReadOnly(std::u16string(u".DEFAULT\\") + kKey));
            return opened + std::to_string(r.readInteger(u"Admin"));
        },
        // The default profile is no file of the batch's: a change to it is seen at once.
        [&](Registry &r) {
            // This writes through a second store while the batch is open. It works on the
            // profile's own file, so it does not wait for the batch's lock.
            writeDefaultProfile(kKey, [](Registry &admin) { admin.writeInteger(u"Admin", 10); });
            const std::string opened = flag(r.openKeyReadOnly(std::u16string(u"\\.DEFAULT\\") + kKey));
            return opened + std::to_string(r.readInteger(u"Admin"));
        },
        [&](Registry &r) {
            r.setRootKey(RegistryRoot::CurrentUser);
            const std::string opened = flag(r.openKey(kKey, false));
            const std::string value = std::to_string(r.readInteger(u"B"));
            return opened + value + flag(r.keyExists(u"\\Software\\Other"));
        },
    };
    auto run = [&](bool batched) {
        Registry r;
        if (batched) {
            EXPECT_TRUE(r.beginBatch());
        }
        std::string seen;
        for (const auto &step : steps)
            seen += step(r) + "\n";
        if (batched) {
            EXPECT_TRUE(r.endBatch());
        }
        // The stored text is part of the result, so the two runs must agree on the file as well as
        // on what each step saw.
        return seen + readFile(userFile());
    };
    const std::string oneByOne = run(false);
    // The second run needs the first one's starting point: the user's file is made anew with A as
    // 1, and Admin goes from the 10 that a step left back to 9.
    fs::remove(userFile());
    writeDefaultProfile(kKey, [](Registry &admin) { admin.writeInteger(u"Admin", 9); });
    {
        Registry r;
        ASSERT_TRUE(r.openKey(kKey, true));
        r.writeInteger(u"A", 1);
    }
    EXPECT_EQ(run(true), oneByOne);

    Registry r;
    ASSERT_TRUE(r.beginBatch());
    ASSERT_TRUE(r.openKey(kKey, false));
    // This read rests on the batch's single look at the file, which must not be reused once the
    // batch has ended.
    EXPECT_EQ(r.readInteger(u"A"), 1);
    EXPECT_TRUE(r.endBatch());
    {
        Registry other;
        ASSERT_TRUE(other.openKey(kKey, false));
        other.writeInteger(u"A", 3);
    }
    // Closing and opening again after the batch must look at the file afresh and find the 3.
    r.closeKey();
    ASSERT_TRUE(r.openKey(kKey, false));
    EXPECT_EQ(r.readInteger(u"A"), 3);
}

// Stores that read the same file share its keys until one changes them: a batch's changes, held in
// memory, stay out of the others' view and of the file's next reader until they are stored.
TEST_F(RegistryTest, AChangeInMemoryStaysWithItsStore)
{
    {
        Registry r;
        ASSERT_TRUE(r.openKey(kKey, true));
        r.writeInteger(u"A", 1);
    }
    Registry changing, other;
    // Both stores read the file before the batch begins, so they start out from the same keys.
    ASSERT_TRUE(changing.openKey(kKey, false));
    ASSERT_TRUE(other.openKey(kKey, false));
    ASSERT_TRUE(changing.beginBatch());
    changing.writeInteger(u"A", 2);
    changing.writeInteger(u"B", 3);
    // Making a key is a change held in memory like the two values, and it must stay out of the
    // others' view too.
    ASSERT_TRUE(changing.openKey(u"\\Software\\Made", true));

    // What each sees of the file as it stands: A, B and the made key.
    auto seen = [](Registry &r) {
        // Opens the key from the root, without making it, so looking adds nothing to the file or
        // to the batch.
        if (!r.openKey(std::u16string(u"\\") + kKey, false))
            return std::string("not opened");
        return std::to_string(r.readInteger(u"A")) + (r.valueExists(u"B") ? " B" : "") +
               (r.keyExists(u"\\Software\\Made") ? " made" : "");
    };
    EXPECT_EQ(seen(changing), "2 B made");
    Registry later;
    // One store had read the file before the change and one reads it for the first time now;
    // neither may see the pending values.
    const std::string asRead[] = {seen(other), seen(later)};
    // With the shared keys released, the next store has to read the file itself. Its view, A as 1
    // with neither B nor the made key, is the reference for the two above.
    releaseRegistryReadCache();
    Registry parsing;
    const std::string parsed = seen(parsing);
    EXPECT_EQ(parsed, "1");
    for (const std::string &view : asRead)
        EXPECT_EQ(view, parsed);

    EXPECT_TRUE(changing.endBatch());
    // Once the batch is stored, the other store's next opening must drop the keys it held and show
    // the change.
    EXPECT_EQ(seen(other), "2 B made");
}

} // namespace
} // namespace vtl
