// JavaScript Lint over the document, on the engine's thread: its report lines become messages of
// the JavaScript Lint group; lint warnings the options hide and lines about other files are
// counted in closing comments.
#pragma once

namespace vtl {

class ExternalCheckHost;
class FileStoreW;
class StrStoreW;

void runJavaScriptLintCheck(ExternalCheckHost &host);

// The report of a run over inputFile (the path the program was given).
void importJavaScriptLintReport(ExternalCheckHost &host, const FileStoreW &report, const StrStoreW &inputFile);

// Which JavaScript checkers read the document, started: JSHint and JSLint on workers of their
// own for a JavaScript document, JavaScript Lint on the engine's thread.
void startJavaScriptLinters(ExternalCheckHost &host);
void importJSHintMessages(ExternalCheckHost &host);
void importJSLintMessages(ExternalCheckHost &host);

} // namespace vtl
