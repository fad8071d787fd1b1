// The lexical check of event-handler scripts: tokens, bracket depths and the findings.
#include "engine/values/ScriptSyntaxChecker.h"

#include "core/CharClass.h"
#include "engine/base/CheckView.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/base/MsgPost.h"
#include "language/InterpreterW.h"

#include <string_view>

namespace vtl {

namespace {

// Cuts an event-handler value into tokens and posts a finding for each slip in its brackets,
// strings, comments or numbers. check() drives the loop: nextToken() skips white space, lets
// tokenEnd() find where the token stops, copies that range into token and moves cursor past it.
// The scanning helpers return only an end index and leave what they noticed in tokenFlags, which
// check() must read before the next call resets it. Unclosed brackets are reported after the loop,
// when the depths are final. The cursor is not rewound, so one object serves one check.
constexpr char16_t kCategory[] = u"Script Syntax";

constexpr int32_t kUnendedString = 2017111603;
constexpr int32_t kUnendedComment = 2017111604;
constexpr int32_t kBadNumberId = 2017111608;

// One kind of bracket: a right one too many is reported where it stands, left ones still open at
// the end once, at the value.
struct BracketKind {
    char16_t open;
    char16_t close;
    int32_t extraRightId;
    const char16_t *extraRight;
    int32_t unclosedId;
    const char16_t *unclosed;
};

constexpr BracketKind kBrackets[] = {
    {u'(', u')', 2017111600, u"Found a mismatched right parenthesis.", 2017111605,
     u"At least one left parenthesis was found without a matching right parenthesis."},
    {u'[', u']', 2017111601, u"Found a mismatched right square bracket.", 2017111606,
     u"At least one left square bracket was found without a matching right square bracket."},
    {u'{', u'}', 2017111602, u"Found a mismatched right curly bracket.", 2017111607,
     u"At least one left curly bracket was found without a matching right curly bracket."},
};

constexpr bool startsName(char16_t c) noexcept
{
    return cc::isAsciiLetter(c) || c == u'$' || c == u'_';
}
constexpr bool continuesName(char16_t c) noexcept
{
    return startsName(c) || cc::isAsciiDigit(c);
}

} // namespace

ScriptSyntaxChecker::ScriptSyntaxChecker(FindingSink &findings, AttNodeClass &attribute)
    : sink(findings), node(attribute), source(&attribute.valueAsWritten)
{
    // Equal texts mean decoding changed nothing, so the value as written, set in the initializer
    // list, stays the source.
    if (node.valueText.view() == node.valueAsWritten.view())
        return;
    // Without a matching located copy the value as written is the best there is.
    if (node.getDecodedValue().view() == node.valueText.view())
        source = &node.decodedValue;
}

// Reading past the end gives a null character, so lookahead needs no bounds test, and loops over
// names and digits stop there by themselves.
char16_t ScriptSyntaxChecker::at(uint32_t i) const noexcept
{
    return i < uint32_t(source->length()) ? source->getString()[i] : u'\0';
}

bool ScriptSyntaxChecker::nextToken()
{
    token.clear(true);
    tokenFlags = 0;
    const uint32_t length = uint32_t(source->length());
    while (cursor < length && cc::isHtmlSpace(at(cursor)))
        ++cursor;
    if (cursor >= length)
        return false;
    // The end is at least one past the cursor, so a token is never empty and the loop in check()
    // must finish.
    const uint32_t end = tokenEnd();
    const char16_t *text = source->getString();
    // The range for getStringWithLoc names its last character, hence end - 1, while the plain copy
    // takes a length.
    if (source->hasLocationData())
        source->getStringWithLoc(token, text + cursor, text + end - 1, 0);
    else
        token = StrStoreEx(StrStoreW(std::u16string_view(text + cursor, end - cursor)));
    cursor = end;
    return true;
}

uint32_t ScriptSyntaxChecker::tokenEnd()
{
    const uint32_t i = cursor;
    const char16_t c = at(i);
    const char16_t next = at(i + 1);
    switch (c) {
    case u'!':
    // The longest operator wins: "=" ends after one character, "==" after two and "===" after
    // three, and likewise for "!".
    case u'=': return next != u'=' ? i + 1 : at(i + 2) == u'=' ? i + 3 : i + 2;
    case u'"':
    case u'\'': return stringEnd(i);
    case u'%':
    case u'*': return next == u'=' ? i + 2 : i + 1;
    case u'&':
    case u'|': return next == c ? i + 2 : i + 1;
    case u'+': return next == u'=' || next == u'+' ? i + 2 : i + 1;
    case u'-':
        // "--" and "-=" are tested before the number case. A minus before a digit joins the
        // number, so "a-1" gives the tokens "a" and "-1".
        if (next == u'-' || next == u'=')
            return i + 2;
        return next == u'.' || cc::isAsciiDigit(next) ? numberEnd() : i + 1;
    case u'.': return numberEnd();
    case u'/':
        if (next == u'=')
            return i + 2;
        return next == u'*' ? commentEnd(i) : i + 1;
    case u'<':
    case u'>':
        // ">>>" is one token of three characters, but "<<" stops at two. ">>=" comes out as ">>"
        // and then "=".
        if (next == c)
            return c == u'>' && at(i + 2) == u'>' ? i + 3 : i + 2;
        return next == u'=' ? i + 2 : i + 1;
    default: break;
    }
    if (cc::isAsciiDigit(c))
        return numberEnd();
    if (startsName(c)) {
        uint32_t j = i + 1;
        while (continuesName(at(j)))
            ++j;
        return j;
    }
    // Brackets end up here as tokens of one character, which is why check() needs to look only at
    // a token's first character.
    return i + 1;
}

uint32_t ScriptSyntaxChecker::stringEnd(uint32_t open)
{
    const char16_t quote = at(open);
    const uint32_t length = uint32_t(source->length());
    uint32_t j = open + 1;
    while (j < length) {
        const char16_t c = at(j);
        if (c == quote)
            return j + 1;
        // An escape takes the character after it, so "\\" before a quote does not hide it.
        j += c == u'\\' ? 2 : 1;
    }
    tokenFlags |= kStringNotEnded;
    // Not j, which is already length + 1 when the text ends in a backslash.
    return length;
}

uint32_t ScriptSyntaxChecker::commentEnd(uint32_t open)
{
    const std::u16string_view text = source->view();
    const size_t close = text.find(u"*/", open + 2);
    if (close != std::u16string_view::npos)
        return uint32_t(close + 2);
    tokenFlags |= kCommentNotEnded;
    return uint32_t(text.size());
}

// Takes the whole run of hexadecimal digits and dots, counting as it goes, and judges it at the
// end, so "1.2.3" is one token with one finding. A character outside the run starts the next
// token: "12px" gives "12" and "px".
uint32_t ScriptSyntaxChecker::numberEnd()
{
    uint32_t j = cursor;
    const bool minus = at(j) == u'-';
    if (minus)
        ++j;
    // A dot without a digit after it is a token of its own, as in "a.b"; only with a minus before
    // it is it a bad number.
    if (at(j) == u'.' && !cc::isAsciiDigit(at(j + 1))) {
        if (minus)
            tokenFlags |= kBadNumber;
        return j + 1;
    }
    const bool hex = at(j) == u'0' && at(j + 1) == u'x';
    // "0.5" is a decimal fraction, not an octal number with a stray ".".
    const bool octal = !hex && at(j) == u'0' && cc::isAsciiDigit(at(j + 1));
    if (hex) {
        j += 2;
        // "0xg" is flagged here, since the loop below then finds no digit to judge.
        if (!cc::isHexDigit(at(j)))
            tokenFlags |= kBadNumber;
    }
    uint32_t highDigits = 0;
    uint32_t letters = 0;
    uint32_t exponents = 0;
    uint32_t dots = 0;
    bool dotAfterExponent = false;
    for (char16_t c = at(j); cc::isHexDigit(c) || c == u'.'; c = at(j)) {
        ++j;
        if (c == u'.') {
            ++dots;
            dotAfterExponent = dotAfterExponent || exponents > 0;
        } else if (c == u'e' && !hex) {
            // In a hexadecimal number "e" is a digit, not an exponent.
            ++exponents;
            // The sign belongs to the exponent, so "1e-5" stays one token.
            if (at(j) == u'+' || at(j) == u'-')
                ++j;
        } else if (c == u'8' || c == u'9') {
            // Counted apart from the other digits because they matter only in an octal number:
            // "089" is bad, "89" is not.
            ++highDigits;
        } else if (!cc::isAsciiDigit(c) && c != u'e') {
            ++letters;
        }
    }
    // The bitwise or exceeds 1 exactly when one of the two counts does: "1.5e3" gives 1 | 1 = 1
    // and passes, "1.2.3" gives 0 | 2 = 2 and fails.
    const bool malformed = (exponents | dots) > 1 || dotAfterExponent || ((hex || octal) && dots > 0) ||
                           (octal && (highDigits > 0 || letters > 0)) || (!hex && letters > 0);
    if (malformed)
        tokenFlags |= kBadNumber;
    return j;
}

void ScriptSyntaxChecker::check()
{
    // Each kind has its own count, and nesting between kinds is not compared.
    int32_t depth[std::size(kBrackets)] = {};
    while (nextToken()) {
        // A string or comment token starts with its quote or slash, so brackets inside it are not
        // counted.
        const char16_t first = token.getString()[0];
        for (size_t k = 0; k < std::size(kBrackets); ++k) {
            const BracketKind &kind = kBrackets[k];
            if (first == kind.open) {
                ++depth[k];
            } else if (first == kind.close) {
                // The depth stays at zero or above, so a surplus right bracket cannot cancel a
                // later left one: ")(" gives two findings.
                if (depth[k] > 0)
                    --depth[k];
                else
                    report(StrStoreW(kind.extraRight), kind.extraRightId, kAtToken);
            }
        }
        if (tokenFlags & kCommentNotEnded)
            report(StrStoreW(u"Could not find the end of a /* ... */ comment. Check comment syntax."), kUnendedComment,
                   kAtToken);
        if (tokenFlags & kStringNotEnded)
            report(
                StrStoreW(u"Could not find the end of a quoted string. Is there a missing or extra quote character?"),
                kUnendedString, kAtToken);
        if (tokenFlags & kBadNumber) {
            StrStoreW text(u"Bad number '");
            text << token.view() << u"'.";
            report(text, kBadNumberId, kAtToken);
        }
    }
    // One finding per kind, however many are still open.
    for (size_t k = 0; k < std::size(kBrackets); ++k)
        if (depth[k] > 0)
            report(StrStoreW(kBrackets[k].unclosed), kBrackets[k].unclosedId, kAtValue);
}

void ScriptSyntaxChecker::report(const StrStoreW &text, int32_t msgId, int locationMode)
{
    if (!error)
        error = std::make_unique<ErrorStoreW>();
    LocationRecord where;
    if (locationMode == kAtValue) {
        getAttValueLocation(where, node);
    } else if ((token.flags & StrStoreEx::kStartLocationValid) && !token.charLocations) {
        where = token.startLocation;
        // A start location without a length gets the token's, so that the finding covers the whole
        // token.
        if (where.charLength <= 0)
            where.charLength = token.length();
    } else if (token.isNotEmpty()) {
        token.getLocation(where, 0, 1);
    }
    sink.post(makeFinding(error.get(), postbits::kCondition, msgId, findingtype::kError, kCategory, text.view(),
                          &where));
}

// The compiled-in checks run the script check through their view; the engine's post core takes
// its findings.
void CheckView::checkScriptSyntax(AttNodeClass &node) const
{
    // The checker keeps only a reference to the sink, so the sink has to be made first and outlive
    // it.
    PostCore sink(interpreter());
    ScriptSyntaxChecker(sink, node).check();
}

} // namespace vtl
