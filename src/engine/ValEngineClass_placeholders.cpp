// Server-side blocks inside markup give way to short placeholder words, so that the tag parser
// sees well-formed markup; later checks ask for the placeholders so as not to report them.
#include "engine/ValEngineClass.h"

#include "engine/HtmlTokenClass.h"
#include "messages/ResultClass.h"

namespace vtl {

namespace {

constexpr std::u16string_view kAsp = u"!ASP!";
constexpr std::u16string_view kPhp = u"!PHP!";
constexpr std::u16string_view kSsi = u"!SSI!";
constexpr std::u16string_view kMiva = u"!MIVA!";
constexpr std::u16string_view kColdFusion = u"!CF!";

constexpr bool markedBothEnds(std::u16string_view word)
{
    return word.size() > 1 && word.front() == u'!' && word.back() == u'!';
}
// The placeholder search skips texts without these marks.
static_assert(markedBothEnds(kAsp) && markedBothEnds(kPhp) && markedBothEnds(kSsi) && markedBothEnds(kMiva) &&
              markedBothEnds(kColdFusion));

bool hasAngularTemplate(std::u16string_view text)
{
    const size_t open = text.find(u"{{");
    return open != std::u16string_view::npos && text.find(u"}}", open + 2) != std::u16string_view::npos;
}

} // namespace

// The placeholders enabled for this job, in the order of the checks; SSI is listed whether or
// not it is enabled, with its switch.
ValEngineClass::PlaceholderSet ValEngineClass::enabledPlaceholders() const
{
    return {{{kAsp, option(optflag::kCollapseAsp)},
             {kPhp, option(optflag::kPhpBlocks)},
             {kSsi, ssiPlaceholders},
             {kMiva, mivaMacros},
             {kColdFusion, option(optflag::kColdFusion)}}};
}

// Every block below starts with one of these units: a text without any that is enabled holds
// no block, and the checks would only search it again and again.
bool ValEngineClass::mayHoldServerSideBlock(std::u16string_view text) const
{
    // Most texts hold none of them: that answer needs no option.
    constexpr uint64_t kOpeners = (uint64_t(1) << u'#') | (uint64_t(1) << u'&') | (uint64_t(1) << u'<');
    bool opener = false;
    for (const char16_t c : text) {
        if ((c < 64 && ((kOpeners >> c) & 1)) || c == u'{') {
            opener = true;
            break;
        }
    }
    if (!opener)
        return false;
    const bool angleBlocks = option(optflag::kIgnoreTextInPercents) || option(optflag::kPhpBlocks) || ssiPlaceholders;
    const bool coldFusion = option(optflag::kColdFusion);
    const bool angular = option(optflag::kAngularJs);
    for (const char16_t c : text) {
        if ((c == u'<' && angleBlocks) || (c == u'&' && mivaMacros) || (c == u'#' && coldFusion) ||
            (c == u'{' && angular))
            return true;
    }
    return false;
}

void ValEngineClass::collapseServerSideBlocks()
{
    // With HTTP headers the document is what the server sent: no blocks are left in it.
    if (hasHttpHeaderLines)
        return;
    StrStoreEx &text = token->text;
    if (!mayHoldServerSideBlock(text.view()))
        return;
    constexpr uint32_t kKeep = 1;
    if (option(optflag::kIgnoreTextInPercents)) {
        const bool words = option(optflag::kCollapseAsp);
        const int replaced = text.replaceDelimitedBlocks(u"<%", 2, u"%>", 2, words ? kAsp.data() : u"",
                                                         words ? static_cast<int>(kAsp.size()) : 0, kKeep);
        if (replaced > 0) {
            ++serverSidePlaceholderCount;
            if (jobArgs.result)
                jobArgs.result->counters[kAspBlocksCounter] += replaced;
        }
    }
    if (option(optflag::kPhpBlocks) &&
        text.replaceDelimitedBlocks(u"<?", 2, u"?>", 2, kPhp.data(), static_cast<int>(kPhp.size()),
                                    kKeep | StrStoreEx::kSkipXmlDeclaration) > 0) {
        ++serverSidePlaceholderCount;
        printProgramMessage(220, nullptr, 0);
        stateWord |= enginestate::kPhpSeen;
    }
    if (ssiPlaceholders &&
        text.replaceDelimitedBlocks(u"<!--#", 5, u"-->", 3, kSsi.data(), static_cast<int>(kSsi.size()),
                                    kKeep | StrStoreEx::kSkipXmlDeclaration) > 0) {
        ++serverSidePlaceholderCount;
        printProgramMessage(2014013100, nullptr, 0);
    }
    if (mivaMacros &&
        text.replaceDelimitedBlocks(u"&[", 2, u"]", 1, kMiva.data(), static_cast<int>(kMiva.size()), kKeep) > 0) {
        ++serverSidePlaceholderCount;
        printProgramMessage(224, nullptr, 0);
    }
    if (option(optflag::kColdFusion) &&
        text.replaceDelimitedBlocks(u"#", 1, u"#", 1, kColdFusion.data(), static_cast<int>(kColdFusion.size()),
                                    kKeep | StrStoreEx::kSkipEmptyBlock | StrStoreEx::kNeedExpression) > 0)
        ++serverSidePlaceholderCount;
    if (option(optflag::kAngularJs) && hasAngularTemplate(text.view()))
        ++serverSidePlaceholderCount;
}

bool ValEngineClass::hasServerSidePlaceholder(const StrStoreW *text, int mode) const
{
    if (!text)
        return false;
    const std::u16string_view view = text->view();
    // Every placeholder word starts and ends with '!' (asserted above): where the mode looks, a
    // text without one holds none, and the enabled kinds need not be made.
    constexpr char16_t kMark = u'!';
    constexpr size_t kNone = std::u16string_view::npos;
    switch (mode) {
    case 1:
        if (view.find(kMark) != kNone)
            for (const auto &kind : enabledPlaceholders())
                if (kind.enabled && view.find(kind.word) != kNone)
                    return true;
        return view.find(u'{') != kNone && option(optflag::kAngularJs) && hasAngularTemplate(view);
    case 2:
        if (view.empty() || view.front() != kMark)
            return false;
        for (const auto &kind : enabledPlaceholders())
            if ((kind.enabled || kind.word == kSsi) && view.substr(0, kind.word.size()) == kind.word)
                return true;
        return false;
    case 4:
        if (view.empty() || view.back() != kMark)
            return false;
        for (const auto &kind : enabledPlaceholders())
            if (kind.enabled && view.size() >= kind.word.size() &&
                view.substr(view.size() - kind.word.size()) == kind.word)
                return true;
        return false;
    case 8:
        if (view.empty() || view.front() != kMark)
            return false;
        for (const auto &kind : enabledPlaceholders())
            if (kind.enabled && view == kind.word)
                return true;
        return false;
    default: return false;
    }
}

void ValEngineClass::removeServerSidePlaceholders(StrStoreW &text) const
{
    if (serverSidePlaceholderCount == 0)
        return;
    for (const auto &kind : enabledPlaceholders())
        if (kind.enabled)
            text.replaceAll(std::u16string(kind.word).c_str(), u"");
}

bool ValEngineClass::containsUppercaseIgnoringPlaceholders(const StrStoreW &text) const
{
    auto hasUpper = [](std::u16string_view view) {
        for (char16_t c : view)
            if (c >= u'A' && c <= u'Z')
                return true;
        return false;
    };
    if (serverSidePlaceholderCount == 0)
        return hasUpper(text.view());
    StrStoreW copy(text);
    removeServerSidePlaceholders(copy);
    return hasUpper(copy.view());
}

} // namespace vtl
