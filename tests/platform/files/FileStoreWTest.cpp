/*
 * Exercises a store of UTF-16 text lines in memory: splitting added text, editing, searching,
 * measuring, copying and clearing. Tests fill a store either with fillStore, which clears it and
 * pushes one string a line, or with addText, which does the splitting, and then mostly compare the
 * lines as UTF-8. Line indexes passed to methods start at 0, while the cursor counts lines and
 * columns from 1 and uses -1 for a position not set. properties[1] holds the number of the line
 * last fetched, and properties[2] is 1 while the last line is open for the next addText to
 * continue.
 */
#include "platform/files/FileStoreW.h"

#include "FileStoreWTestUtil.h"
#include "core/Memory.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace vtl {
namespace {

using test::fillStore;
using test::linesOf;
using test::u8;
using Lines = std::vector<std::string>;

TEST(FileStoreW, StartsEmpty)
{
    FileStoreW store;
    EXPECT_EQ(store.getLineCount(), 0);
    EXPECT_EQ(store.lastLineText, nullptr);
    EXPECT_EQ(store.errorStatus, nullptr);
    EXPECT_EQ(store.properties[0], -1);
    EXPECT_EQ(store.properties[1], -1);
    EXPECT_EQ(store.properties[2], 0);
    EXPECT_EQ(store.cursor, LocationRecord(-1, -1, -1));
    EXPECT_EQ(store.codePage, 0);
    EXPECT_EQ(store.writeBom, 1);
    EXPECT_EQ(store.getNextLine(nullptr, nullptr), nullptr); // no cursor line until a clear or a load
}

// The pairs \r\n and \n\r each count as one line end, while \r\r and \n\n are two and leave an
// empty line between. A line end that closes the text starts no further line, so "x\n" is one
// line, yet an empty text still adds one empty line.
TEST(FileStoreW, AddTextSplitsAtEveryKindOfLineEnd)
{
    struct Case {
        std::u16string_view text;
        // With both kEscapeHtml and kDecodeReferences set, only the decoding takes effect: doing
        // both, in either order, would turn "&lt;p&gt;" back into itself instead of "<p>".
        // Escaping leaves both kinds of quote alone.
        uint32_t flags;
        Lines lines;
        // The expected properties[2]. kOpenEndFromText leaves the last line open when the text
        // lacks a final line end, so "abc" gives 1 and "abc\n" gives 0; kOpenEnd leaves it open
        // even after "a\r\n".
        int open;
    } cases[] = {
        {u"a\r\nb\n\rc", 0, {"a", "b", "c"}, 0},
        {u"a\r\rb", 0, {"a", "", "b"}, 0},
        {u"a\n\nb", 0, {"a", "", "b"}, 0},
        {u"x\n", 0, {"x"}, 0},
        {u"", 0, {""}, 0},
        {u"\n", 0, {""}, 0},
        {u"a\tb", 0, {"a\tb"}, 0},
        {u"abc", FileStoreW::kOpenEndFromText, {"abc"}, 1},
        {u"abc\n", FileStoreW::kOpenEndFromText, {"abc"}, 0},
        {u"", FileStoreW::kOpenEndFromText, {""}, 1},
        {u"a\r\n", FileStoreW::kOpenEnd, {"a"}, 1},
        {u"a<b&c>", FileStoreW::kEscapeHtml, {"a&lt;b&amp;c&gt;"}, 0},
        {u"\"q\"\n'x'", FileStoreW::kEscapeHtml, {"\"q\"", "'x'"}, 0},
        {u"&lt;p&gt;", FileStoreW::kEscapeHtml | FileStoreW::kDecodeReferences, {"<p>"}, 0},
        {u"a&amp;\nb", FileStoreW::kDecodeReferences, {"a&", "b"}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.text));
        FileStoreW store;
        StrStoreW *text = new StrStoreW(c.text);
        // Given a pointer, addText takes the string over and sets the caller's pointer to null, so
        // nothing is deleted here.
        store.addText(text, c.flags);
        EXPECT_EQ(text, nullptr);
        EXPECT_EQ(linesOf(store), c.lines);
        EXPECT_EQ(store.properties[2], c.open);
    }
    FileStoreW store;
    StrStoreW *none = nullptr;
    // A null string adds one empty line, just as an empty text does.
    store.addText(none, 0);
    EXPECT_EQ(linesOf(store), Lines{""});
}

