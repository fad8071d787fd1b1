#include "messages/Reports.h"

#include "core/LocationText.h"
#include "core/Utf.h"
#include "language/VariableStore.h"
#include "messages/MsgRender.h"
#include "messages/ResultClass.h"

#include <cstdio>
#include <ctime>
#include <string>

namespace vtl {

namespace {

constexpr const char16_t *kDefaultLineTemplate = u"%file%(%linenum%): %category2%%msgtext%";
constexpr std::u16string_view kRule = u"\n--------------------------------------------------\n";
static_assert(kRule.size() == 52);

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
    return result.structure ? result.structure->counter(kind) : -1;
}

int32_t counter(const ResultClass &result, int index)
{
    return index < static_cast<int>(result.counters.count()) ? result.counters[index] : 0;
}

Statistics statisticsOf(MsgEngineBase &engine, ResultClass &result)
{
    Statistics s;
    s.linesInDocument = engine.documentLineCount();
    s.linesChecked = engine.linesChecked - counter(result, ResultClass::kIgnoredLines);
    s.startTags = treeCounter(result, ResultElementTree::kStartTags) +
                  treeCounter(result, ResultElementTree::kSelfClosedTags) -
                  counter(result, ResultClass::kStartTagsSetAside);
    s.endTags = treeCounter(result, ResultElementTree::kEndTags);
    s.entities = treeCounter(result, ResultElementTree::kCharacterEntities);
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

void writeReportValue(MsgEngineBase &engine, std::u16string_view key, std::u16string_view value, bool quoted,
                      bool comma)
{
    ResultClass *result = writableResult(engine);
    if (!result)
        return;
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
    addClosed(result->reportLines, line.view());
}

bool writeSourceLines(MsgEngineBase &engine, FileStoreW &lines, int32_t first, int32_t last)
{
    const int32_t count = engine.documentLineCount();
    if (first < 1 || last < first || first > count || last < 1 || last > count)
        return false;
    addClosed(lines, u"");
    for (int32_t n = first; n <= last; ++n) {
        std::u16string number = decimal(n);
        if (number.size() < 4)
            number.insert(0, 4 - number.size(), u' ');
        addOpen(lines, number + u": ");
        const auto text = engine.documentLine(n - 1);
        addClosed(lines, text.value_or(std::u16string_view()));
    }
    return true;
}

void writeMessageLines(MsgEngineBase &engine)
{
    ResultClass *result = writableResult(engine);
    if (!result || !result->messages)
        return;
    const char16_t *templ = engine.jobString(VTL_JS_CUSTOM_FORMAT);
    if (!templ || !*templ)
        templ = kDefaultLineTemplate;
    StrStoreW line;
    const MsgStoreW &store = *result->messages;
    for (int32_t i = 0; i < store.count(); ++i) {
        const MsgClass *msg = store.at(i);
        if (!msg)
            continue;
        msg->renderTemplate(line, templ, 0);
        addClosed(result->reportLines, line.view());
    }
}

void writeReportHeader(MsgEngineBase &engine)
{
    ResultClass *result = writableResult(engine);
    if (!result)
        return;
    const std::u16string fileName = jobFileName(engine);
    const int64_t length = engine.documentTextLength();
    if (isKeyValueForm(engine)) {
        writeReportValue(engine, u"FILENAME", fileName, true, true);
        writeReportValue(engine, u"BYTESIZE", decimal(length), false, true);
        writeReportValue(engine, u"CHARSIZE", decimal(length), false, true);
        return;
    }
    FileStoreW &lines = result->reportLines;
    addClosed(lines, kRule);
    addClosed(lines, u"");
    addClosed(lines, u"Checking \"" + fileName + u"\" (" + unsignedDecimal(length) + u" characters).");
    if (!fileName.empty()) {
        if (std::FILE *file = std::fopen(toUtf8(fileName).c_str(), "rb")) {
            StrStoreW date, time;
            const bool known = getFileDateTimeText(file, date, time);
            std::fclose(file);
            if (known)
                addClosed(lines, u"File date is " + date.toU16() + u" at " + time.toU16() + u".");
        }
    }
    const SystemTime now = currentLocalTime();
    StrStoreW date, time;
    formatDateText(date, nullptr, now);
    formatTimeText(time, nullptr, now);
    addOpen(lines, u"File checked on " + date.toU16() + u" at " + time.toU16() + u".");
    addClosed(lines, u"\n\n");
}

void writeReportStatistics(MsgEngineBase &engine)
{
    ResultClass *result = writableResult(engine);
    if (!result)
        return;
    const Statistics s = statisticsOf(engine, *result);
    const MsgStoreW *store = result->messages.get();
    const int32_t comments = store ? store->commentCount : 0;
    const int32_t messageCount = store ? store->messageCount : 0;
    const int32_t errors = store ? store->errorCount : 0;
    const int32_t warnings = store ? store->warningCount : 0;
    const bool styleSheet = engine.documentKind == MsgEngineBase::kStyleSheet;
    const bool serverSections = engine.validatorFlag(optflag::kIgnoreTextInPercents);
    const bool entities = engine.validatorFlag(optflag::kValidateReferences);

    if (isKeyValueForm(engine)) {
        auto put = [&](std::u16string_view key, const std::u16string &value, bool comma = true) {
            writeReportValue(engine, key, value, false, comma);
        };
        put(u"LINESCHECKED", decimal(s.linesChecked));
        if (s.linesInDocument > 0)
            put(u"PERCENTLINESCHECKED", fixed(s.percentChecked, 1, 4));
        put(u"LINESINFILE", decimal(s.linesInDocument));
        put(u"LINESIGNORED", decimal(counter(*result, ResultClass::kIgnoredLines)));
        if (!styleSheet) {
            if (entities)
                put(u"NUMBEROFENTITIES", decimal(s.entities));
            put(u"NUMBEROFTAGNAMES", decimal(s.startTags));
            put(u"NUMBEROFCLOSINGTAGS", decimal(s.endTags));
            if (s.startTags > 0)
                put(u"PERCENTCLOSED", fixed(s.percentClosed, 1, 4));
        }
        if (serverSections)
            put(u"SERVERSECTIONS", decimal(counter(*result, ResultClass::kServerSections)));
        if (!styleSheet)
            put(u"NUMBEROFHTMLCOMMENTS", decimal(counter(*result, ResultClass::kHtmlComments)));
        put(u"NUMBEROFVALIDATORCOMMENTS", decimal(comments));
        put(u"NUMBEROFMESSAGES", decimal(messageCount));
        put(u"NUMBEROFERRORS", decimal(errors));
        put(u"NUMBEROFWARNINGS", decimal(warnings));
        put(u"MAXMESSAGECHARS", decimal(store ? store->getLongestTextLength() : 0),
            !engine.jobFlag(VTL_JF_FLAGS2, VTL_JOB_NO_MESSAGE_LIST));
        return;
    }

    FileStoreW &lines = result->reportLines;
    if (errors == 0 && warnings == 0)
        addClosed(lines, u"[VTL] No errors or warnings were detected!\n\n");
    addClosed(lines, u"     Number of lines checked: " + decimal(s.linesChecked) + u" in " +
                         fixed(result->elapsedSeconds, 2) + u" seconds");
    addOpen(lines, u" Number of lines in document: " + unsignedDecimal(s.linesInDocument));
    if (s.linesInDocument > 0)
        addClosed(lines, u" (" + fixed(s.percentChecked, 1, 4) + u"% of lines checked)\n");
    else
        addClosed(lines, u"");
    addClosed(lines, u"     Number of lines ignored: " + decimal(counter(*result, ResultClass::kIgnoredLines)) + u"\n");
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
                                 decimal(counter(*result, ResultClass::kServerSections)) + u"\n");
        addClosed(lines, u"     Number of HTML comments: " + decimal(counter(*result, ResultClass::kHtmlComments)) +
                             u"\n\n");
    }
    addClosed(lines, u"Number of validator comments: " + decimal(comments) + u"\n");
    addClosed(lines, u"          Number of messages: " + decimal(messageCount) + u"\n");
    addOpen(lines, u"            Number of errors: " + decimal(errors));
    if (store && store->firstErrorLine > 0)
        addOpen(lines, u" (first in line " + decimal(store->firstErrorLine) + u")");
    addOpen(lines, u"\n          Number of warnings: " + decimal(warnings));
    if (store && store->firstWarningLine > 0)
        addOpen(lines, u" (first in line " + decimal(store->firstWarningLine) + u")");
    addClosed(lines, u"");
    addClosed(lines, kRule);
}

