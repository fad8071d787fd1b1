// The element tree: items, marks, counters, tag statistics, queries, the nesting bound, the
// outline with its positions and the document-wide lists.
#include "EngineTestUtil.h"
#include "engine/base/StructureStoreW.h"
#include "messages/MsgClass.h"
#include "platform/files/FileStoreW.h"

#include <string>
#include <vector>

namespace vtl::test {
namespace {

// A name located at a line and column of the document.
StrStoreEx located(std::u16string_view text, int32_t line = -1, int32_t column = -1)
{
    StrStoreEx name{StrStoreW(text)};
    if (line > 0) {
        name.startLocation = LocationRecord(static_cast<int32_t>(text.size()), line, column);
        name.flags |= StrStoreEx::kStartLocationValid;
    }
    return name;
}

std::string tagName(const QzNodeClassW *node)
{
    // A null node and a node without a name both read "(none)", so a failed check prints something
    // instead of crashing.
    const NameValueRecordW *tag = node ? node->getElementName() : nullptr;
    return tag ? u8(tag->name) : "(none)";
}

std::vector<std::string> linesOf(FileStoreW &lines)
{
    std::vector<std::string> out;
    for (int i = 0; i < lines.getLineCount(); ++i)
        out.push_back(u8(*lines.getLineStore(i)));
    return out;
}

// Fixture that feeds items to the element tree by hand. A job is prepared but validate is not
// called, so the nodes, counters and messages a test sees come from its own calls. The helpers
// return the node the tree answers with, which lets tests check where an item landed or what it
// closed.
class TreeTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine = &prepare(newTextJob(6, {u"x"}));
    }

    // The store is itself the root node of the tree, which is why tests compare currentNode with
    // its address.
    StructureStoreW &tree() { return *engine->structure(); }

    QzNodeClassW *start(std::u16string_view name, int32_t slot0 = -1, int32_t line = -1, int32_t column = -1)
    {
        StrStoreEx n = located(name, line, column);
        // A negative slot0 passes index -1, which names no option slot. Otherwise slot 0 gets the
        // value, for example kEmptyElement or kEndTagRequired, and that slot decides how the tree
        // treats the element.
        return tree().addItem(StructureItem::kStartTag, &n, slot0 < 0 ? -1 : 0, slot0, -1, 0);
    }

    QzNodeClassW *implied(std::u16string_view name)
    {
        StrStoreEx n = located(name);
        StructureItem item;
        item.type = StructureItem::kImpliedStartTag;
        item.name = &n;
        // The implied mark travels in the item's flags, so this helper fills in a StructureItem
        // and calls addToken in place of the shorter addItem.
        item.itemFlags = StructureItem::kImplied;
        return tree().addToken(item);
    }

    QzNodeClassW *end(std::u16string_view name, bool impliedEnd = false, int32_t line = -1, int32_t column = -1)
    {
        StrStoreEx n = located(name, line, column);
        StructureItem item;
        item.type = StructureItem::kEndTag;
        item.name = &n;
        // Written and implied end tags differ in this mark alone. It decides which closing flag
        // the element gets, whether an end location is kept and whether the end tag enters the tag
        // statistics.
        item.itemFlags = impliedEnd ? StructureItem::kImplied : StructureItem::kWritten;
        return tree().addToken(item);
    }

    QzNodeClassW *text(std::u16string_view content, int32_t type = StructureItem::kText)
    {
        StrStoreEx t = located(content);
        return tree().addItem(type, &t, -1, 0, -1, 0);
    }

    std::vector<std::string> messages() const
    {
        // Texts are copied out in list order, so index 0 is the first message held by the result.
        std::vector<std::string> out;
        for (int32_t i = 0; i < engine->result->messages->count(); ++i)
            out.push_back(u8(engine->result->messages->at(i)->text));
        return out;
    }

    ValEngineClass *engine = nullptr;
};

TEST_F(TreeTest, ItemsBuildTheTreeAndAreCounted)
{
    start(u"html");
    start(u"body");
    text(u"hello");
    end(u"body");
    end(u"html");

    ASSERT_EQ(tree().childCount(), 1);
    QzNodeClassW *html = tree().child(0);
    EXPECT_EQ(tagName(html), "html");
    ASSERT_EQ(html->childCount(), 1);
    QzNodeClassW *body = html->child(0);
    EXPECT_EQ(tagName(body), "body");
    ASSERT_EQ(body->childCount(), 1);
    EXPECT_FALSE(body->child(0)->isElement());
    // Both elements are closed again, so the current node is back at the root.
    EXPECT_EQ(tree().currentNode, &tree());
    // Counters are indexed by item type: two start tags under 0, two end tags under 4, one text
    // under 5. Type 10 has no counter and reads -1 instead of failing.
    EXPECT_EQ(tree().counter(0), 2);
    EXPECT_EQ(tree().counter(4), 2);
    EXPECT_EQ(tree().counter(5), 1);
    EXPECT_EQ(tree().counter(10), -1);
    // Both closed by their own end tags.
    EXPECT_TRUE(html->flags & QzNodeClassW::kClosedByEndTag);
    EXPECT_TRUE(body->flags & QzNodeClassW::kClosedByEndTag);
    EXPECT_EQ(engine->getCurrentStructureNode(), &tree());
}

