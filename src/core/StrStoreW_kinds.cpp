/*
 * Tests what a text is made of: name or digit form, letters, words, white space, file endings and
 * base64. The free functions take zero-terminated text and answer null with false or 0, while the
 * StrStoreW methods go by the stored text and its length. None of them changes the string.
 * checkBase64 prepares the text where needed and passes it to checkBase64Syntax, which gives the
 * verdict and adds a message if a status store is passed.
 */
#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"

#include <charconv>
#include <string>

namespace vtl {

namespace {

constexpr bool isNameUnit(char16_t c) noexcept
{
    return cc::isAlnum(c) || c == u'-';
}

// True when the text has the form of the kind: a letter, then name units; kind 3 also lets
// white space through, kind 4 lets single runs of white space separate words.
bool hasNameForm(const char16_t *p, int kind) noexcept
{
    if (!cc::isLetter(*p))
        return false;
    for (++p;; ++p) {
        if (isNameUnit(*p) || (kind == 3 && cc::isHtmlSpace(*p)))
            continue;
        if (!*p)
            return true;
        if (kind != 4 || !cc::isHtmlSpace(*p))
            return false;
        // Reached with kind 4 alone: in "ab  cd" the run is skipped, 'c' must be a letter, and the
        // loop header then steps past it. "ab " fails, because the terminator follows the run.
        while (cc::isHtmlSpace(*p))
            ++p;
        if (!cc::isLetter(*p))
            return false;
    }
}

} // namespace

bool isTextOfKind(const char16_t *text, int kind) noexcept
{
    if (!text)
        return false;
    switch (kind) {
    case 1:
    case 3:
    case 4: return !hasNameForm(text, kind);
    case 2:
        // An empty text passes, as the loop finds no unit to refuse.
        for (const char16_t *p = text; *p; ++p)
            if (!cc::isDigit(*p))
                return false;
        return true;
    default: return false;
    }
}

bool containsLetter(const char16_t *text) noexcept
{
    if (!text)
        return false;
    for (const char16_t *p = text; *p; ++p)
        if (cc::isLetter(*p))
            return true;
    return false;
}

int countWords(const char16_t *text) noexcept
{
    if (!text)
        return 0;
    int words = 0;
    const char16_t *p = text;
    for (;;) {
        while (*p && cc::isSpace(*p))
            ++p;
        if (!*p)
            return words;
        // p stands on a unit that is not white space, so a new word begins. " ab c " gives 2: the
        // spaces at either end open no word.
        ++words;
        while (*p && !cc::isSpace(*p))
            ++p;
    }
}

// The flag bits are alternatives and one hit is enough: 1 tests the first unit, 2 the last, 4
// looks for a plain space anywhere, 8 for whatever cc::isSpace accepts.
bool StrStoreW::hasWhitespace(flags_t flags) const noexcept
{
    if (length_ == 0)
        return false;
    if ((flags & 1) && cc::isHtmlSpace(buffer_[0]))
        return true;
    if ((flags & 2) && cc::isHtmlSpace(buffer_[length_ - 1]))
        return true;
    if (flags & 12) {
        for (char16_t c : view()) {
            if ((flags & 4) && c == u' ')
                return true;
            if ((flags & 8) && cc::isSpace(c))
                return true;
        }
    }
    return false;
}

bool StrStoreW::hasWhitespaceOfKind(int kind) const noexcept
{
    // front() and back() below need a text that is not empty.
    if (length_ == 0)
        return false;
    const std::u16string_view text = view();
    switch (kind) {
    case 1: return cc::isHtmlSpace(text.front());
    case 2: return cc::isHtmlSpace(text.back());
    case 3: return text.find(u' ') != std::u16string_view::npos;
    case 4: return containsHtmlWhitespace();
    // White space between two words. "a b" passes; " ab " does not, since i reaches the end after
    // the first word.
    case 5: {
        size_t i = 0;
        auto skip = [&](bool space) {
            while (i < text.size() && cc::isHtmlSpace(text[i]) == space)
                ++i;
        };
        skip(true);
        skip(false);
        if (i == text.size())
            return false;
        skip(true);
        return i < text.size();
    }
    default: return false;
    }
}

bool StrStoreW::containsHtmlWhitespace() const noexcept
{
    for (char16_t c : view())
        if (cc::isHtmlSpace(c))
            return true;
    return false;
}

bool StrStoreW::containsUppercaseAscii() const noexcept
{
    for (char16_t c : view())
        if (c >= u'A' && c <= u'Z')
            return true;
    return false;
}

bool StrStoreW::isPrintableAscii() const noexcept
{
    for (char16_t c : view())
        if (c < 0x20 || c > 0x7E)
            return false;
    return true;
}

bool StrStoreW::hasLinkedFileExtension() const noexcept
{
    static constexpr std::u16string_view kExtensions[] = {u".jpg", u".jpeg", u".gif", u".pdf",
                                                          u".png", u".exe",  u".htm", u".html"};
    if (!buffer_)
        return false;
    const std::u16string_view text = view();
    // The listed endings start with a dot, so a text without one can skip the loop.
    if (text.find(u'.') == std::u16string_view::npos)
        return false;
    for (std::u16string_view ext : kExtensions)
        if (text.size() >= ext.size() &&
            cc::equalIgnoreCaseN(text.data() + text.size() - ext.size(), ext.data(), ext.size()))
            return true;
    return false;
}

int StrStoreW::checkBase64(ErrorStoreW *status, flags_t flags) const
{
    if ((flags & 1) && containsHtmlWhitespace()) {
        // The work is done on a copy, so this string keeps its white space. The added bit 2
        // changes just the wording of the length message.
        StrStoreW stripped(*this);
        stripped.collapseWhitespace(2);
        return stripped.checkBase64Syntax(status, flags | 2);
    }
    return checkBase64Syntax(status, flags);
}

int StrStoreW::checkBase64Syntax(ErrorStoreW *status, flags_t flags) const
{
    if (length_ % 4 != 0) {
        if (status) {
            std::u16string text =
                (flags & 2) ? u"base64 string length (excluding whitespace)" : u"base64 string length";
            char digits[12];
            // to_chars writes no terminator, so the digits are appended up to r.ptr.
            const auto r = std::to_chars(digits, digits + sizeof digits, length_);
            text += u" is ";
            text.append(digits, r.ptr);
            text += u" but it must be a multiple of 4";
            status->addError(ErrorStoreW::kTextOnlyCode, text.c_str());
        }
        return 0;
    }
    const std::u16string_view text = view();
    size_t i = 0;
    while (i < text.size() && isBase64Char(text[i]))
        ++i;
    size_t padding = 0;
    while (i + padding < text.size() && text[i + padding] == u'=')
        ++padding;
    // The alphabet run and the '=' run must together cover the text. "QUI=" passes with 3 + 1
    // units; "QQ=A" stops at 3 of 4, and "A===" has too much padding. An empty text passes.
    if (i + padding == text.size() && padding <= 2)
        return 1;
    if (status)
        status->addError(ErrorStoreW::kTextOnlyCode, u"invalid base64 string");
    return 0;
}

} // namespace vtl
