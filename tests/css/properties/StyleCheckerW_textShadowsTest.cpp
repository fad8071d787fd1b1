// Text shadow layers, the @page size value, the text-indent parts, the text-overflow item and the
// two accessibility notes of text values.
#include "css/CssTestUtil.h"

#include "css/CssCheckFunctions.h"
#include "css/checks/PropertyChecks.h"
#include "css/checks/StyleValueMatchers.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

// Calls the matchers for parts of text values directly and compares how far each one got. run()
// folds a matcher's answer, the token cursor and the CSS3 mark into one string, so that a table
// row can state all three. The same page size matcher is then run through checkPropertyValue(),
// where leftover text turns into an error. The remaining tests call the notes on justified text
// and link underlines repeatedly, to see their display limits and the options that switch them.
class TextShadowsTest : public CssTest {
protected:
    // The validator run once: its answer, the token cursor, and "css3" when it marked the value.
    std::string run(std::u16string_view text, StyleItemCheck check)
    {
        StyleObject &d = readDeclaration(text);
        // Kept in a variable because the check moves the cursor and sets the flag: inside the
        // concatenation below, the order in which the operands are evaluated would not be fixed.
        const bool ok = check(d);
        return (ok ? "yes " : "no ") + std::to_string(d.tokenCursor) +
               ((d.flags & declflag::kCss3Value) ? " css3" : "");
    }
    void setOption(int32_t group, uint32_t mask, bool on) { setEngineOption(*engine, group, mask, on); }
};

struct TextCase {
    const char16_t *text;
    StyleItemCheck check;
    // In the format of run(), as in "yes 2 css3": accepted, two tokens taken, marked as CSS3. A
    // refusal reads "no 0", so the cursor must be back at the start.
    const char *result;
};

TEST_F(TextShadowsTest, ShadowLayersIndentPartsAndPageSizes)
{
    // A shadow layer takes at most three lengths, so "1px 2px 3px 4px" stops at 3 and still
    // succeeds. "red 1px" lacks the second length: the colour already matched has to be given
    // back, which gives "no 0". Keywords match in either case, but a quoted 'hanging' is a string
    // and is refused.
    const TextCase cases[] = {
        {u"text-shadow: 1px 2px 3px red", isStyleTextShadowLayer, "yes 4"},
        {u"text-shadow: red 1px 2px", isStyleTextShadowLayer, "yes 3"},
        {u"text-shadow: 1px 2px 3px 4px", isStyleTextShadowLayer, "yes 3"},
        {u"text-shadow: 1px", isStyleTextShadowLayer, "no 0"},
        {u"text-shadow: red 1px", isStyleTextShadowLayer, "no 0"},
        {u"text-shadow: red blue", isStyleTextShadowLayer, "no 0"},
        {u"text-indent: 2em hanging", isStyleTextIndentLength, "yes 1"},
        {u"text-indent: 5%", isStyleTextIndentLength, "yes 1"},
        {u"text-indent: 5", isStyleTextIndentLength, "no 0"},
        {u"text-indent: HANGING", isStyleHangingKeyword, "yes 1 css3"},
        {u"text-indent: 'hanging'", isStyleHangingKeyword, "no 0"},
        {u"text-indent: each-line 5%", isStyleEachLineKeyword, "yes 1 css3"},
        {u"text-indent: hanging", isStyleEachLineKeyword, "no 0"},
        {u"size: auto", isStylePageSize, "yes 1"},
        {u"size: 210mm 297mm", isStylePageSize, "yes 2"},
        {u"size: A4 landscape", isStylePageSize, "yes 2 css3"},
        {u"size: landscape A4", isStylePageSize, "yes 2 css3"},
        {u"size: jis-b5", isStylePageSize, "yes 1 css3"},
        {u"size: portrait", isStylePageSize, "yes 1"},
        {u"size: 10px", isStylePageSize, "yes 1"},
        {u"size: 'A4'", isStylePageSize, "no 0"},
        // The token after the lengths is stepped over; the value cursor shows it as leftover.
        {u"size: 10px 20px 30px", isStylePageSize, "yes 3"},
    };
    for (const TextCase &c : cases)
        EXPECT_EQ(run(c.text, c.check), c.result) << u8(StrStoreW(c.text));

    // The parts of 2em hanging each-line, one after another.
    StyleObject &d = readDeclaration(u"text-indent: 2em hanging each-line");
    // The && keeps the calls in order, and each part starts at the token where the one before it
    // stopped.
    EXPECT_TRUE(isStyleTextIndentLength(d) && isStyleHangingKeyword(d) && isStyleEachLineKeyword(d));
    EXPECT_EQ(d.valueToken().cursor, d.valueToken().length());

    StyleObject &size = readDeclaration(u"size: 10px 20px 30px");
    ASSERT_TRUE(isStylePageSize(size));
    // The two cursors differ here: the token cursor is at 3, while the value cursor stands right
    // after 20px, so the third length can still be reported.
    EXPECT_EQ(size.valueToken().view().substr(size.valueToken().cursor), u" 30px");
    // Negative and zero sizes: the matcher's errors.
    for (const auto &[value, id] : {std::pair{u"size: -10px", 465}, std::pair{u"size: 0", 504}}) {
        // The answer is dropped on purpose; what counts is the message posted on the way.
        isStylePageSize(readDeclaration(value));
        EXPECT_EQ(count(id), 1) << u8(StrStoreW(value)) << allTexts();
    }
    // The text-indent parts do not build the token list.
    EXPECT_THROW(isStyleTextIndentLength(readDeclaration(u"text-indent: 2em", false)), Exception);
    // Unlike the text-indent parts, this matcher copes with a declaration whose token list has not
    // been built.
    EXPECT_TRUE(isStylePageSize(readDeclaration(u"size: A4", false)));
}

