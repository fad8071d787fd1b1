// Option flags by name: the flag group (an identifier of the public header) and the mask of each
// option that the library reads or sets itself.
#pragma once

#include "vantrel/vtl.h"

#include <cstdint>

namespace vtl {

// One option flag: the mask of a flag group.
struct OptionFlag {
    int32_t group;
    uint32_t mask;
};

namespace optflag {

// VTL_VF_VALIDATOR: markup checks.
inline constexpr OptionFlag kCheckNesting{VTL_VF_VALIDATOR, 0x1};
inline constexpr OptionFlag kSpacesAroundEqual{VTL_VF_VALIDATOR, 0x2};
inline constexpr OptionFlag kStrictComments{VTL_VF_VALIDATOR, 0x4};
inline constexpr OptionFlag kMultiLineQuotes{VTL_VF_VALIDATOR, 0x8};
// Text in "<% ... %>" is ignored (and counted as a server section).
inline constexpr OptionFlag kIgnoreTextInPercents{VTL_VF_VALIDATOR, 0x10};
inline constexpr OptionFlag kCheckHighAscii{VTL_VF_VALIDATOR, 0x20};
inline constexpr OptionFlag kRequireOptionalEndTags{VTL_VF_VALIDATOR, 0x40};
inline constexpr OptionFlag kTagRangeAlwaysValid{VTL_VF_VALIDATOR, 0x80};
// "<% ... %>" in tags becomes "!ASP!".
inline constexpr OptionFlag kCollapseAsp{VTL_VF_VALIDATOR, 0x100};
inline constexpr OptionFlag kQuotesEquivalent{VTL_VF_VALIDATOR, 0x200};
inline constexpr OptionFlag kIgnoreQuotationRequirements{VTL_VF_VALIDATOR, 0x400};
inline constexpr OptionFlag kSpacesBeforeTagClose{VTL_VF_VALIDATOR, 0x800};
inline constexpr OptionFlag kFirstTagAnywhere{VTL_VF_VALIDATOR, 0x1000};
inline constexpr OptionFlag kMivaMacros{VTL_VF_VALIDATOR, 0x2000};
inline constexpr OptionFlag kPhpBlocks{VTL_VF_VALIDATOR, 0x4000};
inline constexpr OptionFlag kEmptyElementTags{VTL_VF_VALIDATOR, 0x10000};
inline constexpr OptionFlag kRequireQuotedValues{VTL_VF_VALIDATOR, 0x20000};
inline constexpr OptionFlag kRequireEmptyElementSyntax{VTL_VF_VALIDATOR, 0x40000};
inline constexpr OptionFlag kRequireLowercase{VTL_VF_VALIDATOR, 0x80000};
inline constexpr OptionFlag kWarnNoSpaceBeforeSlash{VTL_VF_VALIDATOR, 0x100000};
// A ColdFusion (CFML) document.
inline constexpr OptionFlag kColdFusion{VTL_VF_VALIDATOR, 0x200000};
inline constexpr OptionFlag kRequireAttributeValues{VTL_VF_VALIDATOR, 0x400000};
inline constexpr OptionFlag kSpellingMessage{VTL_VF_VALIDATOR, 0x2000000};
inline constexpr OptionFlag kSpellingInComments{VTL_VF_VALIDATOR, 0x4000000};
inline constexpr OptionFlag kSpellingAsWarning{VTL_VF_VALIDATOR, 0x8000000};
inline constexpr OptionFlag kSpellingShowCounts{VTL_VF_VALIDATOR, 0x10000000};
inline constexpr OptionFlag kSpellingSortByCount{VTL_VF_VALIDATOR, 0x20000000};

// VTL_VF_OUTPUT: what the results show.
inline constexpr OptionFlag kIncludeSource{VTL_VF_OUTPUT, 0x1};
inline constexpr OptionFlag kShowComments{VTL_VF_OUTPUT, 0x2};
inline constexpr OptionFlag kMessagesAtBottom{VTL_VF_OUTPUT, 0x4};
inline constexpr OptionFlag kShowWarnings{VTL_VF_OUTPUT, 0x8};
inline constexpr OptionFlag kCommentMarkupWarnings{VTL_VF_OUTPUT, 0x10};
inline constexpr OptionFlag kMissingAttributeWarnings{VTL_VF_OUTPUT, 0x20};
inline constexpr OptionFlag kShowStructure{VTL_VF_OUTPUT, 0x40};
inline constexpr OptionFlag kCompactForm{VTL_VF_OUTPUT, 0x80};
inline constexpr OptionFlag kExtendedMessages{VTL_VF_OUTPUT, 0x200};
inline constexpr OptionFlag kShowMessages{VTL_VF_OUTPUT, 0x400};
inline constexpr OptionFlag kLineNumbers{VTL_VF_OUTPUT, 0x200000};
inline constexpr OptionFlag kMessageIdOverride{VTL_VF_OUTPUT, 0x400000};
inline constexpr OptionFlag kShowErrors{VTL_VF_OUTPUT, 0x1000000};
inline constexpr OptionFlag kMarkImplied{VTL_VF_OUTPUT, 0x4000000};

// VTL_VF_GENERAL: files, the viewer, sounds.
// Configuration changes are saved without asking.
inline constexpr OptionFlag kAutosaveConfiguration{VTL_VF_GENERAL, 0x20};
inline constexpr OptionFlag kSounds{VTL_VF_GENERAL, 0x40000};
// The sound after a check ignores warnings.
inline constexpr OptionFlag kSoundsIgnoreWarnings{VTL_VF_GENERAL, 0x200000};

// VTL_VF_HTTP: two of its bits are the link-checking group's own (they live in its flag word).
inline constexpr uint32_t kLinkCheckingBitsOfHttp = 0x2 | 0x8000;

// VTL_VF_ENTITY: character references.
inline constexpr OptionFlag kDoubleQuoteInText{VTL_VF_ENTITY, 0x1};
inline constexpr OptionFlag kValidateReferences{VTL_VF_ENTITY, 0x2};
inline constexpr OptionFlag kNumericUnicode{VTL_VF_ENTITY, 0x4};
inline constexpr OptionFlag kHexadecimalReferences{VTL_VF_ENTITY, 0x8};
inline constexpr OptionFlag kControlReferences{VTL_VF_ENTITY, 0x10};
inline constexpr OptionFlag kAllNumericReferences{VTL_VF_ENTITY, 0x20};
inline constexpr OptionFlag kStrictAmpersands{VTL_VF_ENTITY, 0x40};
inline constexpr OptionFlag kReferencesInValues{VTL_VF_ENTITY, 0x20000};

// VTL_VF_LOGGING.
inline constexpr OptionFlag kLogErrors{VTL_VF_LOGGING, 0x1};
inline constexpr OptionFlag kLogWarnings{VTL_VF_LOGGING, 0x2};
inline constexpr OptionFlag kLogSourceLines{VTL_VF_LOGGING, 0x4};
inline constexpr OptionFlag kLogging{VTL_VF_LOGGING, 0x8};

// VTL_VF_VALIDATOR2: more checks, accessibility and WCAG 1.0.
inline constexpr OptionFlag kWarningsToErrors{VTL_VF_VALIDATOR2, 0x1};
// XHTML attribute values are case-sensitive: a literal in another case is reported.
inline constexpr OptionFlag kXhtmlValueCase{VTL_VF_VALIDATOR2, 0x2};
inline constexpr OptionFlag kStopAfterHtmlEndTag{VTL_VF_VALIDATOR2, 0x8};
// Documents are templates: placeholders are accepted (in e-mail addresses, for one).
inline constexpr OptionFlag kTemplateIntegration{VTL_VF_VALIDATOR2, 0x10};
inline constexpr OptionFlag kClf20{VTL_VF_VALIDATOR2, 0x20};
inline constexpr OptionFlag kClf20MessagesOnly{VTL_VF_VALIDATOR2, 0x40};
inline constexpr OptionFlag kCheckUnicodeNfc{VTL_VF_VALIDATOR2, 0x80};
inline constexpr OptionFlag kCheckCodePointsOver127{VTL_VF_VALIDATOR2, 0x100};
// Also the spelling of attribute and style values.
inline constexpr OptionFlag kSpellingInCssComments{VTL_VF_VALIDATOR2, 0x200};
// Comments beginning with "#" are spell-checked too.
inline constexpr OptionFlag kSpellingInHashComments{VTL_VF_VALIDATOR2, 0x4};
inline constexpr OptionFlag kIgnoreTagsWithColons{VTL_VF_VALIDATOR2, 0x8000};
inline constexpr OptionFlag kCheck128To159{VTL_VF_VALIDATOR2, 0x10000};
inline constexpr OptionFlag kRecoverFromQuotes{VTL_VF_VALIDATOR2, 0x20000};
inline constexpr OptionFlag kCustomElements{VTL_VF_VALIDATOR2, 0x40000};
inline constexpr OptionFlag kAccessibility{VTL_VF_VALIDATOR2, 0x100000};
inline constexpr OptionFlag kWcag10{VTL_VF_VALIDATOR2, 0x200000};
inline constexpr OptionFlag kSection508{VTL_VF_VALIDATOR2, 0x400000};
inline constexpr OptionFlag kWcag10Priority1{VTL_VF_VALIDATOR2, 0x800000};
inline constexpr OptionFlag kWcag10Priority2{VTL_VF_VALIDATOR2, 0x1000000};
inline constexpr OptionFlag kWcag10Priority3{VTL_VF_VALIDATOR2, 0x2000000};
inline constexpr OptionFlag kWcag10ByPriority{VTL_VF_VALIDATOR2, 0x4000000};
inline constexpr OptionFlag kIgnoreTagsInAsp{VTL_VF_VALIDATOR2, 0x8000000};
inline constexpr OptionFlag kIgnoreAttributesWithColons{VTL_VF_VALIDATOR2, 0x10000000};
// Text files holding links are taken for link lists.
inline constexpr OptionFlag kDetectLinkLists{VTL_VF_VALIDATOR2, 0x20000000};

// The checkers run beside the engine, and the advice groups.
inline constexpr OptionFlag kCssInHtml{VTL_VF_STYLE_CHECKER, 0x1};
// With kCssInHtml: style attributes a program asks to check (checkStyle(4)) are checked.
inline constexpr OptionFlag kCssInStyleAttributes{VTL_VF_STYLE_CHECKER, 0x10000};
// Class, id and element names of selectors compare with regard to case (HTML documents).
inline constexpr OptionFlag kCaseSensitiveSelectorNames{VTL_VF_STYLE_CHECKER, 0x20000};
inline constexpr OptionFlag kTidyMessages{VTL_VF_TIDY, 0x1};
inline constexpr OptionFlag kNsgmlsMessages{VTL_VF_NSGMLS, 0x1};
inline constexpr OptionFlag kPhpMessages{VTL_VF_PHP, 0x1};
// The outside checkers' messages get ids and clearer wording.
inline constexpr OptionFlag kImproveNsgmlsMessages{VTL_VF_NSGMLS, 0x10000};
inline constexpr OptionFlag kImprovePhpMessages{VTL_VF_PHP, 0x10000};
// PHP checks only documents known to contain PHP.
inline constexpr OptionFlag kPhpOnlyWithPhpBlocks{VTL_VF_PHP, 0x20000};
inline constexpr OptionFlag kJavaScriptLint{VTL_VF_JAVASCRIPT_LINT, 0x10000};
// JavaScript Lint's findings get their ids; its lint warnings are shown; on an HTML document it
// runs only when a configuration program asks for it.
inline constexpr OptionFlag kJavaScriptLintIds{VTL_VF_JAVASCRIPT_LINT, 0x20000};
inline constexpr OptionFlag kJavaScriptLintOnRequest{VTL_VF_JAVASCRIPT_LINT, 0x40000};
inline constexpr OptionFlag kJavaScriptLintWarnings{VTL_VF_JAVASCRIPT_LINT, 0x80000};
inline constexpr OptionFlag kJSHint{VTL_VF_JSHINT, 0x1};
inline constexpr OptionFlag kImproveJSHintMessages{VTL_VF_JSHINT, 0x2};
inline constexpr OptionFlag kJSLint{VTL_VF_JSLINT, 0x1};
inline constexpr OptionFlag kImproveJSLintMessages{VTL_VF_JSLINT, 0x10000};
// The JSON checker: script content and JSON documents.
inline constexpr OptionFlag kJsonChecker{VTL_VF_JSON_CHECKER, 0x1};
// E-mail addresses pass the e-mail test unchecked.
inline constexpr OptionFlag kEmailChecksOff{VTL_VF_LINK_CHECKING, 0x8000};
inline constexpr OptionFlag kKeywordDensity{VTL_VF_SEARCH_ENGINE, 0x10000};
inline constexpr OptionFlag kSearchEngineAdvice{VTL_VF_SEARCH_ENGINE, 0x20000};
inline constexpr OptionFlag kKeywordCloud{VTL_VF_SEARCH_ENGINE, 0x40000};
inline constexpr OptionFlag kMobileAdvice{VTL_VF_MOBILE, 0x10000};
inline constexpr OptionFlag kSecurityAdvice{VTL_VF_SECURITY, 0x10000};

// VTL_VF_VALIDATOR3: WCAG 2, spelling and AngularJS.
inline constexpr OptionFlag kWcag20{VTL_VF_VALIDATOR3, 0x1};
inline constexpr OptionFlag kWcag20LevelA{VTL_VF_VALIDATOR3, 0x2};
inline constexpr OptionFlag kWcag20LevelAA{VTL_VF_VALIDATOR3, 0x4};
inline constexpr OptionFlag kWcag20LevelAAA{VTL_VF_VALIDATOR3, 0x8};
inline constexpr OptionFlag kWcag20ByLevel{VTL_VF_VALIDATOR3, 0x10};
inline constexpr OptionFlag kRepeatedWordsMessage{VTL_VF_VALIDATOR3, 0x20};
inline constexpr OptionFlag kRepeatedWordsAsWarning{VTL_VF_VALIDATOR3, 0x40};
inline constexpr OptionFlag kSpellingIgnoresInlineTags{VTL_VF_VALIDATOR3, 0x80};
inline constexpr OptionFlag kAngularJs{VTL_VF_VALIDATOR3, 0x100};
inline constexpr OptionFlag kWcag21{VTL_VF_VALIDATOR3, 0x200};

} // namespace optflag

} // namespace vtl
