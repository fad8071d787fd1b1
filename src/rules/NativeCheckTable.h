// The dispatcher's table of compiled-in checks: for every number the function that runs it, the
// topic (the file of rules/checks/ that holds it), the gate the dispatcher asks first, and whether
// the check's result goes back to the program.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace vtl {

class CheckView;
class ErrorStoreW;
class InterpreterW;

// What the dispatcher asks of the job before it runs a check.
enum class NativeCheckGate : uint8_t {
    kNone,
    kAccessibility,     // accessibility checks are on
    kXhtmlDocument,     // the document is XHTML
    kClf20,             // the CLF 2.0 option is on
    kAttributePrograms, // an attribute or attribute-value program runs
    kAmpDocument,       // the document is AMP HTML
    kXhtml10DocType,    // the DOCTYPE is XHTML 1.0
};

// The view is of the engine bound to the interpreter.
using NativeCheckFunction = int32_t (*)(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);

struct NativeCheck {
    int32_t number;
    NativeCheckFunction run;
    std::string_view topic;
    NativeCheckGate gate = NativeCheckGate::kNone;
    bool passesResult = false;        // the check's result is runProgram's
    bool runsWithoutDocument = false; // the load events: no engine needs to check a document
};

// The check of number, or null when no check has it.
const NativeCheck *findNativeCheck(int32_t number) noexcept;
// Every check, by number.
std::span<const NativeCheck> nativeChecks() noexcept;

} // namespace vtl
