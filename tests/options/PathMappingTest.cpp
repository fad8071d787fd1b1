// Mapping local paths with the path maps of the link-check validator.
#include "api/ConfigClass.h"
#include "options/PathMapping.h"
#include "support/PrivateHome.h"
#include "platform/xml/QzNodeClassW.h"

#include <utility>

namespace vtl::test {
namespace {

using Entries = std::vector<std::pair<const char16_t *, const char16_t *>>; // base, target (null: none)

class PathMappingTest : public PrivateHome {
protected:
    // Makes the path maps of the link-check validator.
    void useEntries(const Entries &entries)
    {
        config = std::make_unique<ConfigClass>();
        config->linkChecking.configFileName = fromUtf8(dir.file("none.xml"));
        ASSERT_EQ(config->linkChecking.LoadLinkCheckerCfg(nullptr, nullptr), 0);
        for (const auto &[base, target] : entries) {
            QzNodeClassW *entry = config->linkChecking.pathMapSet->addChildElement(u"pathmapcfg", 0);
            if (base)
                entry->addAttribute(u"basebeginswith", base);
            if (target)
                entry->addAttribute(u"mapto", target);
        }
        state().linkCheckConfig = config.get();
    }

    std::unique_ptr<ConfigClass> config;
};

TEST_F(PathMappingTest, MapsTheLeadingBaseOfALocalPath)
{
    const struct {
        Entries entries;
        const char16_t *path;
        uint32_t mode;
        bool mapped;
        const char *out;
        uint32_t flags;
    } cases[] = {
        {{{u"c:\\site", u"https://example.org/"}}, u"C:\\site\\a\\b.html", 0, true, "https://example.org/a/b.html", 3},
        {{{u"c:\\site", u"D:\\www"}}, u"C:\\site\\a\\b.html", 0, true, "D:\\www\\a\\b.html", 1},
        {{{u"c:\\site\\", u"http://h"}}, u"C:\\site\\a.html", 0, true, "http://h/a.html", 3},
        {{{u"c:\\site", u"HTTPS://X/"}}, u"C:\\site\\a.html", 0, true, "HTTPS://X/a.html", 3},
        {{{u"c:\\site", u"D:\\www"}}, u"C:\\site", 0, true, "D:\\www", 1},
        // Not local paths: nothing is looked up.
        {{{u"c:\\site", u"D:\\www"}}, u"C:\\site\\", 0, false, "C:\\site\\", 0},
        {{{u"a", u"D:\\www"}}, u"a\\b.html", 0, false, "a\\b.html", 0},
        {{{u"file:", u"D:\\www"}}, u"file:///C:/site/a.html", 0, false, "file:///C:/site/a.html", 0},
        // The base matches whole folder names only.
        {{{u"c:\\site", u"D:\\www\\map"}}, u"C:\\sitemap\\x.html", 0, false, "C:\\sitemap\\x.html", 1},
        {{{u"c:\\site", u"D:\\www"}, {u"c:\\sitemap", u"E:\\map"}},
         u"C:\\sitemap\\x.html",
         0,
         true,
         "E:\\map\\x.html",
         1},
        {{{u"/srv/site", u"/var/www"}}, u"/srv/site2/a.html", 0, false, "/srv/site2/a.html", 1},
        // Looked up, no target; a mapping without a target or a base is skipped, so the next one
        // applies.
        {{{u"c:\\site", u"D:\\www"}}, u"E:\\x.html", 0, false, "E:\\x.html", 1},
        {{{u"c:\\site", nullptr}}, u"C:\\site\\x.html", 0, false, "C:\\site\\x.html", 1},
        {{{u"c:\\site", u""}, {u"c:\\site", u"D:\\www"}}, u"C:\\site\\x.html", 0, true, "D:\\www\\x.html", 1},
        {{{u"", u"http://all/"}, {u"c:\\site", u"D:\\www"}}, u"C:\\site\\x.html", 0, true, "D:\\www\\x.html", 1},
        // The web target is preferred only when the mode asks for it.
        {{{u"c:\\", u"D:\\www"}, {u"c:\\", u"http://h/"}}, u"C:\\x.html", 1, true, "http://h/x.html", 3},
        {{{u"c:\\", u"D:\\www"}, {u"c:\\", u"http://h/"}}, u"C:\\x.html", 0, true, "D:\\www\\x.html", 1},
        // Only the leading base is replaced.
        {{{u"\\\\srv\\a", u"http://h/"}}, u"\\\\srv\\a\\x\\\\srv\\a\\y.html", 0, true, "http://h/x//srv/a/y.html", 3},
        // An empty base would take every path: it maps none.
        {{{u"", u"D:\\www"}}, u"C:\\site/a.html", 0, false, "C:\\site/a.html", 1},
        // Absolute paths of this system keep their separators.
        {{{u"/srv/site", u"https://example.org"}}, u"/srv/site/a/b.html", 0, true, "https://example.org/a/b.html", 3},
        {{{u"/srv/site", u"/var/www/"}}, u"/srv/site/a/b.html", 0, true, "/var/www/a/b.html", 1},
        {{{u"/srv/site", u"/var/www/"}}, u"/srv/site/", 0, false, "/srv/site/", 0},
        {{{u"//", u"/var/www/"}}, u"//host/a.html", 0, false, "//host/a.html", 0},
    };
    for (const auto &c : cases) {
        useEntries(c.entries);
        StrStoreW out, target(u"old");
        uint32_t flags = 99;
        EXPECT_EQ(ApplyPathMapping(out, c.path, target, &flags, c.mode), c.mapped) << u8(c.path);
        EXPECT_EQ(u8(out), c.out) << u8(c.path);
        EXPECT_EQ(flags, c.flags) << u8(c.path);
        if (!c.mapped) {
            EXPECT_TRUE(target.isEmpty()) << u8(c.path);
        }
    }
    StrStoreW out, target;
    EXPECT_FALSE(ApplyPathMapping(out, nullptr, target, nullptr, 0));
    EXPECT_TRUE(out.isEmpty());
}

TEST_F(PathMappingTest, LookupsChooseByTargetAndRememberTheBase)
{
    useEntries({{u"C:\\A", u"D:\\a"},
                {u"c:\\a\\b", u"http://b/"},
                {u"c:", nullptr},
                {nullptr, u"http://none/"},
                {u"", u"http://empty/"}});
    const struct {
        const char16_t *text;
        PathMapChoice choice;
        const char *target;
        const char *base;
    } cases[] = {
        {u"c:\\a\\b\\x", PathMapChoice::First, "D:\\a", "C:\\A"},
        {u"c:\\a\\b\\x", PathMapChoice::WebTarget, "http://b/", "c:\\a\\b"},
        {u"c:\\a\\x", PathMapChoice::WebTarget, "D:\\a", "C:\\A"},
        // The entries without a target or a base are skipped: nothing is found, and the base of
        // the last look-up stays.
        {u"c:\\q", PathMapChoice::LocalTarget, "(null)", "-"},
        {u"x:\\q", PathMapChoice::First, "(null)", "-"},
    };
    for (const auto &c : cases) {
        state().pathMapText = u"-";
        const StrStoreW *target = lookUpPathMap(c.text, c.choice);
        EXPECT_EQ(target ? u8(*target) : "(null)", c.target) << u8(c.text);
        EXPECT_EQ(u8(state().pathMapText), c.base) << u8(c.text);
    }
    state().linkCheckConfig = nullptr;
    EXPECT_EQ(lookUpPathMap(u"c:\\a", PathMapChoice::First), nullptr);
}

} // namespace
} // namespace vtl::test
