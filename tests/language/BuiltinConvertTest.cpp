/*
 * Checks the built-ins that turn values into other types, formatted numbers, or encoded and
 * decoded text. Most cases are pairs of a script expression and its rendered value, where quotes
 * mark a string and a trailing d marks a double, so the type of a result is tested along with its
 * content. Numbered conversions that the built-in does not do itself go to a service hook. The
 * last test calls the link parser directly, because its null result and its empty result mean
 * different things.
 */
#include "BuiltinTestUtil.h"

#include "language/LanguageBuiltins.h"

#include <gtest/gtest.h>

using vtl::test::Machine;
using vtl::test::ServicesScope;
using vtl::test::u8;

namespace {

TEST(BuiltinConvert, Types)
{
    // Reading a number from text takes the leading part that is one, so '42abc' gives 42 and 'abc'
    // gives 0. Doubles are cut toward zero, -2.9 to -2, and become text with six decimals. An
    // undefined value, here from JSON null, becomes the empty string.
    vtl::test::expectValues({
        {u"toInt('42abc')", "42"},
        {u"toInt(' -7')", "-7"},
        {u"toInt('abc')", "0"},
        {u"toInt(-2.9)", "-2"},
        {u"toInt(array(1))", "0"},
        {u"toFloat('1.5e3')", "1500d"},
        {u"toFloat(7)", "7d"},
        {u"toFloat('x')", "0d"},
        {u"toString(2.5)", "\"2.500000\""},
        {u"toString(-3)", "\"-3\""},
        {u"toString(json_decode('null'))", "\"\""},
    });
}

TEST(BuiltinConvert, FormattedNumbers)
{
    // In the '%8.1e' case 1.2e+03 has seven characters, so the width of 8 adds one space to the
    // one already in the format.
    vtl::test::expectValues({
        {u"toStringF(2)", "\"2.00\""},
        // The number is narrowed to single precision first.
        {u"toStringF(0.1, '%.10f')", "\"0.1000000015\""},
        {u"toStringF('x')", "\"0.00\""},
        {u"toStringF(1234.5, 'about %8.1e units (100%%)')", "\"about  1.2e+03 units (100%)\""},
        {u"toStringF(-1.5, '%+g')", "\"-1.5\""},
        {u"toStringF(3, '%lf')", "\"3.000000\""},
    });
    // Anything but one floating-point conversion is refused before any formatting.
    for (const char16_t *format :
         {u"'%s'", u"'%d'", u"'%f %f'", u"'no conversion'", u"'%n'", u"'%*f'", u"'%.5000f'", u"'%Lf'", u"'%'"}) {
        // In printf terms '%*f' takes a further argument for the width, '%n' writes through a
        // pointer and '%Lf' reads a long double, none of which fits a single double argument.
        Machine m;
        const std::string error = m.run(std::u16string(u"$r = toStringF(1.5, ") + format + u");");
        EXPECT_TRUE(vtl::test::startsWith(error, "2026121403: the format of toStringF() must hold exactly one "
                                                 "floating-point conversion"))
            << u8(format) << " gave " << error;
    }
}

TEST(BuiltinConvert, TextConversions)
{
    // For '%26amp;' with 0x21 the text holds no character reference when those are decoded, and
    // the URL step then yields "&amp;", which stays. The opposite order would end in "&". In
    // htmlspecialchars() an existing reference is escaped again, so "&amp;" becomes "&amp;amp;".
    vtl::test::expectValues({
        {u"convertString(4, 'text/html; Charset=utf-8')", "\"utf-8\""},
        {u"convertString(4, 'text/html')", "\"\""},
        {u"convertString(0x10 | 0x10000, ' a b ')", "\"ab\""},
        {u"convertString(0x10000, '\t x \t')", "\"x\""},
        {u"convertString(8, 'a  \t b')", "\"a b\""},
        {u"convertString(2, ' linkpage(\\'page.html\\')')", "\"page.html\""},
        {u"convertString(2, 'linkpage(\\'a\\')')", "\"\""},
        {u"convertString(2, 'other(\\'page.html\\')')", "\"\""},
        {u"convertString(1, 'a&amp;b&lt;')", "\"a&b<\""},
        {u"convertString(0x20, 'a+b%26c')", "\"a b&c\""},
        // Character references are decoded before the URL escapes.
        {u"convertString(0x21, '%26amp;')", "\"&amp;\""},
        {u"convertString(0, ' same ')", "\" same \""},
        {u"convertStringEx(3, 'Text')", "\"Text\""},
        {u"encodeUrl('a b&c')", "\"a+b%26c\""},
        {u"encodeUrl('\u00e9')", "\"%C3%A9\""},
        {u"encodeUrl('-._~')", "\"-._~\""},
        {u"encodeUrl('')", "\"\""},
        {u"decodeUrl('a+b%26c')", "\"a b&c\""},
        {u"decodeUrl('%C3%A9')", "\"\u00e9\""},
        {u"htmlspecialchars(0, 'a&b<c>\"d\\'e')", "\"a&amp;b&lt;c&gt;&quot;d&#39;e\""},
        {u"htmlspecialchars(0x20, '\\'')", "\"&apos;\""},
        {u"htmlspecialchars(4, '\"\\'<')", "\"\"'&lt;\""},
        {u"htmlspecialchars(2, '<>&')", "\"<>&amp;\""},
        {u"htmlspecialchars(8, '<')", "\"&lt;\""},
        {u"htmlspecialchars(0, '&amp;')", "\"&amp;amp;\""},
    });
    ServicesScope scope;
    // Number 3 above returned its text unchanged with no hook set; number 5 shows the hook's own
    // output reaching the script. A call without a third argument hands over 0 as flags.
    scope->convertString = [](vtl::InterpreterW &, vtl::StrStoreW &dest, int32_t number, const vtl::StrStoreW &source,
                              uint32_t flags) {
        dest = u"#";
        dest << number << u":" << source << u":" << static_cast<int>(flags);
    };
    vtl::test::expectValues({{u"convertStringEx(5, 'x')", "\"#5:x:0\""}});
}

TEST(BuiltinConvert, JavaScriptLinkTargets)
{
    struct Case {
        const char16_t *text;
        uint32_t flags;
        const char *target; // null: no link
    };
    // Flag 2 enables the linkpage form and flag 1 the openWindow form; with 0 the same linkpage
    // text is no link. linkpage('x') is recognised but yields an empty target, which differs from
    // null.
    const Case cases[] = {
        {u"linkpage('about.html')", 2, "about.html"},
        {u"  LinkPage ( \"a.html\" )", 2, "a.html"},
        {u"linkpage('x')", 2, ""},
        {u"linkpage('open", 2, nullptr},
        {u"other('about.html')", 2, nullptr},
        {u"javascript:openWindow(\"win.html\", 1)", 1, "win.html"},
        {u"javascript:void(0)", 1, nullptr},
        {u"linkpage('about.html')", 0, nullptr},
    };
    for (const Case &c : cases) {
        // The output starts non-empty so that an expected empty target proves the function wrote
        // to it.
        vtl::StrStoreW output(u"before");
        const vtl::StrStoreW *result = vtl::getJavaScriptLinkTarget(vtl::StrStoreW(c.text), output, c.flags);
        if (!c.target) {
            EXPECT_EQ(result, nullptr) << u8(c.text);
            continue;
        }
        // On success the function returns the address of the caller's own output, so there is no
        // separate result to free.
        ASSERT_EQ(result, &output) << u8(c.text);
        EXPECT_EQ(u8(output), c.target);
    }
}

} // namespace
