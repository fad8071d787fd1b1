/*
 * Runs one-statement programs through the tokenizer and interpreter to pin how a BuiltinFrame
 * opens, reads and closes a built-in's argument list, and which error results when it cannot.
 * run() sets up an engine whose table maps three built-in tokens to the wrappers below, assigns
 * the call's value to $r and returns the error and $r as an Outcome. The wrappers keep one order:
 * construct the frame, begin(), the arguments, close(). A step that reports failure makes the
 * wrapper return 0 at once, so the first error is the one the tests see.
 */
#include "builtins/BuiltinFrame.h"

#include "core/ErrorStoreW.h"
#include "language/BuiltinTable.h"
#include "language/InterpreterEngine.h"
#include "language/InterpreterW.h"
#include "language/QzProgramStore.h"
#include "language/SymbolValueStoreW.h"
#include "language/Vocabulary.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace vtl;
using vtl::test::u8;

namespace {

// Test wrappers on the frame: one with a "(" to read, one whose "(" the tokenizer drops, one
// that needs a document engine. Each adds its two integer arguments. The first two name
// themselves with a compile-time suffix, the third with a name given at run time.
int32_t addTwo(BuiltinFrame &f)
{
    const int32_t a = f.readInt();
    // For "(2 3)" readInt() takes 2 and comma() meets 3: the call ends with 98081402 and the
    // second argument is not read.
    if (!f.comma())
        return 0;
    const int32_t b = f.readInt();
    if (!f.close())
        return 0;
    return a + b;
}

int32_t withParenthesis(const BuiltinCall &call)
{
    BuiltinFrame f(call, frameName<u"getNumAttributes">);
    if (!f.begin(progtype::kStartTag | progtype::kConfigurationLoad))
        return 0;
    return addTwo(f);
}

int32_t droppedParenthesis(const BuiltinCall &call)
{
    BuiltinFrame f(call, frameName<u"checkTagLocation">);
    if (!f.begin(0, BuiltinFrame::kDenyInConfigurationLoad))
        return 0;
    return addTwo(f);
}

int32_t needsEngine(const BuiltinCall &call)
{
    BuiltinFrame f(call, u"getNumChildElements");
    // The order matters: requireEngine() is asked only after begin() succeeded, so a call that
    // begin() refuses keeps that error. The FrameEngine of run() does not satisfy it, which gives
    // 99090501.
    if (!f.begin() || !f.requireEngine())
        return 0;
    return addTwo(f);
}

class FrameEngine : public InterpreterEngine {
public:
    FrameEngine()
    {
        table.add(tk::kw_getNumAttributes, &withParenthesis);
        table.add(tk::kw_checkTagLocation, &droppedParenthesis);
        table.add(tk::kw_getNumChildElements, &needsEngine);
    }
    const BuiltinTable *validatorBuiltins() const override { return &table; }
    BuiltinTable table;
};

struct Outcome {
    int32_t code = 0;
    std::string text;
    int32_t result = 0;
};

Outcome run(const std::u16string &statement, int32_t type)
{
    // Declared before the interpreter, which keeps its address, so that it is destroyed after it.
    FrameEngine engine;
    InterpreterW in;
    in.engine = &engine;
    const std::u16string source = u"$r = " + statement + u";";
    auto program = std::make_unique<QzProgramStore>();
    program->setOwnErrorObject();
    StrStoreEx text{StrStoreW(source.c_str())};
    program->tokenize(text, 0);
    // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
    EXPECT_FALSE(program->hasError()) << u8(source);
    ErrorStoreW error;
    in.executeProgram(program.get(), error, type);
    Outcome r;
    r.code = error.code();
    if (error.hasError()) {
        StrStoreW out;
        error.getErrorText(out);
        r.text = u8(out);
    }
    // The symbol is looked up without its "$". If it was never stored, result keeps 0, the value
    // the failing cases expect.
    if (const SymbolRecord *v = in.symbols.find(u"r"))
        r.result = v->value.readInt();
    return r;
}

TEST(BuiltinFrameTest, ReadsTheArgumentListWithTheBuiltinsSuffix)
{
    struct Case {
        const char16_t *statement;
        int32_t type;
        int32_t code;
        const char *textStart;
        int32_t result;
    };
    const Case cases[] = {
        {u"getNumAttributes(2, 3)", progtype::kStartTag, 0, "", 5},
        // An argument that begins with a literal but goes on is evaluated whole.
        {u"getNumAttributes(2 + 1, 3 * 2)", progtype::kStartTag, 0, "", 9},
        // The tokenizer drops this built-in's "(": the wrapper starts at the first argument.
        {u"checkTagLocation(2, 3)", progtype::kStartTag, 0, "", 5},
        {u"getNumAttributes", progtype::kStartTag, 98012902,
         "misplaced or missing left parenthesis where token ';' found for getNumAttributes()", 0},
        {u"getNumAttributes(2 3)", progtype::kStartTag, 98081402,
         "misplaced or missing comma where token '3' found for getNumAttributes()", 0},
        {u"getNumAttributes(2, 3 4)", progtype::kStartTag, 98012903,
         "misplaced or missing right parenthesis where token '4' found for getNumAttributes()", 0},
        {u"getNumAttributes(2, 3)", progtype::kText, 2013070200,
         "cannot do this or use this function in this program type: getNumAttributes()", 0},
        {u"checkTagLocation(2, 3)", progtype::kConfigurationLoad, 2013070201,
         "cannot do this or use this function in this program type: checkTagLocation()", 0},
        {u"getNumChildElements(2, 3)", progtype::kEndTag, 99090501,
         "required pointer is nullptr for getNumChildElements()", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(std::u16string(c.statement)));
        const Outcome r = run(c.statement, c.type);
        EXPECT_EQ(r.code, c.code);
        // An empty textStart is found in any string, so for the successful cases only the code and
        // the result decide.
        EXPECT_NE(r.text.find(c.textStart), std::string::npos) << r.text;
        EXPECT_EQ(r.result, c.result);
    }
}

TEST(BuiltinFrameTest, ABuiltinAfterAnEarlierErrorDoesNothing)
{
    // The first call fails; the second must not replace its error.
    const Outcome r = run(u"getNumAttributes(1, 1) + getNumChildElements(2, 3)", progtype::kText);
    // The first wrapper does not accept text programs and gives 2013070200. Had the second call
    // run its own checks, 99090501 for the missing engine could have taken its place.
    EXPECT_EQ(r.code, 2013070200);
    EXPECT_NE(r.text.find("getNumAttributes()"), std::string::npos);
}

} // namespace
