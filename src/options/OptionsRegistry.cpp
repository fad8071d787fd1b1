#include "options/OptionsRegistry.h"

#include "api/ConfigClass.h"
#include "api/EngineGlobalsClass.h"
#include "core/Exception.h"
#include "options/ProgramSettings.h"
#include "platform/EnvironmentInfo.h"
#include "platform/RegistrySettings.h"

#include <algorithm>

namespace vtl {

StrStoreW tipFormPosition;
StrStoreW programsExportFileName;

namespace {

constexpr uint32_t kHkeyUsers = 0x80000003;

RegistryRoot rootOf(uint32_t key) noexcept
{
    return key == kHkeyUsers ? RegistryRoot::Users : RegistryRoot::CurrentUser;
}

StrStoreW sectionPath(const ConfigClass &config, const char16_t *section)
{
    StrStoreW path(config.registryKeyPath);
    path << u"\\" << section;
    return path;
}

// Reads of one section: missing values are written back unless the call says otherwise.
class SectionReader {
public:
    explicit SectionReader(RegistrySettings &reg) : reg_(reg) {}

    void open(const StrStoreW &path)
    {
        reg_.closeKeys();
        reg_.openKey(path.getString(), true);
    }
    void integer(const char16_t *name, int32_t &field) { reg_.readIntRef(name, field, RegistrySettings::kWriteBack); }
    void flags(const char16_t *name, uint32_t &field)
    {
        int32_t value = static_cast<int32_t>(field);
        reg_.readIntRef(name, value, RegistrySettings::kWriteBack);
        field = static_cast<uint32_t>(value);
    }
    void text(const char16_t *name, StrStoreW &field) { reg_.readString(name, field, RegistrySettings::kWriteBack); }
    // Paths stay out of the store until the handle is written.
    void kept(const char16_t *name, StrStoreW &field) { reg_.readString(name, field, 0); }
    void scrambled(const char16_t *name, StrStoreW &field) { reg_.readString(name, field, RegistrySettings::kScrambled); }

private:
    RegistrySettings &reg_;
};

// Writes of one section; any failure makes the whole write fail.
class SectionWriter {
public:
    explicit SectionWriter(RegistrySettings &reg) : reg_(reg) {}

    void open(const StrStoreW &path)
    {
        reg_.closeKeys();
        if (!reg_.openKey(path.getString(), true))
            ok = false;
    }
    void integer(const char16_t *name, int32_t value) { ok = reg_.writeInt(name, value) && ok; }
    void flags(const char16_t *name, uint32_t value) { integer(name, static_cast<int32_t>(value)); }
    void text(const char16_t *name, const StrStoreW &value) { ok = reg_.writeString(name, value, 0) && ok; }
    void scrambled(const char16_t *name, const StrStoreW &value)
    {
        ok = reg_.writeString(name, value, RegistrySettings::kScrambled) && ok;
    }

