/*
 * Answers questions about media types, from a fixed table for the JavaScript types and from the
 * media-type classifier for the others. answerMediaTypeQuestion picks the test by number; the
 * image, audio and video questions first narrow the type by its prefix and then need
 * isKnownMediaType to agree.
 */
#include "validators/MediaTypes.h"

#include "core/CharClass.h"
#include "core/MediaTypeCheckClass.h"
#include "core/StrStoreW.h"
#include "validators/FixedNameList.h"

namespace vtl {

namespace {

constexpr std::u16string_view kJavaScriptTypes[] = {
    u"application/ecmascript", u"application/javascript", u"application/x-ecmascript", u"application/x-javascript",
    u"text/ecmascript",        u"text/javascript",        u"text/javascript1.0",       u"text/javascript1.1",
    u"text/javascript1.2",     u"text/javascript1.3",     u"text/javascript1.4",       u"text/javascript1.5",
    u"text/jscript",           u"text/livescript",        u"text/x-ecmascript",        u"text/x-javascript"};

bool isKnownOfKind(std::u16string_view type, std::u16string_view prefix, bool flashToo)
{
    // With flashToo the Flash type counts too, though its top-level type is "application"; it must
    // still pass isKnownMediaType.
    const bool kind =
        cc::startsWithNoCase(type, prefix) || (flashToo && cc::equalsNoCase(type, u"application/x-shockwave-flash"));
    return kind && isKnownMediaType(type);
}

} // namespace

bool isJavaScriptMediaType(std::u16string_view type) noexcept
{
    return inListNoCase(kJavaScriptTypes, type);
}

bool isKnownMediaType(std::u16string_view type)
{
    if (type.empty())
        return false;
    const StrStoreW text(type);
    MediaTypeCheckClass record;
    if (!isMediaTypeSyntaxValid(text.getString(), record))
        return false;
    // Reached only when the syntax is valid. Classification bits other than the two tested below
    // do not make the type unknown.
    record.check(text);
    return !(record.classification & (MediaTypeCheckClass::kIncorrect | MediaTypeCheckClass::kUnknownTopLevel));
}

int32_t answerMediaTypeQuestion(int32_t identifier, std::u16string_view type)
{
    switch (identifier) {
    case mediatypeid::kJavaScript: return isJavaScriptMediaType(type) ? 1 : 0;
    case mediatypeid::kImage: return isKnownOfKind(type, u"image/", false) ? 1 : 0;
    case mediatypeid::kAudio: return isKnownOfKind(type, u"audio/", true) ? 1 : 0;
    case mediatypeid::kVideo: return isKnownOfKind(type, u"video/", true) ? 1 : 0;
    // This is not a "no": callers must compare with 1, since -1 is true as a condition.
    default: return -1;
    }
}

} // namespace vtl
