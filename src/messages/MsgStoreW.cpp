/*
 * Takes finished check messages one at a time, decides whether each is listed or suppressed, and
 * keeps the listed ones sorted. A record passes through the forced-only switch, the script hooks,
 * the configured id overrides, the group and category filters, and last the type switches and
 * limits, where the counters go up. The order matters: hooks and overrides can change id, type and
 * text, which the later steps read. Ownership travels in a unique_ptr that ends in the listed or
 * the suppressed array, or is freed once enough rejected records are kept. The remaining methods
 * search, annotate or compact the stored records.
 */
#include "messages/MsgStoreW.h"

#include "core/Exception.h"
#include "core/NumberSyntax.h"
#include "core/TextSearch.h"
#include "language/VariableStore.h"
#include "messages/MessageCategories.h"
#include "platform/xml/QzNodeClassW.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string>
#include <utility>

namespace vtl {

namespace {

// The lines that say a limit stopped the check ("too many errors", "too many warnings"); they
// are comments, which no limit refuses.
constexpr int32_t kTooManyErrorsNumber = 50;
constexpr int32_t kLimitFreeErrorNumber = 90;
// A comment listed even while comments are switched off.
constexpr int32_t kAlwaysListedComment = 223;

// The line that says a limit stopped the check: listed whatever the type filters say.
bool isStopLine(int32_t msgNumber) noexcept
{
    return msgNumber == kTooManyErrorsNumber || msgNumber == kLimitFreeErrorNumber;
}

// Takes 64 bits so that callers can subtract two 32-bit values without overflow, as in 2147483647
// - (-1).
int sign(int64_t v) noexcept
{
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}

// An absent value counts as neutral, just like one that equals the word in any letter case.
bool isPresentAndNot(const std::optional<std::u16string> &value, std::u16string_view word) noexcept
{
    return value && !cc::equalsNoCase(*value, word);
}

// The integer a hook left in a variable: integers as they are, doubles truncated, strings by
// their leading decimal number, anything else 0; -1 when the variable is gone.
int32_t hookInteger(const VariableStore *v)
{
    if (!v)
        return -1;
    switch (v->type()) {
    case VariableStore::kInteger: return v->intValue();
    case VariableStore::kDouble: return truncateToInt32(v->doubleValue());
    case VariableStore::kString: return v->stringSlot() ? wideToLong(v->stringSlot()->getString(), nullptr) : 0;
    default: return 0;
    }
}

// A cancel variable that the hook removed cancels the message. Otherwise a nonzero integer value
// does: the string "1" cancels, while 0.5 is truncated to 0 and lets the record pass. A variable
// of another type never cancels.
bool hookCancels(const VariableStore *v)
{
    if (!v)
        return true;
    switch (v->type()) {
    case VariableStore::kInteger:
    case VariableStore::kDouble:
    case VariableStore::kString: return hookInteger(v) != 0;
    default: return false;
    }
}

} // namespace

// Reads the limit that a message states about itself, or 0 for none. "This is displayed up to 5
// times" gives 5 and "is displayed only once" gives 1, while "up to 5 times for this element"
// gives 0.
int32_t statedRepeatLimit(std::u16string_view text) noexcept
{
    // One pass over the text, which is long: "only once" anywhere wins over the first "up to".
    constexpr std::u16string_view kBefore = u" is ";
    constexpr std::u16string_view kWord = u"displayed ";
    std::u16string_view rest;
    bool upTo = false;
    // The search starts behind the length of " is ", so the substr() that looks back for it can't
    // start before the text.
    for (size_t at = text.find(kWord, kBefore.size()); at != std::u16string_view::npos; at = text.find(kWord, at + 1)) {
        if (text.substr(at - kBefore.size(), kBefore.size()) != kBefore)
            continue;
        const std::u16string_view after = text.substr(at + kWord.size());
        if (after.starts_with(u"only once"))
            return 1;
        // Only the first "up to" is remembered, but the loop goes on, since a later "only once"
        // still overrides it.
        if (!upTo && after.starts_with(u"up to ")) {
            upTo = true;
            rest = after.substr(6);
        }
    }
    if (!upTo)
        return 0;
    int32_t number = 0;
    size_t digits = 0;
    for (const auto &[word, value] : {std::pair{std::u16string_view(u"three"), 3}, {u"five", 5}, {u"ten", 10}})
        if (rest.starts_with(word)) {
            number = value;
            digits = word.size();
        }
    // At most six digits are read, so the number stays below 1000000 and can't overflow. With a
    // seventh digit the rest doesn't start with " time", and the result is 0.
    if (digits == 0)
        while (digits < rest.size() && digits < 6 && rest[digits] >= u'0' && rest[digits] <= u'9')
            number = number * 10 + (rest[digits++] - u'0');
    rest.remove_prefix(digits);
    if (digits == 0 || !(rest.starts_with(u" times") || rest.starts_with(u" time")))
        return 0;
    rest.remove_prefix(rest.starts_with(u" times") ? 6 : 5);
    // "... up to 5 times for this element": the text names its own scope, which its site counts.
    return rest.starts_with(u" for ") ? 0 : number;
}

// Gives the key under which repeatLimitRefuses() counts. Without a positive id, the texts 'Element
// "a" is empty' and 'Element "b" is empty' get the same key, because only what stands outside the
// quotes is hashed, plus the quote marks themselves. The type is mixed in first, so an error and a
// comment with the same id are hashed from different input.
uint64_t kindOf(const MsgClass &msg) noexcept
{
    // FNV-1a over the id, or over the text without its quoted parts (names, values, ids).
    uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](uint32_t unit) {
        hash ^= unit;
        hash *= 1099511628211ull;
    };
    mix(static_cast<uint32_t>(msg.type));
    if (msg.msgId > 0) {
        mix(static_cast<uint32_t>(msg.msgId));
        return hash;
    }
    bool quoted = false;
    for (const char16_t c : msg.text.view()) {
        if (c == u'"') {
            quoted = !quoted;
            mix(c);
        } else if (!quoted) {
            mix(c);
        }
    }
    return hash;
}

