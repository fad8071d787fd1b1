/*
 * Writes the results of a job as classic text, key=value lines, JSON or one templated line per
 * record. ReportWriter does it in small steps: each writeNext call adds one part and moves a stage
 * machine from the opening through the records to the closing. Source lines that belong before an
 * entry are queued and written in batches, and the entry waits until they are out. The chosen form
 * is kept partly on the engine, whose reportJson decides how putValue writes a value. Flags in the
 * engine's stateWord let the whole report and the structure print be written once.
 */
#include "messages/Reports.h"

#include "core/LocationText.h"
#include "core/Utf.h"
#include "language/VariableStore.h"
#include "messages/FormLines.h"
#include "messages/MsgRender.h"
#include "messages/ResultClass.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <limits>
#include <string>

namespace vtl {

namespace {

constexpr const char16_t *kDefaultLineTemplate = u"%file%(%linenum%): %category2%%msgtext%";
// The leading line end closes a line left open, or else gives an empty line above the dashes; the
// trailing one adds nothing, as addText drops it.
constexpr std::u16string_view kRule = u"\n--------------------------------------------------\n";
static_assert(kRule.size() == 52);
// A source line longer than this is shown cut: its part around the finding.
constexpr size_t kLongSourceLine = 240;
// Must stay below kLongSourceLine: shownPart subtracts it from the length of a line longer than
// that, in unsigned arithmetic.
constexpr size_t kShownSourceUnits = 160;

// The result, when the engine may write: it has one, a job and a validator handle.
ResultClass *writableResult(MsgEngineBase &engine)
{
    if (!engine.result || !engine.hasJob() || engine.validatorHandle < 0)
        return nullptr;
    return engine.result;
}

bool isKeyValueForm(const MsgEngineBase &engine)
{
    return engine.jobFlag(VTL_JF_FLAGS, VTL_JOB_REPORT_FOR_PROGRAMS);
}

std::u16string decimal(int64_t value)
{
    return StrStoreW(static_cast<int32_t>(value)).toU16();
}

std::u16string unsignedDecimal(int64_t value)
{
    return StrStoreW(static_cast<uint32_t>(value)).toU16();
}

// printf's "%<width>.<precision>f" in the C locale.
std::u16string fixed(double value, int precision, size_t width = 0)
{
    StrStoreW text;
    appendFixedText(text, value, precision);
    std::u16string out = text.toU16();
    // Pads on the left and never cuts: 7.5 with precision 1 and width 4 becomes " 7.5", while
    // 100.0 keeps its five characters.
    if (out.size() < width)
        out.insert(0, width - out.size(), u' ');
    return out;
}

// The figures the statistics report.
struct Statistics {
    int32_t linesInDocument;
    int32_t linesChecked;
    int32_t startTags;
    int32_t endTags;
    int32_t entities;
    double percentChecked;
    double percentClosed;
};

int32_t treeCounter(const ResultClass &result, int kind)
{
    // The -1 tells a result without a structure tree from a tree that counted none.
    return result.structure ? result.structure->counter(kind) : -1;
}

int32_t counter(const ResultClass &result, int index)
{
    // An index past the end of the counters reads as 0, so a result with fewer counters can still
    // be reported.
    return index < static_cast<int>(result.counters.count()) ? result.counters[index] : 0;
}

Statistics statisticsOf(MsgEngineBase &engine, ResultClass &result)
{
    Statistics s;
    s.linesInDocument = engine.documentLineCount();
    s.linesChecked = engine.linesChecked - counter(result, ResultClass::kIgnoredLines);
    // Only the HTML loop counts the lines it read: a style sheet, a script or a JSON document is
    // read whole by its checker.
    if (result.documentChecked && result.documentKind != VTL_JOB_VALIDATE && s.linesChecked <= 0)
        s.linesChecked = s.linesInDocument - counter(result, ResultClass::kIgnoredLines);
    s.startTags = treeCounter(result, ResultElementTree::kStartTags) +
                  treeCounter(result, ResultElementTree::kSelfClosedTags) -
                  counter(result, ResultClass::kStartTagsSetAside);
    s.endTags = treeCounter(result, ResultElementTree::kEndTags);
    s.entities = treeCounter(result, ResultElementTree::kCharacterEntities);
    // An empty document would divide by zero, so it reports 0. With 120 lines read, 20 of them
    // ignored, and 200 in the document, 100 lines count as checked, which is 50.0 percent.
    s.percentChecked = s.linesInDocument > 0 ? double(s.linesChecked) / double(s.linesInDocument) * 100.0 : 0.0;
    s.percentClosed = s.startTags != 0 ? double(s.endTags) / double(s.startTags) * 100.0 : 0.0;
    return s;
}

std::u16string jobFileName(const MsgEngineBase &engine)
{
    const char16_t *name = engine.jobString(VTL_JS_FILE_NAME);
    return name ? std::u16string(name) : std::u16string();
}

} // namespace

SystemTime currentLocalTime()
{
    return localSystemTime();
}

std::u16string isoLocalTime(std::time_t when, IsoPart part)
{
    std::tm local{};
    if (!localtime_r(&when, &local))
        return std::u16string();
    char text[40];
    const char *format = part == IsoPart::Date ? "%Y-%m-%d" : part == IsoPart::Time ? "%H:%M:%S" : "%Y-%m-%dT%H:%M:%S";
    size_t n = std::strftime(text, sizeof text, format, &local);
    if (part != IsoPart::Date) {
        // The offset from UTC as ISO 8601 writes it, +hh:mm.
        const long offset = local.tm_gmtoff;
        // The sign is taken off before dividing so that hours and minutes both come out positive:
        // an offset of -12600 seconds is 210 minutes and prints as -03:30.
        const long minutes = (offset < 0 ? -offset : offset) / 60;
        n += static_cast<size_t>(std::snprintf(text + n, sizeof text - n, "%c%02ld:%02ld", offset < 0 ? '-' : '+',
                                               minutes / 60, minutes % 60));
    }
    return std::u16string(text, text + n);
}

namespace {

// Writes one value in the form that engine.reportJson selects, so that flag must be settled before
// the first call. FILENAME with a.html becomes FILENAME=a.html, or "filename":"a.html" in JSON.
// The quoted and comma arguments matter to JSON alone; an unquoted value goes in as it stands and
// has to be valid JSON already.
void putValue(MsgEngineBase &engine, FileStoreW &lines, std::u16string_view key, std::u16string_view value, bool quoted,
              bool comma)
{
    StrStoreW line;
    if (!engine.reportJson) {
        // A value never reaches a second line, where it could pass for a key of its own.
        line += key;
        line.appendChar(u'=');
        line += toSingleLine(value);
    } else {
        std::u16string lowerKey(key);
        for (char16_t &c : lowerKey)
            c = cc::asciiLower(c);
        appendJsonStringLiteral(line, lowerKey);
        line.appendChar(u':');
        if (quoted)
            appendJsonStringLiteral(line, value);
        else
            line += value;
        if (comma)
            line.appendChar(u',');
    }
    addClosed(lines, line.view());
}

void putNumber(MsgEngineBase &engine, FileStoreW &lines, std::u16string_view key, int32_t value)
{
    putValue(engine, lines, key, decimal(value), false, true);
}

// "%4d: " before a source line.
std::u16string sourceLineNumber(int32_t n)
{
    std::u16string number = decimal(n);
    if (number.size() < 4)
        number.insert(0, 4 - number.size(), u' ');
    return number + u": ";
}

// Where a long source line is cut: its shown part and whether text was left out before and after.
struct ShownPart {
    // The shown part is half open: start is its first unit, end the unit after its last.
    size_t start = 0;
    size_t end = 0;
    bool cutBefore() const noexcept { return start > 0; }
};

// A unit that is the second half of a surrogate pair.
bool isTrailSurrogate(char16_t c) noexcept
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The part of a line a report shows: all of a line up to kLongSourceLine units; of a longer one,
// kShownSourceUnits around the place (0-based unit `place`), or from the start without a place.
ShownPart shownPart(std::u16string_view line, int64_t place)
{
    ShownPart part{0, line.size()};
    if (line.size() <= kLongSourceLine)
        return part;
    const size_t before = kShownSourceUnits / 2;
    // In a line of 1000 units, place 500 shows units 420 to 579. Place 980 would start at 900, but
    // the minimum pulls it back to 840 so that the part still has its full 160 units. A place up
    // to 80, or -1 for none, starts at 0.
    if (place > static_cast<int64_t>(before))
        part.start = std::min(static_cast<size_t>(place) - before, line.size() - kShownSourceUnits);
    part.end = part.start + kShownSourceUnits;
    // No pair is split.
    if (part.start > 0 && isTrailSurrogate(line[part.start]))
        --part.start;
    // Both ends move outward to take in the other half of a pair, so the shown part can reach 162
    // units.
    if (part.end < line.size() && isTrailSurrogate(line[part.end]))
        ++part.end;
    return part;
}

// One source line, cut as shownPart says; the column of the place in what was shown.
int64_t writeSourceLine(MsgEngineBase &engine, FileStoreW &lines, int32_t n, int64_t place)
{
    // Left open so that the source text continues on the same line as its number.
    addOpen(lines, sourceLineNumber(n));
    const auto text = engine.documentLine(n - 1);
    // A line the engine cannot give is shown as an empty one, with its number.
    const std::u16string_view line = text.value_or(std::u16string_view());
    const ShownPart part = shownPart(line, place);
    if (part.start == 0 && part.end >= line.size()) {
        addClosed(lines, line);
        return place + 1;
    }
    std::u16string shown;
    shown.reserve(part.end - part.start + 6);
    if (part.cutBefore())
        shown += u"...";
    shown += line.substr(part.start, part.end - part.start);
    if (part.end < line.size())
        shown += u"...";
    addClosed(lines, shown);
    // The result counts from 1 and includes the three dots in front: place 500 in a part starting
    // at 420 is 80 + 3 + 1 = column 84.
    return place - static_cast<int64_t>(part.start) + (part.cutBefore() ? 3 : 0) + 1;
}

// The pointer line under a finding's source line: "-" up to its column, "|" under its characters
// (those shown).
void writeMarker(FileStoreW &lines, int64_t shownColumn, int32_t length, int64_t shownAfter)
{
    // The five extra dashes and the column itself bring the bar under the character: column 1
    // gives six dashes, the width of the line number prefix, and the bar stands below the first
    // character of the text.
    std::u16string marker(static_cast<size_t>(shownColumn) + 5, u'-');
    marker.push_back(u'|');
    // One bar is already there, so length - 1 more follow, but no more than the shown text has
    // left. A length of 10 with 4 shown units remaining gives 4 bars in all. The inner maximum
    // keeps the count from going negative.
    if (length > 1)
        marker.append(static_cast<size_t>(std::min<int64_t>(length - 1, std::max<int64_t>(shownAfter - 1, 0))), u'|');
    addClosed(lines, marker);
}

// The key=value, JSON or classic report a part at a time: the opening (the JSON brace, the header
// and the statistics), the message list a record at a time with the source lines it shows, the
// end; or one templated line per message.
class ReportWriter : public FormWriter {
public:
    explicit ReportWriter(MsgEngineBase &engine) : engine_(engine), made_(std::time(nullptr)) {}

