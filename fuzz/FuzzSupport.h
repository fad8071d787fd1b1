// What the harnesses share: a private settings and data folder for the whole process, inputs
// written to files for the readers that take a path, and the host's way of running a job.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vtl::fuzz {

// The private folder (made once, $VANTREL_HOME points at it), so that no harness reads or
// changes the settings of the user who runs it.
const std::string &privateHome();

// Starts the engine once, as a host loading the library does.
void startEngine();

// What a fuzzing program does once before its first input: the engine and the document
// validator, whose first start (options written back to a new settings file, the default
// configuration read) is no part of any one input's time, and a page and a style sheet checked
// once, for what the first of each builds.
void prepareProcess();

// Writes the input to a file of that name in the private folder; its path.
std::string writeInput(const char *name, const uint8_t *data, size_t size);

// The bytes as text the way the host reads a document: UTF-8, a bad sequence becomes U+FFFD.
std::u16string textOf(const uint8_t *data, size_t size);

// Runs a check job on the text through the C interface, as `vantrel check` does for standard
// input, with a validator that loaded the shipped default configuration. A non-empty prefix
// goes before the text (the marker line that names a kind); examineContent lets the content
// decide the kind as the host does without --type; a non-empty media type is the one the host
// gives a forced HTML type.
void runDocumentJob(int32_t jobType, std::u16string_view prefix, bool examineContent, std::u16string_view mediaType,
                    const uint8_t *data, size_t size);

} // namespace vtl::fuzz
