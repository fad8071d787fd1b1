/*
 * Checks a name against the rules for custom elements one after another and stops at the first
 * that fails. The checks work on UTF-16 units, and a failing one leaves through fail, which hands
 * the reason to the caller's status and yields the false to return. The reserved names come last
 * because they satisfy all the other rules.
 */
#include "core/CustomElementName.h"

#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"

namespace vtl {

namespace {

constexpr std::u16string_view kReservedNames[] = {
    u"annotation-xml", u"color-profile",    u"font-face",      u"font-face-src",
    u"font-face-uri",  u"font-face-format", u"font-face-name", u"missing-glyph",
};

// The characters after the first one, besides '-', that a custom element name may hold.
bool isNameChar(char16_t c) noexcept
{
    if ((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || c == u'.' || c == u'_' || c == 0xB7)
        return true;
    struct Range {
        char16_t first, last;
    };
    // The gaps leave out single characters such as 0xD7 and 0xF7, the multiplication and division
    // signs, and 0x37E, the Greek question mark.
    static constexpr Range kRanges[] = {
        {0xC0, 0xD6},     {0xD8, 0xF6},     {0xF8, 0x37D},    {0x37F, 0x1FFF},  {0x200C, 0x200D}, {0x203F, 0x2040},
        {0x2070, 0x218F}, {0x2C00, 0x2FEF}, {0x3001, 0xD7FF}, {0xF900, 0xFDCF}, {0xFDF0, 0xFFFD},
    };
    for (const Range &r : kRanges)
        if (c >= r.first && c <= r.last)
            return true;
    return false;
}

bool fail(ErrorStoreW *status, std::u16string_view reason)
{
    // The copy gives the reason the closing 0 unit that addError reads up to, which a view need
    // not have.
    if (status)
        status->addError(ErrorStoreW::kTextOnlyCode, StrStoreW(reason).getString());
    return false;
}

} // namespace

bool validateCustomElementName(std::u16string_view name, ErrorStoreW *status)
{
    if (name.empty())
        return fail(status, u"custom element name is empty or missing");
    if (name[0] < u'a' || name[0] > u'z')
        return fail(status, u"custom element names must start with an ASCII lower alpha character (a-z)");
    bool hyphen = false;
    for (const char16_t c : name.substr(1)) {
        if (c == u'-') {
            hyphen = true;
            continue;
        }
        // isNameChar refuses capitals too; testing them first gives the more precise reason.
        if (c >= u'A' && c <= u'Z')
            return fail(status, u"custom element names must not contain ASCII uppercase characters (A-Z)");
        if (!isNameChar(c))
            return fail(status, u"invalid character used in custom element name");
    }
    if (!hyphen)
        return fail(status, u"custom element names must contain at least one hyphen character");
    for (const std::u16string_view reserved : kReservedNames)
        if (name == reserved) {
            StrStoreW reason(u"custom elements may not be named \"");
            reason << name << u"\" (to avoid potential conflicts)";
            return fail(status, reason.view());
        }
    return true;
}

} // namespace vtl
