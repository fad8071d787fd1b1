// Turning stored messages into text: templated lines, the classic and key=value report
// entries, the CSV export and the results XML (a record at a time as they are read).
#include "core/LocationText.h"
#include "core/Utf.h"
#include "messages/FormLines.h"
#include "messages/MsgClass.h"
#include "messages/MsgRender.h"
#include "messages/MsgStoreW.h"
#include "messages/Reports.h"
#include "messages/ResultClass.h"
#include "platform/text/CharTables.h"
#include "platform/xml/QzNodeClassW.h"

#include <ctime>
#include <memory>
#include <string>

namespace vtl {

namespace {

// Where the classic entry of a record of an unknown type sends the reader.
constexpr const char16_t *kSupportAddress = u"support@vantrel.org";
// Characters of a document line shown on either side of a finding.
constexpr size_t kSourceContext = 150;

// Works on a copy, so the caller's text stays as it is; the number of replaced characters is not
// passed on.
StrStoreW validText(std::u16string_view text)
{
    StrStoreW s(text);
    int replaced = 0;
    replaceInvalidCharacters(s, replaced);
    return s;
}

// The escaper fills a store of its own, so the result is built aside and then appended; what out
// already holds is kept.
void appendEscaped(StrStoreW &out, std::u16string_view text, uint32_t flags)
{
    const StrStoreW source(text);
    StrStoreW escaped;
    escaped.setHtmlEscaped(source, nullptr, flags);
    out += escaped;
}

// In markup mode escaped with the given flags, else as it is.
void appendMaybeEscaped(StrStoreW &out, std::u16string_view text, uint32_t mode, uint32_t flags)
{
    if (mode & MsgClass::kMarkupMode)
        appendEscaped(out, text, flags);
    else
        out += text;
}

// The result is a view into the same characters, so it must not outlive the string behind t. A
// text of spaces alone comes back empty.
std::u16string_view trimHtmlSpaceStart(std::u16string_view t) noexcept
{
    while (!t.empty() && cc::isHtmlSpace(t.front()))
        t.remove_prefix(1);
    return t;
}

std::u16string_view trimHtmlSpaceEnd(std::u16string_view t) noexcept
{
    while (!t.empty() && cc::isHtmlSpace(t.back()))
        t.remove_suffix(1);
    return t;
}

// The document line of the finding with the finding marked.
void appendDocSource(StrStoreW &out, const MsgClass &msg)
{
    const MsgEngineBase *engine = msg.owner ? msg.owner->engine : nullptr;
    // Without an engine, a job or a line number from 1 up there is no line to show, and out stays
    // untouched.
    if (!engine || msg.owner->getJobHandle() < 0 || msg.location.lineNum < 1)
        return;
    // Line numbers of a location count from 1, the engine's line index from 0.
    const auto lineStore = engine->documentLine(msg.location.lineNum - 1);
    if (!lineStore)
        return;
    // The column checks and the cuts below all use this validated copy, so no index can pass its
    // end. The views taken from it live only as long as it does.
    const StrStoreW line = validText(*lineStore);
    const std::u16string_view l = line.view();
    const int64_t length = static_cast<int64_t>(l.size());
    const int64_t column = msg.location.charNum;
    // A column outside the line gives no place to mark. The line is then shown without a
    // highlight, cut to its last 150 characters with "..." in front when it is longer.
    if (column < 1 || column > length) {
        if (l.size() <= kSourceContext) {
            appendEscaped(out, l, escape::kPlain);
        } else {
            out += u"...";
            appendEscaped(out, l.substr(l.size() - kSourceContext), escape::kPlain);
        }
        return;
    }
    const size_t c = static_cast<size_t>(column - 1);
    // A negative length counts as one character. A length of 0 stays 0 and gives an empty
    // highlight at the column.
    int64_t count = msg.location.charLength < 0 ? 1 : msg.location.charLength;
    // Keeps the mark inside the line: with a line of 10 characters, column 8 and length 5, the
    // count becomes 10 - 8 + 1 = 3. Without this the cut for the rest of the line could start past
    // its end and throw.
    if (count > length - column + 1)
        count = length - column + 1;
    StrStoreW before;
    // With c = 200 the context runs from index 50 to 199 behind "...". The spaces are trimmed
    // before escaping here, because the trim further down stops at the dots.
    if (c <= kSourceContext) {
        appendEscaped(before, l.substr(0, c), escape::kPlain);
    } else {
        before += u"...";
        appendEscaped(before, trimHtmlSpaceStart(l.substr(c - kSourceContext, kSourceContext)), escape::kPlain);
    }
    // Matters for the uncut case, where it removes the indentation of the line.
    out += trimHtmlSpaceStart(before.view());
    out += u"<highlight>";
    // The marked part is escaped with the quote flag, the context around it with the plain one.
    // The highlight tags are added raw, so they stay markup while the document's own characters do
    // not.
    appendEscaped(out, l.substr(c, static_cast<size_t>(count)), escape::kQuotes);
    out += u"</highlight>";
    // The capped count keeps this start at or before the end of the line; a mark that reaches the
    // end leaves an empty rest.
    const std::u16string_view rest = l.substr(c + static_cast<size_t>(count));
    StrStoreW after;
    if (rest.size() < kSourceContext) {
        appendEscaped(after, rest, escape::kPlain);
    } else {
        appendEscaped(after, rest.substr(0, kSourceContext), escape::kPlain);
        after += u"...";
    }
    out += trimHtmlSpaceEnd(after.view());
}

// The three WCAG references of a text, parsed once per rendering.
struct WcagReferences {
    StrStoreW level[3];
    StrStoreW criterion[3];
    StrStoreW technique[3];

