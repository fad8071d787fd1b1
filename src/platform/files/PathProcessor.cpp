/*
 * Takes apart, cleans and joins file paths and URLs held as UTF-16 text. The centre is
 * resolveRelativeLink, which trims base and link, hands links that start with "//" to
 * resolveNetworkPathReference, and sends both the base and the joined result through
 * removeDotSegmentsText. The extractors cut a view out of the input and store it through a copy,
 * so the input may lie in the output's own block. Nearly everything works on the text alone;
 * absoluteFilePath is the exception, as it depends on the current folder.
 */
#include "platform/files/PathProcessor.h"

#include "core/CharClass.h"
#include "core/Exception.h"
#include "core/StrStoreW.h"
#include "core/Utf.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace vtl {

namespace {

// A null pointer counts as an empty text, which spares the callers a check of their own.
std::u16string_view viewOf(const char16_t *text) noexcept
{
    return text ? std::u16string_view(text) : std::u16string_view();
}

bool startsWith(const StrStoreW &s, char16_t c) noexcept
{
    return s.length() > 0 && s[0] == c;
}

// Drops the first n units of s.
void dropFront(StrStoreW &s, int n)
{
    s.deleteRange(0, n);
}

void assign(StrStoreW &output, std::u16string_view text)
{
    // Through a copy: the text may lie in the output's own block.
    StrStoreW copy(text);
    output = std::move(copy);
}

// The host after an optional "<scheme>:" (any case) and any number of "/", up to "/", ":" or the end.
void extractHostAfter(StrStoreW &output, const char16_t *text, uint32_t options, std::u16string_view scheme)
{
    std::u16string_view t = viewOf(text);
    // Without kHost there is nothing to extract and the output is emptied.
    if (!(options & pathopt::kHost) || t.empty()) {
        output.clear();
        return;
    }
    if (cc::startsWithNoCase(t, scheme))
        t.remove_prefix(scheme.size());
    while (!t.empty() && t.front() == u'/')
        t.remove_prefix(1);
    // From "//host:70/x" the slashes are dropped first and the cut at ":" then leaves "host". If
    // none of the two characters follows, the rest of the text is taken.
    assign(output, t.substr(0, t.find_first_of(u"/:")));
}

// The suffixes of content-negotiated file names such as index.html.en.
constexpr const char16_t *kLanguageSuffixes[] = {
    u"dk", u"nl", u"en", u"ee",    u"fr", u"de", u"el", u"he", u"it", u"ja", u"kr", u"nn",
    u"no", u"po", u"pt", u"pt-br", u"lu", u"ca", u"es", u"se", u"cz", u"ru", u"tw", u"",
};

// Returns what follows the last dot, without the dot, as a view into t. With flag 1 the search
// ends at a backslash, with flag 2 alone at either separator. With neither, a dot in a folder name
// counts too: "a.b/c" gives "b/c".
std::u16string_view extensionOf(std::u16string_view t, uint32_t flags) noexcept
{
    for (size_t i = t.size(); i > 0; --i) {
        const char16_t c = t[i - 1];
        if (c == u'.')
            return t.substr(i);
        if ((flags & 1) && c == u'\\')
            break;
        if (!(flags & 1) && (flags & 2) && (c == u'/' || c == u'\\'))
            break;
    }
    return {};
}

} // namespace

// True if a ":" comes before the first separator. A drive path such as "C:\x" therefore counts as
// having a scheme, while "a/b:c" does not.
bool hasUrlScheme(const char16_t *text) noexcept
{
    // White space is neither ":" nor a separator, so trimming cannot change the answer.
    for (char16_t c : viewOf(text)) {
        if (c == u':')
            return true;
        if (c == u'/' || c == u'\\')
            return false;
    }
    return false;
}

// Mode 1 works with backslashes, mode 2 with slashes; another mode throws. A ".." with no segment
// left to remove sets status to -2 and empties the output. The result is built apart from both
// texts, so text may be the output's own string.
void removeDotSegmentsText(StrStoreW &output, const char16_t *text, int mode, int *status)
{
    if (mode != 1 && mode != 2)
        throw Exception(u"2012121102");
    const char16_t sep = mode == 1 ? u'\\' : u'/';
    const std::u16string src(viewOf(text));
    if (status)
        *status = 0;
    StrStoreW out;
    // Start of the part of src not yet taken over into out. It moves only when a dot segment is
    // skipped, so plain stretches are copied in one piece.
    size_t copied = 0;
    size_t i = 0;
    while (i < src.size()) {
        if (src[i] != sep) {
            ++i;
            continue;
        }
        // A dot segment counts only with a separator on both sides. A ".." at the very start or
        // end of the text is copied as it stands.
        const bool dot = i + 2 < src.size() && src[i + 1] == u'.';
        if (dot && src[i + 2] == u'.' && i + 3 < src.size() && src[i + 3] == sep) {
            out.appendN(src.data() + copied, static_cast<int>(i - copied));
            if (out.removeLastPathSegment(static_cast<StrStoreW::flags_t>(mode)) != 1) {
                if (status)
                    *status = -2;
                output.clear();
                return;
            }
            // Stops on the separator after the dots, not behind it. It opens the next stretch, and
            // it can also be the first separator of another dot segment, as in "/../../".
            i += 3;
            copied = i;
        } else if (dot && src[i + 2] == sep) {
            // For "a/./b" this copies "a" and goes on at the second "/", so that the tail "/b"
            // completes "a/b".
            out.appendN(src.data() + copied, static_cast<int>(i - copied));
            i += 2;
            copied = i;
        } else {
            ++i;
        }
    }
    out.appendN(src.data() + copied, static_cast<int>(src.size() - copied));
    output = std::move(out);
}

