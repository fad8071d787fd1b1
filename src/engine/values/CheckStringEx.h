// The attribute-value checks by number: one text (or a list of names) checked by a check number,
// with a verdict as the result and details left in interpreter variables whose names begin
// "checkstringex" and the number. Configuration programs reach it through checkStringEx(); the
// engine, the compiled-in checks and the CSS and header checkers call it directly.
#pragma once

#include <cstdint>
#include <optional>

namespace vtl {

class ErrorStoreW;
class InterpreterW;
class StrStoreW;
class StringArrayStore;

// Text and list null: error 2006051203 on the status and 0. Unknown numbers give 0 and do nothing.
int32_t checkStringExRP(InterpreterW &in, ErrorStoreW &status, int32_t flags, uint32_t number, const StrStoreW *text,
                        const StringArrayStore *list);

// Gives the general built-ins of the rule language the value checks, the value strings and the
// conversions; called once at library attach, after installEngineBuiltinServices.
void installValueCheckServices();

namespace checkstringex {

// What every check is handed.
struct CheckCall {
    InterpreterW &in;
    // The running program's; the checks that run compiled-in checks hand it on.
    ErrorStoreW &status;
    int32_t flags;
    const StrStoreW *text; // may be null
    const StringArrayStore *list;
};

// Bits of CheckCall::flags (the program's first argument of checkStringEx()). Each check reads
// its own; the comment says which.
constexpr int32_t kPlaceholderPasses = 0x1;     // the checks that call passPlaceholder
constexpr int32_t kLeaveDetails = 0x1;          // 3, 12: leave the advice or the names for the message
constexpr int32_t kSkipLongText = 0x1;          // 15: a text over 100 units is not checked
constexpr int32_t kDetailsOnly = 0x1;           // 20: the lists only; the verdict is always 0
constexpr int32_t kCodeOnly = 0x1;              // 27: the type's code, without the newer-version checks
constexpr int32_t kUnknownAsText = 0x2;         // 27: an unknown type answers the code of "text"
constexpr int32_t kCallerList = 0x2;            // 20, 21, 25: the names are the caller's list
constexpr int32_t kRecordRoles = 0x1;           // 34: the document records the role generations used
constexpr int32_t kAria11Note = 0x2;            // 34: a WAI-ARIA 1.1 role draws the compatibility note
constexpr int32_t kHeaderPolicy = 0x1;          // 49: the policy comes from an HTTP header
constexpr int32_t kGoogleOnly = 0x1;            // 64: only Google's crawler names
constexpr int32_t kAmpViewport = 0x1;           // 67: a width=device-width, scale-1 viewport is recorded for AMP
constexpr int32_t kDataUriBrief = 0x1;          // 75: messages without the syntax reminder
constexpr int32_t kDataUriMediaType = 0x2;      // 75: leave the media type the URL names
constexpr int32_t kDataUriCheckMediaType = 0x4; // 75: judge that media type too
constexpr int32_t kEmptyTypePasses = 0x1;       // 83: an empty or blank type passes (JavaScript is the default)

// Placeholder leniency of kPlaceholderPasses: after a failed test, 1 when the engine has
// server-side placeholders enabled and the text holds one; without an engine the failed result.
int32_t passPlaceholder(const CheckCall &call, int32_t failed);

// The families; each answers its own numbers and nothing for any other.
std::optional<int32_t> checkTextForm(const CheckCall &call, uint32_t number);
std::optional<int32_t> checkFontFamilies(const CheckCall &call, uint32_t number);
std::optional<int32_t> checkVocabulary(const CheckCall &call, uint32_t number);
std::optional<int32_t> checkLinkValue(const CheckCall &call, uint32_t number);
std::optional<int32_t> checkContentValue(const CheckCall &call, uint32_t number);
std::optional<int32_t> checkValidatorBacked(const CheckCall &call, uint32_t number);

} // namespace checkstringex

} // namespace vtl
