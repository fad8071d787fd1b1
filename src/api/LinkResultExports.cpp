// What the host reads back: a link's result and texts by the link's text, the path maps of the
// link-checker configuration, a link of a checked document resolved against its base, and small
// questions about media types.
#include "api/ConfigClass.h"
#include "api/EngineGlobalsClass.h"
#include "api/ErrorReport.h"
#include "api/HandleTable.h"
#include "api/MediaTypeNames.h"
#include "config/CfgStore.h"
#include "config/CssReferenceTable.h"
#include "core/Ansi.h"
#include "core/CharClass.h"
#include "linkcheck/LinkClass.h"
#include "messages/ResultClass.h"
#include "options/PathMapping.h"
#include "platform/text/CharacterReferences.h"
#include "validators/FontNames.h"
#include "validators/MediaTypes.h"
#include "validators/ValueHelpers.h"
#include "vantrel/vtl.h"

#include <climits>
#include <initializer_list>
#include <shared_mutex>
#include <string>
#include <string_view>

using namespace vtl;

namespace {

// The one id VTLGetString9W accepts for a result handle; its answer is null.
constexpr int32_t kNoValue = 49000;

EngineGlobalsClass &state()
{
    return loadedEngine();
}

// The reference text (VTL_CSS_REFERENCE_TEXT) of the CSS reference entry of kind 20 named by the
// text, or the syntax of the CSS function or other entry it names; from the default validator's
// configuration. False when there is none.
bool cssReferenceText(int32_t id, const char16_t *name, StrStoreW &out)
{
    const int32_t handle = state().firstConfigIndex.load();
    auto *validator = static_cast<ConfigClass *>(findHandle(handle, ValidatorBaseClass::kValidator));
    if (!validator || !validator->cfgStore || !name)
        return false;
    CssReferenceTable &table = validator->cfgStore->cssReference();
    // An entry that is found but has empty text counts as none, so out is of use only when true is
    // returned.
    if (id == VTL_CSS_REFERENCE_TEXT)
        return table.getLevelValueText(name, cssref::kKindTwenty, out) && out.isNotEmpty();
    return table.getFirstSyntaxText(name, out) && out.isNotEmpty();
}

// How a link is found by its text.
enum class Lookup { Standard, Verbatim, WithoutQuery };

// The search that ignores the query is called without arrayLock. The other two run under a shared
// lock, which covers the search alone and is gone when the link is returned.
const LinkClass *findLinkByText(const char16_t *text, Lookup way)
{
    LinksArrayControlClass &array = state().linkArray;
    if (way == Lookup::WithoutQuery)
        return array.findLinkIgnoringQuery(text, 1);
    std::shared_lock lock(array.arrayLock);
    return way == Lookup::Standard ? array.findLink(text) : array.findLinkNoDecode(text);
}

// Compares whole texts, so parameters matter: "application/json; charset=utf-8" does not match
// "application/json".
bool isOneOf(std::u16string_view text, std::initializer_list<std::u16string_view> list)
{
    for (std::u16string_view item : list)
        if (cc::equalsNoCase(text, item))
            return true;
    return false;
}

// Compares beginnings only, so "image/" covers "image/png" and "application/pdf" also covers that
// type with parameters after it.
bool beginsWithOneOf(std::u16string_view text, std::initializer_list<std::u16string_view> list)
{
    for (std::u16string_view item : list)
        if (cc::startsWithNoCase(text, item))
            return true;
    return false;
}

// Shared by the WOFF2 and the font question. The second name needs listing because the "font/"
// prefix test does not cover it.
bool isWoff2(std::u16string_view t)
{
    return isOneOf(t, {u"font/woff2", u"application/font-woff2"});
}

int32_t mediaTypeAnswer(int32_t id, const char16_t *text)
{
    // Null answers 0 before the id is looked at, so even an unknown id is not refused then. Empty
    // text goes on to the tests.
    if (!text)
        return 0;
    const std::u16string_view t(text);
    const bool javaScript = isJavaScriptMediaTypeName(t);
    const bool xml = cc::containsNoCase(t, u"+xml");
    bool yes = false;
    switch (id) {
    case VTL_MT_READABLE: yes = isReadableMediaTypeName(t); break;
    case VTL_MT_JAVASCRIPT:
    case VTL_MT_IMAGE:
    case VTL_MT_AUDIO:
    // These questions are answered elsewhere, and any answer but 1 becomes 0.
    case VTL_MT_VIDEO: return answerMediaTypeQuestion(id, t) == 1 ? 1 : 0;
    case VTL_MT_CSS: yes = cc::equalsNoCase(t, u"text/css"); break;
    case VTL_FONT_FAMILY_NAME: yes = isKnownFontFamilyName(t, 0); break;
    case VTL_MT_SCRIPT: yes = javaScript || isOneOf(t, {u"text/javascript;e4x=1", u"text/vbscript"}); break;
    case VTL_MT_BINARY:
        // The exclusions win over the prefix list. "image/png" gives 1, but "image/svg+xml" gives
        // 0 although it begins with "image/", because it contains "+xml". A type that matches
        // neither "+binary" nor a listed prefix gives 0.
        yes = !t.empty() && !cc::startsWithNoCase(t, u"text/") && !javaScript && !xml &&
              (cc::containsNoCase(t, u"+binary") ||
               beginsWithOneOf(t, {u"audio/", u"image/", u"video/", u"binary/", u"application/octet-stream",
                                   u"application/ogg", u"application/pdf", u"application/zip", u"application/gzip"}));
        break;
    case VTL_MT_JSON: yes = isOneOf(t, {u"application/json", u"text/json", u"text/x-json"}); break;
    case VTL_MT_XML:
        // The length test must come before substr, as a shorter text would make the start position
        // wrap round and substr throw. "image/svg+xml" has 13 characters, so the part from
        // position 9 is compared and matches.
        yes = isOneOf(t, {u"application/xml", u"text/xml"}) ||
              (t.size() >= 4 && cc::equalsNoCase(t.substr(t.size() - 4), u"+xml"));
        break;
    case VTL_MT_PNG: yes = getImageKindFromMediaType(text) == 2; break;
    case VTL_MT_WOFF2: yes = isWoff2(t); break;
    case VTL_MT_FONT:
        // SVG is listed because it can carry fonts, so "image/svg+xml" is answered with 1 here and
        // for the XML question too.
        yes = (!t.empty() && cc::startsWithNoCase(t, u"font/")) || isWoff2(t) ||
              isOneOf(t, {u"application/vnd.ms-fontobject", u"image/svg+xml", u"application/font-sfnt",
                          u"application/font-woff", u"application/x-font-ttf", u"application/x-font-truetype",
                          u"application/x-font-opentype"});
        break;
    default: throw ValueError{-3, kBadValueIdText};
    }
    return yes ? 1 : 0;
}

// The return value is only the status. When no link is found, value mostly keeps what the caller
// put there, which is -1 from VTLGetInteger5W.
int32_t linkNumber(int32_t id, const char16_t *text, int32_t &value)
{
    switch (id) {
    case VTL_LINK_CODE_OF:
    case VTL_LINK_VERDICT_OF:
    case VTL_LINK_CODE_NO_DECODE:
    case VTL_LINK_VERDICT_NO_DECODE: {
        // The four ids combine two choices: how the text is matched, and whether the code or the
        // category is read.
        const bool verbatim = id == VTL_LINK_CODE_NO_DECODE || id == VTL_LINK_VERDICT_NO_DECODE;
        if (const LinkClass *link = findLinkByText(text, verbatim ? Lookup::Verbatim : Lookup::Standard)) {
            const bool code = id == VTL_LINK_CODE_OF || id == VTL_LINK_CODE_NO_DECODE;
            value = code ? link->getResultCode() : link->getResultCategory();
        }
        return 0;
    }
    case VTL_LINK_HAS_IMAGE_SIZE:
    case VTL_LINK_IMAGE_WIDTH:
    case VTL_LINK_IMAGE_HEIGHT: {
        const LinkClass *link = findLinkByText(text, Lookup::WithoutQuery);
        // A missing link gives 0 for this question, while width and height leave value untouched.
        if (id == VTL_LINK_HAS_IMAGE_SIZE)
            value = link ? link->hasImageDimensionsLocked() : 0;
        else if (link)
            value = id == VTL_LINK_IMAGE_WIDTH ? link->getImageWidthLocked() : link->getImageHeightLocked();
        return 0;
    }
    case VTL_LINK_SIZE:
        if (const LinkClass *link = findLinkByText(text, Lookup::Standard)) {
            const int64_t size = link->getContentLengthLocked();
            // Sizes beyond the 32-bit range are capped: 3000000000 bytes are reported as
            // 2147483647.
            value = size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(size);
        }
        return 0;
    case VTL_LINK_CHECK_TIME:
        if (const LinkClass *link = findLinkByText(text, Lookup::Standard)) {
            uint64_t start = 0, end = 0;
            link->getResponseTicksLocked(start, end);
            // The unsigned difference is cut to 32 bits, so a start of 1000 and an end of 1250
            // give 250. A link without the kResponseTimed flag gives -1, whatever its ticks hold.
            value = link->hasFlags(linkflag::kResponseTimed) ? static_cast<int32_t>(static_cast<uint32_t>(end - start))
                                                             : -1;
        }
        return 0;
    // All remaining ids are taken as media type questions, and mediaTypeAnswer refuses the unknown
    // ones with -3.
    default: value = mediaTypeAnswer(id, text); return 0;
    }
}

// The pointer leads into the text the lookup found and is not a copy made by keepWideString.
const char16_t *pathMapTarget(const char16_t *text, PathMapChoice choice)
{
    const StrStoreW *target = lookUpPathMap(text, choice);
    return target ? target->getString() : nullptr;
}

// The local out ends with this call, so texts built in it go through keepWideString and the host
// gets the kept pointer. Null means there is no link or no text.
const char16_t *linkText(int32_t id, const char16_t *text)
{
    EngineGlobalsClass &s = state();
    StrStoreW out;
    switch (id) {
    case VTL_LINK_STATUS:
    case VTL_LINK_MESSAGE:
    case VTL_LINK_SOURCE_TEXT:
    case VTL_LINK_CONTENT_TYPE: {
        const LinkClass *link = findLinkByText(text, Lookup::Standard);
        if (!link)
            return nullptr;
        // Returned straight from the link's own stored type, without a kept copy.
        if (id == VTL_LINK_CONTENT_TYPE)
            return link->getContentTypeLocked().getString();
        if (id == VTL_LINK_STATUS)
            link->getStatusTextLocked(out);
        else if (id == VTL_LINK_MESSAGE)
            link->getStringLocked(out, LinkClass::kMessage);
        else
            link->getSourceOrRedirectLocked(out, 1, 0);
        return s.keepWideString(out);
    }
    case VTL_PATH_MAP: return pathMapTarget(text, PathMapChoice::First);
    case VTL_PATH_MAP_WEB: return pathMapTarget(text, PathMapChoice::WebTarget);
    case VTL_PATH_MAP_LOCAL: return pathMapTarget(text, PathMapChoice::LocalTarget);
    case VTL_DECODED_TEXT:
        // Null is treated as empty text, so the host gets an empty string back, not null.
        out.setString(text ? text : u"");
        decodeCharacterReferences(out, 0);
        return s.keepWideString(out);
    case VTL_PATH_MAPPED: {
        StrStoreW target;
        // The call needs target as an argument, but only out goes to the host.
        ApplyPathMapping(out, text ? text : u"", target, nullptr, kPreferWebTarget);
        return s.keepWideString(out);
    }
    case VTL_CSS_REFERENCE_TEXT:
    case VTL_CSS_SYNTAX_TEXT: return cssReferenceText(id, text, out) ? s.keepWideString(out) : nullptr;
    // Accepted without a report, unlike the unknown ids below, though both give null.
    case 24009: return nullptr;
    default: reportDllError(-3, u"VTLGetString5W", kBadValueIdText); return nullptr;
    }
}

const char16_t *resolvedLink(int32_t handle, int32_t id, const char16_t *text)
{
    ValidatorBaseClass *object = findHandle(handle);
    if (!object)
        throw ValueError{0, kBadHandleText};
    // A wrong kind of handle and a wrong id give the same error. The cast below depends on this
    // test.
    if (object->handleType != ValidatorBaseClass::kResult ||
        (id != VTL_RESOLVE_DOCUMENT_LINK && id != VTL_RESOLVE_LINK))
        throw ValueError{0, kBadValueIdText};
    auto &result = static_cast<ResultClass &>(*object);
    const std::u16string_view link(text ? text : u"");
    StrStoreW out;
    const int32_t status =
        id == VTL_RESOLVE_DOCUMENT_LINK ? result.resolveDocumentLink(link, out) : result.resolveLink(link, out);
    // Only a negative status means failure; an empty resolved text is still returned as a string.
    return status < 0 ? nullptr : state().keepWideString(out);
}

// Runs a wide export for a narrow one in three steps: widen the text, call, and narrow the result
// into a kept string. Null from any step ends it with null.
template <class W>
const char *narrowed(const char16_t *fn, const char *text, W &&wideCall)
{
    std::u16string wide;
    // The empty literal only marks success, since a null from the guard has to mean that the
    // conversion failed.
    if (!guardPointerExport<const char>(fn, [&]() -> const char * {
            wide = ansiToWide(text ? std::string_view(text) : std::string_view());
            return "";
        }))
        return nullptr;
    // Called outside a guard because the wide exports passed in guard themselves.
    const char16_t *result = wideCall(wide.c_str());
    if (!result)
        return nullptr;
    return guardPointerExport<const char>(fn, [&] { return state().keepNarrowString(result); });
}

} // namespace

