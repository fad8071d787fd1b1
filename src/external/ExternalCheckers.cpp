#include "external/ExternalCheckers.h"

#include "engine/ExternalCheckers.h"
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
    services.startJavaScriptLinters = startJavaScriptLinters;
    services.importJSHintMessages = importJSHintMessages;
    services.importJSLintMessages = importJSLintMessages;
}

} // namespace vtl
