/*
 * Checks the string class from construction through growth, assignment, conversion, file records
 * and failed allocations. Most tests build a string in a known state, apply one operation and
 * compare text, length and capacity, because the capacity shows which allocation path was taken.
 * Capacities count char16_t units including the terminating 0. The record tests share a temporary
 * stream held by their fixture, and the failure tests open a scope in which the next allocation
 * fails. The last group runs a table of ways to make a blockless empty string against a table of
 * uses, so a new maker or use is combined with the existing ones.
 */
#include "core/Memory.h"
#include "core/StrStoreW.h"
#include "core/TextSearch.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

using vtl::StrStoreW;
using vtl::test::u8;

namespace {

// A string of the given length and exactly the given capacity.
StrStoreW sized(uint32_t length, uint32_t capacity)
{
    // The length argument counts the terminating 0, so length + 1 gives a string of the wanted
    // length. The added units are filled with x. With capacity equal to length + 1 the block is
    // full, and the next append has to grow it.
    StrStoreW s(StrStoreW::Capacity{capacity});
    s.setStringLength(length + 1, u"x");
    return s;
}

} // namespace

TEST(StrStoreW, AppendGrowthFollowsTheSlackRule)
{
    // Each row is full before the append, which needs length + 2 units. The slack on top of that
    // rises in steps: 100 gives 102 + 64 = 166, 101 gives 103 + 200 = 303, 1001 gives 1003 + 1000
    // = 2003. At 1000000 the result is the old capacity plus half the length, 1000001 + 500000. At
    // 200002 both ways of counting agree: 200004 + 100000 and 200003 + 100001 are 300004.
    struct Case {
        uint32_t length, capacity, expected;
    };
    const Case cases[] = {
        {100, 101, 166},
        {101, 102, 303},
        {1001, 1002, 2003},
        {10001, 10002, 20003},
        {100001, 100002, 200003},
        // From twice the step on, half the length: a long text is copied a bounded number of times.
        {200002, 200003, 300004},
        {1000000, 1000001, 1500001},
    };
    for (const Case &c : cases) {
        StrStoreW s = sized(c.length, c.capacity);
        // If the starting capacity were already larger, the append would fit and the growth rule
        // would not run, so the test stops here.
        ASSERT_EQ(s.capacity(), c.capacity);
        s.appendChar(u'y');
        EXPECT_EQ(s.capacity(), c.expected) << "length " << c.length;
        EXPECT_EQ(s.length(), int(c.length + 1));
    }
    // A string made with Capacity{0} gets just what the first text needs, three units and the
    // terminator, and no slack. A default-constructed string starts with a larger block, as
    // FirstGrowthTakesTheDefaultBlock shows.
    StrStoreW noBlock(StrStoreW::Capacity{0});
    noBlock.appendText(u"abc");
    EXPECT_EQ(noBlock.capacity(), 4u);
    EXPECT_EQ(noBlock, u"abc");
}

TEST(StrStoreW, AppendWithExplicitCountAndTrailingZeros)
{
    // With an explicit count, zeros are ordinary units unless the last argument asks for trailing
    // ones to be dropped. From a, 0, 0 the first call keeps length 1 and the second keeps length
    // 3.
    const char16_t text[] = {u'a', 0, 0, 0};
    StrStoreW dropped;
    dropped.append(text, 3, true);
    EXPECT_EQ(dropped.length(), 1);

    StrStoreW kept;
    kept.append(text, 3, false);
    EXPECT_EQ(kept.length(), 3);
    EXPECT_EQ(kept.getString()[0], u'a');

    StrStoreW leadingZero(u"x");
    // Here the zero comes first and b follows it. The result still compares equal to x, so the b
    // does not show up behind the zero.
    const char16_t zeroFirst[] = {0, u'b', 0};
    leadingZero.append(zeroFirst, 2, false);
    EXPECT_EQ(leadingZero, u"x");
}

