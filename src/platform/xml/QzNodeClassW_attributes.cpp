// An element's name and attributes: adding, setting and finding them, and their values.
#include "platform/xml/QzNodeClassW.h"

#include "core/NumberSyntax.h"
#include "platform/xml/QzNodeClassW_arena.h"
#include "platform/xml/QzNodeClassW_internal.h"

#include <memory>

namespace vtl {

using nodetree::declaresNamespace;
using nodetree::fillRecord;
using nodetree::OwnedNode;
using nodetree::OwnedRecord;

namespace {

// Compares unit by unit, length included, so "ID" and "id" differ.
bool equalExact(const StrStoreW &a, std::u16string_view b) noexcept
{
    return a.view() == b;
}

// The length goes along with the pointer, so b need not end in a zero unit.
bool equalNoCase(const StrStoreW &a, std::u16string_view b) noexcept
{
    return a.equalsNoCase(b.data(), static_cast<int>(b.size()));
}

// A length of zero or less means the text ends at its zero unit: measured(u"href", 2) gives "hr",
// while 0 and -1 both give "href". Null gives an empty view, which the callers take for no name at
// all.
std::u16string_view measured(const char16_t *text, int length) noexcept
{
    if (!text)
        return {};
    return std::u16string_view(text, length > 0 ? static_cast<size_t>(length) : wideLength(text));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Element, names and attributes

void QzNodeClassW::addNameValue(NameValueRecordW *record)
{
    // Owned from the first line on, so the early return for a null record or an empty name also
    // ends the record; the caller must not touch it after the call.
    OwnedRecord owned(record);
    if (!record || record->name.isEmpty())
        return;
    // A node of another kind becomes an element first, since the records live in the element part
    // that the next line dereferences.
    if (kind_ != kElement)
        setKind(kElement);
    ElementDataW &data = *element();
    // The list owns the record from here; the code goes on with the reference it returns, as the
    // guard is now empty.
    NameValueRecordW &added = *data.addRecord(owned.release(), arena());
    // Most names cannot declare a namespace: the first unit tells, without the call.
    if (added.name.length() >= 5 && added.name.getString()[0] == u'x')
        noteNamespace(data, added);
}

// Only ever sets the mark: removing or renaming a record does not take it back. The whole name is
// tested here, since addChildElementAt calls without a test of its own and addNameValue looks no
// further than the first unit: "xml:lang" gets this far and is turned down, "xmlns:v" sets the
// mark.
void QzNodeClassW::noteNamespace(ElementDataW &data, const NameValueRecordW &record) noexcept
{
    std::u16string_view prefix;
    if (declaresNamespace(record.name, prefix))
        data.declaresNamespaces_ = true;
}

void QzNodeClassW::addAttribute(const char16_t *name, const char16_t *value)
{
    // Held by a smart pointer until the hand-over, so a throw while the strings are made frees the
    // record.
    auto record = std::make_unique<NameValueRecordW>();
    record->name = name;
    // A null value leaves the attribute without a value; an empty text gives it an empty one.
    if (value)
        record->setDecodedValue(new StrStoreW(value));
    addNameValue(record.release());
}

// The value is taken as decoded text, in contrast to addAttributeRaw, and copied with no spare
// capacity.
void QzNodeClassW::addAttributeStr(const char16_t *name, const StrStoreW &value)
{
    auto record = std::make_unique<NameValueRecordW>();
    record->name = name;
    record->setDecodedValue(new StrStoreW(&value, StrStoreW::kExactCapacity));
    addNameValue(record.release());
}

void QzNodeClassW::addAttributeInt(const char16_t *name, int32_t value)
{
    auto record = std::make_unique<NameValueRecordW>();
    record->name = name;
    // A number needs no decoding, so its text can go in as the raw value.
    record->rawValue = new StrStoreEx(StrStoreW(value));
    addNameValue(record.release());
}

// The value goes in as raw text; a caller with text that is already decoded wants addAttributeStr.
void QzNodeClassW::addAttributeRaw(const StrStoreW &name, const StrStoreW &value)
{
    auto record = std::make_unique<NameValueRecordW>();
    record->name = name;
    record->rawValue = new StrStoreEx(value);
    addNameValue(record.release());
}

void QzNodeClassW::addAttributeEx(StrStoreEx &name, const StrStoreEx &value)
{
    TreeArena *store = arena();
    // The short way needs a node of a block store that is already an element with a tag name. Any
    // other node gets a heap record and goes through addNameValue, which makes the element part
    // when it is missing.
    if (!store || kind_ != kElement || !element()->tagName()) {
        auto record = std::make_unique<NameValueRecordW>();
        record->setFromStrStoreEx(name, 0);
        record->rawValue = new StrStoreEx(&value, StrStoreW::kExactCapacity);
        addNameValue(record.release());
        return;
    }
    // An attribute of an element of a block store: record and value are carved out of it.
    OwnedRecord record(makeRecord());
    // The name goes in before the value, because fillRecord drops whatever values a record already
    // has.
    fillRecord(*record, name, 0, store);
    record->rawValue = makeText(&value);
    // Tells the record that its raw value lies in the store, where it may be ended but not
    // deleted; the mark must go with the makeText result above.
    record->arenaParts |= NameValueRecordW::kInArenaRawValue;
    addNameValue(record.release());
}

// The record has a name and no value. A node outside a store passes a null arena, and fillRecord
// then copies the name in the ordinary way.
void QzNodeClassW::addBareName(StrStoreEx &name)
{
    OwnedRecord record(makeRecord());
    fillRecord(*record, name, NameValueRecordW::kBareName, arena());
    addNameValue(record.release());
}

QzNodeClassW *QzNodeClassW::addTextChild(const StrStoreEx *text, uint32_t textFlags)
{
    // The guard ends the leaf if setText throws; appendChild takes it over and disposes of it
    // itself on failure. The returned node belongs to the tree.
    OwnedNode leaf(makeChildNode());
    leaf->setText(text, textFlags);
    return appendChild(leaf.release());
}

void QzNodeClassW::setAttribute(const char16_t *name, const char16_t *value, uint32_t setFlags)
{
    // Flag 1 starts the search behind the tag name, so an attribute named like its element cannot
    // overwrite the tag. The name is matched in its exact case.
    if (NameValueRecordW *record = findAttributeByText(name, 1)) {
        // Raw and decoded values both go, or the old raw text would stay beside the new decoded
        // one.
        record->dropValues();
        record->plain = false;
        // Null becomes an empty value here, whereas an attribute added below with null has no
        // value.
        record->setDecodedValue(new StrStoreW(value ? value : u""));
        return;
    }
    // Without bit 1 a missing attribute stays missing and the call changes nothing.
    if (setFlags & 1)
        addAttribute(name, value);
}

// Null for a node that is not an element and for an element that has no tag name yet; callers must
// test for both.
NameValueRecordW *QzNodeClassW::getElementName() const noexcept
{
    const ElementDataW *data = element();
    return data ? data->tagName() : nullptr;
}

bool QzNodeClassW::isElementNamedExactly(const char16_t *text) const noexcept
{
    // The null test comes first because a string view must not be built from a null pointer.
    const NameValueRecordW *tag = isElement() && text ? getElementName() : nullptr;
    return tag && tag->name.view() == std::u16string_view(text);
}

// A node without a tag name gives false for any name, which lets closeElement climb past such
// nodes.
bool QzNodeClassW::tagNameIs(std::u16string_view name, bool ignoreCase) const noexcept
{
    const NameValueRecordW *tag = getElementName();
    if (!tag)
        return false;
    return ignoreCase ? equalNoCase(tag->name, name) : equalExact(tag->name, name);
}

namespace {

// The first record from `start` whose name passes the test.
template <class Test>
NameValueRecordW *findRecord(const ElementDataW *data, int start, Test &&test)
{
    if (!data)
        return nullptr;
    // Starting at 1 passes over the tag name in record 0. Of several records with the same name
    // the first wins.
    for (int32_t i = start; i < data->recordCount(); ++i) {
        NameValueRecordW *r = data->record(i);
        if (r && test(*r))
            return r;
    }
    return nullptr;
}

// Judges only the record already found: with flag 8, class="" followed by class="a" gives null, as
// the search does not go on to the second.
NameValueRecordW *nonBlankOrNull(NameValueRecordW *r, uint32_t flags)
{
    if (r && (flags & 8) && !r->hasNonBlankValue())
        return nullptr;
    return r;
}

} // namespace

// Without flag 1 the tag name itself can be the match. Flag 8 has no effect here.
NameValueRecordW *QzNodeClassW::findNameValue(const StrStoreW &name, uint32_t findFlags) const
{
    return findRecord(element(), (findFlags & 1) ? 1 : 0,
                      [&](const NameValueRecordW &r) { return equalExact(r.name, name.view()); });
}

NameValueRecordW *QzNodeClassW::findAttribute(const StrStoreW &name, uint32_t findFlags) const
{
    NameValueRecordW *r = findRecord(element(), (findFlags & 1) ? 1 : 0,
                                     [&](const NameValueRecordW &rec) { return equalNoCase(rec.name, name.view()); });
    return nonBlankOrNull(r, findFlags);
}

NameValueRecordW *QzNodeClassW::findAttributeByTextNoCase(const char16_t *name, uint32_t findFlags) const
{
    if (!name)
        return nullptr;
    const std::u16string_view n(name);
    NameValueRecordW *r = findRecord(element(), (findFlags & 1) ? 1 : 0,
                                     [&](const NameValueRecordW &rec) { return equalNoCase(rec.name, n); });
    return nonBlankOrNull(r, findFlags);
}

NameValueRecordW *QzNodeClassW::findAttributeByText(const char16_t *name, uint32_t findFlags) const
{
    if (!name)
        return nullptr;
    const std::u16string_view n(name);
    return findRecord(element(), (findFlags & 1) ? 1 : 0,
                      [&](const NameValueRecordW &r) { return equalExact(r.name, n); });
}

NameValueRecordW *QzNodeClassW::findAttributeNoCase(const char16_t *name, int length, uint32_t findFlags) const
{
    // A length of zero or less measures the text, so only a null or truly empty name is turned
    // away below.
    const std::u16string_view n = measured(name, length);
    if (n.empty())
        return nullptr;
    return findRecord(element(), (findFlags & 1) ? 1 : 0,
                      [&](const NameValueRecordW &r) { return equalNoCase(r.name, n); });
}

// The index counts the tag name as 0, so the first attribute is 1. foundIndex is left alone when
// nothing matches.
bool QzNodeClassW::findAttributeIndex(int &foundIndex, const StrStoreW &name) const
{
    const ElementDataW *data = element();
    for (int32_t i = 1; data && i < data->recordCount(); ++i) {
        const NameValueRecordW *r = data->record(i);
        if (r && equalNoCase(r->name, name.view())) {
            foundIndex = i;
            return true;
        }
    }
    return false;
}

bool QzNodeClassW::findAttributeIndexNoCase(int &foundIndex, const char16_t *name, int length) const
{
    if (!name)
        return false;
    return findAttributeIndex(foundIndex, StrStoreW(measured(name, length)));
}

// Null means either no such attribute or one without a value. The string belongs to the record and
// ends when the record's values are dropped, as setAttribute does.
const StrStoreW *QzNodeClassW::getAttributeValue(const char16_t *name, int length) const
{
    const std::u16string_view n = measured(name, length);
    if (n.empty())
        return nullptr;
    NameValueRecordW *r =
        findRecord(element(), 1, [&](const NameValueRecordW &rec) { return equalExact(rec.name, n); });
    return r ? r->value() : nullptr;
}

const StrStoreW *QzNodeClassW::getAttributeValueNoCase(const char16_t *name, int length) const
{
    const std::u16string_view n = measured(name, length);
    if (n.empty())
        return nullptr;
    NameValueRecordW *r =
        findRecord(element(), 1, [&](const NameValueRecordW &rec) { return equalNoCase(rec.name, n); });
    return r ? r->value() : nullptr;
}

// The result tells whether the attribute exists, not whether its place is known; out is reset
// first, so it never keeps an older location.
bool QzNodeClassW::getAttributeValueLocation(const char16_t *name, LocationRecord &out) const
{
    out = LocationRecord();
    const NameValueRecordW *record = findAttributeByTextNoCase(name, 1);
    if (record)
        record->getValueLocation(out);
    return record != nullptr;
}

const StrStoreW *QzNodeClassW::getAttributeValueEx(const char16_t *name, uint32_t valueFlags) const
{
    // Bit 2 ignores case and bit 1 skips the tag name. Only bit 1 is passed on, so the blank-value
    // test of flag 8 cannot be reached from here.
    NameValueRecordW *r =
        (valueFlags & 2) ? findAttributeByTextNoCase(name, valueFlags & 1) : findAttributeByText(name, valueFlags & 1);
    const StrStoreW *v = r ? r->value() : nullptr;
    // Bit 4 turns a value that fails the text test into null, the same answer as for a missing
    // attribute.
    if (v && (valueFlags & 4) && !isTextOfKind(v->getString(), 2))
        return nullptr;
    return v;
}

const char16_t *QzNodeClassW::getAttributeText(const char16_t *name, uint32_t valueFlags) const
{
    const StrStoreW *v = getAttributeValueEx(name, valueFlags);
    return v ? v->getString() : nullptr;
}

int32_t QzNodeClassW::getAttributeInt(const char16_t *name, uint32_t valueFlags) const
{
    const char16_t *t = getAttributeText(name, valueFlags);
    // -1 stands for a missing attribute or value, so a stored "-1" reads the same.
    return t ? wideToLong(t, nullptr) : -1;
}

} // namespace vtl
