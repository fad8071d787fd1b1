// The checks of a parsed sheet: the pass, the dispatcher with its held-back messages, the
// per-property switch, the value check frame and the value-token matcher, seen through the
// findings of whole style sheets.
#include "CssTestUtil.h"

#include "css/CssCheckFunctions.h"
#include "css/checks/PropertyChecks.h"
#include "messages/CatalogueEngine.h"
#include "options/OptionFlags.h"
#include "options/OptionSet.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

// Runs style text through the checker and compares the posted findings with expected numbers,
// counts, texts and positions. The tests that go through check() read and check whole sheets,
// while later fixtures parse a bare declaration and call one step directly: the list matcher, the
// leftover check, the comma step, the value check frame or the held-back messages. These steps
// communicate through the declaration, whose token cursor, flags and options one step leaves for
// the next, and through the engine's message store. A sheet has to be prepared before anything is
// parsed, and options are set between preparing and checking.
class StyleCheckerWChecksTest : public CssTest {
protected:
    // The sheet read and checked; standards-compliant mode and a warning limit when asked.
    void check(std::initializer_list<std::u16string_view> lines, bool standards = false, int32_t maxWarnings = -1)
    {
        // Preparing comes first because it starts from fresh findings and settings.
        // ProprietaryValueInStandardsMode relies on this: its second call runs without the
        // standards flag that the first one set, and expects no finding.
        prepareSheet(lines);
        if (standards)
            engine->engineFlags |= CatalogueEngine::kStandardsCompliantCheck;
        // The default of -1 leaves the engine's own limit alone, while 0 would be passed on as a
        // real limit.
        if (maxWarnings >= 0)
            setMaximumWarnings(engineOptions(*engine), maxWarnings);
        checker->checkStyleSheet();
    }
};

TEST_F(StyleCheckerWChecksTest, CaptionSideLeftAndRightAreNotedThreeTimes)
{
    check({u"p{caption-side:left} q{caption-side:RIGHT} r{caption-side:left} s{caption-side:left}"});
    // Four rules match but three notes are posted, so the fourth is held by the cap. RIGHT in
    // capitals has to match the keyword too, otherwise it would draw error 323, which is expected
    // to be absent.
    EXPECT_EQ(count(2018042100), 3);
    EXPECT_EQ(count(323), 0);
    EXPECT_EQ(textOf(2018042100),
              "The \"left\" and \"right\" values for the \"caption-side\" property are non-standard (they were removed "
              "from the final CSS 2.1 specification). Support for these values may be limited or non-existent. This "
              "message is displayed up to 3 times.");
    // An entry reads number@line:column+length. Column 3 follows the two characters "p{", and 12
    // is the length of "caption-side", so the note stands at the property name and not at the
    // value. The cut at 21 characters ends two digits into the second entry.
    EXPECT_EQ(located().substr(0, 21), "2018042100@1:3+12w 20");
}

TEST_F(StyleCheckerWChecksTest, InvalidKeywordListsTheValidValues)
{
    check({u"p{caption-side:middle}"});
    // The reference's description follows.
    EXPECT_EQ(textOf(323), "The \"caption-side\" property has an invalid value \"middle\". This property must have one "
                           "of the following values: \"top\", \"bottom\", \"left\", or \"right\". Initial value: top. "
                           "Applies to table-caption elements. Inherited.");
    // The invalid value itself is marked here: the name fills columns 3 to 14, the colon is column
    // 15, and "middle" starts at 16 with 6 characters.
    EXPECT_EQ(located(), "323@1:16+6");
    EXPECT_EQ(count(2018042100), 0);
}

TEST_F(StyleCheckerWChecksTest, ValueMessagesOfTheMatcher)
{
    const struct {
        std::u16string_view sheet;
        int32_t id;
        const char *text;
    } cases[] = {
        // Text after the matched token is reported where checking stopped.
        {u"p{caption-side:top foo}", 390,
         "This part of the property value is invalid: \"foo\". It should be removed or corrected."},
        // Leftover text that is a property name gets the semicolon hint.
        {u"p{caption-side:top bottom}", 390,
         "This part of the property value is invalid: \"bottom\". This appears to be a CSS property or declaration. "
         "Is the previous declaration missing the ending semicolon?"},
        // A quoted keyword is no keyword, and the text says so.
        {u"p{caption-side:\"top\"}", 323,
         "The \"caption-side\" property has an invalid value \"\"top\"\". This value is quoted, but should it be? This "
         "property must have one of the following values: \"top\", \"bottom\", \"left\", or \"right\". Initial value: "
         "top. Applies to table-caption elements. Inherited."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(StrStoreW(c.sheet)));
        check({c.sheet});
        EXPECT_EQ(textOf(c.id), c.text);
        // The exact count matters beside the text, since a sheet must not have the same complaint
        // posted by both the matcher and the leftover check.
        EXPECT_EQ(count(c.id), 1);
    }
}

