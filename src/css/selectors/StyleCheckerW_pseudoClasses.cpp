// The pseudo-class and pseudo-element items of one compound selector: their characters, their
// arguments, what the name is, stray characters after it, repeats, and the notes. A bad item marks
// the compound selector (and the ones it is a :not() argument of) invalid.
#include "css/syntax/PseudoNames.h"
#include "css/StyleCheckerW.h"
#include "engine/base/EngineFlags.h"

#include "core/CharClass.h"
#include "core/OutsideLinks.h"
#include "core/StringArrayStore.h"
#include "css/syntax/StyleSelectorGroup.h"
#include "css/syntax/StyleTokenW.h"
#include "engine/base/StyleCheckHost.h"
#include "messages/MessageCategories.h"
#include "messages/generated/CatalogueNumbers.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace vtl {

namespace {

// Cuts the characters after the last letter or ')' from the name into stray.
void cutStrayText(StrStoreW &name, StrStoreW &stray)
{
    const std::u16string_view text = name.view();
    // Works backwards from the end, so digits or signs inside the name stay: "hover12;" gives the
    // name "hover" and the stray text "12;". A closing ')' is kept because some table names end in
    // one, such as "-moz-locale-dir(ltr)". Text with no letter and no ')' leaves the name empty,
    // which reportUnknownPseudoName treats as a missing name.
    size_t keep = text.size();
    while (keep > 0 && !cc::isLetter(text[keep - 1]) && text[keep - 1] != u')')
        --keep;
    // text is a view of name's own characters, so the stray part has to be taken before name is
    // assigned.
    stray = StrStoreW(text.substr(keep));
    name = StrStoreW(text.substr(0, keep));
}

// The scrollbar states that WebKit takes after a scrollbar pseudo-element (::-webkit-scrollbar:horizontal).
constexpr const char16_t *kScrollbarStateNames[] = {
    u"horizontal",    u"vertical",      u"decrement", u"increment",      u"start",           u"end",
    u"double-button", u"single-button", u"no-button", u"corner-present", u"window-inactive", u""};

// Looks through the whole pseudo-element list of the compound selector, whatever the position of
// the state name that asks. A selector with no list, or with null entries in it, simply gives
// false.
bool hasWebkitScrollbarElement(const StyleSelectorSimple &simple)
{
    if (simple.pseudoElements())
        for (int32_t i = 0; i < simple.pseudoElements()->inarray; ++i)
            if (const StyleTokenW *t = simple.pseudoElements()->items[i];
                t && inNameTable(kWebkitScrollbarElements, t->view()))
                return true;
    return false;
}

uint8_t vendorKindOf(StyleTokenW &token)
{
    // The prefix kind is worked out on first demand and kept in the token, which is why the token
    // can't be const here.
    if (token.vendorPrefixKind == vendorkind::kNotComputed)
        token.computeVendorPrefix();
    return token.vendorPrefixKind;
}

// The location of an item's name: the token's place with the name's length (-1 for none).
LocationRecord nameLocation(const StyleTokenW &token, const StrStoreW &name)
{
    LocationRecord where = StyleCheckerW::locationOfToken(token);
    where.charLength = name.isEmpty() ? -1 : name.length();
    return where;
}

} // namespace

