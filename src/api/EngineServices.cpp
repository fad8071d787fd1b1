#include "api/EngineServices.h"

#include "api/EngineGlobalsClass.h"
#include "api/ErrorReport.h"
#include "core/Utf.h"
#include "platform/CookieJar.h"
#include "platform/SpellingService.h"

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <memory>

namespace vtl {

namespace {

struct SpellingGlobals {
    std::unique_ptr<SpellingService> checker;
    SpellWordReader reader;
    StrStoreW dictionaryName;
};

SpellingGlobals &spelling()
{
    static SpellingGlobals globals;
    return globals;
}

struct BrowserPath {
    StrStoreW path;
    bool lookedUp = false;
};

BrowserPath &browser()
{
    static BrowserPath b;
    return b;
}

} // namespace

SpellingService *spellChecker() noexcept
{
    return spelling().checker.get();
}

int32_t initSpellChecker(uint32_t flags)
{
    if (!(flags & 1))
        return 0;
    SpellingGlobals &g = spelling();
    EngineGlobalsClass *state = engine();
    if (state && (state->hostSpellCallbackAnsi || state->hostSpellCallbackWide)) {
        g.checker.reset();
        return 2;
    }
    if (g.checker)
        return 1;
    try {
        auto checker = std::make_unique<SpellingService>();
        std::vector<std::string> folders;
        if (state && state->dataFolder.isNotEmpty())
            folders.push_back(toUtf8(state->dataFolder.view()) + "/Dictionary");
        const std::string shipped = shippedDataFolder();
        if (!shipped.empty() && (folders.empty() || folders.front() != shipped + "/Dictionary"))
            folders.push_back(shipped + "/Dictionary");
        checker->setDictionaryFolders(std::move(folders));
        for (const char16_t *const *name = kDefaultMainDictionaries; **name; ++name)
            checker->addMainDictionary(*name);
        checker->setIgnoreOptions(SpellingService::kDefaultIgnore);
        loadSpellCheckerConfiguration(*checker);
        g.checker = std::move(checker);
    } catch (...) {
        VTLReportDllError(-1, u"Initialize", u"could not create TAddictSpell object");
        return -1;
    }
    return 0;
}

void loadSpellCheckerConfiguration(SpellingService &)
{
}

void saveSpellCheckerConfiguration(const SpellingService &)
{
}

SpellWordReader &spellWordReader()
{
    return spelling().reader;
}

StrStoreW &dictionaryNameText()
{
    return spelling().dictionaryName;
}

CookieJar &cookieJar()
{
    // Made once and shared with the link-check thread; the jar locks itself.
    static CookieJar jar;
    return jar;
}

const StrStoreW &findBrowserPath()
{
    BrowserPath &b = browser();
    if (!b.lookedUp) {
        b.lookedUp = true;
        const char *value = std::getenv("BROWSER");
        std::string first = value ? std::string(value).substr(0, std::string(value).find(':')) : std::string();
        if (!first.empty() && first.find_first_of(" \t%") == std::string::npos)
            b.path = fromUtf8(first);
    }
    return b.path;
}

std::string shippedDataFolder()
{
    Dl_info info{};
    if (!::dladdr(reinterpret_cast<void *>(&shippedDataFolder), &info) || !info.dli_fname)
        return {};
    std::error_code ec;
    std::filesystem::path self = std::filesystem::canonical(info.dli_fname, ec);
    if (ec)
        return {};
    return (self.parent_path().parent_path() / "share" / "vantrel").string();
}

void releaseEngineServices() noexcept
{
    SpellingGlobals &g = spelling();
    g.checker.reset();
    g.reader.clear();
    g.dictionaryName.clear();
    cookieJar().clearAllCookies();
    browser().path.clear();
    browser().lookedUp = false;
}

} // namespace vtl
