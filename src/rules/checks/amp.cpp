// AMP HTML documents: markup they prohibit (120), the head, body and keyframes style sheet they
// need (123), components in pages that are no AMP documents and the scripts components need (121),
// and the layout values each component allows (122).
#include "rules/NativeChecks.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/OutsideLinks.h"
#include "core/StrStoreW.h"
#include "engine/base/CheckView.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/base/MsgPost.h"
#include "engine/base/StructureStoreW.h"
#include "language/InterpreterW.h"
#include "language/VariableArray.h"
#include "messages/MessageCategories.h"
#include "platform/xml/QzNodeClassW.h"
#include "rules/NativeCheckSupport.h"
#include "rules/RunProgram.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace vtl {

namespace {

// Judges AMP markup in two phases: the tag and attribute checks run from programs as the document
// is read, while checkAmpDocumentEnd looks at the finished element tree. checkAmpComponent may
// first mark the document as AMP, then counts the component in the interpreter's "ampstuff" array
// and consults the "customelements" entry of that array for declared scripts, so a script has to
// be recorded there before its component is met. checkAmpLayout passes the current attribute to
// checkAMPCustomElement and publishes the layout number it hands back. Messages take their wording
// and ids from the constant tables, and the tables for scripts and layouts are searched by
// component name.
constexpr uint32_t kAmpPosting = 1;

// Prohibited tags that an AMP component replaces.
struct Replacement {
    // Compared with the tag name ignoring case, so the spelling in the page does not matter.
    std::u16string_view tag;
    std::u16string_view component;
    // Takes the place of the general id for prohibited tags when this row matches.
    int32_t msgId;
};

// A prohibited tag without a row is still reported, but with the general id and no advice. An
// "IMG" tag, for example, is posted as 2016072702 with "Use "amp-img" instead."
constexpr Replacement kReplacements[] = {
    {u"img", u"amp-img", 2016072702},
    {u"video", u"amp-video", 2016072703},
    {u"audio", u"amp-audio", 2016072704},
    {u"iframe", u"amp-iframe", 2016072705},
};

// Components that need a script in the head: the custom element the script declares, its file
// (the second one an alternative) and the message id.
struct RequiredScript {
    // Must be lower case: checkRequiredScript compares it exactly with a name that was lowered
    // before.
    std::u16string_view component;
    // The name looked for among the declared custom elements. It can differ from the component, as
    // for amp-state, whose script declares amp-bind.
    std::u16string_view declares;
    std::u16string_view file;
    // Empty when there is no second file. Both file names serve the example in the message;
    // neither takes part in deciding whether the script is declared.
    std::u16string_view otherFile;
    int32_t msgId;
};

// One row for each component. A component without a row is never reported for a lacking script, so
// a new component that needs one has to be added here.
constexpr RequiredScript kRequiredScripts[] = {
    {u"amp-analytics", u"amp-analytics", u"amp-analytics-0.1.js", u"", 2019111506},
    {u"amp-animation", u"amp-animation", u"amp-animation-0.1.js", u"", 2019111300},
    {u"amp-autocomplete", u"amp-autocomplete", u"amp-autocomplete-0.1.js", u"", 2019111500},
    {u"amp-carousel", u"amp-carousel", u"amp-carousel-0.1.js", u"amp-carousel-0.2.js", 2019111302},
    {u"amp-geo", u"amp-geo", u"amp-geo-0.1.js", u"", 2019111504},
    {u"amp-install-serviceworker", u"amp-install-serviceworker", u"amp-install-serviceworker-0.1.js", u"", 2019111502},
    {u"amp-lightbox", u"amp-lightbox", u"amp-lightbox-0.1.js", u"", 2019111405},
    {u"amp-list", u"amp-list", u"amp-list-0.1.js", u"", 2019111400},
    {u"amp-position-observer", u"amp-position-observer", u"amp-position-observer-0.1.js", u"", 2019111301},
    {u"amp-selector", u"amp-selector", u"amp-selector-0.1.js", u"", 2019111101},
    {u"amp-sidebar", u"amp-sidebar", u"amp-sidebar-0.1.js", u"", 2019111406},
    {u"amp-state", u"amp-bind", u"amp-bind-0.1.js", u"", 2019111505},
    {u"amp-story", u"amp-story", u"amp-story-1.0.js", u"", 2019111903},
    {u"amp-story-auto-ads", u"amp-story-auto-ads", u"amp-story-auto-ads-0.1.js", u"", 2019111902},
    {u"amp-video", u"amp-video", u"amp-video-0.1.js", u"", 2019111403},
};

// Applies to each component on its own, not to all together. It has to agree with the "shown up to
// 3" note that checkRequiredScript appends to the text.
constexpr int32_t kScriptNotUsedLimit = 3;

// The layout keywords, numbered from 1 in this order.
constexpr std::u16string_view kLayouts[] = {u"nodisplay", u"fixed",     u"responsive", u"fixed-height",
                                            u"fill",      u"container", u"flex-item"};

// The layouts a group of components allows, in the order the message names them, and the
// components (every other amp- element allows kAnyLayout).
struct LayoutRule {
    // Keywords separated by spaces. The message lists them in exactly this order, and the number
    // of them decides between its singular and plural wording.
    std::u16string_view allowed;
    // Whole element names separated by spaces, matched ignoring case.
    std::u16string_view components;
};

// Holds all seven keywords of kLayouts, so a component that falls back to it is reported just for
// a value that is no layout keyword at all. A keyword added to kLayouts belongs here too.
constexpr std::u16string_view kAnyLayout = u"fixed fixed-height responsive fill container nodisplay flex-item";

// The first row that names the component decides, so a component should stand in one row only.
constexpr LayoutRule kLayoutRules[] = {
    {u"fixed fixed-height responsive fill nodisplay flex-item",
     u"amp-ad amp-anim amp-apester-media amp-brid-player amp-brightcove amp-carousel amp-embed amp-facebook "
     u"amp-fit-text amp-iframe amp-instagram amp-jwplayer amp-kaltura-player amp-list amp-o2-player amp-pinterest "
     u"amp-twitter amp-vine amp-viz-vega amp-youtube"},
    {u"fixed fixed-height responsive fill flex-item",
     u"amp-dailymotion amp-gfycat amp-hulu amp-reach-player amp-vimeo"},
    {u"fixed responsive fill flex-item", u"amp-ooyala-player amp-springboard-player"},
    {u"fixed fixed-height nodisplay", u"amp-audio"},
    {u"fixed-height container", u"amp-live-list"},
    {u"container", u"amp-accordion"},
    {u"fixed-height", u"amp-soundcloud"},
    {u"nodisplay", u"amp-animation amp-font amp-geo amp-image-lightbox amp-install-serviceworker amp-lightbox "
                   u"amp-position-observer amp-sidebar amp-sticky-ad amp-user-notification"},
};

// The result points into the constant tables, so the keywords split from it stay valid while the
// message is built. For "AMP-AUDIO" it is "fixed fixed-height nodisplay".
std::u16string_view allowedLayouts(std::u16string_view tag)
{
    // The names are split before they are compared, because a plain search in the text would also
    // accept a part of a longer name.
    for (const LayoutRule &rule : kLayoutRules)
        for (const std::u16string_view component : splitAtSpaces(rule.components))
            if (cc::equalsNoCase(tag, component))
                return rule.allowed;
    // Reached by components in no row; they are held to the full set of keywords and not skipped.
    return kAnyLayout;
}

// Reports the attribute's value when it is none of the allowed ones (ignoring case).
void checkAttributeValueAllowed(InterpreterW &in, ErrorStoreW *error, const std::vector<std::u16string_view> &allowed,
                                AttNodeClass &attribute, std::u16string_view tag)
{
    // The value is compared whole and as it stands here, so two keywords in one value match
    // neither.
    const std::u16string_view value = attribute.valueText.view();
    for (const std::u16string_view one : allowed)
        if (cc::equalsNoCase(value, one))
            return;
    StrStoreW text(u"The value ");
    appendQuoted(text, value) << u" is invalid. ";
    // With one allowed value, as for amp-accordion and its "container", the sentence is put in the
    // singular, here and again after the tag name.
    text << (allowed.size() == 1 ? u"The allowed value for the " : u"The allowed values for the ");
    appendQuoted(text, attribute.name.view()) << u" attribute for the ";
    appendQuoted(text, tag) << (allowed.size() == 1 ? u" element is: " : u" element are: ");
    appendEnglishList(text, allowed);
    text << u".";
    // Points the message at the attribute's value, not at the start of the tag.
    LocationRecord where;
    getAttValueLocation(where, attribute);
    postNative(in, error, kAmpPosting, -1, findingtype::kError, msgcat::kAmpHtml, text, &where);
}

// The element of the array value under the text key, made when missing (an empty key too).
VariableStore *keyedElement(VariableStore &array, std::u16string_view key)
{
    VariableStore name;
    name.setString(key);
    // The callers test the result for null before they use it.
    return array.getElementByKey(name, 1);
}

// The element under the key when the value is an array holding it; nothing is made.
const VariableStore *existingElement(const VariableStore &array, std::u16string_view key)
{
    const VariableArray *elements = array.array();
    int32_t index = 0;
    // The index is read only after findKey has reported success; without an array or the key the
    // result is null, which callers take as "nothing recorded".
    return elements && elements->findKey(StrStoreW(key), index) ? elements->at(static_cast<uint32_t>(index)) : nullptr;
}

// Builds the sample element for the extended message. For amp-state the caller passes amp-bind and
// amp-bind-0.1.js, so the sample shows the script's own custom element and not the tag that was
// used.
void appendScriptElement(StrStoreW &text, std::u16string_view declares, std::u16string_view file)
{
    text << u"<script async custom-element=";
    appendQuoted(text, declares) << u" src=\"" << outsidelink::kAmpScripts << u"/v0/" << file << u"\"></script>";
}

// Before the first AMP component of a page that is not known to be an AMP document: an html
// element of the page's own says it is none; without one the page is a fragment of an AMP document.
void detectAmpDocument(CheckView view, InterpreterW &in, ErrorStoreW *error, std::u16string_view tag)
{
    // The search starts at the node that is open now and climbs, so it finds the html element this
    // component stands in.
    const StructureStoreW *tree = elementTree(in);
    QzNodeClassW *open = tree ? tree->currentNode : nullptr;
    QzNodeClassW *html = open ? open->findAncestorByName(u"html", 0) : nullptr;
    StrStoreW text(u"The ");
    appendQuoted(text, tag);
    // An html element the parser inserted says nothing about the page, so it counts like a missing
    // one and leads to the snippet assumption below.
    if (html && !(html->flags & QzNodeClassW::kImplied)) {
        text << u" AMP HTML tag was used but the \"html\" tag and/or the DOCTYPE did not indicate that this is an "
                u"AMP HTML document. If this is an AMP document then use the \"amp\" attribute with the \"html\" "
                u"tag and the DOCTYPE <!doctype html>.";
        // The AMP flag stays unset on this path, so the next component of the page is examined
        // here again.
        addMessage(in, error, kAmpPosting, -1, findingtype::kError, msgcat::kAmpHtml, text, nullptr);
        return;
    }
    text << u" tag was used so assuming this document is a snippet from an AMP HTML document.";
    addMessage(in, error, kAmpPosting, 2016071904, findingtype::kMessage, msgcat::kAmpHtml, text, nullptr);
    // With the flag set, checkAmpComponent no longer calls this method, so the assumption is
    // announced once and later components are treated as part of an AMP document.
    view.setDocTypeFlags(view.docTypeFlagsWord() | native::kAmpDocument, true);
}

// A component whose script the head has not declared (as far as the document has been read).
void checkRequiredScript(InterpreterW &in, ErrorStoreW *error, VariableStore &ampstuff, std::u16string_view tag)
{
    // The caller passes the lowered name, which is why an exact comparison is enough. The names in
    // the table are unique, so going through all rows gives the same result as stopping at the
    // first match.
    const RequiredScript *script = nullptr;
    for (const RequiredScript &entry : kRequiredScripts)
        if (entry.component == tag)
            script = &entry;
    if (!script)
        return;
    // Looked up without creating it: when no custom element has been recorded the pointer is null
    // and the script counts as not declared. For amp-state the value searched is "amp-bind".
    const VariableStore *declared = existingElement(ampstuff, u"customelements");
    if (declared && declared->findArrayValue(script->declares, 0, 1) >= 0)
        return;
    // The counter lives in "ampstuff" beside the other entries, under a key made from the
    // component, such as "amp-list_scriptnotused_msgcount". One component that uses up its
    // messages therefore does not silence another.
    StrStoreW counter(tag);
    counter << u"_scriptnotused_msgcount";
    VariableStore *count = keyedElement(ampstuff, counter.view());
    // The count goes up before it is compared, and it keeps growing after the limit is reached.
    // Without a counter nothing is posted.
    if (!count || count->addInt(1) > kScriptNotUsedLimit)
        return;
    StrStoreW text(u"The required script that allows the use of ");
    appendQuoted(text, tag) << u" elements in AMP documents was not used in the \"head\" section.";
    // The engine is tested first, so the option is not queried for an interpreter without one.
    if (in.engine && isExtendedMessagesEnabled(in)) {
        text << u" Example of the missing required script: ";
        appendScriptElement(text, script->declares, script->file);
        // amp-carousel is the row with a second file, so its example offers the 0.1 and the 0.2
        // script joined by "OR".
        if (!script->otherFile.empty()) {
            text << u" OR ";
            appendScriptElement(text, script->declares, script->otherFile);
        }
        text << u".";
    }
    text << u" Visit " << outsidelink::kAmpComponentDocs << tag << u"/ for more information. " << native::kShownUpTo3;
    postNative(in, error, kAmpPosting, script->msgId, findingtype::kError, msgcat::kAmpHtml, text);
}

// The element is a child element of html the parser did not insert.
bool hasWrittenChild(const QzNodeClassW &html, const char16_t *name)
{
    // A child the parser supplied is treated as absent, because the requirement is that the tag
    // itself is written in the page.
    const QzNodeClassW *child = html.findChildElement(name, 0);
    return child && !(child->flags & QzNodeClassW::kImplied);
}

} // namespace

