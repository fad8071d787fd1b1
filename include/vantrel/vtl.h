/* Vantrel: validation engine for web documents. The one public header.
 *
 * Text crosses this interface as UTF-16 (char16_t). No exception crosses it: every function
 * reports failures through its return value, after telling the user through the engine's
 * notifier (stderr unless the host installs its own).
 *
 * Handles are small non-negative integers naming validator (options), job and result objects.
 * Strings returned by the getters belong to the library: a field's text stays valid until the
 * field changes or its handle is freed; a computed text stays valid until 1024 further texts
 * have been returned. */
#ifndef VANTREL_VTL_H
#define VANTREL_VTL_H

#include <stdint.h>
#include <uchar.h>

#ifdef __cplusplus
#define VTL_EXTERN_C extern "C"
#else
#define VTL_EXTERN_C
#endif

#if defined(VANTREL_BUILDING)
#define VTL_API VTL_EXTERN_C __attribute__((visibility("default")))
#else
#define VTL_API VTL_EXTERN_C
#endif

/* The library's version as "major.minor.patch"; static text. */
VTL_API const char *VTLVersion(void);

/* ---- Handles ---- */

/* Flags of VTLGetNewHandle. One of the first three chooses the kind (the first given wins). */
enum VTLNewHandleFlag {
    VTL_NEW_VALIDATOR = 0x1,
    VTL_NEW_JOB = 0x2,
    VTL_NEW_RESULT = 0x4,
    /* Validator: read its options from the settings store. */
    VTL_NEW_READ_OPTIONS = 0x8,
    /* Validator, with VTL_NEW_READ_OPTIONS only: load the configuration file. */
    VTL_NEW_LOAD_CONFIGURATION = 0x10,
    /* Validator: never the default validator, never written to the settings store. */
    VTL_NEW_NOT_DEFAULT = 0x20
};

/* Flags of VTLFreeHandle and VTLHandle. */
enum VTLHandleFlag { VTL_FREE_ALL = 0x1, VTL_LOCK = 0x1, VTL_UNLOCK = 0x2 };

/* A small object the library hands to the host; free it with VTLFreeObject. */
typedef struct VTLObject {
    int32_t kind;   /* always 1 */
    void *data;     /* owned by the object; UTF-16 text with its 0 where the library fills it */
    int32_t length; /* characters of data without the 0 */
} VTLObject;

/* A new handle (0 or more); -2 when no object could be made (no kind flag), -4 when the options
 * could not be read, -5 when the configuration could not be loaded. */
VTL_API int32_t VTLGetNewHandle(int32_t flags);
/* Frees a handle (a locked one when its last lock goes) and returns it; a number that is no
 * handle comes back unchanged. VTL_FREE_ALL frees every handle and returns 0. */
VTL_API int32_t VTLFreeHandle(int32_t handle, int32_t flags);
/* Locks (VTL_LOCK) and/or unlocks (VTL_UNLOCK, after the lock) a handle; the handle, or -1
 * when it was not locked. A number that is no handle comes back unchanged. */
VTL_API int32_t VTLHandle(int32_t handle, int32_t flags);
/* The number of handles; the argument is not used. */
VTL_API int32_t VTLGetNumberOfHandles(int32_t unused);
/* Kind 1 makes an empty object; any other kind gives null. */
VTL_API VTLObject *VTLCreateObject(int32_t kind);
/* 0 freed; -1 not an object of kind 1, or not one VTLCreateObject made and that is still
 * unfreed (left alone, after a notice); 10000 for null. */
VTL_API int32_t VTLFreeObject(VTLObject *object);

/* ---- Values of handles by identifier ----
 * Failures: -2 bad handle; -3, -4 or -5 an identifier that the validator, job or result handle
 * does not know; codes of their own for a null value pointer or a bad flag mask. The string
 * getters give null on failure. */

/* 1 or 0 for a mask identifier (any bit of the mask set), the whole word for a word
 * identifier; -8 for program flag 0. */
VTL_API int32_t VTLGetFlag(int32_t handle, int32_t id, uint32_t mask);
/* A mask identifier sets (value not 0) or clears the mask's bits; a word identifier takes the
 * value as the word. -6 for a program flag number that names no flag. */
VTL_API int32_t VTLSetFlag(int32_t handle, int32_t id, uint32_t mask, uint32_t value);
/* Writes -1 to *value, then the value; -6 for a null pointer. */
VTL_API int32_t VTLGetInteger(int32_t handle, int32_t id, int32_t *value);
/* The value itself, or the negative code of VTLGetInteger. */
VTL_API int32_t VTLGetIntegerEZ(int32_t handle, int32_t id);
VTL_API int32_t VTLSetInteger(int32_t handle, int32_t id, int32_t value);
VTL_API const char16_t *VTLGetStringW(int32_t handle, int32_t id);
/* A null text empties a text value. */
VTL_API int32_t VTLSetStringW(int32_t handle, int32_t id, const char16_t *text);
/* The same in windows-1252; a null text counts as empty. */
VTL_API const char *VTLGetString(int32_t handle, int32_t id);
VTL_API int32_t VTLSetString(int32_t handle, int32_t id, const char *text);

/* Flag identifiers of a validator handle. A mask identifier tests or changes the bits of the
 * mask; a _WORD identifier reads or sets the whole word. */
enum VTLValidatorFlagId {
    VTL_VF_VALIDATOR = 1000,
    VTL_VF_OUTPUT = 1001,
    VTL_VF_ENTITY = 1002,
    VTL_VF_GENERAL = 1003,
    /* HTTP settings; a mask with 0x2 or 0x8000 addresses VTL_VF_LINK_CHECKING instead. */
    VTL_VF_HTTP = 1004,
    VTL_VF_TOOLS = 1005,
    VTL_VF_LOGGING = 1006,
    /* The mask is a program flag number: 1-180, 500-529, 600-779. */
    VTL_VF_PROGRAM_FLAG = 1007,
    VTL_VF_VALIDATOR_WORD = 1008,
    VTL_VF_OUTPUT_WORD = 1009,
    VTL_VF_ENTITY_WORD = 1010,
    VTL_VF_GENERAL_WORD = 1011,
    VTL_VF_HTTP_WORD = 1012,
    VTL_VF_TOOLS_WORD = 1013,
    VTL_VF_LOGGING_WORD = 1014,
    VTL_VF_PROGRAM_FLAGS_WORD = 1015,
    VTL_VF_PROGRAM_FLAGS2_WORD = 1016,
    VTL_VF_PROGRAM_FLAGS3_WORD = 1017,
    VTL_VF_PROGRAM_FLAGS4_WORD = 1018,
    VTL_VF_PROGRAM_FLAGS5_WORD = 1019,
    VTL_VF_PROGRAM_FLAGS6_WORD = 1020,
    VTL_VF_VALIDATOR2 = 1021,
    VTL_VF_STYLE_CHECKER = 1022,
    VTL_VF_CSS_CHECKER_WORD = 1023,
    VTL_VF_CSS_CHECKER2_WORD = 1024,
    VTL_VF_CSS_CHECKER3_WORD = 1025,
    VTL_VF_CSS_CHECKER4_WORD = 1026,
    VTL_VF_CSS_CHECKER5_WORD = 1027,
    VTL_VF_CSS_CHECKER6_WORD = 1028,
    VTL_VF_TIDY = 1029,
    VTL_VF_NSGMLS = 1030,
    VTL_VF_PHP = 1031,
    VTL_VF_JAVASCRIPT_LINT = 1032,
    VTL_VF_LINK_CHECKING = 1033,
    /* Setting mask 1 sets or clears 0x30000. */
    VTL_VF_SEARCH_ENGINE = 1034,
    VTL_VF_VALIDATOR3 = 1035,
    /* Reads -1; setting changes nothing. */
    VTL_VF_RESERVED_1036 = 1036,
    VTL_VF_JSLINT = 1037,
    /* Read only. */
    VTL_VF_USER_FUNCTION_SECURITY = 1038,
    VTL_VF_USER_FUNCTION_SECURITY_WORD = 1039,
    VTL_VF_MOBILE = 1040,
    /* Setting mask 1 clears the whole word. */
    VTL_VF_LINK_CHECKING2 = 1041,
    VTL_VF_JSHINT = 1042,
    VTL_VF_JSON_CHECKER = 1043,
    VTL_VF_JSON_CHECKER_WORD = 1044,
    VTL_VF_SECURITY = 1045
};

