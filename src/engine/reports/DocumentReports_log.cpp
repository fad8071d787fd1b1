// The validation log: one entry per checked document appended to the log file, with the
// document's counts and, as the options choose, its errors and warnings.
#include "engine/reports/DocumentReports.h"
#include "engine/reports/ReportHost.h"

#include "config/ConfiguredValidator.h"
#include "core/Exception.h"
#include "core/LocationText.h"
#include "core/Utf.h"
#include "messages/MsgClass.h"
#include "messages/Reports.h"
#include "platform/files/FileStoreW.h"
#include "platform/forms/Notifier.h"
#include "vantrel/vtl.h"

#include <cstdio>

namespace vtl {

namespace {

void addLine(FileStoreW &lines, std::u16string_view text)
{
    lines.addText(text, 0);
}

// The label carries its own padding, as in "  Errors: ", so the colons of the log's count lines
// stand under each other.
void addCount(FileStoreW &lines, std::u16string_view label, int32_t count)
{
    StrStoreW line(label);
    line << count;
    addLine(lines, line.view());
}

// The file's last-write date and time; false when it cannot be opened or read.
bool fileDateTime(const char16_t *path, StrStoreW &date, StrStoreW &time)
{
    // A null or empty path returns false before any file is opened, and the caller then leaves out
    // both "Doc" lines.
    if (!path || !*path)
        return false;
    std::FILE *file = std::fopen(toUtf8(std::u16string_view(path)).c_str(), "rb");
    if (!file)
        return false;
    // The result is kept in a variable so that the file is closed whether or not the read
    // succeeded.
    const bool read = getFileDateTimeText(file, date, time);
    std::fclose(file);
    return read;
}

} // namespace

// Builds the whole entry in memory and saves it with one append, so the log file is not touched
// while the entry is put together. Returns true when the entry was saved or logging is off, and
// false only after both ways of saving have failed and the user has been told.
bool DocumentReports::appendLogEntry()
{
    try {
        if (!host.option(optflag::kLogging))
            return true;
        // The store may be null: the entry is still written, with zero counts and no message list.
        MsgStoreW *messages = host.store();
        FileStoreW entry;
        addLine(entry, u"");
        addLine(entry, std::u16string(50, u'-'));
        if (messages && messages->hasErrorsOrWarnings()) {
            addLine(entry, u"*** This document contains errors and/or warnings. ***");
            addLine(entry, u"");
        }
        // One clock reading serves both the date and the time line, so the two cannot fall on
        // different sides of midnight.
        const SystemTime now = currentLocalTime();
        StrStoreW line(u"Val Date: "), text;
        line << formatDateText(text, nullptr, now);
        addLine(entry, line.view());
        line = u"Val Time: ";
        line << formatTimeText(text, nullptr, now);
        addLine(entry, line.view());
        line = u"Document: ";
        if (const char16_t *name = host.jobString(VTL_JS_DOCUMENT_NAME))
            line << name;
        addLine(entry, line.view());
        StrStoreW date, time;
        // The two lines appear together or not at all, since both texts come from the same read.
        if (fileDateTime(host.jobString(VTL_JS_FILE_NAME), date, time)) {
            line = u"Doc Date: ";
            addLine(entry, (line << date).view());
            line = u"Doc Time: ";
            addLine(entry, (line << time).view());
        }
        if (const char16_t *output = host.jobString(VTL_JS_OUTPUT_FILE); output && *output) {
            line = u"  Output: ";
            addLine(entry, (line << output).view());
        }
        line = u"   Lines: ";
        line << StrStoreW(static_cast<uint32_t>(host.jobInteger(VTL_JI_LINE_COUNT)));
        addLine(entry, line.view());
        addCount(entry, u"  Errors: ", messages ? messages->errorCount : 0);
        addCount(entry, u"Warnings: ", messages ? messages->warningCount : 0);
        addCount(entry, u"Comments: ", messages ? messages->commentCount : 0);
        addCount(entry, u"Messages: ", messages ? messages->messageCount : 0);

        const bool logErrors = host.option(optflag::kLogErrors);
        const bool logWarnings = host.option(optflag::kLogWarnings);
        if (messages && (logErrors || logWarnings) && messages->count() > 0) {
            // Made once before the loop, through message 0, which the count test above guarantees
            // to exist. It gets a null store, so it adds no text to the entry.
            messages->at(0)->writeReportEntry(nullptr, MsgClass::kResetReportNumbers, 0, false, 0);
            const bool sourceLines = host.option(optflag::kLogSourceLines);
            const int width = host.validatorInteger(VTL_VI_LINE_LENGTH);
            bool anyLogged = false;
            int32_t previousLine = 0;
            // The index is the store's own cursor, not a local, so a call in the loop that moved
            // the cursor would move the loop as well.
            for (messages->reportCursor = 0; messages->reportCursor < messages->count(); ++messages->reportCursor) {
                MsgClass *msg = messages->at(messages->reportCursor);
                // Errors and warnings are chosen separately, and messages of other types are not
                // listed, though comments are still counted above.
                const bool logged =
                    (msg->type == msgtype::kError && logErrors) || (msg->type == msgtype::kWarning && logWarnings);
                if (!logged)
                    continue;
                const int32_t where = msg->location.lineNum;
                if (sourceLines && (!anyLogged || where != previousLine))
                    writeSourceLines(host.messageEngine(), entry, where, where);
                anyLogged = true;
                previousLine = where;
                msg->writeReportEntry(&entry, MsgClass::kClassicEntry, width, false, 0);
            }
        }

        // Looks the file name up on each call, so the second attempt below sees a name changed in
        // between. A missing or empty name counts as a failed save.
        auto append = [&] {
            const char16_t *name =
                host.validatorObject() ? host.validatorObject()->logging.logFile.getString() : nullptr;
            // The log's own file: a link in its place is not written through.
            constexpr uint32_t kAppend =
                FileStoreW::kWriteAppend | FileStoreW::kWriteUtf8 | FileStoreW::kWriteReplaceName;
            return name && *name && entry.saveFile(StrStoreW(name), u"\n", kAppend) == 0;
        };
        if (append())
            return true;
        // The second attempt is made only when the configured validator's check gives a result
        // above 0. Its log file name is read after that check and, unless null, replaces the one
        // this job's validator holds.
        if (host.configuredValidator() &&
            host.configuredValidator()->checkFileWritable(ConfiguredValidator::kLogFile) > 0 &&
            host.validatorObject()) {
            if (const char16_t *configured = host.configuredValidator()->logging.logFile.getString())
                host.validatorObject()->logging.logFile.setString(configured);
            // The entry is saved again as it was built, so its times and counts are those of the
            // first attempt.
            if (append())
                return true;
        }
        // Straight to the notifier: headless, the line on stderr is the caption and this text alone.
        notify(u"An error occurred while attempting to write to the log file. The log entries will not be written.",
               u"Vantrel: Error Opening Log File", kErrorStyle);
        return false;
    } catch (const Exception &e) {
        // The number put before the exception's text marks this method as the place it passed
        // through. Only Exception is caught; other types leave unchanged.
        StrStoreW text(u"2011041175: ");
        text.appendException(e);
        throw Exception(text.view());
    }
}

} // namespace vtl
