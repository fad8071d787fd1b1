// The example message of a message-ID configuration entry, taken from the stored results.
#include "api/ConfigClass.h"

#include "api/Seams.h"
#include "platform/xml/QzNodeClassW.h"

namespace vtl {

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
