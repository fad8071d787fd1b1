// The table of compiled-in checks by number. Most rows name their check directly; the adapters
// below fit the others to the one form the dispatcher calls: checks without an error object or a
// mode, a mode fixed by the number, a number the check needs to know, two checks under one number.
#include "rules/NativeCheckTable.h"

#include "engine/base/CheckView.h"
#include "rules/NativeChecks.h"
#include "rules/RunProgram.h"

#include <algorithm>
#include <array>
#include <bit>
#include <type_traits>
#include <utility>

namespace vtl {

namespace {

// The check's result; 0 for a check that gives none.
template <auto check, typename... Args>
int32_t call(Args &&...args)
{
    // The branch is settled at compile time and the other one is discarded. That is needed because
    // returning the void expression of a check without a result from an int32_t function would not
    // compile.
    if constexpr (std::is_void_v<std::invoke_result_t<decltype(check), Args...>>) {
        check(std::forward<Args>(args)...);
        return 0;
    } else {
        return check(std::forward<Args>(args)...);
    }
}

// A check that reads the engine takes the view first; the others take only what they need of the
// interpreter, the error object and the mode.
template <auto check>
int32_t run(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode)
{
    using F = decltype(check);
    // At most one of these tests fits a check. Default arguments are no part of a function
    // pointer's type, so the parameter count must match exactly, and forms of equal length differ
    // in whether the view or the interpreter comes first. checkHtml5Value takes the first branch,
    // checkIdListed (view, in) the third, checkTableHeaders (in, error) the fifth and
    // checkEqualSibling (in) the last. The last branch is untested, so a check of some other form
    // fails to compile there and needs a branch or an adapter of its own.
    if constexpr (std::is_invocable_v<F, CheckView, InterpreterW &, ErrorStoreW *, int32_t>)
        return call<check>(view, in, error, mode);
    else if constexpr (std::is_invocable_v<F, CheckView, InterpreterW &, ErrorStoreW *>)
        return call<check>(view, in, error);
    else if constexpr (std::is_invocable_v<F, CheckView, InterpreterW &>)
        return call<check>(view, in);
    else if constexpr (std::is_invocable_v<F, InterpreterW &, ErrorStoreW *, int32_t>)
        return call<check>(in, error, mode);
    else if constexpr (std::is_invocable_v<F, InterpreterW &, ErrorStoreW *>)
        return call<check>(in, error);
    else
        return call<check>(in);
}

// 97, 112 and 117 are 96, 111 and 116 with the compatibility message.
template <auto check>
int32_t inModeOne(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t)
{
    // The mode the dispatcher passes is left unnamed and dropped, so these numbers add the message
    // whatever mode the program gave. Rows 96, 111 and 116 go through run instead, which hands the
    // dispatcher's mode on.
    check(view, in, error, kVersionCompatibilityMessage);
    return 0;
}

// NativeCheckFunction carries no check number, so the number is a template argument: each
// instantiation is a separate function with its number built in, and rows 84 and 85 can share one
// routine.
template <int32_t number>
int32_t listIdReference(CheckView, InterpreterW &in, ErrorStoreW *error, int32_t)
{
    recordIdReference(in, error, number);
    return 0;
}

// The same device for the load events 256 and 258. The view, the error object and the mode are not
// handed on, as installLoadDefaults takes just the interpreter and the number.
template <int32_t number>
int32_t installDefaults(CheckView, InterpreterW &in, ErrorStoreW *, int32_t)
{
    installLoadDefaults(in, number);
    return 0;
}

int32_t obsoleteAndPresentationalAttributes(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t)
{
    // Both checks give no result, so the second is called whatever the first found, and one tag
    // can get a message from each. The view goes to the first alone, because the second does not
    // take it.
    checkObsoleteAttribute(view, in, error);
    checkWCAG20PresentationalAttributes(in, error);
    return 0;
}

using G = NativeCheckGate;
// Names for the last two fields of a row, which are filled by position: passesResult fifth,
// runsWithoutDocument sixth. Both constants are plain true, so the compiler would not notice one
// standing in the other's place.
constexpr bool kResult = true;
constexpr bool kNoDocument = true;

// A row that sets a late field must write out the ones before it, hence G::kNone, false,
// kNoDocument in the load events. An int32_t check without kResult, such as checkHeadingOrder,
// still returns its value through run, but the row marks it as not for the program. Numbers may be
// missing (53 to 59, 93, 99), and two numbers may share a function, as 115 and 119 do. The gate is
// data here: neither the adapters nor the lookup test it, so whoever calls run has to ask it
// first.
constexpr NativeCheck kChecks[] = {
    {1, &run<checkTextPlacement>, "placement"},
    {2, &run<checkBlockPlacement>, "placement"},
    {3, &run<checkBlankAlt>, "images", G::kAccessibility},
    {4, &run<checkAltSpelling>, "alttext"},
    {5, &run<checkAltOpening>, "alttext"},
    {6, &run<checkAltMeaning>, "alttext"},
    {7, &run<checkAltLength>, "alttext", G::kAccessibility},
    {8, &run<checkTransitionalElement>, "strict", G::kNone, kResult},
    {9, &run<checkScriptAdvice>, "advisories", G::kAccessibility},
    {10, &run<checkMouseHandlerAdvice>, "advisories"},
    {11, &run<checkFrameTitlePosition>, "advisories", G::kAccessibility},
    {12, &run<checkJavaScriptLink>, "advisories"},
    {13, &run<checkStyleSheetAdvice>, "advisories"},
    {14, &run<checkPresentationalElement>, "presentation"},
    {15, &run<checkSkippedHeadingAdvice>, "headings"},
    {16, &run<checkTransitionalAttribute>, "strict", G::kNone, kResult},
    {17, &run<checkAreaCoords>, "images"},
    {18, &run<checkCellHeaders>, "cells"},
    {19, &run<checkAccessKeys>, "events"},
    {20, &run<checkFormLabels>, "forms"},
    {21, &run<copyTagAttributes>, "idrefs"},
    {22, &run<checkRobotsList>, "robots"},
    {23, &run<checkEmptyElements>, "forms"},
    {24, &run<checkSizeUnits>, "tables"},
    {25, &run<checkRemovedAttributes>, "xhtml", G::kXhtmlDocument},
    {26, &run<checkEventHandlerValue>, "forms"},
    {27, &run<checkFormName>, "forms"},
    {28, &run<startClfChecks>, "clf"},
    {29, &run<checkInlineOnlyContent>, "content"},
    {30, &run<checkBlockOnlyContent>, "content"},
    {31, &run<checkTabIndex>, "taborder"},
    {32, &run<checkLinkTarget>, "links"},
    {33, &run<checkAdjacentLinks>, "taborder", G::kAccessibility},
    {34, &run<checkTableColumns>, "tables"},
    {35, &run<checkBlockInInline>, "content"},
    {36, &run<checkEmptyElementEndTag>, "content"},
    {37, &run<checkRefreshLink>, "links"},
    {38, &run<checkElementsWithoutText>, "content"},
    {39, &run<checkIgnoredProperties>, "values"},
    {40, &run<checkIdAttribute>, "values"},
    {41, &run<checkImageSize>, "text"},
    {42, &run<checkTextWhitespace>, "text"},
    {43, &run<checkOptionLink>, "links"},
    {44, &run<checkTagsInValues>, "values"},
    {45, &run<checkClfPage>, "clf", G::kClf20},
    {46, &run<checkHeadingOrder>, "headings"},
    {47, &run<checkClfHeadingOrder>, "clf"},
    {48, &run<checkClfPageEnd>, "clf"},
    {49, &run<checkClfPageKind>, "clf"},
    {50, &run<checkClfLanguage>, "clf"},
    {51, &run<checkBodyColors>, "colors"},
    {52, &run<checkNewWindowLink>, "links"},
    {60, &run<checkObsoleteElement>, "obsolete"},
    {61, &obsoleteAndPresentationalAttributes, "obsolete"},
    {62, &run<checkHtml5Element>, "versions"},
    {63, &run<checkHtml5Attribute>, "versions"},
    {64, &run<playEndSound>, "modes"},
    {65, &run<checkHtml5Value>, "versions"},
    {66, &run<checkAltRepeatsTitle>, "images"},
    {67, &run<checkDeprecatedAttributes>, "xhtml"},
    {68, &run<checkHtml51Element>, "versions"},
    {69, &run<checkHtml51Attribute>, "versions"},
    {70, &run<recordLabelableId>, "idrefs"},
    {71, &run<checkIdRefTargets>, "idrefs"},
    {72, &run<checkInputTypeAttributes>, "inputs"},
    {73, &run<checkProgressValue>, "meters"},
    {74, &run<checkMeterValues>, "meters"},
    {75, &run<checkLinkAltText>, "alttext"},
    {76, &run<checkImageLink>, "images"},
    {77, &run<checkLayoutTable>, "layout"},
    {78, &run<checkInsecureResource>, "layout"},
    {79, &run<checkAnchor>, "anchors"},
    {80, &run<checkIdListed>, "idrefs"},
    {81, &run<checkMixedList>, "content"},
    {82, &run<checkDescriptionGroups>, "groups"},
    {83, &run<checkFigureCaption>, "groups"},
    {84, &listIdReference<84>, "idrefs"},
    {85, &listIdReference<85>, "idrefs"},
    {86, &run<checkClassValue>, "cells"},
    {87, &run<checkTableHeaders>, "cells"},
    {88, &run<checkRedundantHandlers>, "events"},
    {89, &run<checkEqualSibling>, "groups", G::kNone, kResult},
    {90, &run<checkIdUsedBefore>, "ids"},
    {91, &run<checkMapReference>, "idrefs", G::kAttributePrograms},
    {92, &run<checkInputMinMax>, "inputs"},
    {94, &run<checkGoogleRobotsList>, "robots"},
    {95, &run<checkRobotsHeader>, "robots"},
    {96, &run<checkHtml51Value>, "versions"},
    {97, &inModeOne<checkHtml51Value>, "versions"},
    {98, &run<checkImageCandidates>, "srcset"},
    {100, &run<checkFrameworkAttribute>, "layout"},
    {101, &run<checkSourceSizes>, "srcset"},
    {102, &run<checkRole>, "roles"},
    {103, &run<checkAriaPlacement>, "aria", G::kAccessibility},
    {104, &run<checkAriaRoleSupport>, "aria", G::kAccessibility, kResult},
    {105, &run<checkAria11Attribute>, "aria", G::kAccessibility, kResult},
    {110, &run<checkHtml52Attribute>, "versions"},
    {111, &run<checkHtml52Value>, "versions"},
    {112, &inModeOne<checkHtml52Value>, "versions"},
    {113, &run<checkHtml52Element>, "versions"},
    {115, &run<checkHtml53Attribute>, "versions"},
    {116, &run<checkHtml53Value>, "versions"},
    {117, &inModeOne<checkHtml53Value>, "versions"},
    {118, &run<checkHtml53Element>, "versions"},
    {119, &run<checkHtml53Attribute>, "versions"},
    {120, &run<checkAmpProhibited>, "amp", G::kAmpDocument},
    {121, &run<checkAmpComponent>, "amp"},
    {122, &run<checkAmpLayout>, "amp"},
    {123, &run<checkAmpDocumentEnd>, "amp", G::kAmpDocument},
    {128, &run<applyValidationMode>, "modes"},
    {256, &installDefaults<256>, "defaults", G::kNone, false, kNoDocument},
    {257, &run<installFlagDescriptionTexts>, "defaults", G::kNone, false, kNoDocument},
    {258, &installDefaults<258>, "defaults", G::kNone, false, kNoDocument},
    {512, &run<checkDocTypeElement>, "strict"},
    {1024, &run<checkDocTypeAttributes>, "strict"},
    {2048, &run<checkStrictTypeAttribute>, "events"},
    {4096, &run<checkLinkWording>, "linktext"},
    {8192, &run<checkSelfNesting>, "xhtml"},
    {16384, &run<checkPercentSize>, "images"},
    {32768, &run<checkScriptContent>, "scripts"},
    {65536, &run<checkNameAttribute>, "xhtml", G::kXhtml10DocType},
    {131072, &run<checkBodyChildren>, "xhtml"},
    {262144, &run<checkUiColorNames>, "xhtml"},
    {524288, &run<checkWidthOver100>, "images"},
    {1048576, &run<checkImageFormat>, "images"},
};

// Compares each row with the one before it. The >= also rejects equal neighbours, so a number
// entered twice fails the build; otherwise the index below would silently keep the later of the
// two rows.
constexpr bool ascendingByNumber()
{
    for (size_t i = 1; i < std::size(kChecks); ++i)
        if (kChecks[i - 1].number >= kChecks[i].number)
            return false;
    return true;
}
static_assert(ascendingByNumber(), "the table is searched by number: keep it in ascending order, each number once");

// The numbers alone, searched in place of the rows: a search then reads a few cache lines of
// numbers instead of a row's line at each step. Programs call checks by number for most elements.
constexpr auto kNumbers = [] {
    // Position i here belongs to row i of kChecks, which lets findNativeCheck turn a position
    // found in this array straight into a row. It is built from the table at compile time, so a
    // new row needs no second entry.
    std::array<int32_t, std::size(kChecks)> numbers{};
    for (size_t i = 0; i < numbers.size(); ++i)
        numbers[i] = kChecks[i].number;
    return numbers;
}();

// The numbers below 128 and the powers of two above them, those of nearly every check, each have a
// place in an index of the rows: its row, or -1 where no check has the number.
constexpr int32_t kSmallNumbers = 128;
// Maps a number to its place in the index. 60 keeps place 60; 512 is 2 to the power 9 and gets 128
// + 9 = 137. Zero has place 0, although no row uses it.
constexpr int32_t placeOf(int32_t number) noexcept
{
    if (number >= 0 && number < kSmallNumbers)
        return number;
    // A single bit, tested without a count of the bits: the machine may have no instruction for it.
    if (const auto bits = static_cast<uint32_t>(number); number > 0 && (bits & (bits - 1)) == 0)
        return kSmallNumbers + std::countr_zero(bits);
    // Negative numbers and those above 127 with more than one bit set, such as 257 and 258, have
    // no place and are left to the binary search.
    return -1;
}

constexpr auto kRowsByPlace = [] {
    // The 32 extra places are enough for every single bit of a 32-bit number: the highest positive
    // one, bit 30, lands on 158 of 0 to 159. Places 128 to 134 stay empty, because the powers of
    // two from 1 to 64 are already small numbers.
    std::array<int16_t, kSmallNumbers + 32> rows{};
    // Zero cannot mean "no check", since row 0 is a real one (check 1), so every place starts at
    // -1.
    rows.fill(-1);
    // Check 60 stands in row 52, so place 60 gets 52. Rows 257 and 258 are skipped for want of a
    // place. The row is kept in 16 bits, which holds as long as the table has no more than 32768
    // rows.
    for (size_t i = 0; i < std::size(kChecks); ++i)
        if (const int32_t at = placeOf(kChecks[i].number); at >= 0)
            rows[size_t(at)] = static_cast<int16_t>(i);
    return rows;
}();

} // namespace

// Tries the index first and searches only for numbers that have no place in it. The pointer leads
// into the constant table, so it stays valid for the whole run and the caller must not free it.
const NativeCheck *findNativeCheck(int32_t number) noexcept
{
    if (const int32_t at = placeOf(number); at >= 0) {
        const int16_t row = kRowsByPlace[size_t(at)];
        // A -1 is final and needs no search afterwards: every row whose number has a place was
        // entered in the index. 93, for example, has place 93 but no row, and gives null at once.
        return row >= 0 ? &kChecks[row] : nullptr;
    }
    // lower_bound finds the first number not below the one asked for, which need not be equal. 257
    // is found itself; 300 stops at 512 and gives null; 2000000 is past the last number and gives
    // end(), which is why the end is tested before the value is read.
    const auto found = std::lower_bound(kNumbers.begin(), kNumbers.end(), number);
    return found != kNumbers.end() && *found == number ? &kChecks[found - kNumbers.begin()] : nullptr;
}

std::span<const NativeCheck> nativeChecks() noexcept
{
    // The span refers to the table itself, without a copy, so its rows come in ascending order of
    // number and remain valid for the whole run.
    return kChecks;
}

} // namespace vtl
