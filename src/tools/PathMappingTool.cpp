// Applying the path mapping: a document on the local disk gets the addresses its links will
// have where the path maps put it. Every value of "src=", "href=" and a CSS "url(" is resolved
// against the mapped document; unquoted attribute values are quoted on the way.
#include "tools/ToolJobs.h"

#include "core/CharClass.h"
#include "engine/base/JobClass.h"
#include "messages/ResultClass.h"

#include <string>

namespace vtl {

namespace {

constexpr uint32_t kNoQuotes = 0x1;
constexpr size_t kKeptLineUnits = 4096;

struct PathMapLineState {
    std::u16string line;    // the line as the passes before left it
    std::u16string rebuilt; // where a pass assembles the new line
    std::u16string value;
    StrStoreW mapped;
    bool pending = false; // the line before ended right after "src=", "href=" or "url("
};

size_t skipSpace(const std::u16string &line, size_t i) noexcept
{
    while (i < line.size() && cc::isSpace(line[i]))
        ++i;
    return i;
}

size_t findNoCase(const std::u16string &line, std::u16string_view name, size_t from) noexcept
{
    if (from > line.size())
        return std::u16string::npos;
    const size_t found = cc::findNoCase(std::u16string_view(line).substr(from), name);
    return found == std::u16string_view::npos ? std::u16string::npos : from + found;
}

// The resolved address of the value, or the value itself when it cannot be resolved.
std::u16string_view addressOf(ResultClass &result, PathMapLineState &state)
{
    if (result.resolveDocumentLink(state.value, state.mapped) < 0 || state.mapped.isEmpty())
        return state.value;
    return state.mapped.view();
}

// One pass of rewrites over the line. The new line is built once, from the front: what lies
// before a value is copied when the value is rewritten, the rest when the pass ends. Positions
// are those of the line as the pass found it; after a value they match the new line's text.
class LinePass {
public:
    LinePass(ResultClass &result, PathMapLineState &state) : result_(result), state_(state) { state_.rebuilt.clear(); }
    ~LinePass()
    {
        if (copied_ == 0)
            return;
        state_.rebuilt.append(state_.line, copied_);
        state_.line.swap(state_.rebuilt);
    }
    LinePass(const LinePass &) = delete;
    LinePass &operator=(const LinePass &) = delete;

    // Rewrites the value at the first character that is no white space from p on; where
    // searching goes on.
    size_t rewriteValue(size_t p, char16_t stop, uint32_t flags)
    {
        const std::u16string &line = state_.line;
        const size_t c = skipSpace(line, p);
        if (c >= line.size()) {
            state_.pending = true;
            return line.size();
        }
        if (line[c] == u'\'' || line[c] == u'"') {
            const size_t close = line.find(line[c], c + 1);
            if (close == std::u16string::npos)
                return line.size();
            state_.value.assign(line, c + 1, close - c - 1);
            replace(c + 1, close, u"", u"");
            return close;
        }
        size_t end = c + 1;
        while (end < line.size() && !cc::isSpace(line[end]) && line[end] != stop)
            ++end;
        state_.value.assign(line, c, end - c);
        const std::u16string_view quote = (flags & kNoQuotes) ? u"" : u"\"";
        replace(c, end, quote, quote);
        return end;
    }

private:
    // The new line takes the text up to first, then the value's address between the marks;
    // the old text up to end is done with.
    void replace(size_t first, size_t end, std::u16string_view open, std::u16string_view close)
    {
        std::u16string &rebuilt = state_.rebuilt;
        rebuilt.append(state_.line, copied_, first - copied_);
        rebuilt += open;
        rebuilt += addressOf(result_, state_);
        rebuilt += close;
        copied_ = end;
    }

    ResultClass &result_;
    PathMapLineState &state_;
    size_t copied_ = 0; // the old line before this is in the new one
};

void rewriteAttributeLinks(ResultClass &result, PathMapLineState &state, std::u16string_view name)
{
    LinePass pass(result, state);
    for (size_t pos = findNoCase(state.line, name, 0); pos != std::u16string::npos;
         pos = findNoCase(state.line, name, pos)) {
        const size_t after = skipSpace(state.line, pos + name.size());
        if (after < state.line.size() && state.line[after] == u'=')
            pos = pass.rewriteValue(after + 1, u'>', 0);
        else
            pos += name.size();
    }
}

void rewriteCssUrls(ResultClass &result, PathMapLineState &state)
{
    constexpr std::u16string_view kUrl = u"url(";
    LinePass pass(result, state);
    for (size_t pos = findNoCase(state.line, kUrl, 0); pos != std::u16string::npos;
         pos = findNoCase(state.line, kUrl, pos))
        pos = pass.rewriteValue(pos + kUrl.size(), u')', kNoQuotes);
}

} // namespace

int32_t applyPathMappingTool(const ToolJobContext &context)
{
    if (!context.job || !context.result)
        return -1;
    const JobClass &job = *context.job;
    ResultClass &result = *context.result;
    result.setDocumentUrl(job.documentFileName.getString());
    const bool mapped = result.urlOptions[2] > 0;
    PathMapLineState state;
    for (int i = 0; i < job.document.getLineCount(); ++i) {
        if (!mapped) {
            result.reportLines.addText(job.document.getLineView(i), 0);
            continue;
        }
        state.line = job.document.getLineView(i);
        if (state.pending) {
            LinePass(result, state).rewriteValue(0, u'>', 0);
            // A value is looked for on the next line only.
            state.pending = false;
        }
        rewriteAttributeLinks(result, state, u"src");
        rewriteAttributeLinks(result, state, u"href");
        rewriteCssUrls(result, state);
        // A long line's spare copy is let go before the line is stored, and not kept for the
        // lines after it.
        if (state.rebuilt.capacity() > kKeptLineUnits)
            std::u16string().swap(state.rebuilt);
        result.reportLines.addText(state.line, 0);
    }
    return 0;
}

} // namespace vtl
