/*
 * Runs telephone and SMS links through their validators and compares the rendered messages word
 * for word. The tel: tests reuse one result record across calls, so they also show that errors,
 * warnings, notes and digit counts from one link do not leak into the next. The sms: test checks
 * that the verdict is the same with and without a place to store messages. Both rely on a small
 * helper that turns a message store into UTF-8 text.
 */
#include "support/TestUtil.h"
#include "validators/SmsUri.h"
#include "validators/ValueCheckResult.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

// An empty store must render as an empty string, which is how the tables below express "no
// message".
std::string rendered(const ErrorStoreW &status)
{
    StrStoreW out;
    status.getErrorText(out);
    return u8(out);
}

TEST(TelephoneUrisTest, TelErrorsAndWarnings)
{
    // The digit limits depend on the first digit after the plus sign. Numbers starting with 1 need
    // exactly 11 digits, so "+1555" is short with 4 and "+1234567890123456" is long with 16.
    // Others must have 8 to 15: "+4420" has 4 and "+2345678901234567" has 16. Long leftovers are
    // cut: of the 34 characters from "x" on, the message shows 29 and three dots.
    const struct {
        const char16_t *uri;
        // Warnings set the identifier as well: the number with mismatched parentheses has an empty
        // error text but still expects its own identifier.
        int32_t id; // -1: no error and no warning
        const char *errors;
        const char *warnings;
    } cases[] = {
        {u"tel:+1-201-555-0123", -1, "", ""},
        {u" tel:+1-201-555-0123\t", -1, "", ""},
        {u"phone:+12015550123", 2018012504, "does not begin with tel:", ""},
        {u"TEL:", 2018012503, "missing telephone number after tel:", ""},
        {u"tel:+", 2018012506, "missing global telephone number after +", ""},
        {u"tel:+-", 2018012507, "missing required digit(s)", ""},
        {u"tel:+44 20", 2018012514, "extra characters \" 20\" after the telephone number", ""},
        {u"tel:+44x123456789012345678901234567890123", 2018012514,
         "extra characters \"x1234567890123456789012345678...\" after the telephone number", ""},
        {u"tel:+4420", 2018012516, "not enough digits (expected a minimum of 8 digits but only has 4)", ""},
        {u"tel:+2345678901234567", 2018012517, "too many digits (expected a maximum of 15 digits but has 16)", ""},
        {u"tel:+1555", 2018012703, "expected 11 digits (including country code) in phone number but has only 4", ""},
        {u"tel:+1234567890123456", 2018012703, "expected 11 digits (including country code) in phone number but has 16",
         ""},
        {u"tel:+(201)555-0123)", 2018012505, "", "mismatched parentheses (1 left, 2 right)"},
        {u"tel:+12015550123;ext=", 2018012508, "missing extension after ;ext=", ""},
        {u"tel:+12015550123;ext=1;EXT=2", 2018012700, "the ext parameter appears more than once", ""},
        {u"tel:+12015550123;isub=", 2018012509, "missing subaddress after ;isub=", ""},
        {u"tel:+12015550123;isub=a%20b", -1, "", ""},
        {u"tel:+12015550123;", 2018012510, "missing parameter name after ';'", ""},
        {u"tel:+12015550123;=x", 2018012513, "bad parameter name after ';'", ""},
        {u"tel:+12015550123;a=", 2018012511, "missing parameter value after '='", ""},
        {u"tel:+12015550123;a=\"", 2018012512, "bad parameter value after '='", ""},
        {u"tel:+12015550123;a=b;c", -1, "", ""},
        // A local number's phone context.
        {u"tel:5550123;phone-context=+1-201", -1, "", ""},
        {u"tel:5550123;phone-context=example.com", -1, "", ""},
        {u"tel:5550123;phone-context=", 2018012515, "missing descriptor after ;phone-content=", ""},
        {u"tel:5550123;phone-context=+1;ext=2;phone-context=+1", 2018012702,
         "the phone-context parameter appears more than once", ""},
        // A local number dials at least one decimal digit: hex letters, "*", "#" and separators
        // alone are no number, whatever context follows.
        {u"tel:abc", 2018012507, "missing required digit(s)", ""},
        {u"tel:*#", 2018012507, "missing required digit(s)", ""},
        {u"tel:;a=b", 2018012507, "missing required digit(s)", ""},
        {u"tel:ABC;phone-context=+1-201", 2018012507, "missing required digit(s)", ""},
        {u"tel:*31#", -1, "", ""},
        {u"tel:x", 2018012514, "extra characters \"x\" after the telephone number", ""},
    };
    // One record for every case, as the link checker keeps it: each check starts afresh.
    ValueCheckResult result;
    for (const auto &c : cases) {
        result.checkTelUri(StrStoreW(c.uri));
        EXPECT_EQ(result.lastMessageId, c.id) << u8(c.uri);
        EXPECT_EQ(rendered(result.errors), c.errors) << u8(c.uri);
        EXPECT_EQ(rendered(result.warnings), c.warnings) << u8(c.uri);
    }
}

