// A host that drives one outside checker without an engine: it answers from its fields and keeps
// what the checker posts.
#pragma once

#include "core/StrStoreEx.h"
#include "engine/documents/ExternalCheckers.h"
#include "options/OptionSet.h"
#include "support/TestUtil.h"

#include <memory>
#include <string>
#include <vector>

namespace vtl::test {

// One posted message with the values the checker passed; the text is kept as UTF-8 to compare with
// plain literals.
struct RecordedPost {
    uint32_t options = 0;
    int32_t msgId = -1;
    uint32_t type = 0;
    std::string text;
    LocationRecord location;
};

// A test sets the public fields, hands the host to a checker, then reads posts, state and the
// other fields the checker changed. The raw pointers are not owned: what they point at has to
// outlive the checker's use of the host.
class RecordingCheckHost final : public ExternalCheckHost {
public:
    int32_t addMessageNamedCat(uint32_t options, int32_t msgId, uint32_t typeBits, const StrStoreW &text,
                               const LocationRecord *location) override
    {
        // A null location is stored as a default LocationRecord, so posts cannot tell the two
        // apart.
        posts.push_back({options, msgId, typeBits, u8(text), location ? *location : LocationRecord()});
        return 0;
    }
    int32_t addMessage(uint32_t postOptions, int32_t msgId, uint32_t typeBits, int32_t, const StrStoreW &text,
                       const LocationRecord *location) override
    {
        // Both ways of posting end in the same list, in the order of the calls. The unnamed fourth
        // argument is not recorded.
        return addMessageNamedCat(postOptions, msgId, typeBits, text, location);
    }
    // With extraIds false every id becomes -1, as if it were disabled.
    int32_t msgIdIfEnabled(int32_t msgId) const override { return extraIds ? msgId : -1; }
    bool option(OptionFlag flag) const override
    {
        // Without an option set every option reads as off.
        return optionSet && optionSet->flagValue(flag.group, flag.mask) != 0;
    }
    OptionSet *options() const override { return optionSet; }
    MsgStoreW *store() const override { return nullptr; }
    JobClass *job() const override { return currentJob; }
    ResultClass *result() const override { return currentResult; }
    FileStoreW *jobDocument() const override { return document; }
    uint32_t stateWord() const override { return state; }
    // Bits are only ever added; a test that reuses the host clears state itself.
    void setStateBits(uint32_t bits) override { state |= bits; }
    int32_t docKind() const override { return kind; }
    int32_t serverSidePlaceholderCount() const override { return placeholders; }
    bool hasHttpHeaderLines() const override { return httpHeaderLines; }
    LocationRecord &messageLocation() override { return location; }
    StrStoreW &errorTextBuffer() override { return errorText; }
    void setJavaScriptLintRead() override { javaScriptLintRead = true; }
    // A reference to the owning pointer, so the checker can put its record here and find it again
    // on a later call.
    std::unique_ptr<PhpCheckRecord> &phpRecord() override { return php; }
    std::unique_ptr<CheckerRunRecord> &tidyRecord() override { return tidy; }
    std::unique_ptr<CheckerRunRecord> &linterRecord(Linter linter) override
    {
        // Any linter other than JSHint gets the JSLint record.
        return linter == Linter::JSHint ? jsHint : jsLint;
    }

    OptionSet *optionSet = nullptr;
    JobClass *currentJob = nullptr;
    ResultClass *currentResult = nullptr;
    FileStoreW *document = nullptr;
    bool extraIds = true;
    uint32_t state = 0;
    int32_t kind = -1;
    int32_t placeholders = 0;
    bool httpHeaderLines = false;
    bool javaScriptLintRead = false;
    LocationRecord location;
    StrStoreW errorText;
    std::vector<RecordedPost> posts;
    // Last, so that their workers are joined before the rest goes.
    std::unique_ptr<PhpCheckRecord> php;
    std::unique_ptr<CheckerRunRecord> tidy;
    std::unique_ptr<CheckerRunRecord> jsHint;
    std::unique_ptr<CheckerRunRecord> jsLint;
};

} // namespace vtl::test
