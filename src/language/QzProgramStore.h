// A tokenized program of the rule language: its tokens, its user-function table, a private copy
// of its source text, a read cursor and the error object every operation on it reports into.
//
// Failures of a program are never exceptions: they are recorded on the error object, and a set
// error object stops tokenizing and running. Only internal faults raise.
#pragma once

#include "core/ErrorStoreW.h"
#include "core/Exception.h"
#include "core/IntStoreW.h"
#include "core/PointerArrayManagerT.h"
#include "core/StrStoreW.h"
#include "language/Vocabulary.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vtl {

class StrStoreEx;

// Operator flags of a token.
namespace opflag {
// The value field holds a token index ("(" and "{" to their match, a linked else to its chain end).
constexpr uint32_t kLinked = 0x01;
// All arguments of a built-in were constants, now in the argument record; parentheses removed.
constexpr uint32_t kArgsFolded = 0x02;
constexpr uint32_t kComparison = 0x04;
constexpr uint32_t kLogical = 0x08;
// A string literal is attached as sub-token; with kArgsFolded it was the whole argument list.
constexpr uint32_t kStringArg = 0x10;
constexpr uint32_t kBinary = 0x20;
// A string literal directly followed by ",", "{" or ")".
constexpr uint32_t kWholeArgument = 0x40;
} // namespace opflag

// Operand classes of a token (ProgramToken::operand).
namespace operand {
// Not classified: the evaluator goes by the token's kind.
constexpr uint8_t kByKind = 0;
constexpr uint8_t kInteger = 1;
constexpr uint8_t kString = 2;
// "$name" before ",", "{", ")" or ";": nothing after it goes on with its value.
constexpr uint8_t kSimpleRead = 3;
// "$name == 'text'" (or "!=") before ")" or "{", the comparison folded into the operator.
constexpr uint8_t kComparedToConstant = 4;
// A built-in, statement, read-only variable or predicate: reached through the built-in tables.
constexpr uint8_t kBuiltin = 5;
// "(" before a kComparedToConstant "$name == 'text'" and its ")": the group is one operand.
constexpr uint8_t kGroupComparedToConstant = 6;
} // namespace operand

// Lexer flags of a token (also left in the source's flag word by readToken).
namespace lexflag {
constexpr uint32_t kQuoted = 0x1;
// Only white space follows the token.
constexpr uint32_t kLast = 0x2;
constexpr uint32_t kDoubleQuoted = 0x4;
} // namespace lexflag

// What tokenize pre-parsed for a token: a floating-point literal's value, or a built-in's
// leading constant integer arguments.
struct ProgramTokenArgs {
    std::unique_ptr<IntStoreW> ints;
    double number = 0.0;
};

struct ProgramToken;
class GrowingBlocks;

// Gives a token back as it was made: one on the heap is deleted; one placed in its program's
// blocks only ends, its room going with the blocks.
struct ProgramTokenDelete {
    ProgramTokenDelete() noexcept = default;
    // A token made with new is one of these too.
    ProgramTokenDelete(std::default_delete<ProgramToken>) noexcept {}
    void operator()(ProgramToken *token) const noexcept;
};

struct ProgramToken {
    ProgramToken() = default;
    // A token whose text takes a block of its exact size.
    explicit ProgramToken(std::u16string_view lexed) : text(lexed) {}
    // A token whose text lies beside it in its program's blocks (see placeIn).
    ProgramToken(BlockSource &store, std::u16string_view lexed) : text(store, lexed) {}
    // A token in room taken from the blocks, its text there too: the tokenizer makes tens of
    // thousands of short tokens, each of which took two allocations of its own.
    static ProgramToken *placeIn(GrowingBlocks &blocks, std::u16string_view lexed);
    // A token whose text already lies in its program's blocks (a prepared form's texts, placed
    // all at once).
    explicit ProgramToken(StrStoreW::InPlace placedText) noexcept : text(placedText) {}
    ProgramToken(const ProgramToken &) = delete;
    ProgramToken &operator=(const ProgramToken &) = delete;

    // Deep copy: text, every scalar, the sub-token and the argument record.
    void copyFrom(const ProgramToken &other);
    bool isComma() const noexcept { return kind == tk::kComma; }
    bool isQuoted() const noexcept { return lexFlags & lexflag::kQuoted; }
    // Characters the token takes in the source (the quotes of a literal included).
    int sourceLength() const noexcept { return text.length() + (isQuoted() ? 2 : 0); }

