// Spell-checking of the document's text word by word: misspelled words, words written twice in a
// row and the words counted for keyword density are collected here and reported at the end. The
// job's own ignore lists (dictionary names set by configuration programs for an element) decide
// which dictionaries the word test asks; the engine-wide list of main dictionaries is never
// changed by a job.
#include "engine/reports/DocumentReports.h"
#include "engine/reports/ReportHost.h"

#include "core/CharClass.h"
#include "engine/base/EngineFlags.h"
#include "engine/base/StructureStoreW.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/reports/WordReports.h"
#include "messages/ResultClass.h"
#include "options/OptionSet.h"
#include "platform/text/CharacterReferences.h"
#include "platform/settings/EngineContext.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vtl {

namespace {

// Words longer than this are neither checked nor counted.
constexpr int kMaxWordLength = 99;

bool hasLetter(std::u16string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char16_t c) { return cc::isLetter(c); });
}

// A word of prose, which a dictionary can judge: not a name with digits ("Q4", "float64", "v2"),
// an address ("kit.svelte.dev", "me@example.org") or a dotted name ("Node.js", "java.lang.Object").
bool isProseWord(std::u16string_view word)
{
    for (size_t i = 0; i < word.size(); ++i) {
        const char16_t c = word[i];
        if ((c >= u'0' && c <= u'9') || c == u'@' || (c == u'.' && i + 1 < word.size()))
            return false;
    }
    return true;
}

std::u16string_view skipHtmlSpace(std::u16string_view text)
{
    while (!text.empty() && cc::isHtmlSpace(text.front()))
        text.remove_prefix(1);
    return text;
}

// A comment's markup that is never spell-checked: a server-side include, a conditional comment, a
// DOCTYPE; and, unless asked for, a comment whose text begins with "#".
bool isSkippedComment(std::u16string_view markup, bool hashCommentsToo)
{
    markup = skipHtmlSpace(markup);
    if (markup.starts_with(u"!--#") || markup.starts_with(u"!--[if ") || cc::startsWithNoCase(markup, u"!DOCTYPE "))
        return true;
    if (hashCommentsToo || !markup.starts_with(u"!"))
        return false;
    markup = skipHtmlSpace(markup.substr(1));
    if (markup.starts_with(u"--"))
        markup = skipHtmlSpace(markup.substr(2));
    return markup.starts_with(u"#");
}

} // namespace

bool isInlineSpellingName(std::u16string_view name) noexcept
{
    // Asked at every element's end: the length rules most names out before any compare.
    switch (name.size()) {
    case 1: {
        const char16_t c = cc::asciiLower(name.front());
        return c == u'b' || c == u'i' || c == u'u';
    }
    case 2: return cc::equalsNoCase(name, u"em");
    case 3: return cc::equalsNoCase(name, u"big");
    case 4: return cc::equalsNoCase(name, u"font") || cc::equalsNoCase(name, u"span");
    case 5: return cc::equalsNoCase(name, u"small");
    case 6: return cc::equalsNoCase(name, u"strong");
    default: return false;
    }
}

bool isCodeTextName(std::u16string_view name) noexcept
{
    switch (name.size()) {
    case 2: return cc::equalsNoCase(name, u"tt");
    case 3: return cc::equalsNoCase(name, u"kbd") || cc::equalsNoCase(name, u"var") || cc::equalsNoCase(name, u"pre");
    case 4: return cc::equalsNoCase(name, u"code") || cc::equalsNoCase(name, u"samp");
    default: return false;
    }
}

