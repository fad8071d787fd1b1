// Alternative text: link text that repeats an image's alt text or links with none (75), and the
// alt value of the attribute whose program runs: its spelling (4), phrases it should not begin
// with (5), values that say nothing or name an image file (6) and its length (7).
#include "rules/NativeChecks.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/StrStoreEx.h"
#include "engine/base/CheckView.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/base/MsgPost.h"
#include "engine/base/StructureStoreW.h"
#include "language/InterpreterW.h"
#include "messages/MessageCategories.h"
#include "options/OptionFlags.h"
#include "platform/xml/QzNodeClassW.h"
#include "rules/NativeCheckSupport.h"

#include <string_view>

namespace vtl {

namespace {

// --- Check 75

constexpr int32_t kTextEqualsAltId = 2010031201;
constexpr int32_t kAdjacentLinkId = 2010031200;
constexpr int32_t kNoTextAlternativeId = 2010031202;
// Each of the three messages has its own counter, so each stops after three without affecting the
// others.
constexpr int32_t kLinkLimit = 3;
constexpr char16_t kTextEqualsAltCounter[] = u"wcag20techsh2warnmsg2_msgcount";
constexpr char16_t kAdjacentLinkCounter[] = u"wcag20techsh2warn_msgcount";
// No variable is named for the third message; it counts like the other two.
constexpr char16_t kNoTextAlternativeCounter[] = u"wcag20techsh2err_msgcount";
constexpr char16_t kStutterTail[] = u"This may create a stuttering effect with text to speech software. ";
constexpr char16_t kH2References[] = u"[A, 1.1.1; H2] [A, 2.4.4; H2] [AAA, 2.4.9; H2]. Visit ";

const char16_t *const kForeignContent[] = {u"math", u"svg", u""};

std::u16string_view elementNameOf(const QzNodeClassW &node)
{
    const NameValueRecordW *tag = node.getElementName();
    return tag ? tag->name.view() : std::u16string_view();
}

// White-space runs as one space, none at either end.
void normalise(StrStoreW &text)
{
    // Link text and alt text both pass through here before they are compared, so a stray line
    // break or double space does not make them differ. A text of nothing but white space becomes
    // empty, like a missing alt.
    text.collapseWhitespace(0);
    text.trimWhitespace(0);
}

// The element's text content (comments left out) and, when it has any, the location of its
// first character that is not white space.
void textContent(QzNodeClassW &element, StrStoreEx &text, LocationRecord &where)
{
    element.getTextContent(&text, QzNodeClassW::kTextTake | QzNodeClassW::kTextSkipComments);
    text.getLocation(where, 0, 4);
}

// The location is taken from the element's original text; the returned copy is plain characters,
// so normalising it cannot move the location.
StrStoreW normalisedText(QzNodeClassW &element, LocationRecord &where)
{
    StrStoreEx text;
    textContent(element, text, where);
    StrStoreW out(text.view());
    normalise(out);
    return out;
}

// A missing alt, an empty one and one of white space alone all come back empty, so the callers
// treat them alike as no alt text.
StrStoreW normalisedAlt(const QzNodeClassW &image)
{
    const StrStoreW *alt = image.getAttributeValueNoCase(u"alt", 0);
    StrStoreW out(alt ? alt->view() : std::u16string_view());
    normalise(out);
    return out;
}

// The href value as written; empty when the link has none.
std::u16string_view hrefAsWritten(const QzNodeClassW &link)
{
    NameValueRecordW *record = link.findAttributeNoCase(u"href", 0, 1);
    if (!record)
        return {};
    // The raw form comes first, and the decoded value stands in when no raw one is kept. Two
    // addresses that differ just in spelling, one with a character reference and one without, may
    // therefore compare as different.
    if (record->rawValue)
        return record->rawValue->view();
    const StrStoreW *value = record->value();
    return value ? value->view() : std::u16string_view();
}

bool postLinkMessage(InterpreterW &in, ErrorStoreW *error, std::u16string_view counter, int32_t id, uint32_t type,
                     const StrStoreW &text, const LocationRecord &where)
{
    // Counts before posting: calls 1 to 3 post and return true, the fourth and later ones return
    // false with nothing posted.
    if (incrementMsgCount(in, counter) > kLinkLimit)
        return false;
    postNative(in, error, native::kAccessA, id, type, native::kWcag20, text, &where);
    return true;
}

// Stops right after the image's element name with the quotation mark still open, so the caller's
// next piece has to begin with the closing mark.
void startDuplicateText(StrStoreW &text, const QzNodeClassW &link, const QzNodeClassW &image)
{
    text << u"Duplicate link text was found. Avoid unnecessary duplication that occurs when adjacent text and "
            u"iconic versions of a link are contained in a document. An \""
         << elementNameOf(link) << u"\" element containing an \"" << elementNameOf(image);
}

// Begins with the bracketed references and no space, so the caller's text must end in one.
void endDuplicateText(StrStoreW &text)
{
    text << kH2References << native::kWcag20TechniquesUrl << u"H2 for more information. " << native::kShownUpTo3;
}

// Link L holds an image whose normalised alt text is not empty.
void checkLinkWithAlt(InterpreterW &in, ErrorStoreW *error, QzNodeClassW &link, const QzNodeClassW &image,
                      const StrStoreW &alt)
{
    // Text and image in the same link: the link's whole text must equal the alt text, ignoring
    // case. Alt "Home" beside the text "home" is reported; beside "Home page" it is not. Either
    // way the function ends here and the neighbouring link is not looked at.
    if (link.hasNonWhitespaceText(1)) {
        LocationRecord where;
        if (!normalisedText(link, where).equalsNoCase(alt))
            return;
        StrStoreW text;
        startDuplicateText(text, link, image);
        text << u"\" element has the same link text as the image's alt text. " << kStutterTail
             << u"Use alt=\"\" with the image to eliminate duplication of text. ";
        endDuplicateText(text);
        postLinkMessage(in, error, kTextEqualsAltCounter, kTextEqualsAltId, findingtype::kWarning, text, where);
        return;
    }
    QzNodeClassW *sibling = link.getNextSibling(1 | 2);
    // The name test comes first, so the sibling is read only once it is known to be a link. What
    // is looked for is an image link followed by a text link with the same href; the reverse order
    // gives nothing, since a link without an image never gets here.
    if (!isElementNamed(sibling, u"a") || !cc::equalsNoCase(hrefAsWritten(*sibling), hrefAsWritten(link)))
        return;
    LocationRecord where;
    // The location filled in here is that of the adjacent link's text, so the message points at
    // the repeated words and not at the image.
    if (!normalisedText(*sibling, where).equalsNoCase(alt))
        return;
    const std::u16string_view other = elementNameOf(*sibling);
    StrStoreW text;
    startDuplicateText(text, link, image);
    text << u"\" element precedes another \"" << other
         << u"\" element with the same \"href\" value and where the image alt text is the same as the link text for "
            u"the adjacent \""
         << other << u"\" element. " << kStutterTail
         << u"Consider putting the text and image together in one link, and use alt=\"\" with the image to "
            u"eliminate duplication of text. ";
    endDuplicateText(text);
    postLinkMessage(in, error, kAdjacentLinkCounter, kAdjacentLinkId, findingtype::kWarning, text, where);
}

// Link L holds images and its last one has no alt text.
void checkLinkWithoutAlt(InterpreterW &in, ErrorStoreW *error, QzNodeClassW &link, QzNodeClassW &lastImage)
{
    if (link.hasNonWhitespaceText(1))
        return;
    // Walks backwards from the last image, already known to have no alt text, and stays inside the
    // link. One earlier image with alt text is enough to end the check: the alts "Cart" and ""
    // give no message, two empty ones do.
    for (QzNodeClassW *image = lastImage.findPreviousElement(u"img", &link, 0); image;
         image = image->findPreviousElement(u"img", &link, 0))
        if (normalisedAlt(*image).isNotEmpty())
            return;
    LocationRecord where;
    link.getLocation(where);
    StrStoreW text;
    text << u"No link or alt text was found for this link. An \"" << elementNameOf(link)
         << u"\" element containing one or more images does not appear to have any link text and the images do "
            u"not appear to have any alt text. Non-text content should have a text alternative. This link appears "
            u"to have no text alternative. Visit "
         << native::kWcag20TechniquesUrl << u"F89, " << native::kWcag20TechniquesUrl << u"H2 and "
         << native::kWcag20TechniquesUrl
         << u"H30 for more information. [A, 1.1.1; H2, H30] [A, 2.4.4; F89, H2, H30] [A, 4.1.2; F89] [AAA, 2.4.9; "
            u"F89, H2, H30]. "
         << native::kShownUpTo3;
    postLinkMessage(in, error, kNoTextAlternativeCounter, kNoTextAlternativeId, findingtype::kError, text, where);
}

// --- Checks 4 to 7: the attribute whose program runs

// The number of the attribute whose program runs and its decoded value, with the errors of the
// built-ins that read them; null when the check ends here.
const StrStoreW *currentAttributeValue(InterpreterW &in, ErrorStoreW &error, int32_t &index)
{
    if (error.hasError())
        return nullptr;
    index = getValueInt(in, error, 21);
    if (error.hasError() || index < 1)
        return nullptr;
    // An attribute written without an equals sign has no value to judge, so a bare alt ends the
    // check, while alt="" goes on with an empty value.
    if (!hasEqual(in, error, index))
        return nullptr;
    const StrStoreW &value = getAttValue(in, error, index);
    return error.hasError() ? nullptr : &value;
}

// As currentAttributeValue, for the checks that run only while accessibility checking is on.
const StrStoreW *accessibilityAltValue(InterpreterW &in, ErrorStoreW *error, int32_t &index)
{
    if (!error || error->hasError() || !isAccessibilityOn(in))
        return nullptr;
    return currentAttributeValue(in, *error, index);
}

LocationRecord currentValueLocation(InterpreterW &in, int32_t index)
{
    LocationRecord where;
    if (AttNodeListClass *nodes = currentTagNodes(in))
        getAttValueLocation(where, *nodes->getAt(index));
    return where;
}

int32_t postAltWarning(InterpreterW &in, ErrorStoreW *error, int32_t index, uint32_t options, int32_t id,
                       int32_t category, const StrStoreW &text)
{
    const LocationRecord where = currentValueLocation(in, index);
    return postNative(in, error, options, id, findingtype::kWarning, category, text, &where);
}

// Works on a copy, so the message can still quote the value as it stands. "Click here!" gives
// "Clickhere", which the callers compare without regard to case.
StrStoreW lettersOf(const StrStoreW &value)
{
    StrStoreW letters(value.view());
    letters.keepLetters();
    return letters;
}

// Check 5.
struct LeadingPhrase {
    // Matched against the value's letters alone, so it is written without spaces: "Image of a cat"
    // is tested as "Imageofacat".
    const char16_t *prefix;
    // The whole value that is left to check 6; null for none.
    const char16_t *whole;
    const char16_t *phrase;
    const char16_t *extra;
};

constexpr char16_t kMouseSentence[] =
    u"Furthermore, phrases like \"click here\" are device-dependent because they assume the use of a mouse.";
constexpr char16_t kImageSentence[] = u"Be sure to describe the meaning of the image instead of the image itself.";

// Searched from the top, and the first prefix that fits settles the result. The phrases given as
// whole must also stand in kUnhelpfulValues, or a value that is nothing but the phrase would get
// no message from either check.
constexpr LeadingPhrase kLeadingPhrases[] = {
    {u"clickhere", u"clickhere", u"click here", kMouseSentence},
    {u"pleaseclickhere", u"pleaseclickhere", u"click here", kMouseSentence},
    {u"goto", nullptr, u"go to", nullptr},
    {u"linkto", nullptr, u"link to", nullptr},
    {u"imageof", nullptr, u"image of", kImageSentence},
    {u"photoof", nullptr, u"photo of", kImageSentence},
};

// Check 6.
const char16_t *const kUnhelpfulValues[] = {
    u"image",        u"picture",           u"graph",   u"logo",  u"companylogo", u"putyouralttexthere",
    u"loading",      u"loadingpleasewait", u"alttext", u"bytes", u"clickhere",   u"pleaseclickhere",
    u"turnimageson", u"corporatelogo",     u"banner",  u""};
// Looked at only after a match in kUnhelpfulValues, so a word added here has an effect only if it
// is in that list too.
const char16_t *const kLogoValues[] = {u"logo", u"companylogo", u"corporatelogo", u""};
constexpr char16_t kLogoSentence[] =
    u"For example, include the fully spelled out company name in the alt text, as in \"Tessoro Labs LLC\", but "
    u"don't include the word \"logo\" unless the fact that it's a logo is what needs to be conveyed.";
// Each begins with a dot, which checkAltMeaning relies on when it skips values without one.
const char16_t *const kImageExtensions[] = {u".bmp", u".gif", u".jpg", u".jpeg", u".png"};

void postUnhelpfulValue(InterpreterW &in, ErrorStoreW *error, int32_t index, const StrStoreW &value, bool logo,
                        bool seo)
{
    StrStoreW text;
    if (seo)
        text << u"Good alt text is important for SEO and for other reasons (like accessibility). Alt text should be "
                u"a short description of the image/applet or describe its functional purpose. It should be SEO "
                u"friendly, helpful and useful; \""
             << value << u"\" does not appear to be good alt text. Consider providing better alt text.";
    else
        text << u"Good alt text is important for accessibility and for other reasons (like SEO). Alt text should be "
                u"a short description of the image/applet or describe its functional purpose. It should be helpful "
                u"and useful; \""
             << value << u"\" is unlikely to be helpful and useful. Consider providing better alt text.";
    if (logo)
        text << u" " << kLogoSentence;
    if (seo)
        postAltWarning(in, error, index, native::kShow, 2015062300, msgcat::kSearchEngine, text);
    else
        postAltWarning(in, error, index, native::kAccess, 2003012201, native::kGenAccess, text);
}

// Check 7.
const char16_t *const kShortValuesWithoutMessage[] = {u"buynow", u"error",   u"home",   u"no",
                                                      u"rss",    u"search",  u"submit", u"success",
                                                      u"yes",    u"twitter", u"google", u"youtube"};
// The longest length that passes without a message; 76 is the first that is reported.
constexpr int32_t kLongestAltText = 75;
constexpr int32_t kShortAltText = 7;

bool isBlank(std::u16string_view value)
{
    // The no-break space is tested by itself, so that a value made of nothing else also counts as
    // blank. An empty value gives true.
    for (const char16_t c : value)
        if (!cc::isSpace(c) && c != u'\u00A0')
            return false;
    return true;
}

bool isShortValueWithoutMessage(const StrStoreW &value)
{
    // Compares the letters in lower case, so the list's words must be lower-case letters without
    // spaces: "Buy now" becomes "buynow" and "No." becomes "no", and both are left without a
    // message.
    StrStoreW letters = lettersOf(value);
    std::u16string lower(letters.view());
    for (char16_t &c : lower)
        c = cc::toLower(c);
    for (const char16_t *word : kShortValuesWithoutMessage)
        if (lower == word)
            return true;
    return false;
}

} // namespace

int32_t checkLinkAltText(InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (!error || error->hasError() || !isAccessibilityOn(in) || !isWcag20On(in))
        return 0;
    StructureStoreW *tree = elementTree(in);
    if (!tree)
        return 0;
    for (QzNodeClassW *link = tree->findNextElement(tree, u"a", kForeignContent, 0); link;
         link = link->findNextElement(tree, u"a", kForeignContent, 0)) {
        // Starting at the link and bounded by it, the backward search yields the link's last
        // image. Links without images are passed over.
        QzNodeClassW *image = link->findPreviousElement(u"img", link, 0);
        if (!image)
            continue;
        // The last image decides the branch. Earlier images matter only when it has no alt text,
        // and even then their alt text is not compared with the link text.
        const StrStoreW alt = normalisedAlt(*image);
        if (alt.isNotEmpty())
            checkLinkWithAlt(in, error, *link, *image, alt);
        else
            checkLinkWithoutAlt(in, error, *link, *image);
    }
    return 0;
}

int32_t checkAltSpelling(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t)
{
    int32_t index = 0;
    const StrStoreW *value = error ? currentAttributeValue(in, *error, index) : nullptr;
    // The value is read before the flag is tested, so the built-ins can report a read error even
    // when the flag is off. The accessibility option plays no part in this check.
    if (!value || !isProgramFlagSet(in, 61))
        return 0;
    if (view)
        // The value is decoded already: a second decoding would change a written "&amp;lt;".
        view.spellCheckUndecoded(*value);
    return 0;
}

int32_t checkAltOpening(InterpreterW &in, ErrorStoreW *error, int32_t)
{
    int32_t index = 0;
    const StrStoreW *value = accessibilityAltValue(in, error, index);
    if (!value)
        return 0;
    const StrStoreW letters = lettersOf(*value);
    for (const LeadingPhrase &row : kLeadingPhrases) {
        if (!cc::startsWithNoCase(letters.view(), row.prefix))
            continue;
        // "Click here" as the whole value is left to checkAltMeaning, which lists it, so that one
        // value does not get two warnings. "Click here for prices" goes on and is warned about
        // here.
        if (row.whole && letters.equalsNoCase(row.whole))
            return 0;
        StrStoreW text;
        text << u"Alt text should not begin with strings like \"" << row.phrase
             << u"\". Such phrases are redundant and not generally meaningful.";
        if (row.extra)
            text << u" " << row.extra;
        text << u" Consider revising the alt text.";
        postAltWarning(in, error, index, native::kAccess, 2003012300, native::kGenAccess, text);
        return 0;
    }
    return 0;
}

int32_t checkAltMeaning(InterpreterW &in, ErrorStoreW *error, int32_t)
{
    const bool accessibility = isAccessibilityOn(in);
    const bool seo = in.optionFlag(optflag::kSearchEngineAdvice);
    if (!error || error->hasError() || (!accessibility && !seo))
        return 0;
    int32_t index = 0;
    const StrStoreW *value = currentAttributeValue(in, *error, index);
    if (!value)
        return 0;
    const StrStoreW letters = lettersOf(*value);
    if (letters.isOneOfNoCase(kUnhelpfulValues)) {
        const bool logo = letters.isOneOfNoCase(kLogoValues);
        if (accessibility)
            postUnhelpfulValue(in, error, index, *value, logo, false);
        if (seo)
            postUnhelpfulValue(in, error, index, *value, logo, true);
    }
    // From here on accessibility alone counts. Testing for a dot first saves the searches, as
    // every extension begins with one.
    if (!accessibility || !value->containsChar(u'.'))
        return 0;
    for (const char16_t *extension : kImageExtensions) {
        // The extension may stand anywhere in the value, not just at the end, and in either case.
        // The first one found ends the loop, so a value that holds two gets one message.
        if (!cc::containsNoCase(value->view(), extension))
            continue;
        StrStoreW text;
        text << u"This alt text contains the image extension \"" << extension
             << u"\". Generally it is not helpful to have such extensions in alt text. Make sure this alt text is "
                u"helpful and provides value to the user. Alt text that is just a filename is rarely, if ever, "
                u"helpful.";
        postAltWarning(in, error, index, native::kAccess, 2006081700, native::kGenAccess, text);
        break;
    }
    return 0;
}

int32_t checkAltLength(InterpreterW &in, ErrorStoreW *error, int32_t)
{
    int32_t index = 0;
    const StrStoreW *value = accessibilityAltValue(in, error, index);
    if (!value)
        return 0;
    // Measures the decoded value, spaces included, so a character reference does not count with
    // the length of its spelling.
    const int32_t length = value->length();
    StrStoreW text;
    if (length > kLongestAltText) {
        text << u"Alt text should be succinct (clear and precise in a few words). It is recommended that alt text be "
                u"75 characters or less, including spaces and punctuation. This alt text is "
             << length << u" characters and should probably be shortened. "
             << u"If a long description is needed then consider using the \"longdesc\" attribute to link to a long "
                u"(more detailed) description of the object";
        // The sentence was left open above so that either ending fits. WCAG 2.0 also changes the
        // option and the message number.
        if (isWcag20On(in)) {
            text << u" [A, 1.1.1; H45]. Visit " << native::kWcag20TechniquesUrl << u"H45 for more information.";
            postAltWarning(in, error, index, native::kAccessA, 2012021704, native::kWcag20OrGenAccess, text);
        } else {
            text << u".";
            postAltWarning(in, error, index, native::kAccess, 2003012202, native::kWcag20OrGenAccess, text);
        }
        return 0;
    }
    // An empty alt is accepted, being the usual mark of a decorative image. Blank values and
    // common short words drop out as well: "No" passes, "Cat" with its 3 characters is reported,
    // and a value of 8 is past the limit.
    if (length < 1 || length > kShortAltText || isBlank(value->view()) || isShortValueWithoutMessage(*value))
        return 0;
    text << u"This alt text \"" << *value
         << u"\" may be too short to be meaningful. Consider a longer and better description of the object. This alt "
            u"text is only "
         << length << (length == 1 ? u" character" : u" characters") << u" long and should probably be lengthened. ";
    // The value DCSIMG, six characters and so within the limit, gets a message number of its own;
    // text and category stay the same.
    postAltWarning(in, error, index, native::kAccess, *value == u"DCSIMG" ? 2009111804 : 2006081600, native::kGenAccess,
                   text);
    return 0;
}

} // namespace vtl
