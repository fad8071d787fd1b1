/*
 * Copies a document line by line and refills its template regions. A region opens with a start
 * line, followed by a symbol list, the list's end, the old content and an end line; the old
 * content gives way to the file that the symbol TEMPLATE names, with each symbol reference
 * replaced by its text. One run shares its symbols, its limits and its place in the document among
 * all regions, so a symbol set in one region still holds in the next. The first failure ends the
 * run and leaves the output as far as it was written.
 */
#include "tools/TemplateTool.h"

#include "config/ConfiguredValidator.h"
#include "core/CharClass.h"
#include "core/DateFormat.h"
#include "core/ErrorStoreW.h"
#include "core/HandleValueIds.h"
#include "core/LocationText.h"
#include "core/StrStoreEx.h"
#include "engine/base/JobClass.h"
#include "language/SymbolValueStoreW.h"
#include "language/TemplateExpressions.h"
#include "platform/files/FileStoreW.h"
#include "platform/forms/Notifier.h"
#include "platform/files/PathProcessor.h"
#include "platform/forms/MessageDialog.h"

#include <string>

namespace vtl {

namespace {

// Tools option (flag group 1005): symbol names are taken in upper case.
constexpr uint32_t kUpperCaseNames = 0x10000;

// Markers count only at the very start of a line; an indented one is ordinary text. The start
// marker has no closing part because the symbol list follows inside the same HTML comment, which
// the line beginning with kListEnd closes.
constexpr std::u16string_view kStartMarker = u"<!-- TEMPLATESTART";
constexpr std::u16string_view kEndMarker = u"<!-- TEMPLATEEND -->";
constexpr std::u16string_view kListEnd = u"-->";

// The values index kErrorTitles, so a new error needs its title at the same position there.
enum class TemplateError {
    NoListEnd,
    BadListLine,
    NoTemplate,
    NoPath,
    CannotOpen,
    BadReference,
    NoEndMarker,
    BadExpression,
    TooMuchOutput
};

struct ErrorTitle {
    const char16_t *caption;
    const char16_t *heading;
};

constexpr ErrorTitle kErrorTitles[] = {
    {u"Vantrel: Cannot Find End of Symbol List", u"Can't find end of symbol list."},
    {u"Vantrel: Error in Symbol List", u"Error!"},
    {u"Vantrel: TEMPLATE Symbol Not Defined", u"TEMPLATE not defined."},
    {u"Vantrel: Cannot Get Path to Template File", u"Can't get path."},
    {u"Vantrel: Cannot Open Template File", u"Can't open template file."},
    {u"Vantrel: Format Error", u"Format error."},
    {u"Vantrel: Cannot Find <!-- TEMPLATEEND -->", u"Can't find TEMPLATEEND marker."},
    {u"Vantrel: Template Tool Function Error", u"Template tool function error."},
    {u"Vantrel: Template Output Too Large", u"Template output too large."},
};

void showTemplateError(void *ownerWindow, TemplateError error, const StrStoreW &text)
{
    const ErrorTitle &title = kErrorTitles[static_cast<int>(error)];
    MessageDialogOptions options;
    if (ownerWindow)
        options.setOwnerWindow(ownerWindow);
    ShowMessageDialog(nullptr, text.getString(), title.caption, kErrorStyle, title.heading, &options);
}

bool upperCaseNames(const ConfiguredValidator *validator)
{
    return validator && (validator->tools.flags & kUpperCaseNames);
}

std::u16string upperCased(std::u16string_view name)
{
    std::u16string upper(name);
    for (char16_t &c : upper)
        c = cc::toUpper(c);
    return upper;
}

// A string's text, an integer's or double's number text; null for anything else.
const StrStoreW *valueText(SymbolRecord *symbol)
{
    if (!symbol)
        return nullptr;
    VariableStore &value = symbol->value;
    return value.isString() ? value.stringSlot() : value.getNumberText();
}

// The symbol's text when it has one that is not empty.
const StrStoreW *nonEmptyText(SymbolValueStoreW &symbols, std::u16string_view name)
{
    const StrStoreW *text = valueText(symbols.find(name));
    // Empty counts as missing: the list line "TEMPLATE=" leads to the message that TEMPLATE is not
    // defined, and an empty TIMEFORMAT falls back to the configured one.
    return text && text->isNotEmpty() ? text : nullptr;
}

// The name is stored as given, whatever the upper-case option says; the names passed here are
// already in upper case.
void setStringSymbol(SymbolValueStoreW &symbols, const char16_t *name, std::u16string_view text)
{
    symbols.findOrAdd(name)->value.setString(text);
}

bool startsWith(std::u16string_view line, std::u16string_view prefix)
{
    // A line shorter than the prefix yields a shorter piece, which compares unequal.
    return line.substr(0, prefix.size()) == prefix;
}

// One object serves one run. Document, output and path are held by reference and must outlive it.
class TemplateRun {
public:
    TemplateRun(void *ownerWindow, JobArgsClass *args, const FileStoreW &document, FileStoreW &output,
                const StrStoreW &documentPath)
        : window_(ownerWindow),
          args_(args),
          document_(document),
          output_(output),
          path_(documentPath),
          validator_(args ? args->config : nullptr)
    {
    }

