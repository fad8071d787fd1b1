// What the cores of the validator built-ins share: the engine and tree they work on, the
// program-type test, the context element, variable setters and findings added straight to the
// job's store; and the compiled-in checks' view of that engine, whose members read and write the
// engine's own.
#include "engine/cores/BuiltinCores.h"

#include "core/Downcast.h"
#include "core/ErrorStoreW.h"
#include "engine/base/CheckView.h"
#include "engine/cores/BuiltinChecks.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/base/StructureStoreW.h"
#include "language/BuiltinServices.h"
#include "language/InterpreterW.h"
#include "messages/MsgClass.h"
#include "messages/MsgStoreW.h"

#include <memory>

namespace vtl {

// Gives the built-in cores their way from an interpreter to the engine behind it. The helpers that
// need the engine ask CheckView::of for a view and test it before use, so that without an engine
// they fall back to null, false, zero or an empty location. The context element is read from the
// element tree, and a direct message gets its place from directMessageLocation before it goes into
// the engine's store. The variable setters work on the interpreter's symbols alone and need no
// engine.
StructureStoreW *elementTree(const InterpreterW &in) noexcept
{
    const CheckView engine = CheckView::of(in);
    return engine ? engine.structure() : nullptr;
}

AttNodeListClass *currentTagNodes(const InterpreterW &in) noexcept
{
    const CheckView engine = CheckView::of(in);
    return engine && engine.token() ? &engine.token()->attributes : nullptr;
}

bool checkProgramType(InterpreterW &in, ErrorStoreW &error, int32_t allowedTypes, const char16_t *builtinName)
{
    // An error that is already set is kept: the test fails without replacing it by its own
    // message.
    if (error.hasError())
        return false;
    // allowedTypes is a bit mask, and one bit shared with programType is enough.
    if (in.programType & allowedTypes)
        return true;
    error.setf(builtincore::kWrongProgramTypeCode, u"cannot do this or use this function in this program type: %s",
               builtinName);
    return false;
}

QzNodeClassW *getContextElement(const InterpreterW &in) noexcept
{
    const StructureStoreW *tree = elementTree(in);
    if (!tree)
        return nullptr;
    // For the other program types the context is the parent of lastElement, or null while there is
    // no last element.
    if (in.programType & (progtype::kText | progtype::kEndTag | progtype::kNestedEvent))
        return tree->currentNode;
    return tree->lastElement ? tree->lastElement->parent : nullptr;
}

bool isExtendedMessagesEnabled(const InterpreterW &in)
{
    const CheckView engine = CheckView::of(in);
    return engine && engine.option(optflag::kExtendedMessages);
}

QzNodeClassW *getLastChild(const QzNodeClassW *node) noexcept
{
    return node && node->childCount() > 0 ? node->child(node->childCount() - 1) : nullptr;
}

void setIntValue(InterpreterW &in, std::u16string_view name, int32_t value)
{
    in.symbols.findOrAddInSlot(name, ProgramToken::kNoNameSlot)->value.setInt(value);
}

void setStringValue(InterpreterW &in, std::u16string_view name, const StrStoreW *text)
{
    // A null text leaves the variable as it was and does not even create it.
    if (text)
        in.symbols.findOrAddInSlot(name, ProgramToken::kNoNameSlot)->value.setString(text->view());
}

void directMessageLocation(InterpreterW &in, LocationRecord &out)
{
    // Cleared first, so that a caller without an engine or token gets a default record and not old
    // values.
    out = LocationRecord();
    const CheckView engine = CheckView::of(in);
    if (!engine || !engine.token())
        return;
    if (in.programType & progtype::kText)
        engine.token()->text.getTrimmedLocation(out);
    else
        engine.token()->attributes.getAt(0)->name.getStartLocation(out);
}

int32_t addDirectMessage(InterpreterW &in, bool warning, const StrStoreW &text)
{
    const CheckView engine = CheckView::of(in);
    MsgStoreW *store = engine ? engine.store() : nullptr;
    if (!store)
        return 0;
    LocationRecord where;
    directMessageLocation(in, where);
    auto record = std::make_unique<MsgClass>();
    record->owner = store;
    // The new message is numbered one past the count of its own kind: with 4 warnings stored, the
    // next warning gets 5, however many errors there are.
    record->set(&where, (warning ? store->warningCount : store->errorCount) + 1, -1,
                warning ? msgtype::kWarning : msgtype::kError, &text, nullptr, -1);
    MsgClass *taken = record.release();
    return store->add_TakesMessage(taken);
}

int32_t runCompiledCheck(InterpreterW &in, ErrorStoreW *error, int32_t number, int32_t mode)
{
    const auto run = builtinServices().runProgram;
    return run ? run(in, error, number, mode) : 0;
}

bool CheckView::isScriptMediaType(const StrStoreW &type) const
{
    // The vtl:: qualifier is needed: inside the member, the bare name would find the member itself
    // and not the free function.
    return vtl::isScriptMediaType(*this, type);
}

} // namespace vtl
