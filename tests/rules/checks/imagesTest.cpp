// The image checks run from a configuration's programs: alt text of white space or left empty
// (3, from the alt attribute's program), "width" above 100 percent (524288) and the GIF, BMP and
// PNG notes (1048576), from the start-tag programs of "img", "table" and "input".
#include "builtins/TagProgramJobTestUtil.h"

#include "options/OptionFlags.h"

#include <algorithm>
#include <iterator>

namespace vtl::test {
namespace {

// Runs the image checks through small configurations and compares the findings they leave. A test
// first adjusts options or program flags, then registers its elements with images(), and then
// calls document(), whose result number the finding helpers read. Findings of unrelated checks are
// dropped by ours(), on which the id, place and wording comparisons rest. Flags and registered
// elements carry over between the runs of one test, so a second document() call sees whatever the
// first one was given.
class ImageChecksTest : public TagProgramJobTest {
protected:
    void SetUp() override
    {
        TagProgramJobTest::SetUp();
        option(optflag::kAccessibility, true);
        // Level A stays on while the tests flip kWcag20 alone. An alt text of three spaces then
        // gives 2003012200 with kWcag20 off, and 2010040601 with 2012030704 when it is on.
        option(optflag::kWcag20LevelA, true);
        option(optflag::kWcag20, false);
    }

    void option(OptionFlag flag, bool on) { VTLSetFlag(validator, flag.group, flag.mask, on ? 1 : 0); }
    // The number n is passed whole where option() passes a mask: flag 12 goes in as 12, not as a
    // bit shifted by 12.
    void programFlag(int32_t n, bool on) { VTLSetFlag(validator, 1007, static_cast<uint32_t>(n), on ? 1 : 0); }

    // "img" (empty) with the start-tag program, and "alt" with the attribute program.
    void images(std::u16string_view startProgram, std::u16string_view altProgram = u"")
    {
        const int32_t img = tag(u"img", startProgram, 2);
        // Without an alt program no "alt" attribute is registered here, so the width and format
        // tests run nothing but the start-tag program.
        if (!altProgram.empty())
            attribute(img, u"alt", altProgram);
        // "table" and "input" get the same start program as "img", so a missing finding on them is
        // the check's own decision and not the lack of a program.
        tag(u"table", startProgram);
        tag(u"input", startProgram, 2);
    }

    int32_t document(std::initializer_list<std::u16string_view> lines) { return run({.lines = lines}); }

    // The findings of these checks, in store order.
    static std::vector<ListedFinding> ours(int32_t result)
    {
        // An id that is not in this list is invisible to the tests: a row that expects "" would
        // still pass if a check posted it. A new message of these checks therefore has to be added
        // here too.
        static constexpr int32_t kIds[] = {2010040601, 2003012200, 2010040600, 2010040209, 2012030704, 2002092001,
                                           2002092000, 2011032800, 2011032801, 2002092400, 2006041401, 2010111502};
        std::vector<ListedFinding> out;
        for (const ListedFinding &f : findings(result))
            if (std::find(std::begin(kIds), std::end(kIds), f.id) != std::end(kIds))
                out.push_back(f);
        return out;
    }

    // The findings of these checks as "id@line:column", in store order.
    static std::string places(int32_t result)
    {
        std::string out;
        // The space goes before every entry but the first, so no findings give "" and two give a
        // form such as "2012030704@2:6 2012030704@2:18".
        for (const ListedFinding &f : ours(result))
            out += (out.empty() ? "" : " ") + std::to_string(f.id) + "@" + std::to_string(f.line) + ":" +
                   std::to_string(f.column);
        return out;
    }

