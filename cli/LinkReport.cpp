// The link report of "vantrel check --links": the links of every checked file are collected and
// checked in one run of the link checker; then each file is printed with its link lines among its
// findings.
#include "LinkReport.h"

#include "HostCommon.h"

#include <vantrel/vtl.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>

namespace vtl::host {
namespace {

// Values of a result that the public header leaves to numbers: its base for links, and the
// variables a validation left in it.
constexpr int32_t kResultDocumentUrl = 9004;
constexpr int32_t kVariableText = 20000;
constexpr int32_t kVariableHandle = 23000;
constexpr int32_t kVariableInteger = 45000;

// The verdicts of VTL_LINK_VERDICT_OF; anything else counts as not checked.
constexpr int32_t kNotChecked = 1;
constexpr int32_t kGood = 2;
constexpr int32_t kBroken = 3;
constexpr int32_t kWarning = 4;

// What the report says of one URL. Its status and message are asked again for each line that
// shows them, not held: a page of thousands of broken links would hold a copy of each.
struct LinkOutcome {
    bool known = false;
    int32_t verdict = kNotChecked;
    // The file (its index + 1) whose count already holds the URL.
    size_t countedInFile = 0;
};

void lookUp(const std::u16string &url, LinkOutcome &outcome)
{
    outcome.known = true;
    const int32_t verdict = VTLGetInteger5EZW(VTL_LINK_VERDICT_OF, url.c_str());
    outcome.verdict = verdict >= kNotChecked && verdict <= kWarning ? verdict : kNotChecked;
    // A good link whose check left a warning (a slow answer) is shown with it.
    if (outcome.verdict == kGood &&
        oneLine(VTLGetString5W(VTL_LINK_MESSAGE, url.c_str())).find("WARNING: ") != std::string::npos)
        outcome.verdict = kWarning;
}

// A broken link or link warning of a file, held until the file is printed.
struct LinkLine {
    int32_t line;
    int32_t unit;
    const LinkUse *use;
    int32_t verdict;
    // The stopped check never reached it.
    bool leftOut;
};

// The text of a link line.
std::string textOf(const std::string &fileName, const LinkLine &link)
{
    const LinkUse &use = *link.use;
    // A link without a place (one of a list of links) is named for the whole file.
    std::string place = fileName + ":";
    if (use.line > 0)
        place += std::to_string(use.line) + ":" + (use.column > 0 ? std::to_string(use.column) + ":" : "");
    const std::string url = escapeControls(toUtf8(use.url.c_str()));
    if (link.leftOut)
        return place + " warning: link \"" + url + "\": not checked: the link check reached its time limit";
    const std::string message = oneLine(VTLGetString5W(VTL_LINK_MESSAGE, use.url.c_str()));
    const std::string status = oneLine(VTLGetString5W(VTL_LINK_STATUS, use.url.c_str()));
    return place + " " + (link.verdict == kBroken ? "error" : "warning") + ": link \"" + url + "\": " + status +
           (message.empty() ? "" : "; ") + message;
}

// The scheme of an address with its colon ("http:"); empty when it has none.
std::string schemeOf(const std::string &address)
{
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const size_t colon = address.find(':');
    if (colon == std::string::npos || colon == 0 || !letter(address[0]))
        return {};
    for (size_t i = 1; i < colon; ++i) {
        const char c = address[i];
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.')
            return {};
    }
    return address.substr(0, colon + 1);
}

// The text without the HTML white space at its ends.
std::u16string trimmedHtmlSpace(std::u16string_view text)
{
    constexpr std::u16string_view kSpace = u" \t\n\f\r";
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::u16string_view::npos)
        return {};
    return std::u16string(text.substr(first, text.find_last_not_of(kSpace) - first + 1));
}

void showLinkProgress(uint32_t, uint32_t, uint32_t percent, const char16_t *)
{
    if (percent <= 100)
        std::fprintf(stderr, "\rvantrel: checking links: %u%%", percent);
    else
        std::fprintf(stderr, "\r\033[K");
    std::fflush(stderr);
}

} // namespace

