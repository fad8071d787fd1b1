// The font family names: one name's spelling and quoting, the size keyword misspellings, and the
// comma-separated list of the font-family property and of the @font-face descriptor.
#include "css/StyleCheckerW.h"

#include "core/CharClass.h"
#include "css/PropertyChecks.h"
#include "css/ShorthandParts.h"
#include "css/StyleObject.h"
#include "css/StyleSelectorGroup.h"
#include "engine/ValEngineClass.h"
#include "language/InterpreterW.h"
#include "messages/MessageCategories.h"
#include "messages/MessagePhrases.h"
#include "validators/FontNames.h"

#include <vector>

namespace vtl {

namespace {

using namespace parts;

// Bits of the flags output of checkFontFamilyList and checkFontShorthand. Matched and error may
// both be set while a value is being read; the error wins, because both methods clear the matched
// bit at the end.
constexpr uint32_t kMatched = 0x1;
constexpr uint32_t kError = 0x4;
// Used by the shorthand alone. Once it is set, the shared token holds nothing new, so the size and
// family steps must not read it.
constexpr uint32_t kNoMoreTokens = 0x8;
// The mode for reading a family name in the list. The commas between names are read with mode 0
// instead.
constexpr uint32_t kFamilyLexMode = 0x200B;
constexpr const char16_t *kSystemFonts[] = {u"caption",       u"icon",       u"menu", u"message-box",
                                            u"small-caption", u"status-bar", u""};

// checkFontFaceDescriptor picks one of these four tables by descriptor name and passes it on as a
// bare pointer, without a count.
constexpr const char16_t *kFaceDisplays[] = {u"auto", u"block", u"swap", u"fallback", u"optional", u""};
constexpr const char16_t *kFaceStretches[] = {u"normal",         u"ultra-condensed", u"extra-condensed",
                                              u"condensed",      u"semi-condensed",  u"semi-expanded",
                                              u"expanded",       u"extra-expanded",  u"ultra-expanded", u""};
constexpr const char16_t *kFaceStyles[] = {u"normal", u"italic", u"oblique", u""};
constexpr const char16_t *kFaceWeights[] = {u"normal", u"bold", u"100", u"200", u"300", u"400",
                                            u"500",    u"600",  u"700", u"800", u"900", u""};

// The answer is used in two opposite ways: an unquoted generic or system name is spared the
// spelling error, while a quoted one gets a warning, since quotes turn a CSS keyword into an
// ordinary family name.
bool isGenericOrSystem(std::u16string_view name)
{
    return isGenericFontFamily(name) || isSystemFontName(name);
}

// Words that each begin with a letter and go on with ASCII letters, digits and '-', one blank run
// between words and none at the end.
bool isPlainWordRun(std::u16string_view name)
{
    // True while the next character has to open a word. It starts out true and is set again after
    // each blank run, so "Open  Sans" passes, while "3M Sans" fails at the '3' and a leading blank
    // fails at once.
    bool wordStart = true;
    for (size_t i = 0; i < name.size(); ++i) {
        const char16_t c = name[i];
        if (wordStart) {
            if (!cc::isLetter(c))
                return false;
            wordStart = false;
        } else if (isBlank(c)) {
            while (i + 1 < name.size() && isBlank(name[i + 1]))
                ++i;
            wordStart = true;
        } else if (!cc::isAlnum(c) && c != u'-') {
            return false;
        }
    }
    // A word start still pending here means that the name ended in a blank.
    return !name.empty() && !wordStart;
}

bool hasBlank(std::u16string_view text)
{
    for (char16_t c : text)
        if (isBlank(c))
            return true;
    return false;
}

// "ariel" as a whole word: at the start or after a space, and at the end or before a space.
bool hasArielWord(std::u16string_view text)
{
    constexpr std::u16string_view kAriel = u"ariel";
    // Adding on the left side, rather than subtracting from the text size, keeps the unsigned
    // comparison right for texts shorter than the word.
    for (size_t at = 0; at + kAriel.size() <= text.size(); ++at) {
        if (!cc::equalsNoCase(text.substr(at, kAriel.size()), kAriel))
            continue;
        // "Ariel Black" matches, "Arielle" does not, because an 'l' follows the word. A failed
        // position does not end the search, so a later whole word is still found.
        const bool before = at == 0 || text[at - 1] == u' ';
        const size_t after = at + kAriel.size();
        if (before && (after == text.size() || text[after] == u' '))
            return true;
    }
    return false;
}

// A name with its white space runs collapsed to one space.
std::u16string collapsedBlanks(std::u16string_view text)
{
    std::u16string out;
    bool blank = false;
    for (char16_t c : text) {
        if (isBlank(c)) {
            blank = true;
            continue;
        }
        // The space is written only when another character follows the run and something precedes
        // it, so blanks at both ends vanish: "  Open   Sans " becomes "Open Sans".
        if (blank && !out.empty())
            out += u' ';
        blank = false;
        out += c;
    }
    return out;
}

// Lets checkFontFamilyList keep these words out of the interpreter's font names, since in CSS they
// are keywords for any property and not names of fonts.
bool isCssWideName(std::u16string_view name)
{
    for (std::u16string_view word : {u"inherit", u"initial", u"unset", u"revert", u"revert-layer"})
        if (cc::equalsNoCase(name, word))
            return true;
    return false;
}

bool containsNoCase(const std::vector<std::u16string> &names, std::u16string_view name)
{
    for (const std::u16string &known : names)
        if (cc::equalsNoCase(known, name))
            return true;
    return false;
}

} // namespace

// Runs one group of checks on a single token, chosen by kind: 1 for the spelling and quoting of a
// name, 2 for misspelled size keywords, 3 for blanks just inside the quotes. Other kinds do
// nothing. Findings are only posted as messages and nothing is returned, so the caller's verdict
// on the value does not change. Bit 0x1 of options adds the "ariel" check to kind 1.
void StyleCheckerW::checkFontFamilyToken(StyleObject &declaration, StyleTokenW &token, int kind, uint32_t options)
{
    if (isQuiet(declaration))
        return;
    const std::u16string_view text = token.view();
    const LocationRecord at = locationOfToken(token);
    if (kind == 2) {
        const char16_t *suggestion = nullptr;
        if (cc::equalsNoCase(text, u"bigger"))
            suggestion = u"larger";
        else if (cc::equalsNoCase(text, u"big"))
            suggestion = u"large";
        if (!suggestion)
            return;
        StrStoreW message(u"Should this be \"");
        message << suggestion << u"\" instead of \"" << text << u"\"?";
        printError(448, at, message.getString());
        return;
    }
    if (kind == 3) {
        // The empty test has to come before back() and front(), which are undefined on an empty
        // view.
        if (!token.isQuoted() || text.empty() || !(isBlank(text.back()) || isBlank(text.front())))
            return;
        const StrStoreW name(text);
        const char16_t *mark = (token.tokenFlags & StyleTokenW::kDoubleQuoted) == StyleTokenW::kDoubleQuoted ? u"\""
                                                                                                           : u"'";
        if (limitReached())
            return;
        // The location is copied into valargs and the pointer refers to that copy, so it does not
        // point at a local of this method.
        valargs->messageLocation = at;
        valargs->printErrorSimple(457, &valargs->messageLocation, name.getString(), mark, 0, 0, nullptr);
        return;
    }
    if (kind != 1 || text.empty())
        return;
    const StrStoreW name(text);
    if (!token.isQuoted()) {
        // A calc, var or env expression is not a literal name, so neither the spelling checks nor
        // the "ariel" check below apply to it.
        if (isCalcVarOrEnv(&declaration, token))
            return;
        // Order matters: a malformed name gets the error and not the advice on quoting as well,
        // and hasBlank is tested before withinLimit so that one-word names do not use up the three
        // messages.
        if (!isPlainWordRun(text) && !isGenericOrSystem(text)) {
            printError(440, at, name.getString());
        } else if (hasBlank(text) && withinLimit(u"fontfamilynamecontainsspaceswarning_msgcount", 3)) {
            StrStoreW message(u"The font family name \"");
            message << text
                    << u"\" contains one or more space characters. It's recommended that font family names that "
                       u"contain space characters be enclosed in quotation marks.";
            // A declaration without a selector group is treated like one from a style attribute,
            // where the attribute's own quotes restrict which quotes the name can use.
            if (!declaration.selectorGroup || declaration.selectorGroup->isStyleAttribute())
                message << u" For \"style\" attributes, use single quotes when the attribute value is in double "
                           u"quotes and vice versa.";
            message << u" " << phrase::kShownUpTo3TimesText;
            post(posttype::kWarning, msgcat::kGeneral, 2011101806, message, at);
        }
    } else {
        // A comma inside the quotes often means that a whole list was quoted as one name, as in
        // "Arial, Verdana". The break limits this to one message per name.
        for (char16_t c : text)
            if (c == u',') {
                printError(447, at, name.getString());
                break;
            }
        if (isGenericOrSystem(text))
            printWarning(130, at, name.getString());
    }
    // Placed after both branches, so quoted and unquoted names are both tested.
    if ((options & 0x1) && hasArielWord(text))
        printWarning(121, at, name.getString());
}

// Checks a comma-separated list for kind 44 and a single name for other kinds, such as 79 from
// checkFontFaceDescriptor. The result is 0 normally, 2 for a CSS-wide keyword and -2 when there is
// no token. With kPartOfShorthand the caller must already have read the first name into
// scratchToken; the check for leftover text and the message about an invalid value are then left
// to the caller.
void StyleCheckerW::checkFontFamilyList(int32_t &result, uint32_t &flags, StyleObject &declaration, int32_t kind,
                                        uint32_t mode)
{
    const bool part = mode & compositemode::kPartOfShorthand;
    const bool quiet = isQuiet(declaration);
    StrStoreEx &value = declaration.valueToken;
    // A reference to the shared member, not a copy. This is how the shorthand hands over its first
    // name, and also why that token is lost to the caller once the loop reads on.
    StyleTokenW &token = scratchToken;
    result = 0;
    flags = 0;
    if (!part) {
        value.cursor = 0;
        if (!nextValueToken(token, value, nullptr, kFamilyLexMode))
            result = -2;
    }
    if (result == 0 && !token.isQuoted() && cc::equalsNoCase(token.view(), u"bold")) {
        // An unquoted "bold" first is a misplaced weight; the whole value is then invalid.
        flags |= kError;
    }
    const char16_t *const base = value.getString();
    // Must be taken now, because the loop below overwrites the token with later names.
    const uint32_t firstStart = result == 0 ? tokenStart(token, value) : 0;
    uint32_t listEnd = value.cursor;
    std::vector<std::u16string> names;
    bool cssWide = false;
    if (result == 0 && !(flags & kError)) {
        // A CSS-wide keyword has to be the whole value, so the loop is skipped for it. In
        // "inherit, Arial" the rest is left for checkValueRemainder.
        if (!part && kind == 44 && isCssWideKeyword(token, 0)) {
            result = 2;
            flags |= kMatched;
            cssWide = true;
        } else if (token.view().empty()) {
            flags |= kError;
        } else {
            flags |= kMatched;
            if (!isCalcVarOrEnv(&declaration, token)) {
                checkFontFamilyToken(declaration, token, 1, 1);
                checkFontFamilyToken(declaration, token, 3, 0);
            }
            // Unquoted words are joined by single spaces in CSS, so a first name written Open
            // Sans is stored as Open Sans and a later "Open Sans" is seen as a repeat. Blanks
            // within quotes belong to the name and are kept.
            names.push_back(token.isQuoted() ? std::u16string(token.view()) : collapsedBlanks(token.view()));
        }
        // Each round reads a comma and the name after it, or stops.
        while (kind == 44 && !cssWide && (flags & kMatched)) {
            const uint32_t beforeComma = value.cursor;
            // Anything but a comma ends the list and is given back. If text other than blanks
            // remains, as in "Arial" "Verdana" with both names quoted, the declaration is marked
            // as lacking a comma.
            if (!nextValueToken(token, value, nullptr, 0) || !isChar(token, u',')) {
                value.cursor = beforeComma;
                for (uint32_t i = beforeComma; i < uint32_t(value.length()); ++i)
                    if (!isBlank(base[i])) {
                        declaration.options |= declopt::kMissingComma;
                        break;
                    }
                break;
            }
            // With nothing after the comma, the cursor goes back in front of it. The names read so
            // far stay matched, and the comma is left for whoever checks the rest of the value.
            if (!nextValueToken(token, value, nullptr, kFamilyLexMode)) {
                value.cursor = beforeComma;
                break;
            }
            // Here a token was read but it is empty, which is an error, unlike a plain end of the
            // value. The blanks before the comma are skipped so that the message points at the
            // comma itself.
            if (token.view().empty()) {
                uint32_t comma = beforeComma;
                while (comma < uint32_t(value.length()) && isBlank(base[comma]))
                    ++comma;
                if (!quiet)
                    printError(433, locationAt(value, base + comma, 0, 1));
                flags |= kError;
                break;
            }
            checkFontFamilyToken(declaration, token, 1, 1);
            checkFontFamilyToken(declaration, token, 3, 0);
            // A repeat only earns a warning and the list stays valid. The search has to come
            // before the name is added, or each name would match itself.
            if (containsNoCase(names, token.view()) && !quiet)
                printWarning(120, locationOfToken(token), StrStoreW(token.view()).getString());
            names.emplace_back(token.view());
            listEnd = value.cursor;
        }
        if (!cssWide)
            listEnd = std::max(listEnd, value.cursor);
    }

    if (flags & kError)
        flags &= ~kMatched;
    if (part) {
        // The end passed to copyRange is the last character itself, hence the minus one: a name at
        // 5 to 9 has firstStart 5 and listEnd 10. The comparison also keeps that subtraction from
        // going below the start.
        if ((flags & kMatched) && listEnd > firstStart)
            copyRange(value, matchedPartText, base + firstStart, base + listEnd - 1);
    } else {
        // Text left over after the list cancels the match, and the value is then reported as
        // invalid below.
        if ((flags & kMatched) && checkValueRemainder(&declaration, value, nullptr, nullptr, kRemainderFlags) != 0)
            flags &= ~kMatched;
        if (flags & kMatched) {
            declaration.flags |= declflag::kValueHandled;
        } else if (!quiet) {
            const StrStoreW written(declaration.valueToken.writtenForm().view());
            printErrorFor(kind == 79 ? 466 : 409, declaration, locationOfToken(declaration.valueToken),
                          written.getString());
        }
    }
    // Only the single-name kind records its name with the interpreter. This does not depend on the
    // matched bit, so a name is recorded even if leftover text made the value invalid.
    if (kind == 79 && valargs->interpreter) {
        for (const std::u16string &name : names)
            if (!isCssWideName(name))
                valargs->interpreter->seenFontNames.add(name);
    }
}

// Reads the value from left to right: a CSS-wide keyword or a system font alone, or else up to
// four optional parts in any order, a size, an optional '/' with a line height, and the family
// list. An error does not stop the reading at once, so one pass can report several problems. With
// kPartOfShorthand the first token must already be in scratchToken, and the verdict is only
// returned in flags.
void StyleCheckerW::checkFontShorthand(int32_t &result, uint32_t &flags, StyleObject &declaration, uint32_t mask,
                                       uint32_t mode)
{
    // The index into both arrays is also the slot in scratchTexts and the bit in seen, so the
    // three must keep the same order. Font-style has to stay first, because the test for "normal"
    // below relies on index 0.
    static constexpr int32_t kOptionalKinds[] = {40, 41, 42, 251};
    static constexpr const char16_t *kOptionalNames[] = {u"font-style", u"font-variant", u"font-weight",
                                                         u"font-stretch"};
    const bool part = mode & compositemode::kPartOfShorthand;
    const bool quiet = isQuiet(declaration);
    StrStoreEx &value = declaration.valueToken;
    StyleTokenW &token = scratchToken;
    const LocationRecord atValue = locationOfToken(declaration.valueToken);
    const StrStoreW written(declaration.valueToken.writtenForm().view());
    result = 0;
    flags = 0;
    if (!part) {
        value.cursor = 0;
        if (!nextValueToken(token, value, nullptr, lexmode::kValue))
            result = -2;
    }
    if (result >= 0 && !part && isCssWideKeyword(token, 0)) {
        result = 2;
        // A system font stands for the complete set of font values, so no size or family is looked
        // for after it.
        flags |= kMatched;
    } else if (result >= 0 && checkValueTokenTypes(declaration, kSystemFonts, mask | 0x1C00) > 0) {
        flags |= kMatched;
    } else if (result >= 0) {
        // The slots are shared members; each will hold the text of a part taken from this value,
        // for the message about a part set twice.
        clearPartSlots(*this);
        int counted = 0;
        int normals = 0;
        uint32_t seen = 0;
        // Each round takes one optional part, or ends them.
        while (counted + normals < 5 && !(flags & kNoMoreTokens)) {
            int which = -1;
            // The first kind that accepts the token wins, so a word valid for several parts goes
            // to the earliest.
            for (int i = 0; i < 4 && which < 0; ++i)
                if (checkCompositeValue(declaration, kOptionalKinds[i], 7) > 0)
                    which = i;
            if (which < 0)
                break;
            // "normal" is valid for several of the parts, so it is counted apart and sets no bit
            // in seen. "normal italic" is therefore not taken for a font-style given twice.
            if (which == 0 && isWord(token, u"normal")) {
                ++normals;
                if (!quiet && withinLimit(u"cssfontnormalkeywordambiguitymessagecount", 5)) {
                    StrStoreW text(u"The \"");
                    text << token.view()
                         << u"\" keyword is not recommended here due to ambiguity reasons and it being unnecessary "
                            u"(because it's the default/initial value). Consider removing this ambiguous and "
                            u"unnecessary keyword. This message is displayed up to 5 times.";
                    post(posttype::kWarning, msgcat::kCss3PlusValue, 2014011001, text, locationOfToken(token));
                }
            } else if (seen & (1u << which)) {
                flags |= kError;
                if (!quiet)
                    reportValueAlreadySet(declaration, nullptr, scratchTexts[which].getString(),
                                          kOptionalNames[which]);
            } else {
                seen |= 1u << which;
                ++counted;
                scratchTexts[which] = StrStoreW(token.view());
            }
            // A size and a family must still follow an optional part, so running out of tokens
            // here is an error and both are reported as missing.
            if (!nextValueToken(token, value, nullptr, lexmode::kValue)) {
                result = -2;
                flags |= kError | kNoMoreTokens;
            }
        }
        // At most four of these words may stand before the size: "normal normal normal normal 12px
        // Arial" gets through with a sum of 4, while a fifth "normal" makes it invalid.
        if (counted + normals >= 5)
            flags |= kError;

        bool sizeMissing = false;
        bool familyMissing = false;
        if (flags & kNoMoreTokens) {
            sizeMissing = familyMissing = true;
        } else if (checkCompositeValue(declaration, 43, 7) <= 0) {
            flags |= kError;
            sizeMissing = true;
        } else if (nextValueToken(token, value, nullptr, lexmode::kValue)) {
            // In "12px/1.5 Arial" the slash is followed by a line height. In "12px Arial" the
            // token read here already belongs to the family and is put back, so that it can be
            // read again in the mode for names.
            if (isChar(token, u'/')) {
                if (!nextValueToken(token, value, nullptr, lexmode::kValue)) {
                    flags |= kError | kNoMoreTokens;
                } else if (checkCompositeValue(declaration, 64, 7) <= 0) {
                    flags |= kError;
                    // Put back so that the family step can try it: the value is already invalid,
                    // but a usable name after the slash spares the message about a missing family.
                    putBack(value, token);
                }
            } else {
                putBack(value, token);
            }
        }
        if (flags & kNoMoreTokens) {
            familyMissing = true;
        } else if (!nextValueToken(token, value, nullptr, 0xB)) {
            flags |= kError | kNoMoreTokens;
            familyMissing = true;
        } else {
            int32_t familyResult = 0;
            uint32_t familyFlags = 0;
            // The list check reads on into the same scratchToken, so a copy is needed to put the
            // first token back if the list fails.
            const StyleTokenW first(token);
            checkFontFamilyList(familyResult, familyFlags, declaration, 44, compositemode::kPartOfShorthand);
            if (familyFlags & kMatched) {
                flags |= kMatched;
            } else {
                flags |= kError;
                putBack(value, first);
                familyMissing = true;
            }
        }
        // Size and family are reported separately, against the whole value, so both messages can
        // appear for one declaration.
        if (!quiet && sizeMissing)
            printError(411, atValue, written.getString());
        if (!quiet && familyMissing)
            printError(412, atValue, written.getString());
    }

    // The family step sets the matched bit even after an earlier error, such as a repeated part,
    // so it has to be cleared here.
    if (flags & kError)
        flags &= ~kMatched;
    if (part)
        return;
    if ((flags & kMatched) && checkValueRemainder(&declaration, value, nullptr, nullptr, kRemainderFlags) != 0)
        flags &= ~kMatched;
    if (flags & kMatched)
        declaration.flags |= declflag::kValueHandled;
    else if (!quiet)
        printErrorFor(410, declaration, atValue, written.getString());
}

// Chooses the check by descriptor name. Four descriptors are compared with a keyword table, and
// font-family goes through checkCompositeValue as kind 79, a single name and not a list. For any
// other name nothing is done and the declaration stays as it was.
void StyleCheckerW::checkFontFaceDescriptor(DeclCheckArgs &args)
{
    if (!args.declaration)
        return;
    StyleObject &declaration = *args.declaration;
    const std::u16string_view name = declaration.nameText();
    const char16_t *const *keywords = nullptr;
    if (cc::equalsNoCase(name, u"font-display"))
        keywords = kFaceDisplays;
    else if (cc::equalsNoCase(name, u"font-stretch"))
        keywords = kFaceStretches;
    else if (cc::equalsNoCase(name, u"font-style"))
        keywords = kFaceStyles;
    else if (cc::equalsNoCase(name, u"font-weight"))
        keywords = kFaceWeights;
    else if (cc::equalsNoCase(name, u"font-family"))
        checkCompositeValue(declaration, 79, 0);
    // The pointer is still null for font-family and for unlisted names, so neither reaches the
    // keyword check.
    if (keywords)
        checkValueToken(declaration, keywords, 0, matchopt::kReportInvalid | matchopt::kDescriptorValue);
}

} // namespace vtl
