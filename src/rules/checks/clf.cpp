// Common Look and Feel 2.0 checks of government pages: the set-up of the message filter and the
// unknown-attribute category lists (28), the heading-order message (47), the notices of the page
// end (48), the language of the "html" element (50), the whole-page checks of menu bar, notices
// and links (45) and the page kind guessed from the title (49).
#include "rules/NativeChecks.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/IntStoreW.h"
#include "core/StrStoreW.h"
#include "core/StringArrayStore.h"
#include "engine/base/CheckView.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/base/DocTypeFlags.h"
#include "engine/base/MsgPost.h"
#include "engine/values/ValueStrings.h"
#include "language/InterpreterW.h"
#include "messages/MsgStoreW.h"
#include "options/OptionFlags.h"
#include "rules/NativeCheckPlace.h"
#include "rules/NativeCheckSupport.h"

#include <array>
#include <initializer_list>
#include <string_view>

namespace vtl {

namespace {

constexpr int32_t kBothLevelsChecked = 62;
// Selects the text that checkClfPageEnd decodes and searches for the date and the notices.
constexpr int32_t kClosedElementText = 13;
// Read by checkClfPageKind, which uses only the outcome of the call and not the text.
constexpr int32_t kClosedElementTextAsCollected = 32;

bool clfOn(const InterpreterW &in)
{
    return in.optionFlag(optflag::kClf20);
}

// The pointer leads into the symbol's own record, so nothing is copied. Null means that there is
// no such symbol, which differs from a symbol without a value.
const VariableStore *variable(InterpreterW &in, std::u16string_view name)
{
    const SymbolRecord *record = in.symbols.find(name);
    return record ? &record->value : nullptr;
}

// True even for a symbol whose value is undefined; hasValue and hasTextOrNumber ask for more.
bool exists(InterpreterW &in, std::u16string_view name)
{
    return variable(in, name) != nullptr;
}

// Needs both the symbol and a defined value.
bool hasValue(InterpreterW &in, std::u16string_view name)
{
    const VariableStore *value = variable(in, name);
    return value && value->isDefined();
}

// Stricter than hasValue: an array, for example, does not count. An integer 1 stored by
// setIntValue does.
bool hasTextOrNumber(InterpreterW &in, std::u16string_view name)
{
    const VariableStore *value = variable(in, name);
    return value && (value->isString() || value->isInt() || value->type() == VariableStore::kDouble);
}

// The page's link texts reduced to letters, as configuration programs collect them.
class LinkTexts {
public:
    // The variable is looked up once, here. The object keeps a pointer to its value, so it is
    // meant for use within one check and not for storing.
    explicit LinkTexts(InterpreterW &in) : texts_(variable(in, u"compressedlinktextarray")) {}

