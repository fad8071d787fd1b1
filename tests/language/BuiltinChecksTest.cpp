/*
 * Runs one-line script programs through the interpreter and compares the rendered results of the
 * version, array-key and numbered checks. Where a check reports through a service, the test puts a
 * lambda into the scope's hook, and the lambda records its arguments in a static variable that the
 * test reads after the run. So two things are tested: the value the script receives, and how its
 * arguments were converted on the way to the hook. A hook has to be set before the program that
 * should reach it runs.
 */
#include "BuiltinTestUtil.h"

#include <gtest/gtest.h>

#include <string>

using vtl::test::Machine;
using vtl::test::ServicesScope;
using vtl::test::u8;

namespace {

TEST(BuiltinChecks, Version)
{
    // 20 and 20.0 pass but 20.5 does not, so a fraction is not cut off before the comparison. The
    // string '10' gives 0 although numbers on both sides of it pass: text is not read as a version
    // number here.
    vtl::test::expectValues({
        {u"checkVersion(20)", "1"},
        {u"checkVersion(20.0)", "1"},
        {u"checkVersion(20.5)", "0"},
        {u"checkVersion(-3)", "1"},
        {u"checkVersion('10')", "0"},
    });
}

TEST(BuiltinChecks, ArrayKeys)
{
    Machine m;
    ASSERT_EQ(m.run(u"$empty = array(); $keys = array('Id' => 1, 'name' => 2); $plain = array(1, 2);"), "");
    // With mode 1 each key must equal one of the names that follow, without regard to case: 'Id'
    // and 'name' pass against 'id' and 'Name', and leaving out 'Name' is enough for 0. Mode 2
    // accepts the array only without keys. A value that is no array gives 0.
    vtl::test::expectValuesIn(m, {
                                     {u"checkArrayKeys(0, 1, $empty)", "1"},
                                     {u"checkArrayKeys(0, 1, $keys, 'id', 'Name')", "1"},
                                     {u"checkArrayKeys(0, 1, $keys, 'id')", "0"},
                                     // Elements without a key are not tested.
                                     {u"checkArrayKeys(0, 1, $plain, 'x')", "1"},
                                     {u"checkArrayKeys(0, 2, $keys)", "0"},
                                     {u"checkArrayKeys(0, 1, 'text', 'x')", "0"},
                                 });
    // With mode 2 no allowed name may follow.
    vtl::test::expectErrors({
        {u"$r = checkArrayKeys(0, 2, array(), 'x');", "98012903: misplaced or missing right parenthesis"},
    });
}

TEST(BuiltinChecks, ArrayKeysPostTheRefusedKeys)
{
    ServicesScope scope;
    struct Post {
        int32_t messageId;
        std::string text;
        int32_t attributeIndex;
    };
    // The hook below is a lambda without captures, so it can reach this vector only because it is
    // static. Being static, it also outlives one run of the test, hence the clear().
    static std::vector<Post> posts;
    posts.clear();
    scope->postError = [](vtl::InterpreterW &, vtl::ErrorStoreW &, int32_t id, const vtl::StrStoreW &text,
                          int32_t attribute) {
        posts.push_back({id, u8(text), attribute});
    };
    Machine m;
    // With 1 as first argument the array follows the mode directly, and the hook gets -1 for both
    // message id and attribute index. With 7 two numbers stand before the array and arrive as
    // those two values. With 0 the refusal is silent.
    ASSERT_EQ(m.run(u"$keys = array('a' => 1, 'b' => 2, 'c' => 3);"
                    u"$r1 = checkArrayKeys(1, 1, $keys, 'a');"
                    u"$r2 = checkArrayKeys(7, 1, 2019010100, 3, $keys, 'a', 'b', 'x');"
                    u"$r3 = checkArrayKeys(0, 1, $keys, 'a');"),
              "");
    EXPECT_EQ(m.var(u"r1"), "0");
    EXPECT_EQ(m.var(u"r2"), "0");
    EXPECT_EQ(m.var(u"r3"), "0");
    // Three calls fail but two post: the one with first argument 0 adds nothing.
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].messageId, -1);
    EXPECT_EQ(posts[0].attributeIndex, -1);
    EXPECT_EQ(posts[0].text, "The following components are invalid or not recognized: \"b\" and \"c\". The "
                             "following component is allowed here: \"a\".");
    EXPECT_EQ(posts[1].messageId, 2019010100);
    EXPECT_EQ(posts[1].attributeIndex, 3);
    // One refused key takes the singular wording, several the plural. The allowed names are listed
    // as the call gave them, so "x" appears although the array has no such key.
    EXPECT_EQ(posts[1].text, "The following component is invalid or not recognized: \"c\". The following "
                             "components are allowed here: \"a\", \"b\", and \"x\".");
}

TEST(BuiltinChecks, NumberedChecksGoToTheirSubsystem)
{
    // Before the validators exist every check number is unknown.
    vtl::test::expectValues({
        {u"checkString(8, 'abc')", "0"},
        {u"checkStringEx(0, 27, 'text')", "0"},
        {u"checkArray(0, 1, array('a', 'a'))", "0"},
    });

    // The same kinds of call gave 0 above without hooks; from here on the script receives whatever
    // number the hook returns.
    ServicesScope scope;
    static std::string seen;
    scope->checkString = [](vtl::InterpreterW &, vtl::ErrorStoreW *error, int32_t word, const vtl::StrStoreW &text) {
        // The error object is a pointer here and may be null. The expected texts below lack the
        // suffix, so checkString() passes none.
        seen = "checkString " + std::to_string(word) + " " + u8(text) + (error ? " with error object" : "");
        return 7;
    };
    scope->checkStringEx = [](vtl::InterpreterW &, vtl::ErrorStoreW &, int32_t flags, uint32_t number,
                              const vtl::StrStoreW *text, const vtl::StringArrayStore *list) {
        seen = "checkStringEx " + std::to_string(flags) + " " + std::to_string(number) + " " +
               (text ? u8(*text) : "(none)") + (list ? " with list" : "");
        return 3;
    };
    scope->checkArray = [](vtl::InterpreterW &, vtl::ErrorStoreW &, int32_t flags, int32_t number,
                           const vtl::VariableStore &list) {
        seen = "checkArray " + std::to_string(flags) + " " + std::to_string(number) + " " + vtl::test::render(list);
        return 1;
    };
    struct Case {
        const char16_t *expression;
        const char *result;
        const char *call;
    };
    const Case cases[] = {
        // The check word may come as a string.
        {u"checkString('512', 'a b')", "7", "checkString 512 a b"},
        {u"checkString(2.9, 5)", "7", "checkString 2 5"},
        {u"checkStringEx('4', 27.5, 'x')", "3", "checkStringEx 4 27 x"},
        {u"checkArray(1, 2, dissect(2, 'a b'))", "1", "checkArray 1 2 [\"a\",\"b\"]"},
    };
    // Clearing the record first makes a call that never reaches its hook show up as an empty text
    // instead of the previous case's. The expected calls show the conversions: '512' becomes 512,
    // 2.9 becomes 2, 27.5 becomes 27, and the number 5 becomes the text "5".
    for (const Case &c : cases) {
        Machine m;
        seen.clear();
        EXPECT_EQ(m.value(c.expression), c.result) << u8(c.expression);
        EXPECT_EQ(seen, c.call) << u8(c.expression);
    }
}

} // namespace
