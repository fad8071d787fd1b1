// The reports of a checking job, written into its result's report lines or a part at a time as
// they are read: the classic text report, the key=value report and its JSON form, and the report
// of one templated line per message; and the document's structure outline. Every writer does
// nothing when the engine has no result, no job or a negative validator handle.
#pragma once

#include "core/DateFormat.h"

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>

namespace vtl {

class MsgEngineBase;
class FileStoreW;
class FormWriter;

// The whole report, once per job, in the form the job's flags choose.
void writeReport(MsgEngineBase &engine);
// The same report written as it is read (see FormLines); the job's report then counts as written.
std::unique_ptr<FormWriter> makeReportWriter(MsgEngineBase &engine);
// The structure outline into the result's outline lines, once per job and only when the job
// asks for it.
void printStructureOnce(MsgEngineBase &engine);

// An empty line, then document lines first to last (from 1) as "%4d: " and the text, a line
// longer than 240 characters as its first 160 and "..."; false, writing nothing, for a range
// outside the document.
bool writeSourceLines(MsgEngineBase &engine, FileStoreW &lines, int32_t first, int32_t last);
// One key and value as a closed line of the result's report: "KEY=value", or in JSON
// "key":value with an optional comma, the value quoted when asked.
void writeReportValue(MsgEngineBase &engine, std::u16string_view key, std::u16string_view value, bool quoted,
                      bool comma);

// The current local date and time.
SystemTime currentLocalTime();

// A moment in local time as ISO 8601 writes it: the date (2026-12-19), the time with its offset
// from UTC (14:05:09+01:00), or both (2026-12-19T14:05:09+01:00).
enum class IsoPart { Date, Time, Both };
std::u16string isoLocalTime(std::time_t when, IsoPart part);

} // namespace vtl