/* Integer identifiers of a validator handle. */
enum VTLValidatorIntegerId {
    VTL_VI_LINE_LENGTH = 4000,
    VTL_VI_MAXIMUM_ERRORS = 4001,
    VTL_VI_MAXIMUM_WARNINGS = 4002,
    VTL_VI_HTTP_FLAGS = 4003,            /* read only */
    VTL_VI_RESERVED_4004 = 4004,         /* write only; changes nothing */
    VTL_VI_PROGRAM_COUNT = 4005,         /* read only; -1 until a configuration is loaded */
    VTL_VI_CONFIGURATION_OPTIONS = 4006, /* setting ORs the value in; -1 without configuration */
    VTL_VI_MAX_MISSPELLED_WORDS = 4007,
    VTL_VI_HAS_MSGID_CONFIGURATION = 4008, /* read only */
    VTL_VI_REDIRECTED_LINKS_TYPE = 4009,
    VTL_VI_TIDY_TIMEOUT = 4010,
    VTL_VI_NSGMLS_TIMEOUT = 4011,          /* read only */
    VTL_VI_PHP_TIMEOUT = 4012,             /* read only */
    VTL_VI_JAVASCRIPT_LINT_TIMEOUT = 4013, /* read only */
    VTL_VI_RESERVED_4014 = 4014,           /* reads -1 */
    VTL_VI_JSLINT_TIMEOUT = 4015,          /* read only */
    VTL_VI_REBUILD_LINK_CHECK = 4016,      /* write only; the value is not used */
    VTL_VI_RESPONSE_TIME_FAST = 4017,
    VTL_VI_RESPONSE_TIME_SLOW = 4018,
    VTL_VI_JSHINT_TIMEOUT = 4019 /* read only */
};

/* String identifiers of a validator handle. */
enum VTLValidatorStringId {
    VTL_VS_CONFIGURATION_FILE = 7000,
    VTL_VS_CONFIGURATION_STRING1 = 7001, /* read only */
    VTL_VS_PROXY_HOST = 7002,
    VTL_VS_PROXY_PORT = 7003,
    VTL_VS_OUTPUT_FILE = 7004,   /* read only */
    VTL_VS_OUTPUT_VIEWER = 7005, /* read only */
    VTL_VS_PROXY_USER_NAME = 7006,
    VTL_VS_PROXY_PASSWORD = 7007,
    VTL_VS_LOG_FILE = 7008,
    VTL_VS_HTTP_TIMEOUT = 7009, /* decimal text */
    VTL_VS_ALTERNATE_CONFIGURATION_FILE = 7010,
    VTL_VS_ERRORS_SOUND = 7011,    /* read only */
    VTL_VS_NO_ERRORS_SOUND = 7012, /* read only */
    VTL_VS_TIME_FORMAT = 7013,
    VTL_VS_DATE_FORMAT = 7014,
    VTL_VS_TIDY_PATH = 7015,
    VTL_VS_TIDY_ACTIVE_PROFILE = 7016,
    VTL_VS_NSGMLS_PATH = 7017,
    VTL_VS_NSGMLS_ACTIVE_PROFILE = 7018,
    VTL_VS_NSGMLS_ARGUMENTS = 7019,
    VTL_VS_NSGMLS_PUBTEXT_FOLDER = 7020,
    VTL_VS_PHP_PATH = 7050,
    VTL_VS_PHP_ACTIVE_PROFILE = 7051, /* always "Default" */
    VTL_VS_PHP_ARGUMENTS = 7052,
    VTL_VS_JAVASCRIPT_LINT_PATH = 7070,
    VTL_VS_JAVASCRIPT_LINT_ACTIVE_PROFILE = 7071,
    VTL_VS_JAVASCRIPT_LINT_ARGUMENTS = 7072,
    VTL_VS_LINK_CHECKER_CONFIGURATION_FILE = 7073, /* read only */
    VTL_VS_TIDY_PROFILES_FILE = 7080,              /* read only */
    VTL_VS_MSGID_CONFIGURATION_FILE = 7090,        /* read only */
    VTL_VS_REGISTRY_SUBKEY = 7091,
    VTL_VS_TIDY_TOOL_ACTIVE_PROFILE = 7092,
    VTL_VS_USER_FUNCTIONS_FILE1 = 7100,
    VTL_VS_USER_FUNCTIONS_FILE2 = 7101,
    VTL_VS_RESERVED_7110 = 7110, /* write only; changes nothing */
    VTL_VS_RESERVED_7111 = 7111, /* write only; changes nothing */
    VTL_VS_RESERVED_7112 = 7112, /* reads empty; changes nothing */
    VTL_VS_JSLINT_OPTIONS = 7113,
    VTL_VS_IMPORT_OPTIONS = 7114,        /* write only: imports the options file named */
    VTL_VS_IMPORT_OPTIONS_SILENT = 7115, /* the same without error dialogs */
    VTL_VS_RESERVED_7116 = 7116,         /* reads empty; changes nothing */
    VTL_VS_JSHINT_OPTIONS = 7117,
    /* Vantrel's own, write only: as VTL_VS_IMPORT_OPTIONS_SILENT, and the settings that name a
     * program, add command arguments or name a file the engine writes come into effect too: the
     * PHP program (php exepath), the arguments of nsgmls, PHP and JavaScript Lint (commandargs),
     * the JSHint and JSLint options, the HTML Tidy tool's DOCTYPE, the output viewer and output
     * file, and the files of the message-ID and link-checker configurations. The other imports
     * (also VTL_JS_OPTIONS_FILE) leave those out and give a notice naming each, so that a file
     * someone else wrote runs no program and writes no file the user did not choose. A
     * message-ID configuration in the file adds to the handle's own, as with
     * VTL_VS_IMPORT_OPTIONS_FOR_RUN. */
    VTL_VS_IMPORT_OPTIONS_WITH_PROGRAMS = 7200,
    /* Vantrel's own, write only: as VTL_VS_IMPORT_OPTIONS_SILENT, but a message-ID configuration
     * (msgidcfgset) in the file adds to the handle's own instead of replacing it: its entries come
     * first, so that they win where both name a message. A handle made with VTL_NEW_NOT_DEFAULT
     * keeps them for itself; the default validator stores them in the user's file, as every
     * import into it does. */
    VTL_VS_IMPORT_OPTIONS_FOR_RUN = 7201
};

/* ---- Jobs ---- */

/* Flag identifiers of a job handle (VTLGetFlag, VTLSetFlag): masks of three flag words, and
 * VTL_JF_IS_TOOL_JOB (read with mask 1 only) telling whether the job type is a tool job. */
