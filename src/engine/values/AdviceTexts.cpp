// The advice texts among the value strings: align and its CSS, examples for ten presentational
// attributes, accesskey characters, colour names, the character encoding, attribute quoting,
// the HTML5 DOCTYPE mode and the notes for XHTML documents.
#include "engine/values/ValueStrings.h"

#include "core/CharClass.h"
#include "core/Colour.h"
#include "engine/base/CheckView.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/base/DocTypeFlags.h"
#include "language/InterpreterW.h"
#include "messages/ResultClass.h"
#include "options/OptionSet.h"
#include "validators/Vocabularies.h"

#include <algorithm>

namespace vtl {

using namespace valuestrings;

namespace {

// Flag of getPresentationalAttributeExample: append to the output.
constexpr uint32_t kAppendExample = 0x2;

// One row per example kind. A null "before" marks the kinds whose example is built by
// appendNumericExample instead of being wrapped around the attribute's value.
struct ExampleKind {
    const char16_t *attribute;
    // The sentence after the attribute's quoted name, up to the example.
    const char16_t *sentence;
    // The example around the value: before and after it (kinds 1 to 6).
    const char16_t *before;
    // Must be set whenever "before" is: only "before" is tested prior to both being written.
    const char16_t *after;
};

// Kinds 1 to 10; 7 to 10 build their examples from the value's digits.
constexpr ExampleKind kExampleKinds[] = {
    {u"bgcolor", u" attribute, consider using the CSS property \"background-color\". Example: ",
     u"\"background-color: ", u"\"."},
    {u"background", u" attribute, consider using the CSS property \"background-image\". Example: ",
     u"\"background-image: url(", u")\"."},
    {u"text", u" attribute, consider using the CSS property \"color\". Example: style=", u"\"color: ", u"\"."},
    {u"alink", u" attribute, consider using the CSS pseudo-class \":active\". Example: ", u"\"a:active {color: ",
     u"}\"."},
    {u"link", u" attribute, consider using the CSS pseudo-class \":link\". Example: ", u"\"a:link {color: ", u"}\"."},
    {u"vlink", u" attribute, consider using the CSS pseudo-class \":visited\". Example: ", u"\"a:visited {color: ",
     u"}\"."},
    {u"hspace", u" attribute, consider using the CSS properties \"margin\", \"margin-left\", and/or \"margin-right\".",
     nullptr, nullptr},
    {u"vspace", u" attribute, consider using the CSS properties \"margin\", \"margin-top\", and/or \"margin-bottom\".",
     nullptr, nullptr},
    {u"border", u" attribute, consider using the border CSS properties.", nullptr, nullptr},
    {u"frameborder", u" attribute, consider using the border CSS properties.", nullptr, nullptr},
};

// Appends the example for kinds 7 to 10. An hspace of "5px" is cut to "5" and gives "margin: 0
// 5px"; the unit is written by the text itself, so one left in the value would appear twice.
void appendNumericExample(int kind, const StrStoreW &value, StrStoreW &text)
{
    StrStoreW digits(value);
    digits.keepDigits();
    // A value without digits still needs a number for the example: 10 for the two spacing kinds, 1
    // for the two border kinds.
    if (digits.isEmpty())
        digits = kind <= 8 ? u"10" : u"1";
    switch (kind) {
    case 7:
        text << u" Example: style=\"margin: 0 " << digits << u"px\" or style=\"margin-left: " << digits
             << u"px; margin-right: " << digits << u"px\".";
        break;
    case 8:
        text << u" Example: style=\"margin: " << digits << u"px 0\" or style=\"margin-top: " << digits
             << u"px; margin-bottom: " << digits << u"px\".";
        break;
    default: {
        const std::u16string_view d = digits.view();
        // Zeros only, as in "0" or "00", mean no border, so the example is "border: 0" without a
        // width or style. The digits cannot be empty here because of the default above, so the
        // test does not succeed on an empty range.
        if (std::all_of(d.begin(), d.end(), [](char16_t c) { return c == u'0'; }))
            text << u" Example: style=\"border: 0\".";
        else
            text << u" Example: style=\"border: " << digits << u"px solid\".";
        break;
    }
    }
}

} // namespace

// Writes one sentence with an example for the attribute of the given kind. A negative index has
// the attribute looked up by the kind's name; any other index is used as given, and the sentence
// then quotes the name found there. For bgcolor="red", kind 1 ends in "background-color: red".
// Without the append flag, out is emptied first and stays empty when no advice applies.
void getPresentationalAttributeExample(InterpreterW &in, ErrorStoreW &error, StrStoreW &out, int kind, int32_t index,
                                       uint32_t flags)
{
    const bool append = flags & kAppendExample;
    // Taken before out changes, since the trimming at the end depends on whether the caller had
    // text in it.
    const bool startedEmpty = out.isEmpty();
    if (!append)
        out.clear();
    // Keeps kind - 1 inside the ten rows of the table.
    if (kind < 1 || kind > 10)
        return;
    const ExampleKind &k = kExampleKinds[kind - 1];
    if (index < 0) {
        // An error already present stops only the look-up; an index supplied by the caller is
        // still used.
        if (error.hasError())
            return;
        index = getAttIndex(in, error, k.attribute);
    }
    // Attribute indexes start at 1; 0 means the tag has no such attribute.
    if (index < 1)
        return;
    const StrStoreW name(getAttName(in, error, index));
    const StrStoreW value(getAttValue(in, error, index));
    out << u" Instead of the \"" << name << u"\"" << k.sentence;
    if (k.before)
        out << k.before << value << k.after;
    else
        appendNumericExample(kind, value, out);
    // The sentence opens with a space to follow earlier text. When there was none, that space is
    // trimmed off.
    if (append && startedEmpty)
        out.trimWhitespace(1);
}

namespace {

// The first align attribute's index, 0 for none (or when the tag cannot be read).
int32_t alignIndex(InterpreterW &in, ErrorStoreW &error)
{
    return getAttIndex(in, error, u"align");
}

// Value number 16.
void centeringAdvice(InterpreterW &in, ErrorStoreW &error, StrStoreW &out)
{
    // Each early return below leaves out empty, and alignAdvice relies on that to see that no
    // margin advice applied.
    out.clear();
    const int32_t a = alignIndex(in, error);
    if (a < 1)
        return;
    const StrStoreW name(getAttName(in, error, a));
    const StrStoreW value(getAttValue(in, error, a));
    const char16_t *left = nullptr;
    const char16_t *right = nullptr;
    const char16_t *phrase = nullptr;
    // The side the block should lean to gets margin 0 and the other gets auto: align="right" gives
    // left auto and right 0, while center gives auto on both sides. Another value, such as
    // "justify", has no margin equivalent and gets no advice.
    if (value.equalsNoCase(u"center")) {
        left = u"auto", right = u"auto", phrase = u" to center";
    } else if (value.equalsNoCase(u"left")) {
        left = u"0", right = u"auto", phrase = u" to left align";
    } else if (value.equalsNoCase(u"right")) {
        left = u"auto", right = u"0", phrase = u" to right align";
    } else {
        return;
    }
    // Only the wording depends on the tag: a table is named in the sentence, while the margins are
    // the same for other elements.
    const bool table = getTagName(in, error).equalsNoCase(u"table");
    out << u" Instead of " << name << u"=\"" << value << u"\", consider using the following CSS" << phrase
        << (table ? u" the table" : u"") << u": \"margin-left: " << left << u"; margin-right: " << right
        << u"\". This is the correct CSS way but it may not work with some (mostly older) browsers.";
}

// Value number 18.
void textAlignAdvice(InterpreterW &in, ErrorStoreW &error, StrStoreW &out)
{
    out.clear();
    const int32_t a = alignIndex(in, error);
    if (a < 1)
        return;
    const StrStoreW value(getAttValue(in, error, a));
    // The empty string ends the list; the loop below stops on it, so it must stay last.
    static const char16_t *const kWords[] = {u"center", u"left", u"right", u"justify", u""};
    const char16_t *word = nullptr;
    // The word is taken from the list and not from the attribute, so align="CENTER" is quoted as
    // written but the suggested CSS has "center" in lower case.
    for (const char16_t *const *w = kWords; **w; ++w)
        if (value.equalsNoCase(*w))
            word = *w;
    if (!word)
        return;
    out << u" Instead of " << getAttName(in, error, a) << u"=\"" << value
        << u"\", consider using the CSS \"text-align: " << word << u"\" instead.";
    // text-align moves the content inside a block, not the block itself, hence the extra hint on
    // margins for centering.
    if (std::u16string_view(word) == u"center")
        out << u" To center a block, use the CSS \"margin-left: auto; margin-right: auto\".";
}

// Value number 34.
void alignAdvice(InterpreterW &in, ErrorStoreW &error, StrStoreW &out)
{
    out.clear();
    // A table is placed by its margins, so the margin advice is tried first. If it comes back
    // empty, as for align="justify" or a table without align, the general text below is used.
    if ((in.programType & progtype::kStartTag) && !error.hasError() && getTagName(in, error).equalsNoCase(u"table")) {
        centeringAdvice(in, error, out);
        if (out.isNotEmpty())
            return;
    }
    const CheckView engine = CheckView::of(in);
    // Decides only how firm the wording is: "use" for HTML5 or no DOCTYPE, "consider using"
    // otherwise, also when there is no engine to ask.
    const bool html5 = engine && (engine.docTypeFlagsWord() & doctype::kHtml5OrNone);
    const int32_t a = alignIndex(in, error);
    if (a >= 1)
        out << u"Instead of the \"" << getAttName(in, error, a) << u"\" attribute, "
            << (html5 ? u"use" : u"consider using");
    else
        out << (html5 ? u" Use" : u" Consider using");
    const char16_t *ending = u" the appropriate \"float\" or \"text-align\" CSS property instead.";
    // On an image, left and right make text flow around it, which in CSS is float. Other values,
    // such as "middle", keep the general ending.
    if (a >= 1 && (in.programType & progtype::kStartTag) && getTagName(in, error).equalsNoCase(u"img")) {
        const StrStoreW &value = getAttValue(in, error, a);
        if (value.equalsNoCase(u"left"))
            ending = u" the CSS \"float: left\" instead.";
        else if (value.equalsNoCase(u"right"))
            ending = u" the CSS \"float: right\" instead.";
    }
    out << ending;
}

// Value numbers 28 (used) and 29 (not yet used).
void accessKeyList(InterpreterW &in, StrStoreW &out, bool used)
{
    out.clear();
    // Enough for the whole key list below, which has 47 characters, so the appends need not grow
    // the text.
    out.reserve(64);
    const CheckView engine = CheckView::of(in);
    if (engine) {
        // The unshifted punctuation keys in keyboard order, the digits, the capital letters.
        static constexpr std::u16string_view kKeys = u"`-=[]\\;',./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        // Each key goes into exactly one of the two lists. With only A and S in use, number 28
        // gives "AS" and number 29 the other 45 keys. Letters are looked up by their capital form,
        // and the output keeps the order of kKeys.
        for (const char16_t key : kKeys)
            if ((engine.accessKeysUsed()[key] != 0) == used)
                out << key;
    }
    // Reached when there is no engine or when no key qualifies; the message then has words in
    // place of an empty list.
    if (out.isEmpty())
        out = u"(none to list)";
}

// Value number 31.
void colourEquivalence(InterpreterW &in, StrStoreW &out)
{
    out.clear();
    // The colour name is passed in through a script variable, not as an argument. Without the
    // variable, or with an empty or unknown name, there is no text.
    const StrStoreW *name = variableText(in, u"getvaluestring31colorname");
    if (!name || name->isEmpty())
        return;
    if (const ColourName *colour = findCssColourName(name->view()))
        out << u" The color \"" << *name << u"\" is equivalent to \"" << colour->hex << u"\" in HTML/CSS.";
}

// Value numbers 42 (with the default) and 44 (without).
void documentEncoding(InterpreterW &in, StrStoreW &out, bool withDefault)
{
    // The order is the precedence: the XML declaration, then the meta charset, then the HTTP
    // header. The first value that is a known encoding name ends the search, so a usable meta
    // charset means the header is not looked at.
    for (const char16_t *source : {u"xmldeclarationencoding", u"metadocumentcharset", u"httpheadercharset"}) {
        SymbolRecord *record = in.symbols.find(std::u16string_view(source));
        if (!record)
            continue;
        VariableStore &value = record->value;
        // A string variable without a stored string counts as empty. A value that has neither a
        // string nor a number text is passed over for the next source.
        if (value.isString())
            out = value.stringSlot() ? *value.stringSlot() : StrStoreW();
        else if (const StrStoreW *number = value.getNumberText())
            out = *number;
        else
            continue;
        if (isCharacterEncodingName(out.view()))
            return;
    }
    // Replaces a candidate that was not a known encoding name.
    if (withDefault)
        out = u"utf-8";
}

bool xmlDeclarationSeen(const CheckView &engine)
{
    // Lets the advice treat a document as XML by its declaration even when the engine is not in
    // XML mode.
    return engine.documentCounter(ResultClass::kXmlDeclarations) > 0;
}

// Value number 45.
void quotingAdvice(InterpreterW &in, StrStoreW &out)
{
    const CheckView engine = CheckView::of(in);
    // The first rule that applies decides. XML comes before the option because its quotes are
    // required whatever the option says; the HTML texts, where quoting depends on the characters
    // in the value, are left for last. Without an engine the option is still asked, and after it
    // the HTML5 text is used.
    if (engine && (engine.xmlMode() || xmlDeclarationSeen(engine)))
        out = u"Attribute values must always be quoted in XHTML/XML based documents.";
    else if (in.optionFlag(optflag::kRequireQuotedValues))
        out = u"Attribute values must always be quoted because the option to require quotes is set in the Validator "
              u"Engine Options.";
    else if (!engine || (engine.docTypeFlagsWord() & doctype::kHtml5OrNone))
        out = u"In HTML5, attribute values containing literal spaces, quotes (\" or '), equal signs (=), less-than "
              u"signs (<), greater-than signs (>), or grave accents (`) must be quoted. Empty strings must also be "
              u"quoted. In XHTML/XML, attribute values must always be quoted. Quoting values is recommended, even if "
              u"it's not technically required.";
    else
        out = u"In HTML 4.01, attribute values containing characters other than A-Z, a-z, 0-9, hyphens, periods, "
              u"underscores, and colons must be quoted. In XHTML/XML, attribute values must always be quoted. Quoting "
              u"values is recommended, even if it's not technically required.";
}

// Value number 47.
void html5ModeNote(InterpreterW &in, StrStoreW &out)
{
    const CheckView engine = CheckView::of(in);
    if (!engine || !isHtml5Doctype(engine.docTypeFlagsWord()))
        return;
    // A polyglot check is reported as such, and the DOCTYPE option's setting is then not
    // mentioned.
    if (engine.polyglot()) {
        out = u" Check based on HTML5 and XHTML5 (polyglot).";
        return;
    }
    // Zero stands both for missing options and for a setting of 0; neither needs a note.
    const uint32_t mode = engine.options() ? engine.options()->validator.doctypeHtml5 : 0;
    if (mode == 0)
        return;
    // The names of the "Validate HTML5 documents as" choices.
    static const char16_t *const kModeNames[] = {u"", u"HTML5", u"XHTML5", u"Polyglot"};
    // A mode of 2 is shown as "XHTML5". The comparison keeps a mode of 4 or more from reading past
    // the four names and shows an empty name.
    out << u" HTML5 DOCTYPE control option is set to \"" << (mode < 4 ? kModeNames[mode] : u"") << u"\".";
}

// Value numbers 48 (here) and 49 (in this script).
void documentWriteAdvice(InterpreterW &in, StrStoreW &out, bool inScript)
{
    const CheckView engine = CheckView::of(in);
    // The text is put together from three parts: the reason, the place ("here" or "in this
    // script") and the remedy. Each part but the last ends with a space for the next one.
    out = u"Because of the way XML is defined and parsed, XHTML documents should not use document.write() or "
          u"document.writeln(), but it appears that this was used ";
    out << (inScript ? u"in this script. " : u"here. ")
        << u"XML (and therefore XHTML) does not allow for markup to be generated while the parser is still parsing "
           u"the markup. To add and delete elements, use the DOM and innerHTML property instead. ";
    // For polyglot markup the fallback of changing the document to HTML is not offered. Without an
    // engine the other ending is used.
    if (engine && engine.polyglot())
        out << u"Ensure that any markup assigned to the innerHTML property follows the rules for polyglot markup.";
    else
        out << u"If document.write() must be used (not recommended) then consider changing this XHTML document to "
               u"HTML.";
}

// Value number 50.
void caseSensitivityNote(InterpreterW &in, StrStoreW &out)
{
    out.clear();
    const CheckView engine = CheckView::of(in);
    if (!engine)
        return;
    // Tested from the most specific to the most general, so a polyglot document that is also in
    // XML mode gets the polyglot wording. A document that fits none of the three leaves out empty.
    if (engine.polyglot())
        out = u"Note: This document is assumed to be polyglot and polyglot documents are case-sensitive (because they "
              u"are XML compatible).";
    else if (engine.xmlMode())
        out = u"Note: This appears to be an XHTML document and XHTML is case-sensitive.";
    else if (xmlDeclarationSeen(engine))
        out = u"Note: This is an XML based document and XML is case-sensitive.";
}

// The example kind of value numbers 17, 20 to 24, 37 to 39 and 51; 0 for other numbers.
int exampleKindOf(int32_t number) noexcept
{
    // The results are 1-based row numbers of kExampleKinds, so reordering that table means
    // changing this mapping too. The value numbers are not contiguous: 39 is kind 9, but kind 10
    // is 51.
    switch (number) {
    case 17: return 1;
    case 20: return 2;
    case 21: return 3;
    case 22: return 4;
    case 23: return 5;
    case 24: return 6;
    case 37: return 7;
    case 38: return 8;
    case 39: return 9;
    case 51: return 10;
    default: return 0;
    }
}

} // namespace

// Turns a value number into its text. The numbers with an example kind are handled first, since a
// kind of 0 means "not one of these"; the rest go to one function each through the switch.
void getAdviceText(InterpreterW &in, ErrorStoreW &error, StrStoreW &out, int32_t number)
{
    if (const int kind = exampleKindOf(number)) {
        // Index -1 has the attribute looked up by name, and flags 0 makes the example replace what
        // out held.
        getPresentationalAttributeExample(in, error, out, kind, -1, 0);
        return;
    }
    switch (number) {
    case 16: centeringAdvice(in, error, out); return;
    case 18: textAlignAdvice(in, error, out); return;
    case 28:
    // Paired numbers share one function, and the comparison picks the variant: 28 lists the used
    // keys, 29 the free ones. The pairs below work the same way.
    case 29: accessKeyList(in, out, number == 28); return;
    case 31: colourEquivalence(in, out); return;
    case 34: alignAdvice(in, error, out); return;
    case 42:
    case 44: documentEncoding(in, out, number == 42); return;
    case 45: quotingAdvice(in, out); return;
    case 47: html5ModeNote(in, out); return;
    case 48:
    case 49: documentWriteAdvice(in, out, number == 49); return;
    case 50: caseSensitivityNote(in, out); return;
    // An unknown number gives an empty text, not an error.
    default: out.clear(); return;
    }
}

} // namespace vtl
