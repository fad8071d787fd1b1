// The query cores without a document engine: what a configuration load or a bare interpreter
// gets.
#include "core/ErrorStoreW.h"
#include "engine/cores/BuiltinCores.h"
#include "language/InterpreterW.h"
#include "language/VariableStore.h"
#include "options/OptionSet.h"
#include "support/EngineSetup.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

TEST(BuiltinQueriesTest, WithoutAnEngine)
{
    InterpreterW in;
    VariableStore out;
    out.setString(u"kept");
    getHttpHeaderValues(in, u"Content-Type", out);
    EXPECT_TRUE(out.isString());
    EXPECT_FALSE(hasHttpHeader(in, u"Content-Type"));

    ErrorStoreW error;
    in.programType = progtype::kAttribute;
    EXPECT_FALSE(hasCssProperty(in, error, u"color"));
    EXPECT_FALSE(error.hasError());
    in.programType = progtype::kText;
    EXPECT_FALSE(hasCssProperty(in, error, u"color"));
    EXPECT_EQ(error.code(), 2013070200);
}

// Without options every flag counts as set; with them, the flag's own bit.
TEST(BuiltinQueriesTest, ProgramFlagsWithAndWithoutOptions)
{
    InterpreterW in;
    for (const int32_t number : {0, 1, 31, 200, -5})
        EXPECT_TRUE(isFlagSet(in, number)) << number;
    OptionSet options;
    setOptionWord(options, VTL_VF_PROGRAM_FLAGS_WORD, 0);
    setOptionWord(options, VTL_VF_PROGRAM_FLAGS2_WORD, 0x1);
    in.validatorObject = &options;
    EXPECT_FALSE(isFlagSet(in, 1));
    EXPECT_FALSE(isFlagSet(in, 0));
    EXPECT_TRUE(isFlagSet(in, 31));
    EXPECT_FALSE(isFlagSet(in, 32));
    EXPECT_TRUE(isFlagSet(in, 200));
    EXPECT_TRUE(isFlagSet(in, -5));
    setOptionWord(options, VTL_VF_PROGRAM_FLAGS_WORD, 0x80000000u);
    EXPECT_TRUE(isFlagSet(in, 0));
}

} // namespace
} // namespace vtl::test