TEST_F(TreeTest, EndItemsCloseTheNearestOpenElementOfTheirName)
{
    start(u"div");
    QzNodeClassW *b = start(u"b");
    QzNodeClassW *p = start(u"p");
    // An empty element never becomes the current node, so text after it goes beside it.
    QzNodeClassW *br = start(u"br", StructureStoreW::kEmptyElement);
    EXPECT_EQ(tree().currentNode, p);
    EXPECT_EQ(tree().lastElement, br);
    EXPECT_EQ(text(u"after")->parent, p);

    // No table is open, so the end item answers null and closes nothing; p stays current.
    EXPECT_EQ(end(u"table"), nullptr);
    EXPECT_EQ(tree().currentNode, p);

    // Closing an element hands back the word list it saved, once.
    b->element()->setSavedWordList(2);
    // The name matches in any case, so B closes b. The search passes over p, which is closed along
    // with it but gets neither closing flag, because no end item was its own. The current node
    // becomes div, the parent of b.
    EXPECT_EQ(end(u"B", false, 3, 9), b);
    EXPECT_TRUE(b->flags & QzNodeClassW::kClosedByEndTag);
    EXPECT_FALSE(p->flags & (QzNodeClassW::kClosedByEndTag | QzNodeClassW::kClosedWithoutEndTag));
    EXPECT_EQ(tagName(tree().currentNode), "div");
    ASSERT_TRUE(b->element()->endTagLocation());
    EXPECT_EQ(*b->element()->endTagLocation(), LocationRecord(1, 3, 9));
    // Closing took the saved value 2 away and left -1, so a second close could not hand it back
    // again.
    EXPECT_EQ(b->element()->savedWordList(), -1);

    EXPECT_EQ(end(u"div", true), tree().child(0));
    EXPECT_TRUE(tree().child(0)->flags & QzNodeClassW::kClosedWithoutEndTag);
    EXPECT_EQ(tree().child(0)->element()->endTagLocation(), std::nullopt) << "an implied end tag has no place";
}

TEST_F(TreeTest, OptionSlotsAndMarksOfStartItems)
{
    StrStoreEx name = located(u"td");
    StructureItem item;
    item.type = StructureItem::kStartTag;
    item.name = &name;
    // The two option pairs name their slots freely: here the first pair fills slot 1 and the
    // second fills slot 0. 0x10007 is 65536 + 7, so 7 remains in slot 1.
    item.firstOptionIndex = 1;
    item.firstOptionValue = 0x10007; // the low 16 bits are kept
    item.secondOptionIndex = 0;
    item.secondOptionValue = 0;
    item.nodeFlags = 0x1000;
    QzNodeClassW *td = tree().addToken(item);
    // The new node is both returned and left in the item's result field.
    ASSERT_EQ(td, item.result);
    ASSERT_NE(td->int16Options(), nullptr);
    EXPECT_EQ(td->int16Options()[0], 0);
    EXPECT_EQ(td->int16Options()[1], 7);
    EXPECT_EQ(td->extraFlags(), 0x1000u);
    EXPECT_EQ(tree().currentNode, td);

    QzNodeClassW *tbody = implied(u"tbody");
    // An implied start tag sets both bits of 0x180, so the mask has to be compared as a whole. Its
    // option slots exist although none was given, and hold -1.
    EXPECT_EQ(tbody->flags & 0x180u, 0x180u);
    EXPECT_EQ(tbody->int16Options()[0], -1);
    EXPECT_EQ(tbody->int16Options()[1], -1);
    EXPECT_EQ(tree().counter(StructureItem::kImpliedStartTag), 1);
}

TEST_F(TreeTest, ElementMarkedEmptyReportsContentOnce)
{
    start(u"div");
    QzNodeClassW *x = start(u"x", -1, 4, 2);
    // The mark is put on the open element, so the next item is the first to meet it.
    x->flags |= StructureStoreW::kMustBeEmpty;
    QzNodeClassW *leaf = text(u"content");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], "The \"x\" element must be empty. It must be self-closing (<x/>), or have a start tag "
                             "immediately followed by its end tag (<x></x>).");
    const MsgClass *m = engine->result->messages->at(0);
    EXPECT_EQ(m->type, msgtype::kError);
    EXPECT_EQ(m->location.lineNum, 4);
    EXPECT_EQ(m->location.charNum, 2);
    // The text is kept but moves out: x is left without children and its parent div takes the
    // text.
    EXPECT_EQ(tagName(leaf->parent), "div");
    EXPECT_EQ(x->childCount(), 0);

    // Its end item closes it without a word.
    QzNodeClassW *y = start(u"y");
    y->flags |= StructureStoreW::kMustBeEmpty;
    EXPECT_EQ(end(u"y"), y);
    EXPECT_EQ(messages().size(), 1u);
}

