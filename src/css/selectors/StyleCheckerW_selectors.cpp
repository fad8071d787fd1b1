// Selector groups: a rule's selector text cut into selectors at commas, each selector into
// compound selectors at combinators, each compound selector into its simple selectors, with the
// findings only the reading can see. What the names mean is judged later, once per group.
#include "css/StyleCheckerW.h"
#include "engine/base/EngineFlags.h"

#include "core/CharClass.h"
#include "css/syntax/CssCharTables.h"
#include "css/syntax/StyleObject.h"
#include "css/syntax/StyleSelectorGroup.h"
#include "engine/base/DocTypeFlags.h"
#include "engine/base/StyleCheckHost.h"
#include "messages/MessageCategories.h"
#include "messages/generated/CatalogueNumbers.h"

namespace vtl {

namespace {

using csschar::isSpace;

// The end of the name-like run at p, for the location of a note.
const char16_t *endOfWord(const char16_t *p)
{
    // The run stops at the terminator, white space, '{', ',' or ';'. For "svg|rect, b" the result
    // points at the comma, so the run is 8 characters long.
    while (*p && !isSpace(*p) && *p != u'{' && *p != u',' && *p != u';')
        ++p;
    return p;
}

} // namespace

// Makes the group, gives it flags and context, reads its selectors and only then appends it to
// ssgarray; the caller gets the same pointer back. groupFlags is a set of bits: 1 asks for a style
// attribute's group, 2 marks a selector-list argument, 4 a nested rule, 8 nested declarations.
// With 5 (4 + 1) a style attribute's group is made and kNestedRule is set on it.
StyleSelectorGroup *StyleCheckerW::addSelectorGroup(StyleParseArgs *args, const StrStoreEx *selectorText,
                                                    uint8_t groupFlags)
{
    if (!ssgarray)
        attachStyleLists();
    // Asked a second time because attachStyleLists() may return with the pointer still null, and
    // the append below would then go through a null pointer.
    if (!ssgarray)
        throw Exception(u"StyleCheckerW::addSelectorGroup(): ssgarray is nullptr");
    newTextGeneration();
    // A sheet keeps a group for every rule: it is made in the sheet's store.
    StyleSelectorGroup *made = StyleSelectorGroup::make(textStore, groupFlags & 1);
    // Until append() succeeds nothing but this function holds the group, so a throw from the
    // copying, the reading or the append itself must release it here.
    try {
        StyleSelectorGroup *group = made;
        if (selectorText)
            group->text = *selectorText;
        group->text.cursor = 0;
        // Flags and contextKind must be in place before the reading starts:
        // parseSelectorGroupSteps consults them for the leading-combinator check and for the kind
        // of selector to make, and checkImpliedUniversalSelector keeps quiet for a selector-list
        // argument.
        if (groupFlags & 2)
            group->flags2 |= StyleSelectorGroup::kSelectorListArgument;
        if (groupFlags & 4)
            group->flags2 |= StyleSelectorGroup::kNestedRule;
        if (groupFlags & 8)
            group->flags2 |= StyleSelectorGroup::kNestedDeclarations;
        if (args) {
            group->contextKind = args->contextKind;
            // Both are needed: an AMP document type and the lowest bit of ampExempt. Either alone
            // leaves the group unmarked.
            if ((host->docTypeFlags() & doctype::kAmp) && (args->ampExempt & 1))
                group->ampRuntime |= StyleSelectorGroup::kAmpRuntime;
        }
        // Into the store before the selectors are read: a long one is not held twice meanwhile.
        group->text.settle(textStore);
        parseStyleSelectorGroup(*group);
        // Comes after the reading, when the number of selectors is final.
        settleSlots(group->selectors, textStore);
        ssgarray->append(made);
    } catch (...) {
        // The group may lie in memory taken from textStore, on which a plain delete would be
        // undefined, so the release goes through the array's own item routine.
        PointerArrayItemRelease<StyleSelectorGroup>::release(made);
        throw;
    }
    return made;
}

// Reads the whole of the group's own text; the longer overload also serves a range of some other
// text, for a list that is read in place.
void StyleCheckerW::parseStyleSelectorGroup(StyleSelectorGroup &group)
{
    parseStyleSelectorGroup(group, group.text, 0, uint32_t(group.text.length()));
}

// Reads the range from start up to, but not including, end. An end beyond the text is cut back: 50
// for a text of 12 characters becomes 12. An Exception is thrown again with a number in front of
// its message, so that the stage that failed can be told; other exception types pass through as
// they are.
void StyleCheckerW::parseStyleSelectorGroup(StyleSelectorGroup &group, StrStoreEx &text, uint32_t start, uint32_t end)
{
    try {
        parseSelectorGroupSteps(group, text, start, std::min(end, uint32_t(text.length())));
    } catch (const Exception &e) {
        throw Exception(u"20110411112: " + e.message());
    }
}

// Each pass of the outer loop reads one selector and the separator after it. For ".a, .b > .c" the
// first pass makes a selector with one compound selector and takes the comma, the second makes one
// with two and finds no separator, which ends the reading. Selectors already appended stay in the
// group on an early return.
void StyleCheckerW::parseSelectorGroupSteps(StyleSelectorGroup &group, StrStoreEx &text, uint32_t start, uint32_t end)
{
    // Lives until the reading ends, whichever return is taken: checkImpliedUniversalSelector looks
    // at groupInHand to learn for which group it is called.
    const SelectorGroupInHand inHand(groupInHand, group);
    // A selector list read in place ends at the ')' of its function, where the list items stop.
    const char16_t *const listEnd = text.getString() + end;
    text.cursor = start;
    // The body is empty because readComment itself moves the cursor; the loop ends when no further
    // comment stands before the first selector.
    while (readComment(nullptr, text, nullptr,
                       commentopt::kSpaceBefore | commentopt::kQuiet | commentopt::kSpaceAfter)) {
    }
    // A range with nothing but comments gives a group without selectors, and no message from here.
    if (text.cursor >= end)
        return;
    for (;;) {
        if (limitReached())
            return;
        StyleTokenW selectorText;
        if (!nextValueToken(selectorText, text, nullptr, lexmode::kListItem))
            return;
        // An empty item, as before a stray comma, makes no selector. The pass still goes on to the
        // separator, where the comma is reported.
        if (selectorText.isNotEmpty()) {
            // A rule's selectors stay until the sheet goes: they are made in its store. Those of a
            // selector-list argument go with their group, once it is checked.
            BlockSource *const store = group.argumentDepth > 0 ? nullptr : textStore;
            // Inside a feature value block the selector keeps a location of its own, so a larger
            // kind of record is chosen below. Elsewhere the location is not even worked out.
            const bool placed = stylectx::isFeatureValueBlock(group.contextKind);
            selectorText.cursor = 0;
            const LocationRecord where = placed ? locationOfText(selectorText) : LocationRecord();
            // Nested rules and selector-list arguments are left out because a relative selector is
            // allowed there, as in ":has(> img)".
            if (!(group.flags2 & (StyleSelectorGroup::kNestedRule | StyleSelectorGroup::kSelectorListArgument)) &&
                stylectx::holdsStyleRules(group.contextKind))
                checkLeadingCombinator(selectorText);
            // The first compound selector is read before the selector is made: whether a
            // combinator follows it tells whether the selector needs room for more.
            StyleTokenW firstText;
            const bool first = nextValueToken(firstText, selectorText, nullptr, lexmode::kSelector);
            const uint32_t afterFirst = selectorText.cursor;
            // A relative selector ("> .a > .b") begins with its combinator.
            const bool chain = first && (firstText.isEmpty() || readCombinator(nullptr, selectorText));
            selectorText.cursor = afterFirst;
            StyleSelector *selector = StyleSelector::make(store, chain, placed);
            // Guards just the time before the list holds the selector. Once appended it belongs to
            // the group, and releasing it here as well would free it twice.
            try {
                if (group.selectors.allocated == 0)
                    group.selectors.reserve(2);
                group.selectors.append(selector);
            } catch (...) {
                PointerArrayItemRelease<StyleSelector>::release(selector);
                throw;
            }
            if (placed)
                selector->setLocation(where);
            StrStoreEx combinator;
            // The first pass uses the text already read above; later passes hand over null, so
            // that the next compound selector is read from selectorText. In ".a > .b" pass one
            // adds ".a" and finds ">", pass two adds ".b", finds no combinator and leaves the
            // loop.
            for (StyleTokenW *read = &firstText;; read = nullptr) {
                const bool compound = parseStyleSelectorGroupAux(group, selector, selectorText, read);
                // A combinator joins two compound selectors: none may follow another or end the
                // selector (".a > > .b", ".a >").
                if (!compound && combinator.isNotEmpty()) {
                    // The combinator is the one found by the pass before. It is still empty on the
                    // first pass, so a selector that begins with a combinator is not reported
                    // here. For ".a >" the second pass finds no compound selector while ">" is
                    // held, and ".a" is marked invalid.
                    StrStoreW text(u"Expected a selector after the \"");
                    text << combinator.view()
                         << u"\" combinator. A selector should follow this combinator or the "
                            u"combinator should be removed.";
                    post(findingtype::kError, msgcat::kParsing, 2026121980, text, locationOfText(combinator));
                    // With no compound selector yet, as in "> > .a", the index is -1, for which
                    // compound() returns null.
                    if (StyleSelectorSimple *last = selector->compound(selector->compoundCount() - 1))
                        last->markInvalid();
                }
                // Cleared before each reading so that the test above cannot take an older
                // combinator for the one just met.
                combinator.clear(false);
                if (!readCombinator(&combinator, selectorText))
                    break;
                // The counter is raised last, so a "~" met while isCheckNumberClear() is false
                // does not use up the single message.
                if (combinator.view() == u"~" && host->isCheckNumberClear() &&
                    host->incrementMsgCount(u"css3tildecombinatorused_msgcount") <= 1)
                    post(findingtype::kWarning, msgcat::kCss3Plus, 2010012002,
                         StrStoreW(u"The \"~\" (general sibling combinator) is a CSS3 combinator but not a CSS1 or "
                                   u"CSS 2.1 combinator. Some browsers may not support this combinator. This message "
                                   u"is displayed only once."),
                         locationOfText(combinator));
            }
            skipBlanksAndComments(selectorText);
            // The cursor may stand past the end after the last token, so it is held to the length
            // before it becomes a pointer. The terminator then ends the search for leftover text.
            const char16_t *rest =
                selectorText.getString() + std::min(selectorText.cursor, uint32_t(selectorText.length()));
            while (isSpace(*rest))
                ++rest;
            if (*rest)
                post(findingtype::kError, msgcat::kParsing, 2017041200,
                     StrStoreW(u"Unexpected text after selector. This text should be removed or corrected."),
                     locationAt(selectorText, rest, 0, 1));
            // Every selector of a sheet waits for the check: its texts go to the sheet's store.
            selector->shrinkToFit(store);
        }
        // Kept so that a separator other than a comma can be given back: whoever reads on from
        // text.cursor still finds it there.
        const uint32_t before = text.cursor;
        StyleTokenW separator;
        if (!nextValueToken(separator, text, nullptr, 0))
            return;
        if (separator.view() != u",") {
            text.cursor = before;
            return;
        }
        if (selectorText.isEmpty())
            post(findingtype::kError, msgcat::kParsing, 2014100210,
                 StrStoreW(u"Expected a selector before this comma. A selector should precede this comma or the comma "
                           u"should be removed."),
                 locationOfText(separator));
        // Looks ahead with a pointer of its own, leaving the cursor for the next pass. The bound
        // is listEnd and not the terminator, because the text of a list read in place goes on
        // after the list.
        const char16_t *after = text.getString() + text.cursor;
        while (after < listEnd && isSpace(*after))
            ++after;
        if (after >= listEnd)
            post(findingtype::kError, msgcat::kParsing, 2014100210,
                 StrStoreW(u"Expected a selector after this comma. A selector should follow this comma or the comma "
                           u"should be removed."),
                 locationOfText(separator));
    }
}

// Adds one compound selector to the selector and reads its parts. True means one was added; false
// means there was none, because the text ended or a combinator stands where the compound selector
// should be. A non-null read is used instead of the next token, and the cursor of selectorText is
// then left alone.
bool StyleCheckerW::parseStyleSelectorGroupAux(StyleSelectorGroup &group, StyleSelector *selector,
                                               StrStoreEx &selectorText, StyleTokenW *read)
{
    if (!selector)
        throw Exception(u"StyleCheckerW::parseStyleSelectorGroupAux(): ss is nullptr");
    StyleTokenW next;
    if (!read && !nextValueToken(next, selectorText, nullptr, lexmode::kSelector))
        return false;
    StyleTokenW &compoundText = read ? *read : next;
    if (compoundText.isEmpty())
        return false;
    // A rule's compound selectors stay until the sheet goes: they are made in its store. Those of
    // a selector-list argument go with their group, once it is checked.
    StyleSelectorSimple *compound = selector->addCompound(group.argumentDepth == 0 ? textStore : nullptr);
    compoundText.cursor = 0;
    parseStyleSelectorGroupAux2(compound, compoundText);
    return true;
}

// Puts a number before the message of an Exception, as the group's reading does, and afterwards
// stores the location of the whole compound selector.
void StyleCheckerW::parseStyleSelectorGroupAux2(StyleSelectorSimple *compound, StrStoreEx &text)
{
    if (!compound)
        throw Exception(u"StyleCheckerW::parseStyleSelectorGroupAux2(): ss is nullptr");
    try {
        parseCompoundSteps(*compound, text);
    } catch (const Exception &e) {
        throw Exception(u"20110411113: " + e.message());
    }
    // hasRareParts() is asked first because rareParts() creates the record when there is none,
    // which would cost every plain selector an allocation.
    if (compound->hasRareParts())
        compound->rareParts().location = locationOfText(text);
}

// Reads the type selector first, then one part per pass until the text ends. In "div.a:hover" the
// type is "div", the '.' at 3 leads to the class "a" and the ':' at 5 to the pseudo-class "hover".
// The type has to come first because it sets kNoTypeSelector, on which the implied-universal check
// rests.
void StyleCheckerW::parseCompoundSteps(StyleSelectorSimple &compound, StrStoreEx &text)
{
    text.cursor = 0;
    StyleTokenW type;
    if (!nextValueToken(type, text, nullptr, lexmode::kTypeSelector))
        return;
    // The store is handed over only when the compound selector itself lies there.
    compound.setTypeSelector(&type, (compound.flags & StyleSelectorSimple::kInStore) ? textStore : nullptr);
    // The flag was set just now by setTypeSelector, which also cut the prefix off. An empty prefix
    // ("|a") and "*" ("*|a") name no declared namespace, so neither is looked up.
    if (compound.flags & StyleSelectorSimple::kNamespaceBar) {
        noteCss3Namespace(text, type.sourcePosition ? type.sourcePosition : text.getString(), 2);
        StrStoreEx *prefix = compound.namespacePrefix();
        if (prefix && prefix->isNotEmpty() && prefix->view() != u"*")
            checkNamespacePrefix(*prefix);
    }
    const char16_t *const base = text.getString();
    for (;;) {
        skipBlanksAndComments(text);
        const char16_t *p = base + std::min(text.cursor, uint32_t(text.length()));
        const char16_t c = *p;
        const uint32_t position = uint32_t(p - base);
        if (c == 0)
            return;
        // A class, ID or pseudo name after its introducer (of that length), into its list; a
        // missing one is the error of that number.
        auto readName = [&](int32_t introducer, uint32_t mode, auto &&add, int32_t missing) {
            // Done before the name is read, with the position of the introducer: the check reports
            // nothing unless that position is 0.
            impliedUniversalRule(compound, text, position);
            // Stepping over the introducer even when no name follows keeps the loop from meeting
            // the same character again. For "::" at 3 the name is sought from 5.
            text.cursor = position + uint32_t(introducer);
            StyleTokenW name;
            if (!nextValueToken(name, text, nullptr, mode) || name.isEmpty()) {
                printError(missing, locationAt(text, p, 0, introducer));
                compound.markInvalid();
            } else {
                add(name, mode);
            }
        };
        // Into one of the seldom lists, made on first use.
        auto into = [](std::unique_ptr<PointerArrayManagerT<StyleTokenW>> &list) {
            // The returned function holds the list by reference, so it must be used while the rare
            // parts exist. Escapes are resolved in the copy that the list keeps, not in the token
            // passed in.
            return [&list](const StyleTokenW &name, uint32_t mode) {
                StyleSelectorSimple::appendToken(list, name).resolveEscapes(mode == lexmode::kPseudoName);
            };
        };
        // A period that no identifier can follow, as in ".5", is not taken for a class and falls
        // through to the error at the end of the loop.
        if (c == u'.' && StyleTokenW::startsIdentifierWithEscapes(p + 1)) {
            // A rule's classes stay with its compound selector in the sheet's store.
            BlockSource *const store = (compound.flags & StyleSelectorSimple::kInStore) ? textStore : nullptr;
            readName(
                1, lexmode::kClassName, [&](const StyleTokenW &name, uint32_t) { compound.addClass(name, store); },
                errnum::kMissingClassAfterPeriodClassSelector);
            continue;
        }
        if (c == u'[') {
            // The cursor stands exactly on the '[' here, which parseAttributeSelector relies on.
            parseAttributeSelector(compound, text);
            continue;
        }
        if (c == u'#') {
            readName(1, lexmode::kIdName, into(compound.rareParts().ids), errnum::kMissingIdAfterCharacterIdSelector);
            continue;
        }
        // The nesting selector: the enclosing rule's elements (the scoping root at the top level).
        if (c == u'&') {
            // Kept as a flag, not as a name; repeating '&' changes nothing more.
            compound.flags |= StyleSelectorSimple::kNestingSelector;
            text.cursor = position + 1;
            continue;
        }
        if (c == u':') {
            // The double colon has to be tested first, or "::before" would be read as a
            // pseudo-class with a missing name. Looking at p[1] stays inside the text, since p[0]
            // is not the terminator.
            if (p[1] == u':')
                readName(2, lexmode::kPseudoName, into(compound.rareParts().pseudoElements),
                         errnum::kMissingPseudoElementAfterColonsNote);
            else
                readName(1, lexmode::kPseudoName, into(compound.rareParts().pseudoClasses),
                         errnum::kSelectorMissingPseudoClassPseudoElement);
            continue;
        }
        // Nothing can begin with this character, so the reading of this compound selector ends
        // here. The parts read before it stay, and the invalid mark tells later steps about the
        // rest.
        post(findingtype::kError, msgcat::kParsing, idIfEnabled(2019070617),
             StrStoreW(u"There should be a valid attribute selector ([att=value]), class selector (.class), ID "
                       u"selector (#id), or psuedo-class (:class) here."),
             locationAt(text, p, 0, 1));
        compound.markInvalid();
        return;
    }
}

// Reports and does no more: the cursor stays where it was, no compound selector is marked invalid,
// and the selector is then read as a relative one.
void StyleCheckerW::checkLeadingCombinator(StrStoreEx &selectorText)
{
    const char16_t *p = selectorText.getString();
    while (isSpace(*p))
        ++p;
    if (*p != u'>' && *p != u'+' && *p != u'~')
        return;
    StrStoreW text(u"A selector cannot begin with the \"");
    text << *p
         << u"\" combinator here. Only the selector of a rule nested in another rule's block is relative "
            u"to that rule and may begin with a combinator.";
    post(findingtype::kError, msgcat::kParsing, -1, text, locationAt(selectorText, p, 0, 1));
}

// Expects the cursor on '['. For "[href=\"a\" i]" it reads the name, the operator, the value and
// the modifier, and leaves the cursor after the ']'. If the bracket is missing the cursor stays
// after the last token read and the compound selector is invalid.
void StyleCheckerW::parseAttributeSelector(StyleSelectorSimple &compound, StrStoreEx &text)
{
    const char16_t *const base = text.getString();
    const char16_t *const bracket = base + text.cursor;
    impliedUniversalRule(compound, text, text.cursor);
    text.cursor += 1;
    auto atBracket = [&](int32_t number, const char16_t *str1) {
        printError(number, locationAt(text, bracket, 0, 1), str1);
        compound.markInvalid();
    };
    StyleTokenW name;
    // Without a token there is nothing to record. An empty name is reported too, but the record is
    // still made and the reading goes on, so that operator, value and closing bracket are
    // consumed.
    if (!nextValueToken(name, text, nullptr, lexmode::kAttributeName)) {
        atBracket(errnum::kMissingAttributeAfterStartBracketAttribute, nullptr);
        return;
    }
    if (name.isEmpty())
        atBracket(errnum::kMissingAttributeAfterStartBracketAttribute, nullptr);
    // Adding the name also splits off its namespace prefix, which is checked below by the same
    // rule as that of a type selector.
    const int32_t index = compound.addAttributeSelector(name);
    StyleAttributeSelector &attribute = *compound.attributes()->items[index];
    if (attribute.namespacePrefix && attribute.namespacePrefix->isNotEmpty() &&
        attribute.namespacePrefix->view() != u"*")
        checkNamespacePrefix(*attribute.namespacePrefix);

    StyleTokenW op;
    // No operator is a complete selector too: "[disabled]" keeps operatorText and value null.
    if (nextValueToken(op, text, nullptr, lexmode::kAttributeOperator)) {
        attribute.operatorText = std::make_unique<StrStoreEx>(op);
        StyleTokenW value;
        uint32_t valueFlags = 0;
        if (!nextValueToken(value, text, &valueFlags, lexmode::kAttributeValue)) {
            printError(errnum::kAttributeSelectorNeedsValidValue, locationOfText(op), attribute.name.getString());
            compound.markInvalid();
        } else {
            // The quotes make the difference: [a=""] is accepted, whereas an empty value without
            // quotes is an error. The value and its flags are stored either way.
            if (value.isEmpty() && !(valueFlags & lexmode::kQuotedString)) {
                printError(errnum::kAttributeSelectorNeedsValidValue,
                           locationOfText(const_cast<StyleTokenW &>(name.writtenForm())), attribute.name.getString());
                compound.markInvalid();
            }
            attribute.value = std::make_unique<StrStoreEx>(value);
            attribute.valueFlags = valueFlags;
        }
    }

    // The closing bracket, after an optional modifier of the value's case: "i" (insensitive) or
    // "s" (sensitive). A modifier needs a value to modify.
    const char16_t *q = base + std::min(text.cursor, uint32_t(text.length()));
    while (isSpace(*q))
        ++q;
    // The letter has to stand alone, followed by white space or ']': in [a=b i] the "i" is a
    // modifier, in [a=b in] it is not and the closing bracket is reported missing. *q is tested
    // before q[1], so nothing beyond the terminator is read.
    const bool modifier = attribute.operatorText && *q && (isSpace(q[1]) || q[1] == u']');
    if (modifier && (*q == u's' || *q == u'S')) {
        ++q;
        while (isSpace(*q))
            ++q;
    } else if (modifier && (*q == u'i' || *q == u'I')) {
        if (host->incrementMsgCount(u"cssattselectorcaseinsenimod_msgcount") <= 3)
            post(findingtype::kWarning, msgcat::kGenCompat, 2018092102,
                 StrStoreW(u"The case-insensitive modifier is supported by most modern browsers but not by Edge "
                           u"(including Edge 16) and Internet Explorer (including IE11). This message is displayed "
                           u"up to 3 times."),
                 locationAt(text, q, 0, 1));
        ++q;
        while (isSpace(*q))
            ++q;
    }
    if (*q == u']')
        text.cursor = uint32_t(q + 1 - base);
    else
        atBracket(errnum::kCouldNotFindEndBracketAttribute, nullptr);
}

// Passes the question on only when no type selector was written. The argument of a negation is
// left out, because there the missing type is no matter of style.
void StyleCheckerW::impliedUniversalRule(StyleSelectorSimple &compound, StrStoreEx &text, uint32_t position)
{
    if ((compound.flags & StyleSelectorSimple::kNoTypeSelector) && !(compound.flags & StyleSelectorSimple::kNegation))
        checkImpliedUniversalSelector(text, position);
}

// The exceptions all come before the counter is raised, so a selector that is left out does not
// use up one of the three messages.
void StyleCheckerW::checkImpliedUniversalSelector(StrStoreEx &source, uint32_t position)
{
    if (host->docTypeFlags() & doctype::kAmp)
        return;
    if (groupInHand && (groupInHand->flags2 & StyleSelectorGroup::kSelectorListArgument))
        return;
    const std::u16string_view whole = source.view();
    // With '&' (".a&") no universal selector is implied.
    if (whole.find(u'&') != std::u16string_view::npos)
        return;
    // These are page selectors, compared as a whole: a longer text that merely begins with
    // ":first" goes on to the tests below.
    for (const std::u16string_view page : {u":first", u":left", u":right"})
        if (cc::equalsNoCase(whole, page))
            return;
    for (const std::u16string_view list : {u":matches(", u":-moz-any(", u":-webkit-any("})
        if (cc::startsWithNoCase(whole, list))
            return;
    // The shadow host is featureless: "*" never matches it, so "*:host" would match nothing.
    if (cc::startsWithNoCase(whole, u":host"))
        return;
    // Only the first part of a compound selector can lack its universal selector. In ".a.b" the
    // part at 0 is reported and the one at 2 is not.
    if (position != 0)
        return;
    if (host->incrementMsgCount(u"cssimplieduniversalsel_msgcount") > 3)
        return;
    const std::u16string_view t = whole.substr(position);
    // A short text that begins with a part's own character is quoted in the advice: ".menu" gives
    // "*.menu". One of 30 characters or more gets the general wording.
    const bool specific =
        t.size() <= 29 && !t.empty() && (t[0] == u'#' || t[0] == u'.' || t[0] == u':' || t[0] == u'[');
    StrStoreW text;
    if (specific) {
        text << u"It's recommended that \"*" << t << u"\" be used instead of \"" << t
             << u"\" so that the universal selector (*) is explicit instead of implied. ";
        if (extendedMessages())
            text << u"Using explicit universal selectors can decrease confusion and improve readability. ";
    } else {
        text << u"It's recommended that an explicit universal selector (*) be used instead of an implied one. Using "
                u"explicit universal selectors can decrease confusion and improve readability. ";
        if (extendedMessages())
            text << u"For example, \"div :first-child\" versus \"div:first-child\". Here, \"div *:first-child\" (with "
                    u"an explicit universal selector) is more readable and less confusing than \"div :first-child\" "
                    u"which might be confused with \"div:first-child\". ";
    }
    text << u"This message is displayed up to 3 times.";
    const int32_t posted = post(findingtype::kMessage, msgcat::kStyle, 2010011200, text,
                                locationAt(source, source.getString() + position, 0, 1));
    // A message that a filter held back does not count against the limit.
    if (specific && (posted & 2))
        if (VariableStore *count = host->findVariable(u"cssimplieduniversalsel_msgcount"))
            count->addInt(-1);
}

// Looks the prefix up exactly as written, with no folding of case here, so it must already be in
// namespacePrefixes when the selector is read.
void StyleCheckerW::checkNamespacePrefix(StrStoreEx &prefix)
{
    if (!namespacePrefixes.contains(std::u16string(prefix.view())))
        reportInvalidNamespacePrefix(prefix);
}

void StyleCheckerW::reportInvalidNamespacePrefix(StrStoreEx &prefix)
{
    StrStoreW text(u"The \"");
    text << prefix
         << u"\" namespace prefix is invalid. Use the @namespace rule to declare a namespace prefix. Note: "
            u"Namespace prefixes are, like CSS counter names, case-sensitive. A selector containing a "
            u"namespace prefix that has not been previously declared for namespaced selectors is an invalid "
            u"selector. NOTE: A syntactically invalid or misplaced @namespace at-rule is ignored and "
            u"invalidates the style sheet.";
    post(findingtype::kError, msgcat::kGeneral, 2010010803, text, locationOfText(prefix));
}

// The mode picks the message: 2 for a vertical bar in a selector, 1 for the @namespace rule; other
// values post nothing. Each of the two has its own counter, so one does not silence the other.
void StyleCheckerW::noteCss3Namespace(StrStoreEx &source, const char16_t *at, int mode)
{
    const LocationRecord where = locationAt(source, at, 0, int32_t(endOfWord(at) - at));
    if (mode == 2) {
        if (host->incrementMsgCount(u"css3selectorverticalbarnamespace_msgcount") <= 1)
            post(findingtype::kMessage, msgcat::kCss3Plus, 2010011101,
                 StrStoreW(u"A vertical bar was used for CSS3 namespace functionality. Some browsers may not support "
                           u"namespaces and, if not supported, this selector and rule may be ignored, as well as any "
                           u"other selectors and rules using the vertical bar character and namespaces. This message "
                           u"is displayed only once."),
                 where);
        return;
    }
    if (mode != 1)
        return;
    if (host->incrementMsgCount(u"css3atrulenamespaceused_msgcount") > 1 || !host->isCheckNumberClear())
        return;
    StrStoreW text;
    host->appendCheckNumberPrefix(text);
    text
        << u"The \"@namespace\" rule is a CSS3 at-rule but not a CSS1 or CSS 2.1 at-rule. Some browsers may not support "
           u"this at-rule. For example, Internet Explorer 8 and below do not support @namespace (but IE9+ and current "
           u"versions of all major browsers do). This message is displayed only once.";
    post(findingtype::kMessage, msgcat::kCss3Plus, 2010011100, text, where);
}

} // namespace vtl
