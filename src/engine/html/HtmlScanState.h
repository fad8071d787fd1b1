// The HTML tokenizer's position and open constructs, kept between calls. Positions point into
// the job's document lines, which stay unchanged in memory until the job ends.
#pragma once

#include <cstdint>

namespace vtl {

struct HtmlScanState {
    const char16_t *scanLine = nullptr; // null: the next call fetches a line
    const char16_t *scanPos = nullptr;
    const char16_t *scanLineStart = nullptr;
    const char16_t *textStart = nullptr;
    const char16_t *markupStart = nullptr;
    const char16_t *blockEndText = u"";
    char16_t blockEndChar = 0;
    char16_t quoteChar = u'x';
    bool markupFound = false;
    bool textFound = false;
    bool inComment = false;
    bool inCdata = false;
    bool cdataAfterScriptComment = false;
    bool cdataAfterStyleComment = false;
    bool inBlock = false;
    bool inAspBlock = false;
    bool tokenDone = false;
    bool inQuote = false;
    bool aspBlockInTag = false;
    bool blockInTag = false;
    bool serverCodeInTag = false;
    // The markup began "<!": adjacent quotation marks are not reported in declarations.
    bool inDeclaration = false;
    const char16_t *quoteStart = nullptr;
    const char16_t *quoteLineStart = nullptr;

    // How far the look-aheads have scanned, so that a hostile line is walked a bounded number
    // of times. Each entry is valid for the key it names.
    struct LookAheadMemo {
        const char16_t *blankRunQuote = nullptr; // looksLikeAttributeStart, per blank run
        const char16_t *blankRunStart = nullptr;
        const char16_t *blankRunEnd = nullptr;
        bool blankRunAnswer = false;
        const char16_t *blankRunReport = nullptr;
        const char16_t *tagSearchQuote = nullptr; // findMissingQuoteRecovery's "<" search
        const char16_t *tagSearchStop = nullptr;
        bool tagSearchAnswer = false;
        const char16_t *equalsLower = nullptr; // the backward search for "="
        const char16_t *equalsFrom = nullptr;
        const char16_t *equalsFound = nullptr;
        const char16_t *closeFrom = nullptr; // the forward search for the next quotation mark
        const char16_t *closeFound = nullptr;
        const char16_t *valueQuote = nullptr; // isValueQuoteEnd, per opening quotation mark
        bool valueOnHandler = false;
        bool valueHasSsi = false;
        const char16_t *commentLine = nullptr; // first "//" and "/*" of a line
        const char16_t *lineSlashSlash = nullptr;
        const char16_t *lineSlashStar = nullptr;
    } memo;
};

} // namespace vtl
