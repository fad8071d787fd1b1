/*
 * Fills and reads the record of one finding: its place, type, text, category and repeats. The
 * set() overloads store the plain fields and pass the text to setText(), which picks the English
 * part of a language block and then reads the bracketed numbers at its start. Repeats are gathered
 * with addRepeat() and written into the text by buildRepeatText(), which must come after the text
 * is set. The readers at the end derive display text, WCAG references and names from what is
 * stored, without changing the record.
 */
#include "messages/MsgClass.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/NumberSyntax.h"
#include "language/Lexer.h"

namespace vtl {

namespace {

// The first index is the letter case, the second the type; column 0 stands for a type that is not
// known.
constexpr const char16_t *kTypeNames[3][5] = {
    {u"Unknown", u"Error", u"Warning", u"Comment", u"Message"},
    {u"unknown", u"error", u"warning", u"comment", u"message"},
    {u"UNKNOWN", u"ERROR", u"WARNING", u"COMMENT", u"MESSAGE"},
};

struct SourceName {
    uint32_t bit;
    const char16_t *name;
};

// The order in which the source bits are tested.
constexpr SourceName kSourceNames[] = {
    {msggroup::kCss, u"CSS"},
    {msggroup::kAccessibility, u"Accessibility"},
    {msggroup::kJavaScriptLint, u"JavaScript Lint"},
    {msggroup::kTidy, u"HTML Tidy"},
    {msggroup::kPhp, u"PHP"},
    {msggroup::kNsgmls, u"Nsgmls"},
    {msggroup::kJsLint, u"JSLint"},
    {msggroup::kXml, u"XML"},
    {msggroup::kJsHint, u"JSHint"},
};

bool isDigitAt(std::u16string_view t, size_t i) noexcept
{
    return i < t.size() && cc::isAsciiDigit(t[i]);
}

// wcstol over a view: the view is copied so the reader stops at its end.
int32_t leadingLong(std::u16string_view t, size_t from)
{
    // The start is clamped because substr throws when it lies past the end; at the end the copy is
    // just empty.
    std::u16string copy(t.substr(from < t.size() ? from : t.size()));
    return wideToLong(copy.c_str(), nullptr);
}

// Whether the text holds a 0 unit: a C-string reader would stop there.
bool holdsZeroUnit(std::u16string_view t) noexcept
{
    return t.find(char16_t(0)) != std::u16string_view::npos;
}

} // namespace

const char16_t *msgTypeName(int32_t type, TypeNameCase nameCase) noexcept
{
    const int row = nameCase == TypeNameCase::Capitalised ? 0 : nameCase == TypeNameCase::Lower ? 1 : 2;
    // Type 2 in lower case gives "warning"; type 9 goes to column 0 and gives "unknown".
    return kTypeNames[row][type >= 1 && type <= 4 ? type : 0];
}

MsgClass::~MsgClass() = default;

void MsgClass::setFields(const LocationRecord *where, int32_t sequenceNumber, int32_t number, int32_t msgType,
                         int32_t id) noexcept
{
    // A null place keeps the location the record already has.
    if (where)
        location = *where;
    sequence = sequenceNumber;
    msgNumber = number;
    type = msgType;
    msgId = id;
}

void MsgClass::set(const LocationRecord *where, int32_t sequenceNumber, int32_t number, int32_t msgType,
                   const char16_t *message, int32_t id)
{
    setFields(where, sequenceNumber, number, msgType, id);
    setText(message ? std::u16string_view(message) : std::u16string_view());
}

void MsgClass::set(const LocationRecord *where, int32_t sequenceNumber, int32_t number, int32_t msgType,
                   StrStoreW &&message, int32_t id)
{
    setFields(where, sequenceNumber, number, msgType, id);
    setText(std::move(message));
}

// A null message counts as empty text. A null category counts as an empty name, which removes any
// category the record had; the overloads without a category leave it alone.
void MsgClass::set(const LocationRecord *where, int32_t sequenceNumber, int32_t number, int32_t msgType,
                   const StrStoreW *message, const StrStoreW *categoryName, int32_t id)
{
    set(where, sequenceNumber, number, msgType, message ? message->view() : std::u16string_view(),
        categoryName ? categoryName->view() : std::u16string_view(), id);
}

void MsgClass::set(const LocationRecord *where, int32_t sequenceNumber, int32_t number, int32_t msgType,
                   std::u16string_view message, std::u16string_view categoryName, int32_t id)
{
    setFields(where, sequenceNumber, number, msgType, id);
    setCategory(categoryName);
    setText(message);
}

// Plain text is copied whole, leading spaces included. A text that starts with "{" is read as
// pairs of key, ":" and value, and the value after ENGLISH is kept: in {FRENCH: x ENGLISH: y} the
// first round passes over x and the second stores y. A block without an ENGLISH key leaves output
// empty.
void MsgClass::selectLanguageText(StrStoreW &output, std::u16string_view message)
{
    size_t i = 0;
    while (i < message.size() && cc::isSpace(message[i]))
        ++i;
    if (i == message.size() || message[i] != u'{') {
        output = message;
        return;
    }
    // Cleared before message is copied into source, so message must not be a view of output
    // itself.
    output.clear();
    const StrStoreW source(message);
    ErrorStoreW error;
    uint32_t cursor = 0;
    uint32_t flagWord = 0;
    StrStoreW token;
    auto next = [&]() { return lexToken(token, nullptr, source, cursor, flagWord, error, 0); };
    if (!next() || token.view() != u"{") {
        output = message;
        return;
    }
    StrStoreW english;
    StrStoreW key;
    // Each round reads at least one token, and the lexer gives only empty tokens at the end,
    // which fail the ":" test: the loop ends.
    for (;;) {
        if (!next())
            break;
        // Copied because the next calls of next() overwrite token.
        key = token;
        if (key.equalsNoCase(u"}"))
            break;
        // A key without ":" ends the reading, so a damaged block yields nothing from that point
        // on.
        if (!next() || token.view() != u":")
            break;
        if (!next())
            break;
        if (key.equalsNoCase(u"ENGLISH")) {
            english = token;
            output = token;
            break;
        }
    }
    if (output.isEmpty())
        output = english;
}

void MsgClass::setText(std::u16string_view message)
{
    if (message.empty()) {
        text.clear();
        bracketNumber1 = -1;
        bracketNumber2 = -1;
        return;
    }
    selectLanguageText(text, message);
    readBracketNumbers();
}

// Takes over the caller's block instead of copying when that is worthwhile, else falls back to the
// copying overload. The text ends at the first 0 unit, as it would for a reader of C strings.
void MsgClass::setText(StrStoreW &&message)
{
    std::u16string_view t = message.view();
    if (holdsZeroUnit(t))
        t = t.substr(0, t.find(u'\0'));
    size_t lead = 0;
    while (lead < t.size() && cc::isSpace(t[lead]))
        ++lead;
    // A language block is read, a cut text copied; a block far larger than its text would stay
    // that large for as long as the record lives.
    const bool takeBlock = !t.empty() && t.size() == size_t(message.length()) &&
                           (lead == t.size() || t[lead] != u'{') && message.ownsBlock() && !message.sharesBlock() &&
                           message.capacity() <= 2 * t.size() + 64;
    // The copying overload also handles what was refused above: it resets the bracket numbers for
    // an empty text and reads a language block. t still views message, which has not been moved
    // from yet.
    if (!takeBlock) {
        setText(t);
        return;
    }
    text = std::move(message);
    readBracketNumbers();
}

// For "[12] [7] text" the first number is read from index 1 and gives 12; the "]" is at 3, a space
// at 4 and "[" at 5, so the second is read from index 6 and gives 7. Exactly one space may stand
// between the groups for the second to be read.
void MsgClass::readBracketNumbers()
{
    const std::u16string_view t = text.view();
    if (t.empty() || t[0] != u'[')
        return;
    bracketNumber1 = leadingLong(t, 1);
    const size_t close = t.find(u']', 1);
    if (close == std::u16string_view::npos)
        return;
    if (close + 2 < t.size() && cc::isSpace(t[close + 1]) && t[close + 2] == u'[')
        bracketNumber2 = leadingLong(t, close + 3);
}

void MsgClass::setCategory(std::u16string_view name)
{
    // An empty name frees the string, so a record without a category holds a null pointer, not an
    // empty string.
    if (name.empty()) {
        category.reset();
        return;
    }
    if (!category)
        category = std::make_unique<StrStoreW>(name);
    else
        *category = name;
}

void MsgClass::addRepeat(const MsgClass &other)
{
    if (!repeats)
        repeats = std::make_unique<PointerArrayManagerT<LocationRecord>>();
    // The location is copied, so other may be deleted afterwards. The unique_ptr holds the copy
    // until append has returned: if append throws, the copy is freed, and release() then stops it
    // being destroyed while the list points to it.
    auto copy = std::make_unique<LocationRecord>(other.location);
    repeats->append(copy.get());
    copy.release();
}

// Adds a sentence such as " Message repeated 2 times for (line:char): ..." to the text and keeps
// the text without it in repeatBaseText. Call it once for each text: another call would append a
// second sentence and save the first as part of the base.
void MsgClass::buildRepeatText()
{
    repeatCount = 0;
    StrStoreW list;
    const uint32_t n = repeatListCount();
    for (uint32_t i = 0; i < n; ++i) {
        const LocationRecord *r = repeats->at(i);
        // Entries without a positive line number are neither listed nor counted, so repeatCount
        // can be smaller than the list.
        if (!r || r->lineNum <= 0)
            continue;
        if (repeatCount > 0)
            list += u", ";
        ++repeatCount;
        r->appendLineChar(list);
    }
    // With nothing to list, text and repeatBaseText stay as they were.
    if (repeatCount <= 0)
        return;
    repeatBaseText = std::make_unique<StrStoreW>(text);
    text += u" Message repeated ";
    text += StrStoreW(static_cast<uint32_t>(repeatCount));
    text += u" time";
    if (repeatCount != 1)
        text += u"s";
    text += u" for (line:char): ";
    text += list;
    text += u".";
}

// Gives the index where the text proper begins, after at most two number groups: 9 for "[12] [7]
// text", 5 for "[12] [JSHint] x" and 0 for "[JSHint] x".
size_t MsgClass::displayTextStart(std::u16string_view t) noexcept
{
    // Only bracketed numbers ("[12] ") are report furniture: a bracketed source such as "[JSHint] "
    // or a WCAG reference belongs to the text.
    const auto numberGroupEnd = [&t](size_t at) -> size_t {
        // 0 can mean "no group" because a real group takes at least three characters, as in "[1]",
        // and so ends at 3 or later.
        if (at >= t.size() || t[at] != u'[' || !isDigitAt(t, at + 1))
            return 0;
        size_t i = at + 1;
        while (isDigitAt(t, i))
            ++i;
        if (i >= t.size() || t[i] != u']')
            return 0;
        ++i;
        while (i < t.size() && cc::isSpace(t[i]))
            ++i;
        return i;
    };
    const size_t first = numberGroupEnd(0);
    if (first == 0)
        return 0;
    const size_t second = numberGroupEnd(first);
    return second != 0 ? second : first;
}

StrStoreW &MsgClass::getDisplayText(StrStoreW &output) const
{
    const std::u16string_view t = text.view();
    // The start is at most the size of the text, so substr cannot throw; a text that is only
    // "[12]" gives an empty output.
    output = t.substr(displayTextStart(t));
    return output;
}

// Reads the next reference from cursor on. In "[AA,1.1.1;H37]" the level is "AA", the criterion
// "1.1.1" and the technique "H37", and cursor ends at 13, on the "]", ready for the next call.
// cursor moves only when all three parts are found, so a loop over the references has to stop when
// technique comes back empty.
void MsgClass::parseWcagReference(std::u16string_view t, int &cursor, StrStoreW &level, StrStoreW &criterion,
                                  StrStoreW &technique)
{
    level.clear();
    criterion.clear();
    technique.clear();
    const size_t from = cursor > 0 ? static_cast<size_t>(cursor) : 0;
    if (from >= t.size())
        return;
    const size_t open = t.find(u"[A", from);
    if (open == std::u16string_view::npos)
        return;
    size_t i = open + 1;
    const size_t levelStart = i;
    while (i < t.size() && t[i] == u'A')
        ++i;
    level = t.substr(levelStart, i - levelStart);
    while (i < t.size() && t[i] == u',')
        ++i;
    while (i < t.size() && t[i] == u' ')
        ++i;
    const size_t criterionStart = i;
    while (i < t.size() && (cc::isAsciiDigit(t[i]) || t[i] == u'.'))
        ++i;
    // The level may already be filled here: "[ABC]" matches "[A" and gives level "A" with the
    // other two empty.
    if (i == criterionStart)
        return;
    criterion = t.substr(criterionStart, i - criterionStart);
    while (i < t.size() && t[i] == u';')
        ++i;
    while (i < t.size() && t[i] == u' ')
        ++i;
    const size_t techniqueStart = i;
    // Without a closing "]" the technique runs to the end of the text; cursor then equals its
    // size, and the next call finds nothing.
    while (i < t.size() && t[i] != u']')
        ++i;
    if (i == techniqueStart)
        return;
    technique = t.substr(techniqueStart, i - techniqueStart);
    cursor = static_cast<int>(i);
}

const char16_t *MsgClass::getGroupName() const noexcept
{
    // Accessibility is tested first here, while kSourceNames has CSS first: a finding with both
    // bits is in group "accessibility" but has the source name "CSS".
    if (group & msggroup::kAccessibility)
        return u"accessibility";
    if (group & msggroup::kCss)
        return u"css";
    return u"normal";
}

const char16_t *MsgClass::getSourceName(uint32_t groupBits) noexcept
{
    // The first matching entry wins, so the table's order decides when several bits are set; no
    // known bit gives an empty string, not null.
    for (const SourceName &s : kSourceNames)
        if (groupBits & s.bit)
            return s.name;
    return u"";
}

// Gives back spare memory in the record's strings and repeat list without changing their contents,
// so it pays to call it once the record is complete; text added later may have to allocate again.
void MsgClass::shrink()
{
    text.shrinkToFit();
    for (StrStoreW *s : {category.get(), overrideOriginalText.get(), subjectKey.get(), repeatBaseText.get()})
        if (s)
            s->shrinkToFit();
    if (repeats)
        repeats->shrinkArrayLength();
}

} // namespace vtl
