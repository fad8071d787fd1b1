/*
 * Checks the byte-level tests that run before text is decoded. validateUtf8 finds the first
 * ill-formed sequence and explains it, checkTextBytes looks for zero bytes in certain code pages,
 * and decodeText applies the check that fits the code page and turns a failure into a status
 * message. All settings and results travel in one DecodeTextArgs, which names the input as bytes,
 * a stream or a file and receives the error status, the result flags and any repaired copy. The
 * expected messages are compared word for word.
 */
#include "platform/text/TextDecoding.h"

#include "core/Exception.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace vtl {
namespace {

using test::u8;
using Bytes = std::vector<uint8_t>;

// This text and kBadLead serve both the validateUtf8 rows and the decodeText rows, where the same
// sentence follows the position.
constexpr char16_t kC2Second[] = u"After a first byte between C2 and DF, expecting a 2nd byte between 80 and BF";
constexpr char16_t kBadLead[] = u"Expecting bytes in the following ranges: 00..7F C2..F4.";
constexpr char16_t kGzip[] = u"There appears to be a problem with this document's encoding. It looks like this "
                             u"document is gzipped (is it gzipped twice?).";
constexpr char16_t kNullBytes[] = u"The document contains one or more NULL bytes.";

std::string decodingStatusText(const DecodeTextArgs &args)
{
    if (!args.errorStatus || !args.errorStatus->text())
        return "<none>";
    return u8(*args.errorStatus->text());
}

TEST(ValidateUtf8, FindsTheFirstIllFormedSequence)
{
    struct Case {
        Bytes bytes;
        // Index of the first byte of the faulty sequence, not of the byte that breaks it: 61 C3 28
        // gives 1 although 28 stands at 2. Well-formed input gives 0, so only the message tells it
        // from a fault at the start.
        uint32_t offset;
        const char16_t *message; // null: well-formed
        // Counts from 1 within the sequence, so 61 C3 28 gives 2 for the byte 28. It is 1 when the
        // first byte is wrong or the input ends too early, and 0 when there is no fault.
        int position;
    };
    // A vector, because the long ASCII cases are appended further down.
    std::vector<Case> cases = {
        {{}, 0, nullptr, 0},
        {{0x61, 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x98, 0x80, 0x7F}, 0, nullptr, 0},
        {{0xED, 0x9F, 0xBF, 0xEE, 0x80, 0x80, 0xF4, 0x8F, 0xBF, 0xBF}, 0, nullptr, 0}, // edges of the ranges
        {{0x61, 0xC3, 0x28}, 1, kC2Second, 2},
        {{0xFF}, 0, kBadLead, 1},
        {{0x61, 0x62, 0x63, 0x80}, 3, kBadLead, 1},
        {{0xC0, 0x80}, 0, kBadLead, 1},
        {{0xF5, 0x80, 0x80, 0x80}, 0, kBadLead, 1},
        {{0xC3}, 0, u"After a first byte between C2 and DF, expecting a 2nd byte.", 1},
        {{0xE0, 0x80, 0x80}, 0, u"After a first byte of E0, expecting a 2nd byte between A0 and BF.", 2},
        {{0xE0, 0xA0, 0x20}, 0, u"After a first byte of E0, expecting a 3nd byte between 80 and BF.", 3},
        {{0xE0, 0xA0}, 0, u"After a first byte of E0, expecting two following bytes.", 1},
        {{0x20, 0xE2, 0x82}, 1, u"After a first byte between E1 and EC, expecting two following bytes.", 1},
        {{0xE2, 0x82, 0x28}, 0, u"After a first byte between E1 and EC, expecting the 3rd byte between 80 and BF.", 3},
        {{0xE2, 0xC0, 0x80}, 0, u"After a first byte between E1 and EC, expecting the 2nd byte between 80 and BF.", 2},
        {{0xED, 0xA0, 0x80}, 0, u"After a first byte of ED, expecting 2nd byte between 80 and 9F.", 2},
        {{0xED, 0x80, 0xC0}, 0, u"After a first byte of ED, expecting 3rd byte between 80 and BF.", 3},
        {{0xEF, 0xBF}, 0, u"After a first byte between EE and EF, two following bytes.", 1},
        {{0xEE, 0x7F, 0x80}, 0, u"After a first byte between EE and EF, expecting 2nd byte between 80 and BF.", 2},
        {{0xF0, 0x8F, 0x80, 0x80}, 0, u"After a first byte of F0, expecting 2nd byte between 90 and BF.", 2},
        {{0xF0, 0x90, 0x80, 0x7F}, 0, u"After a first byte of F0, expecting 4th byte between 80 and BF.", 4},
        {{0xF0, 0x9F, 0x98}, 0, u"After a first byte of F0, expecting three following bytes.", 1},
        {{0xF2, 0x80, 0xC0, 0x80},
         0,
         u"After a first byte of F1, F2, or F3, expecting a 3rd byte between 80 and BF.",
         3},
        {{0xF3, 0xBF, 0xBF, 0xC0},
         0,
         u"After a first byte of F1, F2, or F3, expecting a 4th byte between 80 and BF.",
         4},
        {{0xF4, 0x90, 0x80, 0x80}, 0, u"After a first byte of F4, expecting 2nd byte between 80 and 8F.", 2},
        {{0xF4, 0x80, 0x80}, 0, u"After a first byte of F4, expecting three following bytes.", 1},
    };
    // Puts ascii letters before and after letters behind the given bytes. In run(33, {C3, A9, FF},
    // 20) the valid pair takes 33 and 34, so the fault is at 35. Trailing letters also change the
    // diagnosis: a lone C3 lacks a second byte, but C3 followed by "b" has a wrong one.
    auto run = [](size_t ascii, Bytes rest, size_t after) {
        Bytes bytes(ascii, 'a');
        bytes.insert(bytes.end(), rest.begin(), rest.end());
        bytes.insert(bytes.end(), after, 'b');
        return bytes;
    };
    // Long ASCII runs before, around and after the first fault.
    cases.insert(cases.end(),
                 {
                     {run(17, {0x80}, 0), 17, kBadLead, 1},
                     {run(15, {0xC3}, 16), 15, kC2Second, 2},
                     {run(16, {0xE2, 0x82}, 14), 16,
                      u"After a first byte between E1 and EC, expecting the 3rd byte between 80 and BF.", 3},
                     {run(31, {0xC3, 0xA9}, 40), 0, nullptr, 0},
                     {run(33, {0xC3, 0xA9, 0xFF}, 20), 35, kBadLead, 1},
                 });
    for (const Case &c : cases) {
        // Both outputs start with values no row expects, so a well-formed input must actively set
        // the message to null and the position to 0.
        const char16_t *message = u"untouched";
        int position = -1;
        const uint32_t offset =
            validateUtf8(c.bytes.data(), static_cast<uint32_t>(c.bytes.size()), &message, &position);
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        EXPECT_EQ(offset, c.offset);
        EXPECT_EQ(u8(message ? message : u"<null>"), u8(c.message ? c.message : u"<null>"));
        EXPECT_EQ(position, c.position);
    }
}

// The rows probe both sides of each boundary: 1251 and 1258 are tested while 1250 and 1259 are
// not, and 28605 and 28606 are tested while 28607 is not. Where the zero byte is not tested, the
// same three bytes pass.
TEST(CheckTextBytes, ZeroBytesOnlyMatterForSomeCodePages)
{
    const Bytes withZero = {0x41, 0x00, 0x42};
    struct Case {
        int32_t codePage;
        bool tested;
    } cases[] = {
        {0, true},     {1251, true},  {1252, true},  {1258, true},   {20127, true}, {28591, true},  {28605, true},
        {28606, true}, {1250, false}, {1259, false}, {28602, false}, {437, false},  {65001, false}, {28607, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.codePage);
        DecodeTextArgs args{.bytes = withZero.data(), .byteCount = 3, .codePage = c.codePage};
        EXPECT_EQ(checkTextBytes(args), !c.tested);
        EXPECT_EQ(args.resultFlags, c.tested ? DecodeTextArgs::kHasZeroByte : 0u);
        EXPECT_EQ(decodingStatusText(args), c.tested ? u8(kNullBytes) : "<none>");
        // Only a failed check leaves a status to dereference.
        if (c.tested) {
            EXPECT_EQ(args.errorStatus->code(), ErrorStoreW::kTextOnlyCode);
        }
    }

    // A pass clears what an earlier failure left.
    const Bytes clean = {0x41, 0x42};
    // The same args object is used twice on purpose, since stale flags or an old status would make
    // the second, passing call look like a failure.
    DecodeTextArgs args{.bytes = withZero.data(), .byteCount = 3, .codePage = 1252};
    EXPECT_FALSE(checkTextBytes(args));
    args.bytes = clean.data();
    args.byteCount = 2;
    EXPECT_TRUE(checkTextBytes(args));
    EXPECT_EQ(args.resultFlags, 0u);
    EXPECT_EQ(args.errorStatus, nullptr);
}

// The reported position is the zero-based offset of the sequence, so 61 C3 28 reads "position 1",
// and the validator's sentence follows it. For 1F 8B the second byte is already an invalid first
// byte in UTF-8; the gzip text then replaces the whole message, prefix included.
TEST(DecodeText, ReportsUtf8ProblemsWithTheirPlace)
{
    struct Case {
        Bytes bytes;
        uint32_t flags;
        std::u16string expected;
    } cases[] = {
        {{0x61, 0xC3, 0x28},
         0,
         u"UTF-8 encoding problem found. Found bad byte(s) at position 1. " + std::u16string(kC2Second)},
        {{0x61, 0xC3, 0x28},
         DecodeTextArgs::kOmitUtf8Prefix,
         u"Found bad byte(s) at position 1. " + std::u16string(kC2Second)},
        {{0xFF}, 0, u"UTF-8 encoding problem found. Found bad byte(s) at position 0. " + std::u16string(kBadLead)},
        {{0x1F, 0x8B, 0x08, 0x00}, 0, kGzip},
        {{0x1F, 0x8B, 0x08}, 0, kGzip},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.expected));
        DecodeTextArgs args{.bytes = c.bytes.data(),
                            .byteCount = static_cast<uint32_t>(c.bytes.size()),
                            .codePage = 65001,
                            .flags = c.flags};
        EXPECT_FALSE(decodeText(args));
        ASSERT_NE(args.errorStatus, nullptr);
        EXPECT_EQ(args.errorStatus->code(), ErrorStoreW::kTextOnlyCode);
        EXPECT_EQ(decodingStatusText(args), u8(c.expected));
        // Without kRepairUtf8 a failure must not produce a repaired copy.
        EXPECT_EQ(args.repairedStream, nullptr);
    }

    // The zero byte is deliberate: it is well-formed UTF-8, and code page 65001 has no zero byte
    // test.
    const Bytes good = {0xF0, 0x9F, 0x98, 0x80, 0x00, 0x41};
    DecodeTextArgs args{.bytes = good.data(), .byteCount = 6, .codePage = 65001};
    EXPECT_TRUE(decodeText(args));
    EXPECT_EQ(args.errorStatus, nullptr);
}

