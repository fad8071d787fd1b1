// The document character checks: invalid HTML5 code points, replacement characters, code points
// above 127, high-ASCII bytes and bytes 128 to 159, one finding of a kind per line.
#include "engine/EngineTestUtil.h"

#include "api/EngineGlobalsClass.h"
#include "core/Utf.h"
#include "messages/MsgClass.h"
#include "platform/files/FileStoreW.h"

#include <ctime>
#include <fstream>

namespace vtl::test {
namespace {

// Runs the character scans over small documents and compares the messages they leave in the
// engine's store. checkReplacementChars is run on jobs that carry this flag; the two 8-bit scans
// are run on jobs without it, apart from one flagged job on which checkC1CodePoints must stay
// silent. A document comes from the job's lines or, through loadDocument, from a file's bytes; for
// loaded ones the tests also require lines.inarray to stay 0, since a scan must not split the text
// into separate lines. Findings count lines and characters from 1, documentLine counts lines from
// 0.
constexpr uint32_t kUnicodeDocument = 0x800000;

class DocumentCharsTest : public EngineTest {
protected:
    // The vector borrows the messages from the engine's store, so read it while the engine and its
    // messages still exist.
    static std::vector<const MsgClass *> records(ValEngineClass &engine)
    {
        std::vector<const MsgClass *> out;
        for (int32_t i = 0; i < engine.store()->count(); ++i)
            out.push_back(engine.store()->at(i));
        return out;
    }

