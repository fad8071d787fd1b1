// Checks of the raw characters of a whole HTML document, run at its end: replacement characters
// and code points HTML5 does not allow, code points above 127, high-ASCII bytes and bytes
// 128 to 159. Each reports at most one finding of a kind per line.
#include "engine/markup/MarkupChecker.h"

#include "core/Memory.h"
#include "engine/base/MsgPost.h"
#include "platform/text/CharTables.h"
#include "platform/files/FileStoreW.h"

#include <bit>
#include <cstdio>
#include <string>
#include <unordered_map>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vtl {

namespace {

void appendCodePoint(StrStoreW &text, char16_t c)
{
    char hex[8];
    std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(c));
    text << u"(U+" << StrStoreW(hex) << u" / #" << static_cast<int>(c) << u")";
}

// The entity notes of the characters met, each looked up once: a walk of the whole entity table
// costs more than the rest of a finding.
class EntityNotes {
public:
    void append(StrStoreW &text, char16_t c)
    {
        auto [at, fresh] = notes_.try_emplace(c);
        if (fresh) {
            const char16_t unit[2] = {c, 0};
            StrStoreW names;
            const int count = listEntityNamesForText(names, unit);
            if (count > 0)
                at->second = std::u16string(count == 1 ? u" Note: The HTML entity for this code point is "
                                                       : u" Note: The HTML entities for this code point are: ") +
                             std::u16string(names.view()) + u".";
        }
        text << std::u16string_view(at->second);
    }

private:
    std::unordered_map<char16_t, std::u16string> notes_;
};

// The index of the first unit at or after `from` outside 32..126, or the text's length. Lines
// are nearly all printable ASCII: they are passed eight units at a time where they can be.
size_t skipPrintableAscii(std::u16string_view text, size_t from) noexcept
{
    const char16_t *units = text.data();
    const size_t end = text.size();
#if defined(__SSE2__)
    const __m128i low = _mm_set1_epi16(32);
    const __m128i high = _mm_set1_epi16(126);
    const __m128i zero = _mm_setzero_si128();
    for (; from < end && end - from >= 8; from += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + from));
        // Unsigned saturation leaves a unit inside the range at zero in both differences.
        const __m128i outside = _mm_or_si128(_mm_subs_epu16(block, high), _mm_subs_epu16(low, block));
        const auto printable = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(outside, zero)));
        if (printable != 0xFFFF)
            return from + static_cast<size_t>(std::countr_one(printable)) / 2;
    }
#endif
    while (from < end && units[from] >= 32 && units[from] <= 126)
        ++from;
    return from;
}

bool isHtml5AllowedCodePoint(char16_t c)
{
    if (c > 159)
        return !isUnicodeNoncharacter(c) && isAssignedCodePoint(c);
    const bool control = c <= 8 || c == 11 || (c >= 13 && c <= 31) || c >= 127;
    return !control && isAssignedCodePoint(c);
}

} // namespace

void MarkupChecker::suggestCharacterReference(StrStoreW &text, int32_t value) const
{
    static const struct {
        int32_t value;
        const char16_t *description;
        int32_t codePoint;
        const char16_t *name;
    } kSuggestions[] = {
        {128, u"a euro sign", 8364, u"euro"},
        {146, u"a right single quotation mark", 8217, u"rsquo"},
        {163, u"a pound sign", 163, u"pound"},
        {169, u"a copyright sign", 169, u"copy"},
    };
    for (const auto &s : kSuggestions)
        if (s.value == value) {
            text << u" If wanting " << s.description << u", then consider using the character reference \"&#"
                 << s.codePoint << u";\" instead. Another option would be to use the entity reference \"&" << s.name
                 << u";\".";
            return;
        }
    if (value >= 129 && value <= 159)
        if (const int32_t replacement = windows1252Replacement(value))
            text << u" Consider using \"&#" << replacement << u";\" instead of this character.";
}

