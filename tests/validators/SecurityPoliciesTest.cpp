/*
 * Feeds policy strings to the Content-Security-Policy, Feature-Policy and Referrer-Policy checks
 * and compares the verdict, the message text and the message type with fixed expectations. The two
 * policy tests keep their cases in tables of one shared row type and pass a small lambda to a
 * common loop, which supplies an empty findings record per row; the lambda turns the row's mode
 * into the argument its check takes. The remaining tests call the checks directly, because they
 * look at the directive list, the error count or texts built at run time. The last one covers how
 * a caught exception is rethrown with an identifier.
 */
#include "core/Exception.h"
#include "core/QuotedExcerpt.h"
#include "support/TestUtil.h"
#include "validators/SecurityPolicies.h"

#include <gtest/gtest.h>

#include <iterator>
#include <span>

namespace vtl::test {
namespace {

// One policy and what it draws: no text means no finding.
struct PolicyCase {
    // The row only views its texts. Literals last for the whole run, but a text built at run time
    // must outlive the table.
    std::u16string_view policy;
    int mode; // Content-Security-Policy: 1 meta, 2 header; Feature-Policy: 1 header, 0 attribute
    const char *findings;
    // Compared only when the check reported something, so the 0 in rows without findings is a
    // filler that no assertion reads.
    int32_t type;
};

// Each case through one validator: its verdict, its findings and their message type.
template <typename Check>
void expectFindings(const PolicyCase *cases, size_t count, Check check)
{
    // The template takes a pointer and a count, so the span puts the array's bounds back for the
    // range loop.
    for (const PolicyCase &c : std::span(cases, count)) {
        PolicyFindings findings;
        // The expected verdict is derived from the expected text: a row with an empty text must
        // return true, a row with a text must return false. That is why the rows carry no separate
        // verdict, and why a mere warning of type 8 is also expected to return false.
        EXPECT_EQ(check(c, findings), std::string(c.findings).empty()) << u8(c.policy);
        EXPECT_EQ(u8(findings.text), c.findings) << u8(c.policy);
        // The type is looked at only once a finding exists; the verdict and text checks above
        // already fail if one is missing or unexpected.
        if (findings.any()) {
            EXPECT_EQ(findings.messageType(), c.type) << u8(c.policy);
        }
    }
}

// Kept apart from the table because the message lists all accepted tokens. Changing the wording or
// order of the choices in the validator means changing it here too.
const char *const kReferrerChoices =
    "(use \"\", \"no-referrer\", \"no-referrer-when-downgrade\", \"origin\", \"origin-when-cross-origin\", "
    "\"same-origin\", \"strict-origin\", \"strict-origin-when-cross-origin\", or \"unsafe-url\")";

TEST(SecurityPoliciesTest, ContentSecurityPolicyFindings)
{
    // Must be declared before the table and live as long as it does: the row for "referrer foo"
    // holds only the pointer from c_str().
    const std::string referrer = std::string("directive \"referrer\" has an invalid value \"foo\" ") + kReferrerChoices;
    // When one policy draws several findings, the row expects the higher type. For example,
    // "report-uri" without a value draws 16 in a header; in a meta tag it also draws the "not
    // supported" finding, which has type 8 on its own with "frame-ancestors", and the pair is
    // expected as 16. Separators alone, as in " ; ;", draw nothing, while blank text counts as
    // having no directives.
    const PolicyCase cases[] = {
        {u"", 1, "no directives found", 8},
        {u"  ", 2, "no directives found", 8},
        {u"default-src 'self';", 1, "", 0},
        {u" ; ;", 1, "", 0},
        {u"default-src 'self'; default-src *", 2,
         "multiple directives named \"default-src\" (user agents will ignore all but the first)", 16},
        {u"script-src a; Script-Src b", 2, "", 0},
        {u"frame-ancestors 'none'", 1, "directive \"frame-ancestors\" ignored (not supported) when set with a meta tag",
         8},
        {u"frame-ancestors 'none'", 2, "", 0},
        {u"img-src a b a", 2, "directive \"img-src\" contains duplicate source(s): \"a\"", 8},
        {u"img-src", 2, "directive \"img-src\" is missing a source-list", 16},
        {u"script-src", 2, "", 0},
        {u"upgrade-insecure-requests 1", 2,
         "directive \"upgrade-insecure-requests\" has the value \"1\" when the directive should be used without any "
         "values",
         16},
        {u"report-uri", 2, "directive \"report-uri\" has no value(s)", 16},
        {u"report-uri", 1,
         "directive \"report-uri\" ignored (not supported) when set with a meta tag, directive \"report-uri\" has no "
         "value(s)",
         16},
        {u"referrer no-referrer origin", 2, "directive \"referrer\" must have one (and only one) value", 16},
        {u"referrer foo", 2, referrer.c_str(), 16},
        {u"referrer NO-REFERRER", 2, "", 0},
        {u"reflected-xss deny", 2,
         "directive \"reflected-xss\" has an invalid value \"deny\" (use \"allow\", \"block\", or \"filter\")", 16},
        {u"require-sri-for script SCRIPT", 2,
         "directive \"require-sri-for\" contains duplicate case-insensitive value(s): \"script\"", 8},
        {u"require-sri-for script img font", 2,
         "directive \"require-sri-for\" has an invalid value \"img\" (known tokens are \"script\" and \"style\")", 16},
        {u"frame-src x", 2,
         "directive \"frame-src\" is deprecated (do not use unless you are supporting browsers that use CSP 1.0 only)",
         8},
        {u"foo-src x", 2, "unrecognized directive \"foo-src\"", 16},
    };
    expectFindings(cases, std::size(cases), [](const PolicyCase &c, PolicyFindings &findings) {
        return checkContentSecurityPolicy(c.policy, c.mode, findings);
    });
}

TEST(SecurityPoliciesTest, ContentSecurityPolicyDirectiveSet)
{
    // The names differ in case on purpose. "img-src" and "IMG-SRC" are both recognized and are not
    // reported as repeats of each other, so the two errors come from the "foo-src" entries.
    PolicyFindings findings;
    findings.text = u"stale";
    checkContentSecurityPolicy(u"foo-src x; img-src a; foo-src y; IMG-SRC b", cspmode::kHeader, findings);
    StrStoreW names;
    findings.directives.join(names, u' ');
    // Unknown names are listed too, each spelling once.
    EXPECT_EQ(u8(names), "foo-src img-src IMG-SRC");
    EXPECT_EQ(findings.errors, 2);
}

// A long policy draws a message of bounded size: a repeated directive is named once, a long name
// is quoted as an excerpt, and past the first findings the rest are counted.
TEST(SecurityPoliciesTest, LongPoliciesDrawBoundedFindings)
{
    std::u16string repeats;
    // The 20000 directives carry only two distinct names, so two findings are expected. The
    // closing "; " adds none, unlike a trailing semicolon in a Feature-Policy.
    for (int i = 0; i < 10000; ++i)
        repeats += u"script-src a; default-src b; ";
    std::u16string unknown;
    // Produces 25 different unknown names, x0-src to x24-src, so no finding can be merged with
    // another as a repeat.
    for (int i = 0; i < 25; ++i)
        unknown += u"x" + StrStoreW(i).toU16() + u"-src a; ";
    // Spells out the first 20 messages, x0-src to x19-src, with a separator before each one but
    // the first. The case below appends the count of the other 5.
    const std::string named20 = [] {
        std::string text;
        for (int i = 0; i < 20; ++i)
            text += (i ? ", " : "") + std::string("unrecognized directive \"x") + std::to_string(i) + "-src\"";
        return text;
    }();
    // These rows own their strings, unlike PolicyCase, because both the policies and the expected
    // texts are assembled at run time.
    const struct {
        std::u16string policy;
        std::string findings;
        int32_t errors;
    } cases[] = {
        {repeats,
         "multiple directives named \"script-src\" (user agents will ignore all but the first), multiple directives "
         "named \"default-src\" (user agents will ignore all but the first)",
         2},
        {std::u16string(100000, u'y') + u" a", "unrecognized directive \"" + std::string(kQuotedHead, 'y') + "...\"",
         1},
        {unknown, named20 + ", and 5 more problems", 25},
    };
    for (const auto &c : cases) {
        PolicyFindings findings;
        EXPECT_FALSE(checkContentSecurityPolicy(c.policy, cspmode::kHeader, findings));
        EXPECT_EQ(u8(findings.text), c.findings);
        // The count is not capped along with the text: with 25 unknown directives the message
        // names 20, yet the error count must still be 25.
        EXPECT_EQ(findings.errors, c.errors);
    }
}

TEST(SecurityPoliciesTest, FeaturePolicyFindings)
{
    const PolicyCase cases[] = {
        {u"camera 'self'; microphone 'none'", 1, "", 0},
        {u"camera 'self', microphone 'none'", 1, "", 0},
        {u"camera *", 0, "", 0},
        {u"", 0, "no directives found", 8},
        {u"camera 'self' , microphone", 0, "probable use of a comma where a semicolon should be used instead", 16},
        {u"camera * 'self'", 1,
         "the allow-list for \"camera\" uses * (enable for all origins) along with other values when * must be used "
         "alone",
         16},
        {u"camera 'none' 'self'", 0,
         "the allow-list for \"camera\" uses 'none' (disable for all origins) along with other values when 'none' "
         "must be used alone",
         16},
        {u"camera https://a.example HTTPS://A.EXAMPLE", 0,
         "the allow-list for \"camera\" contains a duplicate value: \"https://a.example\"", 8},
        {u"camera a://x b://y a://x b://y", 0,
         "the allow-list for \"camera\" contains duplicate values: \"b://y\" and \"a://x\", the origin \"a://x\" does "
         "not begin with http:// or https:// (ensure that this is correct), the origin \"b://y\" does not begin with "
         "http:// or https:// (ensure that this is correct), the origin \"a://x\" does not begin with http:// or "
         "https:// (ensure that this is correct), the origin \"b://y\" does not begin with http:// or https:// "
         "(ensure that this is correct)",
         8},
        {u"camera example", 0, "the origin \"example\" does not contain a scheme followed by \"://\"", 16},
        {u"camera https://a*b", 0,
         "the allow-list for \"camera\" contains a value that uses a character (*) that MUST NOT be used "
         "(percent-encode these characters)",
         16},
        {u"foo 'self'", 0, "unrecognized feature name/identifier \"foo\"", 8},
        // Today's features, as an embedded player asks for them; a name of the first drafts is gone.
        {u"accelerometer; autoplay; clipboard-write; encrypted-media; gyroscope; picture-in-picture; web-share", 0, "",
         0},
        {u"storage-access; ch-ua-model 'self'; publickey-credentials-create; window-management", 0, "", 0},
        {u"vr", 0, "unrecognized feature name/identifier \"vr\"", 8},
        {u";camera", 0, "missing policy directive where one is expected", 16},
        {u"camera 'self';", 0, "missing policy directive where one is expected", 16},
        {u"!camera", 0, "missing or invalid feature identifier where one is expected", 16},
        {u",camera", 1, "missing feature policy where one is expected", 16},
        // One policy in attribute mode: the comma belongs to a value.
        {u"camera 'self',microphone", 0,
         "the allow-list for \"camera\" contains a value that uses a character (') that MUST NOT be used "
         "(percent-encode these characters)",
         16},
    };
    expectFindings(cases, std::size(cases), [](const PolicyCase &c, PolicyFindings &findings) {
        // The check wants a flag for header mode, so the row's 1 becomes true and 0 becomes false.
        return checkFeaturePolicy(c.policy, c.mode == 1, findings);
    });
}

TEST(SecurityPoliciesTest, ReferrerPolicyTokens)
{
    EXPECT_TRUE(isReferrerPolicyToken(u""));
    EXPECT_TRUE(isReferrerPolicyToken(u"Strict-Origin"));
    EXPECT_FALSE(isReferrerPolicyToken(u"never"));
    int count = 0;
    // The list ends with a null pointer, so the loop tests the pointer and not the text; an empty
    // token would be counted, not taken for the end. The total of nine agrees with the choices
    // spelled out in kReferrerChoices.
    for (const char16_t *const *t = referrerPolicyTokens(); *t; ++t)
        ++count;
    EXPECT_EQ(count, 9);
}

TEST(SecurityPoliciesTest, RethrowNamesTheCaughtClass)
{
    // Without this flag the test would pass silently if nothing reached the outer handler, since
    // the message is compared only inside it.
    bool caught = false;
    try {
        try {
            throw EOutOfMemoryError(u"no room");
        } catch (const std::exception &e) {
            // An exception thrown from a handler skips the other handlers of the same try block,
            // so the outer try is needed to receive it. The expected message joins the identifier,
            // the qualified class name of the caught object and its own text, although the handler
            // knows the object only as std::exception.
            rethrowNamed(u"2012120703", e);
        }
    } catch (const Exception &e) {
        caught = true;
        EXPECT_EQ(u8(e.message()), "2012120703: vtl::EOutOfMemoryError: no room");
    }
    EXPECT_TRUE(caught);
}

} // namespace
} // namespace vtl::test
