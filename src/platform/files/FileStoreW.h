// A text file held as lines: loaded once from bytes of any encoding, split into lines, walked
// line by line or through a read cursor, and written back in a chosen code page.
//
// The store remembers what it learned while loading (code page, byte-order mark, the kind of the
// first line end) so that a write can reproduce the file's form. Lines never hold the line ends
// they were split at.
#pragma once

#include "core/ErrorStoreW.h"
#include "core/IntStoreW.h"
#include "core/Memory.h"
#include "core/PointerArrayManagerT.h"
#include "core/StrStoreEx.h"
#include "core/StrStoreW.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vtl {

class FileStoreW;

// The content sniffer's record (see FileStoreW::sniffContent).
struct DocumentSniffState {
    // result bits
    static constexpr uint32_t kJson = 0x1;
    static constexpr uint32_t kRun = 0x2; // set at the start of every run
    static constexpr uint32_t kStyleSheet = 0x4;
    static constexpr uint32_t kJavaScript = 0x8;
    static constexpr uint32_t kHtml5Doctype = 0x10;
    static constexpr uint32_t kOtherDoctypeOrHtml = 0x20;
    // The bits every run sets afresh.
    static constexpr uint32_t kRunBits = kJson | kRun | kStyleSheet | kJavaScript;

    const char16_t *position = nullptr; // inside the current line's text
    uint8_t decided = 0;
    FileStoreW *store = nullptr; // not owned
    uint32_t lineIndex = 0;
    uint32_t lineCount = 0;
    uint32_t result = 0;
};

class FileStoreW {
public:
    // Results of the loads.
    static constexpr int32_t kLoaded = 1;
    static constexpr int32_t kLoadFailed = -1000000000;

    // addText flags.
    static constexpr uint32_t kOpenEnd = 0x1;          // the text's last line continues with the next call
    static constexpr uint32_t kEscapeHtml = 0x2;       // & < > as "&amp;", "&lt;", "&gt;"
    static constexpr uint32_t kOpenEndFromText = 0x4;  // kOpenEnd unless the text ends with LF
    static constexpr uint32_t kDecodeReferences = 0x8; // decode character references first (no escaping)
    static constexpr uint32_t kJoinWithSpace = 0x10;   // one space between an open line and its continuation
    static constexpr uint32_t kCloseOpenLine = 0x20;   // the text starts a new line even after an open one

    // Load flags.
    static constexpr uint32_t kLoadCollapseCrCrLf = 0x1; // CR CR LF becomes CR
    static constexpr uint32_t kLoadNoUnicodeTest = 0x2;
    static constexpr uint32_t kLoadSniffCharset = 0x4; // look for a declared charset when no code page is given
    static constexpr uint32_t kLoadRetryOpen = 0x8;    // loadFile only
    static constexpr uint32_t kLoadDefaultUtf8 = 0x10;
    static constexpr uint32_t kLoadHead = 0x20;         // the first 2048 bytes only
    static constexpr uint32_t kLoadRefuseBinary = 0x40; // a zero byte fails the load
    static constexpr uint32_t kLoadNoByteTest = 0x2000;
    // UTF-8 that is not well formed is read as a browser reads it, each bad sequence one U+FFFD,
    // with its place in malformedBytes, instead of failing the load (not for bytes with a zero
    // among them, which are no text).
    static constexpr uint32_t kLoadReplaceMalformed = 0x4000;
    static constexpr uint32_t kLoadRegularOnly = 0x8000; // loadFile only: anything but a regular file fails
                                                         // at once (a pipe without writer never blocks)
    // Bytes that are no text (a program, an archive, an image: see nonTextKind) fail the load
    // unless the code page given is UTF-16.
    static constexpr uint32_t kLoadRefuseNonText = 0x10000;
    static constexpr uint32_t kLoadExFlags = 0x16077; // what loadFileEx passes on to the decoding

