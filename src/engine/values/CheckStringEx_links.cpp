// The checks of link values: fragment-only links, default documents, addresses joined by
// semicolons, backslashes and doubled slashes, URL schemes, URLs with demands, "data:" URLs and
// the media types of linked resources.
#include "engine/values/CheckStringEx.h"

#include "core/CharClass.h"
#include "core/StrStoreW.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/base/EngineFlags.h"
#include "engine/values/LinkCheckerServices.h"
#include "engine/base/CheckView.h"
#include "language/InterpreterW.h"
#include "linkcheck/LinkClass.h"
#include "platform/url/LinkSchemes.h"
#include "platform/url/UrlStoreW.h"
#include "validators/LinkValues.h"
#include "validators/MediaTypes.h"
#include "validators/ValueHelpers.h"

namespace vtl {

LinkCheckerServices &linkCheckerServices() noexcept
{
    static constinit LinkCheckerServices services;
    return services;
}

namespace checkstringex {

namespace {

int32_t yes(bool condition) noexcept
{
    return condition ? 1 : 0;
}

std::u16string_view withoutLeadingSpace(std::u16string_view text) noexcept
{
    size_t i = 0;
    while (i < text.size() && cc::isHtmlSpace(text[i]))
        ++i;
    return text.substr(i);
}

// Check 12: with kLeaveDetails the name and the link without it are left for the message.
int32_t checkDefaultDocument(const CheckCall &call, std::u16string_view text)
{
    // Asked of every link: the parts go into the interpreter's scratch strings.
    PooledString name(call.in.stringPool);
    PooledString recommended(call.in.stringPool);
    if (!findDefaultDocumentName(text, *name, *recommended))
        return 0;
    if (call.flags & kLeaveDetails) {
        setStringValue(call.in, u"checkstringex12docname", &*name);
        setStringValue(call.in, u"checkstringex12recommendedurl", &*recommended);
    }
    return 1;
}

// Check 75: a "data:" URL as the link checker judges it.
int32_t checkDataUrl(const CheckCall &call)
{
    const auto check = linkCheckerServices().checkDataUrl;
    if (!check)
        return 1;
    uint32_t options = (call.flags & kDataUriBrief) ? LinkClass::kDataUriBrief : 0;
    const CheckView engine = CheckView::of(call.in);
    if (engine && (engine.stateWord() & enginestate::kStandardsCompliantMode))
        options |= LinkClass::kDataUriCharacters;
    DataUrlFindings findings;
    check(*call.text, options, (call.flags & kDataUriCheckMediaType) != 0, findings);
    if (findings.resultCategory == 3) {
        setStringValue(call.in, u"checkstringex75details", &findings.resultText);
        return 0;
    }
    if ((call.flags & kDataUriCheckMediaType) && findings.mediaTypeProblem) {
        setStringValue(call.in, u"checkstringex75details", &findings.mediaTypeText);
        return 0;
    }
    if ((call.flags & kDataUriMediaType) && findings.contentType.isNotEmpty())
        setStringValue(call.in, u"checkstringex75mediatype", &findings.contentType);
    return 1;
}

// Check 78: the URL parses and meets the demands of the flags. With flag 0x20 a relative URL
// resolves against the document's base; flag 0x40 marks the href of a "base" element, which
// resolves against the document's address and, for the first one, becomes that base.
int32_t checkUrl(const CheckCall &call, std::u16string_view text)
{
    const uint32_t flags = static_cast<uint32_t>(call.flags);
    const CheckView engine = CheckView::of(call.in);
    const UrlStoreW *base = nullptr;
    if (engine && (flags & urldemand::kBaseElement)) {
        base = engine.documentAddressBase();
        engine.takeBaseElementHref(text);
    } else if (engine && (flags & urldemand::kResolve)) {
        base = engine.valueUrlBase();
    }
    // A scheme-relative URL ("//host/...") names a host of the web. Against a file's own URL it
    // would name a file share, where a port or a user name fails: a page read from a file is
    // still meant for the web.
    std::u16string webUrl;
    const std::u16string_view link = withoutLeadingSpace(text);
    if (base && base->schemeIs(u"file") && link.starts_with(u"//")) {
        webUrl = u"http:";
        webUrl += link;
        text = webUrl;
    }
    StrStoreW details;
    if (checkUrlDemands(text, flags, details, base))
        return 1;
    setStringValue(call.in, u"checkstringex78details", &details);
    return 0;
}

// Check 83: with kEmptyTypePasses an empty or blank type passes (JavaScript is the default).
int32_t checkJavaScriptType(const CheckCall &call, std::u16string_view text)
{
    if (answerMediaTypeQuestion(mediatypeid::kJavaScript, text) > 0)
        return 1;
    return yes((call.flags & kEmptyTypePasses) && withoutLeadingSpace(text).empty());
}

} // namespace

std::optional<int32_t> checkLinkValue(const CheckCall &call, uint32_t number)
{
    const bool present = call.text != nullptr;
    const std::u16string_view text = present ? call.text->view() : std::u16string_view();
    switch (number) {
    case 4: return yes(isFragmentOnlyLink(text));
    case 12: return checkDefaultDocument(call, text);
    case 13: return yes(hasSemicolonSeparatedAddresses(text));
    case 16: return yes(hasBackslashInLink(text));
    case 17: return yes(hasDoubledSlashInPath(text));
    case 23: return yes(startsWithLinkScheme(withoutLeadingSpace(text)));
    case 53: return yes(present && hasUriSchemePrefix(text));
    case 75: return present ? checkDataUrl(call) : 0;
    case 78: return present ? checkUrl(call, text) : 0;
    case 80: return yes(present && answerMediaTypeQuestion(mediatypeid::kAudio, text) > 0);
    case 81: return yes(present && answerMediaTypeQuestion(mediatypeid::kImage, text) > 0);
    case 82: return yes(present && answerMediaTypeQuestion(mediatypeid::kVideo, text) > 0);
    case 83: return present ? checkJavaScriptType(call, text) : 0;
    default: return std::nullopt;
    }
}

} // namespace checkstringex

} // namespace vtl
