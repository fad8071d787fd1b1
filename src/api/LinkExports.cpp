// The host's way of filling the link checker with work and of steering single links: adding
// links, the request settings of a link, resetting it, reading its result by index, its flags,
// and the named text variables of a job.
#include "api/EngineGlobalsClass.h"
#include "api/ErrorReport.h"
#include "api/HandleTable.h"
#include "core/Ansi.h"
#include "core/CharClass.h"
#include "engine/base/JobClass.h"
#include "language/SymbolValueStoreW.h"
#include "linkcheck/LinkClass.h"
#include "vantrel/vtl.h"

#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>

using namespace vtl;

namespace {

constexpr char16_t kAddWhileRunning[] =
    u"cannot add a link while link check is running unless \"EX\" commands are used";
constexpr char16_t kNoSuchLink[] = u"link index is incorrect- no such link";
constexpr int32_t kManifestLink = 0x1;
// Job flag 2000: the HTTP header names a Unicode charset.
constexpr uint32_t kHeaderCharsetUnicode = 0x800000;

constexpr const char16_t *kUnicodeCharsets[] = {u"utf-8", u"utf-16", u"utf-16le", u"utf-16be", u""};

EngineGlobalsClass &state()
{
    return loadedEngine();
}

// Each export has its own code for an unknown id, so the caller passes it. Being noreturn, it can
// end a switch or lambda branch that would otherwise need a return value.
[[noreturn]] void badValueId(int32_t code)
{
    throw ValueError{code, kBadValueIdText};
}

// Null becomes an empty text, so the narrow exports never hand null on to their wide forms.
std::u16string wideOf(const char *text)
{
    return ansiToWide(text ? std::string_view(text) : std::string_view());
}

// Builds the link completely before taking a lock, then inserts and queues it. Null or empty text
// adds nothing and gives 0.
int32_t addLink(int32_t id, const char16_t *text)
{
    EngineGlobalsClass &s = state();
    // These three ids are accepted while a check runs. The others are refused with -3 then, even
    // when the text is empty, since that test comes first.
    const bool held = id == VTL_LINK_ADD_HELD || id == VTL_LINK_ADD_HELD_NO_DECODE || id == VTL_LINK_ADD_VERBATIM;
    if (!held && s.runningLinkChecks.load() > 0)
        throw ValueError{-3, kAddWhileRunning};
    if (!text || !*text)
        return 0;
    uint32_t mode = 0;
    if (id == VTL_LINK_ADD_NO_DECODE || id == VTL_LINK_ADD_HELD_NO_DECODE)
        mode = LinkClass::kNoDecode;
    else if (id == VTL_LINK_ADD_VERBATIM)
        mode = LinkClass::kVerbatim;
    auto made = std::make_unique<LinkClass>();
    made->reset(0);
    made->SetString_NoCS(text, mode);
    // Set before the link enters the array, so no other thread can find it there without the flag.
    if (held)
        made->setFlags(linkflag::kHeld);
    LinksArrayControlClass &array = s.linkArray;
    // Held over both the insertion and the queueing, so links added through here go through the
    // two steps one at a time.
    std::lock_guard adding(s.addLinksLock);
    // Ownership leaves the unique_ptr here. addLink gets the address of the pointer and can change
    // it, which is why link is tested again before it is queued.
    LinkClass *link = made.release();
    int32_t index;
    {
        // The exclusive lock covers the insertion alone and is released before queueLink is
        // called.
        std::unique_lock lock(array.arrayLock);
        index = array.addLink(&link);
    }
    if (link)
        array.queueLink(link, false);
    return index;
}

LinkClass *linkAt(uint32_t index)
{
    return state().linkArray.getLinkAt(index);
}

// 28000 and 28003: a text other than the stored one drops the link's results first.
void replaceRequestText(LinkClass &link, const char16_t *text, int kind)
{
    // Comparing, resetting and storing happen under one hold of textLock, so no other holder sees
    // a half-made change. Setting "de" over "de" keeps the results, while setting "fr" drops them.
    std::unique_lock lock(state().linkArray.textLock);
    StrStoreW current;
    link.getString(current, kind);
    if (current.view() == std::u16string_view(text))
        return;
    // The reset comes first, so the new text is the last thing written.
    link.reset(0);
    link.setString(text, kind);
}

int32_t setLinkSetting(int32_t id, uint32_t index, const char16_t *text)
{
    // The first switch checks the id before anything else, so an unknown one gives -2 even with
    // null text. It also picks the error for a missing link: where missing stays null, such a link
    // is passed over with 0.
    const char16_t *missing = nullptr;
    switch (id) {
    case VTL_LINK_USER_NAME: missing = u"failed to set link username"; break;
    case VTL_LINK_PASSWORD: missing = u"failed to set link password"; break;
    case VTL_LINK_USER_AGENT: missing = u"failed to set link agent"; break;
    case VTL_LINK_ACCEPT_LANGUAGE: missing = u"failed to set link accept-language"; break;
    case VTL_LINK_FOUND_IN:
    case VTL_LINK_MEDIA_TYPE: break;
    default: badValueId(-2);
    }
    // Null text changes nothing, and the index is not looked at.
    if (!text)
        return 0;
    LinkClass *link = linkAt(index);
    if (!link) {
        if (missing)
            throw ValueError{-3, missing};
        return 0;
    }
    switch (id) {
    case VTL_LINK_USER_NAME:
        // An empty user name is stored too, and takes the credentials flag away.
        replaceRequestText(*link, text, LinkClass::kUserName);
        if (*text)
            link->setFlags(linkflag::kHasCredentials);
        else
            link->clearFlags(linkflag::kHasCredentials);
        break;
    case VTL_LINK_PASSWORD:
        // An empty password is ignored, so one set earlier stays.
        if (*text)
            link->setStringLocked(text, LinkClass::kPassword);
        break;
    case VTL_LINK_USER_AGENT: link->setStringLocked(text, LinkClass::kUserAgent); break;
    case VTL_LINK_ACCEPT_LANGUAGE: replaceRequestText(*link, text, LinkClass::kAcceptLanguage); break;
    case VTL_LINK_FOUND_IN:
        // Any other text is accepted without effect and still gives 0.
        if (cc::equalsNoCase(text, u"html manifest"))
            link->linkOptions.fetch_or(kManifestLink);
        break;
    case VTL_LINK_MEDIA_TYPE: link->setExpectedMediaTypeLocked(text); break;
    }
    return 0;
}

// Checks the handle, then the kind of object, then the id. A validator handle with a wrong id
// therefore gives -3, not -4.
int32_t setJobVariable(int32_t handle, int32_t id, const char16_t *name, const char16_t *value)
{
    ValidatorBaseClass *object = findHandle(handle);
    if (!object)
        throw ValueError{-2, kBadHandleText};
    if (object->handleType == ValidatorBaseClass::kValidator)
        badValueId(-3);
    if (object->handleType == ValidatorBaseClass::kResult)
        badValueId(-5);
    if (id != VTL_JOB_VARIABLE)
        badValueId(-4);
    // The cast depends on the checks above having turned validators and results away.
    auto &job = static_cast<JobClass &>(*object);
    SymbolValueStoreW &variables = job.getCustomFormat();
    if (!value || !name || !*name)
        return 0;
    // Setting a name again replaces its value. The variable is stored whatever its name, and the
    // charset name below raises a job flag as well.
    variables.findOrAdd(name)->value.setString(value);
    const StrStoreW valueText(value);
    if (cc::equalsNoCase(name, u"httpheadercharset") && valueText.isOneOfNoCase(kUnicodeCharsets))
        job.setFlag(VTL_JF_FLAGS, kHeaderCharsetUnicode, 1);
    return 0;
}

} // namespace

