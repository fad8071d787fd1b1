// Link types of rel and rev values and the sizes of icon links: the known link types, the hint
// for the misspelling "ikon", and the WxH tokens of a sizes value.
#pragma once

#include "core/StrStoreW.h"

#include <cstdint>
#include <string_view>

namespace vtl {

// One link type, ignoring ASCII case.
bool isLinkTypeName(std::u16string_view type) noexcept;
// For the token "ikon" (any case, exactly four units): appends ` Perhaps "ikon" should be "icon"?`
// with the token as written; nothing for any other token.
void appendIconSpellingHint(StrStoreW &message, std::u16string_view token);
// A digit 1-9 and more digits, "x" or "X", and the same again; nothing else.
bool isIconSizeToken(const StrStoreW *text) noexcept;

// The words of a rel value that are no link types. A value without white space is one word.
struct LinkTypeFindings {
    // The bad words quoted and joined as an English list with "and".
    StrStoreW badList;
    int32_t badCount = 0;
    // The hints of the bad words, one after another.
    StrStoreW hints;
};
// True when every word is a link type; otherwise the findings are filled.
bool checkLinkTypeList(std::u16string_view value, LinkTypeFindings &findings);

// A sizes value of an icon link: "any" alone, or unique WxH tokens. False with the problem: the
// bad tokens as an English list, or the count of repeated sizes.
bool checkIconSizes(std::u16string_view value, StrStoreW &problem);

} // namespace vtl
