// The lines of a job's document as indexed values of the job handle.
#include "engine/base/JobClass.h"

namespace vtl {

namespace {

constexpr int32_t kDocumentLine = 10000;
constexpr int32_t kReplaceDocumentLine = 10001;

} // namespace

const char16_t *JobClass::getString2(int32_t id, int32_t index)
{
    if (id != kDocumentLine)
        unknownValueId();
    const StrStoreW *line = index >= 0 ? document.getLineStore(index) : nullptr;
    if (!line)
        return nullptr;
    const char16_t *text = line->getString();
    return text ? text : u"";
}

int32_t JobClass::setString2(int32_t id, int32_t index, const char16_t *text)
{
    if (id != kReplaceDocumentLine)
        unknownValueId();
    if (index < 0 || index >= document.getLineCount() || !document.setLine(text ? text : u"", index))
        return -1;
    // What was learnt from the document no longer holds.
    javaScriptDocument = false;
    return 0;
}

} // namespace vtl