enum VTLJobFlagId { VTL_JF_FLAGS = 2000, VTL_JF_IS_TOOL_JOB = 2001, VTL_JF_FLAGS2 = 2002, VTL_JF_FLAGS3 = 2003 };

/* Bits of VTL_JF_FLAGS. */
enum VTLJobFlag {
    VTL_JOB_REPORT_FOR_PROGRAMS = 0x1,   /* key=value report */
    VTL_JOB_EXAMINE_CONTENT = 0x2,       /* the content decides the document kind as well */
    VTL_JOB_WRITE_OUTPUT = 0x8,          /* write the output file (string 8001) */
    VTL_JOB_FILE_JOB = 0x10,             /* the document is the file of string 8000 */
    VTL_JOB_UNICODE_CODE_PAGE = 0x800000 /* set for a Unicode code page */
};

/* Bits of VTL_JF_FLAGS2. */
enum VTLJobFlag2 {
    VTL_JOB_TO_STANDARD_OUTPUT = 0x1,
    VTL_JOB_JSON_REPORT = 0x8, /* with VTL_JOB_REPORT_FOR_PROGRAMS: the report in JSON */
    VTL_JOB_PARTIAL_DOCUMENT = 0x200
};

/* Bits of VTL_JF_FLAGS3. Bits 0x1-0x8 hold the loaded document's byte-order mark; bits from
 * 0x10000000 up are Vantrel's own additions. No other bit has a meaning. */
enum VTLJobFlag3 {
    /* The document was requested over HTTPS, whatever its file name or address says: its
     * plain-HTTP content links are warned about. */
    VTL_JOB_HTTPS_REQUESTED = 0x100,
    /* Vantrel's own: a document file without a byte-order mark or a declared charset is read as
     * UTF-8 (and refused when it is not well-formed UTF-8) instead of in the ANSI code page. A
     * code page other than 0 set on the job (VTL_JI_CODE_PAGE) still wins. */
    VTL_JOB_DEFAULT_UTF8 = 0x10000000,
    /* Vantrel's own: the result as editors and scripts read it beside the document. Its findings
     * are in document order: those with a line by line and column (stable), then those on the
     * whole document in the engine's order; a finding without text, and an exact repeat (type, ID
     * and text) of a finding at the same place, are left out, and the counts follow. The CSV
     * gives its charnum and charlength in display columns (VTL_RP_DISPLAY_COLUMN); the JSON
     * report adds "column" and the results XML a "column" attribute beside the engine's place;
     * the report and the results XML give their times in ISO 8601. The report is written as it is
     * read (VTL_RX_REPORT_LINE from 0 up; reading back writes it again). */
    VTL_JOB_EDITOR_FORMS = 0x20000000
};

/* Integer identifiers of a job handle. */
enum VTLJobIntegerId {
    VTL_JI_SOURCE_KIND = 5000,    /* 1: the document is the file of string 8000 */
    VTL_JI_JOB_TYPE = 5001,       /* 5 also sets the line ending to 5 */
    VTL_JI_LINE_ENDING = 5002,    /* write only: 1 CR LF, 2 LF, 3 CR, 5 the tools option
                                     ConvertToolFileType (CR, LF or CR LF), else the document's own
                                     line ends (LF when it has none) */
    VTL_JI_CLEAR_DOCUMENT = 5003, /* write only: 0 empties the document */
    VTL_JI_CONFIG_INDEX = 5004,
    VTL_JI_FLAGS_WORD = 5005, /* the whole of VTL_JF_FLAGS */
    VTL_JI_LINE_COUNT = 5006, /* read only */
    VTL_JI_DOCTYPE_FLAGS = 5007,
    VTL_JI_CODE_PAGE = 5008,
    VTL_JI_COMPACT = 5009, /* write only */
    VTL_JI_DOCUMENT_KIND = 5010,
    VTL_JI_LINE_BREAK_KIND = 5011,
    VTL_JI_FLAGS3_WORD = 5012,
    VTL_JI_BYTE_ORDER_MARK = 5013, /* write only: 1 UTF-8, 2 UTF-16BE, 4 UTF-16LE, 8 none */
    VTL_JI_5014 = 5014
};

/* String identifiers of a job handle. */
enum VTLJobStringId {
    VTL_JS_FILE_NAME = 8000,
    VTL_JS_OUTPUT_FILE = 8001,
    VTL_JS_APPEND_TEXT = 8002, /* write only: appends lines to the document */
    VTL_JS_EXTENSION = 8003,   /* read only */
    VTL_JS_DOCUMENT_ADDRESS = 8004,
    VTL_JS_OPTIONS_FILE = 8005,  /* imported into the validator before the job runs */
    VTL_JS_CHARSET = 8006,       /* write only: 1 known and set, 0 unknown */
    VTL_JS_ERROR_TEXT = 8007,    /* read only */
    VTL_JS_MEDIA_TYPE = 8008,    /* cut at its first ";" */
    VTL_JS_HTTP_HEADERS = 8009,  /* write only: appends header lines */
    VTL_JS_DOCUMENT_NAME = 8010, /* read only */
    VTL_JS_CONFIG_NAME = 8011,   /* read only */
    VTL_JS_CUSTOM_FORMAT = 8012
};

/* Job types (VTL_JI_JOB_TYPE). Types 1-5, 11, 12, 13 and 16 are tool jobs: they leave the
 * processed document in the result's report lines and say through VTL_RF_FLAGS whether they
 * changed it. */
enum VTLJobType {
    VTL_JOB_LOWERCASE_TAGS = 1,
    VTL_JOB_UPPERCASE_TAGS = 2,
    VTL_JOB_REMOVE_TAGS = 3,
    VTL_JOB_TEMPLATE = 4,
    VTL_JOB_CONVERT_LINE_ENDS = 5,
    VTL_JOB_QUOTE_ATTRIBUTE_VALUES = 11,
    VTL_JOB_TIDY_WITH_WINDOW = 12,
    VTL_JOB_TIDY = 13,
    VTL_JOB_APPLY_PATH_MAPPING = 16,
    VTL_JOB_VALIDATE = 6,
    VTL_JOB_CHECK_LINKS = 7,
    VTL_JOB_EXTRACT_LINKS = 8,
    VTL_JOB_SPELL_CHECK = 9,
    VTL_JOB_CHECK_STYLE_SHEET = 10,
    VTL_JOB_LINT_JAVASCRIPT = 14,
    VTL_JOB_EXTRACT_LINKS_TEXT_LIST = 15,
    VTL_JOB_CHECK_CACHE_MANIFEST = 18,
    VTL_JOB_CHECK_JSON = 19,
    VTL_JOB_CHECK_ROBOTS_TXT = 20
};

/* Runs a job with a validator's options and configuration. Returns the new result handle (0 or
 * more); for a link-check job 0 (started) or 1 (a check already runs), and then the job handle
 * belongs to the link checker. Failures: -1 bad job handle, -2 bad validator handle, -3 bad job
 * type, -4 and -6 no result handle, -5 the tool failed, -7 the check failed, -11 the document
 * could not be loaded, -12 and -13 a value could not be set, -19 the configuration has no
 * user-defined tag names. The job's error text (VTL_JS_ERROR_TEXT) says more. Flag 1 makes a
 * link-check job return when the check has ended. The window owns the dialogs. */
VTL_API int32_t VTLRunJob(void *window, int32_t validator, int32_t job, uint32_t flags);

/* ---- Results ---- */

