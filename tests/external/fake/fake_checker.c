/* A stand-in for an outside checker. Run as PATH, it records what it was given in PATH.record
 * (one "arg:" line per argument, its folder, its SP_ variables) and its standard input in
 * PATH.stdin, then follows PATH.script if there is one, a command a line:
 *   out TEXT    TEXT and a line end on standard output
 *   err TEXT    the same on standard error
 *   sleep MS    waits
 *   exit N      ends with status N
 */
#define _POSIX_C_SOURCE 200809L
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static FILE *openBeside(const char *program, const char *suffix, const char *mode)
{
    char path[4096];
    snprintf(path, sizeof path, "%s%s", program, suffix);
    return fopen(path, mode);
}

int main(int argc, char **argv)
{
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
    FILE *script = openBeside(argv[0], ".script", "r");
    if (!script)
        return 0;
    char line[65536];
    while (fgets(line, sizeof line, script)) {
        line[strcspn(line, "\n")] = 0;
        if (strncmp(line, "out ", 4) == 0) {
            printf("%s\n", line + 4);
            fflush(stdout);
        } else if (strncmp(line, "err ", 4) == 0) {
            fprintf(stderr, "%s\n", line + 4);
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
