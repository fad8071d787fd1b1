/*
 * Runs small style sheets through the CSS checker and compares the pseudo-class and pseudo-element
 * findings with expected lists. Free helpers for the an+b grammar and name tables are called
 * directly, then classifyPseudoName, and then whole sheets. Most sheet tests call check(), which
 * may take a callback that sets options or engine flags before checking, and then read the results
 * through only(), errors(), count() or textOf(). Results belong to the last sheet checked, so they
 * must be read before the next check(). The tables cover positions and ids; later tests cover
 * message wording, selector and group flags, nested arguments, repeat limits and options.
 */
#include "css/CssTestUtil.h"

#include "css/syntax/PseudoNames.h"
#include "messages/CatalogueEngine.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

namespace vtl::test {
namespace {

// Adds filters over the located() list to the base fixture, so that a table row can name the
// findings it cares about and ignore what unrelated checks say about the same sheet.
class PseudoTest : public CssIdTest {
protected:
    // The optional callable is forwarded to checkSheet. Tests use it for settings that must be in
    // place when the sheet is checked, such as engine flags; setting them after this call would be
    // too late.
    template <class... Before>
    void check(std::u16string_view sheet, Before &&...before)
    {
        checkSheet(sheet, std::forward<Before>(before)...);
    }
    // The located findings whose id (or catalogue number) is one of these.
    std::string only(const std::set<int32_t> &ids) const
    {
        // located() is one string of findings parted by blanks, so stream extraction splits it. An
        // empty list gives no items and an empty result.
        std::istringstream all(located());
        std::string item, out;
        std::vector<std::string> items;
        // The number before '@' selects the item: "421@1:3+6" is kept when 421 is in the set.
        // std::stoi throws on an item that does not start with a number, and it accepts the "-1"
        // of findings without an id.
        while (all >> item)
            if (ids.count(std::stoi(item.substr(0, item.find('@')))))
                items.push_back(item);
        // The store keeps its own order: sorted, the list reads the same whatever it is.
        std::sort(items.begin(), items.end());
        // The order is that of text, not of numbers or columns. "113@1:15+5w" comes before
        // "113@1:9+5w", and "2013122500@..." before "450@...", so expected strings must be written
        // in that order.
        for (const std::string &found : items)
            out += (out.empty() ? "" : " ") + found;
        return out;
    }
    // The located findings that are errors.
    std::string errors() const
    {
        std::istringstream all(located());
        std::string item, out;
        // Warnings end in 'w' and notes in 'm'. An error has no suffix and ends in the last digit
        // of its length, as in "421@1:3+6". Unlike only(), this keeps the order of the store.
        while (all >> item)
            if (item.back() != 'w' && item.back() != 'm')
                out += (out.empty() ? "" : " ") + item;
        return out;
    }
    // The first compound selector of the first group.
    StyleSelectorSimple &firstCompound() const { return *group(0).selectors.items[0]->compound(0); }
};

// What the pseudo-class and pseudo-element checks report, and nothing of the other checks.
const std::set<int32_t> kPseudoFindings = {
    113, 421, 450, 451, 506, 507, 2010011804, 2010011900, 2010012000, 2010050303, 2010050304, 2013120901, 2013120902,
    2013120905, 2013120906, 2014101409, 2014102101, 2014102102, 2018110800, 2018110802, 2019022102, 2019070549,
    2019070550, 2019070551, 2014101305, 2013122500, 2013122501,
    // The argument errors of the functional pseudo-classes of today, which have no id.
    -1};

TEST(AnPlusBTest, AcceptsTheGrammarAndSkipsWholeComments)
{
    for (const char16_t *valid :
         {u"odd", u"EVEN", u"5", u"-5", u"+5", u"-n+3", u"n", u"2n", u"2n + 1", u"2n- 1", u"2n/* a*b */+1", u"2N+1"})
        EXPECT_TRUE(isValidAnPlusB(valid)) << u8(valid);
    // Two signs in a row, a sign without a number, a blank between the number and n, and an
    // unclosed comment all fail. The last entry fails for its trailing blank alone, so a caller
    // has to trim the value first.
    for (const char16_t *invalid :
         {u"", u"10n+-1", u"2n+", u"2 n", u"2n+1x", u"n-", u"+", u"2n / 1", u"2n+/* open 1", u"odds", u"2n+1 "})
        EXPECT_FALSE(isValidAnPlusB(invalid)) << u8(invalid);

    const std::u16string_view text = u" \t/* a * / b */ x /* open";
    EXPECT_EQ(*skipSpaceAndComments(text.data(), text.data() + text.size()), u'x');
    const std::u16string_view open = u"/* never closed";
    // An unclosed comment swallows the rest and the result is the end pointer. Callers must
    // compare it with the end before they dereference it.
    EXPECT_EQ(skipSpaceAndComments(open.data(), open.data() + open.size()), open.data() + open.size());
    // A control character that is not a blank ends the skipping.
    const std::u16string_view control = u" \x01 x";
    EXPECT_EQ(*skipSpaceAndComments(control.data(), control.data() + control.size()), u'\x01');
}

TEST(PseudoTablesTest, JoinNameTableMakesAnEnglishList)
{
    // The store starts with text of its own to show that joinNameTable replaces the content. The
    // same store then serves the second call, whose result must not carry the first list.
    StrStoreW out(u"old");
    // Called with 4, three names are joined by commas and a final "and". Called with 0 below, two
    // names are joined by a bare "or".
    EXPECT_EQ(u8(joinNameTable(out, kMsPseudoClassNames, 4)),
              "\"-ms-fullscreen\", \"-ms-input-placeholder\", and \"-ms-keyboard-active\"");
    const char16_t *const two[] = {u"a", u"b", u""};
    EXPECT_EQ(u8(joinNameTable(out, two, 0)), "\"a\" or \"b\"");
}

TEST_F(PseudoTest, NamesAreClassifiedByTheirTables)
{
    // The colon count is part of the input. "footnote-call" gains PN_NEEDS_TWO_COLONS when written
    // with one colon, while "first-line" does not, since its one-colon form is accepted.
    // "-moz-any(a, b)" is a plain vendor name with one colon and also unrecognised with two.
    const struct {
        std::u16string_view name;
        bool oneColon;
        uint32_t flags;
    } cases[] = {
        {u"HOVER", true, PN_CLASS},
        {u"checked", true, PN_CSS3 | PN_CLASS},
        {u"focus-within", true, PN_CSS4 | PN_CLASS},
        {u"window-inactive", true, PN_CLASS},
        {u"first-line", true, PN_CSS21_ELEMENT | PN_ELEMENT},
        {u"footnote-call", true, PN_CSS3 | PN_ELEMENT | PN_NEEDS_TWO_COLONS},
        {u"footnote-call", false, PN_CSS3 | PN_ELEMENT},
        {u"selection", false, PN_CSS4 | PN_ELEMENT},
        {u"fullscreen", true, PN_EXPERIMENTAL_CLASS | PN_CLASS},
        {u"backdrop", true, PN_EXPERIMENTAL_ELEMENT | PN_ELEMENT | PN_NEEDS_TWO_COLONS},
        {u"value", false, PN_TEMPLATE_LAYOUT | PN_CSS3 | PN_ELEMENT},
        {u"hover", false, PN_CLASS},
        {u"matches(x)", false, PN_UNRECOGNISED},
        {u"hoverr", true, PN_UNRECOGNISED},
        {u"-moz-any(a, b)", true, PN_VENDOR},
        {u"-moz-any(a, b)", false, PN_VENDOR | PN_UNRECOGNISED},
        {u"-moz-selection", true, PN_VENDOR},
        {u"-moz-tree-row(hover)", true, PN_VENDOR},
        {u"-ms-clear", true, PN_VENDOR},
        {u"-ms-keyboard-active", false, PN_VENDOR | PN_UNRECOGNISED},
        {u"-webkit-scrollbar", true, PN_VENDOR | PN_ELEMENT | PN_NEEDS_TWO_COLONS},
        {u"-webkit-scrollbar", false, PN_VENDOR},
        {u"-webkit-foo", true, PN_VENDOR},
        {u"-xyz-foo", true, PN_UNRECOGNISED},
    };
    // The flags are compared as a whole, so a bit too many fails a row just as a missing one does.
    // A new document is prepared for each name to keep the rows independent.
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(c.name));
        prepareSheet({u""});
        StyleTokenW token(c.name);
        uint32_t flags = 0;
        checker->classifyPseudoName(token, StrStoreW(c.name), flags, c.oneColon);
        EXPECT_EQ(flags, c.flags);
    }

