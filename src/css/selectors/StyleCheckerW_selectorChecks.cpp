// The checks of a parsed rule's selectors: each compound selector's element name, attribute
// selectors, classes and ids against the configuration and the CSS name rules; the narrow
// selectors of @keyframes and @page; a "font-face" rule without its "@". In HTML documents the
// names the selectors use are collected for the end-of-document notes on unused names.
#include "css/StyleCheckerW.h"
#include "engine/base/EngineFlags.h"

#include "config/CfgStore.h"
#include "core/CharClass.h"
#include "core/NumberSyntax.h"
#include "core/OutsideLinks.h"
#include "css/syntax/StyleSelectorGroup.h"
#include "engine/base/DocTypeFlags.h"
#include "engine/base/StyleCheckHost.h"
#include "language/VariableArray.h"
#include "messages/MessageCategories.h"
#include "messages/generated/CatalogueNumbers.h"
#include "options/OptionFlags.h"

#include <charconv>
#include <span>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace vtl {

namespace {

// The group in hand is one that AMP's runtime writes.
bool ampRuntimeInHand(const StyleCheckerW &checker)
{
    // With no group in hand the answer is false, so callers then treat the selector as part of an
    // ordinary rule: its names are looked up and may be collected.
    return checker.groupInHand && (checker.groupInHand->ampRuntime & StyleSelectorGroup::kAmpRuntime);
}

// Element names a type selector may use though the tag table may not hold them.
constexpr std::u16string_view kSelectorObsoleteElementNames[] = {
    u"acronym",  u"applet",   u"basefont", u"bgsound",  u"big",     u"blink",    u"center",    u"command",
    u"dir",      u"font",     u"frame",    u"frameset", u"isindex", u"keygen",   u"listing",   u"marquee",
    u"menuitem", u"multicol", u"nextid",   u"nobr",     u"noembed", u"noframes", u"plaintext", u"rb",
    u"rtc",      u"spacer",   u"strike",   u"tt",       u"xmp",
};

// checkPageSelector uses this list twice: to accept a name after one colon, and to recognise the
// same name after two colons, where it suggests the one-colon form.
constexpr std::u16string_view kPageSelectorPseudoNames[] = {u"blank", u"first", u"left", u"right"};

bool isOneOfNoCase(std::u16string_view name, std::span<const std::u16string_view> names)
{
    for (const std::u16string_view n : names)
        if (cc::equalsNoCase(name, n))
            return true;
    return false;
}

bool holdsNonAscii(std::u16string_view text)
{
    // A quick filter ahead of the NFC test: text made up of ASCII alone is already in Form C, so
    // most names need no normalization check.
    for (const char16_t c : text)
        if (c >= 0x80)
            return true;
    return false;
}

// The tokens of a list in order, absent entries passed over.
template <class Visit>
void forEachToken(const std::unique_ptr<PointerArrayManagerT<StyleTokenW>> &list, Visit &&visit)
{
    for (int32_t i = 0; list && i < list->inarray; ++i)
        if (StyleTokenW *token = list->items[i])
            visit(*token);
}

// What sets the class and id steps apart.
struct NameListKind {
    // Key of the counter given to withinLimit. Classes and IDs have different keys, so each kind
    // has its own allowance of three messages.
    const char16_t *nfcCounter;
    int32_t nfcMsgId;
    const char16_t *nfcText;
    int32_t charsWarning;
    int32_t repeatWarning;
    // A pointer to a member, not to a store: the tables below are constants, and the checker whose
    // store is filled is supplied at the point of use.
    VariableStore StyleCheckerW::*names;
};
// The fields are filled by position, and the last two numbers do not run the same way in both
// tables: classes use 115 for bad characters and 114 for repeats, IDs use 116 and 117. Swapping
// them would exchange the two warnings.
constexpr NameListKind kClassNames = {u"cssclassselnotNFC_msgcount",
                                      2017010304,
                                      u"This class selector is not in Unicode Normalization Form C (NFC) as "
                                      u"recommended by the W3C.",
                                      115,
                                      114,
                                      &StyleCheckerW::declaredClassNames};
constexpr NameListKind kIdNames = {u"cssIDselnotNFC_msgcount",
                                   2017010305,
                                   u"This ID selector is not in Unicode Normalization Form C (NFC) as recommended by "
                                   u"the W3C.",
                                   116,
                                   117,
                                   &StyleCheckerW::declaredIds};

// The findings of the parts a keyframe or page selector may not have.
struct NarrowSelectorTexts {
    // Filled by position at the two calls of reportNarrowSelectorParts, in the order attribute,
    // class, ID, with each number directly before its text.
    int32_t attributeId;
    const char16_t *attributeText;
    int32_t classId;
    const char16_t *classText;
    int32_t idId;
    const char16_t *idText;
};

// Works in three steps: a warning on escapes in the name as written, a lookup of the name, then
// the errors for an unknown one. The escape warning comes first, so it does not depend on the
// outcome of the lookup.
void checkTypeSelector(StyleCheckerW &checker, StyleSelectorSimple &s, bool collect)
{
    const StrStoreW &type = s.typeSelector();
    const std::u16string_view name = type.view();
    if (const StrStoreW *asWritten = s.typeAsWritten()) {
        const std::u16string_view written = asWritten->view();
        // An escaped colon is accepted, as it is the way to write a prefixed name: "v\:shape"
        // passes, while a backslash in a name without "\:" is warned about. withinLimit stands
        // last so that it is asked only when there is something to report.
        if (written.find(u'\\') != std::u16string_view::npos && written.find(u"\\:") == std::u16string_view::npos &&
            checker.withinLimit(u"csselementnamecontainsescapedchar_msgcount", 3))
            checker.printWarning(warnnum::kElementNames, s.typeLocation(), type.getString(), asWritten->getString());
    }
    // A compound such as ".note" has no type selector, and "*" names no element, so neither is
    // looked up or collected.
    if (name.empty() || name == u"*")
        return;
    // One of three tests is enough: the configured tag table, the obsolete names above, or a colon
    // in the name, which marks a prefixed element. Without a configuration store the first test
    // fails and the other two decide alone.
    const bool known = (checker.host->configurationStore() &&
                        checker.host->configurationStore()->findFirstByName(CfgStore::kTagNames, name) >= 0) ||
                       isOneOfNoCase(name, kSelectorObsoleteElementNames) ||
                       name.find(u':') != std::u16string_view::npos;
    // This comes before the return for known names, so unknown element names are collected as
    // well.
    if (collect)
        checker.declaredTypeSelectors.addStringToSet(name);
    if (known)
        return;
    const LocationRecord where = s.typeLocation();
    checker.printError(errnum::kElementNotKnownElementSelector, where, type.getString());
    // Start of a style tag read as a selector: "<STYLE>" matches on its first six characters and
    // gets this hint in addition to the unknown-element error.
    if (name.size() >= 6 && cc::equalsNoCase(name.substr(0, 6), u"<style"))
        checker.printError(errnum::kAppearsYouMayTryingUseStyle, where);
}

void checkAttributeSelectors(StyleCheckerW &checker, StyleSelectorSimple &s)
{
    for (int32_t i = 0; s.attributes() && i < s.attributes()->inarray; ++i) {
        if (checker.limitReached())
            return;
        StyleAttributeSelector *attribute = s.attributes()->items[i];
        // An attribute without a name is passed over whole, so its operator is not judged either.
        if (!attribute || attribute->name.isEmpty())
            continue;
        StyleTokenW &name = attribute->name;
        // The advice on "lang" takes the place of the lookup. Because the limit is tested inside
        // this branch, a fourth "lang" selector gets no message at all instead of falling through
        // to the unrecognized-attribute warning.
        if (cc::equalsNoCase(name.view(), u"lang")) {
            if (checker.withinLimit(u"cssattsel_lang_msgcount", 3)) {
                StrStoreW text(u"Consider using the \":lang\" psuedo-class over the \"lang\" attribute selector for "
                               u"language-specific styles. Visit ");
                text << outsidelink::kCssLangSelector
                     << u" for more information. This message is displayed up to 3 times.";
                checker.post(findingtype::kMessage, msgcat::kStyle, 2019012300, text,
                             StyleCheckerW::locationOfToken(name));
            }
        } else if (!(checker.host->configurationStore() &&
                     checker.host->configurationStore()->isKnownAttributeName(name)) &&
                   !ampRuntimeInHand(checker)) {
            checker.printWarning(warnnum::kAttributeNotRecognizedAttributeMisspelledMessage,
                                 StyleCheckerW::locationOfToken(name), name.getString());
        }
        // A selector that tests for presence alone, such as [title], has no operator, so nothing
        // is left to check.
        if (!attribute->operatorText)
            continue;
        const std::u16string_view op = attribute->operatorText->view();
        if (op == u"=" || op == u"~=" || op == u"|=")
            continue;
        if (op == u"^=" || op == u"$=" || op == u"*=") {
            // The conditions decide whether the one-time note is shown, not whether the operator
            // is valid. The "continue" below stands outside them, so these operators never reach
            // the error at the end of the loop.
            if (checker.host->isCheckNumberClear() && checker.withinLimit(u"css3asteriskequalattsel_msgcount", 1)) {
                StrStoreW text;
                checker.host->appendCheckNumberPrefix(text);
                text << u"The \"^=\", \"$=\", and \"*=\" attribute selectors are new CSS3 substring matching "
                        u"attribute selectors but are supported by many current browsers like Firefox 2+, IE7+, and "
                        u"Opera 9+. This message is displayed only once.";
                checker.post(findingtype::kMessage, msgcat::kCss3Plus, 2007103000, text,
                             StyleCheckerW::locationOfText(*attribute->operatorText));
            }
            continue;
        }
        // What remains is neither a CSS2 nor a substring operator; "!=" for example ends here.
        checker.printError(errnum::kNotValidCssAttributeSelectorOperator,
                           StyleCheckerW::locationOfText(*attribute->operatorText),
                           attribute->operatorText->getString());
    }
}

// Where a class or ID stands, and whether its text as written is a plain name.
LocationRecord whereIs(const StyleTokenW &token)
{
    // The overloads of whereIs and isPlainName hide the difference between the two token types, so
    // that one template can check classes and IDs alike.
    return StyleCheckerW::locationOfToken(token);
}
LocationRecord whereIs(const StyleClassName &name)
{
    return name.where;
}
bool isPlainName(StyleCheckerW &checker, const StyleTokenW &token)
{
    // Mode 7 includes 0x4, so the name is taken from the token and the empty text argument is
    // ignored. It also satisfies the 0x6 test for the underscore note, and with 0x8 unset an
    // opening parenthesis makes the name invalid.
    return checker.checkClassOrIdName(&token.writtenForm(), {}, 7);
}
bool isPlainName(StyleCheckerW &checker, const StyleClassName &name)
{
    // A class name carries its own location, which is passed along because there is no token to
    // take it from. The form as written is tested, so an escape shows up as a character that is
    // not plain.
    return checker.checkClassOrIdName(name.writtenForm().view(), name.where, 7);
}

// The names are at(0) .. at(count - 1).
template <class T, class At>
void checkClassOrIdList(StyleCheckerW &checker, int32_t count, At &&at, const NameListKind &kind, bool nfcChecks,
                        bool collect)
{
    // Must precede the vector below, where a negative count cast to size_t would become a huge
    // size.
    if (count <= 0)
        return;
    // The later tokens that repeat an earlier one (same text ignoring case, both quoted or
    // neither), by the index of its first occurrence; each group is reported at that index.
    std::unordered_map<std::u16string, std::vector<int32_t>> sameName;
    // Holds pointers to values inside the map. That works because an unordered_map keeps its
    // elements in place when it grows; a container that moves its elements would leave these
    // pointers dangling.
    std::vector<std::vector<int32_t> *> groupOf(size_t(count), nullptr);
    // A single name cannot repeat, so no groups are built and groupOf keeps its null entry.
    if (count > 1) {
        for (int32_t i = 0; i < count; ++i) {
            const T *token = at(i);
            if (!token)
                continue;
            // The first character separates quoted from unquoted names. For the names foo, bar,
            // Foo, all unquoted, the keys are "-foo", "-bar", "-foo", which gives the groups {0,
            // 2} and {1}.
            std::u16string key(1, token->isQuoted() ? u'q' : u'-');
            // Only ASCII letters are folded, so names that differ in the case of an accented
            // letter count as different.
            for (const char16_t c : token->view())
                key += cc::asciiLower(c);
            std::vector<int32_t> &members = sameName[std::move(key)];
            members.push_back(i);
            groupOf[size_t(i)] = &members;
        }
    }

    for (int32_t i = 0; i < count; ++i) {
        // Leaving here also ends the collecting, so names after this point are not added to the
        // declared ones.
        if (checker.limitReached())
            return;
        T *token = at(i);
        if (!token)
            continue;
        // The tests run from cheap to costly, and withinLimit comes last so that it is asked only
        // for a name that really fails the NFC test.
        if (nfcChecks && holdsNonAscii(token->view()) && !cc::isNfc(token->view()) &&
            checker.withinLimit(kind.nfcCounter, 3)) {
            StrStoreW text(kind.nfcText);
            if (checker.extendedMessages())
                text << u" Visit " << outsidelink::kHtmlCssNormalization << u" for more information.";
            text << u" This message is displayed up to 3 times.";
            checker.post(findingtype::kWarning, msgcat::kStyle, kind.nfcMsgId, text, whereIs(*token));
        }
        // A name is either warned about or collected, not both: one that is not plain stays out of
        // the declared names.
        if (!isPlainName(checker, *token))
            checker.printWarning(kind.charsWarning, whereIs(*token), token->getString());
        else if (collect)
            (checker.*kind.names).addStringToSet(token->view());

        // The entry is null for an absent token or a lone name. Otherwise the group is handled at
        // its first index only: with {0, 2}, index 0 reports token 2, and index 2 is skipped
        // because the front is 0.
        const std::vector<int32_t> *members = groupOf[size_t(i)];
        if (!members || members->front() != i)
            continue;
        for (size_t m = 1; m < members->size(); ++m) {
            T &repeat = *at((*members)[m]);
            // The mark is kept on the token itself, so one that was reported before does not get
            // the warning a second time if it is checked again.
            if (repeat.marks & T::kRepeatReported)
                continue;
            checker.printWarning(kind.repeatWarning, whereIs(repeat), repeat.getString());
            repeat.marks |= T::kRepeatReported;
        }
    }
}

// The mere presence of a part is the error here; names and operators are not examined. Attributes
// come first, then classes, then IDs.
void reportNarrowSelectorParts(StyleCheckContext &checker, StyleSelectorSimple &s, const NarrowSelectorTexts &texts)
{
    for (int32_t i = 0; s.attributes() && i < s.attributes()->inarray; ++i) {
        if (checker.limitReached())
            return;
        const StyleAttributeSelector *attribute = s.attributes()->items[i];
        if (attribute && attribute->name.isNotEmpty())
            checker.post(findingtype::kError, msgcat::kGeneral, texts.attributeId, StrStoreW(texts.attributeText),
                         StyleCheckerW::locationOfToken(attribute->name));
    }
    // Generic in its accessor because classes and IDs have different token types. Once the limit
    // is reached, a later call stops at its first turn as well.
    auto report = [&](int32_t count, auto &&at, int32_t msgId, const char16_t *text) {
        for (int32_t i = 0; i < count; ++i) {
            if (checker.limitReached())
                break;
            if (const auto *token = at(i))
                checker.post(findingtype::kError, msgcat::kGeneral, msgId, StrStoreW(text), whereIs(*token));
        }
    };
    const PointerArrayManagerT<StyleTokenW> *ids = s.ids();
    report(
        s.classCount(), [&](int32_t i) { return s.classAt(i); }, texts.classId, texts.classText);
    // A null list gives a count of 0, so the accessor that dereferences it is not called.
    report(
        ids ? ids->inarray : 0, [&](int32_t i) { return ids->items[i]; }, texts.idId, texts.idText);
}

} // namespace

