/*
 * Supplies defaults for the tools, general and logging groups, and moves the general group to and
 * from an options-file element. Default file names are built by dataFolderFile from fixed names.
 * importXml also tells its caller whether a file name that matters to the loaded configuration has
 * changed, while exportXml writes just the parts its flags select.
 */
#include "options/GeneralOptions.h"

#include "options/OptionXml.h"
#include "platform/settings/EngineContext.h"
#include "platform/xml/QzNodeClassW.h"

namespace vtl {

ToolsConfigClass::ToolsConfigClass() : dateFormat(u"ddd',' MMM dd yyyy"), timeFormat(u"hh':'mm':'ss tt") {}

const char16_t *ToolsConfigClass::lineBreak() const noexcept
{
    // A new object holds 3 and so gives LF; 0, 1 or any other unlisted number ends in the default
    // branch with CR LF.
    switch (convertToolFileType) {
    case 2: return u"\r";
    case 3: return u"\n";
    default: return u"\r\n";
    }
}

GeneralConfigClass::GeneralConfigClass() : outputViewer(u"xdg-open")
{
    setDefaultFileNames(kDefaultConfiguration | kDefaultMsgIdConfiguration);
    // The output file has no bit in setDefaultFileNames, so it is set here directly.
    defaultFileName(outputFile, kOutputFile);
}

void GeneralConfigClass::setDefaultFileNames(uint32_t flags)
{
    // Bits and kinds are separate numberings although 1 and 2 agree. As flags, 3 asks for both
    // configuration names; as a kind, 3 is the output file.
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

void GeneralConfigClass::importXml(const QzNodeClassW &element, int *changed)
{
    using namespace optionxml;
    bool reload = false;
    // A file name that differs from the one in use makes the configuration load again.
    auto readFileName = [&](const char16_t *name, StrStoreW &field) {
        // The old name is copied first because readText writes into the field itself. Reading the
        // same name again leaves reload false.
        const StrStoreW before(field);
        if (readText(element, name, field) && !(field == before))
            reload = true;
    };
    readFlags(element, u"flags", flags);
    // This read must stay ahead of the autoloadconfig test below, which copies the resulting name
    // into autoLoadConfigurationFileName.
    readFileName(u"defaultconfigurationfilename", defaultConfigurationFileName);
    readText(element, u"outputviewer", outputViewer);
    readText(element, u"outputfile", outputFile);
    // Read without the comparison, so a new message-id file name alone does not set changed.
    readText(element, u"defaultmsgidconfigurationfilename", defaultMsgIdConfigurationFileName);
    readFileName(u"userfunctionsfilename1", userFunctionsFileName1);
    readFileName(u"userfunctionsfilename2", userFunctionsFileName2);
    // The user-functions security flags guard what user functions may do; a file handed to the
    // engine never changes them.
    if (has(element, u"autoloadconfig"))
        autoLoadConfigurationFileName = defaultConfigurationFileName;
    else
        autoLoadConfigurationFileName.clear();
    if (changed)
        *changed = reload ? 1 : 0;
}

void GeneralConfigClass::exportXml(QzNodeClassW &element, uint32_t exportFlags) const
{
    using namespace optionxml;
    // The bits combine: 3 writes the marker and the file name, whereas 2 writes the marker alone,
    // and an importing object then auto-loads the default name it already has.
    if (exportFlags & kExportAutoLoad)
        element.setAttribute(u"autoloadconfig", u"autoloadconfig", 1);
    if (exportFlags & kExportConfigurationFile)
        writeText(element, u"defaultconfigurationfilename", defaultConfigurationFileName);
    if (exportFlags & kExportUserFunctions) {
        writeText(element, u"userfunctionsfilename1", userFunctionsFileName1);
        writeText(element, u"userfunctionsfilename2", userFunctionsFileName2);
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
