// Server-side blocks inside markup give way to short placeholder words, so that the tag parser
// sees well-formed markup; later checks ask for the placeholders so as not to report them.
#include "engine/markup/MarkupChecker.h"

#include "engine/base/EngineFlags.h"
#include "engine/base/StyleCheckHost.h"
#include "engine/html/HtmlTokenClass.h"
#include "messages/ResultClass.h"
#include "options/OptionSet.h"

#include <bit>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The units that open a block, as a set: "#", "&", "<" and "{".
constexpr uint32_t kHashOpener = 1;
constexpr uint32_t kAmpersandOpener = 2;
constexpr uint32_t kAngleOpener = 4;
constexpr uint32_t kBraceOpener = 8;
constexpr uint32_t kAllOpeners = kHashOpener | kAmpersandOpener | kAngleOpener | kBraceOpener;

// The index of the first unit at or after `from` that opens a block of a kind in the set; npos
// for none. Nearly every text holds none, so it is read eight units at a time where it can be.
size_t findBlockOpener(std::u16string_view text, size_t from, uint32_t kinds) noexcept
{
    const char16_t *units = text.data();
    const size_t end = text.size();
#if defined(__SSE2__)
    // A kind outside the set compares with a lane mask of zeros.
    auto wanted = [kinds](uint32_t kind, char16_t unit) {
        return (kinds & kind) ? _mm_set1_epi16(static_cast<short>(unit)) : _mm_setzero_si128();
    };
    auto enabled = [kinds](uint32_t kind) { return (kinds & kind) ? _mm_set1_epi16(-1) : _mm_setzero_si128(); };
    const __m128i hash = wanted(kHashOpener, u'#'), hashOn = enabled(kHashOpener);
    const __m128i amp = wanted(kAmpersandOpener, u'&'), ampOn = enabled(kAmpersandOpener);
    const __m128i lt = wanted(kAngleOpener, u'<'), ltOn = enabled(kAngleOpener);
    const __m128i brace = wanted(kBraceOpener, u'{'), braceOn = enabled(kBraceOpener);
    for (; from < end && end - from >= 8; from += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + from));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_and_si128(_mm_cmpeq_epi16(block, hash), hashOn),
                                                      _mm_and_si128(_mm_cmpeq_epi16(block, amp), ampOn)),
                                         _mm_or_si128(_mm_and_si128(_mm_cmpeq_epi16(block, lt), ltOn),
                                                      _mm_and_si128(_mm_cmpeq_epi16(block, brace), braceOn)));
        if (const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hit)))
            return from + static_cast<size_t>(std::countr_zero(mask)) / 2;
    }
#endif
    const uint64_t below64 = ((kinds & kHashOpener) ? uint64_t(1) << u'#' : 0) |
                             ((kinds & kAmpersandOpener) ? uint64_t(1) << u'&' : 0) |
                             ((kinds & kAngleOpener) ? uint64_t(1) << u'<' : 0);
    const bool braces = kinds & kBraceOpener;
    for (; from < end; ++from) {
        const char16_t c = units[from];
        if ((c < 64 && ((below64 >> c) & 1)) || (c == u'{' && braces))
            return from;
    }
    return std::u16string_view::npos;
}

// The kinds of opening unit the whole text holds.
uint32_t openersIn(std::u16string_view text) noexcept
{
    const char16_t *units = text.data();
    const size_t end = text.size();
    size_t at = 0;
    uint32_t found = 0;
#if defined(__SSE2__)
    const __m128i hash = _mm_set1_epi16(static_cast<short>(u'#'));
    const __m128i amp = _mm_set1_epi16(static_cast<short>(u'&'));
    const __m128i lt = _mm_set1_epi16(static_cast<short>(u'<'));
    const __m128i brace = _mm_set1_epi16(static_cast<short>(u'{'));
    __m128i hashes = _mm_setzero_si128(), amps = hashes, lts = hashes, braces = hashes;
    for (; end - at >= 8; at += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + at));
        hashes = _mm_or_si128(hashes, _mm_cmpeq_epi16(block, hash));
        amps = _mm_or_si128(amps, _mm_cmpeq_epi16(block, amp));
        lts = _mm_or_si128(lts, _mm_cmpeq_epi16(block, lt));
        braces = _mm_or_si128(braces, _mm_cmpeq_epi16(block, brace));
    }
    found |= (_mm_movemask_epi8(hashes) ? kHashOpener : 0) | (_mm_movemask_epi8(amps) ? kAmpersandOpener : 0) |
             (_mm_movemask_epi8(lts) ? kAngleOpener : 0) | (_mm_movemask_epi8(braces) ? kBraceOpener : 0);
#endif
    for (; at < end; ++at) {
        switch (units[at]) {
        case u'#': found |= kHashOpener; break;
        case u'&': found |= kAmpersandOpener; break;
        case u'<': found |= kAngleOpener; break;
        case u'{': found |= kBraceOpener; break;
        default: break;
        }
    }
    return found;
}

// "{{" with "}}" after it.
bool hasAngularTemplate(std::u16string_view text)
{
    constexpr size_t kNone = std::u16string_view::npos;
    size_t open = findBlockOpener(text, 0, kBraceOpener);
    while (open != kNone && (open + 1 >= text.size() || text[open + 1] != u'{'))
        open = findBlockOpener(text, open + 1, kBraceOpener);
    return open != kNone && text.find(u"}}", open + 2) != kNone;
}

} // namespace

