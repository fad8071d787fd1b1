// The interpreter of the rule language: the variables, the program type of the program now
// running, the configuration's user functions, the engine it works for, and the pools of
// scratch strings and values that built-ins borrow. Programs run through executeProgram;
// every statement is one expression read by evaluateExpression.
//
// Run-time errors of programs are never exceptions: they are a code and a text on the error
// object of the running program, and every routine tests it first, so a run stops at its first
// error. Exceptions mean internal faults and leave through every caller.
#pragma once

#include "core/ErrorStoreW.h"
#include "core/IntStoreW.h"
#include "core/NoCaseNameList.h"
#include "core/PointerArrayManagerT.h"
#include "core/StrStoreEx.h"
#include "core/StrStoreW.h"
#include "core/StringArrayStore.h"
#include "language/QzProgramStore.h"
#include "language/SymbolValueStoreW.h"
#include "language/VariableStore.h"
#include "options/OptionFlags.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>

namespace vtl {

class BuiltinTable;
class Exception;
struct BuiltinEntry;
class CfgStore;
class InterpreterEngine;
class OptionSet;
class QzNodeClassW;
class RegEx;
class RegExCache;

// Program types: one bit says what kind of program runs now. Built-ins compare it with the
// set of types they may run in.
namespace progtype {
constexpr int32_t kStartTag = 0x1;
constexpr int32_t kEndOfValidation = 0x2;
constexpr int32_t kText = 0x4;
constexpr int32_t kStartOfValidation = 0x8;
constexpr int32_t kEndTag = 0x10;
constexpr int32_t kAttribute = 0x20;
// Configuration program 0, the DOCTYPE program.
constexpr int32_t kDoctype = 0x40;
constexpr int32_t kXmlDeclaration = 0x80;
constexpr int32_t kLinkCheck = 0x100;
constexpr int32_t kConfigurationLoad = 0x200;
constexpr int32_t kAttributeValue = 0x400;
// Configuration program 2, the comment program.
constexpr int32_t kComment = 0x800;
constexpr int32_t kIgnoreToEndTag = 0x1000;
constexpr int32_t kEvent = 0x2000;
// Added while a user function called with flag 8 runs.
constexpr int32_t kNestedEvent = 0x4000;
// Programs whose parent element is the tree's current node rather than the parent of the current
// element.
constexpr int32_t kParentIsCurrentNode = kText | kEndTag | kNestedEvent;
// Programs that run on an attribute.
constexpr int32_t kOnAttribute = kAttribute | kAttributeValue;
} // namespace progtype

// Scratch strings handed out and given back in strictly nested order. Items live as long as
// the pool; a returned item keeps its text until its next user overwrites it.
class StrStorePoolW {
public:
    StrStoreW *acquire() { return inUse < allocated ? items.items[inUse++] : grow(); }
    void acquire(StrStoreW **out) { *out = acquire(); }
    void release() noexcept { --inUse; }

    int32_t inUse = 0;
    int32_t allocated = 0;
    PointerArrayManagerT<StrStoreW> items;

private:
    // Adds an item and hands it out.
    StrStoreW *grow();
};

class VariableStorePool {
public:
    VariableStore *acquire() { return inUse < allocated ? items.items[inUse++] : grow(); }
    // The new in-use count.
    int32_t acquire(VariableStore **out)
    {
        *out = acquire();
        return inUse;
    }
    void release() noexcept { --inUse; }

