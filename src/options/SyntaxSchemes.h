// The colour and syntax schemes of the editor views: which files each scheme serves, its word
// separators and its scheme file, with the user's settings for each in the settings store.
#pragma once

#include "core/PointerArrayManagerT.h"
#include "core/StrStoreW.h"

#include <cstdint>

namespace vtl {

class SyntaxScheme {
public:
    // parserFlags bits the engine reads; the others are carried unchanged.
    static constexpr uint32_t kInUse = 0x1;
    static constexpr uint32_t kColorScheme = 0x8;
    static constexpr uint32_t kDefaultParserFlags = 0x7FFF0003;
    static const char16_t kDefaultDelimiters[];

    SyntaxScheme();

    // The scheme's key below the schemes' key: "V9_COLOR_" or "V9_SYNTAX_" and the name.
    StrStoreW registrySubkey() const;

    int32_t fileType = 0;
    uint32_t parserFlags = kDefaultParserFlags;
    StrStoreW description;
    StrStoreW schemeName;
    StrStoreW fileExtensions;
    // Empty: the scheme has no file.
    StrStoreW schemeFilePath;
    StrStoreW schemeFileName;
    StrStoreW delimiters;
};

class SyntaxSchemeList {
public:
    static constexpr const char16_t *kRegistryKey = u"Software\\Tessoro Labs\\Vantrel v4\\FileTypesAndParsers";
    // Kinds of find.
    static constexpr int kFindByName = 1;
    static constexpr int kFindByFileType = 2;

    SyntaxSchemeList();

    // Null texts give empty fields; null delimiters keep the default ones. A scheme file is
    // looked for in the shipped data's ParserSchemes/color/ or ParserSchemes/syntax/.
    void addScheme(const char16_t *description, const char16_t *schemeName, int32_t fileType,
                   const char16_t *fileExtensions, const char16_t *schemeFileName, const char16_t *delimiters,
                   uint32_t addFlags);
    // The 18 built-in schemes, then their settings: 0, or -2 when reading the settings failed.
    int addDefaultSchemes();
    // Each scheme's settings from its key below keyPath (made when missing); missing values but
    // the scheme file are written with the scheme's own. 0, or -2 when a key could not be opened.
    int readFromRegistry(const char16_t *keyPath);
    // The first scheme of the name (ignoring case; null counts as empty) or the file type; null
    // when none or for another kind.
    SyntaxScheme *find(int kind, int32_t fileType, const char16_t *name) const;

    int32_t count() const noexcept { return schemes.inarray; }
    SyntaxScheme *at(int32_t i) const noexcept { return i >= 0 && i < schemes.inarray ? schemes.items[i] : nullptr; }

    // In the order they were added; owned.
    PointerArrayManagerT<SyntaxScheme> schemes;
};

} // namespace vtl