// --- The entries of the pass

void StyleCheckerW::checkStyleSelector(StyleSelectorGroup &group, StyleSelector &selector)
{
    const uint8_t kind = group.contextKind;
    // The block gets a single error for its selector, and its compounds are not checked one by
    // one.
    if (stylectx::isFeatureValueBlock(kind)) {
        // A feature value block of @font-feature-values holds no rules.
        StrStoreW name;
        buildAtRuleName(name, 0, kind);
        StrStoreW text(u"Expected a left curly brace ('{') to start a feature value block for @");
        text << name << u" here; text is not allowed here.";
        post(findingtype::kError, msgcat::kParsing, 2014100801, text, selector.location());
        return;
    }
    for (int32_t i = 0, n = selector.compoundCount(); i < n; ++i)
        if (StyleSelectorSimple *compound = selector.compound(i))
            checkStyleSelectorSimple(compound);
}

void StyleCheckerW::checkFontFaceWithoutAt(StyleSelectorGroup &group)
{
    // The group's entire text has to match, ignoring case, so a longer selector that merely
    // contains the word is left alone.
    if (!cc::equalsNoCase(group.text.view(), u"font-face"))
        return;
    post(findingtype::kError, msgcat::kGeneral, 2015080400,
         StrStoreW(u"Should this be @font-face? Is there a missing '@' character?"), locationOfText(group.text));
}

