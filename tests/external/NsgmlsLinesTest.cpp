// nsgmls's message lines as messages, the SP encoding of a job, and the guard that keeps nsgmls
// from fetching document type definitions.
#include "external/NsgmlsCheck.h"

#include "engine/MsgPost.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

using namespace postbits;

TEST(NsgmlsLines, AreWalkedIntoTextTypeAndPlace)
{
    struct Case {
        const char16_t *line;
        const char *text;
        uint32_t type;
        int32_t lineNumber;
        int32_t charNumber;
    } const cases[] = {
        {u"onsgmls:<OSFD>0:12:4:E: element \"BLINK\" undefined", "element \"BLINK\" undefined", MSG_ERROR, 12, 5},
        {u"onsgmls:page.html:3:0:W: a warning", "a warning", MSG_WARNING, 3, 1},
        // OpenSP's other error letters: a quantity limit and a bad ID reference.
        {u"onsgmls:<OSFD>0:4:32:X: reference to non-existent ID \"nope\"", "reference to non-existent ID \"nope\"",
         MSG_ERROR, 4, 33},
        {u"onsgmls:<OSFD>0:9:1:Q: length of name must not exceed NAMELEN (72)",
         "length of name must not exceed NAMELEN (72)", MSG_ERROR, 9, 2},
        {u"onsgmls:<OSFD>0:7:2:I: an informative line", "an informative line", MSG_MESSAGE, 7, 3},
        {u"onsgmls:<OSFD>0:3:4: start tag was here", "start tag was here", MSG_MESSAGE, 3, 5},
        {u"onsgmls:I: SP version \"1.5.2\"", "SP version \"1.5.2\"", MSG_MESSAGE, -1, -1},
        {u"onsgmls:<OSFD>0:5:6:E: value of attribute: 12:30 is bad", "value of attribute: 12:30 is bad", MSG_ERROR, 5,
         7},
        {u"no colon here", "(nsgmls message parse error) no colon here", MSG_MESSAGE, -1, -1},
        {u"onsgmls:<OSFD>0:5:6:Z: odd letter", "(nsgmls message parse error) onsgmls:<OSFD>0:5:6:Z: odd letter",
         MSG_MESSAGE, -1, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.line));
        NsgmlsMessage m;
        parseNsgmlsLine(c.line, true, m);
        EXPECT_EQ(u8(m.text), c.text);
        EXPECT_EQ(m.type, c.type);
        EXPECT_EQ(m.msgId, -1);
        EXPECT_EQ(m.location, LocationRecord(-1, c.lineNumber, c.charNumber));
    }
}

TEST(NsgmlsLines, TheImproveOptionRewordsThreeMessages)
{
    struct Case {
        const char16_t *line;
        bool improve;
        const char *text;
        uint32_t type;
        int32_t msgId;
        int32_t lineNumber;
    } const cases[] = {
        {u"onsgmls:<OSFD>0:3:11:E: end tag for \"br\" omitted, but OMITTAG NO was specified", true,
         "end tag for \"br\" not found, but must have an end tag", MSG_ERROR, -1, 3},
        {u"onsgmls:<OSFD>0:3:11:E: end tag for \"br\" omitted, but OMITTAG NO was specified", false,
         "end tag for \"br\" omitted, but OMITTAG NO was specified", MSG_ERROR, -1, 3},
        {u"onsgmls:<OSFD>0:1:0:E: no document type declaration; will parse without validation", true,
         "no document type declaration; will parse without validation", MSG_MESSAGE, 2006072500, 1},
        {u"onsgmls:/usr/share/xml/w3c-sgml-lib/schema/dtd/xml.dcl:1:10:W: characters in the document character "
         u"set with numbers exceeding 65535 not supported",
         true, "characters in the document character set with numbers exceeding 65535 not supported", MSG_MESSAGE,
         2006072800, -1},
        {u"onsgmls:<OSFD>0:1:10:W: characters in the document character set with numbers exceeding 65535 not "
         u"supported",
         true, "characters in the document character set with numbers exceeding 65535 not supported", MSG_MESSAGE,
         2006072800, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.line));
        NsgmlsMessage m;
        parseNsgmlsLine(c.line, c.improve, m);
        EXPECT_EQ(u8(m.text), c.text);
        EXPECT_EQ(m.type, c.type);
        EXPECT_EQ(m.msgId, c.msgId);
        EXPECT_EQ(m.location.lineNum, c.lineNumber);
    }
}