TEST_F(TreeTest, TagStatisticsReadThroughTheResult)
{
    // For p this makes three opens (P, p and the implied one), two written starts and one written
    // end; the implied end is not counted. For a it makes one open, one written start and no end.
    start(u"P");
    start(u"p");
    implied(u"p");
    start(u"a");
    end(u"p");
    end(u"p", true);

    ResultClass &result = *engine->result;
    int32_t entries = 0;
    result.getInteger(VTL_RI_TAG_COUNT_ENTRIES, entries);
    ASSERT_EQ(entries, 2);
    // Entries are sorted by name, so a comes first though it was met last. Spellings that differ
    // in case share one entry, which shows the first one met, here P.
    EXPECT_EQ(u8(result.getString2(VTL_RX_TAG_COUNT_NAME, 0)), "a");
    EXPECT_EQ(u8(result.getString2(VTL_RX_TAG_COUNT_NAME, 1)), "P");
    const struct {
        int32_t id;
        int32_t a, p;
    } fields[] = {{VTL_RX_TAG_COUNT_OPEN, 1, 3}, {VTL_RX_TAG_COUNT_FLAG, 1, 2}, {VTL_RX_TAG_COUNT_CLOSE, 0, 1}};
    for (const auto &f : fields) {
        int32_t value = -1;
        result.getInteger2(f.id, 0, value);
        EXPECT_EQ(value, f.a) << f.id;
        result.getInteger2(f.id, 1, value);
        EXPECT_EQ(value, f.p) << f.id;
    }
    int32_t value = 0;
    // Valid indexes are 0 and 1; an index equal to the entry count throws.
    EXPECT_ANY_THROW(result.getInteger2(VTL_RX_TAG_COUNT_OPEN, 2, value));
    EXPECT_EQ(tree().findTagName(u"A"), 0);
    EXPECT_EQ(tree().findTagName(u"b"), PointerArrayManagerT<TagNameStat>::kNotFound);
}

TEST_F(TreeTest, OpenElementWithoutStartTag)
{
    StrStoreEx head = located(u"head");
    // The flags say that head is implied and not empty, and the last argument is what gets added
    // to its open count. With 0 the name enters the statistics but its count stays 0.
    tree().openElement(head, true, false, 0);
    EXPECT_EQ(tagName(tree().currentNode), "head");
    EXPECT_EQ(tree().currentNode->flags & 0x180u, 0x180u);
    StrStoreEx meta = located(u"meta");
    // Opened as empty, meta becomes the last element while head stays the current node.
    QzNodeClassW *node = tree().openElement(meta, false, true, 1);
    EXPECT_EQ(tree().lastElement, node);
    EXPECT_EQ(tagName(tree().currentNode), "head");

    ResultClass &result = *engine->result;
    int32_t count = -1;
    result.getInteger2(VTL_RX_TAG_COUNT_OPEN, 0, count);
    EXPECT_EQ(count, 0) << "head was listed but not counted";
    result.getInteger2(VTL_RX_TAG_COUNT_OPEN, 1, count);
    EXPECT_EQ(count, 1);
}

TEST_F(TreeTest, ForeignContentAndUnclosedElements)
{
    const struct {
        std::vector<std::u16string_view> open;
        bool mathOrSvg, svg;
    } cases[] = {
        {{u"body", u"p"}, false, false},
        {{u"body", u"SVG", u"g"}, true, true},
        {{u"body", u"math"}, true, false},
    };
    for (const auto &c : cases) {
        // Elements left open by the previous case would otherwise be ancestors of this one: the p
        // after an svg would count as foreign.
        tree().reset();
        for (std::u16string_view name : c.open)
            start(name);
        EXPECT_EQ(engine->isInsideMathOrSvg(), c.mathOrSvg) << u8(c.open.back());
        // The same question put through the CatalogueEngine type has to give the same answer.
        EXPECT_EQ(static_cast<CatalogueEngine *>(engine)->isInsideMathOrSvg(), c.mathOrSvg);
        EXPECT_EQ(engine->isInSvg(), c.svg) << u8(c.open.back());
    }

    tree().reset();
    QzNodeClassW *div = start(u"div", StructureStoreW::kEndTagRequired);
    QzNodeClassW *span = start(u"span", StructureStoreW::kEndTagRequired);
    start(u"em");
    // The implied end of div also closes span and em. Of these, span needs an end tag of its own
    // and never got one, while em was opened without that demand, so the search below answers
    // span.
    end(u"div", true);
    EXPECT_EQ(tree().findUnclosedElement(div, false, true), span);
    EXPECT_EQ(tree().findUnclosedElement(div, false, false), span);
    // Once span is marked as reported, a search whose second argument is true passes over it and
    // finds nothing; with false it is still found.
    span->addExtraFlags(StructureStoreW::kEndTagReported);
    EXPECT_EQ(tree().findUnclosedElement(div, true, true), nullptr);
    EXPECT_EQ(tree().findUnclosedElement(div, false, true), span);
    EXPECT_EQ(tree().findUnclosedElement(nullptr, false, true), nullptr);
}

