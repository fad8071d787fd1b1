// The tag branch of the token dispatch: end tags go to end-tag validation, start tags are parsed
// and then run, in a fixed order, through the programs, a pass over their nodes (server-side
// placeholders, names with a colon, data- attributes, jsp: and asp: tags) and the attribute
// checks.
#include "engine/markup/MarkupChecker.h"
#include "engine/base/DocTypeFlags.h"
#include "engine/base/EngineFlags.h"
#include "engine/base/StyleCheckHost.h"
#include "engine/reports/WordReports.h"
#include "language/VariableStore.h"
#include "platform/xml/QzNodeClassW.h"

#include "config/CfgStore.h"
#include "core/CharClass.h"
#include "core/Exception.h"
#include "engine/html/HtmlTokenClass.h"
#include "messages/MsgArgs.h"
#include "messages/ResultClass.h"
#include "messages/generated/CatalogueNumbers.h"

namespace vtl {

namespace {

// Tests A to Z only, so a capital such as É does not count, and an empty name gives false.
bool hasAsciiCapital(std::u16string_view text) noexcept
{
    for (const char16_t c : text)
        if (c >= u'A' && c <= u'Z')
            return true;
    return false;
}

// Working bits of the per-node pass.
constexpr uint32_t kPlaceholder = 0x1;
// Set when the tag name itself is a placeholder; it keeps kPlaceholder on for every later node of
// the same tag.
constexpr uint32_t kStickyPlaceholder = 0x2;
constexpr uint32_t kColonRule = 0x4;
constexpr uint32_t kDataRule = 0x8;

// Attribute-node flags written by the per-node pass.
constexpr uint32_t kIgnoredForColon = 0x8;
constexpr uint32_t kCustomData = 0x10;
constexpr uint32_t kNameless = 0x20;

constexpr int32_t kNamelessStatus = 2013031800;

} // namespace

// Writes to stop only to set it true, so a value the caller already holds survives any other tag.
// Exceptions are rethrown with a marker for start tags only; those from end-tag validation leave
// as they are.
void MarkupChecker::processTag(bool &stop)
{
    HtmlTokenClass &tok = *token;
    const std::u16string_view text = tok.text.view();
    if (!text.empty()) {
        const char16_t last = text.back();
        if (cc::isHtmlSpace(last) && !option(optflag::kSpacesBeforeTagClose)) {
            LocationRecord where;
            // Only the last character is tested, so a run of trailing spaces gives one warning,
            // placed at the final space.
            tok.text.getLocation(where, static_cast<int>(text.size() - 1), 0);
            printWarning(0, warnnum::kSpacesFoundBeforeCharacterTextShould, &where, nullptr, nullptr, 0, 0);
        }
    }
    if (tok.markupCursor && *tok.markupCursor == u'/') {
        validateEndTag(false);
        // The view runs from after the slash to the terminating null. Case is ignored but the
        // length must be exactly 4: "/HTML" matches, "/html5" does not.
        const std::u16string_view name(tok.markupCursor + 1);
        if (name.size() != 4 || !cc::startsWithNoCase(name, u"html"))
            return;
        engineStateWord |= enginestate::kHtmlEndTagSeen;
        if (option(optflag::kStopAfterHtmlEndTag))
            stop = true;
        return;
    }
    try {
        processStartTag();
    } catch (...) {
        rethrowGuarded(u"2011041129");
    }
}

// Node 0 is the tag name and attributes start at node 1. The parse has to come first because every
// later step reads the nodes or the element entry it fills in.
void MarkupChecker::processStartTag()
{
    HtmlTokenClass &tok = *token;
    AttNodeListClass &nodes = tok.attributes;
    tok.attrIndexListD.clear();
    // The element tree entry of this tag is made during the parse; none is left from the last.
    tok.elementNode = nullptr;
    parseTagNodes(0, 1);
    // Markup that generators write around code is known by its attributes, read only now.
    if (tok.elementNode && isCodeMarkup(nodes))
        tok.elementNode->addExtraFlags(kCodeTextElement);
    if (engineStateWord & enginestate::kCopyAttributesToRoot)
        copyAttributesToTagNode();
    runStartTagPrograms();
    // Taken after the programs have run, so it matches the node count they leave behind.
    nodes.checkedCount = nodes.nodeCount;
    if (nodes.nodeCount == 0)
        return;
    eventContext = 4;
    // One node means a tag name with no attributes.
    if (nodes.nodeCount == 1 && tok.elementFlagA) {
        AttNodeClass &tagName = *nodes.getAt(0);
        // When the name was rewritten, the location comes from the name as written, while the
        // message text still shows the current name.
        StrStoreEx &written = (tagName.nodeFlags & AttNodeClass::kNameRewritten) && tagName.nameAsWritten
                                  ? *tagName.nameAsWritten
                                  : tagName.name;
        LocationRecord where;
        written.getLocation(where, 0, 0);
        MsgArgs args;
        args.number = msgnum::kTagHasNoAttributesAttributesNormally;
        args.location = &where;
        args.str1 = tagName.name.getString();
        args.str2 = u"";
        args.str3 = u"";
        printMessage(args);
    }
    uint32_t bits = 0;
    if (option(optflag::kIgnoreAttributesWithColons))
        bits |= kColonRule;
    const uint32_t types = docTypeFlagsWord;
    // The data- rule is off only when the engine flag is set, a doctype exists, and the type is
    // not HTML5 without 5.1 or 5.2. With the flag set, an HTML 5.1 page skips the rule and a plain
    // HTML5 page gets it.
    if (((types & doctype::kHtml5) && !(types & doctype::kHtml51Or52)) || (types & doctype::kNoDoctype) ||
        !(engineStateWord & enginestate::kVendorPrefixesNotSilent))
        bits |= kDataRule;
    // Ascending order matters: node 0 may set the sticky bit that the attributes after it depend
    // on.
    for (uint32_t n = 0; n < nodes.nodeCount; ++n)
        checkTagNode(static_cast<int32_t>(n), bits);
    startTagWorkIds.clear();
    tagWorkStack.clear();
    if (tok.unknownElement)
        runCompiledCheck(21);
    matchAttributeDefinitions();
    if (!tok.stopTag) {
        // Set again so that the attribute programs run under context 4, whatever the steps in
        // between left there.
        eventContext = 4;
        runAttributePrograms();
        if (tok.attrIndexListA.count() > 0)
            runItemMessagePrograms(1, 2, 0, tok.attrIndexListA, nullptr);
        if (tok.attrIndexListD.count() > 0)
            runItemMessagePrograms(1, 3, 1, tok.attrIndexListD, nullptr);
    }
    if (!tok.unknownElement && !tok.stopTag)
        checkAttributeList();
    // Runs for unknown elements and stopped tags too, unlike the attribute list check.
    checkNameCase();
}

// Checks one node. The bits argument is shared by all nodes of the tag: the rule bits stay fixed,
// while the placeholder bits carry state from one call to the next.
void MarkupChecker::checkTagNode(int32_t n, uint32_t &bits)
{
    AttNodeListClass &nodes = token->attributes;
    AttNodeClass &node = *nodes.getAt(n);
    // A placeholder in an attribute name affects that attribute alone, so its bit is dropped here
    // before the next node is judged.
    if (!(bits & kStickyPlaceholder))
        bits &= ~kPlaceholder;
    const std::u16string_view name = node.name.view();
    // Nameless attributes leave before the placeholder test, even in a tag whose own name is a
    // placeholder.
    if (n > 0 && name.empty()) {
        node.status = kNamelessStatus;
        node.nodeFlags |= kNameless;
        return;
    }
    if (serverSidePlaceholderCount != 0 && hasServerSidePlaceholder(&node.name, 2)) {
        // The value check counts as done for a name written in server-side code.
        bits |= kPlaceholder;
        node.placeholderState = 1;
    }
    if (bits & kPlaceholder) {
        node.reported = true;
        node.skipValueCheck = true;
        // Counting at node 0 only keeps the total at one per tag, however many attributes follow.
        if (n == 0) {
            if (resultObject())
                resultObject()->counters[ResultClass::kStartTagsSetAside] += 1;
            bits |= kStickyPlaceholder;
        }
        return;
    }
    if (n > 0) {
        const bool hasColon = name.find(u':') != std::u16string_view::npos;
        // "xlink:href" and the bare "xmlns:" qualify; ":href", "click:" and "data-a:b" do not.
        // Testing hasColon first also guarantees a non-empty name for front() and back().
        if ((bits & kColonRule) && hasColon && name.front() != u':' && (name.back() != u':' || name == u"xmlns:") &&
            !name.starts_with(u"data-")) {
            node.nodeFlags |= kIgnoredForColon;
            // A negative index means no function to call. The current attribute index and name are
            // set before the call so that they describe this node while it runs.
            if (lookUpHook(hookAttributeIgnoreColon) >= 0) {
                currentAttIndex = node.nodeIndex;
                currentAttName = node.name;
                runUserFunction(nullptr, StrStoreW(hookAttributeIgnoreColon.name), hookAttributeIgnoreColon.index,
                                StyleCheckHost::kHookQuiet | StyleCheckHost::kHookTypeFromContext);
            }
        }
        // Six characters is "data-" plus at least one more: "data-x" gets the flag, while "data-",
        // "data-aB" and "data-a:b" do not.
        if ((bits & kDataRule) && name.starts_with(u"data-") && !hasAsciiCapital(name) && name.size() >= 6 && !hasColon)
            node.nodeFlags |= kCustomData;
    } else if (!name.empty() && name.find(u':') != std::u16string_view::npos) {
        if (cc::startsWithNoCase(name, u"jsp:")) {
            if (resultObject())
                resultObject()->counters[ResultClass::kStartTagsSetAside] += 1;
        } else if (cc::startsWithNoCase(name, u"asp:")) {
            // Takes the first attribute spelled exactly CssClass, although the asp: prefix is
            // matched in either case.
            for (uint32_t i = 1; i < nodes.nodeCount; ++i) {
                AttNodeClass &attribute = *nodes.getAt(static_cast<int32_t>(i));
                if (attribute.name.view() != u"CssClass")
                    continue;
                addUsedClassNames(attribute.valueText.view());
                break;
            }
        }
    }
    // Nameless and placeholder nodes have returned by now, so their whitespace is not checked.
    if (xmlOptionsApplied)
        checkPolyglotAttributeWhitespace(node);
}

// Splits the value at HTML whitespace and adds each piece to the set: " a  b " adds "a" and "b".
// An empty value adds nothing but still makes the store a set.
void MarkupChecker::addUsedClassNames(std::u16string_view classes)
{
    VariableStore &usedClassNames = usedClassNameSet();
    if (!usedClassNames.isStringSet())
        usedClassNames.setType(VariableStore::kSetCase);
    size_t i = 0;
    while (i < classes.size()) {
        while (i < classes.size() && cc::isHtmlSpace(classes[i]))
            ++i;
        const size_t start = i;
        while (i < classes.size() && !cc::isHtmlSpace(classes[i]))
            ++i;
        // Trailing whitespace leaves start and i both at the end of the value; without this test
        // an empty name would be added.
        if (i > start)
            usedClassNames.addStringToSet(classes.substr(start, i - start));
    }
}

// Clears what the previous tag left in the token, the node list and the element work ids before
// parsing, so the parse starts from an empty state.
void MarkupChecker::parseTagNodes(int32_t tagKind, int parserFlag)
{
    HtmlTokenClass &tok = *token;
    tok.resetForTag();
    tok.attributes.scanItem.clear(true);
    tok.attributes.source.clear(true);
    tok.attributes.sourceKind = 0;
    tok.attributes.sourceFlags = 0;
    elementWorkIds.clear();
    parseStartTag(tagKind, parserFlag);
}

} // namespace vtl
