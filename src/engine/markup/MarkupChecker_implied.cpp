// Tags the author left out: the engine opens and closes elements without a start or end tag by
// running a synthetic token through the same code as a written tag, and fires the
// configuration's events about them.
#include "engine/markup/MarkupChecker.h"

#include "config/CfgStore.h"
#include "core/CharClass.h"
#include "core/Exception.h"
#include "engine/base/EngineFlags.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/base/StructureStoreW.h"
#include "platform/files/FileStoreW.h"
#include "platform/xml/QzNodeClassW.h"

#include <array>
#include <cstdint>
#include <utility>

namespace vtl {

namespace {

constexpr std::u16string_view kNestedTooDeep = u"implied tags nested more than 64 deep";

bool isNamed(const QzNodeClassW *node, std::u16string_view name, bool exactCase)
{
    const NameValueRecordW *tag = node && node->isElement() ? node->getElementName() : nullptr;
    if (!tag)
        return false;
    return exactCase ? tag->name.view() == name : cc::equalsNoCase(tag->name.view(), name);
}

LocationRecord startLocationOf(const StrStoreEx &source)
{
    // A name located by its start alone (the usual one) is read as the lookup reads it.
    if ((source.flags & StrStoreEx::kStartLocationValid) && !source.charLocations) {
        LocationRecord where = source.startLocation;
        if (where.charLength < 1)
            where.charLength = source.isEmpty() ? -1 : source.length();
        return where;
    }
    // The lookup may cache in the string: a copy keeps the caller's name as it is.
    StrStoreEx copy(source);
    LocationRecord where;
    copy.getStartLocation(where);
    return where;
}

// Puts the engine's event context back on every way out.
class EventContextGuard {
public:
    explicit EventContextGuard(int32_t &context) : context_(context), saved_(context) {}
    EventContextGuard(const EventContextGuard &) = delete;
    EventContextGuard &operator=(const EventContextGuard &) = delete;
    ~EventContextGuard() { context_ = saved_; }

private:
    int32_t &context_;
    int32_t saved_;
};

void moveStack(IntStoreW &from, IntStoreW &to)
{
    to.moveFrom(from);
}

// An ASCII name of one to eight units as one number, its letters folded to lower case: equal
// numbers for names equal but for ASCII case; 0 for any other name.
constexpr uint64_t asciiNameKey(std::u16string_view name) noexcept
{
    if (name.empty() || name.size() > 8)
        return 0;
    uint64_t key = 0;
    for (const char16_t c : name) {
        if (c == 0 || c > 0x7F)
            return 0;
        key = key << 8 | cc::asciiLower(c);
    }
    return key;
}

// The elements whose end tags may be left out, closed before an end tag: up to three steps, each
// closing the current element when it has one of the step's names.
using ClosingSteps = std::array<std::array<std::u16string_view, 3>, 3>;

constexpr ClosingSteps kParagraphSteps = {{{u"p"}, {}, {}}};
constexpr ClosingSteps kDefinitionSteps = {{{u"dd", u"dt"}, {}, {}}};
constexpr ClosingSteps kBodySteps = {{{u"body"}, {}, {}}};
constexpr ClosingSteps kListItemSteps = {{{u"li"}, {}, {}}};
constexpr ClosingSteps kRubySteps = {{{u"rp", u"rt"}, {}, {}}};
constexpr ClosingSteps kOptionSteps = {{{u"optgroup", u"option"}, {}, {}}};
constexpr ClosingSteps kCellSteps = {{{u"td", u"th"}, {}, {}}};
constexpr ClosingSteps kTableSteps = {{{u"td", u"th"}, {u"tr"}, {u"thead", u"tbody", u"tfoot"}}};
constexpr ClosingSteps kRowGroupSteps = {{{u"td", u"th"}, {u"tr"}, {}}};

// The steps of an end tag; null for the many end tags that have none. One switch on the folded
// name instead of a comparison with every listed name.
const ClosingSteps *closingStepsFor(std::u16string_view endTag)
{
    switch (asciiNameKey(endTag)) {
    case asciiNameKey(u"div"):
    case asciiNameKey(u"td"):
    case asciiNameKey(u"th"): return &kParagraphSteps;
    case asciiNameKey(u"dl"): return &kDefinitionSteps;
    case asciiNameKey(u"html"): return &kBodySteps;
    case asciiNameKey(u"menu"):
    case asciiNameKey(u"ol"):
    case asciiNameKey(u"ul"): return &kListItemSteps;
    case asciiNameKey(u"ruby"): return &kRubySteps;
    case asciiNameKey(u"select"): return &kOptionSteps;
    case asciiNameKey(u"tr"): return &kCellSteps;
    case asciiNameKey(u"table"): return &kTableSteps;
    case asciiNameKey(u"thead"):
    case asciiNameKey(u"tbody"):
    case asciiNameKey(u"tfoot"): return &kRowGroupSteps;
    default: return nullptr;
    }
}

} // namespace

// --- The synthetic token

MarkupChecker::SyntheticTokenScope::SyntheticTokenScope(MarkupChecker &owner) : engine(owner)
{
    // Only configuration rules that imply each other nest this deep; the bound keeps them off
    // the stack's end.
    if (engine.syntheticTokenDepth >= kMaxSyntheticTokenDepth)
        throw Exception(kNestedTooDeep);
    std::unique_ptr<HtmlTokenClass> fresh;
    while (!fresh && engine.spareSyntheticTokenCount > 0) {
        fresh = std::move(engine.spareSyntheticTokens[--engine.spareSyntheticTokenCount]);
        if (!fresh->resetAsNew(engine.tokenOwner()))
            fresh.reset();
    }
    if (!fresh) {
        fresh = std::make_unique<HtmlTokenClass>(engine.tokenOwner());
        fresh->resetForJob(engine.tokenOwner());
    }
    // The colgroup markers are the engine's: every record works on the one stack.
    moveStack(engine.token->impliedStack, fresh->impliedStack);
    saved = std::move(engine.token);
    engine.token = std::move(fresh);
    ++engine.syntheticTokenDepth;
}

MarkupChecker::SyntheticTokenScope::~SyntheticTokenScope()
{
    moveStack(engine.token->impliedStack, saved->impliedStack);
    std::unique_ptr<HtmlTokenClass> used = std::exchange(engine.token, std::move(saved));
    --engine.syntheticTokenDepth;
    if (engine.spareSyntheticTokenCount < engine.spareSyntheticTokens.size())
        engine.spareSyntheticTokens[engine.spareSyntheticTokenCount++] = std::move(used);
}

// --- Events

void MarkupChecker::fireImpliedTagEvent(EventHookSlot &slot, int32_t &count, std::u16string_view variable,
                                        std::u16string_view tagName)
{
    if (count++ == 0 || slot.index == -2)
        slot.index = findUserFunction(slot.name);
    if (slot.index < 0)
        return;
    if (!variable.empty())
        setStringVariable(variable, tagName);
    runUserFunction(nullptr, StrStoreW(slot.name), slot.index, kImpliedEventFlags);
}

LocationRecord MarkupChecker::endOfDocumentLocation() const
{
    const int32_t lines = documentLineCount();
    if (lines <= 0)
        return LocationRecord{};
    const auto last = documentLine(lines - 1);
    return LocationRecord{-1, lines, (last ? int32_t(last->size()) : 0) + 1};
}

// --- Omitted start tags

void MarkupChecker::implyStartTag(std::u16string_view name, const StrStoreEx &locationSource, int origin)
{
    if (engineState() & enginestate::kHtmlEndTagSeen)
        return;
    try {
        EventContextGuard keepContext(eventContext);
        eventContext = 9;

        StructureStoreW *tree = structure();
        const bool body = cc::equalsNoCase(name, u"body");
        const bool head = cc::equalsNoCase(name, u"head");
        if (body || head) {
            QzNodeClassW *current = getCurrentStructureNode();
            if (!current || !current->isElement())
                return;
            QzNodeClassW *html = current->findAncestorByName(u"html", 0);
            if (html && html->findChildElement(body ? u"body" : u"head", 0))
                return;
            if (current == tree)
                implyStartTag(body ? u"head" : u"html", locationSource, origin);
        }

        QzNodeClassW *current = getCurrentStructureNode();
        if (!current || !current->isElement())
            return;
        if (origin & kOriginEndTag)
            fireImpliedTagEvent(hookImpliedFromEndTag, impliedFromEndTagCount, u"ostifet_tagname", name);
        else
            fireImpliedTagEvent(hookImpliedFromStartTag, impliedFromStartTagCount, u"ostifst_tagname", name);

        SyntheticTokenScope synthetic(*this);
        HtmlTokenClass &tag = *token;
        tag.kind = HtmlTokenClass::kMarkup;
        tag.flags = 0;
        tag.markImpliedStartTag();
        tag.text.StrStoreW::operator=(name);
        tag.text.setLocationAt(new LocationRecord(startLocationOf(locationSource)), 0);
        bool stop = false;
        dispatchToken(stop);

        QzNodeClassW *opened = getCurrentStructureNode();
        if (opened && opened->isElementNamedExactly(StrStoreW(name).getString()))
            opened->markImpliedStartTag();
    } catch (...) {
        rethrowGuarded(u"2013082602");
    }
}

// --- Omitted end tags

void MarkupChecker::implyEndTag(const StrStoreEx *locationSource, int origin)
{
    StructureStoreW *tree = structure();
    QzNodeClassW *current = getCurrentStructureNode();
    // The root stands for "nothing open": there is no element to close.
    if (!current || !current->isElement() || current == tree)
        return;
    if (impliedEndTagCount++ == 0) {
        hookEndImpliedFromStartTag.index = findUserFunction(hookEndImpliedFromStartTag.name);
        hookEndImpliedFromEndTag.index = findUserFunction(hookEndImpliedFromEndTag.name);
    }
    EventContextGuard keepContext(eventContext);
    if (origin & kOriginStartTag) {
        eventContext = 2;
        if (hookEndImpliedFromStartTag.index >= 0)
            runUserFunction(nullptr, StrStoreW(hookEndImpliedFromStartTag.name), hookEndImpliedFromStartTag.index,
                            kImpliedEventFlags);
    } else if (origin & kOriginEndTag) {
        if (hookEndImpliedFromEndTag.index >= 0)
            runUserFunction(nullptr, StrStoreW(hookEndImpliedFromEndTag.name), hookEndImpliedFromEndTag.index,
                            kImpliedEventFlags);
    } else if (origin & kOriginDocumentEnd) {
        const StrStoreW eventName(u"onEndTagImpliedFromDocEnd");
        if (const int32_t index = findUserFunction(eventName.view()); index >= 0)
            runUserFunction(nullptr, eventName, index, kImpliedEventFlags);
    }

    // The event may have changed the tree.
    current = getCurrentStructureNode();
    if (!current || !current->isElement() || current == tree)
        return;
    LocationRecord where;
    if (locationSource)
        where = startLocationOf(*locationSource);
    else if (origin & kOriginDocumentEnd)
        where = endOfDocumentLocation();

    SyntheticTokenScope synthetic(*this);
    HtmlTokenClass &tag = *token;
    tag.kind = HtmlTokenClass::kMarkup;
    tag.text.StrStoreW::operator=(u"/");
    tag.text.StrStoreW::operator+=(current->getElementName()->name.view());
    tag.text.setLocationAt(new LocationRecord(where), 1);
    validateEndTag(true);
}

// --- End tags the structure implies before an end tag

void MarkupChecker::implyEndTagsForEndTag(const StrStoreEx &name)
{
    const std::u16string_view endTag = name.view();
    CfgStore *const cfg = configurationStore();
    if (cfg) {
        if (const StrStoreW *hook = cfg->findTagHookFunction(4, name)) {
            const StrStoreW function(*hook);
            runUserFunction(nullptr, function, -1, kImpliedEventFlags);
        }
    }

    // An open colgroup whose end tag may be left out. The marker is popped before anything is
    // closed, so the end tag implied here cannot meet it again; a marker whose colgroup is no
    // longer the current element is stale and only popped.
    IntStoreW &markers = token->impliedStack;
    if (markers.count() > 0 && markers[static_cast<int>(markers.count() - 1)] == kOpenColgroupMarker &&
        !cc::equalsNoCase(endTag, u"col")) {
        markers.qzrealloc_exact_aux(markers.count() - 1);
        if (!cc::equalsNoCase(endTag, u"colgroup") && isNamed(getCurrentStructureNode(), u"colgroup", false))
            implyEndTag(&name, kOriginEndTag);
    }

    const ClosingSteps *steps = closingStepsFor(endTag);
    if (!steps)
        return;
    for (const std::array<std::u16string_view, 3> &step : *steps) {
        const QzNodeClassW *current = getCurrentStructureNode();
        for (std::u16string_view closes : step)
            if (!closes.empty() && current && current != structure() && isNamed(current, closes, false)) {
                implyEndTag(&name, kOriginEndTag);
                break;
            }
    }
}

} // namespace vtl
