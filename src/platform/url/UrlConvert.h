// Conversions between local paths and file URLs, finding a web address in running text, the
// known-scheme test, and the release of the URL unit's scheme pool.
//
// Local paths come in three forms: drive paths ("c:\dir\a.htm", file:///c:/dir/a.htm), UNC
// names ("\\server\share\a.htm", file://server/share/a.htm) and POSIX absolute paths
// ("/home/u/a.htm", file:///home/u/a.htm).
#pragma once

namespace vtl {

class StrStoreW;

// True with the file URL of the path in out; false with out emptied. Characters that would
// change the URL's meaning are percent-encoded; a file: URL is taken as it is.
bool pathToFileUrl(StrStoreW &out, const char16_t *path);
// Replaces a file URL by its local path (escapes decoded, query and fragment dropped); false
// with the string unchanged when it is no file URL of a local or UNC path.
bool fileUrlToPath(StrStoreW &url);
// The start of the first "http://" or "https://" address at or after start (any case), or -1;
// last gets its last character (a final ")", ",", ".", ":" or ";" is left to the sentence).
int findHttpUrlInText(const StrStoreW &text, int start, const char16_t **last);
// The text begins with one of the relative schemes (any case) and ":".
bool startsWithKnownScheme(const StrStoreW &text);
// At unload: frees the scheme pool; no parsed URL may be used afterwards.
void releaseUrlUnitStringList() noexcept;

} // namespace vtl