VTL_API const char16_t *VTLGetString5W(int32_t id, const char16_t *text)
{
    return guardPointerExport<const char16_t>(u"VTLGetString5W", [&] { return linkText(id, text); });
}

VTL_API const char *VTLGetString5(int32_t id, const char *text)
{
    return narrowed(u"VTLGetString5", text, [&](const char16_t *wide) { return VTLGetString5W(id, wide); });
}

VTL_API int32_t VTLGetInteger5W(int32_t id, const char16_t *text, int32_t *value)
{
    return guardExport(u"VTLGetInteger5W", -1, [&]() -> int32_t {
        if (!value)
            throw ValueError{-4, kNullValuePointerText};
        *value = -1;
        // The output was set to -1 just before, so a link that is not found shows as status 0 with
        // value -1.
        return linkNumber(id, text, *value);
    });
}

// A null value pointer is left for the wide form to refuse with -4.
VTL_API int32_t VTLGetInteger5(int32_t id, const char *text, int32_t *value)
{
    std::u16string wide;
    const int32_t failed = guardExport(u"VTLGetInteger5", -1, [&]() -> int32_t {
        wide = ansiToWide(text ? std::string_view(text) : std::string_view());
        return 0;
    });
    return failed < 0 ? failed : VTLGetInteger5W(id, wide.c_str(), value);
}

