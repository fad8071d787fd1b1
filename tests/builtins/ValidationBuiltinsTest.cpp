// abortValidation, getTagName, getLocation and checkJSON run from the programs of a small
// configuration over whole documents; activateCategory and its kin are with the message tests.
#include "ConfiguredProgramsTestUtil.h"

#include "engine/cores/BuiltinCores.h"
#include "options/OptionFlags.h"
#include "platform/xml/QzNodeClassW.h"

namespace vtl::test {
namespace {

// Tests attach short programs to tags, attributes or text, run check over a document's lines, then
// read back the variables and posted messages the programs left. A variable that no program has
// assigned reads as -999 through intVariable, which shows that a program never ran or stopped
// before its assignment.
class ValidationBuiltinsTest : public ConfiguredProgramsTest {
protected:
    // The call must return 0. On failure ASSERT_EQ leaves only this helper, so the calling test
    // would still run on.
    void setOption(OptionFlag flag, bool on) { ASSERT_EQ(VTLSetFlag(validator, flag.group, flag.mask, on ? 1 : 0), 0); }

    std::string location(std::u16string_view name) const
    {
        const VariableStore *v = variable(name);
        const LocationRecord *l = v ? v->location() : nullptr;
        if (!l)
            return "(not a location)";
        return std::to_string(l->lineNum) + ":" + std::to_string(l->charNum) + "+" + std::to_string(l->charLength);
    }
};

TEST_F(ValidationBuiltinsTest, GetTagNameGivesTheCurrentTagsNameInTagPrograms)
{
    onStartTag(u"div", u"$start = getTagName();");
    onEndTag(u"div", u"$end = getTagName();");
    // The two tags differ in case from each other and from the attached name: names match
    // regardless of case, and each program gets its own tag's spelling.
    check({u"<DIV>x</Div>"});
    EXPECT_EQ(textVariable(u"start"), "DIV");
    EXPECT_EQ(textVariable(u"end"), "Div");
}

TEST_F(ValidationBuiltinsTest, AnAttributeProgramSeesTheTagThatHoldsTheAttribute)
{
    onAttribute(u"div", u"id",
                u"$holder = getTagName();\n"
                u"Message(1, MSG_WARNING, \"about the attribute\");");
    check({u"<div class=x id=\"main\">x</div>"});
    EXPECT_EQ(textVariable(u"holder"), "div");
    const PostedMessage m = postedWith("about the attribute");
    EXPECT_EQ(m.line, 1);
    // Columns count from 1: "<div class=x " fills 1 to 13, so id starts at 14. The message points
    // at the attribute, not at its tag.
    EXPECT_EQ(m.column, 14);
}

TEST_F(ValidationBuiltinsTest, GetTagNameReportsItsSyntaxAndProgramTypeErrors)
{
    onStartTag(u"p", u"$name = getTagName( ;");
    onText(u"$text = getTagName();");
    check({u"<p>words</p>"});
    EXPECT_TRUE(
        anyPostedWith("98012903: misplaced or missing right parenthesis where token ';' found for getTagName()"))
        << allTexts();
    EXPECT_TRUE(anyPostedWith("2013070200: cannot do this or use this function in this program type: getTagName()"))
        << allTexts();
    // The refused call still gives its empty text before the program stops.
    EXPECT_EQ(textVariable(u"text"), "");
}

TEST_F(ValidationBuiltinsTest, AProgramErrorIsReportedOnceNotAgainAtTheEnd)
{
    // The end-of-validation program must not pick up a tag program's error as its own.
    onStartTag(u"p", u"$name = getTagName( ;");
    check({u"<p>words</p>"});
    // Counted, because anyPostedWith would also pass with the error posted twice.
    int reports = 0;
    for (const PostedMessage &m : posted())
        reports += m.text.find("where token ';' found for getTagName()") != std::string::npos;
    EXPECT_EQ(reports, 1) << allTexts();
}

TEST_F(ValidationBuiltinsTest, AbortValidationLetsTheProgramFinishAndReadsNoLaterToken)
{
    onStartTag(u"p", u"abortValidation(); $rest = 1;");
    onStartTag(u"div", u"$divSeen = 1;");
    onText(u"$texts = $texts + 1;");
    check({u"<p>", u"<div>later</div>"});
    // $rest is assigned after the abort, so the running program is finished first. $texts at -999
    // shows that the text inside the div was not read either.
    EXPECT_EQ(intVariable(u"rest"), 1);
    EXPECT_EQ(intVariable(u"divSeen"), -999);
    EXPECT_EQ(intVariable(u"texts"), -999);
}

TEST_F(ValidationBuiltinsTest, AbortValidationReadsItsParentheses)
{
    onStartTag(u"p", u"abortValidation(1);");
    onStartTag(u"div", u"$divSeen = 1;");
    check({u"<p>", u"<div>later</div>"});
    EXPECT_TRUE(anyPostedWith("98012903: misplaced or missing right parenthesis where token '1' found for "
                              "abortValidation()"))
        << allTexts();
    // A call with a syntax error does not abort: the div after it is still read.
    EXPECT_EQ(intVariable(u"divSeen"), 1);
}

TEST_F(ValidationBuiltinsTest, GetLocationTakesTheTypeAsAnyValueAndAnOptionalIndex)
{
    // The text "6" and the doubles 6.7 and 4.2 give the same result as 6 and 4, so fractions are
    // dropped: 6.7 would round to 7. A missing index for type 6, or the unknown type 99, gives -1
    // in all three fields.
    onStartTag(u"p", u"$line4 = getLocation(6, 4);\n"
                     u"$line4Text = getLocation(\"6\", 4);\n"
                     u"$line4Double = getLocation(6.7, 4.2);\n"
                     u"$noIndex = getLocation(6);\n"
                     u"$unknown = getLocation(99);\n"
                     u"$tag = getLocation(2);");
    check({u"<div>", u"  <p>text</p>", u"</div>"});
    EXPECT_EQ(location(u"line4"), "4:1+-1");
    EXPECT_EQ(location(u"line4Text"), "4:1+-1");
    EXPECT_EQ(location(u"line4Double"), "4:1+-1");
    EXPECT_EQ(location(u"noIndex"), "-1:-1+-1");
    EXPECT_EQ(location(u"unknown"), "-1:-1+-1");
    EXPECT_EQ(location(u"tag").substr(0, 2), "2:");
}

TEST_F(ValidationBuiltinsTest, GetLocationReportsAMissingParenthesis)
{
    onStartTag(u"p", u"$l = getLocation(6, 4;");
    check({u"<p>text</p>"});
    EXPECT_TRUE(
        anyPostedWith("98012903: misplaced or missing right parenthesis where token ';' found for getLocation()"))
        << allTexts();
}

TEST(ValueLocationTest, ANodeValueGivesItsNodesLocation)
{
    QzNodeClassW root;
    QzNodeClassW *element = root.addChildElement(u"a", 0);
    // The constructor takes the length first, then the line and the character.
    element->getElementName()->setLocation(LocationRecord(3, 7, 9));
    VariableStore value;
    value.setNode(element);
    LocationRecord out;
    valueLocation(value, out);
    EXPECT_EQ(out.lineNum, 7);
    EXPECT_EQ(out.charNum, 9);
    EXPECT_EQ(out.charLength, 3);
    value.setInt(6);
    valueLocation(value, out);
    EXPECT_EQ(out.lineNum, -1);
    value.setNode(nullptr);
}

TEST_F(ValidationBuiltinsTest, CheckJsonWorksOnlyWithItsOptionAndInEndTagPrograms)
{
    onStartTag(u"p", u"checkJSON(1); $afterStart = 1;");
    onEndTag(u"div", u"checkJSON(); checkJSON(0); $afterEnd = 1;");
    setOption(optflag::kJsonChecker, false);
    check({u"<p>x</p>", u"<div>{\"a\": </div>"});
    EXPECT_EQ(intVariable(u"afterStart"), 1);
    EXPECT_EQ(intVariable(u"afterEnd"), 1);
    constexpr const char *kBadJson = "Expected a valid JSON value here";
    EXPECT_FALSE(anyPostedWith(kBadJson)) << allTexts();

    setOption(optflag::kJsonChecker, true);
    check({u"<p>x</p>", u"<div>{\"a\": </div>"});
    EXPECT_TRUE(anyPostedWith("2013070200: cannot do this or use this function in this program type: checkJSON()"))
        << allTexts();
    // It was 1 after the first run, so -999 shows that variables start afresh with each check and
    // that the refused call stopped its program.
    EXPECT_EQ(intVariable(u"afterStart"), -999);
    EXPECT_EQ(intVariable(u"afterEnd"), 1);
    // The broken JSON of the div is reported, once for each of the two calls.
    int reports = 0;
    for (const PostedMessage &m : posted())
        reports += m.text.find(kBadJson) != std::string::npos;
    EXPECT_EQ(reports, 2) << allTexts();
}

} // namespace
} // namespace vtl::test
