// The expressions of the editor's template lines ("name:=" and an expression): quoted texts,
// FileContents("file") and "+" to join them, read with the rule language's lexer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace vtl {

class ErrorStoreW;
class StrStoreEx;
class StrStoreW;

// What the expressions of one run of the template tool share: each file FileContents names is
// read once, and the values they make hold at most kMaxUnits together (a value that holds a file
// many times over would otherwise grow without bound).
struct TemplateRunBudget {
    // 64 MiB of UTF-16 text.
    static constexpr size_t kMaxUnits = size_t(32) << 20;
    static constexpr int32_t kExceededCode = 2026121405;
    // The text of each file read, by the name it was read by.
    std::unordered_map<std::u16string, std::u16string> files;
    size_t valueUnits = 0;
};

// The value of the whole source (trimmed first); text left after the expression is an error.
// Without a budget the expression has one of its own.
void evaluateTemplateExpression(StrStoreW &result, StrStoreEx &source, ErrorStoreW &error,
                                TemplateRunBudget *budget = nullptr);
// One term and the terms joined to it by "+", from the source's read position.
void evaluateTemplateTerms(StrStoreW &result, StrStoreEx &source, ErrorStoreW &error);
// The file's text with CR LF line ends; the read position just after the name FileContents.
void evaluateFileContents(StrStoreW &result, StrStoreEx &source, ErrorStoreW &error);
// Records a syntax error at the read position with its context; always false.
bool reportTemplateSyntaxError(StrStoreEx &source, ErrorStoreW &error, const char16_t *suffix, const char16_t *wanted,
                               int32_t code, int mode);
// Moves the read position (within the text); a change clears the "only white space follows" flag.
void setReadPosition(StrStoreEx &source, uint32_t position);
// The quote of the last lexeme read from the source: "", "\"" or "'".
const char16_t *getLexemeQuoteText(const StrStoreEx &source);

} // namespace vtl
