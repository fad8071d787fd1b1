#include "validators/EmailAddress.h"

#include "core/CharClass.h"
#include "core/StrStoreW.h"
#include "core/ValueNumbers.h"
#include "platform/text/CharTables.h"
#include "validators/WordSets.h"

#include <string>
#include <string_view>

namespace vtl {

namespace {

using namespace emailcode;

constexpr size_t kMaxLocalPart = 64;
constexpr size_t kMaxLabel = 64;
constexpr size_t kMaxDomain = 255;

bool isSpecialLocalCharacter(char16_t c)
{
    return std::u16string_view(u"!#$%&*+/=?^{|}~`").find(c) != std::u16string_view::npos;
}

// The code point at i (a surrogate pair as one); step gets its length.
uint32_t codePointAt(std::u16string_view text, size_t i, size_t &step)
{
    const char16_t c = text[i];
    step = 1;
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
        step = 2;
        return 0x10000 + ((uint32_t(c) - 0xD800) << 10) + (uint32_t(text[i + 1]) - 0xDC00);
    }
    return c;
}

// 0, or the warning 1 (apostrophe) or 3 (special character) of the last such character.
int32_t checkEmailLocalPart(std::u16string_view local)
{
    if (local.size() > kMaxLocalPart)
        return kLocalPartTooLong;
    int32_t warning = kValid;
    for (size_t i = 0; i < local.size();) {
        const char16_t c = local[i];
        size_t step = 1;
        if (cc::isAlnum(c) || c == u'-' || c == u'_') {
        } else if (isSpecialLocalCharacter(c)) {
            warning = kSpecialCharacter;
        } else if (c == u'\'') {
            warning = kApostrophe;
        } else if (c == u'.') {
            if (i == 0 || i + 1 == local.size())
                return kLocalPartDotAtEnd;
            if (local[i + 1] == u'.')
                return kDoubleDot;
        } else if (c < 0x80 || !isAssignedCodePoint(codePointAt(local, i, step))) {
            return kBadLocalCharacter;
        }
        i += step;
    }
    return warning;
}

// "[a.b.c.d]" with four decimal groups of at most 255, the "]" last.
int32_t checkAddressLiteral(std::u16string_view domain)
{
    size_t p = 1;
    for (int group = 0; group < 4; ++group) {
        if (group > 0) {
            if (p >= domain.size() || domain[p] != u'.')
                return kBadAddressLiteral;
            ++p;
        }
        int value = 0;
        size_t digits = 0;
        while (p < domain.size() && cc::isAsciiDigit(domain[p]) && digits < 3) {
            value = value * 10 + (domain[p] - u'0');
            ++p;
            ++digits;
        }
        if (digits == 0 || value > 255)
            return kBadAddressLiteral;
    }
    return p + 1 == domain.size() && domain[p] == u']' ? kAddressLiteral : kBadAddressLiteral;
}

int32_t checkEmailDomainPart(std::u16string_view domain)
{
    if (domain.empty())
        return kEmptyLabel;
    if (domain[0] == u'[')
        return checkAddressLiteral(domain);
    size_t label = 0;
    size_t total = 0;
    size_t lastDot = std::u16string_view::npos;
    char16_t previous = 0;
    for (const char16_t c : domain) {
        if (cc::isAlnum(c)) {
            ++label;
        } else if (c == u'-') {
            if (label == 0)
                return kLabelHyphen;
            ++label;
        } else if (c == u'.') {
            if (label == 0)
                return kEmptyLabel;
            if (previous == u'-')
                return kLabelHyphen;
            label = 0;
            lastDot = total;
        } else if (c == u'\'') {
            return kApostropheInDomain;
        } else if (c == u'@') {
            return kSecondAt;
        } else if (c == u'_') {
            return kUnderscoreInDomain;
        } else {
            return kBadDomainCharacter;
        }
        previous = c;
        ++total;
        if (label >= kMaxLabel)
            break;
    }
    if (label >= kMaxLabel)
        return kLabelTooLong;
    if (total > kMaxDomain)
        return kDomainTooLong;
    // The last label may not end with a hyphen either.
    if (previous == u'-')
        return kLabelHyphen;
    if (lastDot == std::u16string_view::npos)
        return kValid;
    if (previous == u'.')
        return kEmptyLabel;
    return isKnownTopLevelDomain(domain.substr(lastDot + 1)) ? kValid : kUnknownTopLevelDomain;
}

struct Problem {
    int32_t code;
    const char16_t *text;
    bool error;
};

constexpr Problem kProblems[] = {
    {kAddressLiteral,
     u"has a domain part that contains an IP address literal that is technically valid but may cause problems due "
     u"to limited support",
     false},
    {kSpecialCharacter,
     u"has a local-part that contains a special character that is technically valid but may cause problems due to "
     u"limited support",
     false},
    {kApostrophe, u"has a local-part that contains an apostrophe (this is technically valid but may cause problems)",
     false},
    {kStartsWithAt, u"starts with '@'", true},
    {kNoAt, u"has a missing '@' (an '@' character must separate the local and domain parts)", true},
    {kBadDomainCharacter, u"has a domain part that contains one or more invalid characters", true},
    {kUnderscoreInDomain, u"has a domain part that contains the invalid character '_'", true},
    {kTooShort, u"is too short to be valid", true},
    {kUnknownTopLevelDomain, u"has an unrecognized top-level domain", false},
    {kApostropheInDomain, u"has a domain part that contains an invalid apostrophe character", true},
    {kSecondAt, u"has more than one '@'", true},
    {kStartsWithSpace, u"starts with whitespace (space or tab)", false},
    {kLocalPartTooLong, u"has a local-part exceeding 64 characters", true},
    {kLocalPartDotAtEnd, u"has a local-part that starts and/or ends with a '.' character", true},
    {kBadLocalCharacter, u"has a local-part that contains one or more invalid characters", true},
    {kDoubleDot, u"has a local-part that contains two or more consecutive '.' characters", true},
    {kEmptyLabel, u"has a domain part that has a missing label and/or two consecutive '.' characters", true},
    {kLabelTooLong, u"has a domain part that has a label that is more than 63 characters", true},
    {kDomainTooLong, u"has a domain part that has a total length exceeding 255 characters", true},
    {kLabelHyphen, u"has a domain part that has a label that starts and/or ends with a hyphen", true},
    {kBadAddressLiteral, u"has a domain part that is an invalid IP address literal", true},
};

} // namespace

