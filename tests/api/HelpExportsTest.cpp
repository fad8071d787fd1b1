/*
 * Tests the exports that give display names, open help pages or documents, and show message
 * dialogs. Nothing real is opened: the fixture records what the opener was asked for in opened,
 * answers with openResult, and collects dialogs in notices. Since these lists grow with each call,
 * loops clear them before every case, while other tests make all their calls first and then
 * compare the whole list. The help tests also read the redirect page back from the data folder.
 */
#include "api/HelpDisplay.h"
#include "api/ServicesFixture.h"
#include "platform/files/DocumentOpener.h"
#include "vantrel/vtl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace vtl {
namespace {

using test::readFile;
using test::u8;

class DisplayNames : public test::ServicesFixture {};

TEST_F(DisplayNames, NamesOfMessageTypesJobTypesSourcesAndPrefixes)
{
    // For 27003 the number is a set of bits in which some combinations win over single bits: 0x3
    // gives "CSS" although 0x2 alone gives "Accessibility", and 0x180 gives "JSLint" although 0x80
    // alone gives "XML". A number with no known bit, such as 0x200, gives an empty text.
    struct Case {
        int32_t id;
        int32_t number;
        const char *name;
    } cases[] = {
        {27000, 1, "Error"},
        {27000, 2, "Warning"},
        {27000, 3, "Comment"},
        {27000, 4, "Message"},
        {27000, 5, "Default"},
        {27001, 0, ""},
        {27001, 1, "[CSS]"},
        {27001, 2, "[ACCESSIBILITY]"},
        {27001, 3, "[CSS][ACCESSIBILITY]"},
        {27001, 4, ""},
        {27002, 1, "Quick Lowercase Tags Tool"},
        {27002, 5, "Convert Text File Format Tool"},
        {27002, 6, "Validate"},
        {27002, 7, "Check Links in Link Cache"},
        {27002, 12, "HTML Tidy Tool (with dialog)"},
        {27002, 15, "Extract Links - Text List"},
        {27002, 16, "Apply Path Mapping"},
        {27002, 17, "(not available or unknown jobtype)"},
        {27002, 18, "Check Cache Manifest"},
        {27002, 20, "Check robots.txt"},
        {27002, 0, "(not available or unknown jobtype)"},
        {27002, 21, "(not available or unknown jobtype)"},
        {27002, -1, "(not available or unknown jobtype)"},
        {27003, 0x3, "CSS"},
        {27003, 0x2, "Accessibility"},
        {27003, 0x28, "JavaScript Lint"}, // 0x20 is tested before 0x8
        {27003, 0x8, "HTML Tidy"},
        {27003, 0x14, "PHP"},
        {27003, 0x10, "Nsgmls"},
        {27003, 0x180, "JSLint"},
        {27003, 0x80, "XML"},
        {27003, 0x400, "JSHint"},
        {27003, 0x200, ""},
        {27003, 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + std::to_string(c.number));
        const char16_t *wide = VTLGetString6W(c.id, c.number);
        // Unknown job types and sources still give a text; null is kept for the reported failures
        // tested next.
        ASSERT_NE(wide, nullptr);
        EXPECT_EQ(u8(wide), c.name);
        const char *narrow = VTLGetString6(c.id, c.number);
        ASSERT_NE(narrow, nullptr);
        EXPECT_STREQ(narrow, c.name);
    }
    EXPECT_TRUE(notices.notices().empty());
}

TEST_F(DisplayNames, BadMessageTypesAndIdentifiersAreReported)
{
    // Message types run from 1 to 5, so 0 and 6 test both edges. Identifiers 26999 and 27004 lie
    // just outside the known 27000 to 27003.
    struct Case {
        int32_t id;
        int32_t number;
        const char *report;
    } cases[] = {
        {27000, 0, "bad arg (message type) for VTLMSGTYPESTRING; arg is 0"},
        {27000, 6, "bad arg (message type) for VTLMSGTYPESTRING; arg is 6"},
        {27000, -7, "bad arg (message type) for VTLMSGTYPESTRING; arg is -7"},
        {27004, 1, "bad value identifier parameter passed to function"},
        {26999, 1, "bad value identifier parameter passed to function"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.report);
        notices.clear();
        EXPECT_EQ(VTLGetString6W(c.id, c.number), nullptr);
        EXPECT_EQ(VTLGetString6(c.id, c.number), nullptr);
        const auto shown = notices.notices();
        ASSERT_EQ(shown.size(), 2u); // one report for each form
        for (const Notice &n : shown) {
            EXPECT_EQ(u8(n.caption), "Vantrel: Error");
            // Both forms report under the name without W. The newline after the expected text
            // makes sure that the number ends there, so 6 cannot pass for 60.
            EXPECT_NE(u8(n.text).find(std::string("DLL error in VTLGetString6():\n\n") + c.report + "\n"),
                      std::string::npos)
                << u8(n.text);
        }
    }
}

class Help : public test::ServicesFixture {
protected:
    // The one file that the engine rewrites whenever an address with an anchor has to go through
    // it.
    std::string redirectPage() const { return dataFolder() + "/urlredir.html"; }
};

TEST_F(Help, ConfigurationFlagTopicsOpenThroughTheRedirectPage)
{
    // 599 and 600 lie on either side of the point where the topics move to another page.
    struct Case {
        intptr_t flag;
        const char *page;
    } cases[] = {
        {123, "configuration_flag_descriptions.htm#flag123"},
        {599, "configuration_flag_descriptions.htm#flag599"},
        {600, "engine_css_flags_node.htm#flag600"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        opened.clear();
        // The flag number itself travels in the argument that other commands use for a text
        // pointer.
        EXPECT_EQ(VTLDisplayHelp(nullptr, VTL_HELP_CONFIGURATION_FLAG, c.flag, 0), 0);
        ASSERT_EQ(opened.size(), 1u);
        // The opener is given the local page; the documentation address, with its anchor, is found
        // only inside that page.
        EXPECT_EQ(u8(opened[0].target), redirectPage());
        const std::string target = u8(kDocumentationBase) + "index.html?" + c.page;
        EXPECT_NE(readFile(redirectPage()).find("<a href=\"" + target + "\">" + target + "</a>"), std::string::npos);
    }
    EXPECT_TRUE(notices.notices().empty());
}

// While a page shows the engine's windows, web addresses open in its browser, fragment and all;
// a local file still goes to the desktop's opener.
TEST_F(Help, ThePagesBrowserTakesWebAddressesWithTheirFragment)
{
    std::vector<std::string> paged;
    // The opener stands in for the engine's page and returns true to say that it took the address.
    // It holds paged by reference.
    const AddressOpener previous = setAddressOpener([&](std::u16string_view address) {
        paged.push_back(u8(address));
        return true;
    });
    EXPECT_EQ(VTLDisplayHelp(nullptr, VTL_HELP_CONFIGURATION_FLAG, 123, 0), 0);
    EXPECT_EQ(VTLDisplayHelpW(nullptr, VTL_HELP_OPEN, u"/srv/page.html", 0), 0);
    // The previous opener must be back before paged goes out of scope, or a later call would write
    // to a dead vector.
    setAddressOpener(previous);
    // The address arrives whole, with its anchor, and no redirect page shows up among the opened
    // files.
    EXPECT_EQ(paged, (std::vector<std::string>{u8(kDocumentationBase) +
                                               "index.html?configuration_flag_descriptions.htm#flag123"}));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(u8(opened[0].target), "/srv/page.html");
    EXPECT_TRUE(notices.notices().empty());
}

TEST_F(Help, TopicsWithoutAnchorOpenDirectly)
{
    EXPECT_EQ(VTLDisplayHelpW(nullptr, VTL_HELP_TOPIC, u"", 0), 0);
    // The 8-bit form takes its text as an integer-sized argument, so the pointer has to be cast.
    EXPECT_EQ(VTLDisplayHelp(nullptr, VTL_HELP_TOPIC, reinterpret_cast<intptr_t>("options.htm"), 0), 0);
    ASSERT_EQ(opened.size(), 2u);
    // An empty topic leads to the index page alone, with no question mark after it.
    EXPECT_EQ(u8(opened[0].target), u8(kDocumentationBase) + "index.html");
    EXPECT_EQ(u8(opened[1].target), u8(kDocumentationBase) + "index.html?options.htm");
    EXPECT_TRUE(opened[1].program.empty());
}

TEST_F(Help, ALocalPathWithAnAnchorGoesThroughTheRedirectPage)
{
    // One path that needs every conversion: the outer spaces are trimmed, the backslash becomes a
    // slash, and the ampersand and quotes are escaped for HTML.
    const char16_t *doc = u"  /srv/my docs/a&b\\\"x\".html#part 2  ";
    EXPECT_EQ(VTLDisplayHelpW(nullptr, VTL_HELP_OPEN, doc, 0), 0);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(u8(opened[0].target), redirectPage());

    const std::string escaped = "file:///srv/my docs/a&amp;b/&quot;x&quot;.html#part 2";
    // The addresses in the refresh tag and the link also have their spaces written as %20, even in
    // the anchor, while the visible text keeps plain spaces.
    const std::string spaced = "file:///srv/my%20docs/a&amp;b/&quot;x&quot;.html#part%202";
    // The page is compared byte for byte, including the UTF-8 byte order mark at its start.
    const std::string expected = "\xEF\xBB\xBF<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                                 "\"http://www.w3.org/TR/html4/loose.dtd\">\n"
                                 "<html><head><title>Vantrel URL Redirect</title>\n"
                                 "<meta http-equiv=\"refresh\" content=\"0;url=" +
                                 spaced +
                                 "\">\n"
                                 "</head><body>\n"
                                 "<a href=\"" +
                                 spaced + "\">" + escaped +
                                 "</a>\n"
                                 "</body></html>\n";
    EXPECT_EQ(readFile(redirectPage()), expected);
}

// The page is a new file of its own name: a link in its place is replaced, and the file the
// link pointed at keeps its content.
TEST_F(Help, TheRedirectPageIsNeverWrittenThroughALink)
{
    const std::string victim = dataFolder() + "/../victim.txt";
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // the link is made.
    std::ofstream(victim) << "victim";
    std::filesystem::create_directories(dataFolder());
    std::filesystem::create_symlink(victim, redirectPage());
    EXPECT_EQ(VTLDisplayHelpW(nullptr, VTL_HELP_OPEN, u"/srv/page.html#part", 0), 0);
    EXPECT_EQ(readFile(victim), "victim");
    // symlink_status looks at the name itself and does not follow it, so a link left in place
    // would fail here.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(redirectPage())));
    EXPECT_NE(readFile(redirectPage()).find("file:///srv/page.html#part"), std::string::npos);
}

TEST_F(Help, OpeningFlags)
{
    // Keeping the fragment passes the address on with its anchor and without the redirect page.
    // The file URL flag turns a path into a file address, with %20 for spaces, and leaves text
    // that is already a file address unchanged. With neither flag, only the outer spaces go.
    struct Case {
        const char16_t *text;
        uint32_t flags;
        const char *target;
    } cases[] = {
        {u"https://example.com/page.html#top", VTL_HELP_KEEP_FRAGMENT, "https://example.com/page.html#top"},
        {u"/srv/docs/a b.html#x", VTL_HELP_KEEP_FRAGMENT, "/srv/docs/a b.html#x"},
        {u" /srv/docs/a b.html ", 0, "/srv/docs/a b.html"},
        {u"/srv/docs/a b.html", VTL_HELP_FILE_URL, "file:///srv/docs/a%20b.html"},
        {u"file:///srv/x.html", VTL_HELP_FILE_URL, "file:///srv/x.html"},
        {u"/srv/docs/a.html#x", VTL_HELP_FILE_URL | VTL_HELP_KEEP_FRAGMENT, "file:///srv/docs/a.html#x"},
        {u"https://example.com/", VTL_HELP_HOST_WINDOW, "https://example.com/"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.text));
        opened.clear();
        EXPECT_EQ(VTLDisplayHelpW(nullptr, VTL_HELP_OPEN, c.text, c.flags), 0);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(u8(opened[0].target), c.target);
        EXPECT_TRUE(opened[0].program.empty());
    }
    // Nothing to open.
    opened.clear();
    // Empty and null texts succeed quietly: the result is 0 and the opener is not called.
    EXPECT_EQ(VTLDisplayHelpW(nullptr, VTL_HELP_OPEN, u"", 0), 0);
    EXPECT_EQ(VTLDisplayHelpW(nullptr, VTL_HELP_OPEN, nullptr, 0), 0);
    EXPECT_TRUE(opened.empty());
}

TEST_F(Help, EightBitTextAndTheBrowserProgram)
{
    ::setenv("BROWSER", "/usr/bin/mybrowser:firefox", 1);
    EXPECT_EQ(VTLDisplayHelp(nullptr, VTL_HELP_OPEN, reinterpret_cast<intptr_t>("/srv/caf\xE9.html"), VTL_HELP_BROWSER),
              0);
    ::unsetenv("BROWSER");
    ASSERT_EQ(opened.size(), 1u);
    // The single byte E9 is the accented e in Windows-1252 and has to reach the opener as that
    // character.
    EXPECT_EQ(u8(opened[0].target), "/srv/caf\u00E9.html");
    // BROWSER may list several programs separated by colons; the first one is taken.
    EXPECT_EQ(u8(opened[0].program), "/usr/bin/mybrowser");
}

TEST_F(Help, WhatCannotBeOpenedIsToldAndStillGivesZero)
{
    // The opener that could not start, and the one that ended with its "no program" status.
    struct Case {
        // The row values are success, the opener's exit status and the system error number. Error
        // 2 means that the program could not be started, while status 3 or 9 means that it ran and
        // failed.
        OpenResult result;
        const char *moreInfo;
    };
    const Case cases[] = {
        {OpenResult{false, 0, 2}, "xdg-open could not be started: No such file or directory (error 2)."},
        {OpenResult{false, 3, 0}, "xdg-open ended with status 3 (no program to open it was found)."},
        {OpenResult{false, 9, 0}, "xdg-open ended with status 9."},
    };
    for (const Case &c : cases) {
        // Sets what the recorded opener will answer to the next call.
        openResult = c.result;
        notices.clear();
        // The result is 0 even though opening failed; the notice alone tells the user.
        EXPECT_EQ(VTLDisplayHelpW(nullptr, VTL_HELP_OPEN, u"/srv/none.pdf", 0), 0);
        const auto shown = notices.notices();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(u8(shown[0].caption), "Vantrel: Could Not Open Document");
        EXPECT_EQ(u8(shown[0].text),
                  "Can't open document.\n\nThe operating system was unable to open the document \"/srv/none.pdf\".\n\n"
                  "For URLs or HTML documents, there may need to be an installed web browser and/or an active "
                  "Internet connection.\n\nFor other document types, there may need to be an associated program.\n\n"
                  "More info: " +
                      std::string(c.moreInfo));
        EXPECT_EQ(shown[0].type, 0x10010u);
    }
}

TEST_F(Help, UnsupportedIdentifiersAreToldAndGiveMinusOne)
{
    // The calls run while the table is being filled, and a braced list is evaluated from left to
    // right, so notice i belongs to row i.
    struct Case {
        int32_t result;
        const char *caption;
        const char *heading;
    } cases[] = {
        {VTLDisplayHelpW(nullptr, VTL_HELP_CONFIGURATION_FLAG, u"1", 0),
         "Vantrel: Unsupported Argument in Function Call to VTLDisplayHelpW()", "A bad argument was supplied."},
        {VTLDisplayHelp(nullptr, 35003, 0, 0), "Vantrel: Unsupported Argument in Function Call to VTLDisplayHelp()",
         "An unsupported argument was supplied."},
        {VTLDisplayMessage(nullptr, 34004, 0), "Vantrel: Unsupported Argument in Function Call to VTLDisplayMessage()",
         "An unsupported argument was supplied."},
    };
    const auto shown = notices.notices();
    ASSERT_EQ(shown.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].caption);
        EXPECT_EQ(cases[i].result, -1);
        EXPECT_EQ(u8(shown[i].caption), cases[i].caption);
        // rfind with position 0 can match only at the start, so this checks that the text begins
        // with the heading.
        EXPECT_EQ(u8(shown[i].text).rfind(std::string(cases[i].heading) + "\n\n", 0), 0u) << u8(shown[i].text);
        EXPECT_EQ(shown[i].type, 0x10010u);
    }
    EXPECT_NE(u8(shown[0].text).find("supplied to VTLDisplayHelpW() in Vantrel Pro. This is probably"),
              std::string::npos);
    EXPECT_NE(u8(shown[0].text).find("Please upgrade to the latest version of Vantrel."), std::string::npos);
    EXPECT_NE(u8(shown[2].text).find("It is recommended that you upgrade to the latest version of Vantrel."),
              std::string::npos);
    // None of the refused calls may have reached the opener.
    EXPECT_TRUE(opened.empty());
}

