/*
 * Checks conversion between 8-bit code pages and UTF-16, both through the two plain conversion
 * functions and through the StrStoreW methods that decode, append, encode and take over buffers.
 * The plain functions follow a two-step use: a call without an output buffer returns the size, and
 * a second call fills a buffer of that size. A result of 0 from them stands for failure as well as
 * for empty input, whereas decoding into a string reports an unknown code page as -1. Other tests
 * cover charset names, converters used by several threads, and what is left untouched when memory
 * runs out.
 */
#include "core/CodePage.h"
#include "core/Memory.h"
#include "core/StrStoreW.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace vtl;
using vtl::test::u8;

namespace {

// Sizes first, then converts into a string of exactly that size and checks that both calls agree.
// used receives the flag of the second call, so it describes the real conversion.
std::string encode(int codePage, std::u16string_view text, const char *defaultChar = nullptr, bool *used = nullptr)
{
    int size = wideCharToMultiByte(codePage, 0, text.data(), int(text.size()), nullptr, 0, defaultChar, used);
    std::string out(size_t(size), '\0');
    int written = wideCharToMultiByte(codePage, 0, text.data(), int(text.size()), out.data(), size, defaultChar, used);
    EXPECT_EQ(written, size);
    return out;
}

// The reverse of encode(). The second call is left out when the size is 0, because a zero output
// size asks for a size and 0 may also mean that the input was refused.
std::u16string decode(int codePage, std::string_view bytes, uint32_t flags = 0)
{
    int size = multiByteToWideChar(codePage, flags, bytes.data(), int(bytes.size()), nullptr, 0);
    std::u16string out(size_t(size), u'\0');
    if (size) {
        EXPECT_EQ(multiByteToWideChar(codePage, flags, bytes.data(), int(bytes.size()), out.data(), size), size);
    }
    return out;
}

} // namespace

