/*
 * Checks an "sms:" link by moving one cursor, pos_, over the scheme, the recipients between commas
 * and then the fields after "?". Each recipient is first read without a status, just to learn
 * whether it is well formed; one that fails is read again into a local store, so that its problems
 * become a single message. A refused parameter leaves the cursor on its ";", and validate refuses
 * whatever character the recipients leave unread. A null status is allowed and merely drops the
 * messages.
 */
#include "validators/SmsUri.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"

#include <string_view>

namespace vtl {

namespace {

// Holds ",", ";" and "?", which elsewhere end a number or a parameter, so a subaddress runs on
// over them: in "5;isub=1,6?body=x" everything after "isub=" is the subaddress.
constexpr std::u16string_view kSubaddressMarks = u"!'()*-._~$&+,/:;=?@";
// Without ",", ";" and "?", so a value stops where the next parameter, recipient or the fields
// begin.
constexpr std::u16string_view kParameterValueMarks = u"!$&'()*+-./:[]_~";
// Used for field names and field values alike; "=" and "&" are left out because they end them.
constexpr std::u16string_view kFieldMarks = u"-._~";

// The bound keeps both digits inside the text, so a cut-off "%4" at the end is no escape.
bool isPercentEscape(std::u16string_view text, size_t i) noexcept
{
    return i + 2 < text.size() && text[i] == u'%' && cc::isHexDigit(text[i + 1]) && cc::isHexDigit(text[i + 2]);
}

bool isMark(char16_t c, std::u16string_view marks) noexcept
{
    return marks.find(c) != std::u16string_view::npos;
}

// Reads the URI from a cursor; each reading adds its problems to the status it is given.
class SmsReader {
public:
    explicit SmsReader(std::u16string_view text) : text_(text) {}

    bool validate(ErrorStoreW *status);

private:
    // Counts of one number.
    struct Counts {
        int opening = 0;
        int closing = 0;
        // Decimal digits of the number itself; readParameter steps over an extension's digits and
        // parentheses without counting them.
        int digits = 0;
        int subaddresses = 0;
        int extensions = 0;
    };

    // U+0000 at the end belongs to no accepted set, so the reading loops stop there without a
    // bounds test of their own.
    char16_t peek() const noexcept { return pos_ < text_.size() ? text_[pos_] : u'\0'; }
    bool atEnd() const noexcept { return pos_ >= text_.size(); }
    size_t skipRun(std::u16string_view marks) noexcept;
    // At "-", "." or a parenthesis (counted): true; the caller steps over it.
    bool takeVisualSeparator(Counts &counts) const noexcept;
    static void add(ErrorStoreW *status, const StrStoreW &message);
    static void add(ErrorStoreW *status, const char16_t *message);
    bool readRecipient(ErrorStoreW *status);
    bool readNumber(ErrorStoreW *status);
    bool readParameter(ErrorStoreW *status, Counts &counts);
    bool readFields(ErrorStoreW *status);
    StrStoreW invalidCharacter(const char16_t *what) const;

