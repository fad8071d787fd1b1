// The post core and the builders of the wrappers' findings, and the engine's own posting entries
// that lead into it.
#include "engine/base/MsgPost.h"

#include "core/ErrorStoreW.h"
#include "core/Utf.h"
#include "engine/ValEngineClass.h"
#include "language/InterpreterW.h"
#include "language/VariableStore.h"
#include "messages/MsgArgs.h"
#include "messages/MsgClass.h"
#include "messages/MsgStoreW.h"
#include "platform/settings/EngineContext.h"
#include "platform/forms/Notifier.h"
#include "validators/BrowserClaims.h"
#include "vantrel/vtl.h"

#include <memory>
#include <string_view>

namespace vtl {

using namespace postbits;

// A record keeps the option word; the message layer reads these bits by its own names.
static_assert(msgpost::kCondition == kCondition && msgpost::kCssFinding == kCssFinding &&
              msgpost::kAccessibility == kAccessibility && msgpost::kPriority2 == kPriority2 &&
              msgpost::kWcagA == kLevelA && msgpost::kWcagAA == kLevelAA && msgpost::kWcagAAA == kLevelAAA);

namespace {

// The core's working copy of one finding: the filters, the promotion and the suffixes change it.
struct MsgPostArgs {
    // Nothing is copied here: the location points into the finding and the text and category are
    // views, so the finding must outlive this object.
    explicit MsgPostArgs(const Finding &f)
        : errorStatus(f.status),
          options(f.options),
          msgId(f.id),
          typeBits(f.type),
          category(f.category),
          location(f.place ? &*f.place : nullptr),
          text(f.text)
    {
    }
    ErrorStoreW *errorStatus;
    uint32_t options;
    int32_t msgId;
    uint32_t typeBits;
    // The finding's category until a suffix is added to the working copy.
    std::u16string_view category;
    StrStoreW workingCategory{StrStoreW::Capacity{0}};
    // Tells a second suffix that the category already lives in workingCategory, so that it is
    // added to the first instead of starting over.
    bool categoryCopied = false;
    // Null: the core takes the location of what the running program is about.
    const LocationRecord *location;
    // Never changed.
    std::u16string_view text;
    // The copy the core edits; once made it stands for the text.
    std::unique_ptr<StrStoreW> workingText;

