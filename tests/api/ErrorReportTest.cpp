/*
 * Checks how failures inside the exports reach the user. The report functions show a dialog and
 * hand back the code they were given, so an export can report and return in one statement. The
 * guards wrap an export's body, turn any exception into such a report, and return the failure
 * value instead of letting it cross the C interface.
 */
#include "api/ErrorReport.h"
#include "core/Memory.h"
#include "support/ApiTestUtil.h"
#include "vantrel/vtl.h"

namespace vtl::test {
namespace {

using ErrorReportTest = AttachedEngine;

constexpr char kFooter[] = "Please contact Tessoro Labs LLC <https://tessorolabs.example/contact> if you believe "
                           "that you've found a bug or need assistance.";

TEST_F(ErrorReportTest, DialogNamesTheFunctionAndTheFailure)
{
    // The code is passed through unchanged, here -7, and does not appear in the dialog text.
    EXPECT_EQ(reportDllError(-7, u"VTLRunJob", u"bad job type"), -7);
    const auto shown = notices.notices();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(u8(shown[0].caption), "Vantrel: Error");
    EXPECT_EQ(shown[0].type, 0x10010u);
    EXPECT_EQ(u8(shown[0].text), std::string("A validator DLL error occurred.\n\n"
                                             "Vantrel v20.0000 DLL error in VTLRunJob():\n\nbad job type\n\n") +
                                     kFooter);
}

TEST_F(ErrorReportTest, NullTextsLeaveTheirPlacesEmptyAndCodeZeroComesBack)
{
    EXPECT_EQ(reportDllError(0, nullptr, nullptr), 0);
    ASSERT_EQ(notices.notices().size(), 1u);
    EXPECT_EQ(u8(notices.notices()[0].text),
              std::string("A validator DLL error occurred.\n\nVantrel v20.0000 DLL error in ():\n\n\n\n") + kFooter);
}

TEST_F(ErrorReportTest, LinkCacheBusyHasOnlyAHeading)
{
    // Only reason 1 has a text of its own; other values fall back to the general one. This dialog
    // carries neither the function name nor the footer.
    const struct {
        int reason;
        const char *heading;
    } cases[] = {
        {1, "The link cache cannot be reset while a link check is currently running."},
        {2, "An unknown error occurred."},
        {0, "An unknown error occurred."},
    };
    for (const auto &c : cases) {
        notices.clear();
        EXPECT_EQ(reportLinkCacheBusy(-5, c.reason), -5);
        ASSERT_EQ(notices.notices().size(), 1u);
        EXPECT_EQ(u8(notices.notices()[0].caption), "Vantrel: Error");
        EXPECT_EQ(u8(notices.notices()[0].text), c.heading);
        EXPECT_EQ(notices.notices()[0].type, 0x10010u);
    }
}

TEST_F(ErrorReportTest, ExceptionsInsideAnExportAreReportedWithItsFailureCode)
{
    EXPECT_EQ(guardExport(u"VTLSomething", -9, []() -> int32_t { throw EOutOfMemoryError(u"StrStoreW::append()"); }),
              -9);
    expectOneReport(notices, "VTLSomething", "EOutOfMemoryError: StrStoreW::append()");
    notices.clear();
    // Exports that return a pointer take no failure code, since null serves as one. The thrown int
    // shows that types other than the engine's exceptions are caught too.
    EXPECT_EQ(guardPointerExport<const char16_t>(u"VTLSomethingW", []() -> const char16_t * { throw 5; }), nullptr);
    expectOneReport(notices, "VTLSomethingW", "unknown exception");
}

TEST_F(ErrorReportTest, MemoryFailureInAnExportIsReportedNotThrown)
{
    const int32_t h = VTLGetNewHandle(VTL_NEW_VALIDATOR);
    // Long enough that storing it has to allocate memory.
    std::u16string longText(5000, u'x');
    {
        // The braces end the simulated failure before the report is examined, because that check
        // allocates memory too.
        mem::FailureScope failing(1);
        EXPECT_EQ(VTLSetStringW(h, VTL_VS_LOG_FILE, longText.c_str()), -1);
    }
    // The wide function reports under the name without W.
    expectOneReport(notices, "VTLSetString", "EOutOfMemoryError: StrStoreW::setString()");
}

} // namespace
} // namespace vtl::test