    // A standards-compliant check refuses every vendor name.
    prepareSheet({u""});
    // With this flag, "-webkit-foo", which gave PN_VENDOR in the table, gives PN_UNRECOGNISED and
    // no vendor bit. The flag is set after prepareSheet and before the call that depends on it.
    engine->engineFlags |= CatalogueEngine::kStandardsCompliantCheck;
    StyleTokenW token(u"-webkit-foo");
    uint32_t flags = 0;
    checker->classifyPseudoName(token, StrStoreW(u"-webkit-foo"), flags, true);
    EXPECT_EQ(flags, PN_UNRECOGNISED);
}

TEST_F(PseudoTest, PseudoClassItemsAreCheckedOneByOne)
{
    // A finding reads id@line:column+length, counted from 1. In "a:hoverr" the name starts at
    // column 3 and has 6 characters, hence "421@1:3+6". Findings at column 2 include the colon,
    // and a length of -1 means that none is given. In "a:hover2" just the stray "2" at column 8 is
    // reported, as the name before it is known.
    const struct {
        std::u16string_view sheet;
        const char *findings;
    } cases[] = {
        {u"a:hover {}", ""},
        {u"a:hoverr {}", "421@1:3+6"},
        {u"a:hover2 {}", "450@1:8+1"},
        {u"a:123 {}", "2013122500@1:3+3w 450@1:3+3 451@1:3+-1"},
        {u"a:-moz-foo {}", "2013120902@1:3+8"},
        {u"a:-ms-foo {}", "2013120901@1:3+7"},
        {u"a:-webkit-anything {}", ""},
        {u"a:-moz-any(b, c) {}", ""},
        {u"a:-moz-any() {}", "2018110800@1:3+10"},
        {u"::-webkit-scrollbar:horizontal {}", ""},
        {u"a:horizontal {}", "421@1:3+10"},
        {u"a:-webkit-scrollbar {}", "2014101409@1:2+18"},
        {u"p:first-line {}", ""},
        {u"p:marker {}", "2014101409@1:2+7 2019070550@1:3+6"},
        {u"p:footnote-call {}", "2014101409@1:2+14 2019070549@1:3+13"},
        {u"a:caf\u00e9 {}", "2013122500@1:3+4w 421@1:3+4"},
        // The nth pseudo-classes: a grammar error alone, a missing value with error 421.
        {u"li:nth-child(2n+1) {}", ""},
        {u"li:nth-child(10n+-1) {}", "2010011804@1:14+6"},
        {u"li:nth-child(2n+1)x {}", "2010011804@1:4+16 421@1:4+16"},
        {u"li:nth-child(3 {}", "2010011804@1:14+1 421@1:4+11"},
        {u"li:nth-child() {}", "2010011804@1:4+11 421@1:4+11"},
        {u"li:nth-foo(2) {}", "421@1:4+10"},
        // :dir() and :lang().
        {u"p:dir(ltr) {}", ""},
        {u"p:dir( rtl ) {}", ""},
        {u"p:dir(ltr rtl) {}", ""},
        {u"p:dir(ltr, rtl) {}", "2014102102@1:2+14 421@1:3+13"},
        {u"p:dir(1x) {}", "2014102102@1:2+8 421@1:3+7"},
        {u"p:direction {}", "2014102102@1:2+10 421@1:3+9"},
        {u"p:lang(en-US) {}", ""},
        {u"p:lang(es-419) {}", ""},
        {u"p:lang('en') {}", ""},
        {u"p:lang() {}", "2014102101@1:2+7 421@1:3+6"},
        {u"p:lang(419) {}", "2014102101@1:2+10 421@1:3+9"},
        {u"p:lang(\"en) {}", "2014102101@1:2+10 421@1:3+9"},
        // Selector lists and negations.
        {u"p:is(a, b) {}", ""},
        {u"p:is() {}", "2019022102@1:3+4"},
        {u"p:is(a {}", "2019022102@1:3+4"},
        {u"p:matches() {}", "2018110802@1:3+9"},
        {u"p:not(.a) {}", ""},
        // Selectors 4: a list or a complex selector, also a negation, may be negated.
        {u"p:not(a b) {}", ""},
        {u"p:not(.a, .b) {}", ""},
        {u"p:not(:not(a)) {}", ""},
        {u"p:not() {}", "2010011900@1:3+5 421@1:3+5"},
        {u"p:where(a, b) {}", ""},
        {u"dt:has(+ dd) {}", ""},
        {u"a:has(> img, ~ p, b) {}", ""},
        {u"p:has() {}", "2018110800@1:3+5"},
        {u"li:nth-child(2n of .a, :not(.b)) {}", ""},
        {u"li:nth-child(2n of ) {}", "2010011804@1:14+2"},
        {u"li:nth-child(/* x */ 2n) {}", ""},
        {u"p:lang(en, \"fr\", \\*-CH) {}", ""},
        {u"p:lang(en,) {}", "2014102101@1:2+10 421@1:3+9"},
        {u"p:lang(\"de-*\", '*-CH', de-\\*-DE) {}", ""},
        {u"p:lang(de-*) {}", "2014102101@1:2+11 421@1:3+10"},
        // Pseudo-classes of today.
        {u"a:focus-visible:popover-open:user-valid:autofill {}", ""},
        {u"input:not(:-moz-placeholder-shown) {}", ""},
        {u"p:state(checked) {}", ""},
        {u"summary::-moz-list-bullet {} .m:-moz-meter-optimum::-moz-meter-bar {}", ""},
        {u"p:state() {}", "-1@1:3+7"},
        {u"p:not(p::before) {}", "2010012000@1:10+6"},
        {u"p:not(p:first-line) {}", "2010012000@1:9+10"},
        // Repeats, and the pair that never matches.
        {u"a:hover:HOVER {}", "113@1:9+5w"},
        {u"a:hover:hover:hover {}", "113@1:15+5w 113@1:9+5w"},
        {u"a:link:visited {}", "2014101305@1:8+7"},
        {u"a:visited:link:visited {}", "113@1:16+7w 2014101305@1:11+4"},
    };
    // Rows with several findings depend on the text order of only(). For "a:visited:link:visited"
    // the repeat at column 16 comes first, then the exclusive pair, which is reported once, at the
    // :link that completes it.
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(c.sheet));
        check(c.sheet);
        // Filtering by kPseudoFindings keeps warnings of other checks out of the comparison. An id
        // that is not in that set would go unnoticed here, so a new pseudo finding has to be added
        // to it.
        EXPECT_EQ(only(kPseudoFindings), c.findings) << allTexts();
    }
}

