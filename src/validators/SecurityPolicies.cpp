/*
 * Checks the text of a content security policy or a feature policy and looks up referrer policy
 * tokens. Both policy checks clear the caller's PolicyFindings, split the trimmed text at ";" into
 * directives and judge these by name against the tables below. Problems go through addFinding,
 * which counts errors and warnings but writes out just the first PolicyFindings::kNamed of them;
 * endFindings then adds how many were left unnamed. Names and values are views into the policy
 * text, so that text must stay alive during the call.
 */
#include "validators/SecurityPolicies.h"

#include "core/CharClass.h"
#include "core/Exception.h"
#include "core/QuotedExcerpt.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace vtl {

namespace {

// The null pointer must stay last: isReferrerPolicyToken and listOf walk the array until they meet
// it, and referrerPolicyTokens hands the array out without a count.
constexpr const char16_t *kReferrerPolicyTokens[] = {u"",
                                                     u"no-referrer",
                                                     u"no-referrer-when-downgrade",
                                                     u"origin",
                                                     u"origin-when-cross-origin",
                                                     u"same-origin",
                                                     u"strict-origin",
                                                     u"strict-origin-when-cross-origin",
                                                     u"unsafe-url",
                                                     nullptr};

// A name outside this list is an error. The lists that follow pick names from this one and add
// rules to them; a name in none of them, such as "report-to", has no rule about the number of its
// values.
constexpr std::u16string_view kCspDirectives[] = {u"base-uri",
                                                  u"block-all-mixed-content",
                                                  u"child-src",
                                                  u"connect-src",
                                                  u"default-src",
                                                  u"font-src",
                                                  u"form-action",
                                                  u"frame-ancestors",
                                                  u"frame-src",
                                                  u"img-src",
                                                  u"media-src",
                                                  u"object-src",
                                                  u"plugin-types",
                                                  u"report-uri",
                                                  u"require-sri-for",
                                                  u"sandbox",
                                                  u"script-src",
                                                  u"style-src",
                                                  u"worker-src",
                                                  u"manifest-src",
                                                  u"referrer",
                                                  u"reflected-xss",
                                                  u"upgrade-insecure-requests",
                                                  u"disown-opener",
                                                  u"navigation-to",
                                                  u"report-to"};
// Read only in cspmode::kMeta. A match is a warning, and the values of the directive are checked
// all the same.
constexpr std::u16string_view kCspNotInMeta[] = {u"frame-ancestors", u"report-uri", u"sandbox", u"reflected-xss"};
// These take exactly one value. checkCspSources returns after reporting a different count, so its
// later rules are not applied to that directive.
constexpr std::u16string_view kCspOneValue[] = {u"referrer", u"reflected-xss"};
// These need at least one value. A source that occurs twice is just a warning.
constexpr std::u16string_view kCspSourceLists[] = {u"child-src",       u"connect-src", u"font-src",  u"form-action",
                                                   u"frame-ancestors", u"frame-src",   u"img-src",   u"media-src",
                                                   u"object-src",      u"style-src",   u"worker-src"};
constexpr std::u16string_view kCspValuesRequired[] = {u"plugin-types", u"report-uri", u"require-sri-for"};
constexpr std::u16string_view kCspNoValues[] = {u"block-all-mixed-content", u"upgrade-insecure-requests"};

// The policy-controlled features that W3C's Permissions Policy lists (features.md, 2025): the
// standardized, proposed and experimental ones, and the client hints.
constexpr std::u16string_view kFeatureNames[] = {
    u"accelerometer",
    u"all-screens-capture",
    u"ambient-light-sensor",
    u"attribution-reporting",
    u"autoplay",
    u"battery",
    u"bluetooth",
    u"browsing-topics",
    u"camera",
    u"captured-surface-control",
    u"ch-device-memory",
    u"ch-downlink",
    u"ch-dpr",
    u"ch-ect",
    u"ch-prefers-color-scheme",
    u"ch-prefers-contrast",
    u"ch-prefers-forced-colors",
    u"ch-prefers-reduced-motion",
    u"ch-prefers-reduced-transparency",
    u"ch-rtt",
    u"ch-save-data",
    u"ch-ua",
    u"ch-ua-arch",
    u"ch-ua-bitness",
    u"ch-ua-form-factors",
    u"ch-ua-full-version",
    u"ch-ua-full-version-list",
    u"ch-ua-high-entropy-values",
    u"ch-ua-mobile",
    u"ch-ua-model",
    u"ch-ua-platform",
    u"ch-ua-platform-version",
    u"ch-ua-wow64",
    u"ch-viewport-height",
    u"ch-viewport-width",
    u"ch-width",
    u"clipboard-read",
    u"clipboard-write",
    u"compute-pressure",
    u"cross-origin-isolated",
    u"deferred-fetch",
    u"deferred-fetch-minimal",
    u"digital-credentials-get",
    u"direct-sockets",
    u"display-capture",
    u"document-domain",
    u"encrypted-media",
    u"execution-while-not-rendered",
    u"execution-while-out-of-viewport",
    u"fenced-unpartitioned-storage-read",
    u"focus-without-user-activation",
    u"fullscreen",
    u"gamepad",
    u"geolocation",
    u"gyroscope",
    u"hid",
    u"identity-credentials-get",
    u"idle-detection",
    u"interest-cohort",
    u"join-ad-interest-group",
    u"keyboard-map",
    u"language-detector",
    u"local-fonts",
    u"local-network-access",
    u"magnetometer",
    u"microphone",
    u"midi",
    u"navigation-override",
    u"otp-credentials",
    u"payment",
    u"picture-in-picture",
    u"private-aggregation",
    u"private-state-token-issuance",
    u"private-state-token-redemption",
    u"publickey-credentials-create",
    u"publickey-credentials-get",
    u"rewriter",
    u"run-ad-auction",
    u"screen-wake-lock",
    u"serial",
    u"shared-storage",
    u"shared-storage-select-url",
    u"smart-card",
    u"speaker-selection",
    u"storage-access",
    u"summarizer",
    u"sync-xhr",
    u"translator",
    u"unload",
    u"usb",
    u"vertical-scroll",
    u"web-printing",
    u"web-share",
    u"window-management",
    u"writer",
    u"xr-spatial-tracking",
};

template <size_t N>
bool inList(const std::u16string_view (&list)[N], std::u16string_view name) noexcept
{
    return std::any_of(std::begin(list), std::end(list),
                       [&](std::u16string_view entry) { return cc::equalsNoCase(entry, name); });
}

// Adds the vertical tab to HTML white space, for trimming and for splitting into words.
bool isPolicySpace(char16_t c) noexcept
{
    return cc::isHtmlSpace(c) || c == u'\v';
}

// The result is a view into the argument; a text of white space alone becomes empty, which the
// callers test for.
std::u16string_view trimmed(std::u16string_view text) noexcept
{
    while (!text.empty() && isPolicySpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isPolicySpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The pieces between separators, empty ones kept.
std::vector<std::u16string_view> splitAt(std::u16string_view text, char16_t separator)
{
    std::vector<std::u16string_view> pieces;
    for (;;) {
        const size_t at = text.find(separator);
        // When no separator is left, at is npos and substr(0, npos) takes the whole rest. "a;;b"
        // gives "a", "" and "b", and an empty text gives one empty piece.
        pieces.push_back(text.substr(0, at));
        if (at == std::u16string_view::npos)
            return pieces;
        // For "a;" this leaves an empty text, which the next round adds as the last piece.
        text.remove_prefix(at + 1);
    }
}

std::vector<std::u16string_view> splitWords(std::u16string_view text)
{
    std::vector<std::u16string_view> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isPolicySpace(text[i]))
            ++i;
        const size_t start = i;
        while (i < text.size() && !isPolicySpace(text[i]))
            ++i;
        if (i > start)
            words.push_back(text.substr(start, i - start));
    }
    return words;
}

// The values that occur again later, once each, last first. Hashed: a policy may be long.
StringArrayStore repeatedValues(const std::vector<std::u16string_view> &values, bool caseSensitive)
{
    // Two passes are needed, because all values must be counted before the second pass can tell
    // which ones repeat. For "Script", "x", "script" without regard to case, the key "script"
    // counts 2 and the value is reported as first written, "Script".
    std::unordered_map<std::u16string, uint32_t> counts;
    for (std::u16string_view v : values)
        ++counts[caseSensitive ? std::u16string(v) : cc::asciiLowered(v)];
    StringArrayStore repeated;
    for (std::u16string_view v : values) {
        uint32_t &count = counts[caseSensitive ? std::u16string(v) : cc::asciiLowered(v)];
        if (count > 1) {
            repeated.add(StrStoreW(v), 0);
            // Zero marks the value as reported, so its later occurrences fail the test above.
            count = 0;
        }
    }
    return repeated;
}

void addFinding(PolicyFindings &findings, bool error, const StrStoreW &text)
{
    // The test comes before the counting: the sum is the number of earlier findings, so findings 1
    // to kNamed are written out and later ones are only counted. Errors and warnings share this
    // limit.
    if (findings.errors + findings.warnings < PolicyFindings::kNamed)
        findings.text.appendCommaSeparated(text);
    if (error)
        ++findings.errors;
    else
        ++findings.warnings;
}

// Says how many findings were not named.
void endFindings(PolicyFindings &findings)
{
    // Zero or negative while all findings were named; one finding beyond kNamed gives ", and 1
    // more problem". The function is to be called once, after the last finding, because a second
    // call would append the phrase again.
    const int32_t unnamed = findings.errors + findings.warnings - PolicyFindings::kNamed;
    if (unnamed > 0)
        findings.text << u", and " << unnamed << (unnamed == 1 ? u" more problem" : u" more problems");
}

StrStoreW quoted(std::u16string_view text)
{
    StrStoreW out(u"\"");
    appendExcerpt(out, text) << u"\"";
    return out;
}

// `directive "NAME"` or `the allow-list for "NAME"`, the start of most findings.
StrStoreW about(const char16_t *lead, std::u16string_view name)
{
    StrStoreW out(lead);
    out << quoted(name);
    return out;
}

StrStoreW listOf(const char16_t *const *items, uint32_t options)
{
    StringArrayStore list;
    for (; *items; ++items)
        list.add(*items, StringArrayStore::kAppend | StringArrayStore::kAcceptEmpty | StringArrayStore::kNoMaximum);
    StrStoreW out;
    return list.joinAsList(out, options);
}

bool referrerToken(std::u16string_view value)
{
    try {
        return isReferrerPolicyToken(value);
    } catch (const Exception &e) {
        rethrowNamed(u"2016063001", e);
    }
}

// Applies the rules about how many values a directive has and whether they repeat; checkCspValues
// judges the values themselves. raw is the text after the name, and values are its words.
void checkCspSources(PolicyFindings &findings, std::u16string_view name, std::u16string_view raw,
                     const std::vector<std::u16string_view> &values)
{
    const size_t count = values.size();
    // Kept const and copied for each message, because << appends to its left operand.
    const StrStoreW directive = about(u"directive ", name);
    if (count != 1 && inList(kCspOneValue, name)) {
        addFinding(findings, true, StrStoreW(directive) << u" must have one (and only one) value");
        return;
    }
    // Past this block there is at least one value. A directive in neither list may stand without
    // values and gets no finding.
    if (count == 0) {
        if (inList(kCspSourceLists, name))
            addFinding(findings, true, StrStoreW(directive) << u" is missing a source-list");
        else if (inList(kCspValuesRequired, name))
            addFinding(findings, true, StrStoreW(directive) << u" has no value(s)");
        return;
    }
    StrStoreW list;
    // Its tokens ignore case, so "script" and "SCRIPT" count as a repeat here, while the sources
    // below must match in case as well.
    if (cc::equalsNoCase(name, u"require-sri-for")) {
        const StringArrayStore repeated = repeatedValues(values, false);
        if (repeated.inarray > 0)
            addFinding(findings, false,
                       StrStoreW(directive) << u" contains duplicate case-insensitive value(s): "
                                            << repeated.joinAsList(list, StringArrayStore::kListAnd));
    }
    if (inList(kCspSourceLists, name)) {
        const StringArrayStore repeated = repeatedValues(values, true);
        if (repeated.inarray > 0)
            addFinding(findings, false,
                       StrStoreW(directive) << u" contains duplicate source(s): "
                                            << repeated.joinAsList(list, StringArrayStore::kListAnd));
        return;
    }
    // Quotes raw instead of the split words, so that the message shows the value with its spacing
    // as written.
    if (inList(kCspNoValues, name))
        addFinding(findings, true,
                   StrStoreW(directive) << u" has the value " << quoted(raw)
                                        << u" when the directive should be used without any values");
}

// Runs after checkCspSources for the same directive. Missing and surplus values are reported
// there, so here an empty list is passed over and the one-value directives have just their first
// value tested.
void checkCspValues(PolicyFindings &findings, std::u16string_view name, const std::vector<std::u16string_view> &values)
{
    const StrStoreW directive = about(u"directive ", name);
    // The caller's lead opens a parenthesis, as in " (use ", and the closing one is added here.
    const auto invalid = [&](std::u16string_view value, const char16_t *lead, const StrStoreW &choices) {
        addFinding(findings, true,
                   StrStoreW(directive) << u" has an invalid value " << quoted(value) << lead << choices << u")");
    };
    if (cc::equalsNoCase(name, u"frame-src")) {
        addFinding(findings, false,
                   StrStoreW(directive)
                       << u" is deprecated (do not use unless you are supporting browsers that use CSP 1.0 only)");
    } else if (cc::equalsNoCase(name, u"referrer")) {
        if (!values.empty() && !referrerToken(values[0]))
            invalid(values[0], u" (use ", listOf(kReferrerPolicyTokens, StringArrayStore::kListOr));
    } else if (cc::equalsNoCase(name, u"reflected-xss")) {
        static constexpr const char16_t *kChoices[] = {u"allow", u"block", u"filter", nullptr};
        if (!values.empty() && !cc::equalsNoCase(values[0], u"allow") && !cc::equalsNoCase(values[0], u"block") &&
            !cc::equalsNoCase(values[0], u"filter"))
            invalid(values[0], u" (use ", listOf(kChoices, StringArrayStore::kListOr));
    } else if (cc::equalsNoCase(name, u"require-sri-for")) {
        static constexpr const char16_t *kChoices[] = {u"script", u"style", nullptr};
        for (std::u16string_view value : values)
            if (!cc::equalsNoCase(value, u"script") && !cc::equalsNoCase(value, u"style")) {
                invalid(value, u" (known tokens are ", listOf(kChoices, StringArrayStore::kListAnd));
                // One such finding per directive is enough: for "require-sri-for a b" only "a" is
                // named.
                break;
            }
    }
}

// Feature-Policy: one policy, its directives separated by ";".
void checkFeaturePolicyDirectives(PolicyFindings &findings, std::u16string_view policy)
{
    // An empty piece is an error here, even after a final ";": "camera 'none';" splits into
    // "camera 'none'" and "". checkContentSecurityPolicy passes over such pieces.
    for (std::u16string_view piece : splitAt(policy, u';')) {
        piece = trimmed(piece);
        if (piece.empty()) {
            addFinding(findings, true, StrStoreW(u"missing policy directive where one is expected"));
            continue;
        }
        // The identifier is the leading run of letters, digits and hyphens and needs no white
        // space after it: "camera*" gives the feature "camera" and the value "*".
        size_t n = 0;
        while (n < piece.size() && (cc::isAlnum(piece[n]) || piece[n] == u'-'))
            ++n;
        if (n == 0) {
            addFinding(findings, true, StrStoreW(u"missing or invalid feature identifier where one is expected"));
            continue;
        }
        const std::u16string_view feature = piece.substr(0, n);
        const StrStoreW allowList = about(u"the allow-list for ", feature);
        // An unknown name is a warning, and its allow-list is still checked.
        if (!inList(kFeatureNames, feature))
            addFinding(findings, false, about(u"unrecognized feature name/identifier ", feature));
        const std::vector<std::u16string_view> values = splitWords(piece.substr(n));
        if (values.empty())
            continue;
        if (values.size() >= 2) {
            // Compared without case, so 'SELF' and 'self' are repeats, as are origins that differ
            // in case alone.
            const StringArrayStore repeated = repeatedValues(values, false);
            StrStoreW list;
            if (repeated.inarray == 1)
                addFinding(findings, false,
                           StrStoreW(allowList)
                               << u" contains a duplicate value: " << quoted(repeated.itemOrEmpty(0).view()));
            else if (repeated.inarray > 1)
                addFinding(findings, false,
                           StrStoreW(allowList) << u" contains duplicate values: "
                                                << repeated.joinAsList(list, StringArrayStore::kListAnd));
        }
        bool star = false;
        bool none = false;
        // The order of the tests matters. "*" and the quoted keywords are matched first, because
        // they contain characters that the find_first_of test rejects. That test in turn comes
        // before the http and https one, so two origins joined by a comma without white space are
        // reported instead of passing as one.
        for (std::u16string_view value : values) {
            if (value == u"*") {
                star = true;
            } else if (cc::equalsNoCase(value, u"'none'")) {
                none = true;
            } else if (cc::equalsNoCase(value, u"'self'") || cc::equalsNoCase(value, u"'src'")) {
            } else if (value == u",") {
                addFinding(findings, true,
                           StrStoreW(u"probable use of a comma where a semicolon should be used instead"));
                // Values after a lone comma are not looked at, so a * or 'none' there does not set
                // its flag. In header mode no comma gets this far, because checkFeaturePolicy has
                // already split the text at commas.
                break;
            } else if (const size_t bad = value.find_first_of(u"'*,;"); bad != std::u16string_view::npos) {
                addFinding(findings, true,
                           StrStoreW(allowList) << u" contains a value that uses a character (" << value[bad]
                                                << u") that MUST NOT be used (percent-encode these characters)");
            } else if (cc::startsWithNoCase(value, u"http://") || cc::startsWithNoCase(value, u"https://")) {
            } else if (value.find(u"://") != std::u16string_view::npos) {
                // Another scheme is possible, hence a warning; a value without "://", such as a
                // bare host name, is an error below.
                addFinding(findings, false,
                           about(u"the origin ", value)
                               << u" does not begin with http:// or https:// (ensure that this is correct)");
            } else {
                addFinding(findings, true,
                           about(u"the origin ", value) << u" does not contain a scheme followed by \"://\"");
            }
        }
        // Tested after the loop, when both flags are final. With * and 'none' together only the *
        // error is given.
        if (values.size() >= 2 && star)
            addFinding(findings, true,
                       StrStoreW(allowList)
                           << u" uses * (enable for all origins) along with other values when * must be used alone");
        else if (values.size() >= 2 && none)
            addFinding(findings, true,
                       StrStoreW(allowList) << u" uses 'none' (disable for all origins) along with other values when "
                                               u"'none' must be used alone");
    }
}

// Zero counts matter to addFinding as well as to the result: counts left from an earlier policy
// would use up the places for named findings.
void resetFindings(PolicyFindings &findings)
{
    findings.text.clear();
    findings.errors = 0;
    findings.warnings = 0;
    findings.directives.clear();
}

} // namespace

