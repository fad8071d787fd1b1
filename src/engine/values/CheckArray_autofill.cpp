// Check 11: the detail tokens of an autocomplete value, and whether the field suits the control
// that carries the attribute.
#include "engine/values/CheckArray.h"

#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/values/CheckStringEx.h"
#include "language/InterpreterW.h"
#include "language/VariableArray.h"
#include "language/VariableStore.h"

#include <string>

namespace vtl::checkarray {

namespace {

// Input-type codes of the type check.
enum InputType : int32_t {
    // Also the code assumed for an input whose type attribute is absent or has no value.
    kText = 4,
    kPassword = 7,
    kHidden = 8,
    kSearch = 12,
    kTel = 13,
    kUrl = 14,
    kEmail = 15,
    kDate = 17,
    kMonth = 18,
    kNumber = 22
};

// The control groups of the autofill fields and the input types each one suits; "textarea" and
// "select" suit every group.
enum class Group : uint8_t { Date, Username, Month, Multiline, Numeric, Password, Tel, Text, Url };
// Pairs a control group with the input type codes it accepts. These codes are compared directly
// with the result of checkStringExRP, so the enum above has to agree with that function.
struct GroupControls {
    Group group;
    int32_t types[4]; // 0 ends the list
};
// Each group has one row. A group without a row would fail on every input element, so a new group
// needs an entry here too.
constexpr GroupControls kGroupControls[] = {
    {Group::Date, {kText, kHidden, kSearch, kDate}},      {Group::Username, {kText, kHidden, kSearch, kEmail}},
    {Group::Month, {kText, kHidden, kSearch, kMonth}},    {Group::Multiline, {kHidden, 0, 0, 0}},
    {Group::Numeric, {kText, kHidden, kSearch, kNumber}}, {Group::Password, {kText, kPassword, kHidden, kSearch}},
    {Group::Tel, {kText, kHidden, kSearch, kTel}},        {Group::Text, {kText, kHidden, kSearch, 0}},
    {Group::Url, {kText, kHidden, kSearch, kUrl}},
};

// One autofill name and what the check needs to know about it. The group decides the control,
// contact is read while the tokens are parsed, and narrow is only passed on to the program as a
// variable.
struct AutofillField {
    const char16_t *name;
    Group group;
    bool contact; // a contact type ("home", "work", ...) may stand before it
    bool narrow;  // one part of a wider field (a given name of a name, a line of an address)
};

// HTML Living Standard, autofill field names: each name with its control group.
constexpr AutofillField kAutofillFields[] = {
    {u"name", Group::Text, false, false},
    {u"honorific-prefix", Group::Text, false, true},
    {u"given-name", Group::Text, false, true},
    {u"additional-name", Group::Text, false, true},
    {u"family-name", Group::Text, false, true},
    {u"honorific-suffix", Group::Text, false, true},
    {u"nickname", Group::Text, false, false},
    {u"username", Group::Username, false, false},
    {u"new-password", Group::Password, false, false},
    {u"current-password", Group::Password, false, false},
    {u"one-time-code", Group::Password, false, false},
    {u"organization-title", Group::Text, false, false},
    {u"organization", Group::Text, false, false},
    {u"street-address", Group::Multiline, false, false},
    {u"address-line1", Group::Text, false, true},
    {u"address-line2", Group::Text, false, true},
    {u"address-line3", Group::Text, false, true},
    {u"address-level4", Group::Text, false, false},
    {u"address-level3", Group::Text, false, false},
    {u"address-level2", Group::Text, false, false},
    {u"address-level1", Group::Text, false, false},
    {u"country", Group::Text, false, false},
    {u"country-name", Group::Text, false, false},
    {u"postal-code", Group::Text, false, false},
    {u"cc-name", Group::Text, false, false},
    {u"cc-given-name", Group::Text, false, true},
    {u"cc-additional-name", Group::Text, false, true},
    {u"cc-family-name", Group::Text, false, true},
    {u"cc-number", Group::Text, false, false},
    {u"cc-exp", Group::Month, false, false},
    {u"cc-exp-month", Group::Numeric, false, false},
    {u"cc-exp-year", Group::Numeric, false, false},
    {u"cc-csc", Group::Text, false, false},
    {u"cc-type", Group::Text, false, false},
    {u"transaction-currency", Group::Text, false, false},
    {u"transaction-amount", Group::Numeric, false, false},
    {u"language", Group::Text, false, false},
    {u"bday", Group::Date, false, false},
    {u"bday-day", Group::Numeric, false, false},
    {u"bday-month", Group::Numeric, false, false},
    {u"bday-year", Group::Numeric, false, false},
    {u"sex", Group::Text, false, false},
    {u"url", Group::Url, false, false},
    {u"photo", Group::Url, false, false},
    {u"tel", Group::Tel, true, false},
    {u"tel-country-code", Group::Text, true, false},
    {u"tel-national", Group::Text, true, false},
    {u"tel-area-code", Group::Text, true, false},
    {u"tel-local", Group::Text, true, false},
    {u"tel-local-prefix", Group::Text, true, false},
    {u"tel-local-suffix", Group::Text, true, false},
    {u"tel-extension", Group::Text, true, false},
    {u"email", Group::Username, true, false},
    {u"impp", Group::Url, true, false},
};
// A contact type must be followed by a field whose contact member is true, so "work tel" is
// accepted and "work bday" is not.
constexpr const char16_t *kContactTypes[] = {u"home", u"work", u"mobile", u"fax", u"pager", u""};

std::u16string quoted(std::u16string_view text)
{
    return u"\"" + std::u16string(text) + u"\"";
}

// All findings pass through here. The slot starts as null and the caller owns whatever object it
// holds afterwards.
void add(ErrorStoreW *&slot, const std::u16string &text)
{
    ErrorStoreW::addToSlot(&slot, text.c_str());
}

// Callers ask for the element one past the current token and take null to mean that no usable
// token is there, whether the list ended or the element is not a string.
const StrStoreW *tokenAt(const VariableStore &value, uint32_t index)
{
    const VariableStore *element = value.getArrayItem(static_cast<int32_t>(index));
    return element && element->isString() ? element->stringSlot() : nullptr;
}

bool isNamed(const StrStoreW &text, const char16_t *name)
{
    return text.equalsNoCase(name);
}

// The result points into the static table, so it stays valid for the whole check. Letter case is
// ignored.
const AutofillField *findField(const StrStoreW &token)
{
    for (const AutofillField &field : kAutofillFields)
        if (token.equalsNoCase(field.name))
            return &field;
    return nullptr;
}

// The element of the running start tag, or null (with the program-type error set) in a program
// that has no current tag.
const StrStoreW *currentElement(InterpreterW &in, ErrorStoreW &error)
{
    // An error that is already set is left as it is, and the program type is not tested again.
    if (error.hasError() || !checkProgramType(in, error, builtincore::kTagPrograms, u"getTagName()"))
        return nullptr;
    AttNodeListClass *nodes = currentTagNodes(in);
    // Node 0 holds the element's own name; the attributes come after it.
    return nodes && nodes->nodeCount > 0 ? &nodes->getAt(0)->name : nullptr;
}

// Answers whether the group suits the running tag's element. For an input the type code decides; a
// textarea or select suits any group, and other elements suit none.
bool fieldFitsControl(InterpreterW &in, ErrorStoreW &error, Group group)
{
    const StrStoreW *element = currentElement(in, error);
    if (!element)
        return error.hasError();
    if (isNamed(*element, u"input")) {
        AttNodeListClass *nodes = currentTagNodes(in);
        int32_t code = kText;
        const int32_t typeIndex = nodes->findAttByName(u"type");
        // Attribute indexes begin at 1 because node 0 is the element, so anything not above 0
        // means that no type was found.
        if (typeIndex > 0 && nodes->getAt(typeIndex)->hasValue) {
            // A local status keeps errors from reading the type away from the program's own error
            // object.
            ErrorStoreW status;
            code = checkStringExRP(in, status, checkstringex::kCodeOnly | checkstringex::kUnknownAsText, 27,
                                   &getAttValue(in, status, typeIndex), nullptr);
        }
        // For "tel" the row holds the text, hidden, search and tel codes, so type="tel" fits and
        // type="number" does not.
        for (const GroupControls &controls : kGroupControls)
            if (controls.group == group)
                for (const int32_t type : controls.types)
                    if (type != 0 && type == code)
                        return true;
        return false;
    }
    return isNamed(*element, u"textarea") || isNamed(*element, u"select");
}

// Adds a finding and returns nothing, so parsing goes on. "bday" on an email input gives: "bday"
// is not valid for "input" elements with type="email".
void checkFieldControl(InterpreterW &in, ErrorStoreW &error, const StrStoreW &token, const AutofillField &field,
                       ErrorStoreW *&slot)
{
    if (fieldFitsControl(in, error, field.group))
        return;
    // This wording stays for elements other than input. For an input the text names the type
    // attribute with its value, or just the element when there is no value to quote.
    std::u16string control = u"this control type";
    AttNodeListClass *nodes = currentTagNodes(in);
    const StrStoreW *element = nodes && nodes->nodeCount > 0 ? &nodes->getAt(0)->name : nullptr;
    if (element && isNamed(*element, u"input")) {
        const int32_t typeIndex = nodes->findAttByName(u"type");
        if (typeIndex > 0 && nodes->getAt(typeIndex)->hasValue) {
            ErrorStoreW status;
            const StrStoreW &type = getAttValue(in, status, typeIndex);
            control = quoted(element->view()) + u" elements with " +
                      std::u16string(nodes->getAt(typeIndex)->name.view()) + u"=" + quoted(type.view());
        } else {
            control = quoted(element->view()) + u" elements of this type";
        }
    }
    add(slot, quoted(token.view()) + u" is not valid for " + control);
}

// The field ends the list, or only "webauthn" follows it: passkeys offered on an input or a
// textarea.
bool finishField(InterpreterW &in, ErrorStoreW &error, const VariableStore &value, const StrStoreW &token,
                 const AutofillField &field, uint32_t index, ErrorStoreW *&slot)
{
    // Runs before the rest of the list is examined, so one value can yield both a control finding
    // and one about surplus tokens.
    checkFieldControl(in, error, token, field, slot);
    const uint32_t count = value.array()->count();
    const StrStoreW *next = tokenAt(value, index + 1);
    if (next && isNamed(*next, u"webauthn")) {
        const StrStoreW *element = currentElement(in, error);
        // An unsuitable element only adds a finding; "webauthn" is still consumed below, so it is
        // not reported again as a surplus token.
        if (element && !isNamed(*element, u"input") && !isNamed(*element, u"textarea"))
            add(slot, quoted(next->view()) + u" is not valid for " + quoted(element->view()) + u" elements");
        ++index;
        next = tokenAt(value, index + 1);
    }
    // Here index stands on the last token used. For "email webauthn" it moved from 0 to 1, and 1 +
    // 1 equals the count of 2.
    if (index + 1 == count) {
        // Written only when the list ends properly, even if a finding about the control was added.
        // On other paths the variable keeps its earlier value.
        setIntValue(in, u"checkarray11narrowfield", field.narrow ? 1 : 0);
        return true;
    }
    // The surplus element may not be a string, in which case next is null and an empty name is
    // quoted.
    add(slot, u"too many autofill tokens starting with token " + quoted(next ? next->view() : u""));
    return false;
}

} // namespace

// Reads the tokens from left to right in a fixed order: section, shipping or billing, contact
// type, field, "webauthn". Apart from the field each part may be left out. With "section-a
// shipping home tel webauthn" the index goes from 0 to 3 at the field, and finishField takes the
// last token. True means that the list is well formed, so the caller must look at the slot as
// well.
bool checkAutofillTokens(InterpreterW &in, ErrorStoreW &error, const VariableStore &value, ErrorStoreW *&slot)
{
    const VariableArray *array = value.array();
    if (!array || array->count() == 0) {
        add(slot, u"no autofill detail tokens");
        return false;
    }
    const StrStoreW *current = tokenAt(value, 0);
    // Fails without a finding, so false does not imply that the slot was filled.
    if (!current)
        return false;
    uint32_t index = 0;
    // The next token becomes the current one; a missing one is a finding about the token before.
    auto advance = [&]() {
        // On failure current and index stay as they were, and the finding names the last good
        // token.
        const StrStoreW *next = tokenAt(value, index + 1);
        if (!next) {
            add(slot, u"missing or bad token after " + quoted(current->view()));
            return false;
        }
        current = next;
        ++index;
        return true;
    };
    // Any token that begins with "section-" names a section, "section-" itself too.
    const std::u16string_view first = current->view();
    // The length test guards the cut to the first 8 characters. Since && stops at the first false
    // part, advance() runs only when the prefix matches, and its failure ends the check because a
    // field must still follow.
    if (first.size() >= 8 && isNamed(StrStoreW(first.substr(0, 8)), u"section-") && !advance())
        return false;
    // Tested once and after the section, so in "shipping billing tel" the second word is taken as
    // the field and reported as a bad token.
    if ((isNamed(*current, u"shipping") || isNamed(*current, u"billing")) && !advance())
        return false;
    const AutofillField *field = findField(*current);
    // Field names are tried first; a contact type is considered only when the token is no field.
    if (!field && current->isOneOfNoCase(kContactTypes)) {
        if (!advance())
            return false;
        field = findField(*current);
        // Dropping the field sends it to the bad token finding below: "home bday" is reported for
        // "bday", not for "home".
        if (field && !field->contact)
            field = nullptr;
    }
    if (field)
        return finishField(in, error, value, *current, *field, index, slot);
    add(slot, u"bad token " + quoted(current->view()));
    return false;
}

} // namespace vtl::checkarray
