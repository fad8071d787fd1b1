// The engine's entries into the outside checking programs (nsgmls, the PHP syntax check, the
// JavaScript linters, HTML Tidy): each runs through the table the external layer fills; an empty
// entry starts nothing, so there is nothing to import.
#include "engine/ValEngineClass.h"

namespace vtl {

ExternalCheckerServices &externalCheckerServices() noexcept
{
    static constinit ExternalCheckerServices services;
    return services;
}

void ValEngineClass::runNsgmlsCheck()
{
    if (const auto run = externalCheckerServices().runNsgmlsCheck)
        run(*this);
}

void ValEngineClass::startPhpSyntaxCheck()
{
    if (const auto start = externalCheckerServices().startPhpSyntaxCheck)
        start(*this);
}

void ValEngineClass::importPhpSyntaxMessages()
{
    if (const auto importMessages = externalCheckerServices().importPhpSyntaxMessages)
        importMessages(*this);
}

void ValEngineClass::startJavaScriptLinters()
{
    if (const auto start = externalCheckerServices().startJavaScriptLinters)
        start(*this);
}

void ValEngineClass::importJSHintMessages()
{
    if (const auto importMessages = externalCheckerServices().importJSHintMessages)
        importMessages(*this);
}

void ValEngineClass::importJSLintMessages()
{
    if (const auto importMessages = externalCheckerServices().importJSLintMessages)
        importMessages(*this);
}

void ValEngineClass::startHtmlTidyCheck()
{
    if (const auto start = externalCheckerServices().startHtmlTidyCheck)
        start(*this);
}

void ValEngineClass::importHtmlTidyMessages()
{
    if (const auto importMessages = externalCheckerServices().importHtmlTidyMessages)
        importMessages(*this);
}

} // namespace vtl
