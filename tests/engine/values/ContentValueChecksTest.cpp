// The checks of structured contents on their own: viewport, integrity, format detection, refresh
// and pattern syntax, each a table of texts and the findings they draw.
#include "core/RegEx.h"
#include "engine/values/ContentValueChecks.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace vtl::test {

namespace {

using namespace contentcheck;

#if defined(__SANITIZE_ADDRESS__)
// Multiplies the time limit of the backtracking test at the end: 200 ms becomes 2000 ms under
// AddressSanitizer and stays 200 ms otherwise.
constexpr int kSlowdown = 10; // the sanitized build is not optimised
#else
constexpr int kSlowdown = 1;
#endif

// Joins all findings into one string, separated by "; ", or gives an empty string when there are
// none. A row therefore pins the number, the wording and the order of its findings at once.
std::string rendered(const ErrorStoreW &findings)
{
    StrStoreW text;
    findings.getErrorText(text);
    return u8(text);
}

TEST(ContentValueChecks, ViewportProperties)
{
    // Properties are split at commas and then at '=', and spaces beside the '=' stay in the name
    // or value. "width = device-width" thus yields the unknown name "width ", while "width=
    // device-width" yields a bad value. A semicolon does not separate, so "device-width;
    // initial-scale=1" is taken as a single value. Names and values are case-sensitive, and scales
    // must be plain decimals above 0 and up to 10, which rules out "1e0".
    const struct {
        std::u16string_view text;
        std::string findings; // empty: passes
        bool errorClass;
    } cases[] = {
        {u"width=device-width, initial-scale=1", "", false},
        {u"initial-scale=.5, maximum-scale=10, minimum-scale=0.25, height=480", "", false},
        {u"user-scalable=no, shrink-to-fit=no, viewport-fit=cover", "", false},
        {u"", "", false},
        {u" , ,", "", false},
        {u"width = device-width", "unrecognized property \"width \" (Note: do not use spaces around '=')", false},
        {u"width= device-width", "bad value for \"width\" (Note: do not use spaces around '=')", true},
        {u"Width=device-width", "unrecognized property \"Width\"", false},
        {u"width=Device-Width", "bad value for \"width\"", true},
        {u"height=100px", "bad value for \"height\"", true},
        {u"initial-scale=0", "bad value for \"initial-scale\" (should be >0.0 and <=10.0)", true},
        {u"initial-scale=11", "bad value for \"initial-scale\" (should be >0.0 and <=10.0)", true},
        {u"initial-scale=-1", "bad value for \"initial-scale\" (should be >0.0 and <=10.0)", true},
        {u"initial-scale=1e0", "bad value for \"initial-scale\" (should be >0.0 and <=10.0)", true},
        {u"initial-scale=2, maximum-scale=1", "initial-scale is greater than maximum-scale", true},
        {u"initial-scale=1, minimum-scale=2", "initial-scale is less than minimum-scale", true},
        {u"minimum-scale=3, maximum-scale=2", "minimum-scale is greater than maximum-scale", true},
        {u"user-scalable=0", "bad value for \"user-scalable\" (should be 'yes' or 'no')", true},
        {u"shrink-to-fit=yes", "bad value for \"shrink-to-fit\" (should be 'no')", true},
        {u"viewport-fit=contain", "bad value for \"viewport-fit\" (should be 'auto' or 'cover')", true},
        {u"minimal-ui", "obsolete property \"minimal-ui\" used (supported in Safari in iOS 7.1 but removed in iOS 8)",
         false},
        {u"minimal-ui=yes", "obsolete property \"minimal-ui\" must not have a value", true},
        {u"minimal-ui=", "obsolete property \"minimal-ui\" must not have a value", true},
        {u"width=320, width=480", "the \"width\" property was used more than once", false},
        {u"width=device-width; initial-scale=1", "bad value for \"width\"", true},
        {u"width=a, height=b", "bad value for \"width\"; bad value for \"height\"", true},
    };
    for (const auto &c : cases) {
        // A new verdict for each row, so that findings and marks of one text cannot reach the
        // next.
        ViewportVerdict verdict;
        checkViewportContent(c.text, verdict);
        EXPECT_EQ(rendered(verdict.findings), c.findings) << u8(c.text);
        // Unknown, repeated or obsolete names leave errorClass false; bad values and contradictory
        // scales set it. "minimal-ui" alone leaves it false, but "minimal-ui=" sets it, because
        // even an empty value counts as one.
        EXPECT_EQ(verdict.errorClass, c.errorClass) << u8(c.text);
    }
}

TEST(ContentValueChecks, ViewportMarksForAmp)
{
    // The scale mark comes from initial-scale, minimum-scale or maximum-scale, and it depends on
    // the spelling: "1" sets it and "1.0" does not, though both are the same number. The width
    // mark needs device-width, so "width=320" leaves it false.
    const struct {
        std::u16string_view text;
        bool deviceWidth, scaleOne;
    } cases[] = {
        {u"width=device-width, initial-scale=1", true, true},
        {u"width=device-width, maximum-scale=1", true, true},
        {u"width=device-width, initial-scale=1.0", true, false},
        {u"width=320, minimum-scale=1", false, true},
    };
    for (const auto &c : cases) {
        ViewportVerdict verdict;
        checkViewportContent(c.text, verdict);
        EXPECT_EQ(verdict.deviceWidth, c.deviceWidth) << u8(c.text);
        EXPECT_EQ(verdict.scaleOne, c.scaleOne) << u8(c.text);
    }
}

TEST(ContentValueChecks, IntegrityHashes)
{
    // A base64 text has four characters for every three bytes, padded with '='. The 32 bytes of
    // SHA-256 need 43 characters and one '=', the 48 of SHA-384 need 64 and no padding, and the 64
    // of SHA-512 need 86 and two. So a44 and a88 hold fewer letters than their names say, and the
    // padding is added below. a48 is valid base64 of the wrong length for SHA-256.
    const std::u16string a44(43, u'A'), a64(64, u'A'), a88(86, u'A'), a48(48, u'A');
    const std::u16string sha256 = u"sha256-" + a44 + u"=", sha384 = u"sha384-" + a64, sha512 = u"sha512-" + a88 + u"==";
    // The rows follow the order in which a hash can fail: the algorithm prefix, which must be
    // lower case, then a missing hash, then the base64 form, then the length. Padding may stand at
    // the end only and not three times. Options after '?' may be empty but not contain 'é'. One
    // bad hash does not stop the check, as the last row with two findings shows.
    const struct {
        std::u16string text;
        std::string findings;
    } cases[] = {
        {sha384, ""},
        {sha256 + u"   " + sha512, ""},
        {sha512 + u"?opt-1", ""},
        {sha512 + u"?", ""},
        {u"  ", ""},
        {u"sha256-" + a48, "The base64 encoded sha256 hash \"" + std::string(48, 'A') +
                               "\" must be exactly 44 characters but it is 48 characters"},
        {u"sha256-", "missing base64 encoded hash for \"sha256-\""},
        {u"sha256-abc", "\"abc\" is not a valid base64 encoding"},
        {u"sha256-AAAAAAA=A", "\"AAAAAAA=A\" is not a valid base64 encoding"},
        {u"sha256-AAAAA===", "\"AAAAA===\" is not a valid base64 encoding"},
        {u"md5-x", "\"md5-x\" does not begin with a recognized hash algorithm followed by a dash"},
        {u"SHA256-" + a44 + u"=",
         "\"SHA256-" + std::string(43, 'A') + "=\" does not begin with a recognized hash algorithm followed by a dash"},
        {sha512 + u"?caf\u00e9", "invalid character in option expression \"caf\u00e9\""},
        // A TAB does not separate hashes.
        {sha256 + u"\t" + sha384, "\"" + u8(a44) + "=\t" + u8(u"sha384-" + a64) + "\" is not a valid base64 encoding"},
        {u"md5-x sha256-abc", "\"md5-x\" does not begin with a recognized hash algorithm followed by a dash; "
                              "\"abc\" is not a valid base64 encoding"},
    };
    for (const auto &c : cases) {
        ErrorStoreW findings;
        checkIntegrityHashes(c.text, findings);
        EXPECT_EQ(rendered(findings), c.findings) << u8(c.text);
    }
}

TEST(ContentValueChecks, FormatDetection)
{
    // Spaces around the whole text are ignored, but those beside '=' are not: "telephone= no" is a
    // bad value and "telephone =no" an unknown name. A name without '=' is reported as having a
    // bad value, and "No" fails because case matters.
    const struct {
        std::u16string_view text;
        std::string findings;
    } cases[] = {
        {u"telephone=no", ""},
        {u" telephone=yes ", ""},
        {u"", ""},
        {u"telephone=No", "bad value for \"telephone\" (should be 'yes' or 'no')"},
        {u"telephone= no",
         "bad value for \"telephone\" (should be 'yes' or 'no') (Note: do not use spaces around '=')"},
        {u"telephone =no", "unrecognized property \"telephone \" (Note: do not use spaces around '=')"},
        {u"telephone", "bad value for \"telephone\" (should be 'yes' or 'no')"},
        // A comma-separated list of the properties Safari reads.
        {u"address=no", ""},
        {u"telephone=no, date=no, address=no, email=no", ""},
        {u"telephone=no,fax=no", "unrecognized property \"fax\""},
        {u"telephone=no, email=maybe", "bad value for \"email\" (should be 'yes' or 'no')"},
    };
    for (const auto &c : cases) {
        ErrorStoreW findings;
        checkFormatDetectionContent(c.text, findings);
        EXPECT_EQ(rendered(findings), c.findings) << u8(c.text);
    }
}

TEST(ContentValueChecks, Refresh)
{
    // The interval can be read even when the text fails: "5;url=page.html" is rejected for the
    // missing space and still gives 5. "5.5" is read up to the point, giving 5, and then lacks its
    // semicolon. 99999999999 does not fit in 32 bits and is held at 2147483647. "URL=" may be in
    // either case, and a TAB counts as the space before it.
    const struct {
        std::u16string_view text;
        bool passed;
        int32_t seconds; // -1: not read
        std::string findings;
    } cases[] = {
        {u"5", true, 5, ""},
        {u" 0", true, 0, ""},
        {u"5; URL=page.html", true, 5, ""},
        {u"5;\tUrl=page.html", true, 5, ""},
        {u"99999999999", true, 2147483647, ""},
        {u"+5", false, -1, "missing or invalid time interval"},
        {u"", false, -1, "missing or invalid time interval"},
        {u"; URL=x", false, -1, "missing or invalid time interval"},
        {u"5;url=page.html", false, 5, "missing one or more space characters after the semicolon"},
        {u"5, URL=page.html", false, 5, "missing semicolon"},
        {u"5.5; URL=x", false, 5, "missing semicolon"},
        {u"5; page.html", false, 5, "missing \"URL=\" string"},
        {u"5; URL = page.html", false, 5, "missing \"URL=\" string"},
        {u"5; URL=", false, 5, "missing URL after \"URL=\" string"},
        {u"5; URL=   ", false, 5, "missing URL after \"URL=\" string"},
        {u"5; URL='page.html'", false, 5, "URL appears to be in quotes when it must not be"},
        {u"5;URL=", false, 5,
         "missing one or more space characters after the semicolon; missing URL after \"URL=\" string"},
    };
    for (const auto &c : cases) {
        ErrorStoreW findings;
        // Starts empty for each row, so that an interval that could not be read shows up as -1
        // below and not as the previous row's number.
        std::optional<int32_t> seconds;
        EXPECT_EQ(checkRefreshContent(c.text, findings, seconds), c.passed) << u8(c.text);
        EXPECT_EQ(seconds.value_or(-1), c.seconds) << u8(c.text);
        EXPECT_EQ(rendered(findings), c.findings) << u8(c.text);
    }
}

TEST(ContentValueChecks, RegularExpressionSyntax)
{
    // checkRegExSyntax fills this pointer on its first call and uses the same object afterwards.
    // The caller owns it and must delete it.
    RegEx *meta = nullptr;
    // Failures come in two kinds. "(abc" and the empty text leave a message, while texts such as
    // "(?i)abc" or "a{b" are refused with empty details. Just the start of a message is compared,
    // so the library's own wording after the offset is not pinned.
    const struct {
        std::u16string_view text;
        bool passed;
        std::string details; // a prefix
    } cases[] = {
        {u"[A-Za-z]{3,8}", true, ""},
        {u"\\d+(?:-\\d+)*", true, ""},
        {u"a|b|", true, ""},
        {u"(?=x)y", true, ""},
        {u"a*?", true, ""},
        {u"a*+", true, ""},
        {u"[]a]", true, ""},
        {u"(?R)?", true, ""},
        {u"(abc", false, "Error in regular expression at offset 4: "},
        {u"a**", false, "Error in regular expression at offset "},
        {u"", false, "A regular expression specified in RegEx is required"},
        {u"(?i)abc", false, ""},
        {u"(?<name>x)", false, ""},
        {u"a{b", false, ""},
        {u"x]", false, ""},
    };
    for (const auto &c : cases) {
        // The leftover text shows that a failing check replaces or clears the details, and does
        // not leave what an earlier call wrote.
        std::u16string details = u"earlier";
        EXPECT_EQ(checkRegExSyntax(c.text, meta, details), c.passed) << u8(c.text);
        if (!c.passed) {
            EXPECT_EQ(u8(details).substr(0, c.details.size()), c.details) << u8(c.text);
            // An empty prefix matches any message, so the line above proves nothing for the silent
            // failures. This one requires their details to be empty.
            EXPECT_EQ(details.empty(), c.details.empty()) << u8(c.text);
        }
    }
    // One meta-pattern, made on the first check and kept.
    ASSERT_NE(meta, nullptr);
    // The address is kept to compare after another check. A second object made by that check would
    // change the pointer and lose the first one.
    const RegEx *first = meta;
    std::u16string details;
    checkRegExSyntax(u"abc", meta, details);
    EXPECT_EQ(meta, first);
    delete meta;
}

TEST(ContentValueChecks, FailingTextsDoNotBacktrackWithoutBound)
{
    RegEx *meta = nullptr;
    // The 24 letters are valid by themselves and the final '{' makes the whole text fail. That is
    // the costly case for a pattern with nested repeats, since a run of 24 letters can be divided
    // into groups in 2^23, over eight million, ways before the match is given up.
    const std::u16string text = std::u16string(24, u'a') + u"{";
    std::u16string details;
    // The steady clock cannot be set back or forward during the run, as the system clock can.
    const auto began = std::chrono::steady_clock::now();
    for (int i = 0; i < 2000; ++i)
        EXPECT_FALSE(checkRegExSyntax(text, meta, details));
    // 200 ms for 2000 checks allows 0.1 ms for each, including the one that builds the
    // meta-pattern. The allowance grows with kSlowdown.
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(200) * kSlowdown);
    // The text is refused in the silent way, as "a{b" is above, with no message from the library.
    EXPECT_TRUE(details.empty());
    delete meta;
}

} // namespace

} // namespace vtl::test