// Serves start tag and attribute programs alike and chooses the wording by the program type; in
// other program types it does nothing. It does not test whether the document is AMP, so the
// calling program has to.
void checkAmpProhibited(CheckView view, InterpreterW &in, ErrorStoreW *error)
{
    // Stands in when the caller passes no error store, since getTagName needs one to write to.
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    if (in.programType & progtype::kStartTag) {
        if (!noError(error))
            return;
        const StrStoreW tag = getTagName(in, status);
        StrStoreW text(u"The ");
        appendQuoted(text, tag.view()) << u" tag is prohibited in AMP HTML documents.";
        // The general id, kept unless a row of kReplacements matches.
        int32_t msgId = extraMessageId(in, 2019070913);
        for (const Replacement &entry : kReplacements)
            if (cc::equalsNoCase(tag.view(), entry.tag)) {
                text << u" Use ";
                appendQuoted(text, entry.component) << u" instead.";
                msgId = entry.msgId;
            }
        postNative(in, error, kAmpPosting, msgId, findingtype::kError, msgcat::kAmpHtml, text);
    } else if (in.programType & progtype::kAttribute) {
        // Without a view there is no current attribute, and the name is left null.
        const StrStoreW *name = view ? getAttNameText(in, error, view.currentAttIndex()) : nullptr;
        StrStoreW text(u"The ");
        // A name that could not be read is shown as an empty one, so the message is still posted.
        appendQuoted(text, name ? name->view() : std::u16string_view()) << u" attribute may not appear here in AMP "
                                                                           u"HTML documents.";
        // Posted even after an error: the attribute is prohibited whatever else went wrong.
        addMessage(in, error, kAmpPosting, extraMessageId(in, 2019070914), findingtype::kError, msgcat::kAmpHtml, text,
                   nullptr);
    }
}

