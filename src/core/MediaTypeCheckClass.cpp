// Media (MIME) types: syntax, classification and file extensions.
#include "core/MediaTypeCheckClass.h"

#include "core/CharClass.h"

#include <string_view>

namespace vtl {

namespace {

struct Correction {
    std::u16string_view type;
    uint32_t classification;
    const char16_t *replacement;
    int32_t messageId;
};

constexpr uint32_t kObsolete = MediaTypeCheckClass::kObsolete;
constexpr uint32_t kDeprecated = MediaTypeCheckClass::kDeprecated;
constexpr uint32_t kUnofficial = MediaTypeCheckClass::kUnofficial;
constexpr uint32_t kIncorrect = MediaTypeCheckClass::kIncorrect;

constexpr Correction kCorrections[] = {
    {u"application/font-sfnt", kDeprecated, u"font/sfnt", 2018020600},
    {u"application/font-woff", kDeprecated, u"font/woff", 2018020601},
    {u"application/font-woff2", kUnofficial, u"font/woff2", 2018020602},
    {u"application/x-font-opentype", kUnofficial, u"font/otf", 2018020603},
    {u"application/x-font-ttf", kUnofficial, u"font/ttf", 2018020604},
    {u"application/x-javascript", kObsolete, u"application/javascript", 2018020605},
    {u"audio/vnd.qcelp", kDeprecated, u"audio/qcelp", 2018020606},
    {u"image/jpg", kIncorrect, u"image/jpeg", 2018020607},
    {u"text/ecmascript", kObsolete, u"application/ecmascript", 2018020608},
    {u"text/javascript", kObsolete, u"application/javascript", 2018020609},
    {u"text/x-javascript", kObsolete, u"application/javascript", 2018020610},
    {u"text/json", kUnofficial, u"application/json", 2018020611},
    {u"application/smil", kObsolete, u"application/smil+xml", 2018020615},
};

// What the message says of a classified type, and around its replacement.
struct Verdict {
    uint32_t bit;
    const char16_t *said;
    const char16_t *before;
    const char16_t *after;
};

constexpr Verdict kVerdicts[] = {
    {kIncorrect, u" is incorrect", u", use \"", u"\" instead"},
    {kObsolete, u" is obsolete", u", recommend \"", u"\" instead"},
    {kDeprecated, u" is deprecated", u" in favor of \"", u"\""},
    {kUnofficial, u" is unofficial", u", recommend \"", u"\" instead"},
};

constexpr int32_t kUnknownId = 2018020613;
constexpr int32_t kExampleId = 2018020614;

constexpr std::u16string_view kTopLevelTypes[] = {u"text", u"image",   u"audio", u"video",     u"application",
                                                  u"font", u"example", u"model", u"multipart", u"message"};

struct ExtensionRow {
    std::u16string_view extension;
    std::initializer_list<std::u16string_view> accepted;
    std::u16string_view expected;
    bool alternatives;
};

const ExtensionRow kExtensions[] = {
    {u"3gp", {u"audio/3gpp", u"video/3gpp"}, u"\"audio/3gpp\" or \"video/3gpp\"", true},
    {u"3g2", {u"audio/3gpp2", u"video/3gpp2"}, u"\"audio/3gpp2\" or \"video/3gpp2\"", true},
    {u"7z", {u"application/x-7z-compressed"}, u"application/x-7z-compressed", false},
    {u"aac", {u"audio/aac"}, u"audio/aac", false},
    {u"abw", {u"application/x-abiword"}, u"application/x-abiword", false},
    {u"apk", {u"application/vnd.android.package-archive"}, u"application/vnd.android.package-archive", false},
    {u"arc", {u"application/octet-stream"}, u"application/octet-stream", false},
    {u"avi", {u"video/x-msvideo"}, u"video/x-msvideo", false},
    {u"azw", {u"application/vnd.amazon.ebook"}, u"application/vnd.amazon.ebook", false},
    {u"bin", {u"application/octet-stream"}, u"application/octet-stream", false},
    {u"bz", {u"application/x-bzip"}, u"application/x-bzip", false},
    {u"bz2", {u"application/x-bzip2"}, u"application/x-bzip2", false},
    {u"csh", {u"application/x-csh"}, u"application/x-csh", false},
    {u"css", {u"text/css"}, u"text/css", false},
    {u"csv", {u"text/csv"}, u"text/csv", false},
    {u"doc", {u"application/msword"}, u"application/msword", false},
    {u"docx",
     {u"application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
     u"application/vnd.openxmlformats-officedocument.wordprocessingml.document",
     false},
    {u"dmg", {u"application/x-apple-diskimage"}, u"application/x-apple-diskimage", false},
    {u"eot",
     {u"font/eot", u"application/vnd.ms-fontobject"},
     u"\"font/eot\" or \"application/vnd.ms-fontobject\"",
     true},
    {u"epub", {u"application/epub+zip"}, u"application/epub+zip", false},
    {u"gif", {u"image/gif"}, u"image/gif", false},
    {u"gzip", {u"application/gzip"}, u"application/gzip", false},
    {u"gz", {u"application/gzip"}, u"application/gzip", false},
    {u"htm", {u"text/html"}, u"text/html", false},
    {u"html", {u"text/html"}, u"text/html", false},
    {u"ico", {u"image/x-icon"}, u"image/x-icon", false},
    {u"ics", {u"text/calendar"}, u"text/calendar", false},
    {u"jpg", {u"image/jpeg"}, u"image/jpeg", false},
    {u"jpeg", {u"image/jpeg"}, u"image/jpeg", false},
    {u"js",
     {u"application/javascript", u"application/x-javascript", u"text/javascript"},
     u"application/javascript",
     false},
    {u"jar", {u"application/java-archive"}, u"application/java-archive", false},
    {u"json", {u"application/json"}, u"application/json", false},
    {u"lzma", {u"application/x-lzma"}, u"application/x-lzma", false},
    {u"mid", {u"audio/midi"}, u"audio/midi", false},
    {u"midi", {u"audio/midi"}, u"audio/midi", false},
    {u"mpeg", {u"video/mpeg"}, u"video/mpeg", false},
    {u"mpkg", {u"application/vnd.apple.installer+xml"}, u"application/vnd.apple.installer+xml", false},
    {u"odp",
     {u"application/vnd.oasis.opendocument.presentation"},
     u"application/vnd.oasis.opendocument.presentation",
     false},
    {u"ods",
     {u"application/vnd.oasis.opendocument.spreadsheet"},
     u"application/vnd.oasis.opendocument.spreadsheet",
     false},
    {u"odt", {u"application/vnd.oasis.opendocument.text"}, u"application/vnd.oasis.opendocument.text", false},
    {u"oga", {u"audio/ogg"}, u"audio/ogg", false},
    {u"ogv", {u"video/ogg"}, u"video/ogg", false},
    {u"ogx", {u"application/ogg"}, u"application/ogg", false},
    {u"otf", {u"font/otf", u"application/font-sfnt"}, u"\"font/otf\" (recommended) or \"application/font-sfnt\"", true},
    {u"png", {u"image/png"}, u"image/png", false},
    {u"pdf", {u"application/pdf"}, u"application/pdf", false},
    {u"ppt", {u"application/vnd.ms-powerpoint"}, u"application/vnd.ms-powerpoint", false},
    {u"pptx",
     {u"application/vnd.openxmlformats-officedocument.presentationml.presentation"},
     u"application/vnd.openxmlformats-officedocument.presentationml.presentation",
     false},
    {u"rar", {u"application/x-rar-compressed"}, u"application/x-rar-compressed", false},
    {u"rtf", {u"application/rtf"}, u"application/rtf", false},
    {u"sh", {u"application/x-sh"}, u"application/x-sh", false},
    {u"svg", {u"image/svg+xml"}, u"image/svg+xml", false},
    {u"swf", {u"application/x-shockwave-flash"}, u"application/x-shockwave-flash", false},
    {u"tar", {u"application/x-tar"}, u"application/x-tar", false},
    {u"tif", {u"image/tiff", u"image/tiff-fx"}, u"image/tiff", false},
    {u"tiff", {u"image/tiff", u"image/tiff-fx"}, u"image/tiff", false},
    {u"ts", {u"application/typescript"}, u"application/typescript", false},
    {u"ttf",
     {u"font/ttf", u"application/font-sfnt", u"application/x-font-ttf"},
     u"\"font/ttf\" (recommended) or \"application/font-sfnt\"",
     true},
    {u"vsd", {u"application/vnd.visio"}, u"application/vnd.visio", false},
    {u"vtt", {u"text/vtt"}, u"text/vtt", false},
    {u"wav", {u"audio/x-wav"}, u"audio/x-wav", false},
    {u"weba", {u"audio/webm"}, u"audio/webm", false},
    {u"webm", {u"video/webm"}, u"video/webm", false},
    {u"webp", {u"image/webp"}, u"image/webp", false},
    {u"woff",
     {u"font/woff", u"application/font-woff"},
     u"\"font/woff\" (recommended) or \"application/font-woff\"",
     true},
    {u"woff2",
     {u"font/woff2", u"application/font-woff2"},
     u"\"font/woff2\" (recommended) or \"application/font-woff2\"",
     true},
    {u"xhtml", {u"application/xhtml+xml"}, u"application/xhtml+xml", false},
    {u"xls", {u"application/vnd.ms-excel"}, u"application/vnd.ms-excel", false},
    {u"xlsx",
     {u"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
     u"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
     false},
    {u"xml", {u"application/xml"}, u"application/xml", false},
    {u"xul", {u"application/vnd.mozilla.xul+xml"}, u"application/vnd.mozilla.xul+xml", false},
    {u"zip", {u"application/zip"}, u"application/zip", false},
    {u"zipx", {u"application/zip"}, u"application/zip", false},
    {u"z", {u"application/x-compress"}, u"application/x-compress", false},
};

bool isTokenChar(char16_t c) noexcept
{
    if (c < 0x20 || c == 0x7F)
        return false;
    return std::u16string_view(u"\t \"(),/:;<=>?@[\\]{}").find(c) == std::u16string_view::npos;
}

// One or more token characters from i on; i is left after them.
bool readToken(std::u16string_view text, size_t &i) noexcept
{
    const size_t start = i;
    while (i < text.size() && isTokenChar(text[i]))
        ++i;
    return i > start;
}

void skipSpace(std::u16string_view text, size_t &i) noexcept
{
    while (i < text.size() && cc::isHtmlSpace(text[i]))
        ++i;
}

bool syntaxValid(std::u16string_view text, uint32_t options) noexcept
{
    size_t i = 0;
    skipSpace(text, i);
    if (!readToken(text, i) || i >= text.size() || text[i] != u'/' || !readToken(text, ++i))
        return false;
    for (;;) {
        skipSpace(text, i);
        if (i >= text.size())
            return true;
        if ((options & MediaTypeCheckClass::kNoParameters) || text[i] != u';')
            return false;
        skipSpace(text, ++i);
        if (!readToken(text, i) || i >= text.size() || text[i] != u'=')
            return false;
        if (++i < text.size() && text[i] == u'"') {
            for (++i;; ++i) {
                if (i >= text.size())
                    return false;
                if (text[i] == u'\\')
                    ++i;
                else if (text[i] == u'"')
                    break;
            }
            ++i;
        } else if (!readToken(text, i)) {
            return false;
        }
    }
}

} // namespace

bool isMediaTypeSyntaxValid(const char16_t *text, MediaTypeCheckClass &record)
{
    record.syntaxValid = text && *text && syntaxValid(text, record.options);
    return record.syntaxValid;
}

bool isMediaTypeTextSyntaxValid(const char16_t *text)
{
    MediaTypeCheckClass record;
    return isMediaTypeSyntaxValid(text, record);
}

void MediaTypeCheckClass::check(const StrStoreW &type)
{
    std::u16string_view text = type.view();
    text = text.substr(0, text.find(u';'));
    replacement = nullptr;
    classification = 0;
    messageId = -1;
    bool known = false;
    for (const std::u16string_view top : kTopLevelTypes) {
        if (!cc::startsWithNoCase(text, top))
            continue;
        known = text.size() == top.size() || text[top.size()] == u'/';
        break;
    }
    if (!known) {
        classification = kIncorrect | kUnknownTopLevel;
        messageId = kUnknownId;
        return;
    }
    if (cc::startsWithNoCase(text, u"example/")) {
        classification = kExample;
        messageId = kExampleId;
        return;
    }
    for (const Correction &c : kCorrections) {
        if (!cc::equalsNoCase(text, c.type))
            continue;
        if ((options & kJavaScriptAccepted) && c.type == u"text/javascript")
            return;
        classification = c.classification;
        replacement = c.replacement;
        messageId = c.messageId;
        return;
    }
}

void MediaTypeCheckClass::getMessageText(StrStoreW &out, const StrStoreW &written) const
{
    out.clear();
    const std::u16string_view q = written.view();
    auto lead = [&] { out << u"Media type \"" << q << u"\""; };
    if ((classification & (kIncorrect | kUnknownTopLevel)) == (kIncorrect | kUnknownTopLevel)) {
        if (q.empty()) {
            out << u"Media type is missing or was not provided.";
            return;
        }
        lead();
        out << u" has an invalid or unrecognized top-level type";
        const std::u16string_view top = q.substr(0, q.find(u'/'));
        if (!top.empty())
            out << u" \"" << top << u"\"";
        out << u'.';
        return;
    }
    for (const Verdict &verdict : kVerdicts) {
        if (!(classification & verdict.bit))
            continue;
        lead();
        out << verdict.said;
        if (replacement)
            out << verdict.before << replacement << verdict.after;
        out << u'.';
        return;
    }
    if (classification & kExample) {
        lead();
        out << u" is for examples only (is this really an example?).";
    }
}

int32_t MediaTypeCheckClass::getMessageId(bool strict) const
{
    if (messageId <= 0)
        return -1;
    if (!strict || (classification & (kIncorrect | kExample)))
        return messageId;
    return classification & (kObsolete | kDeprecated | kUnofficial) ? messageId + 60 : messageId;
}

uint32_t MediaTypeCheckClass::getMessageType(bool strict) const
{
    if (classification & kIncorrect)
        return 0x10;
    if (classification & kExample)
        return 0x8;
    if (classification & (kObsolete | kDeprecated | kUnofficial))
        return strict ? 0x10 : 0x8;
    return 0x40;
}

bool MediaTypeCheckClass::checkExtension(const StrStoreW &extension, const StrStoreW &mediaType, StrStoreW &expected,
                                         uint32_t &flags)
{
    const std::u16string_view ext = extension.view();
    if (ext.empty())
        return true;
    for (const ExtensionRow &row : kExtensions) {
        if (!cc::equalsNoCase(ext, row.extension))
            continue;
        for (const std::u16string_view accepted : row.accepted)
            if (cc::equalsNoCase(mediaType.view(), accepted))
                return true;
        expected = StrStoreW(row.expected);
        if (row.alternatives)
            flags |= kAlternatives;
        return false;
    }
    return true;
}

} // namespace vtl