    // Repeats and store order are kept, so comparing with this string checks how often a message
    // is posted and in which order, not merely whether it occurs.
    static std::string idsOf(int32_t result)
    {
        std::string out;
        for (const ListedFinding &f : ours(result))
            out += (out.empty() ? "" : " ") + std::to_string(f.id);
        return out;
    }
};

// One row holds the markup, the kWcag20 setting to run it with, and the expected findings in the
// form idsOf() returns.
struct AltCase {
    const char16_t *img;
    bool wcag20;
    const char *ids;
};

// White space includes the no-break space, but an x between spaces makes the text a real one. With
// WCAG 2 on, a title of "Logo" brings 2010040600 in place of 2012030704. A title of two spaces
// brings neither: it is blank, so there is no title text to report, yet the attribute is present,
// and the decorative-image note is for images without one.
const AltCase kAltCases[] = {
    {u"<img alt>", false, ""},
    {u"<img alt=\"   \">", false, "2003012200"},
    {u"<img alt=\"   \">", true, "2010040601 2012030704"},
    {u"<img alt=\"\u00a0\">", false, "2003012200"},
    {u"<img alt=\"   \" title=Logo>", false, "2003012200 2010040209"},
    {u"<img alt=\"   \" title=Logo>", true, "2010040601 2010040600"},
    {u"<img alt=\"\" title=\"  \">", true, ""},
    {u"<img alt=\"\">", false, ""},
    {u"<img alt=\"\">", true, "2012030704"},
    {u"<img alt=\" x \">", true, ""},
};

// SetUp() runs again for each row, so a row that turns kWcag20 on does not affect the next.
class AltTextCasesTest : public ImageChecksTest, public ::testing::WithParamInterface<AltCase> {};

TEST_P(AltTextCasesTest, MessagesOfTheAltAttribute)
{
    const AltCase &c = GetParam();
    SCOPED_TRACE(u8(std::u16string(c.img)) + (c.wcag20 ? " WCAG 2" : ""));
    option(optflag::kWcag20, c.wcag20);
    // The start program is empty, so what the rows list comes from the program on the "alt"
    // attribute.
    images(u"", u"runProgram(3);");
    EXPECT_EQ(idsOf(document({u"<!DOCTYPE html><html><body><p>", c.img, u"</p></body></html>"})), c.ids);
}

INSTANTIATE_TEST_SUITE_P(Table, AltTextCasesTest, ::testing::ValuesIn(kAltCases));

TEST_F(ImageChecksTest, AltTextWordingAndPlaces)
{
    option(optflag::kWcag20, false);
    images(u"", u"runProgram(3);");
    const int32_t result =
        document({u"<!DOCTYPE html><html><body><p>",
                  u"<img ALT=\"  \" title=\" A  very long title   that goes on and on \">", u"</p></body></html>"});
    // Columns count from 1 and point at the first character inside the quotes: the alt value
    // starts at 11, and the title value, with its leading space, at 22.
    const std::vector<ListedFinding> list = ours(result);
    // A fatal check, because the lines below index both entries.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].type, msgtype::kWarning);
    EXPECT_EQ(list[0].text,
              "Although technically valid, it is not recommended that alt text contain only whitespace. Consider "
              "setting the alt text to null (ALT=\"\") so that screen readers and other assistive technology will be "
              "sure to ignore this element.");
    EXPECT_EQ(list[0].line, 2);
    EXPECT_EQ(list[0].column, 11);
    // The title is trimmed, its runs of spaces are collapsed and the rest is shortened: 27
    // characters are kept, and the three dots bring it to 30.
    EXPECT_EQ(list[1].text, "The alt text is empty but the title text (\"A very long title that goes...\") is not. "
                            "This is unusual and may not be appropriate. Consider setting the title text to null or "
                            "removing the \"title\" attribute. Visit https://www.w3.org/TR/WCAG20-TECHS/H67.html for "
                            "more information.");
    EXPECT_EQ(list[1].column, 22);
}

TEST_F(ImageChecksTest, EmptyAltNoteThreeTimesWithWcag2)
{
    option(optflag::kWcag20, true);
    images(u"", u"runProgram(3);");
    const int32_t result = document({u"<!DOCTYPE html><html><body><p>", u"<img alt=\"\"><img alt=\"\">",
                                     u"<img alt=\"\"><img alt=\"\">", u"</p></body></html>"});
    // An empty value is reported at the attribute name, column 6. Each image takes 12 columns, so
    // the second one on the line is at 18. The fourth image, at 3:18, gets no note.
    EXPECT_EQ(places(result), "2012030704@2:6 2012030704@2:18 2012030704@3:6");
    EXPECT_EQ(ours(result)[0].text,
              "Ensure that images with empty or null alt text and no title attribute are decorative or should "
              "otherwise be ignored by assistive technology [A, 1.1.1; F30, H67] [A, 1.2.1; F30]. Visit "
              "https://www.w3.org/TR/WCAG20-TECHS/F30.html and https://www.w3.org/TR/WCAG20-TECHS/H67.html for more "
              "information. This message is displayed up to 3 times.");
    // The counter goes on past the limit: four images are counted although three notes are posted.
    EXPECT_EQ(intVariable(result, u"numemptyaltnotitleh67_msgcount"), 4);
}

TEST_F(ImageChecksTest, AltCheckOffWithoutAccessibilityAndRefusedInStartTagPrograms)
{
    option(optflag::kAccessibility, false);
    images(u"", u"runProgram(3);");
    EXPECT_EQ(idsOf(document({u"<!DOCTYPE html><html><body><p><img alt=\" \"></p></body></html>"})), "");

    // Accessibility is switched back on because the check posted nothing without it, and the
    // refusal below must not be mistaken for that silence.
    option(optflag::kAccessibility, true);
    tag(u"b", u"runProgram(3);");
    EXPECT_EQ(findingsWith(document({u"<!DOCTYPE html><html><body><p><b>x</b></p></body></html>"}), "getValueInt"),
              "The start tag name program for the element \"b (0009)\" generated an error while executing: 2013070200: "
              "cannot do this or use this function in this program type: getValueInt(21)");
}

struct WidthCase {
    const char16_t *element;
    const char *ids;
};

// The value must end in a percent sign and exceed 100, fractions included, so 100.5% counts while
// 100%, 150 and -150% do not. Spaces around it are ignored. "img" and "table" have separate ids
// and separate once-only limits: two wide images give one note, a wide table and a wide image give
// two. "input" gives none although it runs the same program.
const WidthCase kWidthCases[] = {
    {u"<img width=\"100%\">", ""},
    {u"<img width=\"100.5%\">", "2002092001"},
    {u"<img width=\" 150% \">", "2002092001"},
    {u"<img width=\"150\">", ""},
    {u"<img width=\"-150%\">", ""},
    {u"<img width=\"150%\"><img width=\"200%\">", "2002092001"},
    {u"<table width=\"101%\"><tr><td>x</td></tr></table><img WIDTH=\"120%\">", "2002092000 2002092001"},
    {u"<input width=\"150%\">", ""},
};

class WidthCasesTest : public ImageChecksTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(WidthCasesTest, OncePerDocumentAndTag)
{
    const WidthCase &c = GetParam();
    SCOPED_TRACE(u8(std::u16string(c.element)));
    images(u"runProgram(524288);");
    EXPECT_EQ(idsOf(document({u"<!DOCTYPE html><html><body>", c.element, u"</body></html>"})), c.ids);
}

INSTANTIATE_TEST_SUITE_P(Table, WidthCasesTest, ::testing::ValuesIn(kWidthCases));

TEST_F(ImageChecksTest, WidthNoteTextPlaceAndFlag)
{
    images(u"runProgram(524288);");
    const int32_t result =
        document({u"<!DOCTYPE html><html><body>", u"<table width=\"150%\"></table>", u"</body></html>"});
    const std::vector<ListedFinding> list = ours(result);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].type, msgtype::kMessage);
    EXPECT_EQ(list[0].line, 2);
    // The place is the start of the width value: the tag name ends at column 6, the attribute name
    // starts at 8 and the value at 15.
    EXPECT_EQ(list[0].column, 15);
    EXPECT_EQ(list[0].text,
              "[5] Using a percent value greater than 100% with the \"table\" element may result in inconsistent "
              "rendering. Browsers such as Internet Explorer and Opera appear to work with these values but Netscape "
              "and Mozilla do not (Netscape and Mozilla appear to treat the value as 100%). Internet Explorer and "
              "Opera may make the table width greater than the width of the client area, causing horizontal scroll "
              "bars to appear. Consider using a width no greater than 100% because of compatibility issues and "
              "because it is generally best to avoid horizontal scroll bars.");

