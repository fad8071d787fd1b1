/*
 * Connects the engine to the outside checkers by storing this layer's functions in the engine's
 * service table, so that the engine can start checks and import their messages through the table
 * alone. Calling it again stores the same values.
 */
#include "external/ExternalCheckers.h"

#include "engine/documents/ExternalCheckers.h"
#include "external/HtmlTidyCheck.h"
#include "external/JavaScriptLintCheck.h"
#include "external/NsgmlsCheck.h"
#include "external/PhpSyntaxCheck.h"

namespace vtl {

void installExternalCheckers() noexcept
{
    ExternalCheckerServices &services = externalCheckerServices();
    services.runNsgmlsCheck = runNsgmlsCheck;
    services.startPhpSyntaxCheck = startPhpSyntaxCheck;
    services.importPhpSyntaxMessages = importPhpSyntaxMessages;
    services.startHtmlTidyCheck = startHtmlTidyCheck;
    services.importHtmlTidyMessages = importHtmlTidyMessages;
    services.startJavaScriptLinters = startJavaScriptLinters;
    services.importJSHintMessages = importJSHintMessages;
    services.importJSLintMessages = importJSLintMessages;
}

} // namespace vtl
