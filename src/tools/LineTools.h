// The line tools: changing the case of tags and removing tags, one line at a time in place. One
// state serves a whole document, so tags, comments and blocks may run over several lines.
#pragma once

#include <cstdint>

namespace vtl {

struct TagCaseState {
    char16_t quote = 0;    // the quote of the open quoted stretch inside a tag
    char16_t blockEnd = 0; // '?' or '%' of an open "<?" or "<%" block
    char16_t *cursor = nullptr;
    bool inTag = false;
    bool outsideQuotes = false; // inside a tag with no quoted stretch open: only here case changes
    bool inComment = false;
    bool inDeclaration = false;
    bool inBlock = false;
    bool changed = false;
    int32_t mode = 0; // 2 upper case, anything else lower case
};

// Changes the line from the cursor to its terminating zero and leaves the cursor there. 0, or
// -1 when the cursor is null.
int changeTagCaseStep(TagCaseState &state);

struct StripTagsState {
    bool inQuotes = false;
    bool inComment = false;
    bool changed = false;         // a tag or comment was removed
    char16_t *cutStart = nullptr; // where the tag or comment being removed begins
    char16_t quote = 0;
    char16_t *cursor = nullptr; // at the start of the line to strip; after, at its end
};

// Removes the tags and comments of the line at the cursor in place; an unfinished one cuts the
// line and its removal goes on in the next line.
void stripHtmlTagsStep(StripTagsState &state);

} // namespace vtl
