// The sentence of advice that ends a message about a presentational attribute (the CSS to use
// instead) or an obsolete element (what replaces it).
#include "engine/values/ValueStrings.h"

#include "core/CharClass.h"
#include "core/NumberSyntax.h"
#include "core/OutsideLinks.h"
#include "engine/base/CheckView.h"
#include "engine/cores/BuiltinCores.h"
#include "language/InterpreterW.h"

#include <span>

namespace vtl {

using namespace valuestrings;

namespace {

// The presentational attributes whose advice the tag-wide form gives, in its order.
constexpr const char16_t *kTagAdviceAttributes[] = {u"align",  u"alink", u"background", u"bgcolor", u"border",
                                                    u"hspace", u"link",  u"text",       u"vlink",   u"vspace"};

// Flag of getCSSAdviceForAttribute: keep the wording of documents before HTML5.
constexpr uint32_t kKeepWording = 0x1;

// The filter is an array of pointers that ends with an empty string, not with a null pointer, such
// as {u"align", u"link", u""}. Without that last entry the loop would run past the array. The
// filter itself must not be null; the caller tests that first.
bool isInFilter(const char16_t *const *filter, std::u16string_view name) noexcept
{
    for (; **filter; ++filter)
        if (cc::equalsNoCase(name, *filter))
            return true;
    return false;
}

// Attributes whose advice is a value string's example.
struct ValueStringAdvice {
    const char16_t *attribute;
    // Passed to getValueString(), which writes the advice, so a row here must name a number that
    // function answers.
    int32_t number;
};
// "align" has no row because attributeAdvice() handles it earlier, where the tag and the value can
// change the advice.
constexpr ValueStringAdvice kValueStringAdvice[] = {
    {u"alink", 22},  {u"background", 20}, {u"bgcolor", 17}, {u"border", 39}, {u"frameborder", 51},
    {u"hspace", 37}, {u"link", 23},       {u"text", 21},    {u"vlink", 24},  {u"vspace", 38},
};

// Attributes whose advice is "Instead of the "name"" and a fixed ending.
struct FixedAdvice {
    const char16_t *attribute;
    // In kFixedAdvice this text follows the quoted attribute name; in kPageMarginAdvice it stands
    // before the name.
    const char16_t *ending;
};
// An ending starts with " attribute" and closes with its own period, because attributeAdvice()
// puts nothing between the name and this text and nothing after it.
constexpr FixedAdvice kFixedAdvice[] = {
    {u"cellpadding",
     u" attribute, consider using the \"padding\" CSS properties. For example, assign an id (like \"tableid\") to the "
     u"table and use a CSS rule like \"table#tableid td { padding: 1em }\"."},
    {u"cellspacing", u" attribute, consider using the \"border-spacing\" CSS property."},
    {u"color", u" attribute, consider using the \"color\" CSS property."},
    {u"compact", u" attribute, consider using the \"font-size\" and \"line-height\" CSS properties."},
    {u"height", u" attribute, consider using the \"height\" CSS property."},
    {u"marginbottom", u" attribute, consider using the \"margin\" CSS properties."},
    {u"marginheight", u" attribute, consider using the \"margin\" CSS properties."},
    {u"marginleft", u" attribute, consider using the \"margin\" CSS properties."},
    {u"marginright", u" attribute, consider using the \"margin\" CSS properties."},
    {u"margintop", u" attribute, consider using the \"margin\" CSS properties."},
    {u"marginwidth", u" attribute, consider using the \"margin\" CSS properties."},
    {u"nowrap", u" attribute, consider using CSS like style=\"white-space: nowrap\"."},
    {u"scrolling", u" attribute, consider using the \"overflow\" CSS properties."},
};

// The old proprietary page margins: "Use the "property" CSS property instead of the obsolete
// proprietary " and the attribute.
constexpr FixedAdvice kPageMarginAdvice[] = {
    {u"bottommargin", u"Use the \"margin-bottom\" CSS property instead of the obsolete proprietary IE "},
    {u"leftmargin", u"Use the \"margin-left\" CSS property instead of the obsolete proprietary "},
    {u"rightmargin", u"Use the \"margin-right\" CSS property instead of the obsolete proprietary IE "},
    {u"topmargin", u"Use the \"margin-top\" CSS property instead of the obsolete proprietary "},
};

// Works for any row type with an attribute member. Callers spell out Row because it cannot be
// deduced from a plain array passed as a span. The result points into a constant table, so it
// stays valid.
template <typename Row>
const Row *findRow(std::span<const Row> rows, std::u16string_view name) noexcept
{
    for (const Row &row : rows)
        if (cc::equalsNoCase(name, row.attribute))
            return &row;
    return nullptr;
}

// A null text counts as no match, which lets callers pass on a missing tag or value without
// testing it.
bool isNoCase(const StrStoreW *text, std::u16string_view word) noexcept
{
    return text && cc::equalsNoCase(text->view(), word);
}

// Only an img with one of five known values gets its own sentence. Other tags, a missing value and
// unknown values such as "absmiddle" all end at value string 34.
void alignAdviceFor(InterpreterW &in, ErrorStoreW &error, StrStoreW &out, const StrStoreW *tag, const StrStoreW *value)
{
    if (isNoCase(tag, u"img") && value) {
        if (isNoCase(value, u"left"))
            out = u"Consider using the CSS \"float: left\" instead.";
        else if (isNoCase(value, u"right"))
            out = u"Consider using the CSS \"float: right\" instead.";
        else if (isNoCase(value, u"bottom"))
            out = u"Consider using the \"vertical-align\" CSS property with the value \"baseline\", \"bottom\" or "
                  u"\"text-bottom\" instead.";
        else if (isNoCase(value, u"middle"))
            out = u"Consider using the \"vertical-align\" CSS property with the value \"central\" or \"middle\" "
                  u"instead.";
        else if (isNoCase(value, u"top"))
            out = u"Consider using the \"vertical-align\" CSS property with the value \"top\" or \"text-top\" instead.";
        // This test relies on out being empty on entry, which getCSSAdviceForAttribute() ensures
        // by clearing it. Leftover text would pass for a match and suppress the general advice.
        if (out.isNotEmpty())
            return;
    }
    getValueString(in, error, out, 34);
}

// The advice of the name attribute: use id; nothing in an older document whose tag has an id.
void nameAdviceFor(InterpreterW &in, ErrorStoreW &error, StrStoreW &out, std::u16string_view name)
{
    const CheckView engine = CheckView::of(in);
    if (!engine)
        return;
    // HTML5 documents get the plain instruction whether or not the tag has an id. In other
    // documents an existing id makes the advice needless.
    if (isHtml5Doctype(engine.docTypeFlagsWord())) {
        out << u"Instead of the \"" << name << u"\" attribute, use the \"id\" attribute.";
        return;
    }
    // An index above 0 means the tag has the attribute. With an error already pending the lookup
    // is skipped and the advice is given.
    if (!error.hasError() && getAttIndex(in, error, u"id") > 0)
        return;
    out << u"Consider using the \"id\" attribute instead of (or in addition to) the \"" << name << u"\" attribute.";
}

// ", like style="clear: ..."" for the values that say which side.
void appendClearExample(const StrStoreW *value, StrStoreW &out)
{
    if (!value)
        return;
    // HTML's "all" has a different name in CSS, "both", so it cannot be copied like the other
    // values.
    if (value->equalsNoCase(u"all")) {
        out << u", like style=\"clear: both\"";
    } else if (value->equalsNoCase(u"none") || value->equalsNoCase(u"left") || value->equalsNoCase(u"right")) {
        // Values outside these three add no example, and the caller's sentence still reads
        // correctly without one. The letters are lowered so that clear="LEFT" is shown as "clear:
        // left".
        out << u", like style=\"clear: ";
        for (const char16_t c : value->view())
            out << cc::asciiLower(c);
        out << u"\"";
    }
}

// Gives an example just for values that can be carried over to CSS. The copy is trimmed first so
// that white space around the value does not end up in the quoted style.
void appendWidthExample(const StrStoreW *value, StrStoreW &out)
{
    if (!value)
        return;
    StrStoreW trimmed(*value);
    trimmed.trim();
    // A percentage keeps its sign, so " 50% " gives "width: 50%". A plain number needs a unit in
    // CSS, so "200" gives "width: 200px". Other text adds nothing.
    if (isPercentageText(trimmed.getString(), nullptr, 0))
        out << u", like style=\"width: " << trimmed << u"\"";
    else if (parseNumberWithUnit(trimmed.getString(), nullptr, 0, nullptr))
        out << u", like style=\"width: " << trimmed << u"px\"";
}

// Tries the special case, then the three tables, then the attributes whose text depends on the tag
// or value; the first match ends the search. It expects out to be empty and leaves it so for an
// unknown attribute. The name is repeated in the caller's spelling, though it is matched ignoring
// case.
void attributeAdvice(InterpreterW &in, ErrorStoreW &error, StrStoreW &out, std::u16string_view name,
                     const StrStoreW *tag, const StrStoreW *value)
{
    if (cc::equalsNoCase(name, u"align")) {
        alignAdviceFor(in, error, out, tag, value);
        return;
    }
    // The value string is the whole advice here: "bgcolor" fetches number 17, and neither the tag
    // nor the value plays a part.
    if (const ValueStringAdvice *row = findRow<ValueStringAdvice>(kValueStringAdvice, name)) {
        getValueString(in, error, out, row->number);
        return;
    }
    if (const FixedAdvice *row = findRow<FixedAdvice>(kFixedAdvice, name)) {
        out << u"Instead of the \"" << name << u"\"" << row->ending;
        return;
    }
    // The parts are joined in the reverse order of the table above: the row's text first, then the
    // quoted name and the closing word.
    if (const FixedAdvice *row = findRow<FixedAdvice>(kPageMarginAdvice, name)) {
        out << row->ending << u"\"" << name << u"\" attribute.";
        return;
    }
    if (cc::equalsNoCase(name, u"name")) {
        nameAdviceFor(in, error, out, name);
    } else if (cc::equalsNoCase(name, u"clear")) {
        // The sentence is built in three steps because the example in the middle is optional. With
        // "all" it ends in: property, like style="clear: both". With no usable value the period
        // follows "property" directly.
        out << u"Instead of the \"" << name << u"\" attribute, consider using the \"clear\" CSS property";
        appendClearExample(value, out);
        out << u".";
    } else if (cc::equalsNoCase(name, u"type")) {
        // The attribute is presentational on lists alone. For other tags, or when the tag is null,
        // out stays empty and no advice is given.
        if (isNoCase(tag, u"ul") || isNoCase(tag, u"ol"))
            out << u"Instead of the \"" << name
                << u"\" attribute, consider using the \"list-style-type\" CSS property.";
    } else if (cc::equalsNoCase(name, u"valign")) {
        // "top" is the one value with an example of its own; other values and a missing one get
        // the general sentence.
        if (isNoCase(value, u"top"))
            out << u"Instead of " << name << u"=\"top\", consider using CSS like style=\"vertical-align: top\".";
        else
            out << u"Instead of the \"" << name << u"\" attribute, consider using the \"vertical-align\" CSS property.";
    } else if (cc::equalsNoCase(name, u"width")) {
        out << u"Instead of the \"" << name << u"\" attribute, consider using the \"width\" CSS property";
        appendWidthExample(value, out);
        out << u".";
    }
}

} // namespace

// Collects the advice in its cautious wording and then makes it firmer for HTML5 documents. An
// empty result means there is no advice for this attribute. Tag and value may be null, which leads
// to the general wording.
void getCSSAdviceForAttribute(InterpreterW &in, ErrorStoreW &error, StrStoreW &out, std::u16string_view name,
                              const StrStoreW *tag, const StrStoreW *value, uint32_t flags)
{
    out.clear();
    attributeAdvice(in, error, out, name, tag, value);
    const CheckView engine = CheckView::of(in);
    if ((flags & kKeepWording) || out.isEmpty() || !engine || !isHtml5Doctype(engine.docTypeFlagsWord()))
        return;
    // Both spellings are needed because the phrase occurs inside a sentence as well as at its
    // start. "Consider using the CSS "float: left" instead." becomes "Use the CSS "float: left"
    // instead."
    out.replaceAll(u"consider using the", u"use the");
    out.replaceAll(u"Consider using the", u"Use the");
    // Covers the sentences without "the", such as those for "nowrap" and for a valign of "top".
    out.replaceAll(u"consider using CSS", u"use CSS");
}

// Gathers the advice for the presentational attributes found on the current tag. A null filter
// admits all the names in the table; otherwise an attribute must be in the filter too. firstIndex
// may be null.
void getCSSAdviceForTagAttributes(InterpreterW &in, ErrorStoreW &error, StrStoreW &out, const char16_t *const *filter,
                                  int32_t *firstIndex)
{
    out.clear();
    bool indexWritten = false;
    StrStoreW advice;
    for (const char16_t *name : kTagAdviceAttributes) {
        // Tested before each lookup, so an error raised by the previous attribute's lookup or
        // advice stops the loop. The advice gathered up to then stays in out.
        if (error.hasError())
            break;
        const int32_t index = getAttIndex(in, error, name);
        if (index < 1 || (filter && !isInFilter(filter, name)))
            continue;
        // No tag or value is passed, so examples that depend on them are left out: "align" gets
        // value string 34 here even on an img.
        getCSSAdviceForAttribute(in, error, advice, name, nullptr, nullptr, 0);
        out << advice;
        // Receives the index of the first match in the table's order, which need not be the
        // attribute that comes first in the tag. If nothing matches, the caller's variable keeps
        // its old value, so it should be set beforehand.
        if (firstIndex && !indexWritten)
            *firstIndex = index;
        indexWritten = true;
    }
}

namespace {

struct ElementAdvice {
    const char16_t *element;
    const char16_t *advice;
    int32_t msgId;  // -1: none
    bool needsFlag; // given only with flag bit 0
};

// Each element has a single row, which the lookup relies on: its loop does not stop at a match, so
// a later duplicate would replace the earlier row. "acronym" and "blink" have no rows because
// their sentences are put together in the function.
constexpr ElementAdvice kElementAdvice[] = {
    {u"applet", u"Use \"embed\" or \"object\" instead.", -1, false},
    {u"basefont", u"Use CSS instead.", -1, false},
    {u"big",
     u"Use a heading element like \"h1\" if denoting a heading, \"strong\" for important passages, \"mark\" for "
     u"reference purposes, or CSS instead (like \"font-size: larger\").",
     -1, false},
    {u"center", u"Use CSS instead.", 2018102500, false},
    {u"dir", u"Use \"ul\" instead.", -1, false},
    {u"font", u"Use CSS instead.", -1, false},
    {u"frame",
     u"Use \"iframe\" and/or CSS instead (like a CSS column layout), or use server-side includes to generate complete "
     u"pages with the various parts merged in.",
     -1, false},
    {u"frameset",
     u"Use \"iframe\" and/or CSS instead (like a CSS column layout), or use server-side includes to generate complete "
     u"pages with the various parts merged in.",
     -1, false},
    {u"isindex", u"Use an explicit form and text field combination instead.", -1, false},
    {u"keygen", u"This element was removed in HTML 5.2 and may have poor browser support.", 2019061403, true},
    {u"listing", u"Use \"pre\" and \"code\" instead.", -1, false},
    {u"marquee", u"Use CSS instead.", -1, false},
    {u"menuitem",
     u"This element (and this method of defining a context menu) was removed in HTML 5.2 and has very poor browser "
     u"support.",
     2019061404, true},
    {u"noembed", u"Use \"object\" instead of \"embed\" when fallback is necessary.", -1, false},
    {u"noframes",
     u"Use \"iframe\" and CSS instead, or use server-side includes to generate complete pages with the various parts "
     u"merged in.",
     -1, false},
    {u"plaintext",
     u"Use \"pre\", \"code\", \"div\" (with CSS styling), or other suitable element, or serve the plaintext content as "
     u"its own document with the \"text/plain\" media type (MIME type) instead.",
     -1, false},
    {u"rb", u"Provide the ruby base directly inside the \"ruby\" element or use nested \"ruby\" elements.", -1, false},
    {u"rtc", u"Provide the ruby base directly inside the \"ruby\" element or use nested \"ruby\" elements.", -1, false},
    {u"s", u"Use CSS instead, like \"text-decoration: line-through\".", -1, false},
    {u"spacer", u"Use CSS instead, like the \"margin\" and \"padding\" properties.", -1, false},
    {u"strike",
     u"Use \"del\" instead if the element is marking an edit, otherwise use \"s\" instead. Another option is to use "
     u"CSS, like \"text-decoration: line-through\", but consider semantics vs presentation. Use HTML elements for "
     u"semantics (meaning) and CSS for presentation.",
     -1, false},
    {u"tt",
     u"Use \"kbd\" for keyboard input, \"var\" for variables, \"code\" for computer code, \"samp\" for computer output, "
     u"or CSS instead.",
     -1, false},
    {u"u", u"Use CSS instead, like \"text-decoration: underline\".", -1, false},
    {u"xmp", u"Use \"pre\" and \"code\" instead (while escaping '<' with \"&lt;\" and '&' with \"&amp;\").", -1, false},
};

// Written as complete sentences because it is added after the row's "Use CSS instead." with a
// space between.
constexpr char16_t kCenterBlocksAdvice[] =
    u"To center blocks, use \"margin-left: auto; margin-right: auto\" (a width may need to be assigned); to center "
    u"text in blocks, use \"text-align: center\".";

} // namespace

// An empty out means there is no advice for the element. msgId may be null; otherwise it is both
// read and written, so a caller who wants the row's number must set it to -1 first.
void getObsoleteElementAdvice(InterpreterW &in, StrStoreW &out, std::u16string_view name, int32_t *msgId,
                              uint32_t flags)
{
    out.clear();
    // This element and the next return early, so they leave msgId as it was.
    if (cc::equalsNoCase(name, u"acronym")) {
        out << u"Use \"abbr\" instead. Note: XHTML 2.0 drafts also propose removing the \"" << name << u"\" element.";
        return;
    }
    if (cc::equalsNoCase(name, u"blink")) {
        out << u"Use CSS animations instead (visit " << outsidelink::kBlinkAlternatives << u" for more).";
        return;
    }
    const ElementAdvice *row = nullptr;
    for (const ElementAdvice &r : kElementAdvice)
        if (cc::equalsNoCase(name, r.element))
            row = &r;
    // Without the flag, "keygen" and "menuitem" are treated like unknown elements: out stays empty
    // and msgId is not touched.
    if (!row || (row->needsFlag && !(flags & kKeygenMenuitemAdvice)))
        return;
    out = row->advice;
    // The longer explanation is added only when extended messages are on; otherwise "center" gets
    // just the short row text.
    if (cc::equalsNoCase(name, u"center") && isExtendedMessagesEnabled(in))
        out << u" " << kCenterBlocksAdvice;
    // A number the caller has already chosen is kept. For "center", -1 is replaced by the row's
    // number, while 5 stays 5; rows marked -1 change nothing.
    if (msgId && *msgId == -1 && row->msgId != -1)
        *msgId = row->msgId;
}

} // namespace vtl
