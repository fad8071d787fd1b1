// The token record: its nodes, their bound, the resets, and what the interpreter reads of it.
#include "engine/EngineTestUtil.h"
#include "engine/html/HtmlTokenClass.h"

namespace vtl::test {
namespace {

using TokenTest = EngineTest;

// Node 0 exists as soon as the engine has built its token record, and tagNameNode is a second
// pointer to it. Both -1 values are start values that the reset tests below expect again, so code
// that tests these fields must not take 0 for "not set".
TEST(TokenRecordTest, NewRecordHoldsTheTagNameNode)
{
    ValEngineClass engine;
    AttNodeListClass &list = engine.token->attributes;
    ASSERT_NE(list.tagNameNode, nullptr);
    EXPECT_EQ(list.getAt(0), list.tagNameNode);
    EXPECT_EQ(list.tagNameNode->host, &engine);
    EXPECT_EQ(list.roleCache, -1);
    EXPECT_EQ(engine.token->elementKind, -1);
    // Any node number up to the bound gives a node, never null.
    AttNodeClass *far = list.getAt(17);
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->nodeIndex, 17);
    EXPECT_EQ(far->status, AttNodeClass::kUnchecked);
    // Asking again must give the same pointer. A node is made on the first request and kept, so
    // what a caller stored in it is still there at the next lookup.
    EXPECT_EQ(list.getAt(17), far);
}

// The bound is inclusive: kMaxNode itself still gives a node, and the next number throws. The stop
// bit is checked while still clear, so the bit seen after the exception can only come from the
// refused call.
TEST(TokenRecordTest, TheThousandAndFirstNodeStopsTheCheck)
{
    ValEngineClass engine;
    AttNodeListClass &list = engine.token->attributes;
    EXPECT_NE(list.getAt(AttNodeListClass::kMaxNode), nullptr);
    EXPECT_EQ(engine.stateWord & enginestate::kStop, 0u);
    try {
        list.getAt(AttNodeListClass::kMaxNode + 1);
        // FAIL leaves the test at once when nothing was thrown. A try block is used because the
        // exception's text is compared too.
        FAIL() << "no exception";
    } catch (const ValEngineClass::TooManyTagDis_Exception &e) {
        EXPECT_EQ(u8(e.message()), "too many already");
    }
    EXPECT_NE(engine.stateWord & enginestate::kStop, 0u);
    // The refused request must leave no node behind. The slot is read through nodes.at, since
    // getAt with this number would throw again.
    EXPECT_EQ(list.nodes.at(AttNodeListClass::kMaxNode + 1), nullptr);
}

// A token record alone: what its nodes ask of the document, recorded.
class RecordingTokenHost final : public TokenRecordHost {
public:
    const StructureStoreW *elementTree() const override { return nullptr; }
    uint32_t valueDecodingRules() const override { return rules; }
    int decodeCharRefs(StrStoreEx &, StrStoreEx &target, UndecodedReferenceList **, uint32_t) override
    {
        // Each override writes a word into `calls` before it answers, so one list shows which
        // service a node used, how often and in which order.
        calls.push_back("decode");
        target = StrStoreEx(StrStoreW(u"located"));
        return 0;
    }
    int decodeCharRefsPlain(const StrStoreW &source, StrStoreW &target, UndecodedReferenceList **, uint8_t *outFlags,
                            uint32_t options, StrStoreEx *) override
    {
        calls.push_back("plain");
        plainOptions = options;
        // Dropping the first character makes decoded text differ from written text: "#value"
        // becomes "value". The source must therefore hold at least one character.
        target = source.view().substr(1);
        *outFlags = foundFlags;
        // The two decoders that report a count answer differently, 2 here and 7 in place, so
        // badReferenceCount tells which of them ran last.
        return 2;
    }
    int decodeCharRefsInPlace(StrStoreW &, uint32_t) override
    {
        calls.push_back("in place");
        return 7;
    }
    bool holdsServerSidePlaceholder(const StrStoreW &value) const override
    {
        calls.push_back("placeholder " + u8(value));
        return placeholder;
    }
    bool option(OptionFlag flag) const override
    {
        calls.push_back("option");
        // The query is recorded for every flag, but only the Angular flag, matched by group and
        // mask, can be answered with true.
        return flag.group == optflag::kAngularJs.group && flag.mask == optflag::kAngularJs.mask && angular;
    }
    void stopReading() override { calls.push_back("stop"); }

