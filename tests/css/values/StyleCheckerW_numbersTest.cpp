// The number-based value types: lengths, percentages, numbers, flex values and angles, called
// directly on tokens and seen through whole style sheets.
#include "css/CssTestUtil.h"

#include "css/checks/PropertyChecks.h"
#include "messages/CatalogueEngine.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

// Calls the checker's recognisers on bare tokens and folds each answer and error number into one
// integer, so tables of texts can be compared with one number apiece. Other tests run a whole
// sheet or build a declaration by hand, then read the messages posted to the engine or queued on
// the declaration. The checker and engine are shared by all calls of a test, so counts add up and
// an engine flag set halfway holds for the calls after it.
class NumbersTest : public CssTest {
protected:
    // The recogniser helpers below use the checker without preparing anything, so every test
    // starts with one made for an empty rule. Tests that need real declarations call sheet(),
    // which prepares again.
    void SetUp() override
    {
        CssTest::SetUp();
        prepareSheet({u"p{}"});
    }

    void sheet(std::initializer_list<std::u16string_view> lines, bool standards = false)
    {
        prepareSheet(lines);
        // The flag goes on after the sheet is prepared and before it is checked, so the whole
        // check runs under it.
        if (standards)
            engine->engineFlags |= CatalogueEngine::kStandardsCompliantCheck;
        checker->checkStyleSheet();
    }

    // A recogniser's verdict on a text without a declaration: the failure number, 0 when accepted.
    int32_t length(std::u16string_view text, uint32_t *scan = nullptr)
    {
        StyleTokenW token(text);
        int32_t error = 0;
        const bool ok = checker->isStyleLength(nullptr, token, token.getString(), &error, scan, 0);
        // A length can be accepted and still carry number 129: "12pt" answers true with error 129,
        // and the helper returns 129. Any other number left beside an acceptance counts as 0.
        return ok ? (error == 129 ? 129 : 0) : error;
    }
    int32_t percentage(std::u16string_view text)
    {
        StyleTokenW token(text);
        int32_t error = 0;
        return checker->isStylePercentage(nullptr, token, &error, nullptr, 0) ? 0 : error;
    }
    // The parsed value is optional: most calls pass null and look at the verdict alone.
    int32_t number(std::u16string_view text, double *value = nullptr)
    {
        StyleTokenW token(text);
        int32_t error = 0;
        return checker->isStyleNumber(nullptr, token, value, &error, nullptr, 0) ? 0 : error;
    }
    int32_t flex(std::u16string_view text)
    {
        StyleTokenW token(text);
        int32_t error = 0;
        return checker->isStyleFlex(nullptr, token, token.getString(), &error, nullptr, 0) ? 0 : error;
    }
    int32_t angle(std::u16string_view text)
    {
        StyleTokenW token(text);
        int32_t error = 0;
        return checker->isStyleAngle(nullptr, token, token.getString(), &error, 0) ? 0 : error;
    }
};

TEST_F(NumbersTest, LengthVerdicts)
{
    // A zero needs no unit, any other bare number gives 330. An unknown unit gives 325, a space
    // before the unit 326, and text after a known unit 328. An exponent belongs to the number:
    // "1e3" is a number without a unit, "1e1px" is a length, and "1e", having no digits after the
    // "e", fails as an unknown unit. Text that does not start as a number gives 384, except for
    // calc() and var().
    const struct {
        const char16_t *text;
        int32_t expected;
    } cases[] = {
        {u"0", 0},
        {u"-0", 0},
        {u"0.0", 0},
        {u"0 ", 0},
        {u"5", 330},
        {u"10px", 0},
        {u"10PX", 0},
        {u"10Px", 0},
        {u"10pxx", 328},
        {u"10foo", 325},
        {u"10 px", 326},
        {u"2em", 0},
        {u"1.5rem", 0},
        {u"3vmin", 0},
        {u"12pt", 129},
        {u"1in", 129},
        {u"1e3", 330},
        {u"1e1px", 0},
        {u"1e", 325},
        {u"inherit", 384},
        {u"visible", 384},
        {u"calc(1px + 2em)", 0},
        {u"var(--x)", 0},
        {u"10px junk", 328},
        // The units of today: container query, small, large and dynamic viewport, root font units.
        {u"10cqi", 0},
        {u"10cqw", 0},
        {u"10cqh", 0},
        {u"10cqb", 0},
        {u"1cqmin", 0},
        {u"1cqmax", 0},
        {u"100dvh", 0},
        {u"50svw", 0},
        {u"1lvmax", 0},
        {u"2rcap", 0},
        {u"2rch", 0},
        {u"2rex", 0},
        {u"2ric", 0},
        {u"10cqix", 328},
    };
    for (const auto &c : cases)
        EXPECT_EQ(length(c.text), c.expected) << u8(StrStoreW(c.text));
}

