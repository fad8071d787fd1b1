// JSON, robots.txt and cache-manifest jobs through the C interface alone, with the shipped
// configuration.
#include "support/PrivateHome.h"
#include "vantrel/vtl.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

// One message copied out of a result. The text is held as a string of its own, so it does not
// depend on the buffer the getter returned.
struct Listed {
    int32_t type = 0;
    int32_t id = -1;
    std::string text;
    int32_t line = -1;
    int32_t column = -1;
};

class DocumentCheckersTest : public PrivateHome {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the validator reads its options and
        // configuration while it is being made.
        PrivateHome::SetUp();
        validator = VTLGetNewHandle(VTL_NEW_VALIDATOR | VTL_NEW_READ_OPTIONS | VTL_NEW_LOAD_CONFIGURATION);
        ASSERT_GE(validator, 0);
    }

    // The findings of a job over the lines, read back through the result getters.
    std::vector<Listed> check(int32_t jobType, std::initializer_list<std::u16string_view> lines)
    {
        const int32_t job = VTLGetNewHandle(VTL_NEW_JOB);
        EXPECT_GE(job, 0);
        VTLSetInteger(job, VTL_JI_JOB_TYPE, jobType);
        // Each line is appended by a call of its own. It is copied into a string first because a
        // view does not promise the closing null that the C function needs.
        for (std::u16string_view line : lines)
            VTLSetStringW(job, VTL_JS_APPEND_TEXT, std::u16string(line).c_str());
        // Kept in the fixture so that a test can read the error and warning counts after check()
        // returns.
        result = VTLRunJob(nullptr, validator, job, 0);
        EXPECT_GE(result, 0);
        std::vector<Listed> out;
        // Messages are numbered from 1, so the loop includes the count itself.
        const int32_t count = VTLGetIntegerEZ(result, VTL_RI_MESSAGE_COUNT);
        for (int32_t n = 1; n <= count; ++n)
            out.push_back(
                {VTLGetInteger2EZ(result, VTL_RX_MESSAGE_TYPE, n), VTLGetInteger2EZ(result, VTL_RX_MESSAGE_ID, n),
                 u8(VTLGetString2W(result, VTL_RX_MESSAGE_TEXT, n)), VTLGetInteger2EZ(result, VTL_RX_MESSAGE_LINE, n),
                 VTLGetInteger2EZ(result, VTL_RX_MESSAGE_CHAR, n)});
        return out;
    }

    // Gives the first message with this id, or null when there is none. The pointer leads into the
    // list passed in, so the list must be a variable that outlives it.
    static const Listed *withId(const std::vector<Listed> &list, int32_t id)
    {
        for (const Listed &l : list)
            if (l.id == id)
                return &l;
        return nullptr;
    }

    int32_t validator = -1;
    int32_t result = -1;
};

TEST_F(DocumentCheckersTest, JsonDocuments)
{
    // Columns count from 1 and show where the fault was noticed. In "[1,2,]" column 6 is the
    // closing bracket; in the duplicate-key document column 11 is the colon after the second "a";
    // in "01" the 0 is already a whole number, so the 1 in column 2 is extra.
    const struct {
        std::u16string_view document;
        int32_t id;
        const char *text;
        int32_t column;
    } cases[] = {
        {u"[1,2,]", 2014072104, "Expected another value here. Check for an extra comma or a missing value.", 6},
        {u"{\"a\":1,\"a\":2}", 2016120100, "Duplicate key \"a\" found.", 11},
        {u"01", 2014072109, "Extra text after valid JSON found here.", 2},
    };
    for (const auto &c : cases) {
        const std::vector<Listed> list = check(VTL_JOB_CHECK_JSON, {c.document});
        const Listed *f = withId(list, c.id);
        ASSERT_NE(f, nullptr) << u8(c.document);
        EXPECT_EQ(f->type, 1);
        EXPECT_EQ(f->text, c.text);
        EXPECT_EQ(f->line, 1);
        EXPECT_EQ(f->column, c.column);
        EXPECT_EQ(VTLGetIntegerEZ(result, VTL_RI_ERROR_COUNT), 1) << u8(c.document);
        // This message accompanies each document without adding to the error count, which stays at
        // 1.
        ASSERT_NE(withId(list, 2014071800), nullptr);
    }
}

TEST_F(DocumentCheckersTest, RobotsTxtDisallowWithoutValue)
{
    const std::vector<Listed> list = check(VTL_JOB_CHECK_ROBOTS_TXT, {u"User-agent: *", u"Disallow:"});
    ASSERT_NE(withId(list, 2015031913), nullptr);
    ASSERT_NE(withId(list, 2015031908), nullptr);
    EXPECT_EQ(withId(list, 2015031913)->line, 2);
    EXPECT_EQ(withId(list, 2015031908)->text, "Missing value for \"Disallow\".");
    // At least three messages are listed, so the count of 2 shows that not every one is an error.
    EXPECT_EQ(VTLGetIntegerEZ(result, VTL_RI_ERROR_COUNT), 2);
    EXPECT_NE(withId(list, 2015031903), nullptr) << "the detection note";
}

TEST_F(DocumentCheckersTest, ManifestWithWrongFirstLine)
{
    const std::vector<Listed> list = check(VTL_JOB_CHECK_CACHE_MANIFEST, {u"CACHE MANIFESTX", u"BAD:", u"a#b"});
    const Listed *f = withId(list, 2014071002);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->type, 1);
    EXPECT_EQ(f->line, 1);
    EXPECT_EQ(VTLGetIntegerEZ(result, VTL_RI_ERROR_COUNT), 1);
    EXPECT_EQ(VTLGetIntegerEZ(result, VTL_RI_WARNING_COUNT), 0);
    // Anything else listed is the end-of-validation summary, never a finding of the manifest.
    for (const Listed &l : list)
        if (&l != f) {
            EXPECT_TRUE(l.type == 3 || l.type == 4) << l.text;
            // The id range catches other manifest messages even if they were listed with a
            // harmless type.
            EXPECT_FALSE(l.id >= 2014071002 && l.id <= 2014071108) << l.text;
        }
}

} // namespace
} // namespace vtl::test