    // Only the stage goes back; open() then reads the job flags again and resets the cursors and
    // the queued lines.
    void restart() override { stage_ = Stage::Opening; }

    // True means that a step was taken, even one that added no line, so callers go on until false.
    // The result is looked up anew in each call, and writing stops when the engine no longer has
    // one it may write.
    bool writeNext(FileStoreW &lines) override
    {
        ResultClass *result = writableResult(engine_);
        if (!result)
            return false;
        switch (stage_) {
        case Stage::Opening: open(*result, lines); return true;
        case Stage::Records:
            if (writeRecord(*result, lines))
                return true;
            // The records have run out, but source lines may remain after the last entry. endList
            // queues them, and the ListEnd stage is repeated until writePending has nothing more
            // to write.
            endList(lines);
            stage_ = Stage::ListEnd;
            return true;
        case Stage::ListEnd:
            if (writePending(lines))
                return true;
            if (engine_.reportJson)
                addClosed(lines, u"]");
            else if (!oneLine_ && !keyValue_)
                addClosed(lines, kRule);
            stage_ = Stage::Closing;
            return true;
        case Stage::Closing:
            close(*result, lines);
            stage_ = Stage::Done;
            return true;
        case Stage::Done: return false;
        }
        return false;
    }

private:
    // ListEnd is a stage of its own because the remaining source lines can take several calls
    // before the list may be closed.
    enum class Stage { Opening, Records, ListEnd, Closing, Done };