    bool ok = true;

private:
    RegistrySettings &reg_;
};

RegistrySettings &requireRegistry(const char16_t *function)
{
    RegistrySettings *reg = engineRegistry();
    if (!reg) {
        StrStoreW text(function);
        text << u": registry is nullptr";
        throw Exception(text.view());
    }
    return *reg;
}

void readEngineFlags26002(SectionReader &in)
{
    EngineGlobalsClass *state = engine();
    uint32_t word = state ? state->hostFlagWord.load() : 0;
    in.flags(u"GlobalFlagsV200", word);
    if (state)
        state->hostFlagWord = word;
}

void readGeneral(SectionReader &in, GeneralConfigClass &g)
{
    in.flags(u"Flags40", g.flags);
    in.flags(u"UFSecurityFlags", g.ufSecurityFlags);
    in.kept(u"DefaultConfigurationFileNameV200", g.defaultConfigurationFileName);
    in.kept(u"UserFunctionsConfigFile", g.userFunctionsFileName1);
    in.kept(u"UserFunctions2ConfigFile", g.userFunctionsFileName2);
    in.kept(u"DefaultMsgIDConfigurationFileNameV200", g.defaultMsgIdConfigurationFileName);
    in.text(u"OutputViewer", g.outputViewer);
    in.kept(u"OutputFileV200", g.outputFile);
    in.kept(u"LastImportConfigFile", g.lastImportConfigFile);
    in.kept(u"LastExportConfigFile", g.lastExportConfigFile);

    if (g.defaultConfigurationFileName.isEmpty())
        g.setDefaultFileNames(GeneralConfigClass::kDefaultConfiguration);
    resolveDataFolderPath(g.defaultConfigurationFileName);
    if (g.defaultMsgIdConfigurationFileName.isEmpty())
        g.setDefaultFileNames(GeneralConfigClass::kDefaultMsgIdConfiguration);
}

void readValidator(SectionReader &in, ValidatorConfigClass &v)
{
    in.flags(u"EntityFlags40", v.entityFlags);
    in.flags(u"OutputFlags40", v.outputFlags);
    v.outputFlags |= 0x01000000;
    in.flags(u"ValidatorFlags40", v.validatorFlags);
    in.flags(u"ValidatorFlags250", v.validatorFlags2);
    v.validatorFlags2 &= ~uint32_t(0x10);
    in.flags(u"ValidatorFlags3", v.validatorFlags3);
    in.flags(u"DOCTYPE_HTML5", v.doctypeHtml5);
    in.flags(u"StyleCheckerFlagsV50", v.styleCheckerFlags);
    in.flags(u"ProgramFlags40", v.programFlags);
    in.flags(u"ProgramFlags240", v.programFlags2);
    in.flags(u"ProgramFlags3V45", v.programFlags3);
    in.flags(u"ProgramFlags4V45", v.programFlags4);
    in.flags(u"ProgramFlags5V45", v.programFlags5);
    in.flags(u"ProgramFlags6V45", v.programFlags6);
    in.flags(u"ProgramFlags50040", v.programFlags500);
    in.flags(u"CSSCheckerFlagsV180", v.cssCheckerFlags);
    in.flags(u"CSSCheckerFlags2", v.cssCheckerFlags2);
    in.flags(u"JSONCheckerFlags", v.jsonCheckerFlags);
    in.integer(u"MaxMisspelledWordsInMessage", v.maxMisspelledWordsInMessage);
    StrStoreW words(v.repeatedWordsAllow);
    in.text(u"RepeatedWordsAllow", words);
    if (!(words == v.repeatedWordsAllow))
        v.setRepeatedWordsAllow(words.getString());
    in.text(u"ErrorsOrWarningsSound", v.errorsOrWarningsSound);
    in.text(u"NoErrorsOrWarningsSound", v.noErrorsOrWarningsSound);
    if (v.errorsOrWarningsSound.isEmpty())
        defaultSoundFile(v.errorsOrWarningsSound, kErrorsSound);
    if (v.noErrorsOrWarningsSound.isEmpty())
        defaultSoundFile(v.noErrorsOrWarningsSound, kNoErrorsSound);
    in.integer(u"LineLength", v.lineLength);
    in.integer(u"MaximumErrors", v.maximumErrors);
    in.integer(u"MaximumWarnings", v.maximumWarnings);
}

void readLinkChecking(SectionReader &in, LinkCheckingConfigClass &l)
{
    in.flags(u"Flags", l.flags);
    in.integer(u"RedirLinkMessageType", l.redirLinksType);
    in.integer(u"HTTPTimeoutInt", l.httpTimeout);
    in.integer(u"LinkCheckWaitTime", l.linkCheckWaitTime);
    in.integer(u"HTTPMaxSimultaneousLinkChecks", l.numMaxHttpLinkChecks);
    in.integer(u"DNSMaxSimultaneousThreads", l.numMaxDnsThreads);
    in.text(u"ExcludeFilter", l.excludeFilter);
    in.text(u"AlwaysBadFilter", l.alwaysBadFilter);
    in.text(u"AlwaysGoodFilter", l.alwaysGoodFilter);
    in.integer(u"ResponseTimeFast", l.responseTimeFast);
    in.integer(u"ResponseTimeSlow", l.responseTimeSlow);
    l.numMaxDnsThreads = std::clamp(l.numMaxDnsThreads, 0, 50);
    in.kept(u"DefaultConfigFileNameV200", l.configFileName);
    if (l.configFileName.isEmpty())
        l.reset(4);
}

void readTools(SectionReader &in, ToolsConfigClass &t)
{
    in.text(u"DefaultTimeFormat", t.timeFormat);
    in.text(u"DefaultDateFormat", t.dateFormat);
    in.flags(u"Flags40", t.flags);
    in.integer(u"ConvertToolFileType", t.convertToolFileType);
}

void readExternalCheckers(SectionReader &in, ConfigClass &c)
{
    in.open(sectionPath(c, u"JavaScript"));
    JavaScriptLintConfigClass &js = c.javaScriptLint;
    in.kept(u"JavaScriptLintPathV200", js.jslPath);
    in.text(u"GeneralArguments", js.commandArgs);
    in.text(u"ActiveProfile", js.activeProfile);
    in.flags(u"Flags", js.flags);
    in.integer(u"TimeoutSeconds", js.timeout);
    if (js.jslPath.isEmpty())
        defaultProgramPath(js.jslPath, kJavaScriptLintProgram);
    // Older versions of the program took one dash.
    if (js.commandArgs.find(u" -process ", 0) >= 0)
        js.commandArgs.replaceAll(u" -process ", u" --process ");

    in.open(sectionPath(c, u"Nsgmls"));
    NsgmlsConfigClass &sp = c.nsgmls;
    in.kept(u"NsgmlsPathV200", sp.nsgmlsPath);
    in.kept(u"pubtextFolderV200", sp.pubtextFolder);
    in.text(u"GeneralArguments", sp.commandArgs);
    in.text(u"ActiveProfile", sp.activeProfile);
    in.flags(u"Flags", sp.flags);
    in.integer(u"TimeoutSeconds", sp.timeout);
    if (sp.nsgmlsPath.isEmpty())
        defaultProgramPath(sp.nsgmlsPath, kNsgmlsProgram);
    if (sp.pubtextFolder.isEmpty())
        defaultPubtextFolder(sp.pubtextFolder);
    if (!sp.pubtextFolder.removeTrailingChar(u'\\') && sp.pubtextFolder.length() > 1)
        sp.pubtextFolder.removeTrailingChar(u'/');

    const struct {
        const char16_t *section;
        StrStoreW &options;
        uint32_t &flags;
        int32_t &timeout;
    } nodeTools[] = {
        {u"JSHint", c.jsHint.options, c.jsHint.flags, c.jsHint.timeout},
        {u"JSLint", c.jsLint.options, c.jsLint.flags, c.jsLint.timeout},
    };
    for (const auto &tool : nodeTools) {
        in.open(sectionPath(c, tool.section));
        in.text(u"OptionsNodeJS", tool.options);
        in.flags(u"Flags", tool.flags);
        in.integer(u"TimeoutSeconds", tool.timeout);
    }

    in.open(sectionPath(c, u"PHP"));
    in.kept(u"PHPPath", c.php.phpPath);
    in.text(u"GeneralArguments", c.php.commandArgs);
    in.flags(u"Flags", c.php.flags);
    in.integer(u"TimeoutSeconds", c.php.timeout);
}

void readTidy(SectionReader &in, RegistrySettings &reg, TidyConfigClass &t)
{
    in.kept(u"TidyPathV200", t.tidyPath);
    in.kept(u"TidyProfilesPathV200", t.profilesPath);
    in.text(u"ActiveProfile", t.activeProfile);
    in.text(u"ToolActiveProfile", t.toolActiveProfile);
    in.text(u"ToolForceOutput", t.toolForceOutput);
    in.text(u"ToolDOCTYPE", t.toolDoctype);
    in.text(u"ToolLastSaveAsDir", t.toolLastSaveAsDir);
    in.flags(u"Flags", t.flags);
    in.integer(u"TimeoutSeconds", t.timeout);
    in.integer(u"FormTop", t.formTop);
    in.integer(u"FormLeft", t.formLeft);
    in.integer(u"FormWidth", t.formWidth);
    in.integer(u"FormHeight", t.formHeight);
    in.integer(u"ToolIndent", t.toolIndent);
    in.integer(u"ToolWrap", t.toolWrap);
    if (t.tidyPath.isEmpty())
        defaultProgramPath(t.tidyPath, kTidyProgram);
    if (t.profilesPath.isEmpty()) {
        TidyConfigClass::defaultProfilesPath(t.profilesPath);
        reg.writeString(u"TidyProfilesPathV200", t.profilesPath, 0);
    }
}

} // namespace

RegistrySettings *engineRegistry() noexcept
{
    EngineGlobalsClass *state = engine();
    return state ? state->environment.registry() : nullptr;
}

void resolveDataFolderPath(StrStoreW &path)
{
    if (path.length() < 1 || path[0] != u'\\' || (path.length() > 1 && path[1] == u'\\'))
        return;
    StrStoreW resolved;
    dataFolderFile(resolved, path.view().substr(1));
    path = resolved;
}

int32_t ReadFromRegistry(ConfigClass &c)
{
    RegistrySettings &reg = requireRegistry(u"ReadFromRegistry()");
    reg.reset(true);
    reg.registry().setRootKey(RegistryRoot::CurrentUser);
    // A fresh settings folder gets every default written back: stored once at the end.
    const RegistryBatch batch(reg.registry());
    reg.openKey(EnvironmentInfo::kProductKey, true);
    // A store that can be read but not written (a read-only settings folder) still gives the
    // options; only one that cannot be read at all fails the read.
    const bool storeUsable = reg.writeText(u"Version", u"2020", 0) || reg.registry().storeReadable();
    reg.registry().setRootKey(rootOf(c.registryRoot));

    SectionReader in(reg);
    in.open(sectionPath(c, u"Logging"));
    in.flags(u"Flags40", c.logging.flags);
    in.kept(u"LogFileV200", c.logging.logFile);

    in.open(sectionPath(c, u"Tools"));
    readTools(in, c.tools);

    in.open(sectionPath(c, u"General"));
    readEngineFlags26002(in);
    readGeneral(in, c.general);

    in.open(sectionPath(c, u"Validator"));
    readValidator(in, c.validator);

    const StrStoreW interface = sectionPath(c, u"Interface");
    in.open(interface);
    in.flags(u"TipFlagsDLL", c.tipFlags);
    in.text(u"TipFormPosition", tipFormPosition);
    if (c.registrySubkey.isNotEmpty()) {
        StrStoreW own(interface);
        own << u"\\" << c.registrySubkey;
        in.open(own);
    }
    in.text(u"EngineOptionsFormPosition", c.optionsFormPosition);

    in.open(sectionPath(c, u"Link Checking"));
    readLinkChecking(in, c.linkChecking);

    in.open(sectionPath(c, u"Network"));
    in.integer(u"Flags40", c.http.flags);
    in.text(u"HTTPProxy", c.http.proxyHost);
    in.text(u"HTTPProxyPort", c.http.proxyPort);
    in.scrambled(u"HTTPProxyUsername", c.http.proxyUsername);
    in.scrambled(u"HTTPProxyPassword", c.http.proxyPassword);

    readExternalCheckers(in, c);

    in.open(sectionPath(c, u"Mobile"));
    in.flags(u"Flags", c.mobile.flags);
    in.open(sectionPath(c, u"Security"));
    in.flags(u"Flags", c.security.flags);

    in.open(sectionPath(c, u"Search Engine"));
    in.text(u"KeywordExcludelist", c.searchEngine.keywordExcludeList);
    in.flags(u"Flags", c.searchEngine.flags);
    in.integer(u"KeywordMaxWords", c.searchEngine.keywordMaxWords);

    in.open(sectionPath(c, u"Tidy"));
    readTidy(in, reg, c.tidy);

    reg.closeKeys();
    return storeUsable ? 0 : -1;
}

void WriteToRegistry2(ConfigClass &c, uint32_t flags)
{
    if (!(flags & kWriteFileNames))
        return;
    RegistrySettings &reg = requireRegistry(u"WriteToRegistry2()");
    if (flags & kOpenGeneralKey) {
        reg.reset(false);
        reg.registry().setRootKey(rootOf(c.registryRoot));
        reg.openKey(sectionPath(c, u"General").getString(), true);
    }
    reg.writeString(u"DefaultConfigurationFileNameV200", c.general.defaultConfigurationFileName, 0);
    reg.writeString(u"UserFunctionsConfigFile", c.general.userFunctionsFileName1, 0);
    reg.writeString(u"UserFunctions2ConfigFile", c.general.userFunctionsFileName2, 0);
    if (flags & kOpenGeneralKey)
        reg.closeKey();
}

int32_t WriteToRegistry(ConfigClass *config)
{
    if (!config || (config->handleFlags & ConfigClass::kNotCurrent))
        return 1;
    ConfigClass &c = *config;
    RegistrySettings &reg = requireRegistry(u"WriteToRegistry()");
    reg.reset(false);
    reg.registry().setRootKey(rootOf(c.registryRoot));
    SectionWriter out(reg);

    out.open(sectionPath(c, u"Logging"));
    out.flags(u"Flags40", c.logging.flags);
    out.text(u"LogFileV200", c.logging.logFile);

    out.open(sectionPath(c, u"Tools"));
    out.text(u"DefaultTimeFormat", c.tools.timeFormat);
    out.text(u"DefaultDateFormat", c.tools.dateFormat);
    out.flags(u"Flags40", c.tools.flags);
    out.integer(u"ConvertToolFileType", c.tools.convertToolFileType);

    out.open(sectionPath(c, u"General"));
    const GeneralConfigClass &g = c.general;
    out.flags(u"GlobalFlagsV200", engine() ? engine()->hostFlagWord.load() : 0);
    out.flags(u"Flags40", g.flags);
    out.flags(u"UFSecurityFlags", g.ufSecurityFlags);
    WriteToRegistry2(c, kWriteFileNames);
    out.text(u"DefaultMsgIDConfigurationFileNameV200", g.defaultMsgIdConfigurationFileName);
    out.text(u"OutputViewer", g.outputViewer);
    out.text(u"OutputFileV200", g.outputFile);
    out.text(u"LastImportConfigFile", g.lastImportConfigFile);
    out.text(u"LastExportConfigFile", g.lastExportConfigFile);

    out.open(sectionPath(c, u"Validator"));
    const ValidatorConfigClass &v = c.validator;
    out.flags(u"EntityFlags40", v.entityFlags);
    out.flags(u"OutputFlags40", v.outputFlags);
    out.flags(u"ValidatorFlags40", v.validatorFlags);
    out.flags(u"ValidatorFlags250", v.validatorFlags2);
    out.flags(u"ValidatorFlags3", v.validatorFlags3);
    out.flags(u"DOCTYPE_HTML5", v.doctypeHtml5);
    out.flags(u"StyleCheckerFlagsV50", v.styleCheckerFlags);
    out.flags(u"ProgramFlags40", v.programFlags);
    out.flags(u"ProgramFlags240", v.programFlags2);
    out.flags(u"ProgramFlags3V45", v.programFlags3);
    out.flags(u"ProgramFlags4V45", v.programFlags4);
    out.flags(u"ProgramFlags5V45", v.programFlags5);
    out.flags(u"ProgramFlags6V45", v.programFlags6);
    out.flags(u"ProgramFlags50040", v.programFlags500);
    out.flags(u"CSSCheckerFlagsV180", v.cssCheckerFlags);
    out.flags(u"CSSCheckerFlags2", v.cssCheckerFlags2);
    out.flags(u"JSONCheckerFlags", v.jsonCheckerFlags);
    out.integer(u"MaxMisspelledWordsInMessage", v.maxMisspelledWordsInMessage);
    out.text(u"RepeatedWordsAllow", v.repeatedWordsAllow);
    out.text(u"ErrorsOrWarningsSound", v.errorsOrWarningsSound);
    out.text(u"NoErrorsOrWarningsSound", v.noErrorsOrWarningsSound);
    out.integer(u"LineLength", v.lineLength);
    out.integer(u"MaximumErrors", v.maximumErrors);
    out.integer(u"MaximumWarnings", v.maximumWarnings);

    const StrStoreW interface = sectionPath(c, u"Interface");
    out.open(interface);
    out.flags(u"TipFlagsDLL", c.tipFlags);
    out.text(u"TipFormPosition", tipFormPosition);
    if (c.registrySubkey.isNotEmpty()) {
        StrStoreW own(interface);
        own << u"\\" << c.registrySubkey;
        out.open(own);
    }
    out.text(u"EngineOptionsFormPosition", c.optionsFormPosition);

    out.open(sectionPath(c, u"Link Checking"));
    const LinkCheckingConfigClass &l = c.linkChecking;
    out.flags(u"Flags", l.flags);
    out.integer(u"RedirLinkMessageType", l.redirLinksType);
    out.integer(u"HTTPTimeoutInt", l.httpTimeout);
    out.integer(u"LinkCheckWaitTime", l.linkCheckWaitTime);
    out.integer(u"HTTPMaxSimultaneousLinkChecks", l.numMaxHttpLinkChecks);
    out.integer(u"DNSMaxSimultaneousThreads", l.numMaxDnsThreads);
    out.text(u"ExcludeFilter", l.excludeFilter);
    out.text(u"AlwaysBadFilter", l.alwaysBadFilter);
    out.text(u"AlwaysGoodFilter", l.alwaysGoodFilter);
    out.text(u"DefaultConfigFileNameV200", l.configFileName);
    out.integer(u"ResponseTimeFast", l.responseTimeFast);
    out.integer(u"ResponseTimeSlow", l.responseTimeSlow);

    out.open(sectionPath(c, u"Network"));
    out.integer(u"Flags40", c.http.flags);
    out.text(u"HTTPProxy", c.http.proxyHost);
    out.text(u"HTTPProxyPort", c.http.proxyPort);
    out.scrambled(u"HTTPProxyUsername", c.http.proxyUsername);
    out.scrambled(u"HTTPProxyPassword", c.http.proxyPassword);

    out.open(sectionPath(c, u"JavaScript"));
    out.text(u"JavaScriptLintPathV200", c.javaScriptLint.jslPath);
    out.text(u"GeneralArguments", c.javaScriptLint.commandArgs);
    out.text(u"ActiveProfile", c.javaScriptLint.activeProfile);
    out.flags(u"Flags", c.javaScriptLint.flags);
    out.integer(u"TimeoutSeconds", c.javaScriptLint.timeout);

    out.open(sectionPath(c, u"Nsgmls"));
    out.text(u"NsgmlsPathV200", c.nsgmls.nsgmlsPath);
    out.text(u"pubtextFolderV200", c.nsgmls.pubtextFolder);
    out.text(u"GeneralArguments", c.nsgmls.commandArgs);
    out.text(u"ActiveProfile", c.nsgmls.activeProfile);
    out.flags(u"Flags", c.nsgmls.flags);
    out.integer(u"TimeoutSeconds", c.nsgmls.timeout);

    out.open(sectionPath(c, u"JSHint"));
    out.text(u"OptionsNodeJS", c.jsHint.options);
    out.flags(u"Flags", c.jsHint.flags);
    out.integer(u"TimeoutSeconds", c.jsHint.timeout);
    out.open(sectionPath(c, u"JSLint"));
    out.text(u"OptionsNodeJS", c.jsLint.options);
    out.flags(u"Flags", c.jsLint.flags);
    out.integer(u"TimeoutSeconds", c.jsLint.timeout);

    out.open(sectionPath(c, u"PHP"));
    out.text(u"PHPPath", c.php.phpPath);
    out.text(u"GeneralArguments", c.php.commandArgs);
    out.flags(u"Flags", c.php.flags);
    out.integer(u"TimeoutSeconds", c.php.timeout);

    out.open(sectionPath(c, u"Mobile"));
    out.flags(u"Flags", c.mobile.flags);
    out.open(sectionPath(c, u"Security"));
    out.flags(u"Flags", c.security.flags);

    out.open(sectionPath(c, u"Search Engine"));
    out.text(u"KeywordExcludelist", c.searchEngine.keywordExcludeList);
    out.flags(u"Flags", c.searchEngine.flags);
    out.integer(u"KeywordMaxWords", c.searchEngine.keywordMaxWords);

    out.open(sectionPath(c, u"Tidy"));
    const TidyConfigClass &t = c.tidy;
    out.text(u"ActiveProfile", t.activeProfile);
    out.text(u"TidyProfilesPathV200", t.profilesPath);
    out.text(u"ToolActiveProfile", t.toolActiveProfile);
    out.text(u"ToolForceOutput", t.toolForceOutput);
    out.text(u"ToolDOCTYPE", t.toolDoctype);
    out.text(u"ToolLastSaveAsDir", t.toolLastSaveAsDir);
    out.flags(u"Flags", t.flags);
    out.integer(u"FormTop", t.formTop);
    out.integer(u"FormLeft", t.formLeft);
    out.integer(u"FormWidth", t.formWidth);
    out.integer(u"FormHeight", t.formHeight);
    out.integer(u"ToolIndent", t.toolIndent);
    out.integer(u"ToolWrap", t.toolWrap);
    out.integer(u"TimeoutSeconds", t.timeout);
    out.text(u"TidyPathV200", t.tidyPath);
    reg.closeKeys();

    if (programsExportFileName.isNotEmpty()) {
        reg.openKey(u"Software\\Tessoro Labs\\Vantrel v4\\Validator DLL\\General", true);
        reg.writeString(u"ConfigProgramExportFileNameV200", programsExportFileName, 0);
        reg.closeKeys();
    }
    reg.closeKey();
    return out.ok ? 0 : -1;
}

} // namespace vtl