    // Position of the text (ignoring case); -1 when missing or without the array.
    int32_t indexOf(std::u16string_view text) const
    {
        // The -1 for a missing array makes every text look absent, so callers need no separate
        // test for the array.
        return texts_ && texts_->isArray() ? texts_->findArrayValue(text, 0, 0) : -1;
    }
    bool has(std::u16string_view text) const { return indexOf(text) >= 0; }
    // For links that may be in the language of the page. Where both languages are required at
    // once, checkClfPageEnd calls has() twice instead.
    bool hasEither(std::u16string_view english, std::u16string_view french) const
    {
        return has(english) || has(french);
    }

private:
    const VariableStore *texts_;
};

// For messages about the page as a whole: they carry the CLF category and no location. Checks that
// point at a place in the page call postNative or postNativeAt themselves.
int32_t post(InterpreterW &in, ErrorStoreW *error, int32_t msgId, uint32_t type, const StrStoreW &text,
             uint32_t options = native::kShow)
{
    return postNative(in, error, options, msgId, type, native::kClf20, text);
}

// --- 48

struct Notice {
    // Searched for in page text that keepLetters has reduced, so both word fields must be free of
    // spaces, hyphens and apostrophes: "Privacy Notice" is looked for as "privacynotice".
    const char16_t *englishWords;
    const char16_t *frenchWords;
    // The names are shown in the message only and play no part in the search.
    const char16_t *englishName;
    const char16_t *frenchName;
    // Follows the quoted French name directly, hence the space each text begins with.
    const char16_t *rest;
    int32_t msgId;
    uint32_t type;
};

constexpr Notice kNotices[] = {
    {u"privacynotice", u"avisdeconfidentialité", u"Privacy Notice", u"Avis de confidentialité",
     u" text was not found. This notice must be provided to allow site visitors to understand what and how "
     u"information will be collected and when as well as how it will be secured, and to make an informed decision "
     u"concerning whether to remain at the site. [Part 3, R14.1]",
     2009081005, findingtype::kError},
    {u"officiallanguagesnotice", u"languesofficielles", u"Official Languages Notice", u"Langues officielles",
     u" text was not found. This notice must be provided to inform site visitors of their right to receive "
     u"information and to interact with the Government of Canada in the official language of their choice. "
     u"[Part 3, R14.2]",
     2009080607, findingtype::kError},
    {u"hyperlinkingnotice", u"avisconcernantlétablissementdhyperliens", u"Hyperlinking Notice",
     u"Avis concernant l'établissement d'hyperliens",
     u" text was not found. This notice must be provided on the \"Important Notices\" page to inform site visitors "
     u"of what expectations they should have about links to other Web sites, including accuracy, currency, and "
     u"official languages. [Part 3, R14.3]",
     2009080604, findingtype::kError},
    {u"copyrightpermissiontoreproduce", u"droitsdauteuroudereproduction", u"Copyright / Permission to Reproduce",
     u"Droits d'auteur ou de reproduction",
     u" text was not found. This notice must be provided on the \"Important Notices\" page to inform site visitors "
     u"of content ownership and the conditions associated with reproduction of materials posted on Government of "
     u"Canada Web Sites. [Part 3, R14.4]",
     2009080605, findingtype::kError},
    {u"reproductionofgovernmentsymbols", u"reproductiondessymbolesgouvernementaux",
     u"Reproduction of Government Symbols", u"Reproduction des symboles gouvernementaux",
     u" text was not found. [Part 3, R14.5]", 2009080606, findingtype::kWarning},
};

// Expects the page text already reduced to letters. Each notice is judged by itself, so a page
// without any of them gets one message per table entry, in table order.
void postMissingNotices(InterpreterW &in, ErrorStoreW *error, const StrStoreW &letters)
{
    for (const Notice &notice : kNotices) {
        // One language is enough. The words may stand anywhere in the text, even inside a longer
        // run of letters.
        if (cc::containsNoCase(letters.view(), notice.englishWords) ||
            cc::containsNoCase(letters.view(), notice.frenchWords))
            continue;
        StrStoreW text;
        // The message starts like this: "Privacy Notice" or "Avis de confidentialité" text was not
        // found.
        appendQuoted(text, notice.englishName).appendText(u" or ");
        appendQuoted(text, notice.frenchName).appendText(notice.rest);
        post(in, error, notice.msgId, notice.type, text);
    }
}

// Called when the page is not taken for a welcome page and neither form of the date label was
// found.
void postDateMissing(InterpreterW &in, ErrorStoreW *error)
{
    post(in, error, 2009080603, findingtype::kError,
         StrStoreW(u"\"Date Modified:\" or \"Date de modification:\" text was not found. This content date indicator "
                   u"must be immediately below the colour strip in the footer, in the form \"Date Modified: "
                   u"YYYY-MM-DD\". This date is the most recent date on which the document was formally issued, "
                   u"substantially changed or reviewed. Align the indicator with the left margin of the page to "
                   u"form part of the final line of content, use a white background, and use Verdana as the "
                   u"default font. [Part 3, R13.2]"));
}

// --- 45

constexpr char16_t kDefaultPortalName[] = u"canada.gc.ca";
// The same name as it appears among the reduced link texts, without its dots. This form is
// searched for and the other one is shown, so a change to one needs a matching change to the
// other.
constexpr char16_t kDefaultPortalCompressed[] = u"canadagcca";

// A configuration value of the CLF rules, or its default when they leave it missing or empty.
StrStoreW configuredText(InterpreterW &in, std::u16string_view name, const char16_t *fallback)
{
    // The result is a string of its own in both cases, so it stays valid if the variable changes
    // later.
    const StrStoreW *text = valuestrings::variableText(in, name);
    return text && text->isNotEmpty() ? StrStoreW(*text) : StrStoreW(fallback);
}

// The first two texts are compared with the reduced link texts, so they are written without spaces
// or hyphens. The name is the readable form for the list of missing entries.
struct MenuEntry {
    const char16_t *text;
    // Tried when the first text is missing; null for none.
    const char16_t *alternative;
    const char16_t *name;
};

// The common menu bar of each page language, in its order; the portal entry comes last.
constexpr std::array<MenuEntry, 5> kEnglishMenu = {{
    {u"français", u"avertissement", u"Français"},
    {u"home", nullptr, u"Home"},
    {u"contactus", nullptr, u"Contact Us"},
    {u"help", nullptr, u"Help"},
    {u"search", nullptr, u"Search"},
}};
// The order of the rows is part of the rule: checkMenuBar takes it as the order in which the links
// have to appear.
constexpr std::array<MenuEntry, 5> kFrenchMenu = {{
    {u"english", u"notice", u"English"},
    {u"accueil", nullptr, u"Accueil"},
    {u"contacteznous", nullptr, u"Contactez-nous"},
    {u"aide", nullptr, u"Aide"},
    {u"recherche", nullptr, u"Recherche"},
}};

// Looks up the position of each entry among the page's links, then reports either what is missing
// or a wrong order, never both. A complete bar in the right order posts nothing.
void checkMenuBar(InterpreterW &in, ErrorStoreW *error, const LinkTexts &links, bool french)
{
    // The name and its reduced form are configured separately. If only one of the two is set, the
    // other keeps its default.
    const StrStoreW portalName = configuredText(in, u"clf20portalname", kDefaultPortalName);
    const StrStoreW portalCompressed = configuredText(in, u"clf20portalcompressed", kDefaultPortalCompressed);
    StringArrayStore missing;
    // One slot for each of the five menu rows and a sixth for the portal link. All six are filled
    // before they are compared.
    std::array<int32_t, 6> positions{};
    const std::array<MenuEntry, 5> &menu = french ? kFrenchMenu : kEnglishMenu;
    for (size_t i = 0; i < menu.size(); ++i) {
        positions[i] = links.indexOf(menu[i].text);
        // The alternative counts as the same entry and takes its slot, so a page with
        // "avertissement" in place of "français" is complete.
        if (positions[i] < 0 && menu[i].alternative)
            positions[i] = links.indexOf(menu[i].alternative);
        if (positions[i] < 0)
            missing.add(menu[i].name, StringArrayStore::kAppend);
    }
    // The portal is kept out of the menu tables because its text can be configured. It has no
    // alternative text.
    positions[5] = links.indexOf(portalCompressed.view());
    if (positions[5] < 0)
        missing.add(portalName, StringArrayStore::kAppend);

    // Ends the check here, because a position of -1 would make the comparison below report a wrong
    // order as well.
    if (missing.inarray > 0) {
        StrStoreW list;
        missing.joinAsList(list, StringArrayStore::kListAnd);
        StrStoreW text(u"This page does not appear to have a proper common menu bar. Missing: ");
        text << list << u". [Part 3, R5.1]. Note: The language of this page is assumed to be "
             << (french ? u"French" : u"English")
             << u". If this is not correct, then please make sure the page language is properly specified in the "
                u"\"html\" start tag.";
        post(in, error, 2009080704, findingtype::kError, text);
        return;
    }
    // Positions must rise strictly, but other links may stand between them: 3, 4, 5, 6, 7, 12
    // passes, while 3, 5, 4 fails at the third entry. The first break is reported and ends the
    // check, so there is one message at most.
    for (size_t i = 1; i < positions.size(); ++i) {
        if (positions[i] <= positions[i - 1]) {
            StrStoreW text(u"The order of the common menu bar appears to be incorrect. For English, the order should "
                           u"be (from left to right): Français (or Avertissement), Home, Contact Us, Help, Search, ");
            text << portalName << u". For French: English (or Notice), Accueil, Contactez-nous, Aide, Recherche, "
                 << portalName << u". [Part 3, R5.1]";
            post(in, error, 2009080703, findingtype::kError, text);
            return;
        }
    }
}

// --- 49

struct TitleKind {
    // The English and French words are looked for inside the title and are written without spaces.
    const char16_t *english;
    const char16_t *french;
    // Set to 1 when the title matches. checkClfPageEnd reads these variables to choose its further
    // messages.
    const char16_t *variable;
    int32_t msgId;
    const char16_t *text;
};

// Tried in this order, and the first match wins: a title containing both phrases is taken for an
// Important Notices page.
constexpr TitleKind kTitleKinds[] = {
    {u"importantnotices", u"avisimportants", u"clfimpnoticespage", 2009080608,
     u"The document title appears to indicate that this document is an \"Important Notices\" page. See the CLF "
     u"documentation for special comments that can be used to specify a page's language and type."},
    {u"contactus", u"contacteznous", u"clfcontactuspage", 2009080701,
     u"The document title appears to indicate that this document is a \"Contact Us\" page. See the CLF "
     u"documentation for special comments that can be used to specify a page's language and type."},
};

} // namespace

// Prepares lists that belong to the view and posts nothing itself. The two id lists are filled
// whether or not CLF checking is on.
int32_t startClfChecks(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (!view || !noError(error))
        return 0;
    // The category names are added only when CLF checking and the option for CLF messages only are
    // both set.
    if (clfOn(in) && in.optionFlag(optflag::kClf20MessagesOnly)) {
        // The view may have no message store; the names are then skipped and the id lists below
        // are still filled.
        if (MsgStoreW *store = view.store()) {
            store->categoryParts.add(u"Common Look and Feel", StringArrayStore::kAppend);
            store->categoryParts.add(u"Web Content Accessibility Guidelines 1.0", StringArrayStore::kAppend);
            store->categoryParts.add(u"WCAG 1.0", StringArrayStore::kAppend);
        }
    }
    // These go to ruleCategoryIds and the next group to ruleItemIds. The two sets of numbers
    // belong to different lists and must not be merged.
    for (const int32_t category : {2, 4, 7, 9, 10, 17, 31, 8})
        view.ruleCategoryIds().add(category, nullptr);
    for (const int32_t category : {6, 18, 39, 40, 41, 3, 16, 38, 44, 45, 25, 13, 28, 36, 46})
        view.ruleItemIds().add(category, nullptr);
    return 0;
}

// Does not work out the heading order itself: being called already means that a level was skipped.
// It limits, words and places the message.
int32_t checkClfHeadingOrder(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (!view || !noError(error) || !clfOn(in))
        return 0;
    // The limit of 3 matches the native::kShownUpTo3 sentence at the end of the text. The count is
    // taken before the tag name is read.
    if (!takeMsgCount(in, u"clf20headingorderaccessibility_msgcount", 3))
        return 0;
    ErrorStoreW own;
    // The helpers need an error store by reference, while the caller may pass none. A local one
    // then takes their failures, so the status tests work in both cases.
    ErrorStoreW &status = error ? *error : own;
    const StrStoreW tagName(getTagName(in, status));
    if (status.hasError())
        return 0;
    LocationRecord where;
    getAttLocationByIndex(in, where, status, 0, 0, nullptr);
    StrStoreW text(u"Heading elements should be used to convey structure and should be used according to the WCAG "
                   u"specification [CLF 2.0 Part 3, R2.4]. Use a first level heading (\"h1\") for each major "
                   u"document structure in a page, order heading elements properly and avoid skipping levels. For "
                   u"example, \"h2\" should be used after \"h1\" and \"h5\" should be used after \"h4\". The \"");
    text << tagName << u"\" level was used without first using the prior level(s). " << native::kShownUpTo3;
    postNative(in, error, native::kShow, 2009080500, findingtype::kError, native::kClf20, text, &where);
    return 0;
}

// Reads the collected page text, settles what kind of page this is and posts the notices that
// apply to that kind. A kind it assumes is stored in a variable that checkClfPage reads, so that
// check has to run later for the assumption to count.
int32_t checkClfPageEnd(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (!view || !noError(error) || !clfOn(in))
        return 0;
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    StrStoreW decoded;
    getValueString(in, status, decoded, kClosedElementText);
    if (status.hasError())
        return 0;
    // Must come before the reduction to letters. Otherwise "confidentialit&eacute;" would turn
    // into "confidentialiteacute" and the French notice would not be found.
    view.decodeCharRefsInPlace(decoded, 0);
    // A separate copy, because the date labels are searched for with their spaces and colon, which
    // keepLetters removes.
    StrStoreW letters(decoded);
    letters.keepLetters();

    const LinkTexts links(in);
    // Both languages are required here: a page linking to the notices in English and in French is
    // assumed to be a welcome or server page.
    const bool noticesLinked = links.has(u"importantnotices") && links.has(u"avisimportants");
    const bool dated = cc::containsNoCase(decoded.view(), u"Date Modified:") ||
                       cc::containsNoCase(decoded.view(), u"Date de modification :");

    bool welcome = false;
    // When the page type has been declared, nothing is guessed and the declared variable alone
    // decides.
    if (exists(in, u"clfpagetypeset")) {
        welcome = hasTextOrNumber(in, u"clfwelcomepage");
    } else {
        // The tip is left out when the page has declared its language, since that shows that
        // special comments are already in use.
        if (!exists(in, u"clflangset"))
            post(in, error, 2009081006, findingtype::kComment,
                 StrStoreW(u"Tip: For improved CLF checking, embed special comments in the page to indicate the page "
                           u"type (none were found in this page). See the CLF documentation page for more "
                           u"information."));
        // The date tells the two kinds apart: both notice links without a date mean a welcome
        // page, and both links with a date mean a server page. Without both links no kind is
        // assumed.
        if (noticesLinked && !dated) {
            post(in, error, 2009080705, findingtype::kComment,
                 StrStoreW(u"Assuming this page is a \"Welcome Page\". See the CLF documentation for special comments "
                           u"that can be used to specify a page's language and type."));
            // The variable carries the guess to checkClfPage, while the local flag serves the date
            // test further down.
            setIntValue(in, u"clfwelcomepage", 1);
            welcome = true;
        } else if (noticesLinked) {
            post(in, error, 2009080706, findingtype::kComment,
                 StrStoreW(u"Assuming this page is a \"Server Page\". See the CLF documentation for special comments "
                           u"that can be used to specify a page's language and type."));
            setIntValue(in, u"clfserverpage", 1);
        }
    }
    // A welcome page is excused from the date. An assumed server page cannot fail here, because
    // having a date was part of the assumption.
    if (!welcome && !dated)
        postDateMissing(in, error);
    // checkClfPageKind may have set this variable from the title. Only such a page is searched for
    // the text of the notices; other pages merely have to link to it.
    if (hasTextOrNumber(in, u"clfimpnoticespage"))
        postMissingNotices(in, error, letters);
    if (exists(in, u"clfcontactuspage"))
        post(in, error, 2009080702, findingtype::kComment,
             StrStoreW(u"When visitors successfully submit a contact form, they must be informed that the comment has "
                       u"been received. When contacted through a generic email account, automatic acknowledgement "
                       u"must be sent indicating that their correspondence has been received. [Part 3, R6.1]"));
    return 0;
}

// Looks for the language on the tag, warns when there is none, and otherwise names it. For French
// it may also set the variable by which checkClfPage picks the French menu.
int32_t checkClfLanguage(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (!view || !noError(error) || !clfOn(in))
        return 0;
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    int32_t index = getAttIndex(in, status, u"xml:lang");
    // xml:lang takes precedence: lang is asked for only when xml:lang is absent and that lookup
    // did not fail.
    if (!status.hasError() && index < 1)
        index = getAttIndex(in, status, u"lang");
    if (status.hasError())
        return 0;
    // Found before the branch, because the warning and the message naming the language both point
    // to it.
    LocationRecord tagName;
    getAttLocationByIndex(in, tagName, status, 0, 0, nullptr);
    if (index < 1) {
        postNative(in, error, native::kShow, 2009080709, findingtype::kWarning, native::kClf20,
                   StrStoreW(u"The \"html\" tag does not indicate the language that is given precedence. Consider "
                             u"using xml:lang=\"en\" for English or xml:lang=\"fr\" for French. For better backward "
                             u"compatibility, also use lang=\"en\" for English or lang=\"fr\" for French. "
                             u"[Part 3, R1.4]"),
                   &tagName);
        return 0;
    }
    // A copy, which keeps the text independent of the tag's own record.
    const StrStoreW language(getAttValue(in, status, index));
    if (status.hasError())
        return 0;
    const bool english = cc::equalsNoCase(language.view(), u"en");
    // The whole value is compared, ignoring case. "FR" counts as French, while "en-CA" matches
    // neither language, so it posts nothing and sets no variable.
    if (!english && !cc::equalsNoCase(language.view(), u"fr"))
        return 0;
    // A language declared through clflangset is kept, and the tag does not override it. The
    // message below is posted in either case.
    if (!hasValue(in, u"clflangset"))
        setIntValue(in, english ? u"clflangenglish" : u"clflangfrench", 1);
    StrStoreW text(u"The \"html\" tag indicates that the language that is given precedence is ");
    text << (english ? u"English" : u"French") << u".";
    postNativeAt(view, in, error, native::kShow, 2009080707, findingtype::kMessage, native::kClf20, text, tagName);
    return 0;
}

// Goes from general to particular: the WCAG option, the doctype, the menu bar, then single links.
// The variables for language and page kind must be set by this time, since they decide which of
// the later steps apply.
int32_t checkClfPage(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (!view || !noError(error))
        return 0;
    // Any page not marked as French is treated as English; the menu bar message tells the reader
    // about this assumption.
    const bool french = exists(in, u"clflangfrench");
    // Keeps a failed read of the option from marking the caller's error.
    ErrorStoreW own;
    if (getValueInt(in, own, kBothLevelsChecked) == 0)
        post(in, error, 2011020900, findingtype::kWarning,
             StrStoreW(u"CLF 2.0 checking is on but WCAG 2.0 Level A and Level AA checking is off. CLF 2.0 compliant "
                       u"sites should be compliant with these checkpoints. WCAG 2.0 checking can be enabled in the "
                       u"Validator Engine Options. Note: This is updated from WCAG 1.0 P1 and P2 compliance. "
                       u"[Part 2, R1]"));
    const uint32_t flags = docTypeFlags(in);
    const bool htmlTagSeen = exists(in, u"htmltagcount");
    // With neither a doctype nor an html tag there is no whole page to judge, so the baseline
    // message is not posted either.
    if ((flags & doctype::kNoDoctype) && !htmlTagSeen)
        return 0;
    // XHTML 1.0 Strict passes and XHTML 1.0 without the strict flag fails. A doctype that is not
    // XHTML fails even if it is strict. An XHTML doctype without the kXhtml10 flag is not asked
    // for strictness, but a mobile one fails.
    if ((flags & doctype::kNoDoctype) || !(flags & doctype::kXhtml) || (flags & doctype::kMobile) ||
        ((flags & doctype::kXhtml10) && !(flags & doctype::kStrict)))
        post(in, error, 2009080401, findingtype::kError,
             StrStoreW(u"CLF 2.0 sets a baseline of XHTML 1.0 Strict and Cascading Style Sheets 1.0. This document "
                       u"does not appear to meet the XHTML 1.0 Strict baseline. [Part 2, R2]"));
    // A doctype without an html tag is still held to the baseline above, but the link checks need
    // the page itself.
    if (!htmlTagSeen)
        return 0;
    // Stops before the link checks and says so, because otherwise their silence could be taken for
    // a pass. The limit has already been reached at this point, so the message carries kForced
    // besides kShow.
    if (messageLimitReached(in)) {
        post(in, error, 2011020800, findingtype::kWarning,
             StrStoreW(u"CLF 2.0 checking is incomplete because of too many errors and/or warnings. Please correct "
                       u"the previous issues and recheck the document."),
             native::kShow | postbits::kForced);
        return 0;
    }

    // Mere existence is enough for both, whether the variable was declared or was set by
    // checkClfPageEnd.
    const bool welcome = exists(in, u"clfwelcomepage");
    const bool server = exists(in, u"clfserverpage");
    const LinkTexts links(in);
    // Welcome and server pages are not expected to have the common menu bar.
    if (!welcome && !server)
        checkMenuBar(in, error, links, french);
    if (!welcome) {
        // One language is enough here, unlike in checkClfPageEnd, where having both links is a
        // sign of the page kind.
        if (!links.hasEither(u"importantnotices", u"avisimportants"))
            post(in, error, 2009080601, findingtype::kError,
                 StrStoreW(u"An \"Important Notices\" or \"Avis importants\" link was not found. This link must be "
                           u"located in the lower right hand corner of the page aligned with the content currency "
                           u"indicator and forms part of the final line of content. Use a white background and "
                           u"Verdana as the default font. [Part 3, R13.4]"));
        // A server page needs the notices link but no link to the top, so it leaves between the
        // two tests.
        if (server)
            return 0;
        if (!links.hasEither(u"topofpage", u"hautdelapage"))
            post(in, error, 2009080602, findingtype::kError,
                 StrStoreW(u"A \"Top of Page\" or \"Haut de la page\" link was not found. This link to the top of the "
                           u"page must be located in the footer and consist of a triangle graphic and the proper "
                           u"language text. This link directs visitors to the top of the page immediately before the "
                           u"institutional signature. Center the link on the final line of content, use a white "
                           u"background, and use Verdana as the default font. [Part 3, R13.3]"));
    }
    // Only ordinary pages get past this line, and those marked as one-column are let off too: the
    // link looked for next belongs in the left menu.
    if (welcome || server || exists(in, u"clf1column"))
        return 0;
    if (!links.hasEither(u"proactivedisclosure", u"divulgationproactive"))
        post(in, error, 2009080700, findingtype::kError,
             StrStoreW(u"A \"Proactive Disclosure\" or \"Divulgation proactive\" link was not found. This link must "
                       u"be provided as the last item of the left menu on all main and sub site menu pages. "
                       u"[Part 3, R10]"));
    return 0;
}

// Guesses the page kind from the title alone, and only for pages that declared none. It should run
// before checkClfPageEnd, which reads the variables set here.
int32_t checkClfPageKind(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (!view || !noError(error) || !clfOn(in) || exists(in, u"clfpagetypeset"))
        return 0;
    const StrStoreW *titleText = valuestrings::variableText(in, u"gvi23temp");
    // A missing title becomes an empty one, which matches no kind, so the loop ends without a
    // message.
    const std::u16string_view title = titleText ? titleText->view() : std::u16string_view();
    for (const TitleKind &kind : kTitleKinds) {
        // The words have no spaces, so the title variable must hold its text without them as well
        // for a match.
        if (!cc::containsNoCase(title, kind.english) && !cc::containsNoCase(title, kind.french))
            continue;
        ErrorStoreW own;
        ErrorStoreW &status = error ? *error : own;
        StrStoreW ignored;
        // The text goes unused, but the call has to stay ahead of the message, which takes its
        // place from in.valueLocation. If the read fails, nothing is posted and no variable is
        // set.
        getValueString(in, status, ignored, kClosedElementTextAsCollected);
        if (status.hasError())
            return 0;
        postNativeAt(view, in, error, native::kShow, kind.msgId, findingtype::kMessage, native::kClf20,
                     StrStoreW(kind.text), in.valueLocation);
        // Set after the message and followed by the return, so one title marks the page as one
        // kind only.
        setIntValue(in, kind.variable, 1);
        return 0;
    }
    return 0;
}

} // namespace vtl