    // Reads up to three references in text order, each search starting where the last one ended. A
    // cursor that did not move means no further reference with a technique was found.
    explicit WcagReferences(std::u16string_view text)
    {
        int cursor = 0;
        for (int i = 0; i < 3; ++i) {
            const int before = cursor;
            MsgClass::parseWcagReference(text, cursor, level[i], criterion[i], technique[i]);
            if (cursor == before)
                break;
        }
    }
};

// Maps a key to a slot: "wcag2criterion2" matches the second name, its last character gives '2' -
// '1' = 1, and the result is criterion[1]. Null means the key is unknown; the caller then prints
// nothing.
const StrStoreW *wcagValue(const WcagReferences &refs, std::u16string_view key)
{
    static constexpr std::u16string_view kNames[] = {u"wcag2conflevel", u"wcag2criterion", u"wcag2technique"};
    for (int field = 0; field < 3; ++field) {
        const std::u16string_view name = kNames[field];
        // The key must be the name plus exactly one more character, so "wcag2criterion" and
        // "wcag2criterion12" both fail to match.
        if (key.size() != name.size() + 1 || key.substr(0, name.size()) != name)
            continue;
        // Digits 1 to 3 become indexes 0 to 2. Other characters fall outside that range, '0' for
        // instance at -1, and are refused before they can index the arrays.
        const int n = key.back() - u'1';
        if (n < 0 || n > 2)
            return nullptr;
        return field == 0 ? &refs.level[n] : field == 1 ? &refs.criterion[n] : &refs.technique[n];
    }
    return nullptr;
}

} // namespace

std::u16string toSingleLine(std::u16string_view text)
{
    std::u16string out;
    // One character in gives at most one out, so this is enough room for the whole result.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c != u'\r' && c != u'\n') {
            out.push_back(c);
            continue;
        }
        // A CR and LF next to each other, in either order, count as one line break, while two
        // equal ones count as two: "a\r\nb" becomes "a b", but "a\n\nb" gets two spaces.
        if (i + 1 < text.size() && (text[i + 1] == u'\r' || text[i + 1] == u'\n') && text[i + 1] != c)
            ++i;
        out.push_back(u' ');
    }
    return out;
}

