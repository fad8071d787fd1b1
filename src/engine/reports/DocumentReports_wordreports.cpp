// The end-of-document reports of possibly misspelled and possibly repeated words: one message
// each, with hooks that may leave words out.
#include "engine/reports/DocumentReports.h"
#include "engine/reports/ReportHost.h"

#include "core/TextOrder.h"
#include "engine/base/MsgPost.h"
#include "engine/reports/WordReports.h"
#include "messages/ResultClass.h"
#include "language/VariableStore.h"
#include "options/OptionSet.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace vtl {

namespace {

// A hook's answer in a variable: a string read as a decimal number, a double rounded, an
// integer as it is; a missing variable gives `missing`, another type 0.
int32_t hookAnswer(const VariableStore *value, int32_t missing)
{
    if (!value)
        return missing;
    if (value->isInt())
        return value->intValue();
    // Rounds to the nearest integer, halves away from zero: 0.5 becomes 1 and counts as a yes,
    // while 0.4 becomes 0 and counts as a no.
    if (value->type() == VariableStore::kDouble)
        return static_cast<int32_t>(std::lround(value->doubleValue()));
    if (value->isString()) {
        // Reads an optional sign and the digits after it, and stops at the first other character:
        // "-12abc" gives -12, while "yes", " 1" and an empty string give 0.
        const std::u16string_view text = value->stringSlot() ? value->stringSlot()->view() : std::u16string_view();
        int32_t number = 0;
        bool negative = false;
        size_t i = 0;
        if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
            negative = text[i++] == u'-';
        for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
            number = number * 10 + (text[i] - u'0');
        return negative ? -number : number;
    }
    return 0;
}

} // namespace

namespace {

// Distinct words a page has at the least, so the index is not rebuilt over and over as it starts.
constexpr size_t kFirstWords = 256;

} // namespace

// Finds the slot of a word by open addressing. A slot holds the entry's number plus one, and 0
// means free, so the result is either the word's slot or the free one where it belongs. The
// compare is exact: "Word" and "word" have separate entries. The reference holds only until the
// next call, which may replace the table.
uint32_t &MisspelledWordLog::slotOf(std::u16string_view word)
{
    // Keeps the table at most half full, so the probing loops always meet a free slot and end. The
    // first call makes 512 slots; with 256 entries the test is 512 < 514 and the table doubles to
    // 1024.
    if (slots_.size() < 2 * (entries_.size() + 1)) {
        // Twice the room, the entries placed again.
        std::vector<uint32_t> grown(std::max<size_t>(slots_.size() * 2, kFirstWords * 2), 0);
        grown.swap(slots_);
        // Works as a remainder only because the size is a power of two: it starts at 512 and only
        // ever doubles.
        const size_t mask = slots_.size() - 1;
        for (uint32_t number = 0; number < entries_.size(); ++number) {
            // The entries are already distinct, so the first free slot will do and no texts are
            // compared.
            size_t at = TextHash{}(entries_[number].first) & mask;
            while (slots_[at] != 0)
                at = (at + 1) & mask;
            slots_[at] = number + 1;
        }
    }
    const size_t mask = slots_.size() - 1;
    size_t at = TextHash{}(word)&mask;
    while (slots_[at] != 0 && entries_[slots_[at] - 1].first != word)
        at = (at + 1) & mask;
    return slots_[at];
}

// The slot must come from slotOf() for this same word, with no other slotOf() call in between. A
// free slot gets a new entry; a taken one leads to the entry that exists.
MisspelledWordLog::Entry &MisspelledWordLog::made(std::u16string_view word, uint32_t &slot)
{
    if (slot == 0) {
        // The entry is given the text kept by the log, since the caller's word may be gone when
        // the speller moves on.
        entries_.emplace_back(texts_.keep(word), WordFacts());
        // The size after the insertion is the index plus one: the first entry stores 1, which
        // cannot be mistaken for a free slot.
        slot = static_cast<uint32_t>(entries_.size());
    }
    return entries_[slot - 1];
}

void MisspelledWordLog::add(std::u16string_view word)
{
    // This way in has no cap: a misspelled word gets its entry even where entry() refused one.
    add(made(word, slotOf(word)));
}

