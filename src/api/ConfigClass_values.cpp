// The flag, integer and string values of a validator handle by identifier.
#include "api/ConfigClass.h"

#include "api/EngineGlobalsClass.h"
#include "options/OptionFlags.h"
#include "options/OptionXml.h"
#include "options/OptionsExport.h"
#include "vantrel/vtl.h"

#include <charconv>

namespace vtl {

namespace {

// Option flag 1004: offline mode.
constexpr uint32_t kOfflineMode = 0x20000;

// Being noreturn, this can end a switch in a function that returns a value, with no return
// statement after it.
[[noreturn]] void badValueId()
{
    throw ValueError{-3, kBadValueIdText};
}

} // namespace

int32_t ConfigClass::getFlag(int32_t id, uint32_t mask)
{
    const int32_t value = flagValue(id, mask);
    // flagValue reports failure through special numbers, which are turned into errors here. The
    // identifier is tested as well, because the same number may be a proper value for another one.
    if (value == kBadProgramFlag && id == VTL_VF_PROGRAM_FLAG)
        throw ValueError{-8, kBadFlagText};
    // A whole word may hold any bit pattern, including the one that means "bad identifier", so
    // that number is an error only for an identifier without a whole word.
    if (value == kBadFlagId && !wholeWord(id))
        badValueId();
    return value;
}

int32_t ConfigClass::setFlag(int32_t id, uint32_t mask, uint32_t value)
{
    // The cases either finish the call or adjust the mask and break; what breaks goes on to the
    // common code below, which writes a whole word or the masked bits.
    switch (id) {
    case VTL_VF_PROGRAM_FLAG: {
        int bit = 0;
        // For program flags the mask names the flag and is not itself the bit to change:
        // programFlagWord finds the word and sets the bit number. A mask of 0 is refused without
        // asking it.
        uint32_t *word = mask ? validator.programFlagWord(mask, bit) : nullptr;
        if (!word)
            throw ValueError{-6, kBadFlagText};
        if (value)
            *word |= 1u << bit;
        else
            *word &= ~(1u << bit);
        return 0;
    }
    case VTL_VF_RESERVED_1036: return 0;
    case VTL_VF_USER_FUNCTION_SECURITY:
    case VTL_VF_USER_FUNCTION_SECURITY_WORD: badValueId(); // read only
    case VTL_VF_SEARCH_ENGINE:
        // A mask of 1 stands for the bits 0x10000 and 0x20000 together, so both are set or cleared
        // in one call. Other masks are used as given.
        if (mask == 1)
            mask = 0x30000;
        break;
    case VTL_VF_LINK_CHECKING2:
        // A mask of 1 clears the whole second flag word, whatever the value is; other masks change
        // their own bits as usual.
        if (mask == 1) {
            linkChecking.flags2 = 0;
            return 0;
        }
        break;
    // This must run before the flags are written below: it compares the present state with the
    // request, so only a real change from offline to online asks for the recheck, and clearing the
    // flag twice asks once.
    case VTL_VF_HTTP:
        // Leaving offline mode: the next link check looks again at the links it left offline.
        if (!value && (mask & kOfflineMode) && !(mask & optflag::kLinkCheckingBitsOfHttp) &&
            (*httpFlags() & kOfflineMode))
            if (EngineGlobalsClass *state = engine())
                state->linkArray.offlineRecheckRequest.fetch_or(1);
        break;
    default: break;
    }
    // These identifiers take the value as the complete new word and ignore the mask, so the caller
    // has to pass the bits it wants to keep as well.
    if (uint32_t *word = wholeWord(id)) {
        *word = value;
        return 0;
    }
    uint32_t *word = maskWord(id, mask);
    if (!word)
        badValueId();
    // Here value only means on or off: mask 0x30000 with value 5 sets both bits, and bits outside
    // the mask keep their state.
    if (value)
        *word |= mask;
    else
        *word &= ~mask;
    return 0;
}

int32_t ConfigClass::getInteger(int32_t id, int32_t &value)
{
    switch (id) {
    case VTL_VI_PROGRAM_COUNT:
    // The result of cfgStoreInteger is not passed on: without a store the call still returns 0 and
    // value keeps what the caller put in it.
    case VTL_VI_CONFIGURATION_OPTIONS: cfgStoreInteger(id, value); break;
    case VTL_VI_HAS_MSGID_CONFIGURATION: value = msgIdCfgSet ? 1 : 0; break;
    case VTL_VI_RESERVED_4014: break;
    default:
        if (!integerValue(id, value))
            badValueId();
    }
    return 0;
}

int32_t ConfigClass::setInteger(int32_t id, int32_t value)
{
    switch (id) {
    case VTL_VI_LINE_LENGTH: validator.lineLength = value; break;
    case VTL_VI_MAXIMUM_ERRORS: validator.maximumErrors = value; break;
    case VTL_VI_MAXIMUM_WARNINGS: validator.maximumWarnings = value; break;
    case VTL_VI_RESERVED_4004: break;
    // The value is handed on as flags to add, not as a replacement for the option word, and has no
    // effect while there is no store.
    case VTL_VI_CONFIGURATION_OPTIONS: addCfgStoreFlags(value); break;
    case VTL_VI_MAX_MISSPELLED_WORDS: validator.maxMisspelledWordsInMessage = value; break;
    case VTL_VI_REDIRECTED_LINKS_TYPE: linkChecking.redirLinksType = value; break;
    case VTL_VI_TIDY_TIMEOUT: tidy.timeout = value; break;
    // This works as a command, and the value is not used. The link list takes its filter arguments
    // from this handle, which is why forgetInEngine drops them before the handle goes.
    case VTL_VI_REBUILD_LINK_CHECK:
        if (EngineGlobalsClass *state = engine())
            state->linkArray.setFilterArgs(this);
        break;
    case VTL_VI_RESPONSE_TIME_FAST: linkChecking.responseTimeFast = value; break;
    case VTL_VI_RESPONSE_TIME_SLOW: linkChecking.responseTimeSlow = value; break;
    default: badValueId();
    }
    return 0;
}

namespace {

// The text field of a string identifier, and whether the setter replaces it.
StrStoreW *textField(ConfigClass &c, int32_t id, bool &settable) noexcept
{
    // The first switch holds the fields that can be read and replaced, the second those that can
    // only be read. The switch an identifier is put in thus decides whether setString accepts it.
    settable = true;
    switch (id) {
    case VTL_VS_CONFIGURATION_FILE: return &c.general.defaultConfigurationFileName;
    case VTL_VS_PROXY_HOST: return &c.http.proxyHost;
    case VTL_VS_PROXY_PORT: return &c.http.proxyPort;
    case VTL_VS_PROXY_USER_NAME: return &c.http.proxyUsername;
    case VTL_VS_PROXY_PASSWORD: return &c.http.proxyPassword;
    case VTL_VS_LOG_FILE: return &c.logging.logFile;
    case VTL_VS_ALTERNATE_CONFIGURATION_FILE: return &c.general.alternateConfigurationFileName;
    case VTL_VS_TIME_FORMAT: return &c.tools.timeFormat;
    case VTL_VS_DATE_FORMAT: return &c.tools.dateFormat;
    case VTL_VS_TIDY_PATH: return &c.tidy.tidyPath;
    case VTL_VS_TIDY_ACTIVE_PROFILE: return &c.tidy.activeProfile;
    case VTL_VS_NSGMLS_PATH: return &c.nsgmls.programPath;
    case VTL_VS_NSGMLS_ACTIVE_PROFILE: return &c.nsgmls.activeProfile;
    case VTL_VS_NSGMLS_ARGUMENTS: return &c.nsgmls.commandArgs;
    case VTL_VS_NSGMLS_PUBTEXT_FOLDER: return &c.nsgmls.pubtextFolder;
    case VTL_VS_PHP_PATH: return &c.php.programPath;
    case VTL_VS_PHP_ARGUMENTS: return &c.php.commandArgs;
    case VTL_VS_JAVASCRIPT_LINT_PATH: return &c.javaScriptLint.programPath;
    case VTL_VS_JAVASCRIPT_LINT_ACTIVE_PROFILE: return &c.javaScriptLint.activeProfile;
    case VTL_VS_JAVASCRIPT_LINT_ARGUMENTS: return &c.javaScriptLint.commandArgs;
    case VTL_VS_REGISTRY_SUBKEY: return &c.registrySubkey;
    case VTL_VS_TIDY_TOOL_ACTIVE_PROFILE: return &c.tidy.toolActiveProfile;
    case VTL_VS_USER_FUNCTIONS_FILE1: return &c.general.userFunctionsFileName1;
    case VTL_VS_USER_FUNCTIONS_FILE2: return &c.general.userFunctionsFileName2;
    case VTL_VS_JSLINT_OPTIONS: return &c.jsLint.commandArgs;
    case VTL_VS_JSHINT_OPTIONS: return &c.jsHint.commandArgs;
    default: break;
    }
    settable = false;
    switch (id) {
    case VTL_VS_OUTPUT_FILE: return &c.general.outputFile;
    case VTL_VS_OUTPUT_VIEWER: return &c.general.outputViewer;
    case VTL_VS_ERRORS_SOUND: return &c.validator.errorsOrWarningsSound;
    case VTL_VS_NO_ERRORS_SOUND: return &c.validator.noErrorsOrWarningsSound;
    case VTL_VS_LINK_CHECKER_CONFIGURATION_FILE: return &c.linkChecking.configFileName;
    case VTL_VS_TIDY_PROFILES_FILE: return &c.tidy.profilesPath;
    case VTL_VS_MSGID_CONFIGURATION_FILE: return &c.general.defaultMsgIdConfigurationFileName;
    // Null means that the identifier has no plain text field; getString and setString then try
    // their own special cases before they refuse it.
    default: return nullptr;
    }
}

} // namespace

const char16_t *ConfigClass::getString(int32_t id)
{
    bool settable = false;
    if (const StrStoreW *field = textField(*this, id, settable))
        return field->getString();
    switch (id) {
    // Reading this string makes the configuration store when there is none, so this getter can
    // change the handle.
    case VTL_VS_CONFIGURATION_STRING1: return cfgStoreString1();
    case VTL_VS_HTTP_TIMEOUT: {
        // The longest 32-bit number, -2147483648, takes 11 characters, so 16 are enough. to_chars
        // writes no closing zero, hence the text is built from its end pointer.
        char buffer[16];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, linkChecking.httpTimeout).ptr;
        std::u16string text(buffer, end);
        // The local text ends with this call, so the caller gets the pointer from the engine's
        // keepWideString instead.
        return engine()->keepWideString(text.c_str());
    }
    case VTL_VS_PHP_ACTIVE_PROFILE: return u"Default";
    case VTL_VS_RESERVED_7112:
    case VTL_VS_RESERVED_7116: return u"";
    default: badValueId();
    }
}