TEST(StrStoreW, AppendingAStringToItselfDoublesIt)
{
    // Capacity 4 is filled by abc and its terminator, so doubling must move to a new block while
    // the source lies in the old one. Capacity 64 has room, so the copy runs in place and its
    // first unit lands on the terminator that marked the end of the source.
    for (uint32_t capacity : {4u, 64u}) {
        StrStoreW a(StrStoreW::Capacity{capacity});
        a.appendText(u"abc");
        // The copies are taken before a is doubled; made later, they would start from abcabc. Each
        // of the four strings then takes a different append route.
        StrStoreW b(a), c(a), d(a);
        a += a;
        b << b;
        c.appendStore(&c);
        // The pointer and the length are both read before the call, and the pointer refers to the
        // block that append may replace.
        d.append(d.getString(), d.length(), false);
        for (const StrStoreW *s : {&a, &b, &c, &d})
            EXPECT_EQ(*s, u"abcabc") << "capacity " << capacity;
    }
}

TEST(StrStoreW, ShortTextIntoABigIdleBlockGivesMostOfItBack)
{
    // One unit of text in a block of 4000 makes setString trade the block for one of 1024. A block
    // of 2048 is kept, so the shrinking starts somewhere above that size.
    StrStoreW big(StrStoreW::Capacity{4000});
    big.setString(u"x");
    EXPECT_EQ(big.capacity(), 1024u);
    EXPECT_EQ(big, u"x");

    StrStoreW edge(StrStoreW::Capacity{2048});
    edge.setString(u"x");
    EXPECT_EQ(edge.capacity(), 2048u);

    // Assigning another string object does not shrink the target: the same text in the same size
    // of block leaves the capacity at 4000.
    StrStoreW assigned(StrStoreW::Capacity{4000});
    const StrStoreW x(u"x");
    assigned = x;
    EXPECT_EQ(assigned.capacity(), 4000u);
}

TEST(StrStoreW, AssigningATextFromItsOwnBlock)
{
    StrStoreW s(u"abcdef");
    // The new text lies inside the block that is about to be overwritten, so the source has to
    // stay readable until it has been copied. Here def moves down by three units.
    const char16_t *old = s.getString();
    s.setString(old + 3);
    EXPECT_EQ(s, u"def");
    EXPECT_GE(s.capacity(), 32u);

    StrStoreW t(u"abcdef");
    // A length of -1 means up to the terminating 0, which from the fifth unit gives ef.
    t.setStringAndStringLength(t.getString() + 4, -1);
    EXPECT_EQ(t, u"ef");

    StrStoreW same(u"abc");
    // Source and destination are the same address. Clearing the string before copying would lose
    // the text.
    same.setStringAndStringLength(same.getString(), -1);
    EXPECT_EQ(same, u"abc");
}

