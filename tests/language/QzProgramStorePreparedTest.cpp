/*
 * Checks the prepared form of a program: writePrepared turns a tokenized store into bytes, and
 * readPrepared builds an equal store from those bytes together with the source text and flags. The
 * first tests compare the store read back with the parsed one, field by field and then by running
 * functions from both. The others cover refusals: programs that cannot be written, and images with
 * one thing changed, each of which must leave the reading store empty. The helpers keep the bytes
 * in 64-bit words because the reader accepts only an image that starts on 8 bytes.
 */
#include "InterpreterTestUtil.h"
#include "TokenDump.h"

#include "language/InterpreterW.h"
#include "language/QzProgramStore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace vtl;
using namespace vtl::test;

namespace {

// Floats, folded constant lists, string sub-tokens, else chains, concatenated literals, negative
// constants and definitions of one function, one of them with a name that is no call.
constexpr char16_t kFunctions[] =
    u"function first() { if ($a == 'x') { return 1; } elseif ($a > 2.5) { return -2; } else { return 3; } }\n"
    u"function g() { $s = 'a' + 'b'; setFlag(-3, TRUE); getValueInt(1, 2); return hasAtt('href'); }\n"
    u"function tail() { $t = \"tail\" + $b; return $t; }\n"
    u"function first() { return 9; }\n"
    u"function tail { return first(); }\n";

// The prepared bytes of a source, in words of 8 bytes as a file mapped or read would hold them.
std::vector<uint64_t> preparedOf(const QzProgramStore &store)
{
    std::string bytes;
    EXPECT_TRUE(store.writePrepared(bytes));
    std::vector<uint64_t> words(bytes.size() / 8);
    EXPECT_EQ(bytes.size() % 8, 0u);
    std::memcpy(words.data(), bytes.data(), bytes.size());
    return words;
}

// The source text is not taken from the bytes but given beside them; the token records hold
// offsets that are checked against its length. The flags are the ones the program was tokenized
// with.
bool readBack(QzProgramStore &store, const std::vector<uint64_t> &words, std::u16string_view text, uint32_t flags)
{
    return store.readPrepared(reinterpret_cast<const unsigned char *>(words.data()), words.size() * 8, StrStoreW(text),
                              flags);
}

} // namespace

TEST(QzProgramStorePrepared, TakesBackEveryTokenAndTheFunctionTable)
{
    struct Case {
        std::u16string source;
        uint32_t flags;
    };
    // The first case has a function table, the other two are plain statements with signs, joined
    // literals and built-in calls.
    for (const Case &c : {Case{kFunctions, QzProgramStore::kBuildFunctionTable},
                          Case{u"$x = -1; k(-1); a < -1; (- 2.5); $y = 'a' + 'b' + \"c\"; if (a) {} else {}", 0},
                          Case{u"getValueInt(1, $x); hasValue('x', 1); setToVar($v, 2); isSet ($a); x", 0}}) {
        auto parsed = tokenized(c.source, c.flags);
        ASSERT_EQ(errorText(*parsed), "");
        QzProgramStore taken;
        ASSERT_TRUE(readBack(taken, preparedOf(*parsed), c.source, c.flags)) << u8(c.source);
        EXPECT_EQ(dumpAllFields(taken), dumpAllFields(*parsed)) << u8(c.source);
        EXPECT_EQ(dumpFunctions(taken), dumpFunctions(*parsed));
        EXPECT_EQ(errorText(taken), "");
        ASSERT_NE(taken.source, nullptr);
        EXPECT_EQ(taken.source->view(), c.source);
        // The first case defines this name twice, so both stores must settle on the same one of
        // the two definitions.
        EXPECT_EQ(taken.findFunction(u"first", 0), parsed->findFunction(u"first", 0));
    }
}

