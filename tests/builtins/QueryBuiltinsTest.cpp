// The header, style-property, program-flag and variable queries, run in programs of a prepared
// engine and of whole jobs; values read back from the program's variables.
#include "engine/HtmlDocumentTestUtil.h"

#include "core/ErrorStoreW.h"
#include "core/Exception.h"
#include "language/InterpreterW.h"
#include "language/QzProgramStore.h"

#include <memory>
#include <string>

namespace vtl::test {
namespace {

// The code expected when a builtin is refused because of the type of the program that calls it,
// here hasCSSProperty() in an end-tag program.
constexpr int32_t kWrongProgramType = 2013070200;

// What a run leaves behind, copied out of the local error object so that it can be looked at after
// exec() returns. Code 0 with an empty text means that the run posted no error.
struct QueryOutcome {
    int32_t code = 0;
    std::string text;
};

class QueryBuiltinsTest : public HtmlDocumentRunTest {
protected:
    // Runs the statements in the engine's interpreter as a program of that type.
    static QueryOutcome exec(ValEngineClass &engine, std::u16string_view source, int32_t type)
    {
        // The program keeps its own error object for tokenizing, and a separate ErrorStoreW below
        // takes the errors of the run, so a source that cannot be tokenized is reported apart from
        // a statement that fails. The check is an EXPECT because ASSERT macros cannot be used in a
        // function that returns a value.
        auto program = std::make_unique<QzProgramStore>();
        program->setOwnErrorObject();
        StrStoreEx text{StrStoreW(source)};
        program->tokenize(text, 0);
        EXPECT_FALSE(program->hasError()) << u8(source);
        ErrorStoreW error;
        engine.interpreter->executeProgram(program.get(), error, type);
        QueryOutcome r;
        r.code = error.code();
        if (error.hasError()) {
            StrStoreW out;
            error.getErrorText(out);
            r.text = u8(out);
        }
        return r;
    }

    // A variable's value as text ("missing", "undefined", or the array's texts joined by ",").
    static std::string value(ValEngineClass &engine, std::u16string_view name)
    {
        // The order of the checks matters: the null pointer is ruled out before type() is read,
        // and arrays are sent to strings() before getText() could be asked for a single text.
        VariableStore *v = engine.findVariable(name);
        if (!v)
            return "missing";
        if (v->type() == VariableStore::kUndefined)
            return "undefined";
        if (v->isArray())
            return strings(engine, name);
        return u8(v->getText());
    }

