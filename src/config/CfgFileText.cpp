/*
 * Reads string records made of a 4-byte kind, a 4-byte count and the text. The loading functions
 * peek at that head before a full load, so a record claiming too much is refused unread;
 * passTextInPlace hands back the record's own bytes instead of loading them.
 */
#include "config/CfgFileText.h"

#include "core/BinaryIO.h"
#include "core/SmallStrStoreW.h"
#include "core/StrStoreW.h"

namespace vtl::cfgfile {

namespace {

// Looks at the kind and length of the next record without consuming them.
bool overruns(bin::Reader &reader) noexcept
{
    const long long left = reader.remaining();
    if (left < 0)
        return false;
    // A record cut inside its kind and length runs past the end as well.
    if (left < 8)
        return true;
    unsigned char head[8];
    if (!reader.peek(head, sizeof head))
        return false;
    const int32_t kind = static_cast<int32_t>(bin::wordAt(head));
    const uint32_t count = bin::wordAt(head + 4);
    // An unknown kind or an excessive count is not an overrun; load is left to deal with it.
    if ((kind != 1 && kind != 2) || count > StrStoreW::kLoadLimit)
        return false;
    // Kind 2 counts units of two bytes: a count of 10 needs 20 bytes, so with 27 left, 19 after
    // the head, it overruns. The 64-bit product cannot wrap.
    const unsigned long long bytes = kind == 2 ? 2ull * count : count;
    return bytes > static_cast<unsigned long long>(left - 8);
}

} // namespace

bool readText(bin::Reader &reader, StrStoreW &text)
{
    if (overruns(reader)) {
        text.clear();
        return false;
    }
    text.load(reader, true, true);
    return true;
}

const unsigned char *passTextInPlace(bin::Reader &reader, uint32_t &bytes)
{
    const unsigned char *record = reader.position();
    const long long left = reader.remaining();
    if (!record || left < 8)
        return nullptr;
    const uint32_t count = bin::wordAt(record + 4);
    if (bin::wordAt(record) != kTextKind || count > StrStoreW::kLoadLimit ||
        2ull * count > static_cast<unsigned long long>(left - kTextRecordHead))
        return nullptr;
    bytes = kTextRecordHead + 2 * count;
    reader.skip(bytes);
    return record;
}

bool readName(bin::Reader &reader, SmallStrStoreW &name)
{
    if (name.loadShort(reader))
        return true;
    if (overruns(reader)) {
        name.setString(nullptr);
        return false;
    }
    name.load(reader, true, true);
    return true;
}

} // namespace vtl::cfgfile