    // Settles the form for the whole run, then writes everything that comes before the first
    // record. The order matters: reportJson has to be set before the header and the statistics,
    // since both go through putValue.
    void open(ResultClass &result, FileStoreW &lines)
    {
        store_ = result.messages.get();
        oneLine_ = engine_.jobFlag(VTL_JF_FLAGS2, VTL_JOB_ONE_LINE_PER_MESSAGE);
        keyValue_ = isKeyValueForm(engine_);
        // JSON is a variant of the key=value form: it needs both job flags, and one line per
        // message overrides it.
        engine_.reportJson = !oneLine_ && keyValue_ && engine_.jobFlag(VTL_JF_FLAGS2, VTL_JOB_JSON_REPORT);
        listing_ = !keyValue_ && engine_.validatorFlag(optflag::kIncludeSource);
        // The source is shown only in the classic form, in one of two ways: whole, ahead of all
        // entries, or interleaved, with each entry below its own line.
        whole_ = listing_ && engine_.validatorFlag(optflag::kMessagesAtBottom);
        interleaved_ = listing_ && !whole_;
        lineCount_ = engine_.documentLineCount();
        listed_ = 0;
        cursor_ = 0;
        pendingFrom_ = pendingTo_ = 0;
        entryDue_ = nullptr;
        const bool list = store_ && !engine_.jobFlag(VTL_JF_FLAGS2, VTL_JOB_NO_MESSAGE_LIST);
        stage_ = list ? Stage::Records : Stage::Closing;
        if (oneLine_) {
            // This form has neither header nor statistics and lists its records even when the job
            // asks for no message list; without a store there is nothing to write at all.
            stage_ = store_ ? Stage::Records : Stage::Done;
            return;
        }
        if (engine_.reportJson)
            addClosed(lines, u"{");
        writeHeader(result, lines);
        writeStatistics(result, lines);
        if (!list)
            return;
        store_->reportCursor = 0;
        if (engine_.reportJson) {
            addClosed(lines, u"\"messages\":[");
            return;
        }
        // The whole source is queued here and written by the first writeRecord calls, before any
        // entry. The rule that divides it from the entries has to wait for the last batch; with no
        // source lines it is written at once.
        if (whole_ && lineCount_ >= 1) {
            pend(1, lineCount_);
            ruleAfterPending_ = true;
        } else if (whole_) {
            addClosed(lines, kRule);
        }
        // Called with no lines to write to, for the reset alone, before the first real entry. JSON
        // has returned by now, as its records carry their own sequence number.
        if (MsgClass *first = store_->at(0))
            first->writeReportEntry(nullptr, MsgClass::kResetReportNumbers, 0, false, 0);
    }

