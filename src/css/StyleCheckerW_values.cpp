// What the parser asks of the value checks: the reading of a function's arguments to its closing
// parenthesis, and a suggested value. Here they read and suggest only; the value checks add
// their findings.
#include "css/StyleCheckerW.h"

#include "core/CharClass.h"
#include "core/ProbeSlots.h"
#include "css/StyleObject.h"
#include "engine/ValEngineClass.h"

#include <algorithm>
#include <vector>

namespace vtl {

namespace {

// One pass from scanStart at depth 1: every '(' met gets, under the index just after it, the
// index of its ')' (-1 when the text ends first). Escapes are stepped over; quotes are not
// special. The pass ends when depth 1 is closed.
template <class Record>
void matchFrom(const char16_t *base, const char16_t *scanStart, Record &&record)
{
    std::vector<uint32_t> stack{uint32_t(scanStart - base)};
    for (const char16_t *q = scanStart; *q && !stack.empty();) {
        const char16_t c = *q;
        if (c == u'\\') {
            StyleTokenW::skipEscape(q);
        } else if (c == u'(') {
            stack.push_back(uint32_t(q + 1 - base));
            ++q;
        } else if (c == u')') {
            record(stack.back(), int32_t(q - base));
            stack.pop_back();
            ++q;
        } else {
            ++q;
        }
    }
    for (const uint32_t unclosed : stack)
        record(unclosed, -1);
}

// Slots a parenthesis memo may keep for the next text: clearing costs the table's size, which the
// longest text so far set, so a bigger table is let go.
constexpr size_t kSmallMemo = 64;

uint64_t memoHash(uint32_t key) noexcept
{
    return (uint64_t(key) * 0x9E3779B97F4A7C15ull) >> 32;
}

uint64_t *findMatch(std::vector<uint64_t> &slots, uint32_t key)
{
    if (slots.empty())
        return nullptr;
    uint64_t &slot = probeSlot(slots, memoHash(key), [key](uint64_t s) { return uint32_t(s >> 32) == key; });
    return slot ? &slot : nullptr;
}

// Records the ')' of the '(' before index from, unless one is recorded: the table stays at most
// half full, doubling as it fills.
void recordMatch(std::vector<uint64_t> &slots, uint32_t &count, uint32_t from, int32_t to)
{
    if (size_t(count + 1) * 2 > slots.size()) {
        std::vector<uint64_t> grown(std::max<size_t>(16, slots.size() * 2));
        for (const uint64_t s : slots)
            if (s)
                emptySlot(grown, memoHash(uint32_t(s >> 32))) = s;
        slots.swap(grown);
    }
    const uint32_t key = from + 1;
    uint64_t &slot = probeSlot(slots, memoHash(key), [key](uint64_t s) { return uint32_t(s >> 32) == key; });
    if (slot)
        return;
    slot = (uint64_t(key) << 32) | uint32_t(to + 1);
    ++count;
}

} // namespace

const char16_t *StyleCheckerW::matchingParenthesis(const StrStoreEx &text, const char16_t *scanStart)
{
    const char16_t *const base = text.getString();
    const uint32_t length = uint32_t(text.length());
    ParenthesisMatches &memo = parentheses_;
    if (memo.base != base || memo.length != length || memo.generation != textGeneration_) {
        if (memo.slots.size() > kSmallMemo)
            std::vector<uint64_t>().swap(memo.slots);
        else
            std::fill(memo.slots.begin(), memo.slots.end(), 0);
        memo.count = 0;
        memo.base = base;
        memo.length = length;
        memo.generation = textGeneration_;
    }
    const uint32_t index = uint32_t(scanStart - base);
    const uint64_t *found = findMatch(memo.slots, index + 1);
    if (!found) {
        matchFrom(base, scanStart, [&](uint32_t from, int32_t to) { recordMatch(memo.slots, memo.count, from, to); });
        found = findMatch(memo.slots, index + 1);
    }
    const int32_t close = int32_t(uint32_t(*found)) - 1;
    return close < 0 ? nullptr : base + close;
}

namespace {

struct ValueCorrection {
    std::u16string_view value;
    std::u16string_view suggestion;
};

bool isZeros(std::u16string_view text) noexcept
{
    return !text.empty() && text.find_first_not_of(u'0') == std::u16string_view::npos;
}

bool oneOf(std::u16string_view name, std::initializer_list<std::u16string_view> names) noexcept
{
    for (const std::u16string_view n : names)
        if (cc::equalsNoCase(name, n))
            return true;
    return false;
}

// The suggestion of the first row whose value matches; empty for none.
std::u16string_view correctionOf(std::u16string_view value, std::initializer_list<ValueCorrection> rows) noexcept
{
    for (const ValueCorrection &row : rows)
        if (cc::equalsNoCase(value, row.value))
            return row.suggestion;
    return {};
}

// Common mistakes of a property's value and what was meant; empty for none.
std::u16string_view valueCorrection(const StyleObject &declaration)
{
    const std::u16string_view written = declaration.nameText();
    const std::u16string_view name = declaration.unprefixedName ? declaration.unprefixedName->view() : written;
    const std::u16string_view value = declaration.valueToken.view();
    const bool unquoted = !declaration.valueToken.isQuoted();
    const auto is = [value](std::u16string_view word) { return cc::equalsNoCase(value, word); };

    // By the property.
    if (cc::equalsNoCase(name, u"display")) {
        if (is(u"-moz-flex"))
            return u"-moz-box";
        if (is(u"-ms-flex"))
            return u"-ms-flexbox";
    } else if (cc::equalsNoCase(name, u"font-weight") && is(u"light")) {
        return u"lighter";
    } else if (oneOf(name, {u"max-height", u"max-width"}) && unquoted && is(u"auto")) {
        return u"none";
    } else if (oneOf(name, {u"min-height", u"min-width"}) && unquoted && is(u"none")) {
        return u"auto";
    } else if (oneOf(name, {u"margin-bottom", u"margin-left", u"margin-right", u"margin-top", u"padding-bottom",
                            u"padding-left", u"padding-right", u"padding-top"}) &&
               unquoted && is(u"none")) {
        return u"0";
    }

    // By the name: the first row whose name matches decides.
    if (written.size() >= 6 && cc::equalsNoCase(written.substr(written.size() - 6), u"-color"))
        return unquoted && is(u"none") ? u"transparent" : u"";
    if (oneOf(name, {u"animation-timing-function", u"transition-timing-function"}))
        return cc::startsWithNoCase(value, u"step(") ? u"steps(...)" : u"";
    if (cc::equalsNoCase(name, u"box-shadow"))
        return unquoted && isZeros(value) ? u"none" : u"";
    if (oneOf(written, {u"margin", u"padding"}))
        return unquoted && is(u"none") ? u"0" : u"";
    if (cc::equalsNoCase(written, u"-moz-background-clip"))
        return correctionOf(value, {{u"border-box", u"border"}, {u"padding-box", u"padding"}});
    if (cc::equalsNoCase(written, u"-webkit-background-clip"))
        return correctionOf(value,
                            {{u"border-box", u"border"}, {u"content-box", u"content"}, {u"padding-box", u"padding"}});
    if (cc::equalsNoCase(name, u"background-repeat"))
        return unquoted && is(u"none") ? u"no-repeat" : u"";
    if (cc::equalsNoCase(name, u"word-break"))
        return is(u"break-word") ? u"break-all" : u"";
    return {};
}

} // namespace

bool StyleCheckerW::suggestValueKeyword(const StyleObject &declaration, StrStoreW &out)
{
    std::u16string_view suggestion = valueCorrection(declaration);
    if (suggestion.empty() && cc::equalsNoCase(declaration.valueToken.view(), u"norepeat"))
        suggestion = u"no-repeat";
    out = suggestion;
    return !suggestion.empty();
}

} // namespace vtl