TEST(TelephoneUrisTest, TelNotes)
{
    ValueCheckResult result;
    // A local number with letters draws two notes, joined by "; ". The three hexadecimal digits
    // are A, B and C.
    result.checkTelUri(StrStoreW(u"tel:555ABC"));
    EXPECT_EQ(rendered(result.notes),
              "not international (no '+' with an international call prefix); contains hexadecimal phone digits");
    EXPECT_EQ(result.hexDigits, 3u);
    // Same record, now with an international number: the notes and the hexadecimal count from the
    // previous call must be gone. The total counts digits only, country code included and hyphens
    // left out: 1 + 3 + 3 + 4 = 11.
    result.checkTelUri(StrStoreW(u"tel:+1-201-555-0123"));
    EXPECT_FALSE(result.notes.hasError());
    EXPECT_EQ(result.hexDigits, 0u);
    EXPECT_EQ(result.totalDigits, 11u);
    // Without letters only the first of the two notes remains, so the notes are independent of
    // each other.
    result.checkTelUri(StrStoreW(u"tel:5550123"));
    EXPECT_EQ(rendered(result.notes), "not international (no '+' with an international call prefix)");
    // A warning leaves the notes out.
    result.checkTelUri(StrStoreW(u"tel:(555)0101)"));
    EXPECT_EQ(result.lastMessageId, 2018012505);
    EXPECT_FALSE(result.notes.hasError());
}

TEST(TelephoneUrisTest, SmsUris)
{
    // A problem inside a number is reported together with that number and its parameters, and only
    // the faulty one is quoted: "sms:5550123,x" names "x" alone. Some numbers are refused without
    // a reason after the quote, and "?=x" is refused with no text at all, so an empty text does
    // not imply a valid link.
    const struct {
        const char16_t *uri;
        bool valid;
        const char *problems;
    } cases[] = {
        {u"sms:+12015550123,+12015550124?body=hello%20world", true, ""},
        {u"SMS:5550123", true, ""},
        {u"sms:5550123;ext=12;isub=x;a=b", true, ""},
        {u"sms:+1555", false, "error in number \"+1555\": expected 11 digits in phone number but has only 4"},
        {u"sms:(555)0101)", false, "error in number \"(555)0101)\": mismatched parenthesis"},
        {u"sms:5550123;ext=1;ext=2", false,
         "error in number \"5550123;ext=1;ext=2\": the extension appears more than once"},
        // A parameter without its value is left unread: its ";" is refused.
        {u"sms:5550123;isub=", false, "invalid character ';' found"},
        {u"sms:(555;isub=", false,
         "error in number \"(555;isub=\": bad or missing value for \"isub\"; mismatched parenthesis"},
        {u"sms:5550123?body=a&body=b", false, "more than one 'body' field specified"},
        {u"sms:5550123?body=a b", false,
         "invalid field value character ' ' found (may need to be percent-encoded with %20)"},
        {u"sms:5550123?", false, "missing field after '?'"},
        {u"sms:5550123?body=a&", false, "missing field after '&'"},
        {u"sms:5550123?body", false, "missing '=' after field name"},
        {u"sms:5550123?bo:dy=x", false, "invalid field name character ':'"},
        {u"sms:5550123?=x", false, ""},
        {u"sms:", false, "missing phone number"},
        {u"sms:x", false, "error in number \"x\""},
        {u"sms:5550123,x", false, "error in number \"x\""},
        {u"sms:5550123!", false, "invalid character '!' found"},
        {u"sms:5550123;a=", false, "invalid character ';' found"},
        {u"mailto:a@b", false, "does not start with \"sms:\" (case-insensitive)"},
    };
    for (const auto &c : cases) {
        // The message store is optional. Passing null first makes sure the verdict does not depend
        // on having somewhere to write.
        EXPECT_EQ(validateSmsUri(c.uri, nullptr), c.valid) << u8(c.uri);
        // Created anew for each case, so that the text compared below can only come from this
        // call.
        ErrorStoreW status;
        EXPECT_EQ(validateSmsUri(c.uri, &status), c.valid) << u8(c.uri);
        EXPECT_EQ(rendered(status), c.problems) << u8(c.uri);
    }
    ErrorStoreW status;
    // A null link is refused like a malformed one and must leave an error behind; its wording is
    // deliberately left unchecked here.
    EXPECT_FALSE(validateSmsUri(nullptr, &status));
    EXPECT_TRUE(status.hasError());
}

} // namespace
} // namespace vtl::test