    void writeHeader(ResultClass &result, FileStoreW &lines)
    {
        const std::u16string fileName = jobFileName(engine_);
        const int64_t length = engine_.documentTextLength();
        if (keyValue_) {
            putValue(engine_, lines, u"FILENAME", fileName, true, true);
            putValue(engine_, lines, u"BYTESIZE", decimal(length), false, true);
            putValue(engine_, lines, u"CHARSIZE", decimal(length), false, true);
            return;
        }
        const bool iso = result.editorForms();
        addClosed(lines, kRule);
        addClosed(lines, u"");
        addClosed(lines, u"Checking \"" + fileName + u"\" (" + unsignedDecimal(length) + u" characters).");
        if (!fileName.empty()) {
            // The file is opened only to read its date. When that fails, the date line is left out
            // and the report goes on.
            if (std::FILE *file = std::fopen(toUtf8(fileName).c_str(), "rb")) {
                StrStoreW date, time;
                struct stat info {};
                const bool known = iso ? ::fstat(fileno(file), &info) == 0 : getFileDateTimeText(file, date, time);
                std::fclose(file);
                if (known && iso)
                    addClosed(lines, u"File date is " + isoLocalTime(info.st_mtim.tv_sec, IsoPart::Both) + u".");
                else if (known)
                    addClosed(lines, u"File date is " + date.toU16() + u" at " + time.toU16() + u".");
            }
        }
        if (iso) {
            addOpen(lines, u"File checked on " + isoLocalTime(made_, IsoPart::Both) + u".");
        } else {
            const SystemTime now = currentLocalTime();
            StrStoreW date, time;
            formatDateText(date, nullptr, now);
            formatTimeText(time, nullptr, now);
            addOpen(lines, u"File checked on " + date.toU16() + u" at " + time.toU16() + u".");
        }
        // The line above was left open, so the first line end closes it and the second adds one
        // empty line.
        addClosed(lines, u"\n\n");
    }

