#include "FuzzSupport.h"

#include "api/DllEntryPoint.h"
#include "core/Utf.h"
#include "vantrel/vtl.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace vtl::fuzz {

const std::string &privateHome()
{
    static const std::string home = [] {
        // In memory where the machine offers it: harnesses rewrite their input file for every run,
        // and on a disk each truncation became a block discard that cost more than the run.
        std::string folder =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm/vantrel-fuzz-XXXXXX" : "/tmp/vantrel-fuzz-XXXXXX";
        if (!::mkdtemp(folder.data()))
            throw std::runtime_error("no private folder for the harness");
        ::setenv("VANTREL_HOME", folder.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
        // The spelling forms index that the product keeps in the settings folder took half a
        // second of each campaign's start to make: VANTREL_FUZZ_SPELLING names a folder where
        // campaigns keep it for the next (the product makes a file again when its dictionary
        // changed, and writes it to a temporary file renamed, so that workers may share it).
        if (const char *kept = std::getenv("VANTREL_FUZZ_SPELLING"); kept && *kept) {
            std::error_code ignored;
            std::filesystem::create_directories(kept, ignored);
            std::filesystem::create_directory_symlink(std::filesystem::absolute(kept, ignored), folder + "/spelling",
                                                      ignored);
        }
        return folder;
    }();
    static const bool removedAtExit = std::atexit([] {
                                          std::error_code ignored;
                                          std::filesystem::remove_all(home, ignored);
                                      }) == 0;
    (void)removedAtExit;
    return home;
}

std::string writeInput(const char *name, const uint8_t *data, size_t size)
{
    const std::string path = privateHome() + "/" + name;
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        throw std::runtime_error("cannot write " + path);
    const bool written = std::fwrite(data, 1, size, file) == size;
    if (std::fclose(file) != 0 || !written)
        throw std::runtime_error("cannot write " + path);
    return path;
}

std::u16string textOf(const uint8_t *data, size_t size)
{
    std::string_view bytes(reinterpret_cast<const char *>(data), size);
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    return fromUtf8(bytes);
}

void startEngine()
{
    static const bool started = [] {
        privateHome();
        if (DllEntryPoint(nullptr, DLL_PROCESS_ATTACH, nullptr) != 1)
            throw std::runtime_error("the engine did not start");
        return true;
    }();
    (void)started;
}

namespace {

// The validator of every document job: loaded once, as the host loads it once for many files.
int32_t documentValidator()
{
    static const int32_t validator = [] {
        startEngine();
        const int32_t handle = VTLGetNewHandle(VTL_NEW_VALIDATOR | VTL_NEW_READ_OPTIONS | VTL_NEW_NOT_DEFAULT |
                                               VTL_NEW_LOAD_CONFIGURATION);
        if (handle < 0)
            throw std::runtime_error("the default configuration could not be loaded");
        return handle;
    }();
    return validator;
}

} // namespace

void prepareProcess()
{
    documentValidator();
    // What the first page and the first style sheet build once for the process (the spelling
    // forms index of the private folder, tables made on first use) is built here, before the
    // fuzzer counts its inputs.
    static constexpr char kPage[] = "<!DOCTYPE html><html lang=en><head><title>t</title><style>p { color: red }</style>"
                                    "</head><body><p>qzxv</p></body></html>";
    static constexpr char kSheet[] = "p { color: red; colr: blue }";
    runDocumentJob(VTL_JOB_VALIDATE, u"", false, u"text/html", reinterpret_cast<const uint8_t *>(kPage),
                   sizeof kPage - 1);
    runDocumentJob(VTL_JOB_CHECK_STYLE_SHEET, u"", false, u"", reinterpret_cast<const uint8_t *>(kSheet),
                   sizeof kSheet - 1);
}

void runDocumentJob(int32_t jobType, std::u16string_view prefix, bool examineContent, std::u16string_view mediaType,
                    const uint8_t *data, size_t size)
{
    const int32_t validator = documentValidator();
    const int32_t job = VTLGetNewHandle(VTL_NEW_JOB);
    if (job < 0)
        throw std::runtime_error("no job could be made");
    VTLSetInteger(job, VTL_JI_JOB_TYPE, jobType);
    if (!mediaType.empty())
        VTLSetStringW(job, VTL_JS_MEDIA_TYPE, std::u16string(mediaType).c_str());
    if (examineContent)
        VTLSetFlag(job, VTL_JF_FLAGS, VTL_JOB_EXAMINE_CONTENT, 1);
    std::u16string text(prefix);
    text += textOf(data, size);
    if (!text.empty())
        VTLSetStringW(job, VTL_JS_APPEND_TEXT, text.c_str());
    const int32_t result = VTLRunJob(nullptr, validator, job, 0);
    if (result >= 0)
        VTLFreeHandle(result, 0);
    VTLFreeHandle(job, 0);
}

} // namespace vtl::fuzz
