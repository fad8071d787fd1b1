// The option groups of the external checkers: JSHint, JSLint, JavaScript Lint, nsgmls and PHP.
// Paths of the programs stay empty until the settings store is read.
#pragma once

#include "core/StrStoreW.h"

#include <cstdint>

namespace vtl {

class QzNodeClassW;

// Reset bits that these groups answer: 2 (construction defaults) and 4 (the dialog's reset).
inline constexpr uint32_t kOptionResetBits = 2 | 4;

class JSHintConfigClass {
public:
    JSHintConfigClass() { reset(2); }
    void reset(uint32_t flags);
    // The "jshint" element of an options file.
    void importXml(const QzNodeClassW &element);
    void exportXml(QzNodeClassW &element) const;

    StrStoreW options;
    uint32_t flags = 0;
    int32_t timeout = 0;
};

class JSLintConfigClass {
public:
    JSLintConfigClass() { reset(2); }
    void reset(uint32_t flags);
    // The "jslint" element of an options file.
    void importXml(const QzNodeClassW &element);
    void exportXml(QzNodeClassW &element) const;

    StrStoreW options;
    uint32_t flags = 0;
    int32_t timeout = 0;
};

class JavaScriptLintConfigClass {
public:
    JavaScriptLintConfigClass() { reset(2); }
    // Leaves jslPath alone.
    void reset(uint32_t flags);
    // The "javascript" element of an options file.
    void importXml(const QzNodeClassW &element);
    void exportXml(QzNodeClassW &element) const;

    StrStoreW jslPath;
    StrStoreW commandArgs;
    StrStoreW activeProfile;
    uint32_t flags = 0;
    int32_t timeout = 0;
};

class NsgmlsConfigClass {
public:
    NsgmlsConfigClass() { reset(2); }
    // Leaves the two paths alone.
    void reset(uint32_t flags);
    // The "nsgmls" element of an options file.
    void importXml(const QzNodeClassW &element);
    void exportXml(QzNodeClassW &element) const;

    StrStoreW nsgmlsPath;
    StrStoreW commandArgs;
    StrStoreW pubtextFolder;
    uint32_t flags = 0;
    int32_t timeout = 0;
    StrStoreW activeProfile;
};

class PHPConfigClass {
public:
    PHPConfigClass() { reset(2); }
    // Leaves phpPath alone.
    void reset(uint32_t flags);
    // The "php" element of an options file.
    void importXml(const QzNodeClassW &element);
    void exportXml(QzNodeClassW &element) const;

    StrStoreW phpPath;
    StrStoreW commandArgs;
    uint32_t flags = 0;
    int32_t timeout = 0;
};

} // namespace vtl
