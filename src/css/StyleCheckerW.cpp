// The checker's entries (a style-sheet document, a style element, a style attribute), the
// driver that every text goes through, and the posting helpers.
#include "css/StyleCheckerW.h"

#include "core/CharClass.h"
#include "core/OutsideLinks.h"
#include "css/syntax/StyleObject.h"
#include "css/syntax/StyleSelectorGroup.h"
#include "engine/base/EngineFlags.h"
#include "engine/base/StructureStoreW.h"
#include "engine/base/StyleCheckHost.h"
#include "messages/CatalogueEngine.h"
#include "messages/MessageCategories.h"
#include "platform/files/FileStoreW.h"
#include "platform/xml/QzNodeClassW_arena.h"

#include <algorithm>

namespace vtl {

namespace {

// The document's CSS as the element tree keeps it.
class StyleLists final : public StyleSheetData {
public:
    // The texts the declarations and groups keep: first, so that it goes after them.
    TreeArena texts;
    // The style sheet, and copies of style elements and attributes, the declarations keep ranges
    // of: after the store, so that they go before it.
    StrStoreEx sheet;
    std::vector<std::unique_ptr<StrStoreEx>> keptTexts;

    ~StyleLists() override
    {
        // The groups refer to the declarations: they go first.
        groups.clear();
        declarations.clear();
    }
    void compact() override
    {
        for (int32_t i = 0; i < groups.inarray; ++i)
            if (groups.items[i])
                groups.items[i]->shrinkToFit(&texts);
        groups.shrinkArrayLength();
        declarations.shrinkArrayLength();
    }

