// checkStringEx(): the checks that wrap a value validator, with the details they leave for the
// configuration's messages.
#include "engine/HtmlDocumentTestUtil.h"

#include "core/ErrorStoreW.h"
#include "core/Exception.h"
#include "engine/values/CheckStringEx.h"
#include "language/InterpreterW.h"
#include "language/VariableArray.h"

namespace vtl::test {

namespace {

// Each test opens an engine, calls checkStringEx through a script or directly through
// checkStringExRP, and then reads the variables that the call leaves in that engine. Their names
// are built from the check's number, as in checkstringex55details, with msgtype, msgid or list as
// other endings. A later check of the same number can replace them, so a test must read or copy
// them before it runs that number again. Results are compared as text, so a stored 16 is expected
// as "16".
class CheckStringExValidatorsTest : public HtmlDocumentTest {
protected:
    ValEngineClass &engine() { return open({u"<p>x</p>"}); }

    // Runs one check on a non-null text. The status store is dropped on return, so what a test can
    // examine is the returned 0 or 1 and the engine's variables. The parameter order differs from
    // checkStringExRP, which takes the flags before the number.
    static int32_t check(ValEngineClass &e, uint32_t number, std::u16string_view text, int32_t flags = 0)
    {
        ErrorStoreW status;
        const StrStoreW value(text);
        return checkStringExRP(*e.interpreter, status, flags, number, &value, nullptr);
    }

    // Passes a null value pointer, which the checks tell apart from an empty text: number 62
    // leaves "nullptr" as details here but "" for u"". Flags stay 0, and a list store is supplied,
    // unlike in check().
    static int32_t checkNull(ValEngineClass &e, uint32_t number)
    {
        ErrorStoreW status;
        StringArrayStore list;
        return checkStringExRP(*e.interpreter, status, 0, number, nullptr, &list);
    }