/* Flag identifier of a result handle (VTLGetFlag, VTLSetFlag) and its bits. */
enum VTLResultFlagId { VTL_RF_FLAGS = 3000 };
enum VTLResultFlag {
    VTL_RESULT_FAILED = 0x1,             /* the job failed or was cancelled */
    VTL_RESULT_OUTPUT_NOT_WRITTEN = 0x4, /* the output file could not be written */
    VTL_RESULT_UNCHANGED = 0x10,         /* the tool changed nothing (nothing was written) */
    VTL_RESULT_WINDOW_CANCELLED = 0x40   /* the tool's window was cancelled (with 0x10) */
};

/* Integer identifiers of a result handle (VTLGetInteger). */
enum VTLResultIntegerId {
    VTL_RI_ERROR_COUNT = 6000,
    VTL_RI_WARNING_COUNT = 6001,
    VTL_RI_REPORT_LINE_COUNT = 6002,  /* the report is written on first demand */
    VTL_RI_MESSAGE_COUNT = 6003,      /* findings of every type */
    VTL_RI_MESSAGE_TYPE_COUNT = 6007, /* findings of the type "message" */
    VTL_RI_COMMENT_COUNT = 6008,
    VTL_RI_DOCUMENT_CHECKED = 6026, /* 1 when a checker read the document; 0 when its kind has no
                                       checker yet or the engine refused it */
    VTL_RI_DOCUMENT_KIND = 6027     /* the kind the engine decided, as a job type (VTLJobType;
                                       also 15 a link list, 17 text with links); 0 unknown */
};

/* Indexed values of a result handle (VTLGetString2W, VTLGetInteger2): findings by number from
 * 1, lines from 0. A line past the last one reads as null. */
enum VTLResultIndexedId {
    VTL_RX_REPORT_LINE = 12000,
    VTL_RX_MESSAGE_TEXT = 12001,
    VTL_RX_XML_LINE = 12005,     /* the results XML, made on first demand */
    VTL_RX_CSV_LINE = 12007,     /* the CSV export, made on first demand */
    VTL_RX_MESSAGE_TYPE = 15000, /* 1 error, 2 warning, 3 comment, 4 message */
    VTL_RX_MESSAGE_LINE = 15001, /* below 1: no line */
    VTL_RX_MESSAGE_CHAR = 15002, /* below 1: no column */
    VTL_RX_MESSAGE_LENGTH = 15003,
    VTL_RX_MESSAGE_ID = 15015 /* -1: none */
};

/* ---- Help, messages and display names ---- */

/* Identifiers of VTLDisplayHelpW and VTLDisplayHelp. */
enum VTLHelpId {
    /* VTLDisplayHelp only: the help of configuration flag N (the argument is N). */
    VTL_HELP_CONFIGURATION_FLAG = 35000,
    /* Open a path, URL or document with the program the desktop associates with it. */
    VTL_HELP_OPEN = 35001,
    /* Show a help topic: a page of the documentation with an optional "#" anchor; empty text
     * for the start page. Topics open in the online documentation. */
    VTL_HELP_TOPIC = 35002
};

/* Flags of VTLDisplayHelpW. */
enum VTLHelpFlag {
    VTL_HELP_FILE_URL = 0x1,      /* a local path becomes a file: URL before it is opened */
    VTL_HELP_BROWSER = 0x2,       /* open with the browser of $BROWSER when there is one */
    VTL_HELP_ANSI_TEXT = 0x4,     /* text points to windows-1252 text, not UTF-16 */
    VTL_HELP_HOST_WINDOW = 0x8,   /* no effect here */
    VTL_HELP_KEEP_FRAGMENT = 0x10 /* open the text with its "#" fragment as it is */
};

/* Opens or shows the text; 0, or -1 (after a dialog) for an unsupported identifier. A local
 * link with a fragment is opened through the page "urlredir.html" in the data folder. When
 * nothing can open it, a notice says so; the result is still 0. The window is not used. */
VTL_API int32_t VTLDisplayHelpW(void *window, int32_t id, const char16_t *text, uint32_t flags);
/* 35001 and 35002 with windows-1252 text; 35000 with a flag number. */
VTL_API int32_t VTLDisplayHelp(void *window, int32_t id, intptr_t textOrNumber, uint32_t flags);

/* Identifiers of VTLDisplayMessage. */
enum VTLMessageId {
    VTL_MSG_MSGID_HELP = 34000,  /* quick help on message IDs; 0 */
    VTL_MSG_ABOUT = 34001,       /* the about notice; 0 */
    VTL_MSG_NOTHING = 34002,     /* 0 */
    VTL_MSG_CONFIRM_TIDY = 34003 /* asks whether HTML Tidy shall run on a document that is not
                                    HTML or XHTML: 1 for Yes, else 0 */
};

/* Shows the notice; -1 (after a notice) for an unsupported identifier. While bit 0x80 of flag
 * word 26000 is set nothing is shown and every identifier gives 0. The other arguments are not
 * used. */
VTL_API int32_t VTLDisplayMessage(void *window, int32_t id, intptr_t unused);

/* Identifiers of VTLGetString6W. */
enum VTLNameId {
    VTL_NAME_MESSAGE_TYPE = 27000,     /* 1 "Error" ... 5 "Default"; another number fails (null) */
    VTL_NAME_MESSAGE_PREFIXES = 27001, /* bits 0x1 "[CSS]", 0x2 "[ACCESSIBILITY]" */
    VTL_NAME_JOB_TYPE = 27002,         /* "(not available or unknown jobtype)" for no job type */
    VTL_NAME_MESSAGE_SOURCE = 27003    /* from a message's group bits; empty for none */
};

/* A display name; null (after a report) for an unknown identifier or message type. */
VTL_API const char16_t *VTLGetString6W(int32_t id, int32_t number);
VTL_API const char *VTLGetString6(int32_t id, int32_t number);

/* Flags of VTLEscapeControls. */
enum VTLEscapeFlag {
    VTL_ESCAPE_KEEP_TAB = 0x1,      /* a tab stays as it is */
    VTL_ESCAPE_KEEP_LINE_FEED = 0x2 /* a line feed stays as it is */
};

/* Text of the library (a document's words among it) made safe to print: the UTF-8 text, length
 * bytes of it (-1: up to its 0), goes into out with \uXXXX in place of the C0 and C1 controls,
 * DEL, the bidirectional format characters (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to
 * U+2069) and U+FFFE and U+FFFF, and \xHH in place of each byte that is no part of well-formed
 * UTF-8. The notices the library writes to stderr are escaped the same way. Returns the escaped length without its 0, which out holds whole, with the 0, only when it
 * is below capacity (6 times length plus 1 always is); -1 for a null text. */
VTL_API int32_t VTLEscapeControls(const char *text, int32_t length, int32_t flags, char *out, int32_t capacity);

/* ---- Spelling ----
 * The engine checks spelling with its own dictionaries unless the host sets callbacks; then
 * every request goes to the host with one of the commands below. */

/* The host's spell check: the text (or null) and a command; for VTL_SPELL_CMD_NEXT_WORD it
 * returns a pointer to the next word (UTF-16, or windows-1252 for the 8-bit callback). */
typedef intptr_t (*VTLSpellCallbackA)(const char *text, int32_t command);
typedef intptr_t (*VTLSpellCallbackW)(const char16_t *text, int32_t command);
/* The host's main dictionaries: called with 1 and an index; the name, or null. */
typedef const char16_t *(*VTLDictionaryCallback)(int32_t one, int32_t index);

