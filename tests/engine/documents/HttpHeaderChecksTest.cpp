// The checks of a job's HTTP response headers: headers known by name in any case, their values,
// repeats and misspellings, the policy headers, the transport-security directives, the links
// they record and the recommended headers that were not sent.
#include "engine/EngineTestUtil.h"

#include "language/VariableStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

// The recommended headers reported missing at the end, in their order.
// No advice asks for X-XSS-Protection (2017072701): no browser of today acts on it.
constexpr int32_t kMissingHeaderIds[] = {2017072600, 2017072603, 2017072700, 2017072705};

// Splits the findings into two halves: `headerFindings` drops the ids this accepts and
// `missingHeaders` keeps just them. An id added to the table therefore moves from the expected
// strings of the one to the lists of the other.
bool isMissingHeaderId(int32_t id)
{
    return std::find(std::begin(kMissingHeaderIds), std::end(kMissingHeaderIds), id) != std::end(kMissingHeaderIds);
}

// Plain copies of the three fields the helpers need. The sequence is kept so that `posted` can
// restore the posting order after grouping by type.
struct Posted {
    int32_t type;
    int32_t sequence;
    int32_t id;
};

// The errors, warnings and messages of a result, each type in posting order.
std::vector<Posted> posted(int32_t result)
{
    std::vector<Posted> list;
    const ResultClass *object = resultObject(result);
    // A result without an object or a message store ends the loop at once and gives an empty list,
    // which a test expecting no findings can't tell from a run that found nothing. The check on
    // the handle in `runHeaders` covers a run that failed.
    for (int32_t i = 0; object && object->messages && i < object->messages->count(); ++i) {
        const MsgClass *m = object->messages->at(i);
        // Comments are left out here, so no helper built on this list sees them. A test that cares
        // about one has to look it up by id instead.
        if (m->type != msgtype::kComment)
            list.push_back({m->type, m->sequence, m->msgId});
    }
    // Errors rank 0, warnings 1 and whatever else is left 2. As comments are already gone, the
    // last group holds the messages.
    auto rank = [](int32_t type) { return type == msgtype::kError ? 0 : type == msgtype::kWarning ? 1 : 2; };
    // `std::sort` doesn't keep the order of equal elements, so the sequence has to decide within a
    // type. Without it the expected strings, which list several findings of one type in a fixed
    // order, could fail from one library to another.
    std::sort(list.begin(), list.end(), [&](const Posted &a, const Posted &b) {
        return rank(a.type) != rank(b.type) ? rank(a.type) < rank(b.type) : a.sequence < b.sequence;
    });
    return list;
}

// Each test runs a job through `runHeaders` and hands the result to the static helpers, which read
// it without changing it. They take the result as an argument, so one test can run many jobs and
// compare them. The validator is shared by the runs of a test: a flag set on it stays in force for
// the later ones.
class HttpHeaderChecksTest : public EngineTest {
protected:
    // A run of a small page with the headers, one call of the job string each; over HTTPS when
    // asked.
    int32_t runHeaders(std::initializer_list<std::u16string_view> headers, bool https = false)
    {
        const int32_t job = newJob({.lines = {u"<p>x"}, .headers = headers});
        // The flag has to be on the job before it runs. With the default of false the transport
        // checks add their HTTPS warnings, such as 2014090400 for Strict-Transport-Security, so
        // cases that aren't about HTTPS pass true.
        if (https)
            VTLSetFlag(job, VTL_JF_FLAGS3, VTL_JOB_HTTPS_REQUESTED, 1);
        const int32_t result = VTLRunJob(nullptr, validator, job, 0);
        // An `ASSERT_` macro can't be used in a function that returns a value. On a failure the
        // test is marked as failed but goes on with the negative handle.
        EXPECT_GE(result, 0);
        return result;
    }

    // The header checker's findings, the missing-header list left out: "id", with "w" after a
    // warning and "m" after a message; errors, then warnings, then messages, each in the order
    // they were posted (the store sorts findings without a place by type only).
    static std::string headerFindings(int32_t result)
    {
        std::string out;
        for (const Posted &f : posted(result)) {
            // The missing-header ids would show up in nearly every case, since few cases send all
            // the recommended headers. They are checked through `missingHeaders`, which keeps the
            // expected strings down to what the sent headers caused. Finding 2011021700 is left
            // out too, so a test that needs it must look for it by id.
            if (isMissingHeaderId(f.id) || f.id == 2011021700)
                continue;
            out += (out.empty() ? "" : " ") + std::to_string(f.id) +
                   (f.type == msgtype::kWarning   ? "w"
                    : f.type == msgtype::kMessage ? "m"
                                                  : "");
        }
        return out;
    }

