// Start-tag parsing: the text between "<" and ">" becomes the token's node list, node 0 the tag
// name and nodes 1 and up the attributes. One scanner reads every item (names, "=", values); the
// parser recovers from missing and stray quotes, missing or doubled equals signs, quoted names
// and an empty-element "/", and reports each problem when it parses in report mode.
#include "engine/markup/MarkupChecker.h"

#include "config/CfgStore.h"
#include "core/CharClass.h"
#include "core/NumberSyntax.h"
#include "engine/base/DocTypeFlags.h"
#include "engine/base/EngineFlags.h"
#include "engine/base/MsgPost.h"
#include "engine/base/StyleCheckHost.h"
#include "engine/html/HtmlTokenClass.h"
#include "language/InterpreterW.h"
#include "language/VariableStore.h"
#include "messages/MsgArgs.h"
#include "messages/MsgClass.h"
#include "messages/generated/CatalogueNumbers.h"
#include "platform/xml/QzNodeClassW.h"

#include <algorithm>
#include <cmath>

namespace vtl {

namespace {

// Longer than any server-side placeholder.
constexpr size_t kPlaceholderHead = 16;
constexpr char16_t kTooManyAttributesText[] =
    u"This tag has more than 1000 attributes. The rest of the document was not checked.";

// Elements for which "/>" is always accepted.
constexpr const char16_t *kVoidElementNames[] = {
    u"area", u"base", u"basefont", u"br",      u"col",     u"embed",  u"frame",  u"hr",    u"img", u"input", u"isindex",
    u"link", u"meta", u"param",    u"command", u"itemref", u"keygen", u"source", u"track", u"wbr", u""};

bool isQuoteMark(char16_t c) noexcept
{
    return c == u'"' || c == u'\'';
}

// The length of the text without its trailing blanks.
size_t endBeforeSpace(std::u16string_view text) noexcept
{
    size_t end = text.size();
    while (end > 0 && cc::isHtmlSpace(text[end - 1]))
        --end;
    return end;
}

// Whether the text may end in an empty-element "/": one after something, before blanks only.
bool endsWithSlash(std::u16string_view text) noexcept
{
    const size_t end = endBeforeSpace(text);
    return end >= 2 && text[end - 1] == u'/';
}

// The location of `length` characters from the index of a located text.
LocationRecord locateIn(StrStoreEx &text, size_t index, int32_t length)
{
    LocationRecord at;
    text.getLocation(at, static_cast<int>(index), 0);
    at.charLength = length;
    return at;
}

// The characters first..end (end excluded) of the source into the item, which the caller has
// emptied, with their locations when the source has any.
void copyItem(StrStoreEx &source, size_t first, size_t end, StrStoreEx &item)
{
    if (!source.hasLocationData() || source.isEmpty()) {
        item.StrStoreW::append(source.getString() + first, static_cast<int>(end - first), true);
        return;
    }
    const char16_t *base = source.getString();
    if (end <= first || item.hasAttachments()) {
        source.getStringWithLoc(item, base + first, base + end - 1, 0);
        return;
    }
    // The located copy of a range without the general copy's checks: the item starts at the
    // location of its first character and takes every entry the source has inside the range.
    item.StrStoreW::append(base + first, static_cast<int>(end - first), true);
    source.getLocation(item.startLocation, static_cast<int>(first), 0);
    item.flags |= StrStoreEx::kStartLocationValid;
    if (const LocationTable *entries = source.charLocations) {
        const auto stop = static_cast<uint32_t>(std::min<size_t>(end, static_cast<size_t>(source.length())));
        for (auto entry = entries->lowerBound(static_cast<uint32_t>(first) + 1);
             entry != entries->end() && entry->index < stop; ++entry)
            item.setLocationAt(entry->record, entry->index - static_cast<uint32_t>(first));
    }
}

// The item the scanner last read, into a string of a node: the one copy an item gets.
void takeItem(StrStoreEx &source, const MarkupChecker::ScanResult &r, StrStoreEx &into)
{
    into.clear(false);
    copyItem(source, r.first, r.end, into);
}

// The text of the item the scanner last read.
std::u16string_view itemText(StrStoreEx &source, const MarkupChecker::ScanResult &r)
{
    return source.view().substr(r.first, r.end - r.first);
}

// The location of a node's name as the document wrote it.
LocationRecord nameLocation(AttNodeClass &node)
{
    StrStoreEx &name =
        (node.nodeFlags & AttNodeClass::kNameRewritten) && node.nameAsWritten ? *node.nameAsWritten : node.name;
    LocationRecord at = locateIn(name, 0, static_cast<int32_t>(name.length()));
    if (at.charLength < 1)
        at.charLength = -1;
    return at;
}

// A hook's integer answer: a string read as a decimal number, a real number rounded; -1 when the
// variable is missing or holds no number.
int32_t readHookInteger(MarkupChecker &engine, std::u16string_view name)
{
    const VariableStore *value = engine.findVariable(name);
    if (!value)
        return -1;
    if (value->isInt())
        return value->intValue();
    if (value->type() == VariableStore::kDouble) {
        const double d = std::round(value->doubleValue());
        return d >= 2147483647.0 ? 2147483647 : d <= -2147483648.0 ? INT32_MIN : static_cast<int32_t>(d);
    }
    if (value->isString() && value->stringSlot())
        return wideToLong(value->stringSlot()->getString(), nullptr);
    return -1;
}

} // namespace

// --- The parser

void MarkupChecker::parseStartTag(int32_t tagKind, int mode)
{
    AttNodeListClass &list = token->attributes;
    const bool report = mode & 1;
    // The implied-tag logic may parse a synthetic tag in between.
    const bool outerReport = tagParseReport;
    const bool stoppedBefore = engineStateWord & enginestate::kStop;
    tagParseReport = report;
    struct Restore {
        bool &flag;
        bool value;
        ~Restore() { flag = value; }
    } restore{tagParseReport, outerReport};
    try {
        parseTagItems(tagKind);
    } catch (const TooManyTagDis_Exception &) {
        // The node list has set the stop flag; say why the check ends here, once, also when
        // the tag is read only for its links.
        engineStateWord |= enginestate::kStop;
        if (!stoppedBefore) {
            LocationRecord at = locateIn(list.scanItem, 0, static_cast<int32_t>(list.scanItem.length()));
            addMessageNamedCat(postoption::kPost | postoption::kForced, -1, findingtype::kError,
                               StrStoreW(kTooManyAttributesText), &at);
        }
    } catch (...) {
        rethrowGuarded(u"2011041158");
    }
}

void MarkupChecker::parseTagItems(int32_t tagKind)
{
    const bool report = tagParseReport;
    HtmlTokenClass &tok = *token;
    AttNodeListClass &list = tok.attributes;

    // 1. The parser reads the token's text; only a tag that may lose an empty-element "/"
    // is read from a copy, which loses it.
    list.sourceKind = tok.kind;
    list.sourceFlags = tok.flags;
    list.nodeCount = 0;
    StrStoreEx *read = &tok.text;

    // 2. The empty-element "/". Few tags end in one: that test comes before the option's.
    if (endsWithSlash(tok.text.view()) && option(optflag::kEmptyElementTags)) {
        list.source = tok.text;
        list.source.cursor = 0;
        read = &list.source;
        stripEmptyElementSlash();
    } else {
        list.tagFlags &= ~AttNodeListClass::kEmptyElementSlash;
    }
    StrStoreEx &source = *read;
    source.cursor = 0;

    // The scanner names a range of the source; the range goes straight into the node that
    // keeps it. Only a message that locates an item copies it here first.
    StrStoreEx &item = list.scanItem;
    auto itemLocation = [&](const ScanResult &r) {
        takeItem(source, r, item);
        return locateIn(item, 0, 1);
    };

    // 3. The tag name.
    ScanResult r;
    r.tagKind = tagKind;
    AttNodeClass *tagName = list.getAt(0);
    tagName->resetForTag();
    scanTagItem(source, r, false);
    if (r.atEnd)
        return;
    list.nodeCount = 1;
    takeItem(source, r, tagName->name);
    tagName->quoteKind = r.quoteKind;

    // 4.
    if (!checkTagNameItem(report ? 1 : 2))
        return;

    // 5. The element logic of a start tag.
    tok.stopTag = false;
    if (tagKind == 0 && report) {
        applyImpliedTags(tagName->name);
        checkStartTagElement(false);
        addStartTagToStructure();
        checkSkipAttributeList();
        if (tok.stopTag)
            return;
        if ((list.tagFlags & AttNodeListClass::kEmptyElementSlash) && html5Family && tok.tagIds.count() > 0)
            checkSelfClosingStartTag();
    }

    // 6. The first attribute name.
    scanTagItem(source, r, true);
    if (r.atEnd)
        return;

    // 7. One attribute per round; the item in hand is its name.
    for (;;) {
        // A node past the last one stops the check, and the report locates the item.
        if (list.nodeCount > static_cast<uint32_t>(AttNodeListClass::kMaxNode))
            takeItem(source, r, item);
        AttNodeClass &node = *list.getAt(static_cast<int32_t>(list.nodeCount));
        node.resetForTag();
        if (itemText(source, r).starts_with(u'=')) {
            if (report) {
                LocationRecord at = itemLocation(r);
                printErrorSimple(errnum::kTagHasMisplacedInvalidEqualsSign_2013030601, &at,
                                 list.tagNameNode->name.getString(), nullptr, 0, 0, nullptr);
            }
            return;
        }
        takeItem(source, r, node.name);
        node.quoteKind = r.quoteKind;
        node.normalizeAngularName();
        const std::u16string_view name = node.name.view();
        if ((name.size() == 4 && cc::equalsNoCase(name, u"lang")) || name == u"xml:lang")
            tok.flags |= HtmlTokenClass::kHasLang;
        if (report && r.quoteKind != 0 && !name.empty())
            reportQuotedAttributeName(node.nodeIndex);

        if (r.equalsRepaired) {
            r.equalsRepaired = false;
        } else {
            scanTagItem(source, r, false);
            if (r.atEnd || !itemText(source, r).starts_with(u'=')) {
                // An attribute written alone: its empty value stands where its name begins.
                setEmptyValueAtName(node);
                ++list.nodeCount;
                if (r.atEnd)
                    return;
                continue;
            }
            if (report && r.spaceSeen && !option(optflag::kSpacesAroundEqual)) {
                LocationRecord at = itemLocation(r);
                printWarning(0, warnnum::kSpacesFoundAroundCharacter, &at, nullptr, nullptr, 0, 0);
            }
        }

        // The value.
        scanTagItem(source, r, false);
        if (r.atEnd) {
            if (report) {
                LocationRecord at = nameLocation(node);
                printErrorSimple(errnum::kCannotGetValueAttributeMissing, &at, node.name.getString(), nullptr, 0, 0,
                                 nullptr);
            }
            node.valueAsWritten.clear(false);
            node.valueText.clear();
            node.decodedValue.clear(true);
            node.skipValueCheck = true;
            ++list.nodeCount;
            return;
        }
        if (r.quoteKind == 0 && itemText(source, r) == u"=") {
            if (report) {
                LocationRecord at = itemLocation(r);
                printErrorSimple(errnum::kTagHasMisplacedInvalidEqualsSign_77, &at, list.tagNameNode->name.getString(),
                                 nullptr, 0, 0, nullptr);
            }
            return;
        }
        takeItem(source, r, node.valueAsWritten);
        node.setValueText();
        node.quoteKind = r.quoteKind;
        node.hasValue = true;
        ++list.nodeCount;

        scanTagItem(source, r, true);
        if (r.atEnd)
            return;
    }
}

void MarkupChecker::setEmptyValueAtName(AttNodeClass &node)
{
    node.valueAsWritten.clear(false);
    if (node.name.hasLocationData()) {
        LocationRecord at = locateIn(node.name, 0, -1);
        node.valueAsWritten.setLocationAt(at, 0);
    }
    node.setValueText();
}

// --- The item scanner

void MarkupChecker::scanTagItem(StrStoreEx &source, ScanResult &result, bool nameMode)
{
    try {
        scanOneItem(source, result, nameMode);
    } catch (...) {
        rethrowGuarded(u"2011041159");
    }
}

void MarkupChecker::scanOneItem(StrStoreEx &source, ScanResult &r, bool nameMode)
{
    const char16_t *text = source.getString();
    const size_t length = static_cast<size_t>(source.length());
    const uint32_t sourceFlags = token->attributes.sourceFlags;
    size_t p = std::min<size_t>(source.cursor, length);

    // 1.-2.
    r.first = r.end = 0;
    r.quoteKind = 0;
    r.spaceSeen = r.atEnd = false;
    while (p < length && cc::isHtmlSpace(text[p])) {
        r.spaceSeen = true;
        ++p;
    }
    source.cursor = static_cast<uint32_t>(p);

    // 3. Nothing left.
    if (p >= length) {
        r.atEnd = true;
        return;
    }

    const char16_t c = text[p];
    // 4. An equals sign is an item of its own.
    if (c == u'=') {
        r.first = p;
        r.end = ++p;
        if (p < length && cc::isHtmlSpace(text[p]))
            r.spaceSeen = true;
        source.cursor = static_cast<uint32_t>(p);
        return;
    }

    // 5. A quoted value.
    if (isQuoteMark(c)) {
        r.quoteKind = c == u'"' ? 2 : 1;
        const size_t start = p + 1;
        size_t end = start;
        bool closed = false;
        if (!(sourceFlags & HtmlTokenClass::kQuotingTrouble)) {
            while (end < length && text[end] != c)
                ++end;
            if (end >= length) {
                if (tagParseReport)
                    printErrorSimple(errnum::kSeemsExtraMissingQuotationMarkTag, nullptr, nullptr, nullptr, 0, 0,
                                     nullptr);
                // The rest is read as unquoted text.
                source.cursor = static_cast<uint32_t>(start);
                scanOneItem(source, r, false);
                return;
            }
            closed = true;
        } else {
            // The closing quote may be missing: it is taken to stand before a blank that is
            // followed by what looks like the next attribute. One question per run of blanks.
            while (end < length && text[end] != c) {
                if (cc::isHtmlSpace(text[end]) && !cc::isHtmlSpace(text[end - 1]) &&
                    looksLikeAttributeStart(text + end + 1, nullptr, nullptr))
                    break;
                ++end;
            }
            closed = end < length && text[end] == c;
        }
        r.first = start;
        r.end = end;
        p = closed ? end + 1 : end;
        if (p < length && cc::isHtmlSpace(text[p]))
            r.spaceSeen = true;
        if (sourceFlags & HtmlTokenClass::kStrayQuotes)
            while (p < length && (cc::isHtmlSpace(text[p]) || isQuoteMark(text[p]))) {
                if (cc::isHtmlSpace(text[p]))
                    r.spaceSeen = true;
                ++p;
            }
        source.cursor = static_cast<uint32_t>(p);
        checkSpaceAfterQuotedValue(source, r, c);
        return;
    }

    // 6. An unquoted item.
    const size_t start = p;
    bool quoteSeen = false;
    while (p < length && !cc::isHtmlSpace(text[p]) && text[p] != u'=') {
        if (isQuoteMark(text[p])) {
            // A configured name (which holds no quote) right before the first quote: the
            // equals sign was left out.
            if (nameMode && !quoteSeen && p > start && cfg &&
                cfg->findFirstByName(CfgStore::kAttributes, std::u16string_view(text + start, p - start)) >= 0) {
                if (tagParseReport) {
                    LocationRecord at = locateIn(source, p, 1);
                    const StrStoreW name(std::u16string_view(text + start, p - start));
                    printErrorSimple(errnum::kMissingEqualsSignAfterAttributeName, &at, name.getString(), nullptr, 0, 0,
                                     nullptr);
                }
                r.equalsRepaired = true;
                break;
            }
            quoteSeen = true;
            if (tagParseReport && !(sourceFlags & HtmlTokenClass::kQuotingTrouble)) {
                LocationRecord at = locateIn(source, p, 1);
                printErrorSimple(errnum::kQuotationMarkFoundTextStringWhere, &at, nullptr, nullptr, 0, 0, nullptr);
            }
        }
        ++p;
    }
    if (p < length && cc::isHtmlSpace(text[p]))
        r.spaceSeen = true;
    r.first = start;
    r.end = p;
    source.cursor = static_cast<uint32_t>(p);
}

// Step 5.4 of the scanner: text straight after a quoted value.
void MarkupChecker::checkSpaceAfterQuotedValue(StrStoreEx &source, const ScanResult &r, char16_t quote)
{
    const char16_t *text = source.getString();
    const size_t length = static_cast<size_t>(source.length());
    size_t p = source.cursor;
    auto endsItem = [&](size_t at) { return at >= length || cc::isHtmlSpace(text[at]) || text[at] == u'='; };
    if (endsItem(p) || r.spaceSeen || (text[p] == u'?' && r.tagKind == 2))
        return;
    if (serverSidePlaceholderCount != 0) {
        // Placeholders are a few characters long: a short head of the rest is enough.
        const StrStoreW rest(std::u16string_view(text + p, std::min<size_t>(length - p, kPlaceholderHead)));
        if (hasServerSidePlaceholder(&rest, 2))
            return;
    }
    while (p < length && text[p] == quote)
        ++p;
    source.cursor = static_cast<uint32_t>(p);
    if (endsItem(p) || !tagParseReport)
        return;
    LocationRecord at = locateIn(source, p, 1);
    printErrorSimple(errnum::kMissingSpaceCharacterQuotedStringLike, &at, nullptr, nullptr, 0, 0, nullptr);
}

// --- The empty-element "/"

void MarkupChecker::stripEmptyElementSlash()
{
    const bool report = tagParseReport;
    try {
        AttNodeListClass &list = token->attributes;
        StrStoreEx &source = list.source;
        list.tagFlags &= ~AttNodeListClass::kEmptyElementSlash;
        const char16_t *text = source.getString();
        const size_t end = endBeforeSpace(source.view());
        const bool spaceAfter = end < static_cast<size_t>(source.length());
        if (end < 2 || text[end - 1] != u'/')
            return;
        const size_t slash = end - 1;
        const char16_t before = text[slash - 1];
        bool recognised = isQuoteMark(before) || cc::isHtmlSpace(before);
        if (!recognised) {
            // An unquoted value ending in "/" keeps it: no quote or "=" in the run before it,
            // and no "=" before the blanks that precede that run.
            size_t runStart = slash;
            bool plain = true;
            while (runStart > 0 && !cc::isHtmlSpace(text[runStart - 1])) {
                --runStart;
                if (isQuoteMark(text[runStart]) || text[runStart] == u'=')
                    plain = false;
            }
            if (plain && runStart > 0) {
                size_t q = runStart;
                while (q > 0 && cc::isHtmlSpace(text[q - 1]))
                    --q;
                plain = q == 0 || text[q - 1] != u'=';
            }
            recognised = plain;
        }
        if (!recognised)
            return;

        list.tagFlags |= AttNodeListClass::kEmptyElementSlash;
        if (spaceAfter && report) {
            LocationRecord at = locateIn(source, slash, 1);
            MsgArgs args;
            args.number = msgnum::kCharactersMustAlwaysTogetherCannotSpaces;
            args.location = &at;
            printMessage(args);
            delete args.message;
        }
        source.getStringWithLoc(source, nullptr, source.getString() + slash - 1, 0);
        text = source.getString();
        const size_t left = static_cast<size_t>(source.length());
        if (report && option(optflag::kWarnNoSpaceBeforeSlash) && left > 0 && !cc::isHtmlSpace(text[left - 1])) {
            LocationRecord at = locateIn(source, left - 1, 1);
            printWarning(0, warnnum::kConsiderAddingSpaceCharacterBeforeCharacter, &at, nullptr, nullptr, 0, 0);
        }
        size_t first = 0;
        while (first < left && cc::isHtmlSpace(text[first]))
            ++first;
        if (first == left && report)
            printErrorSimple(errnum::kMissingEndTag, nullptr, nullptr, nullptr, 0, 0, nullptr);
    } catch (...) {
        rethrowGuarded(u"2011041157");
    }
}

// --- Checks of the tag name

bool MarkupChecker::checkTagNameItem(int mode)
{
    const bool report = mode & 1;
    AttNodeListClass &list = token->attributes;
    AttNodeClass &tagName = *list.tagNameNode;
    if (tagName.name.view() == u"=") {
        list.nodeCount = 0;
        if (report) {
            LocationRecord at = locateIn(tagName.name, 0, 1);
            printErrorSimple(errnum::kTagHasMisplacedInvalidEqualsSign_77, &at, tagName.name.getString(), nullptr, 0, 0,
                             nullptr);
        }
        return false;
    }
    if (report && tagName.quoteKind != 0) {
        LocationRecord at = nameLocation(tagName);
        printErrorSimple(errnum::kTagQuotationMarksCannotQuotationMarks, &at, tagName.name.getString(), nullptr, 0, 0,
                         nullptr);
    }
    return true;
}

void MarkupChecker::checkSelfClosingStartTag()
{
    AttNodeClass &tagName = *token->attributes.tagNameNode;
    if (tagName.name.isOneOfNoCase(kVoidElementNames))
        return;
    QzNodeClassW *current = getCurrentStructureNode();
    if (!current || !current->findAncestorByName(u"html", 0) || isInsideMathOrSvg())
        return;

    const bool html5Only = (docTypeFlagsWord & doctype::kAnyHtml5) == doctype::kHtml5;
    const int32_t msgId = html5Only ? (xmlMode ? 2012021501 : 2012021401) : (xmlMode ? 2012021500 : 2012021400);
    StrStoreW text(u"Self-closing start tags ending in \"/>\" are allowed only for void elements that can't "
                   u"contain anything, like \"br\", \"hr\", \"img\", \"input\", \"link\", \"meta\", etc. ");
    if (findTagIndex(tagName.name.view()) >= 0)
        text << u"Instead, use a separate \"</" << tagName.name.view() << u">\" end tag.";
    if (option(optflag::kExtendedMessages)) {
        if (!text.view().ends_with(u' '))
            text << u" ";
        text << u"Note: Self-closing start tags are also allowed for foreign elements (such as SVG and MathML "
                u"elements).";
    }
    LocationRecord at = nameLocation(tagName);
    addMessageNamedCat(postoption::kPost, msgId, findingtype::kError, text, &at);
}

void MarkupChecker::reportQuotedAttributeName(int32_t nodeIndex)
{
    AttNodeClass &node = *token->attributes.getAt(nodeIndex);
    StrStoreW text(u"The expected attribute \"");
    text << node.name.view()
         << u"\" is in quotation marks. Attribute names cannot be enclosed in quotation marks. Could this be a "
            u"misplaced attribute value?";
    int32_t flags = 1;
    int32_t msgId = -1;
    int32_t type = 16;

    constexpr char16_t kHook[] = u"onAttributeQuotedMessage";
    if (interpreterObject() && findUserFunction(kHook) >= 0) {
        if (VariableStore *v = findOrAddVariable(u"oaqm_attname"))
            v->setString(node.name.view());
        for (auto [name, value] : {std::pair{u"oaqm_msgflags", 1}, {u"oaqm_msgid", -1}, {u"oaqm_msgtype", 16}})
            if (VariableStore *v = findOrAddVariable(name))
                v->setInt(value);
        setStringVariable(u"oaqm_msgtext", text.view());
        currentAttName = node.name;
        currentAttIndex = node.nodeIndex;
        const int32_t savedType = interpreterObject()->programType;
        interpreterObject()->programType = progtype::kText;
        runUserFunction(nullptr, StrStoreW(kHook), -1, StyleCheckHost::kHookQuiet | StyleCheckHost::kHookKeep);
        interpreterObject()->programType = savedType;
        flags = readHookInteger(*this, u"oaqm_msgflags");
        msgId = readHookInteger(*this, u"oaqm_msgid");
        type = readHookInteger(*this, u"oaqm_msgtype");
        const VariableStore *answer = findVariable(u"oaqm_msgtext");
        if (answer && answer->isString() && answer->stringSlot())
            text = *answer->stringSlot();
        else
            text.clear();
    }
    if (!(flags & postbits::kCondition))
        return;
    LocationRecord at = locateIn(node.name, 0, node.name.isEmpty() ? 2 : 1);
    addMessageNamedCat(static_cast<uint32_t>(flags), msgId, static_cast<uint32_t>(type), text, &at);
    addParsingProblemNote(text, &at);
}

} // namespace vtl
