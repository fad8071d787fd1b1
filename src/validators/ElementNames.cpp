#include "validators/ElementNames.h"

#include <algorithm>
#include <iterator>

namespace vtl {

namespace {

constexpr std::u16string_view kXhtml11Elements[] = {
    u"span",     u"a",       u"p",          u"img",    u"body",     u"head",     u"html",  u"title",    u"abbr",
    u"acronym",  u"address", u"blockquote", u"br",     u"cite",     u"code",     u"dfn",   u"div",      u"em",
    u"h1",       u"h2",      u"h3",         u"h4",     u"h5",       u"h6",       u"kbd",   u"pre",      u"q",
    u"samp",     u"strong",  u"var",        u"dl",     u"dt",       u"dd",       u"ol",    u"ul",       u"li",
    u"object",   u"param",   u"b",          u"big",    u"hr",       u"i",        u"small", u"sub",      u"sup",
    u"tt",       u"del",     u"ins",        u"bdo",    u"button",   u"fieldset", u"form",  u"input",    u"label",
    u"legend",   u"select",  u"optgroup",   u"option", u"textarea", u"caption",  u"col",   u"colgroup", u"table",
    u"tbody",    u"td",      u"tfoot",      u"th",     u"thead",    u"tr",       u"area",  u"map",      u"meta",
    u"noscript", u"script",  u"style",      u"link",   u"base",     u"ruby",     u"rbc",   u"rtc",      u"rb",
    u"rt",       u"rp"};
static_assert(std::size(kXhtml11Elements) == 83);

} // namespace

bool isXhtml11ElementName(std::u16string_view name) noexcept
{
    return std::find(std::begin(kXhtml11Elements), std::end(kXhtml11Elements), name) != std::end(kXhtml11Elements);
}

} // namespace vtl
