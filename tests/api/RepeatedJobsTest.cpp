// Many documents checked one after another in one process, with the shipped configuration: what a
// job changes (its options, the configuration between two jobs) reaches the next job exactly as
// it would a job of a process of its own, and the job's working options are set back in full
// when they serve the next job.
#include "api/Exports.h"
#include "config/ConfiguredValidator.h"
#include "options/OptionFieldsTestUtil.h"
#include "support/JobTestUtil.h"
#include "support/PrivateHome.h"

#include <iterator>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

constexpr std::u16string_view kPage[] = {
    u"<!DOCTYPE html>",
    u"<html lang=\"en\"><head><title>t</title></head>",
    u"<body><p href=\"a\">x y</p><p>the the word</p></body></html>",
};

class RepeatedJobsTest : public PrivateHome {
protected:
    void SetUp() override
    {
        PrivateHome::SetUp();
        validator = newValidator();
    }

    static int32_t newValidator()
    {
        const int32_t handle = VTLGetNewHandle(VTL_NEW_VALIDATOR | VTL_NEW_READ_OPTIONS | VTL_NEW_LOAD_CONFIGURATION);
        EXPECT_GE(handle, 0);
        return handle;
    }

    // The findings of a check of the page, one line each; the job and its result are freed, as a
    // host that checks one file after another frees them.
    static std::string check(int32_t validator, int32_t mode = -1, std::span<const std::u16string_view> page = kPage)
    {
        const int32_t job = VTLGetNewHandle(VTL_NEW_JOB);
        VTLSetInteger(job, VTL_JI_JOB_TYPE, VTL_JOB_VALIDATE);
        for (std::u16string_view line : page)
            VTLSetStringW(job, VTL_JS_APPEND_TEXT, std::u16string(line).c_str());
        if (mode >= 0)
            VTLSetInteger(job, VTL_JI_CONFIG_INDEX, mode);
        const int32_t result = VTLRunJob(nullptr, validator, job, 0);
        EXPECT_GE(result, 0);
        std::string out;
        for (const ListedFinding &f : findings(result))
            out += std::to_string(f.type) + " " + std::to_string(f.id) + " " + std::to_string(f.line) + ": " + f.text +
                   "\n";
        VTLFreeHandle(result, 0);
        VTLFreeHandle(job, 0);
        return out;
    }

    int32_t validator = -1;
};

TEST_F(RepeatedJobsTest, AJobThatChangesItsOptionsLeavesNothingToTheNext)
{
    const int32_t handles = VTLGetNumberOfHandles(0);
    const std::string first = check(validator);
    ASSERT_NE(first.find("Possibly repeated word"), std::string::npos) << first;
    ASSERT_NE(first.find("Keyword density"), std::string::npos) << first;
    EXPECT_EQ(VTLGetNumberOfHandles(0), handles);

    // The validation mode switches options off in the job's working copy only.
    const std::string errorsOnly = check(validator, 1);
    EXPECT_EQ(errorsOnly.find("Possibly repeated word"), std::string::npos) << errorsOnly;
    for (int run = 0; run < 2; ++run)
        EXPECT_EQ(check(validator), first) << run;
    // A validator of its own, as in another process.
    EXPECT_EQ(check(newValidator()), first);
    EXPECT_EQ(check(validator, 1), errorsOnly);
}

// The engine's tables (the programs' variables and the slots that find them) serve the next job:
// each page is checked after each other as in a process of its own.
TEST_F(RepeatedJobsTest, APageCheckedAfterAnotherIsCheckedAsAlone)
{
    static constexpr std::u16string_view kXhtml[] = {
        u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
        u"\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">",
        u"<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>x</title>",
        u"<style>p { color: red; colr: blue }</style></head>",
        u"<body><p><img src=\"a.png\"><a href=\"#nowhere\">Link</a></p><form><input></form></body></html>",
    };
    static constexpr std::u16string_view kOld[] = {
        u"<html><body><table><tr><td>cell<td><font size=9>old</font></table>",
        u"<p>x</p>",
    };
    const std::span<const std::u16string_view> pages[] = {kPage, kXhtml, kOld};
    std::vector<std::string> alone;
    for (const auto &page : pages)
        alone.push_back(check(newValidator(), -1, page));
    for (size_t before = 0; before < std::size(pages); ++before)
        for (size_t after = 0; after < std::size(pages); ++after) {
            const int32_t shared = newValidator();
            check(shared, -1, pages[before]);
            EXPECT_EQ(check(shared, -1, pages[after]), alone[after]) << before << " then " << after;
        }
}

