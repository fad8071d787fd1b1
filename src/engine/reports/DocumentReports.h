// The reports of a checked document and what they are made from: the words spell-checked and
// counted as the document is read, the links table, the closing findings, the program messages
// and the validation log. The engine owns one and is its ReportHost.
#pragma once

#include "core/StrStoreW.h"
#include "core/StringArrayStore.h"
#include "engine/base/LinkRecords.h"
#include "engine/reports/WordReports.h"
#include "platform/spelling/SpellingService.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace vtl {

class InterpreterW;
class ReportHost;

class DocumentReports {
public:
    // Flags of spellCheckText: the markup of a comment; no character references decoded; an
    // attribute or style value.
    static constexpr uint32_t kSpellComment = 0x4;
    static constexpr uint32_t kSpellNoDecode = 0x8;
    static constexpr uint32_t kSpellValue = 0x20;
    // The product's own dictionaries, added after a program's names.
    static constexpr char16_t kProductDictionary[] = u"vantrelhtml.adm";
    static constexpr char16_t kAddedWordsDictionary[] = u"TSORAdd.adm";

    explicit DocumentReports(ReportHost &host) noexcept : host(host) {}
    DocumentReports(const DocumentReports &) = delete;
    DocumentReports &operator=(const DocumentReports &) = delete;

    // --- The closing findings (DocumentReports_summary.cpp, _endnotes.cpp), once per validation
    void printValidationSummary(uint32_t summaryFlags);
    void postDocumentEndNotes();
    void reportSkipLinks();
    void reportUnusedInlineCss();
    void reportVendorSpecificCss();
    // A program message (a tip, a note of the checker itself) at most once per job, unless it
    // is the own-text number 226 (DocumentReports_programmessages.cpp).
    void printProgramMessage(int32_t number, const char16_t *text, int32_t msgId);
    // The validation log's entry of the document; false when the log file could not be
    // written (DocumentReports_log.cpp).
    bool appendLogEntry();

    // --- The word reports (DocumentReports_wordreports.cpp, _keywords.cpp)
    void reportMisspelledWords();
    void reportRepeatedWords();
    void reportKeywordDensity();

    // --- Spelling as the document is read (DocumentReports_spelling.cpp)
    // The number of misspelled words found in the text.
    int32_t spellCheckText(const StrStoreW &text, uint32_t flags);
    // The text gathered for spelling is checked now.
    void flushSpellingText();
    // Empties the pending ignore list, suspending spelling until a name is added.
    void clearSpellIgnoreWords();
    void addSpellIgnoreWord(std::u16string_view word);
    // An element that saved an ignore-words list has closed: that list becomes current again.
    void restoreSpellIgnoreWords(int32_t savedIndex);
    // The pending text is spelled with the set in force; the set is saved (once per validation as
    // the first set, once per element for its end) and the list emptied, suspending spelling.
    void resetSpellDictionaries();
    // Adds a dictionary file name to the list (once, ignoring case); false for an empty name or
    // one that could name a file outside the dictionary folders.
    bool addSpellDictionary(std::u16string_view name);
    // After a reset: the English dictionaries of the first set again, else "american.adm".
    void restoreEnglishSpellDictionaries();
    // The job's word test asks these dictionaries from now on (the engine-wide list is left as
    // it is).
    void syncSpellIgnoreWords(const StringArrayStore &words);

    // --- The links table (LinksTable.cpp)
    // 0 recorded or updated, 1 no link, 2 a link with a server-side placeholder, 4 an update
    // that found no row.
    int addLink(AddLinkArgsClass &args);
    // The record's value: 1 none or not a string or array; a string's addLink result; 3 once
    // every element of an array was added.
    int addLinkValue(AddLinkArgsClass &args);
    // The first row of the link not yet updated (flag kUpdateFragment: of "#" + link); -1.
    int32_t findLinkRow(std::u16string_view link, uint32_t flags);
    // The table's row index, read again unless it still mirrors the links column and holds the
    // rows of the link looked up (a fragment, "#...", or any other).
    LinksTableClass::RowIndex &readLinkRows(LinksTableClass &table, bool fragment);
    // The nine columns, each an array variable; null without an interpreter.
    LinksTableClass *linksColumns();
    // Upper-case letters in a link's host or scheme, posted up to three times each.
    void checkLinkLetterCase(const AddLinkArgsClass &args, std::u16string_view link);

    // The words collected for spelling and keyword density.
    DocumentWordsStore words;
    // The dictionaries the job's word test asks since the last sync; null: the engine-wide list.
    std::unique_ptr<StringArrayStore> spellDictionariesInForce;
    // Its names, as the word test takes them; null with it.
    SpellDictionaryNames spellDictionaryNames;

private:
    ReportHost &host;
};

// An engine value by number (getValueInt); 0 without an interpreter.
int32_t readEngineValue(InterpreterW *interpreter, int32_t number);

} // namespace vtl