TEST_F(StyleCheckerWChecksTest, EmptyValueIsMissing)
{
    check({u"p{caption-side: ;}"});
    EXPECT_EQ(textOf(323), "The \"caption-side\" property is missing a value. This property must have one of the "
                           "following values: \"top\", \"bottom\", \"left\", or \"right\". Initial value: top. Applies "
                           "to table-caption elements. Inherited.");
    // With no value text to point at, the finding falls back to the property name, column 3 and 12
    // characters, unlike the invalid keyword above, which is marked at column 16.
    EXPECT_EQ(located(), "323@1:3+12");
    // Lengths are matched over the token list, which is empty here: reported the same way.
    check({u"p{vertical-align: ;}"});
    EXPECT_TRUE(textOf(323).starts_with("The \"vertical-align\" property is missing a value. "));
    EXPECT_EQ(located(), "323@1:3+14");
}

TEST_F(StyleCheckerWChecksTest, MsoPropertiesAreNotedOnce)
{
    check({u"p{mso-foo:1} q{mso-bar:2}"});
    // The two properties have different names, so a single note shows that the limit covers the
    // whole "mso-" family and is not kept per property.
    EXPECT_EQ(count(2003070700), 1);
    EXPECT_EQ(textOf(2003070700), "Found the Microsoft Office property \"mso-foo\". Vantrel ignores these proprietary "
                                  "properties that begin with \"mso-\". There may be other proprietary properties. "
                                  "This message is displayed only once.");
    EXPECT_EQ(located(), "2003070700@1:3+7m");
}

TEST_F(StyleCheckerWChecksTest, VarPrefixIsLimitedOutsideStandardsMode)
{
    const std::u16string_view sheet = u"a{var-x:1} b{var-x:1} c{var-x:1} d{var-x:1}";
    check({sheet});
    // Four rules use the name, and the note stops at three. Standards mode switches to another
    // number, 2016052402, whose text carries no sentence about a limit, and there all four are
    // reported.
    EXPECT_EQ(count(2016052400), 3);
    EXPECT_EQ(count(2016052402), 0);
    EXPECT_EQ(textOf(2016052400), "The \"var-x\" property is not a recognized style property. Is this a custom "
                                  "property or variable name? If so then use the prefix \"--\" instead of the obsolete "
                                  "prefix \"var-\". This message is displayed up to 3 times.");
    check({sheet}, true);
    EXPECT_EQ(count(2016052400), 0);
    EXPECT_EQ(count(2016052402), 4);
    EXPECT_TRUE(textOf(2016052402).ends_with("instead of the obsolete prefix \"var-\"."));
}

TEST_F(StyleCheckerWChecksTest, CssWideKeywordsAreSettledBeforeTheValidator)
{
    // The validator of caption-side knows top, bottom, left and right. If "initial" reached it,
    // error 323 would follow, so the zero count shows that the keyword was accepted earlier.
    check({u"p{caption-side:initial} q{caption-side:initial}"});
    EXPECT_EQ(count(2014091600), 0);
    EXPECT_FALSE(textOf(2014091600).starts_with("The \"initial\" CSS-wide keyword is a valid CSS3 keyword"));
    EXPECT_EQ(count(323), 0);

    check({u"a{caption-side:revert} b{caption-side:revert} c{caption-side:revert} d{caption-side:revert}"});
    EXPECT_EQ(count(2016101807), 0);
    EXPECT_EQ(count(323), 0);

    check({u"a{caption-side:inherit} b{caption-side:unset}"});
    EXPECT_EQ(count(323), 0);
    EXPECT_EQ(count(2014091601), 0);
}

TEST_F(StyleCheckerWChecksTest, IeExpressionAndHack)
{
    check({u"p{vertical-align:expression(1)}"});
    EXPECT_TRUE(textOf(2008021100).starts_with("The CSS expression() value is Internet Explorer 5+ specific"));
    // The expression gets its own message in place of the general invalid-value error; both
    // together would report one value twice.
    EXPECT_EQ(count(323), 0);

    // The parser notes the hack; the value is taken silently.
    check({u"p{*vertical-align:auto}"});
    EXPECT_EQ(count(323), 0);
    EXPECT_EQ(count(2008021100), 0);
    // Without the hack, auto is no value of vertical-align.
    check({u"p{vertical-align:auto}"});
    // This is the counterpart to the starred declaration: the same value without the star is
    // refused, which proves that the silence above came from the hack and not from a grammar that
    // takes auto.
    EXPECT_EQ(count(323), 1);
}

TEST_F(StyleCheckerWChecksTest, WarningLimitEndsThePassQuietly)
{
    check({u"p{caption-side:left} q{caption-side:right} r{caption-side:middle}"}, false, 1);
    // The first note uses up the limit of 1, so neither the second note nor the error for "middle"
    // in the third rule appears. The pass must also return normally, because an exception leaving
    // check() would fail the test.
    EXPECT_EQ(count(2018042100), 1);
    EXPECT_EQ(count(323), 0);
    // Without the limit the third rule is reached.
    check({u"p{caption-side:left} q{caption-side:right} r{caption-side:middle}"});
    EXPECT_EQ(count(323), 1);
}