    // Write flags.
    static constexpr uint32_t kWriteUtf16LE = 0x1;
    static constexpr uint32_t kWriteAnsi = 0x2;
    static constexpr uint32_t kWriteAppend = 0x4; // never with a byte-order mark
    static constexpr uint32_t kWriteUtf8 = 0x8;
    static constexpr uint32_t kWriteUtf16BE = 0x10;
    static constexpr uint32_t kWriteUtf8ForAnsi = 0x20;
    static constexpr uint32_t kWriteUtf16ForAnsi = 0x40;
    static constexpr uint32_t kWriteFreeLines = 0x80;
    static constexpr uint32_t kWriteNoBom = 0x100;
    static constexpr uint32_t kWriteUtf8NoBomForAnsi = 0x200;
    // The name itself gets the new file: a link there is replaced, never written through (the
    // program's own settings files). With kWriteAppend: a link there is refused.
    static constexpr uint32_t kWriteReplaceName = 0x400;

    // Indexes of properties.
    static constexpr int kLoadedLength = 0;
    static constexpr int kLastLineFetched = 1;
    static constexpr int kLastLineOpen = 2;

    FileStoreW();
    ~FileStoreW();
    FileStoreW(const FileStoreW &) = delete;
    // Copies lines, status, file name, properties, code page, scratch, writeBom, wholeText and
    // lineBreakKind; the cursor, lastLineText and documentKindHint are not copied.
    FileStoreW &operator=(const FileStoreW &other);

    // Flag 1 keeps the error status.
    void clear(uint32_t flags);
    void appendLines(const FileStoreW &other);
    bool isEqual(const FileStoreW &other) const;

    // Takes the text over (null: the empty text), splits it at CR, LF, CR LF and LF CR and
    // appends the pieces; the object is freed and the pointer nulled in every case.
    void addText(StrStoreW *&text, uint32_t flags);
    void addText(std::u16string_view text, uint32_t flags);
    // Takes the line over; its index.
    int pushLine(StrStoreW *line);

    int getLineCount() const noexcept { return packed_ ? int(packedStarts_.size()) - 1 : lines.inarray; }
    // The line's text where it is kept, without copying it; empty at or beyond the line count.
    std::u16string_view getLineView(int index) const noexcept;
    // As getLineView, the text ended by a 0 unit; null at or beyond the line count.
    const char16_t *lineText(int index) const noexcept;
    // Null at or beyond the line count.
    StrStoreW *getLineStore(int index) const;
    // The line's text, or null. Moves the cursor to the line (column -1) and copies it into
    // location when that is given and is not the cursor itself.
    const char16_t *getLine(int index, LocationRecord *location);
    // As getLine, in the ANSI code page; the block lives in the caller's cache (mem::release).
    const char *getLineA(char *&cache, int index, LocationRecord *location);
    // The cursor does not move.
    const char16_t *getLineByIndex(int index);
    // The line under the cursor; the cursor moves to the next line. isLast tells whether the
    // cursor line was the last one (or beyond).
    const char16_t *getNextLine(LocationRecord *location, bool *isLast);
    const char16_t *getLineTabsAsSpaces(int index);
    // Empty when every line is.
    std::u16string_view findFirstNonEmptyLine() const noexcept;
    bool setLine(const char16_t *text, int index);
    // Without a still open last line.
    int getCompleteLineCount();
    int getLineUtf8Length(int index) const noexcept;

    // Lines separated by LF (flag 2: CR LF); flag 8 appends to out, flag 4 returns out's text.
    const char16_t *getText(StrStoreW &out, uint32_t flags) const;
    // Flag 1 counts 1.5 units a line when there is no known line end.
    int64_t getTextLength(uint32_t flags) const noexcept;
    // Flag 1 fills out with every line located at its line, column 1; flag 2 puts one space
    // between lines. -1 for a null out.
    int getTextWithLocations(StrStoreEx *out, uint32_t flags);

    // Flags: 1 case-sensitive, 2 cursor onto the match, 4 anywhere in the line (else at its
    // start after white space), 8 the first 50 lines only. -2 for a null text, -1 for none.
    int findLine(const char16_t *text, uint32_t flags);
    // Runs of blank lines become one, trailing blank lines go; the number of lines removed.
    int collapseBlankLines();
    bool hasNonBlankContent() const noexcept;
    bool isAllBlank() const noexcept;
    void decodeCharacterReferences();
    int replaceInLines(const char16_t *from, const char16_t *to);
    // After the line buffers were written to directly.
    void recomputeLineLengths() noexcept;
    void shrinkToFit();