// Order matters here: the document is first recognised as AMP or not, then the element is counted,
// and the script check comes last because it uses the array prepared before it.
void checkAmpComponent(CheckView view, InterpreterW &in, ErrorStoreW *error)
{
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    const StrStoreW tag = getTagName(in, status);
    if (!(in.programType & progtype::kStartTag))
        return;
    // Skipped once the document carries the AMP flag, and also without a view, because the flag
    // could then be neither read nor set.
    if (view && !(view.docTypeFlagsWord() & native::kAmpDocument))
        detectAmpDocument(view, in, error, tag.view());

    // One spelling for the counter key and the script table, so "AMP-List" and "amp-list" share
    // one count.
    const std::u16string lowered = cc::asciiLowered(tag.view());
    // Created by the first component if nothing has made it yet, and turned into an array before
    // any key is used.
    VariableStore &ampstuff = in.symbols.findOrAdd(u"ampstuff")->value;
    if (!ampstuff.isArray())
        ampstuff.setType(VariableStore::kArray);
    // A nested array with one count for each lowered component name.
    VariableStore *used = keyedElement(ampstuff, u"elementsused");
    if (used && !used->isArray())
        used->setType(VariableStore::kArray);
    if (VariableStore *count = used ? keyedElement(*used, lowered) : nullptr)
        count->addInt(1);

    // Without a value in "headtagcount" the script is not asked for, since it would belong in the
    // head. The length test demands something after a four-character prefix such as "amp-".
    if (!in.symbols.hasNoValue(u"headtagcount") && lowered.size() > 4)
        checkRequiredScript(in, error, ampstuff, lowered);
}

