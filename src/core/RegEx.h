// Perl-compatible regular expressions over UTF-16 text (PCRE2, 16-bit library, UTF mode).
//
// Patterns come from documents and rule programs, so every match runs under a match limit, a
// depth limit and a heap limit; a limit that is hit counts as no match. Nothing here throws:
// a pattern that does not compile is reported through compile()'s result and the error texts.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vtl {

class RegEx {
public:
    // Option set, one bit per option in this order.
    using Options = uint32_t;
    static constexpr Options kIgnoreCase = 0x1; // caseless
    static constexpr Options kMultiLine = 0x2;  // "^" and "$" also at line breaks
    static constexpr Options kSingleLine = 0x4; // "." also matches line breaks
    static constexpr Options kAnyNewline = 0x8; // every Unicode line break is a newline
    // The options a rule-language program may give.
    static constexpr Options kProgramOptions = kIgnoreCase | kMultiLine | kSingleLine;
    // The expression serves many searches: worth compiling to machine code where PCRE2 can.
    // Results are the same with or without it.
    static constexpr Options kManySearches = 0x10;

    static constexpr uint32_t kMatchLimit = 5000000;
    static constexpr uint32_t kDepthLimit = 50000;
    static constexpr uint32_t kHeapLimitKiB = 65536;

    // The span of a match, in UTF-16 units.
    struct Match {
        size_t start = 0;
        size_t end = 0;
    };

    RegEx() noexcept = default;
    RegEx(RegEx &&other) noexcept;
    RegEx &operator=(RegEx &&other) noexcept;
    RegEx(const RegEx &) = delete;
    RegEx &operator=(const RegEx &) = delete;
    ~RegEx();

    // False when the pattern does not compile; errorOffset() and errorText() then say why.
    bool compile(std::u16string_view pattern, Options options) noexcept;
    bool isCompiled() const noexcept { return code_ != nullptr; }
    // Whether searches run as machine code first (kManySearches, where PCRE2 can make it).
    bool isMachineCode() const noexcept { return jitted_; }
    // Offset in the pattern (UTF-16 units) and PCRE's text of the last failure.
    size_t errorOffset() const noexcept { return errorOffset_; }
    const std::u16string &errorText() const noexcept { return errorText_; }

    // Unanchored search from `start`. False for no match, a hit limit, a start beyond the
    // subject or a pattern that did not compile.
    bool search(std::u16string_view subject, size_t start = 0, Match *match = nullptr) const noexcept;

    // Every match replaced; "$1", "${1}" and "${name}" insert groups, "$$" a dollar sign. A hit
    // limit leaves the subject as it is. False (with the error text) for a replacement that
    // refers to a missing group or is otherwise invalid, and for a pattern that did not compile;
    // false with resultTooLong() for a result longer than maxLength units, which is never made.
    bool replaceAll(std::u16string_view subject, std::u16string_view replacement, std::u16string &result,
                    size_t maxLength = SIZE_MAX);
    bool resultTooLong() const noexcept { return tooLong_; }

    // Compiles and searches in one go; false for no match and for any failure.
    static bool isMatch(std::u16string_view subject, std::u16string_view pattern, Options options) noexcept;

private:
    void release() noexcept;
    void setError(int code, size_t offset);

    void *code_ = nullptr;    // pcre2_code_16
    void *context_ = nullptr; // pcre2_match_context_16 holding the limits
    size_t errorOffset_ = 0;
    std::u16string errorText_;
    // A match block kept between searches (pcre2_match_data_16, or null while a search holds
    // it): a fresh block allocates PCRE's frame buffer, and documents run many searches.
    mutable std::atomic<void *> spare_{nullptr};
    bool jitted_ = false;  // machine code made for code_
    bool tooLong_ = false; // the last replaceAll would have made more than its maximum
};

} // namespace vtl
