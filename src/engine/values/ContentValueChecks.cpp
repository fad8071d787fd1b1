/*
 * Takes apart the text of structured values (viewport settings, integrity hashes, format
 * detection, refresh instructions and regular expressions) and records what is wrong as readable
 * text. The first three are split into a list, whose elements are then tested one at a time.
 * Viewport scales are also collected on the way, because they can be compared only after the whole
 * list has been walked. A refresh value is scanned from left to right with one pointer, and a
 * regular expression is compiled and then matched against a second pattern. The caller supplies
 * the objects that receive the findings.
 */
#include "engine/values/ContentValueChecks.h"

#include "core/CharClass.h"
#include "core/NumberSyntax.h"
#include "core/RegEx.h"
#include "core/StrStoreW.h"
#include "language/LanguageBuiltins.h"
#include "language/VariableArray.h"
#include "language/VariableStore.h"

#include <charconv>
#include <memory>

namespace vtl::contentcheck {

namespace {

// Added when a name ends in a space or a value starts with one: with "width = 5" split at the "=",
// the words alone can look correct in the message while the space is the problem.
constexpr std::u16string_view kSpacesNote = u" (Note: do not use spaces around '=')";

void add(ErrorStoreW &findings, const std::u16string &text)
{
    findings.addError(ErrorStoreW::kTextOnlyCode, text.c_str());
}

std::u16string quoted(std::u16string_view text)
{
    std::u16string out = u"\"";
    out += text;
    out += u'"';
    return out;
}

// A 64-bit value has at most 20 digits, so 24 characters are enough. std::to_chars writes no
// terminator, so the end of the text comes from the pointer it returns.
std::u16string decimalText(size_t value)
{
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    return std::u16string(digits, written.ptr);
}

bool startsWithSpace(std::u16string_view text) noexcept
{
    return !text.empty() && cc::isSpace(text.front());
}

bool endsWithSpace(std::u16string_view text) noexcept
{
    return !text.empty() && cc::isSpace(text.back());
}

// A view need not end in a zero, but the syntax check takes a plain pointer, hence the terminated
// copy. A result of zero means that the text is not a number of the requested form.
bool isNumberOfForm(std::u16string_view text, uint16_t options)
{
    const std::u16string terminated(text);
    return checkNumberSyntax(terminated.c_str(), options, nullptr) != 0;
}

// One property of a keyed list: its name, whether the piece had "=" and the value's text.
struct Property {
    // Both views point into the list being walked, so a Property must not be kept after that list
    // is changed or destroyed.
    std::u16string_view name;
    // Separates a bare name from a name with a value, which the value's view alone cannot do, as
    // it is empty in both cases when the value is not a string.
    bool hasValue = false;
    std::u16string_view value;
};

// The properties of a name=value list in their order, one per distinct name (the last value).
template <class Visit>
void forEachProperty(const VariableStore &list, Visit &&visit)
{
    const VariableArray *array = list.array();
    // A list without an array has no properties, so the visitor is not called at all.
    if (!array)
        return;
    for (uint32_t i = 0; i < array->count(); ++i) {
        const VariableKeyEntry *key = array->findKeyByIndex(static_cast<int32_t>(i));
        if (!key)
            continue;
        const VariableStore *element = array->at(i);
        Property property{key->key.view(), element && element->isDefined(), {}};
        // Without a string element the value stays empty. A bare "user-scalable" therefore reaches
        // the word test as an empty text and is reported as a bad value.
        if (element && element->isString() && element->stringSlot())
            property.value = element->stringSlot()->view();
        visit(property);
    }
}

std::u16string unrecognizedProperty(std::u16string_view name)
{
    std::u16string text = u"unrecognized property " + quoted(name);
    if (endsWithSpace(name))
        text += kSpacesNote;
    return text;
}

std::u16string badValue(const Property &property, std::u16string_view hint)
{
    std::u16string text = u"bad value for " + quoted(property.name);
    text += hint;
    if (startsWithSpace(property.value))
        text += kSpacesNote;
    return text;
}

// --- Viewport

constexpr std::u16string_view kScaleHint = u" (should be >0.0 and <=10.0)";

// The scale when the value is one (digits with at most one point, above 0 and at most 10).
std::optional<double> viewportScale(std::u16string_view value)
{
    // The syntax test must come first. It limits the text to digits and a point, so narrowing to
    // char loses nothing, and exponent forms such as "1e1", which std::from_chars would read, are
    // turned away.
    if (!isNumberOfForm(value, numsyntax::kPointAllowed))
        return std::nullopt;
    const std::string ascii(value.begin(), value.end());
    double number = 0.0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), number);
    // The whole text must have been consumed and the number must lie in range: "10" passes, while
    // "0" and "10.5" do not.
    if (error != std::errc() || end != ascii.data() + ascii.size() || !(number > 0.0) || number > 10.0)
        return std::nullopt;
    return number;
}

