// The error catalogue's entries about style sheets.
#include "CatalogueTestUtil.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

using CatalogueStyleErrorTest = CatalogueTest;

// Begins with a space so that it can follow a finished sentence. Tests where a hint takes its
// place leave it out.
const char *const kRemoval = " It should be removed or corrected.";

// Each row differs in text and category, while group, post flags and type are the same for the
// whole table. Row 323 takes its complete text from str1, and row 457 quotes the value with its
// spaces and then suggests the trimmed form.
TEST_F(CatalogueStyleErrorTest, RowsGiveCategoryGroupAndPostFlags)
{
    struct Case {
        int32_t number;
        const char16_t *str1;
        const char16_t *str2;
        const char *text;
        const char *category;
    };
    // The value grammars are compared character by character, including the doubled spaces in the
    // "border-image" row, so they must not be tidied up.
    const Case cases[] = {
        {325, u"width", u"pz",
         "The \"width\" property value contains an invalid label \"pz\". Valid labels are \"in\" (inches), \"cm\" "
         "(centimeters), \"mm\" (millimeters), \"pt\" (points), \"pc\" (picas), \"em\" (em-height), \"ex\" "
         "(x-height), and \"px\" (pixels).",
         "General"},
        {346, u"", u"",
         "Cannot find the end of this comment. It should be closed with the \"*/\" characters. The correct format for "
         "a style sheet comment is \"/* comment */\" (without the quotes).",
         "Parsing"},
        {323, u"Whole text.", u"", "Whole text.", "Bad Property Value"},
        {401, u"", u"",
         "The value for the \"list-style\" property is invalid. CSS 2.1 allows this value to be: "
         "\"['list-style-type' || 'list-style-position' || 'list-style-image'] | inherit\".",
         "Bad Property Value"},
        {485, u"border-image", u"",
         "The value for the CSS3 \"border-image\" property is invalid. CSS3 allows this value to be: "
         "\"<'border-image-source'>  || <'border-image-slice'>  [ / <'border-image-width'>? [ / "
         "<'border-image-outset'>  ]? ]? || <'border-image-repeat'>\". This property is not valid in CSS1 and CSS 2.1.",
         "Bad Property Value"},
        {457, u" a ", u"\"",
         "Found a preceding or trailing white space character around \" a \". Any preceding or trailing white space "
         "characters (like spaces or tabs) should be removed. Try \"a\".",
         "General"},
        {2010050303, u"", u"",
         "The \"::slot()\" pseudo-element should specify a valid slot in parenthesis and must not be empty. Examples: "
         "slot(a), slot(b), slot(@), etc.",
         "General"},
    };
    for (const Case &c : cases) {
        clear();
        error(c.number, c.str1, c.str2);
        EXPECT_EQ(only(), c.text) << c.number;
        EXPECT_EQ(category(), c.category) << c.number;
        EXPECT_EQ(msg().group, msggroup::kCss);
        // Errors about style sheets carry 0x3 here, whereas the shorthand notes of the message
        // catalogue carry 0x2.
        EXPECT_EQ(msg().postFlags, 0x3u);
        EXPECT_EQ(msg().type, msgtype::kError);
    }
    // Checked after the loop, so it covers all rows together, including the one in the "Parsing"
    // category.
    EXPECT_TRUE(engine->parsingNotes.empty());
}

// The category shown to the user can be translated through a variable. Row 451 picks up
// "Allgemein" from GENERAL, while row 455 has to end up with the built-in name "Parsing".
TEST_F(CatalogueStyleErrorTest, CategoryNameComesFromItsVariableWhenSet)
{
    engine->setString(u"GENERAL", u"Allgemein");
    engine->setString(u"PARSINGCAT", u"");
    error(451);
    EXPECT_EQ(category(), "Allgemein");
    clear();
    error(455);
    EXPECT_EQ(category(), "Parsing");
}

