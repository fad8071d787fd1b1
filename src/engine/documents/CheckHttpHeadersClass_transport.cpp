// The transport-security headers: Strict-Transport-Security, Public-Key-Pins (and its report-only
// form) and Expect-CT, each a list of directives with required, optional and once-only parts.
#include "engine/documents/CheckHttpHeadersClass.h"

#include "core/CharClass.h"
#include "core/OutsideLinks.h"
#include "core/StringArrayStore.h"
#include "engine/base/EngineFlags.h"
#include "engine/documents/DocumentHost.h"
#include "messages/MessageCategories.h"
#include "validators/DateTimeStrings.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace vtl {

namespace {

// The prefixes end in the equals sign, and the two below also in the opening quote, so a match
// already proves that part of the syntax. A directive such as pin-sha256=abc, without the quote,
// matches no prefix and ends up among the invalid ones.
constexpr std::u16string_view kMaxAge = u"max-age=";
constexpr std::u16string_view kPinSha256 = u"pin-sha256=\"";
constexpr std::u16string_view kReportUri = u"report-uri=\"";
constexpr std::u16string_view kSemicolonHint = u"Be sure to separate directives with semicolons.";
constexpr std::u16string_view kCommaHint = u"Be sure to separate directives with commas.";

// Directive bits: the first of a pair says the directive was seen, the second that its repeat was
// reported.
constexpr uint32_t kMaxAgeSeen = 0x1;
constexpr uint32_t kMaxAgeRepeated = 0x10;
// The three headers reuse the same values: 0x20 is a repeated preload here but a seen report-uri
// for the pins. That works because each check keeps its own local bits. Only the values used
// together for one header must differ, including those of max-age and includeSubDomains, which are
// shared.
constexpr uint32_t kHstsPreloadSeen = 0x2;
constexpr uint32_t kHstsPreloadRepeated = 0x20;
constexpr uint32_t kSubDomainsSeen = 0x4;
constexpr uint32_t kSubDomainsRepeated = 0x8;
// This one has no partner for a repeat, since a pin header may carry several pins.
constexpr uint32_t kPinSeen = 0x2;
constexpr uint32_t kPinsReportUriSeen = 0x20;
constexpr uint32_t kPinsReportUriRepeated = 0x40;
constexpr uint32_t kExpectReportUriSeen = 0x2;
constexpr uint32_t kExpectReportUriRepeated = 0x20;
constexpr uint32_t kEnforceSeen = 0x4;
constexpr uint32_t kEnforceRepeated = 0x8;

// A number of seconds: one or more ASCII digits and nothing else.
bool isDigits(std::u16string_view text)
{
    // Empty text fails, and so does a sign, a space or a quote, so max-age="5" counts as invalid.
    // readSeconds relies on this test having passed.
    return isDigitString(text, 1, 0);
}

// Calls visit with each directive of the value: split at the separator outside double quotes
// (single quotes are ordinary characters), trimmed, a wholly quoted one unquoted.
template <class Visit>
void forEachDirective(std::u16string_view value, char16_t separator, Visit visit)
{
    StringArrayStore directives;
    // With a semicolon as separator, pin-sha256="a;b"; max-age=5 gives two directives, not three.
    // The quotes around a value stay, because they do not enclose the whole directive, and
    // quotedPart needs them.
    directives.splitQuoted(StrStoreW(value).getString(), separator, StringArrayStore::kQuotedPlainApostrophe);
    for (int32_t i = 0; i < directives.inarray; ++i)
        if (const StringArrayItem *item = directives.at(static_cast<uint32_t>(i)))
            visit(item->text);
}

// Decimal digits as a number; too many for 64 bits reads as the largest value.
int64_t readSeconds(std::u16string_view digits)
{
    int64_t n = 0;
    for (const char16_t c : digits) {
        // Holds only for the digits 0 to 9, so callers must check the text with isDigits first.
        const int64_t digit = c - u'0';
        // Tested before the multiplication, because signed overflow is undefined. The largest
        // value ends in 807: with n at 922337203685477580, a next digit of 7 still fits exactly,
        // while 8 lowers the limit to 922337203685477579 and the largest value is returned.
        if (n > (std::numeric_limits<int64_t>::max() - digit) / 10)
            return std::numeric_limits<int64_t>::max();
        n = n * 10 + digit;
    }
    return n;
}

std::u16string decimal(int64_t n)
{
    // A 64-bit number needs at most 20 characters with its sign, so the conversion cannot run out
    // of room. to_chars writes no terminating zero, which is why the string is built from the two
    // pointers.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    return std::u16string(digits, end);
}

// The text between the quotes of a directive that opens one after its prefix; false when no
// closing quote ends it.
bool quotedPart(std::u16string_view directive, std::u16string_view prefix, std::u16string_view &inside)
{
    // The caller must have matched the prefix already. The size test rejects a bare pin-sha256="
    // whose last quote is the opening one; without it the length computed below would wrap around.
    if (directive.size() <= prefix.size() || directive.back() != u'"')
        return false;
    // For pin-sha256="AbC=" the directive has 17 characters and the prefix 12, so 17 - 12 - 1 = 4
    // characters remain: AbC=. The result is a view into the directive and must not outlive it.
    // Empty quotes give an empty view and still succeed.
    inside = directive.substr(prefix.size(), directive.size() - prefix.size() - 1);
    return true;
}

} // namespace

