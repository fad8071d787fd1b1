// The fixed vocabularies that attribute values are looked up in: character encodings, meta names
// and contents, http-equiv names, X-UA-Compatible values, crawler names, form controls and input
// types. Compared ignoring ASCII case unless said otherwise; an empty text is in no list.
#pragma once

#include <cstdint>
#include <string_view>

namespace vtl {

bool isCharacterEncodingName(std::u16string_view name) noexcept;
// Meta names beyond the shared set of known ones (news_keywords, sailthru.title, ...).
bool isFurtherMetaName(std::u16string_view name) noexcept;
bool isHttpEquivName(std::u16string_view name) noexcept;
// Meta names whose content is text, and those whose content is a URL (with every name that begins
// "twitter:app:url:").
bool isTextContentMetaName(std::u16string_view name) noexcept;
bool isUrlContentMetaName(std::u16string_view name) noexcept;
bool isXUaCompatibleValue(std::u16string_view value) noexcept;
// The meta names whose letter case matters: the entry as it must be written when the name equals
// one ignoring case, else empty.
std::u16string_view exactCaseMetaName(std::u16string_view name) noexcept;
// googlebot, googlebot-..., mediapartners-google, adsbot-google and mediapartners; without
// googleOnly also robots, slurp, msnbot and teoma.
bool isCrawlerName(std::u16string_view name, bool googleOnly) noexcept;
bool isFormControlName(std::u16string_view name) noexcept;

namespace inputtype {
constexpr int32_t kImage = 1;
constexpr int32_t kFile = 2;
constexpr int32_t kTextarea = 3;
constexpr int32_t kText = 4;
constexpr int32_t kCheckbox = 5;
constexpr int32_t kRadio = 6;
constexpr int32_t kPassword = 7;
constexpr int32_t kHidden = 8;
constexpr int32_t kSubmit = 9;
constexpr int32_t kReset = 10;
constexpr int32_t kButton = 11;
constexpr int32_t kSearch = 12;
constexpr int32_t kTel = 13;
constexpr int32_t kUrl = 14;
constexpr int32_t kEmail = 15;
constexpr int32_t kDatetime = 16;
constexpr int32_t kDate = 17;
constexpr int32_t kMonth = 18;
constexpr int32_t kWeek = 19;
constexpr int32_t kTime = 20;
constexpr int32_t kDatetimeLocal = 21;
constexpr int32_t kNumber = 22;
constexpr int32_t kRange = 23;
constexpr int32_t kColor = 24;
} // namespace inputtype

// The code of an input type (whole text, ignoring case), 0 for any other text.
int32_t inputTypeCode(std::u16string_view type) noexcept;
// The name of a type code (1 to 24), as written in lower case; empty for any other number.
std::u16string_view inputTypeName(int32_t code) noexcept;
// The same with any other text read as "text", as browsers read it.
inline int32_t inputTypeCodeOrText(std::u16string_view type) noexcept
{
    const int32_t code = inputTypeCode(type);
    return code ? code : inputtype::kText;
}
// Which newer-version check a type's attributes get: 'A' for the types HTML5 added with a value
// check of their own, 'B' for the date and time types that came and went, 0 for the others.
char inputTypeGroup(int32_t code) noexcept;

// HTML Living Standard, the keywords of the sandbox attribute of an iframe, and the one that the
// Storage Access API adds; ended by an empty text.
inline constexpr const char16_t *kSandboxKeywords[] = {
    u"allow-downloads",
    u"allow-forms",
    u"allow-modals",
    u"allow-orientation-lock",
    u"allow-pointer-lock",
    u"allow-popups",
    u"allow-popups-to-escape-sandbox",
    u"allow-presentation",
    u"allow-same-origin",
    u"allow-scripts",
    u"allow-storage-access-by-user-activation",
    u"allow-top-navigation",
    u"allow-top-navigation-by-user-activation",
    u"allow-top-navigation-to-custom-protocols",
    u"",
};

} // namespace vtl