// Foreign content as the ancestors of the current node say: the nearest svg or math (any ASCII
// case) makes it foreign, unless a nearer foreignObject holds HTML again.
bool foreignByAncestors(const QzNodeClassW *node)
{
    // Going upwards means the nearest name decides. In svg, foreignObject, div the walk meets
    // foreignObject before svg and answers false; with a second svg inside that div it meets the
    // inner svg first and answers true. A node that is not an element ends the walk.
    for (; node && node->isElement(); node = node->parent) {
        const NameValueRecordW *tag = node->getElementName();
        if (!tag)
            continue;
        if (cc::equalsNoCase(tag->name.view(), u"foreignObject"))
            return false;
        if (cc::equalsNoCase(tag->name.view(), u"svg") || cc::equalsNoCase(tag->name.view(), u"math"))
            return true;
    }
    return false;
}

TEST_F(TreeTest, ForeignContentFollowsTheOpenElements)
{
    // "+x" opens x, "-x" is the written end tag of x, "~x" an implied one, "=x" an empty element.
    const struct {
        std::vector<std::u16string_view> steps;
        bool foreign;
    } cases[] = {
        {{u"+body", u"+p"}, false},
        {{u"+body", u"+Svg", u"+g"}, true},
        {{u"+body", u"+MATH", u"+mi"}, true},
        {{u"+svg", u"+foreignobject", u"+div"}, false},
        {{u"+svg", u"+foreignObject", u"+div", u"+svg", u"+g"}, true},
        {{u"+svg", u"+foreignObject", u"-foreignObject", u"+g"}, true},
        {{u"+svg", u"+g", u"-svg", u"+p"}, false},
        {{u"+math", u"~math"}, false},
        {{u"+svg", u"=img"}, true},
        {{u"+svg", u"+g", u"-g"}, true},
        {{u"+p", u"+svgx"}, false},
        // A nameless item makes no element, and the walk up ends there.
        {{u"+svg", u"+"}, false},
        {{u"+svg", u"+", u"+g"}, false},
    };
    for (const auto &c : cases) {
        tree().reset();
        std::string trail;
        for (const std::u16string_view step : c.steps) {
            // The first character is the action and the rest is the name, so "+" alone opens an
            // item with an empty name.
            const std::u16string_view name = step.substr(1);
            trail += u8(step) + " ";
            if (step[0] == u'+')
                start(name);
            else if (step[0] == u'=')
                start(name, StructureStoreW::kEmptyElement);
            else
                end(name, step[0] == u'~');
            // Compared after each step, not just at the end, so a wrong answer shows up at the
            // step that caused it. The trail lists the steps taken so far.
            EXPECT_EQ(tree().isInForeignContent(), foreignByAncestors(tree().currentNode)) << trail;
        }
        // The fixed expectation catches the case where the tree and the walk agree on a wrong
        // answer. In +svg +g -svg +p, for instance, the end of svg closes g as well, so p is not
        // foreign.
        EXPECT_EQ(tree().isInForeignContent(), c.foreign) << trail;
    }
}

TEST_F(TreeTest, TagStatisticsOfManyNamesInAnyCase)
{
    // More names than one table of the store holds, each met in two spellings.
    std::vector<std::u16string> names;
    for (int i = 0; i < 150; ++i)
        names.push_back(u"t" + std::u16string(1, char16_t(u'a' + i % 26)) + StrStoreW(i).view().data());
    for (const std::u16string &name : names) {
        // Each round leaves a fixed count per name: a written and an implied start make 2 opens
        // and 1 written start, and a written and an implied end make 1 close. The two ends close
        // both elements, so nothing stays open for the next name.
        start(name);
        std::u16string upper = name;
        for (char16_t &ch : upper)
            ch = cc::asciiUpper(ch);
        implied(upper);
        end(upper);
        end(name, true);
    }
    ResultClass &result = *engine->result;
    int32_t entries = 0;
    result.getInteger(VTL_RI_TAG_COUNT_ENTRIES, entries);
    ASSERT_EQ(entries, static_cast<int32_t>(names.size()));
    for (int32_t i = 0; i < entries; ++i) {
        int32_t open = -1, written = -1, closed = -1;
        result.getInteger2(VTL_RX_TAG_COUNT_OPEN, i, open);
        result.getInteger2(VTL_RX_TAG_COUNT_FLAG, i, written);
        result.getInteger2(VTL_RX_TAG_COUNT_CLOSE, i, closed);
        const std::string name = u8(result.getString2(VTL_RX_TAG_COUNT_NAME, i));
        EXPECT_EQ(open, 2) << name;
        EXPECT_EQ(written, 1) << name;
        EXPECT_EQ(closed, 1) << name;
        if (i > 0) {
            // Strictly rising names prove two things at once: the entries are sorted, and no name
            // has a second entry for its upper-case spelling.
            EXPECT_LT(u8(result.getString2(VTL_RX_TAG_COUNT_NAME, i - 1)), name);
        }
    }
    // A name is counted up to a 0 unit.
    const std::u16string cut(u"ta0\0rest", 8);
    end(cut);
    int32_t closed = -1;
    result.getInteger2(VTL_RX_TAG_COUNT_CLOSE, tree().findTagName(u"TA0"), closed);
    // The end tag counts under ta0, raising its closes from 1 to 2, even though no element of that
    // name is open any more.
    EXPECT_EQ(closed, 2);
}

