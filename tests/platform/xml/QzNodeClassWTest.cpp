/*
 * Exercises a markup tree node class through its public calls: changes of kind, attribute lookup,
 * value decoding, child lists, copying, equality and location keeping. Trees are built with small
 * helpers and often compared as one string from shape(), which shows names, values, texts and
 * nesting but neither flags nor locations, so those are checked by separate calls. Several tests
 * run the same steps twice, once with the parts on the heap and once after useArena() on an empty
 * root, and expect the same answers. Objects passed in as raw pointers from new are not deleted
 * here, so the tree has to own them. Order within a test matters, since removing, clearing or
 * closing changes what earlier pointers and free slots refer to.
 */
#include "platform/xml/QzNodeClassW.h"

#include "NodeTreeTestUtil.h"
#include "core/ErrorStoreW.h"
#include "core/Memory.h"
#include "platform/xml/QzNodeClassW_arena.h"

#include <gtest/gtest.h>

#include <functional>

namespace vtl {
namespace {

using test::addElement;
using test::addLines;
using test::addText;
using test::shape;
using test::u8;

// Gives a text a start position. LocationRecord takes the length first, then line and column, so
// the arguments are reordered here; the default length of -1 means that none was given.
StrStoreEx located(const char16_t *text, int32_t line, int32_t column, int32_t length = -1)
{
    StrStoreEx s{StrStoreW(text)};
    s.startLocation = LocationRecord(length, line, column);
    // The location is set directly on the field, so the flag that declares it valid has to be set
    // by hand as well.
    s.flags |= StrStoreEx::kStartLocationValid;
    return s;
}

// Each kind owns its own content, so a change of kind drops what the former kind held and the
// accessor of the former kind answers null.
TEST(QzNodeClassW, NewNodeIsEmptyAndKindChangesReplaceContent)
{
    QzNodeClassW node;
    EXPECT_EQ(node.kind(), QzNodeClassW::kEmpty);
    EXPECT_FALSE(node.isElement());
    // -1 is the index of a node that stands in no parent's list.
    EXPECT_EQ(node.index, -1);

    node.setKind(QzNodeClassW::kElement);
    EXPECT_TRUE(node.isElement());
    ASSERT_NE(node.element(), nullptr);
    // Becoming an element makes the element part but no tag name; a name comes with the first name
    // record added.
    EXPECT_EQ(node.getElementName(), nullptr);

    StrStoreEx t{StrStoreW(u"x")};
    // setText changes the kind by itself, without a setKind call before it, and the element part
    // goes with the change.
    node.setText(&t, 0);
    EXPECT_EQ(node.kind(), QzNodeClassW::kText);
    EXPECT_FALSE(node.isElement());
    EXPECT_EQ(node.element(), nullptr);
    EXPECT_EQ(u8(*node.text()), "x");

    node.setKind(QzNodeClassW::kMultiLineText);
    // Setting the kind alone makes no line list. Callers have to expect null from lines() until a
    // multi-line text is set.
    EXPECT_EQ(node.lines(), nullptr);
    node.setKind(QzNodeClassW::kSkipped);
    EXPECT_EQ(node.kind(), QzNodeClassW::kSkipped);
}

// The argument of clear() decides about the parent link: 0 leaves parent and index as they are, 4
// resets both. The content goes in either case.
TEST(QzNodeClassW, ClearKeepsOrDropsTheParentLink)
{
    QzNodeClassW root;
    QzNodeClassW *a = addElement(root, u"a", {{u"x", u"1"}});
    addText(*a, u"t");
    // Flags, extra flags, serial, options and status are all filled first, so that a part clear()
    // forgot would still show a value below.
    a->flags = 0x1234;
    a->setExtraFlags(7);
    a->setSerial(12);
    a->createInt16Options();
    a->setStatus(new ErrorStoreW());

    a->clear(0);
    EXPECT_EQ(a->kind(), QzNodeClassW::kEmpty);
    EXPECT_EQ(a->childCount(), 0);
    EXPECT_FALSE(a->hasChildList());
    EXPECT_EQ(a->status(), nullptr);
    EXPECT_EQ(a->int16Options(), nullptr);
    EXPECT_EQ(a->flags, 0u);
    EXPECT_EQ(a->extraFlags(), 0u);
    // The serial outlives the element part the node had.
    EXPECT_EQ(a->serial(), 12u);
    EXPECT_EQ(a->parent, &root);
    EXPECT_EQ(a->index, 0);

    // Only the node's own side of the link is cut. The root keeps the node in its list and so
    // still ends it.
    a->clear(4);
    EXPECT_EQ(a->parent, nullptr);
    EXPECT_EQ(a->index, -1);
    EXPECT_EQ(root.childCount(), 1); // still listed
}

// Pins how the flag bits given to setText turn into node flags. Some bits count only in company: 2
// is tried together with 1, and 0x10 alone marks nothing while 8 | 0x10 gives 0x4 | 0x20.
TEST(QzNodeClassW, SetTextFlagsMarkTheNode)
{
    struct Case {
        uint32_t textFlags;
        const char16_t *text;
        uint32_t nodeFlags;
    };
    // The text is looked at too. With 1 | 2, "!--#include x --" yields 0x2 | 0x8 | 0x40 = 0x4a,
    // but with 1 alone the same text yields just 0x2. Bit 0x20 gives 0x40 whatever the text says,
    // as the rows with "x" show.
    const Case cases[] = {
        {0, u"x", 0},
        {1, u"x", 0x2},
        {1 | 2, u"!-- x --", 0x2 | 0x8},
        {1 | 2, u"!--#include x --", 0x2 | 0x8 | 0x40},
        {1, u"!--#include x --", 0x2},
        {1 | 0x20, u"x", 0x2 | 0x40},
        {4, u"x", 0x10},
        {8, u"x", 0x4},
        {8 | 0x10, u"x", 0x4 | 0x20},
        {0x10, u"x", 0},
        {0x20, u"x", 0x40},
    };
    for (const Case &c : cases) {
        QzNodeClassW node;
        StrStoreEx t{StrStoreW(c.text)};
        node.setText(&t, c.textFlags);
        // The flags are compared as a whole, so an extra bit fails a row just as a missing one
        // does.
        EXPECT_EQ(node.flags, c.nodeFlags) << "flags " << c.textFlags << " text " << u8(c.text);
    }
}

// A located text keeps its start through setText, and a null text still leaves a text object
// behind, so text() of a text node need not be checked for null after it.
TEST(QzNodeClassW, SetTextKeepsLocationsAndNullGivesEmptyText)
{
    QzNodeClassW node;
    StrStoreEx t = located(u"abc", 4, 7);
    node.setText(&t, 0);
    StrStoreEx out;
    node.getTextWithLocation(out);
    EXPECT_EQ(u8(out), "abc");
    LocationRecord where;
    out.getLocation(where, 1, 0);
    EXPECT_EQ(where.lineNum, 4);
    EXPECT_EQ(where.charNum, 8);

    node.setText(nullptr, 0);
    ASSERT_NE(node.text(), nullptr);
    EXPECT_TRUE(node.text()->isEmpty());
}

// Both "\n" and "\r\n" split a text into lines, and getText joins them with "\r\n" whatever the
// input used. The breaks themselves are not part of the lines.
TEST(QzNodeClassW, MultiLineTextJoinsLinesWithCrLf)
{
    struct Case {
        const char16_t *text;
        const char *lines;
        const char *joined;
    };
    // The second row shows that a break at the very end is remembered: its lines are the same
    // <a/b> as in the first row, but the joined text ends in "\r\n". An empty text has no lines at
    // all rather than one empty line.
    const Case cases[] = {
        {u"a\nb", "<a/b>", "a\r\nb"},
        {u"a\r\nb\n", "<a/b>", "a\r\nb\r\n"},
        {u"", "<>", ""},
    };
    for (const Case &c : cases) {
        QzNodeClassW root;
        QzNodeClassW *node = addLines(root, c.text);
        EXPECT_EQ(node->kind(), QzNodeClassW::kMultiLineText);
        EXPECT_EQ(shape(*node), c.lines);
        // The output starts with old content to prove that getText replaces it instead of
        // appending.
        StrStoreW out(u"old");
        node->getText(out);
        EXPECT_EQ(u8(out), c.joined);
    }
    QzNodeClassW element;
    element.setKind(QzNodeClassW::kElement);
    StrStoreW out(u"old");
    // An element has no text of its own, yet the output is emptied, so a caller never reads a
    // leftover from an earlier call.
    element.getText(out);
    EXPECT_TRUE(out.isEmpty());
}

// The two values read -1 until they are set, and making them is harmless when they already exist.
TEST(QzNodeClassW, Int16OptionsStartAtMinusOneAndLiveInTheElementPart)
{
    QzNodeClassW root;
    QzNodeClassW *node = addElement(root, u"e");
    node->createInt16Options();
    EXPECT_EQ(node->int16Options()[0], -1);
    EXPECT_EQ(node->int16Options()[1], -1);
    node->setInt16Option(0, 5);
    // The second call must not reset anything: slot 0 keeps the 5 just stored.
    node->createInt16Options();
    EXPECT_EQ(node->int16Options()[0], 5);
    EXPECT_EQ(node->int16Options()[1], -1);
    // Clearing drops them; made again they start at -1 once more.
    node->clear(2);
    EXPECT_EQ(node->int16Options(), nullptr);
    // No createInt16Options call is needed first. Setting one value makes the pair, and the slot
    // not named starts at -1.
    node->setInt16Option(1, 3);
    EXPECT_EQ(node->int16Options()[0], -1);
    EXPECT_EQ(node->int16Options()[1], 3);

    // An element's values take no heap block, so a refusing heap cannot fail them.
    QzNodeClassW *other = addElement(root, u"f");
    // The element is added before the heap starts to refuse, since building it may allocate; only
    // the option call runs under the refusal.
    mem::FailureScope fail(1);
    other->setInt16Option(1, 2);
    EXPECT_TRUE(other->int16Options());
    EXPECT_EQ(other->int16Options()[1], 2);
}

// A node other than an element keeps the user's serial, flags and values beside the tree; they
// move with the node when its kind changes, and go with it.
TEST(QzNodeClassW, UserPartsFollowTheNodeAcrossKinds)
{
    for (const bool inStore : {false, true}) {
        SCOPED_TRACE(inStore ? "block store" : "heap");
        QzNodeClassW root;
        if (inStore)
            root.useArena();
        QzNodeClassW *node = root.addTextChild(nullptr, 0);
        // A second text node that is given no values. It proves that the values kept beside the
        // tree belong to one node and do not leak to its neighbour.
        QzNodeClassW *plain = root.addTextChild(nullptr, 0);
        EXPECT_EQ(node->serial(), 0u);
        EXPECT_EQ(node->extraFlags(), 0u);
        EXPECT_FALSE(node->int16Options());
        node->setSerial(41);
        node->addExtraFlags(0x20000);
        node->setInt16Option(1, 9);
        EXPECT_EQ(plain->serial(), 0u);
        EXPECT_EQ(plain->extraFlags(), 0u);

        // On becoming an element the node must bring its serial, flags and values into the element
        // part; a change of kind that merely dropped the old content would lose them.
        node->setKind(QzNodeClassW::kElement);
        EXPECT_EQ(node->serial(), 41u);
        EXPECT_EQ(node->extraFlags(), 0x20000u);
        EXPECT_EQ(node->int16Options()[1], 9);
        node->addExtraFlags(0x4);
        // The way back carries what was added in between: 0x20000 | 0x4 = 0x20004. Slot 0 of the
        // values was never set and still reads -1 after two moves.
        node->setKind(QzNodeClassW::kText);
        EXPECT_EQ(node->serial(), 41u);
        EXPECT_EQ(node->extraFlags(), 0x20004u);
        EXPECT_EQ(node->int16Options()[0], -1);
        EXPECT_EQ(node->int16Options()[1], 9);

        // Cleared, a node keeps its serial only.
        node->clear(2);
        EXPECT_EQ(node->serial(), 41u);
        EXPECT_EQ(node->extraFlags(), 0u);
        EXPECT_FALSE(node->int16Options());
        // Setting 0 gives the same reading as a node that never had a serial.
        node->setSerial(0);
        EXPECT_EQ(node->serial(), 0u);
    }
}

// Adding a named record turns any node into an element, and the first such record becomes its tag
// name. A record without a name changes nothing.
TEST(QzNodeClassW, AddNameValueMakesAnElementAndIgnoresEmptyNames)
{
    QzNodeClassW node;
    StrStoreEx t{StrStoreW(u"text")};
    node.setText(&t, 0);
    node.addNameValue(new NameValueRecordW());
    // The kind is still text here, so the unnamed record was passed over before the old content
    // was dropped.
    EXPECT_EQ(node.kind(), QzNodeClassW::kText);

    // The text content is lost at this point. "p" becomes the tag name, and the "1" given with it
    // does not appear in the shape below; "q" is the first real attribute.
    node.addAttribute(u"p", u"1");
    EXPECT_TRUE(node.isElement());
    ASSERT_NE(node.getElementName(), nullptr);
    EXPECT_EQ(u8(node.getElementName()->name), "p");
    node.addAttribute(u"q", u"2");
    EXPECT_EQ(shape(node), "p(q=2)");
}

// Of seven attributes whose names resemble a declaration, four count. "xmlnsfoo" has no colon,
// "xmlns:" has no prefix after it, and "Xmlns" begins with a capital, while "xMLNS:p" is taken:
// among these names the first letter has to be a small x and the case of the rest is ignored.
TEST(QzNodeClassW, NamespaceDeclarations)
{
    QzNodeClassW node;
    node.addChildElement(nullptr, 0);
    QzNodeClassW *e = addElement(node, u"svg",
                                 {{u"xmlns", u"http://www.w3.org/2000/svg"},
                                  {u"xmlns:svg", u"a&amp;b"},
                                  {u"xmlns:averyveryverylongprefix", u""},
                                  {u"xmlnsfoo", u"x"},
                                  {u"xmlns:", u"x"},
                                  {u"Xmlns", u"x"},
                                  {u"xMLNS:p", u"y"}});
    const std::vector<NamespaceDeclW> list = e->element()->namespaceDeclarations();
    ASSERT_EQ(list.size(), 4u);
    // Expected prefix and value, in the order of the attributes. A plain xmlns gives the empty
    // prefix, an empty value is still a declaration, and values are read decoded, so "a&amp;b"
    // comes out as "a&b".
    const char *expected[][2] = {
        {"", "http://www.w3.org/2000/svg"}, {"svg", "a&b"}, {"averyveryverylongprefix", ""}, {"p", "y"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(u8(list[i].prefix), expected[i][0]);
        ASSERT_NE(list[i].record->value(), nullptr);
        EXPECT_EQ(u8(*list[i].record->value()), expected[i][1]);
    }
    // A declaration refers to the element's own record rather than to a copy. Record 0 is the tag
    // name and record 1 is xmlns, which puts xmlns:svg at 2.
    EXPECT_EQ(list[1].record, e->element()->record(2));
    EXPECT_TRUE(e->isNamespacePrefixDeclared(StrStoreW(u"svg")));
    // The inner element declares nothing itself, so the answers below come from walking up to its
    // parent. Prefixes compare by exact case: "p" is found and "P" is not.
    QzNodeClassW *inner = addElement(*e, u"g");
    EXPECT_TRUE(inner->isNamespacePrefixDeclared(StrStoreW(u"p")));
    EXPECT_TRUE(inner->isNamespacePrefixDeclared(StrStoreW(u"")));
    EXPECT_FALSE(inner->isNamespacePrefixDeclared(StrStoreW(u"P")));
    EXPECT_FALSE(inner->isNamespacePrefixDeclared(StrStoreW(u"foo")));
}

// value() decodes the raw text on first use and keeps the result in the record. A raw text with
// nothing to decode is marked plain instead, and is then returned itself.
TEST(QzNodeClassW, ValueRuleDecodesOnceOrMarksPlain)
{
    QzNodeClassW node;
    addElement(node, u"a", {{u"d", u"a&amp;b&lt;"}, {u"p", u"ab"}, {u"e", u""}});
    QzNodeClassW &a = *node.child(0);
    NameValueRecordW *d = a.findAttributeByText(u"d", 1);
    const StrStoreW *v = d->value();
    EXPECT_EQ(u8(*v), "a&b<");
    EXPECT_EQ(v, d->decodedValue());
    EXPECT_EQ(u8(*d->rawValue), "a&amp;b&lt;");
    // The same pointer comes back, which shows that the second call did not decode again.
    EXPECT_EQ(d->value(), v);
    // The decoded text lives beside the record: a copy has its own, a takeover moves it, and a
    // record without one decodes again.
    NameValueRecordW copied(*d);
    ASSERT_NE(copied.decodedValue(), nullptr);
    EXPECT_NE(copied.decodedValue(), v);
    EXPECT_EQ(u8(*copied.decodedValue()), "a&b<");
    NameValueRecordW taken;
    taken.takeFrom(copied);
    EXPECT_EQ(copied.decodedValue(), nullptr);
    EXPECT_EQ(u8(*taken.decodedValue()), "a&b<");
    // Dropping the kept result makes value() decode from rawValue once more. It succeeds on the
    // taken record, so the takeover must have moved the raw text as well as the decoded one.
    taken.setDecodedValue(nullptr);
    EXPECT_EQ(u8(*taken.value()), "a&b<");
    // The original kept its own decoded text, at the same address, while copies were made, emptied
    // and decoded again.
    EXPECT_EQ(d->value(), v);

    NameValueRecordW *p = a.findAttributeByText(u"p", 1);
    EXPECT_EQ(u8(*p->value()), "ab");
    EXPECT_TRUE(p->plain);
    EXPECT_EQ(p->decodedValue(), nullptr);
    // For a plain record the returned pointer is the raw value itself, so it lives no longer than
    // rawValue does.
    EXPECT_EQ(p->value(), p->rawValue);

    NameValueRecordW *e = a.findAttributeByText(u"e", 1);
    // An empty value is present and gives an empty string. That differs from the record below,
    // which has no value and answers null.
    ASSERT_NE(e->value(), nullptr);
    EXPECT_TRUE(e->value()->isEmpty());
    EXPECT_TRUE(e->plain);

    // Has a name but neither a raw nor a decoded value, like an attribute written without "=".
    NameValueRecordW none;
    none.name = u"n";
    EXPECT_EQ(none.value(), nullptr);
    StrStoreW out(u"old");
    none.getValue(out);
    EXPECT_TRUE(out.isEmpty());
    EXPECT_FALSE(none.hasNonBlankValue());
}

// The ways to add an attribute differ in whether the text is still encoded. addAttribute and
// addAttributeStr take it as final, so "a&amp;b" stays as written; addAttributeRaw and
// addAttributeEx store it as raw text to be decoded, so "x&lt;" reads as "x<".
TEST(QzNodeClassW, AttributeAdditionsKeepTheirForms)
{
    QzNodeClassW node;
    // The first name added becomes the tag name, so the attributes start with the next call.
    node.addAttribute(u"e", nullptr);
    node.addAttribute(u"decoded", u"a&amp;b");
    node.addAttributeStr(u"str", StrStoreW(u"x&lt;"));
    node.addAttributeInt(u"int", -42);
    node.addAttributeRaw(StrStoreW(u"raw"), StrStoreW(u"x&lt;"));
    StrStoreEx name = located(u"ex", 3, 9);
    StrStoreEx value = located(u"v", 3, 13);
    node.addAttributeEx(name, value);

    EXPECT_EQ(shape(node), "e(decoded=a&amp;b,str=x&lt;,int=-42,raw=x<,ex=v)");
    NameValueRecordW *ex = node.findAttributeByText(u"ex", 1);
    // The length 2 is counted from the name "ex", because the text was built without a length. The
    // raw value on the next lines keeps its -1, so only the record's own location is filled in
    // this way.
    EXPECT_EQ(ex->location(), LocationRecord(2, 3, 9));
    ASSERT_NE(ex->rawValue, nullptr);
    EXPECT_EQ(ex->rawValue->startLocation, LocationRecord(-1, 3, 13));
    // The number is held as raw text, since no decoded value exists; the string added as final is
    // the other way round and has no raw value.
    EXPECT_EQ(node.findAttributeByText(u"int", 1)->decodedValue(), nullptr);
    EXPECT_EQ(node.findAttributeByText(u"str", 1)->rawValue, nullptr);
}

// A record takes its location from the name it is given. A missing length is filled in from the
// name, and a name without any location leaves the record at -1 throughout.
TEST(QzNodeClassW, RecordLocationFromALocatedName)
{
    struct Case {
        StrStoreEx name;
        LocationRecord expected;
    };
    // Carries a location for each character and no start location, so the record has to take its
    // place from character 0.
    StrStoreEx perCharacter{StrStoreW(u"ab")};
    perCharacter.setLocationAt(new LocationRecord(-1, 5, 2), 0);
    perCharacter.setLocationAt(new LocationRecord(-1, 6, 1), 1);
    // Length 0 is replaced by the size of "abc", which is 3, while a given 9 is kept although the
    // name is shorter. An empty name has no size to offer, so its -1 stays.
    Case cases[] = {
        {located(u"abc", 2, 4, 0), LocationRecord(3, 2, 4)},
        {located(u"abc", 2, 4, 9), LocationRecord(9, 2, 4)},
        {located(u"", 2, 4, -1), LocationRecord(-1, 2, 4)},
        {StrStoreEx{StrStoreW(u"abc")}, LocationRecord(-1, -1, -1)},
    };
    for (Case &c : cases) {
        NameValueRecordW r;
        // A stale decoded value and a stale plain mark are planted first: a record that is given a
        // new name must lose both, or value() would go on answering for the old content.
        r.setDecodedValue(new StrStoreW(u"gone"));
        r.plain = true;
        r.setFromStrStoreEx(c.name, 1);
        EXPECT_EQ(u8(r.name), u8(c.name));
        EXPECT_EQ(r.decodedValue(), nullptr);
        EXPECT_FALSE(r.plain);
        EXPECT_EQ(r.recordFlags, 1u);
        EXPECT_EQ(r.location(), c.expected) << u8(c.name);
    }
    NameValueRecordW r;
    r.setFromStrStoreEx(perCharacter, 0);
    LocationRecord expected;
    perCharacter.getLocation(expected, 0, 1);
    EXPECT_EQ(r.location(), expected);
    EXPECT_EQ(r.location().lineNum, 5);
}

// Records and end tags keep their locations in a few bytes; what does not fit there (a long line,
// a long name, a value below -1) is kept aside, and reads back the same through every path.
TEST(QzNodeClassW, RecordAndEndTagLocationsReadBackWhateverTheirSize)
{
    // The list steps over 252 and 253 in length and over 16777214 and 16777215 (2^24 - 1) in line,
    // and also holds zeros, values below -1 and the largest 32-bit number, so small and oversized
    // locations both pass through each check.
    const std::vector<LocationRecord> cases = {
        LocationRecord(),
        LocationRecord(5, 1, 1),
        LocationRecord(-1, 3, -1),
        LocationRecord(0, 0, 0),
        LocationRecord(252, 16777214, 16777214),
        LocationRecord(253, 2, 4),
        LocationRecord(4, 16777215, 9),
        LocationRecord(4, 9, 20000000),
        LocationRecord(4, -2, 1),
        LocationRecord(-5, 1, 1),
        LocationRecord(70000, 2147483647, 2147483647),
    };
    for (const bool inStore : {false, true}) {
        for (const LocationRecord &where : cases) {
            SCOPED_TRACE(std::to_string(where.charLength) + " " + std::to_string(where.lineNum) + ":" +
                         std::to_string(where.charNum) + (inStore ? " in a store" : ""));
            QzNodeClassW root;
            if (inStore)
                root.useArena();
            StrStoreEx name = located(u"title", 1, 1);
            QzNodeClassW *p = root.addChildElementAt(name);
            p->addAttributeEx(name, located(u"v", 1, 8));
            NameValueRecordW &record = *p->findAttributeByText(u"title", 1);
            record.setLocation(where);
            p->getElementName()->setLocation(where);
            EXPECT_EQ(record.location(), where);
            EXPECT_EQ(p->getElementName()->location(), where);
            LocationRecord out;
            record.getLocation(out);
            // getLocation gives a default record when the location is not known, whereas
            // location() above returns exactly what was stored, even a value such as -2.
            EXPECT_EQ(out, where.isKnown() ? where : LocationRecord());
            p->element()->setEndTagLocation(&where);
            ASSERT_TRUE(p->element()->endTagLocation());
            EXPECT_EQ(*p->element()->endTagLocation(), where);
            // The tag name's location and the end tag's are apart, though the tag name's record
            // opens the element part.
            const LocationRecord other(1, 2, 3);
            p->getElementName()->setLocation(other);
            EXPECT_EQ(*p->element()->endTagLocation(), where);
            EXPECT_EQ(p->getElementName()->location(), other);
            // Copies and takeovers carry the location; a replaced one reads as the new one.
            QzNodeClassW heapCopy;
            heapCopy = *p;
            ASSERT_NE(heapCopy.findAttributeByText(u"title", 1), nullptr);
            EXPECT_EQ(heapCopy.findAttributeByText(u"title", 1)->location(), where);
            const NameValueRecordW copy(record);
            EXPECT_EQ(copy.location(), where);
            NameValueRecordW taken;
            // After the takeover the source is given another location. The taken record must not
            // follow it, even where the value was too large and had to be kept aside.
            taken.takeFrom(record);
            EXPECT_EQ(taken.location(), where);
            record.setLocation(other);
            EXPECT_EQ(record.location(), other);
            EXPECT_EQ(taken.location(), where);
            // Null removes the end tag's location altogether, so it reads as absent and not as a
            // record of -1 values.
            p->element()->setEndTagLocation(nullptr);
            EXPECT_EQ(p->element()->endTagLocation(), std::nullopt);
        }
    }
}

// -1 stands for no list and 0 is a real one, so a test for zero would take the first list for
// none. Each element has its own number.
TEST(QzNodeClassW, SavedWordListIsKeptUntilCleared)
{
    for (const bool inStore : {false, true}) {
        QzNodeClassW root;
        if (inStore)
            root.useArena();
        QzNodeClassW *a = addElement(root, u"a");
        QzNodeClassW *b = addElement(root, u"b");
        EXPECT_EQ(a->element()->savedWordList(), -1);
        a->element()->setSavedWordList(7);
        b->element()->setSavedWordList(0);
        EXPECT_EQ(a->element()->savedWordList(), 7);
        EXPECT_EQ(b->element()->savedWordList(), 0);
        a->element()->setSavedWordList(-1);
        EXPECT_EQ(a->element()->savedWordList(), -1);
        EXPECT_EQ(b->element()->savedWordList(), 0);
        // A part made where an ended one lay starts without a list.
        root.clear(2);
        QzNodeClassW *c = addElement(root, u"c");
        EXPECT_EQ(c->element()->savedWordList(), -1);
    }
}

// Replacing gives the attribute a final value: the raw text goes and the new text is not decoded.
// The last argument decides about a missing name, where 0 leaves the element alone and 1 adds it.
TEST(QzNodeClassW, SetAttributeReplacesOrAdds)
{
    QzNodeClassW root;
    QzNodeClassW *a = addElement(root, u"a", {{u"x", u"r&amp;"}, {u"A", u"1"}});
    // Reading the value first puts a decoded text into the record, so the replacement has to deal
    // with a kept result and not just with the raw text.
    a->findAttributeByText(u"x", 1)->value();
    a->setAttribute(u"x", u"new&amp;", 0);
    NameValueRecordW *x = a->findAttributeByText(u"x", 1);
    EXPECT_EQ(x->rawValue, nullptr);
    EXPECT_FALSE(x->plain);
    EXPECT_EQ(u8(*x->value()), "new&amp;");

    a->setAttribute(u"a", u"v", 0); // the tag name is no attribute, and case counts
    a->setAttribute(u"y", u"v", 0);
    EXPECT_EQ(shape(*a), "a(x=new&amp;,A=1)");
    a->setAttribute(u"a", u"v", 1);
    EXPECT_EQ(shape(*a), "a(x=new&amp;,A=1,a=v)");
}

// Covers the lookup family, whose members differ in case handling, in an optional length and in
// flag bits. As the answers show, bit 1 passes over the tag name, 2 ignores case in the value
// getters, 4 accepts only a numeric value and 8 refuses a blank one.
TEST(QzNodeClassW, AttributeLookups)
{
    QzNodeClassW root;
    // The order matters: "alt" with a blank value stands before "Alt" with a real one, so a search
    // that ignores case meets the blank first. Record 0 is the tag name, which puts SRC at 1 and n
    // at 6.
    QzNodeClassW *e = addElement(
        root, u"Img",
        {{u"SRC", u"a.png"}, {u"alt", u" "}, {u"Alt", u"x"}, {u"width", u"12"}, {u"height", u"1x"}, {u"n", u" 7"}});

    EXPECT_EQ(e->findNameValue(StrStoreW(u"Img"), 0), e->getElementName());
    EXPECT_EQ(e->findNameValue(StrStoreW(u"Img"), 1), nullptr);
    EXPECT_EQ(e->findNameValue(StrStoreW(u"src"), 0), nullptr);
    EXPECT_EQ(e->findAttribute(StrStoreW(u"src"), 0), e->element()->record(1));
    EXPECT_EQ(e->findAttribute(StrStoreW(u"img"), 0), e->getElementName());
    EXPECT_EQ(e->findAttribute(StrStoreW(u"img"), 1), nullptr);
    // The first name that matches decides, blank or not.
    EXPECT_EQ(e->findAttribute(StrStoreW(u"ALT"), 0), e->element()->record(2));
    // The blank "alt" matches first and is refused for its value. The search does not go on to
    // "Alt", although that one holds "x".
    EXPECT_EQ(e->findAttribute(StrStoreW(u"ALT"), 8), nullptr);
    EXPECT_EQ(e->findAttributeByTextNoCase(u"alt", 8), nullptr);
    EXPECT_EQ(e->findAttributeByTextNoCase(u"sRc", 1), e->element()->record(1));
    EXPECT_EQ(e->findAttributeByTextNoCase(nullptr, 0), nullptr);
    EXPECT_EQ(e->findAttributeByText(u"Alt", 0), e->element()->record(3));
    // Only the first 3 characters are compared, so "srcset" finds SRC.
    EXPECT_EQ(e->findAttributeNoCase(u"srcset", 3, 1), e->element()->record(1));
    EXPECT_EQ(e->findAttributeNoCase(u"", -1, 0), nullptr);
    EXPECT_EQ(e->findAttributeNoCase(nullptr, 3, 0), nullptr);

    int at = -1;
    EXPECT_TRUE(e->findAttributeIndex(at, StrStoreW(u"ALT")));
    EXPECT_EQ(at, 2);
    // Index searches cover attributes alone: the tag name is not found, whatever its case.
    EXPECT_FALSE(e->findAttributeIndex(at, StrStoreW(u"img")));
    // Five characters of "WIDTHS" match "width". In the next search the length 0 stands for the
    // whole name; taken as a prefix of no characters it would already match the first attribute.
    EXPECT_TRUE(e->findAttributeIndexNoCase(at, u"WIDTHS", 5));
    EXPECT_EQ(at, 4);
    EXPECT_TRUE(e->findAttributeIndexNoCase(at, u"height", 0));
    EXPECT_EQ(at, 5);

    EXPECT_EQ(u8(*e->getAttributeValue(u"SRC", -1)), "a.png");
    EXPECT_EQ(e->getAttributeValue(u"src", -1), nullptr);
    EXPECT_EQ(e->getAttributeValue(u"Img", -1), nullptr);
    EXPECT_EQ(u8(*e->getAttributeValueNoCase(u"src", -1)), "a.png");
    // "alternative" cut to 3 characters is "alt", and the first match holds a single blank, which
    // is returned as it is.
    EXPECT_EQ(u8(*e->getAttributeValueNoCase(u"alternative", 3)), " ");
    EXPECT_EQ(e->getAttributeValue(nullptr, -1), nullptr);

    EXPECT_EQ(u8(*e->getAttributeValueEx(u"src", 2)), "a.png");
    EXPECT_EQ(e->getAttributeValueEx(u"src", 0), nullptr);
    EXPECT_EQ(e->getAttributeValueEx(u"Img", 2), nullptr); // a tag name has no value
    EXPECT_EQ(u8(*e->getAttributeValueEx(u"width", 4)), "12");
    // "1x" is not a whole number and is refused, while getAttributeInt further down reads the same
    // value as 1.
    EXPECT_EQ(e->getAttributeValueEx(u"height", 4), nullptr);
    EXPECT_EQ(e->getAttributeText(u"nothing", 0), nullptr);
    EXPECT_EQ(std::u16string_view(e->getAttributeText(u"ALT", 2)), u" ");

    // Reading stops at the first character that is no digit, so "1x" gives 1 and "a.png" gives 0;
    // a leading blank is skipped in " 7". A missing attribute gives -1.
    EXPECT_EQ(e->getAttributeInt(u"width", 0), 12);
    EXPECT_EQ(e->getAttributeInt(u"height", 0), 1);
    EXPECT_EQ(e->getAttributeInt(u"SRC", 0), 0);
    EXPECT_EQ(e->getAttributeInt(u"n", 0), 7);
    EXPECT_EQ(e->getAttributeInt(u"none", 0), -1);

    EXPECT_TRUE(e->element()->record(3)->hasNonBlankValue());
    EXPECT_FALSE(e->element()->record(2)->hasNonBlankValue());

    QzNodeClassW text;
    text.setText(nullptr, 0);
    // Lookups on a node that is no element answer as if nothing was found, so callers need not
    // check the kind first.
    EXPECT_EQ(text.findAttribute(StrStoreW(u"x"), 0), nullptr);
    EXPECT_EQ(text.getElementName(), nullptr);
    EXPECT_EQ(text.getAttributeInt(u"x", 0), -1);
}

// The second argument of addChildElement asks for reuse: with 1 an existing child of the same name
// is returned, compared by case. Removal closes the gap and renumbers the children behind it.
TEST(QzNodeClassW, ChildrenAreAddedReusedAndRemoved)
{
    QzNodeClassW root;
    QzNodeClassW *a = root.addChildElement(u"a", 0);
    EXPECT_EQ(a->parent, &root);
    EXPECT_EQ(a->index, 0);
    EXPECT_EQ(a->getElementName()->recordFlags, NameValueRecordW::kBareName);
    EXPECT_EQ(root.addChildElement(u"a", 1), a);
    EXPECT_NE(root.addChildElement(u"A", 1), a);
    // A null name never matches an existing child: an empty node is added, even with reuse asked
    // for.
    QzNodeClassW *unnamed = root.addChildElement(nullptr, 1);
    EXPECT_EQ(unnamed->kind(), QzNodeClassW::kEmpty);
    EXPECT_EQ(unnamed->index, 2);
    StrStoreEx name = located(u"d", 8, 3);
    QzNodeClassW *d = root.addChildElementAt(name);
    EXPECT_EQ(d->getElementName()->location(), LocationRecord(1, 8, 3));
    EXPECT_EQ(shape(root), "[a,A,[],d]");

    root.removeChild(root.child(1));
    EXPECT_EQ(shape(root), "[a,[],d]");
    EXPECT_EQ(root.child(1)->index, 1);
    EXPECT_EQ(root.child(2)->index, 2);
    // Four children were listed and three are left. The slot that became free behind them is set
    // to null and holds no old pointer.
    EXPECT_EQ(root.childList()->items[3], nullptr);

    // A stale index is checked before anything is deleted.
    d->index = 0;
    root.removeChild(d);
    EXPECT_EQ(shape(root), "[a,[]]");
    QzNodeClassW other;
    QzNodeClassW *foreign = other.addChildElement(u"f", 0);
    // The foreign node has index 0, which is a valid place in this root too. The pointer at that
    // place differs, so neither tree changes.
    root.removeChild(foreign);
    EXPECT_EQ(shape(root), "[a,[]]");
    EXPECT_EQ(shape(other), "[f]");
}

// With 1 the element carrying two attributes stays and the one carrying a single attribute goes;
// with 0 the node is removed regardless.
TEST(QzNodeClassW, RemoveFromParentCanKeepElementsWithAttributes)
{
    QzNodeClassW root;
    addElement(root, u"two", {{u"a", u"1"}, {u"b", u"2"}});
    addElement(root, u"one", {{u"a", u"1"}});
    root.child(0)->removeFromParent(1);
    // Index 1 is still right because the call before kept the first child. The same holds for
    // index 0 further down.
    root.child(1)->removeFromParent(1);
    EXPECT_EQ(shape(root), "[two(a=1,b=2)]");
    root.child(0)->removeFromParent(0);
    EXPECT_EQ(shape(root), "[]");
    QzNodeClassW alone;
    // A node without a parent is left as it is; the call has to return without touching anything.
    alone.removeFromParent(0);
}

// The search starts at the node itself, goes up through its parents and compares names without
// case. It returns the element it closed, or null if none matches. The last argument chooses the
// mark: 1 for closed without an end tag, 2 for closed by one, 0 for no mark.
TEST(QzNodeClassW, CloseElementMarksTheNearestMatchingElement)
{
    QzNodeClassW root;
    QzNodeClassW *div = addElement(root, u"div");
    QzNodeClassW *p = addElement(*div, u"p");
    QzNodeClassW *b = addElement(*p, u"b");

    const LocationRecord endTag1(3, 9, 1);
    EXPECT_EQ(b->closeElement(StrStoreEx{StrStoreW(u"DIV")}, &endTag1, 1), div);
    EXPECT_EQ(div->flags, QzNodeClassW::kClosedWithoutEndTag);
    EXPECT_EQ(*div->element()->endTagLocation(), LocationRecord(3, 9, 1));
    // Closing the same element again without a location removes the one stored before.
    EXPECT_EQ(b->closeElement(StrStoreEx{StrStoreW(u"div")}, nullptr, 3), div);
    EXPECT_EQ(div->element()->endTagLocation(), std::nullopt);
    const LocationRecord endTag2(1, 1, 1);
    EXPECT_EQ(b->closeElement(StrStoreEx{StrStoreW(u"b")}, &endTag2, 2), b);
    EXPECT_EQ(b->flags, QzNodeClassW::kClosedByEndTag);
    EXPECT_EQ(p->closeElement(StrStoreEx{StrStoreW(u"p")}, nullptr, 0), p);
    EXPECT_EQ(p->flags, 0u);
    const LocationRecord endTag3;
    // "b" is a child of p, not a parent, so the upward search does not find it.
    EXPECT_EQ(p->closeElement(StrStoreEx{StrStoreW(u"b")}, &endTag3, 1), nullptr);
}

// A copy brings the whole subtree with texts, attributes, flags, extra flags and status. It leaves
// out what belongs to the old place: parent, index, the end tag's location and the list of
// namespace declarations. The xmlns:p attribute itself does come over.
TEST(QzNodeClassW, AssignmentCopiesDeeply)
{
    QzNodeClassW root;
    QzNodeClassW *a = addElement(root, u"a", {{u"xmlns:p", u"u"}, {u"v", u"1&amp;2"}});
    a->findAttributeByText(u"v", 1)->value();
    a->flags = QzNodeClassW::kImplied;
    a->setExtraFlags(9);
    const LocationRecord endTag(1, 2, 3);
    a->element()->setEndTagLocation(&endTag);
    a->setStatus(new ErrorStoreW());
    a->status()->addError(5, u"bad");
    addText(*a, u"t", 1);
    addLines(*a, u"l1\nl2");
    a->addChildElement(nullptr, 0);
    StrStoreEx name = located(u"b", 4, 5);
    a->addChildElementAt(name);

    QzNodeClassW copy;
    // A parent and an index are set by hand, without the root listing the node, so that the
    // assignment can be seen to reset both.
    copy.parent = &root;
    copy.index = 3;
    copy = *a;
    EXPECT_EQ(shape(copy), shape(*a));
    EXPECT_EQ(copy.parent, nullptr);
    EXPECT_EQ(copy.index, -1);
    EXPECT_EQ(copy.flags, QzNodeClassW::kImplied);
    EXPECT_EQ(copy.extraFlags(), 9u);
    EXPECT_EQ(copy.element()->endTagLocation(), std::nullopt);
    EXPECT_TRUE(copy.element()->namespaceDeclarations().empty());
    EXPECT_EQ(copy.getElementName(), copy.element()->record(0));
    EXPECT_NE(copy.getElementName(), a->getElementName());
    ASSERT_NE(copy.status(), nullptr);
    EXPECT_EQ(copy.status()->code(), 5);
    EXPECT_EQ(copy.child(0)->flags, QzNodeClassW::kComment);
    // The copied children must point to the copy as their parent; a link back to the source would
    // break once the source goes.
    EXPECT_EQ(copy.child(3)->parent, &copy);
    EXPECT_EQ(copy.child(3)->index, 3);
    EXPECT_EQ(copy.child(3)->getElementName()->location(), LocationRecord(1, 4, 5));
    EXPECT_NE(copy.child(1)->lines(), a->child(1)->lines());
    NameValueRecordW *v = copy.findAttributeByText(u"v", 1);
    // The value was decoded in the source before copying. The copy holds that decoded text next to
    // the raw one, without value() being called on it.
    EXPECT_EQ(u8(*v->decodedValue()), "1&2");
    EXPECT_EQ(u8(*v->rawValue), "1&amp;2");

    // A node may be refilled from one of its own descendants.
    QzNodeClassW *inner = copy.child(3);
    copy = *inner;
    EXPECT_EQ(shape(copy), "b");
}

// A node that holds the 16-bit values cannot be assigned from: an exception is raised. The target
// is not restored to its former state but ends up empty and without a parent.
TEST(QzNodeClassW, AssignmentRefusesInt16Options)
{
    QzNodeClassW root;
    QzNodeClassW *source = addElement(root, u"s");
    source->createInt16Options();
    QzNodeClassW *target = addElement(root, u"t", {{u"a", u"1"}});
    try {
        *target = *source;
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(u8(e.message()), "2012061302");
    }
    EXPECT_EQ(target->kind(), QzNodeClassW::kEmpty);
    EXPECT_EQ(target->parent, nullptr);
}

// Equality looks at the node itself and ignores its children. Attributes may come in any order but
// must agree in number, name and value; the tag name compares by case.
TEST(QzNodeClassW, ShallowEquality)
{
    QzNodeClassW root;
    QzNodeClassW *x = addElement(root, u"e", {{u"a", u"1"}, {u"b", u"2"}});
    QzNodeClassW *y = addElement(root, u"e", {{u"b", u"2"}, {u"a", u"1"}});
    QzNodeClassW *z = addElement(root, u"e", {{u"a", u"1"}, {u"b", u"3"}});
    QzNodeClassW *w = addElement(root, u"E", {{u"a", u"1"}, {u"b", u"2"}});
    QzNodeClassW *v = addElement(root, u"e", {{u"a", u"1"}});
    // "&#49;" decodes to the character "1", so this element equals the first one. Values are
    // therefore compared decoded and not as written.
    QzNodeClassW *encoded = addElement(root, u"e", {{u"a", u"&#49;"}, {u"b", u"2"}});
    addText(*y, u"children never matter");
    EXPECT_TRUE(x->isEqual(*x));
    EXPECT_TRUE(x->isEqual(*y));
    EXPECT_TRUE(x->isEqual(*encoded));
    EXPECT_FALSE(x->isEqual(*z));
    EXPECT_FALSE(x->isEqual(*w));
    EXPECT_FALSE(x->isEqual(*v));
    // Both y and the encoded element equal x; the nearer one is returned.
    EXPECT_EQ(x->findEqualSibling(), y);
    EXPECT_EQ(z->findEqualSibling(), nullptr);

    QzNodeClassW texts;
    QzNodeClassW *t1 = addText(texts, u"ab");
    // Added with a different text flag, yet equal to the first: node flags take no part in the
    // comparison of texts.
    QzNodeClassW *t2 = addText(texts, u"ab", 1);
    QzNodeClassW *t3 = addText(texts, u"aB");
    QzNodeClassW *m1 = addLines(texts, u"a\nb");
    // Ends with a break that the one before lacks. Multi-line texts compare line by line, so the
    // two are equal although getText would give different strings.
    QzNodeClassW *m2 = addLines(texts, u"a\nb\n");
    QzNodeClassW *m3 = addLines(texts, u"a\nc");
    EXPECT_TRUE(t1->isEqual(*t2));
    EXPECT_FALSE(t1->isEqual(*t3));
    EXPECT_FALSE(t1->isEqual(*m1));
    EXPECT_TRUE(m1->isEqual(*m2));
    EXPECT_FALSE(m1->isEqual(*m3));

    QzNodeClassW empty1, empty2, skipped;
    skipped.setKind(QzNodeClassW::kSkipped);
    EXPECT_TRUE(empty1.isEqual(empty2));
    EXPECT_FALSE(empty1.isEqual(skipped));

    NameValueRecordW r1, r2;
    r1.name = u"n";
    r2.name = u"n";
    EXPECT_TRUE(r1.equals(r2));
    // A value that is present but empty is not the same as no value.
    r2.rawValue = new StrStoreEx{StrStoreW(u"")};
    EXPECT_FALSE(r1.equals(r2));
}

// A document's tree holds one node per tag and text and one record per name: these sizes are
// what a large document costs per tag. A node carries the pointer to its block store, and a
// node carved out of one has no heap-block header: 64 bytes there cost what 56 did on the heap.
TEST(QzNodeClassW, NodesAndRecordsFitSmallHeapBlocks)
{
    // Upper bounds, so a smaller type passes. A new field has to fit into the room that is left.
    EXPECT_LE(sizeof(QzNodeClassW), 32u);
    EXPECT_LE(sizeof(NameValueRecordW), 48u);
    EXPECT_LE(sizeof(StrStoreEx), 48u);
    // The element part holds its tag-name record, its attribute list, its end tag's location and
    // the word list it saved.
    EXPECT_LE(sizeof(ElementDataW), sizeof(NameValueRecordW) + sizeof(PointerArrayManagerT<NameValueRecordW>) +
                                        sizeof(LocationRecord) + sizeof(int32_t));
    EXPECT_EQ(sizeof(StrStoreW), 16u);
}

// Most elements of a document hold one child or none: a lone child is held without a list, which
// is made when a second comes or a list is asked for.
TEST(QzNodeClassW, ALoneChildIsHeldWithoutAList)
{
    for (const bool inStore : {false, true}) {
        SCOPED_TRACE(inStore ? "block store" : "heap");
        QzNodeClassW root;
        if (inStore)
            root.useArena();
        QzNodeClassW *a = addElement(root, u"a");
        addText(*a, u"t");
        EXPECT_FALSE(root.hasChildList());
        EXPECT_EQ(root.childCount(), 1);
        EXPECT_EQ(root.child(0), a);
        // Places outside the range give null on both sides, also without a list to look into.
        EXPECT_EQ(root.child(1), nullptr);
        EXPECT_EQ(root.child(-1), nullptr);
        EXPECT_EQ(a->index, 0);
        // The stored index is spoiled on purpose: positionInParent has to find the node by looking
        // for it in the parent.
        a->index = -1;
        EXPECT_EQ(a->positionInParent(), 0);
        EXPECT_EQ(a->child(0)->getNextSibling(0), nullptr);

        QzNodeClassW *b = addElement(root, u"b");
        EXPECT_TRUE(root.hasChildList());
        EXPECT_EQ(b->index, 1);
        EXPECT_EQ(shape(root), "[a['t'],b]");
        QzNodeClassW copy;
        copy = root;
        EXPECT_EQ(shape(copy), "[a['t'],b]");

        // Removing the lone child leaves none; a stranger is not removed.
        QzNodeClassW stranger;
        a->removeChild(&stranger);
        EXPECT_EQ(a->childCount(), 1);
        a->removeChild(a->child(0));
        EXPECT_EQ(a->childCount(), 0);
        EXPECT_FALSE(a->hasChildList());
        addText(*a, u"u");
        // Asking for the list makes one around the lone child, so this call changes the node. A
        // node without children, like b below, gets no list and answers null.
        PointerArrayManagerT<QzNodeClassW> *list = a->childList();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->inarray, 1);
        EXPECT_EQ(list->items[0], a->child(0));
        EXPECT_EQ(shape(root), "[a['u'],b]");
        EXPECT_EQ(b->childList(), nullptr);
    }
}

// The slots double from 2 to 4, 8 and 16 and then follow the array's own growth. Closing the
// element returns the slack.
TEST(QzNodeClassW, TreeListsGrowFromTwoSlotsAndShrinkWhenTheElementCloses)
{
    QzNodeClassW root;
    QzNodeClassW *a = addElement(root, u"a", {{u"x", u"1"}});
    EXPECT_EQ(a->element()->attributeList().allocated, 2u);
    for (int i = 0; i < 5; ++i)
        addText(*a, u"t");
    // The second child makes a list of 2 slots, the third needs 4 and the fifth needs 8. Eleven
    // more make 16 children, which fill 16 slots exactly.
    EXPECT_EQ(a->childList()->allocated, 8u);
    for (int i = 0; i < 11; ++i)
        addText(*a, u"t");
    EXPECT_EQ(a->childList()->allocated, 16u);
    addText(*a, u"t");
    EXPECT_EQ(a->childList()->allocated, 40u); // past 16 the array's own growth

    StrStoreEx name(StrStoreW(u"a"));
    const LocationRecord endTag4(4, 2, 7);
    EXPECT_EQ(a->closeElement(name, &endTag4, 2), a);
    // 17 children held 40 slots; closing cuts the list to the 17 in use.
    EXPECT_EQ(a->childList()->allocated, 17u);
    EXPECT_EQ(a->childCount(), 17);
    EXPECT_EQ(*a->element()->endTagLocation(), LocationRecord(4, 2, 7));
    // A list with little room over keeps it.
    QzNodeClassW *b = addElement(root, u"b");
    for (int i = 0; i < 3; ++i)
        addText(*b, u"t");
    StrStoreEx bName(StrStoreW(u"b"));
    EXPECT_EQ(b->closeElement(bName, nullptr, 1), b);
    // 3 of 4 slots are used, and the one spare slot is not worth a move.
    EXPECT_EQ(b->childList()->allocated, 4u);
    EXPECT_EQ(b->element()->endTagLocation(), std::nullopt);
}

// One call on the root reaches the lists below it. The attribute list of one entry goes from its
// first 2 slots to 1, and the two children keep exactly 2.
TEST(QzNodeClassW, ShrinkToFitCutsListsAcrossTheSubtree)
{
    QzNodeClassW root;
    QzNodeClassW *a = addElement(root, u"a", {{u"x", u"1"}});
    addElement(*a, u"b");
    addText(*a, u"t");
    root.shrinkToFit();
    EXPECT_FALSE(root.hasChildList());
    EXPECT_EQ(root.child(0), a);
    EXPECT_EQ(a->childList()->allocated, 2u);
    EXPECT_EQ(a->element()->attributeList().allocated, 1u);
    EXPECT_EQ(shape(root), "[a(x=1)[b,'t']]");
}

// A block-store tree: what the tree makes under its owner is carved out of the store, what a
// caller hands over stays a heap object, and both go when they leave the tree.
TEST(QzNodeClassW, BlockStoreTreeCarvesItsOwnPartsAndTakesHeapNodes)
{
    QzNodeClassW root;
    root.useArena();
    ASSERT_NE(root.arena(), nullptr);
    // The root owns the store and lives outside it, so the store can be emptied without ending the
    // root.
    EXPECT_FALSE(root.isInArena());

    StrStoreEx name = located(u"p", 3, 4);
    QzNodeClassW *p = root.addChildElementAt(name);
    StrStoreEx value = located(u"a&amp;b", 3, 9);
    StrStoreEx attribute = located(u"title", 3, 6);
    p->addAttributeEx(attribute, value);
    StrStoreEx bare = located(u"hidden", 3, 20);
    p->addBareName(bare);
    StrStoreEx text = located(u"words", 3, 30);
    QzNodeClassW *leaf = p->addTextChild(&text, 1);
    QzNodeClassW *made = addElement(*p, u"b", {{u"x", u"1"}});
    QzNodeClassW *given = p->appendChild(new QzNodeClassW());
    // The node handed over has no store, and the children made under it go to the heap as well:
    // the storage follows the node that is asked, not the root above it.
    addText(*given, u"under a heap node");

    EXPECT_TRUE(p->isInArena());
    EXPECT_TRUE(leaf->isInArena());
    EXPECT_TRUE(made->isInArena());
    EXPECT_EQ(made->arena(), root.arena());
    EXPECT_FALSE(given->isInArena());
    EXPECT_EQ(given->arena(), nullptr);
    EXPECT_FALSE(given->child(0)->isInArena());
    const NameValueRecordW *title = p->findAttributeByText(u"title", 1);
    ASSERT_NE(title, nullptr);
    // Two bits are set, one for the record and one for its raw value. They tell which parts must
    // be ended in place and must not be handed to the heap's delete.
    EXPECT_EQ(title->arenaParts, NameValueRecordW::kInArenaRecord | NameValueRecordW::kInArenaRawValue);
    EXPECT_EQ(p->findAttributeByText(u"hidden", 1)->recordFlags, NameValueRecordW::kBareName);

    // Readers see what a heap tree shows.
    EXPECT_EQ(shape(root), "[p(title=a&b,hidden=-)['words',b(x=1),['under a heap node']]]");
    LocationRecord where;
    title->getValueLocation(where);
    EXPECT_EQ(where.lineNum, 3);
    EXPECT_EQ(where.charNum, 9);
    EXPECT_TRUE(leaf->flags & QzNodeClassW::kComment);

    // Removing, replacing values and re-kinding end store parts in place.
    p->setAttribute(u"title", u"new", 0);
    EXPECT_EQ(u8(*p->getAttributeValue(u"title", 0)), "new");
    // The record itself stays where it was, so the pointer taken earlier is still good. Only the
    // bit of the raw value is gone, since that part was replaced.
    EXPECT_EQ(title->arenaParts, NameValueRecordW::kInArenaRecord);
    int at = 0;
    ASSERT_TRUE(p->findAttributeIndex(at, StrStoreW(u"hidden")));
    p->element()->removeRecord(at);
    // Both removed nodes are ended here, the one in the store and the one on the heap, and their
    // pointers are not used again.
    p->removeChild(made);
    p->removeChild(given);
    leaf->setKind(QzNodeClassW::kSkipped);
    EXPECT_EQ(shape(root), "[p(title=new)[~]]");

    // A heap copy of a store tree and a store copy of a heap tree are whole and independent.
    QzNodeClassW heapCopy;
    heapCopy = *p;
    EXPECT_EQ(heapCopy.arena(), nullptr);
    EXPECT_FALSE(heapCopy.child(0)->isInArena());
    // The name q is only a place in the root's list. The assignment replaces the whole content,
    // which is why the final shape shows p.
    QzNodeClassW *storeCopy = root.addChildElement(u"q", 0);
    *storeCopy = heapCopy;
    EXPECT_EQ(storeCopy->arena(), root.arena());
    // Removing the first tree proves that neither copy refers to its parts.
    root.removeChild(p);
    EXPECT_EQ(shape(root), "[p(title=new)[~]]");
    EXPECT_EQ(shape(heapCopy), "p(title=new)[~]");
}

TEST(QzNodeClassW, BlockStoreTakesFewBlocksAndIsRecycledWhenTheTreeIsCleared)
{
    QzNodeClassW root;
    QzNodeClassW heap;
    heap.addChildElement(u"x", 0);
    // A node that already has content on the heap cannot be switched to a store, so useArena has
    // to come before the first child.
    EXPECT_THROW(heap.useArena(), Exception);

    root.useArena();
    TreeArena &store = *root.arena();
    StrStoreEx name(StrStoreW(u"td"));
    StrStoreEx attribute(StrStoreW(u"class"));
    StrStoreEx value(StrStoreW(u"cell"));
    StrStoreEx text(StrStoreW(u"t"));
    constexpr int kElements = 2000;
    QzNodeClassW *row = root.addChildElementAt(name);
    // Each pass makes two nodes, one element part, one attribute record and two located strings.
    // The limit further down counts the same parts.
    for (int i = 0; i < kElements; ++i) {
        QzNodeClassW *cell = row->addChildElementAt(name);
        cell->addAttributeEx(attribute, value);
        cell->addTextChild(&text, 0);
    }
    EXPECT_EQ(row->childCount(), kElements);
    // Blocks grow, so their count stays small; the room per element is the parts themselves. The
    // address of a part tells its store.
    EXPECT_LE(store.blockCount(), 12u);
    EXPECT_EQ(TreeArena::of(row->child(kElements - 1)), &store);
    EXPECT_EQ(TreeArena::of(row->child(kElements - 1)->element()), &store);
    // An average over all that is reserved, including unused room at the end of blocks and the
    // child lists. The limit therefore allows twice the size of the parts.
    const size_t perElement = store.reservedBytes() / kElements;
    EXPECT_LE(perElement, 2 * (2 * sizeof(QzNodeClassW) + sizeof(ElementDataW) + sizeof(NameValueRecordW) +
                               2 * sizeof(StrStoreEx)));

    // Clearing the owner gives the blocks back; the tree is built again from an empty store.
    root.clear(2);
    // Clearing empties the store without ending it: the reference taken before stays good, and the
    // next node starts with a first block again.
    EXPECT_EQ(store.blockCount(), 0u);
    EXPECT_EQ(root.childCount(), 0);
    root.addChildElementAt(name)->addTextChild(&text, 0);
    EXPECT_EQ(store.blockCount(), 1u);
    EXPECT_EQ(shape(root), "[td['t']]");
}

// A store tree's child and attribute lists take their slots from the store, doubling; the slots a
// list outgrows serve the next list of that size.
TEST(QzNodeClassW, BlockStoreListsTakeTheirSlotsFromTheStore)
{
    TreeArena slots;
    // Slots given back are kept by their count. The 4 returned are not used for a request of 8,
    // serve the next request of 4, and are then taken, so a further request of 4 gets others.
    void **four = slots.takeSlots(4);
    slots.giveBackSlots(four, 4);
    EXPECT_NE(slots.takeSlots(8), four);
    EXPECT_EQ(slots.takeSlots(4), four);
    EXPECT_NE(slots.takeSlots(4), four);
    void **three = slots.takeSlots(2);
    slots.giveBackSlots(three, 3); // no list has three slots: kept by nobody
    EXPECT_NE(slots.takeSlots(2), three);

    QzNodeClassW root;
    root.useArena();
    StrStoreEx tr(StrStoreW(u"tr"));
    StrStoreEx td(StrStoreW(u"td"));
    StrStoreEx attribute(StrStoreW(u"class"));
    StrStoreEx value(StrStoreW(u"c"));
    QzNodeClassW *row = root.addChildElementAt(tr);
    for (int i = 0; i < 100; ++i)
        row->addChildElementAt(td);
    QzNodeClassW *cell = row->child(99);
    for (int i = 0; i < 5; ++i)
        cell->addAttributeEx(attribute, value);
    EXPECT_TRUE(row->childList()->itemsPlaced());
    // 100 children fit after doubling from 2 up to 128.
    EXPECT_EQ(row->childList()->allocated, 128u);
    EXPECT_TRUE(cell->element()->attributeList().itemsPlaced());
    EXPECT_EQ(cell->element()->attributeList().allocated, 8u);
    // Closing moves a list to room of its exact size and hands the slots it leaves on to the next
    // list of their count; a list moved to the heap is placed again when it next grows.
    void **rowSlots = reinterpret_cast<void **>(row->childList()->items);
    void **cellSlots = reinterpret_cast<void **>(cell->element()->attributeList().items);
    EXPECT_EQ(cell->closeElement(td, nullptr, 1), cell);
    EXPECT_EQ(row->closeElement(tr, nullptr, 1), row);
    EXPECT_TRUE(row->childList()->itemsPlaced());
    EXPECT_EQ(row->childList()->allocated, 100u);
    EXPECT_EQ(row->child(99), cell);
    EXPECT_EQ(cell->element()->attributeList().allocated, 5u);
    // Taking the slots shows that they were free after the close. It also keeps them from being
    // used by the lists made later in this test.
    EXPECT_EQ(root.arena()->takeSlots(128), rowSlots);
    EXPECT_EQ(root.arena()->takeSlots(8), cellSlots);
    // A list already of its size stays where it is.
    QzNodeClassW *pair = root.addChildElementAt(tr);
    pair->addChildElementAt(td);
    pair->addChildElementAt(td);
    void **pairSlots = reinterpret_cast<void **>(pair->childList()->items);
    EXPECT_EQ(pair->closeElement(tr, nullptr, 1), pair);
    EXPECT_EQ(reinterpret_cast<void **>(pair->childList()->items), pairSlots);
    EXPECT_EQ(pair->childList()->allocated, 2u);
    // The closed element still takes more.
    cell->addAttributeEx(attribute, value);
    // The exact size of 5 has no room for a sixth attribute, so the list grows to 8. The record
    // count of 7 is the tag name plus six attributes.
    EXPECT_EQ(cell->element()->attributeList().allocated, 8u);
    EXPECT_EQ(cell->element()->recordCount(), 7);
    // A direct reserve on the array moves it to the heap, as the next check shows. The 130th child
    // exceeds the 129 slots, and with that growth the list returns to the store at 256.
    row->childList()->reserve(129);
    EXPECT_FALSE(row->childList()->itemsPlaced());
    while (row->childCount() < 130)
        row->addChildElementAt(td);
    EXPECT_TRUE(row->childList()->itemsPlaced());
    EXPECT_EQ(row->childList()->allocated, 256u);
    EXPECT_EQ(row->child(99), cell);
    EXPECT_EQ(row->child(129)->index, 129);
    EXPECT_EQ(u8(*cell->element()->record(6)->value()), "c");
    // An element without attributes has no list. A list longer than a store part moves to the
    // heap, handing its last slots of the store on; there it grows, and closing gives back its
    // slack.
    EXPECT_EQ(row->element()->attributes(), nullptr);
    EXPECT_EQ(row->element()->attributeList().inarray, 0);
    while (row->childCount() < 1024)
        row->addChildElementAt(td);
    EXPECT_TRUE(row->childList()->itemsPlaced());
    void **lastPlaced = reinterpret_cast<void **>(row->childList()->items);
    while (row->childCount() < 3000)
        row->addChildElementAt(td);
    // 1024 slots still lay in the store and the next doubling did not. The heap list goes on
    // doubling, to 2048 and then 4096 for the 3000 children.
    EXPECT_FALSE(row->childList()->itemsPlaced());
    EXPECT_EQ(row->childList()->allocated, 4096u);
    EXPECT_EQ(root.arena()->takeSlots(1024), lastPlaced);
    EXPECT_EQ(row->closeElement(tr, nullptr, 1), row);
    EXPECT_FALSE(row->childList()->itemsPlaced());
    EXPECT_EQ(row->childList()->allocated, 3000u);
    // Checked again after the list has moved several times: the order of the children and their
    // indexes must survive each move.
    EXPECT_EQ(row->child(99), cell);
    EXPECT_EQ(row->child(2999)->index, 2999);
}

// Declared ahead because the next test uses it before its definition further down.
StrStoreEx twoLines(const char16_t *first, const char16_t *second, int32_t line);

// A store tree goes with its store at once, without ending part by part what holds nothing of the
// heap; whatever a part does hold on the heap goes with it, when the owner ends or is cleared (the
// leak checks of the sanitizer build and of memcheck see what stays behind).
TEST(QzNodeClassW, BlockStoreTreeGivesBackAllItsHeapWhenItGoes)
{
    // Every entry but the first puts one kind of heap-held thing into a tree that otherwise lies
    // in the store, so a leak points to the part that was forgotten when the tree goes as a whole.
    const std::vector<std::pair<const char *, std::function<void(QzNodeClassW &)>>> parts = {
        {"parts of the store alone", [](QzNodeClassW &) {}},
        {"decoded value", [](QzNodeClassW &p) { p.findAttributeByText(u"title", 1)->value(); }},
        {"tag name grown", [](QzNodeClassW &p) { p.getElementName()->name += u"-with-a-longer-name"; }},
        {"attribute name grown", [](QzNodeClassW &p) { p.findAttributeByText(u"title", 1)->name += u"-more"; }},
        {"text grown", [](QzNodeClassW &p) { p.child(0)->text()->append(StrStoreW(u" and more words")); }},
        {"status", [](QzNodeClassW &p) { p.child(0)->setStatus(new ErrorStoreW()); }},
        {"namespace",
         [](QzNodeClassW &p) {
             StrStoreEx name(StrStoreW(u"xmlns:x"));
             StrStoreEx value(StrStoreW(u"urn:x"));
             p.addAttributeEx(name, value);
         }},
        {"lines", [](QzNodeClassW &p) { p.addTextChild(nullptr, 0)->setMultiLineText(u"a\nb"); }},
        {"heap node", [](QzNodeClassW &p) { addText(*p.appendChild(new QzNodeClassW()), u"of the heap"); }},
        {"heap record", [](QzNodeClassW &p) { p.addAttribute(u"id", u"x"); }},
        {"heap slots",
         [](QzNodeClassW &p) {
             p.childList()->reserve(100);
             p.element()->attributes()->reserve(100);
         }},
    };
    for (const auto &[name, add] : parts) {
        // The tree can go in two ways, with its owner at the end of the scope or through clear(),
        // and each must release the same things.
        for (const bool cleared : {false, true}) {
            SCOPED_TRACE(std::string(name) + (cleared ? ", cleared" : ", ended"));
            QzNodeClassW root;
            root.useArena();
            StrStoreEx tag = located(u"p", 1, 2);
            StrStoreEx title = located(u"title", 1, 4);
            StrStoreEx value = twoLines(u"a &amp;\n", u"b", 1);
            StrStoreEx words = twoLines(u"some\n", u"words", 2);
            // Clearing is followed by a second round that builds in the emptied store. When the
            // owner is to end instead, one round is enough and the loop stops early.
            for (int round = 0; round < 2; ++round) {
                QzNodeClassW *p = root.addChildElementAt(tag);
                p->addAttributeEx(title, value);
                p->addTextChild(&words, 0);
                add(*p);
                // Only the first four characters are compared, since one of the entries lengthens
                // this text.
                EXPECT_EQ(u8(*p->child(0)->text()).substr(0, 4), "some");
                if (!cleared)
                    break;
                // The store is emptied and filled again: nothing of the old tree shows.
                root.clear(2);
                EXPECT_EQ(root.childCount(), 0);
                EXPECT_EQ(root.arena()->blockCount(), 0u);
            }
        }
    }
}

// A located text over two lines: its second line has an entry of its own.
StrStoreEx twoLines(const char16_t *first, const char16_t *second, int32_t line)
{
    StrStoreEx s = located(first, line, 5);
    const std::u16string_view rest(second);
    // The end pointer names the last character itself and not the place behind it, hence the - 1.
    // The second part must not be empty, or the end would lie before the start.
    s.appendWithLocation(rest.data(), rest.data() + rest.size() - 1, LocationRecord(-1, line + 1, 1));
    return s;
}

// The strings of a store tree lie in the store; whatever is copied or moved out of the tree
// lives on when the tree is cleared and its room is used again.
TEST(QzNodeClassW, BlockStoreTreeTextsStayInTheTreeAndCopiesLeaveIt)
{
    QzNodeClassW root;
    root.useArena();
    StrStoreEx tdName = located(u"td", 2, 2);
    StrStoreEx titleName = located(u"title", 2, 5);
    StrStoreEx titleValue = twoLines(u"a &amp;\n", u"more", 2);
    StrStoreEx bareName = located(u"hidden", 3, 7);
    StrStoreEx words = twoLines(u"some\n", u"words", 4);
    QzNodeClassW *td = root.addChildElementAt(tdName);
    td->addAttributeEx(titleName, titleValue);
    QzNodeClassW *leaf = td->addTextChild(&words, 0);
    // Another attribute and another text cost the heap nothing once the lists have room.
    StrStoreEx idName = located(u"id", 2, 30);
    StrStoreEx idValue = located(u"x1", 2, 33);
    {
        // Runs in a scope of its own so that the heap works again for the next call. Inside it the
        // attribute, the text and the list for the second child must all find room in the store.
        mem::FailureScope fail(100);
        td->addAttributeEx(idName, idValue);
        td->addTextChild(&words, 0);
    }
    td->addBareName(bareName);
    NameValueRecordW *title = td->findAttributeByText(u"title", 1);
    ASSERT_NE(title, nullptr);

    for (const StrStoreW *s :
         {static_cast<const StrStoreW *>(&td->getElementName()->name), static_cast<const StrStoreW *>(&title->name),
          static_cast<const StrStoreW *>(title->rawValue),
          static_cast<const StrStoreW *>(&td->findAttributeByText(u"hidden", 1)->name),
          static_cast<const StrStoreW *>(leaf->text())})
        EXPECT_FALSE(s->ownsBlock()) << u8(*s);
    ASSERT_NE(leaf->text()->charLocations, nullptr);
    // The entries for the second line are a separate part from the characters, so it is checked
    // separately that they lie in the store too.
    EXPECT_TRUE(leaf->text()->charLocations->isInStore());
    EXPECT_TRUE(title->rawValue->charLocations->isInStore());

    const std::string expectedShape = "td(title=a &\nmore,id=x1,hidden=-)['some\nwords','some\nwords']";
    EXPECT_EQ(shape(root), "[" + expectedShape + "]");

    // Copied and moved out, then the tree goes and its room is taken again.
    StrStoreW nameCopy(title->name);
    StrStoreEx textCopy(*leaf->text());
    NameValueRecordW recordCopy(*title);
    QzNodeClassW heapCopy;
    heapCopy = *td;
    StrStoreEx textMoved;
    textMoved.moveFrom(*td->child(1)->text());
    StrStoreW valueMoved(std::move(*title->rawValue));
    root.clear(2);
    // Long and quite different texts fill the room used before, so a copy that still pointed into
    // the store would read x and y.
    StrStoreEx other = twoLines(u"xxxxxxxxxxxxxxxxxxxxxxxx\n", u"yyyyyyyyyyyyyyyyyyyyyyyyyyyyy", 40);
    for (int i = 0; i < 20; ++i) {
        QzNodeClassW *e = root.addChildElementAt(other);
        e->addAttributeEx(other, other);
        e->addTextChild(&other, 0);
    }

    EXPECT_EQ(nameCopy.view(), u"title");
    EXPECT_EQ(valueMoved.view(), u"a &amp;\nmore");
    EXPECT_EQ(recordCopy.name.view(), u"title");
    ASSERT_NE(recordCopy.rawValue, nullptr);
    EXPECT_EQ(recordCopy.rawValue->view(), u"a &amp;\nmore");
    // The record was copied before its value was ever decoded. Decoding now works from the copy's
    // own raw text, with the original gone.
    EXPECT_EQ(u8(*recordCopy.value()), "a &\nmore");
    for (StrStoreEx *t : {&textCopy, &textMoved, heapCopy.child(0)->text()}) {
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->view(), u"some\nwords");
        EXPECT_TRUE(t->ownsBlock());
        LocationRecord where;
        t->getLocation(where, 7, 0);
        EXPECT_EQ(where, LocationRecord(-1, 5, 3));
        t->getLocation(where, 1, 0);
        EXPECT_EQ(where, LocationRecord(-1, 4, 6));
    }
    LocationRecord valueWhere;
    recordCopy.getValueLocation(valueWhere);
    EXPECT_EQ(valueWhere.lineNum, 2);
    EXPECT_EQ(valueWhere.charNum, 5);
    EXPECT_EQ(shape(heapCopy), expectedShape);
}

// A text of a store tree reads back with its start however it was kept: short and located,
// beyond what a compact location holds, changed through text(), copied out, set again.
TEST(QzNodeClassW, BlockStoreTextsReadBackWithTheirStart)
{
    QzNodeClassW root;
    root.useArena();
    StrStoreEx pName = located(u"p", 7, 1);
    QzNodeClassW *p = root.addChildElementAt(pName);
    StrStoreEx shortText = located(u"x", 7, 4, 1);
    StrStoreEx farText = located(u"far", 1 << 24, 2);
    QzNodeClassW *leaf = p->addTextChild(&shortText, 0);
    QzNodeClassW *far = p->addTextChild(&farText, 0);
    QzNodeClassW *twin = p->addTextChild(&shortText, 0);

    auto startOf = [](StrStoreEx t, int index) {
        LocationRecord where;
        t.getLocation(where, index, 0);
        return where;
    };
    for (QzNodeClassW *node : {leaf, far}) {
        StrStoreEx got;
        node->getTextWithLocation(got);
        const StrStoreEx &from = node == leaf ? shortText : farText;
        EXPECT_EQ(got.view(), from.view());
        EXPECT_EQ(startOf(got, 0), from.startLocation);
        StrStoreW plain;
        node->getText(plain);
        EXPECT_EQ(plain.view(), from.view());
    }
    EXPECT_TRUE(leaf->isEqual(*twin));
    EXPECT_FALSE(leaf->isEqual(*far));

    StrStoreEx content;
    EXPECT_EQ(p->getTextContent(&content, QzNodeClassW::kTextTake), 0);
    // The three texts are joined as "x", "far" and "x". Index 1 therefore starts the second and
    // index 4 the third, and each keeps the place of its own source.
    EXPECT_EQ(content.view(), u"xfarx");
    EXPECT_EQ(startOf(content, 1), farText.startLocation);
    EXPECT_EQ(startOf(content, 4), shortText.startLocation);

    QzNodeClassW heapCopy;
    heapCopy = *p;
    StrStoreEx copied;
    heapCopy.child(0)->getTextWithLocation(copied);
    EXPECT_EQ(copied.view(), u"x");
    EXPECT_EQ(startOf(copied, 0), shortText.startLocation);

    ASSERT_NE(leaf->text(), nullptr);
    // The text is changed through the returned object. The change has to reach the node, as
    // getText shows, and the start must not be lost when the text is made ready for changing.
    leaf->text()->append(StrStoreW(u"yz"));
    StrStoreW grown;
    leaf->getText(grown);
    EXPECT_EQ(grown.view(), u"xyz");
    EXPECT_EQ(leaf->text()->startLocation, shortText.startLocation);

    twin->setText(&farText, 0);
    StrStoreW replaced;
    twin->getText(replaced);
    EXPECT_EQ(replaced.view(), u"far");
    // Null empties a text node of a store tree just as on the heap: an empty text object remains.
    twin->setText(nullptr, 0);
    ASSERT_NE(twin->text(), nullptr);
    EXPECT_TRUE(twin->text()->isEmpty());
    EXPECT_EQ(shape(root), "[p['xyz','far','']]");
}

// A short text of a store tree lies in its node: no record beside it, and it reads back as any
// text does. A longer one, or one whose start does not fit, takes a record; a text node that is
// given a child keeps its text.
TEST(QzNodeClassW, ShortStoreTextsLieInTheirNode)
{
    QzNodeClassW root;
    root.useArena();
    StrStoreEx pName = located(u"p", 1, 1);
    TreeArena &store = *root.arena();
    struct Case {
        StrStoreEx text;
        bool inNode;
    };
    // The rows sit on both sides of each limit: 4 characters fit and 5 do not, a length of 2046
    // fits and 2047 does not, and lines or columns go up to 2^24 - 2.
    const Case cases[] = {
        {located(u"x", 7, 4, 1), true},
        {located(u"\n", 1, 1), true},
        {located(u"abcd", (1 << 24) - 2, (1 << 24) - 2, 2046), true},
        {located(u"abcde", 3, 9, 5), false},
        {located(u"ab", 3, 9, 2047), false},
        {located(u"ab", 1 << 24, 2), false},
    };
    std::vector<QzNodeClassW *> leaves;
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.text));
        // The bytes the text child takes from the store, its node included: a lone child needs
        // no list of its parent's.
        QzNodeClassW *p = root.addChildElementAt(pName);
        // A one-byte request before and one after the child act as markers. Their distance less
        // the 8 bytes of the first marker is what the child took: if a node has 32 bytes, the
        // markers lie 40 apart. This works while both fall into the same block.
        const auto before = reinterpret_cast<uintptr_t>(store.allocate(1, 8));
        QzNodeClassW *leaf = p->addTextChild(&c.text, 0);
        const size_t room = reinterpret_cast<uintptr_t>(store.allocate(1, 8)) - before - 8;
        EXPECT_EQ(room == sizeof(QzNodeClassW), c.inNode) << room;
        leaves.push_back(leaf);
        // A text lying in the node must not be mistaken for a child or a child list.
        EXPECT_EQ(leaf->childCount(), 0);
        EXPECT_EQ(leaf->child(0), nullptr);
        EXPECT_FALSE(leaf->hasChildList());
        StrStoreEx got;
        leaf->getTextWithLocation(got);
        EXPECT_EQ(got.view(), c.text.view());
        EXPECT_EQ(got.startLocation, c.text.startLocation);
        StrStoreEx content;
        p->getTextContent(&content, QzNodeClassW::kTextTake);
        LocationRecord where;
        content.getLocation(where, 0, 0);
        EXPECT_EQ(where, c.text.startLocation);
    }
    // Given a child, a text node keeps its text; changed, it keeps its start.
    StrStoreEx inner = located(u"in", 2, 2);
    leaves[0]->addTextChild(&inner, 0);
    EXPECT_EQ(leaves[0]->childCount(), 1);
    StrStoreEx got;
    leaves[0]->getTextWithLocation(got);
    EXPECT_EQ(got.view(), u"x");
    EXPECT_EQ(got.startLocation, LocationRecord(1, 7, 4));
    QzNodeClassW copy;
    // Copied before the second text is lengthened, so the copy still shows the single line break
    // where the original shows "\nmore".
    copy = root;
    leaves[1]->text()->append(StrStoreW(u"more"));
    EXPECT_EQ(leaves[1]->text()->startLocation, LocationRecord(-1, 1, 1));
    EXPECT_EQ(shape(root), "[p['x'],p['\nmore'],p['abcd'],p['abcde'],p['ab'],p['ab']]");
    EXPECT_EQ(shape(copy), "[p['x'],p['\n'],p['abcd'],p['abcde'],p['ab'],p['ab']]");
    EXPECT_EQ(copy.child(0)->child(0)->childCount(), 1);
}

