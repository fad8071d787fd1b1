// Images, image candidate and source size lists, input attributes by type and image links, as
// the shipped configuration checks them through the C interface.
#include "support/PrivateHome.h"
#include "vantrel/vtl.h"

#include <string>
#include <vector>

namespace vtl::test {
namespace {

constexpr std::u16string_view kImageHtml5 = u"<!DOCTYPE html>";
constexpr std::u16string_view kImageHtml4Transitional =
    u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">";
// Fields read by linkRows: kVariableHandles finds a variable of the result by name, and the other
// two read one element of it by index, as text or as an integer.
constexpr int32_t kVariableTexts = 20000;
constexpr int32_t kVariableHandles = 23000;
constexpr int32_t kVariableIntegers = 45000;

// One message of a result. check fills the members by position, so adding or reordering one means
// changing the initializer there too.
struct ImageFinding {
    int32_t type = 0;
    int32_t id = -1;
    std::string text;
    int32_t line = -1;
    int32_t column = -1;
};

// Holds one validator for the whole test, while each check builds a new job and replaces result.
// Anything read from result, linkRows included, therefore describes the latest check only, and the
// counts of an earlier page must be read before the next one is run.
class ImageInputChecksTest : public PrivateHome {
protected:
    void SetUp() override
    {
        // The base comes first because the validator reads options and loads its configuration
        // while it is being created.
        PrivateHome::SetUp();
        validator = VTLGetNewHandle(VTL_NEW_VALIDATOR | VTL_NEW_READ_OPTIONS | VTL_NEW_LOAD_CONFIGURATION);
        // A fatal failure in SetUp keeps the test body from running, so the tests need not look at
        // the handle again.
        ASSERT_GE(validator, 0);
    }

    // The body is line 3 of a page of the doctype.
    std::vector<ImageFinding> check(std::u16string_view body, std::u16string_view doctype = kImageHtml5,
                                    const char16_t *address = nullptr)
    {
        const int32_t job = VTLGetNewHandle(VTL_NEW_JOB);
        EXPECT_GE(job, 0);
        // Without an address the page has no known origin; the test of insecure resources passes
        // an https one, against which http links stand out.
        if (address)
            VTLSetStringW(job, VTL_JS_FILE_NAME, address);
        VTLSetInteger(job, VTL_JI_JOB_TYPE, VTL_JOB_VALIDATE);
        // Each appended text becomes one line: doctype 1, head 2, body 3, closing tags 4. The body
        // starts its line, so reported columns count from 1 at its first character. The copy into
        // a u16string supplies the terminating null that a view does not promise.
        for (std::u16string_view line :
             {doctype, std::u16string_view(u"<html lang=\"en\"><head><title>t</title></head><body>"), body,
              std::u16string_view(u"</body></html>")})
            VTLSetStringW(job, VTL_JS_APPEND_TEXT, std::u16string(line).c_str());
        // Kept in the member and not returned, so that tests can ask it for error counts and link
        // rows after the list of findings.
        result = VTLRunJob(nullptr, validator, job, 0);
        EXPECT_GE(result, 0);
        std::vector<ImageFinding> out;
        const int32_t count = VTLGetIntegerEZ(result, VTL_RI_MESSAGE_COUNT);
        // Messages are numbered from 1 up to and including the count, unlike the elements in
        // linkRows, which start at 0.
        for (int32_t n = 1; n <= count; ++n)
            out.push_back(
                {VTLGetInteger2EZ(result, VTL_RX_MESSAGE_TYPE, n), VTLGetInteger2EZ(result, VTL_RX_MESSAGE_ID, n),
                 u8(VTLGetString2W(result, VTL_RX_MESSAGE_TEXT, n)), VTLGetInteger2EZ(result, VTL_RX_MESSAGE_LINE, n),
                 VTLGetInteger2EZ(result, VTL_RX_MESSAGE_CHAR, n)});
        return out;
    }

    // Keeps the order of the messages, so element 0 is the first one reported with that ID.
    static std::vector<ImageFinding> withId(const std::vector<ImageFinding> &list, int32_t id)
    {
        std::vector<ImageFinding> out;
        for (const ImageFinding &f : list)
            if (f.id == id)
                out.push_back(f);
        return out;
    }

