// The error status handed from operation to operation: a code and an accumulated text.
//
// Code 0 means no error; the text then means nothing. A text-only error carries the code
// 2019052500, which rendering leaves out. Successive errors are joined by "; ".
#pragma once

#include "core/StrStoreW.h"

#include <cstdint>
#include <string>

namespace vtl {

class ErrorStoreW {
public:
    // The code of an error given only as a text.
    static constexpr int32_t kTextOnlyCode = 2019052500;

    ErrorStoreW() noexcept = default;
    ErrorStoreW(const ErrorStoreW &other);
    ErrorStoreW &operator=(const ErrorStoreW &other);
    ~ErrorStoreW();

    bool hasError() const noexcept { return code_ != 0; }
    int32_t code() const noexcept { return code_; }
    // The recorded text, never empty; null when there is none.
    const StrStoreW *text() const noexcept { return code_ ? text_ : nullptr; }

    // Code 0 with an empty text clears the status; code 0 otherwise means text-only.
    void set(int32_t code, const StrStoreW &text);
    void set(int32_t code, const char16_t *text);
    // printf-style text; the conversions take, in turn, s1, i1, s2 and i2. Without any argument
    // the template is stored as it stands.
    void setf(int32_t code, const char16_t *format, const char16_t *s1, const char16_t *s2 = nullptr, int32_t i1 = 0,
              int32_t i2 = 0);
    // Joins the text to what is recorded; the code becomes this one.
    void addError(int32_t code, const char16_t *text);
    void addFrom(const ErrorStoreW &other);
    // For collectors of independent complaints: the status is made in the slot on the first one.
    static void addToSlot(ErrorStoreW **slot, const char16_t *text);
    static void addToSlotStr(ErrorStoreW **slot, const StrStoreW &text);

    // Rendering: "<code>: <text>", the text alone for text-only errors, nothing without error.
    StrStoreW &getErrorText(StrStoreW &out) const;
    static StrStoreW &appendTo(StrStoreW &out, const ErrorStoreW &status);
    // As appendTo; "(no error)" for a null status.
    static StrStoreW &describe(StrStoreW &out, const ErrorStoreW *status);
    // Hands the rendered error and the caption to notice (the platform's error notice, as a rule);
    // nothing without error. The string layer knows no dialogs, so the caller names the way out.
    using NoticeFunction = void (*)(std::u16string_view text, std::u16string_view caption);
    void showMessageBox(const char16_t *caption, NoticeFunction notice) const;

private:
    std::u16string rendered() const;
    void clearError() noexcept;
    void setText(int32_t code, std::u16string_view text);

    StrStoreW *text_ = nullptr;
    int32_t code_ = 0;
};

} // namespace vtl