TEST_F(PseudoTest, PseudoElementItemsAreCheckedAndCounted)
{
    // The counted column is the number of pseudo-elements left on the first compound. Names
    // refused with 506 add nothing, but "p::before2" still counts 1 because "before" is
    // recognised, and "a::hover" counts 1 despite its error. A repeat counts again:
    // "p::before::BEFORE" gives 2.
    const struct {
        std::u16string_view sheet;
        const char *findings;
        int32_t counted;
    } cases[] = {
        {u"p::before {}", "", 1},
        {u"p::before::after {}", "", 2},
        {u"p:before::after {}", "", 2},
        {u"a::hover {}", "2019070551@1:4+5", 1},
        {u"p::slot(a) {}", "", 1},
        {u"p::slot(@) {}", "", 1},
        {u"p::slot(ab) {}", "2010050304@1:9+2", 1},
        {u"p::slot() {}", "2010050303@1:4+6 2010050304@1:9+0 506@1:4+6", 0},
        {u"p::slot(a {}", "2010050303@1:4+6 506@1:4+6", 0},
        // Pseudo-elements of today.
        {u"input::file-selector-button {}", "", 1},
        {u"x-a::part(label icon) {}", "", 1},
        {u"x-a::part(1) {}", "-1@1:6+7", 0},
        {u"::slotted(span) {}", "", 1},
        {u"::view-transition-old(*) {}", "", 1},
        {u"::highlight(found) {}", "", 1},
        {u"p::befor {}", "506@1:4+5", 0},
        {u"p::-moz-focus-inner {}", "", 1},
        {u"p::-moz-any-link {}", "2013120906@1:4+13", 0},
        {u"p::-ms-foo {}", "2013120905@1:4+7", 0},
        {u"p::before2 {}", "450@1:10+1", 1},
        {u"p::before::BEFORE {}", "507@1:12+6w", 2},
        {u"p:not(a::after) {}", "2010012000@1:10+5", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(c.sheet));
        check(c.sheet);
        EXPECT_EQ(only(kPseudoFindings), c.findings) << allTexts();
        // The outer compound is the one read. In "p:not(a::after)" the pseudo-element belongs to a
        // compound inside the argument, so the count here stays 0.
        EXPECT_EQ(firstCompound().pseudoElementCount(), c.counted);
    }
}

