// The link checks' guard: an exception raised inside a check comes out as "<code>: <class>:
// <message>", so the host sees which check failed.
#pragma once

#include "core/Exception.h"

#include <exception>

namespace vtl {

template <class F>
void guarded(const char16_t *code, F &&body)
{
    try {
        body();
    } catch (const std::exception &) {
        rethrowGuarded(code);
    }
}

} // namespace vtl
