// nsgmls (OpenSP's onsgmls) over the document of a validation: the catalogue of its document
// type, the guard that keeps it off the network, the run, and its message lines as the engine's
// messages of the nsgmls group.
#pragma once

#include "core/StrStoreEx.h"
#include "core/StrStoreW.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vtl {

class ExternalCheckHost;

// The catalogue of the document's type, relative to the catalogue folder, or empty when none
// applies. A document with neither a DOCTYPE nor an XML declaration gets an error message.
void chooseNsgmlsCatalogue(ExternalCheckHost &host, StrStoreW &catalogue);

// The shipped catalogue files behind a catalogue chosen above, as bits of the identifier table:
// 1 the SGML catalogue, 2 the XML catalogue, 0 none.
uint32_t nsgmlsCatalogueFiles(const StrStoreW &catalogue);

// The folders of the catalogues that a catalogue file names (CATALOG entries, followed a few
// deep), which hold the DTDs nsgmls reads through it.
std::vector<std::string> nsgmlsCatalogueFolders(const std::string &catalogueFile);

// The document type declaration that nsgmls reads as the document's (from "<!DOCTYPE" to the
// first ">"): the first one outside the comments of the prolog; empty when there is none.
std::u16string_view nsgmlsDocTypeDeclaration(std::u16string_view text);

// What keeps a document from nsgmls, found by reading its declarations as nsgmls would, by
// construction: it may read the document and the shipped catalogues' files only, and the
// document's text may not grow under its entities.
enum class NsgmlsRefusal {
    None,
    // An SGML declaration, which could change how every other part is read.
    SgmlDeclaration,
    // The document type's system identifier is no file of the shipped catalogues.
    OutsideIdentifier,
    // A public identifier holds a character outside SGML's minimum data, which nsgmls reads
    // otherwise than the catalogue's entries.
    PublicIdentifierCharacter,
    // The internal subset declares an entity with a system or public identifier.
    ExternalEntity,
    // An entity's text holds a reference ("&" or "%"): a character reference can build any
    // text, a parameter entity a declaration, and nested entities a text that doubles each time.
    ReferenceInLiteral,
    // A parameter entity is referred to in the internal subset.
    ParameterEntityReference,
    // Markup of the declarations that is not read here (marked sections, comments inside a
    // declaration, processing instructions, other declarations).
    UnreadMarkup,
};
struct NsgmlsDocumentCheck {
    NsgmlsRefusal refusal = NsgmlsRefusal::None;
    // The identifier, entity or markup concerned, cut short.
    std::u16string detail;
    // A document type declaration of the text has an internal subset.
    bool internalSubset = false;
};
// Reads every document type declaration of the text (and looks for an SGML declaration); the
// first reason found that keeps the document from nsgmls.
NsgmlsDocumentCheck checkNsgmlsDocument(std::u16string_view text, uint32_t catalogueFiles);

// The SP encoding name for the job's code page (job integer 5008), and the code page and mark
// that the input file is written with for it.
const char16_t *spEncodingFor(int32_t jobCodePage, int32_t &fileCodePage, bool &byteOrderMark);

// One line of nsgmls's message output as a message: its text (without the label), type,
// message id and place.
struct NsgmlsMessage {
    StrStoreW text;
    uint32_t type = 0;
    int32_t msgId = -1;
    LocationRecord location;
};
void parseNsgmlsLine(std::u16string_view line, bool improve, NsgmlsMessage &out);

void runNsgmlsCheck(ExternalCheckHost &host);
// Test seam: runNsgmlsCheck gives every document to nsgmls, unread (only its sandbox holds).
void skipNsgmlsGateForTesting(bool skipped) noexcept;

} // namespace vtl
