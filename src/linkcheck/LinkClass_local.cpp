// Links to local files and folders: existence, size, letter case, and the header of image files.
#include "linkcheck/LinkClass.h"
#include "linkcheck/LinkGuard.h"

#include "core/CharClass.h"
#include "core/Utf.h"
#include "linkcheck/ImageInfoClass.h"
#include "linkcheck/LinkCheckArgsClass.h"

#include <filesystem>

namespace vtl {

namespace {

namespace fs = std::filesystem;

// Bounds of the case-insensitive walk, so that a deep path or a huge folder stays cheap.
constexpr int kMaxCaseWalkParts = 64;
constexpr int kMaxCaseWalkEntries = 10000;

// Only absolute paths of this system are looked at: a drive or share path would otherwise be
// read relative to the working folder.
bool localPath(const StrStoreW &path, fs::path &out)
{
    if (path.view().substr(0, 1) != u"/")
        return false;
    out = fs::path(toUtf8(path.view()));
    return true;
}

bool equalsNoCaseUtf8(const std::string &a, const std::string &b)
{
    return cc::equalsNoCase(fromUtf8(a), fromUtf8(b));
}

// Nothing is at the path, but a walk that ignores case finds exactly one entry for each of its
// parts, and the last is of the wanted kind: the link is written in the wrong case.
bool existsInOtherCase(const fs::path &path, bool wantFolder)
{
    fs::path found = path.root_path();
    int parts = 0;
    for (const fs::path &part : path.relative_path()) {
        const std::string name = part.string();
        if (name.empty())
            continue;
        if (++parts > kMaxCaseWalkParts)
            return false;
        std::error_code ec;
        fs::path match;
        int matches = 0;
        int entries = 0;
        for (fs::directory_iterator it(found, ec), end; !ec && it != end; it.increment(ec)) {
            if (++entries > kMaxCaseWalkEntries)
                return false;
            if (equalsNoCaseUtf8(it->path().filename().string(), name)) {
                match = it->path();
                ++matches;
            }
        }
        if (ec || matches != 1)
            return false;
        found = match;
    }
    std::error_code ec;
    return parts > 0 && (wantFolder ? fs::is_directory(found, ec) : fs::is_regular_file(found, ec));
}

} // namespace

void LinkClass::checkLocalFile(const StrStoreW &path, LinkCheckArgsClass &args, int mode)
{
    guarded(u"2012120739", [&] {
        const int32_t good = mode == 2 ? 22 : 2;
        const int32_t bad = mode == 2 ? 23 : 3;
        StrStoreW message;
        fs::path local;
        std::error_code ec;
        const bool named = localPath(path, local);
        if (!named || !fs::is_regular_file(local, ec)) {
            const bool otherCase = named && args.localCaseCheckEnabled && existsInOtherCase(local, false);
            setResult(bad, otherCase ? u"Incorrect Case" : u"File Not Found");
        } else {
            const uintmax_t size = fs::file_size(local, ec);
            setContentLengthLocked(ec ? 0 : static_cast<int64_t>(size));
            setResult(good, u"File Exists");
            std::unique_ptr<ImageInfoClass> image;
            if (ImageInfoClass::readImageFile(path, &image)) {
                if (image->kind != 255 && image->kindFromExtension != 255 && image->kind != 0 &&
                    image->kindFromExtension != 0 && image->kind != image->kindFromExtension)
                    setResult(bad, u"Incorrect File Extension");
                image->describe(message);
                replaceImageInfoLocked(std::move(image));
            }
        }
        if (mode == 2) {
            if (message.isNotEmpty())
                message << u", ";
            message << u"File: " << path;
        }
        setStringLocked(message.getString(), kMessage);
    });
}

void LinkClass::checkLocalDirectory(const StrStoreW &path, LinkCheckArgsClass &args)
{
    guarded(u"2014111800", [&] {
        fs::path local;
        std::error_code ec;
        const bool named = localPath(path, local);
        if (named && fs::is_directory(local, ec)) {
            setResult(8, u"Directory Exists");
            return;
        }
        const bool otherCase = named && args.localCaseCheckEnabled && existsInOtherCase(local, true);
        setResult(9, otherCase ? u"Incorrect Case" : u"Directory Not Found");
    });
}

} // namespace vtl