void MisspelledWordLog::add(Entry &entry)
{
    // A negative number marks an entry that has never been logged as misspelled. Correct words
    // keep it, so spellings_ holds misspelled words only, numbered in the order they were first
    // met.
    if (entry.second.spelling < 0) {
        entry.second.spelling = static_cast<int32_t>(spellings_.size());
        spellings_.push_back(entry.first);
    }
    appendOccurrence(static_cast<uint32_t>(entry.second.spelling));
}

namespace {

// A spelling index in the log's bytes-per-index form.
void storeIndex(uint8_t *to, uint32_t index, uint8_t bytes) noexcept
{
    // The index must fit the width; appendOccurrence() widens first. The bytes are copied with
    // memcpy because order_ is a plain byte array, and spellingAt() reads them back the same way.
    if (bytes == 1) {
        *to = static_cast<uint8_t>(index);
    } else if (bytes == 2) {
        const uint16_t narrow = static_cast<uint16_t>(index);
        std::memcpy(to, &narrow, sizeof narrow);
    } else {
        std::memcpy(to, &index, sizeof index);
    }
}

} // namespace

size_t MisspelledWordLog::spellingAt(size_t occurrence) const noexcept
{
    // All indexes have the same width, so the position is a plain product: with 2 bytes per index,
    // occurrence 3 starts at byte 6.
    const uint8_t *at = order_.data() + occurrence * indexBytes_;
    if (indexBytes_ == 1)
        return *at;
    if (indexBytes_ == 2) {
        uint16_t index;
        std::memcpy(&index, at, sizeof index);
        return index;
    }
    uint32_t index;
    std::memcpy(&index, at, sizeof index);
    return index;
}

void MisspelledWordLog::appendOccurrence(uint32_t spelling)
{
    // Index 255 still fits one byte, 256 needs two and 65536 needs four. The width only grows, so
    // a small index that comes later is stored in the wider form too.
    const uint8_t needed = spelling <= 0xFF ? 1 : spelling <= 0xFFFF ? 2 : 4;
    if (needed > indexBytes_) {
        // Rewritten once per width, so a page pays it at most twice.
        std::vector<uint8_t> wider;
        // Room for one more index than is copied, so the append below does not reallocate.
        wider.reserve((occurrences_ + 1) * needed);
        wider.resize(occurrences_ * needed);
        // spellingAt() still reads the old bytes at the old width here, so order_ and indexBytes_
        // may change only after this loop.
        for (size_t i = 0; i < occurrences_; ++i)
            storeIndex(wider.data() + i * needed, static_cast<uint32_t>(spellingAt(i)), needed);
        order_ = std::move(wider);
        indexBytes_ = needed;
    }
    const size_t end = order_.size();
    order_.resize(end + indexBytes_);
    storeIndex(order_.data() + end, spelling, indexBytes_);
    ++occurrences_;
}

MisspelledWordLog::Entry *MisspelledWordLog::entry(std::u16string_view word)
{
    uint32_t &slot = slotOf(word);
    // Misspelled words do not use up the allowance, as each one raises the limit by one. For a new
    // word past it the caller gets null; spellCheckText() then asks the dictionaries at each
    // occurrence and logs a misspelling by its text.
    if (slot == 0 && entries_.size() >= kMaxKeptWords + spellings_.size())
        return nullptr;
    return &made(word, slot);
}

void MisspelledWordLog::useDictionaries(const SpellDictionaryNames &names)
{
    // Compares the shared lists by identity, not by the names in them. syncSpellIgnoreWords()
    // builds a new list each time, so setting equal names again also starts a new generation.
    if (names == names_)
        return;
    // Held, so that a later list cannot be taken for this one by its address.
    names_ = names;
    ++generation_;
}

// Shared by both reports and the keyword-density report.
int32_t readHookAnswer(ReportHost &host, std::u16string_view name, int32_t missing)
{
    // Both reports here pass 0 for a missing variable, which keeps the word in the list.
    return hookAnswer(host.findVariable(name), missing);
}

