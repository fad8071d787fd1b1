/*
 * Round-trips text through scrambleRegistryText and unscrambleRegistryText, then feeds the second
 * one strings that are not whole tokens. The helpers start each output at "old" and the status at
 * 99, so a call that leaves either unwritten fails the checks. Status 0 goes with a token that was
 * read, 1 with a string handed back as it was.
 */
#include "platform/settings/Scramble.h"

#include "core/StrStoreW.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <string>

namespace vtl {
namespace {

using test::u8;

std::u16string unscrambled(const std::u16string &stored, uint32_t &status)
{
    StrStoreW out(u"old");
    status = 99;
    unscrambleRegistryText(StrStoreW(stored), out, &status);
    return out.toU16();
}

std::u16string scrambled(const std::u16string &text)
{
    StrStoreW out(u"old");
    return scrambleRegistryText(StrStoreW(text), out).toU16();
}

TEST(Scramble, TokensReadBackToTheirText)
{
    const std::u16string texts[] = {u"", u"secret", u"p\u00E4ssw\u00F6rd \u20AC", u"\U0001F600 {s:}",
                                    std::u16string(1000, u'x')};
    for (const std::u16string &text : texts) {
        SCOPED_TRACE(u8(text.substr(0, 20)));
        const std::u16string token = scrambled(text);
        EXPECT_NE(token, text);
        // An empty text is found at position 0 of any string, so this check would fail for it.
        if (!text.empty()) {
            EXPECT_EQ(token.find(text), std::u16string::npos);
        }
        for (char16_t c : token)
            EXPECT_TRUE(c > 0x20 && c < 0x7F) << int(c);
        // The helper overwrites this 0 with 99 before the call, so the 0 expected below must come
        // from the call itself.
        uint32_t status = 0;
        EXPECT_EQ(u8(unscrambled(token, status)), u8(text));
        EXPECT_EQ(status, 0u);
    }
}

TEST(Scramble, EveryWriteGivesAnotherToken)
{
    const std::u16string first = scrambled(u"secret"), second = scrambled(u"secret");
    EXPECT_NE(first, second);
    uint32_t status = 0;
    EXPECT_EQ(unscrambled(second, status), u"secret");
    EXPECT_EQ(status, 0u);
}

TEST(Scramble, AnythingElseComesBackUnchanged)
{
    const std::u16string token = scrambled(u"secret");
    const std::u16string prefix = token.substr(0, 3);
    const std::u16string closing(1, token.back());
    // The 4 is the three prefix units plus the one closing unit.
    const std::u16string body = token.substr(3, token.size() - 4);

    std::u16string changed = token;
    changed[3] = changed[3] == u'A' ? u'B' : u'A'; // the first stream byte carries text, not filler

    // Dropping four units from the body keeps its length modulo 4, dropping one does not, and the
    // "!!!!" case keeps the full length.
    const std::u16string notTokens[] = {
        u"",
        u"plain text",
        prefix,
        prefix + closing,
        token.substr(0, token.size() - 1),
        token.substr(1),
        prefix + body.substr(4) + closing,
        prefix + body.substr(0, body.size() - 1) + closing,
        prefix + body.substr(0, body.size() - 4) + u"!!!!" + closing,
        prefix + u"\u00E9" + body.substr(1) + closing,
        changed,
    };
    for (const std::u16string &stored : notTokens) {
        SCOPED_TRACE(u8(stored));
        uint32_t status = 0;
        EXPECT_EQ(u8(unscrambled(stored, status)), u8(stored));
        EXPECT_EQ(status, 1u);
    }

    // The status is optional, and the output may be the stored string itself.
    StrStoreW same(token);
    unscrambleRegistryText(same, same);
    EXPECT_EQ(u8(same), "secret");
    StrStoreW plain(u"plain");
    unscrambleRegistryText(plain, plain);
    EXPECT_EQ(u8(plain), "plain");
}

TEST(Scramble, TextWithAZeroUnitReadsBackEmpty)
{
    // Without the explicit length 3 the string would end at the zero unit and hold only "a".
    const std::u16string withZero(u"a\0b", 3);
    StrStoreW token;
    scrambleRegistryText(StrStoreW(std::u16string_view(withZero)), token);
    uint32_t status = 0;
    // The result is empty rather than "a" or the token, though the status still reports success.
    EXPECT_EQ(unscrambled(token.toU16(), status), u"");
    EXPECT_EQ(status, 0u);
}

} // namespace
} // namespace vtl
