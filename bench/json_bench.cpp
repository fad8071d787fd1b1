// Throughput of the JSON checker through the C interface: documents of growing size (by default
// up to 50 MB) are checked and the rate printed for each, so that a rate that falls with the
// size shows work that is not linear.
//
//   vantrel-bench-json [MEGABYTES]
#include <vantrel/vtl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// About `bytes` characters of JSON: one object with many distinct keys, then records, one a line.
std::u16string makeDocument(size_t bytes)
{
    std::u16string text;
    text.reserve(bytes + 256);
    text += u"[{";
    for (int i = 0; i < 100000 && text.size() < bytes / 4; ++i) {
        if (i)
            text += u",";
        std::string key = "\"key" + std::to_string(i) + "\":" + std::to_string(i);
        text.append(key.begin(), key.end());
    }
    text += u"}";
    for (long n = 0; text.size() < bytes; ++n) {
        const std::string record = ",\n {\"id\": " + std::to_string(n) + ", \"name\": \"item \\u00e9 " +
                                   std::to_string(n) +
                                   "\", \"tags\": [\"a\", \"b\"], \"value\": -12.5e3, \"ok\": true, \"more\": "
                                   "{\"x\": null, \"y\": [0, 1.25, false]}}";
        text.append(record.begin(), record.end());
    }
    text += u"\n]\n";
    return text;
}

// Seconds for one check; -1 when the job failed.
double checkSeconds(int32_t validator, const std::u16string &document, int32_t &errors)
{
    const int32_t job = VTLGetNewHandle(VTL_NEW_JOB);
    VTLSetInteger(job, VTL_JI_JOB_TYPE, VTL_JOB_CHECK_JSON);
    VTLSetStringW(job, VTL_JS_APPEND_TEXT, document.c_str());
    const auto start = std::chrono::steady_clock::now();
    const int32_t result = VTLRunJob(nullptr, validator, job, 0);
    const auto end = std::chrono::steady_clock::now();
    errors = result >= 0 ? VTLGetIntegerEZ(result, VTL_RI_ERROR_COUNT) : -1;
    if (result >= 0)
        VTLFreeHandle(result, 0);
    VTLFreeHandle(job, 0);
    return result < 0 ? -1 : std::chrono::duration<double>(end - start).count();
}

} // namespace

int main(int argc, char **argv)
{
    const double largest = argc > 1 ? std::atof(argv[1]) : 50.0;
    if (largest <= 0) {
        std::fprintf(stderr, "usage: vantrel-bench-json [MEGABYTES]\n");
        return 2;
    }
    const int32_t validator =
        VTLGetNewHandle(VTL_NEW_VALIDATOR | VTL_NEW_READ_OPTIONS | VTL_NEW_LOAD_CONFIGURATION | VTL_NEW_NOT_DEFAULT);
    if (validator < 0) {
        std::fprintf(stderr, "vantrel-bench-json: the default configuration could not be loaded\n");
        return 2;
    }
    for (double mb : {largest / 4, largest / 2, largest}) {
        const std::u16string document = makeDocument(static_cast<size_t>(mb * 1024 * 1024));
        int32_t errors = 0;
        const double seconds = checkSeconds(validator, document, errors);
        if (seconds < 0) {
            std::fprintf(stderr, "vantrel-bench-json: the check failed\n");
            return 2;
        }
        const double size = static_cast<double>(document.size()) / (1024 * 1024);
        std::printf("%8.1f MB  %7.3f s  %8.1f MB/s  (%d errors)\n", size, seconds, size / seconds, errors);
    }
    VTLFreeHandle(validator, 0);
    return 0;
}
