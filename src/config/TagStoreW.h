// One item of a configuration table: a tag name, an attribute, an attribute value, a category,
// a character entity or an item of the sixth table. The same record serves every table; what
// its texts, lists and properties mean is up to the checks and the editor that read them.
#pragma once

#include "core/IntStoreW.h"
#include "core/SmallStrStoreW.h"
#include "core/StrStoreW.h"
#include "language/QzProgramStore.h"

#include <cstdint>
#include <cstdio>
#include <memory>

namespace vtl {

namespace bin {
class Reader;
}

// The four program texts of an item. A text of a configuration file read into memory stays in
// the file's bytes until it is first asked for: most are never run, and together they are most
// of the file.
class ProgramTextSlots {
public:
    static constexpr int kSlots = 4;

    StrStoreW &operator[](size_t slot) noexcept(false)
    {
        if (pending_)
            settle(slot);
        return texts_[slot];
    }
    const StrStoreW &operator[](size_t slot) const { return const_cast<ProgramTextSlots &>(*this)[slot]; }
    StrStoreW *begin()
    {
        settleAll();
        return texts_;
    }
    StrStoreW *end() { return texts_ + kSlots; }
    const StrStoreW *begin() const { return const_cast<ProgramTextSlots &>(*this).begin(); }
    const StrStoreW *end() const { return texts_ + kSlots; }

    // The slot's text is the text record of `bytes` bytes at `record`, inside the bytes that
    // `image` keeps; it is read when the slot is first asked for.
    void defer(size_t slot, const std::shared_ptr<const unsigned char[]> &image, const unsigned char *record,
               uint32_t bytes);

private:
    struct Pending {
        std::shared_ptr<const unsigned char[]> image;
        const unsigned char *record[kSlots] = {};
        uint32_t bytes[kSlots] = {};
    };
    void settle(size_t slot);
    void settleAll();

    // Without a block until a text is set: most items of a configuration have no programs.
    StrStoreW texts_[kSlots]{StrStoreW(StrStoreW::Capacity{0}), StrStoreW(StrStoreW::Capacity{0}),
                             StrStoreW(StrStoreW::Capacity{0}), StrStoreW(StrStoreW::Capacity{0})};
    std::unique_ptr<Pending> pending_;
};

class TagStoreW {
public:
    static constexpr int kTextSlots = 4;
    static constexpr int kLists = 5;
    static constexpr int kMaxProperty = 49;
    // The record version written to files and given to items made in memory.
    static constexpr int32_t kRecordVersion = 4;

    TagStoreW() = default;
    TagStoreW(const TagStoreW &) = delete;
    TagStoreW &operator=(const TagStoreW &) = delete;

    // The property; -1 when unset or above 49. Reading past the end lengthens the list with -1s.
    int32_t getInt(int number);
    // False for a number above 49 or a negative value.
    bool setInt(int number, int32_t value);
    // Lists 0-4 take over the given list's contents (it is left empty); other numbers do nothing.
    void setList(int number, IntStoreW &list);
    // Slots 0-3; a null text empties the slot. A changed text drops the slot's compiled program.
    // A slot above 3 raises "TagStoreW::setStringStore(): index too big".
    bool setStringStore(const char16_t *text, int slot);
    // The slot's program, compiled on first use and kept (also when it failed to tokenize; the
    // error is shown once, when it is built). A slot above 3 raises.
    QzProgramStore *getProgram(int slot);
    // Every slot without a block gets an empty text with room for 32 units.
    void ensureProgramTexts();

    // The item record of the configuration file: versions 1-4 are read, 4 is written. With
    // force 0 the item's own record version is written, and a version below 4 is refused.
    // A text that claims more bytes than are left fails the record.
    bool load(std::FILE *file);
    bool loadVersion4(std::FILE *file);
    // With an image (the bytes a reader over memory reads), the program texts stay there until
    // they are asked for; the image is kept as long as one of them does.
    // With a pool, the lists are placed there (it must outlive the item).
    bool load(bin::Reader &reader, const std::shared_ptr<const unsigned char[]> *image = nullptr,
              IntListPool *pool = nullptr);
    bool loadVersion4(bin::Reader &reader, const std::shared_ptr<const unsigned char[]> *image = nullptr,
                      IntListPool *pool = nullptr);
    bool save(std::FILE *file, bool force) const;

    std::unique_ptr<QzProgramStore> program[kTextSlots];
    ProgramTextSlots programText;
    IntStoreW intList[kLists];
    int32_t recordVersion = kRecordVersion;
    SmallStrStoreW name;
    // Entry n is property n; -1 means unset.
    IntStoreW props;
    int32_t itemId = 0;
    int32_t itemType = 0;
    int32_t category = 0;

private:
    // The head ID, type and category, the name and the five lists of a record of version 2-4.
    bool loadHeadNameAndLists(bin::Reader &reader, bool versionOne, IntListPool *pool);
    bool loadPropertiesAndTexts(bin::Reader &reader, const std::shared_ptr<const unsigned char[]> *image,
                                IntListPool *pool);
    // Lengthens the property list with -1s so that it holds `number`.
    void extendProperties(int number);
};

} // namespace vtl
