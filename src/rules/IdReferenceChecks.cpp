// Checks 84 and 85: an attribute whose value names ids (a link's fragment, "for", "headers",
// "aria-labelledby") is listed with the engine, so that the end of the document can report the
// ids that no element has.
#include "rules/RunProgram.h"

#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"
#include "engine/cores/BuiltinCores.h"
#include "language/InterpreterEngine.h"
#include "language/InterpreterW.h"
#include "platform/QzNodeClassW.h"

namespace vtl {

namespace {

constexpr int32_t kCopyAttributesToNode = 21;
constexpr int32_t kAttributeOutOfRangeCode = 98081603;

// The value of "p84_attindex" as an index; 0 when it is missing or of another type.
int32_t attributeIndexVariable(InterpreterW &in)
{
    const SymbolRecord *record = in.symbols.find(std::u16string_view(u"p84_attindex"));
    if (!record)
        return 0;
    const VariableStore &value = record->value;
    if (!value.isInt() && !value.isString() && value.type() != VariableStore::kDouble)
        return 0;
    return value.readInt();
}

// Lists the element's record of that attribute name (exact case), copying the tag's attributes
// onto its node first.
void listRecordOf(InterpreterW &in, ErrorStoreW *error, const StrStoreW &name)
{
    runProgram(in, error, kCopyAttributesToNode, 0);
    QzNodeClassW *node = in.engine->lastAddedElementNode();
    if (NameValueRecordW *record = node ? node->findNameValue(name, 1) : nullptr)
        in.engine->addIdReference(*record);
}

} // namespace

void process_runProgramAux85(InterpreterW &in, ErrorStoreW *error, int32_t number)
{
    InterpreterEngine &engine = *in.engine;
    const int32_t type = in.programType;
    if (number == 84 && !(type & progtype::kStartTag)) {
        const StrStoreW *name = engine.currentAttributeName();
        if ((type & (progtype::kAttribute | progtype::kAttributeValue)) && name && name->isNotEmpty())
            listRecordOf(in, error, *name);
        return;
    }
    const int32_t index = attributeIndexVariable(in);
    if (index < 1 || !engine.lastAddedElementNode())
        return;
    if (!(type & builtincore::kTagPrograms)) {
        if (error)
            error->setf(builtincore::kWrongProgramTypeCode, u"cannot do this or use this function in this program type: %s",
                        u"getAttName()");
        return;
    }
    EngineAttributeFacts attribute;
    if (index >= engine.attributeNodeCount() || !engine.attributeAt(index, attribute)) {
        if (error)
            error->set(kAttributeOutOfRangeCode, u"attribute number out of range for getAttName()");
        return;
    }
    if (attribute.name && attribute.name->isNotEmpty())
        listRecordOf(in, error, *attribute.name);
}

} // namespace vtl
