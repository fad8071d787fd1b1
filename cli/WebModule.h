// The page of the engine's windows is served from a module of its own, which the host loads only
// when a command shows windows: the HTTP library and the TLS and compression libraries it brings
// are then loaded and set up by those commands alone, not by every check.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

class OptionsScript;

namespace vtl::host {

// The module's file name, beside the engine's library.
constexpr char kWebModuleFile[] = "libvantrel_web.so";
// The name of the function that gives the module's calls.
constexpr char kWebModuleEntry[] = "vantrelWebModuleCalls";

struct WebModuleCalls {
    // A script of the user's steps for the page (see OptionsScript).
    OptionsScript *(*makeScript)(const std::string &text, std::FILE *out);
    // withWindowServer's work: serves the windows while call() runs.
    bool (*serveWindows)(OptionsScript *script, const std::function<std::string()> &call, bool *pageLeft);
};

} // namespace vtl::host
