/*
 * Checks how a FileStoreW turns the bytes of a file into lines: which evidence decides the
 * encoding, where lines end, what is recorded about the load, and how failures are reported. The
 * cases mostly sit in tables; the fixture writes a row's bytes to a temporary file, loads it, and
 * the test reads the result back from the store's fields and line accessors. One store serves a
 * whole fixture test, so later loads also run on the state that earlier ones left behind. The last
 * tests call the charset, code page and content helpers directly, on byte arrays or on stores
 * filled line by line, with no file involved.
 */
#include "platform/files/FileStoreW.h"

#include "FileStoreWTestUtil.h"
#include "core/Memory.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace vtl {
namespace {

using test::Bytes;
using test::bytesOf;
using test::linesOf;
using test::statusCode;
using test::statusText;
using test::u8;
using Lines = std::vector<std::string>;

// Lets a declaration inside the text choose the code page. The row without this flag expects the
// same kind of declaration to be left as plain text, with code page 0.
constexpr uint32_t kSniff = FileStoreW::kLoadSniffCharset;

// Joins raw bytes with readable text from bytesOf, so that a row can place a byte such as 0x80
// directly after markup.
Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes &part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The framework builds a new fixture for each test, so no state passes between tests, only between
// the loads inside one.
class FileStoreWLoad : public testing::Test {
protected:
    // Loads the bytes from a file; the result of loadFile.
    int32_t load(const Bytes &bytes, int32_t codePage, uint32_t flags, int32_t hint = 0)
    {
        // Replaces the file's content before each load; the path stays the same for the whole
        // test.
        test::writeBytes(path, bytes);
        // The hint travels in the store's field and not as an argument, so it must be set before
        // loadFile runs. The default of 0 also wipes a hint left by an earlier row.
        store.documentKindHint = hint;
        return store.loadFile(fromUtf8(path).c_str(), "rb", codePage, flags);
    }

