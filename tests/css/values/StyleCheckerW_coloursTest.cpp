// The colour value type: verdicts on tokens, the notation notes, what is queued on a declaration
// and the colours a rule records.
#include "css/CssTestUtil.h"

#include "css/checks/PropertyChecks.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

// Drives isStyleColor with single tokens and checks the result word, the failure number, the notes
// that option bits ask for and what is left on a declaration. colour() passes no declaration, so
// it covers recognition and notes alone, while the test for queued failures takes real
// declarations from a checked sheet. SetUp prepares one sheet per test, so messages and note
// counters carry over from one colour() call to the next unless the test clears the store or
// prepares another sheet. The keyword matcher and the engine's string check are called directly.
class ColoursTest : public CssTest {
protected:
    void SetUp() override
    {
        CssTest::SetUp();
        prepareSheet({u"p{}"});
    }

    // The failure number, 0 for a colour; the result word out.
    int32_t colour(std::u16string_view text, uint32_t options = 0, uint32_t *result = nullptr)
    {
        StyleTokenW token(locatedText(text));
        int32_t error = 0;
        const uint32_t answer = checker->isStyleColor(nullptr, token, &error, options);
        if (result)
            *result = answer;
        // The low byte of the answer is the verdict and the higher bits describe the notation, so
        // the mask is needed before the answer is tested.
        return (answer & 0xFF) ? 0 : error;
    }
};

TEST_F(ColoursTest, Verdicts)
{
    // For hex colours the digit count is judged before the digits: "#ffo0f" has five and gives 345
    // despite its letter o, while "#f0o" has a valid count and gives 344. For the rest, 342 means
    // that no colour was found at the start, and 343 that something follows one, as in "blueish"
    // after blue. Spaces around a colour do no harm.
    const struct {
        const char16_t *text;
        int32_t expected;
    } cases[] = {
        {u"#FFF", 0},
        {u"#fff", 0},
        {u"#ffff", 0},
        {u"#FFFFFF", 0},
        {u"#ffffff80", 0},
        {u"#ff", 345},
        {u"#fffff", 345},
        {u"#", 345},
        {u"#f0o", 344},
        {u"#ffo0f", 345},
        {u"red", 0},
        {u"redx", 343},
        {u"red blue", 343},
        {u"red ", 0},
        {u"  red", 0},
        {u"GrayText", 0},
        {u"Transparent", 0},
        {u"CURRENTCOLOR", 0},
        {u"rebeccapurple", 0},
        {u"grey", 0},
        {u"-moz-use-text-color", 0},
        {u"-webkit-link", 0},
        {u"-moz-foo", 342},
        {u"-o-red", 342},
        {u"blueish", 343},
        {u"foo", 342},
        {u"12px", 342},
        {u"", 342},
        {u"rgba(0,0,0,0.5)", 0},
        {u"hsl(120,50%,50%) x", 343},
    };
    for (const auto &c : cases)
        EXPECT_EQ(colour(c.text), c.expected) << u8(StrStoreW(c.text));

    // Comparing the whole word, not just its low byte, also proves that no other bit is set: six
    // hex digits carry no alpha and give exactly 1.
    uint32_t result = 0;
    colour(u"GrayText", 0, &result);
    EXPECT_EQ(result, 1u | StyleCheckerW::kSystemColour);
    colour(u"#abcd", 0, &result);
    EXPECT_EQ(result, 1u | StyleCheckerW::kAlphaHexNotation);
    colour(u"#abcdef", 0, &result);
    EXPECT_EQ(result, 1u);
}

TEST_F(ColoursTest, KeywordPrefixes)
{
    // The answer is the number of characters matched, 0 for none. Since "gray" is also the start
    // of "grayish", the matcher must not stop at the first entry that fits.
    constexpr std::u16string_view table[] = {u"gray", u"grayish", u"red"};
    EXPECT_EQ(StyleCheckerW::matchKeywordPrefix(table, u"Gray", false), 4u);
    EXPECT_EQ(StyleCheckerW::matchKeywordPrefix(table, u"grayish", false), 7u);
    // A letter after the match: the longest match, unless a system colour is longer.
    EXPECT_EQ(StyleCheckerW::matchKeywordPrefix(table, u"grayx", false), 4u);
    EXPECT_EQ(StyleCheckerW::matchKeywordPrefix(table, u"GrayText", false), 4u);
    // With system colours considered, GrayText matches eight characters against four for gray, so
    // the shorter match is given up and the answer is 0.
    EXPECT_EQ(StyleCheckerW::matchKeywordPrefix(table, u"GrayText", true), 0u);
    EXPECT_EQ(StyleCheckerW::matchKeywordPrefix(table, u"blue", false), 0u);
}

