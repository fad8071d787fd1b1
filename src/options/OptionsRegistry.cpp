/*
 * Moves a validator's options between its handle and the settings store. One template, optionKeys,
 * walks the sections and keys, and the Io type passed to it decides whether a walk reads, writes
 * or only records the values. A full read ends in completeReadOptions, which fills empty names and
 * corrects some values; a save either writes the whole list or compares a recorded snapshot with
 * an earlier one and writes just the differences. The functions share the engine context's single
 * RegistrySettings, whose root and open key are state, so a root has to be chosen before a section
 * is opened.
 */
#include "options/OptionsRegistry.h"

#include "core/Exception.h"
#include "options/OptionFlags.h"
#include "options/ProgramSettings.h"
#include "options/ValidatorOptions.h"
#include "platform/settings/EngineContext.h"
#include "platform/settings/EnvironmentInfo.h"
#include "platform/settings/RegistrySettings.h"
#include "platform/forms/TQzTipForm.h"

#include <algorithm>
#include <optional>

namespace vtl {

// Hands out one string shared by the whole process, not part of a handle; WriteToRegistry stores
// it when it is not empty.
StrStoreW &programsExportFileName()
{
    static StrStoreW name;
    return name;
}

namespace {

constexpr uint32_t kHkeyUsers = 0x80000003;

// Any value other than kHkeyUsers, zero included, falls back to the current user's root.
RegistryRoot rootOf(uint32_t key) noexcept
{
    return key == kHkeyUsers ? RegistryRoot::Users : RegistryRoot::CurrentUser;
}

// With a registryKeyPath of "A\B", the section "Tools" gives "A\B\Tools".
StrStoreW sectionPath(const ValidatorOptions &config, const char16_t *section)
{
    StrStoreW path(config.registryKeyPath);
    path << u"\\" << section;
    return path;
}

// Reads of one section: missing values are written back unless the call says otherwise.
class SectionReader {
public:
    // Tells optionKeys that the variables it passes may come back changed, so that it copies the
    // engine flag word back to the shared state.
    static constexpr bool kReads = true;

    explicit SectionReader(RegistrySettings &reg) : reg_(reg) {}

    // The key opened before is closed first, so that the reads that follow go to this section
    // alone.
    void open(const StrStoreW &path)
    {
        reg_.closeKeys();
        reg_.openKey(path.getString(), true);
    }
    void integer(const char16_t *name, int32_t &field) { reg_.readIntRef(name, field, RegistrySettings::kWriteBack); }
    // The clamp follows the read, so it covers a stored value as well as the default already in
    // the field. Only the field is corrected here, not the store.
    void seconds(const char16_t *name, int32_t &field)
    {
        integer(name, field);
        field = clampTimeoutSeconds(field);
    }
    // The registry call takes a signed integer, so the bits travel through a copy. The copy starts
    // from the field, which makes the field's current value the default that is written back when
    // the key is missing.
    void flags(const char16_t *name, uint32_t &field)
    {
        int32_t value = static_cast<int32_t>(field);
        reg_.readIntRef(name, value, RegistrySettings::kWriteBack);
        field = static_cast<uint32_t>(value);
    }
    void text(const char16_t *name, StrStoreW &field) { reg_.readString(name, field, RegistrySettings::kWriteBack); }
    // Paths stay out of the store until the handle is written.
    void kept(const char16_t *name, StrStoreW &field) { reg_.readString(name, field, 0); }
    // Read without kWriteBack, so a missing user name or password is not created in the store by a
    // mere read.
    void scrambled(const char16_t *name, StrStoreW &field)
    {
        reg_.readString(name, field, RegistrySettings::kScrambled);
    }

private:
    RegistrySettings &reg_;
};

// Writes of one section; any failure makes the whole write fail.
class SectionWriter {
public:
    static constexpr bool kReads = false;

    explicit SectionWriter(RegistrySettings &reg) : reg_(reg) {}

