// The CSS reference of a configuration store: the CSS properties, at-rule descriptors and CSS
// functions the checker knows, each with the texts the syntax help of CSS messages is made of
// (value syntax per CSS level or syntax records, description, note) and its flags.
//
// Every store builds its own table from the built-in rows; the functions are added the first
// time a function's syntax is asked for. Entries point at the built-in texts instead of copying
// them; an entry made at run time owns copies. The module names of the syntax records live in
// one pool that all tables share, emptied when the library is unloaded.
//
// The lookup on behalf of a declaration and the help texts read the declaration, so they are
// defined with the CSS checks (css/CssReferenceHelp.cpp).
#pragma once

#include "core/PointerArrayManagerT.h"
#include "core/StrStoreW.h"
#include "language/VariableStore.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace vtl {

class StyleObject;
struct SharedStringPool;

// Flags of an entry. No other bit has an effect.
namespace cssref {
constexpr uint32_t kShorthand = 0x0001;
constexpr uint32_t kExperimental = 0x0002;
// Wins over kExperimental in the status note.
constexpr uint32_t kObsolete = 0x0004;
constexpr uint32_t kProprietary = 0x0010;
// The function help shows the note, never the description.
constexpr uint32_t kNoteInFunctionHelp = 0x0080;
constexpr uint32_t kFunction = 0x0400;

// Options of find.
constexpr uint32_t kSkipFunctions = 0x1;
// Only functions: the lookup is made for a declaration that stands for a function call.
constexpr uint32_t kFunctionsOnly = 0x2;

// Context kinds an entry is valid in and the kinds find is asked with.
constexpr uint8_t kAnyKind = 0;
constexpr uint8_t kStyleRule = 1;
constexpr uint8_t kAnyDescriptor = 2;
constexpr uint8_t kFontFace = 15;
constexpr uint8_t kMedia = 18;
constexpr uint8_t kKindTwenty = 20;
constexpr uint8_t kPage = 21;
constexpr uint8_t kSupports = 41;
constexpr uint8_t kViewport = 42;
// The group rules of today (@container, @layer, @scope, @starting-style): their rule sets hold
// style properties, as those of @media do.
constexpr uint8_t kFirstGroupRuleOfToday = 43;
constexpr uint8_t kLastGroupRuleOfToday = 46;

// The marker of a CSS 2.1 property that CSS3 does not have; compared exactly.
inline constexpr std::u16string_view kInvalidMarker = u"(invalid)";
} // namespace cssref

// A text of an entry: a built-in text it points at, or a copy it owns. Absent and empty are
// alike.
class CssRefText {
public:
    CssRefText() noexcept = default;
    ~CssRefText() { release(); }
    CssRefText(const CssRefText &) = delete;
    CssRefText &operator=(const CssRefText &) = delete;

    // Points at a text that lives as long as the library; null or empty leaves it absent.
    void borrow(const char16_t *text) noexcept;
    // Keeps a copy; an empty text leaves it absent.
    void copy(std::u16string_view text);

    std::u16string_view view() const noexcept { return {c_str(), size_}; }
    // Never null; zero-terminated.
    const char16_t *c_str() const noexcept { return data_ ? data_ : u""; }
    bool empty() const noexcept { return size_ == 0; }
    explicit operator bool() const noexcept { return size_ != 0; }

private:
    void release() noexcept;

    const char16_t *data_ = nullptr;
    uint32_t size_ = 0;
    bool owned_ = false;
};

struct CssSyntaxRecord {
    // The value syntax, as grammar or prose.
    CssRefText syntax;
    // The pooled name of the module that defines it, or null; not owned. No message shows it.
    const StrStoreW *module = nullptr;
};

class CssReferenceEntry {
public:
    CssReferenceEntry() = default;
    CssReferenceEntry(const CssReferenceEntry &) = delete;
    CssReferenceEntry &operator=(const CssReferenceEntry &) = delete;

    // Appends a record with a copy of the syntax and the pooled module name (null: none).
    CssSyntaxRecord &addSyntax(std::u16string_view syntax, const char16_t *module);
    // The record at an index, or null.
    const CssSyntaxRecord *syntaxAt(uint32_t index) const noexcept;
    // The text of the first record; empty when there is none.
    std::u16string_view firstSyntax() const noexcept;

    // Whether css3Value holds a value: a non-empty string other than "(invalid)", a number
    // other than 0, an array with elements, or a value of any other type.
    bool hasCss3Value() const noexcept;
    // The CSS3 text: the stored string, the text of a number, or the shared empty string.
    const StrStoreW &getCss3ValueText();

    bool hasFlag(uint32_t flag) const noexcept { return (flags & flag) != 0; }

