// References by id between elements: ids of labelable elements (70) and the references of label,
// input and form-associated elements (and of the menu and command attributes older documents have)
// that name no suitable element (71, 80), judged against lists of ids that the configuration's
// programs and runProgram 70 keep; attributes whose value names ids, listed for the end-of-document
// check (84, 85), with the copy of the tag's attributes to its element node that they read (21);
// and map references (91). Each list is read once into a hashed set per check, and
// the tree is walked with a stack, so a document of many references costs linear time.
#include "rules/NativeChecks.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"
#include "engine/base/CheckView.h"
#include "engine/base/LinkTargetIndex.h"
#include "engine/base/MsgPost.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/base/StructureStoreW.h"
#include "language/InterpreterEngine.h"
#include "language/InterpreterW.h"
#include "language/LanguageBuiltins.h"
#include "language/VariableArray.h"
#include "platform/xml/QzNodeClassW.h"
#include "rules/NativeCheckSupport.h"
#include "rules/RunProgram.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_set>

namespace vtl {

namespace {

// appendToArrayVariable: no empty value, none holding a server-side placeholder.
constexpr uint32_t kNonEmptyNoPlaceholder = 3;

constexpr int32_t kLabelForWcag20Id = 2011031700;
constexpr int32_t kLabelForOlderId = 2011031701;

struct ReferencePass {
    const char16_t *marker;
    // The element names, ending with a null.
    const char16_t *elements[7];
    const char16_t *attribute;
    const char16_t *idList;
    int32_t msgId;
    // The value with its character references decoded, or as written.
    bool decoded;
    const char16_t *ending;
};

constexpr ReferencePass kPasses[] = {
    {u"menuattused",
     {u"button", nullptr},
     u"menu",
     u"menuidarray",
     2013082908,
     true,
     u" tag appears to reference a nonexistent \"menu\" element. Note: IDs are treated as being case-sensitive."},
    {u"menuitemcommandattused",
     {u"menuitem", nullptr},
     u"command",
     u"idattusedarraycase",
     2013082902,
     true,
     u" tag appears to reference a nonexistent element. The reference must refer to an element that defines a "
     u"command. Note: IDs are treated as being case-sensitive."},
    {u"listattused",
     {u"input", nullptr},
     u"list",
     u"datalistidarray",
     2009102200,
     true,
     u" tag appears to reference a nonexistent \"datalist\" element. Note: IDs are treated as being "
     u"case-sensitive."},
    {u"labelforattused",
     {u"label", nullptr},
     u"for",
     u"labelableidarray",
     2009101402,
     false,
     u" tag appears to reference a nonexistent labelable element. Note: IDs are treated as being case-sensitive "
     u"and \"input\" elements with type=\"hidden\" are not labelable."},
    {u"formattused",
     {u"input", u"textarea", u"label", u"fieldset", u"output", u"keygen", nullptr},
     u"form",
     u"formidarray",
     2009102100,
     false,
     u" tag appears to reference a nonexistent form. Note: IDs are treated as being case-sensitive."},
};
constexpr size_t kCommandPass = 1;
constexpr size_t kLabelForPass = 3;

// The ids a pass accepts: the texts of an array variable in a hashed set, or a string set
// asked directly. No list at all accepts nothing.
class IdList {
public:
    explicit IdList(const VariableStore *list) : list_(list)
    {
        const VariableArray *a = list ? list->array() : nullptr;
        for (uint32_t i = 0; a && i < a->count(); ++i) {
            const VariableStore *element = a->at(i);
            if (element && element->isString() && element->stringSlot())
                texts_.emplace(element->stringSlot()->view());
        }
    }