// The search for an unclosed element walks the subtree by its links; it must meet the elements
// in the order of the general backward search and give the same answer for every node and mode.
TEST_F(TreeTest, UnclosedElementSearchFollowsTheBackwardDocumentOrder)
{
    // The plain model that the faster search is measured against: it steps backwards through the
    // elements below the node and returns the first that passes the three filters.
    const auto bySearch = [](QzNodeClassW *node, bool reported, bool strict) -> QzNodeClassW * {
        for (QzNodeClassW *at = node->findPreviousElement(nullptr, node, 0); at;
             at = at->findPreviousElement(nullptr, node, 0)) {
            if (!at->int16Options() || at->int16Options()[0] != StructureStoreW::kEndTagRequired)
                continue;
            if (reported && (at->extraFlags() & StructureStoreW::kEndTagReported))
                continue;
            // Strict mode passes over elements that carry either closing flag. An element closed
            // merely because an outer one ended has neither and still counts as unclosed. The
            // other mode ignores those flags and leaves out elements marked implied.
            if (strict ? (at->flags & (QzNodeClassW::kClosedWithoutEndTag | QzNodeClassW::kClosedByEndTag))
                       : (at->extraFlags() & QzNodeClassW::kImplied))
                continue;
            return at;
        }
        return nullptr;
    };
    // Required and optional end tags, texts between, closed and open elements, an implied
    // element, a reported one and a nameless node with children of its own.
    tree().reset();
    start(u"body", StructureStoreW::kEndTagRequired);
    QzNodeClassW *table = start(u"table", StructureStoreW::kEndTagRequired);
    for (int row = 0; row < 3; ++row) {
        start(u"tr", 1);
        text(u"cell text");
        QzNodeClassW *a = start(u"a", StructureStoreW::kEndTagRequired);
        text(u"link");
        // Row 1 keeps its a open and row 2 has its a marked as reported, so the modes have
        // different elements to disagree about.
        if (row != 1)
            end(u"a");
        if (row == 2)
            a->addExtraFlags(StructureStoreW::kEndTagReported);
        start(u"b", StructureStoreW::kEndTagRequired)->addExtraFlags(QzNodeClassW::kImplied);
        text(u"after");
    }
    StrStoreEx nameless;
    // An empty name still opens a node, and i, its text and the span are placed after it so that
    // the search has to pass through a nameless node.
    tree().openElement(nameless, false, false, 1);
    start(u"i", StructureStoreW::kEndTagRequired);
    text(u"deep");
    implied(u"span");
    std::vector<QzNodeClassW *> nodes{&tree()};
    // The list grows while it is being walked, so children are visited later in the same loop.
    // This needs an index and a fresh size() each time; iterators would be invalidated when
    // push_back reallocates.
    for (size_t i = 0; i < nodes.size(); ++i)
        for (int32_t c = 0; c < nodes[i]->childCount(); ++c)
            nodes.push_back(nodes[i]->child(c));
    ASSERT_GE(nodes.size(), 20u);

    const auto compareAll = [&] {
        int found = 0;
        for (QzNodeClassW *node : nodes)
            for (const bool reported : {false, true})
                for (const bool strict : {false, true}) {
                    QzNodeClassW *expected = bySearch(node, reported, strict);
                    EXPECT_EQ(tree().findUnclosedElement(node, reported, strict), expected)
                        << tagName(node) << " reported " << reported << " strict " << strict;
                    // Counts the comparisons where an element was expected, over four modes per
                    // node.
                    found += expected != nullptr;
                }
        return found;
    };
    // Without this bound the comparison would also pass if both searches answered null everywhere.
    EXPECT_GT(compareAll(), 10);
    // An empty child slot: the answer is still that of the general search.
    QzNodeClassW *held = table->childList()->items[1];
    table->childList()->items[1] = nullptr;
    compareAll();
    table->childList()->items[1] = held;
}

