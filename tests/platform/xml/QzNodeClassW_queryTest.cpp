#include "platform/xml/QzNodeClassW.h"

#include "NodeTreeTestUtil.h"
#include "core/StringArrayStore.h"

#include <gtest/gtest.h>

namespace vtl {
namespace {

using test::addElement;
using test::addLines;
using test::addText;
using test::shape;
using test::u8;

std::string nameOf(const QzNodeClassW *node)
{
    if (!node)
        return "null";
    return node->isElement() ? u8(node->getElementName()->name) : shape(*node);
}

TEST(QzNodeClassWQuery, ChildLookups)
{
    QzNodeClassW root;
    QzNodeClassW *p = addElement(root, u"p");
    addText(*p, u"  ");
    QzNodeClassW *b = addElement(*p, u"B");
    QzNodeClassW *t = addText(*p, u"x");
    QzNodeClassW *b2 = addElement(*p, u"b");
    addText(*p, u" ");

    EXPECT_EQ(p->findChildElement(u"b", 0), b);
    EXPECT_EQ(p->findChildElement(u"b", 1), b2);
    EXPECT_EQ(p->findChildElement(nullptr, 0), nullptr);
    EXPECT_EQ(p->findChildElement(nullptr, 1), nullptr);
    int at = -1;
    EXPECT_TRUE(p->findChildElementIndex(at, StrStoreW(u"b")));
    EXPECT_EQ(at, 1);
    EXPECT_FALSE(p->findChildElementIndex(at, StrStoreW(u"bb")));
    EXPECT_EQ(p->countChildElements(StrStoreW(u"b")), 2);
    EXPECT_EQ(p->getLastChildElement(), b2);
    EXPECT_EQ(root.getLastChildElement(), p);
    EXPECT_EQ(b->getLastChildElement(), nullptr);

    EXPECT_EQ(p->findChildFrom(0, 1), b);
    EXPECT_EQ(p->findChildFrom(2, 1), b2);
    EXPECT_EQ(p->findChildFrom(0, 2), t);
    EXPECT_EQ(p->findChildFrom(4, 3), nullptr);
}

TEST(QzNodeClassWQuery, Siblings)
{
    QzNodeClassW root;
    QzNodeClassW *p = addElement(root, u"p");
    QzNodeClassW *a = addElement(*p, u"a");
    QzNodeClassW *t1 = addText(*p, u" ");
    QzNodeClassW *t2 = addText(*p, u"\v");
    QzNodeClassW *e = addElement(*p, u"e");
    QzNodeClassW *last = addLines(*p, u"x\ny");
    a->index = -1; // positions are found when not cached

    EXPECT_EQ(a->getNextSibling(0), t1);
    EXPECT_EQ(a->index, 0);
    EXPECT_EQ(a->getNextSibling(1), e);
    EXPECT_EQ(a->getNextSibling(2), t2);
    EXPECT_EQ(e->getNextSibling(1), nullptr);
    EXPECT_EQ(e->getNextSibling(3), last);
    EXPECT_EQ(last->getNextSibling(0), nullptr);
    EXPECT_EQ(p->getNextSibling(0), nullptr);
    EXPECT_EQ(root.getNextSibling(0), nullptr);

    EXPECT_EQ(e->getPreviousSibling(0), t2);
    EXPECT_EQ(e->getPreviousSibling(1), a);
    EXPECT_EQ(a->getPreviousSibling(0), nullptr);
    EXPECT_EQ(t1->getPreviousSibling(1), a);
    p->childList()->items[1] = nullptr; // an empty slot ends the walk
    EXPECT_EQ(e->getPreviousSibling(1), nullptr);
    p->childList()->items[1] = t1;

    EXPECT_TRUE(a->hasTextBetween(e));
    EXPECT_FALSE(a->hasTextBetween(t2));
    EXPECT_FALSE(e->hasTextBetween(a));
    EXPECT_FALSE(a->hasTextBetween(&root));
}

TEST(QzNodeClassWQuery, FirstAndLastChildChains)
{
    QzNodeClassW root;
    QzNodeClassW *div = addElement(root, u"div");
    QzNodeClassW *p = addElement(*div, u"p");
    QzNodeClassW *b = addElement(*p, u"B");
    addText(*div, u"t");

    EXPECT_TRUE(div->firstChildIs(u"P", 0));
    EXPECT_FALSE(div->firstChildIs(u"b", 0));
    EXPECT_TRUE(div->firstChildIs(u"b", 1));
    EXPECT_FALSE(div->firstChildIs(u"i", 1));
    EXPECT_FALSE(div->lastChildIs(u"p", 1)); // the last child is a text
    EXPECT_TRUE(root.lastChildIs(u"div", 0));
    EXPECT_TRUE(p->lastChildIs(u"b", 0));
    EXPECT_FALSE(b->firstChildIs(u"b", 1));

    EXPECT_TRUE(root.isLastDescendant(div));
    EXPECT_TRUE(p->isLastDescendant(b));
    EXPECT_FALSE(root.isLastDescendant(p));
    EXPECT_FALSE(root.isLastDescendant(&root));
}

TEST(QzNodeClassWQuery, Descendants)
{
    QzNodeClassW root;
    QzNodeClassW *table = addElement(root, u"table");
    QzNodeClassW *tr = addElement(*table, u"tr");
    QzNodeClassW *td = addElement(*tr, u"td");
    addElement(*td, u"th");
    QzNodeClassW *Tr = addElement(*table, u"TR");
    QzNodeClassW *inner = addElement(*tr, u"TR");

    EXPECT_EQ(root.findDescendant(StrStoreW(u"TR")), inner);
    EXPECT_EQ(root.findDescendantNoCase(StrStoreW(u"TR")), tr);
    EXPECT_EQ(tr->findDescendantNoCase(StrStoreW(u"tr")), inner);
    EXPECT_EQ(root.findDescendant(StrStoreW(u"x")), nullptr);
    (void)Tr;

    EXPECT_FALSE(table->hasHeaderCellDescendant(1)); // not inside td
    addElement(*addElement(*Tr, u"thead"), u"TH");
    EXPECT_TRUE(table->hasHeaderCellDescendant(1));
    EXPECT_FALSE(table->hasHeaderCellDescendant(0));

    const char16_t *const lists[] = {u"td", u""};
    EXPECT_TRUE(root.hasContent(nullptr));
    EXPECT_TRUE(tr->hasContent(lists));
    EXPECT_FALSE(inner->hasContent(nullptr));
    QzNodeClassW texts;
    QzNodeClassW *div = addElement(texts, u"div");
    addText(*addElement(*div, u"span"), u"  ");
    EXPECT_FALSE(div->hasContent(lists));
    addText(*div->child(0), u"", 0x20);
    EXPECT_TRUE(div->hasContent(lists));
}

TEST(QzNodeClassWQuery, ElementByAttribute)
{
    QzNodeClassW root;
    addElement(root, u"link", {{u"type", u"text/html"}});
    QzNodeClassW *text = addElement(root, u"link", {{u"type", u"text"}});
    QzNodeClassW *upper = addElement(root, u"LINK", {{u"TYPE", u"TEXT/"}});
    QzNodeClassW *empty = addElement(root, u"link", {{u"type", u""}});
    QzNodeClassW *group = addElement(root, u"group");
    QzNodeClassW *nested = addElement(*group, u"link", {{u"type", u"text/css"}});

    int cursor = 0;
    EXPECT_EQ(root.findElementByAttribute(u"link", u"type", u"text/css", cursor, 1), text);
    EXPECT_EQ(cursor, 1);
    ++cursor;
    EXPECT_EQ(root.findElementByAttribute(u"link", u"type", u"text/css", cursor, 1), empty);
    cursor = 0;
    EXPECT_EQ(root.findElementByAttribute(u"link", u"type", u"text/css", cursor, 1 | 2 | 0x10), text);
    cursor = 2;
    EXPECT_EQ(root.findElementByAttribute(u"link", u"type", u"text/css", cursor, 1 | 2 | 0x10), upper);
    cursor = 0;
    EXPECT_EQ(root.findElementByAttribute(u"link", u"type", u"text/css", cursor, 0), nullptr);
    EXPECT_EQ(cursor, 5);
    cursor = 0;
    EXPECT_EQ(root.findElementByAttribute(u"link", u"type", u"TEXT/CSS", cursor, 4), nested);
    EXPECT_EQ(cursor, 4);
    cursor = 0;
    EXPECT_EQ(root.findElementByAttribute(nullptr, u"type", u"TEXT/CSS", cursor, 4 | 8), nullptr);
    cursor = 0;
    EXPECT_EQ(root.findElementByAttribute(nullptr, u"type", u"text", cursor, 8), text);
    cursor = 0;
    EXPECT_EQ(root.findElementByAttribute(nullptr, u"", u"x", cursor, 0), nullptr);
    EXPECT_EQ(root.findElementByAttribute(nullptr, u"type", nullptr, cursor, 0), nullptr);

    int position = -1;
    QzNodeClassW *a = addElement(root, u"a", {{u"href", u"x"}, {u"class", u"Big Red"}});
    EXPECT_TRUE(a->findAttributeValueContaining(position, StrStoreW(u"RED")));
    EXPECT_EQ(position, 1);
    EXPECT_FALSE(a->findAttributeValueContaining(position, StrStoreW(u"Big Red Car")));
}

TEST(QzNodeClassWQuery, Ancestors)
{
    QzNodeClassW root;
    QzNodeClassW *html = addElement(root, u"html");
    QzNodeClassW *body = addElement(*html, u"body");
    body->flags |= QzNodeClassW::kImplied;
    QzNodeClassW *svg = addElement(*body, u"svg:svg");
    QzNodeClassW *g = addElement(*svg, u"G");
    QzNodeClassW *t = addText(*g, u"x");

    EXPECT_EQ(g->findAncestor(StrStoreW(u"g"), 0), g);
    EXPECT_EQ(g->findAncestor(StrStoreW(u"g"), 1), nullptr);
    EXPECT_EQ(g->findAncestor(StrStoreW(u"HTML"), 1), html);
    EXPECT_EQ(t->findAncestorByName(nullptr, 0), g);
    EXPECT_EQ(g->findAncestorByName(nullptr, 1), svg);
    EXPECT_EQ(t->findAncestorByName(u"body", 0), body);
    const char16_t *const names[] = {u"BODY", u"table", u""};
    EXPECT_EQ(t->findAncestorInList(names, 0), body);
    EXPECT_EQ(t->findAncestorInList(nullptr, 0), g);
    EXPECT_TRUE(t->hasAncestorElement(u"SVG:svg"));
    EXPECT_FALSE(g->hasAncestorElement(u"g"));
    EXPECT_FALSE(g->hasAncestorElement(u""));
    EXPECT_TRUE(g->hasAncestorInList(names));
    EXPECT_FALSE(html->hasAncestorInList(names));
    EXPECT_TRUE(g->hasAncestorWithPrefix(u"SVG:", 0));
    EXPECT_FALSE(svg->hasAncestorWithPrefix(u"svg:", 0));
    EXPECT_TRUE(svg->hasAncestorWithPrefix(u"svg:", 1));
    EXPECT_FALSE(t->hasAncestorWithPrefix(u"svg:", 0)); // only elements ask
    EXPECT_FALSE(g->hasAncestorWithPrefix(nullptr, 1));

    EXPECT_EQ(t->getDepth(0), 5);
    EXPECT_EQ(t->getDepth(1), 4);
    EXPECT_EQ(t->getDepth(2), 4);
    EXPECT_EQ(t->getDepth(3), 3);
    EXPECT_EQ(root.getDepth(0), 0);
}

// root > html > [head > title, body > [ul > [li > [a, span], li > b], p > em, div]]
struct Document {
    QzNodeClassW root;
    QzNodeClassW *html, *head, *title, *body, *ul, *li1, *a, *span, *li2, *b, *p, *em, *div;

