// Cost of the links table: a cache manifest of many CACHE entries (each a row of the table) against
// the same entries in a NETWORK section (checked, but no rows). The difference is what recording
// the links costs. Processor time, the fastest of five runs.
//
//   vantrel-bench-manifest [ENTRIES]
#include <vantrel/vtl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

std::u16string makeManifest(const char *section, long entries)
{
    std::string text = std::string("CACHE MANIFEST\n") + section + "\n";
    for (long i = 0; i < entries; ++i)
        text += "e" + std::to_string(i) + ".html\n";
    return std::u16string(text.begin(), text.end());
}

// Milliseconds of processor time for one check; -1 when the job failed.
double checkMilliseconds(int32_t validator, const std::u16string &document)
{
    const int32_t job = VTLGetNewHandle(VTL_NEW_JOB);
    VTLSetInteger(job, VTL_JI_JOB_TYPE, VTL_JOB_CHECK_CACHE_MANIFEST);
    VTLSetStringW(job, VTL_JS_APPEND_TEXT, document.c_str());
    const std::clock_t start = std::clock();
    const int32_t result = VTLRunJob(nullptr, validator, job, 0);
    const std::clock_t end = std::clock();
    if (result >= 0)
        VTLFreeHandle(result, 0);
    VTLFreeHandle(job, 0);
    return result < 0 ? -1 : double(end - start) * 1000 / CLOCKS_PER_SEC;
}

} // namespace

int main(int argc, char **argv)
{
    const long entries = argc > 1 ? std::atol(argv[1]) : 80000;
    if (entries <= 0) {
        std::fprintf(stderr, "usage: vantrel-bench-manifest [ENTRIES]\n");
        return 2;
    }
    const int32_t validator =
        VTLGetNewHandle(VTL_NEW_VALIDATOR | VTL_NEW_READ_OPTIONS | VTL_NEW_LOAD_CONFIGURATION | VTL_NEW_NOT_DEFAULT);
    if (validator < 0) {
        std::fprintf(stderr, "vantrel-bench-manifest: the default configuration could not be loaded\n");
        return 2;
    }
    for (const char *section : {"NETWORK:", "CACHE:"}) {
        const std::u16string document = makeManifest(section, entries);
        double best = -1;
        for (int run = 0; run < 5; ++run) {
            const double ms = checkMilliseconds(validator, document);
            if (ms < 0) {
                std::fprintf(stderr, "vantrel-bench-manifest: the check failed\n");
                return 2;
            }
            best = best < 0 ? ms : std::min(best, ms);
        }
        std::printf("%-9s %7ld entries  %8.1f ms\n", section, entries, best);
    }
    VTLFreeHandle(validator, 0);
    return 0;
}
