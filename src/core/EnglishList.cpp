/*
 * Builds lists of strings and joins them into one English phrase. The two add functions make each
 * entry a string of its own and hand it over through appendOwned; joinListAsEnglish reads such a
 * list, and joinTableAsEnglish does both steps with a list that lives only for the call.
 */
#include "core/EnglishList.h"

#include <memory>

namespace vtl {

namespace {

void appendOwned(PointerArrayManagerT<StrStoreW> &list, std::unique_ptr<StrStoreW> item)
{
    // The pointer is let go only after append has returned, so an exception from append still
    // frees the string.
    list.append(item.get());
    item.release();
}

void appendQuoted(StrStoreW &s, const char16_t *text)
{
    s.appendChar(u'"');
    s.appendText(text);
    s.appendChar(u'"');
}

} // namespace

void addStringsToList(PointerArrayManagerT<StrStoreW> &list, const char16_t *const *table, uint32_t flags)
{
    if (!table)
        return;
    for (; *table && **table; ++table) {
        std::unique_ptr<StrStoreW> item;
        if (flags & kEnglishQuote) {
            item = std::make_unique<StrStoreW>();
            appendQuoted(*item, *table);
        } else {
            item = std::make_unique<StrStoreW>(*table, StrStoreW::kExactCapacity);
        }
        appendOwned(list, std::move(item));
    }
}

void addStringToList(PointerArrayManagerT<StrStoreW> &list, const char16_t *text, uint32_t flags)
{
    if (!text)
        return;
    std::unique_ptr<StrStoreW> item;
    if (flags & kEnglishQuote) {
        item = std::make_unique<StrStoreW>(StrStoreW::Capacity{size_t(wideLength(text)) + 3});
        appendQuoted(*item, text);
    } else {
        item = std::make_unique<StrStoreW>(text, StrStoreW::kExactCapacity);
    }
    appendOwned(list, std::move(item));
}

int joinListAsEnglish(const PointerArrayManagerT<StrStoreW> &list, StrStoreW &dest, uint32_t flags)
{
    dest.clear();
    const uint32_t n = list.walkLength();
    for (uint32_t i = 0; i < n; ++i) {
        // Three items give "a, b, or c", two give "a or b". A null or empty item keeps its
        // separators and its place in the count.
        if (i > 0 && i < n - 1)
            dest.appendText(u", ");
        else if (i > 0)
            dest.appendText(flags & kEnglishAnd ? (n == 2 ? u" and " : u", and ") : (n == 2 ? u" or " : u", or "));
        const StrStoreW *item = list.items[i];
        if (item && item->isNotEmpty())
            dest += *item;
    }
    return flags & kEnglishCount ? static_cast<int>(n) : 0;
}

int joinTableAsEnglish(const char16_t *const *table, StrStoreW &dest, uint32_t flags)
{
    PointerArrayManagerT<StrStoreW> list;
    // The caller's flags go only to the join: bit 1 means quoting here but counting there.
    addStringsToList(list, table, kEnglishQuote);
    return joinListAsEnglish(list, dest, flags);
}

} // namespace vtl
