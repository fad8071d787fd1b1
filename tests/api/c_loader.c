/* A host that loads the shared library at run time, as an editor plug-in or a script would: it
 * opens the library, checks a page, shows the options dialog through its window service (the
 * user cancels it), leaves its handles to the library, and then either unloads the library
 * (twice over, loading it again in between) or exits with it still loaded. Each way runs in a
 * child process that must exit with status 0 (under the sanitizers: no fault and no leak) and
 * leave no temporary folder behind.
 *
 * Usage: test_c_loader LIBRARY PAGE, where PAGE draws exactly one error and no warning. */
#define _GNU_SOURCE
#include <vantrel/vtl.h>

#include <dirent.h>
#include <dlfcn.h>
#include <link.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

static int failures = 0;

#define CHECK(cond) \
    do { \
        if (!(cond)) { \
            fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #cond); \
            ++failures; \
        } \
    } while (0)

struct Named {
    const char *part;
    int count;
};

struct Api {
    __typeof__(&VTLGetNewHandle) getNewHandle;
    __typeof__(&VTLSetInteger) setInteger;
    __typeof__(&VTLSetStringW) setStringW;
    __typeof__(&VTLRunJob) runJob;
    __typeof__(&VTLGetIntegerEZ) getIntegerEZ;
    __typeof__(&VTLSetPointer) setPointer;
    __typeof__(&VTLOpenValidatorOptions) openValidatorOptions;
};

/* The window service of a user who cancels every window at once. */
static int windowEvents = 0;

static const char *cancelAtOnce(void *context, uint32_t milliseconds)
{
    (void)context;
    (void)milliseconds;
    ++windowEvents;
    return "{\"control\": \"CancelBtn\", \"action\": \"click\"}";
}

static void *symbol(void *library, const char *name)
{
    void *found = dlsym(library, name);
    if (!found)
        fprintf(stderr, "missing export %s\n", name);
    CHECK(found != NULL);
    return found;
}

static int isEmptyFolder(const char *path)
{
    DIR *folder = opendir(path);
    if (!folder)
        return 0;
    int entries = 0;
    for (struct dirent *e; (e = readdir(folder)) != NULL;)
        if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0) {
            fprintf(stderr, "left behind: %s/%s\n", path, e->d_name);
            ++entries;
        }
    closedir(folder);
    return entries == 0;
}

static int countObjectsNamed(struct dl_phdr_info *info, size_t size, void *data)
{
    (void)size;
    struct Named *named = (struct Named *)data;
    if (info->dlpi_name && strstr(info->dlpi_name, named->part))
        ++named->count;
    return 0;
}

/* Whether a loaded object's file name holds the text. */
static int isLoaded(const char *part)
{
    struct Named named = {part, 0};
    dl_iterate_phdr(countObjectsNamed, &named);
    return named.count > 0;
}

