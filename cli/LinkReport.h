// The link report of "vantrel check --links".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vtl::host {

// One link of a checked file, where the file writes it.
struct LinkUse {
    std::u16string url;
    int32_t line = 0;
    int32_t column = 0;
};

struct CheckedLinks {
    std::string name;
    std::vector<LinkUse> uses;
};

// Resolves the links the validation of `argument` found against the file's address (see
// fileAddress) and adds each to the engine's link list; the uses go to `collected`.
void collectLinks(std::vector<CheckedLinks> &collected, const std::string &baseUrl, const std::string &argument,
                  const std::string &name, int32_t result);
// Checks every collected link in one run of at most secondsPerFile for each file with links,
// then reports them file by file; kHasErrors when a link is broken, kFailed when the links could
// not be checked.
int checkCollectedLinks(int32_t validator, const std::vector<CheckedLinks> &collected, int32_t secondsPerFile);

// The default of --link-time.
constexpr int32_t kLinkSecondsPerFile = 60;

} // namespace vtl::host
