// The nsgmls check in validations: the real onsgmls with the shipped catalogues, and a stand-in
// for what it does not show by itself (a time-out, the environment, a refused start).
#include "CheckerTestUtil.h"
#include "FakeChecker.h"

#include "external/NsgmlsCheck.h"

namespace vtl::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

class NsgmlsCheckTest : public CheckerTest {};

const std::string kPubtext = u8(shippedPubtextFolder());

TEST_F(NsgmlsCheckTest, TheCatalogueFollowsTheDocumentType)
{
    const std::u16string late = std::u16string(50, u'\n') + u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">";
    struct Case {
        std::initializer_list<std::u16string_view> lines;
        const char *catalogue; // "!": none, and the error that says why
    } const cases[] = {
        {{u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">"}, "vtlHTML401.soc"},
        {{u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\">"}, "vtlHTML4.soc"},
        {{u"<!doctype html public \"-//w3c//dtd html 3.2 final//en\">"}, "vtlHTML32.soc"},
        {{u"<!DOCTYPE HTML PUBLIC \"-//IETF//DTD", u"HTML 2.0//EN\">"}, "vtlHTML.soc"},
        {{u"<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"x\">"}, "validator/htdocs/sgml-lib/vtlxml.soc"},
        {{u"<!DOCTYPE wml PUBLIC \"-//WAPFORUM//DTD WML 1.2//EN\">"}, "wap/wml12/vtlwml12.cat"},
        {{u"  <?xml version=\"1.0\"?>", u"<feed/>"}, "validator/htdocs/sgml-lib/vtlxml.soc"},
        {{u"<?xml version=\"1.0\"?>", u"<!DOCTYPE html>"}, ""},
        {{late, u"<?xml version=\"1.0\"?>"}, "validator/htdocs/sgml-lib/vtlxml.soc"},
        {{u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\""}, "!"},
        {{u"<p><?xml version=\"1.0\"?>"}, "!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(*c.lines.begin()));
        ValEngineClass &engine = prepare(newJob({.lines = c.lines}));
        StrStoreW catalogue(u"old");
        chooseNsgmlsCatalogue(engine, catalogue);
        const bool none = std::string(c.catalogue) == "!";
        EXPECT_EQ(u8(catalogue), none ? "" : c.catalogue);
        EXPECT_EQ(engine.store()->count(), none ? 1 : 0);
    }
}

TEST_F(NsgmlsCheckTest, ValidatesHtml401AgainstItsCatalogue)
{
    useNsgmls(u"/usr/bin/onsgmls");
    const int32_t result = run({.lines = {u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
                                          u"\"http://www.w3.org/TR/html4/strict.dtd\">",
                                          u"<html><head><title>t</title></head>", u"<body><p><blink>x</blink></p>",
                                          u"</body></html>"}});
    EXPECT_THAT(posted(result, "[nsgmls]"),
                UnorderedElementsAre("comment -1:-1 [nsgmls] Arguments used for nsgmls: \"-c" + kPubtext +
                                "/vtlHTML401.soc\" -s -butf-8 -E20 [2006102500]",
                            "error 3:16 [nsgmls] element \"BLINK\" undefined"));
}

TEST_F(NsgmlsCheckTest, ValidatesXhtmlAgainstTheXmlCatalogue)
{
    const std::initializer_list<std::u16string_view> page = {
        u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
        u"\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">",
        u"<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>t</title></head><body>", u"<p>a<br></p>",
        u"<form action=\"x\"><p><label for=\"nope\">L</label></p></form>", u"</body></html>"};
    useNsgmls(u"/usr/bin/onsgmls");
    int32_t result = run({.lines = page});
    EXPECT_THAT(posted(result, "[nsgmls]"),
                UnorderedElementsAre("comment -1:-1 [nsgmls] Arguments used for nsgmls: \"-c" + kPubtext +
                                "/validator/htdocs/sgml-lib/vtlxml.soc\" -s -butf-8 -E20 [2006102500]",
                            "error 3:12 [nsgmls] end tag for \"br\" not found, but must have an end tag",
                            "message 3:5 [nsgmls] start tag was here",
                            "error 4:33 [nsgmls] reference to non-existent ID \"nope\""));

    options().nsgmls.flags &= ~0x10000u;
    result = run({.lines = page});
    EXPECT_THAT(posted(result, "[nsgmls]"),
                Contains("error 3:12 [nsgmls] end tag for \"br\" omitted, but OMITTAG NO was specified"));
}

TEST_F(NsgmlsCheckTest, ADocumentWithoutDeclarationsRunsWithoutCatalogue)
{
    FakeChecker nsgmls(u"onsgmls");
    useNsgmls(nsgmls.program.getString());
    options().nsgmls.commandArgs = u"-E20";
    const int32_t result = run({.lines = {u"<p>x"}});
    EXPECT_THAT(posted(result, "Cannot determine", 0),
                ElementsAre("error -1:-1 Cannot determine the document type for running nsgmls. Could not find a "
                            "DOCTYPE or XML declaration."));
    EXPECT_THAT(posted(result, "[nsgmls]"),
                ElementsAre("comment -1:-1 [nsgmls] Arguments used for nsgmls:  -s -butf-8 -E20 [2006102500]"));
    EXPECT_THAT(nsgmls.arguments(), ElementsAre("-s", "-butf-8", "-E20"));
    EXPECT_EQ(nsgmls.recorded("SP_CHARSET_FIXED="), "1");
    EXPECT_EQ(nsgmls.recorded("SP_ENCODING="), "utf-8");
    EXPECT_EQ(nsgmls.stdinText(), "<p>x\r\n");
}

TEST_F(NsgmlsCheckTest, ImportsItsLinesUpToTheFirstEmptyOne)
{
    FakeChecker nsgmls(u"onsgmls");
    nsgmls.script(
        {"err onsgmls:<OSFD>0:1:0:W: first", "err onsgmls:I: second", "err ", "err onsgmls:<OSFD>0:2:0:E: after"});
    useNsgmls(nsgmls.program.getString());
    options().nsgmls.commandArgs = u"-wall -bx";
    const int32_t result = run({.lines = {u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">", u"<p>x"}});
    EXPECT_THAT(posted(result, "[nsgmls]"),
                UnorderedElementsAre("comment -1:-1 [nsgmls] Arguments used for nsgmls: \"-c" + kPubtext +
                                "/vtlHTML401.soc\" -s -wall -bx [2006102500]",
                            "warning 1:1 [nsgmls] first", "message -1:-1 [nsgmls] second"));
}

TEST_F(NsgmlsCheckTest, NeverStartsForADocumentTypeFromTheNetwork)
{
    FakeChecker nsgmls(u"onsgmls");
    useNsgmls(nsgmls.program.getString());
    const int32_t result =
        run({.lines = {u"<!DOCTYPE foo PUBLIC \"-//X//DTD Foo//EN\" \"http://example.invalid/foo.dtd\">", u"<p>x"}});
    EXPECT_THAT(posted(result, "An error occurred"),
                ElementsAre("error -1:-1 An error occurred trying to run nsgmls. The document type declaration refers "
                            "to \"http://example.invalid/foo.dtd\", which is not in the SGML catalogues that come "
                            "with Vantrel; DTDs are never fetched from the network."));
    for (const Finding &f : findings(result))
        EXPECT_TRUE(f.forced || !f.text.starts_with("An error occurred")) << f.text;
    EXPECT_TRUE(posted(result, "[nsgmls]").empty());
    EXPECT_FALSE(nsgmls.ran());
}

TEST_F(NsgmlsCheckTest, ATimeOutIsOneForcedError)
{
    FakeChecker nsgmls(u"onsgmls");
    nsgmls.script({"err onsgmls:<OSFD>0:1:0:E: never read", "sleep 20000"});
    useNsgmls(nsgmls.program.getString());
    options().nsgmls.timeout = 0;
    const int32_t result = run({.lines = {u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">", u"<p>x"}});
    EXPECT_THAT(posted(result, "An error occurred"),
                ElementsAre("error -1:-1 An error occurred trying to run nsgmls. Error: 2005052004: The command "
                            "timed out. The timeout is currently set to 0 seconds."));
    EXPECT_TRUE(posted(result, "[nsgmls]").empty());
}

TEST_F(NsgmlsCheckTest, RunsOnlyWhenAsked)
{
    FakeChecker nsgmls(u"onsgmls");
    options().nsgmls.programPath = nsgmls.program;
    const int32_t off = run({.lines = {u"<p>x"}});
    EXPECT_TRUE(posted(off, "[nsgmls]").empty());
    useNsgmls(nsgmls.program.getString());
    run({.jobFlags = VTL_JOB_NO_NSGMLS, .lines = {u"<p>x"}});
    EXPECT_FALSE(nsgmls.ran());
}

} // namespace
} // namespace vtl::test
