// The engine's entries into steps that later subsystems fill: the handlers of the HTML
// document's tokens, the style-sheet checker's url() links of style attributes, the
// external checkers and compiled-in checks; also the media-type
// classes. Each body here does what the engine does while that
// subsystem is missing; the subsystem replaces the body.
#include "engine/ValEngineClass.h"

#include "config/CfgStore.h"
#include "config/ConfiguredValidator.h"
#include "config/TagStoreW.h"
#include "engine/HtmlTokenClass.h"
#include "core/CharClass.h"
#include "messages/MsgClass.h"
#include "messages/MsgStoreW.h"
#include "messages/ResultClass.h"
#include "engine/documents/StyleSheetChecker.h"
#include "validators/MediaTypes.h"
#include "validators/TextForms.h"

namespace vtl {

// --- Checkers of document kinds (JSON, robots.txt, cache manifest): nothing is read until they exist; the job goes on to its finish, and the
// result says that no checker read the document.

void ValEngineClass::noCheckerRead()
{
    noCheckerReadDocument = true;
    if (jobArgs.result)
        jobArgs.result->documentChecked = false;
}

// The style-sheet checker collects the url() links of style attributes.
void ValEngineClass::collectUrlLinks(const StrStoreEx &styleValue)
{
    styleChecker().collectUrlLinks(styleValue);
}


// === The HTML document's handlers, in four groups by the subsystem that fills them. Until then
// a handler does the least that keeps a document moving: nothing is reported.

// --- Text, comments, declarations, document end: the steps that come with the external checkers,
// and the style-sheet checker.
void ValEngineClass::runNsgmlsCheck()
{
    if (const auto run = externalCheckerServices().runNsgmlsCheck)
        run(*this);
}

// --- element decision: ValEngineClass_elements.cpp, _contexts.cpp, _endkind.cpp

// An rgb() value is checked as the style-sheet checker checks that function's arguments; any CSS
// colour value is its colour type.
bool ValEngineClass::styleColourTest(const StrStoreW &text, int32_t form)
{
    if (text.isEmpty())
        return false;
    if (form == colourform::kRgbFunction)
        return styleChecker().checkFunctionText(u"rgb", StrStoreEx(text), 0xA20);
    if (form != colourform::kCssColour)
        return false;
    return styleChecker().acceptsValueOfType(48, StrStoreEx(text));
}

// The inline CSS's declared type selectors, classes and ids, and the rule that declares one,
// come from the style-sheet checker.
const VariableStringSet *ValEngineClass::declaredInlineCssNames(int kind) const
{
    return styleChecker().declaredSelectorNames(kind);
}
bool ValEngineClass::declaredInlineCssLocation(int kind, std::u16string_view name, LocationRecord &out) const
{
    return styleChecker().declaredSelectorLocation(kind, name, out);
}

// --- External checkers: those of the table run through it; the others start nothing, so there
// is nothing to import.
ExternalCheckerServices &externalCheckerServices() noexcept
{
    static constinit ExternalCheckerServices services;
    return services;
}

void ValEngineClass::startPhpSyntaxCheck()
{
    if (const auto start = externalCheckerServices().startPhpSyntaxCheck)
        start(*this);
}

void ValEngineClass::importPhpSyntaxMessages()
{
    if (const auto importMessages = externalCheckerServices().importPhpSyntaxMessages)
        importMessages(*this);
}

void ValEngineClass::startJavaScriptLinters()
{
    if (const auto start = externalCheckerServices().startJavaScriptLinters)
        start(*this);
}

void ValEngineClass::importJSHintMessages()
{
    if (const auto importMessages = externalCheckerServices().importJSHintMessages)
        importMessages(*this);
}

void ValEngineClass::importJSLintMessages()
{
    if (const auto importMessages = externalCheckerServices().importJSLintMessages)
        importMessages(*this);
}

void ValEngineClass::startHtmlTidyCheck()
{
    if (const auto start = externalCheckerServices().startHtmlTidyCheck)
        start(*this);
}

void ValEngineClass::importHtmlTidyMessages()
{
    if (const auto importMessages = externalCheckerServices().importHtmlTidyMessages)
        importMessages(*this);
}

// --- The configuration

const QzProgramStore *ValEngineClass::buildProgram(int kind)
{
    if (!cfg || kind < 0 || kind >= CfgStore::kProgramKinds)
        return nullptr;
    return cfg->buildProgram(kind);
}

int32_t ValEngineClass::mediaTypeClass(int32_t id, const StrStoreW &mediaType) const
{
    const std::u16string_view type = mediaType.view();
    const CfgStore *store = jobArgs.config ? jobArgs.config->cfgStore : cfg;
    // The configuration's own lists add types, compared ignoring case.
    const StringArrayStore *javaScriptTypes = store ? store->javaScriptTypeList.get() : nullptr;
    const StringArrayStore *cssTypes = store ? store->cssTypeList.get() : nullptr;
    auto isJavaScript = [&] {
        return isJavaScriptMediaType(type) || (javaScriptTypes && javaScriptTypes->contains(mediaType, 0));
    };
    switch (id) {
    case 21001: return isJavaScript() ? 1 : 0;
    case 21002:
        return cc::equalsNoCase(type, u"text/css") || (cssTypes && cssTypes->contains(mediaType, 0)) ? 1 : 0;
    case 21000: {
        static constexpr std::u16string_view kNotReadable[] = {u"application/", u"audio/", u"image/",
                                                               u"multipart/", u"text/vbscript", u"video/"};
        bool readable = !type.empty();
        for (const std::u16string_view prefix : kNotReadable)
            if (cc::startsWithNoCase(type, prefix))
                readable = false;
        if (!type.empty() && !readable)
            readable = isJavaScript() || cc::containsNoCase(type, u"+xml") || cc::equalsNoCase(type, u"text/xml") ||
                       cc::equalsNoCase(type, u"application/xml") || cc::equalsNoCase(type, u"application/json");
        return readable || isJavaScript() || cc::containsNoCase(type, u"+xml") ? 1 : 0;
    }
    default: return 0;
    }
}

} // namespace vtl
