// The markup checks without an engine: a MarkupChecker whose host members are answered here. What
// the checks post (through the catalogues or the post core) is kept in order, and so is every
// other call on the host that a user would see the effect of (the closing steps of a document,
// the events, the option and flag changes). The document, the options, the interpreter, the
// tokenizer and the variables are the host's own, set by a test.
#pragma once

#include "core/IntStoreW.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/html/HtmlTokenizer.h"
#include "engine/markup/MarkupChecker.h"
#include "engine/reports/WordReports.h"
#include "language/InterpreterW.h"
#include "language/VariableStore.h"
#include "messages/MsgArgs.h"
#include "options/OptionSet.h"
#include "platform/files/FileStoreW.h"

#include "support/TestUtil.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace vtl::test {

namespace markuphost {

// Constructed before the checker, which keeps a reference to the engine's state word.
struct StateWord {
    uint32_t word = 0;
};

// The tokenizer is only read for its line and written for its scan mode here; it reads nothing.
struct SilentTokenizerHost final : HtmlTokenizerHost {
    void postScanError(int32_t, const LocationRecord &) override {}
    void postScanMessage(int32_t, const LocationRecord &) override {}
    void postScanWarning(int32_t, LocationRecord *) override {}
    void postScanText(int32_t, const StrStoreW &, const LocationRecord &) override {}
    bool commentWarningsOn() override { return false; }
    void reportUnescapedGreaterThan(const LocationRecord &) override {}
    const char16_t *checkCharReferenceInText(const char16_t *, const char16_t *ampersand) override { return ampersand; }
    void notePhpCode(const char16_t *) override {}
    CdataParent openCdataAt(const LocationRecord &) override { return CdataParent::None; }
    bool isConfiguredTag(std::u16string_view) override { return false; }
    bool isConfiguredAttribute(std::u16string_view) override { return false; }
    bool isConfiguredValueWord(std::u16string_view) override { return false; }
};

} // namespace markuphost

class RecordingMarkupHost final : private markuphost::StateWord, public MarkupChecker {
public:
    // A finding as it reached the host: through a catalogue ('E' error, 'W' warning, 'M' message,
    // 'P' program message; number is the catalogue number) or the post core ('F'; number is the
    // message ID).
    struct Finding {
        char via = 0;
        int32_t number = 0;
        uint32_t type = 0;
        int32_t category = 0;
        std::string text;
        std::string str2;
        int32_t int1 = 0;
        LocationRecord at;
    };

    // The document starts cleared, as a job's does: a store never cleared has its read cursor
    // before the first line, and the tokenizer reads none of it.
    RecordingMarkupHost() : MarkupChecker(nullptr, word) { document.clear(0); }

    // --- What a test sets
    // Mutable: the host hands them out from its const members, as the engine does its own.
    mutable FileStoreW document;
    mutable OptionSet options;
    mutable InterpreterW interpreter;
    // Null: the job has no interpreter yet.
    bool withInterpreter = true;
    std::map<std::u16string, VariableStore, std::less<>> variables;
    // The configuration's user functions, run by name.
    std::map<std::u16string, std::function<void()>, std::less<>> userFunctions;
    bool checkNumberClear = true;
    bool limitReached = false;
    bool polyglot = false;
    uint32_t engineFlags = 0;
    // The engine-wide switch of extra message IDs.
    bool extraMessageIds = false;
    int32_t jobFlagsWord = 0;
    uint32_t jobFlagsBits = 0;

    void setLines(std::initializer_list<std::u16string_view> lines)
    {
        for (std::u16string_view line : lines)
            document.addText(line, 0);
    }
    // Has the host's tokenizer read the document up to that line (1-based), as the engine's loop
    // would before the checks of a token on it.
    void readToLine(int32_t line)
    {
        tokenizer.reset(&document, HtmlScanMode{});
        HtmlScanToken scanned;
        while (tokenizer.line().lineNum < line && tokenizer.next(scanned)) {
        }
    }
    // Makes text (a markup token without its "<" and ">") the token being processed, its first
    // character at line and column, as the tokenizer locates it.
    void setMarkup(std::u16string_view text, int32_t line = 1, int32_t column = 2)
    {
        token->text.clear(true);
        token->text.appendWithLocation(text.data(), text.data() + text.size() - 1, LocationRecord(-1, line, column));
        token->markupCursor = token->text.getString();
    }
    // Sets an option's answer without recording a call of the checks.
    void switchOption(OptionFlag flag, bool on)
    {
        uint32_t *w = options.maskWord(flag.group, flag.mask);
        if (w)
            *w = on ? (*w | flag.mask) : (*w & ~flag.mask);
    }
    uint32_t &stateWord() { return word; }

