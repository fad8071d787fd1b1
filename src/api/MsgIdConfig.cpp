// The message-ID configuration of a validator handle: the file that changes the type of, or
// disables, the messages of one message ID or of one exact text.
#include "api/ConfigClass.h"

#include "api/Seams.h"
#include "core/ErrorStoreW.h"
#include "core/Utf.h"
#include "options/OptionXml.h"
#include "platform/QzNodeClassW.h"

#include <new>
#include <sys/stat.h>

namespace vtl {

namespace {

constexpr uint32_t kReaderFlags = 6;
constexpr char16_t kSetName[] = u"msgidcfgset";

bool isElementNamed(const QzNodeClassW *node, std::u16string_view name)
{
    const NameValueRecordW *tag = node && node->isElement() ? node->getElementName() : nullptr;
    return tag && tag->name == name;
}

bool fileExists(const StrStoreW &path)
{
    struct stat st;
    return path.isNotEmpty() && ::stat(toUtf8(path.view()).c_str(), &st) == 0;
}

// The index of the attribute record of that name (names compared exactly), or -1.
int32_t attributeIndex(const QzNodeClassW &entry, std::u16string_view name)
{
    const ElementDataW *e = entry.element();
    for (int32_t i = 1; e && i < e->recordCount(); ++i)
        if (e->record(i)->name == name)
            return i;
    return -1;
}

void removeAttribute(QzNodeClassW &entry, std::u16string_view name)
{
    const int32_t i = attributeIndex(entry, name);
    if (i > 0)
        entry.element()->records->removeAt(static_cast<uint32_t>(i));
}

} // namespace

int ConfigClass::loadMsgIdCfg(ErrorStoreW *status)
{
    if (status && status->hasError())
        status->set(0, StrStoreW());
    if (msgIdCfgTree) {
        msgIdCfgTree->clear(2);
    } else {
        msgIdCfgTree = new (std::nothrow) QzNodeClassW();
        if (!msgIdCfgTree) {
            msgIdCfgSet = nullptr;
            return -1;
        }
    }
    msgIdCfgSet = msgIdCfgTree;
    StrStoreW &file = general.defaultMsgIdConfigurationFileName;
    bool loaded = loadXmlFile(*msgIdCfgTree, file, kReaderFlags);
    if (status && msgIdCfgTree->status && msgIdCfgTree->status->hasError())
        status->addFrom(*msgIdCfgTree->status);
    if (!loaded && checkFileWritable(kMsgIdConfigurationFile) > 0) {
        msgIdCfgTree->clear(2);
        loaded = loadXmlFile(*msgIdCfgTree, file, kReaderFlags);
    }
    if (loaded) {
        msgIdCfgSet = msgIdCfgTree->findChildElement(kSetName, 1);
        if (!msgIdCfgSet) {
            if (status)
                status->addError(2004120800, u"can't find \"msgidcfgset\" tag - adding it");
            msgIdCfgSet = msgIdCfgTree->addChildElement(kSetName, 0);
            if (!msgIdCfgSet)
                msgIdCfgSet = msgIdCfgTree;
        }
        return 0;
    }
    if (fileExists(file)) {
        dropMsgIdCfg();
        return -2;
    }
    // No file: an empty configuration that the next save creates.
    msgIdCfgTree->clear(2);
    msgIdCfgTree->addAttribute(kSetName, nullptr);
    return 0;
}

void ConfigClass::saveMsgIdCfg()
{
    if ((handleFlags & kNotCurrent) || !msgIdCfgTree)
        return;
    saveXmlFile(*msgIdCfgTree, general.defaultMsgIdConfigurationFileName);
}

void ConfigClass::setMsgIdCfg(QzNodeClassW *tree)
{
    if (tree && tree == msgIdCfgTree)
        return;
    dropMsgIdCfg();
    if (!tree)
        return;
    QzNodeClassW *set = isElementNamed(tree, kSetName) ? tree : tree->findChildElement(kSetName, 1);
    if (!set) {
        delete tree;
        return;
    }
    msgIdCfgTree = tree;
    msgIdCfgSet = set;
    saveMsgIdCfg();
}

void ConfigClass::normalizeMsgIdEntry(QzNodeClassW *entry)
{
    if (!entry || !entry->isElement())
        return;
    if (attributeIndex(*entry, u"disable") > 0) {
        const char16_t *value = entry->getAttributeText(u"disable", 1);
        if (!value || !StrStoreW(value).equalsNoCase(u"true"))
            removeAttribute(*entry, u"disable");
    }
    if (attributeIndex(*entry, u"msgtype") > 0) {
        const char16_t *value = entry->getAttributeText(u"msgtype", 1);
        if (value && StrStoreW(value).equalsNoCase(u"default"))
            removeAttribute(*entry, u"msgtype");
    }
    // An example alone is no setting.
    if (entry->element()->recordCount() == 3 && attributeIndex(*entry, u"id") > 0 &&
        attributeIndex(*entry, u"examplemsg") > 0)
        removeAttribute(*entry, u"examplemsg");
}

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
