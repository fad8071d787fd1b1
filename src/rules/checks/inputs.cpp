// Attributes of an input that its type ignores (runProgram 72) and a max below the min read with
// the syntax of the type (runProgram 92). Both take the type's code from "inputtype", which the
// configuration's program of the input sets first.
#include "rules/NativeChecks.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"
#include "core/ValueNumbers.h"
#include "engine/cores/BuiltinCores.h"
#include "language/InterpreterW.h"
#include "language/SymbolValueStoreW.h"
#include "rules/NativeCheckSupport.h"
#include "validators/DateTimeStrings.h"
#include "validators/Vocabularies.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace vtl {

namespace {

using namespace inputtype;

// Two checks on the attributes of one input tag, both ending in posted messages.
// checkInputTypeAttributes walks a table that pairs attribute names with lists of type codes and
// hands each row to checkInputAttributeForType, which looks the attribute up in the tag and words
// the message. checkInputMinMax reads both limits, and maxBelowMin validates them for the type
// before it compares them. Without "inputtype" neither check posts anything, so the variable must
// be set before they run. Errors gather in the caller's store, or in a local one when the caller
// passes null.
constexpr int8_t kEnd = -1;

// One attribute and the types it applies to (notFor: the types it does not apply to).
struct InputAttributeRow {
    std::u16string_view name;
    // A bare pointer without a length: the list must end with kEnd, because listHolds, listLength
    // and the loop that collects type names stop only there.
    const int8_t *types;
    bool notFor = false;
};

constexpr int8_t kFileOnly[] = {kFile, kEnd};
constexpr int8_t kImageOnly[] = {kImage, kEnd};
constexpr int8_t kAutocapitalize[] = {kText, kSearch, kUrl, kEmail, kPassword, kEnd};
constexpr int8_t kAutocomplete[] = {kHidden,        kText,     kSearch, kUrl,   kTel,  kEmail,
                                    kPassword,      kDatetime, kDate,   kMonth, kWeek, kTime,
                                    kDatetimeLocal, kNumber,   kRange,  kColor, kEnd};
constexpr int8_t kChecked[] = {kCheckbox, kRadio, kEnd};
constexpr int8_t kDirname[] = {kText, kSearch, kEnd};
constexpr int8_t kFormSubmission[] = {kSubmit, kImage, kEnd};
constexpr int8_t kList[] = {kText, kSearch, kUrl,           kTel,    kEmail, kDatetime, kDate, kMonth,
                            kWeek, kTime,   kDatetimeLocal, kNumber, kRange, kColor,    kEnd};
// The same eight types that maxBelowMin can compare; a type added here needs a case there too, or
// its max and min go uncompared.
constexpr int8_t kRanged[] = {kDatetime, kDate, kMonth, kWeek, kTime, kDatetimeLocal, kNumber, kRange, kEnd};
// kNumber is left out on purpose of the flow: "maxlength" or "size" on a number input thus gets
// past the list test and reaches the milder text of checkNumberLegacyWidth.
constexpr int8_t kTextual[] = {kText, kSearch, kUrl, kTel, kEmail, kPassword, kEnd};
constexpr int8_t kMultiple[] = {kEmail, kRange, kFile, kEnd};
constexpr int8_t kPlaceholder[] = {kText, kSearch, kUrl, kTel, kEmail, kPassword, kNumber, kEnd};
constexpr int8_t kReadonly[] = {kText, kSearch, kUrl,  kTel,  kEmail,         kPassword, kDatetime,
                                kDate, kMonth,  kWeek, kTime, kDatetimeLocal, kNumber,   kEnd};
constexpr int8_t kRequired[] = {kText, kSearch, kUrl,           kTel,    kEmail,    kPassword, kDatetime, kDate, kMonth,
                                kWeek, kTime,   kDatetimeLocal, kNumber, kCheckbox, kRadio,    kFile,     kEnd};

// Rows are checked from top to bottom, so their order is the order of the messages for one tag.
// "value" is the one row with notFor set: its list names the type that is reported, not the types
// that are allowed.
constexpr InputAttributeRow kInputAttributeRows[] = {
    {u"accept", kFileOnly},
    {u"align", kImageOnly},
    {u"alt", kImageOnly},
    {u"autocapitalize", kAutocapitalize},
    {u"autocomplete", kAutocomplete},
    {u"border", kImageOnly},
    {u"capture", kFileOnly},
    {u"checked", kChecked},
    {u"dirname", kDirname},
    {u"formaction", kFormSubmission},
    {u"formenctype", kFormSubmission},
    {u"formmethod", kFormSubmission},
    {u"formnovalidate", kFormSubmission},
    {u"formtarget", kFormSubmission},
    {u"height", kImageOnly},
    {u"list", kList},
    {u"max", kRanged},
    {u"maxlength", kTextual},
    {u"min", kRanged},
    {u"minlength", kTextual},
    {u"multiple", kMultiple},
    {u"pattern", kTextual},
    {u"placeholder", kPlaceholder},
    {u"readonly", kReadonly},
    {u"required", kRequired},
    {u"size", kTextual},
    {u"src", kImageOnly},
    {u"step", kRanged},
    {u"value", kFileOnly, true},
    {u"width", kImageOnly},
};

// The end marker is tested before the comparison, so a type of -1 is found in no list.
bool listHolds(const int8_t *types, int32_t type) noexcept
{
    for (; *types != kEnd; ++types)
        if (*types == type)
            return true;
    return false;
}

// Counts the codes before the marker: 1 for kFileOnly, 2 for kDirname. The caller uses it to
// choose between naming one type and listing several.
size_t listLength(const int8_t *types) noexcept
{
    size_t n = 0;
    while (types[n] != kEnd)
        ++n;
    return n;
}

// "inputtype" read as a number: missing gives missingValue, a value of another kind 0.
int32_t inputTypeVariable(InterpreterW &in, int32_t missingValue)
{
    const SymbolRecord *record = in.symbols.find(std::u16string_view(u"inputtype"));
    if (!record)
        return missingValue;
    const VariableStore &value = record->value;
    // Text is accepted as well as numbers, since a program may have stored the code as a string;
    // readInt converts it.
    if (value.isInt() || value.isString() || value.type() == VariableStore::kDouble)
        return value.readInt();
    return 0;
}

LocationRecord attributeLocation(InterpreterW &in, ErrorStoreW &status, int32_t index, int kind)
{
    LocationRecord where;
    getAttLocationByIndex(in, where, status, index, kind, nullptr);
    return where;
}

// name="value" of the type attribute, as written.
StrStoreW &appendTypeSetting(StrStoreW &text, const StrStoreW &typeName, const StrStoreW &typeValue)
{
    text << typeName << u"=";
    return appendQuoted(text, typeValue.view());
}

// "maxlength" and "size" share one counter, so an input that has both uses it twice. Counter
// results up to 5 still post; above that the method returns before it builds the text.
void checkNumberLegacyWidth(InterpreterW &in, ErrorStoreW &status, int32_t index, const StrStoreW &typeName,
                            const StrStoreW &typeValue)
{
    if (incrementMsgCount(in, u"input_number_maxlength_size_msgcount") > 5)
        return;
    StrStoreW text(u"The \"maxlength\" and \"size\" attributes do not apply when ");
    appendTypeSetting(text, typeName, typeValue)
        << u" and shouldn't normally be used. However, these attributes may be used to help legacy user agents that "
           u"do not support ";
    appendTypeSetting(text, typeName, typeValue)
        << u" to still render the text control with a useful width. " << sharedNoteText(7);
    const LocationRecord where = attributeLocation(in, status, index, 0);
    postNative(in, &status, native::kShow, 2018022604, findingtype::kWarning, native::kNoCategory, text, &where);
}

} // namespace