    int32_t inUse = 0;
    int32_t allocated = 0;
    PointerArrayManagerT<VariableStore> items;

private:
    VariableStore *grow();
};

// Borrows one scratch item for a scope; gives it back on every path.
class PooledString {
public:
    explicit PooledString(StrStorePoolW &pool) : pool_(pool), item_(pool.acquire()) {}
    ~PooledString() { pool_.release(); }
    PooledString(const PooledString &) = delete;
    PooledString &operator=(const PooledString &) = delete;
    StrStoreW &operator*() const noexcept { return *item_; }
    StrStoreW *operator->() const noexcept { return item_; }

private:
    StrStorePoolW &pool_;
    StrStoreW *item_;
};

class PooledValue {
public:
    explicit PooledValue(VariableStorePool &pool) : pool_(pool), item_(pool.acquire()) {}
    ~PooledValue() { pool_.release(); }
    PooledValue(const PooledValue &) = delete;
    PooledValue &operator=(const PooledValue &) = delete;
    VariableStore &operator*() const noexcept { return *item_; }
    VariableStore *operator->() const noexcept { return item_; }

private:
    VariableStorePool &pool_;
    VariableStore *item_;
};

class InterpreterW {
public:
    // Bounds on what a program may make the interpreter do; meeting one ends the program with
    // the code beside it.
    static constexpr int32_t kMaxEvaluationDepth = 1000;
    static constexpr int32_t kEvaluationDepthCode = 2026121310;
    static constexpr int32_t kMaxUserCallDepth = 100;
    static constexpr int32_t kUserCallDepthCode = 2026121311;
    static constexpr int32_t kStatementWithoutProgressCode = 2026121312;
    // A new element may lie at most this far beyond an array's end.
    static constexpr int32_t kMaxIndexGap = 65536;
    static constexpr int32_t kIndexTooFarCode = 2026121313;
    static constexpr uint64_t kMaxLoopIterations = 10000000;
    static constexpr int32_t kLoopIterationsCode = 2026121314;
    // One run as a whole (its loops, nested or not, and its user-function calls) shares these
    // bounds, so that a program that never ends costs at most this much, however it loops.
    static constexpr uint64_t kMaxRunSteps = kMaxLoopIterations;
    static constexpr std::chrono::milliseconds kMaxRunTime{50};
    // All the runs of one document share this much time, and this much more for each 2^20
    // characters of its text: the configuration's programs cost what the document's size
    // allows, however many short runs it takes. Past it the rest of the document runs no program.
    static constexpr std::chrono::milliseconds kMaxDocumentRunTime{2000};
    static constexpr std::chrono::milliseconds kDocumentRunTimePerMiChars{1000};
    static constexpr int32_t kDocumentRunTimeCode = 2026121941;
    // A string value holds at most this many units (16 MiB of text); making a longer one is the
    // run's error.
    static constexpr int64_t kMaxValueUnits = int64_t(8) << 20;
    static constexpr int32_t kValueTooLongCode = 2026121940;
    // The clock is read each time the run has done this much work. A unit is one evaluation or
    // step, or 64 units of text or one element of an array read or written, so that no stretch
    // between two readings takes long, whatever the program does.
    static constexpr uint64_t kWorkPerClockReading = 256;

    // callUserFunction flags and results.
    static constexpr uint32_t kCallQuiet = 0x1;
    static constexpr uint32_t kCallNested = 0x2;
    static constexpr uint32_t kCallMarkNested = 0x8;
    static constexpr int kCallRan = 0;
    static constexpr int kCallNoDefinition = 1;
    static constexpr int kCallNoProgram = 2;
    // A start for callUserFunction: the caller found no definition (-1 has it looked for).
    static constexpr int32_t kNoDefinitionFound = -2;

    // runStatements flags.
    static constexpr uint32_t kOneStatement = 0x1;
    static constexpr uint32_t kStatementValueWanted = 0x2;

    InterpreterW();
    ~InterpreterW();
    InterpreterW(const InterpreterW &) = delete;
    InterpreterW &operator=(const InterpreterW &) = delete;

    // --- Binding and preparation
    // Binds the interpreter to an engine for a job (null unbinds): its handle and options
    // object, a view of its user functions, the run counter back to 0, and the variables
    // emptied; the job's stored variables are copied in the first time only.
    void bindEngine(InterpreterEngine *boundEngine);
    // With 1: empties the variables and copies the job's stored ones while none were loaded.
    void loadStoredVariables(int load);
    // The user functions become a view of the program (null: none).
    void setUserFunctions(const QzProgramStore *program);
    // The option word of group 1039 through the engine's option getter; 0 for a negative handle.
    void loadUserFunctionSecurity(int32_t handle);
    // Bit of userFunctionSecurity (option word 1039).
    static constexpr uint32_t kDestructiveFunctions = 0x1;
    bool isDestructiveFunctionsEnabled() const noexcept { return userFunctionSecurity & kDestructiveFunctions; }
    // The option getter with the interpreter's validator handle and a group and mask.
    bool optionFlag(int32_t group, uint32_t mask) const;
    bool optionFlag(OptionFlag flag) const { return optionFlag(flag.group, flag.mask); }

