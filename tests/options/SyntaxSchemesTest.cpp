// The editor's colour and syntax schemes and their settings.
#include "support/PrivateHome.h"
#include "options/ProgramSettings.h"
#include "options/SyntaxSchemes.h"

namespace vtl::test {
namespace {

class SyntaxSchemesTest : public PrivateHome {
protected:
    static std::u16string schemeKey(std::u16string_view subkey)
    {
        return std::u16string(SyntaxSchemeList::kRegistryKey) + u"\\" + std::u16string(subkey);
    }
};

TEST_F(SyntaxSchemesTest, AFreshProfileGetsEverySchemesSettings)
{
    SyntaxSchemeList &list = state().getSyntaxSchemes();
    EXPECT_EQ(&state().getSyntaxSchemes(), &list);
    ASSERT_EQ(list.count(), 18);
    const struct {
        const char16_t *subkey;
        const char *flags;
        const char *fileType;
        const char *extensions;
    } cases[] = {
        {u"V9_COLOR_default", "2147418123", "-1", ""},
        {u"V9_SYNTAX_HTML", "2147418119", "1",
         "htm,html,shtm,shtml,asa,asp,aspx,cfm,cfml,dwt,inc,jsp,php,php3,php4,rt,sgml,sgm,smi,smil,tpl,vtm,vtml,wml,"
         "xhtml"},
        {u"V9_SYNTAX_TEXTFILE", "2147418119", "8", "txt,bak,bat,cmd,val,appcache,json,csv,htaccess"},
        {u"V9_SYNTAX_CPP", "2147418115", "34", "cpp,h,hpp"},
        {u"V9_SYNTAX_PHP", "2147418115", "33", ""},
        {u"V9_SYNTAX_XML", "2147418115", "22", "manifest,xml,xsd,xsl"},
    };
    for (const auto &c : cases) {
        const std::u16string key = schemeKey(c.subkey);
        EXPECT_EQ(stored(key, u"ParserFlags"), c.flags) << u8(c.subkey);
        EXPECT_EQ(stored(key, u"FileType"), c.fileType) << u8(c.subkey);
        EXPECT_EQ(stored(key, u"FileExtensions"), c.extensions) << u8(c.subkey);
        EXPECT_EQ(stored(key, u"Delimiters"), "!{}+-*()=,:;><$[]^|'\"#") << u8(c.subkey);
        EXPECT_EQ(stored(key, u"SchemeFileV200"), "(absent)") << u8(c.subkey);
    }
    const std::string shipped = u8(shippedDataFolder(installFolder()));
    EXPECT_EQ(u8(list.find(SyntaxSchemeList::kFindByName, 0, u"cpp")->schemeFilePath),
              shipped + "/ParserSchemes/syntax/CPP.xml");
    EXPECT_EQ(u8(list.at(0)->schemeFilePath), shipped + "/ParserSchemes/color/default.xml");
    EXPECT_TRUE(list.find(SyntaxSchemeList::kFindByFileType, 8, nullptr)->schemeFilePath.isEmpty());
}

TEST_F(SyntaxSchemesTest, StoredSettingsReplaceTheBuiltInOnes)
{
    storeText(schemeKey(u"V9_SYNTAX_CSS"), u"SchemeFileV200", u"/opt/schemes/css.xml");
    storeText(schemeKey(u"V9_SYNTAX_HTML"), u"Description", u"Web pages");
    // A colour scheme stored without its colour bit is still read from its own key.
    storeInt(schemeKey(u"V9_COLOR_default"), u"ParserFlags", 0x7FFF0003);
    SyntaxSchemeList list;
    ASSERT_EQ(list.addDefaultSchemes(), 0);
    EXPECT_EQ(u8(list.find(SyntaxSchemeList::kFindByName, 0, u"css")->schemeFilePath), "/opt/schemes/css.xml");
    const SyntaxScheme *html = list.find(SyntaxSchemeList::kFindByFileType, 1, nullptr);
    EXPECT_EQ(u8(html->description), "Web pages");
    EXPECT_EQ(u8(html->schemeName), "HTML");
    EXPECT_EQ(list.at(0)->parserFlags, 0x7FFF0003u);
    EXPECT_EQ(stored(schemeKey(u"V9_SYNTAX_default"), u"ParserFlags"), "(absent)");
    // Read again, the same key is chosen from the built-in flags.
    SyntaxSchemeList again;
    again.addDefaultSchemes();
    EXPECT_EQ(again.at(0)->parserFlags, 0x7FFF0003u);
}

TEST_F(SyntaxSchemesTest, FindBySchemeNameOrFileType)
{
    SyntaxSchemeList list;
    list.addScheme(u"One", u"First", 5, nullptr, nullptr, u";", 0);
    list.addScheme(u"Two", u"Second", 5, u"x", u"two.xml", nullptr, 8);
    const struct {
        int kind;
        int32_t fileType;
        const char16_t *name;
        const char *found;
    } cases[] = {
        {SyntaxSchemeList::kFindByName, 0, u"SECOND", "Two"},
        {SyntaxSchemeList::kFindByFileType, 5, nullptr, "One"},
        {SyntaxSchemeList::kFindByName, 0, nullptr, "(none)"},
        {SyntaxSchemeList::kFindByFileType, 6, nullptr, "(none)"},
        {3, 5, u"First", "(none)"},
    };
    for (const auto &c : cases) {
        const SyntaxScheme *s = list.find(c.kind, c.fileType, c.name);
        EXPECT_EQ(s ? u8(s->description) : "(none)", c.found) << c.kind;
    }
    EXPECT_EQ(u8(list.at(0)->delimiters), ";");
    EXPECT_EQ(list.at(1)->parserFlags, 0x7FFF000Bu);
    EXPECT_EQ(u8(list.at(1)->registrySubkey()), "V9_COLOR_Second");
    EXPECT_EQ(u8(list.at(1)->schemeFileName), "two.xml");
}

} // namespace
} // namespace vtl::test
