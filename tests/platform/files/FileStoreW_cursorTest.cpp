/*
 * Reads through a store's lines from its cursor and checks both the text each read gives and the
 * position it leaves. Lines and columns count from 1, and the column after the last character is
 * the end of the line. Reads, skips and flagged matches move the cursor, so a following call
 * carries on from there, while the peeks and queries leave it alone. The reading methods differ in
 * whether they take the current character and whether they stop on the delimiter or after it, so
 * each has its own test.
 */
#include "platform/files/FileStoreW.h"

#include "FileStoreWTestUtil.h"

#include <gtest/gtest.h>

namespace vtl {
namespace {

using test::fillStore;
using test::linesOf;
using test::u8;
using Lines = std::vector<std::string>;

// A null pointer becomes a visible word, which lets a table tell "no line at the cursor" from
// "nothing left on the line".
std::string text(const char16_t *s)
{
    return s ? u8(s) : "<null>";
}

TEST(FileStoreWCursor, ReadsTheTokensOfATag)
{
    FileStoreW store;
    fillStore(store, {u"  <a href=\"x y\">"});
    store.cursor = LocationRecord(-1, 1, 1);
    EXPECT_EQ(store.skipWhitespace(), 0);
    EXPECT_EQ(store.cursor.charNum, 3);
    struct Step {
        int mode;
        const char *token;
        // The quoted value starts at column 11 and comes back without its quotes, but the cursor
        // passes the closing one and stands at 16. At the end of the text the token is empty and
        // the cursor stays at 17.
        int column;
    } steps[] = {{0, "<", 4}, {1, "a", 5}, {1, "href", 10}, {1, "=", 11}, {1, "x y", 16}, {1, ">", 17}, {1, "", 17}};
    StrStoreW token;
    for (const Step &s : steps) {
        store.readToken(token, s.mode);
        EXPECT_EQ(u8(token), s.token);
        EXPECT_EQ(store.cursor, LocationRecord(-1, 1, s.column)) << s.token;
    }
}

TEST(FileStoreWCursor, ReadToken)
{
    struct Case {
        std::initializer_list<std::u16string_view> lines;
        int column;
        // Mode 1 takes colons into a name, as in "xml:lang", while mode 0 stops before one. A
        // digit may continue a name but not begin one, so "1abc" gives "1". In mode 0 an
        // underscore may begin a token but ends one already begun.
        int mode;
        const char *token;
        // White space and empty lines before a token are passed over, even into later lines. A
        // quoted value also runs over line ends, each becoming one space, and the other kind of
        // quote does not end it.
        LocationRecord after;
    } cases[] = {
        {{u"h1 x"}, 1, 1, "h1", {-1, 1, 3}},
        {{u" xml:lang=\"en\""}, 1, 1, "xml:lang", {-1, 1, 10}},
        {{u"1abc"}, 1, 1, "1", {-1, 1, 2}},
        {{u"\u00e9t\u00e9-1 x"}, 1, 1, "\u00e9t\u00e9-1", {-1, 1, 6}},
        {{u"text-align: left"}, 1, 0, "text-align", {-1, 1, 11}},
        {{u"caf\u00e9s2-x_y"}, 1, 0, "caf\u00e9s2-x", {-1, 1, 9}},
        {{u"_x:y"}, 1, 0, "_x", {-1, 1, 3}},
        {{u"abc"}, 2, 1, "bc", {-1, 1, 4}},
        {{u"  ", u"", u"\tname"}, 1, 1, "name", {-1, 3, 6}},
        {{u"  ", u" "}, 1, 1, "", {-1, 2, 2}},
        {{u"x=\"a", u"b\" c"}, 3, 1, "a b", {-1, 2, 3}},
        {{u"'a", u"", u"b"}, 1, 1, "a  b", {-1, 3, 2}},
        {{u"'it\"s'"}, 1, 1, "it\"s", {-1, 1, 7}},
    };
    for (const Case &c : cases) {
        FileStoreW store;
        fillStore(store, c.lines);
        store.cursor = LocationRecord(-1, 1, c.column);
        // The old text has to go even when nothing is read, as with the store without lines below.
        StrStoreW token(u"stale");
        store.readToken(token, c.mode);
        EXPECT_EQ(u8(token), c.token);
        EXPECT_EQ(store.cursor, c.after) << c.token;
    }
    FileStoreW none;
    StrStoreW token(u"stale");
    none.readToken(token, 1);
    EXPECT_EQ(token.length(), 0);
}

TEST(FileStoreWCursor, MatchThenReadToDelimiter)
{
    FileStoreW store;
    fillStore(store, {u"   <!--x-->"});
    store.cursor = LocationRecord(-1, 1, 1);
    EXPECT_FALSE(store.matchAtCursor(u"<!--", 2)); // the white space is not passed over
    // Flag 1 looks past leading white space, and flag 2 moves the cursor behind the match. With
    // both, three spaces and four characters bring it to column 8.
    EXPECT_TRUE(store.matchAtCursor(u"<!--", 1));
    EXPECT_EQ(store.cursor.charNum, 1);
    EXPECT_TRUE(store.matchAtCursor(u"<!--", 3));
    EXPECT_EQ(store.cursor.charNum, 8);
    EXPECT_EQ(store.getCursorChar(), u'x');
    StrStoreEx out;
    // readToDelimiter passes over the current character, so the x is not in the output, and it
    // stops after the delimiter, at column 12.
    EXPECT_EQ(store.readToDelimiter(out, u"-->", 1), 1);
    EXPECT_EQ(u8(out), "");
    EXPECT_EQ(store.cursor.charNum, 12);
    EXPECT_TRUE(store.isAtEnd());
    EXPECT_FALSE(store.matchAtCursor(u"", 0)); // at the end of the line
}

TEST(FileStoreWCursor, DoctypeProbe)
{
    FileStoreW store;
    fillStore(store, {u"<html>", u"<!DOCTYPE html>"});
    // findLine with flag 2 leaves the cursor on the opening bracket, which the next read passes
    // over, so the output begins with the exclamation mark.
    ASSERT_EQ(store.findLine(u"<!DOCTYPE", 2), 1);
    StrStoreEx out;
    EXPECT_EQ(store.readToDelimiter(out, u">", 1), 1);
    EXPECT_EQ(u8(out), "!DOCTYPE html");
    EXPECT_EQ(store.cursor, LocationRecord(-1, 2, 16));
    EXPECT_EQ(store.properties[1], 2);
    EXPECT_FALSE(out.hasLocationData());
}

TEST(FileStoreWCursor, ReadToDelimiter)
{
    struct Case {
        std::initializer_list<std::u16string_view> lines;
        // Columns -1 and 0 stand before the first character, so "ab" is read whole; from column 1
        // the a would be passed over.
        int column;
        const char16_t *delimiter;
        // Flag 1 does the reading; without it the output is emptied and the cursor stays. Flag 4
        // goes on to later lines with a space at each join. Adding flag 2 leaves one space where
        // the join and the next line's indent would give three.
        uint32_t flags;
        int result;
        const char *out;
        LocationRecord after;
    } cases[] = {
        {{u"<!DOCTYPE html", u"  PUBLIC \"x\">"}, 1, u">", 1 | 4, 1, "!DOCTYPE html   PUBLIC \"x\"", {-1, 2, 14}},
        {{u"<!DOCTYPE html", u"  PUBLIC \"x\">"}, 1, u">", 1 | 2 | 4, 1, "!DOCTYPE html PUBLIC \"x\"", {-1, 2, 14}},
        {{u"<!DOCTYPE html", u"  PUBLIC"}, 1, u">", 1 | 4, 0, "", {-1, 2, -1}},
        {{u"<!DOCTYPE html", u">"}, 1, u">", 1, 0, "", {-1, 1, -1}},
        {{u"ab>c"}, -1, u">", 1, 1, "ab", {-1, 1, 4}},
        {{u"ab>c"}, 0, u">", 1, 1, "ab", {-1, 1, 4}},
        {{u"ab"}, 3, u"", 1, 1, "", {-1, 1, 3}},
        {{u"ab", u"c>"}, 3, u">", 1 | 4, 1, " c", {-1, 2, 3}},
        {{u"ab>"}, 1, u">", 0, 0, "", {-1, 1, 1}},
    };
    for (const Case &c : cases) {
        FileStoreW store;
        fillStore(store, c.lines);
        store.cursor = LocationRecord(-1, 1, c.column);
        StrStoreEx out;
        out = StrStoreEx(StrStoreW(u"stale"));
        EXPECT_EQ(store.readToDelimiter(out, c.delimiter, c.flags), c.result) << c.out;
        EXPECT_EQ(u8(out), c.out);
        EXPECT_EQ(store.cursor, c.after) << c.out;
    }
    FileStoreW store;
    fillStore(store, {u"x"});
    StrStoreEx out;
    EXPECT_EQ(store.readToDelimiter(out, nullptr, 1), -2);
}

TEST(FileStoreWCursor, ReadToText)
{
    FileStoreW store;
    fillStore(store, {u"ab", u"c-->d"});
    store.cursor = LocationRecord(-1, 1, 1);
    FileStoreW destination;
    // readToText takes the current character too, replaces the destination's lines and stops after
    // the delimiter, here on the d at column 5.
    EXPECT_EQ(store.readToText(&destination, u"-->", 1), 0);
    EXPECT_EQ(linesOf(destination), (Lines{"ab", "c"}));
    EXPECT_EQ(destination.getCompleteLineCount(), 1); // the last line is still open
    EXPECT_EQ(store.cursor, LocationRecord(-1, 2, 5));
    EXPECT_EQ(store.getCursorChar(), u'd');

    store.cursor = LocationRecord(-1, 1, 2);
    // A delimiter that is not found gives -3, but the text up to the end is still delivered and
    // the cursor stands after the last character.
    EXPECT_EQ(store.readToText(&destination, u"-x-", 1), -3);
    EXPECT_EQ(linesOf(destination), (Lines{"b", "c-->d"}));
    EXPECT_EQ(store.cursor, LocationRecord(-1, 2, 6));

    store.cursor = LocationRecord(-1, 2, 1);
    EXPECT_EQ(store.readToText(&destination, u"c", 1), 0);
    EXPECT_EQ(destination.getLineCount(), 0); // the delimiter stands at the line's start
    EXPECT_EQ(store.cursor, LocationRecord(-1, 2, 2));

    fillStore(store, {u"a<b -->"});
    store.cursor = LocationRecord(-1, 1, 1);
    EXPECT_EQ(store.readToText(&destination, u"-->", 1 | 2), 0);
    EXPECT_EQ(linesOf(destination), Lines{"a&lt;b "});

    EXPECT_EQ(store.readToText(nullptr, u"x", 1), -1);
    EXPECT_EQ(store.readToText(&destination, nullptr, 1), -2);
    // The last read left its line open, so without kCloseOpenLine this text would be joined to it.
    destination.addText(u"kept", FileStoreW::kCloseOpenLine);
    EXPECT_EQ(store.readToText(&destination, u"x", 0), 0);
    EXPECT_EQ(linesOf(destination), (Lines{"a&lt;b ", "kept"}));
}

TEST(FileStoreWCursor, ReadToChar)
{
    FileStoreW store;
    fillStore(store, {u"x&amp;y", u"z>w"});
    store.cursor = LocationRecord(-1, 1, 1);
    FileStoreW destination;
    destination.addText(u"old", 0);
    // The cursor stops on the character itself, unlike after readToText. Flag 8 decodes
    // references, while flag 2 below escapes the ampersand that is already there once more.
    EXPECT_EQ(store.readToChar(&destination, u'>', 1 | 8), 0);
    EXPECT_EQ(linesOf(destination), (Lines{"x&y", "z"}));
    EXPECT_EQ(destination.properties[2], 1);
    EXPECT_EQ(store.cursor, LocationRecord(-1, 2, 2));

    store.cursor = LocationRecord(-1, 1, 1);
    EXPECT_EQ(store.readToChar(&destination, u'>', 1 | 2), 0);
    EXPECT_EQ(linesOf(destination), (Lines{"x&amp;amp;y", "z"}));

    store.cursor = LocationRecord(-1, 0, -1); // before the first line: starts on it
    EXPECT_EQ(store.readToChar(nullptr, u'w', 1), 0);
    EXPECT_EQ(store.cursor, LocationRecord(-1, 2, 3));

    // The result is 0 whether or not the character was found, so a caller has to look at the
    // cursor to tell.
    EXPECT_EQ(store.readToChar(nullptr, u'q', 1), 0); // not found: the cursor goes to the end
    EXPECT_EQ(store.cursor, LocationRecord(-1, 2, 4));
    EXPECT_TRUE(store.isAtEnd());

    store.cursor = LocationRecord(-1, 1, 1);
    EXPECT_EQ(store.readToChar(nullptr, u'>', 0), 0);
    EXPECT_EQ(store.cursor, LocationRecord(-1, 1, 1));
}

TEST(FileStoreWCursor, ReadToCharOnLine)
{
    FileStoreW store;
    fillStore(store, {u"abc=def", u"x"});
    store.cursor = LocationRecord(-1, 1, 1);
    StrStoreEx out;
    // The current character belongs to the output, and the cursor stops on the character searched
    // for.
    EXPECT_EQ(store.readToCharOnLine(&out, u'=', 1), 1);
    EXPECT_EQ(u8(out), "abc");
    EXPECT_EQ(store.cursor, LocationRecord(-1, 1, 4));
    EXPECT_EQ(store.readToCharOnLine(&out, u'=', 1), 0); // the current '=' itself is passed over
    EXPECT_EQ(u8(out), "");
    EXPECT_EQ(store.cursor, LocationRecord(-1, 1, -1));
    EXPECT_EQ(store.readToCharOnLine(nullptr, u'a', 1), 0);

    store.cursor = LocationRecord(-1, 1, 1);
    EXPECT_EQ(store.readToCharOnLine(&out, u'=', 0), 0);
    EXPECT_EQ(store.cursor, LocationRecord(-1, 1, 1));
    store.cursor = LocationRecord(-1, 3, 1);
    EXPECT_EQ(store.readToCharOnLine(&out, u'=', 1), 0);
}

TEST(FileStoreWCursor, LooksAtAndAfterTheCursor)
{
    FileStoreW store;
    fillStore(store, {u"ab  cd", u""});
    struct Case {
        int line;
        int column;
        char16_t current;
        const char *rest;
        char16_t next;
        // From column 2 the next character is a space, but with argument 1 the peek goes over both
        // spaces to the c.
        char16_t nextNonSpace;
        int hasC;
        int hasCd;
        bool atEnd;
    } cases[] = {
        {1, 1, u'a', "ab  cd", u'b', u'b', 1, 1, false},
        {1, -1, u'a', "ab  cd", u'b', u'b', 1, 1, false},
        {1, 2, u'b', "b  cd", u' ', u'c', 1, 1, false},
        {1, 5, u'c', "cd", u'd', u'd', 0, 0, false},
        {1, 7, 0, "", 0, 0, 0, 0, false},
        {1, 99, 0, "", 0, 0, 0, 0, false}, // a column beyond the line counts as its end
        {2, 1, 0, "", 0, 0, 0, 0, true},
        {3, 1, 0, "<null>", 0, 0, 0, 0, true},
        {0, 1, 0, "<null>", 0, 0, 0, 0, false},
        {-1, 1, 0, "<null>", 0, 0, 0, 0, true},
    };
    for (const Case &c : cases) {
        store.cursor = LocationRecord(-1, c.line, c.column);
        SCOPED_TRACE(std::to_string(c.line) + ":" + std::to_string(c.column));
        EXPECT_EQ(store.getCursorChar(), c.current);
        EXPECT_EQ(text(store.getCursorText()), c.rest);
        EXPECT_EQ(store.peekNextChar(0), c.next);
        EXPECT_EQ(store.peekNextChar(1), c.nextNonSpace);
        EXPECT_EQ(store.hasCharAhead(u'c', 1), c.hasC);
        EXPECT_EQ(store.hasTextAhead(u"cd", 1), c.hasCd);
        EXPECT_EQ(store.isAtEnd(), c.atEnd);
        EXPECT_EQ(store.cursor, LocationRecord(-1, c.line, c.column)); // none of them moves it
    }
    store.cursor = LocationRecord(-1, 1, 1);
    EXPECT_EQ(store.hasCharAhead(u'c', 0), 0);
    EXPECT_EQ(store.hasTextAhead(u"cd", 0), 0);
    // An empty text is found at once and a null one is not.
    EXPECT_EQ(store.hasTextAhead(u"", 1), 1);
    EXPECT_EQ(store.hasTextAhead(nullptr, 1), 0);
    EXPECT_EQ(store.hasCharAhead(u'a', 1), 0); // the current character is not ahead

    FileStoreW empty;
    empty.clear(0);
    EXPECT_TRUE(empty.isAtEnd());
    fillStore(empty, {u"x"});
    empty.cursor = LocationRecord(-1, 1, 1);
    EXPECT_FALSE(empty.isAtEnd());
}

TEST(FileStoreWCursor, SkipWhitespaceAndSetCursorToPointer)
{
    FileStoreW store;
    fillStore(store, {u"a  ", u"", u"\t b", u" "});
    store.cursor = LocationRecord(-1, 1, 2);
    EXPECT_EQ(store.skipWhitespace(), 0);
    EXPECT_EQ(store.cursor, LocationRecord(-1, 3, 3));
    EXPECT_EQ(store.skipWhitespace(), 0); // already on a character
    EXPECT_EQ(store.cursor, LocationRecord(-1, 3, 3));
    store.cursor = LocationRecord(-1, 3, 4);
    // Only white space follows, so the result is 1 and the cursor stays where it was instead of
    // going to the end.
    EXPECT_EQ(store.skipWhitespace(), 1);
    EXPECT_EQ(store.cursor, LocationRecord(-1, 3, 4));
    store.cursor = LocationRecord(-1, 9, 1);
    EXPECT_EQ(store.skipWhitespace(), 1);

    store.cursor = LocationRecord(-1, 3, 1);
    const char16_t *line = store.getLineStore(2)->getString();
    // The pointer is measured from the start of the cursor's line, so an offset of 2 becomes
    // column 3.
    store.setCursorToPointer(line + 2);
    EXPECT_EQ(store.cursor.charNum, 3);
    store.setCursorToPointer(line + 3); // the terminating 0 is inside
    EXPECT_EQ(store.cursor.charNum, 4);
    store.setCursorToPointer(line + 4);
    EXPECT_EQ(store.cursor.charNum, 4);
    store.setCursorToPointer(store.getLineStore(0)->getString());
    EXPECT_EQ(store.cursor.charNum, 4);
}

} // namespace
} // namespace vtl
