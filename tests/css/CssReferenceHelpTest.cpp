// The syntax help of the CSS messages, built from the configuration's CSS reference for
// declarations the engine read.
#include "CssTestUtil.h"

#include "config/CfgStore.h"
#include "config/CssReferenceTable.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <memory>

namespace vtl::test {
namespace {

using Help = CssReferenceTable;

// Builds declarations in three ways, by reading a rule, by reading the block of an at-rule, or by
// hand, and asks the configuration's CSS reference for the help text on them. The tests combine
// option bits and compare whole texts, or only their start where the rest is table data.
class CssReferenceHelpTest : public CssTest {
protected:
    // The one declaration of "a { text }".
    StyleObject &rule(std::u16string_view text)
    {
        // The text goes into a complete rule, so the declaration passes through the parser as in a
        // real sheet; the count check makes sure that index 0 is the only one.
        readSheet({u"a { " + std::u16string(text) + u" }"});
        EXPECT_EQ(checker->stylesarray ? checker->stylesarray->inarray : 0, 1);
        return declaration(0);
    }
    // The one declaration of an at-rule's block, read in its context kind.
    StyleObject &inside(uint8_t kind, std::u16string_view text, std::u16string_view atRule = u"x")
    {
        // The empty sheet only provides the engine and the checker. The block is then handed to
        // parseStyles() directly, with no at-rule around it in the text.
        prepareSheet({u""});
        StyleTokenW name(atRule);
        StrStoreEx styles = locatedText(text);
        StyleParseArgs args;
        // The arguments hold pointers to these locals, which must live until parseStyles()
        // returns.
        args.styles = &styles;
        args.atRuleName = &name;
        args.flags = parseflag::kRuleBlock;
        // The context kind and the at-rule name are independent: the tests use kViewport with
        // vendor names to see which of them steers the help.
        args.contextKind = kind;
        checker->parseStyles(args);
        EXPECT_EQ(checker->stylesarray ? checker->stylesarray->inarray : 0, 1);
        return declaration(0);
    }
    // A declaration made directly, for values the parser would not keep as they are.
    StyleObject &made(std::u16string_view name, std::u16string_view value)
    {
        // Prepares a sheet only when there is no engine yet, so this can be called many times and
        // after rule() without replacing the engine that earlier declarations use.
        if (!engine)
            prepareSheet({u""});
        // Held by pointer, so the references handed out stay valid when the vector grows.
        own.push_back(std::make_unique<StyleObject>(engine));
        StyleObject &d = *own.back();
        d.setPropertyName(name);
        d.setValueFromToken(locatedText(value));
        // No parser has run, so the context has to be given by hand.
        d.contextKind = stylectx::kTopLevel;
        return d;
    }
    // Needs an engine, so a declaration must have been made or a sheet prepared before.
    Help &table() { return engine->cfg->cssReference(); }
    std::string help(StyleObject &d, uint32_t options)
    {
        // The text put in beforehand must be gone afterwards, also when there is no help and the
        // result is empty.
        StrStoreW out(u"left over");
        return u8(table().getValueHelpText(out, d, options));
    }
    // Same as help(), but asks for function syntax whether or not the declaration is marked as a
    // function call.
    std::string functionHelp(StyleObject &d, uint32_t options)
    {
        StrStoreW out(u"left over");
        return u8(table().getFunctionSyntaxText(out, d, options));
    }

