// Engine-wide objects behind the spelling, cookie and help exports: the spell checker, the word
// reader, the cookie jar and the browser path. They belong with the engine state: made on first
// use and released at detach (releaseEngineServices).
#pragma once

#include "core/StrStoreW.h"
#include "platform/spelling/SpellingService.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vtl {

class CookieJar;
class SpellingService;
class SpellWordReader;

// The engine's spell checker; null until initSpellChecker makes it.
SpellingService *spellChecker() noexcept;

// Without flag 1: 0, nothing done. With it: 2 when the host checks spelling itself (a spell
// checker of the engine is dropped), 1 when the spell checker exists, 0 when it was made now,
// -1 when it could not be made (reported with the function name "Initialize").
int32_t initSpellChecker(uint32_t flags);
// The spelling setup (31000): makes the spell checker, then asks the host's callback for its
// setup, or saves the checker's configuration when no callback is set. Raises a ValueError when
// the checker cannot be made.
void setUpSpellChecker();

// The spell checker's own configuration (its list of main dictionaries and its ignore rules) in
// the settings store, per user: read when it is made, written by the spelling setup. Without
// stored values the defaults hold.
void loadSpellCheckerConfiguration(SpellingService &checker);
void saveSpellCheckerConfiguration(const SpellingService &checker);

// The spelling exports' work, shared with the jobs: a word's verdict (32000; dictionaries, when
// given, stand for the main list), reading a text (32001), its next word (31001) and the counts
// of the word just read (31002, or 31003 for hyphens). Host callbacks are asked when set.
int32_t checkSpellingWord(const char16_t *word, uint32_t flags, const SpellDictionaryNames &dictionaries);
int32_t startReadingSpellingText(const char16_t *text, uint32_t flags);
// The same for a text that is not null-terminated; it ends at its first null, as a C string
// would.
int32_t checkSpellingWord(std::u16string_view word, uint32_t flags, const SpellDictionaryNames &dictionaries);
int32_t startReadingSpellingText(std::u16string_view text, uint32_t flags);
// The main dictionaries as the exports list them: the count (31005), then each name (46000).
std::vector<std::u16string> mainDictionaryNames();
const char16_t *nextWordToSpell();
intptr_t spelledWordCount(bool hyphens);

// The one word reader of the spelling exports.
SpellWordReader &spellWordReader();
// The text that VTLSpellCheck3W hands out; valid until its next call.
StrStoreW &dictionaryNameText();

// The cookies that the host gives the link checker.
CookieJar &cookieJar();
// Forgets every cookie; failures are not reported.
void clearAllCookies() noexcept;

// The built-ins of the rule language that act on the engine as a whole: stopping the link
// check, resetting the link cache and forgetting the cookies.
void installEngineWideBuiltinServices();

// The web browser program: the first entry of $BROWSER when it is a plain program name or
// path; empty when there is none. Looked up once.
const StrStoreW &findBrowserPath();

// The shipped data: share/vantrel of the program folder, the one above the engine's lib/.
std::string shippedDataFolder();

// Detach: frees the spell checker, the word reader, the cookies and the browser path.
void releaseEngineServices() noexcept;

} // namespace vtl
