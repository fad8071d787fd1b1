// The numbered text conversions of convertStringEx and of the compiled-in checks.
#include "engine/cores/BuiltinCores.h"

#include "core/CharClass.h"
#include "engine/base/CheckView.h"
#include "engine/base/JobClass.h"
#include "language/InterpreterW.h"
#include "platform/files/PathProcessor.h"
#include "platform/url/UrlStoreW.h"

#include <string>

namespace vtl {

namespace {

constexpr uint32_t kTrim = 0x1;
constexpr uint32_t kLowerCase = 0x2;
// setFileExtensionOf: a "/" ends the search for the ".", and the text is a URL.
constexpr uint32_t kUrlExtension = 6;

// The CSS that stands for an HTML clear value; empty for a value that has none.
void clearValueAdvice(StrStoreW &out, std::u16string_view value)
{
    out.clear();
    if (cc::equalsNoCase(value, u"all")) {
        out.setString(u", like style=\"clear: both\"");
        return;
    }
    for (const char16_t *side : {u"none", u"left", u"right"})
        if (cc::equalsNoCase(value, side)) {
            out << u", like style=\"clear: " << side << u'"';
            return;
        }
}

// The text resolved against the document's URL; the text trimmed when either does not parse.
void absoluteUrl(InterpreterW &in, StrStoreW &out)
{
    const CheckView engine = CheckView::of(in);
    UrlStoreW *document = engine && engine.jobArgs().job ? engine.jobArgs().job->getDocumentUrl() : nullptr;
    if (document && !(document->flags & UrlStoreW::kParseFailed)) {
        UrlStoreW url;
        if (url.parse(out.getString(), document)) {
            StrStoreW serialized;
            url.serialize(serialized, 0, nullptr);
            if (serialized.isNotEmpty()) {
                out = std::move(serialized);
                return;
            }
        }
    }
    out.trimWhitespace(0);
}

} // namespace

void convertString(InterpreterW &in, StrStoreW &dest, int32_t number, const StrStoreW &source, uint32_t flags)
{
    dest = source;
    switch (number) {
    case 1: dest.keepLetters(); break;
    case 2: dest.keepLettersAndDigits(); break;
    case 3: setFileExtensionOf(dest, dest, kUrlExtension); break;
    // A copy: dest may be the source itself.
    case 4: clearValueAdvice(dest, std::u16string(source.view())); break;
    case 5:
        dest.truncateAtChar(u',');
        dest.truncateAtChar(u'?');
        break;
    case 6: dest.stripAndCollapseHtmlWhitespace(); break;
    case 7: absoluteUrl(in, dest); break;
    default: break;
    }
    if (flags & kTrim)
        dest.trimWhitespace(0);
    if ((flags & kLowerCase) && dest.isNotEmpty())
        for (int i = 0; i < dest.length(); ++i)
            dest.data()[i] = cc::toLower(dest[i]);
}

} // namespace vtl
