#include "platform/url/Idn.h"

#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"

#include <idna.h>
#include <stringprep.h>
#include <unicode/uidna.h>

#include <string>
#include <vector>

namespace vtl {

namespace {

// Longest text, in UTF-16 units, that each conversion may give.
constexpr size_t kMaxOutputUnits = 1024;

bool toCodePoints(std::u16string_view text, std::vector<uint32_t> &out)
{
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            out.push_back(0x10000 + ((uint32_t(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            return false; // half a character
        } else {
            out.push_back(c);
        }
    }
    return true;
}

void appendCodePoint(std::u16string &out, uint32_t cp)
{
    if (cp >= 0x10000) {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(cp));
    }
}

// The full stop and the ideographic, fullwidth and halfwidth ones separate labels.
constexpr bool isLabelSeparator(uint32_t cp) noexcept
{
    return cp == u'.' || cp == 0x3002 || cp == 0xFF0E || cp == 0xFF61;
}

// STD3 ASCII rules: letters, digits and "-" only, no label starting or ending with "-".
bool followsStd3Rules(std::u16string_view name)
{
    size_t labelStart = 0;
    for (size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == u'.') {
            if (i > labelStart && (name[labelStart] == u'-' || name[i - 1] == u'-'))
                return false;
            labelStart = i + 1;
            continue;
        }
        const char16_t c = name[i];
        if (c < 0x80 && !cc::isAlnum(c) && c != u'-')
            return false;
    }
    return true;
}

// Nameprep of the name, label by label: the bidirectional rule holds for single labels (a
// name may put a right-to-left label beside left-to-right ones), and the library would apply
// it to the whole text.
bool nameprep(const char16_t *domain, bool std3Rules, std::u16string &out)
{
    std::vector<uint32_t> cps;
    if (!toCodePoints(domain ? std::u16string_view(domain) : std::u16string_view(), cps) ||
        cps.size() > kMaxOutputUnits)
        return false;
    out.clear();
    std::vector<uint32_t> label;
    size_t start = 0;
    for (size_t i = 0; i <= cps.size(); ++i) {
        if (i < cps.size() && !isLabelSeparator(cps[i]))
            continue;
        label.assign(cps.begin() + static_cast<ptrdiff_t>(start), cps.begin() + static_cast<ptrdiff_t>(i));
        size_t length = label.size();
        label.resize(kMaxOutputUnits);
        if (length != 0 && stringprep_4i(label.data(), &length, label.size(), STRINGPREP_NO_UNASSIGNED,
                                         stringprep_nameprep) != STRINGPREP_OK)
            return false;
        if (start != 0)
            out.push_back(u'.');
        for (size_t k = 0; k < length; ++k)
            appendCodePoint(out, label[k]);
        start = i + 1;
    }
    if (out.size() > kMaxOutputUnits)
        return false;
    return !std3Rules || followsStd3Rules(out);
}

bool labelToAscii(std::u16string &label, bool std3Rules)
{
    std::vector<uint32_t> cps;
    if (!toCodePoints(label, cps))
        return false;
    char ascii[kMaxOutputUnits + 64] = {};
    if (idna_to_ascii_4i(cps.data(), cps.size(), ascii, std3Rules ? IDNA_USE_STD3_ASCII_RULES : 0) != IDNA_SUCCESS)
        return false;
    label.assign(ascii, ascii + std::char_traits<char>::length(ascii));
    return true;
}

// Splits the prepared name at its dots.
std::vector<std::u16string> splitLabels(const std::u16string &prepared)
{
    std::vector<std::u16string> labels;
    for (size_t start = 0;;) {
        const size_t dot = prepared.find(u'.', start);
        labels.emplace_back(prepared.substr(start, dot == std::u16string::npos ? std::u16string::npos : dot - start));
        if (dot == std::u16string::npos)
            break;
        start = dot + 1;
    }
    return labels;
}

// The DNS limits (when asked) and the labels joined into out; the complaint text, or null.
const char16_t *joinLabels(StrStoreW &out, const std::vector<std::u16string> &labels, bool checkLengths)
{
    if (checkLengths) {
        // A final empty label is the root of a fully qualified name: allowed, and not counted.
        size_t named = labels.size();
        if (named > 1 && labels.back().empty())
            --named;
        size_t length = 0;
        for (size_t i = 0; i < named; ++i) {
            if (labels[i].empty())
                return u"domain contains a label of 0 length (perhaps an invalid '..' sequence)";
            if (labels[i].size() > 63)
                return u"domain contains a label greater than 63 characters";
            length += labels[i].size() + (i ? 1 : 0);
        }
        if (length > 253)
            return u"domain length (excluding root label and its dot) exceeds 253 characters";
        if (length == 0 && labels.size() > 1)
            return u"domain length is 0, missing domain?";
    }
    for (size_t i = 0; i < labels.size(); ++i) {
        if (i)
            out.appendChar(u'.');
        out += std::u16string_view(labels[i]);
    }
    return nullptr;
}

bool failWith(ErrorStoreW **errorSlot, const char16_t *text)
{
    if (errorSlot)
        ErrorStoreW::addToSlot(errorSlot, text);
    return false;
}

// UTS #46 processing as the URL Standard's "domain to ASCII" asks for it: nontransitional,
// with the bidi and joiner rules, without the STD3 rules and with the hyphen and length rules
// left to the caller. True with the ASCII form in out.
bool uts46ToAscii(std::u16string &out, std::u16string_view domain)
{
    constexpr uint32_t kIgnored = UIDNA_ERROR_EMPTY_LABEL | UIDNA_ERROR_LABEL_TOO_LONG |
                                  UIDNA_ERROR_DOMAIN_NAME_TOO_LONG | UIDNA_ERROR_LEADING_HYPHEN |
                                  UIDNA_ERROR_TRAILING_HYPHEN | UIDNA_ERROR_HYPHEN_3_4;
    if (domain.size() > kMaxOutputUnits)
        return false;
    UErrorCode status = U_ZERO_ERROR;
    UIDNA *idna = uidna_openUTS46(UIDNA_CHECK_BIDI | UIDNA_CHECK_CONTEXTJ | UIDNA_NONTRANSITIONAL_TO_ASCII, &status);
    if (U_FAILURE(status))
        return false;
    UIDNAInfo info = UIDNA_INFO_INITIALIZER;
    out.resize(kMaxOutputUnits * 4 + 64);
    const int32_t length = uidna_nameToASCII(idna, domain.data(), static_cast<int32_t>(domain.size()), out.data(),
                                             static_cast<int32_t>(out.size()), &info, &status);
    uidna_close(idna);
    if (U_FAILURE(status) || (info.errors & ~kIgnored) != 0)
        return false;
    out.resize(static_cast<size_t>(length));
    return true;
}

} // namespace

bool domainToAscii(StrStoreW &out, const char16_t *domain, bool std3Rules, bool checkLengths, ErrorStoreW **errorSlot)
{
    out.clear();
    std::u16string prepared;
    if (!nameprep(domain, std3Rules, prepared))
        return failWith(errorSlot, u"error in domain name");

    std::vector<std::u16string> labels = splitLabels(prepared);
    for (std::u16string &label : labels) {
        bool ascii = true;
        for (char16_t c : label)
            ascii = ascii && c < 0x80;
        if (!ascii && !labelToAscii(label, std3Rules))
            return failWith(errorSlot, u"punycode conversion of a label failed");
    }
    if (const char16_t *complaint = joinLabels(out, labels, checkLengths)) {
        out.clear();
        return failWith(errorSlot, complaint);
    }
    return true;
}

bool urlDomainToAscii(StrStoreW &out, const char16_t *domain, ErrorStoreW **errorSlot)
{
    out.clear();
    const std::u16string_view text = domain ? std::u16string_view(domain) : std::u16string_view();
    std::u16string prepared;
    bool ascii = true;
    for (char16_t c : text)
        ascii = ascii && c < 0x80;
    if (ascii) {
        // Mapping an ASCII name only folds its case.
        prepared.assign(text);
        for (char16_t &c : prepared)
            c = cc::asciiLower(c);
    } else if (!uts46ToAscii(prepared, text)) {
        return failWith(errorSlot, u"error in domain name");
    }
    if (const char16_t *complaint = joinLabels(out, splitLabels(prepared), true)) {
        out.clear();
        return failWith(errorSlot, complaint);
    }
    return true;
}

} // namespace vtl
