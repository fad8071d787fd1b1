// Plays a script against the page's HTTP protocol instead of a browser: each line one user action
// on the top window, checked against the state the page server published. An address the windows
// ask the page to open (help) is printed as "open: ADDRESS".
#pragma once

#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>

class OptionsScript {
public:
    // Lines as read from the script file; empty lines and lines starting with "#" are skipped.
    explicit OptionsScript(const std::string &text, std::FILE *out);
    // Plays the lines against the page server at 127.0.0.1:port until it says the windows ended.
    void run(int port, const std::string &token);
    // A step failed, a dialog had no answer or an expectation was not met.
    bool failed() const noexcept { return failed_; }
    // The script has no step left for the windows (it ended or failed) and is closing them; the
    // host should open no new window. Read from the host's thread.
    bool closing() const noexcept { return closing_; }

private:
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
    std::string lastStep_;
    // The version of the state whose dialog was printed last, so that one dialog prints once.
    uint64_t printedVersion_ = 0;
    // How many addresses the windows asked the page to open: each new one is printed.
    uint64_t opened_ = 0;
    bool failed_ = false;
    std::atomic<bool> closing_{false};
    // The form a close was sent to: a form that stays open is closed with its default button.
    std::string closeSentTo_;
};