TEST_F(PseudoTest, MessagesReadAsWritten)
{
    // The four rules take different branches of the wording. "-ms-foo" resembles no known name and
    // gets the full list, while "-ms-full-screen" and "-moz-fullscreen" are close to a known
    // spelling and get a suggestion.
    check(u"a:-ms-foo {} a:-ms-full-screen {} a:-moz-fullscreen {} p::-ms-foo {}");
    EXPECT_EQ(textOf(2013120901),
              "The proprietary Microsoft pseudo-class \"-ms-foo\" is not recognized as a valid Microsoft pseudo-class "
              "extension. The recognized Microsoft pseudo-classes are: \"-ms-fullscreen\", \"-ms-input-placeholder\", "
              "and \"-ms-keyboard-active\".");
    EXPECT_NE(allTexts().find("pseudo-class extension. Should this be \"-ms-fullscreen\"?"), std::string::npos);
    EXPECT_TRUE(
        textOf(2013120902)
            .starts_with(
                "The proprietary Mozilla pseudo-class \"-moz-fullscreen\" is not recognized as a valid Mozilla pseudo-class "
                "extension. Should this be \"-moz-full-screen\"? Visit https://developer.mozilla.org/"))
        << textOf(2013120902);
    // The list of names closes the message, so ends_with pins the whole table and its order
    // without repeating the opening sentence.
    EXPECT_TRUE(
        textOf(2013120905)
            .ends_with(
                "The recognized Microsoft pseudo-elements are: \"-ms-backdrop\", \"-ms-browse\", \"-ms-check\", \"-ms-clear\", "
                "\"-ms-expand\", \"-ms-fill\", \"-ms-fill-lower\", \"-ms-fill-upper\", \"-ms-input-placeholder\", "
                "\"-ms-reveal\", \"-ms-thumb\", \"-ms-ticks-after\", \"-ms-ticks-before\", \"-ms-tooltip\", \"-ms-track\", and "
                "\"-ms-value\"."));

    // Both selectors of the first rule raise 450. textOf(450) shows the singular wording for "2",
    // and the plural wording for "123" is looked up further down in the joined texts.
    check(u"a:hover2, a:123 {} a:link:visited {} p:state(1) {} x::part() {}", [&] { setOption(1001, 0x200, false); });
    EXPECT_EQ(textOf(450), "The character \"2\" should not be here.");
    EXPECT_NE(allTexts().find("The \":state()\" pseudo-class should specify one or more identifiers as its "
                              "argument.\n"),
              std::string::npos)
        << allTexts();
    EXPECT_NE(allTexts().find("The \"::part()\" pseudo-element should specify one or more identifiers as its "
                              "argument.\n"),
              std::string::npos)
        << allTexts();
    EXPECT_EQ(textOf(2014101305), "The \":link\" and \":visited\" pseudo-classes are mutually exclusive. When used "
                                  "together these pseudo-classes should never match any element.");
    EXPECT_NE(allTexts().find("The characters \"123\" should not be here."), std::string::npos) << allTexts();

    // A standards-compliant check refuses vendor names with the proprietary hint.
    check(u"a:-moz-any-link {}", [&] { engine->engineFlags |= CatalogueEngine::kStandardsCompliantCheck; });
    // Under the flag the vendor name is reported by the general error 421 at its own 13
    // characters. The Mozilla id 2013120902 is in the filter as well, so its absence is checked
    // too.
    EXPECT_EQ(only(kPseudoFindings), "421@1:3+13") << allTexts();
    EXPECT_NE(textOf(421).find("looks like a proprietary CSS pseudo-class"), std::string::npos) << textOf(421);

    // The nth error: its explanation and examples only with extended messages.
    check(u"li:nth-last-child(x) {}", [&] { setOption(1001, 0x200, false); });
    EXPECT_EQ(textOf(2010011804), "The \"nth-last-child()\" CSS3 pseudo-class should specify a valid \"an+b\" value "
                                  "in parenthesis.");
    // The name is recognised in any letter case, but the message repeats it as the sheet has it,
    // also in the examples built from it.
    check(u"li:NTH-of-type(x) {}", [&] { setOption(1001, 0x200, true); });
    EXPECT_TRUE(
        textOf(2010011804)
            .starts_with(
                "The \"NTH-of-type()\" CSS3 pseudo-class should specify a valid \"an+b\" value in parenthesis. This "
                "pseudo-class represents an element that has \"an+b-1\" siblings with the same expanded element name *before* "
                "it in the document tree, for any zero or positive integer value of n, and has a parent element. Examples: "
                "NTH-of-type(2n+1), NTH-of-type(odd), NTH-of-type(4n+2), etc. Note that NTH-of-type(10n+-1) is invalid"))
        << textOf(2010011804);

    // The one-colon errors carry their ids only under the id switch.
    VTLSetFlag2(26000, 0x2000, 0);
    // The switch set above is what turns 2019070550 and 2019070551 of the earlier tables into -1.
    // The set holds -1, so only() still keeps them, and "-1" sorts before the digits: column 16
    // comes before column 3.
    check(u"p:marker {} a::hover {}");
    EXPECT_EQ(only(kPseudoFindings), "-1@1:16+5 -1@1:3+6 2014101409@1:2+7") << allTexts();
    EXPECT_NE(allTexts().find("The \":marker\" pseudo-element must use the two colon syntax"), std::string::npos);
    EXPECT_NE(allTexts().find("The \":hover\" pseudo-class must use the one colon syntax (:hover)."),
              std::string::npos);
}