void MarkupChecker::checkReplacementChars()
{
    FileStoreW *document = jobDocument();
    if (!document)
        return;
    const bool above127 = option(optflag::kCheckCodePointsOver127);
    const bool html5 = docTypeFlagsWord & kHtml5FamilyFlags;
    const bool extended = option(optflag::kExtendedMessages);
    EntityNotes notes;
    for (int index = 0; index < document->getLineCount(); ++index) {
        // A view: a loaded document stays in its one block.
        const std::u16string_view text = document->getLineView(index);
        // One finding of each kind per line, however many characters draw it.
        bool invalidReported = false;
        bool replacementReported = false;
        bool above127Reported = false;
        for (size_t i = skipPrintableAscii(text, 0); i < text.size(); i = skipPrintableAscii(text, i + 1)) {
            const char16_t c = text[i];
            const LocationRecord location{1, index + 1, static_cast<int32_t>(i) + 1};
            auto where = [&](StrStoreW &message) {
                message << u" in line " << index + 1 << u" at character " << static_cast<int>(i) + 1 << u".";
            };
            if (html5 && c <= 0xD7FF) {
                if (!invalidReported && !isHtml5AllowedCodePoint(c)) {
                    invalidReported = true;
                    StrStoreW message(u"Found invalid HTML5 code point ");
                    appendCodePoint(message, c);
                    where(message);
                    notes.append(message, c);
                    addMessageNamedCat(postoption::kPost, msgIdIfEnabled(2019070538), findingtype::kError, message,
                                       &location);
                }
            } else if (c == 0xFFFD) {
                if (!replacementReported) {
                    StrStoreW message(u"Found a Unicode replacement character ");
                    appendCodePoint(message, c);
                    where(message);
                    if (extended)
                        message << u" You may want to remove or replace these characters. Note that there may be "
                                   u"more on this line (only the first replacement character generates this message).";
                    if (addMessageNamedCat(postoption::kPost, 2017092100, findingtype::kWarning, message, &location) >=
                        0)
                        replacementReported = true;
                }
                continue;
            }
            if (above127 && !above127Reported && c >= 128 && c <= 0xD7FF) {
                above127Reported = true;
                StrStoreW message(u"Found a code point greater than 127 ");
                appendCodePoint(message, c);
                where(message);
                notes.append(message, c);
                addMessageNamedCat(postoption::kPost, msgIdIfEnabled(2019070539), findingtype::kWarning, message,
                                   &location);
            }
        }
    }
}

// The first byte of a line's 8-bit rendering in [low, high]; -1 for none.
static int32_t findByteInRange(const char *bytes, unsigned low, unsigned high)
{
    for (int32_t i = 0; bytes && bytes[i]; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b >= low && b <= high)
            return i;
    }
    return -1;
}

// Whether every unit is ASCII: such a line's 8-bit rendering is the same bytes, none above 127,
// so it needs no conversion to be searched for them.
static bool isAsciiText(std::u16string_view text) noexcept
{
    char16_t any = 0;
    for (const char16_t c : text)
        any |= c;
    return any < 0x80;
}

// As findByteInRange on the line's 8-bit rendering, with the byte found in value; low is above
// 127, so ASCII lines are passed over without being converted.
static int32_t findHighByteInLine(FileStoreW &document, char *&cache, int index, unsigned low, unsigned high,
                                  int32_t &value)
{
    if (isAsciiText(document.getLineView(index)))
        return -1;
    const char *bytes = document.getLineA(cache, index, nullptr);
    const int32_t at = findByteInRange(bytes, low, high);
    if (at >= 0)
        value = static_cast<unsigned char>(bytes[at]);
    return at;
}

// Where a scan of every line through getLineA leaves the document: at its last line.
static void leaveAtLastLine(FileStoreW &document)
{
    const int count = document.getLineCount();
    if (count == 0)
        return;
    document.properties[FileStoreW::kLastLineFetched] = count;
    document.cursor.lineNum = count;
    document.cursor.charNum = -1;
}

void MarkupChecker::checkHighAsciiChars()
{
    FileStoreW *document = jobDocument();
    if (!document)
        return;
    char *cache = nullptr;
    for (int index = 0; index < document->getLineCount(); ++index) {
        int32_t value = 0;
        const int32_t at = findHighByteInLine(*document, cache, index, 128, 255, value);
        if (at < 0)
            continue;
        LocationRecord location{-1, index + 1, at + 1};
        StrStoreW message(u"At least one high ASCII character (#");
        message << value
                << u") was found in this line. You may want to replace high ASCII characters with proper character "
                   u"and entity references, but this is not technically necessary if the encoding is correct and "
                   u"properly specified.";
        suggestCharacterReference(message, value);
        addMessageNamedCat(postoption::kPost, msgIdIfEnabled(2019070536), findingtype::kWarning, message, &location);
    }
    leaveAtLastLine(*document);
    mem::release(cache);
}

void MarkupChecker::checkC1CodePoints()
{
    FileStoreW *document = jobDocument();
    if (!document || jobFlag(VTL_JF_FLAGS, VTL_JOB_REPLACEMENT_CHAR_CHECK))
        return;
    const bool extended = option(optflag::kExtendedMessages);
    char *cache = nullptr;
    for (int index = 0; index < document->getLineCount(); ++index) {
        int32_t value = 0;
        const int32_t at = findHighByteInLine(*document, cache, index, 128, 159, value);
        if (at < 0)
            continue;
        const LocationRecord location{1, index + 1, at + 1};
        StrStoreW message(u"At least one character (code point) between 128 and 159 (inclusive) was found in line ");
        message << index + 1 << u" at character " << at + 1 << u".";
        if (extended)
            message << u" These code points are commonly found in Windows character sets like Windows-1252 but may "
                       u"not work for everyone, especially those not using Windows.";
        suggestCharacterReference(message, value);
        vtl::addMessageNamedCatChars(*interpreterObject(), &programErrorStore(), postoption::kPost, 134,
                                     findingtype::kWarning, u"Char(s) 128-159 Found", message, &location);
    }
    leaveAtLastLine(*document);
    mem::release(cache);
}

} // namespace vtl
