#include "builtins/BuiltinFrame.h"

#include "engine/base/CheckView.h"
#include "engine/cores/BuiltinCores.h"
#include "language/InterpreterW.h"
#include "language/QzProgramStore.h"
#include "language/Vocabulary.h"

namespace vtl {

namespace {

// Whether the tokenizer drops the "(" of a validator built-in, by kind: asked on every call, so
// the answers are read once.
bool dropsLeftParenthesis(int32_t kind) noexcept
{
    constexpr int32_t kCount = tk::kLastValidatorKind - tk::kFirstValidatorKind + 1;
    static const auto drops = [] {
        std::array<bool, kCount> table{};
        for (int32_t k = 0; k < kCount; ++k)
            table[k] = tokenizeDropsLeftParenthesis(tk::kFirstValidatorKind + k);
        return table;
    }();
    if (kind < tk::kFirstValidatorKind || kind > tk::kLastValidatorKind)
        return tokenizeDropsLeftParenthesis(kind);
    return drops[kind - tk::kFirstValidatorKind];
}

} // namespace

namespace frame_detail {

FrameTexts::FrameTexts(const char16_t *name)
{
    const std::u16string_view called(name ? name : u"");
    constexpr std::u16string_view kFor = u" for ";
    constexpr std::u16string_view kParens = u"()";
    const size_t length = kFor.size() + called.size() + kParens.size();
    char16_t *out = shortText.data();
    if (length >= shortText.size()) {
        longText.resize(length);
        out = longText.data();
    }
    kFor.copy(out, kFor.size());
    called.copy(out + kFor.size(), called.size());
    kParens.copy(out + kFor.size() + called.size(), kParens.size());
    out[length] = u'\0';
    suffix = out;
}

} // namespace frame_detail

BuiltinFrame::BuiltinFrame(const BuiltinCall &call, const char16_t *name)
    : FrameTexts(name), BuiltinArgs(call, FrameTexts::suffixText()), call_(call)
{
}

bool BuiltinFrame::allowedIn(int32_t allowedTypes)
{
    if (failed())
        return false;
    return !allowedTypes || checkProgramType(in, error(), allowedTypes, callText());
}

bool BuiltinFrame::begin(int32_t allowedTypes, uint32_t options)
{
    if (!allowedIn(allowedTypes))
        return false;
    if ((options & kDenyInConfigurationLoad) && (in.programType & progtype::kConfigurationLoad)) {
        error().setf(builtinframe::kDeniedInConfigurationLoad,
                     u"cannot do this or use this function in this program type: %s", callText());
        return false;
    }
    if (dropsLeftParenthesis(call_.token.kind))
        return true;
    return open();
}

CheckView BuiltinFrame::requireEngine()
{
    if (failed())
        return CheckView();
    const CheckView engine = CheckView::of(in);
    if (!engine) {
        const std::u16string text = u"required pointer is nullptr for " + std::u16string(callText());
        error().set(builtinframe::kRequiredPointer, text.c_str());
    }
    return engine;
}

} // namespace vtl