    bool holds(std::u16string_view id) const
    {
        if (!list_)
            return false;
        if (const VariableStringSet *set = list_->stringSet())
            return set->contains(id);
        return texts_.contains(std::u16string(id));
    }

private:
    const VariableStore *list_;
    std::unordered_set<std::u16string> texts_;
};

const VariableStore *variableNamed(InterpreterW &in, const char16_t *name)
{
    const SymbolRecord *record = in.symbols.find(std::u16string_view(name));
    return record ? &record->value : nullptr;
}

// The collection runProgram 90 keeps its handle to, while it is still the variable of its name.
const VariableStore *heldCaseSensitiveIds(InterpreterW &in)
{
    const VariableStore *held = in.cachedVariables[0];
    return held && held == variableNamed(in, u"idattusedarraycase") ? held : nullptr;
}

bool isSkippedSubtree(const QzNodeClassW &node)
{
    const std::u16string_view name = elementNameOf(&node);
    return cc::equalsNoCase(name, u"math") || cc::equalsNoCase(name, u"svg");
}

bool isPassElement(const ReferencePass &pass, std::u16string_view name)
{
    for (const char16_t *const *element = pass.elements; *element; ++element)
        if (cc::equalsNoCase(name, *element))
            return true;
    return false;
}

void reportBadReference(InterpreterW &in, ErrorStoreW *error, size_t passIndex, const QzNodeClassW &element,
                        NameValueRecordW &record, std::u16string_view value)
{
    const ReferencePass &pass = kPasses[passIndex];
    StrStoreW text(u"Bad reference. The ");
    appendQuoted(text, value) << u" ID reference for this ";
    appendQuoted(text, elementNameOf(&element)) << pass.ending;
    LocationRecord where;
    record.getValueLocation(where);
    postNative(in, error, native::kShow, pass.msgId, findingtype::kError, native::kNoCategory, text, &where);
    if (passIndex != kLabelForPass || !isAccessibilityOn(in))
        return;
    const AccessForm form = accessForm(in, kLabelForWcag20Id, kLabelForOlderId);
    if (isWcag20On(in)) {
        text << u" [A, 1.3.1; F17, F62] [A, 4.1.1; F17, F62]. Visit " << native::kWcag20TechniquesUrl
             << u"F17.html and " << native::kWcag20TechniquesUrl << u"F62.html for more information.";
    }
    postNative(in, error, form, findingtype::kError, text, &where);
}

void runReferencePass(CheckView view, InterpreterW &in, ErrorStoreW *error, size_t passIndex, QzNodeClassW &root)
{
    const ReferencePass &pass = kPasses[passIndex];
    const VariableStore *list = variableNamed(in, pass.idList);
    if (passIndex == kCommandPass) {
        list = heldCaseSensitiveIds(in);
        if (!list)
            return;
    }
    const IdList ids(list);
    // The contents of math and svg are no HTML.
    auto enter = [](const QzNodeClassW &element) { return !isSkippedSubtree(element); };
    forEachDescendantElement(
        root,
        [&](QzNodeClassW &element) {
            if (!isPassElement(pass, elementNameOf(&element)))
                return;
            NameValueRecordW *record = element.findAttributeByTextNoCase(pass.attribute, 1);
            const StrStoreW *value = !record ? nullptr : pass.decoded ? record->value() : record->rawValue;
            if (!value || value->isEmpty() || ids.holds(value->view()))
                return;
            if (view && view.hasServerSidePlaceholder(value, 1))
                return;
            reportBadReference(in, error, passIndex, element, *record, value->view());
        },
        enter);
}

// "idattusedarray" read into a set of folded texts kept with the document, and read on from
// where it stopped while the array has only grown since. An array holding other than texts, or
// a hit that no longer names its element, is searched instead.
bool usedIdIndexHolds(LinkTargetIndex &index, const VariableStore &ids, std::u16string_view id)
{
    const VariableArray &a = *ids.array();
    auto textAt = [&a](uint32_t i) -> const StrStoreW * {
        const VariableStore *element = a.at(i);
        return element && element->isString() ? element->stringSlot() : nullptr;
    };
    auto sameText = [&](uint32_t i, std::u16string_view text) {
        const StrStoreW *slot = textAt(i);
        return slot && slot->view() == text;
    };
    const bool grew =
        index.body == &a && index.count <= a.count() && (index.count == 0 || sameText(index.count - 1, index.last));
    if (!grew) {
        index = LinkTargetIndex();
        index.body = &a;
    }
    for (uint32_t i = index.count; i < a.count(); ++i) {
        const StrStoreW *slot = textAt(i);
        if (!slot) {
            index = LinkTargetIndex();
            return ids.findArrayValue(id, 0, 0) >= 0;
        }
        index.at.try_emplace(cc::asciiLowered(slot->view()), i);
        index.count = i + 1;
        index.last = std::u16string(slot->view());
    }
    const auto hit = index.at.find(cc::asciiLowered(id));
    if (hit == index.at.end())
        return false;
    const StrStoreW *slot = hit->second < a.count() ? textAt(hit->second) : nullptr;
    return (slot && cc::equalsNoCase(slot->view(), id)) || ids.findArrayValue(id, 0, 0) >= 0;
}

} // namespace

void recordLabelableId(InterpreterW &in, ErrorStoreW *error)
{
    if (!error || error->hasError() || !checkProgramType(in, *error, builtincore::kTagPrograms, u"getAttIndex()"))
        return;
    const int32_t index = getAttIndex(in, *error, u"id");
    if (error->hasError() || index < 1)
        return;
    const StrStoreW value(getAttValue(in, *error, index));
    if (error->hasError())
        return;
    appendToArrayVariable(in, StrStoreW(u"labelableidarray"), value, kNonEmptyNoPlaceholder);
}

void checkIdRefTargets(CheckView view, InterpreterW &in, ErrorStoreW *error)
{
    StructureStoreW *tree = elementTree(in);
    if (!tree)
        return;
    for (size_t i = 0; i < std::size(kPasses); ++i)
        if (variableNamed(in, kPasses[i].marker))
            runReferencePass(view, in, error, i, *tree);
}

void checkIdListed(CheckView view, InterpreterW &in)
{
    StrStoreW id;
    if (const VariableStore *value = variableNamed(in, u"value")) {
        VariableStore copy(*value);
        if (copy.isDefined())
            id = copy.getText().view();
    }
    bool used = false;
    const VariableStore *ids = variableNamed(in, u"idattusedarray");
    if (ids && ids->isArray()) {
        used = view ? usedIdIndexHolds(view.usedIdIndex(), *ids, id.view()) : ids->findArrayValue(id.view(), 0, 0) >= 0;
    }
    in.symbols.findOrAdd(u"idattused")->value.setInt(used ? 1 : 0);
}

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

int32_t copyTagAttributes(InterpreterW &in, ErrorStoreW *, int32_t)
{
    in.engine->copyAttributesToTagNode();
    return 0;
}

void recordIdReference(InterpreterW &in, ErrorStoreW *error, int32_t number)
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
            error->setf(builtincore::kWrongProgramTypeCode,
                        u"cannot do this or use this function in this program type: %s", u"getAttName()");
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

int32_t checkMapReference(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (!(in.programType & (progtype::kAttribute | progtype::kAttributeValue)))
        return 0;
    if (!view)
        return 0;
    runProgram(in, error, kCopyAttributesToNode, 0);
    QzNodeClassW *node = view.lastAddedElementNode();
    const StrStoreW *name = view.currentAttributeName();
    NameValueRecordW *record = node && name ? node->findNameValue(*name, 1) : nullptr;
    if (!record)
        return 0;
    std::vector<NameValueRecordW *> &references = view.mapReferences();
    if (std::find(references.begin(), references.end(), record) == references.end())
        references.push_back(record);
    return 0;
}

} // namespace vtl
