// The JSON checker: a recursive-descent reader of one JSON text that posts every syntax problem
// with its location and builds no value tree. It reads either a whole document (its lines) or a
// located piece of text taken from an HTML document, and stops at the first problem it cannot
// step over.
#pragma once

#include "core/ErrorStoreW.h"
#include "core/StrStoreEx.h"
#include "core/StrStoreW.h"

#include <cstdint>
#include <string_view>

namespace vtl {

class DocumentHost;
class FileStoreW;

// Sets the location's length to n when it is at least 1, else to unset.
void setLocationLength(LocationRecord &location, int32_t n) noexcept;

class JsonCheckState {
public:
    // Bits of postedFlags.
    static constexpr uint32_t kPostedError = 0x1;
    static constexpr uint32_t kPostedWarning = 0x2;
    // Flags of report().
    static constexpr uint32_t kWarning = 0x1;
    static constexpr uint32_t kValueError = 0x2; // the value texts, chosen by the character there
    static constexpr uint32_t kRestOfLine = 0x4;
    static constexpr uint32_t kTwoCharacters = 0x8;
    static constexpr uint32_t kNoLength = 0x10;
    // Arrays and objects nest at most this deep; a deeper one is reported, never recursed into.
    static constexpr int kMaxDepth = 512;

    // Document mode when lines are given (they win over a text), else text mode.
    JsonCheckState(DocumentHost &host, const FileStoreW *lines, StrStoreEx *text) noexcept
        : host(&host), documentLines(lines), text(text)
    {
    }

    // Checks the whole input; raises "2016030901" when there is none.
    void check();
    void skipWhiteSpace();
    // True when a value was read (the position is just after it); false after an error that
    // ends the check.
    bool parseValue();
    // Mode 1 an object key (decoded into lastString), 0 a value.
    bool parseString(int mode);
    void report(const char16_t *at, int32_t msgId, std::u16string_view message, uint32_t flags);

    const char16_t *position = nullptr;
    int32_t lineIndex = 0;
    DocumentHost *host;
    const FileStoreW *documentLines;
    StrStoreEx *text;
    ErrorStoreW errorObject;
    uint32_t postedFlags = 0;
    StrStoreW lastString;

private:
    bool documentMode() const noexcept { return documentLines != nullptr; }
    // The character at p of the current line; 0 at its end.
    char16_t charAt(const char16_t *p) const noexcept { return p < lineEnd_ ? *p : u'\0'; }
    char16_t current() const noexcept { return charAt(position); }
    bool atEndOfInput() const noexcept;
    // Makes line `index` current, the position at its start.
    void enterLine(int32_t index);
    bool parseNumber();
    bool parseArray();
    bool parseObject();

    const char16_t *lineStart_ = u"";
    const char16_t *lineEnd_ = lineStart_;
    int32_t lineCount_ = 0;
    int depth_ = 0;
};

// The engine's entry for a JSON document: its lines checked whole.
void checkJsonDocument(DocumentHost &host);

} // namespace vtl