// Values of up to 50 characters are shown whole. Longer ones keep their first 49 characters
// followed by "...(more)...", so 60 characters shrink to 49 plus the marker.
TEST_F(CatalogueStyleErrorTest, InvalidPartIsCutAndUnquoted)
{
    const std::u16string sixty(60, u'x');
    error(390, sixty.c_str());
    EXPECT_EQ(only(), "This part of the value is invalid: \"" + std::string(49, 'x') + "...(more)...\"." + kRemoval);
    // The two sides of the limit: 50 characters pass unchanged, and 51 are cut to 49. An
    // off-by-one change in the cut would fail one of these rows.
    const std::pair<int, std::string> cases[] = {{50, std::string(50, 'y')},
                                                 {51, std::string(49, 'y') + "...(more)..."}};
    for (const auto &[n, shown] : cases) {
        clear();
        const std::u16string value(n, u'y');
        error(390, value.c_str());
        EXPECT_EQ(only(), "This part of the value is invalid: \"" + shown + "\"." + kRemoval);
    }
    clear();
    // The value arrives with its own quotation marks. They are removed before the text adds its
    // pair, otherwise the message would show them doubled.
    error(390, u"\"abc\"");
    EXPECT_EQ(only(), std::string("This part of the value is invalid: \"abc\".") + kRemoval);
    // No declaration is passed here, so the text speaks of "the value" and the category is
    // "General". With a plain declaration the same number says "the property value" and moves to
    // "Bad Property Value".
    EXPECT_EQ(category(), "General");
    EXPECT_EQ(msg().msgId, -1);
}

// The same number, 390, changes its noun, closing sentence, category and msgId with the
// declaration it is given. The flags that select function, supports condition and media query sit
// in the first field, the missing comma flag in the second, and the property in the third.
TEST_F(CatalogueStyleErrorTest, InvalidPartFollowsTheDeclarationsContext)
{
    struct Case {
        FakeDeclaration declaration;
        const char16_t *value;
        const char *text;
        const char *category;
        int32_t msgId;
    };
    // The "nowrap" suggestion needs both the flex-flow property and the value. "No-Wrap" matches
    // despite its capitals and is quoted as written, while "no-wrap" under property 17 gets only
    // the usual closing sentence.
    const Case cases[] = {
        {{},
         u"red",
         "This part of the property value is invalid: \"red\". It should be removed or corrected.",
         "Bad Property Value",
         -1},
        {{0, 0, CatalogueEngine::kFlexFlow, u""},
         u"No-Wrap",
         "This part of the property value is invalid: \"No-Wrap\". Should this be \"nowrap\" instead of \"no-wrap\"?",
         "Bad Property Value",
         -1},
        {{0, 0, 17, u""},
         u"no-wrap",
         "This part of the property value is invalid: \"no-wrap\". It should be removed or corrected.",
         "Bad Property Value",
         -1},
        {{0, CatalogueEngine::kMaybeMissingComma, -1, u""},
         u"a b",
         "This part of the property value is invalid: \"a b\". Is there a missing comma?",
         "Bad Property Value",
         -1},
        {{CatalogueEngine::kInsideFunction, 0, -1, u""},
         u"3",
         "This part of the function is invalid: \"3\". It should be removed or corrected.",
         "General",
         -1},
        {{CatalogueEngine::kSupportsCondition, 0, -1, u""},
         u"(x)",
         "This part of the <supports-condition> is invalid: \"(x)\". It should be removed or corrected.",
         "Parsing",
         2019022100},
        {{CatalogueEngine::kMediaQueryList, 0, -1, u""},
         u"screen",
         "This part of the <media-query-list> is invalid: \"screen\". It should be removed or corrected.",
         "Parsing",
         2019022500},
    };
    for (const Case &c : cases) {
        clear();
        // The table is const and the call takes the address of a modifiable declaration, so each
        // row works on its own copy.
        FakeDeclaration d = c.declaration;
        cssError(390, &d, c.value);
        EXPECT_EQ(only(), c.text);
        EXPECT_EQ(category(), c.category);
        EXPECT_EQ(msg().msgId, c.msgId);
    }
}