TEST_F(NumbersTest, LengthFlagsClassifyTheUnit)
{
    uint32_t scan = 0;
    length(u"10px", &scan);
    // Masking and comparing with the same bits demands that all of them are set and leaves the
    // others unexamined. Bit 0x100000 is in each of the four masks for accepted lengths; the
    // remaining bits differ with the unit.
    EXPECT_EQ(scan & 0x900000u, 0x900000u);
    length(u"2vw", &scan);
    EXPECT_EQ(scan & 0x3100000u, 0x3100000u);
    length(u"3lh", &scan);
    EXPECT_EQ(scan & 0x4100000u, 0x4100000u);
    length(u"-4cm", &scan);
    EXPECT_EQ(scan & 0x500002u, 0x500002u);
    EXPECT_EQ(count(2018092000), 0);
    // The word begins with the letters of the unit "cap" but has no number before it, so no unit
    // may be recognised. The variable still holds the bits of "-4cm" when the call starts; the
    // zero below shows that they do not survive. The mask 0x7f00000 covers every unit bit tested
    // above.
    length(u"capitalize", &scan);
    EXPECT_EQ(scan & 0x7f00000u, 0u);
    EXPECT_EQ(count(2018092000), 0);
}

TEST_F(NumbersTest, ProprietaryUnitsOnlyOutsideStandardsMode)
{
    EXPECT_EQ(length(u"1vm"), 0);
    EXPECT_EQ(length(u"1gd"), 0);
    EXPECT_EQ(length(u"2mozmm"), 0);
    EXPECT_EQ(count(2018091300), 1);
    // The same three units are tried again on the same checker, now refused with 325 like any
    // unknown unit. Set any earlier, the flag would also fail the three acceptances above.
    engine->engineFlags |= CatalogueEngine::kStandardsCompliantCheck;
    EXPECT_EQ(length(u"1vm"), 325);
    EXPECT_EQ(length(u"1gd"), 325);
    EXPECT_EQ(length(u"2mozmm"), 325);
}

TEST_F(NumbersTest, OtherVerdicts)
{
    // A percentage needs its sign even at zero, unlike a length. This recogniser also turns calc()
    // away with 384, where the ones for lengths and numbers accept it.
    EXPECT_EQ(percentage(u"0"), 332);
    EXPECT_EQ(percentage(u"0%"), 0);
    EXPECT_EQ(percentage(u"12.5%"), 0);
    EXPECT_EQ(percentage(u"5 %"), 333);
    EXPECT_EQ(percentage(u"5%a"), 335);
    EXPECT_EQ(percentage(u"calc(5%)"), 384);

    double value = 0;
    EXPECT_EQ(number(u"-2.5", &value), 0);
    EXPECT_EQ(value, -2.5);
    EXPECT_EQ(number(u"1e3"), 0);
    EXPECT_EQ(number(u"1e3px"), 338);
    EXPECT_EQ(number(u"3px"), 338);
    EXPECT_EQ(number(u"auto"), 384);
    EXPECT_EQ(number(u"calc(1 + 2)"), 0);

    EXPECT_EQ(flex(u"1fr"), 0);
    EXPECT_EQ(flex(u"2.5FR"), 0);
    EXPECT_EQ(flex(u"0fr"), 0);
    // A bare zero is no flex value: it fails with 330, the number a length gives for a missing
    // unit, while "0fr" is fine.
    EXPECT_EQ(flex(u"0"), 330);
    EXPECT_EQ(flex(u"1 fr"), 326);
    EXPECT_EQ(flex(u"1frx"), 328);
    EXPECT_EQ(flex(u"1px"), 325);

    EXPECT_EQ(angle(u"90deg"), 0);
    EXPECT_EQ(angle(u"1.5rad"), 0);
    EXPECT_EQ(angle(u"100grad"), 0);
    // Zero is the one angle accepted without a unit; "45" fails with 365.
    EXPECT_EQ(angle(u"0"), 0);
    EXPECT_EQ(angle(u"-45deg"), 0);
    EXPECT_EQ(angle(u"45"), 365);
    EXPECT_EQ(angle(u"45 deg"), 362);
    EXPECT_EQ(angle(u"45degs"), 364);
    EXPECT_EQ(angle(u"45dg"), 361);
    EXPECT_EQ(angle(u"turnx"), 384);
    EXPECT_EQ(angle(u"var(--a)"), 0);
}

