// The link record: how its URL is normalised, its texts by kind, what a reset keeps, and the
// verdict the host sees.
#include "core/IntStoreW.h"
#include "linkcheck/ImageInfoClass.h"
#include "support/TestUtil.h"
#include "linkcheck/LinkCheckFixture.h"

namespace vtl::test {
namespace {

using LinkRecordTest = LinkCheckFixture;

TEST_F(LinkRecordTest, TheUrlIsSetOnceAndNormalised)
{
    const struct {
        const char16_t *text;
        uint32_t flags;
        const char *url;
        const char *query; // null: none kept
    } cases[] = {
        {u"http://Example.COM/a?x=1#top", 0, "http://example.com/a", "x=1"},
        {u"http://h/a&amp;b", 0, "http://h/a&b", nullptr},
        {u"http://h/a&amp;b", LinkClass::kNoDecode, "http://h/a&amp;b", nullptr},
        {u"http://h/a&amp;b?q#f", LinkClass::kVerbatim, "http://h/a&amp;b?q#f", nullptr},
        // Paths become file: URLs, without the fragment and query a link may add.
        {u"c:\\site\\a.html#f", 0, "file:///c:/site/a.html", nullptr},
        {u"\\\\server\\share\\a.htm", 0, "file://server/share/a.htm", nullptr},
        {u"/srv/site/a b.html?q=1#f", 0, "file:///srv/site/a%20b.html", nullptr},
        {u"FILE:///x/a.html?q=1#f", 0, "FILE:///x/a.html", nullptr},
        {u"data:,a?b#c", 0, "data:,a?b#c", nullptr},
        {u"MailTo:a@b?subject=x#y", 0, "MailTo:a@b?subject=x#y", nullptr},
        // A URL that does not parse loses its fragment and query all the same.
        {u"http://h:12a/p?q#f", 0, "http://h:12a/p", nullptr},
    };
    for (const auto &c : cases) {
        const auto link = makeLink(c.text, c.flags);
        EXPECT_EQ(u8(link->url), c.url) << u8(c.text);
        // requestInfo need not exist on a link without a query, so it is tested before it is
        // followed.
        const StrStoreW *query = link->requestInfo ? link->requestInfo->query.get() : nullptr;
        EXPECT_EQ(query ? u8(*query) : std::string("(none)"), c.query ? c.query : "(none)") << u8(c.text);
        // The handed-over text is kept exactly.
        EXPECT_EQ(u8(link->sourceText()), u8(c.text));
        // Setting the URL leaves the result at code 1, the state of a link that has not been
        // checked.
        EXPECT_EQ(link->getResultCode(), 1);
        StrStoreW status;
        link->getStatusTextLocked(status);
        EXPECT_EQ(u8(status), "[not checked]");
    }

    const auto link = makeLink(u"http://h/");
    // The second call must fail before it touches the record, since the old URL is expected to be
    // intact afterwards.
    try {
        link->SetString_NoCS(u"http://other/", 0);
        FAIL() << "a second URL was taken";
    } catch (const Exception &e) {
        EXPECT_EQ(u8(e.message()), "LinkClass::SetString_NoCS(): link should not change (has already been set)");
    }
    EXPECT_EQ(u8(link->url), "http://h/");
    // An empty first text leaves the URL unset.
    LinkClass empty;
    empty.SetString_NoCS(u"", 0);
    empty.SetString_NoCS(u"http://h/x", 0);
    EXPECT_EQ(u8(empty.url), "http://h/x");
}

TEST_F(LinkRecordTest, TextsByKind)
{
    LinkClass link;
    StrStoreW out;
    // An empty user agent is kept and reads back as "(not specified)"; only null removes it. For
    // the message and the password, empty text is enough to remove them.
    link.setString(u"", LinkClass::kUserAgent);
    EXPECT_EQ(u8(link.getString(out, LinkClass::kUserAgent)), "(not specified)");
    link.setString(nullptr, LinkClass::kUserAgent);
    EXPECT_EQ(link.userAgent, nullptr);

    // The media type is cut from the content type at the semicolon without trimming, so the space
    // before it stays. A header that starts with the semicolon gives an empty media type.
    link.setString(u"text/html ; charset=utf-8", LinkClass::kContentType);
    EXPECT_EQ(u8(link.getString(out, LinkClass::kMediaType)), "text/html ");
    EXPECT_EQ(u8(link.getString(out, LinkClass::kContentType)), "text/html ; charset=utf-8");
    link.setString(u";charset=x", LinkClass::kContentType);
    EXPECT_EQ(u8(link.getString(out, LinkClass::kMediaType)), "");

    // Each appended text is followed by a space, which is why the result ends in one. Appending
    // empty text adds nothing, not even the space.
    link.setString(u"first", LinkClass::kAppendMessage);
    link.setString(u"second", LinkClass::kAppendMessage);
    link.setString(u"", LinkClass::kAppendMessage);
    EXPECT_EQ(u8(link.getString(out, LinkClass::kMessage)), "first second ");
    link.setString(u"", LinkClass::kMessage);
    EXPECT_EQ(link.message, nullptr);

    link.setString(u"ann", LinkClass::kUserName);
    link.setString(u"pw", LinkClass::kPassword);
    EXPECT_EQ(u8(link.getString(out, LinkClass::kUserName)), "ann");
    EXPECT_EQ(u8(link.getString(out, LinkClass::kPassword)), "pw");
    // Only the password string is dropped; requestInfo itself stays, with the user name in it.
    link.setString(u"", LinkClass::kPassword);
    EXPECT_EQ(link.requestInfo->password, nullptr);
    // out still holds "pw" from above, so an unknown kind has to clear it.
    EXPECT_EQ(u8(link.getString(out, 99)), "");

    // Status texts and media types are pooled: equal texts share one string.
    LinkClass other;
    other.setString(u";charset=x", LinkClass::kContentType);
    // The pointers themselves are compared. A shared string must not be edited in place, as the
    // change would show in the other record too.
    EXPECT_EQ(other.contentType, link.contentType);
    other.setResult(5, u"404 - Not Found");
    link.setResult(0, u"404 - Not Found");
    EXPECT_EQ(other.statusText, link.statusText);
    EXPECT_EQ(link.getResultCode(), 1) << "code 0 leaves the code";
}

TEST_F(LinkRecordTest, WhatAResetKeeps)
{
    LinkClass link;
    link.SetString_NoCS(u"http://h/", 0);
    link.setString(u"why", LinkClass::kMessage);
    link.setString(u"Mozilla", LinkClass::kUserAgent);
    link.addRedirectUrl(StrStoreW(u"http://h/b#f"));
    link.addRedirectCode(301);
    link.imageInfo = std::make_unique<ImageInfoClass>();
    link.imageInfo->width = 10;
    link.imageInfo->kind = 2;
    link.contentLength = 99;
    // These flags outlive a full reset, while those in cleared describe the outcome of one check
    // and go with it.
    const uint32_t kept = linkflag::kUrlHadSpaces | linkflag::kDnsResolved | linkflag::kHeld;
    const uint32_t cleared = linkflag::kRedirected | linkflag::kTemporaryRedirect | linkflag::kPermanentRedirect |
                             linkflag::kAuthorizationRequired;
    link.setFlags(kept | cleared);
    link.setResult(4, u"200 - OK");

    // This form only puts the result code back to 1. Flags, message and redirects are still there
    // afterwards, unlike after resetLocked below.
    link.reset(1);
    EXPECT_EQ(link.getResultCode(), 1);
    EXPECT_EQ(link.getFlags(), kept | cleared);
    StrStoreW out;
    EXPECT_EQ(u8(link.getString(out, LinkClass::kMessage)), "why");
    // Kind 3 returns the redirect URL without its fragment and kind 2 returns it as stored. An
    // index past the last redirect gives null, not empty text.
    EXPECT_EQ(u8(link.getSourceOrRedirectLocked(out, 3, 0)), "http://h/b");
    EXPECT_EQ(u8(link.getSourceOrRedirectLocked(out, 2, 0)), "http://h/b#f");
    EXPECT_EQ(link.getSourceOrRedirectLocked(out, 2, 1), nullptr);

    link.resetLocked();
    // The authorization demand goes with the other results: kept, a later 404 of the same link
    // would be judged good.
    EXPECT_EQ(link.getFlags(), kept);
    EXPECT_EQ(link.message, nullptr);
    EXPECT_EQ(link.redirectUrls, nullptr);
    EXPECT_EQ(link.redirectCodes, nullptr);
    EXPECT_EQ(link.getContentLengthLocked(), 0);
    // The image record is not freed, only its measured size is cleared.
    ASSERT_NE(link.imageInfo, nullptr);
    EXPECT_EQ(link.imageInfo->width, 0);
    EXPECT_EQ(link.imageInfo->kind, 2) << "the kinds stay";
    EXPECT_EQ(u8(link.getString(out, LinkClass::kUserAgent)), "Mozilla");
    link.setResult(5, u"404 - Not Found");
    EXPECT_EQ(link.getResultCategory(), linkverdict::kBad);
}

TEST_F(LinkRecordTest, Verdicts)
{
    using namespace linkflag;
    const uint32_t temporary = kRedirected | kTemporaryRedirect;
    const uint32_t permanent = kRedirected | kPermanentRedirect;
    // A temporary redirect follows temporaryGood: code 6 gives 2 when it is set and 3 when it is
    // not. For a permanent one redirectType decides: 1 gives 2, 2 gives 4 if warnings are accepted
    // and otherwise 2, and 3 gives 3. When both flags are set, the permanent one still counts, so
    // the third row ends in 3 although temporary redirects are good.
    const struct {
        int32_t code;
        uint32_t flags;
        bool warnings;
        bool temporaryGood;
        int32_t redirectType;
        int32_t verdict;
    } cases[] = {
        {6, temporary, false, true, 3, 2},
        {6, temporary, false, false, 3, 3},
        {6, temporary | kPermanentRedirect, false, true, 3, 3},
        {4, permanent, false, true, 1, 2},
        {4, permanent, true, true, 2, 4},
        {4, permanent, false, true, 2, 2},
        {4, kUrlHadSpaces, false, true, 2, 4},
        {5, kAuthorizationRequired, false, true, 2, 2},
        {5, kAuthorizationRequired, true, true, 2, 4},
        {0, kAuthorizationRequired, false, true, 2, 2},
        {0, 0, false, true, 2, -1},
        {31, 0, true, true, 2, -1},
        {28, 0, false, true, 2, 2},
        {28, 0, true, true, 2, 4},
        {1, 0, true, true, 2, 1},
        {23, 0, false, true, 2, 3},
        {30, 0, false, true, 2, 3},
        {29, 0, false, true, 2, 2},
    };
    for (const auto &c : cases) {
        LinkClass link;
        // The code is written directly because setResult leaves the old code in place when it is
        // given 0, and some rows need a real 0.
        link.resultCode = c.code;
        link.setFlags(c.flags);
        host.temporaryGood = c.temporaryGood;
        host.redirectKind = c.redirectType;
        // The bit lives in the engine's flag word, not in the link, so every row sets or clears
        // it. Left over from the row with code 31, it would turn the 2 expected for the first row
        // with code 28 into 4.
        if (c.warnings)
            state().engineFlagWord.fetch_or(EngineContext::kLinkWarningsAccepted);
        else
            state().engineFlagWord.fetch_and(~EngineContext::kLinkWarningsAccepted);
        EXPECT_EQ(link.getResultCategory(), c.verdict) << c.code << " flags " << c.flags;
    }
    // Without a current configuration a redirect does not change the verdict.
    host.hasConfig = false;
    LinkClass link;
    link.resultCode = 6;
    link.setFlags(permanent);
    EXPECT_EQ(link.getResultCategory(), linkverdict::kGood);
    state().engineFlagWord.fetch_and(~EngineContext::kLinkWarningsAccepted);
}

} // namespace
} // namespace vtl::test