TEST_F(StyleCheckerWChecksTest, ProprietaryValueInStandardsMode)
{
    const std::u16string_view sheet = u"p{vertical-align:-webkit-baseline-middle}";
    check({sheet}, true);
    EXPECT_EQ(count(2013020511), 1);
    // The text names neither the value nor the property, so it is the same for each proprietary
    // value that draws it.
    EXPECT_EQ(textOf(2013020511), "This value is (or contains) a proprietary value and therefore is not "
                                  "standards-compliant (standards-compliant mode is on).");
    check({sheet});
    EXPECT_EQ(count(2013020511), 0);
    // Prefixes of other vendors, and mixed case.
    check({u"p{vertical-align:-Moz-foo} q{vertical-align:-apple-foo}"}, true);
    EXPECT_EQ(count(2013020511), 1);
}

TEST_F(StyleCheckerWChecksTest, RowsThatTakeTheValueAsItIsAreQuiet)
{
    check({u"p{kerning:x; string-set:y}"});
    // Comparing all texts with an empty string is stricter than counting one number: a finding of
    // any kind would fail the test.
    EXPECT_EQ(allTexts(), "");
    // fill and stroke are checked with their grammars.
    check({u"p{fill:#12; stroke:url(#g) red} q{fill:context-stroke}"});
    // The exact comparison covers three values at once. "#12" is refused because a hex colour
    // cannot have two digits, while a url with a fallback colour and context-stroke must add
    // nothing to the text.
    EXPECT_EQ(allTexts(), "The value for the \"fill\" property is invalid. This value can be <paint>. Initial value: "
                          "black. Applies to SVG shapes and text content elements. Inherited.\n");
    check({u"p{mask-type:bar}"});
    EXPECT_TRUE(allTexts().starts_with("The value for the \"mask-type\" property is invalid.")) << allTexts();
}

// Properties and values of today draw no error; what their grammars refuse does.
TEST_F(StyleCheckerWChecksTest, PropertiesAndValuesOfToday)
{
    // Each declaration gets a sheet of its own, so a failure can be tied to one value. The math
    // entries put parentheses or functions inside calc, as in calc(16 / (4 + 5)), where the
    // divisor is itself a sum that has to be resolved to a plain number for aspect-ratio.
    for (const std::u16string_view declaration : {u"position-area: top span-left",
                                                  u"anchor-name: --a, --b",
                                                  u"position-anchor: --a",
                                                  u"field-sizing: content",
                                                  u"interpolate-size: allow-keywords",
                                                  u"animation-timeline: scroll(root block), view()",
                                                  u"animation-range: entry 10% exit 90%",
                                                  u"text-spacing-trim: trim-start",
                                                  u"position-try: --a, flip-block",
                                                  u"float: inline-start",
                                                  u"clear: inline-end",
                                                  u"width: stretch",
                                                  u"max-height: stretch",
                                                  u"height: 10cqi",
                                                  u"font: 2cqi/1.5 serif",
                                                  u"margin: 1cqw 2cqh 3cqb 4cqmin",
                                                  u"padding: 1cqmax",
                                                  u"top: anchor(--a bottom)",
                                                  u"width: calc(max(1px, 2px) + 1px)",
                                                  u"height: calc(mod(10px, 3px) * 2)",
                                                  u"top: calc(round(nearest, 10px, 3px))",
                                                  u"left: calc(rem(10px, 3px) + 1px)",
                                                  u"line-height: calc(1 / (2 + 1))",
                                                  u"aspect-ratio: calc(16 / (4 + 5))",
                                                  u"opacity: round(0.55)",
                                                  u"width: max(1px, calc(100% / (3 + 1)))",
                                                  u"fill: context-stroke",
                                                  u"stroke: url(#g) red",
                                                  u"width: -webkit-fill-available",
                                                  u"min-width: -moz-fit-content",
                                                  u"max-height: -webkit-max-content"}) {
        SCOPED_TRACE(u8(declaration));
        check({u"p{" + std::u16string(declaration) + u"}"});
        // The check looks at errors alone, so a warning or note on one of these values does not
        // fail it. The full texts are printed when it does fail.
        EXPECT_EQ(locatedErrors(), "") << allTexts();
    }
    // These are near misses of accepted values: "a" lacks the two dashes of an anchor name,
    // "stretchy" runs past the keyword stretch, "inline" stops short of inline-start, and 12px is
    // a length where a paint is wanted. Matching by prefix would let some of them through.
    for (const std::u16string_view declaration :
         {u"position-area: sideways", u"anchor-name: a", u"field-sizing: auto", u"float: inline", u"width: stretchy",
          u"fill: #12", u"stroke: 12px"}) {
        SCOPED_TRACE(u8(declaration));
        check({u"p{" + std::u16string(declaration) + u"}"});
        EXPECT_NE(locatedErrors(), "") << allTexts();
    }
}

TEST_F(StyleCheckerWChecksTest, TabStopsNoteOnce)
{
    check({u"p{tab-stops:1} q{tab-stops:2}"});
    // Two rules with different values still give one note, so the once-only limit does not depend
    // on the value.
    EXPECT_EQ(count(2003070701), 1);
    EXPECT_EQ(textOf(2003070701), "Found the property \"tab-stops\". This is likely a Microsoft proprietary CSS "
                                  "property. Vantrel ignores this property. There may be other \"tab-stops\" "
                                  "proprietary properties. This message is displayed only once.");
}

