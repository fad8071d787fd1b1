// The attribute queries as programs call them: the current tag's attributes by number and name,
// their values, "=" and blank values, and the start tag an end tag closes.
#include "TagProgramTestUtil.h"

namespace vtl::test {
namespace {

class AttributeBuiltinsTest : public TagProgramTest {
protected:
    // The start-tag program `$r = expression;` of an element written as the line; $r, or the
    // failed program's finding as "error: " and its text.
    std::string startTagResult(std::u16string_view name, int32_t endKind, std::u16string_view line,
                               std::u16string_view expression)
    {
        tag(name, endKind, u"$r = " + std::u16string(expression) + u";");
        ValEngineClass &engine = runDocument({line});
        const std::string failed = findingText(engine, kStartProgramFailed);
        return failed.empty() ? variable(engine, u"r") : "error: " + failed;
    }

    // "error: text": the program failed with a finding that holds the text.
    static void expectResult(const std::string &r, std::string_view expected)
    {
        if (expected.starts_with("error: "))
            EXPECT_TRUE(r.starts_with("error: ") && r.find(expected.substr(7)) != std::string::npos) << r;
        else
            EXPECT_EQ(r, expected);
    }
};

TEST_F(AttributeBuiltinsTest, QueriesOfTheCurrentTag)
{
    struct Case {
        const char16_t *expression;
        const char *expected; // $r, or the start of the error text
    };
    const Case cases[] = {
        // The first listed name present gives its number; the rest is not evaluated.
        {u"hasAtt(\"title\", \"alt\", \"id\")", "1"},
        {u"hasAtt(\"title\", \"alt\", getAttName(99))", "1"},
        {u"hasAtt(\"title\", \"lang\")", "0"},
        // One constant name goes the evaluator's fast path; a computed one the wrapper: same answer.
        {u"hasAtt(\"ID\")", "2"},
        {u"hasAtt(toLower(\"ID\"))", "2"},
        {u"getAttName(0)", "img"},
        {u"getAttName(2)", "id"},
        {u"getAttName(-1)", "error: attribute number out of range for getAttName()"},
        {u"getAttName(3)", "error: attribute number out of range for getAttName()"},
        {u"getNumAttributes()", "2"},
        {u"getAttIndexForStartTag(\"id\")", "2"},
        {u"getAttValue(\"alt\")", "x"},
        {u"getAttValue(2)", "y"},
        {u"getAttValueEx(5, 8)", ""},
        {u"getAttValueEx(5, 0)", "error: attribute value number out of range for getAttValueEx()"},
        {u"getAttValue(\"title\")", "error: attribute value number out of range for getAttValueEx()"},
        {u"getAttValueForStartTag(\"alt\")", "x"},
        {u"getAttValueForStartTag(9)", "error: attribute index out of range for getAttValueEx()"},
        {u"hasEqual(1)", "1"},
        {u"hasEqual(\"2\")", "1"},
        {u"hasEqual(2.9)", "1"},
        {u"hasEqual(3)", "error: attribute number out of range for hasEqual()"},
        {u"isAttValueEmpty(1)", "0"},
        {u"isAttValueEmpty(7)", "error: attribute number out of range for isAttValueEmpty()"},
        {u"getAttName", "error: misplaced or missing left parenthesis where token ';' found for getAttName()"},
        {u"hasAtt(\"title\" 5)", "error: misplaced or missing right parenthesis where token '5' found for hasAtt()"},
        {u"getAttLocation(1 2)",
         "error: misplaced or missing right parenthesis where token '2' found for getAtt[Value]Location[ForStartTag]()"},
        {u"getAttValueLocation(4)", "error: attribute number 4 out of range for getAttValueLocation()"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(std::u16string(c.expression)));
        const std::string r = startTagResult(u"img", 2, u"<img alt=x id=y>", c.expression);
        expectResult(r, c.expected);
    }
}

TEST_F(AttributeBuiltinsTest, EqualsSignsBlankValuesAndWords)
{
    struct Case {
        const char16_t *expression;
        const char *expected;
    };
    const Case cases[] = {
        // disabled is written without "=".
        {u"hasEqual(2)", "0"},
        {u"isAttValueEmpty(2)", "0"},
        {u"hasAttWithStringValue(\"disabled\", \"\")", "0"},
        {u"isAttValueEmpty(3)", "1"},
        {u"isAttValueEmpty(1)", "0"},
        // The value " a  b " is trimmed at both ends; inner white space counts as written.
        {u"hasAttWithStringValue(\"CLASS\", \"A  B\")", "1"},
        {u"hasAttWithStringValue(\"class\", \"A B\")", "0"},
        {u"hasAttWithStringValue(\"class\", \"b\", 1)", "1"},
        {u"hasAttWithStringValue(\"class\", \"c\", 1)", "0"},
        {u"hasAttWithStringValue(\"class\", \"a  b\", 1)", "0"},
        {u"hasAttWithStringValue(\"value\", \"&\")", "1"},
        {u"getAttValueEx(\"value\", 2)", "&amp;"},
        {u"getAttValueEx(\"class\", 4)", "a  b"},
        {u"hasAttWithStringValue(\"class\" 5)",
         "error: misplaced or missing comma where token '5' found for hasAttWithStringValue()"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(std::u16string(c.expression)));
        const std::string r =
            startTagResult(u"input", 2, u"<input class=\" a  b \" disabled title=\"  \" value=\"&amp;\">",
                           c.expression);
        expectResult(r, c.expected);
    }
}

// hasAtt, hasAttWithStringValue and the start-tag forms refuse the program types outside their
// masks.
TEST_F(AttributeBuiltinsTest, ProgramTypes)
{
    tag(u"a", 0, u"$s = hasAttStartTag(\"href\");", u"$e = hasAtt(\"href\");");
    ValEngineClass &engine = runDocument({u"<a href=u>x</a>"});
    EXPECT_NE(findingText(engine, kStartProgramFailed)
                  .find("cannot do this or use this function in this program type: hasAttStartTag()"),
              std::string::npos);
    EXPECT_NE(findingText(engine, kEndProgramFailed)
                  .find("cannot do this or use this function in this program type: hasAtt()"),
              std::string::npos);
}

TEST_F(AttributeBuiltinsTest, TheStartTagAnEndTagCloses)
{
    // The start-tag program copies the attributes onto the element, as configurations do.
    tag(u"a", 0, u"runProgram(21);",
        u"$index = getAttIndexForStartTag(\"HREF\"); $title = getAttIndexForStartTag(toLower(\"TITLE\"));"
        u"$fast = hasAttForStartTag(\"href\"); $list = hasAttStartTag(\"lang\", toLower(\"TITLE\"));"
        u"$none = hasAttStartTag(\"lang\", \"dir\"); $value = getAttValueForStartTag(\"title\");"
        u"$first = getAttValueForStartTag(1); $trimmed = getAttValueForStartTag(2, 4);"
        u"$nothing = getAttValueForStartTag(0);");
    ValEngineClass &engine = runDocument({u"<a href=\"u\" title=\" t&amp;s \">x</a>"});
    EXPECT_EQ(findingText(engine, kEndProgramFailed), "");
    EXPECT_EQ(variable(engine, u"index"), "1");
    EXPECT_EQ(variable(engine, u"title"), "2");
    EXPECT_EQ(variable(engine, u"fast"), "1");
    EXPECT_EQ(variable(engine, u"list"), "1");
    EXPECT_EQ(variable(engine, u"none"), "0");
    EXPECT_EQ(variable(engine, u"value"), " t&s ");
    EXPECT_EQ(variable(engine, u"first"), "u");
    EXPECT_EQ(variable(engine, u"trimmed"), "t&s");
    EXPECT_EQ(variable(engine, u"nothing"), "");
    // The evaluator's fast path asks the engine, which reads the same element: the document's
    // last element once the job is done.
    EXPECT_EQ(engine.closedStartTagAttributeIndex(u"TITLE"), 2);
    EXPECT_EQ(engine.closedStartTagAttributeIndex(u"lang"), 0);
}

// An end tag answers for the element it closed, not for an earlier one of the same name.
TEST_F(AttributeBuiltinsTest, TheNearestStartTagOfTheName)
{
    tag(u"b", 0, u"runProgram(21);", u"$found[] = hasAttForStartTag(\"id\");");
    ValEngineClass &engine = runDocument({u"<b id=one>x</b><b>y</b>"});
    EXPECT_EQ(variable(engine, u"found"), "1,0");
}

TEST_F(AttributeBuiltinsTest, LocationsOfNamesAndValues)
{
    tag(u"p", 1, u"$name = getAttLocation(\"title\"); $value = getAttValueLocation(2);");
    ValEngineClass &engine = runDocument({u"<html>", u"<p id=a title=\"tt\">x"});
    EXPECT_EQ(findingText(engine, kStartProgramFailed), "");
    VariableStore *name = engine.findVariable(u"name");
    VariableStore *value = engine.findVariable(u"value");
    ASSERT_TRUE(name && name->location());
    ASSERT_TRUE(value && value->location());
    EXPECT_EQ(name->location()->lineNum, 2);
    EXPECT_EQ(name->location()->charNum, 9);
    EXPECT_EQ(value->location()->lineNum, 2);
    EXPECT_GT(value->location()->charNum, name->location()->charNum);
}

} // namespace
} // namespace vtl::test
