// The checks of the HTTP response headers a job was handed: about twenty headers known by name,
// their values, repeated, misspelled, obsolete and risky headers, the transport-security headers
// split into directives, and at the end the recommended security headers that were not sent.
// One checker runs on the stack of the engine's preparation step, before the document; it reaches
// the engine through the document readers' host.
#pragma once

#include "core/StrStoreW.h"

#include <cstdint>
#include <string_view>

namespace vtl {

class DocumentHost;
class FileStoreW;

class CheckHttpHeadersClass {
public:
    // Headers seen (flags).
    static constexpr uint32_t kReferrerPolicySeen = 0x1;
    static constexpr uint32_t kContentTypeOptionsSeen = 0x2;
    static constexpr uint32_t kFrameOptionsSeen = 0x4;
    static constexpr uint32_t kXssProtectionSeen = 0x8;
    static constexpr uint32_t kCspSeen = 0x10;
    static constexpr uint32_t kPublicKeyPinsSeen = 0x20;
    static constexpr uint32_t kSetCookie2Reported = 0x40;
    static constexpr uint32_t kExpectCtSeen = 0x80;
    static constexpr uint32_t kHstsSeen = 0x100;

    explicit CheckHttpHeadersClass(DocumentHost &host);

    // Every line of the job's header lines (none: nothing is checked), then, with the security
    // option, the missing headers.
    void checkHeaders(const FileStoreW *headers);
    void checkMissingHeaders();

    uint32_t flags = 0;
    uint32_t referrerPolicyCount = 0;
    uint32_t hstsNotHttpsCount = 0;
    uint32_t cspCount = 0;
    uint32_t cspReportOnlyCount = 0;
    uint32_t expectCtCount = 0;
    uint32_t hstsCount = 0;

private:
    static constexpr uint8_t kSecurityOption = 0x1;
    static constexpr uint8_t kExtraInformationOption = 0x2;

    // One line: its header picked by the first letter of its name.
    void checkLine();

    // The header checks; each starts with cur at the name.
    void checkAge();
    void checkAccessControlMaxAge();
    void checkLargeAllocation();
    void checkLinkHeader();
    void checkReferrerPolicy();
    void checkPolicyHeader(uint32_t rule, std::u16string_view name);
    void checkPragma();
    void checkSetCookie2();
    void checkServer();
    void checkServerDetails(std::u16string_view name, int32_t msgId);
    void checkContentTypeOptions();
    void checkDnsPrefetchControl();
    void checkFrameOptions();
    void checkXssProtection();

    // Transport security (CheckHttpHeadersClass_transport.cpp).
    void checkStrictTransportSecurity();
    void checkPublicKeyPins(int reportOnly);
    void checkExpectCt();
    void reportRepeatedDirective(int32_t msgId, std::u16string_view directiveName, std::u16string_view refSentence);
    // The directive bits of a directive that may occur once: seen, and its repeat reported once.
    void noteDirective(uint32_t &bits, uint32_t seen, uint32_t reported, int32_t msgId, std::u16string_view directive,
                       std::u16string_view refSentence);
    void reportMaxAge(int64_t seconds);
    // The document was not requested over HTTPS: the text shared by the pin and Expect-CT checks.
    void reportNotHttps(int32_t msgId, std::u16string_view refSentence);
    // The invalid-directive message; the hint when the list holds the other separator.
    void reportInvalidDirectives(int32_t msgId, const StrStoreW &invalid, char16_t wrongSeparator,
                                 std::u16string_view hint, std::u16string_view refSentence);
    void reportMissingDirectives(int32_t msgId, const StrStoreW &missing, std::u16string_view hint,
                                 std::u16string_view refSentence);
    void recordReportAddress(std::u16string_view address);

    // Moves cur past the name, its colon and the white space after it, and puts the rest of the
    // line, trimmed, into the work string.
    void readValue();
    // The text before the first colon, from the name's start.
    std::u16string_view headerName() const;
    // The line from the name's start.
    std::u16string_view fromName() const { return line.substr(lineStart); }
    // The rest of the line after the name's colon and white space.
    std::u16string_view afterColon() const;
    bool security() const { return (options & kSecurityOption) != 0; }
    bool extraInformation() const { return (options & kExtraInformationOption) != 0; }
    // "Visit " + the address + " for more information."
    static StrStoreW referenceSentence(std::u16string_view address);
    // The reference sentence of a header's page on the developer-documentation site.
    static StrStoreW headerReference(std::u16string_view header);
    // The sentence after one space when the extra-information option is on.
    void appendExtra(StrStoreW &text, std::u16string_view refSentence) const;
    // A value as messages quote it: cut to 128 characters.
    StrStoreW truncatedValue() const;
    void post(int32_t msgId, uint32_t type, int32_t category, const StrStoreW &text);

    size_t cur = 0;
    size_t lineStart = 0;
    std::u16string_view line;
    DocumentHost &host;
    StrStoreW value;
    uint8_t options = 0;
};

} // namespace vtl
