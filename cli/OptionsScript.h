// A window service that plays a script against the page protocol instead of a browser: each line
// one user action on the top window, checked against the state the engine published.
#pragma once

#include <vantrel/vtl.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <deque>
#include <string>

class OptionsScript {
public:
    // Lines as read from the script file; empty lines and lines starting with "#" are skipped.
    explicit OptionsScript(const std::string &text, std::FILE *out);
    VTLWindowService service();
    // A step failed, a dialog had no answer or an expectation was not met.
    bool failed() const noexcept { return failed_; }

private:
    static void publishThunk(void *context, const char *state);
    static const char *nextEventThunk(void *context, uint32_t milliseconds);
    static void eventDoneThunk(void *context, int32_t status, const char *reason);

    // The event for the top window, or a closing one once the script failed or ended.
    nlohmann::json next();
    nlohmann::json formEvent(const nlohmann::json &form, const std::string &line);
    nlohmann::json dialogEvent(const nlohmann::json &dialog);
    nlohmann::json chooserEvent();
    nlohmann::json closing(const nlohmann::json &top);
    void fail(const std::string &why);

    std::deque<std::string> lines_;
    std::FILE *out_;
    nlohmann::json state_;
    std::string event_;
    std::string lastStep_;
    bool failed_ = false;
};
