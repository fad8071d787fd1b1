// Text forms of values, their conversions between string and number, division, remainder and
// same-type equality. Number texts never depend on the process locale.
#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/NumberSyntax.h"
#include "core/StrStoreW.h"
#include "language/VariableBodies.h"
#include "language/VariableStore.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>

namespace vtl {

namespace {

constexpr const char16_t *kDivisionText = u"division by 0 (zero)";
constexpr const char16_t *kModuloText = u"modulo by 0 (zero) is undefined";

void appendAscii(StrStoreW &output, const char *first, const char *last)
{
    for (const char *p = first; p < last; ++p)
        output.appendChar(static_cast<char16_t>(static_cast<unsigned char>(*p)));
}

locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// Characters that can belong to a number text of the run time's reader.
bool isNumberTextChar(char16_t c) noexcept
{
    return cc::isAlnum(c) || c == u'.' || c == u'+' || c == u'-' || c == u'(' || c == u')' || c == u'_';
}

void report(ErrorStoreW *error, int32_t code, const char16_t *text)
{
    if (error)
        error->set(code, text);
}

} // namespace

void appendIntegerText(StrStoreW &output, int32_t value)
{
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    appendAscii(output, buf, r.ptr);
}

void appendFixedText(StrStoreW &output, double value, int precision)
{
    // Room for the 309 integer digits of the largest double, its sign and the decimals.
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, precision);
    appendAscii(output, buf, r.ptr);
}

double wideToDouble(const char16_t *text, const char16_t **end)
{
    if (end)
        *end = text;
    if (!text)
        return 0.0;
    const char16_t *p = text;
    while (*p && cc::isSpace(*p))
        ++p;
    std::string ascii;
    for (const char16_t *q = p; *q && isNumberTextChar(*q); ++q)
        ascii += static_cast<char>(*q);
    if (ascii.empty())
        return 0.0;
    char *stop = nullptr;
    const double value = strtod_l(ascii.c_str(), &stop, cLocale());
    if (stop == ascii.c_str())
        return 0.0;
    if (end)
        *end = p + (stop - ascii.c_str());
    return value;
}

int32_t truncateToInt32(double value) noexcept
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// --- Text forms

StrStoreW &VariableStore::getText()
{
    StrStoreW &s = slot();
    switch (type_) {
    case kString:
        // A string is its own text; making it anew would lose it.
        break;
    case kInteger:
        s.clear();
        appendIntegerText(s, payload_.i);
        break;
    case kDouble:
        s.clear();
        appendFixedText(s, payload_.d, 6);
        break;
    default: s.clear(); break;
    }
    return s;
}

StrStoreW *VariableStore::getNumberText()
{
    if (type_ != kInteger && type_ != kDouble)
        return nullptr;
    return &getText();
}

StrStoreW &VariableStore::convertToString(int capacityHint)
{
    if (type_ == kString)
        return slot();
    if (!str_)
        str_ = new StrStoreW(StrStoreW::Capacity{capacityHint > 0 ? size_t(capacityHint) : 0});
    StrStoreW &s = *str_;
    const uint8_t old = type_;
    const auto payload = payload_;
    destruct_DATATYPE_100();
    type_ = kString;
    s.clear();
    if (old == kInteger)
        appendIntegerText(s, payload.i);
    else if (old == kDouble)
        appendFixedText(s, payload.d, 6);
    return s;
}

StrStoreW &VariableStore::resetToString()
{
    StrStoreW &s = slot();
    destruct_DATATYPE_100();
    type_ = kString;
    s.clear();
    return s;
}

void VariableStore::appendDebugText(StrStoreW &output) const
{
    switch (type_) {
    case kString:
        output.appendChar(u'\'');
        if (str_)
            output += *str_;
        output.appendChar(u'\'');
        break;
    case kInteger: appendIntegerText(output, payload_.i); break;
    case kDouble: appendFixedText(output, payload_.d, 2); break;
    case kNode: output += u"(nodeptr)"; break;
    case kArray: output += u"(array)"; break;
    case kLocation: output += u"(location)"; break;
    default: output += u"(undefined)"; break;
    }
}

// --- Number conversions