// The placeholders enabled for this job, in the order of the checks; SSI is listed whether or
// not it is enabled, with its switch.
StyleCheckHost::PlaceholderSet MarkupChecker::enabledPlaceholders() const
{
    return {{{kAsp, option(optflag::kCollapseAsp)},
             {kPhp, option(optflag::kPhpBlocks)},
             {kSsi, ssiPlaceholders},
             {kMiva, mivaMacros},
             {kColdFusion, option(optflag::kColdFusion)}}};
}

// Every block below starts with one of these units: a text without any that is enabled holds
// no block, and the checks would only search it again and again.
bool MarkupChecker::mayHoldServerSideBlock(std::u16string_view text) const
{
    // Most texts hold none of them: that answer needs no option.
    const size_t first = findBlockOpener(text, 0, kAllOpeners);
    if (first == std::u16string_view::npos)
        return false;
    // Three of the switches share one option word: it is read once, not looked up per switch.
    static_assert(optflag::kIgnoreTextInPercents.group == VTL_VF_VALIDATOR &&
                  optflag::kPhpBlocks.group == VTL_VF_VALIDATOR && optflag::kColdFusion.group == VTL_VF_VALIDATOR);
    const OptionSet *options = validatorObject();
    const uint32_t word = options ? options->validator.validatorFlags : 0;
    const auto on = [word](OptionFlag flag) { return (word & flag.mask) != 0; };
    const bool angleBlocks = on(optflag::kIgnoreTextInPercents) || on(optflag::kPhpBlocks) || ssiPlaceholders;
    const uint32_t kinds = (angleBlocks ? kAngleOpener : 0) | (mivaMacros ? kAmpersandOpener : 0) |
                           (on(optflag::kColdFusion) ? kHashOpener : 0) |
                           (option(optflag::kAngularJs) ? kBraceOpener : 0);
    return kinds != 0 && findBlockOpener(text, first, kinds) != std::u16string_view::npos;
}

void MarkupChecker::collapseServerSideBlocks()
{
    // With HTTP headers the document is what the server sent: no blocks are left in it.
    if (hasHttpHeaders())
        return;
    StrStoreEx &text = tokenRecord().text;
    if (!mayHoldServerSideBlock(text.view()))
        return;
    // A kind whose opening unit the text lacks has nothing to replace; a replacement only takes
    // units away, so the answer holds for the whole pass.
    const uint32_t present = openersIn(text.view());
    const bool angles = present & kAngleOpener;
    constexpr uint32_t kKeep = 1;
    if (angles && option(optflag::kIgnoreTextInPercents)) {
        const bool words = option(optflag::kCollapseAsp);
        const int replaced = text.replaceDelimitedBlocks(u"<%", 2, u"%>", 2, words ? kAsp.data() : u"",
                                                         words ? static_cast<int>(kAsp.size()) : 0, kKeep);
        if (replaced > 0) {
            ++serverSidePlaceholderCount;
            if (ResultClass *result = resultObject())
                result->counters[kAspBlocksCounter] += replaced;
        }
    }
    if (angles && option(optflag::kPhpBlocks) &&
        text.replaceDelimitedBlocks(u"<?", 2, u"?>", 2, kPhp.data(), static_cast<int>(kPhp.size()),
                                    kKeep | StrStoreEx::kSkipXmlDeclaration) > 0) {
        ++serverSidePlaceholderCount;
        printProgramMessage(220, nullptr, 0);
        setEngineStateBits(enginestate::kPhpSeen);
    }
    if (angles && ssiPlaceholders &&
        text.replaceDelimitedBlocks(u"<!--#", 5, u"-->", 3, kSsi.data(), static_cast<int>(kSsi.size()),
                                    kKeep | StrStoreEx::kSkipXmlDeclaration) > 0) {
        ++serverSidePlaceholderCount;
        printProgramMessage(2014013100, nullptr, 0);
    }
    if ((present & kAmpersandOpener) && mivaMacros &&
        text.replaceDelimitedBlocks(u"&[", 2, u"]", 1, kMiva.data(), static_cast<int>(kMiva.size()), kKeep) > 0) {
        ++serverSidePlaceholderCount;
        printProgramMessage(224, nullptr, 0);
    }
    if ((present & kHashOpener) && option(optflag::kColdFusion) &&
        text.replaceDelimitedBlocks(u"#", 1, u"#", 1, kColdFusion.data(), static_cast<int>(kColdFusion.size()),
                                    kKeep | StrStoreEx::kSkipEmptyBlock | StrStoreEx::kNeedExpression) > 0)
        ++serverSidePlaceholderCount;
    if ((present & kBraceOpener) && option(optflag::kAngularJs) && hasAngularTemplate(text.view()))
        ++serverSidePlaceholderCount;
}

bool MarkupChecker::hasServerSidePlaceholder(const StrStoreW *text, int mode) const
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

void MarkupChecker::removeServerSidePlaceholders(StrStoreW &text) const
{
    if (serverSidePlaceholderCount == 0)
        return;
    for (const auto &kind : enabledPlaceholders())
        if (kind.enabled)
            text.replaceAll(std::u16string(kind.word).c_str(), u"");
}

bool MarkupChecker::containsUppercaseIgnoringPlaceholders(const StrStoreW &text) const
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
