/*
 * Checks a "tel:" link and sorts what it finds into errors, warnings and notes. checkTelUri resets
 * the object, stores the trimmed text and reaches check through checkTelUriSyntax; the reading
 * methods then share one cursor, the counters and the flags. Reading stops at the first error, and
 * check judges the totals only after the number and its parameters have been read. Because the
 * counters pile up during reading, the reset has to come before each check.
 */
#include "validators/ValueCheckResult.h"

#include "core/CharClass.h"

namespace vtl {

namespace {

constexpr std::u16string_view kPhoneContext = u";phone-context=";

bool isUriMark(char16_t c, std::u16string_view marks) noexcept
{
    return marks.find(c) != std::u16string_view::npos;
}

// A %-escape at position i: "%" and two hex digits.
bool isPercentEscape(std::u16string_view text, size_t i) noexcept
{
    return i + 2 < text.size() && text[i] == u'%' && cc::isHexDigit(text[i + 1]) && cc::isHexDigit(text[i + 2]);
}

// Steps over a run of characters of the set (letters and digits with the marks, and %-escapes);
// the number of characters read.
size_t skipUriRun(std::u16string_view text, size_t &i, std::u16string_view marks) noexcept
{
    const size_t start = i;
    while (i < text.size()) {
        if (cc::isAlnum(text[i]) || isUriMark(text[i], marks))
            ++i;
        else if (isPercentEscape(text, i))
            i += 3;
        else
            break;
    }
    return i - start;
}

// Includes ",", ";" and "?", so a subaddress runs on over characters that would end an ordinary
// parameter value.
constexpr std::u16string_view kSubaddressMarks = u"!$&'()*+,-./:;=?@_~";
constexpr std::u16string_view kParameterValueMarks = u"!$&'()*+-./:[]_~";

} // namespace

void ValueCheckResult::checkTelUri(const StrStoreW &uri)
{
    // Everything from an earlier check is cleared, so one object can be used for several links.
    notes = ErrorStoreW();
    errors = ErrorStoreW();
    warnings = ErrorStoreW();
    firstDigit = 0;
    partDigits = totalDigits = hexDigits = separators = subaddressChars = 0;
    openingParens = closingParens = 0;
    cursor = 0;
    // Stays true unless a phone context is met whose rest is left unread; check then skips its
    // test for extra characters.
    trailingText = true;
    lastMessageId = -1;
    flags = 0;
    text = uri;
    text.trimWhitespace(0);
    checkTelUriSyntax(*this);
}

void checkTelUriSyntax(ValueCheckResult &result)
{
    result.check();
}

// U+0000 past the end is in no accepted set, so the digit loops end there by themselves.
char16_t ValueCheckResult::peek(size_t ahead) const noexcept
{
    const std::u16string_view view = text.view();
    return cursor + ahead < view.size() ? view[cursor + ahead] : u'\0';
}

// The store receives just the text; the number goes to lastMessageId, where a later error or
// warning replaces it.
void ValueCheckResult::addError(int32_t id, const StrStoreW &message)
{
    errors.addError(ErrorStoreW::kTextOnlyCode, message.getString());
    lastMessageId = id;
}

void ValueCheckResult::addWarning(int32_t id, const StrStoreW &message)
{
    warnings.addError(ErrorStoreW::kTextOnlyCode, message.getString());
    lastMessageId = id;
}

// The substr needs a cursor no greater than the text's size; the readers keep to this by stepping
// only over characters they have seen.
bool ValueCheckResult::atPhoneContext() const noexcept
{
    return cc::startsWithNoCase(text.view().substr(cursor), kPhoneContext);
}

// The order decides which single finding is reported: scheme, empty number, reading errors,
// leftover text, missing digits, digit count, then parentheses. Notes are added only when none of
// these applied.
void ValueCheckResult::check()
{
    const std::u16string_view view = text.view();
    if (!cc::startsWithNoCase(view, u"tel:")) {
        addError(2018012504, StrStoreW(u"does not begin with tel:"));
        return;
    }
    cursor = 4;
    if (atEnd()) {
        addError(2018012503, StrStoreW(u"missing telephone number after tel:"));
        return;
    }
    readSubscriber();
    if (errors.hasError())
        return;
    // Comes before the test for missing digits, so "tel:xyz" is reported as extra characters
    // "xyz".
    if (trailingText && !atEnd()) {
        StrStoreW rest(view.substr(cursor));
        rest.truncateWithEllipsis(32);
        StrStoreW message;
        message << u"extra characters \"" << rest << u"\" after the telephone number";
        addError(2018012514, message);
        return;
    }
    // Reached by text that was wholly read yet holds no decimal digit before its parameters, such
    // as "tel:*#" or "tel:abc", whose letters are hexadecimal digits.
    if (flags & kNoLocalDigit) {
        addError(2018012507, StrStoreW(u"missing required digit(s)"));
        return;
    }
    if (flags & kGlobalNumber) {
        StrStoreW message;
        // A first digit 1 has its own exact length, and the general limits of 8 and 15 are not
        // tried after it fails. "tel:+1-555-0100" has 8 digits and gives "but has only 8";
        // "tel:+44123" has 5 and falls below the minimum.
        if (firstDigit == u'1' && totalDigits != 11) {
            message << u"expected 11 digits (including country code) in phone number but has "
                    << (totalDigits < 11 ? u"only " : u"") << static_cast<int>(totalDigits);
            addError(2018012703, message);
        } else if (totalDigits < 8) {
            message << u"not enough digits (expected a minimum of 8 digits but only has "
                    << static_cast<int>(totalDigits) << u")";
            addError(2018012516, message);
        } else if (totalDigits > 15) {
            message << u"too many digits (expected a maximum of 15 digits but has " << static_cast<int>(totalDigits)
                    << u")";
            addError(2018012517, message);
        }
    }
    // A number already faulted for its length gets no further remark.
    if (errors.hasError() || warnings.hasError())
        return;
    if (openingParens != closingParens) {
        StrStoreW message;
        message << u"mismatched parentheses (" << static_cast<int>(openingParens) << u" left, "
                << static_cast<int>(closingParens) << u" right)";
        addWarning(2018012505, message);
        return;
    }
    if (!(flags & kGlobalNumber))
        notes.addError(ErrorStoreW::kTextOnlyCode, u"not international (no '+' with an international call prefix)");
    if (hexDigits > 0)
        notes.addError(ErrorStoreW::kTextOnlyCode, u"contains hexadecimal phone digits");
}

void ValueCheckResult::readSubscriber()
{
    if (peek() == u'+') {
        flags |= kGlobalNumber;
        readGlobalDigits();
        // A global number has no special rule for ";phone-context=", so false lets readParameter
        // take it like any named parameter.
        if (!errors.hasError())
            readParameters(false);
        return;
    }
    readLocalDigits();
    // Must be tested before a phone context is read: in "tel:*;phone-context=+1" readGlobalDigits
    // sets firstDigit later, though the local part has no digit.
    if (firstDigit == 0)
        flags |= kNoLocalDigit;
    // ";phone-context=" belongs to local numbers; each one met is read by its own rule.
    while (!errors.hasError()) {
        readParameters(true);
        if (errors.hasError() || !atPhoneContext())
            break;
        readPhoneContext();
        // The rest of the text was left unread on purpose, so looking for more parameters in it
        // would make no sense.
        if (!trailingText)
            break;
    }
}

// Expects the cursor on "+". It serves both the number itself and a phone context that begins with
// "+"; the latter does not set kGlobalNumber, so its digits never bring on the length limits in
// check.
void ValueCheckResult::readGlobalDigits()
{
    ++cursor;
    if (atEnd()) {
        addError(2018012506, StrStoreW(u"missing global telephone number after +"));
        return;
    }
    // Starts again for this number alone, so digits read earlier cannot stand in for missing ones,
    // while totalDigits goes on adding up.
    partDigits = 0;
    for (;; ++cursor) {
        const char16_t c = peek();
        if (cc::isAsciiDigit(c)) {
            if (!firstDigit)
                firstDigit = c;
            ++partDigits;
            ++totalDigits;
        } else if (!takeVisualSeparator(c)) {
            break;
        }
    }
    if (partDigits == 0)
        addError(2018012507, StrStoreW(u"missing required digit(s)"));
}

void ValueCheckResult::readLocalDigits()
{
    for (;; ++cursor) {
        const char16_t c = peek();
        if (cc::isAsciiDigit(c)) {
            if (!firstDigit)
                firstDigit = c;
            // Letters A to F raise totalDigits as well but leave firstDigit at 0, so they do not
            // meet the need for a decimal digit.
            ++totalDigits;
        } else if ((c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f')) {
            ++totalDigits;
            ++hexDigits;
        } else if (c == u'*' || c == u'#') {
            ++separators;
        } else if (!takeVisualSeparator(c)) {
            break;
        }
    }
}

// Counts the character but does not move; the loop of the caller steps on. The two parenthesis
// counts are compared in check by number, not by nesting.
bool ValueCheckResult::takeVisualSeparator(char16_t c) noexcept
{
    if (c == u'-' || c == u'.')
        ++separators;
    else if (c == u'(')
        ++openingParens;
    else if (c == u')')
        ++closingParens;
    else
        return false;
    return true;
}

void ValueCheckResult::readParameters(bool stopAtPhoneContext)
{
    // Each round passes at least the ";", so the loop ends; an error stops it with the cursor
    // wherever the fault was met.
    while (!errors.hasError() && peek() == u';' && !(stopAtPhoneContext && atPhoneContext()))
        readParameter();
}

// Expects the cursor on ";". The two known names are tried first because their values have rules
// of their own; anything else is a name with an optional value.
void ValueCheckResult::readParameter()
{
    const std::u16string_view view = text.view();
    const std::u16string_view rest = view.substr(cursor);
    if (cc::startsWithNoCase(rest, u";ext=")) {
        cursor += 5;
        partDigits = 0;
        for (;; ++cursor) {
            const char16_t c = peek();
            if (cc::isAsciiDigit(c))
                ++partDigits;
            else if (c != u'-' && c != u'.' && c != u'(' && c != u')')
                break;
        }
        if (partDigits == 0 && !errors.hasError())
            addError(2018012508, StrStoreW(u"missing extension after ;ext="));
        // The test for an earlier error keeps a repeated and empty extension to one message; the
        // flag is set afterwards, or the first extension would count as a repeat.
        if ((flags & kExtensionSeen) && !errors.hasError())
            addError(2018012700, StrStoreW(u"the ext parameter appears more than once"));
        flags |= kExtensionSeen;
        return;
    }
    if (cc::startsWithNoCase(rest, u";isub=")) {
        cursor += 6;
        subaddressChars = static_cast<uint32_t>(skipUriRun(view, cursor, kSubaddressMarks));
        if (subaddressChars == 0)
            addError(2018012509, StrStoreW(u"missing subaddress after ;isub="));
        if ((flags & kSubaddressSeen) && !errors.hasError())
            addError(2018012701, StrStoreW(u"the ISDN subaddress parameter appears more than once"));
        flags |= kSubaddressSeen;
        return;
    }
    ++cursor;
    if (atEnd()) {
        addError(2018012510, StrStoreW(u"missing parameter name after ';'"));
        return;
    }
    const size_t nameStart = cursor;
    while (cc::isAlnum(peek()) || peek() == u'-')
        ++cursor;
    if (cursor == nameStart) {
        addError(2018012513, StrStoreW(u"bad parameter name after ';'"));
        return;
    }
    // A bare name is enough. If an unexpected character ended it, as the space in ";a b", the
    // cursor stays there and check reports the rest as extra characters.
    if (peek() != u'=')
        return;
    ++cursor;
    if (atEnd()) {
        addError(2018012511, StrStoreW(u"missing parameter value after '='"));
        return;
    }
    if (skipUriRun(view, cursor, kParameterValueMarks) == 0)
        addError(2018012512, StrStoreW(u"bad parameter value after '='"));
}

// Called with the cursor on ";phone-context=". A missing descriptor is reported before a repeated
// one, and either ends the reading.
void ValueCheckResult::readPhoneContext()
{
    cursor += kPhoneContext.size();
    if (atEnd())
        addError(2018012515, StrStoreW(u"missing descriptor after ;phone-content="));
    if ((flags & kPhoneContextSeen) && !errors.hasError())
        addError(2018012702, StrStoreW(u"the phone-context parameter appears more than once"));
    flags |= kPhoneContextSeen;
    if (errors.hasError())
        return;
    // A descriptor beginning with "+" is read as a number, and further parameters may follow it.
    // Any other, such as a domain name, is accepted unread together with everything behind it.
    if (peek() == u'+')
        readGlobalDigits();
    else
        trailingText = false;
}

} // namespace vtl