    // --- What the checks did
    std::vector<Finding> findings;
    // Every call a test may order, findings included ("F 2014011400", "E 73", "P 207").
    std::vector<std::string> calls;
    std::map<int32_t, int32_t> counters;
    // The texts handed to the spelling pass.
    std::vector<std::string> spelledTexts;
    ErrorStoreW programErrors;
    StrStoreW lastErrorText;

    std::string callList() const
    {
        std::string out;
        for (const std::string &c : calls)
            out += (out.empty() ? "" : ", ") + c;
        return out;
    }

    // --- MarkupHost: posting
    void printMessage(MsgArgs &args) override
    {
        entry('M', args.number, 0, args.str1, args.str2, args.int1, args.location);
    }
    void printError(MsgArgs &args) override
    {
        entry('E', args.number, 0, args.str1, args.str2, args.int1, args.location);
    }
    void printErrorSimple(int32_t number, LocationRecord *location, const char16_t *str1, const char16_t *str2,
                          int32_t int1, int32_t, const char16_t *) override
    {
        entry('E', number, 0, str1, str2, int1, location);
    }
    void printWarning(uint8_t, int32_t number, LocationRecord *location, const char16_t *str1, const char16_t *str2,
                      int32_t int1, int32_t) override
    {
        entry('W', number, 0, str1, str2, int1, location);
    }
    void printProgramMessage(int32_t number, const char16_t *text, int32_t) override
    {
        entry('P', number, 0, text, nullptr, 0, nullptr);
    }
    int32_t postMessage(ErrorStoreW *, uint32_t options, int32_t msgId, uint32_t typeBits, std::u16string_view,
                        const StrStoreW &text, const LocationRecord *location) override
    {
        return addMessage(options, msgId, typeBits, 0, text, location);
    }
    int32_t addMessage(uint32_t, int32_t msgId, uint32_t typeBits, int32_t category, const StrStoreW &text,
                       const LocationRecord *location) override
    {
        findings.push_back({'F', msgId, typeBits, category, u8(text), "", 0, location ? *location : LocationRecord()});
        calls.push_back("F " + std::to_string(msgId));
        return 0;
    }
    int32_t addMessageNamedCat(uint32_t options, int32_t msgId, uint32_t typeBits, const StrStoreW &text,
                               const LocationRecord *location) override
    {
        return addMessage(options, msgId, typeBits, 0, text, location);
    }
    int32_t msgIdIfEnabled(int32_t msgId) const override { return extraMessageIds ? msgId : -1; }
    bool isCheckNumberClear() const override { return checkNumberClear; }
    bool messageLimitReached() const override { return limitReached; }
    MsgStoreW *store() const noexcept override { return nullptr; }
    ResultClass *resultObject() const override { return nullptr; }
    int32_t &resultCounter(int32_t index) override { return counters[index]; }
    int32_t documentCounter(int32_t index) const override
    {
        const auto found = counters.find(index);
        return found == counters.end() ? 0 : found->second;
    }
    uint32_t engineFlagsWord() const override { return engineFlags; }

    // --- The interpreter, its variables and the configuration's programs
    InterpreterW *interpreterObject() const override { return withInterpreter ? &interpreter : nullptr; }
    ErrorStoreW &programErrorStore() override { return programErrors; }
    StrStoreW &errorText() override { return lastErrorText; }
    VariableStore *findVariable(std::u16string_view name) override
    {
        const auto found = variables.find(name);
        return found == variables.end() ? nullptr : &found->second;
    }
    VariableStore *findOrAddVariable(std::u16string_view name) override { return &variables[std::u16string(name)]; }
    const StrStoreW *variableText(std::u16string_view name) override
    {
        VariableStore *variable = findVariable(name);
        return variable && variable->isString() ? variable->stringSlot() : nullptr;
    }
    void setStringVariable(std::u16string_view name, std::u16string_view text) override
    {
        variables[std::u16string(name)].setString(text);
    }
    int32_t findUserFunction(std::u16string_view name) const override
    {
        const auto found = userFunctions.find(name);
        return found == userFunctions.end() ? -1 : static_cast<int32_t>(std::distance(userFunctions.begin(), found));
    }
    void runUserFunction(ErrorStoreW *, const StrStoreW &name, int32_t, int) override
    {
        calls.push_back("run " + u8(name));
        const auto found = userFunctions.find(name.view());
        if (found != userFunctions.end())
            found->second();
    }
    void callEvent(const char16_t *name, uint32_t) override
    {
        calls.push_back("event " + u8(std::u16string_view(name)));
        const auto found = userFunctions.find(std::u16string_view(name));
        if (found != userFunctions.end())
            found->second();
    }
    int32_t lookUpHook(EventHookSlot &slot) override
    {
        slot.index = findUserFunction(slot.name);
        return slot.index;
    }
    const QzProgramStore *buildProgram(int) override { return nullptr; }
    int32_t findTagIndex(std::u16string_view) override { return -1; }
    void getValueString(StrStoreW &out, int32_t number) override
    {
        out = StrStoreW(u"[value ");
        out << number << u"]";
    }

