// How an accepted element ends (end tag required, optional or none, and the empty-element
// shorthand), and small services many checks share: message repeat counters, the check-number
// gate, the HTTPS test, internal-error and WCAG notes, the class/id text of an element, and the
// multi-length test of attribute values.
#include "engine/ValEngineClass.h"

#include "config/CfgStore.h"
#include "config/TagStoreW.h"
#include "core/CharClass.h"
#include "core/NumberSyntax.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/markup/ElementDecision.h"
#include "engine/base/MsgPost.h"
#include "engine/base/StructureStoreW.h"
#include "language/InterpreterW.h"
#include "language/VariableStore.h"
#include "messages/CatalogueText.h"
#include "messages/MessageCategories.h"
#include "messages/MsgClass.h"
#include "options/OptionSet.h"
#include "platform/xml/QzNodeClassW.h"
#include "vantrel/vtl.h"

namespace vtl {

namespace {

// Settles how an element ends once its tag has been matched to configuration items, and gives
// other checks a few small services. applyEndTagRequirement takes the accepted items in order,
// passes property 0 of each through resolveEndTagKind and merges the answers into the token's
// elementKind. The same pass may put the tokenizer into raw-text mode, so acceptedTagPositions
// must be filled before it runs. Among the services, isHttpsDocument leaves its answer in
// httpsState and addInternalErrorMessage sets the stop bit in stateWord.
constexpr int kEndTagRequired = 0;
// These values are also the numbers stored in property 0, because configuredEndKind hands the
// stored number on; renumbering them would misread the configuration.
constexpr int kEndTagOptional = 1;
constexpr int kNoEndTag = 2;
constexpr int32_t kShorthandError = 314;
constexpr int32_t kDifferentEndKindsWarning = 100;
constexpr int32_t kDifferentIgnoreWarning = 105;

// Property 0 as a signed byte; unset reads as optional, as the document end reads it.
int configuredEndKind(TagStoreW &item)
{
    const int32_t kind = item.getInt(0);
    return kind < 0 ? kEndTagOptional : static_cast<int8_t>(kind);
}

// Only 1 switches ignoring the text up to the end tag on.
bool ignoresToEndTag(TagStoreW &item)
{
    return item.getInt(1) == 1;
}

// Error 314: "/>" closes an element that needs an end tag.
void reportEmptyElementShorthand(ValEngineClass &engine)
{
    const int32_t number = engine.xhtmlMessageNumber;
    const bool xhtmlDocument = engine.xmlMode;
    // In XML mode with a number of 0 or more, the error is posted only when that number's program
    // flag is set. With no options to ask, it is posted.
    if (number >= 0 && xhtmlDocument && engine.options &&
        !engine.options->validator.isProgramFlagSet(static_cast<uint32_t>(number)))
        return;
    const std::u16string_view name = engine.token->attributes.getAt(0)->name.view();
    StrStoreW text;
    // With number 12 and a div tag in XML mode the text starts with [12] and says "should";
    // otherwise it has no prefix outside XML mode and says "must".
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

int ValEngineClass::resolveEndTagKind(int configuredKind, int &misuse)
{
    // The first rule that matches wins. A required end tag (0) written with a slash gives 2 and,
    // outside MathML and SVG, sets misuse to 1. misuse is not reset here, so the caller has to
    // start it at 0 and can collect it over several calls.
    const bool slash = token->attributes.tagFlags & AttNodeListClass::kEmptyElementSlash;
    if (slash && option(optflag::kEmptyElementTags)) {
        if (configuredKind == kEndTagRequired && !isInsideMathOrSvg())
            misuse = 1;
        return kNoEndTag;
    }
    // Reached without a slash, or with one while kEmptyElementTags is off; in the latter case the
    // slash does not change a required or optional kind.
    if (configuredKind == kEndTagOptional && option(optflag::kRequireOptionalEndTags))
        return kEndTagRequired;
    // In XML mode an element without an end tag in the configuration, but written without a slash,
    // may still be closed by one, so 2 becomes 1.
    if (configuredKind == kNoEndTag && !slash)
        return xmlMode ? kEndTagOptional : kNoEndTag;
    return configuredKind;
}

// Needs at least one accepted position and the tag name as attribute 0; both are read without a
// test. The first item sets the starting values, and the later ones can only loosen or flag them.
void ValEngineClass::applyEndTagRequirement()
{
    HtmlTokenClass &tok = *token;
    const StrStoreEx &tagName = tok.attributes.getAt(0)->name;
    TagStoreW &first = *cfg->itemAtPosition(CfgStore::kTagNames, acceptedTagPositions.items()[0]);
    bool ignoreToEndTag = ignoresToEndTag(first);
    int misuse = 0;
    tok.elementKind = static_cast<int8_t>(resolveEndTagKind(configuredEndKind(first), misuse));
    tok.elementFlagA = first.getInt(3) == 1;

    bool warnedKinds = false, warnedIgnore = false;
    // Kinds 0 and 2 from two items give warning 100 and kind 1. A third item then leaves the kind
    // alone, since warnedKinds stops the comparison, but its misuse and property 3 still count.
    for (uint32_t i = 1; i < acceptedTagPositions.count(); ++i) {
        TagStoreW &item = *cfg->itemAtPosition(CfgStore::kTagNames, acceptedTagPositions.items()[i]);
        if (item.getInt(3) == 1)
            tok.elementFlagA = true;
        const int kind = resolveEndTagKind(configuredEndKind(item), misuse);
        if (!warnedKinds && kind != tok.elementKind) {
            printWarning(0, kDifferentEndKindsWarning, nullptr, tagName.getString(), nullptr, 0, 0);
            tok.elementKind = kEndTagOptional;
            warnedKinds = true;
        }
        if (!warnedIgnore && ignoresToEndTag(item) != ignoreToEndTag) {
            printWarning(0, kDifferentIgnoreWarning, nullptr, tagName.getString(), nullptr, 0, 0);
            // Items that disagree switch raw text off, so the element's content is still read as
            // markup.
            ignoreToEndTag = false;
            warnedIgnore = true;
        }
    }

    // Tested after the loop, so the error is posted once however many items report the misuse.
    if (misuse == 1)
        reportEmptyElementShorthand(*this);

    // "<script/>" in SVG or in XML is a whole element: nothing follows it as its text.
    const bool selfClosed = tok.elementKind == kNoEndTag &&
                            (tok.attributes.tagFlags & AttNodeListClass::kEmptyElementSlash) &&
                            (xmlMode || structureInForeignContent());
    // The engine and the tokenizer's scan mode each hold the raw-text state and the end name, so
    // both are set together. The nesting count grows only for vtlignore and drops to 0 for another
    // raw-text element.
    if (ignoreToEndTag && !selfClosed) {
        inRawText = true;
        rawTextEndName = StrStoreW(tagName.view());
        tokenizer.scanMode().rawText = true;
        tokenizer.scanMode().rawTextEndName = rawTextEndName;
        ignoreSectionNesting = tagName.view() == u"vtlignore" ? ignoreSectionNesting + 1 : 0;
        rawTextStartLine = tokenizer.line().lineNum;
    }
}

// --- Message repeat counters

int32_t ValEngineClass::incrementMsgCount(const char16_t *name)
{
    // Null counts under the empty name. The explicit view selects the other overload; passing the
    // pointer on would call this one again.
    return incrementMsgCount(std::u16string_view(name ? name : u""));
}

int32_t ValEngineClass::incrementMsgCountStr(const StrStoreW &name)
{
    return incrementMsgCount(name.view());
}

int32_t ValEngineClass::incrementMsgCount(std::u16string_view name)
{
    // The qualified name is needed: an unqualified call would pick this same overload and recurse
    // without end.
    return CatalogueEngine::incrementMsgCount(name);
}

// --- Check-number gate

bool ValEngineClass::isCheckNumberClear() const
{
    // No positive check number, or no interpreter, means there is nothing to gate. A numbered
    // check without options is held back, and otherwise it passes while its program flag is unset.
    if (checkNumber <= 0 || !interpreter)
        return true;
    if (!options)
        return false;
    return !options->validator.isProgramFlagSet(static_cast<uint32_t>(checkNumber));
}

void ValEngineClass::appendCheckNumberPrefix(StrStoreW &text) const
{
    if (checkNumber >= 1)
        text << u"[" << checkNumber << u"] ";
}

// --- Shared helpers

bool ValEngineClass::isHttpsDocument()
{
    // String 8004 is read only when 8000 is missing or empty. The job flag can make the answer
    // true whatever the address says.
    StrStoreW address;
    if (!jobString(8000, address) || address.isEmpty())
        jobString(8004, address);
    const bool https =
        cc::startsWithNoCase(address.view(), u"https:") || jobFlag(VTL_JF_FLAGS3, VTL_JOB_HTTPS_REQUESTED);
    httpsState = https ? 1 : 0;
    return https;
}

void ValEngineClass::addInternalErrorMessage(int32_t msgId, const StrStoreW &text)
{
    const LocationRecord nowhere;
    postMessage(&programError, postoption::kPost | postoption::kForced, msgId, findingtype::kError, {}, text, &nowhere);
    // postDocumentEndNotes tests this stop bit and then posts no closing notes.
    stateWord |= enginestate::kStop;
}

void ValEngineClass::addCssErrorWcagNote(const MsgClass &cssError)
{
    if (!option(optflag::kAccessibility) || !option(optflag::kWcag20))
        return;
    StrStoreW text;
    text << u"A CSS error was found that may cause ambiguities and inconsistent presentations of the page [A, 4.1.1; "
            u"G134]. Visit "
         << kWcagTechniquesAddress << u"G134 for more information. Details: " << cssError.text;
    addMessage(postbits::kLevelAPost, 2012032600, findingtype::kError, msgcat::kWcag20, text, &cssError.location);
}

void ValEngineClass::noteCssError(const MsgClass &cssError)
{
    addCssErrorWcagNote(cssError);
}

StrStoreW &ValEngineClass::getClassIdText(StrStoreW &out, QzNodeClassW *element, uint32_t flags)
{
    out.clear();
    if (!element || jobFlag(VTL_JF_FLAGS2, VTL_JOB_SKIP_DOCTYPE_SUPPORT_TEST))
        return out;
    StrStoreW collected;
    // Bit 4 asks for both attributes and wins over the others; bit 1 gives the class, bit 2 the
    // id. Class "a" and id "b" give (with class="a", id="b") and a trailing space, so a caller can
    // put more text straight after it.
    if (flags & 4) {
        appendAttributeText(collected, element, u"class");
        appendAttributeText(collected, element, u"id");
    } else if (flags & 1) {
        appendAttributeText(collected, element, u"class");
    } else if (flags & 2) {
        appendAttributeText(collected, element, u"id");
    }
    if (collected.isNotEmpty())
        out << u"(with " << collected << u") ";
    return out;
}

void ValEngineClass::appendAttributeText(StrStoreW &text, QzNodeClassW *element, std::u16string_view attributeName)
{
    if (!element)
        return;
    const StrStoreW name(attributeName);
    const StrStoreW *value = element->getAttributeValueEx(name.getString(), 0x1 | 0x2);
    if (!value || value->isEmpty())
        return;
    if (text.isNotEmpty())
        text << u", ";
    text << attributeName << u"=\"" << *value << u"\"";
}

bool isMultiLength(std::u16string_view text)
{
    // The last character picks the form: "*" and "3*" pass, a percent sign goes to
    // isPercentageText, and the rest must be a plain number. Empty text and a leading minus fail.
    if (text.empty() || text.front() == u'-')
        return false;
    if (text.back() == u'*') {
        if (text.size() == 1)
            return true;
        for (size_t i = 0; i + 1 < text.size(); ++i)
            if (!cc::isAsciiDigit(text[i]))
                return false;
        return true;
    }
    if (text.back() == u'%') {
        const StrStoreW copy(text);
        return isPercentageText(copy.getString(), nullptr, 1);
    }
    size_t i = 0;
    // Leading white space is accepted in the plain form only: " 50" passes, while "50 " and " 3*"
    // fail at the digit test, and white space alone fails too.
    while (i < text.size() &&
           (text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\f' || text[i] == u'\r' || text[i] == u' '))
        ++i;
    if (i == text.size())
        return false;
    for (; i < text.size(); ++i)
        if (!cc::isAsciiDigit(text[i]))
            return false;
    return true;
}

} // namespace vtl