int32_t ConfigClass::setString(int32_t id, const char16_t *text)
{
    bool settable = false;
    StrStoreW *field = textField(*this, id, settable);
    if (field && settable) {
        field->setString(text);
        return 0;
    }
    // A read-only field is refused with the same error as an unknown identifier, although
    // getString answers for it.
    if (field)
        badValueId();
    switch (id) {
    case VTL_VS_HTTP_TIMEOUT: linkChecking.httpTimeout = decimalOrZero(text); return 0;
    // These are accepted without effect, so setting them is no error; the PHP profile goes on
    // reading as "Default".
    case VTL_VS_PHP_ACTIVE_PROFILE:
    case VTL_VS_RESERVED_7110:
    case VTL_VS_RESERVED_7111:
    case VTL_VS_RESERVED_7112:
    case VTL_VS_RESERVED_7116: return 0;
    // The import identifiers are commands: the text names the file whose options are read into
    // this handle. They differ in the flags they pass, and any negative result becomes -1.
    case VTL_VS_IMPORT_OPTIONS:
        return ImportEngineOptionsFile(nullptr, text, this, kImportReloadConfiguration) < 0 ? -1 : 0;
    case VTL_VS_IMPORT_OPTIONS_SILENT: return ImportEngineOptionsFile(nullptr, text, this, kImportSilent) < 0 ? -1 : 0;
    // Of the four imports, only this one passes kImportAllowPrograms; the one for a run below has
    // the same flags without it.
    case VTL_VS_IMPORT_OPTIONS_WITH_PROGRAMS:
        return ImportEngineOptionsFile(nullptr, text, this, kImportSilent | kImportAllowPrograms | kImportAddMsgIdCfg) <
                       0
                   ? -1
                   : 0;
    case VTL_VS_IMPORT_OPTIONS_FOR_RUN:
        return ImportEngineOptionsFile(nullptr, text, this, kImportSilent | kImportAddMsgIdCfg) < 0 ? -1 : 0;
    default: badValueId();
    }
}

} // namespace vtl
