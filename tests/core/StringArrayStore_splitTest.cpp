/*
 * Checks how a StringArrayStore is filled by cutting text apart and how its entries are joined
 * back into one text. Rows pair an input and option bits with the expected outcome, and split
 * results are compared in the bracket form of splitEntries(), where an empty entry and a null one
 * look different. splitStore() builds stores from literal texts for the other tests. Splitting
 * adds to what a store already holds unless 0x10 is given, so each table row gets a fresh store,
 * while the checks after the first table share one and depend on their order.
 */
#include "core/StringArrayStore.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

using vtl::StringArrayStore;
using vtl::StrStoreW;
using vtl::test::u8;

namespace {

// "[a][b]", so that empty splitEntries show.
std::string splitEntries(const StringArrayStore &store)
{
    std::string out;
    // A slot can be null after setAt(nullptr, ...) with kKeepDense, so the item is tested before
    // its text is read.
    for (int32_t i = 0; i < store.inarray; ++i)
        out += store.items[i] ? "[" + u8(store.items[i]->text) + "]" : "(null)";
    return out;
}

StringArrayStore splitStore(std::initializer_list<const char16_t *> texts)
{
    StringArrayStore store;
    // Without kAcceptEmpty the "" in {"a", "", "c"} could not be relied on to take a slot, and the
    // join tests need all three.
    for (const char16_t *t : texts)
        store.add(t, StringArrayStore::kAppend | StringArrayStore::kAcceptEmpty);
    return store;
}

} // namespace

TEST(StringArrayStoreSplit, Split)
{
    struct Case {
        const char16_t *text;
        char16_t separator;
        // Bits as the rows show them: 0x1 drops empty pieces, 0x2 drops them except a last one,
        // 0x4 trims each piece, 0x8 cuts at white space. Trimming comes before the empty test, so
        // "a, ,b" with 0x5 gives two entries.
        uint32_t options;
        const char *expected;
    };
    // Separator 0 cuts nothing. In white-space mode two spaces enclose an empty piece: "a  b " is
    // a, "", b, "", of which 0xA keeps the last empty one and 0xB neither. A vertical tab does not
    // cut.
    const Case cases[] = {
        {u"a,,b", u',', 0, "[a][][b]"},
        {u"a,,b", u',', 0x1, "[a][b]"},
        {u"a,,b", u',', 0x2, "[a][b]"},
        {u",,a", u',', 0x2, "[a]"},
        {u"a,", u',', 0, "[a][]"},
        {u"a,", u',', 0x1, "[a]"},
        {u"a,", u',', 0x2, "[a][]"},
        {u"", u',', 0, "[]"},
        {u"", u',', 0x1, ""},
        {u"a,b", 0, 0, "[a,b]"},
        {u"a, ,b", u',', 0x5, "[a][b]"},
        {u"a, ,b", u',', 0x4, "[a][][b]"},
        {u" a , b ", u',', 0x4, "[a][b]"},
        {u" a , b ", u',', 0, "[ a ][ b ]"},
        {u"a\tb\nc\fd\re f", 0, 0x8, "[a][b][c][d][e][f]"},
        {u"a\vb", u'v', 0x8, "[a\vb]"},
        {u"a  b", 0, 0x8, "[a][][b]"},
        {u"a  b ", 0, 0xA, "[a][b][]"},
        {u"a  b ", 0, 0xB, "[a][b]"},
        {u"  a", 0, 0xA, "[a]"},
        {u"a;b", u';', 0x8, "[a;b]"}, // white-space mode ignores the separator
    };
    for (const Case &c : cases) {
        StringArrayStore store;
        store.split(c.text, c.separator, c.options);
        EXPECT_EQ(splitEntries(store), c.expected) << u8(c.text) << " options " << c.options;
    }

    StringArrayStore store = splitStore({u"old"});
    store.split(u"x;y", u';', 0);
    EXPECT_EQ(splitEntries(store), "[old][x][y]");
    store.split(u"z", u';', 0x10);
    EXPECT_EQ(splitEntries(store), "[z]");
    // Null text adds nothing, yet 0x10 still empties the store, so the earlier [z] goes. An empty
    // text differs: it adds one empty entry.
    store.split(nullptr, u';', 0x10);
    EXPECT_EQ(store.inarray, 0);
    store.split(nullptr, u';', 0);
    EXPECT_EQ(store.inarray, 0);

    // Pieces are added without the maximum count.
    StringArrayStore limited(1);
    limited.split(u"a,b,c", u',', 0);
    EXPECT_EQ(splitEntries(limited), "[a][b][c]");
}