TEST_F(TextShadowsTest, PageSizeThroughTheValueFrame)
{
    const struct {
        const char16_t *value;
        bool error;
    } cases[] = {{u"size: A4 landscape", false},
                 {u"size: 210mm 297mm", false},
                 {u"size: 10px 20px 30px", true},
                 {u"size: landscape portrait", true},
                 {u"size: huge", true}};
    for (const auto &c : cases) {
        StyleObject &d = readDeclaration(c.value);
        // The matcher alone accepts "10px 20px 30px"; the error comes from the frame, which finds
        // 30px left over.
        checker->checkPropertyValue(d, isStylePageSize, 2016100501, 0, 0x80);
        // Any message counts as an error here. That works because readDeclaration() empties the
        // store for each row.
        EXPECT_EQ(engine->store()->count() > 0, c.error) << u8(StrStoreW(c.value)) << "\n" << allTexts();
    }
}

TEST_F(TextShadowsTest, TextOverflowStringsAreWarnedAboutOnce)
{
    EXPECT_EQ(run(u"text-overflow: ellipsis", isStyleTextOverflowItem), "yes 1");
    EXPECT_EQ(run(u"text-overflow: CLIP", isStyleTextOverflowItem), "yes 1");
    EXPECT_EQ(engine->store()->count(), 0);
    EXPECT_EQ(run(u"text-overflow: fade", isStyleTextOverflowItem), "no 0");

    // Both calls work on the same declaration: the first takes "x" and moves the cursor to 1, the
    // second takes 'clip' and moves it to 2.
    StyleObject &d = readDeclaration(u"text-overflow: \"x\" 'clip'");
    EXPECT_TRUE(isStyleTextOverflowItem(d));
    // A quoted clip is a string too; the warning is given once.
    EXPECT_TRUE(isStyleTextOverflowItem(d));
    EXPECT_EQ(d.tokenCursor, 2u);
    EXPECT_EQ(count(2014092409), 1);
    EXPECT_EQ(textOf(2014092409),
              "The string value for the \"text-overflow\" property is a CSS3 value but is not widely supported. Only "
              "Firefox 9+ currently support string values. Chrome, Internet Explorer, Opera, and Safari do not "
              "support string values. This message is displayed only once.");
    // The opening quote stands in column 16, so the warning covers the text inside the quotes:
    // column 17, length 1.
    EXPECT_EQ(located(), "2014092409@1:17+1w");
}