// Collects the direct children named msgidcfg in document order, which matters because
// applyMessageIdOverrides() takes the first match. An attribute that is missing stays nullopt and
// so differs from one that is present but empty.
MsgIdConfig msgIdConfigFromTree(const QzNodeClassW &set)
{
    MsgIdConfig entries;
    for (int32_t i = 0; i < set.childCount(); ++i) {
        const QzNodeClassW *node = set.child(i);
        const NameValueRecordW *name = node ? node->getElementName() : nullptr;
        if (!name || name->name.view() != u"msgidcfg")
            continue;
        auto value = [&](const char16_t *attribute) -> std::optional<std::u16string> {
            const StrStoreW *v = node->getAttributeValue(attribute, -1);
            return v ? std::optional<std::u16string>(v->toU16()) : std::nullopt;
        };
        entries.push_back({value(u"id"), value(u"textmatch"), value(u"disable"), value(u"msgtype")});
    }
    return entries;
}

MsgStoreW::MsgStoreW(MsgEngineBase *engineOfJob) : engine(engineOfJob)
{
    clear();
}

MsgStoreW::~MsgStoreW() = default;

// Empties the records, counters and per-kind counts. The filters, the id configuration, storeFlags
// and the looked-up hook index are left as they are.
void MsgStoreW::clear()
{
    firstErrorLine = firstWarningLine = 0;
    warningLimitReached = errorLimitReached = 0;
    messageCount = warningCount = errorCount = commentCount = cssErrorCount = 0;
    reportMessageNumber = reportWarningNumber = reportErrorNumber = reportCommentNumber = 0;
    tidyMessageCount = tidyWarningCount = tidyErrorCount = tidyCommentCount = 0;
    reportCursor = -1;
    messages.clear();
    shownByKind.clear();
    suppressedMessages.reset();
    suppressedTotal = 0;
}