TEST_F(TreeTest, ParentElementFactsForPrograms)
{
    start(u"ul", StructureStoreW::kEndTagRequired, 2, 1);
    QzNodeClassW *li = start(u"li");
    // The implied mark is set by hand, since start writes an ordinary start tag.
    li->flags |= QzNodeClassW::kImplied;
    // img is empty, so it becomes the last element while li stays the current node; the parent of
    // the tag's own element is therefore li.
    start(u"img", StructureStoreW::kEmptyElement);

    // Start-tag programs look at the parent of the tag's own element; text programs at the
    // current node.
    const EngineElementFacts ofTag = engine->parentElement(false);
    ASSERT_TRUE(ofTag.exists);
    EXPECT_EQ(u8(*ofTag.name), "li");
    EXPECT_TRUE(ofTag.implied);
    EXPECT_FALSE(ofTag.requiresExplicitEndTag);
    // Closing li makes ul the current node, so the text query below has a different answer from
    // the tag query above.
    end(u"li");
    const EngineElementFacts ofText = engine->parentElement(true);
    EXPECT_EQ(u8(*ofText.name), "ul");
    EXPECT_EQ(ofText.nameLine, 2);
    EXPECT_TRUE(ofText.requiresExplicitEndTag);
}

TEST_F(TreeTest, NestingIsBounded)
{
    const std::string error =
        "Elements are nested more than 1024 levels deep. The rest of the document was not checked.";
    // The limit itself, one above it and far above it: 1024 levels pass without a message, 1025 is
    // the first depth that stops.
    for (const int depth : {1024, 1025, 1100}) {
        // The stop bit and the messages of the previous depth would otherwise carry over into this
        // one.
        engine->stateWord = 0;
        engine->result->messages->clear();
        tree().reset();
        for (int i = 0; i < depth; ++i)
            start(u"div");
        EXPECT_EQ(tree().currentDepth(), 1024) << depth;
        const bool over = depth > StructureStoreW::kMaxDepth;
        // Refused start tags are not counted either: with 1100 starts, 76 are refused and the
        // counter stays at 1024.
        EXPECT_EQ(tree().counter(0), 1024) << depth;
        EXPECT_EQ(static_cast<bool>(engine->stateWord & enginestate::kStop), over) << depth;
        // One message is reported however many starts are refused.
        ASSERT_EQ(messages().size(), over ? 1u : 0u) << depth;
        if (over) {
            EXPECT_EQ(messages()[0], error);
            EXPECT_TRUE(engine->result->messages->at(0)->hasFlag(msgflag::kForced));
            EXPECT_EQ(engine->result->messages->at(0)->msgId, -1);
        }
        // Leaves still go under the deepest element; nothing else opens below it.
        EXPECT_NE(text(u"deep"), nullptr);
        StrStoreEx more = located(u"span");
        // At a depth of exactly 1024 nothing has been refused so far, yet one more element already
        // gets null.
        EXPECT_EQ(tree().openElement(more, false, false, 1) != nullptr, false) << depth;
    }
    // The deep tree is written and freed without trouble.
    FileStoreW outline;
    tree().printStructure(outline, 0);
    // Each of the 1024 nested elements needs at least a line of its own, so a shorter outline
    // would mean the printing had broken off.
    EXPECT_GT(outline.getLineCount(), 1024);
}

TEST_F(TreeTest, DepthFollowsEveryMoveOfTheCurrentNode)
{
    // The depth is carried along as elements open and close; it must always equal the levels
    // counted up from the current node.
    auto walked = [&] {
        int32_t levels = 0;
        // Counts parent links up to the root, which is not a level itself; an empty tree has depth
        // 0.
        for (const QzNodeClassW *n = tree().currentNode; n && n != &tree(); n = n->parent)
            ++levels;
        return levels;
    };
    // The first steps reach 6 levels at p, and the empty br adds none. The end of p leaves 5, span
    // and b make 7, and the end of ul drops four levels at once to 3. Later the end of html goes
    // straight to 0 from deeper down, and so does the reset.
    struct Step {
        enum Kind { kStart, kEmpty, kImplied, kEnd, kImpliedEnd, kMustBeEmpty, kStray, kReset } kind;
        const char16_t *name;
    } steps[] = {
        {Step::kStart, u"html"},    {Step::kStart, u"body"},     {Step::kStart, u"div"}, {Step::kStart, u"ul"},
        {Step::kImplied, u"li"},    {Step::kStart, u"p"},        {Step::kEmpty, u"br"},  {Step::kEnd, u"p"},
        {Step::kStart, u"span"},    {Step::kStart, u"b"},        {Step::kEnd, u"ul"}, // closes b, span, li and ul
        {Step::kStart, u"section"}, {Step::kMustBeEmpty, u"hr"}, {Step::kStart, u"em"},  {Step::kStray, u"table"},
        {Step::kImpliedEnd, u"em"}, {Step::kStart, u"i"},        {Step::kEnd, u"html"},  {Step::kStart, u"p"},
        {Step::kStart, u"q"},       {Step::kReset, nullptr},     {Step::kStart, u"div"}, {Step::kStart, u"div"},
        {Step::kEnd, u"div"},       {Step::kStart, u"a"},
    };
    ASSERT_EQ(tree().currentDepth(), 0);
    for (const Step &step : steps) {
        const std::string what = step.name ? u8(step.name) : "reset";
        switch (step.kind) {
        case Step::kStart: start(step.name); break;
        case Step::kEmpty: start(step.name, StructureStoreW::kEmptyElement); break;
        case Step::kImplied: implied(step.name); break;
        case Step::kEnd: end(step.name); break;
        case Step::kImpliedEnd: end(step.name, true); break;
        // The mark is added after hr has opened, so hr is still the current node when the start of
        // em arrives.
        case Step::kMustBeEmpty: start(step.name)->flags |= StructureStoreW::kMustBeEmpty; break;
        // Handled like an end tag; the separate kind marks a name that is not open, which must
        // leave the depth alone.
        case Step::kStray: end(step.name); break;
        case Step::kReset: tree().reset(); break;
        }
        EXPECT_EQ(tree().currentDepth(), walked()) << what;
        // Asked twice, it answers the same.
        EXPECT_EQ(tree().currentDepth(), walked()) << what;
    }
}

