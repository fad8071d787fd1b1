// Where the subsystem behind a call exists, the body forwards to it; where it does not yet, the
// body does what a fresh installation without it would: nothing to read, nothing running.
#include "api/Seams.h"

#include "api/ConfigClass.h"
#include "api/EngineServices.h"
#include "api/ErrorReport.h"
#include "api/HandleTable.h"
#include "config/CfgStore.h"
#include "config/CssReferenceTable.h"
#include "api/EngineGlobalsClass.h"
#include "engine/JobClass.h"
#include "messages/ResultClass.h"
#include "options/OptionsExport.h"
#include "options/OptionsRegistry.h"
#include "options/ProgramSettings.h"
#include "platform/forms/Notifier.h"
#include "platform/url/UrlConvert.h"
#include "validators/MediaTypes.h"
#include "vantrel/vtl.h"

#include <climits>
#include <string>

namespace vtl {

void attachReadProgramSettings()
{
    ReadMainProgramConfigFromRegistry();
}

void detachReleaseUnitGlobals() noexcept
{
    releaseEngineServices();
    clearCssReferenceGlobals();
    releaseUrlUnitStringList();
}

ValidatorBaseClass *newJobHandle()
{
    return new JobClass;
}

ValidatorBaseClass *newResultHandle()
{
    return new ResultClass;
}

int32_t readValidatorOptions(ConfigClass &validator)
{
    return ReadFromRegistry(validator);
}

int32_t loadValidatorConfiguration(int32_t handle)
{
    return VTLHTMLConfiguration(nullptr, handle, VTL_CFG_LOAD);
}

int32_t reloadConfigurationAfterImport(const ValidatorBaseClass &validator)
{
    return VTLHTMLConfiguration(nullptr, validator.handleIndex, VTL_CFG_LOAD | VTL_CFG_MAKE_CURRENT);
}

int32_t knownMediaTypeQuestion(int32_t id, std::u16string_view type)
{
    return answerMediaTypeQuestion(id, type) == 1 ? 1 : 0;
}

bool cssReferenceText(int32_t id, const char16_t *name, StrStoreW &out)
{
    const int32_t handle = loadedEngine().firstConfigIndex.load();
    auto *validator = static_cast<ConfigClass *>(findHandle(handle, ValidatorBaseClass::kValidator));
    if (!validator || !validator->cfgStore || !name)
        return false;
    CssReferenceTable &table = validator->cfgStore->cssReference;
    if (id == VTL_CSS_REFERENCE_TEXT)
        return table.getLevelValueText(name, cssref::kKindTwenty, out) && out.isNotEmpty();
    return table.getFirstSyntaxText(name, out) && out.isNotEmpty();
}

int32_t importOptionsFile(ConfigClass &validator, const char16_t *fileName, uint32_t flags)
{
    return ImportEngineOptionsFile(nullptr, fileName, &validator, flags);
}

bool findStoredMessageText(uint32_t messageId, StrStoreW &text)
{
    HandleTable *table = handleTable();
    if (!table || messageId > static_cast<uint32_t>(INT32_MAX))
        return false;
    const int32_t slots = static_cast<int32_t>(table->capacity());
    for (int32_t h = 0; h < slots; ++h) {
        auto *result = static_cast<ResultClass *>(table->find(h, ValidatorBaseClass::kResult));
        if (!result || !result->messages)
            continue;
        if (const MsgClass *message = result->messages->findByMsgId(static_cast<int32_t>(messageId))) {
            text = message->text;
            return true;
        }
    }
    return false;
}

} // namespace vtl