// --- One compound selector

void StyleCheckerW::checkStyleSelectorSimple(StyleSelectorSimple *simple)
{
    // Exceptions are rethrown with a number in front, and the prefixes stack: a failure inside
    // checkKeyframeSelector leaves here as "2011041197: 2013032500: " followed by its message.
    try {
        if (!simple)
            throw Exception(u"StyleCheckerW::checkStyleSelectorSimple(): sss is nullptr");
        StyleSelectorSimple &s = *simple;
        const StyleSelectorGroup *group = groupInHand;
        // The context picks the rules. @font-face selectors are not checked at all, @keyframes and
        // @page have checks of their own and skip everything below, and without a group the
        // general checks apply.
        if (group) {
            switch (group->contextKind) {
            case stylectx::kFontFace: return;
            case stylectx::kKeyframes: checkKeyframeSelector(s); return;
            case stylectx::kPage: checkPageSelector(s); return;
            default: break;
            }
        }
        // Names are gathered only when all three hold: an HTML document, the option set, and a
        // rule that AMP's runtime did not write.
        const bool collect = (host->docTypeFlags() & doctype::kHtml) &&
                             host->option(optflag::kCaseSensitiveSelectorNames) && !ampRuntimeInHand(*this);
        checkTypeSelector(*this, s, collect);
        checkAttributeSelectors(*this, s);
        const bool nfcChecks = host->option(optflag::kCheckUnicodeNfc);
        checkClassOrIdList<StyleClassName>(
            *this, s.classCount(), [&](int32_t i) { return s.classAt(i); }, kClassNames, nfcChecks, collect);
        const PointerArrayManagerT<StyleTokenW> *ids = s.ids();
        checkClassOrIdList<StyleTokenW>(
            *this, ids ? ids->inarray : 0, [&](int32_t i) { return ids->items[i]; }, kIdNames, nfcChecks, collect);

        if (s.pseudoClasses() && s.pseudoClasses()->inarray > 0) {
            PseudoCheckItem item;
            item.simple = &s;
            checkPseudoClasses(item);
        }
        if (s.pseudoElements() && s.pseudoElements()->inarray > 0)
            checkPseudoElements(s);
        // A selector such as "p::before::after" counts two and gets this error once, whatever the
        // number.
        if (s.pseudoElementCount() >= 2) {
            // Posted also once the warnings are at their limit: it is an error.
            StrStoreW text(u"Only one pseudo-element can be used in a selector. This selector appears to have ");
            text << s.pseudoElementCount() << u" pseudo-elements.";
            // The location is copied into the host's own record and passed from there. That record
            // is shared: checkClassOrIdText falls back on it when it has neither a location nor a
            // token.
            host->messageLocationRecord() = s.location();
            host->addMessage(postoption::kPost | 0x2, 2010012001, findingtype::kError, msgcat::kGeneral, text,
                             &host->messageLocationRecord());
        }
    } catch (const Exception &e) {
        throw Exception(u"2011041197: " + e.message());
    }
}

