// Keyboard and link navigation: tabindex values out of order or used twice (31), and links
// with nothing printable between them (33).
#include "rules/NativeChecks.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/NumberSyntax.h"
#include "core/StrStoreW.h"
#include "engine/base/CheckView.h"
#include "engine/cores/BuiltinCores.h"
#include "language/InterpreterW.h"
#include "language/SymbolValueStoreW.h"
#include "language/VariableStore.h"
#include "messages/MessageCategories.h"
#include "platform/xml/QzNodeClassW.h"
#include "rules/NativeCheckSupport.h"

#include <string_view>

namespace vtl {

namespace {

// Compared with the raised counter by "greater than", so the tenth message still goes out and the
// eleventh is held back. The message text promises the same number, so the two must change
// together.
constexpr int32_t kAdjacentLinksLimit = 10;

// A language variable read as an integer; fallback when it does not exist.
int32_t intVariable(InterpreterW &in, std::u16string_view name, int32_t fallback)
{
    // A plain lookup, so asking for a variable does not create it.
    const SymbolRecord *record = in.symbols.find(name);
    return record ? record->value.readInt() : fallback;
}

void reportTabOrder(InterpreterW &in, ErrorStoreW *error, int32_t previous, const LocationRecord &where)
{
    const bool wcag20 = isWcag20On(in);
    StrStoreW text(u"Ensure that the tab order follows logical relationships and sequences in the content");
    text << (wcag20 ? u" [A, 2.4.3; F44]. " : u". ")
         << u"The tabindex sequence appears to be out-of-order. The last tabindex used (before this one) was \""
         << previous << u"\". ";
    appendVisitTechnique(text, u"F44");
    postNative(in, error, accessForm(in, 2012030705, 2012030706), findingtype::kWarning, text, &where);
}

// The counter's name contains the attribute value as written, so each spelling has its own limit:
// "5" and "05" are counted apart.
void reportTabindexReuse(InterpreterW &in, ErrorStoreW *error, const StrStoreW &value, const LocationRecord &where)
{
    StrStoreW counter(u"tabindexusederrormsgdisplayedfor");
    counter << value << u"_msgcount";
    if (incrementMsgCount(in, counter.view()) >= 2)
        return;
    // The number only selects wording and severity. For example, -1 gives a plain message, while
    // -2 gives a warning with the same note on negative values.
    const int32_t number = wideToLong(value.getString(), nullptr);
    StrStoreW text(u"The tabindex \"");
    text << value << u"\" has already been used. While this is valid, it may not be what is intended. ";
    if (number < 0)
        text << u"Note that negative tabindex values are focusable, but the element may not be reachable using "
                u"sequential focus navigation.";
    else
        text << u"Note that identical tabindex values are navigated in the order in which they appear in the "
                u"character stream.";
    text << u" This message is displayed only once for this tabindex value.";
    if (number == -1)
        postNative(in, error, native::kShow, 2013031300, findingtype::kMessage, msgcat::kMayNotBeIntended, text,
                   &where);
    else
        postNative(in, error, native::kShow, 2004071200, findingtype::kWarning, msgcat::kMayNotBeIntended, text,
                   &where);
}

// Tests presence only; the attribute's value is not looked at.
bool hasAttribute(const QzNodeClassW &node, const char16_t *name)
{
    return node.findAttributeByTextNoCase(name, 1) != nullptr;
}

} // namespace

// Keeps three language variables between calls: the last element handled, the last tabindex in
// sequence and the list of values used. Unlike the link check below, it needs an error store and
// does nothing without one.
int32_t checkTabIndex(InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (!error || error->hasError())
        return 0;
    const int32_t index = getAttIndex(in, *error, u"tabindex");
    if (error->hasError() || index <= 0)
        return 0;

    // An element may be handled only once. On a second pass it would find its own value in the
    // used list and be reported as a duplicate of itself.
    const int32_t identity = currentElementIdentity(in);
    if (intVariable(in, u"tabindexattprogramlastnodeprocessed", -1) == identity)
        return 0;
    in.symbols.findOrAdd(u"tabindexattprogramlastnodeprocessed")->value.setInt(identity);

    const StrStoreW value(getAttValue(in, *error, index));
    LocationRecord where;
    getAttLocationByIndex(in, where, *error, index, 1, nullptr);
    if (error->hasError())
        return 0;

    int32_t number = 0;
    uint32_t status = 0;
    // Negative and unparsable values neither take part in the sequence nor change it.
    if (isAccessibilityOn(in) && parseHtmlInteger(&number, value.getString(), &status) && number >= 0) {
        // With 0 as the fallback, the first value can never be out of order.
        const int32_t previous = intVariable(in, u"lasttabindexvalue", 0);
        if (number < previous)
            reportTabOrder(in, error, previous, where);
        // Stored even after a report, so each value is compared with its predecessor and not with
        // the highest so far: in 3, 5, 2, 4 only the 2 is reported, against 5.
        in.symbols.findOrAdd(u"lasttabindexvalue")->value.setInt(number);
    }

    VariableStore &used = in.symbols.findOrAdd(u"tabindexusedarray")->value;
    // The search must come before the append below, or every value would match itself. Values are
    // compared as text, whatever the accessibility setting.
    if (used.isArray() && used.findArrayValue(value.view(), 0, 1) >= 0)
        reportTabindexReuse(in, error, value, where);
    used.appendArrayString(value);
    return 0;
}

// Only the previous sibling's name is tested here, so the caller has to run this for link
// elements.
int32_t checkAdjacentLinks(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (!noError(error))
        return 0;
    QzNodeClassW *current = view.checksDocument() ? view.lastAddedElementNode() : nullptr;
    if (!current)
        return 0;
    QzNodeClassW *previous = current->getPreviousSibling(1);
    if (!isElementNamed(previous, u"a"))
        return 0;
    if (previous->hasTextBetween(current))
        return 0;
    // An anchor is no link.
    if (hasAttribute(*previous, u"name") && !hasAttribute(*previous, u"href"))
        return 0;
    // Only the earlier link is searched for an image; one inside the current link does not end the
    // check.
    if (previous->findChildElement(u"img", 1))
        return 0;
    if (hasAttribute(*current, u"name") && !hasAttribute(*current, u"href"))
        return 0;
    constexpr const char16_t *kCounter = u"adjlinkshavenoprintablecharsbetween_msgcount";
    // Counted after all the exemptions, so pairs that are let through use up none of the ten.
    if (incrementMsgCount(in, kCounter) > kAdjacentLinksLimit)
        return 0;

    const bool wcag10 = isWcag10On(in);
    StrStoreW text(u"Adjacent links should include non-link, printable characters (surrounded by spaces) between them");
    if (wcag10)
        text << u" [P3, 10.5]";
    text << u".";
    if (isExtendedMessagesEnabled(in))
        text << u" Do not place two links next to each other without non-linked, printable characters between them "
                u"because the two links may be rendered as a single link in some user agents.";
    text << u" " << native::kShownUpTo10;
    LocationRecord where;
    current->getLocation(where);
    // The WCAG 1.0 setting selects access level, message number and category together, matching
    // the reference added to the text above. The answer is kept because a message set aside lowers
    // the counter again: from 10 back to 9, so the next pair can still be shown.
    const int32_t answer = wcag10 ? postNative(in, error, native::kAccessP3, 2004101900, findingtype::kWarning,
                                               native::kWcag10, text, &where)
                                  : postNative(in, error, native::kAccess, 2004101901, findingtype::kWarning,
                                               native::kGenAccess, text, &where);
    // A message the store set aside does not use up one of the ten.
    if (answer & native::kPostSetAside)
        in.symbols.findOrAdd(kCounter)->value.addInt(-1);
    return 0;
}

} // namespace vtl
