// DOCTYPE declarations of the document types the document-type checks tell apart, as the first
// line of a test document.
#pragma once

#include <string_view>

namespace vtl::test::doctypeline {

constexpr std::u16string_view kNone = u"";
constexpr std::u16string_view kHtml5 = u"<!DOCTYPE html>";
constexpr std::u16string_view kHtml4Strict =
    u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">";
// HTML 4.01 Strict by its public identifier alone: the declaration does not say "strict".
constexpr std::u16string_view kHtml4StrictUnmarked = u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">";
constexpr std::u16string_view kHtml4Transitional =
    u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">";
constexpr std::u16string_view kXhtml10Strict = u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                                               u"\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">";
constexpr std::u16string_view kXhtml10Transitional =
    u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
    u"\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">";
constexpr std::u16string_view kXhtml11 =
    u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" \"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">";
constexpr std::u16string_view kXhtmlBasic10 = u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML Basic 1.0//EN\" "
                                              u"\"http://www.w3.org/TR/xhtml-basic/xhtml-basic10.dtd\">";
constexpr std::u16string_view kXhtmlBasic11 = u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML Basic 1.1//EN\" "
                                              u"\"http://www.w3.org/TR/xhtml-basic/xhtml-basic11.dtd\">";
// An XHTML Basic DOCTYPE that names no version.
constexpr std::u16string_view kXhtmlBasicUnversioned = u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML Basic//EN\">";

} // namespace vtl::test::doctypeline
