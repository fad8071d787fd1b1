/*
 * Holds the service objects that the engine shares between exports and jobs: spelling, cookies and
 * the browser path. Each sits in a lazy holder that makes it on first access, and
 * releaseEngineServices drops all three holders. The spell checker needs a further step: it stays
 * null until initSpellChecker builds it, gives it folders and default dictionaries, and lets the
 * user's stored configuration replace those defaults. Saving writes the same two values, under the
 * same per-user key, that loading reads.
 */
#include "api/EngineServices.h"

#include "api/EngineGlobalsClass.h"
#include "api/ErrorReport.h"
#include "core/LazyObject.h"
#include "core/Utf.h"
#include "options/OptionsRegistry.h"
#include "platform/net/CookieJar.h"
#include "platform/settings/EnvironmentInfo.h"
#include "platform/settings/RegistrySettings.h"
#include "platform/spelling/SpellingService.h"

#include <cstdlib>
#include <memory>
#include <pwd.h>
#include <unistd.h>

namespace vtl {

namespace {

// One holder for all spelling state, so a single release frees the checker, the reader and the
// last dictionary name together.
struct SpellingGlobals {
    std::unique_ptr<SpellingService> checker;
    SpellWordReader reader;
    StrStoreW dictionaryName;
};

// The engine-wide service objects are made on first use and freed at detach.
constinit LazyObject<SpellingGlobals> g_spelling;

SpellingGlobals &spelling()
{
    return g_spelling.get();
}

struct BrowserPath {
    StrStoreW path;
    bool lookedUp = false;
};

constinit LazyObject<BrowserPath> g_browser;

// Made once and shared with the link-check thread; the jar locks itself.
constinit LazyObject<CookieJar> g_cookieJar;

} // namespace

SpellingService *spellChecker() noexcept
{
    // The first call may create the surrounding group, but not the checker itself, so callers must
    // expect null.
    return spelling().checker.get();
}

int32_t initSpellChecker(uint32_t flags)
{
    if (!(flags & 1))
        return 0;
    SpellingGlobals &g = spelling();
    EngineGlobalsClass *state = engine();
    // Tested before the existing checker: a host that sets its callback later still gets 2, and
    // the engine's own checker is dropped then. Pointers obtained earlier from spellChecker() end
    // with it.
    if (state && (state->hostSpellCallbackAnsi || state->hostSpellCallbackWide)) {
        g.checker.reset();
        return 2;
    }
    if (g.checker)
        return 1;
    try {
        // Built in a local and moved to g.checker last, so a failure at any step leaves no
        // half-configured checker and a later call can try again.
        auto checker = std::make_unique<SpellingService>();
        std::vector<std::string> folders;
        if (state && state->dataFolder.isNotEmpty())
            folders.push_back(toUtf8(state->dataFolder.view()) + "/Dictionary");
        const std::string shipped = shippedDataFolder();
        // The shipped folder is added second, and skipped when the data folder is the same one, so
        // no folder is listed twice.
        if (!shipped.empty() && (folders.empty() || folders.front() != shipped + "/Dictionary"))
            folders.push_back(shipped + "/Dictionary");
        checker->setDictionaryFolders(std::move(folders));
        // The list of defaults ends at an empty string, not at a null pointer.
        for (const char16_t *const *name = kDefaultMainDictionaries; **name; ++name)
            checker->addMainDictionary(*name);
        checker->setIgnoreOptions(SpellingService::kDefaultIgnore);
        // Comes after the defaults, since stored values are meant to replace them.
        loadSpellCheckerConfiguration(*checker);
        g.checker = std::move(checker);
    } catch (...) {
        reportDllError(-1, u"Initialize", u"could not create TAddictSpell object");
        return -1;
    }
    return 0;
}

namespace {

// The spell checker's settings live per user below this key.
constexpr char16_t kSpellCheckerKey[] = u"Software\\Tessoro Labs\\Vantrel v4\\DictionaryV10";
constexpr char16_t kDictionaryListValue[] = u"MainDictionaries";
constexpr char16_t kIgnoreValue[] = u"IgnoreOptions";
// Dictionary names are file names, which never hold it.
constexpr char16_t kListSeparator = u'|';

StrStoreW spellCheckerKey()
{
    std::string user;
    struct passwd entry;
    struct passwd *found = nullptr;
    char buffer[4096];
    // The entry's strings point into buffer, so the name is copied out at once. When the lookup
    // fails, USER is tried, and "default" stands in when the name is still empty.
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_name)
        user = found->pw_name;
    else if (const char *name = std::getenv("USER"))
        user = name;
    StrStoreW key(kSpellCheckerKey);
    key << u"\\" << fromUtf8(user.empty() ? std::string("default") : user);
    return key;
}

} // namespace