void removeQueryString(StrStoreW &output, const char16_t *text)
{
    if (!text) {
        output.clear();
        return;
    }
    // The text is the output's own string, so it can be cut in place without a copy.
    if (text == output.getString() && output.length() > 0) {
        output.truncateAtChar(u'?');
        return;
    }
    const std::u16string_view t(text);
    assign(output, t.substr(0, t.find(u'?')));
}

void copyWithoutFragment(StrStoreW &output, const char16_t *text)
{
    if (!text) {
        output.clear();
        return;
    }
    // The copy is made first and the fragment is then removed from the output, so the source text
    // is not changed.
    assign(output, text);
    output.removeUrlFragment(nullptr);
}

// kDriveAndBackslash is the stricter test and wins if both options are set: "C:\x" passes it,
// "C:x" does not. With neither option the answer is false. Each unit is read only after the one
// before it proved not to be the closing 0.
bool isDriveLetterPath(const char16_t *text, uint32_t options) noexcept
{
    if (!text || !text[0] || !cc::isLetter(text[0]) || text[1] != u':')
        return false;
    if (options & pathopt::kDriveAndBackslash)
        return text[2] == u'\\';
    return (options & pathopt::kDriveOnly) != 0;
}

void resolveNetworkPathReference(StrStoreW &output, const StrStoreW &base, const StrStoreW &link, int *status)
{
    if (status)
        *status = 0;
    const std::u16string_view b = base.view();
    const std::u16string_view l = link.view();
    std::u16string joined;
    if (isDriveLetterPath(base.getString(), pathopt::kDriveAndBackslash)) {
        joined = u"file:";
    } else {
        const size_t slashes = b.find(u"//");
        // The first ":" must stand directly before the first "//"; otherwise the slashes do not
        // follow a scheme.
        if (slashes == std::u16string_view::npos || slashes < 1 || b.find(u':') != slashes - 1) {
            output.clear();
            return;
        }
        joined = b.substr(0, slashes);
    }
    joined += l;
    // A link that is only a host gets the "/" of its root. The search starts at 2 to pass over the
    // two leading slashes.
    if (l.size() <= 2 || l.find(u'/', 2) == std::u16string_view::npos)
        joined += u'/';
    removeDotSegmentsText(output, joined.c_str(), 2, status);
}

