// JSHint and JSLint under Node.js: what the two share. Each runs once per validation on a worker
// of its own, started at the end of a JavaScript document and joined by the summary, and its
// report becomes messages of its group, known messages rewritten by the linter's table.
#pragma once

#include "core/StrStoreW.h"
#include "engine/documents/ExternalCheckers.h"
#include "options/OptionFlags.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace vtl {

class CheckerConfigClass;
class EnvironmentInfo;
class OptionSet;
struct LocationRecord;
enum class TempFileTag;

// A message a linter is known to give, and what it becomes.
struct LinterRewriteRow {
    enum class Match : uint8_t { Whole, Begins, BeginsAndEnds, ContainsNoCase };
    Match match = Match::Whole;
    std::u16string_view text{};
    // What a BeginsAndEnds text ends with.
    std::u16string_view ending{};
    int32_t msgId = -1;
    // Makes the message a warning; otherwise it keeps its type.
    bool warning = false;
    // Replaces the prefix of the report line's type when not empty.
    std::u16string_view prefix{};
    std::u16string_view note{};
    // A page the note sends the reader to ("Visit ... for more information.").
    std::u16string_view visit{};
    // A fixed highlighted length; 0 leaves it to the quoted-token search.
    int32_t length = 0;
    // The note only when explanatory sentences are on, with this joined to it while no warning
    // of the report has been kept.
    bool explanatory = false;
    std::u16string_view noteBeforeAnyWarning{};
};

// What makes a linter of the two.
struct LinterProfile {
    const char16_t *label;
    uint32_t startedBit;
    ExternalCheckHost::Linter linter;
    const char16_t *slotFilledText;
    const char16_t *startCode;
    const char16_t *workerCode;
    const char16_t *importCode;
    // The user's options (its arguments) and the time-out.
    CheckerConfigClass OptionSet::*options;
    const StrStoreW &(EnvironmentInfo::*folder)();
    uint32_t runFlags;
    TempFileTag reportTag;
    TempFileTag errorTag;
    OptionFlag improve;
    uint32_t group;
    const char16_t *parseErrorText;
    const char16_t *runFailureText;
    int32_t runFailureId;
    const char16_t *reportFailureText;
    int32_t reportFailureId;
    const char16_t *noMessagesText;
    int32_t noMessagesId;
    const char16_t *notShownText;
    int32_t notShownId;
    // The arguments between the script's name and the input file, added to text.
    void (*addOptions)(StrStoreW &text, const StrStoreW &userOptions);
    std::span<const LinterRewriteRow> wholeTexts;
    // Tried in order when no whole text matches; comments take commentTests when there are any.
    std::span<const LinterRewriteRow> tests;
    std::span<const LinterRewriteRow> commentTests;
};

extern const LinterProfile kJSHintProfile;
extern const LinterProfile kJSLintProfile;

// Appends the words with one blank between when neither side has one already.
void joinWithBlank(StrStoreW &text, const StrStoreW &words);

void startLinterCheck(ExternalCheckHost &host, const LinterProfile &profile);
void importLinterMessages(ExternalCheckHost &host, const LinterProfile &profile);

// The length of a message's place from the first quoted token of the report line, from index
// start on, that the document holds at that place.
void setLengthFromQuotedToken(const ExternalCheckHost &host, LocationRecord &location, std::u16string_view line,
                              size_t start);
// Posts the lines of a linter's standard error that begin with "Error: ".
void importLinterErrorFile(ExternalCheckHost &host, const char16_t *path, const char16_t *label, uint32_t group);

} // namespace vtl
