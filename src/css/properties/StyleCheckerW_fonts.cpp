// The font family names: one name's spelling and quoting, the size keyword misspellings, and the
// comma-separated list of the font-family property and of the @font-face descriptor.
#include "css/StyleCheckerW.h"
#include "engine/base/EngineFlags.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/StringArrayStore.h"
#include "css/CssCheckFunctions.h"
#include "css/syntax/StyleObject.h"
#include "css/checks/PropertyChecks.h"
#include "css/properties/ShorthandParts.h"
#include "css/syntax/StyleSelectorGroup.h"
#include "css/checks/ValueGrammar.h"
#include "engine/values/CheckStringEx.h"
#include "engine/base/HookVariables.h"
#include "engine/base/StyleCheckHost.h"
#include "language/InterpreterW.h"
#include "messages/MessageCategories.h"
#include "messages/MessagePhrases.h"
#include "messages/generated/CatalogueNumbers.h"
#include "validators/FontNames.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <unordered_set>
#include <vector>

namespace vtl {

namespace {

using namespace parts;

constexpr uint32_t kMatched = listflag::kMatched;
constexpr uint32_t kError = listflag::kError;
constexpr uint32_t kNoMoreTokens = 0x8;
constexpr uint32_t kFamilyLexMode = 0x200B;
constexpr const char16_t *kSystemFonts[] = {u"caption",       u"icon",       u"menu", u"message-box",
                                            u"small-caption", u"status-bar", u""};

constexpr const char16_t *kFaceDisplays[] = {u"auto", u"block", u"swap", u"fallback", u"optional", u""};
constexpr const char16_t *kFaceStretches[] = {
    u"normal",        u"ultra-condensed", u"extra-condensed", u"condensed",      u"semi-condensed",
    u"semi-expanded", u"expanded",        u"extra-expanded",  u"ultra-expanded", u""};
constexpr const char16_t *kFaceStyles[] = {u"normal", u"italic", u"oblique", u""};
constexpr const char16_t *kFaceWeights[] = {u"normal", u"bold", u"100", u"200", u"300", u"400",
                                            u"500",    u"600",  u"700", u"800", u"900", u""};

bool isGenericOrSystem(std::u16string_view name)
{
    return isGenericFontFamily(name) || isSystemFontName(name);
}

// Words that each begin with a letter and go on with ASCII letters, digits and '-', one blank run
// between words and none at the end.
bool isPlainWordRun(std::u16string_view name)
{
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
    for (size_t at = 0; at + kAriel.size() <= text.size(); ++at) {
        if (!cc::equalsNoCase(text.substr(at, kAriel.size()), kAriel))
            continue;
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
        if (blank && !out.empty())
            out += u' ';
        blank = false;
        out += c;
    }
    return out;
}

bool isCssWideName(std::u16string_view name)
{
    for (std::u16string_view word : {u"inherit", u"initial", u"unset", u"revert", u"revert-layer"})
        if (cc::equalsNoCase(name, word))
            return true;
    return false;
}

// The names of one font-family list: each distinct name (ASCII case folded) is known once, and
// the first of them are kept for the checks of the whole list, so a list of a million names costs
// a lookup each and holds what its distinct names take.
class FamilyNames {
public:
    // Adds the name; false when an equal one came before.
    bool add(std::u16string &&name)
    {
        if (seen_.contains(std::u16string_view(name))) {
            duplicate_ = std::move(name);
            last_ = &duplicate_;
            return false;
        }
        // The set keeps views of the names, which neither store moves: the kept ones are
        // reserved at once, the rest are in a deque.
        if (kept_.size() < kKept) {
            kept_.reserve(kKept);
            last_ = &kept_.emplace_back(std::move(name));
        } else {
            last_ = &rest_.emplace_back(std::move(name));
        }
        seen_.insert(std::u16string_view(*last_));
        return true;
    }
    bool empty() const noexcept { return kept_.empty(); }
    const std::vector<std::u16string> &kept() const noexcept { return kept_; }
    // The name written last; the list must not be empty.
    const std::u16string &last() const noexcept { return *last_; }

private:
    struct NoCaseHash {
        size_t operator()(std::u16string_view text) const noexcept
        {
            uint64_t hash = 14695981039346656037ull;
            for (const char16_t c : text)
                hash = (hash ^ cc::asciiLower(c)) * 1099511628211ull;
            return size_t(hash);
        }
    };
    struct NoCaseEqual {
        bool operator()(std::u16string_view a, std::u16string_view b) const noexcept { return cc::equalsNoCase(a, b); }
    };
    static constexpr size_t kKept = 100;
    std::unordered_set<std::u16string_view, NoCaseHash, NoCaseEqual> seen_;
    std::vector<std::u16string> kept_;
    std::deque<std::u16string> rest_;
    std::u16string duplicate_;
    const std::u16string *last_ = nullptr;
};

// --- What the configuration's font checks left in the rule language

// An integer result: a text read as a decimal number, a floating-point number rounded; -1 when
// missing.
int32_t resultInt(StyleCheckHost &engine, std::u16string_view name)
{
    const VariableStore *value = engine.findVariable(name);
    if (value && value->type() == VariableStore::kDouble)
        return int32_t(std::lround(std::clamp(value->doubleValue(), -2147483648.0, 2147483647.0)));
    return hookvar::readInt(value);
}

StrStoreW resultText(StyleCheckHost &engine, std::u16string_view name)
{
    StrStoreW text;
    hookvar::readText(engine.findVariable(name), text);
    return text;
}

// Appends the piece with one blank between, unless either side has one already.
void appendSeparated(StrStoreW &text, std::u16string_view piece)
{
    if (piece.empty())
        return;
    if (text.isNotEmpty() && !isBlank(text.view().back()) && !isBlank(piece.front()))
        text << u" ";
    text << piece;
}

// Checks 20 (fonts that may be missing), 25 (Common Look and Feel) and 21 (families mixed,
// typefaces not recognised) on the distinct names of a font-family list (a name written twice is
// named once), then the advice to end it with a generic family. atList spans the list from its
// first name to its last.
void checkFamilyNames(StyleCheckContext &checker, StyleObject &declaration, const FamilyNames &names,
                      const LocationRecord &atList)
{
    StyleCheckHost &engine = *checker.host;
    if (!engine.interpreterObject() || names.empty())
        return;
    InterpreterW &in = *engine.interpreterObject();
    StringArrayStore list;
    for (const std::u16string &name : names.kept())
        list.add(StrStoreW(name), StringArrayStore::kAppend | StringArrayStore::kNoMaximum);
    ErrorStoreW status;
    const LocationRecord atValue = StyleCheckerW::locationOfToken(declaration.valueToken());
    constexpr int32_t kTakeList = checkstringex::kCallerList;

    if (checkStringExRP(in, status, kTakeList, 20, nullptr, &list) == 0) {
        const int32_t unknown = resultInt(engine, u"checkstringex20unknownlistnum");
        if (unknown >= 1 || resultInt(engine, u"checkstringex20numwebsafe") <= 0) {
            StrStoreW second;
            if (unknown > 0)
                second << u" Not recognized at all (check spelling): "
                       << resultText(engine, u"checkstringex20unknownlist") << u".";
            if (checker.extendedMessages())
                appendSeparated(second, u"If the font(s) are downloaded, then this should be OK.");
            StrStoreW text(u"The following font");
            if (resultInt(engine, u"checkstringex20listnum") != 1)
                text << u"s";
            text << u" may not be available on a significant number of browsers: "
                 << resultText(engine, u"checkstringex20list") << u".";
            appendSeparated(text, second.view());
            appendSeparated(text, resultText(engine, u"checkstringex20extrainfo").view());
            checker.post(unknown > 0 ? findingtype::kWarning : findingtype::kMessage, msgcat::kGenCompat,
                         unknown > 0 ? 2008122901 : 2006051202, text, atValue);
        }
    }
    if (engine.engineValue(60) != 0 && checkStringExRP(in, status, kTakeList, 25, nullptr, &list) == 0)
        checker.post(uint32_t(resultInt(engine, u"checkstringex25msgtype")), msgcat::kClf20,
                     resultInt(engine, u"checkstringex25msgid"), resultText(engine, u"checkstringex25msg"), atList);
    if (checkStringExRP(in, status, kTakeList, 21, nullptr, &list) == 0)
        checker.post(uint32_t(resultInt(engine, u"checkstringex21msgtype")), msgcat::kGeneral, 2006051902,
                     resultText(engine, u"checkstringex21msg"), atValue);

    const std::u16string &last = names.last();
    if (resultInt(engine, u"checkstringex21recgenlast") != 1 || isGenericFontFamily(last) ||
        !checker.withinLimit(u"cssnogenfontfamily_msgcount", 10))
        return;
    StrStoreW text(u"A generic font family name should usually be specified as the last font family name. ");
    const bool fixed = cc::equalsNoCase(last, u"fixed");
    if (fixed)
        text << u"Note: \"" << last << u"\" should probably be \"monospace\" (without the quotes). ";
    else if (checker.extendedMessages())
        text << u"If the preceding font family names are not available then the browser should fall back to the "
                u"generic font family name. The generic font family names are serif, sans-serif, cursive, fantasy, "
                u"and monospace. Be sure not to use quotes around generic font family names. ";
    text << phrase::kShownUpTo10TimesText;
    checker.post(findingtype::kWarning, msgcat::kStyle, fixed ? 2017021600 : 1020715165, text, atList);
}

} // namespace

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
        printError(errnum::kError_448, at, message.getString());
        return;
    }
    if (kind == 3) {
        if (!token.isQuoted() || text.empty() || !(isBlank(text.back()) || isBlank(text.front())))
            return;
        const StrStoreW name(text);
        const char16_t *mark =
            (token.tokenFlags & StyleTokenW::kDoubleQuoted) == StyleTokenW::kDoubleQuoted ? u"\"" : u"'";
        if (limitReached() || valueErrorVouched(-1, 457))
            return;
        host->messageLocationRecord() = at;
        host->printErrorSimple(errnum::kFoundPrecedingTrailingWhiteSpaceCharacter, &host->messageLocationRecord(),
                               name.getString(), mark, 0, 0, nullptr);
        return;
    }
    if (kind != 1 || text.empty())
        return;
    const StrStoreW name(text);
    if (!token.isQuoted()) {
        if (isCalcVarOrEnv(&declaration, token))
            return;
        if (!isPlainWordRun(text) && !isGenericOrSystem(text)) {
            printError(errnum::kFontFamilyNameShouldQuotationMarks, at, name.getString());
        } else if (hasBlank(text) && withinLimit(u"fontfamilynamecontainsspaceswarning_msgcount", 3)) {
            StrStoreW message(u"The font family name \"");
            message << text
                    << u"\" contains one or more space characters. It's recommended that font family names that "
                       u"contain space characters be enclosed in quotation marks.";
            if (!declaration.selectorGroup || declaration.selectorGroup->isStyleAttribute())
                message << u" For \"style\" attributes, use single quotes when the attribute value is in double "
                           u"quotes and vice versa.";
            message << u" " << phrase::kShownUpTo3TimesText;
            post(findingtype::kWarning, msgcat::kGeneral, 2011101806, message, at);
        }
    } else {
        for (char16_t c : text)
            if (c == u',') {
                printError(errnum::kFontFamilyNameContainsCommaSure, at, name.getString());
                break;
            }
        if (isGenericOrSystem(text))
            printWarning(warnnum::kGenericFontFamilyNameEnclosedQuotation, at, name.getString());
    }
    if ((options & fontname::kArielCheck) && hasArielWord(text))
        printWarning(warnnum::kFontNameArialMisspelledArielCorrect, at, name.getString());
}

