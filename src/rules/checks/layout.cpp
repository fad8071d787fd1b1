// Whether a table is a layout table (runProgram 77), insecure addresses of style sheets and
// scripts (runProgram 78), and framework attribute names without the "data-" prefix
// (runProgram 100).
#include "rules/NativeChecks.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"
#include "engine/base/CheckView.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/html/HtmlTokenClass.h"
#include "language/InterpreterW.h"
#include "options/OptionFlags.h"
#include "rules/NativeCheckSupport.h"

#include <optional>

namespace vtl {

namespace {

constexpr int32_t kInsecureContentFlag = 126;

// The decoded value of the tag's first attribute of that name; none when absent or after an error.
std::optional<StrStoreW> firstValue(InterpreterW &in, ErrorStoreW &status, std::u16string_view name)
{
    if (status.hasError())
        return std::nullopt;
    const int32_t index = getAttIndex(in, status, name);
    if (index <= 0 || status.hasError())
        return std::nullopt;
    StrStoreW value(getAttValue(in, status, index));
    if (status.hasError())
        return std::nullopt;
    return value;
}

bool hasLayoutWord(const std::optional<StrStoreW> &value)
{
    return value && (cc::containsNoCase(value->view(), u"layout") || cc::containsNoCase(value->view(), u"Gestaltung"));
}

bool isTrimmedZero(std::optional<StrStoreW> value)
{
    if (!value)
        return false;
    value->trim();
    return value->view() == u"0";
}

bool isLayoutTable(InterpreterW &in, ErrorStoreW &status)
{
    if (hasLayoutWord(firstValue(in, status, u"id")) || hasLayoutWord(firstValue(in, status, u"summary")))
        return true;
    const std::optional<StrStoreW> role = firstValue(in, status, u"role");
    if (role && cc::equalsNoCase(role->view(), u"presentation"))
        return true;
    if (isTrimmedZero(firstValue(in, status, u"border")))
        return true;
    return isTrimmedZero(firstValue(in, status, u"cellspacing")) &&
           isTrimmedZero(firstValue(in, status, u"cellpadding"));
}

} // namespace

void checkLayoutTable(InterpreterW &in, ErrorStoreW *error)
{
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    setIntValue(in, u"islayouttable", isLayoutTable(in, status) ? 1 : 0);
}

void checkInsecureResource(InterpreterW &in, ErrorStoreW *error)
{
    if (!isProgramFlagSet(in, kInsecureContentFlag) || !noError(error))
        return;
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    const StrStoreW tag(getTagName(in, status));
    int32_t address = 0;
    if (cc::equalsNoCase(tag.view(), u"link")) {
        const int32_t href = getAttIndex(in, status, u"href");
        const int32_t rel = getAttIndex(in, status, u"rel");
        if (href > 0 && rel > 0 && cc::equalsNoCase(getAttValue(in, status, rel).view(), u"stylesheet"))
            address = href;
    } else if (cc::equalsNoCase(tag.view(), u"script")) {
        address = getAttIndex(in, status, u"src");
    }
    if (address <= 0 || status.hasError())
        return;
    const StrStoreW value(getAttValue(in, status, address));
    checkInsecureContentURL(in, status, value, address);
}

void checkFrameworkAttribute(CheckView view, InterpreterW &in, ErrorStoreW *error)
{
    if (!(in.programType & progtype::kAttribute))
        return;
    incrementMsgCount(in, u"numAngularJSattusedcount");
    AttNodeListClass *nodes = currentTagNodes(in);
    // No standard defines a framework's attributes: the bare name is an error in every mode, as
    // any other attribute that no standard defines is.
    if (!view || !nodes)
        return;
    const int32_t index = view.currentAttIndex();
    if (index < 1)
        return;
    AttNodeClass *node = nodes->getAt(index);
    // The AngularJS option reads "data-ng-x" as "ng-x": the name the document wrote decides.
    StrStoreEx &name = node->nameAsWritten ? *node->nameAsWritten : node->name;
    if (cc::startsWithNoCase(name.view(), u"data-"))
        return;
    StrStoreW text(u"For standards compliance, this attribute name should begin with \"data-\". For example, use the "
                   u"attribute name \"data-");
    text << name << u"\" instead.";
    LocationRecord where;
    if (name.hasLocationData())
        name.getStartLocation(where);
    postNative(in, error, native::kShow, 2014052104, findingtype::kError, native::kNoCategory, text, &where);
}

} // namespace vtl
