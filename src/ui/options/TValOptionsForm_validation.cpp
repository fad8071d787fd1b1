// The pages that decide what a validation reports: tags, attributes, character references,
// DOCTYPE, message output, miscellaneous, JSON, accessibility, CSS, spelling, mobile, search
// engine, security and the HTTP proxy. Their controls are rows of one table in tab order; a check
// box writes its bit into the working copy when clicked, then runs its page's own rule.
#include "api/ConfigClass.h"
#include "api/EngineServices.h"
#include "api/ErrorReport.h"
#include "api/HelpDisplay.h"
#include "platform/forms/Notifier.h"
#include "platform/forms/MessageDialog.h"
#include "platform/forms/TQzTipForm.h"
#include "ui/options/TValOptionsForm.h"
#include "vantrel/vtl.h"

#include <string>

namespace vtl {

// Builds the validation pages from one table of rows, fills them from the working copy, and
// applies the rules that tie controls together. Building walks the rows in order, with a sheet row
// setting the page for the rows after it, and gives each check box a click handler that holds its
// row. A click writes the row's bit first and then runs the row's rule, which enables or disables
// other controls or asks the user a question. Loading sets the boxes before it runs the same
// rules. The WCAG 2.0 offers and buttons meet in one routine that turns on the missing bits.
enum class ValidationRowKind : uint8_t {
    Sheet,
    Box,
    Label,
    Edit,
    Number,
    Memo,
    HtmlLabel,
    Button,
    ComboBox,
    RadioGroup
};

// What a check box does after writing its bit.
enum class ValidationBoxRule : uint8_t {
    None,
    MultiLineTip,
    Accessibility,
    Section508,
    Wcag10,
    Clf,
    Css,
    Spelling,
    KeywordDensity,
    Proxy
};

// One control of a page. Only the kind and name are needed in each row; the other fields have
// defaults, and the maker functions below fill those that the kind uses. The makers initialise by
// position, so a field inserted in the middle shifts the values they pass.
struct ValidationPageRow {
    ValidationRowKind kind;
    const char16_t *name;
    const char16_t *text = nullptr;
    // Together with mask this finds the word in the working copy through maskWord. Only Box rows
    // are looked up this way.
    int32_t flagId = 0;
    uint32_t mask = 0;
    // Read after the bit has been written, except for Section508 and Clf, whose handler writes the
    // bit itself.
    ValidationBoxRule rule = ValidationBoxRule::None;
    bool guarded = false;            // the click does nothing while the dialog loads its controls
    const char16_t *focus = nullptr; // a label's focus target
    // Used by Number rows alone, as the number of characters the edit accepts.
    int32_t maxLength = 0;
};

namespace {

using Kind = ValidationRowKind;
using After = ValidationBoxRule;

// Makes no control. The name becomes the page of all rows up to the next sheet row, so moving such
// a row moves controls to another page.
constexpr ValidationPageRow sheet(const char16_t *name)
{
    return {Kind::Sheet, name};
}
// The row stays attached to the click handler of the box, so the flag, mask and rule given here
// decide both what loading shows and what a click changes.
constexpr ValidationPageRow box(const char16_t *name, const char16_t *caption, int32_t flagId, uint32_t mask,
                                After rule = After::None, bool guarded = false)
{
    return {Kind::Box, name, caption, flagId, mask, rule, guarded};
}
// The fillers between the text and the focus keep the positions of the fields. The focus target
// may stand later in the table, since targets are resolved in a second pass.
constexpr ValidationPageRow label(const char16_t *name, const char16_t *text, const char16_t *focus = nullptr)
{
    return {Kind::Label, name, text, 0, 0, After::None, false, focus};
}
// The text is markup and passes through withDocumentationBase before it reaches the label.
constexpr ValidationPageRow html(const char16_t *name, const char16_t *markup)
{
    return {Kind::HtmlLabel, name, markup};
}
// Gives the caption only; what a button does is attached by name after the rows have been walked,
// so a new button row also needs a handler in buildValidationPages.
constexpr ValidationPageRow button(const char16_t *name, const char16_t *caption)
{
    return {Kind::Button, name, caption};
}
// A control whose binding lives with the other bindings; made here for its place in the tab order.
constexpr ValidationPageRow made(Kind kind, const char16_t *name)
{
    return {kind, name};
}
// A digits-only edit.
constexpr ValidationPageRow number(const char16_t *name, int32_t maxLength)
{
    return {Kind::Number, name, nullptr, 0, 0, After::None, false, nullptr, maxLength};
}

// Markup of the HTML labels: "%DOCS%" stands for the documentation's address.
#define VTL_HIGHLIGHT(text) u"<span style=\"background-color: #FFFF80\">" text u"</span>"

constexpr char16_t kDoctypeNote[] =
    u"By default, Vantrel automatically chooses what standard (or specification) to use when checking a document "
    u"based on the document's content. For example, if there is a DOCTYPE specified, then that is given "
    u"priority.<br><br>This options page allows additional control, based on the DOCTYPE, over the standards used "
    u"to check documents.<br><br>For advanced control, see the documentation and the ZAVA scripting language.";
constexpr char16_t kFlagsNote[] =
    u"Validator flags are like switches that can be used to control how a document is validated. For example, "
    u"certain messages (and message groups) can be disabled (turned off) by disabling certain flags. To learn what "
    u"the flags do, please click the help button or use the flag's context (popup) menu.";
constexpr char16_t kCssFlagsNote[] =
    u"CSS syntax checker flags are like switches that can be used to control how CSS is checked. For example, "
    u"certain messages (and message groups) can be disabled (turned off) by disabling certain flags. To learn what "
    u"the flags do, please click the help button use the flag's context (popup) menu.";
// The macro closes its span before the next literal begins, and the compiler joins the
// neighbouring literals, so just the first sentence is highlighted and the rest follows as plain
// markup.
constexpr char16_t kSection508Note[] = VTL_HIGHLIGHT(
    u"NOTE: In early 2017, the United States Access Board updated Section 508 to measure "
    u"accessibility compliance against the more modern and internationally recognized WCAG 2.0 AA "
    u"standard.") u"<br><br>(Deprecated) This program can help check documents for compliance (but it cannot guarantee total "
                  u"compliance) with US government Section 508 accessibility requirements, specifically subpart B 1194.22 for "
                  u"web-based intranet and internet information and applications. When enabled, validator accessibility messages "
                  u"are generated to help comply with (a), (e), (f), (g), (h), and (i) of subpart B 1194.22. See the "
                  u"documentation for more information.";
constexpr char16_t kWcagNote[] = VTL_HIGHLIGHT(
    u"NOTE: Accessibility checking must be enabled in the Accessibility page for these options to be available.");
// Holds a single placeholder, inside the link. withDocumentationBase replaces the first one it
// finds, so a second link in the same markup would need that function changed.
constexpr char16_t kClfNote[] =
    u"Be sure to enable WCAG AA checking (Priority 1 and Priority 2 checkpoints) or a warning message will be "
    u"generated if CLF checking is enabled. CLF 2.0 compliant sites should comply with these WCAG checkpoints "
    u"(except checkpoint 3.4 which is superceded by CLF).<br><br>" VTL_HIGHLIGHT(
        u"NOTE: In 2010, the Treasury Board of Canada Secretariat announced that CLF 2.0 would be replaced by four "
        u"web standards. Visit <a href=\"%DOCS%clf.html\">Common Look and Feel (CLF)</a> for more information.");
constexpr char16_t kSeoLink[] =
    u"<a href=\"%DOCS%seo.html?from+search+engine+veo+page\">Recommended: Search Engine Optimization Page</a>";
constexpr char16_t kProxyNote[] =
    u"NOTE: The system's proxy settings are those of the environment: the proxy that http_proxy, https_proxy or "
    u"all_proxy names, for every host that no_proxy does not list. The previews of the page are shown by its own "
    u"browser with that browser's settings.<br>Currently only one proxy is supported if not using the system's proxy "
    u"settings. It is used for both HTTP and HTTPS requests.";

#undef VTL_HIGHLIGHT

// The pages in tab order; a sheet row starts a page.
constexpr ValidationPageRow kRows[] = {
    sheet(u"TagOptionsSheet"),
    box(u"CheckNesting", u"&Check element nesting (default: checked)", VTL_VF_VALIDATOR, 0x1),
    box(u"TagRangeAlwaysValid",
        u"&Treat elements as if they are always in a valid location (not recommended) (default: unchecked)",
        VTL_VF_VALIDATOR, 0x80),
    box(u"FirstTagAnywhere", u"Tag&s with (first tag) can be anywhere (default: unchecked)", VTL_VF_VALIDATOR, 0x1000),
    box(u"AllowSpacesAroundTags",
        u"&Allow spaces immediately before the '>' character as in <span > or <p > (default: checked)",
        VTL_VF_VALIDATOR, 0x800),
    box(u"XMLCompatibility", u"Allow e&mpty-element tags (like <br /> and <img ... />) (default: checked)",
        VTL_VF_VALIDATOR, 0x10000),
    box(u"RequireQuickClose",
        u"For HTML (not XHTML) documents, &require empty element syntax (<br />) if no end tag (default: unchecked)",
        VTL_VF_VALIDATOR, 0x40000),
    box(u"XMLNoSpaceWarningCheckBox",
        u"&Warn if no space before '/' character for empty-element tags (default: unchecked)", VTL_VF_VALIDATOR,
        0x100000),
    box(u"RequireOptionalClosingTags",
        u"R&equire optional end tags (required for well-formed documents) (default: unchecked)", VTL_VF_VALIDATOR,
        0x40),
    box(u"CollapseASP", u"Change <% ... %> i&n tags to '!ASP!' (default: checked)", VTL_VF_VALIDATOR, 0x100),
    box(u"IgnoreTagsInASP",
        u"Ign&ore unknown tags in asp:* elements (useful for ASP.NET development) (default: checked)",
        VTL_VF_VALIDATOR2, 0x8000000),
    box(u"IgnoreTagsWithColons", u"&Ignore tags with colons in their names (default: checked)", VTL_VF_VALIDATOR2,
        0x8000),
    box(u"EnableCustomElements", u"Enable c&ustom element support (default: checked)", VTL_VF_VALIDATOR2, 0x40000),
    sheet(u"AttributeOptionsSheet"),
    box(u"AllowSpacesAroundEqual", u"&Allow spaces around '=' when assigning an attribute value (default: checked)",
        VTL_VF_VALIDATOR, 0x2),
    box(u"AllowMultiLineQuotes",
        u"Allow &multi-line quoted strings (quoted attribute values can span multiple lines) (default: unchecked)",
        VTL_VF_VALIDATOR, 0x8, After::MultiLineTip),
    box(u"TreatAllQuotesEquivalent", u"&Treat single and double quotes as equivalent (recommended) (default: checked)",
        VTL_VF_VALIDATOR, 0x200),
    box(u"RequireQuotedAttValues", u"&Require all attribute values to be quoted (default: unchecked)", VTL_VF_VALIDATOR,
        0x20000),
    box(u"RequireAttValuesCheckBox",
        u"Require attribute &values for all attributes (all attributes must have a value) (default: unchecked)",
        VTL_VF_VALIDATOR, 0x400000),
    box(u"IgnoreQuotationRequirements", u"&Ignore quotation requirements for attribute values (default: unchecked)",
        VTL_VF_VALIDATOR, 0x400),
    box(u"IgnoreAttsWithColons", u"Ignore attributes with &colons (:) in their name (default: checked)",
        VTL_VF_VALIDATOR2, 0x10000000),
    box(u"ShowMissingAttWarnings",
        u"&Warn about missing attributes for attributes with \"Warn if missing\" option set (default: checked)",
        VTL_VF_OUTPUT, 0x20),
    sheet(u"CharacterReferencesSheet"),
    box(u"ValidateEntities", u"&Validate character references (default: checked)", VTL_VF_ENTITY, 0x2),
    box(u"IncludeUnicode", u"Numeric references include &Unicode (default: checked)", VTL_VF_ENTITY, 0x4),
    box(u"AllowHexadecimalEntities", u"Allow he&xadecimal references (like &&#x26;) (default: checked)", VTL_VF_ENTITY,
        0x8),
    box(u"AllowDoubleQuote", u"Allow &double quote character (\") in text (default: checked)", VTL_VF_ENTITY, 0x1),
    box(u"CheckEntitiesInAttValues", u"&Check character references in attribute values (default: checked)",
        VTL_VF_ENTITY, 0x20000),
    box(u"AllowControlEntitiesCheckBox", u"Allow numeric references &128-159 (not recommended) (default: unchecked)",
        VTL_VF_ENTITY, 0x10),
    box(u"AllowAllNumericReferences", u"Allow all numeric references from 0-&65536 (default: unchecked)", VTL_VF_ENTITY,
        0x20),
    box(u"StrictAmpersandEncoding", u"Strict &ampersand encoding (default: unchecked)", VTL_VF_ENTITY, 0x40),
    sheet(u"DOCTYPESheet"),
    label(u"Label7", u"Validate HTML5 documents as (default: auto)", u"DOCTYPEHTMLCombo"),
    made(Kind::ComboBox, u"DOCTYPEHTMLCombo"),
    html(u"HTMLabel4", kDoctypeNote),
    sheet(u"FlagsSheet"),
    label(u"FlagsLabel", kFlagsNote),
    sheet(u"MessageOutputSheet"),
    label(u"MaxErrorsLabel", u"Ma&ximum errors (default: 20)", u"MaxErrorsEdit"),
    number(u"MaxErrorsEdit", 4),
    label(u"MaxWarningsLabel", u"Maxim&um warnings (default: 30)", u"MaxWarningsEdit"),
    number(u"MaxWarningsEdit", 4),
    label(u"ShowLabel", u"Show:"),
    box(u"ShowWarnings", u"&Warning messages (default: checked)", VTL_VF_OUTPUT, 0x8),
    box(u"ShowMessages", u"&Non-error, non-warning, non-comment messages (regular messages) (default: checked)",
        VTL_VF_OUTPUT, 0x400),
    box(u"ShowComments", u"C&omment messages (default: checked)", VTL_VF_OUTPUT, 0x2),
    box(u"ShowExtendedInfo", u"&Extended message info when available (default: checked)", VTL_VF_OUTPUT, 0x200),
    box(u"ChangeWarningsToErrors", u"Upgrade w&arning messages to error messages (default: unchecked)",
        VTL_VF_VALIDATOR2, 0x1),
    box(u"EnableMessageIDOverride",
        u"Enable o&verride by message ID (check to enable features that use message IDs) (default: checked)",
        VTL_VF_OUTPUT, 0x400000),
    sheet(u"MiscSheet"),
    box(u"CheckHighASCII",
        u"Check for high &ASCII characters (over 127) (for non-Unicode documents) (default: unchecked)",
        VTL_VF_VALIDATOR, 0x20),
    box(u"CheckCodepointOver127", u"Check for &code points over 127 in Unicode documents (default: unchecked)",
        VTL_VF_VALIDATOR2, 0x100),
    box(u"Check128To159CheckBox", u"Check for characters &128-159 (for non-Unicode documents) (default: checked)",
        VTL_VF_VALIDATOR2, 0x10000),
    box(u"IgnoreTextInPercents", u"&Ignore text in <% ... %> (default: checked)", VTL_VF_VALIDATOR, 0x10),
    box(u"StrictComments", u"&Require comments be in <!-- ... --> syntax (<! ... > not allowed) (default: checked)",
        VTL_VF_VALIDATOR, 0x4),
    box(u"ShowCommentWarnings", u"War&n when a <!-- --> comment contains '<' or '>' characters (default: unchecked)",
        VTL_VF_OUTPUT, 0x10),
    box(u"RequireLowercaseTags", u"Require lo&wercase tags and attributes (default: unchecked)", VTL_VF_VALIDATOR,
        0x80000),
    box(u"StopAfterHtmlEndTag", u"&Stop checking the document after </html> (default: unchecked)", VTL_VF_VALIDATOR2,
        0x8),
    box(u"TryToRecoverFromMissingQuotes", u"&Try to recover from mismatched or missing quotes (default: unchecked)",
        VTL_VF_VALIDATOR2, 0x20000),
    box(u"EnableAngularJS", u"Enable Angular&JS support (default: checked)", VTL_VF_VALIDATOR3, 0x100),
    box(u"CheckUnicodeNFC", u"Check for &Unicode Normalization Form C (NFC) (default: unchecked)", VTL_VF_VALIDATOR2,
        0x80),
    sheet(u"JSONSheet"),
    box(u"JSONEnableInHTML", u"&Enable JSON checking in HTML documents (default: checked)", VTL_VF_JSON_CHECKER, 0x1),
    sheet(u"AccessibilitySheet"),
    box(u"EnableAccessibilityChecking",
        u"&Enable accessibility checking (uncheck to disable ALL accessibility checking) (default: unchecked)",
        VTL_VF_VALIDATOR2, 0x100000, After::Accessibility),
    sheet(u"Section508Sheet"),
    box(u"CheckSection508", u"(Deprecated) &Enable US Section 508 accessibility checking (default: unchecked)",
        VTL_VF_VALIDATOR2, 0x400000, After::Section508),
    button(u"EnableWCAG2AAChecking_Section508", u"(Revised Standards) Enable &WCAG 2.0 AA Checking"),
    html(u"Section508HTMLLabelNote", kSection508Note),
    sheet(u"WCAGSheet"),
    html(u"WCAGPageNoteHTMLabel", kWcagNote),
    box(u"CheckWCAG10", u"(Deprecated) Check against WCAG &1.0 (default: unchecked)", VTL_VF_VALIDATOR2, 0x200000,
        After::Wcag10),
    made(Kind::RadioGroup, u"WCAGConformanceLevelGroup"),
    box(u"WCAGGroupByPriority", u"&Group WCAG 1.0 messages by Priority (default: checked)", VTL_VF_VALIDATOR2,
        0x4000000),
    box(u"CheckWCAG20",
        u"Check against the W3C Web Content Accessibility Guidelines &2.0 (WCAG 2.0) (default: checked)",
        VTL_VF_VALIDATOR3, 0x1, After::Accessibility),
    made(Kind::RadioGroup, u"WCAG20ConformanceLevelGroup"),
    box(u"WCAG20GroupByPriority", u"G&roup messages by Conformance Level (default: checked)", VTL_VF_VALIDATOR3, 0x10),
    box(u"CheckWCAG21", u"I&nclude WCAG 2.1 checks and messages (default: checked)", VTL_VF_VALIDATOR3, 0x200,
        After::Accessibility),
    sheet(u"CLFSheet"),
    box(u"EnableCLF20CheckBox", u"&Enable Canada Common Look and Feel 2.0 Checking (default: unchecked)",
        VTL_VF_VALIDATOR2, 0x20, After::Clf, true),
    box(u"FilterCLFCheckBox",
        u"&Filter messages to focus on errors, warnings, and CLF related messages (default: unchecked)",
        VTL_VF_VALIDATOR2, 0x40, After::None, true),
    button(u"EnableWCAG2AAChecking_CLF", u"Enable &WCAG 2.0 AA Checking"),
    html(u"CLF20Label", kClfNote),
    sheet(u"CSSSheet"),
    box(u"EnableStyleChecking", u"&Enable CSS style checking in HTML documents (default: checked)",
        VTL_VF_STYLE_CHECKER, 0x1, After::Css),
    box(u"EnableStyleAttSVGChecking", u"&Check \"style\" attribute for SVG elements (default: enabled)",
        VTL_VF_STYLE_CHECKER, 0x10000),
    box(u"CSSInlineUnusedChecking", u"Check for &unused inline classes, IDs, and type selectors (default: checked)",
        VTL_VF_STYLE_CHECKER, 0x20000),
    sheet(u"CSSFlagsSheet"),
    label(u"CSSFlagsNoteLabel", kCssFlagsNote),
    sheet(u"SpellingSheet"),
    box(u"EnableSpellCheckingCheckBox", u"&Enable misspelled words message (default: checked)", VTL_VF_VALIDATOR,
        0x2000000, After::Spelling, true),
    box(u"WarningSpellingMessageCheckBox",
        u"&Display misspelled words message as a warning instead of a comment (default: checked)", VTL_VF_VALIDATOR,
        0x8000000),
    box(u"SpellingMessageWordCountBox", u"Include the # of &times a word has been misspelled (default: checked)",
        VTL_VF_VALIDATOR, 0x10000000),
    box(u"SpellingMessageSortNumber",
        u"&Sort words by number of occurrences instead of alphabetically (default: checked)", VTL_VF_VALIDATOR,
        0x20000000),
    box(u"SpellingMessageIgnoreInlineTags",
        u"Ignore inline tags (like b, i, strong, em, font, etc.) in the middle of words (default: checked)",
        VTL_VF_VALIDATOR3, 0x80),
    box(u"CheckCommentSpellingCheckBox", u"Chec&k spelling in HTML comments (<!-- text -->) (default: unchecked)",
        VTL_VF_VALIDATOR, 0x4000000, After::Spelling),
    box(u"CheckHashCommentsCheckBox", u"Check spelling in '#' &comments (<!-- # text -->) (default: unchecked)",
        VTL_VF_VALIDATOR2, 0x4),
    box(u"CheckCommentCSSSpellingCheckBox", u"Check spelling in CSS comments (/* text */) (default: unchecked)",
        VTL_VF_VALIDATOR2, 0x200),
    label(u"SpellingMessageMaxWordsLabel", u"Ma&ximum number of misspelled words to list (default: 50)",
          u"SpellingMessageMaxWords"),
    number(u"SpellingMessageMaxWords", 4),
    box(u"EnableRepeatedWordCheckBox",
        u"Enable &repeated words message (spell checking must be enabled) (default: checked)", VTL_VF_VALIDATOR3, 0x20,
        After::Spelling, true),
    box(u"WarningRepeatedWordMessageCheckBox",
        u"Display repe&ated words message as a warning instead of a comment (default: checked)", VTL_VF_VALIDATOR3,
        0x40, After::None, true),
    label(u"AllowRepeatedWordsLabel", u"Allow repeated w&ords", u"RepeatedWordsToAllowEdit"),
    made(Kind::Edit, u"RepeatedWordsToAllowEdit"),
    button(u"MoreSpellingOptionsBtn", u"&More Spelling Options..."),
    label(u"Label5", u"Use to change dictionaries (and more)"),
    button(u"RestoreSpellingBtn", u"Restore Spelling Message"),
    sheet(u"MobileSheet"),
    box(u"EnableMobileMessages", u"&Enable general mobile development messages (default: checked)", VTL_VF_MOBILE,
        0x10000),
    label(u"Label9",
          u"Mobile messages offer additional checks, advice and help for websites targeted at mobile users, as well as "
          u"websites targeted at both mobile and desktop users."),
    sheet(u"SESheet"),
    box(u"EnableSEMessages", u"&Enable general search engine (SEO) messages (default: checked)", VTL_VF_SEARCH_ENGINE,
        0x20000),
    label(u"KeywordDensityLabel", u"Keyword Density Message:"),
    box(u"EnableSEKeywordDensityMsg", u"Enable &keyword density message (default: checked)", VTL_VF_SEARCH_ENGINE,
        0x10000, After::KeywordDensity),
    label(u"SEDensityMaxWordsLabel", u"&Maximum keywords listed in keyword density message (default: 20)",
          u"SEDensityMaxWordsEdit"),
    number(u"SEDensityMaxWordsEdit", 4),
    box(u"EnableSEVisualKeywordDisplay",
        u"Enable &visual keyword display in batch validation reports (default: checked)", VTL_VF_SEARCH_ENGINE,
        0x40000),
    label(u"SEDensityExcludeLabel", u"E&xclude these words:", u"SEDensityExcludeWordsMemo"),
    made(Kind::Memo, u"SEDensityExcludeWordsMemo"),
    html(u"HTMLabel2", kSeoLink),
    sheet(u"SecuritySheet"),
    box(u"EnableSecurityMessages", u"&Enable general security messages (default: checked)", VTL_VF_SECURITY, 0x10000),
    label(u"Label14",
          u"Security messages offer additional checks, advice and help for security issues including those related to "
          u"HTTP security headers (both missing and existing)."),
    sheet(u"HTTPProxySheet"),
    box(u"UseWindowsProxySettingsCheckBox", u"U&se the system's proxy settings (default: checked)", VTL_VF_HTTP, 0x4,
        After::Proxy),
    box(u"EnableProxy", u"&Enable HTTP proxy (default: unchecked)", VTL_VF_HTTP, 0x1, After::Proxy),
    label(u"ProxyLabel", u"Pro&xy:", u"ProxyNameEdit"),
    made(Kind::Edit, u"ProxyNameEdit"),
    label(u"ProxyPortLabel", u"&Port:", u"ProxyPortEdit"),
    number(u"ProxyPortEdit", 5),
    label(u"ProxyUsernameLabel", u"&Username:", u"ProxyUsernameEdit"),
    made(Kind::Edit, u"ProxyUsernameEdit"),
    label(u"ProxyPasswordLabel", u"Pass&word:", u"ProxyPasswordEdit"),
    made(Kind::Edit, u"ProxyPasswordEdit"),
    html(u"HTMLabel3", kProxyNote),
};

constexpr char16_t kMultiLineQuotesTip[] =
    u"It is not recommended to allow multi-line quotes even though it is acceptable by HTML standards. This is "
    u"because 1) some browsers may not properly handle quoted strings containing line breaks, and 2) if a value is "
    u"improperly quoted (such as a missing quotation mark), then it may be more difficult to find the location of "
    u"the problem by examining the validator error messages.";
// The bit of configHandle.tipFlags that belongs to this tip; both are handed to showTipForm.
constexpr uint32_t kMultiLineQuotesTipBit = 0x2;

// Tab captions of the pages that have one.
struct TabCaption {
    // Pairs a sheet with the text for its tab. Sheets without a row here are not given a caption
    // by this code.
    const char16_t *sheet;
    const char16_t *caption;
};
constexpr TabCaption kTabCaptions[] = {
    {u"AccessibilitySheet", u"V-Acc"}, {u"Section508Sheet", u"V-508"}, {u"WCAGSheet", u"V-WCAG"},
    {u"CLFSheet", u"V-CLF"},           {u"CSSSheet", u"V-CSS"},        {u"CSSFlagsSheet", u"V-CF"},
    {u"SpellingSheet", u"V-Sp"},       {u"MobileSheet", u"V-Mobile"},  {u"SESheet", u"V-SE"},
    {u"SecuritySheet", u"V-Sec"},
};

// Bits of the words the pages' rules read.
constexpr uint32_t kAccessibility = 0x100000;    // flag 1021
// Must stay equal to the masks in the table rows of the same controls: the click writes through
// the row's mask, and the rules test these constants.
constexpr uint32_t kClf = 0x20;                  // flag 1021
constexpr uint32_t kWcag20 = 0x1;                // flag 1035
// The two bits 0x2 and 0x4 together. Both have to be set, so tests compare the masked value with
// the whole mask instead of checking it for non-zero.
constexpr uint32_t kWcag20LevelAAndAA = 0x6;     // flag 1035
// Adds 0x8 to the two bits above. The three values 0x2, 0x6 and 0xE stand for the items 0, 1 and 2
// of the conformance level group.
constexpr uint32_t kWcag20Levels = 0xE;          // flag 1035
constexpr uint32_t kStyleChecking = 0x1;         // flag 1022
constexpr uint32_t kKeywordDensity = 0x10000;    // flag 1034
constexpr uint32_t kSpelling = 0x2000000;        // flag 1000
constexpr uint32_t kCommentSpelling = 0x4000000; // flag 1000
constexpr uint32_t kRepeatedWords = 0x20;        // flag 1035

// Opens the question in offerWCAG20AAChecking for reason 1, the CLF box; the text below it serves
// reason 2, the Section 508 box.
constexpr char16_t kReasonClf[] =
    u"CLF 2.0 sites should be compliant with WCAG 2.0 Level \"A\" and Level \"AA\" checkpoints.";
constexpr char16_t kReasonSection508[] =
    u"Section 508 checking is now based on WCAG 2.0 Level \"A\" and Level \"AA\" checkpoints.";

// Controls that follow the spelling bit alone. CheckHashCommentsCheckBox is left out because it
// also needs comment spelling. The width of 32 holds 31 characters and the terminator, which the
// longest names here fill exactly, so a longer name does not compile until the width is raised.
constexpr char16_t kSpellingDependents[][32] = {
    u"WarningSpellingMessageCheckBox", u"CheckCommentSpellingCheckBox", u"CheckCommentCSSSpellingCheckBox",
    u"SpellingMessageWordCountBox",    u"SpellingMessageSortNumber",    u"SpellingMessageIgnoreInlineTags",
    u"SpellingMessageMaxWords",        u"SpellingMessageMaxWordsLabel", u"EnableRepeatedWordCheckBox",
};
// These need both the spelling bit and the repeated words bit. The box that switches the second
// bit is in the list above, so it is itself disabled when spelling is off.
constexpr char16_t kRepeatedWordDependents[][40] = {u"WarningRepeatedWordMessageCheckBox", u"RepeatedWordsToAllowEdit",
                                                    u"AllowRepeatedWordsLabel"};
// Follow the keyword density bit through applyKeywordDensityRule. The general search engine box is
// not among them, as it has its own bit.
constexpr char16_t kKeywordDensityDependents[][32] = {u"SEDensityMaxWordsLabel", u"SEDensityMaxWordsEdit",
                                                      u"SEDensityExcludeLabel", u"SEDensityExcludeWordsMemo",
                                                      u"EnableSEVisualKeywordDisplay"};
// The labels are listed with their edits so that each pair is enabled or disabled together.
// EnableProxy is not here, because it depends on the system settings box alone.
constexpr char16_t kProxyControls[][24] = {u"ProxyLabel",         u"ProxyNameEdit",      u"ProxyPortLabel",
                                           u"ProxyPortEdit",      u"ProxyUsernameLabel", u"ProxyUsernameEdit",
                                           u"ProxyPasswordLabel", u"ProxyPasswordEdit"};

// Changes only the bits of the mask. With word 0x5 and mask 0x4, off gives 0x1, and on again gives
// 0x5; repeating the same call changes nothing.
void setBit(uint32_t &word, uint32_t mask, bool on)
{
    word = on ? (word | mask) : (word & ~mask);
}

// Replaces the first placeholder with the documentation's address and returns the markup unchanged
// when it has none, so it can be applied to every HTML label.
std::u16string withDocumentationBase(std::u16string_view markup)
{
    std::u16string text(markup);
    constexpr std::u16string_view placeholder = u"%DOCS%";
    if (const size_t at = text.find(placeholder); at != std::u16string::npos)
        text.replace(at, placeholder.size(), kDocumentationBase);
    return text;
}

} // namespace

// Works in stages that depend on each other: the rows make the controls, then the labels get their
// focus targets, then handlers and special settings are attached by name. Every name looked up
// after the loop must therefore have a row in the table.
void TValOptionsForm::buildValidationPages()
{
    // Inside this class, sheet is the form's own member that finds a sheet by name, not the row
    // maker of the same name above.
    for (const TabCaption &row : kTabCaptions)
        sheet(row.sheet).setText(row.caption);
    // Null until the first sheet row has been read. The table begins with such a row, so no
    // control is made without a page; a row put before it would be.
    const char16_t *page = nullptr;
    for (const ValidationPageRow &row : kRows) {
        switch (row.kind) {
        case Kind::Sheet: page = row.name; break;
        case Kind::Box: {
            auto &box = pageControl<CheckBox>(row.name, page);
            box.setText(row.text);
            // The handler keeps a reference to the row, which is valid for as long as the program
            // runs because kRows is a namespace constant. Copying rows into a local container and
            // capturing those would leave the handler with a dangling reference. The cast relies
            // on the sender being the check box that owns the handler.
            box.onClick = [this, &row](Control &sender) { validationBoxClick(row, static_cast<CheckBox &>(sender)); };
            break;
        }
        case Kind::Label: pageControl<Label>(row.name, page).setText(row.text); break;
        case Kind::HtmlLabel: pageControl<HtmlLabel>(row.name, page).setText(withDocumentationBase(row.text)); break;
        case Kind::Button: pageControl<Button>(row.name, page).setText(row.text); break;
        // This kind and the memo, combo box and radio group rows carry no text, so only the
        // control is made here, at its place in the tab order.
        case Kind::Edit: pageControl<Edit>(row.name, page); break;
        case Kind::Number: {
            auto &edit = pageControl<Edit>(row.name, page);
            // The two settings together bound the input: digits only and a maxLength of 4 allow 0
            // to 9999, or an empty edit.
            edit.digitsOnly = true;
            edit.maxLength = row.maxLength;
            break;
        }
        case Kind::Memo: pageControl<Memo>(row.name, page); break;
        case Kind::ComboBox: pageControl<ComboBox>(row.name, page); break;
        case Kind::RadioGroup: pageControl<RadioGroup>(row.name, page); break;
        }
    }
    // Labels name their focus targets once every target exists.
    for (const ValidationPageRow &row : kRows)
        if (row.kind == Kind::Label && row.focus)
            get<Label>(row.name).focusControl = &get<Control>(row.focus);

    // Both buttons, one on the Section 508 page and one on the CLF page, lead to the same handler,
    // so they report and change the same settings.
    for (const char16_t *name : {u"EnableWCAG2AAChecking_Section508", u"EnableWCAG2AAChecking_CLF"})
        get<Button>(name).onClick = [this](Control &) { enableWCAG2AACheckingClick(); };
    get<Button>(u"MoreSpellingOptionsBtn").onClick = [](Control &) {
        // The setup reports its own failures; the page goes on either way.
        guardExport(u"VTLSpellCheck", -2, [] {
            setUpSpellChecker();
            return 0;
        });
    };
    Button &restore = get<Button>(u"RestoreSpellingBtn");
    restore.visible = false, restore.enabled = false;
    get<Memo>(u"SEDensityExcludeWordsMemo").verticalScrollBar = true;
    get<Edit>(u"ProxyPasswordEdit").password = true;

    // Belongs to no page, unlike the controls above. It is made before its item because the item
    // takes it as parent.
    auto &flagMenu = add<Menu>(u"FlagPopupMenu");
    flagMenu.popup = true;
    auto &whatDoes = add<MenuItem>(u"WhatDoesFlagDoTBItem", &flagMenu);
    whatDoes.setText(u"What Does this Flag do?");
    whatDoes.onClick = [this](Control &) { whatDoesFlagDoTBItemClick(); };
}

// Copies the working copy into the controls, then sets which of them are enabled. The order
// matters: the accessibility and proxy rules read the boxes, so they would work from stale states
// if they ran before the boxes were set.
void TValOptionsForm::loadValidationPages()
{
    // Label, edit and other rows have no bit and are skipped. A box whose word is not found keeps
    // the state it has.
    for (const ValidationPageRow &row : kRows)
        if (row.kind == Kind::Box)
            if (const uint32_t *word = workingCopy.maskWord(row.flagId, row.mask))
                get<CheckBox>(row.name).setChecked((*word & row.mask) != 0);
    // Position 0 of the list is program flag 1, so the box at position 4 shows flag 5. Positions
    // without a box are null and are passed over.
    for (size_t i = 0; i < programFlagCheckBoxes.size(); ++i)
        if (CheckBox *box = programFlagCheckBoxes[i])
            box->setChecked(workingCopy.validator.isProgramFlagSet(static_cast<uint32_t>(i + 1)));
    // The same scheme with another base: position 0 is flag 600, so the box at position 12 shows
    // flag 612.
    for (size_t i = 0; i < cssFlagCheckBoxes.size(); ++i)
        if (CheckBox *box = cssFlagCheckBoxes[i])
            box->setChecked(workingCopy.validator.isProgramFlagSet(static_cast<uint32_t>(i + 600)));
    // All three groups at once, since any of their master bits may differ from what the controls
    // showed before.
    enableDependentControls(kSpellingControls | kAccessibilityControls | kStyleControls);
    // The filter is in none of the groups, so its state is set here on loading and in
    // section508OrClfClick after a click.
    get<CheckBox>(u"FilterCLFCheckBox").enabled = (workingCopy.validator.validatorFlags2 & kClf) != 0;
    applyKeywordDensityRule();
    applyProxyRule();
}

// The common click handler of the table's boxes. It takes the new state from the box, stores it
// under the row's mask and then lets the row's rule update whatever depends on it.
void TValOptionsForm::validationBoxClick(const ValidationPageRow &row, CheckBox &box)
{
    // Comes before everything else, so a guarded row neither writes its bit nor runs its rule
    // during loading.
    if (row.guarded && loadingControls)
        return;
    // These two rules hand the whole click over, including the write. That handler works on
    // validatorFlags2 directly and is not given the flagId, so a row with either rule must
    // describe a bit of that word. The number passed is the reason: 1 for CLF, 2 for Section 508.
    if (row.rule == After::Section508 || row.rule == After::Clf) {
        section508OrClfClick(box, row.mask, row.rule == After::Clf ? 1 : 2);
        return;
    }
    // If no word is found the write is skipped, but the rule below still runs.
    if (uint32_t *word = workingCopy.maskWord(row.flagId, row.mask))
        setBit(*word, row.mask, box.checked());
    // The write above has to come first: the style, spelling and keyword density rules read the
    // working copy and would otherwise act on the state before the click. The accessibility and
    // proxy rules read the boxes instead.
    switch (row.rule) {
    case After::MultiLineTip:
        // Shown only when the option is switched on, and not while the controls are being loaded.
        if (box.checked() && !loadingControls)
            showTipForm(this, kMultiLineQuotesTip, &configHandle.tipFlags, kMultiLineQuotesTipBit, 0);
        break;
    case After::Wcag10:
        if (box.checked())
            ShowMessageDialog(this, nullptr, u"Vantrel: WCAG 1.0 Not Recommended", kInformationStyle,
                              u"It is recommended that WCAG 1.0 checking (which is deprecated) be disabled in favor of "
                              u"WCAG 2.0/2.1 accessibility checking.",
                              nullptr);
        // Runs for unchecking too, because the WCAG 1.0 level group and the priority box have to
        // be disabled again when the check is removed.
        applyAccessibilityRule();
        break;
    case After::Accessibility: applyAccessibilityRule(); break;
    case After::Css: enableDependentControls(kStyleControls); break;
    case After::Spelling: enableDependentControls(kSpellingControls); break;
    case After::KeywordDensity: applyKeywordDensityRule(); break;
    case After::Proxy: applyProxyRule(); break;
    // Rows without a rule end here with just their bit written.
    default: break;
    }
}

// Stores the bit and, when the box has been checked, offers the checking it builds on: first
// general accessibility checking, then WCAG 2.0 levels A and AA. Unchecking asks nothing and
// leaves those other settings as they are.
void TValOptionsForm::section508OrClfClick(CheckBox &box, uint32_t mask, int reason)
{
    // A reference, so the tests below see the word as it stands after the writes and the dialogs,
    // not a copy from the start.
    uint32_t &word = workingCopy.validator.validatorFlags2;
    setBit(word, mask, box.checked());
    if (box.checked()) {
        // The conditions are tested from left to right, so the question appears only if the bit is
        // missing and the dialog is not loading. Any answer other than yes leaves the box alone.
        if (!(word & kAccessibility) && !loadingControls &&
            ShowMessageDialog(this, nullptr, u"Vantrel: Enable Accessibility Checking?", kQuestionStyle,
                              u"This option requires general accessibility checking to be enabled. Enable it now?",
                              nullptr) == IDYES)
            get<CheckBox>(u"EnableAccessibilityChecking").setChecked(true);
        // Follows whatever the first answer was. After a no there, a yes here still turns general
        // accessibility checking on, because enableWCAG20AAChecking sets every part that is
        // missing.
        offerWCAG20AAChecking(reason);
    }
    // Done for the CLF box alone, and after both checking and unchecking, so the filter can be
    // used only while CLF checking is on.
    if (reason == 1)
        get<CheckBox>(u"FilterCLFCheckBox").enabled = (word & kClf) != 0;
}

// Takes a combination of group bits and refreshes just those groups. It changes whether controls
// are enabled and leaves their checks and values alone, so an option keeps its setting while its
// master option is off.
void TValOptionsForm::enableDependentControls(uint32_t groups)
{
    if (groups & kSpellingControls) {
        // The bits are read from the working copy, so a caller reacting to a click must have
        // stored the new bit already.
        const uint32_t flags = workingCopy.validator.validatorFlags;
        const bool spelling = flags & kSpelling;
        for (const char16_t *name : kSpellingDependents)
            get<Control>(name).enabled = spelling;
        // Needs two options: with spelling on and comment spelling off this box stays disabled,
        // and with spelling off it is disabled whatever the comment bit says.
        get<Control>(u"CheckHashCommentsCheckBox").enabled = spelling && (flags & kCommentSpelling);
        // Includes the spelling bit because the repeated words bit can remain set while spelling
        // is off; its dependents have to be disabled then as well.
        const bool repeated = spelling && (workingCopy.validator.validatorFlags3 & kRepeatedWords);
        for (const char16_t *name : kRepeatedWordDependents)
            get<Control>(name).enabled = repeated;
    }
    // Handed to the rule that also serves the accessibility boxes, so loading and clicking give
    // the same result.
    if (groups & kAccessibilityControls)
        applyAccessibilityRule();
    if (groups & kStyleControls) {
        const bool styles = workingCopy.validator.styleCheckerFlags & kStyleChecking;
        get<Control>(u"EnableStyleAttSVGChecking").enabled = styles;
        get<Control>(u"CSSInlineUnusedChecking").enabled = styles;
    }
}

// Works in two levels: general accessibility checking enables the WCAG 1.0 and 2.0 boxes, and each
// of those enables its own options. With general checking and 2.0 on and 1.0 off, the 2.1 box, the
// 2.0 grouping and the 2.0 level group can be used, while the 1.0 grouping and level group cannot.
void TValOptionsForm::applyAccessibilityRule()
{
    // Read from the boxes, not the bits: the rule follows what the user sees.
    const bool on = get<CheckBox>(u"EnableAccessibilityChecking").checked();
    // The general box is part of both conditions because the WCAG boxes keep their checks while
    // they are disabled; without it their options would stay enabled after general checking is
    // turned off.
    const bool wcag10 = on && get<CheckBox>(u"CheckWCAG10").checked();
    const bool wcag20 = on && get<CheckBox>(u"CheckWCAG20").checked();
    // Does not depend on general checking: a click on this box is itself a way to turn that on,
    // through the question in section508OrClfClick.
    get<Control>(u"CheckSection508").enabled = true;
    get<Control>(u"CheckWCAG10").enabled = on;
    get<Control>(u"CheckWCAG20").enabled = on;
    get<Control>(u"WCAGGroupByPriority").enabled = wcag10;
    get<Control>(u"WCAGConformanceLevelGroup").enabled = wcag10;
    get<Control>(u"CheckWCAG21").enabled = wcag20;
    get<Control>(u"WCAG20GroupByPriority").enabled = wcag20;
    get<Control>(u"WCAG20ConformanceLevelGroup").enabled = wcag20;
}

// Reads the bit from the working copy, so it must run after the click has been stored or, on
// loading, at any point once the working copy is filled.
void TValOptionsForm::applyKeywordDensityRule()
{
    const bool on = workingCopy.searchEngine.flags & kKeywordDensity;
    for (const char16_t *name : kKeywordDensityDependents)
        get<Control>(name).enabled = on;
}

// The system's settings take precedence over the proxy entered here. If both boxes are checked,
// EnableProxy and all the proxy fields are disabled; with only EnableProxy checked, they can all
// be used; with neither, only EnableProxy can.
void TValOptionsForm::applyProxyRule()
{
    const bool system = get<CheckBox>(u"UseWindowsProxySettingsCheckBox").checked();
    const bool own = get<CheckBox>(u"EnableProxy").checked();
    get<Control>(u"EnableProxy").enabled = !system;
    // The test of the system box is needed although EnableProxy is disabled by it, since a
    // disabled box can still be checked.
    for (const char16_t *name : kProxyControls)
        get<Control>(name).enabled = own && !system;
}

namespace {

// Tells whether nothing is left to turn on. The 7 is kWcag20 with the two level bits, 0x1 and 0x6.
// A value of 0xF also passes, as the further level bit is masked out, while 0x5 fails because 0x2
// is missing.
bool wcag20AAComplete(const OptionSet &options)
{
    return (options.validator.validatorFlags2 & kAccessibility) && (options.validator.validatorFlags3 & 7) == 7;
}

} // namespace

// Asks whether to turn on WCAG 2.0 levels A and AA, with an opening sentence that depends on the
// option that led here, and turns them on after a yes.
void TValOptionsForm::offerWCAG20AAChecking(int reason)
{
    // Keeps the question from appearing while the controls are loaded, or when there would be
    // nothing to enable.
    if (loadingControls || wcag20AAComplete(workingCopy))
        return;
    StrStoreW text(reason == 1 ? kReasonClf : reason == 2 ? kReasonSection508 : u"");
    text.appendWithSpace(u"This checking is currently not enabled. Do you want to enable it now?");
    if (ShowMessageDialog(this, text.getString(), u"Vantrel: Enable WCAG 2.0 Level A and Level AA Checkpoints?",
                          kQuestionStyle, u"Do you want to enable WCAG 2.0 Level A and Level AA checkpoints now?",
                          nullptr) == IDYES)
        enableWCAG20AAChecking(nullptr);
}

// Brings three settings up in order: general accessibility checking, WCAG 2.0 checking, and its
// levels A and AA. Parts that are already on are left alone, so calling it again changes nothing.
// With a report, each part adds one note that says whether it was turned on now or was on before;
// a null report skips the notes.
void TValOptionsForm::enableWCAG20AAChecking(StrStoreW *report)
{
    auto note = [report](const char16_t *text) {
        if (report)
            report->appendCommaSeparated(StrStoreW(text));
    };
    // References into the working copy: each step's writes are visible to the tests of the steps
    // after it.
    uint32_t &flags2 = workingCopy.validator.validatorFlags2;
    uint32_t &flags3 = workingCopy.validator.validatorFlags3;
    if (flags2 & kAccessibility) {
        note(u"general accessibility checking is already on");
    } else {
        auto &box = get<CheckBox>(u"EnableAccessibilityChecking");
        box.setChecked(true);
        // Written here explicitly, so the word agrees with the box whether or not setting the box
        // has already stored the bit. Taking the value from the box keeps the two in step.
        setBit(flags2, kAccessibility, box.checked());
        // Refreshes the WCAG controls, which depend on the box just checked.
        applyAccessibilityRule();
        note(u"general accessibility checking turned on");
    }
    if (flags3 & kWcag20) {
        note(u"WCAG 2.0/2.1 checking is already on");
    } else {
        auto &box = get<CheckBox>(u"CheckWCAG20");
        box.setChecked(true);
        setBit(flags3, kWcag20, box.checked());
        // Needed once more, as the 2.1 box, the grouping and the level group depend on the 2.0
        // box.
        applyAccessibilityRule();
        note(u"WCAG 2.0/2.1 checking turned on");
    }
    // Compared with the full mask because one of the two bits is not enough: a value of 0x2 has
    // level A but still needs 0x4. The bits are added and not assigned, so a higher level already
    // chosen with 0x8 is kept.
    if ((flags3 & kWcag20LevelAAndAA) != kWcag20LevelAAndAA) {
        flags3 |= kWcag20LevelAAndAA;
        note(u"WCAG 2.0/2.1 A/AA checking turned on");
    } else {
        note(u"WCAG 2.0/2.1 A/AA checking is already on");
    }
    // The level bits were changed directly in the word, so the radio group has to be set to match.
    // Both lower bits are set by now, which leaves 0x6 or 0xE: item 1 for levels A and AA, item 2
    // when 0x8 was set before.
    const uint32_t level = flags3 & kWcag20Levels;
    const int32_t item = level == 0x2 ? 0 : level == 0x6 ? 1 : level == 0xE ? 2 : -1;
    get<RadioGroup>(u"WCAG20ConformanceLevelGroup").setItemIndex(item);
}

// Serves the two buttons that enable WCAG 2.0 AA checking. Unlike the offer after a check box
// click it does not ask first, since pressing the button is the request; it makes the change and
// then says what was done.
void TValOptionsForm::enableWCAG2AACheckingClick()
{
    // Without this early exit the dialog would say that checking has been enabled when nothing had
    // changed.
    if (wcag20AAComplete(workingCopy)) {
        ShowMessageDialog(this, nullptr, u"Vantrel: Already Enabled", kInformationStyle,
                          u"WCAG 2.0 AA checking is already enabled.", nullptr);
        return;
    }
    StrStoreW report;
    enableWCAG20AAChecking(&report);
    MessageDialogOptions options;
    // Declared outside the block below because the options are given a pointer to its text, which
    // must still be valid when the dialog is shown at the end.
    StrStoreW footer;
    if (report.isNotEmpty()) {
        // The notes start in lower case, as they are strung together with commas; only the start
        // of the joined sentence is raised.
        report.capitalize(1);
        footer = u"Details: ";
        footer += report.view();
        footer += u".";
        options.setFooter(footer.getString(), 0);
    }
    ShowMessageDialog(this, nullptr, u"Vantrel: Enabled", kInformationStyle, u"WCAG 2.0 AA checking has been enabled.",
                      &options);
}

} // namespace vtl
