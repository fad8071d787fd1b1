// The frame every property's value check runs in: CSS-wide keywords are settled before the
// validator sees the value, then the validator, the leftover text, the invalid-value report and
// the notes on the CSS level of the property and of its value. Beside it the CSS-wide keyword
// test with its browser notes, the report of a shorthand part given twice and the comma step of
// comma-separated lists.
#include "css/StyleCheckerW.h"
#include "engine/base/EngineFlags.h"

#include "core/CharClass.h"
#include "css/CssCheckRegistry.h"
#include "css/syntax/StyleObject.h"
#include "engine/base/StyleCheckHost.h"
#include "messages/MessageCategories.h"
#include "messages/MessagePhrases.h"
#include "options/OptionSet.h"

namespace vtl {

namespace {

bool isQuiet(const StyleObject &declaration)
{
    return declaration.options & declopt::kQuiet;
}

const char16_t *kindWord(const StyleObject &declaration)
{
    return declaration.contextKind == stylectx::kFontFace ? u"descriptor" : u"property";
}

void removeTrailingBlank(StrStoreW &text)
{
    if (text.endsWithChar(u' '))
        text.removeTrailingChar(u' ');
}

// A help text followed by one blank when it has text and none at its end.
StrStoreW helpWithBlank(StyleCheckHost &engine, const StyleObject &declaration, int mode)
{
    StrStoreW help;
    engine.getValueHelpText(help, declaration, mode);
    if (help.isNotEmpty() && !help.endsWithChar(u' '))
        help << u' ';
    return help;
}

// The property-level notes the frame gives, found by the names of the switch's rows.
void runNote(StyleCheckerW &checker, StyleObject &declaration, const char16_t *name, int32_t messageId)
{
    // A name that finds no note makes this a silent no-op. The step holds only a pointer to the
    // local arg, so the note has to finish with it before this function returns.
    const PropertyNote note = findPropertyNote(name);
    if (!note)
        return;
    const PropertyCheckArg arg{.number = messageId};
    PropertyCheckStep step;
    step.name = name;
    step.args = &arg;
    step.argCount = 1;
    DeclCheckArgs args;
    args.valueToken = &declaration.valueToken();
    args.declaration = &declaration;
    note(checker, args, step);
}

} // namespace

// Settles one value in stages, each deciding what runs next: CSS-wide keyword, validator,
// checkVarAndEnv, error report, property note, value notes. The validator may be null; then only
// an unquoted CSS-wide keyword or a value that checkVarAndEnv accepts can pass. A value without a
// token skips the validator.
void StyleCheckerW::checkPropertyValue(StyleObject &declaration, PropertyValueValidator validator, int32_t messageId,
                                       int32_t errorChoice, uint32_t flags)
{
    if (declaration.vendorPrefixKind != vendorkind::kNone)
        flags |= frameflag::kVendorPrefixedName;
    const bool quiet = isQuiet(declaration);
    const LocationRecord atValue = locationOfToken(declaration.valueToken());

    declaration.valueToken().cursor = 0;
    // The validator gets only the declaration, so the first token is left for it in the shared
    // scratchToken, with the value's cursor already moved on. Another read into scratchToken
    // before the validator call would change what it sees.
    StyleTokenW &token = scratchToken;
    const bool hasToken =
        nextValueToken(token, declaration.valueToken(), nullptr, (flags & frameflag::kQuotedStringTokens) ? 9 : 1);

    // Mode 0 makes quoted text fail the test, so only a bare keyword is refused. The early return
    // also skips the property note and kValueHandled.
    if ((flags & frameflag::kNoCssWideKeywords) && hasToken && isCssWideKeyword(token, 0)) {
        if (!quiet) {
            StrStoreW text(u"The value for this ");
            text << kindWord(declaration) << u" may not be \"inherit\". ";
            text += helpWithBlank(*host, declaration, 2);
            removeTrailingBlank(text);
            post(findingtype::kError, msgcat::kBadPropValue, idIfEnabled(2019070547), text, atValue);
        }
        return;
    }

    bool valid = false;
    if (hasToken) {
        // Quoted keywords are recognised here but still go to the validator, since a property may
        // take strings. Only when it refuses one is the hint posted, and valid stays false, so the
        // invalid-value report can follow.
        const bool keyword = isCssWideKeyword(token, csswide::kQuotedMayCount);
        if (keyword && !token.isQuoted()) {
            valid = true;
        } else {
            valid = validator && validator(declaration);
            if (!valid && keyword && !quiet)
                post(findingtype::kError, msgcat::kGeneral, idIfEnabled(2019070548),
                     StrStoreW(u"Should this value be \"inherit\" without the quotes?"), atValue);
        }
    }

    if (valid) {
        // Leftover text does not withdraw valid: whatever these two calls return, the value is
        // marked handled and can still get the notes below.
        if (!(declaration.flags & declflag::kValueUnchecked) &&
            checkValueRemainder(&declaration, declaration.valueToken(), nullptr, nullptr,
                                leftover::kFromSourceCursor | leftover::kBoolResult | leftover::kPointAtStop |
                                    leftover::kSkipLeadingSpace) != 0)
            checkVarAndEnv(declaration);
        declaration.flags |= declflag::kValueHandled;
    } else if (checkVarAndEnv(declaration)) {
        // A value the validator refused becomes valid here, so it gets no error report and goes on
        // to the value notes.
        declaration.flags |= declflag::kValueHandled;
        valid = true;
    } else if (!quiet && !valueErrorVouched(-1, 0)) {
        // One of three reports is chosen: the generic flag wins, then a negative errorChoice gives
        // the formatted text with help, and zero or above is itself the error number.
        host->messageLocationRecord() = atValue;
        if (flags & frameflag::kGenericInvalidReport) {
            host->printCSSInvalidValueMessage(&host->messageLocationRecord(), &declaration, -1, nullptr, nullptr, 0);
        } else if (errorChoice < 0) {
            StrStoreW text;
            declaration.formatInvalidValueMessage(text, declaration.referenceTable(), &declaration.valueToken(), 0);
            StrStoreW help;
            host->getValueHelpText(help, declaration, 2);
            text.appendStoreWithSpace(help);
            removeTrailingBlank(text);
            // -1 is passed on as it is, while other negative choices are turned positive: -485
            // becomes 485.
            host->printCSSInvalidValueMessage(&host->messageLocationRecord(), &declaration,
                                              errorChoice == -1 ? -1 : -errorChoice, text.getString(), nullptr, 0);
        } else if (!limitReached()) {
            const StrStoreW name(declaration.nameToken().writtenForm().view());
            host->printErrorWithDeclaration(errorChoice, &declaration, &host->messageLocationRecord(), name.getString(),
                                            nullptr, 0, 0, nullptr);
        }
    }

    // An experimental property gets this note instead of the CSS-level ones, even when its value
    // was invalid.
    if (flags & frameflag::kExperimentalProperty) {
        if (!quiet)
            runNote(*this, declaration, u"experimental", messageId);
        return;
    }
    // Validity plays no part here, so an invalid value still gets the property note.
    if (!(flags & (frameflag::kVendorPrefixedName | frameflag::kValueLevelNotes | frameflag::kNoPropertyNote)) &&
        !quiet)
        runNote(*this, declaration, (flags & frameflag::kCss4Property) ? u"css4Note" : u"css3Note", messageId);
    if (!valid || quiet)
        return;

    const StrStoreW name(declaration.nameText());
    const StrStoreW &lowerName = declaration.lowerCaseName();
    const OptionSet *config = host->validatorObject();
    // Without an option set every program flag counts as on.
    auto programFlag = [&](uint32_t n) { return !config || config->validator.isProgramFlagSet(n); };
    // The key is the stem plus the lower-case name, such as css3valuemsgforcolor, so each property
    // has its own count however its name is written. Calling this raises the count, so it stays
    // the last test of each condition; otherwise messages that are not shown would use up the
    // three.
    auto counted = [&](const char16_t *counterStem) {
        StrStoreW counter(counterStem);
        counter += lowerName;
        return host->incrementMsgCountStr(counter) <= 3;
    };
    if ((flags & frameflag::kValueLevelNotes) && (declaration.flags & declflag::kCss3Value) && programFlag(610) &&
        counted(u"css3valuemsgfor")) {
        StrStoreW text(u"[610] The \"");
        text << name << u"\" " << kindWord(declaration) << u" has a CSS3 value that is not valid for CSS 2.1. ";
        text += helpWithBlank(*host, declaration, 0);
        text << u"Some browsers may not support this CSS3 value. This message is displayed up to three times.";
        post(findingtype::kMessage, msgcat::kCss3PlusValue, messageId, text, atValue);
    }
    // Unlike the notes before and after it, this one does not depend on kValueLevelNotes, only on
    // the property itself not being flagged as CSS4.
    if (!(flags & frameflag::kCss4Property) && (declaration.flags & declflag::kCss4Value) && programFlag(614) &&
        counted(u"css4valuemsgfor")) {
        StrStoreW text(u"[614] The \"");
        text << name << u"\" " << kindWord(declaration) << u" has a CSS4 value that is not valid for CSS3. ";
        text += helpWithBlank(*host, declaration, 2);
        text << u"Some browsers may not support this CSS4 value. This message is displayed up to three times.";
        post(findingtype::kMessage, msgcat::kCss4PlusValue, messageId, text, atValue);
    }
    if ((flags & frameflag::kValueLevelNotes) && (declaration.flags & declflag::kCss21OnlyValue) &&
        counted(u"css3NOTvaluemsgfor")) {
        StrStoreW text(u"The \"");
        text << name << u"\" " << kindWord(declaration)
             << u" contains a valid CSS 2.1 value that is not valid for CSS3. ";
        text += helpWithBlank(*host, declaration, 2);
        text << u"This message is displayed up to three times.";
        post(findingtype::kWarning, msgcat::kCss30Compat, cc::startsWithNoCase(name.view(), u"pause") ? 2009120815 : -1,
             text, atValue);
    }
}

// True for inherit, initial, unset and revert in any letter case. For the last three the test may
// also post a browser note, so a caller that wants only the answer passes kNoBrowserNote.
bool StyleCheckerW::isCssWideKeyword(StyleTokenW &token, uint32_t mode)
{
    if (!(mode & csswide::kQuotedMayCount) && token.isQuoted())
        return false;
    // limit and phraseNumber have to agree, as the phrase tells the reader how often the note
    // appears: 1 goes with kShownOnlyOnce, 3 with kShownUpTo3Times.
    struct Note {
        const char16_t *counter;
        int32_t limit;
        uint32_t type;
        int32_t msgId;
        const char16_t *text;
        int phraseNumber;
    };
    static constexpr Note kInitial{
        u"css-wideinitialkeywordused_msgcount",
        1,
        findingtype::kMessage,
        2014091600,
        u"The \"initial\" CSS-wide keyword is a valid CSS3 keyword but is not currently supported by Internet "
        u"Explorer (including IE11). It is supported by current versions of most major browsers including Edge 12+, "
        u"Firefox 19+, Chrome, Safari 3.2+, and Opera 15+. ",
        phrase::kShownOnlyOnce};
    static constexpr Note kUnset{
        u"css-wideunsetkeywordused_msgcount",
        1,
        findingtype::kMessage,
        2014091601,
        u"The \"unset\" CSS-wide keyword is a valid CSS3 keyword but is not currently supported by Internet "
        u"Explorer (including IE11). It is supported by current versions of most major browsers including Edge 13+, "
        u"Firefox 27+, Chrome 41+, Safari 9.1+, and Opera 28+. ",
        phrase::kShownOnlyOnce};
    static constexpr Note kRevert{
        u"css-widerevertkeywordused_msgcount",
        3,
        findingtype::kWarning,
        2016101807,
        u"The \"revert\" keyword is a valid CSS4 keyword but is currently only supported by Safari 9.1+ and iOS "
        u"Safari 9.3+. It is not supported by current versions of Chrome, Edge, Firefox, Internet Explorer, and "
        u"Opera. ",
        phrase::kShownUpTo3Times};
    const std::u16string_view text = token.view();
    const Note *note = nullptr;
    if (cc::equalsNoCase(text, u"inherit"))
        return true;
    if (cc::equalsNoCase(text, u"initial"))
        note = &kInitial;
    else if (cc::equalsNoCase(text, u"unset"))
        note = &kUnset;
    else if (cc::equalsNoCase(text, u"revert"))
        note = &kRevert;
    else
        return false;
    // withinLimit comes last so that a token without location data, or a caller that wants no
    // note, does not reach the counter.
    if (!(mode & csswide::kNoBrowserNote) && token.writtenForm().hasLocationData() &&
        withinLimit(note->counter, note->limit)) {
        StrStoreW message(note->text);
        message << messagePhrase(note->phraseNumber);
        post(note->type, msgcat::kGenCompat, note->msgId, message, locationOfToken(token));
    }
    return true;
}

// The fallbacks read shared state: without a usable partStart the part is the current
// scratchToken, and without earlierText the earlier wording is scratchTexts[0].
void StyleCheckerW::reportValueAlreadySet(StyleObject &declaration, const char16_t *partStart,
                                          const char16_t *earlierText, const char16_t *partName)
{
    // With var() or env() the final parts are not known from the written text, so a repeat cannot
    // be claimed.
    if (declaration.usesVarOrEnv())
        return;
    StrStoreEx part;
    StrStoreEx &value = declaration.valueToken();
    const char16_t *const base = value.getString();
    // partStart has to point into this value's own buffer, with the cursor past it. In "red blue"
    // with partStart at offset 4 and the cursor at 8, the end passed is offset 7, the last letter.
    // Testing cursor > 0 first keeps that end from pointing before the text.
    if (partStart && base && partStart >= base && partStart <= base + value.length() && value.cursor > 0 &&
        base + value.cursor - 1 >= partStart)
        value.getStringWithLoc(part, partStart, base + value.cursor - 1, 0);
    else
        part = scratchToken;
    // The location is taken while the part is still as written; the closing quotes are cut
    // afterwards because the message adds its own.
    LocationRecord where = locationOfText(part);
    while (part.endsWithChar(u'"'))
        part.removeTrailingChar(u'"');
    StrStoreW text(u"The ");
    if (partName)
        text << partName << u" ";
    text << u"value being set with \"" << part << u"\" has already been set by \""
         << (earlierText ? earlierText : scratchTexts[0].getString()) << u"\" which appears earlier.";
    post(findingtype::kError, msgcat::kGeneral, idIfEnabled(2019070546), text, where);
}

void StyleCheckerW::reportExtraComma(StyleTokenW &token, int32_t msgId)
{
    post(findingtype::kError, msgcat::kParsing, msgId, StrStoreW(u"Extra or misplaced comma found."),
         locationOfToken(token));
}

// Moves from the end of a list item to the start of the next. False means no comma followed and
// the cursor is back where it was. True means a comma was taken, not that an item follows: after a
// trailing comma the cursor stands at the end, so the caller has to check its next read.
bool StyleCheckerW::consumeListComma(StrStoreEx &source)
{
    const uint32_t remembered = source.cursor;
    // Past the comma and the white space after it.
    if (!source.skipSpacesToChar(u',')) {
        source.cursor = remembered;
        return false;
    }
    StyleTokenW extra;
    // Each step reads one comma, so the loop ends with the text.
    while (source.nextNonSpaceIs(u',')) {
        // In "a,,b" the first comma is already consumed; the second is read and reported here.
        if (!nextValueToken(extra, source, nullptr, 1))
            break;
        reportExtraComma(extra, -1);
    }
    const char16_t *const base = source.getString();
    const uint32_t length = uint32_t(source.length());
    while (source.cursor < length && (base[source.cursor] == u'\t' || base[source.cursor] == u'\n' ||
                                      base[source.cursor] == u'\r' || base[source.cursor] == u' '))
        ++source.cursor;
    if (source.cursor < length)
        return true;
    // Only white space is left, so the comma was trailing. Going back makes the next token that
    // first comma, which gives the report its location. "a,," is therefore reported twice, once in
    // the loop and once here.
    source.cursor = remembered;
    if (nextValueToken(extra, source, nullptr, 1))
        reportExtraComma(extra, -1);
    source.cursor = length;
    return true;
}

} // namespace vtl
