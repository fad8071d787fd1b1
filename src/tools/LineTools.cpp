/*
 * Two scanners walk a line of UTF-16 text unit by unit and change it in place: one sets the case
 * of letters inside tags, the other closes the gap that a removed tag or comment leaves. What is
 * still open at the end of a line stays in the state, so the caller passes the same state for
 * consecutive lines, in document order, with the cursor set to the start of each new line. Neither
 * scanner resets the changed flag.
 */
#include "tools/LineTools.h"

#include "core/CharClass.h"

#include <string_view>

namespace vtl {

namespace {

// The text at p begins with the given characters; a terminating zero ends every match.
bool startsWith(const char16_t *p, std::u16string_view text) noexcept
{
    for (const char16_t c : text) {
        if (*p != c)
            return false;
        ++p;
    }
    return true;
}

} // namespace

int changeTagCaseStep(TagCaseState &s)
{
    if (!s.cursor)
        return -1;
    while (const char16_t c = *s.cursor) {
        const char16_t next = s.cursor[1];
        // Tested before everything else, so a block also opens inside a tag, a quoted stretch or a
        // comment; those flags are left alone and the scan resumes in them after the block. Only
        // the "<" is passed here, so the marker itself is looked at next and "<?>" opens and
        // closes at once.
        if (c == u'<' && !s.blockEnd && (next == u'?' || next == u'%')) {
            s.blockEnd = next;
            s.inBlock = true;
            s.cursor += 1;
            continue;
        }
        if (s.blockEnd) {
            if (c == s.blockEnd && next == u'>') {
                s.blockEnd = 0;
                s.inBlock = false;
                s.cursor += 2;
            } else {
                s.cursor += 1;
            }
            continue;
        }
        if (!s.inTag) {
            if (c == u'<' && !s.inComment && !s.inDeclaration) {
                if (startsWith(s.cursor + 1, u"!--")) {
                    s.inComment = true;
                    s.cursor += 4;
                } else if (next == u'!') {
                    s.inDeclaration = true;
                    s.cursor += 2;
                } else {
                    s.inTag = true;
                    s.outsideQuotes = true;
                    s.cursor += 1;
                }
            } else if (c == u'>' && s.inDeclaration) {
                s.inDeclaration = false;
                s.cursor += 1;
            } else if (c == u'-' && s.inComment && startsWith(s.cursor, u"-->")) {
                s.inComment = false;
                s.cursor += 3;
            } else {
                s.cursor += 1;
            }
            continue;
        }
        if (c == u'>' && s.outsideQuotes) {
            s.inTag = false;
            s.outsideQuotes = false;
        } else if (c == u'\'' || c == u'"') {
            // The other kind of quote is plain text within a stretch: in "it's" the open quote is
            // the double one, so the apostrophe neither ends the stretch nor replaces the quote.
            if (!s.quote || c == s.quote) {
                s.outsideQuotes = !s.outsideQuotes;
                s.quote = s.quote ? 0 : c;
            }
        } else if (s.outsideQuotes) {
            const char16_t mapped = s.mode == 2 ? cc::asciiUpper(c) : cc::asciiLower(c);
            if (mapped != c) {
                *s.cursor = mapped;
                s.changed = true;
            }
        }
        s.cursor += 1;
    }
    return 0;
}

void stripHtmlTagsStep(StripTagsState &s)
{
    if (!s.cursor)
        return;
    // The line is read at `read` and written back at `out`, which never passes it; a removal
    // moves `out` back to where the tag began. Each unit moves once, whatever the tags.
    const char16_t *read = s.cursor;
    char16_t *out = s.cursor;
    auto keep = [&](int count) {
        for (int i = 0; i < count && *read; ++i)
            *out++ = *read++;
    };
    // The tag began in an earlier line, where the pointer still points. Moved to this line's
    // start, it makes everything up to the closing ">" go.
    if (s.cutStart)
        s.cutStart = out;
    while (const char16_t c = *read) {
        if (!s.inComment && (c == u'\'' || c == u'"') && s.cutStart) {
            if (!s.quote || c == s.quote) {
                s.inQuotes = !s.inQuotes;
                s.quote = s.inQuotes ? c : 0;
            }
            keep(1);
        } else if (s.inQuotes) {
            keep(1);
        } else if (s.inComment) {
            if (c == u'-' && startsWith(read, u"-->")) {
                s.inComment = false;
                keep(2); // onto the ">", which ends the removal
            } else {
                keep(1);
            }
        } else if (c == u'>') {
            // In "a<b>c" the cut begins at index 1; at ">" the write position returns there, so
            // "c" lands next to "a" and the line becomes "ac". With no cut open a ">" is ordinary
            // text.
            if (s.cutStart) {
                ++read;
                out = s.cutStart;
                s.changed = true;
                s.cutStart = nullptr;
            } else {
                keep(1);
            }
        } else if (c == u'<') {
            const bool comment = startsWith(read, u"<!--");
            s.inComment = comment;
            const int length = comment ? 4 : 1;
            // A second "<" before the closing ">" starts the tag over: what was kept since the
            // first one is dropped and the cut stays where it was.
            if (s.cutStart) {
                read += length;
                out = s.cutStart;
            } else {
                s.cutStart = out;
                keep(length);
            }
        } else {
            keep(1);
        }
    }
    *out = 0;
    s.cursor = out;
    if (s.cutStart)
        *s.cutStart = 0;
}

} // namespace vtl
