/*
 * Answers one numbered value check by finding the family that knows the number and turning its
 * reply into a plain integer verdict. checkStringExRP turns away a call with neither text nor
 * list, bundles its arguments into one CheckCall, settles number 28 itself and then asks six
 * families in turn. The families share passPlaceholder as a last resort after a failed test.
 * installValueCheckServices hands the entry points to the built-in services table, through which
 * the rule language reaches them.
 */
#include "engine/values/CheckStringEx.h"

#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"
#include "engine/base/CheckView.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/values/CheckArray.h"
#include "engine/values/ValueStrings.h"
#include "language/BuiltinServices.h"
#include "language/InterpreterW.h"

namespace vtl {

namespace checkstringex {

int32_t passPlaceholder(const CheckCall &call, int32_t failed)
{
    if (!(call.flags & kPlaceholderPasses))
        return failed;
    const CheckView engine = CheckView::of(call.in);
    if (!engine)
        return failed;
    // With no placeholder enabled the answer is 0 whatever was passed as failed, so a caller that
    // passes another value can't count on getting it back here.
    if (engine.serverSidePlaceholderCount() <= 0)
        return 0;
    return call.text && engine.hasServerSidePlaceholder(call.text, 1) ? 1 : 0;
}

namespace {

// Check 28: the current tag's style attribute declares the property.
int32_t styleAttributeDeclares(InterpreterW &in, const StrStoreW *property)
{
    const CheckView engine = CheckView::of(in);
    return engine && property && engine.inlineStyleDeclares(property->view()) ? 1 : 0;
}

} // namespace

} // namespace checkstringex

int32_t checkStringExRP(InterpreterW &in, ErrorStoreW &status, int32_t flags, uint32_t number, const StrStoreW *text,
                        const StringArrayStore *list)
{
    using namespace checkstringex;
    if (!text && !list) {
        // Nothing to check is a caller's fault, not an acceptable value.
        status.set(2006051203, u"checkStringExRP(): string and auxptr are both NULL");
        return 0;
    }
    const CheckCall call{in, status, flags, text, list};
    if (number == 28)
        return styleAttributeDeclares(in, text);
    // An empty optional means the number belongs to another family. A verdict of 0 is still a
    // value and ends the search, so a failed check is not tried again further down.
    std::optional<int32_t> result = checkTextForm(call, number);
    if (!result)
        result = checkFontFamilies(call, number);
    if (!result)
        result = checkVocabulary(call, number);
    if (!result)
        result = checkLinkValue(call, number);
    if (!result)
        result = checkContentValue(call, number);
    if (!result)
        result = checkValidatorBacked(call, number);
    // The other numbers answer 0 until their checks exist.
    return result.value_or(0);
}

void installValueCheckServices()
{
    BuiltinServices &services = builtinServices();
    services.checkStringEx = &checkStringExRP;
    services.checkArray = &checkArrayRP;
    services.getValueString = &getValueString;
    services.convertString = &convertString;
}

} // namespace vtl
