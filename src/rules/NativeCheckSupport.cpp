// The conventions every compiled-in check follows: gates, options, counters, wording and posts.
#include "rules/NativeCheckSupport.h"

#include "core/ErrorStoreW.h"
#include "engine/base/CheckView.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/base/MsgPost.h"
#include "language/InterpreterEngine.h"
#include "language/InterpreterW.h"
#include "options/OptionFlags.h"
#include "options/OptionSet.h"
#include "platform/xml/QzNodeClassW.h"

#include <algorithm>

namespace vtl {

// A null pointer counts as no error, so callers without an error store pass this gate.
bool noError(const ErrorStoreW *error) noexcept
{
    return !error || !error->hasError();
}

bool isProgramFlagSet(const InterpreterW &in, int32_t n)
{
    // Without an engine or its options there is nothing that turns a program off, so the flag
    // counts as set.
    const OptionSet *options = in.engine ? in.engine->validatorObject() : nullptr;
    // A number outside every flag word counts as set, as the configuration itself answers.
    if (!options || n < 0)
        return true;
    return options->validator.isProgramFlagSet(static_cast<uint32_t>(n));
}

bool isCheckNumberClear(const InterpreterW &in)
{
    return !in.engine || in.engine->isCheckNumberClear();
}

bool optionOn(const InterpreterW &in, int32_t group, uint32_t mask)
{
    return in.optionFlag(group, mask);
}

bool isAccessibilityOn(const InterpreterW &in)
{
    return in.optionFlag(optflag::kAccessibility);
}

bool isWcag20On(const InterpreterW &in)
{
    return isWCAG20Enabled(in);
}

bool isWcag10On(const InterpreterW &in)
{
    return in.optionFlag(optflag::kWcag10);
}

bool isSection508On(const InterpreterW &in)
{
    return in.optionFlag(optflag::kSection508);
}

bool isMobileOn(const InterpreterW &in)
{
    return in.optionFlag(optflag::kMobileAdvice);
}

// Without an engine there is no limit to reach, so the answer is false.
bool messageLimitReached(const InterpreterW &in)
{
    return in.engine && in.engine->messageLimitReached();
}

// Returns 0 when there is no document being checked or no element node, so callers have to treat 0
// as "no element" and not as an identity.
int32_t currentElementIdentity(const InterpreterW &in)
{
    const CheckView view = CheckView::of(in);
    const QzNodeClassW *node = view.checksDocument() ? view.lastAddedElementNode() : nullptr;
    return node ? static_cast<int32_t>(node->serial()) : 0;
}

// Returns the name of one of the current tag's nodes, counted from 0, or null. The text still
// belongs to the node list, so the pointer must not outlive it. An error already present makes the
// call return null without adding another.
const StrStoreW *getAttNameText(InterpreterW &in, ErrorStoreW *error, int32_t index)
{
    if (!noError(error))
        return nullptr;
    // Stands in when the caller passed no error store, so that the steps below can report without
    // testing for null.
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    if (!checkProgramType(in, status, builtincore::kTagPrograms, u"getAttName()") ||
        !CheckView::of(in).checksDocument())
        return nullptr;
    AttNodeListClass *nodes = currentTagNodes(in);
    // An index outside the list sets an error, whereas having no document to check, as tested
    // above, returns null without one of its own.
    if (!nodes || index < 0 || index >= static_cast<int32_t>(nodes->nodeCount)) {
        status.set(98081603, u"attribute number out of range for getAttName()");
        return nullptr;
    }
    return &nodes->getAt(index)->name;
}

uint32_t docTypeFlags(const InterpreterW &in)
{
    // No flags at all without an engine, so each doctype test built on this one then answers
    // false.
    return in.engine ? in.engine->docTypeFlags() : 0;
}

bool isHtml5Document(const InterpreterW &in)
{
    // A document without a doctype counts as HTML5 here. hasHtml5Doctype() is the stricter test
    // that needs the doctype to be present.
    return (docTypeFlags(in) & (native::kHtml5Doctypes | native::kNoDoctype)) != 0;
}

bool hasHtml5Doctype(const InterpreterW &in)
{
    return (docTypeFlags(in) & native::kHtml5Doctypes) != 0;
}

bool isXhtmlDocument(const InterpreterW &in)
{
    return in.engine && in.engine->isXhtmlDocument();
}

bool isAmpDocument(const InterpreterW &in)
{
    return (docTypeFlags(in) & native::kAmpDocument) != 0;
}

// The cache slot is worked out once from the name, so later accesses through variableValue() need
// not derive it again.
CheckVariable::CheckVariable(std::u16string_view name) noexcept
    : name_(name), slot_(SymbolValueStoreW::cacheSlotOf(name))
{
}

// Adds the variable if it does not exist yet, so even a call meant only for reading creates it.
VariableStore &variableValue(InterpreterW &in, const CheckVariable &variable)
{
    return in.symbols.findOrAddInSlot(variable.name(), variable.slot())->value;
}

void setIntValue(InterpreterW &in, const CheckVariable &variable, int32_t value)
{
    variableValue(in, variable).setInt(value);
}

int32_t incrementMsgCount(InterpreterW &in, std::u16string_view name)
{
    return incrementVariable(in, name);
}

int32_t incrementMsgCount(InterpreterW &in, const CheckVariable &counter)
{
    return variableValue(in, counter).addInt(1);
}

// The counter goes up on every call, including refused ones. With a limit of 5, a count of 5 still
// passes and 6 does not.
bool takeMsgCount(InterpreterW &in, std::u16string_view name, int32_t limit)
{
    return incrementVariable(in, name) <= limit;
}

bool takeMsgCount(InterpreterW &in, const CheckVariable &counter, int32_t limit)
{
    return incrementMsgCount(in, counter) <= limit;
}

// Gives each tag a counter of its own: "p12_" and "img" make "p12_img_msgcount".
StrStoreW msgCountName(std::u16string_view prefix, std::u16string_view tagName)
{
    StrStoreW name(prefix);
    name.appendN(tagName.data(), static_cast<int>(tagName.size()));
    name.appendText(u"_msgcount");
    return name;
}

StrStoreW &appendShownUpTo(StrStoreW &text, int32_t n)
{
    // The sentence begins with a space, so it can be added straight after the previous one.
    StrStoreW number(n);
    return text.appendText(u" This message is displayed up to ").appendStore(&number).appendText(u" times.");
}

// With the flag off, the text is left untouched and the caller should not post. Otherwise it is
// replaced by the number, such as "[84] ", ready for the wording to follow.
bool startNumberedText(const InterpreterW &in, StrStoreW &text, int32_t n)
{
    if (!isProgramFlagSet(in, n))
        return false;
    StrStoreW number(n);
    text.clear();
    text.appendChar(u'[').appendStore(&number).appendText(u"] ");
    return true;
}

const char16_t *sharedNoteText(int n) noexcept
{
    return messagePhrase(n);
}

StrStoreW &appendQuoted(StrStoreW &text, std::u16string_view value)
{
    text.appendChar(u'"').appendN(value.data(), static_cast<int>(value.size()));
    return text.appendChar(u'"');
}

// Only the space character separates. "a  b" gives "a", an empty item and "b", while a single
// trailing space adds nothing. The items are views into the list, so its text must outlive them.
std::vector<std::u16string_view> splitAtSpaces(std::u16string_view list)
{
    std::vector<std::u16string_view> out;
    for (size_t at = 0; at < list.size();) {
        // Without a further space, find() gives npos, which is cut down to the length so that the
        // last item ends there and the loop stops.
        const size_t end = std::min(list.find(u' ', at), list.size());
        out.push_back(list.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

// Two items become "a" and "b"; three become "a", "b", and "c", with a comma before the last. An
// empty list adds nothing.
StrStoreW &appendEnglishList(StrStoreW &text, const std::vector<std::u16string_view> &items)
{
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text << (items.size() == 2 ? u" " : u", ");
        if (i > 0 && i + 1 == items.size())
            text << u"and ";
        appendQuoted(text, items[i]);
    }
    return text;
}

StrStoreW &appendVisitTechnique(StrStoreW &text, std::u16string_view techniqueId)
{
    text.appendText(u"Visit ").appendText(native::kWcag20TechniquesUrl);
    // The id becomes the page name in the address, so it has to be given without the ending that
    // follows.
    text.appendN(techniqueId.data(), static_cast<int>(techniqueId.size()));
    return text.appendText(u".html for more information.");
}

// Picks the id and options together, so the two cannot be mixed up. The level matters only with
// WCAG 2.0 on; the older form uses the general access option instead. The category is the same for
// both.
AccessForm accessForm(const InterpreterW &in, int32_t wcag20Id, int32_t olderId, uint32_t level)
{
    if (isWcag20On(in))
        return {level, wcag20Id, native::kWcag20OrGenAccess};
    return {native::kAccess, olderId, native::kWcag20OrGenAccess};
}

// Gives -1 when there is no view of the engine.
int32_t extraMessageId(const InterpreterW &in, int32_t msgId)
{
    const CheckView view = CheckView::of(in);
    return view ? view.msgIdIfEnabled(msgId) : -1;
}

int32_t postNative(InterpreterW &in, ErrorStoreW *error, uint32_t options, int32_t msgId, uint32_t type,
                   int32_t category, const StrStoreW &text, const LocationRecord *location)
{
    // A check posts nothing once the running program holds an error.
    if (!noError(error))
        return 0;
    return addMessage(in, error, options, msgId, type, category, text, location);
}

int32_t postNative(InterpreterW &in, ErrorStoreW *error, const AccessForm &form, uint32_t type, const StrStoreW &text,
                   const LocationRecord *location)
{
    // Goes through the overload above, so the same error gate applies.
    return postNative(in, error, form.options, form.msgId, type, form.category, text, location);
}

// Ignores case, and answers false for a null node or one that is not an element.
bool isElementNamed(const QzNodeClassW *node, std::u16string_view name)
{
    return node && node->isElement() && cc::equalsNoCase(elementNameOf(node), name);
}

} // namespace vtl
