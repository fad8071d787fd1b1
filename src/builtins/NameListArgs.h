// The argument lists of names that several built-ins read: each name is tested as soon as it is
// read, and the first hit ends the call with the rest of the list left unevaluated.
#pragma once

#include "builtins/BuiltinFrame.h"
#include "language/InterpreterW.h"

#include <cstdint>
#include <string_view>

namespace vtl {

// test(name) gives the hit's nonzero answer, or 0 to go on with the next name. After a hit the
// list is skipped to its ")"; without one ")" must end the list and the answer is 0, as it is
// after any error.
template <class Test>
int32_t firstNameHit(BuiltinFrame &f, Test &&test)
{
    PooledString name(f.in.stringPool);
    for (;;) {
        f.readText(*name);
        if (f.failed())
            return 0;
        const int32_t hit = test(name->view());
        if (f.failed())
            return 0;
        if (hit) {
            skipToClosingParenthesis(f.program);
            return hit;
        }
        if (!f.optionalComma()) {
            f.close();
            return 0;
        }
    }
}

} // namespace vtl
