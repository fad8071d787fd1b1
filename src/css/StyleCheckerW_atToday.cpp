// The at-rules of today: @container, @layer, @scope and @starting-style, whose blocks hold rule
// sets as those of @media do, and @property, @font-palette-values and @view-transition, whose
// blocks hold descriptors of their own. Preludes and descriptors are matched with their grammars
// (css/ValueGrammar.h).
#include "css/StyleCheckerW.h"

#include "core/CharClass.h"
#include "css/CssCharTables.h"
#include "css/StyleObject.h"
#include "css/ValueGrammar.h"
#include "engine/ValEngineClass.h"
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
    // The statement form of @layer names its layers and ends at a ';'; before a block it names one
    // layer or none.
    const bool statement = contextKind == stylectx::kLayer && *after == u';';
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
            post(posttype::kError, msgcat::kParsing, -1, text, where);
        }
    } else if (!grammar::isEmptyValue(prelude.view())) {
        StrStoreW text(u"The ");
        text << rule << u" rule takes no prelude, only its block: \"" << excerpt(prelude.view())
             << u"\" should be removed.";
        post(posttype::kError, msgcat::kParsing, -1, text, where);
    }

    if (statement) {
        resume = after + 1;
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
    post(posttype::kError, msgcat::kBadPropValue, -1, text, locationOfToken(declaration.valueToken));
}

} // namespace vtl
