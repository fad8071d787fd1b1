#include "core/Exception.h"

#include "core/Utf.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <new>
#include <typeinfo>

namespace vtl {

Exception::Exception(std::u16string message) : message_(std::move(message)), what_(toUtf8(message_)) {}

std::u16string exceptionClassName(const std::exception &e)
{
    if (auto *ve = dynamic_cast<const Exception *>(&e))
        return ve->className();
    if (dynamic_cast<const std::bad_alloc *>(&e))
        return u"EOutOfMemoryError";
    return u"Exception";
}

std::u16string exceptionMessage(const std::exception &e)
{
    if (auto *ve = dynamic_cast<const Exception *>(&e))
        return ve->message();
    return fromUtf8(e.what());
}

void rethrowGuarded(const char16_t *code)
{
    std::u16string text(code);
    text += u": ";
    try {
        throw;
    } catch (const std::exception &e) {
        text += exceptionClassName(e);
        text += u": ";
        text += exceptionMessage(e);
    } catch (...) {
        text += u"Exception: unknown exception";
    }
    throw Exception(std::move(text));
}

void rethrowNamed(const char16_t *code, const std::exception &caught)
{
    const char *mangled = typeid(caught).name();
    int status = 0;
    const std::unique_ptr<char, void (*)(void *)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                            std::free);
    std::u16string text(code);
    text += u": ";
    text += fromUtf8(status == 0 && demangled ? demangled.get() : mangled);
    text += u": ";
    text += exceptionMessage(caught);
    throw Exception(std::move(text));
}

} // namespace vtl