void appendListLimitNotes(StrStoreW &text, int32_t limit, bool limited, bool terminated)
{
    // A shortened list can also carry the termination note, whereas "Complete list." needs neither
    // to hold. The caller passes limited as true only when the limit is positive and below the
    // number of words.
    if (limited) {
        if (limit == 1)
            text << u" List limited to first word.";
        else
            text << u" List limited to first " << limit << u" unique words.";
    }
    if (terminated)
        text << u" Note: Validation terminated so not all words were checked.";
    else if (!limited)
        text << u" Complete list.";
}

int compareWordCountAscending(const WordRecord *a, const WordRecord *b)
{
    if (a->count != b->count)
        return a->count < b->count ? -1 : 1;
    return compareTextsNoCase(a->word, b->word);
}

int compareWordCountDescending(const WordRecord *a, const WordRecord *b)
{
    // Only the counts are turned round; words with equal counts still run in ascending text order,
    // so this is not the ascending order read backwards.
    if (a->count != b->count)
        return a->count > b->count ? -1 : 1;
    return compareTextsNoCase(a->word, b->word);
}

void DocumentReports::reportMisspelledWords()
{
    // Text still waiting may hold the only misspelled word, so it has to be checked before the log
    // is tested for being empty.
    flushSpellingText();
    if (!words.misspelledWords || words.misspelledWords->occurrences() == 0)
        return;
    const int32_t hook = host.findUserFunction(u"onMisspelledWord");
    const StrStoreW hookName(u"onMisspelledWord");

    const MisspelledWordLog &log = *words.misspelledWords;
    // Collected through a hash of the words ignoring ASCII case and sorted once: a sorted insert
    // per new word made pages of many words quadratic. The log owns the texts the keys view.
    // The records live in one block for many; the list does not own them.
    StableItems<WordRecord, 64> records;
    // Declared after the records it points to, so it is destroyed before them.
    WordRecordList unique;
    unique.owns = false;
    FoldedRecordIndex seen;
    // An upper bound: spellings that differ only in case, such as "Teh" and "teh", are two in the
    // log but share one record here.
    seen.reserve(log.spellingCount());
    for (int32_t i = 0; i < log.occurrences(); ++i) {
        const std::u16string_view entry = log.at(i);
        // The first spelling met that the hook lets through is the one shown; later ones only
        // raise its count. A word the hook leaves out never enters the index, so the hook is asked
        // again at its next occurrence.
        if (WordRecord *known = seen.slotFor(entry)) {
            ++known->count;
            continue;
        }
        if (hook >= 0) {
            // Reset before each call, so that a hook which sets nothing does not repeat its answer
            // for the word before.
            if (VariableStore *exclude = host.findOrAddVariable(u"omw_exclude"))
                exclude->setInt(0);
            host.setStringVariable(u"omw_word", entry);
            host.runUserFunction(nullptr, hookName, hook, ReportHost::kReportHookFlags);
            if (readHookAnswer(host, u"omw_exclude", 0) != 0)
                continue;
        }
        WordRecord &record = records.emplace_back(WordRecord{entry, 1});
        unique.append(&record);
        seen.fill(seen.slotFor(entry), &record);
    }
    // No two records are equal ignoring case, so either order is total and one sort makes it: by
    // count, the words of a count in their order.
    if (host.option(optflag::kSpellingSortByCount))
        std::sort(unique.items, unique.items + unique.inarray,
                  [](const WordRecord *a, const WordRecord *b) { return compareWordCountAscending(a, b) < 0; });
    else
        std::sort(unique.items, unique.items + unique.inarray,
                  [](const WordRecord *a, const WordRecord *b) { return compareTextsNoCase(a->word, b->word) < 0; });
    // Counts the distinct words left by the hook, before the list is cut to the limit.
    words.misspelledCount = unique.inarray;

    const int32_t limit = host.validatorObject() ? host.validatorObject()->validator.maxMisspelledWordsInMessage : 0;
    // A limit of 0 or less, or no validator object, means the whole list. A limit equal to the
    // number of words cuts nothing and so does not count as limited.
    const bool limited = limit > 0 && limit < unique.inarray;
    const int32_t shown = limited ? limit : unique.inarray;
    StrStoreW text(u"Possibly misspelled ");
    // The first number is every logged occurrence, including words the hook left out. With "teh"
    // twice and "recieve" once, and the hook excluding "recieve", the text starts "Possibly
    // misspelled word (3, 1 unique): teh".
    text << (shown == 1 ? u"word" : u"words") << u" (" << words.misspelledWords->occurrences() << u", "
         << unique.inarray << u" unique): ";
    const bool withCounts = host.option(optflag::kSpellingShowCounts);
    for (int32_t i = 0; i < shown; ++i) {
        const WordRecord &record = *unique.items[i];
        if (i > 0)
            text << u", ";
        text << record.word;
        if (withCounts)
            text << u" (" << static_cast<int>(record.count) << u"x)";
    }
    text << u".";
    appendListLimitNotes(text, limit, limited, host.messageLimitReached());
    // spellCheckText() fills these: the first counts every prose word tested, the second those of
    // them from comments or checked values.
    const int32_t *counts = host.resultObject() ? host.resultObject()->spellWordCounts : nullptr;
    text << u" " << (counts ? counts[0] : 0) << u" total words checked (" << (counts ? counts[1] : 0)
         << u" in comments).";
    const uint32_t type = host.option(optflag::kSpellingAsWarning) ? findingtype::kWarning : findingtype::kComment;
    const LocationRecord nowhere;
    host.addMessageNamedCat(postbits::kCondition | postbits::kForced, 2004012800, type, text, &nowhere);
}

