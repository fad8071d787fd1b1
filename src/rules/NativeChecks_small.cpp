// Short checks: in-page link targets (32), lists that mix "li" elements with other content (81),
// map references (91), WAI-ARIA role attributes (104) and AMP custom elements (122).
#include "rules/NativeCheckSupport.h"
#include "rules/NativeChecks.h"
#include "rules/NativeChecksII.h"
#include "rules/RunProgram.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/MsgPost.h"
#include "engine/StructureStoreW.h"
#include "engine/ValEngineClass.h"
#include "language/InterpreterW.h"

#include "language/VariableArray.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace vtl {

namespace {

constexpr int32_t kCopyAttributesToNode = 21;

bool isBlankText(const QzNodeClassW &node)
{
    if (node.kind() == QzNodeClassW::kText) {
        const StrStoreEx *text = node.text();
        return !text || text->isEmpty() || node.isWhitespaceText();
    }
    return node.kind() == QzNodeClassW::kMultiLineText && node.isWhitespaceText();
}

void postMixedListMessage(InterpreterW &in, ErrorStoreW *error, const QzNodeClassW &offender, bool flowFirst)
{
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    const StrStoreW &tag = getTagName(in, status);
    if (status.hasError())
        return;
    LocationRecord where;
    offender.getLocation(where);
    StrStoreW text(u"The \"");
    text << tag
         << u"\" element must contain either 0 or more \"li\" elements OR flow content, not a mix. Because ";
    if (flowFirst)
        text << u"flow content was used first, only more flow content is expected, and not \"li\" elements.";
    else
        text << u"an \"li\" element was used first, only more \"li\" elements are expected .";
    addMessage(in, error, postbits::kCondition, -1, postbits::MSG_ERROR, 0, text, &where);
}

// In-page link targets are unique, so a page with many of them made a linear search of the
// array per link quadratic. The engine's index (one per document) mirrors the array while it
// holds only texts and has not changed since it was read: same body, same count, same last
// text; otherwise it is read again. A hit is checked against the element it names.

std::u16string_view elementString(const VariableArray &a, uint32_t i)
{
    const VariableStore *element = a.at(i);
    const StrStoreW *slot = element ? element->stringSlot() : nullptr;
    return slot ? slot->view() : std::u16string_view();
}

bool mirrors(const LinkTargetIndex &index, const VariableArray &a)
{
    return index.body == &a && index.count == a.count() && index.count > 0
           && elementString(a, index.count - 1) == index.last;
}

// False when the array holds something other than texts; the caller then searches it.
bool readLinkTargets(LinkTargetIndex &index, const VariableArray &a)
{
    index = LinkTargetIndex();
    for (uint32_t i = 0; i < a.count(); ++i) {
        const VariableStore *element = a.at(i);
        if (!element || !element->isString())
            return false;
        index.at.emplace(std::u16string(elementString(a, i)), i);
    }
    index.body = &a;
    index.count = a.count();
    if (index.count > 0)
        index.last = std::u16string(elementString(a, index.count - 1));
    return true;
}

bool linkTargetKnown(LinkTargetIndex &index, const VariableStore &names, std::u16string_view fragment)
{
    const VariableArray *a = names.array();
    if (!a || a->count() == 0) {
        index = LinkTargetIndex();
        return false;
    }
    if (!mirrors(index, *a) && !readLinkTargets(index, *a)) {
        index = LinkTargetIndex();
        return names.findArrayValue(fragment, 0, 1) >= 0;
    }
    const auto hit = index.at.find(std::u16string(fragment));
    return hit != index.at.end() && hit->second < a->count() && elementString(*a, hit->second) == fragment;
}

void noteLinkTargetAdded(LinkTargetIndex &index, const VariableStore &names, std::u16string_view fragment)
{
    const VariableArray *a = names.array();
    const bool followed = a && ((index.body == a && index.count + 1 == a->count()) || (!index.body && a->count() == 1));
    if (!followed || !a->at(a->count() - 1) || !a->at(a->count() - 1)->isString()) {
        index = LinkTargetIndex();
        return;
    }
    index.body = a;
    index.count = a->count();
    index.last = std::u16string(fragment);
    index.at.emplace(index.last, index.count - 1);
}

} // namespace