    // --- Running programs
    // Runs a program on a fresh view under a program type; errors are left on `error`.
    void executeProgram(const QzProgramStore *program, ErrorStoreW &error, int32_t type);
    void runStatements(VariableStore &result, QzProgramStore &program, uint32_t flags);
    // One expression and one following ";". A statement that uses no token (a lone "]") is
    // an error rather than a statement that repeats for ever.
    void runStatement(VariableStore &result, QzProgramStore &program, bool valueWanted);
    void runStatementNoValue(QzProgramStore &program);
    // runStatement without a value wanted, for the body of an if or a loop: a block, the usual
    // body, runs its statements here rather than through an evaluation of its own.
    void runBodyStatement(VariableStore &result, QzProgramStore &program);
    // Counts one iteration of a loop; false (with the bound's error on the program) once the
    // loop has run kMaxLoopIterations times. For the loop statements.
    bool countLoopIteration(QzProgramStore &program, uint64_t &iterations);
    // Counts one step of the run now under way; false (with the loop bound's error on the
    // program) once the run has used up its steps or its time.
    bool countRunStep(QzProgramStore &program);
    // Counts work of the run now under way; false (with the error on the program) once the run
    // or the runs of the document have used up their time.
    bool countWork(QzProgramStore &program, uint64_t units = 1)
    {
        runWork += units;
        return runWork < nextClockReading || readRunClock(program);
    }
    // The work of a value read in place, or of one just copied or made: its text, its elements.
    // Inline for the usual values, numbers and short texts.
    static uint64_t workOf(const VariableStore &value, bool copied) noexcept
    {
        if (value.isString())
            return value.stringSlot() ? uint64_t(value.stringSlot()->length()) >> 6 : 0;
        return value.hasBody() ? workOfBody(value, copied) : 0;
    }
    static uint64_t workOfBody(const VariableStore &value, bool copied) noexcept;
    bool countValueWork(QzProgramStore &program, const VariableStore &value)
    {
        return countWork(program, workOf(value, false));
    }
    bool countCopyWork(QzProgramStore &program, const VariableStore &value)
    {
        return countWork(program, workOf(value, true));
    }
    // False (with the cap's error on the program) when a string of that many units would be
    // longer than a value may be.
    bool fitsValueCap(QzProgramStore &program, int64_t units)
    {
        return units <= kMaxValueUnits || refuseValueLength(program);
    }
    // A string value longer than the cap is made undefined, with the cap's error on the program.
    bool checkValueCap(QzProgramStore &program, VariableStore &value)
    {
        const StrStoreW *text = value.isString() ? value.stringSlot() : nullptr;
        return !text || text->length() <= kMaxValueUnits || refuseValue(program, value);
    }
    // Undefined, and its text given back.
    static void discardValue(VariableStore &value);
    // A value a built-in made: held to the cap, and its making counted as work.
    void settleMadeValue(QzProgramStore &program, VariableStore &value)
    {
        // A number, a node or nothing, the usual answers, hold nothing to measure.
        if ((value.isString() || value.hasBody()) && checkValueCap(program, value))
            countCopyWork(program, value);
    }
    // The runs of a new document: the time they may take starts again.
    void startDocumentBudget() noexcept;
    // Sleeps for the milliseconds, within what is left of the run's time: false (with the
    // run's time error on the program) when the run's time ended first.
    bool sleepWithinRun(QzProgramStore &program, int32_t milliseconds);

    // --- Expressions
    void evaluateExpression(VariableStore &out, QzProgramStore &program, bool valueWanted);
    int32_t evaluateInt(QzProgramStore &program);
    void evaluateString(StrStoreW &output, QzProgramStore &program);

