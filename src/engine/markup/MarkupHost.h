// What the markup checks (tags, the element tree, text, comments, references and the document's
// own declarations) reach of the rest of the engine of their job. The engine implements it; the
// checks see nothing else of the engine.
//
// The members keep the engine's names and signatures, so that the engine's own function is the
// implementation.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vtl {

class CfgStore;
class DocumentWordsStore;
class ErrorStoreW;
class StrStoreW;
class StructureStoreW;
class ValEngineClass;

class MarkupHost {
public:
    // --- Start tags and their programs

    // --- End tags and the element tree

    // --- The element tree and implied tags
    // The result's element tree; null before the result has made one.
    virtual StructureStoreW *structure() const = 0;
    // The engine the token records are made for.
    virtual ValEngineClass *tokenOwner() = 0;
    virtual CfgStore *configurationStore() const = 0;
    virtual uint32_t engineState() const = 0;
    virtual int32_t documentLineCount() const = 0;
    virtual std::optional<std::u16string_view> documentLine(int32_t index) const = 0;
    virtual int32_t findUserFunction(std::u16string_view name) const = 0;
    virtual void runUserFunction(ErrorStoreW *errorObject, const StrStoreW &name, int32_t startIndex, int flags) = 0;
    virtual void setStringVariable(std::u16string_view name, std::u16string_view text) = 0;
    virtual bool dispatchToken(bool &stop) = 0;
    virtual void validateEndTag(bool implied) = 0; // markup: ValEngineClass_endtags.cpp
    virtual uint32_t docTypeFlags() const = 0;
    // The words waiting for spelling and the switches of their pass.
    virtual DocumentWordsStore &documentWords() = 0;
    virtual int32_t spellCheckText(const StrStoreW &text, uint32_t mode) = 0;

    // --- Text, comments and the document's end

    // --- Character references, entities, the DOCTYPE and the XML declaration

protected:
    ~MarkupHost() = default;
};

} // namespace vtl