TEST_F(NumbersTest, RangeMessages)
{
    const StyleTokenW token(u"2");
    // The old text shows that the message replaces what the store held and is not appended to it.
    StrStoreW out(u"old");
    StyleNumberRange range;
    range.flags = StyleNumberRange::kHasLow | StyleNumberRange::kHasHigh;
    range.low = 0;
    range.high = 1;
    checker->formatNumberRangeMessage(range, out, token);
    EXPECT_EQ(u8(out), "The value \"2\" is invalid. This value should be a number between 0 and 1.");
    // Bounds are printed without their fraction, cut toward zero: 0.5 appears as 0, 2.9 as 2 and,
    // further down, -1.7 as -1.
    range.low = 0.5;
    range.high = 2.9;
    range.flags |= StyleNumberRange::kIntegerOrFloat;
    checker->formatNumberRangeMessage(range, out, token);
    EXPECT_EQ(u8(out),
              "The value \"2\" is invalid. This value should be an integer or floating point number between 0 and 2.");
    // Assigning the flags drops the upper bound and the integer wording together. The high field
    // still holds 2.9, but without its flag it is not printed.
    range.flags = StyleNumberRange::kHasLow;
    checker->formatNumberRangeMessage(range, out, token);
    EXPECT_EQ(u8(out), "The value \"2\" is invalid. This value should be a number greater or equal to 0.");
    range.flags = StyleNumberRange::kHasHigh;
    range.high = -1.7;
    checker->formatNumberRangeMessage(range, out, token);
    EXPECT_EQ(u8(out), "The value \"2\" is invalid. This value should be a number less than or equal to -1.");
    // With neither bound flagged, only the first sentence is left.
    range.flags = 0;
    checker->formatNumberRangeMessage(range, out, token);
    EXPECT_EQ(u8(out), "The value \"2\" is invalid.");
}

// vertical-align is a row of the table that takes lengths.
TEST_F(NumbersTest, LengthsInSheets)
{
    sheet({u"p{vertical-align:0} q{vertical-align:10px} s{vertical-align:-2.5em}"});
    // Only the sheet's note on the property itself.
    EXPECT_EQ(engine->store()->count(), count(2002081408)) << allTexts();

    sheet({u"p{vertical-align:5}"});
    EXPECT_EQ(count(323), 1) << allTexts();
    // A find() result of 0 means the text starts with this wording; what follows it is left open.
    EXPECT_EQ(textOf(330).find("The \"vertical-align\" property value contains a number but has no label to "
                               "specify the unit of length"),
              0u)
        << textOf(330);

    sheet({u"p{vertical-align:10 px}"});
    EXPECT_EQ(textOf(326), "The \"vertical-align\" property value contains one or more spaces between the number "
                           "and the label. There should be no spaces in this length value.")
        << allTexts();
}

TEST_F(NumbersTest, UnitNotesAreCounted)
{
    // Nine declarations, one of them in upper case and one with the unit "q", must all be accepted
    // without a note on the unit.
    sheet({u"a{vertical-align:3cap} b{vertical-align:3cap} c{vertical-align:3cap} d{vertical-align:3cap}",
           u"e{vertical-align:3CAP} f{vertical-align:3q} g{vertical-align:3ch} h{vertical-align:3rem}",
           u"i{vertical-align:3vw}"});
    EXPECT_EQ(count(2018092000), 0);
    EXPECT_EQ(textOf(2018092000), "missing");
    // The Q unit is supported everywhere: the note that only Firefox did is gone.
    EXPECT_EQ(count(2016101808), 0);
    EXPECT_EQ(located().find("2018092000@1:20+4w"), std::string::npos) << located();
    EXPECT_EQ(count(323), 0) << allTexts();
}

