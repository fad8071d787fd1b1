// Throughput of the HTML tokenizer (engine/html/HtmlTokenizer) on its own, with a host that only
// counts its findings, over a generated document (text, quoted values, comments, references,
// CDATA) at a quarter, half and the full size (by default 50 MB), then over hostile lines. A rate
// that falls with the size, or on a hostile line, shows work that is not linear. The engine's
// answers (the reference check above all) are timed by the HTML benchmark.
//
//   vantrel-bench-html-tokenizer [MEGABYTES]
#include "core/DocTypeFlags.h"
#include "engine/html/HtmlTokenizer.h"
#include "options/OptionFlags.h"
#include "options/OptionSet.h"
#include "platform/files/FileStoreW.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

using namespace vtl;

namespace {

std::u16string makeDocument(size_t units)
{
    std::u16string text;
    text.reserve(units + 256);
    for (long n = 0; text.size() < units; ++n) {
        const std::string block = "<p class=\"item " + std::to_string(n) +
                                  "\" title='a > b'>Text &amp; more &#233; "
                                  "text " +
                                  std::to_string(n) + "</p>\n<!-- note " + std::to_string(n) +
                                  " -->\n<script>/*<![CDATA[*/ var x = 1; /*]]>*/</script>\n";
        text.append(block.begin(), block.end());
    }
    return text;
}

struct Run {
    double seconds = -1;
    long tokens = 0;
    long findings = 0;
};

// Answers as a configuration that knows a few tags would; counts what it is told.
struct CountingHost : HtmlTokenizerHost {
    long findings = 0;
    void postScanError(int32_t, const LocationRecord &) override { ++findings; }
    void postScanMessage(int32_t, const LocationRecord &) override { ++findings; }
    void postScanWarning(int32_t, LocationRecord *) override { ++findings; }
    void postScanText(int32_t, const StrStoreW &, const LocationRecord &) override { ++findings; }
    bool commentWarningsOn() override { return false; }
    void reportUnescapedGreaterThan(const LocationRecord &) override { ++findings; }
    const char16_t *checkCharReferenceInText(const char16_t *, const char16_t *ampersand) override { return ampersand; }
    void notePhpCode(const char16_t *) override {}
    CdataParent openCdataAt(const LocationRecord &) override { return CdataParent::None; }
    bool isConfiguredTag(std::u16string_view name) override
    {
        return name == u"p" || name == u"a" || name == u"b" || name == u"script";
    }
    bool isConfiguredAttribute(std::u16string_view name) override { return name == u"class" || name == u"title"; }
    bool isConfiguredValueWord(std::u16string_view) override { return false; }
};

void setFlag(OptionSet &options, OptionFlag flag)
{
    if (uint32_t *word = options.maskWord(flag.group, flag.mask))
        *word |= flag.mask;
}

// Tokenizes the document as HTML5 with references checked, and with quote recovery when asked.
Run tokenize(const std::u16string &document, bool recovery)
{
    FileStoreW lines;
    lines.addText(document, 0);
    OptionSet options;
    setFlag(options, optflag::kValidateReferences);
    if (recovery)
        setFlag(options, optflag::kRecoverFromQuotes);
    HtmlScanMode mode;
    mode.docTypeFlags = doctype::kHtml5;
    mode.options = &options;
    CountingHost host;
    HtmlTokenizer tokenizer(host);
    tokenizer.reset(&lines, mode);
    tokenizer.rewind();
    HtmlScanToken token;
    Run run;
    const auto start = std::chrono::steady_clock::now();
    while (tokenizer.next(token))
        ++run.tokens;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.findings = host.findings;
    return run;
}

void report(const char *what, const std::u16string &document, const Run &run)
{
    const double size = static_cast<double>(document.size()) / (1024 * 1024);
    std::printf("%-34s %8.2f MB  %7.3f s  %8.1f MB/s  (%ld tokens, %ld findings)\n", what, size, run.seconds,
                size / run.seconds, run.tokens, run.findings);
}

} // namespace

int main(int argc, char **argv)
{
    const double largest = argc > 1 ? std::atof(argv[1]) : 50.0;
    if (largest <= 0) {
        std::fprintf(stderr, "usage: vantrel-bench-html-tokenizer [MEGABYTES]\n");
        return 2;
    }
    for (double mb : {largest / 4, largest / 2, largest}) {
        const std::u16string document = makeDocument(static_cast<size_t>(mb * 1024 * 1024));
        report("document", document, tokenize(document, false));
    }
    const std::u16string blanks = u"<a title=\"x" + std::u16string(1024 * 1024, u' ') + u"y\">";
    report("1 MB of blanks in an open quote", blanks, tokenize(blanks, true));
    const std::u16string greater = u"<a title=\"" + std::u16string(100000, u'>') + u"\">";
    report("100,000 \">\" in a quoted value", greater, tokenize(greater, true));
    std::u16string stray = u"<a";
    for (int i = 0; i < 100000; ++i)
        stray += u" <b";
    stray += u">";
    report("100,000 stray \"<\"", stray, tokenize(stray, false));
    // Each "&" of text goes to the host at once; inside a value the scan passes it.
    auto repeated = [](std::u16string_view head, std::u16string_view piece, int times, std::u16string_view tail) {
        std::u16string text(head);
        for (int i = 0; i < times; ++i)
            text += piece;
        return text += tail;
    };
    const std::u16string attLines = repeated(u"<p>\n", u"AT&T\n", 100000, u"</p>");
    report("100,000 lines of AT&T", attLines, tokenize(attLines, false));
    const std::u16string ampRun = repeated(u"<p>", u"a&b", 160000, u"");
    report("160,000 a&b on one line", ampRun, tokenize(ampRun, false));
    const std::u16string noSemicolon = repeated(u"<p>", u"&amp x", 100000, u"");
    report("100,000 &amp x on one line", noSemicolon, tokenize(noSemicolon, false));
    const std::u16string inValue = repeated(u"<p title=\"", u"&zz x", 100000, u"\">");
    report("100,000 &zz x in one value", inValue, tokenize(inValue, false));
    return 0;
}
