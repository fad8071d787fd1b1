// The text source of a configuration, as tools/mkconfig reads it, then built into a store.
// The input holds the source's files: each begins with a line "=== NAME" ("=== elements.txt",
// "=== programs/functions.zava"); text before the first such line is configuration.txt.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "ConfigSource.h"
#include "api/ConfigClass.h"

#include <map>
#include <string>
#include <string_view>

VANTREL_FUZZ_TARGET(cfgsource)
{
    std::map<std::string, std::string> files;
    std::string *current = &files["configuration.txt"];
    std::string_view rest(reinterpret_cast<const char *>(data), size);
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.starts_with("=== ")) {
            current = &files[std::string(line.substr(4))];
            continue;
        }
        current->append(line);
        current->push_back('\n');
    }
    vtl::mkconfig::ConfigSource source;
    vtl::mkconfig::Errors errors;
    if (!vtl::mkconfig::readConfigSourceTexts(files, source, errors))
        return 0;
    vtl::ConfigClass validator;
    validator.ensureCfgStore();
    vtl::mkconfig::buildConfigStore(source, *validator.cfgStore, errors);
    return 0;
}