TEST(StrStoreW, Constructors)
{
    EXPECT_EQ(StrStoreW().capacity(), 0u);
    EXPECT_EQ(StrStoreW(StrStoreW::Capacity{0}).capacity(), 0u);
    // A string without a block still returns a readable, terminated empty text rather than null.
    // Viewed as bytes, its first one is 0.
    EXPECT_STREQ(reinterpret_cast<const char *>(StrStoreW(StrStoreW::Capacity{0}).getString()), "");

    // A copy does not simply take over the capacity of its source: 3 units in a block of 32 are
    // copied into 4, the exact size, while 20 units in 32 keep 32. The cast makes the source
    // const, so the const-reference constructor is the one called.
    StrStoreW threeOf32(u"abc");
    EXPECT_EQ(StrStoreW(static_cast<const StrStoreW &>(threeOf32)).capacity(), 4u);
    StrStoreW twentyOf32(u"abcdefghijklmnopqrst");
    EXPECT_EQ(StrStoreW(static_cast<const StrStoreW &>(twentyOf32)).capacity(), 32u);
    StrStoreW empty;
    EXPECT_EQ(StrStoreW(static_cast<const StrStoreW &>(empty)).capacity(), 0u);

    const char16_t *text = u"hello";
    // Both pointers of a span are inclusive, so equal pointers give one unit. A last pointer
    // before the first gives an empty string with no block, with or without the exact-capacity
    // flag.
    StrStoreW one(text, text, 0);
    EXPECT_EQ(one, u"h");
    StrStoreW none(text + 1, text, 0);
    EXPECT_EQ(none.length(), 0);
    EXPECT_EQ(none.capacity(), 0u);
    EXPECT_EQ(StrStoreW(text + 1, text, StrStoreW::kExactCapacity).capacity(), 0u);
    EXPECT_EQ(StrStoreW(text, text + 2, StrStoreW::kExactCapacity), u"hel");

    // The size is a minimum: 2 is too small for hello, so the capacity becomes 5 units plus the
    // terminator.
    EXPECT_EQ(StrStoreW(2, u"hello").capacity(), 6u);
    EXPECT_EQ(StrStoreW(size_t(0), nullptr).capacity(), 0u);
    EXPECT_EQ(StrStoreW(u"abc", StrStoreW::kExactCapacity).capacity(), 4u);
    EXPECT_EQ(StrStoreW(1.5), u"1.500000");
    EXPECT_EQ(StrStoreW(int32_t(-42)), u"-42");
    // The value is above the int32_t range, so going through a signed number would print a minus
    // sign.
    EXPECT_EQ(StrStoreW(uint32_t(4000000000u)), u"4000000000");
    // Narrow text is read as Windows-1252, where byte 0xE9 is é and byte 0x80 is the euro sign.
    EXPECT_EQ(StrStoreW("caf\xe9 \x80"), u"café €");

    // Moving hands over the contents and leaves the source with capacity 0. This has to come last,
    // because twentyOf32 is used as a copy source above.
    StrStoreW moved(std::move(twentyOf32));
    EXPECT_EQ(moved.length(), 20);
    EXPECT_EQ(twentyOf32.capacity(), 0u);
}

TEST(StrStoreW, SetStringLengthCutsAndPads)
{
    StrStoreW s;
    // The count includes the terminator: 61 makes 60 units, and cutting to 50 leaves 49. Cutting
    // needs no fill character, so null is accepted there.
    s.setStringLength(61, u"a");
    s.setStringLength(50, nullptr);
    EXPECT_EQ(s.length(), 49);
    StrStoreW pad(StrStoreW::Capacity{0});
    // The fill argument points at a single unit with no terminator behind it, so setStringLength
    // may read only that one unit.
    const char16_t space = u' ';
    pad.setStringLength(6, &space);
    EXPECT_EQ(pad, u"     ");
}

TEST(StrStoreW, AnsiTextIsWindows1252)
{
    StrStoreW s;
    // Bytes 0x93 and 0x94 are the curly double quotes of Windows-1252; in Latin-1 they would be
    // control codes.
    s.setStringAndStringLength("\x93q\x94", -1);
    EXPECT_EQ(s, u"\u201Cq\u201D");
    // The count of 5 is an upper bound: appendA stops at the embedded 0 and adds only ab. The next
    // append shows that nothing hidden was left between b and the exclamation mark.
    s.appendA("ab\0cd", 5);
    EXPECT_EQ(s, u"\u201Cq\u201Dab");
    s += "!";
    EXPECT_EQ(s, u"\u201Cq\u201Dab!");
}

TEST(StrStoreW, AppendExceptionNamesTheClass)
{
    StrStoreW s(u"caught ");
    // The appended text is the class name without its namespace, a colon and a space, then the
    // message of the exception.
    s.appendException(vtl::EOutOfMemoryError(u"StrStoreW::append()"));
    EXPECT_EQ(s, u"caught EOutOfMemoryError: StrStoreW::append()");
}

class StrStoreWRecord : public ::testing::Test {
protected:
    // tmpfile() gives a stream whose file is removed when it is closed. A test may replace file_,
    // as LoadsRecords does, but must leave an open stream there for TearDown to close.
    void SetUp() override { file_ = std::tmpfile(); }
    void TearDown() override { std::fclose(file_); }
    void write(const std::vector<unsigned char> &bytes)
    {
        std::fwrite(bytes.data(), 1, bytes.size(), file_);
        // Going back to the start lets load read the record from its first byte. The C library
        // also requires a repositioning between writing and reading on the same stream.
        std::rewind(file_);
    }
    std::vector<unsigned char> contents()
    {
        std::rewind(file_);
        std::vector<unsigned char> out;
        // An int can hold EOF apart from byte 0xFF; in a narrower type the loop could end early or
        // not at all.
        int c;
        while ((c = std::fgetc(file_)) != EOF)
            out.push_back(static_cast<unsigned char>(c));
        return out;
    }
    std::FILE *file_ = nullptr;
};

