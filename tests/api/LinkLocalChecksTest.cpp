// A host's type-7 job over links that need no network, read back through the link exports.
#include "api/LinkCheckTestUtil.h"
#include "support/ApiTestUtil.h"

#include <filesystem>
#include <fstream>

namespace vtl::test {
namespace {

class LinkLocalChecksTest : public AttachedEngine {};

std::string statusOf(const std::u16string &link)
{
    const char16_t *text = VTLGetString5W(VTL_LINK_STATUS, link.c_str());
    return text ? u8(text) : "(none)";
}
std::string messageOf(const std::u16string &link)
{
    const char16_t *text = VTLGetString5W(VTL_LINK_MESSAGE, link.c_str());
    return text ? u8(text) : "";
}

TEST_F(LinkLocalChecksTest, ATypeSevenJobJudgesLinksWithoutNetwork)
{
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "site");
    std::ofstream(dir.file("site/index.html")) << "<p>x</p>";
    const unsigned char png[33] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0,    0, 0, 13, 'I', 'H', 'D', 'R',
                                   0,    0,   2,   0x80, 0,    0,    1,    0xE0};
    std::ofstream(dir.file("photo.gif"), std::ios::binary).write(reinterpret_cast<const char *>(png), sizeof png);
    const std::u16string root = fromUtf8("file://" + dir.path().string());
    const std::u16string index = root + u"/site/index.html";
    const std::u16string photo = root + u"/photo.gif";
    const std::u16string pixel =
        u"data:image/gif;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==";
    const std::u16string links[] = {u"JavaScript:History.Back()", u"file:c:/page.htm", u"data:,A%2", u"tel:", index,
                                    photo, pixel};
    for (const std::u16string &link : links)
        VTLSetString3W(VTL_LINK_ADD, link.c_str());
    const int32_t validator = newLinkValidator(0);
    EXPECT_EQ(VTLRunJob(nullptr, validator, newLinkJob(nullptr), 1), 0);

    EXPECT_EQ(VTLGetInteger5EZW(VTL_LINK_CODE_OF, links[0].c_str()), 13);
    EXPECT_EQ(statusOf(links[0]), "BAD - Case");
    EXPECT_EQ(messageOf(links[0]), "Should be history.back(); JavaScript is case sensitive.");
    EXPECT_EQ(VTLGetInteger5EZW(VTL_LINK_CODE_OF, links[1].c_str()), 23);
    EXPECT_EQ(messageOf(links[1]), "Does not start correctly with file://");
    EXPECT_EQ(statusOf(links[2]), "Bad Percent-encoding");
    EXPECT_EQ(VTLGetInteger5EZW(VTL_LINK_CODE_OF, links[3].c_str()), 27);
    EXPECT_EQ(messageOf(links[3]), "missing telephone number after tel:");
    EXPECT_EQ(VTLGetInteger5EZW(VTL_LINK_CODE_OF, index.c_str()), 22);
    EXPECT_EQ(statusOf(index), "File Exists");
    EXPECT_EQ(VTLGetInteger5EZW(VTL_LINK_SIZE, index.c_str()), 8);
    EXPECT_EQ(statusOf(photo), "Incorrect File Extension");
    EXPECT_EQ(messageOf(photo), "PNG: 640x480 (WxH)., File: " + dir.path().string() + "/photo.gif");
    EXPECT_EQ(VTLGetInteger5EZW(VTL_LINK_IMAGE_WIDTH, photo.c_str()), 640);
    EXPECT_EQ(statusOf(pixel), "Bad Media Type");
    EXPECT_EQ(VTLGetInteger5EZW(VTL_LINK_HAS_IMAGE_SIZE, pixel.c_str()), 1);
    EXPECT_EQ(VTLGetInteger5EZW(VTL_LINK_IMAGE_HEIGHT, pixel.c_str()), 1);
}

} // namespace
} // namespace vtl::test
