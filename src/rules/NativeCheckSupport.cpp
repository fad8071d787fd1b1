// Stand-ins until the conventions are built.
#include "rules/NativeCheckSupport.h"

namespace vtl {

ValEngineClass *checkEngine(const InterpreterW &) noexcept { return nullptr; }
bool noError(const ErrorStoreW *) noexcept { return true; }
bool isProgramFlagSet(const InterpreterW &, int32_t) { return true; }
bool isCheckNumberClear(const InterpreterW &) { return true; }
bool optionOn(const InterpreterW &, int32_t, uint32_t) { return false; }
bool isAccessibilityOn(const InterpreterW &) { return false; }
bool isWcag20On(const InterpreterW &) { return false; }
bool isWcag10On(const InterpreterW &) { return false; }
bool isSection508On(const InterpreterW &) { return false; }
bool isMobileOn(const InterpreterW &) { return false; }
bool messageLimitReached(const InterpreterW &) { return false; }
uint32_t docTypeFlags(const InterpreterW &) { return 0; }
bool isHtml5Document(const InterpreterW &) { return false; }
bool hasHtml5Doctype(const InterpreterW &) { return false; }
bool isXhtmlDocument(const InterpreterW &) { return false; }
bool isAmpDocument(const InterpreterW &) { return false; }
int32_t incrementMsgCount(InterpreterW &, std::u16string_view) { return 1; }
bool takeMsgCount(InterpreterW &, std::u16string_view, int32_t) { return true; }
StrStoreW msgCountName(std::u16string_view, std::u16string_view) { return StrStoreW(); }
StrStoreW &appendShownUpTo(StrStoreW &text, int32_t) { return text; }
bool startNumberedText(const InterpreterW &, StrStoreW &, int32_t) { return true; }
StrStoreW &appendQuoted(StrStoreW &text, std::u16string_view) { return text; }
StrStoreW &appendVisitTechnique(StrStoreW &text, std::u16string_view) { return text; }
AccessForm accessForm(const InterpreterW &, int32_t, int32_t olderId, uint32_t) { return {native::kAccess, olderId, native::kWcag20OrGenAccess}; }
int32_t extraMessageId(const InterpreterW &, int32_t) { return -1; }
int32_t postNative(InterpreterW &, ErrorStoreW *, uint32_t, int32_t, uint32_t, int32_t, const StrStoreW &, const LocationRecord *) { return 0; }
int32_t postNative(InterpreterW &, ErrorStoreW *, const AccessForm &, uint32_t, const StrStoreW &, const LocationRecord *) { return 0; }

} // namespace vtl
