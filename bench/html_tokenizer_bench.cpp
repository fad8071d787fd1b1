// Throughput of the HTML tokenizer (engine/html/HtmlTokenizer), read through the engine's
// nextHtmlToken, over a generated document (text, quoted values, comments, references, CDATA) at
// a quarter, half and the full size (by default 50 MB), then over hostile lines. A rate that falls
// with the size, or on a hostile line, shows work that is not linear.
//
//   vantrel-bench-html-tokenizer [MEGABYTES]
#include "api/ConfigClass.h"
#include "api/DllEntryPoint.h"
#include "api/HandleTable.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/JobClass.h"
#include "engine/ValEngineClass.h"
#include "messages/ResultClass.h"
#include "vantrel/vtl.h"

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
        const std::string block = "<p class=\"item " + std::to_string(n) + "\" title='a > b'>Text &amp; more &#233; "
                                  "text " + std::to_string(n) + "</p>\n<!-- note " + std::to_string(n) +
                                  " -->\n<script>/*<![CDATA[*/ var x = 1; /*]]>*/</script>\n";
        text.append(block.begin(), block.end());
    }
    return text;
}

struct Run {
    double seconds = -1;
    long tokens = 0;
};

// Tokenizes the document with the options set by `setUp`; -1 seconds when the engine failed.
template <typename SetUp>
Run tokenize(int32_t validator, const std::u16string &document, SetUp setUp)
{
    Run run;
    const int32_t job = VTLGetNewHandle(VTL_NEW_JOB);
    VTLSetInteger(job, VTL_JI_JOB_TYPE, 6);
    VTLSetStringW(job, VTL_JS_APPEND_TEXT, document.c_str());
    const int32_t result = VTLGetNewHandle(VTL_NEW_RESULT);
    auto owned = std::make_unique<ValEngineClass>();
    ValEngineClass &engine = *owned;
    engine.jobArgs = jobArgsForHandles(validator, job, result, nullptr);
    auto *resultObject = static_cast<ResultClass *>(findHandle(result, ValidatorBaseClass::kResult));
    auto *jobObject = static_cast<JobClass *>(findHandle(job, ValidatorBaseClass::kJob));
    resultObject->attachEngine(std::move(owned));
    jobObject->linkEngine(&engine);
    if (engine.Initialize(ValEngineClass::kPerJobReset) == 0) {
        engine.docKind = dockind::kHtml;
        setUp(engine);
        engine.rewindHtmlDocument();
        const auto start = std::chrono::steady_clock::now();
        while (engine.nextHtmlToken())
            ++run.tokens;
        run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    VTLFreeHandle(result, 0);
    VTLFreeHandle(job, 0);
    return run;
}

void report(const char *what, const std::u16string &document, const Run &run)
{
    const double size = static_cast<double>(document.size()) / (1024 * 1024);
    std::printf("%-34s %8.2f MB  %7.3f s  %8.1f MB/s  (%ld tokens)\n", what, size, run.seconds,
                size / run.seconds, run.tokens);
}

} // namespace

int main(int argc, char **argv)
{
    const double largest = argc > 1 ? std::atof(argv[1]) : 50.0;
    if (largest <= 0) {
        std::fprintf(stderr, "usage: vantrel-bench-html-tokenizer [MEGABYTES]\n");
        return 2;
    }
    DllEntryPoint(nullptr, DLL_PROCESS_ATTACH, nullptr);
    // The built-in configuration: the tokenizer needs no more than its tag names.
    const int32_t validator = VTLGetNewHandle(VTL_NEW_VALIDATOR | VTL_NEW_NOT_DEFAULT);
    auto *config = static_cast<ConfigClass *>(findHandle(validator, ValidatorBaseClass::kValidator));
    if (!config) {
        std::fprintf(stderr, "vantrel-bench-html-tokenizer: no validator\n");
        return 2;
    }
    config->ensureCfgStore();
    auto references = [](ValEngineClass &engine) { VTLSetFlag(engine.optionsHandle, 1002, 0x2, 1); };
    for (double mb : {largest / 4, largest / 2, largest}) {
        const std::u16string document = makeDocument(static_cast<size_t>(mb * 1024 * 1024));
        const Run run = tokenize(validator, document, references);
        if (run.seconds < 0)
            return 2;
        report("document", document, run);
    }
    auto recovery = [](ValEngineClass &engine) { VTLSetFlag(engine.optionsHandle, 1021, 0x20000, 1); };
    const std::u16string blanks = u"<a title=\"x" + std::u16string(1024 * 1024, u' ') + u"y\">";
    report("1 MB of blanks in an open quote", blanks, tokenize(validator, blanks, recovery));
    const std::u16string greater = u"<a title=\"" + std::u16string(100000, u'>') + u"\">";
    report("100,000 \">\" in a quoted value", greater, tokenize(validator, greater, recovery));
    std::u16string stray = u"<a";
    for (int i = 0; i < 100000; ++i)
        stray += u" <b";
    stray += u">";
    report("100,000 stray \"<\"", stray, tokenize(validator, stray, references));
    // Each "&" looks ahead for a name; none may look further than a name can reach.
    auto repeated = [](std::u16string_view head, std::u16string_view piece, int times, std::u16string_view tail) {
        std::u16string text(head);
        for (int i = 0; i < times; ++i)
            text += piece;
        return text += tail;
    };
    const std::u16string attLines = repeated(u"<p>\n", u"AT&T\n", 100000, u"</p>");
    report("100,000 lines of AT&T", attLines, tokenize(validator, attLines, references));
    const std::u16string ampRun = repeated(u"<p>", u"a&b", 160000, u"");
    report("160,000 a&b on one line", ampRun, tokenize(validator, ampRun, references));
    const std::u16string noSemicolon = repeated(u"<p>", u"&amp x", 100000, u"");
    report("100,000 &amp x on one line", noSemicolon, tokenize(validator, noSemicolon, references));
    const std::u16string inValue = repeated(u"<p title=\"", u"&zz x", 100000, u"\">");
    report("100,000 &zz x in one value", inValue, tokenize(validator, inValue, references));
    VTLFreeHandle(validator, 0);
    DllEntryPoint(nullptr, DLL_PROCESS_DETACH, nullptr);
    return 0;
}