TEST(CodePage, KnownEncodings)
{
    struct Case {
        int codePage;
        std::u16string text;
        std::string bytes;
    };
    // Rows are checked in both directions, so a row must be an exact round trip; lossy text
    // belongs in the substitution test. Strings holding zero bytes need an explicit length, or
    // they would end at the first zero. In UTF-7 the bits of U+4E00 split into 19, 32 and 0, which
    // base64 writes as TgA between + and -. Code page 50220 wraps its two-byte characters in
    // escape sequences that switch the character set and back.
    const Case cases[] = {
        {CP_ACP, u"\u20ac\u00e9\u0081", "\x80\xe9\x81"}, // the undefined bytes are C1 units
        {1252, u"\u201cq\u201d", "\x93q\x94"},
        {CP_OEMCP, u"\u00e9\u2502", "\x82\xb3"},
        {437, u"\u00c7", "\x80"},
        {65001, u"a\u00e9\u20ac\U0001F600", "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"},
        {1200, u"a\u4e00", std::string("a\0\x00\x4e", 4)},
        {1201, u"a\u4e00", std::string("\0a\x4e\x00", 4)},
        {12000, u"a", std::string("a\0\0\0", 4)},
        {28591, u"\u0080\u00ff", "\x80\xff"},
        {28592, u"\u0104", "\xa1"},
        {28595, u"\u0416", "\xb6"},
        {28605, u"\u20ac", "\xa4"},
        {20127, u"abc", "abc"},
        {1250, u"\u0160", "\x8a"},
        {1251, u"\u0416", "\xc6"},
        {1253, u"\u03a9", "\xd9"},
        {1255, u"\u05d0", "\xe0"},
        {1256, u"\u0627", "\xc7"},
        {874, u"\u0e01", "\xa1"},
        {850, u"\u00c7", "\x80"},
        {866, u"\u0416", "\x86"},
        {20866, u"\u0416", "\xf6"},
        {21866, u"\u0454", "\xa4"},
        {932, u"\u3042", "\x82\xa0"},
        {936, u"\u4e2d", "\xd6\xd0"},
        {949, u"\uac00", "\xb0\xa1"},
        {950, u"\u4e2d", "\xa4\xa4"},
        {51932, u"\u3042", "\xa4\xa2"},
        {54936, u"\U0001F600", "\x94\x39\xfc\x36"},
        {50220, u"a\u3042", "a\x1b$B$\"\x1b(B"},
        {65000, u"a\u4e00", "a+TgA-"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(encode(c.codePage, c.text), c.bytes) << "code page " << c.codePage;
        EXPECT_EQ(u8(decode(c.codePage, c.bytes)), u8(c.text)) << "code page " << c.codePage;
    }
}

TEST(CodePage, SizingAndFailures)
{
    // -1 counts the terminator.
    EXPECT_EQ(multiByteToWideChar(1252, 0, "abc", -1, nullptr, 0), 4);
    // U+00E9 takes two bytes in UTF-8, and the terminator makes three.
    EXPECT_EQ(wideCharToMultiByte(65001, 0, u"\u00e9", -1, nullptr, 0, nullptr, nullptr), 3);

    // Three characters do not fit in two units. The result is 0 and not a partial count, for UTF-8
    // as well as for a single-byte page.
    char16_t small[2];
    EXPECT_EQ(multiByteToWideChar(65001, 0, "abc", 3, small, 2), 0);
    EXPECT_EQ(multiByteToWideChar(1252, 0, "abc", 3, small, 2), 0);
    char bytes[2];
    EXPECT_EQ(wideCharToMultiByte(1251, 0, u"abc", 3, bytes, 2, nullptr, nullptr), 0);

    EXPECT_EQ(multiByteToWideChar(99, 0, "abc", 3, nullptr, 0), 0);
    EXPECT_EQ(wideCharToMultiByte(99, 0, u"abc", 3, nullptr, 0, nullptr, nullptr), 0);
    // Empty input, null input and an unknown code page give the same 0, so the result alone does
    // not tell them apart; isValidCodePage() answers for the page.
    EXPECT_EQ(multiByteToWideChar(65001, 0, "abc", 0, nullptr, 0), 0);
    EXPECT_EQ(multiByteToWideChar(65001, 0, nullptr, 3, nullptr, 0), 0);
    EXPECT_FALSE(isValidCodePage(99));
    EXPECT_TRUE(isValidCodePage(CP_ACP));
    EXPECT_TRUE(isValidCodePage(54936));
}

TEST(CodePage, InvalidInputIsSubstitutedUnlessStrict)
{
    // The bad byte becomes one U+FFFD and decoding resumes with the next byte. The literal is
    // split because b would otherwise be read as a further hex digit of the escape.
    EXPECT_EQ(u8(decode(65001, "a\xff"
                               "b")),
              u8(u"a\ufffdb"));
    // A sequence cut short after two good bytes gives one U+FFFD for both, and the letter that
    // interrupted it is kept.
    EXPECT_EQ(u8(decode(65001, "\xe2\x82"
                               "a")),
              u8(u"\ufffda"));
    EXPECT_EQ(u8(decode(65001, "\xed\xa0\x80")), u8(u"\ufffd\ufffd\ufffd")); // no encoded surrogates
    EXPECT_EQ(multiByteToWideChar(65001, MB_ERR_INVALID_CHARS, "a\xff", 2, nullptr, 0), 0);
    // 0x82 is a lead byte in code page 932; without its second byte strict decoding fails.
    EXPECT_EQ(multiByteToWideChar(932, MB_ERR_INVALID_CHARS, "a\x82", 2, nullptr, 0), 0);
    EXPECT_EQ(multiByteToWideChar(65001, MB_ERR_INVALID_CHARS, "ab", 2, nullptr, 0), 2);

    bool used = true;
    // With no default character given, a question mark stands in: U+0416 exists in 1251 as 0xC6,
    // U+00E9 does not.
    EXPECT_EQ(encode(1251, u"\u0416\u00e9", nullptr, &used), "\xc6?");
    EXPECT_TRUE(used);
    EXPECT_EQ(encode(1252, u"a\u4e00", "#", &used), "a#");
    EXPECT_TRUE(used);
    EXPECT_EQ(encode(932, u"\u3042\u00e9", "*", &used), "\x82\xa0*");
    EXPECT_TRUE(used);
    // used is still true from the conversion before, so this shows that a clean conversion clears
    // the flag and does not merely leave it alone.
    EXPECT_EQ(encode(1252, u"abc", nullptr, &used), "abc");
    EXPECT_FALSE(used);
    // The Unicode code pages substitute U+FFFD for a lone surrogate and report nothing.
    const char16_t lone[] = {u'a', 0xD800, u'b'};
    EXPECT_EQ(encode(65001, std::u16string_view(lone, 3), nullptr, &used), "a\xef\xbf\xbd"
                                                                           "b");
    EXPECT_FALSE(used);
    // The strict flag turns the lone surrogate into a failure even when only the size is asked
    // for.
    EXPECT_EQ(wideCharToMultiByte(65001, WC_ERR_INVALID_CHARS, lone, 3, nullptr, 0, nullptr, nullptr), 0);
}

TEST(CodePage, ConvertersAreNotSharedBetweenThreads)
{
    // ISO-2022-JP keeps a state between bytes: one converter used by two threads at once garbles.
    const std::string bytes = "a\x1b$B$\"$$\x1b(Bz";
    // The escape ESC $ B switches to two-byte characters, the pairs 24 22 and 24 24 give U+3042
    // and U+3044, and ESC ( B returns to ASCII for the z. A converter that lost its state would
    // read the pairs as plain ASCII.
    const std::u16string expected = u"a\u3042\u3044z";
    ASSERT_EQ(u8(decode(50220, bytes)), u8(expected));
    // The threads only add to this counter, and the comparison with 0 waits until they have been
    // joined.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            // Four threads with 300 rounds make 1200 conversions, enough overlap for a shared
            // converter to show itself.
            for (int i = 0; i < 300; ++i)
                wrong += decode(50220, bytes) != expected;
        });
    // Joining comes before the release below, so no thread is converting while the kept converters
    // are closed.
    for (std::thread &t : threads)
        t.join();
    EXPECT_EQ(wrong, 0);
    // The kept converters go at unload; the next conversion opens one again.
    releaseCodePageConverters();
    EXPECT_EQ(u8(decode(50220, bytes)), u8(expected));
}