TEST(QzProgramStorePrepared, RunsAsTheParsedProgramRuns)
{
    constexpr char16_t kRun[] =
        u"function first() { if ($a == 'x') { return 1; } elseif ($a > 2.5) { return -2; } else { return 3; } }\n"
        u"function tail() { $joined = 'tail' + '!'; return $joined; }\n";
    auto parsed = tokenized(kRun, QzProgramStore::kBuildFunctionTable);
    QzProgramStore taken;
    ASSERT_TRUE(readBack(taken, preparedOf(*parsed), kRun, QzProgramStore::kBuildFunctionTable));
    // Each call has a fresh interpreter, so no variable of one run can help the other. The result
    // starts with the error text, which is empty on success, hence the leading space in the
    // expected string.
    auto results = [](const QzProgramStore &functions) {
        InterpreterW in;
        in.setUserFunctions(&functions);
        // Setting $a to 'x', 4 and 1 leads first() through its three branches, giving 1, -2 and 3.
        auto program =
            tokenized(u"$a = 'x'; $r1 = first(); $a = 4; $r2 = first(); $a = 1; $r3 = first(); $r4 = tail(); "
                      u"$n = .5 + 1.25;");
        ErrorStoreW error;
        in.executeProgram(program.get(), error, progtype::kStartTag);
        std::string out = errorOf(error);
        for (const char16_t *name : {u"r1", u"r2", u"r3", u"r4", u"n"}) {
            const SymbolRecord *record = in.symbols.find(std::u16string_view(name));
            out += " " + (record ? render(record->value) : std::string("missing"));
        }
        return out;
    };
    // The parsed program is held to a written-out result first; comparing the two runs alone would
    // also pass if both were wrong in the same way.
    const std::string expected = results(*parsed);
    EXPECT_EQ(expected, " 1 -2 3 \"tail!\" 1.75d");
    EXPECT_EQ(results(taken), expected);
}

TEST(QzProgramStorePrepared, KeepsNoProgramItCannotGiveBack)
{
    // The old content must survive both refusals, for the program with an unclosed bracket and for
    // the one of spaces alone.
    std::string bytes = "kept";
    auto failed = tokenized(u"f(a, (b)");
    EXPECT_FALSE(failed->writePrepared(bytes));
    auto empty = tokenized(u"   ");
    EXPECT_FALSE(empty->writePrepared(bytes));
    EXPECT_EQ(bytes, "kept");
}

