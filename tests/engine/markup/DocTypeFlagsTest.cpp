// DOCTYPE identification, the document-type flags, their change event, XML mode and the
// polyglot adjustment.
#include "engine/EngineTestUtil.h"
#include "messages/MsgClass.h"

namespace vtl::test {
namespace {

// Gives an engine document types by two routes, a declaration's text through identifyDocType and a
// flag word through setDocTypeFlags, and reads back the flag word and the modes derived from it.
// prepared() first sets the word 0x400 without an event, so tests start from a known state.
// Programs are handed over before prepared(); options and the media type are set after it, ahead
// of the flag call that acts on them.
class DocTypeTest : public EngineTest {
protected:
    ValEngineClass &prepared()
    {
        ValEngineClass &engine = prepare(newTextJob(6, {u"x"}));
        engine.setDocTypeFlags(0x400, false);
        return engine;
    }
};

TEST_F(DocTypeTest, DeclarationsGiveTheirFlags)
{
    // One engine takes all rows in turn, so each declaration has to replace what the last one
    // left. The XHTML 1.1 row turns XML mode on; the row after it, a keyword followed by white
    // space alone, must bring the flags back to 0 and the mode to false.
    ValEngineClass &engine = prepared();
    // In these rows 0x20 goes with XML mode and 0x40000 with the HTML5 family. HTML 4.01 Strict
    // gives 0x2 with 0x8000, HTML 4.0 Transitional 0x4 with 0x4000. Empty text gives 0x1, while a
    // keyword that names nothing gives 0.
    const struct {
        std::u16string_view text;
        uint32_t flags;
        bool xml, html5Family;
    } cases[] = {
        {u"!DOCTYPE html", 0x40000 | 0x100 | 0x10000, false, true},
        {u"!doctype   HTML\t", 0x40000 | 0x100 | 0x10000, false, true},
        {u"!DOCTYPE html SYSTEM \"about:legacy-compat\"", 0x40000 | 0x80000 | 0x100 | 0x10000, false, true},
        {u"!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\"",
         0x2 | 0x10 | 0x100 | 0x8000 | 0x10000, false, false},
        {u"!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\"", 0x4 | 0x10 | 0x100 | 0x4000 | 0x10000,
         false, false},
        {u"!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
         u"\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\"",
         0x2 | 0x20 | 0x80 | 0x100, true, false},
        {u"!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML Basic 1.1//EN\"", 0x20 | 0x100 | 0x200 | 0x400000, true, false},
        {u"!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML Basic 1.0//EN\"", 0x20 | 0x100 | 0x200 | 0x200000, true, false},
        {u"!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\"", 0x800 | 0x100 | 0x10000, false, false},
        {u"!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML 2.0//EN\"", 0x2000 | 0x100 | 0x10000, false, false},
        {u"!DOCTYPE html PUBLIC \"-//WAPFORUM//DTD XHTML Mobile 1.2//EN\"", 0x20 | 0x100 | 0x20000, true, false},
        // Letters in any case, and white space inside a part.
        {u"!doctype HTML public \"-//ietf//dtd html 3.0//en\"", 0x1000 | 0x100 | 0x10000, false, false},
        {u"!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 FRAMESET//EN\"", 0x8 | 0x10 | 0x100 | 0x4000 | 0x10000, false,
         false},
        {u"!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML\r\n   1.1//EN\"", 0x20 | 0x40 | 0x100, true, false},
        {u"!DOCTYPE \t ", 0, false, false},
        {u"", 0x1, false, false},
    };
    for (const auto &c : cases) {
        engine.identifyDocType(StrStoreW(c.text));
        EXPECT_EQ(engine.docTypeFlags(), c.flags) << u8(c.text);
        EXPECT_EQ(engine.xmlMode, c.xml) << u8(c.text);
        EXPECT_EQ(engine.xhtml, c.xml) << u8(c.text);
        EXPECT_EQ(engine.html5Family, c.html5Family) << u8(c.text);
        EXPECT_EQ(engine.docTypeText.view(), c.text);
    }
}

TEST_F(DocTypeTest, ChangedFlagsFireTheEventOnce)
{
    // Each call appends one entry, so the array's length counts the events and the entry shows
    // which word the program saw.
    giveProgram(9, u"function onDocTypeFlagsChange() { $seen[] = DocTypeFlags; }");
    ValEngineClass &engine = prepared();
    engine.identifyDocType(StrStoreW(u"!DOCTYPE html"));
    // Another spelling gives the same word, 0x50100, so no second event follows.
    engine.identifyDocType(StrStoreW(u"!DOCTYPE HTML"));
    // With false the word changes silently: 0x1000000 comes in, 0x40000 is added to it, and the
    // array keeps its single entry.
    engine.setDocTypeFlags(0x1000000, false);
    VariableStore *seen = engine.findVariable(u"seen");
    ASSERT_TRUE(seen && seen->isArray());
    ASSERT_EQ(seen->array()->count(), 1u);
    EXPECT_EQ(seen->getArrayItem(0)->readInt(), 0x50100);
    // AMP documents are HTML5 documents.
    EXPECT_EQ(engine.docTypeFlags(), 0x1040000u);
    EXPECT_TRUE(engine.html5Family);
}

TEST_F(DocTypeTest, FailingEventIsReported)
{
    giveProgram(9, u"function onDocTypeFlagsChange() { $x = 1 / 0; }");
    ValEngineClass &engine = prepared();
    engine.identifyDocType(StrStoreW(u"!DOCTYPE html"));
    ASSERT_EQ(engine.result->messages->count(), 1);
    EXPECT_EQ(u8(engine.result->messages->at(0)->text),
              "The onDocTypeFlagsChange() function generated an error while executing: 2012051803: division by 0 "
              "(zero)");
    EXPECT_EQ(engine.docTypeFlags(), 0x50100u) << "the new flags stand";
}

TEST_F(DocTypeTest, XmlModeOfHtml5Documents)
{
    // Option 0 follows the media type, in any letter case; 2 means XML unless the type is
    // text/html; 3 means XML and polyglot even for text/html. The rows for 1 and 4 stay out of XML
    // mode, 4 even against application/xhtml+xml.
    const struct {
        uint32_t option;
        const char16_t *mediaType; // null: no HTTP media type
        bool xml, polyglot;
    } cases[] = {
        {0, u"application/xhtml+xml", true, false},
        {0, u"image/SVG+XML", true, false},
        {0, u"text/html", false, false},
        {2, u"text/html", false, false},
        {2, nullptr, true, false},
        {2, u"", true, false},
        {1, nullptr, false, false},
        {3, u"text/html", true, true},
        {3, nullptr, true, true},
        {4, u"application/xhtml+xml", false, false},
    };
    for (const auto &c : cases) {
        // Each row needs a new engine: a media type set by an earlier row would otherwise still be
        // there for the null rows.
        ValEngineClass &engine = prepared();
        setHtml5DoctypeOption(engineOptions(engine), c.option);
        if (c.mediaType)
            engine.setStringVariable(u"httpheadermimetype", c.mediaType);
        engine.setDocTypeFlags(0x40000 | 0x100, true);
        EXPECT_EQ(engine.xmlMode, c.xml) << c.option << " " << (c.mediaType ? u8(c.mediaType) : "none");
        EXPECT_EQ(engine.isPolyglotDocument(), c.polyglot) << c.option;
    }
}

TEST_F(DocTypeTest, PolyglotOptionsChangeOnce)
{
    ValEngineClass &engine = prepared();
    setHtml5DoctypeOption(engineOptions(engine), 3);
    // The three options start opposite to what the adjustment makes of them, so a missed change
    // shows.
    engine.setOption(optflag::kReferencesInValues, false);
    engine.setOption(optflag::kIgnoreTagsWithColons, true);
    engine.setOption(optflag::kMultiLineQuotes, true);
    engine.setDocTypeFlags(0x400 | 0x100, true);
    EXPECT_FALSE(engine.isPolyglotDocument()) << "no HTML5 level yet";
    EXPECT_FALSE(engine.option(optflag::kReferencesInValues));

    // 0x40000 arrives with option 3 already set, and this makes the document polyglot and turns
    // the three options over.
    engine.setDocTypeFlags(0x40000, true);
    EXPECT_TRUE(engine.isPolyglotDocument());
    EXPECT_TRUE(engine.option(optflag::kReferencesInValues));
    EXPECT_FALSE(engine.option(optflag::kIgnoreTagsWithColons));
    EXPECT_FALSE(engine.option(optflag::kMultiLineQuotes));

    engine.setOption(optflag::kReferencesInValues, false);
    // 0x140000 differs from the word given before, so the flags really change, yet the option
    // undone by hand stays off.
    engine.setDocTypeFlags(0x140000, true);
    EXPECT_FALSE(engine.option(optflag::kReferencesInValues)) << "made once per engine";
    EXPECT_TRUE(engine.xmlMode);
}

} // namespace
} // namespace vtl::test
