// The conditional group rules: @media, @supports and @document. Each checks its prelude and then
// reads its block of rule sets, whatever the prelude held, so that the rules inside are checked.
#include "css/StyleCheckerW.h"
#include "engine/base/EngineFlags.h"

#include "core/OutsideLinks.h"
#include "css/syntax/StyleObject.h"
#include "engine/base/StyleCheckHost.h"
#include "messages/MessageCategories.h"

namespace vtl {

namespace {

// url(), url-prefix(), domain() or regexp(), names compared as written.
bool isDocumentMatchingFunction(const StyleTokenW &token)
{
    // A string whose text happens to spell url(...) is still a string, so quoted tokens are turned
    // away before any name is compared.
    if (token.isQuoted())
        return false;
    for (const char16_t *name : {u"url", u"url-prefix", u"domain", u"regexp"})
        if (token.isFunction(name, 0, nullptr))
            return true;
    return false;
}

} // namespace

// On entry resume points just behind the rule's name, on return behind its block. The counter
// raised here is also what checkAtRulePosition looks up to find a @namespace that comes too late.
void StyleCheckerW::parseAtRuleMedia(StyleParseArgs &args, const char16_t *&resume)
{
    StrStoreEx &styles = *args.styles;
    const char16_t *const base = styles.getString();
    host->incrementMsgCount(u"atrulemediausedcount");
    // The token reader works from styles.cursor and the handlers pass positions on in resume, so
    // the two are brought into line before the prelude is read and again after it.
    styles.cursor = uint32_t(resume - base);
    StyleTokenW prelude;
    nextValueToken(prelude, styles, nullptr, lexmode::kAtRulePrelude);
    checkMediaQueryList(prelude, 1);
    resume = base + styles.cursor;
    parseAtRuleBlock(args, resume, stylectx::kMedia);
}

void StyleCheckerW::parseAtRuleSupports(StyleParseArgs &args, const char16_t *&resume)
{
    StrStoreEx &styles = *args.styles;
    const char16_t *const base = styles.getString();
    // The count goes up at each @supports, but the message is posted for the first one alone. The
    // 9 is the length of "@supports".
    noteAtRuleFirstUse(args, u"atrulesupportsusedcount", findingtype::kMessage, msgcat::kCss3Plus, 2014102200,
                       u"Some older browsers may not support the @supports rule. For example, @supports is not "
                       u"supported by Internet Explorer (including IE11) and Safari/iOS 8-, but is supported by Chrome "
                       u"28+, Edge 12+, Firefox 22+, Opera 12.1+, and Safari 9+. ",
                       9);
    styles.cursor = uint32_t(resume - base);
    StyleTokenW prelude;
    nextValueToken(prelude, styles, nullptr, lexmode::kAtRulePrelude);
    resume = base + styles.cursor;

    // The prelude's own cursor is borrowed to look for anything besides blanks and comments, then
    // put back before the token is used as a value. A prelude holding just a comment runs to its
    // full length and counts as having no condition.
    const uint32_t kept = prelude.cursor;
    prelude.cursor = 0;
    skipBlanksAndComments(prelude);
    const bool hasCondition = prelude.cursor < uint32_t(prelude.length());
    prelude.cursor = kept;

    if (hasCondition) {
        // The condition is parsed as if it were the value of a declaration, with a flag marking it
        // as a condition. Success covers only the part that was understood, so whatever follows it
        // is checked separately.
        StyleObject condition(host);
        condition.setValueFromToken(prelude);
        condition.flags |= declflag::kSupportsCondition;
        beginConditionText();
        if (parseSupportsCondition(condition)) {
            checkValueRemainderAtToken(condition, 0);
        } else {
            StrStoreW text(u"Invalid <supports-condition>. Expected \"not <supports-in-parens> | <supports-in-parens> "
                           u"[ and <supports-in-parens> ]* | <supports-in-parens> [ or <supports-in-parens> ]*\".");
            if (extendedMessages())
                text << u" Visit " << outsidelink::kCssSupportsRule << u" for more information";
            post(findingtype::kError, msgcat::kParsing, idIfEnabled(2019070608), text, locationOfToken(prelude));
        }
    } else {
        // There is no condition text to mark, so the location has length 0 and sits where the
        // prelude ended.
        post(findingtype::kError, msgcat::kParsing, idIfEnabled(2019070607),
             StrStoreW(u"Expected a supports condition here. Is it missing or misplaced?"),
             locationAt(styles, resume, 0, 0));
    }
    resume = base + styles.cursor;
    parseAtRuleBlock(args, resume, stylectx::kSupports);
}

void StyleCheckerW::parseAtRuleDocument(StyleParseArgs &args, const char16_t *&resume)
{
    StrStoreEx &styles = *args.styles;
    noteAtRuleFirstUse(args, u"atruledocumentusedcount", findingtype::kWarning, msgcat::kCss4Plus, 2014101604,
                       u"The @document rule is a new and experimental CSS4 at-rule. Some browsers may not support this "
                       u"rule. For example, currently only Firefox 6+ supports @document. ",
                       9);
    // The first function judges an item, the second reports a place where one is due. In "url(a),
    // {" the comma makes another item due, so the '{' leads to the second function; "url(a) {"
    // leads to neither message.
    scanAtRuleItems(
        styles, resume,
        [&](StyleTokenW &token) {
            // A wrong token is reported here and still accepted with true. Returning false would
            // make scanAtRuleItems report the same token again as a missing item.
            if (!isDocumentMatchingFunction(token))
                post(findingtype::kError, msgcat::kGeneral, 2014101606,
                     StrStoreW(u"Expected one of the following @document matching functions here: url(), url-prefix(), "
                               u"domain(), or regexp()."),
                     locationOfToken(token));
            return true;
        },
        [&](const StyleTokenW *token) {
            // The token is null when the text ran out. The location then comes from resume, which
            // scanAtRuleItems moves through the same reference, so it lies behind the last token
            // passed.
            LocationRecord where = token ? locationOfToken(*token) : locationAt(styles, resume);
            where.charLength = -1;
            post(findingtype::kError, msgcat::kParsing, 2014101605,
                 StrStoreW(u"Cannot get an @document matching function. Expected one of the following matching "
                           u"functions here: url(), url-prefix(), domain(), or regexp(). Separate multiple matching "
                           u"functions with commas."),
                 where);
        });
    parseAtRuleBlock(args, resume, stylectx::kDocument);
}

} // namespace vtl