TEST(FileStoreW, AddTextContinuesAnOpenLine)
{
    struct Case {
        std::u16string_view first;
        std::u16string_view second;
        uint32_t flags;
        Lines lines;
    } cases[] = {
        {u"abc", u"def\n", 0, {"abcdef"}},
        {u"abc", u"def\nghi", 0, {"abcdef", "ghi"}},
        {u"abc", u"def\n", FileStoreW::kJoinWithSpace, {"abc def"}},
        {u"abc ", u"def", FileStoreW::kJoinWithSpace, {"abc def"}},
        {u"", u"def", FileStoreW::kJoinWithSpace, {"def"}},
        {u"abc", u"def", FileStoreW::kCloseOpenLine, {"abc", "def"}},
        {u"abc", u"\ndef", 0, {"abc", "def"}},
        {u"abc\n", u"def", 0, {"abc", "def"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.first) + "|" + u8(c.second));
        FileStoreW store;
        store.addText(c.first, FileStoreW::kOpenEndFromText);
        // The second text's first line joins the open one, so "abc" and "def\nghi" give "abcdef"
        // and "ghi". kJoinWithSpace puts a space between them unless the open line is empty or
        // already ends in one. A leading line end just closes the open line, because the piece
        // before it is empty.
        store.addText(c.second, c.flags);
        EXPECT_EQ(linesOf(store), c.lines);
    }
}

TEST(FileStoreW, FirstTextPackedReadsAsTheTextAddedInPieces)
{
    // An empty store packs a text of several lines; after an open empty line the same text is
    // split into a string a line. Both read alike, before and after a later text joins them.
    struct Case {
        std::u16string_view text;
        uint32_t flags;
    } cases[] = {
        {u"a\r\nb\n\rc", 0},
        {u"a\r\rb\n\nc\r", 0},
        {u"\n", 0},
        {u"\r\n\r\n", 0},
        {u"\n\r\n", 0},
        {u"\nlead", 0},
        {u"one\ntwo", FileStoreW::kOpenEndFromText},
        {u"one\ntwo\n", FileStoreW::kOpenEndFromText},
        {u"one\r\ntwo\r", FileStoreW::kOpenEndFromText},
        {u"x\ny\n", FileStoreW::kOpenEnd},
        {u"tab\tbed\n<p>&amp;\n", FileStoreW::kJoinWithSpace},
        {u"s\u00e9\n\u20ac\u0100\n\n", 0},
    };
    auto read = [](const FileStoreW &s) {
        std::vector<std::u16string> out;
        for (int i = 0; i < s.getLineCount(); ++i) {
            out.emplace_back(s.getLineView(i));
            EXPECT_EQ(std::u16string(s.lineText(i)), out.back());
        }
        return out;
    };
    for (const Case &c : cases) {
        // Both overloads are tried: the one that reads a view and the one that takes over a heap
        // string.
        for (const bool owned : {false, true}) {
            SCOPED_TRACE(u8(c.text) + (owned ? " (owned)" : ""));
            FileStoreW packed, pieces;
            pieces.addText(u"", FileStoreW::kOpenEnd);
            if (owned) {
                StrStoreW *a = new StrStoreW(c.text), *b = new StrStoreW(c.text);
                packed.addText(a, c.flags);
                pieces.addText(b, c.flags);
            } else {
                packed.addText(c.text, c.flags);
                pieces.addText(c.text, c.flags);
            }
            EXPECT_EQ(read(packed), read(pieces));
            // The 8-bit rendering of a packed line leaves it packed.
            char *packedCache = nullptr, *piecesCache = nullptr;
            // Each cache pointer starts null, serves all the lines in turn and is released once
            // after the loop.
            for (int i = 0; i < pieces.getLineCount(); ++i)
                EXPECT_STREQ(packed.getLineA(packedCache, i, nullptr), pieces.getLineA(piecesCache, i, nullptr));
            mem::release(packedCache);
            mem::release(piecesCache);
            // A count of 0 in lines.inarray shows the text is still packed, so none of the reads
            // above may split it. That is why they use getLineView and lineText, and linesOf comes
            // only after this check.
            EXPECT_EQ(packed.lines.inarray, 0);
            EXPECT_EQ(packed.properties[2], pieces.properties[2]);
            EXPECT_EQ(packed.getTextLength(0), pieces.getTextLength(0));
            // The first piece, "z", joins the last line if the case left it open and otherwise
            // starts a new one; both stores must decide alike.
            packed.addText(u"z\nw", 0);
            pieces.addText(u"z\nw", 0);
            EXPECT_EQ(linesOf(packed), linesOf(pieces));
        }
    }
}

