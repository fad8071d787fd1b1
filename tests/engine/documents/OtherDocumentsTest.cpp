// Text lists of links, links in plain text, JavaScript and CSS documents.
#include "engine/EngineTestUtil.h"

namespace vtl::test {
namespace {

using OtherDocumentsTest = EngineTest;

TEST_F(OtherDocumentsTest, TextListsOfLinks)
{
    // The marker on the first line decides how plain words are treated: with it "index.html" and
    // "about" are both added, without it both are refused. The marker line itself is in neither
    // count, while a blank line after it counts as not added.
    const struct {
        const char *what;
        std::initializer_list<std::u16string_view> lines;
        const char *comment;
        // The added links joined by commas; "missing" is the answer expected when no link was
        // added. An address that already begins with "mailto:" is added as it is and not counted
        // as prepended, so the e-mail case has 2 links but 1 prepended line.
        const char *links;
    } cases[] = {
        {"declared list of words",
         {u"VTLJOBTYPELINKCHECKTEXTLIST", u"index.html", u"about"},
         "This document appears to be a text list of links to check. 2 links added; 0 lines not added.",
         "index.html,about"},
        {"words without the marker",
         {u"index.html", u"about"},
         "This document appears to be a text list of links to check. 0 links added; 2 lines not added.",
         "missing"},
        {"schemes in any case",
         {u"HTTPS://a.example/", u"ftp:x", u"news:y"},
         "This document appears to be a text list of links to check. 2 links added; 1 line not added.",
         "HTTPS://a.example/,ftp:x"},
        {"e-mail addresses",
         {u"someone@example.org", u"mailto:other@example.org", u"no-at.example"},
         "This document appears to be a text list of links to check. 2 links added; 1 line not added; 1 line "
         "prepended with \"mailto:\".",
         "mailto:someone@example.org,mailto:other@example.org"},
        {"blank line in a declared list",
         {u"VTLJOBTYPELINKCHECKTEXTLIST", u"", u"a@b.c", u"d@e.f"},
         "This document appears to be a text list of links to check. 2 links added; 1 line not added; 2 lines "
         "prepended with \"mailto:\".",
         "mailto:a@b.c,mailto:d@e.f"},
    };
    for (const auto &c : cases) {
        const int32_t result = run({.type = 15, .lines = c.lines});
        EXPECT_EQ(findingWithId(result, 2008010700).text, c.comment) << c.what;
        EXPECT_EQ(strings(*engineOf(result), u"links"), c.links) << c.what;
    }

    // Each entry is placed on its line, for what the host says of it; a capital letter in the
    // scheme draws no letter-case note, which is for links written in markup.
    const int32_t placed =
        run({.type = 15,
             .lines = {u"VTLJOBTYPELINKCHECKTEXTLIST", u"", u"HTTPS://a.example/", u"someone@example.org", u"about"}});
    EXPECT_EQ(strings(*engineOf(placed), u"links"), "HTTPS://a.example/,mailto:someone@example.org,about");
    EXPECT_EQ(strings(*engineOf(placed), u"links_line"), "3,4,5");
    EXPECT_EQ(strings(*engineOf(placed), u"links_char"), "1,1,1");
    EXPECT_EQ(countWithId(placed, 2016071401), 0);
}

TEST_F(OtherDocumentsTest, LinksFoundInText)
{
    const int32_t result = run(
        {.lines = {u"VTLJOBTYPELINKCHECKTEXTRANDOM", u"see http://a.example/x?q=1 and HTTPS://b.example/y.",
                   u"bare http:// here, (https://c.example/z) and ftp://d", u"no links", u"http://e.example/#a#b"}});
    ValEngineClass &engine = *engineOf(result);
    EXPECT_EQ(engine.docKind, dockind::kRandomTextLinks);
    EXPECT_EQ(strings(engine, u"links"),
              "http://a.example/x?q=1,HTTPS://b.example/y,https://c.example/z,http://e.example/#a");
    EXPECT_EQ(strings(engine, u"linkstypes"), "link in text,link in text,link in text,link in text");
    EXPECT_EQ(strings(engine, u"links_line"), "2,2,3,5");
    EXPECT_EQ(strings(engine, u"links_char"), "5,32,21,1");
    EXPECT_EQ(countWithId(result, 2016071401), 0) << "no letter-case note for HTTPS:";
    EXPECT_EQ(findingWithId(result, 2013081201).text, "Checking detectable links in this document. 4 links detected.");

    // Here the type is given as 6 and the marker still leads to the link search. A single link
    // also checks the singular wording.
    const int32_t one = run({.type = 6, .lines = {u"VTLJOBTYPELINKCHECKTEXTRANDOM", u"http://only.example"}});
    EXPECT_EQ(findingWithId(one, 2013081201).text, "Checking detectable links in this document. 1 link detected.");
}

TEST_F(OtherDocumentsTest, JavaScriptDocuments)
{
    const int32_t result = run({.type = 14, .lines = {u"var a = 1;"}});
    const ListedFinding note = findingWithId(result, 2007080901);
    EXPECT_EQ(note.type, msgtype::kComment);
    EXPECT_EQ(note.text, "JavaScript document detected.");
    // This bit tells the two JavaScript tests apart: it is set when the entry is taken and stays
    // clear when the entry is skipped.
    EXPECT_TRUE(engineOf(result)->stateWord & enginestate::kLintWholeDocument);
    EXPECT_TRUE(engineOf(result)->stateWord & enginestate::kSummaryWritten);
}

TEST_F(OtherDocumentsTest, JavaScriptEntryCanBeSkipped)
{
    // Both functions append to $log, so the log shows that validation began and ended although the
    // step between them was left out.
    giveProgram(9, u"function onStartValidation() { $log[] = \"start\"; }\n"
                   u"function onEndedValidation() { $log[] = \"ended\"; }");
    // The engine is prepared and validated in separate steps because the flag has to be set in
    // between, before validate() looks at it.
    ValEngineClass &engine = prepare(newTextJob(14, {u"var a = 1;"}));
    // A compiled-in check may keep the document from the JavaScript entry; it still finishes.
    engine.stateWord |= enginestate::kNoJavaScriptEntry;
    EXPECT_EQ(engine.validate(), 0);
    EXPECT_EQ(engine.docKind, dockind::kJavaScript);
    // The kind is still JavaScript, but the detection note belongs to the skipped entry and must
    // not appear.
    EXPECT_EQ(countWithId(engine.jobArgs.resultHandle, 2007080901), 0);
    EXPECT_FALSE(engine.stateWord & enginestate::kLintWholeDocument);
    EXPECT_EQ(strings(engine, u"log"), "start,ended");
}

TEST_F(OtherDocumentsTest, StyleSheetNotes)
{
    EXPECT_EQ(findingWithId(run({.type = 10, .lines = {u"p {}"}}), 2002072600).text, "CSS document detected.");
    // The flag 0x200 exchanges the note for one with another id and a "[PARTIAL]" prefix. The
    // ordinary note must then be gone, not stand beside it.
    const int32_t partial = run({.type = 10, .jobFlags2 = 0x200, .lines = {u"p {}"}});
    EXPECT_EQ(findingWithId(partial, 2018083102).text, "[PARTIAL] CSS document detected.");
    EXPECT_EQ(countWithId(partial, 2002072600), 0);
}

} // namespace
} // namespace vtl::test