    static size_t countText(const std::vector<ImageFinding> &list, const std::string &part)
    {
        size_t n = 0;
        for (const ImageFinding &f : list)
            n += f.text.find(part) != std::string::npos;
        return n;
    }

    // The links table's rows as "link|type|flags|comment", separated by " ; ".
    std::string linkRows()
    {
        // The four variables are parallel lists, so one index describes one link across all of
        // them. A negative handle means the variable could not be found.
        const int32_t links = VTLGetInteger4EZW(result, kVariableHandles, u"links");
        const int32_t types = VTLGetInteger4EZW(result, kVariableHandles, u"linkstypes");
        const int32_t flags = VTLGetInteger4EZW(result, kVariableHandles, u"links_flags");
        const int32_t comments = VTLGetInteger4EZW(result, kVariableHandles, u"linkscomments");
        // A missing list or element becomes an empty string, so a row always has its four fields.
        auto text = [this](int32_t handle, int32_t i) {
            const char16_t *t = handle >= 0 ? VTLGetString4W(result, kVariableTexts, handle, i) : nullptr;
            return t ? u8(t) : std::string();
        };
        std::string out;
        // The number of rows is not asked for: the loop ends at the first index without a link
        // text. With a negative links handle it does not start, and the result is empty.
        for (int32_t i = 0; links >= 0 && VTLGetString4W(result, kVariableTexts, links, i); ++i)
            out += (out.empty() ? "" : " ; ") + text(links, i) + "|" + text(types, i) + "|" +
                   std::to_string(VTLGetInteger7EZ(result, kVariableIntegers, flags, i)) + "|" + text(comments, i);
        return out;
    }

    int32_t validator = -1;
    int32_t result = -1;
};

TEST_F(ImageInputChecksTest, ImageCandidateAndSourceSizeLists)
{
    const struct {
        std::u16string_view body;
        int32_t id;
        const char *text; // the whole text, or its beginning when it ends with "..."
        // Counted from 1 in the body. In the first case the tag name and src take columns 1 to 16,
        // srcset starts at 18, its opening quote is 25 and its value begins at 26. An empty srcset
        // is reported at the quote (25), a repeated descriptor at the descriptor itself (42), and
        // an empty sizes at the attribute name (38).
        int32_t column;
    } cases[] = {
        {u"<img src=\"a.png\" srcset=\"a.png 100w\" alt=\"x\">", 2019052800,
         "Because at least one image candidate string uses a width descriptor (w), the \"sizes\" attribute must also "
         "be present.",
         26},
        {u"<img src=\"a.png\" srcset=\"a.png 2x, b.png 2.0x\" alt=\"x\">", 2014011300,
         "This image descriptor is invalid. The pixel density descriptor 2.0x contains a value that has already been "
         "used with a previous image candidate string....",
         42},
        {u"<img src=\"a.png\" srcset=\"a.png 1x, , b.png 2x\" alt=\"x\">", 2014011300,
         "There seems to be a missing image candidate string or an extra comma near here.", 36},
        {u"<img src=\"a.png\" srcset=\"\" alt=\"x\">", 2016052404,
         "One or more image candidate strings must be specified here.", 25},
        {u"<img src=\"a.png\" srcset=\"a.png 100w 2x\" sizes=\"100vw\" alt=\"x\">", 2014011301,
         "This URL appears to contains more than one image descriptor. The URL must be followed by zero descriptors or "
         "one descriptor. Image descriptors may be one of the following: a positive integer followed by a lowercase "
         "'w' (for width) or a positive floating-point number followed by a lowercase 'x' (for pixel density).",
         26},
        {u"<img src=\"a.png\" srcset=\"a.png 100w\" sizes=\"\" alt=\"x\">", 2014102800,
         "The \"sizes\" attribute for this \"img\" element has a missing value. The value should be a valid source "
         "size list....",
         38},
        {u"<img src=\"a.png\" srcset=\"a.png 100w\" sizes=\"foo\" alt=\"x\">", 2014102801,
         "The value for the \"sizes\" attribute for this \"img\" element is invalid....", 45},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(c.body));
        const std::vector<ImageFinding> list = check(c.body);
        const std::vector<ImageFinding> found = withId(list, c.id);
        // Fatal, because the checks below index element 0; it also rejects a message given twice.
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].type, 1);
        const std::string text(c.text);
        // The three dots only mark the text as a beginning and are cut off before the comparison;
        // other texts must match in full.
        if (text.ends_with("..."))
            EXPECT_TRUE(found[0].text.starts_with(text.substr(0, text.size() - 3))) << found[0].text;
        else
            EXPECT_EQ(found[0].text, text);
        EXPECT_EQ(found[0].line, 3);
        EXPECT_EQ(found[0].column, c.column);
        // One finding, one message: the list draws nothing else.
        EXPECT_EQ(VTLGetIntegerEZ(result, VTL_RI_ERROR_COUNT), 1);
    }

    // Valid counterparts of the cases above: a width descriptor together with sizes, a candidate
    // without a descriptor beside a 2x one, and a source list inside picture. Only errors are
    // ruled out, so other kinds of message may still appear.
    for (const std::u16string_view fine :
         {u"<img src=\"a.png\" srcset=\"a.png 100w\" sizes=\"(max-width: 600px) 480px, 800px\" alt=\"x\">",
          u"<img src=\"a.png\" srcset=\"a.png, b.png 2x\" alt=\"x\">",
          u"<picture><source srcset=\"a.png 1x, b.png 2x\"><img src=\"a.png\" alt=\"x\"></picture>"}) {
        SCOPED_TRACE(u8(fine));
        check(fine);
        EXPECT_EQ(VTLGetIntegerEZ(result, VTL_RI_ERROR_COUNT), 0);
    }
}

