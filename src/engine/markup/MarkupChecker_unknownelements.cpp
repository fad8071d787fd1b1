// A tag name the configuration does not know: a custom element (with the option), an element of
// an AMP document, or a likely mistake, reported with a hint. The configuration takes part through
// onUnknownElementMessage (change or drop the message), onUnknownCustomElement (drop the
// custom-element note) and onUnknownElement_amp (accept an "amp-" element).
#include "engine/markup/MarkupChecker.h"

#include "config/CfgStore.h"
#include "core/CharClass.h"
#include "core/CustomElementName.h"
#include "engine/base/EngineFlags.h"
#include "engine/base/HookVariables.h"
#include "engine/base/MsgPost.h"
#include "engine/base/StructureStoreW.h"
#include "engine/base/StyleCheckHost.h"
#include "engine/html/HtmlTokenClass.h"
#include "language/InterpreterW.h"
#include "language/VariableStore.h"

#include <string_view>

namespace vtl {

namespace {

constexpr uint32_t kAmpDocument = 0x1000000;
constexpr int32_t kCustomElementNoteId = 2018050900;
constexpr int32_t kCustomSelectorNoteId = 2018050901;
constexpr int32_t kCompatibilityCategory = 5;
constexpr int32_t kCustomElementSupportNote = 55;
constexpr int32_t kCustomElementNotesShown = 3;

constexpr char16_t kAttributeHint[] =
    u"Is this an attribute name (or maybe a class selector) being misused or misplaced as an element name?";
constexpr char16_t kMissingClassHint[] = u"Is there a missing class selector after the period?";
constexpr char16_t kSelectorHint[] = u"Is it misspelled? Is it a class selector that should be preceded by a period?";
constexpr char16_t kMisspelledHint[] = u"Is it misspelled?";

bool hasLetter(std::u16string_view text) noexcept
{
    for (const char16_t c : text)
        if (cc::isLetter(c))
            return true;
    return false;
}

} // namespace

// Bit 0 of mode tells a CSS type selector from an element. postFlags goes in as the proposed flags
// and comes back as the hook left them, with 0 for a dropped message. The early returns for AMP
// components and custom elements do not touch it.
void MarkupChecker::checkUnknownElement(const char16_t *tagName, const LocationRecord *location, uint32_t &postFlags,
                                        int32_t msgId, int32_t type, int mode)
{
    const bool selector = mode & 1;
    // The name with its location: the start tag's name unless the caller gives one.
    StrStoreEx name{StrStoreW(tagName ? tagName : u"")};
    // The caller's location is preferred, then that of the start tag's name. A selector without a
    // location gets none, because the current tag has nothing to do with it.
    LocationRecord at;
    if (location)
        at = *location;
    else if (!selector)
        tagNameLocation(at);
    if (location || !selector)
        name.setLocationAt(new LocationRecord(at), 0);
    const std::u16string_view tag = name.view();

    // 1. Components of an AMP document.
    if (docTypeFlagsWord & kAmpDocument) {
        // A selector is accepted by its prefix alone. An element needs the consent of the AMP
        // hook; if that refuses, the name goes on to the custom-element test and the ordinary
        // message.
        if (selector && tag.starts_with(u"i-amp"))
            return;
        if (!selector && tag.starts_with(u"amp-") && runAmpElementHook())
            return;
    }

    // 2. A custom element.
    if (option(optflag::kCustomElements) && validateCustomElementName(tag)) {
        // The name must be in the tree before the next call, which reads its count there to tell a
        // first occurrence from a repeat.
        if (StructureStoreW *tree = structure())
            tree->addCustomElementName(name);
        checkUnknownCustomElement(name, mode);
        return;
    }

    // 3.-4. The message and its hint.
    StrStoreW text(u"The \"");
    text << tag << u"\" element is not valid.";
    std::u16string_view hint;
    // The order matters: a selector named like a known attribute gets the attribute hint, not a
    // selector hint. Otherwise "box." is asked about a missing class and "box" about spelling. A
    // name without a single letter gets no hint.
    if (hasLetter(tag)) {
        // The CSS-property hint of a selector waits for the CSS property reference.
        if (cfg && cfg->findFirstByName(CfgStore::kAttributes, tag) >= 0)
            hint = kAttributeHint;
        else if (selector)
            hint = tag.ends_with(u'.') ? kMissingClassHint : kSelectorHint;
        else
            hint = kMisspelledHint;
    }

    // 5. The hook.
    hookvar::setText(*this, u"ouem_element", tag);
    // These variables carry values both ways. They are set anew for each element, so changes a
    // hook made for an earlier one do not linger, and the steps after the call read them back
    // instead of the local values.
    hookvar::setText(*this, u"ouem_msgtext", text.view());
    hookvar::setText(*this, u"ouem_msgtextprepend", u"");
    hookvar::setText(*this, u"ouem_msgtextappend", hint);
    hookvar::setText(*this, u"ouem_msgcat", u"");
    hookvar::setInt(*this, u"ouem_msgflags", static_cast<int32_t>(postFlags));
    hookvar::setInt(*this, u"ouem_msgid", msgId);
    hookvar::setInt(*this, u"ouem_msgtype", type);
    programError.set(0, u"");
    runUserFunction(nullptr, StrStoreW(u"onUnknownElementMessage"), -1, StyleCheckHost::kHookQuiet);

    // 6. The flags decide whether anything is posted.
    const VariableStore *flags = findVariable(u"ouem_msgflags");
    // An empty string, or a value that is neither text nor number, drops the message. A numeric 0
    // is read as flags without kPost and so ends before posting as well.
    if (flags && (!hookvar::isTextOrNumber(flags) ||
                  (flags->isString() && (!flags->stringSlot() || flags->stringSlot()->isEmpty())))) {
        postFlags = 0;
        return;
    }
    postFlags = static_cast<uint32_t>(hookvar::readInt(flags));

    // 7. The error catalogue words the selector's message itself.
    if (selector || !(postFlags & postoption::kPost))
        return;

    // 8.
    LocationRecord where;
    nameStartLocation(name, where);
    StrStoreW message, category, part;
    // The prepended part is joined straight to the text, so a hook has to supply its own space at
    // the end of it. The appended part, which starts out as the hint, is joined with a space.
    hookvar::readTextOrNumber(findVariable(u"ouem_msgtextprepend"), message);
    hookvar::readTextOrNumber(findVariable(u"ouem_msgcat"), category);
    const int32_t id = hookvar::readInt(findVariable(u"ouem_msgid"));
    const int32_t messageType = hookvar::readInt(findVariable(u"ouem_msgtype"));
    hookvar::readText(findVariable(u"ouem_msgtext"), part);
    message << part;
    hookvar::readTextOrNumber(findVariable(u"ouem_msgtextappend"), part);
    message.appendStoreWithSpace(part);
    vtl::addMessageNamedCat(*interpreterObject(), &programError, postFlags, id, static_cast<uint32_t>(messageType),
                            &category, message, &where);
}

// Posts a note about browser support, with three ways out before it: the hook declines, the name
// has been seen before, or enough names have been shown already.
void MarkupChecker::checkUnknownCustomElement(const StrStoreEx &name, int mode)
{
    const std::u16string_view tag = name.view();
    // Preset to 1, so the note stands unless the hook changes the variable to 0.
    hookvar::setInt(*this, u"ouce_compatmsg", 1);
    hookvar::setText(*this, u"ouce_element", tag);
    programError.set(0, u"");
    runUserFunction(nullptr, StrStoreW(u"onUnknownCustomElement"), -1, StyleCheckHost::kHookQuiet);
    if (const VariableStore *answer = findVariable(u"ouce_compatmsg"); answer && hookvar::readInt(answer) == 0)
        return;

    // Only the first occurrence of each name.
    const StructureStoreW *tree = structure();
    const int32_t at = tree ? tree->findCustomElementName(tag) : -1;
    // The caller has already counted this occurrence, so the first x-foo finds a count of 1 and
    // the second finds 2 and stops. Without a tree no name is found and no note is given.
    if (at < 0 || tree->customElementNames->items[at]->count != 1)
        return;
    // addInt gives the value after adding: the third name yields 3 and is shown, the fourth yields
    // 4 and is not.
    VariableStore *shown = findOrAddVariable(u"HTML53customelementcompatmsgcount");
    if (!shown || shown->addInt(1) > kCustomElementNotesShown)
        return;

    const bool selector = mode & 1;
    StrStoreW text(u"The \"");
    text << tag << u"\" " << (selector ? u"CSS type selector" : u"element")
         << u" appears to be an unknown custom element.";
    StrStoreW note;
    getValueString(note, kCustomElementSupportNote);
    text << note;
    text.appendWithSpace(u"This message is displayed for the first 3 different custom elements.");
    StrStoreEx located(name);
    LocationRecord where;
    nameStartLocation(located, where);
    const int32_t kept = addMessage(postoption::kPost, selector ? kCustomSelectorNoteId : kCustomElementNoteId,
                                    findingtype::kWarning, kCompatibilityCategory, text, &where);
    // A note the store set aside does not use up one of the three.
    if (kept & 1)
        shown->addInt(-1);
}

bool MarkupChecker::isValidCustomElementName(std::u16string_view name)
{
    return validateCustomElementName(name);
}

// Returns true when the element is accepted. The variable starts at 1, so an "amp-" element is
// accepted unless the hook sets it to 0. The event context is switched to 2 for the call and put
// back afterwards, since the check can be reached from other contexts.
bool MarkupChecker::runAmpElementHook()
{
    hookvar::setInt(*this, u"ouea_handled", 1);
    const int32_t savedContext = eventContext;
    eventContext = 2;
    runUserFunction(nullptr, StrStoreW(u"onUnknownElement_amp"), -1,
                    StyleCheckHost::kHookQuiet | StyleCheckHost::kHookTypeFromContext);
    eventContext = savedContext;
    return hookvar::readInt(findVariable(u"ouea_handled")) != 0;
}

} // namespace vtl