    // Must stay declared before path, whose initialiser calls dir.file(). Being first, it is also
    // destroyed last, after the store.
    test::TempDir dir;
    std::string path = dir.file("doc.txt");
    FileStoreW store;
};

// Pins the order in which evidence wins. A byte mark beats the caller's code page, and so does
// UTF-16LE recognised by its zero bytes, unless kLoadNoUnicodeTest is set. With no mark, no code
// page and no declaration, the result is code page 0, or 65001 under kLoadDefaultUtf8.
TEST_F(FileStoreWLoad, DecidesTheEncoding)
{
    const Bytes utf8Eacute = {0xC3, 0xA9};
    struct Case {
        const char *what;
        Bytes bytes;
        // -1 means that the caller names no code page.
        int32_t codePage;
        uint32_t flags;
        int32_t hint;
        Lines lines;
        int32_t usedCodePage;
        // Expected to be 0 just in the two rows where UTF-16LE is recognised by its zero bytes;
        // the other rows expect 1, with or without a mark in the file.
        int writeBom;
        // Follows the first line end of the text: 0 for none, 1 for CR, 2 for LF, 3 for CR LF. So
        // "a\n\rb\n" gives 2 although a CR follows, and "a\r\r\nb" gives 1 whether or not its CR
        // CR LF is collapsed.
        int lineBreakKind;
    } cases[] = {
        {"UTF-8 mark", {0xEF, 0xBB, 0xBF, 'a', '\r', '\n', 'b'}, -1, 0, 0, {"a", "b"}, 65001, 1, 3},
        {"UTF-8 mark beats the caller", {0xEF, 0xBB, 0xBF, 'a'}, 1252, 0, 0, {"a"}, 65001, 1, 0},
        {"UTF-16LE mark", {0xFF, 0xFE, 'a', 0, '\n', 0}, -1, 0, 0, {"a"}, 1200, 1, 2},
        {"UTF-16BE mark", {0xFE, 0xFF, 0, 'a'}, -1, 0, 0, {"a"}, 1201, 1, 0},
        {"UTF-16LE by its zero bytes", {'a', 0, 'b', 0, '\r', 0, 'c', 0}, -1, 0, 0, {"ab", "c"}, 1200, 0, 1},
        {"UTF-16LE test overrides a caller's code page", {'a', 0, 'b', 0}, 1252, 0, 0, {"ab"}, 1200, 0, 0},
        {"UTF-16BE without mark keeps its first character",
         {0, 'a', 0, 'b'},
         1201,
         FileStoreW::kLoadNoUnicodeTest,
         0,
         {"ab"},
         1201,
         1,
         0},
        {"ANSI by default", {'a', 0xE9, '\n', 'b'}, -1, 0, 0, {"a\u00e9", "b"}, 0, 1, 2},
        {"caller's code page", {0xE9, 0xA3, 'x'}, 28591, 0, 0, {"\u00e9\u00a3x"}, 28591, 1, 0},
        {"caller's UTF-8", concat({utf8Eacute, {'\n'}}), 65001, 0, 0, {"\u00e9"}, 65001, 1, 2},
        {"UTF-8 when nothing decided",
         concat({bytesOf("x"), utf8Eacute}),
         -1,
         FileStoreW::kLoadDefaultUtf8,
         0,
         {"x\u00e9"},
         65001,
         1,
         0},
        {"XML declaration",
         concat({bytesOf("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<a>"), {0x80}}),
         -1,
         kSniff,
         0,
         {"<?xml version=\"1.0\" encoding=\"windows-1252\"?>", "<a>\u20ac"},
         1252,
         1,
         2},
        {"XML declaration in apostrophes",
         bytesOf("<?xml version='1.0' encoding='windows-1250'?>"),
         -1,
         kSniff,
         0,
         {"<?xml version='1.0' encoding='windows-1250'?>"},
         1250,
         1,
         0},
        {"XML declaration with an underscore",
         bytesOf("<?xml version='1.0' encoding='Shift_JIS'?>"),
         -1,
         kSniff,
         0,
         {"<?xml version='1.0' encoding='Shift_JIS'?>"},
         932,
         1,
         0},
        {"declaration ignored without flag 4",
         bytesOf("<?xml encoding=\"utf-8\"?>"),
         -1,
         0,
         0,
         {"<?xml encoding=\"utf-8\"?>"},
         0,
         1,
         0},
        {"meta charset in quotes, HTML expected",
         concat({bytesOf("<meta charset=\"utf-8\">"), utf8Eacute}),
         -1,
         kSniff,
         1,
         {"<meta charset=\"utf-8\">\u00e9"},
         65001,
         1,
         0},
        {"meta charset with a DOCTYPE",
         bytesOf("<!DOCTYPE html>\n<html><meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">"),
         -1,
         kSniff,
         0,
         {"<!DOCTYPE html>", "<html><meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">"},
         932,
         1,
         2},
        {"meta charset in apostrophes",
         bytesOf("  <HTML><META CHARSET= 'iso-8859-15'>"),
         -1,
         kSniff,
         0,
         {"  <HTML><META CHARSET= 'iso-8859-15'>"},
         28605,
         1,
         0},
        {"meta only in HTML", bytesOf("<p><meta charset=utf-8>"), -1, kSniff, 0, {"<p><meta charset=utf-8>"}, 0, 1, 0},
        {"CSS @charset",
         concat({bytesOf("@charset \"iso-8859-2\";\n"), {0xA3}}),
         -1,
         kSniff,
         0,
         {"@charset \"iso-8859-2\";", "\u0141"},
         28592,
         1,
         2},
        {"CR CR LF collapsed", bytesOf("a\r\r\nb"), -1, FileStoreW::kLoadCollapseCrCrLf, 0, {"a", "b"}, 0, 1, 1},
        {"CR CR LF kept", bytesOf("a\r\r\nb"), -1, 0, 0, {"a", "", "b"}, 0, 1, 1},
        {"LF CR is two line ends", bytesOf("a\n\rb\n"), -1, 0, 0, {"a", "", "b"}, 0, 1, 2},
    };
    for (const Case &c : cases) {
        // Names the row in failure messages, since the checks below share the same source lines
        // for the whole table.
        SCOPED_TRACE(c.what);
        // A failed ASSERT leaves the whole test, so the rows after a failed load are not run.
        ASSERT_EQ(load(c.bytes, c.codePage, c.flags, c.hint), FileStoreW::kLoaded) << statusText(store);
        EXPECT_EQ(linesOf(store), c.lines);
        EXPECT_EQ(store.codePage, c.usedCodePage);
        EXPECT_EQ(store.writeBom, c.writeBom);
        EXPECT_EQ(store.lineBreakKind, c.lineBreakKind);
        EXPECT_EQ(store.errorStatus, nullptr);
        // The load must hand the hint back unchanged, even when a declaration in the text settled
        // the encoding.
        EXPECT_EQ(store.documentKindHint, c.hint);
        EXPECT_EQ(u8(store.fileName), path);
    }
}

// The recorded length counts decoded UTF-16 units without the mark, not bytes: EF BB BF C3 A9 is
// five bytes but gives 1, and the six bytes of the marked UTF-16LE row give 2.
TEST_F(FileStoreWLoad, RecordsTheLoadedLengthAndRewindsTheCursor)
{
    struct Case {
        Bytes bytes;
        int32_t length;
    } cases[] = {
        {{0xFF, 0xFE, 'a', 0, 'b', 0}, 2},
        {{'a', 0xE9, 'c'}, 3},
        {{0xEF, 0xBB, 0xBF, 0xC3, 0xA9}, 1},
        {{}, 0},
    };
    for (const Case &c : cases) {
        store.cursor = LocationRecord(-1, 7, 7);
        ASSERT_EQ(load(c.bytes, -1, 0), FileStoreW::kLoaded);
        EXPECT_EQ(store.properties[0], c.length);
        EXPECT_EQ(store.cursor, LocationRecord(-1, 1, -1));
    }
    // Relies on the empty row being the last of the table.
    EXPECT_EQ(store.getLineCount(), 0); // the empty file
}

// Follows one load through its two states. While packed, the lines are ranges of the loaded block
// and lines.inarray is 0; once unpacked, each line is a string of its own and inarray equals the
// line count.
TEST_F(FileStoreWLoad, LinesStayInTheLoadedBlockUntilOneIsWantedAsAString)
{
    ASSERT_EQ(load(bytesOf("a\r\nbb\rccc\n\nd"), -1, 0), FileStoreW::kLoaded);
    const std::vector<std::u16string> expected = {u"a", u"bb", u"ccc", u"", u"d"};
    // Reads through getLineView, which leaves the lines packed; the check for 0 right after its
    // first use depends on that.
    auto views = [](const FileStoreW &s) {
        std::vector<std::u16string> out;
        for (int i = 0; i < s.getLineCount(); ++i)
            out.emplace_back(s.getLineView(i));
        return out;
    };
    EXPECT_EQ(views(store), expected);
    EXPECT_EQ(store.lines.inarray, 0); // no string a line yet
    EXPECT_EQ(std::u16string(store.lineText(1)), u"bb");
    // Five lines were loaded, so index 5 is one past the end and must give a null pointer.
    EXPECT_EQ(store.lineText(5), nullptr);
    EXPECT_EQ(store.lineBreakKind, 3);

    // A copy takes the lines as strings.
    FileStoreW copy;
    copy = store;
    EXPECT_EQ(views(copy), expected);
    // The copy holds its own five strings, while the source is still packed until getLineStore is
    // called on it below.
    EXPECT_EQ(copy.lines.inarray, 5);

    // Asking for a string unpacks every line; texts handed out before stay readable.
    const char16_t *held = store.getLine(2, nullptr);
    ASSERT_NE(store.getLineStore(0), nullptr);
    EXPECT_EQ(store.lines.inarray, 5);
    // The pointer was taken before the unpacking, so this fails if unpacking frees or moves the
    // text that was handed out.
    EXPECT_EQ(std::u16string(held), u"ccc");
    EXPECT_EQ(views(store), expected);
    // Editing is tried after unpacking; index 1 is the second line, as the expected "x" shows.
    EXPECT_TRUE(store.setLine(u"x", 1));
    store.addText(std::u16string_view(u"e"), 0);
    EXPECT_EQ(linesOf(store), (Lines{"a", "x", "ccc", "", "d", "e"}));

    // A new load packs again.
    ASSERT_EQ(load(bytesOf("p\nq\n"), -1, 0), FileStoreW::kLoaded);
    EXPECT_EQ(views(store), (std::vector<std::u16string>{u"p", u"q"}));
    EXPECT_EQ(store.lines.inarray, 0);
}

// The search has to work on the packed block and still give the answers of a line-by-line search.
// Flag 1 makes the comparison case-sensitive; flag 2 asks for the text at the start of a line,
// after white space, and moves the cursor there.
TEST_F(FileStoreWLoad, FindLineInAPackedLoadFindsWhatTheLinesWouldFind)
{
    // The first unit of the text lies on lines that do not start with it, in other case, and
    // after white space beyond Latin-1; a line too short for the text ends the load.
    ASSERT_EQ(load(bytesOf("a <?xml <!DOCTYPE x\r\n\t<!doctype html>\n\xE3\x80\x80<?xml v?>\n"
                           "b<<!DOCTYPE\n  <!DOCTYPE HTML>\n<!DOCTYP"),
                   65001, 0),
              FileStoreW::kLoaded);
    // Guards the premise: if the lines were already unpacked, the rows below would no longer
    // exercise the search in the block.
    ASSERT_EQ(store.lines.inarray, 0);
    struct Case {
        const char16_t *text;
        uint32_t flags;
        // Counts from zero, with -1 for not found, whereas the cursor's line number counts from 1.
        int index;
        // Compared just for rows with flag 2; in the other rows the value has no effect.
        int32_t column;
    } cases[] = {
        {u"<!DOCTYPE", 2, 1, 2},
        {u"<!DOCTYPE", 1 | 2, 4, 3},
        {u"<?xml", 2, 2, 2},
        {u"<!DOCTYP", 1 | 2, 4, 3},
        {u"<!DOCTYPE html", 1, -1, 0},
        {u"B<", 2, 3, 1},
        {u"<!DOCTYPE", 4, 0, 0},
        {u"y", 0, -1, 0},
        {u"<!DOCTYP", 8 | 1 | 2, 4, 3},
    };
    for (const Case &c : cases) {
        // Flag 2 moves the cursor, so it is reset before each row to keep the rows independent.
        store.cursor = LocationRecord(-1, 1, 1);
        EXPECT_EQ(store.findLine(c.text, c.flags), c.index) << u8(c.text) << " " << c.flags;
        if (c.flags & 2) {
            EXPECT_EQ(store.cursor, LocationRecord(-1, c.index + 1, c.column)) << u8(c.text);
        }
    }
    EXPECT_EQ(store.lines.inarray, 0);
}

// Walks the cursor through the typical steps of a parser and checks at the end that none of them
// turned the lines into strings. The steps build on each other: most start where the one before
// left the cursor.
TEST_F(FileStoreWLoad, ReadingThroughTheCursorLeavesTheLoadPacked)
{
    ASSERT_EQ(load(bytesOf("<!DOCTYPE html>\n  <p a=\"x\">text\nmore</p>\nend"), -1, 0), FileStoreW::kLoaded);
    // A load leaves the column at -1, so line and column are set before the first character is
    // read.
    store.cursor.lineNum = 1;
    store.cursor.charNum = 1;
    EXPECT_EQ(store.getCursorChar(), u'<');
    EXPECT_TRUE(store.matchAtCursor(u"<!DOCTYPE", 2));
    // A successful match moves the cursor past the nine units of "<!DOCTYPE", onto the space.
    EXPECT_EQ(store.getCursorChar(), u' ');
    EXPECT_EQ(store.peekNextChar(0), u'h');
    // Looking ahead does not move the cursor; the read below still begins at the space.
    EXPECT_EQ(store.hasCharAhead(u'l', 1), 1);
    EXPECT_EQ(store.hasTextAhead(u"html", 1), 1);
    StrStoreEx read;
    EXPECT_EQ(store.readToCharOnLine(&read, u'l', 1), 1);
    // The stop character itself is left out of what was read.
    EXPECT_EQ(read.view(), u" htm");

    // The rest of the line is blank: white space is skipped onto the next line.
    store.cursor.charNum = 16;
    // The first line has 15 units, so column 16 is just past its end and reads as 0.
    EXPECT_EQ(store.getCursorChar(), 0);
    EXPECT_EQ(store.skipWhitespace(), 0);
    EXPECT_EQ(store.cursor.lineNum, 2);
    EXPECT_EQ(std::u16string(store.getCursorText()), u"<p a=\"x\">text");
    StrStoreW token;
    store.readToken(token, 0);
    EXPECT_EQ(token.view(), u"<");
    store.readToken(token, 1);
    EXPECT_EQ(token.view(), u"p");

    // A pointer into the line moves the cursor there; a delimiter on a later line is found.
    const char16_t *text = store.getCursorText();
    // The cursor stands on the space after "p", so the remaining text is ' a="x">text' and offset
    // 6 is the '>'.
    store.setCursorToPointer(text + 6);
    EXPECT_EQ(store.getCursorChar(), u'>');
    EXPECT_EQ(store.readToDelimiter(read, u"</p>", 1 | 4), 1);
    // The text spans two lines and the line break comes back as one space; neither the '>' under
    // the cursor nor the delimiter is part of it.
    EXPECT_EQ(read.view(), u"text more");
    EXPECT_EQ(store.cursor.lineNum, 3);
    // "more</p>" has eight units, so column 9 is again the end of a line.
    store.cursor.charNum = 9;
    EXPECT_EQ(store.getCursorChar(), 0);

    EXPECT_EQ(store.lines.inarray, 0); // every line still lies in the loaded block
}

// In the default ANSI reading one byte gives one unit, so the length of the single line shows
// directly how many of the 3000 bytes were read.
TEST_F(FileStoreWLoad, HeadReadsTheFirst2048Bytes)
{
    ASSERT_EQ(load(Bytes(3000, 'a'), -1, FileStoreW::kLoadHead), FileStoreW::kLoaded);
    ASSERT_EQ(store.getLineCount(), 1);
    EXPECT_EQ(store.getLineStore(0)->length(), 2048);
}

// Each row must fail with its exact code and message, drop the text the store held before, and
// keep the hint and the file name.
TEST_F(FileStoreWLoad, DecodingFailures)
{
    struct Case {
        const char *what;
        Bytes bytes;
        int32_t codePage;
        uint32_t flags;
        int code;
        // Positions in the messages count from zero: in 'a', C3, 28 the bad sequence starts at
        // position 1, because 28 is not in the range 80 to BF that has to follow C3.
        std::string text;
    } cases[] = {
        {"ANSI with a zero byte",
         {'a', 0, 'b'},
         0,
         FileStoreW::kLoadNoUnicodeTest,
         2017030305,
         "The document contains one or more NULL bytes."},
        {"binary", {'a', 0, 'b'}, -1, FileStoreW::kLoadRefuseBinary, 2016103100, "stream is binary"},
        {"gzip as UTF-8",
         {0x1F, 0x8B, 0x08, 0x00},
         65001,
         0,
         2017022700,
         "There appears to be a problem with this document's encoding. It looks like this document is gzipped (is "
         "it gzipped twice?)."},
        {"ill-formed UTF-8",
         {'a', 0xC3, 0x28},
         65001,
         0,
         2017022700,
         "UTF-8 encoding problem found. Found bad byte(s) at position 1. After a first byte between C2 and DF, "
         "expecting a 2nd byte between 80 and BF"},
        {"no text",
         {0x7F, 'E', 'L', 'F', 2, 1},
         -1,
         FileStoreW::kLoadRefuseNonText,
         2027121900,
         "not a text document: an ELF program"},
        {"unknown code page",
         {'a', 'b', 'c'},
         12345,
         0,
         2012072400,
         "setStringFromCodePage() failed in loadWholeFile(), document encoding error or unsupported codepage 12345?"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        store.clear(0);
        // Gives the store an old line, so that the line count of 0 below proves the failed load
        // removed it.
        store.addText(u"old", 0);
        EXPECT_EQ(load(c.bytes, c.codePage, c.flags, 1), FileStoreW::kLoadFailed);
        EXPECT_EQ(statusCode(store), c.code);
        EXPECT_EQ(statusText(store), c.text);
        EXPECT_EQ(store.getLineCount(), 0);
        EXPECT_EQ(store.documentKindHint, 1);
        EXPECT_EQ(u8(store.fileName), path); // the file could be opened
    }
    // UTF-16 asked for, zero bytes are text.
    ASSERT_EQ(load({'a', 0, 'b', 0}, 1200, FileStoreW::kLoadRefuseNonText), FileStoreW::kLoaded);
    // Naming 1200 as the code page keeps the zero bytes from being taken as a sign of a non-text
    // file.
    EXPECT_EQ(linesOf(store), Lines{"ab"});
    // Without the byte test the same bytes load.
    ASSERT_EQ(load({'a', 0xC3, 0x28}, 65001, FileStoreW::kLoadNoByteTest), FileStoreW::kLoaded);
    // Just the C3 becomes U+FFFD; the 28 after it is not swallowed and reads as '('.
    EXPECT_EQ(linesOf(store), Lines{"a\ufffd("});
    // The failures above left a status in this store, so a successful load must clear it.
    EXPECT_EQ(store.errorStatus, nullptr);
}

// A text of a megabyte or more is decoded into a block of its own, which must hold the text for
// as long as the store reads it: through a load that writes a shorter text into that block, and
// until a later load replaces it.
TEST_F(FileStoreWLoad, LargeTextsReadAsSmallOnesThroughLaterLoads)
{
    std::string text;
    // Grows past 1,228,800 bytes, beyond the megabyte limit. Each line holds sequences of two,
    // three and four bytes; a line with a three-digit number is 24 bytes long, so the sequences do
    // not stay at one offset within 16-byte blocks.
    for (int i = 0; text.size() < 1200 * 1024; ++i)
        text += "line " + std::to_string(i) + " caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\n";
    const Bytes large = bytesOf(text);
    StrStoreW expected;
    // A negative result means that the conversion failed; the reference text must exist before
    // anything is compared with it.
    ASSERT_GE(expected.setStringFromCodePage(large.data(), large.size(), 65001, 0), 0);
    // Captures by reference, so it compares with whatever expected holds at the time of the call.
    // An ASSERT inside it leaves just the lambda, and the test goes on with the next step.
    auto loadsAsTheConverterReadsIt = [&](const Bytes &bytes, uint32_t flags) {
        ASSERT_EQ(load(bytes, 65001, flags), FileStoreW::kLoaded);
        EXPECT_EQ(store.properties[0], expected.length());
        // The newlines are counted in the original text. That also holds for the broken variant
        // below, whose damage leaves the final newline alone.
        ASSERT_EQ(store.getLineCount(), std::count(text.begin(), text.end(), '\n'));
        std::u16string joined;
        // Each line of the text ends in LF, so adding one after each line must rebuild the decoded
        // text exactly.
        for (int i = 0; i < store.getLineCount(); ++i)
            joined.append(store.getLineView(i)).push_back(u'\n');
        EXPECT_EQ(joined, expected.view());
    };
    loadsAsTheConverterReadsIt(large, 0);
    // The lines become strings of their own and are edited; the block stays the store's.
    EXPECT_EQ(store.getLineStore(1)->view(), u"line 1 caf\u00E9 \u20AC \U0001F600");
    EXPECT_TRUE(store.setLine(u"x", 0));
    EXPECT_EQ(std::u16string(store.getLineView(0)), u"x");

    // An ANSI load writes its shorter text where the large one was; it reads whole.
    loadsAsTheConverterReadsIt(large, 0);
    // Five units now stand where more than a megabyte of text was; leftovers of the old text would
    // show up as extra lines or a longer last line.
    ASSERT_EQ(load(bytesOf("ab\ncd"), 0, FileStoreW::kLoadNoUnicodeTest), FileStoreW::kLoaded);
    EXPECT_EQ(linesOf(store), (Lines{"ab", "cd"}));
    ASSERT_EQ(load(bytesOf("ef\n"), 65001, 0), FileStoreW::kLoaded);
    EXPECT_EQ(linesOf(store), Lines{"ef"});

    // A large text that turns out ill-formed past its well-formed start goes to the general
    // converter; the large text before it is replaced whole.
    loadsAsTheConverterReadsIt(large, 0);
    Bytes broken = large;
    // The text ends in F0 9F 98 80 and LF. Overwriting the third and second bytes from the end
    // gives F0 9F C3 28 LF, so the fault lies at the very end, after a long well-formed stretch.
    broken[broken.size() - 3] = 0xC3;
    broken[broken.size() - 2] = 0x28;
    // The reference is recomputed from the damaged bytes, because the lambda compares with
    // expected.
    ASSERT_GE(expected.setStringFromCodePage(broken.data(), broken.size(), 65001, 0), 0);
    loadsAsTheConverterReadsIt(broken, FileStoreW::kLoadNoByteTest);
    // Shows that the damage was replaced by U+FFFD and did not simply vanish in both readings.
    EXPECT_NE(store.getLineView(store.getLineCount() - 1).find(u'\uFFFD'), std::u16string_view::npos);
}

// With kLoadReplaceMalformed each ill-formed sequence reads as one U+FFFD, as a browser reads
// it, and its line, column and bytes are kept; a later load forgets them.
TEST_F(FileStoreWLoad, MalformedUtf8IsReplacedAndRecorded)
{
    constexpr uint32_t kReplace = FileStoreW::kLoadReplaceMalformed;
    // Holds three kinds of fault: FD can never start a sequence, C3 is followed by 28 which cannot
    // continue it, and E2 82 is cut off by the end of the file. The last one is two bytes but
    // counts as one fault.
    const Bytes bytes = {'a', 0xFD, 'b', '\r', '\n', 0xC3, 0xA9, 0xC3, 0x28, '\n', 'x', 0xE2, 0x82};
    ASSERT_EQ(load(bytes, 65001, kReplace), FileStoreW::kLoaded);
    EXPECT_EQ(linesOf(store), (Lines{"a\ufffdb", "\u00e9\ufffd(", "x\ufffd"}));
    EXPECT_EQ(store.errorStatus, nullptr);
    ASSERT_EQ(store.malformedCount, 3u);
    ASSERT_EQ(store.malformedBytes.size(), 3u);
    const struct {
        // Both count from 1, and the column counts decoded units: the second C3 is the third byte
        // of its line but has column 2, because C3 A9 before it is one character.
        int32_t line, column;
        std::vector<uint8_t> bytes;
    } expected[] = {{1, 2, {0xFD}}, {2, 2, {0xC3}}, {3, 2, {0xE2, 0x82}}};
    for (size_t i = 0; i < 3; ++i) {
        const FileStoreW::MalformedBytes &found = store.malformedBytes[i];
        EXPECT_EQ(found.line, expected[i].line) << i;
        EXPECT_EQ(found.column, expected[i].column) << i;
        EXPECT_EQ(std::vector<uint8_t>(found.bytes, found.bytes + found.count), expected[i].bytes) << i;
    }
    // Only the first hundred are kept; all are counted.
    ASSERT_EQ(load(Bytes(250, 0xFF), 65001, kReplace), FileStoreW::kLoaded);
    // FF cannot start a sequence, so each of the 250 bytes is a fault of its own; the count goes
    // on after the list has reached its limit.
    EXPECT_EQ(store.malformedCount, 250u);
    EXPECT_EQ(store.malformedBytes.size(), FileStoreW::kMalformedKept);
    // Well-formed text and the default load keep nothing.
    ASSERT_EQ(load({'o', 'k'}, 65001, kReplace), FileStoreW::kLoaded);
    // The load before this one left 250 faults, so zero here shows that the record was reset.
    EXPECT_EQ(store.malformedCount, 0u);
    EXPECT_TRUE(store.malformedBytes.empty());
    // Without the flag the same bytes make the load fail instead of being repaired.
    EXPECT_EQ(load(bytes, 65001, 0), FileStoreW::kLoadFailed);
    // Bytes with a zero are no text: refused still.
    EXPECT_EQ(load({'a', 0xFD, 0, 'b'}, 65001, kReplace), FileStoreW::kLoadFailed);
}

// Every UTF-8 load reads as the general converter reads the same bytes, whatever stands where:
// sequences of each length at and across the edges of 16-byte blocks, ill-formed sequences
// (loaded without the byte test), zero bytes, and a second signature after the first.
TEST_F(FileStoreWLoad, Utf8ReadsAsTheGeneralConverterReadsIt)
{
    // The first seven are the edges of the valid ranges, from U+0080 up to U+10FFFF. Then come a
    // zero byte, a bad continuation, overlong forms, an encoded surrogate, values above U+10FFFF,
    // a lone continuation byte and truncated sequences, and last the bytes of a signature.
    const Bytes pieces[] = {
        {0xC2, 0x80},
        {0xDF, 0xBF},
        {0xE0, 0xA0, 0x80},
        {0xED, 0x9F, 0xBF},
        {0xEF, 0xBF, 0xBF},
        {0xF0, 0x90, 0x80, 0x80},
        {0xF4, 0x8F, 0xBF, 0xBF},
        {0x00},
        {0xC3, 0x28},
        {0xC0, 0xAF},
        {0xE0, 0x80, 0xAF},
        {0xED, 0xA0, 0x80},
        {0xF4, 0x90, 0x80, 0x80},
        {0xF5, 0x80, 0x80, 0x80},
        {0x80},
        {0xE2, 0x82},
        {0xF0, 0x9F, 0x98},
        {0xEF, 0xBB, 0xBF},
    };
    for (const Bytes &piece : pieces) {
        // Tries each offset within a 16-byte block and a little beyond. A four-byte piece placed
        // at 13, 14 or 15 is split across the block edge.
        for (size_t before = 0; before <= 18; ++before) {
            Bytes bytes(before, 'a');
            bytes.insert(bytes.end(), piece.begin(), piece.end());
            // Seventeen letters are one more than a block, so plain text follows the piece for
            // longer than one block.
            bytes.insert(bytes.end(), 17, 'b');
            SCOPED_TRACE(testing::Message() << "piece at " << before << ", first byte " << int(piece[0]));
            StrStoreW expected;
            ASSERT_GE(expected.setStringFromCodePage(bytes.data(), bytes.size(), 65001, 0), 0);
            // Without this flag the ill-formed pieces would be refused and there would be nothing
            // to compare.
            ASSERT_EQ(load(bytes, 65001, FileStoreW::kLoadNoByteTest), FileStoreW::kLoaded);
            // No piece contains a line end, so the whole content must come back as one line.
            ASSERT_EQ(store.getLineCount(), 1);
            EXPECT_EQ(store.getLineView(0), expected.view());
            EXPECT_EQ(store.properties[0], expected.length());
        }
    }
    // A signature, then another: the first is the mark, the second is read as the converter reads it.
    const Bytes twice = {0xEF, 0xBB, 0xBF, 0xEF, 0xBB, 0xBF, 'x'};
    StrStoreW expected;
    // Skips the first three bytes, because the load consumes the first signature as the mark and
    // the converter should see just what remains.
    ASSERT_GE(expected.setStringFromCodePage(twice.data() + 3, twice.size() - 3, 65001, 0), 0);
    ASSERT_EQ(load(twice, -1, 0), FileStoreW::kLoaded);
    EXPECT_EQ(store.getLineView(0), expected.view());
    // Some known answers, so that the two readers cannot be wrong together.
    ASSERT_EQ(load(concat({Bytes(20, 'a'), {0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x98, 0x80, 0xC3, 0xA9}}), 65001, 0),
              FileStoreW::kLoaded);
    // Twenty letters fill the first 16-byte block, so the sequences are decoded in the second one.
    EXPECT_EQ(store.getLineView(0), std::u16string(20, u'a') + u"\u20AC\U0001F600\u00E9");
    ASSERT_EQ(load({'a', 0xE0, 0x80, 0xAF, 'b'}, 65001, FileStoreW::kLoadNoByteTest), FileStoreW::kLoaded);
    // E0 may not be followed by 80, so the three bytes are not one sequence and each is replaced
    // separately.
    EXPECT_EQ(store.getLineView(0), u"a\uFFFD\uFFFD\uFFFDb");
}

// Lines end at LF, CR LF and CR wherever they stand, also across the 8-unit blocks the search
// reads; other controls below CR stay in the line.
TEST_F(FileStoreWLoad, SplitsLinesWhereverTheEndsStand)
{
    const std::string ten = "0123456789";
    struct Case {
        const char *what;
        // Literals are split after \x08 because a following 'e' would otherwise be read as another
        // hex digit of the escape.
        std::string text;
        // A line end closes a line and does not open another: a last CR adds no empty line. In the
        // last row LF, LF, CR LF, CR, CR are five line ends, giving four empty lines between the
        // two texts.
        Lines lines;
        int lineBreakKind;
    } cases[] = {
        {"controls that end no line",
         "a\tb\vc\fd" + ten +
             "\x01\x08"
             "e",
         {"a\tb\vc\fd" + ten +
          "\x01\x08"
          "e"},
         0},
        {"CR LF across a block edge", "abcdefg\r\nhij" + ten + "\r\n" + ten, {"abcdefg", "hij" + ten, ten}, 3},
        {"LF at the eighth unit", "abcdefg\nx", {"abcdefg", "x"}, 2},
        {"CR at the ninth unit, then LF CR", "abcdefgh\r" + ten + "\n\r" + ten + "\r", {"abcdefgh", ten, "", ten}, 1},
        {"a last CR with nothing after", ten + ten + "\r", {ten + ten}, 1},
        {"empty lines in a row", ten + "\n\n\r\n\r\r" + ten, {ten, "", "", "", "", ten}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(load(bytesOf(c.text), -1, 0), FileStoreW::kLoaded) << statusText(store);
        EXPECT_EQ(linesOf(store), c.lines);
        EXPECT_EQ(store.lineBreakKind, c.lineBreakKind);
    }
}

TEST_F(FileStoreWLoad, OpeningFailures)
{
    const std::string missing = dir.file("missing.txt");
    // Old text and a hint are put in first, to show that a failed opening drops the text but keeps
    // the hint.
    store.addText(u"old", 0);
    store.documentKindHint = 1;
    EXPECT_EQ(store.loadFile(fromUtf8(missing).c_str(), "rb", -1, 0), FileStoreW::kLoadFailed);
    EXPECT_EQ(statusCode(store), 2006040600);
    EXPECT_EQ(statusText(store), "can't open \"" + missing + "\" in 1 try(ies); error 2: No such file or directory");
    EXPECT_EQ(store.getLineCount(), 0);
    EXPECT_EQ(store.documentKindHint, 1);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(store.loadFile(fromUtf8(missing).c_str(), "rb", -1, FileStoreW::kLoadRetryOpen), FileStoreW::kLoadFailed);
    const auto waited = std::chrono::steady_clock::now() - start;
    // The lower bound fails if the five tries follow each other without a pause; the upper one
    // leaves room for a slow machine.
    EXPECT_GE(waited, std::chrono::milliseconds(750));
    EXPECT_LT(waited, std::chrono::milliseconds(3000));
    EXPECT_EQ(statusText(store), "can't open \"" + missing + "\" in 5 try(ies); error 2: No such file or directory");

    EXPECT_EQ(store.loadFile(fromUtf8(dir.path().string()).c_str(), "rb", -1, 0), FileStoreW::kLoadFailed);
    // A directory can be opened for reading on Linux and fails only when it is read, with error
    // 21; the store still has to report it as a file that can't be opened.
    EXPECT_EQ(statusText(store), "can't open \"" + dir.path().string() + "\" in 1 try(ies); error 21: Is a directory");

    FileStoreW fresh;
    EXPECT_EQ(fresh.loadFile(nullptr, "rb", -1, 0), FileStoreW::kLoadFailed);
    // A null path fails without setting any status, unlike the null FILE below, so callers have to
    // go by the return value.
    EXPECT_EQ(fresh.errorStatus, nullptr);
    EXPECT_EQ(fresh.loadFileEx(nullptr, true, -1, 0), FileStoreW::kLoadFailed);
    EXPECT_EQ(statusCode(fresh), 9805261);
    EXPECT_EQ(statusText(fresh), "loadFileEx() passed a nullptr FILE *");
}

TEST_F(FileStoreWLoad, QuotedPathsAndOpenFiles)
{
    test::writeBytes(path, bytesOf("x\ny"));
    // Two quotes stand on each side, so removing a single pair would not be enough; the name
    // recorded below is the bare path.
    const std::u16string quoted = u"\"\"" + fromUtf8(path) + u"\"\"";
    ASSERT_EQ(store.loadFile(quoted.c_str(), "rb", -1, 0), FileStoreW::kLoaded);
    EXPECT_EQ(linesOf(store), (Lines{"x", "y"}));
    EXPECT_EQ(u8(store.fileName), path);

    // A file opened by the caller, left open for it.
    std::FILE *file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    FileStoreW other;
    // The false leaves closing to the caller, which the fseek below relies on.
    ASSERT_EQ(other.loadFileEx(file, false, -1, 0), FileStoreW::kLoaded);
    EXPECT_EQ(linesOf(other), (Lines{"x", "y"}));
    EXPECT_EQ(std::fseek(file, 0, SEEK_SET), 0); // still open
    std::fclose(file);
    // An open FILE brings no path with it, so the name of this new store stays empty.
    EXPECT_EQ(other.fileName.length(), 0);

    // Names are UTF-8 on disk, and a backslash is an ordinary character of a name.
    const std::string odd = dir.file("r\u00e9pertoire\\fichier.txt");
    test::writeBytes(odd, bytesOf("z"));
    ASSERT_EQ(store.loadFile(fromUtf8(odd).c_str(), "rb", -1, 0), FileStoreW::kLoaded);
    EXPECT_EQ(linesOf(store), Lines{"z"});
}

TEST_F(FileStoreWLoad, ReadFailures)
{
    test::writeBytes(path, bytesOf("abc"));
    {
        // The forced allocation failure lasts just for this block, so the status is read with
        // memory working normally again.
        mem::FailureScope failing(1);
        EXPECT_EQ(store.loadFile(fromUtf8(path).c_str(), "rb", -1, 0), FileStoreW::kLoadFailed);
    }
    EXPECT_EQ(statusCode(store), 2006040605);
    EXPECT_EQ(statusText(store), "new char[] failed in loadWholeFile()");

    int fds[2];
    // A pipe cannot seek, which makes the fseek during the load fail without any damaged file.
    ASSERT_EQ(::pipe(fds), 0);
    std::FILE *file = ::fdopen(fds[0], "rb");
    ASSERT_NE(file, nullptr);
    ::close(fds[1]);
    // Passing true hands the file over to the store, so the test does not close it.
    EXPECT_EQ(store.loadFileEx(file, true, -1, 0), FileStoreW::kLoadFailed);
    EXPECT_EQ(statusCode(store), 2006040601);
    EXPECT_EQ(statusText(store), "fseek() failed in loadWholeFile()");
}

// Rows cover where a charset may be declared and the near misses that must not count, such as
// mismatched quotes, an XML declaration over two lines, or a meta tag in text not known to be
// HTML.
TEST(SniffCharset, FindsDeclaredCharsets)
{
    struct Case {
        const char *what;
        Bytes bytes;
        // With 0 the text ends at its zero byte and byte marks are not recognised. A real count
        // cuts the search off: 12 bytes of '@charset "utf-8";' end after "ut", before the closing
        // quote, so nothing is found.
        uint32_t byteCount; // -1: the length of bytes
        uint32_t flags;
        int32_t hint;
        bool found;
        // -7 in the rows that find nothing: the output must then stay untouched.
        int32_t codePage;
        // 1, 4 and 2 stand for the UTF-8, UTF-16LE and UTF-16BE marks. 8 means that no mark was
        // seen, also when the encoding was found by guess or declaration.
        int32_t bomKind;
    } cases[] = {
        {"UTF-8 mark", {0xEF, 0xBB, 0xBF, 'x'}, 4, 0, 0, true, 65001, 1},
        {"UTF-16LE mark", {0xFF, 0xFE}, 2, 0, 0, true, 1200, 4},
        {"UTF-16BE mark", {0xFE, 0xFF}, 2, 0, 0, true, 1201, 2},
        {"marks need a count", {0xEF, 0xBB, 0xBF, 'x'}, 0, 0, 0, false, -7, 8},
        {"UTF-16LE guessed", {'a', 0, ' ', 0, 'b', 0}, 6, 1, 0, true, 1200, 8},
        {"UTF-16BE guessed", {0, 'a', 0, ' ', 0, 'b'}, 6, 1, 0, true, 1201, 8},
        {"XML", bytesOf(" \n<?xml version=\"1.0\" encoding=\"UTF-8\" ?><a/>"), 0, 0, 0, true, 65001, 8},
        {"XML in upper case is none", bytesOf("<?XML encoding=\"utf-8\"?>"), 0, 0, 0, false, -7, 8},
        {"XML over two lines", bytesOf("<?xml version=\"1.0\"\nencoding=\"utf-8\"?>"), 0, 0, 0, false, -7, 8},
        {"XML closed by > alone", bytesOf("<?xml encoding=\"utf-8\"><a?>"), 0, 0, 0, false, -7, 8},
        {"XML without encoding", bytesOf("<?xml version=\"1.0\"?>"), 0, 0, 0, false, -7, 8},
        {"XML with an unknown name", bytesOf("<?xml encoding=\"klingon\"?>"), 0, 0, 0, false, -7, 8},
        {"XML with mismatched quotes", bytesOf("<?xml encoding=\"utf-8'?>"), 0, 0, 0, false, -7, 8},
        {"meta by the hint", bytesOf("<p><meta charset=utf-16le>"), 0, 0, 1, true, 1200, 8},
        {"meta after php", bytesOf("<?php x ?><meta charset=\"windows-1251\">"), 0, 0, 0, true, 1251, 8},
        {"meta charset not a name", bytesOf("<html><meta charset=8bit>"), 0, 0, 0, false, -7, 8},
        {"meta charset beyond 32 bytes", bytesOf("<html><meta charset=                                utf-8>"), 0, 0, 0,
         false, -7, 8},
        {"@charset", bytesOf("@charset \"utf-8\";"), 0, 0, 0, true, 65001, 8},
        {"@charset without closing quote", bytesOf("@charset \"utf-8;\nx\""), 0, 0, 0, false, -7, 8},
        {"plain text", bytesOf("hello"), 0, 0, 0, false, -7, 8},
        {"count bounds the text", bytesOf("@charset \"utf-8\";"), 12, 0, 0, false, -7, 8},
        {"meta after near misses, any case",
         bytesOf("<html><m<me<met <p class=c>cc CHARSET=x <MeTa name=a ChArSeT=\"windows-1251\">"), 0, 0, 0, true, 1251,
         8},
        {"charset= before the meta is not its", bytesOf("<html>charset=utf-8 <meta x>"), 0, 0, 0, false, -7, 8},
        {"count ends the search for the meta", bytesOf("<html>                  <meta charset=utf-8>"), 26, 0, 0, false,
         -7, 8},
        {"a zero byte ends the text", concat({bytesOf("<html>"), {0}, bytesOf("<meta charset=utf-8>")}), 0, 0, 0, false,
         -7, 8},
        {"count ends the search for its charset", bytesOf("<html><meta charset=utf-8>"), 19, 0, 0, false, -7, 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = c.bytes;
        // Rows without a count depend on this terminator to end the text.
        bytes.push_back(0);
        int32_t codePage = -7, bomKind = -7;
        EXPECT_EQ(sniffCharset(bytes.data(), c.byteCount, &codePage, c.hint, &bomKind, c.flags), c.found);
        EXPECT_EQ(codePage, c.codePage);
        EXPECT_EQ(bomKind, c.bomKind);
    }
    int32_t bomKind = -7;
    // A null text finds nothing, accepts a null code page pointer, and still sets bomKind, to 0
    // and not 8.
    EXPECT_FALSE(sniffCharset(nullptr, 0, nullptr, 0, &bomKind, 0));
    EXPECT_EQ(bomKind, 0);
}

TEST(IsTextUnicode, ReportsTheAskedTests)
{
    constexpr uint32_t all = IS_TEXT_UNICODE_ASCII16 | IS_TEXT_UNICODE_SIGNATURE | IS_TEXT_UNICODE_NULL_BYTES;
    Bytes farZero(600, 'a');
    // Byte 599 belongs to unit 299, beyond the 256 units that are examined, so this zero must go
    // unnoticed.
    farZero[599] = 0;
    struct Case {
        Bytes bytes;
        uint32_t tests;
        // Carries just the bits that were asked for: the same bytes give two bits when asked for
        // all tests and one when asked for ASCII16 alone. E9 00 20 30 has a zero byte but also the
        // unit 3020, so it is not ASCII16.
        uint32_t result;
    } cases[] = {
        {{'a', 0, 'b', 0}, all, IS_TEXT_UNICODE_ASCII16 | IS_TEXT_UNICODE_NULL_BYTES},
        {{'a', 0, 'b', 0}, IS_TEXT_UNICODE_ASCII16, IS_TEXT_UNICODE_ASCII16},
        {{0xFF, 0xFE, 'a', 'b'}, all, IS_TEXT_UNICODE_SIGNATURE},
        {{0xE9, 0x00, 0x20, 0x30}, all, IS_TEXT_UNICODE_NULL_BYTES},
        {{'a', 'b', 'c', 'd'}, all, 0},
        {farZero, all, 0}, // only the first 256 units are looked at
        {{'a'}, all, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isTextUnicode(c.bytes.data(), uint32_t(c.bytes.size()), c.tests), c.result)
            << testing::PrintToString(c.bytes);
}

TEST(CodePageKinds, UnicodeAndMarks)
{
    for (int32_t cp : {1200, 1201, 12000, 12001, 65000, 65001})
        EXPECT_TRUE(isUnicodeCodePage(cp)) << cp;
    for (int32_t cp : {0, 1252, 28591, -1})
        EXPECT_FALSE(isUnicodeCodePage(cp)) << cp;
    EXPECT_EQ(getBomKindForCodePage(65001), 1);
    EXPECT_EQ(getBomKindForCodePage(1201), 2);
    EXPECT_EQ(getBomKindForCodePage(1200), 4);
    // 12000 counts as a Unicode code page above, yet has no mark kind, so one answer cannot be
    // derived from the other.
    EXPECT_EQ(getBomKindForCodePage(12000), 0);
}

TEST(SniffContent, GuessesTheKindOfContent)
{
    using S = DocumentSniffState;
    struct Case {
        std::initializer_list<std::u16string_view> lines;
        // kRun is set in each row, even where no kind is recognised, so "nothing found" can be
        // told from "not looked at yet".
        uint32_t result;
    } cases[] = {
        {{u"@media screen {"}, S::kRun | S::kStyleSheet},
        {{u"@Import url(x.css);"}, S::kRun | S::kStyleSheet},
        {{u"@mention me"}, S::kRun},
        {{u"{", u"  ", u"  \"a\": 1"}, S::kRun | S::kJson},
        {{u"body {", u"color: red }"}, S::kRun | S::kStyleSheet},
        {{u"x = {"}, S::kRun | S::kStyleSheet}, // the block runs off the end of the lines
        {{u"  $(document).ready"}, S::kRun | S::kJavaScript},
        {{u"((function () {"}, S::kRun | S::kJavaScript},
        {{u"var x;"}, S::kRun | S::kJavaScript},
        {{u"x = 1; // note"}, S::kRun | S::kJavaScript},
        {{u"/* comment */"}, S::kRun | S::kStyleSheet},
        {{u"", u"   ", u"<!DOCTYPE html>"}, S::kRun | S::kHtml5Doctype},
        {{u"<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\">"}, S::kRun | S::kOtherDoctypeOrHtml},
        {{u"text <html>"}, S::kRun | S::kOtherDoctypeOrHtml},
        {{u"<p>"}, S::kRun},
        {{u"just", u"words"}, S::kRun},
    };
    for (const Case &c : cases) {
        FileStoreW store;
        test::fillStore(store, c.lines);
        DocumentSniffState state;
        state.store = &store;
        // Starts with stray low bits and a high byte of ones: for "<p>" the 0F must be replaced by
        // kRun while FF00 stays.
        state.result = 0xFF0F; // low bits are reset, the others kept
        FileStoreW::sniffContent(state);
        EXPECT_EQ(state.result, 0xFF00 | c.result) << test::linesOf(store)[0];
    }
    DocumentSniffState none;
    FileStoreW::sniffContent(none);
    // With no store attached the call must still return normally and mark the state as run.
    EXPECT_EQ(none.result, S::kRun);
}

TEST(ContentProbes, Html5DoctypeAndJavaScript)
{
    struct Case {
        std::initializer_list<std::u16string_view> lines;
        // Blank lines before the doctype are skipped, case is ignored, and what follows "html"
        // does not matter; any other text in front makes it false.
        bool html5;
        // True for a function line after a comment, but false in the rows where a line with '<' or
        // '{' comes before it.
        bool script;
    } cases[] = {
        {{u"", u" \t", u"  <!DOCTYPE html>"}, true, false},
        {{u"<!doctype HTML5"}, true, false},
        {{u"<!DOCTYPE html PUBLIC"}, true, false},
        {{u"x", u"<!DOCTYPE html>"}, false, false},
        {{}, false, false},
        {{u"  ", u""}, false, false},
        {{u"// lib", u"  Function f() {"}, false, true},
        {{u"x", u"if (a < b)", u"function f()"}, false, false},
        {{u"a {", u"function f()"}, false, false},
    };
    for (const Case &c : cases) {
        FileStoreW store;
        test::fillStore(store, c.lines);
        EXPECT_EQ(store.startsWithHtml5Doctype(), c.html5) << testing::PrintToString(test::linesOf(store));
        EXPECT_EQ(store.looksLikeJavaScript(), c.script) << testing::PrintToString(test::linesOf(store));
    }
}

TEST(ContentProbes, LinkLists)
{
    struct Case {
        std::initializer_list<std::u16string_view> lines;
        // A list needs a link on each line; an empty line is accepted at the end but not between
        // two links.
        bool list;
        // 1 just when the first line is the list keyword, in which case the other lines need not
        // be links; a list recognised by its links gives 0.
        int marker;
        bool random;
    } cases[] = {
        {{u"http://a", u"HTTPS://b", u""}, true, 0, false},
        {{u"http://a", u"HTTPS://b", u"x"}, false, 0, false},
        {{u"mailto:x@y", u"ftp://f", u"gopher://g", u"telnet://t", u"rtsp://r", u"mms://m"}, true, 0, false},
        {{u"VTLJOBTYPELINKCHECKTEXTLIST", u"anything"}, true, 1, false},
        {{u"VTLJOBTYPELINKCHECKTEXTRANDOM", u"x"}, false, 0, true},
        {{u""}, false, 0, false},
        {{}, false, 0, false},
        {{u"http://a", u"", u"http://b"}, false, 0, false},
    };
    for (const Case &c : cases) {
        FileStoreW store;
        test::fillStore(store, c.lines);
        // Starting from -1 shows that both functions write the marker even when the answer is
        // false.
        int marker = -1, randomMarker = -1;
        EXPECT_EQ(store.isLinkTextList(&marker), c.list) << testing::PrintToString(test::linesOf(store));
        EXPECT_EQ(marker, c.marker);
        EXPECT_EQ(store.isRandomTextLinks(&randomMarker), c.random);
        EXPECT_EQ(randomMarker, c.random ? 1 : 0);
    }
    // Beyond ten lines only the first ten count, an empty tenth line included.
    FileStoreW many;
    many.clear(0);
    for (int i = 0; i < 12; ++i)
        many.addText(i == 9 ? u"" : i == 11 ? u"x" : u"http://a", 0);
    // Fails because of the empty tenth line at index 9. A null marker pointer is accepted.
    EXPECT_FALSE(many.isLinkTextList(nullptr));
    many.setLine(u"https://b", 9);
    // With the tenth line filled the list is accepted, although the twelfth line is still "x".
    EXPECT_TRUE(many.isLinkTextList(nullptr));
}

} // namespace
} // namespace vtl