void VariableStore::convertToInt()
{
    int32_t value = 0;
    if (type_ == kString)
        value = str_ ? wideToLong(str_->getString(), nullptr) : 0;
    else if (type_ == kDouble)
        value = truncateToInt32(payload_.d);
    else if (type_ == kInteger)
        value = payload_.i;
    setInt(value);
}

void VariableStore::convertToDouble()
{
    double value = 0.0;
    if (type_ == kString)
        value = str_ ? wideToDouble(str_->getString(), nullptr) : 0.0;
    else if (type_ == kInteger)
        value = payload_.i;
    else if (type_ == kDouble)
        value = payload_.d;
    setDouble(value);
}

// --- Arithmetic

bool VariableStore::divide(const VariableStore &divisor, ErrorStoreW *error)
{
    if (type_ == kDouble) {
        double d;
        if (divisor.type_ == kInteger)
            d = divisor.payload_.i;
        else if (divisor.type_ == kDouble)
            d = divisor.payload_.d;
        else {
            report(error, kDoubleDivisionByZero, kDivisionText);
            return false;
        }
        if (d == 0.0) {
            report(error, kDoubleDivisionByZero, kDivisionText);
            return false;
        }
        payload_.d /= d;
        return true;
    }

    if (divisor.type_ == kDouble) {
        const double d = divisor.payload_.d;
        if (d == 0.0) {
            report(error, kDoubleDivisionByZero, kDivisionText);
            return false;
        }
        double numerator = 0.0;
        if (type_ == kInteger)
            numerator = payload_.i;
        else if (type_ == kString && str_)
            // A numeric text counts as its number, as it does in integer division.
            numerator = wideToDouble(str_->getString(), nullptr);
        setDouble(numerator / d);
        return true;
    }

    int32_t d;
    if (divisor.type_ == kInteger)
        d = divisor.payload_.i;
    else if (divisor.type_ == kString && divisor.str_ && divisor.str_->isNotEmpty())
        d = wideToLong(divisor.str_->getString(), nullptr);
    else {
        report(error, kDivisionByZero, kDivisionText);
        return false;
    }
    if (d == 0) {
        report(error, kDivisionByZero, kDivisionText);
        return false;
    }
    int32_t numerator = 0;
    if (type_ == kInteger)
        numerator = payload_.i;
    else if (type_ == kString && str_)
        numerator = wideToLong(str_->getString(), nullptr);
    // INT_MIN / -1 does not fit; its value wraps to INT_MIN instead of trapping.
    const int32_t quotient = (d == -1) ? static_cast<int32_t>(0u - static_cast<uint32_t>(numerator)) : numerator / d;
    setInt(quotient);
    return true;
}

bool VariableStore::modulo(const VariableStore &divisor, ErrorStoreW *error)
{
    int32_t d;
    if (divisor.type_ == kInteger)
        d = divisor.payload_.i;
    else if (divisor.type_ == kDouble)
        d = truncateToInt32(divisor.payload_.d);
    else if (divisor.type_ == kString && divisor.str_ && divisor.str_->isNotEmpty())
        d = wideToLong(divisor.str_->getString(), nullptr);
    else {
        report(error, kModuloByZero, kModuloText);
        return false;
    }
    if (d == 0) {
        report(error, kModuloByZero, kModuloText);
        return false;
    }
    int32_t numerator = 0;
    if (type_ == kInteger)
        numerator = payload_.i;
    else if (type_ == kDouble)
        numerator = truncateToInt32(payload_.d);
    else if (type_ == kString && str_)
        numerator = wideToLong(str_->getString(), nullptr);
    // Any number modulo -1 is 0; computing INT_MIN % -1 would trap.
    setInt(d == -1 ? 0 : numerator % d);
    return true;
}

// --- Comparison

bool VariableStore::equalsSameType(const VariableStore &other) const
{
    if (other.type_ != type_)
        return false;
    switch (type_) {
    case kUndefined: return true;
    case kString: {
        const std::u16string_view a = str_ ? str_->view() : std::u16string_view();
        const std::u16string_view b = other.str_ ? other.str_->view() : std::u16string_view();
        return a == b;
    }
    case kInteger: return payload_.i == other.payload_.i;
    case kNode: return payload_.node == other.payload_.node;
    case kDouble: return payload_.d == other.payload_.d;
    case kLocation: return equalLocations(*payload_.location, *other.payload_.location);
    default: return false;
    }
}

} // namespace vtl