    bool run()
    {
        setStringSymbol(symbols_, u"CURRENTFILE", path_.view());
        setStringSymbol(symbols_, u"VALIDATORVERSION", u"2020");
        symbols_.setIntValue(u"CURRENTYEAR", localSystemTime().wYear);
        const int count = document_.getLineCount();
        // next_ is moved by the reading itself, here and in fillRegion(), so the loop goes on
        // behind a finished region and its old content is not seen as document lines.
        for (next_ = 0; next_ < count;) {
            const std::u16string_view line = document_.getLineView(next_++);
            output_.addText(line, 0);
            if (startsWith(line, kStartMarker) && !fillRegion())
                return false;
        }
        return true;
    }

private:
    // Called with next_ just behind the start line. On success the list, the template's text and
    // the end line are written and next_ stands behind the end line. The list must be read first,
    // since it supplies the template's name and the date and time pictures.
    bool fillRegion()
    {
        // The symbol list, copied as it stands.
        for (;;) {
            if (next_ >= document_.getLineCount())
                return fail(TemplateError::NoListEnd, quotedPathText(u"Reached the end of the document without finding "
                                                                     u"the end of the symbol list in "));
            const int number = next_ + 1;
            const std::u16string_view line = document_.getLineView(next_++);
            output_.addText(line, 0);
            // This comes before the parsing, which would refuse the line: it begins with "-",
            // neither a name nor an equals sign.
            if (startsWith(line, kListEnd))
                break;
            if (!parseTemplateSymbolLine(window_, validator_, line, symbols_, &budget_)) {
                StrStoreW text(u"Cannot get a valid symbol and value from line number ");
                text << number << u" in \"" << path_ << u"\".";
                return fail(TemplateError::BadListLine, text);
            }
        }
        // Done after the list, so that a TIMEFORMAT or DATEFORMAT given there takes effect. It
        // also replaces any CURRENTTIME, CURRENTDATE or CURRENTDATE2 that the list has set.
        setDateAndTime();

        const StrStoreW *name = nonEmptyText(symbols_, u"TEMPLATE");
        if (!name)
            return fail(TemplateError::NoTemplate,
                        quotedPathText(u"The symbol TEMPLATE was not defined in the symbol list in ")
                            .appendText(u" This symbol must be defined."));
        const StrStoreW templateName(*name);
        FileStoreW templateLines;
        // Both steps report their own failure, so nothing more is shown here.
        if (!loadTemplate(templateName, templateLines) || !writeTemplate(templateName, templateLines))
            return false;
        return skipOldContent();
    }

    void setDateAndTime()
    {
        // One reading of the clock serves both texts, so time and date cannot fall on different
        // sides of midnight.
        const SystemTime now = localSystemTime();
        StrStoreW text;
        const StrStoreW *picture = nonEmptyText(symbols_, u"TIMEFORMAT");
        formatTimeText(text, pictureOr(picture, &ToolsConfigClass::timeFormat), now);
        setStringSymbol(symbols_, u"CURRENTTIME", text.view());
        picture = nonEmptyText(symbols_, u"DATEFORMAT");
        formatDateText(text, pictureOr(picture, &ToolsConfigClass::dateFormat), now);
        setStringSymbol(symbols_, u"CURRENTDATE", text.view());
        // The date as plain ASCII, for pages whose encoding cannot carry the month's letters.
        StrStoreW ascii;
        ascii.setNumericCharacterReferences(text, nullptr, 1);
        setStringSymbol(symbols_, u"CURRENTDATE2", ascii.view());
    }

    // The picture from the symbol list wins, then the configured option that the member pointer
    // selects; without a configuration the picture is empty.
    const char16_t *pictureOr(const StrStoreW *picture, StrStoreW ToolsConfigClass::*option) const
    {
        if (picture)
            return picture->getString();
        return validator_ ? (validator_->tools.*option).getString() : u"";
    }