// --- Shared steps

void CheckHttpHeadersClass::reportRepeatedDirective(int32_t msgId, std::u16string_view directiveName,
                                                    std::u16string_view refSentence)
{
    StrStoreW text(u"A \"");
    text << headerName() << u"\" HTTP header contains more than one \"" << directiveName
         << u"\" directive. This is not allowed or can be problematic.";
    appendExtra(text, refSentence);
    post(msgId, findingtype::kError, msgcat::kSecurity, text);
}

void CheckHttpHeadersClass::noteDirective(uint32_t &bits, uint32_t seen, uint32_t reported, int32_t msgId,
                                          std::u16string_view directive, std::u16string_view refSentence)
{
    // Three cases: the first sighting only sets a bit, the second reports, later ones are silent.
    // For preload; preload; preload the bits go from 0 to 0x2, then to 0x22 with one message, and
    // the third changes nothing. The bits belong to the caller and start at zero for each header
    // line, so a directive repeated across two headers is not reported here.
    if (!(bits & seen)) {
        bits |= seen;
        return;
    }
    if (bits & reported)
        return;
    bits |= reported;
    reportRepeatedDirective(msgId, directive, refSentence);
}

void CheckHttpHeadersClass::reportInvalidDirectives(int32_t msgId, const StrStoreW &invalid, char16_t wrongSeparator,
                                                    std::u16string_view hint, std::u16string_view refSentence)
{
    StrStoreW text(u"A \"");
    text << headerName() << u"\" HTTP header was sent with one or more invalid or unrecognized directives: " << invalid
         << u".";
    // A wrong separator leaves several directives glued together. With Expect-CT, which splits at
    // commas, max-age=5; enforce stays one piece, fails the digit test and lands in the invalid
    // list with its semicolon, which brings up the hint.
    if (invalid.view().find(wrongSeparator) != std::u16string_view::npos)
        text << u" " << hint;
    appendExtra(text, refSentence);
    post(msgId, findingtype::kError, msgcat::kSecurity, text);
}

void CheckHttpHeadersClass::reportMissingDirectives(int32_t msgId, const StrStoreW &missing, std::u16string_view hint,
                                                    std::u16string_view refSentence)
{
    // The hint is added every time here, since a wrong separator can itself hide a required
    // directive: includeSubDomains, max-age=5 split at semicolons is one unknown directive, and
    // max-age counts as missing.
    StrStoreW text(u"A \"");
    text << headerName() << u"\" HTTP header was sent with one or more missing required directives: " << missing
         << u". " << hint;
    appendExtra(text, refSentence);
    post(msgId, findingtype::kError, msgcat::kSecurity, text);
}

void CheckHttpHeadersClass::reportNotHttps(int32_t msgId, std::u16string_view refSentence)
{
    // No count is kept, so the message comes once for each header line that reaches it, unlike the
    // one for Strict-Transport-Security.
    StrStoreW text(u"A \"");
    text << headerName()
         << u"\" HTTP header was sent but it does not appear that this document was (or will be) sent over HTTPS, in "
            u"which case this header is ignored (this header should be sent via HTTPS responses only). This could "
            u"indicate a possible security issue with the page or server configuration.";
    appendExtra(text, refSentence);
    post(msgId, findingtype::kWarning, msgcat::kSecurity, text);
}

// Recorded for the link checker, which fetches it under its own rules.
void CheckHttpHeadersClass::recordReportAddress(std::u16string_view address)
{
    AddLinkArgsClass args;
    const StrStoreW link(address);
    // Only a pointer is handed over, so the local string has to stay alive until addLink returns.
    args.link = &link;
    args.linkType = StrStoreW(u"HTTP ");
    args.linkType << headerName() << u" Header";
    host.addLink(args);
}