TEST(StringArrayStoreSplit, SplitWordsAndInto)
{
    StringArrayStore words;
    words.splitWords(u" \tone  two\nthree\v four ");
    // Runs of white space make no empty words. The vertical tab is no white space here either, so
    // it stays on "three".
    EXPECT_EQ(splitEntries(words), "[one][two][three\v][four]");
    StringArrayStore blank;
    blank.splitWords(u" \r\n ");
    blank.splitWords(nullptr);
    EXPECT_EQ(blank.inarray, 0);

    // A null slot makes splitInto() create the store itself; the caller's pointer is changed
    // through its address.
    StringArrayStore *slot = nullptr;
    StringArrayStore::splitInto(&slot, StrStoreW(u"a|b"), u'|', 0);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->maximumCount, -1);
    EXPECT_EQ(splitEntries(*slot), "[a][b]");
    StringArrayStore *made = slot;
    StringArrayStore::splitInto(&slot, StrStoreW(u"c||d"), u'|', 0x1);
    EXPECT_EQ(slot, made); // the store is reused and emptied first
    EXPECT_EQ(splitEntries(*slot), "[c][d]");
    // With empty text the slot goes back to null instead of pointing to an empty store, so callers
    // must test it after each call.
    StringArrayStore::splitInto(&slot, StrStoreW(u""), u'|', 0);
    EXPECT_EQ(slot, nullptr);
    StringArrayStore::splitInto(&slot, StrStoreW(StrStoreW::Capacity{0}), u'|', 0);
    EXPECT_EQ(slot, nullptr);
}

TEST(StringArrayStoreSplit, SplitQuoted)
{
    struct Case {
        const char16_t *text;
        char16_t separator;
        uint32_t options;
        const char *expected;
    };
    // Pieces are trimmed, lose their enclosing quotes and are dropped when empty, whatever the
    // options. With 0x2 a single quote no longer shields a separator, so 'x,y' is cut in two,
    // though 'd' still loses its quotes. An unclosed quote keeps the rest together, quote
    // included. Trimming takes U+3000 but not U+00A0.
    const Case cases[] = {
        {u" a , \"b,c\" , 'd' ", u',', 0, "[a][b,c][d]"},
        {u" a , \"b,c\" , 'd' ", u',', 0x2, "[a][b,c][d]"},
        {u"'x,y'", u',', 0, "[x,y]"},
        {u"'x,y'", u',', 0x2, "['x][y']"},
        {u"\"it's\",b", u',', 0, "[it's][b]"},
        {u"'say \"hi\"';b", u';', 0, "[say \"hi\"][b]"},
        {u"a,,  ,b,", u',', 0, "[a][b]"},
        {u"a,,  ,b,", u',', 0x1, "[a][b]"},
        {u"\"\",a", u',', 0, "[a]"},
        {u"\"open, ended", u',', 0, "[\"open, ended]"},
        {u"a\u00a0,\u3000b", u',', 0, "[a\u00a0][b]"},
        {u"\"", u',', 0, "[\"]"},
        {u"", u',', 0, ""},
    };
    for (const Case &c : cases) {
        StringArrayStore store;
        store.splitQuoted(c.text, c.separator, c.options);
        EXPECT_EQ(splitEntries(store), c.expected) << u8(c.text) << " options " << c.options;
    }
    StringArrayStore none;
    none.splitQuoted(nullptr, u',', 0);
    EXPECT_EQ(none.inarray, 0);
}

