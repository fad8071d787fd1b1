/*
 * Holds the single service table and starts its configured sound player.
 */
#include "language/BuiltinServices.h"

#include "core/Utf.h"
#include "platform/process/ProcessRunner.h"

namespace vtl {

BuiltinServices &builtinServices() noexcept
{
    static BuiltinServices services;
    return services;
}

bool playSoundFile(std::u16string_view file, bool wait)
{
    const std::string &player = builtinServices().soundPlayer;
    if (player.empty())
        return false;
    ProcessOptions options;
    options.wait = wait;
    const ProcessResult played = runProcess({player, toUtf8(file)}, options);
    // Without waiting there is no exit code to judge yet, so a successful start is all that can be
    // reported.
    return wait ? played.exited && played.exitCode == 0 : played.started;
}

} // namespace vtl
