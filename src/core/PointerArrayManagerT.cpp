/*
 * Orders texts and records without regard to ASCII case, and writes numbers as decimal text. The
 * comparison functions for items and slots all come down to compareTextsNoCase, so they agree on
 * one order.
 */
#include "core/PointerArrayManagerT.h"

#include "core/CharClass.h"
#include "core/StrStoreW.h"
#include "core/TextOrder.h"

#include <charconv>

namespace vtl {

namespace detail {

std::u16string decimalText(uint64_t value)
{
    // A 64-bit value has at most 20 digits, so the buffer cannot be too small.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::u16string(buf, r.ptr);
}

} // namespace detail

int compareTextsNoCase(std::u16string_view a, std::u16string_view b) noexcept
{
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        const int ca = cc::asciiLower(a[i]);
        const int cb = cc::asciiLower(b[i]);
        if (ca != cb)
            return ca - cb;
    }
    // When the shared part matches, the shorter text comes first: "ab" before "ABC".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

namespace {

// A null record counts as empty text.
std::u16string_view leadingText(const void *record) noexcept
{
    // The record's first member is a StrStoreW, so the record's address is the string's.
    return record ? static_cast<const StrStoreW *>(record)->view() : std::u16string_view();
}

} // namespace

int compareTextToItemNoCase(const char16_t *text, const void *item) noexcept
{
    return compareTextsNoCase(text ? std::u16string_view(text) : std::u16string_view(), leadingText(item));
}

int compareItemsNoCase(const void *first, const void *second) noexcept
{
    return compareTextsNoCase(leadingText(first), leadingText(second));
}

int compareSlotsNoCase(const void *slotA, const void *slotB) noexcept
{
    // Each slot holds a pointer to a record, so it is dereferenced once before comparing.
    return compareItemsNoCase(*static_cast<const void *const *>(slotA), *static_cast<const void *const *>(slotB));
}

} // namespace vtl
