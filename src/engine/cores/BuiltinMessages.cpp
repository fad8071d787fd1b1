// What every poster of findings shares beside the post core: the category names, the location
// of a post that gives none, the repeat counters, and two small cores that sit beside them.
#include "engine/cores/BuiltinCores.h"
#include "engine/base/MsgPost.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "engine/base/CheckView.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/base/StructureStoreW.h"
#include "language/InterpreterW.h"
#include "messages/MessageCategories.h"

namespace vtl {

namespace {

// The types that get a location, and the programs whose subject gives one.
constexpr uint32_t kLocatedTypes = findingtype::kWarning | findingtype::kError | findingtype::kMessage;
constexpr int32_t kLocatedPrograms = 0xd35;

// Findings should point at the name as the document spelled it. A node flagged as rewritten but
// with no nameAsWritten falls back to name, so the null pointer is not dereferenced.
StrStoreEx &locatedName(AttNodeClass &node)
{
    if ((node.nodeFlags & AttNodeClass::kNameRewritten) && node.nameAsWritten)
        return *node.nameAsWritten;
    return node.name;
}

} // namespace

// Callers should set out beforehand, because it is not filled on every path. A type or program
// without a location resets it, while a missing engine, a text without location data or a value
// program whose index is below 1 leaves it as passed in.
void getDefaultMessageLocation(InterpreterW &in, LocationRecord &out, uint32_t typeBits)
{
    const int32_t type = in.programType;
    if (!(typeBits & kLocatedTypes) || !(type & kLocatedPrograms)) {
        out = LocationRecord();
        return;
    }
    const CheckView engine = CheckView::of(in);
    if (!engine)
        return;
    AttNodeListClass &nodes = engine.token()->attributes;
    if (type & (progtype::kText | progtype::kComment)) {
        if (engine.token()->text.hasLocationData())
            engine.token()->text.getTrimmedLocation(out);
    } else if (type & progtype::kAttribute) {
        // Index 0 is accepted here and yields the tag's own name, as node 0 holds it. The value
        // branch below starts at 1 for the same reason.
        if (engine.currentAttIndex() < 0) {
            out = LocationRecord();
            return;
        }
        locatedName(*nodes.getAt(engine.currentAttIndex())).getStartLocation(out);
    } else if (type & progtype::kAttributeValue) {
        if (engine.currentAttIndex() < 1)
            return;
        nodes.getAt(engine.currentAttIndex())->valueAsWritten.getStartLocation(out);
    } else {
        locatedName(*nodes.getAt(0)).getStartLocation(out);
    }
}

void getCategoryName(InterpreterW &in, StrStoreW &out, int32_t category)
{
    CategoryNameContext context;
    context.findVariable = [&in](std::u16string_view name) -> VariableStore * {
        SymbolRecord *record = in.symbols.find(name);
        return record ? &record->value : nullptr;
    };
    context.wcag20 = in.optionFlag(optflag::kWcag20);
    context.wcag21 = in.optionFlag(optflag::kWcag21);
    getCategoryDisplayName(out, category, context);
}

// A name not yet in the symbol table is added first, so a repeat counter needs no earlier
// declaration.
int32_t incrementVariable(InterpreterW &in, std::u16string_view name)
{
    return in.symbols.findOrAddInSlot(name, ProgramToken::kNoNameSlot)->value.addInt(1);
}

bool isWCAG20Enabled(const InterpreterW &in)
{
    return in.optionFlag(optflag::kWcag20);
}

int32_t getNumChildElements(InterpreterW &in, ErrorStoreW &error, const StrStoreW &name)
{
    if (!checkProgramType(in, error, progtype::kEndTag, u"getNumChildElements()"))
        return 0;
    const StructureStoreW *tree = elementTree(in);
    // In an end tag program the element just closed is read as the last child of the current node,
    // not as the current node itself.
    const QzNodeClassW *closed = getLastChild(tree ? tree->currentNode : nullptr);
    if (!closed || name.isEmpty())
        return 0;
    int32_t count = 0;
    // Only direct children count, compared without regard to case. With li, a text node and LI
    // inside the closed element, the name "li" gives 2; an li nested deeper adds nothing.
    for (int32_t i = 0; i < closed->childCount(); ++i) {
        const NameValueRecordW *tag = closed->child(i)->isElement() ? closed->child(i)->getElementName() : nullptr;
        if (tag && cc::equalsNoCase(tag->name.view(), name.view()))
            ++count;
    }
    return count;
}

} // namespace vtl