/* Identifiers of VTLSetPointer. */
enum VTLPointerId {
    VTL_PTR_SPELL_CALLBACK_ANSI = 30000, /* a VTLSpellCallbackA */
    VTL_PTR_SPELL_CALLBACK_WIDE = 30002, /* a VTLSpellCallbackW; asked before the 8-bit one */
    VTL_PTR_DICTIONARY_CALLBACK = 30003, /* a VTLDictionaryCallback */
    VTL_PTR_WINDOW_SERVICE = 30010,      /* a VTLWindowService, kept by the host while set */
    VTL_PTR_LINK_PROGRESS = 30011,       /* a VTLLinkProgressCallback */
    /* Vantrel's own: a VTLInterruptionWatch, called once, before the engine first starts an
     * outside program or makes a file that an interruption must not leave behind (at once when
     * that happened already); null takes it back. */
    VTL_PTR_INTERRUPTION_WATCH = 30012
};

/* A host that ends the engine's programs and removes its run files when interrupted (see
 * VTL_EI_END_PROGRAMS) needs its means of doing so (a thread, say) only from this call on: a run
 * that starts no program and writes no temporary file has nothing to end or remove. */
typedef void (*VTLInterruptionWatch)(void);

/* The host's window service: while it is set, the engine's windows (forms, message dialogs,
 * file choosers) are shown through it, for instance on a local web page the host serves; unset,
 * they are headless and a library call never waits for a user. The engine calls it only on the
 * thread that opened the windows. Texts are UTF-8 JSON. */
typedef struct VTLWindowService {
    void *context;
    /* 1: the engine starts showing windows; 2: it stops (every window closed). */
    void (*serving)(void *context, int32_t event);
    /* The open windows, bottom first, each time they changed:
     * {"version": N, "windows": [{"kind": "form"|"dialog"|"chooser", ...}]}. */
    void (*publish)(void *context, const char *state);
    /* The user's next event, waiting up to milliseconds; null when none came. Valid until the
     * next call. Forms: {"control", "action": click|dblclick|set|check|select|key|close,
     * "value"} (a key without "control" goes to the form); a dialog: {"action": "answer",
     * "button", "input", "verify"}; a chooser: {"action": "choose", "path"} or {"action":
     * "cancel"}; any window: {"action": "leave"}, the user left the page, and every open window
     * ends at once as its Cancel. "window" (optional) is the index of the window it was meant
     * for; an event for another than the top one is refused. A state may carry "open":
     * {"count", "address"}, a web address (help) for the page's browser to open, once for each
     * new count. */
    const char *(*nextEvent)(void *context, uint32_t milliseconds);
    /* What the last event did: 200, or 400 malformed, 404 no such control, 409 refused. */
    void (*eventDone)(void *context, int32_t status, const char *reason);
    /* Milliseconds without an event after which the windows close as Cancel; 0: 10 minutes. */
    uint32_t idleLimitMs;
} VTLWindowService;

/* Commands passed to the spell callbacks. */
enum VTLSpellCommand {
    VTL_SPELL_CMD_CHECK_WORD = 0x1, /* not 0 when the word is acceptable */
    VTL_SPELL_CMD_SETUP = 0x2,
    VTL_SPELL_CMD_IGNORE_TEST = 0x4, /* not 0 when the word is to be ignored */
    VTL_SPELL_CMD_READ_TEXT = 0x8,
    VTL_SPELL_CMD_NEXT_WORD = 0x20,
    VTL_SPELL_CMD_READ_TEXT_COUNTING = 0x48,
    /* The following go to the wide callback only. */
    VTL_SPELL_CMD_NON_LETTERS = 0x80,
    VTL_SPELL_CMD_HYPHENS = 0x100,
    VTL_SPELL_CMD_CLEAR_DICTIONARIES = 0x200,
    VTL_SPELL_CMD_DICTIONARY_COUNT = 0x400,
    VTL_SPELL_CMD_ADD_DICTIONARY = 0x800,
    VTL_SPELL_CMD_REMOVE_DICTIONARY = 0x1000,
    VTL_SPELL_CMD_HAS_DICTIONARY = 0x2000
};

/* Identifiers of VTLSpellCheckW, VTLSpellCheck2W and VTLSpellCheck3W. */
enum VTLSpellId {
    /* VTLSpellCheckW */
    VTL_SPELL_SETUP = 31000,              /* makes the spell checker (no setup dialog here); 0,
                                             or -3 when it cannot be made */
    VTL_SPELL_NEXT_WORD = 31001,          /* the next word of the text being read (a pointer);
                                             null before any text, empty after the last word */
    VTL_SPELL_NON_LETTERS = 31002,        /* characters neither letters nor white space met
                                             while the last word was read */
    VTL_SPELL_HYPHENS = 31003,            /* "-" and "_" counted before the last word */
    VTL_SPELL_CLEAR_DICTIONARIES = 31004, /* empties the list of main dictionaries; 0 */
    VTL_SPELL_DICTIONARY_COUNT = 31005,   /* the number of main dictionaries */
    /* VTLSpellCheck2W */
    VTL_SPELL_CHECK_WORD = 32000,        /* 1 acceptable, 0 not; -4 without a spell checker;
                                             flag 0x1: no second try with references decoded */
    VTL_SPELL_IGNORE_TEST = 30001,       /* 1 when the ignore rules skip the word; -5 without
                                             a spell checker */
    VTL_SPELL_READ_TEXT = 32001,         /* starts reading the text word by word; flag 0x2
                                             counts characters; 1, or -1 on failure */
    VTL_SPELL_ADD_DICTIONARY = 32002,    /* 0 */
    VTL_SPELL_REMOVE_DICTIONARY = 32003, /* the name's former index, or -1 */
    VTL_SPELL_HAS_DICTIONARY = 32004,    /* 1 or 0 */
    /* VTLSpellCheck3W */
    VTL_SPELL_DICTIONARY_NAME = 46000 /* the main dictionary at an index, or null */
};

/* Sets (null clears) a host callback; 0, or -3 for another identifier. */
VTL_API int32_t VTLSetPointer(int32_t id, void *pointer);
/* A number, or for VTL_SPELL_NEXT_WORD a text pointer (windows-1252 from VTLSpellCheck, kept
 * until 1024 further 8-bit texts were returned); -2 for an unknown identifier. */
VTL_API intptr_t VTLSpellCheckW(int32_t id);
VTL_API intptr_t VTLSpellCheck(int32_t id);
/* -2 for an unknown identifier. */
VTL_API int32_t VTLSpellCheck2W(int32_t id, const char16_t *text, uint32_t flags);
VTL_API int32_t VTLSpellCheck2(int32_t id, const char *text, uint32_t flags);
/* The text stays valid until the next call. */
VTL_API const char16_t *VTLSpellCheck3W(int32_t id, int32_t index);

/* ---- Cookies ----
 * The cookies that the link checker sends with its requests (RFC 6265 rules). */

/* Takes a Set-Cookie header value as received from url. A null header with url "*" removes
 * every cookie; anything else with a null argument does nothing. */
VTL_API void VTLSetCookie(const char16_t *header, const char16_t *url);
/* The Cookie header value for url as a new object (free it with VTLFreeObject); null when no
 * cookie applies or url is null. */
VTL_API VTLObject *VTLGetCookies(const char16_t *url);

/* ---- Values by index, by text and of the engine ---- */

