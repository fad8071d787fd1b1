// The template tool: fills each region of a document between a "<!-- TEMPLATESTART" line and a
// "<!-- TEMPLATEEND -->" line from the template file its symbol list names, so that running it
// again refreshes the regions.
//
//   <!-- TEMPLATESTART
//   TEMPLATE=footer.tpl          a symbol and its text, verbatim
//   NOTE:=FileContents("n.txt")  a symbol and the value of an expression
//   -->
//   ... replaced by the template's lines, with $"NAME" as the symbol's text and $$ as $ ...
//   <!-- TEMPLATEEND -->
#pragma once

#include <string_view>

namespace vtl {

class ConfiguredValidator;
class FileStoreW;
class StrStoreW;
class SymbolValueStoreW;
struct JobArgsClass;
struct TemplateRunBudget;

// Copies the document to the output with every region filled. False after the first error, with
// the output holding what was written before it; its dialog is shown unless the job asks for
// none (all but a failed expression's). The text the templates write is bounded as the values of
// the run's expressions are (TemplateRunBudget), and each file FileContents names is read once.
bool runTemplateTool(void *ownerWindow, JobArgsClass *args, const FileStoreW &document, FileStoreW &output,
                     const StrStoreW &documentPath);

// Applies one symbol-list line. True for a blank line and a stored definition; false for a line
// that defines nothing and for an expression that failed (after its dialog). The validator
// (may be null) says whether names are taken in upper case; the budget (may be null) is the
// run's, which its expressions share.
bool parseTemplateSymbolLine(void *ownerWindow, const ConfiguredValidator *validator, std::u16string_view line,
                             SymbolValueStoreW &symbols, TemplateRunBudget *budget = nullptr);

// Stores the value as the string of the symbol named by the units from first to last (an empty
// name when last is before first), the name in upper case when asked.
void setTemplateSymbol(SymbolValueStoreW &symbols, const char16_t *first, const char16_t *last,
                       std::u16string_view value, bool upperCase);

} // namespace vtl
