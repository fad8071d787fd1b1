// The links table: rows, updates, values of the addLink built-in, the fragment list and the notes
// on capitals in a link's scheme and host.
#include "engine/HtmlDocumentTestUtil.h"

#include "core/Utf.h"
#include "language/VariableArray.h"
#include "messages/MsgClass.h"
#include "messages/MsgStoreW.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

// Exercises the links table, which an engine keeps as parallel array variables: links holds the
// texts, and columns such as links_flags, links_line and links_statusint_loc hold the values of
// the same row. addLink() either appends a row or, with flag 0x1, marks an existing one that
// findLinkRow() picks. Since programs can write to these variables, several tests damage a column
// between two calls and check that the table recovers. Notes on capitals go to the engine's
// message store as links are added. A second fixture, further down, runs whole documents to see
// which tags start a link-check program.
class LinksTableTest : public EngineTest {
protected:
    static std::string categoryOf(int32_t result, int32_t id)
    {
        // Reads the store of a finished job's result and stops at the first message with the ID;
        // "none" tells a missing message from one whose category is empty.
        const MsgStoreW &messages = *resultObject(result)->messages;
        for (int32_t i = 0; i < messages.count(); ++i)
            if (messages.at(i)->msgId == id)
                return u8(messages.at(i)->categoryText());
        return "none";
    }

    // Extended messages are on by default; the short texts are the ones tested unless asked.
    ValEngineClass &engine()
    {
        // Every call prepares a new job, so the caller starts with an empty table and a fresh
        // count of capital notes.
        ValEngineClass &e = prepare(newTextJob(6, {u"x"}));
        setEngineOption(e, 1001, 0x200, false);
        return e;
    }

    static std::string textOf(ValEngineClass &e, int32_t id)
    {
        // Returns the first match only, so it suits tests that expect one message per ID.
        for (int32_t i = 0; i < e.store()->count(); ++i)
            if (e.store()->at(i)->msgId == id)
                return u8(e.store()->at(i)->text);
        return "none";
    }

    // Returns addLink()'s code, which the tests show as 0 for a row added or updated, 1 for no
    // usable link, 2 for a link with a placeholder and 4 for an update without a row left.
    static int add(ValEngineClass &e, const StrStoreW &link, uint32_t flags = 0, const char16_t *status = nullptr)
    {
        AddLinkArgsClass args;
        args.link = &link;
        args.flags = flags;
        args.statusText = status;
        args.location = std::make_unique<LocationRecord>(-1, 2, 5);
        return e.addLink(args);
    }

    static int32_t intAt(ValEngineClass &e, std::u16string_view column, int32_t row)
    {
        const VariableStore *item = e.findVariable(column)->getArrayItem(row);
        // -1 stands for a missing element, so a row that was never written differs from one that
        // holds 0.
        return item ? item->readInt() : -1;
    }

    // The engine's findings as "id:category", sorted.
    static std::string idsWithCategories(ValEngineClass &e)
    {
        std::vector<std::string> listed;
        for (int32_t i = 0; i < e.store()->count(); ++i) {
            const MsgClass &m = *e.store()->at(i);
            listed.push_back(std::to_string(m.msgId) + ":" + u8(m.categoryText()));
        }
        // Sorted so that a link with two notes compares the same whichever was posted first.
        std::sort(listed.begin(), listed.end());
        std::string out;
        for (const std::string &item : listed)
            out += (out.empty() ? "" : " ") + item;
        return out;
    }
};

