// runProgram 98 (image candidate lists of srcset and imagesrcset) and 101 (source size lists of
// sizes, imagesizes and heights), run by the start tags and attributes of a test configuration.
#include "rules/AttributeCheckJobTestUtil.h"

#include "support/TestUtil.h"

#include <algorithm>
#include <chrono>
#include <string>

namespace vtl::test {
namespace {

// For a list that is empty or holds only blanks and tabs. A no-break space is not counted as white
// space here, so it does not draw this finding.
constexpr int32_t kEmptyListId = 2016052404;
// Covers several faults of one descriptor: a wrong form such as "x" or "1.5.0x", a value of zero
// or below, a sign before a width, a value used before, and a comma after a descriptor with no
// candidate behind it.
constexpr int32_t kBadDescriptorId = 2014011300;
constexpr int32_t kManyDescriptorsId = 2014011301;
// For a candidate without a descriptor, which counts as 1x, when 1x is already taken. If the
// second 1x is written out, the finding is kBadDescriptorId instead.
constexpr int32_t kRepeatedOneXId = 2014073000;
// This id and the next say the same for two attributes: sizes with srcset, and imagesizes with
// imagesrcset. The two ids for a missing size list are paired in the same way.
constexpr int32_t kSizesNeedsWidthId = 2014073001;
constexpr int32_t kImageSizesNeedsWidthId = 2019053001;
constexpr int32_t kSizesMissingId = 2019052800;
constexpr int32_t kImageSizesMissingId = 2019053000;
// The filter for candidateIds. An id that is not listed here would be overlooked by the cases that
// expect no finding.
constexpr std::initializer_list<int32_t> kCandidateIds = {kEmptyListId,    kBadDescriptorId,    kManyDescriptorsId,
                                                          kRepeatedOneXId, kSizesNeedsWidthId,  kImageSizesNeedsWidthId,
                                                          kSizesMissingId, kImageSizesMissingId};
// The last sentence of both descriptor texts compared in TextsAndPlaces.
constexpr char kDescriptorSummary[] =
    "Image descriptors may be one of the following: a positive integer followed by a lowercase 'w' (for width) or a "
    "positive floating-point number followed by a lowercase 'x' (for pixel density).";

// Sets up the two checks in different places. The candidate check runs from the start tag, because
// it has to see srcset and sizes together; the size list check runs from the attribute it judges.
class SourceListChecksTest : public AttributeCheckJobTest {
protected:
    void SetUp() override
    {
        AttributeCheckJobTest::SetUp();
        option(1001, 0x200, false);
        tag(u"title");
        // The same program serves img and link, and the element decides which attributes are read:
        // srcset and sizes for img, imagesrcset and imagesizes for link.
        const int32_t img = tag(u"img", u"runProgram(98);", 2);
        const int32_t link = tag(u"link", u"runProgram(98);", 2);
        const int32_t ampImg = tag(u"amp-img");
        attribute(img, u"sizes", u"runProgram(101);");
        attribute(link, u"imagesizes", u"runProgram(101);");
        // heights gets findings of its own (2016083105 and 2016083106) although it runs the same
        // program as the other two attributes.
        attribute(ampImg, u"heights", u"runProgram(101);");
        // The list checked four times over, so that the check's own time outweighs the engine's.
        tag(u"x-timed", u"runProgram(98, 98, 98, 98);", 2);
    }

    std::string candidateIds(std::u16string_view body) { return idList(runBody(body), kCandidateIds); }

