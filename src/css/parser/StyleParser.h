// The CSS parser: the one road of every text (parseStyles), which checks the braces of a block
// and hands its contents to the rule-set loop (parseStyleRuleSets). That loop cuts selector texts
// and declaration blocks, has the checks make each rule's group, and reads each block by a nested
// parseStyles; in declaration contexts the text goes to parseStyleDeclarations, which makes one
// StyleObject per declaration. It reports what only the reading can see: braces and blocks,
// colons and semicolons, "!important", the IE hacks. At-rules and selector groups it hands to the
// checks (StyleParserChecks); it reads characters through the lexer.
#pragma once

#include "core/PointerArrayManagerT.h"
#include "core/StrStoreEx.h"
#include "core/StrStoreW.h"
#include "css/lexer/StyleLexer.h"
#include "css/parser/StyleParserChecks.h"
#include "css/syntax/StyleSheetFacts.h"
#include "css/syntax/StyleTokenW.h"

#include <cstdint>
#include <vector>

namespace vtl {

class StyleCheckHost;
class StyleObject;
class StyleSelectorGroup;

// Context kinds: what block a CSS text belongs to.
namespace stylectx {
constexpr uint8_t kTopLevel = 1;
constexpr uint8_t kCharset = 3;
constexpr uint8_t kCounterStyle = 4;
constexpr uint8_t kDocument = 5;
constexpr uint8_t kFontFeatureValues = 6;
// The feature value blocks inside @font-feature-values: 8 to 13.
constexpr uint8_t kAnnotation = 8;
constexpr uint8_t kSwash = 13;
constexpr uint8_t kFontFace = 15;
constexpr uint8_t kImport = 16;
constexpr uint8_t kKeyframes = 17;
constexpr uint8_t kMedia = 18;
constexpr uint8_t kNamespace = 19;
constexpr uint8_t kPage = 21;
// The page-margin boxes: 23 (@top-left-corner) to 38 (@left-top).
constexpr uint8_t kTopLeftCorner = 23;
constexpr uint8_t kLeftTop = 38;
constexpr uint8_t kFootnote = 39;
constexpr uint8_t kSupports = 41;
constexpr uint8_t kViewport = 42;
// The at-rules of today: group rules whose blocks hold rule sets ...
constexpr uint8_t kContainer = 43;
constexpr uint8_t kLayer = 44;
constexpr uint8_t kScope = 45;
constexpr uint8_t kStartingStyle = 46;
// ... and rules whose blocks hold their own descriptors.
constexpr uint8_t kProperty = 47;
constexpr uint8_t kFontPaletteValues = 48;
constexpr uint8_t kViewTransition = 49;
// @position-try: its block holds the inset, margin, sizing and alignment properties it may set.
constexpr uint8_t kPositionTry = 50;
constexpr bool isFeatureValueBlock(uint8_t kind)
{
    return kind >= kAnnotation && kind <= kSwash;
}
constexpr bool isGroupRuleOfToday(uint8_t kind)
{
    return kind >= kContainer && kind <= kStartingStyle;
}
constexpr bool isDescriptorRuleOfToday(uint8_t kind)
{
    return kind >= kProperty && kind <= kPositionTry;
}
// Where style rules stand, and so where a rule's block may hold nested rules and group rules:
// the top level and the blocks of the group rules.
constexpr bool holdsStyleRules(uint8_t kind)
{
    return kind == kTopLevel || kind == kDocument || kind == kMedia || kind == kSupports || isGroupRuleOfToday(kind);
}
// The group rules that may stand inside a style rule, their blocks then read as its block is.
constexpr bool nestsInStyleRules(uint8_t kind)
{
    return kind == kMedia || kind == kSupports || isGroupRuleOfToday(kind);
}
} // namespace stylectx

// Bits of StyleParseArgs::flags.
namespace parseflag {
// A list of declarations (descriptors), not of rule sets.
constexpr uint32_t kDeclarations = 0x1;
constexpr uint32_t kStyleElement = 0x2;
constexpr uint32_t kStyleSheet = 0x4;
// The declaration block of a rule set.
constexpr uint32_t kRuleBlock = 0x20000;
constexpr uint32_t kStyleAttribute = 0x40000;
// With kStyleAttribute: the check was asked for with option 4.
constexpr uint32_t kStyleAttributePassed = 0x80000;
// The block of a group rule nested in a style rule (and of @scope): declarations and nested rules,
// read in place.
constexpr uint32_t kNestedGroupBody = 0x100000;
} // namespace parseflag

// The argument record of parseStyles, made by the caller on its stack.
struct StyleParseArgs {
    // The at-rule whose block is read; null for a style sheet, style element or attribute.
    StyleTokenW *atRuleName = nullptr;
    // The group the declarations read belong to.
    StyleSelectorGroup *selectorGroup = nullptr;
    // The text, with its locations; reading starts at its cursor and leaves the cursor where it
    // ended.
    StrStoreEx *styles = nullptr;
    uint32_t flags = 0;
    uint8_t contextKind = 0;
    // The text must start with '{' and end with '}'.
    uint8_t expectBlock = 0;
    int32_t ruleSetCount = 0;
    int32_t blockCount = 0;
    // Where this parseStyles call began.
    const char16_t *blockStart = nullptr;
    // The '@' of the at-rule, where one is read.
    const char16_t *atRuleStart = nullptr;
    // Bit 0: the AMP runtime's own style element.
    uint32_t ampExempt = 0;
    // A text kept with the document's lists that the text is, or holds a copy of a piece of: its
    // declarations keep their names and values as ranges of it. inKept: where the text's first
    // unit stands in it.
    StrStoreEx *kept = nullptr;
    const char16_t *inKept = nullptr;
    // The first unit of the last rule block copied out of the text.
    const char16_t *blockFrom = nullptr;
};

// Whether the record reads a style rule's block whose items may be nested rules and group rules.
constexpr bool nestsStyleRules(const StyleParseArgs &args)
{
    return (args.flags & parseflag::kRuleBlock) && stylectx::holdsStyleRules(args.contextKind);
}

class StyleParser : public StyleLexer, public StyleSheetFacts, public StyleParserChecks {
public:
    // Blocks nest at most this deep: above the at-rules' own bound, which every nesting meets first.
    static constexpr int32_t kMaxBlockDepth = 260;
    // An at-rule met this many blocks deep is skipped.
    static constexpr int32_t kMaxAtRuleDepth = 256;