void collectLinks(CheckedLinks &file, const std::string &baseUrl, const std::string &argument, int32_t result)
{
    file.collected = true;
    const std::string base = fileAddress(baseUrl, argument);
    if (!base.empty())
        VTLSetStringW(result, kResultDocumentUrl, fromUtf8(base).c_str());
    const std::u16string scheme = fromUtf8(schemeOf(base));
    // Read first: resolving may add variables, which moves the handles.
    std::vector<LinkUse> found;
    const int32_t links = VTLGetInteger4EZW(result, kVariableHandle, u"links");
    const int32_t lines = VTLGetInteger4EZW(result, kVariableHandle, u"links_line");
    const int32_t columns = VTLGetInteger4EZW(result, kVariableHandle, u"links_char");
    for (int32_t i = 0; links >= 0; ++i) {
        const char16_t *text = VTLGetString4W(result, kVariableText, links, i);
        if (!text)
            break;
        const int32_t line = VTLGetInteger7EZ(result, kVariableInteger, lines, i);
        const int32_t unit = VTLGetInteger7EZ(result, kVariableInteger, columns, i);
        found.push_back({text, line, unit, 0});
    }
    // The columns as the findings' are shown, once the variables are read.
    for (LinkUse &use : found)
        if (use.line > 0 && use.unit > 0)
            use.column = VTLGetInteger7EZ(result, VTL_RP_DISPLAY_COLUMN, use.line, use.unit);
    for (LinkUse &use : found) {
        // A link into the document itself is the id check's.
        if (use.url.starts_with(u'#'))
            continue;
        const char16_t *resolved = VTLGetString8W(result, VTL_RESOLVE_DOCUMENT_LINK, use.url.c_str());
        if (resolved && *resolved) {
            use.url = resolved;
        } else {
            // A link that does not parse is checked as written, so that the link checker
            // reports it broken with the parser's reason.
            const char16_t *decoded = VTLGetString5W(VTL_DECODED_TEXT, use.url.c_str());
            use.url = trimmedHtmlSpace(decoded ? decoded : use.url.c_str());
            if (use.url.empty())
                continue;
            // A link without its scheme takes the file's, so that the reason is about its host.
            if (use.url.starts_with(u"//") && !scheme.empty())
                use.url.insert(0, scheme);
        }
        VTLSetString3W(VTL_LINK_ADD_NO_DECODE, use.url.c_str());
        file.uses.push_back(std::move(use));
    }
}

