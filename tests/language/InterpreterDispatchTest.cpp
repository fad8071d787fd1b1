/*
 * Checks how the interpreter turns a program's words into answers: read-only predicates, attribute
 * tests, and calls that reach a built-in handler or a user function. FakeEngine supplies the facts
 * and owns a BuiltinTable; a test fills its public fields, hands it to a Machine, runs program
 * text and compares the rendered result. Other tests leave the engine out, swap one engine for
 * another, or work on a BuiltinTable directly. The table tests cover which handlers may be
 * registered for a kind and how kinds are looked up, also after a move.
 */
#include "InterpreterTestUtil.h"

#include "language/BuiltinTable.h"
#include "language/InterpreterEngine.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using vtl::BuiltinCall;
using vtl::BuiltinTable;
using vtl::EngineAttributeFacts;
using vtl::EngineElementFacts;
using vtl::StrStoreW;
using vtl::VariableStore;
using vtl::test::errorOf;
using vtl::test::Machine;
using vtl::test::render;
using vtl::test::startsWith;
using vtl::test::u8;

namespace {

// An engine whose facts a test sets.
class FakeEngine : public vtl::InterpreterEngine {
public:
    int32_t validatorHandle() const override { return 7; }
    // The engine owns the table and hands out its address, so whatever a test adds to `table`
    // belongs to that engine alone.
    const BuiltinTable *validatorBuiltins() const override { return &table; }
    int32_t optionFlag(int32_t handle, int32_t group, uint32_t mask) const override
    {
        // Options are only answered for the handle validatorHandle() gives. An interpreter that
        // passed another handle would see -2 instead of a flag.
        if (handle != 7)
            return -2;
        auto it = options.find(group);
        const uint32_t word = it == options.end() ? 0 : it->second;
        // A zero mask asks for the whole option word, any other mask for a plain 0 or 1. With
        // options[1035] = 513, mask 0 gives 513, mask 512 gives 1 and mask 4 gives 0.
        return mask == 0 ? static_cast<int32_t>(word) : (word & mask) != 0;
    }
    uint32_t validatorOptionWord() const override { return validatorWord; }
    // The answer carries the id that was asked for, so an expected value also proves the id: 50040
    // for VTLJOBSUBTYPE means id 5004 was requested, and 50120 for DocSourceFlags means 5012.
    int32_t jobInteger(int32_t id) const override { return id * 10; }
    bool jobString(int32_t id, StrStoreW &out) const override
    {
        if (id != 8011)
            return false;
        out = u"subtype";
        return true;
    }
    uint32_t jobFlagWord() const override { return jobFlags; }
    uint32_t docTypeFlags() const override { return docFlags; }
    bool isXhtmlDocument() const override { return xhtml; }
    uint32_t modeWord() const override { return mode; }
    uint8_t abortByte() const override { return abort; }
    int32_t httpsFlag() const override { return https; }
    // Disagrees on purpose with an httpsFlag() of 0. isHTTPSRequested must give 0 when the flag is
    // 0 and 1 when it is left at -1, which shows that this method is the fallback for an unknown
    // flag.
    bool isHttpsDocument() override { return true; }
    bool messageLimitReached() const override { return limit; }
    int32_t documentCounter(int32_t index) const override { return index == 5 ? xmlDeclarations : 0; }
    int32_t currentAttributeIndex() const override { return attributeIndex; }
    const StrStoreW *currentAttributeName() const override
    {
        // Slot 0 of `names` is the tag, so 0 and -1 both mean there is no current attribute. There
        // is no upper bound check: a test must keep attributeIndex below names.size().
        return attributeIndex > 0 ? &names[size_t(attributeIndex)] : nullptr;
    }
    // The count includes the tag's slot, so it is 3 for the default names, while the word
    // numAttributes is expected to give 2.
    int32_t attributeNodeCount() const override { return static_cast<int32_t>(names.size()); }
    bool attributeAt(int32_t index, EngineAttributeFacts &out) const override
    {
        // Index 0 passes this check, since the tag's slot counts as a node. The bound comes from
        // `names` alone, so `values` must be kept at the same length.
        if (index < 0 || index >= attributeNodeCount())
            return false;
        out.name = &names[size_t(index)];
        out.value = &values[size_t(index)];
        // Only attribute 1 has an equal sign and a quote kind other than 0, so a lookup at a wrong
        // index shows up in CurrentAttHasEqual.
        out.hasEqual = index == 1;
        out.hasValue = true;
        out.quoteKind = index == 1 ? 2 : 0;
        return true;
    }
    const StrStoreW *currentTagName() override { return &names[0]; }
    uint32_t currentTagFlags() const override { return tagFlags; }
    // The two names differ in whether they are AMP elements, so the result tells which node the
    // interpreter asked for. The name pointers refer to members and are valid only as long as the
    // engine lives.
    EngineElementFacts parentElement(bool currentNode) const override
    {
        EngineElementFacts facts;
        facts.exists = true;
        facts.isElement = true;
        facts.name = currentNode ? &currentNodeName : &parentName;
        facts.nameLine = 12;
        facts.implied = true;
        return facts;
    }
    // "alt" is not among `names`, and 4 lies beyond their last index, so a result of 4 can only
    // have come from this method and not from a search of the current tag.
    int32_t closedStartTagAttributeIndex(std::u16string_view name) const override { return name == u"alt" ? 4 : 0; }

