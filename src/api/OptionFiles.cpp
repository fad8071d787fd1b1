// Until the option files are built these find nothing to load and write nothing.
#include "api/OptionFiles.h"

namespace vtl {

int32_t loadMsgIdConfiguration(ConfigClass &, ErrorStoreW *)
{
    return 0;
}

void saveMsgIdConfiguration(ConfigClass &)
{
}

int32_t loadLinkCheckerConfiguration(ConfigClass &, ErrorStoreW *)
{
    return 0;
}

void saveLinkCheckerConfiguration(ConfigClass &)
{
}

void loadTidyProfiles(ConfigClass &)
{
}

const char16_t *tidyProfileString(ConfigClass &, int32_t, int)
{
    return nullptr;
}

void normalizeMsgIdEntry(ConfigClass &, QzNodeClassW *)
{
}

void addExampleMessage(QzNodeClassW *, int32_t)
{
}

int32_t writeValidatorOptions(ConfigClass &)
{
    return 0;
}

} // namespace vtl