TEST(FileStoreW, OpenLineWithoutLinesKeepsTheText)
{
    // Writing with "free the lines" leaves the store's other fields, the open line among them.
    FileStoreW store;
    store.addText(u"abc", FileStoreW::kOpenEnd);
    std::FILE *file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(store.writeToFile(file, nullptr, FileStoreW::kWriteFreeLines | FileStoreW::kWriteUtf8), 0);
    std::fclose(file);
    ASSERT_EQ(store.getLineCount(), 0);
    ASSERT_EQ(store.properties[2], 1);
    // properties[2] still says a line is open, but there is none to continue. "def" has to start a
    // line of its own rather than be lost or joined to the freed "abc".
    store.addText(u"def\nghi", 0);
    EXPECT_EQ(linesOf(store), (Lines{"def", "ghi"}));
}

TEST(FileStoreW, LineGettersMoveTheCursorAsTheySay)
{
    FileStoreW store;
    fillStore(store, {u"first", u"s\u00e9cond"});
    LocationRecord where;
    EXPECT_EQ(u8(store.getLine(1, &where)), "s\u00e9cond");
    EXPECT_EQ(where, LocationRecord(-1, 2, -1));
    EXPECT_EQ(store.cursor, LocationRecord(-1, 2, -1));
    EXPECT_EQ(store.properties[1], 2);
    EXPECT_EQ(store.lastLineText, store.getLineStore(1)->getString());

    store.cursor.charNum = 3;
    EXPECT_EQ(u8(store.getLineByIndex(0)), "first");
    EXPECT_EQ(store.cursor, LocationRecord(-1, 2, 3));
    EXPECT_EQ(store.properties[1], 1);

    char *cache = nullptr;
    // The accented letter becomes the single byte e9. The literal is in two pieces because a hex
    // escape runs on over hex digits and would take in the c of "cond".
    EXPECT_STREQ(store.getLineA(cache, 1, nullptr), "s\xe9"
                                                    "cond");
    EXPECT_EQ(store.getLineA(cache, 2, nullptr), nullptr);
    mem::release(cache);

    // With two lines, -1 lies before the first index and 2 is one past the last. The getters
    // answer null and setLine refuses without adding a line.
    for (int bad : {-1, 2}) {
        EXPECT_EQ(store.getLine(bad, nullptr), nullptr);
        EXPECT_EQ(store.getLineByIndex(bad), nullptr);
        EXPECT_EQ(store.getLineTabsAsSpaces(bad), nullptr);
        EXPECT_FALSE(store.setLine(u"x", bad));
    }
}

