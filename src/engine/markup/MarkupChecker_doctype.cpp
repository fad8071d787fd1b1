// The document-type flags: what a DOCTYPE declaration says, the change event, and whether XML
// and HTML5 rules apply.
#include "engine/markup/MarkupChecker.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "engine/base/DocTypeFlags.h"
#include "engine/html/HtmlTokenizer.h"
#include "language/InterpreterW.h"
#include "language/VariableStore.h"
#include "options/OptionSet.h"

namespace vtl {

namespace {

// "Validate HTML5 documents as".
constexpr uint32_t kAsXhtml5 = 2;
constexpr uint32_t kAsPolyglot = 3;

// Runs of white space as one space, none at the end, ASCII letters in lower case: the flags'
// names are then found by plain searches.
std::u16string collapsedLowered(std::u16string_view text)
{
    // A leading run is kept as one space while a trailing one is removed, so "  HTML   4.01 "
    // becomes " html 4.01".
    std::u16string out;
    out.reserve(text.size());
    for (const char16_t c : text) {
        if (!cc::isHtmlSpace(c))
            out += cc::asciiLower(c);
        else if (out.empty() || out.back() != u' ')
            out += u' ';
    }
    // Runs are already collapsed, so there is at most one space to remove.
    if (!out.empty() && out.back() == u' ')
        out.pop_back();
    return out;
}

// Flags are found by substring and add up. !DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Strict//EN"
// gives kStrict, kXhtml, kXhtml10 and kHtml. Text of nothing but white space is not empty and
// yields no flags at all, not kEmpty.
uint32_t flagsOfDocType(std::u16string_view text)
{
    using namespace doctype;
    if (text.empty())
        return kEmpty;
    const std::u16string copy = collapsedLowered(text);
    const std::u16string_view t = copy;
    uint32_t flags = 0;
    // The parts are in lower case.
    auto mark = [&](std::u16string_view part, uint32_t bit) {
        if (t.find(part) != std::u16string_view::npos)
            flags |= bit;
        return (flags & bit) != 0;
    };
    mark(u"strict", kStrict);
    mark(u"transitional", kTransitional);
    mark(u"frameset", kFrameset);
    mark(u" mobile", kMobile);
    // The chain stops at the first version found, and HTML5 is considered only if none of the four
    // is named.
    if (!mark(u"html 4.0", kHtml40) && !mark(u"html 3.2", kHtml32) && !mark(u"html 3.0", kHtml30) &&
        !mark(u"html 2.0", kHtml20)) {
        if (t == u"!doctype html" || t.find(u"doctype html system") != std::u16string_view::npos)
            flags |= kHtml5;
    }
    mark(u"xhtml", kXhtml);
    mark(u"xhtml 1.1", kXhtml11);
    mark(u"xhtml 1.0", kXhtml10);
    // This also matches inside "xhtml", so XHTML types carry kHtml too; kHtmlNotXhtml below tells
    // the two apart.
    mark(u"html", kHtml);
    if (mark(u"xhtml basic", kXhtmlBasic) && !mark(u"xhtml basic 1.0", kXhtmlBasic10))
        mark(u"xhtml basic 1.1", kXhtmlBasic11);
    mark(u"about:legacy-compat", kLegacyCompat);
    if (flags & kHtml40) {
        const size_t at = t.find(u" html 4.0");
        // The searched part is 9 units long, so at + 9 is the unit after "4.0". In "html 4.01"
        // that is the digit 1, and the type is not exactly 4.0.
        if (at != std::u16string_view::npos && (at + 9 >= t.size() || !cc::isAsciiDigit(t[at + 9])))
            flags |= kHtml40Exactly;
        mark(u" html 4.01", kHtml401);
    }
    if ((flags & kHtml) && !(flags & kXhtml))
        flags |= kHtmlNotXhtml;
    return flags;
}

} // namespace

void MarkupChecker::identifyDocType(const StrStoreW &text)
{
    // Stored before the flags are set, so that the change event already finds the new text.
    docTypeText = text;
    setDocTypeFlags(flagsOfDocType(text.view()), true);
}

void MarkupChecker::setDocTypeFlags(uint32_t flags, bool fireEvent)
{
    const uint32_t old = docTypeFlagsWord;
    // Assigned before the event runs, so its handler sees the new flags and can replace them.
    docTypeFlagsWord = flags;
    if (flags != old && fireEvent && interpreterObject()) {
        programErrorStore().set(0, u"");
        callEvent(u"onDocTypeFlagsChange", InterpreterW::kCallQuiet | InterpreterW::kCallNested);
        // The event may have set the flags itself.
        flags = docTypeFlagsWord;
    }
    // Done after the event, so that an AMP flag set by the handler counts, and before the HTML5
    // tests below, which rely on the added bit.
    if (flags & doctype::kAmp) {
        flags |= doctype::kHtml5;
        docTypeFlagsWord = flags;
    }
    // Starts afresh from the flags on each call; the media type and the option below can only turn
    // XML mode on.
    xmlMode = flags & doctype::kXhtml;
    html5Family = flags & doctype::kHtml5OrNone;
    if (flags & doctype::kAnyHtml5) {
        const OptionSet *options = validatorObject();
        // Without an option set the value is 0, which asks for neither XHTML5 nor polyglot.
        const uint32_t as = options ? options->validator.doctypeHtml5 : 0;
        StrStoreW mediaType;
        bool haveMediaType = false;
        if (VariableStore *v = findOrAddVariable(u"httpheadermimetype")) {
            if (v->isString() && v->stringSlot()) {
                mediaType = *v->stringSlot();
                haveMediaType = true;
            } else if (v->type() == VariableStore::kInteger || v->type() == VariableStore::kDouble) {
                VariableStore copy(*v);
                if (const StrStoreW *number = copy.getNumberText()) {
                    mediaType = *number;
                    haveMediaType = true;
                }
            }
        }
        bool polyglotBranch = false;
        if (haveMediaType && mediaType.isNotEmpty()) {
            // A known media type outranks the XHTML5 option: application/xhtml+xml turns XML mode
            // on even with option 0, while text/html with option 2 does not. Only without a media
            // type does option 2 decide by itself.
            if (as <= kAsXhtml5 && mediaType.endsWithNoCase(u"+xml"))
                xmlMode = true;
            polyglotBranch = as == kAsPolyglot;
        } else {
            polyglotBranch = as == kAsPolyglot;
            if (as == kAsXhtml5)
                xmlMode = true;
        }
        if (polyglotBranch) {
            xmlMode = true;
            setPolyglotFlag(true);
            // These options are set once, so values changed afterwards survive a later change of
            // the flags.
            if (!xmlOptionsApplied) {
                xmlOptionsApplied = true;
                setOption(optflag::kReferencesInValues, true);
                setOption(optflag::kIgnoreTagsWithColons, false);
                setOption(optflag::kMultiLineQuotes, false);
            }
        }
    }
    setXhtmlFlag(xmlMode);
    // The tokenizer keeps its own copies; they are updated last, once the event and the HTML5
    // rules have settled both values.
    htmlTokenizer().scanMode().docTypeFlags = docTypeFlagsWord;
    htmlTokenizer().scanMode().xmlMode = xmlMode;
}

} // namespace vtl