    void writeStatistics(ResultClass &result, FileStoreW &lines)
    {
        // One set of figures serves both forms below. A style sheet has no tag, entity or HTML
        // comment figures, and a percentage is left out when its base is zero.
        const Statistics s = statisticsOf(engine_, result);
        const MsgStoreW *store = result.messages.get();
        const int32_t comments = store ? store->commentCount : 0;
        const int32_t messageCount = store ? store->messageCount : 0;
        const int32_t errors = store ? store->errorCount : 0;
        const int32_t warnings = store ? store->warningCount : 0;
        const bool styleSheet = engine_.documentKind == MsgEngineBase::kStyleSheet;
        const bool serverSections = engine_.validatorFlag(optflag::kIgnoreTextInPercents);
        const bool entities = engine_.validatorFlag(optflag::kValidateReferences);

        if (keyValue_) {
            auto put = [&](std::u16string_view key, const std::u16string &value, bool comma = true) {
                putValue(engine_, lines, key, value, false, comma);
            };
            put(u"LINESCHECKED", decimal(s.linesChecked));
            if (s.linesInDocument > 0)
                put(u"PERCENTLINESCHECKED", fixed(s.percentChecked, 1, 4));
            put(u"LINESINFILE", decimal(s.linesInDocument));
            put(u"LINESIGNORED", decimal(counter(result, ResultClass::kIgnoredLines)));
            if (!styleSheet) {
                if (entities)
                    put(u"NUMBEROFENTITIES", decimal(s.entities));
                put(u"NUMBEROFTAGNAMES", decimal(s.startTags));
                put(u"NUMBEROFCLOSINGTAGS", decimal(s.endTags));
                if (s.startTags > 0)
                    put(u"PERCENTCLOSED", fixed(s.percentClosed, 1, 4));
            }
            if (serverSections)
                put(u"SERVERSECTIONS", decimal(counter(result, ResultClass::kServerSections)));
            if (!styleSheet)
                put(u"NUMBEROFHTMLCOMMENTS", decimal(counter(result, ResultClass::kHtmlComments)));
            put(u"NUMBEROFVALIDATORCOMMENTS", decimal(comments));
            put(u"NUMBEROFMESSAGES", decimal(messageCount));
            put(u"NUMBEROFERRORS", decimal(errors));
            put(u"NUMBEROFWARNINGS", decimal(warnings));
            // The last of the figures. Its comma is needed only if the "messages" array follows;
            // without a message list the closing brace comes next, and a comma there would break
            // the JSON.
            put(u"MAXMESSAGECHARS", decimal(store ? store->getLongestTextLength() : 0),
                !engine_.jobFlag(VTL_JF_FLAGS2, VTL_JOB_NO_MESSAGE_LIST));
            return;
        }

        if (errors == 0 && warnings == 0)
            addClosed(lines, u"[VTL] No errors or warnings were detected!\n\n");
        addClosed(lines, u"     Number of lines checked: " + decimal(s.linesChecked) + u" in " +
                             fixed(result.elapsedSeconds, 2) + u" seconds");
        addOpen(lines, u" Number of lines in document: " + unsignedDecimal(s.linesInDocument));
        if (s.linesInDocument > 0)
            addClosed(lines, u" (" + fixed(s.percentChecked, 1, 4) + u"% of lines checked)\n");
        else
            addClosed(lines, u"");
        addClosed(lines,
                  u"     Number of lines ignored: " + decimal(counter(result, ResultClass::kIgnoredLines)) + u"\n");
        if (!styleSheet) {
            if (entities)
                addClosed(lines, u"Number of character entities: " + decimal(s.entities) + u"\n");
            addClosed(lines, u"        Number of start tags: " + decimal(s.startTags) + u"\n");
            addOpen(lines, u"          Number of end tags: " + decimal(s.endTags));
            if (s.startTags >= 1)
                addClosed(lines, u" (" + fixed(s.percentClosed, 1, 4) + u"% of start tags with end tags)\n");
            else
                addClosed(lines, u"");
            if (serverSections)
                addClosed(lines, u"Number of <% ... %> sections: " +
                                     decimal(counter(result, ResultClass::kServerSections)) + u"\n");
            addClosed(lines, u"     Number of HTML comments: " + decimal(counter(result, ResultClass::kHtmlComments)) +
                                 u"\n\n");
        }
        addClosed(lines, u"Number of validator comments: " + decimal(comments) + u"\n");
        addClosed(lines, u"          Number of messages: " + decimal(messageCount) + u"\n");
        // Errors and warnings are built from open pieces because the "first in line" part is
        // optional. The line end at the start of the warnings text closes the errors line, and the
        // empty text after them closes the warnings line.
        addOpen(lines, u"            Number of errors: " + decimal(errors));
        if (store && store->firstErrorLine > 0)
            addOpen(lines, u" (first in line " + decimal(store->firstErrorLine) + u")");
        addOpen(lines, u"\n          Number of warnings: " + decimal(warnings));
        if (store && store->firstWarningLine > 0)
            addOpen(lines, u" (first in line " + decimal(store->firstWarningLine) + u")");
        addClosed(lines, u"");
        addClosed(lines, kRule);
    }