// Runs each pseudo-class item through the same steps: characters, argument or name, report,
// pseudo-element rules, invalid mark, stray text, notes. The result travels in item.flags: the
// argument checks and classifyPseudoName set bits there, and the later steps read them, so the
// order of the steps matters. Reaching the message limit ends the whole check, the search for
// repeats included.
void StyleCheckerW::checkPseudoClasses(PseudoCheckItem &item)
{
    try {
        StyleSelectorSimple &simple = *item.simple;
        if (!simple.pseudoClasses())
            return;
        PointerArrayManagerT<StyleTokenW> &list = *simple.pseudoClasses();
        const int32_t count = list.inarray;
        for (int32_t i = 0; i < count; ++i) {
            if (limitReached())
                return;
            StyleTokenW *token = list.items[i];
            if (!token)
                continue;
            // The one item object is used for all tokens in turn. The argument checks get their
            // token from it and leave their result in its flags, so both are set anew here;
            // otherwise a bad item would pass its PN_UNRECOGNISED on to the next.
            item.token = token;
            item.flags = 0;
            StrStoreW itemName(token->view());
            StrStoreW strayText;
            checkPseudoNameCharacters(*token, 15, warnnum::kPseudoClasses);

            const std::u16string_view text = token->view();
            // The name is shorter than the text just when there is a '('. So "host(.a)" gives the
            // name "host" and a selector-list argument, while a bare "host" gives kNone and goes
            // on to classifyPseudoName, which has it in its own table.
            const std::u16string_view name = functionName(text);
            const PseudoArgument argument =
                name.size() < text.size() ? functionalPseudoArgument(name, false) : PseudoArgument::kNone;
            // Stays true for vendor names and plain names, which are then looked up in the name
            // tables. Where an argument check takes the item instead, the flags that check sets
            // are the ones the steps below go by.
            bool classify = true;
            if (text.starts_with(u'-')) {
                // These two get their selector list checked and are still classified afterwards,
                // since the vendor name has to be recorded and looked up like the others.
                if (cc::startsWithNoCase(text, u"-webkit-any(") || cc::startsWithNoCase(text, u"-moz-any("))
                    checkSelectorListArgument(item);
            } else if (argument == PseudoArgument::kIdentifiers) {
                checkIdentifierArguments(item);
                classify = false;
            } else if (argument != PseudoArgument::kNone) {
                checkSelectorListArgument(item, argument == PseudoArgument::kRelativeSelectorList);
                // The tests from here on compare just the start of the text and don't ask for a
                // '(', so a bare ":lang" or ":dir" also goes to its argument check and not to the
                // name tables.
                classify = false;
            } else if (cc::startsWithNoCase(text, u"dir")) {
                checkDirArgument(item);
                classify = false;
            } else if (cc::startsWithNoCase(text, u"lang")) {
                checkLangArgument(item);
                classify = false;
            } else if (cc::startsWithNoCase(text, u"not")) {
                checkNegationArgument(item);
                classify = false;
            } else if (cc::startsWithNoCase(text, u"nth-")) {
                checkNthArgument(item);
                classify = false;
            }
            if (classify) {
                // Stray text is cut from classified items alone. For the others strayText stays
                // empty and itemName is the full text, argument included.
                cutStrayText(itemName, strayText);
                classifyPseudoName(*token, itemName, item.flags, true);
            }

            if ((item.flags & PN_UNRECOGNISED) && !(item.flags & PN_REPORTED)) {
                // PN_REPORTED means that the argument check has already given its own message, so
                // the general one is left out. The item is still marked invalid further down.
                reportUnknownPseudoName(simple, *token, itemName, item.flags, true);
            } else if (!(item.flags & PN_UNRECOGNISED) && (item.flags & PN_ELEMENT)) {
                // A pseudo-element written with one colon, such as :before, sits in the
                // pseudo-class list. It is counted here so that it adds to the same total as those
                // checkPseudoElements counts.
                ++simple.rareParts().pseudoElementCount;
                if (simple.flags & StyleSelectorSimple::kNegation) {
                    // Set after the test for unknown names above, so that a known pseudo-element
                    // inside :not() gets the negation message and not the one for an unknown name,
                    // and still makes the selector invalid below.
                    item.flags |= PN_UNRECOGNISED;
                    reportPseudoElementInNegation(*token, 1);
                }
            }
            if (item.flags & PN_NEEDS_TWO_COLONS) {
                // Reached for names such as ":selection" or ":-webkit-scrollbar", which
                // classifyPseudoName knows as pseudo-elements but doesn't accept with one colon.
                // The added sentence about CSS3 is left out for vendor names.
                StrStoreW message;
                message << u"The two-colon pseudo-element syntax \"::" << itemName << u"\" must be used here.";
                if (extendedMessages() && !(item.flags & PN_VENDOR))
                    message << u" New CSS3 (and above) pseudo-elements must use the two colon syntax to differentiate "
                               u"them from pseudo-classes.";
                post(findingtype::kError, msgcat::kGeneral, 2014101409, message,
                     withLeadingColon(locationOfToken(*token)));
            }
            // Has to come after the negation test, which can still set PN_UNRECOGNISED.
            if (item.flags & PN_UNRECOGNISED)
                simple.markInvalid();
            reportStrayPseudoText(*token, strayText);
            notePseudoClass(item);
            checkExclusivePseudoClasses(simple, i);
        }
        // Repeats are looked for once, after the loop, so their warnings follow the messages about
        // the single items.
        if (count > 1)
            checkRepeatedPseudoNames(list, false);
    } catch (const std::exception &) {
        rethrowGuarded(u"2011041198");
    }
}