    // A source size list, the findings among ids that it draws, and the column of the first.
    struct SizeCase {
        std::u16string_view body;
        // The expected ids as idList writes them, or an empty string when none of the ids may
        // appear.
        const char *ids;
        // Counted from 1. It is compared only if something was found, so the cases without
        // findings simply carry 0.
        int32_t column;
    };
    // N is deduced from the array, so a test can add cases without stating their number.
    template <size_t N>
    void expectSizeFindings(const SizeCase (&cases)[N], std::initializer_list<int32_t> ids)
    {
        // The ids are filtered twice, once as text for the full set and once as records for the
        // position. Every id that a case may draw has to be passed in, or it stays unseen.
        for (const SizeCase &c : cases) {
            SCOPED_TRACE(u8(c.body));
            const int32_t result = runBody(c.body);
            EXPECT_EQ(idList(result, ids), c.ids);
            const std::vector<ListedFinding> found = withIds(result, ids);
            // Guards found[0]. An unexpectedly empty result has already been reported by the
            // comparison of the ids.
            if (!found.empty()) {
                EXPECT_EQ(found[0].column, c.column);
                EXPECT_EQ(found[0].type, 1);
            }
        }
    }
};

TEST_F(SourceListChecksTest, CandidatesAndDescriptors)
{
    // Densities are compared by value, so 2.0x and even 2.0000001x repeat 2x. A capital W is no
    // width, hence "100W" does not ask for sizes, while "0w" does and is invalid as well. With two
    // descriptors the first one counts: "100w 2x" satisfies sizes and "2x 100w" does not. A comma
    // written as &#44; separates candidates like a plain one.
    const struct {
        std::u16string_view body;
        // Several ids are separated by a blank, as for "100w 2x" without sizes, which has too many
        // descriptors and also lacks the size list.
        const char *ids;
    } cases[] = {
        {u"<img srcset=\"\">", "2016052404"},
        {u"<img srcset=\" \t \">", "2016052404"},
        {u"<img srcset=\"a.png\">", ""},
        {u"<img srcset=\"a.png, b.png\">", "2014073000"},
        {u"<img srcset=\"a.png 1x, b.png\">", "2014073000"},
        {u"<img srcset=\"a.png 2x, b.png 2.0x\">", "2014011300"},
        {u"<img srcset=\"a.png 2x, b.png 2.0000001x\">", "2014011300"},
        {u"<img srcset=\"a.png 100w 2x\" sizes=\"100vw\">", "2014011301"},
        {u"<img srcset=\"a.png 100w 2x\">", "2014011301 2019052800"},
        {u"<img srcset=\"a.png 100W\">", "2014011300"},
        {u"<img srcset=\"a.png 0w\">", "2014011300 2019052800"},
        {u"<img srcset=\"a.png +5w\" sizes=\"100vw\">", "2014011300"},
        {u"<img srcset=\"a.png 5.0w\" sizes=\"100vw\">", "2014011300"},
        {u"<img srcset=\"a.png 100w, b.png 100w\" sizes=\"100vw\">", "2014011300"},
        {u"<img srcset=\"a.png 0x\">", "2014011300"},
        {u"<img srcset=\"a.png -1x\">", "2014011300"},
        {u"<img srcset=\"a.png x\">", "2014011300"},
        {u"<img srcset=\"a.png 1.5.0x\">", "2014011300"},
        {u"<img srcset=\"a.png .5x\">", ""},
        {u"<img srcset=\"a.png 100w\">", "2019052800"},
        {u"<link imagesrcset=\"a.png 100w\">", "2019053000"},
        {u"<img srcset=\"a.png 2x\" sizes=\"100vw\">", "2014073001"},
        {u"<link imagesrcset=\"a.png 2x\" imagesizes=\"100vw\">", "2019053001"},
        {u"<img srcset=\"a.png 2x 100w\" sizes=\"100vw\">", "2014011301 2014073001"},
        {u"<img srcset=\"a.png 1x,,\">", "2014011300"},
        {u"<img srcset=\"a.png 1x, ,\">", "2014011300"},
        {u"<img srcset=\"a.png 1x,\">", "2014011300"},
        {u"<img srcset=\"a.png 1x, , b.png 2x\">", "2014011300"},
        {u"<img srcset=\"a.png,\">", ""},
        {u"<img srcset=\",a.png\">", ""},
        {u"<img srcset=\"\u00A0\">", ""},
        {u"<img srcset=\"a.png 100w\" imagesrcset=\"b.png 1x, c.png 1x\" sizes=\"100vw\">", ""},
        {u"<img srcset=\"a.png 1x&#44; b.png 1x\">", "2014011300"},
        {u"<img srcset=\"a.png 1x&#44; b.png 2x\">", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(c.body));
        // Compares the complete set of candidate findings, so an extra one fails the case just as
        // a missing one does.
        EXPECT_EQ(candidateIds(c.body), c.ids);
    }
}

TEST_F(SourceListChecksTest, TextsAndPlaces)
{
    // The first candidate already stands for 1x, so the second one, also without a descriptor,
    // repeats it.
    int32_t result = runBody(u"<img srcset=\"a.png, b.png\">");
    std::vector<ListedFinding> found = withIds(result, {kRepeatedOneXId});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(
        found[0].text,
        std::string("This image candidate string is invalid. This image candidate string has no descriptors so it "
                    "is equivalent to having a 1x descriptor, but a 1x descriptor has already been used with (or "
                    "assigned to) a previous image candidate string. Image candidate strings for the same element "
                    "must not have the same pixel density descriptor value as another image candidate string. ") +
            kDescriptorSummary);
    EXPECT_EQ(found[0].type, 1);
    EXPECT_EQ(found[0].line, 3);
    // The quote is at column 13, a.png fills 14 to 18, and the comma and the blank take 19 and 20.
    EXPECT_EQ(found[0].column, 21) << "at b.png";

    result = runBody(u"<img srcset=\"a.png 100w, b.png 100w\" sizes=\"100vw\">");
    found = withIds(result, {kBadDescriptorId});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].text,
              std::string("This image descriptor is invalid. The width descriptor 100w contains a value that has "
                          "already been used with a previous image candidate string. Image candidate strings for the "
                          "same element must not have the same width descriptor value as another image candidate "
                          "string. ") +
                  kDescriptorSummary);
    // a.png starts at 14, 100w at 20 and b.png at 26, which puts the second 100w at 32. A repeated
    // width is reported at the descriptor, a candidate without one at its address.
    EXPECT_EQ(found[0].column, 32) << "at the second descriptor";

