/*
 * Holds the two helpers behind the argument reader that are no templates: skipping an unevaluated
 * argument list and rethrowing a failure under a built-in's prefix.
 */
#include "language/BuiltinArgs.h"

#include "core/Exception.h"

namespace vtl {

bool skipToClosingParenthesis(QzProgramStore &program)
{
    // For the remaining tokens a ( b ) ) the depth goes 1, 2, 1, 0, leaving the cursor after the
    // last one.
    int64_t depth = 1;
    while (static_cast<int64_t>(program.cursor) < program.count) {
        const ProgramToken *t = program.getNextToken();
        if (!t)
            break;
        if (t->isQuoted())
            continue;
        if (t->kind == tk::kLeftParen)
            ++depth;
        else if (t->kind == tk::kRightParen && --depth == 0)
            return true;
    }
    if (static_cast<int64_t>(program.cursor) >= program.count)
        program.noMoreTokens();
    if (program.error)
        program.error->set(98081707, u"ran out of tokens trying to skip a block looking for ')'");
    return false;
}

void rethrowWithPrefix(const char16_t *prefix, const std::exception &e)
{
    StrStoreW text(prefix);
    text.appendException(e);
    throw Exception(text.view());
}

} // namespace vtl
