// The at-rules of today: @container, @layer, @scope and @starting-style, whose blocks hold rule
// sets as those of @media do, and @property, @font-palette-values and @view-transition, whose
// blocks hold descriptors of their own; and the layer and supports() conditions of @import.
// Preludes and descriptors are matched with their grammars (css/ValueGrammar.h).
#include "css/StyleCheckerW.h"

#include "core/CharClass.h"
#include "css/syntax/CssCharTables.h"
#include "css/syntax/StyleObject.h"
#include "css/checks/ValueGrammar.h"
#include "engine/base/EngineFlags.h"
#include "messages/MessageCategories.h"

namespace vtl {

namespace {

// At most this much of a prelude is quoted in a message.
constexpr size_t kQuotedLength = 60;

StrStoreW excerpt(std::u16string_view text)
{
    while (!text.empty() && csschar::isSpace(text.back()))
        text.remove_suffix(1);
    if (text.size() <= kQuotedLength)
        return StrStoreW(text);
    StrStoreW out(text.substr(0, kQuotedLength));
    out << u"...";
    return out;
}

constexpr std::u16string_view kImportSyntax =
    u"@import [ <string> | <url> ] [ layer | layer(<layer-name>) ]? [ supports( [ <supports-condition> | "
    u"<declaration> ] ) ]? <media-query-list>?;";

// Whether the token is the function of that name (any case) with its closing parenthesis.
bool isFunctionNamed(const StyleTokenW &token, std::u16string_view name)
{
    const std::u16string_view text = token.view();
    return !token.isQuoted() && text.size() > name.size() + 1 && cc::equalsNoCase(text.substr(0, name.size()), name) &&
           text[name.size()] == u'(' && text.back() == u')';
}

// The arguments of a function token ("name(...)"), without the parentheses.
std::u16string_view argumentsOf(const StyleTokenW &token)
{
    std::u16string_view text = token.view();
    const size_t open = text.find(u'(');
    text.remove_prefix(open == std::u16string_view::npos ? text.size() : open + 1);
    if (!text.empty() && text.back() == u')')
        text.remove_suffix(1);
    return text;
}

// In a container condition, the first size feature written without the colon before its value
// ("(min-width 400px)"): such a group is general-enclosed syntax, which never matches. The view of
// its name, or an empty one.
std::u16string_view featureWithoutColon(std::u16string_view text)
{
    const auto isName = [](char16_t c) {
        return cc::isAsciiLetter(c) || cc::isAsciiDigit(c) || c == u'-' || c == u'_' || c >= 0x80;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'"' || c == u'\'') {
            const size_t close = text.find(c, i + 1);
            if (close == std::u16string_view::npos)
                break;
            i = close;
            continue;
        }
        // A '(' of its own, not a function's.
        if (c != u'(' || (i > 0 && isName(text[i - 1])))
            continue;
        size_t p = i + 1;
        while (p < text.size() && csschar::isSpace(text[p]))
            ++p;
        const size_t nameStart = p;
        if (p >= text.size() || !(cc::isAsciiLetter(text[p]) || text[p] == u'-'))
            continue;
        while (p < text.size() && isName(text[p]))
            ++p;
        const std::u16string_view name = text.substr(nameStart, p - nameStart);
        const size_t nameEnd = p;
        while (p < text.size() && csschar::isSpace(text[p]))
            ++p;
        if (p == nameEnd || p >= text.size() || cc::equalsNoCase(name, u"not") || cc::equalsNoCase(name, u"and") ||
            cc::equalsNoCase(name, u"or"))
            continue;
        const char16_t next = text[p];
        if (next != u':' && next != u'<' && next != u'>' && next != u'=' && next != u')' && next != u'(' &&
            !(next == u'/' && p + 1 < text.size() && text[p + 1] == u'*'))
            return name;
    }
    return {};
}

} // namespace

