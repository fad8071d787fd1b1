// The element decision of start tags: documents through the job with a small configuration of
// elements with contexts, markers and a switched-off category; the services beside it on a
// prepared engine.
#include "engine/EngineTestUtil.h"

#include "config/TagStoreW.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/base/StructureStoreW.h"
#include "messages/MsgClass.h"
#include "options/OptionSet.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

constexpr std::u16string_view kXhtmlDoctype = u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                                              u"\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">";
constexpr int32_t kValid = 0;
constexpr int32_t kInvalid = 1;

class ElementCheckTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        active = addAlwaysActiveCategory();
        NewItemRecord off;
        off.setName(u"switched off");
        off.set(0, 0, -1, -1, -1, -1);
        switchedOff = store().addItem(CfgStore::kCategories, off);
        firstTag = tag(u"(first tag)", -1, active, 2);
        html = tag(u"html", 1);
        head = tag(u"head", 1);
        title = tag(u"title", 0);
        body = tag(u"body", 1);
        div = tag(u"div", 0);
        a = tag(u"a", 0);
        svg = tag(u"svg", 0);
        br = tag(u"br", 2);
        marquee = tag(u"marquee", 0, switchedOff);
        p = store().itemAt(CfgStore::kTagNames, CfgStore::kByPosition, store().findTagIndex(u"p"))->itemId;
        place(html, kValid, {firstTag});
        place(head, kValid, {html});
        place(title, kValid, {head});
        place(body, kValid, {html});
        place(p, kValid, {body, div});
        place(div, kValid, {body, div, svg});
        place(a, kValid, {body, p, div});
        place(a, kInvalid, {a});
        place(svg, kValid, {body});
        place(br, kValid, {body, p});
        explanations(false);
    }

    int32_t tag(std::u16string_view name, int32_t endKind, int32_t category = -2, int32_t type = 0)
    {
        NewItemRecord record;
        record.setName(name);
        record.set(category == -2 ? active : category, type, endKind, -1, -1, -1);
        return store().addItem(CfgStore::kTagNames, record);
    }

    TagStoreW &item(int32_t id) { return *store().itemAt(CfgStore::kTagNames, CfgStore::kById, id); }

    void place(int32_t id, int32_t list, std::initializer_list<int32_t> containers)
    {
        item(id).intList[list] = IntStoreW();
        for (int32_t c : containers)
            item(id).intList[list].add(c, nullptr);
    }

    void explanations(bool on) { VTLSetFlag(validator, 1001, 0x200, on ? 1 : 0); }

    void userFunctions(std::u16string_view source)
    {
        store().configString[5] = StrStoreW(source);
        store().discardProgram(9);
    }

    // The findings on document lines as "number:text" (the catalogue number, else the id).
    static std::vector<std::string> texts(int32_t result)
    {
        std::vector<std::string> out;
        const MsgStoreW &messages = *resultObject(result)->messages;
        for (int32_t i = 0; i < messages.count(); ++i) {
            const MsgClass &m = *messages.at(i);
            if (m.location.lineNum >= 1)
                out.push_back(std::to_string(m.msgNumber > 0 ? m.msgNumber : m.msgId) + ":" + u8(m.text));
        }
        return out;
    }

    static std::string joined(int32_t result)
    {
        std::string out;
        for (const std::string &t : texts(result))
            out += (out.empty() ? "" : " | ") + t;
        return out;
    }

    int32_t active = -1, switchedOff = -1, firstTag = -1;
    int32_t html = -1, head = -1, title = -1, body = -1, div = -1, a = -1, svg = -1, br = -1, marquee = -1, p = -1;
};

constexpr char kNestedA[] =
    "The \"a\" element (which has a parent of \"a\") cannot be used here. It is nested in another \"a\" element "
    "(which was started in line 3) and cannot be nested. Has the previous \"a\" element been ended with an end tag?";

