/*
 * Checks how a MsgStoreW decides what to do with a message record: list it, reject it or merge it
 * into an earlier one, and what it then counts, sorts and reports. A test builds records with
 * makeMsg, hands them over through add, and compares the returned code with the store's counters,
 * list and suppressed records. Settings come from a FakeEngine: numeric limits in integers,
 * switches in the flag groups, hooks as callbacks; the store's own modes are bits in storeFlags.
 * Googletest builds a new fixture for each test, and the larger case tables also create an engine
 * and store per row, so counts and limits never carry over from one case to the next.
 */
#include "messages/MsgStoreW.h"
#include "platform/xml/QzNodeClassW.h"
#include "MessagesTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

using namespace msgtype;

// Shared by the override and hook fixtures further down, which derive from it and so work on the
// same engine and store pair.
class MsgStoreWTest : public ::testing::Test {
protected:
    // Must stay declared before the store: members are built in this order and destroyed in
    // reverse, so the engine outlives the store that holds its address.
    FakeEngine engine;
    MsgStoreW store{&engine};

    MsgClass *flagged(int32_t type, std::u16string_view text, uint32_t flags, int32_t number = 1)
    {
        MsgClass *msg = makeMsg(type, text, 1, 1);
        msg->flags = flags;
        msg->msgNumber = number;
        return msg;
    }
};

TEST_F(MsgStoreWTest, ErrorLimitRejectsFurtherErrorsButNotTheExemptOnes)
{
    engine.integers[4001] = 10;
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(add(store, makeMsg(kError, u"e", i + 1, 1)), MsgStoreW::kListed);
    EXPECT_EQ(add(store, makeMsg(kError, u"eleventh", 20, 1)), MsgStoreW::kRejected);
    EXPECT_EQ(store.errorLimitReached, 1);
    // Past the limit there are two ways in: the message numbers 50 and 90, which need no flag, and
    // the flags kExemptFromLimits and kForced, which work with the ordinary number 1.
    EXPECT_EQ(add(store, flagged(kError, u"too many", 0, 50)), MsgStoreW::kListed);
    EXPECT_EQ(add(store, flagged(kError, u"ninety", 0, 90)), MsgStoreW::kListed);
    EXPECT_EQ(add(store, flagged(kError, u"exempt", msgflag::kExemptFromLimits)), MsgStoreW::kListed);
    EXPECT_EQ(add(store, flagged(kError, u"forced", msgflag::kForced)), MsgStoreW::kListed);
    // Ten errors under the limit plus the four exempt ones: passing the limit does not keep a
    // record out of the counter. The eleventh is missing here and shows up as the single
    // suppressed record.
    EXPECT_EQ(store.errorCount, 14);
    EXPECT_EQ(store.count(), 14);
    EXPECT_EQ(store.suppressedCount(), 1);
    EXPECT_EQ(store.suppressedAt(0)->text.view(), u"eleventh");
}

TEST_F(MsgStoreWTest, RejectedAndMergedRecordsPastTheFirstFewAreOnlyCounted)
{
    // The store keeps this many suppressed records for inspection; later ones only raise
    // suppressedCount. The test works from the constant, so changing its value does not break the
    // arithmetic below.
    constexpr int32_t kept = MsgStoreW::kKeptSuppressed;
    engine.integers[4001] = 1;
    add(store, makeMsg(kError, u"listed", 1, 1));
    for (int32_t i = 0; i < kept + 100; ++i)
        EXPECT_EQ(add(store, makeMsg(kError, u"over the limit", i + 2, 1)), MsgStoreW::kRejected);
    EXPECT_EQ(store.count(), 1);
    EXPECT_EQ(store.suppressedCount(), kept + 100);
    ASSERT_NE(store.suppressedAt(kept - 1), nullptr);
    // The loop gives record i the line i + 2, so the last kept one, i = kept - 1, sits on line
    // kept + 1. The next index gives null although the count goes on to kept + 100.
    EXPECT_EQ(store.suppressedAt(kept - 1)->location.lineNum, kept + 1);
    EXPECT_EQ(store.suppressedAt(kept), nullptr);

    // A merged repeat beyond them still reaches the added hook before it goes.
    store.clear();
    EXPECT_EQ(store.suppressedCount(), 0);
    store.storeFlags |= MsgStoreW::kMergeRepeats;
    // Lifts the error limit out of the way, so the repeats below reach the merge step instead of
    // being rejected before it.
    engine.integers[4001] = 100000;
    int32_t lastSeen = 0;
    engine.addedHook = [&](MsgClass &msg) { lastSeen = msg.location.lineNum; };
    // The last argument is the message ID. All records share it, so the first is listed and the
    // other kept + 9 merge into it; their lines run from 1 to kept + 10, which lets the hook show
    // that it saw the very last one.
    for (int32_t i = 0; i < kept + 10; ++i)
        add(store, makeMsg(kError, u"again", i + 1, 1, 1, 2013070200));
    EXPECT_EQ(lastSeen, kept + 10);
    ASSERT_EQ(store.count(), 1);
    EXPECT_EQ(store.at(0)->repeatListCount(), uint32_t(kept + 9));
    EXPECT_EQ(store.suppressedCount(), kept + 9);
}