TEST_F(StyleCheckerWChecksTest, InvalidSelectorInAGroupWarnsBeforeTheDeclarations)
{
    check({u"a, b[x= {caption-side:middle}"});
    EXPECT_EQ(count(2010010500), 1);
    EXPECT_EQ(located().substr(0, 19), "2010010500@1:1+-1w ");
    // A rule with its one selector invalid: the selector checks say it.
    check({u"b[x= {caption-side:middle}"});
    EXPECT_EQ(count(2010010500), 0);
}

TEST_F(StyleCheckerWChecksTest, PassFailureIsRaisedWithItsPrefix)
{
    prepareSheet({u""});
    parse(u"p { caption-side: top }", 0, stylectx::kTopLevel);
    // The null entry goes in after the parsed rule, so the loop handles group 0 completely and
    // fails at the next index. Put in front, it would stop the pass before the rule and the final
    // check of kChecked would fail.
    checker->ssgarray->append(nullptr);
    // The exception is caught by hand because its text has to be examined, which EXPECT_THROW
    // cannot do. ADD_FAILURE is reached only when nothing was thrown.
    try {
        checker->checkParsedStyles();
        ADD_FAILURE() << "no exception";
    } catch (const Exception &ex) {
        const std::string text = u8(StrStoreW(std::u16string_view(ex.message())));
        // The message is built from the outside in: the number added by the pass comes first, and
        // the original error from the rule loop stands unchanged at the end.
        EXPECT_TRUE(text.starts_with("2011041193: ")) << text;
        EXPECT_TRUE(text.ends_with("2011093000: ssg is nullptr")) << text;
    }
    // The declaration and its rule were checked before the rule loop met the gap.
    EXPECT_TRUE(group(0).status & StyleSelectorGroup::kChecked);
}

TEST_F(StyleCheckerWChecksTest, PresentationAttributeValuesAreCheckedQuietly)
{
    prepareSheet({u""});
    EXPECT_TRUE(checker->acceptsPropertyValue(u"caption-side", locatedText(u"top")));
    EXPECT_FALSE(checker->acceptsPropertyValue(u"caption-side", locatedText(u"middle")));
    // A valid beginning is accepted; its rest would be reported, but nothing is posted here.
    EXPECT_TRUE(checker->acceptsPropertyValue(u"caption-side", locatedText(u"top bottom")));
    // A property whose composite check is not written yet takes its value.
    EXPECT_TRUE(checker->acceptsPropertyValue(u"font-size", locatedText(u"large")));
    // A number with a decimal point and no digits after it, or outside opacity's range, draws no
    // finding here.
    checker->acceptsPropertyValue(u"opacity", locatedText(u"5."));
    // The return values of this call and the one before it are left unused; what counts is that
    // neither posts anything.
    checker->acceptsPropertyValue(u"width", locatedText(u"5.px"));
    // One count covers all six calls above, including "middle", which was refused, and "top
    // bottom", which has text left over.
    EXPECT_EQ(engine->store()->count(), 0) << allTexts();
    // Aloud it is reported.
    readSheet({u"p { opacity: 5. }"});
    EXPECT_EQ(count(360), 1) << allTexts();
}

// --- Lists, runs and the comma step, with keyword items

class ValueListTest : public CssTest {
protected:
    // Builds a declaration named x around the text and returns it ready for the list checks. Since
    // x is no real property, the keywords and limits come from the test's spec and not from a
    // property grammar.
    StyleObject &value(std::u16string_view text)
    {
        prepareSheet({u""});
        StrStoreW whole(u"x: ");
        whole += StrStoreW(text);
        parse(whole.view(), parseflag::kDeclarations, stylectx::kTopLevel);
        StyleObject &d = declaration(0);
        // Tokenizing is a required step here: the matchers read tokens through the cursor, and on
        // an untokenized declaration they throw, as MatcherFailuresAreRaisedWithItsPrefix shows.
        d.tokenize(false);
        return d;
    }
    // The tests use "x" as the token that matches none of these items.
    static constexpr const char16_t *kItems[] = {u"a", u"b", u"c", u""};
};

