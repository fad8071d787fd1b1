#include "options/GeneralOptions.h"

#include "api/EngineGlobalsClass.h"

namespace vtl {

ToolsConfigClass::ToolsConfigClass() : dateFormat(u"ddd',' MMM dd yyyy"), timeFormat(u"hh':'mm':'ss tt")
{
}

const char16_t *ToolsConfigClass::lineBreak() const noexcept
{
    switch (convertToolFileType) {
    case 2: return u"\r";
    case 3: return u"\n";
    default: return u"\r\n";
    }
}

GeneralConfigClass::GeneralConfigClass() : outputViewer(u"notepad.exe")
{
    setDefaultFileNames(kDefaultConfiguration | kDefaultMsgIdConfiguration);
    defaultFileName(outputFile, kOutputFile);
}

void GeneralConfigClass::setDefaultFileNames(uint32_t flags)
{
    if (flags & kDefaultConfiguration)
        defaultFileName(defaultConfigurationFileName, kConfigurationFile);
    if (flags & kDefaultMsgIdConfiguration)
        defaultFileName(defaultMsgIdConfigurationFileName, kMsgIdConfigurationFile);
}

void GeneralConfigClass::defaultFileName(StrStoreW &out, int kind)
{
    switch (kind) {
    case kConfigurationFile: dataFolderFile(out, u"qorvelV200.cfg"); break;
    case kMsgIdConfigurationFile: dataFolderFile(out, u"msgidcfg.xml"); break;
    case kOutputFile: dataFolderFile(out, u"output.txt"); break;
    default: out.clear(); break;
    }
}

LoggingConfigClass::LoggingConfigClass()
{
    defaultLogFile(logFile);
}

void LoggingConfigClass::defaultLogFile(StrStoreW &out)
{
    dataFolderFile(out, u"log.txt");
}

} // namespace vtl