TEST_F(NumbersTest, AbsoluteUnitsAreFlaggedAndAccepted)
{
    prepareSheet({u"p{}"});
    StyleObject declaration(engine);
    declaration.setPropertyName(u"margin-top");
    declaration.setValueFromToken(locatedText(u"12pt"));
    int32_t error = 0;
    // Acceptance and a message go together here: the answer is true, yet error is 129, and the
    // queue option puts that message on the declaration, where the last two checks find it.
    EXPECT_TRUE(checker->isStyleLength(&declaration, declaration.valueToken(), declaration.valueToken().getString(),
                                       &error, nullptr, recogopt::kQueueMessage));
    EXPECT_EQ(error, 129);
    EXPECT_TRUE(declaration.flags & declflag::kAbsoluteUnitUsed);
    EXPECT_TRUE(declaration.flags & declflag::kValueHandled);
    EXPECT_TRUE(declaration.options & declopt::kLengthExpected);
    ASSERT_EQ(declaration.deferredMessageCount(), 1u);
    EXPECT_EQ(declaration.deferredMessage(0)->number, 129);
}

TEST_F(NumbersTest, LoneNumberConsumesABareUnitToken)
{
    StyleObject declaration(engine);
    declaration.setPropertyName(u"margin-top");
    // The space splits the value into two tokens, so the recogniser is handed "2" alone and has to
    // look ahead for the unit.
    declaration.setValueFromToken(locatedText(u"2 px"));
    declaration.tokenize();
    ASSERT_EQ(declaration.tokenCount(), 2u);
    StyleTokenW *first = declaration.getToken_Next();
    int32_t error = 0;
    EXPECT_FALSE(checker->isStyleLength(&declaration, *first, first->getString(), &error, nullptr, 0));
    EXPECT_EQ(error, 326);
    // Taking "2" put the cursor at 1; the length check moved it past "px" as well, so that the
    // unit is not judged again as a value of its own.
    EXPECT_EQ(declaration.tokenCursor, 2u);

    declaration.setValueFromToken(locatedText(u"1 fr"));
    declaration.tokenize();
    first = declaration.getToken_Next();
    EXPECT_FALSE(checker->isStyleFlex(&declaration, *first, first->getString(), &error, nullptr, 0));
    // The flex check does not look ahead: "1" is reported as lacking a unit and the cursor stays
    // before "fr". Within a single token, "1 fr" gives 326 instead.
    EXPECT_EQ(error, 330);
    EXPECT_EQ(declaration.tokenCursor, 1u);
}

TEST_F(NumbersTest, TurnUnitsAreTakenWithoutANote)
{
    // Every browser of today knows "turn": the old note on IE 8 is not made.
    EXPECT_EQ(angle(u"0.25turn"), 0);
    EXPECT_EQ(angle(u"-0.5turn"), 0);
    EXPECT_EQ(angle(u"1turn"), 0);
    EXPECT_EQ(angle(u"2turn"), 0);
    EXPECT_EQ(count(2014092609), 0);

    EXPECT_EQ(angle(u"1turnx"), 364);
    EXPECT_EQ(count(2010050402), 1);
}

