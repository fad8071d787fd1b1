// The checks of vocabularies: character encodings, language codes, input types, link types,
// WAI-ARIA roles, icon sizes, meta and http-equiv names, crawler names, element and DOM names.
#include "engine/values/CheckStringEx.h"

#include "core/StrStoreW.h"
#include "engine/base/CheckView.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/base/DocTypeFlags.h"
#include "engine/base/EngineFlags.h"
#include "engine/base/MsgPost.h"
#include "language/InterpreterW.h"
#include "messages/MessageCategories.h"
#include "validators/AriaRoleNames.h"
#include "validators/LanguageCodes.h"
#include "validators/LinkTypes.h"
#include "validators/ValueHelpers.h"
#include "validators/Vocabularies.h"
#include "validators/WordSets.h"

namespace vtl::checkstringex {

namespace {

int32_t yes(bool condition) noexcept
{
    return condition ? 1 : 0;
}

bool isAttributeProgram(const InterpreterW &in) noexcept
{
    return (in.programType & (progtype::kAttribute | progtype::kAttributeValue)) != 0;
}

// Check 3: with kLeaveDetails a failed code leaves its advice.
int32_t checkLanguageCode(const CheckCall &call, std::u16string_view text)
{
    if (!(call.flags & kLeaveDetails))
        return yes(isLanguageCodeAcceptable(text, nullptr));
    StrStoreW advice;
    if (isLanguageCodeAcceptable(text, &advice))
        return 1;
    setStringValue(call.in, u"checkstringex3append", &advice);
    return 0;
}

// Check 27: the type's code; in attribute programs the newer-version checks of its group run.
int32_t checkInputType(const CheckCall &call, std::u16string_view text)
{
    const int32_t code = inputTypeCode(text);
    if (!code)
        return (call.flags & kUnknownAsText) ? inputtype::kText : 0;
    if (call.flags & kCodeOnly)
        return code;
    if (isAttributeProgram(call.in)) {
        const char group = inputTypeGroup(code);
        if (group)
            runCompiledCheck(call.in, &call.status, group == 'A' ? 65 : 96, 1);
    }
    return code;
}

// Check 29: every word of a rel or rev value is a link type.
int32_t checkLinkTypes(const CheckCall &call)
{
    if (!call.text)
        return 1;
    LinkTypeFindings findings;
    if (checkLinkTypeList(call.text->view(), findings))
        return 1;
    setStringValue(call.in, u"checkstringex29badlist", &findings.badList);
    setIntValue(call.in, u"checkstringex29badlistnum", findings.badCount);
    setStringValue(call.in, u"checkstringex29badmsgappend", &findings.hints);
    return 0;
}

// Check 34: the role's number; with kRecordRoles the document records the role generations it
// uses, with kAria11Note a WAI-ARIA 1.1 role in an attribute program draws the compatibility message.
int32_t checkAriaRole(const CheckCall &call, std::u16string_view text)
{
    const int32_t role = findAriaRole(text);
    const CheckView engine = CheckView::of(call.in);
    if (call.flags & kRecordRoles) {
        if (role == 0)
            return 0;
        const uint32_t bits = role < kFirstAria11Role ? doctype::kAria : doctype::kAria | doctype::kAria11;
        if (engine)
            engine.docTypeFlagsWord() |= bits;
        if (role < kFirstAria11Role)
            return role;
    }
    if (!(call.flags & kAria11Note) || role < kFirstAria11Role || !engine || !isAttributeProgram(call.in))
        return role;
    StrStoreW counter(u"waiariarole11compatmsgcount_");
    counter << ariaRoleName(role);
    if (incrementVariable(call.in, counter.view()) > 3)
        return role;
    LocationRecord where;
    ErrorStoreW located;
    getAttLocationByIndex(call.in, where, located, engine.currentAttIndex(), 1, nullptr);
    StrStoreW message;
    message << u"The \"" << text << u"\" role is a WAI-ARIA 1.1 role and is not WAI-ARIA 1.0 compatible. This "
            << u"message is displayed up to 3 times.";
    addMessage(call.in, &call.status, postbits::kCondition | postbits::kAccessibility, 2017031401,
               findingtype::kMessage, msgcat::kWaiAriaGenCompat, message, &where);
    return role;
}

int32_t checkIconSizeList(const CheckCall &call, std::u16string_view text)
{
    StrStoreW problem;
    if (checkIconSizes(text, problem))
        return 1;
    setStringValue(call.in, u"checkstringex37badlist", &problem);
    return 0;
}

// Check 50: a known meta name; the further names count unless standards compliance is asked for.
int32_t checkMetaName(const CheckCall &call, std::u16string_view text)
{
    if (isKnownMetaName(text))
        return 1;
    const CheckView engine = CheckView::of(call.in);
    return yes(engine && !(engine.stateWord() & enginestate::kVendorPrefixesNotSilent) && isFurtherMetaName(text));
}

// Check 68: a meta name whose letter case matters is written in it.
int32_t checkMetaNameCase(const CheckCall &call, std::u16string_view text)
{
    const std::u16string_view entry = exactCaseMetaName(text);
    if (entry.empty() || entry == text)
        return 1;
    const StrStoreW name(entry);
    setStringValue(call.in, u"checkstringex68name", &name);
    return 0;
}

// Check 32: an encoding name, or a placeholder that stands for one.
int32_t checkEncodingOrPlaceholder(const CheckCall &call)
{
    if (isCharacterEncodingName(call.text->view()))
        return 1;
    const CheckView engine = CheckView::of(call.in);
    return yes(engine && engine.serverSidePlaceholderCount() > 0 && engine.hasServerSidePlaceholder(call.text, 1));
}

} // namespace

std::optional<int32_t> checkVocabulary(const CheckCall &call, uint32_t number)
{
    const std::u16string_view text = call.text ? call.text->view() : std::u16string_view();
    switch (number) {
    case 29: return checkLinkTypes(call);
    default: break;
    }
    // The others take nothing from a missing text.
    const bool present = call.text != nullptr;
    switch (number) {
    case 1: return yes(present && isCharacterEncodingName(text));
    case 3: return present ? checkLanguageCode(call, text) : 0;
    case 27: return checkInputType(call, text);
    case 32: return present ? checkEncodingOrPlaceholder(call) : 0;
    case 34: return present ? checkAriaRole(call, text) : 0;
    case 37: return checkIconSizeList(call, text);
    case 50: return yes(present && checkMetaName(call, text));
    case 51: return yes(present && isExtraMetaName(text));
    case 52: return yes(present && isHttpEquivName(text));
    case 64: return yes(present && isCrawlerName(text, call.flags & kGoogleOnly));
    case 68: return present ? checkMetaNameCase(call, text) : 1;
    case 71: return yes(present && isTextContentMetaName(text));
    case 72: return yes(present && isUrlContentMetaName(text));
    case 73: return yes(present && isXUaCompatibleValue(text));
    case 76: return yes(present && isBodyOkLinkType(text));
    case 77: return yes(present && isTwoLetterLanguageCode(text));
    case 100: return yes(present && isFormControlName(text));
    case 103: return yes(present && isFocusableElementName(text));
    case 104: return yes(present && isMediaElementName(text));
    case 110: return yes(present && isDomPropertyName(text));
    default: return std::nullopt;
    }
}

} // namespace vtl::checkstringex
