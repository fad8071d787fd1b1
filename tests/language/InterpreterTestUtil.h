// Running rule programs in tests: an interpreter with an optional program of user functions,
// and readable forms of variables and errors.
#pragma once

#include "TokenDump.h"
#include "ValueTestUtil.h"

#include "core/ErrorStoreW.h"
#include "language/InterpreterW.h"
#include "language/QzProgramStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vtl::test {

// "<code>: <text>", or "" without error.
inline std::string errorOf(const ErrorStoreW &error)
{
    if (!error.hasError())
        return "";
    StrStoreW text;
    error.getErrorText(text);
    return u8(text);
}

inline bool startsWith(const std::string &text, const std::string &prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

class Machine {
public:
    explicit Machine(std::u16string_view functions = {})
    {
        if (functions.empty())
            return;
        functions_ = tokenized(functions, QzProgramStore::kBuildFunctionTable);
        EXPECT_EQ(errorText(*functions_), "") << u8(functions);
        in.setUserFunctions(functions_.get());
    }

    // Runs a whole program under a program type; the error text, "" when none.
    std::string run(std::u16string_view source, int32_t type = progtype::kStartTag)
    {
        programs_.push_back(tokenized(source));
        const QzProgramStore &program = *programs_.back();
        EXPECT_EQ(errorText(program), "") << u8(source);
        in.executeProgram(&program, error, type);
        return errorOf(error);
    }

    // The value of an expression, through an assignment in a program.
    std::string value(std::u16string_view expression)
    {
        std::u16string source(u"$result = ");
        source += expression;
        source += u";";
        const std::string failure = run(source);
        EXPECT_EQ(failure, "") << u8(expression);
        return var(u"result");
    }

    // A variable rendered (ValueTestUtil's render), "missing" when there is none.
    std::string var(std::u16string_view name)
    {
        const SymbolRecord *record = in.symbols.find(name);
        return record ? render(record->value) : "missing";
    }

    InterpreterW in;
    ErrorStoreW error;

private:
    std::unique_ptr<QzProgramStore> functions_;
    std::vector<std::unique_ptr<QzProgramStore>> programs_;
};

} // namespace vtl::test
