/*
 * Converts option values between their fields and the decimal text of XML attributes, and loads
 * and saves the trees that hold them. The readers fetch an attribute's text, check it and write
 * the field only when it passes, so a caller can read straight into live options and keep the old
 * value otherwise. Integers go through decimalOrZero, flag words through a loop of their own
 * because they need all 32 bits.
 */
#include "options/OptionXml.h"

#include "core/CharClass.h"
#include "platform/files/FileStoreW.h"
#include "platform/xml/QzNodeClassW.h"

#include <charconv>
#include <limits>

namespace vtl {

namespace {

// Attribute lookups skip the element's own name record.
constexpr uint32_t kSkipTagName = 1;
// readFlags depends on this: it subtracts u'0' from each character without a test of its own.
constexpr uint32_t kDigitsOnly = 4;

// Sign and magnitude come apart so that -2147483648 can be written; 24 characters are enough for
// the 20 digits of the largest 64-bit value.
std::u16string decimal(uint64_t magnitude, bool negative)
{
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr;
    std::u16string text = negative ? u"-" : u"";
    text.append(buffer, end);
    return text;
}

} // namespace

int32_t decimalOrZero(const char16_t *text) noexcept
{
    if (!text)
        return 0;
    while (cc::isSpace(*text))
        ++text;
    bool negative = false;
    if (*text == u'+' || *text == u'-')
        negative = *text++ == u'-';
    if (!cc::isAsciiDigit(*text))
        return 0;
    int64_t value = 0;
    for (; cc::isAsciiDigit(*text); ++text) {
        value = value * 10 + (*text - u'0');
        // Tested after each digit, so value cannot overflow 64 bits however long the text is. The
        // limit is 2147483648, one above the maximum, because -2147483648 is valid; the same
        // digits without a minus become 0 at the end.
        if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1)
            return 0;
    }
    value = negative ? -value : value;
    return value > std::numeric_limits<int32_t>::max() ? 0 : static_cast<int32_t>(value);
}

bool loadXmlFile(QzNodeClassW &tree, const StrStoreW &path, uint32_t readerFlags)
{
    // Read as children, a whole file ends with 2; anything else is a failure.
    const int result = tree.loadNodeTreeFromFile(path.getString(), readerFlags | QzNodeClassW::kReadChildren);
    return result == 2;
}

bool saveXmlFile(QzNodeClassW &tree, const StrStoreW &path)
{
    return tree.saveNodeTree(path, 65001, 0, 0, QzNodeClassW::kWriteUtf8Declaration) == 0;
}

bool saveSettingsXmlFile(QzNodeClassW &tree, const StrStoreW &path)
{
    return tree.saveNodeTree(path, 65001, FileStoreW::kWriteReplaceName, 0, QzNodeClassW::kWriteUtf8Declaration) == 0;
}

namespace optionxml {

bool has(const QzNodeClassW &element, const char16_t *name)
{
    return element.findAttributeByText(name, kSkipTagName) != nullptr;
}

bool readInt(const QzNodeClassW &element, const char16_t *name, int32_t &field)
{
    const char16_t *text = element.getAttributeText(name, kSkipTagName | kDigitsOnly);
    if (!text)
        return false;
    field = decimalOrZero(text);
    return true;
}

bool readSigned(const QzNodeClassW &element, const char16_t *name, int32_t &field)
{
    const char16_t *text = element.getAttributeText(name, kSkipTagName);
    if (!text)
        return false;
    const char16_t *digits = *text == u'-' ? text + 1 : text;
    for (const char16_t *c = digits; *c; ++c) {
        if (!cc::isAsciiDigit(*c))
            return false;
    }
    // A lone minus sign is refused, though an empty value passes the loop and reads as 0.
    if (digits != text && !*digits)
        return false;
    field = decimalOrZero(text);
    return true;
}

bool readFlags(const QzNodeClassW &element, const char16_t *name, uint32_t &field)
{
    const char16_t *text = element.getAttributeText(name, kSkipTagName | kDigitsOnly);
    if (!text)
        return false;
    uint64_t value = 0;
    for (; *text; ++text) {
        value = value * 10 + uint64_t(*text - u'0');
        // 4294967295 is accepted and 4294967296 refused; the test on each digit keeps value far
        // from the 64-bit limit.
        if (value > std::numeric_limits<uint32_t>::max())
            return false;
    }
    field = static_cast<uint32_t>(value);
    return true;
}

bool readText(const QzNodeClassW &element, const char16_t *name, StrStoreW &field)
{
    const char16_t *text = element.getAttributeText(name, kSkipTagName);
    // A null text may also mean an attribute present without text, so has() decides; such an
    // attribute empties the field.
    if (!text && !has(element, name))
        return false;
    field.setString(text ? text : u"");
    return true;
}

void writeUnsigned(QzNodeClassW &element, const char16_t *name, uint32_t value)
{
    element.setAttribute(name, decimal(value, false).c_str(), 1);
}

void writeSigned(QzNodeClassW &element, const char16_t *name, int32_t value)
{
    // Widened first, as negating -2147483648 would overflow in 32 bits.
    const int64_t v = value;
    element.setAttribute(name, decimal(uint64_t(v < 0 ? -v : v), v < 0).c_str(), 1);
}

void writeText(QzNodeClassW &element, const char16_t *name, const StrStoreW &value)
{
    element.setAttribute(name, value.getString(), 1);
}

} // namespace optionxml

} // namespace vtl