    // A failed open is remembered in ok and does not stop the walk over the later sections.
    void open(const StrStoreW &path)
    {
        reg_.closeKeys();
        if (!reg_.openKey(path.getString(), true))
            ok = false;
    }
    // The write stands to the left of && so that it still runs after an earlier failure; the other
    // way round, the first failure would skip every later value.
    void integer(const char16_t *name, int32_t value) { ok = reg_.writeInt(name, value) && ok; }
    void seconds(const char16_t *name, int32_t value) { integer(name, value); }
    void flags(const char16_t *name, uint32_t value) { integer(name, static_cast<int32_t>(value)); }
    void text(const char16_t *name, const StrStoreW &value) { ok = reg_.writeString(name, value, 0) && ok; }
    // The difference between kept and text matters only when reading; a write stores both alike.
    void kept(const char16_t *name, const StrStoreW &value) { text(name, value); }
    void scrambled(const char16_t *name, const StrStoreW &value)
    {
        ok = reg_.writeString(name, value, RegistrySettings::kScrambled) && ok;
    }

    // Starts true and can only go to false, so after a walk it answers for all opens and writes
    // together.
    bool ok = true;

private:
    RegistrySettings &reg_;
};

// Records every value a write would store, without writing.
class SectionCollector {
public:
    static constexpr bool kReads = false;

    explicit SectionCollector(OptionsSnapshot &out) : out_(out) {}

    // Only remembers the path, which add() puts into the entries that follow; the registry is not
    // touched.
    void open(const StrStoreW &path) { key_ = path.view(); }
    void integer(const char16_t *name, int32_t value) { add(name, StoredOption::Kind::Integer, value, {}); }
    void seconds(const char16_t *name, int32_t value) { integer(name, value); }
    // Flag words get a kind of their own because WriteChangedToRegistry merges them bit by bit,
    // while it replaces other values whole.
    void flags(const char16_t *name, uint32_t value)
    {
        add(name, StoredOption::Kind::Flags, static_cast<int32_t>(value), {});
    }
    void text(const char16_t *name, const StrStoreW &value) { add(name, StoredOption::Kind::Text, 0, value.view()); }
    void kept(const char16_t *name, const StrStoreW &value) { text(name, value); }
    void scrambled(const char16_t *name, const StrStoreW &value)
    {
        add(name, StoredOption::Kind::Scrambled, 0, value.view());
    }

private:
    // The walk must have called open() first, or the entry would carry an empty key. Of number and
    // text, the one that the kind does not use is passed as 0 or empty.
    void add(const char16_t *name, StoredOption::Kind kind, int32_t number, std::u16string_view text)
    {
        out_.push_back(StoredOption{key_, name, kind, number, std::u16string(text)});
    }

