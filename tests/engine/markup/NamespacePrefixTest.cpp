// Namespace prefixes of tag and attribute names, the start tag's attributes on its element-tree
// node, the accessibility note on parsing problems, literal white space in the attribute values
// of polyglot documents, and catalogue messages posted by number.
#include "engine/markup/EndTagTestUtil.h"

#include "engine/base/StructureStoreW.h"

namespace vtl::test {
namespace {

using Attributes = std::vector<std::pair<const char16_t *, const char16_t *>>;

// Most tests here build the current tag by hand and call one engine method on it, with no document
// parsed. Call prepared() first, then set options, then tag(), and read the findings from the
// engine's result handle.
class NamespacePrefixTest : public EndTagTest {
protected:
    // The current start tag: node 0 its name, then its attributes (a null value: none); its
    // element-tree node is the latest.
    QzNodeClassW *tag(const char16_t *name, const Attributes &attributes = {})
    {
        // This creates only the tree node. The attributes below go into the token's list, which is
        // separate from the node until copyAttributesToTagNode() is called.
        QzNodeClassW *node = start(name, 0, 1, 2);
        AttNodeListClass &nodes = engine->token->attributes;
        // The tag name is placed at column 2 and each attribute at column 10, which lets a test
        // tell from a finding's column which kind of node it was posted for.
        nodes.getAt(0)->name = locatedName(name, 1, 2);
        int32_t n = 1;
        for (const auto &[attribute, value] : attributes) {
            AttNodeClass &a = *nodes.getAt(n++);
            // The reset comes before the fields are filled, so that it clears leftovers and not
            // the new values.
            a.resetForTag();
            a.name = locatedName(attribute, 1, 10);
            // A null value and an empty one both store an empty string, so hasValue is the only
            // thing that tells them apart.
            a.hasValue = value != nullptr;
            a.valueAsWritten = StrStoreEx(StrStoreW(value ? value : u""));
        }
        // The count includes the name at node 0: with two attributes, n ends at 3.
        nodes.nodeCount = static_cast<uint32_t>(n);
        return node;
    }

    AttNodeClass &node(int32_t n) { return *engine->token->attributes.getAt(n); }
};

// Each row checks one node of a hand-built tag and expects either silence or exactly one error.
// The rows for svg:rect differ only in the xmlns:svg attribute on the same tag, which is enough to
// declare the prefix. XML:lang is written in capitals to show that the xml prefix needs no
// declaration in either case.
TEST_F(NamespacePrefixTest, PrefixesOfAttributeAndTagNames)
{
    struct Case {
        const char *what;
        const char16_t *tagName;
        Attributes attributes;
        int32_t checked;  // the node checked: 0 the tag name
        const char *text; // empty: nothing posted
        // The default is never compared, since rows with an empty text leave the loop body before
        // the id is looked at.
        int32_t id = -1;
    };
    const Case cases[] = {
        {"reserved prefix declared",
         u"p",
         {{u"xmlns:xmlfoo", u"u"}},
         1,
         "The \"xmlns:xmlfoo\" attribute declares an invalid prefix \"xmlfoo\". Prefixes must not begin with the "
         "letters \"xml\", in any combination of upper or lowercase.",
         2013091902},
        {"no prefix after the colon",
         u"p",
         {{u"xmlns:", u"u"}},
         1,
         "The \"xmlns:\" attribute is missing a prefix after the colon character.",
         2013091901},
        {"a declaration", u"p", {{u"xmlns:svg", u"u"}}, 1, ""},
        {"the xml prefix", u"p", {{u"XML:lang", u"en"}}, 1, ""},
        {"no prefix", u"p", {{u"lang", u"en"}}, 1, ""},
        {"undeclared attribute prefix",
         u"p",
         {{u"svg:x", u"1"}},
         1,
         "The \"svg:x\" attribute specifies an undeclared namespace prefix \"svg\".",
         2013091801},
        {"undeclared tag prefix",
         u"svg:rect",
         {},
         0,
         "The \"svg:rect\" tag specifies an undeclared namespace prefix \"svg\".",
         2013091802},
        {"declared on the tag itself", u"svg:rect", {{u"xmlns:svg", u"u"}}, 0, ""},
        {"asp tags without the option",
         u"asp:Label",
         {},
         0,
         "The \"asp:Label\" tag specifies an undeclared namespace prefix \"asp\".",
         2013091802},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        prepared();
        // Both options are switched off explicitly because they change the outcome: the next test
        // shows 0x200 adding a sentence to the message and 0x8000000 letting a tag prefix pass.
        setEngineOption(*engine, 1001, 0x200, false);
        setEngineOption(*engine, 1021, 0x8000000, false);
        tag(c.tagName, c.attributes);
        // The second argument says whether the node is an attribute, which holds for every index
        // but 0.
        engine->checkNamespacePrefix(node(c.checked), c.checked != 0);
        const std::vector<ListedFinding> found = findings(engine->jobArgs.resultHandle);
        if (!*c.text) {
            EXPECT_TRUE(found.empty());
            continue;
        }
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].text, c.text);
        EXPECT_EQ(found[0].id, c.id);
        EXPECT_EQ(found[0].type, msgtype::kError);
        EXPECT_EQ(found[0].line, 1);
        EXPECT_EQ(found[0].column, c.checked ? 10 : 2);
    }
}

