// The values of width, height and the logical sizes with the notes on the non-standard and
// little-supported sizing keywords, and the accessibility note on a small line height.
#include "css/CssCheckFunctions.h"
#include "engine/base/EngineFlags.h"

#include "core/CharClass.h"
#include "core/OutsideLinks.h"
#include "css/properties/ShorthandParts.h"
#include "css/StyleCheckerW.h"
#include "css/syntax/StyleObject.h"
#include "css/checks/StyleValueMatchers.h"
#include "engine/base/StyleCheckHost.h"
#include "messages/MessageCategories.h"
#include "messages/MessagePhrases.h"

namespace vtl {

namespace {

constexpr const char16_t *kAuto[] = {u"auto", u""};
constexpr const char16_t *kComplex[] = {u"complex", u""};
// Unprefixed and prefixed spellings share one list because validateWidth accepts them alike.
// noteSizingKeyword tells them apart afterwards: "intrinsic" and "fill-available" get a note of
// their own, words that begin with a dash get none, and the remaining four share a note.
constexpr const char16_t *kSizingKeywords[] = {u"available",           u"min-content",
                                               u"max-content",         u"fit-content",
                                               u"-webkit-max-content", u"-moz-max-content",
                                               u"-webkit-min-content", u"-moz-min-content",
                                               u"-moz-available",      u"-webkit-fit-content",
                                               u"-moz-fit-content",    u"intrinsic",
                                               u"fill-available",      u""};

// Which counters and ids a note uses: height has its own.
struct SizingProperty {
    // False picks the width counters and ids, so a logical size such as block-size is counted
    // together with width.
    bool height = false;
    bool logicalSize = false; // block-size, inline-size: no CSS3 mark
};

// The vendor prefix is split off before the comparison, which ignores case. "Block-Size" gives
// height false and logicalSize true.
SizingProperty sizingProperty(const StyleObject &declaration)
{
    std::u16string_view name;
    splitVendorPrefix(declaration.nameText(), &name);
    return {cc::equalsNoCase(name, u"height"),
            cc::equalsNoCase(name, u"block-size") || cc::equalsNoCase(name, u"inline-size")};
}

bool isQuiet(const StyleObject &declaration)
{
    return declaration.options & declopt::kQuiet;
}

// Picks the note for a keyword that validateWidth has already accepted. Nothing here changes that
// verdict, so each early return merely means that no note is posted.
void noteSizingKeyword(StyleCheckContext &checker, const StyleTokenW &keyword, const SizingProperty &property)
{
    const std::u16string_view value = keyword.view();
    const LocationRecord where = StyleCheckerW::locationOfToken(keyword);
    const bool h = property.height;
    if (!keyword.isQuoted() && (cc::equalsNoCase(value, u"intrinsic") || cc::equalsNoCase(value, u"fill-available"))) {
        const bool intrinsic = cc::equalsNoCase(value, u"intrinsic");
        const char16_t *counter =
            intrinsic ? (h ? u"cssheightintrinsicvalues_msgcount" : u"csswidthintrinsicvalues_msgcount")
                      : (h ? u"cssheightfillavailablevalues_msgcount" : u"csswidthfillavailablevalues_msgcount");
        // The counter depends on both the keyword and the property, which makes four separate
        // limits of one. "height: intrinsic" uses cssheightintrinsicvalues_msgcount with id
        // 2014092602 and leaves the allowance of "width: intrinsic" untouched.
        if (!checker.withinLimit(counter, 1))
            return;
        StrStoreW text(intrinsic ? u"The \"intrinsic\" value is an old WebKit value. As of June 2012 WebKit implements "
                                   u"the standard \"fit-content\" value as well. "
                                 : u"The \"fill-available\" value is a WebKit value and is not a standard CSS value. "
                                   u"This value may have limited browser support. The standard CSS value is "
                                   u"\"available\". ");
        text << messagePhrase(phrase::kShownOnlyOnce);
        const int32_t id = intrinsic ? (h ? 2014092602 : 2014092600) : (h ? 2014092603 : 2014092601);
        // This note goes straight to the host's postMessage and not through checker.post, so
        // limitReached has to be asked here first.
        if (checker.limitReached())
            return;
        StyleCheckHost &engine = *checker.host;
        // The call below takes a pointer to the host's own location record, so the record must be
        // filled before it.
        engine.messageLocationRecord() = where;
        engine.postMessage(nullptr, postoption::kPost | 0x2, id, findingtype::kMessage, u"WebKit", text,
                           &engine.messageLocationRecord());
        return;
    }
    // The note advises adding a vendor prefix, which would be pointless for a keyword that already
    // has one.
    if (keyword.isQuoted() || value.starts_with(u'-'))
        return;
    if (checker.withinLimit(h ? u"cssheightavmincmaxcetcvalues_msgcount" : u"csswidthavmincmaxcetcvalues_msgcount",
                            3)) {
        StrStoreW text(u"The \"available\", \"min-content\", \"max-content\", and \"fit-content\" values are not "
                       u"currently widely supported and may need vendor prefixes to have any effect (like -webkit- or "
                       u"-moz-). ");
        text << messagePhrase(phrase::kShownUpTo3Times);
        checker.post(findingtype::kWarning, msgcat::kGenCompat, h ? 2014092604 : 2014010101, text, where);
    }
}

} // namespace

// Tries the keywords first, then one length or percentage with an optional box keyword after it.
// The keywords are recognised even without a checker, but a numeric value then yields false
// because the checker does the measuring. Tokens left after a match are for the caller to judge.
bool validateWidth(StyleObject &declaration)
{
    if (isStyleKeyword(declaration, kAuto))
        return true;
    const SizingProperty property = sizingProperty(declaration);
    StyleCheckerW *checker = declaration.checker();
    // A missing checker or a quiet declaration suppresses the notes but not the matching or the
    // CSS3 mark.
    const bool notes = checker && !isQuiet(declaration);
    if (isStyleKeyword(declaration, kSizingKeywords)) {
        if (!property.logicalSize)
            declaration.flags |= declflag::kCss3Value;
        // A keyword match leaves the token cursor just past the keyword, hence the minus one.
        if (notes)
            noteSizingKeyword(*checker, *declaration.getValueToken(declaration.tokenCursor - 1), property);
        return true;
    }
    // For a property other than height the word "complex" goes on to the length and percentage
    // tests like any other token.
    if (property.height && isStyleKeyword(declaration, kComplex)) {
        if (notes && checker->withinLimit(u"cssheightcomplexvalueused_msgcount", 1)) {
            StrStoreW text(u"The \"complex\" value is not currently widely supported. No browsers are currently "
                           u"known to support this value. ");
            text << messagePhrase(phrase::kShownOnlyOnce);
            checker->post(findingtype::kWarning, msgcat::kGenCompat, 2014092606, text,
                          StyleCheckerW::locationOfToken(declaration.valueToken()));
        }
        return true;
    }
    if (!checker || !declaration.getToken_Next())
        return false;
    // Both runs test the token just fetched, exactly one of it. The option values differ in the
    // bit 0x80000, which is set for lengths alone.
    if (!checker->checkValueTokenRun(declaration, nullptr, valuetype::kLength, 1, 1, 0x1083400) &&
        !checker->checkValueTokenRun(declaration, nullptr, valuetype::kPercentage, 1, 1, 0x1003400)) {
        // The fetched token was neither a length nor a percentage, so it is given back before
        // failure is reported.
        --declaration.tokenCursor;
        return false;
    }
    // "10px border-box" consumes both tokens. With "10px foo" the second is handed back and the
    // result is still true, leaving "foo" as the next token.
    if (const StyleTokenW *box = declaration.getToken_Next()) {
        if (!box->isQuoted() &&
            (cc::equalsNoCase(box->view(), u"border-box") || cc::equalsNoCase(box->view(), u"content-box"))) {
            if (!property.logicalSize)
                declaration.flags |= declflag::kCss3Value;
            if (notes && checker->withinLimit(property.height ? u"cssheightbboxcboxvalues_msgcount"
                                                              : u"csswidthbboxcboxvalues_msgcount",
                                              3)) {
                StrStoreW text(u"The \"border-box\" and \"content-box\" values are not currently widely supported. No "
                               u"browsers are currently known to support these values and using them may invalidate "
                               u"the entire declaration. ");
                text << messagePhrase(phrase::kShownUpTo3Times);
                checker->post(findingtype::kWarning, msgcat::kGenCompat, property.height ? 2014092605 : 2014010102,
                              text, StyleCheckerW::locationOfToken(*box));
            }
        } else {
            --declaration.tokenCursor;
        }
    }
    // Must follow the possible step back above, since the value cursor is brought into line with
    // the final token cursor.
    declaration.alignValueCursor();
    return true;
}

// The caller has already decided that the line height is too small; no number is compared here.
void StyleCheckerW::reportLineHeightTooSmall(const StyleTokenW &token)
{
    if (!parts::optionOn(*host, optflag::kAccessibility))
        return;
    // The count goes up with each call, so calls one to three pass and the fourth returns 4 and
    // stops.
    if (host->incrementMsgCount(u"numcsslineheighttoosmallacc_msgcount") > 3)
        return;
    StrStoreW text(u"Be sure to use a minimum value of 1.5 for \"line-height\" for main paragraph content.");
    uint32_t postFlags = 0x11;
    int32_t id = 2019031800;
    // Three outcomes: without WCAG 2.0 the general note goes out, with level AAA it gains the
    // criterion and its own flags and id, and with WCAG 2.0 below AAA nothing is posted because
    // the criterion belongs to AAA.
    if (parts::optionOn(*host, optflag::kWcag20)) {
        if (!parts::optionOn(*host, optflag::kWcag20LevelAAA))
            return;
        text.appendWithSpace(u"[AAA, 1.4.8].");
        postFlags = 0x20011;
        id = 2019031801;
    }
    StrStoreW visit(u"Visit ");
    visit << outsidelink::kWcagVisualPresentation << u" for more information.";
    text.appendWithSpace(visit.getString());
    text.appendWithSpace(messagePhrase(phrase::kShownUpTo3Times));
    postWithFlags(postFlags, findingtype::kWarning, msgcat::kWcag20OrGenAccess, id, text, locationOfToken(token));
}

void noteLineHeightTooSmall(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &)
{
    StyleObject *declaration = args.declaration;
    if (!declaration)
        return;
    // The token before the cursor is the one last consumed. With the cursor at 0, or no token
    // there, the note points at the whole value instead.
    const StyleTokenW *token =
        declaration->tokenCursor > 0 ? declaration->getValueToken(declaration->tokenCursor - 1) : nullptr;
    checker.reportLineHeightTooSmall(token ? *token : declaration->valueToken());
}

} // namespace vtl
