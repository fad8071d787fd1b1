// The link report of "vantrel check --links".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vtl::host {

// One link of a checked file, where the file writes it: its line, its character (in UTF-16
// units, as the library counts them) and the column an editor shows.
struct LinkUse {
    std::u16string url;
    int32_t line = 0;
    int32_t unit = 0;
    int32_t column = 0;
};

// The text output of a checked file, held until its links are checked: its findings with a
// place (in document order), those on the whole document, and its summary line.
struct FileFindings {
    struct Located {
        int32_t line;
        int32_t unit;
        std::string text;
    };
    std::vector<Located> located;
    std::vector<std::string> whole;
    std::string summary;
};

struct CheckedLinks {
    std::string name;
    std::vector<LinkUse> uses;
    FileFindings findings;
    // The file was checked and its links collected.
    bool collected = false;
};

// Resolves the links the validation of `argument` found against the file's address (see
// fileAddress) and adds each to the engine's link list; the uses go to `file`.
void collectLinks(CheckedLinks &file, const std::string &baseUrl, const std::string &argument, int32_t result);
// Checks every collected link in one run of at most secondsPerFile for each file with links,
// then prints each file: its findings and its broken links and link warnings in document order,
// its findings on the whole document, its summary and the count of its links. kHasErrors when a
// link is broken, kFailed when the links could not be checked (the files are printed all the
// same).
int checkCollectedLinks(int32_t validator, const std::vector<CheckedLinks> &collected, int32_t secondsPerFile);

// The default of --link-time.
constexpr int32_t kLinkSecondsPerFile = 60;

} // namespace vtl::host
