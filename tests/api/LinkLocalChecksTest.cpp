// A host's type-7 job over links that need no network, read back through the link exports; and a
// later validation that compares image attributes with the sizes that job measured.
#include "api/LinkCheckTestUtil.h"
#include "support/ApiTestUtil.h"
#include "support/JobTestUtil.h"
#include "linkcheck/LinkClass.h"
#include "support/PrivateHome.h"

#include <chrono>
#include <filesystem>
#include <fstream>

namespace vtl::test {
namespace {

class LinkLocalChecksTest : public PrivateHome {
protected:
    void SetUp() override
    {
        PrivateHome::SetUp();
        std::filesystem::create_directory(site.path() / "site");
        std::ofstream(site.file("site/index.html")) << "<p>x</p>";
        writeBytes("photo.gif", pngHeader(640, 480));
    }

    // The first 33 bytes of a PNG image of the given size.
    static std::string pngHeader(uint32_t width, uint32_t height)
    {
        std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
        for (uint32_t v : {width, height})
            for (int shift = 24; shift >= 0; shift -= 8)
                bytes += static_cast<char>(v >> shift & 0xFF);
        bytes.resize(33, '\0');
        return bytes;
    }
    void writeBytes(const std::string &name, const std::string &bytes)
    {
        std::ofstream(site.file(name), std::ios::binary) << bytes;
    }
    std::u16string fileUrl(const std::string &name) { return fromUtf8("file://" + site.file(name)); }

    // Runs a link-check job over the queued links and waits for its end.
    void runLinkCheck(int32_t validator) { ASSERT_EQ(VTLRunJob(nullptr, validator, newLinkJob(nullptr), 1), 0); }