// Walks the template once, copying plain text and replacing each closed "%key%". Inserted values
// are not scanned again, so a percent sign in a message text cannot start a placeholder. An
// unknown key prints nothing.
void MsgClass::renderTemplate(StrStoreW &output, const char16_t *templateText, uint32_t mode) const
{
    output.clear();
    if (!templateText)
        return;
    const std::u16string_view t(templateText);
    std::unique_ptr<WcagReferences> wcag;
    const bool hasWcagLevel = postFlags & msgpost::kWcagLevels;
    size_t i = 0;
    while (i < t.size()) {
        const size_t percent = t.find(u'%', i);
        if (percent == std::u16string_view::npos) {
            output += t.substr(i);
            break;
        }
        output += t.substr(i, percent - i);
        const size_t close = t.find(u'%', percent + 1);
        // A percent sign without a partner is dropped and the text after it kept: "50% done" gives
        // "50 done".
        if (close == std::u16string_view::npos) {
            output += t.substr(percent + 1);
            break;
        }
        // Any two percent signs form a pair, whatever stands between them. In "100% sure, 5% off"
        // the key is " sure, 5", which is unknown, so the output is "100 off". Literal percent
        // signs must be written as "%%".
        i = close + 1;
        const std::u16string_view key = t.substr(percent + 1, close - percent - 1);
        if (key.empty()) {
            output.appendChar(u'%');
        } else if (key == u"Type") {
            output += msgTypeName(type, TypeNameCase::Capitalised);
        } else if (key == u"type") {
            output += msgTypeName(type, TypeNameCase::Lower);
        } else if (key == u"charlength") {
            output << location.charLength;
        } else if (key == u"charnum") {
            output << location.charNum;
        } else if (key == u"linenum") {
            output << location.lineNum;
        } else if (key == u"msgid") {
            output << msgId;
        } else if (key == u"linenum2") {
            // Unlike "linenum", which prints the stored number even when it names no line, this
            // key stays empty then.
            if (location.lineNum >= 1)
                output << location.lineNum;
        } else if (key == u"repeatcount") {
            output += StrStoreW(static_cast<uint32_t>(repeatCount));
        } else if (key == u"msgtext") {
            // Invalid characters are replaced in both modes; escaping is added in markup mode
            // only.
            appendMaybeEscaped(output, validText(text.view()).view(), mode, escape::kQuotes);
        } else if (key == u"category") {
            appendMaybeEscaped(output, categoryText(), mode, escape::kQuotes);
        } else if (key == u"category2") {
            // Accessibility wins when both group bits are set. A CSS record with category "Fonts"
            // gives "(Styles->Fonts) ", one with neither bit "(Grouped->Fonts) ", and a record
            // with neither group nor category prints nothing, not even the brackets.
            std::u16string value = (group & msggroup::kAccessibility) ? u"Accessibility"
                                   : (group & msggroup::kCss)         ? u"Styles"
                                                                      : u"";
            if (!categoryText().empty()) {
                value += value.empty() ? u"Grouped->" : u"->";
                value += categoryText();
            }
            if (!value.empty())
                appendMaybeEscaped(output, u"(" + value + u") ", mode, escape::kQuotes);
        } else if (key == u"subtype") {
            output += getSourceName(group);
        } else if (key == u"sp") {
            output.appendChar(u' ');
        } else if (key == u"file") {
            // A record that no store owns has no engine, and an engine without a job has no name
            // to give; the key then stays empty.
            const MsgEngineBase *engine = owner ? owner->engine : nullptr;
            const char16_t *name = engine && engine->hasJob() ? engine->jobString(VTL_JS_DOCUMENT_NAME) : nullptr;
            if (name)
                appendMaybeEscaped(output, name, mode, escape::kQuotes);
        } else if (key == u"where") {
            // Records posted with a WCAG level leave their place out here, even when they have a
            // line.
            if (!hasWcagLevel && location.lineNum >= 1) {
                output += u" in line ";
                output << location.lineNum;
                if (location.charNum >= 1) {
                    output += u" at character ";
                    output << location.charNum;
                }
            }
        } else if (key == u"docsource") {
            // The source excerpt contains tags of its own and escaped text, so plain output leaves
            // it out.
            if (mode & kMarkupMode)
                appendDocSource(output, *this);
        } else if (hasWcagLevel && key.substr(0, 5) == u"wcag2") {
            // The text is parsed at the first key that needs it and the result serves the later
            // ones, so a template with nine such keys parses once and one without them not at all.
            if (!wcag)
                wcag = std::make_unique<WcagReferences>(text.view());
            // Escaped like every other key: a document's text must not become markup.
            if (const StrStoreW *value = wcagValue(*wcag, key))
                appendMaybeEscaped(output, value->view(), mode, escape::kQuotes);
        }
    }
}