    // The order is that of `posted`: by type first, then by sequence. The tests compare whole
    // lists, so a change in the order of the reports fails them as much as a report too many.
    static std::vector<int32_t> missingHeaders(int32_t result)
    {
        std::vector<int32_t> ids;
        for (const Posted &f : posted(result))
            if (isMissingHeaderId(f.id))
                ids.push_back(f.id);
        return ids;
    }

    // The links table's rows as "type|link".
    static std::string recordedLinks(int32_t result)
    {
        ValEngineClass &engine = *engineOf(result);
        const std::string links = strings(engine, u"links");
        const std::string types = strings(engine, u"linkstypes");
        // The word "missing" is what the `strings` helper gives when there is no such variable to
        // read. It becomes an empty string here, so a run that recorded no link compares as "".
        if (links == "missing")
            return "";
        return types + "|" + links;
    }
};

// Each row is a job of its own, so counters and repeats start afresh for every row and headers in
// one row are seen together. That is why the rows for a repeated header list it twice or three
// times: the third Referrer-Policy adds nothing to the one 2016063003 warning.
TEST_F(HttpHeaderChecksTest, HeaderValuesRepeatsAndMisspellings)
{
    // Some rows differ in a single detail. "1; MODE=block" passes but "1;mode=block" doesn't, so
    // the blank counts and the case doesn't. "allow-from uri" passes while a bare "ALLOW-FROM"
    // lacks its address. A trailing comma after "no-referrer" leaves an empty last value, which is
    // reported like an unknown one. For Access-Control-Max-Age, -1 and an empty value are accepted
    // and -5 is not. The backing arrays of the header lists live as long as `cases`, so the loop
    // may read them.
    const struct {
        std::initializer_list<std::u16string_view> headers;
        const char *expected;
    } cases[] = {
        // Names in any case; a space before the colon hides the header; the status line is skipped.
        {{u"HTTP/1.1 200 OK", u"content-security-policy: default-src 'self'; default-src *"}, "2015122902"},
        {{u"Content-Security-Policy : default-src 'self'; default-src *"}, ""},
        {{u"  x-frame-options: deny"}, ""},
        {{u"Referrer-Policy: no-referrer, foo"}, "2016063004"},
        {{u"Referrer-Policy: no-referrer,"}, "2016063004"},
        {{u"Referrer-Policy: no-referrer", u"Referrer-Policy: origin"}, "2016063003w"},
        {{u"Referrer-Policy: no-referrer", u"Referrer-Policy: origin", u"Referrer-Policy: same-origin"}, "2016063003w"},
        {{u"Referrer-Policy: unsafe-url", u"Referrer-Policy: UNSAFE-URL"}, "2017072601w 2016063003w"},
        {{u"Referrer-Policy:   "}, "2017072605w"},
        {{u"Referer-Policy: no-referrer"}, "2017072602"},
        {{u"Access-Control-Max-Age: -1", u"Access-Control-Max-Age: ", u"Access-Control-Max-Age: 600"}, ""},
        {{u"Access-Control-Max-Age: -5"}, "2017073004"},
        {{u"Age: 12", u"Age: 1.5"}, "2017073100"},
        {{u"Large-Allocation: 500", u"Large-Allocation: lots"}, "2017073003"},
        {{u"X-Frame-Options: ALLOW-FROM"}, "2017072702"},
        {{u"X-Frame-Options: DENY x"}, "2017072702"},
        {{u"X-Frame-Options: allow-from uri", u"X-Frame-Options: DENY ",
          u"X-Frame-Options: ALLOW-FROM  https://a.example/", u"X-Frame-Options: SameOrigin"},
         ""},
        {{u"X-XSS-Protection: 1; report=/r", u"X-XSS-Protection: 0", u"X-XSS-Protection: 1; MODE=block"}, ""},
        {{u"X-XSS-Protection: 1;mode=block"}, "2017072704"},
        {{u"X-Content-Type-Options: NoSniff"}, ""},
        {{u"X-Content-Type-Options: sniff"}, "2017072604"},
        {{u"X-DNS-Prefetch-Control: ON", u"X-DNS-Prefetch-Control: maybe"}, "2016110200"},
        {{u"Server: apache"}, ""},
        {{u"Server: nginx/1.2"}, "2016012901m"},
        {{u"X-Powered-By: PHP/8", u"X-AspNet-Version: 4", u"X-AspNetMvc-Version: 5"},
         "2016012900m 2016012902m 2016012903m"},
        {{u"Pragma: no-cache"}, "2017073001w"},
        {{u"Pragma: private"}, "2017073000 2017073001w"},
        {{u"Set-Cookie2: a=b", u"Set-Cookie2: c=d"}, "2017073002w"},
        {{u"Feature-Policy: camera * 'self'"}, "2019100202"},
        {{u"Feature-Policy: camera 'self'"}, ""},
        {{u"Content-Security-Policy: default-src 'self'", u"Content-Security-Policy: img-src *"}, "2017072800w"},
        {{u"Content-Security-Policy-Report-Only: default-src 'self'; default-src *"}, "2015122903"},
        {{u"Content-Security-Policy-Report-Only: default-src 'self'",
          u"Content-Security-Policy-Report-Only: img-src *"},
         "2017072801w"},
        {{u"Link: /page.html"}, "2016040600"},
        {{u"Link: <>"}, "2016040600"},
        {{u"Link: <   >; rel=next"}, "2016040600"},
        {{u"Link: </page.html"}, "2016040600"},
    };
    for (const auto &c : cases) {
        const int32_t result = runHeaders(c.headers);
        // The first header labels a failing row, so a row needs at least one header: with an empty
        // list this would read past its end.
        EXPECT_EQ(headerFindings(result), c.expected) << u8(*c.headers.begin());
    }
}

