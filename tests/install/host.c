/* A small host built against an installed Vantrel: it checks the page given as its argument with
 * the shipped configuration and prints one line per finding, then the count of errors. */
#include <vantrel/vtl.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static void print16(const char16_t *text)
{
    /* The findings of the test page are ASCII. */
    for (; text && *text; ++text)
        putchar(*text < 0x80 ? (int)*text : '?');
}

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: host PAGE\n");
        return 2;
    }
    const int32_t validator =
        VTLGetNewHandle(VTL_NEW_VALIDATOR | VTL_NEW_READ_OPTIONS | VTL_NEW_LOAD_CONFIGURATION | VTL_NEW_NOT_DEFAULT);
    const int32_t job = VTLGetNewHandle(VTL_NEW_JOB);
    if (validator < 0 || job < 0) {
        fprintf(stderr, "host: no handles (%d, %d)\n", (int)validator, (int)job);
        return 2;
    }
    char16_t path[4096];
    size_t n = strlen(argv[1]);
    if (n >= sizeof path / sizeof path[0])
        return 2;
    for (size_t i = 0; i <= n; ++i)
        path[i] = (unsigned char)argv[1][i];
    VTLSetInteger(job, VTL_JI_JOB_TYPE, VTL_JOB_VALIDATE);
    VTLSetStringW(job, VTL_JS_FILE_NAME, path);
    VTLSetInteger(job, VTL_JI_SOURCE_KIND, 1);
    const int32_t result = VTLRunJob(NULL, validator, job, 0);
    if (result < 0) {
        fprintf(stderr, "host: the check failed (%d)\n", (int)result);
        return 2;
    }
    const int32_t count = VTLGetIntegerEZ(result, VTL_RI_MESSAGE_COUNT);
    for (int32_t i = 1; i <= count; ++i) {
        printf("%d:%d: %d: ", (int)VTLGetInteger2EZ(result, VTL_RX_MESSAGE_LINE, i),
               (int)VTLGetInteger2EZ(result, VTL_RX_MESSAGE_CHAR, i),
               (int)VTLGetInteger2EZ(result, VTL_RX_MESSAGE_TYPE, i));
        print16(VTLGetString2W(result, VTL_RX_MESSAGE_TEXT, i));
        putchar('\n');
    }
    printf("errors: %d\n", (int)VTLGetIntegerEZ(result, VTL_RI_ERROR_COUNT));
    VTLFreeHandle(result, 0);
    VTLFreeHandle(job, 0);
    VTLFreeHandle(validator, 0);
    return 0;
}