    // --- Loading (FileStoreW_load.cpp)
    // codePage < 0: decided from the file. kLoaded or kLoadFailed, the reason in errorStatus.
    int32_t loadFile(const char16_t *path, const char *mode, int32_t codePage, uint32_t flags);
    int32_t loadFileEx(std::FILE *file, bool closeFile, int32_t codePage, uint32_t flags);
    int32_t loadWholeFile(std::FILE *file, int32_t codePage, uint32_t flags);
    // Decodes into wholeText; size counts two zero bytes after the data.
    int32_t setStringFromCodePage(const uint8_t *bytes, uint32_t size, int32_t codePage, uint32_t flags);
    void splitLoadedText();

    static void sniffContent(DocumentSniffState &state);
    bool startsWithHtml5Doctype() const;
    bool looksLikeJavaScript() const;
    bool isLinkTextList(int *marker) const;
    bool isRandomTextLinks(int *marker) const;

    // --- Writing (FileStoreW_write.cpp)
    // Write results: 0, or -1 with the reason in errorStatus (nothing or not all was written).
    // lineEnd null: CR LF.
    int writeToFile(std::FILE *file, const char16_t *lineEnd, uint32_t flags);
    // Replaces the file through a temporary file in its folder (flag 4 appends in place).
    int saveFile(const StrStoreW &path, const char16_t *lineEnd, uint32_t flags);
    // As saveFile with the code page and mark given (codePage < 0: the store's, bom -1: writeBom),
    // trying to open 5 times. fileMode >= 0 is the new file's mode; otherwise a replaced regular
    // file's, or for a new file 0666 less the umask.
    int saveFileWithRetries(const char16_t *path, int32_t codePage, int bom, const char16_t *lineEnd, uint32_t flags,
                            int fileMode = -1);
    int writeFileEx(std::FILE *file, int32_t codePage, int bom, const char16_t *lineEnd, uint32_t flags);

    // --- Read cursor (FileStoreW_cursor.cpp)
    // The current character counts as not yet read by these.
    char16_t getCursorChar() const noexcept;
    const char16_t *getCursorText() const noexcept;
    int skipWhitespace() noexcept;
    bool matchAtCursor(const char16_t *text, uint32_t flags) noexcept;
    // Mode 1: XML names; mode 0: letters, digits and '-'.
    void readToken(StrStoreW &out, int mode);
    int readToCharOnLine(StrStoreEx *out, char16_t character, uint32_t flags);
    int readToChar(FileStoreW *destination, char16_t character, uint32_t flags);
    int readToText(FileStoreW *destination, const char16_t *delimiter, uint32_t flags);
    // These look after the current character.
    char16_t peekNextChar(uint32_t flags) const noexcept;
    bool isAtEnd() const noexcept;
    int hasCharAhead(char16_t character, uint32_t flags) const noexcept;
    int hasTextAhead(const char16_t *text, uint32_t flags) const noexcept;
    int readToDelimiter(StrStoreEx &out, const char16_t *delimiter, uint32_t flags);
    void setCursorToPointer(const char16_t *position) noexcept;

    ErrorStoreW &status();
    // Line-end length of a lineBreakKind.
    static int getLineBreakLength(int kind) noexcept { return kind == 0 ? 0 : kind == 3 ? 2 : 1; }

    // Empty while a loaded text is still packed (getLineStore unpacks it).
    PointerArrayManagerT<StrStoreW> lines;
    const char16_t *lastLineText = nullptr; // not owned
    std::unique_ptr<ErrorStoreW> errorStatus;
    // [0] length of the last load's text (-1 none), [1] the line last fetched (1-based, -1 none),
    // [2] 1 while the last line added still lacks its line end.
    IntStoreW properties;
    StrStoreW fileName;
    StrStoreEx wholeText;
    StrStoreEx scratch;
    // charLength -1; lineNum 1-based; charNum the current character's column, below 1: the line start.
    LocationRecord cursor;
    // 0 ANSI, 1200 UTF-16LE, 1201 UTF-16BE, 65001 UTF-8, or another code page.
    int32_t codePage = 0;
    int32_t documentKindHint = 0; // 1: HTML
    int32_t lineBreakKind = 0;    // first line end: 0 none, 1 CR, 2 LF, 3 CR LF
    uint8_t writeBom = 1;

private:
    // The cursor's line, read where it lies: reading through the cursor leaves a load packed.
    // False when the cursor is on no line.
    bool cursorLine(std::u16string_view &line) const noexcept;
    // Makes the packed lines of a load into strings of their own in `lines`.
    void unpack() const;
    int currentIndex(std::u16string_view line) const noexcept;
    void setError(int32_t code, const StrStoreW &text);
    void addPiece(const char16_t *start, size_t count, uint32_t flags, bool first);
    // An empty store takes a text of several lines packed, as a load leaves it (one block instead
    // of a string a line); false, with nothing done, where the lines must be strings.
    bool packFirstText(std::u16string_view text, uint32_t flags);
    int32_t decodeFailed(int32_t code, const ErrorStoreW *reason);
    // UTF-8 with bad sequences into wholeText, each one U+FFFD recorded in malformedBytes.
    bool setUtf8TextReplacingMalformed(const uint8_t *bytes, uint32_t count);
    // The search of readToChar and readToText.
    int readUntil(FileStoreW *destination, std::u16string_view delimiter, uint32_t flags, uint32_t keep, bool text);

