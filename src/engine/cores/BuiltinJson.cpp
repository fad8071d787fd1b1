// checkJSON(): the content of a script element as JSON and, when asked, as schema.org structured
// data: URL members become links, text members are spell-checked, and members of the wrong
// kind are warned about.
#include "engine/cores/BuiltinChecks.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/NumberSyntax.h"
#include "engine/base/CheckView.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/base/MsgPost.h"
#include "engine/base/StructureStoreW.h"
#include "language/InterpreterW.h"
#include "language/VariableArray.h"
#include "platform/xml/QzNodeClassW.h"

#include <string>
#include <string_view>

namespace vtl {

namespace {

// checkJSON() passes this to checkProgramType() and stops when that call refuses. The element
// whose content it checks lies before the current node, which is why the search there runs
// backwards.
constexpr int32_t kEndTagProgram = 16;

// This word is used twice: as the first part of the type given to each recorded link, and in the
// text of the tip about further checks.
constexpr std::u16string_view kVocabulary = u"schema.org";
// hasVocabularyContext() compares the whole "@context" string with this constant and the next one,
// and letter case counts.
constexpr std::u16string_view kContextHttp = u"http://schema.org";
constexpr std::u16string_view kContextHttps = u"https://schema.org";

// Every member that can become a link carries 0x20. Members that point to images use 0x220, which
// is the same bit plus 0x200.
constexpr uint32_t kLinkFlags = 0x20;
constexpr uint32_t kImageLinkFlags = 0x220;

// The class decides what checkMember() does with a value. Text spell-checks a string. UrlOrText
// records a string with a web scheme as a link and spell-checks any other string. OptionalUrl
// records a string with a web scheme and otherwise stays silent. Url records any string and warns
// about every other kind of value. Email and Number go to their own check functions. None leaves
// the value alone.
enum class MemberClass { None, Text, UrlOrText, OptionalUrl, Url, Email, Number };

// This is the answer of classify(). The flags matter only for the three URL classes and are 0 for
// the others.
struct MemberRule {
    MemberClass kind;
    uint32_t linkFlags;
};

// Looks a member name up by exact, case-sensitive comparison. The name alone decides: neither the
// object's type nor the nesting level is known here, so a member such as "url" is treated alike
// wherever it stands. No name is in two lists, so the order of the tests doesn't affect the
// result. A new name must go into one list only, or the earlier test wins.
MemberRule classify(std::u16string_view name)
{
    static constexpr std::u16string_view kText[] = {u"accessibilitySummary",
                                                    u"alcoholWarning",
                                                    u"articleBody",
                                                    u"articleSection",
                                                    u"audienceType",
                                                    u"breastfeedingWarning",
                                                    u"browserRequirements",
                                                    u"caption",
                                                    u"clinicalPharmacology",
                                                    u"contactType",
                                                    u"cookingMethod",
                                                    u"description",
                                                    u"dietFeatures",
                                                    u"disambiguatingDescription",
                                                    u"dosageForm",
                                                    u"educationRequirements",
                                                    u"educationalUse",
                                                    u"employmentType",
                                                    u"exerciseType",
                                                    u"experienceRequirements",
                                                    u"expertConsiderations",
                                                    u"foodWarning",
                                                    u"headline",
                                                    u"jobBenefits",
                                                    u"jobTitle",
                                                    u"keywords",
                                                    u"knownVehicleDamages",
                                                    u"lodgingUnitDescription",
                                                    u"musicCompositionForm",
                                                    u"naturalProgression",
                                                    u"outcome",
                                                    u"overdosage",
                                                    u"overview",
                                                    u"pathophysiology",
                                                    u"paymentAccepted",
                                                    u"physiologicalBenefits",
                                                    u"population",
                                                    u"possibleComplication",
                                                    u"postOp",
                                                    u"pregnancyWarning",
                                                    u"preparation",
                                                    u"preOp",
                                                    u"procedure",
                                                    u"proficiencyLevel",
                                                    u"qualifications",
                                                    u"recipeCategory",
                                                    u"recipeCuisine",
                                                    u"recipeIngredient",
                                                    u"recipeInstructions",
                                                    u"responsibilities",
                                                    u"reviewBody",
                                                    u"risks",
                                                    u"safetyConsideration",
                                                    u"servesCuisine",
                                                    u"serviceType",
                                                    u"skills",
                                                    u"specialCommitments",
                                                    u"text",
                                                    u"title",
                                                    u"transcript",
                                                    u"transmissionMethod",
                                                    u"vehicleInteriorColor",
                                                    u"vehicleSpecialUsage"};
    // These members may hold either a link or plain words, so the value itself settles it:
    // "https:" at the start makes it a link, anything else is text to spell-check.
    static constexpr std::u16string_view kUrlOrText[] = {u"acceptsReservations",
                                                         u"featureList",
                                                         u"feesAndCommissionsSpecification",
                                                         u"gamePlatform",
                                                         u"genre",
                                                         u"memoryRequirements",
                                                         u"menu",
                                                         u"releaseNotes",
                                                         u"softwareRequirements",
                                                         u"sport",
                                                         u"storageRequirements",
                                                         u"warning"};
    // Members listed here may also hold something other than a web address. A string without a web
    // scheme, or a value of another kind, therefore causes no warning and no spell check.
    static constexpr std::u16string_view kOptionalUrl[] = {u"actionPlatform", u"fileFormat", u"gameLocation", u"hasMap",
                                                           u"isBasedOn",      u"license",    u"ticketToken"};
    // These follow the same rule as the optional URLs above. They are kept apart because their
    // links need the image flags.
    static constexpr std::u16string_view kOptionalImageUrl[] = {u"image", u"logo", u"screenshot"};
    // Here a string is required. It is recorded as a link whatever it starts with, so a relative
    // address gets into the links table too, and a number or a boolean is warned about.
    static constexpr std::u16string_view kUrl[] = {u"benefitsSummaryUrl",
                                                   u"codeRepository",
                                                   u"contentUrl",
                                                   u"discussionUrl",
                                                   u"downloadUrl",
                                                   u"embedUrl",
                                                   u"healthPlanMarketingUrl",
                                                   u"installUrl",
                                                   u"labelDetails",
                                                   u"paymentUrl",
                                                   u"prescribingInfo",
                                                   u"previewUrl",
                                                   u"publishingPrinciples",
                                                   u"relatedLink",
                                                   u"replyToUrl",
                                                   u"sameAs",
                                                   u"serviceUrl",
                                                   u"significantLink",
                                                   u"targetUrl",
                                                   u"trackingUrl",
                                                   u"url"};
    // A number written as a string is also accepted for these members, as long as
    // checkNumberMember() finds its syntax valid.
    static constexpr std::u16string_view kNumber[] = {u"additionalNumberOfGuests",
                                                      u"amountOfThisGood",
                                                      u"maxPrice",
                                                      u"maxValue",
                                                      u"minPrice",
                                                      u"minValue",
                                                      u"numberedPosition",
                                                      u"orderQuantity",
                                                      u"screenCount",
                                                      u"stageAsNumber",
                                                      u"suggestedMaxAge",
                                                      u"suggestedMinAge",
                                                      u"valueMaxLength",
                                                      u"valueMinLength"};
    // The parameter is generic because the lists are arrays of different lengths. Taking it by
    // reference keeps the array type, which the range loop needs to find the end.
    auto in = [name](const auto &list) {
        for (std::u16string_view member : list)
            if (member == name)
                return true;
        return false;
    };
    if (in(kText))
        return {MemberClass::Text, 0};
    if (in(kUrlOrText))
        return {MemberClass::UrlOrText, kLinkFlags};
    if (in(kOptionalUrl))
        return {MemberClass::OptionalUrl, kLinkFlags};
    if (in(kOptionalImageUrl))
        return {MemberClass::OptionalUrl, kImageLinkFlags};
    if (in(kUrl))
        return {MemberClass::Url, kLinkFlags};
    // This name is tested by itself because it is the one member that combines the strict Url rule
    // with the image flags.
    if (name == u"thumbnailUrl")
        return {MemberClass::Url, kImageLinkFlags};
    if (name == u"email")
        return {MemberClass::Email, 0};
    if (in(kNumber))
        return {MemberClass::Number, 0};
    // An unlisted name, including "@context" and "@type", ends here, and checkMember() then
    // returns without a message.
    return {MemberClass::None, 0};
}

bool hasWebScheme(std::u16string_view text)
{
    return cc::startsWithNoCase(text, u"http:") || cc::startsWithNoCase(text, u"https:");
}

// The document's links table gets the value, typed by the vocabulary and the member.
void recordLink(const CheckView &engine, const StrStoreW &url, std::u16string_view member, uint32_t flags)
{
    // The arguments hold a pointer to the caller's string, so that string has to stay alive until
    // engine.addLink() returns.
    AddLinkArgsClass args;
    args.link = &url;
    // For the member "logo" the type becomes "schema.org logo".
    args.linkType << kVocabulary << u" " << member;
    args.flags = flags;
    engine.addLink(args);
}

// Posts a warning at the place of the member's value. `pair` is the two-item array made by the
// located parse: item 0 is the value and item 1 carries its location. Callers must therefore pass
// the pair and not the bare value.
void warn(InterpreterW &in, ErrorStoreW &error, int32_t msgId, const std::u16string &text, const VariableStore &pair)
{
    // When the pair has no second item, the message is still posted, with a null location.
    const VariableStore *where = pair.getArrayItem(1);
    addMessage(in, &error, postbits::kCondition, msgId, findingtype::kWarning, 0, StrStoreW(text),
               where ? where->location() : nullptr);
}

// The sentence is left open after "expected to " with its trailing space. Each caller has to go on
// with a verb, such as "be a valid number."
std::u16string theValueFor(std::u16string_view member)
{
    return u"The value for \"" + std::u16string(member) + u"\" is expected to ";
}

// Runs three tests, from the kind of value to the prefix to the address syntax, and returns at the
// first that fails. A member thus gets at most one warning, and the later tests can count on the
// earlier ones.
void checkEmailMember(InterpreterW &in, ErrorStoreW &error, std::u16string_view member, const VariableStore &value,
                      const VariableStore &pair)
{
    const StrStoreW *text = value.isString() ? value.stringSlot() : nullptr;
    if (!value.isString()) {
        warn(in, error, 2016101101,
             theValueFor(member) + u"be a string that is a valid email address that begins with \"mailto:\".", pair);
        return;
    }
    // A string value without a string slot is read as empty text. It then fails the "mailto:" test
    // below and is reported there.
    const std::u16string_view s = text ? text->view() : std::u16string_view();
    if (!cc::startsWithNoCase(s, u"mailto:")) {
        warn(in, error, 2016101003,
             theValueFor(member) + u"begin with \"mailto:\" but it's \"" + std::u16string(s) + u"\".", pair);
        return;
    }
    // The whole value is handed over, with its "mailto:" prefix still in place.
    if (checkString(in, nullptr, 0x600, StrStoreW(s)))
        return;
    std::u16string message =
        theValueFor(member) + u"be a valid email address but \"" + std::u16string(s) + u"\" failed a syntax check.";
    // The variable is looked up only after checkString() has turned the value down. Its text is
    // added when it exists, is a string and isn't empty; otherwise the message ends after its
    // first sentence.
    const SymbolRecord *details = in.symbols.find(u"checkstring512details");
    const StrStoreW *detailsText = details && details->value.isString() ? details->value.stringSlot() : nullptr;
    if (detailsText && detailsText->isNotEmpty())
        message += u" Details: " + detailsText->toU16() + u".";
    warn(in, error, 2016101100, message, pair);
}

// Integers and doubles pass at once. A string is judged by its syntax, and every other kind of
// value is warned about. The two warnings share their wording but have different ids, so a badly
// written string can be told from a value of the wrong kind.
void checkNumberMember(InterpreterW &in, ErrorStoreW &error, std::u16string_view member, const VariableStore &value,
                       const VariableStore &pair)
{
    if (value.isInt() || value.type() == VariableStore::kDouble)
        return;
    // The form allows spaces on both sides, a minus sign and a decimal point, so a string such as
    // " -1.5 " is within it.
    constexpr uint16_t kNumberForm = numsyntax::kSkipLeadingSpace | numsyntax::kSkipTrailingSpace |
                                     numsyntax::kMinusAllowed | numsyntax::kPointAllowed;
    if (value.isString()) {
        const StrStoreW *text = value.stringSlot();
        // A missing slot is checked as an empty string. A result of zero or below counts as a
        // failure.
        if (checkNumberSyntax(text ? text->getString() : u"", kNumberForm, nullptr) <= 0)
            warn(in, error, 2016101103, theValueFor(member) + u"be a valid number.", pair);
        return;
    }
    // A value such as true arrives here. Arrays don't, since checkStructuredData() descends into
    // them instead of calling checkMember().
    warn(in, error, 2016101104, theValueFor(member) + u"be a valid number.", pair);
}

// Applies the rule for one member to its value. `value` is item 0 of `pair`; the pair is passed
// along only so that warnings can find the location.
void checkMember(InterpreterW &in, ErrorStoreW &error, std::u16string_view member, const VariableStore &value,
                 const VariableStore &pair)
{
    const CheckView engine = CheckView::of(in);
    if (!engine)
        return;
    const MemberRule rule = classify(member);
    const StrStoreW *text = value.isString() ? value.stringSlot() : nullptr;
    // `s` may refer to this object, so it has to live as long as the switch below. With it each
    // case can use `s` without a null test, even when a string value has no slot.
    const StrStoreW empty;
    const StrStoreW &s = text ? *text : empty;
    switch (rule.kind) {
    case MemberClass::None: return;
    case MemberClass::Text:
        if (value.isString())
            engine.spellCheckText(s, 2);
        return;
    case MemberClass::UrlOrText:
        if (value.isString()) {
            if (hasWebScheme(s.view()))
                recordLink(engine, s, member, rule.linkFlags);
            else
                engine.spellCheckText(s, 2);
        }
        return;
    case MemberClass::OptionalUrl:
        // Both conditions are needed: a value that isn't a string has been replaced by the empty
        // text above, and a string may hold plain words.
        if (value.isString() && hasWebScheme(s.view()))
            recordLink(engine, s, member, rule.linkFlags);
        return;
    case MemberClass::Url:
        if (value.isString())
            recordLink(engine, s, member, rule.linkFlags);
        else
            warn(in, error, 2016101102, theValueFor(member) + u"be a string that is a URL.", pair);
        return;
    case MemberClass::Email: checkEmailMember(in, error, member, value, pair); return;
    case MemberClass::Number: checkNumberMember(in, error, member, value, pair); return;
    }
}

// The top value names the vocabulary's context; the tip about testing it further comes once per
// document.
bool hasVocabularyContext(InterpreterW &in, ErrorStoreW &error, const VariableArray &members)
{
    int32_t index = -1;
    // The index is used only after findKey() has succeeded, so its starting value of -1 isn't
    // converted to an unsigned position.
    if (!members.findKey(u"@context", 0, index))
        return false;
    const VariableStore *pair = members.at(static_cast<uint32_t>(index));
    const VariableStore *value = pair ? pair->getArrayItem(0) : nullptr;
    const StrStoreW *text = value && value->isString() ? value->stringSlot() : nullptr;
    // A context that is an object, a list or another vocabulary's address fails here, and
    // checkStructuredData() then skips the entire value.
    if (!text || (text->view() != kContextHttp && text->view() != kContextHttps))
        return false;
    // The counter lives in an interpreter variable, so it outlasts this call. The first count
    // gives 1 and shows the tip; from 2 on the tip is left out, but the function still returns
    // true.
    if (incrementVariable(in, u"structureddatagooglechecktip_msgcount") <= 1) {
        // The pair can't be null at this point, because `text` was reached through it.
        const VariableStore *where = pair->getArrayItem(1);
        const std::u16string tip = u"Tip: Perform more checks on your " + std::u16string(kVocabulary) +
                                   u" structured data at https://validator.schema.org/ . This message is displayed "
                                   u"only once.";
        addMessage(in, &error, postbits::kCondition, 2016101200, findingtype::kMessage, 30, StrStoreW(tip),
                   where ? where->location() : nullptr);
    }
    return true;
}

} // namespace

// Walks the members of one object or list and calls itself for nested ones. Only the top level,
// depth 0, must name the vocabulary; nested values are covered by that and are walked without a
// context of their own. The depth is used for nothing but this distinction.
void checkStructuredData(InterpreterW &in, ErrorStoreW &error, const VariableStore &value, int depth)
{
    const VariableArray *members = value.array();
    // The null test has to come first, because the context check is given a reference to the
    // array.
    if (!members || (depth == 0 && !hasVocabularyContext(in, error, *members)))
        return;
    const uint32_t count = members->count();
    for (uint32_t i = 0; i < count; ++i) {
        const VariableKeyEntry *key = members->findKeyByIndex(static_cast<int32_t>(i));
        const VariableStore *pair = members->at(i);
        // Each entry is expected to be a pair of value and location. An entry of another shape, or
        // one without a key, is skipped and the walk goes on.
        const VariableStore *member = pair && pair->isArray() ? pair->getArrayItem(0) : nullptr;
        if (!key || !member)
            continue;
        // The name of a nested object isn't classified, only the members inside it. For "image":
        // {"url": "https:..."} the name "image" is passed over and "url" is checked as a Url
        // member one level down.
        if (member->isArray())
            checkStructuredData(in, error, *member, depth + 1);
        else
            checkMember(in, error, key->key.view(), *member, *pair);
    }
}

// Works in two stages. The element's text is first checked as JSON, whatever the flags are. Only
// if that succeeds and bit 1 of `flags` is set is the text parsed into values and walked as
// structured data.
void checkJSON(InterpreterW &in, ErrorStoreW &error, uint32_t flags)
{
    const CheckView engine = CheckView::of(in);
    // With the option off, without a structure, or with an error already pending, the call does
    // nothing and says nothing. Since the program type is tested after this, a call from the wrong
    // kind of program is noticed only while the JSON checker is on.
    if (!engine || !engine.option(optflag::kJsonChecker) || !engine.structure() || error.hasError())
        return;
    if (!checkProgramType(in, error, kEndTagProgram, u"checkJSON()"))
        return;
    const StrStoreW *tagName = engine.currentTagName();
    QzNodeClassW *current = engine.getCurrentStructureNode();
    // The element is found by the current tag's name, searching back from the current node. If
    // there is no node, no tag name or no match, there is no content to check.
    QzNodeClassW *element = current && tagName ? current->findPrecedingElement(*tagName, 0) : nullptr;
    if (!element)
        return;
    StrStoreEx text;
    engine.structure()->getNodeTextContent(text, element, 1);
    // Text that fails the JSON check goes no further, so the parse below works only on text that
    // passed it.
    if (!engine.checkEmbeddedJSON(text) || !(flags & 1))
        return;
    VariableStore parsed;
    JsonCursor cursor;
    // The cursor points into `text` and doesn't own it, so `text` must stay unchanged until the
    // parse is done.
    cursor.source = &text;
    cursor.cursor = text.getString();
    // This flag is what makes the parser wrap values in the value and location pairs that
    // checkStructuredData() and warn() rely on. Without it, item 0 and item 1 would not have that
    // meaning.
    cursor.flags = JsonCursor::kLocated;
    parsed.fromJSON(cursor, 0);
    // The outermost value is wrapped in a pair as well, so it is unwrapped here before the walk.
    // An empty or failed result leaves nothing to walk.
    const VariableStore *top = parsed.isArray() && parsed.array()->count() > 0 ? parsed.getArrayItem(0) : nullptr;
    if (top)
        checkStructuredData(in, error, *top, 0);
}

} // namespace vtl
