// Flag, integer and string values of a validator handle, driven through the exports.
#include "api/ConfigClass.h"
#include "api/HandleTable.h"
#include "support/ApiTestUtil.h"
#include "vantrel/vtl.h"

#include <functional>

namespace vtl::test {
namespace {

// Drives a validator handle through the exported getters and setters and compares each outcome
// with the fields of the configuration object behind it. The fixture makes a fresh handle for each
// test and looks up its ConfigClass, so a test can plant a value in a field and read it through an
// export, or set it through an export and inspect the field. Tables pair a numeric id with an
// accessor for its field, and loops run the same checks over every row. Failures are checked
// twice: by the returned code and by the report collected in notices, which therefore has to be
// cleared between expected failures.
class ValidatorValuesTest : public AttachedEngine {
protected:
    void SetUp() override
    {
        // The base set-up runs first, because the handle below is requested from the engine it
        // prepares.
        AttachedEngine::SetUp();
        h = VTLGetNewHandle(VTL_NEW_VALIDATOR);
        // A fatal failure here leaves SetUp early and GoogleTest then skips the test body, so no
        // test runs with a null config.
        ASSERT_GE(h, 0);
        // The cast has no run-time check. It relies on the handle having just been created with
        // VTL_NEW_VALIDATOR.
        config = static_cast<ConfigClass *>(findHandle(h));
    }

