// checkStringEx() checks 44, 48, 67, 70 and 74 from programs of a job and called directly: the
// variables they leave, the AMP viewport record, the placeholder leniency of refresh times and
// the one meta-pattern of each interpreter.
#include "engine/HtmlDocumentTestUtil.h"

#include "core/ErrorStoreW.h"
#include "engine/values/CheckStringEx.h"
#include "engine/base/DocTypeFlags.h"
#include "language/InterpreterW.h"
#include "language/VariableArray.h"

namespace vtl::test {

namespace {

class CheckStringExContentTest : public HtmlDocumentTest {
protected:
    static int32_t checkContent(ValEngineClass &e, uint32_t number, const StrStoreW *text, int32_t flags = 0)
    {
        ErrorStoreW status;
        const StringArrayStore list;
        // A null text is passed together with an empty list. With both pointers null the call
        // would be an error of the caller, and the status would no longer be clear.
        const int32_t result = checkStringExRP(*e.interpreter, status, flags, number, text, text ? nullptr : &list);
        EXPECT_FALSE(status.hasError());
        return result;
    }

    static int32_t checkContent(ValEngineClass &e, uint32_t number, std::u16string_view text, int32_t flags = 0)
    {
        // The named store keeps the text alive for the whole call, since the other overload takes
        // just its address.
        const StrStoreW value(text);
        return checkContent(e, number, &value, flags);
    }