// Owns the record from the moment raw is set to null; when it throws for a missing engine or
// record, the caller still has it. After the call the caller must not count on the record being
// alive, since suppress() may have freed it. A repeat merged into an earlier record also returns
// kListed.
int MsgStoreW::add_TakesMessage(MsgClass *&raw)
{
    if (!engine || !raw)
        throw Exception(u"MsgStoreW::add_TakesMessage(): valargs or msg is nullptr");
    std::unique_ptr<MsgClass> msg(raw);
    raw = nullptr;
    if (!msg->owner)
        msg->owner = this;
    if ((storeFlags & kForcedOnly) && !msg->hasFlag(msgflag::kForced))
        msg->flags |= msgflag::kSuppressed;

    // Each stage runs only while the record is not suppressed, so hooks never see one that the
    // forced-only switch has already turned away.
    bool filtered = msg->hasFlag(msgflag::kSuppressed);
    if (!filtered) {
        runMessageHooks(*msg);
        filtered = msg->hasFlag(msgflag::kSuppressed);
    }
    if (!filtered && msgIdConfig && !msgIdConfig->empty()) {
        applyMessageIdOverrides(*msg);
        filtered = msg->hasFlag(msgflag::kSuppressed);
    }
    // The type and limit step is skipped for a record that the filters reject, because it raises
    // the counters and a rejected record must not use up a limit.
    if (!filtered)
        filtered = !passesGroupAndCategoryFilters(*msg);
    // Only a forced record survives the filters; it keeps its suppressed bit.
    const bool rejected = (filtered && !msg->hasFlag(msgflag::kForced)) || !passesTypeFilterAndLimits(*msg);
    if (rejected) {
        const int result = msg->hasFlag(msgflag::kDisabledByTextMatch) ? kRejectedByTextMatch : kRejected;
        suppress(msg);
        return result;
    }

    // The list may be filled out of line order, so the lowest line is tracked here. A value of 0
    // means none has been recorded yet.
    const int32_t line = msg->location.lineNum;
    if (msg->type == msgtype::kError && (firstErrorLine == 0 || line < firstErrorLine))
        firstErrorLine = line;
    else if (msg->type == msgtype::kWarning && (firstWarningLine == 0 || line < firstWarningLine))
        firstWarningLine = line;

    // The plain pointer is needed because insertSorted() releases msg, while the hook below still
    // has to reach the record.
    MsgClass *added = msg.get();
    // A merged repeat stays ours until the hook has seen it.
    if ((storeFlags & kMergeRepeats) && line >= 0 && !msg->hasFlag(msgflag::kNeverMerge))
        mergeOrInsert(msg);
    else
        insertSorted(msg);
    if (engine->hasMessageAddedHook())
        engine->onMessageAdded(*added);
    // msg is still set only when the record was merged into an earlier one. It goes to the
    // suppressed side after the hook, as suppress() may delete it at once.
    if (msg)
        suppress(msg);
    return kListed;
}

// Returns false with kSuppressed set on the record, apart from the kClf20 case below. The group
// masks, the exact category names and the category parts must each let the record through; a list
// that is empty does not filter.
bool MsgStoreW::passesGroupAndCategoryFilters(MsgClass &msg)
{
    if (groupMasks.count() != 0) {
        bool shares = false;
        // Sharing one bit with one of the masks is enough: group 0x6 passes a mask of 0x2.
        for (uint32_t i = 0; i < groupMasks.count(); ++i)
            shares = shares || (msg.group & static_cast<uint32_t>(groupMasks.items()[i])) != 0;
        if (!shares) {
            msg.flags |= msgflag::kSuppressed;
            if (!engine->accessibilityMessagesOnly || msg.text.find(u"\"aria-", 0) < 0)
                return false;
            msg.flags &= ~msgflag::kSuppressed;
        }
    }
    const std::u16string_view category = msg.categoryText();
    if (categoryNames.inarray != 0) {
        // The empty test comes first, so msg.category is followed only for a record that has
        // category text.
        if (category.empty() || !categoryNames.contains(msg.category->getString(), 0)) {
            msg.flags |= msgflag::kSuppressed;
            return false;
        }
    }
    // Categories hidden by default apply to messages and comments only, and just while neither
    // category list is set. Naming categories thus replaces the default hiding, and errors and
    // warnings are never hidden by it.
    if (categoryNames.inarray == 0 && categoryParts.inarray == 0 &&
        (msg.type == msgtype::kMessage || msg.type == msgtype::kComment) && isHiddenByDefault(category)) {
        msg.flags |= msgflag::kSuppressed;
        return false;
    }
    if (categoryParts.inarray != 0) {
        bool found = false;
        for (int32_t i = 0; !found && !category.empty() && i < categoryParts.inarray; ++i) {
            const StringArrayItem *part = categoryParts.at(static_cast<uint32_t>(i));
            found = part && part->text.isNotEmpty() && textsearch::findIn(category, part->text.view(), 0, true) >= 0;
        }
        if (!found) {
            msg.flags |= msgflag::kSuppressed;
            // With kClf20 on, an error or warning outside the wanted parts is decided by
            // kClf20MessagesOnly instead. The suppressed bit set above stays on the record either
            // way.
            if (engine->validatorFlag(optflag::kClf20) &&
                (msg.type == msgtype::kError || msg.type == msgtype::kWarning))
                return engine->validatorFlag(optflag::kClf20MessagesOnly);
            return false;
        }
    }
    return true;
}