void CheckHttpHeadersClass::reportMaxAge(int64_t seconds)
{
    constexpr int64_t kMinimum = 10368000; // 120 days
    constexpr int64_t kIdeal = 31536000;   // one year
    StrStoreW text(u"A \"");
    text << headerName();
    // Zero is tested first because it would also fall under the minimum, yet it means cancelling
    // the policy. The limits are exclusive: 5184000 seconds (60 days) gets the warning, exactly
    // 10368000 gets the milder message, and 31536000 or more gets none. A number too large for 64
    // bits arrives as the largest value and so passes quietly.
    if (seconds == 0) {
        text << u"\" HTTP header was sent with a max-age of 0 seconds. This will cancel HSTS. Make sure this is what "
                u"you want.";
        post(2019030701, findingtype::kWarning, msgcat::kSecurity, text);
    } else if (seconds < kMinimum) {
        text << u"\" HTTP header was sent with a max-age of only " << decimal(seconds)
             << u" seconds. The recommended minimum max-age value is 10368000 seconds (120 days). The recommended "
                u"ideal value is 31536000 seconds (one year) or longer.";
        post(2019030607, findingtype::kWarning, msgcat::kSecurity, text);
    } else if (seconds < kIdeal) {
        text << u"\" HTTP header was sent with a max-age of " << decimal(seconds)
             << u" seconds. The recommended ideal max-age value is 31536000 seconds (one year) or longer.";
        post(2019030608, findingtype::kMessage, msgcat::kSecurity, text);
    }
}

// --- Strict-Transport-Security

void CheckHttpHeadersClass::checkStrictTransportSecurity()
{
    const StrStoreW ref = referenceSentence(outsidelink::kStrictTransportSecurityArticle);
    // The count is on the left so that it advances even when the security option is off. The old
    // value is compared, so the first header sees 0, the second sees 1 and reports, and a third
    // sees 2 and stays silent.
    if (hstsCount++ == 1 && security()) {
        StrStoreW text(u"The \"");
        text << headerName() << u"\" HTTP header was sent more than once.";
        appendExtra(text, ref.view());
        post(2019030700, findingtype::kError, msgcat::kSecurity, text);
    }
    // Set before the option is looked at, so the sighting is recorded either way.
    flags |= kHstsSeen;
    if (!security())
        return;
    uint32_t bits = 0;
    StrStoreW invalid;
    forEachDirective(afterColon(), u';', [&](const StrStoreW &directive) {
        const std::u16string_view d = directive.view();
        // The whole directive has to match, so includeSubDomains=1 goes to the invalid list.
        if (cc::equalsNoCase(d, u"includeSubDomains")) {
            noteDirective(bits, kSubDomainsSeen, kSubDomainsRepeated, 2019030601, u"includeSubDomains", ref.view());
        } else if (cc::equalsNoCase(d, u"preload")) {
            noteDirective(bits, kHstsPreloadSeen, kHstsPreloadRepeated, 2019030603, u"preload", ref.view());
        } else if (cc::startsWithNoCase(d, kMaxAge)) {
            // Noted as soon as the prefix matches, before the digits are checked. A max-age=abc is
            // therefore reported as invalid but not as missing too. A repeated max-age still has
            // its own value judged.
            noteDirective(bits, kMaxAgeSeen, kMaxAgeRepeated, 2019030602, u"max-age", ref.view());
            const std::u16string_view digits = d.substr(kMaxAge.size());
            if (isDigits(digits))
                reportMaxAge(readSeconds(digits));
            else
                invalid.appendCommaSeparated(directive);
        } else {
            invalid.appendCommaSeparated(directive);
        }
    });
    if (invalid.isNotEmpty())
        reportInvalidDirectives(2019030604, invalid, u',', kSemicolonHint, ref.view());
    if (!(bits & kMaxAgeSeen))
        reportMissingDirectives(2019030605, StrStoreW(u"max-age"), kSemicolonHint, ref.view());
    // The directive is optional, so its absence is a warning with its own text and does not go
    // through reportMissingDirectives.
    if (!(bits & kSubDomainsSeen)) {
        StrStoreW text(u"A \"");
        text << headerName()
             << u"\" HTTP header was sent without the optional includeSubDomains directive. It is considered best "
                u"practice to use this directive whenever possible to signal the UA that the HSTS Policy applies to "
                u"this HSTS Host as well as any subdomains of the host's domain name.";
        appendExtra(text, ref.view());
        post(2019030606, findingtype::kWarning, msgcat::kSecurity, text);
    }
    // Once per job, however many such headers came.
    if (!host.isHttpsDocument() && hstsNotHttpsCount++ == 0) {
        // The counter moves only for a document that is not HTTPS, as the condition stops earlier
        // otherwise. Later headers find it above zero and skip this text.
        StrStoreW text(
            u"A \"Strict-Transport-Security\" HTTP header was sent but it does not appear that this document "
            u"was (or will be) sent over HTTPS, in which case this header is ignored (this header should be "
            u"sent via HTTPS responses only). This could indicate a possible security issue with the page or "
            u"server configuration.");
        appendExtra(text, ref.view());
        post(2014090400, findingtype::kWarning, msgcat::kSecurity, text);
    }
}

