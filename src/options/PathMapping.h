// Path maps: the entries of the link checker's configuration that say which local folder stands
// for which web address or other folder, and the mapping of a local path with them.
#pragma once

#include "core/StrStoreW.h"

#include <cstdint>

namespace vtl {

// Which of the matching entries a path-map lookup takes.
enum class PathMapChoice {
    First,       // the first entry whose base begins the text
    WebTarget,   // the first such entry whose target begins with "http", else the first
    LocalTarget, // the first such entry without a target beginning with "http", else the first
};

// Looks a path or URL up in the path maps of the link-check validator: an entry matches when
// its basebeginswith value begins the text, ignoring case, and ends there at a separator (the
// end of the text, a "/" or "\" that follows, or one that ends the base). The chosen entry's base becomes the
// engine's last matched base (pathMapText); the result is its mapto value, which points into
// the configuration, or null when nothing matched or the entry has no target.
const StrStoreW *lookUpPathMap(const char16_t *text, PathMapChoice choice);

// Result flags of ApplyPathMapping.
constexpr uint32_t kPathLookedUp = 0x1;
constexpr uint32_t kPathMappedToWeb = 0x2;
// Mode bit: prefer an entry with a web target.
constexpr uint32_t kPreferWebTarget = 0x1;

// Maps a local file path (a drive or share path, or an absolute path of this system; never a
// URL or a folder): out gets the path with the matched base replaced by the target, joined with
// one separator. True when mapped; otherwise out holds the path unchanged. target receives the
// entry's target (empty when none); resultFlags (may be null) tell how far the mapping went.
bool ApplyPathMapping(StrStoreW &out, const char16_t *path, StrStoreW &target, uint32_t *resultFlags, uint32_t mode);

} // namespace vtl
