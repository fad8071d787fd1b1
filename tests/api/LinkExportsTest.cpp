// The link exports outside a run: adding links, steering one by index, reading results by text,
// the path maps, media-type questions, links resolved against a checked document, and the named
// variables of a job.
#include "api/ConfigClass.h"
#include "api/LinkCheckTestUtil.h"
#include "engine/base/JobClass.h"
#include "language/SymbolValueStoreW.h"
#include "core/HandleValueIds.h"
#include "linkcheck/ImageInfoClass.h"
#include "linkcheck/LinkClass.h"
#include "platform/xml/QzNodeClassW.h"
#include "support/ApiTestUtil.h"
#include "support/PrivateHome.h"

namespace vtl::test {
namespace {

// Calls the link exports from the host's side without running a check; where a result is needed,
// the tests write it straight into the link object. Adding a link returns its index, which the
// calls ending in 6 and 7 take, while those ending in 5 find a link by its text. A text that names
// no link is an ordinary answer (-1, 0 or null), whereas a refused call returns a negative code or
// null and leaves one report. Notices are therefore cleared between refused calls, since each
// check expects exactly one. Options belong to a validator and must be in place before the links
// or questions that depend on them.
constexpr char kBadId[] = "bad value identifier parameter passed to function";

class LinkExportsTest : public PrivateHome {
protected:
    ConfigClass &validatorObject(int32_t handle)
    {
        // The result of the look-up is dereferenced unchecked, so pass the handle of a live
        // validator.
        return *static_cast<ConfigClass *>(findHandle(handle, ValidatorBaseClass::kValidator));
    }
    int32_t code(const char16_t *text) { return VTLGetInteger5EZW(VTL_LINK_CODE_OF, text); }
    std::string text(int32_t id, const char16_t *link)
    {
        // Null and empty text mean different things here: null says that no such link is known, an
        // empty string that the link has no value of this kind.
        const char16_t *t = VTLGetString5W(id, link);
        return t ? u8(t) : "(null)";
    }
};

TEST_F(LinkExportsTest, AddingLinksAndReadingThemByText)
{
    // Adding the same text twice gives index 0 both times, and the count stays at 1.
    EXPECT_EQ(VTLSetString3W(VTL_LINK_ADD, u"http://Example.COM/a?x=1#top"), 0);
    EXPECT_EQ(VTLSetString3W(VTL_LINK_ADD, u"http://Example.COM/a?x=1#top"), 0);
    EXPECT_EQ(VTLGetInteger3EZ(VTL_EI_LINK_COUNT), 1);
    EXPECT_EQ(code(u"http://example.com/a"), 1);
    EXPECT_EQ(text(VTL_LINK_STATUS, u"http://example.com/a"), "[not checked]");
    EXPECT_EQ(text(VTL_LINK_SOURCE_TEXT, u"http://example.com/a"), "http://Example.COM/a?x=1#top");
    EXPECT_EQ(text(VTL_LINK_CONTENT_TYPE, u"http://example.com/a"), "");
    EXPECT_EQ(VTLGetInteger5EZW(VTL_LINK_VERDICT_OF, u"http://example.com/a"), 1);
    EXPECT_EQ(VTLGetInteger5EZW(VTL_LINK_CHECK_TIME, u"http://example.com/a"), -1);
    LinkClass *first = state().linkArray.getLinkAt(0);
    first->requestStartTick = 5000;
    first->requestEndTick = 5250;
    first->setFlags(linkflag::kResponseTimed);
    // The check time is the difference of the two ticks, 5250 - 5000 = 250; before the response
    // was timed it read -1.
    EXPECT_EQ(VTLGetInteger5EZW(VTL_LINK_CHECK_TIME, u"http://example.com/a"), 250);
    EXPECT_EQ(VTLGetInteger5EZW(VTL_LINK_SIZE, u"http://example.com/a"), 0);

    // Never added: the value stays -1, the call succeeds; 25004 gives 0.
    int32_t value = 7;
    // The variable starts at 7, so reading -1 afterwards shows that the call wrote it although the
    // link is unknown.
    EXPECT_EQ(VTLGetInteger5W(VTL_LINK_CODE_OF, u"http://example.com/b", &value), 0);
    EXPECT_EQ(value, -1);
    EXPECT_EQ(VTLGetInteger5EZW(VTL_LINK_HAS_IMAGE_SIZE, u"http://example.com/b"), 0);
    EXPECT_EQ(text(VTL_LINK_STATUS, u"http://example.com/b"), "(null)");
    // Empty and null texts also return 0, the same number as the index of the first link. The
    // count, still 1, is what shows that nothing was added.
    EXPECT_EQ(VTLSetString3W(VTL_LINK_ADD, u""), 0);
    EXPECT_EQ(VTLSetString3W(VTL_LINK_ADD, nullptr), 0);
    EXPECT_EQ(VTLGetInteger3EZ(VTL_EI_LINK_COUNT), 1);

    // References: 17005 keeps them, and is found only the same way.
    EXPECT_EQ(VTLSetString3W(VTL_LINK_ADD_NO_DECODE, u"http://h/a&amp;b"), 1);
    EXPECT_EQ(VTLGetInteger5EZW(VTL_LINK_CODE_NO_DECODE, u"http://h/a&amp;b"), 1);
    EXPECT_EQ(code(u"http://h/a&amp;b"), -1);
    // A size beyond 32 bits saturates; image sizes are found without the text's query and fragment.
    EXPECT_EQ(VTLSetString3(VTL_LINK_ADD, "http://h/big.png"), 2);
    LinkClass *big = state().linkArray.getLinkAt(2);
    big->contentLength = 5000000000;
    // The length of 5000000000 does not fit the 32-bit result, so the largest value, 2147483647,
    // is returned instead of a wrapped number.
    EXPECT_EQ(VTLGetInteger5EZ(VTL_LINK_SIZE, "http://h/big.png"), 2147483647);
    big->imageInfo = std::make_unique<ImageInfoClass>();
    big->imageInfo->width = 640;
    // A width of 640 alone is not yet an image size: the answer stays 0 and the height reads -1
    // until both are set.
    EXPECT_EQ(VTLGetInteger5EZW(VTL_LINK_HAS_IMAGE_SIZE, u"http://h/big.png?q#f"), 0);
    EXPECT_EQ(VTLGetInteger5EZW(VTL_LINK_IMAGE_HEIGHT, u"http://h/big.png?q#f"), -1);
    big->imageInfo->height = 480;
    EXPECT_EQ(VTLGetInteger5EZW(VTL_LINK_HAS_IMAGE_SIZE, u"http://h/big.png?q#f"), 1);
    EXPECT_EQ(VTLGetInteger5EZW(VTL_LINK_IMAGE_WIDTH, u"http://h/big.png#f"), 640);
    EXPECT_EQ(VTLGetInteger5EZW(VTL_LINK_IMAGE_HEIGHT, u"http://h/big.png"), 480);

    EXPECT_EQ(VTLSetString3W(VTL_HOST_VERSION, u"9.1"), 0);
    EXPECT_EQ(u8(VTLGetString3W(VTL_HOST_VERSION)), "9.1");
    // Identifier 17010 is accepted silently, while 17000 is refused with -2 and a report.
    EXPECT_EQ(VTLSetString3W(17010, u"x"), 0);
    EXPECT_TRUE(notices.notices().empty());
    EXPECT_EQ(VTLSetString3W(17000, u"x"), -2);
    expectOneReport(notices, "VTLSetString3W", kBadId);
}

TEST_F(LinkExportsTest, FiltersOutsideARun)
{
    const int32_t h = VTLGetNewHandle(VTL_NEW_VALIDATOR);
    LinkCheckingConfigClass &options = validatorObject(h).linkChecking;
    options.flags |= 4;
    options.alwaysGoodFilter = u"*.pdf";
    options.alwaysBadFilter = u"*example*";
    options.excludeFilter = u"EXAMPLE.NET";
    // The filters were written directly into the options, so the rebuild follows them and comes
    // before the first link. Links are judged when they are added, which is why codes can be read
    // below without a run.
    EXPECT_EQ(VTLSetInteger(h, VTL_VI_REBUILD_LINK_CHECK, 0), 0);
    // The rows fix which filter wins. The .pdf address matches both the good and the bad filter
    // and comes out good; the example.net address matches the bad and the exclude filter and comes
    // out excluded. The exclude filter has no wildcards, yet matches inside the address and
    // regardless of case.
    const struct {
        const char16_t *link;
        int32_t code;
        const char *status, *message;
    } cases[] = {
        {u"http://example.org/x.pdf", 22, "Always Good", "Matches always good filter \"*.pdf\"."},
        {u"http://www.example.net/a", 1, "Excluded", "Matches exclude filter \"EXAMPLE.NET\"."},
        {u"http://h/", 1, "[not checked]", ""},
    };
    for (const auto &c : cases) {
        VTLSetString3W(VTL_LINK_ADD, c.link);
        EXPECT_EQ(code(c.link), c.code) << u8(c.link);
        EXPECT_EQ(text(VTL_LINK_STATUS, c.link), c.status) << u8(c.link);
        EXPECT_EQ(text(VTL_LINK_MESSAGE, c.link), c.message) << u8(c.link);
    }
    // "12a" is no port number, so the address fails to parse and the link is settled with code 23
    // at once.
    VTLSetString3W(VTL_LINK_ADD, u"http://h:12a/");
    EXPECT_EQ(code(u"http://h:12a/"), 23);
    EXPECT_EQ(text(VTL_LINK_STATUS, u"http://h:12a/"), "Parse Error");
    const std::string why = text(VTL_LINK_MESSAGE, u"http://h:12a/");
    EXPECT_EQ(why.rfind("Parse error(s): ", 0), 0u) << why;
    // The message must end in exactly one full stop. The length is tested first because the index
    // size() - 2 would wrap around on a shorter text.
    EXPECT_TRUE(why.size() > 2 && why.back() == '.' && why[why.size() - 2] != '.') << why;
    // Settled links wait for no check.
    EXPECT_EQ(state().linkArray.pendingQueue.count(), 1);

    // The filters go with their validator.
    VTLFreeHandle(h, 0);
    // This address would match both the good and the bad filter, so code 1 shows that neither is
    // applied after the validator is freed.
    VTLSetString3W(VTL_LINK_ADD, u"http://example.org/y.pdf");
    EXPECT_EQ(code(u"http://example.org/y.pdf"), 1);
}

TEST_F(LinkExportsTest, SteeringOneLinkByIndex)
{
    VTLSetString3W(VTL_LINK_ADD, u"http://h/a");
    LinkClass *link = state().linkArray.getLinkAt(0);
    // Stands in for a finished check, so that a dropped result can be told from one that never
    // existed.
    link->setResult(4, u"200 - OK");
    EXPECT_EQ(VTLSetString7W(VTL_LINK_USER_NAME, 0, u"ann"), 0);
    EXPECT_EQ(VTLGetInteger6EZ(VTL_LINK_RESULT_CODE, 0), 1) << "a new user name drops the result";
    EXPECT_TRUE(link->hasFlags(linkflag::kHasCredentials));
    // The result is put back because the first change of name dropped it; the second, identical
    // name must then leave code 4 in place.
    link->setResult(4, u"200 - OK");
    EXPECT_EQ(VTLSetString7W(VTL_LINK_USER_NAME, 0, u"ann"), 0);
    EXPECT_EQ(VTLGetInteger6EZ(VTL_LINK_RESULT_CODE, 0), 4) << "the same name changes nothing";
    EXPECT_EQ(VTLGetInteger6EZ(VTL_LINK_VERDICT, 0), 2);
    // An empty user name takes the credentials away, unlike an empty password, which leaves the
    // stored one as it was.
    EXPECT_EQ(VTLSetString7W(VTL_LINK_USER_NAME, 0, u""), 0);
    EXPECT_FALSE(link->hasFlags(linkflag::kHasCredentials));

    EXPECT_EQ(VTLSetString7W(VTL_LINK_PASSWORD, 0, u"pw"), 0);
    EXPECT_EQ(VTLSetString7W(VTL_LINK_PASSWORD, 0, u""), 0);
    StrStoreW out;
    EXPECT_EQ(u8(link->getStringLocked(out, LinkClass::kPassword)), "pw") << "an empty password is ignored";
    EXPECT_EQ(VTLSetString7(VTL_LINK_USER_AGENT, 0, ""), 0);
    EXPECT_EQ(u8(link->getStringLocked(out, LinkClass::kUserAgent)), "(not specified)");
    EXPECT_EQ(VTLSetString7W(VTL_LINK_FOUND_IN, 0, u"HTML Manifest"), 0);
    EXPECT_EQ(link->linkOptions.load(), 1);
    // Parameters and surrounding blanks are cut off before storing: " text/css ; charset=x"
    // becomes "text/css".
    EXPECT_EQ(VTLSetString7W(VTL_LINK_MEDIA_TYPE, 0, u" text/css ; charset=x"), 0);
    ASSERT_NE(link->expectedMediaType, nullptr);
    EXPECT_EQ(u8(*link->expectedMediaType), "text/css");
    EXPECT_EQ(VTLSetInteger6(VTL_LINK_RESET, 0, 1), 0);
    EXPECT_TRUE(notices.notices().empty());

    // Index 99 names no link.
    EXPECT_EQ(VTLSetString7W(VTL_LINK_USER_NAME, 99, u"x"), -3);
    expectOneReport(notices, "VTLSetString7W", "failed to set link username");
    notices.clear();
    EXPECT_EQ(VTLSetInteger6(VTL_LINK_RESET, 99, 1), -6);
    expectOneReport(notices, "VTLSetInteger6", "link index is incorrect- no such link");
    notices.clear();
    // Setting a media type or flags on an unknown index is accepted without a report, unlike the
    // user name (-3) and the reset (-6) above.
    EXPECT_EQ(VTLSetString7W(VTL_LINK_MEDIA_TYPE, 99, u"x"), 0);
    EXPECT_EQ(VTLSetFlag6(VTL_LINK_FLAGS, 99, 1, 1), 0);
    EXPECT_EQ(VTLGetInteger6EZ(VTL_LINK_RESULT_CODE, 99), -1);
    EXPECT_TRUE(notices.notices().empty());
    EXPECT_EQ(VTLSetString7W(28006, 0, u"x"), -2);
    expectOneReport(notices, "VTLSetString7W", kBadId);
    notices.clear();
    // Index 0 is valid here, so the refusal with -4 is due to the null pointer alone.
    EXPECT_EQ(VTLGetInteger6(VTL_LINK_RESULT_CODE, 0, nullptr), -4);
    expectOneReport(notices, "VTLGetInteger6", "value pointer is nullptr");
}

TEST_F(LinkExportsTest, VerdictsFollowTheCurrentConfiguration)
{
    const int32_t h = VTLGetNewHandle(VTL_NEW_VALIDATOR);
    // Verdicts are worked out when they are read, from the configuration made current here. The
    // stored result of the first link stays the same below, yet its verdict changes with the
    // options.
    SetCurrentConfig(validatorObject(h));
    VTLSetString3W(VTL_LINK_ADD, u"http://h/moved");
    VTLSetString3W(VTL_LINK_ADD, u"http://h/private");
    LinkClass *moved = state().linkArray.getLinkAt(0);
    moved->setResult(6, u"DNS OK");
    moved->setFlags(linkflag::kRedirected | linkflag::kTemporaryRedirect);
    ASSERT_EQ(VTLGetFlag(h, VTL_VF_LINK_CHECKING, 64), 1) << "temporary redirects count as good by default";
    EXPECT_EQ(VTLGetInteger6EZ(VTL_LINK_VERDICT, 0), 2);
    // With flag 64 off, a temporary redirect no longer counts as good and takes the type set for
    // redirected links, so the verdict goes from 2 to 3.
    VTLSetFlag(h, VTL_VF_LINK_CHECKING, 64, 0);
    VTLSetInteger(h, VTL_VI_REDIRECTED_LINKS_TYPE, 3);
    EXPECT_EQ(VTLGetInteger5EZW(VTL_LINK_VERDICT_OF, u"http://h/moved"), 3);

    LinkClass *locked = state().linkArray.getLinkAt(1);
    locked->setResult(5, u"401 - Unauthorized");
    locked->setFlags(linkflag::kAuthorizationRequired);
    EXPECT_EQ(VTLGetInteger6EZ(VTL_LINK_VERDICT, 1), 2);
    // The flag belongs to the engine, not to the validator: it turns the verdict for a link that
    // demands authorization from 2 into 4, and is cleared again before the next reading.
    VTLSetFlag2(VTL_EF_ENGINE, 8, 1);
    EXPECT_EQ(VTLGetInteger6EZ(VTL_LINK_VERDICT, 1), 4);
    VTLSetFlag2(VTL_EF_ENGINE, 8, 0);
    // A reset forgets the demand for authorization, so a later failure shows as one.
    EXPECT_EQ(VTLSetInteger6(VTL_LINK_RESET, 1, 1), 0);
    // The code is 5 as before, but without the authorization flag the verdict is now 3 instead of
    // 2.
    locked->setResult(5, u"404 - Not Found");
    EXPECT_EQ(VTLGetInteger6EZ(VTL_LINK_VERDICT, 1), 3);
    EXPECT_TRUE(notices.notices().empty());
}

TEST_F(LinkExportsTest, MediaTypeQuestions)
{
    // Types are compared without regard to case, and one type may answer several questions:
    // image/svg+xml is not binary but does count as a font. Null, an empty text and a bare "xml"
    // or "image" get 0, not an error.
    const struct {
        int32_t id;
        const char16_t *type;
        int32_t answer;
    } cases[] = {
        {VTL_MT_READABLE, u"text/html", 1},
        {VTL_MT_READABLE, u"application/xhtml+xml", 1},
        {VTL_MT_READABLE, u"image/png", 0},
        {VTL_MT_READABLE, u"Application/JSON", 1},
        {VTL_MT_READABLE, u"", 0},
        {VTL_MT_BINARY, u"application/pdf", 1},
        {VTL_MT_BINARY, u"image/svg+xml", 0},
        {VTL_MT_BINARY, u"text/plain", 0},
        {VTL_MT_BINARY, u"image/png", 1},
        {VTL_MT_BINARY, u"application/x+binary", 1},
        {VTL_MT_XML, u"application/rss+xml", 1},
        {VTL_MT_XML, u"xml", 0},
        {VTL_MT_XML, nullptr, 0},
        {VTL_MT_CSS, u"TEXT/CSS", 1},
        {VTL_MT_SCRIPT, u"text/vbscript", 1},
        {VTL_MT_JSON, u"text/x-json", 1},
        {VTL_MT_PNG, u"image/png", 1},
        {VTL_MT_PNG, u"image/gif", 0},
        {VTL_MT_WOFF2, u"application/font-woff2", 1},
        {VTL_MT_FONT, u"font/ttf", 1},
        {VTL_MT_FONT, u"image/svg+xml", 1},
        {VTL_MT_FONT, u"text/plain", 0},
        {VTL_FONT_FAMILY_NAME, u"Georgia", 1},
        {VTL_FONT_FAMILY_NAME, u"no such font", 0},
        // The JavaScript types are read as text and are scripts.
        {VTL_MT_JAVASCRIPT, u"Text/JavaScript1.5", 1},
        {VTL_MT_JAVASCRIPT, u"text/plain", 0},
        {VTL_MT_READABLE, u"application/x-javascript", 1},
        {VTL_MT_BINARY, u"application/zip", 1},
        {VTL_MT_SCRIPT, u"application/ecmascript", 1},
        {VTL_MT_SCRIPT, u"text/css", 0},
        // Known image, audio and video types as the value checks classify them.
        {VTL_MT_IMAGE, u"image/png", 1},
        {VTL_MT_IMAGE, u"image", 0},
        {VTL_MT_IMAGE, u"text/html", 0},
        {VTL_MT_AUDIO, u"audio/mpeg", 1},
        {VTL_MT_AUDIO, u"video/mp4", 0},
        {VTL_MT_VIDEO, u"video/mp4", 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VTLGetInteger5EZW(c.id, c.type), c.answer) << c.id << " " << (c.type ? u8(c.type) : "(null)");
    EXPECT_TRUE(notices.notices().empty());
    // The short form has no separate status, so the error code -3 comes back as the value itself;
    // the report names VTLGetInteger5W, not the function called.
    EXPECT_EQ(VTLGetInteger5EZW(25023, u"x"), -3);
    expectOneReport(notices, "VTLGetInteger5W", kBadId);
}

TEST_F(LinkExportsTest, PathMapsAndTexts)
{
    // The first validator made is the link-check validator.
    const int32_t h = VTLGetNewHandle(VTL_NEW_VALIDATOR);
    LinkCheckingConfigClass &options = validatorObject(h).linkChecking;
    options.configFileName = fromUtf8(dir.file("none.xml"));
    ASSERT_EQ(options.LoadLinkCheckerCfg(nullptr, nullptr), 0);
    // Both bases are prefixes of "/srv/site/a.html", and the longer one is entered first. One
    // target is a file address and the other a web address, so the three kinds of question can be
    // told apart.
    for (const auto &[base, target] :
         {std::pair{u"/srv/site/", u"file:///var/www/"}, std::pair{u"/srv/", u"http://h/"}}) {
        QzNodeClassW *entry = options.pathMapSet->addChildElement(u"pathmapcfg", 0);
        entry->addAttribute(u"basebeginswith", base);
        entry->addAttribute(u"mapto", target);
    }
    EXPECT_EQ(text(VTL_PATH_MAP, u"/srv/site/a.html"), "file:///var/www/");
    // The web question passes over the file target and goes on to the next matching base. The
    // answer is the target alone, without the rest of the path.
    EXPECT_EQ(text(VTL_PATH_MAP_WEB, u"/srv/site/a.html"), "http://h/");
    // Holds the base matched by the question just asked, so it has to be read before the next one.
    EXPECT_EQ(u8(state().pathMapText), "/srv/");
    EXPECT_EQ(text(VTL_PATH_MAP_LOCAL, u"/srv/site/a.html"), "file:///var/www/");
    EXPECT_EQ(text(VTL_PATH_MAP, u"/home/a.html"), "(null)");
    EXPECT_EQ(text(VTL_DECODED_TEXT, u"a&amp;b"), "a&b");
    EXPECT_EQ(std::string(VTLGetString5(VTL_DECODED_TEXT, "x&lt;")), "x<");
    // Identifier 24009 gives null without a report, whereas 24012 at the end gives null and
    // reports a bad identifier.
    EXPECT_EQ(text(24009, u"x"), "(null)");
    // The CSS reference of the first validator's configuration.
    EXPECT_EQ(text(VTL_CSS_SYNTAX_TEXT, u"calc"), "(null)") << "no configuration yet";
    // The same question was answered with null above; the syntax texts become available once the
    // configuration store exists.
    validatorObject(h).ensureCfgStore();
    EXPECT_NE(text(VTL_CSS_SYNTAX_TEXT, u"CALC").find("calc("), std::string::npos)
        << text(VTL_CSS_SYNTAX_TEXT, u"calc");
    EXPECT_EQ(text(VTL_CSS_SYNTAX_TEXT, u"no-such-function"), "(null)");
    EXPECT_TRUE(notices.notices().empty());
    EXPECT_EQ(text(24012, u"x"), "(null)");
    expectOneReport(notices, "VTLGetString5W", kBadId);
}

TEST_F(LinkExportsTest, LinksOfACheckedDocumentAndJobVariables)
{
    const int32_t result = VTLGetNewHandle(VTL_NEW_RESULT);
    const int32_t job = VTLGetNewHandle(VTL_NEW_JOB);
    const int32_t validator = VTLGetNewHandle(VTL_NEW_VALIDATOR);
    VTLSetStringW(result, VTL_RS_DOCUMENT_URL, u"http://h/a/b.html");
    auto resolved = [&](int32_t id, const char16_t *link) {
        const char16_t *t = VTLGetString8W(result, id, link);
        return t ? u8(t) : "(null)";
    };
    EXPECT_EQ(resolved(VTL_RESOLVE_LINK, u"../c.html#f"), "http://h/c.html#f");
    // The document form also trims the blanks around the link and decodes its references before
    // resolving it.
    EXPECT_EQ(resolved(VTL_RESOLVE_DOCUMENT_LINK, u" x&amp;y.html\t"), "http://h/a/x&y.html");
    EXPECT_EQ(resolved(VTL_RESOLVE_LINK, u"data:,x"), "data:,x");
    EXPECT_EQ(resolved(VTL_RESOLVE_LINK, u"http://h:12a/"), "(null)");
    EXPECT_EQ(VTLGetString9W(result, 49000, 0, 0), nullptr);
    EXPECT_TRUE(notices.notices().empty()) << "an unresolved link is no failure";
    // A validator handle exists but is of the wrong kind, which is reported as a bad identifier;
    // handle 99 below does not exist and is reported as a bad handle.
    EXPECT_EQ(VTLGetString8W(validator, VTL_RESOLVE_LINK, u"x"), nullptr);
    expectOneReport(notices, "VTLGetString8W", kBadId);
    notices.clear();
    EXPECT_EQ(VTLGetString8W(99, VTL_RESOLVE_LINK, u"x"), nullptr);
    expectOneReport(notices, "VTLGetString8W", "bad handle");

    // A named variable of the job; a Unicode charset in the HTTP header sets job flag 0x800000.
    notices.clear();
    EXPECT_EQ(VTLSetString8W(job, VTL_JOB_VARIABLE, u"HTTPHEADERCHARSET", u"UTF-8"), 0);
    EXPECT_EQ(VTLGetFlag(job, VTL_JF_FLAGS, 0x800000), 1);
    auto *jobObject = static_cast<JobClass *>(findHandle(job, ValidatorBaseClass::kJob));
    ASSERT_NE(jobObject->customFormat, nullptr);
    ASSERT_NE(jobObject->customFormat->find(u"HTTPHEADERCHARSET"), nullptr);
    // A second job is needed because the first already carries the flag; a charset that is not
    // Unicode must leave it unset.
    const int32_t other = VTLGetNewHandle(VTL_NEW_JOB);
    EXPECT_EQ(VTLSetString8(other, VTL_JOB_VARIABLE, "httpheadercharset", "iso-8859-1"), 0);
    EXPECT_EQ(VTLGetFlag(other, VTL_JF_FLAGS, 0x800000), 0);
    EXPECT_TRUE(notices.notices().empty());
    // Each row fails for a different reason and has its own code: unknown handle -2, validator -3,
    // job with an unknown identifier -4, result -5. The last three share one report text, so the
    // code alone tells them apart.
    const struct {
        int32_t handle, id, code;
        const char *text;
    } failures[] = {
        {99, VTL_JOB_VARIABLE, -2, "bad handle"},
        {validator, VTL_JOB_VARIABLE, -3, kBadId},
        {job, 37001, -4, kBadId},
        {result, VTL_JOB_VARIABLE, -5, kBadId},
    };
    for (const auto &f : failures) {
        notices.clear();
        EXPECT_EQ(VTLSetString8W(f.handle, f.id, u"a", u"b"), f.code);
        expectOneReport(notices, "VTLSetString8W", f.text);
    }
}

} // namespace
} // namespace vtl::test
