/*
 * Translates role names to numbers and back through one table in which a role's number is its
 * array index plus one. findAriaRole searches without regard to case and works out the number from
 * the entry's position; ariaRoleName checks the range and goes the other way. The order of the
 * table is therefore fixed: a name put in the middle would renumber all that follow.
 */
#include "validators/AriaRoleNames.h"

#include "validators/FixedNameList.h"

#include <iterator>

namespace vtl {

namespace {

// The numbering follows this order (search, separator, scrollbar), not the alphabet.
constexpr std::u16string_view kRoles[] = {u"alert",         u"alertdialog",  u"application",
                                          u"article",       u"banner",       u"button",
                                          u"checkbox",      u"columnheader", u"combobox",
                                          u"complementary", u"contentinfo",  u"definition",
                                          u"dialog",        u"directory",    u"document",
                                          u"form",          u"grid",         u"gridcell",
                                          u"group",         u"heading",      u"img",
                                          u"link",          u"list",         u"listbox",
                                          u"listitem",      u"log",          u"main",
                                          u"marquee",       u"math",         u"menu",
                                          u"menubar",       u"menuitem",     u"menuitemcheckbox",
                                          u"menuitemradio", u"navigation",   u"note",
                                          u"option",        u"presentation", u"progressbar",
                                          u"radio",         u"radiogroup",   u"region",
                                          u"row",           u"rowgroup",     u"rowheader",
                                          u"search",        u"separator",    u"scrollbar",
                                          u"slider",        u"spinbutton",   u"status",
                                          u"tab",           u"tablist",      u"tabpanel",
                                          u"textbox",       u"timer",        u"toolbar",
                                          u"tooltip",       u"tree",         u"treegrid",
                                          u"treeitem",      u"cell",         u"none",
                                          u"searchbox",     u"switch",       u"table",
                                          u"text",          u"feed",         u"figure",
                                          u"term"};
// The array takes its size from its names, so a name lost or added without a change of the count
// stops the build. The order is not checked.
static_assert(std::size(kRoles) == kAriaRoleCount);

} // namespace

int32_t findAriaRole(std::u16string_view name) noexcept
{
    const std::u16string_view *entry = findNameNoCase(kRoles, name);
    // The distance from the table's start is the index: "alert" gives 0 + 1 = 1 and "cell" gives
    // 61 + 1 = 62. That leaves 0 free to mean no role.
    return entry ? static_cast<int32_t>(entry - kRoles) + 1 : 0;
}

std::u16string_view ariaRoleName(int32_t number) noexcept
{
    // The range test comes before the subtraction, so 0, the answer for an unknown name, gives an
    // empty text and reads nothing outside the table.
    return number >= 1 && number <= kAriaRoleCount ? kRoles[number - 1] : std::u16string_view();
}

} // namespace vtl