void loadSpellCheckerConfiguration(SpellingService &checker)
{
    RegistrySettings *reg = engineRegistry();
    if (!reg)
        return;
    reg->reset(false);
    reg->registry().setRootKey(RegistryRoot::CurrentUser);
    // The user's key sits below this one: where the store has none (a store the spelling setup
    // never saved to), the user's name is not looked up in the password database.
    if (reg->registry().keyExists(kSpellCheckerKey) && reg->openKeyReadOnly(spellCheckerKey().getString())) {
        if (reg->registry().valueExists(kDictionaryListValue)) {
            StrStoreW list;
            reg->readString(kDictionaryListValue, list, 0);
            // Cleared only when a list is stored. A stored but empty list therefore leaves no main
            // dictionaries, whereas a missing one keeps the defaults.
            checker.clearMainDictionaries();
            std::u16string_view rest = list.view();
            while (!rest.empty()) {
                // For "en|de||fr" the rounds take "en", "de", an empty name that is skipped, and
                // "fr". With no bar left, substr takes the whole remainder and the loop ends.
                const size_t bar = rest.find(kListSeparator);
                const std::u16string_view name = rest.substr(0, bar);
                if (!name.empty())
                    checker.addMainDictionary(name);
                rest = bar == std::u16string_view::npos ? std::u16string_view() : rest.substr(bar + 1);
            }
        }
        // Starts from the checker's present options, so they hold when no value is stored.
        int32_t ignore = static_cast<int32_t>(checker.ignoreOptions());
        reg->readInt(kIgnoreValue, &ignore, 0);
        checker.setIgnoreOptions(static_cast<uint32_t>(ignore));
    }
    reg->closeKeys();
}

void saveSpellCheckerConfiguration(const SpellingService &checker)
{
    RegistrySettings *reg = engineRegistry();
    if (!reg)
        return;
    StrStoreW list;
    for (const std::u16string &name : checker.mainDictionaries()) {
        // The separator goes in only between names: "en" and "de" are stored as "en|de".
        if (list.isNotEmpty())
            list.appendChar(kListSeparator);
        list << std::u16string_view(name);
    }
    reg->reset(false);
    reg->registry().setRootKey(RegistryRoot::CurrentUser);
    if (reg->openKey(spellCheckerKey().getString(), true)) {
        reg->writeString(kDictionaryListValue, list, 0);
        reg->writeInt(kIgnoreValue, static_cast<int32_t>(checker.ignoreOptions()));
    }
    reg->closeKeys();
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
    return g_cookieJar.get();
}

const StrStoreW &findBrowserPath()
{
    BrowserPath &b = g_browser.get();
    if (!b.lookedUp) {
        // Set before the lookup, so an empty result is remembered too; a later change of BROWSER
        // is not noticed.
        b.lookedUp = true;
        const char *value = std::getenv("BROWSER");
        // Cuts at the first colon: "firefox:lynx" gives "firefox". Without a colon, find returns
        // npos and the whole value is kept.
        std::string first = value ? std::string(value).substr(0, std::string(value).find(':')) : std::string();
        // An entry with a blank, a tab or a percent sign is a command line rather than a program:
        // "lynx %s" leaves the path empty, and later entries are not tried.
        if (!first.empty() && first.find_first_of(" \t%") == std::string::npos)
            b.path = fromUtf8(first);
    }
    return b.path;
}

std::string shippedDataFolder()
{
    // The program folder as the engine knows it (the one above lib/, lib64/ or a multiarch
    // lib/TRIPLET/ that holds the library), so that both lookups agree in every layout.
    const std::string folder = programFolderOfModule();
    // An unknown program folder gives an empty string rather than "/share/vantrel", which would
    // point at the file system's root.
    return folder.empty() ? std::string() : folder + "/share/vantrel";
}

// References handed out by cookieJar(), spellWordReader(), dictionaryNameText() and
// findBrowserPath() must not be used after this.
void releaseEngineServices() noexcept
{
    g_spelling.release();
    g_cookieJar.release();
    g_browser.release();
}

} // namespace vtl
