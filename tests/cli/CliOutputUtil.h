// Reading what a run of the vantrel host wrote: a file's whole text, the lines of the output
// that belong to one checked file, and the findings of a JSON report.
#pragma once

#include "platform/process/ProcessRunner.h"
#include "TestPaths.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <fstream>
#include <istream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace vtl::test {

inline std::string cliFileText(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<std::string> cliLinesOf(const std::string &out, const std::string &file)
{
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, file.size() + 1, file + ":") == 0)
            lines.push_back(line);
    return lines;
}

// A string or number value of the JSON report, which writes one "key":value pair per line.
inline std::string cliJsonValue(const std::string &raw)
{
    if (raw.empty() || raw.front() != '"')
        return raw;
    std::string out;
    for (size_t i = 1; i < raw.size() && raw[i] != '"'; ++i) {
        if (raw[i] != '\\' || i + 1 >= raw.size()) {
            out += raw[i];
            continue;
        }
        const char c = raw[++i];
        if (c == 'n')
            out += '\n';
        else if (c == 'u' && i + 4 < raw.size()) {
            out += static_cast<char>(std::stoi(raw.substr(i + 1, 4), nullptr, 16));
            i += 4;
        } else
            out += c;
    }
    return out;
}

// One finding of the JSON report.
struct CliFinding {
    std::string type;     // ERROR, WARNING, MESSAGE or COMMENT
    std::string category; // empty for none
    int number = 0;       // the numbered message's number, 0 for none
    long long id = 0;     // 0 for none
    std::string text;
};

// The findings of each checked file of a JSON report, in report order.
inline std::vector<std::vector<CliFinding>> cliJsonFindings(std::istream &in)
{
    std::vector<std::vector<CliFinding>> found;
    bool inMessages = false;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("\"filename\":")) {
            found.emplace_back();
        } else if (line == "\"messages\":[") {
            inMessages = true;
        } else if (inMessages && line.starts_with("]")) {
            inMessages = false;
        } else if (inMessages && (line == "{" || line == ",{")) {
            found.back().emplace_back();
        } else if (inMessages && line.starts_with("\"") && !found.empty() && !found.back().empty()) {
            const size_t colon = line.find("\":");
            const std::string key = line.substr(1, colon - 1);
            std::string raw = line.substr(colon + 2);
            if (!raw.empty() && raw.back() == ',')
                raw.pop_back();
            CliFinding &f = found.back().back();
            if (key == "messagetype")
                f.type = cliJsonValue(raw);
            else if (key == "messagecategory")
                f.category = cliJsonValue(raw);
            else if (key == "messageflag")
                f.number = std::stoi(raw);
            else if (key == "messageid")
                f.id = std::stoll(raw);
            else if (key == "message")
                f.text = cliJsonValue(raw);
        }
    }
    return found;
}

// The findings with that id.
inline std::vector<CliFinding> cliFindingsWithId(const std::vector<CliFinding> &all, long long id)
{
    std::vector<CliFinding> out;
    for (const CliFinding &f : all)
        if (f.id == id)
            out.push_back(f);
    return out;
}

// What one run of the host did.
struct CliResult {
    int status = -1;
    std::string out, err;
};

// Runs the host with the arguments in the folder, with a home of its own there and no input; what
// it writes goes through the folder's files "stdout" and "stderr".
inline CliResult cliRunVantrel(const TempDir &dir, const std::vector<std::string> &args)
{
    std::vector<std::string> argv{"env",
                                  "VANTREL_HOME=" + dir.file("home"),
                                  "sh",
                                  "-c",
                                  "cd \"$0\" && exec \"$@\" </dev/null >stdout 2>stderr",
                                  dir.path().string(),
                                  VANTREL_BINARY_DIR "/bin/vantrel"};
    argv.insert(argv.end(), args.begin(), args.end());
    ProcessOptions options;
    options.timeoutMs = 120000;
    const ProcessResult ended = runProcess(argv, options);
    return {ended.exited ? ended.exitCode : 128 + ended.signal, cliFileText(dir.file("stdout")),
            cliFileText(dir.file("stderr"))};
}

// Writes the pages into the folder as page0.html, page1.html, ... (or with another extension)
// and checks them all with one run of the host in the format, with the options file unless it is
// empty; the pages' paths. The output is in the folder's file "stdout".
inline std::vector<std::string> cliRunPages(const TempDir &dir, const std::vector<std::string> &pages,
                                            const std::string &optionsFile, const char *format,
                                            const std::string &extension = ".html")
{
    std::vector<std::string> argv{"env",
                                  "VANTREL_HOME=" + dir.file("home"),
                                  "sh",
                                  "-c",
                                  "exec \"$@\" </dev/null >\"$0\" 2>/dev/null",
                                  dir.file("stdout"),
                                  VANTREL_BINARY_DIR "/bin/vantrel",
                                  "check",
                                  "--format",
                                  format};
    if (!optionsFile.empty())
        argv.insert(argv.end(), {"--options", optionsFile});
    std::vector<std::string> paths;
    for (size_t i = 0; i < pages.size(); ++i) {
        paths.push_back(dir.file("page" + std::to_string(i) + extension));
        std::ofstream(paths.back(), std::ios::binary) << pages[i];
        argv.push_back(paths.back());
    }
    ProcessOptions options;
    options.timeoutMs = 120000;
    EXPECT_TRUE(runProcess(argv, options).exited);
    return paths;
}

// The findings of the JSON report of cliRunPages, one list per page.
inline std::vector<std::vector<CliFinding>> cliCheckPagesJson(const TempDir &dir, const std::vector<std::string> &pages,
                                                              const std::string &optionsFile)
{
    cliRunPages(dir, pages, optionsFile, "json");
    std::ifstream in(dir.file("stdout"), std::ios::binary);
    std::vector<std::vector<CliFinding>> found = cliJsonFindings(in);
    EXPECT_EQ(found.size(), pages.size());
    found.resize(pages.size());
    return found;
}

// The text report's lines of cliRunPages, one list per page, each line without the page's path.
inline std::vector<std::vector<std::string>> cliCheckPagesText(const TempDir &dir,
                                                               const std::vector<std::string> &pages,
                                                               const std::string &optionsFile,
                                                               const std::string &extension = ".html")
{
    const std::vector<std::string> paths = cliRunPages(dir, pages, optionsFile, "text", extension);
    const std::string out = cliFileText(dir.file("stdout"));
    std::vector<std::vector<std::string>> lines;
    for (const std::string &path : paths) {
        lines.push_back(cliLinesOf(out, path));
        for (std::string &line : lines.back())
            line.erase(0, path.size());
    }
    return lines;
}

} // namespace vtl::test