TEST_F(LinksTableTest, RowsKeepWhatTheyAreGiven)
{
    ValEngineClass &e = engine();
    StrStoreW first(u"a.html"), second(u" b.html"), empty;
    AddLinkArgsClass args;
    args.link = &first;
    args.linkType = u"a href";
    // Two bits go in and one is kept: 0x2 only steers the look-up, so 0x22 is stored as 0x20.
    args.flags = 0x2 | 0x20;
    args.location = std::make_unique<LocationRecord>(6, 3, 9);
    EXPECT_EQ(e.addLink(args), 0);
    AddLinkArgsClass plain;
    plain.link = &second;
    // This row has a media type but no location. Its links_line element is therefore never made,
    // and that column ends up shorter than links.
    plain.setExpectedMediaType(u"text/css");
    EXPECT_EQ(e.addLink(plain), 0);
    // Neither a null link nor an empty one makes a row; both return 1.
    AddLinkArgsClass nothing;
    EXPECT_EQ(e.addLink(nothing), 1);
    nothing.link = &empty;
    EXPECT_EQ(e.addLink(nothing), 1);

    EXPECT_EQ(strings(e, u"links"), "a.html, b.html") << "kept as given, not trimmed";
    EXPECT_EQ(strings(e, u"linkstypes"), "a href,");
    EXPECT_EQ(intAt(e, u"links_flags", 0), 0x20) << "bit 0x2 is never kept";
    EXPECT_EQ(intAt(e, u"links_line", 0), 3);
    EXPECT_EQ(intAt(e, u"links_char", 0), 9);
    EXPECT_EQ(e.findVariable(u"links_line")->array()->count(), 1u) << "no location, no element";
    EXPECT_EQ(u8(*e.findVariable(u"links_expmediatype")->getArrayItem(1)->stringSlot()), "text/css");
    EXPECT_TRUE(e.findVariable(u"linkscomments")->isArray());
    EXPECT_EQ(e.fragmentLinks.inarray, 0);

    // With a placeholder counted, a link containing "!PHP!" is turned away with 2 and the table
    // stays at two rows.
    e.serverSidePlaceholderCount = 1;
    StrStoreW placeholder(u"page!PHP!.html");
    EXPECT_EQ(add(e, placeholder), 2);
    EXPECT_EQ(e.findVariable(u"links")->array()->count(), 2u);
}

TEST_F(LinksTableTest, RowsReachColumnsProgramsMadeLonger)
{
    ValEngineClass &e = engine();
    const StrStoreW first(u"a.html"), second(u"b.html"), third(u"c.html");
    add(e, first);
    // A program wrote past the table's end in one column and gave another a different type.
    e.findVariable(u"links_line")->getArrayElement(2)->setString(std::u16string_view(u"x"));
    // The column stops being an array. The next add makes it again from its own row on, so the
    // character of row 0 is lost and reads as -1.
    e.findVariable(u"links_char")->setInt(4);
    add(e, second);
    add(e, third);
    EXPECT_EQ(strings(e, u"links"), "a.html,b.html,c.html");
    // Element 2 existed before rows 1 and 2 did. The second link fills the gap at 1 and the third
    // overwrites 2, so the length stays 3 and no row lands past the end.
    EXPECT_EQ(e.findVariable(u"links_line")->array()->count(), 3u);
    EXPECT_EQ(intAt(e, u"links_line", 1), 2);
    EXPECT_EQ(intAt(e, u"links_line", 2), 2) << "the element already there takes the row's line";
    EXPECT_TRUE(e.findVariable(u"links_line")->getArrayItem(2)->isInt());
    EXPECT_EQ(intAt(e, u"links_char", 0), -1) << "the column was made again";
    EXPECT_EQ(intAt(e, u"links_char", 1), 5);
    EXPECT_EQ(e.findVariable(u"links_char")->array()->count(), 3u);
    // Rows added after the table was read are read as well.
    add(e, first);
    EXPECT_EQ(strings(e, u"links"), "a.html,b.html,c.html,a.html");
    // Rows 0 and 3 now hold the same text; the look-up gives the first, as neither is marked.
    EXPECT_EQ(e.reports.findLinkRow(u"a.html", 0), 0);
}

