// The Categories and Entities tabs of the configuration editor: the categories with the set of
// active ones and the clean-up of the configuration; the character entities with their
// categories beside the entity names of HTML 4.01.
#pragma once

#include "ui/configeditor/ConfigEditorPage.h"

namespace vtl {

class CategoriesPage : public ConfigEditorPage {
public:
    explicit CategoriesPage(ConfigEditorForm &frame);

private:
    void fillActiveList();
    void activate();
    void deactivate();
    void newCategory();
    void deleteCategory();
};

class EntitiesPage : public ConfigEditorPage {
public:
    explicit EntitiesPage(ConfigEditorForm &frame);

private:
    void newEntity();
    void deleteEntity();
    void categoryChosen();
    // The category of the entity selected in the list, or none.
    void showCategory();
};

} // namespace vtl
