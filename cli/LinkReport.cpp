// The link report of "vantrel check --links": the links of every checked file are collected,
// checked in one run of the link checker, then reported file by file.
#include "LinkReport.h"

#include "HostCommon.h"

#include <vantrel/vtl.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace vtl::host {
namespace {

// Values of a result that the public header leaves to numbers: its base for links, and the
// variables a validation left in it.
constexpr int32_t kResultDocumentUrl = 9004;
constexpr int32_t kVariableText = 20000;
constexpr int32_t kVariableHandle = 23000;
constexpr int32_t kVariableInteger = 45000;

void showLinkProgress(uint32_t, uint32_t, uint32_t percent, const char16_t *)
{
    if (percent <= 100)
        std::fprintf(stderr, "\rvantrel: checking links: %u%%", percent);
    else
        std::fprintf(stderr, "\r\033[K");
    std::fflush(stderr);
}

} // namespace

void collectLinks(std::vector<CheckedLinks> &collected, const std::string &baseUrl, const std::string &argument,
                  const std::string &name, int32_t result)
{
    CheckedLinks file{name, {}};
    const std::string base = fileAddress(baseUrl, argument);
    if (!base.empty())
        VTLSetStringW(result, kResultDocumentUrl, fromUtf8(base).c_str());
    // Read first: resolving may add variables, which moves the handles.
    std::vector<LinkUse> found;
    const int32_t links = VTLGetInteger4EZW(result, kVariableHandle, u"links");
    const int32_t lines = VTLGetInteger4EZW(result, kVariableHandle, u"links_line");
    const int32_t columns = VTLGetInteger4EZW(result, kVariableHandle, u"links_char");
    for (int32_t i = 0; links >= 0; ++i) {
        const char16_t *text = VTLGetString4W(result, kVariableText, links, i);
        if (!text)
            break;
        found.push_back({text, VTLGetInteger7EZ(result, kVariableInteger, lines, i),
                         VTLGetInteger7EZ(result, kVariableInteger, columns, i)});
    }
    for (LinkUse &use : found) {
        // A link into the document itself is the id check's.
        if (use.url.starts_with(u'#'))
            continue;
        const char16_t *resolved = VTLGetString8W(result, VTL_RESOLVE_DOCUMENT_LINK, use.url.c_str());
        if (!resolved || !*resolved)
            continue;
        use.url = resolved;
        VTLSetString3W(VTL_LINK_ADD_NO_DECODE, use.url.c_str());
        file.uses.push_back(std::move(use));
    }
    collected.push_back(std::move(file));
}

int checkCollectedLinks(int32_t validator, const std::vector<CheckedLinks> &collected)
{
    if (collected.empty())
        return kClean;
    const bool terminal = ::isatty(STDERR_FILENO) == 1;
    VTLSetPointer(VTL_PTR_LINK_PROGRESS, terminal ? reinterpret_cast<void *>(&showLinkProgress) : nullptr);
    const int32_t job = VTLGetNewHandle(VTL_NEW_JOB);
    if (job < 0) {
        std::fprintf(stderr, "vantrel: no link-check job could be made\n");
        return kFailed;
    }
    VTLSetInteger(job, VTL_JI_JOB_TYPE, VTL_JOB_CHECK_LINKS);
    // The window and message lines: the progress goes to the callback above.
    VTLSetStringW(job, VTL_JS_APPEND_TEXT, u"1\n1");
    // Warnings (redirects among them) are shown, not counted as good.
    VTLSetFlag2(VTL_EF_ENGINE, 0x8, 1);
    const int32_t run = VTLRunJob(nullptr, validator, job, 1);
    VTLSetPointer(VTL_PTR_LINK_PROGRESS, nullptr);
    if (run < 0) {
        std::fprintf(stderr, "vantrel: the links could not be checked (code %d)\n", run);
        return kFailed;
    }
    int status = kClean;
    for (const CheckedLinks &file : collected) {
        std::vector<std::u16string> seen;
        int counts[5] = {};
        for (const LinkUse &use : file.uses) {
            const int32_t verdict = VTLGetInteger5EZW(VTL_LINK_VERDICT_OF, use.url.c_str());
            if (std::find(seen.begin(), seen.end(), use.url) == seen.end()) {
                seen.push_back(use.url);
                ++counts[verdict >= 1 && verdict <= 4 ? verdict : 1];
            }
            if (verdict != 3 && verdict != 4)
                continue;
            const std::string statusText = oneLine(VTLGetString5W(VTL_LINK_STATUS, use.url.c_str()));
            const std::string message = oneLine(VTLGetString5W(VTL_LINK_MESSAGE, use.url.c_str()));
            std::printf("%s:%d:%d: %s: link \"%s\": %s%s%s\n", file.name.c_str(), use.line, use.column,
                        verdict == 3 ? "error" : "warning", escapeControls(toUtf8(use.url.c_str())).c_str(),
                        statusText.c_str(), message.empty() ? "" : "; ", message.c_str());
        }
        std::printf("%s: %zu %s: %d good, %d %s, %d broken, %d not checked\n", file.name.c_str(), seen.size(),
                    seen.size() == 1 ? "link" : "links", counts[2], counts[4], counts[4] == 1 ? "warning" : "warnings",
                    counts[3], counts[1]);
        if (counts[3] > 0)
            status = kHasErrors;
    }
    std::fflush(stdout);
    return status;
}

} // namespace vtl::host
