// One function notation read to its ")": result flags, the argument and ")" found, the cursor,
// the reports of a malformed notation; then the url() examination: advice, links, data URIs.
#include "css/CssTestUtil.h"

#include "css/syntax/StyleFunctionCheck.h"
#include "language/VariableStore.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

class FunctionCheckTest : public CssIdTest {
protected:
    void SetUp() override
    {
        CssIdTest::SetUp();
        prepareSheet({u"p{}"});
    }

    // The defaults are what a failed read must leave behind: an empty argument and no ')'.
    struct Read {
        bool answer = false;
        uint32_t flags = 0;
        std::string argument;
        // Index of the ')' found, -1 for none.
        int32_t close = -1;
        uint32_t cursor = 0;
    };

    // kNoDeclaration is added to each request because the declaration passed is null, and without
    // that flag the check gives up at once with false. The pointer to the ')' points into the
    // source text, which the next read() replaces, so it is turned into an index before returning.
    Read read(std::u16string_view text, std::u16string_view name, uint32_t flags, uint32_t cursor = 0)
    {
        source = locatedText(text);
        source.cursor = cursor;
        StrStoreEx argument;
        const char16_t *close = nullptr;
        Read out;
        out.answer = checkStyleFunctionText(engine, nullptr, &source, name, nullptr, &argument, &close, &out.flags,
                                            flags | fnrequest::kNoDeclaration);
        out.argument = u8(argument);
        out.close = close ? int32_t(close - source.getString()) : -1;
        out.cursor = source.cursor;
        return out;
    }

    // The links table's column as "a,b".
    std::string linkColumn(std::u16string_view column) const { return strings(*engine, column); }

    StrStoreEx source;
};

TEST_F(FunctionCheckTest, NotationsAndTheirFlags)
{
    // "result" is the exact set of flags expected and "found" the findings. In "url (a.png)" the
    // ')' is at index 10 and the finding covers the five characters "url (". Inner parentheses are
    // counted, so "url(a(b)c)" closes at 9, while an escaped ')' is passed over, so "url(a\\)b)"
    // closes at 8. A missing ')' sets 0x4 whether or not 0x1000 turns the answer into true.
    const struct {
        const char16_t *text;
        const char16_t *name;
        uint32_t flags;
        bool answer;
        uint32_t result;
        const char *argument;
        int32_t close;
        const char *found;
    } cases[] = {
        {u"url (a.png)", u"url", 0, true, 0x1, "a.png", 10, "349@1:1+5"},
        {u"url a.png", u"url", 0, false, 0x3, "", -1, "353@1:1+3"},
        {u"URL(a.png)", u"url", 0, true, 0, "a.png", 9, ""},
        {u"urlx(a)", u"url", 0, false, 0x2, "", -1, "353@1:1+3"},
        {u"rgb(1,2,3", u"rgb", 0x1000, true, 0x4, "", -1, "2019070606@1:1+9"},
        {u"rgb(1,2,3", u"rgb", 0, false, 0x4, "", -1, "2019070606@1:1+9"},
        {u"url('a.png' x)", u"url", 0x4, true, 0x18, "'a.png' x", 13, "351@1:13+1"},
        {u"url('a.png' )", u"url", 0x4, true, 0x8, "'a.png' ", 12, ""},
        {u"url('a.png)", u"url", 0x4, true, 0x28, "'a.png", 10, "2019070605@1:5+1 2014102000@1:6+1"},
        {u"url(a(b)c)", u"url", 0, true, 0, "a(b)c", 9, ""},
        {u"url(a\\)b)", u"url", 0, true, 0, "a\\)b", 8, ""},
        {u"f(a\"b)", u"f", 0, true, 0, "a\"b", 5, "2019070605@1:4+1"},
        {u" (x)", u"", 0, true, 0, "x", 3, ""},
        {u"(a\"b", u"", 0, false, 0x4, "", -1, ""},
        // Silent: the same answers, nothing posted.
        {u"url a.png", u"url", 0x800, false, 0x3, "", -1, ""},
        {u"url (a)", u"url", 0x800, true, 0x1, "a", 6, ""},
        {u"rgb(1,2,3", u"rgb", 0x800, false, 0x4, "", -1, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(StrStoreW(c.text)));
        // Findings pile up in the engine; without this a row would also see those of the rows
        // before it.
        engine->store()->clear();
        const Read r = read(c.text, c.name, c.flags);
        EXPECT_EQ(r.answer, c.answer);
        EXPECT_EQ(r.flags, c.result);
        EXPECT_EQ(r.argument, c.argument);
        EXPECT_EQ(r.close, c.close);
        EXPECT_EQ(located(), c.found);
    }
    // The last rows were silent and the store was cleared, so the finding must be posted afresh
    // before its text can be read.
    read(u"url (a)", u"url", 0);
    EXPECT_EQ(textOf(349), "One or more spaces were found between \"url\" and the '(' character. These spaces are not "
                           "allowed.");
}