    bool loadTemplate(const StrStoreW &name, FileStoreW &lines)
    {
        StrStoreW full;
        // The trimmed copy decides whether the path starts at the root, and is then used as the
        // full path. Resolving against the document and the messages take the name as the list
        // gave it.
        StrStoreW trimmed(name);
        trimmed.trimWhitespace(0);
        // A path from the root needs no base.
        const bool absolute = trimmed.isNotEmpty() && trimmed[0] == u'/';
        if (absolute)
            full = trimmed;
        else if (resolveRelativeLink(full, path_.getString(), name.getString(),
                                     pathopt::kSlash | pathopt::kBaseIsDocument) < 0) {
            StrStoreW text(u"Could not get an absolute path to the template file from the base filename path \"");
            text << path_ << u"\" and the template path (as defined by TEMPLATE) \"" << name
                 << u"\". Please make sure that TEMPLATE specifies a valid path to a template file.";
            return fail(TemplateError::NoPath, text);
        }
        // Only a regular file: a named pipe or a device would keep the tool waiting.
        if (lines.loadFile(full.getString(), "rb", -1, FileStoreW::kLoadRegularOnly) == FileStoreW::kLoadFailed) {
            StrStoreW text(u"The template file (as defined by TEMPLATE) \"");
            text << name << u"\" cannot be opened in \"" << path_
                 << u"\".\n\nThe full path of the file that could not be opened is \"" << full << u"\".";
            return fail(TemplateError::CannotOpen, text);
        }
        return true;
    }

    // segment is where the text not yet written begins, from is where the search for the next "$"
    // goes on. Two dollar signs write one: in "a$$b" the piece "a$" goes out, segment moves to 3,
    // and "b" follows. Marker lines in a template are written like other text and not filled in
    // this run, which looks for regions in the document only.
    bool writeTemplate(const StrStoreW &name, const FileStoreW &lines)
    {
        const bool upper = upperCaseNames(validator_);
        for (int index = 0; index < lines.getLineCount(); ++index) {
            const std::u16string_view line = lines.getLineView(index);
            size_t segment = 0;
            size_t from = 0;
            for (;;) {
                const size_t dollar = line.find(u'$', from);
                if (dollar == line.npos) {
                    // The last piece goes out with flags 0, as a whole line does, even when it is
                    // empty because the line ended in a reference.
                    if (!writeWithinBudget(line.substr(segment), 0))
                        return false;
                    break;
                }
                // A "$" at the end of the line gets zero here and so counts as plain text.
                const char16_t after = dollar + 1 < line.size() ? line[dollar + 1] : u'\0';
                if (after == u'$') {
                    if (!writeWithinBudget(line.substr(segment, dollar + 1 - segment), FileStoreW::kOpenEnd))
                        return false;
                    segment = from = dollar + 2;
                } else if (after == u'"') {
                    // A reference must close on its own line; otherwise the whole run fails.
                    const size_t close = line.find(u'"', dollar + 2);
                    if (close == line.npos)
                        return formatError(name, index + 1);
                    std::u16string symbol(line.substr(dollar + 2, close - dollar - 2));
                    if (upper && !symbol.empty())
                        symbol = upperCased(symbol);
                    // An unknown symbol writes nothing and is no error. The value goes out as it
                    // is and is not searched for references, so symbols cannot expand into one
                    // another.
                    const StrStoreW *value = valueText(symbols_.find(symbol));
                    if (!writeWithinBudget(line.substr(segment, dollar - segment), FileStoreW::kOpenEnd) ||
                        !writeWithinBudget(value ? value->view() : std::u16string_view(), FileStoreW::kOpenEnd))
                        return false;
                    segment = from = close + 1;
                } else {
                    // Only the search moves on; the lone "$" stays in the segment and is written
                    // with the next piece.
                    from = dollar + 1;
                }
            }
        }
        return true;
    }

    // Writes text of a template, within what a run may write.
    bool writeWithinBudget(std::u16string_view text, uint32_t flags)
    {
        // written_ never exceeds the limit, so the subtraction cannot wrap, whereas adding the two
        // sizes first could. With a limit of 100 and 90 written, 10 more units pass and 11 fail.
        // Lines copied from the document are not counted.
        if (text.size() > TemplateRunBudget::kMaxUnits - written_)
            return fail(TemplateError::TooMuchOutput,
                        quotedPathText(u"The templates would write more than 64 MiB into ")
                            .appendText(u" The tool stopped; check the symbols and templates it names."));
        written_ += text.size();
        output_.addText(text, flags);
        return true;
    }

    bool formatError(const StrStoreW &name, int lineNumber)
    {
        StrStoreW text(u"A format error occurred processing line number ");
        text << lineNumber << u" in the template file \"" << name << u"\" called from \"" << path_
             << u"\". The correct format for specifying a symbol in a template file is $\"SYMBOLNAME\" (with double "
                u"quotes).";
        return fail(TemplateError::BadReference, text);
    }

