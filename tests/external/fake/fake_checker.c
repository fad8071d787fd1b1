/* A stand-in for an outside checker. Run as PATH, it records what it was given in PATH.record
 * (one "arg:" line per argument, its folder, its SP_ variables) and its standard input in
 * PATH.stdin, and the file its last argument names (if it can read it) in PATH.lastarg, then
 * follows PATH.script if there is one, a command a line:
 *   out TEXT    TEXT and a line end on standard output, with each %ARG% the last argument and
 *               each %ARGUPPER% the same in upper case, each %ARGNAME% its part after the last "/"
 *   err TEXT    the same on standard error
 *   sleep MS    waits
 *   exit N      ends with status N
 */
#define _POSIX_C_SOURCE 200809L
#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

/* It runs in its sandbox, without /proc, where the leak checker of a sanitized build fails. */
__attribute__((visibility("default"))) int __lsan_is_turned_off(void);
__attribute__((visibility("default"))) int __lsan_is_turned_off(void)
{
    return 1;
}

static FILE *openBeside(const char *program, const char *suffix, const char *mode)
{
    char path[4096];
    snprintf(path, sizeof path, "%s%s", program, suffix);
    return fopen(path, mode);
}

static void copyFile(const char *from, FILE *to)
{
    FILE *in = fopen(from, "rb");
    if (!in)
        return;
    char buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, in)) > 0)
        fwrite(buffer, 1, n, to);
    fclose(in);
}

/* The text with its placeholders replaced, then a line end. */
static void printLine(FILE *to, const char *text, const char *last)
{
    while (*text) {
        if (strncmp(text, "%ARGUPPER%", 10) == 0) {
            for (const char *p = last; *p; ++p)
                fputc(toupper((unsigned char)*p), to);
            text += 10;
        } else if (strncmp(text, "%ARGNAME%", 9) == 0) {
            const char *slash = strrchr(last, '/');
            fputs(slash ? slash + 1 : last, to);
            text += 9;
        } else if (strncmp(text, "%ARG%", 5) == 0) {
            fputs(last, to);
            text += 5;
        } else {
            fputc(*text++, to);
        }
    }
    fputc('\n', to);
}

int main(int argc, char **argv)
{
    const char *last = argc > 1 ? argv[argc - 1] : "";
    FILE *record = openBeside(argv[0], ".record", "w");
    if (record) {
        for (int i = 1; i < argc; ++i)
            fprintf(record, "arg:%s\n", argv[i]);
        char folder[4096];
        fprintf(record, "cwd:%s\n", getcwd(folder, sizeof folder) ? folder : "?");
        static const char *const names[] = {"SP_CHARSET_FIXED", "SP_ENCODING"};
        for (size_t i = 0; i < sizeof names / sizeof *names; ++i)
            fprintf(record, "%s=%s\n", names[i], getenv(names[i]) ? getenv(names[i]) : "(unset)");
        fclose(record);
    }
    FILE *input = openBeside(argv[0], ".stdin", "wb");
    if (input) {
        char buffer[65536];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, stdin)) > 0)
            fwrite(buffer, 1, n, input);
        fclose(input);
    }
    FILE *named = argc > 1 ? openBeside(argv[0], ".lastarg", "wb") : NULL;
    if (named) {
        copyFile(last, named);
        fclose(named);
    }
    FILE *script = openBeside(argv[0], ".script", "r");
    if (!script)
        return 0;
    char line[65536];
    while (fgets(line, sizeof line, script)) {
        line[strcspn(line, "\n")] = 0;
        if (strncmp(line, "out ", 4) == 0) {
            printLine(stdout, line + 4, last);
            fflush(stdout);
        } else if (strncmp(line, "err ", 4) == 0) {
            printLine(stderr, line + 4, last);
        } else if (strncmp(line, "sleep ", 6) == 0) {
            const long ms = atol(line + 6);
            struct timespec pause = {ms / 1000, (ms % 1000) * 1000000L};
            nanosleep(&pause, NULL);
        } else if (strncmp(line, "exit ", 5) == 0) {
            return atoi(line + 5);
        }
    }
    return 0;
}
