// End tags: the message for an end tag that closes nothing, the nesting check after closing, the
// end-tag hook, and whole documents through the engine.
#include "engine/markup/EndTagTestUtil.h"

#include "core/Utf.h"

#include <algorithm>

namespace vtl::test {
namespace {

// Ids that tell two special findings from the general ones: the first is expected when a div ended
// the paragraph, the second when a paragraph was already closed by its own end tag. The other
// unmatched end tags in the case table below carry -1.
constexpr int32_t kContainmentId = 2014081100;
constexpr int32_t kParagraphClosedId = 2011041403;

// --- The message for an end tag that closes nothing

TEST_F(EndTagTest, UnmatchedEndTagWithoutStartTagNamesTheNextExpectedEndTag)
{
    prepared();
    start(u"div", 0, 1, 2);
    endTagToken(u"x", 1, 6);
    engine->reportUnmatchedEndTag(locatedName(u"x"));
    EXPECT_EQ(onlyText(), "The end tag for \"x\" was found, but no start tag for \"x\" was found. This appears to be a "
                          "misplaced end tag that should be removed. The next expected end tag is </div>, which was "
                          "started in line 1, column 2.");
    const ListedFinding f = findings(engine->jobArgs.resultHandle).at(0);
    EXPECT_EQ(f.line, 1);
    EXPECT_EQ(f.column, 6);
}

TEST_F(EndTagTest, UnmatchedEndTagCasesByTheElementFoundBefore)
{
    // Each case builds its tree; the end tag then finds the nearest earlier element of its name.
    struct Case {
        const char *what;
        // A plain function pointer is enough because the lambdas capture nothing; they reach the
        // tree through the fixture passed to them.
        void (*build)(EndTagTest &);
        const char16_t *name;
        int32_t msgId;
        const char *text;
    };
    static const Case cases[] = {
        {"closed by its end tag",
         [](EndTagTest &t) {
             // The div is left open on purpose: it is the element whose end tag the message names
             // as the next expected one. The paragraph and pre cases leave nothing open, so their
             // texts stop before that sentence.
             t.start(u"div", 0, 1, 2);
             t.start(u"b");
             t.end(u"b");
         },
         u"b", -1,
         "The end tag for \"b\" was found, but all \"b\" start tags already have end tags (or there is a nesting "
         "error). The next expected end tag is </div>, which was started in line 1, column 2."},
        {"a paragraph closed by its end tag",
         [](EndTagTest &t) {
             // The start tag is written P and its end tag p, and they must still pair up. The
             // message repeats the name as the unmatched end tag spells it.
             t.start(u"P");
             t.end(u"p");
         },
         u"P", kParagraphClosedId,
         "The end tag for \"P\" was found, but all \"P\" start tags already have end tags (or there is a nesting "
         "error)."},
        {"pre is no paragraph",
         [](EndTagTest &t) {
             // Guards against matching a paragraph by its first letter: pre gets the general id
             // -1, not the paragraph id.
             t.start(u"pre");
             t.end(u"pre");
         },
         u"pre", -1,
         "The end tag for \"pre\" was found, but all \"pre\" start tags already have end tags (or there is a nesting "
         "error)."},
        {"an empty element",
         [](EndTagTest &t) {
             t.start(u"div");
             // The second argument is 2 here for an element that takes no end tag. Although the
             // div is still open, the message for such an element has no sentence about the next
             // expected end tag.
             t.start(u"br", 2);
         },
         u"br", -1,
         "The end tag for \"br\" was found but \"br\" cannot have an end tag and cannot contain any content."},
        {"a minimized start tag", [](EndTagTest &t) { t.start(u"img", 2)->addExtraFlags(0x40); }, u"img", -1,
         "The end tag for \"img\" was found but the \"img\" start tag is minimized (has a slash at the end of it) and "
         "cannot also have an end tag. Possible solutions are to either remove this end tag or change the start tag so "
         "that it is not minimized."},
        {"ended by an implied end tag, nothing inside",
         [](EndTagTest &t) {
             t.start(u"body", 0, 2, 2);
             t.start(u"span");
             // The true marks the end tag as implied. As the span was ended that way with nothing
             // inside it, the message cannot say which mistake was made and lists the possible
             // ones.
             t.end(u"span", true);
         },
         u"span", -1,
         "The end tag for \"span\" was found, but \"span\" was never started, already has an end tag (explicit or "
         "implied), or cannot have an end tag. This end tag could also be misplaced. The next expected end tag is "
         "</body>, which was started in line 2, column 2."},
        {"the open element was implied: no note", [](EndTagTest &t) { t.impliedStart(u"body"); }, u"x", -1,
         "The end tag for \"x\" was found, but no start tag for \"x\" was found. This appears to be a misplaced end tag "
         "that should be removed."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The engine is prepared again for each case, because onlyText() and the lookup of finding
        // 0 expect the findings of a single case.
        prepared();
        c.build(*this);
        endTagToken(c.name, 5, 1);
        engine->reportUnmatchedEndTag(locatedName(c.name));
        EXPECT_EQ(onlyText(), c.text);
        EXPECT_EQ(findings(engine->jobArgs.resultHandle).at(0).id, c.msgId);
    }
}

TEST_F(EndTagTest, MinimizedAnchorInAnHtmlDocumentSaysTheStartTagShouldNotBeMinimized)
{
    // Compared with the img case above, this one adds 0x100 to the document type and uses an
    // anchor. The advice then changes from a choice of two solutions to the plain statement that
    // the start tag should not be minimized.
    prepared(kHtml5 | 0x100);
    start(u"a", 2)->addExtraFlags(0x40);
    endTagToken(u"a", 1, 5);
    engine->reportUnmatchedEndTag(locatedName(u"a"));
    EXPECT_EQ(onlyText(),
              "The end tag for \"a\" was found but the \"a\" start tag is minimized (has a slash at the end "
              "of it) and cannot also have an end tag. The \"a\" start tag should not be minimized.");
}

TEST_F(EndTagTest, StrayEndTagOfAnImpliedElementExplainsHowItWasEnded)
{
    struct Case {
        const char *what;
        int32_t startLine;
        int32_t endLine;
        const char *explanation;
    };
    const Case cases[] = {
        {"both locations known", 3, 4,
         " Note that the last \"tbody\" start tag is an implied tag started by the tag at line 3, column 5 and was "
         "ended by the tag at line 4, column 7."},
        {"no location kept", -1, -1,
         " Note that the last \"tbody\" start tag is an implied tag and was ended by an implied end tag."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        prepared();
        start(u"table");
        // A line of -1 stands for an unknown place. The column is still 5 in that case, yet the
        // expected text drops the whole location, so the line alone decides whether one is
        // printed.
        impliedStart(u"tbody", c.startLine, 5);
        // The row gives the tbody some content. An element ended by an implied end tag with
        // nothing inside gets the vaguer "was never started" message, as the span case above
        // shows.
        start(u"tr");
        end(u"tr");
        end(u"tbody", true, c.endLine, 7);
        endTagToken(u"tbody", 6, 1);
        engine->reportUnmatchedEndTag(locatedName(u"tbody"));
        EXPECT_EQ(onlyText(),
                  std::string("The end tag for \"tbody\" was found, but all \"tbody\" start tags already have "
                              "end tags (or there is a nesting error).") +
                      c.explanation + " The next expected end tag is </table>.");
    }
}

TEST_F(EndTagTest, ParagraphEndedByADivGetsTheContainmentMessageOnce)
{
    // <body><p><div></div></p></p></body>: the div ended the paragraph.
    prepared();
    start(u"body", 0, 1, 2);
    start(u"p", 0, 1, 8);
    // The paragraph must end by an implied end tag and the div must start right after it, since
    // that sequence is what lets the report blame the div for closing the paragraph.
    end(u"p", true);
    start(u"div", 0, 1, 11);
    end(u"div", false, 1, 17);
    // Columns count from 1 in the line shown above. The second </p> of the pair starts in column
    // 25, and the token column 26 is its "/"; the first has its "/" in column 22.
    endTagToken(u"p", 1, 22);
    engine->reportUnmatchedEndTag(locatedName(u"p"));
    // The same stray end tag a second time must fall back to the general message, because the div
    // has already been blamed for this paragraph.
    endTagToken(u"p", 1, 26);
    engine->reportUnmatchedEndTag(locatedName(u"p"));

    const std::vector<ListedFinding> all = findings(engine->jobArgs.resultHandle);
    // The size is asserted before all[0] and all[1] are read. The containment finding stands at
    // the div's start tag, column 11, and mentions the end tag's place only in its text; the
    // second finding stands at the end tag itself.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].text,
              "The \"div\" element cannot be contained in a \"p\" element. The end tag for \"p\" was found "
              "on line 1, column 22 (this error may also be caused by a stray or misplaced end tag).");
    EXPECT_EQ(all[0].id, kContainmentId);
    EXPECT_EQ(all[0].column, 11);
    EXPECT_EQ(all[1].text,
              "The end tag for \"p\" was found, but \"p\" was never started, already has an end tag "
              "(explicit or implied), or cannot have an end tag. This end tag could also be misplaced. The "
              "next expected end tag is </body>, which was started in line 1, column 2.");
    EXPECT_EQ(all[1].column, 26);
}

TEST_F(EndTagTest, InXmlSyntaxOnlyAnImpliedEndTagClosesAnImpliedElement)
{
    for (const bool implied : {false, true}) {
        SCOPED_TRACE(implied ? "implied" : "written");
        prepared();
        engine->xmlMode = true;
        QzNodeClassW *table = start(u"table");
        impliedStart(u"tbody");
        endTagToken(u"tbody", 1, 20);
        // A written end tag leaves the implied tbody as the current node and adds one finding. An
        // implied one closes it, so the table becomes current again and nothing is reported.
        engine->validateEndTag(implied);
        EXPECT_EQ(engine->getCurrentStructureNode() == table, implied);
        EXPECT_EQ(texts().size(), implied ? 0u : 1u);
    }
}

// --- The nesting check

TEST_F(EndTagTest, NestingCheckNamesTheElementLeftOpenOnce)
{
    prepared();
    QzNodeClassW *div = start(u"div", 0, 1, 2);
    start(u"span", 0, 1, 7);
    end(u"div");
    // The check takes the element that was just closed from the token, so the test must set it by
    // hand after closing the div with the span still open inside.
    engine->token->closedElement = div;
    endTagToken(u"div", 1, 17);
    engine->checkEndTagNesting();
    // The second call must add nothing: onlyText() expects a single finding, so the span has to be
    // remembered as already reported.
    engine->checkEndTagNesting();
    EXPECT_EQ(onlyText(), "The end tag for \"span\" (started in line 1, column 7) should appear before the end tag for "
                          "\"div\" or this end tag should be deleted or moved. This is a nesting error.");
}

TEST_F(EndTagTest, NestingCheckPassesOverElementsWithoutRequiredEndTag)
{
    prepared();
    QzNodeClassW *div = start(u"div");
    // The second argument of start() gives the end tag rule of the element: 1 for li, whose end
    // tag may be left out, and 2 for br, which has none. With the default of 0, as for the span
    // above, an open element would be reported.
    start(u"li", 1);
    start(u"br", 2);
    end(u"div");
    engine->token->closedElement = div;
    endTagToken(u"div", 1, 17);
    engine->checkEndTagNesting();
    EXPECT_TRUE(texts().empty());
}

// --- The end-tag hook

TEST_F(EndTagTest, EndTagProgramOfTheClosedElementRunsAndItsFailureIsError309)
{
    NewItemRecord item;
    item.setName(u"dl");
    item.set(-1, 0, 0, -1, -1, -1);
    // The returned id links three things: the tag name item, the program stored for it below and
    // the node added to the tree. A negative id would make the rest pointless, so the test stops
    // there.
    const int32_t id = store().addItem(CfgStore::kTagNames, item);
    ASSERT_GE(id, 0);
    // The first program appends to the trace. The second divides by zero before it writes
    // anything, so the trace reads "missing" and one error is expected.
    const struct {
        const char16_t *program;
        const char *trace;
        bool fails;
    } cases[] = {
        {u"$trace[] = \"program\";", "program", false},
        {u"$x = 1 / 0;", "missing", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(c.program));
        store().SetTagStringStore(CfgStore::kTagNames, CfgStore::kById, id, 2, c.program);
        prepared();
        StrStoreEx name = locatedName(u"dl");
        // The node is added to the tree directly instead of through start(), so that the item id
        // can be passed along as the last argument.
        QzNodeClassW *dl = tree().addItem(StructureItem::kStartTag, &name, 0, 0, 1, id);
        end(u"dl");
        engine->token->closedElement = dl;
        // Attribute 0 of the token carries the name of the tag itself, so it has to be filled in
        // as well as the closed element.
        engine->token->attributes.getAt(0)->name = locatedName(u"dl");
        endTagToken(u"dl", 1, 10);
        engine->runEndTagPrograms();
        EXPECT_EQ(strings(*engine, u"trace"), c.trace);
        const std::vector<std::string> all = texts();
        ASSERT_EQ(all.size(), c.fails ? 1u : 0u);
        if (c.fails) {
            // The text is compared by its beginning and by one later phrase, which leaves out the
            // wording of the error that the program itself raised.
            EXPECT_EQ(all[0].rfind("The end tag name program for the tag \"dl", 0), 0u) << all[0];
            EXPECT_NE(all[0].find("generated an error while executing: "), std::string::npos);
        }
    }
}

TEST_F(EndTagTest, EndTagHookRunsForTheEndTagsName)
{
    giveTraceFunctions();
    prepared();
    QzNodeClassW *ul = start(u"ul");
    end(u"ul");
    engine->token->closedElement = ul;
    // The name is written UL while the expected hook is onEndTag_ul, so the spelling of the end
    // tag must not change which function is called.
    engine->token->attributes.getAt(0)->name = locatedName(u"UL");
    engine->runEndTagPrograms();
    EXPECT_EQ(strings(*engine, u"trace"), "onEndTag_ul");
}

// --- Whole documents

class EndTagDocumentTest : public EndTagTest {
protected:
    // Runs the lines as one job and returns its result handle, from which the helpers below read
    // findings and tree. The document type is set before the run. A failed run is recorded with
    // EXPECT, since a fatal ASSERT needs a function that returns void, and the negative handle is
    // still returned.
    int32_t check(std::initializer_list<std::u16string_view> lines, uint32_t docType = kHtml5)
    {
        const int32_t job = newJob({.lines = lines});
        presetDocType(job, docType);
        const int32_t result = VTLRunJob(nullptr, validator, job, 0);
        EXPECT_GE(result, 0);
        return result;
    }

    // Sorted: findings at one place are in the store's order, not the order of the checks.
    static std::vector<std::string> errors(int32_t result)
    {
        // Findings of other types are left out. Because the list is sorted by text, the expected
        // lists must be written in that order too: "The '/'" comes before "The end tag".
        std::vector<std::string> out;
        for (const ListedFinding &f : findings(result))
            if (f.type == msgtype::kError)
                out.push_back(f.text);
        std::sort(out.begin(), out.end());
        return out;
    }

    // The first element of that name in document order, or null.
    static QzNodeClassW *element(int32_t result, const char16_t *name)
    {
        StructureStoreW *tree = engineOf(result)->structure();
        return tree ? tree->findNextElement(tree, name, nullptr, 0) : nullptr;
    }
};

TEST_F(EndTagDocumentTest, SyntaxOfTheEndTagItself)
{
    struct Case {
        const char16_t *line;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {u"<p>x</ p>", {"The '/' in the end tag </p> is followed by one or more spaces."}},
        {u"<p>x</ p x>",
         {"The '/' in the end tag </p> is followed by one or more spaces.",
          "The end tag </p> contains invalid text. End tags must start with \"</\", then be immediately followed by a "
          "tag name, then optional space characters, then closed by \">\"."}},
        {u"<p>x</p/>", {"Cannot use the format </p/> for an end tag. Try </p>."}},
        {u"<p>x</p class=\"a\">",
         {"The end tag </p> contains invalid text. End tags must start with \"</\", then be immediately followed by a "
          "tag name, then optional space characters, then closed by \">\"."}},
        {u"<p>x</>", {"Missing end tag."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.line));
        const int32_t result = check({c.line});
        EXPECT_EQ(errors(result), c.errors);
        // The end tag </> has no name and so closes nothing here. The other lines are malformed as
        // well, but their paragraph must still be found and marked as closed by its end tag.
        if (std::u16string_view(c.line) != u"<p>x</>") {
            const QzNodeClassW *p = element(result, u"p");
            ASSERT_NE(p, nullptr);
            EXPECT_TRUE(p->flags & QzNodeClassW::kClosedByEndTag);
        }
    }
}

TEST_F(EndTagDocumentTest, EveryMalformedEndTagIsReportedWhereItStands)
{
    // "<div><p>x " comes first: the end tag starts in column 11, its "/" in column 12. Each
    // finding of the end tag, in the store's order, by the start of its text and its place.
    struct Expected {
        // Compared as a prefix, so a row can give just enough text to tell one finding from
        // another.
        const char *textStart;
        int32_t column;
        // The length of the marked text. For </p x> it is 4, the characters "/p x" without the
        // angle brackets, starting in column 12.
        int32_t length;
    };
    struct Case {
        const char16_t *endTag;
        std::vector<Expected> findings;
    };
    constexpr const char *kInvalidText = "The end tag </p> contains invalid text.";
    constexpr const char *kSpaceAfterSlash = "The '/' in the end tag </p> is followed by one or more spaces.";
    constexpr const char *kSlashFormat = "Cannot use the format </p/> for an end tag.";
    constexpr const char *kMisplacedEquals = "The \"/p\" tag has a misplaced or invalid equals sign";
    // Several rows differ by a single character to fix where a mark goes. In </p x='a'b> the
    // quoted value ends in column 19, so the missing space is reported at the b in column 20,
    // while the invalid text covers all 9 characters from the "/".
    const Case cases[] = {
        {u"</p>", {}},
        {u"</p\t>", {}},
        {u"</ p>", {{kSpaceAfterSlash, 12, 3}}},
        {u"</ p x>", {{kInvalidText, 12, 5}, {kSpaceAfterSlash, 12, 5}}},
        {u"</ p x=\"a\">", {{kInvalidText, 12, 9}, {kSpaceAfterSlash, 12, 9}}},
        {u"</ p=>", {{kSpaceAfterSlash, 12, 4}, {"Cannot get the value for the \"p\" attribute.", 14, 1}}},
        {u"</p/>", {{kSlashFormat, 12, 3}}},
        {u"</p />", {{kSlashFormat, 12, 4}}},
        {u"</p/ >", {{kSlashFormat, 12, 3}, {"The '/' and '>' characters must always be together.", 14, 1}}},
        {u"</p x/>", {{kSlashFormat, 12, 5}, {kInvalidText, 12, 5}}},
        {u"</p x>", {{kInvalidText, 12, 4}}},
        {u"</P x>", {{"The end tag </P> contains invalid text.", 12, 4}}},
        {u"</p x=>", {{kInvalidText, 12, 5}, {"Cannot get the value for the \"x\" attribute.", 15, 1}}},
        {u"</p x=\"a\">", {{kInvalidText, 12, 8}}},
        {u"</p x = \"a\">", {{kInvalidText, 12, 10}}},
        {u"</p x='a'b>", {{kInvalidText, 12, 9}, {"Is there a missing space character?", 20, 1}}},
        {u"</p \"x\">", {{kInvalidText, 12, 6}, {"The expected attribute \"x\" is in quotation marks.", 16, 1}}},
        {u"</p =\"a\">", {{kMisplacedEquals, 15, 1}}},
        {u"</p x==>", {{kMisplacedEquals, 17, 1}}},
        {u"</p x=a=b>", {{kInvalidText, 12, 8}, {kMisplacedEquals, 18, 1}}},
        {u"</p=>", {{kMisplacedEquals, 14, 1}}},
        {u"</p=x>", {{kMisplacedEquals, 14, 1}}},
        {u"</>", {{"Missing end tag.", 12, 1}}},
        {u"</ >", {{"Missing end tag.", 12, 1}}},
        {u"</=>", {{"Missing end tag.", 12, 2}, {"The \"/\" tag has a misplaced or invalid equals sign", 13, 1}}},
        {u"</\"p\">",
         {{"The end tag for \"\"p\"\" was found, but no start tag", 12, 4},
          {"Quotation mark found in text string", 13, 1},
          {"Quotation mark found in text string", 15, 1}}},
        {u"</p:x>", {{"The end tag for \"p:x\" was found, but no start tag", 12, 4}}},
        {u"</span>", {{"The end tag for \"span\" was found, but no start tag", 12, 5}}},
        {u"</b/>",
         {{"The end tag for \"b\" was found, but no start tag", 12, 3}, {"Cannot use the format </b/>", 12, 3}}},
        {u"</p&amp;>", {{"The end tag for \"p&amp;\" was found, but no start tag", 12, 7}}},
    };
    for (const Case &c : cases) {
        const std::u16string line = u"<div><p>x " + std::u16string(c.endTag) + u"</div>";
        SCOPED_TRACE(u8(line));
        std::vector<ListedFinding> found;
        // Keeps what lies within the end tag, whatever its type, and drops findings about the rest
        // of the line. For </p x>, six characters long, columns 11 to 16 count and the </div> from
        // column 17 on does not.
        for (const ListedFinding &f : findings(check({line})))
            if (f.line == 1 && f.column >= 11 &&
                f.column < 11 + static_cast<int32_t>(std::u16string_view(c.endTag).size()))
                found.push_back(f);
        // The loop below reads both lists by the same index, so their sizes must be equal first.
        ASSERT_EQ(found.size(), c.findings.size());
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].text.rfind(c.findings[i].textStart, 0), 0u) << found[i].text;
            EXPECT_EQ(found[i].column, c.findings[i].column) << found[i].text;
            EXPECT_EQ(found[i].length, c.findings[i].length) << found[i].text;
        }
    }
}

