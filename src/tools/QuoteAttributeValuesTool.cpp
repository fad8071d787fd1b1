// Quoting attribute values: every value of every tag gets quotes (double ones, or single ones
// for a value holding a double quote); quoted values keep theirs. Comments, declarations,
// server blocks and the content of script and style elements are passed over. The user event
// onTool_QuoteAttVal_Value sees each value with its quote and may change both.
#include "tools/ToolJobs.h"

#include "config/CfgStore.h"
#include "config/ConfiguredValidator.h"
#include "core/CharClass.h"
#include "engine/base/JobClass.h"
#include "language/InterpreterW.h"
#include "language/QzProgramStore.h"
#include "language/SymbolValueStoreW.h"
#include "language/VariableStore.h"
#include "messages/ResultClass.h"

#include <memory>
#include <string>

namespace vtl {

namespace {

constexpr char16_t kEventName[] = u"onTool_QuoteAttVal_Value";
constexpr int kUserFunctionsProgram = 9;

// The configuration's event, when it defines one.
class QuoteEvent {
public:
    // Without a configuration, a store, a program or the function itself, first_ is negative and
    // no interpreter is made; run() then leaves values and quotes as they are. Otherwise this one
    // interpreter serves every value of the document.
    explicit QuoteEvent(const ConfiguredValidator *config)
    {
        CfgStore *store = config ? config->cfgStore : nullptr;
        const QzProgramStore *program = store ? store->buildProgram(kUserFunctionsProgram) : nullptr;
        first_ = program ? program->findFunction(kEventName, 0) : -1;
        if (first_ < 0)
            return;
        interpreter_ = std::make_unique<InterpreterW>();
        interpreter_->setUserFunctions(program);
    }

    // Lets the event change the value and its quote.
    void run(std::u16string &value, std::u16string &quote)
    {
        if (!interpreter_)
            return;
        SymbolValueStoreW &symbols = interpreter_->symbols;
        // Value and quote go in as symbols and are read back from the same symbols after the call,
        // so the event changes them by assigning to attvalue and quotechar. A result of the call
        // itself is not used.
        symbols.findOrAdd(u"attvalue")->value.setString(value);
        symbols.findOrAdd(u"quotechar")->value.setString(quote);
        VariableStore result;
        ErrorStoreW error;
        interpreter_->callUserFunction(result, error, StrStoreW(kEventName), first_, 0);
        value = readBack(symbols, u"attvalue");
        quote = readBack(symbols, u"quotechar");
    }

private:
    // A string's text, or a number's; the empty text for anything else.
    static std::u16string readBack(SymbolValueStoreW &symbols, std::u16string_view name)
    {
        SymbolRecord *record = symbols.find(name);
        if (!record)
            return {};
        VariableStore &value = record->value;
        if (value.isString())
            return value.stringSlot() ? value.stringSlot()->toU16() : std::u16string();
        const StrStoreW *number = value.getNumberText();
        return number ? number->toU16() : std::u16string();
    }

    std::unique_ptr<InterpreterW> interpreter_;
    int32_t first_ = -1;
};

// Walks the whole text once as a state machine. The source text is never edited: output_ receives
// the stretches between values as they stand and each value in its new form, with segmentStart_
// marking what is not yet copied. Each step must either move pos_ forward or set stopped_, or
// run() would not end.
class QuoteScanner {
public:
    QuoteScanner(std::u16string text, QuoteEvent &event) : text_(std::move(text)), event_(event) {}

    void run()
    {
        while (pos_ < text_.size() && !stopped_)
            step();
        // Whatever follows the last rewritten value is copied here, also after an early stop; with
        // no value rewritten that is the whole text.
        output_.append(text_, segmentStart_);
    }

    const std::u16string &output() const noexcept { return output_; }
    int32_t changed() const noexcept { return changed_; }

private:
    // Past the end this gives zero, which matches none of the characters tested for, so looking
    // ahead needs no length check.
    char16_t at(size_t i) const noexcept { return i < text_.size() ? text_[i] : char16_t(0); }
    size_t skipSpace(size_t i) const noexcept
    {
        while (i < text_.size() && cc::isSpace(text_[i]))
            ++i;
        return i;
    }
    bool namedAt(size_t i, std::u16string_view name) const noexcept
    {
        // The start is limited to the text's length because substr throws when it lies beyond the
        // end.
        return cc::startsWithNoCase(std::u16string_view(text_).substr(i < text_.size() ? i : text_.size()), name);
    }