TEST_F(ImageInputChecksTest, InputAttributesByTypeAndMaxBelowMin)
{
    // With no type attribute the control counts as a text input, so src is rejected with the
    // wording that explains this default.
    std::vector<ImageFinding> list = check(u"<input src=\"a.png\">");
    EXPECT_EQ(countText(list, "The \"src\" attribute does not apply for text type inputs (this control defaults to a "
                              "text control because the type is not specified with the \"type\" attribute). This "
                              "attribute applies only when type=\"image\". The \"alt\", \"height\", and \"src\" "
                              "attributes apply only to image buttons. Remove this attribute or change the input type "
                              "to type=\"image\"."),
              1u);
    EXPECT_EQ(VTLGetIntegerEZ(result, VTL_RI_ERROR_COUNT), 1);

    list = check(u"<input type=\"text\" alt=\"x\">");
    ASSERT_EQ(withId(list, 2011090207).size(), 1u);
    EXPECT_EQ(withId(list, 2011090207)[0].type, 1);

    std::u16string six;
    // Six offending inputs are one more than the five messages expected below, which shows that
    // this message stops after five.
    for (int i = 0; i < 6; ++i)
        six += u"<input type=\"number\" size=\"4\">";
    list = check(six);
    const std::vector<ImageFinding> legacy = withId(list, 2018022604);
    ASSERT_EQ(legacy.size(), 5u);
    EXPECT_TRUE(
        legacy[0].text.starts_with("The \"maxlength\" and \"size\" attributes do not apply when type=\"number\" "
                                   "and shouldn't normally be used."));
    EXPECT_EQ(legacy[0].type, 2);

    // A text control without a type takes the text attributes.
    check(u"<input name=\"q\" size=\"20\" maxlength=\"40\" placeholder=\"Search\">");
    EXPECT_EQ(VTLGetIntegerEZ(result, VTL_RI_ERROR_COUNT), 0);

    // The max date lies a month before min. The message points at the max value: type takes
    // columns 8 to 18, max starts at 20, its quote is 24 and the date begins at 25.
    list = check(u"<input type=\"date\" max=\"2020-01-01\" min=\"2020-02-01\">");
    const std::vector<ImageFinding> below = withId(list, 2013080702);
    ASSERT_EQ(below.size(), 1u);
    EXPECT_EQ(below[0].text, "The \"max\" value is less than the \"min\" value. This is not allowed.");
    EXPECT_EQ(below[0].type, 1);
    EXPECT_EQ(below[0].column, 25);
    // Equal dates are accepted, so the comparison is strictly less than.
    EXPECT_TRUE(withId(check(u"<input type=\"date\" max=\"2020-01-01\" min=\"2020-01-01\">"), 2013080702).empty());
}