bool isCodeClassName(std::u16string_view name) noexcept
{
    // What documentation generators and highlighters put around code: Sphinx, DocBook, pandoc,
    // highlight.js and Prism, rustdoc, Doxygen and javadoc.
    static constexpr std::u16string_view kNames[] = {u"pre",
                                                     u"literal",
                                                     u"sig",
                                                     u"sig-name",
                                                     u"sig-prename",
                                                     u"sig-param",
                                                     u"descname",
                                                     u"descclassname",
                                                     u"highlight",
                                                     u"literal-block",
                                                     u"doctest",
                                                     u"command",
                                                     u"function",
                                                     u"varname",
                                                     u"filename",
                                                     u"parameter",
                                                     u"structname",
                                                     u"structfield",
                                                     u"symbol",
                                                     u"envar",
                                                     u"classname",
                                                     u"methodname",
                                                     u"computeroutput",
                                                     u"userinput",
                                                     u"programlisting",
                                                     u"screen",
                                                     u"synopsis",
                                                     u"replaceable",
                                                     u"sgmltag",
                                                     u"systemitem",
                                                     u"token",
                                                     u"sourcecode",
                                                     u"hljs",
                                                     u"code",
                                                     u"code-header",
                                                     u"memname",
                                                     u"memproto",
                                                     u"fragment",
                                                     u"member-signature",
                                                     u"type-signature",
                                                     u"element-name"};
    for (const std::u16string_view known : kNames)
        if (cc::equalsNoCase(name, known))
            return true;
    for (const std::u16string_view stem : {u"language-", u"lang-", u"hljs-", u"highlight-"})
        if (cc::startsWithNoCase(name, stem))
            return true;
    return false;
}

bool isCodeClassList(std::u16string_view classes) noexcept
{
    size_t at = 0;
    while (at < classes.size()) {
        while (at < classes.size() && cc::isHtmlSpace(classes[at]))
            ++at;
        size_t end = at;
        while (end < classes.size() && !cc::isHtmlSpace(classes[end]))
            ++end;
        if (end > at && isCodeClassName(classes.substr(at, end - at)))
            return true;
        at = end;
    }
    return false;
}

bool isSignatureId(std::u16string_view id) noexcept
{
    // A documented name as generators make its anchor: "django.db.models.Field", "std::vec".
    if (id.find(u"::") != std::u16string_view::npos)
        return true;
    const size_t dot = id.find(u'.');
    return dot != std::u16string_view::npos && dot > 0 && dot + 1 < id.size() && cc::isLetter(id[dot + 1]);
}

namespace {

// An attribute's value as written, without its quotes.
std::u16string_view unquotedValue(const AttNodeClass &node)
{
    std::u16string_view value = node.valueAsWritten.view();
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

bool isWordUnit(char16_t c) noexcept
{
    return cc::isLetter(c) || (c >= u'0' && c <= u'9');
}

bool isLowerAscii(char16_t c) noexcept
{
    return c >= u'a' && c <= u'z';
}

bool isUpperAscii(char16_t c) noexcept
{
    return c >= u'A' && c <= u'Z';
}

// Text that is code by its shape: camelCase, snake_case, a dotted name, "::" or a call "f(".
bool isCodeShaped(std::u16string_view token) noexcept
{
    if (token.find(u"::") != std::u16string_view::npos || token.find(u"()") != std::u16string_view::npos)
        return true;
    for (size_t i = 1; i + 1 < token.size(); ++i) {
        const char16_t c = token[i];
        if ((c == u'_' || c == u'.' || c == u'(') && isWordUnit(token[i - 1]) &&
            (c == u'(' || isWordUnit(token[i + 1])))
            return true;
    }
    for (size_t i = 1; i < token.size(); ++i)
        if (isLowerAscii(token[i - 1]) && isUpperAscii(token[i]))
            return true;
    return false;
}

} // namespace

bool isCodeMarkup(AttNodeListClass &attributes)
{
    if (const int32_t n = attributes.findAttByName(u"class"); n > 0)
        if (const AttNodeClass *a = attributes.attribute(n); a && isCodeClassList(unquotedValue(*a)))
            return true;
    if (!cc::equalsNoCase(attributes.getAt(0)->name.view(), u"dt"))
        return false;
    const int32_t n = attributes.findAttByName(u"id");
    const AttNodeClass *id = n > 0 ? attributes.attribute(n) : nullptr;
    return id && isSignatureId(unquotedValue(*id));
}

bool maskCodeShapedWords(std::u16string_view text, std::u16string &out)
{
    bool masked = false;
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && cc::isHtmlSpace(text[at]))
            ++at;
        size_t end = at;
        // Only a token with one of these can be code-shaped: most words of prose are passed over.
        bool marks = false;
        for (; end < text.size() && !cc::isHtmlSpace(text[end]); ++end) {
            const char16_t c = text[end];
            marks |= c == u':' || c == u'(' || c == u'_' || c == u'.' || (end > at && isUpperAscii(c));
        }
        if (marks && isCodeShaped(text.substr(at, end - at))) {
            if (!masked)
                out.assign(text);
            masked = true;
            // Not letters, so no word; not white space, so no repeated word across it either.
            for (size_t i = at; i < end; ++i)
                out[i] = u'*';
        }
        at = end;
    }
    return masked;
}

