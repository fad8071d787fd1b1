// The option groups of the external checkers: JSHint, JSLint, JavaScript Lint, nsgmls and PHP.
// They are one record type; a checker's row says which fields it uses, its defaults and how its
// element of an options file names them. Program paths stay empty until the settings store is read.
#pragma once

#include "core/StrStoreW.h"

#include <cstdint>

namespace vtl {

class QzNodeClassW;

// Reset bits that these groups answer: 2 (construction defaults) and 4 (the dialog's reset).
inline constexpr uint32_t kOptionResetBits = 2 | 4;

// A checker's time-out read from a file (an options file, the settings store) is kept within
// these seconds, so that no file lifts the limit or sets one no run can meet.
inline constexpr int32_t kMinTimeoutSeconds = 1;
inline constexpr int32_t kMaxTimeoutSeconds = 600;
constexpr int32_t clampTimeoutSeconds(int32_t seconds) noexcept
{
    return seconds < kMinTimeoutSeconds   ? kMinTimeoutSeconds
           : seconds > kMaxTimeoutSeconds ? kMaxTimeoutSeconds
                                          : seconds;
}

// One external checker: the names in its options-file element and its defaults.
struct CheckerKind {
    const char16_t *argumentsKey;
    const char16_t *flagsKey;
    // An older spelling of the flags, read only when flagsKey is not there; or null.
    const char16_t *olderFlagsKey;
    // The program path's name (read only while the path is empty); null when the file has none.
    const char16_t *programKey;
    // True when the element may carry the active profile (it is never written there).
    bool readsProfile;
    const char16_t *defaultArguments;
    // Null for the checkers without profiles.
    const char16_t *defaultProfile;
    uint32_t defaultFlags;
};

extern const CheckerKind kJSHintChecker;
extern const CheckerKind kJSLintChecker;
extern const CheckerKind kJavaScriptLintChecker;
extern const CheckerKind kNsgmlsChecker;
extern const CheckerKind kPhpChecker;

class CheckerConfigClass {
public:
    explicit CheckerConfigClass(const CheckerKind &kind) : kind_(&kind) { reset(2); }
    // Leaves the program path and the pubtext folder alone.
    void reset(uint32_t flags);
    // The checker's element of an options file.
    void importXml(const QzNodeClassW &element);
    void exportXml(QzNodeClassW &element) const;

    // The program (JavaScript Lint, nsgmls, PHP); the Node.js checkers have none of their own.
    StrStoreW programPath;
    // The command-line arguments; for JSHint and JSLint their options.
    StrStoreW commandArgs;
    StrStoreW activeProfile;
    // nsgmls only: the folder of its public text.
    StrStoreW pubtextFolder;
    uint32_t flags = 0;
    int32_t timeout = 0;

private:
    const CheckerKind *kind_;
};

} // namespace vtl
