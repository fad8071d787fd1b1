// The values of a validator handle by identifier and index, and by identifier and text: the
// configuration's list and program flag texts, the message-ID entries by message ID or by message
// text, the HTML Tidy profiles, and name questions about the configuration and the engine's
// fixed word lists.
#include "api/ConfigClass.h"

#include "api/MediaTypeNames.h"
#include "config/CfgStore.h"
#include "core/CharClass.h"
#include "core/StringArrayStore.h"
#include "css/syntax/StyleObject.h"
#include "options/OptionFlags.h"
#include "platform/forms/Notifier.h"
#include "platform/xml/QzNodeClassW.h"
#include "validators/MediaTypes.h"
#include "vantrel/vtl.h"

#include <string_view>

namespace vtl {

namespace {

// Names that count as elements even when the loaded configuration lacks them. The empty string at
// the end must stay last: inList passes no length, so it is the only mark of where the list stops.
constexpr const char16_t *kObsoleteElements[] = {
    u"acronym",  u"applet",   u"basefont", u"bgsound",  u"big",     u"blink",    u"center",    u"command",
    u"dir",      u"font",     u"frame",    u"frameset", u"isindex", u"keygen",   u"listing",   u"marquee",
    u"menuitem", u"multicol", u"nextid",   u"nobr",     u"noembed", u"noframes", u"plaintext", u"rb",
    u"rtc",      u"spacer",   u"strike",   u"tt",       u"xmp",     u"",
};

constexpr const char16_t *kOlderElements[] = {u"bq", u"comment", u"fn", u"note", u""};

constexpr const char16_t *kCssFunctions[] = {
    u"attr",
    u"blur",
    u"brightness",
    u"calc",
    u"circle",
    u"conic-gradient",
    u"contrast",
    u"cubic-bezier",
    u"drop-shadow",
    u"element",
    u"ellipse",
    u"grayscale",
    u"hsl",
    u"hsla",
    u"hue-rotate",
    u"inset",
    u"invert",
    u"linear-gradient",
    u"matrix",
    u"matrix3d",
    u"opacity",
    u"perspective",
    u"radial-gradient",
    u"repeating-conic-gradient",
    u"repeating-linear-gradient",
    u"repeating-radial-gradient",
    u"rect",
    u"rgb",
    u"rgba",
    u"rotate",
    u"rotate3d",
    u"rotateX",
    u"rotateY",
    u"rotateZ",
    u"saturate",
    u"scale",
    u"scale3d",
    u"scaleX",
    u"scaleY",
    u"scaleZ",
    u"sepia",
    u"skew",
    u"skewX",
    u"skewY",
    u"steps",
    u"translate",
    u"translate3d",
    u"translateX",
    u"translateY",
    u"translateZ",
    u"",
};

// withoutVendorPrefix walks this list until it meets the empty string, so a new prefix goes before
// that entry.
constexpr const char16_t *kVendorPrefixes[] = {u"-khtml-", u"-moz-", u"-ms-", u"-o-", u"-webkit-", u""};

// A message type number is the position here plus one: 1 is error, 5 is default. The order is
// therefore part of the interface. No empty entry closes this list, so it may only be indexed from
// 0 to 4 and not handed to inList.
constexpr const char16_t *kMessageTypeNames[] = {u"error", u"warning", u"comment", u"message", u"default"};

bool inList(const StrStoreW &text, const char16_t *const *list)
{
    // The empty test comes first so that an empty name is never taken for the closing empty entry
    // of a list.
    return text.isNotEmpty() && text.isOneOfNoCase(list);
}

// The text after a leading vendor prefix, or the text itself.
std::u16string_view withoutVendorPrefix(std::u16string_view text)
{
    // At most one prefix is taken off: "-webkit-calc" gives "calc", while "-moz--ms-x" gives
    // "-ms-x". The result is a view into the caller's text and must not outlive it.
    for (const char16_t *const *p = kVendorPrefixes; **p; ++p)
        if (cc::startsWithNoCase(text, *p))
            return text.substr(std::u16string_view(*p).size());
    return text;
}

bool containsXml(const StrStoreW &text)
{
    return text.find(u"+xml", 4) >= 0;
}

bool isJavaScriptOrListedType(const StrStoreW &text, const CfgStore *store)
{
    // The built-in names are tried first, so they are recognised without a store; the
    // configuration can only add names to them, not take any away.
    if (isJavaScriptMediaTypeName(text.view()))
        return true;
    return store && store->javaScriptTypeList && store->javaScriptTypeList->contains(text.getString(), 0);
}

} // namespace

QzNodeClassW *ConfigClass::findMsgIdEntry(const char16_t *attribute, const StrStoreW &value) const
{
    // Null means both "no message-ID configuration" and "no such entry". The getters treat the two
    // alike and answer with their defaults.
    if (!msgIdCfgSet)
        return nullptr;
    // The cursor starts at 0 on each call, so every search begins anew and repeated calls give the
    // same first match.
    int cursor = 0;
    return msgIdCfgSet->findElementByAttribute(u"msgidcfg", attribute, value.getString(), cursor, 8);
}

void ConfigClass::editMsgIdEntry(const char16_t *key, const StrStoreW &keyValue, const char16_t *attribute,
                                 const char16_t *value, int32_t messageId)
{
    if (!msgIdCfgSet)
        return;
    QzNodeClassW *entry = findMsgIdEntry(key, keyValue);
    if (!entry) {
        // A new entry gets its key attribute at once; without it, the next call with the same key
        // would not find the entry and would add a second one.
        entry = msgIdCfgSet->addChildElement(u"msgidcfg", 0);
        if (!entry)
            return;
        entry->addAttributeStr(key, keyValue);
    }
    entry->setAttribute(attribute, value, 1);
    // setInteger2 passes the message ID, so its entries can get an example text. setInteger4
    // passes 0, because an entry found by message text has no single ID to look up.
    if (messageId > 0)
        AddExampleMessageToMsgIdCfg(entry, static_cast<uint32_t>(messageId));
    // Tidying has to come before the removal test below, which judges the entry by the attributes
    // it still has. The entry may be gone after that, so it must not be used again.
    normalizeMsgIdEntry(entry);
    // Goes when nothing but its key is left.
    entry->removeFromParent(1);
    // Every edit writes the file, so a caller that changes many messages causes one write for
    // each.
    saveMsgIdCfg();
}

const char16_t *ConfigClass::getString2(int32_t id, int32_t index)
{
    switch (id) {
    case VTL_VI2_CONFIGURATION_LIST: return cfgStore ? cfgStore->getListEntryText(index) : nullptr;
    case VTL_VI2_EXAMPLE_MESSAGE: {
        const QzNodeClassW *entry = findMsgIdEntry(u"id", StrStoreW(static_cast<uint32_t>(index)));
        NameValueRecordW *example = entry ? entry->findAttributeByText(u"examplemsg", 0) : nullptr;
        // Null tells the caller that there is no example; an attribute that is there but has no
        // value gives an empty string instead.
        if (!example)
            return nullptr;
        const StrStoreW *text = example->value();
        return text ? text->getString() : u"";
    }
    case VTL_VI2_TIDY_PROFILE_NAME:
    case VTL_VI2_TIDY_PROFILE_HINT:
        if (index < 0)
            return nullptr;
        return tidy.getProfileString(index, id == VTL_VI2_TIDY_PROFILE_NAME ? TidyConfigClass::kProfileName
                                                                            : TidyConfigClass::kProfileHintText);
    case VTL_VI2_PROGRAM_FLAG_TEXT: {
        if (index < 0 || !cfgStore)
            return nullptr;
        const StrStoreW *text = cfgStore->getNumberedText(index);
        return text ? text->getString() : nullptr;
    }
    // unknownValueId is relied on not to return: no return statement follows the switch, and the
    // setters below go straight on after calling it.
    default: unknownValueId();
    }
}

int32_t ConfigClass::setString2(int32_t id, int32_t index, const char16_t *text)
{
    if (id != VTL_VI2_EXAMPLE_MESSAGE)
        unknownValueId();
    if (index < 1)
        return 0;
    // Unlike editMsgIdEntry, this changes only an entry that already exists and does not write the
    // file; the new text stays in the loaded tree until something saves it. The result is 0
    // whether or not an entry was found.
    if (QzNodeClassW *entry = findMsgIdEntry(u"id", StrStoreW(static_cast<uint32_t>(index))))
        entry->setAttribute(u"examplemsg", text ? text : u"", 1);
    return 0;
}

int32_t ConfigClass::getInteger2(int32_t id, int32_t index, int32_t &value)
{
    switch (id) {
    case VTL_VI2_MESSAGE_TYPE: {
        // Type 5, default, is the answer when there is no entry, no msgtype attribute or an
        // unknown type name. That is why the loop compares just the first four names. A msgtype of
        // "Comment" matches at t = 2 and gives 3.
        value = 5;
        const QzNodeClassW *entry =
            index >= 1 ? findMsgIdEntry(u"id", StrStoreW(static_cast<uint32_t>(index))) : nullptr;
        const StrStoreW *type = entry ? entry->getAttributeValue(u"msgtype", 0) : nullptr;
        for (int t = 0; type && t < 4; ++t)
            if (type->equalsNoCase(kMessageTypeNames[t]))
                value = t + 1;
        return 0;
    }
    case VTL_VI2_MESSAGE_ENABLED_IN_USE:
        // While message-ID overrides are switched off, the entries have no effect, so each message
        // counts as enabled. Otherwise the answer is the same as for VTL_VI2_MESSAGE_ENABLED.
        if (!(validator.outputFlags & optflag::kMessageIdOverride.mask)) {
            value = 1;
            return 0;
        }
        [[fallthrough]];
    case VTL_VI2_MESSAGE_ENABLED: {
        const QzNodeClassW *entry =
            index >= 1 ? findMsgIdEntry(u"id", StrStoreW(static_cast<uint32_t>(index))) : nullptr;
        const StrStoreW *disable = entry ? entry->getAttributeValue(u"disable", 0) : nullptr;
        // A message is enabled unless its entry says "true" in disable, in upper or lower case; a
        // missing entry or attribute leaves it enabled.
        value = disable && disable->equalsNoCase(u"true") ? 0 : 1;
        return 0;
    }
    default: unknownValueId();
    }
}

int32_t ConfigClass::setInteger2(int32_t id, int32_t index, int32_t value)
{
    if (id != VTL_VI2_MESSAGE_TYPE && id != VTL_VI2_MESSAGE_ENABLED)
        unknownValueId();
    if (index < 1)
        return 0;
    const StrStoreW key(static_cast<uint32_t>(index));
    if (id == VTL_VI2_MESSAGE_TYPE) {
        // The range test protects the table index: 2 stores "warning", while 0 or 6 changes
        // nothing and still returns 0.
        if (value >= 1 && value <= 5)
            editMsgIdEntry(u"id", key, u"msgtype", kMessageTypeNames[value - 1], index);
    } else {
        // The attribute says the opposite of the value: enabling a message (value not 0) stores
        // disable="false".
        editMsgIdEntry(u"id", key, u"disable", value != 0 ? u"false" : u"true", index);
    }
    return 0;
}

int32_t ConfigClass::getInteger4(int32_t id, const char16_t *text, int32_t &value)
{
    const StrStoreW name(text ? text : u"");
    // The answer goes into value, and the returned 0 only says that the question was understood.
    auto yes = [&](bool answer) {
        value = answer ? 1 : 0;
        return 0;
    };
    switch (id) {
    case VTL_VN_READABLE_MEDIA_TYPE:
        return yes(isReadableMediaTypeName(name.view()) || isJavaScriptOrListedType(name, cfgStore) ||
                   containsXml(name));
    case VTL_VN_JAVASCRIPT_MEDIA_TYPE: return yes(isJavaScriptOrListedType(name, cfgStore));
    case VTL_VN_CSS_MEDIA_TYPE:
        return yes(name.equalsNoCase(u"text/css") ||
                   (cfgStore && cfgStore->cssTypeList && cfgStore->cssTypeList->contains(name.getString(), 0)));
    case VTL_VN_ACTIVE_TAG_NAME: {
        if (!cfgStore)
            return yes(false);
        int32_t position = -1;
        IntStoreW ids;
        // One name can belong to several tag IDs. The name is active as soon as one of them is of
        // kind 0 or 1; when none is, or the list is empty, the answer is no.
        cfgStore->collectActiveTagIds(position, ids, nullptr, name, true);
        for (uint32_t i = 0; i < ids.count(); ++i) {
            const int32_t kind = cfgStore->getTagInt(CfgStore::kTagNames, CfgStore::kById, ids.items()[i], 0);
            if (kind == 0 || kind == 1)
                return yes(true);
        }
        return yes(false);
    }
    case VTL_VN_MESSAGE_TEXT_ENABLED: {
        // A null text is not looked up and so counts as enabled, whereas an empty text is searched
        // for like any other.
        const QzNodeClassW *entry = text ? findMsgIdEntry(u"textmatch", name) : nullptr;
        const StrStoreW *disable = entry ? entry->getAttributeValue(u"disable", 0) : nullptr;
        return yes(!(disable && disable->equalsNoCase(u"true")));
    }
    case VTL_VN_CSS_PROPERTY: return yes(StyleObject::isPropertyName(name.view(), 0));
    case VTL_VN_CSS_PROPERTY_VENDOR: return yes(StyleObject::isPropertyName(name.view(), 0x1));
    case VTL_VN_ELEMENT_NAME:
        // The configuration is asked first, then the two fixed lists. Without a store "center" is
        // still an element name, but "div" is not.
        return yes((name.isNotEmpty() && cfgStore &&
                    cfgStore->findFirstByName(CfgStore::kTagNames, name.view()) >= 0) ||
                   inList(name, kObsoleteElements) || inList(name, kOlderElements));
    case VTL_VN_CSS_PROPERTY_FILL: return yes(StyleObject::isFillProperty(withoutVendorPrefix(name.view()), 0));
    case VTL_VN_CSS_FUNCTION: return yes(inList(name, kCssFunctions));
    case VTL_VN_CSS_FUNCTION_VENDOR:
        // Both spellings are accepted here: "calc" matches as it stands, "-webkit-calc" after its
        // prefix is taken off. VTL_VN_CSS_FUNCTION says no to the second.
        return yes(inList(name, kCssFunctions) || inList(StrStoreW(withoutVendorPrefix(name.view())), kCssFunctions));
    case VTL_VN_CONFIGURATION_LIST_INDEX:
        if (cfgStore) {
            // A negative value means that the list lacks the name; "All" then gives 0. Without a
            // store value is not written, so the caller should set it before the call.
            value = cfgStore->programList1.contains(name.getString(), 1 | 4);
            if (value < 0 && name == u"All")
                value = 0;
        }
        return 0;
    default: unknownValueId();
    }
}

int32_t ConfigClass::setInteger4(int32_t id, const char16_t *text, int32_t flag)
{
    if (id != VTL_VN_MESSAGE_TEXT_ENABLED)
        unknownValueId();
    // A null text changes nothing. A flag of 0 stores disable="true", the reverse of what
    // VTL_VN_MESSAGE_TEXT_ENABLED reports.
    if (text)
        editMsgIdEntry(u"textmatch", StrStoreW(text), u"disable", flag == 0 ? u"true" : u"false", 0);
    return 0;
}

} // namespace vtl
