// Whether the media type a link turned out to have suits what the link was expected to hold: the
// document's cache manifest, a script, a style sheet, or what the type and the extension say.
#include "linkcheck/LinkClass.h"
#include "linkcheck/LinkGuard.h"

#include "core/MediaTypeCheckClass.h"
#include "platform/files/PathProcessor.h"

namespace vtl {

namespace {

const char16_t *const kJavaScriptTypes[] = {u"application/javascript", u"application/x-javascript", u"text/javascript",
                                            u""};

} // namespace

void LinkClass::checkExpectedMediaType(int32_t &level, StrStoreW &status)
{
    guarded(u"2012120715", [&] {
        StrStoreW type;
        getStringLocked(type, kMediaType);
        StrStoreW text;
        const char16_t *statusText = u"Bad Media Type";
        int32_t newLevel = 2;
        const bool isJavaScript = type.isOneOfNoCase(kJavaScriptTypes);
        if (linkOptions.load() & 1) {
            if (!type.equalsNoCase(u"text/cache-manifest"))
                text << u"Expected media type \"text/cache-manifest\" but got \"" << type << u"\" instead.";
        } else if (hasFlags(linkflag::kExpectJavaScript)) {
            if (!isJavaScript)
                text << u"Expected a JavaScript media type like \"application/javascript\" but got \"" << type
                     << u"\" instead (link was used as a JavaScript source).";
        } else if (hasFlags(linkflag::kExpectCss)) {
            if (!type.equalsNoCase(u"text/css"))
                text << u"Expected a CSS media type like \"text/css\" but got \"" << type
                     << u"\" instead (link was specified to contain CSS).";
        } else {
            MediaTypeCheckClass check;
            check.check(type);
            const uint32_t found = check.classification;
            if (found & MediaTypeCheckClass::kIncorrect) {
                check.getMessageText(text, type);
            } else if (found & (MediaTypeCheckClass::kObsolete | MediaTypeCheckClass::kDeprecated |
                                MediaTypeCheckClass::kUnofficial)) {
                newLevel = 1;
                statusText = found & MediaTypeCheckClass::kObsolete     ? u"Obsolete Media Type"
                             : found & MediaTypeCheckClass::kDeprecated ? u"Deprecated Media Type"
                                                                        : u"Unofficial Media Type";
                check.getMessageText(text, type);
            }
        }
        if (text.isEmpty()) {
            StrStoreW extension;
            setFileExtensionOf(extension, url, 4);
            if (extension.isEmpty())
                return;
            newLevel = 1;
            statusText = u"Check Media Type";
            if (extension.equalsNoCase(u"js")) {
                if (!isJavaScript)
                    text << u"Expected a JavaScript media type like \"application/javascript\" but got \"" << type
                         << u"\" instead.";
            } else {
                StrStoreW expected;
                uint32_t flags = 0;
                if (!MediaTypeCheckClass::checkExtension(extension, type, expected, flags)) {
                    const bool quoted = flags & MediaTypeCheckClass::kAlternatives;
                    text << u"Expected media type " << (quoted ? u"" : u"\"") << expected << (quoted ? u"" : u"\"")
                         << u" but got \"" << type << u"\" instead.";
                }
            }
            if (text.isEmpty())
                return;
        }
        level = newLevel;
        status = statusText;
        StrStoreW previous;
        getStringLocked(previous, kMessage);
        text.appendStoreWithSpace(previous);
        setStringLocked(text.getString(), kMessage);
    });
}

} // namespace vtl
