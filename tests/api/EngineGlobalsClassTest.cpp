/*
 * Checks the services of the engine state: the two rings that keep returned strings alive, the
 * main-thread test, and its role as the installed context. A kept string stays valid until enough
 * later strings have come round to its slot, so the tests count calls exactly.
 */
#include "api/ConfigClass.h"
#include "api/HandleTable.h"
#include "platform/settings/EngineContext.h"
#include "support/AttachedEngine.h"
#include "vantrel/vtl.h"

#include <string>
#include <thread>
#include <vector>

namespace vtl::test {
namespace {

using EngineStateTest = AttachedEngine;

TEST_F(EngineStateTest, RingKeepsTheLast1024WideStrings)
{
    std::vector<const char16_t *> kept;
    // The bound is inclusive, so 1025 strings are kept and kept[0] no longer holds its own text;
    // the check below therefore starts at 1.
    for (int i = 0; i <= EngineGlobalsClass::kRingSize; ++i) {
        const std::u16string text = u"text " + StrStoreW(int32_t(i)).toU16();
        kept.push_back(state().keepWideString(text.c_str()));
        // The caller's text dies at the end of each round, so the ring must return a copy.
        EXPECT_NE(kept.back(), text.c_str());
    }
    // The 1025th string took the first one's slot; the 1024 after it are intact.
    for (int i = 1; i <= EngineGlobalsClass::kRingSize; ++i)
        ASSERT_EQ(u8(kept[size_t(i)]), "text " + std::to_string(i));
}

TEST_F(EngineStateTest, NarrowRingConvertsToWindows1252)
{
    // The accented e and the euro sign have Windows-1252 bytes, E9 and 80; the Chinese character
    // has none and becomes a question mark.
    EXPECT_STREQ(state().keepNarrowString(u"caf\u00e9 \u20ac \u4e00"), "caf\xe9 \x80 ?");
    const StrStoreW wide(u"abc");
    EXPECT_EQ(u8(state().keepWideString(wide)), "abc");
}

TEST_F(EngineStateTest, EmptyAndNullTextsDoNotUseTheRings)
{
    EXPECT_EQ(state().keepWideString(static_cast<const char16_t *>(nullptr)), nullptr);
    EXPECT_EQ(state().keepNarrowString(nullptr), nullptr);
    const char16_t *empty = state().keepWideString(u"");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(*empty, 0);
    // Both overloads answer an empty text with the same pointer.
    EXPECT_EQ(state().keepWideString(StrStoreW()), empty);
    const char *narrowEmpty = state().keepNarrowString(u"");
    ASSERT_NE(narrowEmpty, nullptr);
    EXPECT_EQ(*narrowEmpty, 0);
    // Neither advanced a ring: the next kept string is still in slot 0, so 1023 more leave it.
    const char16_t *first = state().keepWideString(u"first");
    for (int i = 0; i < EngineGlobalsClass::kRingSize - 1; ++i)
        state().keepWideString(u"x");
    EXPECT_EQ(u8(first), "first");
}

TEST_F(EngineStateTest, MainThreadIsTheProcessesFirstThread)
{
    EXPECT_TRUE(state().isMainThread());
    // Starts as true, so the check passes only if the thread really stored false.
    bool other = true;
    std::thread([&] { other = state().isMainThread(); }).join();
    EXPECT_FALSE(other);
}

// The folders below the exports see the engine state only as the installed context.
TEST_F(EngineStateTest, IsTheContextThatLowerFoldersSee)
{
    ASSERT_EQ(engineContext(), &state());
    StrStoreW file;
    dataFolderFile(file, u"log.txt");
    EXPECT_EQ(u8(file), u8(state().dataFolder) + "/log.txt");

    const int32_t h = VTLGetNewHandle(VTL_NEW_VALIDATOR);
    ASSERT_GE(h, 0);
    const auto *validator = static_cast<ConfigClass *>(findHandle(h, ValidatorBaseClass::kValidator));
    ASSERT_NE(validator, nullptr);
    const EngineContext &context = state();
    EXPECT_TRUE(context.isValidatorHandle(h, validator));
    EXPECT_FALSE(context.isValidatorHandle(h + 1, validator));
    EXPECT_FALSE(context.isValidatorHandle(h, nullptr));
    VTLFreeHandle(h, 0);
    // The validator pointer no longer leads to an object here, and the freed handle must not be
    // accepted with it.
    EXPECT_FALSE(context.isValidatorHandle(h, validator));
}

} // namespace
} // namespace vtl::test
