// Sentences that many findings share, by number, so that the same sentence reads the same
// everywhere: the type names, the notes on how often a finding is shown, CSS-level and
// browser-support notes and the quoting rules for attribute values.
#pragma once

namespace vtl {

namespace phrase {
constexpr int kError = 1;
constexpr int kWarning = 2;
constexpr int kComment = 3;
constexpr int kMessage = 4;
constexpr int kShownUpTo3Times = 6;
constexpr int kShownUpTo5Times = 7;
constexpr int kShownUpTo10Times = 8;
constexpr int kShownOnlyOnce = 10;
constexpr int kLastTimeShown = 19;
constexpr int kEmptyElementTagAdvice = 20;
constexpr int kCount = 27;

// The notes on how often a finding is shown, which the compiled-in checks also write directly.
inline constexpr char16_t kShownUpTo3TimesText[] = u"This message is displayed up to 3 times.";
inline constexpr char16_t kShownUpTo5TimesText[] = u"This message is displayed up to 5 times.";
inline constexpr char16_t kShownUpTo10TimesText[] = u"This message is displayed up to 10 times.";
inline constexpr char16_t kShownOnlyOnceText[] = u"This message is displayed only once.";
inline constexpr char16_t kLastTimeShownText[] = u"This is the last time this message will be displayed.";
} // namespace phrase

// The text of entry 1 to 26; null for entry 0 (it has none) and for any other number.
const char16_t *messagePhrase(int number) noexcept;

} // namespace vtl