TEST_F(EndTagDocumentTest, ClosedElementKeepsWhereItsEndTagNameStands)
{
    // The end of an element is located at the end tag's name, past the "/" (and past the space of
    // "</ p>"), on the line of the end tag.
    struct Case {
        const char16_t *first;
        const char16_t *second; // null: a one-line document
        const char16_t *name;
        // Length, line and column of the name. In <div>x</div> the end tag starts in column 9 less
        // two, which gives 3, 1, 9 for the three letters of div. An li closed by </ul> gets length
        // 2, because the name measured is that of the end tag that was written.
        LocationRecord end;
    };
    const Case cases[] = {
        {u"<div>x</div>", nullptr, u"div", LocationRecord(3, 1, 9)},
        {u"<div>", u"  <b>x</b></div>", u"b", LocationRecord(1, 2, 9)},
        {u"<div>", u"  <b>x</b></div>", u"div", LocationRecord(3, 2, 13)},
        {u"<div>x</DIV >", nullptr, u"div", LocationRecord(3, 1, 9)},
        {u"<p>x</ p>", nullptr, u"p", LocationRecord(1, 1, 8)},
        // An element its parent's end tag closes ends where that end tag's name stands.
        {u"<ul><li>a</ul>", nullptr, u"li", LocationRecord(2, 1, 12)},
        {u"<table><tr><td>x", u" </TABLE>", u"td", LocationRecord(5, 2, 4)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.second ? c.second : c.first) + " " + u8(c.name));
        const int32_t result = c.second ? check({c.first, c.second}) : check({c.first});
        const QzNodeClassW *node = element(result, c.name);
        ASSERT_NE(node, nullptr);
        ASSERT_NE(node->element(), nullptr);
        const std::optional<LocationRecord> end = node->element()->endTagLocation();
        // The optional is empty when no end was recorded, so it is asserted before being read.
        ASSERT_TRUE(end);
        EXPECT_EQ(*end, c.end) << end->charLength << " " << end->lineNum << ":" << end->charNum;
    }
}

