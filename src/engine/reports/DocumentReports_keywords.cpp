// The keyword-density report: the words met most often in the document's text with their share of
// all words counted, and optionally a word cloud for the host.
#include "engine/reports/DocumentReports.h"
#include "engine/reports/ReportHost.h"

#include "core/CharClass.h"
#include "core/ProbeSlots.h"
#include "core/TextOrder.h"
#include "engine/base/MsgPost.h"
#include "engine/reports/WordReports.h"
#include "messages/ResultClass.h"
#include "language/VariableStore.h"
#include "messages/CatalogueEngine.h"
#include "options/OptionSet.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>

namespace vtl {

namespace {

// The cloud shows at most this many words.
constexpr int32_t kCloudWords = 15;
constexpr char16_t kCloudWordEnd[] = u",</span>&#8202;";
// Distinct words the keyword index makes room for when a count starts.
constexpr size_t kFirstKeywords = 256;

// The word's hash with its high bits folded into the low ones, which pick the slot.
size_t tableHash(std::u16string_view word)
{
    const uint64_t hash = FoldedWordHash{}(word);
    return static_cast<size_t>(hash ^ (hash >> 29));
}

void appendChars(StrStoreW &text, const char *begin, const char *end)
{
    for (const char *p = begin; p < end; ++p)
        text << static_cast<char16_t>(*p);
}

// Numbers in the C locale's form: a count, and a share with one decimal.
void appendUnsigned(StrStoreW &text, uint32_t value)
{
    char buffer[16];
    appendChars(text, buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

void appendOneDecimal(StrStoreW &text, double value)
{
    char buffer[400];
    appendChars(text, buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1).ptr);
}

// The exclusion list last made, by the text it was made from: every document of a configuration
// starts from the same text, and an engine lives for one job only.
using ExclusionWords = std::unordered_set<std::u16string_view, FoldedWordHash, FoldedWordEqual>;
struct ExclusionCache {
    std::mutex lock;
    std::u16string source;
    std::shared_ptr<const StringArrayStore> list;
    std::shared_ptr<const ExclusionWords> words;
};

// Equality by bytes: the traits' compare orders unit by unit, many times slower on the long list
// every job compares.
bool sameUnits(std::u16string_view a, std::u16string_view b) noexcept
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0);
}

ExclusionCache &exclusionCache()
{
    static ExclusionCache cache;
    return cache;
}

} // namespace

void DocumentWordsStore::startKeywordCount()
{
    keywordWords = std::make_unique<WordRecordList>();
    keywordWords->owns = false;
    keywordRecords.clear();
    keywordTexts = TextArena();
    keywordIndex.clear();
    // Most pages have some hundreds of distinct words: the index is not rebuilt for each doubling.
    keywordIndex.reserve(kFirstKeywords);
    keywordWordsSorted = true;
    ++keywordCountNumber;
}

WordRecord *DocumentWordsStore::countKeyword(std::u16string_view word, bool lasting)
{
    if (!keywordWords)
        return nullptr;
    WordRecord *&slot = keywordIndex.slotFor(word);
    if (slot) {
        ++slot->count;
        return slot;
    }
    WordRecord &record = keywordRecords.emplace_back(WordRecord{lasting ? word : keywordTexts.keep(word), 1});
    keywordWords->append(&record);
    // The record's word is never changed while the index lives.
    keywordIndex.fill(slot, &record);
    keywordWordsSorted = false;
    return slot;
}

WordRecord *&FoldedRecordIndex::slotFor(std::u16string_view word)
{
    // At most three quarters full, so that a search ends soon at an empty slot.
    if ((used_ + 1) * 4 > slots_.size() * 3)
        grow(std::max<size_t>(slots_.size() * 2, 64));
    return probeSlot(slots_, tableHash(word),
                     [word](const WordRecord *record) { return FoldedWordEqual{}(record->word, word); });
}

void FoldedRecordIndex::reserve(size_t records)
{
    size_t slots = 64;
    while (slots * 3 < records * 4)
        slots *= 2;
    if (slots > slots_.size())
        grow(slots);
}

