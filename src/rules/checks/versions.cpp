// Elements (62, 68, 113, 118), attributes (63, 69, 110, 115 and 119) and attribute values (65, 96,
// 111, 116) that HTML5, 5.1, 5.2 and 5.3 brought. The configuration calls them from the programs of
// such features; each applies one rule by the document type seen so far: without a DOCTYPE the
// document is assumed to be of the feature's version (said once), in an HTML5-family document the
// recorded version is raised silently, and in an older declared type the feature is reported once.
#include "rules/NativeChecks.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"
#include "engine/base/CheckView.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/html/HtmlTokenClass.h"
#include "language/InterpreterEngine.h"
#include "language/InterpreterW.h"
#include "messages/MessageCategories.h"
#include "rules/NativeCheckSupport.h"
#include "validators/ValueHelpers.h"

#include <string_view>

namespace vtl {

using cc::equalsNoCase;

namespace {

// A version level: the bits that say the document is at the level or above, the bits recorded
// when it is assumed or raised to it, and whether its assuming messages follow the engine's
// check number.
struct Level {
    // Tested with "and": one of these bits in the document's flags is enough to be at the level.
    uint32_t mask;
    // Added with "or", so flags already recorded stay. The set can be wider than the level itself:
    // rising to 5.1 records the HTML5 bit as well.
    uint32_t bits;
    // When true, mayAssume also needs isCheckNumberClear to hold. It affects only the assuming
    // message, not the silent raise.
    bool followsCheckNumber;
};

// These four levels are shared by the element, attribute and value tables below, so a change here
// affects all three kinds of check.
constexpr Level kHtml5{doctype::kAnyHtml5, doctype::kHtml5, false};
constexpr Level kHtml51{doctype::kHtml51Or52, doctype::kHtml5 | doctype::kHtml51, true};
constexpr Level kHtml52{doctype::kHtml52, doctype::kAnyHtml5, true};
constexpr Level kHtml53{doctype::kHtml53, doctype::kHtml53 | doctype::kAnyHtml5, true};

// No DOCTYPE and not yet at the level.
bool mayAssume(const InterpreterW &in, const Level &level)
{
    // One comparison does two tests: the masked flags equal kNoDoctype only when that bit is set
    // and every level bit is clear. Once raiseLevel has recorded the level, the comparison fails,
    // which keeps the assuming message from coming again for the next feature of that level.
    return (docTypeFlags(in) & (level.mask | doctype::kNoDoctype)) == doctype::kNoDoctype &&
           (!level.followsCheckNumber || isCheckNumberClear(in));
}

// An HTML5-family document below the level rises to it.
void raiseLevel(CheckView view, InterpreterW &in, const Level &level)
{
    // Nothing changes when the view checks no document, when the level is already reached, or when
    // an older type was declared. New bits are added to the old ones, so the no-DOCTYPE bit
    // survives and the document is not later mistaken for one with a declared older type.
    const uint32_t flags = docTypeFlags(in);
    if (view.checksDocument() && !(flags & level.mask) && (flags & doctype::kHtml5OrNone))
        view.setDocTypeFlags(flags | level.bits, true);
}

// Tests the same bits that raiseLevel requires, with the opposite answer. A document is therefore
// either open to being raised or open to a mismatch message, never both.
bool declaredOlderType(const InterpreterW &in)
{
    return !(docTypeFlags(in) & doctype::kHtml5OrNone);
}

// The programs may set bit 1 of the engine's state word to have mismatches reported as errors.
bool mismatchesAreErrors(const InterpreterW &in)
{
    // Without an engine the answer is false and mismatches stay warnings.
    return in.engine && (in.engine->modeWord() & native::kStandardsCompliantMode);
}

// Joins the parts without separators. For a "section" element the HTML5 table gives
// "html5elementsectioninnonhtml5doc_msgcount". The name is the key under which messages are
// counted, so changing a part starts a separate count.
StrStoreW counterName(std::u16string_view stem, std::u16string_view middle, std::u16string_view suffix)
{
    StrStoreW name(stem);
    name << middle << suffix;
    return name;
}

// Meant for messages that are counted with a limit of 1, where the note is true. It returns the
// same text, so it can close a chain of appends.
StrStoreW &appendNoteOnce(StrStoreW &text)
{
    return text << sharedNoteText(phrase::kShownOnlyOnce);
}

// --- Elements

struct ElementMember {
    // One row describes how an element check behaves at one level: the shared function reads all
    // texts, ids and counter names from it and contains no version of its own.
    Level level;
    const char16_t *assumeBefore; // the tag name in double quotes follows
    const char16_t *assumeAfter;
    int32_t assumeId;
    // The tag name goes between stem and suffix, so each element has its own count.
    const char16_t *counterStem;
    const char16_t *counterSuffix;
    // The tag name goes between these two parts. The second one ends with a space because the
    // "shown once" note is appended directly to it.
    const char16_t *mismatchBefore;
    const char16_t *mismatchAfter;
    // The warning id is the usual one; the error id replaces it when the document being checked
    // has a strict type.
    int32_t warningId;
    int32_t errorId;
};

// The word "element" stands before the tag name here and after it in the later rows, which is why
// each sentence is stored in two halves.
constexpr ElementMember kHtml5Element{kHtml5,
                                      u"Assuming this is an HTML5 document because the HTML5 element \"",
                                      u"\" was used.",
                                      2009092400,
                                      u"html5element",
                                      u"innonhtml5doc_msgcount",
                                      u"The HTML5 element \"",
                                      u"\" was used but this does not appear to be an HTML5 document. ",
                                      2009092401,
                                      2014041800};
constexpr ElementMember kHtml51Element{
    kHtml51,
    u"Assuming this is an HTML 5.1 document because the HTML 5.1 \"",
    u"\" element was used.",
    2013052800,
    u"html51element",
    u"innonhtml51doc_msgcount",
    u"The HTML 5.1 \"",
    u"\" element was used but this does not appear to be an HTML 5.1 document. Perhaps the document type should "
    u"be changed to HTML5 or higher? ",
    2013052801,
    2014041801};
constexpr ElementMember kHtml52Element{
    kHtml52,
    u"Assuming this is an HTML 5.2 document because the HTML 5.2 \"",
    u"\" element was used.",
    2019061400,
    u"html52element",
    u"innonhtml52doc_msgcount",
    u"The HTML 5.2 \"",
    u"\" element was used but this does not appear to be an HTML 5.2 document. Perhaps the document type should "
    u"be changed to HTML5 or higher? ",
    2019061401,
    2019061402};
// The "expected to be" wording is fixed for elements. For attributes it is decided by name in
// getHtml53AttributeNote.
constexpr ElementMember kHtml53Element{
    kHtml53,
    u"Assuming this is an HTML 5.3 document because the HTML 5.3 (or expected to be HTML 5.3) \"",
    u"\" element was used.",
    2018021907,
    u"html53element",
    u"innonhtml53doc_msgcount",
    u"The HTML 5.3 (or expected to be HTML 5.3) \"",
    u"\" element was used but this does not appear to be an HTML 5.3 document. Perhaps the document type should "
    u"be changed to HTML5 or higher? ",
    2018021908,
    2018021909};

// The order matters. The assuming message must be decided before raiseLevel, which sets the very
// bits that mayAssume needs to be clear. The mismatch part comes last and is reached only for a
// declared older type, so one call gives at most one of the two messages.
void checkNewerElement(CheckView view, InterpreterW &in, ErrorStoreW *error, const ElementMember &member)
{
    checkDocTypeElement(in, error);
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    const StrStoreW &tag = getTagName(in, status);
    // Without the tag's name there is nothing to say; the level still rises.
    const bool named = !status.hasError();
    LocationRecord where;
    // Index 0 is passed for the location because the message concerns the tag and not one of its
    // attributes, which are numbered from 1.
    if (named && mayAssume(in, member.level)) {
        StrStoreW text;
        text << member.assumeBefore << tag << member.assumeAfter;
        getAttLocationByIndex(in, where, status, 0, 0, nullptr);
        postNative(in, &status, native::kShow, member.assumeId, findingtype::kMessage, native::kNoCategory, text,
                   &where);
    }
    // Stands outside the condition above: an HTML5 document gets no assuming message but still has
    // to rise.
    raiseLevel(view, in, member.level);
    if (!named || !declaredOlderType(in))
        return;
    // With a limit of 1, a second "section" in the same document stops here, while the first
    // "article" still gets its own message.
    if (!takeMsgCount(in, counterName(member.counterStem, tag.view(), member.counterSuffix).view(), 1))
        return;
    StrStoreW text;
    appendNoteOnce(text << member.mismatchBefore << tag << member.mismatchAfter);
    // Strictness is asked only of a view that checks a document; otherwise the finding stays a
    // warning. The id and the finding type are both chosen by this value and must agree.
    const bool strict = view.checksDocument() && view.isStrictDocType();
    getAttLocationByIndex(in, where, status, 0, 0, nullptr);
    postNative(in, &status, native::kShow, strict ? member.errorId : member.warningId,
               strict ? findingtype::kError : findingtype::kWarning, native::kNoCategory, text, &where);
}

// --- Attributes

struct AttributeMember {
    // One row drives up to three messages for an attribute: the assumed version, the mismatch with
    // an older type, and the note on browser support. Rows are filled by position, so a field
    // added in the middle shifts every value after it.
    Level level;
    // The optional 5.3 note, the description of the attribute and "was used." follow, so the text
    // has to end with a space.
    const char16_t *assumeLead;
    int32_t assumeId;
    const char16_t *mismatchStem;
    const char16_t *mismatchSuffix;
    // Used for a warning. The next id takes its place when mismatchesAreErrors reports that the
    // programs asked for errors.
    int32_t plainId;
    int32_t escalatedId;
    // The program flag that switches the compatibility note on. The same number is written in
    // brackets at the start of compatPrefix, so the two have to be changed together.
    int32_t number;
    // Stem, attribute name and "compat_msgcount" form the counter, which is separate from the
    // mismatch counter. Reporting one message does not use up the other.
    const char16_t *compatStem;
    const char16_t *compatPrefix;
    int32_t category;
    // Goes through extraMessageId before it is posted, so the id seen in a message need not be
    // this one.
    int32_t compatId;
    // The compatibility note follows the engine's check number (5.1 and 5.2).
    bool compatFollowsCheckNumber;
    // HTML5: the attributes whose compatibility note says nothing useful are passed over.
    bool html5Exceptions;
    // The HTML 5.3 check: its texts may say the attribute is only expected in HTML 5.3.
    bool html53;
};

// The only row with the HTML5 exceptions turned on; for the other rows those element and attribute
// pairs are not looked at.
constexpr AttributeMember kHtml5Attribute{kHtml5,
                                          u"Assuming this is an HTML5 document because the HTML5 ",
                                          2009092500,
                                          u"html5attribute",
                                          u"innonhtml5doc_msgcount",
                                          2009092501,
                                          2013021900,
                                          123,
                                          u"html5att",
                                          u"[123] The HTML5 ",
                                          msgcat::kGenCompatHtml5,
                                          2019070908,
                                          false,
                                          true,
                                          false};
// Both the assuming message, through the level, and the compatibility note, through the first flag
// at the end, depend on the check number.
constexpr AttributeMember kHtml51Attribute{kHtml51,
                                           u"Assuming this is an HTML 5.1 document because the HTML 5.1 ",
                                           2013052802,
                                           u"html51attribute",
                                           u"innonhtml51doc_msgcount",
                                           2013052804,
                                           2013052803,
                                           131,
                                           u"html51att",
                                           u"[131] The HTML 5.1 ",
                                           msgcat::kGenCompatHtml51,
                                           2019070909,
                                           true,
                                           false,
                                           false};
constexpr AttributeMember kHtml52Attribute{kHtml52,
                                           u"Assuming this is an HTML 5.2 document because the HTML 5.2 ",
                                           2016062801,
                                           u"html52attribute",
                                           u"innonhtml52doc_msgcount",
                                           2016062803,
                                           2016062802,
                                           134,
                                           u"html52att",
                                           u"[134] The HTML 5.2 ",
                                           msgcat::kGenCompatHtml52,
                                           2019070911,
                                           true,
                                           false,
                                           false};
// Here the assuming message depends on the check number but the compatibility note does not. The
// last flag makes the texts ask getHtml53AttributeNote for its wording.
constexpr AttributeMember kHtml53Attribute{kHtml53,
                                           u"Assuming this is an HTML 5.3 document because the HTML 5.3 ",
                                           2018021900,
                                           u"html53attribute",
                                           u"innonhtml53doc_msgcount",
                                           2018021902,
                                           2018021901,
                                           135,
                                           u"html53att",
                                           u"[135] The HTML 5.3 ",
                                           msgcat::kGenCompatHtml53,
                                           2019070912,
                                           false,
                                           false,
                                           true};

// Never given the compatibility note.
constexpr std::u16string_view kHtml5CompatExemptAttributes[] = {u"contextmenu", u"dropzone", u"onshow"};
// HTML 5.3 attributes that are more than expected.
constexpr std::u16string_view kHtml53ConfirmedAttributes[] = {
    u"allowusermedia", u"autocapitalize", u"capture", u"decoding", u"integrity", u"is", u"ping"};

// The current attribute's index in an attribute or attribute-value program (-1 with error
// 2013070200 in any other).
int32_t currentAttributeIndex(InterpreterW &in, ErrorStoreW &status)
{
    return getValueInt(in, status, 21);
}

} // namespace

// Null means that nothing is to be added: after an earlier error, when there is no current
// attribute, or for a name in the confirmed list such as "ping". Otherwise the result is a
// constant text that the caller must not free. It ends with a space so that the attribute's
// description can follow directly.
const char16_t *getHtml53AttributeNote(InterpreterW &in, ErrorStoreW *error)
{
    if (!noError(error))
        return nullptr;
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    const int32_t index = currentAttributeIndex(in, status);
    if (status.hasError() || index < 1)
        return nullptr;
    if (inNameList(kHtml53ConfirmedAttributes, getAttName(in, status, index).view()))
        return nullptr;
    return u"(or expected to be HTML 5.3) ";
}

namespace {

// Works in the order assume, raise, mismatch, compatibility. The first and third exclude each
// other, but the last does not look at the document type, so it can follow either of them in one
// call. Each part reads the current attribute again and needs a status without errors.
void checkNewerAttribute(CheckView view, InterpreterW &in, ErrorStoreW *error, const AttributeMember &member)
{
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    // Turns null into an empty text, so the message chains can append the result without a test.
    // For rows other than 5.3 the function is not called at all.
    auto note = [&]() -> std::u16string_view {
        const char16_t *n = member.html53 ? getHtml53AttributeNote(in, &status) : nullptr;
        return n ? std::u16string_view(n) : std::u16string_view();
    };
    LocationRecord where;

    // The level is tested before anything is read, so for most document types the name and tag are
    // not fetched here.
    if (mayAssume(in, member.level) && !status.hasError()) {
        const int32_t index = currentAttributeIndex(in, status);
        if (!status.hasError() && index >= 1) {
            const StrStoreW name(getAttName(in, status, index));
            const StrStoreW tag(getTagName(in, status));
            StrStoreW text;
            text << member.assumeLead << note() << describeAttribute(&name, &tag) << u"was used.";
            getAttLocationByIndex(in, where, status, index, 0, nullptr);
            postNative(in, &status, native::kShow, member.assumeId, findingtype::kMessage, native::kNoCategory, text,
                       &where);
        }
    }
    // Runs even when the message could not be written, for instance because there is no current
    // attribute: the recorded version does not depend on the text.
    raiseLevel(view, in, member.level);

    // Flag 129 switches the mismatch message off on its own; raising and the compatibility note do
    // not depend on it.
    if (declaredOlderType(in) && isProgramFlagSet(in, 129) && !status.hasError()) {
        const int32_t index = currentAttributeIndex(in, status);
        if (!status.hasError() && index >= 1) {
            const StrStoreW name(getAttName(in, status, index));
            const StrStoreW tag(getTagName(in, status));
            // Only the attribute name is in the key, not the tag. Once "hidden" was reported on a
            // "div", the same attribute on a "p" is not reported again at this level.
            if (takeMsgCount(in, counterName(member.mismatchStem, name.view(), member.mismatchSuffix).view(), 1)) {
                StrStoreW text;
                text << u"[129] The HTML5 " << describeAttribute(&name, &tag)
                     << u"was used but this does not appear to be an HTML5 document. Perhaps the document type should "
                        u"be changed to HTML5? ";
                appendNoteOnce(text);
                // Read once, so that the id and the finding type come from the same answer.
                const bool asError = mismatchesAreErrors(in);
                getAttLocationByIndex(in, where, status, index, 0, nullptr);
                postNative(in, &status, native::kShow, asError ? member.escalatedId : member.plainId,
                           asError ? findingtype::kError : findingtype::kWarning, msgcat::kDocTypeMismatch, text,
                           &where);
            }
        }
    }

    // From here on the note concerns browser support and applies to newer documents as well. An
    // error left by the parts above stops it.
    if (!isProgramFlagSet(in, member.number) || status.hasError())
        return;
    // For rows with this flag, the note is given only while the check number is clear; the other
    // rows skip the test.
    if (member.compatFollowsCheckNumber && !isCheckNumberClear(in))
        return;
    const int32_t index = currentAttributeIndex(in, status);
    if (status.hasError())
        return;
    const StrStoreW *nameText = getAttNameText(in, &status, index);
    if (!nameText)
        return;
    const StrStoreW name(*nameText);
    // Used at every level, not just for HTML5. It comes before the count is taken, so an exempt
    // name leaves no counter behind.
    if (inNameList(kHtml5CompatExemptAttributes, name.view()))
        return;
    if (!takeMsgCount(in, counterName(member.compatStem, name.view(), u"compat_msgcount").view(), 1))
        return;
    const StrStoreW tag(getTagName(in, status));
    if (member.html5Exceptions) {
        const std::u16string_view t = tag.view(), a = name.view();
        // Three of the exceptions need the matching element as well: "charset" is passed over on
        // "meta" but not on another tag. The "sandbox" case also needs a check number that is not
        // clear, and "async" is passed over on every element of an AMP document.
        if ((equalsNoCase(t, u"html") && equalsNoCase(a, u"manifest")) ||
            (equalsNoCase(t, u"iframe") && equalsNoCase(a, u"sandbox") && !isCheckNumberClear(in)) ||
            (equalsNoCase(t, u"meta") && equalsNoCase(a, u"charset")) ||
            (isAmpDocument(in) && equalsNoCase(a, u"async")))
            return;
    }
    StrStoreW text;
    text << member.compatPrefix << note() << describeAttribute(&name, &tag)
         << u"was used. Some browsers may not support this attribute. ";
    appendNoteOnce(text);
    // The attribute "is" at the 5.3 level has a fixed id of its own, which does not go through
    // extraMessageId. At the other levels the name has no special meaning here.
    const int32_t msgId =
        member.html53 && equalsNoCase(name.view(), u"is") ? 2018050701 : extraMessageId(in, member.compatId);
    getAttLocationByIndex(in, where, status, index, 0, nullptr);
    postNative(in, &status, native::kShow, msgId, findingtype::kMessage, member.category, text, &where);
}

// --- Attribute values

struct ValueMember {
    // Like the attribute rows, but there is no id for an error: a value that does not fit the
    // document type is reported as a warning whatever the programs have set.
    Level level;
    // The sentence is put together as this lead, the attribute's description, valueWords, the
    // quoted value and a full stop.
    const char16_t *assumeLead;
    const char16_t *valueWords;
    int32_t assumeId;
    // The same stem serves the mismatch and the compatibility counters of a row; only the suffix
    // keeps the two counts apart.
    const char16_t *mismatchStem;
    const char16_t *mismatchSuffix;
    // The quoted value, " for the " and the attribute's description go between this and the tail,
    // so the order differs from that of the assuming sentence.
    const char16_t *mismatchLead;
    const char16_t *mismatchTail;
    int32_t warningId;
    int32_t number;
    const char16_t *compatStem;
    const char16_t *compatPrefix;
    int32_t category;
    // For elements other than "input". On an "input" the next id is used, whichever attribute
    // carries the value.
    int32_t otherId;
    int32_t inputId;
};

// The stem "html5att" is also used for attribute counters. The keys still differ, because
// valueCounter puts "withval" and the value after the name: "html5atttypecompat_msgcount" against
// "html5atttypewithvaldatecompat_msgcount".
constexpr ValueMember kHtml5Value{kHtml5,
                                  u"Assuming this is an HTML5 document because the ",
                                  u"is set to the HTML5 value ",
                                  2009100802,
                                  u"html5att",
                                  u"innonhtml5doc_msgcount",
                                  u"The HTML5 value ",
                                  u"was used but this does not appear to be an HTML5 document. ",
                                  2009100803,
                                  123,
                                  u"html5att",
                                  u"[123] The HTML5 value ",
                                  msgcat::kGenCompatHtml5,
                                  2009101200,
                                  2009101201};
constexpr ValueMember kHtml51Value{kHtml51,
                                   u"Assuming this is an HTML 5.1 document because the ",
                                   u"is set to the HTML 5.1 value ",
                                   2013082903,
                                   u"html51att",
                                   u"innonhtml51doc_msgcount",
                                   u"The HTML 5.1 value ",
                                   u"was used but this does not appear to be an HTML 5.1 document. ",
                                   2013082904,
                                   131,
                                   u"html51att",
                                   u"[131] The HTML 5.1 value ",
                                   msgcat::kGenCompatHtml51,
                                   2013082905,
                                   2013082906};
constexpr ValueMember kHtml52Value{kHtml52,
                                   u"Assuming this is an HTML 5.2 document because the ",
                                   u"is set to the HTML 5.2 value ",
                                   2018021801,
                                   u"html52att",
                                   u"innonhtml52doc_msgcount",
                                   u"The HTML 5.2 value ",
                                   u"was used but this does not appear to be an HTML 5.2 document. ",
                                   2018021802,
                                   134,
                                   u"html52att",
                                   u"[134] The HTML 5.2 value ",
                                   msgcat::kGenCompatHtml52,
                                   2018021803,
                                   2018021804};
// The "expected to be" wording is part of the texts, so it is given for each 5.3 value without
// looking at a list of names.
constexpr ValueMember kHtml53Value{kHtml53,
                                   u"Assuming this is an HTML 5.3 document because the ",
                                   u"is set to the HTML 5.3 (or expected to be HTML 5.3) value ",
                                   2018021903,
                                   u"html53att",
                                   u"innonhtml53doc_msgcount",
                                   u"The HTML 5.3 (or expected to be HTML 5.3) value ",
                                   u"was used but this does not appear to be an HTML 5.3 document. ",
                                   2018021904,
                                   135,
                                   u"html53att",
                                   u"[135] The HTML 5.3 (or expected to be HTML 5.3) value ",
                                   msgcat::kGenCompatHtml53,
                                   2018021905,
                                   2018021906};

// The current attribute when it is written with a value, else null.
AttNodeClass *attributeWithValue(InterpreterW &in, int32_t index)
{
    AttNodeListClass *nodes = currentTagNodes(in);
    // Valid positions run from 1 to nodeCount - 1, as position 0 is no attribute. With a nodeCount
    // of 3, the indexes 1 and 2 are accepted; a count of 1 leaves none.
    if (!nodes || index < 1 || index >= static_cast<int32_t>(nodes->nodeCount))
        return nullptr;
    AttNodeClass *node = nodes->getAt(index);
    return node && node->hasValue ? node : nullptr;
}

// Counts by name and value together, so "type" with "date" and "type" with "email" are each
// reported once. The word "withval" marks where the name ends.
StrStoreW valueCounter(std::u16string_view stem, const StrStoreW &name, const StrStoreW &value,
                       std::u16string_view suffix)
{
    StrStoreW counter(stem);
    counter << name << u"withval" << value << suffix;
    return counter;
}

// Follows the same order as checkNewerAttribute: assume, raise, mismatch, compatibility. The mode
// concerns only the last part; the first three run whatever it holds.
void checkNewerValue(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode, const ValueMember &member)
{
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    LocationRecord where;

    if (mayAssume(in, member.level) && !status.hasError()) {
        const int32_t index = currentAttributeIndex(in, status);
        // An attribute written without a value gives no message here, as there would be nothing to
        // quote, but the level below still rises.
        if (!status.hasError() && attributeWithValue(in, index)) {
            const StrStoreW name(getAttName(in, status, index));
            const StrStoreW tag(getTagName(in, status));
            const StrStoreW value(getAttValue(in, status, index));
            StrStoreW text;
            text << member.assumeLead << describeAttribute(&name, &tag) << member.valueWords;
            appendQuoted(text, value.view()) << u".";
            getAttLocationByIndex(in, where, status, index, 1, nullptr);
            postNative(in, &status, native::kShow, member.assumeId, findingtype::kMessage, native::kNoCategory, text,
                       &where);
        }
    }
    raiseLevel(view, in, member.level);

    // Unlike the mismatch of attributes, this one is not tied to program flag 129.
    if (declaredOlderType(in) && !status.hasError()) {
        const int32_t index = currentAttributeIndex(in, status);
        if (!status.hasError() && attributeWithValue(in, index)) {
            const StrStoreW name(getAttName(in, status, index));
            const StrStoreW tag(getTagName(in, status));
            const StrStoreW value(getAttValue(in, status, index));
            if (takeMsgCount(in, valueCounter(member.mismatchStem, name, value, member.mismatchSuffix).view(), 1)) {
                StrStoreW text;
                // The chain relies on appendQuoted returning the text it was given, so the parts
                // land in reading order: lead, quoted value, attribute, tail.
                appendQuoted(text << member.mismatchLead, value.view())
                    << u" for the " << describeAttribute(&name, &tag) << member.mismatchTail;
                appendNoteOnce(text);
                getAttLocationByIndex(in, where, status, index, 0, nullptr);
                postNative(in, &status, native::kShow, member.warningId, findingtype::kWarning, native::kNoCategory,
                           text, &where);
            }
        }
    }

    // Two switches must agree: the caller's mode has to ask for the note and the program flag of
    // this level has to be set.
    if (!(mode & kVersionCompatibilityMessage) || !isProgramFlagSet(in, member.number) || status.hasError())
        return;
    const int32_t index = currentAttributeIndex(in, status);
    if (status.hasError())
        return;
    const StrStoreW name(getAttName(in, status, index));
    const StrStoreW value(getAttValue(in, status, index));
    // The error is tested first, and the count is taken only when it is clear, so a failed read
    // does not use up the single message for this pair.
    if (status.hasError() ||
        !takeMsgCount(in, valueCounter(member.compatStem, name, value, u"compat_msgcount").view(), 1))
        return;
    const StrStoreW tag(getTagName(in, status));
    // The element alone decides the id, while the sentence below also needs the attribute "type".
    // An "input" with another attribute therefore gets the input id with the general sentence.
    const bool input = equalsNoCase(tag.view(), u"input");
    StrStoreW text;
    appendQuoted(text << member.compatPrefix, value.view())
        << u" for the " << describeAttribute(&name, &tag) << u"was used. ";
    if (input && equalsNoCase(name.view(), u"type"))
        text << u"Browsers that do not support this input type should fall back to " << name << u"=\"text\".";
    else
        text << u"Some browsers may not support this value.";
    // The space is added here because neither sentence above ends with one, unlike the fixed texts
    // in the other checks.
    appendNoteOnce(text << u" ");
    AttNodeListClass *nodes = currentTagNodes(in);
    // The same bounds as in attributeWithValue, but without asking for a written value. Outside
    // them the location is set back to an empty record, because one of the earlier messages may
    // have filled it.
    if (nodes && index >= 1 && index < static_cast<int32_t>(nodes->nodeCount))
        getAttValueLocation(where, *nodes->getAt(index));
    else
        where = LocationRecord{};
    postNative(in, &status, native::kShow, input ? member.inputId : member.otherId, findingtype::kMessage,
               member.category, text, &where);
}

} // namespace

// The four element checks differ only in the row they pass. The caller may pass a null error, in
// which case the shared function keeps its own.
void checkHtml5Element(CheckView view, InterpreterW &in, ErrorStoreW *error)
{
    checkNewerElement(view, in, error, kHtml5Element);
}
void checkHtml51Element(CheckView view, InterpreterW &in, ErrorStoreW *error)
{
    checkNewerElement(view, in, error, kHtml51Element);
}
void checkHtml52Element(CheckView view, InterpreterW &in, ErrorStoreW *error)
{
    checkNewerElement(view, in, error, kHtml52Element);
}
void checkHtml53Element(CheckView view, InterpreterW &in, ErrorStoreW *error)
{
    checkNewerElement(view, in, error, kHtml53Element);
}

// As with the elements, the level is chosen by the row alone, so a rule meant for all versions
// belongs in checkNewerAttribute and a rule for one version needs a field in the row.
void checkHtml5Attribute(CheckView view, InterpreterW &in, ErrorStoreW *error)
{
    checkNewerAttribute(view, in, error, kHtml5Attribute);
}
void checkHtml51Attribute(CheckView view, InterpreterW &in, ErrorStoreW *error)
{
    checkNewerAttribute(view, in, error, kHtml51Attribute);
}
void checkHtml52Attribute(CheckView view, InterpreterW &in, ErrorStoreW *error)
{
    checkNewerAttribute(view, in, error, kHtml52Attribute);
}
void checkHtml53Attribute(CheckView view, InterpreterW &in, ErrorStoreW *error)
{
    checkNewerAttribute(view, in, error, kHtml53Attribute);
}

// The mode is handed on unchanged. Without the kVersionCompatibilityMessage bit a call can still
// assume or raise the version and report a mismatch.
void checkHtml5Value(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode)
{
    checkNewerValue(view, in, error, mode, kHtml5Value);
}
void checkHtml51Value(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode)
{
    checkNewerValue(view, in, error, mode, kHtml51Value);
}
void checkHtml52Value(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode)
{
    checkNewerValue(view, in, error, mode, kHtml52Value);
}
void checkHtml53Value(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode)
{
    checkNewerValue(view, in, error, mode, kHtml53Value);
}

} // namespace vtl
