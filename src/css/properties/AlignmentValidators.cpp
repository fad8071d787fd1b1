// The value validators of the box-alignment properties (with their browser-support notes and the
// justify-items and place-* errors), of the overflow shorthand (with the obsolete -moz- values)
// and of writing-mode (with its deprecated and experimental values).
#include "css/CssCheckFunctions.h"

#include "css/properties/BoxValidatorSteps.h"
#include "engine/base/EngineFlags.h"
#include "messages/MessageCategories.h"
#include "messages/MessagePhrases.h"

namespace vtl {

namespace {

using namespace boxsteps;

// The empty string at the end of each list marks where it stops, since the lists are passed on as
// bare pointers without a length.
constexpr const char16_t *kSafeUnsafe[] = {u"unsafe", u"safe", u""};
constexpr const char16_t *kContentPositions[] = {u"center", u"start", u"end", u"flex-start", u"flex-end", u""};
// The content positions plus self-start and self-end, for the properties that align items rather
// than content.
constexpr const char16_t *kSelfPositions[] = {u"center",   u"start",      u"end",      u"self-start",
                                              u"self-end", u"flex-start", u"flex-end", u""};
constexpr const char16_t *kLeftRight[] = {u"left", u"right", u""};
// Shared by align-content and justify-content. Words that also stand in a validator's own quick
// list are taken there first and never get as far as this list.
constexpr const char16_t *kDistributions[] = {u"space-between", u"space-around", u"space-evenly", u"stretch", u""};

// An optional first or last, then baseline: the item check the registry holds for it.
bool matchBaseline(StyleObject &declaration)
{
    return runItem(declaration, registeredItem(u"matchBaselinePosition", u"isStyleBaselinePosition"));
}

// The first unquoted token equal to the word among tokens [first, end); its index, or -1.
int32_t findAcceptedToken(StyleObject &declaration, std::u16string_view word, uint32_t first, uint32_t end)
{
    ensureTokens(declaration);
    // Clamped to the token count, so an end beyond the last token is harmless.
    const uint32_t stop = end < declaration.tokenCount() ? end : declaration.tokenCount();
    for (uint32_t i = first; i < stop; ++i)
        if (tokenIsWord(declaration.getValueToken(i), word))
            return int32_t(i);
    return -1;
}

// A support note at the token that triggered it: warning, browser compatibility, up to 3 times.
void postSupportNote(StyleObject &declaration, uint32_t at, const char16_t *counter, int32_t msgId,
                     std::u16string_view before, std::u16string_view after)
{
    StyleCheckerW &checker = checkerOf(declaration);
    // Tested before any text is built. Each counter name stands for its own allowance of three, so
    // two notes that should be limited separately need different names.
    if (!checker.withinLimit(counter, 3))
        return;
    // The sentence is put together around the property name: before has to end with the opening
    // quote of that name and after has to begin with the closing one. The texts passed as after
    // end with a space, which separates them from the closing phrase.
    StrStoreW text(before);
    text << declaration.nameText() << after << phrase::kShownUpTo3TimesText;
    const StyleTokenW *token = declaration.getValueToken(at);
    // Without a token at that index, the location falls back to the declaration's whole value.
    checker.post(findingtype::kWarning, msgcat::kGenCompat, msgId, text,
                 StyleCheckerW::locationOfToken(token ? *token : declaration.valueToken()));
}

// The token of the accepted run that is one of the words, or -1.
int32_t findAnyAccepted(StyleObject &declaration, std::initializer_list<std::u16string_view> words, uint32_t first)
{
    // The order of the words outranks the order of the tokens: a later token equal to the first
    // word wins over an earlier one equal to the second. The search ends at tokenCursor, so it has
    // to run after the match has moved the cursor and before anything moves it again.
    for (const std::u16string_view word : words)
        if (const int32_t at = findAcceptedToken(declaration, word, first, declaration.tokenCursor); at >= 0)
            return at;
    return -1;
}

// Both fragments open with the quote that closes the value's name and end with the quote that
// opens the property's name.
constexpr std::u16string_view kValuesFor = u"\" values for the \"";
constexpr std::u16string_view kValueFor = u"\" value for the \"";

// What differs between properties in an otherwise shared note. after is only a view, so it must
// refer to text that outlives the call, as the literals and constants used here do.
struct AlignmentNote {
    const char16_t *counter;
    int32_t msgId;
    std::u16string_view after;
};

// The safe and unsafe, start and end, space-evenly and stretch notes, each when its words were
// among the accepted tokens.
void noteSafeUnsafe(StyleObject &declaration, uint32_t first, const AlignmentNote &note)
{
    // The joined string is a temporary that the callee sees through a view; it lives until the
    // call has returned, which is as long as it is needed.
    if (const int32_t at = findAnyAccepted(declaration, {u"safe", u"unsafe"}, first); at >= 0)
        postSupportNote(declaration, uint32_t(at), note.counter, note.msgId,
                        std::u16string(u"The \"safe\" and \"unsafe") + std::u16string(kValuesFor), note.after);
}

void noteStartEnd(StyleObject &declaration, uint32_t first, const AlignmentNote &note)
{
    if (const int32_t at = findAnyAccepted(declaration, {u"start", u"end"}, first); at >= 0)
        postSupportNote(declaration, uint32_t(at), note.counter, note.msgId,
                        std::u16string(u"The \"start\" and \"end") + std::u16string(kValuesFor), note.after);
}

// For a note about one word. The word is both searched for and quoted in the message, so the two
// cannot drift apart.
void noteSingleValue(StyleObject &declaration, uint32_t first, std::u16string_view word, const AlignmentNote &note)
{
    if (const int32_t at = findAcceptedToken(declaration, word, first, declaration.tokenCursor); at >= 0)
        postSupportNote(declaration, uint32_t(at), note.counter, note.msgId,
                        std::u16string(u"The \"") + std::u16string(word) + std::u16string(kValueFor), note.after);
}

// Starts with the closing quote of the property name, as do the two constants below, because
// postSupportNote() writes the name directly before it.
constexpr std::u16string_view kNotByEdge =
    u"\" property is supported by current versions of most modern browsers but is not supported by Edge and "
    u"Internet Explorer. ";
constexpr std::u16string_view kStartEndFirefoxOnly =
    u"\" property are not fully supported by current versions of most modern browsers. Only Firefox currently "
    u"supports these values. Other browsers like Chrome and Opera may have only partial support for these values. ";
constexpr std::u16string_view kSafeUnsafeFirefox63 =
    u"\" property are currently only supported by Firefox 63+. These values are not supported by Chrome, Edge, "
    u"Internet Explorer, and Opera. ";

// Step 5 of the family: an optional unsafe or safe, then one of the positions.
bool matchOverflowPosition(StyleObject &declaration, const char16_t *const *positions,
                           const char16_t *const *morePositions = nullptr)
{
    ParseAttempt attempt(declaration);
    // The result is ignored because the modifier is optional. With "safe center" this step takes
    // "safe" and the next takes "center"; with "safe" alone the next step finds no position and
    // keep() is not reached.
    isStyleKeyword(declaration, kSafeUnsafe);
    // The second list is tried only when the first has no match, which lets a caller join two
    // lists without a third array.
    if (isStyleKeyword(declaration, positions) || (morePositions && isStyleKeyword(declaration, morePositions)))
        return attempt.keep();
    return false;
}

} // namespace

// Tries the widely used single keywords first, then the full grammar, and posts support notes for
// what the full grammar accepted. The tokens after an accepted value are not judged on the quick
// path, which validatePlace() relies on when a second value follows.
bool validateAlignContent(StyleObject &declaration)
{
    static constexpr const char16_t *kQuick[] = {u"flex-start",   u"flex-end", u"center", u"space-between",
                                                 u"space-around", u"stretch",  u""};
    ensureTokens(declaration);
    // Returns before any note is posted, so a word in this list never brings one by itself.
    if (isStyleKeyword(declaration, kQuick))
        return true;
    ParseAttempt attempt(declaration);
    const uint32_t start = attempt.start();
    // The alternatives run from left to right and stop at the first match. Of kDistributions only
    // space-evenly is still possible here, as the other three are in the quick list. The
    // unmodified positions that remain are start and end; the others get this far behind safe or
    // unsafe.
    if (!nextIsWord(declaration, u"normal") && !matchBaseline(declaration) &&
        !isStyleKeyword(declaration, kDistributions) && !matchOverflowPosition(declaration, kContentPositions))
        return false;
    if (!isQuietDecl(declaration)) {
        // "first baseline" from token 0 puts the cursor at 2 and finds "baseline" at 1, with
        // "first" before it, so the first note is posted. A plain "baseline" is found at 0, equal
        // to start, and gets the second.
        if (const int32_t at = findAcceptedToken(declaration, u"baseline", start, declaration.tokenCursor); at >= 0) {
            const StyleTokenW *before = at > 0 ? declaration.getValueToken(uint32_t(at) - 1) : nullptr;
            // The comparison with start keeps the look back inside this value, so that a word
            // belonging to something earlier is not taken for its modifier.
            if (uint32_t(at) > start && (tokenIsWord(before, u"first") || tokenIsWord(before, u"last")))
                postSupportNote(declaration, uint32_t(at), u"cssaligncontent_firstorlastbaseline_used_msgcount",
                                2019021405, u"The \"first baseline\" and \"last baseline\" values for the \"",
                                u"\" property are currently only supported by Firefox 52+. ");
            else
                postSupportNote(declaration, uint32_t(at), u"cssaligncontent_baseline_used_msgcount", 2019021406,
                                u"The \"baseline\" value for the \"", kNotByEdge);
        }
        noteSingleValue(declaration, start, u"space-evenly",
                        {u"cssaligncontent_spaceevenly_used_msgcount", 2019021400, kNotByEdge});
        // The notes are independent of one another: "safe start" brings this one at "safe" and the
        // next one at "start".
        noteSafeUnsafe(declaration, start,
                       {u"cssaligncontent_safeunsafe_used_msgcount", 2019021402,
                        u"\" property are not supported by current versions of most modern browsers. Only Firefox "
                        u"63+ currently supports these values. "});
        noteStartEnd(declaration, start,
                     {u"cssaligncontent_startend_used_msgcount", 2019021403,
                      u"\" property are not fully supported by current versions of most modern browsers. Only Firefox "
                      u"currently supports these values. Other browsers like Chrome and Opera may have only partial "
                      u"support for these values. IE and Edge currently have no support. "});
    }
    // keep() is called only if accept() agrees, so a match alone does not settle the value.
    return accept(declaration) && attempt.keep();
}

// Built like validateAlignContent(), with the item positions in place of the distributions. Plain
// "baseline" is in the quick list here, so only its first and last forms can bring a note.
bool validateAlignItems(StyleObject &declaration)
{
    static constexpr const char16_t *kQuick[] = {u"flex-start", u"flex-end", u"center", u"baseline", u"stretch", u""};
    ensureTokens(declaration);
    if (isStyleKeyword(declaration, kQuick))
        return true;
    ParseAttempt attempt(declaration);
    const uint32_t start = attempt.start();
    if (!nextIsWord(declaration, u"normal") && !nextIsWord(declaration, u"stretch") && !matchBaseline(declaration) &&
        !matchOverflowPosition(declaration, kSelfPositions))
        return false;
    if (!isQuietDecl(declaration)) {
        // The cast keeps the comparison signed, so the -1 for "not found" fails it as well. A
        // match beyond start also guarantees that the token before it exists and belongs to this
        // value.
        if (const int32_t at = findAcceptedToken(declaration, u"baseline", start, declaration.tokenCursor);
            at > int32_t(start)) {
            const StyleTokenW *before = declaration.getValueToken(uint32_t(at) - 1);
            if (tokenIsWord(before, u"first") || tokenIsWord(before, u"last"))
                postSupportNote(declaration, uint32_t(at), u"cssalignitems_firstorlastbaseline_used_msgcount",
                                2019021500, u"The \"first baseline\" and \"last baseline\" values for the \"",
                                u"\" property are supported by Chrome (first baseline only), Firefox 45+ (both "
                                u"values), and Safari (first baseline only). These values are not supported by Edge "
                                u"and Internet Explorer. ");
        }
        // Whole tokens are compared, so self-start and self-end do not bring this note.
        noteStartEnd(declaration, start,
                     {u"cssalignitems_startend_used_msgcount", 2019021501,
                      u"\" property are currently supported by Chrome (grid only), Firefox (flex and grid), and "
                      u"Safari (grid only) but are not supported by Edge and Internet Explorer. "});
        noteSafeUnsafe(declaration, start,
                       {u"cssalignitems_safeunsafe_used_msgcount", 2019021503, kSafeUnsafeFirefox63});
    }
    return accept(declaration) && attempt.keep();
}

// Accepts "auto" in addition to what align-items takes. Only safe and unsafe are noted; start, end
// and the two-word baselines are accepted without a message.
bool validateAlignSelf(StyleObject &declaration)
{
    static constexpr const char16_t *kQuick[] = {u"auto",     u"flex-start", u"flex-end", u"center",
                                                 u"baseline", u"stretch",    u""};
    ensureTokens(declaration);
    if (isStyleKeyword(declaration, kQuick))
        return true;
    ParseAttempt attempt(declaration);
    const uint32_t start = attempt.start();
    if (!nextIsWord(declaration, u"normal") && !matchBaseline(declaration) &&
        !matchOverflowPosition(declaration, kSelfPositions))
        return false;
    if (!isQuietDecl(declaration))
        noteSafeUnsafe(declaration, start,
                       {u"cssalignself_safeunsafe_used_msgcount", 2019021504, kSafeUnsafeFirefox63});
    return accept(declaration) && attempt.keep();
}

// Has no baseline alternative, which is why a single "baseline" in place-content passes the align
// half and fails this one.
bool validateJustifyContent(StyleObject &declaration)
{
    static constexpr const char16_t *kQuick[] = {u"flex-start",    u"flex-end",     u"center",
                                                 u"space-between", u"space-around", u""};
    // The content positions plus left and right, which have a meaning only along the justify axis.
    static constexpr const char16_t *kPositions[] = {u"center",   u"start", u"end",   u"flex-start",
                                                     u"flex-end", u"left",  u"right", u""};
    ensureTokens(declaration);
    if (isStyleKeyword(declaration, kQuick))
        return true;
    ParseAttempt attempt(declaration);
    const uint32_t start = attempt.start();
    // These values stand alone: once one has matched, the step that looks for safe or unsafe is
    // skipped.
    bool matched = nextIsWord(declaration, u"normal") || isStyleKeyword(declaration, kDistributions);
    if (!matched) {
        // A position with an optional unsafe or safe before or after it; after a leading one the
        // position is required.
        if (isStyleKeyword(declaration, kSafeUnsafe))
            matched = isStyleKeyword(declaration, kPositions);
        else if ((matched = isStyleKeyword(declaration, kPositions)))
            isStyleKeyword(declaration, kSafeUnsafe);
    }
    if (!matched)
        return false;
    if (!isQuietDecl(declaration)) {
        noteSingleValue(declaration, start, u"space-evenly",
                        {u"cssjustifycontent_spaceevenly_used_msgcount", 2018122100, kNotByEdge});
        // stretch is missing from this validator's quick list, unlike in align-content, so it gets
        // as far as this note.
        noteSingleValue(declaration, start, u"stretch",
                        {u"cssjustifycontent_stretch_used_msgcount", 2018122101, kNotByEdge});
        noteSafeUnsafe(declaration, start,
                       {u"cssjustifycontent_safeunsafe_used_msgcount", 2018122102,
                        u"\" property are not supported by current versions of most modern browsers. Only Firefox "
                        u"currently supports these values. "});
        noteStartEnd(declaration, start,
                     {u"cssjustifycontent_startend_used_msgcount", 2018122103, kStartEndFirefoxOnly});
        // Like the notes above, this searches the whole accepted run, so "left safe" brings it at
        // token 0 and the safe and unsafe note at token 1.
        if (const int32_t at = findAnyAccepted(declaration, {u"left", u"right"}, start); at >= 0)
            postSupportNote(declaration, uint32_t(at), u"cssjustifycontent_leftright_used_msgcount", 2018122104,
                            std::u16string(u"The \"left\" and \"right") + std::u16string(kValuesFor),
                            u"\" property are not fully supported by current versions of most modern browsers. Only "
                            u"Firefox 52+ currently supports these values. Other browsers like Chrome and Opera may "
                            u"have only partial support for these values. ");
    }
    return accept(declaration) && attempt.keep();
}

bool validateJustifySelf(StyleObject &declaration)
{
    static constexpr const char16_t *kQuick[] = {u"auto", u"normal", u"stretch", u""};
    ensureTokens(declaration);
    if (isStyleKeyword(declaration, kQuick))
        return true;
    ParseAttempt attempt(declaration);
    // left and right are tried before the item positions, and either list may follow safe or
    // unsafe. No support notes are posted for this property.
    if (!matchBaseline(declaration) && !matchOverflowPosition(declaration, kLeftRight, kSelfPositions))
        return false;
    return accept(declaration) && attempt.keep();
}

bool validateJustifyItems(StyleObject &declaration)
{
    static constexpr const char16_t *kNormalStretch[] = {u"normal", u"stretch", u""};
    static constexpr const char16_t *kLegacySides[] = {u"left", u"right", u"center", u""};
    ensureTokens(declaration);
    // A baseline form is final here and does not go through accept(), unlike in the validators
    // above.
    if (isStyleKeyword(declaration, kNormalStretch) || matchBaseline(declaration))
        return true;
    // Only looks at the next token. "auto" is reported as a renamed value and refused, instead of
    // failing as some unknown word.
    if (const StyleTokenW *token = declaration.getToken_Next_NoAdvance(); tokenIsWord(token, u"auto")) {
        StyleCheckerW &checker = checkerOf(declaration);
        if (!isQuietDecl(declaration))
            checker.post(findingtype::kError, msgcat::kBadPropValue, 2019021800,
                         StrStoreW(u"Use \"legacy\" instead of \"auto\". \"justify-items: auto\" has been renamed to "
                                   u"\"justify-items: legacy\"."),
                         StyleCheckerW::locationOfToken(*token));
        // The token is passed whether or not the error was posted, so the cursor ends up in the
        // same place for quiet declarations.
        declaration.skipToken();
        declaration.alignValueCursor();
        return false;
    }
    ParseAttempt attempt(declaration);
    bool legacy = false;
    bool side = false;
    // Two rounds take "legacy" and one side in either order, each at most once: "legacy left",
    // "left legacy" and "legacy" all end with legacy set. A second side or a repeated "legacy"
    // stops the loop.
    for (int i = 0; i < 2; ++i) {
        if (!legacy && nextIsWord(declaration, u"legacy"))
            legacy = true;
        else if (!side && isStyleKeyword(declaration, kLegacySides))
            side = true;
        else
            break;
    }
    if (legacy)
        return accept(declaration) && attempt.keep();
    // A side without "legacy" is an ordinary position. For "left" the loop has already taken the
    // word, so the attempt must start over for the next step to find it.
    attempt.restart();
    if (!matchOverflowPosition(declaration, kLeftRight, kSelfPositions))
        return false;
    return accept(declaration) && attempt.keep();
}

namespace {

// One value for both halves, or the align value and then the justify value.
bool validatePlace(StyleObject &declaration, PropertyValueValidator alignValidator,
                   PropertyValueValidator justifyValidator, int32_t msgId, std::u16string_view halves)
{
    ensureTokens(declaration);
    // Kept so that a single value can be read a second time from the same token.
    const uint32_t start = declaration.tokenCursor;
    if (!alignValidator(declaration))
        return false;
    if (declaration.getToken_Next_NoAdvance()) {
        // With "center start" the align half has taken "center" and this call reads "start". The
        // answer returned is the one accept() gives once both halves have run.
        justifyValidator(declaration);
        return accept(declaration);
    }
    // One value: read again as the other half, whose failure is this check's own error.
    declaration.tokenCursor = start;
    // Both validators see a single value, so each can post its own notes: "place-content: start"
    // can bring the start and end note of align-content and that of justify-content. "baseline"
    // passes the first and fails the second, which leads to the error below.
    if (justifyValidator(declaration))
        return true;
    if (!isQuietDecl(declaration)) {
        // The name comes from the declaration, so the message speaks of the place-* property
        // itself, and halves names the two properties whose grammars have to agree.
        StrStoreW text(u"When only one value is provided for the \"");
        text << declaration.nameText() << u"\" property, it must be a valid value for both " << halves << u".";
        checkerOf(declaration)
            .post(findingtype::kError, msgcat::kGeneral, msgId, text,
                  StyleCheckerW::locationOfToken(declaration.valueToken()));
    }
    return false;
}

} // namespace

bool validatePlaceContent(StyleObject &declaration)
{
    return validatePlace(declaration, validateAlignContent, validateJustifyContent, 2019021303,
                         u"\"align-content\" and \"justify-content\"");
}

bool validatePlaceItems(StyleObject &declaration)
{
    return validatePlace(declaration, validateAlignItems, validateJustifyItems, 2019021411,
                         u"\"align-items\" and \"justify-items\"");
}

// Works on the checker's scratch token and the value's cursor, not on the token list used by the
// alignment validators. The scratch token must already hold the first value token on entry, since
// it is tested before anything is read.
bool validateOverflow(StyleObject &declaration)
{
    StyleCheckerW &checker = checkerOf(declaration);
    StyleTokenW &token = checker.scratchToken;
    StrStoreEx &value = declaration.valueToken();
    // The token is captured by reference, so the note points at whatever the scratch token holds
    // when this is called. The quiet test comes first, and a quiet declaration therefore never
    // asks for the limit.
    const auto postMozNote = [&](const char16_t *counter, int32_t category, int32_t msgId, const StrStoreW &text) {
        if (isQuietDecl(declaration) || !checker.withinLimit(counter, 3))
            return;
        StrStoreW message(text);
        message << phrase::kShownUpTo3TimesText;
        checker.postWithFlags(0x103, findingtype::kWarning, category, msgId, message,
                              StyleCheckerW::locationOfToken(token));
    };
    if (tokenIsWord(&token, u"-moz-scrollbars-none")) {
        StrStoreW text(u"The \"");
        // The message quotes the written form, so that the value appears as the author of the
        // sheet spelled it.
        text << StrStoreW(token.writtenForm().view())
             << u"\" value is obsolete and not guaranteed to work. Use "
                u"\"overflow: hidden\" instead. ";
        postMozNote(u"cssoverflowvaluemozscrollbarsnone_msgcount", msgcat::kObsolete, 2014092204, text);
        return true;
    }
    if (tokenIsWord(&token, u"-moz-scrollbars-horizontal") || tokenIsWord(&token, u"-moz-scrollbars-vertical")) {
        // Set before the note and independent of it, so quiet declarations and those past the
        // limit are marked as well. The two values share one counter and one message.
        declaration.options |= declopt::kOverflowScroll;
        postMozNote(u"cssoverflowvaluemozhorzvert_msgcount", msgcat::kDeprecated, 2014092205,
                    StrStoreW(u"The \"-moz-scrollbars-horizontal\" and \"-moz-scrollbars-vertical\" values are "
                              u"deprecated. The \"overflow-x\" and \"overflow-y\" properties are recommended "
                              u"instead. "));
        return true;
    }
    // Each value is one of overflow-x's, through that property's validator.
    const PropertyValueValidator overflowXY = findPropertyValidator(u"overflow-x");
    if (!overflowXY(declaration))
        return false;
    // Remembered before the second token is read, because reading it moves the cursor.
    const uint32_t second = value.cursor;
    // With no second token, the one valid value is enough.
    if (!checker.nextValueToken(token, value, nullptr, lexmode::kValue))
        return true;
    // "hidden scroll" sets the CSS3 flag. If the second token is not an overflow-x value, the
    // cursor goes back in front of it and the result is still true: the first value was valid, and
    // the rest is left for the caller.
    if (overflowXY(declaration))
        declaration.flags |= declflag::kCss3Value;
    else
        value.cursor = second;
    return true;
}

bool validateWritingMode(StyleObject &declaration)
{
    // The list for the -ms- form of the property. It has neither the horizontal and vertical names
    // nor the sideways ones.
    static constexpr const char16_t *kMsModes[] = {u"lr-tb", u"rl-tb", u"tb-rl", u"bt-rl", u"tb-lr", u"bt-lr",
                                                   u"lr-bt", u"rl-bt", u"lr",    u"rl",    u"tb",    u""};
    static constexpr const char16_t *kModes[] = {u"horizontal-tb",
                                                 u"vertical-rl",
                                                 u"vertical-lr",
                                                 u"lr-tb",
                                                 u"rl-tb",
                                                 u"tb-rl",
                                                 u"bt-rl",
                                                 u"tb-lr",
                                                 u"bt-lr",
                                                 u"lr-bt",
                                                 u"rl-bt",
                                                 u"lr",
                                                 u"rl",
                                                 u"tb",
                                                 u"sideways-rl",
                                                 u"sideways-lr",
                                                 u""};
    ensureTokens(declaration);
    const bool ms = declaration.vendorPrefixKind == vendorkind::kMs;
    // Notes are for the other forms of the property only. They are chosen by looking at the next
    // token without taking it, so the keyword match at the end still starts from the same place.
    if (!ms && !isQuietDecl(declaration)) {
        if (const StyleTokenW *token = declaration.getToken_Next_NoAdvance()) {
            StyleCheckerW &checker = checkerOf(declaration);
            const LocationRecord at = StyleCheckerW::locationOfToken(*token);
            const auto deprecatedNote = [&](const char16_t *counter, int32_t msgId, std::u16string_view head,
                                            std::u16string_view tail) {
                // Each of these notes appears once per counter. The property name goes between
                // head and tail, so head ends with an opening quote and the closing quote is added
                // here.
                if (!checker.withinLimit(counter, 1))
                    return;
                StrStoreW text(head);
                text << declaration.nameText() << u"\" property " << tail << u" " << phrase::kShownOnlyOnceText;
                checker.post(findingtype::kWarning, msgcat::kDeprecated, msgId, text, at);
            };
            // The three values that share one replacement. Others from the older set, such as
            // "rl-tb" and "bt-lr", are accepted below without a note.
            static constexpr const char16_t *kLr[] = {u"lr", u"lr-tb", u"rl", u""};
            if (tokenIsOneOf(token, kLr))
                deprecatedNote(u"csswritingmode_lr_lrtb_rl_depvalue_msgcount", 2018061800,
                               u"The \"lr\", \"lr-tb\", and \"rl\" values for the \"",
                               u"are deprecated (except for SVG1 documents). For CSS, use the \"horizontal-tb\" value "
                               u"instead of \"lr\", \"lr-tb\", and \"rl\".");
            else if (tokenIsWord(token, u"tb"))
                deprecatedNote(u"csswritingmode_tb_depvalue_msgcount", 2018061801, u"The \"tb\" value for the \"",
                               u"is deprecated (except for SVG1 documents). For CSS, use the \"vertical-lr\" value "
                               u"instead of \"tb\".");
            else if (tokenIsWord(token, u"tb-rl"))
                deprecatedNote(u"csswritingmode_tbrl_depvalue_msgcount", 2018061802, u"The \"tb-rl\" value for the \"",
                               u"is deprecated (except for SVG1 documents). For CSS, use the \"vertical-rl\" value "
                               u"instead of \"tb-rl\".");
            else if ((tokenIsWord(token, u"sideways-rl") || tokenIsWord(token, u"sideways-lr")) &&
                     checker.withinLimit(u"csswritingmode_sideways_compat_msgcount", 3)) {
                StrStoreW text(u"The \"sideways-rl\" and \"sideways-lr\" values for the \"");
                text << declaration.nameText()
                     << u"\" property are experimental CSS4 values. Only Firefox 43+ currently supports these values. "
                     << phrase::kShownUpTo3TimesText;
                checker.post(findingtype::kWarning, msgcat::kCss4Plus, 2018061803, text, at);
            }
        }
    }
    // Acceptance depends on this match alone: a deprecated or experimental value that brought a
    // note is still valid.
    return isStyleKeyword(declaration, ms ? kMsModes : kModes);
}

} // namespace vtl
