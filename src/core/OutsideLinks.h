// The addresses outside the product that its texts point to, kept in one table, and the texts
// built around them that more than one layer gives out.
#pragma once

#include "core/StrStoreW.h"

#include <string_view>

namespace vtl {

namespace outsidelink {
// What the HTTP status 405 (Method Not Allowed) means.
inline constexpr std::u16string_view kHttpStatus405 = u"https://developer.mozilla.org/en-US/docs/Web/HTTP/Status/405";
// Help on configuring a web server's charset.
inline constexpr std::u16string_view kCharsetConfigurationHelp =
    u"https://tessorolabs.example/vantrel/v20/help/web_server_charset_configuration.htm";
// What parts of HTML5 are safe to use.
inline constexpr std::u16string_view kHtml5SafeToUse =
    u"https://tessorolabs.example/vantrel/v20/help/html5_safe_to_use.htm";
// Questions and answers on what replaces the blink element.
inline constexpr std::u16string_view kBlinkAlternatives =
    u"https://stackoverflow.com/search?q=alternative+to+blink+element";
// The WCAG 2.0 techniques, one page each: the technique's id and ".html" follow (G140, separating
// structure from presentation; SCR2, redundant keyboard and mouse event handlers; H30, link text
// that describes the link's purpose; among them).
inline constexpr std::u16string_view kWcag20Techniques = u"https://www.w3.org/TR/WCAG20-TECHS/";
// Why a focus indicator needs contrast against what surrounds it.
inline constexpr std::u16string_view kFocusIndicatorContrast =
    u"https://www.w3.org/WAI/WCAG21/Understanding/non-text-contrast.html";
// Mozilla's own pseudo-classes and pseudo-elements.
inline constexpr std::u16string_view kCssMozillaExtensions =
    u"https://developer.mozilla.org/en-US/docs/Web/CSS/Mozilla_Extensions";
// Skip links: what they are for and how to make them work (on mobile devices too).
inline constexpr std::u16string_view kSkipLinksArticle = u"https://webaim.org/techniques/skipnav/";
// The HTML standard's ways of describing a table, which replace the "summary" attribute.
inline constexpr std::u16string_view kTableDescriptionTechniques =
    u"https://html.spec.whatwg.org/multipage/tables.html#table-descriptions-techniques";
// Checking the syntax of PHP in a document.
inline constexpr std::u16string_view kPhpSyntaxCheckHelp =
    u"https://tessorolabs.example/vantrel/v20/help/php_syntax_checking.htm";
// Tables: layout tables, captions and the "summary" attribute.
inline constexpr std::u16string_view kTablesHelp = u"https://tessorolabs.example/vantrel/v20/help/tables.htm";
// Browser support of a CSS feature: the feature's name follows.
inline constexpr std::u16string_view kCssBrowserSupport = u"https://caniuse.com/#search=";
// Why "!important" breaks the cascade.
inline constexpr std::u16string_view kCssImportantException =
    u"https://developer.mozilla.org/en-US/docs/Web/CSS/Specificity#The_!important_exception";
// How an @media rule is written.
inline constexpr std::u16string_view kCssMediaRule = u"https://developer.mozilla.org/en-US/docs/Web/CSS/@media";
// Why document.write() is flagged by the JavaScript linters.
inline constexpr std::u16string_view kDocumentWriteHelp =
    u"https://tessorolabs.example/vantrel/v20/help/javascript_document_write.htm";
// JavaScript's strict mode.
inline constexpr std::u16string_view kStrictModeReference =
    u"https://developer.mozilla.org/en-US/docs/Web/JavaScript/Reference/Strict_mode";
// Questions and answers on JSLint's preference for double quotes.
inline constexpr std::u16string_view kDoubleQuotesQuestion = u"https://stackoverflow.com/questions/39235944/";
// The @-ms-viewport rule: the @viewport rule as Internet Explorer and Edge took it.
inline constexpr std::u16string_view kCssMsViewportRule = u"https://developer.mozilla.org/en-US/docs/Web/CSS/@viewport";
// The update server's page that tells the user whether a newer version exists.
inline constexpr std::u16string_view kUpdateCheckPage = u"https://tessorolabs.example/vantrel/updatecheck.php";
// The prefixed touch-action property of IE10.
inline constexpr std::u16string_view kCssMsTouchAction =
    u"https://learn.microsoft.com/en-us/previous-versions/windows/internet-explorer/ie-developer/dev-guides/hh772044(v=vs.85)";
// ARIA in HTML: which roles, states and properties each element may take.
inline constexpr std::u16string_view kAriaInHtml = u"https://www.w3.org/TR/html-aria/";
// Its section on the roles, states and properties allowed in HTML.
inline constexpr std::u16string_view kAriaInHtmlAllowed = u"https://www.w3.org/TR/html-aria/#docconformance";
// The AMP project's scripts: "/v0/" and a component's script file follow.
inline constexpr std::u16string_view kAmpScripts = u"https://cdn.ampproject.org";
// The AMP documentation of a component: the component's name and "/" follow.
inline constexpr std::u16string_view kAmpComponentDocs = u"https://amp.dev/documentation/components/";
// Styling AMP pages, with the rules for the keyframes style sheet.
inline constexpr std::u16string_view kAmpKeyframes =
    u"https://amp.dev/documentation/guides-and-tutorials/develop/style_and_layout/style_pages/";
// How an @import rule is written.
inline constexpr std::u16string_view kCssImportRule = u"https://developer.mozilla.org/en-US/docs/Web/CSS/@import";
// The device-pixel-ratio media feature and what replaces it.
inline constexpr std::u16string_view kCssDevicePixelRatio =
    u"https://developer.mozilla.org/en-US/docs/Web/CSS/@media/-webkit-device-pixel-ratio";
// How an @supports rule and its condition are written.
inline constexpr std::u16string_view kCssSupportsRule = u"https://developer.mozilla.org/en-US/docs/Web/CSS/@supports";
// WCAG 2.1: content that works in either display orientation.
inline constexpr std::u16string_view kWcag21Orientation =
    u"https://www.w3.org/WAI/WCAG21/Understanding/orientation.html";
// The developer documentation of an HTTP header: the header's name follows.
inline constexpr std::u16string_view kHttpHeaderReference =
    u"https://developer.mozilla.org/en-US/docs/Web/HTTP/Headers/";
// What HTTP Strict Transport Security is and how its header is written.
inline constexpr std::u16string_view kStrictTransportSecurityArticle =
    u"https://en.wikipedia.org/wiki/HTTP_Strict_Transport_Security";
// HTTP Public Key Pinning and why it fell out of use.
inline constexpr std::u16string_view kPublicKeyPinningArticle =
    u"https://en.wikipedia.org/wiki/HTTP_Public_Key_Pinning";
// The address in the example of a well-formed Link header.
inline constexpr std::u16string_view kLinkHeaderExampleUrl = u"https://www.example.com/page.html";
// The CSS property notes: browser support of flexbox, a guide to it, the seizure guideline of
// WCAG 2.0, the writing-modes entry that replaces glyph-orientation-vertical, CSS marquee
// effects, and font smoothing.
inline constexpr std::u16string_view kFlexboxSupport = u"https://caniuse.com/#feat=flexbox";
inline constexpr std::u16string_view kFlexboxGuide = u"https://css-tricks.com/snippets/css/a-guide-to-flexbox/";
inline constexpr std::u16string_view kWcag20Seizure = u"https://www.w3.org/TR/WCAG20/#seizure";
inline constexpr std::u16string_view kGlyphOrientationVertical =
    u"https://www.w3.org/TR/css-writing-modes-3/#propdef-glyph-orientation-vertical";
inline constexpr std::u16string_view kCssMarquee = u"https://developer.mozilla.org/en-US/docs/Web/HTML/Element/marquee";
inline constexpr std::u16string_view kFontSmoothing = u"https://developer.mozilla.org/en-US/docs/Web/CSS/font-smooth";
// WCAG 2.0 failure F78: a focus indicator removed or made invisible.
inline constexpr std::u16string_view kWcag20FailureF78 = u"https://www.w3.org/TR/WCAG20-TECHS/F78.html";
// Using the :lang pseudo-class rather than the lang attribute selector.
inline constexpr std::u16string_view kCssLangSelector = u"https://www.w3.org/International/questions/qa-css-lang";
// Unicode normalization in HTML and CSS.
inline constexpr std::u16string_view kHtmlCssNormalization =
    u"https://www.w3.org/International/questions/qa-html-css-normalization";
// The rule checks: WCAG 2.0 technique G145 and failure F24, a contrast checker, and the
// properties that apply under ::first-letter, ::first-line, :visited and ::selection.
inline constexpr std::u16string_view kWcag20TechniqueG145 = u"https://www.w3.org/TR/WCAG20-TECHS/G145.html";
inline constexpr std::u16string_view kWcag20FailureF24 = u"https://www.w3.org/TR/WCAG20-TECHS/F24.html";
inline constexpr std::u16string_view kContrastChecker = u"https://webaim.org/resources/contrastchecker/";
inline constexpr std::u16string_view kFirstLetterProperties =
    u"https://developer.mozilla.org/en-US/docs/Web/CSS/::first-letter#allowable_properties";
inline constexpr std::u16string_view kFirstLineProperties =
    u"https://developer.mozilla.org/en-US/docs/Web/CSS/::first-line#allowable_properties";
inline constexpr std::u16string_view kVisitedPrivacy =
    u"https://developer.mozilla.org/en-US/docs/Web/CSS/Privacy_and_the_:visited_selector";
inline constexpr std::u16string_view kSelectionProperties =
    u"https://developer.mozilla.org/en-US/docs/Web/CSS/::selection#allowable_properties";
// The will-change property: what it is for, and why to use it sparingly.
inline constexpr std::u16string_view kCssWillChange = u"https://developer.mozilla.org/en-US/docs/Web/CSS/will-change";
// The OpenType feature properties and what to use instead of them.
inline constexpr std::u16string_view kFontFeatureSettings =
    u"https://developer.mozilla.org/en-US/docs/Web/CSS/font-feature-settings";
inline constexpr std::u16string_view kFontVariationSettings =
    u"https://developer.mozilla.org/en-US/docs/Web/CSS/font-variation-settings";
// The CSS value checks: the registered OpenType feature tags, the old and new flexbox syntaxes
// compared, and the WCAG 2.1 section on visual presentation (line height).
inline constexpr std::u16string_view kOpenTypeFeatures =
    u"https://learn.microsoft.com/typography/opentype/spec/featurelist";
inline constexpr std::u16string_view kOldAndNewFlexbox = u"https://css-tricks.com/old-flexbox-and-new-flexbox/";
inline constexpr std::u16string_view kWcagVisualPresentation = u"https://www.w3.org/TR/WCAG21/#visual-presentation";
} // namespace outsidelink

// The note that HTML5 is in a constant state of flux, in paragraphs (global string 17013).
const StrStoreW &html5Notice();
// The same on one line: line feeds as spaces, runs of white space as one, trimmed (17014).
const StrStoreW &html5NoticeOneLine();

} // namespace vtl