// The counterpart of checkPseudoClasses for items written with two colons. Flags live in a local
// variable here and are copied back from the item object where an argument check is used. An item
// ends in one of two ways: counted as a pseudo-element, or marking the selector invalid.
void StyleCheckerW::checkPseudoElements(StyleSelectorSimple &simple)
{
    if (!simple.pseudoElements())
        return;
    PointerArrayManagerT<StyleTokenW> &list = *simple.pseudoElements();
    const int32_t count = list.inarray;
    for (int32_t i = 0; i < count; ++i) {
        if (limitReached())
            return;
        StyleTokenW *token = list.items[i];
        if (!token)
            continue;
        StrStoreW itemName(token->view());
        StrStoreW strayText;
        uint32_t flags = 0;
        // A functional pseudo-element's name ends at its '('.
        checkPseudoNameCharacters(*token, 15, warnnum::kPseudoElements);

        const std::u16string_view text = token->view();
        const std::u16string_view name = functionName(text);
        const PseudoArgument argument =
            name.size() < text.size() ? functionalPseudoArgument(name, true) : PseudoArgument::kNone;
        if (argument != PseudoArgument::kNone) {
            // The item starts with PN_ELEMENT because the table lookup has already shown that the
            // name is a functional pseudo-element. Its flags replace the local ones afterwards, so
            // what the argument check found reaches the steps below.
            PseudoCheckItem item{&simple, PN_ELEMENT, token};
            if (argument == PseudoArgument::kIdentifiers)
                checkIdentifierArguments(item);
            else
                checkSelectorListArgument(item);
            flags = item.flags;
        } else if (cc::startsWithNoCase(text, u"slot(")) {
            flags |= PN_CSS3 | PN_ELEMENT;
            noteTemplateLayout(*token);
            const char16_t *const base = token->getString();
            const char16_t *const end = base + text.size();
            // The 5 is the length of "slot(", so the scan starts just behind the bracket. For
            // "slot( a )" start is at the 'a', argumentEnd is one further, and after the second
            // skip p is at the ')' that ends the text: valid.
            const char16_t *const start = skipSpaceAndComments(base + 5, end);
            const char16_t *p = start;
            while (p < end && (cc::isLetter(*p) || *p == u'@'))
                ++p;
            const char16_t *const argumentEnd = p;
            // Takes the argument's length alone: "slot(ab)" has two characters and gets this
            // error, but passes the bracket test below. Where nothing follows the '(' there is no
            // argument to point at, so the whole token is given as the location.
            if (argumentEnd - start != 1)
                post(findingtype::kError, msgcat::kGeneral, 2010050304,
                     StrStoreW(u"The slot() pseudo-element specifies an invalid slot. The slot must be a letter or "
                               u"'@'."),
                     start < end ? locationAt(*token, start, 0, int32_t(argumentEnd - start))
                                 : locationOfToken(*token));
            p = skipSpaceAndComments(argumentEnd, end);
            // The comparison with end comes first, so *p is read only while p is inside the text.
            // This test wants an argument that isn't empty and a ')' as the very last character;
            // "slot(a" fails it because p is already at end.
            if (!(p + 1 == end && *p == u')' && argumentEnd > start)) {
                flags |= PN_UNRECOGNISED;
                printError(errnum::kSlotPseudoElementShouldSpecifyValid, nameLocation(*token, StrStoreW(text)));
            }
        } else {
            cutStrayText(itemName, strayText);
            classifyPseudoName(*token, itemName, flags, false);
        }

        // A pseudo-element inside :not() becomes unrecognised in this branch, so it gets the
        // negation message alone and is not counted below. PN_CLASS with two colons, as in
        // "::hover", gives the message to use one colon.
        if (!(flags & PN_UNRECOGNISED)) {
            if (simple.flags & StyleSelectorSimple::kNegation) {
                flags |= PN_UNRECOGNISED;
                reportPseudoElementInNegation(*token, 1);
            } else if (flags & PN_CLASS) {
                StrStoreW message;
                message << u"The \":" << text << u"\" pseudo-class must use the one colon syntax (:" << text
                        << u"). The two colon syntax in CSS3 is only for pseudo-elements. ";
                post(findingtype::kError, msgcat::kCss3Plus, idIfEnabled(2019070551), message, locationOfToken(*token));
            }
        } else if (!(flags & PN_REPORTED)) {
            reportUnknownPseudoName(simple, *token, itemName, flags, false);
        }
        if (!(flags & PN_UNRECOGNISED))
            ++simple.rareParts().pseudoElementCount;
        else
            simple.markInvalid();
        reportStrayPseudoText(*token, strayText);
        notePseudoElement(*token, flags);
    }
    if (count > 1)
        checkRepeatedPseudoNames(list, true);
}

