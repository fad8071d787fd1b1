// Text lists of links, links in plain text, JavaScript and CSS documents, and the links table.
#include "EngineTestUtil.h"

namespace vtl::test {
namespace {

using OtherDocumentsTest = EngineTest;

TEST_F(OtherDocumentsTest, TextListsOfLinks)
{
    // The marker line itself is not counted: the declared list has three lines but reports 2 links
    // added and 0 lines not added. A blank line after the marker does count, so the last case
    // reports 2 added, 1 not added and 2 prepended.
    const struct {
        const char *what;
        std::initializer_list<std::u16string_view> lines;
        const char *comment;
        // The stored links joined with commas; the expected text is "missing" when no line was
        // accepted.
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
}

TEST_F(OtherDocumentsTest, LinksFoundInText)
{
    const int32_t result =
        run({.lines = {u"VTLJOBTYPELINKCHECKTEXTRANDOM", u"see http://a.example/x?q=1 and HTTPS://b.example/y.",
                       u"bare http:// here, (https://c.example/z) and ftp://d", u"no links", u"http://e.example/#a#b"}});
    ValEngineClass &engine = *engineOf(result);
    EXPECT_EQ(engine.docKind, dockind::kRandomTextLinks);
    EXPECT_EQ(strings(engine, u"links"),
              "http://a.example/x?q=1,HTTPS://b.example/y,https://c.example/z,http://e.example/#a");
    EXPECT_EQ(strings(engine, u"linkstypes"), "link in text,link in text,link in text,link in text");
    EXPECT_EQ(findingWithId(result, 2013081201).text, "Checking detectable links in this document. 4 links detected.");

    const int32_t one = run({.type = 6, .lines = {u"VTLJOBTYPELINKCHECKTEXTRANDOM", u"http://only.example"}});
    EXPECT_EQ(findingWithId(one, 2013081201).text, "Checking detectable links in this document. 1 link detected.");
}

TEST_F(OtherDocumentsTest, LinksTableRows)
{
    // The engine is prepared but not run, so the rows checked below come from the direct addLink
    // calls alone.
    ValEngineClass &engine = prepare(newTextJob(6, {u"x"}));
    StrStoreW first(u"a.html"), second(u" b.html"), empty;
    AddLinkArgsClass args;
    // The arguments hold a plain pointer to a local string, so the string has to outlive the call.
    args.link = &first;
    args.linkType = u"a href";
    args.flags = 0x2 | 0x20;
    args.location = std::make_unique<LocationRecord>(6, 3, 9);
    EXPECT_EQ(engine.addLink(args), 0);
    AddLinkArgsClass plain;
    plain.link = &second;
    plain.expectedMediaType = std::make_unique<VariableStore>();
    plain.expectedMediaType->setString(std::u16string_view(u"text/css"));
    EXPECT_EQ(engine.addLink(plain), 0);
    AddLinkArgsClass nothing;
    // A missing link and an empty one both return 1 and leave the table as it was; the row checks
    // below still find two links.
    EXPECT_EQ(engine.addLink(nothing), 1);
    nothing.link = &empty;
    EXPECT_EQ(engine.addLink(nothing), 1);

    // The blank before b.html belongs to the second link, which is stored untrimmed. In the types,
    // the closing comma stands before the empty type of the second row.
    EXPECT_EQ(strings(engine, u"links"), "a.html, b.html");
    EXPECT_EQ(strings(engine, u"linkstypes"), "a href,");
    EXPECT_EQ(engine.findVariable(u"links_flags")->getArrayItem(0)->readInt(), 0x20) << "bit 0x2 is never kept";
    EXPECT_EQ(engine.findVariable(u"links_line")->getArrayItem(0)->readInt(), 3);
    EXPECT_EQ(engine.findVariable(u"links_char")->getArrayItem(0)->readInt(), 9);
    // The second link came without a location, so there is one line entry for two rows. The media
    // type sits at index 1, the row of its link, although row 0 was given none: an index is a row
    // number, not a running count.
    EXPECT_EQ(engine.findVariable(u"links_line")->array()->count(), 1u);
    EXPECT_EQ(u8(*engine.findVariable(u"links_expmediatype")->getArrayItem(1)->stringSlot()), "text/css");
    EXPECT_TRUE(engine.findVariable(u"linkscomments")->isArray());
    LocationRecord where;
    engine.linkTexts.at(0)->getStartLocation(where);
    EXPECT_EQ(where.lineNum, 3);

    // An update marks the first row of that link not yet updated.
    AddLinkArgsClass update;
    update.link = &first;
    // Flag 0x1 turns the call into an update. Row 0 is changed in place and its flags go from 0x20
    // to 0x41, so the old bits are replaced, not joined. Repeating the call finds row 0 already
    // marked, returns 0 and adds no row.
    update.flags = 0x1 | 0x40;
    EXPECT_EQ(engine.addLink(update), 0);
    EXPECT_EQ(engine.findVariable(u"links_statusint_loc")->getArrayItem(0)->readInt(), 3);
    EXPECT_EQ(engine.findVariable(u"links_flags")->getArrayItem(0)->readInt(), 0x41);
    EXPECT_EQ(engine.addLink(update), 0) << "no row left to update";
    EXPECT_EQ(engine.findVariable(u"links")->array()->count(), 2u);

    engine.serverSidePlaceholderCount = 1;
    StrStoreW placeholder(u"page!PHP!.html");
    AddLinkArgsClass server;
    // With a placeholder counted, this link is turned down with 2, a different answer from the 1
    // given for an absent or empty link.
    server.link = &placeholder;
    EXPECT_EQ(engine.addLink(server), 2);
}

TEST_F(OtherDocumentsTest, JavaScriptDocuments)
{
    const int32_t result = run({.type = 14, .lines = {u"var a = 1;"}});
    const Finding note = findingWithId(result, 2007080901);
    EXPECT_EQ(note.type, msgtype::kComment);
    EXPECT_EQ(note.text, "JavaScript document detected.");
    EXPECT_TRUE(engineOf(result)->stateWord & enginestate::kLintWholeDocument);
    EXPECT_TRUE(engineOf(result)->stateWord & enginestate::kSummaryWritten);
}

TEST_F(OtherDocumentsTest, JavaScriptEntryCanBeSkipped)
{
    giveProgram(9, u"function onStartValidation() { $log[] = \"start\"; }\n"
                   u"function onEndedValidation() { $log[] = \"ended\"; }");
    // prepare and validate are called separately so that the state bit can be set between the two.
    ValEngineClass &engine = prepare(newTextJob(14, {u"var a = 1;"}));
    // A compiled-in check may keep the document from the JavaScript entry; it still finishes.
    engine.stateWord |= enginestate::kNoJavaScriptEntry;
    EXPECT_EQ(engine.validate(), 0);
    EXPECT_EQ(engine.docKind, dockind::kJavaScript);
    EXPECT_EQ(countWithId(engine.jobArgs.resultHandle, 2007080901), 0);
    EXPECT_FALSE(engine.stateWord & enginestate::kLintWholeDocument);
    // Both program handlers ran, in order, even though the note and the lint bit of the JavaScript
    // entry are absent.
    EXPECT_EQ(strings(engine, u"log"), "start,ended");
}

TEST_F(OtherDocumentsTest, StyleSheetNotes)
{
    EXPECT_EQ(findingWithId(run({.type = 10, .lines = {u"p {}"}}), 2002072600).text, "CSS document detected.");
    // Flag 0x200 swaps the usual note for the partial one, which has its own number; the two are
    // not written together.
    const int32_t partial = run({.type = 10, .jobFlags2 = 0x200, .lines = {u"p {}"}});
    EXPECT_EQ(findingWithId(partial, 2018083102).text, "[PARTIAL] CSS document detected.");
    EXPECT_EQ(countWithId(partial, 2002072600), 0);
}

} // namespace
} // namespace vtl::test
