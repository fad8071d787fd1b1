// Where text may stand (1) and block-level elements closed inside an element that may not hold
// them (2), with the nesting report and the area-coordinates advice that other checks share.
#include "rules/NativeChecks.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"
#include "engine/base/CheckView.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/base/DocTypeFlags.h"
#include "engine/base/MsgPost.h"
#include "engine/base/StructureStoreW.h"
#include "language/InterpreterW.h"
#include "rules/NativeCheckSupport.h"
#include "rules/NestingAdvice.h"

#include <string_view>

namespace vtl {

namespace {

// The same number opens the warning text as "[42] ". The flag silences only the "menu" and "dir"
// warnings; "ul" and "ol" are reported without asking for it.
constexpr int32_t kMenuDirFlag = 42;
// Gates the whole of checkBlockPlacement, and its number opens the nesting report as "[56] ".
constexpr int32_t kBlockInsideFlag = 56;
constexpr int32_t kStrictTextId = 2002072201;
constexpr int32_t kNestingId = 2002071612;
// The callers here post nothing of their own after a kEnforce call. After a kAsk call they look at
// the result and word the warning themselves.
constexpr uint32_t kEnforce = 0x1;
constexpr uint32_t kAsk = 0x0;
// checkTextInSection: post, and only for text.
constexpr uint32_t kSectionTextFlags = 0x3;
// checkTagUsed: the closed element is the section; 0x80 and 0x200 leave the name found and the
// section's line behind for the report.
constexpr uint32_t kClosedSection = 0x2;
// 0x382 is 0x200 + 0x100 + 0x80 + 0x2, so it still holds the kClosedSection bit and asks about the
// same element as the first, plain call.
constexpr uint32_t kClosedSectionReport = 0x382;

// documenttype values.
constexpr int32_t kSmil = 1;
// With this value checkTextPlacement accepts text anywhere.
constexpr int32_t kNoTextCheck = 2;
constexpr int32_t kWml = 3;
constexpr int32_t kTextInserter = 5;

// Walked by a range-for, which knows the array's length, so unlike the lists below it must not end
// in nullptr: a null entry would be handed to the name comparison. "rb", "rp" and "rt" are not
// listed and are left to kRubyRange.
const char16_t *const kTextContainers[] = {
    u"a",      u"abbr",   u"acronym",  u"address",  u"annotation", u"area",     u"audio",    u"b",       u"bdi",
    u"bdo",    u"big",    u"br",       u"button",   u"canvas",     u"caption",  u"cbytes",   u"ci",      u"cite",
    u"cn",     u"code",   u"cs",       u"csymbol",  u"data",       u"datalist", u"dd",       u"del",     u"dfn",
    u"div",    u"dt",     u"em",       u"embed",    u"fieldset",   u"h1",       u"h2",       u"h3",      u"h4",
    u"h5",     u"h6",     u"i",        u"iframe",   u"img",        u"input",    u"ins",      u"kbd",     u"label",
    u"legend", u"li",     u"link",     u"map",      u"mark",       u"marquee",  u"math",     u"meta",    u"meter",
    u"mi",     u"mn",     u"mo",       u"ms",       u"mtext",      u"nav",      u"noscript", u"object",  u"option",
    u"output", u"p",      u"picture",  u"pre",      u"progress",   u"q",        u"ruby",     u"s",       u"samp",
    u"script", u"select", u"slot",     u"small",    u"span",       u"strong",   u"sub",      u"summary", u"sup",
    u"svg",    u"td",     u"template", u"textarea", u"th",         u"time",     u"title",    u"u",       u"var",
    u"video",  u"wbr"};

// Range lists: the outer element, then the elements inside it that may hold the text.
const char16_t *const kSmilRange[] = {u"smil", u"layout", nullptr};
// Four sections side by side, not an outer element with its text holders: this list goes to
// checkTextInSection instead of checkRange.
const char16_t *const kWmlSections[] = {u"do", u"go", u"onevent", u"template", nullptr};
const char16_t *const kWmlSelectRange[] = {u"select", u"option", nullptr};
const char16_t *const kWmlTableRange[] = {u"table", u"td", nullptr};
const char16_t *const kWmlCardRange[] = {u"wml", u"p", u"pre", nullptr};
const char16_t *const kRubyRange[] = {u"ruby", u"rb", u"rp", u"rt", nullptr};
const char16_t *const kMathRange[] = {u"math", u"annotation", u"cbytes", u"ci", u"cn",    u"cs",  u"csymbol",
                                      u"mi",   u"mn",         u"mo",     u"ms", u"mtext", nullptr};
// The first name of a list range is also printed: postListWarning gets range[0] as the element
// name, so the outer element has to stay first.
const char16_t *const kUlRange[] = {u"ul", u"li", nullptr};
const char16_t *const kOlRange[] = {u"ol", u"li", nullptr};
const char16_t *const kMenuRange[] = {u"menu", u"li", nullptr};
const char16_t *const kDirRange[] = {u"dir", u"li", nullptr};
const char16_t *const kDlRange[] = {u"dl", u"dt", u"dd", nullptr};
const char16_t *const kTableRange[] = {u"table", u"td", u"th", u"caption", nullptr};
const char16_t *const kHeadRange[] = {u"head", u"title", nullptr};
// "html" spans the whole document, so this range is asked last, after the narrower ones have had
// their chance to end the check. "head" may stand here as a holder because kHeadRange has been
// tested by then.
const char16_t *const kDocumentRange[] = {u"html", u"body", u"head", u"noframes", nullptr};

// In the order of the reports.
const char16_t *const kBlockLevelNames[] = {u"address",  u"blockquote", u"center",  u"dir",   u"div",      u"dl",
                                            u"fieldset", u"form",       u"h1",      u"h2",    u"h3",       u"h4",
                                            u"h5",       u"h6",         u"isindex", u"menu",  u"noframes", u"noscript",
                                            u"ol",       u"p",          u"pre",     u"table", u"ul",       nullptr};

bool isTextContainer(std::u16string_view name)
{
    for (const char16_t *container : kTextContainers)
        if (cc::equalsNoCase(name, container))
            return true;
    return false;
}

// A string is read as a decimal number, a double truncated; anything else is HTML (0).
int32_t documentType(InterpreterW &in)
{
    // The record is used without a null test, which relies on findOrAdd supplying one even when no
    // program has set the variable.
    SymbolRecord *record = in.symbols.findOrAdd(u"documenttype");
    const VariableStore &value = record->value;
    if (value.isInt() || value.isString() || value.type() == VariableStore::kDouble)
        return value.readInt();
    return 0;
}

// Text directly in a list element: the warning goes straight to the store.
void postListWarning(InterpreterW &in, const char16_t *list, bool numbered)
{
    StrStoreW text;
    if (numbered)
        text << u"[42] ";
    text << u"Text was found in " << getIndefiniteArticle(list) << u" \"" << list
         << u"\" element. Text in this element should be contained in an \"li\" element even though some browsers may "
            u"render this text without an \"li\" element. Some browsers may not even render this text at all.";
    addDirectMessage(in, true, text);
}

// The old list kinds: a hit on the list (1) is reported while flag 42 is set; any other hit
// ends the check as well. True when the check ends here.
bool checkOldList(InterpreterW &in, ErrorStoreW &error, const char16_t *const *range)
{
    // kAsk leaves the wording to this function. A result of 1 means the text stands in the list
    // itself, while another nonzero result ends the check without a warning.
    const int32_t found = checkRange(in, error, kAsk, range);
    if (found == 0)
        return false;
    // With flag 42 clear, a result of 1 posts nothing but still returns true, so the later ranges
    // are not consulted for text already placed in this list.
    if (found == 1 && isProgramFlagSet(in, kMenuDirFlag))
        postListWarning(in, range[0], true);
    return true;
}

// Both pointers may be null. Without a current element the sentence that names the container is
// left out; with "body" it reads: Text cannot be directly contained in "body".
void postStrictTextError(InterpreterW &in, ErrorStoreW *status, const QzNodeClassW *current)
{
    StrStoreW text(u"HTML 4 Strict, XHTML 1.0 Strict, XHTML 1.1, and XHTML Basic require that text and inline elements "
                   u"be contained in an appropriate container element such as one of the following: \"p\", a heading "
                   u"(\"h1\", \"h2\", etc.), a list item (\"li\"), a table (\"caption\", \"td\", \"th\"), etc. ");
    if (current)
        text << u"Text cannot be directly contained in \"" << elementNameOf(current) << u"\". ";
    text << u"Consider using HTML5, HTML 4 Transitional, or XHTML 1.0 Transitional if you do not want to adhere to "
            u"this strict requirement.";
    addMessage(in, status, postbits::kCondition, kStrictTextId, findingtype::kError, 0, text, nullptr);
}

// The WML rules: text in a section is reported by the section check; the others by the ranges.
void checkWmlText(InterpreterW &in, ErrorStoreW &error)
{
    if (checkTextInSection(in, kSectionTextFlags, kWmlSections) != 0)
        return;
    // The order runs from narrow to wide. "wml" encloses the selects and tables of a deck, so the
    // card range comes last; placed first, it would judge text in an "option" by the rule for "p"
    // and "pre".
    for (const char16_t *const *range : {kWmlSelectRange, kWmlTableRange, kWmlCardRange})
        if (checkRange(in, error, kEnforce, range) != 0 || error.hasError())
            return;
}

// Two views of one error state: status is the caller's pointer, possibly null, and is only passed
// on for posting; error is a store that exists in every call and is what the tests read.
void checkHtmlText(CheckView view, InterpreterW &in, ErrorStoreW *status, ErrorStoreW &error)
{
    const StructureStoreW *tree = elementTree(in);
    if (!view)
        return;
    // A missing tree or current node does not end the check. The range checks still run, and only
    // the shortcut for text containers is lost.
    const QzNodeClassW *current = tree ? tree->currentNode : nullptr;
    // The tree's root is no element of the document.
    if (current && (!current->isElement() || current->hasNoParent()))
        current = nullptr;
    // Only the current element is compared, not its ancestors: text in a "b" that stands directly
    // in a "ul" is accepted here, and the list ranges are never asked.
    if (current && isTextContainer(elementNameOf(current)))
        return;
    const uint32_t docType = view.docTypeFlagsWord();
    // Ruby text rules do not apply to a plain HTML5 document (neither 5.1 nor 5.2).
    if ((docType & doctype::kAnyHtml5) != doctype::kHtml5 && checkRange(in, error, kEnforce, kRubyRange) != 0)
        return;
    // The first test catches an error that the ruby check left behind while returning 0; the last
    // does the same for the math check.
    if (error.hasError() || checkRange(in, error, kEnforce, kMathRange) != 0 || error.hasError())
        return;
    // A result of 1, such as text directly in "ul", posts the warning without a number. Any other
    // nonzero result ends the check silently, and 0 moves on to the next list.
    for (const char16_t *const *range : {kUlRange, kOlRange}) {
        const int32_t found = checkRange(in, error, kAsk, range);
        if (found == 1)
            postListWarning(in, range[0], false);
        if (found != 0 || error.hasError())
            return;
    }
    // A document type with a bit of kHtml5OrNone skips the "menu" rule, but the "dir" rule below
    // runs for those types too.
    if (!(docType & doctype::kHtml5OrNone) && checkOldList(in, error, kMenuRange))
        return;
    if (error.hasError() || checkOldList(in, error, kDirRange) || error.hasError())
        return;
    for (const char16_t *const *range : {kDlRange, kTableRange, kHeadRange})
        if (checkRange(in, error, kEnforce, range) != 0 || error.hasError())
            return;
    // Text that gets this far was claimed by no container and no range. The looser types have one
    // last range to ask, whose result no longer matters; for the strict ones, getting here is
    // itself the error.
    if (!(docType & (doctype::kStrict | doctype::kXhtml11 | doctype::kXhtmlBasic)))
        checkRange(in, error, kEnforce, kDocumentRange);
    else
        postStrictTextError(in, status, current);
}

} // namespace

int32_t checkTextPlacement(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t)
{
    ErrorStoreW own;
    // A null error pointer is allowed: the local store takes its place, so the tests below need no
    // null check.
    ErrorStoreW &status = error ? *error : own;
    if (status.hasError())
        return 0;
    // Values 0 and 4 both get the HTML rules. A number without a case, such as 7, gets no check at
    // all.
    switch (documentType(in)) {
    case 0:
    // Mind the order: the caller's pointer goes first, and the store that is sure to exist goes
    // second.
    case 4: checkHtmlText(view, in, error, status); break;
    case kSmil: checkRange(in, status, kEnforce, kSmilRange); break;
    case kNoTextCheck: break;
    case kWml: checkWmlText(in, status); break;
    case kTextInserter:
        addDirectMessage(in, false,
                         StrStoreW(u"Cannot have any text outside of any tag in a text inserter configuration file."));
        break;
    default: break;
    }
    return 0;
}

int32_t checkBlockPlacement(InterpreterW &in, ErrorStoreW *error, int32_t)
{
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    if (status.hasError() || !isProgramFlagSet(in, kBlockInsideFlag))
        return 0;
    // One call asks about the whole list, so an element with no block-level content costs a single
    // lookup. A result below 2 ends the check here.
    if (checkTagUsed(in, status, kClosedSection, 0, kBlockLevelNames, nullptr, nullptr) < 2)
        return 0;
    // Asking for one name at a time gives each name found its own report, in the order of the
    // list.
    for (const char16_t *const *name = kBlockLevelNames; *name; ++name) {
        // The report has to follow its own checkTagUsed call directly: it takes the element name
        // and line from the variables that call left, which the next round may replace.
        if (checkTagUsed(in, status, kClosedSectionReport, 0, nullptr, nullptr, *name) >= 2)
            reportElementInsideElement(in, error);
        if (status.hasError())
            break;
    }
    return 0;
}

// The inner element and the line are not parameters but are read from two script variables, so a
// caller must have them filled first. The outer element comes from getTagName.
void reportElementInsideElement(InterpreterW &in, ErrorStoreW *status)
{
    SymbolRecord *found = in.symbols.find(std::u16string_view(u"checktagusedtagname"));
    const SymbolRecord *line = in.symbols.find(std::u16string_view(u"checktagusedopenlinenum"));
    // -1 stays when the line variable does not exist; 0 is used when it exists but holds neither a
    // number nor a string.
    int32_t lineNumber = -1;
    if (line) {
        const VariableStore &value = line->value;
        const bool readable = value.isInt() || value.isString() || value.type() == VariableStore::kDouble;
        lineNumber = readable ? value.readInt() : 0;
    }
    ErrorStoreW own;
    ErrorStoreW &tagError = status ? *status : own;
    const StrStoreW &tag = getTagName(in, tagError);

    StrStoreW text(u"[56] The \"");
    // A string is used only if its slot is set, and a number is printed as text. In other cases
    // the quotes stay empty and the report is still posted.
    if (found && found->value.isString() && found->value.stringSlot())
        text << *found->value.stringSlot();
    else if (found && (found->value.isInt() || found->value.type() == VariableStore::kDouble))
        text << found->value.getStringPtr();
    text << u"\" element is contained in a \"" << tag << u"\" element (with \"" << tag << u"\" start tag in line "
         << lineNumber << u"). This is against the HTML specification and may cause problems with some browsers.";
    addMessage(in, status, postbits::kCondition | postbits::kPromoteToError, kNestingId, findingtype::kWarning, 0, text,
               nullptr);
}

// Any earlier content of value is dropped, and a shape other than 1, 2 or 3 leaves it empty. Each
// text starts with a space so that it can follow a finished sentence.
void getAreaCoordsAdvice(StrStoreW &value, int32_t shape, std::u16string_view attributeName)
{
    value.clear();
    switch (shape) {
    case 1:
        value << u" For rectangles (a rectangle is the default when the \"shape\" attribute is omitted), the value for "
                 u"the \""
              << attributeName << u"\" attribute should be in the following format: \"left-x,top-y,right-x,bottom-y\".";
        break;
    case 2:
        value << u" For circles, the value for the \"" << attributeName
              << u"\" attribute should be in the following format: \"center-x,center-y,radius\". The radius value must "
                 u"be non-negative.";
        break;
    case 3:
        value << u" For polygons, the value for the \"" << attributeName
              << u"\" attribute should be in the following format: \"x1,y1,x2,y2,x3,y3,...,xN,yN\". The coordinates "
                 u"represent the points of the polygon, and must be given in order. At least six integers (for three "
                 u"coordinates) must be provided. Note that the first x,y coordinate should be the same as the last. "
                 u"When they're not the same, the user agent should infer an additional coordinate pair to close the "
                 u"polygon.";
        break;
    default: break;
    }
}

} // namespace vtl
