// checkString(): the tests of a text that the bits of the check word select, run in a fixed
// order over one running result. Programs call it through the built-in; the engine's own checks
// call it for names, anchors and e-mail addresses.
#include "engine/cores/BuiltinChecks.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"
#include "engine/base/CheckView.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/base/DocTypeFlags.h"
#include "language/InterpreterW.h"
#include "messages/CatalogueEngine.h"
#include "options/OptionFlags.h"
#include "platform/text/CharacterReferences.h"
#include "platform/url/UrlStoreW.h"
#include "validators/EmailAddress.h"
#include "validators/WordSets.h"

#include <string_view>

namespace vtl {

namespace {

namespace bit {
// The bits fall into two groups. Most select a test of their own; kEmailMailto and kEmailAsUrl are
// read only inside checkEmailAddresses, and kNameWithSpaces only inside checkName, so they change
// nothing unless kEmail or kName is set too.
constexpr uint32_t kLeadingSpace = 0x1;
constexpr uint32_t kTrailingSpace = 0x2;
constexpr uint32_t kDomain = 0x4;
constexpr uint32_t kName = 0x8;
constexpr uint32_t kStartsWithLetter = 0x10;
constexpr uint32_t kPlaceholder = 0x20;
constexpr uint32_t kFragmentAtEnd = 0x40;
constexpr uint32_t kSpaceBesideFragment = 0x80;
constexpr uint32_t kFragmentAtStart = 0x100;
constexpr uint32_t kEmail = 0x200;
constexpr uint32_t kEmailMailto = 0x400;
constexpr uint32_t kSpace = 0x800;
constexpr uint32_t kBadPercent = 0x1000;
constexpr uint32_t kLowerCasePath = 0x2000;
constexpr uint32_t kLowerCaseDotted = 0x4000;
constexpr uint32_t kMisspelled = 0x8000;
constexpr uint32_t kEmailAsUrl = 0x10000;
constexpr uint32_t kNotUnderscoreFirst = 0x20000;
constexpr uint32_t kScriptMediaType = 0x40000;
constexpr uint32_t kNotOnlySpace = 0x80000;
constexpr uint32_t kZeroRefreshDelay = 0x100000;
constexpr uint32_t kNameWithSpaces = 0x200000;
} // namespace bit

constexpr uint32_t kHtml5FamilyFlags = doctype::kHtml5OrNone;

// 1 accepted (the label stored), 0 refused, -1 undecided: the later tests decide.
int checkDomainName(InterpreterW &in, const StrStoreW &text)
{
    // These are compared before the lists of domains, so a file name is refused outright:
    // "index.html" gives 0 and never reaches the top-level domain test.
    static constexpr std::u16string_view kFileExtensions[] = {u"html", u"htm", u"jpg", u"gif", u"pl", u"zip"};
    static constexpr std::u16string_view kCommonDomains[] = {u"com", u"org", u"net", u"edu"};
    StrStoreW copy(text);
    // Decoding works on a copy, character references first and percent escapes second, so the
    // caller's text stays as written for the tests that follow.
    decodeCharacterReferences(copy, 0);
    copy.urlDecode(StrStoreW::kUrlPlusIsPlain);
    const std::u16string_view s = copy.view();
    if (!s.empty() && s[0] > 255)
        return 0;
    size_t stop = 0;
    size_t lastDot = std::u16string_view::npos;
    for (; stop < s.size(); ++stop) {
        const char16_t c = s[stop];
        if (c == u'.')
            lastDot = stop;
        else if (!cc::isAlnum(c) && c != u'-')
            break;
    }
    if (lastDot == std::u16string_view::npos)
        return 0;
    const std::u16string_view label = s.substr(lastDot + 1, stop - lastDot - 1);
    if (label.empty())
        return 0;
    for (std::u16string_view extension : kFileExtensions)
        if (cc::equalsNoCase(label, extension))
            return 0;
    bool known = isKnownTopLevelDomain(label);
    for (std::u16string_view common : kCommonDomains)
        known = known || cc::equalsNoCase(label, common);
    // An unlisted label is no refusal: -1 makes checkString go on with its other tests, while 0
    // and 1 end it at once.
    if (!known)
        return -1;
    const StrStoreW domain(label);
    setStringValue(in, u"checkstring4domain", &domain);
    return 1;
}

int checkName(CheckView engine, std::u16string_view s, uint32_t word, int spaceResult)
{
    // White space found by the leading or trailing test already settles the answer as 1. Past this
    // line spaceResult is 0, so each later "return spaceResult" means that the name is refused.
    if (spaceResult == 1)
        return 1;
    if (engine && !(engine.engineFlags() & CatalogueEngine::kStandardsCompliantCheck) && s.starts_with(u"_ctl"))
        return 1;
    // The lenient rules only ask that the first character is not white space and put no limit on
    // the later ones except for white space. The strict rules want a letter first, then letters,
    // digits, "-", ".", ":" or "_".
    const bool lenient = engine && (engine.docTypeFlags() & kHtml5FamilyFlags);
    if (s.empty())
        return spaceResult;
    const char16_t first = s[0];
    if (lenient ? (cc::isHtmlSpace(first) && !cc::isLetter(first)) : !cc::isLetter(first))
        return spaceResult;
    for (size_t i = 1; i < s.size(); ++i) {
        const char16_t c = s[i];
        if (cc::isHtmlSpace(c)) {
            if (!(word & bit::kNameWithSpaces))
                return spaceResult;
            // A whole run of white space counts as one separator. A run that reaches the end is
            // accepted; otherwise the next name begins at s[i] and must pass the strict
            // first-letter rule again.
            while (i < s.size() && cc::isHtmlSpace(s[i]))
                ++i;
            if (i == s.size())
                return 1;
            if (!lenient && !cc::isLetter(s[i]))
                return spaceResult;
            // The loop's own increment steps over the character just tested as the start of the
            // next name. In "ab  cd" the run ends at 4 and the scan resumes at 5.
            continue;
        }
        const bool plain = cc::isLetter(c) || cc::isDigit(c) || c == u'-' || c == u'.' || c == u':' || c == u'_';
        if (!plain && !lenient)
            return spaceResult;
    }
    return 1;
}

bool hasPlaceholder(InterpreterW &in, CheckView engine, const StrStoreW &text, int result)
{
    // With an engine the earlier result is dropped and only the placeholder search counts, which
    // is skipped when no kind is enabled. The incoming result survives only on the path without an
    // engine.
    if (engine) {
        bool any = false;
        for (const auto &kind : engine.enabledPlaceholders())
            any = any || kind.enabled;
        return any && engine.hasServerSidePlaceholder(&text, 1);
    }
    const std::u16string_view s = text.view();
    if ((in.optionFlag(optflag::kMivaMacros) && s.find(u"!MIVA!") != std::u16string_view::npos) ||
        (in.optionFlag(optflag::kCollapseAsp) && s.find(u"!ASP!") != std::u16string_view::npos) ||
        (in.optionFlag(optflag::kPhpBlocks) && s.find(u"!PHP!") != std::u16string_view::npos))
        return true;
    return result != 0;
}

// The single "#" of the text; npos when it has none or more than one.
size_t singleHash(std::u16string_view s)
{
    const size_t hash = s.find(u'#');
    return hash != std::u16string_view::npos && s.find(u'#', hash + 1) == std::u16string_view::npos
               ? hash
               : std::u16string_view::npos;
}

bool fragmentTest(std::u16string_view s, uint32_t which)
{
    // A text with two "#" characters, such as "a#b#c", fails all three fragment tests, as does one
    // with none.
    const size_t hash = singleHash(s);
    if (hash == std::u16string_view::npos)
        return false;
    switch (which) {
    case bit::kFragmentAtEnd: {
        // Trailing white space is passed over first, so "page# " counts as ending in "#".
        size_t end = s.size();
        while (end > 0 && cc::isSpace(s[end - 1]))
            --end;
        return end > 0 && s[end - 1] == u'#';
    }
    case bit::kSpaceBesideFragment:
        return (hash > 0 && cc::isSpace(s[hash - 1])) || (hash + 1 < s.size() && cc::isSpace(s[hash + 1]));
    // This is kFragmentAtStart: the "#" must be the first character after leading white space and
    // something must follow it. "  #top" passes with start 2; a lone "#" does not.
    default: {
        size_t start = 0;
        while (start < s.size() && cc::isSpace(s[start]))
            ++start;
        return start == hash && s.size() - start > 1;
    }
    }
}

// The e-mail addresses of the text (one, or a mailto link's comma-separated list); 1 when at
// least one was checked and none failed.
int checkEmailAddresses(InterpreterW &in, const StrStoreW &text, uint32_t word)
{
    if (in.optionFlag(optflag::kEmailChecksOff))
        return 1;
    std::u16string_view rest = text.view();
    // Taken before the prefix is removed, because the URL test in the loop needs to know that the
    // text was a mailto link.
    const bool mailto = cc::startsWithNoCase(rest, u"mailto:");
    if ((word & bit::kEmailMailto) && mailto)
        rest.remove_prefix(7);
    const size_t restOffset = text.view().size() - rest.size();
    const uint32_t options = in.optionFlag(optflag::kTemplateIntegration)
                                 ? emailopt::kCutQuery | emailopt::kTemplatePlaceholders
                                 : emailopt::kCutQuery;
    StrStoreW details;
    int32_t checked = 0;
    int32_t failed = 0;
    int32_t queryIndex = -1;
    bool anyError = false;
    bool commaSeen = false;
    size_t consumed = 0;
    for (bool last = false; !last;) {
        const size_t at = rest.find(u'@');
        const size_t from = at == std::u16string_view::npos ? 0 : at;
        const size_t comma = rest.find(u',', from);
        const size_t query = rest.find(u'?', from);
        std::u16string_view address;
        // A comma behind the "?" belongs to the query and ends no address. In that case the rest
        // up to the "?" is the last address.
        if (comma != std::u16string_view::npos && comma != 0 && (query == std::u16string_view::npos || comma < query)) {
            address = rest.substr(0, comma);
        } else {
            if (query != std::u16string_view::npos)
                queryIndex = static_cast<int32_t>(restOffset + consumed + query);
            address = rest.substr(0, query);
            last = true;
        }
        if (address.empty())
            break;
        const StrStoreW written(address);
        StrStoreW one(address);
        if (word & bit::kEmailAsUrl) {
            // The URL parse covers the whole text, so it runs only for the first address. It can
            // raise failed in addition to the address's own failure, which does no harm as failed
            // is only compared with 0.
            if (!commaSeen && mailto) {
                UrlStoreW url;
                url.parse(text.getString(), nullptr);
                if (url.status && url.status->text()) {
                    if (details.isNotEmpty())
                        details << u", ";
                    details << *url.status->text();
                    ++failed;
                    anyError = true;
                }
            }
            // Only the copy to be validated is decoded; written keeps the address as it stands in
            // the text for the description.
            one.urlDecode(StrStoreW::kUrlPlusIsPlain);
        }
        const int32_t code = validateEmailAddress(&one, options);
        ++checked;
        if (code < 0)
            ++failed;
        bool error = false;
        describeEmailAddressResult(details, written, code, &error);
        anyError = anyError || (error && code < 0);
        if (!last) {
            commaSeen = true;
            // Keeps the offset of rest within the list, so that a "?" after a later address still
            // gets its position in the whole text.
            consumed += comma + 1;
            rest.remove_prefix(comma + 1);
        }
    }
    // Success returns before any variable is written, so the "checkstring512" variables may still
    // hold the values of an earlier failed call. An empty text has nothing checked and therefore
    // ends in 0.
    if (checked > 0 && failed == 0)
        return 1;
    // No problem text leaves the details undefined.
    VariableStore &detailsValue = in.symbols.findOrAdd(StrStoreW(u"checkstring512details"))->value;
    if (details.isNotEmpty())
        detailsValue.setString(details.view());
    else
        detailsValue.setUndefined();
    setIntValue(in, u"checkstring512detailsnumchecked", checked);
    setIntValue(in, u"checkstring512detailsqmarkindex", queryIndex);
    setIntValue(in, u"checkstring512msgtype", anyError ? 16 : 8);
    return 0;
}

// Forward slashes are refused, backslashes allowed. "C:\temp\a.gif" passes because a capital is
// allowed at index 0 before a colon; "c:\Temp" fails, and so does a second dot or colon. An empty
// text passes.
bool isLowerCasePath(std::u16string_view s)
{
    int dots = 0;
    int colons = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const char16_t c = s[i];
        if (c == u'.')
            ++dots;
        else if (c == u':')
            ++colons;
        else if (c >= u'A' && c <= u'Z') {
            // A drive letter.
            if (i != 0 || s.size() < 2 || s[1] != u':')
                return false;
        } else if (!(c >= u'a' && c <= u'z') && !cc::isAsciiDigit(c) && c != u'\\' && c != u'_')
            return false;
    }
    return dots <= 1 && colons <= 1;
}

bool isLowerCaseDottedName(std::u16string_view s)
{
    int dots = 0;
    for (const char16_t c : s) {
        if (c == u'.')
            ++dots;
        else if (!(c >= u'a' && c <= u'z') && !cc::isAsciiDigit(c) && c != u'_')
            return false;
    }
    return dots <= 1;
}

// True when nothing but zeros and white space stands before the first ";". "0;url=x" passes,
// "5;url=x" stops at the 5, and a "0" without a semicolon fails.
bool isZeroRefreshDelay(std::u16string_view s)
{
    size_t i = 0;
    while (i < s.size() && cc::isHtmlSpace(s[i]))
        ++i;
    while (i < s.size() && (s[i] == u'0' || cc::isHtmlSpace(s[i])))
        ++i;
    return i < s.size() && s[i] == u';';
}

} // namespace