class Messages : public test::ServicesFixture {};

TEST_F(Messages, DialogsAndTheirAnswers)
{
    EXPECT_EQ(VTLDisplayMessage(nullptr, VTL_MSG_NOTHING, 0), 0);
    EXPECT_TRUE(notices.notices().empty());

    EXPECT_EQ(VTLDisplayMessage(nullptr, VTL_MSG_MSGID_HELP, 0), 0);
    EXPECT_EQ(VTLDisplayMessage(nullptr, VTL_MSG_CONFIRM_TIDY, 0), 0); // headless answer: No
    // Changes the answer for the dialogs that follow, so the same question now gives 1 instead of
    // 0.
    notices.answerWith(IDYES);
    EXPECT_EQ(VTLDisplayMessage(nullptr, VTL_MSG_CONFIRM_TIDY, 0), 1);

    const auto shown = notices.notices();
    // VTL_MSG_NOTHING left no entry, so the list holds the quick help followed by the two
    // confirmations.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(u8(shown[0].caption), "Vantrel: Message ID Configuration Quick Help");
    EXPECT_EQ(shown[0].type, 0x10040u);
    EXPECT_NE(u8(shown[0].text).find("assigning most messages a unique \"message ID\". Messages that have an ID"),
              std::string::npos);
    EXPECT_NE(u8(shown[0].text).find("text match.\n\nIf you disable a specific message"), std::string::npos);
    EXPECT_EQ(u8(shown[1].caption), "Vantrel: Continue Anyway?");
    EXPECT_EQ(shown[1].type, 0x10044u);
    EXPECT_NE(u8(shown[1].text).find("HTML and XHTML type documents.\n\nContinue anyway?"), std::string::npos);
}

