// The interpreter object, its scratch pools, binding, program runs, statements and user
// functions.
#include "language/InterpreterW.h"

#include "core/RegEx.h"
#include "language/BuiltinTable.h"
#include "language/InterpreterEngine.h"
#include "language/RegExCache.h"
#include "language/VariableArray.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

namespace vtl {

namespace {

// Reported by callUserFunction() when a name has no definition, by callValueMethod() for a method
// it cannot resolve, and by callFunctionValue() when the called value holds no program.
constexpr int32_t kUndefinedFunctionCode = 99121301;
constexpr int32_t kUnknownFunctionCode = 2012101000;
constexpr int32_t kNotAFunctionCode = 2014052801;
// Texts of evaluateString up to this length are copied, longer ones moved.
constexpr int kMaxCopiedTextUnits = 4096;

// What leaves here is a plain Exception: a more derived type of e is lost and just its text goes
// on. Prefixes pile up on the way out, so a failure in a top statement of executeProgram() reads
// "2011062801: 2012051810: ..." with the outermost first.
[[noreturn]] void rethrowWithPrefix(const char16_t *prefix, const std::exception &e)
{
    StrStoreW text(prefix);
    text.appendException(e);
    throw Exception(text.view());
}

// Counts one level of nesting (of user-function calls, of evaluations) for a scope.
class CallDepth {
public:
    // Holds a reference, so the counter must outlive the scope. The destructor takes the level
    // back on an exception too; without that, a failed call would leave the depth raised and later
    // calls would hit the nesting limit early.
    explicit CallDepth(int32_t &depth) noexcept : depth_(depth) { ++depth_; }
    ~CallDepth() { --depth_; }
    CallDepth(const CallDepth &) = delete;
    CallDepth &operator=(const CallDepth &) = delete;

private:
    int32_t &depth_;
};

} // namespace

// --- Pools

StrStoreW *StrStorePoolW::grow()
{
    // The unique_ptr keeps the item until append() has returned, so a failing append frees it
    // instead of leaking. The value returned is the new item only if all earlier ones are in use,
    // that is, if inUse equals the number of items on entry.
    auto item = std::make_unique<StrStoreW>();
    items.append(item.get());
    item.release();
    ++allocated;
    return items.at(static_cast<uint32_t>(inUse++));
}

VariableStore *VariableStorePool::grow()
{
    // Same order as in the string pool: owned here until the list has it, then counted, then
    // handed out at index inUse.
    auto item = std::make_unique<VariableStore>();
    items.append(item.get());
    item.release();
    ++allocated;
    return items.at(static_cast<uint32_t>(inUse++));
}

// --- Construction and binding

InterpreterW::InterpreterW() = default;

InterpreterW::~InterpreterW()
{
    // The view is the interpreter's; the tokens it shows are not.
    delete userFunctions;
    delete regularExpression;
    if (extraTextOwned)
        delete extraText;
}

// Replaces the view over the configuration's functions; null leaves none. The new view only shares
// the tokens, so the program passed in has to outlive it or the next call of this method.
void InterpreterW::setUserFunctions(const QzProgramStore *program)
{
    delete userFunctions;
    // Cleared before the new view is built: if building throws, the destructor or the next binding
    // must not delete the old pointer a second time.
    userFunctions = nullptr;
    if (!program)
        return;
    auto view = std::make_unique<QzProgramStore>();
    view->shareTokensOf(*program);
    userFunctions = view.release();
}

// Resets what belongs to one engine: time budget, handler tables, user functions, run count,
// variables and font name lists. Stored variables are copied at the first binding only; a later
// one empties the symbols and leaves them empty, because variablesLoaded stays 1. Null is allowed
// and gives handle -1.
void InterpreterW::bindEngine(InterpreterEngine *boundEngine)
{
    engine = boundEngine;
    startDocumentBudget();
    // A new engine may stand where an old one stood: its tables are asked again.
    standardBuiltins_ = nullptr;
    validatorHandle = engine ? engine->validatorHandle() : -1;
    validatorObject = engine ? engine->validatorObject() : nullptr;
    setUserFunctions(engine ? engine->userFunctionsProgram() : nullptr);
    runCounters[0] = 0;
    symbols.destroyBuckets();
    seenFontNames.clear();
    reportedFontNames.clear();
    if (!variablesLoaded) {
        if (const SymbolValueStoreW *stored = engine ? engine->storedVariables() : nullptr)
            symbols.addAll(*stored);
        variablesLoaded = 1;
    }
}

// Only bit 0 of load counts; without it nothing changes. With it the symbols are emptied even if
// the stored variables were loaded before, and they are copied in only if they were not.
void InterpreterW::loadStoredVariables(int load)
{
    if (!(load & 1))
        return;
    symbols.destroyBuckets();
    if (variablesLoaded)
        return;
    if (const SymbolValueStoreW *stored = engine ? engine->storedVariables() : nullptr)
        symbols.addAll(*stored);
    variablesLoaded = 1;
}

void InterpreterW::loadUserFunctionSecurity(int32_t handle)
{
    // A negative handle or a missing engine gives 0. Mask 0 asks the engine for the whole word
    // rather than for one bit.
    userFunctionSecurity = handle >= 0 && engine ? static_cast<uint32_t>(engine->optionFlag(handle, 1039, 0)) : 0;
}

bool InterpreterW::optionFlag(int32_t group, uint32_t mask) const
{
    return engine && engine->optionFlag(validatorHandle, group, mask) != 0;
}

// A marker known by its address, not by its content. It keeps "not asked yet" apart from null in
// the slot caches, where null means that the lookup was made and gave no entry.
constinit const BuiltinEntry InterpreterW::kNotLookedUp{};

// Must run before any slot is read, since entryInSlot() and lookUpDirectHandler() use the arrays
// and standardBuiltins_ without a check. The arrays are allocated once and refilled for each
// engine; they start uninitialized, so the fills below are what makes them readable.
void InterpreterW::loadBuiltinTables() const
{
    engineBuiltins_ = engine ? engine->validatorBuiltins() : nullptr;
    standardBuiltins_ = &BuiltinTable::standard();
    tablesEngine_ = engine;
    if (!builtinSlots_) {
        builtinSlots_ = std::make_unique_for_overwrite<const BuiltinEntry *[]>(BuiltinTable::kDirectSlots);
        directHandlers_ = std::make_unique_for_overwrite<const BuiltinEntry *[]>(BuiltinTable::kDirectSlots);
    }
    // A document's programs call a few dozen of the kinds: each place is filled at its first call
    // rather than all of them for every engine.
    std::fill_n(builtinSlots_.get(), BuiltinTable::kDirectSlots, &kNotLookedUp);
    // These answers depend on the engine's table as well, so they are dropped together with the
    // slots above.
    std::fill_n(directHandlers_.get(), BuiltinTable::kDirectSlots, &kNotLookedUp);
}

// The slot must be in range and the tables loaded. An entry of the engine wins over the standard
// one for the same slot. The reference writes the answer into the cache, a null answer included,
// so a missing built-in is looked up once per table load.
const BuiltinEntry *InterpreterW::entryInSlot(int32_t slot) const
{
    const BuiltinEntry *&entry = builtinSlots_[size_t(slot)];
    if (entry == &kNotLookedUp) {
        const BuiltinEntry *own = engineBuiltins_ ? engineBuiltins_->entryInSlot(slot) : nullptr;
        entry = own ? own : standardBuiltins_->entryInSlot(slot);
    }
    return entry;
}

// Only for kinds that have a direct slot: a negative slot is not checked here and would index
// before the array. Kinds that answeredBeforeHandlers() accepts are stored as null even if a table
// has a handler for them.
const BuiltinEntry *InterpreterW::lookUpDirectHandler(int32_t kind) const
{
    const int32_t slot = BuiltinTable::directSlotOf(kind);
    return directHandlers_[size_t(slot)] = answeredBeforeHandlers(kind) ? nullptr : entryInSlot(slot);
}

const BuiltinEntry *InterpreterW::findBuiltin(int32_t kind) const
{
    // An engine keeps its table for its life: asked once, not at every built-in a program calls.
    if (engine != tablesEngine_ || !standardBuiltins_)
        loadBuiltinTables();
    // Kinds with a direct slot go through the cache; the others are searched on each call, again
    // the engine's table first and the standard one after it.
    if (const int32_t slot = BuiltinTable::directSlotOf(kind); slot >= 0)
        return entryInSlot(slot);
    if (engineBuiltins_)
        if (const BuiltinEntry *entry = engineBuiltins_->find(kind))
            return entry;
    return standardBuiltins_->find(kind);
}

// The run a program or a user function takes part in, for the scope of its call. The run that
// uses up the document's time says so on its error object, unless it holds an error already.
class InterpreterW::RunScope {
public:
    // A refused run was not counted by beginRun(), so open_ records whether the destructor has a
    // run to end. Callers must test open() before they execute anything.
    RunScope(InterpreterW &in, ErrorStoreW &error) : in_(in), error_(error), open_(in.beginRun())
    {
        // The run that used the time up may have ended on an error of its own: the next says so.
        if (!open_)
            tellOfSpentBudget();
    }
    ~RunScope()
    {
        if (open_ && in_.endRun())
            tellOfSpentBudget();
    }
    RunScope(const RunScope &) = delete;
    RunScope &operator=(const RunScope &) = delete;
    bool open() const noexcept { return open_; }

private:
    // Speaks once per document. An error already on the object is not overwritten; the told flag
    // then stays false and a later run gives the message.
    void tellOfSpentBudget()
    {
        if (in_.documentBudgetSpent && !in_.documentBudgetTold && !error_.hasError()) {
            error_.set(kDocumentRunTimeCode, in_.documentBudgetText());
            in_.documentBudgetTold = true;
        }
    }

