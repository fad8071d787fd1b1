// The markup checks of one job: start tags and their programs, end tags and the element tree,
// text, comments, character references and entities, the DOCTYPE and the XML declaration. They
// work on the document's state and reach the rest of the engine through MarkupHost only.
//
// The engine derives from it, so the engine's loop calls the checks as its own members.
#pragma once

#include "engine/base/EngineDocumentState.h"
#include "engine/markup/MarkupHost.h"

#include <cstdint>

namespace vtl {

class MarkupChecker : public MarkupHost, public ValEngineDocumentState {
public:
    // --- Start tags and their programs

    // --- End tags and the element tree

    // --- Text, comments and the document's end

    // --- Character references, entities, the DOCTYPE and the XML declaration
    // DOCTYPE and document-type flags (ValEngineClass_doctype.cpp)
    // The declaration's text from "!" on.
    void identifyDocType(const StrStoreW &text);
    void setDocTypeFlags(uint32_t flags, bool fireEvent);

    // "<?" markup (ValEngineClass_xmldecl.cpp)
    void processXmlDeclaration();
    void checkXmlDeclarationEncoding();
    void reportPhpShortTag(bool equalsForm);
    void processXmlPi();

    uint32_t docTypeFlagsWord = 0;
    bool html5Family = true;

protected:
    MarkupChecker() = default;
    ~MarkupChecker() = default;
};

} // namespace vtl
