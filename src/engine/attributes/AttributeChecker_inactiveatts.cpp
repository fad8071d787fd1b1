// Why an attribute is not accepted: the message for an attribute the configuration knows but
// has switched off here, the [name] binding hook, the advice listing what the element accepts,
// and the message texts the configuration attaches to tags and attributes.
#include "engine/attributes/AttributeChecker.h"

#include "config/CfgStore.h"
#include "config/TagStoreW.h"
#include "core/CharClass.h"
#include "engine/base/EngineDocumentState.h"
#include "engine/base/HookVariables.h"
#include "engine/base/MsgPost.h"
#include "engine/base/StyleCheckHost.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/reports/WordReports.h"
#include "language/VariableStore.h"
#include "messages/CatalogueEngine.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vtl {

namespace {

// Classes of attribute names that the advice summarises or leaves out.
namespace attclass {
constexpr uint32_t kOn = 0x1;
constexpr uint32_t kPerElement = 0x2; // listed by a per-element table: none yet, so no name has it
constexpr uint32_t kFixedNames = 0x4;
constexpr uint32_t kAria = 0x8;
constexpr uint32_t kItem = 0x10;
constexpr uint32_t kStroke = 0x20;
constexpr uint32_t kNg = 0x40;
constexpr uint32_t kFont = 0x80;
constexpr uint32_t kColor = 0x100;
} // namespace attclass

// The name classes that have a prefix, in the order the advice summarises them.
struct NameClass {
    uint32_t bit;
    std::u16string_view prefix;
    std::u16string_view phrase;
    // Whether the class counts as one entry of the advice.
    bool counted;
};
constexpr std::array<NameClass, 7> kPrefixClasses = {{
    {attclass::kAria, u"aria-", u"\"aria-*\" attributes", true},
    {attclass::kColor, u"color", u"\"color*\" attributes", false},
    {attclass::kFont, u"font-", u"\"font-*\" attributes", false},
    {attclass::kItem, u"item", u"\"item*\" attributes", true},
    {attclass::kOn, u"on", u"\"on\" attributes (like event handlers)", true},
    {attclass::kStroke, u"stroke-", u"\"stroke-*\" attributes", true},
    {attclass::kNg, u"ng-", u"", true},
}};

bool isFixedName(std::u16string_view name)
{
    return cc::equalsNoCase(name, u"xmlns") || cc::equalsNoCase(name, u"xmlns:xlink") ||
           cc::startsWithNoCase(name, u"xlink:") || cc::startsWithNoCase(name, u"data-");
}

constexpr char16_t kDataAdvice[] =
    u" If this is an HTML5 custom data attribute, then its name should start with \"data-\", have at least one "
    u"character after the hyphen, be XML compatible, and contain no colon (:) and no uppercase ASCII letters (A-Z).";

} // namespace

void filterAttributeIdList(CfgStore &cfg, int table, int column, IntStoreW &list, int mode)
{
    const uint32_t count = list.count();
    if (count < 2)
        return;
    // Called for every unknown attribute of a document with the element's whole list: no
    // allocation per name.
    std::vector<bool> keep(count, true);
    int32_t *ids = list.items();
    if (mode == 1) {
        for (uint32_t i = 0; i < count; ++i)
            if (const TagStoreW *item = cfg.itemAt(table, CfgStore::kById, ids[i]))
                keep[i] = !cfg.skippedCategories.contains(item->category, nullptr);
    } else {
        // From the end: an entry goes when a later one has its key (ASCII case folded). The
        // keys met are found through an open-addressed table of their positions.
        std::vector<std::u16string_view> keys(count);
        for (uint32_t i = 0; i < count; ++i) {
            if (column < 0)
                keys[i] = cfg.name(table, CfgStore::kById, ids[i]).view();
            else if (const char16_t *text = cfg.getTagString(table, CfgStore::kById, ids[i], column))
                keys[i] = text;
        }
        size_t slotCount = 4;
        while (slotCount < 2 * size_t(count))
            slotCount *= 2;
        std::vector<uint32_t> slots(slotCount, 0); // position + 1; 0 is free
        for (uint32_t i = count; i-- > 0;) {
            for (size_t at = FoldedWordHash()(keys[i]) & (slotCount - 1);; at = (at + 1) & (slotCount - 1)) {
                if (slots[at] == 0) {
                    slots[at] = i + 1;
                    break;
                }
                if (cc::equalsNoCase(keys[slots[at] - 1], keys[i])) {
                    keep[i] = false;
                    break;
                }
            }
        }
    }
    uint32_t kept = 0;
    for (uint32_t i = 0; i < count; ++i)
        if (keep[i])
            ids[kept++] = ids[i];
    list.truncate(kept);
}

