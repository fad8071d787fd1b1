// Tool jobs in tests: running a tool over lines of text or over a file, and reading back what it
// wrote to its result.
#pragma once

#include "support/ApiTestUtil.h"
#include "support/EngineSetup.h"
#include "support/JobTestUtil.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vtl::test {

class ToolJobFixture : public AttachedEngine {
protected:
    int32_t validator()
    {
        if (validator_ < 0)
            validator_ = newValidator();
        return validator_;
    }
    // The validator the fixture's jobs run with, made on first use.
    virtual int32_t newValidator() { return VTLGetNewHandle(VTL_NEW_VALIDATOR); }
    ConfigClass &options() { return *validatorObject(validator()); }

    // Runs a tool over text lines: the result handle, or the run's negative code.
    int32_t run(int32_t type, std::initializer_list<std::u16string_view> lines)
    {
        job = newTextJob(type, lines);
        return VTLRunJob(nullptr, validator(), job, 0);
    }

    static std::vector<std::string> output(int32_t result)
    {
        std::vector<std::string> lines;
        const int32_t count = VTLGetIntegerEZ(result, VTL_RI_REPORT_LINE_COUNT);
        for (int32_t i = 0; i < count; ++i)
            lines.push_back(u8(VTLGetString2W(result, VTL_RX_REPORT_LINE, i)));
        return lines;
    }
    static bool unchanged(int32_t result) { return VTLGetFlag(result, VTL_RF_FLAGS, VTL_RESULT_UNCHANGED) == 1; }
    static std::string contentOf(const std::string &path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void write(const std::string &path, const std::string &bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    int32_t job = -1;

private:
    int32_t validator_ = -1;
};

} // namespace vtl::test
