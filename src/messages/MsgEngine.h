// What the message store, the result handle and the report writers need of the engine of their
// job: its option and job values, a few fields it keeps, its element tree and its user-function
// hooks. The HTML engine derives from this class; the defaults answer as an engine whose
// handles set no option and whose configuration defines no hook.
#pragma once

#include "core/HandleValueIds.h"
#include "core/StrStoreW.h"
#include "options/OptionFlags.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace vtl {

class MsgClass;
struct MsgIdConfigEntry;
class OptionSet;
using MsgIdConfig = std::vector<MsgIdConfigEntry>;
class FileStoreW;
class ResultClass;
class VariableStore;

// Where a failed hook run leaves its error text.
struct HookErrorSlot {
    StrStoreW text;
    bool isSet = false;
};

// The document's element tree as the result and the reports see it.
class ResultElementTree {
public:
    // Counter kinds.
    static constexpr int kStartTags = 0;
    static constexpr int kCharacterEntities = 3;
    static constexpr int kEndTags = 4;
    static constexpr int kSelfClosedTags = 9;
    // printStructure flags.
    static constexpr uint32_t kNoLeadingEmptyLine = 0x4;
    static constexpr uint32_t kPartialNote = 0x20;
    static constexpr uint32_t kAppend = 0x40;

    virtual ~ResultElementTree() = default;
    // True on success.
    virtual bool reset() { return true; }
    // -1 for a kind the tree does not count.
    virtual int32_t counter(int kind) const
    {
        (void)kind;
        return -1;
    }
    // Writes the outline as lines; replaces the lines unless kAppend.
    virtual void printStructure(FileStoreW &lines, uint32_t flags)
    {
        (void)lines;
        (void)flags;
    }
    virtual void shrink() {}
    // The tag-count table: entries of a tag name, a start-tag count, a flag and a third count.
    virtual int32_t tagCountEntries() const { return 0; }
    virtual const StrStoreW *tagCountName(int32_t index) const
    {
        (void)index;
        return nullptr;
    }
    // Field 0 the flag, 1 the start-tag count, 2 the third count; false for a bad index.
    virtual bool tagCountField(int32_t index, int field, int32_t &value) const
    {
        (void)index;
        (void)field;
        (void)value;
        return false;
    }
    // The statistics entries: count 0 or 1 of entry index; false for a bad index.
    virtual bool statisticsCount(int32_t index, int which, int32_t &value) const
    {
        (void)index;
        (void)which;
        (void)value;
        return false;
    }
};

class MsgEngineBase {
public:
    // State-word bits.
    static constexpr uint32_t kStructureWritten = 0x4;
    static constexpr uint32_t kReportWritten = 0x8;
    // Document kinds read here.
    static constexpr int32_t kLinkExtraction = 8;
    static constexpr int32_t kStyleSheet = 10;
    // Runner mode of the store's hooks: program type from the document kind.
    static constexpr int kHookRunMode = 5;

    MsgEngineBase() = default;
    MsgEngineBase(const MsgEngineBase &) = delete;
    MsgEngineBase &operator=(const MsgEngineBase &) = delete;
    virtual ~MsgEngineBase() = default;

    // --- Option and job values, as the handle getters give them
    // Validator flag group (mask 0: the whole word) and integer option of validatorOptions, as
    // the handle getters answer them; false and 0 without a handle. A handle without options
    // answers the getters' bad-handle code, which reads as a set flag, as it does for every
    // caller that tests for "not zero".
    virtual bool validatorFlag(int32_t group, uint32_t mask) const;
    virtual int32_t validatorInteger(int32_t id) const;
    bool validatorFlag(OptionFlag flag) const { return validatorFlag(flag.group, flag.mask); }
    virtual bool hasJob() const { return false; }
    virtual int32_t jobHandle() const { return -1; }
    // Job flag words 2000 and 2002.
    virtual bool jobFlag(int32_t word, uint32_t mask) const
    {
        (void)word;
        (void)mask;
        return false;
    }
    // Job strings (8000 file name, 8010 report name, 8012 line template); null when unset.
    virtual const char16_t *jobString(int32_t id) const
    {
        (void)id;
        return nullptr;
    }
    virtual int32_t documentLineCount() const { return 0; }
    // Line index (from 0) of the job's document; none when there is no such line. A view of the
    // document as it is kept, so that no line is copied to be read.
    virtual std::optional<std::u16string_view> documentLine(int32_t index) const
    {
        (void)index;
        return std::nullopt;
    }
    // Characters of all lines plus their line ends.
    virtual int64_t documentTextLength() const { return 0; }
    // The validator's message-ID configuration, or null.
    virtual const MsgIdConfig *msgIdConfig() const { return nullptr; }
    // Words the spelling check found possibly misspelled and possibly repeated.
    virtual int32_t misspelledWordCount() const { return 0; }
    virtual int32_t repeatedWordCount() const { return 0; }

    // --- Services the store calls
    // A new element tree for the result.
    virtual std::unique_ptr<ResultElementTree> makeElementTree() { return std::make_unique<ResultElementTree>(); }
    // A CSS error was listed.
    virtual void noteCssError(const MsgClass &cssError) { (void)cssError; }
    // Per-message-ID hooks of the configuration ("onMessageID_" and an ID).
    virtual bool hasMessageIdHooks() const { return false; }
    virtual bool hasMessageIdHook(int32_t id) const
    {
        (void)id;
        return false;
    }
    virtual void runMessageIdHook(int32_t id, HookErrorSlot &error)
    {
        (void)id;
        (void)error;
    }
    // Index of a user function, -1 when the configuration has none of that name.
    virtual int32_t findUserFunction(std::u16string_view name) const
    {
        (void)name;
        return -1;
    }
    virtual void runUserFunction(std::u16string_view name, int32_t index, int mode, HookErrorSlot &error)
    {
        (void)name;
        (void)index;
        (void)mode;
        (void)error;
    }
    // Global variables of the interpreter; null without one.
    virtual VariableStore *findOrAddVariable(std::u16string_view name)
    {
        (void)name;
        return nullptr;
    }
    virtual VariableStore *findVariable(std::u16string_view name)
    {
        (void)name;
        return nullptr;
    }
    // The onMessageAdded hook, run with every record the store listed.
    virtual bool hasMessageAddedHook() const { return false; }
    virtual void onMessageAdded(MsgClass &record) { (void)record; }

    // --- Fields the engine keeps
    ResultClass *result = nullptr; // the job's result, not owned
    int32_t validatorHandle = -1;
    // The options of validatorHandle; not owned.
    const OptionSet *validatorOptions = nullptr;
    int32_t documentKind = 0;
    int32_t linesChecked = 0;
    uint32_t stateWord = 0;
    uint32_t structurePrintFlags = 0;
    bool reportJson = false;
    // Set by a configuration program: only accessibility findings are wanted.
    bool accessibilityMessagesOnly = false;
};

} // namespace vtl
