// What the CSS checker reads and calls of the engine of its job: posting findings, the options,
// the document's state, the interpreter's variables and the links table. The engine implements
// it; the checker sees nothing else of the engine, so a change to the engine's other members
// does not recompile the CSS layer, and a test can drive the checker with a host of its own.
//
// The members keep the engine's names and signatures; where the engine keeps a field, the host
// gives an accessor of it.
#pragma once

#include "core/StrStoreEx.h"
#include "core/StrStoreW.h"
#include "engine/base/LinkRecords.h"
#include "language/VariableStore.h"
#include "options/OptionFlags.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

namespace vtl {

class CfgStore;
class ErrorStoreW;
class FileStoreW;
class InterpreterW;
class MsgStoreW;
class OptionSet;
class StructureStoreW;
class StyleObject;
class StyleSheetChecker;
class StyleTokenW;
class SymbolValueStoreW;

class StyleCheckHost {
public:
    // runUserFunction flags.
    static constexpr int kHookQuiet = 0x1;
    static constexpr int kHookKeep = 0x2;
    static constexpr int kHookTypeFromContext = 0x4;
    static constexpr int kHookNestedType = 0x8;
    // Flags of spellCheckText: the markup of a comment; no character references decoded; an
    // attribute or style value.
    static constexpr uint32_t kSpellComment = 0x4;
    static constexpr uint32_t kSpellNoDecode = 0x8;
    static constexpr uint32_t kSpellValue = 0x20;
    // The sentence that ends the report of an internal failure.
    static constexpr char16_t kSupportSentence[] =
        u"Please contact us at Tessoro Labs LLC <https://tessorolabs.example/contact> if you believe that "
        u"you've found a bug or need assistance.";
    // The server-side placeholder kinds and whether the options enable each.
    struct PlaceholderKind {
        std::u16string_view word;
        bool enabled;
    };
    using PlaceholderSet = std::array<PlaceholderKind, 5>;

    // --- Posting
    // Through the post core: post option word, message ID, type bits (8 warning, 16 error),
    // category number (0 none), text and location (null: none given).
    virtual int32_t addMessage(uint32_t postOptions, int32_t msgId, uint32_t typeBits, int32_t category,
                               const StrStoreW &text, const LocationRecord *location) = 0;
    // The same under a category named by its text; the post core's result.
    virtual int32_t postMessage(ErrorStoreW *status, uint32_t options, int32_t msgId, uint32_t typeBits,
                                std::u16string_view category, const StrStoreW &text,
                                const LocationRecord *location) = 0;
    // Catalogue entries: an error, an error whose record carries the declaration, a warning.
    virtual void printErrorSimple(int32_t number, LocationRecord *location, const char16_t *str1, const char16_t *str2,
                                  int32_t int1, int32_t int2, const char16_t *str3) = 0;
    virtual void printErrorWithDeclaration(int32_t number, StyleObject *declaration, LocationRecord *location,
                                           const char16_t *str1, const char16_t *str2, int32_t int1, int32_t int2,
                                           const char16_t *str3) = 0;
    virtual void printWarning(uint8_t flags, int32_t number, LocationRecord *location, const char16_t *str1,
                              const char16_t *str2, int32_t int1, int32_t int2) = 0;
    // An invalid property value, which the onCSSInvalidValueMessage event may change or cancel.
    virtual void printCSSInvalidValueMessage(const LocationRecord *location, StyleObject *declaration, int32_t msgId,
                                             const char16_t *text, const StyleTokenW *valueToken, uint32_t flags) = 0;
    virtual void addInternalErrorMessage(int32_t msgId, const StrStoreW &text) = 0;
    // The location record the findings of the checker are posted at (the engine's current one).
    virtual LocationRecord &messageLocationRecord() = 0;
    // The id while engine-wide flag word 26000 has bit 0x2000, else -1.
    virtual int32_t msgIdIfEnabled(int32_t msgId) const = 0;
    virtual bool messageLimitReached() const = 0;
    virtual bool extendedMessages() const = 0;
    virtual void getCategoryName(StrStoreW &out, int32_t category) = 0;
    // The repeat counter of a message: the new count.
    virtual int32_t incrementMsgCount(const char16_t *name) = 0;
    virtual int32_t incrementMsgCount(std::u16string_view name) = 0;
    virtual int32_t incrementMsgCountStr(const StrStoreW &name) = 0;
    // Gated notes are posted only while this holds; the prefix names the gate's check.
    virtual bool isCheckNumberClear() const = 0;
    virtual void appendCheckNumberPrefix(StrStoreW &text) const = 0;
    // The job's message store, or null.
    virtual MsgStoreW *store() const noexcept = 0;
    // The engine's numbered value texts; the reference's help for a declaration's value; the
    // missing-semicolon hint when the text before a ':' in value is a property name.
    virtual void getValueString(StrStoreW &out, int32_t number) = 0;
    virtual void getValueHelpText(StrStoreW &out, const StyleObject &declaration, int mode) = 0;
    virtual bool addMissingSemicolonHint(StrStoreW &text, const char16_t *value) = 0;