    // Lower case, with its vendor prefix; the transform functions keep their capitals.
    CssRefText name;
    uint32_t flags = 0;
    // Context kind of the place where the name is valid: 1 style rules, 15 @font-face, 21
    // @page, 42 @viewport.
    uint8_t kind = cssref::kStyleRule;
    // Made by the first addSyntax; the records in the order added.
    std::unique_ptr<PointerArrayManagerT<CssSyntaxRecord>> syntaxList;
    CssRefText description;
    CssRefText note;
    // What a non-standard property accepts, as prose.
    CssRefText proprietaryValues;
    // Undefined, or the value syntax under CSS3 (a string; "(invalid)" for a CSS 2.1 property
    // that CSS3 does not have).
    VariableStore css3Value;
    CssRefText css21Value;
    CssRefText css4Value;

private:
    // Made when a built-in row is read: the record points at the row's text.
    friend class CssReferenceTable;
    CssSyntaxRecord &addSyntaxRecord(const StrStoreW *module);
};

class CssReferenceTable {
public:
    // Options of the help texts.
    static constexpr uint32_t kEndWithSpace = 0x001;
    static constexpr uint32_t kCss3Mode = 0x002;
    static constexpr uint32_t kDescriptionOnly = 0x004;
    static constexpr uint32_t kStartWithSpace = 0x008;
    static constexpr uint32_t kInvalidValueLead = 0x010;
    static constexpr uint32_t kNoFunctionLead = 0x020;
    static constexpr uint32_t kNoDescription = 0x040;
    static constexpr uint32_t kNoSuggestion = 0x080;
    static constexpr uint32_t kStatusNote = 0x100;

    // State bits.
    static constexpr uint32_t kFunctionEntriesAdded = 0x1;

    CssReferenceTable() noexcept = default;
    CssReferenceTable(const CssReferenceTable &) = delete;
    CssReferenceTable &operator=(const CssReferenceTable &) = delete;

    // On an empty table: appends the built-in entries (all but the functions).
    void build();
    // Once per table: appends the function entries after the built-in ones.
    void addFunctionEntries();

    // Entry makers: an entry with flags 0, kind 1 and copies of the name and texts (an empty
    // text leaves its field absent), appended and returned.
    CssReferenceEntry &addLevelEntry(std::u16string_view name, std::u16string_view css21, std::u16string_view css3,
                                     std::u16string_view css4);
    CssReferenceEntry &addFunctionEntry(std::u16string_view name, std::u16string_view syntax);
    CssReferenceEntry &addObsoleteEntry(std::u16string_view name, std::u16string_view syntax);
    CssReferenceEntry &addProprietaryEntry(std::u16string_view name, std::u16string_view values);

    // The entry of a name (compared ignoring ASCII case) valid in a context kind (0 any; 2 a
    // descriptor of any at-rule; 18 and 41 find properties as 1 does), or null. The last entry
    // found is tried first when the kind and options are those it was found with, so the cache
    // never changes a result. Options: cssref::kSkipFunctions, cssref::kFunctionsOnly.
    CssReferenceEntry *find(std::u16string_view name, uint8_t kind, uint32_t options);
    // The same on behalf of a declaration (or none): one that stands for a function call finds
    // only functions.
    CssReferenceEntry *find(const StyleObject *decl, std::u16string_view name, uint8_t kind, uint32_t options);

    // ---- The help texts (css/CssReferenceHelp.cpp). Each empties out first, except the two
    // that append.
    // The help for the declaration's value.
    StrStoreW &getValueHelpText(StrStoreW &out, StyleObject &declaration, uint32_t options);
    // The help for a function call; the declaration's name is the function's.
    StrStoreW &getFunctionSyntaxText(StrStoreW &out, StyleObject &declaration, uint32_t options);
    // Appends the obsolete or experimental note of an entry.
    StrStoreW &appendStatusNote(StrStoreW &out, const StyleObject &declaration, const CssReferenceEntry &entry);
    // "shorthand " when the declaration's name (after its vendor prefix) is a shorthand, else null.
    const char16_t *getShorthandWord(const StyleObject &declaration);
    // Appends the note for declarations inside @viewport (or @-ms-viewport).
    StrStoreW &appendViewportNote(StrStoreW &out, const StyleObject &declaration);

    // ---- Texts the exports give for a name
    // The value syntax of a property or descriptor found with the kind: its CSS3 text, else its
    // CSS4 text, else its CSS 2.1 text (each only when present and not "(invalid)"). False when
    // no entry is found (out empty).
    bool getLevelValueText(std::u16string_view name, uint8_t kind, StrStoreW &out);
    // The first syntax record of a function or other entry of the name (the functions are added
    // first). False when no entry is found (out empty).
    bool getFirstSyntaxText(std::u16string_view name, StrStoreW &out);

    uint32_t count() const noexcept { return static_cast<uint32_t>(entries.inarray); }
    CssReferenceEntry *at(uint32_t index) const noexcept { return entries.at(index); }

    PointerArrayManagerT<CssReferenceEntry> entries;
    // The entry the last successful find returned; not owned.
    CssReferenceEntry *lastHit = nullptr;
    uint32_t state = 0;

private:
    // The query lastHit answered.
    uint8_t lastKind_ = 0;
    uint32_t lastOptions_ = 0;

    CssReferenceEntry &newEntry();
    void appendRows(int first, int end);
};

// The pool of module names that the syntax records of every table point into.
SharedStringPool &cssModuleNamePool();
// At unload: empties the pool.
void clearCssReferenceGlobals() noexcept;

} // namespace vtl
