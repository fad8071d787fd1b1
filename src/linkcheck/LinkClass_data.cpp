// The check of a data: URL without fetching anything: its syntax, the declared charset, the
// percent escapes, base64, and the decoded bytes where they can be judged (an image's header,
// text in a known charset).
#include "linkcheck/LinkClass.h"

#include "core/CharClass.h"
#include "core/CodePage.h"
#include "core/ErrorStoreW.h"
#include "core/Utf.h"
#include "linkcheck/ImageInfoClass.h"
#include "platform/text/Base64.h"
#include "platform/text/TextDecoding.h"
#include "platform/url/UrlStoreW.h"
#include "validators/MediaTypes.h"
#include "validators/ValueHelpers.h"

#include <cstdlib>
#include <string>

namespace vtl {

namespace {

// Walks a data: URL from left to right with one position that moves past the prefix, the media
// type, the charset and the base64 mark to the comma, then judges what follows it. The first
// failure records its result and ends the check, so later parts can rely on the earlier ones being
// well formed. Results go to the link through its locking setters, while the text under test is
// only read and its parts are copied out. Bytes are decoded last, and only for base64 data that
// has a charset or an image type to be measured against.
const char16_t *const kKnownCharsets[] = {u"ASCII",
                                          u"ISO-2022-JP",
                                          u"ISO646-US",
                                          u"ISO-8859-1",
                                          u"ISO-8859-2",
                                          u"ISO-8859-3",
                                          u"ISO-8859-4",
                                          u"ISO-8859-5",
                                          u"ISO-8859-6",
                                          u"ISO-8859-7",
                                          u"ISO-8859-8",
                                          u"ISO-8859-8-I",
                                          u"ISO-8859-9",
                                          u"ISO-8859-10",
                                          u"ISO-8859-13",
                                          u"ISO-8859-14",
                                          u"ISO-8859-15",
                                          u"ISO-IR-111",
                                          u"ARMSCII-8",
                                          u"Big5",
                                          u"CP866",
                                          u"EUC-JP",
                                          u"EUC-KR",
                                          u"EUC-TW",
                                          u"GB2312",
                                          u"GBK",
                                          u"HZ",
                                          u"IBM-850",
                                          u"IBM-852",
                                          u"IBM-855",
                                          u"IBM-857",
                                          u"IBM-866",
                                          u"KOI8-R",
                                          u"KOI8-U",
                                          u"MacCE",
                                          u"MacCroatian",
                                          u"MacCyrillic",
                                          u"MacGreek",
                                          u"MacIcelandic",
                                          u"MacRoman",
                                          u"MacRomanian",
                                          u"MacTurkish",
                                          u"MacUkrainian",
                                          u"Shift_JIS",
                                          u"TCVN",
                                          u"TIS-620",
                                          u"us",
                                          u"US-ASCII",
                                          u"UTF-16BE",
                                          u"UTF-16LE",
                                          u"UTF-16",
                                          u"UTF-7",
                                          u"UTF-8",
                                          u"VISCII",
                                          u"VPS",
                                          u"windows-874",
                                          u"windows-936",
                                          u"windows-1250",
                                          u"windows-1251",
                                          u"windows-1252",
                                          u"windows-1253",
                                          u"windows-1254",
                                          u"windows-1255",
                                          u"windows-1256",
                                          u"windows-1257",
                                          u"windows-1258",
                                          u""};

// Starts with a space and has no full stop, because it is put behind an unfinished sentence and
// each writer adds the stop after it.
constexpr std::u16string_view kSyntaxReminder =
    u" (expected syntax is data:[<mediatype>][;charset=<charset>][;base64],<data>)";

bool isHex(char16_t c) noexcept
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// The first unit of the data that must be percent-encoded, or -1.
int findIllegalCharacter(std::u16string_view data) noexcept
{
    // In "a%20b<" the escape at 1 is stepped over (i goes to 3, the loop to 4), "b" passes, and 5
    // is returned for the "<". An escape that ends the text still fits: "%41" has size 3 and 0 + 2
    // < 3.
    for (size_t i = 0; i < data.size(); ++i) {
        const char16_t c = data[i];
        if (c == u'%' && i + 2 < data.size() && isHex(data[i + 1]) && isHex(data[i + 2])) {
            i += 2;
            continue;
        }
        // The scan sees single UTF-16 units, and half of a surrogate pair is no character by
        // itself, so characters above U+FFFF are reported as needing encoding. A "%" that gets
        // this far starts no valid escape and is reported too.
        const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
        if (c != u'%' && !surrogate && (cc::isAlnum(c) || isUrlCodePoint(c)))
            continue;
        return static_cast<int>(i);
    }
    return -1;
}

void appendWithFullStop(StrStoreW &text)
{
    // The text may end in an explanation taken from an error store, which can bring its own full
    // stop; the test prevents a doubled one.
    if (!text.endsWithChar(u'.'))
        text.appendChar(u'.');
}

} // namespace

StrStoreW LinkClass::notDataUriMessage(uint32_t checkFlags)
{
    StrStoreW message(u"Data URI does not start with 'data:'");
    if (!(checkFlags & kDataUriBrief))
        message << kSyntaxReminder;
    message << u".";
    return message;
}

// The outcome is left in the link's result code, status and message. A declared media type also
// becomes the link's content type, and a decoded image leaves its image record there.
void LinkClass::checkDataUri(const StrStoreW &text, uint32_t checkFlags)
{
    const bool brief = checkFlags & kDataUriBrief;
    // Empty in brief mode, so the messages below can append it without asking for the flag again.
    const std::u16string_view reminder = brief ? std::u16string_view() : kSyntaxReminder;
    // Code and status are written first and the message after them, each call taking the text lock
    // by itself. Call it without holding that lock.
    const auto finish = [&](int32_t code, const char16_t *status, const StrStoreW &message) {
        setResult(code, status);
        setStringLocked(message.getString(), kMessage);
    };
    // A view into the caller's text, which must stay unchanged until the check returns.
    const std::u16string_view t = text.view();
    if (!cc::startsWithNoCase(t, u"data:")) {
        finish(kAlwaysBadCode, u"Bad Format", notDataUriMessage(checkFlags));
        return;
    }
    size_t pos = 5;
    // In "data:image/png;base64,AAAA" the type runs from 5 to 14, the mark ";base64" takes pos to
    // 21, where the comma is, and the data starts at 22. With neither separator present the type
    // reaches the end of the text, and the comma test below then fails.
    const size_t typeEnd = std::min(t.find_first_of(u",;", pos), t.size());
    const StrStoreW mediaType(t.substr(pos, typeEnd - pos));
    pos = typeEnd;
    // -1 means that no charset was named, which later leaves out the test of the decoded text.
    int codePage = -1;
    if (mediaType.isNotEmpty()) {
        // Must come before checkExpectedMediaType, which takes the declared type from the link and
        // not from an argument.
        setStringLocked(mediaType.getString(), kContentType);
        int32_t level = 1;
        StrStoreW status;
        checkExpectedMediaType(level, status);
        // Only level 2 ends the check. The explanation has by then been put into the message by
        // checkExpectedMediaType, so just code and status are set here; finish would replace that
        // message.
        if (level == 2) {
            setResult(25, status);
            return;
        }
        if (cc::startsWithNoCase(t.substr(pos), u";charset=")) {
            // 9 is the length of ";charset=". In "data:text/plain;charset=utf-8;base64,QQ==" pos
            // goes from 15 to 24, the name ends at 29, and the base64 mark is looked for from
            // there.
            pos += 9;
            const size_t end = std::min(t.find_first_of(u",;", pos), t.size());
            const StrStoreW charset(t.substr(pos, end - pos));
            if (charset.isEmpty()) {
                finish(kAlwaysBadCode, u"Missing charset",
                       StrStoreW(u"Missing character set parameter after \"charset=\"."));
                return;
            }
            // Upper and lower case count as equal, but the spelling must match an entry: "utf-8"
            // passes, "utf8" does not.
            if (!charset.isOneOfNoCase(kKnownCharsets)) {
                StrStoreW message(u"Charset \"");
                message << charset << u"\" not recognized";
                if (const char16_t *suggestion = getUtf8CharsetCorrection(&charset))
                    message << u" (should this be \"" << suggestion << u"\" instead?)";
                message << u".";
                finish(kAlwaysBadCode, u"Bad charset", message);
                return;
            }
            codePage = getCodePageFromCharsetName(charset.getString());
            pos = end;
        }
    }
    bool base64 = false;
    if (pos < t.size() && t[pos] == u';') {
        // Unlike the prefix and ";charset=", this mark is compared with case, so ";BASE64" is
        // refused. Other parameters, such as ";name=x", end here as well. Just seven units are
        // compared; ";base64x," gets through and fails at the comma test.
        if (t.substr(pos, 7) != u";base64") {
            // A charset is read only behind a media type, so without one the message names base64
            // as the sole thing that may follow the semicolon.
            StrStoreW message(mediaType.isNotEmpty() ? u"Found semicolon (';') not followed by 'charset=' or 'base64'"
                                                     : u"Found semicolon (';') not followed by 'base64'");
            message << reminder << u".";
            finish(kAlwaysBadCode, u"Bad Format", message);
            return;
        }
        base64 = true;
        pos += 7;
    }
    // The size test comes first because pos may equal the length, as for "data:text/plain", where
    // there is no unit to read.
    if (pos >= t.size() || t[pos] != u',') {
        StrStoreW message(u"Missing comma (',') before <data> part");
        message << reminder << u".";
        finish(kAlwaysBadCode, u"Bad Format", message);
        return;
    }
    StrStoreW data(t.substr(pos + 1));
    // Malformed escapes are refused whatever the flags say, and before the optional character
    // test, so that they get their own status.
    if (data.countBadPercentEscapes() > 0) {
        finish(kAlwaysBadCode, u"Bad Percent-encoding", StrStoreW(u"Check the percent-encoding of the data."));
        return;
    }
    if (checkFlags & kDataUriCharacters) {
        const int bad = findIllegalCharacter(data.view());
        if (bad >= 0) {
            StrStoreW message;
            const char16_t c = data[bad];
            if (c == u'<' || c == u'>')
                message << u"Illegal character '" << c << u"' in scheme data. ";
            message << u"Percent-encode characters that require it and remove any line breaks.";
            finish(kAlwaysBadCode, u"Invalid Character(s)", message);
            return;
        }
    }
    // Data without the base64 mark is finished here: a charset named for it was checked as a name,
    // but the data is not decoded with it.
    if (!base64) {
        setResult(24, u"OK");
        return;
    }
    // Decoding has to precede the base64 test, since "=", "+" and "/" may arrive escaped:
    // "QQ%3D%3D" becomes "QQ==". A "+" must survive as itself because it is a base64 digit. A
    // return of 0 is failure.
    if (data.urlDecode(StrStoreW::kUrlPlusIsPlain | StrStoreW::kUrlStrict | StrStoreW::kUrlBase64Only |
                       StrStoreW::kUrlWhitespaceToo) == 0) {
        finish(kAlwaysBadCode, u"Bad Percent-encoding",
               StrStoreW(u"Make sure all percent-encoded characters are valid base64 characters."));
        return;
    }
    ErrorStoreW base64Status;
    if (data.checkBase64(&base64Status, 1) != 1) {
        StrStoreW message(u"Found error in base64 encoding");
        if (const StrStoreW *why = base64Status.text())
            message << u": " << *why;
        appendWithFullStop(message);
        finish(kAlwaysBadCode, u"Bad Base64 Encoding", message);
        return;
    }
    // Rests on the declared type alone; the bytes have not been looked at yet.
    const bool image = cc::startsWithNoCase(mediaType.view(), u"image/") &&
                       answerMediaTypeQuestion(mediatypeid::kImage, mediaType.view()) == 1;
    // Held in variables because an image mismatch changes the verdict without ending the check.
    int32_t code = 24;
    const char16_t *status = u"OK";
    if (codePage != -1 || image) {
        try {
            data.collapseWhitespace(2);
            const std::string chars = toUtf8(data.view());
            uint32_t count = 0;
            // The decoder's buffer is released with std::free, also when one of the steps below
            // throws. A null or empty result skips those steps and keeps code 24.
            std::unique_ptr<uint8_t, decltype(&std::free)> bytes(
                base64Decode(chars.data(), static_cast<uint32_t>(chars.size()), &count), &std::free);
            if (bytes && count > 0) {
                if (image) {
                    auto info = std::make_unique<ImageInfoClass>();
                    // The declared kind is stored before kindMismatch is asked, as it is one side
                    // of that comparison.
                    info->kindFromMediaType = ImageInfoClass::setExpectedKindFromMediaType(&mediaType);
                    info->parseHeader(nullptr, bytes.get(), count);
                    if (info->kindMismatch()) {
                        code = kAlwaysBadCode;
                        status = u"Bad Media Type";
                    }
                    StrStoreW description;
                    // The description is taken while info still owns the record; the next call
                    // moves it to the link and leaves info null.
                    info->describe(description);
                    replaceImageInfoLocked(std::move(info));
                    setStringLocked(description.getString(), kMessage);
                }
                // Also runs after the image branch when the URL gives both an image type and a
                // charset. A failure here then replaces the image description and any mismatch
                // verdict.
                if (codePage != -1) {
                    DecodeTextArgs decode;
                    decode.bytes = bytes.get();
                    decode.byteCount = count;
                    decode.codePage = codePage;
                    decode.flags = DecodeTextArgs::kOmitUtf8Prefix;
                    if (!checkTextBytes(decode)) {
                        StrStoreW message(u"Found error in ");
                        const char16_t *name = getCharsetNameFromCodePage(codePage);
                        message << (name ? name : u"") << u" encoding (after base64 decode)";
                        if (decode.errorStatus && decode.errorStatus->text())
                            message << u": " << *decode.errorStatus->text();
                        appendWithFullStop(message);
                        finish(kAlwaysBadCode, u"Bad UTF-8 Encoding", message);
                        return;
                    }
                }
            }
        } catch (const std::exception &) {
            // What the bytes could not tell leaves the syntax verdict standing.
        }
    }
    // Reached by base64 data that passed the tests above, with 24 and "OK", or with 23 and "Bad
    // Media Type" when the image header contradicts the declared type.
    setResult(code, status);
}

} // namespace vtl
