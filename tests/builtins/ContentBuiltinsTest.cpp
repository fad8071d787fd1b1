// checkTagContents, checkTagUsed, checkTagAttributes, checkRange and checkRangeEx called from
// programs: in engines stopped at a token, and in tag programs of whole jobs.
#include "ContentCheckTestUtil.h"

namespace vtl::test {
namespace {

using Texts = std::vector<std::string>;

// Adds one step to the content check fixture: run a call on a prepared engine and compare its
// return value, then hand back what it posted for the test to compare.
class ContentBuiltinsTest : public ContentCheckTest {
protected:
    // The findings' texts, one a line, after the run of the call.
    std::string postedBy(ValEngineClass &engine, std::u16string_view call, int32_t type, int32_t expected)
    {
        // Drops what the store held before the call, so the returned texts belong to this call
        // alone and an empty string means that it posted nothing.
        engine.store()->clear();
        const ProgramOutcome r = exec(call, type);
        EXPECT_EQ(r.code, 0) << r.text;
        EXPECT_EQ(r.result, expected) << u8(call);
        return texts(engine);
    }
};

// --- checkTagContents

TEST_F(ContentBuiltinsTest, ContentModelOfAListThroughAJob)
{
    // The call's value goes into $r so that it can be read back from the finished job with
    // intOf().
    tagProgram(u"ul", 2, u"$r = checkTagContents(1, 1, 1000, \"ul\", \"li\");");
    for (const char16_t *document :
         {u"<ul><li>a</li><p>b</p>text</ul>", u"<html><body><ul><li>a</li><p>b</p>text</ul><p>c</p></body></html>"}) {
        SCOPED_TRACE(u8(document));
        const int32_t result = run({.lines = {document}});
        const Texts found = matching(result, "not allowed here");
        // The li is accepted; the p and the bare text are the two findings. The p after the list
        // in the second document is no child of the ul and must not add a third.
        ASSERT_EQ(found.size(), 2u);
        // Each listed text ends in "@line:column". The part from "@" on is cut off because the
        // same finding stands at different columns in the two documents.
        EXPECT_EQ(found[0].substr(0, found[0].find('@')),
                  "The \"p\" element is not allowed here (as a child of the \"ul\" element). The \"ul\" element must "
                  "contain only \"li\" elements as children.");
        EXPECT_EQ(found[1].substr(0, found[1].find('@')),
                  "Text is not allowed here. The \"ul\" element must contain only \"li\" elements as children.");
        for (const ListedFinding &f : findings(result))
            if (f.text.find("not allowed here") != std::string::npos) {
                EXPECT_EQ(f.id, 1000);
                EXPECT_EQ(f.type, msgtype::kError);
            }
        // The walk fails when a checked element failed, not only when the last top-level node did.
        EXPECT_EQ(intOf(result, u"r"), 0);
    }
    // The blank between the last li and the end tag is not text in the sense of the check, so the
    // result is 1.
    EXPECT_EQ(intOf(run({.lines = {u"<html><body><ul><li>a</li> </ul></body></html>"}}), u"r"), 1);
}

TEST_F(ContentBuiltinsTest, ContentModelMessagesAndIds)
{
    struct Case {
        const char16_t *document;
        const char16_t *call;
        int32_t result;
        const char *texts;
        const char *ids;
    };
    // The second argument is a set of bits. 3 = 2 + 1 also demands a child and posts that demand
    // under the ID plus one, so 1000 gives 1001. 7 = 4 + 2 + 1 posts the demand under 1000 itself
    // and the refused child under -1. 65 = 64 + 1 wants one of each child in order, 131 = 128 + 2
    // + 1 admits script-supporting elements, and 257 = 256 + 1 adds the parent's own parent to the
    // message.
    const Case cases[] = {
        {u"<ul></ul>", u"checkTagContents(1, 3, 1000, \"ul\", \"li\")", 1,
         "The \"ul\" element must contain at least one \"li\" child element.\n", "1001"},
        {u"<ul></ul>", u"checkTagContents(1, 7, 1000, \"ul\", \"li\")", 1,
         "The \"ul\" element must contain at least one \"li\" child element.\n", "1000"},
        {u"<ul><p>x</p></ul>", u"checkTagContents(1, 7, 1000, \"ul\", \"li\")", 0,
         // The store keeps its findings in document order: the ul's own finding first.
         "The \"ul\" element must contain at least one \"li\" child element.\nThe \"p\" element is not allowed here (as "
         "a child of the \"ul\" element). The \"ul\" element must contain only \"li\" elements as children.\n",
         "1000 -1"},
        // White space and comments are passed over; script-supporting elements count with 0x80.
        {u"<ul> <!-- c --> </ul>", u"checkTagContents(1, 131, 1000, \"ul\", \"li\")", 1,
         "The \"ul\" element must contain at least one \"li\" child element.\n", "1001"},
        {u"<ul><script></script><p>x</p></ul>", u"checkTagContents(1, 131, 1000, \"ul\", \"li\")", 0,
         "The \"p\" element is not allowed here (as a child of the \"ul\" element). The \"ul\" element must contain "
         "only \"li\" elements and script-supporting elements (like \"script\") as children.\n",
         "1000"},
        {u"<div><a></a><i></i></div>", u"checkTagContents(1, 65, 7, \"div\", \"a\", \"b\", \"i\")", 0,
         "The \"div\" element must contain, in order, one of each of these child elements: \"a\", \"b\", \"i\".\nThe "
         "\"i\" element is not allowed here (as a child of the \"div\" element). The \"div\" element must contain, in "
         "order, one of each of these child elements: \"a\", \"b\", and \"i\".\n",
         "8 7"},
        {u"<div><a></a><i></i></div>", u"checkTagContents(1, 0xC1, 3, \"div\", \"a\")", 0,
         "The \"i\" element is not allowed here (as a child of the \"div\" element). The \"div\" element must "
         "contain only one \"a\" child element. It can also contain script-supporting elements (like \"script\").\n",
         "3"},
        {u"<ul></ul>", u"checkTagContents(1, 0x83, 3, \"ul\", \"li\", \"dt\")", 1,
         "The \"ul\" element must contain at least one of the following child elements: \"li\", \"dt\", and "
         "script-supporting elements (like \"script\").\n",
         "4"},
        {u"<div><ul><p>x</p></ul></div>", u"checkTagContents(1, 257, -1, \"ul\", \"li\", \"dt\")", 0,
         "The \"p\" element is not allowed here (as a child of the \"ul\" element). The \"ul\" element, when a child "
         "of \"div\", must contain only the following child elements: \"li\" and \"dt\".\n",
         "-1"},
        // An empty name is dropped; nested elements of the name are checked too.
        {u"<ul><li><ul><p>x</p></ul></li></ul>", u"checkTagContents(1, 1, 5, \"\", \"ul\", \"li\")", 0,
         "The \"p\" element is not allowed here (as a child of the \"ul\" element). The \"ul\" element must contain "
         "only \"li\" elements as children.\n",
         "5"},
        {u"<ul><vtlignore>x</vtlignore><VTLIGNORE>y</VTLIGNORE></ul>", u"checkTagContents(1, 1, 5, \"ul\", \"li\")", 0,
         "The \"VTLIGNORE\" element is not allowed here (as a child of the \"ul\" element). The \"ul\" element must "
         "contain only \"li\" elements as children.\n",
         "5"},
        {u"<ul><li>x</li></ul>", u"checkTagContents(1, 1, 5)", 0, "", ""},
        // Names given by expressions, first or after literals, are the names the literals give.
        {u"<ul><p>x</p></ul>", u"checkTagContents(1, 1, 5, \"u\" + \"l\", \"li\")", 0,
         "The \"p\" element is not allowed here (as a child of the \"ul\" element). The \"ul\" element must contain "
         "only \"li\" elements as children.\n",
         "5"},
        {u"<ul><p>x</p></ul>", u"checkTagContents(1, 1, 5, \"ul\", \"l\" + \"i\", \"p\")", 1, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.document) + " " + u8(c.call));
        // A new document for each case; the store is then emptied so that findings from parsing
        // are not compared.
        ValEngineClass &engine = parsed({c.document});
        engine.store()->clear();
        const ProgramOutcome r = exec(c.call, progtype::kEndOfValidation);
        EXPECT_EQ(r.code, 0) << r.text;
        // A missing child is posted but leaves the result at 1, as the empty lists show. A refused
        // child makes it 0.
        EXPECT_EQ(r.result, c.result);
        EXPECT_EQ(texts(engine), c.texts);
        std::string ids;
        for (int32_t i = 0; i < engine.store()->count(); ++i)
            ids += (ids.empty() ? "" : " ") + std::to_string(engine.store()->at(i)->msgId);
        // The IDs are joined in store order, the same order as the texts, so "1000 -1" pairs the
        // first text with 1000 and the second with -1.
        EXPECT_EQ(ids, c.ids);
    }
}

// A program whose literal names change between runs, as a program freed and another made in its
// memory would have them: each run reads the names it holds.
TEST_F(ContentBuiltinsTest, ARunReadsTheLiteralNamesItHolds)
{
    // The ul has a single child, a p, so the verdict depends only on which name the program's last
    // literal holds.
    ValEngineClass &engine = parsed({u"<ul><p>x</p></ul>"});
    auto program = std::make_unique<QzProgramStore>();
    program->setOwnErrorObject();
    StrStoreEx source{StrStoreW(u"$r = checkTagContents(1, 1, 5, \"ul\", \"li\");")};
    program->tokenize(source, 0);
    ASSERT_FALSE(program->hasError());
    ProgramToken *child = nullptr;
    // Finds the literal by its kind and text. The token's text is the name without the quotes of
    // the source.
    for (int32_t i = 0; i < program->count; ++i)
        if (ProgramToken *t = program->tokenAt(i); t && t->kind == tk::kString && t->text.view() == u"li")
            child = t;
    ASSERT_NE(child, nullptr);
    // Each name comes up twice, so both changes, from refused to accepted and back, are seen. A
    // result remembered from an earlier run would fail one of them.
    for (const char16_t *name : {u"li", u"p", u"li", u"p"}) {
        SCOPED_TRACE(u8(name));
        // Only the token's text changes. The program and its tokens stay at the same addresses and
        // are not tokenized again, so an address alone cannot tell one run from the next.
        child->text = StrStoreW(name);
        engine.store()->clear();
        ErrorStoreW status;
        in->executeProgram(program.get(), status, progtype::kEndOfValidation);
        EXPECT_FALSE(status.hasError());
        // With "p" the child is allowed: result 1 and no finding. With "li" it is refused: result
        // 0 and a finding.
        const bool allowed = std::u16string_view(name) == u"p";
        EXPECT_EQ(in->symbols.find(u"r")->value.readInt(), allowed ? 1 : 0);
        EXPECT_EQ(texts(engine).empty(), allowed);
    }
}

// Names with a prefix are passed over in XHTML and XML; "cf" elements in CFML documents.
TEST_F(ContentBuiltinsTest, ChildrenPassedOverByDocumentKind)
{
    ValEngineClass &engine = parsed({u"<ul><svg:rect></svg:rect><cfoutput>x</cfoutput><li>a</li></ul>"});
    // Checks the same parsed tree again on each call and returns which of the two names were
    // refused, in the order of the list here and not of the findings. The options set between the
    // calls therefore affect the check alone, not the parse.
    const auto reported = [&] {
        engine.store()->clear();
        exec(u"checkTagContents(1, 1, 5, \"ul\", \"li\")", progtype::kEndOfValidation);
        const std::string all = texts(engine);
        std::string names;
        for (const char *name : {"svg:rect", "cfoutput"})
            if (all.find(std::string("\"") + name + "\" element is not allowed") != std::string::npos)
                names += (names.empty() ? "" : " ") + std::string(name);
        return names;
    };
    EXPECT_EQ(reported(), "svg:rect cfoutput");
    engine.xmlMode = true;
    EXPECT_EQ(reported(), "cfoutput");
    // The XML mode set above stays on. With both settings active, the prefixed name and the "cf"
    // element are passed over, and only the permitted li is left.
    setEngineOption(engine, 1000, 0x200000, true);
    EXPECT_EQ(reported(), "");
}

// Find mode and 0x008 look at the element closed last only.
TEST_F(ContentBuiltinsTest, FindModeOnTheRowClosedLast)
{
    struct Case {
        const char16_t *row;
        int32_t flags;
        int32_t result;
        const char *texts;
    };
    // 40 is 32 + 8. The result is the place in the name list of the row's first child: th is 1 and
    // td is 2, so a row that starts with td gives 2 although it holds a th as well. An empty row
    // gives 0. 41 adds bit 1, which posts the demand for a child but leaves the 0.
    const Case cases[] = {
        {u"<tr><th>a</th><td>b</td></tr>", 40, 1, ""},
        {u"<tr><td>a</td><th>b</th></tr>", 40, 2, ""},
        {u"<tr></tr>", 40, 0, ""},
        {u"<tr></tr>", 41, 0,
         "The \"tr\" element must contain at least one of the following child elements: \"th\" and \"td\".\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.row));
        ValEngineClass &engine = atEndTag({u"<table>", c.row, u"</table>"}, u"tr");
        const std::u16string call =
            u"checkTagContents(1, " + StrStoreW(c.flags).toU16() + u", -1, \"tr\", \"th\", \"td\")";
        EXPECT_EQ(postedBy(engine, call, progtype::kEndTag, c.result), c.texts);
    }
}

TEST_F(ContentBuiltinsTest, ContentModesAndTheirArguments)
{
    struct Case {
        const char16_t *call;
        int32_t code;
        int32_t result;
    };
    // Where a comma is missing decides the error. Before the names one is required, so "1 \"ul\""
    // gives 98081402. Between two names the list may already end, so the call looks for its ")"
    // and gives 98012903. Mode 150 with one further argument also fails for want of a comma, while
    // modes 0 and 250 return 0 without an error.
    const Case cases[] = {
        {u"checkTagContents(0, 1, 5, \"ul\", \"li\")", 0, 0},
        {u"checkTagContents(250, 1, 5, \"ul\", \"li\")", 0, 0},
        // Mode 4: the span closed last is not empty.
        {u"checkTagContents(4)", 0, 0},
        {u"checkTagContents(4, 0)", 0, 0},
        {u"checkTagContents(101, 0, 7)", 0, 1},
        {u"checkTagContents(150, 0)", 98081402, 0},
        {u"checkTagContents(1, 1 \"ul\")", 98081402, 0},
        {u"checkTagContents(1, 1, 5, \"ul\" \"li\")", 98012903, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.call));
        // The returned engine is not needed here: exec() takes no engine and runs at the token
        // where the fixture was stopped last.
        atEndTag({u"<div><span>x</span></div>"}, u"span");
        const ProgramOutcome r = exec(c.call, progtype::kEndTag);
        EXPECT_EQ(r.code, c.code) << r.text;
        EXPECT_EQ(r.result, c.result);
        if (c.code == 98081402) {
            EXPECT_NE(r.text.find("for checkTagContents()"), std::string::npos) << r.text;
        }
    }
}

// --- checkTagUsed

TEST_F(ContentBuiltinsTest, TitleInTheHeadThroughAJob)
{
    tagProgram(u"head", 2, u"$r = checkTagUsed(3, 0, \"title\");");
    const int32_t without = run({.lines = {u"<html><head></head><body><p>x</p></body></html>"}});
    EXPECT_EQ(intOf(without, u"r"), 1);
    // Column 15 is the name in the head's end tag: the two start tags fill columns 1 to 12, "<" is
    // 13, "/" is 14 and "h" is 15.
    EXPECT_EQ(matching(without, "title"),
              Texts{"The \"title\" element must be used at least once in this \"head\" section.@1:15"});
    const int32_t with = run({.lines = {u"<html><head><title>t</title></head><body><p>x</p></body></html>"}});
    // 2 means that the first name looked for was found, 1 in the run above that none was.
    EXPECT_EQ(intOf(with, u"r"), 2);
    EXPECT_EQ(matching(with, "must be used"), Texts{});
}

TEST_F(ContentBuiltinsTest, SectionsAndTheirNames)
{
    struct Case {
        std::initializer_list<std::u16string_view> document;
        const char16_t *endTag;
        const char16_t *call;
        int32_t result;
        const char *texts;
    };
    // The result counts names with the section as 1: 1 says that nothing was found, 2 that the
    // first name was, 3 the second. So "i", "b" gives 3 when only b is there. With bit 2 the
    // section is the element now ending and the call does not name it; with 1 or 5 the first name
    // is the section. In the 0x53 case b and span are skipped, so the i inside the b counts as
    // missing and is listed with dl.
    const Case cases[] = {
        {{u"<div></div>"},
         u"div",
         u"checkTagUsed(35, 0)",
         1,
         "An element should be used in this \"div\" section. Consider deleting this section if it isn't going to "
         "contain any elements.\n"},
        {{u"<div><span>x</span></div>"},
         u"div",
         u"checkTagUsed(3, 0)",
         2,
         "One or more elements have been used in this \"div\" tag. This tag cannot contain any elements.\n"},
        {{u"<div><span>x</span></div>"}, u"div", u"checkTagUsed(2, 0)", 2, ""},
        // One skip name: the div inside the template is not searched for.
        {{u"<ul><template><div>x</div></template></ul>"},
         u"ul",
         u"checkTagUsed(11, 0, \"template\", \"div\")",
         1,
         "The \"div\" element must be used at least once in this \"ul\" section.\n"},
        {{u"<ul><template><div>x</div></template></ul>"}, u"ul", u"checkTagUsed(3, 0, \"div\")", 2, ""},
        // A count of skip names, then a prefix.
        {{u"<ul><b><i>x</i></b><span>y</span></ul>"},
         u"ul",
         u"checkTagUsed(0x53, 2, \"Note: \", 0, \"b\", \"span\", \"i\", \"dl\")",
         1,
         "Note: The following elements must be used at least once in this \"ul\" section: \"i\" \"dl\".\n"},
        // In the end-tag program of the inner b the outer one is open: it is passed over and the
        // search goes on to the inner one.
        {{u"<div><b>x<b>y</b></b></div>"}, u"b", u"checkTagUsed(5, 0, \"div\", \"b\")", 2, ""},
        {{u"<div><b>x</b></div>"}, u"b", u"checkTagUsed(5, 0, \"div\", \"i\", \"b\")", 3, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.call));
        ValEngineClass &engine = atEndTag(c.document, c.endTag);
        EXPECT_EQ(postedBy(engine, c.call, progtype::kEndTag, c.result), c.texts);
    }
}