// A type other than the four known ones, which a hook can leave in the record, is never switched
// off.
bool MsgStoreW::typeSwitchedOff(int32_t type) const
{
    switch (type) {
    case msgtype::kError: return !engine->validatorFlag(optflag::kShowErrors);
    case msgtype::kWarning: return !engine->validatorFlag(optflag::kShowWarnings);
    case msgtype::kComment: return !engine->validatorFlag(optflag::kShowComments);
    case msgtype::kMessage: return !engine->validatorFlag(optflag::kShowMessages);
    default: return false;
    }
}

// Tests the count before the record is added: with a maximum of 3, three errors pass and the
// fourth is refused. The numbers 50 and 90 are free of the error limit, but only 90 is free of the
// warning limit. Messages and comments are never refused here.
bool MsgStoreW::limitRefuses(int32_t type, int32_t msgNumber, uint32_t flags) const
{
    if (flags & msgflag::kExemptFromLimits)
        return false;
    if (type == msgtype::kError)
        return errorCount >= engine->validatorInteger(VTL_VI_MAXIMUM_ERRORS) && msgNumber != kTooManyErrorsNumber &&
               msgNumber != kLimitFreeErrorNumber;
    if (type == msgtype::kWarning)
        return warningCount >= engine->validatorInteger(VTL_VI_MAXIMUM_WARNINGS) && msgNumber != kLimitFreeErrorNumber;
    return false;
}

// Changes state: a record let through is counted under its kind. For a text stating "up to 3
// times" the count goes 1, 2, 3, and the fourth record is refused without raising it further. Call
// it once per record.
bool MsgStoreW::repeatLimitRefuses(const MsgClass &msg)
{
    const int32_t limit = statedRepeatLimit(msg.text.view());
    if (limit <= 0)
        return false;
    int32_t &shown = shownByKind[kindOf(msg)];
    if (shown >= limit)
        return true;
    ++shown;
    return false;
}

// The last gate, and the one that counts, so a true result means the counters already include the
// record. A forced record passes the limits, and as a comment or message also the type switch; a
// forced error or warning is still refused when its type is switched off.
bool MsgStoreW::passesTypeFilterAndLimits(MsgClass &msg)
{
    const bool forced = msg.hasFlag(msgflag::kForced);
    const bool tidy = msg.group & msggroup::kTidy;
    // Advice is limited by kind; errors and warnings keep their own counters (by subject), so that a
    // limit by kind never hides a fault of the document.
    if ((msg.type == msgtype::kMessage || msg.type == msgtype::kComment) && !forced && !typeSwitchedOff(msg.type) &&
        repeatLimitRefuses(msg))
        return false;
    switch (msg.type) {
    case msgtype::kError:
        if (typeSwitchedOff(msg.type))
            return false;
        // The mark is set even for a forced record, which is then still counted and listed beyond
        // the maximum.
        if (limitRefuses(msg.type, msg.msgNumber, msg.flags)) {
            errorLimitReached = 1;
            if (!forced)
                return false;
        }
        ++errorCount;
        if (msg.group & msggroup::kCss) {
            ++cssErrorCount;
            engine->noteCssError(msg);
        }
        if (tidy)
            ++tidyErrorCount;
        return true;
    case msgtype::kWarning:
        if (typeSwitchedOff(msg.type))
            return false;
        if (limitRefuses(msg.type, msg.msgNumber, msg.flags)) {
            warningLimitReached = 1;
            if (!forced)
                return false;
        }
        ++warningCount;
        if (tidy)
            ++tidyWarningCount;
        return true;
    case msgtype::kComment:
        if (typeSwitchedOff(msg.type) && msg.msgNumber != kAlwaysListedComment && !isStopLine(msg.msgNumber) && !forced)
            return false;
        ++commentCount;
        if (tidy)
            ++tidyCommentCount;
        return true;
    case msgtype::kMessage:
        if (typeSwitchedOff(msg.type) && !forced)
            return false;
        ++messageCount;
        if (tidy)
            ++tidyMessageCount;
        return true;
    default: return true;
    }
}

