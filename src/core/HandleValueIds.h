// Identifiers and bits of handle values that the public header does not list. The ones it lists
// are its own enumerators; these follow its names, so one that becomes public moves there as it
// is. Each number is defined here or there, nowhere else.
#pragma once

#include "vantrel/vtl.h"

#include <cstdint>

// Bits of VTL_JF_FLAGS.
// The closing summary of a validation written to a file also reads VTL_JOB_REPORT_FOR_PROGRAMS
// (quiet; a clean document's results file stays) and VTL_JOB_EXAMINE_CONTENT (quiet).
inline constexpr uint32_t VTL_JOB_QUIET_SUMMARY = 0x800;
inline constexpr uint32_t VTL_JOB_NO_SUMMARY_DIALOG = 0x1000;
inline constexpr uint32_t VTL_JOB_VIEWER_ALWAYS_CHOICE = 0x20; // VTL_JOB_VIEWER_ALWAYS decides, not the options
inline constexpr uint32_t VTL_JOB_VIEWER_ALWAYS = 0x40;
inline constexpr uint32_t VTL_JOB_NO_VIEWER_FOR_VAL_CHOICE = 0x80; // VTL_JOB_NO_VIEWER_FOR_VAL decides
inline constexpr uint32_t VTL_JOB_NO_VIEWER_FOR_VAL = 0x100;
inline constexpr uint32_t VTL_JOB_VAL_FILE_CHOICE = 0x200; // VTL_JOB_VAL_FILE decides, not the options
inline constexpr uint32_t VTL_JOB_VAL_FILE = 0x400;
inline constexpr uint32_t VTL_JOB_STRUCTURE_WANTED = 0x8000;
inline constexpr uint32_t VTL_JOB_XML_RESULTS_CHOICE = 0x1000000; // VTL_JOB_XML_RESULTS decides
inline constexpr uint32_t VTL_JOB_XML_RESULTS = 0x2000000;
// DOCTYPE messages quote the source lines; the keyword density report adds its cloud.
inline constexpr uint32_t VTL_JOB_RICH_REPORT = 0x10000;
// The same bit in a tool job: the tool fails without its dialogs.
inline constexpr uint32_t VTL_JOB_NO_TOOL_DIALOGS = VTL_JOB_RICH_REPORT;
inline constexpr uint32_t VTL_JOB_NO_TIDY = 0x400000;
inline constexpr uint32_t VTL_JOB_REPLACEMENT_CHAR_CHECK = 0x800000; // in place of the C1 checks
inline constexpr uint32_t VTL_JOB_NO_NSGMLS = 0x4000000;
inline constexpr uint32_t VTL_JOB_NO_PHP = 0x8000000;
inline constexpr uint32_t VTL_JOB_NO_JAVASCRIPT_CHECKERS = 0x10000000;
inline constexpr uint32_t VTL_JOB_NO_VIEWER = 0x20000000; // never open the results viewer

// Bits of VTL_JF_FLAGS2.
inline constexpr uint32_t VTL_JOB_NO_MESSAGE_LIST = 0x2;
inline constexpr uint32_t VTL_JOB_ENTRIES_WITH_CATEGORY = 0x4;
// Also leaves out the editor hints and the class-and-id texts of messages.
inline constexpr uint32_t VTL_JOB_SKIP_DOCTYPE_SUPPORT_TEST = 0x10;
inline constexpr uint32_t VTL_JOB_LINK_LOCATIONS = 0x40; // links recorded with their line and column
inline constexpr uint32_t VTL_JOB_MERGE_REPEATS = 0x80;
inline constexpr uint32_t VTL_JOB_ONE_LINE_PER_MESSAGE = 0x100;

// Bits of VTL_JF_FLAGS3: the loaded document's byte-order mark, as VTL_JI_BYTE_ORDER_MARK gives it.
inline constexpr uint32_t VTL_JOB_UNICODE_BYTE_ORDER_MARK = 0x7; // UTF-8, UTF-16BE or UTF-16LE
inline constexpr uint32_t VTL_JOB_NO_BYTE_ORDER_MARK = 0x8;

// Flag words of a result handle.
inline constexpr int32_t VTL_RF_HAS_ERRORS_OR_WARNINGS = 3001;
inline constexpr int32_t VTL_RF_FLAGS_WORD = 3002;

