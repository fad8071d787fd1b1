// What the general built-ins of the rule language ask of subsystems built above the language:
// the validators' numbered checks, the engine's numbered values and flags, the post core, facts
// of the running job, and the engine-wide link cache and cookies.
//
// Those subsystems fill the table once, before any program runs (library attach); every entry
// left empty answers as the language does with no such subsystem: an unknown check or value
// number, nothing posted, no job. Entries take the interpreter so that an implementation can
// reach the engine it is bound to.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vtl {

class BuiltinTable;
class ErrorStoreW;
class InterpreterW;
class StrStoreW;
class StringArrayStore;
class VariableStore;

struct BuiltinServices {
    // --- Numbered checks
    // The checks that the bits of the word select; no error object from checkString().
    int32_t (*checkString)(InterpreterW &in, ErrorStoreW *error, int32_t checkWord, const StrStoreW &text) = nullptr;
    // The attribute-value check of that number on the text or the list of names (either may be
    // null); details are left in variables whose names begin "checkstringex".
    int32_t (*checkStringEx)(InterpreterW &in, ErrorStoreW &error, int32_t flags, uint32_t number,
                             const StrStoreW *text, const StringArrayStore *list) = nullptr;
    // The token-list check of that number.
    int32_t (*checkArray)(InterpreterW &in, ErrorStoreW &error, int32_t flags, int32_t number,
                          const VariableStore &list) = nullptr;

    // --- The engine's numbered values, flags and conversions
    int32_t (*getValueInt)(InterpreterW &in, ErrorStoreW &error, int32_t number) = nullptr;
    void (*getValueString)(InterpreterW &in, ErrorStoreW &error, StrStoreW &out, int32_t number) = nullptr;
    // The flag's state before the call (0 or 1), or -1 with the reason on the error object.
    int32_t (*setFlag)(InterpreterW &in, ErrorStoreW &error, int32_t flagSet, int32_t flag, int32_t value) = nullptr;
    // Of the start tag an end tag closes: its attribute's number (0 for none), and whether it has
    // the attribute (hasAttForStartTag; end-tag programs only).
    int32_t (*closedStartTagAttributeIndex)(InterpreterW &in, std::u16string_view name) = nullptr;
    bool (*hasAttStartTag)(InterpreterW &in, ErrorStoreW &error, std::u16string_view name) = nullptr;
    // dest becomes source converted by the numbered conversion (1 to 7).
    void (*convertString)(InterpreterW &in, StrStoreW &dest, int32_t number, const StrStoreW &source,
                          uint32_t flags) = nullptr;

    // --- Posting
    // An error finding with a message id, located at the current tag's attribute of the index
    // when the tag has it (-1: no location).
    void (*postError)(InterpreterW &in, ErrorStoreW &error, int32_t messageId, const StrStoreW &text,
                      int32_t attributeIndex) = nullptr;

    // --- The running job
    // Milliseconds since the job's result started; false without a job.
    bool (*jobElapsedMilliseconds)(InterpreterW &in, uint64_t &milliseconds) = nullptr;
    // A job flag word (2000, 2002) under a mask; false without a job.
    bool (*jobFlag)(InterpreterW &in, int32_t word, uint32_t mask) = nullptr;
    // Line n (from 1) of the job's document; false beyond its lines or without a job.
    bool (*sourceLine)(InterpreterW &in, int32_t lineNumber, StrStoreW &out) = nullptr;
    // The text holds a server-side placeholder while the engine has them enabled.
    bool (*hasServerSidePlaceholder)(InterpreterW &in, const StrStoreW &text) = nullptr;

    // --- Engine-wide state
    // Asks a running link check to stop.
    void (*requestLinkCheckStop)() = nullptr;
    // Empties the link cache; negative while it cannot be done.
    int32_t (*resetLinkCache)() = nullptr;
    void (*clearCookies)() = nullptr;

    // --- The validator built-ins (null: programs have only the language's own)
    const BuiltinTable *validatorBuiltins = nullptr;
    // Compiled-in check N with its mode, as the built-in runProgram runs it; the check's result.
    int32_t (*runProgram)(InterpreterW &in, ErrorStoreW *error, int32_t number, int32_t mode) = nullptr;

    // --- Platform
    // The program that plays a sound file (given the file as its one argument); empty: sounds
    // are not played.
    std::string soundPlayer;
};

// The one table; filled before programs run, read by the built-ins.
BuiltinServices &builtinServices() noexcept;

// Starts the sound player on the file (its one argument); with wait, waits for it to end. False
// when no player is configured, it could not be started, or (waited for) it failed.
bool playSoundFile(std::u16string_view file, bool wait);

} // namespace vtl