    // What the evaluator reads of nearly every token comes first, in a few bytes: a program's
    // tokens are seldom in the cache when an element's programs run, and these fields then
    // share one cache line far more often than not.
    int32_t kind = 1;
    // How the evaluator takes the token when an operand starts with it (operand::), and whether
    // the token after it can not go on with a value: both found once by tokenize, so that the
    // evaluator does not find them out at every run. 0 for tokens made elsewhere.
    uint8_t operand = 0;
    uint8_t nextEnds = 0;
    // 1: a word directly followed by "(".
    uint8_t callMark = 0;
    // 1: an integer literal or named constant whose value is in `value`.
    uint8_t constant = 0;
    int32_t value = 0;
    // For a variable's or a called function's name, the name's number, given once by tokenize
    // (SymbolValueStoreW::nameIdOf) so that what the token names is found without hashing or
    // comparing its name; kNoNameSlot for other tokens. A lookup also takes a cache slot here.
    static constexpr uint32_t kNoNameSlot = 0xFFFFFFFF;
    uint32_t nameSlot = kNoNameSlot;
    uint32_t opFlags = 0;
    uint32_t lexFlags = 0;
    // 0 for a quoted literal.
    char16_t firstChar = 0;
    // Also for a quoted literal (0 for an empty text).
    char16_t rawFirstChar = 0;
    int32_t sourceOffset = 0;
    // Members are destroyed in reverse order: argument record, sub-token, text.
    StrStoreW text;
    std::unique_ptr<ProgramToken, ProgramTokenDelete> subToken;
    std::unique_ptr<ProgramTokenArgs> args;
    // 1: placed in its program's blocks by placeIn.
    uint8_t placed = 0;
};

inline void ProgramTokenDelete::operator()(ProgramToken *token) const noexcept
{
    if (!token)
        return;
    if (token->placed)
        token->~ProgramToken();
    else
        delete token;
}

// An array of tokens gives each back as it was made.
template <>
struct PointerArrayItemRelease<ProgramToken> {
    static void release(ProgramToken *item) noexcept { ProgramTokenDelete()(item); }
};

// One `function` definition: its name and the index of the token after the name.
struct ProgramFunctionEntry {
    static constexpr int32_t kNextUnknown = -2;
    ProgramFunctionEntry() = default;
    // The name as its token keeps it: the table goes with the tokens.
    ProgramFunctionEntry(StrStoreW::InPlace placedName, int32_t at) noexcept : name(placedName), index(at) {}

    StrStoreW name;
    int32_t index = 0;
    // The next entry of the same name (-1: none), linked when the table is built, so that a
    // call runs every definition of its name without scanning the table again.
    int32_t nextSameName = kNextUnknown;
};

// A table's entries lie in one block that its index keeps (QzProgramStore::functionIndex).
template <>
struct PointerArrayItemRelease<ProgramFunctionEntry> {
    static void release(ProgramFunctionEntry *) noexcept {}
};

class QzProgramStore {
public:
    // Ownership flags: a set bit means this store frees that part.
    static constexpr uint32_t kOwnsTokens = 0x1;
    static constexpr uint32_t kOwnsError = 0x2;
    static constexpr uint32_t kOwnsFunctions = 0x4;
    static constexpr uint32_t kOwnsSource = 0x8;
    static constexpr uint32_t kOwnershipBits = 0xF;

    // tokenize flag: build the user-function table.
    static constexpr uint32_t kBuildFunctionTable = 0x1;
    // readToken mode: program mode ("++", "--", no signed numbers).
    static constexpr uint32_t kProgramMode = 0x1;
    // Tokens one program may have; more is a language error, not an exhausted heap.
    static constexpr int32_t kMaxTokens = 1000000;
    static constexpr int32_t kTooManyTokensCode = 2026121301;

    // Every field 0 or null: no tokens and no error object.
    QzProgramStore() noexcept = default;
    QzProgramStore(const QzProgramStore &) = delete;
    QzProgramStore &operator=(const QzProgramStore &) = delete;
    ~QzProgramStore() { clear(0); }

    // Gives the store a new, empty error object of its own, or one that somebody else owns.
    void setOwnErrorObject();
    void setErrorObject(ErrorStoreW *borrowed);

