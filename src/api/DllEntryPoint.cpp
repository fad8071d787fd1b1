#include "api/DllEntryPoint.h"

#include "api/EngineGlobalsClass.h"
#include "api/EngineServices.h"
#include "api/ErrorReport.h"
#include "api/Exports.h"
#include "api/HandleTable.h"
#include "api/Seams.h"
#include "builtins/ValidatorBuiltins.h"
#include "core/CodePage.h"
#include "css/CssService.h"
#include "engine/ValEngineClass.h"
#include "external/ExternalCheckers.h"
#include "platform/Base64.h"
#include "platform/CharTables.h"
#include "validators/WordSets.h"
#include "vantrel/vtl.h"

#include <chrono>
#include <thread>
#include <unistd.h>

namespace vtl {

namespace {

void *g_module = nullptr;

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
    attachReadProgramSettings();
    buildWordSets();
    installEngineBuiltinServices();
    installCssService();
    installEngineWideBuiltinServices();
    installValidatorBuiltinServices();
    installExternalCheckers();
    return 1;
}

void waitForLinkChecks(EngineGlobalsClass &state)
{
    if (state.runningLinkChecks <= 0 || (state.engineFlagWord & EngineGlobalsClass::kNoLinkCheckWaitAtDetach))
        return;
    const uint32_t before = state.engineFlagWord.fetch_or(EngineGlobalsClass::kStopLinkCheck);
    if (!(before & EngineGlobalsClass::kStopLinkCheck))
        requestLinkCheckStop();
    // No window messages to dispatch here: the link checker reports through the host callback.
    while (state.runningLinkChecks > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (state.runningLinkChecks != 0)
        VTLReportDllError(-1, u"DllEntryPoint", u"*** link checking threads still running ***");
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
    if (EngineGlobalsClass *state = engine())
        waitForLinkChecks(*state);
    if (HandleTable *table = handleTable()) {
        table->releaseAll();
        delete table; // destroys the locked handles as well
        setHandleTable(nullptr);
    }
    delete engine();
    setEngine(nullptr);
    detachReleaseUnitGlobals();
    releaseWordSets();
    freeBase64DecodeTable();
    releaseCodePageConverters();
    return 1;
}

} // namespace

void *moduleInstance() noexcept
{
    return g_module;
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