/* Identifiers of the indexed values of a validator handle. */
enum VTLValidatorIndexedId {
    VTL_VI2_CONFIGURATION_LIST = 11000,    /* string: entry (from 0) of the configuration's list */
    VTL_VI2_EXAMPLE_MESSAGE = 11001,       /* string: examplemsg of the message-ID entry (ID from 1) */
    VTL_VI2_TIDY_PROFILE_NAME = 11002,     /* string: name of HTML Tidy profile (from 0) */
    VTL_VI2_TIDY_PROFILE_HINT = 11003,     /* string: hint of HTML Tidy profile (from 0) */
    VTL_VI2_PROGRAM_FLAG_TEXT = 11004,     /* string: description of program flag N */
    VTL_VI2_MESSAGE_TYPE = 13000,          /* integer by message ID: 1 error, 2 warning, 3 comment,
                                             4 message, 5 default (no change) */
    VTL_VI2_MESSAGE_ENABLED = 13001,       /* integer by message ID: 0 disabled, 1 enabled */
    VTL_VI2_MESSAGE_ENABLED_IN_USE = 13002 /* as 13001 while overrides apply, else 1 */
};
/* A message ID names one message, except two that stored message-ID settings already use for two
 * each, so that one entry governs both: 2003013000 (white space in an area's "coords" value, and
 * the heading-order message) and 2003013001 (an invalid integer in an area's "coords" value, and
 * the WCAG 1.0 advice on skipped heading levels). */

/* Values by identifier and index: message IDs, program flag numbers, entry, line and message
 * numbers. Failure codes as for the values by identifier; -8 for a null value pointer. */
VTL_API const char16_t *VTLGetString2W(int32_t handle, int32_t id, int32_t index);
VTL_API const char *VTLGetString2(int32_t handle, int32_t id, int32_t index);
VTL_API int32_t VTLSetString2W(int32_t handle, int32_t id, int32_t index, const char16_t *text);
VTL_API int32_t VTLSetString2(int32_t handle, int32_t id, int32_t index, const char *text);
VTL_API int32_t VTLGetInteger2(int32_t handle, int32_t id, int32_t index, int32_t *value);
VTL_API int32_t VTLGetInteger2EZ(int32_t handle, int32_t id, int32_t index);
/* Setting 13000 or 13001 edits the message-ID configuration and writes its file. */
VTL_API int32_t VTLSetInteger2(int32_t handle, int32_t id, int32_t index, int32_t value);

/* Identifiers of the values by text of a validator handle (1 yes, 0 no). */
enum VTLValidatorNameId {
    VTL_VN_READABLE_MEDIA_TYPE = 21000, /* a media type whose documents can be read as text */
    VTL_VN_JAVASCRIPT_MEDIA_TYPE = 21001,
    VTL_VN_CSS_MEDIA_TYPE = 21002,
    VTL_VN_ACTIVE_TAG_NAME = 21003,      /* a tag name of an active category */
    VTL_VN_MESSAGE_TEXT_ENABLED = 21004, /* 0 when messages of exactly this text are disabled */
    VTL_VN_CSS_PROPERTY = 21005,
    VTL_VN_CSS_PROPERTY_VENDOR = 21006, /* a vendor prefix may come first */
    VTL_VN_ELEMENT_NAME = 21007,        /* known to the configuration, or obsolete or older */
    VTL_VN_CSS_PROPERTY_FILL = 21008,
    VTL_VN_CSS_FUNCTION = 21009,
    VTL_VN_CSS_FUNCTION_VENDOR = 21010,
    VTL_VN_CONFIGURATION_LIST_INDEX = 21011 /* position in the configuration's list, or -1 */
};

/* Values by text; -7 (VTLGetInteger4W) for a null value pointer. The 8-bit forms take
 * windows-1252 text. */
VTL_API int32_t VTLGetInteger4W(int32_t handle, int32_t id, const char16_t *text, int32_t *value);
VTL_API int32_t VTLGetInteger4(int32_t handle, int32_t id, const char *text, int32_t *value);
VTL_API int32_t VTLGetInteger4EZW(int32_t handle, int32_t id, const char16_t *text);
VTL_API int32_t VTLGetInteger4EZ(int32_t handle, int32_t id, const char *text);
/* 21004: a flag of 0 disables the messages of exactly this text, any other enables them. */
VTL_API int32_t VTLSetInteger4W(int32_t handle, int32_t id, const char16_t *text, int32_t flag);
/* Variables a validation left in a result (20000: text; 45000: integer), by variable handle
 * and element index. */
VTL_API const char16_t *VTLGetString4W(int32_t handle, int32_t id, int32_t variable, int32_t index);
VTL_API const char *VTLGetString4(int32_t handle, int32_t id, int32_t variable, int32_t index);
VTL_API int32_t VTLGetInteger7(int32_t handle, int32_t id, int32_t variable, int32_t index, int32_t *value);
VTL_API int32_t VTLGetInteger7EZ(int32_t handle, int32_t id, int32_t variable, int32_t index);
/* Vantrel's own: places of a result's document, by line (from 1) in place of the variable and
 * character (from 1, in UTF-16 units, as findings and links count them) in place of the index.
 * VTL_RP_DISPLAY_COLUMN is the column editors and the GNU tools show for it: from 1, a tab to
 * the next multiple of 8 plus 1, a wide or full-width character (East Asian Width W or F) 2
 * columns, a combining or enclosing mark, a format character but the soft hyphen, and a Hangul
 * medial vowel or final consonant 0, a C0 control or DEL 2 (^X), a C1 control 4, a surrogate pair
 * one character, any other 1; a character past the line's end 1 each. -1 for a line outside the
 * document or a character below 1. Places asked in document order cost one pass over a line. */
enum VTLResultPlaceId { VTL_RP_DISPLAY_COLUMN = 45001 };

/* Engine-wide flag words. */
enum VTLEngineFlagId {
    VTL_EF_ENGINE = 26000, /* 0x1 stop the running link check; 0x40 do not wait for a link check
                              at unload; 0x80 show no dialogs; 0x200 the link cache was reset */
    VTL_EF_UNUSED = 26001, /* always 0; cannot be set */
    VTL_EF_PROGRAM = 26002 /* kept with the options in the settings store */
};

/* Engine-wide integers. */
enum VTLEngineIntegerId {
    VTL_EI_VERSION = 16000,    /* 200000 */
    VTL_EI_LINK_COUNT = 16001, /* links in the link cache; set 0 to empty the cache */
    VTL_EI_RUNNING_LINK_CHECKS = 16002,
    VTL_EI_WAIT_FOR_LINK_CHECKS = 16007, /* returns when no link check runs */
    VTL_EI_HOST_WINDOW = 16008,
    VTL_EI_TLS_AVAILABLE = 16011,
    VTL_EI_LINK_PROGRESS = 16012, /* links done; never goes down until the cache is reset */
    /* Vantrel's own, write only (the value is not used): kills the outside programs the engine is
     * waiting for (the checkers, HTML Tidy) with everything they started, as the engine does by
     * itself at exit. A host sets it when it is interrupted (SIGINT, SIGTERM), from a thread
     * rather than the signal handler. */
    VTL_EI_END_PROGRAMS = 16100,
    /* Write only: removes the run's temporary folder and the files written beside their targets
     * that have not yet replaced them. For a host on its way out after an interruption, with
     * VTL_EI_END_PROGRAMS first; the library writes no file afterwards. */
    VTL_EI_REMOVE_RUN_FILES = 16101
};

/* 1 when any bit of the mask is set, else 0; -3 for an unknown identifier. */
VTL_API int32_t VTLGetFlag2(int32_t id, uint32_t mask);
/* A value other than 0 sets the mask's bits, 0 clears them; 0, or -3 for an unknown identifier. */
VTL_API int32_t VTLSetFlag2(int32_t id, uint32_t mask, uint32_t value);
/* Writes -1 to *value, then the value; -4 for a null pointer, -3 for an unknown identifier. */
VTL_API int32_t VTLGetInteger3(int32_t id, int32_t *value);
VTL_API int32_t VTLGetInteger3EZ(int32_t id);
/* -5 while a link check runs, -4 for a value other than 0 (16001), -3 for an unknown identifier. */
VTL_API int32_t VTLSetInteger3(int32_t id, int32_t value);