TEST(FileStoreW, GetNextLineWalksTheLines)
{
    FileStoreW store;
    store.clear(0);
    store.addText(u"one\ntwo", 0);
    // isLast begins with the opposite of the expected value, so a call that failed to write it
    // would show.
    bool isLast = true;
    LocationRecord where;
    EXPECT_EQ(u8(store.getNextLine(&where, &isLast)), "one");
    EXPECT_FALSE(isLast);
    EXPECT_EQ(where, LocationRecord(-1, 1, -1));
    EXPECT_EQ(u8(store.getNextLine(&where, &isLast)), "two");
    EXPECT_TRUE(isLast);
    EXPECT_EQ(where, LocationRecord(-1, 2, -1));
    EXPECT_EQ(store.properties[1], 2);
    isLast = false;
    EXPECT_EQ(store.getNextLine(&where, &isLast), nullptr);
    EXPECT_TRUE(isLast);
    // After the walk the cursor stands one past the last line, which is 3 for two lines.
    EXPECT_EQ(store.cursor.lineNum, 3);
}

TEST(FileStoreW, LineEditsAndQueries)
{
    FileStoreW store;
    fillStore(store, {u"", u"a\tb\t", u"x &amp; y &lt;", u"one one"});
    // Comparing pointers shows that the view lies in the line's own buffer.
    EXPECT_EQ(store.findFirstNonEmptyLine().data(), store.getLineStore(1)->getString());
    EXPECT_EQ(u8(store.getLineTabsAsSpaces(1)), "a b ");
    EXPECT_EQ(u8(*store.getLineStore(1)), "a\tb\t"); // the line itself keeps its tabs

    // The result counts replacements, not lines: both occurrences are in the same line.
    EXPECT_EQ(store.replaceInLines(u"one", u"two"), 2);
    store.decodeCharacterReferences();
    EXPECT_EQ(linesOf(store), (Lines{"", "a\tb\t", "x & y <", "two two"}));

    EXPECT_TRUE(store.setLine(u"new", 0));
    EXPECT_EQ(u8(*store.getLineStore(0)), "new");

    // A caller that wrote into a line's buffer directly.
    StrStoreW &line = *store.getLineStore(3);
    // The 0 overwrites the space in "two two". recomputeLineLengths then measures up to the first
    // 0, which makes the length 3.
    line.data()[3] = 0;
    store.recomputeLineLengths();
    EXPECT_EQ(line.length(), 3);
    EXPECT_EQ(u8(line), "two");

    FileStoreW blank;
    EXPECT_TRUE(blank.findFirstNonEmptyLine().empty());
}

TEST(FileStoreW, CompleteLineCountAndUtf8Length)
{
    FileStoreW store;
    store.addText(u"a\u00e9\u20ac\U0001F600\nb", FileStoreW::kOpenEnd);
    EXPECT_EQ(store.getLineCount(), 2);
    // The open last line is not complete, so two lines count as one.
    EXPECT_EQ(store.getCompleteLineCount(), 1);
    store.lineBreakKind = 3;
    // The four characters take 1, 2, 3 and 4 bytes, the last being a surrogate pair in UTF-16, and
    // a line break of kind 3 adds 2, for a total of 12.
    EXPECT_EQ(store.getLineUtf8Length(0), 1 + 2 + 3 + 4 + 2);
    store.lineBreakKind = 0;
    EXPECT_EQ(store.getLineUtf8Length(1), 1);
    EXPECT_EQ(store.getLineUtf8Length(2), 0);
    store.setLine(u"\xd800x", 1); // a lone surrogate is written as U+FFFD
    // The replacement character takes 3 bytes and the x takes 1.
    EXPECT_EQ(store.getLineUtf8Length(1), 4);
}

TEST(FileStoreW, TextViews)
{
    FileStoreW store;
    fillStore(store, {u"ab", u"", u"cd"});
    StrStoreW out(u"old");
    // Without flags the old content is replaced, the lines are joined by \n with none after the
    // last, and the result is null. Flag 2 joins with \r\n, flag 4 returns the text, and flag 8
    // appends to what out already holds.
    EXPECT_EQ(store.getText(out, 0), nullptr);
    EXPECT_EQ(u8(out), "ab\n\ncd");
    EXPECT_EQ(u8(store.getText(out, 2 | 4)), "ab\r\n\r\ncd");
    out = u"> ";
    store.getText(out, 8);
    EXPECT_EQ(u8(out), "> ab\n\ncd");
    // The target is also a source here, so the joined text has to be built before the line is
    // overwritten.
    store.getText(*store.getLineStore(0), 0); // out may be one of the lines
    EXPECT_EQ(u8(*store.getLineStore(0)), "ab\n\ncd");

    FileStoreW none;
    StrStoreW empty;
    EXPECT_EQ(u8(none.getText(empty, 4)), "");
}

