/*
 * Turns rows of the support table into yes-or-no answers about a CSS feature, and builds the
 * lower-case keys by which rows are found. A key without a row counts as lacking and as obsolete,
 * never as supported, so an unknown feature does not silence a note. prefixNeeded asks the prefix
 * list first and the feature's row second.
 */
#include "validators/BrowserSupport.h"

#include <iterator>

namespace vtl::browsers {

std::u16string_view propertyKey(char16_t (&buffer)[128], std::u16string_view property,
                                std::u16string_view value) noexcept
{
    constexpr std::u16string_view stem = u"properties.";
    const size_t length = stem.size() + property.size() + (value.empty() ? 0 : value.size() + 1);
    // Checked before anything is written, since put has no bounds test: display with grid needs 11
    // + 7 + 1 + 4 = 23 units.
    if (length > std::size(buffer))
        return {};
    size_t at = 0;
    auto put = [&](std::u16string_view text) {
        for (const char16_t c : text)
            buffer[at++] = (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    };
    put(stem);
    put(property);
    if (!value.empty()) {
        buffer[at++] = u'.';
        put(value);
    }
    return {buffer, at};
}

bool lackedToday(std::u16string_view key) noexcept
{
    const FeatureSupport *f = findFeature(key);
    return !f || f->missing != 0;
}

bool supportedEverywhere(std::u16string_view key) noexcept
{
    const FeatureSupport *f = findFeature(key);
    return f && f->missing == 0;
}

bool obsoleteToday(std::u16string_view key) noexcept
{
    const FeatureSupport *f = findFeature(key);
    // All seven core bits missing (0x7F) counts as obsolete even without the deprecated bit.
    return !f || (f->status & kDeprecated) || f->missing == kAllCore;
}

bool prefixNeeded(std::u16string_view property, uint8_t prefix) noexcept
{
    if (prefixesNeeded(property) & prefix)
        return true;
    char16_t buffer[128];
    const FeatureSupport *f = findFeature(propertyKey(buffer, property));
    // A deprecated property (the 2009 flexbox's box-flex) needs no more forms, whatever engines keep.
    if (!f || (f->status & kDeprecated))
        return false;
    // Only -webkit- and -moz- can be answered from the row; -ms- and -o- rest on prefixesNeeded
    // alone.
    return (prefix == kWebkitPrefix && (f->prefixedOnly & (kBlink | kWebKit))) ||
           (prefix == kMozPrefix && (f->prefixedOnly & kGecko));
}

uint8_t prefixedElsewhere(std::u16string_view name) noexcept
{
    char16_t buffer[128];
    if (name.size() > std::size(buffer))
        return 0;
    for (size_t i = 0; i < name.size(); ++i)
        buffer[i] = (name[i] >= u'A' && name[i] <= u'Z') ? char16_t(name[i] + 32) : name[i];
    return elsewhereBits({buffer, name.size()});
}

uint8_t prefixBit(std::u16string_view prefix) noexcept
{
    if (prefix == u"-webkit-")
        return kWebkitPrefix;
    if (prefix == u"-moz-")
        return kMozPrefix;
    if (prefix == u"-ms-")
        return kMsPrefix;
    if (prefix == u"-o-")
        return kOPrefix;
    return 0;
}

} // namespace vtl::browsers
