#include "options/CheckerOptions.h"

namespace vtl {

void JSHintConfigClass::reset(uint32_t flags)
{
    if (!(flags & kOptionResetBits))
        return;
    options.setString(u"--browser=true --devel=true");
    this->flags = 0xFFFF;
    timeout = 20;
}

void JSLintConfigClass::reset(uint32_t flags)
{
    if (!(flags & kOptionResetBits))
        return;
    options.setString(u"--browser=true --devel=true --white=true --this=true --single=true");
    this->flags = 0x3FFF0000;
    timeout = 20;
}

void JavaScriptLintConfigClass::reset(uint32_t flags)
{
    if (!(flags & kOptionResetBits))
        return;
    commandArgs.setString(u"-nologo -nofilelisting -nocontext -output-format "
                          u"\"__FILE__(__LINE__:__COL__):__ERROR_PREFIX__: __ERROR_MSG__\" --process \"%FILE%\"");
    activeProfile.setString(u"Default");
    this->flags = 0x3FFE0000;
    timeout = 20;
}

void NsgmlsConfigClass::reset(uint32_t flags)
{
    if (!(flags & kOptionResetBits))
        return;
    commandArgs.setString(u"-E20");
    activeProfile.setString(u"Default");
    this->flags = 0x3FFF0000;
    timeout = 20;
}

void PHPConfigClass::reset(uint32_t flags)
{
    if (!(flags & kOptionResetBits))
        return;
    commandArgs.setString(u"-l -d display_errors=on");
    this->flags = 0x3FFF0000;
    timeout = 20;
}

} // namespace vtl
