// The HTML Tidy profiles of the Tidy option group: named sets of Tidy arguments in an XML file.
#include "core/ErrorStoreW.h"
#include "options/OptionXml.h"
#include "options/ProgramSettings.h"
#include "options/TidyConfigClass.h"
#include "platform/settings/EngineContext.h"
#include "platform/forms/Notifier.h"
#include "platform/xml/QzNodeClassW.h"

#include <memory>

namespace vtl {

namespace {

constexpr uint32_t kReaderFlags = 7;

bool isElementNamed(const QzNodeClassW *node, std::u16string_view name)
{
    // A null node or one that is not an element has no name here, which lets loadProfiles step
    // over other content between the profiles.
    const NameValueRecordW *tag = node && node->isElement() ? node->getElementName() : nullptr;
    return tag && tag->name == name;
}

const char16_t *attributeOrEmpty(const QzNodeClassW &element, const char16_t *name)
{
    const char16_t *text = element.getAttributeText(name, 1);
    return text ? text : u"";
}

} // namespace

void TidyConfigClass::defaultProfilesPath(StrStoreW &out)
{
    EngineContext *state = engineContext();
    if (state && state->environment.hasDataFolder) {
        dataFolderFile(out, u"tidyprofiles.xml");
        return;
    }
    out = shippedDataFolder(installFolder());
    out << u"/tidyprofiles.xml";
}

// profilesLoaded decides whether a later kLoadOnce call reads the file again. It stays false after
// an empty path, a missing root element or a declined offer, and becomes true after a successful
// read or a failure that ends without an offer.
int TidyConfigClass::loadProfiles(uint32_t flags)
{
    if ((flags & kLoadOnce) && profilesLoaded)
        return 2;
    // Done before the path is checked, so a call that gets this far drops the old profiles even
    // when nothing can be loaded in their place.
    profiles.clear();
    profilesLoaded = false;
    if (profilesPath.isEmpty())
        return 1;

    QzNodeClassW tree;
    if (loadXmlFile(tree, profilesPath, kReaderFlags)) {
        const QzNodeClassW *root = tree.findChildElement(u"tidyprofiles", 1);
        // Not marked loaded: the next lookup reads the file again.
        if (!root)
            return 0;
        // Counts only the profiles without a name: the names "", "A", "" become "Unknown 1", "A",
        // "Unknown 2".
        int32_t unnamed = 0;
        for (int32_t i = 0; i < root->childCount(); ++i) {
            const QzNodeClassW *profile = root->child(i);
            if (!isElementNamed(profile, u"profile"))
                continue;
            auto record = std::make_unique<StrStoreEx>();
            record->setString(attributeOrEmpty(*profile, u"name"));
            if (record->isEmpty()) {
                StrStoreW name(u"Unknown ");
                name << ++unnamed;
                record->setString(name.getString());
            }
            const StrStoreW args(attributeOrEmpty(*profile, u"args"));
            const StrStoreW hint(attributeOrEmpty(*profile, u"hint"));
            record->setAttachedString(kProfileArguments, &args);
            record->setAttachedString(kProfileHint, &hint);
            // The record is released only once the list holds it, so it is freed if append throws.
            profiles.append(record.get());
            record.release();
        }
        // Reached with no profile elements too, so an empty list counts as loaded and is not read
        // again.
        profilesLoaded = true;
        return 0;
    }

    StrStoreW text(u"Cannot load HTML Tidy profiles from \"");
    text << profilesPath << u"\".";
    if (tree.status() && tree.status()->hasError()) {
        StrStoreW errors;
        text << u"\n\nError(s): " << tree.status()->getErrorText(errors);
    }
    showMessageDialog(text.view(), u"Vantrel: HTML Tidy Profiles Load Error", kErrorStyle, u"Error!");
    if (flags & kNoDefaultOffer) {
        profilesLoaded = true;
        return -2;
    }
    StrStoreW fallback;
    defaultProfilesPath(fallback);
    // Trying the same path again would gain nothing. Marking the empty list as loaded keeps the
    // next kLoadOnce lookup from repeating the message.
    if (fallback == profilesPath) {
        profilesLoaded = true;
        return -2;
    }
    StrStoreW question(u"Reset the HTML Tidy profiles path to \"");
    question << fallback << u"\" and try again?";
    if (showMessageDialog(question.view(), u"Vantrel: Reset and Try Again?", kQuestionStyle, u"Reset and try again?") ==
        IDYES) {
        profilesPath = fallback;
        // kNoDefaultOffer limits this to one retry. A kLoadOnce bit in flags does not stop it,
        // because profilesLoaded is still false here. The new path stays in profilesPath even if
        // the retry fails.
        return loadProfiles(flags | kNoDefaultOffer);
    }
    return -2;
}

int32_t TidyConfigClass::findProfile(const char16_t *name)
{
    // The result can be ignored: after a failed load the list is empty and the search ends in -1.
    // An empty name finds no loaded profile either, since loadProfiles replaces empty names.
    loadProfiles(kLoadOnce);
    const std::u16string_view wanted(name ? name : u"");
    for (int32_t i = 0; i < profiles.inarray; ++i)
        if (profiles.items[i] && profiles.items[i]->view() == wanted)
            return i;
    return -1;
}

const char16_t *TidyConfigClass::getProfileString(int32_t number, int kind)
{
    // Loading has to come before the range test, because the list is still empty until the first
    // load.
    loadProfiles(kLoadOnce);
    if (number < 0 || number >= profiles.inarray || !profiles.items[number])
        return nullptr;
    const StrStoreEx &profile = *profiles.items[number];
    switch (kind) {
    case kProfileName: return profile.getString();
    case kProfileArgs:
    case kProfileHintText: {
        // An attribute that was absent reads as an empty text.
        const char16_t *text = profile.getAttachedString(kind == kProfileArgs ? kProfileArguments : kProfileHint);
        return text ? text : u"";
    }
    default: return nullptr;
    }
}

} // namespace vtl