TEST(CodePage, CharsetNames)
{
    struct Case {
        const char16_t *name;
        int codePage;
    };
    // Case is ignored but the whole name must match: a trailing space or a mere prefix gives -1.
    // Without a suffix, utf-16 and utf-32 mean the big-endian pages 1201 and 12001; the le names
    // select 1200 and 12000.
    const Case cases[] = {
        {u"utf-8", 65001},
        {u"UTF-8", 65001},
        {u"utf-16", 1201},
        {u"Utf-16LE", 1200},
        {u"shift_jis", 932},
        {u"SHIFT-JIS", 932},
        {u"utf-32", 12001},
        {u"utf-32le", 12000},
        {u"windows-1258", 1258},
        {u"iso-8859-15", 28605},
        {u"us-ascii", 20127},
        {u"utf-8 ", -1},
        {u"utf", -1},
        {u"latin1", -1},
        {u"", -1},
        {nullptr, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(getCodePageFromCharsetName(c.name), c.codePage) << (c.name ? u8(c.name) : "null");

    struct Reverse {
        int codePage;
        const char16_t *name;
    };
    // Both spellings of Shift JIS lead to 932, but the way back yields the one with the hyphen.
    // Code page 437 can be converted and still has no charset name, so null does not mean that a
    // page is unsupported.
    const Reverse reverse[] = {
        {1201, u"utf-16"},       {932, u"shift-jis"}, {12001, u"utf-32"},    {65001, u"utf-8"},
        {1258, u"windows-1258"}, {437, nullptr},      {1252 + 100, nullptr},
    };
    for (const Reverse &r : reverse) {
        const char16_t *name = getCharsetNameFromCodePage(r.codePage);
        // Null is compared as a pointer, because a string_view must not be built from a null
        // pointer. The "(null)" text below serves the same end when a name was expected but none
        // came.
        if (!r.name) {
            EXPECT_EQ(name, nullptr) << r.codePage;
        } else {
            EXPECT_EQ(std::u16string_view(name ? name : u"(null)"), r.name) << r.codePage;
        }
    }
}

TEST(CodePage, CharsetFromContentType)
{
    struct Case {
        const char16_t *text;
        std::u16string expected;
    };
    // The search ignores case and wants "charset=" without a space before the equals sign. It is a
    // plain substring search, so xcharset= matches too. The value loses its single or double
    // quotes and ends at a semicolon.
    const Case cases[] = {
        {u"text/html; Charset=UTF-8", u"UTF-8"},
        {u"text/plain", u""},
        {u"text/html; charset=\"utf-8\"", u"utf-8"},
        {u"text/html; charset='utf-8'", u"utf-8"},
        {u"text/html;charset=Shift_JIS", u"Shift_JIS"},
        {u"text/html; charset=\"\"", u""},
        {u"text/html; CHARSET=iso-8859-1; q=1", u"iso-8859-1"},
        {u"charset=windows-1252", u"windows-1252"},
        {u"charset = utf-8", u""},
        {u"xcharset=koi8-r", u"koi8-r"},
        {nullptr, u""},
    };
    for (const Case &c : cases) {
        // The earlier text proves that a header without a charset empties the string instead of
        // leaving the old value.
        StrStoreW s(u"previous");
        s.setCharsetFromContentType(c.text);
        EXPECT_EQ(s.view(), c.expected) << (c.text ? u8(c.text) : "null");
    }
    // The setter returns the string itself, so the result can be passed straight on; the temporary
    // lives until the whole expression has been evaluated.
    EXPECT_EQ(
        getCodePageFromCharsetName(StrStoreW().setCharsetFromContentType(u"text/html; Charset=UTF-8").getString()),
        65001);

    // The string's own text may be searched.
    StrStoreW own(u"text/css; charset=utf-8");
    // The argument points into the string's own buffer, so the charset must be taken out before
    // that text is overwritten or freed.
    own.setCharsetFromContentType(own.getString());
    EXPECT_EQ(own, u"utf-8");
}

TEST(CodePage, DecodingIntoTheString)
{
    struct Case {
        std::string bytes;
        int codePage;
        uint32_t flags;
        int64_t result;
        std::u16string text;
    };
    // A leading UTF-8 mark is dropped unless flag 2 is set, so the same five bytes give 2 units or
    // 3. The result is the number of units, including those after an embedded zero. An unknown
    // page gives -1 and empties the string, so its old text does not survive that error.
    const Case cases[] = {
        {"\xef\xbb\xbf"
         "ab",
         65001, 0, 2, u"ab"},
        {"\xef\xbb\xbf"
         "ab",
         65001, 2, 3, u"\ufeffab"},
        {"\xef\xbb\xbf"
         "ab",
         1252, 0, 2, u"ab"}, // the mark is looked for whatever the code page
        {"\xef\xbb\xbf", 65001, 0, 0, u""},
        {"", 65001, 0, 0, u""},
        {std::string("a\0b", 3), 65001, 0, 3, std::u16string(u"a\0b", 3)},
        {"\x80\x9f", 1252, 0, 2, u"\u20ac\u0178"},
        {"\xc6\xe9", 1251, 0, 2, u"\u0416\u0439"},
        {"\x82\xa0", 932, 0, 1, u"\u3042"},
        {"a\xff", 65001, 0, 2, u"a\ufffd"},
        {"abc", 99, 0, -1, u""},
    };
    for (const Case &c : cases) {
        StrStoreW s(u"old");
        EXPECT_EQ(s.setStringFromCodePage(c.bytes.data(), c.bytes.size(), c.codePage, c.flags), c.result)
            << "code page " << c.codePage << ": " << u8(c.text);
        EXPECT_EQ(u8(s), u8(c.text)) << "code page " << c.codePage;
        // The length is checked apart from the text, so a string that ended at an embedded zero
        // would be noticed.
        EXPECT_EQ(s.length(), int(c.text.size()));
    }

    // Replacing hands the converted block to the string: exactly length + 1 units.
    StrStoreW big(StrStoreW::Capacity{500});
    // The 500 units asked for are not kept: five characters and a terminator leave a capacity of
    // 6.
    EXPECT_EQ(big.setStringFromUtf8("hello", 5, 0), 5);
    EXPECT_EQ(big.capacity(), 6u);

    StrStoreW none(StrStoreW::Capacity{0});
    // Null bytes count as empty input even with a length of 5, so the result is 0 and not -1.
    EXPECT_EQ(none.setStringFromCodePage(nullptr, 5, 65001, 0), 0);
    EXPECT_TRUE(none.isEmpty());
}

TEST(CodePage, AppendingDecodedText)
{
    StrStoreW s(u"xyz");
    // Flag 1 appends. The result is the new total length, here 3 + 1, and not the number of units
    // added.
    EXPECT_EQ(s.setStringFromCodePage("\xc3\xa9", 2, 65001, 1), 4);
    EXPECT_EQ(s, u"xyz\u00e9");
    // Only the part before a 0 unit is appended.
    EXPECT_EQ(s.setStringFromCodePage("a\0b", 3, 65001, 1), 5);
    EXPECT_EQ(s, u"xyz\u00e9a");
    // Appending nothing keeps the text.
    EXPECT_EQ(s.setStringFromCodePage("", 0, 65001, 1), 0);
    EXPECT_EQ(s.setStringFromCodePage("\xef\xbb\xbf", 3, 65001, 1), 0);
    EXPECT_EQ(s, u"xyz\u00e9a");
}

TEST(CodePage, DecodingWithoutMemoryKeepsTheString)
{
    StrStoreW s(u"keep");
    // Makes an allocation fail while the object lives, so the conversion cannot get its block.
    vtl::mem::FailureScope fail(1);
    try {
        s.setStringFromUtf8("abc", 3, 0);
        FAIL() << "no exception";
    } catch (const EOutOfMemoryError &e) {
        // The message names setStringFromCodePage() although setStringFromUtf8() was called, since
        // the UTF-8 form passes its work on to it.
        EXPECT_EQ(e.message(), u"StrStoreW::setStringFromCodePage()");
    }
    // The old text must still be there, so the string may be changed only after the new block has
    // been obtained.
    EXPECT_EQ(s, u"keep");
}

TEST(CodePage, EightBitFormWithCache)
{
    // The caller owns the cache pointer: it starts as null, getStringA() puts its block there, and
    // the test releases it at the end.
    char *cache = nullptr;
    StrStoreW abc(u"abc");
    const char *first = abc.getStringA(cache, 1252);
    EXPECT_STREQ(first, "abc");
    EXPECT_EQ(first, cache);

    // An equal text keeps the cached block.
    StrStoreW same(u"abc");
    // A different string object with the same text gets the same address back, so the comparison
    // is by content.
    EXPECT_EQ(same.getStringA(cache, 1252), first);
    EXPECT_EQ(cache, first);

    StrStoreW other(u"abd\u20ac\u4e00");
    const char *second = other.getStringA(cache, CP_ACP);
    // In the default page U+20AC is the byte 0x80, while U+4E00 has no place there and becomes a
    // question mark.
    EXPECT_STREQ(second, "abd\x80?");
    EXPECT_EQ(cache, second);

    StrStoreW empty(u"");
    // An empty string gives an empty result without touching the cache, which still holds the
    // previous text.
    EXPECT_STREQ(empty.getStringA(cache, 1252), "");
    EXPECT_EQ(cache, second);

    StrStoreW utf8(u"\u00e9\U0001F600");
    EXPECT_STREQ(utf8.getStringA(cache, CP_UTF8), "\xc3\xa9\xf0\x9f\x98\x80");

    // Remembered to show that neither an unknown code page nor a lack of memory replaces the
    // cached block. The pointer stays valid, so the single release below is right after both
    // failures.
    char *kept = cache;
    try {
        abc.getStringA(cache, 99);
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), u"StrStoreW::getStringA(): WideCharToMultiByte() failed");
    }
    {
        vtl::mem::FailureScope fail(1);
        EXPECT_THROW(abc.getStringA(cache, 1252), EOutOfMemoryError);
    }
    EXPECT_EQ(cache, kept);
    mem::release(cache);
}

