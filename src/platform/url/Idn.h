// Internationalised domain names to their ASCII form (IDNA 2003: nameprep, then punycode for
// each label that is not ASCII; for URL hosts UTS #46), with the DNS length limits.
#pragma once

namespace vtl {

class ErrorStoreW;
class StrStoreW;

// Empties out and fills it with the ASCII form of the domain. std3Rules applies the STD3 ASCII
// rules (letters, digits and "-" only); checkLengths applies the DNS limits: labels of 1 to 63
// characters and a name of at most 253 characters, a final "." (the root label) allowed and
// not counted. On failure out stays empty and one complaint goes to the slot (made when null).
bool domainToAscii(StrStoreW &out, const char16_t *domain, bool std3Rules, bool checkLengths, ErrorStoreW **errorSlot);

// The same for the host of a URL, by the URL Standard's rules (UTS #46, nontransitional, so
// names of today such as emoji are taken), with the DNS length limits and the complaints
// above; an ASCII name is only folded to lower case.
bool urlDomainToAscii(StrStoreW &out, const char16_t *domain, ErrorStoreW **errorSlot);

} // namespace vtl
