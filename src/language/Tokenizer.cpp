// Tokenize: the text of a program becomes the token array of its store, read, classified and
// rewritten once so that the evaluator finds brackets matched, constants folded and the constant
// arguments of built-ins already converted.
#include "core/CharClass.h"
#include "core/StrStoreEx.h"
#include "language/BuiltinTable.h"
#include "language/GrowingBlocks.h"
#include "language/Lexer.h"
#include "language/QzProgramStore.h"
#include "language/SymbolValueStoreW.h"

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

namespace vtl {

// Removed tokens leave empty slots until the array is compacted; the passes in between ask for
// the nearest remaining token on either side, which these links answer without a scan.
struct QzProgramStore::TokenizeState {
    // Links all slots in order, with -1 past either end: for 3 slots prev is -1, 0, 1 and next is
    // 1, 2, -1.
    explicit TokenizeState(int32_t n) : prev(size_t(n)), next(size_t(n))
    {
        for (int32_t i = 0; i < n; ++i) {
            prev[size_t(i)] = i - 1;
            next[size_t(i)] = i + 1 < n ? i + 1 : -1;
        }
    }

    // The nearest remaining slot before or after a remaining slot; -1 when none.
    int32_t before(int32_t i) const { return prev[size_t(i)]; }
    int32_t after(int32_t i) const { return next[size_t(i)]; }

    // The removed slot keeps its own links, which go stale as others are removed. Ask for its
    // neighbours before removing it, as the passes below do.
    void unlink(int32_t i)
    {
        const int32_t p = prev[size_t(i)], n = next[size_t(i)];
        if (p >= 0)
            next[size_t(p)] = n;
        if (n >= 0)
            prev[size_t(n)] = p;
    }

    std::vector<int32_t> prev, next;
    // Indexes of the "(" and "{" still open.
    std::vector<int32_t> parens, braces;
};

// Every chain search starts with the next "{" and may continue through chains that were already
// followed; both answers are kept so that linking stays linear in the number of tokens.
struct QzProgramStore::ElseChainState {
    // Cannot be mistaken for a token index, which is what a followed "{" gets.
    static constexpr int32_t kUnknown = -2;

    explicit ElseChainState(const QzProgramStore &store)
        : nextBrace(size_t(store.count) + 1, -1), chainEnd(size_t(store.count), kUnknown)
    {
        // Filled from the back, with one extra entry of -1 so that the last token has a successor
        // to copy from. Each token is dereferenced, so the array must already be compacted. A
        // quoted "{" has firstChar 0 and does not count.
        for (int32_t j = store.count - 1; j >= 0; --j)
            nextBrace[size_t(j)] = store.tokenAt(j)->firstChar == u'{' ? j : nextBrace[size_t(j) + 1];
    }