TEST_F(HttpHeaderChecksTest, MessageTexts)
{
    const struct {
        std::initializer_list<std::u16string_view> headers;
        int32_t id;
        const char *text;
    } cases[] = {
        {{u"Referrer-Policy: no-referrer, foo"},
         2016063004,
         "A \"Referrer-Policy\" HTTP header was sent with a value of \"foo\", but the expected value is one of: "
         "\"no-referrer\", \"no-referrer-when-downgrade\", \"origin\", \"origin-when-cross-origin\", \"same-origin\", "
         "\"strict-origin\", \"strict-origin-when-cross-origin\", or \"unsafe-url\"."},
        {{u"X-Frame-Options:  ALLOW-FROM  "},
         2017072702,
         "An \"X-Frame-Options\" HTTP header was sent with a value of \"ALLOW-FROM\", but the expected value is one of: "
         "DENY, SAMEORIGIN, or ALLOW-FROM <uri>. Visit "
         "https://developer.mozilla.org/en-US/docs/Web/HTTP/Headers/X-Frame-Options for more information."},
        {{u"Server: nginx/1.2"},
         2016012901,
         "A \"Server\" HTTP header was sent with a value of \"nginx/1.2\". These server details serve little purpose "
         "and, for security reasons, may not be desirable to announce (it also increases data transmission). Consider "
         "configuring the server not to send this header. Search the web for \"remove HTTP Server header\" for more "
         "information."},
        {{u"X-Powered-By: PHP/8"},
         2016012900,
         "An \"X-Powered-By: PHP/8\" HTTP header was sent announcing details about the web server that serve little "
         "purpose and may not be desirable to announce for security reasons (it also increases data transmission). "
         "Consider configuring the server not to send this header. Search the web for \"X-Powered-By\" for more "
         "information."},
        {{u"Large-Allocation: lots"},
         2017073003,
         "A \"Large-Allocation\" HTTP header was sent with a value of \"lots\", but the expected value is a positive "
         "integer that specifies the expected size of the allocation to be performed in megabytes (or 0 if "
         "uncertain). https://developer.mozilla.org/en-US/docs/Web/HTTP/Headers/Large-Allocation for more "
         "information."},
        {{u"Pragma: private"},
         2017073001,
         "A \"Pragma\" HTTP header was sent with the server response but this header is only defined as applicable to "
         "requests from a client. Consider the \"Cache-Control\" header instead unless \"Pragma\" is needed for "
         "backwards compatibility. Visit https://developer.mozilla.org/en-US/docs/Web/HTTP/Headers/Pragma for more "
         "information. The full header sent was: Pragma: private"},
        {{u"Link: /page.html"},
         2016040600,
         "Could not extract a link from the HTTP header \"Link: /page.html\". Please check the format of this header. "
         "The URL must be enclosed in angle brackets (<>). Example HTTP 'Link' header: Link: "
         "<https://www.example.com/page.html>; rel=\"canonical\""},
        {{u"Content-Security-Policy: default-src 'self'; default-src *"},
         2015122902,
         "Possible problem(s) detected with the \"Content-Security-Policy\" HTTP header: multiple directives named "
         "\"default-src\" (user agents will ignore all but the first). The full header value is: default-src 'self'; "
         "default-src *"},
        {{u"Feature-Policy: camera * 'self'"},
         2019100202,
         "Possible problem(s) detected with the \"Feature-Policy\" HTTP header: the allow-list for \"camera\" uses * "
         "(enable for all origins) along with other values when * must be used alone. The full header sent was: "
         "Feature-Policy: camera * 'self'"},
    };
    for (const auto &c : cases) {
        const ListedFinding f = findingWithId(runHeaders(c.headers), c.id);
        EXPECT_EQ(f.text, c.text) << c.id;
        // The headers have no place in the document.
        EXPECT_EQ(f.line, -1) << c.id;
    }
    // A quoted value is cut to 128 characters.
    const std::u16string longValue = u"X-Content-Type-Options: " + std::u16string(200, u'a');
    // 125 letters and the three dots make up the 128 characters, so the dots count towards the
    // limit. The text after the closing quote is matched as well, which shows that the cut ends
    // the value and not the message.
    const ListedFinding cut = findingWithId(runHeaders({longValue}), 2017072604);
    EXPECT_NE(cut.text.find("value of \"" + std::string(125, 'a') + "...\". The expected"), std::string::npos)
        << cut.text;
    // So is the value of a long policy: a header of 300,000 characters draws a message of a few hundred.
    std::u16string policy = u"Content-Security-Policy: ";
    // Each round adds 20 characters, so the value grows to 200,000. From the second round on the
    // directive is a repeat, which is what draws 2015122902.
    for (int i = 0; i < 10000; ++i)
        policy += u"default-src 'self'; ";
    const ListedFinding csp = findingWithId(runHeaders({policy}), 2015122902);
    // The header name with its colon and blank takes 25 characters, so the expected text starts at
    // offset 25 of the policy. The 125 characters kept hold six full repeats of 20 and the first
    // five letters of the seventh, "defau", before the dots.
    EXPECT_EQ(
        csp.text,
        "Possible problem(s) detected with the \"Content-Security-Policy\" HTTP header: multiple directives named "
        "\"default-src\" (user agents will ignore all but the first). The full header value is: " +
            u8(policy.substr(25, 125)) + "...");
}