TEST_F(StrStoreWRecord, SavesVersionTwo)
{
    ASSERT_TRUE(StrStoreW::save(file_, u"abc", 3, true));
    // The record is a 4-byte version, a 4-byte count of units and then the UTF-16 units, lowest
    // byte first. The count leaves out the terminator, and no terminator is written.
    EXPECT_EQ(contents(), (std::vector<unsigned char>{2, 0, 0, 0, 3, 0, 0, 0, 0x61, 0, 0x62, 0, 0x63, 0}));
    // contents() has read to the end of the stream, so load would find nothing without this.
    std::rewind(file_);
    StrStoreW back(u"old");
    ASSERT_TRUE(back.load(file_, true, true));
    EXPECT_EQ(back, u"abc");
}

TEST_F(StrStoreWRecord, LoadsRecords)
{
    struct Case {
        const char *name;
        std::vector<unsigned char> bytes;
        bool ok;
        const char16_t *result;
    };
    // The old text survives when the record is refused in its header, as with version 3 or a
    // cut-off count. Once the header is accepted, missing data leaves the string empty. The bytes
    // 0x21, 0xA1, 0x07, 0 are the count 500001, refused while the limit is on. In version 1 the
    // count is in bytes of ANSI text.
    const Case cases[] = {
        {"empty version 2", {2, 0, 0, 0, 0, 0, 0, 0}, true, u""},
        {"version 1 is ANSI", {1, 0, 0, 0, 2, 0, 0, 0, 0xE9, 0x80}, true, u"é€"},
        {"version 3", {3, 0, 0, 0, 0, 0, 0, 0}, false, u"before"},
        {"over the limit", {2, 0, 0, 0, 0x21, 0xA1, 0x07, 0}, false, u"before"},
        {"short count", {2, 0, 0, 0, 1, 0}, false, u"before"},
        {"short data", {2, 0, 0, 0, 3, 0, 0, 0, 0x61, 0}, false, u""},
        {"huge count without data", {2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F}, false, u""},
    };
    for (const Case &c : cases) {
        // A new file for each row keeps bytes of a longer earlier record from standing behind a
        // shorter one and supplying the data that should be missing.
        std::fclose(file_);
        file_ = std::tmpfile();
        write(c.bytes);
        StrStoreW s(u"before");
        // Only this row turns the limit off, so that its count of 2147483647 passes the header
        // check and load fails on the missing data instead.
        bool limit = std::string(c.name) != "huge count without data";
        EXPECT_EQ(s.load(file_, limit, true), c.ok) << c.name;
        EXPECT_EQ(s, c.result) << c.name;
    }
}

TEST(StrStoreWFailure, AllocationFailuresRaiseTheirTexts)
{
    // Returns the text of the exception, or a fixed text when there is none, so that one
    // comparison checks both that the operation threw and where.
    auto message = [](auto &&op) -> std::string {
        try {
            op();
        } catch (const vtl::EOutOfMemoryError &e) {
            return e.what();
        }
        return "no exception";
    };
    {
        // The scope makes the next allocation fail. Default construction passes because it
        // allocates nothing.
        vtl::mem::FailureScope fail(1);
        EXPECT_EQ(message([] { StrStoreW s; }), "no exception");
    }
    StrStoreW s(u"abc");
    {
        vtl::mem::FailureScope fail(1);
        // 3 + 34 units and a terminator do not fit the block, so append has to allocate. It does
        // so before touching the string, which still holds abc afterwards.
        EXPECT_EQ(message([&] { s.append(u"0123456789012345678901234567890123", -1, false); }), "StrStoreW::append()");
    }
    EXPECT_EQ(s, u"abc");
    {
        vtl::mem::FailureScope fail(1);
        // The message comes from a copy constructor: appending a string to itself first takes a
        // temporary copy, and that allocation fails while the string is unchanged.
        EXPECT_EQ(message([&] { s += s; }), "StrStoreW::StrStoreW(const StrStoreW *, flags_t)");
    }
    EXPECT_EQ(s, u"abc");
    StrStoreW big(StrStoreW::Capacity{4000});
    {
        vtl::mem::FailureScope fail(1);
        // Shrinking gives up the old block before it takes the smaller one, so here, unlike in
        // append, a failure loses the text and leaves an empty string with capacity 0.
        EXPECT_EQ(message([&] { big.setString(u"x"); }), "StrStoreW::unAllocate()");
    }
    EXPECT_EQ(big.capacity(), 0u);
    EXPECT_EQ(big.length(), 0);
    StrStoreW copySource(u"abc");
    {
        vtl::mem::FailureScope fail(1);
        // The message carries the size in bytes: three units and a terminator, at 2 bytes each,
        // are 8.
        EXPECT_EQ(message([&] { StrStoreW c(static_cast<const StrStoreW &>(copySource)); }),
                  "StrStoreW::StrStoreW(const StrStoreW &) for 8 bytes");
    }
}