void writeMessagesJSON(MsgEngineBase &engine)
{
    ResultClass *result = writableResult(engine);
    if (!result || !result->messages)
        return;
    MsgStoreW &store = *result->messages;
    FileStoreW &lines = result->reportLines;
    store.reportCursor = 0;
    addClosed(lines, u"\"messages\":[");
    auto number = [&](std::u16string_view key, int32_t value) {
        writeReportValue(engine, key, decimal(value), false, true);
    };
    for (; store.reportCursor < store.count(); ++store.reportCursor) {
        const MsgClass *msg = store.at(store.reportCursor);
        if (!msg)
            break;
        addClosed(lines, store.reportCursor == 0 ? u"{" : u",{");
        writeReportValue(engine, u"messagetype", msgTypeName(msg->type, TypeNameCase::Upper), true, true);
        if (!msg->categoryText().empty())
            writeReportValue(engine, u"messagecategory", msg->categoryText(), true, true);
        number(u"messagenumber", msg->sequence);
        if (msg->bracketNumber1 > 0)
            number(u"messageflag", msg->bracketNumber1);
        if (msg->bracketNumber2 > 0)
            number(u"messageflag2", msg->bracketNumber2);
        number(u"messageflags", static_cast<int32_t>(msg->group));
        if (msg->msgId >= 0)
            number(u"messageid", msg->msgId);
        if (msg->location.lineNum > 0) {
            number(u"linenumber", msg->location.lineNum);
            if (msg->location.charNum > 0) {
                number(u"charlocation", msg->location.charNum);
                if (msg->location.charLength > 0)
                    number(u"charlocationlength", msg->location.charLength);
            }
        }
        StrStoreW display;
        msg->getDisplayText(display);
        writeReportValue(engine, u"message", display.view(), true, false);
        addClosed(lines, u"}");
    }
    addClosed(lines, u"]");
}