TEST_F(ValueListTest, ListsStopAtTheirEndsAndNoticeMissingCommas)
{
    // The cursor counts tokens from 0, and commas are tokens. "a, b c" gives a at 0, the comma at
    // 1, b at 2 and c at 3, so the list ends with two items and the cursor at 3. In "a, x" the
    // comma leads to no item, so the cursor goes back to it at 1. A max of 0 sets no upper limit.
    // Below min the check fails with count and cursor at 0, unless kKeepPartial keeps what was
    // matched.
    const struct {
        std::u16string_view text;
        int mode;
        uint32_t min, max;
        uint8_t failFlags;
        bool ok;
        uint32_t count, cursor;
        bool missingComma;
    } cases[] = {
        {u"a, b c", StyleValueListSpec::kTypeCommas, 1, 4, 0, true, 2, 3, true},
        // The trailing comma stays for the leftover check.
        {u"a, b,", StyleValueListSpec::kTypeCommas, 1, 0, 0, true, 2, 3, false},
        {u"a, x", StyleValueListSpec::kTypeCommas, 1, 0, 0, true, 1, 1, false},
        {u"a", StyleValueListSpec::kTypeRun, 2, 0, 0, false, 0, 0, false},
        {u"a", StyleValueListSpec::kTypeRun, 2, 0, StyleValueListSpec::kKeepPartial, false, 1, 1, false},
        {u"a b", StyleValueListSpec::kTypeRun, 1, 1, 0, true, 1, 1, false},
        {u"x a", StyleValueListSpec::kTypeRun, 1, 0, 0, false, 0, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(StrStoreW(c.text)));
        StyleObject &d = value(c.text);
        // 99 is a value no case expects, so the rows that want 0 prove that checkValueList writes
        // the count even when it fails.
        uint32_t count = 99;
        StyleValueListSpec spec;
        spec.decl = &d;
        spec.mode = c.mode;
        spec.min = c.min;
        spec.max = c.max;
        spec.count = &count;
        spec.failFlags = c.failFlags;
        spec.keywords = kItems;
        EXPECT_EQ(checker->checkValueList(spec), c.ok);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(d.tokenCursor, c.cursor);
        EXPECT_EQ(bool(d.options & declopt::kMissingComma), c.missingComma);
        // The list check posts nothing itself, not even for a missing comma. It leaves the cursor
        // and the kMissingComma option for the leftover check to report from.
        EXPECT_EQ(located(), "");
    }
    StyleObject &d = value(u"a");
    StyleValueListSpec bad;
    bad.decl = &d;
    bad.mode = 5;
    // A mode that is not known is a programming error, so both entry points throw instead of
    // returning false, which would look like a value that did not match.
    EXPECT_THROW(checker->checkValueList(bad), Exception);
    EXPECT_THROW(checker->matchListItem(bad), Exception);
}

TEST_F(ValueListTest, MissingCommaIsNamedInTheLeftoverError)
{
    StyleObject &d = value(u"a, b c");
    StyleValueListSpec spec;
    spec.decl = &d;
    spec.mode = StyleValueListSpec::kTypeCommas;
    spec.min = 1;
    spec.keywords = kItems;
    // ASSERT is used because the next step needs what this one leaves in the declaration: the
    // cursor on "c" and the missing-comma option, which selects the question at the end of the
    // text.
    ASSERT_TRUE(checker->checkValueList(spec));
    EXPECT_TRUE(checker->checkValueRemainderAtToken(d, 0));
    EXPECT_EQ(textOf(390), "This part of the property value is invalid: \"c\". Is there a missing comma?");
}

TEST_F(ValueListTest, MatcherFailuresAreRaisedWithItsPrefix)
{
    prepareSheet({u""});
    // The declaration is parsed but not tokenized on purpose, unlike in value(), so that the
    // matcher fails inside and its handling of the exception can be seen.
    parse(u"x: a", parseflag::kDeclarations, stylectx::kTopLevel);
    try {
        checker->checkValueToken(declaration(0), kItems, 0, matchopt::kUseCurrentToken);
        ADD_FAILURE() << "no exception";
    } catch (const Exception &ex) {
        const std::string text = u8(StrStoreW(std::u16string_view(ex.message())));
        EXPECT_TRUE(text.starts_with("20110411101: ")) << text;
        EXPECT_TRUE(text.ends_with("StyleObject::getValueToken(): not tokenized")) << text;
    }
}

TEST_F(ValueListTest, TokenRuns)
{
    const uint32_t options = matchopt::kUseCurrentToken | matchopt::kBooleanResult | matchopt::kTrialMatch;
    // A run must reach min or the cursor returns to its start: "a x" matches one token where two
    // are needed and ends at 0. Reaching max ends the run with success, so "a b" with a max of 1
    // stops at 1 and leaves b to the caller.
    const struct {
        std::u16string_view text;
        uint32_t min, max;
        bool ok;
        uint32_t cursor;
    } cases[] = {
        {u"a b x", 2, 4, true, 2}, {u"a x", 2, 4, false, 0}, {u"a b", 1, 1, true, 1},
        {u"a b c", 1, 4, true, 3}, {u"x", 1, 1, false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(StrStoreW(c.text)));
        StyleObject &d = value(c.text);
        EXPECT_EQ(checker->checkValueTokenRun(d, kItems, 0, c.min, c.max, options), c.ok);
        EXPECT_EQ(d.tokenCursor, c.cursor);
    }
}