    // A loaded text stays packed until a line is wanted as a string of its own: the lines lie one
    // after another in wholeText's block, each ended by a 0 unit, and packedStarts_ holds where
    // each begins, plus where one after the last would. A few bytes a line instead of a string.
    mutable std::vector<uint32_t> packedStarts_;
    mutable bool packed_ = false;
    // The block of a large loaded text, which wholeText was placed in: kept until the next load
    // or the store's end, as long as a block of wholeText's own would have been.
    mem::LargeBlock largeText_;
    // Gives the block back; while wholeText still lies in it, only when the store ends.
    void releaseLargeText(bool ending) noexcept;

public:
    // A byte sequence that is not UTF-8, read as U+FFFD: its line and column (1-based) in the
    // text and its bytes.
    struct MalformedBytes {
        int32_t line = 0;
        int32_t column = 0;
        uint8_t bytes[4] = {};
        uint8_t count = 0;
    };
    static constexpr size_t kMalformedKept = 100;
    // The first kMalformedKept of them, and how many there were.
    std::vector<MalformedBytes> malformedBytes;
    uint32_t malformedCount = 0;
};

// True when the platform knows the file; size (when given) receives the low 32 bits of its size.
bool fileExistsWithSize(const char16_t *path, uint32_t *size);
// "htm,html,…": the extensions of HTML documents.
const StrStoreW &defaultHtmlExtensions();
// 10 for no extension, 1 for an HTML extension, 7 otherwise.
int getDocumentKindFromExtension(const StrStoreW &extension);

// A charset declared in 8-bit text ended by a zero byte: a byte-order mark (byteCount permitting),
// "<?xml … encoding", "<meta … charset=" (HTML documents) or "@charset". Flag 1 takes BOM-less
// text of byteCount bytes as UTF-16 and guesses its byte order. bomKind: 1 UTF-8, 2 UTF-16BE,
// 4 UTF-16LE, 8 no mark.
bool sniffCharset(const uint8_t *bytes, uint32_t byteCount, int32_t *codePage, int32_t documentKindHint,
                  int32_t *bomKind, uint32_t flags);
bool isUnicodeCodePage(int32_t codePage) noexcept;
int32_t getBomKindForCodePage(int32_t codePage) noexcept;
// One line of the content sniffer: true for a style sheet; false otherwise, with decided
// cleared when the next line must be looked at.
bool sniffContentLine(DocumentSniffState &state);

// The tests of the platform's Unicode test that loading asks for.
constexpr uint32_t IS_TEXT_UNICODE_ASCII16 = 0x1;
constexpr uint32_t IS_TEXT_UNICODE_SIGNATURE = 0x8;
constexpr uint32_t IS_TEXT_UNICODE_NULL_BYTES = 0x1000;
// Which of the asked tests the bytes pass (UTF-16LE units), looking at the first 256 units as
// the platform does: every unit a zero-extended ASCII character, the mark FF FE first, a zero byte.
uint32_t isTextUnicode(const uint8_t *bytes, uint32_t count, uint32_t tests) noexcept;

// StrStoreW::convertUnicodeToUtf8 over a string's text and length.
int convertStrStoreToUtf8(const StrStoreW &line, char *&buffer, int *capacity, uint32_t flags);

namespace detail {
// The run-time library's message for an error number.
std::u16string runtimeErrorText(int error);
} // namespace detail

} // namespace vtl