TEST_F(Messages, AboutNamesTheHostVersionWhenSet)
{
    EXPECT_EQ(VTLDisplayMessage(nullptr, VTL_MSG_ABOUT, 0), 0);
    // The text is put together on each call, so setting the state between calls is enough to
    // change the next dialog.
    engine()->hostVersion = u"5.1";
    EXPECT_EQ(VTLDisplayMessage(nullptr, VTL_MSG_ABOUT, 0), 0);
    engine()->hostVersionDetail = u"beta";
    EXPECT_EQ(VTLDisplayMessage(nullptr, VTL_MSG_ABOUT, 0), 0);

    // Pointer size times 8 gives the figure the dialog shows, for example 8 bytes for "64-bit".
    const std::string bits = std::to_string(sizeof(void *) * 8);
    const auto shown = notices.notices();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(u8(shown[0].caption), "Vantrel: About Vantrel Pro...");
    EXPECT_EQ(u8(shown[0].text)
                  .rfind("About Vantrel Pro...\n\nVantrel Pro 2020 (" + bits +
                             "-bit)\nEngine library v20.0000 (Pro)\n\nCopyright",
                         0),
              0u)
        << u8(shown[0].text);
    EXPECT_NE(u8(shown[1].text).find("-bit)\nEditor v5.1; Engine library v20.0000"), std::string::npos);
    // The detail appears in parentheses after the host version; without it, as in the second
    // dialog, there are no parentheses.
    EXPECT_NE(u8(shown[2].text).find("-bit)\nEditor v5.1 (beta); Engine library v20.0000"), std::string::npos);
}

TEST_F(Messages, NoDialogsWhileTheyAreSwitchedOff)
{
    engine()->engineFlagWord |= EngineGlobalsClass::kNoDialogs;
    // Yes is prepared on purpose: the confirmation still gives 0, which shows that the question
    // was not asked and that a suppressed dialog counts as No.
    notices.answerWith(IDYES);
    EXPECT_EQ(VTLDisplayMessage(nullptr, VTL_MSG_CONFIRM_TIDY, 0), 0);
    EXPECT_EQ(VTLDisplayMessage(nullptr, VTL_MSG_ABOUT, 0), 0);
    EXPECT_EQ(VTLDisplayMessage(nullptr, 1, 0), 0);
    EXPECT_TRUE(notices.notices().empty());
}

} // namespace
} // namespace vtl