TEST_F(TextShadowsTest, JustifiedTextNote)
{
    const PropertyNote note = findPropertyNote(u"reportJustifiedText");
    ASSERT_NE(note, nullptr);
    StyleObject &d = readDeclaration(u"text-align: justify");
    DeclCheckArgs args;
    args.declaration = &d;
    // The note is placed at this token, so it has to be passed along with the declaration.
    args.valueToken = d.getValueToken(0);
    const PropertyCheckStep step{};
    setOption(1035, 0x1, false);
    // One call more than the limit of 3.
    for (int i = 0; i < 4; ++i)
        note(*checker, args, step);
    EXPECT_EQ(count(2018042502), 3);
    EXPECT_EQ(textOf(2018042502),
              "Avoid fully justified text. It can be more difficult to read due to uneven white spaces and aligned "
              "margins. Visit https://www.w3.org/TR/WCAG20-TECHS/G169.html for more information. This message is "
              "displayed up to 3 times.");
    // In "text-align: justify" the value starts in column 13 and is 7 characters long.
    EXPECT_NE(located().find("2018042502@1:13+7w"), std::string::npos) << located();

    // WCAG 2 on: only with level AAA, and then with the reference.
    const StyleTokenW &justify = *readDeclaration(u"text-align: justify").getValueToken(0);
    setOption(1035, 0x1, true);
    setOption(1035, 0x8, false);
    checker->noteJustifiedText(justify);
    EXPECT_EQ(engine->store()->count(), 0);
    setOption(1035, 0x8, true);
    checker->noteJustifiedText(justify);
    EXPECT_NE(textOf(2018042503).find("margins. [AAA, 1.4.8; G169]. Visit "), std::string::npos) << allTexts();
}

TEST_F(TextShadowsTest, LinkUnderlineNote)
{
    prepareSheet({u"a { text-decoration-line: none } p { text-decoration-line: none }"});
    // The note depends on the selector, so a whole sheet is checked instead of a single
    // declaration. Declarations are numbered through the sheet: 0 belongs to a, 1 to p.
    checker->checkStyleSheet();
    setOption(1021, 0x100000, true);
    setOption(1035, 0x1, true);
    // Messages of the sheet check itself are in this number, so the comparison covers just the
    // direct call.
    const int32_t before = engine->store()->count();
    // The p rule styles no link, so nothing may be posted even with both options on.
    checker->noteLinkUnderlineRemoved(declaration(1));
    EXPECT_EQ(engine->store()->count(), before);
    for (int i = 0; i < 4; ++i)
        checker->noteLinkUnderlineRemoved(declaration(0));
    EXPECT_EQ(count(2012030804), 3);
    EXPECT_EQ(textOf(2012030804),
              "Removing the underline from link text may make it more difficult for some users to see the links, "
              "such as color-blind users [A, 1.4.1; F73]. Ensure that link text is evident based on non-color "
              "attributes. Visit https://www.w3.org/TR/WCAG20-TECHS/F73.html for more information. This message is "
              "displayed up to 3 times.");
    // In "a { text-decoration-line: none }" the name fills columns 5 to 24 and the value starts in
    // column 27.
    EXPECT_NE(located().find("2012030804@1:27+4w"), std::string::npos) << located();

    // Without the accessibility or the WCAG 2 checks: nothing.
    for (const auto &[group, mask] : {std::pair{1021, 0x100000u}, std::pair{1035, 0x1u}}) {
        prepareSheet({u"a { text-decoration-line: none }"});
        checker->checkStyleSheet();
        setOption(1021, 0x100000, true);
        setOption(1035, 0x1, true);
        // Comes after both options were switched on, so each pass lacks exactly one of them: first
        // the accessibility checks, then WCAG 2.
        setOption(group, mask, false);
        const int32_t posted = engine->store()->count();
        checker->noteLinkUnderlineRemoved(declaration(0));
        EXPECT_EQ(engine->store()->count(), posted);
    }
}

} // namespace
} // namespace vtl::test