    // --- Options and the state of the check
    // Option group and mask of the working options.
    virtual bool option(int32_t group, uint32_t mask) const = 0;
    virtual bool option(OptionFlag flag) const = 0;
    // The working options and the configuration in use; null without them.
    virtual OptionSet *validatorObject() const = 0;
    virtual CfgStore *configurationStore() const = 0;
    virtual uint32_t docTypeFlags() const = 0;
    // The engine's state word (enginestate::) and its flag word (CatalogueEngine::kStandardsCompliantCheck).
    virtual uint32_t modeWord() const = 0;
    virtual uint32_t engineFlagsWord() const = 0;
    // -1 until known, else 1 for a document served over HTTPS; isHttpsDocument works it out.
    virtual int32_t httpsFlag() const = 0;
    virtual bool isHttpsDocument() = 0;
    virtual bool jobFlag(int32_t word, uint32_t mask) const = 0;
    virtual FileStoreW *jobDocument() const = 0;
    // An engine value by number (getValueInt); 0 without an interpreter.
    virtual int32_t engineValue(int32_t number) = 0;
    // The result's document counter; raises for a result without it.
    virtual int32_t &resultCounter(int32_t index) = 0;
    virtual PlaceholderSet enabledPlaceholders() const = 0;
    // Modes: 1 anywhere, 2 at the start, 4 at the end, 8 the whole text.
    virtual bool hasServerSidePlaceholder(const StrStoreW *text, int mode) const = 0;

    // --- The interpreter
    // Null before the job has one.
    virtual InterpreterW *interpreterObject() const = 0;
    // The status the checker's program calls report into.
    virtual ErrorStoreW &programErrorStore() = 0;
    virtual VariableStore *findVariable(std::u16string_view name) = 0;
    virtual VariableStore *findOrAddVariable(std::u16string_view name) = 0;
    // The text of a rule-language variable; null when it does not exist.
    virtual const StrStoreW *variableText(std::u16string_view name) = 0;
    virtual const SymbolValueStoreW *storedVariables() const = 0;
    virtual void runUserFunction(ErrorStoreW *errorObject, const StrStoreW &name, int32_t startIndex, int flags) = 0;

    // --- The document
    // The result's element tree; null before the result has made one.
    virtual StructureStoreW *structure() const = 0;
    // The engine's one style-sheet checker.
    virtual StyleSheetChecker &styleChecker() noexcept = 0;
    virtual int addLink(AddLinkArgsClass &args) = 0;
    // Result bits: 1 basic, 2 X11 (CSS3), 8 CSS4 only. Mode: 1 HTML, 2 CSS (neither: classify
    // only), 4 a system colour was found, 8 test for a deprecated system colour.
    virtual void checkColorName(const StrStoreW &name, StrStoreEx *source, const char16_t *at, uint32_t *result,
                                uint32_t mode) = 0;
    // The number of misspelled words found in the text.
    virtual int32_t spellCheckText(const StrStoreW &text, uint32_t mode) = 0;
    // The checks of everything the checker parsed, once the document is read.
    virtual void checkParsedStyles() = 0;
    // Records a vendor-prefixed name met in the document (kinds as the engine's store of them);
    // true when recorded and such names are accepted silently.
    virtual bool addVendorPrefixedName(const StrStoreW &name, int kind) = 0;

protected:
    ~StyleCheckHost() = default;
};

} // namespace vtl
