// The value grammars of the CSS properties of today and the one matcher that reads them. The
// grammars are data: src/css/generated/ValueGrammarTable.cpp, made by
// scripts/gen/cssValueGrammars.mjs from the value syntaxes of mdn-data. A value is cut into
// component values (CSS Syntax: tokens, with functions and blocks holding theirs) and matched
// against a property's grammar with backtracking, within a budget of steps and a depth bound.
#pragma once

#include "core/WordTable.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vtl::grammar {

enum class NodeKind : uint8_t {
    kKeyword,     // a: word index
    kBasic,       // extra: BasicType; b: range index (0: none), for kCustomIdent its exceptions
    kReference,   // a: the node referred to (a named value type, function or property)
    kFunction,    // a: word index of the name; b: the node of its arguments
    kParentheses, // b: the node of its contents
    kBrackets,    // b: the node of its contents
    kComma,       // omitted where the grammar's commas may be
    kDelim,       // extra: the character ('/', '+', ...)
    kSequence,    // a: first child in kChildren; b: their count
    kAllOf,       // "&&": every child once, any order
    kAnyOf,       // "||": one or more children, any order
    kOneOf,       // "|": one child
};

// The types the matcher knows itself.
enum class BasicType : uint16_t {
    kIdent,
    kCustomIdent,
    kDashedIdent,
    kString,
    kUrl,
    kNumber,
    kInteger,
    kPercentage,
    kLength,
    kAngle,
    kTime,
    kFrequency,
    kResolution,
    kFlex,
    kDimension,
    kZero,
    kHexColor,
    kHash,
    kDeclarationValue,
    kFunctionToken,
    kUnicodeRange,
    kLengthPercentage,
    kAnglePercentage,
    kTimePercentage,
    kFrequencyPercentage,
};

// Node flags.
constexpr uint8_t kCommaList = 0x1; // "#": repetitions separated by commas
constexpr uint8_t kNonEmpty = 0x2;  // "!": must match at least one token
constexpr uint8_t kNullable = 0x4;  // may match no token
constexpr uint16_t kUnlimited = 0xFFFF;

struct Node {
    NodeKind kind;
    uint8_t flags;
    // How often it occurs: min to max (kUnlimited: no bound).
    uint16_t min;
    uint16_t max;
    uint16_t extra;
    uint32_t a;
    uint32_t b;
};

struct Range {
    double min;
    double max;
};

// The names of the Entry tables in one block: the entries hold offsets, where views would be
// relocated by the dynamic loader at every load.
extern const char16_t kEntryNames[];

struct Entry {
    uint32_t nameAt;
    uint32_t nameLength;
    uint32_t node;

    std::u16string_view name() const noexcept { return {kEntryNames + nameAt, nameLength}; }
};

// A grammar of an at-rule ("@container" for its prelude, "@font-face src" for a descriptor)
// and its syntax as text.
struct SyntaxEntry {
    std::u16string_view name;
    uint32_t node;
    std::u16string_view syntax;
};

// Words of kExceptionWords: first and count.
struct WordList {
    uint32_t first;
    uint32_t count;
};

// The generated table.
extern const WordTable kWords;
extern const Node kNodes[];
extern const uint32_t kChildren[];
extern const Range kRanges[];
// The words a custom identifier may not be, by kExceptions index (0: none), as word indexes.
extern const WordList kExceptions[];
extern const uint32_t kExceptionWords[];
// Sorted by name (lower case); descriptors as "@rule name".
extern const Entry kPropertyGrammars[];
extern const SyntaxEntry kDescriptorGrammars[];
extern const Entry kMathFunctions[];
extern const SyntaxEntry kPreludeGrammars[];
extern const size_t kNodeCount;
extern const size_t kPropertyGrammarCount;
extern const size_t kDescriptorGrammarCount;
extern const size_t kMathFunctionCount;
extern const size_t kPreludeGrammarCount;
extern const size_t kWordCount;
// The names of the features mdn-data lists as standard, lower case and sorted ("grid", ":is()",
// "::backdrop", "conic-gradient()", "@media").
extern const WordTable kStandardNames;
extern const size_t kStandardNameCount;

enum class Verdict {
    kMatch,
    kMismatch,
    // Too large or too deep to decide within the bounds.
    kUndecided,
};

// The grammar of a property (lower case, without a vendor prefix), or -1.
int32_t propertyGrammar(std::u16string_view property) noexcept;
// The grammar of an at-rule's descriptor ("@font-face", "src"), or null.
const SyntaxEntry *descriptorGrammar(std::u16string_view atRule, std::u16string_view descriptor) noexcept;
// The prelude of an at-rule of today ("@container"; "@layer block" before a block), or null.
const SyntaxEntry *preludeGrammar(std::u16string_view atRule) noexcept;
// Whether mdn-data lists the feature as standard (any case; ":is()", "conic-gradient()", "@media"):
// no note calls such a feature experimental or obsolete, nor warns that browsers lack it.
bool isStandardFeature(std::u16string_view name) noexcept;
// Whether the grammar may match an empty value.
bool matchesEmpty(int32_t grammar) noexcept;

// The value (without "!important") against a grammar. A CSS-wide keyword alone matches every
// property's grammar, unless cssWideKeywords is false (the descriptors of at-rules take none).
Verdict matchValue(int32_t grammar, std::u16string_view value, bool cssWideKeywords = true);
// A math function of a value whose types are wrong (CSS Values 4): its terms cannot be
// combined ("1px + 2"), or its result is not a type the grammar takes where it stands
// ("width: calc(1px / 2px)", a <number>).
struct MathTypeFault {
    enum class Kind : uint8_t { kNone, kTerms, kResult };
    Kind kind = Kind::kNone;
    // Where the function's name begins in the value, and the name.
    size_t offset = 0;
    std::u16string function;
    // kTerms: what is wrong ("a <length> and a <number> cannot be added or subtracted");
    // kResult: the type it gives ("<number>").
    std::u16string detail;
};
// The first such fault of the value (the terms are judged without a grammar, grammar -1). None
// when the value holds no math function or var(), env() or attr(), or when the grammar refuses
// it for other reasons too.
MathTypeFault findMathTypeFault(int32_t grammar, std::u16string_view value);
// Whether the text holds nothing but white space and comments.
bool isEmptyValue(std::u16string_view value);
// Whether the text uses a function whose value is known only when the page is shown: var(),
// env(), attr().
bool usesSubstitution(std::u16string_view value);

} // namespace vtl::grammar