namespace {

// The ways of making an empty string that take no heap block.
struct EmptyMaker {
    const char *name;
    // A plain function pointer is enough because the lambdas capture nothing. Every call makes a
    // new string, so one use cannot affect the next.
    StrStoreW (*make)();
};
const EmptyMaker kEmptyMakers[] = {
    {"default", [] { return StrStoreW(); }},
    {"empty text", [] { return StrStoreW(u""); }},
    {"empty text, exact", [] { return StrStoreW(u"", StrStoreW::kExactCapacity); }},
    {"empty span", [] { return StrStoreW(u"ab" + 1, u"ab", StrStoreW::kExactCapacity); }},
    {"span from a 0 unit", [] { return StrStoreW(u"\0b", u"\0b" + 1, 0); }},
    {"empty view", [] { return StrStoreW(std::u16string_view()); }},
    {"empty ANSI text", [] { return StrStoreW(""); }},
    {"no size, no text", [] { return StrStoreW(size_t(0), nullptr); }},
    {"copy of a default",
     [] {
         StrStoreW source;
         return StrStoreW(&source, 0);
     }},
    {"assigned an empty text",
     [] {
         // The string starts without a block, and assigning the empty text turns it into the kind
         // that reports hasBlock().
         StrStoreW s(StrStoreW::Capacity{0});
         s.setString(u"");
         return s;
     }},
};

} // namespace

// An empty string takes its first block only when it grows, and acts meanwhile as an empty
// string with a block: its text is a valid empty text, never written.
TEST(StrStoreWNoRoom, EmptyStringsAllocateOnlyWhenTheyGrow)
{
    for (const EmptyMaker &m : kEmptyMakers) {
        // The failure stays pending through the making, so nothing was allocated there.
        vtl::mem::FailureScope fail(1);
        StrStoreW s = m.make();
        EXPECT_EQ(s.capacity(), 0u) << m.name;
        // hasBlock() is true although the capacity is 0: the string counts as holding an empty
        // text, which differs from one made with Capacity{0}.
        EXPECT_TRUE(s.hasBlock()) << m.name;
        // The pending failure now strikes the first growth. The checks below show that the failed
        // append left a readable empty string.
        EXPECT_THROW(s.appendChar(u'x'), vtl::EOutOfMemoryError) << m.name;
        EXPECT_EQ(s.length(), 0) << m.name;
        ASSERT_NE(s.getString(), nullptr) << m.name;
        EXPECT_EQ(s.getString()[0], 0) << m.name;
    }
}