int32_t DocumentReports::spellCheckText(const StrStoreW &text, uint32_t flags)
{
    // 1.
    const bool misspelling = words.misspelledWords && host.option(optflag::kSpellingMessage) &&
                             !(host.engineState() & enginestate::kSpellIgnoreListActive) &&
                             host.ignoredSpellingSections() == 0;
    if (!misspelling && !words.keywordWords)
        return 0;
    // 2. A list set since the last text takes effect with the first text that has a letter.
    if (words.ignoredWords) {
        if (!hasLetter(text.view()))
            return 0;
        syncSpellIgnoreWords(*words.ignoredWords);
        words.ignoredWords.reset();
    }
    // 4.
    const StrStoreW *source = &text;
    if (!(flags & kSpellNoDecode) && text.view().find(u'&') != std::u16string_view::npos) {
        words.spellScratch = text;
        decodeCharacterReferences(words.spellScratch, 0);
        source = &words.spellScratch;
    }
    // Identifiers written in prose are code, not words.
    if (std::u16string &shaped = words.spellMasked; maskCodeShapedWords(source->view(), shaped)) {
        words.spellScratch = std::u16string_view(shaped);
        source = &words.spellScratch;
    }
    // 5, 6.
    const bool comment = flags & kSpellComment;
    const bool value = flags & kSpellValue;
    if (comment || value) {
        if (!misspelling)
            return 0;
        if (comment && (!host.option(optflag::kSpellingInComments) ||
                        isSkippedComment(text.view(), host.option(optflag::kSpellingInHashComments))))
            return 0;
        if (value && !host.option(optflag::kSpellingInCssComments))
            return 0;
    }
    // 7.
    const bool density = !comment && !value && words.keywordWords;
    const bool repeats = !comment && !value && words.repeatedWords;
    if (!density && !misspelling)
        return 0;

    EngineContext *speller = host.jobContext() ? host.jobContext() : engineContext();
    if (!speller)
        return 0;
    int32_t *counts = host.resultObject() ? host.resultObject()->spellWordCounts : nullptr;

    // A host that checks spelling itself is asked about every word; the service's verdicts are
    // kept in the log.
    MisspelledWordLog *log = misspelling ? words.misspelledWords.get() : nullptr;
    const EngineContext *global = engineContext();
    const bool hostSpells = speller->hostSpellCallbackAnsi || speller->hostSpellCallbackWide ||
                            (global && (global->hostSpellCallbackAnsi || global->hostSpellCallbackWide));
    const bool keepVerdicts = log && !hostSpells;
    if (keepVerdicts)
        log->useDictionaries(spellDictionaryNames);

    // 3, 8.
    int32_t found = 0;
    // A word is read in place, valid until the next one is asked for; the word before it is kept
    // here, no longer than a word that is checked.
    char16_t previousUnits[kMaxWordLength];
    std::u16string_view previous;
    // A host's word may not outlive the host's next call, so it is copied first.
    std::u16string hostWord;
    speller->startSpellingText(source->view(), repeats ? 0x2 : 0);
    for (const char16_t *next = speller->nextSpellingWord(); next && *next; next = speller->nextSpellingWord()) {
        if (hostSpells) {
            hostWord.assign(next);
            next = hostWord.c_str();
        }
        const std::u16string_view word(next);
        if (word.size() > kMaxWordLength || (value && cc::equalsNoCase(word, u"monospace")))
            continue;
        MisspelledWordLog::Entry *entry = nullptr;
        if (misspelling && isProseWord(word)) {
            if (counts) {
                ++counts[0];
                if (comment || value)
                    ++counts[1];
            }
            entry = keepVerdicts ? log->entry(word) : nullptr;
            int32_t verdict;
            if (entry && log->hasVerdict(*entry)) {
                verdict = entry->second.verdict;
            } else {
                verdict = speller->checkSpelling(word, spellDictionaryNames);
                if (entry)
                    log->setVerdict(*entry, verdict);
            }
            if (verdict == 0 &&
                !(host.spellIgnoreWordList() &&
                  host.spellIgnoreWordList()->contains(next, StringArrayStore::kContainsCaseSensitive))) {
                if (entry)
                    log->add(*entry);
                else
                    words.misspelledWords->add(word);
                ++found;
            }
        }
        if (density) {
            if (counts)
                ++counts[2];
            // The log's entry remembers the word's record, sparing the keyword index a look-up.
            MisspelledWordLog::WordFacts *facts = entry ? &entry->second : nullptr;
            if (facts && facts->keyword && facts->keywordCount == words.keywordCountNumber) {
                ++facts->keyword->count;
            } else if (WordRecord *record = words.countKeyword(entry ? entry->first : word, entry != nullptr); facts) {
                facts->keyword = record;
                facts->keywordCount = words.keywordCountNumber;
            }
        }
        if (!repeats)
            continue;
        if (!previous.empty() && cc::equalsNoCase(word, previous) && speller->spellingWordCount(false) == 0 &&
            speller->spellingWordCount(true) == 0 && cc::isLetter(word.front()) &&
            !words.repeatedWords->contains(next, 0)) {
            const StrStoreW repeated(word);
            if (!(host.validatorObject() && host.validatorObject()->validator.isRepeatedWordAllowed(repeated)))
                words.repeatedWords->add(repeated, StringArrayStore::kAppend);
        }
        std::copy(word.begin(), word.end(), previousUnits);
        previous = std::u16string_view(previousUnits, word.size());
    }
    return found;
}