    // The order of the tests ranks the states. Raw text comes first, so comment and block marks in
    // a script mean nothing there. A server block comes before the tag, and inTag_ stays set while
    // the block is passed over, so after its end the scan goes on inside the same tag.
    void step()
    {
        const char16_t c = text_[pos_];
        const char16_t next = at(pos_ + 1);
        if (inRawText_) {
            if (c == u'<') {
                size_t i = skipSpace(pos_ + 1);
                if (at(i) == u'/') {
                    i = skipSpace(i + 1);
                    // White space may stand on either side of the slash, and the name is compared
                    // without regard to case. inTag_ was cleared when the element's start tag
                    // closed, so the rest of the end tag passes as plain text.
                    if (namedAt(i, rawName_)) {
                        inRawText_ = false;
                        pos_ = i + rawName_.size();
                        return;
                    }
                }
            }
            ++pos_;
        } else if (inServerBlock_) {
            if (c == marker_ && next == u'>') {
                inServerBlock_ = false;
                pos_ += 2;
            } else {
                ++pos_;
            }
        } else if (inComment_) {
            if (c == u'-' && next == u'-') {
                // White space is allowed between the two hyphens and the ">". With three hyphens
                // before the ">", the first pair is followed by a hyphen and fails; one unit later
                // the second pair matches and the comment ends.
                const size_t close = skipSpace(pos_ + 2);
                if (at(close) == u'>') {
                    inComment_ = false;
                    pos_ = close + 1;
                    return;
                }
            }
            ++pos_;
        } else if (inDeclaration_) {
            if (c == u'>')
                inDeclaration_ = false;
            ++pos_;
        } else if (inTag_) {
            if (c == u'<' && (next == u'?' || next == u'%')) {
                enterServerBlock(next);
            } else if (c == u'>') {
                inTag_ = false;
                // Raw text begins only when the start tag closes, so the attributes of the script
                // or style tag itself still get their quotes.
                if (rawPending_) {
                    rawPending_ = false;
                    inRawText_ = true;
                }
                ++pos_;
            } else if (c == u'=') {
                attributeValue();
            } else {
                ++pos_;
            }
        } else if (c == u'<') {
            // This test must stay ahead of the one for declarations, which begin with the same two
            // characters; a comment taken for a declaration would end at its first ">".
            if (next == u'!' && at(pos_ + 2) == u'-' && at(pos_ + 3) == u'-') {
                inComment_ = true;
                pos_ += 4;
            } else if (next == u'?' || next == u'%') {
                enterServerBlock(next);
            } else if (next == u'!') {
                inDeclaration_ = true;
                pos_ += 2;
            } else {
                inTag_ = true;
                const size_t name = skipSpace(pos_ + 1);
                rawPending_ = false;
                for (const std::u16string_view raw : {std::u16string_view(u"script"), std::u16string_view(u"style")})
                    if (namedAt(name, raw)) {
                        // The view refers to a string literal, so it stays valid after the loop
                        // and its list are gone.
                        rawName_ = raw;
                        rawPending_ = true;
                        pos_ = name + raw.size();
                        return;
                    }
                ++pos_;
            }
        } else {
            ++pos_;
        }
    }

    void enterServerBlock(char16_t marker)
    {
        inServerBlock_ = true;
        marker_ = marker;
        pos_ += 2;
    }

    // At an "=" inside a tag.
    void attributeValue()
    {
        const size_t start = skipSpace(pos_ + 1);
        if (start >= text_.size()) {
            stopped_ = true;
            return;
        }
        std::u16string value, quote, oldForm;
        size_t end = 0;
        const char16_t first = text_[start];
        if (first == u'"' || first == u'\'') {
            const size_t close = text_.find(first, start + 1);
            if (close == std::u16string::npos) {
                // An unclosed value: the rest of the document stays as it is.
                stopped_ = true;
                return;
            }
            value = text_.substr(start + 1, close - start - 1);
            quote.assign(1, first);
            oldForm = text_.substr(start, close + 1 - start);
            end = close + 1;
        } else {
            end = start;
            // A ">" right after the "=" gives an empty value, which still gets its two quotes.
            while (end < text_.size() && !cc::isSpace(text_[end]) && text_[end] != u'>')
                ++end;
            // "/>" closes the tag; it is no part of the value.
            if (end > start && text_[end - 1] == u'/' && at(skipSpace(end)) == u'>')
                --end;
            value = text_.substr(start, end - start);
            quote = value.find(u'"') != std::u16string::npos ? u"'" : u"\"";
            oldForm = value;
        }
        // The copy runs through the "=" but leaves out white space after it. In "<td width=50>"
        // the "=" is at index 9, so ten units are copied, then the quoted 50 is added, and
        // segmentStart_ and pos_ become 12, at the ">".
        output_.append(text_, segmentStart_, pos_ + 1 - segmentStart_);
        event_.run(value, quote);
        const std::u16string newForm = quote + value + quote;
        // The forms are compared with their quotes, so a value that already had quotes counts only
        // when the event changed it or its quote.
        if (newForm != oldForm)
            ++changed_;
        output_ += newForm;
        // The scan goes on behind the value, so a "=" or ">" within quotes is not taken for part
        // of the tag's structure.
        segmentStart_ = end;
        pos_ = end;
    }

    std::u16string text_;
    QuoteEvent &event_;
    std::u16string output_;
    size_t pos_ = 0;
    size_t segmentStart_ = 0;
    bool stopped_ = false;
    bool inTag_ = false;
    bool rawPending_ = false;
    bool inRawText_ = false;
    std::u16string_view rawName_;
    bool inComment_ = false;
    bool inDeclaration_ = false;
    bool inServerBlock_ = false;
    char16_t marker_ = 0;
    int32_t changed_ = 0;
};

} // namespace

int32_t runQuoteAttributeValuesTool(const ToolJobContext &context)
{
    if (!context.job || !context.result)
        return -1;
    QuoteEvent event(context.args ? context.args->config : nullptr);
    StrStoreW text;
    context.job->document.getText(text, 0);
    text << u"\n";
    QuoteScanner scanner(text.toU16(), event);
    scanner.run();
    ResultClass &result = *context.result;
    result.reportLines.addText(scanner.output(), 0);
    result.counters[0] = scanner.changed();
    if (scanner.changed() == 0)
        result.setFlag(VTL_RF_FLAGS, VTL_RESULT_UNCHANGED, 1);
    return 0;
}

} // namespace vtl
