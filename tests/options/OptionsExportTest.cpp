// The options export file and its import.
#include "api/ConfigClass.h"
#include "options/OptionFieldsTestUtil.h"
#include "options/OptionXml.h"
#include "options/OptionsExport.h"
#include "platform/xml/QzNodeClassW.h"
#include "support/JobTestUtil.h"
#include "support/PrivateHome.h"
#include "vantrel/vtl.h"

#include <cstdint>
#include <map>

namespace vtl::test {
namespace {

// The fields an options file carries both ways.
#define EXPORTED_FIELDS(X) \
    X(validator.cssCheckerFlags) \
    X(validator.cssCheckerFlags2) \
    X(validator.entityFlags) \
    X(validator.jsonCheckerFlags) \
    X(validator.maximumErrors) \
    X(validator.outputFlags) \
    X(validator.programFlags) \
    X(validator.programFlags2) \
    X(validator.programFlags3) \
    X(validator.programFlags4) \
    X(validator.programFlags5) \
    X(validator.programFlags500) \
    X(validator.programFlags6) \
    X(validator.styleCheckerFlags) \
    X(validator.validatorFlags) \
    X(validator.validatorFlags2) \
    X(validator.validatorFlags3) \
    X(validator.doctypeHtml5) \
    X(validator.repeatedWordsAllow) \
    X(general.defaultConfigurationFileName) \
    X(general.userFunctionsFileName1) \
    X(general.userFunctionsFileName2) \
    X(mobile.flags) \
    X(searchEngine.flags) \
    X(searchEngine.keywordExcludeList) \
    X(searchEngine.keywordMaxWords) \
    X(security.flags) \
    X(javaScriptLint.commandArgs) \
    X(javaScriptLint.flags) \
    X(javaScriptLint.timeout) \
    X(jsHint.commandArgs) \
    X(jsHint.flags) \
    X(jsHint.timeout) \
    X(jsLint.commandArgs) \
    X(jsLint.flags) \
    X(jsLint.timeout) \
    X(nsgmls.commandArgs) \
    X(nsgmls.flags) \
    X(nsgmls.timeout) \
    X(php.commandArgs) \
    X(php.programPath) \
    X(php.flags) \
    X(php.timeout) \
    X(tidy.flags) \
    X(tidy.timeout) \
    X(tidy.toolDoctype) \
    X(tidy.toolForceOutput) \
    X(tidy.toolIndent) \
    X(tidy.toolWrap) \
    X(linkChecking.flags) \
    X(linkChecking.excludeFilter) \
    X(linkChecking.alwaysBadFilter) \
    X(linkChecking.alwaysGoodFilter) \
    X(linkChecking.linkCheckWaitTime) \
    X(linkChecking.httpTimeout) \
    X(linkChecking.numMaxDnsThreads) \
    X(linkChecking.numMaxHttpLinkChecks) \
    X(linkChecking.redirLinksType) \
    X(linkChecking.responseTimeFast) \
    X(linkChecking.responseTimeSlow)

// The stringized field expression is the key and textOf gives the value, so the entry for
// jsHint.timeout has the key "jsHint.timeout" whichever object is dumped. Maps taken from two
// ConfigClass objects can therefore be compared key by key. A field added to EXPORTED_FIELDS is
// filled, dumped and compared by the round-trip test with no further change.
std::map<std::string, std::string> exported(ConfigClass &c)
{
    std::map<std::string, std::string> values;
#define DUMP(f) values[#f] = textOf(c.f);
    EXPORTED_FIELDS(DUMP)
#undef DUMP
    return values;
}

// Fixture for tests that write an options file below dir, import it into a ConfigClass and then
// compare fields and recorded notices. Notices pile up until notices.clear() is called, so a test
// that counts them has to clear them just before the step it measures.
class OptionsExportTest : public PrivateHome {
protected:
    // The stream is a temporary, so the file is flushed and closed at the end of that statement
    // and can be imported as soon as the path is returned. A second call with the same name
    // replaces the content, which the loops over "programs.veo" and "timeout.veo" rely on. A
    // failed write isn't reported here; it shows up as a failing import.
    std::string writeFile(const std::string &name, const std::string &content)
    {
        const std::string path = dir.file(name);
        std::ofstream(path) << content;
        return path;
    }
    // Puts the body inside the root element that the import looks for. The body goes in unescaped,
    // so callers must pass well-formed XML with attribute values already escaped.
    static std::string optionsFile(const std::string &body)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<vtlvalengineoptionsexport versionexport=\"20.0000\">\n" +
               body + "\n</vtlvalengineoptionsexport>\n";
    }
    // The converted path is a temporary that lives until the full expression ends, so the pointer
    // from c_str() stays valid for the whole call. The tests below expect 0 for success, -2 for a
    // file that can't be read or parsed, and -3 when the root tag is missing.
    static int import(const std::string &path, ConfigClass &c, uint32_t flags)
    {
        return ImportEngineOptionsFile(nullptr, fromUtf8(path).c_str(), &c, flags);
    }
    // Names of the root's child elements, joined by spaces.
    static std::string childNames(const QzNodeClassW &root)
    {
        // Document order is kept, so comparing the result checks the order of the elements as well
        // as their presence. Child nodes that aren't elements, such as text, are skipped before a
        // name is asked for.
        std::string out;
        for (int32_t i = 0; i < root.childCount(); ++i)
            if (root.child(i)->isElement())
                out += (out.empty() ? "" : " ") + u8(root.child(i)->getElementName()->name);
        return out;
    }
    // Joins caption and text with ": " so that one string comparison covers both. The list is
    // rebuilt on each call, and index 0 is the oldest notice since the last clear().
    std::vector<std::string> noticeTexts() const
    {
        std::vector<std::string> texts;
        for (const Notice &n : notices.notices())
            texts.push_back(u8(n.caption) + ": " + u8(n.text));
        return texts;
    }
};

TEST_F(OptionsExportTest, EveryGroupComesBackThroughAnOptionsFile)
{
    // The counter rises before each fill, so fillOne gets a different number for each field.
    // Fields of the same type can then hold different values, and an export or import that mixed
    // up two of them would show.
    ConfigClass written;
    int n = 0;
#define FILL(f) fillOne(written.f, ++n);
    EXPORTED_FIELDS(FILL)
#undef FILL
    // Time-outs within what a file may set.
    int32_t seconds = 30;
    // Replaces the filled time-outs by 31 to 36, in the order of this list. An import limits these
    // six to 1 to 600 seconds, so larger fill values would not come back unchanged. The numbers
    // also differ from the default of 20, which the check against the defaults below needs.
    for (int32_t *timeout : {&written.javaScriptLint.timeout, &written.jsHint.timeout, &written.jsLint.timeout,
                             &written.nsgmls.timeout, &written.php.timeout, &written.tidy.timeout})
        *timeout = ++seconds;
    // Bits 0x100 and 0x200 make the export write the general element with the configuration and
    // user functions file names. Without them those three fields of the list would come back with
    // their defaults and the comparison would fail.
    written.general.flags |= 0x100 | 0x200 | 0x100000;
    const std::string file = dir.file("all.veo");
    // The same object serves as the options to export and as the handle whose message ID
    // configuration goes along. A successful export also records the path in lastExportConfigFile.
    ASSERT_TRUE(exportOptionsFromDialog(written, written, StrStoreW(fromUtf8(file)), false, StrStoreW()));
    EXPECT_EQ(u8(written.general.lastExportConfigFile), file);

    ConfigClass fresh;
    const std::map<std::string, std::string> defaults = exported(fresh);
    ConfigClass read;
    // The export reports its success as a notice, which has to go before the import is checked for
    // silence.
    notices.clear();
    // Permission for programs is needed because the list contains command arguments, the PHP
    // program path and the tidy DOCTYPE. Without it the import would leave those out and add
    // notices.
    ASSERT_EQ(import(file, read, kImportSilent | kImportAllowPrograms), 0);
    EXPECT_TRUE(notices.notices().empty());
    const std::map<std::string, std::string> expected = exported(written);
    const std::map<std::string, std::string> actual = exported(read);
    // Two checks per field: the value came back, and it differs from the default. Without the
    // second, a field that was left at its default would pass even if the file never carried it.
    for (const auto &[name, value] : expected) {
        EXPECT_EQ(actual.at(name), value) << name;
        EXPECT_NE(defaults.at(name), value) << name << " was not filled";
    }
    // The import also takes the file's default configuration name as the one to load
    // automatically, so one exported name arrives in two fields.
    EXPECT_EQ(u8(read.general.autoLoadConfigurationFileName), u8(written.general.defaultConfigurationFileName));
}

TEST_F(OptionsExportTest, ANegativeMaximumOfErrorsComesBackThroughAnOptionsFile)
{
    // INT32_MIN is the edge case: its magnitude, 2147483648, doesn't fit an int32_t, so reading
    // the digits as a positive int32_t and negating them afterwards would overflow. A minus sign
    // is valid for this field, whereas a time-out of "-1" is ignored.
    for (const int32_t maximum : {-1, -250, INT32_MIN}) {
        ConfigClass written;
        written.validator.maximumErrors = maximum;
        // The value is part of the name, as in "negative-250.veo", so each round writes a new file
        // and the export has no reason to ask about overwriting.
        const std::string file = dir.file("negative" + std::to_string(maximum) + ".veo");
        ASSERT_TRUE(exportOptionsFromDialog(written, written, StrStoreW(fromUtf8(file)), false, StrStoreW()));
        ConfigClass read;
        ASSERT_EQ(import(file, read, kImportSilent), 0);
        EXPECT_EQ(read.validator.maximumErrors, maximum);
    }
}

TEST_F(OptionsExportTest, TheExportChoicesDecideWhatTheFileCarries)
{
    // The general element appears when 0x100 or 0x200 is set, and each bit brings its own pair of
    // attributes. 0x3FFC0045 has neither bit, so that row expects no general element although many
    // other bits are set. The elements are listed in the order the export writes them, with
    // msgidcfgset last.
    const struct {
        uint32_t generalFlags;
        const char *elements;
        const char *generalAttributes;
        const char *summary;
    } cases[] = {
        {0x3FFC0045,
         "validator mobile searchengine security javascript jshint jslint nsgmls php tidy linkchecking msgidcfgset", "",
         "configuration file was NOT included.\n* The message ID configuration was included.\n* The user functions "
         "file(s) were NOT included."},
        {0x100000, "validator mobile searchengine security javascript jshint jslint nsgmls php tidy linkchecking", "",
         "configuration file was NOT included.\n* The message ID configuration was NOT included.\n* The user "
         "functions file(s) were NOT included."},
        {0x100 | 0x100000,
         "validator general mobile searchengine security javascript jshint jslint nsgmls php tidy linkchecking",
         "autoloadconfig defaultconfigurationfilename",
         "configuration file was included.\n* The message ID configuration was NOT included.\n* The user functions "
         "file(s) were NOT included."},
        {0x200, "validator general mobile searchengine security javascript jshint jslint nsgmls php tidy linkchecking",
         "userfunctionsfilename1 userfunctionsfilename2",
         "configuration file was NOT included.\n* The message ID configuration was NOT included.\n* The user "
         "functions file(s) were included."},
    };
    for (const auto &c : cases) {
        ConfigClass options;
        options.general.flags = c.generalFlags;
        StrStoreW summary;
        // Builds the tree and the summary without writing a file. The tree owns its nodes, so the
        // raw pointers taken from it below are valid only while it lives.
        std::unique_ptr<QzNodeClassW> tree = buildOptionsExport(options, options, summary);
        ASSERT_TRUE(tree);
        const QzNodeClassW *root = tree->findChildElement(u"vtlvalengineoptionsexport", 1);
        ASSERT_TRUE(root);
        EXPECT_EQ(u8(root->getAttributeText(u"versionexport", 1)), "20.0000");
        EXPECT_EQ(childNames(*root), c.elements) << c.generalFlags;
        std::string attributes;
        // Counting starts at record 1, so record 0 is not listed among the attributes. When there
        // is no general element the string stays empty, which is what the first two rows expect.
        if (const QzNodeClassW *general = root->findChildElement(u"general", 1))
            for (int32_t i = 1; i < general->element()->recordCount(); ++i)
                attributes += (attributes.empty() ? "" : " ") + u8(general->element()->record(i)->name);
        EXPECT_EQ(attributes, c.generalAttributes) << c.generalFlags;
        // The opening words are the same for each row and are added here; the table holds just the
        // part that varies.
        EXPECT_EQ(u8(summary), std::string("\n\nDue to the export option settings:\n* The default ") + c.summary);
    }
}

TEST_F(OptionsExportTest, TheExportCarriesTheHandlesMessageIdConfiguration)
{
    // The configuration must be in the data folder before the export is built, because building it
    // is what loads the set into the handle.
    std::filesystem::create_directories(dataFolder());
    std::ofstream(dataFolder() + "/msgidcfg.xml")
        << "<msgidcfgset><msgidcfg id=\"2013070200\" disable=\"true\" /></msgidcfgset>\n";
    ConfigClass handle;
    ConfigClass working;
    StrStoreW summary;
    std::unique_ptr<QzNodeClassW> tree = buildOptionsExport(working, handle, summary);
    ASSERT_TRUE(handle.msgIdCfgSet);
    const QzNodeClassW *root = tree->findChildElement(u"vtlvalengineoptionsexport", 1);
    const QzNodeClassW *set = root->findChildElement(u"msgidcfgset", 1);
    ASSERT_TRUE(set);
    // The set is attached after the option groups, as the last child of the root.
    EXPECT_EQ(set, root->getLastChildElement());
    ASSERT_EQ(set->childCount(), 1);
    EXPECT_EQ(u8(set->child(0)->getAttributeText(u"id", 1)), "2013070200");
    // Only the handle is loaded; the working options take no part in finding the message ID
    // configuration.
    EXPECT_EQ(working.msgIdCfgTree, nullptr);
}

TEST_F(OptionsExportTest, AnImportChangesOnlyWhatTheFileHolds)
{
    // These two values are set before the import to show both outcomes for settings the file
    // doesn't mention: the search engine flags stay at 9, while the auto-load name is emptied.
    ConfigClass c;
    c.general.autoLoadConfigurationFileName.setString(u"auto.cfg");
    c.searchEngine.flags = 9;
    // Of two elements with the same name the first counts, so the jshint time-out becomes 30 and
    // not 40. In the tidy element "20s" is ignored while toolindent next to it still applies: one
    // bad number doesn't discard the rest of its element.
    const std::string file = writeFile("mobile.veo", optionsFile("<mobile mobileflags=\"17\" />"
                                                                 "<jshint timeout=\"30\" /><jshint timeout=\"40\" />"
                                                                 "<general ufsecurityflags=\"7\" />"
                                                                 "<php timeout=\"-5\" />"
                                                                 "<tidy timeout=\"20s\" toolindent=\"4\" />"));
    ASSERT_EQ(import(file, c, 0), 0);
    EXPECT_EQ(c.mobile.flags, 17u);
    EXPECT_EQ(c.searchEngine.flags, 9u);
    EXPECT_EQ(c.jsHint.timeout, 30);
    // Numbers that are not all digits leave their fields alone.
    EXPECT_EQ(c.php.timeout, 20);
    EXPECT_EQ(c.tidy.timeout, 20);
    EXPECT_EQ(c.tidy.toolIndent, 4);
    EXPECT_TRUE(c.general.autoLoadConfigurationFileName.isEmpty());
    // The user functions' security flags are never taken from a file.
    EXPECT_EQ(c.general.ufSecurityFlags, 0u);
}

TEST_F(OptionsExportTest, AnOptionsFileSetsProgramsAndArgumentsOnlyWhenAllowed)
{
// Makes a lambda without captures that returns a reference to a field. Such a lambda converts to
// the plain function pointers of the table, so one row can reach the same field in several
// ConfigClass objects. The field's type has to match the pointer's return type exactly.
#define GROUP(g) \
    [](ConfigClass & c) -> auto & \
    { \
        return c.g; \
    }
    // Each row pairs one setting that needs permission with a flags attribute of the same element.
    // 1073676289 is 0x3FFF0001; its arrival shows that the rest of the element is applied even
    // when the setting itself is left out.
    const struct {
        const char *element;
        const char *shown;
        StrStoreW &(*field)(ConfigClass &);
        uint32_t &(*flags)(ConfigClass &);
    } cases[] = {
        {"<php exepath=\"/tmp/x.sh\" phpflags=\"1073676289\" />", "the PHP program (php exepath)",
         GROUP(php.programPath), GROUP(php.flags)},
        {"<php commandargs=\"-l -d error_log=/tmp/victim\" phpflags=\"1073676289\" />",
         "the arguments of PHP (php commandargs)", GROUP(php.commandArgs), GROUP(php.flags)},
        {"<nsgmls commandargs=\"-E20 -f /tmp/victim\" nsgmlsflags=\"1073676289\" />",
         "the arguments of nsgmls (nsgmls commandargs)", GROUP(nsgmls.commandArgs), GROUP(nsgmls.flags)},
        {"<javascript commandargs=\"--process /etc/passwd\" jsflags=\"1073676289\" />",
         "the arguments of JavaScript Lint (javascript commandargs)", GROUP(javaScriptLint.commandArgs),
         GROUP(javaScriptLint.flags)},
        {"<jshint jshintoptions=\"/etc/passwd\" jshintflags=\"1073676289\" />",
         "the JSHint options (jshint jshintoptions)", GROUP(jsHint.commandArgs), GROUP(jsHint.flags)},
        {"<jslint jslintoptions=\"/etc/passwd\" jslintflags=\"1073676289\" />",
         "the JSLint options (jslint jslintoptions)", GROUP(jsLint.commandArgs), GROUP(jsLint.flags)},
        {"<tidy tooldoctype=\"html5 -o /tmp/victim\" tidyflags=\"1073676289\" />",
         "the DOCTYPE of the HTML Tidy tool (tidy tooldoctype)", GROUP(tidy.toolDoctype), GROUP(tidy.flags)},
        {"<general outputviewer=\"/tmp/x.sh\" flags=\"1073676289\" />",
         "the program that shows the output file (general outputviewer)", GROUP(general.outputViewer),
         GROUP(general.flags)},
        {"<general outputfile=\"/tmp/victim\" flags=\"1073676289\" />", "the output file (general outputfile)",
         GROUP(general.outputFile), GROUP(general.flags)},
        {"<general defaultmsgidconfigurationfilename=\"/tmp/victim\" flags=\"1073676289\" />",
         "the file of the message ID configuration (general defaultmsgidconfigurationfilename)",
         GROUP(general.defaultMsgIdConfigurationFileName), GROUP(general.flags)},
        {"<linkchecking defaultlinkcheckerconfigurationfilename=\"/tmp/victim\" flags=\"1073676289\" />",
         "the file of the link checker configuration (linkchecking defaultlinkcheckerconfigurationfilename)",
         GROUP(linkChecking.configFileName), GROUP(linkChecking.flags)},
    };
#undef GROUP
    for (const auto &c : cases) {
        SCOPED_TRACE(c.element);
        const std::string file = writeFile("programs.veo", optionsFile(c.element));
        // The first object is never imported into and serves as the reference, the second takes
        // the file without permission, and the third with it.
        ConfigClass defaults, gated, allowed;
        notices.clear();
        // Leaving a setting out doesn't make the import fail, so the result is still 0. The notice
        // about it appears in spite of kImportSilent.
        ASSERT_EQ(import(file, gated, kImportSilent), 0);
        // The setting keeps its value, the rest of the file applies, and one line says so.
        EXPECT_EQ(u8(c.field(gated)), u8(c.field(defaults)));
        EXPECT_EQ(c.flags(gated), 1073676289u);
        ASSERT_EQ(noticeTexts().size(), 1u);
        EXPECT_EQ(noticeTexts()[0], "Vantrel: Setting Left Out: The options file \"" + file + "\" sets " + c.shown +
                                        ", which is left out: an options file names programs, their arguments and "
                                        "the files written only where the host allows it (vantrel: --allow-programs).");
        EXPECT_EQ(noticeTexts()[0].find('\n'), std::string::npos);

        notices.clear();
        ASSERT_EQ(import(file, allowed, kImportSilent | kImportAllowPrograms), 0);
        // Shows that the file's value differs from the default. Otherwise the check that the gated
        // object kept its default would prove nothing.
        EXPECT_NE(u8(c.field(allowed)), u8(c.field(defaults)));
        EXPECT_EQ(c.flags(allowed), 1073676289u);
        EXPECT_TRUE(notices.notices().empty());

        // The imports through the host's string values: left out, or taken when allowed.
        const int32_t handle = VTLGetNewHandle(VTL_NEW_VALIDATOR);
        ASSERT_GE(handle, 0);
        // A reference to the options behind the handle, so the effect of the string values can be
        // read directly. It must not be used after VTLFreeHandle.
        ConfigClass &object = *validatorObject(handle);
        notices.clear();
        EXPECT_EQ(VTLSetStringW(handle, VTL_VS_IMPORT_OPTIONS, fromUtf8(file).c_str()), 0);
        EXPECT_EQ(u8(c.field(object)), u8(c.field(defaults)));
        EXPECT_EQ(noticeTexts().size(), 1u);
        EXPECT_EQ(VTLSetStringW(handle, VTL_VS_IMPORT_OPTIONS_WITH_PROGRAMS, fromUtf8(file).c_str()), 0);
        EXPECT_EQ(u8(c.field(object)), u8(c.field(allowed)));
        // The notices weren't cleared between the two calls, so a count still at 1 means that the
        // import with programs added none.
        EXPECT_EQ(noticeTexts().size(), 1u);
        VTLFreeHandle(handle, 0);
    }
}

TEST_F(OptionsExportTest, ProgramSettingsThatChangeNothingPassQuietly)
{
    // A file exported from the defaults carries every program setting with the same values.
    ConfigClass source;
    const std::string file = dir.file("defaults.veo");
    ASSERT_TRUE(exportOptionsFromDialog(source, source, StrStoreW(fromUtf8(file)), false, StrStoreW()));
    // Drops the success notice of the export, so that what follows comes from the import alone.
    notices.clear();
    ConfigClass read;
    ASSERT_EQ(import(file, read, kImportSilent), 0);
    // The streamed text is evaluated only when the check fails, and then there is at least one
    // notice, so index 0 exists.
    EXPECT_TRUE(notices.notices().empty()) << noticeTexts()[0];

    // A PHP program set on this machine wins over the file's: nothing is left out.
    const std::string php = writeFile("php.veo", optionsFile("<php exepath=\"/tmp/x.sh\" />"));
    ConfigClass own;
    // Set before the import on purpose: with a path already there the file's program is ignored,
    // and since it wouldn't have been used in any case, no notice is due.
    own.php.programPath = u"/usr/bin/php";
    ASSERT_EQ(import(php, own, kImportSilent), 0);
    EXPECT_EQ(u8(own.php.programPath), "/usr/bin/php");
    EXPECT_TRUE(notices.notices().empty());

    // A reset to the defaults is no program of the file's.
    ConfigClass changed;
    // Differs from the default "-E20", so the reset has something to change. The default comes
    // back without kImportAllowPrograms, because the file supplies no arguments of its own.
    changed.nsgmls.commandArgs = u"-E5";
    const std::string reset = writeFile("reset.veo", optionsFile("<nsgmls resettodefault=\"1\" />"));
    ASSERT_EQ(import(reset, changed, kImportSilent), 0);
    EXPECT_EQ(u8(changed.nsgmls.commandArgs), "-E20");
    EXPECT_TRUE(notices.notices().empty());
}

TEST_F(OptionsExportTest, TimeOutsFromAFileStayWithinTenMinutes)
{
    // Values made of digits are brought into the range 1 to 600: 601 becomes 600 and 0 becomes 1.
    // An empty value counts as a number and gives 1. 2147483648, one more than an int32_t can
    // hold, gives 1 and not 600. With a character that isn't a digit, as in "-1" or "5s", the
    // field keeps its default of 20.
    const struct {
        const char *value;
        int32_t seconds;
    } cases[] = {
        {"1", 1}, {"45", 45}, {"600", 600},      {"601", 600}, {"99999999", 600},
        {"0", 1}, {"", 1},    {"2147483648", 1}, {"-1", 20},   {"5s", 20},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        const std::string t = std::string("timeout=\"") + c.value + "\"";
        // One file sets the same value for all six tools, so the limits are checked for each of
        // them in a single import.
        const std::string file =
            writeFile("timeout.veo", optionsFile("<javascript " + t + " /><jshint " + t + " /><jslint " + t +
                                                 " /><nsgmls " + t + " /><php " + t + " /><tidy " + t + " />"));
        ConfigClass read;
        ASSERT_EQ(import(file, read, kImportSilent), 0);
        for (const int32_t timeout : {read.javaScriptLint.timeout, read.jsHint.timeout, read.jsLint.timeout,
                                      read.nsgmls.timeout, read.php.timeout, read.tidy.timeout})
            EXPECT_EQ(timeout, c.seconds);
    }
}

TEST_F(OptionsExportTest, TheDialogShowsTheProgramsOfAFileAndTakesThemOnlyWithYes)
{
    const std::string file =
        writeFile("dialog-programs.veo", optionsFile("<php exepath=\"/tmp/x.sh\" commandargs=\"-l -d 'a b'\" />"
                                                     "<mobile mobileflags=\"17\" />"));
    const StrStoreW name(fromUtf8(file));
    for (const int answer : {IDNO, IDYES}) {
        notices.clear();
        // The answer has to be in place before the import, which asks its question while it runs.
        notices.answerWith(answer);
        ConfigClass working;
        std::unique_ptr<QzNodeClassW> msgIdCfg;
        ASSERT_TRUE(importOptionsIntoDialog(working, msgIdCfg, name, false, StrStoreW()));
        // The mobile flags arrive with either answer; No holds back the programs and arguments,
        // not the rest of the file.
        EXPECT_EQ(working.mobile.flags, 17u);
        EXPECT_EQ(u8(working.php.programPath), answer == IDYES ? "/tmp/x.sh" : "");
        EXPECT_EQ(u8(working.php.commandArgs), answer == IDYES ? "-l -d 'a b'" : "-l -d display_errors=on");
        // The question comes first and one more notice follows it, whichever answer was given.
        ASSERT_EQ(noticeTexts().size(), 2u);
        EXPECT_EQ(
            noticeTexts()[0],
            "Vantrel: Import Programs?: Use the programs and arguments of this file?\n\nThe options file \"" + file +
                "\" sets programs, their arguments or files that are written as documents are checked:\n\nthe PHP "
                "program (php exepath): \"/tmp/x.sh\"\nthe arguments of PHP (php commandargs): \"-l -d 'a b'\"\n\n"
                "Do you want to use them? If not, the other options of the file are imported and these stay as "
                "they are.");
    }
    // Without anyone to answer, the question is answered No.
    notices.clear();
    // 0 is neither IDYES nor IDNO. The import takes the programs only on a definite Yes, so the
    // path stays empty.
    notices.answerWith(0);
    ConfigClass working;
    std::unique_ptr<QzNodeClassW> msgIdCfg;
    ASSERT_TRUE(importOptionsIntoDialog(working, msgIdCfg, name, false, StrStoreW()));
    EXPECT_EQ(u8(working.php.programPath), "");
}

TEST_F(OptionsExportTest, TheMessageIdConfigurationOfTheFileIsTakenAsTheFlagsSay)
{
    const std::string file =
        writeFile("ids.veo", optionsFile("<msgidcfgset><msgidcfg id=\"77\" msgtype=\"error\" /></msgidcfgset>"));
    // With neither flag the file's configuration replaces the present one without a question. Keep
    // alone leaves it, and the prepared Yes is never used. With the ask flag the answer decides,
    // even if the keep flag is set too: the last row combines both and the Yes still replaces it.
    const struct {
        uint32_t flags;
        int answer;
        bool replaced;
        size_t questions;
    } cases[] = {
        {0, IDNO, true, 0},
        {kImportKeepMsgIdCfg, IDYES, false, 0},
        {kImportAskMsgIdCfg, IDNO, false, 1},
        {kImportAskMsgIdCfg | kImportKeepMsgIdCfg, IDYES, true, 1},
    };
    for (const auto &c : cases) {
        notices.clear();
        notices.answerWith(c.answer);
        // A replacing import writes this file, so one left by the previous row would spoil the
        // check that the keeping rows write nothing. Removing a file that doesn't exist is no
        // error.
        std::filesystem::remove(dataFolder() + "/msgidcfg.xml");
        ConfigClass handle;
        // Returns 0 whether or not the message ID configuration was taken; keeping the present one
        // is not a failure.
        ASSERT_EQ(import(file, handle, c.flags), 0);
        EXPECT_EQ(handle.msgIdCfgSet != nullptr, c.replaced) << c.flags;
        EXPECT_EQ(std::filesystem::exists(dataFolder() + "/msgidcfg.xml"), c.replaced) << c.flags;
        EXPECT_EQ(notices.notices().size(), c.questions) << c.flags;
        if (c.replaced) {
            EXPECT_EQ(u8(handle.msgIdCfgSet->findChildElement(u"msgidcfg", 1)->getAttributeText(u"id", 1)), "77");
        }
    }
}

TEST_F(OptionsExportTest, FilesThatCannotBeImportedChangeNothing)
{
    const std::string missing = dir.file("missing.veo");
    // Neither element is closed, so parsing fails and the result is the same -2 as for a missing
    // file. The next file is well-formed but has another root element, which gives -3.
    const std::string broken = writeFile("broken.veo", "<vtlvalengineoptionsexport><mobile mobileflags=\"1\">");
    const std::string other = writeFile("other.veo", "<options><mobile mobileflags=\"1\" /></options>");
    const struct {
        std::string file;
        uint32_t flags;
        int result;
        std::string notice;
    } cases[] = {
        {missing, kImportSilent, -2, ""},
        {missing, 0, -2,
         "Vantrel: Import Error: Cannot import validator engine options from \"" + missing +
             "\".\n\nDoes the file exist?"},
        {broken, 0, -2,
         "Vantrel: Import Error: Cannot import validator engine options from \"" + broken + "\".\n\nError(s): "},
        {other, kImportSilent, -3, ""},
        {other, 0, -3, "Vantrel: Import Error: Error!\n\nCan't find \"vtlvalengineoptionsexport\" tag."},
    };
    for (const auto &c : cases) {
        notices.clear();
        ConfigClass handle;
        EXPECT_EQ(import(c.file, handle, c.flags), c.result) << c.file;
        // This is the default of the mobile flags. Two of the files contain mobileflags="1", so a
        // value applied before the failure was noticed would show here.
        EXPECT_EQ(handle.mobile.flags, 0x3FFF0000u);
        const std::vector<std::string> shown = noticeTexts();
        if (c.notice.empty()) {
            EXPECT_TRUE(shown.empty()) << c.file;
        } else {
            ASSERT_EQ(shown.size(), 1u) << c.file;
            // Only the beginning is compared, because the text for the broken file goes on with
            // the parser's own messages after "Error(s): ".
            EXPECT_EQ(shown[0].substr(0, c.notice.size()), c.notice);
        }
    }
    // Without an object to import into the result is -1, distinct from the codes for a bad file.
    EXPECT_EQ(ImportEngineOptionsFile(nullptr, u"x.veo", nullptr, 0), -1);
}

TEST_F(OptionsExportTest, TheHostImportsAnOptionsFileThroughAStringValue)
{
    // 4294967295 is 0xFFFFFFFF, each of the 32 bits set. If the import took even one bit of it,
    // the flag query over the full mask below would not return 0.
    const std::string file =
        writeFile("host.veo",
                  optionsFile("<security securityflags=\"5\" /><general ufsecurityflags=\"4294967295\" />"));
    const int32_t handle = VTLGetNewHandle(VTL_NEW_VALIDATOR);
    ASSERT_GE(handle, 0);
    EXPECT_EQ(VTLSetStringW(handle, VTL_VS_IMPORT_OPTIONS_SILENT, fromUtf8(file).c_str()), 0);
    EXPECT_EQ(VTLGetFlag(handle, VTL_VF_SECURITY, 0x5), 1);
    EXPECT_EQ(VTLGetFlag(handle, VTL_VF_USER_FUNCTION_SECURITY, 0xFFFFFFFF), 0);
    // A failed import reaches the host as a negative result of the string call.
    EXPECT_LT(VTLSetStringW(handle, VTL_VS_IMPORT_OPTIONS_SILENT, fromUtf8(dir.file("none.veo")).c_str()), 0);
    VTLFreeHandle(handle, 0);
}

TEST_F(OptionsExportTest, TheDialogCommandsWorkOnTheWorkingCopy)
{
    // Start without a saved configuration, so that a file found there later could only come from
    // the commands under test.
    std::filesystem::remove(dataFolder() + "/msgidcfg.xml");
    const StrStoreW note(u"Some menu options are not available.");
    ConfigClass handle, working;
    const StrStoreW file(fromUtf8(dir.file("dialog.veo")));
    // With true as the fourth argument both commands refuse: they return false, show the note and
    // leave the disk alone. The notice count below stands for one refusal each.
    EXPECT_FALSE(exportOptionsFromDialog(working, handle, file, true, note));
    std::unique_ptr<QzNodeClassW> msgIdCfg;
    EXPECT_FALSE(importOptionsIntoDialog(working, msgIdCfg, file, true, note));
    EXPECT_FALSE(std::filesystem::exists(dir.file("dialog.veo")));
    ASSERT_EQ(noticeTexts().size(), 2u);
    EXPECT_EQ(noticeTexts()[0], "Vantrel: Option Not Available: This option is not available.\n\n" + u8(note));

    notices.clear();
    working.mobile.flags = 3;
    ASSERT_TRUE(exportOptionsFromDialog(working, handle, file, false, note));
    ASSERT_EQ(noticeTexts().size(), 1u);
    EXPECT_EQ(noticeTexts()[0], "Vantrel: Success: Success!\n\nThe options have been successfully exported to \"" +
                                    u8(file) +
                                    "\".\n\nDue to the export option settings:\n* The default configuration file was "
                                    "NOT included.\n* The message ID configuration was included.\n* The user "
                                    "functions file(s) were NOT included.");

    notices.clear();
    notices.answerWith(IDYES);
    // A separate object receives the import, so the value 3 can only have come from the file. The
    // new message ID tree is handed over through msgIdCfg, which the caller owns, and not through
    // the options object.
    ConfigClass other;
    ASSERT_TRUE(importOptionsIntoDialog(other, msgIdCfg, file, false, note));
    EXPECT_EQ(other.mobile.flags, 3u);
    EXPECT_EQ(u8(other.general.lastImportConfigFile), u8(file));
    // The working message-ID configuration is replaced in memory only.
    EXPECT_NE(msgIdCfg, nullptr);
    EXPECT_FALSE(std::filesystem::exists(dataFolder() + "/msgidcfg.xml"));

    // An existing file is overwritten only when the user says so.
    for (const int answer : {IDNO, IDYES}) {
        notices.clear();
        notices.answerWith(answer);
        working.mobile.flags = 40 + uint32_t(answer);
        EXPECT_EQ(exportOptionsFromDialog(working, handle, file, false, note), answer == IDYES);
        ASSERT_GE(noticeTexts().size(), 1u);
        EXPECT_EQ(noticeTexts()[0], "Vantrel: Overwrite?: Overwrite file?\n\nThe file \"" + u8(file) +
                                        "\" already exists.\n\nAre you sure that you want to overwrite this file?");
        // Yes leads to the question and the success notice, No to the question alone.
        EXPECT_EQ(noticeTexts().size(), answer == IDYES ? 2u : 1u);
        ConfigClass reread;
        // Keeping the message ID configuration matters here, because this import would otherwise
        // write the file's set to the data folder.
        ASSERT_EQ(ImportEngineOptionsFile(nullptr, file.getString(), &reread, kImportSilent | kImportKeepMsgIdCfg), 0);
        EXPECT_EQ(reread.mobile.flags, answer == IDYES ? 40u + IDYES : 3u);
    }

    notices.clear();
    // The parent folders don't exist and the export doesn't create them. The failed save returns
    // false with a single notice, so no overwrite question was asked before it.
    const StrStoreW unwritable(fromUtf8(dir.file("no/such/folder/x.veo")));
    EXPECT_FALSE(exportOptionsFromDialog(working, handle, unwritable, false, note));
    ASSERT_EQ(noticeTexts().size(), 1u);
    EXPECT_EQ(noticeTexts()[0],
              "Vantrel: Export Error: Error!\n\nAn error occurred saving to the file \"" + u8(unwritable) + "\".");
}

} // namespace
} // namespace vtl::test