// Returns 0, -1 if the link's leading ".." parts climb above the base, or -3 if dot segments can't
// be resolved. After a failure the output is empty. One of the two separator styles must be chosen
// by the options or an exception is thrown.
int resolveRelativeLink(StrStoreW &output, const char16_t *baseText, const char16_t *linkText, uint32_t options)
{
    // Copies first: either text may lie in the output's block.
    const std::u16string givenBase(viewOf(baseText));
    const bool linkHasScheme = hasUrlScheme(linkText);
    StrStoreW link(viewOf(linkText));
    StrStoreW base(givenBase);
    output.clear();
    link.trimWhitespace(0);

    if (options & pathopt::kModeFromBase) {
        // The first separator in the base decides the style; a base without one is treated as a
        // backslash path.
        const size_t sep = givenBase.find_first_of(u"/\\");
        options |= (sep != std::u16string::npos && givenBase[sep] == u'/') ? pathopt::kSlash : pathopt::kBackslash;
    }

    const bool linkIsFragment = startsWith(link, u'#');
    // A link that is just a fragment points into the same document, so the base keeps its query.
    // For other links the query goes first, as slashes in it would be taken for path separators.
    if (base.containsChar(u'?') && !linkIsFragment)
        removeQueryString(base, base.getString());
    base.trimWhitespace(0);

    if (link.length() >= 2 && link[0] == u'/' && link[1] == u'/') {
        int status = 0;
        resolveNetworkPathReference(output, base, link, &status);
        if (status != 0)
            return -3;
        // An empty output means that the base had no scheme, and the link is then treated like an
        // ordinary one.
        if (output.isNotEmpty())
            return 0;
    }

    if (linkHasScheme) {
        // A link with a scheme is complete by itself. With an empty base and no separator added,
        // only its dot segments are still resolved.
        base.clear();
    } else if (options & pathopt::kKeepUnresolved) {
        output = std::u16string_view(givenBase);
        return 0;
    } else if (options & pathopt::kLinkToBackslash) {
        link.replaceChar(u'/', u'\\');
        // The separator style has to change together with the link, or the steps below would not
        // find its separators.
        options = (options & ~pathopt::kSlash) | pathopt::kBackslash;
    }

    if (!(options & (pathopt::kBackslash | pathopt::kSlash)))
        throw Exception(u"2012121100: flag 1 or 2 is required");
    // If both styles are set, the backslash wins.
    const int mode = (options & pathopt::kBackslash) ? 1 : 2;
    const char16_t sep = mode == 1 ? u'\\' : u'/';

    bool putSeparator = true;
    if (options & pathopt::kBaseIsDocument) {
        // "a/doc" with "#p" has to become "a/doc#p", so the document name stays and no separator
        // is put before the fragment. For other links the last segment is the document's name and
        // is removed, unless the base ends in a separator and is thus a folder.
        const bool keepDocument = (options & pathopt::kFragmentOnBase) && linkIsFragment;
        if (keepDocument && base.isNotEmpty() && !base.endsWithChar(sep))
            putSeparator = false;
        else if (!keepDocument && !base.endsWithChar(sep))
            base.removeLastPathSegment(static_cast<StrStoreW::flags_t>(mode));
    }

    // The join below adds a separator, so one left here would be doubled.
    base.removeTrailingChar(sep);
    base.trimWhitespace(0);

    int status = 0;
    // The base is cleaned before the link's ".." parts are applied, so that these remove real
    // segments and not dots.
    removeDotSegmentsText(base, base.getString(), mode, &status);
    if (status != 0)
        return -3;

    if (startsWith(link, sep)) {
        // A link that starts with the separator counts from the root, so segments are taken off
        // until none can be removed. The link's own separator then goes, as the join adds one.
        while (base.removeLastPathSegment(static_cast<StrStoreW::flags_t>(mode)) == 1) {
        }
        dropFront(link, 1);
    }
    // Peels off "../" and "./" in any order, as in "./../x", and takes a segment from the base for
    // each "../". A name that merely begins with a dot, such as ".x", ends the loop.
    while (startsWith(link, u'.')) {
        if (link.length() >= 3 && link[1] == u'.' && link[2] == sep) {
            dropFront(link, 3);
            if (base.removeLastPathSegment(static_cast<StrStoreW::flags_t>(mode)) != 1)
                return -1;
        } else if (link.length() >= 2 && link[1] == sep) {
            dropFront(link, 2);
        } else {
            break;
        }
    }

    StrStoreW joined(base);
    if (putSeparator && !linkHasScheme)
        joined.appendChar(sep);
    joined += link;
    // A second pass for dot segments further inside the link, as in "a/../b".
    removeDotSegmentsText(output, joined.getString(), mode, &status);
    return status != 0 ? -3 : 0;
}

// Returns 1 if a separator was found and 0 if the whole text was taken or the text is null. With
// urlStyle the separators are "/" and ":", otherwise ":" and the backslash, so "C:name" gives
// "name". A text that ends in a separator gives an empty name with 1.
int extractFileName(StrStoreW &output, const char16_t *text, uint8_t urlStyle)
{
    if (!text) {
        output.clear();
        return 0;
    }
    const std::u16string_view t(text);
    const size_t sep = t.find_last_of(urlStyle ? u"/:" : u":\\");
    if (sep == std::u16string_view::npos) {
        assign(output, t);
        return 0;
    }
    assign(output, t.substr(sep + 1));
    return 1;
}

void extractUrlFileName(StrStoreW &output, const char16_t *text, uint32_t options)
{
    const std::u16string_view t = viewOf(text);
    size_t start = 0;
    size_t end = t.size(); // exclusive
    // Whichever of "/" and "?" comes last decides. In "a/b.htm?x=1" it is the "?", which ends the
    // name, and the "/" before it starts it: "b.htm".
    const size_t decider = t.find_last_of(u"/?");
    if (decider != std::u16string_view::npos) {
        if (t[decider] == u'?') {
            end = decider;
            const size_t slash = t.rfind(u'/', decider);
            start = slash == std::u16string_view::npos ? 0 : slash + 1;
        } else if (t.size() >= 2) {
            // A text ending in "/" gives its last folder with the "/".
            const size_t slash = t.rfind(u'/', t.size() - 2);
            start = slash == std::u16string_view::npos ? 0 : slash + 1;
        }
    }
    if (options & pathopt::kCutFragment) {
        // Searches backwards, so the cut is at the last "#", and a "/" ends the search to keep it
        // within the last segment.
        for (size_t j = end; j > start; --j) {
            if (t[j - 1] == u'/')
                break;
            if (t[j - 1] == u'#') {
                end = j - 1;
                break;
            }
        }
    }
    assign(output, t.substr(start, end - start));
}

