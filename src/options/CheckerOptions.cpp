/*
 * Runs the options of five external checkers through one class, steered by a constant CheckerKind
 * row per checker. The constructor stores the row's address before it calls reset, which takes the
 * defaults from it; importXml and exportXml take the element's names from the same row. The row
 * must therefore outlive the object.
 */
#include "options/CheckerOptions.h"

#include "options/OptionXml.h"
#include "platform/xml/QzNodeClassW.h"

namespace vtl {

const CheckerKind kJSHintChecker = {
    u"jshintoptions", u"jshintflags", nullptr, nullptr, false, u"--browser=true --devel=true --esversion=11",
    nullptr,          0xFFFF,
};
// The only row with an older flags name: "jslineflags" is tried when "jslintflags" yields nothing.
const CheckerKind kJSLintChecker = {
    u"jslintoptions", u"jslintflags", u"jslineflags",
    nullptr,          false,          u"--browser=true --devel=true --white=true --this=true --single=true",
    nullptr,          0x3FFF0000,
};
const CheckerKind kJavaScriptLintChecker = {
    u"commandargs",
    u"jsflags",
    nullptr,
    nullptr,
    true,
    u"-nologo -nofilelisting -nocontext -output-format "
    u"\"__FILE__(__LINE__:__COL__):__ERROR_PREFIX__: __ERROR_MSG__\" --process \"%FILE%\"",
    u"Default",
    0x3FFE0000,
};
const CheckerKind kNsgmlsChecker = {
    u"commandargs", u"nsgmlsflags", nullptr, nullptr, true, u"-E20", u"Default", 0x3FFF0000,
};
// The only row with a program key, so importXml and exportXml handle programPath for this checker
// alone.
const CheckerKind kPhpChecker = {
    u"commandargs", u"phpflags", nullptr, u"exepath", false, u"-l -d display_errors=on", nullptr, 0x3FFF0000,
};

void CheckerConfigClass::reset(uint32_t flags)
{
    if (!(flags & kOptionResetBits))
        return;
    commandArgs.setString(kind_->defaultArguments);
    // A row without a default profile leaves activeProfile as it was.
    if (kind_->defaultProfile)
        activeProfile.setString(kind_->defaultProfile);
    this->flags = kind_->defaultFlags;
    timeout = 20;
}

using namespace optionxml;

void CheckerConfigClass::importXml(const QzNodeClassW &element)
{
    // The element may ask to start from the defaults.
    if (has(element, u"resettodefault"))
        reset(2);
    // A path set on this machine wins over the one from the file.
    if (kind_->programKey && programPath.isEmpty())
        readText(element, kind_->programKey, programPath);
    readText(element, kind_->argumentsKey, commandArgs);
    if (kind_->readsProfile)
        readText(element, u"activeprofile", activeProfile);
    // The older name is tried only if the first read reports failure and the row has such a name,
    // so the current spelling wins when both are present.
    if (!readFlags(element, kind_->flagsKey, flags) && kind_->olderFlagsKey)
        readFlags(element, kind_->olderFlagsKey, flags);
    // The limits apply only to a value actually read: 0 becomes 1, 900 becomes 600 and 45 stays
    // 45.
    if (readInt(element, u"timeout", timeout))
        timeout = clampTimeoutSeconds(timeout);
}

void CheckerConfigClass::exportXml(QzNodeClassW &element) const
{
    writeText(element, kind_->argumentsKey, commandArgs);
    if (kind_->programKey)
        writeText(element, kind_->programKey, programPath);
    writeUnsigned(element, kind_->flagsKey, flags);
    writeSigned(element, u"timeout", timeout);
}

} // namespace vtl
