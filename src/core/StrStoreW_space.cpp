// Trimming and collapsing white space, letter and digit filters, and equality ignoring case.
// Two white-space classes stay apart: the HTML one (five units) and the run time's general one.
#include "core/StrStoreW.h"

namespace vtl {

namespace {

// Chooses the block that the rest gets in trimWith: SpanAssignment starts from the old capacity,
// ExactBlock from the remaining units plus one for the terminator.
enum class RestCopy { SpanAssignment, ExactBlock };

// Removes units of a class at the start (mode 1) or at both ends; true when something went.
// Cutting the end moves the terminator; cutting the start copies the rest into a new block.
template <typename IsSpace>
bool trimWith(StrStoreW &s, IsSpace isSpace, int mode, RestCopy copy)
{
    // This raw pointer is in use until the rest has been copied, so s may be replaced only after
    // that.
    const char16_t *text = s.getString();
    const uint32_t length = static_cast<uint32_t>(s.length());
    uint32_t first = 0;
    while (first < length && isSpace(text[first]))
        ++first;
    // A text made up wholly of the class ends here, so below this point at least one unit lies
    // outside it. The backward loop relies on that unit to stop, as it has no bounds test of its
    // own.
    if (first == length) {
        s.clear();
        return length != 0;
    }
    uint32_t end = length;
    if (mode != 1)
        while (isSpace(text[end - 1]))
            --end;
    if (first == 0 && end == length)
        return false;
    if (first == 0) {
        s.setStringLength(end + 1, nullptr);
        return true;
    }
    if (copy == RestCopy::SpanAssignment) {
        StrStoreW rest(StrStoreW::Capacity{s.capacity()});
        // The second pointer names the last unit kept, not the position after it: for "  ab "
        // first is 2 and end is 4, so units 2 and 3 are copied.
        rest.setStringFromTo(text + first, text + end - 1);
        s = std::move(rest);
    } else {
        StrStoreW rest(StrStoreW::Capacity{size_t(end - first) + 1});
        rest.appendN(text + first, static_cast<int>(end - first));
        s = std::move(rest);
    }
    return true;
}

// Cuts at the end only, so no rest has to be copied to a new block. The result tells whether the
// length changed; a string that was empty before gives false.
template <typename IsSpace>
bool trimRightWith(StrStoreW &s, IsSpace isSpace)
{
    const char16_t *text = s.getString();
    uint32_t end = static_cast<uint32_t>(s.length());
    while (end > 0 && isSpace(text[end - 1]))
        --end;
    if (end == static_cast<uint32_t>(s.length()))
        return false;
    if (end == 0)
        s.clear();
    else
        s.setStringLength(end + 1, nullptr);
    return true;
}

bool isSpaceOrTab(char16_t c) noexcept
{
    return c == u' ' || c == u'\t';
}

// Takes U+00C0 to U+017F as one unbroken range, with no letter test inside it.
bool inLatinRange(char16_t c) noexcept
{
    return c >= 0x00C0 && c <= 0x017F;
}

// Rebuilds the string from the units that pass; an empty string is left alone.
template <typename Keep>
void filterWith(StrStoreW &s, Keep keep)
{
    const uint32_t length = static_cast<uint32_t>(s.length());
    if (length == 0)
        return;
    // The result cannot outgrow the source, so this capacity holds every unit that passes and the
    // terminator.
    StrStoreW result(StrStoreW::Capacity{size_t(length) + 1});
    const char16_t *text = s.getString();
    for (uint32_t i = 0; i < length; ++i)
        if (keep(text[i]))
            result.appendChar(text[i]);
    s = std::move(result);
}

} // namespace

// Mode 1 trims the start only; every other value trims both ends. unshare() comes first because
// trimWith takes a pointer to the text and may then cut it in place.
void StrStoreW::trimWhitespace(int mode)
{
    unshare();
    trimWith(*this, cc::isSpace, mode, RestCopy::SpanAssignment);
}

void StrStoreW::trimRightWhitespace() noexcept
{
    unshare();
    trimRightWith(*this, cc::isSpace);
}

bool StrStoreW::trimHtmlWhitespace(int mode)
{
    unshare();
    return trimWith(*this, cc::isHtmlSpace, mode, RestCopy::SpanAssignment);
}

bool StrStoreW::trimRightHtmlWhitespace() noexcept
{
    unshare();
    return trimRightWith(*this, cc::isHtmlSpace);
}

void StrStoreW::trimSpacesAndTabs(int mode)
{
    unshare();
    trimWith(*this, isSpaceOrTab, mode, RestCopy::ExactBlock);
}

// The HTML class decides whether an end is trimmed, but the trim itself removes units of the
// general class. A leading or trailing run whose outermost unit is not HTML white space is
// therefore left alone, even if cc::isSpace accepts it.
StrStoreW &StrStoreW::stripAndCollapseHtmlWhitespace()
{
    unshare();
    if (length_ == 0)
        return *this;
    if (cc::isHtmlSpace(buffer_[0])) {
        trimWhitespace(1);
        if (length_ == 0)
            return *this;
    }
    if (cc::isHtmlSpace(buffer_[length_ - 1])) {
        trimRightWhitespace();
        if (length_ == 0)
            return *this;
    }
    // Rebuilding starts only when two HTML spaces stand side by side. Without such a pair a single
    // tab between words stays a tab; with one, every run becomes a space, so "a", TAB, "b  c"
    // turns into "a b c".
    bool doubled = false;
    for (uint32_t i = 1; i + 1 < length_ && !doubled; ++i)
        doubled = cc::isHtmlSpace(buffer_[i]) && cc::isHtmlSpace(buffer_[i + 1]);
    if (!doubled)
        return *this;
    StrStoreW result(Capacity{size_t(length_) + 1});
    for (uint32_t i = 0; i < length_;) {
        if (!cc::isHtmlSpace(buffer_[i])) {
            result.appendChar(buffer_[i++]);
            continue;
        }
        while (i < length_ && cc::isHtmlSpace(buffer_[i]))
            ++i;
        result.appendChar(u' ');
    }
    *this = std::move(result);
    return *this;
}

// Each round consumes one piece: a quoted part, a run of white space or a run of other units. Flag
// 1 protects quoted parts, so a  "b  c" becomes a "b  c"; flag 2 drops white space altogether, so
// "a b" becomes "ab". Ends are not trimmed: a leading run still leaves one space.
void StrStoreW::collapseWhitespace(flags_t flags)
{
    unshare();
    if (length_ == 0)
        return;
    const bool quotes = flags & 1;
    const bool drop = flags & 2;
    auto isQuote = [quotes](char16_t c) { return quotes && (c == u'"' || c == u'\''); };
    StrStoreW result(Capacity{size_t(length_) + 1});
    for (uint32_t i = 0; i < length_;) {
        const char16_t c = buffer_[i];
        uint32_t j = i + 1;
        if (isQuote(c)) {
            // The group ends at the same kind of quote that opened it. Without a closing one it
            // reaches the end of the text, so under flag 1 the apostrophe in "don't  do" keeps
            // both spaces after it.
            while (j < length_ && buffer_[j] != c)
                ++j;
            if (j < length_)
                ++j;
        } else if (cc::isSpace(c)) {
            while (j < length_ && cc::isSpace(buffer_[j]))
                ++j;
            if (!drop)
                result.appendChar(u' ');
            i = j;
            continue;
        } else {
            while (j < length_ && !cc::isSpace(buffer_[j]) && !isQuote(buffer_[j]))
                ++j;
        }
        result.appendN(buffer_ + i, static_cast<int>(j - i));
        i = j;
    }
    *this = std::move(result);
}

bool StrStoreW::endsWithSpace() const noexcept
{
    return length_ != 0 && cc::isSpace(buffer_[length_ - 1]);
}

bool StrStoreW::keepLetters()
{
    unshare();
    filterWith(*this, [](char16_t c) { return cc::isLetter(c) || inLatinRange(c); });
    return true;
}

bool StrStoreW::keepLettersEx(int flags)
{
    unshare();
    const bool latin = flags & 1;
    filterWith(*this, [latin](char16_t c) { return cc::isLetter(c) || (latin && inLatinRange(c)); });
    return true;
}

bool StrStoreW::keepLettersAndDigits()
{
    unshare();
    filterWith(*this, [](char16_t c) { return cc::isLetter(c) || cc::isDigit(c) || inLatinRange(c); });
    return true;
}

// The test and the filter use different digit classes: a text that passes cc::isDigit throughout
// is left as it is, any other is reduced to the units that pass cc::isAsciiDigit.
void StrStoreW::keepDigits()
{
    unshare();
    if (isAllDigits(getString()))
        return;
    filterWith(*this, cc::isAsciiDigit);
}

// An empty text counts as all digits, a null one does not.
bool isAllDigits(const char16_t *text) noexcept
{
    if (!text)
        return false;
    for (; *text; ++text)
        if (!cc::isDigit(*text))
            return false;
    return true;
}

bool StrStoreW::matchesNoCase(const char16_t *text) const
{
    try {
        return text && cc::equalsNoCase(view(), std::u16string_view(text, wideLength(text)));
    } catch (...) {
        rethrowGuarded(u"2011041294");
    }
}

bool StrStoreW::equalsNoCase(const char16_t *text) const noexcept
{
    return cc::equalsNoCase(view(), std::u16string_view(text ? text : u"", wideLength(text)));
}

// A negative length means up to the terminator. Otherwise the text needs no terminator but must
// hold that many units. Length 0 is settled before the pointer is read, so a null text is allowed
// with it.
bool StrStoreW::equalsNoCase(const char16_t *text, int length) const noexcept
{
    if (length < 0)
        length = static_cast<int>(wideLength(text));
    if (static_cast<uint32_t>(length) != length_)
        return false;
    if (length == 0)
        return true;
    return text && cc::equalIgnoreCaseN(buffer_, text, length_);
}

bool StrStoreW::equalsNoCase(const StrStoreW &other) const
{
    try {
        return cc::equalsNoCase(view(), other.view());
    } catch (...) {
        rethrowGuarded(u"2011041295");
    }
}

// The list ends at a null pointer or at the first empty text, so one of these must be present, and
// entries behind an empty text are not seen. An empty string is never a member.
bool StrStoreW::isOneOfNoCase(const char16_t *const *list) const
{
    try {
        if (length_ == 0 || !list)
            return false;
        for (; *list && **list; ++list)
            if (cc::equalsNoCase(view(), std::u16string_view(*list, wideLength(*list))))
                return true;
        return false;
    } catch (...) {
        rethrowGuarded(u"2011041293");
    }
}

} // namespace vtl