// The scales collected from one viewport value. A negative number marks a scale that was absent or
// invalid, which keeps it out of the comparisons in checkViewportContent.
struct ViewportScales {
    double initial = -1.0;
    double maximum = -1.0;
    double minimum = -1.0;
};

// Tests one property and notes in the verdict what later decisions need. A bad value sets
// errorClass, whereas an unrecognized name or a bare "minimal-ui" adds a finding and leaves
// errorClass as it is.
void checkViewportProperty(const Property &p, ViewportVerdict &verdict, ViewportScales &scales)
{
    const auto bad = [&](std::u16string_view hint) {
        add(verdict.findings, badValue(p, hint));
        verdict.errorClass = true;
    };
    const auto oneOf = [&](std::initializer_list<std::u16string_view> words) {
        for (const std::u16string_view word : words)
            if (p.value == word)
                return true;
        return false;
    };
    if (p.name == u"width") {
        if (p.value == u"device-width")
            verdict.deviceWidth = true;
        else if (!isNumberOfForm(p.value, 0))
            bad(u"");
    } else if (p.name == u"height") {
        if (p.value != u"device-height" && !isNumberOfForm(p.value, 0))
            bad(u"");
    } else if (p.name == u"initial-scale" || p.name == u"maximum-scale" || p.name == u"minimum-scale") {
        // The three scale properties share one test; the reference selects which field receives
        // the number. An invalid value leaves the field at its negative start.
        double &stored = p.name == u"initial-scale"   ? scales.initial
                         : p.name == u"maximum-scale" ? scales.maximum
                                                      : scales.minimum;
        if (p.value == u"1")
            verdict.scaleOne = true;
        if (const std::optional<double> scale = viewportScale(p.value))
            stored = *scale;
        else
            bad(kScaleHint);
    } else if (p.name == u"user-scalable") {
        if (!oneOf({u"no", u"yes"}))
            bad(u" (should be 'yes' or 'no')");
    } else if (p.name == u"shrink-to-fit") {
        if (!oneOf({u"no"}))
            bad(u" (should be 'no')");
    } else if (p.name == u"viewport-fit") {
        if (!oneOf({u"auto", u"cover"}))
            bad(u" (should be 'auto' or 'cover')");
    } else if (p.name == u"minimal-ui") {
        if (!p.hasValue) {
            add(verdict.findings, u"obsolete property " + quoted(p.name) +
                                      u" used (supported in Safari in iOS 7.1 but removed in iOS 8)");
        } else {
            add(verdict.findings, u"obsolete property " + quoted(p.name) + u" must not have a value");
            verdict.errorClass = true;
        }
    } else {
        add(verdict.findings, unrecognizedProperty(p.name));
    }
}

// --- Integrity

struct HashAlgorithm {
    std::u16string_view prefix;
    std::u16string_view name;
    size_t length;
};

// The lengths are those of padded base64, four characters for every three bytes begun: the 32
// bytes of SHA-256 need 11 groups, so 44 characters; 48 bytes need 16 groups, so 64; and 64 bytes
// need 22, so 88.
constexpr HashAlgorithm kHashAlgorithms[] = {
    {u"sha256-", u"sha256", 44},
    {u"sha384-", u"sha384", 64},
    {u"sha512-", u"sha512", 88},
};