TEST(NsgmlsEncoding, FollowsTheJobsCodePage)
{
    struct Case {
        int32_t jobCodePage;
        const char *spName;
        int32_t fileCodePage;
    } const cases[] = {
        {-1, "utf-8", 65001},      {65001, "utf-8", 65001},     {1252, "utf-8", 65001},
        {1200, "utf-8", 65001},    {1201, "utf-8", 65001},      {932, "shift_jis", 932},
        {950, "big5", 950},        {20936, "gb2312", 20936},    {28591, "iso-8859-1", 28591},
        {28599, "iso-8859-9", 28599}, {51932, "euc-jp", 51932}, {51949, "euc-kr", 51949},
    };
    for (const Case &c : cases) {
        int32_t fileCodePage = 0;
        bool byteOrderMark = true;
        EXPECT_EQ(u8(spEncodingFor(c.jobCodePage, fileCodePage, byteOrderMark)), c.spName) << c.jobCodePage;
        EXPECT_EQ(fileCodePage, c.fileCodePage) << c.jobCodePage;
        EXPECT_FALSE(byteOrderMark) << c.jobCodePage;
    }
}

TEST(NsgmlsFetchGuard, OnlyIdentifiersTheCataloguesMapPass)
{
    constexpr uint32_t kSgml = 1, kXml = 2;
    struct Case {
        const char16_t *text;
        uint32_t files;
        const char *refused; // "" when nothing is refused
    } const cases[] = {
        {u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\"\n  \"http://www.w3.org/TR/html4/strict.dtd\">\n"
         u"<p><a href=\"http://example.invalid/\">x</a>",
         kSgml, ""},
        // The public identifier of the other catalogue, or no catalogue at all.
        {u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">", kXml,
         "http://www.w3.org/TR/html4/strict.dtd"},
        {u"<!doctype foo PUBLIC \"-//X//DTD Foo//EN\" \"http://example.invalid/foo.dtd\">", kSgml,
         "http://example.invalid/foo.dtd"},
        // Public identifiers compare with their white space collapsed.
        {u"<!DOCTYPE html PUBLIC \"-//W3C//DTD   XHTML 1.0\n Strict//EN\" "
         u"'http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd'>",
         kXml, ""},
        // A system identifier the catalogue maps needs no public identifier.
        {u"<!DOCTYPE html SYSTEM \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">", kXml, ""},
        {u"<!DOCTYPE html SYSTEM \"HTTP://example.invalid/a.dtd\">", kXml, "HTTP://example.invalid/a.dtd"},
        {u"<!DOCTYPE html SYSTEM \" http://example.invalid/a.dtd\">", kXml, "http://example.invalid/a.dtd"},
        // The internal subset is read to its end, past comments, processing instructions and
        // marked sections that hold brackets, quotes or ">".
        {u"<!DOCTYPE x PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\" [\n"
         u"<!-- it's ] > -->\n<?pi ] >\n<![ IGNORE [ ] ]]>\n<!ENTITY % e SYSTEM \"http://example.invalid/e.ent\"> %e;\n]>",
         kSgml, "http://example.invalid/e.ent"},
        // A comment between the keyword and the literal does not make it a public identifier's.
        {u"<!DOCTYPE x [ <!ENTITY % e PUBLIC -- \"-//W3C//DTD HTML 4.01//EN\" -- \"http://example.invalid/e\"> ]>",
         kSgml, "http://example.invalid/e"},
        {u"<!DOCTYPE x [ <!ENTITY % e SYSTEM \"-//W3C//DTD HTML 4.01//EN\" \"http://example.invalid/e\"> ]>", kSgml,
         "http://example.invalid/e"},
        // Every declaration counts, however late in the document it comes.
        {u"<!-- <!DOCTYPE decoy> -->\n\n\n\n\n\n<!DOCTYPE x SYSTEM \"http://example.invalid/late.dtd\">", kSgml,
         "http://example.invalid/late.dtd"},
        {u"<!DOCTYPE html>\n<html><a href=\"http://example.invalid/\">", 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.text));
        std::u16string literal;
        EXPECT_EQ(findUnmappedHttpIdentifier(c.text, c.files, literal), *c.refused != 0);
        EXPECT_EQ(u8(literal), c.refused);
    }
}

} // namespace
} // namespace vtl::test
