// The editing tools a host runs as jobs (lower- and upper-case tags, remove tags, templates,
// line-end conversion, quoting attribute values, path mapping, HTML Tidy), the writing of a
// tool's output file, and the summary that closes a check written to a file. Every tool leaves
// its output in the result's output lines (its report lines) and says through the result's flags
// whether it failed (VTL_RESULT_FAILED) or changed nothing (VTL_RESULT_UNCHANGED).
#pragma once

#include <cstdint>

namespace vtl {

class JobClass;
class ResultClass;
struct JobArgsClass;

// What the quote and path-mapping tools are handed.
struct ToolJobContext {
    JobArgsClass *args = nullptr;
    JobClass *job = nullptr;
    ResultClass *result = nullptr;
};

// Runs the tool of the job's type. 0 the output is in the output lines; 1 nothing changed (the
// result says so too); -1 a line could not be had; -2 no job arguments (or no job or result);
// -3 not a tool's job type; another negative value from a tool that could not run.
int32_t runToolJob(JobArgsClass *record);

// Writes the output lines to the job's output file (string 8001) with the job's line end, in
// the code page and with the byte-order mark the lines carry. The text goes to a new file in
// the same folder that replaces the old one only once it is complete. Mode 1 first sets the old
// file aside as "<name>.bak", which stays only when the tools options keep backups; mode 2
// writes without a backup. 0; -1 (mode 1) or -5 (mode 2) when the file cannot be set aside,
// made or put in place, after a dialog; -2 when the writing failed (the files are as they
// were); -3 no job arguments (or no result); -4 no job.
int32_t writeToolOutput(JobArgsClass *record, int mode);

// The close of a finished check of a file whose results went to its output file (string 8001):
// the counts in a dialog, the offer to open the output viewer on the results (or opening it
// straight away, as the general options and the job's flags say), and the deletion of a clean
// document's results file that the user did not want to see.
void showValidationSummary(JobArgsClass &record);

// The tools that take a context: 0, or -1 without a job or result.
int32_t runQuoteAttributeValuesTool(const ToolJobContext &context);
int32_t applyPathMappingTool(const ToolJobContext &context);

} // namespace vtl