TEST(StrStoreWNoRoom, EveryKindOfUseOfAnEmptyString)
{
    struct Case {
        const char *name;
        void (*use)(StrStoreW &);
        std::u16string_view expected;
    };
    const Case cases[] = {
        {"append char", [](StrStoreW &s) { s.appendChar(u'a'); }, u"a"},
        {"append text", [](StrStoreW &s) { s.appendText(u"abc"); }, u"abc"},
        {"append count", [](StrStoreW &s) { s.appendN(u"abcd", 2); }, u"ab"},
        {"append view", [](StrStoreW &s) { s += std::u16string_view(u"xy"); }, u"xy"},
        {"append a string", [](StrStoreW &s) { s += StrStoreW(u"st"); }, u"st"},
        {"append an empty one", [](StrStoreW &s) { s += StrStoreW(); }, u""},
        {"append itself", [](StrStoreW &s) { s += s; }, u""},
        {"append ANSI", [](StrStoreW &s) { s += "\xe9"; }, u"é"},
        {"append number", [](StrStoreW &s) { s << -7; }, u"-7"},
        {"assign text", [](StrStoreW &s) { s = u"hello"; }, u"hello"},
        {"assign empty text", [](StrStoreW &s) { s = u""; }, u""},
        {"assign own text", [](StrStoreW &s) { s.setString(s.getString()); }, u""},
        {"assign a string", [](StrStoreW &s) { s = StrStoreW(u"from"); }, u"from"},
        {"assign an empty one", [](StrStoreW &s) { s = StrStoreW(); }, u""},
        {"assign a view", [](StrStoreW &s) { s = std::u16string_view(u"view"); }, u"view"},
        {"set length", [](StrStoreW &s) { s.setStringLength(4, u"z"); }, u"zzz"},
        {"reserve, then write",
         [](StrStoreW &s) {
             // reserve has to come before data(): without a block of its own, the string would
             // hand out the shared empty text, which must not be written. After the direct write,
             // a length of 2 counts w and the terminator.
             s.reserve(8);
             s.data()[0] = u'w';
             s.setStringLength(2, nullptr);
         },
         u"w"},
        {"insert", [](StrStoreW &s) { s.insert(u"in", 0); }, u"in"},
        {"prepend", [](StrStoreW &s) { s.prepend(u"pre"); }, u"pre"},
        {"replace", [](StrStoreW &s) { s.replaceAll(u"a", u"b"); }, u""},
        {"replace char", [](StrStoreW &s) { s.replaceChar(u'a', u'b'); }, u""},
        {"cut in place", [](StrStoreW &s) { s.getSubStringFromTo(s, 0, 3); }, u""},
        {"sub-string of itself", [](StrStoreW &s) { s.setSubStringFromTo(s, 0, -1); }, u""},
        {"clear", [](StrStoreW &s) { s.clear(); }, u""},
        {"clear and reserve", [](StrStoreW &s) { s.clearAndReserve(40); }, u""},
        {"trim", [](StrStoreW &s) { s.trim(); }, u""},
        {"capitalize", [](StrStoreW &s) { s.capitalize(0); }, u""},
        {"remove trailing", [](StrStoreW &s) { s.removeTrailingChar(u'x'); }, u""},
        {"truncate", [](StrStoreW &s) { s.truncateAtChar(u'x'); }, u""},
        {"delete range", [](StrStoreW &s) { s.deleteRange(0, 4); }, u""},
        {"unescape", [](StrStoreW &s) { s.unescapeBackslashes(0); }, u""},
        {"url decode", [](StrStoreW &s) { s.urlDecode(0); }, u""},
        {"collapse", [](StrStoreW &s) { s.collapseWhitespace(0); }, u""},
        {"escape", [](StrStoreW &s) { s.escapeWithBackslashes(0); }, u""},
        {"keep letters", [](StrStoreW &s) { s.keepLetters(); }, u""},
        {"shrink", [](StrStoreW &s) { s.shrinkToFit(); }, u""},
    };
    for (const EmptyMaker &m : kEmptyMakers) {
        for (const Case &c : cases) {
            // A new string for each pair, because most uses give it a block and the next use would
            // no longer start from the blockless state.
            StrStoreW s = m.make();
            c.use(s);
            EXPECT_EQ(s.view(), c.expected) << m.name << ": " << c.name;
            ASSERT_NE(s.getString(), nullptr) << m.name << ": " << c.name;
            // The terminator must stand at the stored length, whether the text is the shared one
            // or lies in a block.
            EXPECT_EQ(s.getString()[s.length()], 0) << m.name << ": " << c.name;
            // Whatever was written went to a block of the string's own.
            EXPECT_EQ(StrStoreW().getString()[0], 0) << m.name << ": " << c.name;
        }
    }
}