TEST_F(ValueListTest, LeftoverTextSkipsBlanksAndComments)
{
    const struct {
        std::u16string_view rest;
        uint32_t flags;
        int32_t result;
        const char *findings;
    } cases[] = {
        {u"  /* note */  ", leftover::kFromSourceCursor, leftover::kNothingLeft, ""},
        {u"   ", leftover::kFromSourceCursor, leftover::kNothingLeft, ""},
        {u" junk ", leftover::kFromSourceCursor, leftover::kFound, "383@1:2+4"},
        {u" /* a */ junk", leftover::kFromSourceCursor | leftover::kPointAtStop, leftover::kFound, "390@1:10+4"},
        {u" junk", leftover::kFromSourceCursor | leftover::kNoReport | leftover::kBoolResult, 1, ""},
        {u" junk", leftover::kFromSourceCursor | leftover::kPartInvalid, leftover::kFound, "2018041903@1:2+4"},
        {u"", leftover::kFromSourceCursor, leftover::kEmptyRange, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(StrStoreW(c.rest)));
        prepareSheet({u""});
        StrStoreEx source = locatedText(c.rest);
        EXPECT_EQ(checker->checkValueRemainder(nullptr, source, nullptr, nullptr, c.flags), c.result);
        EXPECT_EQ(located(), c.findings);
    }
    prepareSheet({u""});
    StrStoreEx source = locatedText(u"x");
    // The source does hold text, but without kFromSourceCursor it is not used, and there is no
    // declaration to take text from instead.
    EXPECT_EQ(checker->checkValueRemainder(nullptr, source, nullptr, nullptr, 0), leftover::kNoText);
}

TEST_F(ValueListTest, CommaStepReportsExtraAndTrailingCommas)
{
    // The cursor counts from 0 and the reported columns from 1. In ",, b" the second comma is the
    // extra one, at column 2, and the cursor passes both commas and the blank to reach b at 3. In
    // ", " nothing follows, so the comma itself is reported at column 1, yet the step still
    // returns true. Without a comma nothing moves, not even past the leading blank.
    const struct {
        std::u16string_view text;
        bool consumed;
        // The columns of the "Extra or misplaced comma found." errors.
        const char *columns;
        uint32_t cursor;
    } cases[] = {
        {u", b", true, "", 2},
        {u" b", false, "", 0},
        {u",, b", true, "2 ", 3},
        {u", ", true, "1 ", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(StrStoreW(c.text)));
        prepareSheet({u""});
        StrStoreEx source = locatedText(c.text);
        EXPECT_EQ(checker->consumeListComma(source), c.consumed);
        EXPECT_EQ(source.cursor, c.cursor);
        std::string columns;
        const MsgStoreW &messages = *engine->store();
        for (int32_t i = 0; i < messages.count(); ++i) {
            // Checking each text here lets the collected columns stand for this one error; a
            // different finding would fail at once.
            EXPECT_EQ(u8(messages.at(i)->text), "Extra or misplaced comma found.");
            columns += std::to_string(messages.at(i)->location.charNum) + " ";
        }
        EXPECT_EQ(columns, c.columns);
    }
}

// --- The value check frame with validators of the test's own

int g_validatorCalls = 0;
// A validator receives nothing but the declaration, so the calls are counted in a global, which
// FrameTest::value() sets back to 0 for each case.
bool rejectAll(StyleObject &)
{
    ++g_validatorCalls;
    return false;
}
// Accepts without moving the token cursor. For "x: a junk" the frame then treats the first token
// as the accepted part and reports "junk" as left over.
bool acceptFirstToken(StyleObject &)
{
    ++g_validatorCalls;
    return true;
}
// A validator tells the frame about the CSS level through a flag on the declaration, beside its
// return value. The frame turns the flag into a note, whose number the caller passes in.
bool acceptCss3(StyleObject &d)
{
    d.flags |= declflag::kCss3Value;
    return true;
}
bool acceptCss21Only(StyleObject &d)
{
    d.flags |= declflag::kCss21OnlyValue;
    return true;
}

class FrameTest : public StyleCheckerWChecksTest {
protected:
    // Takes a whole declaration, name included, because the level notes depend on the property. It
    // does not tokenize, unlike ValueListTest::value(), so that is left to the code under test.
    StyleObject &value(std::u16string_view declarationText)
    {
        prepareSheet({u""});
        parse(declarationText, parseflag::kDeclarations, stylectx::kTopLevel);
        g_validatorCalls = 0;
        return declaration(0);
    }
    std::string texts() const
    {
        std::string out;
        const MsgStoreW &messages = *engine->store();
        for (int32_t i = 0; i < messages.count(); ++i)
            out += (out.empty() ? "" : " | ") + u8(messages.at(i)->text);
        return out;
    }
};