TEST_F(PseudoTest, InvalidItemsMarkTheirSelectorsAndGroupsAreMarked)
{
    // One bad selector is enough for the group warning 2010010500, which comes once for the group.
    // With the name spelled correctly, as in the next sheet, it is absent.
    check(u"p, q:hoverr {}");
    EXPECT_EQ(count(2010010500), 1) << allTexts();
    check(u"p, q:hover {}");
    EXPECT_EQ(count(2010010500), 0) << allTexts();

    // A pseudo-element in a :not() argument: the argument and its enclosing compound are invalid.
    check(u"p:not(a::after) {}");
    // This reference belongs to the sheet just checked and must not be used after the next
    // check(), which is why the last expectation fetches the compound anew.
    StyleSelectorSimple &outer = firstCompound();
    ASSERT_TRUE(outer.negations());
    EXPECT_TRUE(outer.isInvalid());
    EXPECT_TRUE(outer.negations()->items[0]->isInvalid());
    check(u"p:not(a) {}");
    EXPECT_FALSE(firstCompound().isInvalid());

    check(u"a:visited::selection, b::before {} c::-moz-selection {} d:footnote-marker {}");
    // Equality, not a bit test, shows that no other flag is set. The flags of group 0 are gathered
    // over both of its selectors: :visited and ::selection from the first, ::before from the
    // second.
    EXPECT_EQ(group(0).flags,
              StyleSelectorGroup::kUsesVisited | StyleSelectorGroup::kUsesSelection | StyleSelectorGroup::kUsesBefore);
    // The vendor spelling ::-moz-selection sets the same flag as ::selection. The footnote marker
    // is kept in the second word, flags2.
    EXPECT_EQ(group(1).flags, StyleSelectorGroup::kUsesSelection);
    EXPECT_EQ(group(2).flags2, StyleSelectorGroup::kUsesFootnoteMarker);
}