TEST_F(LinksTableTest, UpdatesMarkRowsInDocumentOrder)
{
    ValEngineClass &e = engine();
    const StrStoreW page(u"p.html"), top(u"top"), hashTop(u"#top");
    add(e, page);
    add(e, hashTop);
    add(e, page);
    // An update takes the first unmarked row with this text, here row 0. It writes status 3 and
    // the status text, and keeps the flags: 0x1 | 0x40 is 0x41.
    EXPECT_EQ(add(e, page, 0x1 | 0x40, u"gone"), 0);
    EXPECT_EQ(intAt(e, u"links_statusint_loc", 0), 3);
    EXPECT_EQ(u8(*e.findVariable(u"links_statusstring_loc")->getArrayItem(0)->stringSlot()), "gone");
    EXPECT_EQ(intAt(e, u"links_flags", 0), 0x41);
    // Row 0 is marked now and row 1 has another text, so this one goes to row 2, after which no
    // p.html row is open.
    EXPECT_EQ(add(e, page, 0x1), 0);
    EXPECT_EQ(intAt(e, u"links_statusint_loc", 2), 3) << "the second update marks the second row";
    EXPECT_EQ(add(e, page, 0x1), 4) << "no row left to update";
    EXPECT_EQ(e.reports.findLinkRow(u"top", 0), -1);
    EXPECT_EQ(e.reports.findLinkRow(u"top", 0x2), 1) << "flag 0x2 looks for \"#\" + link";
    // 0x3 is an update (0x1) that looks for "#" + link (0x2), so "top" marks the "#top" row.
    EXPECT_EQ(add(e, top, 0x3, u"not found in document"), 0);
    EXPECT_EQ(intAt(e, u"links_statusint_loc", 1), 3);
    // A row whose flags a program wrote as text still reads as updated.
    e.findVariable(u"links_flags")->getArrayElement(0)->setString(std::u16string_view(u"1"));
    e.findVariable(u"links_flags")->getArrayElement(2)->setString(std::u16string_view(u""));
    // Row 2 was marked by an update above and is found all the same: the look-up goes by what
    // links_flags holds now, so a program that rewrites a flag can open a row again.
    EXPECT_EQ(e.reports.findLinkRow(u"p.html", 0), 2);
    EXPECT_EQ(e.findVariable(u"links")->array()->count(), 3u);
}

// Many texts, each on rows spread over the table: an update marks the first row of its text
// that no update marked before, whatever other texts lie between.
TEST_F(LinksTableTest, UpdatesFindTheFirstUnmarkedRowOfTheirText)
{
    ValEngineClass &e = engine();
    constexpr int kRows = 3000;
    constexpr int kTexts = 37;
    auto link = [](int text) {
        const std::string n = std::to_string(text);
        return StrStoreW(u"page" + std::u16string(n.begin(), n.end()) + u".html");
    };
    // 7 and 37 share no factor, so every 37 rows in a row hold each text once, in scattered order.
    // 3000 rows give each text at least 81 rows, far more than the three rounds use up, so
    // expected below is never -1.
    auto textOfRow = [](int row) { return (row * 7) % kTexts; };
    for (int row = 0; row < kRows; ++row)
        add(e, link(textOfRow(row)));
    // The test's own record of updated rows, kept apart from the table so the two can be compared.
    std::vector<bool> marked(kRows, false);
    for (int round = 0; round < 3; ++round)
        for (int text = kTexts - 1; text >= 0; --text) {
            // A plain scan from the top gives the right answer to hold the look-up against. Text
            // 36, for example, stands on rows 21, 58 and 95, and the three rounds must take them
            // in that order.
            int expected = -1;
            for (int row = 0; row < kRows && expected < 0; ++row)
                if (!marked[static_cast<size_t>(row)] && textOfRow(row) == text)
                    expected = row;
            // Asked before the update, so it also shows that looking a row up does not mark it:
            // the add that follows still finds it.
            ASSERT_EQ(e.reports.findLinkRow(link(text).view(), 0), expected) << text << " round " << round;
            ASSERT_EQ(add(e, link(text), 0x1, u"gone"), 0);
            marked[static_cast<size_t>(expected)] = true;
        }
    // Checks both directions: each marked row has status 3, and no other row was touched by
    // mistake.
    for (int row = 0; row < kRows; ++row)
        ASSERT_EQ(intAt(e, u"links_statusint_loc", row) == 3, marked[static_cast<size_t>(row)]) << row;
    EXPECT_EQ(e.reports.findLinkRow(u"page99.html", 0), -1);
}