// Past a limit, once the first rejected records are kept, a producer may leave a record's text
// unbuilt: only when nothing on the way reads it and the record is only counted.
TEST_F(MsgStoreWTest, RecordsRefusedUnreadArePastALimitWithNothingThatReadsThem)
{
    // One error and one warning are enough to use up both limits, so every later ordinary record
    // of either type is past its limit.
    engine.integers[4001] = 1;
    engine.integers[4002] = 1;
    add(store, makeMsg(kError, u"listed", 1, 1));
    add(store, makeMsg(kWarning, u"listed", 1, 1));
    EXPECT_FALSE(store.refusesUnread(kError, 1, 0)) << "the first rejected records are kept whole";
    // Fills the kept part of the suppressed records with errors alone. It is shared between the
    // types: warnings are refused unread afterwards too, though no warning has been rejected yet.
    for (int32_t i = 0; i < MsgStoreW::kKeptSuppressed; ++i)
        add(store, makeMsg(kError, u"kept", i + 2, 1));
    EXPECT_TRUE(store.refusesUnread(kError, 1, 0));
    EXPECT_TRUE(store.refusesUnread(kWarning, 1, 0));
    // Each row is past the limits and past the kept records, yet must not be refused, because add
    // would list it. An error with number 50 or 90 gets through, as does a warning with number 90.
    const struct {
        const char *what;
        int32_t type, number;
        uint32_t flags;
    } listed[] = {
        {"too many errors", kError, 50, 0},         {"its companion", kError, 90, 0},
        {"too many warnings", kWarning, 90, 0},     {"exempt", kError, 1, msgflag::kExemptFromLimits},
        {"forced", kWarning, 1, msgflag::kForced},  {"a comment has no limit", kComment, 1, 0},
        {"a message has no limit", kMessage, 1, 0},
    };
    for (const auto &c : listed)
        EXPECT_FALSE(store.refusesUnread(c.type, c.number, c.flags)) << c.what;

    // Counted as before: the record still comes in.
    const int64_t before = store.suppressedCount();
    // refusesUnread is only a question and changes no counter. The producer still has to add the
    // record, here with an empty text, or suppressedCount would fall short.
    EXPECT_EQ(add(store, makeMsg(kError, u"", 900, 1)), MsgStoreW::kRejected);
    EXPECT_EQ(store.suppressedCount(), before + 1);

    // A hook or an override may read the text or change the type.
    engine.onMessageAdding = [](FakeEngine &) {};
    // The hook and this index are changed in step, -2 while the hook is set and -1 once it is
    // gone, so that the answer below follows the hook.
    store.onMessageAddingIndex = -2;
    EXPECT_FALSE(store.refusesUnread(kError, 1, 0));
    store.onMessageAddingIndex = -1;
    engine.onMessageAdding = nullptr;
    // The question carries no message ID, so the answer cannot depend on whether an entry matches:
    // a configuration being present is enough for false. The pointer is taken back below because
    // this local ends before the fixture's store does.
    const MsgIdConfig overrides{{u"1", std::nullopt, std::nullopt, u"comment"}};
    store.msgIdConfig = &overrides;
    EXPECT_FALSE(store.refusesUnread(kError, 1, 0));
    store.msgIdConfig = nullptr;
    // Under the limit, a type switched off.
    engine.integers[4001] = 100000;
    EXPECT_FALSE(store.refusesUnread(kError, 1, 0));
    // Bit 0x1000000 of flag group 1001 lets errors be listed. With it cleared, the type filter
    // alone rejects the record, so it may be refused even with the limit far away.
    engine.flags[1001] &= ~0x1000000u;
    EXPECT_TRUE(store.refusesUnread(kError, 1, 0));
    // Documents that switch messages off leave only forced records.
    engine.flags[1001] |= 0x1000000u;
    // In this mode even a comment, which has no limit, is refused. The forced one is not, since it
    // would be listed.
    store.storeFlags |= MsgStoreW::kForcedOnly;
    EXPECT_TRUE(store.refusesUnread(kComment, 1, 0));
    EXPECT_FALSE(store.refusesUnread(kComment, 1, msgflag::kForced));
}

TEST_F(MsgStoreWTest, WarningLimitAndTypeFilters)
{
    // Setting 4002 is the warning limit. It is kept apart from the error limit: reaching it leaves
    // errorLimitReached at 0.
    engine.integers[4002] = 1;
    EXPECT_EQ(add(store, makeMsg(kWarning, u"w1")), MsgStoreW::kListed);
    EXPECT_EQ(add(store, makeMsg(kWarning, u"w2")), MsgStoreW::kRejected);
    EXPECT_EQ(store.warningLimitReached, 1);
    EXPECT_EQ(store.errorLimitReached, 0);
    // "Terminating validation due to too many warnings" is itself a warning past the limit.
    EXPECT_EQ(add(store, flagged(kWarning, u"ninety", 0, 90)), MsgStoreW::kListed);
    EXPECT_EQ(store.warningCount, 2);

    // In flag group 1001, bit 0x1000000 lists errors, 0x8 warnings, 0x2 comments and 0x400
    // messages. kForced gets comments and messages past a cleared bit but not errors or warnings.
    // Comments numbered 223, 50 or 90 also pass a cleared bit, and types 0 and 5 meet no type
    // filter at all.
    struct Case {
        uint32_t listedTypes; // flag group 1001
        int32_t type;
        uint32_t flags;
        int32_t number;
        int expected;
    } cases[] = {
        {0x1000000, kError, 0, 1, MsgStoreW::kListed},
        {0, kError, msgflag::kForced, 1, MsgStoreW::kRejected},
        {0x8, kWarning, msgflag::kExemptFromLimits, 1, MsgStoreW::kListed},
        {0, kWarning, msgflag::kForced, 1, MsgStoreW::kRejected},
        {0x2, kComment, 0, 1, MsgStoreW::kListed},
        {0, kComment, 0, 1, MsgStoreW::kRejected},
        {0, kComment, msgflag::kForced, 1, MsgStoreW::kListed},
        {0, kComment, 0, 223, MsgStoreW::kListed},
        {0, kComment, 0, 50, MsgStoreW::kListed},
        {0, kComment, 0, 90, MsgStoreW::kListed},
        {0x400, kMessage, 0, 1, MsgStoreW::kListed},
        {0, kMessage, 0, 1, MsgStoreW::kRejected},
        {0, kMessage, msgflag::kForced, 1, MsgStoreW::kListed},
        {0, 0, 0, 1, MsgStoreW::kListed},
        {0, 5, 0, 1, MsgStoreW::kListed},
    };
    for (const Case &c : cases) {
        FakeEngine e;
        e.flags[1001] = c.listedTypes;
        MsgStoreW s(&e);
        EXPECT_EQ(add(s, flagged(c.type, u"x", c.flags, c.number)), c.expected)
            << "type " << c.type << " flags " << c.flags << " number " << c.number;
        // The four type counters together must rise by exactly one for a listed record of type 1
        // to 4. Types outside that range are listed without being counted, and a rejected record
        // leaves all of them at zero.
        const int32_t counted = s.errorCount + s.warningCount + s.commentCount + s.messageCount;
        const bool known = c.type >= 1 && c.type <= 4;
        EXPECT_EQ(counted, c.expected == MsgStoreW::kListed && known ? 1 : 0);
    }
}

