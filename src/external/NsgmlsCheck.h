// nsgmls (OpenSP's onsgmls) over the document of a validation: the catalogue of its document
// type, the guard that keeps it off the network, the run, and its message lines as the engine's
// messages of the nsgmls group.
#pragma once

#include "core/StrStoreEx.h"
#include "core/StrStoreW.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vtl {

class ValEngineClass;

// The catalogue of the document's type, relative to the catalogue folder, or empty when none
// applies. A document with neither a DOCTYPE nor an XML declaration gets an error message.
void chooseNsgmlsCatalogue(ValEngineClass &engine, StrStoreW &catalogue);

// The shipped catalogue files behind a catalogue chosen above, as bits of the identifier table:
// 1 the SGML catalogue, 2 the XML catalogue, 0 none.
uint32_t nsgmlsCatalogueFiles(const StrStoreW &catalogue);

// nsgmls fetches every "http:" system identifier that its catalogues do not map. True when a
// DOCTYPE declaration of the text (its internal subset included) holds one that the catalogue
// files do not map; literal then gets it.
bool findUnmappedHttpIdentifier(std::u16string_view text, uint32_t catalogueFiles, std::u16string &literal);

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

void runNsgmlsCheck(ValEngineClass &engine);

} // namespace vtl