TEST_F(EndTagDocumentTest, EndTagsThatCloseNothing)
{
    // A single error is expected, which also shows that the extra </b> did not close the div: its
    // own end tag still finds it open.
    EXPECT_EQ(errors(check({u"<div><b>x</b></b></div>"})),
              std::vector<std::string>{
                  "The end tag for \"b\" was found, but all \"b\" start tags already have end tags "
                  "(or there is a nesting error). The next expected end tag is </div>, which was "
                  "started in line 1, column 2."});
    EXPECT_EQ(errors(check({u"<div></x></div>"})),
              std::vector<std::string>{
                  "The end tag for \"x\" was found, but no start tag for \"x\" was found. This "
                  "appears to be a misplaced end tag that should be removed. The next expected end "
                  "tag is </div>, which was started in line 1, column 2."});
}

TEST_F(EndTagDocumentTest, ListEndTagClosesTheLastItemFirst)
{
    giveTraceFunctions();
    const int32_t result = check({u"<ul><li>a<li>b</ul>"});
    // The trace fixes the order: the hook before the end tag, then the implied end of the open
    // item, then the hook for ul. There are two items but one implied entry, as the first item was
    // no longer open when </ul> came.
    EXPECT_EQ(strings(*engineOf(result), u"trace"), "onEndTagPre_ul,onEndTagImpliedFromEndTag,onEndTag_ul");
    EXPECT_TRUE(element(result, u"ul")->flags & QzNodeClassW::kClosedByEndTag);
}

