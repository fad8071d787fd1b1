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

// Placeholder leniency of bit 0x1: after a failed test, 1 when the engine has server-side
// placeholders enabled and the text holds one; without an engine the failed result.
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