    // Source lines from first to last are due before what comes next.
    void pend(int32_t first, int32_t last)
    {
        // A range that is empty or outside the document is ignored. There is room for one range
        // only, so a new one may be queued only after writePending has finished the last;
        // writeRecord and endList keep to that order.
        if (first < 1 || last < first || first > lineCount_ || last > lineCount_)
            return;
        pendingFrom_ = first;
        pendingTo_ = last;
        pendingOpened_ = false;
    }

    // A batch of the due source lines; false when none is due.
    bool writePending(FileStoreW &lines)
    {
        if (pendingFrom_ < 1)
            return false;
        // The empty line goes before the range as a whole, not before each batch of it.
        if (!pendingOpened_) {
            addClosed(lines, u"");
            pendingOpened_ = true;
        }
        // Computed in 64 bits so that adding the batch size cannot overflow near the largest line
        // number.
        const int32_t last = std::min<int64_t>(pendingTo_, int64_t(pendingFrom_) + FormLines::kBatchLines - 1);
        for (int32_t n = pendingFrom_; n <= last; ++n)
            writeSourceLine(engine_, lines, n, -1);
        // Line numbers start at 1, so 0 stands for nothing due.
        pendingFrom_ = last < pendingTo_ ? last + 1 : 0;
        if (pendingFrom_ == 0 && ruleAfterPending_) {
            addClosed(lines, kRule);
            ruleAfterPending_ = false;
        }
        return true;
    }

    // The next record with the source lines it shows; false after the last one.
    bool writeRecord(ResultClass &result, FileStoreW &lines)
    {
        // The order of these checks gives the order in the report: queued source lines first, then
        // the entry waiting for them, and only then the next record from the store.
        if (writePending(lines))
            return true;
        if (MsgClass *msg = entryDue_) {
            entryDue_ = nullptr;
            writeClassicEntry(*msg, lines);
            return true;
        }
        MsgClass *msg = store_->at(cursor_);
        if (!msg)
            return false;
        // From here on cursor_ is the number of the current record counted from 1. The text forms
        // store it so in reportCursor, JSON stores the index from 0, and writeJsonRecord knows the
        // first record by the value 1.
        ++cursor_;
        if (oneLine_) {
            const char16_t *templ = engine_.jobString(VTL_JS_CUSTOM_FORMAT);
            StrStoreW line;
            msg->renderTemplate(line, templ && *templ ? templ : kDefaultLineTemplate, 0);
            addClosed(lines, line.view());
            return true;
        }
        if (engine_.reportJson) {
            store_->reportCursor = cursor_ - 1;
            writeJsonRecord(result, *msg, lines);
            return true;
        }
        store_->reportCursor = cursor_;
        const bool comment = msg->type == msgtype::kComment;
        const int32_t line = msg->location.lineNum;
        // A comment is not tied to a place in the source here: all the lines still unlisted are
        // written before it.
        if (interleaved_ && comment) {
            if (listed_ < lineCount_ && lineCount_ >= 1) {
                pend(listed_ + 1, lineCount_);
                listed_ = lineCount_;
            }
        } else if (interleaved_ && line > listed_) {
            if (line - 1 >= listed_ + 1 && line - 1 <= lineCount_) {
                pend(listed_ + 1, line - 1);
                listed_ = line - 1;
            }
        }
        if (keyValue_) {
            // No source lines in this form.
            msg->writeReportEntry(&lines, MsgClass::kKeyValueEntry, -1, false, entryFlags());
            return true;
        }
        if (!writePending(lines)) {
            writeClassicEntry(*msg, lines);
            return true;
        }
        // The first batch has just been written. The entry is held back, since more batches may
        // follow, and a later call writes it once none is due.
        entryDue_ = msg;
        return true;
    }