    // Every reader of the text after the optional-text step must go through this, since the
    // original view still holds the "||" markers.
    std::u16string_view currentText() const { return workingText ? workingText->view() : text; }
};

// The engine's state bit that programs set to make the post core promote findings.
constexpr uint32_t kPromotionMode = enginestate::kVendorPrefixesNotSilent;
// Engine-wide flag word 26000: the host wants no message boxes.
constexpr uint32_t kNoMessageBoxes = 0x80;

// Pairs a bit of the post's options with the option that must be on for such a post to appear.
struct OptionFilter {
    uint32_t postBit;
    OptionFlag option;
};

// Priority and level posts are wanted only while their option is on; the first clear one
// cancels the post.
constexpr OptionFilter kFilters[] = {
    {kPriority1, optflag::kWcag10Priority1}, {kPriority2, optflag::kWcag10Priority2},
    {kPriority3, optflag::kWcag10Priority3}, {kLevelA, optflag::kWcag20LevelA},
    {kLevelAA, optflag::kWcag20LevelAA},     {kLevelAAA, optflag::kWcag20LevelAAA},
};

struct GroupBit {
    uint32_t option;
    uint32_t group;
};

// A post can match several rows and then belongs to all their groups.
constexpr GroupBit kGroupBits[] = {
    {kCssFinding, msggroup::kCss},
    {kAccessibility, msggroup::kAccessibility},
    {kTidy, msggroup::kTidy},
    {kNsgmls, msggroup::kNsgmls},
    {kPhp, msggroup::kPhp},
    {kLevels, msggroup::kWcagLevel},
    {kJavaScriptLint, msggroup::kJavaScriptLint},
    {kGroup40, 0x40},
    {kXml, msggroup::kXml},
    {kJsLint, msggroup::kJsLint},
    {kJsHint, msggroup::kJsHint},
};

// Gives null when the interpreter runs under another kind of engine; the steps of the core accept
// that, and without an engine nothing reaches a store.
ValEngineClass *engineOf(const InterpreterW &in) noexcept
{
    return dynamic_cast<ValEngineClass *>(in.engine);
}

// Changes the type only while the engine's promotion bit is set. Promotion to error is tested
// first and wins over promotion to warning; an error is never lowered to a warning.
void applyPromotion(const ValEngineClass *engine, MsgPostArgs &a)
{
    if (!engine || !(engine->stateWord & kPromotionMode))
        return;
    bool changed = false;
    // The type is assigned, not added to, so a former box or comment bit is gone and the finding
    // goes to the store as an error.
    if (a.options & kPromoteToError) {
        a.typeBits = findingtype::kError;
        changed = true;
    } else if ((a.options & kPromoteToWarning) && a.typeBits != findingtype::kError) {
        a.typeBits = findingtype::kWarning;
        changed = true;
    }
    // The promoted form of a finding has the next ID, so 500 becomes 501. IDs of zero or below
    // stay as they are.
    if (changed && (a.options & kPromotionRaisesId) && a.msgId > 0)
        ++a.msgId;
}

// The part between the first two "||" markers stays (markers removed) with extended messages,
// else goes with its markers; a lone marker cuts to the end.
void applyOptionalText(const ValEngineClass *engine, MsgPostArgs &a)
{
    if (!(a.options & kOptionalText))
        return;
    // With "A||B||C", extended messages give "ABC"; otherwise the first marker is at 1, the second
    // at 4, and units 1 to 5 go, leaving "AC".
    const size_t p = a.currentText().find(u"||");
    if (p == std::u16string_view::npos)
        return;
    const bool keep = engine && engine->option(optflag::kExtendedMessages);
    // The copy is made only once a marker is found, so a text without one is posted straight from
    // the caller's view.
    if (!a.workingText)
        a.workingText = std::make_unique<StrStoreW>(a.text);
    StrStoreW &work = *a.workingText;
    if (keep) {
        work.replace(u"||", u"", true, StrStoreW::kReplaceFirstTwo);
        return;
    }
    // The search starts behind the first marker, or it would find that one again. Without a second
    // marker the end is -1, which cuts the rest of the text.
    const size_t q = work.view().find(u"||", p + 2);
    work.deleteRange(static_cast<int>(p), q == std::u16string_view::npos ? -1 : static_cast<int>(q + 2));
}

// Both suffixes can land on one finding, priority first, as in "Links (Priority 1) (Level A)".
// Each depends on its own grouping option, not on the options that filter posts.
void appendSuffixes(const InterpreterW &in, MsgPostArgs &a)
{
    auto append = [&a](const char16_t *suffix) {
        if (!a.categoryCopied)
            a.workingCategory = a.category;
        a.categoryCopied = true;
        // Only a category that gets a suffix needs this name; an empty category without one is
        // stored empty.
        if (a.workingCategory.isEmpty())
            a.workingCategory = u"No Category";
        a.workingCategory << suffix;
        // Appending can move the string's buffer, so the view has to be taken again after each
        // suffix.
        a.category = a.workingCategory.view();
    };
    // With more than one priority bit set, the lowest number names the suffix.
    if ((a.options & kPriorities) && in.optionFlag(optflag::kWcag10ByPriority))
        append((a.options & kPriority1)   ? u" (Priority 1)"
               : (a.options & kPriority2) ? u" (Priority 2)"
                                          : u" (Priority 3)");
    if ((a.options & kLevels) && in.optionFlag(optflag::kWcag20ByLevel))
        append((a.options & kLevelA) ? u" (Level A)" : (a.options & kLevelAA) ? u" (Level AA)" : u" (Level AAA)");
}

// Returns 1 only when a question is answered with Yes. Every other box, and a box the host has
// switched off, returns 0.
int32_t showBox(const MsgPostArgs &a)
{
    const EngineContext *globals = engineContext();
    // A suppressed question therefore looks to the calling program like the answer No.
    if (globals && (globals->engineFlagWord.load() & kNoMessageBoxes))
        return 0;
    StrStoreW caption(u"Vantrel v");
    caption << fromUtf8(VANTREL_VERSION);
    const std::u16string_view text = a.currentText();
    if (a.typeBits & findingtype::kInformationBox) {
        notify(text, (caption << u": Information").view(), MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    if (a.typeBits & findingtype::kErrorBox) {
        notify(text, (caption << u": Error").view(), MB_OK | MB_ICONERROR);
        return 0;
    }
    if (a.typeBits & findingtype::kWarningBox) {
        notify(text, (caption << u": Warning").view(), MB_OK | MB_ICONWARNING);
        return 0;
    }
    // Whatever box bit is left after the three tests above is shown as a question.
    return notify(text, (caption << u": Question").view(), MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}

} // namespace

// The order matters: filters and promotion settle the options and type first, then the finding may
// be dropped, and only what survives gets suffixes and becomes a box or a record. Returns
// kIgnoredAnswer for an ignored type, the answer of a box, the store's result for a record, and 0
// for a finding that was dropped.
int32_t PostCore::post(const Finding &finding)
{
    InterpreterW &in = in_;
    MsgPostArgs a(finding);
    if (a.typeBits & findingtype::kIgnored)
        return kIgnoredAnswer;
    // Done before the groups are gathered, so that a Level AA post lands in the accessibility
    // group as well as in the WCAG level group.
    if (a.options & (kPriorities | kLevels))
        a.options |= kAccessibility;
    for (const OptionFilter &f : kFilters)
        if ((a.options & f.postBit) && !in.optionFlag(f.option)) {
            // Clearing the condition is enough, as the test further down drops the post. A post
            // with both a priority and a level bit needs both options on: one that is off cancels
            // it.
            a.options &= ~kCondition;
            break;
        }
    ValEngineClass *engine = engineOf(in);
    applyPromotion(engine, a);
    applyOptionalText(engine, a);
    if (!(a.options & kCondition))
        return 0;
    // A claim about browsers that today's browsers prove false is not made.
    if (!browsers::claimHoldsToday(a.msgId, a.text))
        return 0;
    appendSuffixes(in, a);
    // Boxes leave here, before the store is looked up, so they also work without an engine and
    // never leave a record.
    if (a.typeBits & findingtype::kBoxes)
        return showBox(a);
    // Past this test the engine is known to be non-null, which the parsing-problem step below
    // relies on.
    MsgStoreW *store = engine ? engine->store() : nullptr;
    if (!store)
        return 0;

    uint32_t group = 0;
    for (const GroupBit &g : kGroupBits)
        if (a.options & g.option)
            group |= g.group;
    uint32_t flags = 0;
    if (a.options & kForced)
        flags |= msgflag::kForced;
    if (a.options & (kSortBySequence | kSortBySequence2))
        flags |= msgflag::kSortBySequence;
    if (a.options & kSortFirst)
        flags |= msgflag::kSortFirst;

    // Declared at this level because the pointer below may refer to it until the record has been
    // filled.
    LocationRecord current;
    const LocationRecord *where = a.location;
    // A finding without a place of its own gets the current one, except a comment, which is stored
    // without a location.
    if (!where && !(a.typeBits & findingtype::kComment)) {
        getDefaultMessageLocation(in, current, a.typeBits);
        where = &current;
    }

    // The sequence is the count of the same type plus one: with four warnings in the store the
    // next gets 5. The first matching bit decides, in the order warning, error, message, comment.
    int32_t type = 0, sequence = 0, number = -1;
    if (a.typeBits & findingtype::kWarning) {
        type = msgtype::kWarning;
        sequence = store->warningCount + 1;
    } else if (a.typeBits & findingtype::kError) {
        type = msgtype::kError;
        sequence = store->errorCount + 1;
    } else if (a.typeBits & findingtype::kMessage) {
        type = msgtype::kMessage;
        sequence = store->messageCount + 1;
    } else if (a.typeBits & findingtype::kComment) {
        type = msgtype::kComment;
        sequence = store->commentCount + 1;
        number = 226;
        where = nullptr;
    } else {
        // The status is optional, so a caller that passes none gets just the 0.
        if (a.errorStatus)
            a.errorStatus->set(kInvalidTypeCode, u"invalid message type for Message()/MessageEx()");
        return 0;
    }

    // Past a limit the store refuses the record without reading its text, which is then not
    // copied; a warning's parsing-problem note (an error) may still quote it.
    const bool unread =
        store->refusesUnread(type, number, flags) && (type == msgtype::kError || !(a.options & kParsingProblem));
    auto record = std::make_unique<MsgClass>();
    record->owner = store;
    record->postFlags = a.options;
    record->set(where, sequence, number, type, unread ? std::u16string_view() : a.currentText(), a.category, a.msgId);
    // Flags and groups are added with OR so that bits already in the record after set() are kept.
    record->flags |= flags;
    record->group |= group;
    // Must come before the hand-over below, because it reads the text and location of a record
    // that is still owned here.
    if (a.options & kParsingProblem)
        engine->addParsingProblemNote(record->text, &record->location);
    // From here the store owns the record, whether or not it keeps it, so it must not be touched
    // after the call.
    MsgClass *taken = record.release();
    return store->add_TakesMessage(taken);
}

// --- The builders

int32_t FindingBuilder::post(Finding finding, int32_t category)
{
    // The finding holds only a view of this name, so the string has to live until the sink
    // returns.
    StrStoreW name;
    getCategoryName(in_, name, category);
    finding.category = name.view();
    return sink_.post(finding);
}

int32_t FindingBuilder::post(Finding finding, const VariableStore *category)
{
    // Stays empty for a null value, the integer 0, a string value without a string, and any other
    // type; the finding is posted all the same.
    StrStoreW name;
    if (category && category->isInt() && category->intValue() != 0)
        getCategoryName(in_, name, category->intValue());
    else if (category && category->isString() && category->stringSlot())
        name = *category->stringSlot();
    finding.category = name.view();
    return sink_.post(finding);
}

// Text of a value for use in a finding: strings as they are, integers and doubles as number text,
// and an empty string for null and other types.
StrStoreW FindingBuilder::valueText(const VariableStore *value)
{
    StrStoreW text;
    if (value && value->isString()) {
        if (const StrStoreW *own = value->stringSlot())
            text = *own;
    } else if (value && (value->type() == VariableStore::kInteger || value->type() == VariableStore::kDouble)) {
        // The number text is asked of a copy, which leaves the caller's const value alone.
        VariableStore copy(*value);
        if (const StrStoreW *number = copy.getNumberText())
            text = *number;
    }
    return text;
}

// --- The engine's own entries

bool ValEngineClass::claimHoldsToday(int32_t msgId, std::u16string_view text) const
{
    return browsers::claimHoldsToday(msgId, text);
}

int32_t ValEngineClass::postMessage(ErrorStoreW *status, uint32_t options, int32_t msgId, uint32_t typeBits,
                                    std::u16string_view category, const StrStoreW &text, const LocationRecord *location)
{
    return PostCore(*interpreter).post(makeFinding(status, options, msgId, typeBits, category, text.view(), location));
}

int32_t ValEngineClass::addMessageNamedCat(uint32_t options, int32_t msgId, uint32_t typeBits, const StrStoreW &text,
                                           const LocationRecord *location)
{
    // No category is passed, so the record has an empty one unless a suffix turns it into "No
    // Category".
    return PostCore(*interpreter).post(makeFinding(&programError, options, msgId, typeBits, {}, text.view(), location));
}

// Takes over the record: the pointer still in the arguments after printing is deleted, so the
// caller must not use or delete it afterwards. A null record is fine.
void ValEngineClass::printMessageWithArgs(int32_t number, LocationRecord *location, const char16_t *str1,
                                          const char16_t *str2, const char16_t *str3, int32_t int1, MsgClass *record)
{
    MsgArgs args;
    args.number = number;
    args.location = location;
    args.str1 = str1;
    args.str2 = str2;
    args.str3 = str3;
    args.int1 = int1;
    args.message = record;
    printMessage(args);
    delete args.message;
}

int32_t ValEngineClass::ReaderFindingSink::post(const Finding &finding)
{
    // The finding is const, so a copy receives the missing status; an invalid type is then
    // reported in the engine's programError instead of being lost.
    Finding taken = finding;
    if (!taken.status)
        taken.status = &engine.programError;
    return PostCore(*engine.interpreter).post(taken);
}

// Goes through the builder, which turns the category number into its name before the core sees the
// finding.
int32_t ValEngineClass::addMessage(uint32_t postOptions, int32_t msgId, uint32_t typeBits, int32_t category,
                                   const StrStoreW &text, const LocationRecord *location)
{
    return FindingBuilder(*interpreter)
        .post(makeFinding(&programError, postOptions, msgId, typeBits, {}, text.view(), location), category);
}

} // namespace vtl
