// The HTML Tidy profiles of the Tidy option group.
#include "api/ConfigClass.h"
#include "options/OptionsRegistry.h"
#include "support/PrivateHome.h"
#include "options/TidyConfigClass.h"

namespace vtl::test {
namespace {

class TidyProfilesTest : public PrivateHome {
protected:
    std::string writeProfiles(const std::string &name, const std::string &content)
    {
        const std::string path = dir.file(name);
        std::ofstream(path) << content;
        return path;
    }
    std::string defaultPath()
    {
        StrStoreW path;
        TidyConfigClass::defaultProfilesPath(path);
        return u8(path);
    }

    TidyConfigClass tidy;
};

TEST_F(TidyProfilesTest, ProfilesAreReadInFileOrder)
{
    tidy.profilesPath = fromUtf8(writeProfiles(
        "p.xml", "<tidyprofiles><profile name=\"A\" args=\"-a\" hint=\"first\" /><other name=\"X\" />"
                 "<profile args=\"-b\" /><profile name=\"A\" args=\"-c\" /><profile hint=\"h\" /></tidyprofiles>"));
    EXPECT_EQ(tidy.loadProfiles(0), 0);
    EXPECT_TRUE(tidy.profilesLoaded);
    EXPECT_EQ(tidy.profiles.inarray, 4);
    const struct {
        int32_t number;
        int kind;
        const char *text;
    } cases[] = {
        {0, TidyConfigClass::kProfileName, "A"},
        {0, TidyConfigClass::kProfileArgs, "-a"},
        {0, TidyConfigClass::kProfileHintText, "first"},
        {1, TidyConfigClass::kProfileName, "Unknown 1"},
        {1, TidyConfigClass::kProfileHintText, ""},
        {3, TidyConfigClass::kProfileName, "Unknown 2"},
        {4, TidyConfigClass::kProfileName, "(null)"},
        {-1, TidyConfigClass::kProfileName, "(null)"},
        {0, 4, "(null)"},
    };
    for (const auto &c : cases) {
        const char16_t *text = tidy.getProfileString(c.number, c.kind);
        EXPECT_EQ(text ? u8(text) : "(null)", c.text) << c.number << "/" << c.kind;
    }
    EXPECT_EQ(tidy.findProfile(u"A"), 0);
    EXPECT_EQ(tidy.findProfile(u"Unknown 1"), 1);
    EXPECT_EQ(tidy.findProfile(u"a"), -1);
    // A load asked for once does nothing when loaded.
    tidy.profiles.clear();
    EXPECT_EQ(tidy.loadProfiles(TidyConfigClass::kLoadOnce), 2);
    EXPECT_EQ(tidy.profiles.inarray, 0);
}

TEST_F(TidyProfilesTest, AFileWithoutTheRootIsReadAgainOnEveryLookup)
{
    const std::string path = writeProfiles("p.xml", "<profiles><profile name=\"A\" /></profiles>");
    tidy.profilesPath = fromUtf8(path);
    EXPECT_EQ(tidy.loadProfiles(0), 0);
    EXPECT_FALSE(tidy.profilesLoaded);
    writeProfiles("p.xml", "<tidyprofiles><profile name=\"A\" /></tidyprofiles>");
    EXPECT_EQ(tidy.findProfile(u"A"), 0);
    EXPECT_TRUE(notices.notices().empty());

    tidy.profilesPath.clear();
    EXPECT_EQ(tidy.loadProfiles(0), 1);
    EXPECT_EQ(tidy.profiles.inarray, 0);
}

TEST_F(TidyProfilesTest, AnUnreadableFileIsShownAndTheDefaultOffered)
{
    const std::string missing = dir.file("mine.xml");
    tidy.profilesPath = fromUtf8(missing);
    EXPECT_EQ(tidy.loadProfiles(0), -2);
    ASSERT_EQ(notices.notices().size(), 2u);
    EXPECT_EQ(u8(notices.notices()[0].caption), "Vantrel: HTML Tidy Profiles Load Error");
    EXPECT_EQ(u8(notices.notices()[0].text), "Error!\n\nCannot load HTML Tidy profiles from \"" + missing + "\".");
    EXPECT_EQ(u8(notices.notices()[1].text),
              "Reset and try again?\n\nReset the HTML Tidy profiles path to \"" + defaultPath() + "\" and try again?");
    // Declined: not loaded, so the next lookup tries again.
    EXPECT_FALSE(tidy.profilesLoaded);
    notices.clear();
    EXPECT_EQ(tidy.findProfile(u"Default"), -1);
    EXPECT_EQ(notices.notices().size(), 2u);

    // Accepted: the shipped profiles, which the first run put into the data folder.
    notices.clear();
    notices.answerWith(IDYES);
    EXPECT_EQ(tidy.loadProfiles(0), 0);
    EXPECT_EQ(u8(tidy.profilesPath), defaultPath());
    EXPECT_EQ(tidy.findProfile(u"Default"), 0);
    EXPECT_EQ(notices.notices().size(), 2u);
}

TEST_F(TidyProfilesTest, AMissingDefaultFileIsShownOnceAndNotRetried)
{
    std::filesystem::remove(defaultPath());
    tidy.profilesPath = fromUtf8(defaultPath());
    EXPECT_EQ(tidy.loadProfiles(0), -2);
    EXPECT_EQ(notices.notices().size(), 1u);
    EXPECT_TRUE(tidy.profilesLoaded);
    EXPECT_EQ(tidy.findProfile(u"Default"), -1);
    EXPECT_EQ(notices.notices().size(), 1u);
}

TEST_F(TidyProfilesTest, AFreshInstallFindsTheShippedDefaultProfile)
{
    ConfigClass c;
    ReadFromRegistry(c);
    EXPECT_EQ(u8(c.tidy.profilesPath), dataFolder() + "/tidyprofiles.xml");
    const int32_t number = c.tidy.findProfile(c.tidy.activeProfile.getString());
    ASSERT_GE(number, 0);
    EXPECT_EQ(u8(c.tidy.getProfileString(number, TidyConfigClass::kProfileName)), "Default");
    EXPECT_TRUE(notices.notices().empty());
}

} // namespace
} // namespace vtl::test