TEST_F(EndTagDocumentTest, EndTagImpliesTheEndTagsOfItsRuleWhateverTheCaseOfItsName)
{
    // The number of end tags an end tag implies first, by the hook each of them fires.
    struct Case {
        const char16_t *line;
        size_t implied;
    };
    // The counts include implied elements: </TABLE> ends td, tr and the tbody that the row opened,
    // which makes 3. The last two rows check near misses. Neither ulx nor a name with a dotless i
    // may match, so the one implied end tag comes from the correct end tag that follows.
    const Case cases[] = {
        {u"<ul><li>a</ul>", 1},
        {u"<ul><li>a</UL>", 1},
        {u"<div><p>x</Div>", 1},
        {u"<table><tr><td>x</TABLE>", 3},
        {u"<table><tbody><tr><td>x</tBody></table>", 2},
        {u"<span><p>x</span>", 0},
        {u"<ul><li>a</ulx></ul>", 1},
        {u"<div><p>x</d\u0131v></div>", 1},
    };
    giveTraceFunctions();
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.line));
        const std::string trace = strings(*engineOf(check({c.line})), u"trace");
        size_t implied = 0;
        // The search resumes one character past the last hit, so the same entry is not counted
        // twice.
        for (size_t at = trace.find("onEndTagImpliedFromEndTag"); at != std::string::npos;
             at = trace.find("onEndTagImpliedFromEndTag", at + 1))
            ++implied;
        EXPECT_EQ(implied, c.implied) << trace;
    }
}