    uint32_t entryFlags() const
    {
        return engine_.jobFlag(VTL_JF_FLAGS2, VTL_JOB_ENTRIES_WITH_CATEGORY) ? MsgClass::kEntryWithCategory : 0;
    }

    void writeClassicEntry(MsgClass &msg, FileStoreW &lines)
    {
        const bool comment = msg.type == msgtype::kComment;
        const int32_t line = msg.location.lineNum;
        const int32_t column = msg.location.charNum;
        // The marker points into the shown part of a cut line, and stops where that part ends.
        int64_t shownColumn = column;
        int64_t shownAfter = std::numeric_limits<int32_t>::max();
        // The source line is written for each finding, so two findings in one line show it twice,
        // each with its own marker.
        if (interleaved_ && !comment && line >= 1 && line <= lineCount_) {
            addClosed(lines, u"");
            shownColumn = writeSourceLine(engine_, lines, line, column >= 1 ? column - 1 : -1);
            const std::u16string_view l = engine_.documentLine(line - 1).value_or(std::u16string_view());
            const ShownPart part = shownPart(l, column - 1);
            // For column 501 in a line of 1000 units the part ends at 580, so 580 - 500 = 80 units
            // are left to mark. A line shown to its end keeps the large default, and the finding's
            // length alone decides.
            if (column >= 1 && part.end < l.size())
                shownAfter = static_cast<int64_t>(part.end) - (column - 1);
            listed_ = line;
        }
        if (interleaved_ && column >= 1)
            writeMarker(lines, shownColumn, msg.location.charLength, shownAfter);
        msg.writeReportEntry(&lines, MsgClass::kClassicEntry, engine_.validatorInteger(VTL_VI_LINE_LENGTH), false, 0);
    }

    void writeJsonRecord(ResultClass &result, const MsgClass &msg, FileStoreW &lines)
    {
        // The comma is put before each record but the first, so the array never ends in one.
        addClosed(lines, cursor_ == 1 ? u"{" : u",{");
        putValue(engine_, lines, u"messagetype", msgTypeName(msg.type, TypeNameCase::Upper), true, true);
        if (!msg.categoryText().empty())
            putValue(engine_, lines, u"messagecategory", msg.categoryText(), true, true);
        putNumber(engine_, lines, u"messagenumber", msg.sequence);
        if (msg.bracketNumber1 > 0)
            putNumber(engine_, lines, u"messageflag", msg.bracketNumber1);
        if (msg.bracketNumber2 > 0)
            putNumber(engine_, lines, u"messageflag2", msg.bracketNumber2);
        putNumber(engine_, lines, u"messageflags", static_cast<int32_t>(msg.group));
        if (msg.msgId >= 0)
            putNumber(engine_, lines, u"messageid", msg.msgId);
        // The place is nested: a column is written only with a line, and a length only with a
        // column.
        if (msg.location.lineNum > 0) {
            putNumber(engine_, lines, u"linenumber", msg.location.lineNum);
            if (msg.location.charNum > 0) {
                putNumber(engine_, lines, u"charlocation", msg.location.charNum);
                // The column an editor shows, beside the engine's place.
                if (result.editorForms()) {
                    const int32_t column = result.displayColumn(msg.location.lineNum, msg.location.charNum);
                    if (column > 0)
                        putNumber(engine_, lines, u"column", column);
                }
                if (msg.location.charLength > 0)
                    putNumber(engine_, lines, u"charlocationlength", msg.location.charLength);
            }
        }
        StrStoreW display;
        msg.getDisplayText(display);
        // The text is written for every record and comes last, which is why it alone has no comma
        // and the optional members above can all end in one.
        putValue(engine_, lines, u"message", display.view(), true, false);
        addClosed(lines, u"}");
    }

