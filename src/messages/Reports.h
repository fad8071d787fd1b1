// The reports of a checking job, written into its result's report lines: the classic text
// report, the key=value report and its JSON form, and the report of one templated line per
// message; and the document's structure outline. Every writer does nothing when the engine has
// no result, no job or a negative validator handle.
#pragma once

#include "core/DateFormat.h"

#include <cstdint>
#include <string_view>

namespace vtl {

class MsgEngineBase;
class FileStoreW;

// The whole report, once per job, in the form the job's flags choose.
void writeReport(MsgEngineBase &engine);
// The structure outline into the result's outline lines, once per job and only when the job
// asks for it.
void printStructureOnce(MsgEngineBase &engine);

void writeMessageLines(MsgEngineBase &engine);
void writeReportHeader(MsgEngineBase &engine);
void writeReportStatistics(MsgEngineBase &engine);
void writeMessageList(MsgEngineBase &engine);
void writeMessagesJSON(MsgEngineBase &engine);
// An empty line, then document lines first to last (from 1) as "%4d: " and the text; false,
// writing nothing, for a range outside the document.
bool writeSourceLines(MsgEngineBase &engine, FileStoreW &lines, int32_t first, int32_t last);
// One key and value as a closed line: "KEY=value", or in JSON "key":value with an optional
// comma, the value quoted when asked.
void writeReportValue(MsgEngineBase &engine, std::u16string_view key, std::u16string_view value, bool quoted,
                      bool comma);

// The current local date and time.
SystemTime currentLocalTime();

} // namespace vtl
