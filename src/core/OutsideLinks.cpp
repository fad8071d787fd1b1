/*
 * Builds each HTML5 notice once, on first use, and returns a reference to that same static string
 * afterwards. The one-line form is made from a copy of the paragraph form, so a change of wording
 * there reaches both.
 */
#include "core/OutsideLinks.h"

namespace vtl {

const StrStoreW &html5Notice()
{
    static const StrStoreW text = [] {
        StrStoreW t(u"HTML5 (sometimes called just HTML) is in a constant state of flux. While many parts of HTML5 are "
                    u"considered stable and safe to use, there are parts that are not stable or that may not be well "
                    u"supported by browsers.\n\nWhen using HTML5, be sure to understand the potential problems when "
                    u"using parts and features that may not be stable (and thus may change in the future) or that may "
                    u"not be widely supported.\n\nVisit ");
        t << outsidelink::kHtml5SafeToUse << u" for information about what is safe to use.";
        return t;
    }();
    return text;
}

const StrStoreW &html5NoticeOneLine()
{
    static const StrStoreW text = [] {
        StrStoreW line(html5Notice());
        // The two line feeds between paragraphs become two spaces, which the next step reduces to
        // one.
        line.replaceChar(u'\n', u' ');
        line.collapseWhitespace(0);
        line.trim();
        return line;
    }();
    return text;
}

} // namespace vtl