TEST_F(TreeTest, OutlineWithSourcePositions)
{
    start(u"html", -1, 1, 2);
    start(u"body", -1, 2, 2);
    text(u"x");
    end(u"body", false, 3, 3);
    end(u"html", false, 4, 3);
    start(u"p", -1, 5, 2);

    StructureStoreW &store = tree();
    // Positions are recorded by printing, so before the first printStructure a query answers -1.
    EXPECT_EQ(store.getOutlinePosition(0, 1), -1) << "nothing printed yet";
    FileStoreW outline;
    store.printStructure(outline, 0);
    const std::vector<std::string> plain = linesOf(outline);
    std::string shown;
    for (const std::string &line : plain)
        shown += line + "\n";
    SCOPED_TRACE(shown);
    ASSERT_GE(plain.size(), 4u);
    EXPECT_EQ(plain.front(), "");
    EXPECT_NE(plain[1].find("<html>"), std::string::npos);
    const auto rule = std::find(plain.begin(), plain.end(), "---");
    ASSERT_NE(rule, plain.end());
    EXPECT_NE(rule[1].find("<p"), std::string::npos);
    // One rule line separates the two top-level elements, html and p; p follows directly after it.
    EXPECT_EQ(std::count(plain.begin(), plain.end(), "---"), 1);

    // Each outline line points at the source of what it shows.
    EXPECT_EQ(store.getOutlinePosition(1, 1), 1);
    EXPECT_EQ(store.getOutlinePosition(1, 2), 2);
    EXPECT_EQ(store.getOutlinePosition(1, 4), -1);
    // The outline index of p, one past the rule. Its source line is 5.
    const int32_t pLine = static_cast<int32_t>(rule - plain.begin()) + 1;
    EXPECT_EQ(store.getOutlinePosition(pLine, 1), 5);
    // Lines past the end and negative lines answer -1 and do not fail.
    EXPECT_EQ(store.getOutlinePosition(static_cast<int32_t>(plain.size()) + 3, 1), -1);
    EXPECT_EQ(store.getOutlinePosition(-1, 1), -1);
    int32_t value = 0;
    // The same positions are reachable through the result: COUNT1 gives the source line and COUNT2
    // the column.
    engine->result->getInteger2(VTL_RX_STATISTICS_COUNT1, pLine, value);
    EXPECT_EQ(value, 5);
    engine->result->getInteger2(VTL_RX_STATISTICS_COUNT2, 1, value);
    EXPECT_EQ(value, 2);

    // A stopped validation says so first and last; no leading empty line on request.
    store.printStructure(outline, ResultElementTree::kPartialNote | ResultElementTree::kNoLeadingEmptyLine);
    const std::vector<std::string> partial = linesOf(outline);
    const std::string note = "--- partial structure because validation terminated ---";
    // Two notes come in and the leading empty line goes, hence one line more than before. The
    // store's earlier output is gone, because printing without kAppend replaces it.
    ASSERT_EQ(partial.size(), plain.size() + 1);
    EXPECT_EQ(partial.front(), note);
    EXPECT_EQ(partial.back(), note);
    EXPECT_EQ(store.getOutlinePosition(1, 1), 1) << "the note line has no position; html follows it";

    // Appending keeps what was there.
    store.printStructure(outline, ResultElementTree::kAppend);
    // The appended part was printed without the other flags, so it is the plain outline again,
    // with its empty first line.
    EXPECT_EQ(outline.getLineCount(), static_cast<int>(partial.size() + plain.size()));
}