    std::vector<std::unique_ptr<StyleObject>> own;
};

TEST_F(CssReferenceHelpTest, LevelSentencesFollowTheCssLevels)
{
    EXPECT_EQ(help(rule(u"image-orientation: foo"), Help::kCss3Mode),
              "CSS3 allows this value to be an angle. CSS4 allows this value to be from-image | <angle> | [ <angle>? "
              "flip ]. This property sets an orthogonal rotation to be applied to an image before it is laid out. "
              "Note that it applies only to content images. This property is not valid in CSS 2.1.");

    StyleObject &azimuth = rule(u"azimuth: foo");
    const std::string azimuthText = "CSS 2.1 allows this value to be <angle> | [[ left-side | far-left | left | "
                                    "center-left | center | center-right | right | far-right | right-side ] || "
                                    "behind ] | leftwards | rightwards.";
    EXPECT_EQ(help(azimuth, Help::kCss3Mode), azimuthText + " This property sets where the sound should come from. "
                                                            "The initial value is \"center\".");

    StyleObject &cells = rule(u"empty-cells: foo");
    // Without kCss3Mode only the CSS 2.1 sentence comes; a ". " inside it would mean that a second
    // sentence had followed.
    const std::string cells21 = help(cells, 0);
    ASSERT_EQ(cells21.rfind("CSS 2.1 allows this value to be ", 0), 0u) << cells21;
    EXPECT_EQ(cells21.find(". "), std::string::npos) << "only the CSS 2.1 sentence: " << cells21;
    const std::string cells3 = help(cells, Help::kCss3Mode);
    // rfind() with position 0 tests for a prefix. The kCss3Mode text must begin with the plain one
    // and then say that CSS3 is the same, not repeat the syntax.
    EXPECT_EQ(cells3.rfind(cells21 + " CSS3 allows the same value as CSS 2.1. ", 0), 0u) << cells3;
    // The sentence added above is 40 characters with its spaces, so anything longer proves that a
    // description follows it.
    EXPECT_GT(cells3.size(), cells21.size() + 40);

    const std::string adjust = help(rule(u"color-adjust: foo"), Help::kCss3Mode);
    EXPECT_EQ(adjust.rfind("CSS4 allows this value to be ", 0), 0u) << adjust;
    const std::string notCss3 = " This property is not valid in CSS3.";
    // Stops the test if the text is too short, as the subtraction below would wrap around.
    ASSERT_GT(adjust.size(), notCss3.size());
    EXPECT_EQ(adjust.substr(adjust.size() - notCss3.size()), notCss3);

    // A value made only of keywords is listed in words with quotes, not as CSS syntax.
    const std::string all = help(rule(u"all: foo"), Help::kCss3Mode);
    EXPECT_EQ(all,
              "CSS3 allows this value to be \"initial\", \"inherit\", or \"unset\". This shorthand property resets "
              "all CSS properties except 'direction' and 'unicode-bidi'. This property is not valid in CSS 2.1.");
}

TEST_F(CssReferenceHelpTest, SyntaxRecordsDescriptorsAndViewportNotes)
{
    EXPECT_EQ(help(inside(stylectx::kViewport, u"height: foo"), Help::kCss3Mode),
              "This value can be \"<viewport-length>{1,2}\", where <viewport-length> is \"auto\", \"device-width\", "
              "\"device-height\", a positive length, or a positive percentage. This @viewport shorthand descriptor "
              "sets both min-height and max-height. One <viewport-length> value sets both min-height and max-height "
              "to that value, while two values sets min-height to the first and max-height to the second. Note: In "
              "@viewport rules, properties using the \"inherit\" keyword and properties that are not allowed will be "
              "dropped.");

    // Inside @-ms-viewport only its own note; inside another vendor's at-rule nothing at all.
    EXPECT_EQ(help(inside(stylectx::kViewport, u"height: foo", u"-ms-viewport"), Help::kCss3Mode | Help::kEndWithSpace),
              "Visit https://developer.mozilla.org/en-US/docs/Web/CSS/@viewport for more information about the "
              "@-ms-viewport rule. ");
    EXPECT_EQ(help(inside(stylectx::kViewport, u"height: foo", u"-webkit-viewport"),
                   Help::kCss3Mode | Help::kStartWithSpace | Help::kEndWithSpace),
              "");
    StyleObject &ms = inside(stylectx::kViewport, u"height: foo", u"-ms-viewport");
    StrStoreW note(u"Before.");
    // The note is appended, and the space between it and "Before." is put in by the call.
    table().appendViewportNote(note, ms);
    EXPECT_EQ(u8(note), "Before. Visit https://developer.mozilla.org/en-US/docs/Web/CSS/@viewport for more information "
                        "about the @-ms-viewport rule.");
    // For another vendor's at-rule nothing is appended, so the cleared text stays empty.
    StyleObject &moz = inside(stylectx::kViewport, u"width: foo", u"-moz-viewport");
    note.clear();
    EXPECT_EQ(u8(table().appendViewportNote(note, moz)), "");

    const std::string align = help(rule(u"align-content: foo"), Help::kCss3Mode);
    EXPECT_EQ(align.rfind("This value can be normal | <baseline-position> | <content-distribution> | "
                          "<overflow-position>? <content-position>. This property aligns",
                          0),
              0u)
        << align;
    EXPECT_EQ(align.find("flex-start"), std::string::npos) << "only the first record is used";
    // Without kCss3Mode this property has no help at all, since there is no CSS 2.1 sentence to
    // give.
    EXPECT_EQ(help(rule(u"align-content: foo"), 0), "");

    // What mdn-data lists as standard has no status note; an experimental property has.
    const std::string display = help(inside(stylectx::kFontFace, u"font-display: foo"), Help::kStatusNote);
    EXPECT_EQ(display.find("Note that this"), std::string::npos) << display;
    const std::string size = help(inside(stylectx::kPage, u"size: foo"), Help::kStatusNote);
    EXPECT_EQ(size.find("Note that this"), std::string::npos) << size;
    const std::string step = help(rule(u"line-height-step: foo"), Help::kStatusNote);
    EXPECT_NE(step.find("Note that this property is experimental."), std::string::npos) << step;
}

TEST_F(CssReferenceHelpTest, InvalidValueLeadAndProprietaryValues)
{
    EXPECT_EQ(help(rule(u"-ms-ime-mode: foo"), Help::kInvalidValueLead),
              "The value for the \"-ms-ime-mode\" property is invalid. This proprietary property can be \"auto\", "
              "\"active\", \"inactive\", or \"disabled\". This property sets the state of an Input Method Editor "
              "(IME).");
    EXPECT_EQ(help(rule(u"-ms-ime-mode: foo"), Help::kCss3Mode),
              "This proprietary property can be \"auto\", \"active\", \"inactive\", or \"disabled\".")
        << "no description and no status note without the lead";

    // A shorthand says so in the invalid-value sentence.
    const std::string margin = help(rule(u"margin: foo"), Help::kInvalidValueLead);
    EXPECT_EQ(margin.rfind("The value for the \"margin\" shorthand property is invalid. CSS 2.1 allows", 0), 0u)
        << margin;

    // An empty value changes the lead: it says that the value is missing instead of calling it
    // invalid, and the syntax follows as usual.
    const std::string missing = help(made(u"azimuth", u""), Help::kInvalidValueLead);
    EXPECT_EQ(missing.rfind("The \"azimuth\" property is missing a value. CSS 2.1 allows this value to be <angle>", 0),
              0u)
        << missing;

    // The unit hint follows a plain number tested as a length, and nothing else does.
    const struct {
        // "1-2" begins like a number but is not one, so it gets no hint. The sign and the fraction
        // in -1.5 are part of a plain number.
        const char16_t *value;
        bool hint;
    } numbers[] = {{u"12", true}, {u"-1.5", true}, {u"12px", false}, {u"-1.5em", false}, {u"1-2", false}};
    for (const auto &c : numbers) {
        StyleObject &d = made(u"width", c.value);
        // The hint depends on this mark, which a test must set itself on a declaration made by
        // hand; the same value 12 without it gets none below.
        d.options |= declopt::kLengthExpected;
        const std::string text = help(d, Help::kInvalidValueLead);
        const std::string sentence = "The value for the \"width\" property is invalid.";
        if (c.hint)
            EXPECT_EQ(text, sentence + " Is there a missing unit like \"em\" or \"px\"?");
        else
            EXPECT_EQ(text.find("missing unit"), std::string::npos) << text;
        // Each row keeps the lead, whether or not the hint comes after it.
        EXPECT_EQ(text.rfind(sentence, 0), 0u) << text;
    }
    StyleObject &notLength = made(u"width", u"12");
    EXPECT_EQ(help(notLength, Help::kInvalidValueLead).find("missing unit"), std::string::npos);

    // The value suggestion comes once, inside the invalid-value sentence.
    const std::string spaced = help(made(u"width", u"10 px"), Help::kInvalidValueLead);
    const std::string advice = "If this value should be a length";
    ASSERT_NE(spaced.find(advice), std::string::npos) << spaced;
    // The first and the last place found are the same, so the advice occurs just once.
    EXPECT_EQ(spaced.find(advice), spaced.rfind(advice));
    EXPECT_EQ(help(made(u"width", u"10 px"), Help::kNoSuggestion).find(advice), std::string::npos);
}

TEST_F(CssReferenceHelpTest, FeatureBlocksSpacingAndNamesNotInTheTable)
{
    // In these blocks the help describes the number list the block takes. The leading space comes
    // from kStartWithSpace, as the next check without it shows.
    EXPECT_EQ(help(inside(stylectx::kAnnotation + 3, u"x: 1 2"), Help::kStartWithSpace),
              " This value must be a space separated list of one or more numbers.");
    EXPECT_EQ(help(inside(stylectx::kSwash, u"x: 1 2"), 0),
              "This value must be a space separated list of one or more numbers.");

    // The spacing options add nothing to an empty text, so callers can append the result without
    // leaving a stray space.
    EXPECT_EQ(help(rule(u"not-a-property: foo"), Help::kCss3Mode | Help::kEndWithSpace), "");
    EXPECT_EQ(help(rule(u"align-content: foo"), Help::kEndWithSpace), "");
    const std::string spaced = help(rule(u"azimuth: foo"), Help::kStartWithSpace | Help::kEndWithSpace);
    EXPECT_EQ(spaced.rfind(" CSS 2.1 allows", 0), 0u) << spaced;
    EXPECT_EQ(spaced.back(), ' ');
    // No double space may appear where the sentences are put together.
    EXPECT_EQ(spaced.find("  "), std::string::npos) << spaced;
    // A vendor prefix the table does not list is looked up without it.
    EXPECT_EQ(help(rule(u"-webkit-azimuth: foo"), 0), help(rule(u"azimuth: foo"), 0));
}

TEST_F(CssReferenceHelpTest, StatusNotesAndShorthandWord)
{
    // With these bits the lead and the syntax stay out, and for this property the status note is
    // the whole text.
    const uint32_t quiet = Help::kDescriptionOnly | Help::kStatusNote | Help::kNoSuggestion;
    EXPECT_EQ(help(rule(u"box-ordinal-group: foo"), quiet), "Note that this property is obsolete.");
    // appearance is standard in mdn-data: neither obsolete nor experimental.
    const std::string appearance = help(rule(u"appearance: foo"), quiet);
    EXPECT_EQ(appearance.find("obsolete"), std::string::npos) << appearance;
    EXPECT_EQ(appearance.find("experimental"), std::string::npos) << appearance;

    // The lookup ignores letter case and a vendor prefix. Longhand and unknown names both give
    // null, so a caller cannot tell them apart by this word.
    const struct {
        const char16_t *name;
        bool shorthand;
    } words[] = {{u"margin", true},      {u"-webkit-margin", true}, {u"MARGIN", true},
                 {u"margin-top", false}, {u"unknown", false},       {u"-ms-grid-columns", false}};
    for (const auto &c : words) {
        // The rule() calls above have already prepared the engine; table() needs it and runs
        // before made() in this expression.
        const char16_t *word = table().getShorthandWord(made(c.name, u"0"));
        if (c.shorthand)
            EXPECT_EQ(std::u16string_view(word ? word : u""), u"shorthand ") << u8(c.name);
        else
            EXPECT_EQ(word, nullptr) << u8(c.name);
    }
}

TEST_F(CssReferenceHelpTest, FunctionSyntaxHelp)
{
    StyleObject &calc = rule(u"calc: 1 + 2");
    // The parser read calc as a property name; the mark makes the help treat that name as a
    // function.
    calc.options |= declopt::kFunctionCall;
    const std::string calcText =
        "The calc() syntax is invalid. The syntax for calc() is calc( <calc-sum> ), where <calc-sum> = "
        "\"<calc-product> [ [ '+' | '-' ] <calc-product> ]*\", <calc-product> = \"<calc-value> [ '*' <calc-value> | "
        "'/' <number> ]*\", and <calc-value> = \"<number> | <dimension> | <percentage> | ( <calc-sum> )\". Note that "
        "the '+' and '-' operators must always be surrounded by whitespace, while the '*' and '/' operators do not "
        "require whitespace (but it is recommended for consistency).";
    EXPECT_EQ(functionHelp(calc, 0), calcText);
    // Pins the size of the reference, so adding or removing an entry means changing this number
    // too.
    EXPECT_EQ(table().count(), 718u);
    // A declaration that stands for a function call gets the function's help as its value help.
    EXPECT_EQ(help(calc, Help::kCss3Mode), calcText);
    // The expected text is the full one with its first sentence cut off by length; nothing else
    // may differ.
    EXPECT_EQ(functionHelp(calc, Help::kNoFunctionLead),
              calcText.substr(std::string("The calc() syntax is invalid. ").size()));

    // A function that the reference does not have gets only the lead, and with the lead turned off
    // nothing.
    StyleObject &foo = made(u"foo", u"1");
    foo.options |= declopt::kFunctionCall;
    EXPECT_EQ(functionHelp(foo, 0), "The foo() syntax is invalid.");
    EXPECT_EQ(functionHelp(foo, Help::kNoFunctionLead), "");
    // Without a name the lead is worded without the parentheses.
    StyleObject &unnamed = made(u"", u"1");
    EXPECT_EQ(functionHelp(unnamed, 0), "The function syntax is invalid.");

    StyleObject &attr = made(u"attr", u"x");
    attr.options |= declopt::kFunctionCall;
    const std::string attrText = functionHelp(attr, 0);
    EXPECT_EQ(attrText.rfind("The attr() syntax is invalid. The syntax for attr() is ", 0), 0u) << attrText;
    // The lead with its space is 30 characters, so the search starts after its own full stop.
    EXPECT_EQ(attrText.find(". ", 30), std::string::npos) << "no description or note: " << attrText;

    // The function "opacity" and the property of that name are told apart by the mark.
    StyleObject &opacity = made(u"opacity", u"x");
    opacity.options |= declopt::kFunctionCall;
    EXPECT_NE(functionHelp(opacity, 0).find("The syntax for opacity() is"), std::string::npos);
    StyleObject &property = made(u"opacity", u"x");
    // The same name without the mark is looked up as the property, which has no CSS 2.1 sentence
    // and so no text for options 0.
    EXPECT_EQ(help(property, 0), "");
    EXPECT_EQ(help(property, Help::kCss3Mode).rfind("CSS3 allows this value to be ", 0), 0u);
}

TEST_F(CssReferenceHelpTest, EngineGivesTheHelpOfItsConfiguration)
{
    StyleObject &ime = rule(u"-ms-ime-mode: foo");
    StrStoreW out(u"left over");
    // The engine's method takes the options as plain numbers; 16 brings the invalid-value lead,
    // and 80 is 64 + 16.
    engine->getValueHelpText(out, ime, 16);
    // 58 characters reach just past the lead into the next sentence, so the rest of the text is
    // left open.
    EXPECT_EQ(out.view().substr(0, 58), u"The value for the \"-ms-ime-mode\" property is invalid. This");
    engine->getValueHelpText(out, ime, 80);
    EXPECT_NE(out.view().find(u"Input Method Editor"), std::u16string_view::npos) << "the proprietary lead keeps it";
    StyleObject &border = rule(u"border: foo");
    engine->getValueHelpText(out, border, 2);
    EXPECT_EQ(out.view().substr(0, 32), u"CSS 2.1 allows this value to be ");

    // The invalid-value sentence of the engine's message names a shorthand.
    StrStoreW message;
    StyleTokenW token;
    // The token takes its text from a located one, as a value read from a sheet would be.
    token = locatedText(u"foo");
    EXPECT_EQ(engine->formatInvalidValueMessage(border, message, token, 0), 0u);
    EXPECT_EQ(u8(message), "The value \"foo\" for the \"border\" shorthand property is invalid.");
}

} // namespace
} // namespace vtl::test
