// The prepared form of a tokenized program: its tokens as fixed records, their texts in one pool,
// the integer arguments in another. Taking it back costs a pass over the records, where
// tokenizing costs hundreds of instructions a token; the bytes may come from a file anyone could
// have written, so nothing in them is used before it is checked.
#include "core/IntStoreW.h"
#include "language/GrowingBlocks.h"
#include "language/QzProgramStore.h"
#include "language/SymbolValueStoreW.h"

#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace vtl {

namespace {

struct ImageHead {
    uint32_t tokenCount;
    uint32_t subCount;
    uint32_t intCount;
    uint32_t textUnits;
};

// One token; sub-tokens follow the program's tokens in the same table.
struct TokenRecord {
    int32_t kind;
    int32_t value;
    uint32_t opFlags;
    uint32_t lexFlags;
    int32_t sourceOffset;
    uint32_t textStart;
    uint32_t textLength;
    int32_t sub; // index among the sub-tokens, -1 for none
    uint32_t intsStart;
    uint32_t intsCount;
    double number;
    char16_t firstChar;
    char16_t rawFirstChar;
    // Not read back: classifyOperands finds them again from the tokens as taken.
    uint8_t operandClass;
    uint8_t nextEnds;
    uint8_t callMark;
    uint8_t constant;
    uint8_t bits;
    uint8_t unused[7];
};
static_assert(sizeof(TokenRecord) == 64);

// TokenRecord::bits.
constexpr uint8_t kNamed = 0x1;
constexpr uint8_t kHasArgs = 0x2;
constexpr uint8_t kHasInts = 0x4;
constexpr uint8_t kKnownBits = kNamed | kHasArgs | kHasInts;

constexpr uint32_t kKnownOpFlags = 0x7F;
constexpr uint32_t kKnownLexFlags = lexflag::kQuoted | lexflag::kLast | lexflag::kDoubleQuoted;

constexpr size_t padded(size_t n) noexcept
{
    return (n + 7) & ~size_t(7);
}

bool isTokenKind(int32_t kind) noexcept
{
    return (kind >= tk::kWord && kind <= tk::kSimpleAssign) || tk::isBuiltinKind(kind);
}

void fillRecord(TokenRecord &r, const ProgramToken &t, std::u16string &texts, std::vector<int32_t> &ints)
{
    std::memset(&r, 0, sizeof r);
    r.kind = t.kind;
    r.value = t.value;
    r.opFlags = t.opFlags;
    r.lexFlags = t.lexFlags;
    r.sourceOffset = t.sourceOffset;
    r.textStart = uint32_t(texts.size());
    r.textLength = uint32_t(t.text.length());
    texts.append(t.text.view());
    r.sub = -1;
    r.firstChar = t.firstChar;
    r.rawFirstChar = t.rawFirstChar;
    r.operandClass = t.operand;
    r.nextEnds = t.nextEnds;
    r.callMark = t.callMark;
    r.constant = t.constant;
    r.bits = t.nameSlot != ProgramToken::kNoNameSlot ? kNamed : 0;
    if (t.args) {
        r.bits |= kHasArgs;
        r.number = t.args->number;
        if (t.args->ints) {
            r.bits |= kHasInts;
            r.intsStart = uint32_t(ints.size());
            r.intsCount = t.args->ints->count();
            ints.insert(ints.end(), t.args->ints->items(), t.args->ints->items() + r.intsCount);
        }
    }
}

// Whether a record can stand for a token of a program of `count` tokens whose source has
// `sourceUnits` units, with the pools' sizes given.
bool recordFits(const TokenRecord &r, const ImageHead &head, int32_t count, uint32_t sourceUnits, bool isSub) noexcept
{
    if (!isTokenKind(r.kind) || (r.opFlags & ~kKnownOpFlags) || (r.lexFlags & ~kKnownLexFlags) ||
        (r.bits & ~kKnownBits) || r.callMark > 1 || r.constant > 1)
        return false;
    if (r.textStart > head.textUnits || r.textLength > head.textUnits - r.textStart)
        return false;
    if (r.sourceOffset < 0 || uint32_t(r.sourceOffset) > sourceUnits)
        return false;
    if ((r.bits & kHasInts) &&
        (!(r.bits & kHasArgs) || r.intsStart > head.intCount || r.intsCount > head.intCount - r.intsStart))
        return false;
    // Sub-tokens are literals that hang from one token and have none of their own; a token
    // has one exactly when its flags say its argument is a literal.
    if (isSub ? (r.sub != -1 || r.kind != tk::kString)
              : (r.sub < -1 || (r.sub >= 0 && uint32_t(r.sub) >= head.subCount) ||
                 (r.sub >= 0) != bool(r.opFlags & opflag::kStringArg)))
        return false;
    // Folded integer arguments are there when the flag says so.
    if (!isSub && (r.opFlags & (opflag::kArgsFolded | opflag::kStringArg)) == opflag::kArgsFolded &&
        (!(r.bits & kHasInts) || r.intsCount == 0))
        return false;
    const bool linked = r.opFlags & opflag::kLinked;
    if (linked && (isSub || r.value < 0 || r.value >= count))
        return false;
    if (!isSub && !linked && (r.kind == tk::kLeftParen || r.kind == tk::kLeftBrace || r.kind == tk::kw_elseif))
        return false;
    return true;
}

// A link leads forward, to the bracket that closes the one linked or the block that ends a chain.
bool linkFits(const TokenRecord *records, int32_t i) noexcept
{
    const TokenRecord &r = records[i];
    if (!(r.opFlags & opflag::kLinked))
        return true;
    if (r.value <= i)
        return false;
    const int32_t target = records[r.value].kind;
    return r.kind == tk::kLeftParen ? target == tk::kRightParen : target == tk::kRightBrace;
}

} // namespace