TEST_F(EndTagDocumentTest, TableEndTagClosesTheCellThenTheRow)
{
    giveTraceFunctions();
    const int32_t result = check({u"<table><tr><td>x</table>"});
    // The row's start tag opened a tbody, which the table's end tag closes last.
    EXPECT_EQ(strings(*engineOf(result), u"trace"), "onStartTagImpliedFromStartTag,tbody,onEndTagImpliedFromEndTag,"
                                                    "onEndTagImpliedFromEndTag,onEndTagImpliedFromEndTag");
    // Masking with both marks makes each comparison test two things at once: the expected mark is
    // set and the other is clear.
    const uint32_t closedMarks = QzNodeClassW::kClosedWithoutEndTag | QzNodeClassW::kClosedByEndTag;
    EXPECT_EQ(element(result, u"td")->flags & closedMarks, QzNodeClassW::kClosedWithoutEndTag);
    EXPECT_EQ(element(result, u"tr")->flags & closedMarks, QzNodeClassW::kClosedWithoutEndTag);
    EXPECT_EQ(element(result, u"tbody")->flags & closedMarks, QzNodeClassW::kClosedWithoutEndTag);
    EXPECT_EQ(element(result, u"table")->flags & closedMarks, QzNodeClassW::kClosedByEndTag);
}