void AttributeChecker::checkAttributeName(CfgStore &cfg, AttNodeClass &node, IntStoreW &validIds, StrStoreW &out)
{
    const std::u16string_view name = node.name.view();
    filterAttributeIdList(cfg, CfgStore::kAttributes, -1, validIds, 0);
    if (validIds.count() == 0) {
        out << u" This element cannot have any attributes.";
        return;
    }
    if (cc::startsWithNoCase(name, u"data-")) {
        const uint32_t types = docTypeFlagsWord();
        if ((types & doctype::kAnyHtml5) == doctype::kHtml5 || (types & doctype::kNoDoctype) ||
            !(engineFlags() & CatalogueEngine::kStandardsCompliantCheck)) {
            out << kDataAdvice;
            for (const char16_t c : name)
                if (c >= u'A' && c <= u'Z') {
                    out << u" This attribute name contains uppercase ASCII letters; use lowercase instead.";
                    break;
                }
            return;
        }
    }
    // Each name's classes are found once; the classes then go in their order, each leaving out
    // the names of the classes before it.
    int32_t *ids = validIds.items();
    const uint32_t count = validIds.count();
    std::vector<uint32_t> classesOf(count, 0);
    for (uint32_t i = 0; i < count; ++i) {
        const std::u16string_view candidate = cfg.name(CfgStore::kAttributes, CfgStore::kById, ids[i]).view();
        const char16_t first = candidate.empty() ? 0 : cc::asciiLower(candidate.front());
        for (const NameClass &c : kPrefixClasses)
            if (c.prefix.front() == first && cc::startsWithNoCase(candidate, c.prefix))
                classesOf[i] |= c.bit;
        if ((first == u'x' || first == u'd') && isFixedName(candidate))
            classesOf[i] |= attclass::kFixedNames;
    }
    uint32_t summarised = 0;
    uint32_t removing = 0;
    for (const NameClass &c : kPrefixClasses) {
        if (cc::startsWithNoCase(name, c.prefix))
            continue;
        for (uint32_t i = 0; i < count && !(summarised & c.bit); ++i)
            if ((classesOf[i] & c.bit) && !(classesOf[i] & removing))
                summarised |= c.bit;
        removing |= c.bit;
    }
    removing |= attclass::kPerElement | attclass::kFixedNames;
    uint32_t kept = 0;
    for (uint32_t i = 0; i < count; ++i)
        if (!(classesOf[i] & removing))
            ids[kept++] = ids[i];
    validIds.truncate(kept);
    filterAttributeIdList(cfg, CfgStore::kAttributes, -1, validIds, 1);

    uint32_t entries = validIds.count();
    for (const NameClass &c : kPrefixClasses)
        if (c.counted && (summarised & c.bit))
            ++entries;
    if (entries == 0)
        return;
    const bool extended = option(optflag::kExtendedMessages);
    if (entries == 1)
        out << u" A valid attribute for this element is ";
    else if (extended)
        out << u" Some valid attributes for this element are: ";
    else if (entries > 5)
        return;
    // Views of the configuration's names, joined as "a, b, and c" ("a and b" for two): no copy
    // of each name for a list made only to be joined.
    std::vector<std::u16string_view> names;
    names.reserve(validIds.count() + kPrefixClasses.size());
    for (uint32_t i = 0; i < validIds.count(); ++i)
        if (const std::u16string_view valid =
                cfg.name(CfgStore::kAttributes, CfgStore::kById, validIds.items()[i]).view();
            !valid.empty())
            names.push_back(valid);
    for (const NameClass &c : kPrefixClasses)
        if (!c.phrase.empty() && (summarised & c.bit))
            names.push_back(c.phrase);
    for (size_t i = 0; i < names.size(); ++i) {
        if (names.size() >= 2 && i + 1 == names.size())
            out << u"and ";
        out << names[i];
        if (i + 1 != names.size())
            out << (names.size() == 2 ? u" " : u", ");
    }
    out.appendChar(u'.');
}

