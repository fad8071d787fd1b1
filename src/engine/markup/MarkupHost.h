// What the markup checks (tags, the element tree, text, comments, references and the document's
// own declarations) reach of the rest of the engine of their job. The engine implements it; the
// checks see nothing else of the engine.
//
// The members keep the engine's names and signatures, so that the engine's own function is the
// implementation.
#pragma once

#include <cstdint>

namespace vtl {

class StructureStoreW;

class MarkupHost {
public:
    // --- Start tags and their programs

    // --- End tags and the element tree

    // --- The element tree and implied tags
    // The result's element tree; null before the result has made one.
    virtual StructureStoreW *structure() const = 0;

    // --- Text, comments and the document's end

    // --- Character references, entities, the DOCTYPE and the XML declaration

protected:
    ~MarkupHost() = default;
};

} // namespace vtl
