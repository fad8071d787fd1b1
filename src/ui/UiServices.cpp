/*
 * Connects the dialog layer to the services that lower layers call through. One static service
 * object makes the options dialog and runs the configuration editor and the spelling setup, and a
 * function pointer gives tool job 12 its window. Until installUiServices has run, job 12 finds no
 * runner here to call.
 */
#include "ui/UiServices.h"

#include "api/OptionsDialogService.h"
#include "platform/forms/FormsBackEnd.h"
#include "platform/forms/WindowUtils.h"
#include "tools/ToolSeams.h"
#include "ui/configeditor/ConfigEditorForm.h"
#include "ui/options/SpellingSetupForm.h"
#include "ui/options/TValOptionsForm.h"
#include "ui/tidy/THTMLTidyForm.h"
#include "ui/web/ServiceBackEnd.h"

namespace vtl {

namespace {

// The form's state bits are handed on as they are.
static_assert(TValOptionsForm::kMsgIdCfgReplaced == OptionsDialog::kMsgIdCfgReplaced);
static_assert(TValOptionsForm::kWriteLinkCheckerCfg == OptionsDialog::kWriteLinkCheckerCfg);

// Wraps the options form, which it owns by value, so that callers work with the OptionsDialog
// interface alone.
class OptionsFormDialog : public OptionsDialog {
public:
    explicit OptionsFormDialog(ConfigClass &config) : form_(config) {}
    int32_t showModal(void *parentWindow) override { return form_.showOptionsFormModal(parentWindow); }
    void bringToFront() override { setFocusIfPossible(&form_.ValidatorOptionsTreeView); }
    uint32_t stateFlags() const override { return form_.stateFlags; }
    void storeAtOk() override { form_.storeAtOk = true; }
    bool storeFailed() const override { return form_.storeFailed; }
    TValOptionsForm &form() noexcept { return form_; }

private:
    TValOptionsForm form_;
};

class OptionsFormService : public OptionsDialogService {
public:
    std::unique_ptr<OptionsDialog> makeOptionsDialog(ConfigClass &config, uint32_t startPage) override
    {
        // Headless, no window can be shown: the export reports that no form was made.
        if (!formsBackEnd().canShowForms())
            return nullptr;
        // The dialog is handed back before it is shown, so the start page is in place when the
        // caller runs showModal.
        auto dialog = std::make_unique<OptionsFormDialog>(config);
        dialog->form().startPage = startPage;
        return dialog;
    }
    int32_t runConfigurationEditor(ConfigClass &config, void *ownerWindow) override
    {
        // The qualifier is needed: inside the class the plain name finds this method first, which
        // would call itself without end.
        return vtl::runConfigurationEditor(config, ownerWindow);
    }
    int32_t runSpellingSetup(SpellingService &checker) override { return vtl::runSpellingSetup(checker); }
};

// Static storage keeps the registered pointer valid after installUiServices returns, and constinit
// rules out any dependence on the order of dynamic initialisation.
constinit OptionsFormService g_optionsFormService;

} // namespace

void installUiServices() noexcept
{
    setOptionsDialogService(&g_optionsFormService);
    installWindowServiceHandler();
    setTidyToolWindowRunner(&runTidyToolWindowJob);
}

} // namespace vtl