// Each pass writes one line and shortens the rest by at least one unit, so the loop ends for a
// width of 1 or more. An empty text adds no line and still returns 1.
int wrapTextIntoLines(FileStoreW &lines, std::u16string_view text, int width)
{
    if (width <= 0)
        return 0;
    const size_t w = static_cast<size_t>(width);
    std::u16string_view rest = text;
    for (;;) {
        if (rest.size() <= w) {
            if (!rest.empty())
                addClosed(lines, rest);
            return 1;
        }
        size_t breakAt = std::u16string_view::npos;
        // The search starts at index w itself, one past the longest line, because a blank there
        // lets a full line stand before it. For "hello world" and width 5 the blank at index 5
        // gives "hello" and "world". The rest is longer than w here, so rest[w] exists.
        for (size_t i = w + 1; i-- > 0;) {
            if (rest[i] == u' ' || rest[i] == u'\t') {
                breakAt = i;
                break;
            }
        }
        if (breakAt != std::u16string_view::npos) {
            addClosed(lines, rest.substr(0, breakAt));
            // The blank at the break is dropped; further blanks after it begin the next line.
            rest.remove_prefix(breakAt + 1);
        } else {
            // No blank within reach: the word is cut at the full width and nothing is dropped.
            addClosed(lines, rest.substr(0, w));
            rest.remove_prefix(w);
        }
    }
}

// The classic entry takes its numbers from counters in the owning store, so entries of all records
// share one numbering per type. Start a new report with kResetReportNumbers, which needs an owner
// but no lines.
int MsgClass::writeReportEntry(FileStoreW *lines, int mode, int width, bool withMarker, uint32_t entryFlags)
{
    if (!owner)
        return 0;
    if (mode == kResetReportNumbers) {
        owner->reportMessageNumber = owner->reportWarningNumber = 0;
        owner->reportErrorNumber = owner->reportCommentNumber = 0;
        return 1;
    }
    if (!lines || (mode != kClassicEntry && mode != kKeyValueEntry))
        return 0;

    if (mode == kKeyValueEntry) {
        // One line per key: line breaks of a text must not start lines of their own.
        auto put = [&](std::u16string_view key, std::u16string_view value) {
            // Only the value is flattened to one line; the keys are fixed texts without line
            // breaks.
            addClosed(*lines, std::u16string(key) + toSingleLine(value));
        };
        put(u"MESSAGETYPE=", msgTypeName(type, TypeNameCase::Upper));
        if ((entryFlags & kEntryWithCategory) && !categoryText().empty())
            put(u"MESSAGECATEGORY=", categoryText());
        // The number written is the record's sequence, not the counters the classic entry uses.
        put(u"MESSAGENUMBER=", StrStoreW(sequence).view());
        if (entryFlags & kEntryWithCategory)
            put(u"MESSAGEFLAGS=", StrStoreW(group).view());
        // Comments carry no place. For other types the column and length appear only from 1 up,
        // and only along with a line.
        if (type != msgtype::kComment && location.lineNum >= 1) {
            put(u"LINENUMBER=", StrStoreW(location.lineNum).view());
            if (location.charNum >= 1)
                put(u"CHARLOCATION=", StrStoreW(location.charNum).view());
            if (location.charLength >= 1)
                put(u"CHARLOCATIONLENGTH=", StrStoreW(location.charLength).view());
        }
        put(u"MESSAGE=", text.view());
        return 1;
    }

    StrStoreW position;
    position << location.lineNum;
    if (location.charNum >= 1) {
        position.appendChar(u':');
        position << location.charNum;
    }
    // Column 3 with length 4 gives 3 + 5 = 8 dashes and then four bars, one for each marked
    // character. The check for a column of at least 1 also keeps the size from going negative
    // before the cast.
    if (withMarker && location.charNum >= 1) {
        std::u16string marker(static_cast<size_t>(location.charNum) + 5, u'-');
        marker.push_back(u'|');
        if (location.charLength > 1)
            marker.append(static_cast<size_t>(location.charLength - 1), u'|');
        addClosed(*lines, marker);
    }
    addClosed(*lines, u"");

    StrStoreW heading;
    // Stays null for a type outside 1 to 4, which selects the fallback heading below and leaves
    // the counters alone.
    int32_t *number = nullptr;
    const char16_t *label = nullptr;
    switch (type) {
    case msgtype::kError:
        number = &owner->reportErrorNumber;
        label = u"[QMX] Error number ";
        break;
    case msgtype::kWarning:
        number = &owner->reportWarningNumber;
        label = u"[QMX] Warning number ";
        break;
    case msgtype::kComment:
        number = &owner->reportCommentNumber;
        label = u"[QMX] Comment number ";
        break;
    case msgtype::kMessage:
        number = &owner->reportMessageNumber;
        label = u"[QMX] Message number ";
        break;
    default: break;
    }
    if (number) {
        // Counted up before printing, so the first entry of a type after a reset is number 1.
        ++*number;
        heading += label;
        heading << *number;
        if (type != msgtype::kComment && location.lineNum >= 1) {
            heading += u" in line ";
            heading += position;
        }
        heading.appendChar(u':');
    } else {
        heading += u"INTERNAL PROGRAM ERROR-- contact ";
        heading += kSupportAddress;
        heading.appendChar(u'.');
    }
    // Both calls fail only for a width of 0 or less. The blank line and the raised counter remain
    // in that case, so a 0 result does not mean that nothing changed.
    const int headingWritten = wrapTextIntoLines(*lines, heading.view(), width);
    const int textWritten = wrapTextIntoLines(*lines, text.view(), width);
    return headingWritten && textWritten ? 1 : 0;
}