// When the engine has a semicolon hint for the text, the hint stands where the closing sentence
// would be, so the two do not appear together.
TEST_F(CatalogueStyleErrorTest, MissingSemicolonHintReplacesTheClosingSentence)
{
    // Only this exact text has a hint in the fake engine. That is why "}x" further down gets the
    // long closing sentence instead.
    engine->semicolonHintFor = {u"color:red"};
    error(390, u"color:red");
    EXPECT_EQ(only(), "This part of the value is invalid: \"color:red\". [semicolon hint]");
    clear();
    // The hint is looked up with str1, although the message quotes str2. Passing the arguments the
    // other way round would lose the hint, because "x" has none.
    error(328, u"color:red", u"x");
    EXPECT_EQ(only(), "This part of the property value is invalid: \"x\". [semicolon hint]");
    clear();
    error(383, u"color:red");
    EXPECT_EQ(only(), "Found the text (or token) \"color:red\" where it should not be. [semicolon hint]");
    clear();
    error(383, u"}x");
    EXPECT_EQ(only(), "Found the text (or token) \"}x\" where it should not be. This text (or token) may be incorrect "
                      "or misplaced. It should be removed or corrected.");
    // Where parsing stopped gets neither the hint nor a closing sentence.
    clear();
    error(2018041903, u"color:red");
    EXPECT_EQ(only(), "The problem with this value may be located around here (where parsing stopped): \"color:red\".");
    // The record keeps the number that was asked for, even though its wording belongs to the
    // family of messages about invalid values.
    EXPECT_EQ(msg().msgNumber, 2018041903);
    EXPECT_EQ(category(), "General");
}

// Seven numbers lead to one shared entry. The record must still carry the number of the call, so
// that the callers stay distinguishable.
TEST_F(CatalogueStyleErrorTest, NumbersSharingTheValueEntry)
{
    for (int32_t number : {328, 338, 343, 364, 369, 375, 405}) {
        clear();
        // The quoted part comes from str2 and loses its own quotation marks. The property name in
        // str1 does not show up in the text.
        error(number, u"width", u"\"10qq\"");
        EXPECT_EQ(only(), std::string("This part of the property value is invalid: \"10qq\".") + kRemoval) << number;
        EXPECT_EQ(msg().msgNumber, number);
        EXPECT_EQ(category(), "Bad Property Value");
    }
}

// One number covers many mistakes in a selector, and the shape of the text picks the wording,
// msgId and type. After the dot, a digit or a dash with a digit makes an invalid class name, but
// "p.-x" passes that test and is reported as an unknown element.
TEST_F(CatalogueStyleErrorTest, SelectorElement)
{
    struct Case {
        const char16_t *sel;
        const char *text;
        int32_t msgId;
        int32_t type;
        // Whether the hook for unknown elements should have run. It goes with type 2 in this
        // table; the "--" row shares msgId 2017011707 with those rows but has type 1 and skips the
        // hook.
        bool hook;
    };
    const Case cases[] = {
        {u"p.2col",
         "This selector appears to contain a class name that starts with an invalid character. CSS class names (and "
         "CSS identifiers) must not start with a number.",
         2017011705, 1, false},
        {u"p.-1x", "This selector appears to contain a class name that starts with an invalid character.", 2017011705,
         1, false},
        {u"p.", "This selector appears to contain a missing class name after the '.' character.", 2017011704, 1, false},
        {u"div(", "Expected an element for a selector here but found \"div(\" instead.", 2019080600, 1, false},
        {u"madeup", "The \"madeup\" element is not a known element in this selector.", 2017011707, 2, true},
        {u"p.-x", "The \"p.-x\" element is not a known element in this selector.", 2017011707, 2, true},
        {u"", "The \"\" element is not a known element in this selector.", 2017011707, 2, true},
        {u"<!--x", "CSS comments should begin with \"/*\" and end with \"*/\".", 2017011701, 1, false},
        {u"*/",
         "CSS comments should begin with \"/*\" and end with \"*/\". Is the \"/*\" comment start marker missing or "
         "incorrect?",
         2017011702, 1, false},
        {u"<div", "The \"<div\" element is not a known element in this selector. Is this a tag where CSS should be?",
         2017011703, 1, false},
        {u"--",
         "The \"--\" element is not a known element in this selector. If part of a comment, then CSS comments should "
         "begin with \"/*\" and end with \"*/\".",
         2017011707, 1, false},
    };
    // The question whether a tag stands where CSS should be depends on the name being known, so
    // "div" must be registered for the "<div" row.
    engine->tagNames = {u"div"};
    for (const Case &c : cases) {
        clear();
        // The list is emptied separately for each row, because the size check at the end expects
        // at most one entry from the current call.
        engine->unknownElements.clear();
        error(427, c.sel);
        EXPECT_EQ(only(), c.text) << u8(c.sel);
        EXPECT_EQ(msg().msgId, c.msgId) << u8(c.sel);
        EXPECT_EQ(msg().type, c.type) << u8(c.sel);
        // Stays 1 although several rows have the same type, which shows that clear() also restarts
        // the counters and not only the list of records.
        EXPECT_EQ(msg().sequence, 1);
        EXPECT_EQ(category(), "General");
        EXPECT_EQ(engine->unknownElements.size(), c.hook ? 1u : 0u) << u8(c.sel);
    }
}