// Tells in advance that a record would be rejected, from its type, number and flags alone. It must
// agree with add_TakesMessage(): wherever the text or a hook could change the outcome, the answer
// is false. It changes nothing, neither the counters nor the limit marks.
bool MsgStoreW::refusesUnread(int32_t type, int32_t msgNumber, uint32_t flags) const
{
    // Only a record that will be neither listed nor kept: the first rejected ones are kept whole.
    if (!engine || (flags & msgflag::kForced) || !suppressedMessages || suppressedMessages->inarray < kKeptSuppressed)
        return false;
    // Directives that switch messages off reject it before anything reads it.
    if (storeFlags & kForcedOnly)
        return true;
    // A hook or a configured override may read the text, or change the type.
    const bool hooksRun = !(storeFlags & kHookRunning) && (onMessageAddingIndex != -1 || engine->hasMessageIdHooks());
    if (hooksRun || (msgIdConfig && !msgIdConfig->empty()))
        return false;
    // The group filter lets findings about "aria-" attributes through by their text.
    if (groupMasks.count() != 0 && engine->accessibilityMessagesOnly)
        return false;
    // Messages and comments can be refused by the repeat limit stated in their text, and some
    // comment numbers are listed despite the switch, so they are left to the full path.
    if (type != msgtype::kError && type != msgtype::kWarning)
        return false;
    return typeSwitchedOff(type) || limitRefuses(type, msgNumber, flags);
}

// Runs the hook for the record's id first and the general onMessageAdding function second, unless
// the first one suppressed the record. The lookup of the general function is done on first use and
// its index is kept.
void MsgStoreW::runMessageHooks(MsgClass &msg)
{
    if (storeFlags & kHookRunning)
        return;
    if (onMessageAddingIndex == -2)
        onMessageAddingIndex = engine->findUserFunction(u"onMessageAdding");
    const bool idHooks = engine->hasMessageIdHooks();
    if (!idHooks && onMessageAddingIndex < 0)
        return;
    // Records that a hook adds run no hooks.
    struct RunningFlag {
        uint32_t &flags;
        explicit RunningFlag(uint32_t &f) : flags(f) { flags |= kHookRunning; }
        // Clearing the bit in the destructor covers each early return below, and an exception
        // thrown out of a hook. If it stayed set, no later record would run hooks.
        ~RunningFlag() { flags &= ~kHookRunning; }
    } running(storeFlags);
    if (idHooks) {
        // Negative ids share the hook registered for 0. If that hook exists, an id of -1 runs it,
        // while an id below -1 leaves without running either hook.
        const int32_t lookup = msg.msgId < 0 ? 0 : msg.msgId;
        if (engine->hasMessageIdHook(lookup)) {
            if (msg.msgId < -1)
                return;
            runHook(msg, u"omid_", true, lookup);
        }
    }
    if (!msg.hasFlag(msgflag::kSuppressed) && onMessageAddingIndex >= 0)
        runHook(msg, u"oma_", false, 0);
}

// Passes the record through four script variables and reads it back afterwards. With the prefix
// "oma_" they are oma_cancel, oma_msgid, oma_msgtext and oma_msgtype. The script may change id,
// type and text, so the caller must not rely on earlier values of them.
void MsgStoreW::runHook(MsgClass &msg, std::u16string_view prefix, bool perIdHook, int32_t hookId)
{
    // The names are joined in place: each was a text on the heap, eight of them for every hook run.
    // Each is read before the next is joined.
    char16_t joined[24];
    std::u16string longer;
    // The result points into joined or longer and is overwritten by the next call, so two names
    // can't be held at once.
    auto name = [&](std::u16string_view suffix) -> std::u16string_view {
        if (prefix.size() + suffix.size() > std::size(joined)) {
            longer.assign(prefix).append(suffix);
            return longer;
        }
        std::copy(suffix.begin(), suffix.end(), std::copy(prefix.begin(), prefix.end(), joined));
        return std::u16string_view(joined, prefix.size() + suffix.size());
    };
    // Each lookup depends on the one before it, so testing typeVar alone proves that all four
    // variables are there.
    VariableStore *cancel = engine->findOrAddVariable(name(u"cancel"));
    VariableStore *id = cancel ? engine->findOrAddVariable(name(u"msgid")) : nullptr;
    VariableStore *textVar = id ? engine->findOrAddVariable(name(u"msgtext")) : nullptr;
    VariableStore *typeVar = textVar ? engine->findOrAddVariable(name(u"msgtype")) : nullptr;
    if (!typeVar)
        return; // no interpreter to run it
    cancel->setInt(0);
    id->setInt(msg.msgId);
    textVar->setString(msg.text.view());
    msg.text.clear();
    typeVar->setInt(msg.type);

    if (perIdHook)
        engine->runMessageIdHook(hookId, hookError);
    else
        engine->runUserFunction(u"onMessageAdding", onMessageAddingIndex, MsgEngineBase::kHookRunMode, hookError);

    // The function may have removed or replaced any of them: look them up again.
    msg.msgId = hookInteger(engine->findVariable(name(u"msgid")));
    msg.type = hookInteger(engine->findVariable(name(u"msgtype")));
    const VariableStore *back = engine->findVariable(name(u"msgtext"));
    if (back && back->isString() && back->stringSlot())
        msg.text = *back->stringSlot();
    else
        msg.text.clear();
    if (hookCancels(engine->findVariable(name(u"cancel"))))
        msg.flags |= msgflag::kSuppressed;
}