TEST_F(HttpHeaderChecksTest, CategoriesOfTheFindings)
{
    // Three bad headers give one finding for each of the first three categories below. The fourth,
    // 2017072600, comes up because the misspelled name doesn't count as a Referrer-Policy header.
    const int32_t result = runHeaders({u"Feature-Policy: camera * 'self'", u"Link: x", u"Referer-Policy: x"});
    ResultClass *object = resultObject(result);
    // Goes through the stored messages directly, as `Posted` doesn't carry the category. The first
    // message with the id decides, and "none" makes an absent finding fail as a plain text
    // mismatch.
    auto categoryOf = [&](int32_t id) {
        for (int32_t i = 0; i < object->messages->count(); ++i)
            if (object->messages->at(i)->msgId == id)
                return u8(object->messages->at(i)->categoryText());
        return std::string("none");
    };
    EXPECT_EQ(categoryOf(2019100202), "HTTP Headers");
    EXPECT_EQ(categoryOf(2016040600), "Parsing");
    EXPECT_EQ(categoryOf(2017072602), "Security");
    EXPECT_EQ(categoryOf(2017072600), "Security");
}

TEST_F(HttpHeaderChecksTest, MissingSecurityHeaders)
{
    const std::vector<int32_t> all(std::begin(kMissingHeaderIds), std::end(kMissingHeaderIds));
    // A status line alone is enough for the advice to be given. With no header lines whatever
    // there is none, as the last test of this group of checks shows.
    EXPECT_EQ(missingHeaders(runHeaders({u"HTTP/1.1 200 OK"})), all);
    // Neither the misspelled name nor the report-only policy stands in for the header.
    EXPECT_EQ(
        missingHeaders(runHeaders({u"Referer-Policy: origin", u"Content-Security-Policy-Report-Only: img-src *"})),
        all);
    // A header with a bad value was still sent.
    EXPECT_EQ(missingHeaders(runHeaders({u"Referrer-Policy: nonsense", u"x-content-type-options: x",
                                         u"X-Frame-Options: x", u"X-XSS-Protection: x",
                                         u"Content-Security-Policy: default-src 'self'"})),
              std::vector<int32_t>{});

    // This text has to be read before the output flag is cleared further down. The flag belongs to
    // the validator, so each later run in this test gives the short form.
    const ListedFinding first = findingWithId(runHeaders({u"HTTP/1.1 200 OK"}), 2017072600);
    EXPECT_EQ(first.type, msgtype::kMessage);
    EXPECT_EQ(first.text, "No \"Referrer-Policy\" HTTP header was sent. This header allows a site to control how much "
                          "information the browser includes in its requests when navigating away from a document. "
                          "Consider setting this header. Visit "
                          "https://developer.mozilla.org/en-US/docs/Web/HTTP/Headers/Referrer-Policy for more "
                          "information.");
    // Without the extra information only the first sentence and the reference remain.
    VTLSetFlag(validator, VTL_VF_OUTPUT, 0x200, 0);
    // A new job is run because the flag changes how the message is put together. The middle
    // sentences drop out, while the first one and the reference stay word for word.
    EXPECT_EQ(findingWithId(runHeaders({u"HTTP/1.1 200 OK"}), 2017072600).text,
              "No \"Referrer-Policy\" HTTP header was sent. Visit "
              "https://developer.mozilla.org/en-US/docs/Web/HTTP/Headers/Referrer-Policy for more information.");
}