    // --- User functions
    int callUserFunction(VariableStore &result, ErrorStoreW &error, const StrStoreW &name, int32_t start,
                         uint32_t flags);
    void processUserFunctionCall(VariableStore &out, QzProgramStore &program, const ProgramToken &nameToken);

    // --- Variables
    void processVariable(VariableStore &out, QzProgramStore &program, bool valueWanted);
    VariableStore *resolveVariableReference(StrStoreW &name, QzProgramStore &program, int create);
    VariableStore *findBaseVariable(StrStoreW &name, QzProgramStore &program, int create);
    VariableStore *processVariable_ProcessIndex(VariableStore *container, int32_t kind, QzProgramStore &program,
                                                int create);
    bool acceptVariableToken(QzProgramStore &program);
    bool acceptVariableSigil(QzProgramStore &program) { return acceptVariableToken(program); }
    void reportUndefinedVariable(QzProgramStore &program);
    // The variable a lone "$name" at the cursor names when nothing that could go on with it
    // follows and it holds a value of the type (any value for kUndefined): consumed and
    // returned, to be read in place rather than copied; otherwise null, nothing consumed.
    const VariableStore *takeLoneVariable(QzProgramStore &program, uint8_t type);

    // --- Calls on values
    // "(" (consumed) or a method name after its dot (both consumed); null otherwise.
    const ProgramToken *peekValueCall(QzProgramStore &program);
    // The call after a value: through the value-method handler of the standard table when one
    // is registered; otherwise "(" calls a function value and a name is an unknown function.
    bool callValueMethod(VariableStore &out, QzProgramStore &program, VariableStore &value, const ProgramToken &token);
    void callFunctionValue(VariableStore &out, QzProgramStore &program, const VariableStore &function);

    // The handler of a kind: the engine's validator built-ins first, then the standard table.
    const BuiltinEntry *findBuiltin(int32_t kind) const;

    // --- Fields, in the order of the design; built-ins read them directly.
    InterpreterEngine *engine = nullptr;
    OptionSet *validatorObject = nullptr;
    int32_t validatorHandle = -1;
    LocationRecord valueLocation;
    StringArrayStore firstStrings;
    QzNodeClassW *valueNode = nullptr;
    StrStoreEx scratchLocated;
    LocationRecord secondLocation;
    StringArrayStore secondStrings;
    // idattusedarraycase, idattusedarraynocase, idattused, idattusednocase, value,
    // idattused_extrainfo; the first null until looked up.
    std::array<VariableStore *, 6> cachedVariables{};
    CfgStore *configStore = nullptr;
    StrStoreW *extraText = nullptr;
    int32_t extraTextOwned = 0;
    StrStoreW scratchText;
    StrStoreEx secondScratchLocated;
    uint8_t variablesLoaded = 0;
    int32_t programType = 0;
    QzProgramStore *userFunctions = nullptr;
    RegEx *regularExpression = nullptr;
    // Patterns of matchRegEx(): the validator's, set by the engine for its jobs, else made on
    // first use.
    std::shared_ptr<RegExCache> regexCache;
    StrStorePoolW stringPool;
    VariableStorePool valuePool;
    uint32_t userFunctionSecurity = 0;
    StrStoreW errorText{StrStoreW::Capacity{0}};
    // Element 0 counts the programs run since binding.
    IntStoreW runCounters{1, 0};
    // Counts the programs and user functions started, nested ones too: what was read from the
    // variables still holds while it stays the same.
    uint64_t codeStarts = 0;
    SymbolValueStoreW symbols;
    // Font family names of one document: those seen (the CSS checker's family names, its
    // downloaded fonts and the fonts the CLF font check reported) and those the web-safe font
    // check listed; emptied with the variables.
    NoCaseNameList seenFontNames;
    NoCaseNameList reportedFontNames;

    // Nesting of evaluations and of user-function calls, against the bounds above.
    int32_t evaluationDepth = 0;
    int32_t userCallDepth = 0;

