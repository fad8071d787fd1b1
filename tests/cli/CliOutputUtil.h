// Reading what a run of the vantrel host wrote: a file's whole text, and the lines of the output
// that belong to one checked file.
#pragma once

#include <fstream>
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

} // namespace vtl::test
