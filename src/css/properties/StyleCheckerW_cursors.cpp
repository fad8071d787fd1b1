// The cursor property: url() images, each with an optional hotspot, then one keyword; with the
// notes on custom cursors, hotspots, CSS3 keywords and the proprietary keywords.
#include "css/StyleCheckerW.h"
#include "engine/base/EngineFlags.h"

#include "css/properties/ShorthandParts.h"
#include "css/syntax/StyleObject.h"
#include "engine/base/StyleCheckHost.h"
#include "language/VariableStore.h"
#include "messages/MessageCategories.h"
#include "messages/MessagePhrases.h"
#include "messages/generated/CatalogueNumbers.h"

namespace vtl {

namespace {

using namespace parts;

// The empty string closes the list, so a new word goes before it. Some words, such as "copy" and
// "cell", stand in kCss3Cursors too: being found here makes them valid, being found there earns
// them the CSS3 note.
constexpr const char16_t *kCursors[] = {u"auto",     u"crosshair",     u"default",    u"pointer",
                                        u"move",     u"e-resize",      u"ne-resize",  u"nw-resize",
                                        u"n-resize", u"se-resize",     u"sw-resize",  u"s-resize",
                                        u"w-resize", u"text",          u"wait",       u"help",
                                        u"hand",     u"all-scroll",    u"col-resize", u"row-resize",
                                        u"no-drop",  u"not-allowed",   u"progress",   u"vertical-text",
                                        u"alias",    u"cell",          u"copy",       u"count-down",
                                        u"count-up", u"count-up-down", u"spinning",   u""};
// Used twice in checkCursorValue: as a second list of accepted words, which is how "grab" or
// "zoom-in" passes, and as the test for the [610] keyword note.
constexpr const char16_t *kCss3Cursors[] = {u"none",        u"context-menu", u"cell",       u"vertical-text",
                                            u"alias",       u"copy",         u"grab",       u"grabbing",
                                            u"no-drop",     u"not-allowed",  u"ew-resize",  u"ns-resize",
                                            u"nesw-resize", u"nwse-resize",  u"col-resize", u"row-resize",
                                            u"all-scroll",  u"zoom-in",      u"zoom-out",   u""};
// Consulted after both plain lists have refused the keyword and a vendor prefix was recognised on
// it. A prefixed word that is not listed here is an error.
constexpr const char16_t *kPrefixedCursors[] = {u"-webkit-zoom-in",  u"-webkit-zoom-out", u"-webkit-grab",
                                                u"-webkit-grabbing", u"-moz-zoom-in",     u"-moz-zoom-out",
                                                u"-moz-grab",        u"-moz-grabbing",    u""};
// These four only select the [602] note. They are accepted because kCursors holds them as well, so
// a word added here alone would still be refused.
constexpr const char16_t *kNetscapeCursors[] = {u"count-down", u"count-up", u"count-up-down", u"spinning", u""};

constexpr uint32_t kMatched = listflag::kMatched;
constexpr uint32_t kHotspotError = listflag::kHotspotError;
constexpr uint32_t kError = listflag::kError;
// Shares one flags word with the three listflag bits above and so must not overlap them. It
// outlives the url() loop to decide whether the comma error is printed at the end.
constexpr uint32_t kUrlSeen = 0x20;

} // namespace

// For "url(a), url(b), pointer" the loop takes one url() and its comma per round and leaves
// "pointer" in token for the keyword lists. On return result is 0 when the syntax could be
// followed, 2 for a CSS-wide keyword and -2 when no token could be read or a url() is followed by
// something other than a comma. Acceptance is told by kMatched in flags, not by result. With
// kPartOfShorthand set, the caller must already have read the first token into scratchToken and
// left the cursor behind it.
void StyleCheckerW::checkCursorValue(int32_t &result, int32_t &answer, uint32_t mask, uint32_t &flags,
                                     StyleObject &declaration, uint32_t mode)
{
    const bool part = mode & compositemode::kPartOfShorthand;
    const bool quiet = isQuiet(declaration);
    StrStoreEx &value = declaration.valueToken();
    StyleTokenW &token = scratchToken;
    // Locations and the copied range are computed as offsets from this raw pointer, so the text of
    // value must stay in place until the method returns.
    const char16_t *const base = value.getString();
    const StrStoreW name(declaration.nameText());
    result = 0;
    answer = 0;
    flags = 0;
    if (!part) {
        value.cursor = 0;
        if (!nextValueToken(token, value, nullptr, lexmode::kValue))
            result = -2;
    }
    const uint32_t firstStart = result == 0 ? tokenStart(token, value) : 0;
    uint32_t lastEnd = value.cursor;
    // Gives the location from an offset up to the cursor, cut at the end of the text. With from
    // 10, cursor 24 and a length of 20 the span is 10 characters; when nothing lies between, the
    // length passed is -1.
    auto spanFrom = [&](uint32_t from) {
        const uint32_t end = std::min(value.cursor, uint32_t(value.length()));
        return locationAt(value, base + from, 0, end > from ? int32_t(end - from) : -1);
    };

    // A CSS-wide keyword can only be the whole value, so it is not looked for inside a shorthand.
    // It still goes through the remainder check below, which drops the match if that check
    // objects.
    if (result == 0 && !part && isCssWideKeyword(token, 0)) {
        result = 2;
        flags |= kMatched;
    } else if (result == 0) {
        bool firstUrl = true;
        bool more = true;
        // Each round takes a url() and what follows it.
        while (more && token.isNotEmpty() && (answer = checkValueTokenTypes(declaration, nullptr, mask | 0x1C20)) > 0) {
            // Remembered even if a later part fails, because the closing error report depends on
            // it.
            flags |= kUrlSeen;
            // The place to return to when the next token turns out not to be an <x> coordinate.
            const uint32_t afterUrl = value.cursor;
            if (nextValueToken(token, value, nullptr, lexmode::kValue)) {
                if (checkValueTokenTypes(declaration, nullptr, mask | 0x3001C08) > 0) {
                    // Once <x> is there, <y> is required; a single coordinate is a hotspot error.
                    const bool y = nextValueToken(token, value, nullptr, lexmode::kValue) &&
                                   checkValueTokenTypes(declaration, nullptr, mask | 0x3001C08) > 0;
                    if (y) {
                        if (!quiet && programFlag(610) && withinLimit(u"css3cursorxyused_msgcount", 1)) {
                            StrStoreW text(u"[610] The \"");
                            text << name
                                 << u"\" property includes optional <x> and <y> hotspot coordinates. This is valid "
                                    u"for CSS3 but is not valid for CSS 2.1. "
                                 << u"Some browsers may not support this value."
                                 << u" For example, Edge and Internet Explorer do not support <x> and <y> hotspot "
                                    u"coordinates. "
                                 << phrase::kShownOnlyOnceText;
                            post(findingtype::kWarning, msgcat::kCss3PlusValue, 2017050301, text, spanFrom(afterUrl));
                        }
                    } else {
                        flags |= kHotspotError;
                        // In "url(a) 4, pointer" the comma was read in place of <y>. Putting it
                        // back lets the separator step below read it again, so the rest of the
                        // list is still walked.
                        if (token.isNotEmpty())
                            putBack(value, token);
                        if (!quiet) {
                            StrStoreW text(u"The \"");
                            text << name
                                 << u"\" property has a missing or invalid <y> coordinate of the optional <x> and <y> "
                                    u"hotspot coordinates. Note: These optional cursor hotspot coordinates (left/top "
                                    u"relative) are supported by CSS3 and represent the precise position that is being "
                                    u"pointed to.";
                            post(findingtype::kError, msgcat::kGeneral, idIfEnabled(2019070545), text,
                                 spanFrom(afterUrl));
                        }
                    }
                } else {
                    // No hotspot follows: the token just tried is usually the comma, and rewinding
                    // hands it to the separator step.
                    value.cursor = afterUrl;
                }
            }
            // Only the first url() of a value can raise this note. The host variable is set before
            // posting, so later cursor values stay silent for as long as the host keeps it.
            if (firstUrl && !quiet && host->isCheckNumberClear() && programFlag(601) &&
                !host->findVariable(u"cursorcssuriusedmsg")) {
                host->findOrAddVariable(u"cursorcssuriusedmsg")->setInt(1);
                post(findingtype::kMessage, msgcat::kGenCompat, 2002072405,
                     StrStoreW(u"[601] Custom cursors are not widely supported. IE6.0 supports them but only \".cur\" "
                               u"and \".ani\" file types."),
                     spanFrom(firstStart));
            }
            firstUrl = false;
            lastEnd = value.cursor;
            // A url() may not end the value: "url(a)" fails here, and "url(a)," fails at the read
            // after the comma. Both set kError, since a generic keyword has to follow.
            if (!nextValueToken(token, value, nullptr, lexmode::kValue)) {
                flags |= kError;
                more = false;
            } else if (isChar(token, u',')) {
                if (!nextValueToken(token, value, nullptr, lexmode::kValue)) {
                    flags |= kError;
                    more = false;
                }
            } else {
                // The loop is not left here. In "url(a) url(b)" the second url() is still taken,
                // but the negative result keeps the keyword step from running, so the value cannot
                // match.
                result = -2;
            }
        }
        if (result >= 0 && !(flags & (kHotspotError | kError)) && token.isNotEmpty()) {
            const bool css3 = isOneOf(token, kCss3Cursors);
            // Copied because token is the shared scratchToken and is worked on further below,
            // while the notes need the keyword and its location as read.
            const StyleTokenW keyword(token);
            if (checkValueTokenTypes(declaration, kCursors, mask | 0x1C00) > 0 ||
                checkValueTokenTypes(declaration, kCss3Cursors, mask | 0x1C00) > 0) {
                flags |= kMatched;
            } else {
                // The prefix has to be computed before vendorPrefixKind is tested. "-webkit-grab"
                // passes, whereas "-ms-grab" has no entry in the list and sets kError.
                token.computeVendorPrefix();
                if (token.vendorPrefixKind != vendorkind::kNone && isOneOf(token, kPrefixedCursors))
                    flags |= kMatched;
                else
                    flags |= kError;
            }
            lastEnd = value.cursor;
            if ((flags & kMatched) && !quiet) {
                const LocationRecord at = locationOfToken(keyword);
                // Tests list membership, not which check accepted the word: "copy" is accepted
                // through kCursors and still gets the note, "pointer" does not. withinLimit stands
                // last so that it is asked only when the note is otherwise due.
                if (css3 && programFlag(610) && withinLimit(u"css3cursorkeyword_msgcount", 1)) {
                    StrStoreW text(u"[610] The \"");
                    text << name << u"\" property specifies \"" << keyword.view()
                         << u"\" which is a valid CSS3 (but not CSS 2.1) generic cursor. "
                         << u"Some browsers may not support this value." << u" " << phrase::kShownOnlyOnceText;
                    post(findingtype::kMessage, msgcat::kCss3PlusValue, 2009111903, text, at);
                }
                // Standards mode raises this note even with flag 600 off, and the text then goes
                // without its "[600]" tag.
                if (isWord(keyword, u"hand") && (programFlag(600) || standardsMode()) &&
                    withinLimit(u"msiegencursorused_msgcount", 1)) {
                    StrStoreW text(standardsMode() ? u"" : u"[600] ");
                    text
                        << u"The \"hand\" generic cursor value is not a standard CSS cursor value and is Internet "
                           u"Explorer 4.0+ specific. The standards-compliant \"pointer\" value is recommended instead. "
                        << u"Other major browsers are unlikely to support this value.";
                    postWithFlags(0x103, findingtype::kMessage, msgcat::kMsie, 2002072403, text, at);
                }
                if (isOneOf(keyword, kNetscapeCursors) && programFlag(602) &&
                    withinLimit(u"netscapegencursorused_msgcount", 1)) {
                    StrStoreW text(
                        u"[602] The \"count-down\", \"count-up\", \"count-up-down\", and \"spinning\" generic "
                        u"cursor values are not CSS3 or CSS 2.1 values and are Netscape 6.0+ specific. Other "
                        u"browsers such as Internet Explorer, Firefox, and Opera may not support these "
                        u"cursors. ");
                    text << phrase::kShownOnlyOnceText;
                    postWithFlags(0x103, findingtype::kWarning, msgcat::kNetscape, 2002072404, text, at);
                }
            }
        }
        if (flags & kHotspotError)
            flags &= ~kMatched;
    }

    // From here on kMatched never appears together with an error bit, so a caller can rely on it
    // alone.
    if (flags & (kHotspotError | kError))
        flags &= ~kMatched;
    if (part) {
        // The end passed is the last character itself, hence the -1: in "url(a.cur), pointer" with
        // the cursor at 19 after the keyword, the range runs from base to base + 18. Without a
        // match matchedPartText is left as it was.
        if ((flags & kMatched) && lastEnd > firstStart)
            copyRange(value, matchedPartText, base + firstStart, base + lastEnd - 1);
        // A shorthand part leaves before the remainder check and the errors, because other parts
        // may follow it in the same value; kValueHandled is not set for it either.
        return;
    }
    if ((flags & kMatched) && checkValueRemainder(&declaration, value, nullptr, nullptr, kRemainderFlags) != 0)
        flags &= ~kMatched;
    if (flags & kMatched) {
        // issueDeferredMessages reads this flag to drop the messages queued for the value, and
        // acceptsPropertyValue returns it as its answer.
        declaration.flags |= declflag::kValueHandled;
        return;
    }
    if (quiet)
        return;
    const LocationRecord atValue = locationOfToken(declaration.valueToken());
    const StrStoreW written(declaration.valueToken().writtenForm().view());
    printError(errnum::kValueCursorPropertyInvalidCssAllows, atValue, written.getString());
    // A lone "url(a.cur)" gets both errors, an unknown word without a url() only the first.
    if (flags & kUrlSeen)
        printError(errnum::kCommaFollowedValidGenericCursorType, atValue, written.getString());
}

} // namespace vtl