// The hook for unknown elements runs while the text is being built and can add to it through the
// variable ouem_msgtextappend. Here the addition follows after a space.
TEST_F(CatalogueStyleErrorTest, SelectorElementHookAndCustomElements)
{
    engine->unknownElementHook = [](FakeCatalogueEngine &e) { e.setString(u"ouem_msgtextappend", u"Try a class."); };
    error(427, u"madeup");
    EXPECT_EQ(only(), "The \"madeup\" element is not a known element in this selector. Try a class.");
    EXPECT_EQ(engine->hookFlagsSeen, 0x3u);

    // A valid custom element name is not reported, but the hook has run.
    clear();
    engine->unknownElements.clear();
    engine->customElements = {u"my-element"};
    error(427, u"my-element");
    // Being a valid custom element name is not enough to suppress the error. It is still reported
    // until the flag below is set.
    EXPECT_EQ(count(), 1);
    engine->flags[1021] = 0x40000;
    // The call is made through printError() directly because the test has to look at args.message
    // afterwards.
    MsgArgs args;
    args.number = 427;
    args.str1 = u"my-element";
    engine->printError(args);
    EXPECT_EQ(count(), 1);
    // Nothing was stored, so the count stays at 1 and the record remains with the caller, who has
    // to free it.
    EXPECT_NE(args.message, nullptr);
    delete args.message;
    // The name appears twice, once for the reported call and once for the suppressed one. The hook
    // therefore runs before the decision to drop the message.
    EXPECT_EQ(engine->unknownElements, (std::vector<std::string>{"my-element", "my-element"}));
}

// The opening varies with the selector, but the list of valid keyframe selectors follows in each
// case. A comment marker such as "<!-- a" replaces the usual opening, whereas "--" only adds a
// sentence to it.
TEST_F(CatalogueStyleErrorTest, KeyframeSelector)
{
    const std::string valid =
        " Valid keyframe selectors are \"from\" (equivalent to 0%), \"to\" (equivalent to 100%), and percentages from "
        "0% to 100%. The percentage unit specifier (%) must be used on all percentage values.";
    // Only "p" is known, so "<p" gets the question about a misplaced tag and "<q" does not.
    engine->tagNames = {u"p"};
    const std::pair<const char16_t *, std::string> cases[] = {
        {u"<!-- a", "CSS comments should begin with \"/*\" and end with \"*/\"."},
        {u"<p", "The \"<p\" keyframe selector is invalid. Is this a tag where CSS should be?"},
        {u"<q", "The \"<q\" keyframe selector is invalid."},
        {u"--",
         "The \"--\" keyframe selector is invalid. If part of a comment, then CSS comments should begin with \"/*\" "
         "and end with \"*/\"."},
    };
    for (const auto &[sel, start] : cases) {
        clear();
        error(233, sel);
        EXPECT_EQ(only(), start + valid) << u8(sel);
    }
    // The hook's text is appended directly.
    clear();
    // An integer instead of a string shows that the value is converted to text. It lands between
    // the opening and the list without a space, giving "invalid.42 Valid", unlike in the selector
    // message above.
    engine->unknownElementHook = [](FakeCatalogueEngine &e) { e.findOrAddVariable(u"ouem_msgtextappend")->setInt(42); };
    error(233, u"10");
    EXPECT_EQ(only(), "The \"10\" keyframe selector is invalid.42" + valid);
}