TEST_F(NumbersTest, TimesAndFrequencies)
{
    // queuedText is the part of the value the queued message quotes. An unknown unit is quoted
    // whole, as "min" in "5min"; after a known unit only the excess is, as "ec" in "5sec". Zero
    // needs a unit in both types: 370 for times, 376 for frequencies.
    const struct {
        const char16_t *text;
        bool frequency;
        int32_t expected;
        const char *queuedText;
    } cases[] = {
        {u"2s", false, 0, ""},       {u"250ms", false, 0, ""},     {u"250MS", false, 0, ""},
        {u".5s", false, 0, ""},      {u"0s", false, 0, ""},        {u"0", false, 370, ""},
        {u"-0", false, 370, ""},     {u"0", true, 376, ""},        {u"5", false, 370, ""},
        {u"5 s", false, 367, ""},    {u"5min", false, 366, "min"}, {u"5sec", false, 369, "ec"},
        {u"5s x", false, 369, " x"}, {u"abc", false, 384, ""},     {u"calc(1s + 2s)", false, 0, ""},
        {u"-1s", false, 371, ""},    {u"5kHz", true, 0, ""},       {u"5khz", true, 0, ""},
        {u"440Hz", true, 0, ""},     {u"-5Hz", true, 377, ""},     {u"5 Hz", true, 373, ""},
        {u"5", true, 376, ""},       {u"5GHz", true, 372, "GHz"},
    };
    for (const auto &c : cases) {
        // A new declaration for each case keeps the flags and the queue of one from counting for
        // the next.
        StyleObject declaration(engine);
        declaration.setValueFromToken(locatedText(c.text));
        int32_t error = 0;
        const bool ok =
            c.frequency
                ? checker->isStyleFrequency(&declaration, declaration.valueToken(), &error, recogopt::kQueueMessage)
                : checker->isStyleTime(&declaration, declaration.valueToken(), &error, recogopt::kQueueMessage, false);
        EXPECT_EQ(ok ? 0 : error, c.expected) << u8(StrStoreW(c.text));
        EXPECT_EQ(bool(declaration.flags & declflag::kValueHandled), ok) << u8(StrStoreW(c.text));
        if (!ok) {
            // An assertion that stops the test, because the next line reads the first queued
            // message and needs it to exist.
            ASSERT_EQ(declaration.deferredMessageCount(), 1u) << u8(StrStoreW(c.text));
            EXPECT_EQ(u8(*declaration.deferredMessageText(0)), c.queuedText) << u8(StrStoreW(c.text));
        }
    }
    StyleTokenW negative(u"-1s");
    // The last argument permits negative times; the table passes false and gets 371 for the same
    // text.
    EXPECT_TRUE(checker->isStyleTime(nullptr, negative, nullptr, 0, true));
    LocationRecord where(-1, 1, 1);
    engine->printErrorSimple(371, &where, u"-1s", u"", 0, 0, u"");
    EXPECT_EQ(textOf(371), "Time values cannot be negative.");
}

TEST_F(NumbersTest, UnknownTimeUnitKeepsAQueuedPercentSpacing)
{
    StyleObject declaration(engine);
    declaration.setValueFromToken(locatedText(u"5min"));
    // A message is already waiting when the time check fails on "5min". That check would queue
    // 366, as in the table above, but keeps 333 instead.
    declaration.addDeferredMessage(333, u"", nullptr, 0);
    EXPECT_FALSE(checker->isStyleTime(&declaration, declaration.valueToken(), nullptr, recogopt::kQueueMessage, false));
    ASSERT_EQ(declaration.deferredMessageCount(), 1u);
    EXPECT_EQ(declaration.deferredMessage(0)->number, 333);
    EXPECT_FALSE(checker->isStyleFrequency(&declaration, declaration.valueToken(), nullptr, recogopt::kQueueMessage));
    ASSERT_EQ(declaration.deferredMessageCount(), 1u);
    // The frequency check makes no such exception: its 372 takes the place of 333, so the queue
    // still holds one message.
    EXPECT_EQ(declaration.deferredMessage(0)->number, 372);
}

TEST_F(NumbersTest, AttributeValuesOfCssTypes)
{
    // Blanks around a value are ignored, and for type 43 a blank value is accepted too. The
    // missing-unit rules match the recognisers: "0" passes as 43 while "5" does not.
    const struct {
        int32_t type;
        const char16_t *value;
        bool accepted;
    } cases[] = {
        {43, u" 10px ", true}, {43, u"5", false},    {43, u"0", true},      {43, u"   ", true},
        {44, u"50%", true},    {44, u"50", false},   {46, u"90deg", true},  {46, u"45", false},
        {48, u" red ", true},  {48, u"#f0o", false}, {48, u"bogus", false}, {48, u"GrayText", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(checker->acceptsValueOfType(c.type, locatedText(c.value)), c.accepted) << u8(StrStoreW(c.value));
    // Nothing is queued or posted for a failure, nor a note on a unit every browser of today knows.
    engine->store()->clear();
    EXPECT_TRUE(checker->acceptsValueOfType(43, locatedText(u"3cap")));
    // The store was emptied just before the call, so the zero speaks for "3cap" alone.
    EXPECT_EQ(engine->store()->count(), 0);
    EXPECT_EQ(count(2018092000), 0);
}

} // namespace
} // namespace vtl::test
