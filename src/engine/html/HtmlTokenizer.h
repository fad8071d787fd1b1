// The HTML tokenizer: reads a document's lines and hands out one text run, CDATA section or
// markup token a call. The engine owns it, binds the parts of its own state the scan depends on
// (raw text, XML syntax, options) and answers its findings and questions through
// HtmlTokenizerHost, which is called at markup events, never once a character.
#pragma once

#include "core/StrStoreEx.h"
#include "engine/html/HtmlScanState.h"

#include <cstdint>
#include <string_view>

namespace vtl {

class FileStoreW;
class HtmlTokenClass;
class JobClass;
class OptionSet;
class ResultClass;
class StrStoreW;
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

// The owner's state that the scan reads as it goes (the owner keeps it current), and the
// locations the scan writes for it.
struct HtmlTokenizerBindings {
    // Its document's lines are read.
    JobClass *const &job;
    // Inside a raw-text element: only its end tag and comments open markup.
    const bool &rawText;
    const StrStoreW &rawTextEndName;
    const bool &xmlMode;
    const bool &mivaMacros;
    // The document has HTTP header lines: "<%" inside a tag never opens a block.
    const bool &httpHeaderLines;
    const uint32_t &docTypeFlags;
    OptionSet *const &options;
    // Its counters tell whether the document declared XML.
    ResultClass *const &result;
    // Written: the line being read, the highest line number reached, where the last markup opened.
    LocationRecord &line;
    int32_t &linesReached;
    LocationRecord &markupLocation;
};

class HtmlTokenizer {
public:
    HtmlTokenizer(HtmlTokenizerHost &host, const HtmlTokenizerBindings &bindings) : host(host), in(bindings) {}
    HtmlTokenizer(const HtmlTokenizer &) = delete;
    HtmlTokenizer &operator=(const HtmlTokenizer &) = delete;

    // The state of a new document.
    void reset();
    // The next call starts at the document's first line.
    void rewind();
    // The next text run, CDATA section or markup token into token (text, kind, flags); false at
    // the end of the document.
    bool next(HtmlTokenClass &token);
    const HtmlScanState &state() const noexcept { return scan; }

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
    FileStoreW *document() const;
    // The names of the document need their exact case (XML syntax, or an XML declaration).
    bool exactCaseNames() const;
    bool fetchLine();
    ScanOutcome scanText(HtmlTokenClass &tok);
    ScanOutcome scanMarkup(HtmlTokenClass &tok);
    void scanMarkupOutsideQuotes(HtmlTokenClass &tok);
    bool scanDelimiters();
    bool continueMarkupOnNextLine(HtmlTokenClass &tok);
    void reportMarkupAtDocumentEnd();
    void openMarkup();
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
    HtmlTokenizerBindings in;
    HtmlScanState scan;
    // The line of the last report of a quotation mark in text: one a line.
    int32_t lastTextQuoteLine = 0;
    LocationRecord lastWarningLocation;
};

} // namespace vtl