bool StyleCheckerW::checkClassOrIdName(const StyleTokenW *token, std::u16string_view text, uint32_t mode,
                                       int32_t *underscores)
{
    // Bit 0x4 chooses the source of the name. With it set, a null token gives an empty name, which
    // is then invalid; without it the text is judged, and the token serves merely to locate the
    // note.
    const std::u16string_view name = (mode & 0x4) ? (token ? token->view() : std::u16string_view()) : text;
    return checkClassOrIdText(name, mode, underscores, token, nullptr);
}

bool StyleCheckerW::checkClassOrIdName(std::u16string_view name, const LocationRecord &where, uint32_t mode)
{
    return checkClassOrIdText(name, mode, nullptr, nullptr, &where);
}

bool StyleCheckerW::checkClassOrIdText(std::u16string_view name, uint32_t mode, int32_t *underscores,
                                       const StyleTokenW *token, const LocationRecord *where)
{
    bool valid = false;
    bool underscore = false;
    // The first character must be an ASCII letter or an underscore. "nav_1" is valid, while "1st",
    // "-nav", an empty name and one starting with a non-ASCII letter are not.
    if (!name.empty() && (cc::isAsciiLetter(name[0]) || name[0] == u'_')) {
        valid = true;
        underscore = name[0] == u'_';
        for (size_t i = 1; i < name.size(); ++i) {
            const char16_t c = name[i];
            if (c == u'_') {
                underscore = true;
                continue;
            }
            if (cc::isAsciiLetter(c) || cc::isAsciiDigit(c) || c == u'-')
                continue;
            // With 0x8 set, an opening parenthesis ends the scan as valid and the rest is not
            // looked at: "rgb(0" passes in that mode and fails without it.
            valid = (mode & 0x8) && c == u'(';
            break;
        }
    }
    // Both 0x2 and 0x4 must be set, and the name must be valid, before the one-time note on
    // underscores is considered.
    if ((mode & 0x6) == 0x6 && valid && underscore && host->isCheckNumberClear() &&
        withinLimit(u"cssunderscoreinnameorid_msgcount", 1)) {
        StrStoreW note;
        host->appendCheckNumberPrefix(note);
        note << u"Underscore characters (_) are not allowed in class and ID names in CSS1 but are allowed in CSS2 by "
                u"an early 2001 CSS2 errata document and should be supported in current versions of modern browsers. "
                u"Older browsers like Navigator 4.x and Opera 5 do not support underscores. If old browser support is "
                u"needed, then consider using a hyphen ('-') instead and uncheck the option allowing underscore "
                u"characters in the Styles tab of the Validator Engine Options. This message is displayed only once.";
        post(findingtype::kMessage, msgcat::kCssCompat, 2007092700, note,
             where   ? *where
             : token ? locationOfToken(*token)
                     : host->messageLocationRecord());
    }
    // Written for invalid names too, but covers just the part scanned: "a_b" gives 2, while "a b_"
    // gives 0 because the scan stopped at the space.
    if (underscores)
        *underscores = underscore ? 2 : 0;
    return valid;
}

