// The engine of one checking job: it carries the job's arguments, its own working copy of the
// options, the configuration in use, the rule-language interpreter and the document-wide state of
// the check, decides the kind of the document, and runs the checker of that kind between a common
// set-up and finish. The result handle that the job runner gives the host owns it.
//
// It is the engine of the message store and the catalogues (CatalogueEngine), answers the
// interpreter's questions (InterpreterEngine) and is the host of its CSS checker (StyleCheckHost)
// and of its reports (ReportHost).
#pragma once

#include "core/ErrorStoreW.h"
#include "core/IntStoreW.h"
#include "core/PointerArrayManagerT.h"
#include "core/StrStoreEx.h"
#include "core/StrStoreW.h"
#include "core/TextArena.h"
#include "core/StringArrayStore.h"
#include "engine/base/CheckView.h"
#include "engine/base/DocTypeFlags.h"
#include "engine/base/ElementKinds.h"
#include "engine/base/EngineFlags.h"
#include "engine/documents/DocumentHost.h"
#include "engine/documents/ExternalCheckers.h"
#include "engine/html/HtmlScanState.h"
#include "engine/html/HtmlTokenizer.h"
#include "engine/base/JobClass.h"
#include "engine/base/LinkRecords.h"
#include "engine/base/LinkTargetIndex.h"
#include "engine/base/StructureStoreW.h"
#include "engine/base/StyleCheckHost.h"
#include "engine/attributes/AttributeChecker.h"
#include "engine/attributes/AttributeHost.h"
#include "engine/documents/StyleSheetChecker.h"
#include "engine/markup/MarkupChecker.h"
#include "engine/reports/DocumentReports.h"
#include "engine/reports/ReportHost.h"
#include "language/ArrayTextIndex.h"
#include "language/InterpreterEngine.h"
#include "language/VariableStore.h"
#include "messages/CatalogueEngine.h"
#include "messages/MsgStoreW.h"
#include "options/OptionFlags.h"
#include "platform/text/CharacterReferences.h"
#include "platform/spelling/SpellingService.h"
#include "platform/url/UrlStoreW.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vtl {

class AttNodeClass;
class CfgStore;
class OptionSet;
class HtmlTokenClass;
class InterpreterW;
class QzNodeClassW;
class QzProgramStore;
class StructureStoreW;
class StyleObject;
class StyleTokenW;
struct AttributeSetSummary;
struct TagAttributeSet;
class TagStoreW;
class TooManyTagDis_Exception;
class VariableStringSet;
struct NameValueRecordW;

// The vendor-prefixed names met in a document, by vendor row (0 to 11) and kind (0 to 4).
class VendorPrefixStoreW {
public:
    static constexpr int kRows = 12;
    static constexpr int kKinds = 5;

    // Records the name; true when recorded and vendor-prefixed names are accepted silently.
    bool addName(const StrStoreW &name, int kind);
    int countNames(int kind) const;
    void getNames(StringArrayStore &out, int kind) const;
    void clear() noexcept;

    std::array<std::unique_ptr<StringArrayStore>, kRows * kKinds> lists;
    class ValEngineClass *engine = nullptr;
};

// A text pointer that may own its text; releasing it keeps the text alive for its new owner.
class OwnedStrPtr {
public:
    OwnedStrPtr() = default;
    OwnedStrPtr(StrStoreW *text, bool owns) noexcept : text_(text), owns_(owns) {}
    OwnedStrPtr(const OwnedStrPtr &) = delete;
    OwnedStrPtr &operator=(const OwnedStrPtr &) = delete;
    ~OwnedStrPtr()
    {
        if (owns_)
            delete text_;
    }
    StrStoreW *get() const noexcept { return text_; }
    bool owns() const noexcept { return owns_; }
    StrStoreW *release() noexcept
    {
        owns_ = false;
        return text_;
    }

private:
    StrStoreW *text_ = nullptr;
    bool owns_ = false;
};