    // --- Cursor operations
    // The token at the cursor, advancing; past the end noMoreTokens. Inline: the evaluator
    // reads every token through these two.
    ProgramToken *getNextToken()
    {
        if (static_cast<int64_t>(cursor) < count)
            return tokenAt(static_cast<int32_t>(cursor++));
        return noMoreTokens();
    }
    // Records "no more program tokens" when there is an error object; returns null.
    ProgramToken *noMoreTokens();
    void ungetToken() noexcept
    {
        if (cursor > 0)
            --cursor;
    }
    void setCursor(uint32_t index) noexcept { cursor = index; }
    bool hasError() const noexcept { return error && error->hasError(); }
    bool acceptComma();
    bool acceptRightParenthesis();
    ProgramToken *acceptTokenWithFlags(uint32_t mask);
    // The suffix names the caller, by convention " for " and the built-in's name with "()".
    // The wanted token at the cursor is taken inline: built-ins read their arguments through
    // these, and the token is nearly always there.
    bool expectLeftParenthesis(const char16_t *suffix)
    {
        return takeKind(tk::kLeftParen) || expectKind(tk::kLeftParen, 98012902, suffix, u"left parenthesis");
    }
    bool expectRightParenthesis(const char16_t *suffix)
    {
        return takeKind(tk::kRightParen) || expectKind(tk::kRightParen, 98012903, suffix, u"right parenthesis");
    }
    bool expectComma(const char16_t *suffix)
    {
        return takeKind(tk::kComma) || expectKind(tk::kComma, 98081402, suffix, u"comma");
    }

    // The token in a slot; null for an empty slot or an index outside the program. The program's
    // count never passes its array's slots, so one test bounds both.
    ProgramToken *tokenAt(int32_t index) const noexcept
    {
        return static_cast<uint32_t>(index) < static_cast<uint32_t>(count) ? tokens->items[index] : nullptr;
    }
    ProgramToken *tokenAtCursor() const noexcept
    {
        return static_cast<int64_t>(cursor) < count ? tokens->items[cursor] : nullptr;
    }
    // Puts a token, or null, at an index; an owned token it replaces is freed. Beyond the
    // allocated slots the array grows only when allowed; otherwise false.
    bool replaceToken(uint32_t index, ProgramToken *token, bool allowGrow);
    static void freeToken(ProgramToken *token) noexcept { ProgramTokenDelete()(token); }

    // --- Store operations
    // Flag of clear.
    static constexpr uint32_t kKeepError = 0x1;
    // Frees what the store owns; kKeepError keeps the error object.
    void clear(uint32_t flags);
    // Makes this store a view of another store's program (own cursor, own error object).
    void shareTokensOf(const QzProgramStore &other);
    // Index of the first function entry from start whose name matches exactly; -1 when none.
    // The slot of a token that spells the name (ProgramToken::nameSlot) spares hashing it.
    int32_t findFunction(std::u16string_view name, int32_t start, uint32_t nameSlot = 0xFFFFFFFF) const;

    // --- Error texts
    void getStatementSource(StrStoreW &output) const;
    // Flag of getTokenSourceExcerpt.
    static constexpr uint32_t kWrapExcerpt = 0x1;
    // kWrapExcerpt wraps the excerpt as " (source: ...)". False when there is nothing to show.
    bool getTokenSourceExcerpt(StrStoreW &output, const ProgramToken *token, uint32_t flags) const;
    // Mode 1: "misplaced or missing <wanted> where token '<text>' found<suffix>"; mode 2: the
    // suffix is a template whose %s takes `wanted`. Both end with the excerpt. Returns false.
    bool reportSyntaxError(int32_t code, const char16_t *suffix, const char16_t *wanted, int mode);
    void reportErrorWithSource(ErrorStoreW &target, int32_t code, const StrStoreW &text) const;
    void reportError(int32_t code, const StrStoreW &text);

    // --- Skipping for control flow
    bool skipStatement(ProgramToken *first);
    bool skipBlock(char16_t closing, char16_t opening);

    // --- Tokenizing
    // Cuts one token off the source at its read cursor.
    static bool readToken(StrStoreW &output, uint32_t *outFlags, StrStoreEx &source, ErrorStoreW &error, uint32_t mode);
    // Turns the source text into this store's tokens; flag kBuildFunctionTable builds the
    // user-function table. The outcome is the token array and the error object.
    void tokenize(StrStoreEx &source, uint32_t flags);

    // --- Prepared form
    // The tokens of a program tokenize made, as bytes that readPrepared takes back without reading
    // the source again. False, with nothing appended, for a program that failed or whose tokens
    // the form cannot hold.
    bool writePrepared(std::string &out) const;
    // Takes the program back from bytes writePrepared made of the same source text, as tokenize
    // would leave it (the same flags). Every count, offset, link and kind is checked against the
    // bytes first: false, the store left without tokens, for bytes that are not such a form.
    // The bytes start on 8 bytes.
    bool readPrepared(const unsigned char *bytes, size_t size, const StrStoreW &text, uint32_t flags);

