/*
 * Evaluates short expressions in which quoted texts and FileContents(...) terms are joined by "+".
 * The entry points near the end supply a budget and call evaluateTerms, which passes each
 * FileContents term to evaluateFileContentsAt; that one calls evaluateTerms again for the file
 * name, so the two recurse into each other. Both advance one read position in the source: cursor
 * is the offset and mark holds the flags of the last lexeme, so a flag has to be tested before
 * another lexeme is read. The evaluators return nothing, and a failure shows only in the
 * ErrorStoreW, which the caller must test before it uses the result.
 */
#include "language/TemplateExpressions.h"

#include "core/ErrorStoreW.h"
#include "core/StrStoreEx.h"
#include "core/Utf.h"
#include "language/Lexer.h"
#include "language/QzProgramStore.h"
#include "platform/files/FileStoreW.h"

#include <algorithm>
#include <sys/stat.h>

namespace vtl {

namespace {

constexpr int32_t kUnknownFunctionCode = 98012901;
constexpr int32_t kMissingOpenCode = 98012902;
constexpr int32_t kMissingCloseCode = 98012903;
constexpr int32_t kTrailingTextCode = 98013102;
constexpr int32_t kCannotOpenCode = 2006102700;
constexpr int32_t kNestingCode = 2026121404;
// FileContents() inside the file name of FileContents(), at most this deep.
constexpr int kMaxFileContentsNesting = 32;

bool isTemplateSpace(char16_t c) noexcept
{
    return c == u'\t' || c == u'\n' || c == u'\r' || c == u' ';
}

void skipTemplateSpace(StrStoreEx &source) noexcept
{
    // Only the cursor moves; the flags in mark still describe the last lexeme read.
    const char16_t *text = source.getString();
    const uint32_t length = static_cast<uint32_t>(source.length());
    while (source.cursor < length && isTemplateSpace(text[source.cursor]))
        ++source.cursor;
}

// Reads the lexeme at the read position. A quoted lexeme gives its content as written, its
// backslash escapes not yet resolved.
bool readLexeme(StrStoreW &lexeme, StrStoreEx &source, ErrorStoreW &error)
{
    uint32_t flagWord = static_cast<uint32_t>(source.mark);
    int32_t start = 0;
    const bool ok = lexToken(lexeme, nullptr, source, source.cursor, flagWord, error, 0, &start);
    // The flags go back into mark even when the lexer fails, so mark and cursor always tell of the
    // same read.
    source.mark = static_cast<int32_t>(flagWord);
    if (!ok || !(flagWord & lexflag::kQuoted))
        return ok;
    const char16_t *text = source.getString();
    const char16_t quote = text[start];
    // A backslash and the unit after it are stepped over together, so an escaped quote does not
    // end the text. For 'a\'b' at offset 0, end goes 1, 2, 4, 5 and the content is the 4 units
    // a\'b. A backslash right before the terminating zero counts as one unit, which keeps the scan
    // inside the text.
    int32_t end = start + 1;
    while (text[end] && text[end] != quote)
        end += text[end] == u'\\' && text[end + 1] ? 2 : 1;
    lexeme.setStringAndStringLength(text + start + 1, end - start - 1);
    return true;
}

bool isSingle(const StrStoreW &lexeme, char16_t c) noexcept
{
    return lexeme.length() == 1 && lexeme[0] == c;
}

void evaluateFileContentsAt(StrStoreW &result, StrStoreEx &source, ErrorStoreW &error, int depth,
                            TemplateRunBudget &budget);

// Appends the piece to a value, within what the run's values may hold.
bool appendWithinBudget(StrStoreW &result, const StrStoreW &piece, ErrorStoreW &error, TemplateRunBudget &budget)
{
    const size_t units = static_cast<size_t>(piece.length());
    // Written as a subtraction so that no sum can overflow: valueUnits grows only after this test
    // and so stays within kMaxUnits. Texts that make up a file name are counted too, and nothing
    // is given back.
    if (units > TemplateRunBudget::kMaxUnits - budget.valueUnits) {
        error.set(TemplateRunBudget::kExceededCode, u"the values of the template run would hold more than 64 MiB");
        return false;
    }
    budget.valueUnits += units;
    result += piece;
    return true;
}

// The terms joined by "+", one after the other (a long line is no deep recursion).
void evaluateTerms(StrStoreW &result, StrStoreEx &source, ErrorStoreW &error, int depth, TemplateRunBudget &budget)
{
    result.clear();
    if (error.hasError())
        return;
    StrStoreW lexeme;
    StrStoreW piece;
    for (;;) {
        if (!readLexeme(lexeme, source, error))
            return;
        if (static_cast<uint32_t>(source.mark) & lexflag::kQuoted) {
            lexeme.unescapeBackslashes(0);
            if (!appendWithinBudget(result, lexeme, error, budget))
                return;
        } else if (lexeme == u"FileContents") {
            evaluateFileContentsAt(piece, source, error, depth + 1, budget);
            if (error.hasError() || !appendWithinBudget(result, piece, error, budget))
                return;
        } else {
            error.setf(kUnknownFunctionCode, u"unknown function name \"%s\"", lexeme.getString());
            return;
        }
        if (error.hasError() || (static_cast<uint32_t>(source.mark) & lexflag::kLast))
            return;
        // One lexeme is read ahead to look for "+". Anything else, a quoted "+" included, is put
        // back for the caller, such as the ")" after a file name.
        const uint32_t before = source.cursor;
        if (!readLexeme(lexeme, source, error))
            return;
        if (!isSingle(lexeme, u'+') || (static_cast<uint32_t>(source.mark) & lexflag::kQuoted)) {
            setReadPosition(source, before);
            return;
        }
    }
}

void evaluateFileContentsAt(StrStoreW &result, StrStoreEx &source, ErrorStoreW &error, int depth,
                            TemplateRunBudget &budget)
{
    result.clear();
    if (error.hasError())
        return;
    // Called from evaluateTerms the outermost FileContents has depth 1, so 32 levels pass and the
    // 33rd is refused before its name is read.
    if (depth > kMaxFileContentsNesting) {
        error.set(kNestingCode, u"FileContents() nested too deeply");
        return;
    }
    skipTemplateSpace(source);
    if (source.cursor >= static_cast<uint32_t>(source.length()) || source[int(source.cursor)] != u'(') {
        reportTemplateSyntaxError(source, error, u" for FileContents()", u"opening parenthesis", kMissingOpenCode, 1);
        return;
    }
    ++source.cursor;
    StrStoreW name;
    evaluateTerms(name, source, error, depth, budget);
    if (error.hasError())
        return;
    const std::u16string key(name.view());
    // The key is the name as spelled, so "a.txt" and "./a.txt" are read separately. A file found
    // here keeps its first text for the whole run, even if it changes on disk.
    if (const auto read = budget.files.find(key); read != budget.files.end()) {
        result = read->second;
    } else {
        // A file larger than a whole run may make is not read at all.
        struct stat info {};
        // The limit is 33554432 units of 2 bytes, 67108864 bytes. A failed stat is no error here,
        // since loadFile below reports a file that cannot be opened.
        if (::stat(toUtf8(name.view()).c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            static_cast<uint64_t>(info.st_size) > TemplateRunBudget::kMaxUnits * sizeof(char16_t)) {
            error.setf(TemplateRunBudget::kExceededCode, u"file \"%s\" is larger than 64 MiB", name.getString());
            return;
        }
        FileStoreW file;
        if (file.loadFile(name.getString(), "rb", -1, FileStoreW::kLoadRegularOnly) < 0) {
            error.setf(kCannotOpenCode, u"cannot open file \"%s\" for reading (does it exist?)", name.getString());
            return;
        }
        file.getText(result, 2);
        budget.files.emplace(key, result.view());
    }
    // The file is already loaded when the ")" is looked for, so an unreadable file is reported
    // before a missing parenthesis, and result may hold text although an error is set.
    skipTemplateSpace(source);
    if (source.cursor < static_cast<uint32_t>(source.length()) && source[int(source.cursor)] == u')') {
        ++source.cursor;
        return;
    }
    reportTemplateSyntaxError(source, error, u" for FileContents()", u"closing parenthesis", kMissingCloseCode, 1);
}

} // namespace

void setReadPosition(StrStoreEx &source, uint32_t position)
{
    // The length itself is a valid position. An unchanged position returns early and keeps kLast,
    // which is still true of it.
    if (position > static_cast<uint32_t>(source.length()) || position == source.cursor)
        return;
    source.cursor = position;
    source.mark = static_cast<int32_t>(static_cast<uint32_t>(source.mark) & ~lexflag::kLast);
}

const char16_t *getLexemeQuoteText(const StrStoreEx &source)
{
    const uint32_t flags = static_cast<uint32_t>(source.mark);
    if (!(flags & lexflag::kQuoted))
        return u"";
    return (flags & lexflag::kDoubleQuoted) ? u"\"" : u"'";
}

void evaluateTemplateExpression(StrStoreW &result, StrStoreEx &source, ErrorStoreW &error, TemplateRunBudget *budget)
{
    result.clear();
    if (source.hasLocationData())
        source.getStringWithLoc(source, nullptr, nullptr, StrStoreEx::kTrimStart | StrStoreEx::kTrimEnd);
    else
        source.trimWhitespace(0);
    // Reset after the trimming, because an offset into the untrimmed text would point elsewhere
    // now.
    source.cursor = 0;
    source.mark = 0;
    TemplateRunBudget own;
    evaluateTerms(result, source, error, 0, budget ? *budget : own);
    // evaluateTerms ends either on a lexeme flagged kLast or by putting one back, which clears the
    // flag. For "a" "b" the second text is put back, so the error is set here.
    if (!error.hasError() && !(static_cast<uint32_t>(source.mark) & lexflag::kLast))
        error.set(kTrailingTextCode, u"unrecognized text at end of line");
}

void evaluateTemplateTerms(StrStoreW &result, StrStoreEx &source, ErrorStoreW &error)
{
    // Neither trims nor resets the source, and text after the terms is left for the caller to
    // read.
    TemplateRunBudget own;
    evaluateTerms(result, source, error, 0, own);
}

void evaluateFileContents(StrStoreW &result, StrStoreEx &source, ErrorStoreW &error)
{
    TemplateRunBudget own;
    evaluateFileContentsAt(result, source, error, 0, own);
}

bool reportTemplateSyntaxError(StrStoreEx &source, ErrorStoreW &error, const char16_t *suffix, const char16_t *wanted,
                               int32_t code, int mode)
{
    const uint32_t length = static_cast<uint32_t>(source.length());
    // Steps back one unit and then over white space: a position preceded by white space stays
    // where it was, any other moves one unit to the left. The source's cursor keeps the new place.
    if (source.cursor > 0 && source.cursor <= length)
        --source.cursor;
    skipTemplateSpace(source);
    const uint32_t location = std::min(source.cursor, length);

    StrStoreW found;
    {
        // The offending token is read with its own error store, position and flags, so a failure
        // to read it cannot replace the error being reported.
        ErrorStoreW scratch;
        uint32_t at = location;
        uint32_t flagWord = 0;
        lexToken(found, nullptr, source, at, flagWord, scratch, 0);
    }
    StrStoreW context;
    // Takes 20 units on each side of the location and the one at it: location 50 gives 30 to 70.
    // Near the start it begins at 0.
    const int from = std::max(0, static_cast<int>(location) - 20);
    source.getSubString(context, from, 41, 0);
    context.removeNonPrintable();
    StrStoreW tail(u" (...");
    tail << context << u"...)";

    if (mode == 1) {
        StrStoreW text(u"misplaced or missing ");
        text << (wanted ? wanted : u"") << u" where token '" << found << u"' found" << (suffix ? suffix : u"")
             << u" at location " << static_cast<int>(location) << tail;
        error.set(code, text);
    } else {
        // In this mode suffix is the format string and wanted its argument. The formatted text is
        // copied out, extended with the context and set again under the same code.
        error.setf(code, suffix ? suffix : u"", wanted ? wanted : u"");
        StrStoreW text;
        if (error.text())
            text = *error.text();
        text << tail;
        error.set(code, text);
    }
    return false;
}

} // namespace vtl