TEST_F(ContentBuiltinsTest, SectionOfAnOpenRow)
{
    ValEngineClass &engine =
        atStartTag({u"<table><tr><td>a</td><td>b</td></tr></table>"}, u"td", progtype::kStartTag, kHtml5Doc, 2);
    // The th, which would give 2, is not in the row; the td is the second name looked for and
    // gives 3.
    EXPECT_EQ(postedBy(engine, u"checkTagUsed(1, 0, \"tr\", \"th\", \"td\")", progtype::kStartTag, 3), "");
    // The names after a hit are not evaluated, and the program goes on after the ")".
    const ProgramOutcome r = exec(u"checkTagUsed(1, 0, \"tr\", \"td\", undefinedFunction())", progtype::kStartTag);
    // Evaluating the undefined function would raise an error. Code 0 shows that it was skipped,
    // and afterRan that the interpreter still found its place behind the call.
    EXPECT_EQ(r.code, 0) << r.text;
    EXPECT_EQ(r.result, 2);
    EXPECT_TRUE(r.afterRan);
    // No section: nothing is read further, nothing posted.
    const ProgramOutcome none = exec(u"checkTagUsed(1, 0, \"dl\", \"dt\", undefinedFunction())", progtype::kStartTag);
    EXPECT_EQ(none.code, 0) << none.text;
    // 0 is kept for a section that is not there, apart from 1 for a section without the element.
    EXPECT_EQ(none.result, 0);
    EXPECT_TRUE(none.afterRan);
    EXPECT_EQ(texts(engine), "");
}

