// The link checker's configuration file: the path maps of the link-checking group.
#include "options/LinkCheckingConfigClass.h"

#include "core/ErrorStoreW.h"
#include "options/OptionXml.h"
#include "options/ValidatorOptions.h"
#include "platform/files/FileStoreW.h"
#include "platform/forms/Notifier.h"
#include "platform/xml/QzNodeClassW.h"

namespace vtl {

namespace {

constexpr uint32_t kReaderFlags = 6;

// Accepts null and non-element nodes and answers false for them, so callers need no check of their
// own.
bool isPathMapSet(const QzNodeClassW *node)
{
    const NameValueRecordW *tag = node && node->isElement() ? node->getElementName() : nullptr;
    return tag && tag->name == u"pathmapcfgset";
}

// Deep copy into an element that stays where it is in its tree.
void copyInPlace(QzNodeClassW &target, const QzNodeClassW &source)
{
    // The assignment below also overwrites the target's parent and index with those of the source.
    // Both are saved and put back, or the target would no longer refer to its own place in the
    // tree.
    QzNodeClassW *parent = target.parent;
    const int32_t index = target.index;
    target = source;
    target.parent = parent;
    target.index = index;
}

} // namespace

int ValidatorOptions::loadLinkCheckerCfg(ErrorStoreW *status)
{
    // Passes itself along so that the loader can call checkFileWritable when the first read fails.
    return linkChecking.LoadLinkCheckerCfg(status, this);
}

int LinkCheckingConfigClass::LoadLinkCheckerCfg(ErrorStoreW *status, ValidatorOptions *config)
{
    if (status && status->hasError())
        status->set(0, StrStoreW());
    if (configTree)
        configTree->clear(2);
    else
        configTree = new QzNodeClassW();
    // The old pointer led into the tree that was just cleared, so it is dropped before anything
    // can fail.
    pathMapSet = nullptr;

    bool loaded = loadXmlFile(*configTree, configFileName, kReaderFlags);
    // Errors are collected before the retry clears the tree, so status keeps those of the first
    // read even when the second succeeds.
    if (status && configTree->status() && configTree->status()->hasError())
        status->addFrom(*configTree->status());
    // A second read takes place only if a config was given and checkFileWritable returns more than
    // 0. The tree is cleared again to remove whatever the failed read left.
    if (!loaded && config && config->checkFileWritable(ValidatorOptions::kLinkCheckerConfigurationFile) > 0) {
        configTree->clear(2);
        loaded = loadXmlFile(*configTree, configFileName, kReaderFlags);
    }

    if (loaded) {
        // Missing elements are added in memory only; the file gets them at the next save. The
        // result is still 0, with a note in status for each addition.
        QzNodeClassW *root = configTree->findChildElement(u"linkcheckercfg", 1);
        if (!root) {
            if (status)
                status->addError(2007120300, u"can't find \"linkcheckercfg\" element - adding it");
            root = configTree->addChildElement(u"linkcheckercfg", 0);
            if (!root)
                return 0;
        }
        pathMapSet = root->findChildElement(u"pathmapcfgset", 1);
        if (!pathMapSet) {
            if (status)
                status->addError(2007111400, u"can't find \"pathmapcfgset\" element - adding it");
            pathMapSet = root->addChildElement(u"pathmapcfgset", 0);
        }
        return 0;
    }
    if (fileExistsWithSize(configFileName.getString(), nullptr)) {
        // Dropping the tree keeps a later save from replacing an existing but unreadable file with
        // an empty configuration, since SaveLinkCheckerCfg writes nothing without a tree.
        delete configTree;
        configTree = nullptr;
        return -2;
    }
    // No file yet: an empty configuration, written by the next save.
    configTree->clear(2);
    QzNodeClassW *root = configTree->addChildElement(u"linkcheckercfg", 0);
    pathMapSet = root ? root->addChildElement(u"pathmapcfgset", 0) : nullptr;
    return 0;
}

void LinkCheckingConfigClass::SaveLinkCheckerCfg()
{
    // A missing tree takes the same path as a failed write, so the user sees the message in both
    // cases.
    if (configTree && saveSettingsXmlFile(*configTree, configFileName))
        return;
    StrStoreW text(u"Error saving the link checker configuration to \"");
    text << configFileName << u"\".";
    notify(text.view(), u"Vantrel: Save Error", MB_ICONERROR);
}

int LinkCheckingConfigClass::setPathMapSet(const QzNodeClassW *node)
{
    // Saves only after a successful replacement. A failed save is reported to the user but does
    // not alter the result, which stays 0.
    const int result = setPathMapCfg(node);
    if (result == 0)
        SaveLinkCheckerCfg();
    return result;
}

int LinkCheckingConfigClass::setPathMapCfg(const QzNodeClassW *node)
{
    if (!node)
        return -1;
    // The node is checked before the tree, so a node without a set gives -3 even when nothing is
    // loaded.
    const QzNodeClassW *set = isPathMapSet(node) ? node : node->findChildElement(u"pathmapcfgset", 1);
    if (!set)
        return -3;
    if (!configTree)
        return -2;
    QzNodeClassW *target = configTree->findNextElement(configTree, u"pathmapcfgset", nullptr, 0);
    if (!target) {
        QzNodeClassW *root = configTree->findChildElement(u"linkcheckercfg", 1);
        if (!root)
            root = configTree->addChildElement(u"linkcheckercfg", 0);
        target = root ? root->addChildElement(u"pathmapcfgset", 0) : nullptr;
        if (!target)
            return -4;
    }
    // The caller may pass the tree's own set, which then needs no copy.
    if (target != set)
        copyInPlace(*target, *set);
    // Set again because the pointer may have been null or, after an assignment, may have led into
    // another object's tree.
    pathMapSet = target;
    return 0;
}

} // namespace vtl
