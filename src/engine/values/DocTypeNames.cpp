// The document type's name in its three forms (value numbers 14, 15 and 19) and the judgement
// of a DOCTYPE that the configuration does not recognise (value number 8).
#include "engine/values/ValueStrings.h"

#include "config/CfgStore.h"
#include "core/CharClass.h"
#include "core/StringArrayStore.h"
#include "engine/base/CheckView.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/base/DocTypeFlags.h"
#include "language/InterpreterW.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace vtl {

using namespace valuestrings;

namespace {

// Bit of the engine's mode word: the document is a web application.
constexpr uint32_t kWebApplication = 0x400000;

// The order decides when several bits are set: strict wins over transitional, then frameset, then
// mobile. Null means no variant word, and the caller tests for it before adding a space, so
// "HTML5" stays free of stray blanks.
const char16_t *variantOf(uint32_t flags) noexcept
{
    using namespace doctype;
    if (flags & kStrict)
        return u"strict";
    if (flags & kTransitional)
        return u"transitional";
    if (flags & kFrameset)
        return u"frameset";
    if (flags & kMobile)
        return u"mobile";
    return nullptr;
}

// The number the variable documenttype holds: -1 when missing or of no number type.
int32_t documentTypeNumber(InterpreterW &in, bool &asHtml)
{
    asHtml = false;
    SymbolRecord *record = in.symbols.find(std::u16string_view(u"documenttype"));
    if (!record)
        return -1;
    const VariableStore &value = record->value;
    if (value.isInt())
        return value.intValue();
    if (value.type() == VariableStore::kDouble) {
        // The fraction is dropped toward zero, so 4.9 counts as 4 and -0.5 as 0. Values beyond the
        // 32-bit range are pinned to its ends before the cast, so 3e9 gives INT32_MAX.
        const double d = std::trunc(value.doubleValue());
        return d < -2147483648.0 ? INT32_MIN : d > 2147483647.0 ? INT32_MAX : static_cast<int32_t>(d);
    }
    if (value.isString() && value.stringSlot() && value.stringSlot()->isNotEmpty()) {
        // Reads leading white space, one optional sign and then digits up to the first other
        // character: " -4x" gives -4. Text without digits, such as "abc", gives 0, which the
        // caller names "HTML".
        int32_t number = 0;
        const std::u16string_view text = value.stringSlot()->view();
        size_t i = 0;
        bool negative = false;
        while (i < text.size() && cc::isHtmlSpace(text[i]))
            ++i;
        if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
            negative = text[i++] == u'-';
        for (; i < text.size() && cc::isAsciiDigit(text[i]); ++i)
            number = number > 214748364 ? INT32_MAX : number * 10 + (text[i] - u'0');
        return negative ? -number : number;
    }
    // Reached by a variable of some other type and by a string that is empty or has no slot. The
    // flag makes the caller answer "HTML"; a missing variable returned -1 above and becomes
    // "unknown" instead.
    asHtml = true;
    return 0;
}

// The name of the HTML5 family, or of a document that names no version.
void html5FamilyName(InterpreterW &in, const CheckView &engine, StrStoreW &name)
{
    using namespace doctype;
    const uint32_t flags = engine.docTypeFlagsWord();
    const bool versioned = engine.isCheckNumberClear();
    const char16_t *suffix = (engine.stateWord() & kWebApplication) ? u" Web application" : u"";
    const char16_t *family = engine.xmlMode() ? u"XHTML5" : u"HTML5";
    // Chooses between the exact version and the family name. With kHtml52 outside XML mode the
    // result is "HTML 5.2" when versioned is true and "HTML5" otherwise, followed in both cases by
    // the web application suffix if its mode bit is set.
    auto versionOr = [&](const char16_t *exact) { name << (versioned ? exact : family) << suffix; };
    if (engine.xmlMode()) {
        if (flags & kHtml53)
            versionOr(u"XHTML 5.3");
        else if (flags & kHtml52)
            versionOr(u"XHTML 5.2");
        else if (flags & kHtml51)
            versionOr(u"XHTML 5.1");
        else if (isHtml5Doctype(flags))
            name << u"XHTML5" << suffix;
        else
            name << u"XHTML";
        // XML mode ends here with a name in every case, so the documenttype variable is consulted
        // just for documents outside XML mode.
        return;
    }
    // AMP is tested ahead of the versions, so a document that also carries a 5.x bit is still
    // called "AMP HTML". Below it the higher version wins, as in the XML branch.
    if (flags & kAmp)
        name << u"AMP HTML" << suffix;
    else if (flags & kHtml53)
        versionOr(u"HTML 5.3");
    else if (flags & kHtml52)
        versionOr(u"HTML 5.2");
    else if (flags & kHtml51)
        versionOr(u"HTML 5.1");
    else if (isHtml5Doctype(flags))
        name << u"HTML5" << suffix;
    else if (flags & kHtml32)
        name << u"HTML 3.2";
    else if (flags & kHtml)
        name << u"HTML";
    else {
        // No flag named the document, so the program's own documenttype variable decides. Zero
        // gives "HTML", a negative number "unknown" and 4 "XHTML"; other positive numbers add no
        // name.
        bool asHtml = false;
        const int32_t number = documentTypeNumber(in, asHtml);
        if (asHtml || number == 0)
            name << u"HTML";
        else if (number < 0)
            name << u"unknown";
        else if (number == 4)
            name << u"XHTML";
    }
}

// The first match wins, so the narrow kHtml40Exactly and kHtml401 tests must stay ahead of the
// broader kHtml40. In XML mode a kHtml40 bit is passed over and the XHTML tests get their turn.
// What matches nothing here goes to html5FamilyName().
void documentTypeName(InterpreterW &in, const CheckView &engine, StrStoreW &name)
{
    using namespace doctype;
    const uint32_t flags = engine.docTypeFlagsWord();
    if (flags & kHtml40Exactly)
        name << u"HTML 4.0";
    else if (flags & kHtml401)
        name << u"HTML 4.01";
    else if ((flags & kHtml40) && !engine.xmlMode())
        name << u"HTML 4.0/4.01";
    else if (flags & kXhtml11)
        name << u"XHTML 1.1";
    else if (flags & kXhtml10)
        name << u"XHTML 1.0";
    else if (flags & kXhtmlBasic)
        name << ((flags & kXhtmlBasic10)   ? u"XHTML Basic 1.0"
                 : (flags & kXhtmlBasic11) ? u"XHTML Basic 1.1"
                                           : u"XHTML Basic");
    else
        html5FamilyName(in, engine, name);
}

} // namespace