// The outer entry keeps its text when the hook reports a failure through the same catalogue.
TEST_F(CatalogueStyleErrorTest, NestedErrorLeavesTheOuterTextAlone)
{
    // The hook reports error 460 while the text of 427 is still being put together. If both calls
    // shared one text buffer, the inner message would leak into the outer one or wipe it out.
    engine->unknownElementHook = [](FakeCatalogueEngine &e) {
        e.printErrorSimple(460, nullptr, u"onUnknownElementMessage", u"boom", 0, 0, u"");
    };
    error(427, u"madeup");
    // A fatal check, since the next line reads the texts at positions 0 and 1.
    ASSERT_EQ(count(), 2);
    std::vector<std::string> texts = {text(0), text(1)};
    // Sorting makes the comparison independent of the order in which the nested and the outer
    // record are stored. Both texts begin with "The ", and the quotation mark sorts before the
    // letter "o", so the outer text comes first.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "The \"madeup\" element is not a known element in this selector.",
                         "The onUnknownElementMessage() function generated an error while executing: boom"}));
}

// Names are compared without regard to case but quoted as written, so "FIRST" still finds its
// suggestion. "Nth-foo" is matched by its beginning, and "matches" gets only the suggestion,
// without the sentence about an invalid name.
TEST_F(CatalogueStyleErrorTest, PseudoClassHints)
{
    const std::string invalid = " is not a valid CSS pseudo-class or pseudo-element.";
    const std::pair<const char16_t *, std::string> cases[] = {
        {u"matches", "Should this be \":matches(...)\" with parenthesis?"},
        {u"FIRST", "Should this be \":first-child\" or \":first-of-type\"? \":FIRST\"" + invalid},
        {u"full-screen",
         "Should this be \":fullscreen\" without a dash character (per the W3C proposal)? \":full-screen\"" + invalid},
        {u"last", "Should this be \":last-child\" or \":last-of-type\"? \":last\"" + invalid},
        {u"Nth-foo",
         "Should this be \":nth-child()\", \":nth-last-child()\", \":nth-of-type()\", or \":nth-last-of-type()\"? "
         "\":Nth-foo\"" +
             invalid},
        {u"-moz-x", "\":-moz-x\"" + invalid},
        {u"hoover", "\":hoover\"" + invalid},
    };
    for (const auto &[name, expected] : cases) {
        clear();
        error(421, name);
        EXPECT_EQ(only(), expected) << u8(name);
        EXPECT_EQ(category(), "General");
    }
    clear();
    // The same "-moz-x" got the ordinary text in the table. Under a standards-compliant check it
    // is called proprietary instead, and the category changes along with the wording.
    engine->engineFlags = CatalogueEngine::kStandardsCompliantCheck;
    error(421, u"-moz-x");
    EXPECT_EQ(only(), "\":-moz-x\" looks like a proprietary CSS pseudo-class or pseudo-element but this is not allowed "
                      "when doing a standards-compliant check.");
    EXPECT_EQ(category(), "Not Standards-compliant");
    clear();
    // Extended messages add the list of known names after the sentence. "hoover" was in the table
    // too, so the two expected texts show exactly what the option adds.
    extended();
    error(421, u"hoover");
    EXPECT_EQ(only(), "\":hoover\"" + invalid +
                          " CSS2 pseudo-classes: \":active\", \":first-child\", \":focus\", \":hover\", \":lang()\", "
                          "\":link\", and \":visited\". CSS3 adds \":enabled\", \":disabled\", \":last-child\", "
                          "\":target\", \":nth-*\", and more. CSS2 pseudo-elements: \":after\", \":before\", "
                          "\":first-letter\", and \":first-line\".");
}