    Document()
    {
        html = addElement(root, u"html");
        head = addElement(*html, u"head");
        title = addElement(*head, u"title");
        body = addElement(*html, u"body");
        ul = addElement(*body, u"ul");
        li1 = addElement(*ul, u"li");
        a = addElement(*li1, u"a");
        addText(*li1, u"text");
        span = addElement(*li1, u"span");
        li2 = addElement(*ul, u"li");
        b = addElement(*li2, u"b");
        p = addElement(*body, u"p");
        em = addElement(*p, u"em");
        div = addElement(*body, u"div");
    }
};

TEST(QzNodeClassWQuery, FindNextElement)
{
    Document d;
    const char16_t *const li[] = {u"li", u""};
    const char16_t *const emOrDiv[] = {u"EM", u"div", u""};
    StringArrayStore skipStore;
    skipStore.add(u"LI", 0);
    const StrStoreW divName(u"DIV");

    struct Case {
        QzNodeClassW *start;
        QzNodeClassW *root;
        const void *names;
        const void *skip;
        uint32_t flags;
        QzNodeClassW *expected;
    };
    const Case cases[] = {
        {d.a, nullptr, nullptr, nullptr, 0, d.span},    {d.span, nullptr, nullptr, nullptr, 0, d.li2},
        {d.span, nullptr, nullptr, li, 0, d.p},         {d.span, nullptr, u"b", nullptr, 0, d.b},
        {d.span, nullptr, u"b", li, 0, nullptr},        {d.span, d.ul, u"em", nullptr, 0, nullptr},
        {d.span, d.body, u"em", nullptr, 0, d.em},      {d.li1, nullptr, nullptr, nullptr, 0, d.a},
        {d.li1, nullptr, u"LI", nullptr, 2, d.li1},     {d.li1, nullptr, u"li", li, 2, nullptr},
        {d.li1, d.li1, u"li", nullptr, 0, nullptr},     {d.span, nullptr, emOrDiv, nullptr, 1, d.em},
        {d.span, nullptr, &divName, nullptr, 8, d.div}, {d.span, nullptr, nullptr, &skipStore, 4, d.p},
        {d.head, nullptr, u"LI", nullptr, 0, d.li1},    {d.div, nullptr, nullptr, nullptr, 0, nullptr},
    };
    for (const Case &c : cases)
        EXPECT_EQ(nameOf(c.start->findNextElement(c.root, c.names, c.skip, c.flags)), nameOf(c.expected))
            << "from " << nameOf(c.start) << " flags " << c.flags;
}

TEST(QzNodeClassWQuery, FindPreviousElement)
{
    Document d;
    struct Case {
        QzNodeClassW *start;
        QzNodeClassW *root;
        const char16_t *name;
        uint32_t flags;
        QzNodeClassW *expected;
    };
    const Case cases[] = {
        {d.em, nullptr, nullptr, 0, d.ul},     {d.em, nullptr, u"a", 0, d.a},
        {d.em, nullptr, u"TITLE", 0, d.title}, {d.em, d.body, u"title", 0, nullptr},
        {d.em, nullptr, u"em", 0, nullptr},    {d.em, nullptr, u"em", 2, d.em},
        {d.em, nullptr, u"body", 0, nullptr}, // ancestors are never tested
        {d.body, nullptr, u"b", 0, d.b},       {d.body, d.body, u"head", 0, nullptr},
        {d.b, nullptr, u"li", 0, d.li1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(nameOf(c.start->findPreviousElement(c.name, c.root, c.flags)), nameOf(c.expected))
            << "from " << nameOf(c.start) << " name " << (c.name ? u8(c.name) : "null");

    const char16_t *const names[] = {u"span", u"head", u""};
    EXPECT_EQ(d.div->findPreviousElement(names, nullptr, 1), d.span);
    const StrStoreW head(u"HEAD");
    EXPECT_EQ(d.div->findPreviousElement(&head, nullptr, 8), d.head);
}

TEST(QzNodeClassWQuery, FindPrecedingElement)
{
    QzNodeClassW root;
    QzNodeClassW *top = addElement(root, u"m");
    QzNodeClassW *x = addElement(*top, u"x");
    QzNodeClassW *sibling = addElement(*x, u"m");
    QzNodeClassW *first = addElement(*sibling, u"m");
    addText(*sibling, u"t");
    QzNodeClassW *lastChild = addElement(*sibling, u"M");
    addText(*x, u"between");
    QzNodeClassW *node = addElement(*x, u"n");
    QzNodeClassW *own = addElement(*node, u"m");
    (void)first;

    struct Case {
        QzNodeClassW *start;
        uint32_t flags;
        QzNodeClassW *expected;
    };
    const Case cases[] = {
        {node, 0, own},        {node, 1, lastChild}, {node, 1 | 2, top}, {node, 1 | 2 | 4, nullptr},
        {sibling, 1, sibling}, {x, 1, top},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.start->findPrecedingElement(StrStoreW(u"m"), c.flags), c.expected) << "flags " << c.flags;

    lastChild->flags |= QzNodeClassW::kImplied;
    sibling->flags |= QzNodeClassW::kImplied;
    EXPECT_EQ(node->findPrecedingElement(StrStoreW(u"m"), 1 | 8), first);
    EXPECT_EQ(node->findPrecedingElement(StrStoreW(u"m"), 1), lastChild);
}

TEST(QzNodeClassWQuery, TextContent)
{
    QzNodeClassW root;
    QzNodeClassW *p = addElement(root, u"p");
    addText(*p, u"a");
    addText(*p, u"!-- note --", 1 | 2);
    addText(*addElement(*p, u"b"), u"x");
    addText(*p, u"{{v}}", 0x20);
    addLines(*p, u"l1\nl2");

    struct Case {
        uint32_t flags;
        const char *expected;
    };
    const Case cases[] = {
        {0, ""},
        {1, "a!-- note --x{{v}}l1 l2"},
        {1 | 2, "a note x{{v}}l1 l2"},
        {1 | 4, "ax{{v}}l1 l2"},
        {1 | 0x20, "a!-- note --x{text}l1 l2"},
        {0x20, "{text}"},
    };
    for (const Case &c : cases) {
        StrStoreEx out{StrStoreW(u"old")};
        EXPECT_EQ(p->getTextContent(&out, c.flags), 0);
        EXPECT_EQ(u8(out), c.expected) << "flags " << c.flags;
    }
    EXPECT_EQ(p->getTextContent(nullptr, 1), 0);

    StrStoreEx out{StrStoreW(u"old")};
    EXPECT_EQ(p->child(2)->child(0)->getTextContent(&out, 1), 1);
    EXPECT_TRUE(out.isEmpty());

    QzNodeClassW *held = p->childList()->items[1];
    p->childList()->items[1] = nullptr;
    try {
        p->getTextContent(&out, 1);
        ADD_FAILURE() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(u8(e.message()), "QzNodeClassW::getTextContent(): node is nullptr");
    }
    p->childList()->items[1] = held;
}

TEST(QzNodeClassWQuery, TextContentStripsCommentMarkers)
{
    struct Case {
        const char16_t *comment;
        const char *expected;
    };
    const Case cases[] = {
        {u"!-- note --", " note "}, {u"  !--x--  ", "x"}, {u"!----", "--"}, {u"!--", ""}, {u" plain -- ", " plain -- "},
    };
    for (const Case &c : cases) {
        QzNodeClassW e;
        e.addAttribute(u"e", nullptr);
        addText(e, c.comment, 1 | 2);
        StrStoreEx out;
        e.getTextContent(&out, 1 | 2);
        EXPECT_EQ(u8(out), c.expected) << u8(c.comment);
    }
}

TEST(QzNodeClassWQuery, TextContentKeepsLocationsUntilAPlaceholder)
{
    QzNodeClassW e;
    e.addAttribute(u"e", nullptr);
    StrStoreEx t{StrStoreW(u"ab")};
    t.startLocation = LocationRecord(-1, 3, 5);
    t.flags |= StrStoreEx::kStartLocationValid;
    e.addChildElement(nullptr, 0)->setText(&t, 0);
    StrStoreEx out;
    e.getTextContent(&out, 1 | 0x20);
    LocationRecord where;
    out.getLocation(where, 1, 0);
    EXPECT_EQ(where.lineNum, 3);
    EXPECT_EQ(where.charNum, 6);
    addText(e, u"", 0x20);
    e.getTextContent(&out, 1 | 0x20);
    EXPECT_EQ(u8(out), "ab{text}");
    EXPECT_FALSE(out.hasLocationData());
}

TEST(QzNodeClassWQuery, TextContentProbe)
{
    struct Case {
        std::vector<std::pair<const char16_t *, uint32_t>> children; // text, setText flags
        int expected;
    };
    const std::vector<Case> cases = {
        {{{u"  ", 0}, {u"!-- x", 0}}, 1},
        {{{u"  ", 0}, {u"x", 0}}, 0},
        {{{u"c", 1}}, 1},
        {{{u" ", 0}, {u"\t", 0}}, 0},
    };
    for (const Case &c : cases) {
        QzNodeClassW e;
        e.addAttribute(u"e", nullptr);
        for (const auto &[text, textFlags] : c.children)
            addText(e, text, textFlags);
        EXPECT_EQ(e.getTextContent(nullptr, 1 | 8), c.expected);
    }
    QzNodeClassW e;
    e.addAttribute(u"e", nullptr);
    QzNodeClassW *marked = e.addChildElement(nullptr, 0);
    marked->flags |= QzNodeClassW::kCData; // taken, but kind 0 and not special text
    addText(e, u"!--", 0);
    EXPECT_EQ(e.getTextContent(nullptr, 1 | 8), 0);
    marked->flags = QzNodeClassW::kSpecialText; // special: its (empty) text is passed over
    EXPECT_EQ(e.getTextContent(nullptr, 1 | 8), 1);
}

TEST(QzNodeClassWQuery, WhitespaceTests)
{
    struct Case {
        const char16_t *text;
        uint32_t textFlags;
        bool multiLine;
        bool content0, content1, blank;
    };
    const Case cases[] = {
        {u"\v", 0, false, true, true, true},         {u" \t\r\n\f", 0, false, false, false, true},
        {u"", 0, false, false, false, false},        {u"\u00a0", 0, false, true, true, false},
        {u"letters", 1, false, false, false, false}, {u" ", 0x20, false, false, true, true},
        {u" \n\n x", 0, true, true, true, false},    {u" \n\t\n", 0, true, false, false, true},
        {u"", 0, true, false, false, true},
    };
    for (const Case &c : cases) {
        QzNodeClassW root;
        QzNodeClassW *n = c.multiLine ? addLines(root, c.text) : addText(root, c.text, c.textFlags);
        EXPECT_EQ(n->hasNonWhitespaceText(0), c.content0) << u8(c.text);
        EXPECT_EQ(n->hasNonWhitespaceText(1), c.content1) << u8(c.text);
        EXPECT_EQ(n->isWhitespaceText(), c.blank) << u8(c.text);
    }

    QzNodeClassW root;
    QzNodeClassW *e = addElement(root, u"e");
    addText(*e, u"  ", 0x20);
    EXPECT_TRUE(e->hasNonWhitespaceText(1));
    EXPECT_FALSE(e->hasNonWhitespaceText(0));
    EXPECT_FALSE(e->isWhitespaceText());
    addText(*addElement(*e, u"i"), u"x");
    EXPECT_TRUE(e->hasNonWhitespaceText(0));
}

TEST(QzNodeClassWQuery, ChildStartingWithLineBreak)
{
    QzNodeClassW root;
    QzNodeClassW *e = addElement(root, u"e");
    QzNodeClassW *lines = addLines(*e, u"\nx");
    EXPECT_TRUE(lines->hasChildStartingWithLineBreak());
    EXPECT_TRUE(e->hasChildStartingWithLineBreak());

    QzNodeClassW *f = addElement(root, u"f");
    StrStoreEx t{StrStoreW(u" x")};
    t.setLocationAt(new LocationRecord(-1, 1, 9), 0);
    t.setLocationAt(new LocationRecord(-1, 2, 1), 1);
    f->addChildElement(nullptr, 0)->setText(&t, 0);
    EXPECT_TRUE(f->hasChildStartingWithLineBreak());

    QzNodeClassW *g = addElement(root, u"g");
    StrStoreEx same{StrStoreW(u" x")};
    same.setLocationAt(new LocationRecord(-1, 1, 9), 0);
    g->addChildElement(nullptr, 0)->setText(&same, 0);
    addText(*g, u" x");
    addLines(*g, u"a\n");
    EXPECT_FALSE(g->hasChildStartingWithLineBreak());
}

TEST(QzNodeClassWQuery, NodeLocation)
{
    auto located = [](const char16_t *text, LocationRecord start) {
        StrStoreEx s{StrStoreW(text)};
        s.startLocation = start;
        s.flags |= StrStoreEx::kStartLocationValid;
        return s;
    };
    struct Case {
        StrStoreEx text;
        LocationRecord expected;
    };
    Case cases[] = {
        {located(u"  ab", LocationRecord(-1, 4, 2)), LocationRecord(2, 4, 4)},
        {located(u"  ", LocationRecord(0, 4, 2)), LocationRecord(2, 4, 2)},
        {located(u"  ", LocationRecord(7, 4, 2)), LocationRecord(7, 4, 2)},
        {located(u"", LocationRecord(0, 4, 2)), LocationRecord(-1, 4, 2)},
        {StrStoreEx{StrStoreW(u"ab")}, LocationRecord()},
    };
    for (Case &c : cases) {
        QzNodeClassW n;
        n.setText(&c.text, 0);
        LocationRecord out(9, 9, 9);
        n.getLocation(out);
        EXPECT_EQ(out, c.expected) << u8(c.text);
    }

    QzNodeClassW root;
    StrStoreEx name{StrStoreW(u"p")};
    name.startLocation = LocationRecord(1, 6, 3);
    name.flags |= StrStoreEx::kStartLocationValid;
    LocationRecord out;
    root.addChildElementAt(name)->getLocation(out);
    EXPECT_EQ(out, LocationRecord(1, 6, 3));
    addElement(root, u"q")->getLocation(out);
    EXPECT_EQ(out, LocationRecord());
    root.getLocation(out);
    EXPECT_EQ(out, LocationRecord());
}

TEST(QzNodeClassWQuery, XPath)
{
    QzNodeClassW root;
    QzNodeClassW *html = addElement(root, u"html");
    QzNodeClassW *body = addElement(*html, u"body");
    addElement(*body, u"p");
    QzNodeClassW *main = addElement(*body, u"div", {{u"id", u"main"}});
    addElement(*body, u"p");
    QzNodeClassW *third = addElement(*body, u"p");
    QzNodeClassW *apostrophe = addElement(*body, u"div", {{u"id", u"a'b"}});
    QzNodeClassW *both = addElement(*body, u"div", {{u"id", u"a'\"b"}});
    QzNodeClassW *bare = addElement(*body, u"div");
    bare->addAttribute(u"id", nullptr);
    QzNodeClassW *inMain = addElement(*main, u"span");
    QzNodeClassW *table = addElement(*body, u"table");
    QzNodeClassW *tbody = addElement(*table, u"tbody");
    tbody->flags |= QzNodeClassW::kImplied;
    addElement(*tbody, u"tr");
    QzNodeClassW *row = addElement(*tbody, u"tr");
    QzNodeClassW *text = addText(*body, u"t");

    struct Case {
        const QzNodeClassW *node;
        uint32_t flags;
        const char *path;
    };
    const Case cases[] = {
        {third, 0, "/html[1]/body[1]/p[3]"},
        {main, 0, "//div[@id='main']"},
        {main, 1, "/html[1]/body[1]/div[1]"},
        {inMain, 0, "//div[@id='main']/span[1]"},
        {apostrophe, 0, "//div[@id=\"a'b\"]"},
        {both, 0, "/html[1]/body[1]/div[3]"},
        {bare, 0, "/html[1]/body[1]/div[4]"},
        {row, 0, "/html[1]/body[1]/table[1]/tr[2]"},
        {html, 0, "/html[1]"},
        {text, 0, ""},
        {&root, 0, ""},
    };
    for (const Case &c : cases) {
        StrStoreW out(u"old");
        c.node->getXPath(out, c.flags);
        EXPECT_EQ(u8(out), c.path);
    }

    QzNodeClassW top;
    top.addAttribute(u"html", nullptr);
    QzNodeClassW *b = addElement(top, u"body");
    StrStoreW out;
    top.getXPath(out, 0);
    EXPECT_EQ(u8(out), "/");
    b->getXPath(out, 0);
    EXPECT_EQ(u8(out), "/body[1]");
}

} // namespace
} // namespace vtl
