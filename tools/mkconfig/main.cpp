// vantrel-mkconfig: builds the binary default configuration from its text source.
//
//   vantrel-mkconfig <source folder> <output file>
//
// Every mistake in the source is reported as "file:line: message"; the output is written only
// when there is none.
#include "ConfigSource.h"

#include "api/ConfigClass.h"
#include "config/CfgStore.h"
#include "core/Exception.h"
#include "core/Utf.h"

#include <cstdio>
#include <exception>
#include <filesystem>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: vantrel-mkconfig <source folder> <output file>\n");
        return 2;
    }
    try {
        vtl::mkconfig::ConfigSource source;
        vtl::mkconfig::Errors errors;
        vtl::CfgStore store(&vtl::compareAttributeIds, nullptr);
        if (vtl::mkconfig::readConfigSource(argv[1], source, errors))
            vtl::mkconfig::buildConfigStore(source, store, errors);
        for (const auto &error : errors)
            std::fprintf(stderr, "%s\n", error.text().c_str());
        if (!errors.empty())
            return 1;

        const std::filesystem::path output(argv[2]);
        std::error_code ec;
        std::filesystem::create_directories(output.parent_path(), ec);
        if (!store.saveFile(vtl::fromUtf8(output.string()))) {
            std::fprintf(stderr, "vantrel-mkconfig: cannot write %s\n", argv[2]);
            return 1;
        }
        return 0;
    } catch (const vtl::Exception &e) {
        std::fprintf(stderr, "vantrel-mkconfig: %s\n", vtl::toUtf8(e.message()).c_str());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "vantrel-mkconfig: %s\n", e.what());
    }
    return 1;
}