TEST_F(ContentBuiltinsTest, SectionVariablesAndRefusals)
{
    ValEngineClass &engine = atEndTag({u"", u"<div><span>x</span></div>"}, u"span");
    EXPECT_EQ(exec(u"checkTagUsed(0x280, 0, \"div\", \"SPAN\")", progtype::kEndTag).result, 2);
    // The call asked for "SPAN": names match without regard to case, and the variable receives
    // "span".
    EXPECT_EQ(textVariable(engine, u"checktagusedtagname"), "span");
    EXPECT_EQ(intVariable(engine, u"checktagusedopenlinenum"), 2);
    EXPECT_EQ(exec(u"checkTagUsed(0x280, 0, \"div\", \"p\")", progtype::kEndTag).result, 1);
    // The search for p found nothing and returned 1. The variable keeps the name from the earlier
    // hit, so a program must look at the result before it reads the variable.
    EXPECT_EQ(textVariable(engine, u"checktagusedtagname"), "span");

    // A case may end with the result it expects. The last one gives 1, because the section was
    // already found when the names after it went wrong.
    expectRefusals(engine, {
                               {u"checkTagUsed(1, 0, \"div\", \"p\")", progtype::kXmlDeclaration, 2013070200,
                                "cannot do this or use this function in this program type: checkTagUsed()"},
                               {u"checkTagUsed(1, 0 \"div\")", progtype::kEndTag, 98081402,
                                "misplaced or missing comma where token 'div' found for checkTagUsed()"},
                               // An error among the names looked for: 1, and nothing posted.
                               {u"checkTagUsed(1, 0, \"div\", \"p\" \"i\")", progtype::kEndTag, 98012903,
                                "misplaced or missing right parenthesis where token 'i' found for checkTagUsed()", 1},
                           });
}

