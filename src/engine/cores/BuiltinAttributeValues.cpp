// Attribute values that programs test by name: one attribute against its allowed values or
// integer rules (checkAttributeValue), values with white space around them (checkAttributes),
// and checkTagAttributes' texts of the element closed last and blank values of the current tag.
#include "engine/cores/BuiltinCores.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/NumberSyntax.h"
#include "core/StringArrayStore.h"
#include "engine/base/CheckView.h"
#include "engine/cores/BuiltinChecks.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/base/MsgPost.h"
#include "language/InterpreterW.h"
#include "messages/MessageCategories.h"
#include "messages/MsgClass.h"
#include "messages/MsgStoreW.h"
#include "platform/xml/QzNodeClassW.h"

#include <memory>

namespace vtl {

namespace {

// checkAttributeValue flags.
namespace checkvalueflag {
constexpr uint32_t kPost = 0x1;
} // namespace checkvalueflag
// The three integer flags may be combined; a value that satisfies one of them is accepted, and
// each flag set adds its own phrase to the message's list of expected values.
constexpr uint32_t kAnyInteger = 0x2;
constexpr uint32_t kNonNegative = 0x4;
constexpr uint32_t kPositive = 0x8;

// checkAttributes flags.
constexpr uint32_t kNumbered = 0x2;

constexpr const char16_t *kLayoutWords[] = {u"layout", u"Gestaltung"};

// Tries the widest rule first and falls through to the narrower ones, so a text that fails as an
// integer can still be judged by the non-negative parser. Without an integer flag the answer is
// false.
bool isIntegerAllowed(const StrStoreW &value, uint32_t flags)
{
    const char16_t *text = value.getString() ? value.getString() : u"";
    int32_t number = 0;
    uint32_t status = 0;
    if ((flags & kAnyInteger) && parseHtmlInteger(&number, text, &status))
        return true;
    if (!(flags & (kNonNegative | kPositive)))
        return false;
    const char16_t *end = nullptr;
    if (!parseHtmlNonNegativeInteger(&number, text, &status, &end))
        return false;
    // Zero is what separates the two rules: "0" fails with kPositive alone but passes when
    // kNonNegative is set, with or without kPositive.
    return (flags & kNonNegative) || number != 0;
}

// Equal: same length, ignoring case; two empty texts are equal.
bool isListedValue(const StrStoreW &value, const StringArrayStore &list)
{
    // Item 0 is the attribute's name, not an allowed value, so the search starts at 1.
    for (int32_t i = 1; i < list.inarray; ++i) {
        const StringArrayItem *item = list.at(static_cast<uint32_t>(i));
        if (item && cc::equalsNoCase(value.view(), item->text.view()))
            return true;
    }
    return false;
}

StrStoreW invalidValueText(const StrStoreW &name, const StrStoreW &value, uint32_t flags, const StringArrayStore &list)
{
    // Works on a copy, because quoting and the added phrases must not reach the caller's list of
    // allowed values.
    StringArrayStore items(list);
    // Quotes are put on before the integer phrases are added, so the message shows "left" in
    // quotes but a positive integer without them; the join below is then told not to quote.
    items.quoteAll();
    if (flags & kAnyInteger)
        items.add(u"an integer", StringArrayStore::kAppend | StringArrayStore::kNoMaximum);
    if (flags & kNonNegative)
        items.add(u"a non-negative integer", StringArrayStore::kAppend | StringArrayStore::kNoMaximum);
    if (flags & kPositive)
        items.add(u"a positive integer", StringArrayStore::kAppend | StringArrayStore::kNoMaximum);
    StrStoreW expected;
    items.joinAsList(expected,
                     StringArrayStore::kListUnquoted | StringArrayStore::kListSkipFirst | StringArrayStore::kListOr);
    StrStoreW text;
    text << u"The \"" << name << u"\" attribute has an invalid value \"" << value << u"\". ";
    // The count includes the attribute name at item 0, so 2 means a single expected value. A list
    // of align and left gives 2 and the singular sentence; with kPositive added it gives 3 and the
    // plural one.
    if (items.inarray == 2)
        text << u"The expected value is " << expected << u".";
    else
        text << u"The expected value is one of the following: " << expected << u".";
    return text;
}

// An empty value is not blank here; at least one character is needed and all of them must be white
// space.
bool isBlank(const StrStoreW &value)
{
    if (value.isEmpty())
        return false;
    for (const char16_t c : value.view())
        if (!cc::isSpace(c))
            return false;
    return true;
}

bool hasSurroundingSpace(const StrStoreW &value)
{
    const std::u16string_view v = value.view();
    // The empty test must come first, since front() and back() need a character. A value made of
    // spaces alone counts too.
    return !v.empty() && (cc::isHtmlSpace(v.front()) || cc::isHtmlSpace(v.back()));
}

} // namespace

// Item 0 of the list names the attribute and the rest are its allowed values. True means there is
// nothing to object to, which includes an empty list, a tag without attributes and an attribute
// that is absent. False means an invalid value, whether or not kPost asked for a message.
bool checkAttributeValue(InterpreterW &in, ErrorStoreW &error, uint32_t flags, int32_t msgId, int32_t category,
                         const StringArrayStore &list)
{
    AttNodeListClass *nodes = currentTagNodes(in);
    // One node is the tag name alone, so a tag needs at least 2 nodes to have an attribute.
    if (list.inarray == 0 || !nodes || nodes->nodeCount <= 1)
        return true;
    const StringArrayItem *first = list.at(0);
    const int32_t index = first ? nodes->findAttByName(first->text.view()) : 0;
    if (index <= 0)
        return true;
    StrStoreW value;
    if (!error.hasError())
        value = getAttValue(in, error, index);
    if (((flags & (kAnyInteger | kNonNegative | kPositive)) && isIntegerAllowed(value, flags)) ||
        isListedValue(value, list))
        return true;
    if (!(flags & checkvalueflag::kPost))
        return false;
    StrStoreW categoryName;
    if (category >= 0)
        getCategoryName(in, categoryName, category);
    LocationRecord where;
    // Kind 1 asks for the value's place; without a located value it falls back to the attribute
    // name's.
    getAttLocationByIndex(in, where, error, index, 1, nullptr);
    const StrStoreW text = invalidValueText(nodes->getAt(index)->name, value, flags, list);
    // A negative category is passed on as a null name rather than as an empty text.
    addMessageNamedCat(in, &error, postbits::kCondition, msgId, findingtype::kError,
                       category >= 0 ? &categoryName : nullptr, text, &where);
    return false;
}

// Gathers the listed attributes that have outer spaces into a single warning, placed at the one
// that comes first in the tag. Without a tag, a message store or a clean error object it does
// nothing.
void checkAttributeSpaces(InterpreterW &in, ErrorStoreW &error, uint32_t flags, const StringArrayStore &names)
{
    AttNodeListClass *nodes = currentTagNodes(in);
    const CheckView engine = CheckView::of(in);
    MsgStoreW *store = engine ? engine.store() : nullptr;
    if (!nodes || !store || error.hasError())
        return;
    StrStoreW listed;
    int32_t counted = 0;
    int32_t smallest = 0;
    // Unlike the list of checkAttributeValue, item 0 is an attribute to test like the others.
    for (int32_t i = 0; i < names.inarray; ++i) {
        const StringArrayItem *item = names.at(static_cast<uint32_t>(i));
        const int32_t index = item ? nodes->findAttByName(item->text.view()) : 0;
        if (index <= 0 || !hasSurroundingSpace(nodes->getAt(index)->valueText))
            continue;
        listed << u"\"" << item->text << u"\" ";
        ++counted;
        // 0 can stand for "none yet" because attribute numbers start at 1. Names found at numbers
        // 3 and then 1 leave smallest at 1, whatever their order in the list.
        if (smallest == 0 || index < smallest)
            smallest = index;
    }
    if (counted == 0)
        return;
    StrStoreW text;
    if (flags & kNumbered)
        text << u"[33] ";
    if (counted == 1) {
        text << u"The \"" << nodes->getAt(smallest)->name
             << u"\" attribute has a value that has leading or trailing space characters.";
    } else {
        // Each listed name was added with a space after it; the last one is cut so that the full
        // stop follows the closing quotation mark.
        listed.trimRightWhitespace();
        text << u"The following attributes have values that have leading or trailing space characters: " << listed
             << u".";
    }
    if (isExtendedMessagesEnabled(in))
        text.appendWithSpace(u"These spaces should probably be removed.");
    LocationRecord where;
    getAttLocationByIndex(in, where, error, smallest, 1, nullptr);
    StrStoreW categoryName;
    getCategoryName(in, categoryName, msgcat::kExtraWhitespace);
    auto record = std::make_unique<MsgClass>();
    record->owner = store;
    // The count is read before the record is added, so the record's number is one above the
    // present count: 5 stored messages give 6.
    record->set(&where, store->count() + 1, -1, msgtype::kWarning, &text, &categoryName, -1);
    // The unique_ptr guards the record while it is being filled; it lets go just before the store
    // takes ownership, so the record is not freed twice.
    MsgClass *taken = record.release();
    store->add_TakesMessage(taken);
}

// Mode 3 compares the whole value and wins over layout. In other modes layout searches for the
// fixed words and ignores text, else text is looked for anywhere in the value. An absent element,
// attribute or value gives 0.
int32_t checkClosedElementAttribute(InterpreterW &in, int32_t mode, bool layout, std::u16string_view name,
                                    std::u16string_view text)
{
    const QzNodeClassW *element = contentmodel::closedElement(in);
    const StrStoreW attributeName(name);
    const StrStoreW *value = element ? element->getAttributeValueEx(attributeName.getString(), 3) : nullptr;
    if (!value || value->isEmpty())
        return 0;
    if (mode == 3)
        return cc::equalsNoCase(value->view(), text) ? 1 : 0;
    if (!layout)
        return cc::containsNoCase(value->view(), text) ? 1 : 0;
    for (const char16_t *word : kLayoutWords)
        if (cc::containsNoCase(value->view(), word))
            return 1;
    return 0;
}

// Returns the attribute's number, not a plain yes: a blank value in the second attribute gives 2.
// 0 covers an absent attribute, an empty value and one with visible text.
int32_t checkBlankAttribute(InterpreterW &in, ErrorStoreW &error, std::u16string_view name, bool post)
{
    const int32_t index = getAttIndex(in, error, name);
    if (index <= 0)
        return 0;
    const StrStoreW &value = getAttValueEx(in, error, index, 1);
    if (!isBlank(value))
        return 0;
    if (post) {
        LocationRecord where;
        getAttLocationByIndex(in, where, error, index, 1, nullptr);
        StrStoreW text(u"The value for the \"");
        text << getAttName(in, error, index) << u"\" attribute contains only whitespace. This is not allowed.";
        addMessage(in, &error, postbits::kCondition, -1, findingtype::kError, 0, text, &where);
    }
    return index;
}

} // namespace vtl