    // Fields; the interpreter and the built-ins read them directly.
    ErrorStoreW *error = nullptr;
    uint32_t cursor = 0;
    int32_t count = 0;
    uint32_t ownership = 0;
    PointerArrayManagerT<ProgramToken> *tokens = nullptr;
    // The room of the tokens that tokenize placed; it goes with the tokens, after them.
    GrowingBlocks *tokenBlocks = nullptr;
    PointerArrayManagerT<ProgramFunctionEntry> *functions = nullptr;
    // Where each name's first entry of `functions` stands, made with the table and freed and
    // shared with it: a call of a user function no longer walks the table.
    struct FunctionIndex;
    const FunctionIndex *functionIndex = nullptr;
    StrStoreW *source = nullptr;
    // Set by `return`; read by the evaluator. Tokenize and the cursor operations leave it alone.
    uint8_t returnFlag = 0;

private:
    // Drops the tokens, functions and source of the previous program and makes room for new ones.
    void startTokens();
    // Frees the function table and its index where this store owns them, and forgets both.
    void dropFunctions() noexcept;
    // Makes the function table and its index for the definitions whose `function` keywords
    // stand at these indexes, in order; `numbers`, when given, learns each entry's name number.
    void makeFunctionTable(const int32_t *keywords, int32_t found, uint32_t *numbers);
    // Links of the remaining tokens while tokenize empties slots, and what linking else chains
    // has learnt so far (both defined with tokenize).
    struct TokenizeState;
    struct ElseChainState;

    bool expectKind(int32_t kind, int32_t code, const char16_t *suffix, const char16_t *wanted);
    // Steps over the token at the cursor when it is of the kind and no error is set.
    bool takeKind(int32_t kind) noexcept
    {
        if (hasError() || static_cast<int64_t>(cursor) >= count)
            return false;
        const ProgramToken *t = tokenAt(static_cast<int32_t>(cursor));
        if (!t || t->kind != kind)
            return false;
        ++cursor;
        return true;
    }

    // The steps of tokenize, in their order.
    void tokenize_Classify(StrStoreEx &source);
    bool tokenize_Read(StrStoreEx &source);
    void classifyToken(TokenizeState &state, int32_t index);
    // Empties a slot, freeing its token, or hands its token over to the caller.
    void removeSlot(TokenizeState &state, int32_t index);
    ProgramToken *detachSlot(TokenizeState &state, int32_t index);
    void foldNegativeConstants(TokenizeState &state);
    void rewriteOperatorsAndBuiltins(TokenizeState &state);
    void tokenize_GetSingleStringArg(TokenizeState &state, int32_t n);
    void tokenize_GetSingleStringArg2(TokenizeState &state, int32_t n);
    void tokenize_GetIntParamList(TokenizeState &state, int32_t n);
    void tokenize_Compact();
    void markSimpleVariableTokens();
    void setNameSlots();
    void classifyOperands();
    bool linkElseChain(int32_t index, ElseChainState &state);
    void buildFunctionTable();
};

// The token can go on with the value before it: a value call or a binary operator. Of a token,
// or of what one is made from that has its kind and flags.
template <class Token>
inline bool continuesExpression(const Token &next) noexcept
{
    return next.kind == tk::kLeftParen || next.kind == tk::kMethodDot || (next.opFlags & opflag::kBinary);
}
inline bool canContinueExpression(const ProgramToken *next) noexcept
{
    return next && continuesExpression(*next);
}

// Whether a token holds a literal as its sub-token.
inline bool holdsLiteral(const ProgramToken &t) noexcept
{
    return bool(t.subToken);
}

// The operand class that a token's kind alone gives it; kByKind where there is none, or where
// its neighbours decide (a sigil).
inline uint8_t operandOfKind(int32_t kind) noexcept
{
    if (kind == tk::kInteger)
        return operand::kInteger;
    if (kind == tk::kString)
        return operand::kString;
    if (kind == tk::kSimpleRead)
        return operand::kSimpleRead;
    if (tk::isBuiltinKind(kind) && kind != tk::kw_return)
        return operand::kBuiltin;
    return operand::kByKind;
}

// After a sigil, "name == 'text'" (or "!=") before ")" or "{": what the variable statement would
// read in place, the operator holding the literal. Of tokens, or of what they are made from.
template <class Token>
inline bool comparesToConstant(const Token &name, const Token &op, const Token &after) noexcept
{
    constexpr uint32_t kFolded = opflag::kBinary | opflag::kStringArg;
    return name.kind != tk::kLeftParen && (op.kind == tk::kEquals || op.kind == tk::kNotEquals) &&
           (op.opFlags & kFolded) == kFolded && holdsLiteral(op) &&
           (after.kind == tk::kRightParen || after.kind == tk::kLeftBrace);
}

// Tokenizing removes the "(" after a built-in of this kind (its first argument follows the
// name), or folds a constant argument list into the token.
bool tokenizeDropsLeftParenthesis(int32_t kind) noexcept;

} // namespace vtl
