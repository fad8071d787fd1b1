#include "api/HelpDisplay.h"

#include "api/EngineGlobalsClass.h"
#include "api/EngineServices.h"
#include "core/StrStoreW.h"
#include "core/Utf.h"
#include "platform/files/DocumentOpener.h"
#include "platform/files/FileStoreW.h"
#include "platform/forms/Notifier.h"
#include "platform/files/PathProcessor.h"

#include <filesystem>
#include <sys/stat.h>

namespace vtl {

namespace {

constexpr unsigned kYesNoInformationStyle = 0x10044;

std::u16string decimal(int64_t n)
{
    return StrStoreW(static_cast<int32_t>(n)).toU16();
}

// What the desktop's opener (xdg-open) says by its exit status.
const char16_t *openerStatusText(int status)
{
    switch (status) {
    case 1: return u"it did not understand its arguments";
    case 2: return u"the document does not exist";
    case 3: return u"no program to open it was found";
    case 4: return u"the program that was to open it failed";
    default: return nullptr;
    }
}

// Worded for this system: the opener is a program (xdg-open or the browser asked for), which either
// could not be started or ended with a failure status.
void showOpenFailure(std::u16string_view text, const std::u16string &program, const OpenResult &result)
{
    const std::u16string opener = program.empty() ? u"xdg-open" : program;
    StrStoreW body(u"The operating system was unable to open the document \"");
    body << text
         << u"\".\n\nFor URLs or HTML documents, there may need to be an installed web browser and/or an "
            u"active Internet connection.\n\nFor other document types, there may need to be an associated "
            u"program.\n\nMore info: ";
    if (result.error != 0) {
        StrStoreW systemText;
        systemText.getErrorString(result.error);
        body << opener << u" could not be started: " << systemText << u" (error " << result.error << u").";
    } else {
        body << opener << u" ended with status " << result.exitCode;
        if (const char16_t *why = openerStatusText(result.exitCode))
            body << u" (" << why << u")";
        body << u".";
    }
    showMessageDialog(body.view(), u"Vantrel: Could Not Open Document", kErrorStyle, u"Can't open document.");
}

// The last step of opening: the text as it is handed to the opener.
void openNow(std::u16string_view text, uint32_t flags)
{
    StrStoreW target(text);
    target.trim();
    if (!(flags & kOpenKeepFragment))
        target.removeUrlFragment(nullptr);
    std::u16string opened = target.toU16();
    if ((flags & kOpenAsFileUrl) && !cc::startsWithNoCase(opened, u"file://")) {
        // A kept fragment stays a fragment of the URL, not a part of the file name.
        StrStoreW fragment;
        target.removeUrlFragment(&fragment);
        opened = pathToFileUrl(target.view()) + fragment.toU16();
    }
    OpenRequest request{opened, {}};
    if (flags & kOpenWithBrowser)
        request.program = findBrowserPath().toU16();
    const OpenResult result = openDocument(request);
    if (!result.opened)
        showOpenFailure(opened, request.program, result);
}

void writeLines(const std::u16string &path, const std::vector<std::u16string> &lines)
{
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(toUtf8(path)).parent_path(), ec);
    FileStoreW page;
    for (const std::u16string &line : lines)
        page.addText(line, 0);
    // UTF-8 with a byte-order mark, so that browsers read the target as written. A new file takes
    // the name: whatever a link there points at is never written.
    page.writeBom = 1;
    (void)page.saveFile(StrStoreW(path), u"\n", FileStoreW::kWriteUtf8 | FileStoreW::kWriteReplaceName);
    // The page is opened all the same when it could not be written, as before.
}

} // namespace

std::u16string configurationFlagTopic(int32_t flag)
{
    std::u16string topic = flag < 600 ? u"configuration_flag_descriptions.htm" : u"engine_css_flags_node.htm";
    return topic + u"#flag" + decimal(flag);
}

std::u16string pathToFileUrl(std::u16string_view path)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    const std::string bytes = toUtf8(absoluteFilePath(path));
    std::u16string url = u"file://";
    for (unsigned char c : bytes) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            std::string_view("/-._~!$&'()*+,;=:@").find(static_cast<char>(c)) != std::string_view::npos) {
            url += static_cast<char16_t>(c);
        } else {
            url += u'%';
            url += static_cast<char16_t>(kHex[c >> 4]);
            url += static_cast<char16_t>(kHex[c & 15]);
        }
    }
    return url;
}

std::u16string redirectTarget(std::u16string_view text, std::u16string_view fragment)
{
    std::u16string target;
    if (text.substr(0, 11).find(u"://") != std::u16string_view::npos) {
        target = text;
    } else {
        std::u16string path(text);
        for (char16_t &c : path)
            if (c == u'\\')
                c = u'/';
        const bool drive = path.size() >= 2 && cc::isAsciiLetter(path[0]) && path[1] == u':';
        // A relative path would make its first segment the URL's host.
        if (!drive && (path.empty() || path[0] != u'/'))
            path = absoluteFilePath(path);
        target = (drive ? u"file://localhost/" : u"file://") + path;
    }
    return target + std::u16string(fragment);
}