TEST(StrStoreWNoRoom, CopiedMovedSwappedAndComparedAsAnyEmptyString)
{
    for (const EmptyMaker &m : kEmptyMakers) {
        StrStoreW s = m.make();
        // These are the two reference states: an empty string with a real block, which s should
        // match, and one with no block, which it should differ from.
        StrStoreW withBlock(StrStoreW::Capacity{8});
        StrStoreW noBlock(StrStoreW::Capacity{0});
        EXPECT_TRUE(s == withBlock) << m.name;
        EXPECT_TRUE(s == u"") << m.name;
        EXPECT_FALSE(s == u"a") << m.name;
        EXPECT_TRUE(s.equalsNoCase(withBlock)) << m.name;
        // Some members tell a string with a block from one without: the empty text has one.
        EXPECT_EQ(s.truncateAtChar(0), 0) << m.name;
        EXPECT_EQ(noBlock.truncateAtChar(0), -1) << m.name;
        EXPECT_EQ(s.find(u"", 0), withBlock.find(u"", 0)) << m.name;
        EXPECT_EQ(vtl::findStoreInTextNoCase(u"abc", s, 1), vtl::findStoreInTextNoCase(u"abc", withBlock, 1)) << m.name;

        StrStoreW copied(static_cast<const StrStoreW &>(s));
        EXPECT_EQ(copied.view(), u"") << m.name;
        copied.appendText(u"copy");
        EXPECT_EQ(copied.view(), u"copy") << m.name;
        EXPECT_EQ(s.view(), u"") << m.name;

        // The new string takes over the empty text with capacity 0, and the source drops to the
        // state without a block.
        StrStoreW moved(std::move(s));
        EXPECT_TRUE(moved.hasBlock()) << m.name;
        EXPECT_EQ(moved.capacity(), 0u) << m.name;
        EXPECT_FALSE(s.hasBlock()) << m.name;

        StrStoreW full(u"full");
        // std::swap goes through a move construction and two move assignments, so the empty state
        // passes through a temporary. The append that follows shows that it can still grow
        // afterwards.
        std::swap(moved, full);
        EXPECT_EQ(moved.view(), u"full") << m.name;
        EXPECT_EQ(full.view(), u"") << m.name;
        full.appendChar(u'!');
        EXPECT_EQ(full.view(), u"!") << m.name;

        StrStoreW target(u"old text");
        target = m.make();
        EXPECT_EQ(target.view(), u"") << m.name;
    }
}

// The first block is the one a string made without a size always had, so a string built up in
// small pieces takes one block, not one per piece.
TEST(StrStoreWNoRoom, FirstGrowthTakesTheDefaultBlock)
{
    struct Case {
        std::u16string_view first;
        uint32_t capacity;
    };
    // 31 units and the terminator just fill the default block of 32. One unit more needs 33, and
    // the growth rule adds 64, giving 97.
    const Case cases[] = {
        {u"a", 32}, {u"0123456789012345678901234567890", 32}, {u"01234567890123456789012345678901", 32 + 65}};
    for (const Case &c : cases) {
        StrStoreW s;
        s += c.first;
        EXPECT_EQ(s.capacity(), c.capacity) << c.first.size();
        StrStoreW assigned;
        assigned = c.first;
        EXPECT_GE(assigned.capacity(), 32u) << c.first.size();
    }
}

// The empty text lies in read-only memory: a write into it, which would change every empty
// string at once, ends the program on the spot.
TEST(StrStoreWNoRoomDeathTest, AWriteIntoTheEmptyTextFaults)
{
    // In this style the child process starts the test program anew and runs only this test, rather
    // than forking with whatever threads already exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The volatile pointer keeps the compiler from dropping a store that nobody reads. The empty
    // pattern matches whatever the dying process prints.
    EXPECT_DEATH(
        {
            StrStoreW s;
            volatile char16_t *text = s.data();
            text[0] = u'x';
        },
        "");
}
