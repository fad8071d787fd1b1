/*
 * Turns names into function pointers for the CSS value checks: property names into value
 * validators, row names into notes, item names into checks of one list item. Each of the three
 * tables is built and sorted on the first call of the function that holds it, then read by binary
 * search. A validator lookup has up to three stages: the table here, findKeywordValidator, then
 * acceptValueUnchecked. An item lookup ends in matchTokensToSeparator instead, while a note lookup
 * can end in null. The two fallbacks act on the declaration: one sets a flag, the other moves the
 * token cursor.
 */
#include "css/CssCheckRegistry.h"

#include "css/CssCheckFunctions.h"
#include "css/checks/KeywordValidators.h"
#include "css/checks/PropertyValidatorPatterns.h"
#include "css/StyleCheckerW.h"
#include "css/checks/StyleValueMatchers.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace vtl {

namespace {

// Names to functions, sorted once when first asked.
template <class Function>
class NameTable {
public:
    // One row of a table. Rows are plain values, so sorting moves a name and its function
    // together.
    struct Entry {
        // A view, not a copy: the characters must outlive the table. The string literals in the
        // tables below do, but a name put together at run time would leave the view dangling.
        std::u16string_view name;
        // A function pointer in all three tables. Since find() answers null for an unknown name, a
        // row that held null could not be told from a missing one.
        Function function;
    };
    NameTable() = default;
    // The elements of an initializer list are const and cannot be sorted in place, so they are
    // copied into the vector first. Because the order is made here, the rows below may stand in
    // whatever grouping reads best, and a new row can go anywhere.
    NameTable(std::initializer_list<Entry> entries) : entries_(entries)
    {
        // Orders by UTF-16 code unit, with a shorter name before a longer one that begins with it:
        // "flex", "flex-basis", "flex-flow". Keep names unique within a table. std::sort does not
        // keep the order of equal elements, so with two rows of the same name it would not be
        // settled which function find() returns.
        std::sort(entries_.begin(), entries_.end(), [](const Entry &a, const Entry &b) { return a.name < b.name; });
    }
    // Exact, case-sensitive lookup: a caller with "Flex" gets null where "flex" is found, so names
    // have to be lower-cased before they come here. The search halves the range each time, which
    // makes about eight comparisons for some two hundred validators.
    Function find(std::u16string_view name) const
    {
        // Gives the first row whose name is not less than the one asked for, which need not be a
        // match. Asked for "flex-grow", the validator table gives the row after "flex-flow", which
        // is "flow-from". The comparison must order names just as the constructor's sort does, or
        // the search can miss rows that are there.
        const auto at = std::lower_bound(entries_.begin(), entries_.end(), name,
                                         [](const Entry &e, std::u16string_view n) { return e.name < n; });
        // The end test has to come first, because a name that sorts after all the rows leaves
        // nothing to dereference: "z-index" comes after "writing-mode", the last validator. The
        // name test then turns a near miss such as "flow-from" for "flex-grow" into null.
        return at != entries_.end() && at->name == name ? at->function : nullptr;
    }

private:
    // Sorted by name from the constructor on. No method changes it afterwards, and find() relies
    // on that order.
    std::vector<Entry> entries_;
};

// Value validators by the lower-case name of their property.
const NameTable<PropertyValueValidator> &validators()
{
    // A local static is built on the first call, so the table does not depend on the order in
    // which other source files set up their globals, and threads that arrive together wait for one
    // construction. A row here hides a keyword validator of the same name, as
    // findRegisteredValidator() looks here first. Several properties may share a function, as
    // "min-width" and "max-width" do. Rows with acceptAnyValue, such as "phonemes", count as
    // registered, so neither the keyword lookup nor acceptValueUnchecked() comes into play for
    // them.
    static const NameTable<PropertyValueValidator> table{
        {u"touch-action", validateTouchAction},
        {u"background-blend-mode", validateBackgroundBlendMode},
        {u"background-clip", validateBackgroundClip},
        {u"border-image-outset", matchBorderImageOutset},
        {u"border-image-repeat", matchBorderImageRepeat},
        {u"border-image-slice", matchBorderImageSlice},
        {u"border-image-width", matchBorderImageWidth},
        {u"columns", validateColumns},
        {u"content-zoom-snap", validateContentZoomSnap},
        {u"content-zoom-snap-points", validateContentZoomSnapPoints},
        {u"cue", validateCue},
        {u"cue-after", validateCueBeforeAfter},
        {u"cue-before", validateCueBeforeAfter},
        {u"filter", validateFilter},
        {u"flow-from", validateFlowFrom},
        {u"flow-into", validateFlowInto},
        {u"font-language-override", validateFontLanguageOverride},
        {u"font-synthesis", validateFontSynthesis},
        {u"font-variant-alternates", validateFontVariantAlternates},
        {u"font-variant-east-asian", validateFontVariantEastAsian},
        {u"font-variant-ligatures", validateFontVariantLigatures},
        {u"font-variant-numeric", validateFontVariantNumeric},
        {u"grid-auto-columns", validateGridAutoTracks},
        {u"grid-auto-rows", validateGridAutoTracks},
        {u"grid-columns", validateGridColumns},
        {u"grid-column-span", validateGridSpan},
        {u"grid-row-span", validateGridSpan},
        {u"hanging-punctuation", validateHangingPunctuation},
        {u"outline-style", validateOutlineStyle},
        // Boxes, shapes, text and page values (ShapeBoxValidators.cpp, StyleCheckerW_textShadows.cpp).
        {u"size", isStylePageSize},
        // The text, list and size-limit validators (TextValidators.cpp).
        {u"accelerator", validateAccelerator},
        {u"anchor-point", validateAnchorPoint},
        {u"hyphenate-limit-chars", validateHyphenateLimitChars},
        {u"hyphenate-limit-lines", validateHyphenateLimitLines},
        {u"hyphenate-limit-zone", validateHyphenateLimitZone},
        {u"image-orientation", validateImageOrientation},
        {u"letter-spacing", validateLetterSpacing},
        {u"line-height", validateLineHeight},
        {u"list-style", validateListStyle},
        {u"list-style-image", validateListStyleImage},
        {u"list-style-position", validateListStylePosition},
        {u"list-style-type", validateListStyleType},
        {u"margin-collapse", validateMarginCollapse},
        {u"mark", validateMark},
        {u"mark-after", validateMarkBefore},
        {u"mark-before", validateMarkBefore},
        {u"mask-border", validateMaskBorder},
        {u"mask-border-mode", validateMaskBorderMode},
        {u"mask-border-slice", validateMaskBorderSlice},
        {u"mask-border-source", validateMaskBorderSource},
        {u"max-block-size", validateMaxBlockSize},
        {u"max-height", validateMaxBlockSize},
        {u"max-inline-size", validateMaxBlockSize},
        {u"max-logical-height", validateMaxBlockSize},
        {u"max-logical-width", validateMaxBlockSize},
        {u"max-width", validateMaxBlockSize},
        {u"min-block-size", validateMaxBlockSize},
        {u"min-height", validateMaxBlockSize},
        {u"min-inline-size", validateMaxBlockSize},
        {u"min-logical-height", validateMaxBlockSize},
        {u"min-logical-width", validateMaxBlockSize},
        {u"min-width", validateMaxBlockSize},
        {u"object-fit", validateObjectFit},
        {u"paint-order", validatePaintOrder},
        {u"quotes", validateQuotes},
        {u"scroll-snap-type", validateScrollSnapType},
        {u"shape-outside", validateShapeOutside},
        {u"text-align", validateTextAlign},
        {u"text-combine-upright", validateTextCombineUpright},
        {u"text-decoration", validateTextDecoration},
        {u"text-decoration-color", validateTextDecorationColor},
        {u"text-decoration-line", validateTextDecorationLine},
        {u"text-decoration-skip", validateTextDecorationSkip},
        {u"text-decoration-style", validateTextDecorationStyle},
        {u"text-emphasis", validateTextEmphasis},
        {u"text-emphasis-color", validateTextEmphasisColor},
        {u"text-emphasis-position", validateTextEmphasisPosition},
        {u"text-emphasis-style", validateTextEmphasisStyle},
        {u"text-indent", validateTextIndent},
        {u"text-shadow", validateTextShadow},
        {u"text-stroke", validateTextStroke},
        {u"text-transform", validateTextTransform},
        {u"text-underline-position", validateTextUnderlinePosition},
        {u"transform", validateTransform},
        {u"transition-delay", validateTransitionDelay},
        {u"transition-duration", validateTransitionDuration},
        {u"transition-property", validateTransitionProperty},
        {u"will-change", validateWillChange},
        {u"word-break", validateWordBreak},
        {u"word-spacing", validateWordSpacing},
        // Box alignment, overflow, writing-mode, grid, flex, content, radii, shadows, clipping.
        {u"align-content", validateAlignContent},
        {u"align-items", validateAlignItems},
        {u"align-self", validateAlignSelf},
        {u"justify-content", validateJustifyContent},
        {u"justify-items", validateJustifyItems},
        {u"justify-self", validateJustifySelf},
        {u"place-content", validatePlaceContent},
        {u"place-items", validatePlaceItems},
        {u"overflow", validateOverflow},
        {u"writing-mode", validateWritingMode},
        {u"grid-template-columns", validateGridTemplateColumns},
        {u"grid-template-rows", validateGridTemplateColumns},
        {u"grid-template", validateGridTemplate},
        {u"grid", validateGrid},
        {u"grid-area", validateGridArea},
        {u"grid-column", validateGridColumn},
        {u"grid-row", validateGridColumn},
        {u"grid-column-start", validateGridLinePlacement},
        {u"grid-column-end", validateGridLinePlacement},
        {u"grid-row-start", validateGridLinePlacement},
        {u"grid-row-end", validateGridLinePlacement},
        {u"grid-auto-flow", validateGridAutoFlow},
        {u"grid-template-areas", validateGridTemplateAreas},
        {u"flex", validateFlex},
        {u"flex-basis", validateFlexBasis},
        {u"flex-flow", validateFlexFlow},
        {u"order", validateOrder},
        {u"bookmark-level", validateBookmarkLevel},
        {u"gap", validateGap},
        {u"content", validateContent},
        {u"counter-increment", validateCounterList},
        {u"counter-reset", validateCounterList},
        {u"counter-set", validateCounterList},
        {u"border-top-left-radius", validateBorderCornerRadius},
        {u"border-radius", validateBorderRadius},
        {u"box-shadow", validateBoxShadow},
        {u"box-reflect", validateBoxReflect},
        {u"clip", validateClip},
        {u"clip-path", validateClipPath},
        {u"contain", validateContain},
        {u"content-zoom-limit", validateContentZoomLimit},
        // PropertyValidators.cpp
        {u"animation", validateAnimation},
        {u"animation-delay", validateAnimationDelay},
        {u"animation-direction", validateAnimationDirection},
        {u"animation-duration", validateAnimationDuration},
        {u"animation-fill-mode", validateAnimationFillMode},
        {u"animation-iteration-count", validateAnimationIterationCount},
        {u"animation-name", validateAnimationName},
        {u"animation-play-state", validateAnimationPlayState},
        {u"animation-timing-function", validateAnimationTimingFunction},
        {u"icon", validateIcon},
        {u"image-resolution", validatorpattern::acceptAnyValue},
        {u"ime-mode", validateImeMode},
        {u"mask", validateMask},
        {u"mask-border-outset", validateMaskBorderOutset},
        {u"mask-border-repeat", validateMaskBorderRepeat},
        {u"mask-border-width", validateMaskBorderWidth},
        {u"mask-clip", validateMaskClip},
        {u"mask-composite", validateMaskComposite},
        {u"mask-image", validateMaskImage},
        {u"mask-mode", validateMaskMode},
        {u"mask-origin", validateMaskOrigin},
        {u"mask-position-x", validateMaskPositionX},
        {u"mask-position-y", validateMaskPositionY},
        {u"mask-repeat", validateMaskRepeat},
        {u"mask-size", validateMaskSize},
        {u"nav-down", validateNavTarget},
        {u"nav-left", validateNavTarget},
        {u"nav-right", validateNavTarget},
        {u"nav-up", validateNavTarget},
        {u"object-position", validateObjectPosition},
        {u"overflow-style", validateOverflowStyle},
        {u"overflow-x", validateOverflowXY},
        {u"overflow-y", validateOverflowXY},
        {u"pause", validatePause},
        {u"pause-after", validatePauseBeforeAfter},
        {u"pause-before", validatePauseBeforeAfter},
        {u"perspective-origin", validatePerspectiveOrigin},
        {u"phonemes", validatorpattern::acceptAnyValue},
        {u"position", validatePosition},
        {u"punctuation-trim", validatePunctuationTrim},
        {u"rest", validateRest},
        {u"rotation-point", validateRotationPoint},
        {u"scroll-margin", validateScrollMargin},
        {u"scroll-margin-block", validateScrollMarginPair},
        {u"scroll-margin-inline", validateScrollMarginPair},
        {u"scroll-padding", validateScrollPadding},
        {u"scroll-padding-block", validateScrollPaddingPair},
        {u"scroll-padding-inline", validateScrollPaddingPair},
        {u"scroll-snap-align", validateScrollSnapAlign},
        {u"scrollbar-color", validateScrollbarColor},
        {u"speak", validateSpeak},
        {u"text-align-last", validateTextAlignLast},
        {u"text-justify", validateTextJustify},
        {u"text-outline", validatorpattern::acceptAnyValue},
        {u"text-overflow", validateTextOverflow},
        {u"transform-origin", validateTransformOrigin},
        {u"transition", validateTransition},
        {u"transition-timing-function", validateTransitionTimingFunction},
        {u"unicode-bidi", validateUnicodeBidi},
        {u"voice-balance", validateVoiceBalance},
        {u"voice-family", validatorpattern::acceptAnyValue},
        {u"voice-volume", validateVoiceVolume},
        {u"wrap-margin", validateWrapMargin},
        // Font features and the @font-face descriptors.
        {u"font-variant", matchFontVariantValue},
        {u"panose-1", matchPanose1Value},
        {u"src", matchFontFaceSrcValue},
        {u"unicode-range", matchUnicodeRangeValue},
        // Display, sizing, grid-line and font-setting values.
        {u"display", validateDisplay},
        {u"width", validateWidth},
        {u"height", validateWidth},
        {u"font-feature-settings", matchFontFeatureTagList},
        {u"font-variation-settings", matchFontVariationSettingsValue},
    };
    // Handed out by reference, so a lookup does not copy the vector. The table lives until the
    // program destroys its static objects.
    return table;
}

// Notes and checks by the names the switch's rows give them.
const NameTable<PropertyNote> &notes()
{
    // The keys are the contract here, not the function names: "warning" leads to
    // notePropertyWarning and "variants" to noteVariants. A function can be renamed freely, but a
    // key changed on one side only makes findPropertyNote() return null, with no error at this
    // point.
    static const NameTable<PropertyNote> table{
        {u"captionSideNote", noteCaptionSideValue},
        {u"experimental", noteExperimentalProperty},
        {u"msoPropertyNote", noteMsoProperty},
        {u"tabStopsNote", noteTabStops},
        {u"varPrefixNote", noteVarPrefix},
        {u"backgroundAdvice", noteBackgroundAdvice},
        {u"backgroundShorthand", noteBackgroundShorthand},
        {u"displayAdvice", noteDisplayAdvice},
        {u"floatNote", noteFloat},
        // The property notes.
        {u"absoluteUnitAdvice", noteAbsoluteUnit},
        {u"allProperty", noteAllProperty},
        {u"ampBanned", noteAmpBanned},
        {u"backgroundRepeatXY", noteBackgroundRepeatXY},
        {u"companions", noteCompanions},
        {u"css3Note", noteCss3Property},
        {u"css4Note", noteCss4Property},
        {u"deprecated", noteDeprecated},
        {u"flexboxNote", noteFlexbox},
        {u"fontSmoothing", noteFontSmoothing},
        {u"hiddenContent", noteHiddenContent},
        {u"maxWidthTip", noteMaxWidth},
        {u"newProperty", noteNewProperty},
        {u"noEffect", noteNoEffect},
        {u"nonStandard", noteNonStandard},
        {u"obsoletePrefix", noteObsoletePrefix},
        {u"pointerEventsNote", notePointerEvents},
        {u"seizureNote", noteSeizure},
        {u"shapesNote", noteShapes},
        {u"supportNote", noteSupport},
        {u"variants", noteVariants},
        {u"warning", notePropertyWarning},
        // Accessibility notes of text values (StyleCheckerW_textShadows.cpp).
        {u"reportJustifiedText", reportJustifiedText},
        {u"reportLinkUnderlineRemoval", reportLinkUnderlineRemoval},
        // Font features and thin weights.
        {u"fontFeatureSettings", noteFontFeatureSettings},
        {u"fontVariationSettings", noteFontVariationSettings},
        {u"thinFontWeight", noteThinFontWeight},
        // The line-height accessibility note.
        {u"reportLineHeightTooSmall", noteLineHeightTooSmall},
    };
    return table;
}

// Item checks of value lists by name.
const NameTable<StyleItemCheck> &itemChecks()
{
    // Keys and functions often differ in name, as "matchTextShadowItem" and isStyleTextShadowLayer
    // do, and again the key is what callers depend on. A mistyped key is harder to notice here
    // than among the notes, since findItemCheck() then returns the lenient fallback instead of
    // null. Some functions, validateDisplay and validateWidth among them, stand in the validator
    // table too, there under property names, so a change to one affects both uses.
    static const NameTable<StyleItemCheck> table{
        // Boxes, shapes, counters, content, font sources, shadows, masks and text values
        // (ShapeBoxValidators.cpp, StyleCheckerW_textShadows.cpp).
        {u"checkCounterList", isStyleCounterList},
        {u"matchBaselinePosition", isStyleBaselinePosition},
        {u"matchBasicShape", isStyleBasicShapeFunction},
        {u"matchBoxShadowItem", matchBoxShadowLayer},
        {u"matchContentItem", isStyleContentItem},
        {u"matchEachLineKeyword", isStyleEachLineKeyword},
        {u"matchFontFaceSrcItem", isStyleFontFaceSource},
        {u"matchHangingKeyword", isStyleHangingKeyword},
        {u"matchImageToken", isStyleImage},
        {u"matchMaskClip", isStyleMaskClip},
        {u"matchMaskComposite", isStyleCompositingOperator},
        {u"matchMaskImage", isStyleMaskReference},
        {u"matchMaskLayer", isStyleMaskLayer},
        {u"matchMaskMode", isStyleMaskingMode},
        {u"matchMaskOrigin", isStyleGeometryBox},
        {u"matchMaskRepeat", isStyleRepeatStyle},
        {u"matchMaskSize", isStyleBackgroundSize},
        {u"matchShapeBox", isStyleShapeBox},
        {u"matchTextIndentLength", isStyleTextIndentLength},
        {u"matchTextOverflowSide", isStyleTextOverflowItem},
        {u"matchTextShadowItem", isStyleTextShadowLayer},
        {u"matchTrueFalse", isStyleBoolean},
        {u"matchUrlToken", isStyleUrl},
        // Of the quotes validator (TextValidators.cpp).
        {u"matchQuotePair", matchQuotePair},
        // PropertyValidators.cpp
        {u"matchScrollMarginLength", matchScrollMarginLength},
        {u"matchScrollPaddingValue", matchScrollPaddingValue},
        {u"matchScrollbarColor", matchScrollbarColor},
        {u"matchScrollSnapAlignKeyword", matchScrollSnapAlignKeyword},
        // Animation, transition, transform, will-change, display, font-setting, unicode-range,
        // grid and sizing values.
        {u"matchSingleAnimation", matchSingleAnimation},
        {u"matchAnimationDelay", matchAnimationDelay},
        {u"matchAnimationDirection", matchAnimationDirection},
        {u"matchAnimationDuration", matchAnimationDuration},
        {u"matchAnimationFillMode", matchAnimationFillMode},
        {u"matchAnimationIterationCount", matchAnimationIterationCount},
        {u"matchAnimationName", matchAnimationName},
        {u"matchAnimationPlayState", matchAnimationPlayState},
        {u"matchTimingFunction", matchTimingFunction},
        {u"matchSingleTransition", matchSingleTransition},
        {u"matchNoneKeyword", matchNoneKeyword},
        {u"matchTransitionProperty", matchTransitionProperty},
        {u"matchTransitionPropertyName", matchTransitionPropertyName},
        {u"matchTransformFunction", matchTransformFunction},
        {u"matchWillChangeItem", matchWillChangeItem},
        {u"validateDisplay", validateDisplay},
        {u"matchFontFeatureTagList", matchFontFeatureTagList},
        {u"matchFontFeatureTag", matchFontFeatureTag},
        {u"matchFontVariationSettingsValue", matchFontVariationSettingsValue},
        {u"matchFontVariationAxis", matchFontVariationAxis},
        {u"matchUnicodeRangeItem", matchUnicodeRangeItem},
        {u"matchGridLine", matchGridLine},
        {u"matchGridTrackList", matchGridTrackList},
        {u"matchGridAutoTrackList", matchGridAutoTrackList},
        {u"matchGridExplicitTrackList", matchGridExplicitTrackList},
        {u"matchGridFixedTrackListItem", matchGridFixedTrackListItem},
        {u"matchGridAutoRepeat", matchGridAutoRepeat},
        {u"matchGridFixedRepeat", matchGridFixedRepeat},
        {u"matchGridLineNameList", matchGridLineNameList},
        {u"matchGridTemplateRow", matchGridTemplateRow},
        {u"matchGridAreaString", matchGridAreaString},
        {u"matchGridInflexibleBreadth", matchGridInflexibleBreadth},
        {u"validateWidth", validateWidth},
    };
    return table;
}

// Tells where one item of a value list ends for matchTokensToSeparator().
bool isSeparatorToken(const StyleTokenW &token)
{
    // A quoted token is content even when its text is a lone comma or slash, so quoting is ruled
    // out first. The length test comes before the character is read, which keeps an empty token
    // from being indexed, and it also keeps a longer token that merely begins with a slash from
    // ending the item.
    return !token.isQuoted() && token.length() == 1 && (token[0] == u',' || token[0] == u'/');
}

} // namespace

