// The checks of the schemes that need no network and no file: javascript: links in their known
// forms, the syntax of hand-written file: URLs (the path then goes to the local checks), and tel:
// links.
#include "linkcheck/LinkClass.h"
#include "linkcheck/LinkGuard.h"

#include "core/CharClass.h"
#include "platform/url/UrlConvert.h"
#include "validators/ValueCheckResult.h"

namespace vtl {

namespace {

struct KnownScript {
    const char16_t *form;
    const char16_t *caseMessage;
};

constexpr KnownScript kKnownScripts[] = {
    {u"history.back()", u"Should be history.back(); JavaScript is case sensitive."},
    {u"history.forward()", u"Should be history.forward(); JavaScript is case sensitive."},
    {u"window.print()", u"Should be window.print(); JavaScript is case sensitive."},
};

constexpr std::u16string_view kJavaScriptPrefix = u"javascript:";

// The first of the characters that hand-written file URLs get wrong, with its message.
struct FileUrlFault {
    char16_t c;
    const char16_t *message;
};

constexpr FileUrlFault kFileUrlFaults[] = {
    {u'|', u"Vertical bar incorrectly used in place of colon?"},
    {u'\\', u"Use forward slashes (not backslashes) to delimit paths."},
    {u'#', u"The '#' character should be percent-encoded (%23) when it's part of the filename."},
};

} // namespace

void LinkClass::checkLinkJavaScript(LinkCheckArgsClass &)
{
    guarded(u"2012120743", [&] {
        StrStoreW text(url);
        text.trimWhitespace(1);
        if (!cc::startsWithNoCase(text.view(), kJavaScriptPrefix))
            return;
        StrStoreW script;
        text.getSubString(script, static_cast<int>(kJavaScriptPrefix.size()), -1, 0);
        if (endsWithChar(script, u';'))
            script.deleteRange(script.length() - 1, -1);
        script.trimRightWhitespace();
        bool good = false;
        const char16_t *caseMessage = nullptr;
        for (const KnownScript &known : kKnownScripts) {
            if (!script.equalsNoCase(known.form))
                continue;
            if (script == known.form)
                good = true;
            else
                caseMessage = known.caseMessage;
        }
        if (caseMessage) {
            setStringLocked(caseMessage, kMessage);
            setResult(13, u"BAD - Case");
        } else if (good) {
            setResult(12, u"OK");
        }
    });
}

void LinkClass::checkLinkFile(LinkCheckArgsClass &args, const StrStoreW &text)
{
    guarded(u"2012120737", [&] {
        StrStoreW link(text);
        if (!cc::startsWithNoCase(link.view(), u"file://")) {
            setResult(kAlwaysBadCode, u"Bad Format");
            setStringLocked(u"Does not start correctly with file://", kMessage);
            return;
        }
        link.removeUrlFragment(nullptr);
        link.truncateAtChar(u'?');
        for (const FileUrlFault &fault : kFileUrlFaults) {
            if (!link.containsChar(fault.c))
                continue;
            setResult(kAlwaysBadCode, u"Bad Format");
            setStringLocked(fault.message, kMessage);
            return;
        }
        StrStoreW path(link);
        if (!fileUrlToPath(path)) {
            // Converted by hand: the escapes as UTF-8, a "+" as a space.
            if (!cc::startsWithNoCase(link.view(), u"file:///")) {
                path.clear();
            } else {
                link.getSubString(path, 7, -1, 0);
                path.urlDecode(0);
            }
        }
        // A URL that names another host is not probed: on this system its path would be read as
        // a local one, and a document must not make the checker reach servers that way.
        if (path.isEmpty() || path.view().substr(0, 2) == u"\\\\" || path.view().substr(0, 2) == u"//") {
            setStringLocked(u"Network paths are not checked.", kMessage);
            return;
        }
        if (endsWithChar(path, u'/') || endsWithChar(path, u'\\'))
            checkLocalDirectory(path, args);
        else
            checkLocalFile(path, args, 2);
    });
}

void LinkClass::checkTelLink()
{
    guarded(u"2018012400", [&] {
        ValueCheckResult result;
        result.checkTelUri(url);
        StrStoreW message;
        if (result.errors.hasError()) {
            setResult(27, u"Parse Error");
            setStringLocked(result.errors.getErrorText(message).getString(), kMessage);
        } else if (result.warnings.hasError()) {
            setResult(28, u"Warning");
            setStringLocked(result.warnings.getErrorText(message).getString(), kMessage);
        } else {
            setResult(26, u"OK");
            if (result.notes.hasError())
                setStringLocked(result.notes.getErrorText(message).getString(), kMessage);
        }
    });
}

} // namespace vtl