// --- @keyframes and @page

void StyleCheckerW::checkKeyframeSelector(StyleSelectorSimple &s)
{
    try {
        const StrStoreW &type = s.typeSelector();
        const std::u16string_view name = type.view();
        if (!cc::equalsNoCase(name, u"to") && !cc::equalsNoCase(name, u"from")) {
            // The test for an empty name also protects the "end() - 1" below. An empty name, as in
            // a compound with nothing but a class, goes to the error branch instead.
            if (!name.empty() && isPercentageText(type.getString(), nullptr, 1)) {
                // Digits and at most one point, then the "%".
                const std::string digits(name.begin(), name.end() - 1);
                float value = 0;
                // Parses without regard to the locale. "50%" gives 50 and passes; "100.5%" gives
                // 100.5 and draws the warning.
                std::from_chars(digits.data(), digits.data() + digits.size(), value);
                if (value > 100)
                    post(findingtype::kWarning, msgcat::kGeneral, 2013032506,
                         StrStoreW(u"Keyframes are ignored if their selector is less than 0% or more than 100%."),
                         s.typeLocation());
            } else {
                const LocationRecord where = s.typeLocation();
                printError(errnum::kKeyframeSelectorInvalid, where, type.getString());
                if (name.size() >= 6 && cc::equalsNoCase(name.substr(0, 6), u"<style"))
                    printError(errnum::kAppearsYouMayTryingUseStyle, where);
            }
        }
        reportNarrowSelectorParts(*this, s,
                                  {2013032501, u"Attribute selectors are not valid for keyframe selectors.", 2013032502,
                                   u"Class selectors are not valid for keyframe selectors.", 2013032503,
                                   u"ID selectors are not valid for keyframe selectors."});
        const StrStoreW pseudo(u"Pseudo-classes and pseudo-elements are not valid for keyframe selectors.");
        // Both lists share one text and differ in the message number. The "break" leaves the inner
        // loop only, but the second list then stops at the same limit test.
        for (auto [list, msgId] : {std::pair{s.pseudoClasses(), 2013032504}, {s.pseudoElements(), 2013032505}})
            for (int32_t i = 0; list && i < list->inarray; ++i) {
                if (limitReached())
                    break;
                if (StyleTokenW *token = list->items[i])
                    post(findingtype::kError, msgcat::kGeneral, msgId, pseudo, locationOfToken(*token));
            }
    } catch (const Exception &e) {
        throw Exception(u"2013032500: " + e.message());
    }
}

