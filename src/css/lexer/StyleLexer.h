// The lexer of the CSS checker: the next token of a CSS text in the mode the caller's grammar
// asks for, and the readers beside it (quoted strings, comments, combinators, numbers, escapes).
// It reports what it meets through the check context, and needs nothing else of the checker.
#pragma once

#include "core/StrStoreEx.h"
#include "css/checks/StyleCheckContext.h"
#include "css/syntax/StyleTokenW.h"

#include <cstdint>

namespace vtl {

class StyleCheckHost;

// Mode bits of nextValueToken.
namespace lexmode {
constexpr uint32_t kValue = 0x1;
constexpr uint32_t kKeepSpace = 0x2;
constexpr uint32_t kQuiet = 0x4;
constexpr uint32_t kStrings = 0x8;
constexpr uint32_t kSelector = 0x10;
constexpr uint32_t kListItem = 0x20;
constexpr uint32_t kTypeSelector = 0x40;
constexpr uint32_t kAttributeOperator = 0x80;
constexpr uint32_t kClassName = 0x100;
constexpr uint32_t kIdName = 0x200;
constexpr uint32_t kAttributeName = 0x400;
constexpr uint32_t kAttributeValue = 0x800;
constexpr uint32_t kPseudoName = 0x1000;
constexpr uint32_t kCommaList = 0x2000;
constexpr uint32_t kAtRulePrelude = 0x4000;
constexpr uint32_t kNumberPart = 0x8000;
constexpr uint32_t kMediaFeature = 0x10000;
constexpr uint32_t kAtSign = 0x20000;
constexpr uint32_t kBareParenthesis = 0x40000;
constexpr uint32_t kComparison = 0x80000;
// Result flags.
constexpr uint32_t kUnterminatedString = 0x1;
constexpr uint32_t kQuotedString = 0x2;
constexpr uint32_t kDoubleQuotedString = 0x6;
} // namespace lexmode

// Options of the quoted-string reader (c_str).
namespace quoteopt {
// False instead of raising when no quotation mark starts at the cursor.
constexpr uint32_t kNoQuoteIsFalse = 0x1;
constexpr uint32_t kQuiet = 0x4;
} // namespace quoteopt

// Options of readComment and skipComment.
namespace commentopt {
// Past the white space after the comment too.
constexpr uint32_t kSpaceAfter = 0x2;
constexpr uint32_t kQuiet = 0x4;
// With kQuiet, "//" still starts a comment.
constexpr uint32_t kLineComments = 0x8;
// Past the leading white space even when no comment follows.
constexpr uint32_t kSpaceBefore = 0x10;
} // namespace commentopt

// Options of scanNumber.
namespace numberopt {
// Text after the number is flagged.
constexpr uint32_t kTextAfter = 0x1;
// A decimal point without digits after it is not reported.
constexpr uint32_t kQuiet = 0x2;
} // namespace numberopt

class StyleLexer : public StyleCheckContext {
public:
    explicit StyleLexer(StyleCheckHost &engine) : StyleCheckContext(engine) {}

    bool nextValueToken(StyleTokenW &token, StrStoreEx &source, uint32_t *result, uint32_t mode);
    // A quoted string at the cursor; options quoteopt::.
    bool c_str(StrStoreEx *out, StrStoreEx &source, uint32_t *result, uint32_t options);
    // One comment at the cursor after white space; options commentopt::.
    bool readComment(StrStoreEx *out, StrStoreEx &source, bool *unterminated, uint32_t options);
    // The combinator of a selector: ">", "+", "~", or the white space passed over.
    bool readCombinator(StrStoreEx *out, StrStoreEx &source);
    // A number at the cursor; options numberopt::, result flags scanflag::.
    bool scanNumber(StrStoreEx *out, double *value, StrStoreEx &source, uint32_t *result, uint32_t options);
    // p is on a backslash inside a token: past the escape, a bad one reported once.
    void checkEscapeAt(StrStoreEx &source, const char16_t *&p, uint32_t options);
    // Comments and the white space before them, as readComment with the same mode bits.
    bool skipComment(StrStoreEx *target, StrStoreEx &source, bool *unterminated, uint32_t mode);
    // Copies first..last of the source (with locations when it has them) into dest.
    static void copyRange(StrStoreEx &source, StrStoreEx &dest, const char16_t *first, const char16_t *last);
};

} // namespace vtl