// The group counters come on top of the type counters: a CSS or Tidy error adds to its group's
// counter and to errorCount as well. Two errors (CSS and Tidy) and two warnings (Tidy and plain)
// give the totals.
TEST_F(MsgStoreWTest, CountsCssAndTidyRecordsAndFirstLines)
{
    MsgClass *css = makeMsg(kError, u"css", 9, 1);
    css->group = msggroup::kCss;
    add(store, css);
    for (int32_t type : {kError, kWarning, kComment, kMessage}) {
        MsgClass *tidy = makeMsg(type, u"tidy", 4, 1);
        tidy->group = msggroup::kTidy;
        add(store, tidy);
    }
    add(store, makeMsg(kWarning, u"w", 12, 1));
    EXPECT_EQ(store.cssErrorCount, 1);
    EXPECT_EQ(engine.cssErrorsNoted, 1);
    EXPECT_EQ(store.tidyErrorCount + store.tidyWarningCount + store.tidyCommentCount + store.tidyMessageCount, 4);
    EXPECT_EQ(store.errorCount, 2);
    EXPECT_EQ(store.warningCount, 2);
    EXPECT_EQ(store.firstErrorLine, 4);
    EXPECT_EQ(store.firstWarningLine, 4);

    store.clear();
    EXPECT_EQ(store.count(), 0);
    EXPECT_EQ(store.errorCount + store.cssErrorCount + store.tidyErrorCount + store.firstErrorLine, 0);
    // The cursor restarts at -1, not 0, after a clear.
    EXPECT_EQ(store.reportCursor, -1);
    EXPECT_EQ(store.suppressedCount(), 0);
}

// With a message ID, the ID alone decides, so different texts merge. Without one, the texts are
// compared ignoring case. A merged record still returns kListed, so the return value does not tell
// a caller whether a new entry appeared in the list.
TEST_F(MsgStoreWTest, MergesRepeatsByIdOrByText)
{
    store.storeFlags |= MsgStoreW::kMergeRepeats;
    EXPECT_EQ(add(store, makeMsg(kError, u"Bad value.", 14, 3, 1, 2013070200)), MsgStoreW::kListed);
    EXPECT_EQ(add(store, makeMsg(kError, u"Other text, same id.", 20, 7, 1, 2013070200)), MsgStoreW::kListed);
    EXPECT_EQ(add(store, makeMsg(kWarning, u"No id", 2, 1)), MsgStoreW::kListed);
    EXPECT_EQ(add(store, makeMsg(kWarning, u"NO ID", 30, 2)), MsgStoreW::kListed);
    MsgClass *never = makeMsg(kError, u"Bad value.", 40, 1, 1, 2013070200);
    never->flags |= msgflag::kNeverMerge;
    add(store, never);
    add(store, makeMsg(kError, u"Bad value.", -1, 1, 1, 2013070200));
    // Six records went in and two were merged. The four left are those on lines -1, 2, 14 and 40,
    // in that order, which is why the merged error is found at index 2 below.
    ASSERT_EQ(store.count(), 4);
    EXPECT_EQ(store.suppressedCount(), 2);
    // Merged repeats were counted on their way in.
    EXPECT_EQ(store.errorCount, 4);
    // The record without a line sorts first and was neither merged nor merged into.
    EXPECT_EQ(store.at(0)->location.lineNum, -1);
    const MsgClass *first = store.at(2);
    EXPECT_EQ(first->location.lineNum, 14);
    EXPECT_EQ(first->repeatListCount(), 1u);

    store.buildRepeatTexts();
    // The repeat adds its place but not its wording: the differing text of the error at 20:7 is
    // gone, and the first record's text stands for both.
    EXPECT_EQ(u8(first->text), "Bad value. Message repeated 1 time for (line:char): 20:7.");
    EXPECT_EQ(u8(store.at(1)->text), "No id Message repeated 1 time for (line:char): 30:2.");
    // Built once: a later call adds nothing.
    store.buildRepeatTexts();
    // Building changes the text itself, so without a guard a second call would append the sentence
    // again.
    EXPECT_EQ(first->repeatCount, 1);
}

TEST_F(MsgStoreWTest, RepeatedMessageRendersItsLocations)
{
    store.storeFlags |= MsgStoreW::kMergeRepeats;
    add(store, makeMsg(kError, u"Bad value.", 5, 1, 1, 2013070200));
    add(store, makeMsg(kError, u"Bad value.", 14, 3, 1, 2013070200));
    add(store, makeMsg(kError, u"Bad value.", 20, 7, 1, 2013070200));
    store.buildRepeatTexts();
    ASSERT_EQ(store.count(), 1);
    // The listed record's own place, 5:1, is neither counted nor named; three records make "2
    // times". The text from before the sentence was added stays available in repeatBaseText.
    EXPECT_EQ(u8(store.at(0)->text), "Bad value. Message repeated 2 times for (line:char): 14:3, 20:7.");
    EXPECT_EQ(store.at(0)->repeatBaseText->view(), u"Bad value.");
}

// Both records have the same ID and text, so only the missing kMergeRepeats flag keeps them apart
// and their texts unchanged.
TEST_F(MsgStoreWTest, WithoutMergingRepeatTextsAreNotBuilt)
{
    add(store, makeMsg(kError, u"Bad value.", 5, 1, 1, 2013070200));
    add(store, makeMsg(kError, u"Bad value.", 6, 1, 1, 2013070200));
    store.buildRepeatTexts();
    EXPECT_EQ(textsOf(store), (std::vector<std::string>{"Bad value.", "Bad value."}));
}

TEST_F(MsgStoreWTest, ListIsKeptInOrder)
{
    struct Entry {
        int32_t type;
        int32_t line;
        int32_t column;
        int32_t sequence;
        uint32_t flags;
        const char16_t *name;
    } entries[] = {
        {kComment, -1, -1, 2, 0, u"comment 2"}, {kError, 7, 4, 1, 0, u"error 7:4"},
        {kMessage, 7, 1, 1, 0, u"message 7:1"}, {kWarning, 7, 0, 1, 0, u"warning 7:0"},
        {kComment, -1, -1, 1, 0, u"comment 1"}, {kError, -1, -1, 1, 0, u"error without line"},
        {kWarning, 3, 9, 1, 0, u"warning 3:9"}, {kError, 90, 1, 1, msgflag::kSortFirst, u"sort first"},
        {kError, 7, 2, 1, 0, u"error 7:2"},
    };
    for (const Entry &e : entries) {
        MsgClass *msg = makeMsg(e.type, e.name, e.line, e.column);
        msg->sequence = e.sequence;
        msg->flags = e.flags;
        add(store, msg);
    }
    EXPECT_EQ(textsOf(store),
              (std::vector<std::string>{"sort first", "error without line", "warning 3:9", "error 7:2", "error 7:4",
                                        "warning 7:0", "message 7:1", "comment 1", "comment 2"}));
}