    InterpreterW &in_;
    ErrorStoreW &error_;
    const bool open_;
};

// --- Program runs and statements

void InterpreterW::executeProgram(const QzProgramStore *program, ErrorStoreW &error, int32_t type)
{
    // Returns before the error object is touched, so for an empty program an error from an earlier
    // run stays on it.
    if (!program || program->count <= 0 || !program->tokens)
        return;
    programType = type;
    if (error.hasError())
        error.set(0, u"");
    // A view of its own gives this run its own cursor and return flag over the shared tokens, so
    // the program passed in stays const and can be run again from its start.
    QzProgramStore view;
    view.shareTokensOf(*program);
    view.setErrorObject(&error);
    view.cursor = 0;
    view.returnFlag = 0;
    if (error.hasError())
        return;
    RunScope run(*this, error);
    if (!run.open())
        return;
    runCounters[0] += 1;
    ++codeStarts;
    PooledValue result(valuePool);
    result->setUndefined();
    try {
        runStatements(*result, view, 0);
    } catch (const Exception &e) {
        rethrowWithPrefix(u"2011062801: ", e);
    }
}

// Runs one statement, or statements until a return, an error or the last token. The loop relies on
// finishStatement(), which reports an error when a statement used no token; otherwise the cursor
// could stand still forever.
void InterpreterW::runStatements(VariableStore &result, QzProgramStore &program, uint32_t flags)
{
    const bool valueWanted = flags & kStatementValueWanted;
    if (flags & kOneStatement) {
        runStatement(result, program, valueWanted);
        return;
    }
    do {
        runStatement(result, program, valueWanted);
    } while (!program.returnFlag && static_cast<int64_t>(program.cursor) < program.count && !program.hasError());
}

// Closes a statement that began at cursor position before. After an error the cursor stays where
// it is. Otherwise at most one semicolon is skipped: a statement that stops on a ";" at token 7
// leaves the cursor at 8.
[[gnu::always_inline]] inline void InterpreterW::finishStatement(QzProgramStore &program, uint32_t before)
{
    if (program.hasError())
        return;
    if (program.cursor == before && !program.returnFlag) {
        // Only a "]" is given back without being used; repeating it would never end.
        const ProgramToken *t = program.tokenAt(static_cast<int32_t>(program.cursor));
        program.reportSyntaxError(kStatementWithoutProgressCode, u"misplaced token '%s' where a statement expected",
                                  t ? t->text.getString() : u"", 2);
        return;
    }
    if (const ProgramToken *next = program.tokenAtCursor(); next && next->kind == tk::kSemicolon)
        ++program.cursor;
}

// The start position is taken before evaluation because finishStatement() compares it with the
// cursor to see progress. An exception skips that step and leaves with this level's prefix added.
void InterpreterW::runStatement(VariableStore &result, QzProgramStore &program, bool valueWanted)
{
    if (program.hasError())
        return;
    const uint32_t before = program.cursor;
    try {
        evaluateExpression(result, program, valueWanted);
    } catch (const Exception &e) {
        rethrowStatementFailure(e);
    }
    finishStatement(program, before);
}

void InterpreterW::rethrowStatementFailure(const Exception &e)
{
    rethrowWithPrefix(u"2012051810: ", e);
}

// A shorter way for a loop or function body that is a linked block; anything else, an evaluation
// depth at its limit included, goes to runStatement(). This copy and the general path must stay in
// step, or a block would behave differently depending on who runs it.
void InterpreterW::runBodyStatement(VariableStore &result, QzProgramStore &program)
{
    const uint32_t at = program.cursor;
    const ProgramToken *open = program.tokenAtCursor();
    if (!open || open->kind != tk::kLeftBrace || open->operand != operand::kByKind ||
        !(open->opFlags & opflag::kLinked) || program.hasError() || program.returnFlag ||
        evaluationDepth >= kMaxEvaluationDepth) {
        runStatement(result, program, false);
        return;
    }
    // What runStatement and evaluateExpression do with a linked "{", in their order.
    try {
        if (countWork(program)) {
            CallDepth level(evaluationDepth);
            // The block's statements start after the brace, so the cursor must be past it before
            // runBlock() is called.
            program.cursor = at + 1;
            runBlock(result, program, open->value);
            // A block can be the first operand of a longer expression, so a call or an operator
            // after it is still applied here, before the statement is closed.
            if (!program.hasError() && !(open->nextEnds && program.cursor == at + 1))
                if (const ProgramToken *next = program.tokenAtCursor(); canContinueExpression(next))
                    applyValueCallsAndOperator(result, program, false, *next);
        }
    } catch (const Exception &e) {
        rethrowStatementFailure(e);
    }
    finishStatement(program, at);
}

void InterpreterW::runStatementNoValue(QzProgramStore &program)
{
    if (program.hasError())
        return;
    PooledValue scratch(valuePool);
    runStatement(*scratch, program, false);
}

// The caller keeps one counter per loop, while countRunStep() adds to a total for the whole run.
// With counters starting at 0, an outer loop of 1,000 passes around an inner one of 1,000 stays at
// 1,000 in each counter but makes 1,001,000 run steps. False means the loop must stop.
bool InterpreterW::countLoopIteration(QzProgramStore &program, uint64_t &iterations)
{
    if (++iterations <= kMaxLoopIterations)
        return countRunStep(program);
    StrStoreW text(u"loop stopped after ");
    text << static_cast<int>(kMaxLoopIterations) << u" iterations";
    program.reportError(kLoopIterationsCode, text);
    return false;
}

// The total is shared by loop passes and user function calls and goes back to 0 only when an
// outermost run begins. Exactly kMaxRunSteps steps pass; the next one is refused.
bool InterpreterW::countRunStep(QzProgramStore &program)
{
    if (++runSteps > kMaxRunSteps) {
        StrStoreW text(u"loop stopped after ");
        text << static_cast<int>(kMaxRunSteps) << u" iterations";
        program.reportError(kLoopIterationsCode, text);
        return false;
    }
    return countWork(program);
}

uint64_t InterpreterW::workOfBody(const VariableStore &value, bool copied) noexcept
{
    // An array of 3 elements counts 3, plus the work its copy recorded if it was copied. A set of
    // 5 texts counts 5 when copied and 0 when not. Other types count nothing.
    switch (value.type()) {
    // An array is walked element by element; a copy made its elements again, however deep.
    case VariableStore::kArray: return value.array()->count() + (copied ? VariableArray::takeCopyWork() : 0);
    // A set is searched, not walked, unless it was copied.
    case VariableStore::kSetCase:
    case VariableStore::kSetNoCase: return copied ? value.stringSet()->size() : 0;
    default: return 0;
    }
}

// Keeps an earlier error, which is nearer to the cause. The result is false in each case, so that
// a caller can return it directly as its own failure.
bool InterpreterW::refuseValueLength(QzProgramStore &program)
{
    if (!program.hasError())
        program.reportError(kValueTooLongCode, StrStoreW(u"a value would hold more than 16 MiB of text"));
    return false;
}

bool InterpreterW::refuseValue(QzProgramStore &program, VariableStore &value)
{
    discardValue(value);
    return refuseValueLength(program);
}

// Making the value undefined may leave its text buffer in place for reuse. The slot is therefore
// asked for afterwards and shrunk, so that an oversized text does not keep its memory in a pooled
// value.
void InterpreterW::discardValue(VariableStore &value)
{
    value.setUndefined();
    if (StrStoreW *text = value.stringSlot()) {
        text->clear();
        text->shrinkToFit();
    }
}

// A zero documentBudget_ means "not measured", so documentBudget() asks the new engine for its
// text length at the next need.
void InterpreterW::startDocumentBudget() noexcept
{
    documentRunTime = {};
    documentBudgetSpent = false;
    documentBudgetTold = false;
    documentBudget_ = {};
}

std::chrono::steady_clock::duration InterpreterW::documentBudget()
{
    // Measured once: the engine counts the document's text line by line.
    if (documentBudget_ == std::chrono::steady_clock::duration{}) {
        // No engine, or a negative length, counts as an empty document and leaves just the base
        // time.
        const int64_t characters = engine ? std::max<int64_t>(engine->documentTextLength(), 0) : 0;
        // Multiplied before it is divided, so parts of a unit count: 524,288 characters add half
        // of kDocumentRunTimePerMiChars, and 2,097,152 add twice of it.
        documentBudget_ = kMaxDocumentRunTime +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(kDocumentRunTimePerMiChars) *
                              characters / (int64_t(1) << 20);
    }
    return documentBudget_;
}

// Only an outermost run resets the step, work and clock state; nested runs draw on the same
// limits. A spent document budget refuses new outermost runs, while a nested one is still
// admitted. After false the nesting is unchanged, so the run must not be ended.
bool InterpreterW::beginRun()
{
    if (runNesting == 0) {
        if (documentBudgetSpent)
            return false;
        runSteps = 0;
        runWork = 0;
        nextClockReading = kWorkPerClockReading;
        runClockStarted = false;
    }
    ++runNesting;
    return true;
}

// Needs a started run clock, as it adds the time since runClockStart. True is returned only by the
// run that crosses the budget: with 1,000 ms allowed and 990 used, a run of 15 ms gives true. If
// readRunClock() or a sleep marked the budget as spent already, the answer is false.
bool InterpreterW::endTimedRun() noexcept
{
    documentRunTime += std::chrono::steady_clock::now() - runClockStart;
    if (documentBudgetSpent || documentRunTime < documentBudget())
        return false;
    documentBudgetSpent = true;
    return true;
}

StrStoreW InterpreterW::documentBudgetText()
{
    StrStoreW text(u"the configuration's programs ran for ");
    text << static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(documentBudget()).count())
         << u" ms on this document, as long as its size allows; they are skipped for the rest of it";
    return text;
}

