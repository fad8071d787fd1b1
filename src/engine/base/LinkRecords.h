// The argument record of the engine's addLink and the links table it fills: what the checks and
// built-ins that record links need of the engine's link table.
#pragma once

#include "core/StrStoreEx.h"
#include "core/StrStoreW.h"
#include "language/VariableStore.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace vtl {

class VariableArray;

// The argument record of addLink; made on the caller's stack.
struct AddLinkArgsClass {
    // flags: update the first row of the link not yet updated instead of adding one; with it,
    // the row of "#" + link. The other bits of kStoredFlags are kept with the row.
    static constexpr uint32_t kUpdate = 0x1;
    static constexpr uint32_t kUpdateFragment = 0x2;
    static constexpr uint32_t kStoredFlags = 0x1fbe1;
    // fragmentFlags: a link that begins with "#" is also kept for the document-end check.
    static constexpr uint8_t kKeepFragment = 0x1;

    // The URL as found; missing or empty: nothing to add.
    const StrStoreW *link = nullptr;
    // What the addLink built-in finds the attribute by.
    const StrStoreW *attributeName = nullptr;
    // The status text of an update; may be null.
    const char16_t *statusText = nullptr;
    // The addLink built-in's argument: a string, or an array of them.
    const VariableStore *value = nullptr;
    // Node index in the current tag of the attribute holding the link; 0 for none.
    int32_t attributeIndex = 0;
    // No block until set: most records get theirs built or lent.
    StrStoreW linkType{StrStoreW::Capacity{0}};
    uint32_t flags = 0;
    std::unique_ptr<LocationRecord> location;
    // The location is the table's only: the letter-case notes stay with links in markup.
    bool locationForTableOnly = false;
    // Stored with the row when it is a string.
    std::unique_ptr<VariableStore> expectedMediaType;
    uint8_t fragmentFlags = 0;

    void setExpectedMediaType(std::u16string_view text);
};

// The links table: nine array variables of the interpreter, one row per link, that programs
// change and the host reads by name. Their records are found once per document, not per link.
struct LinksTableClass {
    enum Column { kLinks, kStatusInt, kStatusString, kFlags, kTypes, kLines, kChars, kMediaTypes, kComments, kColumns };
    static const std::array<std::u16string_view, kColumns> kNames;

    std::array<VariableStore *, kColumns> columns{};
    // The symbol table's generation the records were found in.
    uint64_t generation = 0;

    // The rows of the links column by text, for the updates at the end of a document (a search
    // per update made them quadratic). It mirrors the column body of that count as it was when
    // the interpreter had started that many programs; otherwise it is read again.
    struct RowIndex {
        const VariableArray *body = nullptr;
        uint32_t count = 0;
        uint64_t codeStarts = 0;
        // False while the column holds other values than texts: it is searched instead.
        bool usable = false;
        // While the references at the end are checked, only their updates write flags: rows
        // they took are skipped from then on.
        bool batch = false;
        // Only the rows whose link begins with "#" are in it: all that a fragment is looked up
        // among. Any other link reads the column again.
        bool fragmentsOnly = false;
        // The rows of one text lie at begin..end of `rows`, in row order; the text is read from
        // the column at the first of them, so the index copies no text.
        struct Group {
            uint32_t begin = 0;
            uint32_t end = 0;
            // The leading rows an update of the batch already took.
            uint32_t taken = 0;
            uint32_t hash = 0;
        };
        std::vector<int32_t> rows;
        std::vector<Group> groups;
        // Open addressing over the groups: a group's number plus one, 0 for a free slot.
        std::vector<uint32_t> slots;
    } rowIndex;
};

} // namespace vtl