// --- checkRange and checkRangeEx

TEST_F(ContentBuiltinsTest, TextInSections)
{
    struct Case {
        std::initializer_list<std::u16string_view> document;
        const char16_t *words;
        const char16_t *call;
        int32_t result;
        const char *texts;
    };
    // For checkRangeEx the result is the place of the first listed name that encloses the text.
    // "head", "title" gives 1 although title is the nearer element, and "dl", "title", "head"
    // gives 2. Bit 2 is needed for this, since 1 alone returns 0 even inside the head; 3 also
    // posts. For checkRange with "ul", "li", 1 is text in the ul but in no li, and 2 is text in an
    // li.
    const Case cases[] = {
        {{u"<head><title>Words</title></head>"},
         u"Words",
         u"checkRangeEx(3, \"head\", \"title\")",
         1,
         "Text was found in a \"head\" section. Text cannot be here.\n"},
        {{u"<head><title>Words</title></head>"}, u"Words", u"checkRangeEx(2, \"dl\", \"title\", \"head\")", 2, ""},
        {{u"<head><title>Words</title></head>"}, u"Words", u"checkRangeEx(1, \"head\")", 0, ""},
        {{u"<head><title>Words</title></head>"}, u"Words", u"checkRangeEx(3, \"dl\")", 0, ""},
        {{u"<object>Words</object>"},
         u"Words",
         u"checkRangeEx(3, \"object\")",
         1,
         "Text was found in an \"object\" section. Text cannot be here.\n"},
        {{u"<ul>Words</ul>"},
         u"Words",
         u"checkRange(1, 0, \"ul\", \"li\")",
         1,
         "Text is not allowed here. Because the text is contained in an \"ul\" element, it must also be contained in "
         "a \"li\" element.\n"},
        {{u"<ul><li>Words</li></ul>"}, u"Words", u"checkRange(1, 0, \"ul\", \"li\")", 2, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.call));
        ValEngineClass &engine = atText(c.document, c.words);
        EXPECT_EQ(postedBy(engine, c.call, progtype::kText, c.result), c.texts);
        // The message stands at the text without its white space.
        if (engine.store()->count() == 1) {
            EXPECT_EQ(where(engine.store()->at(0)->location).rfind("1:", 0), 0u);
        }
    }
}

