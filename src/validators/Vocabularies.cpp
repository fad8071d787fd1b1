#include "validators/Vocabularies.h"

#include "core/CharClass.h"
#include "validators/FixedNameList.h"

#include <iterator>

namespace vtl {

namespace {

constexpr std::u16string_view kEncodings[] = {
    u"ASCII",        u"ISO-2022-JP",  u"ISO646-US",    u"ISO-8859-1",   u"ISO-8859-2",   u"ISO-8859-3",
    u"ISO-8859-4",   u"ISO-8859-5",   u"ISO-8859-6",   u"ISO-8859-7",   u"ISO-8859-8",   u"ISO-8859-8-I",
    u"ISO-8859-9",   u"ISO-8859-10",  u"ISO-8859-13",  u"ISO-8859-14",  u"ISO-8859-15",  u"ISO-IR-111",
    u"ARMSCII-8",    u"Big5",         u"CP866",        u"EUC-JP",       u"EUC-KR",       u"EUC-TW",
    u"GB2312",       u"GBK",          u"HZ",           u"IBM-850",      u"IBM-852",      u"IBM-855",
    u"IBM-857",      u"IBM-866",      u"KOI8-R",       u"KOI8-U",       u"MacCE",        u"MacCroatian",
    u"MacCyrillic",  u"MacGreek",     u"MacIcelandic", u"MacRoman",     u"MacRomanian",  u"MacTurkish",
    u"MacUkrainian", u"Shift_JIS",    u"TCVN",         u"TIS-620",      u"us",           u"US-ASCII",
    u"UTF-16BE",     u"UTF-16LE",     u"UTF-16",       u"UTF-7",        u"UTF-8",        u"VISCII",
    u"VPS",          u"windows-874",  u"windows-936",  u"windows-1250", u"windows-1251", u"windows-1252",
    u"windows-1253", u"windows-1254", u"windows-1255", u"windows-1256", u"windows-1257", u"windows-1258"};
static_assert(std::size(kEncodings) == 66);

constexpr std::u16string_view kFurtherMetaNames[] = {u"amp-google-client-id-api",
                                                     u"baidu-site-verification",
                                                     u"msapplication-allowDomainApiCalls",
                                                     u"msapplication-allowDomainMetaTags",
                                                     u"msapplication-badge",
                                                     u"msapplication-notification",
                                                     u"msapplication-task-separator",
                                                     u"news_keywords",
                                                     u"p:domain_verify",
                                                     u"pinterest-rich-pin",
                                                     u"sailthru.author",
                                                     u"sailthru.date",
                                                     u"sailthru.description",
                                                     u"sailthru.expire_date",
                                                     u"sailthru.image.full",
                                                     u"sailthru.image.thumb",
                                                     u"sailthru.image.title",
                                                     u"sailthru.location",
                                                     u"sailthru.price",
                                                     u"sailthru.tags",
                                                     u"sailthru.title",
                                                     u"supported-amp-formats"};
static_assert(std::size(kFurtherMetaNames) == 22);

constexpr std::u16string_view kHttpEquivNames[] = {u"content-language",
                                                   u"content-type",
                                                   u"default-style",
                                                   u"refresh",
                                                   u"set-cookie",
                                                   u"x-ua-compatible",
                                                   u"Content-Security-Policy",
                                                   u"PICS-Label",
                                                   u"x-dns-prefetch-control",
                                                   u"origin-trial"};

constexpr std::u16string_view kTextContentMetaNames[] = {u"abstract",
                                                         u"apple-mobile-web-app-title",
                                                         u"citation_title",
                                                         u"dcterms.abstract",
                                                         u"dcterms.subject",
                                                         u"description",
                                                         u"keywords",
                                                         u"msapplication-tooltip",
                                                         u"news_keywords",
                                                         u"og:description",
                                                         u"og:title",
                                                         u"sailthru.description",
                                                         u"sailthru.tags",
                                                         u"sailthru.title",
                                                         u"subject",
                                                         u"summary",
                                                         u"twitter:description",
                                                         u"twitter:image:alt",
                                                         u"twitter:title"};
static_assert(std::size(kTextContentMetaNames) == 19);

constexpr std::u16string_view kUrlContentMetaNames[] = {u"application-url",
                                                        u"citation_fulltext_html_url",
                                                        u"citation_pdf_url",
                                                        u"fdse-index-as",
                                                        u"msapplication-starturl",
                                                        u"sailthru.image.full",
                                                        u"sailthru.image.thumb",
                                                        u"shareaholic:url",
                                                        u"thumbnail",
                                                        u"twitter:image",
                                                        u"twitter:image:src",
                                                        u"twitter:image0",
                                                        u"twitter:image1",
                                                        u"twitter:image2",
                                                        u"twitter:image3",
                                                        u"twitter:player",
                                                        u"twitter:player:stream",
                                                        u"twitter:url",
                                                        u"url"};
static_assert(std::size(kUrlContentMetaNames) == 19);

constexpr std::u16string_view kXUaCompatibleValues[] = {u"IE=edge",        u"IE=11", u"IE=EmulateIE11", u"IE=10",
                                                        u"IE=EmulateIE10", u"IE=9",  u"IE=EmulateIE9",  u"IE=8",
                                                        u"IE=EmulateIE8",  u"IE=7",  u"IE=EmulateIE7",  u"IE=5"};

constexpr std::u16string_view kExactCaseMetaNames[] = {u"google-site-verification",
                                                       u"verify-v1",
                                                       u"application-name",
                                                       u"msapplication-allowDomainApiCalls",
                                                       u"msapplication-allowDomainMetaTags",
                                                       u"msapplication-badge",
                                                       u"msapplication-config",
                                                       u"msapplication-navbutton-color",
                                                       u"msapplication-notification",
                                                       u"msapplication-square150x150logo",
                                                       u"msapplication-square310x310logo",
                                                       u"msapplication-square70x70logo",
                                                       u"msapplication-wide310x150logo",
                                                       u"msapplication-starturl",
                                                       u"msapplication-task",
                                                       u"msapplication-task-separator",
                                                       u"msapplication-TileColor",
                                                       u"msapplication-TileImage",
                                                       u"msapplication-tooltip",
                                                       u"msapplication-window"};
static_assert(std::size(kExactCaseMetaNames) == 20);

constexpr std::u16string_view kGoogleCrawlers[] = {u"mediapartners-google", u"adsbot-google", u"mediapartners"};
constexpr std::u16string_view kOtherCrawlers[] = {u"robots", u"slurp", u"msnbot", u"teoma"};

constexpr std::u16string_view kFormControls[] = {u"button", u"input", u"keygen", u"object", u"select", u"textarea"};

// In code order, from 1.
constexpr std::u16string_view kInputTypes[] = {
    u"image", u"file",   u"textarea",       u"text",   u"checkbox", u"radio", u"password", u"hidden", u"submit",
    u"reset", u"button", u"search",         u"tel",    u"url",      u"email", u"datetime", u"date",   u"month",
    u"week",  u"time",   u"datetime-local", u"number", u"range",    u"color"};
static_assert(std::size(kInputTypes) == inputtype::kColor);

} // namespace

bool isCharacterEncodingName(std::u16string_view name) noexcept
{
    return inListNoCase(kEncodings, name);
}

bool isFurtherMetaName(std::u16string_view name) noexcept
{
    return inListNoCase(kFurtherMetaNames, name);
}

bool isHttpEquivName(std::u16string_view name) noexcept
{
    return inListNoCase(kHttpEquivNames, name);
}

bool isTextContentMetaName(std::u16string_view name) noexcept
{
    return inListNoCase(kTextContentMetaNames, name);
}

bool isUrlContentMetaName(std::u16string_view name) noexcept
{
    return inListNoCase(kUrlContentMetaNames, name) || cc::startsWithNoCase(name, u"twitter:app:url:");
}

bool isXUaCompatibleValue(std::u16string_view value) noexcept
{
    return inListNoCase(kXUaCompatibleValues, value);
}

std::u16string_view exactCaseMetaName(std::u16string_view name) noexcept
{
    const std::u16string_view *entry = findNameNoCase(kExactCaseMetaNames, name);
    return entry ? *entry : std::u16string_view();
}

bool isCrawlerName(std::u16string_view name, bool googleOnly) noexcept
{
    if (cc::equalsNoCase(name, u"googlebot") || cc::startsWithNoCase(name, u"googlebot-") ||
        inListNoCase(kGoogleCrawlers, name))
        return true;
    return !googleOnly && inListNoCase(kOtherCrawlers, name);
}

bool isFormControlName(std::u16string_view name) noexcept
{
    return inListNoCase(kFormControls, name);
}

int32_t inputTypeCode(std::u16string_view type) noexcept
{
    const std::u16string_view *entry = findNameNoCase(kInputTypes, type);
    return entry ? static_cast<int32_t>(entry - kInputTypes) + 1 : 0;
}

std::u16string_view inputTypeName(int32_t code) noexcept
{
    return code >= 1 && code <= inputtype::kColor ? kInputTypes[code - 1] : std::u16string_view();
}

char inputTypeGroup(int32_t code) noexcept
{
    switch (code) {
    case inputtype::kDatetime:
    case inputtype::kMonth:
    case inputtype::kWeek:
    case inputtype::kDatetimeLocal: return 'B';
    default: return code >= inputtype::kSearch && code <= inputtype::kColor ? 'A' : 0;
    }
}

} // namespace vtl