    // Loads BYTES as the engine's document from a file, as a run does.
    FileStoreW &loadDocument(ValEngineClass &engine, const std::string &bytes)
    {
        const std::string path = dir_.file("doc.html");
        {
            // Binary mode keeps each \r\n and high byte as written on every platform. The inner
            // block closes the stream, so the bytes are on file before loadFile opens it; a second
            // call in one test overwrites the first document.
            std::ofstream out(path, std::ios::binary);
            out << bytes;
        }
        FileStoreW &document = *engine.jobDocument();
        // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros return without a value and
        // this function has one to return. A failed load is therefore reported and the test runs
        // on.
        EXPECT_EQ(document.loadFile(fromUtf8(path).c_str(), "rb", -1, 0), FileStoreW::kLoaded);
        return document;
    }

private:
    TempDir dir_;
};

TEST_F(DocumentCharsTest, InvalidHtml5CodePoint)
{
    ValEngineClass &engine = prepareHtml({.jobFlags = kUnicodeDocument, .lines = {u"ok\tline", u"abcd\u0001"}});
    engine.checkReplacementChars();
    const auto found = records(engine);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(u8(found[0]->text), "Found invalid HTML5 code point (U+0001 / #1) in line 2 at character 5.");
    EXPECT_EQ(found[0]->msgId, -1);
    EXPECT_EQ(found[0]->type, msgtype::kError);
    EXPECT_EQ(found[0]->location.lineNum, 2);
    EXPECT_EQ(found[0]->location.charNum, 5);

    // The call names no engine or validator, so the setting would outlast this engine. It is put
    // back before the ASSERT below, which could leave the test early.
    VTLSetFlag2(26000, 0x2000, 1);
    ValEngineClass &withIds = prepareHtml({.jobFlags = kUnicodeDocument, .lines = {u"abcd\u0001"}});
    withIds.checkReplacementChars();
    VTLSetFlag2(26000, 0x2000, 0);
    ASSERT_EQ(withIds.store()->count(), 1);
    EXPECT_EQ(withIds.store()->at(0)->msgId, 2019070538);
}

TEST_F(DocumentCharsTest, ALoadedDocumentIsScannedWhereItWasLoaded)
{
    ValEngineClass &engine = prepareHtml({.jobFlags = kUnicodeDocument, .lines = {u"x"}});
    FileStoreW &document = loadDocument(engine, "<p>ok</p>\r\nabcd\x01\r\n");
    engine.checkReplacementChars();
    ASSERT_EQ(engine.store()->count(), 1);
    EXPECT_EQ(engine.store()->at(0)->location.lineNum, 2);
    EXPECT_EQ(engine.store()->at(0)->location.charNum, 5);
    // The scan made no second copy of the document, line by line.
    EXPECT_EQ(document.lines.inarray, 0);
}

TEST_F(DocumentCharsTest, DocumentLinesAreReadWhereTheyWereLoaded)
{
    ValEngineClass &engine = prepareHtml({.lines = {u"x"}});
    FileStoreW &document = loadDocument(engine, "<p>one\r\n\r\n<p>three");
    EXPECT_EQ(engine.endOfDocumentLocation(), LocationRecord(-1, 3, 9));
    ASSERT_TRUE(engine.documentLine(0).has_value());
    EXPECT_EQ(u8(std::u16string(*engine.documentLine(0))), "<p>one");
    ASSERT_TRUE(engine.documentLine(1).has_value());
    // An empty line is present but has no text; an index outside the document gives no value at
    // all.
    EXPECT_TRUE(engine.documentLine(1)->empty());
    EXPECT_FALSE(engine.documentLine(3).has_value());
    EXPECT_FALSE(engine.documentLine(-1).has_value());
    // Nothing made a copy of the document, line by line.
    EXPECT_EQ(document.lines.inarray, 0);
}

TEST_F(DocumentCharsTest, ReplacementCharactersOncePerLine)
{
    ValEngineClass &engine =
        prepareHtml({.jobFlags = kUnicodeDocument, .lines = {u"a\uFFFDb\uFFFD\uFFFD", u"\uFFFD"}}, 0x18112);
    engine.checkReplacementChars();
    const auto found = records(engine);
    // Four replacement characters stand in two lines, three of them in the first, and each line
    // reports its first one alone.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->msgId, 2017092100);
    EXPECT_EQ(found[0]->location.charNum, 2);
    EXPECT_EQ(found[1]->location.lineNum, 2);
    EXPECT_NE(u8(found[0]->text).find("(U+FFFD / #65533) in line 1 at character 2."), std::string::npos);
}

TEST_F(DocumentCharsTest, CodePointsAbove127WithEntityNote)
{
    ValEngineClass &engine = prepareHtml({.jobFlags = kUnicodeDocument, .lines = {u"caf\u00E9"}});
    setEngineOption(engine, 1021, 0x100, true);
    engine.checkReplacementChars();
    ASSERT_EQ(engine.store()->count(), 1);
    EXPECT_EQ(u8(engine.store()->at(0)->text),
              "Found a code point greater than 127 (U+00E9 / #233) in line 1 at character 4. Note: The HTML entity "
              "for this code point is \"&eacute;\".");
}

TEST_F(DocumentCharsTest, EachKindOncePerLine)
{
    // A line of any number of such characters draws one finding of each kind, at the first.
    ValEngineClass &engine =
        prepareHtml({.jobFlags = kUnicodeDocument, .lines = {u"a\u0001b\u0002\u00E9\u00E8\u0001", u"\u0003\u0003"}});
    setEngineOption(engine, 1021, 0x100, true);
    engine.checkReplacementChars();
    std::string found;
    for (const MsgClass *m : records(engine))
        found += (m->type == msgtype::kError ? "invalid@" : "above127@") + std::to_string(m->location.lineNum) + ":" +
                 std::to_string(m->location.charNum) + " ";
    EXPECT_EQ(found, "invalid@1:2 above127@1:5 invalid@2:1 ");

    // However long the line, and without walking the entity table for each character.
    std::u16string controls;
    // This makes one line of 600,000 units, 400,000 of which could draw a finding; two are
    // expected.
    for (int i = 0; i < 200000; ++i)
        controls += u"a\u0001\u00E9";
    ValEngineClass &shaped = prepareHtml({.jobFlags = kUnicodeDocument, .lines = {controls}});
    setEngineOption(shaped, 1021, 0x100, true);
    const std::clock_t start = std::clock();
    shaped.checkReplacementChars();
    const double ms = double(std::clock() - start) * 1000 / CLOCKS_PER_SEC;
    EXPECT_EQ(records(shaped).size(), 2u);
    EXPECT_LT(ms, kShapedRunMs);
}

TEST_F(DocumentCharsTest, AFindingIsPlacedWhereverItStandsInALongLine)
{
    // Each unit stands alone in a line of letters, at every column of the first three groups of
    // eight and in the short tail; the range's edges (space and tilde) draw nothing.
    const struct {
        char16_t unit;
        int32_t type;
        const char *start;
    } cases[] = {
        {0x0001, msgtype::kError, "Found invalid HTML5 code point (U+0001"},
        {0x001F, msgtype::kError, "Found invalid HTML5 code point (U+001F"},
        {0x007F, msgtype::kError, "Found invalid HTML5 code point (U+007F"},
        {0x00E9, msgtype::kWarning, "Found a code point greater than 127 (U+00E9"},
        {0xFFFD, msgtype::kWarning, "Found a Unicode replacement character (U+FFFD"},
        {u' ', 0, nullptr},
        {u'~', 0, nullptr},
    };
    // 29 is three groups of eight and a tail of five, so units fall on both sides of each group
    // boundary.
    constexpr size_t kLength = 29;
    for (const auto &c : cases) {
        for (size_t at = 0; at < kLength; ++at) {
            std::u16string line(kLength, u'x');
            line[at] = c.unit;
            ValEngineClass &engine = prepareHtml({.jobFlags = kUnicodeDocument, .lines = {line}});
            setEngineOption(engine, 1021, 0x100, true);
            engine.checkReplacementChars();
            const auto found = records(engine);
            const std::string label = std::to_string(c.unit) + " at " + std::to_string(at);
            // A null start marks a unit that must draw nothing, and the row's type is then not
            // looked at.
            if (!c.start) {
                EXPECT_TRUE(found.empty()) << label;
                continue;
            }
            ASSERT_EQ(found.size(), 1u) << label;
            EXPECT_EQ(found[0]->type, c.type) << label;
            EXPECT_EQ(found[0]->location.charNum, static_cast<int32_t>(at) + 1) << label;
            // rfind with position 0 can match at the very start alone, which makes this a prefix
            // test.
            EXPECT_EQ(u8(found[0]->text).rfind(c.start, 0), 0u) << label << ": " << u8(found[0]->text);
        }
    }
}

TEST_F(DocumentCharsTest, EightBitBytes)
{
    ValEngineClass &engine = prepareHtml({.lines = {u"it\u2019s", u"x\u0081"}});
    setEngineOption(engine, 1001, 0x200, false);
    engine.checkHighAsciiChars();
    engine.checkC1CodePoints();
    const auto found = records(engine);
    // Two scans each report both lines: the quotation mark is byte 146 in Windows-1252 and the
    // other is 129, so both lie above 127 and within 128 to 159.
    ASSERT_EQ(found.size(), 4u);
    std::string high, c1, categories;
    for (const MsgClass *m : found) {
        (m->msgId == 134 ? c1 : high) += u8(m->text) + "|";
        // A bar follows only the categories of message 134. The exact comparison below therefore
        // also proves that the other findings have an empty category text, as any text would show
        // up beside the bars.
        categories += m->msgId == 134 ? u8(m->categoryText()) + "|" : u8(m->categoryText());
    }
    EXPECT_NE(high.find("(#146) was found in this line."), std::string::npos) << high;
    EXPECT_NE(high.find("consider using the character reference \"&#8217;\" instead. Another option would be to use "
                        "the entity reference \"&rsquo;\"."),
              std::string::npos);
    EXPECT_EQ(c1, "At least one character (code point) between 128 and 159 (inclusive) was found in line 1 at "
                  "character 3. If wanting a right single quotation mark, then consider using the character reference "
                  "\"&#8217;\" instead. Another option would be to use the entity reference \"&rsquo;\".|"
                  "At least one character (code point) between 128 and 159 (inclusive) was found in line 2 at "
                  "character 2.|");
    EXPECT_EQ(categories, "Char(s) 128-159 Found|Char(s) 128-159 Found|");

    // The same line that drew a finding above draws none once the job is marked as Unicode.
    ValEngineClass &unicode = prepareHtml({.jobFlags = kUnicodeDocument, .lines = {u"x\u0081"}});
    unicode.checkC1CodePoints();
    EXPECT_EQ(unicode.store()->count(), 0);
}

TEST_F(DocumentCharsTest, EightBitScansConvertOnlyLinesBeyondAscii)
{
    // ASCII lines have no byte above 127: the scans leave a loaded document in its one block,
    // and the cursor on the last line as a scan of every line does.
    ValEngineClass &ascii = prepareHtml({.lines = {u"x"}});
    FileStoreW &plain = loadDocument(ascii, "<p>one\r\n\r\n<p>three");
    ascii.checkHighAsciiChars();
    ascii.checkC1CodePoints();
    EXPECT_EQ(ascii.store()->count(), 0);
    EXPECT_EQ(plain.lines.inarray, 0);
    EXPECT_EQ(plain.cursor.lineNum, 3);
    EXPECT_EQ(plain.properties[FileStoreW::kLastLineFetched], 3);

    // A line beyond ASCII between ASCII ones is found where it stands.
    ValEngineClass &mixed = prepareHtml({.lines = {u"x"}});
    // Six characters, "<p>caf", come before byte 0x80, the euro sign in Windows-1252, which places
    // the finding at character 7.
    FileStoreW &euro = loadDocument(mixed, "<p>one\r\n<p>caf\x80!\r\n<p>three\r\n");
    mixed.checkC1CodePoints();
    ASSERT_EQ(mixed.store()->count(), 1);
    EXPECT_EQ(mixed.store()->at(0)->location.lineNum, 2);
    EXPECT_EQ(mixed.store()->at(0)->location.charNum, 7);
    EXPECT_NE(u8(mixed.store()->at(0)->text).find("If wanting a euro sign"), std::string::npos);
    EXPECT_EQ(euro.cursor.lineNum, euro.getLineCount());
}

} // namespace
} // namespace vtl::test