// The signature alone is no error in a single-byte code page. The check must first fail on a zero
// byte, and only then does 1F 8B at the start change the message.
TEST(DecodeText, GzipSignatureReplacesTheSingleByteMessage)
{
    const Bytes gzip = {0x1F, 0x8B, 0x08, 0x00};
    DecodeTextArgs args{.bytes = gzip.data(), .byteCount = 4, .codePage = 1252};
    EXPECT_FALSE(decodeText(args));
    EXPECT_EQ(decodingStatusText(args), u8(kGzip));
    // Only the wording changes; the flag still records what was found.
    EXPECT_EQ(args.resultFlags, DecodeTextArgs::kHasZeroByte);

    // Three bytes leave out the final zero, so the same signature passes.
    DecodeTextArgs noZero{.bytes = gzip.data(), .byteCount = 3, .codePage = 1252};
    EXPECT_TRUE(decodeText(noZero));

    // Here the zero byte fails the check, but the data does not begin with 1F 8B, so the ordinary
    // message stays.
    const Bytes zeroFirst = {0x00, 0x8B};
    DecodeTextArgs plain{.bytes = zeroFirst.data(), .byteCount = 2, .codePage = 1252};
    EXPECT_FALSE(decodeText(plain));
    EXPECT_EQ(decodingStatusText(plain), u8(kNullBytes));
}