// The headers are chosen so that nearly all checks have something to report, and the expected
// string then shows which ones still speak. The policy, server-detail, frame, XSS, content-type,
// transport, pinning and Expect-CT checks fall silent. The misspelled Referer-Policy is still
// reported, although its finding has the category "Security".
TEST_F(HttpHeaderChecksTest, SecurityOptionOffLeavesOnlyTheGeneralChecks)
{
    VTLSetFlag(validator, VTL_VF_SECURITY, 0x10000, 0);
    const int32_t result = runHeaders({
        u"Access-Control-Max-Age: x",
        u"Age: x",
        u"Large-Allocation: x",
        u"Feature-Policy: camera * 'self'",
        u"Link: x",
        u"Pragma: x",
        u"Set-Cookie2: x",
        u"X-DNS-Prefetch-Control: x",
        u"Referer-Policy: x",
        u"Referrer-Policy: foo",
        u"Referrer-Policy: foo",
        u"Content-Security-Policy: default-src 'self'; default-src *",
        u"Content-Security-Policy: x",
        u"Server: x",
        u"X-Powered-By: x",
        u"X-Frame-Options: x",
        u"X-XSS-Protection: x",
        u"X-Content-Type-Options: x",
        u"Strict-Transport-Security: x",
        u"Strict-Transport-Security: x",
        u"Public-Key-Pins: x",
        u"Expect-CT: x",
    });
    EXPECT_EQ(headerFindings(result),
              "2017073004 2017073100 2017073003 2019100202 2016040600 2017073000 2016110200 2017072602 2017073001w "
              "2017073002w");
    // The advice on headers not sent belongs to the same option. X-DNS-Prefetch-Control and the
    // others above don't bring it back.
    EXPECT_TRUE(missingHeaders(result).empty());
}