TEST_F(ContentBuiltinsTest, TextInTheHeadThroughAJob)
{
    // The program runs for the body's text too, where $found becomes 0. The condition keeps that
    // run from overwriting the 1 that $inhead got in the title.
    giveProgram(7, u"$found = checkRangeEx(3, \"head\", \"title\"); if ($found > 0) { $inhead = $found; }");
    const int32_t result = run({.lines = {u"<html><head><title>Words</title></head><body><p>x</p></body></html>"}});
    EXPECT_EQ(intOf(result, u"inhead"), 1);
    // The three start tags before the text take 6 + 6 + 7 = 19 columns, so "Words" begins at 20.
    EXPECT_EQ(matching(result, "Text was found"),
              Texts{"Text was found in a \"head\" section. Text cannot be here.@1:20"});
}

TEST_F(ContentBuiltinsTest, RangeArgumentsAndProgramTypes)
{
    ValEngineClass &engine = atStartTag({u"<ul><li>x</li></ul>"}, u"li");
    // checkRangeEx outside text programs: nothing read, 0, the program goes on.
    const ProgramOutcome skipped = exec(u"checkRangeEx(3, \"ul\", undefinedFunction())", progtype::kStartTag);
    // As with checkTagUsed, the undefined function would have raised an error if the arguments had
    // been evaluated.
    EXPECT_EQ(skipped.code, 0) << skipped.text;
    EXPECT_EQ(skipped.result, 0);
    EXPECT_TRUE(skipped.afterRan);

    // Together with the leading 1 and 0, the hundred names make 102 arguments. The case shows that
    // such a call is refused, not where exactly the limit lies.
    std::u16string hundred = u"checkRange(1, 0";
    for (int i = 0; i < 100; ++i)
        hundred += u", \"n\"";
    hundred += u")";
    expectRefusals(engine, {
                               {u"checkRangeEx(3, \"head\")", progtype::kXmlDeclaration, 2013070200,
                                "cannot do this or use this function in this program type: checkRangeEx()"},
                               {u"checkRange(1, 0, \"li\")", progtype::kXmlDeclaration, 2013070200,
                                "cannot do this or use this function in this program type: checkRange()"},
                               {hundred, progtype::kStartTag, 101061201, "maximum number of parameters exceeded"},
                               {u"checkRange(1 0, \"li\")", progtype::kStartTag, 98081402,
                                "misplaced or missing comma where token '0' found for checkRange()"},
                               {u"checkRangeEx(3, \"dl\" \"x\")", progtype::kText, 98012903,
                                "misplaced or missing right parenthesis where token 'x' found for checkRangeEx()"},
                           });
    // At the li's own start tag the pair already gives 2, as for text inside the li. The first
    // argument 0 does not change the result.
    EXPECT_EQ(exec(u"checkRange(0, 0, \"ul\", \"li\")", progtype::kStartTag).result, 2);
    EXPECT_EQ(texts(engine), "");
}