void checkInputAttributeForType(InterpreterW &in, ErrorStoreW &status, int32_t type, std::u16string_view attribute,
                                const int8_t *types, bool notFor)
{
    // The comparison with notFor serves both kinds of row. For "accept" on a file input, the list
    // holds the type and notFor is false, so nothing is reported; on a text input both are false
    // and the check goes on. For "value" on a file input both are true, so it goes on as well.
    // After an error the rows that are left do nothing.
    if (listHolds(types, type) != notFor || status.hasError())
        return;
    const int32_t index = getAttIndex(in, status, attribute);
    if (index <= 0 || status.hasError())
        return;
    // The type attribute may be absent although a type code is known. Name and value then stay
    // empty, and the text below says that the control defaults to text.
    const int32_t typeIndex = getAttIndex(in, status, u"type");
    const StrStoreW name(getAttName(in, status, index));
    const StrStoreW typeName(typeIndex > 0 ? getAttName(in, status, typeIndex) : StrStoreW());
    const StrStoreW typeValue(typeIndex > 0 ? getAttValue(in, status, typeIndex) : StrStoreW());
    // This pair leaves here whether or not its message was posted, so the general message never
    // follows, even once the counter has passed its limit.
    if (type == kNumber && (cc::equalsNoCase(attribute, u"maxlength") || cc::equalsNoCase(attribute, u"size"))) {
        checkNumberLegacyWidth(in, status, index, typeName, typeValue);
        return;
    }

    StrStoreW text;
    text.reserve(512);
    text << u"The ";
    appendQuoted(text, name.view());
    if (typeIndex > 0)
        appendTypeSetting(text << u" attribute does not apply when ", typeName, typeValue) << u".";
    else
        text << u" attribute does not apply for text type inputs (this control defaults to a text control because "
                u"the type is not specified with the \"type\" attribute).";
    // Stays -1 for attributes that no branch below gives a number, such as "pattern" or "list".
    int32_t msgId = -1;
    if (cc::equalsNoCase(attribute, u"alt")) {
        text << u" Perhaps the \"title\" attribute would be more appropriate. Use the \"title\" attribute to supply "
                u"advisory information for the element, such as would be appropriate for a tooltip.";
        // The number varies with the type code, so "alt" has a separate one for each input type.
        // The later branch for "alt", "height" and "src" adds text only and leaves it as it is.
        msgId = type + 2011090203;
    }
    // A notFor row never counts as single, though its list has one entry: that entry is the
    // forbidden type, and the closing advice would otherwise tell the user to change to it.
    const bool single = !notFor && listLength(types) == 1;
    if (single) {
        text << u" This attribute applies only when type=";
        appendQuoted(text, inputTypeName(types[0])) << u".";
    } else if (!notFor) {
        std::vector<std::u16string_view> names;
        for (const int8_t *t = types; *t != kEnd; ++t)
            names.push_back(inputTypeName(*t));
        appendEnglishList(text << u" This attribute applies to the following input types: ", names) << u".";
    }
    if (cc::equalsNoCase(attribute, u"checked")) {
        text << u" The \"checked\" attribute applies only to checkboxes and radio buttons.";
        msgId = 2018022703;
    } else if (cc::equalsNoCase(attribute, u"accept")) {
        text << u" The \"accept\" attribute applies only to the file upload control.";
        msgId = 2018022704;
    } else if (cc::equalsNoCase(attribute, u"alt") || cc::equalsNoCase(attribute, u"height") ||
               cc::equalsNoCase(attribute, u"src")) {
        text << u" The \"alt\", \"height\", and \"src\" attributes apply only to image buttons.";
    } else if (cc::equalsNoCase(attribute, u"autocapitalize")) {
        msgId = 2018022701;
    } else if (cc::equalsNoCase(attribute, u"value")) {
        text << u" This is mainly due to security reasons; it prevents a user from unknowingly submitting files that "
                u"could contain sensitive information. Virtually all browsers will ignore this attribute when used "
                u"here.";
        msgId = 2018022702;
    }
    if (single) {
        text << u" Remove this attribute or change the input type to type=";
        appendQuoted(text, inputTypeName(types[0])) << u".";
    } else {
        appendQuoted(text << u" Remove this ", name.view())
            << u" attribute or change the input type to a type that allows it.";
    }
    const LocationRecord where = attributeLocation(in, status, index, 0);
    // The same finding is an error in an HTML5 document and a warning in others.
    postNative(in, &status, native::kShow, msgId, isHtml5Document(in) ? findingtype::kError : findingtype::kWarning,
               native::kNoCategory, text, &where);
}