// The prefix is looked at only when the character check has failed, and a vendor prefix then
// silences the warning.
void StyleCheckerW::checkPseudoNameCharacters(StyleTokenW &token, uint32_t mode, int32_t warning)
{
    if (!checkClassOrIdName(&token.writtenForm(), {}, mode) && vendorKindOf(token) == vendorkind::kNone)
        printWarning(warning, locationOfToken(token), token.getString());
}

// Goes from the special cases to the general one: missing name, Mozilla, Microsoft, then any other
// name. PN_VENDOR is set by classifyPseudoName only once a vendor name has been let through, so a
// vendor name refused in standards mode takes the general message here.
void StyleCheckerW::reportUnknownPseudoName(const StyleSelectorSimple &simple, StyleTokenW &token,
                                            const StrStoreW &itemName, uint32_t flags, bool oneColon)
{
    const std::u16string_view name = itemName.view();
    const char16_t *const kind = oneColon ? u"class" : u"element";
    const char16_t *const kinds = oneColon ? u"classes" : u"elements";
    if (name.empty()) {
        printError(errnum::kMissingPseudoClassPseudoElement, nameLocation(token, itemName));
        return;
    }
    const uint8_t vendor = (flags & PN_VENDOR) ? splitVendorPrefix(name) : vendorkind::kNone;
    if (vendor == vendorkind::kMoz) {
        StrStoreW message;
        message << u"The proprietary Mozilla pseudo-" << kind << u" \"" << name
                << u"\" is not recognized as a valid Mozilla pseudo-" << kind << u" extension.";
        // A name such as "-moz-fullscreen" holds both parts but is not in the table; the correct
        // spelling "-moz-full-screen" is, and so doesn't get here as unknown.
        if (oneColon && cc::containsNoCase(name, u"full") && cc::containsNoCase(name, u"screen"))
            message << u" Should this be \"-moz-full-screen\"?";
        message << u" Visit " << outsidelink::kCssMozillaExtensions << u" for more information.";
        post(findingtype::kError, msgcat::kMozilla, oneColon ? 2013120902 : 2013120906, message,
             locationOfToken(token));
        return;
    }
    if (vendor == vendorkind::kMs) {
        StrStoreW message;
        message << u"The proprietary Microsoft pseudo-" << kind << u" \"" << name
                << u"\" is not recognized as a valid Microsoft pseudo-" << kind << u" extension. ";
        if (oneColon && cc::equalsNoCase(name, u"-ms-full-screen")) {
            message << u"Should this be \"-ms-fullscreen\"?";
        } else {
            StrStoreW names;
            // The 4 asks joinNameTable for an "and" list. The names come straight from the lookup
            // tables, so the message follows any change made to them.
            message << u"The recognized Microsoft pseudo-" << kinds << u" are: "
                    << joinNameTable(names, oneColon ? kMsPseudoClassNames : kMsPseudoElementNames, 4) << u".";
        }
        post(findingtype::kError, msgcat::kMsie, oneColon ? 2013120901 : 2013120905, message, locationOfToken(token));
        return;
    }
    if (!oneColon) {
        printError(errnum::kNotValidCssPseudoElement, nameLocation(token, itemName), itemName.getString());
        return;
    }
    // Names such as "horizontal" are in none of the classifier's tables, so they arrive here as
    // unknown. Beside a WebKit scrollbar pseudo-element in the same compound selector they give no
    // error; ":horizontal" elsewhere does.
    if (inNameTable(kScrollbarStateNames, name) && hasWebkitScrollbarElement(simple))
        return;
    printError(errnum::kNotValidCssPseudoClassPseudo, nameLocation(token, itemName), itemName.getString());
}