TEST_F(FunctionCheckTest, TheCursorFollowsAMatchAndGoesBackAfterAFailure)
{
    // The notation starts at index 2 and its ')' is at 13, so a match leaves the cursor at 14.
    // Without a ')' the quoted argument has already been read when the failure shows; that is why
    // the cursor has to be put back to 2 and why the flags combine 0x8, from the quoted string,
    // with 0x4, from the missing ')'.
    const uint32_t keep = fnrequest::kQuotedArgument | fnrequest::kMoveCursor | fnrequest::kAtCursor;
    Read r = read(u"x url('a.png') y", u"url", keep, 2);
    EXPECT_TRUE(r.answer);
    EXPECT_EQ(r.cursor, 14u);
    EXPECT_EQ(r.argument, "'a.png'");

    engine->store()->clear();
    r = read(u"x url('a.png'", u"url", keep, 2);
    EXPECT_FALSE(r.answer);
    EXPECT_EQ(r.flags, 0xCu);
    EXPECT_EQ(r.cursor, 2u) << "set back to where the text started";
    EXPECT_EQ(count(2019070606), 1);

    // Without kMoveCursor only the quoted string's reading moves it; with 0x1000 a missing ')'
    // leaves it where it was.
    r = read(u"rgb(1,2", u"rgb", 0x1000 | fnrequest::kMoveCursor | fnrequest::kAtCursor, 0);
    EXPECT_TRUE(r.answer);
    EXPECT_EQ(r.cursor, 0u);
}

TEST_F(FunctionCheckTest, ADeclarationIsNeededUnlessTheRequestSaysOtherwise)
{
    StrStoreEx text = locatedText(u"url(a)");
    // The odd starting value shows that the flags are written even when the check is refused for
    // want of a declaration.
    uint32_t flags = 77;
    EXPECT_FALSE(checkStyleFunctionText(engine, nullptr, &text, u"url", nullptr, nullptr, nullptr, &flags, 0));
    EXPECT_EQ(flags, 0u);
    EXPECT_FALSE(checkStyleFunctionText(engine, nullptr, nullptr, u"url", nullptr, nullptr, nullptr, nullptr, 0x20));

    // A silent declaration makes the check silent; kMarkHandled marks its value.
    StyleObject declaration(engine);
    // The engine argument is null in the calls below, which pass a declaration built with the
    // engine. One text does not match its name and the other has a space before the '(', which is
    // reported as 349 in a loud check; here neither may post anything.
    declaration.options |= declopt::kQuiet;
    EXPECT_FALSE(checkStyleFunctionText(nullptr, &declaration, &text, u"rgb", nullptr, nullptr, nullptr, nullptr, 0));
    StrStoreEx spaced = locatedText(u"url (a)");
    EXPECT_TRUE(checkStyleFunctionText(nullptr, &declaration, &spaced, u"url", nullptr, nullptr, nullptr, nullptr,
                                       0x1));
    EXPECT_EQ(located(), "");
    EXPECT_TRUE(declaration.flags & declflag::kValueHandled);
}