    int32_t h = -1;
    // Borrowed from the handle table: the fixture never deletes it. Writing through it bypasses
    // the exports, which is how the tests plant values.
    ConfigClass *config = nullptr;
};

using Word = std::function<uint32_t &(ConfigClass &)>;

// Pairs a flag id with the 32-bit word it addresses. The accessor takes the configuration as an
// argument because the tables are static, while each test has its own object.
struct FlagCase {
    int32_t id;
    Word word;
};

// Ids whose second argument is a bit mask. They are written as numbers, so the table pins the
// numeric ids themselves and not just the header's names. Each lambda spells out its reference
// return type; with a deduced type it would return a copy instead of the field.
const FlagCase maskCases[] = {
    {1000, [](ConfigClass &c) -> uint32_t & { return c.validator.validatorFlags; }},
    {1001, [](ConfigClass &c) -> uint32_t & { return c.validator.outputFlags; }},
    {1002, [](ConfigClass &c) -> uint32_t & { return c.validator.entityFlags; }},
    {1003, [](ConfigClass &c) -> uint32_t & { return c.general.flags; }},
    {1004, [](ConfigClass &c) -> uint32_t & { return *c.httpFlags(); }},
    {1005, [](ConfigClass &c) -> uint32_t & { return c.tools.flags; }},
    {1006, [](ConfigClass &c) -> uint32_t & { return c.logging.flags; }},
    {1021, [](ConfigClass &c) -> uint32_t & { return c.validator.validatorFlags2; }},
    {1022, [](ConfigClass &c) -> uint32_t & { return c.validator.styleCheckerFlags; }},
    {1029, [](ConfigClass &c) -> uint32_t & { return c.tidy.flags; }},
    {1030, [](ConfigClass &c) -> uint32_t & { return c.nsgmls.flags; }},
    {1031, [](ConfigClass &c) -> uint32_t & { return c.php.flags; }},
    {1032, [](ConfigClass &c) -> uint32_t & { return c.javaScriptLint.flags; }},
    {1033, [](ConfigClass &c) -> uint32_t & { return c.linkChecking.flags; }},
    {1034, [](ConfigClass &c) -> uint32_t & { return c.searchEngine.flags; }},
    {1035, [](ConfigClass &c) -> uint32_t & { return c.validator.validatorFlags3; }},
    {1037, [](ConfigClass &c) -> uint32_t & { return c.jsLint.flags; }},
    {1040, [](ConfigClass &c) -> uint32_t & { return c.mobile.flags; }},
    {1041, [](ConfigClass &c) -> uint32_t & { return c.linkChecking.flags2; }},
    {1042, [](ConfigClass &c) -> uint32_t & { return c.jsHint.flags; }},
    {1043, [](ConfigClass &c) -> uint32_t & { return c.validator.jsonCheckerFlags; }},
    {1045, [](ConfigClass &c) -> uint32_t & { return c.security.flags; }},
};

// Ids that address a whole word. Several share a field with the mask table: 1008 to 1014 reach the
// same words as 1000 to 1006, and 1044 the same as 1043. A change to one of those fields therefore
// shows through both ids.
const FlagCase wordCases[] = {
    {1008, [](ConfigClass &c) -> uint32_t & { return c.validator.validatorFlags; }},
    {1009, [](ConfigClass &c) -> uint32_t & { return c.validator.outputFlags; }},
    {1010, [](ConfigClass &c) -> uint32_t & { return c.validator.entityFlags; }},
    {1011, [](ConfigClass &c) -> uint32_t & { return c.general.flags; }},
    {1012, [](ConfigClass &c) -> uint32_t & { return *c.httpFlags(); }},
    {1013, [](ConfigClass &c) -> uint32_t & { return c.tools.flags; }},
    {1014, [](ConfigClass &c) -> uint32_t & { return c.logging.flags; }},
    {1015, [](ConfigClass &c) -> uint32_t & { return c.validator.programFlags; }},
    {1016, [](ConfigClass &c) -> uint32_t & { return c.validator.programFlags2; }},
    {1017, [](ConfigClass &c) -> uint32_t & { return c.validator.programFlags3; }},
    {1018, [](ConfigClass &c) -> uint32_t & { return c.validator.programFlags4; }},
    {1019, [](ConfigClass &c) -> uint32_t & { return c.validator.programFlags5; }},
    {1020, [](ConfigClass &c) -> uint32_t & { return c.validator.programFlags6; }},
    {1023, [](ConfigClass &c) -> uint32_t & { return c.validator.cssCheckerFlags; }},
    {1024, [](ConfigClass &c) -> uint32_t & { return c.validator.cssCheckerFlags2; }},
    {1025, [](ConfigClass &c) -> uint32_t & { return c.validator.cssCheckerFlags3; }},
    {1026, [](ConfigClass &c) -> uint32_t & { return c.validator.cssCheckerFlags4; }},
    {1027, [](ConfigClass &c) -> uint32_t & { return c.validator.cssCheckerFlags5; }},
    {1028, [](ConfigClass &c) -> uint32_t & { return c.validator.cssCheckerFlags6; }},
    {1044, [](ConfigClass &c) -> uint32_t & { return c.validator.jsonCheckerFlags; }},
};

// Reading answers 1 when at least one bit of the mask is set, not only when all are. Setting turns
// the mask's bits on or off and leaves the other bits alone.
TEST_F(ValidatorValuesTest, MaskIdentifiersTestAndChangeTheirWord)
{
    for (const FlagCase &c : maskCases) {
        SCOPED_TRACE(c.id);
        // Kept as a reference, so the later comparisons see what the exports wrote into the
        // configuration.
        uint32_t &word = c.word(*config);
        word = 0x00F0;
        // 0x0110 shares only bit 0x0010 with 0x00F0, and that is enough for 1. The next mask,
        // 0x0100, shares none and gives 0.
        EXPECT_EQ(VTLGetFlag(h, c.id, 0x0110), 1);
        EXPECT_EQ(VTLGetFlag(h, c.id, 0x0100), 0);
        // 0x00F0 with 0x0300 added is 0x03F0. Clearing 0x0030 afterwards leaves 0x03C0.
        EXPECT_EQ(VTLSetFlag(h, c.id, 0x0300, 1), 0);
        EXPECT_EQ(word, 0x03F0u);
        EXPECT_EQ(VTLSetFlag(h, c.id, 0x0030, 0), 0);
        EXPECT_EQ(word, 0x03C0u);
    }
    // The loop never clears the notices, so this one check covers every id in the table.
    EXPECT_TRUE(notices.notices().empty());
}

// For these ids the last argument of the setter is the new word, not an on/off switch, and the
// mask has no effect in either direction.
TEST_F(ValidatorValuesTest, WordIdentifiersReadAndSetTheWholeWordIgnoringTheMask)
{
    for (const FlagCase &c : wordCases) {
        SCOPED_TRACE(c.id);
        // A mask of 0 would change nothing if it were applied, yet the word becomes 0x1234.
        EXPECT_EQ(VTLSetFlag(h, c.id, 0, 0x1234), 0);
        EXPECT_EQ(c.word(*config), 0x1234u);
        // The top bit makes the returned int32_t negative, so a negative result from a word id is
        // not necessarily an error code. Applying the mask 0x10 would have given 0 here.
        c.word(*config) = 0x80000001u;
        EXPECT_EQ(VTLGetFlag(h, c.id, 0x10), int32_t(0x80000001u));
    }
    EXPECT_TRUE(notices.notices().empty());
}

// One id serves two words, and the mask decides which. Bits such as 0x8000 and 0x2 go to the link
// checking flags, while 0x20000 stays with the HTTP flags.
TEST_F(ValidatorValuesTest, HttpMaskWithLinkCheckBitsAddressesTheLinkCheckingFlags)
{
    *config->httpFlags() = 0;
    config->linkChecking.flags = 0x8000;
    // The HTTP word is 0 at this point, so the 1 can only come from bit 0x8000 of the link
    // checking flags.
    EXPECT_EQ(VTLGetFlag(h, VTL_VF_HTTP, 0x8002), 1);
    config->linkChecking.flags = 0;
    *config->httpFlags() = 0x20000;
    EXPECT_EQ(VTLGetFlag(h, VTL_VF_HTTP, 0x8002), 0);
    EXPECT_EQ(VTLGetFlag(h, VTL_VF_HTTP, 0x20000), 1);
    // The set follows the same routing as the read: bit 0x2 lands in the link checking word and
    // the HTTP word keeps its 0x20000.
    EXPECT_EQ(VTLSetFlag(h, VTL_VF_HTTP, 0x2, 1), 0);
    EXPECT_EQ(config->linkChecking.flags, 0x2u);
    EXPECT_EQ(*config->httpFlags(), 0x20000u);
}

// Here the second argument is a flag number, not a mask. Numbers map to words of 30 flags, lowest
// bit first: 151 is bit 0 and 180 is bit 29 of programFlags6.
TEST_F(ValidatorValuesTest, ProgramFlagsByNumber)
{
    // Both answers come from the state of a new handle: flag 600 starts set and flag 605 starts
    // clear.
    EXPECT_EQ(VTLGetFlag(h, VTL_VF_PROGRAM_FLAG, 600), 1);
    EXPECT_EQ(VTLGetFlag(h, VTL_VF_PROGRAM_FLAG, 605), 0);
    // Starting from an empty word makes the exact bit visible. 180 - 151 = 29, hence 1u << 29
    // below.
    config->validator.programFlags6 = 0;
    EXPECT_EQ(VTLSetFlag(h, VTL_VF_PROGRAM_FLAG, 180, 1), 0);
    EXPECT_EQ(config->validator.programFlags6, 1u << 29);
    EXPECT_EQ(VTLGetFlag(h, VTL_VF_PROGRAM_FLAG, 180), 1);
    // Setting 151 adds bit 0 next to bit 29. Clearing 180 then removes only bit 29, which leaves
    // 1.
    EXPECT_EQ(VTLSetFlag(h, VTL_VF_PROGRAM_FLAG, 151, 1), 0);
    EXPECT_EQ(VTLSetFlag(h, VTL_VF_PROGRAM_FLAG, 180, 0), 0);
    EXPECT_EQ(config->validator.programFlags6, 1u);
    // Number 500 is bit 0 of its own word. Clearing it turns 0x7FFFFFFF into 0x7FFFFFFE.
    EXPECT_EQ(VTLSetFlag(h, VTL_VF_PROGRAM_FLAG, 500, 0), 0);
    EXPECT_EQ(config->validator.programFlags500, 0x7FFFFFFEu);
    // Number 779 is bit 29 of the last CSS word: 0x7FFFFFFF without 0x20000000 is 0x5FFFFFFF.
    EXPECT_EQ(VTLSetFlag(h, VTL_VF_PROGRAM_FLAG, 779, 0), 0);
    EXPECT_EQ(config->validator.cssCheckerFlags6, 0x5FFFFFFFu);
    // A number outside the table reads as set.
    EXPECT_EQ(VTLGetFlag(h, VTL_VF_PROGRAM_FLAG, 181), 1);
    EXPECT_TRUE(notices.notices().empty());

    // These numbers lie just outside the valid ranges, for instance 181 after 180, and 499 and 530
    // on either side of 500 to 529. Reading 181 quietly gives 1, but setting it fails with -6 and
    // a report.
    for (uint32_t number : {181u, 499u, 530u, 599u, 780u}) {
        notices.clear();
        EXPECT_EQ(VTLSetFlag(h, VTL_VF_PROGRAM_FLAG, number, 1), -6) << number;
        expectOneReport(notices, "VTLSetFlag", "bad flag for value identifier parameter passed to function");
    }
    // Number 0 is refused in both directions, unlike 181, and with different codes: -6 from the
    // setter and -8 from the getter. The clear between the calls keeps the setter's report out of
    // the getter's check.
    notices.clear();
    EXPECT_EQ(VTLSetFlag(h, VTL_VF_PROGRAM_FLAG, 0, 1), -6);
    notices.clear();
    EXPECT_EQ(VTLGetFlag(h, VTL_VF_PROGRAM_FLAG, 0), -8);
    expectOneReport(notices, "VTLGetFlag", "bad flag for value identifier parameter passed to function");
}

// Covers ids whose setter does not simply apply the mask, ids that can only be read, and a
// reserved id.
TEST_F(ValidatorValuesTest, SpecialFlagIdentifiers)
{
    // Bit 0 is planted first to show that the mask 1 is not applied literally. Setting adds
    // 0x30000, clearing removes it again, and bit 0 survives both.
    config->searchEngine.flags = 0x1;
    EXPECT_EQ(VTLSetFlag(h, VTL_VF_SEARCH_ENGINE, 1, 1), 0);
    EXPECT_EQ(config->searchEngine.flags, 0x30001u);
    EXPECT_EQ(VTLSetFlag(h, VTL_VF_SEARCH_ENGINE, 1, 0), 0);
    EXPECT_EQ(config->searchEngine.flags, 0x1u);
    // The getter does use the mask as given: 1 comes from the planted bit 0, although the 0x30000
    // bits are clear by now.
    EXPECT_EQ(VTLGetFlag(h, VTL_VF_SEARCH_ENGINE, 1), 1);

    // Setting mask 1 to on leaves this word at 0, even though every one of the low eight bits was
    // set before.
    config->linkChecking.flags2 = 0xFF;
    EXPECT_EQ(VTLSetFlag(h, VTL_VF_LINK_CHECKING2, 1, 1), 0);
    EXPECT_EQ(config->linkChecking.flags2, 0u);

    // The reserved id reads as -1 and accepts a set, both without a report.
    EXPECT_EQ(VTLGetFlag(h, VTL_VF_RESERVED_1036, 1), -1);
    EXPECT_EQ(VTLSetFlag(h, VTL_VF_RESERVED_1036, 1, 1), 0);

    // 0x5 contains bit 0x4, so the mask id gives 1, while the word id ignores its mask of 0 and
    // returns the full 5.
    config->general.ufSecurityFlags = 0x5;
    EXPECT_EQ(VTLGetFlag(h, VTL_VF_USER_FUNCTION_SECURITY, 0x4), 1);
    EXPECT_EQ(VTLGetFlag(h, VTL_VF_USER_FUNCTION_SECURITY_WORD, 0), 5);
    EXPECT_TRUE(notices.notices().empty());
    // Both ids are read-only. The setter rejects them as unknown ids, with -3, and the final check
    // shows that the word kept its value.
    for (int32_t readOnly :
         std::initializer_list<int32_t>{VTL_VF_USER_FUNCTION_SECURITY, VTL_VF_USER_FUNCTION_SECURITY_WORD}) {
        notices.clear();
        EXPECT_EQ(VTLSetFlag(h, readOnly, 1, 0), -3);
        expectOneReport(notices, "VTLSetFlag", "bad value identifier parameter passed to function");
    }
    EXPECT_EQ(config->general.ufSecurityFlags, 0x5u);
}

// 999 and 1046 lie just outside the flag ids of the tables, and 4000 is an integer id, which the
// flag getter does not accept. A bad handle gives -2 instead of -3.
TEST_F(ValidatorValuesTest, FlagFailures)
{
    for (int32_t id : std::initializer_list<int32_t>{999, 1046, 4000}) {
        notices.clear();
        EXPECT_EQ(VTLGetFlag(h, id, 1), -3) << id;
        expectOneReport(notices, "VTLGetFlag", "bad value identifier parameter passed to function");
    }
    notices.clear();
    EXPECT_EQ(VTLGetFlag(h + 1, VTL_VF_VALIDATOR, 1), -2);
    expectOneReport(notices, "VTLGetFlag", "bad handle");
    notices.clear();
    EXPECT_EQ(VTLSetFlag(-1, VTL_VF_VALIDATOR, 1, 1), -2);
    expectOneReport(notices, "VTLSetFlag", "bad handle");
}

// Pairs an integer id with its field. An id with settable false can be read, but the setter
// refuses it.
struct IntegerCase {
    int32_t id;
    std::function<int32_t &(ConfigClass &)> field;
    bool settable;
};

const IntegerCase integerCases[] = {
    {4000, [](ConfigClass &c) -> int32_t & { return c.validator.lineLength; }, true},
    {4001, [](ConfigClass &c) -> int32_t & { return c.validator.maximumErrors; }, true},
    {4002, [](ConfigClass &c) -> int32_t & { return c.validator.maximumWarnings; }, true},
    {4003, [](ConfigClass &c) -> int32_t & { return c.http.flags; }, false},
    {4007, [](ConfigClass &c) -> int32_t & { return c.validator.maxMisspelledWordsInMessage; }, true},
    {4009, [](ConfigClass &c) -> int32_t & { return c.linkChecking.redirLinksType; }, true},
    {4010, [](ConfigClass &c) -> int32_t & { return c.tidy.timeout; }, true},
    {4011, [](ConfigClass &c) -> int32_t & { return c.nsgmls.timeout; }, false},
    {4012, [](ConfigClass &c) -> int32_t & { return c.php.timeout; }, false},
    {4013, [](ConfigClass &c) -> int32_t & { return c.javaScriptLint.timeout; }, false},
    {4015, [](ConfigClass &c) -> int32_t & { return c.jsLint.timeout; }, false},
    {4017, [](ConfigClass &c) -> int32_t & { return c.linkChecking.responseTimeFast; }, true},
    {4018, [](ConfigClass &c) -> int32_t & { return c.linkChecking.responseTimeSlow; }, true},
    {4019, [](ConfigClass &c) -> int32_t & { return c.jsHint.timeout; }, false},
};

// Plants a value, reads it through both getters, then tries to change it. For a read-only id the
// field must still hold the planted value after the refusal.
TEST_F(ValidatorValuesTest, IntegerIdentifiersReadAndSetTheirFields)
{
    for (const IntegerCase &c : integerCases) {
        SCOPED_TRACE(c.id);
        // Cleared for each row, because a read-only id leaves a report that would break the next
        // row's check for silence.
        notices.clear();
        c.field(*config) = 4321;
        int32_t value = 0;
        EXPECT_EQ(VTLGetInteger(h, c.id, &value), 0);
        EXPECT_EQ(value, 4321);
        // The EZ form returns the value itself, so its caller cannot tell a stored negative number
        // from an error code.
        EXPECT_EQ(VTLGetIntegerEZ(h, c.id), 4321);
        if (c.settable) {
            // A negative number is stored as it is, even for line lengths and timeouts: the setter
            // applies no lower limit of zero.
            EXPECT_EQ(VTLSetInteger(h, c.id, -17), 0);
            EXPECT_EQ(c.field(*config), -17);
            EXPECT_TRUE(notices.notices().empty());
        } else {
            EXPECT_EQ(VTLSetInteger(h, c.id, -17), -3);
            EXPECT_EQ(c.field(*config), 4321);
            expectOneReport(notices, "VTLSetInteger", "bad value identifier parameter passed to function");
        }
    }
}

// Covers ids with no plain field behind them. Some can be read but not set, some can be set but
// not read, and a new handle gives fixed answers for others.
TEST_F(ValidatorValuesTest, IntegersWithoutAFieldOrConfiguration)
{
    int32_t value = 0;
    // No configuration store yet: the value stays -1 and the call succeeds.
    for (int32_t id :
         std::initializer_list<int32_t>{VTL_VI_PROGRAM_COUNT, VTL_VI_CONFIGURATION_OPTIONS, VTL_VI_RESERVED_4014}) {
        // Reset to 0 before each call, so the -1 checked below must have been written by that
        // call.
        value = 0;
        EXPECT_EQ(VTLGetInteger(h, id, &value), 0) << id;
        EXPECT_EQ(value, -1) << id;
    }
    EXPECT_EQ(VTLGetIntegerEZ(h, VTL_VI_RESERVED_4014), -1);
    EXPECT_EQ(VTLGetIntegerEZ(h, VTL_VI_HAS_MSGID_CONFIGURATION), 0);
    // Accepted without a report. Two of these ids, VTL_VI_RESERVED_4004 and
    // VTL_VI_REBUILD_LINK_CHECK, are nevertheless refused by the getter in the next loop.
    for (int32_t id :
         std::initializer_list<int32_t>{VTL_VI_RESERVED_4004, VTL_VI_CONFIGURATION_OPTIONS, VTL_VI_REBUILD_LINK_CHECK})
        EXPECT_EQ(VTLSetInteger(h, id, 2), 0) << id;
    EXPECT_TRUE(notices.notices().empty());

    for (int32_t id : std::initializer_list<int32_t>{VTL_VI_RESERVED_4004, VTL_VI_REBUILD_LINK_CHECK, 3999, 4020}) {
        notices.clear();
        EXPECT_EQ(VTLGetInteger(h, id, &value), -3) << id;
        EXPECT_EQ(value, -1);
        expectOneReport(notices, "VTLGetInteger", "bad value identifier parameter passed to function");
    }
    // The opposite case: the first three ids were read successfully above, yet setting them fails
    // with -3. 4020 is refused by both calls.
    for (int32_t id : std::initializer_list<int32_t>{VTL_VI_PROGRAM_COUNT, VTL_VI_HAS_MSGID_CONFIGURATION,
                                                     VTL_VI_RESERVED_4014, 4020}) {
        notices.clear();
        EXPECT_EQ(VTLSetInteger(h, id, 1), -3) << id;
        expectOneReport(notices, "VTLSetInteger", "bad value identifier parameter passed to function");
    }
}

TEST_F(ValidatorValuesTest, IntegerGetterChecksThePointerFirst)
{
    // Both arguments are wrong, and the code is -6 rather than -2, so the pointer is examined
    // before the handle.
    EXPECT_EQ(VTLGetInteger(h + 5, VTL_VI_LINE_LENGTH, nullptr), -6);
    expectOneReport(notices, "VTLGetInteger", "value pointer is nullptr");
    notices.clear();
    int32_t value = 123;
    EXPECT_EQ(VTLGetInteger(h + 5, VTL_VI_LINE_LENGTH, &value), -2);
    // The output is overwritten with -1 even when the handle is bad, so a caller's earlier value
    // does not survive a failed call.
    EXPECT_EQ(value, -1);
    expectOneReport(notices, "VTLGetInteger", "bad handle");
    notices.clear();
    // With no output argument, the EZ form hands back the error code where the value would be.
    EXPECT_EQ(VTLGetIntegerEZ(h + 5, VTL_VI_LINE_LENGTH), -2);
}

// Pairs a string id with its storage; settable has the same meaning as for the integers.
struct StringCase {
    int32_t id;
    std::function<StrStoreW &(ConfigClass &)> field;
    bool settable;
};

const StringCase stringCases[] = {
    {7000, [](ConfigClass &c) -> StrStoreW & { return c.general.defaultConfigurationFileName; }, true},
    {7002, [](ConfigClass &c) -> StrStoreW & { return c.http.proxyHost; }, true},
    {7003, [](ConfigClass &c) -> StrStoreW & { return c.http.proxyPort; }, true},
    {7004, [](ConfigClass &c) -> StrStoreW & { return c.general.outputFile; }, false},
    {7005, [](ConfigClass &c) -> StrStoreW & { return c.general.outputViewer; }, false},
    {7006, [](ConfigClass &c) -> StrStoreW & { return c.http.proxyUsername; }, true},
    {7007, [](ConfigClass &c) -> StrStoreW & { return c.http.proxyPassword; }, true},
    {7008, [](ConfigClass &c) -> StrStoreW & { return c.logging.logFile; }, true},
    {7010, [](ConfigClass &c) -> StrStoreW & { return c.general.alternateConfigurationFileName; }, true},
    {7011, [](ConfigClass &c) -> StrStoreW & { return c.validator.errorsOrWarningsSound; }, false},
    {7012, [](ConfigClass &c) -> StrStoreW & { return c.validator.noErrorsOrWarningsSound; }, false},
    {7013, [](ConfigClass &c) -> StrStoreW & { return c.tools.timeFormat; }, true},
    {7014, [](ConfigClass &c) -> StrStoreW & { return c.tools.dateFormat; }, true},
    {7015, [](ConfigClass &c) -> StrStoreW & { return c.tidy.tidyPath; }, true},
    {7016, [](ConfigClass &c) -> StrStoreW & { return c.tidy.activeProfile; }, true},
    {7017, [](ConfigClass &c) -> StrStoreW & { return c.nsgmls.programPath; }, true},
    {7018, [](ConfigClass &c) -> StrStoreW & { return c.nsgmls.activeProfile; }, true},
    {7019, [](ConfigClass &c) -> StrStoreW & { return c.nsgmls.commandArgs; }, true},
    {7020, [](ConfigClass &c) -> StrStoreW & { return c.nsgmls.pubtextFolder; }, true},
    {7050, [](ConfigClass &c) -> StrStoreW & { return c.php.programPath; }, true},
    {7052, [](ConfigClass &c) -> StrStoreW & { return c.php.commandArgs; }, true},
    {7070, [](ConfigClass &c) -> StrStoreW & { return c.javaScriptLint.programPath; }, true},
    {7071, [](ConfigClass &c) -> StrStoreW & { return c.javaScriptLint.activeProfile; }, true},
    {7072, [](ConfigClass &c) -> StrStoreW & { return c.javaScriptLint.commandArgs; }, true},
    {7073, [](ConfigClass &c) -> StrStoreW & { return c.linkChecking.configFileName; }, false},
    {7080, [](ConfigClass &c) -> StrStoreW & { return c.tidy.profilesPath; }, false},
    {7090, [](ConfigClass &c) -> StrStoreW & { return c.general.defaultMsgIdConfigurationFileName; }, false},
    {7091, [](ConfigClass &c) -> StrStoreW & { return c.registrySubkey; }, true},
    {7092, [](ConfigClass &c) -> StrStoreW & { return c.tidy.toolActiveProfile; }, true},
    {7100, [](ConfigClass &c) -> StrStoreW & { return c.general.userFunctionsFileName1; }, true},
    {7101, [](ConfigClass &c) -> StrStoreW & { return c.general.userFunctionsFileName2; }, true},
    {7113, [](ConfigClass &c) -> StrStoreW & { return c.jsLint.commandArgs; }, true},
    {7117, [](ConfigClass &c) -> StrStoreW & { return c.jsHint.commandArgs; }, true},
};

// Checks the wide and the narrow exports against the same field, which holds UTF-16 text.
TEST_F(ValidatorValuesTest, StringIdentifiersReadAndSetTheirFields)
{
    for (const StringCase &c : stringCases) {
        SCOPED_TRACE(c.id);
        notices.clear();
        c.field(*config).setString(u"old \u00e9");
        // The pointer is borrowed: the check below compares addresses, not characters, so the
        // caller must not free it.
        const char16_t *text = VTLGetStringW(h, c.id);
        // The getter hands out the field's own text.
        EXPECT_EQ(text, c.field(*config).getString());
        // The narrow getter converts to one byte per character here: U+00E9 comes back as the
        // single byte E9, not as UTF-8.
        EXPECT_STREQ(VTLGetString(h, c.id), "old \xe9");
        if (c.settable) {
            EXPECT_EQ(VTLSetStringW(h, c.id, u"new"), 0);
            EXPECT_EQ(u8(c.field(*config)), "new");
            // The narrow setter converts the other way: each byte E9 becomes U+00E9 in the field.
            EXPECT_EQ(VTLSetString(h, c.id, "\xe9t\xe9"), 0);
            EXPECT_EQ(u8(VTLGetStringW(h, c.id)), "\u00e9t\u00e9");
            // Null is a valid argument that empties the field. Reading it afterwards gives an
            // empty string, not null, since null is what the getter returns on failure.
            EXPECT_EQ(VTLSetStringW(h, c.id, nullptr), 0);
            EXPECT_EQ(c.field(*config).length(), 0);
            EXPECT_NE(VTLGetStringW(h, c.id), nullptr);
            EXPECT_TRUE(notices.notices().empty());
        } else {
            // The wide setter reports its failures under the name VTLSetString, whereas the wide
            // getter reports as VTLGetStringW.
            EXPECT_EQ(VTLSetStringW(h, c.id, u"new"), -3);
            EXPECT_EQ(u8(c.field(*config)), "old \u00e9");
            expectOneReport(notices, "VTLSetString", "bad value identifier parameter passed to function");
        }
    }
}

// This string id is backed by an integer field: the setter parses decimal text and the getter
// formats the number.
TEST_F(ValidatorValuesTest, HttpTimeoutAsDecimalText)
{
    EXPECT_EQ(VTLSetStringW(h, VTL_VS_HTTP_TIMEOUT, u"45"), 0);
    EXPECT_EQ(config->linkChecking.httpTimeout, 45);
    EXPECT_EQ(u8(VTLGetStringW(h, VTL_VS_HTTP_TIMEOUT)), "45");
    // Leading blanks and a sign are accepted, and parsing stops at the first other character, so "
    // -12abc" gives -12. Text without digits gives 0, and so does a number beyond the int32_t
    // range: 2147483647 is kept, but 2147483648 becomes 0 instead of being clamped. The smallest
    // value is written as a subtraction because 2147483648 does not fit an int.
    const struct {
        const char16_t *text;
        int32_t value;
    } cases[] = {
        {u"  -12abc", -12},
        {u"+7", 7},
        {u"abc", 0},
        {nullptr, 0},
        {u"", 0},
        {u"2147483647", 2147483647},
        {u"2147483648", 0},
        {u"-2147483648", -2147483647 - 1},
        {u"99999999999999999999", 0},
    };
    for (const auto &c : cases) {
        // Starting from 5 shows that a result of 0 was really stored and is not a leftover. The
        // call reports success even for unusable text.
        config->linkChecking.httpTimeout = 5;
        EXPECT_EQ(VTLSetStringW(h, VTL_VS_HTTP_TIMEOUT, c.text), 0);
        EXPECT_EQ(config->linkChecking.httpTimeout, c.value) << (c.text ? u8(c.text) : "null");
    }
    config->linkChecking.httpTimeout = -3;
    EXPECT_EQ(u8(VTLGetStringW(h, VTL_VS_HTTP_TIMEOUT)), "-3");
}

// Covers string ids with a fixed or empty answer, and ids that work in one direction only.
TEST_F(ValidatorValuesTest, StringsWithoutAField)
{
    EXPECT_EQ(u8(VTLGetStringW(h, VTL_VS_PHP_ACTIVE_PROFILE)), "Default");
    for (int32_t id :
         std::initializer_list<int32_t>{VTL_VS_RESERVED_7112, VTL_VS_RESERVED_7116, VTL_VS_CONFIGURATION_STRING1}) {
        // These ids succeed with an empty string, which a caller must tell apart from the null of
        // a failure.
        const char16_t *text = VTLGetStringW(h, id);
        ASSERT_NE(text, nullptr) << id;
        EXPECT_EQ(*text, 0) << id;
    }
    // The setter accepts these ids and returns 0, but the text need not be kept: the PHP profile
    // still reads "Default" afterwards.
    for (int32_t id : std::initializer_list<int32_t>{VTL_VS_PHP_ACTIVE_PROFILE, VTL_VS_RESERVED_7110,
                                                     VTL_VS_RESERVED_7111, VTL_VS_RESERVED_7112, VTL_VS_RESERVED_7116})
        EXPECT_EQ(VTLSetStringW(h, id, u"x"), 0) << id;
    EXPECT_EQ(u8(VTLGetStringW(h, VTL_VS_PHP_ACTIVE_PROFILE)), "Default");
    EXPECT_TRUE(notices.notices().empty());

    for (int32_t id : std::initializer_list<int32_t>{VTL_VS_RESERVED_7110, VTL_VS_IMPORT_OPTIONS, 7021, 7118, 6999}) {
        notices.clear();
        EXPECT_EQ(VTLGetStringW(h, id), nullptr) << id;
        EXPECT_EQ(VTLGetString(h, id), nullptr) << id;
        // One report from each getter. The wide one is then called again on its own, so that its
        // report can be checked by name.
        ASSERT_EQ(notices.notices().size(), 2u);
        notices.clear();
        VTLGetStringW(h, id);
        expectOneReport(notices, "VTLGetStringW", "bad value identifier parameter passed to function");
    }
    // VTL_VS_CONFIGURATION_STRING1 was readable above, but it cannot be set.
    for (int32_t id : std::initializer_list<int32_t>{VTL_VS_CONFIGURATION_STRING1, 7021, 7118}) {
        notices.clear();
        EXPECT_EQ(VTLSetStringW(h, id, u"x"), -3) << id;
        expectOneReport(notices, "VTLSetString", "bad value identifier parameter passed to function");
    }
    notices.clear();
    // A string getter has no room for an error code, so a bad handle gives null and only the
    // report tells the reason. The setter returns -2.
    EXPECT_EQ(VTLGetStringW(h + 1, VTL_VS_LOG_FILE), nullptr);
    expectOneReport(notices, "VTLGetStringW", "bad handle");
    notices.clear();
    EXPECT_EQ(VTLSetStringW(h + 1, VTL_VS_LOG_FILE, u"x"), -2);
    expectOneReport(notices, "VTLSetString", "bad handle");
}

} // namespace
} // namespace vtl::test
