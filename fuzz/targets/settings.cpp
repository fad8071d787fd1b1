// The settings store's file (registry.xml): read through a key as the engine reads its
// options, then changed, which reads the file again and writes it back.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "core/StrStoreW.h"
#include "platform/settings/RegistrySettings.h"

VANTREL_FUZZ_TARGET(settings)
{
    vtl::fuzz::writeInput("registry.xml", data, size);
    vtl::RegistrySettings settings(false);
    if (!settings.openKey(u"\\Software\\Tessoro Labs\\Vantrel v4\\Fuzz", true))
        return 0;
    int32_t number = 0;
    vtl::StrStoreW text;
    settings.readInt(u"Number", &number, 0);
    settings.readString(u"Text", text, 0);
    settings.readString(u"Secret", text, vtl::RegistrySettings::kScrambled);
    vtl::Registry &registry = settings.registry();
    try {
        if (registry.getDataType(u"Data") == vtl::RegistryDataType::Binary)
            registry.readBinaryData(u"Data");
    } catch (const vtl::RegistryException &) {
    }
    settings.writeInt(u"Number", number + 1);
    return 0;
}