    OptionsSnapshot &out_;
    std::u16string key_;
};

// The value the store holds now for the option, or none.
std::optional<StoredOption> storedValue(RegistrySettings &reg, const StoredOption &option)
{
    // A key that cannot be opened and a name that is not there both give none, so callers can tell
    // a missing value from a stored zero or empty text. The caller must have set the root key
    // already.
    reg.closeKeys();
    if (!reg.openKey(option.key.c_str(), false) || !reg.registry().valueExists(option.name))
        return std::nullopt;
    // Key, name and kind are taken over from the option; only its number or text is replaced,
    // which lets sameValue compare the result with a snapshot entry.
    StoredOption stored = option;
    if (option.kind == StoredOption::Kind::Text || option.kind == StoredOption::Kind::Scrambled) {
        StrStoreW text;
        reg.readString(option.name.c_str(), text,
                       option.kind == StoredOption::Kind::Scrambled ? RegistrySettings::kScrambled : 0);
        stored.text = text.view();
    } else {
        // Passes 0 instead of kWriteBack, since looking up a value must not change the store.
        reg.readIntRef(option.name.c_str(), stored.number, 0);
    }
    return stored;
}

// Turns a missing registry into an exception that names the calling function, so the callers can
// use the reference without a check.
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

// The names of the configuration and user-functions files, which WriteToRegistry2 also writes alone.
template <class Io>
void fileNameKeys(Io &io, GeneralConfigClass &g)
{
    // No section is opened here: the caller must have the "General" key open, or the names would
    // go to whichever key is open.
    io.kept(u"DefaultConfigurationFileNameV200", g.defaultConfigurationFileName);
    io.kept(u"UserFunctionsConfigFile", g.userFunctionsFileName1);
    io.kept(u"UserFunctions2ConfigFile", g.userFunctionsFileName2);
}

// Every key of a validator's options in the settings store, section by section, with how it is
// stored. Reading (SectionReader) and writing (SectionWriter) both walk this one list.
template <class Io>
void optionKeys(Io &io, ValidatorOptions &c)
{
    // An open() applies to the keys listed up to the next one, so a key moved past an open() would
    // land in another section. The order of sections also fixes the order of snapshot entries.
    io.open(sectionPath(c, u"Logging"));
    io.flags(u"Flags40", c.logging.flags);
    io.kept(u"LogFileV200", c.logging.logFile);

    io.open(sectionPath(c, u"Tools"));
    ToolsConfigClass &tools = c.tools;
    io.text(u"DefaultTimeFormat", tools.timeFormat);
    io.text(u"DefaultDateFormat", tools.dateFormat);
    io.flags(u"Flags40", tools.flags);
    io.integer(u"ConvertToolFileType", tools.convertToolFileType);

    io.open(sectionPath(c, u"General"));
    EngineContext *state = engineContext();
    // The word belongs to the engine context, not to this handle, and is walked through a local
    // copy. The callers in this file have passed requireRegistry before, which throws when there
    // is no context.
    uint32_t engineFlags = state ? state->hostFlagWord.load() : 0;
    io.flags(u"GlobalFlagsV200", engineFlags);
    // Only a read may copy the word back; a write or a snapshot must leave the shared state as it
    // is.
    if (Io::kReads && state)
        state->hostFlagWord = engineFlags;
    GeneralConfigClass &g = c.general;
    io.flags(u"Flags40", g.flags);
    io.flags(u"UFSecurityFlags", g.ufSecurityFlags);
    fileNameKeys(io, g);
    io.kept(u"DefaultMsgIDConfigurationFileNameV200", g.defaultMsgIdConfigurationFileName);
    io.text(u"OutputViewer", g.outputViewer);
    io.kept(u"OutputFileV200", g.outputFile);
    io.kept(u"LastImportConfigFile", g.lastImportConfigFile);
    io.kept(u"LastExportConfigFile", g.lastExportConfigFile);

    io.open(sectionPath(c, u"Validator"));
    ValidatorConfigClass &v = c.validator;
    io.flags(u"EntityFlags40", v.entityFlags);
    io.flags(u"OutputFlags40", v.outputFlags);
    io.flags(u"ValidatorFlags40", v.validatorFlags);
    io.flags(u"ValidatorFlags250", v.validatorFlags2);
    io.flags(u"ValidatorFlags3", v.validatorFlags3);
    io.flags(u"DOCTYPE_HTML5", v.doctypeHtml5);
    io.flags(u"StyleCheckerFlagsV50", v.styleCheckerFlags);
    io.flags(u"ProgramFlags40", v.programFlags);
    io.flags(u"ProgramFlags240", v.programFlags2);
    io.flags(u"ProgramFlags3V45", v.programFlags3);
    io.flags(u"ProgramFlags4V45", v.programFlags4);
    io.flags(u"ProgramFlags5V45", v.programFlags5);
    io.flags(u"ProgramFlags6V45", v.programFlags6);
    io.flags(u"ProgramFlags50040", v.programFlags500);
    io.flags(u"CSSCheckerFlagsV180", v.cssCheckerFlags);
    io.flags(u"CSSCheckerFlags2", v.cssCheckerFlags2);
    io.flags(u"JSONCheckerFlags", v.jsonCheckerFlags);
    io.integer(u"MaxMisspelledWordsInMessage", v.maxMisspelledWordsInMessage);
    io.text(u"RepeatedWordsAllow", v.repeatedWordsAllow);
    io.text(u"ErrorsOrWarningsSound", v.errorsOrWarningsSound);
    io.text(u"NoErrorsOrWarningsSound", v.noErrorsOrWarningsSound);
    io.integer(u"LineLength", v.lineLength);
    io.integer(u"MaximumErrors", v.maximumErrors);
    io.integer(u"MaximumWarnings", v.maximumWarnings);

    const StrStoreW interface = sectionPath(c, u"Interface");
    io.open(interface);
    io.flags(u"TipFlagsDLL", c.tipFlags);
    io.text(u"TipFormPosition", tipFormPlacement());
    // The tip form's position stays in the common "Interface" key, while a handle with a subkey,
    // say "X", keeps its options form position in "Interface\X". Without a subkey both share the
    // one key.
    if (c.registrySubkey.isNotEmpty()) {
        StrStoreW own(interface);
        own << u"\\" << c.registrySubkey;
        io.open(own);
    }
    io.text(u"EngineOptionsFormPosition", c.optionsFormPosition);

    io.open(sectionPath(c, u"Link Checking"));
    LinkCheckingConfigClass &l = c.linkChecking;
    io.flags(u"Flags", l.flags);
    io.integer(u"RedirLinkMessageType", l.redirLinksType);
    io.integer(u"HTTPTimeoutInt", l.httpTimeout);
    io.integer(u"LinkCheckWaitTime", l.linkCheckWaitTime);
    io.integer(u"HTTPMaxSimultaneousLinkChecks", l.numMaxHttpLinkChecks);
    io.integer(u"DNSMaxSimultaneousThreads", l.numMaxDnsThreads);
    io.text(u"ExcludeFilter", l.excludeFilter);
    io.text(u"AlwaysBadFilter", l.alwaysBadFilter);
    io.text(u"AlwaysGoodFilter", l.alwaysGoodFilter);
    io.integer(u"ResponseTimeFast", l.responseTimeFast);
    io.integer(u"ResponseTimeSlow", l.responseTimeSlow);
    io.kept(u"DefaultConfigFileNameV200", l.configFileName);

    io.open(sectionPath(c, u"Network"));
    // Walked as an integer, unlike the words passed to flags(): a change is stored whole, and a
    // different value from another writer leads to the keep-mine question instead of a merge of
    // bits.
    io.integer(u"Flags40", c.http.flags);
    io.text(u"HTTPProxy", c.http.proxyHost);
    io.text(u"HTTPProxyPort", c.http.proxyPort);
    io.scrambled(u"HTTPProxyUsername", c.http.proxyUsername);
    io.scrambled(u"HTTPProxyPassword", c.http.proxyPassword);

    io.open(sectionPath(c, u"JavaScript"));
    CheckerConfigClass &js = c.javaScriptLint;
    io.kept(u"JavaScriptLintPathV200", js.programPath);
    io.text(u"GeneralArguments", js.commandArgs);
    io.text(u"ActiveProfile", js.activeProfile);
    io.flags(u"Flags", js.flags);
    io.seconds(u"TimeoutSeconds", js.timeout);

    io.open(sectionPath(c, u"Nsgmls"));
    CheckerConfigClass &sp = c.nsgmls;
    io.kept(u"NsgmlsPathV200", sp.programPath);
    io.kept(u"pubtextFolderV200", sp.pubtextFolder);
    io.text(u"GeneralArguments", sp.commandArgs);
    io.text(u"ActiveProfile", sp.activeProfile);
    io.flags(u"Flags", sp.flags);
    io.seconds(u"TimeoutSeconds", sp.timeout);

    // Both sections hold the same three keys. The checker member is a reference, so a read fills
    // the handle itself and not a copy.
    const struct {
        const char16_t *section;
        CheckerConfigClass &checker;
    } nodeTools[] = {{u"JSHint", c.jsHint}, {u"JSLint", c.jsLint}};
    for (const auto &tool : nodeTools) {
        io.open(sectionPath(c, tool.section));
        io.text(u"OptionsNodeJS", tool.checker.commandArgs);
        io.flags(u"Flags", tool.checker.flags);
        io.seconds(u"TimeoutSeconds", tool.checker.timeout);
    }

    io.open(sectionPath(c, u"PHP"));
    io.kept(u"PHPPath", c.php.programPath);
    io.text(u"GeneralArguments", c.php.commandArgs);
    io.flags(u"Flags", c.php.flags);
    io.seconds(u"TimeoutSeconds", c.php.timeout);

    io.open(sectionPath(c, u"Mobile"));
    io.flags(u"Flags", c.mobile.flags);
    io.open(sectionPath(c, u"Security"));
    io.flags(u"Flags", c.security.flags);

    io.open(sectionPath(c, u"Search Engine"));
    io.text(u"KeywordExcludelist", c.searchEngine.keywordExcludeList);
    io.flags(u"Flags", c.searchEngine.flags);
    io.integer(u"KeywordMaxWords", c.searchEngine.keywordMaxWords);

    io.open(sectionPath(c, u"Tidy"));
    TidyConfigClass &t = c.tidy;
    io.kept(u"TidyPathV200", t.tidyPath);
    io.kept(u"TidyProfilesPathV200", t.profilesPath);
    io.text(u"ActiveProfile", t.activeProfile);
    io.text(u"ToolActiveProfile", t.toolActiveProfile);
    io.text(u"ToolForceOutput", t.toolForceOutput);
    io.text(u"ToolDOCTYPE", t.toolDoctype);
    io.text(u"ToolLastSaveAsDir", t.toolLastSaveAsDir);
    io.flags(u"Flags", t.flags);
    io.seconds(u"TimeoutSeconds", t.timeout);
    io.integer(u"FormTop", t.formTop);
    io.integer(u"FormLeft", t.formLeft);
    io.integer(u"FormWidth", t.formWidth);
    io.integer(u"FormHeight", t.formHeight);
    io.integer(u"ToolIndent", t.toolIndent);
    io.integer(u"ToolWrap", t.toolWrap);
}

// What a read settles after the keys: bits that never persist, defaults for empty names and
// paths, and forms of older versions.
void completeReadOptions(SectionReader &in, RegistrySettings &reg, ValidatorOptions &c, const StrStoreW &wordsBefore)
{
    GeneralConfigClass &g = c.general;
    // The empty name is filled before the path is resolved, so a default that starts with a single
    // backslash is resolved too.
    if (g.defaultConfigurationFileName.isEmpty())
        g.setDefaultFileNames(GeneralConfigClass::kDefaultConfiguration);
    resolveDataFolderPath(g.defaultConfigurationFileName);
    if (g.defaultMsgIdConfigurationFileName.isEmpty())
        g.setDefaultFileNames(GeneralConfigClass::kDefaultMsgIdConfiguration);

    ValidatorConfigClass &v = c.validator;
    // Applied after the read, so that whatever word was stored, errors are shown and template
    // integration is off in the handle.
    v.outputFlags |= optflag::kShowErrors.mask;
    v.validatorFlags2 &= ~optflag::kTemplateIntegration.mask;
    // A changed list of allowed repeated words drops the parsed list.
    if (!(v.repeatedWordsAllow == wordsBefore))
        v.setRepeatedWordsAllow(StrStoreW(v.repeatedWordsAllow).getString());
    if (v.errorsOrWarningsSound.isEmpty())
        defaultSoundFile(v.errorsOrWarningsSound, kErrorsSound);
    if (v.noErrorsOrWarningsSound.isEmpty())
        defaultSoundFile(v.noErrorsOrWarningsSound, kNoErrorsSound);

    LinkCheckingConfigClass &l = c.linkChecking;
    // A stored 80 becomes 50 and a stored -3 becomes 0.
    l.numMaxDnsThreads = std::clamp(l.numMaxDnsThreads, 0, 50);
    if (l.configFileName.isEmpty())
        l.reset(4);

    // The search text for the old argument has a blank on both sides: "a -process b" becomes "a
    // --process b", and the new form does not match again on the next read, because a dash and not
    // a blank precedes its "-process".
    CheckerConfigClass &js = c.javaScriptLint;
    if (js.programPath.isEmpty())
        defaultProgramPath(js.programPath, kJavaScriptLintProgram);
    // Older versions of the program took one dash.
    if (js.commandArgs.find(u" -process ", 0) >= 0)
        js.commandArgs.replaceAll(u" -process ", u" --process ");

    CheckerConfigClass &sp = c.nsgmls;
    if (sp.programPath.isEmpty())
        defaultProgramPath(sp.programPath, kNsgmlsProgram);
    if (sp.pubtextFolder.isEmpty())
        defaultPubtextFolder(sp.pubtextFolder);
    // The slash is tried only when no backslash was removed, and a path of just "/" is kept, as it
    // would otherwise become empty.
    if (!sp.pubtextFolder.removeTrailingChar(u'\\') && sp.pubtextFolder.length() > 1)
        sp.pubtextFolder.removeTrailingChar(u'/');

    TidyConfigClass &t = c.tidy;
    if (t.tidyPath.isEmpty())
        defaultProgramPath(t.tidyPath, kTidyProgram);
    // The walk leaves a missing path out of the store, but this default is written at once. The
    // section is opened again so that the write does not depend on which key the walk left open.
    if (t.profilesPath.isEmpty()) {
        TidyConfigClass::defaultProfilesPath(t.profilesPath);
        in.open(sectionPath(c, u"Tidy"));
        reg.writeString(u"TidyProfilesPathV200", t.profilesPath, 0);
    }
}

} // namespace

// Null when there is no engine context; code that cannot go on without a registry uses
// requireRegistry instead.
RegistrySettings *engineRegistry() noexcept
{
    EngineContext *state = engineContext();
    return state ? state->environment.registry() : nullptr;
}

// A single leading backslash marks a name relative to the data folder: "\a.cfg" is resolved as
// "a.cfg" there. An empty path, "C:\a.cfg" and a network path such as "\\server\a.cfg" stay
// unchanged.
void resolveDataFolderPath(StrStoreW &path)
{
    if (path.length() < 1 || path[0] != u'\\' || (path.length() > 1 && path[1] == u'\\'))
        return;
    // Built in a separate string because the name passed in is a view into path, which must stay
    // intact until the result is complete.
    StrStoreW resolved;
    dataFolderFile(resolved, path.view().substr(1));
    path = resolved;
}

int32_t ReadFromRegistry(ValidatorOptions &c)
{
    RegistrySettings &reg = requireRegistry(u"ReadFromRegistry()");
    reg.reset(true);
    // The version value goes under the current user's root, whatever root the handle uses for its
    // own sections.
    reg.registry().setRootKey(RegistryRoot::CurrentUser);
    // A fresh settings folder gets every default written back: stored once at the end.
    const RegistryBatch batch(reg.registry());
    reg.openKey(EnvironmentInfo::kProductKey, true);
    // A store that can be read but not written (a read-only settings folder) still gives the
    // options; only one that cannot be read at all fails the read.
    const bool storeUsable = reg.writeText(u"Version", u"2020", 0) || reg.registry().storeReadable();
    // Switched only after the version has been written; from here on the sections are looked up
    // under the handle's own root.
    reg.registry().setRootKey(rootOf(c.registryRoot));

    SectionReader in(reg);
    // Copied before the walk overwrites the field; completeReadOptions needs the old text to see
    // whether the parsed list is out of date.
    const StrStoreW wordsBefore(c.validator.repeatedWordsAllow);
    optionKeys(in, c);
    completeReadOptions(in, reg, c, wordsBefore);

    reg.closeKeys();
    // The result is given only after the whole walk, so even with -1 the handle has been through
    // completeReadOptions.
    return storeUsable ? 0 : -1;
}

// Does nothing without kWriteFileNames. Without kOpenGeneralKey the caller must have the right
// root set and the "General" key open, and that key is left open on return.
void WriteToRegistry2(ValidatorOptions &c, uint32_t flags)
{
    if (!(flags & kWriteFileNames))
        return;
    RegistrySettings &reg = requireRegistry(u"WriteToRegistry2()");
    if (flags & kOpenGeneralKey) {
        reg.reset(false);
        reg.registry().setRootKey(rootOf(c.registryRoot));
        reg.openKey(sectionPath(c, u"General").getString(), true);
    }
    SectionWriter out(reg);
    fileNameKeys(out, c.general);
    if (flags & kOpenGeneralKey)
        reg.closeKey();
}

namespace {

// The handle is not const only because the shared walk needs a reference it can read into; the
// collector takes its values by value or const reference and changes nothing.
OptionsSnapshot snapshotOptions(ValidatorOptions &config)
{
    OptionsSnapshot snapshot;
    SectionCollector out(snapshot);
    optionKeys(out, config);
    return snapshot;
}

} // namespace

// Gives what the store holds for the handle's keys, not what the handle holds. Options missing
// from the store are left out, so the result can be shorter than a snapshot; used as a base, such
// a gap makes WriteChangedToRegistry write the option.
OptionsSnapshot storedOptions(ValidatorOptions &config)
{
    RegistrySettings &reg = requireRegistry(u"storedOptions()");
    reg.reset(false);
    reg.registry().setRootKey(rootOf(config.registryRoot));
    OptionsSnapshot stored;
    for (const StoredOption &option : snapshotOptions(config))
        if (std::optional<StoredOption> value = storedValue(reg, option))
            stored.push_back(std::move(*value));
    reg.closeKeys();
    return stored;
}

// Returns 1 when the handle is not the current one, 0 when the writes went through and -1 when one
// of them failed. Base is the state that the handle's changes are measured against, and it is
// replaced by the handle's present values.
int32_t WriteChangedToRegistry(ValidatorOptions &c, OptionsSnapshot &base, const KeepMineQuestion &keepMine)
{
    if (c.handleFlags & ValidatorOptions::kNotCurrent)
        return 1;
    RegistrySettings &reg = requireRegistry(u"WriteChangedToRegistry()");
    // The lists changed and conflicts hold pointers into this snapshot, so it must not be altered
    // or moved until the writes are done.
    OptionsSnapshot now = snapshotOptions(c);
    // Key and name are compared together because names such as "Flags40" and "TimeoutSeconds"
    // occur in several sections.
    const auto baseOf = [&](const StoredOption &option) -> const StoredOption * {
        for (const StoredOption &b : base)
            if (b.key == option.key && b.name == option.name)
                return &b;
        return nullptr;
    };
    // An option that base does not know counts as changed and is written.
    std::vector<const StoredOption *> changed;
    for (const StoredOption &option : now)
        if (const StoredOption *before = baseOf(option); !before || !before->sameValue(option))
            changed.push_back(&option);
    reg.reset(false);
    reg.registry().setRootKey(rootOf(c.registryRoot));
    // A value stored by another writer since base, which this handle changed to another value: the
    // user decides (asked before the store is locked for the writes).
    std::vector<const StoredOption *> conflicts;
    std::vector<std::u16string> names;
    for (const StoredOption *option : changed) {
        const StoredOption *before = baseOf(*option);
        // Flag words are merged when written, so they never need the question; without a base
        // value there is no way to tell whether another writer changed the option.
        if (option->kind == StoredOption::Kind::Flags || !before)
            continue;
        const std::optional<StoredOption> stored = storedValue(reg, *option);
        // With a base of 10 and a handle value of 20, a stored 30 is a conflict. A stored 10 means
        // nobody else wrote, and a stored 20 means both want the same value.
        if (stored && !stored->sameValue(*before) && !stored->sameValue(*option)) {
            conflicts.push_back(option);
            const size_t slash = option->key.rfind(u'\\');
            // Shows only the last part of the key: for the section "Link Checking" the user sees
            // "Link Checking > HTTPTimeoutInt".
            names.push_back(option->key.substr(slash == std::u16string::npos ? 0 : slash + 1) + u" > " + option->name);
        }
    }
    // Without a callback, or when it answers false, the conflicting options are dropped and the
    // other writer's values stay; the remaining changes are still written.
    if (!conflicts.empty() && !(keepMine && keepMine(names)))
        std::erase_if(changed,
                      [&](const StoredOption *o) { return std::ranges::find(conflicts, o) != conflicts.end(); });

    bool ok = true;
    {
        const RegistryBatch batch(reg.registry());
        for (const StoredOption *option : changed) {
            const StoredOption *before = baseOf(*option);
            StoredOption value = *option;
            // Only the bits this handle changed: another writer's bits of the same word stay.
            if (option->kind == StoredOption::Kind::Flags && before)
                if (const std::optional<StoredOption> stored = storedValue(reg, *option)) {
                    // The stored word is read again just before the write. With a base of 0x3, a
                    // handle value of 0x5 and a stored 0xB, bits is 0x6: 0xB without those bits is
                    // 0x9, and adding 0x4 from the handle gives 0xD. The other writer's bit 0x8
                    // survives. If base or store has no such word, the handle's word is written
                    // whole.
                    const uint32_t mine = static_cast<uint32_t>(option->number);
                    const uint32_t bits = mine ^ static_cast<uint32_t>(before->number);
                    value.number =
                        static_cast<int32_t>((static_cast<uint32_t>(stored->number) & ~bits) | (mine & bits));
                }
            // The lookup above may have left a key open that was opened for reading only, so the
            // key is opened anew for the write.
            reg.closeKeys();
            if (!reg.openKey(value.key.c_str(), true)) {
                // One key that cannot be opened fails the result but does not hold back the other
                // options.
                ok = false;
                continue;
            }
            if (value.kind == StoredOption::Kind::Text || value.kind == StoredOption::Kind::Scrambled)
                ok = reg.writeString(value.name.c_str(), StrStoreW(value.text),
                                     value.kind == StoredOption::Kind::Scrambled ? RegistrySettings::kScrambled : 0) &&
                     ok;
            else
                ok = reg.writeInt(value.name.c_str(), value.number) && ok;
        }
        reg.closeKeys();
    }
    // Done last, since it empties the snapshot that the pointers refer to. Values the user left to
    // the other writer enter base as well, so the next call does not ask about them again unless
    // the handle changes them.
    base = std::move(now);
    return ok ? 0 : -1;
}

// Writes the whole list without comparing, so values stored meanwhile by another writer are
// overwritten; WriteChangedToRegistry is the way to keep them. A null handle or one that is not
// current gives 1 and writes nothing.
int32_t WriteToRegistry(ValidatorOptions *config)
{
    if (!config || (config->handleFlags & ValidatorOptions::kNotCurrent))
        return 1;
    ValidatorOptions &c = *config;
    RegistrySettings &reg = requireRegistry(u"WriteToRegistry()");
    reg.reset(false);
    reg.registry().setRootKey(rootOf(c.registryRoot));
    SectionWriter out(reg);
    optionKeys(out, c);
    reg.closeKeys();

    // The path is fixed instead of being built from registryKeyPath, so handles with the same root
    // share this entry. An empty name leaves the stored one as it is.
    if (programsExportFileName().isNotEmpty()) {
        reg.openKey(u"Software\\Tessoro Labs\\Vantrel v4\\Validator DLL\\General", true);
        reg.writeString(u"ConfigProgramExportFileNameV200", programsExportFileName(), 0);
        reg.closeKeys();
    }
    reg.closeKey();
    // Reflects the walk over the option list; the export file name written after it does not
    // count.
    return out.ok ? 0 : -1;
}

} // namespace vtl