// An element that its own invalid range forbids inside itself; the explanations name the places
// it may and may not stand; the option that makes every range valid lets it be.
TEST_F(ElementCheckTest, NestedElementOfTheSameNameIsMisplaced)
{
    const auto document = [this] {
        return run({.lines = {u"<html>", u"<body>", u"<p><a>", u"<a>y</a></a></p>", u"</body></html>"}});
    };
    const ListedFinding plain = findings(document()).at(0);
    EXPECT_EQ(plain.text, kNestedA);
    EXPECT_EQ(plain.type, msgtype::kError);
    EXPECT_EQ(plain.line, 4);
    EXPECT_EQ(plain.column, 2);
    EXPECT_EQ(plain.length, 1);

    explanations(true);
    EXPECT_EQ(findings(document()).at(0).text, std::string(kNestedA) +
                                                   " This element may be contained in \"body\", \"p\", and \"div\"." +
                                                   " This element may not be contained in \"a\".");

    VTLSetFlag(validator, 1000, 0x80, 1);
    EXPECT_EQ(joined(document()), "");
}

// A forbidden container that is not the element itself is named; an allowed element inside the
// forbidden one lets the element be used.
TEST_F(ElementCheckTest, ForbiddenContainerAndAllowedElementInsideIt)
{
    place(p, kInvalid, {svg});
    place(p, kValid, {body, div});
    EXPECT_EQ(joined(run({.lines = {u"<html><body>", u"<svg>", u"<p>x</p></svg></body></html>"}})),
              "-1:The \"p\" element (which has a parent of \"svg\") cannot be used here. It is contained in a \"svg\" "
              "element (which was started in line 2) where it must not be used.");
    EXPECT_EQ(joined(run({.lines = {u"<html><body>", u"<svg><div>", u"<p>x</p></div></svg></body></html>"}})), "");
}

// Entries of a range that name no element (a marker, an ID the configuration does not have) are
// passed over by the search of open elements.
TEST_F(ElementCheckTest, RangeEntriesThatNameNoElementArePassedOver)
{
    place(div, kInvalid, {firstTag, 99999});
    EXPECT_EQ(joined(run({.lines = {u"<html><body>", u"<div>x</div></body></html>"}})), "");
}

// Of two items of one name only the one whose context fits is kept, and nothing is reported; with
// neither fitting the element is misplaced.
TEST_F(ElementCheckTest, OnlyTheItemsWhoseContextFitsAreKept)
{
    const int32_t second = tag(u"span", 0);
    const int32_t first = tag(u"span", 0);
    place(first, kValid, {head});
    place(second, kValid, {body});
    EXPECT_EQ(joined(run({.lines = {u"<html><body><span>x</span></body></html>"}})), "");
    place(second, kValid, {head});
    EXPECT_EQ(joined(run({.lines = {u"<html><body><span>x</span></body></html>"}})),
              "-1:The \"span\" element (which has a parent of \"body\") cannot be used here. It is not contained in "
              "an element that allows its use.");
}

// The document-start marker accepts an element only as the first one, unless an option allows
// it anywhere; the tip about that option comes with the error.
TEST_F(ElementCheckTest, FirstElementOnlyAtTheStart)
{
    const int32_t result = run({.lines = {u"<html><body>", u"<html>"}});
    EXPECT_EQ(findingWithId(result, -1).text,
              "The \"html\" element (which has a parent of \"body\") cannot be used here. This element should be the "
              "first element (or root element) in the document.");
    EXPECT_EQ(countWithId(result, 222), 1);
    VTLSetFlag(validator, 1000, 0x1000, 1);
    EXPECT_EQ(joined(run({.lines = {u"<html><body>", u"<html>"}})), "");
}

// A second html element inside html, with html in its own invalid range.
TEST_F(ElementCheckTest, SecondRootElement)
{
    place(html, kInvalid, {html});
    const ListedFinding f = findingWithId(run({.lines = {u"<html><body>", u"<html>"}}), 2017041200);
    EXPECT_EQ(f.text,
              "The \"html\" element (which has a parent of \"body\") cannot be used here. The \"html\" element is "
              "the root element of an HTML document and has already been used (either explicitly or "
              "implicitly). It can only be used once, and only as the root element.");
}