    result = runBody(u"<img srcset=\"a.png 1x, , b.png 2x\">");
    found = withIds(result, {kBadDescriptorId});
    ASSERT_EQ(found.size(), 1u);
    // 1x fills columns 20 and 21, followed by a comma at 22 and a blank at 23. The first comma is
    // in order; the one at 24 has no candidate before it.
    EXPECT_EQ(found[0].column, 24) << "at the second comma";

    result = runBody(u"<img srcset=\"a.png 2x\" sizes=\"100vw\">");
    EXPECT_EQ(firstTextWith(result, "requires a width"),
              "This image candidate string requires a width descriptor (w) because the \"sizes\" attribute has been "
              "used.");
    ASSERT_EQ(withIds(result, {kSizesNeedsWidthId}).size(), 1u);
    // Here the finding points at the start of the candidate, a.png, and not at its 2x descriptor.
    EXPECT_EQ(withIds(result, {kSizesNeedsWidthId})[0].column, 14);
    // Turns the extended texts on, which adds the second sentence expected below.
    option(1001, 0x200, true);
    result = runBody(u"<link imagesrcset=\"a.png 2x\" imagesizes=\"100vw\">");
    // Found by a piece of its text, as the id for link differs from the one for img above.
    EXPECT_EQ(firstTextWith(result, "requires a width"),
              "This image candidate string requires a width descriptor (w) because the \"imagesizes\" attribute has "
              "been used. If the \"imagesizes\" attribute is present then all image candidate strings for that "
              "element must have the width descriptor specified.");
}

