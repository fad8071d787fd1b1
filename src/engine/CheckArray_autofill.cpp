// Check 11: the detail tokens of an autocomplete value, and whether the field suits the control
// that carries the attribute.
#include "engine/CheckArray.h"

#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"
#include "engine/BuiltinCores.h"
#include "engine/CheckStringEx.h"
#include "engine/HtmlTokenClass.h"
#include "language/InterpreterW.h"
#include "language/VariableArray.h"
#include "language/VariableStore.h"

#include <string>

namespace vtl::checkarray {

namespace {

// Fields that may not follow a contact type such as "home". Like the other lists here it ends with
// an empty text, which isOneOfNoCase needs as its end mark.
constexpr const char16_t *kNonContactFields[] = {
    u"name", u"honorific-prefix", u"given-name", u"additional-name", u"family-name", u"honorific-suffix",
    u"nickname", u"username", u"new-password", u"current-password", u"organization-title", u"organization",
    u"street-address", u"address-line1", u"address-line2", u"address-line3", u"address-level4", u"address-level3",
    u"address-level2", u"address-level1", u"country", u"country-name", u"postal-code", u"cc-name", u"cc-given-name",
    u"cc-additional-name", u"cc-family-name", u"cc-number", u"cc-exp", u"cc-exp-month", u"cc-exp-year", u"cc-csc",
    u"cc-type", u"transaction-currency", u"transaction-amount", u"language", u"bday", u"bday-day", u"bday-month",
    u"bday-year", u"sex", u"url", u"photo", u""};
constexpr const char16_t *kContactTypes[] = {u"home", u"work", u"mobile", u"fax", u"pager", u""};
constexpr const char16_t *kContactFields[] = {
    u"tel", u"tel-country-code", u"tel-national", u"tel-area-code", u"tel-local", u"tel-local-prefix",
    u"tel-local-suffix", u"tel-extension", u"email", u"impp", u""};
// Fields whose presence anywhere in an accepted value makes finishField set
// checkarray11narrowfield to 1.
constexpr const char16_t *kNarrowFields[] = {
    u"honorific-prefix", u"given-name", u"additional-name", u"family-name", u"honorific-suffix", u"address-line1",
    u"address-line2", u"address-line3", u"cc-given-name", u"cc-additional-name", u"cc-family-name", u""};

// Input-type codes of the type check.
enum InputType : int32_t {
    // These numbers are compared with what checkStringExRP returns for the type attribute, so they
    // must stay in step with that function's codes.
    kText = 4, kPassword = 7, kHidden = 8, kSearch = 12, kTel = 13, kUrl = 14, kEmail = 15, kDate = 17,
    kMonth = 18, kNumber = 22
};

// Ties a list of fields to the input types that may carry them. Four types fit; unused places are
// 0, which the comparison skips.
struct FieldGroup {
    const char16_t *const *fields;
    int32_t types[4]; // 0 ends the list
};

constexpr const char16_t *kDateFields[] = {u"bday", u""};
constexpr const char16_t *kEmailFields[] = {u"email", u""};
constexpr const char16_t *kMonthFields[] = {u"cc-exp", u""};
// A street address may run over several lines, so of the input types only hidden takes it.
constexpr const char16_t *kMultilineFields[] = {u"street-address", u""};
constexpr const char16_t *kNumericFields[] = {u"cc-exp-month", u"cc-exp-year", u"transaction-amount",
                                              u"bday-day", u"bday-month", u"bday-year", u""};
constexpr const char16_t *kPasswordFields[] = {u"new-password", u"current-password", u""};
constexpr const char16_t *kTelFields[] = {u"tel", u""};
constexpr const char16_t *kTextFields[] = {
    u"name", u"honorific-prefix", u"given-name", u"additional-name", u"family-name", u"honorific-suffix",
    u"nickname", u"organization-title", u"username", u"organization", u"address-line1", u"address-line2",
    u"address-line3", u"address-level4", u"address-level3", u"address-level2", u"address-level1", u"country",
    u"country-name", u"postal-code", u"cc-name", u"cc-given-name", u"cc-additional-name", u"cc-family-name",
    u"cc-number", u"cc-csc", u"cc-type", u"transaction-currency", u"language", u"sex", u"tel-country-code",
    u"tel-national", u"tel-area-code", u"tel-local", u"tel-local-prefix", u"tel-local-suffix", u"tel-extension",
    u""};
constexpr const char16_t *kUrlFields[] = {u"url", u"photo", u"impp", u""};

// checkFieldControl uses the first group that lists the field. A field added to the accepted lists
// but to no group here passes on every control.
constexpr FieldGroup kGroups[] = {
    {kDateFields, {kText, kHidden, kSearch, kDate}},
    {kEmailFields, {kText, kHidden, kSearch, kEmail}},
    {kMonthFields, {kText, kHidden, kSearch, kMonth}},
    {kMultilineFields, {kHidden, 0, 0, 0}},
    {kNumericFields, {kText, kHidden, kSearch, kNumber}},
    {kPasswordFields, {kText, kPassword, kHidden, kSearch}},
    {kTelFields, {kText, kHidden, kSearch, kTel}},
    {kTextFields, {kText, kHidden, kSearch, 0}},
    {kUrlFields, {kText, kHidden, kSearch, kUrl}},
};

std::u16string quoted(std::u16string_view text)
{
    return u"\"" + std::u16string(text) + u"\"";
}

// The slot is the caller's own pointer, handed on by address so that addToSlot can change it.
void add(ErrorStoreW *&slot, const std::u16string &text)
{
    ErrorStoreW::addToSlot(&slot, text.c_str());
}

// Null for a missing element and for one that is not a text. The advance step asks for the index
// after the current one without a bounds test and depends on that null.
const StrStoreW *tokenAt(const VariableStore &value, uint32_t index)
{
    const VariableStore *element = value.getArrayItem(static_cast<int32_t>(index));
    return element && element->isString() ? element->stringSlot() : nullptr;
}

// Wraps the single name in a list with its end mark, so the comparison ignores case as the list
// tests do.
bool isNamed(const StrStoreW &text, const char16_t *name)
{
    const char16_t *const list[] = {name, u""};
    return text.isOneOfNoCase(list);
}

// Says whether the current tag's element can carry a field of the group. A refusal counts as
// fitting, so that the error already set is not joined by a finding about the control.
bool fieldFitsControl(InterpreterW &in, ErrorStoreW &error, const FieldGroup &group)
{
    if (error.hasError() || !checkProgramType(in, error, builtincore::kTagPrograms, u"getTagName()"))
        return true;
    AttNodeListClass *nodes = currentTagNodes(in);
    if (!nodes || nodes->nodeCount == 0)
        return false;
    const StrStoreW &element = nodes->getAt(0)->name;
    if (isNamed(element, u"input")) {
        // An input without a type attribute, or with one that has no value, is a text control.
        // Index 0 is the tag name, hence the test for more than 0.
        int32_t code = kText;
        const int32_t typeIndex = nodes->findAttByName(u"type");
        if (typeIndex > 0 && nodes->getAt(typeIndex)->hasValue) {
            // A status of its own keeps errors from reading the type out of the caller's error
            // object.
            ErrorStoreW status;
            code = checkStringExRP(in, status, 3, 27, &getAttValue(in, status, typeIndex), nullptr);
        }
        // An e-mail field takes codes 4, 8, 12 and 15, so code 17 fails. Zeros are passed over, or
        // a code of 0 would match the unused places of the street-address group.
        for (const int32_t type : group.types)
            if (type != 0 && type == code)
                return true;
        return false;
    }
    // Both elements take every group, whatever its input types.
    return isNamed(element, u"textarea") || isNamed(element, u"select");
}

// Adds a finding when the field does not suit the control, and returns nothing: the caller's
// verdict on the tokens does not depend on it. A street-address on an input without a type has
// code 4 against a group that takes only 8, and is reported as not valid for "input" elements of
// this type.
void checkFieldControl(InterpreterW &in, ErrorStoreW &error, const StrStoreW &field, ErrorStoreW *&slot)
{
    const FieldGroup *group = nullptr;
    for (const FieldGroup &g : kGroups)
        if (field.isOneOfNoCase(g.fields)) {
            group = &g;
            break;
        }
    if (!group || fieldFitsControl(in, error, *group))
        return;
    // This general wording stays for elements other than input.
    std::u16string control = u"this control type";
    AttNodeListClass *nodes = currentTagNodes(in);
    const StrStoreW &element = nodes->getAt(0)->name;
    if (element.view().size() == 5 && isNamed(element, u"input")) {
        const int32_t typeIndex = nodes->findAttByName(u"type");
        if (typeIndex > 0 && nodes->getAt(typeIndex)->hasValue) {
            ErrorStoreW status;
            const StrStoreW &type = getAttValue(in, status, typeIndex);
            control = quoted(element.view()) + u" elements with " + std::u16string(nodes->getAt(typeIndex)->name.view()) +
                      u"=" + quoted(type.view());
        } else {
            control = quoted(element.view()) + u" elements of this type";
        }
    }
    add(slot, quoted(field.view()) + u" is not valid for " + control);
}

// The field must be the last token. The result covers only that: a field on an unsuitable control
// adds its finding and still gives true when nothing follows it.
bool finishField(InterpreterW &in, ErrorStoreW &error, const VariableStore &value, const StrStoreW &field,
                 uint32_t index, ErrorStoreW *&slot)
{
    checkFieldControl(in, error, field, slot);
    const uint32_t count = value.array()->count();
    if (index + 1 == count) {
        // All tokens are looked at, and 0 is stored as well as 1, so an accepted value replaces
        // the answer of the one before. For "shipping given-name" the second token makes it 1.
        int32_t narrow = 0;
        for (uint32_t i = 0; i < count; ++i) {
            const StrStoreW *token = tokenAt(value, i);
            if (token && token->isOneOfNoCase(kNarrowFields))
                narrow = 1;
        }
        setIntValue(in, u"checkarray11narrowfield", narrow);
        return true;
    }
    // For "name email" the field is at index 0 of 2, so the finding names "email". A following
    // element that is not a text is shown as an empty pair of quotes.
    const StrStoreW *next = tokenAt(value, index + 1);
    add(slot, u"too many autofill tokens starting with token " + quoted(next ? next->view() : u""));
    return false;
}

} // namespace

// Walks the tokens once in their fixed order: an optional section name, optional shipping or
// billing, then either a plain field or an optional contact type with a contact field. "section-a
// shipping work tel" moves the index from 0 to 3, and finishField accepts it because 3 + 1 is the
// count.
bool checkAutofillTokens(InterpreterW &in, ErrorStoreW &error, const VariableStore &value, ErrorStoreW *&slot)
{
    const VariableArray *array = value.array();
    if (!array || array->count() == 0) {
        add(slot, u"no autofill detail tokens");
        return false;
    }
    const StrStoreW *current = tokenAt(value, 0);
    if (!current)
        return false;
    uint32_t index = 0;
    // The next token becomes the current one; a missing one is a finding about the token before.
    auto advance = [&]() {
        const StrStoreW *next = tokenAt(value, index + 1);
        if (!next) {
            add(slot, u"missing or bad token after " + quoted(current->view()));
            return false;
        }
        current = next;
        ++index;
        return true;
    };
    const std::u16string_view first = current->view();
    // The prefix has 8 characters; the length test comes first so that a shorter token is not
    // compared. A token of exactly 8 has no name after the hyphen and is refused.
    if (first.size() >= 8 && isNamed(StrStoreW(first.substr(0, 8)), u"section-")) {
        if (first.size() == 8) {
            add(slot, u"missing section name in token " + quoted(first));
            return false;
        }
        if (!advance())
            return false;
    }
    // Advance runs only when the token matched, so other values stay at the current token.
    // "billing" alone fails here with a finding, since a field must follow.
    if ((isNamed(*current, u"shipping") || isNamed(*current, u"billing")) && !advance())
        return false;
    if (current->isOneOfNoCase(kNonContactFields))
        return finishField(in, error, value, *current, index, slot);
    // The plain fields were tested before this step and are not tried again, so "home name" ends
    // as the bad token "name", while "home tel" goes on to the contact fields.
    if (current->isOneOfNoCase(kContactTypes) && !advance())
        return false;
    if (current->isOneOfNoCase(kContactFields))
        return finishField(in, error, value, *current, index, slot);
    add(slot, u"bad token " + quoted(current->view()));
    return false;
}

} // namespace vtl::checkarray