    // A job whose start-validation program is the source; its engine after the run.
    ValEngineClass &runWith(std::u16string_view source, const JobSpec &spec)
    {
        // The program has to be in place before run(), since the job itself executes it. The
        // engine is looked up from the run's result and still holds the program's variables, which
        // is what value() reads.
        giveProgram(5, source);
        ValEngineClass *engine = engineOf(run(spec));
        EXPECT_NE(engine, nullptr);
        return *engine;
    }
};

TEST_F(QueryBuiltinsTest, HeaderValuesOfAJob)
{
    // Header names are compared whole and without regard to case. Both header lines match
    // "Content-Type", so $v becomes an array of two trimmed values, joined here as "text/html,x",
    // while "Content" matches neither line. A number or an empty name gives an undefined value and
    // does not stop the program, so the later statements still run.
    ValEngineClass &engine =
        runWith(u"$v = getHTTPHeaderValue(\"Content-Type\");"
                u"$prefix = getHTTPHeaderValue(\"Content\");"
                u"$number = getHTTPHeaderValue(5);"
                u"$empty = getHTTPHeaderValue(\"\");"
                u"$frame = hasHTTPHeader(\"X-Frame-Options\");"
                u"$type = hasHTTPHeader(\"CONTENT-type\");"
                u"$partial = hasHTTPHeader(\"Content\");",
                {.lines = {u"<p>x</p>"}, .headers = {u"Content-Type: text/html", u"content-type:  x "}});
    EXPECT_EQ(value(engine, u"v"), "text/html,x");
    EXPECT_EQ(value(engine, u"prefix"), "undefined");
    EXPECT_EQ(value(engine, u"number"), "undefined");
    EXPECT_EQ(value(engine, u"empty"), "undefined");
    EXPECT_EQ(value(engine, u"frame"), "0");
    EXPECT_EQ(value(engine, u"type"), "1");
    EXPECT_EQ(value(engine, u"partial"), "0");
}

TEST_F(QueryBuiltinsTest, NoHeaderLinesNoValues)
{
    // $v holds a text first, so the test shows that a query without a result overwrites the
    // variable with undefined and does not leave "old" in it.
    ValEngineClass &engine = runWith(u"$v = \"old\"; $v = getHTTPHeaderValue(\"Content-Type\");"
                                     u"$h = hasHTTPHeader(\"Content-Type\");",
                                     {.lines = {u"<p>x</p>"}});
    EXPECT_EQ(value(engine, u"v"), "undefined");
    EXPECT_EQ(value(engine, u"h"), "0");
}

// Flag 31 is the first bit of the second flag word; numbers outside the flag ranges count as set.
TEST_F(QueryBuiltinsTest, ProgramFlagsOfTheValidator)
{
    // Flag 31 is asked for both as a constant and as the sum 30 + 1, so both ways of writing the
    // argument have to reach the same bit.
    const std::u16string_view program = u"$outside = isFlagSet(200); $negative = isFlagSet(-5);"
                                        u"$folded = isFlagSet(31); $computed = isFlagSet(30 + 1);"
                                        u"$neighbour = isFlagSet(32);";
    VTLSetFlag(validator, 1007, 31, 1);
    VTLSetFlag(validator, 1007, 32, 1);
    ValEngineClass &set = runWith(program, {.lines = {u"<p>x</p>"}});
    EXPECT_EQ(value(set, u"outside"), "1");
    EXPECT_EQ(value(set, u"negative"), "1");
    EXPECT_EQ(value(set, u"folded"), "1");
    EXPECT_EQ(value(set, u"computed"), "1");

    // Flags belong to the validator and last from one job to the next. Only flag 31 is cleared
    // here; flag 32 is still set from above, so $neighbour shows that clearing one bit leaves the
    // next one alone.
    VTLSetFlag(validator, 1007, 31, 0);
    ValEngineClass &cleared = runWith(program, {.lines = {u"<p>x</p>"}});
    EXPECT_EQ(value(cleared, u"outside"), "1");
    EXPECT_EQ(value(cleared, u"folded"), "0");
    EXPECT_EQ(value(cleared, u"computed"), "0");
    EXPECT_EQ(value(cleared, u"neighbour"), "1");
}

TEST_F(QueryBuiltinsTest, ConversionsOfAJob)
{
    // Conversion 3 drops the query and the fragment and keeps what follows the last dot, so
    // "dir/file.tar.gz?x=1#top" gives "gz". Conversion 7 resolves a relative address against the
    // job's fileName: "index.html" is replaced by "img/a.png" below "site/". Conversion 4 turns
    // the value "ALL" into a piece of advice text.
    ValEngineClass &engine = runWith(u"$ext = convertStringEx(3, \"dir/file.tar.gz?x=1#top\");"
                                     u"$url = convertStringEx(7, \"img/a.png\");"
                                     u"$all = convertStringEx(4, \"ALL\");",
                                     {.fileName = u"http://example.com/site/index.html", .lines = {u"<p>x</p>"}});
    EXPECT_EQ(value(engine, u"ext"), "gz");
    EXPECT_EQ(value(engine, u"url"), "http://example.com/site/img/a.png");
    EXPECT_EQ(value(engine, u"all"), ", like style=\"clear: both\"");
}

TEST_F(QueryBuiltinsTest, VariablesWithAndWithoutValues)
{
    ValEngineClass &engine = open({u"<p>x</p>"});
    // The argument is the name of a variable, not its value: $name holds "text", so
    // hasValue($name) asks about $text, and $name + "x" asks about $textx, which does not exist.
    // The number 0 counts as no value, but the text "0" counts as one. An array with an element
    // has a value.
    const QueryOutcome r = exec(engine,
                                u"$zero = 0; $text = \"0\"; $none = \"\"; $list[] = 1; $name = \"text\";"
                                u"$r1 = hasNoValue(\"zero\"); $r2 = hasValue(\"zero\"); $r3 = hasNoValue(\"text\");"
                                u"$r4 = hasNoValue(\"absent\"); $r5 = hasNoValue(\"none\"); $r6 = hasValue(\"list\");"
                                u"$r7 = hasValue($name); $r8 = hasNoValue($name + \"x\");",
                                progtype::kText);
    EXPECT_EQ(r.code, 0) << r.text;
    const struct {
        const char16_t *name;
        const char *expected;
    } cases[] = {{u"r1", "1"}, {u"r2", "0"}, {u"r3", "0"}, {u"r4", "1"},
                 {u"r5", "1"}, {u"r6", "1"}, {u"r7", "1"}, {u"r8", "1"}};
    for (const auto &c : cases)
        EXPECT_EQ(value(engine, c.name), c.expected) << u8(std::u16string_view(c.name));
}

TEST_F(QueryBuiltinsTest, StylePropertiesOnlyForAStartTag)
{
    ValEngineClass &engine = open({u"<p style=\"COLOR: red\">x</p>"});
    // No style-sheet checker yet: no declaration is found.
    EXPECT_EQ(exec(engine, u"$c = hasCSSProperty(\"color\");", progtype::kStartTag).code, 0);
    EXPECT_EQ(value(engine, u"c"), "0");
    // An argument that is no text gives false before the program type is looked at.
    EXPECT_EQ(exec(engine, u"$n = hasCSSProperty(5);", progtype::kEndTag).code, 0);
    EXPECT_EQ(value(engine, u"n"), "0");
    // The same statement as the first one, now with a text argument in an end-tag program, so it
    // gets as far as the check of the program type and is refused.
    const QueryOutcome r = exec(engine, u"$c = hasCSSProperty(\"color\");", progtype::kEndTag);
    EXPECT_EQ(r.code, kWrongProgramType);
    EXPECT_NE(r.text.find("cannot do this or use this function in this program type: hasCSSProperty()"),
              std::string::npos)
        << r.text;
}

TEST_F(QueryBuiltinsTest, ArgumentErrorsNameTheBuiltin)
{
    ValEngineClass &engine = open({u"<p>x</p>"});
    // A missing left parenthesis gives 98012902 and a missing right one 98012903, and the text
    // names the token found in its place. hasValue() and hasNoValue() share one name in these
    // texts, "has[No]Value()".
    const struct {
        const char16_t *statement;
        int32_t code;
        const char *text;
    } cases[] = {
        {u"$r = getHTTPHeaderValue \"a\";", 98012902,
         "left parenthesis where token 'a' found for getHTTPHeaderValue()"},
        {u"$r = getHTTPHeaderValue(\"a\" 1);", 98012903,
         "right parenthesis where token '1' found for getHTTPHeaderValue()"},
        {u"$r = hasHTTPHeader(\"a\" 1);", 98012903, "right parenthesis where token '1' found for hasHTTPHeader()"},
        {u"$r = hasCSSProperty(\"a\" 1);", 98012903, "right parenthesis where token '1' found for hasCSSProperty()"},
        {u"$r = isFlagSet(1 2);", 98012903, "right parenthesis where token '2' found for isFlagSet()"},
        {u"$r = isFlagSet;", 98012902, "left parenthesis where token ';' found for isFlagSet()"},
        {u"$a = 1; $r = hasValue($a 1);", 98012903, "right parenthesis where token '1' found for has[No]Value()"},
        {u"$r = hasNoValue;", 98012902, "left parenthesis where token ';' found for has[No]Value()"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(std::u16string_view(c.statement)));
        // Each call of exec() has its own error object, so one engine serves all cases. The
        // start-tag type makes sure that hasCSSProperty() fails for its syntax and not for the
        // program type.
        const QueryOutcome r = exec(engine, c.statement, progtype::kStartTag);
        EXPECT_EQ(r.code, c.code);
        EXPECT_NE(r.text.find(c.text), std::string::npos) << r.text;
    }
}

// A program that ends at the name has no argument list to read.
TEST_F(QueryBuiltinsTest, HasNoValueAtTheProgramsEnd)
{
    ValEngineClass &engine = open({u"<p>x</p>"});
    // With "hasNoValue;" the semicolon is found where the parenthesis should be and an ordinary
    // error is posted. Here no token follows at all, and the builtin throws an Exception instead.
    // ADD_FAILURE() catches the case that the call simply returns.
    try {
        exec(engine, u"$r = hasNoValue", progtype::kStartTag);
        ADD_FAILURE() << "no failure";
    } catch (const Exception &e) {
        EXPECT_NE(u8(e.message()).find("2011041259: Exception: process_hasNoValue(): oops"), std::string::npos)
            << u8(e.message());
    }
}

} // namespace
} // namespace vtl::test
