// The Attribute Values tab of the configuration editor: the attribute values of the configuration
// with the quotation, case and category of the value being configured, and the values that the
// attribute being configured accepts.
#pragma once

#include "ui/configeditor/ConfigEditorPage.h"

namespace vtl {

class AttributeValuesPage : public ConfigEditorPage {
public:
    explicit AttributeValuesPage(ConfigEditorForm &frame);

    // Shows the values of the attribute at a position of the attribute table; -1 the attribute
    // being configured.
    void showValuesOfAttribute(int32_t position);
    // Next and Prev. Attribute: the next ordinary attribute in that direction, wrapping round;
    // nothing changes when the table has none.
    void stepAttribute(int direction);

private:
    void addToAttribute();
    void removeFromAttribute();
    void newValue();
    void deleteValue();
    void categoryChosen();
    void caseClicked();
    void clearValue();
};

} // namespace vtl