    // The source lines after the last entry are due.
    void endList(FileStoreW &)
    {
        if (oneLine_ || !store_ || engine_.jobFlag(VTL_JF_FLAGS2, VTL_JOB_NO_MESSAGE_LIST))
            return;
        if (engine_.reportJson)
            return;
        if (interleaved_ && listed_ < lineCount_)
            pend(listed_ + 1, lineCount_);
    }

    void close(ResultClass &result, FileStoreW &lines)
    {
        if (oneLine_)
            return;
        if (keyValue_) {
            addClosed(lines, engine_.reportJson ? u"}" : u"ENDOFFILE=YES");
        } else if (engine_.documentKind != MsgEngineBase::kStyleSheet &&
                   engine_.validatorFlag(optflag::kShowStructure) && result.structure) {
            // The append flag is added to the engine's own print flags because the tree goes into
            // the same lines as the report above it.
            result.structure->printStructure(lines, engine_.structurePrintFlags | ResultElementTree::kAppend);
        }
    }

    MsgEngineBase &engine_;
    // Taken once, so a restarted report in the ISO form repeats the same time; the other form
    // reads the clock when its header is written.
    const std::time_t made_;
    Stage stage_ = Stage::Opening;
    // Borrowed from the result when the report opens. The store has to live, and keep its records,
    // until the last part is written.
    MsgStoreW *store_ = nullptr;
    bool oneLine_ = false, keyValue_ = false, listing_ = false, whole_ = false, interleaved_ = false;
    int32_t lineCount_ = 0;
    // The last source line written or queued in the interleaved form; 0 before the first.
    int32_t listed_ = 0;
    int32_t cursor_ = 0;
    // Source lines due before the next entry, and the entry that waits for them.
    int32_t pendingFrom_ = 0, pendingTo_ = 0;
    bool pendingOpened_ = false;
    bool ruleAfterPending_ = false;
    // A record of store_, not owned, that waits for the queued source lines.
    MsgClass *entryDue_ = nullptr;
};

} // namespace

void writeReportValue(MsgEngineBase &engine, std::u16string_view key, std::u16string_view value, bool quoted,
                      bool comma)
{
    if (ResultClass *result = writableResult(engine))
        putValue(engine, result->reportLines, key, value, quoted, comma);
}

// A range that does not lie wholly within the document writes nothing, not even the part that
// exists.
bool writeSourceLines(MsgEngineBase &engine, FileStoreW &lines, int32_t first, int32_t last)
{
    const int32_t count = engine.documentLineCount();
    if (first < 1 || last < first || first > count || last < 1 || last > count)
        return false;
    addClosed(lines, u"");
    for (int32_t n = first; n <= last; ++n)
        writeSourceLine(engine, lines, n, -1);
    return true;
}

std::unique_ptr<FormWriter> makeReportWriter(MsgEngineBase &engine)
{
    // Marked when the writer is made, not when it is done: from then on writeReport leaves the
    // result's own report lines alone.
    engine.stateWord |= MsgEngineBase::kReportWritten;
    return std::make_unique<ReportWriter>(engine);
}

void writeReport(MsgEngineBase &engine)
{
    ResultClass *result = writableResult(engine);
    // A missing result returns before the flag is set, so a later call can still write the report.
    if (!result || (engine.stateWord & MsgEngineBase::kReportWritten))
        return;
    ReportWriter writer(engine);
    engine.stateWord |= MsgEngineBase::kReportWritten;
    while (writer.writeNext(result->reportLines)) {
    }
}

void printStructureOnce(MsgEngineBase &engine)
{
    if (engine.stateWord & MsgEngineBase::kStructureWritten)
        return;
    // Set before the job is asked, so a call that finds the structure not wanted also uses up the
    // single print. An engine without a job skips that question and prints.
    engine.stateWord |= MsgEngineBase::kStructureWritten;
    if (engine.hasJob() && !engine.jobFlag(VTL_JF_FLAGS, VTL_JOB_STRUCTURE_WANTED))
        return;
    if (engine.result && engine.result->structure)
        engine.result->structure->printStructure(engine.result->structureLines,
                                                 engine.structurePrintFlags | ResultElementTree::kNoLeadingEmptyLine);
}

} // namespace vtl
