// The HTML tokenizer: reads a document's lines and hands out one text run, CDATA section or
// markup token a call. Its owner gives it the lines and the scan mode (raw text, XML syntax,
// options) and answers its findings and questions through HtmlTokenizerHost, which is called at
// markup events, never once a character.
#pragma once

#include "core/StrStoreEx.h"
#include "core/StrStoreW.h"
#include "engine/html/HtmlScanToken.h"
#include "engine/html/HtmlScanState.h"

#include <cstdint>
#include <string_view>

namespace vtl {

class FileStoreW;
class OptionSet;
struct OptionFlag;

// What the tokenizer reports to, and asks of, its owner.
class HtmlTokenizerHost {
public:
    // The script or style element a CDATA section opens in, if any: a comment before it on its
    // line tells the text check how it was meant.
    enum class CdataParent { None, Script, Style };

    // Findings at a location of the scan, posted as errors, messages and warnings.
    virtual void postScanError(int32_t number, const LocationRecord &location) = 0;
    virtual void postScanMessage(int32_t number, const LocationRecord &location) = 0;
    // The location is kept by the tokenizer until its next warning.
    virtual void postScanWarning(int32_t number, LocationRecord *location) = 0;
    virtual void postScanText(int32_t msgId, const StrStoreW &text, const LocationRecord &location) = 0;
    // Whether "<" and ">" inside comments are warned of.
    virtual bool commentWarningsOn() = 0;
    virtual void reportUnescapedGreaterThan(const LocationRecord &location) = 0;
    // Checks the reference at the "&" of a text; returns where the scan goes on.
    virtual const char16_t *checkCharReferenceInText(const char16_t *lineStart, const char16_t *ampersand) = 0;
    // "<?" opened code: afterQuestionMark is the text after it.
    virtual void notePhpCode(const char16_t *afterQuestionMark) = 0;
    // A CDATA section opens at location; the element it stands in.
    virtual CdataParent openCdataAt(const LocationRecord &location) = 0;
    // The configuration's tag names, attribute names and value words (for quote recovery).
    virtual bool isConfiguredTag(std::u16string_view name) = 0;
    virtual bool isConfiguredAttribute(std::u16string_view name) = 0;
    virtual bool isConfiguredValueWord(std::u16string_view word) = 0;

protected:
    ~HtmlTokenizerHost() = default;
};

// The owner's state that the scan depends on. The owner sets it where that state changes;
// options are read as the scan goes, since programs may switch them between tokens.
struct HtmlScanMode {
    // Inside a raw-text element: only its end tag and comments open markup.
    bool rawText = false;
    StrStoreW rawTextEndName;
    bool xmlMode = false;
    // The document declared XML (an XML declaration was read).
    bool xmlDeclared = false;
    bool mivaMacros = false;
    // The document has HTTP header lines: "<%" inside a tag never opens a block.
    bool httpHeaderLines = false;
    uint32_t docTypeFlags = 0;
    const OptionSet *options = nullptr;
};

class HtmlTokenizer {
public:
    explicit HtmlTokenizer(HtmlTokenizerHost &host) : host(host) {}
    HtmlTokenizer(const HtmlTokenizer &) = delete;
    HtmlTokenizer &operator=(const HtmlTokenizer &) = delete;

    // The state of a new document: its lines (null: none), which stay unchanged in memory while
    // it is read, and the mode its owner's state gives.
    void reset(FileStoreW *documentLines, const HtmlScanMode &scanMode);
    // The lines are gone: no further line is read.
    void dropLines() noexcept { lines = nullptr; }
    HtmlScanMode &scanMode() noexcept { return mode; }
    // The next call starts at the document's first line.
    void rewind();
    // The next text run, CDATA section or markup token into token (text, kind, flags, where its
    // markup opened); false at the end of the document.
    bool next(HtmlScanToken &token);
    const HtmlScanState &state() const noexcept { return scan; }
    // The line being read, and the highest line number reached since the reset.
    const LocationRecord &line() const noexcept { return lineLocation; }
    int32_t linesReached() const noexcept { return highestLine; }

    // --- Look-aheads, also asked by the tag parser
    // False only for a blank after the '&' in a document without XML syntax.
    bool isReferenceStartChar(const char16_t *afterAmpersand) const;
    // Whether the text at p starts an attribute the configuration knows ("name=" and a value).
    bool looksLikeAttributeStart(const char16_t *p, const char16_t *lower, const char16_t **outPos);

    // --- Look-aheads of the markup scan at its position (public for their tests)
    // Whether the quotation mark at the scan position may end the open value.
    bool isValueQuoteEnd();
    // At a ">" inside a quoted value: a tag follows before the quotation mark returns. The report
    // position and flag bit 1 (an extra quotation mark) when asked for.
    bool findMissingQuoteRecovery(const char16_t *valueStart, const char16_t **outPos, uint32_t *outFlag);
    // Whether "<%" at the scan position opens a block.
    bool isNotHexEscape() const;
    // Places the scan at `at` inside a new value opened by the quotation mark at quote.
    void enterQuotedValue(const char16_t *lineStart, const char16_t *quote, const char16_t *at);

private:
    enum class ScanOutcome { TokenReady, EndOfDocument, MarkupOpened, Restart };
    bool option(OptionFlag flag) const;
    // The names of the document need their exact case (XML syntax, or an XML declaration).
    bool exactCaseNames() const;
    bool fetchLine();
    ScanOutcome scanText(HtmlScanToken &tok);
    ScanOutcome scanMarkup(HtmlScanToken &tok);
    void scanMarkupOutsideQuotes(HtmlScanToken &tok);
    bool scanDelimiters();
    bool continueMarkupOnNextLine(HtmlScanToken &tok);
    void reportMarkupAtDocumentEnd();
    void openMarkup(HtmlScanToken &tok);
    void openBlock(const char16_t *endText);
    void openCdata(const char16_t *q);
    bool isRawTextMarkupStart(const char16_t *lt) const;
    bool startsMarkup(const char16_t *lt) const;
    bool isQuotationChar(const char16_t *p) const noexcept;
    bool quotedValueIsDataUrl() const;
    bool quotedValueIsTitle() const;
    bool attributeFollowsBlank(const char16_t *afterBlank, const char16_t *&report);
    const char16_t *findEqualsBefore(const char16_t *from, const char16_t *lower);
    bool isConfiguredTagAt(const char16_t *lt);
    int32_t scanColumn(const char16_t *p) const noexcept;
    LocationRecord scanMessageLocation(const char16_t *p) const noexcept;
    LocationRecord scanTextLocation(const char16_t *p) const noexcept;
    // The whole current line: where findings without a position of their own stand.
    LocationRecord scanLineLocation() const noexcept;
    LocationRecord *warningLocation(const char16_t *p);
    // at null: the whole line.
    void postError(int32_t number, const char16_t *at, int32_t length);

    HtmlTokenizerHost &host;
    FileStoreW *lines = nullptr;
    HtmlScanMode mode;
    HtmlScanState scan;
    LocationRecord lineLocation;
    int32_t highestLine = 0;
    // The line of the last report of a quotation mark in text: one a line.
    int32_t lastTextQuoteLine = 0;
    LocationRecord lastWarningLocation;
};

} // namespace vtl
