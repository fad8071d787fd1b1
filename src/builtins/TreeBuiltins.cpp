// The element-tree queries: the children of the element an end tag closed, the parent,
// ancestors and siblings of the current tag, its path, and closing the open element.
#include "builtins/ValidatorBuiltins.h"

#include "builtins/BuiltinFrame.h"
#include "builtins/NameListArgs.h"
#include "core/CharClass.h"
#include "engine/cores/BuiltinCores.h"
#include "language/BuiltinTable.h"
#include "language/InterpreterW.h"
#include "language/Vocabulary.h"
#include "platform/xml/QzNodeClassW.h"

namespace vtl {

namespace {

using builtincore::kStartTagPrograms;

// Start tag, end tag, attribute value, attribute.
constexpr int32_t kTagProgramsWithoutLinkCheck = 0x431;
// Start tag, text, end tag, attribute value, attribute, DOCTYPE, ignore-to-end.
constexpr int32_t kRangePrograms = 0x1C35;

void endCurrentElementBuiltin(const BuiltinCall &call)
{
    BuiltinFrame f(call, frameName<u"endCurrentElement">);
    if (f.begin(kTagProgramsWithoutLinkCheck) && f.close())
        endCurrentElement(f.in);
}

void getCurrentNodePathBuiltin(const BuiltinCall &call, VariableStore &out)
{
    BuiltinFrame f(call, frameName<u"getCurrentNodePath">);
    // A frame that failed on construction leaves out as the caller passed it. After this test out
    // is made undefined first, so a refusal or a syntax error cannot leave an older value in it.
    if (f.failed())
        return;
    out.setUndefined();
    if (!f.begin())
        return;
    int32_t flags = 0;
    // The flags may be left out: at an immediate closing parenthesis nothing is read and the core
    // gets 0.
    if (!f.nextIs(tk::kRightParen))
        flags = f.readInt();
    if (f.failed() || !f.close())
        return;
    getCurrentNodePath(f.in, out, static_cast<uint32_t>(flags));
}

int32_t getNumAncestorElementsBuiltin(const BuiltinCall &call)
{
    BuiltinFrame f(call, frameName<u"getNumAncestorElements">);
    if (!f.begin())
        return 0;
    const int32_t flags = f.readInt();
    if (f.failed())
        return 0;
    // The count is taken before the closing parenthesis is read, and the result of close is not
    // used, so the count is returned even when close fails.
    const int32_t count = getNumAncestorElements(f.in, static_cast<uint32_t>(flags));
    f.close();
    return count;
}

int32_t getNumChildElementsBuiltin(const BuiltinCall &call)
{
    return guardBuiltin(u"2014073105: ", [&]() -> int32_t {
        BuiltinFrame f(call, frameName<u"getNumChildElements">);
        if (!f.begin(progtype::kEndTag))
            return 0;
        PooledString name(f.in.stringPool);
        f.readText(*name);
        if (f.failed() || !f.close())
            return 0;
        return getNumChildElements(f.in, f.error(), name->view());
    });
}

int32_t hasChildElementBuiltin(const BuiltinCall &call)
{
    return guardBuiltin(u"2012031302: ", [&]() -> int32_t {
        BuiltinFrame f(call, frameName<u"hasChildElement">);
        if (!f.begin(progtype::kEndTag))
            return 0;
        return firstNameHit(f, [&](std::u16string_view name) { return hasChildElement(f.in, f.error(), name); });
    });
}

bool hasDescendentElementBuiltin(const BuiltinCall &call)
{
    return guardBuiltin(u"2013082300: ", [&]() -> bool {
        BuiltinFrame f(call, frameName<u"hasDescendentElement">);
        if (!f.begin(progtype::kEndTag))
            return false;
        // The callback answers in integers, so the core's bool goes in as 1 or 0, and the
        // comparison with 0 turns the list's result back into a bool.
        return firstNameHit(f, [&](std::u16string_view name) {
                   return hasDescendentElement(f.in, f.error(), name) ? 1 : 0;
               }) != 0;
    });
}

int32_t hasSiblingElementBuiltin(const BuiltinCall &call)
{
    return guardBuiltin(u"2012110601: ", [&]() -> int32_t {
        BuiltinFrame f(call, frameName<u"hasSiblingElement">);
        if (!f.begin(kStartTagPrograms))
            return 0;
        return firstNameHit(f, [&](std::u16string_view name) { return hasSiblingElement(f.in, f.error(), name); });
    });
}

int32_t isChildOfBuiltin(const BuiltinCall &call)
{
    return guardBuiltin(u"2011080100: ", [&]() -> int32_t {
        BuiltinFrame f(call, frameName<u"isChildOf">);
        if (!f.begin(kTagProgramsWithoutLinkCheck))
            return 0;
        const QzNodeClassW *parent = getContextElement(f.in);
        // Without a parent element to compare with, the names are still unread. They are skipped
        // so that the program does not go on in the middle of the argument list.
        if (!parent || !parent->isElement() || parent->hasNoParent()) {
            skipToClosingParenthesis(f.program);
            return 0;
        }
        const std::u16string_view parentName = elementNameOf(parent);
        // Counts the names tried, from 1, so that a hit tells which one matched: under a parent
        // ul, the names ol and ul give 0 and then 2.
        int32_t position = 0;
        return firstNameHit(f, [&](std::u16string_view name) {
            ++position;
            return cc::equalsNoCase(name, parentName) ? position : 0;
        });
    });
}

int32_t isDescendentOfBuiltin(const BuiltinCall &call)
{
    BuiltinFrame f(call, frameName<u"isDescendentOf">);
    if (!f.begin(kRangePrograms))
        return 0;
    return firstNameHit(f, [&](std::u16string_view name) { return findEnclosingElement(f.in, name) ? 1 : 0; });
}

void isInRangeExBuiltin(const BuiltinCall &call, StrStoreW &out)
{
    BuiltinFrame f(call, frameName<u"isInRangeEx">);
    // The program type is tested before out is cleared: a refused program leaves out untouched,
    // while a failure at the opening parenthesis, the flags or the comma leaves it empty.
    if (!f.allowedIn(kRangePrograms))
        return;
    out.clear();
    if (!f.open())
        return;
    const int32_t flags = f.readInt();
    if (f.failed() || !f.comma())
        return;
    // The work is done inside the callback, so the number returned for the list is dropped. The
    // callback gives 0 for a name without an enclosing element and 1 for a hit.
    firstNameHit(f, [&](std::u16string_view name) {
        const QzNodeClassW *found = findEnclosingElement(f.in, name);
        if (!found)
            return 0;
        // The element's own recorded name is preferred. The name as the program wrote it serves
        // only when the node found is not an element or has no name record.
        const NameValueRecordW *tag = found->isElement() ? found->getElementName() : nullptr;
        if (tag)
            out = tag->name;
        else
            out = StrStoreW(name);
        // Bit 0 asks for the line as well: flags of 1 or 3 store it, 2 does not. The location goes
        // through the shared valueLocation, overwriting what it held; without a hit,
        // isinrangeexline is not set here.
        if (flags & 1) {
            found->getLocation(f.in.valueLocation);
            setIntValue(f.in, u"isinrangeexline", f.in.valueLocation.lineNum);
        }
        return 1;
    });
}

int32_t isNChildTagBuiltin(const BuiltinCall &call)
{
    BuiltinFrame f(call, frameName<u"isNChildTag">);
    if (!f.begin(kStartTagPrograms))
        return 0;
    const int32_t n = f.readInt();
    int32_t flags = 0;
    if (f.optionalComma())
        flags = f.readInt();
    // One test covers both reads: a failure in n, the comma or the flags ends here, before the
    // core is called.
    if (f.failed() || !f.close())
        return 0;
    return isNChildTagRP(f.in, f.error(), n, static_cast<uint32_t>(flags));
}

} // namespace

void installTreeBuiltins(BuiltinTable &table)
{
    table.add(tk::kw_endCurrentElement, &endCurrentElementBuiltin);
    table.add(tk::kw_getCurrentNodePath, &getCurrentNodePathBuiltin);
    table.add(tk::kw_getNumAncestorElements, &getNumAncestorElementsBuiltin);
    table.add(tk::kw_getNumChildElements, &getNumChildElementsBuiltin);
    table.add(tk::kw_hasChildElement, &hasChildElementBuiltin);
    table.add(tk::kw_hasDescendentElement, &hasDescendentElementBuiltin);
    table.add(tk::kw_hasSiblingElement, &hasSiblingElementBuiltin);
    table.add(tk::kw_isChildOf, &isChildOfBuiltin);
    table.add(tk::kw_isDescendentOf, &isDescendentOfBuiltin);
    table.add(tk::kw_isInRangeEx, &isInRangeExBuiltin);
    table.add(tk::kw_isNChildTag, &isNChildTagBuiltin);
}

} // namespace vtl
