// The host of a URL: an IPv6 literal in brackets, or a domain that is percent-decoded, turned
// into its ASCII form and checked for characters no host may hold. Every defect is reported
// in words, added to a status slot (code 2019052500, texts joined by "; ").
#pragma once

#include <cstdint>

namespace vtl {

class ErrorStoreW;
class StrStoreW;

// Empties out; true with the host in out (an IPv6 host as "[" compressed form "]"), false with
// one complaint in the slot.
bool parseUrlHost(StrStoreW &out, const char16_t *host, ErrorStoreW **slot);

// The text without brackets (length -1: measure; null counts as empty). True with the eight
// pieces filled; false with one complaint in the slot, or none when slot is null.
bool parseIPv6Address(uint32_t pieces[8], const char16_t *text, int length, ErrorStoreW **slot);

// Option of serializeIPv6Address and appendUrlHost.
constexpr uint32_t kIPv6Brackets = 0x1; // serializeIPv6Address: write "[" and "]"
constexpr uint32_t kHostAppend = 0x1;   // appendUrlHost: keep what out holds

// Empties out and writes the address in compressed lower-case form.
StrStoreW &serializeIPv6Address(StrStoreW &out, const uint32_t pieces[8], uint32_t options);

// Appends the host (null: nothing); a bare IPv6 address goes into brackets in compressed form.
StrStoreW &appendUrlHost(StrStoreW &out, const StrStoreW *host, uint32_t options);

} // namespace vtl
