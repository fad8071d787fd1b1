// AMP HTML documents: the layout values each component allows (122).
#include "rules/NativeChecksII.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"
#include "engine/BuiltinCores.h"
#include "engine/HtmlTokenClass.h"
#include "engine/ValEngineClass.h"
#include "language/InterpreterW.h"
#include "messages/MessageCategories.h"
#include "rules/NativeCheckSupport.h"

#include <string_view>
#include <vector>

namespace vtl {

namespace {

// Judges the value of the current attribute on elements whose name starts with "amp-".
// checkAMPCustomElement does the filtering, gives its caller the number of the layout keyword it
// recognises, and looks up which layouts the component accepts. That list goes to
// checkAttributeValueAllowed, which stays silent on a match and otherwise posts one error at the
// value. The attribute's own name is not tested, so the check depends on being run while the
// layout attribute is the current one.
constexpr uint32_t kAmpPosting = 1;

// The layout keywords, numbered from 1 in this order.
constexpr std::u16string_view kLayouts[] = {u"nodisplay", u"fixed",     u"responsive", u"fixed-height",
                                            u"fill",      u"container", u"flex-item"};

// The layouts a group of components allows, in the order the message names them, and the
// components (every other amp- element allows kAnyLayout).
struct LayoutRule {
    // Both members are space-separated words over string literals, so views cut from them stay
    // valid after the lookup returns.
    std::u16string_view allowed;
    std::u16string_view components;
};

// Holds the same seven words as kLayouts in another order, so an unlisted component rejects just
// the values that have no layout number either.
constexpr std::u16string_view kAnyLayout = u"fixed fixed-height responsive fill container nodisplay flex-item";

// A component belongs in one row only, because the lookup stops at the first row that names it.
constexpr LayoutRule kLayoutRules[] = {
    {u"fixed fixed-height responsive fill nodisplay flex-item",
     u"amp-ad amp-anim amp-apester-media amp-brid-player amp-brightcove amp-carousel amp-embed amp-facebook "
     u"amp-fit-text amp-iframe amp-instagram amp-jwplayer amp-kaltura-player amp-list amp-o2-player amp-pinterest "
     u"amp-twitter amp-vine amp-viz-vega amp-youtube"},
    {u"fixed fixed-height responsive fill flex-item",
     u"amp-dailymotion amp-gfycat amp-hulu amp-reach-player amp-vimeo"},
    {u"fixed responsive fill flex-item", u"amp-ooyala-player amp-springboard-player"},
    {u"fixed fixed-height nodisplay", u"amp-audio"},
    {u"fixed-height container", u"amp-live-list"},
    {u"container", u"amp-accordion"},
    {u"fixed-height", u"amp-soundcloud"},
    {u"nodisplay",
     u"amp-animation amp-font amp-geo amp-image-lightbox amp-install-serviceworker amp-lightbox "
     u"amp-position-observer amp-sidebar amp-sticky-ad amp-user-notification"},
};

// Whole names are compared ignoring case: amp-audio gives "fixed fixed-height nodisplay", while
// amp-img is in no row and falls through to kAnyLayout.
std::u16string_view allowedLayouts(std::u16string_view tag)
{
    for (const LayoutRule &rule : kLayoutRules)
        for (const std::u16string_view component : splitAtSpaces(rule.components))
            if (cc::equalsNoCase(tag, component))
                return rule.allowed;
    return kAnyLayout;
}

// Reports the attribute's value when it is none of the allowed ones (ignoring case).
void checkAttributeValueAllowed(InterpreterW &in, ErrorStoreW *error, const std::vector<std::u16string_view> &allowed,
                                AttNodeClass &attribute, std::u16string_view tag)
{
    const std::u16string_view value = attribute.valueText.view();
    for (const std::u16string_view one : allowed)
        if (cc::equalsNoCase(value, one))
            return;
    StrStoreW text(u"The value ");
    appendQuoted(text, value) << u" is invalid. ";
    // A component with a single layout, such as amp-accordion with "container", needs the singular
    // wording here and in the list sentence.
    text << (allowed.size() == 1 ? u"The allowed value for the " : u"The allowed values for the ");
    appendQuoted(text, attribute.name.view()) << u" attribute for the ";
    appendQuoted(text, tag) << (allowed.size() == 1 ? u" element is: " : u" element are: ");
    appendEnglishList(text, allowed);
    text << u".";
    LocationRecord where;
    getAttValueLocation(where, attribute);
    postNative(in, error, kAmpPosting, -1, native::kError, msgcat::kAmpHtml, text, &where);
}

} // namespace

void checkAMPCustomElement(InterpreterW &in, ErrorStoreW *error, int32_t &layoutType)
{
    if (!(in.programType & progtype::kAttribute) || !noError(error))
        return;
    // Stands in when the caller passes no store, so reading the tag name has somewhere to record a
    // failure.
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    const StrStoreW tag = getTagName(in, status);
    if (tag.view().size() < 4 || !cc::equalsNoCase(tag.view().substr(0, 4), u"amp-"))
        return;
    const ValEngineClass *engine = boundEngine(in);
    AttNodeListClass *nodes = currentTagNodes(in);
    const int32_t index = engine ? engine->currentAttIndex : -1;
    if (!nodes || index <= 0 || !nodes->attribute(index))
        return;
    AttNodeClass &attribute = *nodes->getAt(index);
    // The number is the position plus one, so "responsive" gives 3. An unknown value leaves
    // layoutType as the caller set it, and a known one is stored even if this component does not
    // allow it: "fill" on amp-audio stores 5 and is then reported.
    for (size_t i = 0; i < std::size(kLayouts); ++i)
        if (cc::equalsNoCase(attribute.valueText.view(), kLayouts[i]))
            layoutType = static_cast<int32_t>(i) + 1;
    checkAttributeValueAllowed(in, error, splitAtSpaces(allowedLayouts(tag.view())), attribute, tag.view());
}

} // namespace vtl