// Null means that neither the table nor the keyword validators know the property. Use this one
// instead of findPropertyValidator() where that difference matters, since the other hides it
// behind a function that accepts everything.
PropertyValueValidator findRegisteredValidator(std::u16string_view propertyName)
{
    const PropertyValueValidator found = validators().find(propertyName);
    // The keyword validators are asked second, so a property that needs more than they offer can
    // be given its own row in the table without being taken out of theirs.
    return found ? found : findKeywordValidator(propertyName);
}

// The result can be called without a null test. For an unknown property the call succeeds and
// marks the declaration, so a true result alone does not prove that the value was examined.
PropertyValueValidator findPropertyValidator(std::u16string_view propertyName)
{
    const PropertyValueValidator found = findRegisteredValidator(propertyName);
    return found ? found : acceptValueUnchecked;
}

// The one lookup here without a fallback. For an unknown name it returns null, and the caller has
// to test for that before calling.
PropertyNote findPropertyNote(std::u16string_view name)
{
    return notes().find(name);
}

// The result can be called without a null test. With an unknown name a value list is still split
// at its commas and slashes, but each item passes as long as it holds at least one token.
StyleItemCheck findItemCheck(std::u16string_view name)
{
    const StyleItemCheck found = itemChecks().find(name);
    return found ? found : matchTokensToSeparator;
}