TEST_F(TreeTest, EmptyTreeOutline)
{
    FileStoreW outline;
    tree().printStructure(outline, 0);
    EXPECT_EQ(linesOf(outline), std::vector<std::string>{""});
    text(u"stray text at the top");
    // Text at the top level is not an element and gets no outline line. With the leading empty
    // line switched off nothing is left, and the line from the first print is gone.
    tree().printStructure(outline, ResultElementTree::kNoLeadingEmptyLine);
    EXPECT_EQ(outline.getLineCount(), 0);
}

TEST_F(TreeTest, CssPropertyUsesAndCustomElementNames)
{
    StructureStoreW &store = tree();
    StrStoreEx upper = located(u"Color"), lower = located(u"color");
    store.addCssPropertyUse(&upper, 0);
    store.addCssPropertyUse(&lower, 0);
    // The second spelling finds the first one's entry, because names are compared without regard
    // to case.
    EXPECT_EQ(store.cssPropertyUses.inarray, 1);
    StrStoreEx scrollbar = located(u"scrollbar-face-color");
    // Name and kind together make an entry, so kinds 1 and 2 of this name take indexes 1 and 2,
    // after Color at 0.
    store.addCssPropertyUse(&scrollbar, 1);
    store.addCssPropertyUse(&scrollbar, 2);
    EXPECT_EQ(store.cssPropertyUses.inarray, 3) << "another kind of the same name";
    store.addCssPropertyUse(&scrollbar, 1);
    // Kind 0 is satisfied by an entry of any kind, so this call adds nothing. Empty and null names
    // are ignored too, and the count stays at 3.
    store.addCssPropertyUse(&scrollbar, 0);
    StrStoreEx empty = located(u"");
    store.addCssPropertyUse(&empty, 0);
    store.addCssPropertyUse(nullptr, 0);
    EXPECT_EQ(store.cssPropertyUses.inarray, 3);
    EXPECT_EQ(store.findCssPropertyUse(u"SCROLLBAR-face-color", 2, false), 2);
    // With true as the last argument the kind is one to avoid: index 1 has kind 1 and is passed
    // over, so the answer is 2.
    EXPECT_EQ(store.findCssPropertyUse(u"scrollbar-face-color", 1, true), 2);
    EXPECT_EQ(store.findCssPropertyUse(u"scrollbar-face-color", 3, false), -1);
    EXPECT_EQ(store.findCssPropertyUse(u"scrollbar-face-color", 0, false), 1);
    EXPECT_EQ(store.findCssPropertyUse(u"behavior", 0, false), -1);
    static const char16_t *const kProprietary[] = {u"behavior", u"SCROLLBAR-FACE-COLOR", u""};
    // behavior was not recorded, so the match comes from the second name, whatever its case.
    EXPECT_EQ(store.findCssPropertyUseInList(kProprietary), 1);

    EXPECT_EQ(store.findCustomElementName(u"x-a"), -1);
    StrStoreEx a = located(u"x-a", 3, 5), b = located(u"x-b", 1, 1), again = located(u"x-a", 9, 9);
    StrStoreEx unlocated = located(u"x-c");
    store.addCustomElementName(unlocated);
    // A name without a position is listed but does not set the location.
    EXPECT_EQ(store.customElementLocation.lineNum, -1);
    store.addCustomElementName(a);
    store.addCustomElementName(b);
    store.addCustomElementName(again);
    ASSERT_EQ(store.customElementNames->inarray, 3);
    // The index is looked up each time, so the test does not depend on the order in which the
    // names are stored. x-a was added twice and counts 2.
    EXPECT_EQ(store.customElementNames->items[store.findCustomElementName(u"x-a")]->count, 2);
    EXPECT_EQ(store.customElementNames->items[store.findCustomElementName(u"x-b")]->count, 1);
    // Unlike CSS property names, custom element names are compared with case.
    EXPECT_EQ(store.findCustomElementName(u"X-A"), -1);
    EXPECT_EQ(store.customElementLocation, LocationRecord(3, 3, 5));
}

TEST_F(TreeTest, ResultFreesTheTreeWithItsJob)
{
    start(u"html");
    start(u"p");
    text(u"kept after the job");
    ResultClass &result = *engine->result;
    // Compacting the result keeps the tree readable: the counter still shows the two start tags.
    result.compact();
    EXPECT_EQ(tree().counter(0), 2);
    // A new job drops the old tree.
    ASSERT_EQ(result.initialize(ResultClass::kStartJob), 0);
    EXPECT_EQ(tree().childCount(), 0);
    EXPECT_EQ(tree().counter(0), 0);
    // p was still open when the tree was dropped. The current node has to return to the root, or
    // it would point at a freed element.
    EXPECT_EQ(tree().currentNode, &tree());
}

} // namespace
} // namespace vtl::test