TEST_F(FrameTest, KeywordsValidatorAndLeftover)
{
    // The number of calls separates two kinds of refusal: "unset" is refused by the frame with no
    // call, while the quoted "inherit" is refused after the validator has run once. In the last
    // row acceptValueUnchecked takes the value whole, so "junk" draws no leftover error, and the
    // count stays 0 because that validator is not one of the test's own.
    const struct {
        std::u16string_view text;
        PropertyValueValidator validator;
        uint32_t flags;
        int calls;
        bool accepted;
        const char *texts;
    } cases[] = {
        {u"x: inherit", rejectAll, 0x100, 0, true, ""},
        // No note on "unset": every browser of today has it.
        {u"x: unset", rejectAll, 0x104, 0, false, "The value for this property may not be \"inherit\"."},
        {u"x: \"inherit\"", rejectAll, 0x1c0, 1, false, "Should this value be \"inherit\" without the quotes?"},
        {u"x: \"inherit\"", acceptFirstToken, 0x140, 1, true, ""},
        {u"x: a junk", acceptFirstToken, 0x100, 1, true,
         "This part of the property value is invalid: \"junk\". It should be removed or corrected."},
        {u"x: a junk", acceptValueUnchecked, 0x100, 0, true, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(StrStoreW(c.text)));
        StyleObject &d = value(c.text);
        checker->checkPropertyValue(d, c.validator, 2000010100, 0, c.flags);
        EXPECT_EQ(g_validatorCalls, c.calls);
        // The outcome is read from kValueHandled on the declaration. It stays set in the row where
        // leftover text is reported, so accepted does not mean free of findings.
        EXPECT_EQ(bool(d.flags & declflag::kValueHandled), c.accepted);
        // Each expected text is there (the store orders findings of one place its own way).
        const std::string all = texts();
        const std::string expected = c.texts;
        for (size_t from = 0; from < expected.size();) {
            // Cuts the expected string at " | ". For "A | B" the first bar is at 1, A is looked up
            // and the search goes on at 4; no further bar is found, so the size 5 ends the last
            // piece. Then from becomes 8 and the loop stops.
            const size_t bar = std::min(expected.find(" | ", from), expected.size());
            EXPECT_NE(all.find(expected.substr(from, bar - from)), std::string::npos) << all;
            from = bar + 3;
        }
        // An empty expected text never enters the loop, so this comparison is what demands silence
        // in those rows.
        EXPECT_EQ(all.empty(), expected.empty()) << all;
    }
    // A rejected value gets the invalid-value report; quiet, nothing is posted.
    StyleObject &d = value(u"x: foo");
    checker->checkPropertyValue(d, rejectAll, 2000010100, 0, 0x180);
    EXPECT_FALSE(d.flags & declflag::kValueHandled);
    EXPECT_EQ(engine->store()->count(), 1);
    StyleObject &quiet = value(u"x: foo");
    // The option is set on the declaration after parsing, and the validator and flags are those of
    // the call before, so the quiet option alone accounts for the empty store.
    quiet.options |= declopt::kQuiet;
    checker->checkPropertyValue(quiet, rejectAll, 2000010100, 0, 0x180);
    EXPECT_EQ(engine->store()->count(), 0);
}

TEST_F(FrameTest, CssLevelNotesOfValues)
{
    prepareSheet({u""});
    parse(u"x: a; x: a; x: a; x: a; y: b", parseflag::kDeclarations, stylectx::kTopLevel);
    // The [610] note belongs to program flag 610.
    setProgramFlag(*engine, 610, true);
    for (int32_t i = 0; i < 5; ++i)
        checker->checkPropertyValue(declaration(i), acceptCss3, 2000010100, 0, 0x120);
    // Three for x, one for y.
    EXPECT_EQ(count(2000010100), 3);
    EXPECT_EQ(textOf(2000010100), "[610] The \"x\" property has a CSS3 value that is not valid for CSS 2.1. Some "
                                  "browsers may not support this CSS3 value. This message is displayed up to three "
                                  "times.");

    prepareSheet({u""});
    parse(u"pause-after: a; width: a", parseflag::kDeclarations, stylectx::kTopLevel);
    checker->checkPropertyValue(declaration(0), acceptCss21Only, 1, 0, 0x120);
    checker->checkPropertyValue(declaration(1), acceptCss21Only, 1, 0, 0x120);
    // The same flag is set on both declarations, but one of them is reported under this number.
    // The store holds two findings at the end, so the other went out under a different number.
    EXPECT_EQ(count(2009120815), 1);
    // The two levels' value syntaxes and the description come from the reference.
    const std::string level = textOf(2009120815);
    // rfind with position 0 tests for a prefix. The beginning and the end of the message are
    // fixed, while the CSS3 syntax between them comes from the reference and can change without
    // breaking the test.
    EXPECT_EQ(level.rfind("The \"pause-after\" property contains a valid CSS 2.1 value that is not valid for CSS3. CSS "
                          "2.1 allows this value to be <time> | <percentage>. CSS3 allows this value to be ",
                          0),
              0u)
        << level;
    EXPECT_TRUE(level.ends_with(" Not inherited. This message is displayed up to three times.")) << level;
    EXPECT_EQ(engine->store()->count(), 2);
}

TEST_F(FrameTest, ValueAlreadySet)
{
    StyleObject &d = value(u"x: 5px");
    checker->scratchToken = StyleTokenW();
    // The cast assigns the text part alone and leaves the other members of the freshly reset token
    // as they are. The text carries two quotes after 5px, and the message must show 5px without
    // them.
    static_cast<StrStoreW &>(checker->scratchToken) = StrStoreW(u"5px\"\"");
    checker->reportValueAlreadySet(d, nullptr, u"3px", u"<width>");
    EXPECT_EQ(texts(),
              "The <width> value being set with \"5px\" has already been set by \"3px\" which appears earlier.");
}

