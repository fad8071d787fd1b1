#include "builtins/BuiltinFrame.h"

#include "engine/BuiltinCores.h"
#include "language/InterpreterW.h"
#include "language/QzProgramStore.h"

namespace vtl {

namespace frame_detail {

FrameTexts::FrameTexts(const char16_t *name) : callText(name), suffix(u" for ")
{
    callText += u"()";
    suffix += callText;
}

} // namespace frame_detail

BuiltinFrame::BuiltinFrame(const BuiltinCall &call, const char16_t *name)
    : FrameTexts(name), BuiltinArgs(call, suffix.c_str()), call_(call)
{
}

bool BuiltinFrame::allowedIn(int32_t allowedTypes)
{
    if (failed())
        return false;
    return !allowedTypes || checkProgramType(in, error(), allowedTypes, callText.c_str());
}

bool BuiltinFrame::begin(int32_t allowedTypes, uint32_t options)
{
    if (!allowedIn(allowedTypes))
        return false;
    if ((options & kDenyInConfigurationLoad) && (in.programType & progtype::kConfigurationLoad)) {
        error().setf(builtinframe::kDeniedInConfigurationLoad,
                     u"cannot do this or use this function in this program type: %s", callText.c_str());
        return false;
    }
    if (tokenizeDropsLeftParenthesis(call_.token.kind))
        return true;
    return open();
}

ValEngineClass *BuiltinFrame::requireEngine()
{
    if (failed())
        return nullptr;
    ValEngineClass *engine = boundEngine(in);
    if (!engine) {
        const std::u16string text = u"required pointer is nullptr for " + callText;
        error().set(builtinframe::kRequiredPointer, text.c_str());
    }
    return engine;
}

} // namespace vtl
