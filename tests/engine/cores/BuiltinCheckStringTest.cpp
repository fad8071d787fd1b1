// checkString(): programs of a job calling the built-in, and the tests one by one on a prepared
// engine of an HTML5 or an HTML 4.01 document.
#include "engine/EngineTestUtil.h"

#include "engine/cores/BuiltinChecks.h"
#include "engine/base/StructureStoreW.h"

namespace vtl::test {
namespace {

constexpr uint32_t kCheckHtml5 = 0x400;
constexpr uint32_t kCheckHtml401 = 0x18112;

class CheckStringTest : public EngineTest {
protected:
    ValEngineClass &engine(uint32_t docType = kCheckHtml5)
    {
        ValEngineClass &e = prepareHtml({.lines = {u"<p>x</p>"}}, docType);
        e.setDocTypeFlags(docType, false);
        return e;
    }

    static int32_t check(ValEngineClass &e, uint32_t word, std::u16string_view text)
    {
        return checkString(*e.interpreter, nullptr, static_cast<int32_t>(word), StrStoreW(text));
    }
};

TEST_F(CheckStringTest, ProgramsOfAJobCallTheBuiltin)
{
    giveProgram(5, u"$domain = checkString(4, \"www.example.com/x\");\n"
                   u"$file = checkString(4, \"index.html\");\n"
                   u"$refresh = checkString(0x100000, \" 0 ;\");\n"
                   u"$mail = checkString(0x600, \"mailto:a@example.com,b@example.org?subject=x\");\n"
                   u"$badmail = checkString(0x600, \"mailto:a@example.com,b@bad_x.org?subject=x\");\n");
    const int32_t result = run({.type = 6, .lines = {u"<p>x</p>"}});
    ValEngineClass &e = *engineOf(result);
    EXPECT_EQ(variableText(e, u"domain"), "1");
    EXPECT_EQ(variableText(e, u"checkstring4domain"), "com");
    EXPECT_EQ(variableText(e, u"file"), "0");
    EXPECT_EQ(variableText(e, u"refresh"), "1");
    EXPECT_EQ(variableText(e, u"mail"), "1");
    // The failing list left its details: both addresses were validated, the header part starts
    // at the "?".
    EXPECT_EQ(variableText(e, u"badmail"), "0");
    EXPECT_EQ(variableText(e, u"checkstring512detailsnumchecked"), "2");
    EXPECT_EQ(variableText(e, u"checkstring512detailsqmarkindex"), "32");
    EXPECT_EQ(variableText(e, u"checkstring512msgtype"), "16");
    EXPECT_EQ(variableText(e, u"checkstring512details"),
              "\"b@bad_x.org\" has a domain part that contains the invalid character '_'");
}

struct StringCase {
    uint32_t word;
    std::u16string_view text;
    int32_t html5;
    int32_t html401;
};

TEST_F(CheckStringTest, TestsByBit)
{
    const StringCase cases[] = {
        // White space at the ends.
        {0x1, u" a", 1, 1},
        {0x1, u"a ", 0, 0},
        {0x2, u"a ", 1, 1},
        {0x0, u" a ", 0, 0},
        // Domain names: decided at once, or left to the white-space result.
        {0x4, u"www.example.com/x", 1, 1},
        {0x4, u"index.html", 0, 0},
        {0x4, u"localhost", 0, 0},
        {0x4, u"example.", 0, 0},
        {0x4 | 0x2, u"example.unknownlabel ", 1, 1},
        {0x4, u"example.unknownlabel", 0, 0},
        {0x4, u"example.museum", 1, 1},
        {0x4, u"example%2Ecom", 1, 1},
        {0x4, u"\u0430.com", 0, 0},
        // Names: lenient in the HTML5 family.
        {0x8, u"a-b", 1, 1},
        {0x8, u"a", 1, 1},
        {0x8, u"1a", 1, 0},
        {0x8, u"", 0, 0},
        {0x8, u"a b", 0, 0},
        {0x8 | 0x200000, u"a b", 1, 1},
        {0x8 | 0x200000, u"a ", 1, 1},
        {0x8 | 0x200000, u"a 1", 1, 0},
        {0x8 | 0x1, u" a", 1, 1},
        {0x8, u"a/b", 1, 0},
        {0x8, u"_ctl0", 1, 1},
        {0x10, u"\u00E9t\u00E9", 1, 1},
        {0x10, u"1", 0, 0},
        // Fragments: only a text with exactly one "#" raises.
        {0x40, u"page# ", 1, 1},
        {0x40, u"a#b#", 0, 0},
        {0x80, u"page #x", 1, 1},
        {0x80, u"page#x", 0, 0},
        {0x100, u" #a", 1, 1},
        {0x100, u"#", 0, 0},
        // Spaces, escapes, paths and names.
        {0x800, u"a b", 1, 1},
        {0x800, u"a\tb", 0, 0},
        {0x1000, u"100%", 1, 1},
        {0x1000, u"%41", 0, 0},
        {0x2000, u"c:\\dir\\file.txt", 1, 1},
        {0x2000, u"C:\\dir", 1, 1},
        {0x2000, u"c:\\a.b.c", 0, 0},
        {0x2000, u"c:\\Dir", 0, 0},
        {0x2000, u"", 1, 1},
        {0x4000, u"my_name.v2", 1, 1},
        {0x4000, u"a.b.c", 0, 0},
        {0x4000, u"Name", 0, 0},
        {0x20000, u"  x", 1, 1},
        {0x20000, u"  _x", 0, 0},
        {0x20000, u"   ", 0, 0},
        // Script media types.
        {0x40000, u"text/javascript", 1, 1},
        {0x40000, u"TEXT/VBSCRIPT", 1, 1},
        {0x40000, u"text/javascript;e4x=1", 1, 1},
        {0x40000, u"text/css", 0, 0},
        {0x80000, u" \t", 0, 0},
        {0x80000, u" x", 1, 1},
        // The zero delay of a refresh value.
        {0x100000, u"0;url=x", 1, 1},
        {0x100000, u"  00 0 ;", 1, 1},
        {0x100000, u"1;", 0, 0},
        {0x100000, u"0", 0, 0},
        // Later tests that set the result win over earlier ones.
        {0x1 | 0x4000, u" a", 0, 0},
    };
    ValEngineClass &html5 = engine(kCheckHtml5);
    for (const StringCase &c : cases)
        EXPECT_EQ(check(html5, c.word, c.text), c.html5) << std::hex << c.word << " " << u8(c.text);
    ValEngineClass &html401 = engine(kCheckHtml401);
    for (const StringCase &c : cases)
        EXPECT_EQ(check(html401, c.word, c.text), c.html401) << std::hex << c.word << " " << u8(c.text) << " (4.01)";
}

TEST_F(CheckStringTest, StandardsModeRefusesControlNames)
{
    ValEngineClass &e = engine(kCheckHtml401);
    e.engineFlags |= CatalogueEngine::kStandardsCompliantCheck;
    EXPECT_EQ(check(e, 0x8, u"_ctl0"), 0);
}

TEST_F(CheckStringTest, EmailAddresses)
{
    ValEngineClass &e = engine();
    // A comma-separated list up to the header part; every address must pass.
    EXPECT_EQ(check(e, 0x600, u"mailto:a@example.com,b@example.org?subject=x"), 1);
    EXPECT_EQ(check(e, 0x200, u"a@example.com"), 1);
    // Without 0x400 the scheme stays in the local part.
    EXPECT_EQ(check(e, 0x200, u"mailto:a@example.com"), 0);
    EXPECT_EQ(variableText(e, u"checkstring512details"),
              "\"mailto:a@example.com\" has a local-part that contains one or more invalid characters");
    // Nothing to validate.
    EXPECT_EQ(check(e, 0x600, u""), 0);
    EXPECT_EQ(variableText(e, u"checkstring512detailsnumchecked"), "0");
    EXPECT_EQ(variableText(e, u"checkstring512details"), "undefined");
    EXPECT_EQ(variableText(e, u"checkstring512detailsqmarkindex"), "-1");
    // Only warnings: the message type the caller should use is a warning's.
    EXPECT_EQ(check(e, 0x200, u"a@example.unknowntld"), 0);
    EXPECT_EQ(variableText(e, u"checkstring512msgtype"), "8");
    // Percent escapes are decoded only when the address is read as a URL.
    EXPECT_EQ(check(e, 0x600, u"mailto:a%40example.com"), 0);
    EXPECT_EQ(check(e, 0x10600, u"mailto:a%2Eb@example.com"), 1);
    // The details name the address as written.
    EXPECT_EQ(check(e, 0x10600, u"mailto:a%20b@example.com"), 0);
    EXPECT_EQ(variableText(e, u"checkstring512details"),
              "\"a%20b@example.com\" has a local-part that contains one or more invalid characters");
    // Template placeholders pass when the documents are templates.
    EXPECT_EQ(check(e, 0x200, u"{user}@example.com"), 1);
    EXPECT_EQ(check(e, 0x200, u"{user}"), 0);
    setEngineOption(e, VTL_VF_VALIDATOR2, 0x10, true);
    EXPECT_EQ(check(e, 0x200, u"{user}"), 0);
    EXPECT_EQ(check(e, 0x200, u"{user}@{domain}"), 1);
    // The option that leaves e-mail addresses unchecked.
    setEngineOption(e, VTL_VF_LINK_CHECKING, 0x8000, true);
    EXPECT_EQ(check(e, 0x200, u"not an address"), 1);
}

TEST_F(CheckStringTest, ServerSidePlaceholders)
{
    ValEngineClass &e = engine();
    setEngineOption(e, VTL_VF_VALIDATOR, 0x100, true);
    setEngineOption(e, VTL_VF_VALIDATOR, 0x4000, false);
    EXPECT_EQ(check(e, 0x20, u"x!ASP!y"), 1);
    EXPECT_EQ(check(e, 0x20, u"x!PHP!y"), 0);
    EXPECT_EQ(check(e, 0x20, u"plain"), 0);
}

} // namespace
} // namespace vtl::test
