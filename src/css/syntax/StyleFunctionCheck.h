// The reading of one CSS function notation, name "(" argument ")", for every caller: the lexer
// and declaration lists (which want only its extent), the value matcher, the at-rules, the colour
// recogniser and the HTML attribute checks. The request and its answer travel in one record.
#pragma once

#include "core/StrStoreEx.h"
#include "css/syntax/StyleTokenW.h"

#include <cstdint>
#include <string_view>

namespace vtl {

class StyleObject;
class StyleCheckHost;

// Request flags of StyleFunctionCheck::flags.
namespace fnrequest {
// On a match the declaration's value counts as handled.
constexpr uint32_t kMarkHandled = 0x1;
// The argument may be one quoted string, with only white space after it.
constexpr uint32_t kQuotedArgument = 0x4;
// url(): unquoted, advised on, recorded as a link.
constexpr uint32_t kUrl = 0x8;
constexpr uint32_t kNoDeclaration = 0x20;
// The source's cursor past the ')' on a match, back at the start on a failure.
constexpr uint32_t kMoveCursor = 0x40;
constexpr uint32_t kImportLink = 0x80;
constexpr uint32_t kAtCursor = 0x100;
constexpr uint32_t kColour = 0x200;
constexpr uint32_t kSilent = 0x800;
// A missing ')' still matches, with an empty argument.
constexpr uint32_t kMissingCloseMatches = 0x1000;
// "@namespace url()", without the insecure-content check.
constexpr uint32_t kNamespaceLink = 0x2000;
constexpr uint32_t kImageLink = 0x4000;
// Messages not counted as CSS messages (post option 1).
constexpr uint32_t kPlainMessages = 0x8000;
} // namespace fnrequest

// Result flags written to resultFlagsOut.
namespace fnresult {
constexpr uint32_t kSpaceBeforeParenthesis = 0x1;
constexpr uint32_t kNoOpenParenthesis = 0x2;
constexpr uint32_t kNoCloseParenthesis = 0x4;
constexpr uint32_t kQuoted = 0x8;
constexpr uint32_t kTextAfterQuoted = 0x10;
constexpr uint32_t kUnclosedQuote = 0x20;
} // namespace fnresult

struct StyleFunctionCheck {
    static constexpr uint32_t kAtCursor = fnrequest::kAtCursor;
    static constexpr uint32_t kMoveCursor = fnrequest::kMoveCursor;

    // Null only with fnrequest::kNoDeclaration.
    StyleObject *declaration = nullptr;
    StrStoreEx *source = nullptr;
    // The function name without "("; empty: the text must start with "(", and the reports of
    // misplaced quotes, text after a quoted argument and a missing ")" are off.
    std::u16string_view name;
    // Where the name is expected; null: the source's first character (kAtCursor: its cursor).
    const char16_t *textStart = nullptr;
    // Out: where the name begins after leading white space.
    const char16_t *nameStart = nullptr;
    // Out, when given: a copy of the argument with its locations.
    StrStoreEx *argumentCopy = nullptr;
    // Out: the characters between "(" and the matching ")".
    StyleTokenW argument;
    const char16_t **closeParenOut = nullptr;
    uint32_t *resultFlagsOut = nullptr;
    uint32_t flags = 0;
    // Null: no message and no link.
    StyleCheckHost *engine = nullptr;
    // Not read; kept for callers that still hand a scratch token.
    StyleTokenW *scratch = nullptr;

    // --- Working members of the colour-function check
    bool colorValid = false;
    int32_t calcCount = 0;
    bool lastWasPercent = false;
    uint32_t colorFlags = 0;
};

// The check. True for a match (silent with kColour: for a valid colour).
bool checkStyleFunctionArgs(StyleFunctionCheck &check);
// A fresh record of the arguments: the engine given, else the declaration's; a silent
// declaration makes the check silent.
bool checkStyleFunctionText(StyleCheckHost *engine, StyleObject *declaration, StrStoreEx *source,
                            std::u16string_view name, const char16_t *textStart, StrStoreEx *argumentCopy,
                            const char16_t **closeParenOut, uint32_t *resultFlagsOut, uint32_t flags);

} // namespace vtl
