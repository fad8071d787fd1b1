// Media query lists (the @media and @import preludes, the media attribute of HTML) and the
// source-size lists of sizes-style attributes: recursive-descent productions over the tokens of a
// StyleObject. The features found are judged by checkMediaFeature.
#include "css/StyleCheckerW.h"
#include "engine/base/EngineFlags.h"

#include "core/CharClass.h"
#include "core/OutsideLinks.h"
#include "css/atrules/ConditionTokens.h"
#include "css/syntax/StyleObject.h"
#include "engine/base/StyleCheckHost.h"
#include "messages/MessageCategories.h"
#include "messages/generated/CatalogueNumbers.h"

namespace vtl {

namespace {

using namespace condition;

// Adapter with the plain function signature that StyleValueListSpec::itemCheck takes. The checker
// is fetched back from the object, and an object without one makes the item fail instead of being
// dereferenced.
bool mediaQueryItem(StyleObject &object)
{
    StyleCheckerW *checker = object.checker();
    return checker && checker->parseMediaQuery(object);
}

bool sourceSizeItem(StyleObject &object)
{
    StyleCheckerW *checker = object.checker();
    return checker && checker->parseSourceSize(object);
}

// "aural" is listed here too, but checkMediaType handles that name before it consults this list,
// so it gets its own message.
constexpr const char16_t *kDeprecatedMediaTypes[] = {u"tty",     u"tv",       u"projection", u"handheld",
                                                     u"braille", u"embossed", u"aural",      u""};
constexpr const char16_t *kKnownMediaTypes[] = {u"all",      u"aural", u"braille",    u"embossed",
                                                u"handheld", u"print", u"projection", u"screen",
                                                u"speech",   u"tty",   u"tv",         u""};

bool isOneOf(std::u16string_view text, const char16_t *const *list)
{
    // The walk ends at the first entry whose first character is the terminator, so a list passed
    // in must close with such an entry or the loop runs past the array.
    for (; **list; ++list)
        if (cc::equalsNoCase(text, *list))
            return true;
    return false;
}

// Digits only after leading white space, not zero.
bool isPositiveInteger(const StyleTokenW *token)
{
    // Null is accepted, so callers can hand over a lookahead result without testing it first.
    if (!token || token->isQuoted())
        return false;
    std::u16string_view text = token->view();
    while (!text.empty() && cc::isHtmlSpace(text.front()))
        text.remove_prefix(1);
    if (text.empty())
        return false;
    // Leading zeros are allowed as long as one digit is not zero: "016" passes, "0" and "00" fail.
    // Signs, dots and units fail the digit test, so "+16", "1.5" and "16px" are refused.
    bool nonZero = false;
    for (const char16_t c : text) {
        if (!cc::isAsciiDigit(c))
            return false;
        nonZero = nonZero || c != u'0';
    }
    return nonZero;
}

// A comparison at the cursor: '<' or '>' with an optional '=', or '='. Its characters go to text
// and its location to where (both tokens when they share a line).
bool readComparison(StyleObject &object, StrStoreW &text, LocationRecord &where, bool equalsAlone)
{
    // Only a lookahead, so a false result leaves the cursor where it was. With equalsAlone false,
    // a lone '=' is refused as well; parseMediaRange uses that for the second comparison of a
    // range.
    StyleTokenW *first = object.getToken_Next_NoAdvance();
    if (!isChar(first, u'<') && !isChar(first, u'>') && !(equalsAlone && isChar(first, u'=')))
        return false;
    object.skipToken();
    text = first->view();
    where = StyleCheckerW::locationOfToken(*first);
    // '=' is complete by itself; only '<' and '>' can be extended by a following '='.
    if ((*first)[0] == u'=')
        return true;
    StyleTokenW *second = object.getToken_Next_NoAdvance();
    if (!isChar(second, u'='))
        return true;
    object.skipToken();
    text << u'=';
    const LocationRecord end = StyleCheckerW::locationOfToken(*second);
    // With '<' at column 10 and '=' at column 11, one character long, the length becomes 11 + 1 -
    // 10 = 2. When the two stand on different lines, the location stays that of the first
    // character.
    if (end.lineNum == where.lineNum) {
        const int32_t length = end.charNum + end.charLength - where.charNum;
        where.charLength = length > 0 ? length : -1;
    }
    return true;
}

// Where a token's text begins in the object's value.
uint32_t valueStartOf(const StyleTokenW &token)
{
    return token.rewindIndex > 0 ? uint32_t(token.rewindIndex) : 0;
}

// The tokens of a condition: '=' stands alone, as '<' and '>' do, so that "(width>=640px)" reads
// as the feature, the comparison and the value.
void tokenizeCondition(StyleObject &object)
{
    // An object that already has tokens keeps them and their mode, so nested calls do not start
    // the reading over.
    if (object.isTokenized())
        return;
    object.tokenize(false);
    object.tokens()->mode |= lexmode::kComparison;
}

// A number: digits, or a '.' before them, after an optional sign (".5", "-1px", "+.5em").
bool beginsNumber(std::u16string_view text)
{
    // Only the beginning is looked at: for "+.5em" the index moves past the sign and the dot to
    // '5', while a lone "-" runs out of text and "-webkit-calc" meets a letter, so both are
    // refused.
    size_t i = !text.empty() && (text[0] == u'+' || text[0] == u'-') ? 1 : 0;
    if (i < text.size() && text[i] == u'.')
        ++i;
    return i < text.size() && cc::isAsciiDigit(text[i]);
}

} // namespace

// --- Media query lists

bool StyleCheckerW::checkMediaQueryList(const StrStoreEx &text, int context)
{
    StyleObject object(host);
    object.valueToken() = text;
    object.flags |= declflag::kMediaQueryList;
    // Both entry points, this one and checkSourceSizeList, call this before any condition is
    // parsed.
    beginConditionText();
    if (parseMediaQueryList(object)) {
        // A successful parse only means that the list was read up to the cursor. Tokens left
        // behind it, such as those after a recovered error, are dealt with here.
        checkValueRemainderAtToken(object, 0);
        return true;
    }
    StrStoreW message(u"Invalid <media-query-list>. Expected a valid comma-separated list of <media-query>'s.");
    // Only contexts 1 and 4 have a page to point to, the @media and the @import one; other
    // contexts get the message without a link.
    if (extendedMessages() && (context == 1 || context == 4))
        message << u" Visit " << (context == 1 ? outsidelink::kCssMediaRule : outsidelink::kCssImportRule)
                << u" for more information.";
    StrStoreEx where(text);
    post(findingtype::kError, msgcat::kParsing, idIfEnabled(2019070604), message, locationOfText(where));
    return false;
}

bool StyleCheckerW::parseMediaQueryList(StyleObject &object)
{
    tokenizeCondition(object);
    // Success exits go through keep(), while failures return false without it. The other
    // productions follow the same pattern, so a new success path must call keep() too.
    ParseAttempt attempt(object);
    StyleValueListSpec spec;
    spec.decl = &object;
    spec.mode = StyleValueListSpec::kCheckCommas;
    spec.min = 1;
    // checkValueList handles the commas and calls back into parseMediaQuery for each item.
    spec.itemCheck = mediaQueryItem;
    if (checkValueList(spec))
        return attempt.keep();
    return false;
}

// Reads either a bare media condition or an optional "not" or "only", a media type and an optional
// "and" with a condition. In quiet mode nothing is posted and a defect gives false; otherwise
// several defects are posted here and the query is still accepted, so that the caller does not
// report the same text again as an invalid list.
bool StyleCheckerW::parseMediaQuery(StyleObject &object)
{
    ParseAttempt attempt(object);
    const bool quiet = isQuiet(object);
    StyleTokenW *t = object.getToken_Next();
    if (!t)
        return false;
    // "not" is ambiguous: before '(' it negates a condition, as in "not (color)", otherwise it
    // prefixes a media type, as in "not print". The attempt is restarted because
    // parseMediaCondition has to read the "not" itself.
    if (isChar(t, u'(') || (isWord(t, u"not") && isChar(object.getToken_Next_NoAdvance(), u'('))) {
        attempt.restart();
        if (parseMediaCondition(object, false))
            return attempt.keep();
        return false;
    }
    if (isWord(t, u"not") || isWord(t, u"only")) {
        const LocationRecord where = locationOfToken(*t);
        if (isWord(t, u"not")) {
            // The order of the tests matters: withinLimit comes last, so a quiet pass does not use
            // up the single showing of this note.
            if (!quiet && host->isCheckNumberClear() && withinLimit(u"css3mediaquerynotused_msgcount", 1)) {
                StrStoreW note;
                host->getValueString(note, 27);
                note << u"The keyword \"not\" at the beginning of a media query negates the result. Browsers that "
                        u"only support media types (as described in HTML4) will not recognize the \"not\" keyword "
                        u"and the associated style sheet is therefore not applied. This message is displayed only "
                        u"once.";
                post(findingtype::kMessage, msgcat::kCss3Plus, 2010020301, note, where);
            }
        } else if (!quiet && withinLimit(u"css3mediaqueryonlyused_msgcount", 1)) {
            post(findingtype::kMessage, msgcat::kGenCompat, 2010020302,
                 StrStoreW(u"The keyword \"only\" can be used to hide style sheets from older browsers that don't "
                           u"support CSS3 media queries with media features. This keyword should have no effect on "
                           u"modern browsers. This message is displayed only once."),
                 where);
        }
        // "not" or "only" ends the text here. Once the error is posted, the query counts as read.
        if (!object.getToken_Next_NoAdvance()) {
            if (quiet)
                return false;
            post(findingtype::kError, msgcat::kParsing, 2019022501,
                 StrStoreW(u"Missing <media-type> after \"") << t->view() << u"\".", where);
            return attempt.keep();
        }
    } else if (isWord(t, u"and") || isWord(t, u"or")) {
        // These words cannot serve as a media type, so "and (color)" fails here rather than being
        // reported as an unknown type.
        return false;
    } else {
        // The token was no prefix, so it goes back for checkMediaType to read as the type.
        putBack(object);
    }
    if (!checkMediaType(object))
        return false;
    StyleTokenW *next = object.getToken_Next();
    if (isWord(next, u"and")) {
        // Remembered so that after a bad condition the cursor can stand right behind "and". In
        // "screen and 5" the "5" is then left for the caller to deal with.
        const uint32_t afterAnd = object.tokenCursor;
        if (!parseMediaCondition(object, true)) {
            if (quiet)
                return false;
            post(findingtype::kError, msgcat::kParsing, 2019022502,
                 StrStoreW(u"Missing or invalid <media-condition-without-or> after \"") << next->view() << u"\".",
                 locationOfToken(*next));
            object.tokenCursor = afterAnd;
        }
    } else if (next) {
        // Whatever follows the type, for example the comma before the next query, belongs to the
        // caller.
        putBack(object);
    }
    return attempt.keep();
}

// Returns whether a media type was read, not whether it is a good one: any plain identifier is
// consumed and gives true, including deprecated and unknown names. False means that there was no
// token or that it was no identifier, which is then put back.
bool StyleCheckerW::checkMediaType(StyleObject &object)
{
    StyleTokenW *t = object.getToken_Next();
    if (!t)
        return false;
    if (!isPlainIdentifier(t)) {
        putBack(object);
        return false;
    }
    // Leaves before any withinLimit call, so trial passes do not count towards the message limits.
    if (isQuiet(object))
        return true;
    const std::u16string_view name = t->view();
    const LocationRecord where = locationOfToken(*t);
    if (cc::equalsNoCase(name, u"aural")) {
        if (withinLimit(u"css21auralmediatypedep_msgcount", 1))
            post(findingtype::kError, msgcat::kDeprecated, 2019022600,
                 StrStoreW(u"The \"aural\" media type is deprecated and has been removed in CSS 2.1 in favor of the "
                           u"\"speech\" media type. Use \"speech\" instead. This message is displayed only once."),
                 where);
        return true;
    }
    if (isOneOf(name, kDeprecatedMediaTypes)) {
        // The name is part of the counter, so each deprecated type has its own limit of three:
        // "tty" counts under "cssdeprecatedmediatype_tty_msgcount".
        StrStoreW counter(u"cssdeprecatedmediatype_");
        counter << name << u"_msgcount";
        if (withinLimit(counter.view(), 3)) {
            StrStoreW text(u"The \"");
            text << name << u"\" media type has been deprecated in Media Queries 4 and shouldn't be used.";
            if (extendedMessages())
                text << u" The deprecated media types have proven insufficient. Instead, use appropriate media "
                        u"features that better represent the aspect of the device that is being styled against.";
            text << u" This message is displayed up to 3 times.";
            post(findingtype::kWarning, msgcat::kDeprecated, 2018060700, text, where);
        }
        return true;
    }
    // The deprecated names in this list have already returned above, which leaves "all", "print",
    // "screen" and "speech" to match here.
    if (isOneOf(name, kKnownMediaTypes))
        return true;
    StrStoreW text(u"Bad or unknown media type \"");
    text << name << u"\". Some valid media types are (CSS4): \"all\", \"print\", \"screen\", and \"speech\".";
    if (extendedMessages())
        text << u" Some recognized media types that are deprecated (and should not be used anymore) are: \"aural\", "
                u"\"braille\", \"embossed\", \"handheld\", \"projection\", \"tty\", \"tv\".";
    text << u" Note: Unknown media types evaluate to false. Effectively, they are treated identically to known media "
            u"types that do not match the media type of the device.";
    post(findingtype::kError, msgcat::kGeneral, 2019022601, text, where);
    // An unknown type is still valid syntax, so the parse goes on with what follows it.
    return true;
}

// --- Media conditions

bool StyleCheckerW::parseMediaCondition(StyleObject &object, bool withoutOr)
{
    ParseAttempt attempt(object);
    StyleTokenW *t = object.getToken_Next();
    if (!t)
        return false;
    // "not" takes exactly one parenthesized operand and no chain: in "not (color) and (hover)"
    // this production stops after "(color)".
    if (isWord(t, u"not")) {
        if (parseMediaInParens(object))
            return attempt.keep();
        return false;
    }
    // The first token was read only to look for "not"; it is the start of the first operand and
    // must be read again.
    attempt.restart();
    if (!parseMediaInParens(object))
        return false;
    // The chain continues after the first operand and reads further ones through
    // parseMediaInParens. withoutOr is true when the condition follows a media type, where "or" is
    // not allowed at the top level; nested groups are parsed with false and may use it.
    ConditionChain chain;
    chain.inParens = &StyleCheckerW::parseMediaInParens;
    chain.withoutOr = withoutOr;
    chain.mixedOperatorId = 2019022504;
    chain.danglingOperatorId = 2019022503;
    chain.operand = u"<media-in-parens>";
    chain.leaveDanglingOperator = true;
    return parseConditionChain(object, chain) && attempt.keep();
}

// Tries three readings in turn, each from the same start: a nested condition, a media feature,
// then general-enclosed syntax. "(color)" is no nested condition, because "color" does not open
// with '(', so it goes on to the feature reading. The order matters, since the features are judged
// in the second step and the last one takes over the syntax.
bool StyleCheckerW::parseMediaInParens(StyleObject &object)
{
    ParseAttempt attempt(object);
    StyleTokenW *t = object.getToken_Next();
    if (!t)
        return false;
    if (isChar(t, u'(')) {
        // Conditions nest by recursion through parseMediaCondition, and this guard bounds it. When
        // it refuses entry, the other two readings are not tried either.
        ConditionDepthGuard depth(*this, object, *t);
        if (!depth.entered())
            return false;
        if (parseMediaCondition(object, false) && isChar(object.getToken_Next(), u')'))
            return attempt.keep();
    }
    attempt.restart();
    if (parseMediaFeature(object))
        return attempt.keep();
    attempt.restart();
    if (parseGeneralEnclosed(object))
        return attempt.keep();
    return false;
}

// --- Media features

bool StyleCheckerW::parseMediaFeature(StyleObject &object)
{
    // False is the normal result for a well-formed "(color)" or "(width: 600px)": the feature has
    // been checked by then, and parseMediaInParens goes on to parseGeneralEnclosed for the syntax.
    // True comes from groups read as a range and from errors that were posted and skipped over.
    ParseAttempt attempt(object);
    const bool quiet = isQuiet(object);
    if (!isChar(object.getToken_Next(), u'('))
        return false;
    StyleTokenW *name = object.getToken_Next();
    if (!name)
        return false;
    StyleTokenW *op = object.getToken_Next_NoAdvance();
    // The last argument of checkMediaFeature tells the form that was found: 1 for a name alone, 0
    // for a colon, 2 for "name = value", 6 for a name with '<' or '>'. parseMediaRange passes 10
    // for a value before the name and 16 for one after it.
    if (isPlainIdentifier(name) && op && !op->isQuoted() && op->length() == 1) {
        const char16_t c = (*op)[0];
        bool nameFirst = true;
        if (c == u')') {
            checkMediaFeature(object, 0, *name, 1);
        } else if (c == u':') {
            object.skipToken();
            if (!quiet)
                object.skipExtraChars(u':');
            // Taken before parsing because the parse moves the cursor. It can be null at the end
            // of the tokens, but parseMediaFeatureValue then returns false, so it is dereferenced
            // only when parsed is true.
            StyleTokenW *value = object.getToken_Next_NoAdvance();
            const bool parsed = parseMediaFeatureValue(object);
            if (!quiet) {
                if (parsed)
                    checkMediaFeature(object, valueStartOf(*value), *name, 0);
                else
                    post(findingtype::kError, msgcat::kParsing, 2010020207,
                         StrStoreW(u"Expected a valid value after the colon for \"") << name->view() << u"\".",
                         locationOfToken(*op));
            }
        } else if (c == u'<' || c == u'>' || c == u'=') {
            StrStoreW opText;
            LocationRecord where;
            // The result can be ignored, since c has already been found to be one of the three
            // characters. The call is needed to move past the operator and to collect "<=" or ">="
            // for the message.
            readComparison(object, opText, where, true);
            StyleTokenW *value = object.getToken_Next_NoAdvance();
            const bool parsed = parseMediaFeatureValue(object);
            if (!quiet) {
                if (parsed)
                    checkMediaFeature(object, valueStartOf(*value), *name, c == u'=' ? 2 : 6);
                else
                    post(findingtype::kError, msgcat::kParsing, 2019022602,
                         StrStoreW(u"Expected a valid value after '")
                             << opText << u"' for \"" << name->view() << u"\".",
                         where);
            }
        } else {
            // A one-character token that is no operator, like the "2" in "(columns 2)", falls
            // through to the test for a missing colon.
            nameFirst = false;
        }
        // The syntax of a name-first group is the general-enclosed rule's to judge.
        if (nameFirst)
            return false;
    }
    // A feature and its value without the colon ("(max-width 600px)") is general-enclosed
    // syntax, which never matches and which authors must not write.
    if (isPlainIdentifier(name) && op && !isChar(op, u'(') && !isChar(op, u')') && !isChar(op, u':') &&
        !isChar(op, u'<') && !isChar(op, u'>') && !isChar(op, u'=') && !isWord(op, u"and") && !isWord(op, u"or") &&
        !isWord(op, u"not")) {
        if (quiet)
            return false;
        post(findingtype::kError, msgcat::kParsing, 2026121981,
             StrStoreW(u"Expected a colon (':') between the media feature \"") << name->view() << u"\" and its value.",
             locationOfToken(*op));
        // On past the group's ')'.
        object.skipToken();
        // Counts parentheses opened inside the group. In "(width foo (a) b)" the '(' raises depth
        // to 1, the first ')' finds 1 and lowers it to 0, and the second finds 0 and ends the
        // loop. Running out of tokens ends it as well.
        int32_t depth = 0;
        while (StyleTokenW *rest = object.getToken_Next()) {
            if (isChar(rest, u'('))
                ++depth;
            else if (isChar(rest, u')') && depth-- == 0)
                break;
        }
        return attempt.keep();
    }
    // An empty "()". Its ')' has already been read as the name, so keeping the attempt leaves the
    // cursor behind the group.
    if (isChar(name, u')')) {
        if (quiet)
            return false;
        post(findingtype::kError, msgcat::kParsing, 2017071000, StrStoreW(u"Missing media feature before here."),
             locationOfToken(*name));
        return attempt.keep();
    }
    // Not a name first: the group is read again from after the '(' as a range.
    object.tokenCursor = attempt.start() + 1;
    // parseMediaRange stops before the closing parenthesis, so a leftover such as a second
    // operator that it gave back makes the group fail here.
    if (parseMediaRange(object) && isChar(object.getToken_Next(), u')'))
        return attempt.keep();
    return false;
}

// Reads "value op name" with an optional "op value" after it. For "400px <= width <= 700px" the
// feature is checked twice, once with 400px and once with 700px.
bool StyleCheckerW::parseMediaRange(StyleObject &object)
{
    ParseAttempt attempt(object);
    const bool quiet = isQuiet(object);
    StyleTokenW *value = object.getToken_Next_NoAdvance();
    if (!parseMediaFeatureValue(object))
        return false;
    StrStoreW opText;
    LocationRecord where;
    if (!readComparison(object, opText, where, true))
        return false;
    StyleTokenW *name = object.getToken_Next();
    // The wrong token goes back so that the caller can still find its ')', as in "(5 > )". At the
    // end of the text there is no token to put back.
    if (!isPlainIdentifier(name)) {
        if (name)
            putBack(object);
        if (!quiet)
            post(findingtype::kError, msgcat::kParsing, 2019022800,
                 StrStoreW(u"Expected a valid media feature name after '") << opText << u"'.", where);
        return attempt.keep();
    }
    if (!quiet)
        checkMediaFeature(object, valueStartOf(*value), *name, 10);
    // Equality takes no second bound. Testing the first character is enough, because "<=" and ">="
    // begin with '<' and '>'.
    if (opText[0] == u'=')
        return attempt.keep();
    // Position of the second operator. A quiet pass returns here when the second half is bad, and
    // the operator left unread then makes the caller's test for ')' fail.
    const uint32_t secondAt = object.tokenCursor;
    StrStoreW secondText;
    LocationRecord secondWhere;
    if (!readComparison(object, secondText, secondWhere, false))
        return attempt.keep();
    StyleTokenW *second = object.getToken_Next_NoAdvance();
    if (parseMediaFeatureValue(object)) {
        if (!quiet)
            checkMediaFeature(object, valueStartOf(*second), *name, 16);
        // Both comparisons must point the same way, and only their first characters are compared:
        // "1px < width <= 9px" is fine, "1px < width >= 9px" is not.
        if (secondText[0] != opText[0]) {
            if (quiet)
                object.tokenCursor = secondAt;
            else
                post(findingtype::kError, msgcat::kParsing, 2019022802,
                     StrStoreW(u"Expected a '") << opText[0] << u"' character here for a valid range comparison.",
                     secondWhere);
        }
    } else if (quiet) {
        object.tokenCursor = secondAt;
    } else {
        post(findingtype::kError, msgcat::kParsing, 2019022801,
             StrStoreW(u"Expected a valid value after '") << secondText << u"' for \"" << name->view() << u"\".",
             secondWhere);
    }
    return attempt.keep();
}

bool StyleCheckerW::parseMediaFeatureValue(StyleObject &object)
{
    StyleTokenW *t = object.getToken_Next();
    if (!t)
        return false;
    // A number or dimension (".5", "-1px"), an identifier, a math function (calc(500px)).
    if (t->isQuoted() || !beginsNumber(t->view())) {
        // Keywords such as "landscape" pass by shape alone; whether they suit the feature is for
        // checkMediaFeature to decide. A function must be a math function.
        if (isPlainIdentifier(t) || (t->isFunctionShaped() && startsMathFunction(t->view())))
            return true;
        putBack(object);
        return false;
    }
    // A ratio is three tokens. After the "16" of "16/9" the cursor is at '/', so the token at
    // cursor + 1 is "9" and adding 2 steps over both. In "16/0" only "16" is taken and the '/' is
    // left for the caller.
    if (isPositiveInteger(t) && isChar(object.getToken_Next_NoAdvance(), u'/') &&
        isPositiveInteger(object.getValueToken(object.tokenCursor + 1)))
        object.tokenCursor += 2;
    return true;
}

// --- Source-size lists

bool StyleCheckerW::checkSourceSizeList(StyleObject &object)
{
    // Parentheses stay tokens of their own: the media conditions are read from them.
    tokenizeCondition(object);
    beginConditionText();
    StyleValueListSpec spec;
    spec.decl = &object;
    spec.mode = StyleValueListSpec::kCheckCommas;
    spec.min = 1;
    spec.itemCheck = sourceSizeItem;
    // An item is a condition with its size, so a value like "100vw" yields no item and must be a
    // single size on its own.
    if (!checkValueList(spec))
        return parseSourceSizeValue(object);
    // Running out of tokens here means that the list ended with a condition and size pair, which
    // is accepted without a final bare size.
    StyleTokenW *t = object.getToken_Next();
    if (!t)
        return true;
    if (!isChar(t, u',')) {
        putBack(object);
        return true;
    }
    // The cursor is already past the comma, hence the minus one. The index moves along with each
    // extra comma below.
    uint32_t lastComma = object.tokenCursor - 1;
    while (isChar(object.getToken_Next_NoAdvance(), u',')) {
        StyleTokenW *extra = object.getToken_Next();
        lastComma = object.tokenCursor - 1;
        if (!isQuiet(object))
            printError(errnum::kFoundExtraMisplacedCharacter, locationOfToken(*extra), u",");
    }
    if (parseSourceSizeValue(object))
        return true;
    // No valid final size follows, so the cursor returns to the last comma. The result stays true,
    // and checkSourceSizeAttribute passes the rest, comma included, to the remainder check.
    object.tokenCursor = lastComma;
    return true;
}

bool StyleCheckerW::checkSourceSizeAttribute(const StrStoreEx &name, const StrStoreEx &value)
{
    StyleObject object(host);
    StrStoreEx located(name);
    // The range's end pointer is inclusive, so an empty name must be ruled out before length() - 1
    // is formed. The name matters later: parseSourceSizeValue compares it with "heights".
    if (!located.isEmpty() && located.hasLocationData())
        object.setNameFromRange(located, located.getString(), located.getString() + located.length() - 1);
    else
        object.setPropertyName(name.view());
    object.setValueFromToken(value);
    // Nothing is posted here for an invalid list, so the caller has to act on the false result.
    if (!checkSourceSizeList(object))
        return false;
    checkValueRemainderAtToken(object, 0);
    return true;
}

bool StyleCheckerW::parseSourceSize(StyleObject &object)
{
    ParseAttempt attempt(object);
    // Both parts are required and in this order; a lone size fails here and is picked up by
    // checkSourceSizeList as the final entry.
    if (parseMediaCondition(object, false) && parseSourceSizeValue(object))
        return attempt.keep();
    return false;
}

bool StyleCheckerW::parseSourceSizeValue(StyleObject &object)
{
    ParseAttempt attempt(object);
    StyleTokenW *t = object.getToken_Next();
    if (!t)
        return false;
    // heights takes percentages too.
    const bool heights = (object.flags & declflag::kValueFromToken) && cc::equalsNoCase(object.nameText(), u"heights");
    // The wider mask, 3 instead of 1, needs both the kValueFromToken flag and the name "heights";
    // an object without the flag gets 1 whatever its name.
    if (acceptsCombinedMaskToken(object, *t, nullptr, heights ? 3 : 1, 0x23401))
        return attempt.keep();
    return false;
}

} // namespace vtl