// At most one finding for a hash, in the order of the tests.
void checkIntegrityHash(std::u16string_view hash, ErrorStoreW &findings)
{
    const HashAlgorithm *algorithm = nullptr;
    // The prefixes exclude one another, so at most one candidate matches and the loop needs no
    // early exit. The comparison respects letter case.
    for (const HashAlgorithm &candidate : kHashAlgorithms)
        if (hash.starts_with(candidate.prefix))
            algorithm = &candidate;
    if (!algorithm) {
        add(findings, quoted(hash) + u" does not begin with a recognized hash algorithm followed by a dash");
        return;
    }
    const std::u16string_view rest = hash.substr(algorithm->prefix.size());
    const size_t question = rest.find(u'?');
    // Without a "?" the position is npos and the digest is the whole rest. With "sha256-AAAA?x"
    // the digest is "AAAA" and the options are "x".
    const std::u16string_view digest = rest.substr(0, question);
    if (digest.empty()) {
        add(findings, u"missing base64 encoded hash for " + quoted(hash));
        return;
    }
    if (!StrStoreW(digest).checkBase64(nullptr, 0)) {
        add(findings, quoted(digest) + u" is not a valid base64 encoding");
        return;
    }
    // The length is tested after the encoding, so a text with foreign characters is reported as
    // invalid base64, not as too short or too long.
    if (digest.size() != algorithm->length) {
        std::u16string text = u"The base64 encoded ";
        text += algorithm->name;
        text += u" hash " + quoted(digest) + u" must be exactly ";
        text += decimalText(algorithm->length);
        text += u" characters but it is ";
        text += decimalText(digest.size());
        text += u" characters";
        add(findings, text);
        return;
    }
    if (question == std::u16string_view::npos)
        return;
    const std::u16string_view options = rest.substr(question + 1);
    // Visible ASCII characters, 0x21 to 0x7E, are accepted, which excludes spaces and control
    // characters. The first bad one ends the test, and an empty option text passes.
    for (const char16_t c : options) {
        if (c < 0x21 || c > 0x7E) {
            add(findings, u"invalid character in option expression " + quoted(options));
            return;
        }
    }
}

// --- Regular expressions

// What most regular-expression engines share: runs of ordinary characters, escapes, bracket
// expressions, groups with the common openers, recursion, and the usual quantifiers. The two
// character runs are possessive: as plain runs, a failing text such as "aaaaaaaaaaaaaaaaaaaa{"
// is split every possible way before the match fails.
constexpr std::u16string_view kRegExMetaPattern =
    uR"re(^((?:(?:[^?+*{}()[\]\\|]++|\\.|\[(?:\^?\\.|\^[^\\]|[^\\^])(?:[^\]\\]++|\\.)*\]|\((?:\?[:=!]|\?<[=!]|\?>)?(?1)??\)|\(\?(?:R|[+-]?\d+)\))(?:(?:[?+*]|\{\d+(?:,\d*)?\})[?+]?)?|\|)*)$)re";

constexpr RegEx::Options kRegExOptions = RegEx::kAnyNewline;

} // namespace

// The properties may come in any order, so the comparisons wait until all have been visited. With
// "initial-scale=2, maximum-scale=1, minimum-scale=3" all three fire: 2 exceeds 1, 3 exceeds 2,
// and 1 is below 3.
void checkViewportContent(std::u16string_view text, ViewportVerdict &verdict)
{
    VariableStore list;
    splitListAndCheckDuplicates(list, 4, 0, StrStoreW(text), &verdict.findings, kPropertyWording);
    ViewportScales scales;
    forEachProperty(list, [&](const Property &p) { checkViewportProperty(p, verdict, scales); });
    const auto compare = [&](bool wrong, const char16_t *text) {
        if (wrong) {
            verdict.findings.addError(ErrorStoreW::kTextOnlyCode, text);
            verdict.errorClass = true;
        }
    };
    compare(scales.initial > 0 && scales.maximum > 0 && scales.initial > scales.maximum,
            u"initial-scale is greater than maximum-scale");
    compare(scales.initial > 0 && scales.minimum > 0 && scales.minimum > scales.initial,
            u"initial-scale is less than minimum-scale");
    compare(scales.maximum > 0 && scales.minimum > 0 && scales.maximum < scales.minimum,
            u"minimum-scale is greater than maximum-scale");
}

void checkIntegrityHashes(std::u16string_view text, ErrorStoreW &findings)
{
    VariableStore list;
    // No findings object is passed here, unlike in the two property checks, so this split itself
    // reports nothing to the caller.
    splitListAndCheckDuplicates(list, 2, 0, StrStoreW(text));
    const VariableArray *array = list.array();
    for (uint32_t i = 0; array && i < array->count(); ++i) {
        const VariableStore *element = array->at(i);
        if (element && element->isString() && element->stringSlot())
            checkIntegrityHash(element->stringSlot()->view(), findings);
    }
}

