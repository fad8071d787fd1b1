// The engine's exception types: a class name and a wide message.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace vtl {

class Exception : public std::exception {
public:
    explicit Exception(std::u16string message);
    explicit Exception(std::u16string_view message) : Exception(std::u16string(message)) {}
    explicit Exception(const char16_t *message) : Exception(std::u16string(message ? message : u"")) {}

    virtual const char16_t *className() const noexcept { return u"Exception"; }
    const std::u16string &message() const noexcept { return message_; }
    // UTF-8 form of the message, for std::exception handlers.
    const char *what() const noexcept override { return what_.c_str(); }

private:
    std::u16string message_;
    std::string what_;
};

// A heap block could not be obtained.
class EOutOfMemoryError : public Exception {
public:
    using Exception::Exception;
    const char16_t *className() const noexcept override { return u"EOutOfMemoryError"; }
};

// Class name and message of any exception, for reports that print "Class: message".
std::u16string exceptionClassName(const std::exception &e);
std::u16string exceptionMessage(const std::exception &e);

// Runs a guarded operation: any exception raised inside becomes a plain Exception whose text is
// "<code>: <class>: <message>". Guards nest, so callers keep only the text.
[[noreturn]] void rethrowGuarded(const char16_t *code);
// Raises an Exception "<code>: <class>: <message>" for a caught one, the class named as the
// compiler spells its type ("vtl::EOutOfMemoryError").
[[noreturn]] void rethrowNamed(const char16_t *code, const std::exception &caught);

} // namespace vtl