/* Engine-wide texts: 17000 the engine's version, 17001 its year, 17006 and 17007 the host's
 * version texts, 17013 a notice about HTML5 (17014 the same on one line), 17015 the edition. Null
 * (after a report) for another identifier. */
VTL_API const char16_t *VTLGetString3W(int32_t id);
VTL_API const char *VTLGetString3(int32_t id);

/* ---- Links ----
 * The link checker keeps every link the host hands over, in the order they came; a link's index
 * is its position, and a URL is there once. Links are normalised as they are added: character
 * references decoded (unless the identifier says otherwise), local paths made file: URLs, web
 * addresses written back without query and fragment. A job of type VTL_JOB_CHECK_LINKS checks
 * the queued links on a thread of its own. */

/* Result codes come in pairs, even good and odd bad: 1 not checked, 2/3 local file, 4/5 http and
 * https, 6/7 ftp, 8/9 folder, 10/11 mailto, 12/13 javascript, 14/15 gopher, 16/17 telnet,
 * 18/19 mms, 20/21 rtsp, 22/23 file: URL, the always-good and always-bad filters and URLs that do
 * not parse, 24/25 data:, 26/27/28 tel: (28 a warning), 29/30 a bare host name. */
/* The overall verdicts (VTL_LINK_VERDICT, 25001, 25003): 1 not checked, 2 good, 3 bad,
 * 4 warning (only while bit 0x8 of flag word 26000 says the host shows warnings), -1 unknown. */

/* Progress of a link check, called on the link-check thread (it must return quickly): the window
 * and message number of lines 0 and 1 of the job's document (no calls unless both are not 0),
 * the percentage of links taken (0-99; 101 when the check has ended) and "-LinkCheckMessage "
 * followed by the same number. */
typedef void (*VTLLinkProgressCallback)(uint32_t window, uint32_t message, uint32_t percent, const char16_t *text);

/* Identifiers of VTLSetString3W. */
enum VTLLinkAddId {
    VTL_LINK_ADD = 17002,           /* refused (-3) while a link check runs */
    VTL_LINK_ADD_NO_DECODE = 17005, /* character references left as they are; refused
                                            while a link check runs */
    VTL_HOST_VERSION = 17006,       /* the host's version text (null empties it) */
    VTL_HOST_VERSION_DETAIL = 17007,
    VTL_LINK_ADD_HELD = 17008,           /* as 17002, also while a check runs; added held */
    VTL_LINK_ADD_HELD_NO_DECODE = 17009, /* as 17005, also while a check runs; added held */
    VTL_LINK_ADD_VERBATIM = 17018        /* stored as it is; also while a check runs; held */
};
/* Adding a link returns its index (that of the same URL when it is there already; 0 for a null or
 * empty text, which adds nothing); a new link is queued for checking unless it is held. 17010,
 * 17011, 17012 and 17016 are accepted and change nothing; another identifier gives -2. */
VTL_API int32_t VTLSetString3W(int32_t id, const char16_t *text);
VTL_API int32_t VTLSetString3(int32_t id, const char *text);

/* Identifiers of VTLSetString7W: the request of the link at an index. */
enum VTLLinkSettingId {
    VTL_LINK_USER_NAME = 28000,       /* a new name drops the link's results; empty: none */
    VTL_LINK_PASSWORD = 28001,        /* an empty password is ignored */
    VTL_LINK_USER_AGENT = 28002,      /* empty: "(not specified)" */
    VTL_LINK_ACCEPT_LANGUAGE = 28003, /* a new text drops the link's results; empty: none */
    VTL_LINK_FOUND_IN = 28004,        /* "html manifest" marks a cache-manifest link */
    VTL_LINK_MEDIA_TYPE = 28005       /* the media type expected; cut at ";" and trimmed */
};
/* A null text does nothing. -3 for 28000-28003 when no link has the index, -2 for another
 * identifier. */
VTL_API int32_t VTLSetString7W(int32_t id, uint32_t index, const char16_t *text);
VTL_API int32_t VTLSetString7(int32_t id, uint32_t index, const char *text);

/* VTLSetInteger6 with VTL_LINK_RESET and 1 drops the results of the link at an index, so that it
 * is checked afresh; -6 when no link has the index, -3 for another identifier. */
#define VTL_LINK_RESET 29000
VTL_API int32_t VTLSetInteger6(int32_t id, uint32_t index, int32_t value);

/* Identifiers of VTLGetInteger6: the link at an index (-1 when there is none; the call still
 * returns 0). -4 for a null pointer, -3 for another identifier. */
enum VTLLinkIndexedId { VTL_LINK_RESULT_CODE = 30000, VTL_LINK_VERDICT = 30001 };
VTL_API int32_t VTLGetInteger6(int32_t id, uint32_t index, int32_t *value);
VTL_API int32_t VTLGetInteger6EZ(int32_t id, uint32_t index);

/* VTLSetFlag6 with VTL_LINK_FLAGS sets (on not 0) or clears the mask's bits of the link at an
 * index (no link there: nothing); clearing exactly VTL_LINK_HELD queues the link. -3 for another
 * identifier. */
#define VTL_LINK_FLAGS 39000
enum VTLLinkFlag {
    VTL_LINK_HAS_CREDENTIALS = 0x1,
    VTL_LINK_DNS_TIMED_OUT = 0x200,
    VTL_LINK_HELD = 0x800,
    VTL_LINK_EXPECT_JAVASCRIPT = 0x2000,
    VTL_LINK_EXPECT_CSS = 0x4000,
    VTL_LINK_QUEUED = 0x20000,
    VTL_LINK_HOST_ONLY = 0x2000000 /* check only that the text, a host name, resolves */
};
VTL_API int32_t VTLSetFlag6(int32_t id, uint32_t index, uint32_t mask, int32_t on);

/* VTLSetString8W with a job handle and VTL_JOB_VARIABLE sets a named text variable of the job
 * (null value: none); "httpheadercharset" with a UTF-8 or UTF-16 charset also sets job flag
 * 0x800000; "documentaddress" is the address against which the document's relative URL values
 * resolve (before VTL_JS_DOCUMENT_ADDRESS and the file's own URL). -2 bad handle; -3 validator,
 * -4 job with another identifier, -5 result handle. */
#define VTL_JOB_VARIABLE 37000
VTL_API int32_t VTLSetString8W(int32_t handle, int32_t id, const char16_t *name, const char16_t *value);
VTL_API int32_t VTLSetString8(int32_t handle, int32_t id, const char *name, const char *value);

/* Identifiers of VTLGetString5W: links by text, path maps and texts. Null for a link that is not
 * there, and (after a report) for another identifier. */
enum VTLLinkTextId {
    VTL_LINK_STATUS = 24000,
    VTL_LINK_MESSAGE = 24001,
    VTL_LINK_SOURCE_TEXT = 24002, /* the text as it was added */
    VTL_PATH_MAP = 24003,         /* the target of the first path map whose base begins the text */
    VTL_LINK_CONTENT_TYPE = 24004,
    VTL_DECODED_TEXT = 24005,       /* character references decoded */
    VTL_PATH_MAPPED = 24006,        /* the path with the path maps applied */
    VTL_PATH_MAP_WEB = 24007,       /* as 24003, preferring a target that begins with "http" */
    VTL_CSS_REFERENCE_TEXT = 24008, /* the CSS reference text of the name */
    VTL_PATH_MAP_LOCAL = 24010,     /* as 24003, preferring a target that is no web address */
    VTL_CSS_SYNTAX_TEXT = 24011     /* the syntax of the CSS function (or other entry) */
};
VTL_API const char16_t *VTLGetString5W(int32_t id, const char16_t *text);
VTL_API const char *VTLGetString5(int32_t id, const char *text);

