// Comments, DOCTYPE declarations, the directives written in comments and conditional comments.
#include "engine/HtmlDocumentTestUtil.h"

#include "core/StringArrayStore.h"
#include "platform/xml/QzNodeClassW.h"

namespace vtl::test {
namespace {

// Opens short documents, feeds them through the engine and compares the message ids, counters and
// script variables that comments and DOCTYPE declarations leave behind. Most tests go through open
// and feed on one engine; two call a handler directly on a token or tree prepared by hand, and the
// last class runs whole jobs and reads their results. Programs are handed over before a document
// is opened, while engine options are set between open and feed. Positions mostly count from the
// character after the opening "<", because the token text starts there.
constexpr int32_t kMisplacedDoctype = 2019070540;
constexpr int32_t kExtraDoctype = 2019070505;

class CommentDoctypeTest : public HtmlDocumentTest {};

TEST_F(CommentDoctypeTest, DoctypePlace)
{
    // The last column lists every message id in order, so an empty string demands silence. A
    // DOCTYPE that follows an earlier one is reported as extra even behind a tag; the misplaced
    // message is for a first DOCTYPE that comes too late.
    const struct {
        const char *name;
        std::initializer_list<std::u16string_view> lines;
        const char *ids;
    } cases[] = {
        {"first", {u"<!DOCTYPE html>", u"<html>"}, ""},
        {"after XML declaration and comment", {u"<?xml version=\"1.0\"?><!-- c --><!DOCTYPE html>"}, ""},
        {"after html", {u"<html><!DOCTYPE html>"}, "2019070540"},
        {"second", {u"<!DOCTYPE html>", u"<!DOCTYPE html>"}, "2019070505"},
        {"second after a tag", {u"<!DOCTYPE html><p><!DOCTYPE html>"}, "2019070505"},
        {"third", {u"<!DOCTYPE html><!DOCTYPE html><!DOCTYPE html>"}, "2019070505 2019070505"},
    };
    for (const auto &c : cases) {
        ValEngineClass &engine = open(c.lines);
        feed(engine);
        EXPECT_EQ(ids(engine), c.ids) << c.name;
    }
    // Text that opens no element (HTML 4.01) does not count.
    ValEngineClass &text = open({u"x<!DOCTYPE html>"}, kHtml401Strict);
    feed(text);
    // Asks for this one id instead of an empty list, because in HTML 4.01 the loose text brings a
    // message of its own.
    EXPECT_EQ(withId(text, kMisplacedDoctype), nullptr);
}

TEST_F(CommentDoctypeTest, DoctypeMessageTextsAndQuotedLines)
{
    ValEngineClass &misplaced = open({u"<html>", u"<!DOCTYPE html>"});
    feed(misplaced);
    const MsgClass *m = withId(misplaced, kMisplacedDoctype);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->type, msgtype::kError);
    EXPECT_EQ(m->location.lineNum, 2);
    EXPECT_EQ(u8(m->text),
              "Found a misplaced document type declaration (<!DOCTYPE ... >). The DOCTYPE should normally be the "
              "first line of the document. An exception is for XML based documents where the first line is normally "
              "the XML declaration (<?xml ... >) and the second line is the document type declaration.");

    ValEngineClass &extra = open({u"<!DOCTYPE html>", u"<!DOCTYPE html>"});
    feed(extra);
    ASSERT_NE(withId(extra, kExtraDoctype), nullptr);
    EXPECT_EQ(u8(withId(extra, kExtraDoctype)->text),
              "Found an extra document type declaration (<!DOCTYPE ... >). Every HTML and XHTML document should have "
              "one and only one document type declaration.");

    // With job flag 2000 mask 0x10000 the two lines before the declaration's line are quoted.
    ValEngineClass &quoted = open({u"<html>", u"<p>", u"three", u"four", u"<!DOCTYPE html>"}, kHtml5Doc, 0x10000);
    feed(quoted);
    ASSERT_NE(withId(quoted, kMisplacedDoctype), nullptr);
    EXPECT_TRUE(u8(withId(quoted, kMisplacedDoctype)->text)
                    .ends_with(" declaration. More: Source (line 3): \"three\", source (line 4): \"four\"."));

