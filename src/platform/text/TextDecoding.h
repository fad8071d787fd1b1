// The test a document's bytes must pass before they are converted to wide text: no zero bytes
// in a single-byte document, well-formed UTF-8 in a UTF-8 one. Failures come with a precise
// message; ill-formed UTF-8 can be repaired instead.
#pragma once

#include "core/ErrorStoreW.h"
#include "platform/text/MemoryStream.h"

#include <cstdint>
#include <memory>

namespace vtl {

// Filled by the caller on the stack; fields not needed stay null or 0.
struct DecodeTextArgs {
    // flags
    static constexpr uint32_t kOmitUtf8Prefix = 1; // leave out "UTF-8 encoding problem found. "
    static constexpr uint32_t kRepairUtf8 = 2;
    // resultFlags
    static constexpr uint32_t kHasZeroByte = 1;

    std::unique_ptr<MemoryStream> ownedStream{};    // made from fileName on first use
    std::unique_ptr<MemoryStream> repairedStream{}; // the repaired UTF-8 bytes
    MemoryStream *callerStream = nullptr;           // not owned
    const uint8_t *bytes = nullptr;                 // not owned
    uint32_t byteCount = 0;
    const char16_t *fileName = nullptr; // not owned
    int32_t codePage = 0;
    uint32_t flags = 0;
    uint32_t resultFlags = 0;
    std::unique_ptr<ErrorStoreW> errorStatus{}; // reason of the last failure

    // Null when bytes are given; else callerStream; else ownedStream, loaded from fileName when
    // missing (raises when the file cannot be read); null without a file name either.
    MemoryStream *getStream();
};

// Tests the bytes for the code page, repairs ill-formed UTF-8 when asked; true when the bytes
// may be converted, false with the reason in errorStatus.
bool decodeText(DecodeTextArgs &args);

// The test alone: zero bytes for the single-byte code pages that must not hold them, UTF-8
// well-formedness for 65001, nothing for the others.
bool checkTextBytes(DecodeTextArgs &args);

// Offset of the first ill-formed UTF-8 sequence, with its message and the place of the
// offending byte within it (1 for the first byte or missing bytes, 2 to 4 for a following one).
// Well-formed bytes give 0 with a null message and position 0.
uint32_t validateUtf8(const uint8_t *bytes, uint32_t count, const char16_t **message, int *position);

} // namespace vtl
