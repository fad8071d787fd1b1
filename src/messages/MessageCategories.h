// The message categories: numbers 1 to 70, each with the rule-language variable that renames it
// and the name it shows by default.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace vtl {

class StrStoreW;
class VariableStore;

namespace msgcat {
constexpr int32_t kSection508 = 1;
constexpr int32_t kWcag10 = 2;
constexpr int32_t kAccessTips = 3;
constexpr int32_t kGenAccess = 4;
constexpr int32_t kGenCompat = 5;
constexpr int32_t kXhtmlCompat = 6;
constexpr int32_t kXhtmlBasicCompat = 7;
constexpr int32_t kXhtml11Compat = 8;
constexpr int32_t kMsie = 9;
constexpr int32_t kNetscape = 10;
constexpr int32_t kStyle = 11;
constexpr int32_t kCssCompat = 12;
constexpr int32_t kHtml40Compat = 13;
constexpr int32_t kXhtml10Compat = 14;
constexpr int32_t kDeprecated = 15;
constexpr int32_t kGeneral = 16;
constexpr int32_t kCss21Compat = 17;
constexpr int32_t kCssGenCompat = 18;
constexpr int32_t kCss30Compat = 19;
constexpr int32_t kCss3Deprecated = 20;
constexpr int32_t kSearchEngine = 21;
constexpr int32_t kClf20 = 22;
constexpr int32_t kWcag20 = 23;
constexpr int32_t kNotHtml5Compat = 24;
constexpr int32_t kGenCompatHtml5 = 25;
constexpr int32_t kCss3PlusValue = 26;
constexpr int32_t kCss3PlusProperties = 27;
constexpr int32_t kCss3Plus = 28;
// WCAG 2 when it is on, else General Accessibility.
constexpr int32_t kWcag20OrGenAccess = 29;
constexpr int32_t kTips = 30;
constexpr int32_t kWaiAria = 31;
constexpr int32_t kNoAttributes = 32;
constexpr int32_t kAssumedDefaults = 33;
constexpr int32_t kExtraWhitespace = 34;
constexpr int32_t kPossiblyUseless = 35;
constexpr int32_t kCss3Beyond = 36;
constexpr int32_t kCssMultipleDefs = 37;
constexpr int32_t kMathMl = 38;
constexpr int32_t kDocTypeMismatch = 39;
constexpr int32_t kAvoidConflict = 40;
constexpr int32_t kGenCompatHtml51 = 41;
constexpr int32_t kLegacy = 42;
constexpr int32_t kMobile = 43;
constexpr int32_t kSecurity = 44;
constexpr int32_t kMissingAtts = 45;
constexpr int32_t kMayNotBeIntended = 46;
constexpr int32_t kXhtmlFeatureInHtml = 47;
constexpr int32_t kCss4Properties = 48;
constexpr int32_t kMozilla = 49;
constexpr int32_t kNotStandardsCompliant = 50;
constexpr int32_t kCss4PlusValue = 51;
constexpr int32_t kObsolete = 52;
constexpr int32_t kCss4Plus = 53;
constexpr int32_t kGenCompatHtml52 = 54;
constexpr int32_t kAmpHtml = 55;
constexpr int32_t kTwitter = 56;
constexpr int32_t kOpenGraph = 57;
constexpr int32_t kFacebook = 58;
constexpr int32_t kParsing = 59;
constexpr int32_t kHttpHeaders = 60;
constexpr int32_t kProgramTips = 61;
constexpr int32_t kWaiAriaGenCompat = 62;
constexpr int32_t kWaiAriaDeprecated = 63;
constexpr int32_t kBadPropValue = 64;
constexpr int32_t kFacebookOpenGraph = 65;
constexpr int32_t kHtmlMicrodata = 66;
constexpr int32_t kSection508Of2017 = 67;
constexpr int32_t kGenCompatHtml53 = 68;
constexpr int32_t kSvgAccess = 69;
constexpr int32_t kSvg = 70;
constexpr int32_t kCount = 70;
} // namespace msgcat

// The variable that renames a category, and its default name; null outside 1 to 70. Category
// 29 has none of its own (it borrows 23 or 4).
const char16_t *categoryIdentifier(int32_t category) noexcept;
const char16_t *categoryDefaultName(int32_t category) noexcept;
// The categories of notes that only repeat what every HTML5 page has (its DOCTYPE, the HTML5
// attributes it uses): their messages and comments are listed only where a category filter
// asks for them.
bool isHiddenByDefault(std::u16string_view categoryName) noexcept;

// What the display name depends on beside the number: the variables (a lookup that creates
// nothing, null for none) and option 1035 masks 1 (WCAG 2) and 512 (WCAG 2.1).
struct CategoryNameContext {
    std::function<VariableStore *(std::u16string_view)> findVariable;
    bool wcag20 = false;
    bool wcag21 = false;
};

// Replaces out with the display name of the category: the text of its variable when that is a
// non-empty string or a number, else the default; empty for a number outside 1 to 70.
void getCategoryDisplayName(StrStoreW &out, int32_t category, const CategoryNameContext &context);

} // namespace vtl
