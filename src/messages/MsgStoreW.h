// The findings of one job. Every finding enters through add_TakesMessage, which owns it from
// then on and decides, in a fixed order, whether it is listed: hooks, message-ID overrides,
// group and category filters, type filters, limits, merging of repeats and sorted insertion.
// Rejected records and merged repeats are counted; the first few are kept in a second list.
#pragma once

#include "core/IntStoreW.h"
#include "core/PointerArrayManagerT.h"
#include "core/StringArrayStore.h"
#include "messages/MsgClass.h"
#include "messages/MsgEngine.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vtl {

class QzNodeClassW;

// One "msgidcfg" entry of the message-ID configuration; an absent attribute is nullopt.
struct MsgIdConfigEntry {
    std::optional<std::u16string> id;
    std::optional<std::u16string> textmatch;
    std::optional<std::u16string> disable;
    std::optional<std::u16string> msgtype;
};
using MsgIdConfig = std::vector<MsgIdConfigEntry>;
// The "msgidcfg" children of a message-ID configuration element, as entries.
MsgIdConfig msgIdConfigFromTree(const QzNodeClassW &set);

// The number of times a finding's text says it is shown ("This message is displayed up to 3
// times", "... only once"); 0 when it says nothing of it.
int32_t statedRepeatLimit(std::u16string_view text) noexcept;
// One kind of finding: its type and id, or, without an id, its text with the quoted parts left out.
uint64_t kindOf(const MsgClass &msg) noexcept;

// The listed records in their order, held in runs of a few hundred: a record placed early in a
// long list moves the rest of its run, not the rest of the list, and the run that holds an index
// is found through a tree of the runs' counts. Read and written by index as an array is.
class ListedMessages {
public:
    ListedMessages() = default;
    ~ListedMessages() { clear(); }
    ListedMessages(const ListedMessages &) = delete;
    ListedMessages &operator=(const ListedMessages &) = delete;

    // The record at the index; null at or beyond the count.
    MsgClass *at(uint32_t index) const noexcept;
    // Takes the record; raises for an index beyond the count.
    void insertAt(int32_t index, MsgClass *record);
    int32_t append(MsgClass *record)
    {
        insertAt(inarray, record);
        return inarray - 1;
    }
    // The search of a sorted array (PointerArrayManagerT::findSortedPosition), record for record.
    template <class Compare>
    int32_t findSortedPosition(const MsgClass *key, Compare &&compare) const
    {
        return key ? detail::sortedPosition(inarray, [&](int32_t i) { return compare(key, at(uint32_t(i))); }) : -1;
    }
    // Hands every record over in order, leaving the list empty.
    std::vector<MsgClass *> takeAll();
    // Deletes every record.
    void clear() noexcept;
    // Gives back the room the runs do not use.
    void shrink();

    // The count of records: read, never written, outside.
    int32_t inarray = 0;

private:
    static constexpr size_t kRun = 512;
    // The run holding the index and the index's offset in it.
    std::pair<size_t, size_t> placeOf(uint32_t index) const noexcept;
    void countRuns();

    std::vector<std::vector<MsgClass *>> runs_;
    // Counts of the runs, summed as a binary indexed tree (from 1).
    std::vector<int32_t> counts_;
};

class MsgStoreW {
public:
    // storeFlags bits.
    static constexpr uint32_t kMergeRepeats = 0x1;
    static constexpr uint32_t kRepeatTextsBuilt = 0x2;
    static constexpr uint32_t kForcedOnly = 0x4;
    static constexpr uint32_t kHookRunning = 0x8;
    // Results of add_TakesMessage.
    static constexpr int kListed = 0;
    static constexpr int kRejected = 1;
    static constexpr int kRejectedByTextMatch = 3;
    // Rejected and merged records kept for inspection; the rest are only counted.
    static constexpr int32_t kKeptSuppressed = 256;

    explicit MsgStoreW(MsgEngineBase *engine);
    MsgStoreW(const MsgStoreW &) = delete;
    MsgStoreW &operator=(const MsgStoreW &) = delete;
    ~MsgStoreW();

    // Empties both lists and resets the counts; filters, flags and hooks stay.
    void clear();
    // Takes the record (the caller's pointer becomes null): 0 listed or merged, 1 rejected,
    // 3 rejected and disabled by a text-matched configuration entry.
    int add_TakesMessage(MsgClass *&msg);
    // Whether a record of this type, number and flags would be rejected and only counted, its
    // text read by nothing on the way: past a limit, a producer need not build the text. The
    // record still comes in, so every count and flag stays as it was.
    bool refusesUnread(int32_t type, int32_t msgNumber, uint32_t flags) const;
    // Once per store, when merging is on: the repeat summaries of the listed records.
    void buildRepeatTexts();

