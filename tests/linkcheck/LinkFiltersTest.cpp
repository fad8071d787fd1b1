// The filters and the URL syntax check that may decide a link before any check, and the scheme
// dispatch after them.
#include "linkcheck/LinkCheckFixture.h"
#include "support/TestUtil.h"

namespace vtl::test {
namespace {

class LinkFiltersTest : public LinkCheckFixture {
protected:
    void SetUp() override
    {
        LinkCheckFixture::SetUp();
        args.excludeFilters = patterns(u"EXAMPLE.NET");
        args.alwaysGoodFilters = patterns(u"*.pdf");
        args.alwaysBadFilters = patterns(u"nothing-matches-this;*example*");
    }

    struct Outcome {
        int32_t code;
        std::string status, message;
        bool settled;
    };
    Outcome check(const char16_t *text, int32_t startCode = 1)
    {
        auto link = makeLink(text);
        if (startCode != 1)
            link->setResult(startCode, u"earlier");
        link->checkLink(args);
        StrStoreW status, message;
        link->getStatusTextLocked(status);
        link->getStringLocked(message, LinkClass::kMessage);
        return {link->getResultCode(), u8(status), u8(message), link->hasFlags(linkflag::kSettled)};
    }

    LinkCheckArgsClass args{array};
};

TEST_F(LinkFiltersTest, FiltersAndTheSyntaxCheckSettleLinks)
{
    const struct {
        const char16_t *text;
        Outcome expected;
    } cases[] = {
        {u"http://example.org/x.pdf", {22, "Always Good", "Matches always good filter \"*.pdf\".", true}},
        // Blanks before the URL do not count.
        {u"  HTTP://example.org/y.PDF", {22, "Always Good", "Matches always good filter \"*.pdf\".", true}},
        {u"http://www.example.net/a", {1, "Excluded", "Matches exclude filter \"EXAMPLE.NET\".", true}},
        {u"mailto:me@example.com", {23, "Always Bad", "Matches always bad filter \"*example*\".", true}},
        // Not settled: left to its scheme's check.
        {u"news:comp.lang.c", {1, "[not checked]", "", false}},
        {u"http://h/page", {1, "[not checked]", "", false}},
        {u"https://h/", {1, "[not checked]", "HTTPS link checking not enabled in Validator Engine Options.", false}},
    };
    for (const auto &c : cases) {
        const Outcome got = check(c.text);
        EXPECT_EQ(got.code, c.expected.code) << u8(c.text);
        EXPECT_EQ(got.status, c.expected.status) << u8(c.text);
        EXPECT_EQ(got.message, c.expected.message) << u8(c.text);
        EXPECT_EQ(got.settled, c.expected.settled) << u8(c.text);
    }

    // A URL that does not parse is bad, with the parser's reasons and one full stop.
    const Outcome bad = check(u"http://h:12a/");
    EXPECT_EQ(bad.code, 23);
    EXPECT_EQ(bad.status, "Parse Error");
    EXPECT_EQ(bad.message.rfind("Parse error(s): ", 0), 0u) << bad.message;
    ASSERT_GE(bad.message.size(), 2u);
    EXPECT_EQ(bad.message.back(), '.');
    EXPECT_NE(bad.message[bad.message.size() - 2], '.') << bad.message;
    EXPECT_TRUE(bad.settled);

    // A result decided before keeps its code and message; the link is settled all the same.
    const Outcome earlier = check(u"http://example.org/z.pdf", 5);
    EXPECT_EQ(earlier.code, 5);
    EXPECT_EQ(earlier.status, "earlier");
    EXPECT_EQ(earlier.message, "");
    EXPECT_TRUE(earlier.settled);
}

TEST_F(LinkFiltersTest, FiltersApplyOnceAndOnlyWithArguments)
{
    auto link = makeLink(u"http://example.org/a.pdf");
    LinkClass::filterLink(nullptr, link.get(), nullptr);
    EXPECT_FALSE(link->hasFlags(linkflag::kFiltersApplied));
    LinkClass::filterLink(nullptr, link.get(), &args);
    EXPECT_EQ(link->getResultCode(), 22);
    // Later filters find it filtered already.
    link->resetLocked();
    link->clearFlags(linkflag::kSettled);
    LinkClass::filterLink(nullptr, link.get(), &args);
    EXPECT_EQ(link->getResultCode(), 1);

    // A bare host name is filtered but never parsed.
    auto host = makeLink(u"some host", LinkClass::kVerbatim);
    host->setFlags(linkflag::kHostOnly);
    host->checkLink(args);
    EXPECT_EQ(host->getResultCode(), 1);
    EXPECT_FALSE(host->hasFlags(linkflag::kSettled));
}

TEST_F(LinkFiltersTest, LocalPathsOfThisSystem)
{
    const struct {
        const char16_t *text;
        bool file, folder;
    } cases[] = {
        {u"/srv/a.html", true, false},     {u"/srv/a.html?x/", true, false},
        {u"/srv/site/", false, true},      {u"/srv/site/?q", false, true},
        {u"//host/share/a", false, false}, {u"c:\\a\\b.html", true, false},
        {u"c:\\a\\", false, true},         {u"\\\\srv\\share\\a", true, false},
        {u"ftp://h/dir\\", false, false},  {u"http://h/", false, false},
        {u"a/b/", false, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(isLinkLocalFilePath(c.text), c.file) << u8(c.text);
        EXPECT_EQ(isLinkLocalFolderPath(c.text), c.folder) << u8(c.text);
    }
}

} // namespace
} // namespace vtl::test
