// The onMessageAdded event: every listed finding is shown to the configuration in the array
// variable oma_message. The event only looks; the record is already stored.
#include "engine/ValEngineClass.h"

#include "language/InterpreterW.h"
#include "language/VariableArray.h"
#include "messages/MsgClass.h"

#include <algorithm>

namespace vtl {

namespace {

constexpr uint32_t kMessageAddedRunning = 0x1;

// The element of a key, found or added; the value becomes an array first.
VariableStore &keyed(VariableStore &array, const char16_t *key)
{
    if (!array.isArray())
        array.setType(VariableStore::kArray);
    const int32_t index = array.array()->findOrAddKey(key, 0);
    return *array.getArrayElement(index);
}

void setKey(VariableStore &array, const char16_t *key, int32_t value)
{
    keyed(array, key).setInt(value);
}

void setKey(VariableStore &array, const char16_t *key, std::u16string_view value)
{
    keyed(array, key).setString(value);
}

// Clears the guard however the event ends.
struct GuardReset {
    uint32_t &guard;
    ~GuardReset() { guard &= ~kMessageAddedRunning; }
};

} // namespace

void ValEngineClass::sourceHighlight(const MsgClass &record, StrStoreW &out) const
{
    out.clear();
    const LocationRecord &where = record.location;
    if (where.charNum < 1 || where.charLength < 1)
        return;
    // A line the document does not have gives no highlight rather than stopping the check.
    if (where.lineNum < 1 || where.lineNum > documentLineCount())
        return;
    if (const auto line = documentLine(where.lineNum - 1)) {
        // The part of the line the location covers, clipped to the line.
        const size_t start = std::min(size_t(where.charNum - 1), line->size());
        out = line->substr(start, size_t(where.charLength));
    }
}

void ValEngineClass::onMessageAdded(MsgClass &record)
{
    if (messageHookGuard & kMessageAddedRunning)
        return;
    messageHookGuard |= kMessageAddedRunning;
    GuardReset reset{messageHookGuard};
    VariableStore *message = findOrAddVariable(u"oma_message");
    if (!message)
        return;
    StrStoreW display;
    record.getDisplayText(display);
    setKey(*message, u"id", record.msgId);
    setKey(*message, u"category", record.categoryText());
    setKey(*message, u"charloc", record.location.charNum);
    setKey(*message, u"charloclength", record.location.charLength);
    setKey(*message, u"flags", static_cast<int32_t>(record.postFlags));
    setKey(*message, u"lineloc", record.location.lineNum);
    setKey(*message, u"subtypetext", MsgClass::getSourceName(record.group));
    setKey(*message, u"text", display.view());
    setKey(*message, u"typeid", record.type);
    setKey(*message, u"typetext", msgTypeName(record.type, TypeNameCase::Upper));
    static constexpr const char16_t *kWcagKeys[2][3] = {
        {u"wcag2conflevel1", u"wcag2criterion1", u"wcag2technique1"},
        {u"wcag2conflevel2", u"wcag2criterion2", u"wcag2technique2"},
    };
    for (const auto &keys : kWcagKeys)
        for (const char16_t *key : keys)
            setKey(*message, key, std::u16string_view());
    StrStoreW highlight;
    sourceHighlight(record, highlight);
    setKey(*message, u"sourcehighlight", highlight.view());

    if (record.postFlags & msgpost::kWcagLevels) {
        int cursor = 0;
        StrStoreW level, criterion, technique;
        for (const auto &keys : kWcagKeys) {
            const int before = cursor;
            MsgClass::parseWcagReference(display.view(), cursor, level, criterion, technique);
            if (cursor == before)
                break;
            setKey(*message, keys[0], level.view());
            setKey(*message, keys[1], criterion.view());
            setKey(*message, keys[2], technique.view());
        }
    }
    runUserFunction(&programError, StrStoreW(u"onMessageAdded"), hookMessageAdded, kHookRunMode);
}

} // namespace vtl