// The image: a head of four counts (tokens, sub-tokens, integers, text units) in 16 bytes, then
// records of 64 bytes (kind, value, operator flags, lexer flags, source offset, text start and
// length, sub-token, integers' start and count, number, first characters, classes, bits, the
// name's number at 60).
TEST(QzProgramStorePrepared, RefusesBytesThatAreNotTheFormOfAProgram)
{
    // Each part serves some change below: hasAtt('') gives a first sub-token with empty text, ==
    // one for 'x', getValueInt two folded integers, and the names come as c, a, b and a again.
    const std::u16string source = u"$c = hasAtt(''); if ($a == 'x') { getValueInt(1, 2); $b = 2.5; $a = 1; }";
    auto parsed = tokenized(source);
    ASSERT_EQ(errorText(*parsed), "");
    const std::vector<uint64_t> good = preparedOf(*parsed);
    constexpr size_t kHead = 16, kRecord = 64;
    auto field = [](std::vector<uint64_t> &w, size_t offset) {
        return reinterpret_cast<unsigned char *>(w.data()) + offset;
    };
    // Copied byte by byte, so the offset need not suit a 32-bit access.
    auto put32 = [&](std::vector<uint64_t> &w, size_t offset, uint32_t value) {
        std::memcpy(field(w, offset), &value, 4);
    };
    // The record of the first token of a kind.
    auto recordOf = [&](int32_t kind) {
        // Token i has its record at 16 + 64 * i, so token 3 starts at byte 208. The sub-tokens'
        // records follow the last token's.
        for (int32_t i = 0; i < parsed->count; ++i)
            if (parsed->tokenAt(i)->kind == kind)
                return kHead + size_t(i) * kRecord;
        ADD_FAILURE() << "no token of kind " << kind;
        // Still an offset inside the image, so the changes that use it stay within bounds after
        // the failure is reported.
        return kHead;
    };
    const size_t ifRecord = recordOf(tk::kw_if), parenRecord = recordOf(tk::kLeftParen),
                 equalsRecord = recordOf(tk::kEquals), listRecord = recordOf(tk::kw_getValueInt),
                 hasAttRecord = recordOf(tk::kw_hasAtt);
    const uint32_t tokens = uint32_t(parsed->count);
    // The records of the variables' names, in their order: a, b and a again.
    std::vector<size_t> named;
    for (int32_t i = 0; i < parsed->count; ++i)
        if (const ProgramToken *t = parsed->tokenAt(i);
            t->nameSlot != ProgramToken::kNoNameSlot && (t->text == u"a" || t->text == u"b"))
            named.push_back(kHead + size_t(i) * kRecord);
    // The changes index named[0] to named[2], so the test must stop here if the names were not
    // found as expected.
    ASSERT_EQ(named.size(), 3u);
    // Turns the record's offset back into the token's index. Without this sub-token the one of ==
    // would be the first, and the case of a sub-token held twice would change nothing.
    ASSERT_NE(parsed->tokenAt(int32_t(hasAttRecord - kHead) / int32_t(kRecord))->subToken, nullptr);

    struct Corruption {
        const char *what;
        std::function<void(std::vector<uint64_t> &)> apply;
    };
    // Each entry changes one thing in a good image. Written as unsigned words, 0xFFFFFFFF stands
    // for -1, which as a sub-token means none, and 0xFFFFFFFE for -2, which is no valid value.
    // Names are numbered by first use, c 0, a 1 and b 2, so a 9 for b is out of turn, a 1 gives it
    // the number of a, and a 0 gives the second a that of c.
    const std::vector<Corruption> corruptions = {
        {"cut short", [](auto &w) { w.pop_back(); }},
        {"longer than its parts", [](auto &w) { w.push_back(0); }},
        {"no tokens", [&](auto &w) { put32(w, 0, 0); }},
        {"more tokens than the bytes hold", [&](auto &w) { put32(w, 0, tokens + 1); }},
        {"a count past every bound", [&](auto &w) { put32(w, 0, 0xFFFFFFFF); }},
        {"more sub-tokens than tokens", [&](auto &w) { put32(w, 4, tokens + 1); }},
        {"integers past the bytes", [&](auto &w) { put32(w, 8, 0x7FFFFFFF); }},
        {"text past the bytes", [&](auto &w) { put32(w, 12, 0x3FFFFFFF); }},
        {"a kind of no token", [&](auto &w) { put32(w, ifRecord, 0); }},
        {"a kind between the ranges", [&](auto &w) { put32(w, ifRecord, 5000); }},
        {"a link past the last token", [&](auto &w) { put32(w, parenRecord + 4, tokens); }},
        {"a negative link", [&](auto &w) { put32(w, parenRecord + 4, 0xFFFFFFFF); }},
        {"a bracket without its link", [&](auto &w) { put32(w, parenRecord + 8, 0); }},
        {"unknown operator flags", [&](auto &w) { put32(w, ifRecord + 8, 0x80); }},
        {"unknown lexer flags", [&](auto &w) { put32(w, ifRecord + 12, 0x8); }},
        {"a place past the source", [&](auto &w) { put32(w, ifRecord + 16, uint32_t(source.size() + 1)); }},
        {"text starting past the pool", [&](auto &w) { put32(w, ifRecord + 20, 0x10000); }},
        {"text running past the pool", [&](auto &w) { put32(w, ifRecord + 24, 0xFFFFFFFF); }},
        {"a sub-token past the table", [&](auto &w) { put32(w, equalsRecord + 28, tokens); }},
        {"a sub-token below -1", [&](auto &w) { put32(w, equalsRecord + 28, 0xFFFFFFFE); }},
        {"a sub-token with a sub-token", [&](auto &w) { put32(w, kHead + size_t(tokens) * kRecord + 28, 0); }},
        {"integers past their pool", [&](auto &w) { put32(w, listRecord + 36, 3); }},
        {"integers without arguments", [&](auto &w) { *field(w, listRecord + 56) = 0x4; }},
        {"unknown bits", [&](auto &w) { *field(w, ifRecord + 56) = 0x80; }},
        {"a call mark other than 0 or 1", [&](auto &w) { *field(w, ifRecord + 54) = 2; }},
        {"a constant mark other than 0 or 1", [&](auto &w) { *field(w, ifRecord + 55) = 2; }},
        {"a place before the source", [&](auto &w) { put32(w, ifRecord + 16, 0xFFFFFFFF); }},
        {"a linked sub-token", [&](auto &w) { put32(w, kHead + size_t(tokens) * kRecord + 8, opflag::kLinked); }},
        {"a sub-token that is no literal", [&](auto &w) { put32(w, kHead + size_t(tokens) * kRecord, tk::kWord); }},
        {"a literal argument without its sub-token", [&](auto &w) { put32(w, equalsRecord + 28, 0xFFFFFFFF); }},
        {"a string flag without a sub-token", [&](auto &w) { put32(w, ifRecord + 8, opflag::kStringArg); }},
        {"folded integers that are not there", [&](auto &w) { put32(w, listRecord + 36, 0); }},
        {"a link backwards", [&](auto &w) { put32(w, parenRecord + 4, 0); }},
        {"a text that does not end in its 0 unit", [&](auto &w) { put32(w, ifRecord + 24, 1); }},
        {"a text in the room of one before",
         [&](auto &w) {
             // Both texts read "a", so the content would still be right; it is refused because
             // each text must have its own room in the pool.
             uint32_t first;
             std::memcpy(&first, field(w, named[0] + 20), 4);
             put32(w, named[2] + 20, first);
         }},
        // The first sub-token's text is empty: only their order tells that it is held twice.
        {"a sub-token held twice", [&](auto &w) { put32(w, equalsRecord + 28, 0); }},
        {"a name numbered out of turn", [&](auto &w) { put32(w, named[1] + 60, 9); }},
        {"another name under a name's number", [&](auto &w) { put32(w, named[1] + 60, 1); }},
        {"a name again under another name's number", [&](auto &w) { put32(w, named[2] + 60, 0); }},
        {"a bracket linked to a token of another kind",
         [&](auto &w) { put32(w, parenRecord + 4, uint32_t((parenRecord - kHead) / kRecord + 1)); }},
    };
    for (const Corruption &c : corruptions) {
        // A fresh copy each time, so the changes do not add up and a refusal belongs to the one
        // named.
        std::vector<uint64_t> bad = good;
        c.apply(bad);
        QzProgramStore taken;
        EXPECT_FALSE(readBack(taken, bad, source, 0)) << c.what;
        // A refused read leaves no half-built program behind: no tokens are counted and none is
        // found at the cursor.
        EXPECT_EQ(taken.count, 0) << c.what;
        EXPECT_EQ(taken.tokenAtCursor(), nullptr) << c.what;
    }
    QzProgramStore taken;
    // The unchanged bytes are accepted, so the refusals above come from the changes and not from
    // the image itself.
    EXPECT_TRUE(readBack(taken, good, source, 0));
    // Bytes that do not start on 8 bytes are not read in place.
    std::vector<uint64_t> shifted(good.size() + 1);
    // The one extra word makes room for the shift by 4 bytes. The content is the same good image,
    // so only its start address can be the reason for the refusal.
    std::memcpy(reinterpret_cast<unsigned char *>(shifted.data()) + 4, good.data(), good.size() * 8);
    QzProgramStore misaligned;
    EXPECT_FALSE(misaligned.readPrepared(reinterpret_cast<const unsigned char *>(shifted.data()) + 4, good.size() * 8,
                                         StrStoreW(source), 0));
}
