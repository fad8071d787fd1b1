// The tools, general and logging option groups of a validator handle.
#pragma once

#include "core/StrStoreW.h"

#include <cstdint>

namespace vtl {

class QzNodeClassW;

class ToolsConfigClass {
public:
    ToolsConfigClass();

    // The line break that the text-file conversion writes: 2 CR, 3 LF, anything else CR LF.
    const char16_t *lineBreak() const noexcept;

    StrStoreW dateFormat;
    StrStoreW timeFormat;
    // Unix line ends unless the user chose others.
    int32_t convertToolFileType = 3;
    uint32_t flags = 0x7FFF;
};

class GeneralConfigClass {
public:
    // Bits of setDefaultFileNames.
    static constexpr uint32_t kDefaultConfiguration = 1;
    static constexpr uint32_t kDefaultMsgIdConfiguration = 2;
    // Kinds of defaultFileName.
    static constexpr int kConfigurationFile = 1;
    static constexpr int kMsgIdConfigurationFile = 2;
    static constexpr int kOutputFile = 3;

    GeneralConfigClass();

    void setDefaultFileNames(uint32_t flags);
    // Sets out to the default file of a kind; any other kind leaves it empty.
    static void defaultFileName(StrStoreW &out, int kind);

    // Bits of exportXml.
    static constexpr uint32_t kExportConfigurationFile = 1;
    static constexpr uint32_t kExportAutoLoad = 2;
    static constexpr uint32_t kExportUserFunctions = 4;

    // The "general" element of an options file. changed (may be null) receives 1 when the
    // configuration or a user-functions file name changed, which asks for a reload. The
    // user-functions security flags are not read.
    void importXml(const QzNodeClassW &element, int *changed);
    void exportXml(QzNodeClassW &element, uint32_t flags) const;

    uint32_t flags = 0x3FFC0045;
    StrStoreW defaultConfigurationFileName;
    StrStoreW outputViewer;
    StrStoreW outputFile;
    StrStoreW alternateConfigurationFileName;
    StrStoreW autoLoadConfigurationFileName;
    StrStoreW defaultMsgIdConfigurationFileName;
    StrStoreW lastImportConfigFile;
    StrStoreW lastExportConfigFile;
    StrStoreW userFunctionsFileName1;
    StrStoreW userFunctionsFileName2;
    uint32_t ufSecurityFlags = 0;
};

class LoggingConfigClass {
public:
    LoggingConfigClass();

    static void defaultLogFile(StrStoreW &out);

    uint32_t flags = 0x1FFF4;
    StrStoreW logFile;
};

} // namespace vtl
