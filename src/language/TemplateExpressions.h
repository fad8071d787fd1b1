// The expressions of the editor's template lines ("name:=" and an expression): quoted texts,
// FileContents("file") and "+" to join them, read with the rule language's lexer.
#pragma once

#include <cstdint>

namespace vtl {

class ErrorStoreW;
class StrStoreEx;
class StrStoreW;

// The value of the whole source (trimmed first); text left after the expression is an error.
void evaluateTemplateExpression(StrStoreW &result, StrStoreEx &source, ErrorStoreW &error);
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
