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
enum VTLHandleFlag {
    VTL_FREE_ALL = 0x1,
    VTL_LOCK = 0x1,
    VTL_UNLOCK = 0x2
};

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
/* 0 freed; -1 not an object of kind 1 (left alone); 10000 for null. */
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
    VTL_VI_JSHINT_TIMEOUT = 4019           /* read only */
};

/* String identifiers of a validator handle. */
enum VTLValidatorStringId {
    VTL_VS_CONFIGURATION_FILE = 7000,
    VTL_VS_CONFIGURATION_STRING1 = 7001, /* read only */
    VTL_VS_PROXY_HOST = 7002,
    VTL_VS_PROXY_PORT = 7003,
    VTL_VS_OUTPUT_FILE = 7004,  /* read only */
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
    VTL_VS_JSHINT_OPTIONS = 7117
};

#endif /* VANTREL_VTL_H */