TEST_F(MsgStoreWTest, EqualRecordsAndCommentOrder)
{
    MsgClass a, b;
    a.type = b.type = kError;
    a.location = b.location = LocationRecord(1, 5, 5);
    EXPECT_EQ(MsgStoreW::compareMessages(&a, &b), 0);
    // On a tie the newcomer goes in front of the equal record already listed, so equal records
    // come out in reverse order of arrival.
    add(store, makeMsg(kError, u"earlier", 5, 5));
    add(store, makeMsg(kError, u"later", 5, 5));
    EXPECT_EQ(textsOf(store), (std::vector<std::string>{"later", "earlier"}));

    // A comment sorts by sequence unless only the other one asks for it.
    a.type = b.type = kComment;
    a.sequence = 9;
    b.sequence = 2;
    EXPECT_GT(MsgStoreW::compareMessages(&a, &b), 0);
    // Now only b asks for sequence order. Comparing a with b gives greater although 1 is below 2,
    // and comparing b with a gives greater as well. The result depends on which record is passed
    // first, so the place of such a comment depends on the steps of the search, not on the
    // comparison alone.
    b.flags = msgflag::kSortBySequence;
    a.sequence = 1;
    EXPECT_GT(MsgStoreW::compareMessages(&a, &b), 0);
    EXPECT_GT(MsgStoreW::compareMessages(&b, &a), 0);
}

// Records go where a sorted array's binary search puts them, equal ones and comments with their
// odd orders too, however long the list and wherever a record goes in it.
TEST_F(MsgStoreWTest, LongListsKeepTheOrderOfASortedArray)
{
    // The error and warning limits lifted.
    engine.integers[4001] = engine.integers[4002] = 1000000;
    PointerArrayManagerT<MsgClass> reference;
    // The store owns the records. If this array owned them too, each would be deleted twice.
    reference.owns = false;
    uint32_t state = 12345;
    // A small generator with a fixed seed, so a failing run can be repeated. Unsigned arithmetic
    // wraps without undefined behaviour, and the shift drops the low bits, which repeat after
    // short periods in generators of this kind.
    auto next = [&](uint32_t below) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % below;
    };
    constexpr int kRecords = 6000;
    for (int i = 0; i < kRecords; ++i) {
        // In document order mostly, then late records with early places; few places, so that
        // many records compare equal.
        const int32_t type = int32_t(1 + next(4));
        const int32_t line = i < kRecords / 2 ? i / 8 : int32_t(next(kRecords / 16));
        const int32_t column = int32_t(next(3));
        const uint32_t flags =
            (next(50) == 0 ? msgflag::kSortFirst : 0) | (next(7) == 0 ? msgflag::kSortBySequence : 0);
        // The text is the record's running number, so comparing texts shows exactly which record
        // stands where, even among records that compare equal.
        MsgClass *msg = makeMsg(type, fromUtf8(std::to_string(i)), line, column);
        msg->flags = flags;
        msg->sequence = int32_t(next(5));
        MsgClass *listed = msg;
        // Stops the test at the first record not listed: the same pointer goes into the reference
        // array next, and both lists must hold the same records for their orders to be comparable.
        ASSERT_EQ(add(store, msg), MsgStoreW::kListed);
        // The same record, as the store left it, into the array.
        reference.insertAt(reference.findSortedPosition(listed,
                                                        [](const MsgClass *a, const MsgClass *b) {
                                                            // Uses the store's own comparison, so the two lists
                                                            // can differ only in how a position is searched for,
                                                            // not in what counts as smaller.
                                                            return MsgStoreW::compareMessages(a, b);
                                                        }),
                           listed);
    }
    ASSERT_EQ(store.count(), kRecords);
    std::vector<std::string> expected;
    for (int32_t i = 0; i < reference.inarray; ++i)
        expected.push_back(u8(reference.at(uint32_t(i))->text));
    EXPECT_EQ(textsOf(store), expected);
    // An index equal to the count gives null, not an error.
    EXPECT_EQ(store.at(kRecords), nullptr);
    store.clear();
    EXPECT_EQ(store.count(), 0);
}

// Records listed late with early places (the end of a document reporting references back into
// it) moved every record after them: placing each cost the length of the list.
TEST_F(MsgStoreWTest, LateRecordsWithEarlyPlacesCostTheirNumber)
{
    auto secondsToList = [](int count) {
        double best = 1e9;
        // Takes the fastest of three runs to damp noise from the machine. The local engine and
        // store hide the fixture's, so every run starts with an empty list.
        for (int attempt = 0; attempt < 3; ++attempt) {
            FakeEngine engine;
            engine.integers[4001] = 1000000;
            MsgStoreW store{&engine};
            std::vector<MsgClass *> records;
            // The first half takes the even lines, the second half the odd ones. For a count of 8
            // the lines arrive as 2, 4, 6, 8, 1, 3, 5, 7, so late records go in near the front and
            // in between earlier ones. They are built before the clock starts, which keeps
            // allocation of the records out of the timing.
            for (int i = 0; i < count; ++i)
                records.push_back(makeMsg(kError, u"x", i < count / 2 ? 2 * i + 2 : 2 * (i - count / 2) + 1, 1));
            const auto start = threadTime();
            for (MsgClass *record : records)
                add(store, record);
            best = std::min(best, std::chrono::duration<double>(threadTime() - start).count());
            EXPECT_EQ(store.count(), count);
        }
        return best;
    };
    // Sixteen times the records: some twenty-five times the time, what the caches lose past them
    // counted; the memmove of every later record took seventy-five times. The sanitizers' cost
    // per record grows with the heap: they get more room.
#if defined(__SANITIZE_ADDRESS__)
    constexpr double kGrowth = 100;
#else
    constexpr double kGrowth = 50;
#endif
    // A warm-up whose result is dropped, so that first-use costs do not inflate the small
    // measurement and make the growth look better than it is.
    secondsToList(1000);
    const double small = secondsToList(8000);
    const double large = secondsToList(128000);
    EXPECT_LT(large, kGrowth * small) << small << " s against " << large << " s";
}

