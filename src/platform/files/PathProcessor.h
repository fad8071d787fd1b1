// Resolving links as text against a base that is a URL ("/" separators) or a Windows path
// ("\" separators), and cutting file names, queries, fragments and hosts out of link texts.
// Links are never parsed into a URL record here. Outputs are replaced, never appended to.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vtl {

class StrStoreW;

namespace pathopt {
// Options of resolveRelativeLink.
constexpr uint32_t kBackslash = 0x01;       // "\" separators; wins over kSlash
constexpr uint32_t kSlash = 0x02;           // "/" separators
constexpr uint32_t kBaseIsDocument = 0x04;  // the base's file name is dropped before joining
constexpr uint32_t kLinkToBackslash = 0x08; // the link's "/" become "\", backslash mode
constexpr uint32_t kKeepUnresolved = 0x10;  // a link without a scheme gives the base as it stands
constexpr uint32_t kFragmentOnBase = 0x20;  // with kBaseIsDocument: "#x" stays on the document
constexpr uint32_t kModeFromBase = 0x80;    // the base's first separator decides the mode
} // namespace pathopt

// 0 with the resolved text in output; -1 when a leading "../" of the link climbs above the
// base's root, -3 when dot-segment removal does (output empty for both). Raises Exception
// "2012121100: flag 1 or 2 is required" when no separator mode is given or found.
int resolveRelativeLink(StrStoreW &output, const char16_t *base, const char16_t *link, uint32_t options);

// For a link beginning with "//": "file:" + link for a drive-letter base, the base's
// "scheme:" + link for a base of the form scheme://; output left empty for any other base.
// status receives the dot-segment removal's status (0 or -2).
void resolveNetworkPathReference(StrStoreW &output, const StrStoreW &base, const StrStoreW &link, int *status);

// True when, after trimming white space, a ":" comes before any "/", "\" or the end.
bool hasUrlScheme(const char16_t *text) noexcept;

// Mode 1: "\.\" and "\..\"; mode 2: "/./" and "/../"; other modes raise Exception "2012121102".
// status gets 0, or -2 (output empty) when a ".." climbs above the root.
void removeDotSegmentsText(StrStoreW &output, const char16_t *text, int mode, int *status);

// The text up to its first "?". When text is output's own buffer, output is cut in place.
void removeQueryString(StrStoreW &output, const char16_t *text);
// The text cut at its last "#"; a null text empties the output.
void copyWithoutFragment(StrStoreW &output, const char16_t *text);

// Options of the path and URL helpers below.
namespace pathopt {
constexpr uint32_t kDriveAndBackslash = 0x1; // isDriveLetterPath: a letter, ":" and "\"
constexpr uint32_t kDriveOnly = 0x2;         // isDriveLetterPath, without kDriveAndBackslash: a letter and ":"
constexpr uint32_t kCutFragment = 0x2;       // extractUrlFileName: also the fragment after the segment
constexpr uint32_t kHost = 0x1;              // extractFtpUrlPart and the host extractors: the host
constexpr uint32_t kBetweenSlashes = 0x10;   // extractFtpUrlPart: between the "//" and the last "/"
constexpr uint32_t kLastSegment = 0x20;      // extractFtpUrlPart: the text after the last "/"
} // namespace pathopt

// A drive letter path, by the pathopt options.
bool isDriveLetterPath(const char16_t *text, uint32_t options) noexcept;

// The text after the last separator ("/" or ":" in URL style, ":" or "\" otherwise) and 1; the
// whole text and 0 when there is none; an empty output and 0 for a null text.
int extractFileName(StrStoreW &output, const char16_t *text, uint8_t urlStyle);

// A file path from the root, from the process's current folder, without "." and ".." segments (the
// path as it is when that cannot be made).
std::u16string absoluteFilePath(std::u16string_view path);

// The last path segment of a URL, before any query ("a/" for a text ending in "a/"). With
// pathopt::kCutFragment also without a fragment that follows the segment.
void extractUrlFileName(StrStoreW &output, const char16_t *text, uint32_t options);

// Sets out to the extension of source, after its last ".". Flags: 1 a "\" ends the search for the
// "."; 2 (without 1) a "/" or "\" does; 4 the source is a URL (its last segment without query and
// fragment); 8 a language suffix is passed over. The source may be out itself.
StrStoreW &setFileExtensionOf(StrStoreW &out, const StrStoreW &source, uint32_t flags);

// pathopt::kHost: the host of an ftp URL; kLastSegment: the text after the last "/";
// kBetweenSlashes: what stands between the "//" and the last "/" (user, host, port and folders).
void extractFtpUrlPart(StrStoreW &output, const char16_t *text, uint32_t options);

// With pathopt::kHost, the host of a gopher, mms, rtsp or telnet URL; otherwise the output is emptied.
void extractGopherHost(StrStoreW &output, const char16_t *text, uint32_t options);
void extractMmsHost(StrStoreW &output, const char16_t *text, uint32_t options);
void extractRtspHost(StrStoreW &output, const char16_t *text, uint32_t options);
void extractTelnetHost(StrStoreW &output, const char16_t *text, uint32_t options);

// True when the text, cut at its first "?", ends with "\".
bool isFolderPath(const char16_t *text) noexcept;
// A file path that is no folder and begins with a drive ("c:\") or a share ("\\").
bool isLocalFilePath(const char16_t *text) noexcept;

} // namespace vtl
