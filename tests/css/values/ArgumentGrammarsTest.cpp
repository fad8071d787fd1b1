// The argument grammars of the dispatched functions: for each family, arguments taken and
// refused (the function's invalid-arguments error), and the messages the grammars post themselves.
#include "css/CssTestUtil.h"

#include "css/checks/PropertyChecks.h"
#include "css/checks/StyleValueMatchers.h"
#include "messages/MessageCategories.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vtl::test {
namespace {

// Gives the tests a short form of the dispatcher's result: a string of message ids, empty when the
// arguments were taken without any message. Tests that also need positions or wording call
// located() or textOf() after it, on the same store.
class ArgGrammarsTest : public CssTest {
protected:
    // The declaration's first value token dispatched; the ids found, in store order.
    std::string dispatchIds(std::u16string_view text, const char16_t *contextName = nullptr)
    {
        // Each call has to start with an empty store, since the tables compare the whole string of
        // ids. The function under test must be the first value token, because only token 0 is
        // dispatched.
        StyleObject &d = readDeclaration(text);
        checker->checkFunctionToken(d, *d.getValueToken(0), contextName);
        std::string out;
        for (int32_t i = 0; i < engine->store()->count(); ++i) {
            const MsgClass &m = *engine->store()->at(i);
            // A message without a positive msgId is listed by its msgNumber, so the expected
            // strings mix both kinds of number. Only the number is kept; whether it was an error,
            // a warning or a note does not show.
            out += (out.empty() ? "" : " ") + std::to_string(m.msgId > 0 ? m.msgId : m.msgNumber);
        }
        return out;
    }
};

// One row of a table: a whole declaration, and the ids it must give in store order with single
// spaces between them.
struct ArgCase {
    const char16_t *text;
    const char *ids;
};

TEST_F(ArgGrammarsTest, FilterFunctions)
{
    // Units decide most rows: blur() takes a length but no percentage or angle, and hue-rotate()
    // refuses a bare 90. In drop-shadow() the colour must follow the lengths without splitting
    // them, so "1px 2px red 3px" is refused while "1px 2px 3px red" is taken.
    const ArgCase cases[] = {
        {u"filter: blur(2px)", ""},
        // A negative value is taken, with the matcher's own error.
        {u"filter: blur(-2px)", "465"},
        {u"filter: blur(50%)", "2014112605"},
        {u"filter: brightness(150%)", ""},
        {u"filter: contrast(2)", ""},
        {u"filter: grayscale(-1)", "465"},
        {u"filter: opacity(1px)", "2014112609"},
        {u"filter: sepia(0.5) ", ""},
        {u"filter: hue-rotate(90deg)", ""},
        {u"filter: hue-rotate(90)", "2014112612"},
        {u"filter: drop-shadow(1px 2px)", ""},
        {u"filter: drop-shadow(1px 2px 3px red)", ""},
        {u"filter: drop-shadow(1px)", "2014112613"},
        {u"filter: drop-shadow(1px 2px red 3px)", "2014112613 390"},
    };
    for (const ArgCase &c : cases)
        EXPECT_EQ(dispatchIds(c.text), c.ids) << u8(StrStoreW(c.text));
    // The last row of the table has replaced the store, so a refused blur() is dispatched again
    // before its text is read. Calling rfind() with position 0 can only match at the start, which
    // makes this a test of how the message begins.
    dispatchIds(u"filter: blur(1deg)");
    EXPECT_EQ(textOf(2014112605).rfind("The blur() syntax is invalid.", 0), 0u) << textOf(2014112605);
}

TEST_F(ArgGrammarsTest, TransformAndTimingFunctions)
{
    // The axis matters for translations: translateX() takes 50%, but translateZ() and the third
    // argument of translate3d() refuse a percentage. In cubic-bezier() the second and fourth
    // numbers may leave the range 0 to 1, as -2 and 3 do here. The steps() keyword is matched
    // without regard to case, and its count must be whole.
    const ArgCase cases[] = {
        {u"transform: rotate(45deg)", ""},
        {u"transform: rotate(45)", "2014112514"},
        {u"transform: rotateX(1rad)", ""},
        {u"transform: skewY(1px)", "2014112510"},
        {u"transform: scaleX(2)", ""},
        {u"transform: scaleZ(2px)", "2014112508"},
        {u"transform: translateX(50%)", ""},
        {u"transform: translateY(red)", "2014112512"},
        {u"transform: translateZ(5px)", ""},
        {u"transform: translateZ(5%)", "2014112513"},
        {u"transform: perspective(100px)", ""},
        {u"transform: perspective(-100px)", "465"},
        {u"transform: perspective(5deg)", "2014112600"},
        {u"transform: rotate3d(1, 0, 0, 45deg)", ""},
        {u"transform: rotate3d(1, 0, 45deg)", "2014112603"},
        {u"transform: rotate3d(1)", "2014112603"},
        {u"transform: translate3d(10px, 50%, 2px)", ""},
        {u"transform: translate3d(10px, 50%, 2%)", "2014112516 2018041903"},
        {u"transition-timing-function: cubic-bezier(0.1, -2, 0.9, 3)", ""},
        {u"transition-timing-function: cubic-bezier(0.1, 0.2, 0.3)", "2014120500"},
        {u"transition-timing-function: steps(4)", ""},
        {u"transition-timing-function: steps(4, end)", ""},
        {u"transition-timing-function: steps(4, START)", ""},
        {u"transition-timing-function: steps(1.5)", "489"},
    };
    for (const ArgCase &c : cases)
        EXPECT_EQ(dispatchIds(c.text), c.ids) << u8(StrStoreW(c.text));
    // A middle position: refused.
    EXPECT_NE(dispatchIds(u"transition-timing-function: steps(4, middle)").find("2014120503"), std::string::npos);
}

TEST_F(ArgGrammarsTest, ShapesAndLeaders)
{
    // The number of radii differs by shape: circle() may have none or one, while ellipse() is
    // refused with a single length. The position after "at" may have three values here, as in
    // "left 10px top", which conic-gradient() refuses. The fill rule of polygon() needs a comma
    // after it.
    const ArgCase cases[] = {
        {u"shape-outside: inset(10px)", ""},
        {u"shape-outside: inset(1px 2px 3px 4px round 5px / 6px)", ""},
        {u"shape-outside: inset(10px round 5px 5%)", ""},
        // Taken in part; the rest goes to the remainder check.
        {u"shape-outside: inset(10px foo)", "2014112400 390"},
        {u"shape-outside: polygon(0 0, 10px 0, 5px 5px)", ""},
        {u"shape-outside: circle()", ""},
        {u"shape-outside: circle(closest-side)", ""},
        {u"shape-outside: circle(at left top)", ""},
        {u"shape-outside: circle(10% at left 10px top)", ""},
        {u"shape-outside: circle(-1px)", "465"},
        {u"shape-outside: circle(at)", "2014112500 390"},
        {u"shape-outside: ellipse(10px 20px at center)", ""},
        {u"shape-outside: ellipse(farthest-side 5%)", ""},
        {u"shape-outside: ellipse(10px at center)", "2014112502 390"},
        {u"shape-outside: polygon(evenodd, 0 0, 10px 0, 5px 5px)", ""},
        {u"shape-outside: polygon(evenodd 0 0, 10px 0, 5px 5px)", "2019092005 2018041903"},
        // One vertex taken (the warning), the rest refused.
        {u"shape-outside: polygon(0 0, 10px)", "2019092005 2019092005 390"},
        {u"content: leader(dotted)", ""},
        {u"content: leader('.')", ""},
        {u"content: leader(dashed)", "2016100300"},
        {u"grid-template-columns: fit-content(10%)", ""},
        {u"grid-template-columns: fit-content(-1px)", "465"},
        {u"grid-template-columns: fit-content(1fr)", "2018091301"},
    };
    for (const ArgCase &c : cases)
        EXPECT_EQ(dispatchIds(c.text), c.ids) << u8(StrStoreW(c.text));
}

TEST_F(ArgGrammarsTest, GridFunctionsByContext)
{
    // The context name chooses the grammar, so the same arguments can pass in one row and fail in
    // another. For example, minmax(10px, 1fr) is taken as a grid-fixed-size but minmax(auto, 1fr)
    // is not, since neither side of it is a fixed size. A count of 2 suits grid-fixed-repeat and
    // auto-fit suits grid-auto-repeat; swapping the two kinds is refused.
    const struct {
        const char16_t *text;
        const char16_t *context;
        const char *ids;
    } cases[] = {
        {u"x: minmax(10px, 1fr)", u"grid-track-size", ""},
        {u"x: minmax(min-content, auto)", u"grid-track-size", ""},
        {u"x: minmax(1fr, 10px)", u"grid-track-size", "2018091302"},
        {u"x: minmax(-1px, 10px)", u"grid-track-size", "465"},
        {u"x: minmax(10px, 1fr)", u"grid-fixed-size", ""},
        {u"x: minmax(auto, 10%)", u"grid-fixed-size", ""},
        {u"x: minmax(auto, 1fr)", u"grid-fixed-size", "2018091303"},
        {u"x: repeat(2, 10px [a] 20%)", u"grid-fixed-repeat", ""},
        {u"x: repeat(auto-fill, 10px)", u"grid-fixed-repeat", "2018091304"},
        {u"x: repeat(auto-fit, 10px [a])", u"grid-auto-repeat", ""},
        {u"x: repeat(2, 10px)", u"grid-auto-repeat", "2018091305"},
        {u"x: repeat(auto-fill, [a] [b])", u"grid-subgrid-repeat", ""},
        {u"x: repeat(2, 10px)", u"grid-subgrid-repeat", "2019061101 2018041903"},
        {u"x: repeat(2, [a] 1fr auto)", u"grid-track-repeat", ""},
        {u"x: repeat(2)", u"grid-track-repeat", "2018091702"},
    };
    // The context is printed with the text because texts such as "x: repeat(2, 10px)" stand in
    // more than one row.
    for (const auto &c : cases)
        EXPECT_EQ(dispatchIds(c.text, c.context), c.ids) << u8(StrStoreW(c.text)) << " " << u8(StrStoreW(c.context));
}

TEST_F(ArgGrammarsTest, PolygonWithFewerThanThreeVerticesIsValidWithAWarning)
{
    EXPECT_EQ(dispatchIds(u"shape-outside: polygon(0 0, 10px 0)"), "2019092005");
    EXPECT_EQ(textOf(2019092005), "This polygon specifies less than 3 vertices. At least 3 vertices are required to "
                                  "define a polygon with an area. Ensure that this is what is intended.");
    EXPECT_EQ(u8(engine->store()->at(0)->categoryText()), "May Not Be Intended");
    // The span is that of the arguments: "shape-outside: polygon(" fills 23 columns, so they begin
    // at column 24, and "0 0, 10px 0" is 11 characters long.
    EXPECT_EQ(located(), "2019092005@1:24+11w") << "at the arguments";

    // Nested: silent, and still taken.
    StyleObject &d = readDeclaration(u"shape-outside: polygon(0 0, 10px 0) x");
    // Puts the cursor on the token after the function, as if the function had just been read; the
    // trailing x gives it a token to stand on.
    d.tokenCursor = 1;
    EXPECT_TRUE(checkNestedStyleFunction(d, *d.getValueToken(0), nullptr));
    EXPECT_EQ(located(), "");
}

TEST_F(ArgGrammarsTest, CountersImagesAndFontFormats)
{
    // Keywords such as none and inherit cannot name a counter, in whatever case they are written.
    // The separator of counters() must be a quoted string, so both a missing one and the bare word
    // dot are refused. In format() the name must be quoted and known, but its case is free.
    const ArgCase cases[] = {
        {u"content: counter(chapter)", ""},
        {u"content: counter(chapter, upper-roman)", ""},
        {u"content: counter(chapter, 'decimal')", ""},
        {u"content: counter(none)", "2016100304"},
        {u"content: counter(Inherit)", "2016100304"},
        {u"content: counter(chapter, decimal)", "2016100304"},
        {u"content: counter(chapter upper-roman)", "2016100304 2018041903"},
        {u"content: counter(chapter, symbols(cyclic '*'))", ""},
        {u"content: counters(item, '.')", ""},
        {u"content: counters(item, '.', lower-alpha)", ""},
        {u"content: counters(item)", "2016100306"},
        {u"content: counters(item, dot)", "2016100306"},
        {u"content: counters(item, '.', none)", "2016100306"},
        {u"src: format('woff2')", ""},
        {u"src: format(\"TrueType\")", ""},
        {u"src: format(woff2)", "2019031200"},
        {u"src: format('pdf')", "2019031200"},
        // With the experimental-function note.
        {u"content: image('a.png', red)", ""},
        {u"content: element(#a)", "2018112103"},
        {u"content: element()", "2018112102 2018112103"},
    };
    for (const ArgCase &c : cases)
        EXPECT_EQ(dispatchIds(c.text), c.ids) << u8(StrStoreW(c.text));
}

TEST_F(ArgGrammarsTest, VarAndEnvNotations)
{
    // An empty fallback after the comma is allowed in both functions. The names of env() are
    // compared in exact case, so SAFE-AREA-INSET-TOP draws the unknown-name warning over its 19
    // characters. For env('x') the column is 11, inside the quotes, not 10 where the string
    // begins.
    const struct {
        const char16_t *text;
        const char *found;
    } cases[] = {
        {u"color: var(--main)", ""},
        {u"color: var(--main, red)", ""},
        {u"color: var(--main,)", ""},
        {u"color: var(--main, )", ""},
        {u"color: var(main)", "2016052303@1:12+4"},
        {u"color: var(--)", "2016052305@1:12+2"},
        {u"color: var(--main red)", "2016052304@1:19+3"},
        {u"top: env(safe-area-inset-top, 20px)", ""},
        {u"top: env(SAFE-AREA-INSET-TOP)", "2019052204@1:10+19w"},
        {u"top: env('x')", "2019052204@1:11+1w 2019052203@1:11+1"},
        {u"top: env(safe-area-inset-left, )", ""},
        {u"top: env(safe-area-inset-left 1px)", "2019052206@1:31+3"},
    };
    for (const auto &c : cases) {
        // The returned ids are dropped, since this table also checks positions, which located()
        // gives for the same store.
        dispatchIds(c.text);
        // Without the notes that var() and env() were used.
        std::string found;
        std::istringstream all(located());
        // The entries are separated by spaces, so the stream yields one finding at a time. Those
        // that begin with one of these four ids are left out, and the rest are joined again in
        // their order.
        for (std::string item; all >> item;)
            if (item.rfind("2017053100", 0) != 0 && item.rfind("2019052202", 0) != 0 &&
                item.rfind("2016052004", 0) != 0 && item.rfind("2019052207", 0) != 0)
                found += (found.empty() ? "" : " ") + item;
        // Only the beginning is compared, so a row may name the first finding and leave out later
        // ones.
        EXPECT_EQ(found.substr(0, std::string(c.found).size()), c.found) << u8(StrStoreW(c.text)) << " " << found;
        // An empty expectation is a prefix of everything and would pass above, so a quiet row
        // needs this exact comparison.
        if (!*c.found) {
            EXPECT_EQ(found, "") << u8(StrStoreW(c.text));
        }
    }
    // Dispatched again because textOf() reads the current store, which now holds only the findings
    // of the last table row.
    dispatchIds(u"color: var(main)");
    EXPECT_EQ(
        textOf(2016052303),
        "Error found in var() notation: this token (<custom-property-name>) must begin with two dashes (\"--\").");
    dispatchIds(u"color: var(--main red)");
    EXPECT_EQ(textOf(2016052304), "Error found in var() notation: ',' or ')' expected here.");
    dispatchIds(u"top: env(x)");
    EXPECT_EQ(textOf(2019052204), "Possible error found in env() function: unknown <custom-ident> \"x\".");
}

TEST_F(ArgGrammarsTest, RadialGradients)
{
    // The shape limits the size: a circle takes one length and no percentage, an ellipse takes two
    // values, and a lone 50% is refused although a lone 10px is taken. At least two colour stops
    // are needed, and a comma must part them from whatever comes before. The repeating form
    // reports under its own id, 2014120204.
    const ArgCase cases[] = {
        {u"background-image: radial-gradient(red, blue)", ""},
        {u"background-image: radial-gradient(circle at center, red, blue)", ""},
        {u"background-image: radial-gradient(10px, red, blue)", ""},
        {u"background-image: radial-gradient(10px 5%, red 10%, blue)", ""},
        {u"background-image: radial-gradient(farthest-side circle, red, blue)", ""},
        {u"background-image: radial-gradient(ellipse 10px 20%, red, blue)", ""},
        {u"background-image: radial-gradient(closest-corner ellipse at 10px 20px, red, blue)", ""},
        {u"background-image: radial-gradient(at left 10px top, red, blue)", ""},
        {u"background-image: repeating-radial-gradient(circle 5px, red, blue 10px)", ""},
        {u"background-image: radial-gradient(red)", "2014120203"},
        {u"background-image: radial-gradient(50%, red, blue)", "2014120203 2018041903"},
        {u"background-image: radial-gradient(ellipse 50%, red, blue)", "2014120203 2018041903"},
        {u"background-image: radial-gradient(circle 10px 20px, red, blue)", "2014120203 2018041903"},
        {u"background-image: radial-gradient(circle 10%, red, blue)", "2014120203 2018041903"},
        {u"background-image: radial-gradient(circle red, blue)", "2014120203 2018041903"},
        {u"background-image: radial-gradient(at nowhere, red, blue)", "2014120203 2018041903"},
        {u"background-image: radial-gradient(circle, red)", "2014120203 2018041903"},
        {u"background-image: repeating-radial-gradient(cover, red, blue)", "2014120204"},
        // The legacy form: a leading position, keyword sizes only.
        {u"background-image: -webkit-radial-gradient(center, circle cover, red, blue)", ""},
        {u"background-image: -moz-radial-gradient(50% 50%, contain, red, blue)", ""},
        {u"background-image: -webkit-radial-gradient(ellipse, red, blue)", ""},
        {u"background-image: -webkit-radial-gradient(red, blue)", ""},
        // A length is no size here, but it is a position.
        {u"background-image: -moz-radial-gradient(circle 10px, red, blue)", ""},
        {u"background-image: -moz-radial-gradient(circle red, blue)", "2014120203 2018041903"},
        {u"background-image: -moz-radial-gradient(10px, contain 5px, red, blue)", ""},
        {u"background-image: -webkit-radial-gradient(center red, blue)", "2014120203 2018041903"},
    };
    for (const ArgCase &c : cases)
        EXPECT_EQ(dispatchIds(c.text), c.ids) << u8(StrStoreW(c.text));
}

TEST_F(ArgGrammarsTest, ConicGradientsAndTheTrailingAngularHint)
{
    // A bare percentage between two colour stops is a hint, so "red, 25%, blue" is taken. After
    // the last stop it has nothing to lead to: in "red, blue 50%, 75%" the 50% belongs to blue,
    // and the 75% is a trailing hint with an id of its own. The angle after "from" needs an angle
    // unit and a comma before the colours.
    const ArgCase cases[] = {
        {u"background-image: conic-gradient(from 90deg, red, blue)", ""},
        {u"background-image: conic-gradient(red, 25%, blue)", ""},
        {u"background-image: conic-gradient(at 10px 20px, red 0deg 90deg, blue)", ""},
        {u"background-image: conic-gradient(from 90deg at left top, red, blue)", ""},
        // The fixed-form position grammar has no three-value form.
        {u"background-image: conic-gradient(at left 10px top, red, blue)", "2018041803 2018041903"},
        {u"background-image: conic-gradient(from 90px, red, blue)", "2018041803 2018041903"},
        {u"background-image: conic-gradient(from 90deg red, blue)", "2018041803 2018041903"},
        {u"background-image: conic-gradient(red)", "2018041803"},
        {u"background-image: conic-gradient(red, blue 50%, 75%)", "2018041900"},
        {u"background-image: repeating-conic-gradient(red 10%, 20%, blue 30%, 40%)", "2018041900"},
    };
    for (const ArgCase &c : cases)
        EXPECT_EQ(dispatchIds(c.text), c.ids) << u8(StrStoreW(c.text));

    dispatchIds(u"background-image: conic-gradient(red, blue 50%, 75%)");
    EXPECT_EQ(textOf(2018041900), "The angular color stop list in the value for conic-gradient() ends with an "
                                  "<angular-color-hint> but that is not allowed. This message is displayed up to 3 "
                                  "times.");
    // Up to three times in a validation, nested checks included.
    StyleObject &d = readDeclaration(u"background-image: conic-gradient(red, blue, 5%) x");
    // All four passes work on one declaration, so the messages add up in one store. The cursor is
    // set back each time to give every pass the same start. The fourth pass still returns true
    // although the limit of three is used up.
    for (int i = 0; i < 4; ++i) {
        d.tokenCursor = 1;
        EXPECT_TRUE(checkNestedStyleFunction(d, *d.getValueToken(0), nullptr));
    }
    int32_t posted = 0;
    // The comparison adds 1 for each message with this id, and other messages in the store do not
    // disturb the count.
    for (int32_t i = 0; i < engine->store()->count(); ++i)
        posted += engine->store()->at(i)->msgId == 2018041900;
    EXPECT_EQ(posted, 3);
}

TEST_F(ArgGrammarsTest, AttrNamesTypesAndFallbacks)
{
    // A name that begins with data- needs something after the dash, otherwise it is warned about
    // like the unknown name foo. Unit names are matched without regard to case, as KHZ shows.
    // Unlike var(--main,), a comma with no fallback after it is refused here.
    const struct {
        const char16_t *text;
        const char *found;
    } cases[] = {
        {u"content: attr(data-x)", ""},
        {u"content: attr(title)", ""},
        {u"content: attr(data-x px, 10px)", ""},
        {u"content: attr(data-x, 'none')", ""},
        {u"content: attr(data-x KHZ)", ""},
        {u"content: attr(data-)", "2014120901@1:15+5w"},
        {u"content: attr(foo string)", "2014120901@1:15+3w"},
        {u"content: attr(10px)", "2014120900"},
        {u"content: attr(data-x foo)", "2014120900"},
        {u"content: attr(data-x,)", "2014120900"},
    };
    for (const auto &c : cases) {
        dispatchIds(c.text);
        // A prefix comparison lets the refused rows give the id alone, without a position; quiet
        // rows again need the exact test below.
        EXPECT_EQ(located().substr(0, std::string(c.found).size()), c.found)
            << u8(StrStoreW(c.text)) << " " << located();
        if (!*c.found) {
            EXPECT_EQ(located(), "") << u8(StrStoreW(c.text));
        }
    }
    dispatchIds(u"content: attr(foo)");
    EXPECT_EQ(
        textOf(2014120901),
        "The attribute name \"foo\" in this attr() function is not recognized. Ensure that this attribute name is "
        "correct.");
    // Warned in a nested check too.
    StyleObject &d = readDeclaration(u"content: attr(foo) x");
    // As in the other nested checks, the cursor stands just past the function, on the trailing x.
    d.tokenCursor = 1;
    // An unknown name is only a warning, so the function still counts as taken.
    EXPECT_TRUE(checkNestedStyleFunction(d, *d.getValueToken(0), nullptr));
    EXPECT_EQ(located(), "2014120901@1:15+3w");
}

} // namespace
} // namespace vtl::test
