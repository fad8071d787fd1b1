/*
 * Reads short texts as declaration blocks and compares what the parser leaves behind: the findings
 * with their places, the declarations with their flags, and the counters of the job's result. Most
 * tests go through block(), which prepares an empty sheet and then parses the text as a rule's
 * block. Tests that need standards mode, an at-rule or a text with its own braces prepare the
 * sheet themselves and set this up before parsing. Findings pile up over several parses until the
 * next prepareSheet(), and one test relies on that.
 */
#include "css/CssTestUtil.h"

#include "messages/ResultClass.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

class DeclarationTest : public CssTest {
protected:
    // The text read as a rule's block.
    void block(std::u16string_view text)
    {
        // Starting from an empty sheet drops the findings and declarations of the text before, so
        // callers can compare the whole lists.
        prepareSheet({u""});
        parse(text, parseflag::kRuleBlock, stylectx::kTopLevel);
    }
    int32_t counter(int index) const { return engine->jobArgs.result->counters[index]; }
};

TEST_F(DeclarationTest, BlocksGiveTheirDeclarationsAndFindings)
{
    // Findings read id@line:column+length, then w for a warning, m for a message or nothing for an
    // error. In "color: red; ; margin: 0" the lone semicolon is character 13, hence 1:13+1w.
    // Declarations are name:value pairs joined by " | ".
    const struct {
        std::u16string_view text;
        const char *findings;
        const char *declarations;
    } cases[] = {
        // An empty declaration is CSS: a warning.
        {u"color: red; ; margin: 0", "-1@1:13+1w", "color:red | margin:0"},
        {u"color:: red", "462@1:7+1", "color:red"},
        {u"color: red !important blue;", "348@1:23+4 2016072804@1:12+10m", "color:red"},
        {u"color red; margin: 0", "2014100700@1:10+1", "margin:0"},
        {u"color=red;", "2015052100@1:1+10", ""},
        {u".header", "2014100700@1:1+7", ""},
        {u"!important red;", "2018061100@1:1+15", ""},
        {u"color: ; : red", "", "color: | :red"},
        {u"col/**/or: red; color: red /* x */;", "", "col:red | color:red /* x */"},
        {u"content: 'a;b'; background: url(a;b); x: y", "", "content:'a;b' | background:url(a;b) | x:y"},
        // An escaped ';' ends the value: the value scan gives '\' no meaning.
        {u"a: b\\;c", "2014100700@1:7+1", "a:b\\"},
        {u"color: red;   ", "", "color:red"},
        {u"*foo: 1", "", "*foo:1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(StrStoreW(c.text)));
        block(c.text);
        EXPECT_EQ(located(), c.findings);
        EXPECT_EQ(declarations(), c.declarations);
    }
    // One id has three endings: none when the text just stops, a hint at the missing colon and
    // value when a semicolon follows, and a hint at a misplaced selector for ".header".
    block(u"color red");
    EXPECT_EQ(textOf(2014100700),
              "Bad CSS declaration; cannot find the colon separating the property name from its value.");
    block(u"color red;");
    EXPECT_EQ(textOf(2014100700), "Bad CSS declaration; cannot find the colon separating the property name from its "
                                  "value. Should there be a colon and value here?");
    block(u".header");
    EXPECT_EQ(textOf(2014100700), "Bad CSS declaration; cannot find the colon separating the property name from its "
                                  "value. Is this a misplaced selector where a declaration should be instead?");
}

TEST_F(DeclarationTest, ImportantIsNotedOnceADocument)
{
    // The second "!" is parted from its word by a space and must still set the flag and leave the
    // value.
    block(u"color: red !important; margin: 0 ! important");
    EXPECT_EQ(declarations(), "color:red | margin:0");
    EXPECT_TRUE(declaration(0).flags & declflag::kImportant);
    EXPECT_TRUE(declaration(1).flags & declflag::kImportant);
    EXPECT_EQ(located(), "2016072804@1:12+10m");
    // Parsed without a new prepareSheet(), so the first note is still listed and a second one
    // would show up beside it.
    parse(u"x: y !important", parseflag::kRuleBlock, stylectx::kTopLevel);
    EXPECT_EQ(located(), "2016072804@1:12+10m");

    // A "!" that starts no "important" is part of the value.
    block(u"content: '!' ! x");
    EXPECT_EQ(declarations(), "content:'!' ! x");
    EXPECT_FALSE(declaration(0).flags & declflag::kImportant);
}

TEST_F(DeclarationTest, IeHacksOutsideStandardsMode)
{
    // The value loses its \9 and the names lose their *, _ or # prefix, while flags keep the fact
    // that a hack was there. The three prefixed names give 3 in counter 10, the single \9 gives 1
    // in counter 16.
    block(u"width: 10px\\9; color: red !important!; *height: 1px; _height: 1px; #zoom: 1");
    EXPECT_EQ(declarations(), "width:10px | color:red | height:1px | height:1px | zoom:1");
    EXPECT_TRUE(declaration(0).flags & declflag::kValueHack);
    EXPECT_TRUE(declaration(2).flags & declflag::kNameHack);
    EXPECT_EQ(counter(10), 3);
    // Browsers of today drop "!important!": text after "!important" in any mode.
    EXPECT_FALSE(declaration(1).flags & declflag::kValueHack);
    EXPECT_EQ(counter(16), 1);
    EXPECT_NE(textOf(348).find("The extra text \"!\""), std::string::npos);

    prepareSheet({u""});
    // With this flag on during the parse, the same hacks stay in the name and value as written,
    // and counter 16 remains 0.
    engine->engineFlags |= CatalogueEngine::kStandardsCompliantCheck;
    parse(u"width: 10px\\9; color: red !important!; *height: 1px", parseflag::kRuleBlock, stylectx::kTopLevel);
    EXPECT_EQ(declarations(), "width:10px\\9 | color:red | *height:1px");
    EXPECT_EQ(counter(16), 0);
    EXPECT_NE(textOf(348).find("The extra text \"!\""), std::string::npos);
}

TEST_F(DeclarationTest, EscapedNamesAreResolvedAndNotedThreeTimes)
{
    // Each "c\olor: red; " is 13 characters long, so the names start at columns 1, 14, 27 and 40;
    // the fourth is resolved like the others but gets no note. The length 6 is that of the name as
    // written, with its backslash.
    block(u"c\\olor: red; c\\olor: red; c\\olor: red; c\\olor: red");
    EXPECT_EQ(declarations(), "color:red | color:red | color:red | color:red");
    EXPECT_EQ(declaration(0).propertyId, 139);
    EXPECT_EQ(located(), "2013122701@1:1+6w 2013122701@1:14+6w 2013122701@1:27+6w");
    EXPECT_NE(textOf(2013122701).find("For example, use \"color\" instead of \"c\\olor\"."), std::string::npos);
}

TEST_F(DeclarationTest, DeclarationsKnowTheirContext)
{
    prepareSheet({u""});
    // The arguments are filled by hand to pass an at-rule name along. They hold pointers to these
    // locals, which must live until parseStyles() returns.
    StyleTokenW atRule(u"-webkit-keyframes");
    StrStoreEx text = locatedText(u"a: b");
    StyleParseArgs args;
    args.styles = &text;
    args.atRuleName = &atRule;
    args.flags = parseflag::kRuleBlock;
    args.contextKind = stylectx::kFontFace;
    checker->parseStyles(args);
    ASSERT_EQ(declarations(), "a:b");
    // The vendor kind comes from the -webkit- prefix of the at-rule's name, the context from
    // contextKind.
    EXPECT_EQ(declaration(0).atRuleVendorKind, vendorkind::kWebkit);
    EXPECT_EQ(declaration(0).contextKind, stylectx::kFontFace);
    EXPECT_TRUE(declaration(0).isDescriptor());
}

// A declaration without a colon that does not end in ';' ends the list: a '}' or the end is where
// reading goes on; otherwise the block's '}', past strings and comments, is.
TEST_F(DeclarationTest, ListEndsAtItsBlocksEnd)
{
    prepareSheet({u""});
    // The flags are 0 here and the text brings its own braces. The finding covers 39 characters
    // from column 3, up to the p at column 41, so the braces in the string and in the comment do
    // not cut it short, and font-family is not read as a declaration.
    parse(u"{ src . x; font-family: '}' /* } */ a } p", 0, stylectx::kFontFace);
    EXPECT_EQ(located(), "2014100700@1:3+39");
    EXPECT_EQ(declarations(), "");
    prepareSheet({u""});
    // Here the brace at column 7 directly follows the text without a colon, so the finding is on
    // that one character.
    parse(u"{ a b } x", 0, stylectx::kFontFace);
    EXPECT_EQ(located(), "2014100700@1:7+1");
}

} // namespace
} // namespace vtl::test
