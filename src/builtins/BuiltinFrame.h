// The frame that every validator built-in runs through: nothing once the program holds an
// error, the program-type test, the configuration-load deny test, the argument list read with
// the built-in's own suffix (" for name()"), and the engine the work needs.
#pragma once

#include "core/ErrorStoreW.h"
#include "engine/base/CheckView.h"
#include "language/BuiltinArgs.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

namespace vtl {

namespace builtinframe {
constexpr int32_t kDeniedInConfigurationLoad = 2013070201;
constexpr int32_t kRequiredPointer = 99090501;
} // namespace builtinframe

namespace frame_detail {
// A built-in's name turned into " for name()" by the compiler.
template <size_t N>
struct FixedName {
    consteval FixedName(const char16_t (&name)[N])
    {
        constexpr char16_t kFor[] = u" for ";
        size_t k = 0;
        for (size_t i = 0; i + 1 < std::size(kFor); ++i)
            suffix[k++] = kFor[i];
        for (size_t i = 0; i + 1 < N; ++i)
            suffix[k++] = name[i];
        suffix[k++] = u'(';
        suffix[k++] = u')';
        suffix[k] = u'\0';
    }
    char16_t suffix[N + 7] = {};
};
} // namespace frame_detail

// The ready suffix of a built-in: frameName<u"getTagName"> is " for getTagName()", made once
// at compile time so that a frame copies nothing on its call.
struct FrameName {
    const char16_t *suffix;
};
template <frame_detail::FixedName Name>
inline constexpr FrameName frameName{Name.suffix};

namespace frame_detail {
// Kept in a base that is built before BuiltinArgs, which holds a pointer to the suffix.
// Built on every call, so a usual name is written into a buffer of the frame, not the heap.
struct FrameTexts {
    explicit FrameTexts(const char16_t *name);
    explicit FrameTexts(FrameName name) noexcept : suffix(name.suffix) {}
    FrameTexts(const FrameTexts &) = delete;
    FrameTexts &operator=(const FrameTexts &) = delete;
    // " for getTagName()"; the call text "getTagName()" is its tail.
    const char16_t *suffixText() const noexcept { return suffix; }
    const char16_t *callText() const noexcept { return suffix + 5; }

    ErrorStoreW fallback; // for a program run without an error object of its own

private:
    std::array<char16_t, 64> shortText;
    std::u16string longText;
    const char16_t *suffix = nullptr;
};
} // namespace frame_detail

class BuiltinFrame : private frame_detail::FrameTexts, public BuiltinArgs {
public:
    // name: the built-in's name without parentheses, such as u"getTagName".
    BuiltinFrame(const BuiltinCall &call, const char16_t *name);
    // The usual form, with the suffix made at compile time: frameName<u"getTagName">.
    BuiltinFrame(const BuiltinCall &call, FrameName name) noexcept
        : FrameTexts(name), BuiltinArgs(call, FrameTexts::suffixText()), call_(call)
    {
    }

    // Options of begin().
    static constexpr uint32_t kDenyInConfigurationLoad = 0x1;

    // The frame's steps before the first argument: false when the program already holds an
    // error, when the program type is outside a nonzero mask (2013070200), when the deny test
    // refuses a configuration-load program (2013070201), or when "(" is missing (98012902). The
    // "(" is not read for the built-ins whose "(" the tokenizer removed.
    bool begin(int32_t allowedTypes = 0, uint32_t options = 0);
    // The program-type test alone, for wrappers that repeat it after reading their arguments.
    bool allowedIn(int32_t allowedTypes);
    // The view of the engine the interpreter is bound to; a view of none with 99090501 ("required
    // pointer is nullptr for name()") when it has none.
    CheckView requireEngine();

    // The program's error object (a scratch one when the program has none).
    ErrorStoreW &error() noexcept { return program.error ? *program.error : fallback; }
    // "name()", for error texts that name the built-in.
    const char16_t *callName() const noexcept { return callText(); }
    const char16_t *suffixText() const noexcept { return FrameTexts::suffixText(); }
    const BuiltinCall &builtinCall() const noexcept { return call_; }

private:
    const BuiltinCall &call_;
};

} // namespace vtl