class ValEngineClass final : public CatalogueEngine,
                             public InterpreterEngine,
                             public TokenRecordHost,
                             public MarkupChecker,
                             public StyleCheckHost,
                             public AttributeHost,
                             public ReportHost,
                             public DocumentHost,
                             private HtmlTokenizerHost {
public:
    using TooManyTagDis_Exception = vtl::TooManyTagDis_Exception;
    // Initialize flags.
    static constexpr int kPerJobReset = 0x1;
    static constexpr int kKeywordLists = 0x4;
    // The message-export CSV header line.
    static constexpr char16_t kCsvHeader[] = u"linenum,charnum,charlength,type,group,category,msgid,msgtext";

    ValEngineClass();
    ~ValEngineClass() override;

    // --- Life cycle (ValEngineClass.cpp)
    // 0, or -1 the result could not be started, -2 no validator or result, -5 no working
    // options handle, -6 no job.
    int Initialize(int flags);
    int run();
    void afterRun();

    // --- Document kind and set-up (ValEngineClass_kind.cpp)
    void readContentTypeHeaders();
    void detectDocumentKind(const StrStoreW &extension);
    void fireStartValidation();
    void checkContentTypeHeader();
    bool abortIfHtmlServedAsOtherType(const StrStoreW &mediaType);

    // --- Dispatch, set-up, HTTP stage and finish (ValEngineClass_validate.cpp)
    int validate();
    int setUpValidation();
    // The byte sequences of the document that are not UTF-8, each an error at its place.
    void reportMalformedBytes();
    void runHttpStage();
    void finishValidation();
    // True when the engine's own checks can handle the document's DOCTYPE and XML declaration.
    bool isDocTypeSupported();
    void prepareSpelling();
    // Waits for the external checkers' threads and imports their reports; once per engine.
    void joinExternalCheckers();

    // --- Events (ValEngineClass_hooks.cpp)
    void runUserFunction(ErrorStoreW *errorObject, const StrStoreW &name, int32_t startIndex, int flags) override;
    // Calls an event directly through the interpreter (call flags 1: quiet); error 460 on failure.
    void callEvent(const char16_t *name, uint32_t callFlags = 0x1);
    void setEventContext(int32_t context) noexcept { eventContext = context; }
    int32_t lookUpHook(EventHookSlot &slot);

    // --- Services (ValEngineClass_services.cpp)
    // The node number of the attribute that a rule-language value names or numbers; 0 for none.
    static int32_t resolveAttIndexArg(const InterpreterEngine &tag, const VariableStore &value);
    // Flag kLastChild: the current node's last child.
    QzNodeClassW *getStructureNode(uint32_t flags) const;
    static constexpr uint32_t kLastChild = CheckView::kLastChild;
    int32_t msgIdIfEnabled(int32_t msgId) const;

    // --- The element tree (ValEngineClass_services.cpp)
    // The result's element tree; null before the result has made one.
    StructureStoreW *structure() const override { return MarkupChecker::structure(); }
    std::unique_ptr<ResultElementTree> makeElementTree() override;

    // --- Other document kinds (ValEngineClass_validate.cpp)
    void checkJavaScriptDocument();
    void checkCssDocument();

    // --- The links table and the job's dictionary list, kept by the reports
    int addLink(AddLinkArgsClass &args) override { return reports.addLink(args); }
    int addLinkValue(AddLinkArgsClass &args) { return reports.addLinkValue(args); }
    LinksTableClass *linksColumns() { return reports.linksColumns(); }
    StringArrayStore *linkCheckTagList(bool create) override
    {
        if (!linkCheckTags && create)
            linkCheckTags = std::make_unique<StringArrayStore>();
        return linkCheckTags.get();
    }
    void resetSpellDictionaries() { reports.resetSpellDictionaries(); }
    bool addSpellDictionary(std::u16string_view name) { return reports.addSpellDictionary(name); }
    void restoreEnglishSpellDictionaries() { reports.restoreEnglishSpellDictionaries(); }

    // --- References without a target and document-end notes (AttributeChecker_idrefs.cpp,
    // DocumentReports_endnotes.cpp)
    // The attribute checks' part does the checks of references.
    void checkIdReferences() override { attributeChecks.checkIdReferences(); }
    void checkMapReferences() override { attributeChecks.checkMapReferences(); }
    // True when the text passed as a JSON document (or was not checked).
    bool checkEmbeddedJSON(StrStoreEx &text) override;
    void addIdReference(NameValueRecordW &record) override { attributeChecks.addIdReference(record); }
    QzNodeClassW *lastAddedElementNode() const override
    {
        const StructureStoreW *tree = structure();
        return tree ? tree->lastElement : nullptr;
    }
    // An engine value by number (getValueInt); 0 without an interpreter.
    int32_t engineValue(int32_t number) override { return readEngineValue(interpreter.get(), number); }
    // The type selectors (0), classes (1) and ids (2) that the document's inline CSS declares;
    // null when there are none. Where the rule declaring a name stands; false when unknown.
    const VariableStringSet *declaredInlineCssNames(int kind) const;
    bool declaredInlineCssLocation(int kind, std::u16string_view name, LocationRecord &out) const;

    // --- The HTML tokenizer's calls (engine/html/HtmlTokenizer.h) and the engine's answers to it
    // (ValEngineClass_htmlloop.cpp)
    // The next text run, CDATA section or markup token into the token record; false at the end
    // of the document.
    bool nextHtmlToken();
    // Where the call's markup opened, and the lines it reached, into the engine's fields.
    void takeScanPositions() noexcept;
    // The next call starts at the document's first line.
    void rewindHtmlDocument();
    // Whether the text at p starts an attribute the configuration knows ("name=" and a value).
    bool looksLikeAttributeStart(const char16_t *p, const char16_t *lower, const char16_t **outPos)
    {
        return tokenizer.looksLikeAttributeStart(p, lower, outPos);
    }

    // --- Decoded attribute values, by the attribute checks' part, also for the token record
    int decodeCharRefs(StrStoreEx &source, StrStoreEx &target, UndecodedReferenceList **list, uint32_t options) override
    {
        return attributeChecks.decodeCharRefs(source, target, list, options);
    }
    int decodeCharRefsPlain(const StrStoreW &source, StrStoreW &target, UndecodedReferenceList **list,
                            uint8_t *outFlags, uint32_t options, StrStoreEx *locations = nullptr) override
    {
        return attributeChecks.decodeCharRefsPlain(source, target, list, outFlags, options, locations);
    }
    int decodeCharRefsInPlace(StrStoreW &text, uint32_t options) override
    {
        return attributeChecks.decodeCharRefsInPlace(text, options);
    }
    uint32_t valueDecodingRules() const override
    {
        return (xhtml || xmlMode || documentCounter(5) >= 1 ? decodeopt::kRefuseCapitalX : 0) |
               (xmlMode ? decodeopt::kXmlNamesOnly : 0);
    }
    bool holdsServerSidePlaceholder(const StrStoreW &value) const override
    {
        return serverSidePlaceholderCount > 0 && hasServerSidePlaceholder(&value, 1);
    }
    void stopReading() override { stateWord |= enginestate::kStop; }
    const StructureStoreW *elementTree() const override { return MarkupChecker::structure(); }

    // --- Server-side placeholders, answered by the markup checks for the CSS checker and the reports
    PlaceholderSet enabledPlaceholders() const override { return MarkupChecker::enabledPlaceholders(); }
    bool hasServerSidePlaceholder(const StrStoreW *text, int mode) const override
    {
        return MarkupChecker::hasServerSidePlaceholder(text, mode);
    }

    // --- Character references, checked by the markup checks (MarkupChecker_charrefs.cpp,
    // _entitynames.cpp) for the tokenizer, the attribute checks and the catalogues.
    const char16_t *checkCharReferenceInText(const char16_t *lineStart, const char16_t *ampersand) override
    {
        return MarkupChecker::checkCharReferenceInText(lineStart, ampersand);
    }
    bool fillAttValueCharRefMessage(MsgClass &record, int32_t &msgId, const LocationRecord *location,
                                    const char16_t *attributeName, const char16_t *reference, StrStoreW &text) override
    {
        return MarkupChecker::fillAttValueCharRefMessage(record, msgId, location, attributeName, reference, text);
    }
    bool isKnownEntityName(std::u16string_view name) override { return MarkupChecker::isKnownEntityName(name); }
    bool isLiteralAmpersand(const char16_t *ampersand, const char16_t **end) const override
    {
        return MarkupChecker::isLiteralAmpersand(ampersand, end);
    }
    bool isCategoryAlwaysOn(int32_t categoryId, const char16_t *itemName, int warningMode) override
    {
        return MarkupChecker::isCategoryAlwaysOn(categoryId, itemName, warningMode);
    }

    // --- Posting
    // A finding through the post core; the post core's result.
    int32_t postMessage(ErrorStoreW *status, uint32_t options, int32_t msgId, uint32_t typeBits,
                        std::u16string_view category, const StrStoreW &text, const LocationRecord *location);
    int32_t addMessageNamedCat(uint32_t options, int32_t msgId, uint32_t typeBits, const StrStoreW &text,
                               const LocationRecord *location = nullptr) override;
    // The document readers' findings: through the post core, reporting into programError
    // unless they carry a status of their own.
    FindingSink &findings() override { return readerFindings; }
    class ReaderFindingSink final : public FindingSink {
    public:
        explicit ReaderFindingSink(ValEngineClass &owner) noexcept : engine(owner) {}
        int32_t post(const Finding &finding) override;

    private:
        ValEngineClass &engine;
    };
    ReaderFindingSink readerFindings{*this};
    // The part of the document a record marks (its length from its column on its line); empty
    // without a column, a length or such a line.
    void sourceHighlight(const MsgClass &record, StrStoreW &out) const;
    // An invalid CSS property value: the onCSSInvalidValueMessage event may change or cancel
    // the finding. Flag 0x1 builds the text from the value token; 0x2 goes to the text builder.
    void printCSSInvalidValueMessage(const LocationRecord *location, StyleObject *declaration, int32_t msgId,
                                     const char16_t *text, const StyleTokenW *valueToken, uint32_t flags);
    // What the invalid-value message needs of the style-sheet checker.
    bool checkVarAndEnv(StyleObject &declaration);
    // Writes the text for an invalid value; result bit 0x1: the text is complete.
    uint32_t formatInvalidValueMessage(StyleObject &declaration, StrStoreW &out, const StyleTokenW &valueToken,
                                       uint32_t flags);
    std::u16string_view declarationPropertyName(const StyleObject &declaration) const;
    std::u16string_view declarationValueText(const StyleObject &declaration) const;
    std::u16string_view styleTokenText(const StyleTokenW &token) const;

    // --- The style-sheet checker (ValEngineClass_styles.cpp)
    // The engine's one checker, made with it through the installed CSS service.
    StyleSheetChecker &styleChecker() noexcept { return *styleCheckerObject; }
    const StyleSheetChecker &styleChecker() const noexcept { return *styleCheckerObject; }
    uint32_t declarationContextFlags(const StyleObject &declaration) override;
    uint32_t declarationFlags2(const StyleObject &declaration) override;
    int32_t declarationPropertyId(const StyleObject &declaration) override;
    // The help of the configuration's CSS reference for the declaration's value; mode: the
    // reference's help options (2 the syntax part, 16 and 80 the full text).
    void getValueHelpText(StrStoreW &out, const StyleObject &declaration, int mode) override;
    // When the text before a ':' in value is a known property name, the hint that the previous
    // declaration may miss its semicolon.
    bool addMissingSemicolonHint(StrStoreW &text, const char16_t *value) override;

    // --- The checkers of each document kind, the style-sheet and outside checkers, the closing steps
    // Marks the result: no checker read the document (and the summary congratulates no one).
    void noCheckerRead();
    bool noCheckerReadDocument = false;
    // The HTML main loop; 0, or a negative code.
    int32_t validateHtml();
    // The link-extraction (mode 1) and spell-check (mode 3) pass.
    int32_t go_LinkOrSpellCheckHTMLAux(int mode);
    void attachStyleLists();
    void checkStyleSheet();
    void checkInlineStyleAttribute(uint32_t flags);
    // The current tag's style attribute (checked first, once per tag) declares the property,
    // ignoring case.
    bool inlineStyleDeclares(std::u16string_view property);
    // The CSS checker's colour tests of a text: 0x4 the arguments of an rgb() function, 0x20
    // any CSS colour value.
    bool styleColourTest(const StrStoreW &text, int32_t form);
    // A style element's text as a style sheet (rule sets, not bare declarations); ampRuntime:
    // the amp-runtime style element of an AMP HTML document.
    void parseStyleElement(StrStoreEx &styles, bool ampRuntime);
    void startPhpSyntaxCheck();
    void startHtmlTidyCheck();
    void startJavaScriptLinters();
    void importJSHintMessages();
    void importJSLintMessages();
    void importPhpSyntaxMessages();
    void importHtmlTidyMessages();
    void printValidationSummary(uint32_t summaryFlags) override { reports.printValidationSummary(summaryFlags); }
    void runCompiledCheck(int32_t number) override { MarkupChecker::runCompiledCheck(number); }
    void reportMisspelledWords() { reports.reportMisspelledWords(); }
    void reportRepeatedWords() { reports.reportRepeatedWords(); }
    // The links of the current start tag, in the link-extraction and spell-check pass.
    void extractLinksFromStartTag();
    // The url() links of a style attribute's value (decoded, locations kept).
    void collectUrlLinks(const StrStoreEx &styleValue);
    // An element that saved an ignore-words list has closed: that list becomes current again.
    void restoreSpellIgnoreWords(int32_t savedIndex) { reports.restoreSpellIgnoreWords(savedIndex); }
    // The configuration's program of a kind, built on first use; null when it has none.
    const QzProgramStore *buildProgram(int kind);
    // 21000 (checked by the validator), 21001 (JavaScript), 21002 (CSS) for a media type.
    int32_t mediaTypeClass(int32_t id, const StrStoreW &mediaType) const;

    // === The HTML document, token by token. Four groups, each with its own block of members
    // below.

    // --- Main loop, token dispatch, tag processing, start-tag and attribute programs
    // True when the token was handled; false only when the result carries an error status.
    bool dispatchToken(bool &stop);
    // True when the token was empty markup ("<>", "< >") and is done.
    bool checkEmptyMarkup();
    // One message for a failure while a token was read or handled; checking stops.
    void reportTokenFailure(std::u16string_view failureText);
    void dispatchQuestionMarkup(const char16_t *questionMark);
    void addServerSideBlock();
    // Room in the token text's location list for a tenth of the document's characters.
    void reserveTokenLocations();
    void tagNameLocation(LocationRecord &out) override { MarkupChecker::tagNameLocation(out); }

    // --- End tags and implied tags
    bool inXmlSyntax() const override { return MarkupChecker::inXmlSyntax(); }

    // --- Text, comments, declarations, document end
    // Read without an element tree: where a tag ends the run of text spelled as one word list,
    // and whether the text is code.
    void followSpellingRun(std::u16string_view markup);
    void runNsgmlsCheck();
    // The number of misspelled words found in the text.
    int32_t spellCheckText(const StrStoreW &text, uint32_t mode) override { return reports.spellCheckText(text, mode); }
    void checkParsedStyles();
    // The result's document counter; raises for a result without it (ValEngineClass_services.cpp).
    int32_t &resultCounter(int32_t index) override;
    // The outside checkers of the end of a document, in their order (ValEngineClass_external.cpp).
    void startEndOfDocumentCheckers() override;

    // --- Element and attribute checks

    // --- The attribute list of a start tag: the attribute checks' part (attributeChecks), but
    // for the case of names (MarkupChecker_namecase.cpp)
    // The CSS property reference's answer (vendor prefixes allowed).
    bool isStylePropertyName(std::u16string_view name) const override;
    // Result bits: 1 basic, 2 X11 (CSS3), 8 CSS4 only. Mode: 1 HTML, 2 CSS (neither: classify
    // only), 4 a system colour was found, 8 test for a deprecated system colour.
    void checkColorName(const StrStoreW &name, StrStoreEx *source, const char16_t *at, uint32_t *result,
                        uint32_t mode) override
    {
        attributeChecks.checkColorName(name, source, at, result, mode);
    }
    // The style-sheet checker's verdict on a CSS-typed value: a property's value for a
    // presentation attribute (property given), else a value type (ValEngineClass_styles.cpp).
    bool styleCheckerAcceptsAttributeValue(AttNodeClass &node, int32_t valueType,
                                           std::u16string_view property) override;

    // Services many parts share (ValEngineClass_services.cpp).
    // The repeat counter of a message: the new count.
    int32_t incrementMsgCount(const char16_t *name);
    int32_t incrementMsgCountStr(const StrStoreW &name);
    int32_t incrementMsgCount(std::u16string_view name) override;
    // Gated notes are posted only while this holds.
    bool isCheckNumberClear() const override;
    void appendCheckNumberPrefix(StrStoreW &text) const override;
    bool isHttpsDocument() override;
    // The base URL of the document's relative URL values, kept by the attribute checks' part.
    const UrlStoreW *valueUrlBase() { return attributeChecks.valueUrlBase(); }
    const UrlStoreW *documentAddressBase() { return attributeChecks.documentAddressBase(); }
    void takeBaseElementHref(std::u16string_view href) { attributeChecks.takeBaseElementHref(href); }
    void addInternalErrorMessage(int32_t msgId, const StrStoreW &text);
    void addCssErrorWcagNote(const MsgClass &cssError);
    void noteCssError(const MsgClass &cssError) override;
    // "(with class=..., id=...) ", or empty. Flags: 1 class, 2 id, 4 both.
    StrStoreW &getClassIdText(StrStoreW &out, QzNodeClassW *element, uint32_t flags);
    void appendAttributeText(StrStoreW &text, QzNodeClassW *element, std::u16string_view attributeName);

    // --- Sections, unknown elements, end tags (MarkupChecker_sections.cpp, _unknownelements.cpp,
    // _endtagnames.cpp)
    // The catalogues' questions about elements, answered by the markup checks.
    void checkUnknownElement(const char16_t *name, const LocationRecord *location, uint32_t &postFlags, int32_t msgId,
                             int32_t type, int mode) override
    {
        MarkupChecker::checkUnknownElement(name, location, postFlags, msgId, type, mode);
    }
    bool isValidCustomElementName(std::u16string_view name) override
    {
        return MarkupChecker::isValidCustomElementName(name);
    }
    void checkNamespacePrefix(AttNodeClass &node, bool attribute) override
    {
        MarkupChecker::checkNamespacePrefix(node, attribute);
    }
    // The start tag's attributes onto its node and the note on parsing problems, by the
    // markup checks.
    void copyAttributesToTagNode() override { MarkupChecker::copyAttributesToTagNode(); }
    void addParsingProblemNote(const StrStoreW &text, const LocationRecord *location) override
    {
        MarkupChecker::addParsingProblemNote(text, location);
    }
    // The catalogue's message with these arguments (ValEngineClass_post.cpp).
    void printMessageWithArgs(int32_t number, LocationRecord *location, const char16_t *str1, const char16_t *str2,
                              const char16_t *str3, int32_t int1, MsgClass *record);

    // --- CatalogueEngine and MsgEngineBase
    void printProgramMessage(int32_t number, const char16_t *text, int32_t msgId) override
    {
        reports.printProgramMessage(number, text, msgId);
    }
    int32_t addMessage(uint32_t postOptions, int32_t msgId, uint32_t typeBits, int32_t category, const StrStoreW &text,
                       const LocationRecord *location) override;
    bool hasJob() const override { return jobArgs.job != nullptr; }
    int32_t jobHandle() const override { return jobArgs.job ? jobArgs.jobHandle : -1; }
    bool jobFlag(int32_t word, uint32_t mask) const override;
    const char16_t *jobString(int32_t id) const override;
    int32_t documentLineCount() const override;
    std::optional<std::u16string_view> documentLine(int32_t index) const override;
    int64_t documentTextLength() const override;
    const MsgIdConfig *msgIdConfig() const override { return msgIdConfigSet ? &msgIdEntries : nullptr; }
    int32_t misspelledWordCount() const override { return reports.words.misspelledCount; }
    int32_t repeatedWordCount() const override { return reports.words.repeatedCount; }
    int32_t findUserFunction(std::u16string_view name) const override;
    void runUserFunction(std::u16string_view name, int32_t index, int mode, HookErrorSlot &error) override;
    bool hasMessageIdHooks() const override;
    bool hasMessageIdHook(int32_t id) const override;
    void runMessageIdHook(int32_t id, HookErrorSlot &error) override;
    VariableStore *findOrAddVariable(std::u16string_view name) override;
    VariableStore *findVariable(std::u16string_view name) override;
    bool hasMessageAddedHook() const override { return hookMessageAdded >= 0; }
    void onMessageAdded(MsgClass &record) override;
    std::u16string_view attributeName(const AttNodeClass &attribute) override
    {
        return MarkupChecker::attributeName(attribute);
    }
    bool isInsideMathOrSvg() override { return MarkupChecker::isInsideMathOrSvg(); }
    // The line the tokenizer is reading, once it reads one.
    const LocationRecord &defaultErrorLocation() override
    {
        return tokenizer.line().lineNum > 0 ? tokenizer.line() : currentLocation;
    }
    // Answered from the job's configuration.
    void formatItemLabel(StrStoreW &out, int table, int32_t id) override;
    int32_t findTagIndex(std::u16string_view name) override;
    // The numbered value texts, through the interpreter (ValueStrings.cpp).
    void getValueString(StrStoreW &out, int32_t number) override;
    bool claimHoldsToday(int32_t msgId, std::u16string_view text) const override;

    // --- InterpreterEngine
    int32_t validatorHandle() const override { return optionsHandle; }
    OptionSet *validatorObject() const override { return options; }
    const QzProgramStore *userFunctionsProgram() override { return buildProgram(9); }
    const SymbolValueStoreW *storedVariables() const override;
    const BuiltinTable *validatorBuiltins() const override;
    CfgStore *configurationStore() const override { return cfg; }
    int32_t optionFlag(int32_t handle, int32_t group, uint32_t mask) const override;
    uint32_t validatorOptionWord() const override;
    int32_t jobInteger(int32_t id) const override;
    bool jobString(int32_t id, StrStoreW &out) const override;
    uint32_t jobFlagWord() const override;
    uint32_t docTypeFlags() const override { return docTypeFlagsWord; }
    // The DOCTYPE says "strict".
    bool isStrictDocType() const noexcept { return (docTypeFlagsWord & doctype::kStrict) != 0; }
    bool isXhtmlDocument() const override { return xmlMode; }
    bool hasHttpHeaders() const override { return hasHttpHeaderLines; }
    uint32_t modeWord() const override { return stateWord; }
    uint8_t abortByte() const override { return (stateWord & enginestate::kStop) ? 1 : 0; }
    int32_t httpsFlag() const override { return httpsState; }
    bool hasSpellChecker() const override;
    uint32_t messageStoreFlags() const override;
    bool messageLimitReached() const override;
    int32_t documentCounter(int32_t index) const override;
    int32_t currentAttributeIndex() const override { return currentAttIndex; }
    const StrStoreW *currentAttributeName() const override { return &currentAttName; }
    QzNodeClassW *currentElementNode(bool lastChild) const override;
    bool isPolyglotDocument() const override { return polyglot; }
    int32_t attributeNodeCount() const override { return MarkupChecker::attributeNodeCount(); }
    bool attributeAt(int32_t index, EngineAttributeFacts &out) const override
    {
        return MarkupChecker::attributeAt(index, out);
    }
    const StrStoreW *currentTagName() override { return MarkupChecker::currentTagName(); }
    uint32_t currentTagFlags() const override { return MarkupChecker::currentTagFlags(); }
    EngineElementFacts parentElement(bool currentNode) const override
    {
        return MarkupChecker::parentElement(currentNode);
    }
    bool isInsideMathOrSvg() const override { return MarkupChecker::isInsideMathOrSvg(); }
    bool isInSvg() const override { return MarkupChecker::isInSvg(); }
    // Read from the element tree (BuiltinTree.cpp): the start tag an end tag closes.
    int32_t closedStartTagAttributeIndex(std::u16string_view name) const override;
    bool hasAttStartTag(ErrorStoreW &error, std::u16string_view name) override;

    // --- StyleCheckHost: the members that are fields here or the catalogues' own; the others
    // are the engine's members of those names.
    LocationRecord &messageLocationRecord() override { return messageLocation; }
    uint32_t engineFlagsWord() const override { return engineFlags; }
    InterpreterW *interpreterObject() const override { return interpreter.get(); }
    ErrorStoreW &programErrorStore() override { return programError; }
    bool addVendorPrefixedName(const StrStoreW &name, int kind) override { return vendorPrefixes.addName(name, kind); }
    bool extendedMessages() const override { return CatalogueEngine::extendedMessages(); }
    void getCategoryName(StrStoreW &out, int32_t category) override { CatalogueEngine::getCategoryName(out, category); }
    void printErrorSimple(int32_t number, LocationRecord *location, const char16_t *str1, const char16_t *str2,
                          int32_t int1, int32_t int2, const char16_t *str3) override
    {
        CatalogueEngine::printErrorSimple(number, location, str1, str2, int1, int2, str3);
    }
    void printErrorWithDeclaration(int32_t number, StyleObject *declaration, LocationRecord *location,
                                   const char16_t *str1, const char16_t *str2, int32_t int1, int32_t int2,
                                   const char16_t *str3) override
    {
        CatalogueEngine::printErrorWithDeclaration(number, declaration, location, str1, str2, int1, int2, str3);
    }
    void printWarning(uint8_t flags, int32_t number, LocationRecord *location, const char16_t *str1,
                      const char16_t *str2, int32_t int1, int32_t int2) override
    {
        CatalogueEngine::printWarning(flags, number, location, str1, str2, int1, int2);
    }

    // --- MarkupHost: the members that are fields here or the engine itself; the others are the
    // engine's members of those names.
    TokenRecordHost *tokenOwner() override { return this; }
    DocumentWordsStore &documentWords() override { return reports.words; }

    // --- AttributeHost: the members that are fields here; the others are the engine's members of
    // those names.
    void printMessage(MsgArgs &args) override { CatalogueEngine::printMessage(args); }
    // The attribute part's steps that the tag checks run.
    void matchAttributeDefinitions() override { attributeChecks.matchAttributeDefinitions(); }
    void checkAttributeList() override { attributeChecks.checkAttributeList(); }
    void attributeNameLocation(AttNodeClass &node, LocationRecord &out) override
    {
        AttributeChecker::attributeNameLocation(node, out);
    }
    void runItemMessagePrograms(int table, int32_t property, int slot, const IntStoreW &ids,
                                IntStoreW *onceOnly) override
    {
        attributeChecks.runItemMessagePrograms(table, property, slot, ids, onceOnly);
    }
    UrlStoreW *jobDocumentUrl() const override { return jobArgs.job ? jobArgs.job->getDocumentUrl() : nullptr; }
    LinksTableClass::RowIndex &linkRowIndex() override { return linksTable.rowIndex; }
    PointerArrayManagerT<StrStoreEx> &fragmentLinkList() override { return fragmentLinks; }
    uint32_t engineWideFlags() const override { return CatalogueEngine::engineWideFlags(); }

    // --- ReportHost: the members that are fields here or the catalogues' own; the others are
    // the engine's members of those names.
    MsgEngineBase &messageEngine() override { return *this; }
    void addStructurePrintFlags(uint32_t flags) override { structurePrintFlags |= flags; }
    ConfiguredValidator *configuredValidator() const override { return jobArgs.config; }
    int32_t validatorInteger(int32_t id) const override { return CatalogueEngine::validatorInteger(id); }
    const JobClass *jobObject() const override { return jobArgs.job; }
    ResultClass *resultObject() const override { return jobArgs.result; }
    EngineContext *jobContext() const override { return jobArgs.globals; }
    uint32_t engineState() const override { return stateWord; }
    void setEngineStateBits(uint32_t bits) override { stateWord |= bits; }
    void clearEngineStateBits(uint32_t bits) override { stateWord &= ~bits; }
    int32_t ignoredSpellingSections() const override { return ignoreSpellingSection; }
    int32_t placeholdersFound() const override { return serverSidePlaceholderCount; }
    AttNodeClass *tokenAttribute(int32_t index) const override;
    bool noCheckerHasRead() const override { return noCheckerReadDocument; }
    int32_t conditionalComments() const override { return conditionalCommentCount; }
    int32_t unendedConditionalComments() const override { return openConditionalComments; }
    const LocationRecord *firstConditionalComment() const override { return firstConditionalCommentLocation.get(); }
    VariableStore &usedClassNameSet() override { return usedClassNames; }
    VariableStore &usedIdSet() override { return usedIds; }
    const StringArrayStore *spellIgnoreWordList() const override { return spellIgnoreWords.get(); }
    std::unique_ptr<PointerArrayManagerT<StringArrayStore>> &spellIgnoreListStack() override
    {
        return spellIgnoreLists;
    }
    LinksTableClass &linksTableState() override { return linksTable; }
    bool hasIdReferences() const override { return attributeChecks.hasIdReferences(); }
    bool hasMapReferences() const override { return !attributeChecks.hasNoMapReferences(); }

    // --- MarkupHost: the members that are fields here or the catalogues' own; the others are
    // the engine's members of those names.
    const LocationRecord &currentLocationRecord() const override { return currentLocation; }
    void setPolyglotFlag(bool on) override { polyglot = on; }
    void setXhtmlFlag(bool on) override { xhtml = on; }
    IntStoreW &attributeWorkIdList() override { return attributeWorkIds; }
    HtmlTokenClass *currentToken() const override { return token.get(); }
    void printError(MsgArgs &args) override { CatalogueEngine::printError(args); }

    // --- Helpers
    // Option group and mask of the working options.
    bool option(int32_t group, uint32_t mask) const;
    bool option(OptionFlag flag) const;
    void setOption(int32_t group, uint32_t mask, bool on) { setOption(OptionFlag{group, mask}, on); }
    void setOption(OptionFlag flag, bool on);
    FileStoreW *jobDocument() const { return jobArgs.job ? &jobArgs.job->document : nullptr; }
    MsgStoreW *store() const noexcept { return messageStore(); }
    // The text of a rule-language variable; null when it does not exist.
    const StrStoreW *variableText(std::u16string_view name);
    void setStringVariable(std::u16string_view name, std::u16string_view text) override;

    // --- Members, in the order of the design where they exist in this build
    JobArgsClass jobArgs;
    ErrorStoreW internalError;
    StrStoreW messageText{StrStoreW::Capacity{0}};
    std::unique_ptr<InterpreterW> interpreter;
    // Reads the job's document into token, one token a call.
    // Its scan mode follows the engine's fields it is made of: each place that changes one of
    // them sets it there too.
    HtmlTokenizer tokenizer{*this};
    bool savedConfigModified = true;
    IntStoreW savedConfigFlags;
    // The working copy of the job's options, and its handle.
    OptionSet *options = nullptr;
    int32_t optionsHandle = -1;
    QzNodeClassW *msgIdConfigSet = nullptr;
    MsgIdConfig msgIdEntries;
    bool configFlagsSaved = false;
    StrStoreW currentAttValue{StrStoreW::Capacity{256}};
    int32_t gtMessageProgramNumber = -1;
    int32_t rawTextMessageFlag = -1;
    IntStoreW ruleCategoryIds;
    IntStoreW ruleItemIds;
    bool hasHttpHeaderLines = false;
    // Located copies of the "#" links kept for the document-end check of fragments.
    PointerArrayManagerT<StrStoreEx> fragmentLinks;
    VendorPrefixStoreW vendorPrefixes;
    VariableStore usedClassNames;
    VariableStore usedIds;
    // The words, the links table's operations and the closing reports of the document.
    DocumentReports reports{*this};
    uint64_t startTime = 0;
    int32_t hookMessageAdded = -2;
    std::unique_ptr<StyleSheetChecker> styleCheckerObject;
    std::unique_ptr<CheckerRunRecord> jsHintCheck;
    std::unique_ptr<CheckerRunRecord> jsLintCheck;
    // JavaScript Lint ran and its report was read.
    bool javaScriptLintRead = false;
    std::unique_ptr<PhpCheckRecord> phpCheck;
    std::unique_ptr<CheckerRunRecord> tidyCheck;
    // Whether spelling is on for this document (the spelling preparation).
    bool spellingOn = false;
    // The attribute checks' part: its state is the document's, started afresh with each job.
    AttributeChecker attributeChecks{*this};

    // === State of the HTML document groups (one block each, kept apart)

    // --- Main loop, token dispatch, tag processing, programs
    // The attribute items the attribute pass found in the current tag, in its order.
    IntStoreW attributeWorkIds;
    // What only the value checks and the built-ins' cores keep, through the view.
    ProgramCheckState programChecks;

    // What the markup checks reach of the engine's own fields and parts.
    HtmlTokenClass &tokenRecord() const override { return *token; }
    StrStoreW &errorText() override { return errorTextBuffer; }
    HtmlTokenizer &htmlTokenizer() override { return tokenizer; }
    void reportKeywordDensity() override { reports.reportKeywordDensity(); }
    // The starts of the external checkers at the end of a document, in their order: PHP, HTML
    // Tidy, nsgmls, the JavaScript linters. Kept as a table so that the order and the limit
    // re-reads between them can be followed.
    using CheckerStart = void (*)(ValEngineClass &);
    std::array<CheckerStart, 4> endOfDocumentStarts = {
        [](ValEngineClass &e) { e.startPhpSyntaxCheck(); },
        [](ValEngineClass &e) { e.startHtmlTidyCheck(); },
        [](ValEngineClass &e) { e.runNsgmlsCheck(); },
        [](ValEngineClass &e) { e.startJavaScriptLinters(); },
    };

private:
    // --- Answers to the tokenizer (ValEngineClass_htmlloop.cpp)
    void postScanError(int32_t number, const LocationRecord &location) override;
    void postScanMessage(int32_t number, const LocationRecord &location) override;
    void postScanWarning(int32_t number, LocationRecord *location) override;
    void postScanText(int32_t msgId, const StrStoreW &text, const LocationRecord &location) override;
    bool commentWarningsOn() override;
    void reportUnescapedGreaterThan(const LocationRecord &location) override;
    void notePhpCode(const char16_t *afterQuestionMark) override;
    CdataParent openCdataAt(const LocationRecord &location) override;
    bool isConfiguredTag(std::u16string_view name) override;
    bool isConfiguredAttribute(std::u16string_view name) override;
    bool isConfiguredValueWord(std::u16string_view word) override;
};

// An HTML multi-length: pixels, a percentage or a relative length.
bool isMultiLength(std::u16string_view text);

} // namespace vtl
