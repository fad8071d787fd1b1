// The one reporter of the exports, and the guard that keeps every exception inside them.
#pragma once

#include "core/StrStoreW.h"
#include "core/ValidatorBaseClass.h"

#include <cstdint>
#include <exception>

namespace vtl {

// Shows the shared error dialog naming the function and the failure, and returns the code.
// Either text may be null. Never throws.
int32_t reportDllError(int32_t code, const char16_t *functionName, const char16_t *errorText) noexcept;

// The report of a link-cache reset that cannot be made: reason 1 a link check runs, any other
// reason unknown. Returns the code.
int32_t reportLinkCacheBusy(int32_t code, int reason) noexcept;

// Reports an exception that reached an export ("Class: message") and returns the code.
int32_t reportException(int32_t code, const char16_t *functionName, const std::exception *e) noexcept;

// Runs the body of an export. A ValueError is reported with its own code; any other exception
// is reported with failCode. Either way the code is returned.
template <class F>
int32_t guardExport(const char16_t *functionName, int32_t failCode, F &&body) noexcept
{
    try {
        return body();
    } catch (const ValueError &e) {
        return reportDllError(e.code, functionName, e.text);
    } catch (const std::exception &e) {
        return reportException(failCode, functionName, &e);
    } catch (...) {
        return reportException(failCode, functionName, nullptr);
    }
}

// The same for an export that returns a pointer: every failure is reported with code 0 and
// gives null.
template <class T, class F>
T *guardPointerExport(const char16_t *functionName, F &&body) noexcept
{
    try {
        return body();
    } catch (const ValueError &e) {
        reportDllError(0, functionName, e.text);
    } catch (const std::exception &e) {
        reportException(0, functionName, &e);
    } catch (...) {
        reportException(0, functionName, nullptr);
    }
    return nullptr;
}

} // namespace vtl