TEST_F(ImageInputChecksTest, PercentSizesAltTextAndImageLinks)
{
    // Again six for five messages; here the fifth one must also end with the note that no more
    // will follow.
    std::u16string six;
    for (int i = 0; i < 6; ++i)
        six += u"<img src=\"a.png\" alt=\"x\" width=\"100\" height=\"50%\">";
    std::vector<ImageFinding> list = check(six, kImageHtml4Transitional);
    const std::vector<ImageFinding> percent = withId(list, 2002080300);
    ASSERT_EQ(percent.size(), 5u);
    EXPECT_EQ(percent[0].type, 4);
    // All six images share one line, so this is the column in the first of them. The value of
    // width starts at 33, although the percent sign is in height, whose value starts at 46.
    EXPECT_EQ(percent[0].column, 33) << "at the width value";
    EXPECT_EQ(percent[0].text,
              "[5] Using a percent value for the \"height\" or \"width\" attribute with the \"img\" element may result "
              "in inconsistent rendering, especially when the images are in table cells. Note, however, that a percent "
              "value for these attributes is valid in HTML 4/XHTML.");
    EXPECT_TRUE(percent[4].text.ends_with(" This is the last time that this message will be generated. There may be "
                                          "more places where a percent value was used for these attributes."));

    // The two texts differ in case and in surrounding spaces, yet they must count as the same; the
    // message quotes the alt text as it was written.
    list = check(u"<img src=\"a.png\" alt=\"Logo\" title=\" logo \">");
    const std::vector<ImageFinding> same = withId(list, 2010051701);
    ASSERT_EQ(same.size(), 1u);
    EXPECT_TRUE(same[0].text.starts_with("The alt text is the same as the title text (\"Logo\")."));
    EXPECT_EQ(same[0].type, 2);

    // An alt without a value is recorded as missing in the comment of the link row.
    check(u"<img src=\"b.png\" alt>");
    EXPECT_EQ(linkRows(), "b.png|img src|544|Missing alt attribute, missing height and width.");
    // An empty src must not add a row to the links table.
    check(u"<img src=\"\" alt=\"x\">");
    EXPECT_EQ(linkRows(), "");
    // The height comes from the attribute and the width from the style, and together they count as
    // both present. Each srcset candidate gets a row of its own after the src row, with flags 512
    // instead of 544 and no comment.
    check(u"<img src=\"a.png\" srcset=\"b.png 1x, c.png 2x\" alt=\"x\" height=\"1\" style=\"width: 2px\">");
    EXPECT_EQ(linkRows(), "a.png|img src|544|Alt text is \"x\", height and width present. ; b.png|img srcset|512| ; "
                          "c.png|img srcset|512|");
}

TEST_F(ImageInputChecksTest, InsecureResourcesReportedOnce)
{
    // Five http resources on an https page, each reached in a different way: script, stylesheet,
    // icon, image source and image candidate.
    const std::vector<ImageFinding> list =
        check(u"<script src=\"http://e.com/a.js\"></script><link rel=\"stylesheet\" href=\"http://e.com/a.css\">"
              u"<link rel=\"icon\" href=\"http://e.com/i.png\"><img src=\"http://e.com/a.png\" alt=\"x\" "
              u"srcset=\"http://e.com/b.png 2x\">",
              kImageHtml5, u"https://example.com/page.html");
    // The closing quote is part of the searched text, so the full address must match. A count of
    // exactly 1 catches both a resource that was overlooked and one that was reported twice.
    for (const char *address : {"a.js", "a.css", "i.png", "a.png", "b.png"})
        EXPECT_EQ(countText(list, std::string("[126] The content link \"http://e.com/") + address + "\""), 1u)
            << address;
}

} // namespace
} // namespace vtl::test