VTL_API int32_t VTLSetString3W(int32_t id, const char16_t *text)
{
    return guardExport(u"VTLSetString3W", -1, [&]() -> int32_t {
        switch (id) {
        case VTL_LINK_ADD:
        case VTL_LINK_ADD_NO_DECODE:
        case VTL_LINK_ADD_HELD:
        case VTL_LINK_ADD_HELD_NO_DECODE:
        case VTL_LINK_ADD_VERBATIM: return addLink(id, text);
        // Null clears the stored host version.
        case VTL_HOST_VERSION: state().hostVersion.setString(text ? text : u""); return 0;
        case VTL_HOST_VERSION_DETAIL: state().hostVersionDetail.setString(text ? text : u""); return 0;
        // These ids are accepted and do nothing, so a host that sends them gets 0 instead of the
        // error for an unknown id.
        case 17010:
        case 17011:
        case 17012:
        case 17016: return 0;
        default: badValueId(-2);
        }
    });
}

VTL_API int32_t VTLSetString3(int32_t id, const char *text)
{
    std::u16string wide;
    // The conversion can throw, so it has a guard of its own. The wide export guards itself and is
    // called only when the conversion worked; wide is declared outside so that it lives through
    // that call.
    const int32_t failed = guardExport(u"VTLSetString3", -1, [&]() -> int32_t {
        wide = wideOf(text);
        return 0;
    });
    return failed < 0 ? failed : VTLSetString3W(id, wide.c_str());
}

