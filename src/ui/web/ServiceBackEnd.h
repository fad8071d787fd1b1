// The back end that shows the engine's windows through the host's window service: it publishes
// the open windows in the page protocol and applies the events the host hands back, on the
// thread that opened them, until the window ends, the user went idle for the service's limit or
// left the page. While it serves, web addresses the engine opens (help) go to the page's browser,
// and so does a text the engine puts on the clipboard.
#pragma once

#include "platform/files/DocumentOpener.h"
#include "platform/forms/FormsBackEnd.h"

#include <nlohmann/json.hpp>
#include <vantrel/vtl.h>

#include <cstdint>

namespace vtl {

class ServiceBackEnd : public FormsBackEnd {
public:
    explicit ServiceBackEnd(const VTLWindowService &service) : service_(service) {}

    int32_t showDialog(DialogRequest &request) override;
    bool canShowForms() const override { return true; }
    void runModal(Form &form) override;
    bool chooseFile(FileDialog &dialog) override;
    // The page copies the text to its browser's clipboard: the engine's own clipboard is no one's.
    void clipboardChanged(std::u16string_view text) override;

private:
    // The next event for the top window, parsed; false when the idle limit passed.
    bool nextEvent(nlohmann::json &event);
    // The open windows; withoutTop leaves out the one that is ending.
    void publish(bool withoutTop = false);
    void done(int32_t status, const char *reason);
    uint32_t idleLimitMs() const noexcept;
    // How long before the idle limit the page warns.
    uint32_t idleWarningMs() const noexcept;
    // Opens the service around the outermost window.
    struct Serving {
        explicit Serving(ServiceBackEnd &backEnd);
        ~Serving();
        ServiceBackEnd &backEnd;
    };

    VTLWindowService service_;
    uint64_t version_ = 0;
    int depth_ = 0;
    // The user left the page: every window still open ends as its Cancel, without waiting.
    bool left_ = false;
    // The idle limit is a minute away (the page warns), or it passed: the windows end as Cancel.
    enum class Idle : uint8_t { No, Warned, Ended };
    Idle idle_ = Idle::No;
    // The last address for the page's browser to open, and how many were asked for.
    std::string openAddress_;
    uint64_t openCount_ = 0;
    // The last text for the page to copy, and how many were given.
    std::string clipboard_;
    uint64_t clipboardCount_ = 0;
    AddressOpener previousOpener_;
};

// Installs the handler of the exports that makes this back end the installed one while the host's
// service is set.
void installWindowServiceHandler() noexcept;

} // namespace vtl