const char16_t *const *referrerPolicyTokens() noexcept
{
    return kReferrerPolicyTokens;
}

bool isReferrerPolicyToken(std::u16string_view text) noexcept
{
    for (const char16_t *const *token = kReferrerPolicyTokens; *token; ++token)
        if (cc::equalsNoCase(text, *token))
            return true;
    return false;
}

bool checkContentSecurityPolicy(std::u16string_view policy, int mode, PolicyFindings &findings)
{
    resetFindings(findings);
    policy = trimmed(policy);
    if (policy.empty()) {
        // An empty policy is counted as a warning, yet the check fails as it does for errors.
        addFinding(findings, false, StrStoreW(u"no directives found"));
        return false;
    }
    // The directive names met, and whether their repeat was reported.
    std::unordered_map<std::u16string_view, bool> met;
    for (std::u16string_view piece : splitAt(policy, u';')) {
        piece = trimmed(piece);
        // Permits a final ";" and several in a row.
        if (piece.empty())
            continue;
        size_t n = 0;
        while (n < piece.size() && !cc::isHtmlSpace(piece[n]))
            ++n;
        const std::u16string_view name = piece.substr(0, n);
        // Skips one white space character after the name: for "default-src 'self'" n is 11 and raw
        // is "'self'". n + 1 is at most piece.size(), so substr cannot throw.
        const std::u16string_view raw = n < piece.size() ? piece.substr(n + 1) : std::u16string_view();
        // Repeats are matched as written: "script-src" and "Script-Src" are two directives. A
        // name is reported once however often it repeats.
        if (const auto seen = met.find(name); seen != met.end()) {
            if (!seen->second)
                addFinding(findings, true,
                           about(u"multiple directives named ", name)
                               << u" (user agents will ignore all but the first)");
            seen->second = true;
            // The values of a repeated directive are not checked, as user agents ignore them.
            continue;
        }
        // The key is a view into policy, which outlives this local map.
        met.emplace(name, false);
        if (!inList(kCspDirectives, name))
            addFinding(findings, true, about(u"unrecognized directive ", name));
        else if (mode == cspmode::kMeta && inList(kCspNotInMeta, name))
            addFinding(findings, false,
                       about(u"directive ", name) << u" ignored (not supported) when set with a meta tag");
        // Collects the names in policy order, unrecognized ones included; repeats have already
        // left this round of the loop.
        findings.directives.add(StrStoreW(name), StringArrayStore::kAppend | StringArrayStore::kNoMaximum);
        const std::vector<std::u16string_view> values = splitWords(raw);
        checkCspSources(findings, name, raw, values);
        checkCspValues(findings, name, values);
    }
    endFindings(findings);
    return !findings.any();
}

bool checkFeaturePolicy(std::u16string_view policy, bool headerMode, PolicyFindings &findings)
{
    resetFindings(findings);
    policy = trimmed(policy);
    if (policy.empty()) {
        addFinding(findings, false, StrStoreW(u"no directives found"));
    } else if (headerMode) {
        // Header text may hold several policies, so it is split at commas first and at semicolons
        // inside each piece. All of them report into the same findings, so the limit on named
        // findings covers them together.
        for (std::u16string_view piece : splitAt(policy, u',')) {
            piece = trimmed(piece);
            if (piece.empty())
                addFinding(findings, true, StrStoreW(u"missing feature policy where one is expected"));
            else
                checkFeaturePolicyDirectives(findings, piece);
        }
    } else {
        checkFeaturePolicyDirectives(findings, policy);
    }
    // findings.directives stays empty after this check, since only checkContentSecurityPolicy
    // fills it.
    endFindings(findings);
    return !findings.any();
}

} // namespace vtl