// --- Public-Key-Pins and Public-Key-Pins-Report-Only

void CheckHttpHeadersClass::checkPublicKeyPins(int reportOnly)
{
    (void)reportOnly; // both forms take the same directives; the name in the messages tells them apart
    // Both forms set the same flag, so it cannot tell which of them was sent.
    flags |= kPublicKeyPinsSeen;
    if (!security())
        return;
    const StrStoreW ref = referenceSentence(outsidelink::kPublicKeyPinningArticle);
    uint32_t bits = 0;
    int pins = 0;
    StrStoreW invalid;
    forEachDirective(afterColon(), u';', [&](const StrStoreW &directive) {
        const std::u16string_view d = directive.view();
        std::u16string_view inside;
        if (cc::equalsNoCase(d, u"includeSubDomains")) {
            noteDirective(bits, kSubDomainsSeen, kSubDomainsRepeated, 2018041013, u"includeSubDomains", ref.view());
        } else if (cc::startsWithNoCase(d, kPinSha256)) {
            // A pin counts once its prefix matches, before its closing quote and its encoding are
            // checked. A malformed pin is thus reported for its form and not as a missing
            // pin-sha256.
            ++pins;
            bits |= kPinSeen;
            if (!quotedPart(d, kPinSha256, inside)) {
                invalid.appendCommaSeparated(directive);
            } else if (!StrStoreW(inside).checkBase64(nullptr, 0)) {
                // Bad encoding gets a message of its own and does not join the invalid list, which
                // takes pins without a closing quote.
                StrStoreW text(u"A \"");
                text << headerName() << u"\" HTTP header contains bad base64 encoding in " << directive << u".";
                post(2017072709, findingtype::kError, msgcat::kSecurity, text);
            }
        } else if (cc::startsWithNoCase(d, kMaxAge)) {
            // Only the form of the number matters here. reportMaxAge is not called, since its
            // limits and its text are about HSTS.
            noteDirective(bits, kMaxAgeSeen, kMaxAgeRepeated, 2018041011, u"max-age", ref.view());
            if (!isDigits(d.substr(kMaxAge.size())))
                invalid.appendCommaSeparated(directive);
        } else if (cc::startsWithNoCase(d, kReportUri)) {
            noteDirective(bits, kPinsReportUriSeen, kPinsReportUriRepeated, 2018041014, u"report-uri", ref.view());
            // quotedPart looks only at the last character, so report-uri="a"b" would yield a"b;
            // the search for an inner quote rejects it. The scheme of the address is not examined,
            // unlike in the Expect-CT check.
            if (quotedPart(d, kReportUri, inside) && inside.find(u'"') == std::u16string_view::npos)
                recordReportAddress(inside);
            else
                invalid.appendCommaSeparated(directive);
        } else {
            invalid.appendCommaSeparated(directive);
        }
    });
    if (invalid.isNotEmpty())
        reportInvalidDirectives(2017072707, invalid, u',', kSemicolonHint, ref.view());
    StrStoreW missing;
    if (!(bits & kMaxAgeSeen))
        missing.appendCommaSeparated(StrStoreW(u"max-age"));
    if (!(bits & kPinSeen))
        missing.appendCommaSeparated(StrStoreW(u"pin-sha256"));
    // The pin count is judged only when nothing required is missing. At least one pin has then
    // been seen, so fewer than two means exactly one, with no backup key.
    if (missing.isNotEmpty()) {
        reportMissingDirectives(2017072708, missing, kSemicolonHint, ref.view());
    } else if (pins < 2) {
        StrStoreW text(u"A \"");
        text
            << headerName()
            << u"\" HTTP header was sent but it does not include the minimum number of pin-sha256 directives. The HPKP "
               u"policy requires hashes of the subject public key info of one of the certificates in the website's "
               u"authentic X.509 public key certificate chain and at least one backup key in pin-sha256 directives.";
        post(2018041001, findingtype::kError, msgcat::kSecurity, text);
    }
    // Posted for every header of either form when the security option is on, however correct its
    // directives are.
    StrStoreW legacy(u"The \"");
    legacy
        << headerName()
        << u"\" HTTP header is now considered a legacy header due to usability issues which render this security "
           u"mechanism difficult (and potentially dangerous) to use. Also, Chrome plans to deprecate HPKP and remove "
           u"support for it (if they haven't already).";
    post(2018041000, findingtype::kWarning, msgcat::kSecurity, legacy);
    if (!host.isHttpsDocument())
        reportNotHttps(2018041002, ref.view());
}