void StyleCheckerW::checkPageSelector(StyleSelectorSimple &s)
{
    try {
        const StrStoreW &type = s.typeSelector();
        const std::u16string_view name = type.view();
        if (!name.empty() && !StyleTokenW::isIdentifier(name)) {
            StrStoreW text(u"The page selector name \"");
            text << name << u"\" does not appear to be a valid CSS identifier.";
            post(findingtype::kError, msgcat::kGeneral, 2014100208, text, s.typeLocation());
        } else if (name.empty() && !(s.pseudoClasses() && s.pseudoClasses()->inarray > 0)) {
            post(findingtype::kError, msgcat::kGeneral, 2014100209,
                 StrStoreW(u"Expected a valid CSS identifier and/or pseudo-page (like :blank, :first, :left, :right) "
                           u"here. Is it missing?"),
                 s.typeLocation());
        }
        reportNarrowSelectorParts(*this, s,
                                  {2014100205, u"Attribute selectors are not valid for page selectors.", 2014100206,
                                   u"Class selectors are not valid for page selectors.", 2014100207,
                                   u"ID selectors are not valid for page selectors."});
        for (int32_t i = 0; s.pseudoClasses() && i < s.pseudoClasses()->inarray; ++i) {
            if (limitReached())
                break;
            StyleTokenW *token = s.pseudoClasses()->items[i];
            if (!token || isOneOfNoCase(token->view(), kPageSelectorPseudoNames))
                continue;
            StrStoreW text(u"The \":");
            text << token->view()
                 << u"\" pseudo-class in this page selector is not recognized. Valid pseudo-classes include: "
                    u"\":left\", \":right\", \":first\", and \":blank\".";
            // The location is widened by one character to take in the colon; for pseudo-elements
            // below it is widened by two.
            post(findingtype::kError, msgcat::kGeneral, 2014100203, text, locationOfToken(*token).extendBack(1));
        }
        for (int32_t i = 0; s.pseudoElements() && i < s.pseudoElements()->inarray; ++i) {
            if (limitReached())
                break;
            StyleTokenW *token = s.pseudoElements()->items[i];
            if (!token)
                continue;
            LocationRecord where = locationOfToken(*token);
            where.extendBack(2);
            // A page pseudo-class written with two colons gets advice on the right form; other
            // pseudo-elements get the general error.
            if (isOneOfNoCase(token->view(), kPageSelectorPseudoNames)) {
                StrStoreW text(u"Use \":");
                text << token->view() << u"\" (with one colon) instead of \"::" << token->view()
                     << u"\" (with two colons).";
                post(findingtype::kError, msgcat::kGeneral, 2014100204, text, where);
            } else {
                post(findingtype::kError, msgcat::kGeneral, 2014100202,
                     StrStoreW(u"Pseudo-elements are not valid for page selectors."), where);
            }
        }
    } catch (const Exception &e) {
        throw Exception(u"2014100201: " + e.message());
    }
}

// --- The names collected, for the notes on unused names

const VariableStringSet *StyleCheckerW::declaredSelectorNames(int kind) const
{
    // The numbers 0, 1 and 2 stand for elements, classes and IDs, and must stay in step with
    // declaredSelectorLocation. Other values give null, which callers have to expect.
    switch (kind) {
    case 0: return declaredTypeSelectors.stringSet();
    case 1: return declaredClassNames.stringSet();
    case 2: return declaredIds.stringSet();
    default: return nullptr;
    }
}

bool StyleCheckerW::declaredSelectorLocation(int kind, std::u16string_view name, LocationRecord &out) const
{
    const StrStoreW wanted(name);
    StyleSelectorGroup *group = kind == 0   ? findSelectorGroupByElement(wanted)
                                : kind == 1 ? findSelectorGroupByClass(wanted)
                                : kind == 2 ? findSelectorGroupById(wanted)
                                            : nullptr;
    // When no group is found, or the kind is unknown, "out" keeps its former value, so it may be
    // read only after a true result.
    if (!group)
        return false;
    // The location is that of the group's whole selector text, not of the single name within it.
    out = locationOfText(group->text);
    return true;
}

} // namespace vtl