void FoldedRecordIndex::grow(size_t slots)
{
    std::vector<WordRecord *> old(slots, nullptr);
    old.swap(slots_);
    for (WordRecord *record : old)
        if (record)
            emptySlot(slots_, tableHash(record->word)) = record;
}

WordRecordList *DocumentWordsStore::sortedKeywordWords()
{
    if (keywordWords && !keywordWordsSorted) {
        // No two records are equal ignoring case, so the order is total.
        std::sort(keywordWords->items, keywordWords->items + keywordWords->inarray,
                  [](const WordRecord *a, const WordRecord *b) { return compareTextsNoCase(a->word, b->word) < 0; });
        keywordWordsSorted = true;
    }
    return keywordWords.get();
}

void DocumentWordsStore::buildKeywordExclusions()
{
    ExclusionCache &cache = exclusionCache();
    std::lock_guard guard(cache.lock);
    if (!cache.list || !sameUnits(cache.source, keywordExcludeList.view())) {
        auto list = std::make_shared<StringArrayStore>();
        list->split(keywordExcludeList.getString(), u',',
                    StringArrayStore::kSplitSkipEmpty | StringArrayStore::kSplitCollapse |
                        StringArrayStore::kSplitTrim);
        std::sort(list->items, list->items + list->inarray,
                  [](const StringArrayItem *a, const StringArrayItem *b) { return compareItemsNoCase(a, b) < 0; });
        auto words = std::make_shared<ExclusionWords>();
        for (int32_t i = 0; i < list->inarray; ++i)
            if (const StringArrayItem *item = list->at(static_cast<uint32_t>(i)))
                words->insert(item->text.view());
        cache.source = keywordExcludeList.view();
        cache.list = std::move(list);
        cache.words = std::move(words);
    }
    keywordList = cache.list;
    keywordListWords = cache.words;
}

bool DocumentWordsStore::isKeywordExcluded(const StrStoreW &word) const
{
    if (!keywordList)
        return false;
    // A record's address is its leading string's, so the word compares as a record.
    StringArrayItem **begin = keywordList->items;
    StringArrayItem **end = begin + keywordList->inarray;
    StringArrayItem **at = std::lower_bound(begin, end, &word, [](const StringArrayItem *item, const StrStoreW *k) {
        return compareItemsNoCase(item, k) < 0;
    });
    return at != end && compareItemsNoCase(*at, &word) == 0;
}