// A property without a registered validator has its value taken whole: no leftover to report.
bool acceptValueUnchecked(StyleObject &declaration)
{
    // The bit is added to those already set, so earlier marks on the declaration survive. It is
    // what later tells a value accepted unseen from one that a validator approved. The token
    // cursor stays where it was.
    declaration.flags |= declflag::kValueUnchecked;
    return true;
}

// Takes one list item whatever it contains. The cursor is left on the separator, not after it, so
// the caller must step over the comma or slash before asking for the next item.
bool matchTokensToSeparator(StyleObject &declaration)
{
    // The loop below needs tokens to walk. Calling this before the value is split is an error in
    // the calling code, so it throws instead of returning false, which would read as a value that
    // does not match.
    if (!declaration.isTokenized())
        throw Exception(u"StyleObject::getToken_Next(): not tokenized");
    const uint32_t start = declaration.tokenCursor;
    // The token is looked at without being taken, and the cursor moves only once the token is
    // known to belong to the item. A null token marks the end of the value and ends the loop as a
    // separator does.
    for (StyleTokenW *token = declaration.getToken_Next_NoAdvance(); token && !isSeparatorToken(*token);
         token = declaration.getToken_Next_NoAdvance())
        ++declaration.tokenCursor;
    // False for an empty item. With the tokens 10px, solid, comma, red and the cursor at 0, the
    // loop stops at 2 and the result is true. Called again at 2 it moves nothing and returns
    // false; called at 3 it takes red and returns true.
    return declaration.tokenCursor > start;
}

} // namespace vtl