    TempDir site;
};

constexpr char16_t kPngPixel[] =
    u"iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==";

TEST_F(LinkLocalChecksTest, ATypeSevenJobJudgesLinksWithoutNetwork)
{
    const std::u16string index = fileUrl("site/index.html");
    const std::u16string photo = fileUrl("photo.gif");
    const std::u16string pixel = u"data:image/gif;base64," + std::u16string(kPngPixel);
    const struct {
        std::u16string link;
        int32_t code;
        std::string status, message;
        bool messagePrefix = false;
    } cases[] = {
        {u"JavaScript:History.Back()", 13, "BAD - Case", "Should be history.back(); JavaScript is case sensitive."},
        {u"javascript:history.back();", 12, "OK", ""},
        {u"javascript:void(0)", 1, "[not checked]", ""},
        {u"file:c:/page.htm", 23, "Bad Format", "Does not start correctly with file://"},
        {u"file:///c|/page.htm", 23, "Bad Format", "Vertical bar incorrectly used in place of colon?"},
        {u"file:///c:\\page.htm", 23, "Bad Format", "Use forward slashes (not backslashes) to delimit paths."},
        {u"data:text/plain;charset=utf8,x", 23, "Bad charset",
         "Charset \"utf8\" not recognized (should this be \"utf-8\" instead?)."},
        {u"data:image/png;base64,AAA", 23, "Bad Base64 Encoding",
         "Found error in base64 encoding: base64 string length is 3 but it must be a multiple of 4."},
        {u"data:,A%2", 23, "Bad Percent-encoding", "Check the percent-encoding of the data."},
        {u"data:text/plain;charset=utf-8;base64,/w==", 23, "Bad UTF-8 Encoding",
         "Found error in utf-8 encoding (after base64 decode): Found bad byte(s) at position ", true},
        {pixel, 23, "Bad Media Type", "PNG: 1x1 (WxH)."},
        {u"data:text/plain,x", 25, "Bad Media Type",
         "Expected a CSS media type like \"text/css\" but got \"text/plain\" instead (link was specified to contain "
         "CSS)."},
        {u"tel:", 27, "Parse Error", "missing telephone number after tel:"},
        {index, 22, "File Exists", "File: " + site.file("site/index.html")},
        {fileUrl("site/"), 8, "Directory Exists", ""},
        {photo, 23, "Incorrect File Extension", "PNG: 640x480 (WxH)., File: " + site.file("photo.gif")},
    };
    for (const auto &c : cases) {
        const int32_t at = VTLSetString3W(VTL_LINK_ADD, c.link.c_str());
        ASSERT_GE(at, 0) << u8(c.link);
        if (c.link == u"data:text/plain,x") {
            ASSERT_EQ(VTLSetFlag6(VTL_LINK_FLAGS, static_cast<uint32_t>(at), VTL_LINK_EXPECT_CSS, 1), 0);
        }
    }
    // Stored as written, fragment and all, and held until released.
    const std::u16string hashes = u"file:///c:/a#b#c";
    const int32_t verbatim = VTLSetString3W(VTL_LINK_ADD_VERBATIM, hashes.c_str());
    ASSERT_GE(verbatim, 0);
    ASSERT_EQ(VTLSetFlag6(VTL_LINK_FLAGS, static_cast<uint32_t>(verbatim), VTL_LINK_HELD, 0), 0);

    runLinkCheck(newLinkValidator(0));

    for (const auto &c : cases) {
        EXPECT_EQ(linkCodeOf(c.link), c.code) << u8(c.link);
        EXPECT_EQ(linkStatusOf(c.link), c.status) << u8(c.link);
        const std::string message = linkMessageOf(c.link);
        if (c.messagePrefix)
            EXPECT_EQ(message.rfind(c.message, 0), 0u) << u8(c.link) << ": " << message;
        else
            EXPECT_EQ(message, c.message) << u8(c.link);
    }
    // Found by its index: looking a text up cuts its fragment.
    EXPECT_EQ(VTLGetInteger6EZ(VTL_LINK_RESULT_CODE, static_cast<uint32_t>(verbatim)), 23);
    StrStoreW why;
    state().linkArray.getLinkAt(static_cast<uint32_t>(verbatim))->getStringLocked(why, LinkClass::kMessage);
    EXPECT_EQ(u8(why), "The '#' character should be percent-encoded (%23) when it's part of the filename.");

    EXPECT_EQ(VTLGetInteger5EZW(VTL_LINK_SIZE, index.c_str()), 8);
    EXPECT_EQ(VTLGetInteger5EZW(VTL_LINK_HAS_IMAGE_SIZE, photo.c_str()), 1);
    EXPECT_EQ(VTLGetInteger5EZW(VTL_LINK_IMAGE_WIDTH, photo.c_str()), 640);
    EXPECT_EQ(VTLGetInteger5EZW(VTL_LINK_IMAGE_HEIGHT, photo.c_str()), 480);
    for (int32_t id : {VTL_LINK_HAS_IMAGE_SIZE, VTL_LINK_IMAGE_WIDTH, VTL_LINK_IMAGE_HEIGHT})
        EXPECT_EQ(VTLGetInteger5EZW(id, pixel.c_str()), 1) << id;
}

TEST_F(LinkLocalChecksTest, LetterCaseOfALocalFileFollowsTheOption)
{
    const std::u16string wrongCase = fileUrl("site/Index.html");
    const int32_t at = VTLSetString3W(VTL_LINK_ADD, wrongCase.c_str());
    ASSERT_GE(at, 0);
    const int32_t validator = newLinkValidator(0);
    ASSERT_EQ(VTLSetFlag(validator, VTL_VF_LINK_CHECKING, 2, 1), 0);
    runLinkCheck(validator);
    EXPECT_EQ(linkCodeOf(wrongCase), 23);
    EXPECT_EQ(linkStatusOf(wrongCase), "Incorrect Case");
    EXPECT_EQ(linkMessageOf(wrongCase), "File: " + site.file("site/Index.html"));

    // Checked afresh: its results dropped, then queued again.
    ASSERT_EQ(VTLSetInteger6(VTL_LINK_RESET, static_cast<uint32_t>(at), 1), 0);
    ASSERT_EQ(VTLSetFlag6(VTL_LINK_FLAGS, static_cast<uint32_t>(at), VTL_LINK_QUEUED, 0), 0);
    ASSERT_EQ(VTLSetFlag6(VTL_LINK_FLAGS, static_cast<uint32_t>(at), VTL_LINK_HELD, 0), 0);
    ASSERT_EQ(VTLSetFlag(validator, VTL_VF_LINK_CHECKING, 2, 0), 0);
    runLinkCheck(validator);
    EXPECT_EQ(linkCodeOf(wrongCase), 23);
    EXPECT_EQ(linkStatusOf(wrongCase), "File Not Found");
}

// Headers that lie about their size end the reading at once, without dimensions.
TEST_F(LinkLocalChecksTest, TruncatedAndLyingImageHeadersEndAtOnce)
{
    writeBytes("short.png", pngHeader(640, 480).substr(0, 20));
    std::string webp("RIFF\x20\0\0\0WEBPVP8X\xF8\xFF\xFF\xFF", 20);
    webp.resize(40, '\0');
    writeBytes("huge.webp", webp);
    const std::u16string links[] = {fileUrl("short.png"), fileUrl("huge.webp")};
    for (const std::u16string &link : links)
        ASSERT_GE(VTLSetString3W(VTL_LINK_ADD, link.c_str()), 0);
    const auto start = std::chrono::steady_clock::now();
    runLinkCheck(newLinkValidator(0));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    for (const std::u16string &link : links) {
        EXPECT_EQ(linkCodeOf(link), 22) << u8(link);
        EXPECT_EQ(VTLGetInteger5EZW(VTL_LINK_HAS_IMAGE_SIZE, link.c_str()), 0) << u8(link);
    }
    EXPECT_EQ(linkMessageOf(links[0]), "File: " + site.file("short.png"));
    EXPECT_EQ(linkMessageOf(links[1]), "WebP: 40 B., File: " + site.file("huge.webp"));
}

TEST_F(LinkLocalChecksTest, ImageAdviceComparesAttributesWithTheMeasuredSize)
{
    writeBytes("photo.png", pngHeader(640, 480));
    const std::string page = site.file("page.html");
    std::ofstream(page) << "<!DOCTYPE html>\n<html lang=\"en\"><head><title>t</title></head><body>\n"
                           "<img src=\"photo.png\" width=\"10\" height=\"480\" alt=\"x\">\n</body></html>\n";
    const std::u16string photo = fileUrl("photo.png");
    ASSERT_GE(VTLSetString3W(VTL_LINK_ADD, photo.c_str()), 0);
    runLinkCheck(newLinkValidator(0));
    ASSERT_EQ(VTLGetInteger5EZW(VTL_LINK_IMAGE_WIDTH, photo.c_str()), 640);

    const int32_t validator = VTLGetNewHandle(VTL_NEW_VALIDATOR | VTL_NEW_READ_OPTIONS | VTL_NEW_LOAD_CONFIGURATION);
    ASSERT_GE(validator, 0);
    const auto validate = [&] {
        const int32_t job = newTextJob(VTL_JOB_VALIDATE, {});
        VTLSetStringW(job, VTL_JS_FILE_NAME, fromUtf8(page).c_str());
        VTLSetFlag(job, VTL_JF_FLAGS, VTL_JOB_FILE_JOB | VTL_JOB_NO_VIEWER, 1);
        const int32_t result = VTLRunJob(nullptr, validator, job, 0);
        EXPECT_GE(result, 0);
        return findingWithId(result, 2007092600);
    };
    ASSERT_EQ(VTLSetFlag(validator, VTL_VF_PROGRAM_FLAG, 117, 0), 0);
    EXPECT_EQ(validate().type, 0) << "program flag 117 is off";
    ASSERT_EQ(VTLSetFlag(validator, VTL_VF_PROGRAM_FLAG, 117, 1), 0);
    const ListedFinding advice = validate();
    EXPECT_EQ(advice.type, msgtype::kWarning);
    EXPECT_EQ(advice.line, 3);
    EXPECT_EQ(advice.text.rfind("[117] The value for the \"width\" attribute is \"10\" but the actual image width is "
                                "\"640\".",
                                0),
              0u)
        << advice.text;
}

} // namespace
} // namespace vtl::test
