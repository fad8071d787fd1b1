#include "api/DllEntryPoint.h"

#include "api/EngineGlobalsClass.h"
#include "api/EngineServices.h"
#include "api/ErrorReport.h"
#include "api/Exports.h"
#include "api/HandleTable.h"
#include "api/LinkChecking.h"
#include "builtins/ValidatorBuiltins.h"
#include "config/CssReferenceTable.h"
#include "core/CodePage.h"
#include "css/CssService.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/values/CheckStringEx.h"
#include "external/ExternalCheckers.h"
#include "linkcheck/LinkClass.h"
#include "options/ProgramSettings.h"
#include "platform/text/Base64.h"
#include "platform/text/CharTables.h"
#include "platform/settings/RegistrySettings.h"
#include "platform/url/UrlConvert.h"
#include "validators/WordSets.h"
#include "vantrel/vtl.h"

#include <atomic>
#include <cstdlib>
#include <unistd.h>

namespace vtl {

namespace {

void *g_module = nullptr;

constinit std::atomic<bool> g_processEnding{false};

int attach(void *instance)
{
    if (engine())
        return 0;
    initCharacterTables();
    g_module = instance;
    auto *state = new EngineGlobalsClass;
    setEngine(state);
    // The main thread's id equals the process id.
    state->mainThreadId = ::getpid();
    setHandleTable(new HandleTable);
    installValidatorHandleServices();
    ReadMainProgramConfigFromRegistry();
    installEngineBuiltinServices();
    installValueCheckServices();
    installCssService();
    installEngineWideBuiltinServices();
    installValidatorBuiltinServices();
    installExternalCheckers();
    installDataUrlService();
    return 1;
}

// The process is ending: what only frees memory is left undone, for it may use static objects
// whose destructors have run.
int detachAtProcessEnd()
{
    if (EngineGlobalsClass *state = engine())
        state->removeTemporaryFolder();
    return 1;
}

int detach()
{
    // The run's thread must not outlive the code it runs, whatever flag word 26000 asks.
    if (EngineGlobalsClass *state = engine())
        stopLinkChecksForUnload(*state);
    if (HandleTable *table = handleTable()) {
        table->releaseAll();
        delete table; // destroys the locked handles as well
        setHandleTable(nullptr);
    }
    // After the table: the engines of the results that went may have handed theirs back.
    releaseSpareWorkingOptions();
    delete engine();
    setEngine(nullptr);
    releaseLinkStringPools();
    releaseEngineServices();
    clearCssReferenceGlobals();
    releaseUrlUnitStringList();
    releaseWordSets();
    freeBase64DecodeTable();
    releaseCodePageConverters();
    releaseRegistryReadCache();
    return 1;
}

} // namespace

void *moduleInstance() noexcept
{
    return g_module;
}

bool processEnding() noexcept
{
    return g_processEnding.load();
}

void noteProcessEnd() noexcept
{
    g_processEnding.store(true);
}

void watchProcessEnd() noexcept
{
    static const bool registered = std::atexit(noteProcessEnd) == 0;
    (void)registered;
}

int DllEntryPoint(void *instance, uint32_t reason, void *reserved)
{
    switch (reason) {
    case DLL_PROCESS_ATTACH: return attach(instance);
    case DLL_THREAD_ATTACH:
    case DLL_THREAD_DETACH: return 1;
    case DLL_PROCESS_DETACH: return reserved ? detachAtProcessEnd() : detach();
    default: return 0;
    }
}

} // namespace vtl