void StyleCheckerW::checkFontFamilyList(int32_t &result, uint32_t &flags, StyleObject &declaration, int32_t kind,
                                        uint32_t mode)
{
    const bool part = mode & compositemode::kPartOfShorthand;
    const bool quiet = isQuiet(declaration);
    StrStoreEx &value = declaration.valueToken();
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
    const uint32_t firstStart = result == 0 ? tokenStart(token, value) : 0;
    uint32_t listEnd = value.cursor;
    FamilyNames names;
    bool cssWide = false;
    if (result == 0 && !(flags & kError)) {
        if (!part && kind == 44 && isCssWideKeyword(token, 0)) {
            result = 2;
            flags |= kMatched;
            cssWide = true;
        } else if (token.view().empty()) {
            flags |= kError;
        } else {
            flags |= kMatched;
            // A var() stands for names unknown here: no typeface to judge.
            if (!isCalcVarOrEnv(&declaration, token)) {
                checkFontFamilyToken(declaration, token, 1, fontname::kArielCheck);
                checkFontFamilyToken(declaration, token, 3, 0);
                names.add(token.isQuoted() ? std::u16string(token.view()) : collapsedBlanks(token.view()));
            }
        }
        // Each round reads a comma and the name after it, or stops.
        while (kind == 44 && !cssWide && (flags & kMatched)) {
            const uint32_t beforeComma = value.cursor;
            if (!nextValueToken(token, value, nullptr, 0) || !isChar(token, u',')) {
                value.cursor = beforeComma;
                for (uint32_t i = beforeComma; i < uint32_t(value.length()); ++i)
                    if (!isBlank(base[i])) {
                        declaration.options |= declopt::kMissingComma;
                        break;
                    }
                break;
            }
            if (!nextValueToken(token, value, nullptr, kFamilyLexMode)) {
                value.cursor = beforeComma;
                break;
            }
            if (token.view().empty()) {
                uint32_t comma = beforeComma;
                while (comma < uint32_t(value.length()) && isBlank(base[comma]))
                    ++comma;
                if (!quiet)
                    printError(errnum::kMissingFontFamilyNameAfterComma, locationAt(value, base + comma, 0, 1));
                flags |= kError;
                break;
            }
            checkFontFamilyToken(declaration, token, 1, fontname::kArielCheck);
            checkFontFamilyToken(declaration, token, 3, 0);
            if (!isCalcVarOrEnv(&declaration, token) && !names.add(std::u16string(token.view())) && !quiet)
                printWarning(warnnum::kFontFamilyNameSpecifiedMoreThan, locationOfToken(token),
                             StrStoreW(token.view()).getString());
            listEnd = value.cursor;
        }
        if (!cssWide)
            listEnd = std::max(listEnd, value.cursor);
    }

    if (flags & kError)
        flags &= ~kMatched;
    if (part) {
        if ((flags & kMatched) && listEnd > firstStart)
            copyRange(value, matchedPartText, base + firstStart, base + listEnd - 1);
    } else {
        if ((flags & kMatched) && checkValueRemainder(&declaration, value, nullptr, nullptr, kRemainderFlags) != 0)
            flags &= ~kMatched;
        if (flags & kMatched) {
            declaration.flags |= declflag::kValueHandled;
        } else if (!quiet) {
            const StrStoreW written(declaration.valueToken().writtenForm().view());
            printErrorFor(kind == 79 ? errnum::kValueFontFamilyPropertyInvalid_466
                                     : errnum::kValueFontFamilyPropertyInvalid_409,
                          declaration, locationOfToken(declaration.valueToken()), written.getString());
        }
    }
    if (kind == 79 && host->interpreterObject()) {
        for (const std::u16string &name : names.kept())
            if (!isCssWideName(name))
                host->interpreterObject()->seenFontNames.add(name);
    } else if (kind == 44 && !names.empty() && !quiet) {
        uint32_t end = std::min(listEnd, uint32_t(value.length()));
        while (end > firstStart && isBlank(base[end - 1]))
            --end;
        checkFamilyNames(*this, declaration, names, locationAt(value, base + firstStart, 0, int32_t(end - firstStart)));
    }
}