TEST_F(LinksTableTest, FragmentAndOtherLookUpsTakeTurns)
{
    // A fragment is looked up among the rows that begin with "#" alone; any other link asked
    // next must still find its row, and the fragments theirs after it.
    ValEngineClass &e = engine();
    // These become rows 0 to 4 in the order p.html, #a, a, #b, p.html. Nothing is updated, so
    // p.html is found at row 0 each time.
    const StrStoreW page(u"p.html"), hashA(u"#a"), plainA(u"a"), hashB(u"#b");
    for (const StrStoreW *link : {&page, &hashA, &plainA, &hashB, &page})
        add(e, *link);
    // The order matters: fragment look-ups (0x2) alternate with plain ones on the same engine, so
    // state left by one kind would show in the next. "a" gives row 1 as a fragment and row 2 as a
    // plain link, and "p.html" as a fragment finds nothing, since no row reads "#p.html".
    const struct {
        const char16_t *link;
        uint32_t flags;
        int32_t row;
    } cases[] = {
        {u"a", 0x2, 1}, {u"a", 0, 2},        {u"#b", 0, 3},   {u"p.html", 0, 0},    {u"b", 0x2, 3},
        {u"a", 0, 2},   {u"#p.html", 0, -1}, {u"c", 0x2, -1}, {u"p.html", 0x2, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(e.reports.findLinkRow(c.link, c.flags), c.row) << u8(c.link) << " flags " << c.flags;
}

TEST_F(LinksTableTest, ValuesOfTheBuiltIn)
{
    ValEngineClass &e = engine();
    // Two texts, a nested array, a gap at 3 and a number at 4. The nested text becomes a row like
    // the others, while the gap and the number add none.
    VariableStore list;
    list.getArrayElement(0)->setString(std::u16string_view(u"a.html"));
    list.getArrayElement(1)->setString(std::u16string_view(u"b.html"));
    list.getArrayElement(2)->getArrayElement(0)->setString(std::u16string_view(u"c.html"));
    list.getArrayElement(4)->setInt(5);
    AddLinkArgsClass args;
    args.value = &list;
    EXPECT_EQ(e.addLinkValue(args), 3);
    EXPECT_EQ(strings(e, u"links"), "a.html,b.html,c.html");
    // The nested array is walked too, yet the caller's value pointer must be the same after the
    // call.
    EXPECT_EQ(args.value, &list);

    // A single value that is not text gives 1, as does no value at all; a single text gives 0,
    // where the arrays here give 3.
    VariableStore number;
    number.setInt(7);
    args.value = &number;
    EXPECT_EQ(e.addLinkValue(args), 1);
    args.value = nullptr;
    EXPECT_EQ(e.addLinkValue(args), 1);
    VariableStore one;
    one.setString(std::u16string_view(u"d.html"));
    args.value = &one;
    EXPECT_EQ(e.addLinkValue(args), 0);

    // The table's own column as the value: its rows as they were, each once more.
    args.value = e.findVariable(u"links");
    // The column grows while it is being read, so only the four rows there at the start may be
    // copied; a walk up to the current end would never finish.
    EXPECT_EQ(e.addLinkValue(args), 3);
    EXPECT_EQ(strings(e, u"links"), "a.html,b.html,c.html,d.html,a.html,b.html,c.html,d.html");
}

TEST_F(LinksTableTest, FragmentLinksAreKeptWhenAsked)
{
    ValEngineClass &e = engine();
    const StrStoreW hash(u"#part"), page(u"p.html#part");
    // Both links ask to be kept, but only the one that begins with "#" is; a fragment behind a
    // page name does not count.
    for (const StrStoreW *link : {&hash, &page}) {
        AddLinkArgsClass args;
        args.link = link;
        args.fragmentFlags = AddLinkArgsClass::kKeepFragment;
        args.location = std::make_unique<LocationRecord>(5, 4, 7);
        e.addLink(args);
    }
    // The same fragment without kKeepFragment makes a row but no second entry in the fragment
    // list.
    add(e, hash);
    ASSERT_EQ(e.fragmentLinks.inarray, 1);
    EXPECT_EQ(u8(*e.fragmentLinks.at(0)), "#part");
    LocationRecord where;
    // The list entry carries the location given in the arguments, so a later message can point at
    // the link.
    e.fragmentLinks.at(0)->getStartLocation(where);
    EXPECT_EQ(where, LocationRecord(5, 4, 7));
}

TEST_F(LinksTableTest, ColumnsAreFoundAgainAfterAVariableWent)
{
    ValEngineClass &e = engine();
    const StrStoreW a(u"a.html"), b(u"b.html");
    add(e, a);
    // The engine has already used this column once. The next add must look it up by name again,
    // since the variable it knew is gone.
    e.interpreter->symbols.removeValue(u"links");
    e.findVariable(u"links_flags")->setInt(9);
    add(e, b);
    EXPECT_EQ(strings(e, u"links"), "b.html") << "a new column, no freed one";
    EXPECT_EQ(intAt(e, u"links_flags", 0), 0) << "a column of another type becomes an array again";
}

TEST_F(LinksTableTest, CapitalsInSchemeOrHost)
{
    const struct {
        const char16_t *link;
        const char *notes;
    } cases[] = {
        {u"http://Example.COM/s.xml", "2016071400:Good Style"},
        {u"HTTP://example.com/s.xml", "2016071401:Good Style"},
        {u"Https://WWW.example.com/", "2016071400:Good Style 2016071401:Good Style"},
        {u" \thttp://Example.com/ ", "2016071400:Good Style"},
        {u"wss://Chat.example/", "2016071400:Good Style"},
        {u"http://User:Pw@Example.com:80/", "2016071400:Good Style"},
        {u"http://example.com/Page.HTML", ""},
        {u"http://User@example.com:8080/?Q=A#Top", ""},
        {u"javascript:Alert()", ""},
        {u"mailto:Someone@Example.com", ""},
        {u"Page.html", ""},
        {u"HTTPX://Example.com/", ""},
        {u"http://[Bad", ""},
    };
    for (const auto &c : cases) {
        // A new engine for each case: five of these links earn the hostname note, which one engine
        // gives at most three times.
        ValEngineClass &e = engine();
        const StrStoreW link(c.link);
        add(e, link);
        EXPECT_EQ(idsWithCategories(e), c.notes) << u8(c.link);
        EXPECT_EQ(strings(e, u"links"), u8(c.link)) << "stored as given";
    }
}

TEST_F(LinksTableTest, CapitalNotesStopAfterThree)
{
    ValEngineClass &e = engine();
    const StrStoreW link(u"http://Example.com/");
    // One more than the limit: the fourth link still becomes a row but adds no note.
    for (int i = 0; i < 4; ++i)
        add(e, link);
    EXPECT_EQ(e.store()->count(), 3);
    EXPECT_EQ(u8(e.store()->at(0)->text),
              "This link contains a hostname (Example.com) with uppercase characters. This message is displayed up "
              "to 3 times.");
    EXPECT_EQ(e.store()->at(0)->location, LocationRecord(-1, 2, 5));
    // Without a location or an attribute there is nothing to point at.
    AddLinkArgsClass unplaced;
    const StrStoreW scheme(u"HTTP://a.example/");
    unplaced.link = &scheme;
    e.addLink(unplaced);
    EXPECT_EQ(e.store()->count(), 3);
}

TEST_F(LinksTableTest, ExtendedCapitalNotes)
{
    ValEngineClass &e = engine();
    // Turns back on what engine() turned off, to get the long texts.
    setEngineOption(e, 1001, 0x200, true);
    const StrStoreW link(u"FTP://Files.example/");
    add(e, link);
    // One link with capitals in both scheme and host gives two separate findings, each with its
    // own ID.
    ASSERT_EQ(e.store()->count(), 2);
    EXPECT_EQ(textOf(e, 2016071400),
              "This link contains a hostname (Files.example) with uppercase characters. Although uppercase is "
              "technically allowed, it is recommended that only lowercase characters be used. Hostnames are case "
              "insensitive and user agents often convert them to lowercase and display them as lowercase. This "
              "message is displayed up to 3 times.");
    EXPECT_EQ(textOf(e, 2016071401),
              "This link contains a protocol (FTP) with uppercase characters. Although uppercase is technically "
              "allowed, it is recommended that only lowercase characters be used. Protocols are case insensitive "
              "and user agents often convert them to lowercase and display them as lowercase. This message is "
              "displayed up to 3 times.");
}

TEST_F(LinksTableTest, RobotsSitemapWithCapitals)
{
    VTLSetFlag(validator, 1001, 0x200, 0);
    // Four Sitemap lines with a capital host: the notes stop at three, while the links table below
    // still receives all four.
    const int32_t upperHost = run({.type = 20,
                                   .lines = {u"User-agent: *", u"Disallow: /", u"Sitemap: http://Example.COM/s.xml",
                                             u"Sitemap: http://Example.COM/t.xml", u"Sitemap: http://Example.COM/u.xml",
                                             u"Sitemap: http://Example.COM/v.xml"}});
    EXPECT_EQ(countWithId(upperHost, 2016071400), 3);
    const ListedFinding note = findingWithId(upperHost, 2016071400);
    EXPECT_EQ(note.type, msgtype::kWarning);
    // The first Sitemap line is the third line of the document.
    EXPECT_EQ(note.line, 3);
    EXPECT_EQ(note.text, "This link contains a hostname (Example.COM) with uppercase characters. This message is "
                         "displayed up to 3 times.");
    EXPECT_EQ(categoryOf(upperHost, 2016071400), "Good Style");
    EXPECT_EQ(strings(*engineOf(upperHost), u"links"),
              "http://Example.COM/s.xml,http://Example.COM/t.xml,http://Example.COM/u.xml,http://Example.COM/v.xml");

    const int32_t upperScheme =
        run({.type = 20, .lines = {u"User-agent: *", u"Disallow: /", u"Sitemap: HTTP://example.com/s.xml"}});
    EXPECT_EQ(findingWithId(upperScheme, 2016071401).text,
              "This link contains a protocol (HTTP) with uppercase characters. This message is displayed up to 3 "
              "times.");
    // The host is in lower case here, so the scheme's capitals must not bring up the hostname
    // note.
    EXPECT_EQ(countWithId(upperScheme, 2016071400), 0);
}

// The link pass with a link-check program that names its tags.
class LinkCheckTagsTest : public HtmlDocumentRunTest {
protected:
    // Runs the document with the given link-check program and returns its $tags counter, the
    // number of tags the program ran for. A counter that was never set, or is no integer, reads as
    // 0.
    int32_t tagsRun(std::u16string_view program, std::u16string_view document)
    {
        giveProgram(8, program);
        const int32_t result = run({.type = 8, .lines = {document}});
        const VariableStore *v = engineOf(result)->findVariable(u"tags");
        return v && v->isInt() ? v->intValue() : 0;
    }
};

TEST_F(LinkCheckTagsTest, OnlyTheNamedTagsRunTheProgram)
{
    // Six start tags: a, p, IMG, div, img and A. The two end tags do not run the program.
    const std::u16string_view document = u"<a href=\"x\">y</a><p>z</p><IMG src=\"b\"><div><img><A>";
    // The list comes from the program itself, so the program always runs for the first tag, and
    // only later tags are filtered. That is why a call without names still counts 1. Naming "A"
    // and "img" gives 4, as a, IMG, img and A match in any case.
    const struct {
        const char *what;
        const char16_t *program;
        int32_t tags;
    } cases[] = {
        {"no list", u"$tags++;", 6},
        {"named in any case", u"runLinkCheckProgramForTags(\"A\", \"img\"); $tags++;", 4},
        {"later calls change nothing",
         u"$tags++; if ($tags == 1) { runLinkCheckProgramForTags(\"a\"); } else { runLinkCheckProgramForTags(\"p\"); }",
         2},
        {"an empty name matches no tag", u"runLinkCheckProgramForTags(\"\"); $tags++;", 1},
        {"no names", u"runLinkCheckProgramForTags(); $tags++;", 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tagsRun(c.program, document), c.tags) << c.what;
    // The next job starts without a list.
    EXPECT_EQ(tagsRun(u"$tags++;", document), 6);
}

TEST_F(LinkCheckTagsTest, OnlyTheLinkCheckProgramNamesTags)
{
    ValEngineClass &e = open({u"x"});
    StrStoreEx source{StrStoreW(u"runLinkCheckProgramForTags(\"a\");")};
    QzProgramStore program;
    program.tokenize(source, 0);
    ErrorStoreW error;
    // Executed directly as a start-tag program, a type that may not name tags. The call must end
    // in an error and leave the engine without a tag list.
    e.interpreter->executeProgram(&program, error, progtype::kStartTag);
    StrStoreW text;
    error.getErrorText(text);
    // Looks for the part that names the function, so the rest of the error text may change.
    EXPECT_NE(u8(text).find("cannot do this or use this function in this program type: "
                            "runLinkCheckProgramForTags()"),
              std::string::npos)
        << u8(text);
    EXPECT_EQ(e.linkCheckTags, nullptr);
}

} // namespace
} // namespace vtl::test