// Three independent set-ups, each starting with prepared(): a prefix declared on a parent, a
// prefix accepted through an option, and the longer message that another option brings.
TEST_F(NamespacePrefixTest, DeclarationOnAnAncestorAndTheAspOption)
{
    prepared();
    // The declaration is put straight on the parent's tree node, because the token's list holds
    // only the attributes of the current tag.
    start(u"svg")->addAttribute(u"xmlns:svg", u"http://www.w3.org/2000/svg");
    tag(u"svg:rect");
    engine->checkNamespacePrefix(node(0), false);
    EXPECT_TRUE(texts().empty());

    prepared();
    setEngineOption(*engine, 1021, 0x8000000, true);
    // The option covers more than the asp prefix: telerik passes undeclared as well.
    tag(u"telerik:Grid");
    engine->checkNamespacePrefix(node(0), false);
    EXPECT_TRUE(texts().empty());

    prepared();
    setEngineOption(*engine, 1001, 0x200, true);
    tag(u"p", {{u"v:x", u"1"}});
    engine->checkNamespacePrefix(node(1), true);
    EXPECT_EQ(onlyText(), "The \"v:x\" attribute specifies an undeclared namespace prefix \"v\". Expected an "
                          "\"xmlns:v\" attribute set to a valid namespace name in this element or in an ancestor "
                          "element (but such attributes are technically allowed only in XML/XHTML documents and not "
                          "in HTML documents).");
}

TEST_F(NamespacePrefixTest, AttributesAreCopiedOntoTheTagsNodeOnce)
{
    prepared();
    QzNodeClassW *element = tag(u"p", {{u"class", u"a"}, {u"hidden", nullptr}, {u"xmlns:v", u"u"}});
    engine->copyAttributesToTagNode();
    // The second call must add nothing. The name record and three attributes make 4 records;
    // copying twice would make 7.
    engine->copyAttributesToTagNode();
    const ElementDataW *data = element->element();
    ASSERT_EQ(data->recordCount(), 4);
    EXPECT_EQ(u8(data->record(1)->name), "class");
    EXPECT_EQ(u8(*data->record(1)->value()), "a");
    EXPECT_EQ(u8(data->record(2)->name), "hidden");
    // The lookup takes the bare prefix, "v", and finds it through the copied xmlns:v attribute.
    EXPECT_TRUE(element->isNamespacePrefixDeclared(StrStoreW(u"v")));
}

