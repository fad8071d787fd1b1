// The markup checks of one job: start tags and their programs, end tags and the element tree,
// text, comments, character references and entities, the DOCTYPE and the XML declaration. They
// work on the document's state and reach the rest of the engine through MarkupHost only.
//
// The engine derives from it, so the engine's loop calls the checks as its own members.
#pragma once

#include "core/ErrorStoreW.h"
#include "engine/base/DocTypeFlags.h"
#include "engine/base/EngineDocumentState.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/markup/MarkupHost.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace vtl {

class AttNodeClass;
class CfgStore;
class MsgClass;
class QzProgramStore;
class TagStoreW;
class ValEngineClass;

class MarkupChecker : public MarkupHost, public ValEngineDocumentState {
public:
    // --- Start tags and their programs

    // The engine's state word (enginestate::), which the tag checks read and set on every tag.
    uint32_t &engineStateWord;
    // The token being processed; made with the engine.
    std::unique_ptr<HtmlTokenClass> token;
    CfgStore *cfg = nullptr;
    // The status the programs and hooks report into.
    ErrorStoreW programError;
    // The tag being parsed reports its problems (report mode); clear for a silent re-parse.
    bool tagParseReport = true;

    // --- End tags and the element tree

    // --- Text, comments and the document's end

    // --- Character references, entities, the DOCTYPE and the XML declaration
    // Character references (ValEngineClass_charrefs.cpp, _entitynames.cpp)
    // Flags of parseNumericCharReference.
    static constexpr uint32_t kRefC1 = 0x1;
    static constexpr uint32_t kRefUpperX = 0x2;
    static constexpr uint32_t kRefHex = 0x4;
    static constexpr uint32_t kRefNeedsUnicodeOption = 0x8;
    static constexpr uint32_t kRefNotAllowed = 0x10;
    // Flag of the name lookups: the name is new in HTML5.
    static constexpr uint32_t kNameNewInHtml5 = 0x1;
    // Document-type flags of the HTML5 family.
    static constexpr uint32_t kHtml5FamilyFlags = doctype::kHtml5OrNone;
    // A message type of the advice: no message at all.
    static constexpr uint32_t kNoMessage = 0x100;
    // Checks the reference at the '&' in text; the position to continue after.
    const char16_t *checkCharReferenceInText(const char16_t *lineStart, const char16_t *ampersand);
    // The name between '&' and ';'; posts its own messages.
    bool validateCharReferenceName(const StrStoreW &name, LocationRecord &location, const StrStoreW *displayName,
                                   bool coldFusionRetry, uint32_t *flagsOut);
    // "#65" or "#x41"; the value is -1 when the text is not numeric.
    bool parseNumericCharReference(std::u16string_view text, uint32_t *flagsOut, int32_t *valueOut) const;
    // msgId and type are preset by the caller; the advice may change them.
    void buildInvalidCharReferenceMessage(StrStoreW &out, const StrStoreW &reference, int32_t &msgId, uint32_t &type);
    bool fillAttValueCharRefMessage(MsgClass &record, int32_t &msgId, const LocationRecord *location,
                                    const char16_t *attributeName, const char16_t *reference, StrStoreW &text);
    // True for an always-on category; an undefined one warns (101, or 106 in mode 1) and is off.
    bool isCategoryAlwaysOn(int32_t categoryId, const char16_t *itemName, int warningMode);
    // Error 303 with the suggestion, or 97 without one.
    void reportEntityNameMismatch(const StrStoreW &name, const char16_t *suggestion, LocationRecord *location);
    // 0 absent, 1 exact, 2 only ignoring case (suggestion filled).
    int findBuiltInEntityName(std::u16string_view name, StrStoreW *suggestion, uint32_t *flags);
    bool isKnownEntityName(std::u16string_view name);
    int checkEntityNameCase(std::u16string_view name, StrStoreW *out);
    bool isQuotTypo(std::u16string_view name);
    // An '&' of an HTML5 document that starts no reference; end gets its last unit.
    bool isLiteralAmpersand(const char16_t *ampersand, const char16_t **end) const;
    void appendPolyglotReferenceAdvice(StrStoreW &advice, std::u16string_view name);
    // The advice on an invalid reference; type kNoMessage: none is posted.
    void checkCharReference(StrStoreW &advice, const StrStoreW &reference, int32_t *msgId,
                            const char16_t *attributeName, uint32_t *type);
    // The Windows-1252 character of a value 129 to 159 as a code point; 0 for none (and for 128,
    // whose euro sign has advice of its own).
    static int32_t windows1252Replacement(int32_t value) noexcept;

    // DOCTYPE and document-type flags (ValEngineClass_doctype.cpp)
    // The declaration's text from "!" on.
    void identifyDocType(const StrStoreW &text);
    void setDocTypeFlags(uint32_t flags, bool fireEvent);

    // "<?" markup (ValEngineClass_xmldecl.cpp)
    void processXmlDeclaration();
    void checkXmlDeclarationEncoding();
    void reportPhpShortTag(bool equalsForm);
    void processXmlPi();

    // Document character checks, at the end of an HTML document (ValEngineClass_documentchars.cpp)
    void checkReplacementChars();
    void checkHighAsciiChars();
    void checkC1CodePoints();
    // Appends the usual named form of a character value, if it has one.
    void suggestCharacterReference(StrStoreW &text, int32_t value) const;

    uint32_t docTypeFlagsWord = 0;
    bool html5Family = true;

private:
    bool hasXmlSyntax() const;
    void postNewHtml5ReferenceNote(const StrStoreW &name, const LocationRecord &location);
    const char16_t *activeConfigEntity(std::u16string_view name, bool exactCase) const;
    bool numericAdvice(StrStoreW &advice, int32_t value, const char16_t *attributeName, int32_t *msgId, uint32_t *type);
    bool nameAdvice(StrStoreW &advice, std::u16string_view name, bool withSemicolon, int32_t *msgId);
    void ampersandAdvice(StrStoreW &advice, const char16_t *attributeName, int32_t *msgId);

protected:
    // The token record is made for the engine that derives from this, whose state word it is.
    MarkupChecker(ValEngineClass *owner, uint32_t &stateWord)
        : engineStateWord(stateWord), token(std::make_unique<HtmlTokenClass>(owner))
    {
    }
    ~MarkupChecker() = default;
};

} // namespace vtl