TEST_F(SourceListChecksTest, CandidateUrlsAreLinks)
{
    // A comma right after a descriptor ends a candidate even without a blank. After the lone
    // comma, the next one touches c.png and becomes part of its address, giving ",c.png". The
    // &#x2C; behind it is decoded first and then separates c.png from d.png.
    EXPECT_EQ(links(runBody(u"<img srcset=\"a.png 1x,b.png 2x , ,c.png&#x2C; d.png\">")),
              "a.png|512|img srcset| ; b.png|512|img srcset| ; ,c.png|512|img srcset| ; d.png|512|img srcset|");
    EXPECT_EQ(links(runBody(u"<link imagesrcset=\"a.png\">")), "a.png|512|link imagesrcset|");
    // A blank list is reported as empty elsewhere; it must not add a link with an empty address.
    EXPECT_EQ(links(runBody(u"<img srcset=\"  \">")), "");

    // The page itself has an https address, which makes the http candidate insecure. The https
    // candidate beside it has to pass.
    const int32_t secure = run({.fileName = u"https://example.com/",
                                .lines = {u"<img srcset=\"http://e.com/a.png 1x, https://e.com/b.png 2x\">"}});
    const std::vector<ListedFinding> insecure = withIds(secure, {2014090801});
    ASSERT_EQ(insecure.size(), 1u);
    // The column of the candidate's address, since the quote stands at 13.
    EXPECT_EQ(insecure[0].column, 14);
    EXPECT_TRUE(insecure[0].text.starts_with("[126] The content link \"http://e.com/a.png\" for the \"srcset\""));
}

TEST_F(SourceListChecksTest, SourceSizeLists)
{
    // A missing or empty value is reported at the attribute name, and a wrong one at the first
    // character of the value. In the amp-img cases the name starts at column 10 and the value at
    // 19.
    const SizeCase cases[] = {
        {u"<img sizes>", "2014102800", 6},
        {u"<img sizes=\"\">", "2014102800", 6},
        {u"<img sizes=\"foo\">", "2014102801", 13},
        {u"<img sizes=\"100vw\">", "", 0},
        {u"<img sizes=\"(max-width: 600px) 480px, 800px\">", "", 0},
        {u"<amp-img heights=\"(min-width: 500px) 80%, 100%\"></amp-img>", "", 0},
        {u"<amp-img heights=\"\"></amp-img>", "2016083105", 10},
        {u"<amp-img heights=\"foo\"></amp-img>", "2016083106", 19},
        {u"<link imagesizes=\"foo\">", "2014102801", 19},
    };
    expectSizeFindings(cases, {2014102800, 2014102801, 2016083105, 2016083106});

    // The attribute name appears in the text as the document writes it, while the element is found
    // whatever the letter case.
    int32_t result = runBody(u"<img SIZES=\"foo\">");
    ASSERT_EQ(withIds(result, {2014102801}).size(), 1u);
    EXPECT_EQ(withIds(result, {2014102801})[0].text,
              "The value for the \"SIZES\" attribute for this \"img\" element is invalid. The value should be a valid "
              "source size list. The list typically consists of one or more comma-separated value pairs, where the "
              "pair's first value (which is optional) is a media condition (a media query without the media type) and "
              "the pair's second value is a CSS length.");
    // The findings on heights carry a category of their own, as the last check of this test shows.
    EXPECT_EQ(categoryOf(result, 2014102801), "none");
    result = runBody(u"<amp-img heights></amp-img>");
    ASSERT_EQ(withIds(result, {2016083105}).size(), 1u);
    // A value that is absent altogether gets the same finding as an empty one. The text for
    // heights also allows a percent of the element's width, which the text for sizes does not
    // mention.
    EXPECT_EQ(withIds(result, {2016083105})[0].text,
              "The \"heights\" attribute for this \"amp-img\" element has a missing value. The value should be a valid "
              "source size list. The list typically consists of one or more comma-separated value pairs, where the "
              "pair's first value (which is optional) is a media condition (a media query without the media type) and "
              "the pair's second value is either a CSS length or a percent of the element's width.");
    EXPECT_EQ(categoryOf(result, 2016083105), "AMP HTML");
}

