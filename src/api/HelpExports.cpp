// The help and message exports, and the display names of message types, sources and job types.
#include "api/DisplayNames.h"
#include "api/EngineGlobalsClass.h"
#include "api/ErrorReport.h"
#include "api/HelpDisplay.h"
#include "core/Ansi.h"
#include "core/Utf.h"
#include "vantrel/vtl.h"

#include <algorithm>
#include <cstring>
#include <string>

using namespace vtl;

namespace {

std::u16string helpText(const void *text, bool ansi)
{
    if (!text)
        return {};
    if (ansi)
        return ansiToWide(std::string_view(static_cast<const char *>(text)));
    return std::u16string(static_cast<const char16_t *>(text));
}

} // namespace

VTL_API int32_t VTLDisplayHelpW(void *, int32_t id, const char16_t *text, uint32_t flags)
{
    return guardExport(u"VTLDisplayHelpW", -1, [&]() -> int32_t {
        const bool ansi = (flags & VTL_HELP_ANSI_TEXT) != 0;
        switch (id) {
        case VTL_HELP_TOPIC: showHelpTopic(helpText(text, ansi)); return 0;
        case VTL_HELP_OPEN: {
            // The opening step knows "keep the fragment" as its own 0x4.
            uint32_t open = flags & (kOpenAsFileUrl | kOpenWithBrowser);
            if (flags & VTL_HELP_KEEP_FRAGMENT)
                open |= kOpenKeepFragment;
            openHelpText(helpText(text, ansi), open);
            return 0;
        }
        default: showUnsupportedArgument(u"VTLDisplayHelpW"); return -1;
        }
    });
}

VTL_API int32_t VTLDisplayHelp(void *window, int32_t id, intptr_t textOrNumber, uint32_t flags)
{
    switch (id) {
    case VTL_HELP_TOPIC:
    case VTL_HELP_OPEN:
        return VTLDisplayHelpW(window, id, reinterpret_cast<const char16_t *>(textOrNumber),
                               flags | VTL_HELP_ANSI_TEXT);
    case VTL_HELP_CONFIGURATION_FLAG: {
        std::u16string topic;
        const int32_t failed = guardExport(u"VTLDisplayHelp", -1, [&] {
            topic = configurationFlagTopic(static_cast<int32_t>(textOrNumber));
            return 0;
        });
        return failed ? failed : VTLDisplayHelpW(window, VTL_HELP_TOPIC, topic.c_str(), 0);
    }
    default:
        return guardExport(u"VTLDisplayHelp", -1, [] {
            showUnsupportedArgument(u"VTLDisplayHelp");
            return -1;
        });
    }
}

VTL_API int32_t VTLDisplayMessage(void *, int32_t id, intptr_t)
{
    return guardExport(u"VTLDisplayMessage", -1, [&]() -> int32_t {
        if (id == VTL_MSG_NOTHING)
            return 0;
        if (engine() && (engine()->engineFlagWord & EngineGlobalsClass::kNoDialogs))
            return 0;
        switch (id) {
        case VTL_MSG_MSGID_HELP: showMessageIdHelp(); return 0;
        case VTL_MSG_ABOUT: showAboutDialog(); return 0;
        case VTL_MSG_CONFIRM_TIDY: return confirmTidyOnOtherDocument() ? 1 : 0;
        default: showUnsupportedArgument(u"VTLDisplayMessage"); return -1;
        }
    });
}

VTL_API const char16_t *VTLGetString6W(int32_t id, int32_t number)
{
    static constexpr char16_t fn[] = u"VTLGetString6";
    return guardPointerExport<const char16_t>(fn, [&]() -> const char16_t * {
        switch (id) {
        case VTL_NAME_MESSAGE_TYPE:
            if (const char16_t *name = messageTypeName(number))
                return name;
            reportDllError(
                -2, fn, (u"bad arg (message type) for VTLMSGTYPESTRING; arg is " + StrStoreW(number).toU16()).c_str());
            return nullptr;
        case VTL_NAME_MESSAGE_PREFIXES:
            return engine()->keepWideString(messagePrefixes(static_cast<uint32_t>(number)).c_str());
        case VTL_NAME_JOB_TYPE: return jobTypeName(number);
        case VTL_NAME_MESSAGE_SOURCE: return messageSourceName(static_cast<uint32_t>(number));
        default: reportDllError(-3, fn, kBadValueIdText); return nullptr;
        }
    });
}

VTL_API const char *VTLGetString6(int32_t id, int32_t number)
{
    const char16_t *text = VTLGetString6W(id, number);
    if (!text)
        return nullptr;
    return guardPointerExport<const char>(u"VTLGetString6", [&] { return engine()->keepNarrowString(text); });
}

VTL_API int32_t VTLEscapeControls(const char *text, int32_t length, int32_t flags, char *out, int32_t capacity)
{
    if (!text)
        return -1;
    return guardExport(u"VTLEscapeControls", -1, [&]() -> int32_t {
        const std::string_view given = length < 0 ? std::string_view(text) : std::string_view(text, size_t(length));
        unsigned keep = 0;
        if (flags & VTL_ESCAPE_KEEP_TAB)
            keep |= escapekeep::kKeepTab;
        if (flags & VTL_ESCAPE_KEEP_LINE_FEED)
            keep |= escapekeep::kKeepLineFeed;
        const std::string escaped = escapeControls(given, keep);
        if (out && capacity > 0) {
            const size_t copied = std::min(escaped.size(), size_t(capacity) - 1);
            std::memcpy(out, escaped.data(), copied);
            out[copied] = '\0';
        }
        return static_cast<int32_t>(std::min<size_t>(escaped.size(), INT32_MAX));
    });
}