TEST_F(RepeatedJobsTest, AConfigurationEditedBetweenJobsIsCheckedAsEdited)
{
    const std::string before = check(validator);
    ASSERT_NE(before.find("The \"href\" attribute is not valid for the \"p\" element"), std::string::npos) << before;
    CfgStore &store = *validatorObject(validator)->cfgStore;
    const int32_t href = store.getItemId(CfgStore::kAttributes, CfgStore::kByPosition,
                                         store.findFirstByName(CfgStore::kAttributes, u"href"));
    ASSERT_GE(href, 0);
    std::vector<int32_t> paragraphs;
    for (int32_t p = 0; p < store.itemCount[CfgStore::kTagNames]; ++p)
        if (store.itemAtPosition(CfgStore::kTagNames, p)->name.view() == u"p")
            paragraphs.push_back(store.getItemId(CfgStore::kTagNames, CfgStore::kByPosition, p));
    ASSERT_FALSE(paragraphs.empty());

    // As the configuration editor adds an attribute to a tag and takes it away again.
    for (int32_t p : paragraphs)
        ASSERT_TRUE(store.addItemListValue(CfgStore::kTagNames, CfgStore::kById, p, 2, href, store.idCompare()));
    const std::string allowed = check(validator);
    EXPECT_EQ(allowed.find("\"href\" attribute"), std::string::npos) << allowed;
    EXPECT_NE(allowed.find("Possibly repeated word"), std::string::npos) << allowed;
    for (int32_t p : paragraphs)
        ASSERT_TRUE(store.removeItemListValue(CfgStore::kTagNames, CfgStore::kById, p, 2, href, store.idCompare()));
    EXPECT_EQ(check(validator), before);
}

// The fields of the working copy that a job may change, in the groups that are copied from the
// validator and in those that are not.
#define WORKING_FIELDS(X) \
    X(validator.maximumErrors) \
    X(validator.validatorFlags) \
    X(validator.repeatedWordsAllow) \
    X(general.flags) \
    X(general.outputFile) \
    X(http.userAgent) \
    X(jsHint.commandArgs) \
    X(searchEngine.keywordExcludeList) \
    X(tidy.toolDoctype) \
    X(tools.dateFormat) \
    X(tools.flags) \
    X(tipFlags) \
    X(linkChecking.excludeFilter) \
    X(linkChecking.alwaysGoodFilter) \
    X(linkChecking.configFileName) \
    X(linkChecking.httpTimeout) \
    X(registryKeyPath) \
    X(registrySubkey) \
    X(editorTab)

std::map<std::string, std::string> workingFields(ConfigClass &c)
{
    std::map<std::string, std::string> values;
#define DUMP(f) values[#f] = textOf(c.f);
    WORKING_FIELDS(DUMP)
#undef DUMP
    values["optionsFormPosition"] = u8(c.optionsFormPosition);
    values["editorTagId"] = std::to_string(c.editorTagId());
    values["cfgStore"] = c.cfgStore ? "made" : "none";
    values["handleFlags"] = std::to_string(c.handleFlags);
    return values;
}

TEST_F(RepeatedJobsTest, AWorkingCopyServesTheNextJobAsANewOneWould)
{
    ValidatorHandleService &service = *validatorHandleService();
    ConfigClass &source = *validatorObject(validator);
    int n = 0;
#define FILL(f) fillOne(source.f, ++n);
    WORKING_FIELDS(FILL)
#undef FILL
    ConfiguredValidator *made = nullptr;
    const int32_t handles = VTLGetNumberOfHandles(0);
    const int32_t first = service.makeWorkingOptions(source, made);
    ASSERT_GE(first, 0);
    auto &copy = static_cast<ConfigClass &>(*made);
    const std::map<std::string, std::string> asNew = workingFields(copy);
    EXPECT_EQ(asNew.at("validator.maximumErrors"), textOf(source.validator.maximumErrors));

    // A job changes all it can reach.
#define FILL(f) fillOne(copy.f, ++n);
    WORKING_FIELDS(FILL)
#undef FILL
    static_cast<StrStoreW &>(copy.optionsFormPosition) = u"10,10";
    copy.editorTagId() = 4;
    copy.ensureCfgStore();
    service.releaseHandle(first);
    EXPECT_EQ(VTLGetNumberOfHandles(0), handles);

    ConfiguredValidator *again = nullptr;
    const int32_t second = service.makeWorkingOptions(source, again);
    ASSERT_GE(second, 0);
    EXPECT_EQ(again, made) << "kept for the next job";
    EXPECT_EQ(findHandle(second, ValidatorBaseClass::kValidator), again);
    EXPECT_EQ(workingFields(static_cast<ConfigClass &>(*again)), asNew);

    // A locked copy (a link check still holds it) goes as any handle goes, and is not taken again.
    VTLHandle(second, 1);
    service.releaseHandle(second);
    ConfiguredValidator *third = nullptr;
    const int32_t next = service.makeWorkingOptions(source, third);
    EXPECT_NE(third, again);
    EXPECT_EQ(workingFields(static_cast<ConfigClass &>(*third)), asNew);
    VTLHandle(second, 2);
    EXPECT_EQ(findHandle(second, ValidatorBaseClass::kValidator), nullptr);
    service.releaseHandle(next);
}

} // namespace
} // namespace vtl::test