    // Drops the region's old content up to the end line that balances its start, and copies that.
    bool skipOldContent()
    {
        while (next_ < document_.getLineCount()) {
            const std::u16string_view line = document_.getLineView(next_++);
            if (startsWith(line, kStartMarker)) {
                ++nesting_;
            } else if (startsWith(line, kEndMarker)) {
                // Old content may hold whole regions of its own. For start, end, end the count
                // goes to 1, back to 0, and the second end line is the one that closes this
                // region. The count is therefore 0 again on success, ready for the next region.
                if (nesting_ <= 0) {
                    output_.addText(line, 0);
                    return true;
                }
                --nesting_;
            }
        }
        return fail(TemplateError::NoEndMarker, quotedPathText(u"Cannot find the TEMPLATEEND marker in "));
    }

    // The text, the document path in double quotes and a full stop.
    StrStoreW quotedPathText(const char16_t *text) const
    {
        StrStoreW out(text);
        out << u"\"" << path_ << u"\".";
        return out;
    }

    // The result is false in each case, so callers can return it directly. The message is left out
    // only when the job asks for no dialogs; without arguments or a job it is shown.
    bool fail(TemplateError error, const StrStoreW &text)
    {
        if (!(args_ && args_->job && (args_->job->jobFlags & VTL_JOB_NO_TOOL_DIALOGS)))
            showTemplateError(window_, error, text);
        return false;
    }

    void *window_;
    JobArgsClass *args_;
    const FileStoreW &document_;
    FileStoreW &output_;
    const StrStoreW &path_;
    const ConfiguredValidator *validator_;
    SymbolValueStoreW symbols_;
    // Handed to every expression of the run, so its limits span all symbol lists and not a single
    // line. The template text is counted apart, in written_.
    TemplateRunBudget budget_;
    // Units the templates have written so far.
    size_t written_ = 0;
    int next_ = 0;
    int nesting_ = 0;
};

} // namespace

// last points at the name's final character, not behind it, so equal pointers give a name of one
// character. A null pointer or a last before first gives the empty name, and the value is stored
// under that.
void setTemplateSymbol(SymbolValueStoreW &symbols, const char16_t *first, const char16_t *last,
                       std::u16string_view value, bool upperCase)
{
    std::u16string name;
    if (first && last && last >= first)
        name.assign(first, last + 1);
    if (upperCase && !name.empty())
        name = upperCased(name);
    symbols.findOrAdd(StrStoreW(name))->value.setString(value);
}

// Takes "NAME=text" or "NAME:=expression"; a blank line is accepted and sets nothing. A line of
// another form returns false without a message, which is left to the caller, while a failed
// expression is reported here.
bool parseTemplateSymbolLine(void *ownerWindow, const ConfiguredValidator *validator, std::u16string_view line,
                             SymbolValueStoreW &symbols, TemplateRunBudget *budget)
{
    size_t i = 0;
    while (i < line.size() && cc::isSpace(line[i]))
        ++i;
    if (i == line.size())
        return true;
    const size_t nameStart = i;
    // A name is letters and digits only. "MY_NAME=1" stops at the underscore and "NAME =1" at the
    // space, and both lines are refused.
    while (i < line.size() && (cc::isLetter(line[i]) || cc::isDigit(line[i])))
        ++i;
    if (i == line.size())
        return false;
    const char16_t *first = line.data() + nameStart;
    const char16_t *last = line.data() + i - 1;
    const bool upper = upperCaseNames(validator);
    if (line[i] == u'=') {
        // The text after the "=" is taken as it stands, so "TITLE= Home" keeps the space before
        // Home.
        setTemplateSymbol(symbols, first, last, line.substr(i + 1), upper);
        return true;
    }
    if (line[i] != u':' || i + 1 >= line.size() || line[i + 1] != u'=')
        return false;
    StrStoreEx expression{StrStoreW(line.substr(i + 2))};
    StrStoreW value;
    ErrorStoreW status;
    evaluateTemplateExpression(value, expression, status, budget);
    // Checked before the symbol is set, so a failed expression leaves an earlier value of that
    // name in place.
    if (status.hasError()) {
        // Shown whatever the job asks: the user must learn which expression failed.
        StrStoreW rendered;
        StrStoreW text(u"An error occurred processing the template tool function in the line \"");
        text << line << u"\". Error " << status.getErrorText(rendered) << u".";
        showTemplateError(ownerWindow, TemplateError::BadExpression, text);
        return false;
    }
    setTemplateSymbol(symbols, first, last, value.view(), upper);
    return true;
}

// On false the output holds what was written before the failure, so the caller must not take it
// for the finished document.
bool runTemplateTool(void *ownerWindow, JobArgsClass *args, const FileStoreW &document, FileStoreW &output,
                     const StrStoreW &documentPath)
{
    return TemplateRun(ownerWindow, args, document, output, documentPath).run();
}

} // namespace vtl