void StyleCheckerW::parseAtRuleOfToday(StyleParseArgs &args, const char16_t *&resume, uint8_t contextKind)
{
    StrStoreEx &styles = *args.styles;
    const char16_t *const base = styles.getString();
    StrStoreW rule(u"@");
    StrStoreW name;
    rule << buildAtRuleName(name, 0, contextKind);

    styles.cursor = uint32_t(resume - base);
    StyleTokenW prelude;
    nextValueToken(prelude, styles, nullptr, lexmode::kAtRulePrelude);
    resume = base + styles.cursor;
    LocationRecord where = locationAt(styles, args.atRuleStart, 0, int32_t(rule.length()));
    if (!prelude.isEmpty()) {
        // The prelude without the white space before the block.
        where = locationOfToken(prelude);
        std::u16string_view text = prelude.view();
        while (!text.empty() && csschar::isSpace(text.back()))
            text.remove_suffix(1);
        where.charLength = int32_t(text.size());
    }
    const char16_t *after = resume;
    while (csschar::isSpace(*after))
        ++after;
    // The statement form of @layer names its layers and ends at a ';', or inside a block at the
    // '}' that ends the block (minifiers leave out the last ';'); before a block it names one
    // layer or none.
    const bool closedByBlock = *after == u'}' && blockDepth_ > 1;
    const bool statement = contextKind == stylectx::kLayer && (*after == u';' || closedByBlock);
    StrStoreW grammarName(rule);
    if (contextKind == stylectx::kLayer && !statement)
        grammarName << u" block";

    if (const grammar::SyntaxEntry *entry = grammar::preludeGrammar(grammarName.view())) {
        if (grammar::matchValue(int32_t(entry->node), prelude.view()) == grammar::Verdict::kMismatch) {
            StrStoreW text;
            if (grammar::isEmptyValue(prelude.view()))
                text << u"The " << rule << u" rule needs a prelude here.";
            else
                text << u"The prelude \"" << excerpt(prelude.view()) << u"\" of this " << rule << u" rule is invalid.";
            text << u" Its syntax is: " << rule << u" " << entry->syntax << (statement ? u";" : u" { ... }.");
            post(findingtype::kError, msgcat::kParsing, -1, text, where);
        } else if (const std::u16string_view feature = contextKind == stylectx::kContainer
                                                           ? featureWithoutColon(prelude.view())
                                                           : std::u16string_view();
                   !feature.empty()) {
            StrStoreW text(u"Expected a colon (':') between the container feature \"");
            text << feature << u"\" and its value.";
            post(findingtype::kError, msgcat::kParsing, 2026121982, text,
                 locationAt(prelude, feature.data(), 0, int32_t(feature.size())));
        }
    } else if (!grammar::isEmptyValue(prelude.view())) {
        StrStoreW text(u"The ");
        text << rule << u" rule takes no prelude, only its block: \"" << excerpt(prelude.view())
             << u"\" should be removed.";
        post(findingtype::kError, msgcat::kParsing, -1, text, where);
    }

    if (statement) {
        // The '}' is the enclosing block's.
        resume = closedByBlock ? after : after + 1;
        return;
    }
    parseAtRuleBlock(args, resume, contextKind);
}

void StyleCheckerW::checkDescriptorOfToday(DeclCheckArgs &args)
{
    StyleObject &declaration = *args.declaration;
    StrStoreW rule(u"@");
    StrStoreW name;
    rule << buildAtRuleName(name, 0, declaration.contextKind);
    const grammar::SyntaxEntry *entry = grammar::descriptorGrammar(rule.view(), declaration.lowerCaseName().view());
    if (!entry) {
        args.propertyKnown = 0;
        return;
    }
    if (matchDeclarationGrammar(declaration) || checkVarAndEnv(declaration)) {
        declaration.flags |= declflag::kValueHandled;
        return;
    }
    if (declaration.options & declopt::kQuiet)
        return;
    StrStoreW text(u"The value \"");
    text << excerpt(declaration.valueText()) << u"\" for the \"" << declaration.nameText() << u"\" descriptor of "
         << rule << u" is invalid. Its syntax is: " << entry->syntax << u".";
    post(findingtype::kError, msgcat::kBadPropValue, -1, text, locationOfToken(declaration.valueToken()));
}

bool StyleCheckerW::readImportConditions(StrStoreEx &prelude, StrStoreEx &rest)
{
    const char16_t *const base = prelude.getString();
    const uint32_t length = uint32_t(prelude.length());
    prelude.cursor = 0;
    skipBlanksAndComments(prelude);
    StyleTokenW token;
    uint32_t before = prelude.cursor;
    bool valid = true;
    bool more = nextValueToken(token, prelude, nullptr, lexmode::kValue);
    // layer, or layer() with one layer name.
    if (more && cc::equalsNoCase(token.view(), u"layer")) {
        before = prelude.cursor;
        more = nextValueToken(token, prelude, nullptr, lexmode::kValue);
    } else if (more && isFunctionNamed(token, u"layer")) {
        const std::u16string_view name = argumentsOf(token);
        const grammar::SyntaxEntry *entry = grammar::preludeGrammar(u"@layer block");
        if (grammar::isEmptyValue(name) ||
            (entry && grammar::matchValue(int32_t(entry->node), name) == grammar::Verdict::kMismatch))
            valid = false;
        if (valid) {
            before = prelude.cursor;
            more = nextValueToken(token, prelude, nullptr, lexmode::kValue);
        }
    }
    // supports() with a condition or one declaration.
    if (valid && more && isFunctionNamed(token, u"supports")) {
        const std::u16string_view inner = argumentsOf(token);
        StrStoreEx argument;
        if (!grammar::isEmptyValue(inner)) {
            const char16_t *const first = inner.data();
            copyRange(token, argument, first, first + inner.size() - 1);
        }
        StyleObject condition(host);
        condition.setValueFromToken(argument);
        condition.flags |= declflag::kSupportsCondition;
        condition.tokenize(false);
        beginConditionText();
        if (argument.isEmpty()) {
            valid = false;
        } else if (!(matchStyleDeclarationTokens(condition) && !condition.getToken_Next_NoAdvance())) {
            condition.tokenCursor = 0;
            valid = parseSupportsCondition(condition);
            if (valid)
                checkValueRemainderAtToken(condition, 0);
        }
        before = prelude.cursor;
    }
    prelude.cursor = before;
    if (!valid) {
        StrStoreW text(u"The layer or supports() condition of this @import rule is invalid. Its syntax is: ");
        text << kImportSyntax;
        post(findingtype::kError, msgcat::kParsing, -1, text, locationOfToken(token));
        return false;
    }
    if (before < length)
        copyRange(prelude, rest, base + before, base + length - 1);
    return true;
}

} // namespace vtl
