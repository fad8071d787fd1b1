/*
 * Builds and tears down the engine-wide state and publishes it to the rest of the library. The
 * constructor ties the link array to this object, settles the temporary folder and reads the
 * environment; setEngine then installs the finished object for engine(), for the engine context
 * and for the link array. Code that can cope without a state uses engine() and tests for null,
 * while loadedEngine() raises instead. The spelling methods answer the link checker's host
 * interface by passing on to the free functions of the spelling service.
 */
#include "api/EngineGlobalsClass.h"

#include "api/ConfigClass.h"
#include "api/EngineServices.h"
#include "api/Exports.h"
#include "api/HandleTable.h"
#include "core/Utf.h"
#include "options/SyntaxSchemes.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace vtl {

namespace {

EngineGlobalsClass *g_engine = nullptr;

std::string environmentValue(const char *name)
{
    const char *value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

bool isFolder(const std::string &path)
{
    // stat follows symbolic links, so a link to a folder counts as one; a path that cannot be
    // examined gives false.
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

EngineGlobalsClass &loadedEngine()
{
    if (!g_engine)
        throw ValueError{-1, u"the engine is not loaded"};
    return *g_engine;
}

void setEngine(EngineGlobalsClass *state) noexcept
{
    g_engine = state;
    setEngineContext(state);
    // The array is a member of the state, so a null state must clear this pointer too, or it would
    // outlive the object it points into.
    setLinkArray(state ? &state->linkArray : nullptr);
}

EngineGlobalsClass::EngineGlobalsClass()
{
    linkArray.host = this;
    chooseTemporaryFolder();
    environment.initialize();
    // Copied after initialize(), which fills the value.
    dataFolder = environment.dataFolder;
}

EngineGlobalsClass::~EngineGlobalsClass()
{
    // A running check can call back into this object through linkArray.host, so it must have ended
    // before the folder and the members go.
    linkArray.stopAndJoinRun();
    removeTemporaryFolder();
}

void EngineGlobalsClass::chooseTemporaryFolder()
{
    std::string base = environmentValue("TMPDIR");
    if (base.empty())
        base = "/tmp";
    // Drops one trailing slash: "/var/tmp/" becomes "/var/tmp". The size test keeps a base of "/"
    // from becoming empty.
    if (base.size() > 1 && base.back() == '/')
        base.pop_back();
    // The private folder is made when a job first needs it; a base that is missing is told now.
    const bool exists = isFolder(base);
    // A missing base is still installed; the dialog below only warns, and construction goes on.
    setTemporaryFolderBase(fromUtf8(base), exists);
    if (exists)
        return;
    StrStoreW heading(u"The temporary folder \"");
    heading << temporaryFolder() << u"\" does not exist.";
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
        // Stored only once it is filled, so an exception above leaves the member null and the next
        // call starts afresh.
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
    // mainThreadId starts at 0, which is no thread's id, so the answer is false until it is set.
    return ::gettid() == mainThreadId;
}

int32_t EngineGlobalsClass::reloadConfigurationAfterImport(ValidatorBaseClass &validator)
{
    return runHandleConfiguration(nullptr, validator.handleIndex, VTL_CFG_LOAD | VTL_CFG_MAKE_CURRENT);
}

SpellingService *EngineGlobalsClass::spellChecker() noexcept
{
    return vtl::spellChecker();
}

int32_t EngineGlobalsClass::initSpellChecker(uint32_t flags)
{
    return vtl::initSpellChecker(flags);
}

int32_t EngineGlobalsClass::checkSpelling(std::u16string_view word, const SpellDictionaryNames &dictionaries)
{
    return vtl::checkSpellingWord(word, 0, dictionaries);
}

std::vector<std::u16string> EngineGlobalsClass::mainDictionaryNames()
{
    return vtl::mainDictionaryNames();
}

int32_t EngineGlobalsClass::startSpellingText(std::u16string_view text, uint32_t flags)
{
    return vtl::startReadingSpellingText(text, flags);
}

const char16_t *EngineGlobalsClass::nextSpellingWord()
{
    return vtl::nextWordToSpell();
}

int32_t EngineGlobalsClass::spellingWordCount(bool hyphens)
{
    return static_cast<int32_t>(vtl::spelledWordCount(hyphens));
}

bool EngineGlobalsClass::isValidatorHandle(int32_t handle, const ValidatorBaseClass *validator) const noexcept
{
    // Comparing the pointers also catches a handle number that now belongs to a different
    // validator.
    return validator && findHandle(handle, ValidatorBaseClass::kValidator) == validator;
}

} // namespace vtl