    // An element of an array variable as text; "missing" when there is none.
    static std::string element(ValEngineClass &e, std::u16string_view name, const char16_t *key)
    {
        VariableStore *v = e.findVariable(name);
        if (!v || !v->isArray())
            return "missing";
        VariableStore k;
        k.setString(key);
        // A null pointer means that the array has no such key. It gives the same "missing" as an
        // absent variable or one that is not an array.
        VariableStore *item = v->getElementByKey(k, 0);
        if (!item)
            return "missing";
        if (item->isInt())
            return std::to_string(item->intValue());
        // "undefined" marks an element that exists but holds neither an integer nor a string with
        // a value, so it can be told from "missing".
        return item->isString() && item->stringSlot() ? u8(*item->stringSlot()) : "undefined";
    }
};

TEST_F(CheckStringExValidatorsTest, DatesAndTimesFromAProgram)
{
    // The details of 55 and 62 are copied into their own variables straight after the call,
    // because the same number is run again further down. 2023 is not a leap year, so day 29
    // exceeds the limit of 28, while 2024 accepts it.
    giveProgram(5, u"$feb29 = checkStringEx(0, 55, '2023-02-29');\n"
                   u"$feb29details = $checkstringex55details;\n"
                   u"$leap = checkStringEx(0, 55, '2024-02-29');\n"
                   u"$zone = checkStringEx(0, 54, '2024-05-01T10:00+5:30');\n"
                   u"$stamp = checkStringEx(0, 79, '2024-05-01T10:00+5:30');\n"
                   u"$year = checkStringEx(0, 62, '2021');\n"
                   u"$zeros = checkStringEx(0, 62, '0000');\n"
                   u"$zerosdetails = $checkstringex62details;\n"
                   u"$lower = checkStringEx(0, 62, '2021-01-01t10:00');\n");
    ValEngineClass &e = *engineOf(run({.lines = {u"<p>x</p>"}}));
    EXPECT_EQ(variableText(e, u"feb29"), "0");
    EXPECT_EQ(variableText(e, u"feb29details"), "bad day (must be between 1 and 28 inclusive)");
    EXPECT_EQ(variableText(e, u"leap"), "1");
    // The same text goes to 54 and to 79. Number 54 rejects "+5:30" because the zone hour has one
    // digit, and 79 accepts it.
    EXPECT_EQ(variableText(e, u"zone"), "0");
    EXPECT_EQ(variableText(e, u"checkstringex54details"), "time zone hour must be 2 digits");
    EXPECT_EQ(variableText(e, u"stamp"), "1");
    EXPECT_EQ(variableText(e, u"year"), "1");
    EXPECT_EQ(variableText(e, u"zeros"), "0");
    // '0000' fails without an explanation: the result is 0 and the details are empty. A caller
    // cannot take empty details as a sign of success.
    EXPECT_EQ(variableText(e, u"zerosdetails"), "");
    EXPECT_EQ(variableText(e, u"lower"), "0");
    EXPECT_EQ(variableText(e, u"checkstringex62details"),
              "a lowercase 't' was found where a capital letter 'T' was expected");
}

TEST_F(CheckStringExValidatorsTest, DateFamilyByNumber)
{
    ValEngineClass &e = engine();
    // A null details pointer means that the variable is not compared, as in the passing rows. An
    // empty string is a real expectation: the last row requires the details to be "". Number 62
    // takes several forms, among them a duration and a month with a day, and 63 takes a bare date
    // but wants a zone once a time follows.
    const struct {
        uint32_t number;
        std::u16string_view text;
        int32_t result;
        const char *details;
    } cases[] = {
        {56, u"2024-13", 0, "bad month (must be between 1 and 12 inclusive)"},
        {56, u"2024-12", 1, nullptr},
        {57, u"2024-w01", 0, "bad week (missing 'W' before the week)"},
        {58, u"23:59:59.9999", 0, "bad fraction of a second (must be 1 to 3 digits)"},
        {59, u"2024-05-01 10:00", 1, nullptr},
        {63, u"2024-05-01", 1, nullptr},
        {63, u"2024-05-01T10:00", 0, "bad time zone (must be 'Z' or start with '+' or '-')"},
        {62, u"P1DT2H30M", 1, nullptr},
        {62, u"--12-24", 1, nullptr},
        {62, u"2024-05-01T25:00Z", 0, "bad hour (must be between 0 and 23 inclusive)"},
        {62, u"", 0, ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(check(e, c.number, c.text), c.result) << c.number << " " << u8(c.text);
        if (c.details) {
            // The variable name is assembled from the row's number, so 56 reads
            // checkstringex56details.
            EXPECT_EQ(variableText(e, u"checkstringex" + fromUtf8(std::to_string(c.number)) + u"details"), c.details)
                << c.number << " " << u8(c.text);
        }
    }

    // No text: the literal "nullptr" as the details.
    EXPECT_EQ(checkNull(e, 55), 0);
    EXPECT_EQ(variableText(e, u"checkstringex55details"), "nullptr");
    EXPECT_EQ(checkNull(e, 62), 0);
    EXPECT_EQ(variableText(e, u"checkstringex62details"), "nullptr");

    // Placeholder leniency needs flag 1 and an enabled placeholder in the text.
    setEngineOption(e, 1000, 0x100, true);
    // The count stands for a placeholder already met in the document. The two checks below use the
    // same text and differ in the flag alone: with 0 the "!ASP!" is judged as a day and fails,
    // with 1 it is let through.
    e.serverSidePlaceholderCount = 1;
    EXPECT_EQ(check(e, 55, u"2021-02-!ASP!"), 0);
    EXPECT_EQ(check(e, 55, u"2021-02-!ASP!", 1), 1);
}

TEST_F(CheckStringExValidatorsTest, EmailAddresses)
{
    ValEngineClass &e = engine();
    // A query after the address, here "?subject=Hi", does not make the check fail.
    EXPECT_EQ(check(e, 39, u"a@example.com?subject=Hi"), 1);
    EXPECT_EQ(check(e, 39, u"a@b."), 0);
    EXPECT_EQ(variableText(e, u"checkstringex39details"),
              "\"a@b.\" has a domain part that has a missing label and/or two consecutive '.' characters");
    EXPECT_EQ(variableText(e, u"checkstringex39msgtype"), "16");
    EXPECT_EQ(check(e, 39, u"x@y.invalidtld"), 0);
    // Both kinds of finding return 0, so the type is what separates them: 8 for the unrecognized
    // top-level domain, 16 for the broken domain part above.
    EXPECT_EQ(variableText(e, u"checkstringex39msgtype"), "8");
    EXPECT_EQ(variableText(e, u"checkstringex39details"), "\"x@y.invalidtld\" has an unrecognized top-level domain");
    // The empty text has no problem text; code 0 counts as an error.
    EXPECT_EQ(check(e, 39, u""), 0);
    EXPECT_EQ(variableText(e, u"checkstringex39details"), "undefined");
    EXPECT_EQ(variableText(e, u"checkstringex39msgtype"), "16");

    // Flag 2: a mailto: address is judged percent-decoded, as the mail client reads it; "+" is
    // itself, "%00" and a lone "%" stay as written.
    EXPECT_EQ(check(e, 39, u"nas%40debian.org"), 0);
    // Decoding turns "%40" into the '@' that the check needs. Without the flag the text has no '@'
    // and fails.
    EXPECT_EQ(check(e, 39, u"nas%40debian.org", 2), 1);
    EXPECT_EQ(check(e, 39, u"a+b%40example.com", 2), 1);
    // "%6A" decodes to 'j' and the bytes C3 B6 are one UTF-8 character, 'ö', so this row covers a
    // decoded local part outside ASCII.
    EXPECT_EQ(check(e, 39, u"%6A%C3%B6rg@example.com", 2), 1);
    EXPECT_EQ(check(e, 39, u"a%40b.", 2), 0);
    // The message quotes the decoded address, "a@b.", and not the "a%40b." that was passed in.
    EXPECT_EQ(variableText(e, u"checkstringex39details"),
              "\"a@b.\" has a domain part that has a missing label and/or two consecutive '.' characters");
    // A mailto: URL is valid whatever its address: its findings are warnings.
    EXPECT_EQ(variableText(e, u"checkstringex39msgtype"), "8");
    EXPECT_EQ(check(e, 39, u"/example.com/", 2), 0);
    EXPECT_EQ(variableText(e, u"checkstringex39details"),
              "\"/example.com/\" has a missing '@' (an '@' character must separate the local and domain parts)");
    EXPECT_EQ(variableText(e, u"checkstringex39msgtype"), "8");
    EXPECT_EQ(check(e, 39, u"webmaster"), 0);
    // Flags are back to 0 here, so a text without '@' is an error of type 16 again. Under flag 2
    // the missing '@' above gave 8.
    EXPECT_EQ(variableText(e, u"checkstringex39msgtype"), "16");
    // Comparing two calls pins just that flag 2 changes nothing for these texts, whatever the
    // verdict is.
    EXPECT_EQ(check(e, 39, u"a%00b@example.com", 2), check(e, 39, u"a%00b@example.com"));
    EXPECT_EQ(check(e, 39, u"100%@example.com", 2), check(e, 39, u"100%@example.com"));

    bool raised = false;
    try {
        // Number 39 raises an exception for a null value, where 55, 62, 65 and 45 return 0.
        checkNull(e, 39);
    } catch (const Exception &ex) {
        raised = true;
        EXPECT_EQ(u8(ex.message()), "2012100500: string is NULL");
    }
    // Without this flag the test would pass when nothing is thrown, since the expectation on the
    // message sits inside the handler.
    EXPECT_TRUE(raised);

    // E-mail checks switched off: everything passes.
    setEngineOption(e, 1033, 0x8000, true);
    EXPECT_EQ(check(e, 39, u"a@b."), 1);
    // The null that raised an exception above now returns 1, so the switch takes effect before the
    // value is looked at.
    EXPECT_EQ(checkNull(e, 39), 1);
}

TEST_F(CheckStringExValidatorsTest, TelSmsAndCustomNames)
{
    ValEngineClass &e = engine();
    EXPECT_EQ(check(e, 65, u"tel:+1-201-555-0123"), 1);
    // The parentheses are counted: one '(' against two ')' gives the "1 left, 2 right" of the
    // message. This is a type 8 finding.
    EXPECT_EQ(check(e, 65, u"tel:+(201)555-0123)"), 0);
    EXPECT_EQ(variableText(e, u"checkstringex65msgid"), "2018012505");
    EXPECT_EQ(variableText(e, u"checkstringex65msgtype"), "8");
    EXPECT_EQ(variableText(e, u"checkstringex65details"), "mismatched parentheses (1 left, 2 right)");
    EXPECT_EQ(check(e, 65, u" tel:+44 20"), 0);
    EXPECT_EQ(variableText(e, u"checkstringex65msgid"), "2018012514");
    EXPECT_EQ(variableText(e, u"checkstringex65msgtype"), "16");
    // The number ends at the space after "+44", which leaves " 20" as the extra characters. The
    // message does not mention the space before "tel:".
    EXPECT_EQ(variableText(e, u"checkstringex65details"), "extra characters \" 20\" after the telephone number");
    EXPECT_EQ(checkNull(e, 65), 0);

    EXPECT_EQ(check(e, 66, u"sms:+15105550101"), 1);
    // "+15105550101" has the 11 digits expected after the plus sign, while "+1555" has 4. The
    // message quotes the number without its "sms:" prefix.
    EXPECT_EQ(check(e, 66, u"sms:+1555"), 0);
    EXPECT_EQ(variableText(e, u"checkstringex66details"),
              "error in number \"+1555\": expected 11 digits in phone number but has only 4");

    EXPECT_EQ(check(e, 101, u"my-element"), 1);
    // The name has the required form, a lower-case start and a hyphen, and is refused because it
    // is reserved.
    EXPECT_EQ(check(e, 101, u"font-face"), 0);
    EXPECT_EQ(variableText(e, u"checkstringex101details"),
              "custom elements may not be named \"font-face\" (to avoid potential conflicts)");
    EXPECT_EQ(check(e, 101, u"My-element"), 0);
    EXPECT_EQ(variableText(e, u"checkstringex101details"),
              "custom element names must start with an ASCII lower alpha character (a-z)");
}

TEST_F(CheckStringExValidatorsTest, SecurityPolicies)
{
    ValEngineClass &e = engine();
    // The policy checks leave an array as their details, with the text and type as elements, so
    // these expectations go through element() and not variableText().
    EXPECT_EQ(check(e, 46, u"default-src 'self'; default-src *"), 0);
    EXPECT_EQ(element(e, u"checkstringex46details", u"checkmsgtext"),
              "multiple directives named \"default-src\" (user agents will ignore all but the first)");
    EXPECT_EQ(element(e, u"checkstringex46details", u"checkmsgtype"), "16");
    VariableStore *details = e.findVariable(u"checkstringex46details");
    // The assertions stop the test before a null pointer or a value that is not an array is used
    // below.
    ASSERT_NE(details, nullptr);
    VariableStore key;
    key.setString(u"directiveset");
    VariableStore *set = details->getElementByKey(key, 0);
    ASSERT_NE(set, nullptr);
    ASSERT_TRUE(set->isArray());
    // The text holds two directives of the same name, and the set has one entry for them.
    EXPECT_EQ(set->array()->count(), 1u);

    EXPECT_EQ(check(e, 45, u"frame-ancestors 'none'"), 0);
    EXPECT_EQ(element(e, u"checkstringex45details", u"checkmsgtext"),
              "directive \"frame-ancestors\" ignored (not supported) when set with a meta tag");
    EXPECT_EQ(element(e, u"checkstringex45details", u"checkmsgtype"), "8");
    // The text that 45 rejects as unsupported in a meta tag passes under 46, so the two numbers
    // judge the same policy for different places of delivery.
    EXPECT_EQ(check(e, 46, u"frame-ancestors 'none'"), 1);

    EXPECT_EQ(check(e, 49, u"camera * 'self'", 1), 0);
    EXPECT_EQ(element(e, u"checkstringex49details", u"checkmsgtext"),
              "the allow-list for \"camera\" uses * (enable for all origins) along with other values when * must be "
              "used alone");
    EXPECT_EQ(element(e, u"checkstringex49details", u"checkmsgtype"), "16");
    // The flag decides what a comma means. With 0 it is reported as a likely slip for a semicolon;
    // with 1 it separates policies, so the last 49 row passes and a leading comma leaves an empty
    // policy that is reported as missing.
    EXPECT_EQ(check(e, 49, u"camera 'self' , microphone", 0), 0);
    EXPECT_EQ(element(e, u"checkstringex49details", u"checkmsgtext"),
              "probable use of a comma where a semicolon should be used instead");
    EXPECT_EQ(check(e, 49, u",camera", 1), 0);
    EXPECT_EQ(element(e, u"checkstringex49details", u"checkmsgtext"), "missing feature policy where one is expected");
    EXPECT_EQ(check(e, 49, u"camera 'self', microphone 'none'", 1), 1);
    EXPECT_EQ(checkNull(e, 45), 0);

    const char *const tokens = "\"no-referrer\", \"no-referrer-when-downgrade\", \"origin\", "
                               "\"origin-when-cross-origin\", \"same-origin\", \"strict-origin\", "
                               "\"strict-origin-when-cross-origin\", or \"unsafe-url\"";
    EXPECT_EQ(check(e, 47, u"same-origin"), 1);
    EXPECT_EQ(check(e, 47, u""), 0);
    // The list variable is filled even though check() passes no list store. It holds the accepted
    // tokens, quoted and joined for use in a message.
    EXPECT_EQ(variableText(e, u"checkstringex47list"), tokens);
    EXPECT_EQ(check(e, 47, u"never"), 0);
}

} // namespace
} // namespace vtl::test