TEST(FileStoreW, TextLength)
{
    FileStoreW store;
    fillStore(store, {u"ab", u"cd", u"ef"});
    struct Case {
        int kind;
        uint32_t flags;
        // The three lines hold 6 characters. Kind 0 adds nothing by itself, while flag 1 adds 2
        // for each of the two gaps, giving 10. Kinds 1 and 2 add 1 a line for 9, and kind 3 adds 2
        // a line for 12, the last line included.
        int64_t length;
    } cases[] = {{0, 0, 6}, {0, 1, 10}, {3, 0, 12}, {3, 1, 12}, {2, 1, 9}, {1, 0, 9}};
    for (const Case &c : cases) {
        store.lineBreakKind = c.kind;
        EXPECT_EQ(store.getTextLength(c.flags), c.length) << c.kind << " " << c.flags;
    }
}

TEST(FileStoreW, TextWithLocations)
{
    FileStoreW store;
    fillStore(store, {u"ab", u"", u"cd"});
    EXPECT_EQ(store.getTextWithLocations(nullptr, 1), -1);
    StrStoreEx out;
    out = StrStoreEx(StrStoreW(u"kept"));
    // Without flag 1 the call succeeds but does nothing, so out keeps its text.
    EXPECT_EQ(store.getTextWithLocations(&out, 0), 0);
    EXPECT_EQ(u8(out), "kept");

    store.cursor = LocationRecord(-1, 3, 2);
    ASSERT_EQ(store.getTextWithLocations(&out, 1), 0);
    EXPECT_EQ(store.cursor, LocationRecord(-1, 1, -1));
    EXPECT_EQ(u8(out), "abcd");
    LocationRecord at;
    out.getLocation(at, 1, 0);
    EXPECT_EQ(at.lineNum, 1);
    EXPECT_EQ(at.charNum, 2);
    out.getLocation(at, 3, 0);
    EXPECT_EQ(at.lineNum, 3);
    EXPECT_EQ(at.charNum, 2);

    ASSERT_EQ(store.getTextWithLocations(&out, 1 | 2), 0);
    EXPECT_EQ(u8(out), "ab  cd");
    out.getLocation(at, 4, 0);
    EXPECT_EQ(at.lineNum, 3);
    EXPECT_EQ(at.charNum, 1);
}