// --- The dispatcher's held-back messages

class DeferredMessagesTest : public StyleCheckerWChecksTest {
protected:
    // The declaration read in that context, with the queued numbers.
    StyleObject &queued(std::u16string_view text, uint8_t kind, std::initializer_list<int32_t> numbers)
    {
        prepareSheet({u""});
        parse(text, parseflag::kDeclarations, kind);
        StyleObject &d = declaration(0);
        for (const int32_t n : numbers)
            d.addDeferredMessage(n, u"12x", nullptr, 0);
        return d;
    }
    // Calls the posting step alone with the two arguments it is given here, so no other check of
    // the declaration can add findings to the counts.
    void issue(StyleObject &d)
    {
        DeclCheckArgs args;
        args.valueToken = &d.valueToken();
        args.declaration = &d;
        checker->issueDeferredMessages(args);
    }
};

TEST_F(DeferredMessagesTest, AcceptedValuesDropAllBut129)
{
    // Warning 129 is about form controls: the rule must style one.
    prepareSheet({u""});
    setEngineOption(*engine, optflag::kAccessibility.group, optflag::kAccessibility.mask, true);
    // A full rule is parsed here instead of using queued(), which reads bare declarations, because
    // the form-control advice depends on the selector.
    parse(u"input { font-size: 12pt }", 0, stylectx::kTopLevel);
    StyleObject &d = declaration(0);
    for (const int32_t n : {326, 129, 342})
        d.addDeferredMessage(n, u"pt", nullptr, 0);
    // Setting the flag by hand puts the declaration in the state of an accepted value without
    // running a validator. The next test leaves it clear to get the other branch.
    d.flags |= declflag::kValueHandled;
    issue(d);
    EXPECT_EQ(count(326), 0);
    // The catalogue gives warning 129 as its accessibility advice, with the form-control form for
    // a rule that styles input.
    EXPECT_EQ(count(2010042700), 1);
    EXPECT_EQ(count(2011031704), 1);
    EXPECT_EQ(count(342), 0);
}

TEST_F(DeferredMessagesTest, RejectedValuesPostInQueueOrder)
{
    // 9999 is a number the dispatcher does not know, and it comes out as internal error 329
    // instead of being lost. 342 is dropped here as well, although the value was not accepted. The
    // value "12 pt" starts at column 12, after the name, the colon and a blank, and is 5 long.
    StyleObject &d = queued(u"font-size: 12 pt", stylectx::kTopLevel, {326, 342, 325, 9999});
    issue(d);
    EXPECT_EQ(count(326), 1);
    EXPECT_EQ(count(342), 0);
    EXPECT_EQ(count(325), 1);
    EXPECT_EQ(count(329), 1);
    // 329 stands at the name, the others at the value.
    EXPECT_EQ(located(), "329@1:1+9 325@1:12+5 326@1:12+5");
    EXPECT_TRUE(textOf(329).starts_with("Internal error: Bad message number for property \"font-size\""));
}

TEST_F(DeferredMessagesTest, CounterStyleTakesOnlyItsDescriptors)
{
    // A name that is no descriptor there goes to the name checks: its queue is never posted.
    prepareSheet({u""});
    parse(u"{ color: red; symbols: a b }", 0, stylectx::kCounterStyle);
    // The order is asserted first because the loop below uses the index as the expected count.
    ASSERT_EQ(declarations(), "color:red | symbols:a b");
    for (int32_t i = 0; i < 2; ++i) {
        ASSERT_EQ(declaration(i).contextKind, stylectx::kCounterStyle);
        declaration(i).addDeferredMessage(330, u"", nullptr, 0);
        checker->checkDeclaration(declaration(i));
        // The index doubles as the expected total: after color, at 0, nothing has been posted, and
        // after symbols, at 1, its one queued message has.
        EXPECT_EQ(count(330), i);
    }
}

// --- The table and the registry

TEST(PropertyCheckTableTest, RowsAndStandIns)
{
    // Row 0 is an empty row, with no steps and not listed, so an index of 0 leads to no check.
    EXPECT_TRUE(kPropertyCheckRows[0].steps == nullptr && !kPropertyCheckRows[0].listed);
    int listed = 0;
    for (const PropertyCheckRow &row : kPropertyCheckRows)
        listed += row.listed;
    // A lower bound, so rows can be added to the table without changing the test. The sum works
    // because each listed flag counts as 0 or 1.
    EXPECT_GE(listed, 20);
    EXPECT_EQ(findPropertyNote(u"captionSideNote"), &noteCaptionSideValue);
    // The two lookups treat an unknown name differently. A note comes back as null, which the
    // caller has to test for, while a validator falls back to acceptValueUnchecked, so it can be
    // called straight away and takes the value as it is.
    EXPECT_EQ(findPropertyNote(u"noSuchNote"), nullptr);
    EXPECT_EQ(findPropertyValidator(u"no-such-property"), &acceptValueUnchecked);
}

} // namespace
} // namespace vtl::test