// Finds the first entry matching the id and the first matching the whole text, both ignoring case.
// With kMessageIdOverride on, the chosen entry changes the type or suppresses the record; with it
// off, the entry is only noted in the text.
void MsgStoreW::applyMessageIdOverrides(MsgClass &msg)
{
    // Twelve units are enough, as the longest 32-bit value, -2147483648, takes eleven. Ids are
    // compared as text, so an entry with id "042" doesn't match message 42.
    char digits[12];
    char16_t idUnits[12];
    const char *end = std::to_chars(digits, digits + sizeof digits, msg.msgId).ptr;
    const std::u16string_view idText(idUnits,
                                     size_t(std::copy(static_cast<const char *>(digits), end, idUnits) - idUnits));
    const MsgIdConfigEntry *byId = nullptr;
    const MsgIdConfigEntry *byText = nullptr;
    for (const MsgIdConfigEntry &entry : *msgIdConfig) {
        if (!byId && entry.id && cc::equalsNoCase(*entry.id, idText))
            byId = &entry;
        if (!byText && entry.textmatch && cc::equalsNoCase(*entry.textmatch, msg.text.view()))
            byText = &entry;
    }
    if (!byId && !byText)
        return;
    // The id match wins unless the text match really asks for something. An entry with only
    // msgtype="default" gives way to the id match, while one with disable="true" replaces it.
    const MsgIdConfigEntry *used = byId ? byId : byText;
    if (byId && byText && (isPresentAndNot(byText->disable, u"false") || isPresentAndNot(byText->msgtype, u"default")))
        used = byText;

    if (engine->validatorFlag(optflag::kMessageIdOverride)) {
        if (used->msgtype) {
            static constexpr std::pair<std::u16string_view, int32_t> kTypes[] = {
                {u"error", msgtype::kError},
                {u"warning", msgtype::kWarning},
                {u"message", msgtype::kMessage},
                {u"comment", msgtype::kComment},
            };
            // A word outside the table, such as "default", leaves the type unchanged.
            for (const auto &[word, type] : kTypes)
                if (cc::equalsNoCase(*used->msgtype, word))
                    msg.type = type;
        }
        if (used->disable && cc::equalsNoCase(*used->disable, u"true")) {
            msg.flags |= msgflag::kSuppressed;
            // The extra flag makes add_TakesMessage() return kRejectedByTextMatch instead of
            // kRejected.
            if (used == byText)
                msg.flags |= msgflag::kDisabledByTextMatch;
        }
        return;
    }

    // Builds the note from the settings that are not neutral. Type "error" with disable "true"
    // puts [OVERRIDE: msgtype="error" disable="true"] and a space at displayTextStart(), and what
    // stood before that position stays in front.
    StrStoreW note;
    auto addNote = [&](const char16_t *word, const std::optional<std::u16string> &value, std::u16string_view neutral) {
        if (!isPresentAndNot(value, neutral))
            return;
        note += word;
        note += u"=\"";
        note += std::u16string_view(*value);
        note += u"\" ";
    };
    addNote(u"msgtype", used->msgtype, u"default");
    addNote(u"disable", used->disable, u"false");
    if (note.isEmpty())
        return;
    note.trim();
    // The unchanged text is saved in the record first, and the pieces below are cut from that
    // copy, so replacing msg.text can't invalidate them.
    msg.overrideOriginalText = std::make_unique<StrStoreW>(msg.text);
    const std::u16string_view original = msg.overrideOriginalText->view();
    const size_t start = MsgClass::displayTextStart(original);
    StrStoreW rebuilt(original.substr(0, start));
    rebuilt += u"[OVERRIDE: ";
    rebuilt += note;
    rebuilt += u"] ";
    rebuilt += original.substr(start);
    msg.text = std::move(rebuilt);
}