TEST_F(HttpHeaderChecksTest, LinksAreRecordedNotFetched)
{
    // The type comes before the bar and the address after it. The angle brackets and parameters
    // such as `rel` are not part of the recorded address, and in the case below the blanks inside
    // the brackets go too.
    EXPECT_EQ(recordedLinks(runHeaders({u"Link: </page.html>; rel=next"})), "HTTP Link Header|/page.html");
    EXPECT_EQ(headerFindings(runHeaders({u"Link: </page.html>; rel=next"})), "");
    // Only the first link of a header.
    EXPECT_EQ(recordedLinks(runHeaders({u"Link: < /a.css >; rel=preload, </b.css>; rel=preload"})),
              "HTTP Link Header|/a.css");
    // The address comes from `report-uri` with its quotes removed, and the type names the exact
    // header. These runs ask for HTTPS, as the transport headers are otherwise warned about.
    EXPECT_EQ(
        recordedLinks(runHeaders({u"Public-Key-Pins-Report-Only: pin-sha256=\"AAAA\"; pin-sha256=\"BBBB\"; max-age=10; "
                                  u"report-uri=\"https://r.example/pkp\""},
                                 true)),
        "HTTP Public-Key-Pins-Report-Only Header|https://r.example/pkp");
    EXPECT_EQ(recordedLinks(runHeaders({u"Expect-CT: max-age=86400, enforce, report-uri=\"https://r.example/ct\""},
                                       true)),
              "HTTP Expect-CT Header|https://r.example/ct");
}

// The rows walk through the limits on max-age: 86400 is below 10368000 and draws 2019030607,
// 20000000 lies between that and 31536000 and draws the message 2019030608, and 0 has a warning of
// its own. A number of 23 digits, too large for 64 bits, counts as long enough. Leaving out
// includeSubDomains draws 2019030606. A repeated directive is reported once however often it
// appears, but each max-age value is judged, hence two 2019030607 warnings for 10 and 20.
TEST_F(HttpHeaderChecksTest, StrictTransportSecurityDirectives)
{
    const struct {
        std::initializer_list<std::u16string_view> headers;
        bool https;
        const char *expected;
    } cases[] = {
        {{u"Strict-Transport-Security: max-age=31536000; includeSubDomains"}, true, ""},
        {{u"strict-transport-security: max-age=31536000; includesubdomains; preload"}, true, ""},
        {{u"Strict-Transport-Security: max-age=86400"}, true, "2019030607w 2019030606w"},
        {{u"Strict-Transport-Security: max-age=86400"}, false, "2019030607w 2019030606w 2014090400w"},
        // The HTTPS warning once per job; the repeat once however many headers.
        {{u"Strict-Transport-Security: max-age=86400", u"Strict-Transport-Security: max-age=86400",
          u"Strict-Transport-Security: max-age=86400"},
         false,
         "2019030700 2019030607w 2019030606w 2014090400w 2019030607w 2019030606w 2019030607w 2019030606w"},
        {{u"Strict-Transport-Security: max-age=20000000; includeSubDomains"}, true, "2019030608m"},
        {{u"Strict-Transport-Security: max-age=0; includeSubDomains"}, true, "2019030701w"},
        {{u"Strict-Transport-Security: max-age=99999999999999999999999; includeSubDomains"}, true, ""},
        // One directive that starts as max-age: listed as invalid, max-age still present.
        {{u"Strict-Transport-Security: max-age=1, includeSubDomains"}, true, "2019030604 2019030606w"},
        {{u"Strict-Transport-Security: max-age=10; max-age=20; includeSubDomains"},
         true,
         "2019030602 2019030607w 2019030607w"},
        {{u"Strict-Transport-Security: includeSubDomains; includeSubDomains; includeSubDomains; preload; preload"},
         true,
         "2019030601 2019030603 2019030605"},
        {{u"Strict-Transport-Security: max-age=; includeSubDomains; foo"}, true, "2019030604"},
        {{u"Strict-Transport-Security: max-age=31536000; includeSubDomains;"}, true, ""},
    };
    for (const auto &c : cases) {
        const int32_t result = runHeaders(c.headers, c.https);
        // The HTTPS choice is part of the label because two rows send the same single header and
        // differ only in that.
        EXPECT_EQ(headerFindings(result), c.expected) << u8(*c.headers.begin()) << " https " << c.https;
    }

    // Only semicolons outside quotes separate directives. The comma leaves "max-age=1,
    // includeSubDomains" as one directive, and "a;b" stays whole inside its quotes, so the message
    // lists two entries joined by a comma, not four.
    const int32_t result = runHeaders({u"Strict-Transport-Security: max-age=1, includeSubDomains; foo=\"a;b\""}, true);
    EXPECT_EQ(findingWithId(result, 2019030604).text,
              "A \"Strict-Transport-Security\" HTTP header was sent with one or more invalid or unrecognized "
              "directives: max-age=1, includeSubDomains, foo=\"a;b\". Be sure to separate directives with semicolons. "
              "Visit https://en.wikipedia.org/wiki/HTTP_Strict_Transport_Security for more information.");
    EXPECT_EQ(findingWithId(runHeaders({u"Strict-Transport-Security: max-age=86400"}, true), 2019030607).text,
              "A \"Strict-Transport-Security\" HTTP header was sent with a max-age of only 86400 seconds. The "
              "recommended minimum max-age value is 10368000 seconds (120 days). The recommended ideal value is "
              "31536000 seconds (one year) or longer.");
}