namespace {

// Runs the link check in the background and stops it once it has taken its time: a server that
// answers a byte at a time keeps each request within its own time-out, but not the whole check.
// The run's result, and whether it was stopped.
int32_t runLinkCheck(int32_t validator, int32_t job, std::chrono::seconds limit, bool &stopped)
{
    stopped = false;
    const int32_t run = VTLRunJob(nullptr, validator, job, 0);
    if (run != 0)
        return run;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (VTLGetInteger3EZ(VTL_EI_RUNNING_LINK_CHECKS) > 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            VTLSetFlag2(VTL_EF_ENGINE, 0x1, 1);
            stopped = true;
            VTLGetInteger3EZ(VTL_EI_WAIT_FOR_LINK_CHECKS);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}

// Runs the link check of every collected link within its time; false after a line on stderr.
bool checkLinksInTime(int32_t validator, const std::vector<CheckedLinks> &collected, int32_t secondsPerFile,
                      bool &stopped, std::chrono::seconds &limit)
{
    const bool terminal = ::isatty(STDERR_FILENO) == 1;
    VTLSetPointer(VTL_PTR_LINK_PROGRESS, terminal ? reinterpret_cast<void *>(&showLinkProgress) : nullptr);
    const int32_t job = VTLGetNewHandle(VTL_NEW_JOB);
    if (job < 0) {
        std::fprintf(stderr, "vantrel: no link-check job could be made\n");
        return false;
    }
    VTLSetInteger(job, VTL_JI_JOB_TYPE, VTL_JOB_CHECK_LINKS);
    // The window and message lines: the progress goes to the callback above.
    VTLSetStringW(job, VTL_JS_APPEND_TEXT, u"1\n1");
    // Warnings (redirects among them) are shown, not counted as good.
    VTLSetFlag2(VTL_EF_ENGINE, 0x8, 1);
    size_t filesWithLinks = 0;
    for (const CheckedLinks &file : collected)
        filesWithLinks += file.uses.empty() ? 0 : 1;
    limit = std::chrono::seconds(int64_t(secondsPerFile) * int64_t(std::max<size_t>(filesWithLinks, 1)));
    const int32_t run = runLinkCheck(validator, job, limit, stopped);
    VTLSetPointer(VTL_PTR_LINK_PROGRESS, nullptr);
    if (stopped && terminal)
        showLinkProgress(0, 0, 101, nullptr);
    if (run != 0) {
        std::fprintf(stderr, "vantrel: the links could not be checked (code %d)\n", run);
        return false;
    }
    return true;
}

} // namespace

int checkCollectedLinks(int32_t validator, const std::vector<CheckedLinks> &collected, int32_t secondsPerFile)
{
    if (collected.empty())
        return kClean;
    bool stopped = false;
    std::chrono::seconds limit{0};
    const bool checked = checkLinksInTime(validator, collected, secondsPerFile, stopped, limit);
    // Each URL is looked up once, however many files or places use it; the keys are the uses'
    // own texts, which stay in place until the end.
    std::unordered_map<std::u16string_view, LinkOutcome> outcomes;
    int status = checked ? kClean : kFailed;
    for (size_t f = 0; f < collected.size(); ++f) {
        const CheckedLinks &file = collected[f];
        size_t distinct = 0;
        int counts[5] = {};
        // The broken links and link warnings of the file, by their place.
        std::vector<LinkLine> linkLines;
        std::vector<LinkLine> linkLinesWithoutPlace;
        // Both lvalues: the lines below point into the file's own uses, never into a copy.
        static const std::vector<LinkUse> kNoUses;
        for (const LinkUse &use : checked ? file.uses : kNoUses) {
            LinkOutcome &outcome = outcomes.try_emplace(use.url).first->second;
            if (!outcome.known)
                lookUp(use.url, outcome);
            if (outcome.countedInFile != f + 1) {
                outcome.countedInFile = f + 1;
                ++distinct;
                ++counts[outcome.verdict];
            }
            // A link the stopped check never reached is named, so that the report is whole.
            const bool leftOut = stopped && outcome.verdict == kNotChecked;
            if (outcome.verdict != kBroken && outcome.verdict != kWarning && !leftOut)
                continue;
            const LinkLine link{use.line, use.unit, &use, outcome.verdict, leftOut};
            if (use.line > 0)
                linkLines.push_back(link);
            else
                linkLinesWithoutPlace.push_back(link);
        }
        std::stable_sort(linkLines.begin(), linkLines.end(), [](const auto &a, const auto &b) {
            return a.line != b.line ? a.line < b.line : a.unit < b.unit;
        });
        // The file's findings and its link lines, merged by place; a finding goes before a link
        // line at the same place.
        const std::vector<FileFindings::Located> &located = file.findings.located;
        size_t a = 0, b = 0;
        while (a < located.size() || b < linkLines.size()) {
            const bool takeLink = a == located.size() ||
                                  (b < linkLines.size() &&
                                   (linkLines[b].line < located[a].line ||
                                    (linkLines[b].line == located[a].line && linkLines[b].unit < located[a].unit)));
            if (takeLink)
                std::printf("%s\n", textOf(file.name, linkLines[b++]).c_str());
            else
                std::printf("%s\n", located[a++].text.c_str());
        }
        for (const std::string &line : file.findings.whole)
            std::printf("%s\n", line.c_str());
        for (const LinkLine &link : linkLinesWithoutPlace)
            std::printf("%s\n", textOf(file.name, link).c_str());
        std::printf("%s\n", file.findings.summary.c_str());
        if (checked && file.collected)
            std::printf("%s: %zu %s: %d good, %d %s, %d broken, %d not checked\n", file.name.c_str(), distinct,
                        distinct == 1 ? "link" : "links", counts[kGood], counts[kWarning],
                        counts[kWarning] == 1 ? "warning" : "warnings", counts[kBroken], counts[kNotChecked]);
        if (counts[kBroken] > 0 && status == kClean)
            status = kHasErrors;
    }
    if (stopped)
        std::fprintf(stderr,
                     "vantrel: the link check was stopped after %lld seconds (%d per file with links, "
                     "--link-time); the links it did not reach are not checked\n",
                     static_cast<long long>(limit.count()), secondsPerFile);
    std::fflush(stdout);
    return status;
}

} // namespace vtl::host
