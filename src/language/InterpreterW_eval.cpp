// The expression evaluator: one operand, then value calls and at most one binary operator whose
// right side is the whole rest of the expression. There is no precedence: operators associate
// to the right, and both sides are always evaluated.
#include "core/NumberSyntax.h"
#include "language/BuiltinTable.h"
#include "language/InterpreterW.h"

#include <variant>

namespace vtl {

namespace {

constexpr int32_t kBadTokenCode = 2012051801;
constexpr int32_t kUndefinedSimpleVariableCode = 2013101801;
constexpr int32_t kMissingRightParenCode = 98012903;

// Gives the evaluation depth back its value from before a call on every way out of it.
class DepthRestore {
public:
    DepthRestore(int32_t &depth, int32_t saved) noexcept : depth_(depth), saved_(saved) {}
    ~DepthRestore() { depth_ = saved_; }
    DepthRestore(const DepthRestore &) = delete;
    DepthRestore &operator=(const DepthRestore &) = delete;

private:
    int32_t &depth_;
    const int32_t saved_;
};

int32_t negate(int32_t value) noexcept
{
    return static_cast<int32_t>(0u - static_cast<uint32_t>(value));
}

// The truth of a value as the logical operators see it; an integer, their usual operand, is
// read in place.
inline bool isTrue(const VariableStore &value) noexcept
{
    return (value.isInt() ? value.intValue() : value.readInt()) != 0;
}

// A parenthesised expression not followed by its ")": the token found is left at the cursor.
[[gnu::noinline]] void reportMissingParenthesis(QzProgramStore &program)
{
    const uint32_t before = program.cursor;
    const ProgramToken *close = program.getNextToken();
    if (close && close->kind == tk::kRightParen)
        return;
    if (program.cursor != before)
        program.ungetToken();
    program.reportSyntaxError(kMissingRightParenCode, u" for expression", u"right parenthesis", 1);
}

// The ")" after a parenthesised expression, nearly always at the cursor.
inline void closeParenthesis(QzProgramStore &program)
{
    if (const ProgramToken *close = program.tokenAtCursor(); close && close->kind == tk::kRightParen) {
        ++program.cursor;
        return;
    }
    reportMissingParenthesis(program);
}

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

} // namespace

[[gnu::always_inline]] inline const BuiltinEntry *InterpreterW::directHandler(int32_t kind) const
{
    // An engine keeps its tables for its life; another engine has them loaded again.
    if (engine != tablesEngine_ || !standardBuiltins_)
        loadBuiltinTables();
    const BuiltinEntry *entry = directHandlers_[size_t(BuiltinTable::directSlotOf(kind))];
    return entry != &kNotLookedUp ? entry : lookUpDirectHandler(kind);
}

InterpreterW::Dispatch InterpreterW::runHandler(const BuiltinEntry &entry, VariableStore &out, QzProgramStore &program,
                                                const ProgramToken &token, bool valueWanted)
{
    const BuiltinCall call{*this, program, token, entry.mode, valueWanted};
    return std::visit(Overloaded{
                          [&](std::monostate) { return Dispatch::NotOperand; },
                          [&](builtin::IntHandler h) {
                              const int32_t result = h(call);
                              // A compiled-in check run as a statement leaves the statement's value alone.
                              if (valueWanted || token.kind != tk::kw_runProgram)
                                  out.setInt(result);
                              return Dispatch::Value;
                          },
                          [&](builtin::TruthHandler h) {
                              out.setInt(h(call) ? 1 : 0);
                              return Dispatch::Value;
                          },
                          [&](builtin::DoubleHandler h) {
                              out.setDouble(h(call));
                              return Dispatch::Value;
                          },
                          [&](builtin::TextHandler h) {
                              h(call, out.asString());
                              settleMadeValue(program, out);
                              return Dispatch::Value;
                          },
                          [&](builtin::LocationHandler h) {
                              h(call, *out.asLocation());
                              return Dispatch::Value;
                          },
                          [&](builtin::ValueHandler h) {
                              h(call, out);
                              settleMadeValue(program, out);
                              return Dispatch::Value;
                          },
                          [&](builtin::PlainHandler h) {
                              h(call);
                              return Dispatch::Value;
                          },
                      },
                      entry.handler);
}

[[gnu::always_inline]] inline bool InterpreterW::compareVariableInPlace(VariableStore &out, QzProgramStore &program,
                                                                        const ProgramToken &name,
                                                                        const ProgramToken &op)
{
    if (program.hasError())
        return false;
    const SymbolRecord *record = symbols.findOrAddInSlot(name.text.view(), name.nameSlot);
    if (!record || !record->value.isDefined())
        return false;
    out.setInt(record->value.comparesToConstant(op.subToken->text, op.kind == tk::kNotEquals) ? 1 : 0);
    return true;
}

// Part of evaluateExpression, its only caller: every operand of every expression passes here.
// The caller has seen that the cursor is inside the program.
[[gnu::always_inline]] inline void InterpreterW::evaluateOperand(VariableStore &out, QzProgramStore &program,
                                                                 const ProgramToken *token, bool valueWanted,
                                                                 bool &done)
{
    if (!token) {
        done = true;
        return;
    }
    // What tokenize classified is evaluated without asking the token's kind again; `done`
    // spares the look at the next token where the class says that it ends the expression.
    switch (token->operand) {
    case operand::kInteger:
        out.setInt(token->value);
        done = token->nextEnds;
        return;
    case operand::kString:
        out.setString(token->text.view());
        done = token->nextEnds;
        return;
    case operand::kSimpleRead:
        processSimpleRead(out, program);
        done = true;
        return;
    case operand::kComparedToConstant: {
        // Its name and operator follow it: tokenize saw them.
        const uint32_t name = program.cursor;
        if (valueWanted &&
            compareVariableInPlace(out, program, *program.tokens->items[name], *program.tokens->items[name + 1])) {
            program.cursor = name + 2;
            done = true;
            return;
        }
        processVariable(out, program, valueWanted);
        return;
    }
    case operand::kBuiltin: runBuiltinOperand(out, program, *token, valueWanted, done); return;
    default: break;
    }
    switch (token->kind) {
    case tk::kFloat: out.setDouble(token->args ? token->args->number : 0.0); return;
    case tk::kInteger: out.setInt(token->value); return;
    case tk::kString: out.setString(token->text.view()); return;
    case tk::kLeftParen:
        evaluateExpression(out, program, valueWanted);
        if (!program.hasError())
            closeParenthesis(program);
        return;
    case tk::kLeftBrace: {
        if (!(token->opFlags & opflag::kLinked))
            return;
        runBlock(out, program, token->value);
        if (valueWanted && out.isDefined())
            out.setUndefined();
        return;
    }
    case tk::kRightBrace:
    case tk::kSemicolon: return;
    case tk::kRightBracket:
        // The caller's "]": given back untouched.
        program.ungetToken();
        done = true;
        return;
    case tk::kSigil: processVariable(out, program, valueWanted); return;
    case tk::kSimpleRead: processSimpleRead(out, program); return;
    case tk::kSimpleAssign: processSimpleAssignment(out, program); return;
    case tk::kNot:
        evaluateExpression(out, program, valueWanted);
        out.convertToInt();
        out.setInt(out.intValue() == 0 ? 1 : 0);
        return;
    case tk::kMinus:
        evaluateExpression(out, program, valueWanted);
        switch (out.type()) {
        case VariableStore::kString: out.setInt(negate(out.readInt())); break;
        case VariableStore::kDouble: out.setDouble(-out.doubleValue()); break;
        case VariableStore::kInteger: out.setInt(negate(out.intValue())); break;
        default: out.setInt(0); break;
        }
        return;
    case tk::kw_return:
        out.setUndefined();
        evaluateExpression(out, program, true);
        program.returnFlag = 1;
        return;
    default: break;
    }
    if (tk::isBuiltinKind(token->kind)) {
        runBuiltinOperand(out, program, *token, valueWanted, done);
        return;
    }
    runNonOperand(out, program, *token, done);
}

[[gnu::always_inline]] inline void InterpreterW::runBuiltinOperand(VariableStore &out, QzProgramStore &program,
                                                                   const ProgramToken &token, bool valueWanted,
                                                                   bool &done)
{
    const BuiltinEntry *entry = directHandler(token.kind);
    if ((entry ? runHandler(*entry, out, program, token, valueWanted)
               : dispatchBuiltin(out, program, token, valueWanted)) == Dispatch::Value)
        return;
    runNonOperand(out, program, token, done);
}

void InterpreterW::runNonOperand(VariableStore &out, QzProgramStore &program, const ProgramToken &token, bool &done)
{
    // Not an operand: a called word is a user function, anything else a bad token.
    if (token.callMark) {
        processUserFunctionCall(out, program, token);
        return;
    }
    StrStoreW text(u"bad token '");
    text << token.text.view() << u"' where expression or function expected";
    program.reportError(kBadTokenCode, text);
    done = true;
}

void InterpreterW::evaluateExpression(VariableStore &out, QzProgramStore &program, bool valueWanted)
{
    if (program.returnFlag)
        return;
    const int32_t outerDepth = evaluationDepth;
    if (outerDepth >= kMaxEvaluationDepth) {
        if (!program.hasError()) {
            StrStoreW text(u"expression nested more than ");
            text << static_cast<int>(kMaxEvaluationDepth) << u" levels deep";
            program.reportError(kEvaluationDepthCode, text);
        }
        return;
    }
    if (!countWork(program))
        return;
    // A program that ends inside an expression is the program's mistake, reported like any other.
    uint32_t at = program.cursor;
    const int64_t count = program.count;
    if (static_cast<int64_t>(at) >= count) {
        program.noMoreTokens();
        return;
    }
    // This call is one level; a "(" that starts the expression opens another here rather than
    // in a call of its own, when that call would pass its checks: within the depth bound and
    // not at the last token. Counted in locals, stored once.
    DepthRestore restore(evaluationDepth, outerDepth);
    int32_t depth = outerDepth + 1;
    int32_t opened = 0;
    // Within the count, so within the token array's slots.
    const ProgramToken *token = program.tokens->items[at];
    // A "( $name == 'text' )" group that can be opened here is compared in place, as one
    // operand: its ")" is passed and says whether anything goes on with the value.
    const ProgramToken *groupClose = nullptr;
    while (token && token->kind == tk::kLeftParen && depth < kMaxEvaluationDepth &&
           static_cast<int64_t>(at) + 1 < count) {
        if (token->operand == operand::kGroupComparedToConstant && valueWanted) {
            const auto &items = program.tokens->items;
            if (compareVariableInPlace(out, program, *items[at + 2], *items[at + 3])) {
                groupClose = items[at + 4];
                program.cursor = at + 5;
                break;
            }
        }
        ++depth, ++opened;
        token = program.tokens->items[++at];
    }
    evaluationDepth = depth;
    if (groupClose) {
        // Such groups joined by "&&" or "||" are compared here one after the other instead of
        // one call deeper each, while that call would open its group in place; the truths are
        // then combined from the right, as the operators associate.
        constexpr int32_t kMaxLinks = 32;
        bool truth[kMaxLinks];
        bool conjunction[kMaxLinks];
        int32_t links = 0;
        int32_t linkDepth = depth;
        truth[0] = out.intValue() != 0;
        const ProgramToken *close = groupClose;
        const ProgramToken *next = close->nextEnds ? nullptr : program.tokenAtCursor();
        while (next && links + 1 < kMaxLinks && linkDepth + 1 < kMaxEvaluationDepth &&
               (next->kind == tk::kLogicalAnd || next->kind == tk::kLogicalOr)) {
            const uint32_t open = program.cursor + 1;
            if (static_cast<int64_t>(open) >= count)
                break;
            const auto &items = program.tokens->items;
            if (items[open]->operand != operand::kGroupComparedToConstant ||
                !compareVariableInPlace(out, program, *items[open + 2], *items[open + 3]))
                break;
            conjunction[links] = next->kind == tk::kLogicalAnd;
            truth[++links] = out.intValue() != 0;
            ++linkDepth;
            close = items[open + 4];
            program.cursor = open + 5;
            next = close->nextEnds ? nullptr : program.tokenAtCursor();
        }
        if (canContinueExpression(next)) {
            out.setInt(truth[links] ? 1 : 0);
            evaluationDepth = linkDepth;
            applyValueCallsAndOperator(out, program, valueWanted, *next);
            evaluationDepth = depth;
        }
        if (links > 0) {
            // An error in a right side leaves the first value, as each level stops at it.
            if (program.hasError()) {
                out.setInt(truth[0] ? 1 : 0);
            } else {
                for (int32_t k = links - 1; k >= 0; --k)
                    out.setInt((conjunction[k] ? truth[k] && isTrue(out) : truth[k] || isTrue(out)) ? 1 : 0);
            }
        }
    } else {
        program.cursor = at + 1;
        bool done = false;
        evaluateOperand(out, program, token, valueWanted, done);
        // Most operands end their expression: the calls and the operator are looked for only
        // when the next token can start one. An operand of one token answers that from its class.
        if (!done && !program.hasError() && !(token->nextEnds && program.cursor == at + 1))
            if (const ProgramToken *next = program.tokenAtCursor(); canContinueExpression(next))
                applyValueCallsAndOperator(out, program, valueWanted, *next);
    }
    for (; opened > 0; --opened) {
        --evaluationDepth;
        if (program.hasError())
            return;
        // The ")" knows whether the token after it goes on with the value.
        if (const ProgramToken *close = program.tokenAtCursor(); close && close->kind == tk::kRightParen) {
            ++program.cursor;
            if (close->nextEnds)
                continue;
        } else {
            reportMissingParenthesis(program);
            if (program.hasError())
                return;
        }
        if (const ProgramToken *next = program.tokenAtCursor(); canContinueExpression(next))
            applyValueCallsAndOperator(out, program, valueWanted, *next);
    }
}

const VariableStore *InterpreterW::takeLoneVariable(QzProgramStore &program, uint8_t type)
{
    // The conditions under which the evaluator would read the variable and stop there.
    if (program.returnFlag || evaluationDepth >= kMaxEvaluationDepth || program.hasError())
        return nullptr;
    const int32_t at = static_cast<int32_t>(program.cursor);
    const ProgramToken *sigil = program.tokenAt(at);
    if (!sigil || sigil->kind != tk::kSimpleRead)
        return nullptr;
    const ProgramToken *name = program.tokenAt(at + 1);
    const ProgramToken *next = program.tokenAt(at + 2);
    if (!name || canContinueExpression(next))
        return nullptr;
    const SymbolRecord *record = symbols.findInSlot(name->text.view(), name->nameSlot);
    if (!record || !record->value.isDefined() || (type != VariableStore::kUndefined && record->value.type() != type))
        return nullptr;
    program.cursor = static_cast<uint32_t>(at + 2);
    // Its reader works through it: that work is charged here, an error left for the reader to see.
    countValueWork(program, record->value);
    return &record->value;
}

void InterpreterW::processSimpleRead(VariableStore &out, QzProgramStore &program)
{
    const ProgramToken *name = program.getNextToken();
    if (!name)
        return;
    if (const SymbolRecord *record = symbols.findInSlot(name->text.view(), name->nameSlot))
        out = record->value;
    else
        out.setUndefined();
    if (out.isDefined()) {
        countCopyWork(program, out);
        return;
    }
    StrStoreW text(u"undefined variable '$");
    text << name->text.view() << u"'";
    program.reportError(kUndefinedSimpleVariableCode, text);
}

void InterpreterW::processSimpleAssignment(VariableStore &out, QzProgramStore &program)
{
    const ProgramToken *name = program.getNextToken();
    if (!name)
        return;
    SymbolRecord *record = symbols.findOrAddInSlot(name->text.view(), name->nameSlot);
    const uint64_t generation = symbols.generation();
    // The "=".
    program.getNextToken();
    evaluateExpression(out, program, true);
    // Found again when the right side may have removed the variable.
    if (symbols.generation() != generation)
        record = symbols.findOrAddInSlot(name->text.view(), name->nameSlot);
    record->value = out;
}

// Its caller, evaluateExpression, has seen that no error is set.
void InterpreterW::applyValueCallsAndOperator(VariableStore &out, QzProgramStore &program, bool valueWanted,
                                              const ProgramToken &next)
{
    // Without a call the operator is the token at hand.
    const ProgramToken *op = &next;
    if (next.kind == tk::kLeftParen) {
        ++program.cursor;
        callValueMethod(out, program, out, next);
        op = program.tokenAtCursor();
    } else if (next.kind == tk::kMethodDot) {
        const ProgramToken *name = program.tokenAt(static_cast<int32_t>(program.cursor) + 1);
        if (name && name->callMark) {
            program.cursor += 2;
            callValueMethod(out, program, out, *name);
            op = program.tokenAtCursor();
        }
    }
    if (!op || !(op->opFlags & opflag::kBinary))
        return;
    ++program.cursor;
    if (program.hasError())
        return;
    if (op->opFlags & opflag::kStringArg) {
        applyFoldedComparison(out, *op);
        return;
    }
    // A pooled right side keeps its string buffer from one operator to the next.
    PooledValue right(valuePool);
    if (const ProgramToken *literal = takeLoneLiteral(program, tk::kInteger)) {
        right->setInt(literal->value);
    } else {
        right->setUndefined();
        evaluateExpression(*right, program, valueWanted);
    }
    if (program.hasError())
        return;
    if (op->kind == tk::kDivide)
        out.divide(*right, program.error);
    else if (op->kind == tk::kModulo)
        out.modulo(*right, program.error);
    else if (op->kind == tk::kPlus)
        concatenate(out, *right, program);
    else
        applyBinaryOperator(out, *right, op->kind);
}

void InterpreterW::concatenate(VariableStore &out, const VariableStore &right, QzProgramStore &program)
{
    // Two strings are measured before they are joined; a text form (of an array) after.
    const StrStoreW *left = out.isString() ? out.stringSlot() : nullptr;
    const StrStoreW *tail = right.isString() ? right.stringSlot() : nullptr;
    // Refused, the left side stays as it was.
    if (left && tail && !fitsValueCap(program, int64_t(left->length()) + tail->length()))
        return;
    out.addAssign(right);
    if (checkValueCap(program, out))
        countCopyWork(program, out);
}

void InterpreterW::applyBinaryOperator(VariableStore &out, const VariableStore &right, int32_t kind)
{
    switch (kind) {
    case tk::kTimes: out.multiplyAssign(right); break;
    case tk::kMinus: out.subtractAssign(right); break;
    case tk::kBitAnd: out.andAssign(right); break;
    case tk::kBitOr: out.orAssign(right); break;
    case tk::kBitXor: out.xorAssign(right); break;
    case tk::kShiftLeft: out.shiftLeftAssign(right); break;
    case tk::kShiftRight: out.shiftRightAssign(right); break;
    case tk::kLogicalAnd: out.setInt(isTrue(out) && isTrue(right) ? 1 : 0); break;
    case tk::kLogicalOr: out.setInt(isTrue(out) || isTrue(right) ? 1 : 0); break;
    case tk::kEquals: out.compareEqual(right); break;
    case tk::kNotEquals: out.compareNotEqual(right); break;
    case tk::kGreater: out.compareGreater(right); break;
    case tk::kGreaterOrEqual: out.compareGreaterOrEqual(right); break;
    case tk::kLess: out.compareLess(right); break;
    case tk::kLessOrEqual: out.compareLessOrEqual(right); break;
    case tk::kIdentical: out.setInt(out.type() == right.type() && out.equalsSameType(right) ? 1 : 0); break;
    case tk::kNotIdentical: out.setInt(out.type() == right.type() && out.equalsSameType(right) ? 0 : 1); break;
    case tk::kPlus: out.addAssign(right); break;
    default: throw Exception(u"2012051804");
    }
}

void InterpreterW::applyFoldedComparison(VariableStore &out, const ProgramToken &op)
{
    if (op.kind != tk::kEquals && op.kind != tk::kNotEquals)
        throw Exception(u"2013012901");
    static const StrStoreW kNoText{StrStoreW::Capacity{0}};
    const StrStoreW &literal = op.subToken ? op.subToken->text : kNoText;
    out.setInt(out.comparesToConstant(literal, op.kind == tk::kNotEquals) ? 1 : 0);
}

} // namespace vtl
