#include "options/CheckerOptions.h"

#include "options/OptionXml.h"
#include "platform/QzNodeClassW.h"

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

using namespace optionxml;

namespace {

// Groups whose element may ask to start from the defaults.
template <class Group>
void resetWhenAsked(Group &group, const QzNodeClassW &element)
{
    if (has(element, u"resettodefault"))
        group.reset(2);
}

} // namespace

void JSHintConfigClass::importXml(const QzNodeClassW &element)
{
    resetWhenAsked(*this, element);
    readText(element, u"jshintoptions", options);
    readFlags(element, u"jshintflags", flags);
    readInt(element, u"timeout", timeout);
}

void JSHintConfigClass::exportXml(QzNodeClassW &element) const
{
    writeText(element, u"jshintoptions", options);
    writeUnsigned(element, u"jshintflags", flags);
    writeSigned(element, u"timeout", timeout);
}

void JSLintConfigClass::importXml(const QzNodeClassW &element)
{
    resetWhenAsked(*this, element);
    readText(element, u"jslintoptions", options);
    // An older spelling of the flags, read only when the right one is not there.
    if (!readFlags(element, u"jslintflags", flags))
        readFlags(element, u"jslineflags", flags);
    readInt(element, u"timeout", timeout);
}

void JSLintConfigClass::exportXml(QzNodeClassW &element) const
{
    writeText(element, u"jslintoptions", options);
    writeUnsigned(element, u"jslintflags", flags);
    writeSigned(element, u"timeout", timeout);
}

void JavaScriptLintConfigClass::importXml(const QzNodeClassW &element)
{
    resetWhenAsked(*this, element);
    readText(element, u"commandargs", commandArgs);
    readText(element, u"activeprofile", activeProfile);
    readFlags(element, u"jsflags", flags);
    readInt(element, u"timeout", timeout);
}

void JavaScriptLintConfigClass::exportXml(QzNodeClassW &element) const
{
    writeText(element, u"commandargs", commandArgs);
    writeUnsigned(element, u"jsflags", flags);
    writeSigned(element, u"timeout", timeout);
}

void NsgmlsConfigClass::importXml(const QzNodeClassW &element)
{
    resetWhenAsked(*this, element);
    readText(element, u"commandargs", commandArgs);
    readFlags(element, u"nsgmlsflags", flags);
    readInt(element, u"timeout", timeout);
    readText(element, u"activeprofile", activeProfile);
}

void NsgmlsConfigClass::exportXml(QzNodeClassW &element) const
{
    writeText(element, u"commandargs", commandArgs);
    writeUnsigned(element, u"nsgmlsflags", flags);
    writeSigned(element, u"timeout", timeout);
}

void PHPConfigClass::importXml(const QzNodeClassW &element)
{
    resetWhenAsked(*this, element);
    // A path set on this machine wins over the one from the file.
    if (phpPath.isEmpty())
        readText(element, u"exepath", phpPath);
    readText(element, u"commandargs", commandArgs);
    readFlags(element, u"phpflags", flags);
    readInt(element, u"timeout", timeout);
}

void PHPConfigClass::exportXml(QzNodeClassW &element) const
{
    writeText(element, u"commandargs", commandArgs);
    writeText(element, u"exepath", phpPath);
    writeUnsigned(element, u"phpflags", flags);
    writeSigned(element, u"timeout", timeout);
}

} // namespace vtl