// The first option that matches, in the order host, last segment, between slashes, decides.
// Without a match, or without the needed slashes, the output is empty.
void extractFtpUrlPart(StrStoreW &output, const char16_t *text, uint32_t options)
{
    std::u16string_view t = viewOf(text);
    std::u16string_view part;
    if (options & pathopt::kHost) {
        if (cc::startsWithNoCase(t, u"ftp://"))
            t.remove_prefix(6);
        const size_t at = t.find(u'@');
        if (at != std::u16string_view::npos)
            t.remove_prefix(at + 1);
        part = t.substr(0, t.find_first_of(u"/:"));
    } else if (options & pathopt::kLastSegment) {
        const size_t last = t.rfind(u'/');
        if (last != std::u16string_view::npos)
            part = t.substr(last + 1);
    } else if (options & pathopt::kBetweenSlashes) {
        const size_t last = t.rfind(u'/');
        if (last != std::u16string_view::npos) {
            for (size_t i = last; i >= 2; --i) {
                if (t[i - 1] == u'/' && t[i - 2] == u'/') {
                    part = t.substr(i, last - i);
                    break;
                }
            }
        }
    }
    assign(output, part);
}

// Like the three functions below, this only supplies its scheme. The scheme is optional, so a text
// that starts directly with the host works too.
void extractGopherHost(StrStoreW &output, const char16_t *text, uint32_t options)
{
    extractHostAfter(output, text, options, u"gopher:");
}

void extractMmsHost(StrStoreW &output, const char16_t *text, uint32_t options)
{
    extractHostAfter(output, text, options, u"mms:");
}

void extractRtspHost(StrStoreW &output, const char16_t *text, uint32_t options)
{
    extractHostAfter(output, text, options, u"rtsp:");
}

void extractTelnetHost(StrStoreW &output, const char16_t *text, uint32_t options)
{
    extractHostAfter(output, text, options, u"telnet:");
}

// Only a backslash marks a folder here, and anything from the first "?" on is ignored.
bool isFolderPath(const char16_t *text) noexcept
{
    std::u16string_view t = viewOf(text);
    t = t.substr(0, t.find(u'?'));
    return !t.empty() && t.back() == u'\\';
}

// Accepts "C:\name" and network names that start with two backslashes; a path that ends in a
// backslash is a folder and is refused.
bool isLocalFilePath(const char16_t *text) noexcept
{
    if (!text || !text[0] || isFolderPath(text))
        return false;
    return isDriveLetterPath(text, pathopt::kDriveAndBackslash) || (text[0] == u'\\' && text[1] == u'\\');
}

StrStoreW &setFileExtensionOf(StrStoreW &out, const StrStoreW &source, uint32_t flags)
{
    std::u16string result;
    try {
        StrStoreW t(source);
        if (flags & 4) {
            extractUrlFileName(t, t.getString(), 1);
            copyWithoutFragment(t, t.getString());
        }
        result = extensionOf(t.view(), flags);
        // For "index.html.en" the first result is "en". It is in the list, so it is taken off
        // together with its dot, and the second search in "index.html" finds "html".
        if ((flags & 8) && !result.empty() && vtl::isInListNoCase(result.c_str(), kLanguageSuffixes)) {
            StrStoreW u(source);
            if (u.length() >= static_cast<int>(result.size()))
                u.removeSuffixNoCase(result.c_str());
            u.removeTrailingChar(u'.');
            StrStoreW before;
            // Clearing flag 8 limits the recursion to one level.
            setFileExtensionOf(before, u, flags & ~uint32_t(8));
            // If nothing is left in front, as with "readme.en", the language suffix itself stays
            // the extension.
            if (before.isNotEmpty())
                result = before.toU16();
        }
    } catch (const EOutOfMemoryError &) {
        throw EOutOfMemoryError(u"StrStoreW::StrStoreW()");
    }
    // Written only at the end, so out may be the same object as source and keeps its value if an
    // exception is thrown.
    out = std::u16string_view(result);
    return out;
}

// Completes the path from the current folder and resolves "." and ".." in the text alone, without
// following links, so the file need not exist. If that fails, the path comes back as given.
std::u16string absoluteFilePath(std::u16string_view path)
{
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(std::filesystem::path(toUtf8(path)), error);
    return error ? std::u16string(path) : fromUtf8(full.lexically_normal().string());
}

} // namespace vtl
