/*
 * Builds one text that lists e-mail addresses with their problems. describeEmailAddressResult()
 * turns a result code into a problem text and appendEmailProblem() adds it to the caller's value,
 * so repeated calls on one value grow the list.
 */
#include "linkcheck/EmailProblemDetails.h"

#include "core/Exception.h"
#include "core/StrStoreW.h"
#include "language/VariableArray.h"
#include "language/VariableStore.h"
#include "validators/EmailAddress.h"

namespace vtl {

namespace {

bool holdsSomething(const VariableStore &value) noexcept
{
    if (value.isString())
        return value.stringSlot() && value.stringSlot()->isNotEmpty();
    if (value.isInt())
        return value.intValue() != 0;
    if (value.type() == VariableStore::kDouble)
        return value.doubleValue() != 0;
    if (const VariableArray *array = value.array())
        return array->count() > 0;
    return false;
}

} // namespace

void describeEmailAddressResult(VariableStore &details, const StrStoreW &address, int32_t code, bool *isError)
{
    try {
        bool error = true;
        if (const char16_t *problem = emailProblemText(code, error))
            appendEmailProblem(details, address, problem);
        // Set last, so an exception from appending leaves the caller's flag as it was.
        if (isError)
            *isError = error;
    } catch (const std::exception &e) {
        rethrowNamed(u"2012110503", e);
    }
}

void appendEmailProblem(VariableStore &details, const StrStoreW &address, const char16_t *problem)
{
    try {
        // Has to be asked before asString(), which turns a non-zero number into an empty text that
        // no longer calls for a separator.
        const bool separate = holdsSomething(details);
        StrStoreW &text = details.asString();
        if (separate)
            text << u", ";
        text << u"\"" << address.view() << u"\" " << problem;
    } catch (const std::exception &e) {
        rethrowNamed(u"2012120703", e);
    }
}

} // namespace vtl
