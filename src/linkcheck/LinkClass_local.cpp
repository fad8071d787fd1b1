// Links to local files and folders: existence, size, letter case, and the header of image files.
#include "linkcheck/LinkClass.h"
#include "linkcheck/LinkGuard.h"

#include "core/Utf.h"
#include "linkcheck/ImageInfoClass.h"
#include "linkcheck/LinkCheckArgsClass.h"

#include <filesystem>

namespace vtl {

namespace {

namespace fs = std::filesystem;

// Only absolute paths of this system are looked at: a drive or share path would otherwise be
// read relative to the working folder.
bool localPath(const StrStoreW &path, fs::path &out)
{
    if (path.view().substr(0, 1) != u"/")
        return false;
    out = fs::path(toUtf8(path.view()));
    return true;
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
            const bool otherCase =
                named && args.localCaseCheckEnabled && args.localNames.existsInOtherCase(local, false);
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
        const bool otherCase = named && args.localCaseCheckEnabled && args.localNames.existsInOtherCase(local, true);
        setResult(9, otherCase ? u"Incorrect Case" : u"Directory Not Found");
    });
}

} // namespace vtl
