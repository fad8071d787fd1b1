/*
 * Turns failures into a dialog for the user and a return code for the caller. reportException
 * makes a text from the exception and hands it to reportDllError, which adds the function's name.
 * Each reporter returns the code it was given, so an export can report and return in one
 * statement.
 */
#include "api/ErrorReport.h"

#include "platform/forms/Notifier.h"

namespace vtl {

namespace {

constexpr char16_t kFooter[] =
    u"Please contact Tessoro Labs LLC <https://tessorolabs.example/contact> if you believe that you've found "
    u"a bug or need assistance.";

} // namespace

int32_t reportDllError(int32_t code, const char16_t *functionName, const char16_t *errorText) noexcept
{
    // Building the text or showing the dialog may throw, and this function is noexcept: an
    // exception that escaped would end the process.
    try {
        StrStoreW text(u"Vantrel v20.0000 DLL error in ");
        text << (functionName ? functionName : u"") << u"():\n\n" << (errorText ? errorText : u"");
        showMessageDialog(text.view(), u"Vantrel: Error", kErrorStyle, u"A validator DLL error occurred.", kFooter);
    } catch (...) {
        // The report must not become a second failure.
    }
    return code;
}

int32_t reportLinkCacheBusy(int32_t code, int reason) noexcept
{
    try {
        showMessageDialog(u"", u"Vantrel: Error", kErrorStyle,
                          reason == 1 ? u"The link cache cannot be reset while a link check is currently running."
                                      : u"An unknown error occurred.");
    } catch (...) {
    }
    return code;
}

int32_t reportException(int32_t code, const char16_t *functionName, const std::exception *e) noexcept
{
    try {
        StrStoreW text;
        if (e)
            text.appendException(*e);
        else
            text << u"unknown exception";
        return reportDllError(code, functionName, text.getString());
    } catch (...) {
        // Reached when composing the message itself failed, for instance for lack of memory; a
        // fixed text is reported under the same code.
        return reportDllError(code, functionName, u"unknown exception");
    }
}

} // namespace vtl