    ValEngineClass &lineOne = open({u"<html><!DOCTYPE html>"}, kHtml5Doc, 0x10000);
    feed(lineOne);
    ASSERT_NE(withId(lineOne, kMisplacedDoctype), nullptr);
    EXPECT_TRUE(u8(withId(lineOne, kMisplacedDoctype)->text).ends_with("type declaration."));

    // A line longer than 2047 characters is left out.
    const std::u16string longLine(2048, u'x');
    ValEngineClass &longer = open({u"<html>", u"<p>", longLine, u"four", u"<!DOCTYPE html>"}, kHtml5Doc, 0x10000);
    feed(longer);
    ASSERT_NE(withId(longer, kMisplacedDoctype), nullptr);
    EXPECT_TRUE(u8(withId(longer, kMisplacedDoctype)->text).ends_with(" More: Source (line 4): \"four\"."));
}

TEST_F(CommentDoctypeTest, DoctypeProgramAndItsVariable)
{
    // The program in slot 0 runs for a DOCTYPE and reads the declaration without its angle
    // brackets. The double blank, and the line end with the three blanks after it, each shrink to
    // one blank, and the blanks before ">" are gone.
    giveProgram(0, u"$seen = $doctypestring;");
    ValEngineClass &engine = open({u"<!DOCTYPE  HTML PUBLIC", u"   \"-//W3C//DTD HTML 4.01//EN\"  >"});
    feed(engine);
    EXPECT_EQ(textVariable(engine, u"seen"), "!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\"");
    EXPECT_EQ(counter(engine, 0), 1);
    // The tree files a DOCTYPE under comments, apart from the engine's own counter 0 for
    // declarations.
    EXPECT_EQ(engine.structure()->counter(StructureItem::kComment), 1);

    // A division by zero makes the program fail while running, which must end in message 431
    // naming the program.
    giveProgram(0, u"$x = 1 / 0;");
    ValEngineClass &failing = open({u"<!DOCTYPE html>"});
    feed(failing);
    ASSERT_NE(withId(failing, 431), nullptr);
    EXPECT_TRUE(u8(withId(failing, 431)->text)
                    .starts_with("The DOCTYPE tag name program generated an error while "
                                 "executing: "));
}

TEST_F(CommentDoctypeTest, CommentsAreCountedAndChecked)
{
    ValEngineClass &engine = open({u"<!-- a --><!ELEMENT x - - (y)><!-- b -->"});
    setEngineOption(engine, 1000, 0x4, true);
    feed(engine);
    // The ELEMENT declaration counts as a comment too, in the engine as well as in the tree,
    // although it is the one that gets reported.
    EXPECT_EQ(counter(engine, 4), 3);
    EXPECT_EQ(engine.structure()->counter(StructureItem::kComment), 3);
    // Only the declaration that is no comment is reported.
    ASSERT_NE(withId(engine, 87), nullptr);
    // The first comment fills characters 1 to 10, the "<" of the declaration is character 11, and
    // its text starts at 12.
    EXPECT_EQ(withId(engine, 87)->location.charNum, 12);
    EXPECT_EQ(u8(withId(engine, 87)->text), "Comments must begin with '<!--' and end with '-->'.");
    ValEngineClass &off = open({u"<!ELEMENT x - - (y)>"});
    setEngineOption(off, 1000, 0x4, false);
    feed(off);
    EXPECT_EQ(withId(off, 87), nullptr);
    EXPECT_EQ(engine.variableText(u"commentstring"), nullptr) << "no program and no event: not set";
}

TEST_F(CommentDoctypeTest, CommentProgramAndEvents)
{
    // Slot 2 is the program run for each comment, while slot 9 holds functions called as events.
    // Three separate arrays show which of them saw which comment.
    giveProgram(2, u"$programSaw[] = $commentstring;");
    giveProgram(9, u"function onCommentHTML() { $all[] = $commentstring; }\n"
                   u"function onCommentHTML_VTL() { $vtl[] = $commentstring; }");
    ValEngineClass &engine = open({u"<!-- a --><!--VTLX--><!--vtlx-->"});
    feed(engine);
    EXPECT_EQ(strings(engine, u"programSaw"), "!-- a --,!--VTLX--,!--vtlx--");
    EXPECT_EQ(strings(engine, u"all"), "!-- a --,!--VTLX--,!--vtlx--");
    // The second event is raised for comments starting with VTL in capitals, so "vtlx" reaches the
    // general event and the program but not this one.
    EXPECT_EQ(strings(engine, u"vtl"), "!--VTLX--");

    giveProgram(2, u"$x = 1 / 0;");
    ValEngineClass &failing = open({u"<!-- a -->"});
    feed(failing);
    ASSERT_NE(withId(failing, 435), nullptr);
    EXPECT_TRUE(u8(withId(failing, 435)->text).starts_with("The comment tag name program generated an error"));
}

TEST_F(CommentDoctypeTest, IgnoreDocumentDirective)
{
    ValEngineClass &engine = open({u"x<!--vtlignoredoc--><p>y"}, kHtml401Strict);
    // Gives the engine something collected before the directive is met; the last check shows that
    // the directive discards it.
    engine.findOrAddVariable(u"links")->appendArrayString(StrStoreW(u"a.html"));
    feed(engine);
    // The text before it was reported, then taken back with everything else.
    EXPECT_EQ(ids(engine), "2017071200");
    const MsgClass *m = withId(engine, 2017071200);
    EXPECT_EQ(u8(m->text), "Ignoring document because <!--vtlignoredoc--> comment found.");
    EXPECT_EQ(m->type, msgtype::kMessage);
    // The text "x" is character 1 and the "<" is 2, so the comment's text starts at 3.
    EXPECT_EQ(m->location.charNum, 3);
    // The stop bit ends the reading, and the store's flag guards the emptied list against ordinary
    // messages that might still follow.
    EXPECT_TRUE(engine.stateWord & enginestate::kStop);
    EXPECT_TRUE(engine.store()->storeFlags & MsgStoreW::kForcedOnly);
    EXPECT_FALSE(engine.findVariable(u"links")->isDefined());

    // Any other spelling is an ordinary comment.
    for (std::u16string_view line : {u"<!--vtlignoredoc -->", u"<!--VTLIGNOREDOC-->", u"<!-- vtlignoredoc-->"}) {
        // A blank or capitals are enough to make the directive ineffective: the engine does not
        // stop and the comment is counted like any other.
        ValEngineClass &other = open({line});
        feed(other);
        EXPECT_FALSE(other.stateWord & enginestate::kStop) << u8(StrStoreW(line));
        EXPECT_EQ(counter(other, 4), 1);
    }
}

TEST_F(CommentDoctypeTest, SpellingRegions)
{
    ValEngineClass &alone = open({u"<!--/vtlignorespelling-->"});
    feed(alone);
    ASSERT_EQ(ids(alone), "2016062300");
    EXPECT_EQ(withId(alone, 2016062300)->type, msgtype::kWarning);
    EXPECT_EQ(u8(withId(alone, 2016062300)->text),
              "No matching <!--vtlignorespelling--> comment was found for this <!--/vtlignorespelling--> comment.");
    EXPECT_EQ(alone.ignoreSpellingSection, 0);

    ValEngineClass &nested = open({u"<!--vtlignorespelling--><!--vtlignorespelling--><!--/vtlignorespelling-->"});
    feed(nested);
    // The field counts depth: two starts and one end leave 1, and a region still open at the end
    // of the document brings no message.
    EXPECT_EQ(nested.ignoreSpellingSection, 1);
    EXPECT_EQ(ids(nested), "");

    ValEngineClass &closed =
        open({u"<!--vtlignorespelling--><!--vtlignorespelling--><!--/vtlignorespelling--><!--/vtlignorespelling-->"
              u"<!--/vtlignorespelling-->"});
    feed(closed);
    // Two starts meet three ends. The third end finds the count at 0, is reported, and does not
    // push it below zero.
    EXPECT_EQ(closed.ignoreSpellingSection, 0);
    EXPECT_EQ(ids(closed), "2016062300");
}

TEST_F(CommentDoctypeTest, IgnoreWordsDirective)
{
    // Commas and blanks separate the words, and the empty entry between two commas is dropped. The
    // second directive adds to the list instead of replacing it, and its word may follow the
    // keyword without a blank. Capitals are kept as written.
    ValEngineClass &engine = open({u"<!--vtlignorewords Foo, bar,,baz-->", u"<!--vtlignorewordsqux-->"});
    feed(engine);
    ASSERT_NE(engine.spellIgnoreWords, nullptr);
    StrStoreW joined;
    engine.spellIgnoreWords->join(joined, u'|');
    EXPECT_EQ(u8(joined), "Foo|bar|baz|qux");
}

TEST_F(CommentDoctypeTest, IgnoreRegionBecomesTags)
{
    // The result tells the caller what the comment became: 1 for a start tag, 2 for an end tag and
    // 0 if it stays a comment. As with the other directives, the spelling must match exactly.
    const struct {
        std::u16string_view line;
        int result;
        const char *text;
    } cases[] = {
        {u"<!--vtlignore-->", 1, "vtlignore"},
        {u"<!--/vtlignore-->", 2, "/vtlignore"},
        {u"<!--VTLIGNORE-->", 0, "!--VTLIGNORE--"},
        {u"<!--vtlignore -->", 0, "!--vtlignore --"},
    };
    for (const auto &c : cases) {
        ValEngineClass &engine = open({u"ab", c.line});
        ASSERT_TRUE(engine.nextHtmlToken());
        ASSERT_TRUE(engine.nextHtmlToken());
        engine.token->markupCursor = engine.token->text.getString();
        // A recognisable value that shows whether the conversion touches the field: the end form
        // sets it to 0, the start form leaves the 7.
        engine.token->dispatchedKind = 7;
        EXPECT_EQ(engine.convertIgnoreDirective(), c.result) << c.text;
        EXPECT_EQ(u8(engine.token->text), c.text);
        // The conversion replaces the token's text, so the cursor has to be moved to the new
        // start; otherwise it would point into text that is no longer the token's.
        EXPECT_EQ(engine.token->markupCursor, engine.token->text.getString());
        if (c.result == 0)
            continue;
        EXPECT_TRUE(engine.token->flags & HtmlTokenClass::kFromIgnoreComment);
        EXPECT_EQ(engine.token->dispatchedKind, c.result == 2 ? 0 : 7);
        LocationRecord where;
        engine.token->text.getLocation(where, 0, 0);
        EXPECT_EQ(where.lineNum, 2);
        // The shortened text keeps its place in the source: "<!--" takes up characters 1 to 4, so
        // the keyword is still found at 5 and later messages point at the right spot.
        EXPECT_EQ(where.charNum, 5);
    }
    // Through the comment handler the start form asks to be dispatched again.
    ValEngineClass &engine = open({u"<!--vtlignore-->"});
    ASSERT_TRUE(engine.nextHtmlToken());
    engine.token->markupCursor = engine.token->text.getString();
    EXPECT_EQ(engine.processMarkupDeclaration(), 1);
    // A comment turned into a tag must not be counted as a comment as well.
    EXPECT_EQ(counter(engine, 4), 0);
}

TEST_F(CommentDoctypeTest, ConditionalComments)
{
    // The last two columns are the openings left without an end and the openings seen in all. With
    // two openings and three ends, the third end is reported and the depth stays at 0. An end
    // marker is reported only when the document had a conditional comment before it; in an AMP
    // document every opening is reported.
    const struct {
        const char *name;
        std::initializer_list<std::u16string_view> lines;
        uint32_t docType;
        const char *ids;
        int32_t depth;
        int32_t total;
    } cases[] = {
        {"closed in one", {u"<!--[if IE]>x<![endif]-->"}, kHtml5Doc, "", 0, 1},
        {"nested and closed", {u"<!--[if IE]><![if !IE]>x<![endif]><![endif]-->"}, kHtml5Doc, "", 0, 2},
        {"one end too many",
         {u"<!--[if IE]><![if !IE]><![endif]><![endif]><![endif]-->"},
         kHtml5Doc,
         "2014020300",
         0,
         2},
        {"end in a later comment", {u"<!--[if IE]>", u"-->x<!--<![endif]-->"}, kHtml5Doc, "", 0, 1},
        {"nested opening outside a conditional comment is not one",
         {u"<!--[if IE]><![endif]--><!--<![if x]>-->"},
         kHtml5Doc,
         "",
         0,
         1},
        {"end marker without any conditional comment", {u"<!--<![endif]-->"}, kHtml5Doc, "", 0, 0},
        {"stray end after one", {u"<!--[if IE]><![endif]--><!--<![endif]-->"}, kHtml5Doc, "2014020300", 0, 1},
        {"AMP document", {u"<!--[if IE]><![if x]><![endif]><![endif]-->"}, 0x1000400, "2016072812 2016072812", 0, 2},
    };
    for (const auto &c : cases) {
        ValEngineClass &engine = open(c.lines, c.docType);
        feed(engine);
        EXPECT_EQ(ids(engine), c.ids) << c.name;
        EXPECT_EQ(engine.openConditionalComments, c.depth) << c.name;
        EXPECT_EQ(engine.conditionalCommentCount, c.total) << c.name;
    }
    ValEngineClass &engine = open({u"<!--[if IE]><![endif]><![endif]-->"});
    feed(engine);
    const MsgClass *stray = withId(engine, 2014020300);
    ASSERT_NE(stray, nullptr);
    // The opening fills characters 1 to 12 and its own end 13 to 22, so the surplus end begins at
    // 23. The length of 9 reaches up to its "]".
    EXPECT_EQ(stray->location.charNum, 23);
    EXPECT_EQ(stray->location.charLength, 9);
    EXPECT_EQ(stray->type, msgtype::kError);
    ASSERT_NE(engine.firstConditionalCommentLocation, nullptr);
    // The place of the first opening is kept for the whole document, counted from the character
    // after "<".
    EXPECT_EQ(engine.firstConditionalCommentLocation->charNum, 2);
}

TEST_F(CommentDoctypeTest, PageClassComments)
{
    ValEngineClass &engine =
        open({u"<!--VTLCLF20_CONTENTPAGE--><!--VTLCLF20_WELCOMEPAGE--><!--VTLCLF_FRENCHLANG--><!--VTLCLF20_OTHER-->"});
    // The page class comments are recognised only with this mask on; the second half of the test
    // leaves it alone and finds neither message nor variable.
    setEngineOption(engine, 1021, 0x20, true);
    feed(engine);
    // Four comments give three messages, because the last one names no page class that is known
    // and stays an ordinary comment.
    EXPECT_EQ(engine.store()->count(), 3);
    ASSERT_NE(withId(engine, 2009081000), nullptr);
    ASSERT_NE(withId(engine, 2009081001), nullptr);
    ASSERT_NE(withId(engine, 2009081002), nullptr);
    // The first comment is 27 characters long, so the second opens at 28 and its text starts at
    // 29.
    EXPECT_EQ(withId(engine, 2009081002)->location.charNum, 29);
    EXPECT_EQ(u8(withId(engine, 2009081000)->text),
              "A special comment was found to indicate that this is a content page. [Part 3, R2]");
    EXPECT_EQ(u8(withId(engine, 2009081001)->text),
              "A special comment was found to indicate that this page's language is French.");
    EXPECT_EQ(withId(engine, 2009081002)->type, msgtype::kError);
    EXPECT_EQ(intVariable(engine, u"clfcontentpage"), 1);
    EXPECT_EQ(intVariable(engine, u"clfwelcomepage"), 1);
    // Both page type comments raise this variable, so 2 shows that the document declares itself a
    // content page and a welcome page at once. The welcome page message, which comes second, is an
    // error.
    EXPECT_EQ(intVariable(engine, u"clfpagetypeset"), 2);
    EXPECT_EQ(intVariable(engine, u"clflangfrench"), 1);
    EXPECT_EQ(intVariable(engine, u"clflangset"), 1);

    // Without option 1021 mask 0x20 they are ordinary comments.
    ValEngineClass &off = open({u"<!--VTLCLF20_CONTENTPAGE-->"});
    feed(off);
    EXPECT_EQ(ids(off), "");
    EXPECT_EQ(off.findVariable(u"clfcontentpage"), nullptr);
}

TEST_F(CommentDoctypeTest, NoteOnEndTagInsideAnAttributeValue)
{
    ValEngineClass &engine = open({u""});
    // The tree is built by hand, so the note is tested without a parser having to cope with the
    // stray end tag in the value.
    QzNodeClassW *div = engine.structure()->addChildElement(u"div", 0);
    QzNodeClassW *a = div->addChildElement(u"a", 0);
    a->addAttribute(u"title", u"x</div>");
    // Record 1 belongs to the attribute just added; the line and character given here are what the
    // note must quote.
    a->element()->record(1)->setLocation(LocationRecord(-1, 4, 17));
    StrStoreW note;
    engine.noteEndTagInAttributeValue(note, 69, div);
    EXPECT_EQ(u8(note), "Note: The end tag may be misplaced in the \"a\" element's value for the \"title\" attribute, "
                        "which starts in line 4 at character 17 (is there a quoting error?).");
    // With another number, or asked about the "a" element instead of the div, there is nothing to
    // note. The string still holds the earlier note at this point, so the empty result shows that
    // the call clears it.
    engine.noteEndTagInAttributeValue(note, 70, div);
    EXPECT_EQ(u8(note), "");
    engine.noteEndTagInAttributeValue(note, 69, a);
    EXPECT_EQ(u8(note), "");
}

// --- Whole documents

class CommentDoctypeRunTest : public HtmlDocumentRunTest {};

TEST_F(CommentDoctypeRunTest, DoctypesInDocuments)
{
    // The number that run returns stands for the finished job, and the helpers look up its
    // messages by it.
    EXPECT_EQ(countWithId(run({.lines = {u"<html>", u"<!DOCTYPE html>"}}), kMisplacedDoctype), 1);
    EXPECT_EQ(countWithId(run({.lines = {u"<!DOCTYPE html>", u"<html>", u"<!DOCTYPE html>"}}), kExtraDoctype), 1);
    EXPECT_EQ(documentIds(run({.lines = {u"<!-- first -->", u"<!DOCTYPE html>", u"<html>"}})), "");

    // The same quotation as in DoctypeMessageTextsAndQuotedLines, with the mask now passed as a
    // job flag through a complete run.
    const int32_t quoted = run({.jobFlags = 0x10000, .lines = {u"<html>", u"<body>", u"c", u"d", u"<!DOCTYPE html>"}});
    EXPECT_TRUE(findingWithId(quoted, kMisplacedDoctype)
                    .text.ends_with(" More: Source (line 3): \"c\", source (line 4): \"d\"."))
        << findingWithId(quoted, kMisplacedDoctype).text;
}

TEST_F(CommentDoctypeRunTest, DirectivesInDocuments)
{
    const int32_t ignored = run({.lines = {u"</ p><!--vtlignoredoc-->", u"<p>x"}});
    const MsgStoreW &messages = *resultObject(ignored)->messages;
    // The directive's own message is the single one left in the finished result, although a
    // malformed end tag stands before it and more markup follows. The assertion also protects the
    // access to the first message below.
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.at(0)->msgId, 2017071200);

    const int32_t spelling = run({.lines = {u"<!--/vtlignorespelling-->"}});
    EXPECT_EQ(documentIds(spelling), "2016062300");
    EXPECT_EQ(findingWithId(spelling, 2016062300).type, msgtype::kWarning);
}

} // namespace
} // namespace vtl::test
