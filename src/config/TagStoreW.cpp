#include "config/TagStoreW.h"

#include "config/CfgFileText.h"
#include "core/BinaryIO.h"
#include "core/Exception.h"
#include "core/StrStoreEx.h"
#include "platform/forms/Notifier.h"

namespace vtl {

void ProgramTextSlots::defer(size_t slot, const std::shared_ptr<const unsigned char[]> &image,
                             const unsigned char *record, uint32_t bytes)
{
    if (!pending_) {
        pending_ = std::make_unique<Pending>();
        pending_->image = image;
    }
    pending_->record[slot] = record;
    pending_->bytes[slot] = bytes;
}

void ProgramTextSlots::settle(size_t slot)
{
    if (slot >= kSlots || !pending_->record[slot])
        return;
    // The record is read as it would have been where it stands in the file.
    bin::Reader reader(pending_->record[slot], pending_->bytes[slot]);
    pending_->record[slot] = nullptr;
    texts_[slot].load(reader, true, true);
    for (const unsigned char *other : pending_->record) {
        if (other)
            return;
    }
    pending_.reset();
}

void ProgramTextSlots::settleAll()
{
    for (size_t slot = 0; pending_ && slot < kSlots; ++slot)
        settle(slot);
}

namespace {

// Most of an item's lists are empty: their record (version 1, no elements) is passed over in the
// bytes at hand, as the list's own load would take it, without a call for each.
bool takeEmptyList(bin::Reader &reader, IntStoreW &list) noexcept
{
    if (!reader.takeEmptyRecord(1))
        return false;
    list.clear();
    return true;
}

} // namespace

void TagStoreW::extendProperties(int number)
{
    while (props.count() <= static_cast<uint32_t>(number))
        props.add(-1, nullptr);
}

int32_t TagStoreW::getInt(int number)
{
    if (static_cast<unsigned>(number) > kMaxProperty)
        return -1;
    if (static_cast<uint32_t>(number) < props.count())
        return props.items()[number];
    extendProperties(number);
    return -1;
}

bool TagStoreW::setInt(int number, int32_t value)
{
    if (static_cast<unsigned>(number) > kMaxProperty || value < 0)
        return false;
    extendProperties(number);
    props[number] = value;
    return true;
}

void TagStoreW::setList(int number, IntStoreW &list)
{
    if (static_cast<unsigned>(number) < kLists)
        intList[number].moveFrom(list);
}

bool TagStoreW::setStringStore(const char16_t *text, int slot)
{
    if (static_cast<unsigned>(slot) >= kTextSlots)
        throw Exception(u"TagStoreW::setStringStore(): index too big");
    StrStoreW &current = programText[slot];
    if (text && current == text)
        return true;
    if (text)
        current.setString(text);
    else
        current.clear();
    program[slot].reset();
    return true;
}

QzProgramStore *TagStoreW::getProgram(int slot)
{
    if (static_cast<unsigned>(slot) >= kTextSlots)
        throw Exception(u"TagStoreW::getProgram(): index too big");
    if (program[slot])
        return program[slot].get();
    auto built = std::make_unique<QzProgramStore>();
    built->setOwnErrorObject();
    StrStoreEx source(programText[slot]);
    built->tokenize(source, 0);
    // Cached before the error is shown, so a faulty program is reported once and still used.
    program[slot] = std::move(built);
    if (program[slot]->hasError())
        program[slot]->error->showMessageBox(u"Error Tokenizing a Tag Name Program", showErrorNotice);
    return program[slot].get();
}

void TagStoreW::ensureProgramTexts()
{
    for (StrStoreW &text : programText) {
        if (!text.data())
            text.reserve(32);
    }
}

// Both halves of a record are made part of the record's load: a configuration's load reads
// thousands of records, and the two calls took about 40 of each one's 765 instructions.
[[gnu::always_inline]] inline bool TagStoreW::loadHeadNameAndLists(bin::Reader &reader, bool versionOne,
                                                                   IntListPool *pool)
{
    // A version-1 head also carries properties 0-4.
    int32_t head[8];
    const int words = versionOne ? 8 : 3;
    for (int i = 0; i < words; ++i) {
        if (!reader.readI32(head[i]))
            return false;
    }
    itemId = head[0];
    itemType = head[1];
    category = head[2];
    // A name that fails to read stays empty; the record goes on.
    if (!cfgfile::readName(reader, name))
        return false;
    for (IntStoreW &list : intList) {
        if (takeEmptyList(reader, list))
            continue;
        if (!list.load(reader, pool))
            return false;
    }
    if (versionOne) {
        extendProperties(4);
        for (int i = 0; i < 5; ++i)
            props[i] = head[3 + i];
    }
    return true;
}

[[gnu::always_inline]] inline bool TagStoreW::loadPropertiesAndTexts(
    bin::Reader &reader, const std::shared_ptr<const unsigned char[]> *image, IntListPool *pool)
{
    if (!props.load(reader, pool))
        return false;
    uint32_t texts;
    if (!reader.readU32(texts))
        return false;
    if (texts > kTextSlots)
        texts = kTextSlots;
    // Text records are not checked: one that fails stays empty and reading goes on.
    for (uint32_t i = 0; i < texts; ++i) {
        // Most program texts are empty, and most slots of a new item are empty already.
        if (image && reader.takeEmptyRecord(cfgfile::kTextKind)) {
            if (!programText[i].isEmpty())
                programText[i].clear();
            continue;
        }
        uint32_t bytes = 0;
        const unsigned char *record = image ? cfgfile::passTextInPlace(reader, bytes) : nullptr;
        if (record && bytes == cfgfile::kTextRecordHead)
            programText[i].clear();
        else if (record)
            programText.defer(i, *image, record, bytes);
        else if (!cfgfile::readText(reader, programText[i]))
            return false;
    }
    return true;
}

bool TagStoreW::load(std::FILE *file)
{
    bin::Reader reader(file);
    return load(reader);
}

bool TagStoreW::loadVersion4(std::FILE *file)
{
    bin::Reader reader(file);
    return loadVersion4(reader);
}

bool TagStoreW::load(bin::Reader &reader, const std::shared_ptr<const unsigned char[]> *image, IntListPool *pool)
{
    int32_t version;
    if (!reader.readI32(version) || version < 1 || version > 4)
        return false;
    if (version == 4)
        return loadVersion4(reader, image, pool);
    if (!loadHeadNameAndLists(reader, version == 1, pool))
        return false;
    if (version != 1 && !loadPropertiesAndTexts(reader, image, pool))
        return false;
    recordVersion = version;
    return true;
}

bool TagStoreW::loadVersion4(bin::Reader &reader, const std::shared_ptr<const unsigned char[]> *image,
                             IntListPool *pool)
{
    if (!loadHeadNameAndLists(reader, false, pool) || !loadPropertiesAndTexts(reader, image, pool))
        return false;
    recordVersion = 4;
    return true;
}

bool TagStoreW::save(std::FILE *file, bool force) const
{
    const int32_t version = force ? kRecordVersion : recordVersion;
    if (version < kRecordVersion)
        return false;
    if (!bin::writeI32(file, version) || !bin::writeI32(file, itemId) || !bin::writeI32(file, itemType) ||
        !bin::writeI32(file, category))
        return false;
    if (!StrStoreW::save(file, name.getString(), static_cast<uint32_t>(name.length()), true))
        return false;
    for (const IntStoreW &list : intList) {
        if (!list.save(file))
            return false;
    }
    if (!props.save(file) || !bin::writeI32(file, kTextSlots))
        return false;
    for (const StrStoreW &text : programText) {
        if (!text.save(file, true))
            return false;
    }
    return true;
}

} // namespace vtl
