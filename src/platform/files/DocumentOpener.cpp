/*
 * Hands a path or URL to something that can show it and reports the outcome. Web addresses are
 * offered to the address hook first; other requests go to the document hook or, when that is
 * empty, to a child process. Both hooks are process-wide, and each setter returns the previous one
 * so that a caller can restore it.
 */
#include "platform/files/DocumentOpener.h"

#include "core/CharClass.h"
#include "core/HookSlot.h"
#include "core/Utf.h"

#include "platform/process/ProcessRunner.h"

#include <cerrno>
#include <mutex>

namespace vtl {

namespace {

constexpr std::chrono::milliseconds kOpenerWait{3000};

constinit HookSlot<OpenResult(const OpenRequest &)> g_opener;
constinit HookSlot<bool(std::u16string_view)> g_addressOpener;

OpenResult defaultOpener(const OpenRequest &request)
{
    std::vector<std::string> argv{request.program.empty() ? std::string("xdg-open") : toUtf8(request.program),
                                  toUtf8(request.target)};
    return spawnOpener(argv, kOpenerWait);
}

} // namespace

OpenResult spawnOpener(const std::vector<std::string> &argv, std::chrono::milliseconds wait)
{
    OpenResult result;
    if (argv.empty() || argv[0].empty()) {
        result.error = EINVAL;
        return result;
    }
    ProcessOptions run;
    // A wait of -1 would mean no limit here, so a program that stays open would block the caller.
    run.timeoutMs = static_cast<int32_t>(wait.count());
    // An opener still running at the deadline (a browser that stays open) counts as opened.
    run.detachOnTimeout = true;
    const ProcessResult r = runProcess(argv, run);
    if (!r.started) {
        result.error = r.error;
        return result;
    }
    // A program ended by a signal reports 128 plus its number: signal 15 gives 143.
    if (r.timedOut || (r.exited && r.exitCode == 0))
        result.opened = true;
    else
        result.exitCode = r.exited ? r.exitCode : 128 + r.signal;
    return result;
}

OpenResult openDocument(const OpenRequest &request)
{
    // An address opener that returns false does not end the request; it falls through to the
    // document opener below.
    if (isWebAddress(request.target))
        if (const AddressOpener page = g_addressOpener.get(); page && page(request.target))
            return OpenResult{true, 0, 0};
    const DocumentOpener opener = g_opener.get();
    return opener ? opener(request) : defaultOpener(request);
}

DocumentOpener setDocumentOpener(DocumentOpener opener)
{
    return g_opener.exchange(std::move(opener));
}

AddressOpener setAddressOpener(AddressOpener opener)
{
    return g_addressOpener.exchange(std::move(opener));
}

bool hasAddressOpener()
{
    return static_cast<bool>(g_addressOpener.get());
}

bool isWebAddress(std::u16string_view text) noexcept
{
    return cc::startsWithNoCase(text, u"http://") || cc::startsWithNoCase(text, u"https://");
}

} // namespace vtl