// --- checkTagAttributes

TEST_F(ContentBuiltinsTest, AttributesOfTheElementClosedLast)
{
    ValEngineClass &engine = atEndTag({u"<table summary=\"Layout table\"><tr><td>x</td></tr></table>"}, u"table");
    // The table has just been closed, so it is the last child of the node that is current again.
    QzNodeClassW *table = getLastChild(engine.structure()->currentNode);
    ASSERT_NE(table, nullptr);
    // Added only if the node does not already carry it, so that the checks below do not meet two
    // summary attributes.
    if (!table->findAttributeByTextNoCase(u"summary", 1))
        table->addAttributeRaw(StrStoreW(u"summary"), StrStoreW(u"Layout table"));
    // An attribute that is present but empty, for the two cases that search it for an empty word
    // and must give 0.
    table->addAttributeRaw(StrStoreW(u"title"), StrStoreW(u""));
    table->addAttributeRaw(StrStoreW(u"data-x"), StrStoreW(u"Tabellengestaltung"));
    struct Case {
        const char16_t *call;
        int32_t result;
    };
    // With 0 as second argument a word follows the attribute's name. Mode 1 looks for it anywhere
    // in the value, so "TABLE" is found in "Layout table"; mode 3 compares the whole value, so
    // "layout" alone fails. Both ignore case. With 1 as second argument the call passes names
    // only, and an absent attribute such as border gives 0.
    const Case cases[] = {
        {u"checkTagAttributes(1, 1, \"summary\")", 1},
        {u"checkTagAttributes(1, 0, \"SUMMARY\", \"TABLE\")", 1},
        {u"checkTagAttributes(1, 0, \"summary\", \"chart\")", 0},
        {u"checkTagAttributes(3, 0, \"summary\", \"layout table\")", 1},
        {u"checkTagAttributes(3, 0, \"summary\", \"layout\")", 0},
        {u"checkTagAttributes(3, 0, \"title\", \"\")", 0},
        {u"checkTagAttributes(1, 0, \"title\", \"\")", 0},
        {u"checkTagAttributes(1, 1, \"border\")", 0},
        {u"checkTagAttributes(1, 1, \"data-x\")", 1},
        {u"checkTagAttributes(5, 0)", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.call));
        EXPECT_EQ(postedBy(engine, c.call, progtype::kEndTag, c.result), "");
    }
    // The second argument 0 calls for a word after the name. The list ends there instead, which is
    // reported as a missing comma.
    const ProgramOutcome r = exec(u"checkTagAttributes(1, 0, \"id\")", progtype::kEndTag);
    EXPECT_EQ(r.code, 98081402);
    EXPECT_NE(r.text.find("for checkTagAttributes()"), std::string::npos) << r.text;
}

