/*
 * Tests whether a path leads to a folder or regular file when differences in ASCII case are
 * allowed. The walk goes part by part from the root and asks for a folder's names only where a
 * part is missing as written. Each folder is read once and its result, failure included, is kept
 * until the cache is cleared. One mutex is held through the whole walk and guards that cache.
 */
#include "linkcheck/LocalNameIndex.h"

#include "core/CharClass.h"
#include "core/Utf.h"

namespace vtl {

namespace fs = std::filesystem;

std::string LocalNameIndex::keyOf(const std::string &name)
{
    return toUtf8(cc::asciiLowered(fromUtf8(name)));
}

void LocalNameIndex::clear()
{
    std::lock_guard guard(lock_);
    folders_.clear();
}

const LocalNameIndex::Folder &LocalNameIndex::folderAt(const fs::path &folder)
{
    auto [at, added] = folders_.try_emplace(folder.string());
    Folder &read = at->second;
    if (!added)
        return read;
    std::error_code ec;
    int entries = 0;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (++entries > kMaxEntries) {
            read.searched = false;
            break;
        }
        const std::string name = it->path().filename().string();
        // "Readme.txt" and "README.TXT" share one key: the count becomes 2 and the first name read
        // stays.
        auto &[count, first] = read.names[keyOf(name)];
        if (count++ == 0)
            first = name;
    }
    // A partial listing is dropped, since a name could look unique only because its twin was not
    // read.
    if (ec || !read.searched) {
        read.searched = false;
        read.names.clear();
    }
    return read;
}

bool LocalNameIndex::existsInOtherCase(const fs::path &path, bool wantFolder)
{
    std::lock_guard guard(lock_);
    fs::path found = path.root_path();
    int parts = 0;
    for (const fs::path &part : path.relative_path()) {
        const std::string name = part.string();
        if (name.empty())
            continue;
        if (++parts > kMaxParts)
            return false;
        // A part that is there as written is followed without reading its folder: a crowded /tmp
        // or an unlistable parent above the page's own folder does not hide a case mistake.
        std::error_code ec;
        if (fs::exists(fs::symlink_status(found / part, ec))) {
            found /= part;
            continue;
        }
        const Folder &folder = folderAt(found);
        if (!folder.searched)
            return false;
        const auto match = folder.names.find(keyOf(name));
        if (match == folder.names.end() || match->second.first != 1)
            return false;
        found /= match->second.second;
    }
    std::error_code ec;
    // The root alone has no parts and yields false.
    return parts > 0 && (wantFolder ? fs::is_directory(found, ec) : fs::is_regular_file(found, ec));
}

} // namespace vtl