TEST_F(FunctionCheckTest, UrlValuesAreAdvisedOnAndRecorded)
{
    // The store is not cleared in this test, so the links columns and message counts run on from
    // read to read, and the order of the calls decides the indexes used at the end.
    const uint32_t url = fnrequest::kQuotedArgument | fnrequest::kUrl;
    read(u"url(a b.png)", u"url", url);
    // The space stands at index 5, hence column 6, and the quote advice covers the seven
    // characters of "a b.png" from column 5.
    EXPECT_EQ(located(), "2015052701@1:6+1 2016053100@1:5+7m");
    EXPECT_EQ(textOf(2016053100), "It is recommended that URLs be enclosed in single or double quotes. Unquoted URLs "
                                  "are technically allowed, but only for legacy reasons. This message is displayed up "
                                  "to 3 times.");
    read(u"url( 'q.png' )", u"url", url);
    read(u"url(#top)", u"url", url);
    read(u"url(\\(c.png)", u"url", url);
    // What is recorded is the resolved address: surrounding spaces and quotes are gone and
    // "\\(c.png" has become "(c.png".
    EXPECT_EQ(linkColumn(u"links"), "a b.png,q.png,#top,(c.png");
    EXPECT_EQ(linkColumn(u"linkstypes"), "CSS url(),CSS url(),CSS url(),CSS url()");
    EXPECT_EQ(engine->fragmentLinks.inarray, 1) << "the fragment kept for the end-of-document check";
    // The escaped '(' needs no advice; two more unquoted URLs, and the fourth gets none.
    EXPECT_EQ(count(2015052701), 1);
    read(u"url(d.png)", u"url", url);
    read(u"url(e.png)", u"url", url);
    // Five unquoted URLs have been read by now, yet the count stops at 3, as the message text
    // promises.
    EXPECT_EQ(count(2016053100), 3);

    // The label and link flags of the other callers; a silent check still records.
    read(u"url('i.css')", u"url", url | fnrequest::kImportLink | fnrequest::kSilent);
    read(u"url(n)", u"url", url | fnrequest::kNamespaceLink);
    read(u"url(img.png)", u"url", url | fnrequest::kImageLink);
    EXPECT_EQ(linkColumn(u"linkstypes"),
              "CSS url(),CSS url(),CSS url(),CSS url(),CSS url(),CSS url(),@import url(),@namespace url(),CSS url()");
    const VariableStore *flags = engine->findVariable(u"links_flags");
    ASSERT_TRUE(flags);
    // The links columns are parallel arrays in reading order: index 6 is "i.css" and index 8 is
    // "img.png". Of these two only the image link carries 0x200.
    EXPECT_EQ(flags->getArrayItem(8)->readInt(), 0x200);
    EXPECT_EQ(flags->getArrayItem(6)->readInt(), 0);
}

TEST_F(FunctionCheckTest, DataUris)
{
    const uint32_t url = fnrequest::kQuotedArgument | fnrequest::kUrl;
    read(u"url(data:image/png;base64,AAAA)", u"url", url);
    EXPECT_EQ(count(2014010801), 1);
    EXPECT_EQ(count(2016053100), 0) << "data URIs have their own quote advice";
    engine->store()->clear();
    read(u"url('data:image/png;base64,AAAA')", u"url", url);
    EXPECT_EQ(located(), "") << "quoted: only the format check, which this one passes";
    // This has no comma, which the format quoted in the message requires between the header and
    // the data.
    read(u"url('data:nonsense')", u"url", url);
    EXPECT_EQ(count(2017011200), 1);
    // Searching backwards from position 0 can only match at the very start, so this is a "starts
    // with" test that leaves the rest of the message open.
    EXPECT_EQ(textOf(2017011200)
                  .rfind("This data URI does not appear to be in the proper format "
                         "(data:[<mediatype>][;charset=<charset>][;base64],<data>).",
                         0),
              0u)
        << textOf(2017011200);
    // Plain messages: the advice is not counted as a CSS message.
    engine->store()->clear();
    read(u"url(data:image/png;base64,AAAA)", u"url", url | fnrequest::kPlainMessages);
    EXPECT_EQ(count(2014010801), 1);
}

TEST_F(FunctionCheckTest, KeywordPrefixesTakeTheFirstNotFollowedByALetter)
{
    // The shorter keyword comes first on purpose. For "blueviolet;" the entry "blue" is followed
    // by a letter and passed over, and "blueviolet" gives 10. For "bluex" no entry is free of a
    // following letter, and the length of "blue", 4, is still returned. An empty list gives 0.
    constexpr std::u16string_view colours[] = {u"blue", u"blueviolet"};
    EXPECT_EQ(StyleCheckerW::matchKeywordPrefix(colours, u"blueviolet;", false), 10u);
    EXPECT_EQ(StyleCheckerW::matchKeywordPrefix(colours, u"bluex", false), 4u);
    EXPECT_EQ(StyleCheckerW::matchKeywordPrefix({}, u"blue", false), 0u);
}

} // namespace
} // namespace vtl::test
