#include "ui/options/OptionBindings.h"

#include <limits>

namespace vtl {

namespace {

constexpr int32_t kNoLimit = std::numeric_limits<int32_t>::max();
constexpr int32_t kNoFloor = std::numeric_limits<int32_t>::min();

constexpr NumberEditBinding kNumberEdits[] = {
    {u"MaxLineLengthEdit", u"ClassicSheet", [](OptionSet &o) -> int32_t & { return o.validator.lineLength; }, 20,
     9999, true, false, false},
    {u"MaxErrorsEdit", u"MessageOutputSheet", [](OptionSet &o) -> int32_t & { return o.validator.maximumErrors; }, 1,
     9999, true, false, false},
    {u"MaxWarningsEdit", u"MessageOutputSheet",
     [](OptionSet &o) -> int32_t & { return o.validator.maximumWarnings; }, 1, 9999, true, false, false},
    {u"SpellingMessageMaxWords", u"SpellingSheet",
     [](OptionSet &o) -> int32_t & { return o.validator.maxMisspelledWordsInMessage; }, 1, 9999, true, false, false},
    {u"HTTPTimeoutEdit", u"LinkCheckingSheet", [](OptionSet &o) -> int32_t & { return o.linkChecking.httpTimeout; },
     1, kNoLimit, false, true, false},
    {u"LinkCheckWaitTimeEdit", u"LinkCheckingSheet",
     [](OptionSet &o) -> int32_t & { return o.linkChecking.linkCheckWaitTime; }, kNoFloor, kNoLimit, false, true,
     true},
    {u"MaxLinkChecksEdit", u"LinkCheckingSheet",
     [](OptionSet &o) -> int32_t & { return o.linkChecking.numMaxHttpLinkChecks; }, 1, 200, false, true, false},
    {u"LinkResponseTimeFastEdit", u"LinkCheckingMoreOptionsSheet",
     [](OptionSet &o) -> int32_t & { return o.linkChecking.responseTimeFast; }, kNoFloor, kNoLimit, false, true, false},
    {u"LinkResponseTimeSlowEdit", u"LinkCheckingMoreOptionsSheet",
     [](OptionSet &o) -> int32_t & { return o.linkChecking.responseTimeSlow; }, kNoFloor, kNoLimit, false, true, false},
};

constexpr TextBinding kTexts[] = {
    {u"DefaultHTMLConfigEdit", u"ConfigFileSheet",
     [](OptionSet &o) -> StrStoreW & { return o.general.defaultConfigurationFileName; }, false},
    {u"UserFunctionsEdit", u"ConfigFileSheet",
     [](OptionSet &o) -> StrStoreW & { return o.general.userFunctionsFileName1; }, false},
    {u"UserFunctions2Edit", u"ConfigFileSheet",
     [](OptionSet &o) -> StrStoreW & { return o.general.userFunctionsFileName2; }, false},
    {u"RepeatedWordsToAllowEdit", u"SpellingSheet",
     [](OptionSet &o) -> StrStoreW & { return o.validator.repeatedWordsAllow; }, false},
    {u"SEDensityExcludeWordsMemo", u"SESheet",
     [](OptionSet &o) -> StrStoreW & { return o.searchEngine.keywordExcludeList; }, true},
};

} // namespace

std::span<const TextBinding> textBindings() noexcept
{
    return kTexts;
}

std::u16string joinLinesWithCommas(std::u16string_view text)
{
    std::u16string joined;
    for (size_t i = 0; i < text.size(); ++i) {
        // Our memos break lines with LF alone; CR LF counts as one break too.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            joined += u',';
            ++i;
        } else if (text[i] == u'\n') {
            joined += u',';
        } else {
            joined += text[i];
        }
    }
    for (size_t at; (at = joined.find(u",,")) != std::u16string::npos;)
        joined.erase(at, 1);
    return joined;
}

std::span<const NumberEditBinding> numberEditBindings() noexcept
{
    return kNumberEdits;
}

std::optional<int32_t> parseInteger32(std::u16string_view text) noexcept
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    if (i == text.size())
        return std::nullopt;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return std::nullopt;
        value = value * 10 + (text[i] - u'0');
        if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1)
            return std::nullopt;
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

} // namespace vtl
