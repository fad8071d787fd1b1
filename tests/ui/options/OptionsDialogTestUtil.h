// Driving the options dialog of a validator with a scripted user.
#pragma once

#include "platform/forms/FormsBackEnd.h"
#include "platform/forms/ScriptedBackEnd.h"
#include "platform/forms/WindowUtils.h"
#include "ui/options/TValOptionsForm.h"
#include "vantrel/vtl.h"

#include <gtest/gtest.h>

#include <string>

namespace vtl::test {

// Runs the dialog through the export with the script; the script must run as written.
inline int32_t openOptionsDialog(int32_t validator, ScriptedBackEnd &script, uint32_t flags = 0, void *window = nullptr)
{
    FormsBackEndScope scope(script);
    const int32_t result = VTLOpenValidatorOptions(window, validator, flags);
    EXPECT_EQ(script.problems(), "");
    return result;
}

// Selects the node of that text in the options tree.
inline ScriptedBackEnd::Action choose(std::u16string node)
{
    return [node](Form &top) {
        auto &form = dynamic_cast<TValOptionsForm &>(top);
        TreeNode *found = findTreeNodeByText(&form.ValidatorOptionsTreeView, node, kExactText);
        if (!found)
            return false;
        form.ValidatorOptionsTreeView.setSelected(found);
        return true;
    };
}

} // namespace vtl::test