void StyleCheckerW::reportStrayPseudoText(StyleTokenW &token, const StrStoreW &strayText)
{
    if (strayText.isEmpty())
        return;
    // Relies on the stray text being the tail of the token's text, as cutStrayText leaves it. For
    // "hover12" that is 7 - 2 = 5, so the location starts at the '1'.
    const char16_t *const at = token.getString() + (token.length() - strayText.length());
    printError(errnum::kCharacter, locationAt(token, at, 0, strayText.length()), strayText.getString());
}

// The three notes are independent of each other, and one item can get more than one: a template
// layout name such as "value" carries PN_CSS3 as well, so it gets both the CSS3 note and the
// at-risk warning.
void StyleCheckerW::notePseudoElement(const StyleTokenW &token, uint32_t flags)
{
    const std::u16string_view text = token.view();
    // withinLimit is asked last, so its counter is touched only for an item that would really get
    // the note.
    if ((flags & PN_CSS21_ELEMENT) && (flags & PN_ELEMENT) && host->isCheckNumberClear() &&
        withinLimit(u"css2pseuodo-elementusedtwocolon_msgcount", 3)) {
        StrStoreW message;
        host->appendCheckNumberPrefix(message);
        message << u"The \"::" << text
                << u"\" pseudo-element is a CSS 2.1 pseudo-element. For better backward compatibility with older "
                   u"browsers like IE8 and below, use the one colon syntax \":"
                << text
                << u"\" with CSS 2.1 pseudo-elements. The one colon syntax is also valid in CSS3 for CSS 2.1 "
                   u"pseudo-elements (but is not valid for new CSS3+ pseudo-elements). This message for CSS 2.1 "
                   u"pseudo-elements is displayed up to three times.";
        post(findingtype::kMessage, msgcat::kCssCompat, 2009112500, message, locationOfToken(token));
    }
    // noteFirstLineFirstLetter stands first so that it runs for every item, whatever its flags.
    // When it returns true, the notes on CSS3 and CSS4 are left out.
    if (!noteFirstLineFirstLetter(token) && (flags & PN_ELEMENT)) {
        StrStoreW message;
        if (flags & PN_CSS3) {
            if (withinLimit(u"css3newpseuodo-elementused_msgcount", 3)) {
                message << u"The \"::" << text
                        << u"\" pseudo-element is a CSS3 pseudo-element but not a CSS1 or CSS 2.1 pseudo-element. "
                           u"Some browsers may not support this pseudo-element. This message for CSS3 "
                           u"pseudo-elements is displayed up to three times.";
                post(findingtype::kMessage, msgcat::kCss3Plus, 2009112301, message, locationOfToken(token));
            }
        } else if (flags & PN_CSS4) {
            // ::spelling-error and ::grammar-error are standard: they take the note of the others.
            if (withinLimit(u"css4newpseuodo-elementused_msgcount", 3)) {
                message << u"The \"::" << text
                        << u"\" pseudo-element is a new CSS4 pseudo-element. Some browsers may not support this "
                           u"pseudo-element. This message for new CSS4 pseudo-elements is displayed up to three times.";
                post(findingtype::kMessage, msgcat::kCss4Plus, 2012020203, message, locationOfToken(token));
            }
        }
    }
    if (flags & PN_TEMPLATE_LAYOUT) {
        // The name is part of the counter's key, so "value" and "choices" have a limit of three
        // each and don't share one.
        StrStoreW counter(u"css");
        counter << text << u"pseudo-elementatrisk_msgcount";
        if (withinLimit(counter.view(), 3)) {
            StrStoreW message;
            message << u"The \"::" << text
                    << u"\" pseudo-element is at-risk of being dropped from the standard due to lack of browser "
                       u"support. It is recommended that this pseudo-element not be relied upon. This message is "
                       u"displayed up to 3 times.";
            post(findingtype::kWarning, msgcat::kGenCompat, 2014101600, message, locationOfToken(token));
        }
    }
}

