// The start tag's side of left-out tags: before the element checks the elements the new tag ends
// are closed and the ones whose start tags were left out are opened; after them the tag enters
// the element tree, the text waiting for spelling is handed on where the tag breaks it, and the
// attribute list is skipped where the configuration says so.
#include "engine/markup/MarkupChecker.h"

#include "config/CfgStore.h"
#include "core/CharClass.h"
#include "engine/base/DocTypeFlags.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/base/StructureStoreW.h"
#include "engine/reports/WordReports.h"
#include "platform/xml/QzNodeClassW.h"

#include <string_view>
#include <unordered_map>
#include <utility>

namespace vtl {

namespace {

using NameList = std::initializer_list<std::u16string_view>;

constexpr NameList kParagraph = {u"p"};
constexpr NameList kDefinitionTerms = {u"dd", u"dt"};
constexpr NameList kListItem = {u"li"};
constexpr NameList kCell = {u"td", u"th"};
constexpr NameList kRow = {u"tr"};
constexpr NameList kRowGroup = {u"thead", u"tbody", u"tfoot"};
constexpr NameList kOption = {u"option"};
constexpr NameList kOptionGroup = {u"optgroup"};
constexpr NameList kRubyText = {u"rt", u"rp"};
constexpr NameList kCol = {u"col"};
constexpr NameList kColgroup = {u"colgroup"};
constexpr NameList kHead = {u"head"};
constexpr NameList kBody = {u"body"};

// Start tags that end an open paragraph.
constexpr NameList kClosesParagraph = {
    u"address",  u"article",  u"aside",  u"blockquote", u"center",  u"dir",   u"div",  u"dl",
    u"fieldset", u"figure",   u"footer", u"form",       u"h1",      u"h2",    u"h3",   u"h4",
    u"h5",       u"h6",       u"header", u"hr",         u"isindex", u"main",  u"menu", u"nav",
    u"noframes", u"noscript", u"ol",     u"p",          u"pre",     u"table", u"ul"};
// Start tags that belong in the head.
constexpr NameList kHeadContent = {u"base", u"link", u"meta", u"script", u"style", u"template", u"title"};

// The engine flag-word bit that gives tags whose names begin with "cf" no attribute list.
constexpr uint32_t kSkipCfAttributeLists = 0x80;
// Second flag word of an element (kBreaksSpellingText is with the word reports): it is no valid
// element; it was written with "/>".
constexpr uint32_t kNotValidElement = 0x10;
constexpr uint32_t kWrittenWithSlash = 0x40;

bool isOneOf(std::u16string_view name, NameList names) noexcept
{
    for (const std::u16string_view n : names)
        if (cc::equalsNoCase(name, n))
            return true;
    return false;
}

bool isElementIn(const QzNodeClassW *node, NameList names) noexcept
{
    return node && node->isElement() && isOneOf(elementNameOf(node), names);
}

// What a start tag's name does to the open elements; each listed name has one rule.
enum class StartRule : uint8_t {
    kNone,
    kClosesParagraph,
    kDefinitionTerm,
    kListItem,
    kOption,
    kOptionGroup,
    kRubyText,
    kCell,
    kRowGroup,
    kRow,
    kCol,
    kColgroup,
    kHead,
    kHeadContent,
    kBody,
};

// One look-up of the ASCII-folded name instead of a comparison with every listed name.
StartRule startRuleOf(std::u16string_view name)
{
    // The listed names are ASCII and at most this long.
    constexpr size_t kLongest = 10;
    static const std::unordered_map<std::u16string_view, StartRule> rules = [] {
        std::unordered_map<std::u16string_view, StartRule> map;
        const std::pair<NameList, StartRule> groups[] = {
            {kClosesParagraph, StartRule::kClosesParagraph},
            {kDefinitionTerms, StartRule::kDefinitionTerm},
            {kListItem, StartRule::kListItem},
            {kOption, StartRule::kOption},
            {kOptionGroup, StartRule::kOptionGroup},
            {kRubyText, StartRule::kRubyText},
            {kCell, StartRule::kCell},
            {kRowGroup, StartRule::kRowGroup},
            {kRow, StartRule::kRow},
            {kCol, StartRule::kCol},
            {kColgroup, StartRule::kColgroup},
            {kHead, StartRule::kHead},
            {kHeadContent, StartRule::kHeadContent},
            {kBody, StartRule::kBody},
        };
        for (const auto &[names, rule] : groups)
            for (const std::u16string_view n : names)
                map.emplace(n, rule);
        return map;
    }();
    if (name.empty() || name.size() > kLongest)
        return StartRule::kNone;
    char16_t folded[kLongest];
    for (size_t i = 0; i < name.size(); ++i)
        folded[i] = cc::asciiLower(name[i]);
    const auto hit = rules.find(std::u16string_view(folded, name.size()));
    return hit == rules.end() ? StartRule::kNone : hit->second;
}

} // namespace

// --- Before the element checks

void MarkupChecker::applyImpliedTags(const StrStoreEx &tagName)
{
    const std::u16string_view name = tagName.view();
    CfgStore *const cfg = configurationStore();

    // 1. The tag's own hook.
    if (cfg && cfg->tagHooks[2] && cfg->tagHooks[2]->inarray > 0) {
        if (const StrStoreW *hook = cfg->findTagHookFunction(3, tagName)) {
            const StrStoreW function(*hook);
            runUserFunction(nullptr, function, -1, kImpliedEventFlags);
        }
    }

    // 2. An open colgroup whose end tag was left out: the marker goes first, so that the end tag
    // implied here cannot meet it again; the end tag is implied only while a colgroup is current.
    IntStoreW &markers = token->impliedStack;
    if (markers.count() > 0 && markers[static_cast<int>(markers.count() - 1)] == kOpenColgroupMarker &&
        !cc::equalsNoCase(name, u"col")) {
        markers.qzrealloc_exact_aux(markers.count() - 1);
        if (isElementIn(getCurrentStructureNode(), {u"colgroup"}))
            implyEndTag(&tagName, kOriginStartTag);
    }

    // 3. The tag's rules.
    QzNodeClassW *current = getCurrentStructureNode();
    auto noElementOpen = [&] { return !current || !current->parent; };
    auto close = [&](NameList names) {
        if (!isElementIn(current, names))
            return;
        implyEndTag(&tagName, kOriginStartTag);
        current = getCurrentStructureNode();
    };
    auto open = [&](std::u16string_view implied) { implyStartTag(implied, tagName, 0); };

    switch (startRuleOf(name)) {
    case StartRule::kNone: break;
    case StartRule::kClosesParagraph: close(kParagraph); break;
    case StartRule::kDefinitionTerm:
        // A term or item ends the paragraph it holds ("<dt><p>a<dd>") before it ends itself.
        close(kParagraph);
        close(kDefinitionTerms);
        break;
    case StartRule::kListItem:
        close(kParagraph);
        close(kListItem);
        break;
    case StartRule::kOption: close(kOption); break;
    case StartRule::kOptionGroup:
        close(kOption);
        close(kOptionGroup);
        break;
    case StartRule::kRubyText: close(kRubyText); break;
    case StartRule::kCell:
        close(kParagraph);
        close(kCell);
        break;
    case StartRule::kRowGroup:
        close(kParagraph);
        close(kCell);
        close(kRow);
        close(kRowGroup);
        break;
    case StartRule::kRow:
        close(kParagraph);
        close(kCell);
        close(kRow);
        if (isElementIn(current, {u"table"}))
            open(u"tbody");
        break;
    case StartRule::kCol:
        if (isElementIn(current, {u"table"}))
            open(u"colgroup");
        break;
    case StartRule::kColgroup: markers.add(kOpenColgroupMarker, nullptr); break;
    case StartRule::kHead:
        if (noElementOpen())
            open(u"html");
        break;
    case StartRule::kHeadContent:
        if (isElementIn(current, {u"html"}) || noElementOpen())
            open(u"head");
        break;
    case StartRule::kBody:
        // An HTML5 document opens the sections before its body; others only when they are open.
        if (noElementOpen() && !(docTypeFlags() & doctype::kNoDoctype) &&
            (docTypeFlags() & (doctype::kHtml5 | doctype::kHtml51 | doctype::kHtml52))) {
            open(u"html");
            open(u"head");
            current = getCurrentStructureNode();
        }
        if (isElementIn(current, {u"head"})) {
            implyEndTag(&tagName, kOriginStartTag);
        } else if (isElementIn(current, {u"html"}) && !current->findChildElement(u"head", 0)) {
            open(u"head");
            implyEndTag(&tagName, kOriginStartTag);
        }
        break;
    }
}

// --- After the element checks

void MarkupChecker::addStartTagToStructure()
{
    HtmlTokenClass &tok = *token;
    StructureStoreW *tree = structure();
    if (!tree)
        return;
    const bool implied = tok.flags & HtmlTokenClass::kImpliedStartTag;
    treeItem = StructureItem{};
    treeItem.type = implied ? StructureItem::kImpliedStartTag : StructureItem::kStartTag;
    treeItem.name = &tok.attributes.getAt(0)->name;
    treeItem.firstOptionIndex = 0;
    treeItem.firstOptionValue = tok.elementKind;
    treeItem.nodeFlags = static_cast<int32_t>(tok.attributes.tagFlags);
    treeItem.itemFlags = implied ? StructureItem::kImplied : 0;
    tok.elementNode = tree->addToken(treeItem);
    QzNodeClassW *node = tok.elementNode;
    const bool codeParent = node && node->parent && (node->parent->extraFlags() & kCodeTextElement);
    if (node && (codeParent || isCodeTextName(treeItem.name->view())))
        node->addExtraFlags(kCodeTextElement);
    if (documentWords().spellTextPerElement)
        flushSpellingTextAtStartTag();
    if (node && (tok.attributes.tagFlags & AttNodeListClass::kEmptyElementSlash))
        node->addExtraFlags(kWrittenWithSlash);
    if (tok.notAllowedHere) {
        if (node)
            node->addExtraFlags(kNotValidElement);
        tok.notAllowedHere = false;
    }
    if (node)
        noteNestingCandidate(*node);
}

void MarkupChecker::flushSpellingTextAtStartTag()
{
    const HtmlTokenClass &tok = *token;
    if (tok.elementKind == StructureStoreW::kEmptyElement) {
        // A word broken by a wbr element stays in one piece.
        if (cc::equalsNoCase(tok.attributes.tagNameNode->name.view(), u"wbr"))
            return;
    } else {
        QzNodeClassW *current = getCurrentStructureNode();
        if (!current || current->hasNoParent() || !current->isElement())
            return;
        if (isInlineSpellingName(elementNameOf(current))) {
            if (documentWords().pendingEndsAtElement)
                documentWords().pendingSpellText << u' ';
            documentWords().pendingEndsAtElement = false;
            return;
        }
        current->addExtraFlags(kBreaksSpellingText);
    }
    if (documentWords().pendingSpellText.isEmpty())
        return;
    spellCheckText(documentWords().pendingSpellText, 0);
    documentWords().pendingSpellText.clear();
}

void MarkupChecker::checkSkipAttributeList()
{
    HtmlTokenClass &tok = *token;
    const std::u16string_view name = tok.attributes.tagNameNode->name.view();
    if ((engineState() & kSkipCfAttributeLists) && cc::startsWithNoCase(name, u"cf")) {
        tok.stopTag = true;
        return;
    }
    const IntStoreW &found = tok.tagIds;
    CfgStore *const cfg = configurationStore();
    if (!cfg || found.count() == 0)
        return;
    for (uint32_t i = 0; i < found.count(); ++i) {
        const TagAttributeSet *set = cfg->getTagAttributeSet(found.items()[i]);
        if (!set || !(set->flags & TagAttributeSet::kHasIgnoreAll))
            return;
    }
    tok.stopTag = true;
}

} // namespace vtl
