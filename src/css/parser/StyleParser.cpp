// The parser's road of every text: the braces of a block checked, its contents handed to the
// rule-set loop, a depth bound on nested blocks; and the small readers the rule sets and
// declarations share.
#include "css/parser/StyleParser.h"

#include "core/Exception.h"
#include "core/OutsideLinks.h"
#include "css/syntax/StyleObject.h"
#include "engine/base/EngineFlags.h"
#include "messages/MessageCategories.h"

#include <algorithm>
#include <iterator>

namespace vtl {

namespace {

// Indexed by contextKind, so each name must stay at the position of its stylectx constant; a name
// inserted in the middle would shift all that follow. A null entry marks a kind with no name to
// show.
const char16_t *const kAtRuleNames[] = {
    nullptr,
    nullptr,
    nullptr,
    u"charset",
    u"counter-style",
    u"document",
    u"font-feature-values",
    nullptr,
    u"annotation",
    u"character-variant",
    u"ornaments",
    u"styleset",
    u"stylistic",
    u"swash",
    nullptr,
    u"font-face",
    u"import",
    u"keyframes",
    u"media",
    u"namespace",
    nullptr,
    u"page",
    nullptr,
    u"top-left-corner",
    u"top-left",
    u"top-center",
    u"top-right",
    u"top-right-corner",
    u"right-top",
    u"right-middle",
    u"right-bottom",
    u"bottom-right-corner",
    u"bottom-right",
    u"bottom-center",
    u"bottom-left",
    u"bottom-left-corner",
    u"left-bottom",
    u"left-middle",
    u"left-top",
    u"footnote",
    nullptr,
    u"supports",
    u"viewport",
    u"container",
    u"layer",
    u"scope",
    u"starting-style",
    u"property",
    u"font-palette-values",
    u"view-transition",
    u"position-try",
};

// Names the rules whose block holds declarations directly. Two of the tests are ranges, so the
// constants from kAnnotation to kSwash and from kTopLeftCorner to kFootnote must stay in one run
// each.
bool isDescriptorContext(uint8_t kind)
{
    return kind == stylectx::kCounterStyle || kind == stylectx::kFontFeatureValues ||
           (kind >= stylectx::kAnnotation && kind <= stylectx::kSwash) || kind == stylectx::kFontFace ||
           (kind >= stylectx::kTopLeftCorner && kind <= stylectx::kFootnote) || kind == stylectx::kViewport ||
           stylectx::isDescriptorRuleOfToday(kind);
}

// These rules need a block too, but parseStylesSteps() does not set kDeclarations for them.
bool isBracedContext(uint8_t kind)
{
    return kind == stylectx::kDocument || kind == stylectx::kKeyframes || kind == stylectx::kMedia ||
           kind == stylectx::kSupports || stylectx::isGroupRuleOfToday(kind);
}

} // namespace

// Writes the name without "@", which callers add themselves. Kind 15 gives "font-face"; a kind
// past the table or with a null entry leaves just the vendor prefix, or nothing.
StrStoreW &StyleParser::buildAtRuleName(StrStoreW &out, uint8_t vendorKind, uint8_t contextKind)
{
    out.clear();
    if (const char16_t *prefix = vendorPrefixText(vendorKind))
        out << prefix;
    if (contextKind < std::size(kAtRuleNames) && kAtRuleNames[contextKind])
        out << kAtRuleNames[contextKind];
    return out;
}

// --- The driver

void StyleParser::parseStyles(StyleParseArgs &args)
{
    try {
        parseStylesSteps(args);
    } catch (const std::exception &) {
        rethrowGuarded(u"20110411111");
    }
}

// Reads from args.styles at its cursor and leaves the cursor behind what was consumed. The order
// is fixed: settle what the context expects, check the opening brace, run the rule-set loop, check
// the closing brace.
void StyleParser::parseStylesSteps(StyleParseArgs &args)
{
    if (!stylesarray)
        throw Exception(u"StyleCheckerW::parseStyles(): stylesarray is nullptr");
    if (!args.styles)
        throw Exception(u"StyleCheckerW::parseStyles(): a.styles is nullptr");
    bool declarationBlockRequired = false;
    // A caller that passes kRuleBlock has settled the kind of block itself, so nothing is derived
    // from the context.
    if (!(args.flags & parseflag::kRuleBlock)) {
        if (isDescriptorContext(args.contextKind)) {
            args.flags |= parseflag::kDeclarations;
            args.expectBlock = 1;
        } else if (isBracedContext(args.contextKind)) {
            args.expectBlock = 1;
        } else if (args.contextKind == stylectx::kPage) {
            // For @page the brace is not demanded up front; a missing block shows afterwards, when
            // the rule-set loop has counted none.
            declarationBlockRequired = true;
        }
    }
    if (limitReached())
        return;

    StrStoreEx &styles = *args.styles;
    const char16_t *const base = styles.getString();
    const uint32_t length = uint32_t(styles.length());
    // The cursor is held to the length, so reading starts at the terminating zero at the latest.
    const char16_t *pos = base + std::min(styles.cursor, length);
    args.blockStart = pos;

    // Deeper blocks than this are passed over whole, with one finding a document.
    struct DepthGuard {
        int32_t &depth;
        // The destructor takes the level off again on every way out, early returns and exceptions
        // included; otherwise blocks side by side would add up as if nested.
        explicit DepthGuard(int32_t &d) : depth(++d) {}
        ~DepthGuard() { --depth; }
    } guard(blockDepth_);
    if (blockDepth_ > kMaxBlockDepth) {
        if (!depthReported_) {
            depthReported_ = true;
            post(findingtype::kError, msgcat::kParsing, -1,
                 StrStoreW(u"These blocks are nested too deeply; what they hold is not checked."),
                 locationAt(styles, pos, 0, 1));
        }
        // Moves to the end of the text, so the caller finds nothing left here to read.
        styles.cursor = length;
        return;
    }
    // Done by the outermost call alone; a nested call must not drop scans the calls around it may
    // still use.
    if (blockDepth_ == 1)
        forgetTextScans();

    StrStoreW atRulePart;
    auto buildAtRulePart = [&] {
        atRulePart.clear();
        if (args.contextKind != 0) {
            StrStoreW name;
            buildAtRuleName(name, 0, args.contextKind);
            // For @media this gives "for @media " with its closing space, ready to stand before
            // "here". With contextKind 0 the part stays empty and the sentence still reads well.
            atRulePart << u"for @" << name << u" ";
        }
        return atRulePart;
    };

    bool emptyBlock = false;
    if (args.expectBlock) {
        pos = skipBlanksAndComments(styles, pos);
        if (*pos == u'{') {
            const char16_t *open = pos;
            pos = skipBlanksAndComments(styles, pos + 1);
            if (*pos == u'}') {
                StrStoreEx block;
                // Both braces are included in the copy, since the end passed on is the last
                // character.
                copyRange(styles, block, open, pos);
                reportEmptyBlock(block, args, nullptr, true);
                // pos stays on the '}', so the rule-set loop is skipped and the check of the
                // closing brace below consumes it.
                emptyBlock = true;
            }
        } else if (*pos == 0) {
            StrStoreW text(u"Expected a left curly brace ('{') to start a block ");
            text << buildAtRulePart() << u"here. Is the block missing or misplaced?";
            if (args.contextKind == stylectx::kMedia)
                text << u" An @media-rule should be formatted like this: @media <media-query-list> { "
                        u"<group-rule-body> }. Visit "
                     << outsidelink::kCssMediaRule << u" for more information.";
            post(findingtype::kError, msgcat::kParsing, idIfEnabled(2019070609), text, locationAt(styles, pos));
            styles.cursor = uint32_t(pos - base);
            return;
        } else {
            StrStoreW text(u"Expected a left curly brace ('{') to start a block ");
            text << buildAtRulePart() << u"here. Is it missing or misplaced?";
            post(findingtype::kError, msgcat::kParsing, idIfEnabled(2019070610), text, locationAt(styles, pos, 0, 1));
            // Resynchronise after the next '{', or at a '}', the end or a '/' that opens no comment.
            pos = skipBlanksAndComments(styles, pos);
            for (;;) {
                if (*pos == 0 || *pos == u'}')
                    break;
                // Stops just behind the brace, where a correct block would also begin, so "foo {
                // color" goes on with " color".
                if (*pos == u'{') {
                    ++pos;
                    break;
                }
                if (*pos == u'/') {
                    styles.cursor = uint32_t(pos - base);
                    // A comment is passed over as a whole, so a brace inside it is not taken for
                    // the start of the block. kQuiet is set because this stretch already has its
                    // finding.
                    if (!skipComment(nullptr, styles, nullptr,
                                     commentopt::kSpaceBefore | commentopt::kQuiet | commentopt::kSpaceAfter))
                        break;
                    pos = base + styles.cursor;
                    continue;
                }
                ++pos;
            }
        }
    }

    if (!emptyBlock) {
        // Set to zero so that the test after the loop counts the blocks of this run and not those
        // of an earlier one.
        args.blockCount = 0;
        parseStyleRuleSets(args, pos);
        if (declarationBlockRequired && args.blockCount == 0) {
            StrStoreW text(u"Expected a declaration block ");
            text << buildAtRulePart() << u"here. Is it missing or misplaced?";
            post(findingtype::kError, msgcat::kParsing, idIfEnabled(2019070611), text, locationAt(styles, pos, 0, 1));
        }
    }

    if (args.expectBlock) {
        pos = skipBlanksAndComments(styles, pos);
        if (*pos == u'}') {
            ++pos;
        } else {
            // The missing brace is reported but pos is not moved, so what stands there is left for
            // the caller.
            StrStoreW text(u"Expected a right curly brace ('}') to end a block ");
            text << buildAtRulePart() << u"here. Is it missing or misplaced?";
            post(findingtype::kError, msgcat::kParsing, idIfEnabled(2019070612), text, locationAt(styles, pos, 0, 1));
        }
        // The request for a block is used up; left set, the same args would demand braces at the
        // next call.
        args.expectBlock = 0;
    }
    // The cursor is updated for a position within the text, the terminating zero included; any
    // other leaves it unchanged.
    if (pos >= base && pos <= base + length)
        styles.cursor = uint32_t(pos - base);
}

void StyleParser::skipBlanksAndComments(StrStoreEx &text)
{
    // Each pass moves the text's cursor over what it skipped, and the first pass that finds
    // nothing ends the loop.
    while (skipComment(nullptr, text, nullptr, commentopt::kSpaceBefore | commentopt::kSpaceAfter)) {
    }
}

// The pointer form of the call above: from must point into this text, and its cursor is
// overwritten and left at the place returned.
const char16_t *StyleParser::skipBlanksAndComments(StrStoreEx &text, const char16_t *from)
{
    const char16_t *base = text.getString();
    text.cursor = uint32_t(from - base);
    skipBlanksAndComments(text);
    return base + text.cursor;
}

const char16_t *StyleParser::pastQuotedString(StrStoreEx &text, const char16_t *p, uint32_t options)
{
    const char16_t *const base = text.getString();
    text.cursor = uint32_t(p - base);
    // When no string can be read the result is one character on, so a scanning loop still
    // advances. p must therefore not stand on the terminating zero.
    return c_str(nullptr, text, nullptr, options) ? base + text.cursor : p + 1;
}

// Takes a run of comments in one call. If none starts at p, it steps one character on, as for a
// '/' that opens no comment; here too p must be before the end of the text.
const char16_t *StyleParser::pastComments(StrStoreEx &text, const char16_t *p, uint32_t mode)
{
    const char16_t *const base = text.getString();
    text.cursor = uint32_t(p - base);
    if (!skipComment(nullptr, text, nullptr, mode))
        return p + 1;
    while (skipComment(nullptr, text, nullptr, mode)) {
    }
    return base + text.cursor;
}

} // namespace vtl