    explicit StyleParser(StyleCheckHost &engine) : StyleLexer(engine) {}

    // The parser of the engine's checker; null without one (defined with the checker).
    static StyleParser *of(StyleCheckHost *host) noexcept;

    // The one road of every text (StyleParser.cpp).
    void parseStyles(StyleParseArgs &args);
    // The vendor prefix's text and the context kind's at-rule name ("media").
    static StrStoreW &buildAtRuleName(StrStoreW &out, uint8_t vendorKind, uint8_t contextKind);

    // --- Rule sets and declaration blocks (StyleParser_rulesets.cpp)
    void parseStyleRuleSets(StyleParseArgs &args, const char16_t *&pos);
    // Bit 0: no rule set follows.
    uint8_t parseStyleSelectorText(StrStoreEx &selectorText, StyleParseArgs &args, const char16_t *&pos);
    // True when no block follows.
    bool parseStyleDeclarationBlock(StrStoreEx &selectorText, StrStoreEx &blockText, StyleParseArgs &args,
                                    const char16_t *&pos);
    void reportEmptyBlock(StrStoreEx &blockText, StyleParseArgs &args, const LocationRecord *location, bool atRuleForm);
    void reportNestedAtRule(StyleParseArgs &args, const char16_t *at, uint8_t validKind);

    // --- Declaration lists (StyleParser_declarations.cpp)
    // pos becomes null when the list ended without a place to hand back.
    void parseStyleDeclarations(StyleParseArgs &args, const char16_t *&pos);
    // inKept: where the text's first unit stands in the kept text, whose ranges the declaration
    // keeps; null for located texts.
    void setStyleObjectName(StyleObject &declaration, StrStoreEx &text, const char16_t *first, const char16_t *last,
                            StrStoreEx *kept, const char16_t *inKept);
    void setStyleObjectValue(StyleObject &declaration, StrStoreEx &text, const char16_t *first, const char16_t *last,
                             const char16_t *inKept);
    uint8_t parseImportant(StyleParseArgs &args, const char16_t *&pos, uint32_t &importantFlags,
                           const char16_t *&valueEnd);
    // The kept text of the record's text (the sheet for the sheet itself, whoever reads it), and
    // where p of the text stands in it; null when it has none.
    StrStoreEx *keptTextOf(const StyleParseArgs &args) const noexcept;
    const char16_t *placeInKept(const StyleParseArgs &args, const char16_t *p) const noexcept;

    // --- Function arguments (StyleParser_values.cpp)
    // The ')' that closes depth 1 for a scan from scanStart (escapes stepped over, quotes not), or
    // null. Each start is scanned once a text.
    const char16_t *matchingParenthesis(const StrStoreEx &text, const char16_t *scanStart);
    // The texts read may have changed: what was worked out about them goes.
    void newTextGeneration() noexcept { ++textGeneration_; }
    uint64_t textGeneration() const noexcept { return textGeneration_; }
    // A corrected value for the declaration's value; false when there is none.
    bool suggestValueKeyword(const StyleObject &declaration, StrStoreW &out);

    // --- The url() advice of the function reader (StyleFunctionCheck.cpp). options: the post
    // option word of the advice, 1 or 3.
    void adviseLegacyUrlSyntax(StyleTokenW &url, StyleTokenW &argument, uint32_t options);
    void adviseQuotedUrl(StyleTokenW &url, uint32_t options);
    void checkDataUriFormat(StyleTokenW &url, uint32_t options);

protected:
    ~StyleParser() = default;

