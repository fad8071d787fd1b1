// The controls of the option pages bound to the working copy, as data: each row names its control,
// the sheet it lives on, the option it reads and writes and how the text converts.
#pragma once

#include "options/OptionSet.h"
#include "platform/forms/WindowUtils.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vtl {

// A number edit: loaded with "%i" ("%u" when unsignedText), applied through the 32-bit integer
// conversion and then clamped; text that is not an integer keeps the value (clampKept: the clamp
// still runs on it). zeroToOne: 0 becomes 1, other values are kept.
struct NumberEditBinding {
    const char16_t *control;
    const char16_t *sheet;
    int32_t &(*option)(OptionSet &options);
    int32_t minimum;
    int32_t maximum;
    bool clampKept = false;
    bool linkChecking = false; // neither loaded nor applied while a link check runs
    bool unsignedText = false;
    bool zeroToOne = false;
};

std::span<const NumberEditBinding> numberEditBindings() noexcept;

enum class TextKind : uint8_t {
    Plain,
    Password,   // shown as "*"
    CommaLines, // a memo whose lines are joined by commas on apply, blank lines leaving no entry
    LinkFilter, // left alone while a link check runs; any change empties the link cache at commit
};

// A text edit (the text copied both ways unchanged) or a memo.
struct TextBinding {
    const char16_t *control;
    const char16_t *sheet;
    StrStoreW &(*option)(OptionSet &options);
    TextKind kind = TextKind::Plain;
};

std::span<const TextBinding> textBindings() noexcept;

// A radio group over some bits of a word: the item whose value equals word & mask is selected
// (none when no item's does); applying with an item selected replaces those bits by its value,
// with none selected leaves them. guarded: neither applied nor run by its click while the
// dialog loads its controls.
struct RadioGroupBinding {
    const char16_t *control;
    const char16_t *sheet;
    const char16_t *caption;
    const char16_t *items[3];
    uint32_t values[3];
    uint32_t *(*word)(OptionSet &options);
    uint32_t mask;
    bool guarded;
};

std::span<const RadioGroupBinding> radioGroupBindings() noexcept;

// A drop-down list filled from a text/value table. The row of the option's value is selected
// (fallback's row for a negative value); applying takes the value of the row whose text equals
// the list's, defaultValue when none does.
struct TableComboBinding {
    const char16_t *control;
    const char16_t *sheet;
    const TextValueRow *table;
    int32_t &(*option)(OptionSet &options);
    int32_t fallback;
    int32_t defaultValue;
    bool linkChecking;       // neither loaded nor applied while a link check runs
    uint32_t firstVisitFlag; // 0: filled at every load; else a stateFlags bit set by the page's first visit
};

std::span<const TableComboBinding> tableComboBindings() noexcept;

// A control enabled at load exactly when the flag word's bits under mask equal required.
struct EnablingBinding {
    const char16_t *control;
    int32_t flagId;
    uint32_t mask;
    uint32_t required;
};

std::span<const EnablingBinding> enablingBindings() noexcept;

// A browse control: a button or label that lets the user pick the file of a text option; the
// chooser starts from the option's value in the working copy (not the edit's unapplied text).
struct BrowseBinding {
    const char16_t *senders[2];
    StrStoreW &(*option)(OptionSet &options);
    const char16_t *edit;
    const char16_t *filter;
    const char16_t *defaultExt;
    const char16_t *title;
    bool ownDialog; // a chooser of its own for each click rather than the dialog's shared one
};

std::span<const BrowseBinding> browseBindings() noexcept;

// The memo's text with each line break (LF or CR LF) made "," and then every ",," made "," until none is left.
std::u16string joinLinesWithCommas(std::u16string_view text);

// The whole text as a decimal 32-bit integer (an optional sign); none otherwise.
std::optional<int32_t> parseInteger32(std::u16string_view text) noexcept;

} // namespace vtl