// Replaces the content of out despite its name, and leaves it empty when there is no engine. For a
// strict HTML 4.01 document, 14 gives "strict HTML 4.01" and 15 "a strict HTML 4.01", while 19
// puts the capitalized variant after the name.
void appendDocTypeName(InterpreterW &in, StrStoreW &out, int32_t number)
{
    out.clear();
    const CheckView engine = CheckView::of(in);
    if (!engine)
        return;
    StrStoreW name;
    documentTypeName(in, engine, name);
    const char16_t *variant = variantOf(engine.docTypeFlagsWord());
    if (number == 19) {
        out << name;
        if (variant) {
            StrStoreW word(variant);
            out << u" " << word.capitalize(0);
        }
    } else {
        if (variant)
            out << variant << u" ";
        out << name;
    }
    // kAria11 just refines the wording and has no effect unless kAria is set too.
    if (engine.docTypeFlagsWord() & doctype::kAria)
        out.appendWithSpace((engine.docTypeFlagsWord() & doctype::kAria11) ? u"plus WAI-ARIA 1.1" : u"plus WAI-ARIA");
    // The article comes last because it depends on the first word of the finished text, which the
    // variant may have changed: "HTML 4.01" takes "an", but "strict HTML 4.01" takes "a".
    if (number == 15) {
        const std::u16string_view text = out.view();
        const bool vowelSound = cc::startsWithNoCase(text, u"xhtml") || cc::startsWithNoCase(text, u"html") ||
                                cc::startsWithNoCase(text, u"unknown");
        out.prepend(vowelSound ? u"an " : u"a ");
    }
}

