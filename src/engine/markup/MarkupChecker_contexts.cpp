// Reports about an element that is configured but may not be used: inactive (none of its items is
// in an active category) or misplaced (the context rules reject every item). A misplaced element
// of a fragment or of a body whose start tag was left out is first repaired by implied sections
// or tags. Hook functions of the configuration may rewrite either report before it is posted.
#include "engine/markup/MarkupChecker.h"

#include "config/CfgStore.h"
#include "core/CharClass.h"
#include "core/Exception.h"
#include "engine/base/CheckView.h"
#include "engine/base/DocTypeFlags.h"
#include "engine/base/HookVariables.h"
#include "engine/base/MsgPost.h"
#include "engine/base/StructureStoreW.h"
#include "engine/base/StyleCheckHost.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/markup/ElementDecision.h"
#include "messages/CatalogueEngine.h"
#include "messages/ResultClass.h"
#include "platform/xml/QzNodeClassW.h"

namespace vtl {

namespace {

constexpr int32_t kMsgError = 16;
constexpr int32_t kRootElementReusedId = 2017041200;
constexpr int32_t kFirstElementTipNumber = 222;
// describeValueType's flag: one of the names is "body".
constexpr uint32_t kNamesHoldBody = 0x1;

// The open element that is the current node; null when none is open.
QzNodeClassW *openElement(MarkupChecker &engine)
{
    // The structure store can itself be the current node; it is the document, not an element, so
    // it counts as nothing open.
    QzNodeClassW *current = engine.getCurrentStructureNode();
    if (!current || !current->isElement() || current == engine.structure())
        return nullptr;
    return current;
}

// Everything the inactive-element report reads back later has to be set here, because it reads the
// variables even when no hook function exists; a variable left out would still hold the value of
// an earlier message.
void setMessageVariables(MarkupChecker &engine, std::u16string_view tagName, const StrStoreW &main,
                         const StrStoreW &reason)
{
    hookvar::setText(engine, u"oiem_element", tagName);
    hookvar::setText(engine, u"oiem_msgtext", main.view());
    hookvar::setText(engine, u"oiem_msgtextprepend", u"");
    hookvar::setText(engine, u"oiem_msgtextappend", reason.view());
    hookvar::setText(engine, u"oiem_msgcat", u"");
    hookvar::setInt(engine, u"oiem_msgflags", 1);
    hookvar::setInt(engine, u"oiem_msgid", -1);
    hookvar::setInt(engine, u"oiem_msgtype", kMsgError);
}

} // namespace

// --- Inactive elements

void MarkupChecker::reportInactiveElement()
{
    // Entry 0 of the token's attribute list holds the tag name itself, so the name is read from
    // there.
    HtmlTokenClass &tok = *token;
    tok.notAllowedHere = true;
    const std::u16string_view tagName = tok.attributes.getAt(0)->name.view();

    StrStoreW main;
    main << u"The \"" << tagName << u"\" element is not allowed here.";
    StrStoreW reason;
    // The foreign-content reason is given regardless of the extended-messages option; the other
    // reasons need that option, and without it the reason stays empty. Each one begins with a
    // space because the parts are later joined without a separator.
    if (isInsideMathOrSvg()) {
        reason = u" This could be because the element is in foreign content (like MathML or SVG) and cannot be used "
                 u"here.";
    } else if (option(optflag::kExtendedMessages)) {
        // Standards mode is tested first and so wins over the document type. The HTML5 wording
        // needs kHtml5 to be all that is set within the kAnyHtml5 mask; any other combination gets
        // the general wording.
        if (engineFlagsWord() & CatalogueEngine::kStandardsCompliantCheck)
            reason << u" This could be because \"" << tagName
                   << u"\" is not standards compliant for this document type (standards compliant mode is on).";
        else if ((docTypeFlagsWord & doctype::kAnyHtml5) == doctype::kHtml5)
            reason << u" This could be because \"" << tagName << u"\" is not valid in HTML5 documents.";
        else
            reason << u" This could be because \"" << tagName << u"\" is not valid for this document type.";
    }

    setMessageVariables(*this, tagName, main, reason);
    const StrStoreW hook(u"onInactiveElementMessage");
    // An error left from earlier work is cleared so that it is not taken for one of the hook's.
    programError.set(0, u"");
    if (const int32_t index = findUserFunction(hook.view()); index >= 0)
        runUserFunction(nullptr, hook, index, StyleCheckHost::kHookQuiet);

    // From here on the variables count, not the local texts, so a hook changes the message by
    // assigning to them. It can suppress the message by giving the flags a value that is neither
    // text nor number, or by clearing the kCondition bit. The token is marked below in either
    // case.
    VariableStore *flagsValue = findVariable(u"oiem_msgflags");
    const int32_t flags = hookvar::readInt(flagsValue);
    if (flagsValue && !hookvar::isTextOrNumber(flagsValue)) {
        // Neither text nor number: the hook cancelled the message.
    } else if (flags & postbits::kCondition) {
        StrStoreW prepend, category, hookMain, hookReason;
        hookvar::readTextOrNumber(findVariable(u"oiem_msgtextprepend"), prepend);
        hookvar::readTextOrNumber(findVariable(u"oiem_msgcat"), category);
        const int32_t msgId = hookvar::readInt(findVariable(u"oiem_msgid"));
        const int32_t type = hookvar::readInt(findVariable(u"oiem_msgtype"));
        hookvar::readText(findVariable(u"oiem_msgtext"), hookMain);
        hookvar::readText(findVariable(u"oiem_msgtextappend"), hookReason);
        // With no changes by a hook this gives, for example, The "foo" element is not allowed
        // here. followed by the reason, since the prepended part starts out empty.
        StrStoreW text;
        text << prepend << hookMain << hookReason;
        const LocationRecord where = writtenTagNameLocation(*this);
        postMessage(&programError, static_cast<uint32_t>(flags), msgId, static_cast<uint32_t>(type), category.view(),
                    text, &where);
    }
    // The element tree need not wait for its end tag, and its attributes are checked as those
    // of an unknown element.
    tok.elementKind = 1;
    tok.unknownElement = true;
}

// --- Misplaced elements

StrStoreW &MarkupChecker::startedInLineText(StrStoreW &out, const StrStoreW &name)
{
    out.clear();
    QzNodeClassW *current = getCurrentStructureNode();
    QzNodeClassW *element = current ? current->findAncestor(name, 0) : nullptr;
    if (!element)
        return out;
    LocationRecord where;
    element->getLocation(where);
    // A line number of zero or less is no usable position, and the phrase is then left out.
    if (where.lineNum > 0)
        out << u"(which was started in line " << where.lineNum << u") ";
    return out;
}

// Repair comes before reporting: when an implied section or tag changes the place of the element,
// the tag goes back to checkStartTagElement and this pass ends without a message or a mark on the
// token. Otherwise the reason is chosen from the last three parameters, the hook may rewrite it,
// and the error is posted.
void MarkupChecker::checkStartTagContext(bool repeat, const bool &forbiddenContext, const StrStoreW *nestedMarker,
                                         const char16_t *forbiddenContainer)
{
    HtmlTokenClass &tok = *token;
    const StrStoreEx &tagName = tok.attributes.getAt(0)->name;
    const std::u16string_view name = tagName.view();
    IntStoreW allowed, forbidden;
    // The allowed list steers both the repairs and the advice; the forbidden list is used only for
    // the wording further down.
    collectContextLists(tok.rejectedTagIds, allowed, forbidden, true);

    // A fragment's first element: the sections it belongs in are implied around it.
    if (!repeat && tagsMetSoFar() == 0 && (docTypeFlagsWord & doctype::kNoDoctype) && implyDocumentSections(allowed)) {
        checkStartTagElement(true);
        return;
    }

    // An element of the body while the head is still open, or no body was started.
    static const char16_t *const kStayInHead[] = {u"meta", u"link", u"script", u"style", u"template", u""};
    // Implied tags belong to the HTML syntax, so XML documents are left out. The five names listed
    // are metadata elements that may also stand in a head, so meeting one is no sign that the body
    // has begun.
    if (!xmlMode && resultCounter(ResultClass::kXmlDeclarations) == 0 &&
        cfg->listContainsName(CfgStore::kTagNames, allowed, u"body", 4) && !tagName.isOneOfNoCase(kStayInHead)) {
        // Kept to tell whether the steps below achieved anything. For a p inside an open head, the
        // head is ended, html becomes the current node, and body is then implied in it; hence the
        // head has to be dealt with first.
        QzNodeClassW *before = getCurrentStructureNode();
        if (isElementNamed(before, u"head"))
            implyEndTag(&tagName, CheckView::kOriginStartTag);
        if (isElementNamed(getCurrentStructureNode(), u"html"))
            implyStartTag(u"body", tagName, 0);
        // Without a change of the current node a new check would meet the same situation again, so
        // the element is reported instead.
        if (getCurrentStructureNode() != before) {
            checkStartTagElement(true);
            return;
        }
    }

    // Why the element cannot stand here, and on request where it can.
    const bool explain = option(optflag::kExtendedMessages);
    int32_t msgId = -1;
    StrStoreW append, started;
    bool listPlaces = true;
    if (!forbiddenContext) {
        // When the top level of the document is the one place allowed, there are no containers to
        // list.
        if (allowed.count() == 1 && cfg->getItemType(CfgStore::kTagNames, CfgStore::kById, allowed.items()[0]) == 2) {
            append = u"This element should be the first element (or root element) in the document.";
            listPlaces = false;
        } else {
            append = u"It is not contained in an element that allows its use.";
        }
    } else if (nestedMarker) {
        // A second html element has its own message id; the other cases keep -1. Being nested
        // takes precedence over a forbidden container when both are passed.
        if (cc::equalsNoCase(name, u"html")) {
            append << u"The \"" << name
                   << u"\" element is the root element of an HTML document and has already been used (either "
                      u"explicitly or implicitly). It can only be used once, and only as the root element.";
            msgId = kRootElementReusedId;
            listPlaces = false;
        } else {
            startedInLineText(started, StrStoreW(name));
            append << u"It is nested in another \"" << name << u"\" element " << started
                   << u"and cannot be nested. Has the previous \"" << name << u"\" element been ended with an end tag?";
        }
    } else if (forbiddenContainer && *forbiddenContainer) {
        // A null or empty container name does not get here but takes the general wording below. As
        // the offending container is named, the lists of places are dropped.
        startedInLineText(started, StrStoreW(forbiddenContainer));
        append << u"It is contained in a \"" << forbiddenContainer << u"\" element " << started
               << u"where it must not be used.";
        listPlaces = false;
    } else {
        append = u"It is contained in an element that cannot contain it.";
    }

    bool namesHoldBody = false;
    if (listPlaces && explain) {
        // An empty list, or one that starts with -1, adds no sentence.
        if (allowed.count() > 0 && allowed.items()[0] != -1) {
            uint32_t flags = 0;
            StrStoreW names;
            cfg->describeValueType(CfgStore::kTagNames, allowed, names, 0, true, &flags);
            // This is set only while places are being listed, so the question about a prematurely
            // ended body can appear only with extended messages on.
            namesHoldBody = flags & kNamesHoldBody;
            StrStoreW piece;
            piece << u"This element may be contained in " << names << u".";
            append.appendStoreWithSpace(piece);
        }
        // Forbidden places are mentioned only if a forbidding rule caused the rejection; otherwise
        // they would not explain the error.
        if (forbiddenContext && forbidden.count() > 0 && forbidden.items()[0] != -1) {
            StrStoreW names;
            cfg->describeValueType(CfgStore::kTagNames, forbidden, names, 0, true, nullptr);
            StrStoreW piece;
            piece << u"This element may not be contained in " << names << u".";
            append.appendStoreWithSpace(piece);
        }
    }

    for (uint32_t i = 0; i < allowed.count(); ++i)
        if (cfg->getItemType(CfgStore::kTagNames, CfgStore::kById, allowed.items()[i]) == 2) {
            // The tip does not depend on the extended-messages option, and the break limits it to
            // one even if several allowed entries are of this type.
            printProgramMessage(kFirstElementTipNumber, nullptr, -1);
            break;
        }

    messageLocation = writtenTagNameLocation(*this);
    // The local copy keeps the position of this tag for the note and the posting, even if
    // messageLocation changes while the hook runs.
    const LocationRecord where = messageLocation;

    // A body that was closed before this element: ask whether it ended too early.
    if (namesHoldBody) {
        StructureStoreW *tree = structure();
        QzNodeClassW *body = tree ? tree->findNextElement(tree, u"body", nullptr, 0) : nullptr;
        // A body that is still open cannot have ended too early, so one of the two closing flags
        // is required.
        if (body && (body->flags & (QzNodeClassW::kClosedWithoutEndTag | QzNodeClassW::kClosedByEndTag))) {
            LocationRecord bodyAt;
            body->getLocation(bodyAt);
            // The question replaces the explanation and the lists of places instead of following
            // them.
            append.clear();
            append << u"Was the \"" << body->getElementName()->name.view() << u"\" section prematurely ended";
            if (bodyAt.lineNum > 0)
                append << u" (in line " << bodyAt.lineNum << u")";
            append << u"?";
        }
    }

    // With a parent the sentence reads, for example, The "li" element (which has a parent of
    // "div") cannot be used here. The bracketed part is left out when no element is open or the
    // parent has no name.
    StrStoreW main;
    main << u"The \"" << name << u"\" element ";
    if (QzNodeClassW *parent = openElement(*this))
        if (const NameValueRecordW *parentTag = parent->getElementName(); parentTag && !parentTag->name.isEmpty())
            main << u"(which has a parent of \"" << parentTag->name.view() << u"\") ";
    main << u"cannot be used here.";

    int32_t type = kMsgError;
    // Unlike the inactive-element report, the variables are set and read back only if the hook
    // exists; otherwise the local values are posted as they are.
    if (const int32_t index = lookUpHook(hookStartTagCantUseHere); index >= 0) {
        hookvar::setText(*this, u"ostcuh_msg", main.view());
        hookvar::setText(*this, u"ostcuh_msgappend", append.view());
        hookvar::setInt(*this, u"ostcuh_msgid", msgId);
        hookvar::setInt(*this, u"ostcuh_msgtype", kMsgError);
        hookvar::setText(*this, u"ostcuh_tagname", name);
        runUserFunction(nullptr, StrStoreW(hookStartTagCantUseHere.name), index, StyleCheckHost::kHookQuiet);
        // The tag name is information for the hook and is not read back. Text, id and type are
        // taken over as the hook left them.
        hookvar::readText(findVariable(u"ostcuh_msg"), main);
        hookvar::readText(findVariable(u"ostcuh_msgappend"), append);
        msgId = hookvar::readInt(findVariable(u"ostcuh_msgid"));
        type = hookvar::readInt(findVariable(u"ostcuh_msgtype"));
    }

    StrStoreW text(main);
    text.appendStoreWithSpace(append);
    // Added after the hook has run, so the hook neither sees this note nor can remove it.
    addParsingProblemNote(text, &where);
    // The flags are fixed here, so this hook has no flags variable with which to cancel the
    // message, as onInactiveElementMessage has.
    postMessage(&programError, postbits::kCondition, msgId, static_cast<uint32_t>(type), {}, text, &where);
    // The tree does not wait for the end tag of a misplaced element, and its attributes are
    // checked as those of an unknown element.
    tok.elementKind = 1;
    tok.unknownElement = true;
}

} // namespace vtl