TEST_F(ContentBuiltinsTest, BlankAttributeValues)
{
    ValEngineClass &engine = atStartTag({u"<b alt=\" \" title=\"  \" id=\"\" class=\"x\">y</b>"}, u"b");
    // Only alt and title hold nothing but blanks. The empty id, the class with a value and the
    // absent lang are not reported.
    EXPECT_EQ(postedBy(engine, u"checkTagAttributes(2, 1, \"alt\", \"title\", \"id\", \"class\", \"lang\")",
                       progtype::kStartTag, 2),
              "The value for the \"alt\" attribute contains only whitespace. This is not allowed.\n"
              "The value for the \"title\" attribute contains only whitespace. This is not allowed.\n");
    EXPECT_EQ(where(engine.store()->at(1)->location).rfind("1:", 0), 0u);
    // Still 2 for a single blank attribute, so the result is a verdict and not a count. The second
    // argument 0 suppresses the finding, and the name matches in any case.
    EXPECT_EQ(postedBy(engine, u"checkTagAttributes(2, 0, \"TITLE\")", progtype::kStartTag, 2), "");
    EXPECT_EQ(postedBy(engine, u"checkTagAttributes(2, 1, \"id\", \"class\")", progtype::kStartTag, 0), "");

    // Moves the fixture to a text token; the next call runs there and not at the start tag used
    // above.
    atText({u"<b>words</b>"}, u"words");
    const ProgramOutcome r = exec(u"checkTagAttributes(2, 1, \"alt\")", progtype::kText);
    EXPECT_EQ(r.code, 2013070200);
    // The refusal carries the name getAttIndex() and not that of the built-in the program called.
    // The whole string is compared, with the code in front.
    EXPECT_EQ(r.text, "2013070200: cannot do this or use this function in this program type: getAttIndex()");
}

} // namespace
} // namespace vtl::test