namespace {

// These declarations carry their own "<" and ">", unlike the list entries and the document's text,
// which judgeDocType() wraps in them when it writes its message.
constexpr char16_t kHtml401StrictDeclaration[] =
    u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">";
constexpr char16_t kHtml401TransitionalDeclaration[] =
    u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">";
constexpr char16_t kXhtml10TransitionalDeclaration[] =
    u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
    u"\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">";

// A DOCTYPE longer than this is not repeated in the judgement.
constexpr int kLongestRepeatedDocType = 199;

// The first entry of the list that equals the text ignoring case; null when none does.
const StrStoreW *findNoCase(const StringArrayStore &list, std::u16string_view text)
{
    // The result points into the list, so it is good just as long as the list stays unchanged.
    for (int32_t i = 0; i < list.inarray; ++i)
        if (const StringArrayItem *item = list.at(static_cast<uint32_t>(i));
            item && cc::equalsNoCase(item->text.view(), text))
            return &item->text;
    return nullptr;
}

// Tries the list that ignores case, then the exact one. An empty exact list recognises every
// DOCTYPE, so a configuration without entries causes no messages.
bool isRecognised(const StringArrayStore &anyCase, const StringArrayStore &exact, const StrStoreW &text)
{
    if (findNoCase(anyCase, text.view()))
        return true;
    if (exact.inarray == 0 || exact.contains(text, StringArrayStore::kContainsCaseSensitive))
        return true;
    const std::u16string_view t = text.view();
    // A DOCTYPE quoted with apostrophes is compared again with double quotes in their place. An
    // odd number of apostrophes cannot form pairs, so such text is rejected without the second
    // comparison.
    const auto apostrophes = std::count(t.begin(), t.end(), u'\'');
    if (apostrophes == 0 || apostrophes % 2 != 0)
        return false;
    StrStoreW quoted(text);
    quoted.replaceChar(u'\'', u'"');
    return exact.contains(quoted, StringArrayStore::kContainsCaseSensitive);
}

// Adds nothing unless the text hints at one of three known kinds. "XHTML" must be in capitals,
// while "strict" and "transitional" match in any case.
void appendSuggestion(std::u16string_view t, StrStoreW &out)
{
    const bool html401 = t.find(u"4.01") != std::u16string_view::npos;
    const char16_t *kind = nullptr;
    const char16_t *declaration = nullptr;
    // The word may come from the address as well: a public identifier ending in "HTML 4.01//EN"
    // lacks "strict", but "strict.dtd" after it supplies the word. Strict is tested first and wins
    // if both words occur.
    if (html401 && cc::containsNoCase(t, u"strict")) {
        kind = u"HTML 4.01 Strict";
        declaration = kHtml401StrictDeclaration;
    } else if (html401 && cc::containsNoCase(t, u"transitional")) {
        kind = u"HTML 4.01 Transitional";
        declaration = kHtml401TransitionalDeclaration;
    } else if (!html401 && t.find(u"XHTML") != std::u16string_view::npos &&
               cc::containsNoCase(t, u"1.0 Transitional")) {
        kind = u"XHTML 1.0 Transitional";
        declaration = kXhtml10TransitionalDeclaration;
    }
    if (kind)
        out << u" For " << kind << u" documents, use \"" << declaration << u"\".";
}

} // namespace

// An empty out means there is nothing to report: the program type was refused, a needed object or
// the text is absent, or the DOCTYPE is recognised.
void judgeDocType(InterpreterW &in, ErrorStoreW &error, StrStoreW &out)
{
    out.clear();
    if (!checkProgramType(in, error, progtype::kDoctype, u"getValueString(8)"))
        return;
    const CheckView engine = CheckView::of(in);
    const StrStoreW *text = variableText(in, u"doctypestring");
    if (!engine || !engine.configurationStore() || !text || text->isEmpty())
        return;
    const CfgStore &cfg = *engine.configurationStore();
    if (isRecognised(cfg.doctypeListAnyCase, cfg.doctypeList, *text))
        return;
    // The exact comparison has already failed, so a hit here differs in letter case. The message
    // shows the configured spelling and returns before the general advice.
    if (const StrStoreW *near = findNoCase(cfg.doctypeList, text->view())) {
        out << u"This document's DOCTYPE matches a recognized DOCTYPE but without a perfect case-sensitivity match. "
               u"It may not be valid. Try \"<"
            << *near << u">\". Note that most DOCTYPEs are treated as being case-sensitive.";
        return;
    }
    out << u"This document's DOCTYPE is not a recognized DOCTYPE and may not be valid. Note that most DOCTYPEs are "
           u"treated as being case-sensitive.";
    appendSuggestion(text->view(), out);
    // A text of 199 characters is still repeated; one of 200 is left out to keep the message
    // short.
    if (text->length() <= kLongestRepeatedDocType)
        out << u" The unrecognized DOCTYPE is: \"<" << *text << u">\".";
}

} // namespace vtl