TEST_F(ColoursTest, NotationNotes)
{
    EXPECT_EQ(colour(u"#ff000080", recogopt::kNoteNewSyntax), 0);
    EXPECT_EQ(textOf(2016060100), "missing");
    engine->store()->clear();
    EXPECT_EQ(colour(u"#ff0000ff", recogopt::kNoteNewSyntax), 0);
    EXPECT_EQ(textOf(2016060100), "missing");
    // A letter O: no suggestion, and the counter runs out at three.
    EXPECT_EQ(colour(u"#ff0o", recogopt::kNoteNewSyntax), 344);
    EXPECT_EQ(colour(u"#ffff", recogopt::kNoteNewSyntax), 0);
    EXPECT_EQ(count(2016060100), 0);
    EXPECT_EQ(textOf(2016060100).find("Consider"), std::string::npos);
    EXPECT_EQ(colour(u"#fff0"), 0);
    EXPECT_EQ(count(2016060100), 0);

    // The keyword is accepted as a colour and still gets its deprecation note, so a note does not
    // change the verdict.
    EXPECT_EQ(colour(u"-moz-use-text-color", recogopt::kNoteNewSyntax), 0);
    EXPECT_NE(textOf(2014011500).find("The \"-moz-use-text-color\" value is a deprecated Mozilla color"),
              std::string::npos);

    // The CSS3 keywords: only the whole token, once each, under program flag 610.
    EXPECT_EQ(colour(u"transparent", recogopt::kNoteTransparent), 0);
    EXPECT_EQ(count(2009100102), 0);
    // Both the option bit and the program flag are needed: the call above had the bit alone and
    // gave no note.
    setProgramFlag(*engine, 610, true);
    EXPECT_EQ(colour(u"transparentx", recogopt::kNoteTransparent), 343);
    EXPECT_EQ(count(2009100102), 0);
    // Two spellings of one keyword share a counter, so two calls leave one message, which quotes
    // the spelling of the first.
    EXPECT_EQ(colour(u"Transparent", recogopt::kNoteTransparent), 0);
    EXPECT_EQ(colour(u"transparent", recogopt::kNoteTransparent), 0);
    EXPECT_EQ(count(2009100102), 1);
    EXPECT_NE(textOf(2009100102).find("[610] The \"Transparent\" value is a standard CSS3 color value"),
              std::string::npos);
    // This keyword is still noted after the one for transparent has been used up, so the two are
    // counted apart.
    EXPECT_EQ(colour(u"currentColor", recogopt::kNoteCurrentColor), 0);
    EXPECT_NE(textOf(2009102901).find("However, IE8 and below do not support \"currentColor\". This message"),
              std::string::npos);
}

TEST_F(ColoursTest, QueuedFailuresAndRecordedColours)
{
    // The first value is a good colour, the second has a letter o in place of a hex digit.
    prepareSheet({u"p{color:#abc} q{color:#f0o}"});
    checker->checkStyleSheet();
    ASSERT_GE(checker->stylesarray->inarray, 2);
    StyleObject &good = *checker->stylesarray->items[0];
    StyleObject &bad = *checker->stylesarray->items[1];
    engine->store()->clear();

    // The flag may be set from the sheet check. Clearing it makes sure that the direct call is
    // what sets it again.
    good.flags &= ~declflag::kValueHandled;
    EXPECT_EQ(checker->isStyleColor(&good, good.valueToken(), nullptr,
                                    recogopt::kQueueMessage | recogopt::kRecordForeground) &
                  0xFF,
              1u);
    EXPECT_TRUE(good.flags & declflag::kValueHandled);
    ASSERT_NE(good.selectorGroup, nullptr);
    // Each digit of the short form is doubled, so #abc is recorded as 0xAABBCC.
    EXPECT_EQ(good.selectorGroup->foregroundColour, 0xAABBCC);
    // Only the foreground was asked for, so the background keeps -1, the mark for no colour
    // recorded.
    EXPECT_EQ(good.selectorGroup->backgroundColour, -1);
    // The value starts at column 9, after the eight characters of "p{color:".
    EXPECT_EQ(good.selectorGroup->colourLocationRecord().charNum, 9);

    // The sheet check may have queued a failure here already, so the count is taken first. The old
    // count is then also the index of the new entry.
    const uint32_t queuedBefore = bad.deferredMessageCount();
    EXPECT_EQ(checker->isStyleColor(&bad, bad.valueToken(), nullptr, recogopt::kQueueMessage), 0u);
    ASSERT_EQ(bad.deferredMessageCount(), queuedBefore + 1);
    EXPECT_EQ(bad.deferredMessage(queuedBefore)->number, 344);

    // Without a declaration nothing is queued or recorded.
    EXPECT_EQ(colour(u"#123", recogopt::kRecordBackground), 0);
    EXPECT_EQ(good.selectorGroup->backgroundColour, -1);
    // Transparent records nothing.
    StyleTokenW transparent(locatedText(u"transparent"));
    EXPECT_EQ(checker->isStyleColor(&good, transparent, nullptr, recogopt::kRecordBackground) & 0xFF, 1u);
    EXPECT_EQ(good.selectorGroup->backgroundColour, -1);
}

// The string check's CSS colour form asks the recogniser; the rgb() argument form waits.
TEST_F(ColoursTest, StringCheckColourForm)
{
    EXPECT_TRUE(engine->styleColourTest(StrStoreW(u"rgba(0,0,0,0.5)"), 0x20));
    EXPECT_TRUE(engine->styleColourTest(StrStoreW(u"GrayText"), 0x20));
    EXPECT_FALSE(engine->styleColourTest(StrStoreW(u"#f0o"), 0x20));
    EXPECT_FALSE(engine->styleColourTest(StrStoreW(u""), 0x20));
    // The second argument picks the form: red is a colour, but under 0x4 it is refused, as that
    // form wants a function with arguments.
    EXPECT_FALSE(engine->styleColourTest(StrStoreW(u"red"), 0x4));
    // The rgb() form: the arguments as the colour-function check reads them, silently.
    const int32_t before = engine->store()->count();
    EXPECT_TRUE(engine->styleColourTest(StrStoreW(u"rgb(1,2,3)"), 0x4));
    EXPECT_FALSE(engine->styleColourTest(StrStoreW(u"rgb(1,2)"), 0x4));
    // A component out of range refuses the string, and the count below proves that no message was
    // stored for it.
    EXPECT_FALSE(engine->styleColourTest(StrStoreW(u"rgb(300,0,0)"), 0x4));
    EXPECT_EQ(engine->store()->count(), before);
}

} // namespace
} // namespace vtl::test
