/*
 * Tests whether document bytes can be text in the code page given by the arguments, and can build
 * a repaired copy of ill-formed UTF-8. decodeText starts with checkTextBytes, which gets the bytes
 * through testedBytes and either looks for zero bytes or runs validateUtf8. When that test fails,
 * decodeText tries the repair if the flags ask for it, and otherwise settles the final error
 * message. DecodeTextArgs carries the state between these steps: the result flags, the status, the
 * repaired stream and a file once loaded, so that later steps see the same bytes.
 */
#include "platform/text/TextDecoding.h"

#include "core/CodePage.h"

#include <charconv>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace vtl {

namespace {

constexpr char16_t kUtf8Prefix[] = u"UTF-8 encoding problem found. ";
constexpr char16_t kEncodingProblem[] = u"There appears to be a problem with this document's encoding.";
constexpr char16_t kGzipHint[] = u" It looks like this document is gzipped (is it gzipped twice?).";

// One kind of lead byte: the length of its sequence, the range of its 2nd byte (the 3rd and
// 4th always lie in 80..BF), and the messages for missing bytes and for a wrong 2nd, 3rd or
// 4th byte. These are the well-formed sequences of the Unicode standard.
struct LeadByte {
    uint8_t first, last;
    int length;
    uint8_t secondMin, secondMax;
    const char16_t *missing;
    // Indexed by the byte's place in the sequence less 2. Shorter sequences leave the rest null,
    // which validateUtf8 does not reach because its loop ends with the sequence.
    const char16_t *wrong[3];
};

// The narrowed second bytes keep out what the bit pattern alone would admit: E0 80 80 and F0 80 80
// 80 are overlong forms, ED A0 80 would be the surrogate U+D800, and F4 90 80 80 would be
// U+110000, past the last code point. The lead bytes 80..C1 and F5..FF match no row.
constexpr LeadByte kLeadBytes[] = {
    {0xC2,
     0xDF,
     2,
     0x80,
     0xBF,
     u"After a first byte between C2 and DF, expecting a 2nd byte.",
     {u"After a first byte between C2 and DF, expecting a 2nd byte between 80 and BF"}},
    {0xE0,
     0xE0,
     3,
     0xA0,
     0xBF,
     u"After a first byte of E0, expecting two following bytes.",
     {u"After a first byte of E0, expecting a 2nd byte between A0 and BF.",
      u"After a first byte of E0, expecting a 3nd byte between 80 and BF."}},
    {0xE1,
     0xEC,
     3,
     0x80,
     0xBF,
     u"After a first byte between E1 and EC, expecting two following bytes.",
     {u"After a first byte between E1 and EC, expecting the 2nd byte between 80 and BF.",
      u"After a first byte between E1 and EC, expecting the 3rd byte between 80 and BF."}},
    {0xED,
     0xED,
     3,
     0x80,
     0x9F,
     u"After a first byte of ED, expecting two following bytes.",
     {u"After a first byte of ED, expecting 2nd byte between 80 and 9F.",
      u"After a first byte of ED, expecting 3rd byte between 80 and BF."}},
    {0xEE,
     0xEF,
     3,
     0x80,
     0xBF,
     u"After a first byte between EE and EF, two following bytes.",
     {u"After a first byte between EE and EF, expecting 2nd byte between 80 and BF.",
      u"After a first byte between EE and EF, expecting 3rd byte between 80 and BF."}},
    {0xF0,
     0xF0,
     4,
     0x90,
     0xBF,
     u"After a first byte of F0, expecting three following bytes.",
     {u"After a first byte of F0, expecting 2nd byte between 90 and BF.",
      u"After a first byte of F0, expecting 3rd byte between 80 and BF.",
      u"After a first byte of F0, expecting 4th byte between 80 and BF."}},
    {0xF1,
     0xF3,
     4,
     0x80,
     0xBF,
     u"After a first byte of F1, F2, or F3, expecting three following bytes.",
     {u"After a first byte of F1, F2, or F3, expecting a 2nd byte between 80 and BF.",
      u"After a first byte of F1, F2, or F3, expecting a 3rd byte between 80 and BF.",
      u"After a first byte of F1, F2, or F3, expecting a 4th byte between 80 and BF."}},
    {0xF4,
     0xF4,
     4,
     0x80,
     0x8F,
     u"After a first byte of F4, expecting three following bytes.",
     {u"After a first byte of F4, expecting 2nd byte between 80 and 8F.",
      u"After a first byte of F4, expecting 3rd byte between 80 and BF.",
      u"After a first byte of F4, expecting 4th byte between 80 and BF."}},
};

constexpr char16_t kBadLeadByte[] = u"Expecting bytes in the following ranges: 00..7F C2..F4.";

const LeadByte *leadByteOf(uint8_t b) noexcept
{
    for (const LeadByte &lead : kLeadBytes)
        if (b >= lead.first && b <= lead.last)
            return &lead;
    return nullptr;
}

// The single-byte code pages in which a zero byte means the document is not text.
bool forbidsZeroBytes(int32_t codePage) noexcept
{
    return codePage == 0 || (codePage >= 1251 && codePage <= 1258) || codePage == 20127 ||
           (codePage >= 28591 && codePage <= 28606 && codePage != 28602);
}

// A borrowed view: the memory stays with the caller or the stream, so the span must not outlive
// either or a change of the stream's content. The default is the empty span for arguments without
// a source.
struct ByteSpan {
    const uint8_t *data = nullptr;
    uint32_t count = 0;
};

// Memory given directly comes before the streams. The first call may load the file, and so may
// throw; later calls find the stream kept in args.
ByteSpan testedBytes(DecodeTextArgs &args)
{
    if (args.bytes)
        return {args.bytes, args.byteCount};
    if (MemoryStream *stream = args.getStream())
        return {stream->memory(), static_cast<uint32_t>(stream->size())};
    return {};
}

// Created on first need: after checkTextBytes has reset it, a null status means that the test
// found nothing to report.
ErrorStoreW &errorStatusOf(DecodeTextArgs &args)
{
    if (!args.errorStatus)
        args.errorStatus = std::make_unique<ErrorStoreW>();
    return *args.errorStatus;
}

// The bytes as UTF-8 again after every ill-formed sequence became U+FFFD.
bool repairUtf8(DecodeTextArgs &args, ByteSpan bytes)
{
    // The conversions below take int lengths, so a larger count is turned away before the cast.
    if (bytes.count == 0 || bytes.count > uint32_t(INT_MAX))
        return false;
    const char *in = reinterpret_cast<const char *>(bytes.data);
    const int count = static_cast<int>(bytes.count);
    // Each direction runs twice, first without a buffer to learn the length and then to fill one
    // of that length.
    const int units = multiByteToWideChar(CP_UTF8, 0, in, count, nullptr, 0);
    if (units <= 0)
        return false;
    std::u16string wide(static_cast<size_t>(units), u'\0');
    if (multiByteToWideChar(CP_UTF8, 0, in, count, wide.data(), units) <= 0)
        return false;
    const int size = wideCharToMultiByte(CP_UTF8, 0, wide.data(), units, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return false;
    std::vector<char> out(static_cast<size_t>(size));
    if (wideCharToMultiByte(CP_UTF8, 0, wide.data(), units, out.data(), size, nullptr, nullptr) <= 0)
        return false;
    auto stream = std::make_unique<MemoryStream>();
    // Sizing does not move the position, so the write starts at 0 and fills the content exactly.
    stream->setSize(out.size());
    stream->write(out.data(), out.size());
    // The one change to args, made last: a repair that gives up earlier leaves them as they were.
    args.repairedStream = std::move(stream);
    return true;
}

} // namespace

MemoryStream *DecodeTextArgs::getStream()
{
    // Null here does not mean that there is no input, so testedBytes looks at bytes first.
    if (bytes)
        return nullptr;
    if (callerStream)
        return callerStream;
    if (!ownedStream && fileName) {
        auto stream = std::make_unique<MemoryStream>();
        stream->loadFromFile(fileName);
        // Stored after loading: if loadFromFile throws, ownedStream stays empty and the next call
        // tries the file again.
        ownedStream = std::move(stream);
    }
    return ownedStream.get();
}

// Returns the offset of the lead byte of the first ill-formed sequence, with position counting
// from 1 inside that sequence. For E2 28 A1 at offset 5 the result is 5 and position is 2, since
// 28 lies below 80. Well-formed input also returns 0, so success shows in the null message.
uint32_t validateUtf8(const uint8_t *bytes, uint32_t count, const char16_t **message, int *position)
{
    *message = nullptr;
    *position = 0;
    for (uint32_t o = 0; o < count;) {
        // Documents are mostly ASCII: sixteen such bytes are passed at once.
        if (count - o >= 16) {
            // Copied because the bytes at this offset need not be aligned for a 64-bit read.
            uint64_t two[2];
            std::memcpy(two, bytes + o, sizeof two);
            // The mask picks the top bit of each byte, which ASCII leaves clear. If one is set,
            // the code below handles a single sequence and the loop then tries sixteen again.
            if (((two[0] | two[1]) & 0x8080808080808080ull) == 0) {
                o += 16;
                continue;
            }
        }
        const uint8_t b = bytes[o];
        if (b < 0x80) {
            ++o;
            continue;
        }
        const LeadByte *lead = leadByteOf(b);
        if (!lead) {
            *message = kBadLeadByte;
            *position = 1;
            return o;
        }
        // Compares the index of the sequence's last byte with the count, in 64 bits so that the
        // sum cannot wrap. Three bytes starting at offset 8 of 10 need index 10 and are missing
        // one. This comes before the loop below, which then reads within the input.
        if (uint64_t(o) + lead->length - 1 >= count) {
            *message = lead->missing;
            *position = 1;
            return o;
        }
        for (int k = 1; k < lead->length; ++k) {
            const uint8_t next = bytes[o + k];
            const uint8_t min = k == 1 ? lead->secondMin : 0x80;
            const uint8_t max = k == 1 ? lead->secondMax : 0xBF;
            if (next < min || next > max) {
                *message = lead->wrong[k - 1];
                *position = k + 1;
                return o;
            }
        }
        o += lead->length;
    }
    return 0;
}

bool checkTextBytes(DecodeTextArgs &args)
{
    // Results of an earlier run are dropped first, so the same args can be tested again.
    args.resultFlags = 0;
    args.errorStatus.reset();
    if (forbidsZeroBytes(args.codePage)) {
        const ByteSpan bytes = testedBytes(args);
        for (uint32_t i = 0; i < bytes.count; ++i) {
            if (bytes.data[i] == 0) {
                args.resultFlags |= DecodeTextArgs::kHasZeroByte;
                errorStatusOf(args).set(ErrorStoreW::kTextOnlyCode, u"The document contains one or more NULL bytes.");
                return false;
            }
        }
        return true;
    }
    // Code pages outside both groups pass without their bytes being fetched, so a file name is not
    // opened for them here.
    if (args.codePage != CP_UTF8)
        return true;
    const ByteSpan bytes = testedBytes(args);
    const char16_t *message = nullptr;
    int position = 0;
    const uint32_t offset = validateUtf8(bytes.data, bytes.count, &message, &position);
    // The offset cannot decide this: 0 is also the answer when the very first byte is bad.
    if (!message)
        return true;
    std::u16string text;
    if (!(args.flags & DecodeTextArgs::kOmitUtf8Prefix))
        text = kUtf8Prefix;
    // Room for the ten digits of the largest 32-bit offset. to_chars writes no ending zero, hence
    // the append up to r.ptr.
    char digits[16];
    const auto r = std::to_chars(digits, digits + sizeof digits, offset);
    text += u"Found bad byte(s) at position ";
    text.append(digits, r.ptr);
    text += u". ";
    text += message;
    errorStatusOf(args).set(ErrorStoreW::kTextOnlyCode, text.c_str());
    return false;
}

// True means that the bytes passed the test or that repairedStream holds a usable copy; in the
// second case errorStatus is set as well.
bool decodeText(DecodeTextArgs &args)
{
    if (checkTextBytes(args))
        return true;
    const ByteSpan bytes = testedBytes(args);
    if (args.codePage == CP_UTF8 && (args.flags & DecodeTextArgs::kRepairUtf8) && repairUtf8(args, bytes))
        return true; // the status keeps the message of the test
    std::u16string text;
    // 1F 8B opens a gzip file. As UTF-8 it fails at the second byte, and this hint then replaces
    // the message about byte positions.
    if (bytes.count >= 2 && bytes.data[0] == 0x1F && bytes.data[1] == 0x8B) {
        text = kEncodingProblem;
        text += kGzipHint;
    } else if (args.errorStatus && args.errorStatus->text()) {
        // Copied out before set below overwrites the status that it comes from.
        text = args.errorStatus->text()->toU16();
    } else {
        text = kEncodingProblem;
    }
    errorStatusOf(args).set(ErrorStoreW::kTextOnlyCode, text.c_str());
    return false;
}

} // namespace vtl