    uint32_t rules = 0;
    uint8_t foundFlags = 0;
    bool placeholder = false;
    bool angular = false;
    uint32_t plainOptions = 0;
    // Mutable because the const overrides have to record their calls as well.
    mutable std::vector<std::string> calls;
};

TEST(TokenRecordTest, NodesAskTheirHostAndNothingElse)
{
    RecordingTokenHost host;
    HtmlTokenClass token(&host);
    AttNodeClass *node = token.attributes.getAt(1);
    ASSERT_EQ(node->host, &host);

    // The document's rules join the options every value is decoded with.
    host.rules = decodeopt::kXmlNamesOnly;
    // The decoder hands this 1 out through outFlags, and the node is expected to show it as
    // kValueAsWritten in nodeFlags.
    host.foundFlags = 1;
    node->valueAsWritten = StrStoreEx(StrStoreW(u"#value"));
    node->hasValue = true;
    node->setValueText();
    // Three options are the node's own; the fourth comes from host.rules. The whole word is
    // compared, so an option added or lost in setValueText fails here.
    EXPECT_EQ(host.plainOptions,
              decodeopt::kCountUnknown | decodeopt::kMakeList | decodeopt::kAllowedOnly | decodeopt::kXmlNamesOnly);
    EXPECT_EQ(u8(node->valueText), "value");
    EXPECT_EQ(node->badReferenceCount, 2);
    EXPECT_NE(node->nodeFlags & AttNodeClass::kValueAsWritten, 0u);
    // These two calls account for "decode" and "in place" in the list below. The count goes from 2
    // to 7 and not to 9: a new decoding replaces the earlier count.
    node->getDecodedValue();
    node->setNodeFlags(AttNodeClass::kValueAsWritten, false);
    EXPECT_EQ(node->badReferenceCount, 7);

    // A placeholder is asked for once; its answer is kept and skips the value check.
    host.placeholder = true;
    // The host is asked about "value", the decoded text, and not about "#value". Its answer is
    // then turned to false to show that the second call reads the node's stored state.
    EXPECT_TRUE(node->isPlaceholderValue());
    host.placeholder = false;
    EXPECT_TRUE(node->isPlaceholderValue());
    EXPECT_TRUE(node->skipValueCheck);

    // Only a name that may be an Angular form reads the option.
    host.angular = true;
    // "class" must not cost a lookup: two names are normalized, yet the list below holds a single
    // "option". The second name loses its "data-" prefix.
    node->name = StrStoreEx(StrStoreW(u"class"));
    node->normalizeAngularName();
    node->name = StrStoreEx(StrStoreW(u"data-ng-click"));
    node->normalizeAngularName();
    EXPECT_EQ(u8(node->name), "ng-click");

    // With a host that is no engine, the bound still throws and still calls stopReading, the last
    // entry in the list.
    EXPECT_THROW(token.attributes.getAt(AttNodeListClass::kMaxNode + 1), TooManyTagDis_Exception);
    // Comparing the complete list also proves what did not happen: a repeated placeholder question
    // or an extra decoding would show up as one more entry.
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"plain", "decode", "in place", "placeholder value", "option", "stop"}));
}

TEST(TokenRecordTest, TheEngineDecodesValuesByTheDocumentsSyntax)
{
    struct Case {
        bool xhtml;
        bool xml;
        uint32_t rules;
    };
    // XHTML outside XML mode gets one rule and XML mode adds the second, while plain HTML gets
    // none.
    for (const Case &c : {Case{false, false, 0u}, Case{true, false, decodeopt::kRefuseCapitalX},
                          Case{true, true, decodeopt::kRefuseCapitalX | decodeopt::kXmlNamesOnly}}) {
        ValEngineClass engine;
        engine.xhtml = c.xhtml;
        engine.xmlMode = c.xml;
        // The call goes through the interface that the nodes hold, so it tests the override they
        // reach.
        EXPECT_EQ(static_cast<TokenRecordHost &>(engine).valueDecodingRules(), c.rules) << c.xhtml << c.xml;
    }
}