// Warning 2018041000 comes with every header here, even a well-formed one, and 2018041002 is added
// without HTTPS. The value "abc" fails as base64 because its length isn't a multiple of four,
// while the padded "BBB=" passes. Without quotes the pin is an invalid directive and counts as
// absent, so 2017072708 follows. In the last row each of the three repeated directives has its own
// error.
TEST_F(HttpHeaderChecksTest, PublicKeyPinsDirectives)
{
    const struct {
        std::initializer_list<std::u16string_view> headers;
        bool https;
        const char *expected;
    } cases[] = {
        {{u"Public-Key-Pins: pin-sha256=\"abc\"; max-age=10"}, false, "2017072709 2018041001 2018041000w 2018041002w"},
        {{u"Public-Key-Pins: pin-sha256=\"AAAA\"; pin-sha256=\"BBB=\"; max-age=10"}, true, "2018041000w"},
        // The HTTPS warning for every such header.
        {{u"Public-Key-Pins: pin-sha256=\"AAAA\"; pin-sha256=\"BBB=\"; max-age=10",
          u"Public-Key-Pins-Report-Only: pin-sha256=\"AAAA\"; pin-sha256=\"BBB=\"; max-age=10"},
         false,
         "2018041000w 2018041002w 2018041000w 2018041002w"},
        {{u"Public-Key-Pins: pin-sha256=abc; max-age=10"}, true, "2017072707 2017072708 2018041000w"},
        {{u"Public-Key-Pins: pin-sha256=\"AAAA\"; pin-sha256=\"BBBB\""}, true, "2017072708 2018041000w"},
        {{u"Public-Key-Pins: pin-sha256=\"AAAA\"; pin-sha256=\"BBBB\"; max-age=1; max-age=2; includeSubDomains; "
          u"includeSubDomains; report-uri=\"https://a/\"; report-uri=\"https://b/\""},
         true,
         "2018041011 2018041013 2018041014 2018041000w"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(headerFindings(runHeaders(c.headers, c.https)), c.expected) << u8(*c.headers.begin());

    // This run leaves HTTPS off, which adds a warning but doesn't change the text looked up by id.
    EXPECT_EQ(findingWithId(runHeaders({u"Public-Key-Pins: pin-sha256=\"abc\"; max-age=10"}), 2017072709).text,
              "A \"Public-Key-Pins\" HTTP header contains bad base64 encoding in pin-sha256=\"abc\".");
    // An unknown directive fills neither of the required ones, so the message names both in one
    // list.
    EXPECT_EQ(findingWithId(runHeaders({u"Public-Key-Pins: foo"}, true), 2017072708).text,
              "A \"Public-Key-Pins\" HTTP header was sent with one or more missing required directives: max-age, "
              "pin-sha256. Be sure to separate directives with semicolons. Visit "
              "https://en.wikipedia.org/wiki/HTTP_Public_Key_Pinning for more information.");
}

// Here commas separate the directives, unlike in the two headers above. "max-age=86400; enforce"
// is thus one unrecognized directive, yet max-age isn't reported as missing, which would be
// 2018041004. In the row with three headers each lacks max-age and draws that error, while the
// repeat, 2018041012, is posted once, before the findings of the second header. The unclosed quote
// in the last row makes its directive invalid.
TEST_F(HttpHeaderChecksTest, ExpectCtDirectives)
{
    const struct {
        std::initializer_list<std::u16string_view> headers;
        bool https;
        const char *expected;
    } cases[] = {
        {{u"Expect-CT: max-age=86400, enforce, report-uri=\"https://r.example/\""}, true, ""},
        {{u"Expect-CT: max-age=86400, enforce, report-uri=\"/r\""}, true, "2018041010"},
        {{u"Expect-CT: max-age=86400; enforce"}, false, "2018041003 2018041006w 2018041005w"},
        {{u"Expect-CT: enforce, enforce, max-age=1, max-age=2, report-uri=\"https://a/\", report-uri=\"https://b/\""},
         true,
         "2018041007 2018041008 2018041009"},
        {{u"Expect-CT: enforce", u"Expect-CT: enforce", u"Expect-CT: enforce"},
         true,
         "2018041004 2018041012 2018041004 2018041004"},
        {{u"Expect-CT: max-age=1, report-uri=\"https://a/"}, true, "2018041003"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(headerFindings(runHeaders(c.headers, c.https)), c.expected) << u8(*c.headers.begin());

    EXPECT_EQ(findingWithId(runHeaders({u"Expect-CT: max-age=86400; enforce"}, true), 2018041003).text,
              "A \"Expect-CT\" HTTP header was sent with one or more invalid or unrecognized directives: "
              "max-age=86400; enforce. Be sure to separate directives with commas. Visit "
              "https://developer.mozilla.org/en-US/docs/Web/HTTP/Headers/Expect-CT for more information.");
}

TEST_F(HttpHeaderChecksTest, UnsafeUrlCounterLivesInTheInterpreter)
{
    const int32_t result = runHeaders({u"Referrer-Policy: unsafe-url", u"Referrer-Policy: unsafe-url"});
    // The counter goes up for each unsafe-url header, while the warning itself is posted for the
    // first one only. The value is read from the engine of the finished job, so the variable has
    // to outlast the header checks.
    EXPECT_EQ(variableText(*engineOf(result), u"httpheaderrefpolicyunsafeurlmsgcount"), "2");
    EXPECT_EQ(countWithId(result, 2017072601), 1);
}

TEST_F(HttpHeaderChecksTest, HeadersInPiecesAndLineEnds)
{
    // Several calls of the job string and CR LF line ends give the same lines.
    const int32_t pieces = runHeaders({u"HTTP/1.1 200 OK\r\nReferrer-Policy: foo\r\n", u"X-Frame-Options: x\n"});
    // The values are matched without their line ends: a CR left on "foo" or "x" wouldn't change
    // these ids, but a header lost at the seam between the two strings would remove one.
    EXPECT_EQ(headerFindings(pieces), "2016063004 2017072702");
    // Both headers count as sent in spite of their bad values, so two of the four ids remain. The
    // parentheses around the vector keep the comma in its braces from splitting the macro's
    // arguments.
    EXPECT_EQ(missingHeaders(pieces), (std::vector<int32_t>{2017072603, 2017072705}));
}

TEST_F(HttpHeaderChecksTest, AbortedDocumentGetsNoHeaderChecks)
{
    // HTML served as another type stops the job in the Content-Type check, before the headers.
    const int32_t result = run({.lines = {u"<!DOCTYPE html>", u"<p>x"},
                                .headers = {u"Content-Type: text/plain; charset=utf-8", u"Referer-Policy: x"}});
    // Makes sure that the job stopped for the expected reason. Without it the two checks below
    // could pass merely because no headers had been read.
    EXPECT_EQ(countWithId(result, 2016040100), 1);
    EXPECT_EQ(countWithId(result, 2017072602), 0);
    EXPECT_TRUE(missingHeaders(result).empty());
}

TEST_F(HttpHeaderChecksTest, NoHeadersNoChecks)
{
    // With an empty list the job gets no header string, not even a status line, so this differs
    // from the run that reports all four recommended headers.
    const int32_t result = runHeaders({});
    EXPECT_TRUE(missingHeaders(result).empty());
    EXPECT_EQ(headerFindings(result), "");
}

} // namespace
} // namespace vtl::test
