// What the parser asks of the value checks: the reading of a function's arguments to its closing
// parenthesis, and a suggested value. Here they read and suggest only; the value checks add
// their findings.
#include "css/parser/StyleParser.h"

#include "core/CharClass.h"
#include "css/syntax/StyleObject.h"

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

// Units a parenthesis memo may keep for the next text: a bigger block is let go, so that a long
// value leaves no cost to the texts after it.
constexpr size_t kSmallMemo = 64;

// A unit of the memo that is no '(' of the pass (-1 is one that the text leaves open).
constexpr int32_t kNotOpening = -2;

} // namespace

const char16_t *StyleParser::matchingParenthesis(const StrStoreEx &text, const char16_t *scanStart)
{
    const char16_t *const base = text.getString();
    const uint32_t length = uint32_t(text.length());
    const uint32_t index = uint32_t(scanStart - base);
    ParenthesisMatches &memo = parentheses_;
    const bool sameText = memo.base == base && memo.length == length && memo.generation == textGeneration_;
    if (!sameText || index < memo.from || index - memo.from >= memo.closing.size() ||
        memo.closing[index - memo.from] == kNotOpening) {
        // One pass from here: the nested functions that are asked for next lie inside it.
        if (memo.closing.capacity() > kSmallMemo)
            std::vector<int32_t>().swap(memo.closing);
        memo.closing.clear();
        memo.base = base;
        memo.length = length;
        memo.generation = textGeneration_;
        memo.from = index;
        matchFrom(base, scanStart, [&memo](uint32_t from, int32_t to) {
            const size_t at = from - memo.from;
            if (at >= memo.closing.size())
                memo.closing.resize(at + 1, kNotOpening);
            memo.closing[at] = to;
        });
    }
    const int32_t close = memo.closing[index - memo.from];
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
    const std::u16string_view name = declaration.unprefixedName().value_or(written);
    const std::u16string_view value = declaration.valueToken().view();
    const bool unquoted = !declaration.valueToken().isQuoted();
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

bool StyleParser::suggestValueKeyword(const StyleObject &declaration, StrStoreW &out)
{
    std::u16string_view suggestion = valueCorrection(declaration);
    if (suggestion.empty() && cc::equalsNoCase(declaration.valueToken().view(), u"norepeat"))
        suggestion = u"no-repeat";
    out = suggestion;
    return !suggestion.empty();
}

} // namespace vtl
