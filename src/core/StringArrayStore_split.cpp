// Lists from texts (splitting at separators, white space or outside quotes) and texts from
// lists (joined with a separator or as an English list).
#include "core/StringArrayStore.h"

#include "core/CharClass.h"
#include "core/QuotedExcerpt.h"

namespace vtl {

namespace {

// The five white-space characters of option and attribute lists; vertical tab is not one.
bool isListSpace(char16_t c) noexcept
{
    return cc::isHtmlSpace(c);
}

bool isQuote(char16_t c) noexcept
{
    return c == u'"' || c == u'\'';
}

} // namespace

// Cuts at each separator, so without options "a,,b" gives "a", "" and "b", and an empty text gives
// one empty piece. kSplitCollapse skips separators ahead of a piece, which turns "a,,b" into "a"
// and "b", but "a," still ends with an empty piece unless kSplitSkipEmpty is set too. A separator
// of 0 without kSplitAtSpace takes the whole text as one piece.
void StringArrayStore::split(const char16_t *text, char16_t separator, uint32_t options)
{
    // Clearing comes before the null test, so a null text with kSplitClearFirst still leaves an
    // empty list.
    if (options & kSplitClearFirst)
        clear();
    if (!text)
        return;
    const bool atSpace = options & kSplitAtSpace;
    auto endsPiece = [&](char16_t c) { return atSpace ? isListSpace(c) : c == separator; };
    const char16_t *pos = text;
    for (;;) {
        if ((options & kSplitCollapse) && (atSpace || separator != 0))
            while (*pos && endsPiece(*pos))
                ++pos;
        const char16_t *end = pos;
        if (atSpace || separator != 0)
            while (*end && !endsPiece(*end))
                ++end;
        else
            end += wideLength(pos);
        StrStoreW piece(std::u16string_view(pos, size_t(end - pos)));
        if (options & kSplitTrim)
            piece.trimWhitespace(0);
        // Tested after the trim, so with both options a piece of white space alone is dropped as
        // empty.
        if (!((options & kSplitSkipEmpty) && piece.isEmpty()))
            add(&piece, kStore, nullptr, kTakeBuffer | kAcceptEmpty | kNoMaximum | kAppend);
        // The terminator must end the loop here, because the step below would move past it.
        if (!*end)
            return;
        pos = end + 1;
    }
}

// Appends the words between runs of white space and never an empty one: "  a  b " gives "a" and
// "b".
void StringArrayStore::splitWords(const char16_t *text)
{
    if (!text)
        return;
    const char16_t *pos = text;
    for (;;) {
        while (*pos && isListSpace(*pos))
            ++pos;
        if (!*pos)
            return;
        const char16_t *end = pos;
        while (*end && !isListSpace(*end))
            ++end;
        StrStoreW word(std::u16string_view(pos, size_t(end - pos)));
        add(&word, kStore, nullptr, kNoMaximum | kAppend);
        // Stays on the unit that ended the word instead of stepping over it, since that may be the
        // terminator; the skip at the top passes any white space.
        pos = end;
    }
}

// The slot owns its list. An empty text deletes the list and leaves null, while any other text
// refills the existing object, so its address stays the same, or creates one if there was none.
void StringArrayStore::splitInto(StringArrayStore **slot, const StrStoreW &text, char16_t separator, uint32_t options)
{
    if (!slot)
        return;
    if (text.isEmpty()) {
        delete *slot;
        *slot = nullptr;
        return;
    }
    if (*slot)
        (*slot)->clear();
    else
        *slot = new StringArrayStore(-1);
    (*slot)->split(text.getString(), separator, options);
}

// Appends the trimmed, non-empty pieces, where a separator inside quotes does not cut. With a
// comma, the text a, "b,c" , 'd' gives a then b,c then d.
void StringArrayStore::splitQuoted(const char16_t *text, char16_t separator, uint32_t options)
{
    if (!text)
        return;
    // With plain apostrophes "don't, x" gives two pieces; otherwise the apostrophe opens a group
    // that is never closed, and the whole text is one piece.
    const bool apostropheGroups = !(options & kQuotedPlainApostrophe);
    const char16_t *pos = text;
    for (;;) {
        while (*pos && cc::isSpace(*pos))
            ++pos;
        const char16_t *start = pos;
        char16_t open = 0;
        for (; *pos; ++pos) {
            const char16_t c = *pos;
            if (open) {
                // Only the kind of quote that opened the group closes it, so the other kind is
                // plain text inside.
                if (c == open)
                    open = 0;
            } else if (c == u'"' || (c == u'\'' && apostropheGroups)) {
                open = c;
            } else if (c == separator) {
                break;
            }
        }
        // A second pointer is trimmed back because pos must stay on the separator or terminator
        // for the test at the end of the loop.
        const char16_t *end = pos;
        while (end > start && cc::isSpace(end[-1]))
            --end;
        // Quotes around the whole piece go, whichever kind (also when "'" did not group).
        if (end - start >= 2 && isQuote(*start) && end[-1] == *start) {
            // White space was trimmed before this, so any just inside the quotes stays in the
            // piece. A lone quote is too short to be stripped.
            ++start;
            --end;
        }
        if (end > start) {
            StrStoreW piece(std::u16string_view(start, size_t(end - start)));
            add(&piece, kStore, nullptr, kNoMaximum | kAppend);
        }
        if (!*pos)
            return;
        ++pos;
    }
}

// An empty item still gets its separator: "a", "" and "c" with ';' give "a;;c". A separator of 0
// runs the texts together.
StrStoreW &StringArrayStore::join(StrStoreW &output, char16_t separator) const
{
    output.clear();
    for (int32_t i = 0; i < inarray; ++i) {
        const StringArrayItem *item = at(static_cast<uint32_t>(i));
        if (!item)
            continue;
        output += item->text;
        if (separator != 0 && i != inarray - 1)
            output.appendChar(separator);
    }
    return output;
}

StrStoreW &StringArrayStore::joinAsList(StrStoreW &output, uint32_t options) const
{
    if (!(options & kListAppend))
        output.clear();
    const int32_t first = (options & kListSkipFirst) ? 1 : 0;
    // Counts only the items after a skipped first one, so the choice of conjunction and separator
    // fits what is written.
    const int32_t n = inarray - first;
    const int32_t last = inarray - 1;
    const char16_t *conjunction = nullptr;
    // A conjunction needs two items, and kListAnd wins when both options are set.
    if (n >= 2 && (options & kListAnd))
        conjunction = u"and ";
    else if (n >= 2 && (options & kListOr))
        conjunction = u"or ";
    for (int32_t i = first; i < inarray; ++i) {
        const StringArrayItem *item = at(static_cast<uint32_t>(i));
        if (!item)
            continue;
        if (conjunction && i == last)
            output.appendText(conjunction);
        const bool quoted =
            !(options & kListUnquoted) && !((options & kListUnquoteMultiWord) && item->text.containsChar(u' '));
        // A quoted item is a name a message quotes: an excerpt of a long one.
        if (quoted) {
            output.appendChar(u'"');
            appendExcerpt(output, item->text.view());
            output.appendChar(u'"');
        } else {
            output += item->text;
        }
        // With kListAnd, two items read "a" and "b", while three read "a", "b", and "c", keeping
        // the comma before the conjunction.
        if (i != last)
            output.appendText(conjunction && n == 2 ? u" " : u", ");
    }
    return output;
}

// Quotes inside a text are not escaped, and a second call adds a second pair.
void StringArrayStore::quoteAll()
{
    const uint32_t n = walkLength();
    for (uint32_t i = 0; i < n; ++i) {
        StringArrayItem *item = at(i);
        if (!item)
            continue;
        StrStoreW quoted(StrStoreW::Capacity{size_t(item->text.length()) + 3});
        quoted.appendChar(u'"');
        quoted += item->text;
        quoted.appendChar(u'"');
        item->text = std::move(quoted);
    }
}

// Items that become empty stay in the list, so indexes do not shift.
void StringArrayStore::trimAll()
{
    for (int32_t i = 0; i < inarray; ++i)
        if (StringArrayItem *item = at(static_cast<uint32_t>(i)))
            item->text.trimWhitespace(0);
}

} // namespace vtl
