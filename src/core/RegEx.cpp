#include "core/RegEx.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <new>
#include <utility>

namespace vtl {

namespace {

PCRE2_SPTR16 unitsOf(std::u16string_view text) noexcept
{
    // PCRE2 wants a pointer even for an empty text.
    static const char16_t empty[1] = {0};
    return reinterpret_cast<PCRE2_SPTR16>(text.empty() ? empty : text.data());
}

bool isLimit(int rc) noexcept
{
    return rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT;
}

// Machine code counts the match limit its own way, ignores the depth and heap limits and has a
// stack of its own, so it decides a search alone only when it finds no match: the interpreter
// would find none either or run into a limit, and both mean no match. Anything else (a match, a
// limit, its stack exhausted) is searched again by the interpreter; matches are rare.
bool needsInterpreter(int rc, bool jitted) noexcept
{
    return jitted && rc != PCRE2_ERROR_NOMATCH;
}

} // namespace

RegEx::RegEx(RegEx &&other) noexcept
    : code_(std::exchange(other.code_, nullptr)),
      context_(std::exchange(other.context_, nullptr)),
      errorOffset_(other.errorOffset_),
      errorText_(std::move(other.errorText_)),
      spare_(other.spare_.exchange(nullptr)),
      jitted_(std::exchange(other.jitted_, false))
{
}

RegEx &RegEx::operator=(RegEx &&other) noexcept
{
    if (this != &other) {
        release();
        code_ = std::exchange(other.code_, nullptr);
        context_ = std::exchange(other.context_, nullptr);
        errorOffset_ = other.errorOffset_;
        errorText_ = std::move(other.errorText_);
        spare_.store(other.spare_.exchange(nullptr));
        jitted_ = std::exchange(other.jitted_, false);
    }
    return *this;
}

RegEx::~RegEx()
{
    release();
}

void RegEx::release() noexcept
{
    pcre2_code_free(static_cast<pcre2_code *>(code_));
    pcre2_match_context_free(static_cast<pcre2_match_context *>(context_));
    pcre2_match_data_free(static_cast<pcre2_match_data *>(spare_.exchange(nullptr)));
    code_ = nullptr;
    context_ = nullptr;
    jitted_ = false;
}

void RegEx::setError(int code, size_t offset)
{
    errorOffset_ = offset;
    PCRE2_UCHAR16 buffer[256];
    const int n = pcre2_get_error_message(code, buffer, sizeof buffer / sizeof buffer[0]);
    errorText_.assign(reinterpret_cast<const char16_t *>(buffer), n > 0 ? size_t(n) : 0);
}

bool RegEx::compile(std::u16string_view pattern, Options options) noexcept
{
    release();
    errorOffset_ = 0;
    errorText_.clear();
    // Invalid UTF-16 in a subject (a lone surrogate in a document) never matches but does not
    // make the whole search fail.
    uint32_t flags = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
    if (options & kIgnoreCase)
        flags |= PCRE2_CASELESS;
    if (options & kMultiLine)
        flags |= PCRE2_MULTILINE;
    if (options & kSingleLine)
        flags |= PCRE2_DOTALL;
    try {
        int error = 0;
        PCRE2_SIZE offset = 0;
        pcre2_compile_context *compileContext = nullptr;
        if (options & kAnyNewline) {
            compileContext = pcre2_compile_context_create(nullptr);
            if (!compileContext) {
                setError(PCRE2_ERROR_NOMEMORY, 0);
                return false;
            }
            pcre2_set_newline(compileContext, PCRE2_NEWLINE_ANY);
        }
        pcre2_code *code = pcre2_compile(unitsOf(pattern), pattern.size(), flags, &error, &offset, compileContext);
        pcre2_compile_context_free(compileContext);
        if (!code) {
            setError(error, offset);
            return false;
        }
        pcre2_match_context *context = pcre2_match_context_create(nullptr);
        if (!context) {
            pcre2_code_free(code);
            setError(PCRE2_ERROR_NOMEMORY, 0);
            return false;
        }
        pcre2_set_match_limit(context, kMatchLimit);
        pcre2_set_depth_limit(context, kDepthLimit);
        pcre2_set_heap_limit(context, kHeapLimitKiB);
        // Without JIT support or out of executable memory pcre2_match() simply interprets.
        if (options & kManySearches)
            jitted_ = pcre2_jit_compile(code, PCRE2_JIT_COMPLETE) == 0;
        code_ = code;
        context_ = context;
        return true;
    } catch (const std::bad_alloc &) {
        release();
        return false;
    }
}

bool RegEx::search(std::u16string_view subject, size_t start, Match *match) const noexcept
{
    if (!code_ || start > subject.size())
        return false;
    auto *code = static_cast<pcre2_code *>(code_);
    auto *data = static_cast<pcre2_match_data *>(spare_.exchange(nullptr));
    if (!data)
        data = pcre2_match_data_create(1, nullptr);
    if (!data)
        return false;
    auto *context = static_cast<pcre2_match_context *>(context_);
    int rc = pcre2_match(code, unitsOf(subject), subject.size(), start, 0, data, context);
    if (needsInterpreter(rc, jitted_))
        rc = pcre2_match(code, unitsOf(subject), subject.size(), start, PCRE2_NO_JIT, data, context);
    // rc 0 only says that the vector was too small for the groups; the match itself stands.
    const bool found = rc >= 0;
    if (found && match) {
        const PCRE2_SIZE *v = pcre2_get_ovector_pointer(data);
        match->start = v[0];
        match->end = v[1];
    }
    // A search that ran into a limit may have grown the frame buffer a long way; give it back.
    void *expected = nullptr;
    if (isLimit(rc) || !spare_.compare_exchange_strong(expected, data))
        pcre2_match_data_free(data);
    return found;
}

bool RegEx::replaceAll(std::u16string_view subject, std::u16string_view replacement, std::u16string &result,
                       size_t maxLength)
{
    tooLong_ = false;
    if (!code_)
        return false;
    auto *code = static_cast<pcre2_code *>(code_);
    auto *context = static_cast<pcre2_match_context *>(context_);
    uint32_t flags = PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH;
    std::u16string out(subject.size() + replacement.size() + 64, u'\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        PCRE2_SIZE length = out.size();
        const int rc =
            pcre2_substitute(code, unitsOf(subject), subject.size(), 0, flags, nullptr, context, unitsOf(replacement),
                             replacement.size(), reinterpret_cast<PCRE2_UCHAR16 *>(out.data()), &length);
        // With machine code only "nothing replaced" stands; see needsInterpreter().
        if (rc != 0 && needsInterpreter(rc, jitted_) && !(flags & PCRE2_NO_JIT)) {
            flags |= PCRE2_NO_JIT;
            --attempt;
            continue;
        }
        if (rc >= 0) {
            if (length > maxLength) {
                tooLong_ = true;
                return false;
            }
            out.resize(length);
            result = std::move(out);
            return true;
        }
        if (isLimit(rc)) {
            result.assign(subject);
            return true;
        }
        if (rc == PCRE2_ERROR_NOMEMORY && attempt == 0) {
            // The first pass measured the result (terminator included).
            if (length - 1 > maxLength) {
                tooLong_ = true;
                return false;
            }
            out.assign(length, u'\0');
            continue;
        }
        setError(rc, 0);
        return false;
    }
    setError(PCRE2_ERROR_NOMEMORY, 0);
    return false;
}

bool RegEx::isMatch(std::u16string_view subject, std::u16string_view pattern, Options options) noexcept
{
    RegEx re;
    return re.compile(pattern, options) && re.search(subject);
}

} // namespace vtl