    // --- Options, flags and the job
    bool option(OptionFlag flag) const override { return options.isSet(flag); }
    void setOption(OptionFlag flag, bool on) override
    {
        calls.push_back("option " + std::to_string(flag.group) + "/" + std::to_string(flag.mask) +
                        (on ? " on" : " off"));
        switchOption(flag, on);
    }
    OptionSet *validatorObject() const override { return &options; }
    bool jobFlag(int32_t wordId, uint32_t mask) const override
    {
        return wordId == jobFlagsWord && (jobFlagsBits & mask);
    }
    FileStoreW *jobDocument() const override { return &document; }
    int32_t documentLineCount() const override { return document.getLineCount(); }
    std::optional<std::u16string_view> documentLine(int32_t index) const override
    {
        if (index < 0 || index >= document.getLineCount())
            return std::nullopt;
        return document.getLineView(index);
    }
    bool hasHttpHeaders() const override { return false; }
    void setPolyglotFlag(bool on) override
    {
        polyglot = on;
        calls.push_back(on ? "polyglot on" : "polyglot off");
    }
    void setXhtmlFlag(bool on) override { calls.push_back(on ? "xhtml on" : "xhtml off"); }
    bool isPolyglotDocument() const override { return polyglot; }
    uint32_t docTypeFlags() const override { return docTypeFlagsWord; }
    uint32_t engineState() const override { return word; }
    void setEngineStateBits(uint32_t bits) override { word |= bits; }

    // --- The token, the tokenizer, the tree and the configuration
    HtmlTokenClass *currentToken() const override { return token.get(); }
    HtmlTokenClass &tokenRecord() const override { return *token; }
    const LocationRecord &currentLocationRecord() const override { return tokenLocation; }
    HtmlTokenizer &htmlTokenizer() override { return tokenizer; }
    TokenRecordHost *tokenOwner() override { return nullptr; }
    CfgStore *configurationStore() const override { return cfg; }
    bool dispatchToken(bool &) override { return false; }
    bool looksLikeAttributeStart(const char16_t *, const char16_t *, const char16_t **) override { return false; }

    // --- The attribute checks of a start tag
    IntStoreW &attributeWorkIdList() override { return attributeWorkIds; }
    void matchAttributeDefinitions() override { calls.push_back("matchAttributeDefinitions"); }
    void checkAttributeList() override { calls.push_back("checkAttributeList"); }
    void attributeNameLocation(AttNodeClass &, LocationRecord &out) override { out = LocationRecord(); }
    void runItemMessagePrograms(int, int32_t, int, const IntStoreW &, IntStoreW *) override {}
    VariableStore &usedClassNameSet() override { return usedClassNames; }

    // --- Spelling and the document's closing steps
    DocumentWordsStore &documentWords() override { return words; }
    int32_t spellCheckText(const StrStoreW &text, uint32_t mode) override
    {
        spelledTexts.push_back(u8(text));
        calls.push_back("spell " + std::to_string(mode));
        return 0;
    }
    void checkParsedStyles() override { calls.push_back("checkParsedStyles"); }
    void reportMisspelledWords() override { calls.push_back("reportMisspelledWords"); }
    void reportRepeatedWords() override { calls.push_back("reportRepeatedWords"); }
    void reportKeywordDensity() override { calls.push_back("reportKeywordDensity"); }
    void printValidationSummary(uint32_t summaryFlags) override
    {
        calls.push_back("printValidationSummary " + std::to_string(summaryFlags));
    }
    void startEndOfDocumentCheckers() override { calls.push_back("startEndOfDocumentCheckers"); }

private:
    void entry(char via, int32_t number, uint32_t type, const char16_t *str1, const char16_t *str2, int32_t int1,
               const LocationRecord *location)
    {
        findings.push_back({via, number, type, 0, str1 ? u8(std::u16string_view(str1)) : "",
                            str2 ? u8(std::u16string_view(str2)) : "", int1, location ? *location : LocationRecord()});
        calls.push_back(std::string(1, via) + " " + std::to_string(number));
    }

    markuphost::SilentTokenizerHost tokenizerHost;
    HtmlTokenizer tokenizer{tokenizerHost};
    IntStoreW attributeWorkIds;
    VariableStore usedClassNames;
    DocumentWordsStore words;
};

} // namespace vtl::test