// Merges into the first listed record with the same positive id, or with the same text when
// neither id is positive; a record with an id never merges with one without. After a merge msg
// still owns the record, which is how the caller tells the two outcomes apart. Earlier records
// with a negative line are passed over.
void MsgStoreW::mergeOrInsert(std::unique_ptr<MsgClass> &msg)
{
    for (int32_t i = 0; i < messages.inarray; ++i) {
        MsgClass *earlier = messages.at(static_cast<uint32_t>(i));
        if (!earlier || earlier->location.lineNum < 0)
            continue;
        const bool sameId = earlier->msgId >= 1 && earlier->msgId == msg->msgId;
        const bool sameText = earlier->msgId < 1 && msg->msgId < 1 && earlier->text.equalsNoCase(msg->text);
        if (sameId || sameText) {
            earlier->addRepeat(*msg);
            return;
        }
    }
    insertSorted(msg);
}

void MsgStoreW::insertSorted(std::unique_ptr<MsgClass> &msg)
{
    // Ownership is released only after insertAt() has returned, so an exception there still leaves
    // the record with msg.
    messages.insertAt(findInsertPosition(msg.get()), msg.get());
    msg.release();
}

// Leaves msg empty in either case. suppressedTotal counts each record, while only the first
// kKeptSuppressed of them are stored, so it can exceed the length of the array.
void MsgStoreW::suppress(std::unique_ptr<MsgClass> &msg)
{
    ++suppressedTotal;
    // Past the first few, a rejected record is only counted: a document can draw any number.
    if (suppressedMessages && suppressedMessages->inarray >= kKeptSuppressed) {
        msg.reset();
        return;
    }
    if (!suppressedMessages)
        suppressedMessages = std::make_unique<PointerArrayManagerT<MsgClass>>();
    suppressedMessages->append(msg.get());
    msg.release();
}

// Negative means that a comes before b. Records flagged kSortFirst lead, comments follow all other
// types, and the rest go by line, then errors and warnings before messages, then by column.
int MsgStoreW::compareMessages(const MsgClass *a, const MsgClass *b) noexcept
{
    const bool aFirst = a->hasFlag(msgflag::kSortFirst);
    const bool bFirst = b->hasFlag(msgflag::kSortFirst);
    if (aFirst != bFirst)
        return aFirst ? -1 : 1;
    const bool aComment = a->type == msgtype::kComment;
    const bool bComment = b->type == msgtype::kComment;
    if (aComment) {
        if (bComment && (a->hasSortBySequence() || !b->hasSortBySequence()))
            return sign(int64_t(a->sequence) - b->sequence);
        return 1;
    }
    if (bComment)
        return -1;
    if (a->location.lineNum != b->location.lineNum)
        return sign(int64_t(a->location.lineNum) - b->location.lineNum);
    const bool aMessage = a->type == msgtype::kMessage;
    const bool bMessage = b->type == msgtype::kMessage;
    if (aMessage != bMessage)
        return aMessage ? 1 : -1;
    const int32_t ca = a->location.charNum;
    const int32_t cb = b->location.charNum;
    // A column of 0 or less sorts behind the positive ones of its line: column 5 comes before
    // column 0, although 0 is smaller.
    if ((ca > 0) == (cb > 0))
        return sign(int64_t(ca) - cb);
    return ca > 0 ? -1 : 1;
}

int32_t MsgStoreW::findInsertPosition(const MsgClass *record)
{
    return messages.findSortedPosition(record,
                                       [](const MsgClass *a, const MsgClass *b) { return compareMessages(a, b); });
}

// Does its work on the first call only, since the flag is set before anything else is tested. It
// therefore belongs after the last record has been added.
void MsgStoreW::buildRepeatTexts()
{
    if (storeFlags & kRepeatTextsBuilt)
        return;
    storeFlags |= kRepeatTextsBuilt;
    if (!(storeFlags & kMergeRepeats))
        return;
    for (int32_t i = 0; i < messages.inarray; ++i) {
        MsgClass *msg = messages.at(static_cast<uint32_t>(i));
        if (msg && msg->repeatListCount() != 0)
            msg->buildRepeatText();
    }
}