void writeMessageList(MsgEngineBase &engine)
{
    if (engine.reportJson) {
        writeMessagesJSON(engine);
        return;
    }
    ResultClass *result = writableResult(engine);
    if (!result || !result->messages)
        return;
    MsgStoreW &store = *result->messages;
    FileStoreW &lines = result->reportLines;
    store.reportCursor = 0;
    const bool keyValue = isKeyValueForm(engine);
    const bool listing = !keyValue && engine.validatorFlag(optflag::kIncludeSource);
    const bool whole = listing && engine.validatorFlag(optflag::kMessagesAtBottom);
    const bool interleaved = listing && !whole;
    const int32_t lineCount = engine.documentLineCount();
    if (whole) {
        writeSourceLines(engine, lines, 1, lineCount);
        addClosed(lines, kRule);
    }
    if (MsgClass *first = store.at(0))
        first->writeReportEntry(nullptr, MsgClass::kResetReportNumbers, 0, false, 0);
    const uint32_t entryFlags =
        engine.jobFlag(VTL_JF_FLAGS2, VTL_JOB_ENTRIES_WITH_CATEGORY) ? MsgClass::kEntryWithCategory : 0;
    const int width = engine.validatorInteger(VTL_VI_LINE_LENGTH);
    int32_t listed = 0;
    while (MsgClass *msg = store.at(store.reportCursor)) {
        ++store.reportCursor;
        const bool comment = msg->type == msgtype::kComment;
        const int32_t line = msg->location.lineNum;
        if (interleaved && comment) {
            if (listed < lineCount && writeSourceLines(engine, lines, listed + 1, lineCount))
                listed = lineCount;
        } else if (interleaved && line > listed) {
            if (writeSourceLines(engine, lines, listed + 1, line - 1))
                listed = line - 1;
        }
        if (keyValue) {
            msg->writeReportEntry(&lines, MsgClass::kKeyValueEntry, -1, false, entryFlags);
            continue;
        }
        if (interleaved && !comment && writeSourceLines(engine, lines, line, line))
            listed = line;
        msg->writeReportEntry(&lines, MsgClass::kClassicEntry, width, interleaved, 0);
    }
    if (interleaved && listed < lineCount)
        writeSourceLines(engine, lines, listed + 1, lineCount);
    if (!keyValue)
        addClosed(lines, kRule);
}

void writeReport(MsgEngineBase &engine)
{
    ResultClass *result = writableResult(engine);
    if (!result || (engine.stateWord & MsgEngineBase::kReportWritten))
        return;
    engine.stateWord |= MsgEngineBase::kReportWritten;
    if (engine.jobFlag(VTL_JF_FLAGS2, VTL_JOB_ONE_LINE_PER_MESSAGE)) {
        writeMessageLines(engine);
        return;
    }
    const bool keyValue = isKeyValueForm(engine);
    engine.reportJson = keyValue && engine.jobFlag(VTL_JF_FLAGS2, VTL_JOB_JSON_REPORT);
    if (engine.reportJson)
        addClosed(result->reportLines, u"{");
    writeReportHeader(engine);
    writeReportStatistics(engine);
    if (!engine.jobFlag(VTL_JF_FLAGS2, VTL_JOB_NO_MESSAGE_LIST))
        writeMessageList(engine);
    if (keyValue) {
        addClosed(result->reportLines, engine.reportJson ? u"}" : u"ENDOFFILE=YES");
    } else if (engine.documentKind != MsgEngineBase::kStyleSheet && engine.validatorFlag(optflag::kShowStructure) &&
               result->structure) {
        result->structure->printStructure(result->reportLines,
                                          engine.structurePrintFlags | ResultElementTree::kAppend);
    }
}

void printStructureOnce(MsgEngineBase &engine)
{
    if (engine.stateWord & MsgEngineBase::kStructureWritten)
        return;
    engine.stateWord |= MsgEngineBase::kStructureWritten;
    if (engine.hasJob() && !engine.jobFlag(VTL_JF_FLAGS, VTL_JOB_STRUCTURE_WANTED))
        return;
    if (engine.result && engine.result->structure)
        engine.result->structure->printStructure(engine.result->structureLines,
                                                 engine.structurePrintFlags | ResultElementTree::kNoLeadingEmptyLine);
}

} // namespace vtl