// documentRunTime holds finished runs only, so the rest of the budget is counted from this run's
// start: with 1,000 ms allowed and 700 used, the deadline is 300 ms after runClockStart. The run
// clock must be started before this is asked.
std::chrono::steady_clock::time_point InterpreterW::documentDeadline()
{
    return runClockStart + (documentBudget() - documentRunTime);
}

// The start time, the deadline and the flag belong together. Time the run spent before its first
// clock reading is not counted.
void InterpreterW::startRunClock(std::chrono::steady_clock::time_point now) noexcept
{
    runClockStart = now;
    runDeadline = now + runTimeBound;
    runClockStarted = true;
}

// Returns false when the program has to stop, on the document's limit or on the run's own. The
// document's is tested first, since passing it also bars later runs.
bool InterpreterW::readRunClock(QzProgramStore &program)
{
    using Clock = std::chrono::steady_clock;
    // Set before any return, so that work outside a run also waits for the next interval before it
    // comes here again.
    nextClockReading = runWork + kWorkPerClockReading;
    // Work outside any run (a test's or a tool's evaluation) has no bound of time.
    if (runNesting == 0)
        return true;
    const Clock::time_point now = Clock::now();
    // Both deadlines below are derived from the start time, so the clock has to be running before
    // they are compared.
    if (!runClockStarted)
        startRunClock(now);
    if (now >= documentDeadline()) {
        // Marked as spent even if an error keeps the message back; RunScope can then still tell it
        // on a later error object.
        documentBudgetSpent = true;
        if (!program.hasError() && !documentBudgetTold) {
            program.reportError(kDocumentRunTimeCode, documentBudgetText());
            documentBudgetTold = true;
        }
        return false;
    }
    if (now < runDeadline)
        return true;
    StrStoreW text(u"loop stopped after running for ");
    text << static_cast<int>(runTimeBound.count()) << u" ms";
    program.reportError(kLoopIterationsCode, text);
    return false;
}