    // ampstuff["hasvalidviewport"], or -1 when the record or its element is missing.
    static int32_t ampViewport(ValEngineClass &e)
    {
        // A missing variable, a variable that is no array, a missing key and an element that is no
        // integer all end in -1, so a test for -1 does not tell them apart.
        VariableStore *record = e.findVariable(u"ampstuff");
        const VariableArray *array = record ? record->array() : nullptr;
        int32_t index = -1;
        if (!array || !array->findKey(u"hasvalidviewport", 0, index))
            return -1;
        const VariableStore *element = array->at(static_cast<uint32_t>(index));
        return element && element->isInt() ? element->intValue() : -1;
    }
};

TEST_F(CheckStringExContentTest, ProgramsOfAJobReachTheChecks)
{
    // Repeated calls of one check write the same variables, so the program copies them into names
    // of its own right after each call. Without the copies the details of the first viewport call
    // would be gone once the second one failed.
    giveProgram(5,
                u"$vp1 = checkStringEx(0, 67, 'width = device-width'); $vp1d = $checkstringex67details;"
                u" $vp1t = $checkstringex67msgtype;\n"
                u"$vp2 = checkStringEx(0, 67, 'width= device-width'); $vp2d = $checkstringex67details;"
                u" $vp2t = $checkstringex67msgtype;\n"
                u"$vp3 = checkStringEx(0, 67, 'initial-scale=2, maximum-scale=1'); $vp3d = $checkstringex67details;\n"
                u"$vp4 = checkStringEx(0, 67, 'width=320, width=480'); $vp4d = $checkstringex67details;"
                u" $vp4t = $checkstringex67msgtype;\n"
                u"$vp5 = checkStringEx(0, 67, 'minimal-ui=yes'); $vp5d = $checkstringex67details;"
                u" $vp5t = $checkstringex67msgtype;\n"
                u"$vp6 = checkStringEx(0, 67, 'initial-scale=.5');\n"
                u"$in1 = checkStringEx(0, 48, 'sha256-abc'); $in1d = $checkstringex48details;\n"
                u"$fd1 = checkStringEx(0, 70, 'telephone=No'); $fd1d = $checkstringex70details;\n"
                u"$fd2 = checkStringEx(0, 70, ' telephone=yes ');\n"
                u"$rf1 = checkStringEx(0, 44, '5;url=page.html'); $rf1t = $checkstringex44time;"
                u" $rf1d = $checkstringex44details;\n"
                u"$rf2 = checkStringEx(0, 44, '+5'); $rf2d = $checkstringex44details;\n"
                u"$re1 = checkStringEx(0, 74, '[A-Za-z]{3,8}');\n"
                u"$re2 = checkStringEx(0, 74, '(abc'); $re2d = $checkstringex74details;\n"
                u"$re3 = checkStringEx(0, 74, 'x]'); $re3d = $checkstringex74details;\n");
    // A space before '=' becomes part of the property name and gives an unrecognized property with
    // type 8. A space after it becomes part of the value and gives a bad value with type 16. For
    // the refresh text "5;url=page.html" the time 5 is stored although the check fails on the
    // missing space, so a stored time is no sign of success. The pattern "x]" fails with empty
    // details, unlike "(abc", which brings an error text.
    ValEngineClass &e = *engineOf(run({.lines = {u"<p>x</p>"}}));
    const struct {
        std::u16string_view name;
        std::string expected;
    } rows[] = {
        {u"vp1", "0"},
        {u"vp1d", "unrecognized property \"width \" (Note: do not use spaces around '=')"},
        {u"vp1t", "8"},
        {u"vp2", "0"},
        {u"vp2d", "bad value for \"width\" (Note: do not use spaces around '=')"},
        {u"vp2t", "16"},
        {u"vp3d", "initial-scale is greater than maximum-scale"},
        {u"vp4d", "the \"width\" property was used more than once"},
        {u"vp4t", "8"},
        {u"vp5d", "obsolete property \"minimal-ui\" must not have a value"},
        {u"vp5t", "16"},
        {u"vp6", "1"},
        {u"in1", "0"},
        {u"in1d", "\"abc\" is not a valid base64 encoding"},
        {u"fd1", "0"},
        {u"fd1d", "bad value for \"telephone\" (should be 'yes' or 'no')"},
        {u"fd2", "1"},
        {u"rf1", "0"},
        {u"rf1t", "5"},
        {u"rf1d", "missing one or more space characters after the semicolon"},
        {u"rf2d", "missing or invalid time interval"},
        {u"re1", "1"},
        {u"re2", "0"},
        {u"re3", "0"},
        {u"re3d", ""},
    };
    for (const auto &row : rows)
        EXPECT_EQ(variableText(e, row.name), row.expected) << u8(StrStoreW(row.name));
    // Just the start of the message is compared, because the rest is the wording of the regular
    // expression library. Offset 4 is the end of the four characters of "(abc", where the closing
    // parenthesis is still awaited.
    EXPECT_EQ(variableText(e, u"re2d").rfind("Error in regular expression at offset 4: ", 0), 0u)
        << variableText(e, u"re2d");
}

TEST_F(CheckStringExContentTest, AmpDocumentsRecordTheirViewport)
{
    ValEngineClass &e = open({u"<p>x</p>"}, kHtml5Doc | doctype::kAmp);
    // The scale written as "1.0" passes the check but is not recorded, whereas "1" is recorded
    // further down. Passing and being recorded are separate results.
    EXPECT_EQ(checkContent(e, 67, u"width=device-width, initial-scale=1.0", 1), 1);
    EXPECT_EQ(ampViewport(e), -1);
    // Without flag 0x1 nothing is recorded.
    EXPECT_EQ(checkContent(e, 67, u"width=device-width, initial-scale=1", 0), 1);
    EXPECT_EQ(ampViewport(e), -1);
    // A record of another type gives way.
    e.interpreter->symbols.findOrAdd(StrStoreW(u"ampstuff"))->value.setString(u"text");
    // The variable holds a string at this point, and the check has to replace it with an array
    // before it can store the element.
    EXPECT_EQ(checkContent(e, 67, u"width=device-width, initial-scale=1", 1), 1);
    EXPECT_EQ(ampViewport(e), 1);

    // Other documents keep no record.
    ValEngineClass &plain = open({u"<p>x</p>"});
    // The same text and flag as for the AMP document pass here too. Only the document type
    // differs, so that alone decides whether a record is made.
    EXPECT_EQ(checkContent(plain, 67, u"width=device-width, initial-scale=1", 1), 1);
    EXPECT_EQ(ampViewport(plain), -1);
}

TEST_F(CheckStringExContentTest, NoTextAndTheRefreshPlaceholders)
{
    ValEngineClass &e = open({u"<p>x</p>"});
    // A bare nullptr picks the overload that takes a pointer, because a plain pointer conversion
    // ranks above building a string view.
    EXPECT_EQ(checkContent(e, 67, nullptr), 0);
    EXPECT_EQ(textVariable(e, u"checkstringex67details"), "string is NULL");
    EXPECT_EQ(intVariable(e, u"checkstringex67msgtype"), -1);
    EXPECT_EQ(checkContent(e, 48, nullptr), 0);
    EXPECT_EQ(textVariable(e, u"checkstringex48details"), "string is NULL");
    EXPECT_EQ(checkContent(e, 70, nullptr), 0);
    EXPECT_EQ(textVariable(e, u"checkstringex70details"), "string is NULL");
    EXPECT_EQ(checkContent(e, 44, nullptr), 0);
    EXPECT_EQ(checkContent(e, 74, nullptr), 0);
    // Checks 44 and 74 word a null text as "missing", while 67, 48 and 70 say "string is NULL".
    EXPECT_EQ(textVariable(e, u"checkstringex44details"), "missing");
    EXPECT_EQ(textVariable(e, u"checkstringex74details"), "missing");

    // A server-side placeholder passes the refresh time with flag 0x1 while placeholders are on.
    EXPECT_EQ(checkContent(e, 44, u"!ASP!; URL=a.html", 1), 0);
    EXPECT_EQ(textVariable(e, u"checkstringex44details"), "missing or invalid time interval");
    // Both the option bit and a nonzero placeholder count are set before the leniency is tried.
    // Before this, flag 0x1 by itself did not help the text.
    setEngineOption(e, 1000, 0x100, true);
    e.serverSidePlaceholderCount = 1;
    // Without the flag the check fails on the placeholder but has already stored the time 7. With
    // the flag the same text passes and the time becomes 0, so after a lenient pass the variable
    // does not hold the number that stands in the text.
    EXPECT_EQ(checkContent(e, 44, u"7;URL=!ASP!", 0), 0);
    EXPECT_EQ(intVariable(e, u"checkstringex44time"), 7);
    EXPECT_EQ(checkContent(e, 44, u"7;URL=!ASP!", 1), 1);
    EXPECT_EQ(intVariable(e, u"checkstringex44time"), 0);
}

TEST_F(CheckStringExContentTest, OneMetaPatternPerInterpreter)
{
    ValEngineClass &e = open({u"<p>x</p>"});
    // The expression is created on first use and then kept by the interpreter. Both a refused and
    // an accepted pattern must leave the same object in place, which the pointer comparison at the
    // end shows.
    EXPECT_EQ(e.interpreter->regularExpression, nullptr);
    EXPECT_EQ(checkContent(e, 74, u"a|b"), 1);
    const RegEx *made = e.interpreter->regularExpression;
    // Stops here on null, since otherwise two null pointers would compare equal at the end and the
    // test would pass with nothing created.
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(checkContent(e, 74, u"(?i)x"), 0);
    EXPECT_EQ(checkContent(e, 74, u"\\d+"), 1);
    EXPECT_EQ(e.interpreter->regularExpression, made);
}

} // namespace

} // namespace vtl::test