namespace {

// The names must keep the order in which writeCsvRecord adds its fields; both CSV paths use this
// line.
constexpr std::u16string_view kCsvHeader = u"linenum,charnum,charlength,type,group,category,msgid,msgtext";

// A field of the CSV in quotes; a spreadsheet takes a field that begins with one of "=+-@" for a
// formula, so such a field begins with an apostrophe.
void appendCsvQuoted(StrStoreW &out, std::u16string_view value)
{
    // Quotes inside the value are doubled so that they do not end the field: =a"b is written as
    // "'=a""b".
    out.appendChar(u'"');
    if (!value.empty() && std::u16string_view(u"=+-@").find(value.front()) != std::u16string_view::npos)
        out.appendChar(u'\'');
    for (char16_t c : value) {
        if (c == u'"')
            out.appendChar(u'"');
        out.appendChar(c);
    }
    out.appendChar(u'"');
}

// One record of the CSV. With a result that asks for editor forms, the place is in display
// columns of its document: the column, and the columns the marked characters take.
void writeCsvRecord(FileStoreW &lines, const MsgClass &msg, ResultClass *columns)
{
    int32_t column = msg.location.charNum;
    int32_t length = msg.location.charLength;
    if (columns && msg.location.lineNum >= 1 && column >= 1) {
        const int32_t start = columns->displayColumn(msg.location.lineNum, column);
        // When the result knows no display column, the place stays in the document's own
        // numbering, column and length together, so the two are not mixed.
        if (start > 0) {
            if (length > 0) {
                // Measures to the column just after the marked characters: a start of 9 and an end
                // of 13 give a length of 4. An end that is unknown or not beyond the start gives
                // 0.
                const int32_t end = columns->displayColumn(msg.location.lineNum, column + length);
                length = end > start ? end - start : 0;
            }
            column = start;
        }
    }
    // Numbers, type names and group names hold no comma or quote and go in bare; the category and
    // the text come from outside and are quoted.
    StrStoreW record;
    record << msg.location.lineNum;
    record.appendChar(u',');
    record << column;
    record.appendChar(u',');
    record << length;
    record.appendChar(u',');
    record += msgTypeName(msg.type, TypeNameCase::Lower);
    record.appendChar(u',');
    record += msg.getGroupName();
    record.appendChar(u',');
    appendCsvQuoted(record, msg.categoryText());
    record.appendChar(u',');
    record << msg.msgId;
    record.appendChar(u',');
    appendCsvQuoted(record, msg.text.view());
    addClosed(lines, record.view());
}

// Hands out the CSV one line per call: next_ is -1 while the header is due and the index of the
// next record after that. It refers to the result without owning it, so the result must outlive
// the writer.
class CsvWriter : public FormWriter {
public:
    explicit CsvWriter(ResultClass &result) : result_(result) {}
    void restart() override { next_ = -1; }
    bool writeNext(FileStoreW &lines) override
    {
        // The store is looked up again at each call. Without one there is no output at all, not
        // even the header.
        const MsgStoreW *store = result_.messages.get();
        if (!store)
            return false;
        if (next_ < 0) {
            addClosed(lines, kCsvHeader);
            next_ = 0;
            return true;
        }
        const MsgClass *msg =
            next_ < store->messages.inarray ? store->messages.at(static_cast<uint32_t>(next_)) : nullptr;
        if (!msg)
            return false;
        ++next_;
        writeCsvRecord(lines, *msg, result_.editorForms() ? &result_ : nullptr);
        return true;
    }

private:
    ResultClass &result_;
    int32_t next_ = -1;
};

// The results XML a part at a time: the declaration and the start tags down to the message list,
// each message, then the end tags. The parts are written with the node tree's own writer, so that
// they read as the whole tree would.
class ResultsXmlWriter : public FormWriter {
public:
    // The time is taken once. The frame is built separately for the head and the tail, and again
    // after a restart, and all of them carry the same date.
    explicit ResultsXmlWriter(ResultClass &result) : result_(result), made_(std::time(nullptr)) {}
    void restart() override { next_ = -1; }

