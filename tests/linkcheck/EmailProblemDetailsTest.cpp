/*
 * Checks how problems with e-mail addresses are gathered as one text in a rule-language value.
 * Each call adds the quoted address and a phrase for its result code behind what the value already
 * holds, with a comma between them. The value is passed from call to call, so the order of calls
 * is the order of the text.
 */
#include "language/VariableStore.h"
#include "linkcheck/EmailProblemDetails.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

std::string detailsText(VariableStore &details)
{
    return details.isString() && details.stringSlot() ? u8(*details.stringSlot()) : "not a text";
}

TEST(EmailProblemDetailsTest, ProblemsJoinInTheRuleLanguageValue)
{
    VariableStore details;
    bool error = false;
    describeEmailAddressResult(details, StrStoreW(u"a@b."), -19, &error);
    EXPECT_TRUE(error);
    // The flag is set anew by each call, not gathered: -19 gave true and -11 turns it back to
    // false.
    describeEmailAddressResult(details, StrStoreW(u"x@y.zz"), -11, &error);
    EXPECT_FALSE(error);
    EXPECT_EQ(detailsText(details), "\"a@b.\" has a domain part that has a missing label and/or two consecutive '.' "
                                    "characters, \"x@y.zz\" has an unrecognized top-level domain");
    // A valid code adds nothing and leaves an undefined value as it was.
    VariableStore none;
    describeEmailAddressResult(none, StrStoreW(u"ok@example.com"), 0, &error);
    EXPECT_FALSE(none.isDefined());
    EXPECT_TRUE(error);
}

TEST(EmailProblemDetailsTest, AValueThatIsNoTextBecomesOne)
{
    // Something held: the separator comes first, the earlier content is not kept.
    VariableStore number;
    number.setInt(5);
    appendEmailProblem(number, StrStoreW(u"a"), u"is bad");
    EXPECT_EQ(detailsText(number), ", \"a\" is bad");
    // An integer 0 counts as nothing held, so no separator is written, while the 5 above brought
    // one.
    VariableStore zero;
    zero.setInt(0);
    appendEmailProblem(zero, StrStoreW(u"a"), u"is bad");
    EXPECT_EQ(detailsText(zero), "\"a\" is bad");
}

} // namespace
} // namespace vtl::test