TEST(FileStoreW, FindLine)
{
    FileStoreW store;
    fillStore(store, {u"<html>", u"x <!DOCTYPE", u"   <!doctype html>"});
    struct Case {
        const char16_t *text;
        uint32_t flags;
        int index;
    } cases[] = {
        {u"<!DOCTYPE", 0, 2}, {u"<!DOCTYPE", 1, -1}, {u"<!DOCTYPE", 4, 1}, {u"<!doctype", 1 | 4, 2},
        {u"HTML", 4, 0},      {u"x", 0, 1},          {u"y", 0, -1},        {nullptr, 0, -2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(store.findLine(c.text, c.flags), c.index) << (c.text ? u8(c.text) : "null") << " " << c.flags;

    store.cursor = LocationRecord(-1, 1, 1);
    EXPECT_EQ(store.findLine(u"<!DOCTYPE", 0), 2);
    EXPECT_EQ(store.cursor, LocationRecord(-1, 1, 1)); // only flag 2 moves it
    EXPECT_EQ(store.findLine(u"<!DOCTYPE", 2), 2);
    EXPECT_EQ(store.cursor, LocationRecord(-1, 3, 4));

    // White space beyond Latin-1 comes before a line's start too; NBSP is no run-time space.
    FileStoreW spaced;
    fillStore(spaced, {u"\u00a0<?xml", u"\t\u2003\r<?XML", u"\u3000<?xml"});
    EXPECT_EQ(spaced.findLine(u"<?xml", 0), 1);
    EXPECT_EQ(spaced.findLine(u"<?xml", 1), 2);

    FileStoreW many;
    many.clear(0);
    for (int i = 0; i < 60; ++i)
        many.addText(i == 55 ? u"needle" : u"hay", 0);
    EXPECT_EQ(many.findLine(u"needle", 0), 55);
    // Flag 8 limits how far the search goes, and index 55 lies beyond that limit.
    EXPECT_EQ(many.findLine(u"needle", 8), -1);
}

TEST(FileStoreW, CollapseBlankLines)
{
    struct Case {
        std::initializer_list<std::u16string_view> lines;
        Lines result;
        // A run of blank lines keeps its first line, and in the first and third cases those at the
        // end go entirely. A store without two blank lines in succession is left as it is, its
        // last blank line included, and the result is 0.
        int removed;
    } cases[] = {
        {{u"a", u"", u" ", u"b", u""}, {"a", "", "b"}, 2},
        {{u"a", u"", u"b", u""}, {"a", "", "b", ""}, 0},
        {{u"", u"\t", u"x", u"", u"", u""}, {"", "x"}, 4},
        {{u"a", u"\u00a0", u""}, {"a", "\u00a0", ""}, 0}, // U+00A0 is no white space here
    };
    for (const Case &c : cases) {
        FileStoreW store;
        fillStore(store, c.lines);
        store.codePage = 1252;
        // lastLineText points into a line's buffer, as it does after getLine, so the lines are
        // collapsed while such a pointer is held.
        store.lastLineText = store.getLineStore(0)->getString();
        EXPECT_EQ(store.collapseBlankLines(), c.removed);
        EXPECT_EQ(linesOf(store), c.result);
        EXPECT_EQ(store.codePage, 1252);
    }
}

TEST(FileStoreW, BlankTests)
{
    struct Case {
        std::initializer_list<std::u16string_view> lines;
        // The two answers are not opposites, since each has its own set of white space. An empty
        // store has no content and is all blank.
        bool nonBlank;
        bool allBlank;
    } cases[] = {
        {{}, false, true},          {{u"", u" \t\r\n\f"}, false, true},
        {{u"\v"}, true, true}, // vertical tab: content for the one, white space for the other
        {{u"", u"x"}, true, false}, {{u"\u00a0"}, true, false},
    };
    for (const Case &c : cases) {
        FileStoreW store;
        fillStore(store, c.lines);
        EXPECT_EQ(store.hasNonBlankContent(), c.nonBlank);
        EXPECT_EQ(store.isAllBlank(), c.allBlank);
    }
}

TEST(FileStoreW, CopyCompareAndAppend)
{
    FileStoreW source;
    fillStore(source, {u"a", u"b"});
    source.codePage = 1201;
    source.writeBom = 0;
    source.lineBreakKind = 2;
    source.fileName = u"/tmp/x.html";
    source.documentKindHint = 1;
    source.cursor = LocationRecord(-1, 2, 1);
    source.status().set(77, u"broken");

    FileStoreW copy;
    copy.cursor = LocationRecord(-1, 5, 5);
    copy = source;
    EXPECT_EQ(linesOf(copy), (Lines{"a", "b"}));
    EXPECT_EQ(copy.codePage, 1201);
    EXPECT_EQ(copy.writeBom, 0);
    EXPECT_EQ(copy.lineBreakKind, 2);
    EXPECT_EQ(u8(copy.fileName), "/tmp/x.html");
    ASSERT_NE(copy.errorStatus, nullptr);
    EXPECT_EQ(copy.errorStatus->code(), 77);
    EXPECT_EQ(copy.documentKindHint, 0);
    EXPECT_EQ(copy.cursor, LocationRecord(-1, 1, -1));
    EXPECT_TRUE(copy.isEqual(source));
    // The copy has string objects of its own, so the setLine below leaves the source unchanged.
    EXPECT_NE(copy.getLineStore(0), source.getLineStore(0));

    copy.setLine(u"c", 1);
    EXPECT_FALSE(copy.isEqual(source));
    copy.appendLines(source);
    EXPECT_EQ(linesOf(copy), (Lines{"a", "c", "a", "b"}));
    EXPECT_FALSE(copy.isEqual(source));
    // Source and target are the same store, so just the four lines present at the start may be
    // appended; following the growing end would never finish.
    copy.appendLines(copy);
    EXPECT_EQ(copy.getLineCount(), 8);

    FileStoreW clean;
    // Assigning a store without a status also removes the one the copy held.
    copy = clean;
    EXPECT_EQ(copy.errorStatus, nullptr);
    EXPECT_EQ(copy.getLineCount(), 0);
}

TEST(FileStoreW, ClearKeepsTheStatusOnlyWhenAsked)
{
    FileStoreW store;
    fillStore(store, {u"a"});
    store.status().set(5, u"why");
    store.documentKindHint = 1;
    store.codePage = 65001;
    store.writeBom = 0;
    // The argument decides about the status alone. Lines, hint, code page, BOM setting and cursor
    // go back to their cleared values either way.
    store.clear(1);
    ASSERT_NE(store.errorStatus, nullptr);
    EXPECT_EQ(store.errorStatus->code(), 5);
    EXPECT_EQ(store.getLineCount(), 0);
    EXPECT_EQ(store.documentKindHint, 0);
    EXPECT_EQ(store.codePage, 0);
    EXPECT_EQ(store.writeBom, 1);
    EXPECT_EQ(store.cursor, LocationRecord(-1, 1, -1));
    store.clear(0);
    EXPECT_EQ(store.errorStatus, nullptr);
}

TEST(FileStoreW, ShrinkToFitGivesBackSpareRoom)
{
    FileStoreW store;
    fillStore(store, {u"a", u""});
    store.getLineStore(0)->reserve(500);
    store.getLineStore(1)->reserve(100);
    store.shrinkToFit();
    // The room left is for the a and its terminating 0.
    EXPECT_EQ(store.getLineStore(0)->capacity(), 2u);
    // An empty line gives up its buffer altogether, so data() is null although the line still
    // reads as empty text.
    EXPECT_EQ(store.getLineStore(1)->data(), nullptr);
    EXPECT_EQ(store.lines.allocated, 2u);
    EXPECT_EQ(linesOf(store), (Lines{"a", ""}));
}

TEST(FileStoreW, DocumentKindFromExtension)
{
    struct Case {
        // Extensions come without the dot and match as a whole in either letter case, so "ht" and
        // "html," get the same kind as "css". An empty one has a kind of its own.
        const char16_t *extension;
        int kind;
    } cases[] = {{u"HTML", 1}, {u"htm", 1}, {u"php4", 1},  {u"xhtml", 1},
                 {u"css", 7},  {u"ht", 7},  {u"html,", 7}, {u"", 10}};
    for (const Case &c : cases)
        EXPECT_EQ(getDocumentKindFromExtension(StrStoreW(c.extension)), c.kind) << u8(c.extension);
}

TEST(FileStoreW, FileExistsWithSize)
{
    test::TempDir dir;
    const std::string path = dir.file("f.txt");
    test::writeBytes(path, test::bytesOf("12345"));
    uint32_t size = 99;
    EXPECT_TRUE(fileExistsWithSize(fromUtf8(path).c_str(), &size));
    EXPECT_EQ(size, 5u);
    // The 99 shows that a failed lookup writes the size too, as 0.
    size = 99;
    EXPECT_FALSE(fileExistsWithSize(fromUtf8(dir.file("none")).c_str(), &size));
    EXPECT_EQ(size, 0u);
    EXPECT_FALSE(fileExistsWithSize(nullptr, &size));
}

} // namespace
} // namespace vtl