void DocumentReports::flushSpellingText()
{
    StrStoreW &pending = words.pendingSpellText;
    if (pending.isEmpty())
        return;
    spellCheckText(pending, 0);
    pending.clear();
}

void DocumentReports::clearSpellIgnoreWords()
{
    if (words.ignoredWords)
        words.ignoredWords->clear();
    else
        words.ignoredWords = std::make_unique<StringArrayStore>();
    host.setEngineStateBits(enginestate::kSpellIgnoreListActive);
}

void DocumentReports::addSpellIgnoreWord(std::u16string_view word)
{
    if (!words.ignoredWords)
        words.ignoredWords = std::make_unique<StringArrayStore>();
    words.ignoredWords->add(StrStoreW(word), StringArrayStore::kAppend | StringArrayStore::kUnique);
    if (host.engineState() & enginestate::kSpellIgnoreListActive) {
        // What was written while spelling was suspended stays unchecked.
        words.pendingSpellText.clear();
        host.clearEngineStateBits(enginestate::kSpellIgnoreListActive);
    }
}

void DocumentReports::restoreSpellIgnoreWords(int32_t savedIndex)
{
    auto &spellIgnoreLists = host.spellIgnoreListStack();
    if (!spellIgnoreLists || savedIndex < 0 || savedIndex >= spellIgnoreLists->inarray)
        return;
    StringArrayStore *saved = spellIgnoreLists->at(static_cast<uint32_t>(savedIndex));
    if (!saved)
        return;
    // The element's text is checked against the element's own list.
    flushSpellingText();
    if (saved->inarray == 0)
        host.setEngineStateBits(enginestate::kSpellIgnoreListActive);
    else
        host.clearEngineStateBits(enginestate::kSpellIgnoreListActive);
    spellIgnoreLists->items[savedIndex] = nullptr;
    words.ignoredWords.reset(saved);
}