TEST_F(EndTagDocumentTest, BodyEndTagWithNothingOpenImpliesTheSkeletonInHtml5Only)
{
    giveTraceFunctions();
    const int32_t html5 = check({u"</body>"});
    // In HTML5 the end tag first brings in html, head and body as implied start tags and then
    // closes that body, so the node is both implied and closed by an end tag, without an error.
    EXPECT_EQ(strings(*engineOf(html5), u"trace"), "onStartTagImpliedFromEndTag,html,onStartTagImpliedFromEndTag,head,"
                                                   "onStartTagImpliedFromEndTag,body");
    const QzNodeClassW *body = element(html5, u"body");
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->flags & QzNodeClassW::kImplied);
    EXPECT_TRUE(body->flags & QzNodeClassW::kClosedByEndTag);
    EXPECT_TRUE(errors(html5).empty());

    const int32_t html401 = check({u"</body>"}, kHtml401);
    // No traced hook ran, so the trace was never created and reads "missing". With nothing implied
    // or open, the end tag is reported as stray, with no next expected end tag.
    EXPECT_EQ(strings(*engineOf(html401), u"trace"), "missing");
    EXPECT_EQ(errors(html401),
              std::vector<std::string>{"The end tag for \"body\" was found, but no start tag for \"body\" was found. "
                                       "This appears to be a misplaced end tag that should be removed."});
}

