// Elements and text that must stand inside a container of the open element they are in, and
// text in sections that may hold none.
#include "engine/cores/BuiltinCores.h"

#include "core/ErrorStoreW.h"
#include "core/Exception.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/base/StructureStoreW.h"
#include "language/InterpreterW.h"

namespace vtl {

namespace {

// checkRange and checkTextInSection flags.
namespace rangeflag {
constexpr uint32_t kPost = 0x1;
} // namespace rangeflag
// Shares bit 0x2 with kCheckText. Each function reads the bit in its own sense: this one belongs
// to checkRange, the other to checkTextInSection.
constexpr uint32_t kNotOwnElement = 0x2;
constexpr uint32_t kCheckText = 0x2;

// Picks the wording from the program type and from containers, the number of names listed after x.
// Start tag programs speak of the current tag, other programs of text. The names in list already
// carry their quotes, so none are added around it here.
void appendRangeMessage(InterpreterW &in, ErrorStoreW &error, StrStoreW &text, std::u16string_view x,
                        int32_t containers, const StrStoreW &list)
{
    const StrStoreW xName(x);
    const char16_t *artX = getIndefiniteArticle(xName.getString());
    const char16_t *artL = getIndefiniteArticle(list.getString());
    if (in.programType & builtincore::kStartTagPrograms) {
        const StrStoreW *current = getCurrentTagName(in, error);
        const std::u16string_view t = current ? current->view() : std::u16string_view();
        text << u"The \"" << t << u"\" element is contained in " << artX << u" \"" << x << u"\" element. ";
        if (containers == 0)
            text << u"The \"" << x << u"\" element cannot contain other elements.";
        else if (containers == 1)
            text << u"Any elements contained in \"" << x << u"\" must be contained in " << artL << u" " << list
                 << u" element.";
        else
            text << u"Because \"" << t << u"\" is contained in this element, \"" << t
                 << u"\" must also be contained in one of the following elements: " << list << u".";
        return;
    }
    if (containers == 0)
        text << u"Text is not allowed here because the \"" << x << u"\" element cannot contain text.";
    else if (containers == 1)
        text << u"Text is not allowed here. Because the text is contained in " << artX << u" \"" << x
             << u"\" element, it must also be contained in " << artL << u" " << list << u" element.";
    else
        text << u"Text is not allowed here. Because the text is contained in " << artX << u" \"" << x
             << u"\" element, it must also be contained in one of the following elements: " << list << u".";
}

// names holds the outer element x, then the containers accepted inside it, and ends at a null or
// empty string. The result is 0 when x is not open, 1 when x is open without an accepted
// container, and otherwise the 1-based position of the container found. For dl, dt, dd with only a
// dd open inside the dl, containers is 1 at the match and the result is 3.
int32_t checkRangeSteps(InterpreterW &in, ErrorStoreW &error, uint32_t flags, const char16_t *const *names,
                        StrStoreW &list)
{
    const StructureStoreW *tree = elementTree(in);
    if (!tree || !names || !names[0] || !*names[0])
        return 0;
    const std::u16string_view x = names[0];
    const QzNodeClassW *xNode = findOpenElement(*tree, x, (flags & kNotOwnElement) ? 0 : 1);
    if (!xNode)
        return 0;
    // The caller's string comes from a pool, so it is emptied before names are gathered for the
    // message.
    list.clear();
    int32_t containers = 0;
    for (; names[containers + 1] && *names[containers + 1]; ++containers) {
        const char16_t *y = names[containers + 1];
        const QzNodeClassW *yNode = findOpenElement(*tree, y, 1);
        // Being open is not enough: the container must also lie within x. One that encloses x from
        // outside does not satisfy the check.
        if (yNode && xNode->isLastDescendant(yNode))
            return containers + 2;
        if (flags & rangeflag::kPost)
            list << u"\"" << y << u"\", ";
    }
    if (flags & rangeflag::kPost) {
        // Each name was added with a comma and a space, so the space must go before the comma can
        // be removed as the last character.
        list.trim();
        list.removeTrailingChar(u',');
        StrStoreW text;
        appendRangeMessage(in, error, text, x, containers, list);
        addDirectMessage(in, false, text);
    }
    return 1;
}

} // namespace

// A result of 0 means nothing was decided: wrong program type, x not open, or an exception on the
// way. Only 1 reports a missing container.
int32_t checkRange(InterpreterW &in, ErrorStoreW &error, uint32_t flags, const char16_t *const *names)
{
    if (!checkProgramType(in, error, builtincore::kTagAndTextPrograms, u"checkRange()"))
        return 0;
    PooledString list(in.stringPool);
    try {
        return checkRangeSteps(in, error, flags, names, *list);
    } catch (const Exception &) {
        // The check gives up; the document goes on.
        return 0;
    }
}

// Returns the 1-based position of the first listed section that is open, or 0. List order decides,
// not nesting: with head and colgroup listed and only colgroup open, the result is 2.
int32_t checkTextInSection(InterpreterW &in, uint32_t flags, const char16_t *const *names)
{
    // Clearing the bit makes programs other than text ones leave with 0 below, without an error
    // being raised for their type.
    if (!(in.programType & progtype::kText))
        flags &= ~kCheckText;
    const StructureStoreW *tree = elementTree(in);
    if (!(flags & kCheckText) || !names || !tree || !tree->currentNode)
        return 0;
    for (int32_t i = 0; names[i] && *names[i]; ++i) {
        if (!findOpenElement(*tree, names[i], 1))
            continue;
        if (flags & rangeflag::kPost) {
            StrStoreW text(u"Text was found in ");
            text << getIndefiniteArticle(names[i]) << u" \"" << names[i] << u"\" section. There cannot be text here.";
            addDirectMessage(in, false, text);
        }
        return i + 1;
    }
    return 0;
}

// The pointer refers to the name inside node 0 of the current tag. The caller does not own it and
// must not keep it beyond that node. Null means the wrong program type or no current tag.
const StrStoreW *getCurrentTagName(InterpreterW &in, ErrorStoreW &error)
{
    if (!checkProgramType(in, error, builtincore::kTagPrograms, u"getTagName()"))
        return nullptr;
    AttNodeListClass *nodes = currentTagNodes(in);
    return nodes ? &nodes->getAt(0)->name : nullptr;
}

} // namespace vtl
