// The at-rules without a block that end with ';': @charset, @import, @namespace and
// @phonetic-alphabet, with the checks of where the first three stand in the document.
#include "css/StyleCheckerW.h"
#include "engine/base/EngineFlags.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "css/syntax/CssCharTables.h"
#include "engine/values/CheckStringEx.h"
#include "engine/base/StyleCheckHost.h"
#include "language/InterpreterW.h"
#include "messages/MessageCategories.h"
#include "messages/generated/CatalogueNumbers.h"
#include "validators/Vocabularies.h"

namespace vtl {

namespace {

using csschar::isSpace;

// There is no length to stop at: the text must end in a null character, which is not a space and
// so ends the loop.
const char16_t *skipSpaces(const char16_t *p)
{
    while (isSpace(*p))
        ++p;
    return p;
}

// The white space some steps pass over: TAB, LF, CR and SPACE, not FF.
const char16_t *skipSpacesButFormFeed(const char16_t *p)
{
    while (*p == u'\t' || *p == u'\n' || *p == u'\r' || *p == u' ')
        ++p;
    return p;
}

constexpr std::u16string_view kNamespaceLate =
    u"The location of this @namespace is invalid. A @namespace rule must precede all @font-face, "
    u"@font-feature-values, @keyframes, @media, @page, and @phonetic-alphabet rules. It must follow all @charset and "
    u"@import rules, and must precede all other non-ignored at-rules and rule sets in a style sheet. ";
// Kept apart from the text above because a misplaced @import, which comes after a @namespace, ends
// its message with the same note.
constexpr std::u16string_view kInvalidatesSheet =
    u"NOTE: A syntactically invalid or misplaced @namespace at-rule is ignored and invalidates the style sheet.";

} // namespace

// Order is judged from the usage counters, not from a list of rules: a counter that exists means
// such a rule has been met. The handlers raise their own counter before calling this, which does
// no harm because no case looks up the counter of its own rule.
void StyleCheckerW::checkAtRulePosition(StrStoreEx &styles, const char16_t *at, uint8_t contextKind)
{
    const LocationRecord where = locationAt(styles, at, 0, 1);
    auto exists = [&](std::u16string_view name) { return host->findVariable(name) != nullptr; };
    switch (contextKind) {
    case stylectx::kCharset:
        // Lines and characters count from 1, so a single space or empty line ahead of the rule is
        // enough for this error.
        if (where.lineNum != 1 || where.charNum != 1)
            printError(errnum::kLocationCharsetInvalidCharsetRuleMay, where);
        // The rule name was found without regard to case and after escapes were resolved, so
        // "@CHARSET" gets this far too. Comparing the source text from the '@' on catches that, as
        // well as single quotes or a second space. It is independent of the position check, and
        // both may report.
        if (!csschar::startsWith(at, u"@charset \"", false))
            post(
                findingtype::kError, msgcat::kGeneral, 2010010800,
                StrStoreW(u"The @charset rule must be written literally, i.e., the 10 characters '@charset \"' (in "
                          u"lowercase with the double quote and without backslash escapes), followed by the encoding "
                          u"name, followed by '\";'. Check that \"@charset\" is all in lowercase and that only one "
                          u"space character and then one double quote character follows \"@charset\". Note that single "
                          u"quotes are not allowed here. Example: @charset \"UTF-8\";"),
                where);
        return;
    case stylectx::kImport:
        if (exists(u"atrulenamespaceusedcount")) {
            StrStoreW text(
                u"The location of this @import is invalid. A @namespace rule appears before this @import "
                u"rule. All @import rules must precede (not follow) all @namespace rules in a style sheet. ");
            text << kInvalidatesSheet;
            post(findingtype::kError, msgcat::kGeneral, 2010010801, text, where);
        }
        return;
    case stylectx::kNamespace:
        // The first counter found ends the search, so a late @namespace gets one error however
        // many kinds of rule precede it. The names must match those the handlers raise letter for
        // letter, including the odd "phonetical_alphabet".
        for (std::u16string_view earlier :
             {u"atrulefontfaceusedcount", u"atrulekeyframesusedcount", u"atrulemediausedcount", u"atrulepageusedcount",
              u"atrulephonetical_alphabetusedcount", u"atrulefontfeaturevaluesusedcount", u"cssrulesetcount"})
            if (exists(earlier)) {
                StrStoreW text(kNamespaceLate);
                text << kInvalidatesSheet;
                post(findingtype::kError, msgcat::kGeneral, 2010010802, text, where);
                return;
            }
        return;
    default: return;
    }
}

// Reads a space, the quoted name and the ';' in turn, remembering what was found instead of
// leaving early. The name can thus be checked even when the form around it is wrong.
void StyleCheckerW::parseAtRuleCharset(StyleParseArgs &args, const char16_t *&resume)
{
    StrStoreEx &styles = *args.styles;
    const char16_t *const base = styles.getString();
    const char16_t *const at = args.atRuleStart;
    host->incrementMsgCount(u"atrulecharsetusedcount");
    checkAtRulePosition(styles, at, stylectx::kCharset);

    const char16_t *p = skipSpaces(resume);
    // In @charset"utf-8"; nothing is skipped, so spaced is false. The name is still read and
    // checked, and the missing space is reported at the end.
    const bool spaced = p != resume;
    styles.cursor = uint32_t(p - base);
    StyleTokenW name;
    const bool read = c_str(&name, styles, nullptr, quoteopt::kNoQuoteIsFalse);
    if (read) {
        const LocationRecord atName = locationOfText(name);
        ErrorStoreW status;
        // With an interpreter object the name goes through its string check, where a result other
        // than 0 means accepted. Without one it is looked up among the encoding names directly.
        const bool known = host->interpreterObject()
                               ? checkStringExRP(*host->interpreterObject(), status, 0, 1, &name, nullptr) != 0
                               : isCharacterEncodingName(name.view());
        if (!known) {
            // An unknown name is reported alone. Only a known one is compared with the HTTP
            // header, without regard to case, so "utf-8" agrees with "UTF-8"; a header that is
            // absent or empty is not compared.
            printError(errnum::kCharsetRuleAppearsSpecifyInvalidCharset, atName, name.getString());
        } else if (const StrStoreW *header = host->variableText(u"httpheadercharset");
                   header && header->isNotEmpty() && !cc::equalsNoCase(header->view(), name.view())) {
            StrStoreW text(u"The @charset specifies a \"");
            text << name << u"\" charset which is different than the \"" << *header
                 << u"\" charset specified in the HTTP header from the web server. Note: The HTTP header typically has "
                    u"precedence.";
            post(findingtype::kWarning, -1, 2011021703, text, atName);
        }
    }

    p = skipSpaces(base + styles.cursor);
    // resume stays at the character that was found and moves on only past a ';'. In @charset
    // "utf-8" x; it is left at the x, where reading then goes on.
    resume = p;
    if (!(spaced && read && *p == u';'))
        printError(errnum::kCharsetRuleNotCorrectlyFormattedSpace, locationAt(styles, at, 0, 1));
    if (*p == u';')
        resume = p + 1;
}

// Tries the target as url() and then as a string, takes layer and supports() off the conditions,
// and checks what is left as media queries. A target that cannot be read skips the conditions, and
// the closing test reports the rule.
void StyleCheckerW::parseAtRuleImport(StyleParseArgs &args, const char16_t *&resume)
{
    StrStoreEx &styles = *args.styles;
    const char16_t *const base = styles.getString();
    const char16_t *const at = args.atRuleStart;
    host->incrementMsgCount(u"atruleimportusedcount");
    checkAtRulePosition(styles, at, stylectx::kImport);
    // The left side is tested first, so the message counter rises only while the check number is
    // clear. After the first message the count exceeds 1 and the note stays silent.
    if (host->isCheckNumberClear() && host->incrementMsgCount(u"cssatimportused_msgcount") <= 1) {
        StrStoreW text;
        host->appendCheckNumberPrefix(text);
        text
            << u"The \"@import\" directive is a standard CSS1 and CSS 2.1 directive and is supported by newer browsers "
               u"such as Internet Explorer 4.0+, Netscape 6.0+, and Opera 3.0+ but not by Internet Explorer 3.0- and "
               u"Netscape 4.x-.";
        post(findingtype::kMessage, msgcat::kGenCompat, 2002081402, text, locationAt(styles, at, 0, 7));
    }

    const char16_t *p = skipSpaces(resume);
    const bool spaced = p != resume;
    styles.cursor = uint32_t(p - base);
    // The check gets the style text itself as its source and starts at styles.cursor, which must
    // therefore already be past the spaces. scratchToken belongs to the checker and is shared with
    // @namespace, so nothing may be kept in it.
    StyleFunctionCheck url;
    url.source = &styles;
    url.name = u"url";
    url.scratch = &scratchToken;
    url.engine = host;
    url.flags = 0x1EC;
    bool read = checkStyleFunctionArgs(url);
    if (!read) {
        StyleTokenW target;
        read = c_str(&target, styles, nullptr, quoteopt::kNoQuoteIsFalse);
        if (read) {
            // The record holds only the address of link, so link has to live until addLink
            // returns.
            const StrStoreW link(target.view());
            AddLinkArgsClass record;
            record.link = &link;
            record.linkType = u"@import \"\"";
            record.flags = 0x80;
            host->addLink(record);
        }
    }
    styles.cursor = uint32_t(skipSpacesButFormFeed(base + styles.cursor) - base);
    if (read) {
        StyleTokenW prelude;
        StrStoreEx media;
        // The order matters: readImportConditions removes the layer and supports() parts and fills
        // media with the rest. From "layer(base) supports(display: grid) screen" only screen goes
        // on to the media query check. When it returns false it has already posted its error, and
        // the media queries are left alone.
        if (nextValueToken(prelude, styles, nullptr, lexmode::kAtRulePrelude) && !cc::trimmed(prelude.view()).empty() &&
            readImportConditions(prelude, media) && !cc::trimmed(media.view()).empty())
            checkMediaQueryList(media, 4);
    }

    p = skipSpacesButFormFeed(base + styles.cursor);
    resume = p;
    // A missing space, an unreadable target and a missing ';' share one message, placed on the
    // '@', so a rule with several of these faults gets it once.
    if (!(spaced && read && *p == u';'))
        printError(errnum::kImportRuleNotCorrectlyFormattedSpace, locationAt(styles, at, 0, 1));
    if (*p == u';')
        resume = p + 1;
}

// Takes an optional prefix and then the namespace name, as url() or as a string. Prefixes are
// collected in namespacePrefixes.
void StyleCheckerW::parseAtRuleNamespace(StyleParseArgs &args, const char16_t *&resume)
{
    StrStoreEx &styles = *args.styles;
    const char16_t *const base = styles.getString();
    const char16_t *const at = args.atRuleStart;
    host->incrementMsgCount(u"atrulenamespaceusedcount");
    checkAtRulePosition(styles, at, stylectx::kNamespace);
    noteCss3Namespace(styles, at, 1);

    const char16_t *p = skipSpaces(resume);
    const bool spaced = p != resume;
    styles.cursor = uint32_t(p - base);
    // A quote starts the name itself, and a ';' or the end of the text leaves nothing to read, so
    // none of them can begin a prefix.
    if (!csschar::isQuote(*p) && *p != u';' && *p != 0) {
        // The word url is the target only when a '(' follows it, with or without spaces between.
        // In "url url(x)" the first word is followed by a u, so it is taken as a prefix; "svg"
        // does not start with url and is a prefix at once.
        const char16_t *q = p + (csschar::startsWith(p, u"url", true) ? 3 : 0);
        if (q == p || *skipSpaces(q) != u'(') {
            // The prefix; what it may be is left to the selectors that use it.
            StyleTokenW prefix;
            if (nextValueToken(prefix, styles, nullptr, lexmode::kValue) && prefix.isNotEmpty())
                namespacePrefixes.emplace(prefix.view());
        }
    }
    p = skipSpacesButFormFeed(base + styles.cursor);
    styles.cursor = uint32_t(p - base);
    // Remembers where the target starts, because the string form below has to begin at this place
    // if url() is not found.
    resume = p;

    StyleFunctionCheck url;
    url.source = &styles;
    url.name = u"url";
    url.scratch = &scratchToken;
    url.engine = host;
    url.flags = 0x2164;
    bool read = checkStyleFunctionArgs(url);
    if (!read && csschar::isQuote(*resume)) {
        // Whatever the attempt at url() did to the cursor, the string is read from the remembered
        // start.
        styles.cursor = uint32_t(resume - base);
        StyleTokenW name;
        read = c_str(&name, styles, nullptr, quoteopt::kNoQuoteIsFalse);
    }

    p = skipSpaces(base + styles.cursor);
    resume = p;
    if (!(read && spaced && *p == u';'))
        printError(errnum::kNamespaceRuleNotCorrectlyFormattedSpace, locationAt(styles, at, 0, 1));
    if (*p == u';')
        resume = p + 1;
}

void StyleCheckerW::parseAtRulePhoneticAlphabet(StyleParseArgs &args, const char16_t *&resume)
{
    StrStoreEx &styles = *args.styles;
    const char16_t *const base = styles.getString();
    const char16_t *const at = args.atRuleStart;
    // This counter serves the order check of @namespace. A separate one further down counts the
    // rules for the once-only message, so the two must not be merged without changing both users.
    host->incrementMsgCount(u"atrulephonetical_alphabetusedcount");

    const char16_t *p = skipSpaces(resume);
    const bool spaced = p != resume;
    styles.cursor = uint32_t(p - base);
    StyleTokenW alphabet;
    const bool read = c_str(&alphabet, styles, nullptr, quoteopt::kNoQuoteIsFalse);
    p = skipSpaces(base + styles.cursor);
    resume = p;
    if (!(spaced && read && *p == u';'))
        printError(errnum::kPhoneticAlphabetRuleNotCorrectlyFormatted, locationAt(styles, at, 0, 1));
    // The first rule brings the count to 1 and passes; the second and each later one is reported.
    // The 18 is the length of "@phonetic-alphabet".
    if (host->incrementMsgCount(u"atrulephoneticalphabetused_msgcount") > 1)
        post(findingtype::kError, msgcat::kGeneral, 2009120915,
             StrStoreW(u"The @phonetic-alphabet rule may only appear once in a style sheet."),
             locationAt(styles, at, 0, 18));
    // Only the existence of the counter is tested, so one earlier use of the property is enough.
    // This error can come on top of the one for a repeated rule.
    if (host->findVariable(u"css3phonemespropertyusedcount"))
        post(findingtype::kError, msgcat::kGeneral, 2009120916,
             StrStoreW(u"The @phonetic-alphabet must appear before any occurrence of the \"phonemes\" property but the "
                       u"\"phonemes\" property has already been used. Consider moving the @phonetic-alphabet rule "
                       u"above the first occurrence of the \"phonemes\" property."),
             locationAt(styles, at, 0, 18));
    if (*p == u';')
        resume = p + 1;
}

} // namespace vtl
