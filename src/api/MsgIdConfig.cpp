// The example message of a message-ID configuration entry, taken from the stored results.
#include "api/ConfigClass.h"

#include "api/HandleTable.h"
#include "messages/ResultClass.h"
#include "platform/xml/QzNodeClassW.h"

#include <climits>

namespace vtl {

namespace {

// The text of the first stored message with the message ID, walking the result handles in
// handle order; false when none holds one.
bool findStoredMessageText(uint32_t messageId, StrStoreW &text)
{
    HandleTable *table = handleTable();
    if (!table || messageId > static_cast<uint32_t>(INT32_MAX))
        return false;
    const int32_t slots = static_cast<int32_t>(table->capacity());
    for (int32_t h = 0; h < slots; ++h) {
        auto *result = static_cast<ResultClass *>(table->find(h, ValidatorBaseClass::kResult));
        if (!result || !result->messages)
            continue;
        if (const MsgClass *message = result->messages->findByMsgId(static_cast<int32_t>(messageId))) {
            text = message->text;
            return true;
        }
    }
    return false;
}

} // namespace

void AddExampleMessageToMsgIdCfg(QzNodeClassW *entry, uint32_t messageId)
{
    if (!entry || !entry->isElement())
        return;
    const char16_t *example = entry->getAttributeText(u"examplemsg", 1);
    if (example && *example)
        return;
    StrStoreW text;
    if (findStoredMessageText(messageId, text))
        entry->setAttribute(u"examplemsg", text.getString(), 1);
}

} // namespace vtl
