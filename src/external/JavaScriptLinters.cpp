#include "core/Exception.h"
#include "engine/base/EngineFlags.h"
#include "engine/documents/ExternalCheckers.h"
#include "external/JavaScriptLintCheck.h"
#include "external/LinterCheck.h"

namespace vtl {

void startJavaScriptLinters(ExternalCheckHost &host)
{
    try {
        const bool javaScriptLint = host.option(optflag::kJavaScriptLint);
        const uint32_t state = host.stateWord();
        if (state & enginestate::kLintWholeDocument) {
            // A JavaScript document for which no checker is chosen gets JSHint.
            const bool jsLint = host.option(optflag::kJSLint);
            const bool jsHint = host.option(optflag::kJSHint) || (!jsLint && !javaScriptLint);
            // The validation modes of one checker set this mode on any page, but JSHint and
            // JSLint read a script alone; JavaScript Lint also reads the scripts of a page.
            const bool script = host.docKind() == dockind::kJavaScript;
            if (script && jsHint)
                startLinterCheck(host, kJSHintProfile);
            if (script && jsLint)
                startLinterCheck(host, kJSLintProfile);
            if (javaScriptLint)
                runJavaScriptLintCheck(host);
            return;
        }
        // An HTML document: JavaScript Lint only, when it is asked for.
        if (!(state & (enginestate::kJavaScriptCheckerRequested | enginestate::kJavaScriptRequest2 |
                       enginestate::kJavaScriptRequest3)))
            return;
        bool run = javaScriptLint;
        if (!(state & enginestate::kNotOwnChecks) && host.option(optflag::kJavaScriptLintOnRequest))
            run = javaScriptLint && (state & enginestate::kJavaScriptRequest1);
        if (run && !(state & enginestate::kNsgmlsOnly))
            runJavaScriptLintCheck(host);
    } catch (...) {
        rethrowGuarded(u"2011072603");
    }
}

void importJSHintMessages(ExternalCheckHost &host)
{
    importLinterMessages(host, kJSHintProfile);
}

void importJSLintMessages(ExternalCheckHost &host)
{
    importLinterMessages(host, kJSLintProfile);
}

} // namespace vtl
