// The small value operations the interpreter uses all the time: type tests, text setters, the
// text form, integer steps, array items, membership, and the mixed-type rules of the comparison,
// "+" and compound-assignment operators. Each operator's rules differ; they are the language's.
#include "core/CharClass.h"
#include "core/NumberSyntax.h"
#include "core/StrStoreEx.h"
#include "core/StrStoreW.h"
#include "language/VariableArray.h"
#include "language/VariableStore.h"

namespace vtl {

namespace {

// Nesting deeper than this is written as "array(...)"; a value built by a program can nest
// without limit, the text form must not recurse without one.
constexpr int kMaxTextFormDepth = VariableStore::kMaxJsonDepth;

std::u16string_view slotView(const VariableStore &v) noexcept
{
    return v.stringSlot() ? v.stringSlot()->view() : std::u16string_view();
}

// The text a comparison reads from a value: a string's own text, "%d" or "%lf" for numbers,
// nothing for other types. The value itself is not changed.
std::u16string_view comparisonText(const VariableStore &v, StrStoreW &scratch)
{
    switch (v.type()) {
    case VariableStore::kString: return slotView(v);
    case VariableStore::kInteger:
        scratch.clear();
        appendIntegerText(scratch, v.intValue());
        return scratch.view();
    case VariableStore::kDouble:
        scratch.clear();
        appendFixedText(scratch, v.doubleValue(), 6);
        return scratch.view();
    default: return {};
    }
}

int32_t wrapAdd(int32_t a, int32_t b) noexcept
{
    return static_cast<int32_t>(uint32_t(a) + uint32_t(b));
}
int32_t wrapSub(int32_t a, int32_t b) noexcept
{
    return static_cast<int32_t>(uint32_t(a) - uint32_t(b));
}
int32_t wrapMul(int32_t a, int32_t b) noexcept
{
    return static_cast<int32_t>(uint32_t(a) * uint32_t(b));
}

// -1, 0 or 1 for the ordering operators; `comparable` false when the left type has no order.
int orderAgainst(const VariableStore &left, const VariableStore &right, bool &comparable)
{
    comparable = true;
    switch (left.type()) {
    case VariableStore::kString: {
        StrStoreW scratch;
        const int c = slotView(left).compare(comparisonText(right, scratch));
        return (c > 0) - (c < 0);
    }
    case VariableStore::kDouble: {
        const double a = left.doubleValue(), b = right.readDouble();
        return (a > b) - (a < b);
    }
    case VariableStore::kInteger: {
        const int32_t a = left.intValue(), b = right.readInt();
        return (a > b) - (a < b);
    }
    default: comparable = false; return 0;
    }
}

void appendTextForm(StrStoreW &target, const VariableStore &value, int depth)
{
    switch (value.type()) {
    case VariableStore::kString:
        if (value.stringSlot())
            target += *value.stringSlot();
        break;
    case VariableStore::kInteger: appendIntegerText(target, value.intValue()); break;
    case VariableStore::kDouble: appendFixedText(target, value.doubleValue(), 2); break;
    case VariableStore::kArray: {
        target += u"array(";
        if (depth >= kMaxTextFormDepth) {
            target += u"...)";
            break;
        }
        const VariableArray &a = *value.array();
        for (uint32_t i = 0; i < a.count(); ++i) {
            if (i)
                target += u", ";
            const VariableStore *element = a.at(i);
            if (!element)
                continue;
            if (element->isString())
                appendJsonStringLiteral(target, slotView(*element));
            else
                appendTextForm(target, *element, depth + 1);
        }
        target += u")";
        break;
    }
    case VariableStore::kSetCase:
    case VariableStore::kSetNoCase:
        target += value.type() == VariableStore::kSetCase ? u"set_case(" : u"set_nocase(";
        value.getListText(target, VariableStore::kListJson | VariableStore::kListAppend);
        target += u")";
        break;
    case VariableStore::kLocation: value.location()->appendLineChar(target); break;
    default: break;
    }
}

} // namespace

StrStoreW &appendVariableStore(StrStoreW &target, const VariableStore &value)
{
    appendTextForm(target, value, 0);
    return target;
}

// --- Setters and text

StrStoreW &VariableStore::setString(const StrStoreW *text)
{
    return setString(text ? text->view() : std::u16string_view());
}

StrStoreW &VariableStore::setString(const char16_t *text)
{
    return setString(text ? std::u16string_view(text, wideLength(text)) : std::u16string_view());
}

VariableStore &VariableStore::operator+=(const char16_t *text)
{
    StrStoreW &s = type_ == kString ? slot() : resetToString();
    if (text)
        s += text;
    return *this;
}

StrStoreW &VariableStore::asString()
{
    return type_ == kString ? slot() : resetToString();
}

StrStoreW &VariableStore::getStringPtr()
{
    return type_ == kString ? slot() : getText();
}

// --- Integers

int32_t VariableStore::readInt() const noexcept
{
    switch (type_) {
    case kString: return str_ ? wideToLong(str_->getString(), nullptr) : 0;
    case kInteger: return payload_.i;
    case kDouble: return truncateToInt32(payload_.d);
    default: return 0;
    }
}

double VariableStore::readDouble() const noexcept
{
    if (type_ == kInteger)
        return payload_.i;
    if (type_ == kDouble)
        return payload_.d;
    return 0.0;
}

int32_t VariableStore::addInt(int32_t n)
{
    int32_t old = 0;
    switch (type_) {
    case kUndefined:
    case kArray: break;
    case kString:
        if (str_ && str_->data())
            old = wideToLong(str_->getString(), nullptr);
        break;
    case kInteger: old = payload_.i; break;
    default: throw Exception(u"2012051701");
    }
    const int32_t sum = wrapAdd(old, n);
    setInt(sum);
    return sum;
}

// --- Arrays and membership

VariableStore *VariableStore::getArrayItem(int32_t index) const noexcept
{
    const VariableArray *a = array();
    if (!a || index < 0)
        return nullptr;
    return a->at(static_cast<uint32_t>(index));
}

int32_t VariableStore::appendArrayString(const StrStoreW &text)
{
    if (type_ != kArray)
        setType(kArray);
    // The text may be an element of this very array; copy it before the list can move.
    StrStoreW copy(text);
    const int32_t i = static_cast<int32_t>(array()->count());
    getArrayElement(i)->setString(copy.view());
    return i;
}

bool VariableStore::contains(const StrStoreW *text, int caseFlag) const
{
    if (!text)
        return false;
    switch (type_) {
    case kSetNoCase:
    case kSetCase: return stringSet()->contains(text->view());
    case kArray: return findArrayValue(text, 0, caseFlag) >= 0;
    default: return false;
    }
}

bool VariableStore::containsByValue(const StrStoreW *text, int caseFlag) const
{
    if (!text)
        return false;
    const StrStoreW copy(*text);
    return contains(&copy, caseFlag);
}

// --- Comparisons

void VariableStore::compareEqual(const VariableStore &right)
{
    bool equal;
    switch (type_) {
    case kDouble: equal = payload_.d == right.readDouble(); break;
    case kString: {
        StrStoreW scratch;
        equal = cc::equalsNoCase(slotView(*this), comparisonText(right, scratch));
        break;
    }
    default: equal = (type_ == kInteger ? payload_.i : 0) == right.readInt(); break;
    }
    setInt(equal ? 1 : 0);
}

void VariableStore::compareNotEqual(const VariableStore &right)
{
    bool differ;
    if (type_ == kString && right.type_ == kString)
        differ = !cc::equalsNoCase(slotView(*this), slotView(right));
    else
        differ = readInt() != right.readInt();
    setInt(differ ? 1 : 0);
}

void VariableStore::compareGreater(const VariableStore &right)
{
    bool comparable;
    const int c = orderAgainst(*this, right, comparable);
    setInt(comparable && c > 0 ? 1 : 0);
}

void VariableStore::compareGreaterOrEqual(const VariableStore &right)
{
    bool comparable;
    const int c = orderAgainst(*this, right, comparable);
    setInt(comparable && c >= 0 ? 1 : 0);
}

void VariableStore::compareLess(const VariableStore &right)
{
    bool comparable;
    const int c = orderAgainst(*this, right, comparable);
    setInt(comparable && c < 0 ? 1 : 0);
}

void VariableStore::compareLessOrEqual(const VariableStore &right)
{
    bool comparable;
    const int c = orderAgainst(*this, right, comparable);
    setInt(comparable && c <= 0 ? 1 : 0);
}

void VariableStore::equalsConstant(const StrStoreW &constant)
{
    setInt(comparesToConstant(constant, false) ? 1 : 0);
}

bool VariableStore::comparesToConstant(const StrStoreW &constant, bool notEqual) const
{
    if (notEqual) {
        // A string compares as text: the constant is read as a number only for the others.
        if (type_ == kString)
            return !(str_ ? str_->equalsNoCase(constant) : constant.isEmpty());
        const int32_t number = parseIntegerSkipSpace(constant.getString(), nullptr);
        switch (type_) {
        case kDouble: return truncateToInt32(payload_.d) != number;
        case kInteger: return payload_.i != number;
        default: return number != 0;
        }
    }
    switch (type_) {
    case kDouble:
        // A constant without text reads as 0.0 like an empty one.
        return payload_.d == wideToDouble(constant.getString(), nullptr);
    case kInteger: return payload_.i == parseIntegerSkipSpace(constant.getString(), nullptr);
    case kString: return cc::equalsNoCase(slotView(*this), constant.view());
    default: return parseIntegerSkipSpace(constant.getString(), nullptr) == 0;
    }
}

// --- "+" and the compound assignments

void VariableStore::addAssign(const VariableStore &right)
{
    switch (type_) {
    case kString: {
        StrStoreW &s = slot();
        if (right.type_ == kString) {
            // Appending a string to itself must read the text before it grows.
            if (&right == this)
                s += StrStoreW(s);
            else
                s += slotView(right);
        } else if (right.type_ == kInteger) {
            appendIntegerText(s, right.payload_.i);
        } else {
            appendVariableStore(s, right);
        }
        break;
    }
    case kDouble:
        if (right.type_ == kString) {
            const StrStoreW tail(slotView(right));
            convertToString(tail.length() + 32) += tail;
        } else if (right.type_ == kInteger || right.type_ == kDouble) {
            payload_.d += right.readDouble();
        }
        break;
    case kInteger:
        if (right.type_ == kString) {
            const StrStoreW tail(slotView(right));
            convertToString(tail.length() + 32) += tail;
        } else if (right.type_ == kDouble) {
            payload_.i = wrapAdd(payload_.i, truncateToInt32(right.payload_.d));
        } else if (right.type_ == kInteger) {
            payload_.i = wrapAdd(payload_.i, right.payload_.i);
        }
        break;
    default: break;
    }
}

void VariableStore::subtractAssign(const VariableStore &right)
{
    if (type_ == kDouble)
        payload_.d -= right.readDouble();
    else
        setInt(wrapSub(readInt(), right.readInt()));
}

void VariableStore::multiplyAssign(const VariableStore &right)
{
    if (type_ == kDouble)
        payload_.d *= right.readDouble();
    else
        setInt(wrapMul(readInt(), right.readInt()));
}

void VariableStore::andAssign(const VariableStore &right)
{
    setInt(readInt() & right.readInt());
}

void VariableStore::orAssign(const VariableStore &right)
{
    setInt(readInt() | right.readInt());
}

void VariableStore::xorAssign(const VariableStore &right)
{
    setInt(readInt() ^ right.readInt());
}

void VariableStore::shiftLeftAssign(const VariableStore &right)
{
    setInt(static_cast<int32_t>(uint32_t(readInt()) << (right.readInt() & 31)));
}

void VariableStore::shiftRightAssign(const VariableStore &right)
{
    setInt(readInt() >> (right.readInt() & 31));
}

} // namespace vtl