// Covers the store by itself: alignment, requests larger than a block, and a heap that refuses.
TEST(TreeArena, CarvesAlignedRoomAndGivesLargeRequestsABlockOfTheirOwn)
{
    TreeArena store;
    EXPECT_EQ(store.blockCount(), 0u);
    void *a = store.allocate(3, 1);
    // The three bytes taken before leave the next free byte unaligned or nearly so; the request
    // skips ahead to a multiple of 8 and never overlaps them.
    void *b = store.allocate(8, 8);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % 8, 0u);
    EXPECT_GE(static_cast<char *>(b), static_cast<char *>(a) + 3);
    EXPECT_EQ(store.blockCount(), 1u);
    // Larger than any block: a block of its own, fully usable.
    constexpr size_t kLarge = 1024 * 1024;
    auto *large = static_cast<char *>(store.allocate(kLarge, 16));
    // Writing the first and last byte touches both ends of the room, so a block that is too small
    // shows up under a memory checker.
    large[0] = 1;
    large[kLarge - 1] = 2;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(large) % 16, 0u);
    EXPECT_EQ(store.blockCount(), 2u);
    EXPECT_GE(store.reservedBytes(), kLarge);
    // A refusing heap raises instead of handing out null.
    mem::FailureScope fail(1);
    // Twice the earlier large size does not fit any room already reserved, so the store has to ask
    // the heap and meets the refusal.
    EXPECT_THROW(store.allocate(2 * kLarge, 8), EOutOfMemoryError);
}

} // namespace
} // namespace vtl
