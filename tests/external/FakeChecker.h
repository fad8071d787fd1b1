// A stand-in outside checker in a folder of its own: a link to the program built with the tests,
// told what to print by a script beside it, and what it was given read back from its record.
#pragma once

#include "TestPaths.h"
#include "core/StrStoreW.h"
#include "external/ExternalProgram.h"
#include "support/TestUtil.h"

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace vtl::test {

class FakeChecker {
public:
    explicit FakeChecker(const char16_t *name)
    {
        const std::string path = dir.file(u8(name));
        std::filesystem::create_symlink(VANTREL_BINARY_DIR "/bin/vantrel-fake-checker", path);
        program = fromUtf8(path);
        // It reads its script and writes its records beside itself, in its sandbox too.
        allowFolderInSandboxesForTesting(dir.path().string());
    }
    ~FakeChecker() { takeBackFolderFromSandboxesForTesting(dir.path().string()); }
    FakeChecker(const FakeChecker &) = delete;
    FakeChecker &operator=(const FakeChecker &) = delete;

    // The commands of its next runs, one a line (out, err, sleep, exit; %ARG% in a text is the
    // last argument, %ARGUPPER% the same in upper case, %ARGNAME% its file name).
    void script(std::initializer_list<std::string> commands) const
    {
        std::ofstream out(u8(program) + ".script");
        for (const std::string &command : commands)
            out << command << '\n';
    }

    std::string write(const std::string &name, const std::string &text) const
    {
        const std::string path = dir.file(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::string read(const std::string &name) const { return readPath(dir.file(name)); }
    bool ran() const { return std::filesystem::exists(u8(program) + ".record"); }
    std::string stdinText() const { return readPath(u8(program) + ".stdin"); }
    // What the file its last argument named held when it ran.
    std::string lastArgumentFile() const { return readPath(u8(program) + ".lastarg"); }

    // Its arguments, without the program.
    std::vector<std::string> arguments() const
    {
        std::vector<std::string> args;
        for (const std::string &line : recordLines())
            if (line.starts_with("arg:"))
                args.push_back(line.substr(4));
        return args;
    }

    // The rest of the record's first line that begins with the prefix ("cwd:", "SP_ENCODING=").
    std::string recorded(const std::string &prefix) const
    {
        for (const std::string &line : recordLines())
            if (line.starts_with(prefix))
                return line.substr(prefix.size());
        return "(none)";
    }

    TempDir dir;
    StrStoreW program;

private:
    static std::string readPath(const std::string &path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::vector<std::string> recordLines() const
    {
        std::vector<std::string> lines;
        std::istringstream in(readPath(u8(program) + ".record"));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
};

} // namespace vtl::test