TEST(TokenRecordTest, SetAtReplacesAndGrowsOnlyWhenAsked)
{
    ValEngineClass engine;
    AttNodeListClass &list = engine.token->attributes;
    // The test does not delete this node: once setAt accepts it, it belongs to the list, in the
    // place of the old tag name node.
    auto *replacement = new AttNodeClass(&engine, 0);
    EXPECT_TRUE(list.setAt(replacement, 0, false, 0));
    EXPECT_EQ(list.tagNameNode, replacement);
    // A refused node stays with the caller. The unique_ptr keeps it and frees it, which would be a
    // double delete if setAt had taken the pointer.
    auto beyond = std::make_unique<AttNodeClass>(&engine, 5000);
    EXPECT_FALSE(list.setAt(beyond.get(), 5000, false, 0));
}

TEST(TokenRecordTest, ResetsClearPerTagState)
{
    ValEngineClass engine;
    HtmlTokenClass &token = *engine.token;
    AttNodeClass *node = token.attributes.getAt(1);
    node->name = StrStoreEx(StrStoreW(u"lang"));
    node->hasValue = node->reported = node->skipValueCheck = node->checkTrail = true;
    node->status = 3;
    node->nodeFlags = 0x800;
    node->placeholderState = 1;
    token.attributes.nodeCount = 2;
    token.attributes.tagFlags = 0x40;
    token.attributes.roleCache = 6;
    token.tagIds.add(4, nullptr);

    // The token's reset covers the list's counters and the id lists. The node's own fields are
    // checked only after its separate reset below, which is what makes an old node fit for the
    // next tag.
    token.resetForTag();
    EXPECT_EQ(token.attributes.nodeCount, 0u);
    EXPECT_EQ(token.attributes.tagFlags, 0u);
    EXPECT_EQ(token.attributes.roleCache, -1);
    EXPECT_EQ(token.tagIds.count(), 0u);
    node->resetForTag();
    EXPECT_FALSE(node->hasValue || node->reported || node->skipValueCheck || node->checkTrail);
    EXPECT_EQ(node->status, AttNodeClass::kUnchecked);
    EXPECT_EQ(node->nodeFlags, 0u);
    EXPECT_EQ(node->placeholderState, -1);
    EXPECT_EQ(u8(node->name), "lang") << "the name is overwritten when the node is filled";
}

TEST(TokenRecordTest, ResetAsNewLeavesWhatANewRecordHolds)
{
    ValEngineClass engine;
    HtmlTokenClass &token = *engine.token;
    // A record used for one end tag: every field away from its first value.
    token.text = StrStoreEx(StrStoreW(u"/p"));
    token.text.startLocation = LocationRecord(2, 3, 4);
    token.text.flags |= StrStoreEx::kStartLocationValid;
    token.kind = HtmlTokenClass::kText;
    token.flags = HtmlTokenClass::kImpliedStartTag;
    // The cursor points into the buffer of token.text, so it is set after the text. A reset that
    // emptied the text but kept the cursor would leave it pointing at old characters.
    token.markupCursor = token.text.getString();
    token.dispatchedKind = HtmlTokenClass::kCData;
    token.stopTag = token.elementFlagA = token.notAllowedHere = token.unknownElement = true;
    token.elementKind = 2;
    token.impliedStack.add(1, nullptr);
    token.rejectedTagIds.add(7, nullptr);
    token.attributes.nodeCount = 1;
    token.attributes.sourceKind = 1;
    token.attributes.sourceFlags = 2;
    token.attributes.scanItem = StrStoreEx(StrStoreW(u"x"));
    // Holding a reference across the reset is deliberate: the same node object must survive and be
    // emptied in place, as the pointer comparison below checks.
    AttNodeClass &name = *token.attributes.tagNameNode;
    name.name = StrStoreEx(StrStoreW(u"p"));
    name.name.startLocation = LocationRecord(1, 3, 5);
    name.name.flags |= StrStoreEx::kStartLocationValid;
    name.valueText = StrStoreW(u"v");
    name.quoteKind = 2;
    name.hasValue = true;
    name.status = 3;

    ASSERT_TRUE(token.resetAsNew(&engine));
    // A second record, brought to its job state by resetForJob, serves as the measure. Most fields
    // are compared with it and not with constants, so a changed start value needs no change here.
    HtmlTokenClass fresh(&engine);
    fresh.resetForJob(&engine);
    EXPECT_EQ(u8(token.text), u8(fresh.text));
    EXPECT_FALSE(token.text.hasLocationData());
    EXPECT_EQ(token.text.startLocation, fresh.text.startLocation);
    EXPECT_EQ(token.kind, fresh.kind);
    EXPECT_EQ(token.flags, fresh.flags);
    EXPECT_EQ(token.markupCursor, nullptr);
    EXPECT_EQ(token.dispatchedKind, fresh.dispatchedKind);
    EXPECT_FALSE(token.stopTag || token.elementFlagA || token.notAllowedHere || token.unknownElement);
    EXPECT_EQ(token.elementKind, fresh.elementKind);
    EXPECT_EQ(token.impliedStack.count(), 0u);
    EXPECT_EQ(token.rejectedTagIds.count(), 0u);
    EXPECT_EQ(token.attributes.nodeCount, 0u);
    EXPECT_EQ(token.attributes.sourceKind, fresh.attributes.sourceKind);
    EXPECT_EQ(token.attributes.sourceFlags, fresh.attributes.sourceFlags);
    EXPECT_TRUE(token.attributes.scanItem.isEmpty());
    EXPECT_EQ(token.attributes.tagNameNode, &name);
    EXPECT_TRUE(name.name.isEmpty());
    EXPECT_FALSE(name.name.hasLocationData());
    EXPECT_EQ(name.name.startLocation, fresh.attributes.tagNameNode->name.startLocation);
    EXPECT_TRUE(name.valueText.isEmpty());
    EXPECT_EQ(name.quoteKind, 0);
    EXPECT_FALSE(name.hasValue);
    EXPECT_EQ(name.status, AttNodeClass::kUnchecked);

    // A record that read attributes keeps nodes a new one lacks: it is not taken again.
    token.attributes.getAt(1);
    // False tells the caller that this record cannot be reused as new.
    EXPECT_FALSE(token.resetAsNew(&engine));
}