    // next_ runs through the parts: -1 for the head, 0 to count - 1 for the messages, count for
    // the tail, then one past it for the end. With no messages the first call writes the whole
    // document and the second returns false.
    bool writeNext(FileStoreW &lines) override
    {
        const MsgStoreW *store = result_.messages.get();
        const int32_t count = store ? store->count() : 0;
        if (next_ < 0) {
            writeFrame(lines, count > 0 ? kHead : kWhole);
            next_ = 0;
            return true;
        }
        if (count == 0 || next_ > count)
            return false;
        if (next_ == count) {
            writeFrame(lines, kTail);
            ++next_;
            return true;
        }
        // An empty slot adds no line, yet the call still returns true; callers must go by the
        // return value, not by whether lines arrived.
        if (const MsgClass *msg = store->at(next_))
            writeMessage(lines, *msg);
        ++next_;
        return true;
    }

private:
    enum FramePart { kWhole, kHead, kTail };
    // The end tags of the list, the document and the document list.
    static constexpr int kTailLines = 3;

    // The frame of the document list, written with one empty message in place of the messages:
    // its lines before that message's line, after it, or all of it when there are no messages.
    void writeFrame(FileStoreW &lines, FramePart part)
    {
        // The frame is built in full in a store of its own, and only the lines of the wanted part
        // are copied to the caller.
        FileStoreW frame;
        addClosed(frame, u"<?xml version=\"1.0\"?>");
        const bool iso = result_.editorForms();
        StrStoreW date, time;
        if (iso) {
            date = isoLocalTime(made_, IsoPart::Date);
            time = isoLocalTime(made_, IsoPart::Time);
        } else {
            std::tm local{};
            localtime_r(&made_, &local);
            const SystemTime when = toSystemTime(local);
            formatDateText(date, u"yyyy'-'MM'-'dd", when);
            formatTimeText(time, nullptr, when);
        }
        // The root only holds the tree; writing starts from the document list, so the root itself
        // does not appear.
        QzNodeClassW root;
        QzNodeClassW *list = root.addChildElement(u"documentlist", 0);
        list->addAttribute(u"generator", u"Vantrel");
        list->addAttribute(u"generatorversion", fromUtf8(VANTREL_VERSION).c_str());
        list->addAttributeStr(u"generateddate", date);
        list->addAttributeStr(u"generatedtime", time);
        QzNodeClassW *document = list->addChildElement(u"document", 0);
        MsgEngineBase *engine = result_.getEngine();
        if (engine && engine->hasJob()) {
            const char16_t *location = engine->jobString(VTL_JS_FILE_NAME);
            document->addAttribute(u"location", location ? location : u"");
            document->addAttributeInt(u"lines", engine->documentLineCount());
            document->addAttributeInt(u"bytes", static_cast<int32_t>(engine->documentTextLength()));
        }
        if (const MsgStoreW *store = result_.messages.get()) {
            QzNodeClassW *messages = store->writeXmlList(*document);
            if (part != kWhole)
                messages->addChildElement(u"message", 0);
        }
        list->writeToFileStore(&frame, 0, 0);
        const int32_t n = frame.getLineCount();
        int32_t from = 0, to = n;
        if (part == kHead)
            to = n - kTailLines - 1;
        else if (part == kTail)
            from = n - kTailLines;
        for (int32_t i = from; i < to; ++i)
            addClosed(lines, frame.getLineView(i));
    }