void checkFormatDetectionContent(std::u16string_view text, ErrorStoreW &findings)
{
    VariableStore list;
    // A comma-separated list, as Safari reads it: "telephone=no, date=no, address=no, email=no".
    splitListAndCheckDuplicates(list, 4, 0, StrStoreW(text), &findings, kPropertyWording);
    forEachProperty(list, [&](const Property &p) {
        if (p.name != u"telephone" && p.name != u"date" && p.name != u"address" && p.name != u"email")
            add(findings, unrecognizedProperty(p.name));
        else if (p.value != u"no" && p.value != u"yes")
            add(findings, badValue(p, u" (should be 'yes' or 'no')"));
    });
}

// For "5; URL=a.html" the number gives 5, the pointer steps over the semicolon and the space,
// matches "URL=" and stops at "a". A plain "5" is complete as well and passes without a URL.
bool checkRefreshContent(std::u16string_view text, ErrorStoreW &findings, std::optional<int32_t> &seconds)
{
    const std::u16string terminated(text);
    const char16_t *p = terminated.c_str();
    const char16_t *const end = p + terminated.size();
    int32_t interval = 0;
    const char16_t *afterDigits = nullptr;
    if (!parseHtmlNonNegativeInteger(&interval, p, nullptr, &afterDigits) || !afterDigits) {
        add(findings, u"missing or invalid time interval");
        return false;
    }
    // The interval is handed out as soon as it is read, so the caller has it even when a later
    // part fails. It stays untouched when the number itself is invalid.
    seconds = interval;
    p = afterDigits;
    if (p == end)
        return true;
    if (*p != u';') {
        add(findings, u"missing semicolon");
        return false;
    }
    ++p;
    bool passed = true;
    // A missing space fails the value but does not stop the scan, so "5;URL=" yields two findings:
    // the missing space and the missing URL.
    if (p == end || !cc::isHtmlSpace(*p)) {
        add(findings, u"missing one or more space characters after the semicolon");
        passed = false;
    }
    while (p != end && cc::isHtmlSpace(*p))
        ++p;
    if (!cc::startsWithNoCase(std::u16string_view(p, size_t(end - p)), u"URL=")) {
        add(findings, u"missing \"URL=\" string");
        return false;
    }
    // Steps over the four characters of "URL=", which the test above has just shown to be present.
    p += 4;
    while (p != end && cc::isHtmlSpace(*p))
        ++p;
    if (p == end) {
        add(findings, u"missing URL after \"URL=\" string");
        return false;
    }
    if (*p == u'"' || *p == u'\'') {
        add(findings, u"URL appears to be in quotes when it must not be");
        return false;
    }
    return passed;
}

// There are two kinds of failure: an empty or uncompilable pattern leaves an explanation in
// details, while one that compiles but goes beyond the commonly shared syntax leaves details
// empty. Callers can tell the two apart by that.
bool checkRegExSyntax(std::u16string_view text, RegEx *&metaPattern, std::u16string &details)
{
    if (text.empty()) {
        // PCRE compiles it, but an empty pattern says nothing.
        details = u"A regular expression specified in RegEx is required";
        return false;
    }
    {
        RegEx compiled;
        if (!compiled.compile(text, kRegExOptions)) {
            details = u"Error in regular expression at offset ";
            details += decimalText(compiled.errorOffset());
            details += u": ";
            details += compiled.errorText();
            return false;
        }
    }
    // The second pattern is compiled on first use and kept through the caller's pointer, so later
    // calls reuse it. Ownership passes to the caller with release(); until then the unique_ptr
    // frees the object if compiling throws.
    if (!metaPattern) {
        auto made = std::make_unique<RegEx>();
        made->compile(kRegExMetaPattern, kRegExOptions);
        metaPattern = made.release();
    }
    // The pattern is anchored at both ends, so a search succeeds only when the text as a whole
    // fits it.
    if (metaPattern->search(text))
        return true;
    details.clear();
    return false;
}

} // namespace vtl::contentcheck