    // The work of the run now under way: runs nest (a user function called from a program is
    // part of its run), and the outermost one starts the count.
    int32_t runNesting = 0;
    uint64_t runSteps = 0;
    uint64_t runWork = 0;
    uint64_t nextClockReading = kWorkPerClockReading;
    // Set at the run's first clock reading (or a sleep() before it): the run's time counts from
    // there, which is no later than its first kWorkPerClockReading units of work.
    bool runClockStarted = false;
    std::chrono::steady_clock::time_point runClockStart{};
    std::chrono::steady_clock::time_point runDeadline{};
    // The time one run may take: kMaxRunTime, unless a test looks at another bound alone.
    std::chrono::milliseconds runTimeBound = kMaxRunTime;
    // What the document's runs took, each from its first clock reading to its end; once past the
    // document's budget, no further run of it starts.
    std::chrono::steady_clock::duration documentRunTime{};
    bool documentBudgetSpent = false;
    // Whether a run has said that the document's time is used up: one says so, once.
    bool documentBudgetTold = false;

private:
    // The end of a statement that started at `before`: a statement that used no token is an
    // error, and its ";" is passed.
    void finishStatement(QzProgramStore &program, uint32_t before);
    // The statements of a linked block up to its "}" at `close`, then past it.
    void runBlock(VariableStore &result, QzProgramStore &program, int32_t close);
    [[noreturn]] static void rethrowStatementFailure(const Exception &e);
    // The cap's error; false.
    bool refuseValueLength(QzProgramStore &program);
    bool refuseValue(QzProgramStore &program, VariableStore &value);
    // Opens a run, or joins the one under way; false when the document's runs have used up
    // their time, and nothing may run. endRun closes what beginRun opened.
    bool beginRun();
    // True when the run that ends has used up the document's time. Most runs end before their
    // clock starts, and cost no more than the test.
    bool endRun() noexcept { return --runNesting == 0 && runClockStarted && endTimedRun(); }
    bool endTimedRun() noexcept;
    class RunScope;
    StrStoreW documentBudgetText();
    void startRunClock(std::chrono::steady_clock::time_point now) noexcept;
    // When the document's runs will have had their time, while the run now under way goes on.
    std::chrono::steady_clock::time_point documentDeadline();
    // Reads the clock: starts the run's time at its first reading, then holds the run to its
    // bound and the document's runs to theirs.
    bool readRunClock(QzProgramStore &program);
    // The time all the runs of the bound document may take.
    std::chrono::steady_clock::duration documentBudget();
    std::chrono::steady_clock::duration documentBudget_{};

    // The built-in tables findBuiltin last found for `engine`.
    mutable const InterpreterEngine *tablesEngine_ = nullptr;
    mutable const BuiltinTable *engineBuiltins_ = nullptr;
    mutable const BuiltinTable *standardBuiltins_ = nullptr;
    // Both tables' entries of the kinds that have a place of their own, the engine's first:
    // most built-ins a program calls are found by one index, each at its first call.
    mutable std::unique_ptr<const BuiltinEntry *[]> builtinSlots_;
    // The same entries where the operand runs them straight away, without the cases of
    // dispatchBuiltin; null for the kinds those cases answer first, and for kinds without one.
    mutable std::unique_ptr<const BuiltinEntry *[]> directHandlers_;
    // What a place of both arrays holds until its kind is first called.
    static const BuiltinEntry kNotLookedUp;
    void loadBuiltinTables() const;
    // The entry of a place, found in the tables at its first use.
    const BuiltinEntry *entryInSlot(int32_t slot) const;
    [[gnu::noinline]] const BuiltinEntry *lookUpDirectHandler(int32_t kind) const;
    // The entry an operand of a kind with a place of its own runs directly, or null.
    // Defined with the evaluator, its one user.
    const BuiltinEntry *directHandler(int32_t kind) const;
    // The kinds whose operand dispatchBuiltin answers before it looks for a handler.
    static bool answeredBeforeHandlers(int32_t kind) noexcept;

    enum class Dispatch { Value, NotOperand };
    struct ReferencePath;