// Covers the double colon form with the same pattern: a suggestion for a known mistake, otherwise
// the plain sentence, with more help in extended mode.
TEST_F(CatalogueStyleErrorTest, PseudoElementHints)
{
    // The note closes each extended text below, but is absent from the first call, which runs
    // before extended() is switched on.
    const std::string note = " Note: Only pseudo-elements and not pseudo-classes may use the CSS3 double colon syntax.";
    error(506, u"Input-Placeholder");
    EXPECT_EQ(only(), "Should this be \"::placeholder\", \"::-webkit-input-placeholder\", or "
                      "\"::-ms-input-placeholder\"? \"::Input-Placeholder\" is not a valid CSS pseudo-element.");
    clear();
    extended();
    error(506, u"input-placeholder");
    EXPECT_EQ(only(), "Should this be \"::placeholder\", \"::-webkit-input-placeholder\", or "
                      "\"::-ms-input-placeholder\"? \"::input-placeholder\" is not a valid CSS pseudo-element. Visit "
                      "https://developer.mozilla.org/en-US/docs/Web/CSS/::placeholder for more information." +
                          note);
    clear();
    // No second extended() call is made, yet the list and the note still appear, so the setting
    // outlasts clear(). A name without a specific suggestion gets the list of pseudo-elements
    // here, where "input-placeholder" got a pointer to further reading.
    error(506, u"befor");
    EXPECT_EQ(only(), "\"::befor\" is not a valid CSS pseudo-element. CSS3 pseudo-elements: \"::after\", \"::before\", "
                      "\"::first-letter\", and \"::first-line\". There may be more." +
                          note);
    clear();
    engine->engineFlags = CatalogueEngine::kStandardsCompliantCheck;
    error(506, u"-webkit-x");
    EXPECT_EQ(only(), "\"::-webkit-x\" looks like a proprietary CSS pseudo-element but this is not allowed when doing "
                      "a standards-compliant check." +
                          note);
}

// The wording depends on the context of the value. Inside a function the property name is ignored,
// for example "width" does not appear in the text; otherwise the sentence names the property if
// there is one to name.
TEST_F(CatalogueStyleErrorTest, ValuesThatCannotBeNegativeZeroOrFractional)
{
    FakeDeclaration function{CatalogueEngine::kInsideFunction, 0, -1, u""};
    FakeDeclaration property{};
    struct Case {
        int32_t number;
        // A pointer, so that a row can tell "no declaration" from one without flags. For 489 the
        // difference shows in the category: only the row with the plain property declaration
        // yields "Bad Property Value".
        FakeDeclaration *declaration;
        const char16_t *str1;
        const char *text;
        const char *category;
    };
    const Case cases[] = {
        {465, &function, u"width", "This \"-1\" function value cannot be negative.", "General"},
        {465, nullptr, u"", "This \"-1\" value cannot be negative.", "General"},
        {465, &property, u"width", "The \"width\" property cannot have a negative value like \"-1\".", "General"},
        {504, &function, u"width", "This \"-1\" function value cannot be zero.", "General"},
        {504, nullptr, u"width", "The \"width\" property cannot have a zero value.", "General"},
        {489, &function, u"z-index",
         "This \"-1\" function value cannot be a floating point value. Should this be an integer value?", "General"},
        {489, nullptr, u"", "This \"-1\" value cannot be a floating point value. Should this be an integer value?",
         "General"},
        {489, &property, u"z-index",
         "The \"z-index\" property cannot have a floating point value like \"-1\". Should this be an integer value?",
         "Bad Property Value"},
    };
    for (const Case &c : cases) {
        clear();
        // Each row receives "-1" as its second string, even those about zero and fractions. The
        // tests concern the choice of sentence, and the number is not checked against the value.
        cssError(c.number, c.declaration, c.str1, u"-1");
        EXPECT_EQ(only(), c.text);
        EXPECT_EQ(category(), c.category);
    }
}

