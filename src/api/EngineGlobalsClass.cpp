#include "api/EngineGlobalsClass.h"

#include "api/ConfigClass.h"
#include "api/Seams.h"
#include "core/Ansi.h"
#include "core/Memory.h"
#include "core/Utf.h"
#include "options/SyntaxSchemes.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace vtl {

namespace {

EngineGlobalsClass *g_engine = nullptr;

const char kEmptyNarrow[1] = "";
const char16_t kEmptyWide[1] = u"";

std::string environmentValue(const char *name)
{
    const char *value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

bool isFolder(const std::string &path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

ConfigClass *currentConfig = nullptr;
CfgStore *currentCfgStore = nullptr;

EngineGlobalsClass *engine() noexcept
{
    return g_engine;
}

void setEngine(EngineGlobalsClass *state) noexcept
{
    g_engine = state;
}

StrStoreW &dataFolderFile(StrStoreW &out, std::u16string_view fileName)
{
    out.clear();
    if (g_engine)
        out = g_engine->dataFolder;
    out << u"/" << fileName;
    return out;
}

EngineGlobalsClass::EngineGlobalsClass()
{
    makeTemporaryFolder();
    environment.initialize();
    dataFolder = environment.dataFolder;
}

EngineGlobalsClass::~EngineGlobalsClass()
{
    for (char *&s : narrowRing_) {
        mem::release(s);
        s = nullptr;
    }
    for (char16_t *&s : wideRing_) {
        mem::release(s);
        s = nullptr;
    }
    if (ownsTemporaryFolder_) {
        std::error_code ec;
        std::filesystem::remove_all(std::filesystem::path(toUtf8(temporaryFolder.view())), ec);
    }
}

void EngineGlobalsClass::makeTemporaryFolder()
{
    std::string base = environmentValue("TMPDIR");
    if (base.empty())
        base = "/tmp";
    if (base.size() > 1 && base.back() == '/')
        base.pop_back();
    std::string pattern = base + "/vantrel-XXXXXX";
    if (::mkdtemp(pattern.data())) {
        temporaryFolder = fromUtf8(pattern);
        ownsTemporaryFolder_ = true;
        return;
    }
    temporaryFolder = fromUtf8(base);
    if (isFolder(base))
        return;
    StrStoreW heading(u"The temporary folder \"");
    heading << temporaryFolder << u"\" does not exist.";
    showMessageDialog(u"This may cause miscellaneous problems and should be fixed.",
                      u"Vantrel: Temporary Folder Does Not Exist", kErrorStyle, heading.view());
}

SyntaxSchemeList &EngineGlobalsClass::getSyntaxSchemes()
{
    if (!syntaxSchemes) {
        auto list = std::make_unique<SyntaxSchemeList>();
        // The first read only resets the wrapper; the defaults then read their own settings.
        if (list->readFromRegistry(SyntaxSchemeList::kRegistryKey) >= 0)
            list->addDefaultSchemes();
        syntaxSchemes = std::move(list);
    }
    return *syntaxSchemes;
}

QzNodeClassW *EngineGlobalsClass::getLinkCheckPathMaps() const noexcept
{
    return linkCheckConfig ? linkCheckConfig->linkChecking.pathMapSet : nullptr;
}

bool EngineGlobalsClass::isMainThread() const noexcept
{
    return ::gettid() == mainThreadId;
}

const char *EngineGlobalsClass::keepNarrowString(const char16_t *text)
{
    if (!text)
        return nullptr;
    if (!*text)
        return kEmptyNarrow;
    const size_t n = wideLength(text);
    std::lock_guard lock(returnedStringsLock);
    char *&slot = narrowRing_[narrowNext_];
    mem::release(slot);
    slot = static_cast<char *>(mem::allocate(n + 1));
    if (!slot)
        throw EOutOfMemoryError(u"EngineGlobalsClass::keepNarrowString()");
    for (size_t i = 0; i < n; ++i) {
        const int byte = wideToAnsi(text[i]);
        slot[i] = byte < 0 ? '?' : static_cast<char>(byte);
    }
    slot[n] = 0;
    narrowNext_ = (narrowNext_ + 1) % kRingSize;
    return slot;
}

const char16_t *EngineGlobalsClass::keepWideString(const char16_t *text)
{
    if (!text)
        return nullptr;
    if (!*text)
        return kEmptyWide;
    const size_t n = wideLength(text);
    std::lock_guard lock(returnedStringsLock);
    char16_t *&slot = wideRing_[wideNext_];
    mem::release(slot);
    slot = static_cast<char16_t *>(mem::allocate((n + 1) * sizeof(char16_t)));
    if (!slot)
        throw EOutOfMemoryError(u"EngineGlobalsClass::keepWideString()");
    std::memcpy(slot, text, (n + 1) * sizeof(char16_t));
    wideNext_ = (wideNext_ + 1) % kRingSize;
    return slot;
}

const char16_t *EngineGlobalsClass::keepWideString(const StrStoreW &text)
{
    return keepWideString(text.getString());
}

} // namespace vtl