TEST_F(MsgStoreWTest, CategoryAndGroupFilters)
{
    // names match the whole category and parts match a piece of it, both ignoring case. A group
    // mask passes a record that shares a bit with at least one of the masks. Bits 0x20 and 0x40 of
    // group 1021 together let errors and warnings, but not comments, past the parts filter; 0x20
    // alone does not. With accessibilityOnly, a text naming an ARIA attribute passes the masks.
    struct Case {
        std::vector<std::u16string> names;
        std::vector<std::u16string> parts;
        std::vector<int32_t> masks;
        uint32_t group1021;
        bool accessibilityOnly;
        int32_t type;
        const char16_t *category; // null: none
        uint32_t group;
        const char16_t *text;
        uint32_t flags;
        int expected;
    } cases[] = {
        {{u"General"}, {}, {}, 0, false, kError, u"GENERAL", 0, u"t", 0, MsgStoreW::kListed},
        {{u"General"}, {}, {}, 0, false, kError, u"Other", 0, u"t", 0, MsgStoreW::kRejected},
        {{u"General"}, {}, {}, 0, false, kError, nullptr, 0, u"t", 0, MsgStoreW::kRejected},
        {{u"General"}, {}, {}, 0, false, kError, nullptr, 0, u"t", msgflag::kForced, MsgStoreW::kListed},
        {{}, {u"wcag"}, {}, 0, false, kWarning, u"Web WCAG 1.0 rules", 0, u"t", 0, MsgStoreW::kListed},
        {{}, {u"wcag"}, {}, 0, false, kWarning, u"General", 0, u"t", 0, MsgStoreW::kRejected},
        {{}, {u"wcag"}, {}, 0x20 | 0x40, false, kWarning, u"General", 0, u"t", 0, MsgStoreW::kListed},
        {{}, {u"wcag"}, {}, 0x20 | 0x40, false, kError, nullptr, 0, u"t", 0, MsgStoreW::kListed},
        {{}, {u"wcag"}, {}, 0x20 | 0x40, false, kComment, u"General", 0, u"t", 0, MsgStoreW::kRejected},
        {{}, {u"wcag"}, {}, 0x20, false, kError, u"General", 0, u"t", 0, MsgStoreW::kRejected},
        {{}, {}, {0x2}, 0, false, kError, nullptr, 0x2 | 0x1, u"t", 0, MsgStoreW::kListed},
        {{}, {}, {0x2, 0x8}, 0, false, kError, nullptr, 0x8, u"t", 0, MsgStoreW::kListed},
        {{}, {}, {0x2}, 0, false, kError, nullptr, 0x1, u"t", 0, MsgStoreW::kRejected},
        {{}, {}, {0x2}, 0, true, kError, nullptr, 0x1, u"Bad \"aria-label\".", 0, MsgStoreW::kListed},
        {{}, {}, {0x2}, 0, false, kError, nullptr, 0x1, u"Bad \"aria-label\".", 0, MsgStoreW::kRejected},
        {{}, {}, {0x2}, 0, false, kError, nullptr, 0x1, u"t", msgflag::kForced, MsgStoreW::kListed},
        // Records that pass the mask still meet the category filters.
        {{u"General"}, {}, {0x2}, 0, false, kError, u"Other", 0x2, u"t", 0, MsgStoreW::kRejected},
    };
    int n = 0;
    for (const Case &c : cases) {
        FakeEngine e;
        e.flags[1021] = c.group1021;
        e.accessibilityMessagesOnly = c.accessibilityOnly;
        MsgStoreW s(&e);
        for (const auto &name : c.names)
            s.categoryNames.add(name.c_str(), 0);
        for (const auto &part : c.parts)
            s.categoryParts.add(part.c_str(), 0);
        for (int32_t mask : c.masks)
            s.groupMasks.add(mask, nullptr);
        MsgClass *msg = makeMsg(c.type, c.text, 1, 1);
        // A null entry leaves the category unset, which is a case of its own: a names filter
        // rejects a record that has no category.
        if (c.category)
            msg->setCategory(c.category);
        msg->group = c.group;
        msg->flags = c.flags;
        EXPECT_EQ(add(s, msg), c.expected) << "case " << n;
        ++n;
    }
}

TEST_F(MsgStoreWTest, ForcedOnlyModeListsOnlyForcedRecords)
{
    store.storeFlags |= MsgStoreW::kForcedOnly;
    EXPECT_EQ(add(store, makeMsg(kError, u"plain")), MsgStoreW::kRejected);
    EXPECT_EQ(add(store, flagged(kError, u"forced", msgflag::kForced)), MsgStoreW::kListed);
    // Rejection marks the record itself, so a kept one can be recognised by its flag later.
    EXPECT_TRUE(store.suppressedAt(0)->hasFlag(msgflag::kSuppressed));
    EXPECT_EQ(textsOf(store), std::vector<std::string>{"forced"});
}

// Adds an override configuration to the store. Whether entries take effect or are merely noted in
// the text depends on one bit of flag group 1001, which applyMode sets; tests that skip it run in
// note mode.
class MsgIdOverrideTest : public MsgStoreWTest {
protected:
    MsgIdConfig config;

    // The store gets the address, not the contents, so a test can fill config after this has run
    // and the store still sees the entries.
    void SetUp() override { store.msgIdConfig = &config; }
    void applyMode() { engine.flags[1001] |= 0x400000; }
};