/* Identifiers of VTLGetInteger5W: links by text (-1 when the link is not there) and questions
 * about a media type (1 yes, 0 no). -4 for a null pointer, -3 for another identifier. */
enum VTLLinkNumberId {
    VTL_LINK_CODE_OF = 25000,
    VTL_LINK_VERDICT_OF = 25001,
    VTL_LINK_CODE_NO_DECODE = 25002, /* the text taken as added with 17005 */
    VTL_LINK_VERDICT_NO_DECODE = 25003,
    VTL_LINK_HAS_IMAGE_SIZE = 25004, /* the text without fragment and query; 0 when not there */
    VTL_LINK_IMAGE_WIDTH = 25005,
    VTL_LINK_IMAGE_HEIGHT = 25006,
    VTL_LINK_SIZE = 25007,   /* bytes; at most 2147483647 */
    VTL_MT_READABLE = 25008, /* documents of the type can be read as text */
    VTL_MT_JAVASCRIPT = 25009,
    VTL_MT_CSS = 25010,
    VTL_FONT_FAMILY_NAME = 25011, /* a known font family (not a media type) */
    VTL_MT_SCRIPT = 25012,        /* JavaScript, "text/javascript;e4x=1" or "text/vbscript" */
    VTL_MT_BINARY = 25013,
    VTL_MT_IMAGE = 25014, /* a known image type */
    VTL_MT_AUDIO = 25015,
    VTL_MT_VIDEO = 25016,
    VTL_LINK_CHECK_TIME = 25017, /* milliseconds the check took; -1 when not timed */
    VTL_MT_JSON = 25018,
    VTL_MT_XML = 25019,
    VTL_MT_PNG = 25020,
    VTL_MT_WOFF2 = 25021,
    VTL_MT_FONT = 25022
};
VTL_API int32_t VTLGetInteger5W(int32_t id, const char16_t *text, int32_t *value);
VTL_API int32_t VTLGetInteger5(int32_t id, const char *text, int32_t *value);
/* The value itself, or the negative code. */
VTL_API int32_t VTLGetInteger5EZW(int32_t id, const char16_t *text);
VTL_API int32_t VTLGetInteger5EZ(int32_t id, const char *text);

/* Identifiers of VTLGetString8W on a result handle: a link of the checked document resolved
 * against its base (result string 9004). Null when it cannot be resolved. */
enum VTLResultLinkId {
    VTL_RESOLVE_DOCUMENT_LINK = 42000, /* as the document writes it: references decoded, trimmed */
    VTL_RESOLVE_LINK = 42001
};
VTL_API const char16_t *VTLGetString8W(int32_t handle, int32_t id, const char16_t *text);
VTL_API const char *VTLGetString8(int32_t handle, int32_t id, const char *text);
/* Null; with a result handle and 49000 without a report. */
VTL_API const char16_t *VTLGetString9W(int32_t handle, int32_t id, intptr_t unused1, intptr_t unused2);

/* ---- The configuration and its files ---- */

/* Operation bits of VTLHTMLConfiguration; one call may ask for several, which run in the order
 * of this list (the load first, the Tidy profiles last). */
enum VTLConfigurationOperation {
    VTL_CFG_LOAD = 0x1,                 /* the default configuration file */
    VTL_CFG_LOAD_ALTERNATE = 0x2000,    /* the alternate file instead */
    VTL_CFG_MAKE_CURRENT = 0x400,       /* with a load: ask first whether changes may be lost */
    VTL_CFG_LOAD_DIALOGS = 0x200,       /* with a load: tell the user how it went */
    VTL_CFG_NO_OPTION_FILES = 0x800000, /* with a load: not the message-ID and link-checker files */
    VTL_CFG_CLEAR = 0x2,                /* an empty configuration */
    VTL_CFG_RESET = 0x4,                /* the built-in entries of a new configuration */
    VTL_CFG_CONFIRM_RESET = 0x40000,    /* with a reset: ask first (1 Yes, 0 No) */
    VTL_CFG_NO_DISCARD_QUESTION = 0x8,  /* with a reset: do not ask whether changes may be lost */
    VTL_CFG_NO_RESET_DIALOG = 0x4000,   /* with a reset: no result notice */
    VTL_CFG_SAVE_AS = 0x10,             /* save under a file name the user chooses */
    VTL_CFG_SAVE = 0x20,                /* save to the configuration's own file */
    VTL_CFG_CLEAN = 0x40,
    VTL_CFG_CHOOSE_AND_LOAD = 0x80, /* load a file the user chooses */
    VTL_CFG_OFFER_SAVE = 0x100,     /* before the host exits: 1 when the user cancelled */
    VTL_CFG_LOAD_ERROR_DIALOG = 0x800,
    VTL_CFG_LOAD_SUCCESS_DIALOG = 0x1000,
    VTL_CFG_EXPORT_PROGRAMS = 0x8000,    /* the programs to an XML file */
    VTL_CFG_IMPORT_PROGRAMS = 0x10000,   /* the programs from an XML file */
    VTL_CFG_SAVE_MSGID = 0x20000,        /* the message-ID configuration */
    VTL_CFG_SAVE_LINK_CHECKER = 0x80000, /* the link-checker configuration (also 0x400000) */
    VTL_CFG_SAVE_LINK_CHECKER2 = 0x400000,
    VTL_CFG_LOAD_MSGID = 0x100000,
    VTL_CFG_LOAD_TIDY_PROFILES = 0x200000
};

/* Runs the operations on a validator's configuration and tells the user how they went. Returns
 * the handle, or the value of the last operation that gave one: -1 not a validator handle; -3
 * the configuration file cannot be opened and -2 it cannot be read (the handle then holds the
 * built-in entries); -4 the save before exit failed; -5 the chosen file was not loaded; -6 and
 * -7 the save failed; -8 nothing was saved under a chosen name; 1 or 0 the answer of a question.
 * File choices are the configuration's own file where it has one; without one nothing is chosen.
 * The window is not used. */
VTL_API int32_t VTLHTMLConfiguration(void *window, int32_t handle, uint32_t flags);
/* Reads a validator's options from the settings store: the handle, -2 when that failed, -1 for
 * a handle that is no validator. The second argument is not used. */
VTL_API int32_t VTLReadFromRegistry(int32_t handle, int32_t unused);
/* Writes a validator's options to the settings store (not for a handle made with
 * VTL_NEW_NOT_DEFAULT): the handle, -2 when writing failed, -1 for a handle that is no
 * validator. Flag 0x1 confirms a successful write with a notice. */
VTL_API int32_t VTLWriteToRegistry(void *window, int32_t handle, uint32_t flags);
/* The configuration editor: -2 when it cannot be shown, -1 (without a report) for a handle that
 * is no validator. */
VTL_API int32_t VTLOpenConfigurationEditor(void *window, int32_t handle, int32_t unused);
/* The options dialog: 0 after OK, 2 after Cancel, 1 already open, 3 link-checking options refused
 * while a link check runs (flag 0x20), -1 bad handle, -2 the options could not be saved, -3 when
 * it cannot be shown. */
VTL_API int32_t VTLOpenValidatorOptions(void *window, int32_t handle, uint32_t flags);

#endif /* VANTREL_VTL_H */
