// The conformance corpora (tests/corpus/html5/, tests/corpus/legacy/ and tests/corpus/today/) through the shipped
// configuration: one `vantrel check` process per corpus for all its documents. An invalid document (one with a <name>.expect beside
// it) must draw each finding its side file names, and no error when it says "no errors"; a valid one must draw no error
// and no warning.
#include "TestPaths.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

extern char **environ;

namespace vtl::test {
namespace {

namespace fs = std::filesystem;

// An error or warning line: where it stands ("LINE:COLUMN", empty for the document) and its text.
struct CorpusFinding {
    std::string where;
    std::string text;
    bool error = false;
};

struct Document {
    std::vector<std::string> expected; // empty: a valid document
    std::vector<CorpusFinding> findings;
    bool summarised = false;
    bool clean = false;     // its summary says 0 errors, 0 warnings
    bool errorFree = false; // its summary says 0 errors
};

// One expectation: an id in brackets, a quoted fragment of the text, or both (then in one line),
// optionally after the place it must be drawn at ("@LINE:COLUMN"); after a "!", no error or
// warning may match it.
struct Expectation {
    std::string where;
    std::string id;
    std::string fragment;
    bool absent = false;
};

// The side-file line of a document that must draw the warnings named and no error.
constexpr std::string_view kNoErrors = "no errors";

bool parseExpectation(const std::string &line, Expectation &out)
{
    static const std::regex form(R"re(^(!)?[ \t]*(?:@([0-9]+:[0-9]+)[ \t]+)?(\[[0-9]+\])?[ \t]*(?:"(.*)")?[ \t]*$)re");
    std::smatch m;
    if (!std::regex_match(line, m, form) || (!m[3].matched && !m[4].matched))
        return false;
    out.absent = m[1].matched;
    out.where = m[2].str();
    out.id = m[3].str();
    out.fragment = m[4].str();
    return true;
}

bool drawn(const Expectation &e, const std::vector<CorpusFinding> &findings)
{
    return std::any_of(findings.begin(), findings.end(), [&](const CorpusFinding &f) {
        const std::string &t = f.text;
        const bool idOk =
            e.id.empty() || (t.size() >= e.id.size() && t.compare(t.size() - e.id.size(), e.id.size(), e.id) == 0);
        return idOk && (e.where.empty() || e.where == f.where) && t.find(e.fragment) != std::string::npos;
    });
}

std::vector<std::string> readLines(const std::string &path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

// Runs the host with its output in a file; false when it could not start or did not end.
bool runHost(const std::vector<std::string> &args, const std::string &home, const std::string &outPath)
{
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e)
        if (std::string_view(*e).substr(0, 13) != "VANTREL_HOME=")
            env.emplace_back(*e);
    env.push_back("VANTREL_HOME=" + home);
    std::vector<char *> envp, argv;
    for (std::string &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> all = args;
    for (std::string &a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const bool started = posix_spawn(&pid, all[0].c_str(), &actions, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return started && waitpid(pid, &status, 0) == pid && WIFEXITED(status);
}

// Valid documents must draw no error; with strict, no warning either.
void checkCorpus(const char *folder, bool strict = true)
{
    const fs::path corpus = fs::path(VANTREL_SOURCE_DIR) / "tests" / "corpus" / folder;
    std::map<std::string, Document> documents;
    for (const fs::directory_entry &entry : fs::directory_iterator(corpus)) {
        const fs::path &path = entry.path();
        if (path.extension() == ".expect") {
            // A side file whose document was renamed or removed would be skipped without a word.
            fs::path html = path, xhtml = path, css = path;
            EXPECT_TRUE(fs::exists(html.replace_extension(".html")) || fs::exists(xhtml.replace_extension(".xhtml")) ||
                        fs::exists(css.replace_extension(".css")))
                << path << " has no document";
        }
        if (path.extension() != ".html" && path.extension() != ".xhtml" && path.extension() != ".css")
            continue;
        Document doc;
        fs::path expect = path;
        expect.replace_extension(".expect");
        if (fs::exists(expect)) {
            doc.expected = readLines(expect.string());
            EXPECT_FALSE(doc.expected.empty()) << expect << " names no finding";
        }
        documents.emplace(path.string(), std::move(doc));
    }
    ASSERT_FALSE(documents.empty()) << "no documents in " << corpus;

    TempDir dir;
    std::vector<std::string> args{VANTREL_BINARY_DIR "/bin/vantrel", "check"};
    for (const auto &[path, doc] : documents)
        args.push_back(path);
    const std::string outPath = dir.file("out");
    ASSERT_TRUE(runHost(args, dir.file("home"), outPath));

    // FILE:LINE:COLUMN: TYPE: TEXT, FILE:LINE: TYPE: TEXT, FILE: TYPE: TEXT, and FILE: N errors, M
    // warnings, ... Messages and comments are read too, for expectations about advice; they never
    // make a document invalid (the summary line decides that).
    static const std::regex finding(R"(^(?:([0-9]+(?::[0-9]+)?):)? (error|warning|message|comment): (.*)$)");
    static const std::regex summary(R"(^ ([0-9]+) errors?, ([0-9]+) warnings?, )");
    const std::string prefix = corpus.string() + "/";
    for (const std::string &line : readLines(outPath)) {
        if (line.compare(0, prefix.size(), prefix) != 0)
            continue;
        const size_t colon = line.find(':', prefix.size());
        const auto doc = documents.find(line.substr(0, colon));
        if (colon == std::string::npos || doc == documents.end())
            continue;
        const std::string rest = line.substr(colon + 1);
        std::smatch m;
        if (std::regex_match(rest, m, finding)) {
            doc->second.findings.push_back({m[1].str(), m[3].str(), m[2].str() == "error"});
        } else if (std::regex_search(rest, m, summary)) {
            doc->second.summarised = true;
            doc->second.errorFree = m[1].str() == "0";
            doc->second.clean = doc->second.errorFree && m[2].str() == "0";
        }
    }

    std::ostringstream failures;
    size_t failed = 0;
    for (const auto &[path, doc] : documents) {
        const std::string name = fs::path(path).filename().string();
        std::vector<std::string> problems;
        if (!doc.summarised)
            problems.push_back("not checked (no summary line)");
        for (const std::string &line : doc.expected) {
            Expectation e;
            if (line == kNoErrors) {
                if (std::any_of(doc.findings.begin(), doc.findings.end(),
                                [](const CorpusFinding &f) { return f.error; }))
                    problems.push_back("draws an error, but its side file says: no errors");
            } else if (!parseExpectation(line, e))
                problems.push_back("unreadable expectation: " + line);
            else if (e.absent && drawn(e, doc.findings))
                problems.push_back("drawn, but its side file says it must not be: " + line);
            else if (!e.absent && !drawn(e, doc.findings))
                problems.push_back("missing: " + line);
        }
        if (doc.expected.empty() && doc.summarised && !(strict ? doc.clean : doc.errorFree))
            problems.push_back(strict ? "valid document draws errors or warnings" : "valid document draws errors");
        if (problems.empty())
            continue;
        ++failed;
        failures << "\n" << name << ":";
        for (const std::string &p : problems)
            failures << "\n    " << p;
        for (const CorpusFinding &f : doc.findings)
            failures << "\n      drawn: " << (f.where.empty() ? "" : "@" + f.where + " ") << f.text.substr(0, 200);
    }
    EXPECT_EQ(failed, 0u) << failed << " of " << documents.size() << " documents fail:" << failures.str();
}

TEST(ConformanceCorpusTest, EveryDocumentDrawsWhatItsSideFileNames)
{
    checkCorpus("html5");
}

// HTML 4.01 and XHTML 1.x documents, read by their own DOCTYPE.
TEST(ConformanceCorpusTest, EveryLegacyDocumentDrawsWhatItsSideFileNames)
{
    checkCorpus("legacy");
}

// Pages of today that the Nu HTML checker finds valid, shaped as common tools write them (inline
// SVG of drawing and charting programs, link types and attributes of today), and style sheets of
// today as CSS frameworks write them: no error. Their advice (warnings) is not counted.
TEST(ConformanceCorpusTest, PagesOfTodayDrawNoError)
{
    checkCorpus("today", false);
}

} // namespace
} // namespace vtl::test