// A selector-list argument is read in place as a group of its own, checked at once and not kept:
// its findings stand where its text does, escapes as written.
TEST_F(PseudoTest, SelectorListArgumentsAreCheckedInPlaceAndNotKept)
{
    // The column of the finding counts from the start of the sheet, not of the argument: q stands
    // at 9, its colon at 10 and "hoverr" at 11. The group count stays 1 because the argument's
    // group is dropped after its check.
    check(u"p:is(a, q:hoverr) {}");
    EXPECT_EQ(groupCount(), 1);
    EXPECT_EQ(only({421}), "421@1:11+6") << allTexts();
    // The argument's group holds the invalid selector and gets the group warning at its start.
    EXPECT_EQ(only({2010010500}), "2010010500@1:6+-1w") << allTexts();

    // Escaped characters in class names inside selector functions, at any depth.
    check(u":where(.sm\\:btn) {} :is(.inset-1\\/2) {} :not(.a\\.b) {} .\\@container {} "
          u"p:not(:not(.md\\:x)) {} :is(.a\\,b, .c) {} :nth-child(2n of .lg\\:y) {}");
    // errors() is used here since any error at all should fail the test, while warnings, such as
    // the one on escaped characters in class names, may still come.
    EXPECT_EQ(errors(), "") << allTexts();
    // The backslash takes a column of its own. Counted as written, "bad" starts at 14; with the
    // escape decoded first it would be at 13.
    check(u":is(.sm\\:btn:bad) {}");
    EXPECT_EQ(only({421}), "421@1:14+3") << allTexts();

    // Nested past the bound: one error a document.
    std::u16string nested;
    // Forty levels go past the bound of 32. Every opening is matched by one of the forty closing
    // parentheses, so the depth is the sole reason for the error.
    for (int i = 0; i < 40; ++i)
        nested += u":is(a";
    nested += std::u16string(40, u')');
    // Both rules nest too deeply, yet a single message is expected, which shows that the limit is
    // kept per document and not per rule. Both outer groups must survive.
    check(u"p" + nested + u" {} q" + nested + u" {}");
    const std::string texts = allTexts();
    size_t nestingErrors = 0;
    // Stepping one character past each hit lets the next find move on; without the step the loop
    // would find the same message forever.
    for (size_t at = 0;
         (at = texts.find("nested more than 32 levels deep. It was not checked.", at)) != std::string::npos; ++at)
        ++nestingErrors;
    EXPECT_EQ(nestingErrors, 1u) << texts;
    EXPECT_EQ(groupCount(), 2);
}

