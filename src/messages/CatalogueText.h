// Building the catalogues' texts from the generated table, and the state of one catalogue entry
// while it runs. Every entry builds its text in a string of its own, so a finding posted while it
// runs (a hook, an internal error) cannot disturb it.
#pragma once

#include "core/StrStoreEx.h"
#include "core/StrStoreW.h"
#include "messages/generated/CatalogueTexts.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace vtl {

class CatalogueEngine;
class MsgClass;
class StyleObject;
class AttNodeClass;

// Addresses the texts point to.
inline constexpr const char16_t *kWcagTechniquesAddress = u"https://www.w3.org/TR/WCAG20-TECHS/";
inline constexpr const char16_t *kPlaceholderReferenceAddress =
    u"https://developer.mozilla.org/en-US/docs/Web/CSS/::placeholder";
inline constexpr const char16_t *kExampleNamespaceUri = u"http://www.w3.org/1999/xhtml";

// Appends table texts to one string. Argument slots take the call's arguments (a null text adds
// nothing, integers are written in decimal); the engine's notes and labels are worked out when a
// text names them; the entry gives the remaining slots with set().
class CatalogueText {
public:
    CatalogueText(CatalogueEngine &engine, StrStoreW &out) : engine_(engine), out_(out) {}

    CatalogueText &append(catalogue::TextId id);
    CatalogueText &append(std::u16string_view literal)
    {
        out_ += literal;
        return *this;
    }
    // Appends the value of a slot.
    CatalogueText &append(catalogue::Slot slot)
    {
        appendSlot(slot);
        return *this;
    }
    void set(catalogue::Slot slot, std::u16string_view value);
    // The slot takes the text of id as built now.
    void set(catalogue::Slot slot, catalogue::TextId id);
    // Appends the text of id, built with the same arguments and slots, to another string.
    void appendTo(StrStoreW &other, catalogue::TextId id) const;

    const char16_t *str1 = nullptr;
    const char16_t *str2 = nullptr;
    const char16_t *str3 = nullptr;
    int32_t int1 = 0;
    int32_t int2 = 0;
    int32_t number = 0;

private:
    // An argument the text quotes (between quotation marks) is given as an excerpt.
    void appendSlot(catalogue::Slot slot, bool quoted = false);

    // The value given to a slot; empty when none was.
    std::u16string_view given(catalogue::Slot slot) const noexcept;
    StrStoreW &givenSlot(catalogue::Slot slot);

    CatalogueEngine &engine_;
    StrStoreW &out_;
    // Most texts use none of the given slots and an entry sets a few: only those are kept.
    std::vector<std::pair<catalogue::Slot, StrStoreW>> given_;
};

// The row of a number in one of the tables (sorted by number), or null.
const catalogue::Row *findCatalogueRow(const catalogue::Row *rows, size_t count, int32_t number) noexcept;

// One catalogue entry being built: the call's arguments, the record, and what the entry decides.
struct CatalogueEntry {
    CatalogueEntry(CatalogueEngine &owner, MsgClass &msg) : engine(owner), record(msg), build(owner, text) {}

    CatalogueEngine &engine;
    MsgClass &record;
    StrStoreW text;
    CatalogueText build;
    // The row as called and the row whose entry runs (another row's for a number that shares an
    // entry); null for a number without a row.
    const catalogue::Row *row = nullptr;
    const catalogue::Row *entry = nullptr;
    int32_t number = 0;
    LocationRecord *location = nullptr;
    StyleObject *declaration = nullptr;
    AttNodeClass *attribute = nullptr;
    // Decided by the entry (a warning row's entry is a warning from the start).
    int32_t type = 1;
    int32_t msgId = -1;
    int32_t category = 0;
    bool css = false;

    const char16_t *str1() const noexcept { return build.str1; }
    const char16_t *str2() const noexcept { return build.str2; }
    // The number of the row whose entry runs.
    int32_t entryNumber() const noexcept { return entry ? entry->number : number; }
    // Gives the row's program message, then its text (or the whole text of str1) unless the
    // store will refuse the record of the entry's type unread.
    void buildFromRow();
};

// Builds the text of a style-sheet error and decides its category, type and message ID; false
// when the entry adds nothing.
bool buildStyleError(CatalogueEntry &e);

namespace catalogue {
// Appends the literal pieces of a text.
void appendLiteralText(StrStoreW &out, TextId id);
// The value of a text for a finding: a copy, cut to its first 49 units and marked when it has 51
// units or more.
StrStoreW cutValue(const char16_t *text);
// Starts with the prefix (case-sensitive); false for a null text.
bool startsWith(const char16_t *text, std::u16string_view prefix) noexcept;
// Equal ignoring ASCII case; a null text counts as empty.
bool equalsNoCase(const char16_t *text, std::u16string_view other) noexcept;
} // namespace catalogue

} // namespace vtl
