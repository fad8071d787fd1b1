// abortValidation, activateCategory, activateCategories, getTagName, getLocation and checkJSON:
// stopping the validation, switching categories while a document is checked, the current tag's
// name, places in the document, and the current element's content as JSON.
#include "builtins/ValidatorBuiltins.h"

#include "builtins/BuiltinFrame.h"
#include "config/CfgStore.h"
#include "engine/cores/BuiltinChecks.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/values/ValueStrings.h"
#include "language/BuiltinTable.h"
#include "language/InterpreterW.h"
#include "language/Vocabulary.h"

#include <string>

namespace vtl {

namespace {

// The store whose categories are switched; null with 99090501 when there is none.
CfgStore *requireCategoryStore(BuiltinFrame &f)
{
    if (f.failed())
        return nullptr;
    CfgStore *store = categoryStore(f.in);
    if (!store) {
        const std::u16string text = u"required pointer is nullptr for " + std::u16string(f.callName());
        f.error().set(builtinframe::kRequiredPointer, text.c_str());
    }
    return store;
}

void process_abortValidation(const BuiltinCall &call)
{
    BuiltinFrame f(call, frameName<u"abortValidation">);
    if (f.begin() && f.close())
        abortValidation(f.in);
}

void process_activateCategory(const BuiltinCall &call)
{
    BuiltinFrame f(call, frameName<u"activateCategory">);
    if (!f.begin(0, BuiltinFrame::kDenyInConfigurationLoad))
        return;
    const int32_t category = f.readInt();
    if (!f.comma())
        return;
    const int32_t activate = f.readInt();
    CfgStore *store = requireCategoryStore(f);
    if (!store)
        return;
    // A number outside the store's category table raises; the program ends as on any internal
    // failure, with the change not made.
    activateCategory(*store, category, activate);
    f.close();
}

void process_activateCategories(const BuiltinCall &call)
{
    BuiltinFrame f(call, frameName<u"activateCategories">);
    // The refusal of a configuration-load program comes first, then the missing store, then "(".
    const bool denied = f.in.programType & progtype::kConfigurationLoad;
    if (!denied && !requireCategoryStore(f))
        return;
    if (!f.begin(0, BuiltinFrame::kDenyInConfigurationLoad))
        return;
    const int32_t activate = f.readInt();
    CfgStore *store = categoryStore(f.in);
    // Each category is switched as it is read: a late syntax error keeps the earlier ones.
    while (!f.failed() && f.optionalComma()) {
        const int32_t category = f.readInt();
        if (f.failed())
            return;
        // No form for all categories here: -1 is a category number like any other.
        if (activate != 0)
            store->setFlag(category, nullptr);
        else
            store->clearFlag(category, nullptr);
    }
    if (!f.failed())
        f.close();
}

void process_getTagName(const BuiltinCall &call, StrStoreW &out)
{
    BuiltinFrame f(call, frameName<u"getTagName">);
    if (f.failed())
        return;
    if (f.begin(builtincore::kTagPrograms))
        f.close();
    if (f.failed()) {
        out.clear();
        return;
    }
    out = getTagName(f.in, f.error());
}

void process_getLocation(const BuiltinCall &call, LocationRecord &out)
{
    BuiltinFrame f(call, frameName<u"getLocation">);
    out = LocationRecord();
    if (!f.begin())
        return;
    VariableStore what;
    f.readValue(what);
    int32_t index = 0;
    if (!f.failed() && f.optionalComma())
        index = f.readInt();
    if (!f.failed() && f.close()) {
        if (what.node())
            valueLocation(what, out);
        else
            getLocation(f.in, out, f.error(), what.readInt(), index);
    }
}

void process_checkJSON(const BuiltinCall &call)
{
    BuiltinFrame f(call, frameName<u"checkJSON">);
    if (!f.begin())
        return;
    int32_t mode = 0;
    if (!f.nextIs(tk::kRightParen)) {
        mode = f.readInt();
        if (f.failed())
            return;
    }
    f.close();
    // After a missing ")" the core finds the error recorded and does nothing.
    checkJSON(f.in, f.error(), static_cast<uint32_t>(mode));
}

} // namespace

void installValidationBuiltins(BuiltinTable &table)
{
    table.add(tk::kw_abortValidation, &process_abortValidation);
    table.add(tk::kw_activateCategory, &process_activateCategory);
    table.add(tk::kw_activateCategories, &process_activateCategories);
    table.add(tk::kw_getTagName, &process_getTagName);
    table.add(tk::kw_getLocation, &process_getLocation);
    table.add(tk::kw_checkJSON, &process_checkJSON);
}

} // namespace vtl
