#include "core/IntListText.h"

#include "core/IntStoreW.h"
#include "core/NumberSyntax.h"
#include "core/StrStoreEx.h"

#include <algorithm>
#include <charconv>

namespace vtl {

bool StrStoreEx::setIntListText(const IntStoreW &list)
{
    const uint32_t n = list.count();
    clear(true);
    reserve(static_cast<uint32_t>(std::min<uint64_t>(uint64_t(n) * 4 + 7, UINT32_MAX)));
    char digits[16];
    auto r = std::to_chars(digits, digits + sizeof digits, n);
    StrStoreW::operator+=(u"1,");
    StrStoreW::operator+=(std::u16string(digits, r.ptr));
    StrStoreW::appendChar(u',');
    for (uint32_t i = 0; i < n; ++i) {
        appendInt(list.items()[i]);
        appendChar(u',');
    }
    return true;
}

int parseIntListText(const StrStoreW &text, IntStoreW &dest)
{
    // Assigning an empty list sets the count to 0 and keeps the buffer.
    dest = IntStoreW();
    if (text.isEmpty())
        return -1;
    const char16_t *p = text.getString();
    const char16_t *end = nullptr;
    // Each number must be followed by a comma; p is left after it.
    auto readNumber = [&](int32_t &value) {
        value = parseIntegerSkipSpace(p, &end);
        if (*end != u',')
            return false;
        p = end + 1;
        return true;
    };
    int32_t version = 0, count = 0;
    if (!readNumber(version) || version != 1)
        return -1;
    if (!readNumber(count))
        return -1;
    for (int32_t i = 0; i < count; ++i) {
        int32_t value = 0;
        if (!readNumber(value))
            return -1;
        dest.add(value, nullptr);
    }
    if (*p != 0 || int64_t(dest.count()) != int64_t(count))
        return -1;
    return count;
}

} // namespace vtl
