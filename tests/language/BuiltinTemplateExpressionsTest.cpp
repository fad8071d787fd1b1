#include "support/TestUtil.h"

#include "core/ErrorStoreW.h"
#include "core/StrStoreEx.h"
#include "language/TemplateExpressions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using vtl::test::TempDir;
using vtl::test::u8;

namespace {

// The value of a template expression, or "error <code>: <text>".
std::string evaluate(const std::u16string &text)
{
    vtl::StrStoreEx source{vtl::StrStoreW(text)};
    vtl::StrStoreW result(u"old");
    vtl::ErrorStoreW error;
    vtl::evaluateTemplateExpression(result, source, error);
    if (!error.hasError())
        return u8(result);
    vtl::StrStoreW rendered;
    error.getErrorText(rendered);
    return "error " + u8(rendered);
}

TEST(BuiltinTemplateExpressions, TextsAndJoins)
{
    struct Case {
        const char16_t *expression;
        const char *expected;
    };
    const Case cases[] = {
        {u"'plain'", "plain"},
        {u"  \"a\" + 'b' + \"c\"  ", "abc"},
        // Escapes are those of the unescaping, in either kind of quotes.
        {u"'line\\nnext' + \"tab\\t\"", "line\nnexttab\t"},
        {u"'back\\\\slash'", "back\\slash"},
        {u"'a' 'b'", "error 98013102: unrecognized text at end of line"},
        {u"filecontents('x')", "error 98012901: unknown function name \"filecontents\""},
        {u"'a' + ", "error 98012901: unknown function name \"\""},
        {u"FileContents 'x'", "error 98012902: misplaced or missing opening parenthesis where token 'x' found for "
                              "FileContents() at location 13 (...FileContents 'x'...)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(evaluate(c.expression), c.expected) << u8(c.expression);
}

TEST(BuiltinTemplateExpressions, FileContents)
{
    TempDir dir;
    const std::string path = dir.file("part.txt");
    std::ofstream(path, std::ios::binary) << "first\nsecond";
    const std::u16string name = vtl::fromUtf8(path);
    EXPECT_EQ(evaluate(u"'<' + FileContents('" + name + u"') + '>'"), "<first\r\nsecond>");
    EXPECT_EQ(evaluate(u"FileContents( '" + name + u"' )"), "first\r\nsecond");
    EXPECT_EQ(evaluate(u"FileContents('" + vtl::fromUtf8(dir.file("none")) + u"')"),
              "error 2006102700: cannot open file \"" + dir.file("none") + "\" for reading (does it exist?)");
    const std::string unclosed = evaluate(u"FileContents('" + name + u"' 'x'");
    EXPECT_EQ(unclosed.rfind("error 98012903: misplaced or missing closing parenthesis where token 'x' found for "
                             "FileContents() at location ",
                             0),
              0u)
        << unclosed;
}

TEST(BuiltinTemplateExpressions, LongAndDeepLines)
{
    std::u16string joined = u"'x'";
    for (int i = 0; i < 100000; ++i)
        joined += u" + 'x'";
    EXPECT_EQ(evaluate(joined), std::string(100001, 'x'));
    std::u16string nested;
    for (int i = 0; i < 40; ++i)
        nested += u"FileContents(";
    nested += u"'name'";
    nested += std::u16string(40, u')');
    EXPECT_EQ(evaluate(nested), "error 2026121404: FileContents() nested too deeply");
}

TEST(BuiltinTemplateExpressions, LexemeQuotes)
{
    vtl::StrStoreEx source{vtl::StrStoreW(u"x")};
    source.mark = 0;
    EXPECT_EQ(std::u16string_view(vtl::getLexemeQuoteText(source)), u"");
    source.mark = 0x1;
    EXPECT_EQ(std::u16string_view(vtl::getLexemeQuoteText(source)), u"'");
    source.mark = 0x5;
    EXPECT_EQ(std::u16string_view(vtl::getLexemeQuoteText(source)), u"\"");
}

} // namespace
