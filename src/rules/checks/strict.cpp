// What a strict document type forbids: elements (8) and attributes (16) that only the transitional
// HTML 4 and XHTML 1.0 document types allow, and elements (512) and attributes (1024) that the
// declared document type does not allow (XHTML Basic 1.0 and 1.1, XHTML 1.1, the legacy and
// presentational elements and attributes of strict HTML 4.0/4.01 and XHTML 1.0, the presentational
// attributes and target of XHTML 1.1). 8 and 16 give the dispatcher a result: -1 refused, 0 not
// strict or switched off, 1 strict but not HTML 4 or XHTML, 2 reported; 512 and 1024 report each
// name once per document, with what to use instead.
#include "rules/NativeChecks.h"

#include "config/ConfiguredValidator.h"
#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"
#include "core/StringArrayStore.h"
#include "engine/base/CheckView.h"
#include "engine/base/JobClass.h"
#include "engine/base/DocTypeFlags.h"
#include "engine/base/MsgPost.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/values/ValueStrings.h"
#include "language/InterpreterW.h"
#include "messages/MessageCategories.h"
#include "rules/NativeCheckSupport.h"
#include "validators/ElementNames.h"
#include "vantrel/vtl.h"

#include <string_view>

namespace vtl {

namespace {

constexpr int32_t kRefused = -1;
constexpr int32_t kNotStrict = 0;
// Also what checkTransitionalAttribute() returns when it cannot get a usable attribute index.
constexpr int32_t kOtherStrict = 1;
constexpr int32_t kReported = 2;

// The gates the two checks share after their program-type test.
int32_t strictGate(const InterpreterW &in, int32_t flag)
{
    // Tests run from the general to the special: not strict or switched off, then strict but of
    // another family. kReported from here only means that the caller should go on and post;
    // nothing has been posted yet. The flag is the number that the message shows in brackets, 77
    // or 84.
    const uint32_t docType = docTypeFlags(in);
    if (!(docType & doctype::kStrict) || !isProgramFlagSet(in, flag))
        return kNotStrict;
    if (!(docType & (doctype::kHtml40 | doctype::kXhtml)))
        return kOtherStrict;
    return kReported;
}

bool refuseProgramType(InterpreterW &in, ErrorStoreW &error, int32_t allowed, const char16_t *name)
{
    return !checkProgramType(in, error, allowed, name);
}

// The suggested DOCTYPE and, with extended messages, where the editor adds it.
void appendTransitionalDoctype(InterpreterW &in, ErrorStoreW &error, StrStoreW &text)
{
    text << u"For example, you may want to use the HTML 4.01 transitional DOCTYPE: <!DOCTYPE HTML PUBLIC \""
         << u"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">.";
    StrStoreW editor;
    getValueString(in, error, editor, 7);
    text << editor;
}

} // namespace

int32_t checkTransitionalElement(InterpreterW &in, ErrorStoreW *error, int32_t)
{
    // Unlike the checks further down, which use a store of their own when given none, a null error
    // store is refused here. An error already set also stops the check before any message is
    // built.
    if (!error || error->hasError() || refuseProgramType(in, *error, progtype::kStartTag, u"runProgram(8)"))
        return kRefused;
    const int32_t gate = strictGate(in, 77);
    // Every result other than kReported is already the final answer for the dispatcher and is
    // passed on unchanged.
    if (gate != kReported)
        return gate;
    StrStoreW text;
    text << u"[77] You've used the \"" << getTagName(in, *error)
         << u"\" element. This element cannot be used because this document uses a strict DOCTYPE that doesn't "
            u"allow this element. Consider eliminating this element and using CSS instead (if appropriate) or using "
            u"a different DOCTYPE declaration that allows this element, such as a transitional instead of a strict "
            u"DOCTYPE. ";
    appendTransitionalDoctype(in, *error, text);
    LocationRecord where;
    directMessageLocation(in, where);
    addMessageNamedCatChars(in, error, native::kShow, 2002071600, findingtype::kWarning, nullptr, text, &where);
    return kReported;
}

int32_t checkTransitionalAttribute(InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (!error || error->hasError() || refuseProgramType(in, *error, progtype::kAttribute, u"runProgram(16)"))
        return kRefused;
    const int32_t gate = strictGate(in, 84);
    if (gate != kReported)
        return gate;
    const int32_t index = getValueInt(in, *error, 21);
    // Attribute indexes start at 1, so anything lower names no attribute. The check then ends
    // without a message, before the index is used for the name.
    if (error->hasError() || index < 1)
        return kOtherStrict;
    StrStoreW text;
    text << u"[84] You've used the \"" << getAttName(in, *error, index)
         << u"\" attribute. This attribute cannot be used with the \"" << getTagName(in, *error)
         << u"\" element because this document uses a strict DOCTYPE that doesn't allow this attribute. Consider "
            u"eliminating this element and using CSS instead (if appropriate) or using a different DOCTYPE "
            u"declaration that allows this attribute, such as a transitional instead of a strict DOCTYPE. ";
    appendTransitionalDoctype(in, *error, text);
    LocationRecord where;
    // If the node list is absent or the index is beyond it, the message is still posted, with the
    // location left at its default.
    if (AttNodeListClass *nodes = currentTagNodes(in); nodes && index < static_cast<int32_t>(nodes->nodeCount))
        nodes->getAt(index)->name.getStartLocation(where);
    addMessageNamedCatChars(in, error, native::kShow, 2002071601, findingtype::kWarning, nullptr, text, &where);
    return kReported;
}

using cc::equalsNoCase;
using cc::startsWithNoCase;

namespace {

// A list of what is allowed: checkDocTypeElement() reports an element that is not in it, unknown
// names included. This is the reverse of kStrictNotAllowedElementNames, so leaving a name out here
// causes a false report.
constexpr std::u16string_view kXhtmlBasic10ElementNames[] = {
    u"span",    u"a",       u"p",          u"img",    u"body",   u"head",     u"html",    u"title", u"abbr",
    u"acronym", u"address", u"blockquote", u"br",     u"cite",   u"code",     u"dfn",     u"div",   u"em",
    u"h1",      u"h2",      u"h3",         u"h4",     u"h5",     u"h6",       u"kbd",     u"pre",   u"q",
    u"samp",    u"strong",  u"var",        u"dl",     u"dt",     u"dd",       u"ol",      u"ul",    u"li",
    u"form",    u"input",   u"label",      u"select", u"option", u"textarea", u"caption", u"table", u"td",
    u"th",      u"tr",      u"object",     u"param",  u"meta",   u"link",     u"base"};
// The count catches a name lost or added by accident. Change it together with the list.
static_assert(std::size(kXhtmlBasic10ElementNames) == 52);

// Holds the 52 names of the 1.0 list and 15 more, such as button, fieldset, b, script and style,
// which makes 67. A name added to the shorter list most likely belongs here too.
constexpr std::u16string_view kXhtmlBasic11ElementNames[] = {
    u"span",     u"a",        u"p",          u"img",   u"body",  u"head",   u"html",   u"title",    u"abbr",
    u"acronym",  u"address",  u"blockquote", u"br",    u"cite",  u"code",   u"dfn",    u"div",      u"em",
    u"h1",       u"h2",       u"h3",         u"h4",    u"h5",    u"h6",     u"kbd",    u"pre",      u"q",
    u"samp",     u"strong",   u"var",        u"dl",    u"dt",    u"dd",     u"ol",     u"ul",       u"li",
    u"button",   u"fieldset", u"form",       u"input", u"label", u"legend", u"select", u"optgroup", u"option",
    u"textarea", u"caption",  u"table",      u"td",    u"th",    u"tr",     u"object", u"param",    u"b",
    u"big",      u"hr",       u"i",          u"small", u"sub",   u"sup",    u"tt",     u"meta",     u"link",
    u"base",     u"script",   u"noscript",   u"style"};
static_assert(std::size(kXhtmlBasic11ElementNames) == 67);

// A list of what is refused, shared by the strict HTML 4 and strict XHTML 1.0 branches. Names that
// are not in it pass without a message, even if no document type knows them.
constexpr std::u16string_view kStrictNotAllowedElementNames[] = {
    u"applet", u"basefont", u"bgsound", u"blink",  u"center",  u"comment",  u"dir",     u"embed",     u"font",
    u"frame",  u"frameset", u"iframe",  u"ilayer", u"isindex", u"keygen",   u"layer",   u"listing",   u"marquee",
    u"menu",   u"multicol", u"nextid",  u"nobr",   u"noembed", u"noframes", u"nolayer", u"plaintext", u"s",
    u"server", u"sound",    u"spacer",  u"strike", u"u",       u"wbr",      u"window",  u"wml",       u"xmp"};
static_assert(std::size(kStrictNotAllowedElementNames) == 36);

constexpr char16_t kStyleSheetsInstead[] = u"Style sheets should be used instead of this element.";

// Appends one piece of advice at most and nothing for a name it does not know. Each text ends
// without a trailing space, which getDocTypeLeniencyAdvice() relies on to see whether anything was
// added.
void appendElementAdvice(StrStoreW &advice, std::u16string_view tag, uint32_t flags)
{
    auto css = [&advice](const char16_t *property) {
        advice << kStyleSheetsInstead << u" Consider the CSS \"" << property << u"\" instead.";
    };
    if (equalsNoCase(tag, u"b"))
        css(u"font-weight: bold");
    else if (equalsNoCase(tag, u"big"))
        css(u"font-size: larger");
    else if (equalsNoCase(tag, u"small"))
        css(u"font-size: smaller");
    else if (equalsNoCase(tag, u"i"))
        css(u"font-style: italic");
    else if (equalsNoCase(tag, u"style") && (flags & kLeniencyStyleAndScriptAdvice))
        advice << u"Use external style sheets instead. Use the \"link\" element to include them.";
    else if (equalsNoCase(tag, u"script") && (flags & kLeniencyStyleAndScriptAdvice))
        advice << u"Usually small devices have limited memory and CPU power so execution of scripts may not be "
                  u"supported. An XHTML Basic document should be usable even if scripts are not executed.";
    else if (equalsNoCase(tag, u"font") || equalsNoCase(tag, u"center") || equalsNoCase(tag, u"s") ||
             equalsNoCase(tag, u"strike") || equalsNoCase(tag, u"u") || equalsNoCase(tag, u"basefont"))
        advice << kStyleSheetsInstead;
    else if (equalsNoCase(tag, u"applet"))
        advice << u"Consider using the \"object\" element instead.";
    else if (equalsNoCase(tag, u"dir") || equalsNoCase(tag, u"menu"))
        advice << u"Consider using the \"ul\" (unordered list) element instead.";
    else if (equalsNoCase(tag, u"isindex"))
        advice << u"Consider using the \"input\" element instead.";
}

// One row for each kind of document type. The number serves twice, as the program flag that
// switches the check on and as the bracketed number in the message. The marker suffix keeps the
// kinds apart in the symbol table.
struct ElementBranch {
    int32_t number;
    const char16_t *markerSuffix;
    int32_t category;
    int32_t msgId;
    uint32_t adviceFlags;
};

// The only row that asks for the style and script advice. Under the other rows those two elements
// get just the general note on document types.
constexpr ElementBranch kXhtmlBasicBranch{101, u"xhtmlbasicnotallowedmsgdisplayed", msgcat::kXhtmlBasicCompat,
                                          2002071606, kLeniencyStyleAndScriptAdvice};
constexpr ElementBranch kXhtml11Branch{74, u"xhtml11notallowedmsgdisplayed", msgcat::kXhtml11Compat, 2002071607, 0};
constexpr ElementBranch kStrictHtml4Branch{76, u"html4strictnotallowedmsgdisplayed", msgcat::kHtml40Compat, 2002071608,
                                           0};
// The id is -1 because this kind has no general one; checkDocTypeElement() puts a specific id in
// its place for iframe.
constexpr ElementBranch kStrictXhtml10Branch{83, u"xhtml10strictnotallowedmsgdisplayed", msgcat::kXhtml10Compat, -1, 0};

// A marker variable named for the tag: made when missing (true), or already there (false).
bool takeMarker(InterpreterW &in, const StrStoreW &name)
{
    // The variable's existence is what counts, and the value 1 is never read here. Testing and
    // setting in one call makes the first caller the only one to get true until the variable is
    // removed again.
    if (!in.symbols.lacksVariable(name.view()))
        return false;
    in.symbols.setIntValue(name.getString(), 1);
    return true;
}

} // namespace

int32_t getDocTypeLeniencyAdvice(InterpreterW &in, ErrorStoreW *error, std::u16string_view tag, StrStoreW *advice,
                                 int32_t mode, uint32_t flags)
{
    // The result is -1 only for a null target. With a mode other than 1 it returns 0 and leaves
    // the target's old contents alone, while mode 1 replaces them.
    if (!advice)
        return -1;
    if (mode != 1)
        return 0;
    advice->clear();
    *advice << u" ";
    appendElementAdvice(*advice, tag, flags);
    // The space written first keeps the text from being empty, so back() is valid. It also shows
    // whether advice was added: after "... instead." a separating space is needed, but if the text
    // is still " " a second one would double it.
    if (advice->view().back() != u' ')
        *advice << u" ";
    *advice
        << u"Note that you may want to consider using a different DOCTYPE declaration that is more lenient and "
           u"allows more elements, such as an HTML5 or HTML 4.01 transitional DOCTYPE. For example, you may want to "
           u"use the HTML5 DOCTYPE: <!DOCTYPE html>.";
    ErrorStoreW own;
    StrStoreW editor;
    getValueString(in, error ? *error : own, editor, 7);
    *advice << editor;
    return 0;
}

// Picks one branch from the document type, tests the tag name against that branch's list, builds
// the advice, and then takes the marker. Only the first offending element of each name gets past
// the marker and is posted. The marker comes after the list test, so allowed elements leave no
// variables behind.
void checkDocTypeElement(InterpreterW &in, ErrorStoreW *error)
{
    const uint32_t flags = docTypeFlags(in);
    if (flags & doctype::kHtml5OrNone)
        return;
    const ElementBranch *branch = nullptr;
    // The order decides when several flags are set: Basic comes before XHTML 1.1, and both come
    // before the strict types. For the last two, both bits of the pair must be present, so a
    // transitional HTML 4 document picks no branch.
    if (flags & doctype::kXhtmlBasic)
        branch = &kXhtmlBasicBranch;
    else if (flags & doctype::kXhtml11)
        branch = &kXhtml11Branch;
    else if ((flags & (doctype::kHtml40 | doctype::kStrict)) == (doctype::kHtml40 | doctype::kStrict))
        branch = &kStrictHtml4Branch;
    else if ((flags & (doctype::kXhtml10 | doctype::kStrict)) == (doctype::kXhtml10 | doctype::kStrict))
        branch = &kStrictXhtml10Branch;
    // Only the chosen branch's own flag is asked. When it is off the check ends, and no later
    // branch is tried in its place.
    if (!branch || !isProgramFlagSet(in, branch->number))
        return;

    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    const StrStoreW &tag = getTagName(in, status);
    // Without the tag's name (a refused program type, or an earlier error) nothing is reported.
    if (status.hasError())
        return;
    const std::u16string_view name = tag.view();
    bool report = false;
    if (branch == &kXhtmlBasicBranch) {
        // A Basic document type flagged as neither 1.0 nor 1.1 has no list to compare with, so
        // report stays false.
        if (flags & doctype::kXhtmlBasic10)
            report = !inNameList(kXhtmlBasic10ElementNames, name);
        else if (flags & doctype::kXhtmlBasic11)
            report = !inNameList(kXhtmlBasic11ElementNames, name);
    } else if (branch == &kXhtml11Branch) {
        report = !isXhtml11ElementName(name);
    } else {
        report = inNameList(kStrictNotAllowedElementNames, name);
    }
    if (!report)
        return;

    StrStoreW advice;
    getDocTypeLeniencyAdvice(in, &status, name, &advice, 1, branch->adviceFlags);
    // The variable name is the tag followed by the suffix. For font in strict HTML 4 it is
    // "fonthtml4strictnotallowedmsgdisplayed", and the next font element finds it and is skipped.
    // The attribute check uses other suffixes, so an element and its attributes do not silence
    // each other.
    StrStoreW marker(tag);
    marker << branch->markerSuffix;
    if (!takeMarker(in, marker))
        return;

    StrStoreW text;
    text << u"[" << branch->number << u"] The \"" << tag << u"\" element should not be used in ";
    if (branch == &kXhtmlBasicBranch) {
        StrStoreW typeName;
        getValueString(in, status, typeName, 15);
        text << typeName << u" document.";
    } else if (branch == &kXhtml11Branch) {
        text << u"an XHTML 1.1 document.";
    } else if (branch == &kStrictHtml4Branch) {
        text << u"a strict HTML 4.0/4.01 document.";
    } else {
        text << u"a strict XHTML 1.0 document.";
    }
    text << advice;

    int32_t msgId = branch->msgId;
    // iframe is the one element with an id of its own in strict XHTML 1.0. Others keep the -1 of
    // the branch.
    if (branch == &kStrictXhtml10Branch && equalsNoCase(name, u"iframe"))
        msgId = 2007092000;
    LocationRecord where;
    getAttLocationByIndex(in, where, status, 0, 0, nullptr);
    postNative(in, &status, native::kShow, msgId, findingtype::kError, branch->category, text, &where);
}

namespace {

// What an element's message adds after its list.
enum class Extra { None, CssForPresent, TextAlign, TableAdvice, CellAdvice, ScriptLanguage };

// A name list ends with an empty name; null: the element is not looked at in that mode.
using NameList = const char16_t *const *;

// byMode is indexed by the result of modeOf(): 0 for XHTML 1.1, 1 for strict HTML 4, 2 for strict
// XHTML 1.0. The same list is used both to find an offending attribute and to word the message.
struct AttributeEntry {
    std::u16string_view element;
    NameList byMode[3];
    Extra extra;
};

// The closing empty string is required: listHolds() walks until it meets one and would run past
// the array without it.
constexpr const char16_t *kNameTarget[] = {u"name", u"target", u""};
constexpr const char16_t *kTarget[] = {u"target", u""};
constexpr const char16_t *kName[] = {u"name", u""};
constexpr const char16_t *kAppletX11[] = {u"align", u"name", u"hspace", u"vspace", u""};
// Differs from kAppletX11 only in leaving out name, which is therefore reported on applet in XHTML
// 1.1 but in neither strict type.
constexpr const char16_t *kAppletStrict[] = {u"align", u"hspace", u"vspace", u""};
constexpr const char16_t *kBody[] = {u"align",  u"alink",        u"background", u"bgcolor",      u"bgproperties",
                                     u"credit", u"height",       u"leftmargin", u"marginheight", u"marginwidth",
                                     u"nowrap", u"instructions", u"link",       u"logo",         u"scroll",
                                     u"text",   u"topmargin",    u"vlink",      u"width",        u""};
constexpr const char16_t *kAlignValign[] = {u"align", u"valign", u""};
constexpr const char16_t *kAlign[] = {u"align", u""};
constexpr const char16_t *kCompact[] = {u"compact", u""};
constexpr const char16_t *kHr[] = {u"align", u"color", u"noshade", u"size", u"width", u""};
constexpr const char16_t *kScroll[] = {u"scroll", u""};
constexpr const char16_t *kImgNamed[] = {u"align", u"border", u"name", u"hspace", u"vspace", u""};
// The strict HTML 4 list lacks name, which the other two modes report on img.
constexpr const char16_t *kImgStrictHtml4[] = {u"align", u"border", u"hspace", u"vspace", u""};
constexpr const char16_t *kTypeValue[] = {u"type", u"value", u""};
constexpr const char16_t *kObject[] = {u"align", u"border", u"hspace", u"vspace", u""};
constexpr const char16_t *kOl[] = {u"compact", u"start", u"type", u""};
constexpr const char16_t *kWidth[] = {u"width", u""};
constexpr const char16_t *kLanguage[] = {u"language", u""};
constexpr const char16_t *kTable[] = {
    u"align",  u"bgcolor", u"bordercolor", u"bordercolorlight", u"bordercolordark", u"height", u"hspace",
    u"vspace", u""};
constexpr const char16_t *kCell[] = {u"background",       u"bgcolor",         u"bordercolor",
                                     u"bordercolorlight", u"bordercolordark", u"height",
                                     u"nowrap",           u"width",           u""};
constexpr const char16_t *kRow[] = {u"background",       u"bgcolor",         u"bordercolor",
                                    u"bordercolorlight", u"bordercolordark", u""};
constexpr const char16_t *kCompactType[] = {u"compact", u"type", u""};

// Each element may appear once, since the lookup does not stop at a match and a later row would
// win. The columns follow modeOf(). For map, the row {kName, nullptr, nullptr} means that name is
// reported in XHTML 1.1 and the element is not looked at in the strict types.
constexpr AttributeEntry kStrictNotAllowedAttributeTable[] = {
    {u"a", {kNameTarget, kTarget, kTarget}, Extra::None},
    {u"applet", {kAppletX11, kAppletStrict, kAppletStrict}, Extra::CssForPresent},
    {u"area", {kTarget, kTarget, kTarget}, Extra::None},
    {u"base", {kTarget, kTarget, kTarget}, Extra::None},
    {u"body", {kBody, kBody, kBody}, Extra::CssForPresent},
    {u"caption", {kAlignValign, kAlignValign, kAlignValign}, Extra::None},
    {u"div", {kAlign, kAlign, kAlign}, Extra::TextAlign},
    {u"dl", {kCompact, kCompact, kCompact}, Extra::None},
    {u"form", {kNameTarget, kTarget, kNameTarget}, Extra::None},
    {u"frame", {kName, nullptr, nullptr}, Extra::None},
    {u"h1", {kAlign, kAlign, kAlign}, Extra::TextAlign},
    {u"h2", {kAlign, kAlign, kAlign}, Extra::TextAlign},
    {u"h3", {kAlign, kAlign, kAlign}, Extra::TextAlign},
    {u"h4", {kAlign, kAlign, kAlign}, Extra::TextAlign},
    {u"h5", {kAlign, kAlign, kAlign}, Extra::TextAlign},
    {u"h6", {kAlign, kAlign, kAlign}, Extra::TextAlign},
    {u"hr", {kHr, kHr, kHr}, Extra::None},
    {u"html", {kScroll, kScroll, kScroll}, Extra::None},
    {u"iframe", {kName, nullptr, nullptr}, Extra::None},
    {u"img", {kImgNamed, kImgStrictHtml4, kImgNamed}, Extra::CssForPresent},
    {u"legend", {kAlign, kAlign, kAlign}, Extra::None},
    {u"li", {kTypeValue, kTypeValue, kTypeValue}, Extra::None},
    {u"link", {kTarget, kTarget, kTarget}, Extra::None},
    {u"map", {kName, nullptr, nullptr}, Extra::None},
    {u"object", {kObject, kObject, kObject}, Extra::CssForPresent},
    {u"ol", {kOl, kOl, kOl}, Extra::None},
    {u"p", {kAlign, kAlign, kAlign}, Extra::TextAlign},
    {u"pre", {kWidth, kWidth, kWidth}, Extra::None},
    {u"script", {kLanguage, kLanguage, kLanguage}, Extra::ScriptLanguage},
    {u"table", {kTable, kTable, kTable}, Extra::TableAdvice},
    {u"td", {kCell, kCell, kCell}, Extra::CellAdvice},
    {u"th", {kCell, kCell, kCell}, Extra::CellAdvice},
    {u"tr", {kRow, kRow, kRow}, Extra::CellAdvice},
    {u"ul", {kCompactType, kCompactType, kCompactType}, Extra::None},
};

// The wording and bookkeeping of one mode. As with the element branches, the number is both the
// program flag and the bracketed number in the message.
struct AttributeMode {
    int32_t number;
    const char16_t *documentName;
    int32_t category;
    const char16_t *markerSuffix;
};

// The rows must stay in the order of modeOf(), which is also the column order of byMode. Message
// ids are computed as a base plus the mode, so a reordering would shift those too.
constexpr AttributeMode kAttributeModes[3] = {
    {80, u"XHTML 1.1", msgcat::kXhtml11Compat, u"xhtml11notallowedattmsgdisplayed"},
    {81, u"strict HTML 4.0/4.01", msgcat::kHtml40Compat, u"html4strictnotallowedattmsgdisplayed"},
    {82, u"strict XHTML 1.0", msgcat::kXhtml10Compat, u"xhtml10strictnotallowedattmsgdisplayed"},
};

// The mode (0 to 2) of the document, or -1 when none applies.
int modeOf(const InterpreterW &in)
{
    const uint32_t flags = docTypeFlags(in);
    constexpr uint32_t kStrictHtml4 = doctype::kHtml40 | doctype::kStrict;
    constexpr uint32_t kStrictXhtml10 = doctype::kXhtml10 | doctype::kStrict;
    // The flag is part of each condition, so a mode that is switched off does not end the search
    // and the later ones are still tried. The element check behaves differently: it settles on a
    // branch first and then asks for its flag.
    if ((flags & doctype::kXhtml11) && isProgramFlagSet(in, 80))
        return 0;
    // Comparing with the whole mask demands both bits. A plain non-zero test would also accept a
    // transitional HTML 4 document, or a strict one of another family.
    if ((flags & kStrictHtml4) == kStrictHtml4 && isProgramFlagSet(in, 81))
        return 1;
    if ((flags & kStrictXhtml10) == kStrictXhtml10 && isProgramFlagSet(in, 82))
        return 2;
    return -1;
}

bool listHolds(NameList names, std::u16string_view name)
{
    // Ends at the empty name and also at a null entry.
    for (; *names && **names; ++names)
        if (equalsNoCase(*names, name))
            return true;
    return false;
}

void appendValueString(InterpreterW &in, ErrorStoreW &status, StrStoreW &text, int32_t number)
{
    StrStoreW part;
    getValueString(in, status, part, number);
    text << part;
}

// The message-ID configuration does not switch the id off.
bool messageIdInUse(CheckView view, int32_t msgId)
{
    ConfiguredValidator *validator = view.checksDocument() ? view.jobArgs().config : nullptr;
    // Starts as "in use", so the id counts as enabled when the view checks no document or there is
    // no configuration to ask.
    int32_t value = 1;
    if (validator)
        validator->getInteger2(VTL_VI2_MESSAGE_ENABLED_IN_USE, msgId, value);
    return value != 0;
}

} // namespace

// Finds the mode and the element's row, looks for an attribute from that row's list, and gathers
// the advice. It then takes the marker, settles the message id and posts. The marker is taken per
// tag and mode, not per attribute, so one message stands for all of the element's listed
// attributes.
void checkDocTypeAttributes(CheckView view, InterpreterW &in, ErrorStoreW *error)
{
    const int mode = modeOf(in);
    if (mode < 0)
        return;
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    const StrStoreW &tagName = getTagName(in, status);
    if (status.hasError())
        return;
    const StrStoreW tag(tagName);
    const AttributeEntry *entry = nullptr;
    for (const AttributeEntry &candidate : kStrictNotAllowedAttributeTable)
        if (equalsNoCase(candidate.element, tag.view()))
            entry = &candidate;
    // Either the element has no row at all or it has none for this mode, such as iframe outside
    // XHTML 1.1.
    if (!entry || !entry->byMode[mode])
        return;
    const NameList names = entry->byMode[mode];
    // The result is used as the index of an attribute found on the tag, and below 1 there is none
    // to report. It is kept because the message points at that attribute.
    const int32_t first = requireOneAttribute(in, status, 0, 8, names, nullptr);
    if (first < 1 || status.hasError())
        return;

    StrStoreW extra;
    switch (entry->extra) {
    case Extra::CssForPresent: getCSSAdviceForTagAttributes(in, status, extra, names, nullptr); break;
    case Extra::TextAlign: appendValueString(in, status, extra, 18); break;
    case Extra::TableAdvice:
        appendValueString(in, status, extra, 16);
        appendValueString(in, status, extra, 17);
        break;
    case Extra::CellAdvice:
        appendValueString(in, status, extra, 20);
        appendValueString(in, status, extra, 17);
        break;
    case Extra::ScriptLanguage:
        // The attribute's name is fetched through its index, so the advice quotes it as
        // getAttName() gives it and not from the table.
        if (const int32_t language = getAttIndex(in, status, u"language"); language >= 1)
            extra << u" Instead of the \"" << getAttName(in, status, language)
                  << u"\" attribute, the \"type\" attribute should be used. Example: type=\"text/javascript\".";
        break;
    case Extra::None: break;
    }

    const AttributeMode &info = kAttributeModes[mode];
    StrStoreW marker(tag);
    marker << info.markerSuffix;
    if (!takeMarker(in, marker))
        return;

    // Only a, form and uses of target have ids that depend on the mode. For a they run from
    // 2007092002 to 2007092004, and for form from 2007092005 to 2007092007. Everything else keeps
    // -1.
    int32_t msgId = -1;
    if (equalsNoCase(tag.view(), u"a"))
        msgId = 2007092002 + mode;
    else if (equalsNoCase(tag.view(), u"form"))
        msgId = 2007092005 + mode;
    // This overrides the ids set just above: an anchor with target in strict HTML 4 (mode 1) gets
    // 2009111801, not 2007092003. The list is asked first so that a target on an element whose row
    // does not name it changes nothing.
    if (listHolds(names, u"target") && getAttIndex(in, status, u"target") >= 1) {
        extra << u" Note: There is no standards-based substitute for the \"target\" attribute for this document "
                 u"type. If this functionality is required then consider using a document type that supports it "
                 u"(such as XHTML 1.0 transitional, HTML 4.0 transitional, or HTML5).";
        msgId = 2009111800 + mode;
    }

    StringArrayStore list;
    // The message names every attribute of the list, not only those present on the tag. That suits
    // a message shown once, as it also covers later tags of the same name.
    list.addList(names);
    StrStoreW quoted;
    list.joinAsList(quoted, StringArrayStore::kListAnd);
    const std::u16string_view documentName = info.documentName;
    // Gives "an XHTML 1.1 document" but "a strict XHTML 1.0 document", because only a name that
    // begins with XHTML takes the longer article.
    const char16_t *article = startsWithNoCase(documentName, u"xhtml") ? u"n" : u"";

    StrStoreW text;
    text << u"[" << info.number << u"] ";
    // A list of one name gets the singular sentence, for example the target of area. Longer lists
    // are put at the end of the plural one.
    if (list.inarray == 1)
        text << u"The " << quoted << u" attribute may not be used with the \"" << tag << u"\" element in a" << article
             << u" " << documentName << u" document.";
    else
        text << u"The following attributes may not be used with the \"" << tag << u"\" element in a" << article << u" "
             << documentName << u" document: " << quoted << u".";
    text << extra << u" " << sharedNoteText(phrase::kShownOnlyOnce);

    LocationRecord where;
    if (AttNodeListClass *nodes = currentTagNodes(in))
        nodes->getAt(first)->name.getStartLocation(where);
    // An id below 1 cannot be looked up in the configuration, so such a message is posted
    // directly. If the id is switched off, the marker is given back: an anchor with target may be
    // silenced under 2009111800, and a later anchor with only a name in XHTML 1.1 can still be
    // reported under 2007092002.
    if (msgId < 1 || messageIdInUse(view, msgId))
        postNative(in, &status, native::kShow, msgId, findingtype::kError, info.category, text, &where);
    else
        in.symbols.removeValue(marker.view());
}

} // namespace vtl