    std::u16string_view text_;
    // Moves only over characters already seen, so it stays within text_.size(), which
    // text_.substr(pos_) relies on.
    size_t pos_ = 0;
};

// Ask once per character: a second call on the same parenthesis would count it twice and upset the
// balance.
bool SmsReader::takeVisualSeparator(Counts &counts) const noexcept
{
    const char16_t c = peek();
    if (c == u'(')
        ++counts.opening;
    else if (c == u')')
        ++counts.closing;
    else if (c != u'-' && c != u'.')
        return false;
    return true;
}

// Returns the characters passed, an escape counting as three; callers that need a value take 0 as
// missing.
size_t SmsReader::skipRun(std::u16string_view marks) noexcept
{
    const size_t start = pos_;
    while (!atEnd()) {
        if (cc::isAlnum(peek()) || isMark(peek(), marks))
            ++pos_;
        else if (isPercentEscape(text_, pos_))
            pos_ += 3;
        else
            break;
    }
    return pos_ - start;
}

void SmsReader::add(ErrorStoreW *status, const StrStoreW &message)
{
    if (status)
        status->addError(ErrorStoreW::kTextOnlyCode, message.getString());
}

void SmsReader::add(ErrorStoreW *status, const char16_t *message)
{
    if (status)
        status->addError(ErrorStoreW::kTextOnlyCode, message);
}

StrStoreW SmsReader::invalidCharacter(const char16_t *what) const
{
    StrStoreW message;
    message << what << u" '" << peek() << u"'";
    return message;
}

bool SmsReader::validate(ErrorStoreW *status)
{
    if (!cc::startsWithNoCase(text_, u"sms:")) {
        add(status, u"does not start with \"sms:\" (case-insensitive)");
        return false;
    }
    pos_ = 4;
    if (!readRecipient(status))
        return false;
    while (peek() == u',') {
        // The comma's place is kept so that the cursor can return to it when no recipient follows.
        // For "sms:5," without a status, the final check then meets the comma and refuses it.
        const size_t comma = pos_++;
        if (!readRecipient(status)) {
            pos_ = comma;
            break;
        }
    }
    // With a status, readRecipient can return true after adding problems, so that later numbers
    // are read too; the store therefore decides here, before the fields.
    if (status && status->hasError())
        return false;
    if (atEnd())
        return true;
    if (peek() == u'?') {
        ++pos_;
        if (atEnd()) {
            add(status, u"missing field after '?'");
            return false;
        }
        if (!readFields(status))
            return false;
        if (atEnd())
            return true;
    }
    // Reached when the recipients stop at something other than "?" or the end, as at the space in
    // "sms:5 6".
    StrStoreW message = invalidCharacter(u"invalid character");
    message << u" found";
    add(status, message);
    return false;
}

// Returns whether reading may go on, not whether the number was faultless: on the second reading,
// countable problems such as a doubled extension are reported and still give true.
bool SmsReader::readRecipient(ErrorStoreW *status)
{
    const size_t start = pos_;
    if (readNumber(nullptr))
        return true;
    if (!status)
        return false;
    pos_ = start;
    // A store of its own keeps this number's problems apart, so they can be put behind the
    // number's text.
    ErrorStoreW problems;
    const bool read = readNumber(&problems);
    std::u16string_view number = text_.substr(start);
    // The quoted text is cut at the first "," or "?", wherever the reading itself stopped.
    number = number.substr(0, number.find(u','));
    number = number.substr(0, number.find(u'?'));
    StrStoreW message;
    if (!number.empty())
        message << u"error in number \"" << number << u"\"";
    if (const StrStoreW *problem = problems.text()) {
        if (!message.isEmpty())
            message << u": ";
        message << *problem;
    }
    if (!message.isEmpty())
        add(status, message);
    return read;
}

bool SmsReader::readNumber(ErrorStoreW *status)
{
    Counts counts;
    const size_t start = pos_;
    if (atEnd()) {
        add(status, u"missing phone number");
        return false;
    }
    const bool global = peek() == u'+';
    if (global) {
        ++pos_;
        // Until the first digit only visual separators may stand.
        while (takeVisualSeparator(counts))
            ++pos_;
        // Fails without a message, since the caller quotes the number anyway; "+-" becomes: error
        // in number "+-".
        if (!cc::isAsciiDigit(peek())) {
            pos_ = start;
            return false;
        }
        for (;; ++pos_) {
            if (cc::isAsciiDigit(peek()))
                ++counts.digits;
            else if (!takeVisualSeparator(counts))
                break;
        }
    } else {
        // A local number may also hold "#", "*" and the letters A to F; the separator test comes
        // last because it counts.
        for (;; ++pos_) {
            const char16_t c = peek();
            if (cc::isAsciiDigit(c))
                ++counts.digits;
            else if (!(c == u'#' || c == u'*' || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f') ||
                       takeVisualSeparator(counts)))
                break;
        }
        if (pos_ == start)
            return false;
    }
    // A refused parameter ends the loop with the cursor on its ";" but does not make the number
    // fail; validate then finds the ";" unread.
    while (peek() == u';' && readParameter(status, counts))
        continue;
    bool valid = true;
    // With a status the problem is recorded and valid stays true, so all four checks can report;
    // without one, the result alone carries the failure.
    auto problem = [&](const StrStoreW &message) {
        if (status)
            add(status, message);
        else
            valid = false;
    };
    if (counts.extensions > 1)
        problem(StrStoreW(u"the extension appears more than once"));
    if (counts.subaddresses > 1)
        problem(StrStoreW(u"the ISDN subaddress appears more than once"));
    if (counts.opening != counts.closing)
        problem(StrStoreW(u"mismatched parenthesis"));
    // Looks at the character right after "+". For "+1-555-0100" digits is 8, which gives "expected
    // 11 digits in phone number but has only 8".
    if (global && start + 1 < text_.size() && text_[start + 1] == u'1' && counts.digits != 11) {
        StrStoreW message;
        message << u"expected 11 digits in phone number but has " << (counts.digits < 11 ? u"only " : u"")
                << counts.digits;
        problem(message);
    }
    return valid;
}

bool SmsReader::readParameter(ErrorStoreW *status, Counts &counts)
{
    const size_t semicolon = pos_;
    const std::u16string_view rest = text_.substr(pos_);
    if (cc::startsWithNoCase(rest, u";ext=")) {
        ++counts.extensions;
        pos_ += 5;
        const size_t value = pos_;
        while (cc::isAsciiDigit(peek()) || peek() == u'(' || peek() == u')' || peek() == u'-' || peek() == u'.')
            ++pos_;
        if (pos_ > value)
            return true;
        // Without a status, an unusable value is no failure yet: the cursor goes back to ";" and
        // the text is tried as a general parameter. So in "5;ext=x1" the name is "ext" and the
        // value "x1", and it is accepted, though the extension stays counted.
        if (status) {
            add(status, u"bad or missing value for \"ext\"");
            return true;
        }
        pos_ = semicolon;
    } else if (cc::startsWithNoCase(rest, u";isub=")) {
        ++counts.subaddresses;
        pos_ += 6;
        if (skipRun(kSubaddressMarks) > 0)
            return true;
        if (status) {
            add(status, u"bad or missing value for \"isub\"");
            return true;
        }
        pos_ = semicolon;
    }
    ++pos_;
    const size_t name = pos_;
    while (cc::isAlnum(peek()) || peek() == u'-')
        ++pos_;
    if (pos_ == name) {
        pos_ = semicolon;
        return false;
    }
    // A parameter may be a bare name; once "=" stands there, a value of at least one character is
    // required.
    if (peek() != u'=')
        return true;
    ++pos_;
    if (skipRun(kParameterValueMarks) > 0)
        return true;
    add(status, u"bad or missing value for a parameter value");
    // The parameter is not taken: what follows its ";" is left for the caller to refuse.
    pos_ = semicolon;
    return false;
}

// Returns true only at the end of the text; every other way out is a refusal.
bool SmsReader::readFields(ErrorStoreW *status)
{
    int bodies = 0;
    for (;;) {
        // A name has no escapes.
        const size_t name = pos_;
        while (cc::isAlnum(peek()) || isMark(peek(), kFieldMarks))
            ++pos_;
        if (pos_ == name)
            return false;
        // The name is compared ignoring case, so "body=a&BODY=b" is refused at the second name.
        if (cc::equalsNoCase(text_.substr(name, pos_ - name), u"body") && ++bodies > 1) {
            add(status, u"more than one 'body' field specified");
            return false;
        }
        if (atEnd()) {
            add(status, u"missing '=' after field name");
            return false;
        }
        if (peek() != u'=') {
            add(status, invalidCharacter(u"invalid field name character"));
            return false;
        }
        ++pos_;
        // The count is ignored because a field's value may be empty, as in "?body=".
        skipRun(kFieldMarks);
        if (atEnd())
            return true;
        if (peek() != u'&') {
            StrStoreW message = invalidCharacter(u"invalid field value character");
            message << u" found";
            const char16_t c = peek();
            // Two hex digits can show a character up to 0xFF only; a space, 0x20, gives the hint
            // "%20".
            if (c <= 0xFF) {
                static constexpr char16_t kHex[] = u"0123456789abcdef";
                message << u" (may need to be percent-encoded with %" << kHex[c >> 4] << kHex[c & 0xF] << u")";
            }
            add(status, message);
            return false;
        }
        ++pos_;
        if (atEnd()) {
            add(status, u"missing field after '&'");
            return false;
        }
    }
}

} // namespace

bool validateSmsUri(const char16_t *uri, ErrorStoreW *status)
{
    // A null pointer cannot become a string_view, so it is answered here with the message for a
    // wrong scheme.
    if (!uri) {
        if (status)
            status->addError(ErrorStoreW::kTextOnlyCode, u"does not start with \"sms:\" (case-insensitive)");
        return false;
    }
    return SmsReader(std::u16string_view(uri)).validate(status);
}

} // namespace vtl