void DocumentReports::resetSpellDictionaries()
{
    auto &spellIgnoreLists = host.spellIgnoreListStack();
    // 1. What was written so far is spelled with the set it stands under.
    flushSpellingText();
    // 2. The set in force: the list a program set, else the one the job's word test asks, else
    // the engine-wide one (never changed by a job).
    std::unique_ptr<StringArrayStore> current;
    if (words.ignoredWords) {
        current = std::make_unique<StringArrayStore>(*words.ignoredWords);
    } else if (spellDictionariesInForce) {
        current = std::make_unique<StringArrayStore>(*spellDictionariesInForce);
    } else {
        current = std::make_unique<StringArrayStore>();
        if (EngineContext *context = host.jobContext() ? host.jobContext() : engineContext())
            for (const std::u16string &name : context->mainDictionaryNames())
                current->add(name.c_str(), StringArrayStore::kAppend | StringArrayStore::kNoMaximum);
    }
    // 3. The first set of the validation comes back at its end.
    if (!spellIgnoreLists) {
        spellIgnoreLists = std::make_unique<PointerArrayManagerT<StringArrayStore>>();
        spellIgnoreLists->append(new StringArrayStore(*current));
    }
    // 4.
    clearSpellIgnoreWords();
    // 5. Saved once per element; its end restores it.
    QzNodeClassW *node = host.lastAddedElementNode();
    ElementDataW *data = node ? node->element() : nullptr;
    if (data && data->tagName() && data->savedWordList() == -1)
        data->setSavedWordList(spellIgnoreLists->append(current.release()));
}

bool DocumentReports::addSpellDictionary(std::u16string_view name)
{
    // A name from a document's lang attribute must stay a file name inside the dictionary folders.
    if (name.empty() || name.find_first_of(std::u16string_view(u"/\\\0", 3)) != std::u16string_view::npos ||
        name.find(u"..") != std::u16string_view::npos)
        return false;
    addSpellIgnoreWord(name);
    return true;
}

void DocumentReports::restoreEnglishSpellDictionaries()
{
    const auto &spellIgnoreLists = host.spellIgnoreListStack();
    const StringArrayStore *first =
        spellIgnoreLists && spellIgnoreLists->inarray > 0 ? spellIgnoreLists->at(0) : nullptr;
    if (!first) {
        addSpellDictionary(u"american.adm");
        addSpellDictionary(u"TSOREnglish.adm");
        return;
    }
    auto held = [first](const char16_t *name) { return first->contains(name, 0) != 0; };
    bool english = false;
    for (const char16_t *name : {u"american.adm", u"aussie.adm", u"british.adm"})
        if (held(name)) {
            addSpellDictionary(name);
            english = true;
        }
    for (const char16_t *name : {kProductDictionary, kAddedWordsDictionary})
        if (held(name))
            addSpellDictionary(name);
    if (!english)
        addSpellDictionary(u"american.adm");
    if (!english || held(u"TSOREnglish.adm"))
        addSpellDictionary(u"TSOREnglish.adm");
}

void DocumentReports::syncSpellIgnoreWords(const StringArrayStore &words)
{
    if (&words == spellDictionariesInForce.get())
        return;
    spellDictionariesInForce = std::make_unique<StringArrayStore>(words);
    // The names as the word test takes them, made once per set rather than per text.
    auto names = std::make_shared<std::vector<std::u16string>>();
    for (int32_t i = 0; i < spellDictionariesInForce->inarray; ++i)
        if (const StringArrayItem *item = spellDictionariesInForce->at(static_cast<uint32_t>(i)))
            names->emplace_back(item->text.view());
    spellDictionaryNames = std::move(names);
}

} // namespace vtl