    PointerArrayManagerT<StyleObject> declarations;
    PointerArrayManagerT<StyleSelectorGroup> groups;
};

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

bool isDescriptorContext(uint8_t kind)
{
    return kind == stylectx::kCounterStyle || kind == stylectx::kFontFeatureValues ||
           (kind >= stylectx::kAnnotation && kind <= stylectx::kSwash) || kind == stylectx::kFontFace ||
           (kind >= stylectx::kTopLeftCorner && kind <= stylectx::kFootnote) || kind == stylectx::kViewport ||
           stylectx::isDescriptorRuleOfToday(kind);
}

bool isBracedContext(uint8_t kind)
{
    return kind == stylectx::kDocument || kind == stylectx::kKeyframes || kind == stylectx::kMedia ||
           kind == stylectx::kSupports || stylectx::isGroupRuleOfToday(kind);
}

} // namespace

StyleCheckContext::StyleCheckContext(StyleCheckHost &engine) : host(&engine)
{
    scratchToken.vendorPrefixKind = vendorkind::kNotComputed;
}

StyleCheckerW::StyleCheckerW(StyleCheckHost &engine) : StyleLexer(engine) {}

StyleCheckerW::~StyleCheckerW() = default;

// --- What the engine asks

void StyleCheckerW::attachStyleLists()
{
    StructureStoreW *tree = host ? host->structure() : nullptr;
    if (!tree)
        return;
    if (!tree->styleData)
        tree->styleData = std::make_unique<StyleLists>();
    auto *lists = dynamic_cast<StyleLists *>(tree->styleData.get());
    if (!lists)
        return;
    stylesarray = &lists->declarations;
    ssgarray = &lists->groups;
    textStore = &lists->texts;
    sheetText = &lists->sheet;
}

bool StyleCheckerW::checkStyleSheet()
{
    if (!host)
        throw Exception(u"StyleCheckerW::checkStyleSheet(): valargs is nullptr");
    if (limitReached())
        return true;
    // The sheet's text goes with its declarations, which keep ranges of it; a sheet read before
    // into the same lists keeps its own.
    StrStoreEx local;
    StrStoreEx &text = sheetText && sheetText->isEmpty() ? *sheetText : local;
    if (FileStoreW *document = host->jobDocument())
        document->getTextWithLocations(&text, 3);
    StyleParseArgs args;
    args.styles = &text;
    args.flags = parseflag::kStyleSheet;
    args.contextKind = stylectx::kTopLevel;
    parseStyles(args);
    if (!limitReached())
        host->checkParsedStyles();
    return true;
}

void StyleCheckerW::parseStyleElement(StrStoreEx &styles, bool ampRuntime)
{
    if (!stylesarray)
        attachStyleLists();
    StyleParseArgs args;
    args.styles = &styles;
    if ((args.kept = keepText(styles)))
        args.inKept = args.kept->getString();
    args.flags = parseflag::kStyleElement;
    args.contextKind = stylectx::kTopLevel;
    args.ampExempt = ampRuntime ? 1 : 0;
    styles.cursor = 0;
    parseStyles(args);
}

StyleSelectorGroup *StyleCheckerW::parseStyleAttribute(StrStoreEx &value, const StrStoreEx &elementName, bool passed)
{
    StyleSelectorGroup *group = addSelectorGroup(nullptr, nullptr, 1);
    group->setInlineElementName(elementName);
    StyleParseArgs args;
    args.styles = &value;
    if ((args.kept = keepText(value)))
        args.inKept = args.kept->getString();
    args.selectorGroup = group;
    args.flags = parseflag::kStyleAttribute | (passed ? parseflag::kStyleAttributePassed : 0);
    args.contextKind = stylectx::kTopLevel;
    value.cursor = 0;
    parseStyles(args);
    return group;
}

StrStoreEx *StyleCheckerW::keepText(const StrStoreEx &text)
{
    StructureStoreW *tree = host ? host->structure() : nullptr;
    auto *lists = tree ? dynamic_cast<StyleLists *>(tree->styleData.get()) : nullptr;
    // Attachments would go to the heap apart from the text: such a text keeps its declarations' own.
    if (!lists || &lists->texts != textStore || text.hasAttachments() || text.isEmpty())
        return nullptr;
    lists->keptTexts.push_back(std::make_unique<StrStoreEx>(text, lists->texts));
    return lists->keptTexts.back().get();
}

template <class Search>
StyleSelectorGroup *StyleSheetFacts::findSelectorGroupBy(Search &&search) const
{
    for (int32_t i = 0; ssgarray && i < ssgarray->inarray; ++i)
        if (StyleSelectorGroup *g = ssgarray->items[i]; g && search(*g))
            return g;
    return nullptr;
}

StyleSelectorGroup *StyleSheetFacts::findSelectorGroupByClass(const StrStoreW &name) const
{
    return findSelectorGroupBy([&](const StyleSelectorGroup &g) { return g.findClass(name) != nullptr; });
}

StyleSelectorGroup *StyleSheetFacts::findSelectorGroupById(const StrStoreW &name) const
{
    return findSelectorGroupBy([&](const StyleSelectorGroup &g) { return g.findId(name) != nullptr; });
}

StyleSelectorGroup *StyleSheetFacts::findSelectorGroupByElement(const StrStoreW &name) const
{
    return findSelectorGroupBy([&](const StyleSelectorGroup &g) { return g.findCompoundOfElement(name) != nullptr; });
}

StrStoreW &StyleCheckerW::buildAtRuleName(StrStoreW &out, uint8_t vendorKind, uint8_t contextKind)
{
    out.clear();
    if (const char16_t *prefix = vendorPrefixText(vendorKind))
        out << prefix;
    if (contextKind < std::size(kAtRuleNames) && kAtRuleNames[contextKind])
        out << kAtRuleNames[contextKind];
    return out;
}

// --- The driver

void StyleCheckerW::parseStyles(StyleParseArgs &args)
{
    try {
        parseStylesSteps(args);
    } catch (const std::exception &) {
        rethrowGuarded(u"20110411111");
    }
}

void StyleCheckerW::parseStylesSteps(StyleParseArgs &args)
{
    if (!stylesarray)
        throw Exception(u"StyleCheckerW::parseStyles(): stylesarray is nullptr");
    if (!args.styles)
        throw Exception(u"StyleCheckerW::parseStyles(): a.styles is nullptr");
    bool declarationBlockRequired = false;
    if (!(args.flags & parseflag::kRuleBlock)) {
        if (isDescriptorContext(args.contextKind)) {
            args.flags |= parseflag::kDeclarations;
            args.expectBlock = 1;
        } else if (isBracedContext(args.contextKind)) {
            args.expectBlock = 1;
        } else if (args.contextKind == stylectx::kPage) {
            declarationBlockRequired = true;
        }
    }
    if (limitReached())
        return;

    StrStoreEx &styles = *args.styles;
    const char16_t *const base = styles.getString();
    const uint32_t length = uint32_t(styles.length());
    const char16_t *pos = base + std::min(styles.cursor, length);
    args.blockStart = pos;

    // Deeper blocks than this are passed over whole, with one finding a document.
    struct DepthGuard {
        int32_t &depth;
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
        styles.cursor = length;
        return;
    }
    if (blockDepth_ == 1)
        forgetTextScans();

    StrStoreW atRulePart;
    auto buildAtRulePart = [&] {
        atRulePart.clear();
        if (args.contextKind != 0) {
            StrStoreW name;
            buildAtRuleName(name, 0, args.contextKind);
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
                copyRange(styles, block, open, pos);
                reportEmptyBlock(block, args, nullptr, true);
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
                if (*pos == u'{') {
                    ++pos;
                    break;
                }
                if (*pos == u'/') {
                    styles.cursor = uint32_t(pos - base);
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
            StrStoreW text(u"Expected a right curly brace ('}') to end a block ");
            text << buildAtRulePart() << u"here. Is it missing or misplaced?";
            post(findingtype::kError, msgcat::kParsing, idIfEnabled(2019070612), text, locationAt(styles, pos, 0, 1));
        }
        args.expectBlock = 0;
    }
    if (pos >= base && pos <= base + length)
        styles.cursor = uint32_t(pos - base);
}

void StyleCheckerW::skipBlanksAndComments(StrStoreEx &text)
{
    while (skipComment(nullptr, text, nullptr, commentopt::kSpaceBefore | commentopt::kSpaceAfter)) {
    }
}

const char16_t *StyleCheckerW::skipBlanksAndComments(StrStoreEx &text, const char16_t *from)
{
    const char16_t *base = text.getString();
    text.cursor = uint32_t(from - base);
    skipBlanksAndComments(text);
    return base + text.cursor;
}

const char16_t *StyleCheckerW::pastQuotedString(StrStoreEx &text, const char16_t *p, uint32_t options)
{
    const char16_t *const base = text.getString();
    text.cursor = uint32_t(p - base);
    return c_str(nullptr, text, nullptr, options) ? base + text.cursor : p + 1;
}

const char16_t *StyleCheckerW::pastComments(StrStoreEx &text, const char16_t *p, uint32_t mode)
{
    const char16_t *const base = text.getString();
    text.cursor = uint32_t(p - base);
    if (!skipComment(nullptr, text, nullptr, mode))
        return p + 1;
    while (skipComment(nullptr, text, nullptr, mode)) {
    }
    return base + text.cursor;
}

// --- Posting

bool StyleCheckContext::limitReached() const
{
    return host && host->messageLimitReached();
}

bool StyleCheckContext::standardsMode() const
{
    return host && (host->engineFlagsWord() & CatalogueEngine::kStandardsCompliantCheck);
}

bool StyleCheckContext::extendedMessages() const
{
    return host && host->extendedMessages();
}

int32_t StyleCheckContext::idIfEnabled(int32_t msgId) const
{
    return host ? host->msgIdIfEnabled(msgId) : -1;
}

int32_t StyleCheckContext::post(uint32_t type, int32_t category, int32_t msgId, const StrStoreW &text,
                                const LocationRecord &where)
{
    return postWithFlags(postoption::kPost | 0x2, type, category, msgId, text, where);
}

int32_t StyleCheckContext::postWithFlags(uint32_t postFlags, uint32_t type, int32_t category, int32_t msgId,
                                         const StrStoreW &text, const LocationRecord &where)
{
    if (limitReached() || (type == findingtype::kError &&
                           (valueErrorVouched(category, msgId) || repeatsPostedError(msgId, where, text.view()))))
        return 0;
    host->messageLocationRecord() = where;
    return host->addMessage(postFlags, msgId, type, category, text, &host->messageLocationRecord());
}

bool StyleCheckContext::repeatsPostedError(int32_t msgId, const LocationRecord &where, std::u16string_view text)
{
    // Only a declaration's errors, each at a known place; a value holds a few.
    constexpr size_t kKept = 64;
    if (!currentStyle || !where.isKnown())
        return false;
    const size_t hash = std::hash<std::u16string_view>{}(text);
    for (const PostedError &posted : postedErrors_)
        if (posted.msgId == msgId && posted.where == where && posted.textHash == hash)
            return true;
    if (postedErrors_.size() < kKept)
        postedErrors_.push_back({msgId, where, hash});
    return false;
}

void StyleCheckContext::printErrorFor(int32_t number, StyleObject &declaration, const LocationRecord &where,
                                      const char16_t *str1, const char16_t *str2)
{
    if (limitReached() || valueErrorVouched(-1, number) ||
        repeatsPostedError(number, where, str1 ? std::u16string_view(str1) : std::u16string_view()))
        return;
    host->messageLocationRecord() = where;
    host->printErrorWithDeclaration(number, &declaration, &host->messageLocationRecord(), str1, str2, 0, 0, nullptr);
}

bool StyleCheckContext::withinLimit(std::u16string_view counter, int32_t limit)
{
    return host->incrementMsgCount(counter) <= limit;
}

void StyleCheckContext::printError(int32_t number, const LocationRecord &where, const char16_t *str1)
{
    if (limitReached() || valueErrorVouched(-1, number) ||
        repeatsPostedError(number, where, str1 ? std::u16string_view(str1) : std::u16string_view()))
        return;
    host->messageLocationRecord() = where;
    host->printErrorSimple(number, &host->messageLocationRecord(), str1, nullptr, 0, 0, nullptr);
}

void StyleCheckContext::printWarning(int32_t number, const LocationRecord &where, const char16_t *str1,
                                     const char16_t *str2, int32_t int1)
{
    if (limitReached())
        return;
    host->messageLocationRecord() = where;
    host->printWarning(0, number, &host->messageLocationRecord(), str1, str2, int1, 0);
}

LocationRecord StyleCheckContext::locationAt(StrStoreEx &text, const char16_t *p, int mode, int32_t length)
{
    LocationRecord out;
    if (!text.hasLocationData() || !p)
        return out;
    text.getLocation(out, p, mode);
    if (length >= 0)
        out.charLength = length;
    return out;
}

LocationRecord StyleCheckContext::locationOfText(StrStoreEx &text)
{
    LocationRecord out;
    if (!text.hasLocationData())
        return out;
    if (!text.charLocations && (text.flags & StrStoreEx::kStartLocationValid)) {
        out = text.startLocation;
        out.charLength = text.isEmpty() ? -1 : text.length();
        return out;
    }
    text.getLocation(out, 0, 1);
    return out;
}

LocationRecord StyleCheckContext::locationOfToken(const StyleTokenW &token)
{
    return locationOfText(const_cast<StyleTokenW &>(token.writtenForm()));
}

void StyleLexer::copyRange(StrStoreEx &source, StrStoreEx &dest, const char16_t *first, const char16_t *last)
{
    dest.clear(false);
    dest.cursor = 0;
    if (last >= first)
        dest.StrStoreW::append(first, int(last - first + 1), false);
    if (!source.hasLocationData() || source.isEmpty())
        return;
    const char16_t *const base = source.getString();
    LocationRecord start;
    source.getLocation(start, first, 0);
    dest.setLocationAt(new LocationRecord(start), 0);
    const LocationTable *entries = source.charLocations;
    if (!entries || last <= first)
        return;
    const uint32_t from = uint32_t(first - base);
    const uint32_t to = uint32_t(last - base);
    for (auto entry = entries->lowerBound(from + 1); entry != entries->end() && entry->index <= to; ++entry)
        dest.setLocationAt(entry->record, entry->index - from);
}

} // namespace vtl
