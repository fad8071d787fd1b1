/*
 * Holds the tables that tie controls of the option pages to the settings behind them, and two
 * helpers that convert typed text. A row names its control by string and, except in the enabling
 * table, reaches its setting through a captureless lambda that is handed an OptionSet. No row is
 * therefore bound to one particular set, and the same table serves any copy of the options. The
 * tables are private to this file and are handed out as read-only spans.
 */
#include "ui/options/OptionBindings.h"

#include "vantrel/vtl.h"

#include <limits>

namespace vtl {

namespace {

// These are the ends of the int32_t range, so a row that uses both sets no bound narrower than the
// type itself.
constexpr int32_t kNoLimit = std::numeric_limits<int32_t>::max();
constexpr int32_t kNoFloor = std::numeric_limits<int32_t>::min();

using B = NumberEditBinding;
// The accessors return references, so one lambda serves both reading and writing. A row with
// kNoFloor as its minimum admits zero and negative numbers as far as its bounds go.
constexpr NumberEditBinding kNumberEdits[] = {
    {u"MaxLineLengthEdit", u"ClassicSheet", [](OptionSet &o) -> int32_t & { return o.validator.lineLength; }, 20, 9999,
     true},
    {u"MaxErrorsEdit", u"MessageOutputSheet", [](OptionSet &o) -> int32_t & { return o.validator.maximumErrors; }, 1,
     9999, true},
    {u"MaxWarningsEdit", u"MessageOutputSheet", [](OptionSet &o) -> int32_t & { return o.validator.maximumWarnings; },
     1, 9999, true},
    {u"SpellingMessageMaxWords", u"SpellingSheet",
     [](OptionSet &o) -> int32_t & { return o.validator.maxMisspelledWordsInMessage; }, 1, 9999, true},
    B{.control = u"SEDensityMaxWordsEdit",
      .sheet = u"SESheet",
      .option = [](OptionSet &o) -> int32_t & { return o.searchEngine.keywordMaxWords; },
      .minimum = kNoFloor,
      .maximum = kNoLimit,
      .unsignedText = true,
      .zeroToOne = true},
    B{.control = u"HTTPTimeoutEdit",
      .sheet = u"LinkCheckingSheet",
      .option = [](OptionSet &o) -> int32_t & { return o.linkChecking.httpTimeout; },
      .minimum = 1,
      .maximum = kNoLimit,
      .linkChecking = true},
    B{.control = u"LinkCheckWaitTimeEdit",
      .sheet = u"LinkCheckingSheet",
      .option = [](OptionSet &o) -> int32_t & { return o.linkChecking.linkCheckWaitTime; },
      .minimum = kNoFloor,
      .maximum = kNoLimit,
      .linkChecking = true,
      .unsignedText = true},
    B{.control = u"MaxLinkChecksEdit",
      .sheet = u"LinkCheckingSheet",
      .option = [](OptionSet &o) -> int32_t & { return o.linkChecking.numMaxHttpLinkChecks; },
      .minimum = 1,
      .maximum = 200,
      .linkChecking = true},
    B{.control = u"LinkResponseTimeFastEdit",
      .sheet = u"LinkCheckingMoreOptionsSheet",
      .option = [](OptionSet &o) -> int32_t & { return o.linkChecking.responseTimeFast; },
      .minimum = kNoFloor,
      .maximum = kNoLimit,
      .linkChecking = true},
    B{.control = u"LinkResponseTimeSlowEdit",
      .sheet = u"LinkCheckingMoreOptionsSheet",
      .option = [](OptionSet &o) -> int32_t & { return o.linkChecking.responseTimeSlow; },
      .minimum = kNoFloor,
      .maximum = kNoLimit,
      .linkChecking = true},
};

// Wraps a member path such as general.outputFile in an accessor lambda. It is undefined again
// right after the table.
#define VTL_TEXT(member) [](OptionSet &o) -> StrStoreW & { return o.member; }

constexpr TextBinding kTexts[] = {
    {u"DefaultHTMLConfigEdit", u"ConfigFileSheet", VTL_TEXT(general.defaultConfigurationFileName)},
    {u"UserFunctionsEdit", u"ConfigFileSheet", VTL_TEXT(general.userFunctionsFileName1)},
    {u"UserFunctions2Edit", u"ConfigFileSheet", VTL_TEXT(general.userFunctionsFileName2)},
    {u"SoundErrorsOrWarningsEdit", u"SoundSheet", VTL_TEXT(validator.errorsOrWarningsSound)},
    {u"SoundNoErrorsOrWarningsEdit", u"SoundSheet", VTL_TEXT(validator.noErrorsOrWarningsSound)},
    {u"OutputViewerEdit", u"ClassicSheet", VTL_TEXT(general.outputViewer)},
    {u"OutputFileEdit", u"ClassicSheet", VTL_TEXT(general.outputFile)},
    {u"RepeatedWordsToAllowEdit", u"SpellingSheet", VTL_TEXT(validator.repeatedWordsAllow)},
    {u"SEDensityExcludeWordsMemo", u"SESheet", VTL_TEXT(searchEngine.keywordExcludeList), TextKind::CommaLines},
    {u"JSHintArgumentsEdit", u"JSHintSheet", VTL_TEXT(jsHint.commandArgs)},
    {u"JSLintArgumentsEdit", u"JSLintSheet", VTL_TEXT(jsLint.commandArgs)},
    {u"JSPathEdit", u"JavaScriptSheet", VTL_TEXT(javaScriptLint.programPath)},
    {u"JSArgumentsEdit", u"JavaScriptSheet", VTL_TEXT(javaScriptLint.commandArgs)},
    {u"NsgmlsPathEdit", u"NsgmlsSheet", VTL_TEXT(nsgmls.programPath)},
    {u"GeneralArgumentsEdit", u"NsgmlsSheet", VTL_TEXT(nsgmls.commandArgs)},
    {u"PHPPathEdit", u"PHPSheet", VTL_TEXT(php.programPath)},
    {u"PHPArgumentsEdit", u"PHPSheet", VTL_TEXT(php.commandArgs)},
    {u"LogFileNameEdit", u"LoggingSheet", VTL_TEXT(logging.logFile)},
    {u"DateFormatEdit", u"ToolsSheet", VTL_TEXT(tools.dateFormat)},
    {u"TimeFormatEdit", u"ToolsSheet", VTL_TEXT(tools.timeFormat)},
    {u"LinkCheckExcludeFilterEdit", u"LinkCheckingFiltersSheet", VTL_TEXT(linkChecking.excludeFilter),
     TextKind::LinkFilter},
    {u"LinkCheckAlwaysBadFilterEdit", u"LinkCheckingFiltersSheet", VTL_TEXT(linkChecking.alwaysBadFilter),
     TextKind::LinkFilter},
    {u"LinkCheckAlwaysGoodFilterEdit", u"LinkCheckingFiltersSheet", VTL_TEXT(linkChecking.alwaysGoodFilter),
     TextKind::LinkFilter},
    {u"ProxyNameEdit", u"HTTPProxySheet", VTL_TEXT(http.proxyHost)},
    {u"ProxyPortEdit", u"HTTPProxySheet", VTL_TEXT(http.proxyPort)},
    {u"ProxyUsernameEdit", u"HTTPProxySheet", VTL_TEXT(http.proxyUsername)},
    {u"ProxyPasswordEdit", u"HTTPProxySheet", VTL_TEXT(http.proxyPassword), TextKind::Password},
};

#undef VTL_TEXT

// The conformance values are cumulative: 0x800000 is level A, 0x1800000 adds a bit for AA and
// 0x3800000 one more for AAA. The mask 0x3800000 covers all three bits, so going from AAA to A has
// to clear the other two and not just set one. WCAG 2 does the same with 0x2, 0x6 and 0xE.
constexpr RadioGroupBinding kRadioGroups[] = {
    {u"WCAGConformanceLevelGroup",
     u"WCAGSheet",
     u"WCAG 1.0 &Conformance Level (default: \"AAA\")",
     {u"Conformance Level \"A\" - Display only Priority 1 messages",
      u"Conformance Level \"AA\" - Display only Priority 1 and Priority 2 messages",
      u"Conformance Level \"AAA\" - Display Priority 1, 2, and 3 messages"},
     {0x800000, 0x1800000, 0x3800000},
     [](OptionSet &o) { return &o.validator.validatorFlags2; },
     0x3800000,
     true},
    {u"WCAG20ConformanceLevelGroup",
     u"WCAGSheet",
     u"WCAG 2.0/2.1 C&onformance Level (default: \"AA\")",
     {u"Conformance Level \"A\" - Display only \"A\" messages",
      u"Conformance Level \"AA\" - Display only \"A\" and \"AA\" messages",
      u"Conformance Level \"AAA\" - Display \"A\", \"AA\", and \"AAA\" messages"},
     {0x2, 0x6, 0xE},
     [](OptionSet &o) { return &o.validator.validatorFlags3; },
     0xE,
     true},
    // The line-ending number (1 CR LF, 2 CR, 3 LF) as a whole word.
    {u"ConvertToToolRadioGroup",
     u"ToolsSheet",
     u"Convert Text File Format Tool Converts to (default: UNIX / Linux)",
     {u"&DOS / Windows (CR+LF)", u"Old &Mac (CR)", u"UNI&X / Linux / macOS (LF)"},
     {1, 2, 3},
     [](OptionSet &o) { return reinterpret_cast<uint32_t *>(&o.tools.convertToolFileType); },
     0xFFFFFFFF,
     false},
};

// Both tables close with a row of empty text. Its value 0 is also the value of "(auto)", so only
// the text tells the closing row apart.
constexpr TextValueRow kRedirectRows[] = {{u"OK", 1}, {u"Warning", 2}, {u"Error", 3}, {u"", 0}};
constexpr TextValueRow kHtml5DoctypeRows[] = {
    {u"(auto)", 0}, {u"HTML5", 1}, {u"XHTML5", 2}, {u"Polyglot", 3}, {u"", 0}};

constexpr TableComboBinding kTableCombos[] = {
    {u"RedirLinksComboBox", u"LinkCheckingSheet", kRedirectRows,
     [](OptionSet &o) -> int32_t & { return o.linkChecking.redirLinksType; }, 2, 2, true, 0},
    {u"DOCTYPEHTMLCombo", u"DOCTYPESheet", kHtml5DoctypeRows,
     // The HTML5 mode word keeps -1 for "no row".
     [](OptionSet &o) -> int32_t & { return reinterpret_cast<int32_t &>(o.validator.doctypeHtml5); }, -1, -1, false,
     0x100},
};

// Programs here are files of any name.
constexpr char16_t kProgramFilter[] = u"All Files (*)|*";
// Captions and patterns alternate between the bars, so each of these filters offers two choices,
// the specific type first.
constexpr char16_t kTextFileFilter[] = u"Text Files (*.txt)|*.txt|All Files (*.*)|*.*";
constexpr char16_t kSoundFilter[] = u"WAV Files (*.wav)|*.wav|All Files (*.*)|*.*";

// Programs here have no extension: a chosen name is never given ".exe".
constexpr char16_t kNoProgramExt[] = u"";

// Where the edit box also has a row in kTexts, both rows name the same option member, and they
// must be changed together. TidyPathEdit has no row there. The sound buttons have no label to go
// with them, hence the nullptr.
constexpr BrowseBinding kBrowse[] = {
    {{u"TidyPathButton", u"TidyPathLabel"},
     [](OptionSet &o) -> StrStoreW & { return o.tidy.tidyPath; },
     u"TidyPathEdit",
     kProgramFilter,
     kNoProgramExt,
     u"Specify HTML Tidy Executable and Click Open",
     false},
    {{u"NsgmlsPathButton", u"NsgmlsPathLabel"},
     [](OptionSet &o) -> StrStoreW & { return o.nsgmls.programPath; },
     u"NsgmlsPathEdit",
     kProgramFilter,
     kNoProgramExt,
     u"Specify Nsgmls Executable and Click Open",
     false},
    {{u"PHPPathButton", u"PHPPathLabel"},
     [](OptionSet &o) -> StrStoreW & { return o.php.programPath; },
     u"PHPPathEdit",
     kProgramFilter,
     kNoProgramExt,
     u"Specify PHP CLI Executable and Click Open",
     false},
    {{u"JSPathButton", u"JSPathLabel"},
     [](OptionSet &o) -> StrStoreW & { return o.javaScriptLint.programPath; },
     u"JSPathEdit",
     kProgramFilter,
     kNoProgramExt,
     u"Specify JavaScript Lint Executable and Click Open",
     false},
    {{u"BrowseLogFileNameSpeedBtn", u"LogFilenameLabel"},
     [](OptionSet &o) -> StrStoreW & { return o.logging.logFile; },
     u"LogFileNameEdit",
     kTextFileFilter,
     u"txt",
     u"Specify Log File and Click Open",
     false},
    {{u"BrowseErrorsOrWarningsSoundSpeedButton", nullptr},
     [](OptionSet &o) -> StrStoreW & { return o.validator.errorsOrWarningsSound; },
     u"SoundErrorsOrWarningsEdit",
     kSoundFilter,
     u"wav",
     u"Specify Sound File",
     true},
    {{u"BrowseNoErrorsOrWarningsSoundSpeedButton", nullptr},
     [](OptionSet &o) -> StrStoreW & { return o.validator.noErrorsOrWarningsSound; },
     u"SoundNoErrorsOrWarningsEdit",
     kSoundFilter,
     u"wav",
     u"Specify Sound File",
     true},
};

// Both sound file boxes hang on the same bit, so they change state together.
constexpr EnablingBinding kEnabling[] = {
    // Sounds on.
    {u"SoundErrorsOrWarningsEdit", VTL_VF_GENERAL, 0x40000, 0x40000},
    {u"SoundNoErrorsOrWarningsEdit", VTL_VF_GENERAL, 0x40000, 0x40000},
};

} // namespace

// The spans handed out here and below view arrays with static storage, so they and references to
// their rows stay valid while the program runs.
std::span<const TextBinding> textBindings() noexcept
{
    return kTexts;
}

// Turns line breaks into commas and then reduces each run of commas to one: "a", CR LF, "b", LF,
// LF, "c" becomes "a,b,,c" and then "a,b,c". Commas that were typed are reduced too, while a
// single one at the start or end stays.
std::u16string joinLinesWithCommas(std::u16string_view text)
{
    std::u16string joined;
    for (size_t i = 0; i < text.size(); ++i) {
        // Our memos break lines with LF alone; CR LF counts as one break too.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            joined += u',';
            // Steps over the LF of the pair, which would otherwise add a second comma.
            ++i;
        } else if (text[i] == u'\n') {
            joined += u',';
        } else {
            // A CR without an LF after it is no break and is kept as it stands.
            joined += text[i];
        }
    }
    // Each pass drops one comma and searches again from the start, so ",,," takes two passes to
    // become ",".
    for (size_t at; (at = joined.find(u",,")) != std::u16string::npos;)
        joined.erase(at, 1);
    return joined;
}

std::span<const NumberEditBinding> numberEditBindings() noexcept
{
    return kNumberEdits;
}

std::span<const RadioGroupBinding> radioGroupBindings() noexcept
{
    return kRadioGroups;
}

std::span<const TableComboBinding> tableComboBindings() noexcept
{
    return kTableCombos;
}

std::span<const BrowseBinding> browseBindings() noexcept
{
    return kBrowse;
}

std::span<const EnablingBinding> enablingBindings() noexcept
{
    return kEnabling;
}

// Accepts one optional sign followed by decimal digits and nothing else, so a space anywhere
// fails. Leading zeros are allowed: "+007" gives 7.
std::optional<int32_t> parseInteger32(std::u16string_view text) noexcept
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    // Catches both empty text and a sign alone.
    if (i == text.size())
        return std::nullopt;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return std::nullopt;
        value = value * 10 + (text[i] - u'0');
        // The bound is 2147483648, one above the largest int32_t, because "-2147483648" must get
        // through before its sign is applied. Testing after every digit also keeps the 64-bit
        // value from overflowing on long input.
        if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1)
            return std::nullopt;
    }
    value = negative ? -value : value;
    // Here the sign counts: 2147483648 passed the loop but is refused unless it was negative.
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

} // namespace vtl