// A negative status replaces the value. A found link with a size of 1500 gives 1500, and an
// unknown link gives -1.
VTL_API int32_t VTLGetInteger5EZW(int32_t id, const char16_t *text)
{
    int32_t value = -1;
    const int32_t code = VTLGetInteger5W(id, text, &value);
    return code < 0 ? code : value;
}

VTL_API int32_t VTLGetInteger5EZ(int32_t id, const char *text)
{
    int32_t value = -1;
    const int32_t code = VTLGetInteger5(id, text, &value);
    return code < 0 ? code : value;
}

VTL_API const char16_t *VTLGetString8W(int32_t handle, int32_t id, const char16_t *text)
{
    return guardPointerExport<const char16_t>(u"VTLGetString8W", [&] { return resolvedLink(handle, id, text); });
}

VTL_API const char *VTLGetString8(int32_t handle, int32_t id, const char *text)
{
    return narrowed(u"VTLGetString8", text, [&](const char16_t *wide) { return VTLGetString8W(handle, id, wide); });
}

// The last two arguments are unnamed and ignored. Each path ends in null, but a bad handle,
// another kind of object or another id raises an error first.
VTL_API const char16_t *VTLGetString9W(int32_t handle, int32_t id, intptr_t, intptr_t)
{
    return guardPointerExport<const char16_t>(u"VTLGetString9W", [&]() -> const char16_t * {
        ValidatorBaseClass *object = findHandle(handle);
        if (!object)
            throw ValueError{0, kBadHandleText};
        if (object->handleType != ValidatorBaseClass::kResult || id != kNoValue)
            throw ValueError{0, kBadValueIdText};
        return nullptr;
    });
}