void checkInputTypeAttributes(InterpreterW &in, ErrorStoreW *error)
{
    const int32_t type = inputTypeVariable(in, -1);
    // A variable that is present may itself hold -1, so the code alone doesn't prove that it is
    // missing; the second lookup tells the two apart.
    if (type == -1 && !in.symbols.find(std::u16string_view(u"inputtype")))
        return;
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    for (const InputAttributeRow &row : kInputAttributeRows)
        checkInputAttributeForType(in, status, type, row.name, row.types, row.notFor);
}

// Compares from the year down to the second, and the first difference decides: 2024-03-31 is
// earlier than 2024-04-01 because month 3 is below 4, and the days 31 and 1 are never looked at.
// The casts make a negative field the larger one, as -1 becomes 4294967295. Fractions count only
// when all six fields are equal, and identical times give false. Time zones are not considered
// here.
bool isEarlierDateTime(const DateTimeParts &a, const DateTimeParts &b) noexcept
{
    const int32_t left[] = {a.year, a.month, a.day, a.hour, a.minute, a.second};
    const int32_t right[] = {b.year, b.month, b.day, b.hour, b.minute, b.second};
    for (size_t i = 0; i < std::size(left); ++i)
        if (left[i] != right[i])
            return static_cast<uint32_t>(left[i]) < static_cast<uint32_t>(right[i]);
    return a.fraction < b.fraction;
}

