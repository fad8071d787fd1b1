/*
 * Checks two kinds of space-separated values, a list of link type names and a list of icon sizes,
 * and describes what is wrong with them. Both list checks split the value into words, test each
 * word and collect those that fail into one joined list. The caller's output is written only when
 * a check returns false; after true it holds whatever it held before. A link type value without
 * white space skips the splitting and is tested as a single name.
 */
#include "validators/LinkTypes.h"

#include "core/CharClass.h"
#include "core/StringArrayStore.h"
#include "validators/FixedNameList.h"

#include <algorithm>
#include <iterator>

namespace vtl {

namespace {

// "icon" and "wlwmanifest" stand in the list twice, as they always have.
constexpr std::u16string_view kLinkTypes[] = {u"nofollow",
                                              u"stylesheet",
                                              u"tag",
                                              u"alternate",
                                              u"icon",
                                              u"acquaintance",
                                              u"appendix",
                                              u"bookmark",
                                              u"chapter",
                                              u"child",
                                              u"colleague",
                                              u"contact",
                                              u"contents",
                                              u"copyright",
                                              u"co-resident",
                                              u"co-worker",
                                              u"crush",
                                              u"date",
                                              u"friend",
                                              u"glossary",
                                              u"help",
                                              u"index",
                                              u"kin",
                                              u"license",
                                              u"me",
                                              u"met",
                                              u"muse",
                                              u"neighbor",
                                              u"next",
                                              u"parent",
                                              u"prev",
                                              u"previous",
                                              u"section",
                                              u"sibling",
                                              u"spouse",
                                              u"start",
                                              u"used",
                                              u"subsection",
                                              u"sweetheart",
                                              u"toc",
                                              u"transformation",
                                              u"directory",
                                              u"enclosure",
                                              u"home",
                                              u"payment",
                                              u"archive",
                                              u"archives",
                                              u"author",
                                              u"canonical",
                                              u"comment",
                                              u"contribution",
                                              u"EditURI",
                                              u"endorsed",
                                              u"fan",
                                              u"feed",
                                              u"footnote",
                                              u"icon",
                                              u"kinetic-stylesheet",
                                              u"lightbox",
                                              u"prettyPhoto",
                                              u"clearbox",
                                              u"made",
                                              u"meta",
                                              u"microsummary",
                                              u"noreferrer",
                                              u"openid.delegate",
                                              u"openid.server",
                                              u"permalink",
                                              u"pgpkey",
                                              u"pingback",
                                              u"popover",
                                              u"prefetch",
                                              u"privacy",
                                              u"publickey",
                                              u"referral",
                                              u"related",
                                              u"replies",
                                              u"respond-proxy",
                                              u"respond-redirect",
                                              u"resource",
                                              u"search",
                                              u"sitemap",
                                              u"sponsor",
                                              u"tooltip",
                                              u"trackback",
                                              u"unendorsed",
                                              u"user",
                                              u"wlwmanifest",
                                              u"apple-touch-icon",
                                              u"apple-touch-icon-precomposed",
                                              u"shortcut",
                                              u"P3Pv1",
                                              u"schema.DC",
                                              u"schema.DCTERMS",
                                              u"profile",
                                              u"offline",
                                              u"wlwmanifest",
                                              u"category",
                                              u"forum",
                                              u"openid2.local_id",
                                              u"openid2.provider",
                                              u"service.post",
                                              u"top",
                                              u"shortlink",
                                              u"dns-prefetch",
                                              u"publisher",
                                              u"image_src",
                                              u"opengraph"};
// The count includes the repeated entries. They do not affect look-ups, which stop at the first
// match.
static_assert(std::size(kLinkTypes) == 108);

// An empty text has no space, so checkLinkTypeList treats an empty value as a single name, finds
// it in no entry and reports it as an empty pair of quotes.
bool hasHtmlSpace(std::u16string_view text) noexcept
{
    return std::any_of(text.begin(), text.end(), cc::isHtmlSpace);
}

// Non-zero digit, then digits, up to the end or the first unit that is none; the position after.
size_t skipDimension(std::u16string_view text, size_t i) noexcept
{
    // Returning npos for a missing number or a leading zero lets the caller tell "no number here"
    // from a position, including the position at the very end of the text.
    if (i >= text.size() || !cc::isDigit(text[i]) || text[i] == u'0')
        return std::u16string_view::npos;
    // The digits are only stepped over and not converted, so a number of any length passes without
    // overflow.
    while (i < text.size() && cc::isDigit(text[i]))
        ++i;
    return i;
}

StrStoreW quoted(std::u16string_view text)
{
    StrStoreW out;
    out << u"\"" << text << u"\"";
    return out;
}

} // namespace

bool isLinkTypeName(std::u16string_view type) noexcept
{
    // The whole text must be one name; a value with several words has to be split before it comes
    // here.
    return inListNoCase(kLinkTypes, type);
}

// Appends to what message already holds, hence the space at the start of the hint. The word is
// repeated in the caller's own spelling, and a list with "ikon" twice gets the hint twice.
void appendIconSpellingHint(StrStoreW &message, std::u16string_view token)
{
    if (token.size() == 4 && cc::equalsNoCase(token, u"ikon"))
        message << u" Perhaps \"" << token << u"\" should be \"icon\"?";
}

// Accepts a width, an "x" in either case and a height, with nothing before, between or after. For
// "16x32" the first scan stops at 2, where the "x" is, and the second runs from 3 to 5, the size
// of the text. "any" is not a size here; checkIconSizes deals with it.
bool isIconSizeToken(const StrStoreW *text) noexcept
{
    // Null is treated as an empty text, which then fails because it has no first number.
    const std::u16string_view view = text ? text->view() : std::u16string_view();
    size_t i = skipDimension(view, 0);
    // The order matters: npos and the end of the text must be ruled out before the unit at i is
    // read. "16" ends here, as no "x" follows it.
    if (i == std::u16string_view::npos || i >= view.size() || (view[i] != u'x' && view[i] != u'X'))
        return false;
    i = skipDimension(view, i + 1);
    // Covers both kinds of failure at once. "16x" gives npos, which is not the size, and "16x32px"
    // stops at 5 while the size is 7.
    return i == view.size();
}

// For a single unknown name the findings hold that name in quotes and a count of 1; for a list
// they hold the failing words joined together and their number. Hints are gathered along the way
// in both cases.
bool checkLinkTypeList(std::u16string_view value, LinkTypeFindings &findings)
{
    if (!hasHtmlSpace(value)) {
        if (isLinkTypeName(value))
            return true;
        findings.badList = quoted(value);
        findings.badCount = 1;
        // The hint function only appends, so text left from an earlier check must go first.
        findings.hints.clear();
        appendIconSpellingHint(findings.hints, value);
        return false;
    }
    StringArrayStore words;
    // A view need not end in a null, so the value is copied into a string whose text can be handed
    // to splitWords.
    const StrStoreW text(value);
    words.splitWords(text.getString());
    StringArrayStore bad;
    // Collected apart from findings, which must stay untouched until it is certain that the check
    // fails.
    StrStoreW hints;
    for (int32_t i = 0; i < words.inarray; ++i) {
        const StrStoreW &word = words.itemOrEmpty(static_cast<uint32_t>(i));
        // Empty words are passed over and not counted as bad, so a value made up of spaces alone
        // ends with no bad word and passes.
        if (word.isEmpty() || isLinkTypeName(word.view()))
            continue;
        bad.add(word, StringArrayStore::kAppend | StringArrayStore::kNoMaximum);
        appendIconSpellingHint(hints, word.view());
    }
    if (bad.inarray == 0)
        return true;
    bad.joinAsList(findings.badList, StringArrayStore::kListAnd);
    findings.badCount = bad.inarray;
    // Replaces any older hints, even with an empty text when no word earned one. The local string
    // is not used again after the move.
    findings.hints = std::move(hints);
    return false;
}

// Looks for malformed sizes first and for duplicates only when there are none. On failure problem
// therefore holds either the joined list of bad words or a full phrase about duplicates, never
// both.
bool checkIconSizes(std::u16string_view value, StrStoreW &problem)
{
    StringArrayStore words;
    const StrStoreW text(value);
    words.splitWords(text.getString());
    const int32_t count = words.inarray;
    // A value without words passes. "any" is accepted only when it stands alone; next to other
    // sizes it goes through the test below and is reported as a bad word.
    if (count == 0 || (count == 1 && words.itemOrEmpty(0).equalsNoCase(u"any")))
        return true;
    StringArrayStore bad;
    for (int32_t i = 0; i < count; ++i) {
        const StrStoreW &word = words.itemOrEmpty(static_cast<uint32_t>(i));
        if (!isIconSizeToken(&word))
            bad.add(word, StringArrayStore::kAppend | StringArrayStore::kNoMaximum);
    }
    if (bad.inarray > 0) {
        bad.joinAsList(problem, StringArrayStore::kListAnd);
        return false;
    }
    // Counts the words that repeat an earlier one, ignoring case because the "x" may be written
    // either way. In "16x16 32x32 16x16 16X16" the third and fourth words each match the first,
    // which gives 2.
    int32_t repeats = 0;
    for (int32_t i = 1; i < count; ++i) {
        const StrStoreW &word = words.itemOrEmpty(static_cast<uint32_t>(i));
        for (int32_t j = 0; j < i; ++j)
            if (word.equalsNoCase(words.itemOrEmpty(static_cast<uint32_t>(j)).getString())) {
                ++repeats;
                // One match is enough for a word. Without the break the fourth word of that
                // example would count against both the first and the third, and the total would be
                // 3.
                break;
            }
    }
    if (repeats == 0)
        return true;
    // The stream operators append, so older text is removed before the phrase is built. The
    // example above gives "2 duplicate sizes; each size should be unique".
    problem.clear();
    problem << repeats << (repeats == 1 ? u" duplicate size" : u" duplicate sizes") << u"; each size should be unique";
    return false;
}

} // namespace vtl
