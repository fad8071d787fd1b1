// Character references of attribute values decoded three ways: as plain text, as located text
// and in place. Unknown references stay as written and may be listed for the reports.
#include "engine/attributes/AttributeChecker.h"

#include "engine/html/HtmlTokenClass.h"
#include "platform/text/CharacterReferences.h"

namespace vtl {

namespace {

// Options handed on to the decoder of one reference.
StrStoreW::flags_t referenceOptions(uint32_t options)
{
    using namespace decodeopt;
    return static_cast<StrStoreW::flags_t>((options & (kNbspAsSpace | kAllowedOnly | kRefuseCapitalX)) |
                                           ((options & kXmlNamesOnly) ? charref::kXmlNamesOnly : 0));
}

struct DecodeCounts {
    bool anyReference = false;
    int decoded = 0;
    int unknown = 0;
};

// Walks the references of text: copy(first, end) copies a stretch as written, decoded(ampersand,
// characters, length) appends a decoded reference, unknown(ampersand) records one. The walk
// moves forward only, and so does the search for a ";", so it is linear in the text.
template <typename Copy, typename Decoded, typename Unknown>
DecodeCounts walkReferences(AttributeHost &engine, const char16_t *text, uint32_t options, Copy copy, Decoded decoded,
                            Unknown unknown)
{
    DecodeCounts counts;
    const char16_t *copied = text;
    // The next ";" at or after the last search: found once, reused by every "&" before it.
    const char16_t *semicolon = nullptr;
    // One buffer for the characters of every reference, on the stack: a reference decodes to
    // two units at most, so the walk allocates nothing.
    char16_t block[8];
    StrStoreW characters{StrStoreW::Capacity{0}};
    characters.placeInBlock(block, 8, u"", 0);
    for (const char16_t *p = text; *p; ++p) {
        if (*p != u'&')
            continue;
        const char16_t *literalEnd = nullptr;
        if (engine.isLiteralAmpersand(p, &literalEnd)) {
            if (literalEnd && literalEnd > p)
                p = literalEnd;
            continue;
        }
        counts.anyReference = true;
        copy(copied, p);
        copied = p;
        characters.clear();
        int consumed = 0;
        uint8_t error = 0;
        if (appendDecodedCharacterReference(characters, p + 1, &consumed, referenceOptions(options), &error)) {
            ++counts.decoded;
            decoded(p, characters, consumed + 1);
            p += consumed;
            copied = p + 1;
            continue;
        }
        if (!semicolon || semicolon <= p) {
            semicolon = p + 1;
            while (*semicolon && *semicolon != u';')
                ++semicolon;
        }
        if (*semicolon == u';' && error == 0 &&
            engine.isKnownEntityName(std::u16string_view(p + 1, static_cast<size_t>(semicolon - p - 1))))
            continue;
        ++counts.unknown;
        unknown(p);
    }
    if (counts.anyReference)
        copy(copied, copied + std::char_traits<char16_t>::length(copied));
    return counts;
}

// Whether the walk would meet an "&" before the terminating zero.
bool hasAmpersand(const char16_t *text) noexcept
{
    for (const char16_t *p = text; *p; ++p)
        if (*p == u'&')
            return true;
    return false;
}

int decodeResult(const DecodeCounts &counts, uint32_t options)
{
    if (!counts.anyReference)
        return (options & (decodeopt::kCountUnknown | decodeopt::kCountDecoded)) ? 0 : 1;
    if (options & decodeopt::kCountUnknown)
        return counts.unknown;
    return (options & decodeopt::kCountDecoded) ? counts.decoded : 0;
}

} // namespace

void AttributeChecker::recordUndecodedReference(const char16_t *text, const char16_t *ampersand,
                                                const LocationRecord &location, UndecodedReferenceList **list,
                                                uint32_t options)
{
    if (!list)
        return;
    if (!*list && (options & decodeopt::kMakeList)) {
        *list = new UndecodedReferenceList();
        (*list)->owns = true;
    }
    if (!*list)
        return;
    const int start = static_cast<int>(ampersand - text);
    int end = start;
    int length = 0;
    getCharacterReferenceExtent(text, &start, &end, &length, 0);
    auto record = std::make_unique<UndecodedReference>();
    record->location = location;
    record->text = StrStoreW(std::u16string_view(ampersand, static_cast<size_t>(length > 0 ? length : 1)));
    (*list)->append(record.release());
}

int AttributeChecker::decodeCharRefs(StrStoreEx &source, StrStoreEx &target, UndecodedReferenceList **list,
                                     uint32_t options)
{
    const char16_t *text = source.getString();
    auto locationAt = [&](const char16_t *p) {
        LocationRecord location;
        source.getLocation(location, static_cast<int>(p - text), 0);
        return location;
    };
    StrStoreEx out;
    const DecodeCounts counts = walkReferences(
        host_, text, options,
        [&](const char16_t *first, const char16_t *end) {
            if (end > first)
                out.appendWithLocation(first, end - 1, locationAt(first));
        },
        [&](const char16_t *ampersand, const StrStoreW &characters, int length) {
            LocationRecord location = locationAt(ampersand);
            if (length > 0)
                location.charLength = length;
            out.appendWithLocation(characters.getString(), characters.getString() + characters.length() - 1, location);
        },
        [&](const char16_t *ampersand) {
            recordUndecodedReference(text, ampersand, locationAt(ampersand), list, options);
        });
    if (counts.decoded == 0)
        target = source;
    else
        target.moveFrom(out);
    return decodeResult(counts, options);
}

int AttributeChecker::decodeCharRefsPlain(const StrStoreW &source, StrStoreW &target, UndecodedReferenceList **list,
                                          uint8_t *outFlags, uint32_t options, StrStoreEx *locations)
{
    const char16_t *text = source.getString();
    // Most values hold no "&": they are copied as they are, without a walk.
    if (!hasAmpersand(text)) {
        if (outFlags)
            *outFlags |= 1;
        target = source;
        return decodeResult(DecodeCounts{}, options);
    }
    // The decoded text is never longer than the source: the target (when it is not the source)
    // receives it directly, with room reserved once.
    StrStoreW spare{StrStoreW::Capacity{0}};
    const bool direct = &target != &source && &target != static_cast<const StrStoreW *>(locations);
    StrStoreW &out = direct ? target : spare;
    out.clear();
    out.reserve(static_cast<uint32_t>(source.length()) + 1);
    const DecodeCounts counts = walkReferences(
        host_, text, options,
        [&](const char16_t *first, const char16_t *end) { out.appendN(first, static_cast<int>(end - first)); },
        [&](const char16_t *, const StrStoreW &characters, int) { out << characters; },
        [&](const char16_t *ampersand) {
            LocationRecord unknownAt{-1, -1, -1};
            if (locations)
                locations->getLocation(unknownAt, static_cast<int>(ampersand - text), 0);
            recordUndecodedReference(text, ampersand, unknownAt, list, options);
        });
    if (outFlags && !counts.anyReference)
        *outFlags |= 1;
    if (counts.decoded == 0)
        target = source;
    else if (!direct)
        target = out;
    return decodeResult(counts, options);
}

int AttributeChecker::decodeCharRefsInPlace(StrStoreW &text, uint32_t options)
{
    if (!hasAmpersand(text.getString()))
        return decodeResult(DecodeCounts{}, options & ~decodeopt::kMakeList);
    StrStoreW decoded{StrStoreW::Capacity{0}};
    const int result = decodeCharRefsPlain(text, decoded, nullptr, nullptr, options & ~decodeopt::kMakeList);
    if (!(decoded == text))
        text = decoded;
    return result;
}

} // namespace vtl