bool QzProgramStore::writePrepared(std::string &out) const
{
    if (hasError() || !tokens || count <= 0 || count > kMaxTokens)
        return false;
    std::vector<TokenRecord> records(static_cast<size_t>(count));
    std::vector<TokenRecord> subs;
    std::u16string texts;
    std::vector<int32_t> ints;
    for (int32_t i = 0; i < count; ++i) {
        const ProgramToken *t = tokenAt(i);
        if (!t)
            return false;
        fillRecord(records[size_t(i)], *t, texts, ints);
        if (t->subToken) {
            if (t->subToken->subToken)
                return false;
            records[size_t(i)].sub = int32_t(subs.size());
            subs.emplace_back();
            fillRecord(subs.back(), *t->subToken, texts, ints);
        }
    }
    if (texts.size() > std::numeric_limits<uint32_t>::max() / 2 || ints.size() > std::numeric_limits<uint32_t>::max())
        return false;
    const ImageHead head{uint32_t(count), uint32_t(subs.size()), uint32_t(ints.size()), uint32_t(texts.size())};
    const size_t start = out.size();
    out.resize(start + padded(sizeof head), '\0');
    std::memcpy(out.data() + start, &head, sizeof head);
    out.append(reinterpret_cast<const char *>(records.data()), records.size() * sizeof(TokenRecord));
    out.append(reinterpret_cast<const char *>(subs.data()), subs.size() * sizeof(TokenRecord));
    out.append(reinterpret_cast<const char *>(ints.data()), ints.size() * sizeof(int32_t));
    out.resize(padded(out.size()), '\0');
    out.append(reinterpret_cast<const char *>(texts.data()), texts.size() * sizeof(char16_t));
    out.resize(padded(out.size()), '\0');
    return true;
}

bool QzProgramStore::readPrepared(const unsigned char *bytes, size_t size, const StrStoreW &text, uint32_t flags)
{
    startTokens();
    ImageHead head;
    if (!bytes || text.isEmpty() || reinterpret_cast<uintptr_t>(bytes) % 8 != 0 || size < sizeof head)
        return false;
    std::memcpy(&head, bytes, sizeof head);
    // The counts are bounded before anything is multiplied by them.
    if (head.tokenCount == 0 || head.tokenCount > uint32_t(kMaxTokens) || head.subCount > head.tokenCount ||
        head.intCount > uint32_t(kMaxTokens) * 64u || head.textUnits > uint32_t(1) << 30)
        return false;
    const size_t recordsAt = padded(sizeof head);
    const size_t intsAt = recordsAt + size_t(head.tokenCount + head.subCount) * sizeof(TokenRecord);
    const size_t textAt = padded(intsAt + size_t(head.intCount) * sizeof(int32_t));
    const size_t end = padded(textAt + size_t(head.textUnits) * sizeof(char16_t));
    if (end != size)
        return false;
    const auto *records = reinterpret_cast<const TokenRecord *>(bytes + recordsAt);
    const TokenRecord *subs = records + head.tokenCount;
    const auto *ints = reinterpret_cast<const int32_t *>(bytes + intsAt);
    const auto *texts = reinterpret_cast<const char16_t *>(bytes + textAt);
    const int32_t n = int32_t(head.tokenCount);
    const uint32_t sourceUnits = uint32_t(text.length());
    for (int32_t i = 0; i < n; ++i)
        if (!recordFits(records[i], head, n, sourceUnits, false))
            return false;
    for (int32_t i = 0; i < n; ++i)
        if (!linkFits(records, i))
            return false;
    for (uint32_t i = 0; i < head.subCount; ++i)
        if (!recordFits(subs[i], head, n, sourceUnits, true))
            return false;

    source = new StrStoreW(text);
    ownership |= kOwnsSource;
    auto make = [&](const TokenRecord &r) {
        ProgramToken *t = ProgramToken::placeIn(*tokenBlocks, std::u16string_view(texts + r.textStart, r.textLength));
        t->kind = r.kind;
        t->value = r.value;
        t->opFlags = r.opFlags;
        t->lexFlags = r.lexFlags;
        t->sourceOffset = r.sourceOffset;
        t->firstChar = r.firstChar;
        t->rawFirstChar = r.rawFirstChar;
        t->callMark = r.callMark;
        t->constant = r.constant;
        if (r.bits & kHasArgs) {
            t->args = std::make_unique<ProgramTokenArgs>();
            t->args->number = r.number;
            if (r.bits & kHasInts) {
                t->args->ints = std::make_unique<IntStoreW>();
                for (uint32_t k = 0; k < r.intsCount; ++k)
                    t->args->ints->add(ints[r.intsStart + k], nullptr);
            }
        }
        return t;
    };
    tokens->reserve(uint32_t(n));
    for (int32_t i = 0; i < n; ++i) {
        ProgramToken *t = make(records[i]);
        tokens->append(t);
        if (records[i].sub >= 0)
            t->subToken.reset(make(subs[records[i].sub]));
    }
    count = n;
    // Names get their numbers in the order tokenize gives them: the function table's first.
    if (flags & kBuildFunctionTable)
        buildFunctionTable();
    for (int32_t i = 0; i < n; ++i)
        if (records[i].bits & kNamed) {
            ProgramToken *t = tokenAt(i);
            t->nameSlot = SymbolValueStoreW::nameIdOf(t->text.view());
        }
    classifyOperands();
    return true;
}

} // namespace vtl
