// The syntax help that follows the CSS messages about a bad value or a bad function call, built
// from the configuration's CSS reference: the values the property allows under the CSS level in
// force, its description and note, whether it is obsolete or experimental, and the notes for
// @viewport rules. The lookup on behalf of a declaration lives here too: it reads the
// declaration's marks.
#include "config/CssReferenceTable.h"

#include "core/NumberSyntax.h"
#include "core/OutsideLinks.h"
#include "css/StyleCheckerW.h"
#include "css/syntax/StyleObject.h"

namespace vtl {

namespace {

using Table = CssReferenceTable;

constexpr std::u16string_view kViewportNote = u"Note: In @viewport rules, properties using the \"inherit\" keyword and "
                                              u"properties that are not allowed will be dropped.";

const char16_t *wordFor(const StyleObject &declaration) noexcept
{
    // The rules inside @font-face are called descriptors in CSS, so messages built with this word
    // read correctly there.
    return declaration.contextKind == stylectx::kFontFace ? u"descriptor" : u"property";
}

// A sentence after the text so far: one space before it when the text does not end with one, and
// before the first sentence too when the help continues a message.
void addSentence(StrStoreW &out, uint32_t options, std::u16string_view sentence)
{
    // The empty case must be split off first, since back() may not be called on an empty view.
    // Text that already ends in a space gets no second one.
    if (out.isEmpty() ? (options & Table::kStartWithSpace) != 0 : out.view().back() != u' ')
        out.appendChar(u' ');
    out << sentence;
}

void joinWithSpace(StrStoreW &out, std::u16string_view text)
{
    // Lets callers pass a description or note without testing it: an empty one leaves the text as
    // it was, with no stray space.
    if (text.empty())
        return;
    // A view need not end in a null character, so the text is copied to get a string that can be
    // handed on.
    const StrStoreW own(text);
    out.appendWithSpace(own.getString());
}

void appendMsViewportNote(StrStoreW &out)
{
    StrStoreW note(u"Visit ");
    note << outsidelink::kCssMsViewportRule << u" for more information about the @-ms-viewport rule.";
    out.appendWithSpace(note.getString());
}

// A value text that says something: present and not the marker of a property CSS3 dropped.
bool usable(std::u16string_view text) noexcept
{
    return !text.empty() && text != cssref::kInvalidMarker;
}

bool equalNoCase(std::u16string_view a, std::u16string_view b) noexcept
{
    // Texts of different length are settled as unequal before any characters are compared.
    return a.size() == b.size() && cc::equalsNoCase(a, b);
}

// Digits with an optional leading '-' and an optional decimal point, and nothing else.
bool isPlainNumber(std::u16string_view value)
{
    const StrStoreW text(value);
    return checkNumberSyntax(text.getString(), numsyntax::kMinusAllowed | numsyntax::kPointAllowed, nullptr) != 0;
}

void addSentenceWithText(StrStoreW &out, uint32_t options, std::u16string_view lead, std::u16string_view text)
{
    StrStoreW sentence(lead);
    // The full stop is added here, so the reference texts passed in should come without one.
    sentence << text << u".";
    addSentence(out, options, sentence.view());
}

} // namespace

// The declaration may be null, and then the options go through unchanged. For a function call the
// search is narrowed to functions, because a name can be both: perspective is a property and also
// a transform function.
CssReferenceEntry *CssReferenceTable::find(const StyleObject *decl, std::u16string_view name, uint8_t kind,
                                           uint32_t options)
{
    if (decl && (decl->options & declopt::kFunctionCall))
        options |= cssref::kFunctionsOnly;
    return find(name, kind, options);
}

StrStoreW &CssReferenceTable::appendStatusNote(StrStoreW &out, const StyleObject &declaration,
                                               const CssReferenceEntry &entry)
{
    // Obsolete wins when an entry has both flags, so at most one status is reported. With neither,
    // the text stays as it was.
    const char16_t *status = entry.hasFlag(cssref::kObsolete)       ? u" is obsolete."
                             : entry.hasFlag(cssref::kExperimental) ? u" is experimental."
                                                                    : nullptr;
    if (status) {
        out.appendWithSpace(u"Note that this ");
        out << wordFor(declaration) << status;
    }
    return out;
}

// The word ends in a space so that it can be put straight before "property". For other properties,
// and for unknown ones, the result is null, not an empty string.
const char16_t *CssReferenceTable::getShorthandWord(const StyleObject &declaration)
{
    // A vendor-prefixed name is looked up without its prefix at once, while the two help texts
    // below try the full name first.
    const std::u16string_view name = declaration.unprefixedName().value_or(declaration.nameText());
    const CssReferenceEntry *entry = find(&declaration, name, declaration.contextKind, 0);
    return entry && entry->hasFlag(cssref::kShorthand) ? u"shorthand " : nullptr;
}

StrStoreW &CssReferenceTable::appendViewportNote(StrStoreW &out, const StyleObject &declaration)
{
    // Outside @viewport nothing is added. Inside it, the Microsoft form gets its link and the
    // unprefixed form the general note; other vendors' forms get neither.
    if (declaration.contextKind != stylectx::kViewport)
        return out;
    if (declaration.atRuleVendorKind == vendorkind::kMs)
        appendMsViewportNote(out);
    else if (declaration.atRuleVendorKind == vendorkind::kNone)
        joinWithSpace(out, kViewportNote);
    return out;
}

// Replaces what was in the text. Unless kNoFunctionLead is set, it opens by saying that the syntax
// is invalid, and a nameless function gets that sentence alone.
StrStoreW &CssReferenceTable::getFunctionSyntaxText(StrStoreW &out, StyleObject &declaration, uint32_t options)
{
    out.clear();
    const std::u16string_view name = declaration.nameText();
    if (!(options & kNoFunctionLead)) {
        if (name.empty()) {
            out << u"The function syntax is invalid.";
            return out;
        }
        out << u"The " << name << u"() syntax is invalid.";
    }
    // Has to run before the lookup, so that the function entries are in the table when it is
    // searched.
    addFunctionEntries();
    const CssReferenceEntry *entry = find(&declaration, name, declaration.contextKind, 0);
    // The prefix is dropped only when the full name has no entry, so an entry for the prefixed
    // form takes precedence.
    if (const auto unprefixed = declaration.unprefixedName(); !entry && unprefixed)
        entry = find(&declaration, *unprefixed, declaration.contextKind, 0);
    if (!entry || entry->firstSyntax().empty())
        return out;
    if (!out.isEmpty())
        out.appendChar(u' ');
    out << u"The syntax for " << name << u"() is " << entry->firstSyntax() << u".";
    // The description is preferred. The note takes its place when the description is empty or the
    // entry's flag asks for the note.
    if (!entry->description.empty() && !entry->hasFlag(cssref::kNoteInFunctionHelp))
        joinWithSpace(out, entry->description.view());
    else
        joinWithSpace(out, entry->note.view());
    return out;
}

StrStoreW &CssReferenceTable::getValueHelpText(StrStoreW &out, StyleObject &declaration, uint32_t options)
{
    // Tested before kInvalidValueLead turns on kCss3Mode further down, so a status note comes only
    // when the caller passed kCss3Mode or kStatusNote.
    if (options & kCss3Mode)
        options |= kStatusNote;
    if (declaration.options & declopt::kFunctionCall)
        return getFunctionSyntaxText(out, declaration, options);
    out.clear();

    // The lead: the value is missing, or it is invalid (which brings its own suggestion).
    bool invalidSentence = false;
    if (options & kInvalidValueLead) {
        options |= kCss3Mode;
        if (declaration.valueText().empty()) {
            out << u"The \"" << declaration.nameText() << u"\" property is missing a value.";
        } else {
            declaration.formatInvalidValueMessage(out, this, nullptr, 0);
            invalidSentence = true;
            // For a value such as 12 where a length is expected, the missing unit is the likely
            // cause, so the help stops at that question and leaves out the reference text.
            if ((declaration.options & declopt::kLengthExpected) && isPlainNumber(declaration.valueText())) {
                out << u" Is there a missing unit like \"em\" or \"px\"?";
                return out;
            }
        }
    }
    // A range test, which depends on the order of the stylectx constants from kAnnotation to
    // kSwash.
    if (declaration.contextKind >= stylectx::kAnnotation && declaration.contextKind <= stylectx::kSwash) {
        addSentence(out, options, u"This value must be a space separated list of one or more numbers.");
        return out;
    }
    if (!(options & kNoSuggestion) && !invalidSentence)
        declaration.appendLengthUnitAdvice(out);

    // No reference text inside a vendor's own at-rule.
    if (declaration.atRuleVendorKind != vendorkind::kNone) {
        if (declaration.atRuleVendorKind == vendorkind::kMs && declaration.contextKind == stylectx::kViewport)
            appendMsViewportNote(out);
        if ((options & kStartWithSpace) && !out.isEmpty() && out.view().front() != u' ')
            out.prepend(u" ");
        if ((options & kEndWithSpace) && !out.isEmpty() && out.view().back() != u' ')
            out.appendChar(u' ');
        return out;
    }

    CssReferenceEntry *entry = find(&declaration, declaration.nameText(), declaration.contextKind, 0);
    if (const auto unprefixed = declaration.unprefixedName(); !entry && unprefixed)
        entry = find(&declaration, *unprefixed, declaration.contextKind, 0);
    // An unknown property keeps whatever lead was written, and the closing space is not added.
    if (!entry)
        return out;

    const bool noReferenceText = (declaration.options & declopt::kNoReferenceText) != 0;
    if ((options & kDescriptionOnly) && !noReferenceText) {
        if (!entry->description.empty())
            addSentence(out, options, entry->description.view());
        if (options & kStatusNote)
            appendStatusNote(out, declaration, *entry);
    } else if (!noReferenceText) {
        // Proprietary entries skip the sentences about CSS levels, and with them the remarks about
        // levels where the property is not valid.
        if (!entry->proprietaryValues.empty() || entry->hasFlag(cssref::kProprietary)) {
            if (!entry->proprietaryValues.empty()) {
                StrStoreW sentence(u"This proprietary ");
                sentence << wordFor(declaration) << u" can be " << entry->proprietaryValues.view() << u".";
                addSentence(out, options, sentence.view());
            }
            if ((options & kInvalidValueLead) && !entry->description.empty())
                addSentence(out, options, entry->description.view());
        } else {
            enum : uint32_t { kCss21 = 1, kCss3 = 2, kCss4 = 4 };
            uint32_t shown = 0;
            // The levels that were looked for and had no usable value. Together with the levels
            // shown, it decides the closing remark about validity.
            uint32_t missing = 0;
            const std::u16string_view css21 = entry->css21Value.view();
            if (usable(css21)) {
                addSentenceWithText(out, options, u"CSS 2.1 allows this value to be ", css21);
                shown = kCss21;
            } else if (options & kCss3Mode) {
                missing = kCss21;
            }
            if (options & kCss3Mode) {
                if (entry->hasCss3Value()) {
                    const std::u16string_view css3 = entry->getCss3ValueText().view();
                    // The short form is used only when the CSS 2.1 sentence was really written;
                    // otherwise it would refer to a value the reader has not seen.
                    if ((shown & kCss21) && equalNoCase(css21, css3))
                        addSentence(out, options, u"CSS3 allows the same value as CSS 2.1.");
                    else
                        addSentenceWithText(out, options, u"CSS3 allows this value to be ", css3);
                    shown |= kCss3;
                } else {
                    missing |= kCss3;
                }
                const std::u16string_view css4 = entry->css4Value.view();
                if (usable(css4)) {
                    if ((shown & kCss3) && equalNoCase(entry->getCss3ValueText().view(), css4))
                        addSentence(out, options, u"CSS4 allows the same value as CSS3.");
                    else
                        addSentenceWithText(out, options, u"CSS4 allows this value to be ", css4);
                    shown |= kCss4;
                }
                // When neither older level gave a value, the entry's first syntax stands in, even
                // if a CSS4 sentence was written.
                if (!(shown & (kCss21 | kCss3)) && !entry->firstSyntax().empty()) {
                    out.appendWithSpace(u"This value can be ");
                    out << entry->firstSyntax() << u".";
                }
                if (!(options & kNoDescription)) {
                    joinWithSpace(out, entry->description.view());
                    joinWithSpace(out, entry->note.view());
                }
            }
            if (options & kStatusNote)
                appendStatusNote(out, declaration, *entry);
            // Only one remark is made, the CSS3 one first. A property with just a CSS4 value lacks
            // both older levels and is reported as not valid in CSS3; one with a CSS3 value but
            // none for 2.1 gets the second remark.
            if ((shown & kCss4) && (missing & kCss3)) {
                StrStoreW sentence(u"This ");
                sentence << wordFor(declaration) << u" is not valid in CSS3.";
                out.appendWithSpace(sentence.getString());
            } else if ((shown & kCss3) && (missing & kCss21)) {
                StrStoreW sentence(u"This ");
                sentence << wordFor(declaration) << u" is not valid in CSS 2.1.";
                out.appendWithSpace(sentence.getString());
            }
        }
    }

    // The tail.
    if (options & kCss3Mode)
        appendViewportNote(out, declaration);
    if ((options & kEndWithSpace) && !out.isEmpty() && out.view().back() != u' ')
        out.appendChar(u' ');
    return out;
}

} // namespace vtl
