#include "language/QzProgramStore.h"

#include "language/GrowingBlocks.h"
#include "language/SymbolValueStoreW.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <unordered_map>
#include <vector>

namespace vtl {

namespace {

constexpr int32_t kNoMoreTokensCode = 2011062800;
constexpr const char16_t *kNoMoreTokensText = u"no more program tokens";

} // namespace

ProgramToken *ProgramToken::placeIn(GrowingBlocks &blocks, std::u16string_view lexed)
{
    ProgramToken *token = new (blocks.take(sizeof(ProgramToken), alignof(ProgramToken))) ProgramToken(blocks, lexed);
    token->placed = 1;
    return token;
}

void ProgramToken::copyFrom(const ProgramToken &other)
{
    if (&other == this)
        return;
    text = other.text;
    opFlags = other.opFlags;
    lexFlags = other.lexFlags;
    constant = other.constant;
    callMark = other.callMark;
    firstChar = other.firstChar;
    rawFirstChar = other.rawFirstChar;
    operand = other.operand;
    nextEnds = other.nextEnds;
    sourceOffset = other.sourceOffset;
    kind = other.kind;
    value = other.value;
    nameSlot = other.nameSlot;
    if (other.subToken) {
        std::unique_ptr<ProgramToken, ProgramTokenDelete> sub(new ProgramToken());
        sub->copyFrom(*other.subToken);
        subToken = std::move(sub);
    } else {
        subToken.reset();
    }
    if (other.args) {
        auto copy = std::make_unique<ProgramTokenArgs>();
        copy->number = other.args->number;
        if (other.args->ints)
            copy->ints = std::make_unique<IntStoreW>(*other.args->ints);
        args = std::move(copy);
    } else {
        args.reset();
    }
}

void QzProgramStore::setOwnErrorObject()
{
    auto *fresh = new ErrorStoreW;
    if (ownership & kOwnsError)
        delete error;
    error = fresh;
    ownership |= kOwnsError;
}

void QzProgramStore::setErrorObject(ErrorStoreW *borrowed)
{
    if ((ownership & kOwnsError) && error != borrowed)
        delete error;
    error = borrowed;
    ownership &= ~kOwnsError;
}

bool QzProgramStore::replaceToken(uint32_t index, ProgramToken *token, bool allowGrow)
{
    if (!tokens)
        return false;
    if (!tokens->setAt(token, index, allowGrow, PointerArrayManagerT<ProgramToken>::kKeepDense))
        return false;
    // A slot past the list must count, or the array would never free what it holds.
    if (index >= static_cast<uint32_t>(tokens->inarray))
        tokens->inarray = static_cast<int32_t>(index) + 1;
    return true;
}

ProgramToken *QzProgramStore::noMoreTokens()
{
    if (error)
        error->set(kNoMoreTokensCode, kNoMoreTokensText);
    return nullptr;
}

bool QzProgramStore::acceptComma()
{
    ProgramToken *t = static_cast<int64_t>(cursor) < count ? tokenAt(static_cast<int32_t>(cursor)) : nullptr;
    if (!t || t->kind != tk::kComma)
        return false;
    ++cursor;
    return true;
}

bool QzProgramStore::acceptRightParenthesis()
{
    const uint32_t before = cursor;
    ProgramToken *t = getNextToken();
    if (t && t->kind == tk::kRightParen)
        return true;
    if (cursor != before)
        ungetToken();
    return false;
}

ProgramToken *QzProgramStore::acceptTokenWithFlags(uint32_t mask)
{
    ProgramToken *t = static_cast<int64_t>(cursor) < count ? tokenAt(static_cast<int32_t>(cursor)) : nullptr;
    if (!t || !(t->opFlags & mask))
        return nullptr;
    ++cursor;
    return t;
}

bool QzProgramStore::expectKind(int32_t kind, int32_t code, const char16_t *suffix, const char16_t *wanted)
{
    if (hasError())
        return false;
    const uint32_t before = cursor;
    ProgramToken *t = getNextToken();
    if (t && t->kind == kind)
        return true;
    if (cursor != before)
        ungetToken();
    return reportSyntaxError(code, suffix, wanted, 1);
}

void QzProgramStore::clear(uint32_t flags)
{
    if ((ownership & kOwnsTokens) && tokens) {
        delete tokens;
        tokens = nullptr;
        delete tokenBlocks;
        tokenBlocks = nullptr;
        // Nothing may be read from an array that is gone.
        count = 0;
        cursor = 0;
    }
    if ((ownership & kOwnsError) && !(flags & kKeepError)) {
        delete error;
        error = nullptr;
    }
    if (ownership & kOwnsFunctions)
        dropFunctions();
    if (ownership & kOwnsSource) {
        delete source;
        source = nullptr;
    }
}

void QzProgramStore::shareTokensOf(const QzProgramStore &other)
{
    if (&other == this)
        return;
    // A fresh view, the common case, owns nothing that clear would free.
    if (ownership & (kOwnsTokens | kOwnsFunctions | kOwnsSource))
        clear(kKeepError);
    tokens = other.tokens;
    count = other.count;
    functions = other.functions;
    functionIndex = other.functionIndex;
    source = other.source;
    cursor = 0;
    ownership = (other.ownership & ~kOwnershipBits) | (ownership & kOwnsError);
}

struct QzProgramStore::FunctionIndex {
    // The table's entries.
    std::vector<ProgramFunctionEntry> entries;
    std::unordered_map<std::u16string_view, int32_t> first;
    // The same by the numbers of the names, while every name has one: a call's token knows the
    // number of the name it calls.
    std::unordered_map<uint32_t, int32_t> firstByNumber;
    bool numbered = true;
};

void QzProgramStore::dropFunctions() noexcept
{
    if (ownership & kOwnsFunctions) {
        delete functions;
        delete functionIndex;
    }
    functions = nullptr;
    functionIndex = nullptr;
}

void QzProgramStore::makeFunctionTable(const int32_t *keywords, int32_t found, uint32_t *numbers)
{
    // The index before the table: a table that goes first gives back no entry of the block.
    auto index = std::make_unique<FunctionIndex>();
    // Never grown past this, so the table's pointers stay good.
    index->entries.reserve(size_t(found));
    auto table = std::make_unique<PointerArrayManagerT<ProgramFunctionEntry>>();
    table->reserve(uint32_t(found));
    for (int32_t k = 0; k < found; ++k) {
        // Read only, and gone with the tokens: the entry never writes its name.
        const StrStoreW &name = tokenAt(keywords[k] + 1)->text;
        table->append(&index->entries.emplace_back(
            StrStoreW::InPlace{const_cast<char16_t *>(name.getString()), uint32_t(name.length())}, keywords[k] + 2));
    }
    // Walked from the last entry back: each learns the next of its name, and the first of a name
    // stays in the index.
    index->first.reserve(size_t(found));
    index->firstByNumber.reserve(size_t(found));
    for (int32_t k = found - 1; k >= 0; --k) {
        ProgramFunctionEntry &entry = index->entries[size_t(k)];
        const auto [at, fresh] = index->first.try_emplace(entry.name.view(), k);
        entry.nextSameName = fresh ? -1 : at->second;
        at->second = k;
        const uint32_t number = SymbolValueStoreW::nameIdOf(entry.name.view());
        if (numbers)
            numbers[k] = number;
        if (number == ProgramToken::kNoNameSlot)
            index->numbered = false;
        else
            index->firstByNumber[number] = k;
    }
    dropFunctions();
    functions = table.release();
    functionIndex = index.release();
    ownership |= kOwnsFunctions;
}

int32_t QzProgramStore::findFunction(std::u16string_view name, int32_t start, uint32_t nameSlot) const
{
    if (!functions)
        return -1;
    if (start <= 0 && functionIndex && functionIndex->numbered && SymbolValueStoreW::isNameId(nameSlot)) {
        const auto at = functionIndex->firstByNumber.find(nameSlot);
        return at == functionIndex->firstByNumber.end() ? -1 : at->second;
    }
    if (start <= 0 && functionIndex) {
        const auto at = functionIndex->first.find(name);
        return at == functionIndex->first.end() ? -1 : at->second;
    }
    for (int32_t i = std::max(start, 0); i < functions->inarray; ++i) {
        const ProgramFunctionEntry *entry = functions->at(static_cast<uint32_t>(i));
        // Lengths first, then bytes: every call of a user function scans the whole table.
        if (!entry || static_cast<size_t>(entry->name.length()) != name.size())
            continue;
        if (std::memcmp(entry->name.getString(), name.data(), name.size() * sizeof(char16_t)) == 0)
            return i;
    }
    return -1;
}

void QzProgramStore::getStatementSource(StrStoreW &output) const
{
    output.clear();
    if (cursor == 0 || !source)
        return;
    const int64_t last = int64_t(cursor) - 1;
    if (last >= count)
        return;
    int32_t first = 1;
    for (int64_t i = last; i >= 1; --i) {
        const ProgramToken *t = tokenAt(static_cast<int32_t>(i));
        if (t && t->kind == tk::kSigil) {
            first = static_cast<int32_t>(i) + 1;
            break;
        }
    }
    const ProgramToken *a = tokenAt(first);
    const ProgramToken *b = tokenAt(static_cast<int32_t>(last));
    if (!a || !b)
        return;
    const int start = a->sourceOffset;
    const int end = b->sourceOffset + b->sourceLength() - 1;
    if (end < start)
        return;
    source->getPrintableSubString(output, start, end);
}

bool QzProgramStore::getTokenSourceExcerpt(StrStoreW &output, const ProgramToken *token, uint32_t flags) const
{
    if (source && !token)
        token = tokenAt(cursor == 0 ? 0 : static_cast<int32_t>(std::min<uint32_t>(cursor - 1, INT32_MAX)));
    if (!source || !token) {
        output.clear();
        return false;
    }
    StrStoreW excerpt;
    source->getExcerptAround(excerpt, token->sourceOffset, token->sourceLength());
    if (flags & kWrapExcerpt) {
        StrStoreW wrapped(u" (source: ");
        wrapped += excerpt;
        wrapped += u"...)";
        output = std::move(wrapped);
    } else {
        output = std::move(excerpt);
    }
    return true;
}

bool QzProgramStore::reportSyntaxError(int32_t code, const char16_t *suffix, const char16_t *wanted, int mode)
{
    if (!error || (mode != 1 && mode != 2))
        return false;
    const bool atToken = static_cast<int64_t>(cursor) < count;
    const ProgramToken *t = atToken ? tokenAt(static_cast<int32_t>(cursor)) : nullptr;
    StrStoreW excerpt;
    getTokenSourceExcerpt(excerpt, t, kWrapExcerpt);
    if (mode == 1) {
        StrStoreW text(u"misplaced or missing ");
        text += wanted ? wanted : u"";
        text += u" where token '";
        if (t)
            text += t->text;
        else
            text += u"(na)";
        text += u"' found";
        text += suffix ? suffix : u"";
        text += excerpt;
        error->set(code, text);
    } else {
        error->setf(code, suffix ? suffix : u"", wanted ? wanted : u"");
        // The excerpt joins after formatting so that its characters are never read as directives.
        StrStoreW text;
        if (error->text())
            text = *error->text();
        text += excerpt;
        error->set(code, text);
    }
    return false;
}

void QzProgramStore::reportErrorWithSource(ErrorStoreW &target, int32_t code, const StrStoreW &text) const
{
    StrStoreW message(text);
    StrStoreW excerpt;
    if (getTokenSourceExcerpt(excerpt, nullptr, kWrapExcerpt))
        message.appendWithSpace(excerpt.getString());
    target.set(code, message);
}

void QzProgramStore::reportError(int32_t code, const StrStoreW &text)
{
    if (error)
        reportErrorWithSource(*error, code, text);
}

bool QzProgramStore::skipStatement(ProgramToken *first)
{
    if (first && first->isQuoted()) {
        reportSyntaxError(98081706, u"found token '%s' where { expected to start a statement block",
                          first->text.getString(), 2);
        return false;
    }
    int32_t depth = 0;
    ProgramToken *t = first;
    while (t) {
        if (t->kind == tk::kRightParen) {
            if (depth > 0)
                --depth;
        } else if (t->kind == tk::kLeftParen) {
            ++depth;
        } else if (t->kind == tk::kSemicolon && depth == 0) {
            return true;
        }
        if (static_cast<int64_t>(cursor) >= count) {
            noMoreTokens();
            break;
        }
        t = getNextToken();
    }
    if (error) {
        StrStoreW text(u"can't find end of skipped single statement; looking for ';'; inpar is ");
        text << depth;
        error->set(2005032900, text);
    }
    return false;
}

bool QzProgramStore::skipBlock(char16_t closing, char16_t opening)
{
    int64_t depth = 1;
    for (;;) {
        if (static_cast<int64_t>(cursor) >= count) {
            noMoreTokens();
            break;
        }
        const ProgramToken *t = getNextToken();
        if (!t)
            break;
        if (t->text.length() != 1)
            continue;
        const char16_t c = t->text[0];
        if (c == opening)
            ++depth;
        else if (c == closing && --depth == 0)
            return true;
    }
    if (error) {
        StrStoreW text(u"ran out of tokens trying to skip a block looking for '");
        text << closing << u"'";
        error->set(98081707, text);
    }
    return false;
}

} // namespace vtl