// An element of the body while the head is open closes the head and opens the body; not in an
// XHTML document.
TEST_F(ElementCheckTest, BodyElementAfterAnOpenHead)
{
    const int32_t result = run({.lines = {u"<html><head><title>t</title>", u"<div>x</div>"}});
    EXPECT_EQ(joined(result), "");
    StructureStoreW &tree = *engineOf(result)->structure();
    QzNodeClassW *element = tree.findNextElement(&tree, u"div", nullptr, 0);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(u8(element->parent->getElementName()->name), "body");

    EXPECT_EQ(joined(run({.lines = {kXhtmlDoctype, u"<html><head><title>t</title>", u"<div>x</div>"}})),
              "-1:The \"div\" element (which has a parent of \"head\") cannot be used here. It is not contained in an "
              "element that allows its use.");
}

// After the body was closed, the explanation asks whether it ended too early.
TEST_F(ElementCheckTest, ElementAfterTheBodyEnded)
{
    explanations(true);
    EXPECT_EQ(joined(run({.lines = {u"<html>", u"<body>x", u"</body>", u"<div>y</div></html>"}})),
              "-1:The \"div\" element (which has a parent of \"html\") cannot be used here. Was the \"body\" section "
              "prematurely ended (in line 2)?");
}

// The configuration's hook rewrites the text, id and type of the context error.
TEST_F(ElementCheckTest, ContextHookRewritesTheMessage)
{
    userFunctions(u"function onStartTagCantUseHere() { $seen = $ostcuh_tagname; $ostcuh_msg = \"\";"
                  u" $ostcuh_msgappend = \"Not here.\"; $ostcuh_msgid = 77; $ostcuh_msgtype = 8; }\n");
    const int32_t result = run({.lines = {u"<html><body><a><a>x</a></a></body></html>"}});
    const ListedFinding f = findingWithId(result, 77);
    EXPECT_EQ(f.text, "Not here.");
    EXPECT_EQ(f.type, msgtype::kWarning);
    EXPECT_EQ(u8(*engineOf(result)->variableText(u"seen")), "a");
}

// An element configured only in a switched-off category: the reason depends on the options, the
// document type and foreign content; the hook may rewrite or cancel the message.
TEST_F(ElementCheckTest, InactiveElement)
{
    const std::string main = "-1:The \"marquee\" element is not allowed here.";
    const std::u16string_view html5[] = {u"<!DOCTYPE html>", u"<html><body><marquee>x</marquee></body></html>"};
    const std::u16string_view inSvg[] = {u"<html><body><svg><marquee>x</marquee></svg></body></html>"};
    EXPECT_EQ(joined(run({.lines = {html5[0], html5[1]}})), main);
    EXPECT_EQ(joined(run({.lines = {inSvg[0]}})),
              main + " This could be because the element is in foreign content (like MathML or SVG) and cannot be "
                     "used here.");
    explanations(true);
    EXPECT_EQ(joined(run({.lines = {html5[0], html5[1]}})),
              main + " This could be because \"marquee\" is not valid in HTML5 documents.");
    EXPECT_EQ(joined(run({.lines = {u"<html><body><marquee>x</marquee></body></html>"}})),
              main + " This could be because \"marquee\" is not valid for this document type.");

    userFunctions(u"function onInactiveElementMessage() { $oiem_msgtextprepend = 12; $oiem_msgtextappend = 5;"
                  u" $oiem_msgflags = 3; }\n");
    const ListedFinding f = findings(run({.lines = {html5[0], html5[1]}})).at(0);
    EXPECT_EQ(f.text, "12The \"marquee\" element is not allowed here.");
    userFunctions(u"function onInactiveElementMessage() { $oiem_msgflags = 0; }\n");
    EXPECT_EQ(joined(run({.lines = {html5[0], html5[1]}})), "");
}