// Sleeps no longer than the nearer limit allows. With 300 ms left, a sleep of 5,000 ms wakes after
// 300 ms, reports and returns false; one of 200 ms sleeps in full and returns true. Zero or a
// negative time returns at once.
bool InterpreterW::sleepWithinRun(QzProgramStore &program, int32_t milliseconds)
{
    using Clock = std::chrono::steady_clock;
    if (milliseconds <= 0)
        return true;
    const Clock::time_point now = Clock::now();
    if (!runClockStarted)
        startRunClock(now);
    // A sleep is part of the run's time and of the document's, so that a program cannot hold a
    // check by sleeping.
    const Clock::time_point wake = now + std::chrono::milliseconds(milliseconds);
    const Clock::time_point limit = std::min(runDeadline, documentDeadline());
    std::this_thread::sleep_until(std::min(wake, limit));
    if (wake <= limit)
        return true;
    // The document's limit came first. If both limits fall on the same moment, the run's own
    // message below is used and the document is not marked as spent here.
    if (limit < runDeadline) {
        documentBudgetSpent = true;
        if (!program.hasError() && !documentBudgetTold) {
            program.reportError(kDocumentRunTimeCode, documentBudgetText());
            documentBudgetTold = true;
        }
        return false;
    }
    StrStoreW text(u"sleep() stopped: the program ran for ");
    text << static_cast<int>(runTimeBound.count()) << u" ms";
    program.reportError(kLoopIterationsCode, text);
    return false;
}

