// Feeds files to a harness under the normal build (and the sanitizer build): the committed
// seeds and reproducers of every harness run in CI without clang or libFuzzer.
//
//   fuzz_replay TARGET PATH...   each PATH a file or a folder of files
//
// Exit status 0 when every file ran; a fault ends the process through the sanitizers.
#include "FuzzTarget.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

namespace vtl::fuzz {

namespace {

std::map<std::string, Harness> &harnesses()
{
    static std::map<std::string, Harness> table;
    return table;
}

} // namespace

Registration::Registration(const char *name, Harness harness)
{
    harnesses()[name] = harness;
}

Harness findHarness(const std::string &name)
{
    const auto found = harnesses().find(name);
    return found == harnesses().end() ? nullptr : found->second;
}

} // namespace vtl::fuzz

namespace fs = std::filesystem;

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: fuzz_replay TARGET PATH...\n");
        return 2;
    }
    const vtl::fuzz::Harness harness = vtl::fuzz::findHarness(argv[1]);
    if (!harness) {
        std::fprintf(stderr, "fuzz_replay: no harness '%s'\n", argv[1]);
        return 2;
    }
    std::vector<fs::path> files;
    for (int i = 2; i < argc; ++i) {
        const fs::path path = argv[i];
        if (fs::is_directory(path)) {
            for (const auto &entry : fs::recursive_directory_iterator(path))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
        } else if (fs::is_regular_file(path)) {
            files.push_back(path);
        } else if (fs::exists(path)) {
            std::fprintf(stderr, "fuzz_replay: %s is neither a file nor a folder\n", argv[i]);
            return 2;
        }
    }
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "fuzz_replay: no input for '%s'\n", argv[1]);
        return 2;
    }
    for (const fs::path &file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) {
            std::fprintf(stderr, "fuzz_replay: cannot read %s\n", file.c_str());
            return 2;
        }
        try {
            harness(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
        } catch (const std::exception &e) {
            std::fprintf(stderr, "fuzz_replay: %s: %s\n", file.c_str(), e.what());
            return 1;
        }
    }
    std::printf("fuzz_replay %s: %zu inputs\n", argv[1], files.size());
    return 0;
}