namespace {

// 1 when max lies below min, 0 when not, -1 when either value does not read as the type.
int maxBelowMin(int32_t type, std::u16string_view max, std::u16string_view min)
{
    // isEarlierDateTime reads every field, so those that a type doesn't use, such as the hour of a
    // date, must be alike in both parts or they would decide the result.
    DateTimeParts a;
    DateTimeParts b;
    switch (type) {
    case kDatetime:
        if (!validateGlobalDateTimeString(max, nullptr, &a) || !validateGlobalDateTimeString(min, nullptr, &b))
            return -1;
        // Fields are compared as written, without conversion to a common zone, so an order is
        // reported only when both zones match. Different zones give 0.
        return a.zoneHours == b.zoneHours && a.zoneMinutes == b.zoneMinutes && isEarlierDateTime(a, b);
    case kDate:
        if (!validateDateString(max, nullptr, nullptr, &a) || !validateDateString(min, nullptr, nullptr, &b))
            return -1;
        return isEarlierDateTime(a, b);
    case kMonth:
        if (!parseMonthString(max, nullptr, nullptr, &a) || !parseMonthString(min, nullptr, nullptr, &b))
            return -1;
        return isEarlierDateTime(a, b);
    case kWeek: {
        int32_t maxYear = 0, maxWeek = 0, minYear = 0, minWeek = 0;
        if (!validateWeekString(max, nullptr, nullptr, &maxYear, &maxWeek) ||
            !validateWeekString(min, nullptr, nullptr, &minYear, &minWeek))
            return -1;
        // The week matters only within one year: a max of 2023-W52 lies below a min of 2024-W01
        // although 52 is greater than 1.
        return maxYear < minYear || (maxYear == minYear && maxWeek < minWeek);
    }
    case kTime:
        if (!validateTimeString(max, nullptr, nullptr, &a) || !validateTimeString(min, nullptr, nullptr, &b))
            return -1;
        return isEarlierDateTime(a, b);
    case kDatetimeLocal:
        if (!validateLocalDateTimeString(max, nullptr, &a) || !validateLocalDateTimeString(min, nullptr, &b))
            return -1;
        return isEarlierDateTime(a, b);
    case kNumber:
    case kRange: {
        double maxNumber = 0;
        double minNumber = 0;
        const StrStoreW maxText(max);
        const StrStoreW minText(min);
        if (!parseNumberAsDouble(&maxNumber, maxText.getString(), 0) ||
            !parseNumberAsDouble(&minNumber, minText.getString(), 0))
            return -1;
        return maxNumber < minNumber;
    }
    // Types without an order end here, and so does the -1 that stands for a missing "inputtype".
    default: return -1;
    }
}

} // namespace

void checkInputMinMax(InterpreterW &in, ErrorStoreW *error)
{
    if (!noError(error))
        return;
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    // Attribute lookups need a tag, so any other kind of program stops here.
    if (!checkProgramType(in, status, builtincore::kTagPrograms, u"getAttIndex()"))
        return;
    const int32_t max = getAttIndex(in, status, u"max");
    if (max <= 0)
        return;
    const int32_t min = getAttIndex(in, status, u"min");
    // Also catches an error from the lookup of "max", which was not tested by itself.
    if (min <= 0 || status.hasError())
        return;
    const int32_t type = inputTypeVariable(in, -1);
    StrStoreW maxValue(getAttValue(in, status, max));
    StrStoreW minValue(getAttValue(in, status, min));
    if (status.hasError())
        return;
    // Both values are local copies, trimmed before validation so that surrounding white space
    // doesn't make a limit count as unreadable.
    maxValue.trim();
    minValue.trim();
    // Only a proven 1 is reported. A max of 4 with a min of 5 posts the message; equal limits give
    // 0, and a value that doesn't read as the type gives -1, and both end silently.
    if (maxBelowMin(type, maxValue.view(), minValue.view()) != 1)
        return;
    StrStoreW text(u"The ");
    appendQuoted(text, getAttName(in, status, max).view()) << u" value is less than the ";
    appendQuoted(text, getAttName(in, status, min).view()) << u" value. This is not allowed.";
    // The message points at the max attribute, though the text names both.
    const LocationRecord where = attributeLocation(in, status, max, 1);
    postNative(in, &status, native::kShow, 2013080702, findingtype::kError, native::kNoCategory, text, &where);
}

} // namespace vtl