// The empty-element shorthand on an element that needs an end tag, when the slash counts.
TEST_F(ElementCheckTest, ShorthandOnAnElementThatNeedsAnEndTag)
{
    const auto document = [this](std::u16string_view line) {
        return run({.lines = {u"<html><body>", line, u"</body></html>"}});
    };
    VTLSetFlag(validator, 1000, 0x10000, 0);
    EXPECT_EQ(countWithId(document(u"<div/>"), 2003031705), 0);
    VTLSetFlag(validator, 1000, 0x10000, 1);
    const ListedFinding f = findingWithId(document(u"<div/>"), 2003031705);
    EXPECT_EQ(f.text, "The \"div\" tag must be closed by using an end tag (like </div>). It should not be closed by "
                      "adding a slash to the end of the tag (<div ... /> is incorrect).");
    EXPECT_EQ(f.line, 2);
    EXPECT_EQ(countWithId(document(u"<svg><div/></svg>"), 2003031705), 0);
    EXPECT_EQ(countWithId(document(u"<br/>"), 2003031705), 0);
    const std::string xhtml =
        findingWithId(run({.lines = {kXhtmlDoctype, u"<html><body>", u"<div/>", u"</body></html>"}}), 2003031705).text;
    EXPECT_EQ(xhtml.substr(0, 80),
              "The \"div\" tag should be closed by using an end tag (like </div>). It should not ");
    EXPECT_NE(xhtml.find("(<div ... /> is not recommended). Note that this may be technically valid"),
              std::string::npos);
}

// The end kind an accepted element gets, from its configured kind, the options, the slash and
// the XHTML mark.
TEST_F(ElementCheckTest, EndKindOfAnAcceptedElement)
{
    const struct {
        int configured;
        bool slash, emptyElementTags, requireOptional, xhtml;
        int kind, misuse;
    } cases[] = {
        {2, false, false, false, false, 2, 0}, {2, false, false, false, true, 1, 0},
        {0, true, true, false, false, 2, 1},   {0, false, true, false, false, 0, 0},
        {1, false, false, true, false, 0, 0},  {1, false, false, false, false, 1, 0},
        {2, true, true, false, true, 2, 0},    {0, true, false, false, false, 0, 0},
    };
    for (const auto &c : cases) {
        ValEngineClass &engine = prepareHtml({.lines = {u"x"}});
        setEngineOption(engine, 1000, 0x10000, c.emptyElementTags);
        setEngineOption(engine, 1000, 0x40, c.requireOptional);
        engine.xmlMode = c.xhtml;
        engine.token->attributes.tagFlags = c.slash ? AttNodeListClass::kEmptyElementSlash : 0;
        int misuse = 0;
        EXPECT_EQ(engine.resolveEndTagKind(c.configured, misuse), c.kind) << c.configured << c.slash << c.xhtml;
        EXPECT_EQ(misuse, c.misuse) << c.configured << c.slash;
    }
}

// Items of one name that disagree: warning 100 once and an optional end tag; warning 105 once and
// no ignoring; nested vtlignore elements count their depth.
TEST_F(ElementCheckTest, ItemsOfOneNameThatDisagree)
{
    for (const int32_t kind : {0, 1, 2})
        item(tag(u"dup", kind)).setInt(1, kind == 0 ? 1 : -1);
    ValEngineClass &engine = prepareHtml({.lines = {u"x"}});
    engine.token->attributes.getAt(0)->name = StrStoreEx(StrStoreW(u"dup"));
    engine.acceptedTagPositions = IntStoreW();
    for (int32_t position = 0; position < store().itemCount[CfgStore::kTagNames]; ++position)
        if (store().items[CfgStore::kTagNames][position]->name.view() == u"dup")
            engine.acceptedTagPositions.add(position, nullptr);
    engine.applyEndTagRequirement();
    EXPECT_EQ(engine.token->elementKind, 1);
    EXPECT_FALSE(engine.inRawText);
    std::vector<int32_t> numbers;
    for (int32_t i = 0; i < engine.store()->count(); ++i)
        numbers.push_back(engine.store()->at(i)->msgNumber);
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<int32_t>{100, 105}));

    const int32_t ignore = tag(u"vtlignore", 0);
    item(ignore).setInt(1, 1);
    engine.token->attributes.getAt(0)->name = StrStoreEx(StrStoreW(u"vtlignore"));
    engine.acceptedTagPositions = IntStoreW();
    engine.acceptedTagPositions.add(store().findTagIndex(u"vtlignore"), nullptr);
    engine.applyEndTagRequirement();
    engine.applyEndTagRequirement();
    EXPECT_TRUE(engine.inRawText);
    EXPECT_EQ(engine.ignoreSectionNesting, 2);
    EXPECT_EQ(u8(engine.rawTextEndName), "vtlignore");
    // The tokenizer reads on in raw text up to that end tag.
    EXPECT_TRUE(engine.tokenizer.scanMode().rawText);
    EXPECT_EQ(u8(engine.tokenizer.scanMode().rawTextEndName), "vtlignore");
}

