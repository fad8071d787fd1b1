#include "core/Exception.h"
#include "engine/ValEngineClass.h"
#include "external/JavaScriptLintCheck.h"
#include "external/LinterCheck.h"

namespace vtl {

void startJavaScriptLinters(ValEngineClass &engine)
{
    try {
        const bool javaScriptLint = engine.option(optflag::kJavaScriptLint);
        const uint32_t state = engine.stateWord;
        if (state & enginestate::kLintWholeDocument) {
            // A JavaScript document for which no checker is chosen gets JSHint.
            const bool jsLint = engine.option(optflag::kJSLint);
            const bool jsHint = engine.option(optflag::kJSHint) || (!jsLint && !javaScriptLint);
            // The validation modes of one checker set this mode on any page, but JSHint and
            // JSLint read a script alone; JavaScript Lint also reads the scripts of a page.
            const bool script = engine.docKind == dockind::kJavaScript;
            if (script && jsHint)
                startLinterCheck(engine, kJSHintProfile);
            if (script && jsLint)
                startLinterCheck(engine, kJSLintProfile);
            if (javaScriptLint)
                runJavaScriptLintCheck(engine);
            return;
        }
        // An HTML document: JavaScript Lint only, when it is asked for.
        if (!(state & (enginestate::kJavaScriptCheckerRequested | enginestate::kJavaScriptRequest2 |
                       enginestate::kJavaScriptRequest3)))
            return;
        bool run = javaScriptLint;
        if (!(state & enginestate::kNotOwnChecks) && engine.option(optflag::kJavaScriptLintOnRequest))
            run = javaScriptLint && (state & enginestate::kJavaScriptRequest1);
        if (run && !(state & enginestate::kNsgmlsOnly))
            runJavaScriptLintCheck(engine);
    } catch (...) {
        rethrowGuarded(u"2011072603");
    }
}

void importJSHintMessages(ValEngineClass &engine)
{
    importLinterMessages(engine, kJSHintProfile);
}

void importJSLintMessages(ValEngineClass &engine)
{
    importLinterMessages(engine, kJSLintProfile);
}

} // namespace vtl
