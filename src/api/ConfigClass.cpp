#include "api/ConfigClass.h"

#include "api/EngineGlobalsClass.h"
#include "platform/forms/Notifier.h"

namespace vtl {

ConfigClass::ConfigClass()
{
    resetEditorPositions();
}

ConfigClass::~ConfigClass()
{
    forgetInEngine();
    dropCfgStore();
}

void ConfigClass::forgetInEngine() noexcept
{
    if (EngineGlobalsClass *state = engine()) {
        if (handleIndex >= 0 && state->firstConfigIndex == handleIndex) {
            state->firstConfigIndex = -1;
            state->linkCheckConfig = nullptr;
        } else if (state->linkCheckConfig == this) {
            state->linkCheckConfig = nullptr;
        }
        state->linkArray.dropFilterArgsOf(this);
    }
    // Nothing may go on reading the options of a freed validator.
    if (currentConfig == this) {
        currentConfig = nullptr;
        currentCfgStore = nullptr;
    }
}

void ConfigClass::resetEditorPositions() noexcept
{
    static constexpr int32_t initial[9] = {-1, -1, -1, -1, -1, -1, 0, 1, -1};
    for (int i = 0; i < 9; ++i)
        editorPositions[i] = initial[i];
    editorTab = 0;
}

void ConfigClass::copyOptionsFrom(const OptionSet &source)
{
    if (&source == static_cast<const OptionSet *>(this))
        return;
    // The copied options no longer match a store loaded for the old ones; the next
    // ensureCfgStore makes a new one; the message-ID configuration is loaded anew as well.
    dropCfgStore();
    dropMsgIdCfg();
    general = source.general;
    http = source.http;
    javaScriptLint = source.javaScriptLint;
    jsHint = source.jsHint;
    jsLint = source.jsLint;
    logging = source.logging;
    nsgmls = source.nsgmls;
    php = source.php;
    mobile = source.mobile;
    searchEngine = source.searchEngine;
    security = source.security;
    tidy = source.tidy;
    validator = source.validator;
}

bool ConfigClass::reusableAsWorkingCopy() const noexcept
{
    return workingCopy && lockCount.load() == 0 && !pendingFree.load() && !openOptionsDialog &&
           !configEditorOpen.load() && !lentString;
}

void ConfigClass::resetAsWorkingCopy(const ConfigClass &fresh)
{
    forgetInEngine();
    dropCfgStore();
    dropMsgIdCfg();
    regexCache.reset();
    tools = fresh.tools;
    tipFlags = fresh.tipFlags;
    optionsFormPosition = fresh.optionsFormPosition;
    // Its own tree goes; the assignment takes the options, not the file name or the tree.
    linkChecking.reset(8);
    linkChecking = fresh.linkChecking;
    linkChecking.configFileName = fresh.linkChecking.configFileName;
    registryRoot = fresh.registryRoot;
    registryKeyPath = fresh.registryKeyPath;
    registrySubkey = fresh.registrySubkey;
    resetEditorPositions();
}

void SetCurrentConfig(ConfigClass &config)
{
    config.ensureCfgStore();
    currentCfgStore = config.cfgStore;
    currentConfig = &config;
}

} // namespace vtl