TEST_F(PseudoTest, NotesKeepToTheirLimitsAndGates)
{
    // Once a document, three times a document, and a counter shared by several names.
    check(u"a:target {} b:target {} c:matches(a) {} c:matches(a) {} c:matches(a) {} c:matches(a) {}");
    EXPECT_EQ(count(2009060200), 0);
    // Four :matches() selectors give three notes, the cap for one document.
    EXPECT_EQ(count(2019022104), 3);
    check(u"a:read-only {} a:checked {} a:indeterminate {} a:checked {}");
    EXPECT_EQ(count(2009112001), 0);

    // Gated by the check number: a disabled number silences them; an enabled one prefixes them.
    check(u"a:active {} a:visited {} a:root {} a:default {}", [&] { engine->checkNumber = 4000; });
    EXPECT_EQ(count(2002081403) + count(2002081404) + count(2014101406), 0) << allTexts();
    EXPECT_EQ(count(2014102100), 0) << allTexts();
    int32_t enabled = 1;
    check(u"a:active {}", [&] {
        // Takes the lowest number from 1 upwards whose program flag is not set. The search runs
        // inside the callback because it reads the options of the engine that is about to check
        // the sheet.
        while (engine->options->validator.isProgramFlagSet(uint32_t(enabled)))
            ++enabled;
        engine->checkNumber = enabled;
    });
    EXPECT_FALSE(textOf(2002081403).starts_with("[" + std::to_string(enabled) + "] The \":active\" pseudo-class"))
        << allTexts();

    // :in-range applies to input: the warning for other elements; no note on old browsers.
    check(u"div:in-range {} input:in-range {} *:out-of-range {} :in-range {}");
    // Of the four rules just the one on div is reported. A universal selector or a missing type
    // could still match an input, so those two stay silent.
    EXPECT_EQ(only({2014100903, 2014100902}), "2014100903@1:5+8w") << allTexts();

    // :is() is a CSS4 pseudo-class shown as is(), standard and so no experimental one; :any-link a
    // general CSS4 one.
    check(u"a:is(b) {} a:focus-within {} a:any-link {}");
    EXPECT_FALSE(textOf(2019022103).starts_with("The \":is()\" pseudo-class is a new CSS4 pseudo-class."));
    EXPECT_EQ(only({2019022103, 2019061000, 2014101404}), "");

    // No note on the first-line forms nor advice of one colon for IE 8: every browser of today has them.
    check(u"p:first-line {} p::first-letter {} p::after {} p::before {} p::after {}");
    EXPECT_EQ(only({2002081405, 2009112500}), "");

    // Template layout: the at-risk note is counted per name as written.
    check(u"p::value {} p::value {} p::value {} p::value {} p::VALUE {} p::slot(a) {}");
    // The four "value" rules are capped at three notes, and "VALUE" has a counter of its own,
    // which makes the fourth.
    EXPECT_EQ(count(2014101600), 4);
    EXPECT_EQ(count(2010050400), 1);
    EXPECT_EQ(count(2009112301), 3);

    // ::grammar-error and ::backdrop are standard: no warning calls them experimental.
    check(u"p::grammar-error {} p::marker {} p::backdrop {} p::backdrop {}");
    // The expected item ends in 'm', so it is a note and not a warning. It marks the 13 characters
    // of "grammar-error" from column 4.
    EXPECT_EQ(only({2018092103, 2012020203, 2014102002}), "2012020203@1:4+13m");
}

