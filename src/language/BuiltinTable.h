// The table through which the evaluator reaches the handlers of built-in functions and
// statements by token kind.
//
// A handler reads its own arguments from the program after its token and reports its own
// errors. How its result lands in the expression's value is fixed per kind (the result
// convention below); registering a handler of another convention, or for a kind the evaluator
// answers itself, is a programming error and raises.
#pragma once

#include "language/Vocabulary.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <variant>

namespace vtl {

class InterpreterW;
class QzProgramStore;
class StrStoreW;
class VariableStore;
struct LocationRecord;
struct ProgramToken;

// What every handler is given.
struct BuiltinCall {
    InterpreterW &interpreter;
    QzProgramStore &program;
    // The built-in's own token: arguments that tokenize pre-parsed live in it.
    const ProgramToken &token;
    // For a handler that serves several kinds: which one was called.
    int32_t mode;
    bool valueWanted;
};

// How a handler's result becomes the expression's value.
enum class BuiltinResult : uint8_t {
    Unregistrable, // answered by the evaluator itself, or no handler at all
    Int,           // the integer becomes the value
    Truth,         // the truth becomes the integer 0 or 1
    Double,        // the number becomes a double value
    Text,          // the handler writes into the value made a string (kept when it was one)
    Location,      // the handler writes into the value made a location (kept when it was one)
    Value,         // the handler sets the value itself
    None,          // the value is left as it was
};

namespace builtin {
using IntHandler = int32_t (*)(const BuiltinCall &);
using TruthHandler = bool (*)(const BuiltinCall &);
using DoubleHandler = double (*)(const BuiltinCall &);
using TextHandler = void (*)(const BuiltinCall &, StrStoreW &text);
using LocationHandler = void (*)(const BuiltinCall &, LocationRecord &location);
using ValueHandler = void (*)(const BuiltinCall &, VariableStore &value);
using PlainHandler = void (*)(const BuiltinCall &);

// The calls written after a value: "(" (a function value) or a method name after its dot.
// Returns true when it handled the call.
using ValueMethodHandler = bool (*)(InterpreterW &interpreter, VariableStore &out, QzProgramStore &program,
                                    VariableStore &value, const ProgramToken &token);
} // namespace builtin

using BuiltinHandler =
    std::variant<std::monostate, builtin::IntHandler, builtin::TruthHandler, builtin::DoubleHandler,
                 builtin::TextHandler, builtin::LocationHandler, builtin::ValueHandler, builtin::PlainHandler>;

struct BuiltinEntry {
    BuiltinHandler handler;
    int32_t mode = 0;
};

// The result convention and mode that the dispatch gives a kind.
struct BuiltinSignature {
    BuiltinResult result = BuiltinResult::Unregistrable;
    int32_t mode = 0;
};
BuiltinSignature builtinSignature(int32_t kind) noexcept;

class BuiltinTable {
public:
    BuiltinTable() = default;
    // A copy would point into the other table's entries; a move takes them over as they are.
    BuiltinTable(const BuiltinTable &) = delete;
    BuiltinTable &operator=(const BuiltinTable &) = delete;
    BuiltinTable(BuiltinTable &&) noexcept = default;
    BuiltinTable &operator=(BuiltinTable &&) noexcept = default;

    // Each registers the handler of a kind whose convention matches; the mode comes from the
    // kind. A second registration for a kind replaces the first.
    void add(int32_t kind, builtin::IntHandler handler);
    void add(int32_t kind, builtin::TruthHandler handler);
    void add(int32_t kind, builtin::DoubleHandler handler);
    void add(int32_t kind, builtin::TextHandler handler);
    void add(int32_t kind, builtin::LocationHandler handler);
    void add(int32_t kind, builtin::ValueHandler handler);
    void add(int32_t kind, builtin::PlainHandler handler);

    const BuiltinEntry *find(int32_t kind) const noexcept;
    size_t size() const noexcept { return entries_.size(); }

    // The statement, read-only and validator kinds have a place of their own, so that a
    // caller can keep the entries of several tables side by side.
    static constexpr int32_t kDirectSlots = 512;
    // The place of a kind, or -1 for a kind found through the map only.
    static int32_t directSlotOf(int32_t kind) noexcept
    {
        constexpr int32_t statements = tk::kLastStatementKind - tk::kFirstStatementKind + 1;
        constexpr int32_t others = tk::kLastValidatorKind - tk::kFirstReadOnlyKind + 1;
        static_assert(statements + others <= kDirectSlots, "directSlots_ is too small for the built-in kinds");
        if (kind >= tk::kFirstStatementKind && kind <= tk::kLastStatementKind)
            return kind - tk::kFirstStatementKind;
        if (kind >= tk::kFirstReadOnlyKind && kind <= tk::kLastValidatorKind)
            return statements + (kind - tk::kFirstReadOnlyKind);
        return -1;
    }
    const BuiltinEntry *entryInSlot(int32_t slot) const noexcept { return directSlots_[size_t(slot)]; }

    void setValueMethods(builtin::ValueMethodHandler handler) noexcept { valueMethods_ = handler; }
    builtin::ValueMethodHandler valueMethods() const noexcept { return valueMethods_; }

    // The table of the language's own built-ins, filled once by installLanguageBuiltins.
    static const BuiltinTable &standard();

private:
    void put(int32_t kind, BuiltinHandler handler, BuiltinResult convention);

    std::unordered_map<int32_t, BuiltinEntry> entries_;
    // The entries of the statement, read-only and validator kinds by position, so that the
    // evaluator finds a handler without hashing; the map's entries never move.
    std::array<const BuiltinEntry *, kDirectSlots> directSlots_{};
    builtin::ValueMethodHandler valueMethods_ = nullptr;
};

// The one place where the handlers of the language's general built-ins and statements join
// the standard table: each family registers through an install function called from here.
void installLanguageBuiltins(BuiltinTable &table);

} // namespace vtl
