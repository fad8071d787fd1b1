/*
 * Runs a numbered check over the tokens of an array value and reports a verdict of 1 or 0. The
 * number selects a word table, a set of mode bits and the names of the result variables; most
 * checks then gather offending tokens into a local collection, and a collection that never became
 * an array means success. Checks 11 to 13 return early through functions of their own, because
 * they judge the order, number or syntax of tokens instead of looking them up. The helpers below
 * read the value's array without testing it in several places, so they rely on the array test at
 * the start of the entry function.
 */
#include "engine/values/CheckArray.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/MediaTypeCheckClass.h"
#include "core/NumberSyntax.h"
#include "core/StrStoreW.h"
#include "engine/cores/BuiltinCores.h"
#include "language/InterpreterW.h"
#include "language/VariableArray.h"
#include "language/VariableStore.h"
#include "validators/EmailAddress.h"
#include "validators/Vocabularies.h"

#include <memory>
#include <string>

namespace vtl {

namespace {

// The CMIS 1.0 access-control-list relation, an absolute URL used as a link type.
#define VTL_CMIS_ACL_REL u"http://docs.oasis-open.org/ns/cmis/link/200908/acl"

// Checks 2 and 5 look tokens up here. The tables are passed without a length, so the empty string
// must stay the last entry and new words go before it.
constexpr const char16_t *kRelLinkTokens[] = {
    u"alternate", u"author", u"dns-prefetch", u"help", u"icon", u"license", u"next", u"pingback", u"preconnect",
    u"prefetch", u"preload", u"prerender", u"prev", u"search", u"stylesheet", u"appendix", u"chapter", u"contents",
    u"copyright", u"glossary", u"its-rules", u"me", u"previous", u"section", u"start", u"subsection", u"toc",
    u"transformation", u"pronunciation", u"directory", u"enclosure", u"home", u"payment", u"amphtml",
    u"apple-touch-icon", u"apple-touch-icon-precomposed", u"apple-touch-startup-image", u"archived", u"attachment",
    u"WPVL_PRETTYPHOTO_REL", u"authorization_endpoint", u"canonical", u"category", u"code-repository", u"code-license",
    u"component", u"chrome-webstore-item", u"content-repository", u"content-license", u"DCTERMS.conformsTo",
    u"DCTERMS.contributor", u"DCTERMS.creator", u"DCTERMS.description", u"DCTERMS.hasFormat", u"DCTERMS.hasPart",
    u"DCTERMS.hasVersion", u"DCTERMS.isFormatOf", u"DCTERMS.isPartOf", u"DCTERMS.isReferencedBy",
    u"DCTERMS.isReplacedBy", u"DCTERMS.isRequiredBy", u"DCTERMS.isVersionOf", u"DCTERMS.license", u"DCTERMS.mediator",
    u"DCTERMS.publisher", u"DCTERMS.references", u"DCTERMS.relation", u"DCTERMS.replaces", u"DCTERMS.requires",
    u"DCTERMS.rightsHolder", u"DCTERMS.source", u"DCTERMS.subject", u"discussion", u"edit", u"EditURI", u"hub",
    u"import", u"in-reply-to", u"index", u"indieauth", u"issues", u"jslicense", u"manifest", u"mask-icon", u"meta",
    u"micropub", u"openid.delegate", u"openid.server", u"openid2.local_id", u"openid2.provider", u"p3pv1", u"pgpkey",
    u"profile", u"publisher", u"rendition", u"reply-to", u"schema.DCTERMS", u"service", u"shortlink", u"sidebar",
    u"sitemap", u"subresource", u"syndication", u"timesheet", u"token_endpoint", u"webmention", u"widget",
    u"wlwmanifest", u"image_src", u"stylesheet/less", u"yandex-tableau-widget", u"archive", u"archives", u"comment",
    u"contribution", u"endorsed", u"fan", u"feed", u"footnote", u"kinetic-stylesheet", u"lightbox", u"prettyPhoto",
    u"clearbox", u"made", u"microsummary", u"permalink", u"popover", u"privacy", u"publickey", u"referral", u"related",
    u"replies", u"respond-proxy", u"respond-redirect", u"resource", u"sponsor", u"tooltip", u"trackback", u"unendorsed",
    u"user", u"schema.DC", u"opengraph", VTL_CMIS_ACL_REL,
    // Link types that HTML added since, and registered extensions that checkers of today accept.
    u"modulepreload", u"expect", u"privacy-policy", u"terms-of-service", u"compression-dictionary", u"up",
    u"blocked-by", u"code-of-conduct", u"donation", u"funding", u"indieauth-metadata", u"microsub", u"redirect_uri",
    u"root", u"sourcemap", u"ugc", u"sponsored", u""};

// Checks 6 and 7 use this one. It differs from the link table on purpose of use: "nofollow" and
// "bookmark" are listed here only, "stylesheet" and "icon" there only.
constexpr const char16_t *kRelAnchorTokens[] = {
    u"alternate", u"author", u"bookmark", u"external", u"help", u"license", u"next", u"nofollow", u"noopener",
    u"noreferrer", u"prev", u"search", u"tag", u"acquaintance", u"appendix", u"chapter", u"child", u"colleague",
    u"contact", u"contents", u"copyright", u"co-resident", u"co-worker", u"crush", u"date", u"friend", u"glossary",
    u"kin", u"me", u"met", u"muse", u"neighbor", u"parent", u"previous", u"section", u"sibling", u"spouse", u"start",
    u"subsection", u"sweetheart", u"toc", u"transformation", u"directory", u"enclosure", u"home", u"payment",
    u"amphtml", u"archived", u"attachment", u"WPVL_PRETTYPHOTO_REL", u"canonical", u"category", u"code-repository",
    u"code-license", u"content-repository", u"content-license", u"clearbox", u"disclosure", u"discussion",
    u"entry-content", u"hub", u"in-reply-to", u"index", u"issues", u"jslicense", u"lightbox", u"lightvideo", u"profile",
    u"publisher", u"rendition", u"reply-to", u"sidebar", u"syndication", u"webmention", u"widget", u"archive",
    u"archives", u"comment", u"contribution", u"EditURI", u"endorsed", u"fan", u"feed", u"footnote",
    u"kinetic-stylesheet", u"prettyPhoto", u"made", u"meta", u"microsummary", u"openid.delegate", u"openid.server",
    u"permalink", u"pgpkey", u"popover", u"privacy", u"publickey", u"referral", u"related", u"replies",
    u"respond-proxy", u"respond-redirect", u"resource", u"sitemap", u"sponsor", u"tooltip", u"trackback", u"unendorsed",
    u"user", u"wlwmanifest", VTL_CMIS_ACL_REL,
    // Link types that HTML added since, and registered extensions that checkers of today accept.
    u"opener", u"privacy-policy", u"terms-of-service", u"ugc", u"sponsored", u"up", u"edit", u"blocked-by",
    u"code-of-conduct", u"donation", u"funding", u""};

#undef VTL_CMIS_ACL_REL

// Check 3 reports these words by themselves. Checks 2 and 7 let them through, so that a word is
// not reported as bad as well as dropped.
constexpr const char16_t *kRelDroppedTokens[] = {
    u"banner",     u"begin",  u"biblioentry", u"bibliography", u"child",    u"citation", u"collection", u"definition",
    u"disclaimer", u"editor", u"end",         u"footnote",     u"navigate", u"origin",   u"parent",     u"pointer",
    u"sibling",    u"top",    u"trademark",   u"translation",  u"urc",      u""};

// Check 4 reports these, and checks 2 and 7 pass over them in the same way as over the dropped
// words.
constexpr const char16_t *kRelRejectedTokens[] = {u"logo", u"pavatar", u""};

constexpr const char16_t *kAcceptWildcards[] = {u"audio/*", u"video/*", u"image/*", u""};

// Collection modes.
constexpr uint32_t kCollectInTable = 0x1;
// The bits from here to kMediaTypesOnly are tried by acceptedByMode, and only for tokens that the
// table did not hold.
constexpr uint32_t kAcceptDroppedAndRejected = 0x2;
constexpr uint32_t kAcceptAsciiUrl = 0x4;
constexpr uint32_t kAcceptEmail = 0x8;
constexpr uint32_t kAcceptExtension = 0x10;
constexpr uint32_t kMediaTypesOnly = 0x20;
// "shortcut" is allowed only in the value "shortcut icon", kept for old browsers.
constexpr uint32_t kShortcutIcon = 0x40;

// Gives null for a missing element as well as for one that is not a string, so callers need a
// single test.
const StrStoreW *stringOf(const VariableStore *element) noexcept
{
    return element && element->isString() ? element->stringSlot() : nullptr;
}

// Each token once, ignoring case, in the order first met.
void collect(VariableStore &collection, const StrStoreW &token)
{
    // A fresh store is not an array until its first append, so the search is skipped then. That
    // change of state is also what checkArrayRP reads as "something was found", so nothing may be
    // appended for a token in order.
    if (!collection.isArray() || collection.findArrayValue(&token, 0, 0) < 0)
        collection.appendArrayString(token);
}

// A colon and characters from 1 to 0x7F are all that is asked for; the structure of a URL is not
// examined. "a:b" passes and "example" does not.
bool isAsciiUrlToken(std::u16string_view token) noexcept
{
    if (token.find(u':') == std::u16string_view::npos)
        return false;
    for (const char16_t c : token)
        if (c == 0 || c > 0x7F)
            return false;
    return true;
}

bool isPlainMediaType(const StrStoreW &token)
{
    MediaTypeCheckClass record;
    record.options = MediaTypeCheckClass::kNoParameters;
    // The copy supplies the terminating null that the syntax check needs, since a view need not
    // end in one.
    const std::u16string text(token.view());
    return isMediaTypeSyntaxValid(text.c_str(), record);
}

// Whether a token that the table did not accept is accepted by one of the mode's rules.
bool acceptedByMode(const StrStoreW &token, uint32_t mode)
{
    const std::u16string_view text = token.view();
    // The rules are alternatives: the first one that matches accepts the token, and a rule whose
    // bit is off is skipped.
    if ((mode & kAcceptDroppedAndRejected) &&
        (token.isOneOfNoCase(kRelDroppedTokens) || token.isOneOfNoCase(kRelRejectedTokens)))
        return true;
    if ((mode & kAcceptAsciiUrl) && isAsciiUrlToken(text))
        return true;
    if ((mode & kAcceptEmail) && isEmailAddressAcceptable(&token))
        return true;
    if ((mode & kAcceptExtension) && !text.empty() && text.front() == u'.')
        return true;
    if (mode & kMediaTypesOnly)
        return !text.ends_with(u"/*") && isPlainMediaType(token);
    return false;
}

// The value must consist of exactly these two tokens in this order, in any letter case. "icon
// shortcut" and "shortcut icon next" do not qualify.
bool isShortcutIcon(const VariableStore &value)
{
    const VariableArray *array = value.array();
    const StrStoreW *first = array && array->count() == 2 ? stringOf(value.getArrayItem(0)) : nullptr;
    const StrStoreW *second = first ? stringOf(value.getArrayItem(1)) : nullptr;
    return second && first->equalsNoCase(u"shortcut") && second->equalsNoCase(u"icon");
}

// Works in two opposite senses. With kCollectInTable the tokens found in the table are gathered;
// without it, those that neither the table nor a mode rule accepts.
void collectListTokens(const VariableStore &value, const char16_t *const *table, uint32_t mode,
                       VariableStore &collection)
{
    const VariableArray *array = value.array();
    if (!array)
        return;
    // Settled once for the whole value, before the loop, because it depends on both tokens and
    // their count.
    const bool shortcutIcon = (mode & kShortcutIcon) && isShortcutIcon(value);
    for (uint32_t i = 0; i < array->count(); ++i) {
        const StrStoreW *token = stringOf(value.getArrayItem(static_cast<int32_t>(i)));
        // Elements that are not strings are passed over without a finding. Only the leading
        // "shortcut" is exempt; it is in no table of check 2 or 5 and would be collected
        // otherwise, while "icon" goes through the table as usual.
        if (!token || (shortcutIcon && i == 0))
            continue;
        const bool inTable = table && token->isOneOfNoCase(table);
        if (mode & kCollectInTable) {
            if (inTable)
                collect(collection, *token);
            continue;
        }
        // With a null table inTable is false for each token, so check 9 rests on the email rule
        // alone.
        if (!inTable && !acceptedByMode(*token, mode))
            collect(collection, *token);
    }
}

// Compares each token with those after it only. In "a b a a" the first and third tokens both find
// a later match, and collect() keeps a single "a". The value must be an array, as its pointer is
// used untested.
void collectDuplicates(const VariableStore &value, int32_t flags, VariableStore &collection)
{
    const VariableArray *array = value.array();
    const int32_t count = static_cast<int32_t>(array->count());
    for (int32_t i = 0; i + 1 < count; ++i) {
        const StrStoreW *token = stringOf(value.getArrayItem(i));
        // Even when kExactCase makes the search distinguish case, collect() still merges by
        // ignoring case: repeats of both "A" and "a" leave one entry in the list.
        if (token && value.findArrayValue(token, i + 1, (flags & checkarray::kExactCase) ? 1 : 0) >= 0)
            collect(collection, *token);
    }
}

constexpr const char16_t *kReversed[] = {u"reversed", u""};

// "reversed" at most once and at most one positive ordinal, nothing else.
bool checkReversedOrdinalTokens(const VariableStore &value)
{
    const VariableArray *array = value.array();
    // One keyword and one number make two tokens at most, so longer lists fail before being read.
    if (array->count() > 2)
        return false;
    bool reversed = false;
    bool number = false;
    for (uint32_t i = 0; i < array->count(); ++i) {
        const StrStoreW *token = stringOf(value.getArrayItem(static_cast<int32_t>(i)));
        if (!token)
            return false;
        // A second "reversed" does not enter this branch and is treated as a number below, where
        // it fails.
        if (!reversed && token->view().size() == 8 && token->isOneOfNoCase(kReversed)) {
            reversed = true;
            continue;
        }
        const std::u16string text(token->view());
        if (number)
            return false;
        int32_t ordinal = 0;
        // Zero parses as a non-negative integer but is no ordinal, hence the extra test. "3
        // reversed" and "reversed 3" pass; "reversed 0" and "3 4" fail.
        if (!parseHtmlNonNegativeInteger(&ordinal, text.c_str(), nullptr, nullptr) || ordinal == 0)
            return false;
        number = true;
    }
    return true;
}

bool checkNumberTokens(const VariableStore &value, int32_t flags)
{
    const VariableArray *array = value.array();
    // A minus sign and a decimal point are allowed at all times. The caller's space bits are
    // translated one by one, because this flag word and the number syntax options are separate
    // sets of bits.
    uint16_t options = numsyntax::kMinusAllowed | numsyntax::kPointAllowed;
    if (flags & checkarray::kSkipLeadingSpace)
        options |= numsyntax::kSkipLeadingSpace;
    if (flags & checkarray::kSkipTrailingSpace)
        options |= numsyntax::kSkipTrailingSpace;
    for (uint32_t i = 0; i < array->count(); ++i) {
        const StrStoreW *token = stringOf(value.getArrayItem(static_cast<int32_t>(i)));
        if (!token)
            return false;
        const std::u16string text(token->view());
        if (!checkNumberSyntax(text.c_str(), options, nullptr))
            return false;
    }
    // An empty array gets here without entering the loop and passes.
    return true;
}

// The variables of a failed list check: the count and the tokens as an English list.
void writeListVariables(InterpreterW &in, int32_t number, const char16_t *countSuffix, const char16_t *listSuffix,
                        const VariableStore &collection)
{
    // The collection must already be an array, since its count is read without a test. For check 2
    // the names come out as "checkarray2badlistnum" and "checkarray2badlist".
    StrStoreW list;
    collection.getListText(list, VariableStore::kListAnd);
    std::u16string prefix = u"checkarray";
    for (const char c : std::to_string(number))
        prefix += static_cast<char16_t>(c);
    setIntValue(in, prefix + countSuffix, static_cast<int32_t>(collection.array()->count()));
    setStringValue(in, prefix + listSuffix, &list);
}

int32_t checkAutofill(InterpreterW &in, ErrorStoreW &status, const VariableStore &value)
{
    ErrorStoreW *found = nullptr;
    const bool passed = checkarray::checkAutofillTokens(in, status, value, found);
    // The slot is filled through a plain pointer, and this takes ownership of it so that it is
    // freed on each way out. It must stay after the call, when the pointer has its final value.
    const std::unique_ptr<ErrorStoreW> slot(found);
    // Both conditions are needed: a field on an unsuitable control adds a finding although the
    // token check itself returns true.
    if (passed && !slot)
        return 1;
    // A failure without any finding, as when the first token is not a string, still writes the
    // variable, with empty details.
    StrStoreW details;
    if (slot)
        slot->getErrorText(details);
    setStringValue(in, u"checkarray11details", &details);
    return 0;
}

} // namespace

int32_t checkArrayRP(InterpreterW &in, ErrorStoreW &status, int32_t flags, int32_t number, const VariableStore &value)
{
    // Comes before everything else, since the checks below use the array pointer without testing
    // it.
    if (!value.isArray()) {
        status.set(2006051203, u"checkArrayRP(): variable is not an array");
        return 0;
    }
    // One row of settings for the checks that share the collecting code. A null countSuffix
    // suppresses both variables, so listSuffix matters only when countSuffix is set.
    struct ListCheck {
        const char16_t *const *table;
        uint32_t mode;
        const char16_t *countSuffix; // null: nothing written
        const char16_t *listSuffix;
    };
    ListCheck check{};
    switch (number) {
    // The table and mode stay unused here, because this number goes to collectDuplicates instead.
    case 1: check = {nullptr, 0, u"duplistnum", u"duplist"}; break;
    case 2:
        check = {kRelLinkTokens, kAcceptDroppedAndRejected | kAcceptAsciiUrl | kShortcutIcon, u"badlistnum",
                 u"badlist"};
        break;
    case 3: check = {kRelDroppedTokens, kCollectInTable, u"droplistnum", u"droplist"}; break;
    case 4: check = {kRelRejectedTokens, kCollectInTable, u"rejlistnum", u"rejlist"}; break;
    // Stricter than check 2 with the same table: dropped and rejected words and URLs fail too, and
    // only the verdict is given.
    case 5: check = {kRelLinkTokens, kShortcutIcon, nullptr, nullptr}; break;
    case 6: check = {kRelAnchorTokens, 0, nullptr, nullptr}; break;
    case 7: check = {kRelAnchorTokens, kAcceptDroppedAndRejected | kAcceptAsciiUrl, u"badlistnum", u"badlist"}; break;
    case 8: check = {kSandboxKeywords, 0, u"badlistnum", u"badlist"}; break;
    case 9: check = {nullptr, kAcceptEmail, u"badlistnum", u"badlist"}; break;
    case 10: check = {kAcceptWildcards, kAcceptExtension | kMediaTypesOnly, u"badlistnum", u"badlist"}; break;
    case 11: return checkAutofill(in, status, value);
    // An empty list passes.
    case 12: return (value.array()->count() == 0 || checkReversedOrdinalTokens(value)) ? 1 : 0;
    case 13: return checkNumberTokens(value, flags) ? 1 : 0;
    default: return 0;
    }
    VariableStore collection;
    if (number == 1)
        collectDuplicates(value, flags, collection);
    else
        collectListTokens(value, check.table, check.mode, collection);
    // Nothing was appended, so no token offended. The result variables are not touched on success,
    // and what an earlier failure left in them remains.
    if (!collection.isArray())
        return 1;
    if (check.countSuffix)
        writeListVariables(in, number, check.countSuffix, check.listSuffix, collection);
    return 0;
}

} // namespace vtl
