#include "api/ConfigClass.h"

#include "api/EngineGlobalsClass.h"
#include "api/Seams.h"
#include "core/Utf.h"
#include "platform/QzNodeClassW.h"
#include "platform/Notifier.h"

#include <filesystem>
#include <system_error>

namespace vtl {

ConfigClass::ConfigClass()
    : ValidatorBaseClass(kValidator), registryKeyPath(u"Software\\Tessoro Labs\\Vantrel v4\\Validator DLL")
{
    resetEditorPositions();
}

ConfigClass::~ConfigClass()
{
    if (EngineGlobalsClass *state = engine()) {
        if (handleIndex >= 0 && state->firstConfigIndex == handleIndex) {
            state->firstConfigIndex = -1;
            state->linkCheckConfig = nullptr;
        } else if (state->linkCheckConfig == this) {
            state->linkCheckConfig = nullptr;
        }
        dropLinkCheckArgsOf(*this);
    }
    // Nothing may go on reading the options of a freed validator.
    if (currentConfig == this) {
        currentConfig = nullptr;
        currentCfgStore = nullptr;
    }
    dropCfgStore();
    dropMsgIdCfg();
}

void ConfigClass::dropMsgIdCfg() noexcept
{
    delete msgIdCfgTree;
    msgIdCfgTree = nullptr;
    msgIdCfgSet = nullptr;
}

void ConfigClass::resetEditorPositions() noexcept
{
    static constexpr int32_t initial[9] = {-1, -1, -1, -1, -1, -1, 0, 1, -1};
    for (int i = 0; i < 9; ++i)
        editorPositions[i] = initial[i];
}

void ConfigClass::copyOptionsFrom(const ConfigClass &source)
{
    if (&source == this)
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

int ConfigClass::checkFileWritable(int kind)
{
    StrStoreW *field = nullptr;
    StrStoreW defaultName;
    const char16_t *word = u"";
    switch (kind) {
    case kConfigurationFile:
        field = &general.defaultConfigurationFileName;
        word = u" configuration";
        GeneralConfigClass::defaultFileName(defaultName, GeneralConfigClass::kConfigurationFile);
        break;
    case kMsgIdConfigurationFile:
        field = &general.defaultMsgIdConfigurationFileName;
        word = u" message ID configuration";
        GeneralConfigClass::defaultFileName(defaultName, GeneralConfigClass::kMsgIdConfigurationFile);
        break;
    case kLogFile:
        field = &logging.logFile;
        word = u" log";
        LoggingConfigClass::defaultLogFile(defaultName);
        break;
    case kOutputFile:
        field = &general.outputFile;
        word = u" output";
        GeneralConfigClass::defaultFileName(defaultName, GeneralConfigClass::kOutputFile);
        break;
    case kLinkCheckerConfigurationFile:
        field = &linkChecking.configFileName;
        word = u" path map configuration";
        LinkCheckingConfigClass::defaultConfigFileName(defaultName);
        break;
    default: break;
    }
    auto exists = [](const StrStoreW &name) {
        std::error_code ec;
        return name.isNotEmpty() && std::filesystem::exists(std::filesystem::path(toUtf8(name.view())), ec);
    };
    if (field && exists(*field))
        return -1;
    if (kind != kOutputFile && !exists(defaultName))
        return -2;

    StrStoreW text(u"The");
    text << word << u" file \"" << field->view() << u"\""
         << (kind == kOutputFile ? u" can't be written to." : u" doesn't exist.") << u"\n\n"
         << u"Do you want to try to fix this by using the default file \"" << defaultName.view() << u"\" instead?";
    const int answer = showMessageDialog(text.view(), u"Vantrel: Try to Fix?", kYesNoErrorStyle,
                                         u"Do you want to try to fix this problem?");
    if (answer == IDNO)
        return 0;
    *field = defaultName;
    return 1;
}

void SetCurrentConfig(ConfigClass &config)
{
    config.ensureCfgStore();
    currentCfgStore = config.cfgStore;
    currentConfig = &config;
}

} // namespace vtl