// Throws when the number has no message, and ignores lines below -1. The record keeps its place,
// as the list is not sorted again.
void MsgStoreW::setMessageLine(int32_t number, int32_t line)
{
    MsgClass *msg = getMessage(number);
    if (!msg)
        throw Exception(u"MsgStoreW::setMessageLine(): msgptr is nullptr");
    if (line >= -1)
        msg->location.lineNum = line;
}

// Returns -1 when there is no such message and -2 when there is one whose getType() is negative.
int32_t MsgStoreW::getMessageType(int32_t number) const noexcept
{
    const MsgClass *msg = getMessage(number);
    if (!msg)
        return -1;
    return msg->getType() < 0 ? -2 : msg->type;
}

MsgClass *MsgStoreW::findByMsgId(int32_t id) const noexcept
{
    for (int32_t i = 0; i < messages.inarray; ++i) {
        MsgClass *msg = messages.at(static_cast<uint32_t>(i));
        if (msg && msg->msgId == id)
            return msg;
    }
    return nullptr;
}

// Looks at listed records only, and only if kSearchListed is given; with any other flag the answer
// is false. Suppressed comments are not found.
bool MsgStoreW::hasComment(int32_t number, uint32_t flag) const noexcept
{
    if (!(flag & kSearchListed))
        return false;
    for (int32_t i = 0; i < messages.inarray; ++i) {
        const MsgClass *msg = messages.at(static_cast<uint32_t>(i));
        if (msg && msg->type == msgtype::kComment && msg->msgNumber == number)
            return true;
    }
    return false;
}

// A warning without a subject key matches an empty subject.
bool MsgStoreW::hasWarningWithSubject(int32_t number, std::u16string_view subject, uint32_t flag) const noexcept
{
    if (!(flag & kSearchListed))
        return false;
    for (int32_t i = 0; i < messages.inarray; ++i) {
        const MsgClass *msg = messages.at(static_cast<uint32_t>(i));
        if (msg && msg->type == msgtype::kWarning && msg->msgNumber == number &&
            (msg->subjectKey ? msg->subjectKey->view() : std::u16string_view()) == subject)
            return true;
    }
    return false;
}

// Changes each listed record with this id and returns how many there were. The sort order
// survives, because compareMessages() doesn't look at the text.
int MsgStoreW::appendToMessagesWithId(const StrStoreW &addition, int32_t id)
{
    int changed = 0;
    for (int32_t i = 0; i < messages.inarray; ++i) {
        MsgClass *msg = messages.at(static_cast<uint32_t>(i));
        if (msg && msg->msgId == id) {
            msg->text.appendStoreWithSpace(addition);
            ++changed;
        }
    }
    return changed;
}

int32_t MsgStoreW::getLongestTextLength() const noexcept
{
    int32_t longest = 0;
    for (int32_t i = 0; i < messages.inarray; ++i) {
        const MsgClass *msg = messages.at(static_cast<uint32_t>(i));
        if (msg && msg->text.length() > longest)
            longest = msg->text.length();
    }
    return longest;
}

int32_t MsgStoreW::getJobHandle() const
{
    return engine && engine->hasJob() ? engine->jobHandle() : -1;
}

// Reduces spare memory in the listed and the kept suppressed records, then in the arrays and
// filter lists that hold them. The suppressed array exists only after a first rejection, hence the
// test.
void MsgStoreW::shrink()
{
    for (int32_t i = 0; i < messages.inarray; ++i)
        if (MsgClass *msg = messages.at(static_cast<uint32_t>(i)))
            msg->shrink();
    messages.shrink();
    if (PointerArrayManagerT<MsgClass> *list = suppressedMessages.get()) {
        for (int32_t i = 0; i < list->inarray; ++i)
            if (MsgClass *msg = list->at(static_cast<uint32_t>(i)))
                msg->shrink();
        list->shrinkArrayLength();
    }
    for (StringArrayStore *names : {&categoryNames, &categoryParts}) {
        for (int32_t i = 0; i < names->inarray; ++i)
            if (StringArrayItem *item = names->at(static_cast<uint32_t>(i)))
                item->text.shrinkToFit();
        names->shrinkArrayLength();
    }
    groupMasks.shrinkToFit();
}

} // namespace vtl