// Needs the complete tree, because whether a child exists or is the last one is not settled
// earlier.
void checkAmpDocumentEnd(InterpreterW &in, ErrorStoreW *error)
{
    if (messageLimitReached(in))
        return;
    StructureStoreW *tree = elementTree(in);
    // Without an html element there is nothing to judge, so head and body are not reported either.
    QzNodeClassW *html = tree ? tree->findChildElement(u"html", 0) : nullptr;
    if (!html)
        return;
    if (!hasWrittenChild(*html, u"head"))
        postNative(in, error, kAmpPosting, 2016072700, findingtype::kError, msgcat::kAmpHtml,
                   StrStoreW(u"The \"head\" tag is required in AMP HTML documents but is either missing or misplaced. "
                             u"Note: This tag is optional in HTML."));
    if (!hasWrittenChild(*html, u"body"))
        postNative(in, error, kAmpPosting, 2016072701, findingtype::kError, msgcat::kAmpHtml,
                   StrStoreW(u"The \"body\" tag is required in AMP HTML documents but is either missing or misplaced. "
                             u"Note: This tag is optional in HTML."));
    // Fetched anew and without the test for an inserted element: a body reported as missing just
    // above still has its children checked.
    QzNodeClassW *body = html->findChildElement(u"body", 0);
    // Walks the direct children only; a style element nested deeper is not looked at.
    for (int32_t i = 0; body && i < body->childCount(); ++i) {
        QzNodeClassW *child = body->child(i);
        // Passes over whatever is not a style element with "amp-keyframes", and one with no
        // sibling after it, which is where it belongs. Each one that has a following sibling gets
        // its own message.
        if (!child || !cc::equalsNoCase(elementNameOf(child), u"style") ||
            !child->findAttributeByTextNoCase(u"amp-keyframes", 1) || !child->getNextSibling(1))
            continue;
        StrStoreW text(u"The \"style\" tag with \"amp-keyframes\" must be the last child of \"body\". Visit ");
        text << outsidelink::kAmpKeyframes << u" for more information.";
        // The location of the style element, since the document has already been read to its end
        // when this runs.
        LocationRecord where;
        child->getLocation(where);
        postNative(in, error, kAmpPosting, 2019112001, findingtype::kError, msgcat::kAmpHtml, text, &where);
    }
}