void AttributeChecker::checkInactiveAttribute(AttNodeClass &node, int32_t index)
{
    const StrStoreW name(node.name.view());
    if (name.isEmpty() || (doc().serverSidePlaceholderCount != 0 && host_.hasServerSidePlaceholder(&name, 1)))
        return;
    HookedMessage message;
    message.text << u"The \"" << name.view() << u"\" attribute is not valid here.";
    StrStoreW &why = message.append;
    if (cc::containsNoCase(name.view(), u"ng-") && !option(optflag::kAngularJs))
        why = u"This could be because AngularJS support is not enabled in the Validator Engine Options.";
    else if (option(optflag::kExtendedMessages) && (engineFlags() & CatalogueEngine::kStandardsCompliantCheck))
        why << u"This could be because \"" << name.view()
            << u"\" is not standards compliant for this document type (standards compliant mode is on).";
    else if (option(optflag::kExtendedMessages) && (docTypeFlagsWord() & kHtml5FamilyFlags))
        why << u"This could be because \"" << name.view() << u"\" is a proprietary (non-HTML5) attribute.";
    else if (option(optflag::kExtendedMessages))
        why << u"This could be because \"" << name.view() << u"\" is not valid for this document type.";
    postAttributeNameMessage(node, index, u"oiam_", u"onInactiveAttributeMessage", message,
                             kHookCategoryNumber | kHookNumericPrepend);
}

bool AttributeChecker::runUnknownAttributeSBHook(AttNodeClass &node, int32_t index)
{
    const std::u16string_view name = node.name.view();
    if (name.size() < 2 || name.front() != u'[' || name.back() != u']')
        return false;
    const bool preset = (docTypeFlagsWord() & doctype::kAmp) != 0;
    if (host_.findUserFunction(u"onUnknownAttribute_SB") < 0)
        return preset;
    setHookText(u"ouasb_attname2", name.substr(1, name.size() - 2));
    setHookInt(u"ouasb_handled", preset ? 1 : 0);
    doc().currentAttName = StrStoreW(name);
    doc().currentAttIndex = index;
    host_.runUserFunction(nullptr, StrStoreW(u"onUnknownAttribute_SB"), -1,
                          StyleCheckHost::kHookQuiet | StyleCheckHost::kHookTypeFromContext);
    return hookvar::readInt(host_.findVariable(u"ouasb_handled")) != 0;
}

void AttributeChecker::postConfiguredItemMessages(int table, int column, const IntStoreW &ids)
{
    if (!cfg())
        return;
    AttNodeListClass &nodes = token()->attributes;
    const StrStoreW tag(nodes.getAt(0)->name.view());
    for (uint32_t i = 0; i < ids.count(); ++i) {
        const int32_t id = ids.items()[i];
        const char16_t *program = cfg()->getTagString(table, CfgStore::kById, id, column);
        if (!program || !*program)
            continue;
        StrStoreW text(program);
        LocationRecord where;
        AttNodeClass *node = nullptr;
        StrStoreW attribute;
        if (table == CfgStore::kAttributes) {
            attribute = StrStoreW(cfg()->name(CfgStore::kAttributes, CfgStore::kById, id).view());
            if (const int32_t at = nodes.findAttByName(attribute.view()); at > 0) {
                node = nodes.getAt(at);
                attribute = StrStoreW(node->name.view());
                if (node->hasValue)
                    node->valueAsWritten.getLocation(where, 0, 1);
                else
                    attributeNameLocation(*node, where);
            }
        } else {
            host_.tagNameLocation(where);
        }
        uint32_t type = findingtype::kMessage;
        if (text.view().starts_with(u"MSG_ERROR:")) {
            text = StrStoreW(text.view().substr(10));
            type = findingtype::kError;
            if (node)
                node->nodeFlags |= AttNodeClass::kQuotingErrorOnMatch;
        }
        if (text.view().find(u'%') != std::u16string_view::npos) {
            text.replaceAll(u"%AttName%", attribute.getString());
            text.replaceAll(u"%TagName%", tag.getString());
        }
        host_.postMessage(fields_.programError, postbits::kCondition, -1, type, {}, text, &where);
    }
}

void AttributeChecker::setHookText(std::u16string_view name, std::u16string_view text)
{
    if (VariableStore *value = host_.findOrAddVariable(name))
        value->setString(text);
}

void AttributeChecker::setHookInt(std::u16string_view name, int32_t value)
{
    if (VariableStore *variable = host_.findOrAddVariable(name))
        variable->setInt(value);
}

} // namespace vtl
