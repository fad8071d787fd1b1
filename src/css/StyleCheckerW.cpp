// The checker's entries (a style-sheet document, a style element, a style attribute), the
// driver that every text goes through, and the posting helpers.
#include "css/StyleCheckerW.h"

#include "core/CharClass.h"
#include "core/Downcast.h"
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
    // Held by pointer so that a kept text stays at its address when the vector grows; parse
    // arguments point at the text and into its characters.
    std::vector<std::unique_ptr<StrStoreEx>> keptTexts;

    ~StyleLists() override
    {
        // The groups refer to the declarations: they go first.
        groups.clear();
        declarations.clear();
    }
    void compact() override
    {
        // Slots may be null and are skipped. The groups are handed the arena because the texts
        // they keep live there; the two pointer arrays are trimmed afterwards.
        for (int32_t i = 0; i < groups.inarray; ++i)
            if (groups.items[i])
                groups.items[i]->shrinkToFit(&texts);
        groups.shrinkArrayLength();
        declarations.shrinkArrayLength();
    }

    PointerArrayManagerT<StyleObject> declarations;
    PointerArrayManagerT<StyleSelectorGroup> groups;
};

} // namespace

StyleCheckContext::StyleCheckContext(StyleCheckHost &engine) : host(&engine)
{
    // Marks the prefix kind as still to be worked out, so that the first use of the scratch token
    // does not take a default for an answer.
    scratchToken.vendorPrefixKind = vendorkind::kNotComputed;
}

StyleCheckerW::StyleCheckerW(StyleCheckHost &engine) : StyleParser(engine) {}

StyleCheckerW::~StyleCheckerW() = default;

// --- What the engine asks

void StyleCheckerW::attachStyleLists()
{
    StructureStoreW *tree = host ? host->structure() : nullptr;
    if (!tree)
        return;
    // The tree owns the lists and they are made once; a later call finds the same ones and adds to
    // them. The checker only borrows the four pointers set below, so they are good only as long as
    // the tree's style data.
    if (!tree->styleData)
        tree->styleData = std::make_unique<StyleLists>();
    // Style data of another class leaves the checker's pointers as they were.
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
    // The result is true here as well: reaching the message limit is not a failure of the check.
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
    // Tested again because parsing itself posts messages and may have used up the limit. The
    // checks of the finished lists run only after the whole text is read.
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
    // The assignment in the condition is meant. With a kept copy, inKept starts at its first
    // character, matching the cursor set to 0 below; without one, both members keep their
    // defaults.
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
    // An attribute has no selector text, so its group is made before parsing and handed to the
    // parser, which has none to read. Group flag 1 marks it as a style attribute's, and the
    // element's name stands in for the selector.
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

// Copies a text into the lists so that declarations can keep ranges of it after the caller's text
// is gone. Null means that no copy was made: there are no lists, the checker is attached to other
// lists than the tree's, or the text is empty or has attachments. The lists own the copy; callers
// must not free it.
StrStoreEx *StyleCheckerW::keepText(const StrStoreEx &text)
{
    StructureStoreW *tree = host ? host->structure() : nullptr;
    // The cast gives null for a tree that has no style data yet, so the test below covers that
    // case too.
    auto *lists = tree ? dynamic_cast<StyleLists *>(tree->styleData.get()) : nullptr;
    // Attachments would go to the heap apart from the text: such a text keeps its declarations' own.
    if (!lists || &lists->texts != textStore || text.hasAttachments() || text.isEmpty())
        return nullptr;
    lists->keptTexts.push_back(std::make_unique<StrStoreEx>(text, lists->texts));
    return lists->keptTexts.back().get();
}

// Reaches the parser through the host's checker, which must be a StyleCheckerW; that class is both
// checker and parser. Null without a host.
StyleParser *StyleParser::of(StyleCheckHost *host) noexcept
{
    return host ? checkedDowncast<StyleCheckerW>(&host->styleChecker()) : nullptr;
}

StyleCheckerW *StyleObject::checker() const
{
    return host ? checkedDowncast<StyleCheckerW>(&host->styleChecker()) : nullptr;
}

bool StyleCheckerW::checkFunctionText(std::u16string_view name, const StrStoreEx &text, uint32_t flags)
{
    // Works on a copy because the caller's text is const and reading needs a cursor of its own,
    // starting at 0.
    StrStoreEx source(text);
    source.cursor = 0;
    return checkStyleFunctionText(host, nullptr, &source, name, nullptr, nullptr, nullptr, nullptr, flags);
}

// Walks the groups in list order and returns the first that satisfies the search, so of several
// rules using a name the earliest in the list wins. Null slots are skipped, and a missing list
// gives null like a search without a match.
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

// --- Posting

bool StyleCheckContext::limitReached() const
{
    // Without a host the limit counts as not reached. The posting functions below use the host
    // right after this test, so they need one.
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
    // The order matters: repeatsPostedError also records the error, so it runs last, and an error
    // stopped by the limit or by valueErrorVouched is not remembered as posted. Other finding
    // types skip both error tests. A message held back gives 0.
    if (limitReached() || (type == findingtype::kError &&
                           (valueErrorVouched(category, msgId) || repeatsPostedError(msgId, where, text.view()))))
        return 0;
    host->messageLocationRecord() = where;
    return host->addMessage(postFlags, msgId, type, category, text, &host->messageLocationRecord());
}

// Asks and records in one step: the first call for an error returns false and remembers it, a
// second call with the same id, place and text returns true. Call it once for each post, or the
// error suppresses itself. Texts are compared by hash.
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
    // Once 64 errors are kept, new ones still go out but are not remembered: a repeat of the 65th
    // is posted again, while repeats of the first 64 are still held back.
    if (postedErrors_.size() < kKept)
        postedErrors_.push_back({msgId, where, hash});
    return false;
}