    // The first token at or after j whose first character is "{"; -1 when none.
    std::vector<int32_t> nextBrace;
    // For a "{" already followed: the "}" that ends the chain it belongs to.
    std::vector<int32_t> chainEnd;
};

namespace {

constexpr int32_t kRightParenWithoutLeft = 2011070300;
constexpr int32_t kRightBraceWithoutLeft = 2011062900;
constexpr int32_t kLeftBraceWithoutRight = 2011062901;
constexpr int32_t kLeftParenWithoutRight = 2011070301;
constexpr int32_t kElseWithoutBlock = 2016092101;

// How tokenize takes the arguments of a built-in.
enum class ArgumentRewrite {
    DropParen,    // its "(" goes; the first argument follows the name
    SingleString, // one string literal in parentheses becomes the sub-token
    SingleStringOrDropParen,
    IntList,          // leading constant integers go into the argument record
    PlainVariableName // the variable argument loses its sigil
};

struct RewriteRow {
    int32_t kind;
    ArgumentRewrite rewrite;
};

// A kind without a row keeps its parentheses and arguments as tokens. The index in
// argumentRewriteFor points into these rows, so they need static storage. A row added here also
// changes what tokenizeDropsLeftParenthesis answers.
constexpr RewriteRow kArgumentRewrites[] = {
    {tk::kw_beginsWithCase, ArgumentRewrite::DropParen},
    {tk::kw_beginsWithNoCase, ArgumentRewrite::DropParen},
    {tk::kw_checkString, ArgumentRewrite::DropParen},
    {tk::kw_checkStringEx, ArgumentRewrite::DropParen},
    {tk::kw_endsWithCase, ArgumentRewrite::DropParen},
    {tk::kw_endsWithNoCase, ArgumentRewrite::DropParen},
    {tk::kw_getHashString, ArgumentRewrite::DropParen},
    {tk::kw_getMidString, ArgumentRewrite::DropParen},
    {tk::kw_getStringBetween, ArgumentRewrite::DropParen},
    {tk::kw_isSet, ArgumentRewrite::DropParen},
    {tk::kw_isSetAny, ArgumentRewrite::DropParen},
    {tk::kw_matchNoCase, ArgumentRewrite::DropParen},
    {tk::kw_matchNumber, ArgumentRewrite::DropParen},
    {tk::kw_strcmp, ArgumentRewrite::DropParen},
    {tk::kw_stricmp, ArgumentRewrite::DropParen},
    {tk::kw_stripos, ArgumentRewrite::DropParen},
    {tk::kw_strncmp, ArgumentRewrite::DropParen},
    {tk::kw_strnicmp, ArgumentRewrite::DropParen},
    {tk::kw_toFloat, ArgumentRewrite::DropParen},
    {tk::kw_toInt, ArgumentRewrite::DropParen},
    {tk::kw_toLower, ArgumentRewrite::DropParen},
    {tk::kw_toString, ArgumentRewrite::DropParen},
    {tk::kw_toStringF, ArgumentRewrite::DropParen},
    {tk::kw_toUpper, ArgumentRewrite::DropParen},
    {tk::kw_Message, ArgumentRewrite::DropParen},
    {tk::kw_MessageEx, ArgumentRewrite::DropParen},
    {tk::kw_addLink, ArgumentRewrite::DropParen},
    {tk::kw_checkTagLocation, ArgumentRewrite::DropParen},
    {tk::kw_checkTagContents, ArgumentRewrite::DropParen},
    {tk::kw_getAttLocationForStartTag, ArgumentRewrite::DropParen},
    {tk::kw_getAttLocation, ArgumentRewrite::DropParen},
    {tk::kw_getAttValue, ArgumentRewrite::DropParen},
    {tk::kw_getAttValueEx, ArgumentRewrite::DropParen},
    {tk::kw_getAttValueLocation, ArgumentRewrite::DropParen},
    {tk::kw_getAttValueLocationForStartTag, ArgumentRewrite::DropParen},
    {tk::kw_hasEqual, ArgumentRewrite::DropParen},
    {tk::kw_isCatActive, ArgumentRewrite::DropParen},
    {tk::kw_isDescendentOf, ArgumentRewrite::DropParen},
    {tk::kw_requireAllAttributes, ArgumentRewrite::DropParen},
    {tk::kw_requireOneAttribute, ArgumentRewrite::DropParen},
    {tk::kw_getAttIndex, ArgumentRewrite::SingleString},
    {tk::kw_hasValue, ArgumentRewrite::SingleString},
    {tk::kw_hasNoValue, ArgumentRewrite::SingleString},
    {tk::kw_hasAtt, ArgumentRewrite::SingleStringOrDropParen},
    {tk::kw_hasAttForStartTag, ArgumentRewrite::SingleStringOrDropParen},
    {tk::kw_getValueInt, ArgumentRewrite::IntList},
    {tk::kw_getValueString, ArgumentRewrite::IntList},
    {tk::kw_setFlag, ArgumentRewrite::IntList},
    {tk::kw_isFlagSet, ArgumentRewrite::IntList},
    {tk::kw_runProgram, ArgumentRewrite::IntList},
    {tk::kw_setValueInt, ArgumentRewrite::IntList},
    {tk::kw_setToVar, ArgumentRewrite::PlainVariableName},
};

const ArgumentRewrite *argumentRewriteFor(int32_t kind)
{
    // Asked for every token of every program loaded: the built-in kinds, all the rows, are found
    // by their place in the built-in tables; the map holds what has none.
    struct Index {
        std::array<const ArgumentRewrite *, BuiltinTable::kDirectSlots> bySlot{};
        std::unordered_map<int32_t, ArgumentRewrite> others;
    };
    // Built at the first call; the language lets one thread run the initializer while others wait,
    // and afterwards the index is only read.
    static const auto index = [] {
        auto built = std::make_unique<Index>();
        for (const RewriteRow &row : kArgumentRewrites) {
            // The first row of a kind holds, as in the map.
            if (const int32_t slot = BuiltinTable::directSlotOf(row.kind); slot >= 0) {
                if (!built->bySlot[size_t(slot)])
                    built->bySlot[size_t(slot)] = &row.rewrite;
            } else
                built->others.emplace(row.kind, row.rewrite);
        }
        return built;
    }();
    // The same slot test decided where each row was stored, so a kind that has a slot needs no
    // look into the map; null means it has no rewrite.
    if (const int32_t slot = BuiltinTable::directSlotOf(kind); slot >= 0)
        return index->bySlot[size_t(slot)];
    auto it = index->others.find(kind);
    return it == index->others.end() ? nullptr : &it->second;
}

bool isSimpleVariableName(char16_t c) noexcept
{
    return cc::isAsciiLetter(c) || c == u'_';
}

} // namespace

bool tokenizeDropsLeftParenthesis(int32_t kind) noexcept
{
    // Answers for the kind, not for one call: a SingleStringOrDropParen built-in counts here
    // although a call with one literal loses both parentheses, and a name without "(" after it
    // loses nothing.
    const ArgumentRewrite *rewrite = argumentRewriteFor(kind);
    return rewrite && (*rewrite == ArgumentRewrite::DropParen || *rewrite == ArgumentRewrite::SingleStringOrDropParen);
}

void QzProgramStore::tokenize(StrStoreEx &source, uint32_t flags)
{
    tokenize_Classify(source);
    // Runs after an error too, so no empty slots are left behind; after a failed read count is 0
    // and it returns at once. The steps below take index + 1 as the next token and dereference
    // every slot, so they need the dense array.
    tokenize_Compact();
    if (!hasError())
        markSimpleVariableTokens();
    if ((flags & kBuildFunctionTable) && !hasError())
        buildFunctionTable();
    if (!hasError())
        setNameSlots();
    // Comes last because it goes by the kinds, and markSimpleVariableTokens still turns some
    // kSigil tokens into kSimpleRead or kSimpleAssign.
    if (!hasError())
        classifyOperands();
}

void QzProgramStore::classifyOperands()
{
    // The array and the count are read once: a store into a token's byte fields may alias them,
    // which made every look-up of a neighbour read both again.
    ProgramToken *const *const items = tokens ? tokens->items : nullptr;
    const int32_t n = count;
    const auto at = [items, n](int32_t index) noexcept {
        // As unsigned, -1 becomes 4294967295, so one comparison rejects both the slot before the
        // first token and those past the end.
        return static_cast<uint32_t>(index) < static_cast<uint32_t>(n) ? items[index] : nullptr;
    };
    for (int32_t i = 0; i < n; ++i) {
        ProgramToken *t = items[i];
        t->nextEnds = canContinueExpression(at(i + 1)) ? 0 : 1;
        const int32_t kind = t->kind;
        // Kinds whose operand does not depend on their neighbours are settled here; of the rest
        // only a sigil is looked at further.
        if (const uint8_t alone = operandOfKind(kind); alone != operand::kByKind) {
            t->operand = alone;
        } else if (kind == tk::kSigil) {
            const ProgramToken *name = at(i + 1);
            const ProgramToken *op = at(i + 2);
            // A literal compared with == or != may have moved into the operator's subToken. Then (
            // $ x == "a" ) is stored as ( $ x == ), and the token at i + 3 is the ")" behind the
            // comparison, not the literal.
            const ProgramToken *after = at(i + 3);
            if (name && op && after && comparesToConstant(*name, *op, *after)) {
                t->operand = operand::kComparedToConstant;
                // The "(" lies behind the loop, so the class it is given here is not overwritten
                // by its own turn.
                if (ProgramToken *open = at(i - 1);
                    open && open->kind == tk::kLeftParen && after->kind == tk::kRightParen)
                    open->operand = operand::kGroupComparedToConstant;
            }
        }
    }
}

void QzProgramStore::setNameSlots()
{
    // The names of variables (what follows a sigil) and of called functions get their numbers
    // here, once: running the program then finds what they name without hashing or comparing
    // the name. Other tokens name nothing a lookup asks for by its token.
    int32_t before = 0;
    for (int32_t i = 0; i < count; ++i) {
        ProgramToken *t = tokenAt(i);
        // Taken before the previous kind is overwritten. All three sigil kinds count, since
        // markSimpleVariableTokens has run by now.
        const bool named = before == tk::kSigil || before == tk::kSimpleRead || before == tk::kSimpleAssign;
        before = t->kind;
        // A "(" after a sigil is no name, and neither is a quoted token. When the numbers are used
        // up nameIdOf gives kNoNameSlot, and lookups go by the name.
        if (!t->isQuoted() && t->kind != tk::kLeftParen && (named || t->callMark))
            t->nameSlot = SymbolValueStoreW::nameIdOf(t->text.view());
    }
}

void QzProgramStore::startTokens()
{
    // The error object is written to below and by all later steps, so one has to exist first.
    if (!error)
        setOwnErrorObject();
    // Both new objects are made before the old ones are deleted: if an allocation throws, the
    // store still holds its previous tokens. Tokens the store does not own are let go without
    // being deleted.
    auto fresh = std::make_unique<PointerArrayManagerT<ProgramToken>>();
    auto blocks = std::make_unique<GrowingBlocks>();
    if (ownership & kOwnsTokens) {
        delete tokens;
        delete tokenBlocks;
    }
    tokens = fresh.release();
    tokenBlocks = blocks.release();
    ownership |= kOwnsTokens;
    cursor = 0;
    count = 0;
    // Cleared so that the hasError tests between the steps tell of this program only.
    error->set(0, u"");
    // A table left from before would name tokens that no longer exist.
    dropFunctions();
    ownership &= ~kOwnsFunctions;
    if (ownership & kOwnsSource)
        delete source;
    source = nullptr;
    ownership &= ~kOwnsSource;
}

bool QzProgramStore::tokenize_Read(StrStoreEx &text)
{
    // Prepare: everything of the previous program goes.
    startTokens();
    // A source without a buffer is not an error: the store is left with no tokens and a count of
    // 0, and the later steps find nothing to do.
    if (!text.data())
        return false;
    // The store keeps a copy of its own, and the sourceOffset of each token is an offset into the
    // same text.
    source = new StrStoreW(static_cast<const StrStoreW &>(text));
    ownership |= kOwnsSource;
    text.cursor = 0;

    // Read until the token that only white space follows.
    uint32_t flagWord = static_cast<uint32_t>(text.mark);
    for (;;) {
        // Tested before each read, so a program of exactly kMaxTokens tokens passes: its last
        // token carries kLast and ends the loop before the test comes round again.
        if (tokens->inarray >= kMaxTokens) {
            StrStoreW message(u"too many program tokens; a program may have at most ");
            message << kMaxTokens;
            error->set(kTooManyTokensCode, message);
            break;
        }
        int32_t start = 0;
        ProgramToken *const token =
            lexProgramToken(*tokenBlocks, text, text.cursor, flagWord, *error, kProgramMode, &start);
        // Ends the loop without judging why there is no token; the error test after the loop
        // decides whether the read failed.
        if (!token)
            break;
        token->sourceOffset = start;
        const char16_t first = token->text.isEmpty() ? 0 : token->text[0];
        token->rawFirstChar = first;
        // Quoted tokens get 0, so tests of firstChar for a bracket or a letter cannot match the
        // content of a literal. rawFirstChar keeps the character either way.
        token->firstChar = token->isQuoted() ? 0 : first;
        const bool last = token->lexFlags & lexflag::kLast;
        tokens->append(token);
        if (last)
            break;
    }
    text.mark = static_cast<int32_t>(flagWord);
    // On failure count keeps the 0 set by startTokens, so it agrees with the emptied array and
    // tokenize_Compact has nothing to do.
    if (error->hasError()) {
        tokens->clear();
        return false;
    }
    count = tokens->inarray;
    return true;
}

void QzProgramStore::tokenize_Classify(StrStoreEx &text)
{
    if (!tokenize_Read(text))
        return;
    TokenizeState state(count);
    // Goes from left to right because classifyToken looks back at neighbours whose kind must
    // already be set, such as the "." before a method name.
    for (int32_t i = 0; i < count && !hasError(); ++i)
        classifyToken(state, i);
    if (!hasError() && !state.braces.empty()) {
        // The front of the stack is the earliest bracket still open. The cursor is set one past
        // its index, as for the other errors of this pass.
        cursor = static_cast<uint32_t>(state.braces.front()) + 1;
        reportError(kLeftBraceWithoutRight,
                    StrStoreW(u"mismatched curly brackets; found left bracket(s) with no matching right bracket(s)"));
    }
    if (!hasError() && !state.parens.empty()) {
        cursor = static_cast<uint32_t>(state.parens.front()) + 1;
        reportError(kLeftParenWithoutRight,
                    StrStoreW(u"mismatched parenthesis; found left parenthesis with no matching right parenthesis"));
    }
    if (hasError())
        return;
    // Folding has to come first. It recognizes a sign by the "(" or "," before it, which the
    // rewriting may remove, and tokenize_GetIntParamList takes -5 as an argument only once it is a
    // single constant.
    foldNegativeConstants(state);
    rewriteOperatorsAndBuiltins(state);
}

// The slot is emptied but not closed up, so indexes held in the links, the bracket stacks and the
// value of a left bracket stay right until tokenize_Compact.
void QzProgramStore::removeSlot(TokenizeState &state, int32_t index)
{
    state.unlink(index);
    replaceToken(static_cast<uint32_t>(index), nullptr, false);
}

// Takes the token out of the array without deleting it; the caller becomes its owner and puts it
// into a subToken.
ProgramToken *QzProgramStore::detachSlot(TokenizeState &state, int32_t index)
{
    ProgramToken *t = tokenAt(index);
    state.unlink(index);
    tokens->setAtNoDelete(nullptr, static_cast<uint32_t>(index), false, PointerArrayManagerT<ProgramToken>::kKeepDense);
    return t;
}

void QzProgramStore::classifyToken(TokenizeState &state, int32_t i)
{
    ProgramToken *t = tokenAt(i);
    // Has to come first: a literal whose content is "(" or "+" would otherwise be found among the
    // operator spellings.
    if (t->isQuoted()) {
        t->kind = tk::kString;
        return;
    }
    const std::u16string_view text = t->text.view();
    const char16_t c = t->firstChar;
    // The whole token goes, so the tokens on either side of it become neighbours for every later
    // test.
    if (c == 0 || c == u'@') {
        removeSlot(state, i);
        return;
    }
    if (const OperatorSpelling *op = findOperatorSpelling(text)) {
        t->kind = op->kind;
        t->opFlags |= op->flags;
        switch (op->kind) {
        case tk::kLeftParen: {
            state.parens.push_back(i);
            // A word right before "(" is called; a "." before such a word calls a method.
            const int32_t w = state.before(i);
            ProgramToken *word = w >= 0 ? tokenAt(w) : nullptr;
            // A quoted word has firstChar 0 and is never marked. In "$a.run(" the word run gets
            // its callMark and the "." before it becomes kMethodDot. The mark is also what lets
            // rewriteOperatorsAndBuiltins drop the "(".
            if (word && cc::isLetter(word->firstChar)) {
                word->callMark = 1;
                const int32_t d = state.before(w);
                ProgramToken *dot = d >= 0 ? tokenAt(d) : nullptr;
                if (dot && dot->kind == tk::kDot)
                    dot->kind = tk::kMethodDot;
            }
            break;
        }
        case tk::kLeftBrace: state.braces.push_back(i); break;
        case tk::kRightParen:
        case tk::kRightBrace: {
            const bool paren = op->kind == tk::kRightParen;
            std::vector<int32_t> &open = paren ? state.parens : state.braces;
            // The stacks hold indexes of left brackets, the innermost last, so an empty stack
            // means this right bracket closes nothing.
            if (open.empty()) {
                cursor = static_cast<uint32_t>(i) + 1;
                if (paren)
                    reportError(kRightParenWithoutLeft,
                                StrStoreW(u"mismatched parenthesis; found right parenthesis with no matching left "
                                          u"parenthesis(s)"));
                else
                    reportError(kRightBraceWithoutLeft,
                                StrStoreW(u"mismatched curly brackets; found right bracket(s) with no matching left "
                                          u"bracket(s)"));
                return;
            }
            ProgramToken *left = tokenAt(open.back());
            open.pop_back();
            // The left bracket learns the index of its right one; there is no link back. kLinked
            // tells tokenize_Compact that value is an index and has to be shifted.
            left->value = i;
            left->opFlags |= opflag::kLinked;
            break;
        }
        default: break;
        }
        return;
    }
    if (c == u'.') {
        // A number written with a leading "." (".5") is taken as the number it reads as.
        t->kind = tk::kFloat;
        t->args = std::make_unique<ProgramTokenArgs>();
        t->args->number = wideToDouble(t->text.getString());
        return;
    }
    if (cc::isDigit(c)) {
        const NumberJudgement n = judgeNumber(t->text.getString());
        t->kind = n.kind;
        // An integer is kept in value and marked constant, a float in args without the mark. So
        // "12" can be negated or gathered into an argument list later, while "1.5" stays a token
        // of its own.
        if (n.kind == tk::kInteger) {
            t->constant = 1;
            t->value = n.value;
        } else if (n.kind == tk::kFloat) {
            t->args = std::make_unique<ProgramTokenArgs>();
            t->args->number = n.number;
        }
        return;
    }
    if (!cc::isLetter(c))
        return;
    const VocabularyWord *word = findVocabularyWord(text);
    // A word outside the vocabulary, such as a variable's name, keeps the kind it came with.
    if (!word)
        return;
    t->kind = word->kind;
    if (!word->constant)
        return;
    t->constant = 1;
    t->value = word->value;
    // "$TRUE" is the constant itself.
    const int32_t s = state.before(i);
    if (s >= 0 && tokenAt(s)->kind == tk::kSigil)
        removeSlot(state, s);
}

void QzProgramStore::foldNegativeConstants(TokenizeState &state)
{
    // Starts at 1 because a minus without a left neighbour is not folded.
    for (int32_t i = 1; i < count; ++i) {
        ProgramToken *minus = tokenAt(i);
        if (!minus || minus->isQuoted() || minus->kind != tk::kMinus)
            continue;
        const int32_t a = state.after(i), b = state.before(i);
        if (a < 0 || b < 0)
            continue;
        ProgramToken *number = tokenAt(a);
        const ProgramToken *left = tokenAt(b);
        if (!number->constant)
            continue;
        // The minus is a sign only after a comma, a "(" or a comparison or logical operator. In "(
        // - 5" it is folded to -5, while in "$a - 5" the name stands before it and it stays a
        // subtraction.
        if (left->kind != tk::kComma && left->kind != tk::kLeftParen &&
            !(left->opFlags & (opflag::kComparison | opflag::kLogical)))
            continue;
        // Negated as unsigned to avoid signed overflow: 5 gives 4294967291, which is -5, and the
        // smallest integer gives itself again.
        number->value = static_cast<int32_t>(0u - static_cast<uint32_t>(number->value));
        removeSlot(state, i);
    }
}

void QzProgramStore::rewriteOperatorsAndBuiltins(TokenizeState &state)
{
    for (int32_t i = 0; i < count; ++i) {
        ProgramToken *t = tokenAt(i);
        // Slots emptied by the earlier passes, or ahead of i by a rewrite in this one, are still
        // in the range and are passed over.
        if (!t || t->isQuoted())
            continue;
        if (t->kind == tk::kPlus) {
            const int32_t b = state.before(i), a = state.after(i);
            ProgramToken *left = b >= 0 ? tokenAt(b) : nullptr;
            ProgramToken *right = a >= 0 ? tokenAt(a) : nullptr;
            if (left && right && left->kind == tk::kString && right->kind == tk::kString) {
                // The left literal takes the joined text and stays in place, so chains collapse
                // step by step. With "a" + "b" + "c" in slots 0 to 4, slot 0 becomes "ab" and i
                // moves on to 3, whose left neighbour is now slot 0, giving "abc".
                left->text += right->text;
                removeSlot(state, i);
                removeSlot(state, a);
                i = a;
            } else {
                t->opFlags |= opflag::kBinary;
            }
            continue;
        }
        if (isBinaryOperatorKind(t->kind)) {
            t->opFlags |= opflag::kBinary;
            if (t->kind == tk::kEquals || t->kind == tk::kNotEquals)
                tokenize_GetSingleStringArg2(state, i);
            continue;
        }
        if (t->kind == tk::kw_elseif) {
            // Marks the branch as not linked yet. kLinked is not set, so tokenize_Compact leaves
            // the -1 alone, and markSimpleVariableTokens looks for it.
            t->value = -1;
            continue;
        }
        const ArgumentRewrite *rewrite = argumentRewriteFor(t->kind);
        if (!rewrite)
            continue;
        bool dropParen = *rewrite == ArgumentRewrite::DropParen;
        switch (*rewrite) {
        case ArgumentRewrite::DropParen: break;
        case ArgumentRewrite::SingleString: tokenize_GetSingleStringArg(state, i); break;
        case ArgumentRewrite::SingleStringOrDropParen:
            tokenize_GetSingleStringArg(state, i);
            // Both flags set means the literal and both parentheses are gone already. A "(" that
            // follows now would belong to something else and must not be dropped.
            dropParen =
                (t->opFlags & (opflag::kArgsFolded | opflag::kStringArg)) != (opflag::kArgsFolded | opflag::kStringArg);
            break;
        case ArgumentRewrite::IntList: tokenize_GetIntParamList(state, i); break;
        case ArgumentRewrite::PlainVariableName: {
            const int32_t open = state.after(i);
            const int32_t sigil = open >= 0 ? state.after(open) : -1;
            // Turns "setToVar($x" into "setToVar(x". Without its sigil x follows "(", so
            // setNameSlots gives it no number as a variable.
            if (sigil >= 0 && tokenAt(sigil)->kind == tk::kSigil)
                removeSlot(state, sigil);
            break;
        }
        }
        // Only the "(" goes, and its link with it, since the link is held by the left bracket; the
        // matching ")" stays in the array.
        if (dropParen && t->callMark) {
            const int32_t open = state.after(i);
            if (open >= 0 && tokenAt(open)->kind == tk::kLeftParen)
                removeSlot(state, open);
        }
    }
}

void QzProgramStore::tokenize_GetSingleStringArg(TokenizeState &state, int32_t n)
{
    ProgramToken *fn = tokenAt(n);
    if (!fn)
        throw Exception(u"QzProgramStore::tokenize_GetSingleStringArg: functoken is nullptr");
    const int32_t open = state.after(n);
    if (open < 0 || tokenAt(open)->kind != tk::kLeftParen)
        return;
    const int32_t literal = state.after(open);
    if (literal < 0 || tokenAt(literal)->kind != tk::kString)
        return;
    // The three tokens must be exactly "(", one literal and ")"; otherwise nothing is changed and
    // no flag is set. Literals joined by "+" do not qualify, because the pass has not reached that
    // "+" yet.
    const int32_t close = state.after(literal);
    if (close < 0 || tokenAt(close)->kind != tk::kRightParen)
        return;
    // All three indexes were fetched before the first removal, so the order of removal does not
    // matter. getAttIndex("id") shrinks from four slots to one, with "id" as its subToken.
    fn->subToken.reset(detachSlot(state, literal));
    removeSlot(state, open);
    removeSlot(state, close);
    fn->opFlags |= opflag::kArgsFolded | opflag::kStringArg;
}

void QzProgramStore::tokenize_GetSingleStringArg2(TokenizeState &state, int32_t n)
{
    ProgramToken *op = tokenAt(n);
    if (!op)
        throw Exception(u"QzProgramStore::tokenize_GetSingleStringArg2: functoken is nullptr");
    const int32_t literal = state.after(n);
    if (literal < 0 || tokenAt(literal)->kind != tk::kString)
        return;
    const int32_t next = state.after(literal);
    const ProgramToken *follow = next >= 0 ? tokenAt(next) : nullptr;
    // The literal moves only when it ends the comparison, right before "{" or ")". In == "a" + "b"
    // a "+" follows, so the literals stay in the array and are joined later.
    if (!follow || (follow->firstChar != u'{' && follow->kind != tk::kRightParen))
        return;
    op->subToken.reset(detachSlot(state, literal));
    // Set without kArgsFolded, since no parentheses were removed here.
    op->opFlags |= opflag::kStringArg;
}

void QzProgramStore::tokenize_GetIntParamList(TokenizeState &state, int32_t n)
{
    ProgramToken *fn = tokenAt(n);
    if (!fn)
        throw Exception(u"QzProgramStore::tokenize_GetIntParamList(): functoken is nullptr");
    const int32_t open = state.after(n);
    if (open < 0 || tokenAt(open)->kind != tk::kLeftParen)
        return;
    if (!fn->args)
        fn->args = std::make_unique<ProgramTokenArgs>();
    fn->args->ints = std::make_unique<IntStoreW>();
    IntStoreW &list = *fn->args->ints;
    // Takes one argument per round, and the next one then follows "(" directly. getValueInt(3, 4)
    // ends as the name alone with the list 3, 4 and kArgsFolded. setFlag(2, $x) gives the list 2
    // and leaves setFlag($x) without the flag.
    for (;;) {
        const int32_t arg = state.after(open);
        if (arg < 0 || !tokenAt(arg)->constant)
            break;
        const int32_t sep = state.after(arg);
        const int32_t sepKind = sep >= 0 ? tokenAt(sep)->kind : 0;
        // A constant that is only part of an argument, like the 3 in "3 + $x", ends the list and
        // stays in the array.
        if (sepKind != tk::kComma && sepKind != tk::kRightParen)
            break;
        list.add(tokenAt(arg)->value, nullptr);
        removeSlot(state, arg);
        removeSlot(state, sep);
        if (sepKind == tk::kRightParen) {
            // The "(" has to go together with its ")": it is linked to that slot, and
            // tokenize_Compact throws for a link to an emptied one.
            removeSlot(state, open);
            fn->opFlags |= opflag::kArgsFolded;
            break;
        }
    }
    // A null list means there were no leading constants, as with empty parentheses, which stay in
    // the array.
    if (list.count() == 0)
        fn->args->ints.reset();
}

void QzProgramStore::tokenize_Compact()
{
    if (!tokens || count == 0)
        return;
    // emptyBefore[i]: how many empty slots lie before slot i.
    IntStoreW emptyBefore(count, 0);
    int32_t empties = 0;
    for (int32_t i = 0; i < count; ++i) {
        emptyBefore[i] = empties;
        if (!tokenAt(i))
            ++empties;
    }
    // Without empty slots every index is final already, and the links need no change.
    if (empties == 0)
        return;
    for (int32_t i = 0; i < count; ++i) {
        ProgramToken *t = tokenAt(i);
        if (!t || !(t->opFlags & opflag::kLinked))
            continue;
        // Links are corrected while the tokens still stand in their old slots. A "{" linked to
        // slot 8 with slots 5 and 6 empty is shifted by 2 and points to 6, where its "}" will be.
        const int32_t shift = emptyBefore[t->value];
        if (!tokenAt(t->value))
            throw Exception(u"QzProgramStore::tokenize_Compact(): reference to deleted token");
        t->value -= shift;
    }
    int32_t kept = 0;
    // kept never passes i, so moving the pointers within the array cannot overwrite one that is
    // still to be read.
    for (int32_t i = 0; i < count; ++i)
        if (ProgramToken *t = tokens->items[i])
            tokens->items[kept++] = t;
    // Without this the moved tokens would be listed twice, once in their new slot and once in an
    // old one.
    for (int32_t i = kept; i < count; ++i)
        tokens->items[i] = nullptr;
    tokens->inarray = kept;
    count = kept;
}

void QzProgramStore::markSimpleVariableTokens()
{
    std::unique_ptr<ElseChainState> elseChains;
    for (int32_t i = 1; i < count; ++i) {
        ProgramToken *t = tokenAt(i);
        ProgramToken *before = tokenAt(i - 1);
        switch (t->kind) {
        case tk::kComma:
        case tk::kLeftBrace:
        case tk::kRightParen:
            // A literal that is a whole argument.
            if (before->kind == tk::kString)
                before->opFlags |= opflag::kWholeArgument;
            break;
        case tk::kSigil: {
            const ProgramToken *name = tokenAt(i + 1);
            const ProgramToken *third = tokenAt(i + 2);
            // Only a plain name directly followed by one of the tokens below is simple: "$x ="
            // becomes kSimpleAssign and "$x;" or "$x)" kSimpleRead, while "$x + 1" stays kSigil.
            if (!name || !third || !isSimpleVariableName(name->rawFirstChar))
                break;
            if (third->kind == tk::kAssign)
                t->kind = tk::kSimpleAssign;
            else if (third->kind == tk::kComma || third->kind == tk::kLeftBrace || third->kind == tk::kRightParen ||
                     third->kind == tk::kSemicolon)
                t->kind = tk::kSimpleRead;
            break;
        }
        case tk::kw_elseif:
            // Another value means that linkElseChain has already reached this branch from an
            // earlier elseif of the same chain.
            if (t->value != -1)
                break;
            // Made at the first elseif that needs it, so a program without one pays nothing, and
            // used for the rest of the pass.
            if (!elseChains)
                elseChains = std::make_unique<ElseChainState>(*this);
            if (!linkElseChain(i, *elseChains))
                return;
            break;
        default: break;
        }
    }
}

bool QzProgramStore::linkElseChain(int32_t index, ElseChainState &state)
{
    // Every branch of the chain learns the "}" that ends the whole chain.
    std::vector<int32_t> chain{index};
    std::vector<int32_t> followed;
    int32_t from = index + 1;
    int32_t end;
    for (;;) {
        // The next "{" is taken as the branch's block, whatever lies between. The condition's
        // tokens are not examined.
        const int32_t brace = from < count ? state.nextBrace[size_t(from)] : -1;
        if (brace < 0) {
            // The excerpt shows the branch whose block is missing.
            cursor = static_cast<uint32_t>(chain.back()) + 1;
            reportError(kElseWithoutBlock, StrStoreW(u"missing token or statement block after 'else' or 'elseif'"));
            return false;
        }
        // From a "{" already followed on, the branches are linked to the end found then.
        if (state.chainEnd[size_t(brace)] != ElseChainState::kUnknown) {
            end = state.chainEnd[size_t(brace)];
            break;
        }
        followed.push_back(brace);
        // Relies on classifyToken having linked every "{" and on tokenize_Compact having shifted
        // those links, so that close + 1 is the token after the block.
        const int32_t close = tokenAt(brace)->value;
        const ProgramToken *next = tokenAt(close + 1);
        if (next && (next->kind == tk::kw_else || next->kind == tk::kw_elseif)) {
            chain.push_back(close + 1);
            from = close + 2;
            continue;
        }
        end = close;
        break;
    }
    // Noted only once the end is known. With an elseif at 10, its block 14 to 20, an else at 21
    // and its block 22 to 30, the entries for 14 and 22 become 30.
    for (int32_t brace : followed)
        state.chainEnd[size_t(brace)] = end;
    for (int32_t k : chain) {
        ProgramToken *branch = tokenAt(k);
        // In that example the tokens at 10 and 21 both get 30, the last "}" of the chain. This
        // replaces the -1, so a later elseif in the chain is not followed again.
        branch->value = end;
        branch->opFlags |= opflag::kLinked;
    }
    return true;
}

void QzProgramStore::buildFunctionTable()
{
    std::vector<int32_t> keywords;
    // A "function" in the last slot is left out, since no name can follow it. The indexes gathered
    // are final only because compaction is done.
    for (int32_t i = 0; i + 1 < count; ++i)
        if (const ProgramToken *t = tokenAt(i); !t->isQuoted() && t->kind == tk::kw_function)
            keywords.push_back(i);
    makeFunctionTable(keywords.data(), int32_t(keywords.size()), nullptr);
}

} // namespace vtl