int32_t process_runProgramAux32(InterpreterW &in, ErrorStoreW *, int32_t)
{
    SymbolRecord *value = in.symbols.find(std::u16string_view(u"value"));
    if (!value)
        return 0;
    // Read in place: nothing changes the variable before the fragment is copied out of it.
    std::u16string_view text;
    if (value->value.isString())
        text = value->value.stringSlot() ? value->value.stringSlot()->view() : std::u16string_view();
    else if (value->value.isInt() || value->value.type() == VariableStore::kDouble)
        text = value->value.getStringPtr().view();
    else
        return 0;
    const size_t hash = text.find(u'#');
    if (hash == std::u16string_view::npos)
        return 0;
    PooledString fragmentItem(in.stringPool);
    StrStoreW &fragment = *fragmentItem;
    fragment = text.substr(hash + 1);
    // Without an engine there is no document state to keep an index in: the array is searched.
    ValEngineClass *engine = boundEngine(in);
    SymbolRecord *names = in.symbols.find(std::u16string_view(u"internallinksarray"));
    if (names && names->value.isArray()
        && (engine ? linkTargetKnown(engine->linkTargets, names->value, fragment.view())
                   : names->value.findArrayValue(fragment.view(), 0, 1) >= 0))
        return 0;
    if (!names)
        names = in.symbols.findOrAdd(u"internallinksarray");
    names->value.appendArrayString(fragment);
    if (engine)
        noteLinkTargetAdded(engine->linkTargets, names->value, fragment.view());
    in.symbols.findOrAdd(u"numinternallinks")->value.addInt(1);
    return 0;
}

int32_t process_runProgramAux81(InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (error && error->hasError())
        return 0;
    const StructureStoreW *tree = elementTree(in);
    const QzNodeClassW *list = tree ? getLastChild(tree->currentNode) : nullptr;
    if (!list || list->childCount() == 0)
        return 0;
    int32_t items = 0;
    int32_t flow = 0;
    for (int32_t i = 0; i < list->childCount(); ++i) {
        const QzNodeClassW *child = list->child(i);
        if (!child || isBlankText(*child))
            continue;
        if (child->isElement() && cc::equalsNoCase(elementNameOf(child), u"li")) {
            if (flow > 0) {
                postMixedListMessage(in, error, *child, true);
                return 0;
            }
            ++items;
            flow = 0;
        } else {
            if (items > 0) {
                postMixedListMessage(in, error, *child, false);
                return 0;
            }
            ++flow;
            items = 0;
        }
    }
    return 0;
}

int32_t process_runProgramAux91(InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (!(in.programType & (progtype::kAttribute | progtype::kAttributeValue)))
        return 0;
    ValEngineClass *engine = boundEngine(in);
    if (!engine)
        return 0;
    runProgram(in, error, kCopyAttributesToNode, 0);
    QzNodeClassW *node = engine->lastAddedElementNode();
    const StrStoreW *name = engine->currentAttributeName();
    NameValueRecordW *record = node && name ? node->findNameValue(*name, 1) : nullptr;
    if (!record)
        return 0;
    std::vector<NameValueRecordW *> &references = engine->mapReferences;
    if (std::find(references.begin(), references.end(), record) == references.end())
        references.push_back(record);
    return 0;
}

int32_t process_runProgramAux104(InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (!isAccessibilityOn(in) || !noError(error))
        return 0;
    if (!(in.programType & progtype::kAttribute)) {
        if (error)
            error->setf(builtincore::kWrongProgramTypeCode,
                        u"cannot do this or use this function in this program type: %s", u"runProgram(104)");
        return 0;
    }
    // The document uses WAI-ARIA: label checks then also accept an "aria-label" on an ancestor.
    if (ValEngineClass *engine = boundEngine(in))
        engine->docTypeFlagsWord |= native::kAriaDocument;
    return checkAriaRoleAttributes(in, error);
}

int32_t process_runProgramAux122(InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (!noError(error))
        return 0;
    int32_t layoutType = 0;
    checkAMPCustomElement(in, error, layoutType);
    // An integer even when the AMP check gave no layout, so programs can always read it.
    in.symbols.findOrAdd(u"runprogram122layouttype")->value.setInt(layoutType);
    return 0;
}

} // namespace vtl