/* Loads the library and checks the page; the library stays loaded. Null when it cannot be loaded. */
static void *loadAndCheck(const char *libraryPath, const char *page)
{
    const int hadDates = isLoaded("/libicui18n.so");
    void *library = dlopen(libraryPath, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        fprintf(stderr, "%s\n", dlerror());
        ++failures;
        return NULL;
    }
    struct Api api;
    *(void **)&api.getNewHandle = symbol(library, "VTLGetNewHandle");
    *(void **)&api.setInteger = symbol(library, "VTLSetInteger");
    *(void **)&api.setStringW = symbol(library, "VTLSetStringW");
    *(void **)&api.runJob = symbol(library, "VTLRunJob");
    *(void **)&api.getIntegerEZ = symbol(library, "VTLGetIntegerEZ");
    *(void **)&api.setPointer = symbol(library, "VTLSetPointer");
    *(void **)&api.openValidatorOptions = symbol(library, "VTLOpenValidatorOptions");
    if (failures)
        return library;

    char16_t name[4096];
    size_t length = strlen(page);
    CHECK(length < sizeof name / sizeof name[0]);
    if (failures)
        return library;
    for (size_t i = 0; i <= length; ++i)
        name[i] = (unsigned char)page[i];

    const int32_t validator =
        api.getNewHandle(VTL_NEW_VALIDATOR | VTL_NEW_READ_OPTIONS | VTL_NEW_NOT_DEFAULT | VTL_NEW_LOAD_CONFIGURATION);
    const int32_t job = api.getNewHandle(VTL_NEW_JOB);
    CHECK(validator >= 0 && job >= 0);
    api.setInteger(job, VTL_JI_JOB_TYPE, VTL_JOB_VALIDATE);
    api.setStringW(job, VTL_JS_FILE_NAME, name);
    api.setInteger(job, VTL_JI_SOURCE_KIND, 1);
    const int32_t result = api.runJob(NULL, validator, job, 0);
    CHECK(result >= 0);
    /* A plain check collates no name and formats no date: ICU's library of those is loaded only
       by what needs it (the options dialog's date below), and then stays. */
    if (!hadDates)
        CHECK(!isLoaded("/libicui18n.so"));
    CHECK(api.getIntegerEZ(result, VTL_RI_DOCUMENT_CHECKED) == 1);
    CHECK(api.getIntegerEZ(result, VTL_RI_ERROR_COUNT) == 1);
    CHECK(api.getIntegerEZ(result, VTL_RI_WARNING_COUNT) == 0);
    /* A check that runs no outside program writes no temporary file: no folder is made for one. */
    CHECK(isEmptyFolder(getenv("TMPDIR")));

    /* A window shown leaves nothing on the thread that would hold the library. */
    VTLWindowService service = {NULL, NULL, NULL, cancelAtOnce, NULL, 0};
    windowEvents = 0;
    CHECK(api.setPointer(VTL_PTR_WINDOW_SERVICE, &service) == 0);
    CHECK(api.openValidatorOptions(NULL, validator, 0) == 2);
    CHECK(windowEvents > 0);
    CHECK(api.setPointer(VTL_PTR_WINDOW_SERVICE, NULL) == 0);
    return library;
}

static int unloadTwice(const char *libraryPath, const char *page)
{
    for (int round = 0; round < 2 && !failures; ++round) {
        void *library = loadAndCheck(libraryPath, page);
        if (!library)
            break;
        CHECK(dlclose(library) == 0);
        /* Nothing keeps it loaded. */
        void *still = dlopen(libraryPath, RTLD_NOW | RTLD_NOLOAD);
        CHECK(still == NULL);
        if (still)
            dlclose(still);
        /* ICU stays, with its caches: nothing tells it that the process is done with it. */
        CHECK(isLoaded("/libicuuc.so"));
        CHECK(isLoaded("/libicui18n.so"));
    }
    return failures ? 1 : 0;
}

static int exitLoaded(const char *libraryPath, const char *page)
{
    loadAndCheck(libraryPath, page);
    return failures ? 1 : 0;
}

/* Runs one way in a child that ends through exit(); true when it exited with status 0. */
static int runChild(int (*way)(const char *, const char *), const char *libraryPath, const char *page)
{
    fflush(NULL);
    const pid_t pid = fork();
    if (pid == 0) {
        failures = 0;
        /* A start-up that goes wrong may loop and grow without end. */
        alarm(60);
#ifndef __SANITIZE_ADDRESS__
        const struct rlimit limit = {2UL << 30, 2UL << 30};
        setrlimit(RLIMIT_AS, &limit);
#endif
        exit(way(libraryPath, page));
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid)
        return 0;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: %s LIBRARY PAGE\n", argv[0]);
        return 2;
    }
    /* The engine's temporary folder goes into a folder of this run, which must end up empty. */
    char temporary[] = "/tmp/vantrel-loader-XXXXXX";
    if (!mkdtemp(temporary)) {
        perror("mkdtemp");
        return 2;
    }
    setenv("TMPDIR", temporary, 1);

    CHECK(runChild(unloadTwice, argv[1], argv[2]));
    CHECK(isEmptyFolder(temporary));
    CHECK(runChild(exitLoaded, argv[1], argv[2]));
    CHECK(isEmptyFolder(temporary));
    rmdir(temporary);
    return failures ? 1 : 0;
}
