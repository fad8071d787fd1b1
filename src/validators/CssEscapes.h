// Scanners for CSS escapes and identifiers over zero-terminated wide text, shared by the CSS
// parser and the attribute-value checks. The end of the text is its terminating zero.
#pragma once

namespace vtl {

// The code unit a backslash escape stands for; `backslash` points at the backslash. Hex digits
// (up to 6, one following white-space unit taken too) of value 0 or above 0xFFFF give U+FFFD, as
// does a backslash at the end of the text. `end`, when given, is set past the escape.
char16_t parseCssHexEscape(const char16_t *backslash, const char16_t **end = nullptr) noexcept;

// Each steps the cursor over what it recognises and returns true; false leaves the cursor alone.
// A backslash, 1 to 6 hex digits and one optional white-space unit (CR LF counts as one).
bool consumeCssHexEscape(const char16_t **cursor) noexcept;
// A hex escape, or a backslash and any unit but LF, FF, CR or the end of the text.
bool consumeCssEscape(const char16_t **cursor) noexcept;
// An optional '-', then an ASCII letter, '_' or an escape, then ASCII letters, digits, '_', '-',
// escapes and code units from 238 up. A backslash that starts no escape ends the identifier.
bool consumeCssIdentifier(const char16_t **cursor) noexcept;

} // namespace vtl