TEST(StringArrayStoreSplit, Join)
{
    StringArrayStore store = splitStore({u"a", u"b", u"c"});
    StrStoreW out(u"stale");
    // join() replaces the old text and returns the same object, which lets the calls below be
    // nested in u8().
    EXPECT_EQ(&store.join(out, u','), &out);
    EXPECT_EQ(u8(out), "a,b,c");
    EXPECT_EQ(u8(store.join(out, 0)), "abc");

    StringArrayStore holes = splitStore({u"a", u"", u"c"});
    EXPECT_EQ(u8(holes.join(out, u'+')), "a++c");
    holes.setAt(nullptr, 2, false, StringArrayStore::kKeepDense);
    EXPECT_EQ(u8(holes.join(out, u'+')), "a++"); // a hole at the end leaves the separator before it
    EXPECT_EQ(u8(StringArrayStore().join(out, u',')), "");
}

TEST(StringArrayStoreSplit, JoinAsList)
{
    struct Case {
        std::initializer_list<const char16_t *> texts;
        uint32_t options;
        const char *expected;
    };
    // Here 0x1 leaves out the quotes, 0x2 skips the first entry, 0x4 writes "and", 0x10 "or", and
    // "and" wins when both are set. 0x20 leaves an entry with a space unquoted; 38 is 0x20 + 0x4 +
    // 0x2. The comma before the last word depends on the entries left after skipping: x, a, b with
    // 0x6 has none.
    const Case cases[] = {
        {{u"a", u"b", u"c"}, 0x10, "\"a\", \"b\", or \"c\""},
        {{u"a", u"b", u"c"}, 0x14, "\"a\", \"b\", and \"c\""},
        {{u"a", u"b"}, 0x4, "\"a\" and \"b\""},
        {{u"a", u"b"}, 0x10, "\"a\" or \"b\""},
        {{u"a", u"b", u"c"}, 0, "\"a\", \"b\", \"c\""},
        {{u"a"}, 0x4, "\"a\""},
        {{u"a", u"b"}, 0x6, "\"b\""},
        {{u"x", u"a", u"b", u"c"}, 0x6, "\"a\", \"b\", and \"c\""},
        {{u"x", u"a", u"b"}, 0x6, "\"a\" and \"b\""},
        {{u"a", u"b", u"c"}, 0x11, "a, b, or c"},
        {{u"a b", u"c"}, 0x24, "a b and \"c\""},
        {{u"x", u"a b", u"c"}, 38, "a b and \"c\""},
        {{u"a b", u"c"}, 0x4, "\"a b\" and \"c\""},
        {{}, 0x4, ""},
    };
    for (const Case &c : cases) {
        StringArrayStore store = splitStore(c.texts);
        StrStoreW out(u"stale");
        EXPECT_EQ(&store.joinAsList(out, c.options), &out);
        EXPECT_EQ(u8(out), c.expected) << "options " << c.options;
    }

    StringArrayStore two = splitStore({u"a", u"b"});
    StrStoreW out(u"Use ");
    // 0x18 is 0x10 with 0x8, and 0x8 appends to the text already in out.
    EXPECT_EQ(u8(two.joinAsList(out, 0x18)), "Use \"a\" or \"b\"");
}

TEST(StringArrayStoreSplit, QuoteAndTrimAll)
{
    StringArrayStore store = splitStore({u" a ", u"", u"b\t"});
    store.trimAll();
    EXPECT_EQ(splitEntries(store), "[a][][b]");
    // Makes a null slot in the middle, which quoteAll() and trimAll() must pass over without
    // removing it.
    store.setAt(nullptr, 1, false, StringArrayStore::kKeepDense);
    store.quoteAll();
    store.trimAll();
    EXPECT_EQ(splitEntries(store), "[\"a\"](null)[\"b\"]");
}
