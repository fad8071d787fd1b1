// The numbers of a progress or meter element, read from the element tree once the element is
// closed: the value against its bounds, and low, high and optimum of a meter against min, max
// and each other.
#include "rules/NativeChecks.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"
#include "core/ValueNumbers.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/base/StructureStoreW.h"
#include "platform/xml/QzNodeClassW.h"
#include "rules/NativeCheckSupport.h"

namespace vtl {

namespace {

// One attribute of the element: its record, and its number when one could be read.
struct NumberAttribute {
    // Null when the element lacks the attribute. A true valid implies a record, so name() may be
    // called once valid has been tested, but not before.
    NameValueRecordW *record = nullptr;
    double number = 0;
    bool valid = false;

    std::u16string_view name() const { return record->name.view(); }
    // Without a record the result is a default location, so this can be called for an absent
    // attribute too.
    LocationRecord where() const
    {
        LocationRecord out;
        if (record)
            record->getLocation(out);
        return out;
    }
};

// An absent attribute, one without a value and one whose value does not parse all end with valid
// false. Callers therefore treat a malformed bound exactly like an omitted one.
NumberAttribute readNumber(const QzNodeClassW &element, const char16_t *name)
{
    NumberAttribute a;
    a.record = element.findAttributeByTextNoCase(name, 1);
    const StrStoreW *value = a.record ? a.record->value() : nullptr;
    a.valid = value && parseNumberAsDouble(&a.number, value->getString(), 0) != 0;
    return a;
}

// The element just closed when it has that name.
QzNodeClassW *closedElementNamed(const InterpreterW &in, std::u16string_view name)
{
    const StructureStoreW *tree = elementTree(in);
    // The element is looked up as the last child of the tree's current node, so this has to run
    // after the close and before another node is added there.
    QzNodeClassW *last = tree ? getLastChild(tree->currentNode) : nullptr;
    if (!last || !last->isElement())
        return nullptr;
    const std::u16string_view written = elementNameOf(last);
    return written.size() == name.size() && cc::equalsNoCase(written, name) ? last : nullptr;
}

void postError(InterpreterW &in, ErrorStoreW *error, const StrStoreW &text, const LocationRecord &where)
{
    postNative(in, error, native::kShow, -1, findingtype::kError, native::kNoCategory, text, &where);
}

// Only starts the sentence; each caller appends the condition that was broken. It reads the
// attribute's name, so the attribute must exist.
StrStoreW valueOfTheText(const NumberAttribute &a)
{
    StrStoreW text(u"The value of the ");
    appendQuoted(text, a.name()) << u" attribute must be ";
    return text;
}

// Rounding affects the message only, as comparisons use the full number: a bound of 0.996 is
// printed as "1.00".
StrStoreW &appendTwoDecimals(StrStoreW &text, double number)
{
    StrStoreW formatted;
    formatted.setDoubleFormatted(number, u"%.2f");
    return text << formatted;
}

// The two tests are independent. If the bounds are reversed, say min 10 and max 5, a number of 7
// fails both and gets two messages. A number equal to a bound passes.
void checkMeterValueRange(InterpreterW &in, ErrorStoreW *error, const NumberAttribute &a, double min, double max)
{
    if (a.number < min) {
        StrStoreW text = valueOfTheText(a);
        text << u"greater than or equal to the \"min\" value (";
        appendTwoDecimals(text, min) << u").";
        postError(in, error, text, a.where());
    }
    if (a.number > max) {
        StrStoreW text = valueOfTheText(a);
        text << u"less than or equal to the \"max\" value (";
        appendTwoDecimals(text, max) << u").";
        postError(in, error, text, a.where());
    }
}

} // namespace

// Tests the upper limit only, and stays silent when the value is absent or unreadable. With
// max="100" a value of 70 passes; without a usable max the limit is 1, so 1.5 is reported.
void checkProgressValue(InterpreterW &in, ErrorStoreW *error)
{
    const QzNodeClassW *progress = closedElementNamed(in, u"progress");
    if (!progress)
        return;
    const NumberAttribute value = readNumber(*progress, u"value");
    if (!value.valid)
        return;
    const NumberAttribute max = readNumber(*progress, u"max");
    StrStoreW text = valueOfTheText(value);
    if (max.valid) {
        if (value.number <= max.number)
            return;
        text << u"equal to or less than the value of the ";
        appendQuoted(text, max.name()) << u" attribute.";
    } else {
        if (value.number <= 1)
            return;
        text << u"equal to or less than 1.0 because the \"max\" attribute is omitted (or has an invalid value).";
    }
    postError(in, error, text, value.where());
}

// Reads all six attributes first, because min and max serve both the value test and the later
// tests of low, high and optimum.
void checkMeterValues(InterpreterW &in, ErrorStoreW *error)
{
    const QzNodeClassW *meter = closedElementNamed(in, u"meter");
    if (!meter)
        return;
    const NumberAttribute value = readNumber(*meter, u"value");
    const NumberAttribute max = readNumber(*meter, u"max");
    const NumberAttribute min = readNumber(*meter, u"min");
    const NumberAttribute low = readNumber(*meter, u"low");
    const NumberAttribute high = readNumber(*meter, u"high");
    const NumberAttribute optimum = readNumber(*meter, u"optimum");

    // With no attribute to point at for certain, the finding is placed on the element. Only the
    // value's range tests are skipped; the tests after this block still run.
    if (!value.valid) {
        StrStoreW text(u"The ");
        appendQuoted(text, elementNameOf(meter))
            << u" element must have a \"value\" attribute. The value attribute specifies the current value that the "
               u"meter/gauge indicates and must be a valid floating-point number.";
        LocationRecord where;
        meter->getLocation(where);
        postError(in, error, text, where);
    } else {
        // Without a usable min the value is held against 0, and the wording names that default
        // instead of an attribute. The max test below does the same with 1, so a lone value="5" is
        // reported there.
        if (min.valid ? value.number < min.number : value.number < 0) {
            StrStoreW text = valueOfTheText(value);
            if (min.valid)
                appendQuoted(text << u"equal to or greater than the value of the ", min.name()) << u" attribute.";
            else
                text << u"greater than or equal to 0 (the default for \"min\") because the \"min\" attribute is "
                        u"omitted (or has an invalid value).";
            postError(in, error, text, value.where());
        }
        if (max.valid ? value.number > max.number : value.number > 1) {
            StrStoreW text = valueOfTheText(value);
            if (max.valid)
                appendQuoted(text << u"equal to or less than the value of the ", max.name()) << u" attribute.";
            else
                text << u"less than or equal to 1 (the default for \"max\") because the \"max\" attribute is "
                        u"omitted (or has an invalid value).";
            postError(in, error, text, value.where());
        }
    }

    // Both must be readable, as no default is assumed for either. The finding is placed on low.
    if (low.valid && high.valid && low.number > high.number) {
        StrStoreW text(u"The value of the ");
        appendQuoted(text, low.name()) << u" attribute (";
        appendTwoDecimals(text, low.number) << u") must be less than or equal to the value of the ";
        appendQuoted(text, high.name()) << u" attribute (";
        appendTwoDecimals(text, high.number) << u").";
        postError(in, error, text, low.where());
    }
    // The defaults replace bounds that are missing or malformed, and messages then print them as
    // if given: low="-1" without a min is told to be at least the "min" value (0.00).
    const double lowest = min.valid ? min.number : 0;
    const double highest = max.valid ? max.number : 1;
    for (const NumberAttribute *bound : {&low, &high, &optimum})
        if (bound->valid)
            checkMeterValueRange(in, error, *bound, lowest, highest);
}

} // namespace vtl
