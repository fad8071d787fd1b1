/* A host written in C: the public header compiles as C and the shared library exports what it
 * declares. The library attaches when it is loaded. */
#include <vantrel/vtl.h>

#include <stdio.h>
#include <string.h>

static int failures = 0;

#define CHECK(cond) \
    do { \
        if (!(cond)) { \
            fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #cond); \
            ++failures; \
        } \
    } while (0)

int main(void)
{
    const int32_t validator = VTLGetNewHandle(VTL_NEW_VALIDATOR);
    CHECK(validator == 0);
    CHECK(VTLGetNumberOfHandles(0) == 1);

    CHECK(VTLGetFlag(validator, VTL_VF_PROGRAM_FLAG, 180) == 1);
    CHECK(VTLSetFlag(validator, VTL_VF_PROGRAM_FLAG, 180, 0) == 0);
    CHECK(VTLGetFlag(validator, VTL_VF_PROGRAM_FLAG, 180) == 0);
    CHECK(VTLGetFlag(validator, VTL_VF_PROGRAM_FLAGS6_WORD, 0) == 0x5FFFFFFF);

    int32_t value = 0;
    CHECK(VTLGetInteger(validator, VTL_VI_LINE_LENGTH, &value) == 0 && value == 60);
    CHECK(VTLSetInteger(validator, VTL_VI_MAXIMUM_ERRORS, 5) == 0);
    CHECK(VTLGetIntegerEZ(validator, VTL_VI_MAXIMUM_ERRORS) == 5);

    CHECK(VTLSetStringW(validator, VTL_VS_HTTP_TIMEOUT, u"45") == 0);
    const char16_t *timeout = VTLGetStringW(validator, VTL_VS_HTTP_TIMEOUT);
    CHECK(timeout && timeout[0] == u'4' && timeout[1] == u'5' && timeout[2] == 0);
    const char *profile = VTLGetString(validator, VTL_VS_PHP_ACTIVE_PROFILE);
    CHECK(profile && strcmp(profile, "Default") == 0);

    VTLObject *object = VTLCreateObject(1);
    CHECK(object && object->kind == 1 && object->data == NULL && object->length == 0);
    CHECK(VTLFreeObject(object) == 0);

    /* A failure comes back as a code (and a notice on stderr), never as a crash. */
    CHECK(VTLGetFlag(validator + 7, VTL_VF_VALIDATOR, 1) == -2);

    CHECK(VTLFreeHandle(validator, 0) == validator);
    CHECK(VTLGetNumberOfHandles(0) == 0);
    return failures ? 1 : 0;
}