// Pending text is not flushed here, so its words are in the list only if flushSpellingText() ran
// before, as reportMisspelledWords() does at its start.
void DocumentReports::reportRepeatedWords()
{
    StringArrayStore *list = words.repeatedWords.get();
    if (!list || list->inarray == 0)
        return;
    const int32_t hook = host.findUserFunction(u"onRepeatedWord");
    if (hook >= 0) {
        const StrStoreW hookName(u"onRepeatedWord");
        for (int32_t i = 0; i < list->inarray;) {
            if (VariableStore *exclude = host.findOrAddVariable(u"orw_exclude"))
                exclude->setInt(0);
            host.setStringVariable(u"orw_word", list->at(static_cast<uint32_t>(i))->text.view());
            host.runUserFunction(nullptr, hookName, hook, ReportHost::kReportHookFlags);
            // Removal moves the next word into this position, so the index advances only when a
            // word is kept. The word is gone from the stored list as well, not just from the
            // message.
            if (readHookAnswer(host, u"orw_exclude", 0) != 0)
                list->removeAt(static_cast<uint32_t>(i));
            else
                ++i;
        }
        // When the hook has left out every word, no message is posted and the stored count is not
        // touched.
        if (list->inarray == 0)
            return;
    }
    words.repeatedCount = list->inarray;

    StrStoreW text(u"Possibly repeated ");
    text << (list->inarray == 1 ? u"word" : u"words") << u" (" << list->inarray << u"): ";
    for (int32_t i = 0; i < list->inarray; ++i)
        text << (i > 0 ? u", " : u"") << list->at(static_cast<uint32_t>(i))->text;
    text << u".";
    // The search hint makes sense for a single word only: for "the" it suggests searching for "the
    // the".
    if (list->inarray == 1) {
        const StrStoreW &word = list->at(0)->text;
        text << u" Searching for \"" << word << u" " << word << u"\" may find it.";
    }
    // The tip needs both a complete run and the extended messages option; the termination note
    // appears whatever that option says.
    if (!host.messageLimitReached() && !(host.engineState() & enginestate::kStop)) {
        if (host.option(optflag::kExtendedMessages))
            text << u" Tip: Set specific words allowed to repeat in the Validator Engine Options.";
    } else {
        text << u" Note: Validation terminated or aborted so not all words were checked.";
    }
    const uint32_t type = host.option(optflag::kRepeatedWordsAsWarning) ? findingtype::kWarning : findingtype::kComment;
    const LocationRecord nowhere;
    host.addMessageNamedCat(postbits::kCondition | postbits::kForced, 2010101800, type, text, &nowhere);
}

} // namespace vtl
