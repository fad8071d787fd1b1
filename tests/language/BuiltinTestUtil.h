// Tables of expressions for the built-in tests, and a scope in which the services of later
// subsystems are replaced by test doubles.
#pragma once

#include "InterpreterTestUtil.h"

#include "language/BuiltinServices.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace vtl::test {

struct ValueCase {
    const char16_t *expression;
    const char *expected;
};

// Each expression's value in an interpreter of its own.
inline void expectValues(std::initializer_list<ValueCase> cases)
{
    for (const ValueCase &c : cases) {
        Machine m;
        EXPECT_EQ(m.value(c.expression), c.expected) << u8(c.expression);
    }
}

// Each expression's value in the given interpreter, in order.
inline void expectValuesIn(Machine &m, std::initializer_list<ValueCase> cases)
{
    for (const ValueCase &c : cases)
        EXPECT_EQ(m.value(c.expression), c.expected) << u8(c.expression);
}

// The error each statement leaves, from its start.
struct ErrorCase {
    const char16_t *program;
    const char *start;
};

inline void expectErrors(std::initializer_list<ErrorCase> cases)
{
    for (const ErrorCase &c : cases) {
        Machine m;
        const std::string error = m.run(c.program);
        EXPECT_TRUE(startsWith(error, c.start)) << u8(c.program) << "\n  gave: " << error;
    }
}

// The services as they were are put back when the scope ends.
class ServicesScope {
public:
    ServicesScope() : saved_(builtinServices()) {}
    ~ServicesScope() { builtinServices() = saved_; }
    ServicesScope(const ServicesScope &) = delete;
    ServicesScope &operator=(const ServicesScope &) = delete;
    BuiltinServices *operator->() const noexcept { return &builtinServices(); }

private:
    BuiltinServices saved_;
};

} // namespace vtl::test
