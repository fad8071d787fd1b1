// The finding about an invalid CSS property value, which the configuration's
// onCSSInvalidValueMessage event may reword, retype or cancel through the oicvm_ variables.
#include "engine/ValEngineClass.h"

#include "config/CfgStore.h"
#include "engine/base/MsgPost.h"
#include "engine/documents/StyleSheetChecker.h"
#include "language/InterpreterW.h"

namespace vtl {

namespace {

constexpr int32_t kBadPropertyValueCategory = 64;
// Callers set these two bits in the flags argument: the first asks for text built from the
// offending token, the second is handed on to the text builder.
constexpr uint32_t kFromValueToken = 0x1;
constexpr uint32_t kTextBuilderFlag = 0x2;
// Tested in the result of formatInvalidValueMessage; when set, nothing more is appended to the
// text.
constexpr uint32_t kTextComplete = 0x1;
constexpr uint32_t kDefaultOptions = postbits::kCondition | postbits::kCssFinding;
// Help-text modes: the syntax part, the full text with and without extended messages.
constexpr int kSyntaxHelp = 2;
constexpr int kExtendedHelp = 16;
constexpr int kPlainHelp = 80;
constexpr int kHookMode = 1;

} // namespace

// --- The style-sheet checker's side

bool ValEngineClass::checkVarAndEnv(StyleObject &declaration)
{
    return styleChecker().checkVarAndEnv(declaration);
}

uint32_t ValEngineClass::formatInvalidValueMessage(StyleObject &declaration, StrStoreW &out,
                                                   const StyleTokenW &valueToken, uint32_t flags)
{
    return styleSheetService().formatInvalidValueMessage(declaration, out, valueToken, flags);
}

// Without a configuration the service gets a null CSS reference. The mode is one of the help-text
// constants above.
void ValEngineClass::getValueHelpText(StrStoreW &out, const StyleObject &declaration, int mode)
{
    // The declarations are the checker's own objects; the help runs the value suggestion, which
    // reads their tokens.
    styleSheetService().valueHelpText(out, const_cast<StyleObject &>(declaration), cfg ? &cfg->cssReference() : nullptr,
                                      static_cast<uint32_t>(mode));
}

std::u16string_view ValEngineClass::declarationPropertyName(const StyleObject &declaration) const
{
    return styleSheetService().declarationName(declaration);
}

std::u16string_view ValEngineClass::declarationValueText(const StyleObject &declaration) const
{
    return styleSheetService().declarationValue(declaration);
}

std::u16string_view ValEngineClass::styleTokenText(const StyleTokenW &token) const
{
    return styleSheetService().tokenText(token);
}

// --- The finding

void ValEngineClass::printCSSInvalidValueMessage(const LocationRecord *location, StyleObject *declaration,
                                                 int32_t msgId, const char16_t *text, const StyleTokenW *valueToken,
                                                 uint32_t flags)
{
    // Both early returns come before any text is built or the hook is run, so a suppressed finding
    // has no side effects on the oicvm_ variables.
    if (docKind == dockind::kExtractLinks)
        return;
    if (declaration && checkVarAndEnv(*declaration))
        return;

    // The text comes from the first source that applies: the caller's text, then the value token,
    // then the declaration's help. If none applies, it stays empty.
    StrStoreW message(StrStoreW::Capacity{512});
    if (text) {
        message = text;
    } else if (valueToken && (flags & kFromValueToken)) {
        // Only the builder bit is passed on: flags 0x3 reach the formatter as 0x2, flags 0x1 as 0.
        // Without a declaration the result is 0, so the text counts as incomplete.
        const uint32_t built =
            declaration ? formatInvalidValueMessage(*declaration, message, *valueToken, flags & kTextBuilderFlag) : 0;
        const StrStoreW value(styleTokenText(*valueToken));
        // The order matters, because the hint is tried only on incomplete text, and the syntax
        // help is added only when the hint reports false.
        if (!(built & kTextComplete) && !addMissingSemicolonHint(message, value.getString())) {
            StrStoreW syntax;
            if (declaration)
                getValueHelpText(syntax, *declaration, kSyntaxHelp);
            message << u' ' << syntax;
        }
    } else if (declaration) {
        getValueHelpText(message, *declaration, extendedMessages() ? kExtendedHelp : kPlainHelp);
    }
    // Lower ids collapse to -1, so -7 becomes -1 while -1 and 0 pass unchanged. This precedes the
    // branch below, so the direct post and the hook see the same id.
    if (msgId < -1)
        msgId = -1;

    const int32_t function = findUserFunction(u"onCSSInvalidValueMessage");
    StrStoreW category;
    getCategoryName(category, kBadPropertyValueCategory);
    // A negative index means the configuration defines no such function, and the finding is posted
    // with its defaults.
    if (function < 0) {
        postMessage(&programError, kDefaultOptions, msgId, findingtype::kError, category.view(), message, location);
        return;
    }

    const std::u16string_view property = declaration ? declarationPropertyName(*declaration) : std::u16string_view();
    const std::u16string_view value = declaration ? declarationValueText(*declaration) : std::u16string_view();
    // All variables are written before each run, so the hook can't see values left by an earlier
    // finding. A null declaration gives empty strings.
    findOrAddVariable(u"oicvm_property")->setString(property);
    findOrAddVariable(u"oicvm_value")->setString(value);
    // Message and category are moved from here and must not be read until textOf refills them
    // after the hook.
    findOrAddVariable(u"oicvm_msgtext")->asString() = std::move(message);
    findOrAddVariable(u"oicvm_msgcat")->asString() = std::move(category);
    findOrAddVariable(u"oicvm_msgflags")->setInt(static_cast<int32_t>(kDefaultOptions));
    findOrAddVariable(u"oicvm_msgid")->setInt(msgId);
    findOrAddVariable(u"oicvm_msgtype")->setInt(static_cast<int32_t>(findingtype::kError));

    runUserFunction(&programError, StrStoreW(u"onCSSInvalidValueMessage"), function, kHookMode);

    // A variable that is missing or no longer a string yields empty text, not the original
    // wording: a hook that stores a number in oicvm_msgtext gets an empty message.
    auto textOf = [this](std::u16string_view name, StrStoreW &out) {
        const VariableStore *v = findVariable(name);
        if (v && v->isString() && v->stringSlot())
            out = *v->stringSlot();
        else
            out.clear();
    };
    textOf(u"oicvm_msgtext", message);
    textOf(u"oicvm_msgcat", category);
    const VariableStore *options = findVariable(u"oicvm_msgflags");
    // A missing variable reads as all bits set, so the condition test below still passes.
    const uint32_t postOptions = options ? static_cast<uint32_t>(options->readInt()) : 0xFFFFFFFFu;
    if (const VariableStore *id = findVariable(u"oicvm_msgid"))
        msgId = id->readInt();
    const VariableStore *type = findVariable(u"oicvm_msgtype");
    const uint32_t typeBits = type ? static_cast<uint32_t>(type->readInt()) : findingtype::kError;
    // The hook cancels the finding by clearing the condition bit, for example by setting
    // oicvm_msgflags to 0.
    if (postOptions & postbits::kCondition)
        postMessage(&programError, postOptions, msgId, typeBits, category.view(), message, location);
}

} // namespace vtl