int32_t validateEmailAddress(const StrStoreW *text, uint32_t options, StrStoreW *domainOut)
{
    if (!text)
        return kNoText;
    std::u16string_view s = text->view();
    if ((options & emailopt::kStripMailto) && cc::startsWithNoCase(s, u"mailto:"))
        s.remove_prefix(7);
    if (!(options & emailopt::kNoHashPlaceholder) && !s.empty() && s.front() == u'#' && s.back() == u'#')
        return kValid;
    const size_t at = s.find(u'@');
    if (at == std::u16string_view::npos)
        return kNoAt;
    if (at == 0)
        return kStartsWithAt;
    if (options & emailopt::kCutQuery)
        s = s.substr(0, s.find(u'?', at));
    if ((options & emailopt::kTemplatePlaceholders) && hasTemplatePlaceholder(s))
        return kPlaceholder;
    if (s.size() < 3)
        return kTooShort;
    if (cc::isSpace(s[0]))
        return kStartsWithSpace;
    const int32_t local = checkEmailLocalPart(s.substr(0, at));
    if (local < 0)
        return local;
    const std::u16string_view domain = s.substr(at + 1);
    const int32_t domainCode = checkEmailDomainPart(domain);
    if (domainCode < 0)
        return domainCode;
    if ((options & emailopt::kCopyDomain) && domainOut)
        *domainOut = domain;
    return local != kValid ? local : domainCode;
}

bool isEmailAddressAcceptable(const StrStoreW *text)
{
    return validateEmailAddress(text, emailopt::kPlain) >= 0;
}

const char16_t *emailProblemText(int32_t code, bool &isError) noexcept
{
    const char16_t *problem = code < 0 ? u"contains bad syntax" : nullptr;
    isError = true;
    for (const Problem &p : kProblems)
        if (p.code == code) {
            problem = p.text;
            isError = p.error;
        }
    return problem;
}

void describeEmailAddressResult(StrStoreW &details, const StrStoreW &address, int32_t code, bool *isError)
{
    bool error = true;
    if (const char16_t *problem = emailProblemText(code, error))
        appendEmailProblem(details, address, problem);
    if (isError)
        *isError = error;
}

void appendEmailProblem(StrStoreW &details, const StrStoreW &address, const char16_t *problem)
{
    if (details.isNotEmpty())
        details << u", ";
    details << u"\"" << address.view() << u"\" " << problem;
}

} // namespace vtl
