// The header checker: the line loop, the value checks of single headers, the policy headers that
// the attribute-value checks judge, and the missing security headers.
#include "engine/documents/CheckHttpHeadersClass.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/Exception.h"
#include "core/OutsideLinks.h"
#include "core/QuotedExcerpt.h"
#include "core/StringArrayStore.h"
#include "engine/values/CheckStringEx.h"
#include "engine/base/EngineFlags.h"
#include "engine/documents/DocumentHost.h"
#include "language/InterpreterW.h"
#include "language/VariableArray.h"
#include "language/VariableStore.h"
#include "messages/MessageCategories.h"
#include "options/OptionFlags.h"
#include "platform/files/FileStoreW.h"

namespace vtl {

namespace {

// Returns a view into the same buffer, so it's valid just as long as the text behind it. The
// emptiness test comes before front() and back() because neither may be called on an empty view;
// text made up of spaces alone ends as an empty view.
std::u16string_view trimHtmlSpace(std::u16string_view text)
{
    while (!text.empty() && cc::isHtmlSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && cc::isHtmlSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The headers that a site should send, in the order their absence is reported.
struct RecommendedHeader {
    // A bit tested against `flags` once the lines have been read; the row is reported when the bit
    // is clear.
    uint32_t seenFlag;
    std::u16string_view name;
    int32_t msgId;
    // Added just when extra information is wanted. The reference sentence follows it directly, so
    // the text has to end in a space.
    std::u16string_view explanation;
};

// A row works only together with a checker that sets its flag. For a new header, add the row, a
// branch in checkLine and a method that sets the bit; without the bit the header would be reported
// as absent even when it was sent.
constexpr RecommendedHeader kRecommendedHeaders[] = {
    {CheckHttpHeadersClass::kReferrerPolicySeen, u"Referrer-Policy", 2017072600,
     u"This header allows a site to control how much information the browser includes in its requests when "
     u"navigating away from a document. Consider setting this header. "},
    {CheckHttpHeadersClass::kContentTypeOptionsSeen, u"X-Content-Type-Options", 2017072603,
     u"This header can be used to tell the browser not to perform content type sniffing and to use the given "
     u"content types (MIME types) in the Content-Type headers. Consider setting this header (the value should be "
     u"\"nosniff\"). "},
    {CheckHttpHeadersClass::kFrameOptionsSeen, u"X-Frame-Options", 2017072700,
     u"This header can be used to specify whether or not a browser should be allowed to render a page in a <frame>, "
     u"<iframe> or <object>. This can be used to avoid clickjacking attacks that can occur when a site's content is "
     u"embedded into other sites. Consider using \"X-Frame-Options: SAMEORIGIN\". "},
    {CheckHttpHeadersClass::kXssProtectionSeen, u"X-XSS-Protection", 2017072701,
     u"This header can be used to stop pages from loading when they detect reflected cross-site scripting (XSS) "
     u"attacks. We recommend setting this header to \"1; mode=block\". "},
    {CheckHttpHeadersClass::kCspSeen, u"Content-Security-Policy", 2017072705,
     u"This header allows webmasters to control resources that the user agent is allowed to load for a given "
     u"page. "},
};

} // namespace

// The host's two options are read once, here, and turned into bits of `options`. A change of the
// host's options after construction isn't picked up by this code.
CheckHttpHeadersClass::CheckHttpHeadersClass(DocumentHost &owner) : host(owner)
{
    if (host.option(optflag::kSecurityAdvice))
        options |= kSecurityOption;
    if (host.option(optflag::kExtendedMessages))
        options |= kExtraInformationOption;
}

// --- Shared pieces

StrStoreW CheckHttpHeadersClass::referenceSentence(std::u16string_view address)
{
    StrStoreW text(u"Visit ");
    text << address << u" for more information.";
    return text;
}

// The header name is appended to the reference address as it stands, so callers pass it in its
// usual spelling and not as the server wrote it.
StrStoreW CheckHttpHeadersClass::headerReference(std::u16string_view header)
{
    StrStoreW address(outsidelink::kHttpHeaderReference);
    address << header;
    return referenceSentence(address.view());
}

// Puts its own space in front of the sentence, so the text passed in should not end in one.
void CheckHttpHeadersClass::appendExtra(StrStoreW &text, std::u16string_view refSentence) const
{
    if (extraInformation())
        text << u" " << refSentence;
}

// The findings of all the checks go through here. The location is a local passed by address, so it
// lasts just for the addMessage call.
void CheckHttpHeadersClass::post(int32_t msgId, uint32_t type, int32_t category, const StrStoreW &text)
{
    // The headers have no place in the document.
    const LocationRecord nowhere;
    host.addMessage(postoption::kPost, msgId, type, category, text, &nowhere);
}

// Gives the name as the server spelled it, without the spaces before it. For "  Age: 5" lineStart
// is 2 and the colon is at 5, so three units from 2 are returned: "Age". A line with no colon, or
// with nothing before it, gives an empty view.
std::u16string_view CheckHttpHeadersClass::headerName() const
{
    const size_t colon = line.find(u':');
    if (colon == std::u16string_view::npos || colon <= lineStart)
        return {};
    return line.substr(lineStart, colon - lineStart);
}

// The search starts at `cur`, not at the line's start. While `cur` is still at the header name
// this finds the colon that ends the name; once readValue has moved `cur` into the value, another
// call would stop at a colon inside the value. Without a colon the result is empty. Trailing
// spaces are kept.
std::u16string_view CheckHttpHeadersClass::afterColon() const
{
    size_t at = line.find(u':', cur);
    at = at == std::u16string_view::npos ? line.size() : at + 1;
    while (at < line.size() && cc::isHtmlSpace(line[at]))
        ++at;
    return line.substr(at);
}

// Sets `value` for the line being checked and moves `cur` to its first unit, so a checker calls it
// once per line. A checker that returns before this call leaves `value` as an earlier header set
// it.
void CheckHttpHeadersClass::readValue()
{
    const std::u16string_view rest = afterColon();
    // The rest is a suffix of the line, so the difference in length is its position. For "Age: 5"
    // the rest is "5" and `cur` becomes 6 - 1 = 5. This has to use the untrimmed rest: with
    // trailing spaces cut off, the position would come out too far right.
    cur = line.size() - rest.size();
    value = StrStoreW(trimHtmlSpace(rest));
}

StrStoreW CheckHttpHeadersClass::truncatedValue() const
{
    StrStoreW text;
    return appendExcerpt(text, value.view());
}

// --- The line loop

void CheckHttpHeadersClass::checkHeaders(const FileStoreW *headers)
{
    // The policy checks dereference the interpreter object without testing it and rely on this
    // return. Without an interpreter the simple headers aren't checked either.
    if (!headers || !host.interpreterObject())
        return;
    try {
        const FileStoreW &lines = *headers;
        const int count = lines.getLineCount();
        for (int i = 0; i < count; ++i) {
            const StrStoreW *text = lines.getLineStore(i);
            if (!text)
                continue;
            // `line` is a view of the stored line, not a copy, and the checkers read it through
            // the member. It has to be set before checkLine, together with `cur` and `lineStart`.
            line = text->view();
            cur = 0;
            while (cur < line.size() && cc::isHtmlSpace(line[cur]))
                ++cur;
            // Keeps the start of the name for headerName, since readValue moves `cur` on.
            lineStart = cur;
            checkLine();
        }
        // Comes after the loop because a header can be called absent, or its repeats counted, only
        // when the last line has been seen. The flags and counts aren't cleared at the start, so a
        // second call on the same object adds to what the first one gathered.
        if (security())
            checkMissingHeaders();
    } catch (const Exception &e) {
        rethrowNamed(u"2016063005", e);
    }
}

void CheckHttpHeadersClass::checkLine()
{
    // A blank line ends here; the front() call below needs at least one unit.
    if (cur >= line.size())
        return;
    const std::u16string_view rest = line.substr(cur);
    // The names below include their colon, so a name can't match a longer one that starts the same
    // way: "Content-Security-Policy-Report-Only:" doesn't pass for "Content-Security-Policy:". For
    // the same reason a name with a space before its colon matches nothing.
    auto is = [rest](std::u16string_view name) { return cc::startsWithNoCase(rest, name); };
    // The first letter picks the few names worth comparing. A new header has to go under the
    // lower-case form of its own first letter or it will never be reached. Headers that aren't
    // listed are passed over silently.
    switch (cc::asciiLower(rest.front())) {
    case u'a':
        if (is(u"Access-Control-Max-Age:"))
            checkAccessControlMaxAge();
        else if (is(u"Age:"))
            checkAge();
        break;
    case u'c':
        if (is(u"Content-Security-Policy:"))
            checkPolicyHeader(46, u"Content-Security-Policy");
        else if (is(u"Content-Security-Policy-Report-Only:"))
            checkPolicyHeader(46, u"Content-Security-Policy-Report-Only");
        break;
    case u'e':
        if (is(u"Expect-CT:"))
            checkExpectCt();
        break;
    case u'f':
        if (is(u"Feature-Policy:"))
            checkPolicyHeader(49, u"Feature-Policy");
        break;
    case u'l':
        if (is(u"Link:"))
            checkLinkHeader();
        else if (is(u"Large-Allocation:"))
            checkLargeAllocation();
        break;
    case u'p':
        if (is(u"Public-Key-Pins:"))
            checkPublicKeyPins(0);
        else if (is(u"Public-Key-Pins-Report-Only:"))
            checkPublicKeyPins(1);
        else if (is(u"Pragma:"))
            checkPragma();
        break;
    case u'r':
        // The misspelled header doesn't set kReferrerPolicySeen. With security advice on, a site
        // that sends just this one gets both this error and the message that Referrer-Policy is
        // absent.
        if (is(u"Referer-Policy:")) {
            post(2017072602, findingtype::kError, msgcat::kSecurity,
                 StrStoreW(u"A \"Referer-Policy\" HTTP header was sent but this header field name should be "
                           u"\"Referrer-Policy\". \"Referer\" is a misspelling."));
        } else if (is(u"Referrer-Policy:")) {
            checkReferrerPolicy();
        }
        break;
    case u's':
        if (is(u"Server:"))
            checkServer();
        else if (is(u"Strict-Transport-Security:"))
            checkStrictTransportSecurity();
        else if (is(u"Set-Cookie2:"))
            checkSetCookie2();
        break;
    case u'x':
        if (is(u"X-Content-Type-Options:"))
            checkContentTypeOptions();
        else if (is(u"X-DNS-Prefetch-Control:"))
            checkDnsPrefetchControl();
        else if (is(u"X-Frame-Options:"))
            checkFrameOptions();
        else if (is(u"X-XSS-Protection:"))
            checkXssProtection();
        else if (is(u"X-Powered-By:"))
            checkServerDetails(u"X-Powered-By", 2016012900);
        else if (is(u"X-AspNet-Version:"))
            checkServerDetails(u"X-AspNet-Version", 2016012902);
        else if (is(u"X-AspNetMvc-Version:"))
            checkServerDetails(u"X-AspNetMvc-Version", 2016012903);
        break;
    default: break;
    }
}

// --- Single headers

void CheckHttpHeadersClass::checkAccessControlMaxAge()
{
    readValue();
    // A minus sign is no digit, so -1 needs its own test. It is the one negative value let
    // through: "-2" is reported.
    if (isAllDigits(value.getString()) || value.view() == u"-1")
        return;
    StrStoreW text(u"An \"Access-Control-Max-Age\" HTTP header was sent with a value of \"");
    appendExcerpt(text, value.view())
        << u"\", but the expected value is an integer that specifies the maximum number of seconds the results can "
           u"be cached for (or -1 to disable caching). "
        << headerReference(u"Access-Control-Max-Age");
    post(2017073004, findingtype::kError, msgcat::kHttpHeaders, text);
}

void CheckHttpHeadersClass::checkAge()
{
    readValue();
    // There is no exception for -1 here, unlike in the Access-Control-Max-Age check, because an
    // age can't be negative.
    if (isAllDigits(value.getString()))
        return;
    StrStoreW text(u"An \"Age\" HTTP header was sent with a value of \"");
    appendExcerpt(text, value.view())
        << u"\", but the expected value is a non-negative integer that specifies the time in seconds that the object "
           u"has been in a proxy cache. "
        << headerReference(u"Age");
    post(2017073100, findingtype::kError, msgcat::kHttpHeaders, text);
}

void CheckHttpHeadersClass::checkLargeAllocation()
{
    readValue();
    if (isAllDigits(value.getString()))
        return;
    StrStoreW text(u"A \"Large-Allocation\" HTTP header was sent with a value of \"");
    appendExcerpt(text, value.view())
        << u"\", but the expected value is a positive integer that specifies the expected size of the allocation to "
           u"be performed in megabytes (or 0 if uncertain). "
        << outsidelink::kHttpHeaderReference << u"Large-Allocation for more information.";
    post(2017073003, findingtype::kError, msgcat::kHttpHeaders, text);
}

// Only the first link of a header is taken. The address is not fetched here: the link checker
// judges it with the document's other links.
void CheckHttpHeadersClass::checkLinkHeader()
{
    // Taken straight from the line, without readValue, because the end of the address is found by
    // its bracket and the parameters after it don't matter here.
    const std::u16string_view rest = afterColon();
    std::u16string_view link;
    bool found = false;
    // The bracket has to be the first unit of the value. For "</a.css>; rel=preload" the closing
    // bracket is at 7, so the 6 units from 1 are taken: "/a.css". A missing closing bracket, "<>"
    // and "< >" all leave `found` false and lead to the error below.
    if (!rest.empty() && rest.front() == u'<') {
        const size_t close = rest.find(u'>', 1);
        if (close != std::u16string_view::npos) {
            link = cc::trimmed(rest.substr(1, close - 1));
            found = !link.empty();
        }
    }
    if (found) {
        AddLinkArgsClass args;
        // `args` holds just a pointer to this string, so it has to stay alive until addLink
        // returns.
        const StrStoreW address(link);
        args.link = &address;
        args.linkType = StrStoreW(u"HTTP Link Header");
        host.addLink(args);
        return;
    }
    StrStoreW text(u"Could not extract a link from the HTTP header \"");
    appendExcerpt(text, line)
        << u"\". Please check the format of this header. The URL must be enclosed in angle brackets (<>). Example "
           u"HTTP 'Link' header: Link: <"
        << outsidelink::kLinkHeaderExampleUrl << u">; rel=\"canonical\"";
    post(2016040600, findingtype::kError, msgcat::kParsing, text);
}

void CheckHttpHeadersClass::checkPragma()
{
    readValue();
    StrStoreW text(u"A \"Pragma\" HTTP header was sent with the server response but this header is only defined as "
                   u"applicable to requests from a client. Consider the \"Cache-Control\" header instead unless "
                   u"\"Pragma\" is needed for backwards compatibility. ");
    appendExcerpt(text << headerReference(u"Pragma") << u" The full header sent was: ", line);
    post(2017073001, findingtype::kWarning, msgcat::kHttpHeaders, text);
    if (value.equalsNoCase(u"no-cache"))
        return;
    StrStoreW error(u"A \"Pragma\" HTTP header was sent with a value of \"");
    error << truncatedValue() << u"\". The expected value is \"no-cache\". " << headerReference(u"Pragma");
    post(2017073000, findingtype::kError, msgcat::kHttpHeaders, error);
}

void CheckHttpHeadersClass::checkSetCookie2()
{
    // A server may send one such header per cookie; the flag keeps the advice to a single message
    // for this object.
    if (flags & kSetCookie2Reported)
        return;
    flags |= kSetCookie2Reported;
    StrStoreW text(u"A \"Set-Cookie2\" HTTP header was sent but this header is obsolete. Use the \"Set-Cookie\" header "
                   u"instead. ");
    text << headerReference(u"Set-Cookie2");
    post(2017073002, findingtype::kWarning, msgcat::kHttpHeaders, text);
}

void CheckHttpHeadersClass::checkServer()
{
    if (!security())
        return;
    readValue();
    // The bare product name gives away no version, so it is accepted. "Apache/2.4" differs from it
    // and is reported.
    if (value.equalsNoCase(u"Apache"))
        return;
    StrStoreW text(u"A \"");
    text << headerName() << u"\" HTTP header was sent with a value of \"" << truncatedValue()
         << u"\". These server details serve little purpose and, for security reasons, may not be desirable to "
            u"announce (it also increases data transmission).";
    if (extraInformation())
        text << u" Consider configuring the server not to send this header. Search the web for \"remove HTTP Server "
                u"header\" for more information.";
    post(2016012901, findingtype::kMessage, msgcat::kSecurity, text);
}

// Shared by three headers whose presence alone is the finding: the value is never read. `name`
// goes into the search phrase, and `msgId` keeps the messages apart.
void CheckHttpHeadersClass::checkServerDetails(std::u16string_view name, int32_t msgId)
{
    if (!security())
        return;
    StrStoreW text(u"An \"");
    text << fromName()
         << u"\" HTTP header was sent announcing details about the web server that serve little purpose and may not be "
            u"desirable to announce for security reasons (it also increases data transmission). Consider configuring "
            u"the server not to send this header. Search the web for \""
         << name << u"\" for more information.";
    post(msgId, findingtype::kMessage, msgcat::kSecurity, text);
}

void CheckHttpHeadersClass::checkContentTypeOptions()
{
    // Records that the header was sent, not that it is right. A wrong value is therefore reported
    // once, as wrong, and not again as absent; the frame and XSS checks do the same.
    flags |= kContentTypeOptionsSeen;
    if (!security())
        return;
    readValue();
    if (value.equalsNoCase(u"nosniff"))
        return;
    StrStoreW text(u"An \"X-Content-Type-Options\" HTTP header was sent with a value of \"");
    text << truncatedValue() << u"\". The expected value is \"nosniff\". "
         << headerReference(u"X-Content-Type-Options");
    post(2017072604, findingtype::kError, msgcat::kSecurity, text);
}

void CheckHttpHeadersClass::checkDnsPrefetchControl()
{
    readValue();
    if (value.equalsNoCase(u"on") || value.equalsNoCase(u"off"))
        return;
    StrStoreW text(u"An \"X-DNS-Prefetch-Control\" HTTP header was sent with a value of \"");
    text << truncatedValue() << u"\". The expected value is \"on\" or \"off\". "
         << headerReference(u"X-DNS-Prefetch-Control");
    post(2016110200, findingtype::kError, msgcat::kHttpHeaders, text);
}

void CheckHttpHeadersClass::checkFrameOptions()
{
    flags |= kFrameOptionsSeen;
    if (!security())
        return;
    readValue();
    StringArrayStore words;
    words.splitWords(value.getString());
    bool valid = false;
    // The count is tested before at(0), so an empty value never reaches it. The number of words
    // then depends on the first: "DENY" is valid and "DENY x" isn't, while ALLOW-FROM needs
    // exactly one more word. That second word isn't checked as an address.
    if (words.inarray == 1 || words.inarray == 2) {
        const std::u16string_view first = words.at(0)->text.view();
        if (cc::equalsNoCase(first, u"ALLOW-FROM"))
            valid = words.inarray == 2;
        else if (cc::equalsNoCase(first, u"DENY") || cc::equalsNoCase(first, u"SAMEORIGIN"))
            valid = words.inarray == 1;
    }
    if (valid)
        return;
    StrStoreW text(u"An \"X-Frame-Options\" HTTP header was sent with a value of \"");
    appendExcerpt(text, value.view())
        << u"\", but the expected value is one of: DENY, SAMEORIGIN, or ALLOW-FROM <uri>. "
        << headerReference(u"X-Frame-Options");
    post(2017072702, findingtype::kError, msgcat::kSecurity, text);
}

void CheckHttpHeadersClass::checkXssProtection()
{
    flags |= kXssProtectionSeen;
    if (!security())
        return;
    readValue();
    const std::u16string_view v = value.view();
    // The two longer forms are compared with exactly one space after the semicolon. What follows
    // "report=" is accepted as it stands, even when nothing does.
    if (v == u"0" || v == u"1" || cc::equalsNoCase(v, u"1; mode=block") || cc::startsWithNoCase(v, u"1; report="))
        return;
    StrStoreW text(u"An \"X-XSS-Protection\" HTTP header was sent with a value of \"");
    appendExcerpt(text, value.view())
        << u"\", but the expected value is one of: \"0\", \"1\", \"1; mode=block\", or \"1; report=<reporting-URI>\" "
           u"(this last value is Chromium only). "
        << headerReference(u"X-XSS-Protection");
    post(2017072704, findingtype::kError, msgcat::kSecurity, text);
}

// --- Policy headers, judged by the attribute-value checks

void CheckHttpHeadersClass::checkReferrerPolicy()
{
    flags |= kReferrerPolicySeen;
    // Counted before the security test, and the old count is kept: `before` is 1 at the second
    // header only, so a third or fourth doesn't repeat the warning below.
    const uint32_t before = referrerPolicyCount++;
    if (!security())
        return;
    if (before == 1)
        post(2016063003, findingtype::kWarning, msgcat::kSecurity,
             StrStoreW(u"The \"Referrer-Policy\" HTTP header was sent more than once. This may not be what is intended "
                       u"(unless it's for backward compatibility)."));
    const std::u16string_view rest = afterColon();
    // An empty value gets its own advice and returns, so it isn't also reported as an unknown
    // policy by the loop.
    if (trimHtmlSpace(rest).empty()) {
        StrStoreW text(u"A \"Referrer-Policy\" HTTP header with no value was sent. It is recommended that the referrer "
                       u"policy be explicitly set. Consider setting it to the standard user agent default which is "
                       u"\"no-referrer-when-downgrade\". ");
        text << headerReference(u"Referrer-Policy");
        post(2017072605, findingtype::kWarning, msgcat::kSecurity, text);
        return;
    }
    InterpreterW &in = *host.interpreterObject();
    size_t start = 0;
    for (;;) {
        // The value may be a list of policies, each judged alone. In "no-referrer, origin" the
        // comma is at 11: the first piece is units 0 to 10, and the next starts at 12 and loses
        // its space. After a trailing comma `start` equals the length, which substr allows, and
        // the last piece is empty.
        const size_t comma = rest.find(u',', start);
        const StrStoreW piece(trimHtmlSpace(rest.substr(start,
                                                        comma == std::u16string_view::npos ? comma : comma - start)));
        ErrorStoreW status;
        // A result other than 0 means the policy is a known one. Of those just "unsafe-url" draws
        // a message; 0 leads to the error that lists the accepted values.
        if (checkStringExRP(in, status, 0, 47, &piece, nullptr) != 0) {
            if (piece.equalsNoCase(u"unsafe-url") &&
                host.findOrAddVariable(u"httpheaderrefpolicyunsafeurlmsgcount")->addInt(1) == 1)
                post(2017072601, findingtype::kWarning, msgcat::kSecurity,
                     StrStoreW(u"A \"Referrer-Policy\" HTTP header with the value \"unsafe-url\" was sent. This value "
                               u"will \"leak\" origins and paths from TLS-protected resources to insecure origins. "
                               u"Consider the impact of this potentially unsafe value."));
        } else {
            StrStoreW text(u"A \"Referrer-Policy\" HTTP header was sent with a value of \"");
            text << piece << u"\", but the expected value is one of: ";
            // The list of accepted values comes from a host variable. If it isn't there the
            // message is still posted, with nothing after the colon.
            if (const StrStoreW *list = host.variableText(u"checkstringex47list"))
                text << *list;
            text << u".";
            post(2016063004, findingtype::kError, msgcat::kSecurity, text);
        }
        if (comma == std::u16string_view::npos)
            break;
        start = comma + 1;
    }
}

// Serves three headers: rule 49 is Feature-Policy, and rule 46 is both forms of
// Content-Security-Policy, told apart by `name`. A problem found by the value check is passed back
// through a host variable, from which the message is built here.
void CheckHttpHeadersClass::checkPolicyHeader(uint32_t rule, std::u16string_view name)
{
    const bool featurePolicy = rule == 49;
    // The names are told apart by length: the plain name has 23 units and the report-only one 35.
    // Callers with rule 46 may therefore pass only these two.
    const bool reportOnly = !featurePolicy && name.size() > std::u16string_view(u"Content-Security-Policy").size();
    if (!featurePolicy) {
        if (reportOnly) {
            // A report-only policy enforces nothing, so it doesn't set kCspSeen: a site that sends
            // only this form is still told that Content-Security-Policy is absent. The two forms
            // are counted apart, so one of each isn't taken for a repeat.
            ++cspReportOnlyCount;
        } else {
            flags |= kCspSeen;
            ++cspCount;
        }
        // Holds for the two Content-Security-Policy forms only; Feature-Policy is checked whether
        // or not security advice is on.
        if (!security())
            return;
    }
    readValue();
    ErrorStoreW status;
    // A result other than 0 means there is nothing to report. Otherwise the details are read
    // straight after the call, before another check can replace them.
    if (checkStringExRP(*host.interpreterObject(), status, featurePolicy ? checkstringex::kHeaderPolicy : 0, rule,
                        &value, nullptr) != 0)
        return;
    const VariableStore *details =
        host.findVariable(featurePolicy ? u"checkstringex49details" : u"checkstringex46details");
    const VariableArray *array = details ? details->array() : nullptr;
    if (!array)
        return;
    // Finds an element of the details by key; null when the key isn't there. The lambda uses
    // `array` unchecked, so it has to come after the test above.
    auto element = [&](const char16_t *key) -> const VariableStore * {
        int32_t index = -1;
        return array->findKey(key, 0, index) ? details->getArrayItem(index) : nullptr;
    };
    const VariableStore *typeElement = element(u"checkmsgtype");
    const VariableStore *textElement = element(u"checkmsgtext");
    // The severity is decided by the value check and passed on as it is; a missing element gives
    // 0.
    const uint32_t type = typeElement ? static_cast<uint32_t>(typeElement->readInt()) : 0;
    StrStoreW text(u"Possible problem(s) detected with the \"");
    text << name << u"\" HTTP header: ";
    if (textElement && textElement->isString() && textElement->stringSlot())
        text << *textElement->stringSlot();
    text << u".";
    const bool empty = value.isEmpty();
    int32_t msgId = 0;
    if (featurePolicy) {
        appendExcerpt(text << u" The full header sent was: ", line);
        msgId = empty ? 2019100203 : 2019100202;
    } else {
        if (!empty)
            appendExcerpt(text << u" The full header value is: ", value.view());
        // The id depends on the form of the header and on whether it had a value: an empty
        // report-only policy gives 2017072804, a plain one with a faulty value 2015122902. An
        // empty value is left out of the text above, as there would be nothing to quote.
        msgId = reportOnly ? (empty ? 2017072804 : 2015122903) : (empty ? 2017072803 : 2015122902);
    }
    post(msgId, type, featurePolicy ? msgcat::kHttpHeaders : msgcat::kSecurity, text);
}

// --- The end of the headers

void CheckHttpHeadersClass::checkMissingHeaders()
{
    // Reports how often a header was sent, once per name, when it came at least twice.
    auto tooMany = [this](uint32_t count, std::u16string_view name, int32_t msgId) {
        if (count <= 1)
            return;
        StrStoreW text(u"The server sent ");
        text << static_cast<int>(count) << u" \"" << name
             << u"\" HTTP headers. A server SHOULD NOT send more than one HTTP response header field named \"" << name
             << u"\" with a given resource representation. If possible, combine the directives into one header "
                u"(although this is not required).";
        post(msgId, findingtype::kWarning, msgcat::kSecurity, text);
    };
    tooMany(cspCount, u"Content-Security-Policy", 2017072800);
    tooMany(cspReportOnlyCount, u"Content-Security-Policy-Report-Only", 2017072801);
    for (const RecommendedHeader &header : kRecommendedHeaders) {
        // Tests presence alone; headers sent with a bad value were reported when their line was
        // read.
        if (flags & header.seenFlag)
            continue;
        StrStoreW text(u"No \"");
        text << header.name << u"\" HTTP header was sent. ";
        if (extraInformation())
            text << header.explanation;
        text << headerReference(header.name);
        post(header.msgId, findingtype::kMessage, msgcat::kSecurity, text);
    }
}

} // namespace vtl
