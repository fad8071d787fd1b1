// The validator handle's own files as the options see them: the check that offers the default
// file for a missing option file, and the message-ID configuration, the file that changes the
// type of, or disables, the messages of one message ID or of one exact text.
#include "options/ValidatorOptions.h"

#include "core/ErrorStoreW.h"
#include "options/OptionXml.h"
#include "platform/files/FileStoreW.h"
#include "platform/forms/Notifier.h"
#include "platform/xml/QzNodeClassW.h"

#include <new>

namespace vtl {

namespace {

constexpr uint32_t kReaderFlags = 6;
constexpr char16_t kSetName[] = u"msgidcfgset";

bool isElementNamed(const QzNodeClassW *node, std::u16string_view name)
{
    const NameValueRecordW *tag = node && node->isElement() ? node->getElementName() : nullptr;
    return tag && tag->name == name;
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
        entry.element()->removeRecord(i);
}

} // namespace

ValidatorOptions::~ValidatorOptions()
{
    dropMsgIdCfg();
}

void ValidatorOptions::dropMsgIdCfg() noexcept
{
    delete msgIdCfgTree;
    msgIdCfgTree = nullptr;
    msgIdCfgSet = nullptr;
}

int ValidatorOptions::checkFileWritable(int kind)
{
    StrStoreW *field = nullptr;
    StrStoreW defaultName;
    const char16_t *word = u"";
    switch (kind) {
    case kConfigurationFile:
        field = &general.defaultConfigurationFileName;
        word = u" configuration";
        GeneralConfigClass::defaultFileName(defaultName, GeneralConfigClass::kConfigurationFile);
        break;
    case kMsgIdConfigurationFile:
        field = &general.defaultMsgIdConfigurationFileName;
        word = u" message ID configuration";
        GeneralConfigClass::defaultFileName(defaultName, GeneralConfigClass::kMsgIdConfigurationFile);
        break;
    case kLogFile:
        field = &logging.logFile;
        word = u" log";
        LoggingConfigClass::defaultLogFile(defaultName);
        break;
    case kOutputFile:
        field = &general.outputFile;
        word = u" output";
        GeneralConfigClass::defaultFileName(defaultName, GeneralConfigClass::kOutputFile);
        break;
    case kLinkCheckerConfigurationFile:
        field = &linkChecking.configFileName;
        word = u" path map configuration";
        LinkCheckingConfigClass::defaultConfigFileName(defaultName);
        break;
    default: break;
    }
    if (field && fileExistsWithSize(field->getString(), nullptr))
        return -1;
    if (kind != kOutputFile && !fileExistsWithSize(defaultName.getString(), nullptr))
        return -2;

    StrStoreW text(u"The");
    text << word << u" file \"" << field->view() << u"\""
         << (kind == kOutputFile ? u" can't be written to." : u" doesn't exist.") << u"\n\n"
         << u"Do you want to try to fix this by using the default file \"" << defaultName.view() << u"\" instead?";
    const int answer = showMessageDialog(text.view(), u"Vantrel: Try to Fix?", kYesNoErrorStyle,
                                         u"Do you want to try to fix this problem?");
    if (answer == IDNO)
        return 0;
    *field = defaultName;
    return 1;
}

int ValidatorOptions::loadMsgIdCfg(ErrorStoreW *status)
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
    if (status && msgIdCfgTree->status() && msgIdCfgTree->status()->hasError())
        status->addFrom(*msgIdCfgTree->status());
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
    if (fileExistsWithSize(file.getString(), nullptr)) {
        dropMsgIdCfg();
        return -2;
    }
    // No file: an empty configuration that the next save creates.
    msgIdCfgTree->clear(2);
    msgIdCfgTree->addAttribute(kSetName, nullptr);
    return 0;
}

void ValidatorOptions::saveMsgIdCfg()
{
    if ((handleFlags & kNotCurrent) || !msgIdCfgTree)
        return;
    saveSettingsXmlFile(*msgIdCfgTree, general.defaultMsgIdConfigurationFileName);
}

void ValidatorOptions::setMsgIdCfg(QzNodeClassW *tree)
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

void ValidatorOptions::normalizeMsgIdEntry(QzNodeClassW *entry)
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

} // namespace vtl
