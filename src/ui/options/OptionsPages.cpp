/*
 * Describes the options dialog's pages as two constant tables: the tree's rows with their depths,
 * and the rows that tie a node to its tab sheet, header style and help topic. The tables are
 * joined by nothing but the node's text. The dialog builds its tree from the first and makes a tab
 * sheet for each row of the second, then looks a selected node up by text and an active sheet up
 * by name. Both lookups return pointers into the static table, so a result stays valid for as long
 * as the program runs and nobody frees it.
 */
#include "ui/options/OptionsPages.h"

namespace vtl {

namespace {

// A row may be at most one level deeper than the row above it, because the dialog hangs it on the
// last row one level up. "CSS Flags" at 2 belongs to "CSS Checker" at 1; a 2 straight after a 0
// would find no parent.
constexpr OptionsTreeRow kTree[] = {
    {u"Validator Engine", 0},
    {u"Accessibility", 1},
    {u"Section 508", 2},
    {u"WCAG", 2},
    {u"Attribute Options", 1},
    {u"Canada CLF", 1},
    {u"Char References", 1},
    {u"Classic", 1},
    {u"Config File", 1},
    {u"CSS Checker", 1},
    {u"CSS Flags", 2},
    {u"DOCTYPE Control", 1},
    {u"Flags", 1},
    {u"JSON Checker", 1},
    {u"Message Output", 1},
    {u"Message ID", 2},
    {u"Miscellaneous", 1},
    {u"Mobile Messages", 1},
    {u"Search Engine", 1},
    {u"Security Messages", 1},
    {u"Spell Checking", 1},
    {u"Tag Options", 1},
    {u"HTML Tidy", 0},
    {u"HTTP Proxy", 0},
    {u"JavaScript", 0},
    {u"JavaScript Lint", 1},
    {u"JSHint", 1},
    {u"JSLint", 1},
    {u"Link Checking", 0},
    {u"Link Filters", 1},
    {u"Path Mapping", 1},
    {u"More Options", 1},
    {u"Logging", 0},
    {u"Nsgmls", 0},
    {u"PHP Checker", 0},
    {u"Sound", 0},
    {u"Tools", 0},
};

constexpr PageHeader N = PageHeader::Normal;
constexpr PageHeader D = PageHeader::Deprecated;

// The first text has to match a tree row letter for letter, or selecting that node shows the blank
// sheet. "Validator Engine" and "JavaScript" have no row here and do just that. Sheet names must
// stay unique, since the dialog makes one sheet per row and finds it again by this name.
constexpr OptionsPageRow kPages[] = {
    {u"Attribute Options", u"AttributeOptionsSheet", N, u"engine_attribute_options_node.htm"},
    {u"Char References", u"CharacterReferencesSheet", N, u"engine_char_references_node.htm"},
    {u"Classic", u"ClassicSheet", N, u"engine_classic_node.htm"},
    {u"CSS Checker", u"CSSSheet", N, u"engine_css_checker_node.htm"},
    {u"JSON Checker", u"JSONSheet", N, u"engine_json_checker_node.htm"},
    {u"Message Output", u"MessageOutputSheet", N, u"engine_message_output_node.htm"},
    {u"Miscellaneous", u"MiscSheet", N, u"engine_miscellaneous_node.htm"},
    {u"Tag Options", u"TagOptionsSheet", N, u"engine_tag_options_node.htm"},
    {u"HTTP Proxy", u"HTTPProxySheet", N, u"engine_http_proxy_node.htm"},
    {u"Logging", u"LoggingSheet", N, u"engine_logging_node.htm"},
    {u"Sound", u"SoundSheet", N, u"engine_sound_node.htm"},
    {u"Tools", u"ToolsSheet", N, u"engine_tools_node.htm"},
    {u"Accessibility", u"AccessibilitySheet", N, u"engine_accessibility_node.htm"},
    {u"Section 508", u"Section508Sheet", N, u"engine_accessibility_section_508_node.htm"},
    {u"WCAG", u"WCAGSheet", N, u"engine_accessibility_wcag_node.htm"},
    {u"Canada CLF", u"CLFSheet", D, u"engine_canada_clf_node.htm"},
    {u"Config File", u"ConfigFileSheet", N, u"engine_config_file_node.htm"},
    {u"CSS Flags", u"CSSFlagsSheet", N, u"engine_css_flags_node.htm"},
    {u"DOCTYPE Control", u"DOCTYPESheet", N, u"engine_doctype_control_node.htm"},
    {u"Flags", u"FlagsSheet", N, u"engine_flags_node.htm"},
    {u"Message ID", u"MessageIDConfigSheet", N, u"engine_message_id.htm"},
    {u"Mobile Messages", u"MobileSheet", N, u"engine_mobile_node.htm"},
    {u"Search Engine", u"SESheet", N, u"engine_search_engine_node.htm"},
    {u"Security Messages", u"SecuritySheet", N, u"engine_security_node.htm"},
    {u"Spell Checking", u"SpellingSheet", N, u"engine_spell_checking_node.htm"},
    {u"HTML Tidy", u"TidySheet", N, u"engine_html_tidy_node.htm"},
    {u"JavaScript Lint", u"JavaScriptSheet", D, u"engine_javascript_node.htm"},
    {u"JSHint", u"JSHintSheet", N, u"engine_jshint_node.htm"},
    {u"JSLint", u"JSLintSheet", N, u"engine_jslint_node.htm"},
    {u"Link Checking", u"LinkCheckingSheet", N, u"engine_link_checking_node.htm"},
    {u"Link Filters", u"LinkCheckingFiltersSheet", N, u"engine_link_filters_node.htm"},
    {u"More Options", u"LinkCheckingMoreOptionsSheet", N, u"engine_link_more_options_node.htm"},
    {u"Path Mapping", u"LinkCheckingPathMappingSheet", N, u"engine_link_path_mapping_node.htm"},
    {u"Nsgmls", u"NsgmlsSheet", N, u"engine_nsgmls_node.htm"},
    {u"PHP Checker", u"PHPSheet", N, u"engine_php_checker_node.htm"},
};

} // namespace

std::span<const OptionsTreeRow> optionsTreeRows() noexcept
{
    return kTree;
}

std::span<const OptionsPageRow> optionsPageRows() noexcept
{
    return kPages;
}

const OptionsPageRow *optionsPageOfNode(std::u16string_view node) noexcept
{
    // The view is compared with the whole text of the row, so "CSS" matches neither "CSS Checker"
    // nor "CSS Flags".
    for (const OptionsPageRow &row : kPages)
        if (node == row.node)
            return &row;
    return nullptr;
}

const OptionsPageRow *optionsPageOfSheet(std::u16string_view sheet) noexcept
{
    for (const OptionsPageRow &row : kPages)
        if (sheet == row.sheet)
            return &row;
    // The blank sheet and "XMLParserSheet" have no row, so null is an ordinary result that callers
    // must test; help then falls back to the general options topic.
    return nullptr;
}

} // namespace vtl