TEST_F(PseudoTest, FocusAndHoverAdviceFollowTheOptions)
{
    // Two bits of option 1035 are switched on in every call, so a difference between the sheets
    // below comes from the three parameters alone. It has to run as the callback of check() to
    // apply to that sheet.
    auto options = [&](bool accessibility, bool wcag21, bool mobile) {
        setOption(1021, 0x100000, accessibility);
        setOption(1035, 0x1, true);
        setOption(1035, 0x4, true);
        setOption(1035, 0x200, wcag21);
        setOption(1040, 0x10000, mobile);
    };
    // With all three parameters off nothing may come, even though the two fixed bits are on.
    check(u"a:focus {} a:hover {}", [&] { options(false, false, false); });
    EXPECT_EQ(only({2012030703, 2019122704, 2014101307, 2014101308}), "");

    check(u"a:focus {} a:focus-visible {} a:focus {} a:focus {} a:hover {} a:hover {}",
          [&] { options(true, true, true); });
    // Three :focus rules and one :focus-visible would be enough for four messages, but both focus
    // notes stop at three. The other two ids come once although the :hover rule is repeated.
    EXPECT_EQ(count(2012030703), 3);
    EXPECT_EQ(count(2019122704), 3);
    EXPECT_EQ(count(2014101307), 1);
    EXPECT_EQ(count(2014101308), 1);
    EXPECT_TRUE(textOf(2012030703).starts_with("Ensure that the focus indicator is visible"));
    EXPECT_TRUE(textOf(2012030703).ends_with("This message is displayed up to 3 times."));

    // Leaving out wcag21 removes 2019122704 and keeps 2012030703, so the two messages about :focus
    // depend on different options.
    check(u"a:focus {}", [&] { options(true, false, false); });
    EXPECT_EQ(count(2012030703), 1);
    EXPECT_EQ(count(2019122704), 0);
}

} // namespace
} // namespace vtl::test