// Help on the syntax comes from the declaration and is appended after a space. Without a
// declaration the text ends after its first sentence.
TEST_F(CatalogueStyleErrorTest, SyntaxHelpFollowsWhenADeclarationIsGiven)
{
    FakeDeclaration withHelp{0, 0, -1, u"Syntax: <family-name>#"};
    FakeDeclaration noHelp{};
    const std::string fontFamily = "The value for the \"font-family\" property is invalid.";
    const std::string value = "The value for the \"color\" property is invalid.";
    struct Case {
        int32_t number;
        FakeDeclaration *declaration;
        std::string text;
    };
    // Although "color" is passed each time, 409 and 466 speak of "font-family" and 410 of "font",
    // because those names are part of the entries. Only 522 inserts the name it was given. Its
    // last row also expects a closing space, which must stay in the literal.
    const Case cases[] = {
        {409, nullptr, fontFamily},
        {409, &withHelp, fontFamily + " Syntax: <family-name>#"},
        {466, &noHelp, fontFamily},
        {410, &withHelp, "The value for the \"font\" property is invalid. Syntax: <family-name>#"},
        {522, nullptr, value},
        {522, &withHelp, value + " Syntax: <family-name>#"},
        {522, &noHelp, value + " "},
    };
    for (const Case &c : cases) {
        clear();
        cssError(c.number, c.declaration, u"color");
        EXPECT_EQ(only(), c.text) << c.number;
    }
}

// Collects short entries whose results depend on the location, the length of the text or an engine
// option. Each step starts with clear(), and the calls made before extended() show the short form.
TEST_F(CatalogueStyleErrorTest, BracketsCharactersAndExtendedSentences)
{
    // The length of 5 is deliberately wrong for a single bracket. The call sets it to 1 in the
    // caller's own record, and the stored message has the same corrected length with the other two
    // values, 3 and 4, unchanged.
    LocationRecord where(5, 3, 4);
    cssError(339, nullptr, u"}", u"", &where);
    EXPECT_EQ(only(), "Found an extra or misplaced right curly bracket.");
    EXPECT_EQ(where.charLength, 1);
    EXPECT_EQ(msg().location, LocationRecord(1, 3, 4));
    clear();
    error(339, u"}");
    // Without a location argument the message takes the engine's current position.
    EXPECT_EQ(msg().location, engine->currentLocation);
    clear();
    error(462, u";");
    EXPECT_EQ(only(), "Found an extra or misplaced ';' character.");

    // The length of the text decides between "character" and "characters", so one and two brackets
    // are enough to cover both forms.
    const std::pair<const char16_t *, const char *> characters[] = {
        {u"}", "The character \"}\" should not be here."}, {u"}}", "The characters \"}}\" should not be here."}};
    for (auto [chars, expected] : characters) {
        clear();
        error(450, chars);
        EXPECT_EQ(only(), expected);
    }

    clear();
    error(423);
    EXPECT_EQ(only(), "This selector is missing a pseudo-class or a pseudo-element after the colon.");
    EXPECT_EQ(msg().msgId, -1);
    clear();
    extended();
    // Gives 423 a msgId of its own, 2019081200, where the call before had -1. The longer text
    // comes from extended(), so this step checks two independent options at once.
    engine->wideFlags = CatalogueEngine::kExtraMessageIds;
    error(423);
    EXPECT_EQ(only(),
              "This selector is missing a pseudo-class or a pseudo-element after the colon. Note: New CSS3 "
              "pseudo-elements must use the CSS3 two colon syntax (such as ::first-line) that is different from "
              "the one colon syntax for pseudo-classes.");
    EXPECT_EQ(msg().msgId, 2019081200);
    clear();
    error(420, u"=~");
    EXPECT_EQ(only(), "\"=~\" is not a valid CSS attribute selector operator. Should this be \"=\" (exact value), "
                      "\"~=\", \"|=\", \"^=\" (prefix), \"$=\" (suffix), or \"*=\" (substring)?");
    clear();
    // The fourth argument sets the msgId directly, and the text is taken unchanged from str1. The
    // category still comes from the entry.
    error(448, u"Given.", u"", 2003070801);
    EXPECT_EQ(only(), "Given.");
    EXPECT_EQ(msg().msgId, 2003070801);
    EXPECT_EQ(category(), "General");
}

} // namespace
} // namespace vtl::test