TEST_F(TokenTest, InterpreterReadsTheCurrentTag)
{
    ValEngineClass &engine = prepare(newTextJob(6, {u"x"}));
    HtmlTokenClass &token = *engine.token;
    EXPECT_EQ(token.attributes.host, &engine);
    token.attributes.getAt(0)->name = StrStoreEx(StrStoreW(u"img"));
    AttNodeClass *alt = token.attributes.getAt(1);
    alt->name = StrStoreEx(StrStoreW(u"ALT"));
    alt->valueAsWritten = StrStoreEx(StrStoreW(u"a &amp; b"));
    alt->hasValue = true;
    alt->quoteKind = 2;
    // The count takes in the tag name node, so one attribute makes 2. It is the limit attributeAt
    // keeps to: index 1 is answered, index 2 is refused.
    token.attributes.nodeCount = 2;
    token.flags = HtmlTokenClass::kImpliedStartTag;

    EXPECT_EQ(engine.attributeNodeCount(), 2);
    EXPECT_EQ(u8(*engine.currentTagName()), "img");
    EXPECT_EQ(engine.currentTagFlags(), HtmlTokenClass::kImpliedStartTag);
    EngineAttributeFacts facts;
    ASSERT_TRUE(engine.attributeAt(1, facts));
    EXPECT_EQ(u8(*facts.name), "ALT");
    // The interpreter gets the value as written, with "&amp;" not decoded, and the name in its
    // written case.
    EXPECT_EQ(u8(*facts.value), "a &amp; b");
    EXPECT_TRUE(facts.hasValue);
    EXPECT_EQ(facts.quoteKind, 2);
    EXPECT_FALSE(engine.attributeAt(2, facts)) << "beyond the nodes of this tag";
    EXPECT_EQ(engine.attributeName(*alt), u"ALT");
    // The search ignores case and returns the node number. 0 can mean "not found" because node 0
    // holds the tag name and is no attribute.
    EXPECT_EQ(token.attributes.findAttByName(u"alt"), 1);
    EXPECT_EQ(token.attributes.findAttByName(u"src"), 0);

    // The per-job reset leaves no tag behind.
    engine.Initialize(ValEngineClass::kPerJobReset);
    EXPECT_EQ(engine.attributeNodeCount(), 0);
}

} // namespace
} // namespace vtl::test