VTL_API int32_t VTLSetString7W(int32_t id, uint32_t index, const char16_t *text)
{
    return guardExport(u"VTLSetString7W", -1, [&] { return setLinkSetting(id, index, text); });
}

// Null text arrives at the wide form as empty text. For VTL_LINK_USER_NAME it thus clears the name
// and the credentials flag, where null given to the wide form changes nothing.
VTL_API int32_t VTLSetString7(int32_t id, uint32_t index, const char *text)
{
    std::u16string wide;
    const int32_t failed = guardExport(u"VTLSetString7", -1, [&]() -> int32_t {
        wide = wideOf(text);
        return 0;
    });
    return failed < 0 ? failed : VTLSetString7W(id, index, wide.c_str());
}

VTL_API int32_t VTLSetInteger6(int32_t id, uint32_t index, int32_t value)
{
    return guardExport(u"VTLSetInteger6", -1, [&]() -> int32_t {
        if (id != VTL_LINK_RESET)
            badValueId(-3);
        LinkClass *link = linkAt(index);
        if (!link)
            throw ValueError{-6, kNoSuchLink};
        // Values other than 1 do nothing, though the id and the index have been checked by then.
        if (value == 1)
            link->resetLocked();
        return 0;
    });
}

VTL_API int32_t VTLGetInteger6(int32_t id, uint32_t index, int32_t *value)
{
    return guardExport(u"VTLGetInteger6", -1, [&]() -> int32_t {
        if (!value)
            throw ValueError{-4, kNullValuePointerText};
        *value = -1;
        // The output already holds -1 here, so the host reads -1 after a wrong id. A missing link
        // also leaves -1, but counts as success.
        if (id != VTL_LINK_RESULT_CODE && id != VTL_LINK_VERDICT)
            badValueId(-3);
        if (const LinkClass *link = linkAt(index))
            *value = id == VTL_LINK_RESULT_CODE ? link->getResultCode() : link->getResultCategory();
        return 0;
    });
}

// Status and value share the return, and a negative status wins. A link with result code 404 gives
// 404, a missing link -1 and a wrong id -3.
VTL_API int32_t VTLGetInteger6EZ(int32_t id, uint32_t index)
{
    int32_t value = -1;
    const int32_t code = VTLGetInteger6(id, index, &value);
    return code < 0 ? code : value;
}

VTL_API int32_t VTLSetFlag6(int32_t id, uint32_t index, uint32_t mask, int32_t on)
{
    return guardExport(u"VTLSetFlag6", -1, [&]() -> int32_t {
        if (id != VTL_LINK_FLAGS)
            badValueId(-3);
        LinkClass *link = linkAt(index);
        // Unlike the reset in VTLSetInteger6, a missing link is no error here.
        if (!link)
            return 0;
        if (on) {
            link->setFlags(mask);
            return 0;
        }
        // The bits are cleared before any queueing. Only a mask equal to kHeld queues the link; a
        // mask with further bits just clears them.
        link->clearFlags(mask);
        // Releasing a link added held queues it as a new link is queued.
        if (mask == linkflag::kHeld)
            state().linkArray.queueLink(link, false);
        return 0;
    });
}

VTL_API int32_t VTLSetString8W(int32_t handle, int32_t id, const char16_t *name, const char16_t *value)
{
    return guardExport(u"VTLSetString8W", -1, [&] { return setJobVariable(handle, id, name, value); });
}

// A null name becomes empty and is ignored. A null value becomes empty and is stored, where the
// wide form ignores a null one.
VTL_API int32_t VTLSetString8(int32_t handle, int32_t id, const char *name, const char *value)
{
    std::u16string wideName, wideValue;
    const int32_t failed = guardExport(u"VTLSetString8", -1, [&]() -> int32_t {
        wideName = wideOf(name);
        wideValue = wideOf(value);
        return 0;
    });
    return failed < 0 ? failed : VTLSetString8W(handle, id, wideName.c_str(), wideValue.c_str());
}