void StyleCheckContext::printErrorFor(int32_t number, StyleObject &declaration, const LocationRecord &where,
                                      const char16_t *str1, const char16_t *str2)
{
    // The category is passed as -1 because callers give only a number. The repeat test sees str1,
    // with null as empty text, and not str2.
    if (limitReached() || valueErrorVouched(-1, number) ||
        repeatsPostedError(number, where, str1 ? std::u16string_view(str1) : std::u16string_view()))
        return;
    host->messageLocationRecord() = where;
    host->printErrorWithDeclaration(number, &declaration, &host->messageLocationRecord(), str1, str2, 0, 0, nullptr);
}

bool StyleCheckContext::withinLimit(std::u16string_view counter, int32_t limit)
{
    // Every call raises the counter, also past the limit, so call it only when the message is
    // otherwise ready to go. With limit 3, a returned count of 3 still passes and 4 does not.
    // Needs a host.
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
    // Warnings stop only at the message limit; the vouching and repeat tests are for errors.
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
    // A negative length keeps the length getLocation gave; 0 or more replaces it.
    if (length >= 0)
        out.charLength = length;
    return out;
}

LocationRecord StyleCheckContext::locationOfText(StrStoreEx &text)
{
    LocationRecord out;
    if (!text.hasLocationData())
        return out;
    // With no table of character locations but a valid start, the record is that start stretched
    // over the whole text: five characters give a charLength of 5, an empty text gives -1.
    // Otherwise the location is looked up at index 0.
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
    // The cast is needed because locationOfText takes a text that is not const.
    return locationOfText(const_cast<StyleTokenW &>(token.writtenForm()));
}

// Copies first to last, both included, with their locations. Both pointers must lie in source,
// since offsets are taken from its start, and not in dest, which is cleared first. An empty range
// is given as last = first - 1.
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
    // The first character gets its location by lookup, as the table need not have an entry exactly
    // there. The loop below therefore starts at from + 1.
    dest.setLocationAt(start, 0);
    const LocationTable *entries = source.charLocations;
    if (!entries || last <= first)
        return;
    const uint32_t from = uint32_t(first - base);
    const uint32_t to = uint32_t(last - base);
    // Entries inside the range move to the copy's own indexes. With first at 10 and last at 14,
    // the entries from 11 to 14 are taken, and one at 12 is set at 2.
    for (auto entry = entries->lowerBound(from + 1); entry != entries->end() && entry->index <= to; ++entry)
        dest.setLocationAt(entry->record, entry->index - from);
}

} // namespace vtl