// Unknown names: the marks of an unknown element; a name with a colon is passed over under its
// option; a placeholder at the end of a name is left out of the lookup.
TEST_F(ElementCheckTest, UnknownNamesAndPlaceholders)
{
    ValEngineClass &engine = prepareHtml({.lines = {u"x"}});
    HtmlTokenClass &tok = *engine.token;
    const auto check = [&](std::u16string_view name) {
        tok.attributes.resetForTag();
        tok.attributes.nodeCount = 1;
        tok.attributes.getAt(0)->name = StrStoreEx(StrStoreW(name));
        tok.unknownElement = tok.notAllowedHere = false;
        engine.checkStartTagElement(false);
    };
    check(u"foo");
    EXPECT_TRUE(tok.unknownElement);
    EXPECT_TRUE(tok.notAllowedHere);
    EXPECT_EQ(tok.elementKind, 1);
    EXPECT_EQ(tok.attributes.tagFlags & AttNodeListClass::kNameHasColon, 0u);
    setEngineOption(engine, 1021, 0x8000, true);
    check(u"x:foo");
    EXPECT_EQ(tok.attributes.tagFlags & AttNodeListClass::kNameHasColon, AttNodeListClass::kNameHasColon);

    setEngineOption(engine, 1000, 0x4000, true);
    engine.serverSidePlaceholderCount = 1;
    check(u"div!PHP!");
    EXPECT_EQ(u8(tok.attributes.getAt(0)->name), "div");
    // The fragment's sections are implied around it, and it is accepted inside them.
    ASSERT_EQ(tok.tagIds.count(), 1u);
    EXPECT_EQ(tok.tagIds.items()[0], div);
    check(u"!PHP!foo");
    EXPECT_EQ(tok.elementKind, 2);
}

// The context lists of several items, each name once; an undefined category warns.
TEST_F(ElementCheckTest, ContextListsAndUndefinedCategories)
{
    const int32_t second = tag(u"a", 0);
    place(second, kValid, {svg, body});
    place(second, kInvalid, {svg});
    ValEngineClass &engine = prepareHtml({.lines = {u"x"}});
    IntStoreW ids, allowed, forbidden;
    ids.add(a, nullptr);
    ids.add(second, nullptr);
    engine.collectContextLists(ids, allowed, forbidden, true);
    std::vector<int32_t> allowedIds(allowed.items(), allowed.items() + allowed.count());
    std::vector<int32_t> forbiddenIds(forbidden.items(), forbidden.items() + forbidden.count());
    EXPECT_EQ(allowedIds, (std::vector<int32_t>{p, div, svg, body}));
    EXPECT_EQ(forbiddenIds, (std::vector<int32_t>{a, svg}));

    NewItemRecord undefined;
    undefined.setName(u"undefined");
    undefined.set(0, CfgStore::kUndefinedCategoryType, -1, -1, -1, -1);
    item(marquee).category = store().addItem(CfgStore::kCategories, undefined);
    engine.warnUndefinedCategory(item(marquee));
    engine.warnUndefinedCategory(item(div));
    ASSERT_EQ(engine.store()->count(), 1);
    EXPECT_EQ(u8(engine.store()->at(0)->text),
              "\"marquee\" is assigned to an undefined category in the configuration and is being treated as "
              "inactive.");
}

// Repeat counters: a count goes on from what a program left; a decimal number stops it.
TEST_F(ElementCheckTest, MessageRepeatCounters)
{
    ValEngineClass &engine = prepareHtml({.lines = {u"x"}});
    EXPECT_EQ(engine.incrementMsgCount(u"x_msgcount"), 1);
    EXPECT_EQ(engine.incrementMsgCountStr(StrStoreW(u"x_msgcount")), 2);
    engine.findOrAddVariable(u"y_msgcount")->setString(u"5");
    EXPECT_EQ(engine.incrementMsgCount(u"y_msgcount"), 6);
    engine.findOrAddVariable(u"z_msgcount")->setDouble(1.5);
    try {
        engine.incrementMsgCount(u"z_msgcount");
        ADD_FAILURE() << "a decimal counter was counted";
    } catch (const std::exception &e) {
        EXPECT_EQ(u8(exceptionMessage(e)), "2012051701");
    }
    EXPECT_EQ(prepareHtml({.lines = {u"x"}}).incrementMsgCount(u"x_msgcount"), 1);
}

