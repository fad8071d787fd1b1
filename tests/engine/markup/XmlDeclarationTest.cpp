// XML declarations, PHP blocks opened with "<?" or "<?=", and XML processing instructions.
#include "engine/HtmlDocumentTestUtil.h"

namespace vtl::test {
namespace {

constexpr int32_t kUnknownEncoding = 2011021500;
constexpr int32_t kEncodingConflict = 2011021501;

// The tests open an engine on a few lines, feed them through the token handlers and read the IDs,
// texts, counters and script variables left behind. Programs are given before open(), while header
// values are set between open() and feed(). The second fixture further down repeats the main cases
// as complete jobs.
class XmlDeclarationTest : public HtmlDocumentTest {
protected:
    ValEngineClass &openWithCharset(std::initializer_list<std::u16string_view> lines, std::u16string_view charset)
    {
        ValEngineClass &engine = open(lines);
        // An empty charset leaves the variable unset, as for a page without a charset in its
        // header, instead of setting it to empty text.
        if (!charset.empty())
            engine.setStringVariable(u"httpheadercharset", charset);
        return engine;
    }
};

// A comment may precede the declaration, while a tag or a DOCTYPE makes it misplaced. A second
// declaration has the same ID, 316, but its own text, so the text check is what tells the two
// situations apart.
TEST_F(XmlDeclarationTest, PlaceOfTheDeclaration)
{
    const struct {
        const char *name;
        std::initializer_list<std::u16string_view> lines;
        const char *ids;
        const char *text;
    } cases[] = {
        {"first", {u"<?xml version=\"1.0\"?>", u"<html>"}, "", ""},
        {"after a comment", {u"<!-- c --><?xml version=\"1.0\"?>"}, "", ""},
        {"after a tag",
         {u"<html><?xml version=\"1.0\"?>"},
         "316",
         "Found a misplaced XML declaration (<?xml ... >). XML declarations should normally be the first line of any "
         "XML based document."},
        {"after a DOCTYPE", {u"<!DOCTYPE html><?xml version=\"1.0\"?>"}, "316", "Found a misplaced XML declaration"},
        {"second",
         {u"<?xml version=\"1.0\"?><?xml version=\"1.0\"?>"},
         "316",
         "Found multiple XML declarations (<?xml ... >). XML based documents should normally have one and only one "
         "XML declaration as the first line of the document."},
        // A misplaced declaration's encoding is not examined.
        {"misplaced with unknown encoding", {u"<p><?xml version=\"1.0\" encoding=\"latin1\"?>"}, "316", ""},
    };
    for (const auto &c : cases) {
        ValEngineClass &engine = open(c.lines);
        feed(engine);
        EXPECT_EQ(ids(engine), c.ids) << c.name;
        // The text is compared only where the case gives one. The null check avoids reading an
        // absent message, whose absence the ID comparison above has already recorded.
        if (*c.text && withId(engine, 316)) {
            EXPECT_TRUE(u8(withId(engine, 316)->text).starts_with(c.text)) << c.name;
        }
    }
    ValEngineClass &engine = open({u"<?xml version=\"1.0\"?><?xml version=\"1.0\"?>"});
    feed(engine);
    // Both declarations are counted, including the second one that was reported.
    EXPECT_EQ(counter(engine, 5), 2);
}

// An unknown name and a difference from the HTTP charset are separate findings, and "latin1"
// against "UTF-8" yields both, the conflict listed first. The comparison ignores case, so "utf-8"
// agrees with "UTF-8". An empty encoding is treated like none, even with an HTTP charset present.
TEST_F(XmlDeclarationTest, DeclaredEncoding)
{
    const struct {
        const char *name;
        std::u16string_view line;
        std::u16string_view charset;
        const char *ids;
    } cases[] = {
        {"known, lower case", u"<?xml version=\"1.0\" encoding=\"utf-8\"?>", u"", ""},
        {"unknown", u"<?xml version=\"1.0\" encoding=\"latin1\"?>", u"", "2011021500"},
        {"same as the HTTP charset", u"<?xml version=\"1.0\" encoding=\"utf-8\"?>", u"UTF-8", ""},
        {"differs from the HTTP charset", u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", u"UTF-8", "2011021501"},
        {"unknown and different", u"<?xml version=\"1.0\" encoding=\"latin1\"?>", u"UTF-8", "2011021501 2011021500"},
        {"empty", u"<?xml version=\"1.0\" encoding=\"\"?>", u"UTF-8", ""},
        {"none", u"<?xml version=\"1.0\"?>", u"UTF-8", ""},
    };
    for (const auto &c : cases) {
        ValEngineClass &engine = openWithCharset({c.line}, c.charset);
        feed(engine);
        EXPECT_EQ(ids(engine), c.ids) << c.name;
    }

    // The attribute is written with a capital E to show that it is still recognised and that the
    // messages quote its name as it stands in the document.
    ValEngineClass &engine = openWithCharset({u"<?xml version=\"1.0\" Encoding=\"latin1\"?>"}, u"UTF-8");
    feed(engine);
    EXPECT_EQ(textVariable(engine, u"xmldeclarationencoding"), "latin1");
    const MsgClass *unknown = withId(engine, kUnknownEncoding);
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->type, msgtype::kError);
    EXPECT_EQ(u8(unknown->text),
              "The value for the \"Encoding\" attribute specifies an unrecognized encoding named \"latin1\".");
    EXPECT_EQ(unknown->location.lineNum, 1);
    // In this line "Encoding" starts at column 21 and its value at column 31, so a column above 30
    // means that the finding points into the value and not at the tag or the attribute name.
    EXPECT_GT(unknown->location.charNum, 30);
    const MsgClass *conflict = withId(engine, kEncodingConflict);
    ASSERT_NE(conflict, nullptr);
    EXPECT_EQ(conflict->type, msgtype::kWarning);
    // Only the beginning is compared; it must name the attribute, then the declared encoding, then
    // the header's charset.
    EXPECT_TRUE(u8(conflict->text)
                    .starts_with("Encoding conflict: The value for the \"Encoding\" attribute specifies a \"latin1\" "
                                 "encoding which is different than the \"UTF-8\" charset specified in the HTTP header "
                                 "from the web server. Note: The HTTP header typically has precedence. "));
}

TEST_F(XmlDeclarationTest, DeclarationProgram)
{
    // The program has to be in place before open(). The variable starts out unset, so two
    // declarations count it up to 2.
    giveProgram(1, u"$declarations++;");
    ValEngineClass &engine = open({u"<?xml version=\"1.0\"?>", u"<p><?xml version=\"1.0\"?>"});
    feed(engine);
    // It runs for misplaced declarations too.
    EXPECT_EQ(intVariable(engine, u"declarations"), 2);

    // Dividing by zero compiles and fails only when the program runs, which is the failure that
    // the expected message describes.
    giveProgram(1, u"$x = 1 / 0;");
    ValEngineClass &failing = open({u"<?xml version=\"1.0\"?>"});
    feed(failing);
    // The declaration itself is in its proper place, so the program's error must be the single
    // finding.
    ASSERT_EQ(failing.store()->count(), 1);
    const MsgClass &m = *failing.store()->at(0);
    EXPECT_EQ(m.type, msgtype::kError);
    EXPECT_TRUE(u8(m.text).starts_with("The XML declaration tag name program generated an error while executing: "))
        << u8(m.text);
    // The fixed beginning is 73 characters long; more than 75 shows that a description of the
    // error follows it.
    EXPECT_GT(m.text.length(), 75);
}

// Blocks opened with "<?" and with "<?=" have separate messages and separate counters. Three of
// the first kind and two of the second leave counters of 3 and 2, though each message is posted
// once. The "<?php" block adds to neither counter.
TEST_F(XmlDeclarationTest, PhpShortTags)
{
    ValEngineClass &engine =
        open({u"<? echo 1; ?>", u"<? echo 2; ?>", u"<? echo 3; ?>", u"<?= $a ?><?= $b ?>", u"<?php echo 4; ?>"});
    feed(engine);
    // With the PHP check off, the first PHP block also brings the hint that it exists.
    EXPECT_EQ(ids(engine), "2012070600 2012102500 2007080400");
    EXPECT_EQ(intVariable(engine, u"phpshorttagwarningmsgcount"), 3);
    EXPECT_EQ(intVariable(engine, u"phpshorttagwarning2msgcount"), 2);
    const MsgClass *shortForm = withId(engine, 2012070600);
    EXPECT_EQ(shortForm->type, msgtype::kWarning);
    EXPECT_EQ(u8(shortForm->text), "Escaping to PHP with \"<?\" instead of \"<?php\" is generally not recommended and "
                                   "is less portable. This message is displayed only once.");
    EXPECT_EQ(shortForm->location.lineNum, 1);
    const MsgClass *equalsForm = withId(engine, 2012102500);
    EXPECT_EQ(equalsForm->type, msgtype::kMessage);
    EXPECT_EQ(equalsForm->location.lineNum, 4);
    EXPECT_TRUE(u8(equalsForm->text)
                    .ends_with("regardless of PHP's short_open_tag setting. This message is displayed "
                               "only once."));
}

// The hook receives the instruction without its angle brackets but with both question marks. It
// appends each one to $pis, so the joined list also proves the order of the calls.
TEST_F(XmlDeclarationTest, ProcessingInstructions)
{
    giveProgram(9, u"function onXMLPI_HTML() { $pis[] = $oxmlpi_pi; }");
    ValEngineClass &engine = open({u"<p>", u"  <?xml-stylesheet href=\"a.css\"?><?target data?>"});
    feed(engine);
    EXPECT_EQ(counter(engine, 13), 2);
    EXPECT_EQ(strings(engine, u"pis"), "?xml-stylesheet href=\"a.css\"?,?target data?");
    EXPECT_EQ(engine.eventContext, 8);
    ASSERT_NE(engine.extraLocations[3], nullptr);
    EXPECT_EQ(engine.extraLocations[3]->lineNum, 2);
    // Two spaces precede the tag, so "<" is at column 3 and the recorded place, column 4, is the
    // "?" after it. The second instruction on the same line does not replace this location.
    EXPECT_EQ(engine.extraLocations[3]->charNum, 4);

    // Without the event they are still counted and the first one located.
    giveProgram(9, u"");
    ValEngineClass &quiet = open({u"<?target data?>"});
    feed(quiet);
    EXPECT_EQ(counter(quiet, 13), 1);
    EXPECT_NE(quiet.extraLocations[3], nullptr);
    // The variable for the hook is not created when no function is there to receive it.
    EXPECT_EQ(quiet.findVariable(u"oxmlpi_pi"), nullptr);
}

// --- Whole documents: the XML cases keep the document with the engine's own checks.

class XmlDeclarationRunTest : public HtmlDocumentRunTest {};

// These cases go through a complete job, where the charset comes from a Content-Type header and
// not from a variable set by the test. The encoding findings must be the same as with the token
// handlers alone.
TEST_F(XmlDeclarationRunTest, DeclarationsInDocuments)
{
    const int32_t unknown =
        run({.jobFlags2 = 0x10, .lines = {u"<?xml version=\"1.0\" encoding=\"latin1\"?>", u"<p>x"}});
    EXPECT_EQ(findingWithId(unknown, kUnknownEncoding).text,
              "The value for the \"encoding\" attribute specifies an unrecognized encoding named \"latin1\".");

    const int32_t conflict = run({.jobFlags2 = 0x10,
                                  .lines = {u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", u"<p>x"},
                                  .headers = {u"Content-Type: text/html; charset=UTF-8"}});
    EXPECT_EQ(countWithId(conflict, kEncodingConflict), 1);
    EXPECT_EQ(findingWithId(conflict, kEncodingConflict).type, msgtype::kWarning);
    // The declaration and the header differ only in case, which must not count as a conflict.
    const int32_t same = run({.jobFlags2 = 0x10,
                              .lines = {u"<?xml version=\"1.0\" encoding=\"utf-8\"?>", u"<p>x"},
                              .headers = {u"Content-Type: text/html; charset=UTF-8"}});
    EXPECT_EQ(countWithId(same, kEncodingConflict), 0);

    // The failing program is given last so that the runs above are not affected by it.
    giveProgram(1, u"$x = 1 / 0;");
    const int32_t failing = run({.jobFlags2 = 0x10, .lines = {u"<?xml version=\"1.0\"?>", u"<p>x"}});
    bool reported = false;
    // The message is looked for by the beginning of its text, since its ending describes the
    // particular error and the job may have posted other findings as well.
    const MsgStoreW &messages = *resultObject(failing)->messages;
    for (int32_t i = 0; i < messages.count(); ++i)
        reported = reported || u8(messages.at(i)->text)
                                   .starts_with("The XML declaration tag name program generated an "
                                                "error while executing: ");
    EXPECT_TRUE(reported);
}

// Three blocks give one finding, yet the counter goes on to 3: the limit applies to the message,
// not to the counting.
TEST_F(XmlDeclarationRunTest, PhpShortTagsInDocuments)
{
    const int32_t result = run({.lines = {u"<p><? echo 1; ?>", u"<? echo 1; ?>", u"<? echo 1; ?>"}});
    EXPECT_EQ(countWithId(result, 2012070600), 1);
    EXPECT_EQ(intVariable(*engineOf(result), u"phpshorttagwarningmsgcount"), 3);
}

} // namespace
} // namespace vtl::test