// "auto" first: a lazily loaded image takes its laid-out width; a list may follow for browsers
// without the keyword, and is checked where it stands.
TEST_F(SourceListChecksTest, AutoSizesOfLazyImages)
{
    // Loading and the keyword are compared without regard to case or surrounding blanks. A list
    // after "auto" is still checked, so "auto, 5" fails; its finding stands at 26, the start of
    // the whole value, and not at the 5. A comma with nothing behind it fails too, and "autox" is
    // not the keyword.
    const SizeCase cases[] = {
        {u"<img loading=lazy sizes=\"auto\">", "", 0},
        {u"<img loading=\" LAZY \" sizes=\" Auto \">", "", 0},
        {u"<img loading=lazy sizes=\"auto, (max-width: 30em) 100vw, 50vw\">", "", 0},
        {u"<img sizes=\"auto\">", "2027013001", 13},
        {u"<img loading=eager sizes=\"auto, 50vw\">", "2027013001", 27},
        {u"<img loading=lazy sizes=\"auto,\">", "2014102801", 26},
        {u"<img loading=lazy sizes=\"auto, 5\">", "2014102801", 26},
        {u"<img loading=lazy sizes=\"autox\">", "2014102801", 26},
        // Only sizes takes the keyword.
        {u"<link imagesizes=\"auto\">", "2014102801", 19},
    };
    // Both ids are watched in every case, so a wrong use of the keyword and a broken list cannot
    // be mistaken for each other.
    expectSizeFindings(cases, {2014102801, 2027013001});
    EXPECT_EQ(withIds(runBody(u"<img sizes=\"auto\">"), {2027013001})[0].text,
              "The \"sizes\" attribute for this \"img\" element begins with \"auto\", which only a lazily loaded image "
              "may use: add loading=\"lazy\", or give the sizes as a source size list.");
}

TEST_F(SourceListChecksTest, CandidateListsGrowLinearly)
{
    // Builds a list such as "a1.png 1w, a2.png 2w" and returns the shortest of three runs in
    // seconds. All widths differ and sizes is present, so the list draws no findings and the time
    // goes into checking it.
    auto timed = [this](int candidates) {
        std::u16string body = u"<x-timed sizes=\"100vw\" srcset=\"";
        for (int i = 1; i <= candidates; ++i) {
            if (i > 1)
                body += u", ";
            // The characters are ASCII, so widening them one by one is enough. The temporary
            // string lives until the loop ends.
            for (const char c : "a" + std::to_string(i) + ".png " + std::to_string(i) + "w")
                body += static_cast<char16_t>(c);
        }
        body += u"\">";
        // A start value far above any real run, so the first measurement replaces it.
        double best = 1e9;
        // Other work on the machine can only lengthen a run, which makes the shortest one the best
        // estimate.
        for (int run = 0; run < 3; ++run) {
            const auto start = std::chrono::steady_clock::now();
            const int32_t result = runBody(body);
            // The clock is read before the findings are compared, so that comparison is not part
            // of the time.
            best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            EXPECT_EQ(idList(result, kCandidateIds), "");
        }
        return best;
    };
    // A busy machine can stall one run: a list that grew worse than linearly fails every try. Ten
    // times the candidates may cost up to fifty times as long (the tag reader's own copies and a
    // short small run on a loaded machine); a quadratic check costs a hundred.
    timed(10000);
    // Declared outside the loop because the final check and its message use the values of the last
    // attempt.
    double small = 0;
    double large = 0;
    // Both sizes are timed anew in each attempt, so a slow spell during one does not spoil the
    // next.
    for (int attempt = 0; attempt < 3; ++attempt) {
        small = timed(10000);
        large = timed(100000);
        // Written as a product so that no division by a very small time is needed. If the short
        // list takes 0.02 s, the long one may take up to 1 s.
        if (large <= 50 * small)
            break;
    }
    EXPECT_LE(large, 50 * small) << small << " s against " << large << " s";
}

} // namespace
} // namespace vtl::test
