// Validations that run the outside checkers: an attached engine whose validator has them on, and
// the findings that one checker posted; or one checker driven alone through a recording host.
#pragma once

#include "RecordingCheckHost.h"
#include "TestPaths.h"
#include "engine/EngineTestUtil.h"
#include "messages/MsgClass.h"
#include "platform/process/LandlockLimit.h"

#include <gmock/gmock.h>

#include <fstream>
#include <string>
#include <vector>

namespace vtl::test {

// The shipped catalogue folder of the build.
inline const char16_t *shippedPubtextFolder()
{
    static const std::u16string folder = fromUtf8(VANTREL_BINARY_DIR "/share/vantrel/SP/pubtext");
    return folder.c_str();
}

class CheckerTest : public EngineTest {
protected:
    OptionSet &options() { return *validatorObject(validator); }

    // nsgmls on, run from the program given, with the shipped catalogues.
    void useNsgmls(const char16_t *program)
    {
        setOption(options(), optflag::kNsgmlsMessages);
        options().nsgmls.programPath = program;
        options().nsgmls.pubtextFolder = shippedPubtextFolder();
    }

    // The document as a file of these bytes, checked as the host checks a file.
    int32_t runFile(const std::string &path, const std::string &bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
        const std::u16string name = fromUtf8(path);
        const int32_t job = newJob({.fileName = name.c_str(), .lines = {}});
        VTLSetInteger(job, VTL_JI_SOURCE_KIND, 1);
        const int32_t result = VTLRunJob(nullptr, validator, job, 0);
        EXPECT_GE(result, 0);
        return result;
    }

    // A checker's host of its own: a new job made from the JobSpec with its document, a new result,
    // and the validator's options.
    void attach(RecordingCheckHost &host, const JobSpec &spec)
    {
        host.currentJob = jobObject(newJob(spec));
        host.currentResult = resultObject(VTLGetNewHandle(VTL_NEW_RESULT));
        host.optionSet = &options();
        host.document = &host.currentJob->document;
    }

    // PHP on, checking every document, run from the program given.
    void usePhp(const char16_t *program)
    {
        setOption(options(), optflag::kPhpMessages);
        setOption(options(), optflag::kPhpOnlyWithPhpBlocks, false);
        options().php.programPath = program;
    }

    // "type line:column text [id]" of the findings whose text begins with the prefix, or that
    // carry the message id, in the store's order.
    static std::vector<std::string> posted(int32_t result, const std::string &prefix, int32_t id = 0)
    {
        static const char *const kTypes[] = {"?", "error", "warning", "comment", "message"};
        std::vector<std::string> out;
        for (const ListedFinding &f : findings(result)) {
            if (id ? f.id != id : f.text.rfind(prefix, 0) != 0)
                continue;
            std::string line = std::string(kTypes[f.type >= 1 && f.type <= 4 ? f.type : 0]) + " " +
                               std::to_string(f.line) + ":" + std::to_string(f.column) + " " + f.text;
            if (f.id > 0)
                line += " [" + std::to_string(f.id) + "]";
            out.push_back(line);
        }
        return out;
    }
};

} // namespace vtl::test