    // The elements registered above are still in force, so clearing flag 5 is what silences the
    // note.
    programFlag(5, false);
    EXPECT_EQ(idsOf(document({u"<!DOCTYPE html><html><body><table width=\"150%\"></table></body></html>"})), "");
}

struct FormatCase {
    const char16_t *element;
    bool accessibility;
    bool flag5;
    const char *ids;
};

// The extension is matched without regard to case, and ".bmp" counts even when another extension
// follows it. A GIF gives 2010111502 in any case and 2011032801 as well when accessibility is on.
// Clearing flag 5 removes the BMP note but leaves both GIF notes. A "table" with a GIF source
// gives nothing.
const FormatCase kFormatCases[] = {
    {u"<img src=\"PIC.GIF\">", false, true, "2010111502"},
    {u"<img src=\"pic.gif\">", true, true, "2010111502 2011032801"},
    {u"<img src=\"a.bmp.png\">", true, true, "2002092400"},
    // No PNG note: its only subject is Internet Explorer 6.
    {u"<img src=\"a.png\">", true, true, ""},
    {u"<input src=\"a.png\"><img src=b.png>", true, true, ""},
    {u"<img src=\"a.bmp\"><img src=\"b.gif\">", true, false, "2010111502 2011032801"},
    {u"<img src=\"a.png\">", true, false, ""},
    {u"<table src=\"a.gif\"></table>", true, true, ""},
    {u"<img src=\"a.jpg\">", true, true, ""},
};