TEST_F(MsgIdOverrideTest, ApplyModeChangesTypeOrDisables)
{
    applyMode();
    // The fields stand in the order id, textmatch, disable, msgtype, and nullopt means the
    // attribute is absent. Values are read ignoring case, as "Warning" and "TRUE" show.
    config = {
        {u"2013070200", std::nullopt, std::nullopt, u"Warning"},
        {u"2013070201", std::nullopt, u"true", std::nullopt},
        {std::nullopt, u"missing ALT.", u"TRUE", std::nullopt},
        {u"2013070203", std::nullopt, std::nullopt, u"bogus"},
    };
    EXPECT_EQ(add(store, makeMsg(kError, u"a", 1, 1, 1, 2013070200)), MsgStoreW::kListed);
    EXPECT_EQ(store.at(0)->type, kWarning);
    EXPECT_EQ(add(store, makeMsg(kError, u"b", 1, 1, 1, 2013070201)), MsgStoreW::kRejected);
    // A record switched off through its text returns a different code from one switched off
    // through its ID, so callers can tell the two apart.
    EXPECT_EQ(add(store, makeMsg(kError, u"Missing alt.", 1, 1, 1, 5)), MsgStoreW::kRejectedByTextMatch);
    EXPECT_EQ(add(store, makeMsg(kError, u"c", 1, 1, 1, 2013070203)), MsgStoreW::kListed);
    // The remaining error is the record whose entry names the unknown type "bogus": such a value
    // leaves the type alone. The other listed record is counted under its new type, warning.
    EXPECT_EQ(store.errorCount, 1);
    EXPECT_EQ(store.warningCount, 1);
}

// Both records match an ID entry and a text entry. For ID 77 the text entry holds only "false" and
// "default", which change nothing, so the ID entry makes it a comment. For ID 78 the text entry
// names a real type and wins, giving a message.
TEST_F(MsgIdOverrideTest, TextEntryWinsOnlyWhenItChangesSomething)
{
    applyMode();
    config = {
        {u"77", std::nullopt, std::nullopt, u"comment"},
        {std::nullopt, u"Same text", u"false", u"default"},
        {u"78", std::nullopt, std::nullopt, u"comment"},
        {std::nullopt, u"Other text", std::nullopt, u"message"},
    };
    add(store, makeMsg(kError, u"Same text", 1, 1, 1, 77));
    add(store, makeMsg(kError, u"Other text", 2, 1, 1, 78));
    ASSERT_EQ(store.count(), 2);
    EXPECT_EQ(store.findByMsgId(77)->type, kComment);
    EXPECT_EQ(store.findByMsgId(78)->type, kMessage);
}

TEST_F(MsgIdOverrideTest, NoteModePutsTheOverrideInTheText)
{
    config = {
        {u"12", std::nullopt, u"true", u"warning"},
        {u"13", std::nullopt, u"false", u"default"},
    };
    EXPECT_EQ(add(store, makeMsg(kError, u"[4] Missing alt.", 1, 1, 1, 12)), MsgStoreW::kListed);
    const MsgClass *msg = store.findByMsgId(12);
    // The note goes behind a leading "[4] " rather than in front of it. Type and listing stay as
    // they were, even though the entry says disable, and the untouched text is kept in
    // overrideOriginalText.
    EXPECT_EQ(u8(msg->text), "[4] [OVERRIDE: msgtype=\"warning\" disable=\"true\"] Missing alt.");
    EXPECT_EQ(msg->overrideOriginalText->view(), u"[4] Missing alt.");
    EXPECT_EQ(msg->type, kError);
    add(store, makeMsg(kError, u"Plain.", 1, 1, 1, 13));
    EXPECT_EQ(store.findByMsgId(13)->text.view(), u"Plain.");
    // An entry that would change nothing leaves no note, and no copy of the original is stored
    // either.
    EXPECT_FALSE(store.findByMsgId(13)->overrideOriginalText);
}

TEST_F(MsgIdOverrideTest, EntriesComeFromTheConfigurationTree)
{
    QzNodeClassW set;
    QzNodeClassW *a = set.addChildElement(u"msgidcfg", 0);
    a->addAttribute(u"id", u"12");
    a->addAttribute(u"msgtype", u"warning");
    a->addAttribute(u"comment", u"why");
    QzNodeClassW *b = set.addChildElement(u"msgidcfg", 0);
    b->addAttribute(u"textmatch", u"Exact text.");
    b->addAttribute(u"disable", u"true");
    // Element names are matched with their case, so this child is skipped just like the one called
    // "other", and two entries remain out of four children.
    set.addChildElement(u"MsgIdCfg", 0)->addAttribute(u"id", u"13");
    set.addChildElement(u"other", 0)->addAttribute(u"id", u"14");
    // Assigns into the member the store already points at, so the store needs no new pointer.
    config = msgIdConfigFromTree(set);
    ASSERT_EQ(config.size(), 2u);
    EXPECT_EQ(config[0].id, std::optional<std::u16string>(u"12"));
    EXPECT_EQ(config[0].msgtype, std::optional<std::u16string>(u"warning"));
    EXPECT_FALSE(config[0].disable);
    EXPECT_FALSE(config[0].textmatch);
    EXPECT_EQ(config[1].textmatch, std::optional<std::u16string>(u"Exact text."));

    applyMode();
    EXPECT_EQ(add(store, makeMsg(kError, u"exact TEXT.", 1, 1)), MsgStoreW::kRejectedByTextMatch);
    EXPECT_EQ(add(store, makeMsg(kError, u"x", 1, 1, 1, 12)), MsgStoreW::kListed);
    EXPECT_EQ(store.at(0)->type, kWarning);
}

class MsgStoreHookTest : public MsgStoreWTest {};

TEST_F(MsgStoreHookTest, OnMessageAddingSeesAndRewritesTheRecord)
{
    std::u16string seenText;
    // The record's fields are handed over as engine variables and read back once the hook returns,
    // so writing to a variable is how a script changes the record.
    engine.onMessageAdding = [&](FakeEngine &e) {
        seenText = e.findVariable(u"oma_msgtext")->stringSlot()->toU16();
        EXPECT_EQ(e.findVariable(u"oma_msgid")->intValue(), 31);
        EXPECT_EQ(e.findVariable(u"oma_msgtype")->intValue(), kError);
        EXPECT_EQ(e.findVariable(u"oma_cancel")->intValue(), 0);
        e.findVariable(u"oma_msgtext")->setString(u"Rewritten.");
        // Values are converted on the way back: the leading number of " 2 warnings" gives type 2,
        // a warning, and the ID -7.9 is cut towards zero to -7. Counting comes after this, so the
        // record raises warningCount.
        e.findVariable(u"oma_msgtype")->setString(u" 2 warnings");
        e.findVariable(u"oma_msgid")->setDouble(-7.9);
    };
    EXPECT_EQ(add(store, makeMsg(kError, u"Original.", 1, 1, 1, 31)), MsgStoreW::kListed);
    EXPECT_EQ(seenText, u"Original.");
    EXPECT_EQ(engine.lastRunMode, MsgEngineBase::kHookRunMode);
    const MsgClass *msg = store.at(0);
    EXPECT_EQ(msg->text.view(), u"Rewritten.");
    EXPECT_EQ(msg->type, kWarning);
    EXPECT_EQ(msg->msgId, -7);
    EXPECT_EQ(store.warningCount, 1);
}