TEST(CodePage, EightBitSpans)
{
    const char *text = "caf\xe9 au lait";
    StrStoreW s(u"old");
    // The end pointer names the last character taken, not the one after it: text to text + 3 gives
    // four characters.
    s.setStringFromToA(text, text + 3);
    EXPECT_EQ(s, u"caf\u00e9");
    // A null end means up to the terminator, whereas a null start, tested next, gives an empty
    // string.
    s.setStringFromToA(text + 5, nullptr);
    EXPECT_EQ(s, u"au lait");
    s.setStringFromToA(nullptr, text);
    EXPECT_TRUE(s.isEmpty());
    s.setStringFromToA("", nullptr);
    EXPECT_TRUE(s.isEmpty());

    StrStoreW idle(StrStoreW::Capacity{4000});
    // An end before the start gives an empty string. The oversized buffer also shrinks from 4000
    // units to 1024, as it does below for a short text.
    idle.setStringFromToA(text + 1, text);
    EXPECT_TRUE(idle.isEmpty());
    EXPECT_EQ(idle.capacity(), 1024u);

    StrStoreW shortText(StrStoreW::Capacity{4000});
    shortText.setStringFromToA(text, text + 2);
    EXPECT_EQ(shortText, u"caf");
    EXPECT_EQ(shortText.capacity(), 1024u);
}

TEST(CodePage, AdoptingABuffer)
{
    StrStoreW s(u"old text");
    // The block comes from mem::allocate() because the string takes it over, and the test does not
    // release it. Four units leave room for three characters and a terminator, which copy() does
    // not write.
    auto *block = static_cast<char16_t *>(mem::allocate(4 * sizeof(char16_t)));
    std::u16string_view text = u"new";
    text.copy(block, 3);
    s.adoptBuffer(block, 3);
    EXPECT_EQ(s, u"new");
    // The same address shows that the block was taken over and not copied; its capacity is the
    // given length plus one.
    EXPECT_EQ(s.getString(), block);
    EXPECT_EQ(s.capacity(), 4u);
    // Adopting null empties the string but keeps the block it already has.
    s.adoptBuffer(nullptr, 0);
    EXPECT_TRUE(s.isEmpty());
    EXPECT_EQ(s.getString(), block);
}
