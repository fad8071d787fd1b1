/*
 * Supplies the engine's fallback answers about CSS and the switch that puts another service in
 * their place. styleSheetService() reads one shared pointer at each call and returns a static base
 * object while that pointer is null, so callers always get a service and need no null test. The
 * base methods ignore their arguments and answer that nothing was found: false, -1, zero flags or
 * empty text.
 */
#include "engine/documents/StyleSheetChecker.h"

#include <atomic>

namespace vtl {

namespace {

constinit std::atomic<const StyleSheetService *> g_service{nullptr};

} // namespace

std::unique_ptr<StyleSheetChecker> StyleSheetService::makeChecker(StyleCheckHost &host) const
{
    (void)host;
    return std::make_unique<StyleSheetChecker>();
}

bool StyleSheetService::isPropertyName(std::u16string_view name, uint32_t options) const
{
    (void)name;
    (void)options;
    return false;
}

int32_t StyleSheetService::findProperty(const StyleSelectorGroup &group, std::u16string_view name) const
{
    (void)group;
    (void)name;
    return -1;
}

uint32_t StyleSheetService::declarationFlags(const StyleObject &declaration) const
{
    (void)declaration;
    return 0;
}

uint32_t StyleSheetService::declarationOptions(const StyleObject &declaration) const
{
    (void)declaration;
    return 0;
}

int32_t StyleSheetService::declarationPropertyId(const StyleObject &declaration) const
{
    (void)declaration;
    return -1;
}

std::u16string_view StyleSheetService::declarationName(const StyleObject &declaration) const
{
    (void)declaration;
    return {};
}

std::u16string_view StyleSheetService::declarationValue(const StyleObject &declaration) const
{
    (void)declaration;
    return {};
}

std::u16string_view StyleSheetService::tokenText(const StyleTokenW &token) const
{
    (void)token;
    return {};
}

// out is left as it was, since this method appends; valueHelpText replaces its output and
// therefore clears it.
uint32_t StyleSheetService::formatInvalidValueMessage(StyleObject &declaration, StrStoreW &out,
                                                      const StyleTokenW &valueToken, uint32_t flags) const
{
    (void)declaration;
    (void)out;
    (void)valueToken;
    (void)flags;
    return 0;
}

void StyleSheetService::valueHelpText(StrStoreW &out, StyleObject &declaration, CssReferenceTable *table,
                                      uint32_t options) const
{
    (void)declaration;
    (void)table;
    (void)options;
    out.clear();
}

const StyleSheetService &styleSheetService() noexcept
{
    static const StyleSheetService none;
    // The acquire load pairs with the release store in setStyleSheetService, so a thread that sees
    // the pointer also sees the service fully built.
    const StyleSheetService *installed = g_service.load(std::memory_order_acquire);
    return installed ? *installed : none;
}

// Only the address is kept: the caller owns the service and must keep it alive while it can still
// be used. Null brings back the base answers.
void setStyleSheetService(const StyleSheetService *service) noexcept
{
    g_service.store(service, std::memory_order_release);
}

} // namespace vtl
