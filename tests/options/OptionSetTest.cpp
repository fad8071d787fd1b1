/*
 * Checks how option values are looked up across the groups of an OptionSet, either by a named
 * flag, which pairs a group with a mask, or by a numeric identifier. The tests set words directly
 * in the groups and read them back through the lookups, so a wrong mapping shows as a wrong value
 * or address. The last test goes through a message engine, which reaches the same options by
 * pointer and has fixed answers for the time before one is set.
 */
#include "messages/MsgEngine.h"
#include "options/OptionSet.h"
#include "support/TestUtil.h"

#include <functional>

namespace vtl::test {
namespace {

// Each named flag addresses the word of its group and nothing else.
TEST(OptionSetTest, NamedFlagsReadTheirGroupsWord)
{
    const struct {
        const char *name;
        OptionFlag flag;
        // Returns a reference to the word, because every case works on a fresh OptionSet and has
        // to change the word inside it.
        std::function<uint32_t &(OptionSet &)> word;
    } cases[] = {
        {"ASP text", optflag::kIgnoreTextInPercents,
         [](OptionSet &o) -> uint32_t & { return o.validator.validatorFlags; }},
        {"extended", optflag::kExtendedMessages, [](OptionSet &o) -> uint32_t & { return o.validator.outputFlags; }},
        {"references", optflag::kHexadecimalReferences,
         [](OptionSet &o) -> uint32_t & { return o.validator.entityFlags; }},
        {"logging", optflag::kLogging, [](OptionSet &o) -> uint32_t & { return o.logging.flags; }},
        {"accessibility", optflag::kAccessibility,
         [](OptionSet &o) -> uint32_t & { return o.validator.validatorFlags2; }},
        {"css", optflag::kCssInHtml, [](OptionSet &o) -> uint32_t & { return o.validator.styleCheckerFlags; }},
        {"tidy", optflag::kTidyMessages, [](OptionSet &o) -> uint32_t & { return o.tidy.flags; }},
        {"nsgmls", optflag::kNsgmlsMessages, [](OptionSet &o) -> uint32_t & { return o.nsgmls.flags; }},
        {"php", optflag::kPhpMessages, [](OptionSet &o) -> uint32_t & { return o.php.flags; }},
        {"lint", optflag::kJavaScriptLint, [](OptionSet &o) -> uint32_t & { return o.javaScriptLint.flags; }},
        {"keywords", optflag::kKeywordDensity, [](OptionSet &o) -> uint32_t & { return o.searchEngine.flags; }},
        {"mobile", optflag::kMobileAdvice, [](OptionSet &o) -> uint32_t & { return o.mobile.flags; }},
        {"security", optflag::kSecurityAdvice, [](OptionSet &o) -> uint32_t & { return o.security.flags; }},
        {"wcag 2", optflag::kWcag20, [](OptionSet &o) -> uint32_t & { return o.validator.validatorFlags3; }},
    };
    for (const auto &c : cases) {
        OptionSet options;
        uint32_t &word = c.word(options);
        // All bits but the flag's own are set first, so a lookup with too wide a mask answers true
        // and fails. A mask of 0x8, for instance, would leave 0xFFFFFFF7. The second round sets
        // just the mask.
        word = ~c.flag.mask;
        EXPECT_FALSE(options.isSet(c.flag)) << c.name;
        word = c.flag.mask;
        EXPECT_TRUE(options.isSet(c.flag)) << c.name;
        // Comparing addresses shows that the caller gets the word itself, so a write through the
        // pointer changes the option.
        EXPECT_EQ(options.maskWord(c.flag.group, c.flag.mask), &word) << c.name;
    }
}

TEST(OptionSetTest, FlagValuesAnswerAsTheGetter)
{
    OptionSet options;
    options.validator.outputFlags = 0x12345678;
    // The HTTP word is set to 0 below, so the answer 1 for mask 0x2 can only come from this word:
    // that identifier takes some bits from another group.
    options.linkChecking.flags = 0x2;
    *options.httpFlags() = 0;
    const struct {
        int32_t id;
        uint32_t mask;
        int32_t expected;
    } cases[] = {
        {VTL_VF_OUTPUT_WORD, 0, 0x12345678}, // a word identifier gives the word
        {VTL_VF_OUTPUT, 0x8, 1},             // 0x12345678 has bit 0x8
        {VTL_VF_OUTPUT, 0x1, 0},
        {VTL_VF_HTTP, 0x2, 1}, // the link checker's bit of the HTTP group
        {VTL_VF_HTTP, 0x4, 0},
        {VTL_VF_RESERVED_1036, 1, -1},
        {VTL_VF_PROGRAM_FLAG, 0, OptionSet::kBadProgramFlag},
        {1999, 1, OptionSet::kBadFlagId},
    };
    for (const auto &c : cases)
        EXPECT_EQ(options.flagValue(c.id, c.mask), c.expected) << c.id << " " << c.mask;
}

TEST(OptionSetTest, IntegerOptionsOfTheGroupsOnly)
{
    OptionSet options;
    options.validator.maximumErrors = 17;
    options.tidy.timeout = 9;
    int32_t value = -1;
    ASSERT_TRUE(options.integerValue(VTL_VI_MAXIMUM_ERRORS, value));
    EXPECT_EQ(value, 17);
    ASSERT_TRUE(options.integerValue(VTL_VI_TIDY_TIMEOUT, value));
    EXPECT_EQ(value, 9);
    // The configuration store's and the message-ID configuration's values are the handle's.
    value = -1;
    EXPECT_FALSE(options.integerValue(VTL_VI_PROGRAM_COUNT, value));
    EXPECT_FALSE(options.integerValue(VTL_VI_HAS_MSGID_CONFIGURATION, value));
    EXPECT_EQ(value, -1);
}

// The message store reads the options object of its engine; a handle number without one reads
// as the getter's bad handle did.
TEST(OptionSetTest, MessageStoreEngineReadsItsOptions)
{
    // Declared before the engine because the engine keeps its address; locals are destroyed in
    // reverse order, so the options outlive it.
    OptionSet options;
    options.validator.outputFlags = 0;
    options.validator.maximumWarnings = 4;
    MsgEngineBase engine;
    EXPECT_FALSE(engine.validatorFlag(optflag::kShowWarnings));
    EXPECT_EQ(engine.validatorInteger(VTL_VI_MAXIMUM_WARNINGS), 0);
    engine.validatorHandle = 5;
    // With a handle number but no options a flag reads as true while an integer reads as the error
    // -2, so callers can't take a true flag as proof of valid options.
    EXPECT_TRUE(engine.validatorFlag(optflag::kShowWarnings));
    EXPECT_EQ(engine.validatorInteger(VTL_VI_MAXIMUM_WARNINGS), -2);
    engine.validatorOptions = &options;
    EXPECT_FALSE(engine.validatorFlag(optflag::kShowWarnings));
    // Changed after the pointer was set: the engine reads the live word and holds no copy.
    options.validator.outputFlags = optflag::kShowWarnings.mask;
    EXPECT_TRUE(engine.validatorFlag(optflag::kShowWarnings));
    EXPECT_EQ(engine.validatorInteger(VTL_VI_MAXIMUM_WARNINGS), 4);
    EXPECT_EQ(engine.validatorInteger(VTL_VI_PROGRAM_COUNT), -3);
}

} // namespace
} // namespace vtl::test