    void writeMessage(FileStoreW &lines, const MsgClass &msg)
    {
        QzNodeClassW root;
        QzNodeClassW *element = root.addChildElement(u"message", 0);
        msg.writeXmlAttributes(*element, result_.editorForms() ? &result_ : nullptr);
        FileStoreW part;
        // Only the first line is indented; later ones are copied as they are, so no spaces slip
        // into a text that runs over several lines.
        element->writeToFileStore(&part, 0, 0);
        // At the depth of the messages in the list.
        for (int32_t i = 0; i < part.getLineCount(); ++i)
            addClosed(lines,
                      i == 0 ? u"   " + std::u16string(part.getLineView(i)) : std::u16string(part.getLineView(i)));
    }

    ResultClass &result_;
    const std::time_t made_;
    int32_t next_ = -1;
};

} // namespace

// Replaces what the lines held and writes all records in one go. It passes no result, so places
// stay in the document's own columns.
void MsgStoreW::writeCsv(FileStoreW &lines) const
{
    lines.clear(0);
    addClosed(lines, kCsvHeader);
    for (int32_t i = 0; i < messages.inarray; ++i)
        if (const MsgClass *msg = messages.at(static_cast<uint32_t>(i)))
            writeCsvRecord(lines, *msg, nullptr);
}

// The writer keeps a reference to the result, which must stay alive until the last writeNext.
std::unique_ptr<FormWriter> makeCsvWriter(ResultClass &result)
{
    return std::make_unique<CsvWriter>(result);
}

std::unique_ptr<FormWriter> makeResultsXmlWriter(ResultClass &result)
{
    return std::make_unique<ResultsXmlWriter>(result);
}

// --- XML of the message list

void MsgClass::writeXmlAttributes(QzNodeClassW &element, ResultClass *columns) const
{
    element.addAttribute(u"type", msgTypeName(type, TypeNameCase::Lower));
    // The attribute is written even without a category, then with an empty value.
    element.addAttributeStr(u"category", category ? *category : StrStoreW());
    element.addAttribute(u"group", getGroupName());
    element.addAttributeInt(u"msgid", msgId);
    element.addAttributeInt(u"linenum", location.lineNum);
    element.addAttributeInt(u"charnum", location.charNum);
    // The column an editor shows, beside the engine's place.
    if (columns && location.lineNum >= 1 && location.charNum >= 1) {
        // Left out when the result cannot name a column, so a reader must not count on it.
        const int32_t column = columns->displayColumn(location.lineNum, location.charNum);
        if (column > 0)
            element.addAttributeInt(u"column", column);
    }
    element.addAttributeInt(u"charlength", location.charLength);
    // The text goes into a child node without a name, as content of the element and not as an
    // attribute.
    const StrStoreEx content(text);
    element.addChildElement(nullptr, 0)->setText(&content, 0);
}

// The totals are the store's running counters, not a count made here. The new list is returned so
// that the caller can add the message elements to it.
QzNodeClassW *MsgStoreW::writeXmlList(QzNodeClassW &parent) const
{
    QzNodeClassW *list = parent.addChildElement(u"messagelist", 0);
    list->addAttributeInt(u"errors", errorCount);
    list->addAttributeInt(u"warnings", warningCount);
    list->addAttributeInt(u"messages", messageCount);
    list->addAttributeInt(u"comments", commentCount);
    return list;
}

// Adds the whole list to the tree at once, skipping empty slots and without display columns;
// ResultsXmlWriter instead builds a small tree for each message.
void MsgStoreW::writeXml(QzNodeClassW &parent) const
{
    QzNodeClassW *list = writeXmlList(parent);
    for (int32_t i = 0; i < messages.inarray; ++i)
        if (const MsgClass *msg = messages.at(static_cast<uint32_t>(i)))
            msg->writeXmlAttributes(*list->addChildElement(u"message", 0));
}

} // namespace vtl