    // The operand of a built-in, read-only variable or predicate kind.
    Dispatch dispatchBuiltin(VariableStore &out, QzProgramStore &program, const ProgramToken &token, bool valueWanted);
    Dispatch runHandler(const BuiltinEntry &entry, VariableStore &out, QzProgramStore &program,
                        const ProgramToken &token, bool valueWanted);
    bool answerReadOnlyVariable(int32_t kind, VariableStore &out);
    bool answerPredicate(int32_t kind, VariableStore &out);
    bool answerFastPath(VariableStore &out, QzProgramStore &program, const ProgramToken &token);
    const InterpreterEngine &facts() const noexcept;

    // The token is the one before the cursor, already passed.
    void evaluateOperand(VariableStore &out, QzProgramStore &program, const ProgramToken *token, bool valueWanted,
                         bool &done);
    void runBuiltinOperand(VariableStore &out, QzProgramStore &program, const ProgramToken &token, bool valueWanted,
                           bool &done);
    // A token that is no operand: a user function's call or a bad token.
    void runNonOperand(VariableStore &out, QzProgramStore &program, const ProgramToken &token, bool &done);
    // The literal of the kind (an integer or a string) at the cursor when it is the whole
    // expression (nothing that could go on with it follows) and evaluating it could not fail:
    // consumed and returned; otherwise null. Inline: built-in arguments and right sides of
    // operators are often such literals.
    const ProgramToken *takeLoneLiteral(QzProgramStore &program, int32_t kind) const noexcept
    {
        const uint32_t at = program.cursor;
        const ProgramToken *token = program.tokenAtCursor();
        if (!token || token->kind != kind || program.returnFlag || evaluationDepth >= kMaxEvaluationDepth)
            return nullptr;
        if (!token->nextEnds && canContinueExpression(program.tokenAt(static_cast<int32_t>(at) + 1)))
            return nullptr;
        program.cursor = at + 1;
        return token;
    }
    // `next` is the token at the cursor, one that can go on with the value.
    void applyValueCallsAndOperator(VariableStore &out, QzProgramStore &program, bool valueWanted,
                                    const ProgramToken &next);
    void applyBinaryOperator(VariableStore &out, const VariableStore &right, int32_t kind);
    // "+" and "+=": strings are joined within the cap on a value's length.
    void concatenate(VariableStore &out, const VariableStore &right, QzProgramStore &program);
    void applyFoldedComparison(VariableStore &out, const ProgramToken &op);
    // "$name == 'text'" (or "!=") as tokenize classified it: the folded comparison read in place
    // when no error is set and the variable is defined; otherwise false. The cursor is the
    // caller's to move.
    bool compareVariableInPlace(VariableStore &out, QzProgramStore &program, const ProgramToken &name,
                                const ProgramToken &op);
    void processSimpleAssignment(VariableStore &out, QzProgramStore &program);
    void processSimpleRead(VariableStore &out, QzProgramStore &program);
    void processVariableStatement(VariableStore &out, QzProgramStore &program, bool valueWanted);
    VariableStore *resolveReference(StrStoreW &name, QzProgramStore &program, int create, ReferencePath *path);
    VariableStore *processIndexStep(VariableStore *container, int32_t kind, QzProgramStore &program, int create,
                                    ReferencePath *path);
    VariableStore *processKeyStep(VariableStore *container, QzProgramStore &program, int create, ReferencePath *path);
    VariableStore *processBracketStep(VariableStore *container, QzProgramStore &program, int create,
                                      ReferencePath *path);
    VariableStore *findReferenceAgain(const StrStoreW &name, const ReferencePath &path);
    void applyCompoundAssignment(VariableStore &target, const VariableStore &right, int32_t kind,
                                 QzProgramStore &program);
};

[[gnu::always_inline]] inline void InterpreterW::runBlock(VariableStore &result, QzProgramStore &program, int32_t close)
{
    while (static_cast<int64_t>(program.cursor) < close && !program.hasError() && !program.returnFlag)
        runStatement(result, program, false);
    if (close + 1 <= program.count)
        program.cursor = static_cast<uint32_t>(close + 1);
}

} // namespace vtl