// Each replacement is EF BF BD, the UTF-8 form of U+FFFD. The cut-off but valid beginning E2 82
// becomes one replacement, while ED A0 80 becomes three, because A0 may not follow ED and each
// byte is then replaced alone.
TEST(DecodeText, RepairsIllFormedUtf8WhenAsked)
{
    struct Case {
        Bytes bytes, repaired;
    } cases[] = {
        {{0x61, 0xFF, 0x62}, {0x61, 0xEF, 0xBF, 0xBD, 0x62}},
        {{0xE2, 0x82}, {0xEF, 0xBF, 0xBD}},
        {{0xED, 0xA0, 0x80, 0x7A}, {0xEF, 0xBF, 0xBD, 0xEF, 0xBF, 0xBD, 0xEF, 0xBF, 0xBD, 0x7A}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        DecodeTextArgs args{.bytes = c.bytes.data(),
                            .byteCount = static_cast<uint32_t>(c.bytes.size()),
                            .codePage = 65001,
                            .flags = DecodeTextArgs::kRepairUtf8};
        // A repaired text counts as success, so callers must look at repairedStream to learn that
        // the bytes differ from the input.
        EXPECT_TRUE(decodeText(args));
        ASSERT_NE(args.repairedStream, nullptr);
        const MemoryStream &out = *args.repairedStream;
        EXPECT_EQ(Bytes(out.memory(), out.memory() + out.size()), c.repaired);
        // The reason stays for callers that want to tell the user.
        EXPECT_NE(decodingStatusText(args).find("UTF-8 encoding problem found."), std::string::npos);
    }

    // Repair is for UTF-8 only.
    const Bytes zero = {0x61, 0x00};
    // The flag does not rescue a zero byte in code page 1252: the call fails and no copy is made.
    DecodeTextArgs ansi{.bytes = zero.data(), .byteCount = 2, .codePage = 1252, .flags = DecodeTextArgs::kRepairUtf8};
    EXPECT_FALSE(decodeText(ansi));
    EXPECT_EQ(ansi.repairedStream, nullptr);
}

TEST(DecodeText, TakesBytesFromStreamOrFile)
{
    const Bytes bad = {0x41, 0x42, 0xC3, 0x28};
    MemoryStream caller;
    caller.write(bad.data(), bad.size());

    // The fault is found at 2 although the stream was just written and not rewound here.
    DecodeTextArgs fromStream{.callerStream = &caller, .codePage = 65001};
    EXPECT_EQ(fromStream.getStream(), &caller);
    EXPECT_FALSE(decodeText(fromStream));
    EXPECT_NE(decodingStatusText(fromStream).find("at position 2."), std::string::npos);

    // Bytes given directly win over a stream.
    const Bytes good = {0x41};
    // The stream holds ill-formed bytes, so success proves that only the direct byte was checked.
    DecodeTextArgs both{.callerStream = &caller, .bytes = good.data(), .byteCount = 1, .codePage = 65001};
    EXPECT_EQ(both.getStream(), nullptr);
    EXPECT_TRUE(decodeText(both));

    test::TempDir dir;
    // The name holds a non-ASCII letter, so the path must survive the conversion to UTF-16 and
    // back to the file system.
    const std::string path = dir.file("doc\xC3\xA9.txt");
    std::FILE *f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bad.data(), 1, bad.size(), f);
    // Closing flushes the bytes, which must be on disk before decodeText opens the file.
    std::fclose(f);
    const std::u16string name = fromUtf8(path);
    DecodeTextArgs fromFile{.fileName = name.c_str(), .codePage = 65001};
    EXPECT_FALSE(decodeText(fromFile));
    ASSERT_NE(fromFile.ownedStream, nullptr);
    EXPECT_EQ(fromFile.ownedStream->size(), bad.size());
    EXPECT_EQ(fromFile.getStream(), fromFile.ownedStream.get()); // loaded once
    EXPECT_NE(decodingStatusText(fromFile).find("at position 2."), std::string::npos);

    // With no source at all there is no stream, and the empty input passes.
    DecodeTextArgs nothing{.codePage = 65001};
    EXPECT_EQ(nothing.getStream(), nullptr);
    EXPECT_TRUE(decodeText(nothing));

    // A file that cannot be read throws instead of returning false, and leaves no half-made stream
    // behind. A folder throws as well, already from getStream.
    const std::u16string missing = fromUtf8(dir.file("missing.txt"));
    DecodeTextArgs gone{.fileName = missing.c_str(), .codePage = 65001};
    EXPECT_THROW(decodeText(gone), Exception);
    EXPECT_EQ(gone.ownedStream, nullptr);
    const std::u16string folder = fromUtf8(dir.path().string());
    DecodeTextArgs notAFile{.fileName = folder.c_str(), .codePage = 65001};
    EXPECT_THROW(notAFile.getStream(), Exception);
}

} // namespace
} // namespace vtl