TEST_F(MsgStoreHookTest, HookResultsThatCancelOrEmpty)
{
    // A missing oma_cancel rejects the record, as does a value whose whole-number part is not
    // zero: "1" cancels, while 0.5, "no" and an array do not. A text variable that is no longer a
    // string empties the text but still lists the record.
    struct Case {
        std::function<void(FakeEngine &)> hook;
        int expected;
        std::u16string_view text;
    } cases[] = {
        {[](FakeEngine &e) { e.variables.erase(u"oma_cancel"); }, MsgStoreW::kRejected, u"t"},
        {[](FakeEngine &e) { e.findVariable(u"oma_cancel")->setString(u"1"); }, MsgStoreW::kRejected, u"t"},
        {[](FakeEngine &e) { e.findVariable(u"oma_cancel")->setDouble(0.5); }, MsgStoreW::kListed, u"t"},
        {[](FakeEngine &e) { e.findVariable(u"oma_cancel")->setString(u"no"); }, MsgStoreW::kListed, u"t"},
        {[](FakeEngine &e) { e.findVariable(u"oma_cancel")->setType(VariableStore::kArray); }, MsgStoreW::kListed,
         u"t"},
        {[](FakeEngine &e) { e.findVariable(u"oma_msgtext")->setInt(5); }, MsgStoreW::kListed, u""},
        // A type the hook leaves unreadable lists the record uncounted.
        {[](FakeEngine &e) { e.variables.erase(u"oma_msgtype"); }, MsgStoreW::kListed, u"t"},
    };
    int n = 0;
    for (const Case &c : cases) {
        FakeEngine e;
        e.onMessageAdding = c.hook;
        MsgStoreW s(&e);
        EXPECT_EQ(add(s, makeMsg(kError, u"t", 1, 1)), c.expected) << "case " << n;
        if (c.expected == MsgStoreW::kListed)
            EXPECT_EQ(s.at(0)->text.view(), c.text) << "case " << n;
        else
            EXPECT_TRUE(s.suppressedAt(0)->hasFlag(msgflag::kSuppressed));
        ++n;
    }
}

TEST_F(MsgStoreHookTest, PerIdHookRunsFirstAndRecordsAddedByHooksRunNone)
{
    // Per-ID hooks use variables starting with omid_, the general hook those starting with oma_.
    // The text edited here is what the general hook receives next, hence "t (seen) (added)".
    engine.idHooks[44] = [&](FakeEngine &e) {
        // A record posted by a hook goes through the store without hooks.
        MsgClass *inner = makeMsg(kWarning, u"from hook", 2, 1);
        EXPECT_EQ(store.add_TakesMessage(inner), MsgStoreW::kListed);
        e.findVariable(u"omid_msgtext")->slot() += u" (seen)";
    };
    engine.idHooks[0] = [](FakeEngine &) {};
    engine.onMessageAdding = [](FakeEngine &e) { e.findVariable(u"oma_msgtext")->slot() += u" (added)"; };
    add(store, makeMsg(kError, u"t", 1, 1, 1, 44));
    // Two runs for two records: the one posted from inside the hook ran none, since kHookRunning
    // is set in the meantime. The flag has to be cleared afterwards, or later records would skip
    // their hooks as well.
    EXPECT_EQ(engine.hookRuns, (std::vector<std::u16string>{u"onMessageID_44", u"onMessageAdding"}));
    EXPECT_EQ(textsOf(store), (std::vector<std::string>{"t (seen) (added)", "from hook"}));
    EXPECT_EQ(store.storeFlags & MsgStoreW::kHookRunning, 0u);

    // An ID below -1 with a hook for ID 0 runs neither hook; -1 runs both.
    engine.hookRuns.clear();
    add(store, makeMsg(kError, u"u", 3, 1, 1, -5));
    EXPECT_TRUE(engine.hookRuns.empty());
    add(store, makeMsg(kError, u"v", 4, 1, 1, -1));
    EXPECT_EQ(engine.hookRuns, (std::vector<std::u16string>{u"onMessageID_0", u"onMessageAdding"}));
}

TEST_F(MsgStoreHookTest, MessageAddedHookGetsTheListedRecordOrTheRepeat)
{
    std::vector<std::u16string> seen;
    // For a merged repeat the hook gets the repeat itself with its own line, giving "a@9" rather
    // than the listed record's "a@5". A rejected record does not reach the hook.
    engine.addedHook = [&](MsgClass &msg) {
        seen.push_back(msg.text.toU16() + u"@" + StrStoreW(msg.location.lineNum).toU16());
    };
    store.storeFlags |= MsgStoreW::kMergeRepeats;
    add(store, makeMsg(kError, u"a", 5, 1, 1, 9));
    add(store, makeMsg(kError, u"a", 9, 1, 1, 9));
    engine.flags[1001] = 0;
    add(store, makeMsg(kError, u"rejected", 1, 1));
    EXPECT_EQ(seen, (std::vector<std::u16string>{u"a@5", u"a@9"}));
}

