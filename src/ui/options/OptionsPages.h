// The pages of the options dialog as data: the page tree, each node's tab sheet, header style and
// help topic. Pages of a node that is not listed (the tree's group nodes) show the blank sheet.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace vtl {

struct OptionsTreeRow {
    const char16_t *text;
    int32_t depth; // 0 for a top node
};

enum class PageHeader : uint8_t { Normal, Deprecated };

struct OptionsPageRow {
    const char16_t *node;
    const char16_t *sheet;
    PageHeader header;
    const char16_t *helpTopic;
};

inline constexpr char16_t kBlankSheet[] = u"BlankSheet";
inline constexpr char16_t kBlankPageHeader[] = u"Please select an options page";
inline constexpr char16_t kBlankPageHelpTopic[] = u"engine_options.htm";
inline constexpr char16_t kTopNodeText[] = u"Validator Engine";

// The tree in order, each node before its children.
std::span<const OptionsTreeRow> optionsTreeRows() noexcept;
// The pages in the order their node texts are tested.
std::span<const OptionsPageRow> optionsPageRows() noexcept;
// The row of a node's text (exact, case-sensitive), or null for the blank page.
const OptionsPageRow *optionsPageOfNode(std::u16string_view node) noexcept;
// The row of a tab sheet's name, or null.
const OptionsPageRow *optionsPageOfSheet(std::u16string_view sheet) noexcept;

} // namespace vtl
