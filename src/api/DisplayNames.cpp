#include "api/DisplayNames.h"

#include "messages/MsgClass.h"

namespace vtl {

namespace {

constexpr const char16_t *kMessageTypes[] = {u"Error", u"Warning", u"Comment", u"Message", u"Default"};

constexpr char16_t kUnknownJobType[] = u"(not available or unknown jobtype)";

// By job type, from 1; type 17 names no job.
constexpr const char16_t *kJobTypes[] = {
    u"Quick Lowercase Tags Tool",
    u"Quick Uppercase Tags Tool",
    u"Quick Remove Tags Tool",
    u"Quick Template Tool",
    u"Convert Text File Format Tool",
    u"Validate",
    u"Check Links in Link Cache",
    u"Extract Links",
    u"Spell Check",
    u"Check Style Sheet",
    u"Quick Quote Attribute Values Tool",
    u"HTML Tidy Tool (with dialog)",
    u"HTML Tidy Tool (no dialog)",
    u"Lint JavaScript",
    u"Extract Links - Text List",
    u"Apply Path Mapping",
    kUnknownJobType,
    u"Check Cache Manifest",
    u"Check JSON",
    u"Check robots.txt",
};

} // namespace

const char16_t *messageTypeName(int32_t type) noexcept
{
    return type >= 1 && type <= 5 ? kMessageTypes[type - 1] : nullptr;
}

std::u16string messagePrefixes(uint32_t bits)
{
    constexpr uint32_t kCssPrefix = 0x1;
    constexpr uint32_t kAccessibilityPrefix = 0x2;
    std::u16string out;
    if (bits & kCssPrefix)
        out += u"[CSS]";
    if (bits & kAccessibilityPrefix)
        out += u"[ACCESSIBILITY]";
    return out;
}

const char16_t *jobTypeName(int32_t jobType) noexcept
{
    constexpr int32_t count = sizeof kJobTypes / sizeof kJobTypes[0];
    return jobType >= 1 && jobType <= count ? kJobTypes[jobType - 1] : kUnknownJobType;
}

const char16_t *messageSourceName(uint32_t groupBits) noexcept
{
    return MsgClass::getSourceName(groupBits);
}

} // namespace vtl
