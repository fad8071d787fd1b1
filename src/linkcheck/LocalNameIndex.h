// The entries of local folders by their names ignoring ASCII case, read once a run: a link that
// names no file is looked for in another letter case part by part from the root, and a page of
// many such links read every folder on the way again for each of them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <unordered_map>

namespace vtl {

class LocalNameIndex {
public:
    // Bounds of the walk: a deep path or a huge folder is not searched.
    static constexpr int kMaxParts = 64;
    static constexpr int kMaxEntries = 10000;

    // Nothing is at the path, but a walk that ignores case finds exactly one entry for each of its
    // parts that is not there as written, and the last is a folder (wantFolder) or a regular file.
    bool existsInOtherCase(const std::filesystem::path &path, bool wantFolder);
    // Forgets every folder read: a new run reads them again.
    void clear();

private:
    struct Folder {
        // Unreadable, or holding more entries than the bound: no name is found in it.
        bool searched = true;
        // By the name in lower case (in UTF-8, short names held in place): how many entries have
        // it, and the first one's name.
        std::unordered_map<std::string, std::pair<uint32_t, std::string>> names;
    };
    const Folder &folderAt(const std::filesystem::path &folder);
    // A name's key: its text with ASCII letters in lower case, as the names are compared.
    static std::string keyOf(const std::string &name);

    std::mutex lock_;
    std::unordered_map<std::string, Folder> folders_;
};

} // namespace vtl
