/*
 * Turns queries on the configuration store into message boxes for the user. For tag names the
 * store shows its own findings, one report after another; for attributes and attribute values the
 * findings are gathered into one text, part by part, and shown together at the end. The ID lists
 * that the store fills are turned into readable names on the way. The table size check stands
 * apart from the reports: it compares two numbers and speaks up only when it refuses.
 */
#include "ui/configeditor/ConfigAnalyses.h"

#include "config/CfgStore.h"
#include "core/IntStoreW.h"
#include "core/StrStoreW.h"
#include "platform/forms/Notifier.h"
#include "platform/forms/MessageDialog.h"

namespace vtl {

namespace {

// A report whose caption is also its heading.
void showReport(void *owner, const StrStoreW &text, const char16_t *caption)
{
    MessageDialogOptions options;
    options.setOwnerWindow(owner);
    ShowMessageDialog(nullptr, text.getString(), caption, kInformationStyle, nullptr, &options);
}

// Item labels joined as the attribute reports join them.
StrStoreW nameList(const CfgStore &store, int table, const IntStoreW &ids)
{
    // The ids belong to the given table, so a caller must pass the table the list was collected
    // for: tag names for elements, attributes for groups.
    StrStoreW names;
    store.formatItemNameList(names, table, ids, 1);
    return names;
}

} // namespace

void analyzeTagNames(void *owner, CfgStore &store)
{
    store.showUndefinedCategoryItems(owner, CfgStore::kTagNames, u"Tag Names With Undefined Categories",
                                     u"GOOD: All tag names have been assigned to a category.");
    store.showItemsWithEmptyList(owner, CfgStore::kTagNames, 0, u"Tag Names With No Specified Valid Range",
                                 u"GOOD: All tag names have a specified valid range.");
    store.showItemsWithEmptyList(owner, CfgStore::kTagNames, 2, u"Tag Names With No Attributes",
                                 u"GOOD: All tag names have at least one attribute.");
}

// Builds up to three parts: attributes that nothing uses, the places where the chosen attribute is
// used, and undefined categories. The middle part is left out when no attribute is chosen.
void analyzeAttributes(void *owner, CfgStore &store, int32_t attributeId)
{
    StrStoreW text;
    IntStoreW ids;
    store.findUnassignedAttributes(ids);
    if (ids.count())
        text << u"CHECK: Attributes not assigned to any element: " << nameList(store, CfgStore::kAttributes, ids);
    else
        text << u"GOOD: All attributes have been assigned to at least one element.";
    text << u"\n\n";
    // An id of 0 or more is not enough: the store must still have a position for it, or there
    // would be no label to report.
    if (attributeId >= 0 && store.positionOf(CfgStore::kAttributes, CfgStore::kById, attributeId) >= 0) {
        StrStoreW label;
        store.getItemLabel(label, CfgStore::kAttributes, CfgStore::kById, attributeId);
        IntStoreW tags, groups;
        store.collectTagsWithAttribute(attributeId, tags);
        store.collectGroupsWithAttribute(attributeId, groups);
        text << u"INFO: " << label << u" is ";
        if (tags.count())
            text << u"assigned to elements: " << nameList(store, CfgStore::kTagNames, tags);
        else
            text << u"not directly assigned to any elements.";
        text << u"\n\nINFO: " << label << u" is ";
        if (groups.count())
            text << u"assigned to attribute groups: " << nameList(store, CfgStore::kAttributes, groups);
        else
            text << u"not assigned to any attribute groups.";
        // Said only when both lists are empty; an attribute reached through a group alone counts
        // as assigned.
        if (!tags.count() && !groups.count())
            text << u"\n\nCHECK: " << label << u" is not assigned to any element or group.";
        text << u"\n\n";
    }
    store.checkUndefinedCategories(text, CfgStore::kAttributes);
    showReport(owner, text, u"Attribute Analysis Results");
}

void analyzeAttributeValues(void *owner, CfgStore &store)
{
    StrStoreW text;
    IntStoreW ids;
    store.findUnassignedAttributeValues(ids);
    if (ids.count())
        text << u"CHECK: Attribute values not assigned to any attribute: "
             << nameList(store, CfgStore::kAttributeValues, ids);
    else
        text << u"GOOD: All attribute values have been assigned to at least one attribute.";
    text << u"\n\n";
    store.checkUndefinedCategories(text, CfgStore::kAttributeValues);
    showReport(owner, text, u"Attribute Value Analysis Results");
}

// The count is taken before the new item is added, so it must be below the limit: with a limit of
// 9999, a count of 9998 passes and 9999 is refused.
bool checkTableLimit(void *owner, int32_t count, int32_t limit)
{
    if (count < limit)
        return true;
    MessageDialogOptions options;
    options.setOwnerWindow(owner);
    StrStoreW text(u"There is a limit of ");
    text << static_cast<int>(limit) << u" entries.";
    ShowMessageDialog(nullptr, text.getString(), u"Vantrel: Limit Reached", kErrorStyle, u"Limit reached.", &options);
    return false;
}

} // namespace vtl