TEST_F(MsgStoreWTest, QueriesAndEdits)
{
    MsgClass *comment = makeMsg(kComment, u"note");
    comment->msgNumber = 223;
    add(store, comment);
    MsgClass *warning = makeMsg(kWarning, u"Duplicate id", 3, 1, 1, 70);
    warning->msgNumber = 109;
    warning->subjectKey = std::make_unique<StrStoreW>(u"main");
    add(store, warning);
    MsgClass *odd = makeMsg(6, u"A longer text than others", 1, 1, 1, 70);
    add(store, odd);

    EXPECT_TRUE(store.hasComment(223, 1));
    EXPECT_FALSE(store.hasComment(223, 0));
    EXPECT_FALSE(store.hasComment(224, 1));
    EXPECT_TRUE(store.hasWarningWithSubject(109, u"main", 1));
    // The subject is compared with its case, unlike the text and category matches elsewhere in the
    // store.
    EXPECT_FALSE(store.hasWarningWithSubject(109, u"Main", 1));
    EXPECT_FALSE(store.hasWarningWithSubject(109, u"main", 0));
    EXPECT_EQ(store.getLongestTextLength(), 25);

    // Returns how many records were changed, here both with ID 70, and puts a space before the
    // added text. findByMsgId then returns the first match in list order, which is the record
    // added last.
    EXPECT_EQ(store.appendToMessagesWithId(StrStoreW(u"More."), 70), 2);
    EXPECT_EQ(store.findByMsgId(70)->text.view(), u"A longer text than others More.");
    EXPECT_EQ(store.findByMsgId(12345), nullptr);

    // -2 stands for a record whose type is not one of the known four; -1 for a position outside 1
    // to count.
    EXPECT_EQ(store.getMessageType(1), -2);
    EXPECT_EQ(store.getMessageType(2), kWarning);
    EXPECT_EQ(store.getMessageType(3), kComment);
    EXPECT_EQ(store.getMessageType(0), -1);
    EXPECT_EQ(store.getMessageType(4), -1);

    store.setMessageLine(2, 40);
    EXPECT_EQ(store.getMessage(2)->location.lineNum, 40);
    // A line of -2 is ignored without an error and the earlier value stays, whereas a position
    // outside the list raises.
    store.setMessageLine(2, -2);
    EXPECT_EQ(store.getMessage(2)->location.lineNum, 40);
    for (int32_t bad : {0, 4}) {
        try {
            // Caught by hand instead of with EXPECT_THROW, so that the message can be checked;
            // ADD_FAILURE covers the case where nothing is thrown.
            store.setMessageLine(bad, 1);
            ADD_FAILURE() << bad;
        } catch (const Exception &e) {
            EXPECT_EQ(e.message(), u"MsgStoreW::setMessageLine(): msgptr is nullptr");
        }
    }
    EXPECT_EQ(store.getJobHandle(), 7);
    engine.job = false;
    EXPECT_EQ(store.getJobHandle(), -1);
    store.shrink();
    EXPECT_EQ(store.count(), 3);
}

TEST_F(MsgStoreWTest, AddingWithoutEngineOrRecordRaises)
{
    MsgClass *none = nullptr;
    EXPECT_THROW(store.add_TakesMessage(none), Exception);
    MsgStoreW orphan(nullptr);
    // The unique_ptr stays the owner because the call raises before it takes the record. Had the
    // store taken it, the record would be deleted twice.
    std::unique_ptr<MsgClass> kept(makeMsg(kError, u"x"));
    MsgClass *raw = kept.get();
    try {
        orphan.add_TakesMessage(raw);
        ADD_FAILURE();
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), u"MsgStoreW::add_TakesMessage(): valargs or msg is nullptr");
    }
    EXPECT_EQ(raw, kept.get()) << "the record is not taken";

    MsgClass *taken = makeMsg(kError, u"y");
    add(store, taken);
    EXPECT_EQ(store.at(0)->owner, &store);
}

TEST(StatedRepeatLimit, TheSentencesThatSayHowOftenAMessageIsShown)
{
    // A limit of 0 means that the text states none. Counts may be digits or a word such as
    // "three", while "many" is no count. In the last row the first " is displayed" has no count
    // after it, so the search must go on to the second.
    const struct {
        std::u16string_view text;
        int32_t limit;
    } cases[] = {
        {u"This \"span\" element is empty. This message is displayed up to 3 times.", 3},
        {u"Found it. This message is displayed only once.", 1},
        {u"A note. This message for CSS4 pseudo-classes is displayed up to three times.", 3},
        {u"A note. This message is displayed up to 10 times.", 10},
        {u"A note. This message is displayed up to 1 time.", 1},
        // A text that names its own scope is counted by its site.
        {u"No text. This message is displayed up to 5 times for this element.", 0},
        {u"A note without a limit.", 0},
        {u"This message is displayed up to many times.", 0},
        // "only once" anywhere wins; of two counts the first; the words must follow " is ".
        {u"This one is displayed up to 3 times, that one is displayed only once.", 1},
        {u"This one is displayed up to 2 times, that one is displayed up to 7 times.", 2},
        {u"It was displayed up to 4 times.", 0},
        {u"displayed up to 4 times.", 0},
        {u"It is displayed is displayed up to 4 times.", 4},
    };
    for (const auto &c : cases)
        EXPECT_EQ(statedRepeatLimit(c.text), c.limit) << u8(StrStoreW(c.text));
}

TEST_F(MsgStoreWTest, AdviceIsListedAsOftenAsItsTextSaysByKind)
{
    // One id: the texts differ only in the element's id, as on every Sphinx page.
    for (const char16_t *id : {u"a", u"b", u"c", u"d", u"e"}) {
        // Five records share one ID, which makes them one kind despite the differing element ids.
        // Their text allows three, so the last two are not listed.
        MsgClass *msg = makeMsg(kMessage, u"This \"span\" element (with id=\"" + std::u16string(id) +
                                              u"\") is empty. This message is displayed up to 3 times.");
        msg->msgId = 2009050400;
        add(store, msg);
    }
    EXPECT_EQ(store.messageCount, 3);
    // Without an id: the text with its quoted names left out is the kind.
    for (const char16_t *name : {u"x", u"y"})
        add(store,
            makeMsg(kComment, u"The \"" + std::u16string(name) + u"\" note. This message is displayed only once."));
    EXPECT_EQ(store.commentCount, 1);
    add(store, makeMsg(kComment, u"Another note. This message is displayed only once."));
    EXPECT_EQ(store.commentCount, 2);
    // Errors and warnings keep their sites' counters: the kind never hides one.
    for (int i = 0; i < 3; ++i) {
        MsgClass *msg = makeMsg(kWarning, u"Unknown \"x\". This message is displayed only once.");
        msg->msgId = 118;
        add(store, msg);
    }
    EXPECT_EQ(store.warningCount, 3);
    // A message switched off is not counted against its kind.
    engine.flags[1001] &= ~0x400u;
    // Bit 0x400 is off for this record alone. Had it used up the single showing its text allows,
    // the identical one added next would be refused and messageCount would stay at 3.
    add(store, makeMsg(kMessage, u"Off. This message is displayed only once."));
    engine.flags[1001] |= 0x400u;
    add(store, makeMsg(kMessage, u"Off. This message is displayed only once."));
    EXPECT_EQ(store.messageCount, 4);
}

} // namespace
} // namespace vtl::test
