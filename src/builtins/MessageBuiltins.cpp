// Message, MessageEx, clearMessages, getMessageCategory and the active-category built-ins:
// how programs report findings, empty the store, name categories, and test, save and restore
// the configuration's active categories.
#include "builtins/ValidatorBuiltins.h"

#include "builtins/BuiltinFrame.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/base/MsgPost.h"
#include "language/BuiltinTable.h"
#include "language/InterpreterW.h"
#include "language/Vocabulary.h"

namespace vtl {

namespace {

// A message type shows a box when its low byte has one of the box bits.
bool isBoxType(uint32_t type) noexcept
{
    return (type & 0xFF & findingtype::kBoxes) != 0;
}

// The location argument: one expression, a location value or a node value.
void readLocationArgument(BuiltinFrame &f, LocationRecord &out)
{
    VariableStore value;
    f.readValue(value);
    valueLocation(value, out);
}

// The text; an explicit location when a "," follows, else the default of the type for the
// running program (no location at all where none is allowed); then the ")". False after an
// error.
bool readTextAndLocation(BuiltinFrame &f, uint32_t type, bool locationAllowed, StrStoreW &text, LocationRecord &where)
{
    text.clear();
    f.readText(text);
    if (f.failed())
        return false;
    if (locationAllowed) {
        if (f.optionalComma())
            readLocationArgument(f, where);
        else
            getDefaultMessageLocation(f.in, where, type);
    }
    return !f.failed() && f.close();
}

int32_t process_Message(const BuiltinCall &call)
{
    BuiltinFrame f(call, frameName<u"Message">);
    if (!f.begin())
        return 0;
    const int32_t post = f.readInt();
    if (!f.comma())
        return 0;
    const uint32_t type = static_cast<uint32_t>(f.readInt());
    if (!f.comma())
        return 0;
    PooledString text(f.in.stringPool);
    LocationRecord where;
    if (!readTextAndLocation(f, type, !isBoxType(type), *text, where))
        return 0;
    return addMessageNamedCat(f.in, &f.error(), post ? postbits::kCondition : 0, -1, type, nullptr, *text, &where);
}

int32_t process_MessageEx(const BuiltinCall &call)
{
    BuiltinFrame f(call, frameName<u"MessageEx">);
    if (!f.begin())
        return 0;
    uint32_t options = static_cast<uint32_t>(f.readInt());
    if (!f.comma())
        return 0;
    // As with Message, any nonzero options word orders the post: MessageEx(12, id, type, text)
    // posts a message with an id and no category although bits 4 and 8 are cleared below.
    if (options)
        options |= postbits::kCondition;
    int32_t msgId = -1;
    if (options & 4) {
        msgId = f.readInt();
        if (!f.comma())
            return 0;
        options &= ~4u;
    }
    const uint32_t type = static_cast<uint32_t>(f.readInt());
    if (!f.comma())
        return 0;
    // Released on every path: a category given as an array must not outlive the call.
    VariableStore category;
    const bool hasCategory = !(options & 8);
    options &= ~8u;
    if (hasCategory) {
        f.readValue(category);
        if (!f.comma())
            return 0;
    }
    PooledString text(f.in.stringPool);
    LocationRecord where;
    if (!readTextAndLocation(f, type, true, *text, where))
        return 0;
    return addMessageValueCat(f.in, &f.error(), options, msgId, type, hasCategory ? &category : nullptr, *text, &where);
}

void process_clearMessages(const BuiltinCall &call)
{
    BuiltinFrame f(call, frameName<u"clearMessages">);
    if (f.begin() && f.close())
        clearMessages(f.in);
}

void process_getMessageCategory(const BuiltinCall &call, StrStoreW &out)
{
    BuiltinFrame f(call, frameName<u"getMessageCategory">);
    if (f.failed())
        return;
    int32_t n = 0;
    if (f.begin())
        n = f.readInt();
    if (f.failed() || !f.close()) {
        out.clear();
        return;
    }
    getCategoryName(f.in, out, n);
}

bool process_isCatActive(const BuiltinCall &call)
{
    BuiltinFrame f(call, frameName<u"isCatActive">);
    if (!f.begin(0, BuiltinFrame::kDenyInConfigurationLoad))
        return false;
    const int32_t n = f.readInt();
    if (f.failed() || !f.close())
        return false;
    return isCatActive(f.in, n);
}

void process_pushActiveCategories(const BuiltinCall &call)
{
    BuiltinFrame f(call, frameName<u"pushActiveCategories">);
    if (f.begin() && f.close())
        pushActiveCategories(f.in);
}

void process_popActiveCategories(const BuiltinCall &call)
{
    BuiltinFrame f(call, frameName<u"popActiveCategories">);
    if (f.begin() && f.close())
        popActiveCategories(f.in);
}

} // namespace

void installMessageBuiltins(BuiltinTable &table)
{
    table.add(tk::kw_Message, &process_Message);
    table.add(tk::kw_MessageEx, &process_MessageEx);
    table.add(tk::kw_clearMessages, &process_clearMessages);
    table.add(tk::kw_getMessageCategory, &process_getMessageCategory);
    table.add(tk::kw_isCatActive, &process_isCatActive);
    table.add(tk::kw_pushActiveCategories, &process_pushActiveCategories);
    table.add(tk::kw_popActiveCategories, &process_popActiveCategories);
}

} // namespace vtl
