// The URLs of CSS text: insecure content on a page requested over HTTPS, and the url() values
// of style attributes collected for the link pass, which reads no CSS, by a small tokenizer of
// its own.
#include "css/StyleCheckerW.h"
#include "engine/base/EngineFlags.h"

#include "core/CharClass.h"
#include "css/syntax/StyleObject.h"
#include "engine/base/StyleCheckHost.h"
#include "messages/MessageCategories.h"
#include "options/OptionSet.h"

#include <memory>

namespace vtl {

namespace {

// A report is posted for counts 1 to 5. The fifth one says that it is the last, so the limit and
// that closing sentence must be tested against the same counter value.
constexpr int32_t kInsecureReportLimit = 5;

bool isWhite(char16_t c) noexcept
{
    return cc::isHtmlSpace(c);
}

// The characters that end a word of the url() tokenizer.
bool endsWord(char16_t c) noexcept
{
    if (c > 255)
        return false;
    switch (c) {
    // The terminating null has to be in this set, since the word loop in readUrlScanToken has no
    // length test and stops here at the end of the buffer.
    case 0:
    case u'\t':
    case u'\n':
    case u'\f':
    case u'\r':
    case u' ':
    case u'"':
    case u'#':
    case u'$':
    case u'\'':
    case u'(':
    case u')':
    case u'*':
    case u'+':
    case u',':
    case u'.':
    case u'/':
    case u':':
    case u';':
    case u'<':
    case u'=':
    case u'>':
    case u'[':
    case u'\\':
    case u']':
    case u'^':
    case u'{':
    case u'|':
    case u'}':
    case u'~': return true;
    default: return false;
    }
}

bool isOperatorChar(char16_t c) noexcept
{
    return c == u'$' || c == u'*' || c == u'=' || c == u'^' || c == u'|' || c == u'~';
}

// Quoted tokens are refused first, so a string holding just ")" is not taken for the parenthesis
// that closes a url().
bool isSingle(const StyleTokenW &token, char16_t c) noexcept
{
    return !token.isQuoted() && token.length() == 1 && token.getString()[0] == c;
}

} // namespace

void StyleCheckerW::checkInsecureContentUrl(ErrorStoreW &status, const StrStoreW &url, StrStoreEx &where)
{
    (void)status;
    // A negative flag leaves the decision to the document itself. Otherwise 1 means HTTPS, and
    // other values end the check.
    const bool https = host->httpsFlag() < 0 ? host->isHttpsDocument() : host->httpsFlag() == 1;
    if (!https)
        return;
    // Leading whitespace is skipped on a view, so the caller's url keeps its text.
    std::u16string_view text = url.view();
    while (!text.empty() && isWhite(text.front()))
        text.remove_prefix(1);
    // The colon is part of the prefix: "https:" has an "s" where "http:" has its colon and so does
    // not match. Relative URLs do not match either and are left alone.
    if (!cc::startsWithNoCase(text, u"http:") && !cc::startsWithNoCase(text, u"ftp:"))
        return;
    // This test stands before the counter, so a message that is switched off uses up none of the
    // five reports. Without an option set the message is posted.
    if (const OptionSet *config = host->validatorObject(); config && !config->validator.isProgramFlagSet(126))
        return;
    const int32_t n = host->incrementMsgCount(u"insecurecontentonsecurepagecss_msgcount");
    if (n > kInsecureReportLimit)
        return;
    // Shortening works on a copy, because the caller's string must stay whole. Whitespace is
    // reduced first, so the limit of 60 is measured on the text that is shown.
    StrStoreW shown(url);
    shown.collapseWhitespace(0);
    shown.trimWhitespace(0);
    if (shown.length() > 60)
        shown.truncateWithEllipsis(60);
    StrStoreW message(u"[126] The content link \"");
    message << shown
            << u"\" is not secure but this document was (or is presumed to be) securely requested with HTTPS. This "
               u"may cause some browsers and user agents to display a security warning question about only viewing "
               u"content that was delivered securely with HTTPS. Some browsers may not even load this content at "
               u"all. Consider delivering this content using HTTPS. ";
    if (n == kInsecureReportLimit)
        message << u"This is the last time this message will be displayed.";
    else
        message << u"This message is displayed up to " << kInsecureReportLimit << u" times.";
    // If the place has no location data, the record is posted as it was constructed.
    LocationRecord at;
    if (where.hasLocationData())
        where.getStartLocation(at);
    post(findingtype::kWarning, msgcat::kSecurity, 2014091000, message, at);
}

// The text is split into tokens, then searched for an unquoted "url" directly followed by "(".
// Each complete match is handed to the host as a link and then tested for insecure content.
void StyleCheckerW::collectUrlLinks(const StrStoreEx &styles)
{
    // Text without "url" in any letter case cannot give a match, so this saves copying and
    // splitting it.
    if (!cc::containsNoCase(styles.view(), u"url"))
        return;
    StrStoreEx text(styles);
    PointerArrayManagerT<StyleTokenW> tokens;
    splitUrlScanTokens(tokens, text);
    const int32_t count = tokens.inarray;
    auto at = [&](int32_t i) -> StyleTokenW & { return *tokens.items[i]; };
    for (int32_t i = 0; i + 1 < count; ++i) {
        const StyleTokenW &word = at(i);
        if (word.isQuoted() || word.length() != 3 || !cc::equalsNoCase(word.view(), u"url") ||
            !isSingle(at(i + 1), u'('))
            continue;
        StyleTokenW &open = at(i + 1);
        // For "url", "(", "a", ")" at 0 to 3, the value starts at 2. Text that ends right after
        // the parenthesis has no value, and the search stops.
        const int32_t first = i + 2;
        if (first >= count)
            break;
        StrStoreW url;
        int32_t resume = 0;
        if (at(first).isQuoted()) {
            url = at(first);
            // With "url" at 0 the string is at 2 and resume is 3, so the loop's own increment
            // continues at 4.
            resume = first + 1;
        } else {
            // An unquoted address arrives in pieces and is joined again: "a", "/", "b", ".", "png"
            // become "a/b.png". For "url()" the loop ends at once and the empty string is still
            // passed on.
            int32_t j = first;
            bool abandoned = false;
            for (; j < count && !isSingle(at(j), u')'); ++j) {
                if (at(j).isQuoted()) {
                    abandoned = true;
                    break;
                }
                url << at(j).view();
            }
            if (abandoned || j >= count) {
                // With no usable closing parenthesis the search goes on just behind the first
                // value token, not at the end of the text, so a later url() can still be found.
                i = first;
                continue;
            }
            resume = j;
        }
        AddLinkArgsClass link;
        // The link points at the local string, which lives until the end of this loop pass.
        link.link = &url;
        link.linkType = u"CSS url()";
        host->addLink(link);
        // The joined string is new, so the opening parenthesis token supplies the location for a
        // report.
        checkInsecureContentUrl(host->programErrorStore(), url, open);
        i = resume;
    }
}

void StyleCheckerW::splitUrlScanTokens(PointerArrayManagerT<StyleTokenW> &tokens, StrStoreEx &text)
{
    tokens.clear();
    // The cursor is saved and put back, so the caller's read position survives the scan from 0.
    const uint32_t cursor = text.cursor;
    text.cursor = 0;
    for (;;) {
        auto token = std::make_unique<StyleTokenW>();
        if (!readUrlScanToken(*token, text))
            break;
        // The array takes over the raw pointer; a token that could not be read is freed by its
        // unique_ptr.
        tokens.append(token.release());
    }
    text.cursor = cursor;
}

// Reads one token from text.cursor and leaves the cursor behind it. False means the end of the
// text or a string that c_str could not read, and either one ends the split.
bool StyleCheckerW::readUrlScanToken(StyleTokenW &token, StrStoreEx &text)
{
    const char16_t *const base = text.getString();
    const uint32_t length = uint32_t(text.length());
    token.rewindIndex = int32_t(text.cursor);
    const char16_t *p = base + std::min(text.cursor, length);
    while (isWhite(*p))
        ++p;
    // Flags from an earlier use of the same token would make punctuation look quoted.
    token.tokenFlags &= uint8_t(~(StyleTokenW::kQuoted | StyleTokenW::kDoubleQuoted));
    const char16_t *end = nullptr;
    for (;;) {
        const char16_t c = *p;
        if (c == 0) {
            token.clear();
            text.cursor = length;
            return false;
        }
        if (c == u'"' || c == u'\'') {
            text.cursor = uint32_t(p - base);
            StrStoreEx inner;
            if (!c_str(&inner, text, nullptr, quoteopt::kNoQuoteIsFalse | quoteopt::kQuiet)) {
                token.clear();
                return false;
            }
            token.clear();
            // The assignment covers the base part alone, so position and quote flags are set
            // separately afterwards.
            static_cast<StrStoreEx &>(token) = inner;
            token.sourcePosition = p;
            token.tokenFlags |= StyleTokenW::kQuoted | (c == u'"' ? StyleTokenW::kDoubleQuoted : 0);
            return true;
        }
        if (c == u'/' && p[1] == u'*') {
            text.cursor = uint32_t(p - base);
            while (skipComment(nullptr, text, nullptr, commentopt::kQuiet)) {
            }
            // skipComment moves the text cursor, not p, so p must be taken from it again before
            // the loop looks for a string or another comment.
            p = base + text.cursor;
            continue;
        }
        break;
    }
    const char16_t c = *p;
    switch (c) {
    case u'#':
    case u'(':
    case u')':
    case u'+':
    case u',':
    case u'/':
    case u':':
    case u';':
    case u'<':
    case u'>':
    case u'[':
    case u'\\':
    case u']':
    case u'{':
    case u'}': end = p + 1; break;
    default:
        // This test must precede the operator run, which would otherwise take the "*" alone and
        // leave the slash as a separate token.
        if (c == u'*' && p[1] == u'/') {
            end = p + 2;
        } else if (isOperatorChar(c)) {
            end = p + 1;
            while (isOperatorChar(*end))
                ++end;
        } else if (c == u'.' || cc::isAsciiDigit(c)) {
            // Digits and periods form one run, and a unit becomes the next token: "1.5em" gives
            // "1.5" and "em".
            end = p + 1;
            while (*end == u'.' || cc::isAsciiDigit(*end))
                ++end;
        } else {
            // The first character is taken without a test, so a token has at least one character
            // and the scan moves forward.
            end = p + 1;
            while (!endsWord(*end))
                ++end;
        }
    }
    // end is one past the token, while copyRange is given the last character itself.
    copyRange(text, token, p, end - 1);
    token.cursor = 0;
    token.sourcePosition = p;
    text.cursor = uint32_t(end - base);
    return true;
}

} // namespace vtl