int32_t InterpreterW::evaluateInt(QzProgramStore &program)
{
    // A lone literal or variable is answered without a pooled value or a full evaluation.
    // Everything else is evaluated and then converted by readInt().
    if (const ProgramToken *literal = takeLoneLiteral(program, tk::kInteger))
        return literal->value;
    if (const VariableStore *variable = takeLoneVariable(program, VariableStore::kUndefined))
        return variable->readInt();
    PooledValue value(valuePool);
    value->setUndefined();
    evaluateExpression(*value, program, true);
    return value->readInt();
}

void InterpreterW::evaluateString(StrStoreW &output, QzProgramStore &program)
{
    if (const ProgramToken *literal = takeLoneLiteral(program, tk::kString)) {
        output = literal->text.view();
        return;
    }
    // A string variable is copied once, straight from its own text.
    if (const VariableStore *variable = takeLoneVariable(program, VariableStore::kString)) {
        // A string variable may have no text slot yet; it then reads as an empty string.
        static const StrStoreW kNoText{StrStoreW::Capacity{0}};
        output = variable->stringSlot() ? *variable->stringSlot() : kNoText;
        return;
    }
    PooledValue value(valuePool);
    value->setUndefined();
    evaluateExpression(*value, program, true);
    // The reference points into the pooled value, so output has to take the text before that value
    // goes back to the pool. A text of 4,095 units is copied, one of 4,096 is moved.
    StrStoreW &text =
        value->isString() ? value->slot() : value->convertToString(output.length() < 2048 ? output.length() : 0);
    // A short text is copied so that both buffers stay for their next use; a long one is
    // handed over rather than copied.
    if (text.length() < kMaxCopiedTextUnits)
        output = text;
    else
        output = std::move(text);
}

