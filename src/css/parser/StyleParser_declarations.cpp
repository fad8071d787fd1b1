// The declaration list: one StyleObject per "name: value" of a rule's block, a style attribute
// or a descriptor block, with what only the split can see (a missing colon, doubled colons and
// semicolons, nested at-rules, "!important" and its misuse, the IE-hack spellings).
#include "css/parser/StyleParser.h"
#include "engine/base/EngineFlags.h"

#include "core/CharClass.h"
#include "core/OutsideLinks.h"
#include "css/syntax/CssCharTables.h"
#include "css/syntax/StyleObject.h"
#include "css/syntax/StyleSelectorGroup.h"
#include "engine/base/DocTypeFlags.h"
#include "engine/base/StyleCheckHost.h"
#include "messages/MessageCategories.h"
#include "messages/ResultClass.h"
#include "messages/generated/CatalogueNumbers.h"
#include "validators/WordSets.h"

namespace vtl {

namespace {

using csschar::isSpace;

// What ends the scan of a property name; white space does not.
constexpr csschar::CharTable kNameDelimiters = csschar::makeTable(u"\"#$'()*+,./:;<=>[\\]^{|}~");
// White space is not a delimiter, so "font size: 1px" gives the name "font size" and the caller
// trims the spaces around it. The name scan has no separate test for the terminating zero, so the
// answer for 0 decides whether it stops at the end of the text.
constexpr bool isNameDelimiter(char16_t c) noexcept
{
    return csschar::inTable(kNameDelimiters, c);
}

// nestedAtRuleInDeclarations uses only the yes or no of the prefix search in this list, so the
// order of the entries does not matter, though some names begin with others.
const char16_t *const kPageMarginBoxes[] = {u"@top-left-corner",    u"@top-left",         u"@top-center",
                                            u"@top-right",          u"@top-right-corner", u"@right-top",
                                            u"@right-middle",       u"@right-bottom",     u"@bottom-right-corner",
                                            u"@bottom-right",       u"@bottom-center",    u"@bottom-left",
                                            u"@bottom-left-corner", u"@left-bottom",      u"@left-middle",
                                            u"@left-top",           u"@footnote",         u""};
const char16_t *const kFeatureValueBlocks[] = {
    u"@annotation", u"@character-variant", u"@ornaments", u"@styleset", u"@stylistic", u"@swash", u""};

// Ends a declaration that StyleObject::make gave.
struct EndDeclaration {
    // Runs only when something throws between StyleObject::make and the release() in
    // readDeclarationList; after that the declaration belongs to stylesarray.
    void operator()(StyleObject *declaration) const noexcept
    {
        PointerArrayItemRelease<StyleObject>::release(declaration);
    }
};

// Per-document counters of the IE hacks.
constexpr int kNameHackCounter = 10;
// The two hacks are counted in different places: the name hack in setStyleObjectName as it is
// found, the value hack in readDeclarationList from the flag that setStyleObjectValue left.
constexpr int kValueHackCounter = 16;

} // namespace

// A guard around parseDeclarationListSteps: a std::exception from anywhere in the list goes to
// rethrowGuarded with this method's id.
void StyleParser::parseStyleDeclarations(StyleParseArgs &args, const char16_t *&pos)
{
    try {
        parseDeclarationListSteps(args, pos);
    } catch (const std::exception &) {
        rethrowGuarded(u"2013032600");
    }
}

void StyleParser::parseDeclarationListSteps(StyleParseArgs &args, const char16_t *&pos)
{
    // On either condition pos is handed back as it came, and a null one is never dereferenced.
    if (limitReached() || !pos)
        return;
    // The lists of one text (a sheet, a rule's block with the rules and group rules nested in it)
    // share what was found of it; forgetTextScans marks a new text.
    if (equalsSearch_.text != args.styles || equalsSearch_.base != args.styles->getString()) {
        // A changed buffer address counts as a new text too, because the search keeps raw pointers
        // into the buffer. New content at the same address is not noticed here, which is why
        // forgetTextScans has to be called for it.
        equalsSearch_ = {};
        equalsSearch_.text = args.styles;
        equalsSearch_.base = args.styles->getString();
    }
    readDeclarationList(args, pos);
}

// Each turn of the loop reads one item: an at-rule, a nested rule or a declaration. On return pos
// stands on the '}' or the end of the text, neither of them consumed, unless the limit stopped the
// loop earlier. q is the working position; styles.cursor is set from it only before calls that
// read at the cursor. base is taken once, so the text's buffer must stay in place while the list
// is read.
void StyleParser::readDeclarationList(StyleParseArgs &args, const char16_t *&pos)
{
    StrStoreEx &styles = *args.styles;
    const char16_t *const base = styles.getString();
    EqualsSearch &equals = equalsSearch_;
    const bool nests = nestsStyleRules(args);
    for (;;) {
        if (limitReached())
            return;
        uint32_t important = 0;
        const char16_t *valueEnd = nullptr;
        while (isSpace(*pos))
            ++pos;
        pos = skipBlanksAndComments(styles, pos);
        const char16_t *const start = pos;
        // Must come before the name scan, for '@' is not a name delimiter and the at-rule's name
        // would be read as a property name.
        if (*pos == u'@') {
            nestedAtRuleInDeclarations(args, pos);
            continue;
        }
        if (*pos == 0 || *pos == u'}')
            return;
        // This has to be settled before the name is read: "a:hover { ... }" would otherwise pass
        // for a declaration named "a", since the name scan stops at the first colon.
        if (nests && nestedRuleBrace(styles, pos)) {
            parseNestedRule(args, pos);
            continue;
        }

        // The name.
        const char16_t *nameEnd = nullptr;
        // The delimiter that ended the name where a colon was expected. It is set only at the foot
        // of the scan, so it can still be null when no colon was found; then q tells where the
        // scan ended.
        const char16_t *stop = nullptr;
        const char16_t *q = start;
        bool colon = false;
        // An escape or comment met in the name: its token's text may differ from what it covers.
        bool escaped = false;
        for (;;) {
            const char16_t c = *q;
            if (!isNameDelimiter(c)) {
                ++q;
                continue;
            }
            // The escape is stepped over whole, so the colon in "a\:b" does not end the name.
            if (c == u'\\') {
                escaped = true;
                StyleTokenW::skipEscape(q);
                continue;
            }
            // A leading '#' or '*' before a letter stays in the name, as in "*height";
            // setStyleObjectName decides later whether it is a hack prefix. Anywhere else these
            // two end the scan.
            if (c == u'#' || c == u'*') {
                if (q == start && cc::isAsciiLetter(q[1])) {
                    ++q;
                    continue;
                }
                break;
            }
            if (c == u'/') {
                styles.cursor = uint32_t(q - base);
                // A '/' that starts no comment is kept as a character of the name.
                if (!skipComment(nullptr, styles, nullptr, commentopt::kSpaceBefore | commentopt::kSpaceAfter)) {
                    ++q;
                    continue;
                }
                while (skipComment(nullptr, styles, nullptr, commentopt::kSpaceBefore | commentopt::kSpaceAfter)) {
                }
                escaped = true;
                if (!nameEnd)
                    nameEnd = q;
                q = base + styles.cursor;
                continue;
            }
            if (c == u':') {
                if (!nameEnd)
                    nameEnd = q;
                colon = true;
                break;
            }
            stop = q;
            break;
        }
        // After a missing colon only a ';' lets the list go on: "color red; width: 1px" loses its
        // first item and resumes at " width". With any other stop the rest of the block is
        // skipped, so one mistake does not bring a report for each later piece.
        if (!colon) {
            reportMissingColon(args, start, stop, equals);
            if (stop && *stop == u';') {
                pos = stop + 1;
                continue;
            }
            // The list ends here: at a '}' or the end resume there, else at the block's '}'.
            pos = stop ? stop : q;
            if (*pos != u'}' && *pos != 0)
                pos = skipToBlockEnd(styles, pos);
            return;
        }
        // Names and values are passed on as first and last unit, both included. For "color : red"
        // nameEnd is the colon and nameLast ends on the 'r'; an empty name leaves nameLast at
        // start - 1.
        const char16_t *nameLast = nameEnd - 1;
        while (nameLast >= start && isSpace(*nameLast))
            --nameLast;

        // The value.
        q = skipRepeated(styles, q + 1, u':', u"colon");
        q = skipBlanksAndComments(styles, q);
        while (isSpace(*q))
            ++q;
        const char16_t *const valueStart = q;
        for (;;) {
            const char16_t c = *q;
            // parseImportant moves q itself, past the whole word or past the '!' alone. In the
            // second case valueEnd is not touched and the '!' remains part of the value.
            if (c == u'!') {
                parseImportant(args, q, important, valueEnd);
                continue;
            }
            // The string is passed as a whole, so a ';' or '}' inside the quotes does not end the
            // declaration.
            if (c == u'"' || c == u'\'') {
                q = pastQuotedString(styles, q, 0x5);
                continue;
            }
            // The function reader works at the text's cursor, and after a success the scan goes on
            // where it left that cursor. After a failure only the '(' is passed, and the arguments
            // are scanned as plain value text in which a ';' ends the declaration.
            if (c == u'(') {
                styles.cursor = uint32_t(q - base);
                StyleFunctionCheck check;
                check.source = &styles;
                check.scratch = &scratchToken;
                check.engine = host;
                check.flags = 0x964;
                q = checkStyleFunctionArgs(check) ? base + styles.cursor : q + 1;
                continue;
            }
            if (c == u'/') {
                q = pastComments(styles, q, 0x12);
                continue;
            }
            if (c == u';' || c == u'}' || c == 0)
                break;
            ++q;
        }

        // The end of the declaration.
        const char16_t *const terminator = q;
        // With "!important" the value ends just before its '!', and whatever follows is left out:
        // "red !important" gives "red" once the space is trimmed.
        const char16_t *last = valueEnd ? valueEnd : terminator - 1;
        while (last >= valueStart && isSpace(*last))
            --last;
        // An empty value is expressed as last = valueStart - 1, so that the length last + 1 -
        // first comes out as 0, as for "color:;".
        if (last < valueStart)
            last = valueStart - 1;
        bool ended = false;
        pos = terminator;
        // A '}' is left for the caller, who has to see where the block closes. The declaration is
        // still stored below before the list ends, since the last one needs no semicolon.
        if (*terminator == 0 || *terminator == u'}') {
            styles.cursor = uint32_t(terminator - base);
            ended = true;
        } else {
            // A '}' after the semicolon does not set ended; the next turn finds it and returns
            // there.
            pos = skipRepeated(styles, pos + 1, u';', u"semicolon");
            ended = *pos == 0;
        }

        // The declaration.
        // A sheet keeps every declaration until it is checked: one read from the kept sheet keeps
        // where its name and value stand there (unless its name has an escape, which its token
        // resolves), others their texts in the sheet's store, without a block of their own, an
        // equal short name or value sharing one text.
        const char16_t *const inKept = escaped ? nullptr : placeInKept(args, base);
        std::unique_ptr<StyleObject, EndDeclaration> declaration(StyleObject::make(host, textStore, inKept != nullptr));
        setStyleObjectName(*declaration, styles, start, nameLast, keptTextOf(args), inKept);
        setStyleObjectValue(*declaration, styles, valueStart, last, inKept);
        declaration->shrinkToFit(textStore);
        if (args.atRuleName) {
            // Worked out at the first declaration of the at-rule's block and kept in its name
            // token for the ones after it.
            if (args.atRuleName->vendorPrefixKind == vendorkind::kNotComputed)
                args.atRuleName->computeVendorPrefix();
            declaration->atRuleVendorKind = args.atRuleName->vendorPrefixKind;
        }
        declaration->contextKind = args.contextKind;
        declaration->flags |= important;
        if (declaration->flags & declflag::kValueHack)
            ++host->resultCounter(kValueHackCounter);
        declaration->selectorGroup = args.selectorGroup;
        StyleObject *made = declaration.get();
        // The order matters: if append throws, the unique_ptr still owns the declaration and ends
        // it. Once appended, the array holds it, and the group is given the same pointer.
        stylesarray->append(made);
        declaration.release();
        if (args.selectorGroup)
            args.selectorGroup->addDeclaration(made);
        if (ended)
            return;
    }
}

// The sheet is tested first, so a record that reads the sheet itself needs neither kept nor
// inKept. For any other text kept counts only together with inKept, since without a starting place
// no range can be worked out.
StrStoreEx *StyleParser::keptTextOf(const StyleParseArgs &args) const noexcept
{
    if (args.styles && args.styles == sheetText)
        return sheetText;
    return args.inKept ? args.kept : nullptr;
}

const char16_t *StyleParser::placeInKept(const StyleParseArgs &args, const char16_t *p) const noexcept
{
    if (!p || !args.styles)
        return nullptr;
    if (args.styles == sheetText)
        return p;
    // The distance from the text's start is carried over: if the text begins at unit 120 of the
    // kept text, its unit 7 stands at 127. This holds only while the text matches that piece unit
    // for unit.
    return args.kept && args.inKept ? args.inKept + (p - args.styles->getString()) : nullptr;
}

// Returns the '}' itself, not the place after it. In "a{b}c}" the '{' raises the depth to 1, the
// first '}' lowers it to 0, and the second is the answer. A '}' at depth 0 returns at once, so the
// depth does not go below 0.
const char16_t *StyleParser::skipToBlockEnd(StrStoreEx &styles, const char16_t *from)
{
    int32_t depth = 0;
    for (const char16_t *p = from;;) {
        const char16_t c = *p;
        if (c == 0 || (c == u'}' && depth == 0))
            return p;
        // Braces in strings, comments and escapes must not be counted, or the depth would go wrong
        // and the skip would end in the wrong block.
        if (c == u'"' || c == u'\'') {
            p = pastQuotedString(styles, p, 0x5);
            continue;
        }
        if (c == u'/') {
            p = pastComments(styles, p, 0x1E);
            continue;
        }
        if (c == u'\\') {
            StyleTokenW::skipEscape(p);
            continue;
        }
        depth += c == u'{' ? 1 : c == u'}' ? -1 : 0;
        ++p;
    }
}

const char16_t *StyleParser::skipRepeated(StrStoreEx &styles, const char16_t *p, char16_t c, const char16_t *word)
{
    while (isSpace(*p))
        ++p;
    while (*p == c) {
        // An empty declaration between two semicolons is CSS, and ignored: a warning.
        if (c == u';') {
            StrStoreW text(u"Found an extra or misplaced '");
            text << word << u"' character.";
            post(findingtype::kWarning, msgcat::kParsing, -1, text, locationAt(styles, p, 0, 1));
        } else {
            printError(errnum::kFoundExtraMisplacedCharacter, locationAt(styles, p, 0, 1), word);
        }
        ++p;
        while (isSpace(*p))
            ++p;
    }
    return p;
}

// An at-rule that may not stand here is reported but still read by parseAtRule, so the list
// resumes behind it instead of taking its block for declarations.
void StyleParser::nestedAtRuleInDeclarations(StyleParseArgs &args, const char16_t *&pos)
{
    const bool pageMargin = findPrefixInListNoCase(pos, kPageMarginBoxes, nullptr);
    const bool featureValue = findPrefixInListNoCase(pos, kFeatureValueBlocks, nullptr);
    const bool allowed = (args.contextKind == stylectx::kFontFeatureValues && featureValue) ||
                         (args.contextKind == stylectx::kPage && pageMargin) ||
                         (nestsStyleRules(args) && nestableAtRule(*args.styles, pos));
    // The last argument is the context in which the at-rule would be valid, or 0 when it is in
    // neither list.
    if (!allowed)
        reportNestedAtRule(args, pos, pageMargin ? stylectx::kPage : featureValue ? stylectx::kFontFeatureValues : 0);
    StrStoreEx &styles = *args.styles;
    styles.cursor = uint32_t(pos - styles.getString());
    parseAtRule(args);
    // The position comes back through the cursor. It has to lie beyond the '@', or
    // readDeclarationList would meet the same at-rule again.
    pos = styles.getString() + styles.cursor;
}

void StyleParser::setStyleObjectName(StyleObject &declaration, StrStoreEx &text, const char16_t *first,
                                     const char16_t *last, StrStoreEx *kept, const char16_t *inKept)
{
    // Outside standards mode one prefix character is dropped when the rest is a known property:
    // "_height" is stored as "height" with kNameHack set. In standards mode, or before an unknown
    // name, the character stays in the name.
    if ((*first == u'_' || *first == u'*' || *first == u'#') && last > first && !standardsMode() &&
        isCssPropertyName(std::u16string_view(first + 1, size_t(last - first)))) {
        declaration.flags |= declflag::kNameHack;
        ++host->resultCounter(kNameHackCounter);
        ++first;
    }
    // Names with an escape do not take this way out, because the caller passes a null inKept for
    // them; they reach the warning below.
    if (inKept && kept) {
        declaration.setNameRange(*kept, inKept + (first - text.getString()), size_t(last + 1 - first));
        return;
    }
    declaration.setNameFromRange(text, first, last);
    const StyleTokenW *written = declaration.nameToken().asWritten.get();
    // Comments in a name also lead here, so the backslash itself is looked for before the warning.
    if (!written || !written->containsChar(u'\\'))
        return;
    if (host->incrementMsgCount(u"csspropnamecontainsescapedchar_msgcount") > 3)
        return;
    printWarning(warnnum::kRecommendedNotContainEscapedCharacters, locationOfText(const_cast<StyleTokenW &>(*written)),
                 declaration.nameToken().getString(), written->getString());
}

// first and last are both included, and last = first - 1 stands for an empty value; a null last is
// a caller's error and throws.
void StyleParser::setStyleObjectValue(StyleObject &declaration, StrStoreEx &text, const char16_t *first,
                                      const char16_t *last, const char16_t *inKept)
{
    if (!last)
        throw Exception(u"2014011502");
    // In "100px\9" last is on the '9' and the backslash just before it, so stepping back 2 leaves
    // last on the 'x'. Spaces before the hack go too, and a value of "\9" alone becomes empty.
    if (last - 1 >= first && last[-1] == u'\\' && (*last == u'9' || *last == u'0') && !standardsMode()) {
        last -= 2;
        while (last >= first && isSpace(*last))
            --last;
        if (last < first)
            last = first - 1;
        declaration.flags |= declflag::kValueHack;
    }
    if (inKept) {
        declaration.setValueRange(inKept + (first - text.getString()), size_t(last + 1 - first));
        return;
    }
    declaration.valueToken().clear();
    copyRange(text, declaration.valueToken(), first, last);
}

// Called with pos on a '!'. Without the word it returns 0, with pos just past the '!' and both
// outputs untouched. With it, the flag and valueEnd are set; the result is 0 when a ';' or the end
// follows directly or after spaces, and 1 when a comment or other text comes first.
uint8_t StyleParser::parseImportant(StyleParseArgs &args, const char16_t *&pos, uint32_t &importantFlags,
                                    const char16_t *&valueEnd)
{
    StrStoreEx &styles = *args.styles;
    const char16_t *const base = styles.getString();
    const char16_t *const bang = pos;
    const char16_t *p = bang + 1;
    while (isSpace(*p))
        ++p;
    static constexpr std::u16string_view kWord = u"important";
    // Letter case is ignored, and a text that ends early fails at its terminating zero, so nothing
    // beyond it is read. Nothing asks for the word to end here: in "!importantx" the "x" counts as
    // extra text.
    for (size_t i = 0; i < kWord.size(); ++i)
        if (!cc::equalIgnoreCase(p[i], kWord[i]) || p[i] == 0) {
            pos = bang + 1;
            return 0;
        }
    importantFlags |= declflag::kImportant;
    valueEnd = bang - 1;
    const char16_t *const wordEnd = p + kWord.size();
    const LocationRecord where = locationAt(styles, bang, 0, int32_t(wordEnd - bang));

    // The count comes last in the condition, so only uses that would be reported raise it.
    if ((host->docTypeFlags() & doctype::kAmp) && !(args.ampExempt & 1) &&
        host->incrementMsgCount(u"cssimportantused_amp_msgcount") <= 5)
        post(findingtype::kError, msgcat::kAmpHtml, 2016072805,
             StrStoreW(u"The \"!important\" qualifier is not allowed in AMP HTML documents. This is a necessary "
                       u"requirement to enable AMP to enforce its element sizing rules. This message is displayed up "
                       u"to 5 times."),
             where);
    if (host->incrementMsgCount(u"cssimportantused_msgcount") <= 1) {
        if (host->isCheckNumberClear()) {
            StrStoreW text;
            host->appendCheckNumberPrefix(text);
            text << u"The \"!important\" phrase is valid in CSS1 and CSS 2.1 and is supported by Internet Explorer "
                    u"4.0+, Netscape 6.0+, and Opera 3.5+ but not by Internet Explorer 3.0- and Netscape 4.x-. This "
                    u"message is displayed only once.";
            post(findingtype::kMessage, msgcat::kGenCompat, 2002081406, text, where);
        }
        StrStoreW text(u"The use of \"!important\" is considered bad practice and should be avoided if possible. ");
        if (extendedMessages())
            text << u"It breaks the natural cascading of stylesheets and makes debugging more difficult. ";
        text << u"Visit " << outsidelink::kCssImportantException
             << u" for more information. This message is displayed only once.";
        post(findingtype::kMessage, msgcat::kStyle, 2016072804, text, where);
    }

    // "!important!" was an IE hack; the browsers of today drop the declaration, so the second "!"
    // is text after "!important" as any other.
    p = wordEnd;
    while (isSpace(*p))
        ++p;
    if (*p == 0 || *p == u';') {
        pos = p;
        return 0;
    }
    p = skipBlanksAndComments(styles, p);
    if (*p == 0 || *p == u';') {
        pos = p;
        return 1;
    }
    // The extra text runs to the next ';' or the end; found once for all the "!important"s before it.
    if (semicolonScan_.text != &styles || semicolonScan_.base != base || p < semicolonScan_.from ||
        p > semicolonScan_.at) {
        const char16_t *end = p;
        while (*end && *end != u';')
            ++end;
        // With from 10 and at 50, a later "!important" whose extra text starts at 30 reuses 50,
        // and one starting at 60 searches again. Without this, a long value full of them would be
        // scanned to its end for each.
        semicolonScan_ = {&styles, base, p, end};
    }
    if (!limitReached()) {
        StrStoreEx extra;
        copyRange(styles, extra, p, semicolonScan_.at - 1);
        printError(errnum::kImportantMayOnlyUsedEndStyle, locationOfText(extra), extra.getString());
    }
    // pos goes to the start of the extra text, not its end, so the caller's value loop still steps
    // through its strings, functions and comments to find the real terminator.
    pos = p;
    return 1;
}

// Makes one report for each item without a colon, placed at its start unless a better place is
// known. The hints are tried in order and the first that fits is used, so a more certain cause
// comes before the guess from the stop character.
void StyleParser::reportMissingColon(StyleParseArgs &args, const char16_t *start, const char16_t *stop,
                                     EqualsSearch &equals)
{
    StrStoreEx &styles = *args.styles;
    LocationRecord where = locationAt(styles, start, 1);
    if (args.contextKind == stylectx::kFontFeatureValues) {
        post(findingtype::kError, msgcat::kParsing, 2014100708,
             StrStoreW(u"Expected a feature value block here, like @annotation, @character-variant, @ornaments, "
                       u"@styleset, @stylistic, or @swash."),
             where);
        return;
    }
    StrStoreW text(u"Bad CSS declaration; cannot find the colon separating the property name from its value.");
    int32_t id = 2014100700;
    const char16_t *hint = nullptr;
    // The whole text is asked once; when it has no '=', no later report searches for one.
    if (equals.hasEquals < 0)
        equals.hasEquals = styles.containsChar(u'=') ? 1 : 0;
    if (equals.hasEquals) {
        // The first '=' from the start on; each search begins past the '=' the one before found.
        if (!equals.searchedFrom || start < equals.searchedFrom || start > equals.found) {
            const char16_t *from = start;
            while (*from && *from != u'=')
                ++from;
            // The found '=' serves each start from searchedFrom up to it, so a run of bad
            // declarations before one distant '=' costs a single search.
            equals.searchedFrom = start;
            equals.found = from;
        }
        const char16_t *eq = equals.found;
        // For "color=red;" the text before the '=' is "color", a property name, so the hint names
        // the '='. Without that test an '=' far down the text would be blamed for an unrelated
        // mistake.
        if (*eq == u'=' && eq != start &&
            StyleObject::isPropertyName(std::u16string_view(start, size_t(eq - start)), 0x1)) {
            hint = u" Was the '=' character used instead of the ':' character?";
            id = 2015052100;
        }
    } else if (csschar::startsWith(start, u"!important", false)) {
        hint = u" Is there a misplaced !important directive? This directive should be placed at the end of a property "
               u"value just before the semicolon that ends the declaration.";
        id = 2018061100;
    }
    if (!hint && stop && *stop != 0) {
        if (*stop == u'#' || *stop == u'[' || *stop == u'.') {
            hint = u" Is this a misplaced selector where a declaration should be instead?";
        } else {
            // For "color red;" stop is the semicolon, and the report moves there, to where the
            // colon and value were expected.
            hint = u" Should there be a colon and value here?";
            where = locationAt(styles, stop, 0, 1);
        }
    }
    if (hint)
        text << hint;
    post(findingtype::kError, msgcat::kParsing, id, text, where);
}

} // namespace vtl
