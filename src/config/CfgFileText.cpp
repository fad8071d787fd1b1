#include "config/CfgFileText.h"

#include "core/BinaryIO.h"
#include "core/SmallStrStoreW.h"
#include "core/StrStoreW.h"

namespace vtl::cfgfile {

namespace {

// Looks at the kind and length of the next record without consuming them.
bool overruns(std::FILE *file, long long fileEnd) noexcept
{
    const long here = std::ftell(file);
    if (fileEnd < 0 || here < 0)
        return false;
    // A record cut inside its kind and length runs past the end as well.
    if (fileEnd - here < 8)
        return true;
    int32_t kind;
    uint32_t count;
    bool overrun = false;
    if (bin::readI32(file, kind) && bin::readU32(file, count) && (kind == 1 || kind == 2) &&
        count <= StrStoreW::kLoadLimit) {
        const unsigned long long bytes = kind == 2 ? 2ull * count : count;
        overrun = bytes > static_cast<unsigned long long>(fileEnd - (here + 8));
    }
    std::fseek(file, here, SEEK_SET);
    return overrun;
}

} // namespace

long long streamEnd(std::FILE *file) noexcept
{
    const long here = std::ftell(file);
    const long long left = bin::remainingBytes(file);
    return here < 0 || left < 0 ? -1 : here + left;
}

bool readText(std::FILE *file, StrStoreW &text, long long fileEnd)
{
    if (overruns(file, fileEnd)) {
        text.clear();
        return false;
    }
    text.load(file, true, true);
    return true;
}

bool readName(std::FILE *file, SmallStrStoreW &name, long long fileEnd)
{
    if (overruns(file, fileEnd)) {
        name.setString(nullptr);
        return false;
    }
    name.load(file, true, true);
    return true;
}

} // namespace vtl::cfgfile
