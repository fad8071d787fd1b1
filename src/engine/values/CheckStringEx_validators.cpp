// The checks that hand their text to a value validator: dates and times, e-mail addresses, tel:
// and sms: links, custom element names, Content-Security-Policy, Feature-Policy and
// Referrer-Policy. Each leaves the validator's reason in its details variable for the message.
#include "engine/values/CheckStringEx.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"
#include "core/CustomElementName.h"
#include "core/Exception.h"
#include "engine/cores/BuiltinCores.h"
#include "language/InterpreterW.h"
#include "language/VariableStore.h"
#include "linkcheck/EmailProblemDetails.h"
#include "options/OptionFlags.h"
#include "validators/DateTimeStrings.h"
#include "validators/EmailAddress.h"
#include "validators/SecurityPolicies.h"
#include "validators/SmsUri.h"
#include "validators/ValueCheckResult.h"

#include <string>

namespace vtl {

namespace checkstringex {

namespace {

using DateValidator = bool (*)(std::u16string_view, ErrorStoreW *);

// Builds the name of the variable a check reports through: number 54 with the suffix "details"
// gives "checkstringex54details". The digits are widened one by one because std::to_string yields
// narrow characters.
std::u16string detailsName(uint32_t number, const char16_t *suffix)
{
    std::u16string name(u"checkstringex");
    for (const char c : std::to_string(number))
        name += static_cast<char16_t>(c);
    return name + suffix;
}

// Looks the variable up by name and adds it when it does not exist yet, so a caller can assign
// through the returned reference at once.
VariableStore &variable(InterpreterW &in, const std::u16string &name)
{
    return in.symbols.findOrAddInSlot(name, ProgramToken::kNoNameSlot)->value;
}

// The rendered status, or the empty text when the validator set none.
void storeStatus(InterpreterW &in, const std::u16string &name, const ErrorStoreW &status)
{
    StrStoreW text;
    status.getErrorText(text);
    variable(in, name).setString(text.view());
}

// This wrapper and its neighbours give the validators one common signature, so that they can be
// returned as a DateValidator or stand in a table. Callers pass a null status when they want the
// verdict without a reason.
bool dateOnly(std::u16string_view t, ErrorStoreW *s)
{
    return validateDateString(t, s);
}
bool monthOnly(std::u16string_view t, ErrorStoreW *s)
{
    return validateMonthString(t, s);
}
bool weekOnly(std::u16string_view t, ErrorStoreW *s)
{
    return validateWeekString(t, s);
}
bool yearlessOnly(std::u16string_view t, ErrorStoreW *s)
{
    return validateYearlessDateString(t, s);
}
bool timeOnly(std::u16string_view t, ErrorStoreW *s)
{
    return validateTimeString(t, s);
}
bool zoneOnly(std::u16string_view t, ErrorStoreW *s)
{
    // The shared signature has no room for the validator's middle argument, so it is fixed to null
    // here.
    return validateTimeZoneOffset(t, nullptr, s);
}
bool localDateTime(std::u16string_view t, ErrorStoreW *s)
{
    return validateLocalDateTimeString(t, s);
}
bool globalDateTime(std::u16string_view t, ErrorStoreW *s)
{
    return validateGlobalDateTimeString(t, s);
}
bool dateOrGlobal(std::u16string_view t, ErrorStoreW *s)
{
    return validateDateOrGlobalDateTimeString(t, s);
}
bool timestamp(std::u16string_view t, ErrorStoreW *s)
{
    return validateTimestampString(t, s);
}

// Null means that the number is not a check of one date or time form, and checkValidatorBacked
// relies on that to go on to its own switch. Check 62 is absent because it tries several forms.
DateValidator dateValidatorOf(uint32_t number) noexcept
{
    switch (number) {
    case 54: return globalDateTime;
    case 55: return dateOnly;
    case 56: return monthOnly;
    case 57: return weekOnly;
    case 58: return timeOnly;
    case 59: return localDateTime;
    case 63: return dateOrGlobal;
    case 79: return timestamp;
    default: return nullptr;
    }
}

// Checks 54 to 59, 63 and 79: one validator, its first problem as the details.
int32_t checkDateTime(const CheckCall &call, uint32_t number, DateValidator validate)
{
    const std::u16string name = detailsName(number, u"details");
    // A missing text fails with the literal word "nullptr" as its details, which keeps it apart
    // from an empty text, whose details come from the validator.
    if (!call.text) {
        variable(call.in, name).setString(u"nullptr");
        return 0;
    }
    const std::u16string_view text = call.text->view();
    // The first run passes no status, so a valid value costs no error record. The placeholder test
    // runs only for a text the validator refused.
    if (validate(text, nullptr) || passPlaceholder(call, 0) == 1)
        return 1;
    ErrorStoreW status;
    // The same validator runs again on the same text, this time to collect the reason; its result
    // is already known to be a failure.
    validate(text, &status);
    storeStatus(call.in, name, status);
    return 0;
}

// The status parameter is ignored, so a refused year gives no reason; it exists to fit the
// DateValidator signature.
bool isYear(std::u16string_view t, ErrorStoreW *)
{
    return isDigitString(t, 4, datetimeopt::kNotAllZeros);
}
bool duration(std::u16string_view t, ErrorStoreW *s)
{
    return validateDurationString(t, s);
}

// Check 62: any date or time value, as a time element's datetime holds.
int32_t checkAnyDateTime(const CheckCall &call)
{
    const std::u16string name = detailsName(62, u"details");
    if (!call.text) {
        variable(call.in, name).setString(u"nullptr");
        return 0;
    }
    // One accepting form is enough, so the order affects how soon the loop ends but not the
    // result. No status is passed, since nine refusals say nothing about a value that the tenth
    // accepts.
    static constexpr DateValidator kForms[] = {monthOnly, dateOnly,       yearlessOnly, timeOnly, localDateTime,
                                               zoneOnly,  globalDateTime, weekOnly,     isYear,   duration};
    const std::u16string_view text = call.text->view();
    // An empty text skips all the forms; unless the placeholder test accepts it, it fails with
    // empty details.
    if (!text.empty())
        for (const DateValidator validate : kForms)
            if (validate(text, nullptr))
                return 1;
    if (passPlaceholder(call, 0) == 1)
        return 1;
    // The details guess at the form meant: a "T" asks for a date and time.
    ErrorStoreW status;
    // "2024-13-01T10:00Z" has both letters and is explained as a global date and time; without the
    // "Z" it is explained as a local one. A text with no "T", such as "2024-13", leaves the status
    // unset and the details empty.
    if (text.find_first_of(u"Tt") != std::u16string_view::npos) {
        if (text.find_first_of(u"Zz") != std::u16string_view::npos)
            validateGlobalDateTimeString(text, &status);
        else
            validateLocalDateTimeString(text, &status);
    }
    storeStatus(call.in, name, status);
    return 0;
}

// Check 39: an e-mail address.
// Flag of check 39: the address comes from a "mailto:" URL, percent-encoded. Whatever its address,
// such a URL is valid: what the check finds is advice about delivery, a warning at most.
constexpr int32_t kMailtoAddress = 0x2;

// The caller must have tested the character as a hex digit, as there is no error result. Setting
// bit 0x20 folds upper case to lower: "B" becomes "b", which gives 1 + 10 = 11.
int hexValue(char16_t c) noexcept
{
    return c <= u'9' ? c - u'0' : (c | 0x20) - u'a' + 10;
}

// The text with its "%XX" escapes decoded as UTF-8 bytes, as a mail client reads a mailto: URL;
// "+" stays itself and "%00" is kept as written.
StrStoreW percentDecoded(std::u16string_view text)
{
    std::u16string out;
    std::string bytes;
    // Decoded bytes are held back until the run of escapes ends, because one character may span
    // several: "%C3%A9" must reach the UTF-8 conversion as two bytes together to become a single
    // "é".
    const auto flush = [&] {
        if (bytes.empty())
            return;
        StrStoreW part;
        part.setStringFromUtf8(bytes.data(), bytes.size(), 0);
        out += part.view();
        bytes.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text, so a cut-off escape such as "%4" at the end is
        // copied as ordinary characters.
        if (text[i] == u'%' && i + 2 < text.size() && cc::isHexDigit(text[i + 1]) && cc::isHexDigit(text[i + 2])) {
            const int byte = hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]);
            // A zero byte falls through to the plain copy below, which writes the "%"; the two
            // zeros then follow as ordinary characters.
            if (byte != 0) {
                bytes.push_back(static_cast<char>(byte));
                i += 2;
                continue;
            }
        }
        // Pending bytes must go out before the plain character, or the output would lose its
        // order. The call after the loop does the same for a text that ends in an escape.
        flush();
        out.push_back(text[i]);
    }
    flush();
    return StrStoreW(std::u16string_view(out));
}

// Order matters here: the switched-off option is tested first, so with it set even a missing text
// passes instead of throwing.
int32_t checkEmail(const CheckCall &call)
{
    if (call.in.optionFlag(optflag::kEmailChecksOff))
        return 1;
    if (!call.text)
        throw Exception(u"2012100500: string is NULL");
    StrStoreW decoded;
    // Decoding is needed only when the flag is set and a "%" occurs; otherwise the caller's text
    // is used directly, without a copy.
    const bool mailto = (call.flags & kMailtoAddress) && call.text->view().find(u'%') != std::u16string_view::npos;
    if (mailto)
        decoded = percentDecoded(call.text->view());
    const StrStoreW &address = mailto ? decoded : *call.text;
    int32_t code = 0;
    // An empty address skips the validator and goes on to the failure path with code 0. For other
    // texts a code of 0 or above means acceptance, and a negative one is passed on to be
    // described.
    if (address.isNotEmpty()) {
        const uint32_t options = call.in.optionFlag(optflag::kTemplateIntegration)
                                     ? emailopt::kCutQuery | emailopt::kTemplatePlaceholders
                                     : emailopt::kCutQuery;
        code = validateEmailAddress(&address, options);
        if (code >= 0)
            return 1;
    }
    VariableStore details;
    bool error = true;
    describeEmailAddressResult(details, address, code, &error);
    variable(call.in, u"checkstringex39details") = details;
    // The type is 16 only when the description calls it an error and the address is not from a
    // mailto: URL; in the other cases it is 8.
    setIntValue(call.in, u"checkstringex39msgtype", error && !(call.flags & kMailtoAddress) ? 16 : 8);
    return 0;
}

// Check 65: a tel: link; its findings carry their own message ids.
int32_t checkTel(const CheckCall &call)
{
    if (!call.text)
        return 0;
    ValueCheckResult record;
    record.checkTelUri(*call.text);
    if (!record.errors.hasError() && !record.warnings.hasError())
        return 1;
    setIntValue(call.in, u"checkstringex65msgid", record.lastMessageId);
    // Errors take precedence: when the record holds both kinds, the details come from the errors
    // and the type is 16. Warnings alone still fail the check, with type 8.
    const bool error = record.errors.hasError();
    storeStatus(call.in, u"checkstringex65details", error ? record.errors : record.warnings);
    setIntValue(call.in, u"checkstringex65msgtype", error ? 16 : 8);
    return 0;
}

// Check 66: an sms: link.
int32_t checkSms(const CheckCall &call)
{
    if (!call.text)
        return 0;
    if (validateSmsUri(call.text->getString(), nullptr))
        return 1;
    ErrorStoreW status;
    validateSmsUri(call.text->getString(), &status);
    storeStatus(call.in, u"checkstringex66details", status);
    return 0;
}

// Check 101: a custom element name.
int32_t checkCustomName(const CheckCall &call)
{
    // A missing text is treated as an empty name, so the validator decides on it and supplies the
    // reason.
    const std::u16string_view name = call.text ? call.text->view() : std::u16string_view();
    if (validateCustomElementName(name))
        return 1;
    ErrorStoreW status;
    validateCustomElementName(name, &status);
    storeStatus(call.in, u"checkstringex101details", status);
    return 0;
}

// Checks 45, 46 and 49: the findings go to the details array as "checkmsgtext" and
// "checkmsgtype", beside the directive names met.
int32_t checkPolicy(const CheckCall &call, uint32_t number)
{
    if (!call.text)
        return 0;
    PolicyFindings findings;
    const bool valid =
        number == 49
            ? checkFeaturePolicy(call.text->view(), (call.flags & kHeaderPolicy) != 0, findings)
            : checkContentSecurityPolicy(call.text->view(), number == 45 ? cspmode::kMeta : cspmode::kHeader, findings);
    if (valid)
        return 1;
    VariableStore details;
    // Looks up an element of the details array by its text key; the result is dereferenced without
    // a test, so the lookup has to yield an element.
    const auto element = [&details](const char16_t *key) -> VariableStore & {
        VariableStore name;
        name.setString(key);
        return *details.getElementByKey(name, 0);
    };
    if (number != 49) {
        VariableStore &set = element(u"directiveset");
        for (uint32_t i = 0; i < findings.directives.walkLength(); ++i) {
            // The directive name serves as the key and 1 as a mere marker, so the set answers
            // whether a directive was met, not how often or where.
            VariableStore name;
            name.setString(findings.directives.itemOrEmpty(i).view());
            if (VariableStore *entry = set.getElementByKey(name, 0))
                entry->setInt(1);
        }
    }
    element(u"checkmsgtext").setString(findings.text.view());
    element(u"checkmsgtype").setInt(findings.messageType());
    // The local array is handed over by a move, so it must be complete by this point.
    variable(call.in, detailsName(number, u"details")).move(details);
    return 0;
}

// Check 47: a Referrer-Policy token; otherwise the tokens to choose from.
int32_t checkReferrerPolicy(const CheckCall &call)
{
    // A missing or empty text skips the token test and goes straight to the list of choices.
    if (call.text && call.text->isNotEmpty()) {
        try {
            if (isReferrerPolicyToken(call.text->view()))
                return 1;
        } catch (const Exception &e) {
            rethrowNamed(u"2016063001", e);
        }
    }
    StringArrayStore tokens;
    tokens.addFromTable(referrerPolicyTokens(), 1, 1);
    StrStoreW list;
    tokens.joinAsList(list, StringArrayStore::kListOr);
    setStringValue(call.in, u"checkstringex47list", &list);
    return 0;
}

} // namespace

// An empty optional means that the number does not belong to this group, which differs from 0, a
// failed check. A new check needs a case here or in dateValidatorOf.
std::optional<int32_t> checkValidatorBacked(const CheckCall &call, uint32_t number)
{
    if (const DateValidator validate = dateValidatorOf(number))
        return checkDateTime(call, number, validate);
    switch (number) {
    case 39: return checkEmail(call);
    case 45:
    case 46:
    case 49: return checkPolicy(call, number);
    case 47: return checkReferrerPolicy(call);
    case 62: return checkAnyDateTime(call);
    case 65: return checkTel(call);
    case 66: return checkSms(call);
    case 101: return checkCustomName(call);
    default: return std::nullopt;
    }
}

} // namespace checkstringex

} // namespace vtl
