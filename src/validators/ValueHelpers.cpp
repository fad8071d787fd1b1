#include "validators/ValueHelpers.h"

#include "core/CharClass.h"
#include "core/Colour.h"
#include "validators/FixedNameList.h"

#include <algorithm>

namespace vtl {

namespace {

constexpr std::u16string_view kGlobalAttributes[] = {
    u"accesskey", u"class", u"contenteditable", u"contextmenu", u"dir",      u"draggable", u"dropzone", u"hidden",
    u"id",        u"lang",  u"spellcheck",      u"style",       u"tabindex", u"title",     u"translate"};

constexpr std::u16string_view kOpenTypeFeatureTags[] = {
    u"aalt", u"abvf", u"abvm", u"abvs", u"afrc", u"akhn", u"blwf", u"blwm", u"blws", u"calt", u"case", u"ccmp", u"cfar",
    u"cjct", u"clig", u"cpct", u"cpsp", u"cswh", u"curs", u"c2pc", u"c2sc", u"dist", u"dlig", u"dnom", u"dtls", u"expt",
    u"falt", u"fin2", u"fin3", u"fina", u"flac", u"frac", u"fwid", u"half", u"haln", u"halt", u"hist", u"hkna", u"hlig",
    u"hngl", u"hojo", u"hwid", u"init", u"isol", u"ital", u"jalt", u"jp78", u"jp83", u"jp90", u"jp04", u"kern", u"lfbd",
    u"liga", u"ljmo", u"lnum", u"locl", u"ltra", u"ltrm", u"mark", u"med2", u"medi", u"mgrk", u"mkmk", u"mset", u"nalt",
    u"nlck", u"nukt", u"numr", u"onum", u"opbd", u"ordn", u"ornm", u"palt", u"pcap", u"pkna", u"pnum", u"pref", u"pres",
    u"pstf", u"psts", u"pwid", u"qwid", u"rand", u"rclt", u"rkrf", u"rlig", u"rphf", u"rtbd", u"rtla", u"rtlm", u"ruby",
    u"rvrn", u"salt", u"sinf", u"size", u"smcp", u"smpl", u"ss01", u"ss02", u"ss03", u"ss04", u"ss05", u"ss06", u"ss07",
    u"ss08", u"ss09", u"ss10", u"ss11", u"ss12", u"ss13", u"ss14", u"ss15", u"ss16", u"ss17", u"ss18", u"ss19", u"ss20",
    u"ssty", u"stch", u"subs", u"sups", u"swsh", u"titl", u"tjmo", u"tnam", u"tnum", u"trad", u"twid", u"unic", u"valt",
    u"vatu", u"vert", u"vhal", u"vjmo", u"vkna", u"vkrn", u"vpal", u"vrt2", u"vrtr", u"zero",
};

} // namespace

StrStoreW describeAttribute(const StrStoreW *attribute, const StrStoreW *element)
{
    StrStoreW text;
    bool global = false;
    if (attribute) {
        global = inListNoCase(kGlobalAttributes, attribute->view());
        if (global)
            text << u"global ";
        text << u"\"" << *attribute << u"\" attribute";
    }
    if (element && !global) {
        if (!text.isEmpty())
            text << u" ";
        text << u"for \"" << *element << u"\"";
    }
    if (!text.isEmpty())
        text << u" ";
    return text;
}

bool isBodyOkLinkType(std::u16string_view type) noexcept
{
    static constexpr std::u16string_view kTypes[] = {u"dns-prefetch", u"pingback",  u"preconnect", u"prefetch",
                                                     u"preload",      u"prerender", u"stylesheet"};
    return inListNoCase(kTypes, type);
}

bool isFocusableElementName(std::u16string_view name) noexcept
{
    static constexpr std::u16string_view kNames[] = {u"a",        u"area",   u"input", u"select",
                                                     u"textarea", u"button", u"iframe"};
    return inListNoCase(kNames, name);
}

bool isMediaElementName(std::u16string_view name) noexcept
{
    return cc::equalsNoCase(name, u"audio") || cc::equalsNoCase(name, u"video");
}

bool isExtraMetaName(std::u16string_view name) noexcept
{
    static constexpr std::u16string_view kNames[] = {u"cache", u"dir-content-pointer", u"no-email-collection"};
    return inListNoCase(kNames, name) || cc::startsWithNoCase(name, u"bot-");
}

bool isColorTableName(std::u16string_view name) noexcept
{
    return findCssColourName(name) != nullptr;
}

bool isOpenTypeFeatureTag(const StrStoreW *tag) noexcept
{
    if (!tag || tag->length() != 4)
        return false;
    const std::u16string_view text = tag->view();
    if (text.starts_with(u"cv") && cc::isAsciiDigit(text[2]) && cc::isAsciiDigit(text[3]))
        return text != u"cv00";
    return std::find(std::begin(kOpenTypeFeatureTags), std::end(kOpenTypeFeatureTags), text) !=
           std::end(kOpenTypeFeatureTags);
}

uint8_t getVendorPrefixCode(std::u16string_view name) noexcept
{
    static constexpr std::u16string_view kPrefixes[] = {u"apple-", u"epub-", u"khtml-",  u"moz-", u"ms-",
                                                        u"o-",     u"wap-",  u"webkit-", u"xv-"};
    if (name.starts_with(u'-'))
        name.remove_prefix(1);
    for (uint8_t i = 0; i < std::size(kPrefixes); ++i)
        if (cc::startsWithNoCase(name, kPrefixes[i]))
            return static_cast<uint8_t>(i + 1);
    return vendor::kNone;
}

bool hasUriSchemePrefix(std::u16string_view text) noexcept
{
    if (text.empty() || !cc::isAsciiLetter(text[0]))
        return false;
    size_t i = 1;
    while (i < text.size() && (cc::isAlnum(text[i]) || text[i] == u'+' || text[i] == u'-' || text[i] == u'.'))
        ++i;
    return i < text.size() && text[i] == u':';
}

uint8_t getImageKindFromExtension(const StrStoreW *extension) noexcept
{
    if (!extension)
        return imagekind::kUnknown;
    const std::u16string_view text = extension->view();
    static constexpr std::u16string_view kJpeg[] = {u"jpg", u"jpeg", u"jpe", u"jfif", u"jfi", u"jif"};
    if (cc::equalsNoCase(text, u"gif"))
        return imagekind::kGif;
    if (inListNoCase(kJpeg, text))
        return imagekind::kJpeg;
    if (cc::equalsNoCase(text, u"png"))
        return imagekind::kPng;
    if (cc::equalsNoCase(text, u"bmp"))
        return imagekind::kBmp;
    if (cc::equalsNoCase(text, u"webp"))
        return imagekind::kWebp;
    return imagekind::kUnknown;
}

uint8_t getImageKindFromMediaType(const char16_t *mediaType) noexcept
{
    if (!mediaType)
        return imagekind::kUnknown;
    const std::u16string_view text(mediaType);
    if (cc::equalsNoCase(text, u"image/gif"))
        return imagekind::kGif;
    if (cc::equalsNoCase(text, u"image/jpeg"))
        return imagekind::kJpeg;
    if (cc::equalsNoCase(text, u"image/png"))
        return imagekind::kPng;
    if (cc::equalsNoCase(text, u"image/svg+xml"))
        return imagekind::kSvg;
    if (cc::equalsNoCase(text, u"image/tiff") || cc::equalsNoCase(text, u"image/tiff-fx"))
        return imagekind::kTiff;
    if (cc::equalsNoCase(text, u"image/webp"))
        return imagekind::kWebp;
    return imagekind::kUnknown;
}

const char16_t *getImageKindName(uint8_t kind) noexcept
{
    static const char16_t *const kNames[] = {u"GIF", u"PNG", u"BMP", u"JPG", u"WebP"};
    return kind >= 1 && kind <= 5 ? kNames[kind - 1] : u"";
}

const char16_t *getUtf8CharsetCorrection(const StrStoreW *charset) noexcept
{
    return charset && cc::equalsNoCase(charset->view(), u"utf8") ? u"utf-8" : nullptr;
}

} // namespace vtl
