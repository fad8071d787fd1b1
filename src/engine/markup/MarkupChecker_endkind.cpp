// How an accepted element ends: end tag required, optional or none, and the empty-element
// shorthand.
#include "engine/markup/MarkupChecker.h"

#include "config/CfgStore.h"
#include "config/TagStoreW.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/html/HtmlTokenizer.h"
#include "engine/markup/ElementDecision.h"
#include "engine/base/MsgPost.h"
#include "engine/base/StructureStoreW.h"
#include "language/InterpreterW.h"
#include "options/OptionSet.h"

namespace vtl {

namespace {

// The values of property 0 of a tag item. resolveEndTagKind returns one of them after the options
// and the written slash have had their say, and the result is stored in elementKind.
constexpr int kEndTagRequired = 0;
constexpr int kEndTagOptional = 1;
constexpr int kNoEndTag = 2;
constexpr int32_t kShorthandError = 314;
constexpr int32_t kDifferentEndKindsWarning = 100;
constexpr int32_t kDifferentIgnoreWarning = 105;

// Property 0 as a signed byte; unset reads as optional, as the document end reads it.
int configuredEndKind(TagStoreW &item)
{
    // The sign is tested on the full value, before the narrowing to eight bits, so every negative
    // number counts as unset.
    const int32_t kind = item.getInt(0);
    return kind < 0 ? kEndTagOptional : static_cast<int8_t>(kind);
}

// Only 1 switches ignoring the text up to the end tag on.
bool ignoresToEndTag(TagStoreW &item)
{
    return item.getInt(1) == 1;
}

// Error 314: "/>" closes an element that needs an end tag.
void reportEmptyElementShorthand(MarkupChecker &engine)
{
    // In an XML document a number of 0 or more ties the report to the validator program of that
    // number, and the report is dropped when that program's flag is off. A negative number skips
    // this test and also leaves out the "[number]" prefix below.
    const int32_t number = engine.xhtmlMessageNumber;
    const bool xhtmlDocument = engine.xmlMode;
    if (number >= 0 && xhtmlDocument && engine.validatorObject() &&
        !engine.validatorObject()->validator.isProgramFlagSet(static_cast<uint32_t>(number)))
        return;
    const std::u16string_view name = engine.token->attributes.getAt(0)->name.view();
    StrStoreW text;
    if (xhtmlDocument && number >= 0)
        text << u"[" << number << u"] ";
    text << u"The \"" << name << u"\" tag " << (xhtmlDocument ? u"should" : u"must")
         << u" be closed by using an end tag (like </" << name << u">). It should not be closed by adding a slash to "
         << u"the end of the tag (<" << name << u" ... /> is " << (xhtmlDocument ? u"not recommended" : u"incorrect")
         << u").";
    if (xhtmlDocument)
        text << u" Note that this may be technically valid according to XML parsers and validators but is not "
                u"allowed according to the XHTML specification, which states that all elements that are not "
                u"declared as EMPTY must have an end tag. It is highly recommended that an end tag be used, which "
                u"should also improve backward compatibility.";
    LocationRecord where = writtenTagNameLocation(engine);
    engine.printErrorSimple(kShorthandError, &where, text.getString(), nullptr, 0, 0, nullptr);
}

} // namespace

// --- End-tag requirement

int MarkupChecker::resolveEndTagKind(int configuredKind, int &misuse)
{
    // misuse is set here but never cleared, so one variable can gather the answer over several
    // items. With the option on, "/>" gives kind 2 whatever is configured; a configured 0 also
    // sets misuse, except inside math or svg. With the option off, the slash alone changes nothing
    // and "<p/>" keeps its configured 0.
    const bool slash = token->attributes.tagFlags & AttNodeListClass::kEmptyElementSlash;
    if (slash && option(optflag::kEmptyElementTags)) {
        if (configuredKind == kEndTagRequired && !isInsideMathOrSvg())
            misuse = 1;
        return kNoEndTag;
    }
    if (configuredKind == kEndTagOptional && option(optflag::kRequireOptionalEndTags))
        return kEndTagRequired;
    // XML lets an empty element be written as "<br></br>", so without a slash a configured 2
    // becomes 1 there and a following end tag is accepted.
    if (configuredKind == kNoEndTag && !slash)
        return xmlMode ? kEndTagOptional : kNoEndTag;
    return configuredKind;
}

void MarkupChecker::applyEndTagRequirement()
{
    HtmlTokenClass &tok = *token;
    const StrStoreEx &tagName = tok.attributes.getAt(0)->name;
    // Position 0 is read without a test: checkStartTagElement fills acceptedTagPositions and calls
    // this only when at least one item was accepted.
    TagStoreW &first = *cfg->itemAtPosition(CfgStore::kTagNames, acceptedTagPositions.items()[0]);
    bool ignoreToEndTag = ignoresToEndTag(first);
    int misuse = 0;
    tok.elementKind = static_cast<int8_t>(resolveEndTagKind(configuredEndKind(first), misuse));
    tok.elementFlagA = first.getInt(3) == 1;

    bool warnedKinds = false, warnedIgnore = false;
    for (uint32_t i = 1; i < acceptedTagPositions.count(); ++i) {
        TagStoreW &item = *cfg->itemAtPosition(CfgStore::kTagNames, acceptedTagPositions.items()[i]);
        if (item.getInt(3) == 1)
            tok.elementFlagA = true;
        const int kind = resolveEndTagKind(configuredEndKind(item), misuse);
        // Items that disagree settle on optional: kinds 0 and 2 give one warning and end as 1. The
        // loop still runs on, because later items can set elementFlagA or misuse.
        if (!warnedKinds && kind != tok.elementKind) {
            printWarning(0, kDifferentEndKindsWarning, nullptr, tagName.getString(), nullptr, 0, 0);
            tok.elementKind = kEndTagOptional;
            warnedKinds = true;
        }
        // On a disagreement the text is not ignored, so the markup inside the element is still
        // checked.
        if (!warnedIgnore && ignoresToEndTag(item) != ignoreToEndTag) {
            printWarning(0, kDifferentIgnoreWarning, nullptr, tagName.getString(), nullptr, 0, 0);
            ignoreToEndTag = false;
            warnedIgnore = true;
        }
    }

    // Reported once after the loop, however many items set misuse.
    if (misuse == 1)
        reportEmptyElementShorthand(*this);

    // "<script/>" in SVG or in XML is a whole element: nothing follows it as its text.
    const bool selfClosed = tok.elementKind == kNoEndTag &&
                            (tok.attributes.tagFlags & AttNodeListClass::kEmptyElementSlash) &&
                            (xmlMode || structureInForeignContent());
    if (ignoreToEndTag && !selfClosed) {
        inRawText = true;
        rawTextEndName = StrStoreW(tagName.view());
        htmlTokenizer().scanMode().rawText = true;
        htmlTokenizer().scanMode().rawTextEndName = rawTextEndName;
        // Only the exact lower-case name counts up; any other element whose text is ignored sets
        // the count back to 0.
        ignoreSectionNesting = tagName.view() == u"vtlignore" ? ignoreSectionNesting + 1 : 0;
        // checkMissingEndTags gives this line when the document ends with inRawText still set.
        rawTextStartLine = htmlTokenizer().line().lineNum;
    }
}

} // namespace vtl
