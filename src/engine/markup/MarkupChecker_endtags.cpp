// End tags, written or implied: their own syntax, the open element they close, the elements the
// structure closes first, the end-tag program and hooks, the nesting check, and the one message
// for an end tag that closes nothing.
#include "engine/markup/MarkupChecker.h"

#include "config/CfgStore.h"
#include "core/CharClass.h"
#include "core/Exception.h"
#include "engine/base/CheckView.h"
#include "engine/base/DocTypeFlags.h"
#include "engine/base/EngineFlags.h"
#include "engine/base/StructureStoreW.h"
#include "engine/base/StyleCheckHost.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/reports/WordReports.h"
#include "language/InterpreterW.h"
#include "messages/FindingType.h"
#include "messages/MsgArgs.h"
#include "messages/ResultClass.h"
#include "messages/generated/CatalogueNumbers.h"
#include "platform/xml/QzNodeClassW.h"

#include <array>
#include <initializer_list>

namespace vtl {

namespace {

// Second flag word of an element.
constexpr uint32_t kNestingErrorReported = 0x20;
// reportUnmatchedEndTag() reads this bit on the nearest earlier element of the same name, to
// explain that a start tag with a closing slash cannot also have an end tag.
constexpr uint32_t kStartTagMinimized = 0x40;
constexpr uint32_t kClosedThroughEndTag = 0x80;
// Set on the element that was refused as content, so that a second stray end tag does not post the
// containment message for it again.
constexpr uint32_t kContainmentReported = 0x1000;

// Element kind of an element that cannot have an end tag.
constexpr int16_t kNoEndTagKind = 2;

constexpr uint32_t kHtml5FamilyFlags = doctype::kHtml5OrNone;
constexpr int kOriginEndTag = CheckView::kOriginEndTag;
constexpr int kHookQuiet = StyleCheckHost::kHookQuiet;
constexpr int kHookTypeFromContext = StyleCheckHost::kHookTypeFromContext;

// The result is a view into the element's own name record, not a copy. A null node or a node
// without a name gives an empty view, so callers may compare or print it untested.
std::u16string_view elementName(const QzNodeClassW *node) noexcept
{
    const NameValueRecordW *tag = node ? node->getElementName() : nullptr;
    return tag ? tag->name.view() : std::u16string_view();
}

// Gives -1 for a null node or one without options, which matches neither kNoEndTagKind nor the "id
// >= 0" test of runEndTagPrograms(). The slot itself is not range checked.
int16_t optionSlot(const QzNodeClassW *node, int slot) noexcept
{
    return node && node->int16Options() ? node->int16Options()[slot] : -1;
}

// Drops the first unit of a located name. A name located by its start alone (the usual end tag)
// loses it in place; any other goes through the located copy, which also carries its entries.
void dropLeadingSlash(StrStoreEx &name)
{
    if (!(name.flags & StrStoreEx::kStartLocationValid) || name.charLocations || name.hasAttachments()) {
        name.getStringWithLoc(name, name.getString() + 1, nullptr, 0);
        return;
    }
    // The location of unit 1 has to be read before the deletion: in "/p" the "p" stands at index 1
    // now and at index 0 afterwards, when the old start location would still point at the slash.
    LocationRecord second;
    name.getLocation(second, 1, 0);
    name.deleteRange(0, 1);
    name.startLocation = second;
    // As for the copy: read from the start again.
    name.cursor = 0;
    name.mark = 0;
}

// The usual end tag, "/" and a name with nothing after it (no blank, quote, "=" or closing "/"),
// written or implied, read without the start-tag parser: the node list as that parser leaves
// it, but the name already past the "/" and located where the name begins. False for any other
// text, which the parser reads and reports on.
bool readPlainEndTag(MarkupChecker &engine)
{
    // Each test that can return false stands before the first reset, so a refused text reaches
    // parseTagNodes() with the token as it was.
    HtmlTokenClass &tok = *engine.currentToken();
    StrStoreEx &text = tok.text;
    const std::u16string_view written = text.view();
    // A lone "/" has no name to read and a closing "/" needs its own message, so both go to the
    // parser. Without location data the name's start could not be set below.
    if (written.size() < 2 || written.front() != u'/' || written.back() == u'/' || !text.hasLocationData())
        return false;
    // A location entry inside the name (an implied end tag has one where its name begins) would
    // move into the name: the parser's copy takes those.
    if (const LocationTable *entries = text.charLocations;
        entries && (entries->size() != 1 || entries->begin()->index != 1))
        return false;
    for (const char16_t c : written.substr(1))
        if (cc::isHtmlSpace(c) || c == u'=' || c == u'"' || c == u'\'')
            return false;
    AttNodeListClass &list = tok.attributes;
    AttNodeClass &nameNode = *list.getAt(0);
    // A name with entries of its own takes the parser's general copy.
    if (nameNode.name.hasAttachments())
        return false;

    // From here on the token is changed and the function must succeed. The view "written" points
    // into tok.text and is still read further down, so this reset must leave the text alone.
    tok.resetForTag();
    list.scanItem.clear(true);
    list.source.clear(true);
    list.sourceKind = tok.kind;
    list.sourceFlags = tok.flags;
    engine.elementWorkIds.clear();
    nameNode.resetForTag();
    StrStoreEx &name = nameNode.name;
    name.clear(false);
    // The base class append copies the units alone, and the location is then set by hand. For
    // "/div" it copies three units from index 1, and the name's start location is that of index 1
    // of the token text.
    name.StrStoreW::append(written.data() + 1, static_cast<int>(written.size() - 1), true);
    text.getLocation(name.startLocation, 1, 0);
    name.flags |= StrStoreEx::kStartLocationValid;
    nameNode.quoteKind = 0;
    // One node with no value is what the parser would leave for such a tag, and
    // validateEndTagSteps() gives up when the count is 0.
    list.nodeCount = 1;
    tok.stopTag = false;
    // Where the parser's scan ends.
    text.cursor = static_cast<uint32_t>(written.size());
    return true;
}

} // namespace

// --- Validation of one end tag

LocationRecord MarkupChecker::endTagLocation()
{
    // The position of the token's own text is preferred. An empty text or one without location
    // data falls back to the location of the token, so messages have a place for implied end tags
    // too.
    LocationRecord where;
    StrStoreEx &text = currentToken()->text;
    if (text.hasLocationData() && !text.isEmpty())
        text.getLocation(where);
    else
        where = tokenLocation;
    return where;
}

// Wider than xmlMode: a document with at least one counted XML declaration is also held to XML
// rules for end tags.
bool MarkupChecker::inXmlSyntax() const
{
    return xmlMode || documentCounter(ResultClass::kXmlDeclarations) > 0;
}

// Catches whatever the steps throw, including the exception of closeEndTagElement() for a wrong
// element, and passes it on through rethrowGuarded() with the number of this place.
void MarkupChecker::validateEndTag(bool implied)
{
    try {
        validateEndTagSteps(implied);
    } catch (...) {
        rethrowGuarded(u"2011041125");
    }
}

// The order matters: the name is read, checked and stripped of its slash, then the open element is
// looked up by that name, then the messages that stop the work are tried, and only a matched tag
// reaches closeEndTagElement().
void MarkupChecker::validateEndTagSteps(bool implied)
{
    eventContext = 3;
    const bool plain = readPlainEndTag(*this);
    if (!plain)
        parseTagNodes(true, 1);
    HtmlTokenClass &tag = *currentToken();
    AttNodeListClass &nodes = tag.attributes;
    // Nothing was parsed, so there is no name node to read and the tag is dropped without a
    // message here.
    if (nodes.nodeCount == 0)
        return;
    AttNodeClass &nameNode = *nodes.getAt(0);
    if (nameNode.name.view().find(u':') != std::u16string_view::npos && option(optflag::kIgnoreTagsWithColons))
        nodes.tagFlags |= AttNodeListClass::kNameHasColon;

    // From here on the name is the text after the "/".
    StrStoreEx &name = nameNode.name;
    // Must run while the slash is still part of the name, because it recognizes "</ p>" by a name
    // that is "/" alone. It turns that name into "/p", and the step below then leaves "p".
    if (!plain)
        checkEndTagSyntax();
    if (!plain && !name.isEmpty() && name.view().front() == u'/') {
        // A name that is only the slash becomes empty, which leads to the missing end tag message
        // further down.
        if (name.length() == 1)
            name.clear(false);
        else
            dropLeadingSlash(name);
    }

    StructureStoreW *tree = structure();
    // Searches from the current node upwards, so only elements that are still open can match. It
    // is a lambda because the search is repeated after a start tag has been implied.
    auto findOpen = [&]() -> QzNodeClassW * {
        QzNodeClassW *current = getCurrentStructureNode();
        QzNodeClassW *found = current ? current->findAncestor(name, 0) : nullptr;
        // The root is no element of the document.
        return found == tree ? nullptr : found;
    };
    tag.closedElement = findOpen();
    if (tag.closedElement) {
        // In XML syntax a written end tag cannot close an element the engine opened.
        if (!implied && inXmlSyntax() && (tag.closedElement->flags & QzNodeClassW::kImplied))
            tag.closedElement = nullptr;
    } else if (!xmlMode && documentCounter(ResultClass::kXmlDeclarations) <= 0 &&
               (docTypeFlags() & kHtml5FamilyFlags) &&
               (cc::equalsNoCase(name.view(), u"body") || cc::equalsNoCase(name.view(), u"head")) &&
               getCurrentStructureNode() == tree) {
        implyStartTag(name.view(), name, kOriginEndTag);
        tag.closedElement = findOpen();
    }
    // Derived from closedElement after both corrections above, so an element refused in XML syntax
    // counts as closing nothing as well.
    if (!tag.closedElement)
        nodes.tagFlags |= AttNodeListClass::kClosesNothing;

    checkEndTagNameCase();

    // This only reports the slash at the end. The tag goes on and can still close its element.
    if (nodes.tagFlags & AttNodeListClass::kEmptyElementSlash) {
        messageLocation = endTagLocation();
        printErrorSimple(errnum::kCannotUseFormatEndTagTry, &messageLocation, name.getString(), nullptr, 0, 0, nullptr);
    }
    // Tested before the unmatched case, because an empty name usually matches no element and the
    // general message would then quote an empty name.
    if (name.isEmpty()) {
        messageLocation = endTagLocation();
        printErrorSimple(errnum::kMissingEndTag, &messageLocation, nullptr, nullptr, 0, 0, nullptr);
        return;
    }
    if (nodes.tagFlags & AttNodeListClass::kClosesNothing) {
        reportUnmatchedEndTag(name);
        return;
    }
    closeEndTagElement(name, implied);
}

void MarkupChecker::checkEndTagSyntax()
{
    AttNodeListClass &nodes = currentToken()->attributes;
    AttNodeClass &nameNode = *nodes.getAt(0);
    // A single node without a value is a clean name. More nodes, or a value on the name, mean that
    // text follows the name.
    if (nodes.nodeCount <= 1 && !nameNode.hasValue)
        return;
    messageLocation = endTagLocation();
    if (nameNode.name.view() == u"/" && nodes.nodeCount > 1) {
        // "</ p>": the name is the word after the space.
        AttNodeClass &word = *nodes.getAt(1);
        // The name node now holds "/" plus the word, and the message prints it in that form. The
        // slash is removed later by validateEndTagSteps().
        nameNode.name.append(word.name);
        printErrorSimple(errnum::kEndTagFollowedOneMoreSpaces, &messageLocation, nameNode.name.getString(), nullptr, 0,
                         0, nullptr);
        // Text after the word gets a second message. "</ p class>" gives the nodes "/", "p" and
        // "class", so the count of 3 is enough.
        if (word.hasValue || !word.valueAsWritten.isEmpty() || nodes.nodeCount >= 3)
            printErrorSimple(errnum::kEndTagContainsInvalidTextEnd, &messageLocation, nameNode.name.getString(),
                             nullptr, 0, 0, nullptr);
        return;
    }
    printErrorSimple(errnum::kEndTagContainsInvalidTextEnd, &messageLocation, nameNode.name.getString(), nullptr, 0, 0,
                     nullptr);
}

// Called only when an element was found for the end tag, so closedElement is not null on entry.
// The tree must be updated first, because the later steps look at the structure as it is after the
// close.
void MarkupChecker::closeEndTagElement(StrStoreEx &name, bool implied)
{
    HtmlTokenClass &tag = *currentToken();
    implyEndTagsForEndTag(name);

    StructureStoreW *tree = structure();
    StructureItem item;
    item.type = StructureItem::kEndTag;
    // The item keeps a pointer to the caller's name, which has to stay alive until addToken()
    // returns.
    item.name = &name;
    item.itemFlags = implied ? StructureItem::kImplied : StructureItem::kWritten;
    QzNodeClassW *closed = tree ? tree->addToken(item) : nullptr;
    // The structure rules run through the same token record: it is ours again here.
    QzNodeClassW *expected = currentToken()->closedElement;
    // The tree decides by its own rules which element the tag closes. If that is not the element
    // found earlier by name, the two views of the document differ and nothing later could be
    // relied on, so the work stops with an exception.
    if (closed != expected) {
        StrStoreW text(u"ValEngineClass::validateEndTag(): tagbeingclosed is \"");
        LocationRecord start;
        if (expected)
            expected->getLocation(start);
        text << elementName(expected) << u"\" (line: ";
        // An unset location has a negative line, which is printed as 0.
        text << (start.lineNum < 0 ? 0 : start.lineNum) << u") but closing ";
        if (closed)
            text << u"\"" << elementName(closed) << u"\"";
        else
            text << u"(null)";
        throw Exception(text.view());
    }

    spellCheckClosedElementText();
    reportTextInClosedHead();
    lastClosedElement = tag.closedElement;
    // The end-tag program and the hook run before the element gets kClosedThroughEndTag and before
    // the nesting check.
    runEndTagPrograms();
    tag.closedElement->addExtraFlags(kClosedThroughEndTag);
    // The element is closed now, so it must no longer count as one that may still be open when an
    // outer element is checked.
    dropNestingCandidate(*tag.closedElement);
    if (option(optflag::kCheckNesting))
        checkEndTagNesting();
}

void MarkupChecker::spellCheckClosedElementText()
{
    DocumentWordsStore &words = documentWords();
    // Works only when text is checked element by element. Otherwise, or with nothing collected,
    // the pending text is left as it is.
    if (!words.spellTextPerElement || words.pendingSpellText.isEmpty())
        return;
    // The tree has already closed the element, so it is found as the last child element of the
    // node that is now current.
    QzNodeClassW *current = getCurrentStructureNode();
    const QzNodeClassW *last = current ? current->getLastChildElement() : nullptr;
    if (!last)
        return;
    // For an inline element the text stays pending instead of being checked, and only the fact
    // that it ends at an element is noted.
    if (isInlineSpellingName(elementName(last))) {
        words.pendingEndsAtElement = true;
        return;
    }
    spellCheckText(words.pendingSpellText, 0);
    // Cleared after the check, so that the same words are not checked again at the next end tag.
    words.pendingSpellText.clear();
}

void MarkupChecker::runEndTagPrograms()
{
    HtmlTokenClass &tag = *currentToken();
    // Read once: the host's answer does not change while the end tag is handled.
    CfgStore *const cfg = configurationStore();
    QzNodeClassW *closed = tag.closedElement;
    const int32_t id = optionSlot(closed, 1);
    if (closed && id >= 0 && cfg) {
        if (const QzProgramStore *program = cfg->getTagProgram(0, CfgStore::kById, id, 2)) {
            interpreterObject()->executeProgram(program, programErrorStore(), progtype::kEndTag);
            if (programErrorStore().hasError()) {
                // The error text is copied into a member because args.str1 only points at it, and
                // the buffer must outlive the call to printError().
                programErrorStore().getErrorText(errorTextBuffer);
                messageLocation = endTagLocation();
                MsgArgs args;
                args.number = errnum::kEndTagNameProgramTagGenerated;
                args.int1 = id;
                args.str1 = errorTextBuffer.getString();
                args.location = &messageLocation;
                printError(args);
            }
        }
    }
    if (cfg) {
        // The hook is found by the tag's name and not by its id, so it also runs for elements
        // without an id or a program.
        if (const StrStoreW *hook = cfg->findTagHookFunction(2, tag.attributes.getAt(0)->name)) {
            // The function name is copied first, so the call does not use the pointer into the
            // configuration store while the user function runs.
            const StrStoreW function(*hook);
            runUserFunction(nullptr, function, -1, kHookQuiet | kHookTypeFromContext);
        }
    }
}

void MarkupChecker::checkEndTagNesting()
{
    QzNodeClassW *closed = currentToken()->closedElement;
    StructureStoreW *tree = structure();
    if (!closed || !tree)
        return;
    // Outside XML syntax the tree is asked only when an element inside may still be open.
    if (!xmlMode && !mayHaveNestingCandidateInside(*closed))
        return;
    QzNodeClassW *open = tree->findUnclosedElement(closed, true, xmlMode);
    if (!open)
        return;
    // An open element of the same name is not reported, because the message would name the same
    // element twice. It is still marked and dropped below.
    if (!cc::equalsNoCase(elementName(open), elementName(closed))) {
        LocationRecord start;
        open->getLocation(start);
        // The message stands at the end tag, while the line and column passed as arguments tell
        // where the unclosed element began.
        messageLocation = endTagLocation();
        const StrStoreW closedName(elementName(closed));
        const StrStoreW openName(elementName(open));
        printErrorSimple(errnum::kEndTagStartedLine, &messageLocation, closedName.getString(), openName.getString(),
                         start.lineNum, start.charNum, nullptr);
    }
    open->addExtraFlags(kNestingErrorReported);
    // Once handled, the element is dropped from the candidates, so it does not trigger the tree
    // search again for each outer element.
    dropNestingCandidate(*open);
}

// --- The end tag that closes nothing

void MarkupChecker::reportUnmatchedEndTag(const StrStoreEx &name)
{
    StructureStoreW *tree = structure();
    if (!tree)
        return;
    const LocationRecord where = endTagLocation();
    const std::u16string_view endName = name.view();

    // The nearest earlier element of that name only chooses the wording of the message. The root
    // can be found too and is discarded, since it is not part of the document.
    QzNodeClassW *candidate = nullptr;
    if (QzNodeClassW *last = tree->lastElement) {
        const uint32_t skipImplied = inXmlSyntax() ? 8u : 0u;
        const StrStoreW searched(endName);
        candidate = last->findPrecedingElement(searched, skipImplied);
        if (candidate == tree)
            candidate = nullptr;
    }

    QzNodeClassW *current = tree->currentNode;
    // Only a written element is named as the next expected end tag. The root and implied elements
    // have no start tag that the user could look up.
    const bool currentNamed =
        current && current != tree && current->isElement() && !(current->flags & QzNodeClassW::kImplied);
    // The containment message explains the cause better than the general one, so it replaces it.
    if (currentNamed && postContainmentMessage(*current, endName, where))
        return;

    StrStoreW note;
    if (currentNamed) {
        LocationRecord start;
        current->getLocation(start);
        note << u" The next expected end tag is </" << elementName(current) << u">";
        if (start.lineNum >= 0) {
            note << u", which was started in line " << start.lineNum << u", column " << start.charNum;
        }
        note << u".";
    }

    StrStoreW text(u"The end tag for \"");
    text << endName;
    int32_t msgId = -1;
    // The first matching case wins. An element with children or an end tag is therefore described
    // as already closed before the minimized start tag or the kind without an end tag is
    // considered.
    if (!candidate) {
        text << u"\" was found, but no start tag for \"" << endName
             << u"\" was found. This appears to be a misplaced end tag that should be removed." << note;
    } else if (candidate->childCount() > 0 || (candidate->flags & QzNodeClassW::kClosedByEndTag)) {
        text << u"\" was found, but all \"" << endName
             << u"\" start tags already have end tags (or there is a nesting error).";
        // Explains how the earlier element ended when no end tag of its own closed it.
        if (candidate->flags & QzNodeClassW::kClosedWithoutEndTag)
            appendImpliedEndExplanation(text, *candidate);
        text << note;
        if (cc::equalsNoCase(endName, u"p"))
            msgId = 2011041403;
    } else if (candidate->extraFlags() & kStartTagMinimized) {
        text << u"\" was found but the \"" << endName
             << u"\" start tag is minimized (has a slash at the end of it) and cannot also have an end tag. ";
        if ((docTypeFlags() & doctype::kHtml) && cc::equalsNoCase(endName, u"a"))
            text << u"The \"" << endName << u"\" start tag should not be minimized.";
        else
            text << u"Possible solutions are to either remove this end tag or change the start tag so that it is not "
                    u"minimized.";
    } else if (optionSlot(candidate, 0) == kNoEndTagKind) {
        text << u"\" was found but \"" << endName << u"\" cannot have an end tag and cannot contain any content.";
    } else {
        text << u"\" was found, but \"" << endName
             << u"\" was never started, already has an end tag (explicit or implied), or cannot have an end tag. "
                u"This end tag could also be misplaced."
             << note;
    }
    addParsingProblemNote(text, &where);
    addMessageNamedCat(postoption::kPost, msgId, findingtype::kError, text, &where);
}

// Handles "<p><div></div></p>" where the div ended the p: the two are now siblings, and "</p>"
// matches nothing. Going back from the last child finds the p, and its next sibling, the div, is
// reported as not allowed inside it. Returns false when the general message should be used.
bool MarkupChecker::postContainmentMessage(QzNodeClassW &current, std::u16string_view endName,
                                           const LocationRecord &where)
{
    // The last child itself is not compared, because the element sought must have a sibling after
    // it that ended it.
    QzNodeClassW *lastChild = current.getLastChildElement();
    if (!lastChild)
        return false;
    for (QzNodeClassW *s = lastChild->getPreviousSibling(1); s; s = s->getPreviousSibling(1)) {
        if (!cc::equalsNoCase(elementName(s), endName))
            continue;
        // Only an element ended because the next one could not go inside it.
        if (!(s->flags & QzNodeClassW::kClosedWithoutEndTag) || (s->flags & QzNodeClassW::kImplied))
            return false;
        QzNodeClassW *next = s->getNextSibling(1);
        if (!next || (next->extraFlags() & kContainmentReported))
            return false;
        next->addExtraFlags(kContainmentReported);
        LocationRecord start;
        next->getLocation(start);
        StrStoreW text(u"The \"");
        text << elementName(next) << u"\" element cannot be contained in a \"" << elementName(s)
             << u"\" element. The end tag for \"" << endName << u"\" was found";
        where.appendText(text, 0);
        text << u" (this error may also be caused by a stray or misplaced end tag).";
        // Posted at the start of the refused element, where the cause lies. The position of the
        // end tag is given in the text.
        addMessageNamedCat(postoption::kPost, 2014081100, findingtype::kError, text, &start);
        return true;
    }
    return false;
}

// Adds one sentence in pieces, with a leading blank, so it must follow a finished sentence. It
// tells where an implied start came from and what ended the element.
void MarkupChecker::appendImpliedEndExplanation(StrStoreW &text, QzNodeClassW &candidate)
{
    const NameValueRecordW *tag = candidate.getElementName();
    text << u" Note that the last \"" << (tag ? tag->name.view() : std::u16string_view()) << u"\" start tag";
    if (candidate.flags & QzNodeClassW::kImplied) {
        LocationRecord start;
        candidate.getLocation(start);
        if (start.lineNum >= 0) {
            text << u" is an implied tag started by the tag";
            start.appendText(text, LocationRecord::kAtLine);
            text << u" and";
        } else {
            text << u" is an implied tag and";
        }
    }
    text << u" was ended by";
    const ElementDataW *data = candidate.element();
    const std::optional<LocationRecord> end = data ? data->endTagLocation() : std::nullopt;
    // The location can be missing altogether or have a negative line. Both are described as an
    // implied end tag.
    if (end && end->lineNum >= 0) {
        text << u" the tag";
        end->appendText(text, LocationRecord::kAtLine);
    } else {
        text << u" an implied end tag";
    }
    text << u".";
}

} // namespace vtl