// --- Expect-CT

void CheckHttpHeadersClass::checkExpectCt()
{
    // Holds the number of earlier Expect-CT headers. It is taken before the option test so that
    // counting goes on with the option off, and a value of 1 below means this is the second
    // header.
    const uint32_t before = expectCtCount++;
    flags |= kExpectCtSeen;
    if (!security())
        return;
    const StrStoreW ref = headerReference(u"Expect-CT");
    if (before == 1) {
        StrStoreW text(u"The \"");
        text << headerName() << u"\" HTTP header was sent more than once.";
        appendExtra(text, ref.view());
        post(2018041012, findingtype::kError, msgcat::kSecurity, text);
    }
    uint32_t bits = 0;
    StrStoreW invalid;
    // Directives are split at commas here, not at semicolons as in the other two headers, so the
    // separator looked for in the invalid list and the hint are swapped as well.
    forEachDirective(afterColon(), u',', [&](const StrStoreW &directive) {
        const std::u16string_view d = directive.view();
        std::u16string_view inside;
        if (cc::equalsNoCase(d, u"enforce")) {
            noteDirective(bits, kEnforceSeen, kEnforceRepeated, 2018041007, u"enforce", ref.view());
        } else if (cc::startsWithNoCase(d, kMaxAge)) {
            noteDirective(bits, kMaxAgeSeen, kMaxAgeRepeated, 2018041008, u"max-age", ref.view());
            if (!isDigits(d.substr(kMaxAge.size())))
                invalid.appendCommaSeparated(directive);
        } else if (cc::startsWithNoCase(d, kReportUri)) {
            // Noted before the address is checked, so a report-uri with an unusable address still
            // counts as present in the test for enforce or report-uri further down.
            noteDirective(bits, kExpectReportUriSeen, kExpectReportUriRepeated, 2018041009, u"report-uri", ref.view());
            if (!quotedPart(d, kReportUri, inside) || inside.find(u'"') != std::u16string_view::npos) {
                invalid.appendCommaSeparated(directive);
            } else if (cc::startsWithNoCase(inside, u"http:") || cc::startsWithNoCase(inside, u"https:")) {
                recordReportAddress(inside);
            } else {
                // Reached by a well-quoted value that starts with neither scheme, such as /report
                // or an empty one. It is not recorded as a link and does not enter the invalid
                // list.
                StrStoreW text(u"A \"");
                text
                    << headerName()
                    << u"\" HTTP header was sent with a \"report-uri\" directive that does not specify an absolute URL. "
                       u"This directive should specify an absolute HTTP or HTTPS URL.";
                appendExtra(text, ref.view());
                post(2018041010, findingtype::kError, msgcat::kSecurity, text);
            }
        } else {
            invalid.appendCommaSeparated(directive);
        }
    });
    if (invalid.isNotEmpty())
        reportInvalidDirectives(2018041003, invalid, u';', kCommaHint, ref.view());
    if (!(bits & kMaxAgeSeen))
        reportMissingDirectives(2018041004, StrStoreW(u"max-age"), kCommaHint, ref.view());
    // Either bit is enough to avoid the warning: a header with only report-uri still reports
    // failures, and one with only enforce still enforces.
    if (!(bits & (kEnforceSeen | kExpectReportUriSeen))) {
        StrStoreW text(u"A \"");
        text << headerName()
             << u"\" HTTP header does not include the \"enforce\" directive nor does it include the \"report-uri\" "
                u"directive. This means that compliance will not be enforced and no reporting of failures will occur.";
        appendExtra(text, ref.view());
        post(2018041006, findingtype::kWarning, msgcat::kSecurity, text);
    }
    if (!host.isHttpsDocument())
        reportNotHttps(2018041005, ref.view());
}

} // namespace vtl
