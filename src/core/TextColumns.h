// Columns as editors and the GNU tools count them: from 1, a tab to the next tab stop (every 8),
// and each character as wide as a terminal shows it. The engine's own places count UTF-16 units.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vtl {

constexpr int32_t kTabStopWidth = 8;

// The columns a code point takes outside a tab: 2 for wide and full-width characters (East Asian
// Width W or F), 0 for combining and enclosing marks (Mn, Me), format characters (Cf, but the
// soft hyphen) and the medial vowels and final consonants of Hangul Jamo, 2 for a C0 control or
// DEL (shown as ^X), 4 for a C1 control (shown as <80>), 1 for anything else.
int32_t displayWidth(char32_t c) noexcept;

// The GNU column of the unit `unit` (from 1) of a line; a unit past the line's end counts one
// column each. A place inside a surrogate pair is that of its first half.
int32_t displayColumn(std::u16string_view line, int32_t unit) noexcept;

// displayColumn for many places of one document. The line last asked about keeps a column every
// few hundred units, so that any number of places on a long line cost one pass over it and a
// short walk each, in whatever order they come.
class DisplayColumns {
public:
    // The line's number identifies it between calls.
    int32_t columnOf(int32_t lineNumber, std::u16string_view line, int32_t unit);

private:
    struct Mark {
        size_t unit;
        int32_t column;
    };
    int32_t lineNumber_ = 0;
    std::vector<Mark> marks_;
};

} // namespace vtl