std::vector<std::u16string> redirectPageLines(std::u16string_view target)
{
    StrStoreW escaped;
    escaped.setHtmlEscaped(StrStoreW(target), nullptr, 0);
    StrStoreW spaced(escaped);
    spaced.replaceAll(u" ", u"%20");
    const std::u16string address = spaced.toU16();
    return {
        u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">",
        u"<html><head><title>Vantrel URL Redirect</title>",
        u"<meta http-equiv=\"refresh\" content=\"0;url=" + address + u"\">",
        u"</head><body>",
        u"<a href=\"" + address + u"\">" + escaped.toU16() + u"</a>",
        u"</body></html>",
    };
}

void openHelpText(std::u16string_view text, uint32_t flags)
{
    if (text.empty())
        return;
    StrStoreW trimmed(text);
    trimmed.trim();
    StrStoreW fragment;
    // The page's browser keeps a web address's fragment: no redirect page is needed there.
    if (hasAddressOpener() && isWebAddress(trimmed.view()))
        flags |= kOpenKeepFragment;
    if (!(flags & kOpenKeepFragment))
        trimmed.removeUrlFragment(&fragment);
    if (fragment.isEmpty()) {
        openNow(trimmed.view(), flags);
        return;
    }
    StrStoreW page;
    dataFolderFile(page, kRedirectPageName);
    writeLines(page.toU16(), redirectPageLines(redirectTarget(trimmed.view(), fragment.view())));
    openNow(page.view(), flags);
}

void showHelpTopic(std::u16string_view topic)
{
    std::u16string url = std::u16string(kDocumentationBase) + u"index.html";
    if (!topic.empty())
        url += u"?" + std::u16string(topic);
    openHelpText(url, 0);
}

int showMessageIdHelp()
{
    static constexpr char16_t kBody[] =
        u"Vantrel lets you control many (but not all) messages on an individual basis. It does this by assigning "
        u"most messages a unique \"message ID\". Messages that have an ID can be individually disabled. The message "
        u"type (error, warning, etc.) can also be changed (changes will take effect with the next validation). Note "
        u"that if a message doesn't have a message ID, then some or all of these options may not be available. "
        u"Messages can also be disabled via exact (but case-insensitive) text match.\n\n"
        u"If you disable a specific message and later want to enable it, then you can uncheck the \"Enable override "
        u"by message ID\" option in the Validator Engine Options. Disabled messages will then be displayed at the "
        u"next validation (if the message is appropriate for the validation) and you can then enable the message. "
        u"When you are finished you can then recheck the \"Enable override by message ID\" option to restore normal "
        u"functionality. For more information about this option, see the option's help.";
    static constexpr char16_t kFooter[] =
        u"This functionality, based on each message having a unique message ID, differs from the tag name program "
        u"flags, which usually (but not always) lets you enable or disable entire groups of messages. However, the "
        u"flags don't normally let you control individual messages or a message's type.";
    return showMessageDialog(kBody, u"Vantrel: Message ID Configuration Quick Help", kInformationStyle,
                             u"Message ID Quick Help...", kFooter);
}

int showAboutDialog()
{
    const std::u16string name(kProductFullName);
    StrStoreW body;
    // The word size of this build, where the engine once named its only one.
    body << name << u" 2020 (" << static_cast<int>(sizeof(void *) * 8) << u"-bit)\n";
    if (EngineGlobalsClass *state = engine(); state && state->hostVersion.isNotEmpty()) {
        body << u"Editor v" << state->hostVersion;
        if (state->hostVersionDetail.isNotEmpty())
            body << u" (" << state->hostVersionDetail << u")";
        body << u"; ";
    }
    body << u"Engine library v" << kEngineVersion << u" (" << kEditionShortWord << u")\n\n"
         << u"Copyright \u00A9 2000-2020 Tessoro Labs LLC.\nAll rights reserved.\n"
            u"Vantrel is a trademark of Tessoro Labs LLC.";
    return showMessageDialog(body.view(), u"Vantrel: About " + name + u"...", kInformationStyle,
                             u"About " + name + u"...");
}

bool confirmTidyOnOtherDocument()
{
    return showMessageDialog(u"The Format and Fix HTML Tool (also known as the HTML Tidy Tool) is designed to work "
                             u"only on HTML and XHTML type documents.\n\nContinue anyway?",
                             u"Vantrel: Continue Anyway?", kYesNoInformationStyle,
                             u"An HTML or XHTML type document is expected. Continue anyway?",
                             u"Using this tool on documents for which it was not intended will likely result in "
                             u"either no output or useless output.") == IDYES;
}

void showUnsupportedArgument(std::u16string_view exportName)
{
    const std::u16string name(exportName);
    const bool wide = exportName == u"VTLDisplayHelpW";
    std::u16string body = u"An unsupported argument was supplied to " + name + u"() in " + kProductFullName +
                          u". This is probably because an older version that does not support the argument is "
                          u"being used. ";
    body += wide ? u"Please upgrade to the latest version of Vantrel."
                 : u"It is recommended that you upgrade to the latest version of Vantrel.";
    showMessageDialog(body, u"Vantrel: Unsupported Argument in Function Call to " + name + u"()", kErrorStyle,
                      wide ? u"A bad argument was supplied." : u"An unsupported argument was supplied.");
}

} // namespace vtl