// Check 21 copies them for an unknown element, whose attributes the configuration knows nothing of.
TEST_F(NamespacePrefixTest, UnknownElementsKeepTheirAttributesOnTheirNode)
{
    const int32_t job = newJob({.lines = {u"<div title=\"t\"><foo a=\"1\" b></foo></div>"}});
    const int32_t result = VTLRunJob(nullptr, validator, job, 0);
    StructureStoreW &tree = *engineOf(result)->structure();
    const QzNodeClassW *foo = tree.findNextElement(&tree, u"foo", nullptr, 0);
    const QzNodeClassW *div = tree.findNextElement(&tree, u"div", nullptr, 0);
    ASSERT_TRUE(foo && div);
    // Record 0 belongs to the element itself, so a and b are records 1 and 2 and the count is 3.
    ASSERT_EQ(foo->element()->recordCount(), 3);
    EXPECT_EQ(u8(*foo->element()->record(1)->value()), "1");
    const NameValueRecordW &bare = *foo->element()->record(2);
    EXPECT_EQ(u8(bare.name), "b");
    EXPECT_EQ(bare.recordFlags, NameValueRecordW::kBareName);
    // A bare attribute of the document's tree lies in the tree's store like the others.
    EXPECT_TRUE(bare.arenaParts & NameValueRecordW::kInArenaRecord);
    // The name must not own its memory block, in keeping with a record that lies in the tree's
    // store.
    EXPECT_FALSE(bare.name.ownsBlock());
    // The known element is the contrast: its title attribute is not copied, and only its own
    // record is there.
    EXPECT_EQ(div->element()->recordCount(), 1);
}

TEST_F(NamespacePrefixTest, ParsingProblemNoteOnlyWithTheAccessibilityOptions)
{
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "on" : "off");
        prepared();
        // Both options are switched together, so this test does not show what either does alone.
        setEngineOption(*engine, 1021, 0x100000, on);
        setEngineOption(*engine, 1035, 0x1, on);
        LocationRecord at(3, 4, 5);
        engine->addParsingProblemNote(StrStoreW(u"What went wrong."), &at);
        // An empty detail text still posts the note, only without the "Details:" ending. That is
        // why two findings are expected but just one with that ending.
        engine->addParsingProblemNote(StrStoreW(), &at);
        const std::vector<ListedFinding> found = findings(engine->jobArgs.resultHandle);
        if (!on) {
            EXPECT_TRUE(found.empty());
            continue;
        }
        ASSERT_EQ(found.size(), 2u);
        const std::string begins = "A parsing problem was found that may cause inconsistent presentations or "
                                   "interpretations of the page [A, 4.1.1; F70, G134, H74]. Visit ";
        for (const ListedFinding &f : found) {
            EXPECT_EQ(f.id, 2011020902);
            EXPECT_EQ(f.type, msgtype::kError);
            // The second argument of the LocationRecord is the line, here 4.
            EXPECT_EQ(f.line, 4);
            EXPECT_EQ(f.text.substr(0, begins.size()), begins);
        }
        // Counting the matches avoids relying on the order of two notes posted at the same place.
        EXPECT_EQ(std::count_if(found.begin(), found.end(),
                                [](const ListedFinding &f) { return f.text.ends_with(" Details: What went wrong."); }),
                  1);
    }
}

// The check looks at the value as written in the source. A real line feed, tab or carriage return
// is reported, while the reference &#xA; passes because the source holds no such character; a
// plain space and a missing value pass too.
TEST_F(NamespacePrefixTest, PolyglotValuesMustNotHoldLiteralWhiteSpaceCharacters)
{
    struct Case {
        const char16_t *value;
        bool reported;
    };
    const Case cases[] = {{u"a\nb", true},     {u"a\tb", true}, {u"a\rb", true},
                          {u"a&#xA;b", false}, {u"a b", false}, {nullptr, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value ? u8(c.value) : "no value");
        prepared();
        tag(u"p", {{u"title", c.value}});
        engine->checkPolyglotAttributeWhitespace(node(1));
        const std::vector<ListedFinding> found = findings(engine->jobArgs.resultHandle);
        ASSERT_EQ(found.size(), c.reported ? 1u : 0u);
        if (c.reported) {
            EXPECT_EQ(found[0].id, 2012070505);
            // Only the first 48 characters are compared, which is why the expected text breaks off
            // inside a word.
            EXPECT_EQ(found[0].text.substr(0, 48), "This attribute value contains at least one actua");
        }
    }
}

TEST_F(NamespacePrefixTest, CatalogueMessageByNumber)
{
    prepared();
    LocationRecord at(1, 2, 7);
    // The message is chosen by its number alone and takes no arguments, so what is tested is that
    // it is posted once, at the line and column of the given location.
    engine->printMessageWithArgs(2013050900, &at, nullptr, nullptr, nullptr, 0, nullptr);
    const std::vector<ListedFinding> found = findings(engine->jobArgs.resultHandle);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].line, 2);
    EXPECT_EQ(found[0].column, 7);
}

} // namespace
} // namespace vtl::test