void DocumentReports::reportKeywordDensity()
{
    const int32_t total = host.resultObject() ? host.resultObject()->spellWordCounts[2] : 0;
    if (!words.keywordWords || total == 0)
        return;
    WordRecordList &list = *words.keywordWords;
    // The report drops records, and the index's keys view their words.
    words.keywordIndex.clear();

    // 2.
    if (const int32_t hook = host.findUserFunction(u"onKeywordDensityStart"); hook >= 0) {
        host.setStringVariable(u"okds_excludewords", words.keywordExcludeList.view());
        host.runUserFunction(nullptr, StrStoreW(u"onKeywordDensityStart"), hook, ReportHost::kReportHookFlags);
        if (const VariableStore *value = host.findVariable(u"okds_excludewords")) {
            if (value->isString())
                words.keywordExcludeList = value->stringSlot() ? value->stringSlot()->view() : std::u16string_view();
            else if (value->isInt() || value->type() == VariableStore::kDouble) {
                VariableStore number(*value);
                words.keywordExcludeList = number.convertToString(0);
            }
        }
    }
    // 3, 4.
    words.buildKeywordExclusions();
    const int32_t wordHook = host.findUserFunction(u"onKeywordDensityWord");
    if (wordHook >= 0) {
        // The hook meets the words from the last to the first ignoring case.
        words.sortedKeywordWords();
        const StrStoreW wordHookName(u"onKeywordDensityWord");
        for (int32_t i = list.inarray - 1; i >= 0; --i) {
            const WordRecord &record = *list.items[i];
            bool excluded = words.isKeywordExcluded(StrStoreW(record.word));
            if (VariableStore *exclude = host.findOrAddVariable(u"okdw_exclude"))
                exclude->setInt(excluded ? 1 : 0);
            host.setStringVariable(u"okdw_word", record.word);
            host.runUserFunction(nullptr, wordHookName, wordHook, ReportHost::kReportHookFlags);
            excluded = readHookAnswer(host, u"okdw_exclude", -1) != 0;
            if (excluded) {
                words.keywordExcludedTotal += static_cast<int32_t>(record.count);
                list.removeAt(static_cast<uint32_t>(i));
            }
        }
    } else if (words.keywordList && words.keywordList->inarray > 0 && words.keywordListWords) {
        // Without the hook the order does not matter: one look-up in the shared table of the list
        // per word (no table of it made per document), and the excluded records go from the end at once.
        const auto &exclusions = *words.keywordListWords;
        WordRecord **begin = list.items;
        WordRecord **kept = std::partition(begin, begin + list.inarray,
                                           [&](const WordRecord *r) { return !exclusions.contains(r->word); });
        for (WordRecord **at = kept; at < begin + list.inarray; ++at)
            words.keywordExcludedTotal += static_cast<int32_t>((*at)->count);
        list.truncate(static_cast<uint32_t>(kept - begin));
    }
    // 5, 6. Only the words shown need their places: by count, the most first, then by the
    // word ignoring case, an order that leaves no two words level.
    const int32_t limit = host.validatorObject() ? host.validatorObject()->searchEngine.keywordMaxWords : 0;
    const bool limited = limit > 0 && limit < list.inarray;
    const int32_t shown = limited ? limit : list.inarray;
    std::partial_sort(list.items, list.items + shown, list.items + list.inarray,
                      [](const WordRecord *a, const WordRecord *b) { return compareWordCountDescending(a, b) < 0; });

    // 7, 8.
    const bool withCloud = host.jobFlag(VTL_JF_FLAGS, VTL_JOB_RICH_REPORT) && host.option(optflag::kKeywordCloud);
    StrStoreW cloud;
    if (withCloud)
        cloud << u"<p class=\"cloud\">";
    StrStoreW text(u"Keyword density: ");
    if (shown == 0)
        text << u"(no words)";
    const uint32_t largest = shown > 0 ? list.items[0]->count : 0;
    for (int32_t i = 0; i < shown; ++i) {
        const WordRecord &record = *list.items[i];
        if (i > 0)
            text << u", ";
        text << record.word << u" (";
        appendUnsigned(text, record.count);
        text << u"x - ";
        appendOneDecimal(text, record.count * 100.0 / total);
        text << u"%)";
        if (withCloud && i < kCloudWords && largest >= 1) {
            const int size = std::max(90, static_cast<int>(record.count / static_cast<double>(largest) * 300.0));
            StrStoreW escaped;
            escaped.setHtmlEscaped(StrStoreW(record.word), nullptr, 16);
            cloud << u"<span class=\"cloudword\" style=\"font-size: " << size << u"%\">" << escaped << kCloudWordEnd;
        }
    }
    // 9.
    text << u".";
    if (host.option(optflag::kExtendedMessages))
        text << u" Remember: Don't write SEO optimized content. Write for people, which is what search engines want.";
    // 10.
    if (withCloud && host.resultObject()) {
        cloud.replaceLastNoCase(kCloudWordEnd, u"</span>");
        cloud << u"</p>";
        host.resultObject()->keywordDensityText = std::make_unique<StrStoreW>(cloud);
    }
    // 11, 12.
    appendListLimitNotes(text, limit, limited, host.messageLimitReached());
    text << u" " << words.keywordExcludedTotal << (words.keywordExcludedTotal == 1 ? u" word" : u" words")
         << u" excluded.";
    // 13.
    const int32_t msgId = (host.engineWideFlags() & CatalogueEngine::kExtraMessageIds) ? 2019070502 : -1;
    const LocationRecord nowhere;
    host.addMessage(postbits::kCondition | postbits::kForced | postbits::kGroup40, msgId, findingtype::kComment, 21,
                    text, &nowhere);
}

} // namespace vtl
