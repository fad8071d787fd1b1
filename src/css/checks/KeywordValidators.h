// The value validators that are one keyword or type test: rows of data/css/keyword-validators.txt,
// generated into a table by property name (src/css/generated/KeywordValidatorTable.cpp). The check
// registry finds them after the validators written as code.
#pragma once

#include "css/checks/PropertyChecks.h"

#include <span>
#include <string_view>

namespace vtl {

enum class KeywordTest : uint8_t {
    // The checker's current token through the value matcher (trial, yes/no).
    kCurrentToken,
    // The next token of the declaration's token list, unquoted; with types or options, through the
    // matcher (the list-token test).
    kTokenList,
    // The current token's text, quoted or not.
    kDirect,
};

struct KeywordValidatorRow {
    KeywordTest test = KeywordTest::kCurrentToken;
    // Ended by an empty text.
    const char16_t *const *keywords = nullptr;
    // The matcher's type mask and the options added to the current-token test.
    uint32_t types = 0;
    uint32_t options = 0;
    // Tested only with the -ms- prefix; otherwise taken unchecked.
    bool msOnly = false;
};

struct KeywordValidatorEntry {
    std::u16string_view name;
    PropertyValueValidator validator = nullptr;
};

// Sorted by name.
extern const std::span<const KeywordValidatorEntry> kKeywordValidatorTable;

bool runKeywordValidator(StyleObject &declaration, const KeywordValidatorRow &row);
// The row's validator of the property, or null.
PropertyValueValidator findKeywordValidator(std::u16string_view propertyName);

} // namespace vtl
