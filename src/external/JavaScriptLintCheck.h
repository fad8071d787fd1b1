// JavaScript Lint over the document, on the engine's thread: its report lines become messages of
// the JavaScript Lint group; lint warnings the options hide and lines about other files are
// counted in closing comments.
#pragma once

namespace vtl {

class FileStoreW;
class StrStoreW;
class ValEngineClass;

void runJavaScriptLintCheck(ValEngineClass &engine);

// The report of a run over inputFile (the path the program was given).
void importJavaScriptLintReport(ValEngineClass &engine, const FileStoreW &report, const StrStoreW &inputFile);

// Which JavaScript checkers read the document, started: JSHint and JSLint on workers of their
// own for a JavaScript document, JavaScript Lint on the engine's thread.
void startJavaScriptLinters(ValEngineClass &engine);
void importJSHintMessages(ValEngineClass &engine);
void importJSLintMessages(ValEngineClass &engine);

} // namespace vtl