    // Skips white space and comments at the text's cursor (mode 0x12) until no comment is left.
    void skipBlanksAndComments(StrStoreEx &text);
    const char16_t *skipBlanksAndComments(StrStoreEx &text, const char16_t *from);
    // Past the quoted string at p (c_str with the options); an unterminated one is its quote alone.
    const char16_t *pastQuotedString(StrStoreEx &text, const char16_t *p, uint32_t options);
    // Past the comments that start at p (skipComment with the mode), else past p alone.
    const char16_t *pastComments(StrStoreEx &text, const char16_t *p, uint32_t mode);
    // A text is read afresh (a new sheet, or new content in a block's text): the scans below go.
    void forgetTextScans() noexcept
    {
        equalsSearch_ = {};
        semicolonScan_ = {};
        unclosedUrl_ = {};
    }
    int32_t blockDepth_ = 0;

private:
    // What the missing-colon hint knows of one declaration list's text: whether it holds a '=' at
    // all (-1 not asked yet), and the first '=' at or after searchedFrom (its end when none), so
    // that each '=' is looked for once. The lists nested in a block share the block's.
    struct EqualsSearch {
        const StrStoreEx *text = nullptr;
        const char16_t *base = nullptr;
        int hasEquals = -1;
        const char16_t *searchedFrom = nullptr;
        const char16_t *found = nullptr;
    } equalsSearch_;
    // The ';' that ends the extra text after "!important" (from: where it was looked for).
    struct SemicolonScan {
        const StrStoreEx *text = nullptr;
        const char16_t *base = nullptr;
        const char16_t *from = nullptr;
        const char16_t *at = nullptr;
    } semicolonScan_;
    // Where an unquoted url() that never closes began in a text: a later one does not close either.
    struct UnclosedUrl {
        const StrStoreEx *text = nullptr;
        const char16_t *base = nullptr;
        const char16_t *from = nullptr;
    } unclosedUrl_;
    void reportMissingColon(StyleParseArgs &args, const char16_t *start, const char16_t *stop, EqualsSearch &equals);
    void nestedAtRuleInDeclarations(StyleParseArgs &args, const char16_t *&pos);
    // The declarations, nested rules and at-rules of a list from pos, in place.
    void readDeclarationList(StyleParseArgs &args, const char16_t *&pos);
    // Nesting (StyleParser_rulesets.cpp). The '{' of the nested rule that the item at p begins (a
    // '{' before the ';' or '}' that would end a declaration), or null.
    const char16_t *nestedRuleBrace(StrStoreEx &styles, const char16_t *p);
    // A nested rule at pos: its selector, relative to the enclosing rule's, and its block, read in
    // place; pos moves past it.
    void parseNestedRule(StyleParseArgs &args, const char16_t *&pos);
    // The block of a group rule nested in a style rule: its declarations go to a group of their
    // own, which stands for the enclosing rule's selector.
    void parseNestedGroupBody(StyleParseArgs &args, const char16_t *&pos);
    // The findings of a rule's block that flat and nested rules share.
    void reportMissingSelector(const LocationRecord &where);
    void reportMissingRightBrace(StrStoreEx &styles, const char16_t *blockStart);
    void reportEmptyRuleBlock(StrStoreEx &styles, StrStoreEx &blockText, StyleParseArgs &args, const char16_t *open,
                              const char16_t *end);
    // Past white space and then past each further c with its white space, each one reported.
    const char16_t *skipRepeated(StrStoreEx &styles, const char16_t *p, char16_t c, const char16_t *word);
    // Past quoted strings, comments and nested blocks to the '}' that ends the block, or the end.
    const char16_t *skipToBlockEnd(StrStoreEx &styles, const char16_t *from);
    void parseDeclarationListSteps(StyleParseArgs &args, const char16_t *&pos);
    void parseRuleSetLoop(StyleParseArgs &args, const char16_t *&pos, StrStoreEx &selectorText, StrStoreEx &blockText);
    void parseStylesSteps(StyleParseArgs &args);
    // Nothing but white space and comments, the cursor kept.
    bool onlyBlanksAndComments(StrStoreEx &text);
    bool depthReported_ = false;
    // The matching parentheses of one pass over a text: by the index just after each '(' from
    // that of the pass's first on, the index of its ')' (-1: none). Four bytes a unit of what the
    // pass read, for a value may nest a million of them.
    struct ParenthesisMatches {
        const char16_t *base = nullptr;
        uint32_t length = 0;
        uint64_t generation = 0;
        uint32_t from = 0;
        std::vector<int32_t> closing;
    } parentheses_;
    uint64_t textGeneration_ = 1;
};

} // namespace vtl