// The layout number is written only when the value is one of the keywords, so the caller has to
// set a starting value.
void checkAMPCustomElement(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t &layoutType)
{
    if (!(in.programType & progtype::kAttribute) || !noError(error))
        return;
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    const StrStoreW tag = getTagName(in, status);
    // The prefix is tested ignoring case; elements of other kinds are left alone and yield no
    // layout number.
    if (tag.view().size() < 4 || !cc::equalsNoCase(tag.view().substr(0, 4), u"amp-"))
        return;
    AttNodeListClass *nodes = currentTagNodes(in);
    const int32_t index = view ? view.currentAttIndex() : -1;
    // Attributes are numbered from 1, so an index of 0 or less means there is no current
    // attribute.
    if (!nodes || index <= 0 || !nodes->attribute(index))
        return;
    AttNodeClass &attribute = *nodes->getAt(index);
    // The number is the place in kLayouts plus one: "responsive" stands at 2 and gives 3. It is
    // set even when the component does not allow that layout, so "fill" on amp-audio gives 5 and a
    // message as well.
    for (size_t i = 0; i < std::size(kLayouts); ++i)
        if (cc::equalsNoCase(attribute.valueText.view(), kLayouts[i]))
            layoutType = static_cast<int32_t>(i) + 1;
    checkAttributeValueAllowed(in, error, splitAtSpaces(allowedLayouts(tag.view())), attribute, tag.view());
}

// The result is 0 on every path; what programs learn comes through the variable. After an earlier
// error the method returns before it touches that variable, which then keeps its former value.
int32_t checkAmpLayout(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (!noError(error))
        return 0;
    // Zero stands for "no layout", as the keywords are numbered from 1.
    int32_t layoutType = 0;
    checkAMPCustomElement(view, in, error, layoutType);
    // An integer even when the AMP check gave no layout, so programs can always read it.
    in.symbols.findOrAdd(u"runprogram122layouttype")->value.setInt(layoutType);
    return 0;
}

} // namespace vtl