bool isScriptMediaType(CheckView engine, const StrStoreW &text)
{
    if (text.equalsNoCase(u"text/javascript;e4x=1") || text.equalsNoCase(u"text/vbscript"))
        return true;
    return engine && engine.mediaTypeClass(VTL_VN_JAVASCRIPT_MEDIA_TYPE, text) == 1;
}

int32_t checkString(InterpreterW &in, ErrorStoreW *, int32_t checkWord, const StrStoreW &text)
{
    const uint32_t word = static_cast<uint32_t>(checkWord);
    const CheckView engine = CheckView::of(in);
    const std::u16string_view s = text.view();
    const int spaceResult = (((word & bit::kLeadingSpace) && text.hasWhitespace(1)) ||
                             ((word & bit::kTrailingSpace) && text.hasWhitespace(2)))
                                ? 1
                                : 0;
    // The tests below share this value, and their order matters. Some only raise it to 1, while
    // those that assign in both cases discard what came before: with word 0x210 the letter test's
    // 1 is replaced by the e-mail answer.
    int32_t result = spaceResult;
    if (word & bit::kDomain) {
        const int decided = checkDomainName(in, text);
        if (decided >= 0)
            return decided;
    }
    if (word & bit::kName)
        result = checkName(engine, s, word, spaceResult);
    if ((word & bit::kStartsWithLetter) && !s.empty() && cc::isLetter(s[0]))
        result = 1;
    if (word & bit::kPlaceholder)
        result = hasPlaceholder(in, engine, text, result) ? 1 : 0;
    for (const uint32_t fragment : {bit::kFragmentAtEnd, bit::kSpaceBesideFragment, bit::kFragmentAtStart})
        if ((word & fragment) && fragmentTest(s, fragment))
            result = 1;
    if (word & bit::kEmail)
        result = checkEmailAddresses(in, text, word);
    if ((word & bit::kSpace) && text.hasWhitespace(4))
        result = 1;
    if ((word & bit::kBadPercent) && text.countBadPercentEscapes() != 0)
        result = 1;
    if (word & bit::kLowerCasePath)
        result = isLowerCasePath(s) ? 1 : 0;
    if (word & bit::kLowerCaseDotted)
        result = isLowerCaseDottedName(s) ? 1 : 0;
    // This is a count and can exceed 1. A later test selected in the same word can replace it with
    // a plain 0 or 1.
    if (word & bit::kMisspelled)
        result = engine ? engine.spellCheckText(text, 2) : 0;
    if (word & bit::kNotUnderscoreFirst) {
        size_t i = 0;
        while (i < s.size() && cc::isHtmlSpace(s[i]))
            ++i;
        // An empty text or one of white space only reaches neither branch and leaves the result as
        // the earlier tests set it.
        if (i < s.size() && s[i] != u'_')
            result = 1;
    }
    if (word & bit::kScriptMediaType)
        result = isScriptMediaType(engine, text) ? 1 : 0;
    if (word & bit::kNotOnlySpace) {
        for (const char16_t c : s)
            if (!cc::isSpace(c)) {
                result = 1;
                break;
            }
    }
    if (word & bit::kZeroRefreshDelay)
        result = isZeroRefreshDelay(s) ? 1 : 0;
    return result;
}

} // namespace vtl
