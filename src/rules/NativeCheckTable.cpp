// The table of compiled-in checks by number. Most rows name their check directly; the adapters
// below fit the others to the one form the dispatcher calls: checks without an error object or a
// mode, a mode fixed by the number, a number the check needs to know, two checks under one number.
#include "rules/NativeCheckTable.h"

#include "engine/CheckView.h"
#include "rules/NativeChecks.h"
#include "rules/RunProgram.h"

#include <algorithm>
#include <array>
#include <type_traits>
#include <utility>

namespace vtl {

namespace {

// The check's result; 0 for a check that gives none.
template <auto check, typename... Args>
int32_t call(Args &&...args)
{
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
    check(view, in, error, kVersionCompatibilityMessage);
    return 0;
}

template <int32_t number>
int32_t listIdReference(CheckView, InterpreterW &in, ErrorStoreW *error, int32_t)
{
    process_runProgramAux85(in, error, number);
    return 0;
}

template <int32_t number>
int32_t installDefaults(CheckView, InterpreterW &in, ErrorStoreW *, int32_t)
{
    process_runProgramAux258(in, number);
    return 0;
}

int32_t obsoleteAndPresentationalAttributes(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t)
{
    process_runProgramAux61(view, in, error);
    checkWCAG20PresentationalAttributes(in, error);
    return 0;
}

using G = NativeCheckGate;
constexpr bool kResult = true;
constexpr bool kNoDocument = true;

constexpr NativeCheck kChecks[] = {
    {1, &run<process_runProgramAux1>, "placement"},
    {2, &run<process_runProgramAux2>, "placement"},
    {3, &run<process_runProgramAux3>, "images", G::kAccessibility},
    {4, &run<process_runProgramAux4>, "alttext"},
    {5, &run<process_runProgramAux5>, "alttext"},
    {6, &run<process_runProgramAux6>, "alttext"},
    {7, &run<process_runProgramAux7>, "alttext", G::kAccessibility},
    {8, &run<process_runProgramAux8>, "strict", G::kNone, kResult},
    {9, &run<process_runProgramAux9>, "advisories", G::kAccessibility},
    {10, &run<process_runProgramAux10>, "advisories"},
    {11, &run<process_runProgramAux11>, "advisories", G::kAccessibility},
    {12, &run<process_runProgramAux12>, "advisories"},
    {13, &run<process_runProgramAux13>, "advisories"},
    {14, &run<process_runProgramAux14>, "presentation"},
    {15, &run<process_runProgramAux15>, "headings"},
    {16, &run<process_runProgramAux16>, "strict", G::kNone, kResult},
    {17, &run<process_runProgramAux17>, "images"},
    {18, &run<process_runProgramAux18>, "cells"},
    {19, &run<process_runProgramAux19>, "events"},
    {20, &run<process_runProgramAux20>, "forms"},
    {21, &run<process_runProgramAux21>, "idrefs"},
    {22, &run<process_runProgramAux22>, "robots"},
    {23, &run<process_runProgramAux23>, "forms"},
    {24, &run<process_runProgramAux24>, "tables"},
    {25, &run<process_runProgramAux25>, "xhtml", G::kXhtmlDocument},
    {26, &run<process_runProgramAux26>, "forms"},
    {27, &run<process_runProgramAux27>, "forms"},
    {28, &run<process_runProgramAux28>, "clf"},
    {29, &run<process_runProgramAux29>, "content"},
    {30, &run<process_runProgramAux30>, "content"},
    {31, &run<process_runProgramAux31>, "taborder"},
    {32, &run<process_runProgramAux32>, "links"},
    {33, &run<process_runProgramAux33>, "taborder", G::kAccessibility},
    {34, &run<process_runProgramAux34>, "tables"},
    {35, &run<process_runProgramAux35>, "content"},
    {36, &run<process_runProgramAux36>, "content"},
    {37, &run<process_runProgramAux37>, "links"},
    {38, &run<process_runProgramAux38>, "content"},
    {39, &run<process_runProgramAux39>, "values"},
    {40, &run<process_runProgramAux40>, "values"},
    {41, &run<process_runProgramAux41>, "text"},
    {42, &run<process_runProgramAux42>, "text"},
    {43, &run<process_runProgramAux43>, "links"},
    {44, &run<process_runProgramAux44>, "values"},
    {45, &run<process_runProgramAux45>, "clf", G::kClf20},
    {46, &run<process_runProgramAux46>, "headings"},
    {47, &run<process_runProgramAux47>, "clf"},
    {48, &run<process_runProgramAux48>, "clf"},
    {49, &run<process_runProgramAux49>, "clf"},
    {50, &run<process_runProgramAux50>, "clf"},
    {51, &run<process_runProgramAux51>, "colors"},
    {52, &run<process_runProgramAux52>, "links"},
    {60, &run<process_runProgramAux60>, "obsolete"},
    {61, &obsoleteAndPresentationalAttributes, "obsolete"},
    {62, &run<process_runProgramAux62>, "versions"},
    {63, &run<process_runProgramAux63>, "versions"},
    {64, &run<process_runProgramAux64>, "modes"},
    {65, &run<process_runProgramAux65>, "versions"},
    {66, &run<process_runProgramAux66>, "images"},
    {67, &run<process_runProgramAux67>, "xhtml"},
    {68, &run<process_runProgramAux68>, "versions"},
    {69, &run<process_runProgramAux69>, "versions"},
    {70, &run<process_runProgramAux70>, "idrefs"},
    {71, &run<process_runProgramAux71>, "idrefs"},
    {72, &run<process_runProgramAux72>, "inputs"},
    {73, &run<process_runProgramAux73>, "meters"},
    {74, &run<process_runProgramAux74>, "meters"},
    {75, &run<process_runProgramAux75>, "alttext"},
    {76, &run<process_runProgramAux76>, "images"},
    {77, &run<process_runProgramAux77>, "layout"},
    {78, &run<process_runProgramAux78>, "layout"},
    {79, &run<process_runProgramAux79>, "anchors"},
    {80, &run<process_runProgramAux80>, "idrefs"},
    {81, &run<process_runProgramAux81>, "content"},
    {82, &run<process_runProgramAux82>, "groups"},
    {83, &run<process_runProgramAux83>, "groups"},
    {84, &listIdReference<84>, "idrefs"},
    {85, &listIdReference<85>, "idrefs"},
    {86, &run<process_runProgramAux86>, "cells"},
    {87, &run<process_runProgramAux87>, "cells"},
    {88, &run<process_runProgramAux88>, "events"},
    {89, &run<process_runProgramAux89>, "groups", G::kNone, kResult},
    {90, &run<process_runProgramAux90>, "ids"},
    {91, &run<process_runProgramAux91>, "idrefs", G::kAttributePrograms},
    {92, &run<process_runProgramAux92>, "inputs"},
    {94, &run<process_runProgramAux94>, "robots"},
    {95, &run<process_runProgramAux95>, "robots"},
    {96, &run<process_runProgramAux97>, "versions"},
    {97, &inModeOne<process_runProgramAux97>, "versions"},
    {98, &run<process_runProgramAux98>, "srcset"},
    {100, &run<process_runProgramAux100>, "layout"},
    {101, &run<process_runProgramAux101>, "srcset"},
    {102, &run<process_runProgramAux102>, "roles"},
    {103, &run<process_runProgramAux103>, "aria", G::kAccessibility},
    {104, &run<process_runProgramAux104>, "aria", G::kAccessibility, kResult},
    {105, &run<process_runProgramAux105>, "aria", G::kAccessibility, kResult},
    {110, &run<process_runProgramAux110>, "versions"},
    {111, &run<process_runProgramAux112>, "versions"},
    {112, &inModeOne<process_runProgramAux112>, "versions"},
    {113, &run<process_runProgramAux113>, "versions"},
    {115, &run<process_runProgramAux119>, "versions"},
    {116, &run<process_runProgramAux117>, "versions"},
    {117, &inModeOne<process_runProgramAux117>, "versions"},
    {118, &run<process_runProgramAux118>, "versions"},
    {119, &run<process_runProgramAux119>, "versions"},
    {120, &run<process_runProgramAux120>, "amp", G::kAmpDocument},
    {121, &run<process_runProgramAux121>, "amp"},
    {122, &run<process_runProgramAux122>, "amp"},
    {123, &run<process_runProgramAux123>, "amp", G::kAmpDocument},
    {128, &run<process_runProgramAux128>, "modes"},
    {256, &installDefaults<256>, "defaults", G::kNone, false, kNoDocument},
    {257, &run<process_runProgramAux257>, "defaults", G::kNone, false, kNoDocument},
    {258, &installDefaults<258>, "defaults", G::kNone, false, kNoDocument},
    {512, &run<process_runProgramAux512>, "strict"},
    {1024, &run<process_runProgramAux1024>, "strict"},
    {2048, &run<process_runProgramAux2048>, "events"},
    {4096, &run<process_runProgramAux4096>, "linktext"},
    {8192, &run<process_runProgramAux8192>, "xhtml"},
    {16384, &run<process_runProgramAux16384>, "images"},
    {32768, &run<process_runProgramAux32768>, "scripts"},
    {65536, &run<process_runProgramAux65536>, "xhtml", G::kXhtml10DocType},
    {131072, &run<process_runProgramAux131072>, "xhtml"},
    {262144, &run<process_runProgramAux262144>, "xhtml"},
    {524288, &run<process_runProgramAux524288>, "images"},
    {1048576, &run<process_runProgramAux1048576>, "images"},
};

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
    std::array<int32_t, std::size(kChecks)> numbers{};
    for (size_t i = 0; i < numbers.size(); ++i)
        numbers[i] = kChecks[i].number;
    return numbers;
}();

} // namespace

const NativeCheck *findNativeCheck(int32_t number) noexcept
{
    const auto found = std::lower_bound(kNumbers.begin(), kNumbers.end(), number);
    return found != kNumbers.end() && *found == number ? &kChecks[found - kNumbers.begin()] : nullptr;
}

std::span<const NativeCheck> nativeChecks() noexcept
{
    return kChecks;
}

} // namespace vtl