class FormatCasesTest : public ImageChecksTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(FormatCasesTest, NotesOnImageFormats)
{
    const FormatCase &c = GetParam();
    SCOPED_TRACE(u8(std::u16string(c.element)));
    option(optflag::kAccessibility, c.accessibility);
    // Flag 5 is written for every row, on or off, so a row does not depend on its default.
    programFlag(5, c.flag5);
    images(u"runProgram(1048576);");
    EXPECT_EQ(idsOf(document({u"<!DOCTYPE html><html><body>", c.element, u"</body></html>"})), c.ids);
}

INSTANTIATE_TEST_SUITE_P(Table, FormatCasesTest, ::testing::ValuesIn(kFormatCases));

TEST_F(ImageChecksTest, PngNoteOnlyWhileTheCheckNumberIsClear)
{
    // Check number 12, whose program flag is set: the note stays away; with the flag cleared it
    // does too, since its only subject is Internet Explorer 6.
    images(u"setValueInt(7, 12); runProgram(1048576);");
    EXPECT_EQ(idsOf(document({u"<!DOCTYPE html><html><body><img src=a.png></body></html>"})), "");
    programFlag(12, false);
    EXPECT_EQ(idsOf(document({u"<!DOCTYPE html><html><body><img src=a.png></body></html>"})), "");
}

TEST_F(ImageChecksTest, TagChecksRefusedInTextPrograms)
{
    for (const char16_t *program : {u"runProgram(524288);", u"runProgram(1048576);"}) {
        SCOPED_TRACE(u8(std::u16string(program)));
        // Both checks ask for the tag name, which a text program may not do, so the same error is
        // expected on each pass.
        giveProgram(7, program);
        EXPECT_EQ(findingsWith(document({u"<!DOCTYPE html><html><body>text</body></html>"}), "getTagName"),
                  "The text validation tag name program generated an error while executing: 2013070200: cannot do "
                  "this or use this function in this program type: getTagName()");
    }
}

TEST_F(ImageChecksTest, AnimatedGifNoteWithWcag2)
{
    option(optflag::kWcag20, true);
    images(u"runProgram(1048576);");
    const int32_t result =
        document({u"<!DOCTYPE html><html><body>", u"<img src=\"x.gif\"><img src=\"y.gif\">", u"</body></html>"});
    // The store orders the two notes at one place.
    EXPECT_EQ(places(result), "2010111502@2:11 2011032800@2:11");
    EXPECT_EQ(ours(result)[1].text,
              "If using an animated GIF (or other animated or updating content), then be sure that it is accessible. "
              "For example, make sure that content that blinks for more than five seconds has a mechanism to pause. "
              "Also, set animated gif images to stop blinking within 5 seconds. [A, 2.2.2; F7, G152]. Visit for "
              "https://www.w3.org/TR/WCAG20-TECHS/F7.html and https://www.w3.org/TR/WCAG20-TECHS/G152.html more "
              "information. This message is displayed only once.");
}

} // namespace
} // namespace vtl::test