void StyleCheckerW::checkRepeatedPseudoNames(PointerArrayManagerT<StyleTokenW> &list, bool pseudoElements)
{
    if (list.inarray < 2)
        return;
    const int32_t warning = pseudoElements ? warnnum::kPseudoElementHasAlreadySpecifiedEarlier
                                           : warnnum::kPseudoClassPseudoElementHasAlready;
    // Each later item equal (ignoring case) to a first one of the same quoting is a repeat; the
    // repeats are given name by name, in the order of the first ones. Hashed, so a long list
    // costs no more than its length.
    std::unordered_map<std::u16string, int32_t> firsts;
    std::vector<std::pair<int32_t, int32_t>> repeats;
    for (int32_t j = 0; j < list.inarray; ++j) {
        const StyleTokenW *item = list.items[j];
        if (!item)
            continue;
        // try_emplace leaves an existing entry alone, so the map keeps the index of the earliest
        // item with that name. Null items were skipped before, so the indexes in the map and in
        // repeats can be followed without a null test.
        const auto [at, added] = firsts.try_emplace(cc::asciiLowered(item->view()), j);
        if (!added && list.items[at->second]->isQuoted() == item->isQuoted())
            repeats.emplace_back(at->second, j);
    }
    // Repeats are found in list order and have to be regrouped by name. For hover, focus, focus,
    // hover the loop collects (1,2) and (0,3); sorting by the first index gives (0,3) and (1,2),
    // so hover is reported before focus. The stable sort keeps several repeats of one name in list
    // order.
    std::stable_sort(repeats.begin(), repeats.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[first, later] : repeats) {
        if (limitReached())
            return;
        printWarning(warning, locationOfToken(*list.items[later]), list.items[later]->getString());
    }
}

// Gives the message and nothing more: the callers test for :not() beforehand and set
// PN_UNRECOGNISED themselves. A flag other than 1 makes the call do nothing.
void StyleCheckerW::reportPseudoElementInNegation(const StyleTokenW &token, int flag)
{
    if (flag != 1)
        return;
    post(findingtype::kError, msgcat::kGeneral, 2010012000,
         StrStoreW(u"Pseudo-elements are not valid in :not() pseudo-class arguments. Only simple selectors may be a "
                   u"arguments to the :not() pseudo-class. Pseudo-elements are not simple selectors."),
         locationOfToken(token));
}

void StyleCheckerW::noteTemplateLayout(const StyleTokenW &token)
{
    // The limit of 1 keeps this general remark to a single showing, however many slot() items
    // there are.
    if (withinLimit(u"css3templatelayoutvalueused_msgcount", 1))
        post(findingtype::kWarning, msgcat::kGenCompat, 2010050400,
             StrStoreW(u"The CSS3 template layout specification is currently a work in progress and is still being "
                       u"tested. CSS3 template layouts are not natively supported in current browsers like IE8, "
                       u"Firefox 3.6, and Opera 10.5."),
             locationOfToken(token));
}

} // namespace vtl
