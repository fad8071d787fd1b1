// The program steps of a configuration load: the user-functions files, the interpreter made for
// the load, and the configuration's own load events onConfigLoad and onConfigLoad2.
#include "config/CfgStore.h"

#include "core/ErrorStoreW.h"
#include "language/InterpreterEngine.h"
#include "language/InterpreterW.h"

#include <exception>
#include <memory>

namespace vtl {

namespace {

constexpr int32_t kUndefinedFunctionCode = 99121301;
constexpr unsigned kErrorDialogStyle = 0x10010;

CfgStore::LoadEngineMaker &loadEngineMaker() noexcept
{
    static CfgStore::LoadEngineMaker maker = nullptr;
    return maker;
}

// Loads one user-functions file; false (after the dialog) when it failed.
bool loadUserFunctionsFile(FileStoreW &store, const StrStoreW &path, const char16_t *firstWords)
{
    if (store.loadFile(path.getString(), "rb", 65001, 0) != FileStoreW::kLoadFailed && !store.status().hasError())
        return true;
    StrStoreW text(firstWords);
    StrStoreW reason;
    store.status().getErrorText(reason);
    text << u"\"" << path << u"\":\n\n" << reason;
    showConfigDialog(nullptr, text.view(), u"Vantrel: Error", kErrorDialogStyle, u"User functions will not be used.");
    return false;
}

} // namespace

void CfgStore::setLoadEngineMaker(LoadEngineMaker maker) noexcept
{
    loadEngineMaker() = maker;
}

void CfgStore::loadUserFunctions(const StrStoreW &userFunctions1, const StrStoreW &userFunctions2, int32_t &output)
{
    if (userFunctions1.isNotEmpty()) {
        userFunctionsFile[0] = userFunctions1;
        if (!loadUserFunctionsFile(userFunctions, userFunctions1,
                                   u"An error occurred loading the user functions file "))
            output |= 1;
    }
    if (userFunctions2.isNotEmpty()) {
        userFunctionsFile[1] = userFunctions2;
        FileStoreW second;
        if (!loadUserFunctionsFile(second, userFunctions2, u"An error occurred loading the 2nd user functions file ")) {
            output |= 1;
        } else {
            userFunctions.addText(u"\n\n\n", 0);
            userFunctions.appendLines(second);
        }
    }
}

void CfgStore::runLoadEvents(int32_t handleIndex)
{
    if (!configInterpreter) {
        configInterpreter = std::make_unique<InterpreterW>();
        configInterpreter->loadStoredVariables(1);
    }
    InterpreterW &in = *configInterpreter;
    // Each load is a document of its own to the bound on the programs' time.
    in.startDocumentBudget();
    in.configStore = this;
    in.setUserFunctions(buildProgram(9));

    // The stand-in of this load replaces the last one only after the interpreter moved to it.
    LoadEngineMaker maker = loadEngineMaker();
    std::unique_ptr<InterpreterEngine> previous = std::move(loadEngine);
    loadEngine = maker ? maker(*this, handleIndex) : nullptr;
    in.engine = loadEngine.get();
    in.validatorHandle = handleIndex;
    in.validatorObject = loadEngine ? loadEngine->validatorObject() : nullptr;
    in.loadUserFunctionSecurity(handleIndex);
    previous.reset();

    static constexpr struct {
        const char16_t *name;
        const char16_t *failure;
    } kEvents[] = {
        {u"onConfigLoad",
         u"An error occurred running the onConfigLoad() function for the configuration being loaded:\n\n"},
        {u"onConfigLoad2",
         u"An error occurred running the onConfigLoad2() function for the configuration being loaded:\n\n"},
    };
    for (const auto &event : kEvents) {
        ErrorStoreW error;
        VariableStore result;
        in.programType = progtype::kConfigurationLoad;
        try {
            in.callUserFunction(result, error, StrStoreW(event.name), -1,
                                InterpreterW::kCallQuiet | InterpreterW::kCallNested);
        } catch (const std::exception &e) {
            // An internal fault of an event is reported like its errors; the load goes on.
            StrStoreW text;
            text.appendException(e);
            error.set(0, text);
        }
        if (!error.hasError() || error.code() == kUndefinedFunctionCode)
            continue;
        StrStoreW text(event.failure);
        StrStoreW reason;
        error.getErrorText(reason);
        text << reason;
        showConfigDialog(nullptr, text.view(), u"Vantrel: Error", kErrorDialogStyle, u"Error!");
    }
}

} // namespace vtl
