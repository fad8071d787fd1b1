// Windows code pages on top of ICU converters, and the table of charset names.
//
// The "ANSI" code page (CP_ACP) is windows-1252 and the OEM code page is 437, whatever the
// process locale. The two conversion functions keep the contract of the platform calls that
// the engine was designed around: a count of -1 measures up to and including the terminator,
// a null or zero-sized output asks for the size needed, and 0 means failure (an unsupported
// code page, an output that is too small, or invalid input under the strict flags).
#pragma once

#include <cstdint>

namespace vtl {

constexpr int CP_ACP = 0;
constexpr int CP_OEMCP = 1;
constexpr int CP_MACCP = 2;
constexpr int CP_THREAD_ACP = 3;
constexpr int CP_UTF7 = 65000;
constexpr int CP_UTF8 = 65001;

// Decoding flags. Without MB_ERR_INVALID_CHARS invalid input becomes U+FFFD (or the code
// page's own substitute); other flags have no effect.
constexpr uint32_t MB_PRECOMPOSED = 0x1;
constexpr uint32_t MB_ERR_INVALID_CHARS = 0x8;
// Encoding flag: fail on a unit that cannot be encoded (such as a lone surrogate).
constexpr uint32_t WC_ERR_INVALID_CHARS = 0x80;

// The ICU converter behind a code page, or null when it is not supported.
const char *codePageConverterName(int codePage) noexcept;
bool isValidCodePage(int codePage) noexcept;

// Bytes to UTF-16 units; the number of units written (or needed), 0 on failure.
int multiByteToWideChar(int codePage, uint32_t flags, const char *bytes, int count, char16_t *out, int outUnits);

// UTF-16 units to bytes; the number of bytes written (or needed), 0 on failure. A unit that
// the code page cannot hold becomes `defaultChar` ("?" when null) and sets `usedDefault`;
// the Unicode code pages substitute U+FFFD instead and never set it.
int wideCharToMultiByte(int codePage, uint32_t flags, const char16_t *text, int count, char *out, int outBytes,
                        const char *defaultChar, bool *usedDefault);

// The code page of a charset name (ignoring ASCII case), or -1.
int getCodePageFromCharsetName(const char16_t *name);
// The first charset name of a code page, or null.
const char16_t *getCharsetNameFromCodePage(int codePage) noexcept;

// Closes the converters kept for later conversions (library unload).
void releaseCodePageConverters() noexcept;

} // namespace vtl