    BuiltinTable table;
    std::map<int32_t, uint32_t> options;
    uint32_t validatorWord = 0, jobFlags = 0, docFlags = 0, mode = 0, tagFlags = 0;
    bool xhtml = false, limit = false;
    uint8_t abort = 0;
    // -1 stands for an unknown https state and for no current attribute. Zero would not do for
    // `https`, because there it is a definite answer.
    int32_t https = -1, xmlDeclarations = 0, attributeIndex = -1;
    // `names` and `values` run in parallel, with the tag in slot 0 and the attributes from 1 on.
    // The upper-case TITLE lets the attribute tests show that names are matched without regard to
    // case.
    std::vector<StrStoreW> names{StrStoreW(u"img"), StrStoreW(u"id"), StrStoreW(u"TITLE")};
    // The blanks around "a b" separate CurrentAttValue, which keeps them, from CurrentAttValue2,
    // which is expected to drop them at both ends.
    std::vector<StrStoreW> values{StrStoreW(), StrStoreW(u"  a b  "), StrStoreW(u"t")};
    StrStoreW parentName{u"amp-img"}, currentNodeName{u"div"};
};

// `value` is the rendered form of the result, not the raw one: strings carry their quotes, and an
// undefined result reads undef.
struct PredicateCase {
    std::u16string word;
    std::string value;
    void (*setUp)(FakeEngine &);
};

class Predicates : public ::testing::TestWithParam<PredicateCase> {};

TEST_P(Predicates, AnswerFromTheEngine)
{
    Machine m;
    FakeEngine engine;
    // The facts are in place before the engine is bound, so the outcome does not depend on whether
    // they are read at binding or at evaluation.
    GetParam().setUp(engine);
    m.in.bindEngine(&engine);
    EXPECT_EQ(m.value(GetParam().word), GetParam().value) << u8(GetParam().word);
}

void docFlags40000(FakeEngine &e)
{
    e.docFlags = 0x40000;
}
// Adds bit 0x100000 to the flag of docFlags40000. That one bit moves the answer: isHTML5TypeDoc
// goes from 1 to 0 and isHTML51TypeDoc from 0 to 1.
void docFlags140000(FakeEngine &e)
{
    e.docFlags = 0x140000;
}
void docFlags800000(FakeEngine &e)
{
    e.docFlags = 0x800000;
}
void docFlagsBits(FakeEngine &e)
{
    // The bits sum to 1024 + 128 + 8388608 + 16777216 = 25166976, the number the DocTypeFlags case
    // expects. Bit 23 is the same as the 0x800000 of docFlags800000, so changing a bit here means
    // changing that number too.
    e.docFlags = 0x400 | 0x80 | (1u << 23) | (1u << 24);
}
void accessibility(FakeEngine &e)
{
    e.options[1021] = 0x100000 | 0x40000;
}
void wcag21(FakeEngine &e)
{
    e.options[1035] = 512 | 1;
}
// Leaves out the lowest bit that wcag21 sets. isWCAG21Enabled must then be 0, so bit 512 alone is
// not enough.
void wcag21Partial(FakeEngine &e)
{
    e.options[1035] = 512;
}
void jobBits(FakeEngine &e)
{
    e.jobFlags = (1u << 9) | (1u << 5);
}
// The facts sit in four separate words, so one set-up can serve several predicates. The tag flag
// 0x10 turns isTagExplicit off; with the default flags it is 1.
void engineState(FakeEngine &e)
{
    e.mode = 1 | (1u << 22);
    e.abort = 1;
    e.tagFlags = 0x10;
    e.validatorWord = 1u << 21;
}
void xmlByCounter(FakeEngine &e)
{
    e.xmlDeclarations = 1;
}
void httpsKnown(FakeEngine &e)
{
    e.https = 0;
}
void onSecondAttribute(FakeEngine &e)
{
    e.attributeIndex = 1;
}
void nothing(FakeEngine &) {}

// Many words appear under two set-ups with opposite answers, so a predicate that always gave the
// same answer would fail one of them. Cases with `nothing` depend on FakeEngine's default field
// values.
INSTANTIATE_TEST_SUITE_P(
    Cases, Predicates,
    ::testing::Values(
        PredicateCase{u"isHTML5TypeDoc", "1", docFlags40000},
        PredicateCase{u"isHTML5OrHigherTypeDoc", "1", docFlags40000},
        PredicateCase{u"isHTML51TypeDoc", "0", docFlags40000}, PredicateCase{u"isHTML5TypeDoc", "0", docFlags140000},
        PredicateCase{u"isHTML51TypeDoc", "1", docFlags140000}, PredicateCase{u"isHTML51TypeDoc", "0", docFlags800000},
        PredicateCase{u"isHTML51OrHigherTypeDoc", "1", docFlags800000},
        PredicateCase{u"isHTML5OrHigherTypeDocWithAssume", "0", nothing},
        PredicateCase{u"hasDocType", "0", docFlagsBits}, PredicateCase{u"hasNoDoctype", "1", docFlagsBits},
        PredicateCase{u"hasDoctype", "1", nothing}, PredicateCase{u"isXHTML10TypeDoc", "1", docFlagsBits},
        PredicateCase{u"isXHTML11TypeDoc", "0", docFlagsBits}, PredicateCase{u"isHTML52TypeDoc", "1", docFlagsBits},
        PredicateCase{u"isHTML52OrHigherTypeDoc", "1", docFlagsBits},
        PredicateCase{u"isAMPHTMLTypeDoc", "1", docFlagsBits},
        PredicateCase{u"isHTML5OrHigherTypeDocWithAssume", "1", docFlagsBits},
        PredicateCase{u"DocTypeFlags", "25166976", docFlagsBits},
        PredicateCase{u"isAccEnabledMessageFlag", "16", accessibility},
        PredicateCase{u"isAccEnabled", "1", accessibility},
        PredicateCase{u"isCustomElementsEnabled", "1", accessibility},
        PredicateCase{u"isAccAndWCAG10Enabled", "0", accessibility}, PredicateCase{u"isWCAG21Enabled", "1", wcag21},
        PredicateCase{u"isWCAG21Enabled", "0", wcag21Partial}, PredicateCase{u"isAccEnabledMessageFlag", "0", nothing},
        PredicateCase{u"isPartialDoc", "1", jobBits}, PredicateCase{u"isFullDoc", "0", jobBits},
        PredicateCase{u"isInVTLMainEditor", "1", jobBits}, PredicateCase{u"isFullDoc", "1", nothing},
        PredicateCase{u"isStandardsCompliantMode", "1", engineState}, PredicateCase{u"isWebApp", "1", engineState},
        PredicateCase{u"isValidationAborted", "1", engineState}, PredicateCase{u"isTagExplicit", "0", engineState},
        PredicateCase{u"isTagExplicit", "1", nothing}, PredicateCase{u"isCFMLTypeDocument", "1", engineState},
        PredicateCase{u"isXMLTypeDoc", "1", xmlByCounter}, PredicateCase{u"isXMLTypeDoc", "0", nothing},
        PredicateCase{u"isHTTPSRequested", "0", httpsKnown}, PredicateCase{u"isHTTPSRequested", "1", nothing},
        PredicateCase{u"VTLJOBSUBTYPE", "50040", nothing}, PredicateCase{u"DocSourceFlags", "50120", nothing},
        PredicateCase{u"VTLJOBSUBTYPESTRING", "\"subtype\"", nothing}, PredicateCase{u"numAttributes", "2", nothing},
        PredicateCase{u"CurrentTagName", "\"img\"", nothing}, PredicateCase{u"CurrentAttIndex", "1", onSecondAttribute},
        PredicateCase{u"CurrentAttName", "\"id\"", onSecondAttribute},
        PredicateCase{u"CurrentAttValue", "\"  a b  \"", onSecondAttribute},
        PredicateCase{u"CurrentAttValue2", "\"a b\"", onSecondAttribute},
        PredicateCase{u"CurrentAttHasEqual", "1", onSecondAttribute},
        PredicateCase{u"CurrentAttValue", "undef", nothing},
        PredicateCase{u"CurrentParentTagName", "\"amp-img\"", nothing},
        PredicateCase{u"CurrentParentTagNameLine", "12", nothing},
        PredicateCase{u"isCurrentParentTagAMPElement", "1", nothing},
        PredicateCase{u"isCurrentParentTagNotAMPElement", "0", nothing},
        PredicateCase{u"isCurrentParentTagImplied", "1", nothing}));

// Without an engine the read-only variables give their defined answers, and options are off.
TEST(InterpreterDispatch, AnswersWithoutAnEngine)
{
    Machine m;
    // Some of these differ from what an engine with default facts gives: isTagExplicit is 0 here
    // but 1 there, and numAttributes is -1 here but 2 there. -1 therefore tells "no engine" from
    // "no attributes".
    const std::pair<const char16_t *, const char *> cases[] = {{u"CurrentAttIndex", "0"},
                                                               {u"CurrentAttHasEqual", "0"},
                                                               {u"CurrentAttName", "undef"},
                                                               {u"CurrentAttValue", "undef"},
                                                               {u"CurrentTagName", "undef"},
                                                               {u"CurrentTagFlags", "0"},
                                                               {u"CurrentElementNode", "node"},
                                                               {u"numAttributes", "-1"},
                                                               {u"DocSourceFlags", "-2"},
                                                               {u"isAccEnabled", "0"},
                                                               {u"isTagExplicit", "0"},
                                                               {u"isRootJob", "1"},
                                                               {u"isDestructiveFunctionsEnabled", "0"}};
    for (const auto &[word, value] : cases)
        EXPECT_EQ(m.value(word), value) << u8(word);
    // This setting belongs to the interpreter itself, so the predicate can change from 0 to 1 with
    // no engine bound.
    m.in.userFunctionSecurity = 1;
    EXPECT_EQ(m.value(u"isDestructiveFunctionsEnabled"), "1");
}

TEST(InterpreterDispatch, ParentTagQueriesLookAtTheCurrentNodeInEndTagPrograms)
{
    Machine m;
    FakeEngine engine;
    m.in.bindEngine(&engine);
    EXPECT_EQ(m.run(u"$p = CurrentParentTagName;", vtl::progtype::kEndTag), "");
    EXPECT_EQ(m.var(u"p"), "\"div\"");
    // The same word gives 0 in the Predicates cases, where the parent is amp-img. The 1 expected
    // here means that div was looked at, so text programs ask for the current node just as end tag
    // programs do.
    EXPECT_EQ(m.run(u"$p = isCurrentParentTagNotAMPElement;", vtl::progtype::kText), "");
    EXPECT_EQ(m.var(u"p"), "1");
}

// The attribute tests whose one argument tokenize took into the token.
TEST(InterpreterDispatch, PreParsedAttributeTests)
{
    Machine m;
    FakeEngine engine;
    m.in.bindEngine(&engine);
    // "title" finds TITLE at index 2 and "ID" finds id at 1, so case is ignored. Attribute indexes
    // start at 1, which leaves 0 free to mean not found.
    EXPECT_EQ(m.run(u"$i = getAttIndex(\"title\"); $h = hasAtt(\"ID\"); $n = getAttIndex(\"none\");"), "");
    EXPECT_EQ(m.var(u"i"), "2");
    EXPECT_EQ(m.var(u"h"), "1");
    EXPECT_EQ(m.var(u"n"), "0");

    // Tokenize leaves this one's argument alone; the evaluator still answers it when it is taken.
    auto forStartTag = vtl::test::tokenized(u"$i = getAttIndexForStartTag;");
    // Index 3 is the place of getAttIndexForStartTag in this very text. Changing the text moves
    // the word, and the flags below would land on another token.
    vtl::ProgramToken *word = forStartTag->tokenAt(3);
    // The flags and the subToken belong together: the flags say that a string argument was folded
    // into the token, and the subToken, owned by it, holds that argument's text.
    word->opFlags |= vtl::opflag::kArgsFolded | vtl::opflag::kStringArg;
    word->subToken = std::make_unique<vtl::ProgramToken>();
    word->subToken->text = u"alt";
    m.in.executeProgram(forStartTag.get(), m.error, vtl::progtype::kEndTag);
    EXPECT_EQ(errorOf(m.error), "");
    EXPECT_EQ(m.var(u"i"), "4");
    // The same token program runs a second time under another type. The error does not keep the
    // old 4 in $i: the assignment still takes place and stores 0.
    m.in.executeProgram(forStartTag.get(), m.error, vtl::progtype::kText);
    EXPECT_EQ(errorOf(m.error), "2013070200: cannot do this or use this function in this program type: "
                                "getAttIndex(ForStartTag)");
    EXPECT_EQ(m.var(u"i"), "0");

    struct Case {
        const char16_t *program;
        int32_t type;
        const char *error;
    };
    for (const Case &c : {Case{u"$i = getAttIndex(\"id\");", vtl::progtype::kEndOfValidation, "getAttIndex()"},
                          Case{u"$i = hasAtt(\"id\");", vtl::progtype::kEndTag, "hasAtt()"}}) {
        // Gives $i a value other than 0 first, so the 0 found afterwards must have been written by
        // the refused call's assignment.
        m.run(u"$i = 9;");
        const std::string error = m.run(c.program, c.type);
        EXPECT_EQ(error,
                  std::string("2013070200: cannot do this or use this function in this program type: ") + c.error);
        EXPECT_EQ(m.var(u"i"), "0");
    }
}

TEST(InterpreterDispatch, HasValueAndHasNoValueAlwaysDisagree)
{
    Machine m;
    // The arguments below are variable names without "$". The number 0, 0.0 and "" count as no
    // value, but the string "0" has one. $name holds "s", so hasNoValue($name) asks about $s and
    // gives 0.
    ASSERT_EQ(m.run(u"$e = \"\"; $z = 0; $d = 0.0; $s = \"0\"; $a[0] = 1; $u = $a[5] = 2; $name = \"s\";"), "");
    struct Case {
        const char16_t *argument;
        const char *noValue;
    };
    for (const Case &c : {Case{u"\"missing\"", "1"}, Case{u"\"e\"", "1"}, Case{u"\"z\"", "1"}, Case{u"\"d\"", "1"},
                          Case{u"\"s\"", "0"}, Case{u"\"a\"", "0"}, Case{u"$name", "0"}, Case{u"\"u\"", "0"}}) {
        const std::u16string arg(c.argument);
        EXPECT_EQ(m.value(u"hasNoValue(" + arg + u")"), c.noValue) << u8(arg);
        EXPECT_EQ(m.value(u"hasValue(" + arg + u")"), c.noValue[0] == '1' ? "0" : "1") << u8(arg);
    }
}

int32_t countAttributes(const BuiltinCall &call)
{
    // A handler of this kind reads its own parentheses from the program. Both must be consumed so
    // that evaluation goes on after the call: in getNumAttributes() + 1 the sum is 3 + 1 = 4.
    call.program.expectLeftParenthesis(u" for getNumAttributes()");
    call.program.expectRightParenthesis(u" for getNumAttributes()");
    return 3;
}

int32_t compiledInCheck(const BuiltinCall &)
{
    return 99;
}

TEST(InterpreterDispatch, ValidatorBuiltinsComeFromTheEngine)
{
    // The user function has the name of a validator built-in. It is reached only while no bound
    // engine has a handler for that word; once the engine is bound, its handler is called instead.
    Machine m(u"function getNumAttributes() { $user = 1; }");
    // Without an engine the word is a user function's name.
    EXPECT_EQ(m.run(u"$n = getNumAttributes();"), "");
    EXPECT_EQ(m.var(u"user"), "1");

    FakeEngine engine;
    engine.table.add(vtl::tk::kw_getNumAttributes, &countAttributes);
    engine.table.add(vtl::tk::kw_runProgram, &compiledInCheck);
    m.in.bindEngine(&engine);
    EXPECT_EQ(m.run(u"$n = getNumAttributes() + 1;"), "");
    EXPECT_EQ(m.var(u"n"), "4");

    // A compiled-in check run as a statement leaves the statement's value as it was.
    for (const bool wanted : {false, true}) {
        auto program = vtl::test::tokenized(u"runProgram(1, 2)");
        vtl::ErrorStoreW error;
        program->setErrorObject(&error);
        VariableStore out;
        // 42 differs from the handler's 99, so the check can tell an untouched result from one
        // that was written: 99 when a value is wanted, 42 when it is not.
        out.setInt(42);
        m.in.evaluateExpression(out, *program, wanted);
        EXPECT_EQ(render(out), wanted ? "99" : "42");
    }
}

int32_t fortyTwo(const BuiltinCall &call)
{
    call.program.expectLeftParenthesis(u"");
    call.program.expectRightParenthesis(u"");
    return 42;
}

// Passes over the arguments, whatever they are.
int32_t ninetyNine(const BuiltinCall &call)
{
    // Stops after the first ")" it meets, which in strnicmp("ab", "AB", 2) is the one that closes
    // the call. Running out of tokens ends the loop as well.
    while (const vtl::ProgramToken *t = call.program.getNextToken())
        if (t->kind == vtl::tk::kRightParen)
            break;
    return 99;
}

// Each engine's table is consulted for its own jobs: one engine's handlers never answer for the
// next engine bound, and an engine's handler stands in front of the standard one.
TEST(InterpreterDispatch, EachBoundEngineBringsItsOwnBuiltins)
{
    Machine m;
    const char16_t *program = u"$n = getNumAttributes(); $c = strnicmp(\"ab\", \"AB\", 2);";
    FakeEngine counting, overriding, plainEngine;
    counting.table.add(vtl::tk::kw_getNumAttributes, &countAttributes);
    overriding.table.add(vtl::tk::kw_getNumAttributes, &fortyTwo);
    overriding.table.add(vtl::tk::kw_strnicmp, &ninetyNine);

    struct Step {
        FakeEngine *engine;
        std::string attributes, compare;
    };
    // Going back to the first engine shows that the overriding handlers leave nothing behind:
    // strnicmp gives 0 again, the standard answer for two strings equal but for case.
    for (const Step &step : {Step{&counting, "3", "0"}, Step{&overriding, "42", "99"}, Step{&counting, "3", "0"}}) {
        m.in.bindEngine(step.engine);
        EXPECT_EQ(m.run(program), "");
        EXPECT_EQ(m.var(u"n"), step.attributes);
        EXPECT_EQ(m.var(u"c"), step.compare);
    }
    // An engine without the built-in: the word calls a user function again, and there is none.
    m.in.bindEngine(&plainEngine);
    EXPECT_EQ(m.run(program), "");
    EXPECT_EQ(m.var(u"n"), "undef");
    EXPECT_EQ(m.var(u"c"), "0");
}

// The configuration loader puts its engine in place without binding it: the handlers that run
// are still that engine's, however often it changes.
TEST(InterpreterDispatch, AnEngineSetWithoutBindingBringsItsBuiltins)
{
    Machine m;
    FakeEngine counting, overriding;
    counting.table.add(vtl::tk::kw_getNumAttributes, &countAttributes);
    overriding.table.add(vtl::tk::kw_getNumAttributes, &fortyTwo);
    struct Step {
        vtl::InterpreterEngine *engine;
        std::string attributes;
    };
    for (const Step &step :
         {Step{&counting, "3"}, Step{&overriding, "42"}, Step{&counting, "3"}, Step{nullptr, "undef"}}) {
        // Assigns the field directly and skips bindEngine, so the handlers have to be found
        // through the current engine at each run. Handlers remembered from an earlier step would
        // give 3 where 42 is expected, or a number where the null engine must give undef.
        m.in.engine = step.engine;
        EXPECT_EQ(m.run(u"$n = getNumAttributes();"), "");
        EXPECT_EQ(m.var(u"n"), step.attributes);
    }
}

TEST(InterpreterDispatch, UnavailableBuiltinsFollowTheRuleForUnknownWords)
{
    // The machine is given a user function because that changes the outcome: in the tests above,
    // which declare none, a call with no handler gives undef and no error, while here it stops
    // with an error.
    Machine m(u"function unrelated() { }");
    EXPECT_TRUE(startsWith(m.run(u"$w = getTagName();"), "99121301: call to undefined function 'getTagName()'"));
    EXPECT_TRUE(startsWith(m.run(u"$w = isEmpty;"), "2012051801: bad token 'isEmpty'"));
}

bool truth(const BuiltinCall &)
{
    return true;
}
void plain(const BuiltinCall &) {}

TEST(InterpreterDispatch, RegistrationChecksTheResultConvention)
{
    BuiltinTable table;
    // A handler's return type has to fit the word it is registered for. A bool handler is refused
    // for Message and isHTML5TypeDoc and a void one for return, each by an exception from add().
    EXPECT_THROW(table.add(vtl::tk::kw_Message, &truth), vtl::Exception);
    EXPECT_THROW(table.add(vtl::tk::kw_return, &plain), vtl::Exception);
    EXPECT_THROW(table.add(vtl::tk::kw_isHTML5TypeDoc, &truth), vtl::Exception);
    table.add(vtl::tk::kw_strnicmp, &compiledInCheck);
    ASSERT_NE(table.find(vtl::tk::kw_strnicmp), nullptr);
    EXPECT_EQ(table.find(vtl::tk::kw_strnicmp)->mode, 3);
    // The unary plus turns the captureless lambda into a plain function pointer, the same form of
    // argument as the named handlers above. This handler returns nothing and delivers its result
    // through the LocationRecord, yet it gets mode 3 like the int handler.
    table.add(
        vtl::tk::kw_getAttValueLocationForStartTag, +[](const BuiltinCall &, vtl::LocationRecord &) {});
    EXPECT_EQ(table.find(vtl::tk::kw_getAttValueLocationForStartTag)->mode, 3);
}

// Both ranges of built-in kinds are found by position; a moved table keeps its entries.
TEST(InterpreterDispatch, TablesFindEveryRegisteredKindAndNoOther)
{
    BuiltinTable table;
    table.add(vtl::tk::kw_strnicmp, &compiledInCheck);
    table.add(vtl::tk::kw_getNumAttributes, &countAttributes);
    table.add(vtl::tk::kw_hasNoValue, &truth);
    // From here on only `moved` may be used. Its lookups must work without anything left in
    // `table`.
    const BuiltinTable moved = std::move(table);
    EXPECT_EQ(moved.size(), 3u);
    for (const int32_t kind :
         std::initializer_list<int32_t>{vtl::tk::kw_strnicmp, vtl::tk::kw_getNumAttributes, vtl::tk::kw_hasNoValue})
        ASSERT_NE(moved.find(kind), nullptr) << kind;
    EXPECT_EQ(std::get<vtl::builtin::IntHandler>(moved.find(vtl::tk::kw_getNumAttributes)->handler), &countAttributes);
    EXPECT_EQ(moved.find(vtl::tk::kw_strnicmp)->mode, 3);
    // Kinds that were not registered must give null: some lie at the edges of the ranges, one is
    // just past the last, and 0 and -5 would be bad positions if used as an index unchecked. kw_if
    // is absent here because this table holds only what was added to it.
    for (const int32_t kind :
         std::initializer_list<int32_t>{vtl::tk::kw_if, vtl::tk::kw_runProgram, vtl::tk::kFirstStatementKind,
                                        vtl::tk::kLastValidatorKind, vtl::tk::kLastValidatorKind + 1, 0, -5})
        EXPECT_EQ(moved.find(kind), nullptr) << kind;
    // The standard table answers for its statements through the same index.
    ASSERT_NE(BuiltinTable::standard().find(vtl::tk::kw_if), nullptr);
}

} // namespace