    int32_t count() const noexcept { return messages.inarray; }
    // Record index (from 0), or null.
    MsgClass *at(int32_t index) const noexcept
    {
        return index >= 0 && index < messages.inarray ? messages.at(static_cast<uint32_t>(index)) : nullptr;
    }
    // Record number (from 1), or null.
    MsgClass *getMessage(int32_t number) const noexcept { return at(number - 1); }
    // Every record rejected or merged since the last clear.
    int64_t suppressedCount() const noexcept { return suppressedTotal; }
    // One of the first kKeptSuppressed of them (from 0), or null.
    MsgClass *suppressedAt(int32_t index) const noexcept
    {
        return suppressedMessages && index >= 0 && index < suppressedMessages->inarray
                   ? suppressedMessages->at(static_cast<uint32_t>(index))
                   : nullptr;
    }

    // A line of -1 or more replaces the line of record number (from 1); raises for a bad number.
    void setMessageLine(int32_t number, int32_t line);
    // -1 no such record, -2 a type outside 1 to 4, else the type.
    int32_t getMessageType(int32_t number) const noexcept;
    MsgClass *findByMsgId(int32_t id) const noexcept;
    // Flag of the two searches below: search the listed records (without it the answer is false).
    static constexpr uint32_t kSearchListed = 0x1;
    bool hasComment(int32_t number, uint32_t flag) const noexcept;
    bool hasWarningWithSubject(int32_t number, std::u16string_view subject, uint32_t flag) const noexcept;
    // The number of records whose text got the addition.
    int appendToMessagesWithId(const StrStoreW &addition, int32_t id);
    int32_t getLongestTextLength() const noexcept;
    int32_t getJobHandle() const;
    bool hasErrorsOrWarnings() const noexcept { return errorCount > 0 || warningCount > 0; }
    void shrink();

    // Order of the listed records: negative when a sorts first.
    static int compareMessages(const MsgClass *a, const MsgClass *b) noexcept;
    int32_t findInsertPosition(const MsgClass *record);

    // --- Export (the results XML is written by the result handle)
    // Clears the lines and writes the CSV.
    void writeCsv(FileStoreW &lines) const;
    // Appends the "messagelist" element with a "message" child per listed record.
    void writeXml(QzNodeClassW &parent) const;
    // Appends the "messagelist" element with its counts and no children.
    QzNodeClassW *writeXmlList(QzNodeClassW &parent) const;

    ListedMessages messages;
    int32_t reportCursor = -1;
    int32_t firstErrorLine = 0;
    int32_t firstWarningLine = 0;
    int32_t warningLimitReached = 0;
    int32_t errorLimitReached = 0;
    int32_t messageCount = 0;
    int32_t warningCount = 0;
    int32_t errorCount = 0;
    int32_t commentCount = 0;
    int32_t cssErrorCount = 0;
    int32_t reportMessageNumber = 0;
    int32_t reportWarningNumber = 0;
    int32_t reportErrorNumber = 0;
    int32_t reportCommentNumber = 0;
    MsgEngineBase *engine = nullptr;
    const MsgIdConfig *msgIdConfig = nullptr;
    int32_t tidyMessageCount = 0;
    int32_t tidyWarningCount = 0;
    int32_t tidyErrorCount = 0;
    int32_t tidyCommentCount = 0;
    StringArrayStore categoryNames;
    StringArrayStore categoryParts;
    IntStoreW groupMasks;
    int32_t onMessageAddingIndex = -2;
    std::unique_ptr<PointerArrayManagerT<MsgClass>> suppressedMessages;
    int64_t suppressedTotal = 0;
    uint32_t storeFlags = 0;
    HookErrorSlot hookError;
    // Listed findings by kind (their id, or their text without what it quotes), for the limits
    // their texts state.
    std::unordered_map<uint64_t, int32_t> shownByKind;

private:
    bool passesGroupAndCategoryFilters(MsgClass &msg);
    bool passesTypeFilterAndLimits(MsgClass &msg);
    // The option that lists records of the type is off.
    bool typeSwitchedOff(int32_t type) const;
    // The type's limit is reached and refuses a record of this number and flags (unless forced).
    bool limitRefuses(int32_t type, int32_t msgNumber, uint32_t flags) const;
    // A message or comment that says how often it is shown ("This message is displayed up to 3
    // times") and whose kind has been listed that often. Counts the kind when it lets the record
    // through.
    bool repeatLimitRefuses(const MsgClass &msg);
    void runMessageHooks(MsgClass &msg);
    void runHook(MsgClass &msg, std::u16string_view prefix, bool perIdHook, int32_t hookId);
    void applyMessageIdOverrides(MsgClass &msg);
    // Lists the record, or merges it into an earlier one and leaves it with the caller.
    void mergeOrInsert(std::unique_ptr<MsgClass> &msg);
    void insertSorted(std::unique_ptr<MsgClass> &msg);
    void suppress(std::unique_ptr<MsgClass> &msg);
};

} // namespace vtl