TEST_F(EndTagDocumentTest, ElementLeftOpenInsideIsNamedOnceWhenTheNestingCheckIsOn)
{
    const char16_t *line = u"<div><span>text</div>";
    // The end of the document reports the span's missing end tag either way.
    const std::string missing = "The \"span\" element must have an end tag (</span>) but the end tag was not found, "
                                "is misplaced, misspelled, or was not seen due to other errors.";
    // Bit 0x1 of flag 1000 switches the nesting check. It is set before each run, once to 0 and
    // once to 1, so that the nesting error is the sole difference between the two lists.
    VTLSetFlag(validator, 1000, 0x1, 0);
    EXPECT_EQ(errors(check({line})), std::vector<std::string>{missing});
    VTLSetFlag(validator, 1000, 0x1, 1);
    EXPECT_EQ(errors(check({line})),
              (std::vector<std::string>{missing,
                                        "The end tag for \"span\" (started in line 1, column 7) should appear before "
                                        "the end tag for \"div\" or this end tag should be deleted or moved. This is "
                                        "a nesting error."}));
}

TEST_F(EndTagDocumentTest, NestingCheckFindsOnlyElementsLeftOpenInsideTheClosedOne)
{
    // An element left open before the closed one, or already reported, is not named again; one
    // inside is named by the first end tag that closes around it.
    struct Case {
        const char16_t *line;
        std::vector<std::pair<std::string, std::string>> nesting; // left open, then closed
    };
    // In the fourth row the inner </div> closes nothing around the b, so the outer one names it.
    // In the fifth the inner </div> names the span and the outer one the b, each once.
    const Case cases[] = {
        {u"<div><b><span>a</span></div>", {{"b", "div"}}},
        {u"<div><b>x<span>y</span></div>", {{"b", "div"}}},
        {u"<div><span><b>x</span></div>", {{"b", "span"}}},
        {u"<div><b>x<div><span>y</span></div></div>", {{"b", "div"}}},
        {u"<div><b>x<div><span>y</div></div>", {{"b", "div"}, {"span", "div"}}},
        {u"<div><span>a</span></div><b>b</b>", {}},
    };
    VTLSetFlag(validator, 1000, 0x1, 1);
    for (const Case &c : cases) {
        const std::u16string line(c.line);
        std::vector<std::string> expected;
        for (const auto &[open, closed] : c.nesting) {
            // The index counts from 0 and points at "<", so adding 2 gives the column of the name:
            // <b> at index 5 becomes column 7. The first match is the right one because the
            // element left open is the first of its name in these lines.
            const size_t at = line.find(u"<" + std::u16string(open.begin(), open.end()) + u">");
            expected.push_back("The end tag for \"" + open + "\" (started in line 1, column " + std::to_string(at + 2) +
                               ") should appear before the end tag for \"" + closed +
                               "\" or this end tag should be deleted or moved. This is a nesting error.");
        }
        // errors() returns sorted texts, so the expected ones are sorted as well.
        std::sort(expected.begin(), expected.end());
        std::vector<std::string> nesting;
        // The elements left open also cause errors about missing end tags; filtering by the
        // closing sentence keeps the nesting errors alone.
        for (const std::string &text : errors(check({c.line})))
            if (text.find("This is a nesting error.") != std::string::npos)
                nesting.push_back(text);
        EXPECT_EQ(nesting, expected) << toUtf8(line);
    }
}

} // namespace
} // namespace vtl::test
