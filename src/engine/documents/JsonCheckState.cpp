// The JSON checker and the engine's entry for JSON documents.
#include "engine/documents/JsonCheckState.h"

#include "core/CharClass.h"
#include "core/Exception.h"
#include "engine/base/EngineFlags.h"
#include "engine/documents/DocumentHost.h"
#include "messages/MsgStoreW.h"
#include "platform/files/FileStoreW.h"

#include <string>
#include <unordered_set>

namespace vtl {

namespace {

// Reads one JSON text by recursive descent, from check() through parseValue() to the readers of
// strings, numbers, arrays and objects, which come back to parseValue() for nested values. They
// share one cursor, position, bounded by the end of the current line; once the first line is
// entered, only skipWhiteSpace() carries it to the next one. A reader that returns false has
// already posted its error through report(), so callers just pass the false upward and the check
// ends. Problems that can be stepped over, such as a stray colon or an extra comma, are posted and
// reading goes on.
constexpr int32_t kIdEmpty = 2014071801;
constexpr int32_t kIdValue = 2014072100;
constexpr int32_t kIdColon = 2014072101;
constexpr int32_t kIdCommaOrBrace = 2014072102;
constexpr int32_t kIdAnotherPair = 2014072103;
constexpr int32_t kIdAnotherValue = 2014072104;
constexpr int32_t kIdCommaOrBracket = 2014072105;
constexpr int32_t kIdNumberDigit = 2014072106;
constexpr int32_t kIdExponentDigit = 2014072107;
constexpr int32_t kIdFractionDigit = 2014072108;
constexpr int32_t kIdExtraText = 2014072109;
constexpr int32_t kIdKeyString = 2014072110;
constexpr int32_t kIdValueString = 2014072111;
constexpr int32_t kIdDuplicateKey = 2016120100;

constexpr std::u16string_view kValueText =
    u"Expected a valid JSON value here, like 'false', 'null', 'true', or an array, number, object, or string.";
constexpr std::u16string_view kMisplacedColon = u" Is this a misplaced or extra colon?";
constexpr std::u16string_view kDecimalPoint =
    u" Note that numbers must begin with a negative sign or a digit, not a decimal point.";
constexpr std::u16string_view kTooDeep = u" Arrays and objects cannot be nested more than 512 levels deep.";
static_assert(JsonCheckState::kMaxDepth == 512, "the depth text names the bound");

constexpr std::u16string_view kStringNotEnded =
    u"It appears that the string was not ended with a double quotation mark. Note that strings must be contained "
    u"on one line and may not contain control characters like newline characters.";
constexpr std::u16string_view kControlCharacter =
    u"Found an invalid string character here. Note that control characters (like tab characters) are not allowed.";
constexpr std::u16string_view kBadBackslash =
    u"It appears that the string contains an invalid backslash sequence. Some valid sequences are \\\", \\\\, \\/, "
    u"\\b, \\f, \\n, \\r, \\t, and \\uXXXX, where XXXX is four hexadecimal digits.";

} // namespace

void setLocationLength(LocationRecord &location, int32_t n) noexcept
{
    location.charLength = n >= 1 ? n : -1;
}

// --- Reading

void JsonCheckState::enterLine(int32_t index)
{
    lineIndex = index;
    // Read where the store keeps it: asking for a string of its own would unpack every line.
    const std::u16string_view line = documentLines->getLineView(index);
    // Both callers pass an index that exists; for any other, the empty literal keeps the cursor
    // from being null.
    lineStart_ = index >= 0 && index < documentLines->getLineCount() ? line.data() : u"";
    lineEnd_ = lineStart_ + line.size();
    position = lineStart_;
}

// In document mode the end of a line is the end of the input only on the last line. Blank lines
// still ahead count as input, so skipWhiteSpace() has to run before this is asked.
bool JsonCheckState::atEndOfInput() const noexcept
{
    if (position < lineEnd_)
        return false;
    return !documentMode() || lineIndex >= lineCount_ - 1;
}

void JsonCheckState::skipWhiteSpace()
{
    // Each round eats the blanks of one line, and a used-up line leads to the next, so runs of
    // blank lines need no recursion. It stops on a character that is not blank or at the end of
    // the last line, where current() gives 0.
    for (;;) {
        while (position < lineEnd_ && cc::isSpace(*position))
            ++position;
        if (position < lineEnd_ || !documentMode() || lineIndex >= lineCount_ - 1)
            return;
        enterLine(lineIndex + 1);
    }
}

void JsonCheckState::check()
{
    if (!documentLines && !text)
        throw Exception(u"2016030901");
    if (documentMode()) {
        lineCount_ = documentLines->getLineCount();
        if (lineCount_ > 0) {
            enterLine(0);
        } else {
            lineIndex = 0;
            position = lineStart_ = lineEnd_ = u"";
        }
    } else {
        lineIndex = 0;
        lineStart_ = text->getString();
        lineEnd_ = lineStart_ + text->length();
        position = lineStart_;
    }
    skipWhiteSpace();
    // The note does not end the check: parseValue() then meets the 0 character and posts the
    // missing value as an error as well.
    if (documentMode() && atEndOfInput())
        host->printProgramMessage(226, u"JSON document is empty.", kIdEmpty);
    if (!parseValue())
        return;
    skipWhiteSpace();
    // One JSON text holds one value, so in "{} {}" the second pair of brackets is reported, once,
    // up to the end of its line.
    if (!atEndOfInput())
        report(position, kIdExtraText, u"Extra text after valid JSON found here.", kRestOfLine);
}

// The first character alone picks the reader. Callers skip white space beforehand, since a blank
// here would be reported as a missing value.
bool JsonCheckState::parseValue()
{
    // A stray colon costs one message each and the value is looked for after it.
    while (current() == u':') {
        report(position, kIdValue, {}, kValueError);
        ++position;
        skipWhiteSpace();
    }
    const char16_t c = current();
    if (c == u'"')
        return parseString(0);
    if (c == u'-' || cc::isDigit(c))
        return parseNumber();
    if (c == u't' || c == u'f' || c == u'n') {
        const std::u16string_view literal = c == u't' ? u"true" : c == u'f' ? u"false" : u"null";
        // The length test keeps the comparison inside the line. Only a prefix is compared: "trueX"
        // is read as true, and the X is left for the caller to report as unexpected.
        if (static_cast<size_t>(lineEnd_ - position) >= literal.size() &&
            std::u16string_view(position, literal.size()) == literal) {
            position += literal.size();
            return true;
        }
        report(position, kIdValue, {}, kValueError);
        return false;
    }
    if (c == u'[' || c == u'{') {
        // depth_ counts the arrays and objects now open: the 512th is entered while it is 511, and
        // the 513th is refused at 512. This bounds the recursion however many brackets the input
        // opens.
        if (depth_ >= kMaxDepth) {
            std::u16string message(kValueText);
            message += kTooDeep;
            report(position, kIdValue, message, 0);
            return false;
        }
        ++depth_;
        // The result is held back so that depth_ is lowered after a failure as well.
        const bool ok = c == u'[' ? parseArray() : parseObject();
        --depth_;
        return ok;
    }
    report(position, kIdValue, {}, kValueError);
    return false;
}

// Checks the form only and computes no value, so a number of any size passes. parseValue() calls
// it on a minus or a digit; in "-12.5e+3" it passes the minus, 12, .5 and e+3 in turn.
bool JsonCheckState::parseNumber()
{
    if (current() == u'-') {
        ++position;
        if (!cc::isDigit(current())) {
            report(position, kIdNumberDigit, u"Expected a digit for a number here.", 0);
            return false;
        }
    }
    // A leading zero is the whole integer part. In "012" the number ends after the 0, and the
    // caller then finds the 1 where it wants a separator, a closing bracket or the end.
    if (current() == u'0') {
        ++position;
    } else {
        while (cc::isDigit(current()))
            ++position;
    }
    if (current() == u'.') {
        ++position;
        // At the end of the line current() gives 0, so "1." fails here too, marked just after the
        // point.
        if (!cc::isDigit(current())) {
            report(position, kIdFractionDigit, u"Expected a digit after the '.' character here.", 0);
            return false;
        }
        while (cc::isDigit(current()))
            ++position;
    }
    if (current() == u'e' || current() == u'E') {
        ++position;
        if (current() == u'+' || current() == u'-')
            ++position;
        if (!cc::isDigit(current())) {
            report(position, kIdExponentDigit, u"Expected a digit for the exponent here.", 0);
            return false;
        }
        while (cc::isDigit(current()))
            ++position;
    }
    return true;
}

bool JsonCheckState::parseArray()
{
    ++position;
    skipWhiteSpace();
    // Tested before the loop because parseValue() would report the bracket of an empty array as a
    // missing value.
    if (current() == u']') {
        ++position;
        return true;
    }
    for (;;) {
        if (!parseValue())
            return false;
        skipWhiteSpace();
        const char16_t c = current();
        if (c == u',') {
            ++position;
            skipWhiteSpace();
            // In "[1,]" the comma promises a value that never comes. The array is still taken as
            // closed, so this costs one message and the rest of the input is read.
            if (current() == u']') {
                report(position, kIdAnotherValue,
                       u"Expected another value here. Check for an extra comma or a missing value.", 0);
                ++position;
                return true;
            }
            continue;
        }
        if (c == u']') {
            ++position;
            return true;
        }
        report(position, kIdCommaOrBracket,
               u"Expected a comma (',') or right square bracket (']') character here. Check for a missing comma or "
               u"right square bracket.",
               0);
        return false;
    }
}

bool JsonCheckState::parseObject()
{
    // A hashed set keeps the duplicate test linear in the number of keys.
    std::unordered_set<std::u16string> keys;
    // The loop returns to its top only after a comma, so a count above 0 there means a pair was
    // due: "{}" closes silently, while "{"a":1,}" is reported and then closed.
    int commas = 0;
    ++position;
    for (;;) {
        skipWhiteSpace();
        if (current() == u'}') {
            if (commas > 0)
                report(position, kIdAnotherPair,
                       u"Expected another pair (string : value) here. Check for an extra comma or a missing pair.", 0);
            ++position;
            return true;
        }
        if (!parseString(1))
            return false;
        // Keys are compared in decoded form and only within this object. The copy goes into the
        // set before the value is read, because an object nested in that value overwrites
        // lastString.
        if (!keys.insert(lastString.toU16()).second) {
            std::u16string message(u"Duplicate key \"");
            message.append(lastString.view()).append(u"\" found.");
            // The position is already past the key, so the finding marks that place without a
            // length. Unlike an extra comma, a duplicate key ends the check.
            report(position, kIdDuplicateKey, message, kNoLength);
            return false;
        }
        skipWhiteSpace();
        if (current() != u':') {
            report(position, kIdColon, u"Expected a colon character (':') here.", 0);
            return false;
        }
        ++position;
        skipWhiteSpace();
        if (!parseValue())
            return false;
        skipWhiteSpace();
        const char16_t c = current();
        if (c == u',') {
            ++position;
            ++commas;
            continue;
        }
        if (c == u'}') {
            ++position;
            return true;
        }
        report(position, kIdCommaOrBrace,
               u"Expected a comma (',') or right curly bracket ('}') character here. Check for a missing comma or "
               u"right curly bracket.",
               0);
        return false;
    }
}

// parseJsonString() does the scanning; when it fails, end and error choose the place and the
// sentence, and mode chooses the message. A bad value always ends the check, a bad key only when
// the place does not hold a comma.
bool JsonCheckState::parseString(int mode)
{
    for (;;) {
        const char16_t *end = nullptr;
        uint8_t error = 0;
        // Only keys are decoded: value texts are never needed.
        if (StrStoreW::parseJsonString(mode == 1 ? &lastString : nullptr, position, &end, &error, 1)) {
            position = end;
            return true;
        }
        const char16_t *place = position;
        std::u16string_view sentence;
        uint32_t flags = 0;
        if (end) {
            place = end;
            // The backslash test comes first, so that sentence wins even when the scan stopped at
            // the end of the line.
            if (error & 2) {
                sentence = kBadBackslash;
                flags = kTwoCharacters;
            } else if (end >= lineEnd_) {
                sentence = kStringNotEnded;
            } else {
                sentence = kControlCharacter;
            }
        }
        // charAt() gives 0 at the end of the line, so neither the hints nor the retry test below
        // reads past it.
        const char16_t at = charAt(place);
        if (mode == 0) {
            std::u16string message(u"Expected a valid JSON string here.");
            if (!sentence.empty())
                message.append(u" ").append(sentence);
            report(place, kIdValueString, message, flags);
            return false;
        }
        if (sentence.empty()) {
            if (at == u',')
                sentence = u"Is this an extra comma?";
            else if (cc::isAsciiLetter(at))
                sentence = u"Is this a string that should be in double quotes?";
        }
        std::u16string message(u"Expected a valid JSON string here for a pair (string : value).");
        if (!sentence.empty())
            message.append(u" ").append(sentence);
        report(place, kIdKeyString, message, flags);
        // A comma at place means place is before lineEnd_, so place + 1 stays within the line.
        // Each retry moves forward, so a run of commas comes to an end.
        if (at != u',')
            return false;
        // An extra comma costs one message and the key is looked for after it.
        position = place + 1;
        skipWhiteSpace();
    }
}

// --- Reporting

void JsonCheckState::report(const char16_t *at, int32_t msgId, std::u16string_view message, uint32_t flags)
{
    // Declared outside the block because message becomes a view of it and is read again at the
    // post.
    std::u16string valueText;
    if (flags & kValueError) {
        msgId = kIdValue;
        valueText = kValueText;
        const char16_t c = at ? charAt(at) : u'\0';
        if (c == u':')
            valueText += kMisplacedColon;
        else if (c == u'.')
            valueText += kDecimalPoint;
        message = valueText;
    }
    // The order decides when several flags are set: two characters, then the rest of the line,
    // then no length. With none of them one character is marked.
    auto lengthByFlags = [&](LocationRecord &where, int32_t restOfLine) {
        if (flags & kTwoCharacters)
            setLocationLength(where, 2);
        else if (flags & kRestOfLine)
            setLocationLength(where, restOfLine);
        else if (flags & kNoLength)
            where.charLength = -1;
        else
            setLocationLength(where, 1);
    };
    LocationRecord where;
    if (documentMode()) {
        if (lineIndex >= 0 && lineIndex < documentLines->getLineCount()) {
            where.lineNum = lineIndex + 1;
            where.charNum = at ? static_cast<int32_t>(at - lineStart_) + 1 : 1;
            // At the very end of a line the rest is 0 characters long, which setLocationLength()
            // turns into -1.
            lengthByFlags(where, at ? static_cast<int32_t>(lineEnd_ - at) : -1);
        }
    } else if (at) {
        // For the rest of the line the length is left to getLocation(); otherwise it is set from
        // the flags afterwards. The -1 passed there goes unused, as that branch runs only without
        // kRestOfLine.
        if (flags & kRestOfLine) {
            text->getLocation(where, at, 1);
        } else {
            text->getLocation(where, at, 0);
            lengthByFlags(where, -1);
        }
    }
    const uint32_t type = (flags & kWarning) ? findingtype::kWarning : findingtype::kError;
    const int32_t taken =
        host->postMessage(&errorObject, postoption::kPost, msgId, type, {}, StrStoreW(message), &where);
    // A bit is added only when there is a store and the answer is kListed, so postedFlags tells
    // what was listed, not what was attempted.
    if (host->store() && taken == MsgStoreW::kListed)
        postedFlags |= (flags & kWarning) ? kPostedWarning : kPostedError;
}

// --- The engine's entry

void checkJsonDocument(DocumentHost &host)
{
    // Without document lines the check is skipped quietly, so the exception check() raises for
    // missing input cannot come from here. The null text selects document mode, and the state,
    // with its postedFlags, lasts for this one check.
    const FileStoreW *document = host.jobDocument();
    if (!document)
        return;
    JsonCheckState state(host, document, nullptr);
    state.check();
}

} // namespace vtl