void StyleCheckerW::checkFontShorthand(int32_t &result, uint32_t &flags, StyleObject &declaration, uint32_t mask,
                                       uint32_t mode)
{
    static constexpr int32_t kOptionalKinds[] = {40, 41, 42, 251};
    static constexpr const char16_t *kOptionalNames[] = {u"font-style", u"font-variant", u"font-weight",
                                                         u"font-stretch"};
    const bool part = mode & compositemode::kPartOfShorthand;
    const bool quiet = isQuiet(declaration);
    StrStoreEx &value = declaration.valueToken();
    StyleTokenW &token = scratchToken;
    const LocationRecord atValue = locationOfToken(declaration.valueToken());
    const StrStoreW written(declaration.valueToken().writtenForm().view());
    result = 0;
    flags = 0;
    if (!part) {
        value.cursor = 0;
        if (!nextValueToken(token, value, nullptr, lexmode::kValue))
            result = -2;
    }
    if (result >= 0 && !part && isCssWideKeyword(token, 0)) {
        result = 2;
        flags |= kMatched;
    } else if (result >= 0 && checkValueTokenTypes(declaration, kSystemFonts, mask | 0x1C00) > 0) {
        flags |= kMatched;
    } else if (result >= 0) {
        clearPartSlots(*this);
        int counted = 0;
        int normals = 0;
        uint32_t seen = 0;
        // Each round takes one optional part, or ends them.
        while (counted + normals < 5 && !(flags & kNoMoreTokens)) {
            int which = -1;
            for (int i = 0; i < 4 && which < 0; ++i)
                if (checkCompositeValue(declaration, kOptionalKinds[i], compositemode::kQuietPart) > 0)
                    which = i;
            if (which < 0)
                break;
            if (which == 0 && isWord(token, u"normal")) {
                ++normals;
                if (!quiet && withinLimit(u"cssfontnormalkeywordambiguitymessagecount", 5)) {
                    StrStoreW text(u"The \"");
                    text << token.view()
                         << u"\" keyword is not recommended here due to ambiguity reasons and it being unnecessary "
                            u"(because it's the default/initial value). Consider removing this ambiguous and "
                            u"unnecessary keyword. This message is displayed up to 5 times.";
                    post(findingtype::kWarning, msgcat::kCss3PlusValue, 2014011001, text, locationOfToken(token));
                }
            } else if (seen & (1u << which)) {
                flags |= kError;
                if (!quiet)
                    reportValueAlreadySet(declaration, nullptr, scratchTexts[which].getString(), kOptionalNames[which]);
            } else {
                seen |= 1u << which;
                ++counted;
                scratchTexts[which] = StrStoreW(token.view());
            }
            if (!nextValueToken(token, value, nullptr, lexmode::kValue)) {
                result = -2;
                flags |= kError | kNoMoreTokens;
            }
        }
        if (counted + normals >= 5)
            flags |= kError;

        bool sizeMissing = false;
        bool familyMissing = false;
        if (flags & kNoMoreTokens) {
            sizeMissing = familyMissing = true;
        } else if (checkCompositeValue(declaration, 43, compositemode::kQuietPart) <= 0) {
            flags |= kError;
            sizeMissing = true;
        } else if (nextValueToken(token, value, nullptr, lexmode::kValue)) {
            if (isChar(token, u'/')) {
                if (!nextValueToken(token, value, nullptr, lexmode::kValue)) {
                    flags |= kError | kNoMoreTokens;
                } else if (checkCompositeValue(declaration, 64, compositemode::kQuietPart) <= 0) {
                    flags |= kError;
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
        if (!quiet && sizeMissing)
            printError(errnum::kValueFontPropertyAppearsMissingRequired_411, atValue, written.getString());
        if (!quiet && familyMissing)
            printError(errnum::kValueFontPropertyAppearsMissingRequired_412, atValue, written.getString());
    }

    if (flags & kError)
        flags &= ~kMatched;
    if (!part) {
        if ((flags & kMatched) && checkValueRemainder(&declaration, value, nullptr, nullptr, kRemainderFlags) != 0)
            flags &= ~kMatched;
        if (flags & kMatched)
            declaration.flags |= declflag::kValueHandled;
        else if (!quiet)
            printErrorFor(errnum::kValueFontPropertyInvalid, declaration, atValue, written.getString());
    }
    if ((flags & kMatched) && (declaration.flags & declflag::kCss3Value) && !quiet && programFlag(610) &&
        withinLimit(u"css3font_msgcount", 3)) {
        StrStoreW text(u"[610] The \"");
        text << declaration.nameText()
             << u"\" property has a CSS3 value that is not valid for CSS 2.1. Some browsers may not support this "
                u"value. "
             << phrase::kShownUpTo3TimesText;
        post(findingtype::kMessage, msgcat::kCss3PlusValue, 2009111806, text, atValue);
    }
}

void StyleCheckerW::checkFontFaceDescriptor(DeclCheckArgs &args)
{
    if (!args.declaration)
        return;
    StyleObject &declaration = *args.declaration;
    // The older checks run under the gate: what the descriptor's grammar of today takes (weight,
    // stretch and oblique ranges, tech(), format keywords) draws no error from them.
    const ValueGateScope gate(*this, declaration);
    const int32_t id = declaration.propertyId;
    auto is = [id](std::u16string_view descriptor) {
        int32_t known = 0;
        return id != 0 && StyleObject::lookupPropertyId(known, descriptor, vendorkind::kNone) == id;
    };
    constexpr uint32_t kKeywordOptions = matchopt::kReportInvalid | matchopt::kDescriptorValue;
    if (is(u"font-display")) {
        checkValueToken(declaration, kFaceDisplays, 0, kKeywordOptions);
    } else if (is(u"font-family")) {
        checkCompositeValue(declaration, 79, 0);
    } else if (is(u"font-feature-settings")) {
        checkFontFeatureSettings(args);
    } else if (is(u"font-size")) {
        // Taken as it is.
    } else if (is(u"font-stretch")) {
        checkValueToken(declaration, kFaceStretches, 0, kKeywordOptions);
    } else if (is(u"font-style")) {
        checkValueToken(declaration, kFaceStyles, 0, kKeywordOptions);
    } else if (is(u"font-variant")) {
        checkPropertyValue(declaration, matchFontVariantValue, 2011101906, -2011101907,
                           frameflag::kNoCssWideKeywords | frameflag::kValueLevelNotes);
    } else if (is(u"font-variation-settings")) {
        checkFontVariationSettings(args);
    } else if (is(u"font-weight")) {
        checkValueToken(declaration, kFaceWeights, 0, kKeywordOptions);
        checkThinFontWeight(declaration);
    } else if (is(u"panose-1")) {
        checkPropertyValue(declaration, matchPanose1Value, 2014112000, 0,
                           frameflag::kNoPropertyNote | frameflag::kGenericInvalidReport);
    } else if (is(u"src")) {
        checkPropertyValue(declaration, matchFontFaceSrcValue, 2014100603, 0,
                           frameflag::kNoPropertyNote | frameflag::kGenericInvalidReport);
    } else if (is(u"unicode-range")) {
        checkPropertyValue(declaration, matchUnicodeRangeValue, 2013102500, -2013102501,
                           frameflag::kNoCssWideKeywords | frameflag::kValueLevelNotes);
    } else if (grammar::descriptorGrammar(u"@font-face", declaration.lowerCaseName().view())) {
        // The descriptors of today without an older check (size-adjust, ascent-override, ...).
        checkDescriptorOfToday(args);
    } else {
        isCss2FontFaceDescriptor(args);
    }
}

} // namespace vtl