// Integers of a result handle.
inline constexpr int32_t VTL_RI_OUTLINE_LINE_COUNT = 6004;
inline constexpr int32_t VTL_RI_ACCEPTED_6005 = 6005; // setting it changes nothing
inline constexpr int32_t VTL_RI_TAG_COUNT_ENTRIES = 6006;
inline constexpr int32_t VTL_RI_MISSPELLED_WORDS = 6009;
inline constexpr int32_t VTL_RI_TIDY_ERRORS = 6010;
inline constexpr int32_t VTL_RI_TIDY_WARNINGS = 6011;
inline constexpr int32_t VTL_RI_TIDY_MESSAGES = 6012;
inline constexpr int32_t VTL_RI_TIDY_COMMENTS = 6013;
inline constexpr int32_t VTL_RI_TIDY_TOTAL = 6014;
inline constexpr int32_t VTL_RI_SQUEEZE_REPORT = 6015;
inline constexpr int32_t VTL_RI_DECODE_REPORT = 6017;
inline constexpr int32_t VTL_RI_SPELL_WORDS_CHECKED = 6018;
inline constexpr int32_t VTL_RI_SPELL_WORDS_IN_COMMENTS = 6019;
inline constexpr int32_t VTL_RI_REPEATED_WORDS = 6020;
inline constexpr int32_t VTL_RI_COMPACT = 6021;
inline constexpr int32_t VTL_RI_CSS_ERROR_COUNT = 6022;
inline constexpr int32_t VTL_RI_REPORT_CODE_PAGE = 6023;
inline constexpr int32_t VTL_RI_REPORT_BOM = 6024;
inline constexpr int32_t VTL_RI_FIXED_WIDTH = 6025; // always 150

// Texts of a result handle.
inline constexpr int32_t VTL_RS_REPORT_APPEND = 9000;
inline constexpr int32_t VTL_RS_REPORT_APPEND_OPEN = 9001;
inline constexpr int32_t VTL_RS_OUTLINE_APPEND = 9002;
inline constexpr int32_t VTL_RS_OUTLINE_APPEND_OPEN = 9003;
inline constexpr int32_t VTL_RS_DOCUMENT_URL = 9004;
inline constexpr int32_t VTL_RS_KEYWORD_DENSITY = 9005;
inline constexpr int32_t VTL_RS_ERROR_STATUS = 9006;

// Indexed values of a result handle.
inline constexpr int32_t VTL_RX_OUTLINE_LINE = 12002;
inline constexpr int32_t VTL_RX_TAG_COUNT_NAME = 12003;
inline constexpr int32_t VTL_RX_MESSAGE_CATEGORY = 12004;
inline constexpr int32_t VTL_RX_MESSAGE_OVERRIDE_ORIGINAL = 12006;
inline constexpr int32_t VTL_RX_MESSAGE_REPEAT_BASE = 12008;
inline constexpr int32_t VTL_RX_MESSAGE_SEQUENCE = 15004;
inline constexpr int32_t VTL_RX_MESSAGE_BRACKET1 = 15005;
inline constexpr int32_t VTL_RX_TAG_COUNT_FLAG = 15006;
inline constexpr int32_t VTL_RX_TAG_COUNT_OPEN = 15007;
inline constexpr int32_t VTL_RX_ARRAY_LENGTH = 15008;
inline constexpr int32_t VTL_RX_TAG_COUNT_CLOSE = 15009;
inline constexpr int32_t VTL_RX_STATISTICS_COUNT1 = 15010;
inline constexpr int32_t VTL_RX_STATISTICS_COUNT2 = 15011;
inline constexpr int32_t VTL_RX_ALWAYS_MINUS_ONE = 15012;
inline constexpr int32_t VTL_RX_MESSAGE_GROUP = 15013;
inline constexpr int32_t VTL_RX_MESSAGE_BRACKET2 = 15014;
inline constexpr int32_t VTL_RX_COUNTER = 15016;
inline constexpr int32_t VTL_RX_MESSAGE_NOT_FORCED = 15017;
inline constexpr int32_t VTL_RX_MESSAGE_REPEAT_COUNT = 15018;
