// The rule-set loop: selector text up to the '{', the declaration block to its '}', the rule's
// selector group, and the block read by a nested parseStyles. Rules and group rules nested in a
// rule's block (CSS Nesting) are read in place in that block's text, so a sheet of nested rules
// copies each character once, as the same rules written flat do. Also the empty-block warning
// and the misplaced nested at-rule error, which other steps share.
#include "css/parser/StyleParser.h"
#include "engine/base/EngineFlags.h"

#include "core/CharClass.h"
#include "css/syntax/CssCharTables.h"
#include "css/syntax/StyleObject.h"
#include "css/syntax/StyleSelectorGroup.h"
#include "engine/base/StyleCheckHost.h"
#include "messages/MessageCategories.h"
#include "messages/generated/CatalogueNumbers.h"
#include "validators/WordSets.h"

namespace vtl {

namespace {

using csschar::isSpace;

// Contexts whose text goes on after one rule set.
bool readsManyRuleSets(uint8_t kind)
{
    // In the remaining contexts parseRuleSetLoop returns after one round, with pos already past
    // the blanks and comments behind that rule set.
    return kind == stylectx::kTopLevel || kind == stylectx::kDocument || kind == stylectx::kKeyframes ||
           kind == stylectx::kMedia || kind == stylectx::kSupports || stylectx::isGroupRuleOfToday(kind);
}

// Contexts in which a '}' inside selector text ends the enclosing block.
bool closesAtBrace(uint8_t kind)
{
    // This is asked only once the scan of selector text has begun; a '}' met before any selector
    // text is dealt with earlier in parseStyleSelectorText.
    return kind == stylectx::kFontFeatureValues || kind == stylectx::kKeyframes || kind == stylectx::kMedia ||
           kind == stylectx::kViewport || stylectx::isGroupRuleOfToday(kind);
}

// Longer texts are no property name; the lookup at a ':' is skipped for them.
constexpr size_t kLongestPropertyName = 64;

// The empty-block message id of an at-rule's block, by its context kind.
int32_t emptyAtRuleBlockId(uint8_t kind)
{
    // The id is the base plus the offset in the enumeration, so the kinds from kAnnotation to
    // kSwash must stay consecutive and in order: the second one gives 2014100703. An offset of 7
    // would already collide with 2014100709, the id of kTopLevel.
    if (kind >= stylectx::kAnnotation && kind <= stylectx::kSwash)
        return 2014100702 + (kind - stylectx::kAnnotation);
    // The margin boxes depend on their order in the same way. They are numbered on from kPage's
    // own 2014093000, so kTopLeftCorner gives 2014093001.
    if (kind >= stylectx::kTopLeftCorner && kind <= stylectx::kLeftTop)
        return 2014093001 + (kind - stylectx::kTopLeftCorner);
    switch (kind) {
    case 0: return 2014100711;
    case stylectx::kTopLevel: return 2014100709;
    case stylectx::kCounterStyle: return 2014102701;
    case stylectx::kDocument: return 2014101700;
    case stylectx::kFontFeatureValues: return 2014100701;
    case stylectx::kKeyframes: return 2013032603;
    case stylectx::kMedia: return 2010020400;
    case stylectx::kPage: return 2014093000;
    case stylectx::kFootnote: return 2016100303;
    case stylectx::kSupports: return 2014102201;
    case stylectx::kViewport: return 2013052900;
    default: return 2014100710;
    }
}

// Group flags of addSelectorGroup for the rules nested in a rule's block.
constexpr uint8_t kNestedRuleGroup = 4;
// This flag goes with a null selector text: the group takes declarations that stand directly in a
// group rule's block, where no selector is written.
constexpr uint8_t kNestedDeclarationsGroup = 8;

// One more level of nested blocks while it lives.
struct BlockLevel {
    // This refers to the parser's own counter. The destructor also runs when an exception leaves
    // the nested read, so the count is right again when the catch in parseStyleRuleSets takes
    // over. A copy would lower the count twice, hence the deleted copy operations.
    int32_t &depth;
    explicit BlockLevel(int32_t &d) : depth(++d) {}
    ~BlockLevel() { --depth; }
    BlockLevel(const BlockLevel &) = delete;
    BlockLevel &operator=(const BlockLevel &) = delete;
};

// Whether the name before an '(' at p is "url" on its own.
bool opensUrl(const char16_t *start, const char16_t *p)
{
    // The length test comes first so that p - 3 never points before start.
    if (p - start < 3 || !cc::equalsNoCase(std::u16string_view(p - 3, 3), u"url"))
        return false;
    if (p - start > 3) {
        // A name character before the three letters makes them the tail of a longer name:
        // "my-url(" is an ordinary function, while " url(" and ",url(" are not. Reading p[-4] is
        // within bounds because more than three characters precede p.
        const char16_t before = p[-4];
        if (cc::isAsciiLetter(before) || cc::isAsciiDigit(before) || before == u'-' || before == u'_' ||
            before == u'\\' || before > 0x7F)
            return false;
    }
    // A quoted argument, as in url("a{b"), gives false: the caller's own handling of strings then
    // steps over it, and a ')' inside the quotes cannot end it early.
    const char16_t *q = p + 1;
    while (isSpace(*q))
        ++q;
    return !csschar::isQuote(*q);
}

} // namespace

// The caller supplies the place: parseRuleSetLoop points at the text of the block, parseNestedRule
// at its '{'.
void StyleParser::reportMissingSelector(const LocationRecord &where)
{
    StrStoreW text(u"Cannot find the selector for this CSS declaration block.");
    if (extendedMessages())
        text << u" A selector must precede a CSS declaration block, like in \"h1 {color: red;}\". \"h1\" is "
                u"the selector and \"{color: red;}\" is the CSS declaration block.";
    post(findingtype::kError, msgcat::kParsing, 2014100211, text, where);
}

// The error is placed on one character at the start of the block's content, not where the text ran
// out, since the end may lie far from the rule that lacks its brace.
void StyleParser::reportMissingRightBrace(StrStoreEx &styles, const char16_t *blockStart)
{
    post(findingtype::kError, msgcat::kParsing, idIfEnabled(2019070613),
         StrStoreW(u"Cannot find a right (ending) curly brace for this style rule (}). Style declarations must be "
                   u"enclosed in curly braces, like in \"h1 {color: red;}\". Is the right curly brace missing, "
                   u"misplaced, or commented out?"),
         locationAt(styles, blockStart, 0, 1));
}

void StyleParser::reportEmptyRuleBlock(StrStoreEx &styles, StrStoreEx &blockText, StyleParseArgs &args,
                                       const char16_t *open, const char16_t *end)
{
    // From the '{' to the '}' (or the character after the block), or to the end of its line.
    LocationRecord where = locationAt(styles, open);
    // On one line the length counts both braces: a '{' at character 5 and a '}' at character 8
    // give 8 - 5 + 1 = 4. If the end is on another line, the length comes from locationAt instead.
    const LocationRecord last = locationAt(styles, end);
    where.charLength = last.lineNum == where.lineNum && last.charNum >= where.charNum
                           ? last.charNum - where.charNum + 1
                           : locationAt(styles, open, 2).charLength;
    // Only an @page block gets the wording and id of its at-rule here; blocks in other contexts
    // get the general message, even inside an at-rule such as @media.
    reportEmptyBlock(blockText, args, &where, args.contextKind == stylectx::kPage);
}

// Chooses the reader by the flags, and runs the rule-set loop when none of them is set. An
// Exception thrown in the two early branches is not caught here: it travels up to the nearest
// rule-set loop that is running and ends that one.
void StyleParser::parseStyleRuleSets(StyleParseArgs &args, const char16_t *&pos)
{
    // This test has to come first: parseNestedGroupBody makes the selector group and then adds
    // kRuleBlock itself, so the branch below would read the declarations without that group.
    if (args.flags & parseflag::kNestedGroupBody) {
        parseNestedGroupBody(args, pos);
        return;
    }
    if (args.flags & (parseflag::kDeclarations | parseflag::kRuleBlock | parseflag::kStyleAttribute)) {
        parseStyleDeclarations(args, pos);
        return;
    }
    // The loop raises the count before each selector is read, so parseStyleSelectorText sees 1
    // during the first round and can tell it from later ones.
    args.ruleSetCount = 0;
    // Both buffers serve every round of the loop; the functions that fill them clear them first. A
    // nested parse that comes back here has its own pair, so it cannot overwrite the block text it
    // is reading.
    StrStoreEx selectorText;
    StrStoreEx blockText;
    try {
        parseRuleSetLoop(args, pos, selectorText, blockText);
    } catch (const Exception &e) {
        // The rest of this text is given up: the loop is not entered again, and pos stays where
        // the failing step left it.
        StrStoreW text(u"2019080500: ");
        text << e.className() << u": " << e.message() << u" " << StyleCheckHost::kSupportSentence;
        host->addInternalErrorMessage(idIfEnabled(2019080501), text);
    }
}

// Each round reads a selector, then its block, then parses the copied block with arguments of its
// own. The loop ends at the message limit, when no further rule set follows, at the end of the
// text, or after one round in contexts that hold a single rule set.
void StyleParser::parseRuleSetLoop(StyleParseArgs &args, const char16_t *&pos, StrStoreEx &selectorText,
                                   StrStoreEx &blockText)
{
    StrStoreEx &styles = *args.styles;
    for (;;) {
        if (limitReached())
            return;
        ++args.ruleSetCount;
        // A set low bit means that no rule set follows; pos then stands on the end of the text or
        // on a '}' that belongs to the enclosing block and is left for the caller.
        if (parseStyleSelectorText(selectorText, args, pos) & 1)
            return;
        const bool noBlock = parseStyleDeclarationBlock(selectorText, blockText, args, pos);
        // An @page rule may go without a selector, so it is exempt. A block without any text is
        // not reported here either.
        if (selectorText.isEmpty() && blockText.isNotEmpty() && args.contextKind != stylectx::kPage)
            reportMissingSelector(locationOfText(blockText));
        // The group is added even when the block is missing, so the selector is still recorded.
        StyleSelectorGroup *group = addSelectorGroup(&args, &selectorText, 0);
        if (!noBlock) {
            ++args.blockCount;
            StyleParseArgs nested;
            nested.atRuleName = args.atRuleName;
            nested.selectorGroup = group;
            nested.styles = &blockText;
            nested.kept = keptTextOf(args);
            // blockFrom was set by parseStyleDeclarationBlock to the place in styles where the
            // copy in blockText begins. It holds for this round only, since the next block
            // overwrites it.
            nested.inKept = placeInKept(args, args.blockFrom);
            nested.flags = parseflag::kRuleBlock;
            nested.contextKind = args.contextKind;
            nested.ampExempt = args.ampExempt;
            // blockText is one object refilled for each rule, so its address cannot tell the new
            // text from the old. Anything remembered by address, such as nestedRuleBrace's
            // unclosed url(, must be dropped before the new text is parsed.
            blockText.cursor = 0;
            forgetTextScans();
            parseStyles(nested);
            settleSlots(group->declarations, textStore);
        }
        // Skipping here lets a text that ends in blanks or comments finish now instead of starting
        // another round.
        pos = skipBlanksAndComments(styles, pos);
        if (*pos == 0 || !readsManyRuleSets(args.contextKind))
            return;
    }
}

// Works in two phases: first it passes over stray characters and at-rules that stand before a
// selector, then it scans the selector itself. It returns 1 when no rule set follows. Otherwise it
// returns 0, with pos on the '{', at the end of the text, or just behind a '}' that came where a
// '{' was due.
uint8_t StyleParser::parseStyleSelectorText(StrStoreEx &selectorText, StyleParseArgs &args, const char16_t *&pos)
{
    StrStoreEx &styles = *args.styles;
    selectorText.clear(false);
    for (;;) {
        pos = skipBlanksAndComments(styles, pos);
        const char16_t c = *pos;
        if (c == 0)
            return 1;
        if (c == u';') {
            post(findingtype::kError, msgcat::kParsing, idIfEnabled(2019070615),
                 StrStoreW(u"Found an extra or misplaced semicolon. Semicolons should only be used to terminate a "
                           u"declaration. Example: \"color: red;\""),
                 locationAt(styles, pos, 0, 1));
            ++pos;
            continue;
        }
        // Below the top level this brace closes the enclosing block, so it is neither consumed nor
        // reported. At the top level there is nothing to close, and it is reported and passed
        // over.
        if (c == u'}') {
            if (args.contextKind != stylectx::kTopLevel)
                return 1;
            post(findingtype::kError, msgcat::kParsing, idIfEnabled(2019070616),
                 StrStoreW(u"Found an extra or misplaced right curly bracket."), locationAt(styles, pos, 0, 1));
            ++pos;
            continue;
        }
        // In the first round of an @page text an '@' does not start an at-rule here but is scanned
        // as selector text.
        if (c == u'@' && !(args.ruleSetCount == 1 && args.contextKind == stylectx::kPage)) {
            // The at-rule is still parsed after the report, which is what brings the position past
            // it.
            if (args.contextKind == stylectx::kFontFace || args.contextKind == stylectx::kKeyframes ||
                args.contextKind == stylectx::kViewport)
                reportNestedAtRule(args, pos, 0);
            // parseAtRule works from the text's cursor, not from pos, so the position is handed
            // over and fetched back. Without the second step the loop would meet the same '@'
            // again.
            styles.cursor = uint32_t(pos - styles.getString());
            parseAtRule(args);
            pos = styles.getString() + styles.cursor;
            continue;
        }
        break;
    }

    // The scan. Quoted strings and comments are stepped over whole: a '{' inside them does not
    // end the selector text.
    const char16_t *const s = pos;
    for (const char16_t *q = s;; ++q) {
        const char16_t c = *q;
        // An escaped character is part of a name (".sm\\:flex", ".a\\{"), whatever it is.
        if (c == u'\\' && q[1] != 0) {
            // The test of q[1] keeps a backslash at the very end from carrying the scan past the
            // terminator.
            ++q;
            continue;
        }
        if (csschar::isQuote(c)) {
            // The position returned is already behind the string; the 1 taken off is added back by
            // the loop's ++q. The same holds for comments below.
            q = pastQuotedString(styles, q, 0x5) - 1;
            continue;
        }
        if (c == u'/' && q[1] == u'*') {
            q = pastComments(styles, q, 0x1E) - 1;
            continue;
        }
        if (c == u'{' || c == 0) {
            // This also counts a selector that meets the end of the text instead of a '{', and
            // nested rules, since parseNestedRule comes through here too.
            if (VariableStore *count = host->findOrAddVariable(u"cssrulesetcount"))
                count->addInt(1);
            const char16_t *last = q - 1;
            while (last >= s && cc::isSpace(*last))
                --last;
            // copyRange includes its last character. For "h1 {" that is the '1'; when nothing
            // precedes the '{', last is s - 1 and the range is empty, which the callers take as a
            // missing selector.
            copyRange(styles, selectorText, s, last);
            pos = q;
            return 0;
        }
        if (c == u':') {
            const char16_t *last = q - 1;
            while (last >= s && isSpace(*last))
                --last;
            const size_t length = last >= s ? size_t(last - s + 1) : 0;
            // The name is measured from the start of the selector text: "color: red {" is
            // reported, "a:hover {" is not, as "a" is no property. The scan goes on after the
            // report, so the selector is still read.
            if (length > 0 && length <= kLongestPropertyName && isCssPropertyName(std::u16string_view(s, length))) {
                StrStoreEx untrimmed;
                // This copy serves only to locate the message; it keeps the blanks before the ':'
                // that the lookup left out.
                copyRange(styles, untrimmed, s, q - 1);
                StrStoreW text(u"Found the CSS property \"");
                text << std::u16string_view(s, length) << u"\" where a selector is expected.";
                post(findingtype::kError, msgcat::kParsing, 2010020304, text, locationOfText(untrimmed));
            }
            continue;
        }
        if (c != u'}')
            continue;
        if (closesAtBrace(args.contextKind)) {
            const char16_t *last = q - 1;
            while (last >= s && cc::isSpace(*last))
                --last;
            // In "h1 }" inside @media, "h1" is reported as lacking its '{', and pos stays on the
            // '}' so that the enclosing block can still end there.
            if (last >= s) {
                StrStoreEx before;
                copyRange(styles, before, s, last);
                LocationRecord where = locationOfText(before);
                printError(errnum::kCannotFindLeftCurlyBraceStyle, where, u"");
            } else if (args.blockCount == 0 && args.blockStart) {
                StrStoreEx block;
                copyRange(styles, block, args.blockStart, q - 1);
                if (onlyBlanksAndComments(block))
                    reportEmptyBlock(block, args, nullptr, false);
            }
            pos = q;
            return 1;
        }
        // The rest of the text up to the '}' stands for string 1: what matters is its first character.
        pos = q + 1;
        const StrStoreW rest(s, q, 0);
        LocationRecord where = locationAt(styles, s, 1);
        printError(errnum::kCannotFindLeftCurlyBraceStyle, where, rest.getString());
        return 0;
    }
}

// Copies the text between the braces, without them, into blockText and leaves pos behind the
// closing '}'. It returns true only if the text ends before any block content; an empty or
// unclosed block still returns false and is parsed.
bool StyleParser::parseStyleDeclarationBlock(StrStoreEx &selectorText, StrStoreEx &blockText, StyleParseArgs &args,
                                             const char16_t *&pos)
{
    StrStoreEx &styles = *args.styles;
    blockText.clear(false);
    pos = skipBlanksAndComments(styles, pos);
    // This stays null when no '{' is found at pos; there is then no brace for an empty-block
    // warning to point at.
    const char16_t *open = nullptr;
    if (*pos == u'{')
        open = pos++;
    while (isSpace(*pos))
        ++pos;
    // Surplus opening braces are reported and dropped without being counted. In a top-level "h1
    // {{color: red}}" the first '}' therefore ends the block, and the second is reported as extra
    // in the next round.
    while (*pos == u'{') {
        printError(errnum::kFoundExtraMisplacedCharacter, locationAt(styles, pos, 0, 1), u"left curly brace");
        ++pos;
        while (isSpace(*pos))
            ++pos;
    }
    if (*pos == 0) {
        // Without a selector there is nothing to attach the message to, so this ends silently.
        if (selectorText.isEmpty())
            return true;
        StrStoreW text(u"Cannot find the declaration block for this selector or at-rule. ");
        text << (extendedMessages() ? u"A declaration block must follow a selector, like in \"h1 {color: red;}\". "
                                      u"\"h1\" is the selector and \"{color: red;}\" is the declaration block."
                                    : u"A declaration block must follow a selector.");
        post(findingtype::kError, msgcat::kParsing, idIfEnabled(2019070614), text, locationOfText(selectorText));
        return true;
    }

    const char16_t *const c0 = pos;
    // Blocks that hold blocks: a rule's nested rules and group rules, @page's margin boxes, the
    // feature value blocks.
    const bool nests = args.contextKind == stylectx::kFontFeatureValues || args.contextKind == stylectx::kPage ||
                       stylectx::holdsStyleRules(args.contextKind);
    // Counts the inner blocks that are open. In "a {b {x: y} c: d}" it goes to 1 at the inner '{'
    // and back to 0 at the first '}', so only the last '}' closes the block.
    int32_t depth = 0;
    bool closed = false;
    for (;;) {
        const char16_t c = *pos;
        if (c == u'"' || c == u'\'') {
            pos = pastQuotedString(styles, pos, 0x1);
            continue;
        }
        if (c == u'/') {
            // This is reached for a lone '/' too, so pastComments itself has to move the position
            // on; nothing else in this branch does.
            pos = pastComments(styles, pos, 0x16);
            continue;
        }
        if (c == u'\\') {
            StyleTokenW::skipEscape(pos);
            continue;
        }
        if (c == u'{' && nests) {
            ++depth;
            ++pos;
            continue;
        }
        if (c == u'}' && depth > 0) {
            --depth;
            ++pos;
            continue;
        }
        if (c == u'}') {
            closed = true;
            break;
        }
        // Where blocks do not nest, a second '{' means that the '}' was left out. The block ends
        // before it, and pos stays on that brace.
        if (c == u'{' || c == 0)
            break;
        ++pos;
    }
    const char16_t *const end = pos;
    if (!closed)
        reportMissingRightBrace(styles, c0);
    // An unclosed block is copied as well, so the declarations written in it are still read.
    copyRange(styles, blockText, c0, end - 1);
    args.blockFrom = c0;
    if (closed)
        ++pos;

    if (open && onlyBlanksAndComments(blockText))
        reportEmptyRuleBlock(styles, blockText, args, open, end);
    return false;
}

// --- Nesting

const char16_t *StyleParser::nestedRuleBrace(StrStoreEx &styles, const char16_t *p)
{
    // Looks ahead to tell a nested rule from a declaration: a '{' met before any ';' or '}' means
    // a rule. "a:hover {" gives its brace, "color: red;" gives null. Strings, comments, escapes
    // and unquoted url() are stepped over because they may hold these characters.
    const char16_t *const start = p;
    for (;;) {
        const char16_t c = *p;
        if (c == 0 || c == u';' || c == u'}')
            return nullptr;
        if (c == u'{')
            return p;
        if (c == u'\\' && p[1] != 0) {
            p += 2;
            continue;
        }
        if (csschar::isQuote(c)) {
            p = pastQuotedString(styles, p, 0x5);
            continue;
        }
        if (c == u'/' && p[1] == u'*') {
            p = pastComments(styles, p, 0x1E);
            continue;
        }
        if (c == u'(' && opensUrl(start, p)) {
            // An unquoted url() holds any character up to its ')': "url(data:...{...})". One that
            // never closes runs to the end, and so does every later one.
            const char16_t *const base = styles.getString();
            // Without this memory, a block with many unclosed url( would be scanned to its end
            // once for each of them. The entry is valid only while the same object holds the same
            // text in the same buffer.
            if (unclosedUrl_.text == &styles && unclosedUrl_.base == base && p >= unclosedUrl_.from)
                return nullptr;
            const char16_t *q = p + 1;
            while (*q && *q != u')')
                ++q;
            if (*q == 0) {
                unclosedUrl_ = {&styles, base, p};
                return nullptr;
            }
            p = q + 1;
            continue;
        }
        ++p;
    }
}

void StyleParser::parseNestedRule(StyleParseArgs &args, const char16_t *&pos)
{
    StrStoreEx &styles = *args.styles;
    // Each nested rule is one more level of recursion: past the bound it is passed over whole.
    if (blockDepth_ >= kMaxAtRuleDepth) {
        // The message is limited to one. Its wording names 256, so it has to change together with
        // kMaxAtRuleDepth.
        if (withinLimit(u"cssrulenestedtoodeep_msgcount", 1))
            post(findingtype::kError, msgcat::kParsing, -1,
                 StrStoreW(u"Style rules are nested more than 256 levels deep here. This rule was skipped."),
                 locationAt(styles, pos, 0, 1));
        const char16_t *const brace = nestedRuleBrace(styles, pos);
        // Starting just behind the '{' makes the skip end at this rule's own '}', which is then
        // consumed; the enclosing block goes on after it.
        pos = skipToBlockEnd(styles, brace ? brace + 1 : pos);
        if (*pos == u'}')
            ++pos;
        return;
    }
    StrStoreEx selectorText;
    parseStyleSelectorText(selectorText, args, pos);
    // The selector reader may have stopped at the end of the text or at a '}' instead; there is no
    // block to read then, and pos stays where it was left.
    if (*pos != u'{')
        return;
    if (selectorText.isEmpty())
        reportMissingSelector(locationAt(styles, pos, 1));
    StyleSelectorGroup *group = addSelectorGroup(&args, &selectorText, kNestedRuleGroup);

    const char16_t *const open = pos++;
    const char16_t *const first = skipBlanksAndComments(styles, pos);
    // An empty block is settled here without another level of reading. Its group has already been
    // added and simply stays without declarations.
    if (*first == u'}') {
        StrStoreEx blockText;
        copyRange(styles, blockText, pos, first - 1);
        reportEmptyRuleBlock(styles, blockText, args, open, first);
        pos = first + 1;
        return;
    }
    StyleParseArgs nested;
    nested.atRuleName = args.atRuleName;
    nested.selectorGroup = group;
    // The nested arguments share the enclosing text, so pos is valid for both and simply moves on,
    // with no copy to map back.
    nested.styles = &styles;
    nested.flags = parseflag::kRuleBlock;
    nested.contextKind = args.contextKind;
    nested.ampExempt = args.ampExempt;
    nested.blockStart = pos;
    const char16_t *const c0 = first;
    {
        BlockLevel level(blockDepth_);
        readDeclarationList(nested, pos);
    }
    // readDeclarationList may leave pos null. Setting it to the terminator makes the test below
    // report the missing brace instead of reading through a null pointer.
    if (!pos)
        pos = styles.getString() + styles.length();
    if (*pos == u'}')
        ++pos;
    else
        reportMissingRightBrace(styles, c0);
    settleSlots(group->declarations, textStore);
}

void StyleParser::parseNestedGroupBody(StyleParseArgs &args, const char16_t *&pos)
{
    // For ".a { @media print { color: red } }" this makes the group that takes "color: red". It is
    // set in args before the declarations are read, and it stays there after the return.
    StyleSelectorGroup *group = addSelectorGroup(&args, nullptr, kNestedDeclarationsGroup);
    args.selectorGroup = group;
    args.flags |= parseflag::kRuleBlock;
    parseStyleDeclarations(args, pos);
    settleSlots(group->declarations, textStore);
}

bool StyleParser::onlyBlanksAndComments(StrStoreEx &text)
{
    // Asked quietly: the comments are reported when the text itself is read.
    const uint32_t saved = text.cursor;
    // Comments and the blanks around them are read from the start until none is left. If the
    // cursor has then reached the end, there was nothing else; an empty text counts as blank too.
    // The cursor is put back for the real reading that follows.
    text.cursor = 0;
    while (readComment(nullptr, text, nullptr,
                       commentopt::kSpaceBefore | commentopt::kQuiet | commentopt::kLineComments |
                           commentopt::kSpaceAfter)) {
    }
    const bool blank = text.cursor >= uint32_t(text.length());
    text.cursor = saved;
    return blank;
}

void StyleParser::reportEmptyBlock(StrStoreEx &blockText, StyleParseArgs &args, const LocationRecord *location,
                                   bool atRuleForm)
{
    StrStoreW text;
    // The general id equals the one for kCounterStyle in emptyAtRuleBlockId, so both draw on the
    // same counter below.
    int32_t id = 2014102701;
    if (atRuleForm) {
        if (args.atRuleName)
            text << u"This @" << args.atRuleName->view() << u" block is empty.";
        id = emptyAtRuleBlockId(args.contextKind);
        if (args.contextKind == stylectx::kKeyframes)
            text << u" While this is valid, it may hide the keyframes of preceding animation definitions with the same "
                    u"name.";
    }
    if (text.isEmpty())
        text = u"This block is empty.";
    // The counter's name contains the id, so each kind of block has its own limit: a sixth empty
    // @page block is silent, while an empty style rule may still be reported.
    StrStoreW counter(u"cssdecblockempty");
    counter << id << u"_msgcount";
    if (host->incrementMsgCount(counter.view()) > 5)
        return;
    text << u" This message is displayed up to 5 times.";
    const LocationRecord where = location ? *location : locationAt(blockText, blockText.getString(), 2);
    post(findingtype::kWarning, msgcat::kPossiblyUseless, id, text, where);
}

void StyleParser::reportNestedAtRule(StyleParseArgs &args, const char16_t *at, uint8_t validKind)
{
    StrStoreW text(u"This nested at-rule is not valid here.");
    // A validKind of 0 means that no at-rule can be named as the right place, and the sentence is
    // left out.
    if (validKind != 0) {
        StrStoreW name;
        buildAtRuleName(name, 0, validKind);
        if (name.isNotEmpty())
            text << u" This at-rule is valid only in @" << name << u".";
    }
    const char16_t *q = at;
    if (*q == u'@')
        ++q;
    // The name is measured only to mark it: for "@font-face" q ends 10 characters after at, the
    // '@' included.
    while (cc::isAsciiLetter(*q) || cc::isAsciiDigit(*q) || *q == u'-' || *q == u'_' || *q >= 0xA1)
        ++q;
    post(findingtype::kError, msgcat::kParsing, 2013032605, text, locationAt(*args.styles, at, 0, int32_t(q - at)));
}

} // namespace vtl
