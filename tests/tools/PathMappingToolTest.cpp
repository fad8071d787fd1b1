// Applying the path mapping to a document: which values are rewritten, how, and a document that
// no path map covers.
#include "platform/xml/QzNodeClassW.h"
#include "ToolTestUtil.h"
#include "support/HeapMeter.h"

namespace vtl::test {
namespace {

constexpr char kSite[] = "https://www.example.com/site/";

class PathMappingToolTest : public ToolJobFixture {
protected:
    void SetUp() override
    {
        ToolJobFixture::SetUp();
        // The first validator is the one whose path maps apply.
        LinkCheckingConfigClass &links = options().linkChecking;
        links.configFileName = fromUtf8(dir.file("linkcheckercfg.xml"));
        ASSERT_EQ(links.LoadLinkCheckerCfg(nullptr, nullptr), 0);
        QzNodeClassW *entry = links.pathMapSet->addChildElement(u"pathmapcfg", 0);
        entry->addAttribute(u"basebeginswith", fromUtf8(dir.file("site")).c_str());
        entry->addAttribute(u"mapto", u"https://www.example.com/site/");
    }

    // The tool's output for lines of a document of that name.
    std::vector<std::string> mapped(const std::string &name, std::initializer_list<std::u16string_view> lines)
    {
        job = newTextJob(16, lines);
        VTLSetStringW(job, VTL_JS_FILE_NAME, fromUtf8(dir.file(name)).c_str());
        const int32_t result = VTLRunJob(nullptr, validator(), job, 0);
        EXPECT_GE(result, 0);
        EXPECT_FALSE(unchanged(result));
        return output(result);
    }

    TempDir dir;
};

TEST_F(PathMappingToolTest, LinksGetTheirMappedAddresses)
{
    const std::string site = kSite;
    const struct {
        std::u16string_view in;
        std::string out;
    } cases[] = {
        {u"<img src=\"img/logo.png\">", "<img src=\"" + site + "img/logo.png\">"},
        {u"<a href=page.html>", "<a href=\"" + site + "page.html\">"},
        {u"<A HREF = 'x.html'>", "<A HREF = '" + site + "x.html'>"},
        {u"<a href=\"/top.html\">", "<a href=\"" + site + "top.html\">"},
        {u"background: url( img/bg.png )", "background: url( " + site + "img/bg.png )"},
        {u"<a href=\"mailto:a@b.c\"><img src='data:,x'>", "<a href=\"mailto:a@b.c\"><img src='data:,x'>"},
        // The name is found inside longer names, but only right before "=".
        {u"<i data-src=a.png srcset=b.png>", "<i data-src=\"" + site + "a.png\" srcset=b.png>"},
        // A value that cannot be resolved keeps its text, in quotes.
        {u"<a href=../../../../x>", "<a href=\"../../../../x\">"},
        // An unclosed value stops its own pass only.
        {u"url(c.png) <img src='b.png'> <a href=\"a.html <a href=d.html>",
         "url(" + site + "c.png) <img src='" + site + "b.png'> <a href=\"a.html <a href=d.html>"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mapped("site/page.html", {c.in}), std::vector<std::string>{c.out});
}

TEST_F(PathMappingToolTest, AValueMayStartTheNextLine)
{
    EXPECT_EQ(mapped("site/page.html", {u"<a href=", u"next.html>"}),
              (std::vector<std::string>{"<a href=", "\"" + std::string(kSite) + "next.html\">"}));
    EXPECT_EQ(mapped("site/page.html", {u"<a href=", u"", u"next.html>"}),
              (std::vector<std::string>{"<a href=", "", "next.html>"}));
}

// Every link of a page written on one line is rewritten in one building of the line: the heap the
// tool takes grows as the line does. A line rebuilt per link took the square of its length. At
// most a few copies of the new line are held at once (it was stored by copying it twice beside
// the spare copy of the passes).
TEST_F(PathMappingToolTest, ALineOfManyLinksIsBuiltOnce)
{
    constexpr int kLinks = 1000;
    size_t peak = 0;
    size_t lineBytes = 0;
    auto heapOf = [&](int links) {
        std::u16string line;
        std::string expected;
        for (int i = 0; i < links; ++i) {
            line += u"<a href=p.html><img src='i.png'> ";
            expected += "<a href=\"" + std::string(kSite) + "p.html\"><img src='" + kSite + "i.png'> ";
        }
        job = newTextJob(16, {line});
        VTLSetStringW(job, VTL_JS_FILE_NAME, fromUtf8(dir.file("site/page.html")).c_str());
        size_t bytes = 0;
        int32_t result = -1;
        {
            HeapMeter meter;
            result = VTLRunJob(nullptr, validator(), job, 0);
            bytes = meter.taken();
            peak = meter.peak();
        }
        EXPECT_EQ(output(result), std::vector<std::string>{expected});
        lineBytes = expected.size() * sizeof(char16_t);
        return bytes;
    };
    heapOf(kLinks / 4);
    const size_t small = heapOf(kLinks);
    const size_t large = heapOf(4 * kLinks);
    EXPECT_LT(double(large), 4.4 * double(small)) << small << " bytes against " << large;
    EXPECT_LT(peak, 4 * lineBytes) << peak << " bytes held for a line of " << lineBytes;
}

TEST_F(PathMappingToolTest, DocumentsNoMapCoversAreCopied)
{
    EXPECT_EQ(mapped("other/page.html", {u"<a href=page.html>", u""}),
              (std::vector<std::string>{"<a href=page.html>", ""}));
    EXPECT_EQ(mapped("sitemap/page.html", {u"<img src=x.png>"}), std::vector<std::string>{"<img src=x.png>"});
}

} // namespace
} // namespace vtl::test