// The check-number gate and its prefix.
TEST_F(ElementCheckTest, CheckNumberGate)
{
    ValEngineClass &engine = prepareHtml({.lines = {u"x"}});
    const struct {
        int32_t number;
        bool flagSet;
        bool clear;
        const char *prefix;
    } cases[] = {
        {0, true, true, ""}, {5, true, false, "[5] "}, {5, false, true, "[5] "}, {200, false, false, "[200] "}};
    for (const auto &c : cases) {
        engine.checkNumber = c.number;
        if (c.number > 0 && c.number < 31)
            setEngineOption(engine, 1007, static_cast<uint32_t>(c.number), c.flagSet);
        EXPECT_EQ(engine.isCheckNumberClear(), c.clear) << c.number << c.flagSet;
        StrStoreW text(u"x");
        engine.appendCheckNumberPrefix(text);
        EXPECT_EQ(u8(text), std::string("x") + c.prefix) << c.number;
    }
}

// Helpers: the HTTPS test, the class/id text of an element, multi-lengths, internal errors.
TEST_F(ElementCheckTest, SharedHelpers)
{
    for (const auto &[file, https] :
         {std::pair{u"HTTPS://example.com/a", true}, {u"http://example.com/", false}, {u"/d/a.html", false}}) {
        ValEngineClass &engine = prepare(newJob({.fileName = file, .lines = {u"x"}}));
        EXPECT_EQ(engine.isHttpsDocument(), https) << u8(file);
        EXPECT_EQ(engine.httpsState, https ? 1 : 0);
    }

    ValEngineClass &engine = prepareHtml({.lines = {u"x"}});
    StrStoreEx name{StrStoreW(u"div")};
    QzNodeClassW *element = engine.structure()->addItem(StructureItem::kStartTag, &name, -1, 0, -1, 0);
    ASSERT_NE(element, nullptr);
    element->addAttribute(u"ID", u"main");
    StrStoreW text;
    EXPECT_EQ(u8(engine.getClassIdText(text, element, 4)), "(with id=\"main\") ");
    EXPECT_EQ(u8(engine.getClassIdText(text, element, 1)), "");
    EXPECT_EQ(u8(engine.getClassIdText(text, nullptr, 4)), "");

    for (const auto &[value, expected] : {std::pair{u"*", true},
                                          {u"3*", true},
                                          {u"50%", true},
                                          {u"120", true},
                                          {u" 120", true},
                                          {u"-5", false},
                                          {u"2.5*", false},
                                          {u"+3", false},
                                          {u"12px", false},
                                          {u"", false},
                                          {u" ", false}})
        EXPECT_EQ(isMultiLength(value), expected) << u8(value);

    MsgClass cssError;
    cssError.text = u"Bad value.";
    cssError.location = LocationRecord(3, 2, 5);
    engine.noteCssError(cssError);
    EXPECT_EQ(engine.store()->count(), 0);
    setEngineOption(engine, 1021, 0x100000, true);
    setEngineOption(engine, 1035, 0x1, true);
    engine.noteCssError(cssError);
    ASSERT_EQ(engine.store()->count(), 1);
    const MsgClass &note = *engine.store()->at(0);
    EXPECT_EQ(note.msgId, 2012032600);
    EXPECT_EQ(note.location, cssError.location);
    EXPECT_EQ(u8(note.text), "A CSS error was found that may cause ambiguities and inconsistent presentations of the "
                             "page [A, 4.1.1; G134]. Visit https://www.w3.org/TR/WCAG20-TECHS/G134 for more "
                             "information. Details: Bad value.");
    engine.store()->clear();

    engine.addInternalErrorMessage(42, StrStoreW(u"broken"));
    EXPECT_TRUE(engine.stateWord & enginestate::kStop);
    ASSERT_EQ(engine.store()->count(), 1);
    EXPECT_EQ(engine.store()->at(0)->msgId, 42);
}

} // namespace
} // namespace vtl::test