// --- User functions

int InterpreterW::callUserFunction(VariableStore &result, ErrorStoreW &error, const StrStoreW &name, int32_t start,
                                   uint32_t flags)
{
    if (!userFunctions)
        return kCallNoProgram;
    ++codeStarts;
    QzProgramStore &view = *userFunctions;
    // -1 asks for a lookup by name here. processUserFunctionCall() has searched already and passes
    // kNoDefinitionFound after a miss, so the name is not searched twice.
    if (start == -1)
        start = view.findFunction(name.view(), 0);
    // A call from outside a program starts with a clean error object; a nested one must keep the
    // error state of the program it is called from.
    if (!(flags & kCallNested)) {
        error.set(0, u"");
        programType = progtype::kEvent;
    }
    // A nested run may call with an error object that dies before the caller's body goes on;
    // the caller's own object comes back when the call ends.
    ErrorStoreW *const callerError = (view.ownership & QzProgramStore::kOwnsError) ? nullptr : view.error;
    view.setErrorObject(&error);
    // All calls share the one userFunctions view, so a nested call moves the cursor of the
    // function that called it. Cursor and program type are saved here for restore().
    const uint32_t savedCursor = view.cursor;
    const int32_t savedType = programType;
    if (flags & kCallMarkNested)
        programType += progtype::kNestedEvent;

    // Has to run on every way out from here on. The return flag is cleared because the view is
    // shared: left set, a return in the called function would end its caller too.
    auto restore = [&] {
        if (static_cast<int64_t>(savedCursor) <= view.count)
            view.cursor = savedCursor;
        view.returnFlag = 0;
        if (flags & kCallMarkNested)
            programType = savedType;
        if (callerError)
            view.setErrorObject(callerError);
    };

    int32_t ran = 0;
    bool malformed = false;
    bool stopped = false;
    // Tested only if a definition was found, so an unknown name is still reported as undefined at
    // any depth.
    if (start >= 0 && userCallDepth >= kMaxUserCallDepth) {
        StrStoreW text(u"user function calls nested more than ");
        text << static_cast<int>(kMaxUserCallDepth) << u" levels deep at '" << name.view() << u"()'";
        view.reportErrorWithSource(error, kUserCallDepthCode, text);
        restore();
        return kCallRan;
    }
    RunScope run(*this, error);
    if (!run.open()) {
        restore();
        return kCallRan;
    }
    try {
        CallDepth depth(userCallDepth);
        // Follows the definitions of the same name one after another, stopping at an error. The
        // result is reset before each body, so what remains is from the last one run.
        for (int32_t index = start; index >= 0;) {
            const ProgramFunctionEntry *entry =
                view.functions ? view.functions->at(static_cast<uint32_t>(index)) : nullptr;
            if (!entry)
                break;
            // The entry leads to the parentheses of the definition; the cursor must pass both to
            // stand on the body.
            view.setCursor(static_cast<uint32_t>(entry->index));
            if (!view.expectLeftParenthesis(u" for function definition") ||
                !view.expectRightParenthesis(u" for function definition")) {
                // Remembered so that a definition that exists but cannot be run is not reported
                // below as an undefined function.
                malformed = true;
                break;
            }
            // Calls are steps too: recursion that branches makes no loop but never ends either.
            if (!countRunStep(view)) {
                stopped = true;
                break;
            }
            result.setUndefined();
            runStatement(result, view, false);
            ++ran;
            if (view.hasError())
                break;
            // Looked up again: the table is the program's, whatever the body did.
            const ProgramFunctionEntry *done =
                view.functions ? view.functions->at(static_cast<uint32_t>(index)) : nullptr;
            // Uses the stored link to the next definition if it is known, and otherwise searches
            // by name from the following index.
            index = done && done->nextSameName != ProgramFunctionEntry::kNextUnknown
                        ? done->nextSameName
                        : view.findFunction(name.view(), index + 1);
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
    if (malformed || stopped || ran > 0)
        return kCallRan;
    if (flags & kCallQuiet)
        return kCallNoDefinition;
    StrStoreW text(u"call to undefined function '");
    text << name.view() << u"()'";
    // The error object is passed explicitly, because restore() may have put the caller's object
    // back on the view by now.
    view.reportErrorWithSource(error, kUndefinedFunctionCode, text);
    return kCallRan;
}

void InterpreterW::processUserFunctionCall(VariableStore &out, QzProgramStore &program, const ProgramToken &nameToken)
{
    if (program.hasError() || !program.error)
        return;
    // The call's token knows its name's number: the definition is found without hashing the name.
    int32_t start = kNoDefinitionFound;
    if (userFunctions)
        if (const int32_t found = userFunctions->findFunction(nameToken.text.view(), 0, nameToken.nameSlot); found >= 0)
            start = found;
    // The body runs before the call's own parentheses are read. That works because
    // callUserFunction() puts the cursor back, even if program is the shared view itself.
    callUserFunction(out, *program.error, nameToken.text, start, kCallNested);
    if (program.hasError())
        return;
    // The closing parenthesis must follow at once: a user function call takes no arguments.
    if (!program.expectLeftParenthesis(u" for function call"))
        return;
    program.expectRightParenthesis(u" for function call");
}

// --- Calls on values

const ProgramToken *InterpreterW::peekValueCall(QzProgramStore &program)
{
    // Moves the cursor only if a call follows. "(" is passed and returned itself; for a dot with a
    // callable name both are passed and the name is returned, so a dot at token 10 leaves the
    // cursor at 12. Null means no call and an unchanged cursor.
    const ProgramToken *t = program.tokenAt(static_cast<int32_t>(program.cursor));
    if (!t)
        return nullptr;
    if (t->kind == tk::kLeftParen) {
        ++program.cursor;
        return t;
    }
    if (t->kind != tk::kMethodDot)
        return nullptr;
    const ProgramToken *name = program.tokenAt(static_cast<int32_t>(program.cursor) + 1);
    if (!name || !name->callMark)
        return nullptr;
    program.cursor += 2;
    return name;
}

bool InterpreterW::callValueMethod(VariableStore &out, QzProgramStore &program, VariableStore &value,
                                   const ProgramToken &token)
{
    // Registered value methods handle each call completely. The code below serves a table without
    // them: it can call a function value, and reports any other method as unknown.
    if (builtin::ValueMethodHandler methods = BuiltinTable::standard().valueMethods())
        return methods(*this, out, program, value, token);
    if (program.hasError())
        return true;
    if (token.kind == tk::kLeftParen) {
        callFunctionValue(out, program, value);
        return true;
    }
    StrStoreW text(u"found unknown function '");
    text << token.text.view() << u"()'";
    program.reportError(kUnknownFunctionCode, text);
    return true;
}

// The opening parenthesis was passed by peekValueCall(), so only the closing one is expected. It
// is read before the body runs, which leaves the caller's cursor behind the call.
void InterpreterW::callFunctionValue(VariableStore &out, QzProgramStore &program, const VariableStore &function)
{
    if (!program.expectRightParenthesis(u" for function call"))
        return;
    // The call's value may be the very value that holds the function; this copy keeps the
    // program alive while it runs.
    const VariableStore held(function);
    const QzProgramStore *body = held.program();
    if (!body) {
        out.setUndefined();
        program.reportError(kNotAFunctionCode, StrStoreW(u"function call for non-function"));
        return;
    }
    // An empty function is valid: it gives undefined without an error.
    if (body->count <= 0 || !body->tokens) {
        out.setUndefined();
        return;
    }
    // A view per call keeps the cursor and return flag apart from the caller's, so a function
    // value can call itself. Errors still reach the caller, whose error object is shared.
    QzProgramStore view;
    view.shareTokensOf(*body);
    view.setErrorObject(program.error);
    evaluateExpression(out, view, true);
}

} // namespace vtl
