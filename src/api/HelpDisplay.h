// Help and the fixed messages shown for the host: opening documents and URLs (through a
// redirect page when a local link has a fragment), help topics in the online documentation, and
// the texts of the dialogs.
#pragma once

#include "platform/settings/EngineContext.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vtl {

inline constexpr char16_t kProductFullName[] = u"Vantrel Pro";
inline constexpr char16_t kEditionShortWord[] = u"Pro";
// Help topics are pages of the online documentation.
inline constexpr char16_t kDocumentationBase[] = u"https://tessorolabs.example/vantrel/v20/help/";
inline constexpr char16_t kRedirectPageName[] = u"urlredir.html";

// Flags of opening a text, as VTLDisplayHelpW passes them on.
enum : uint32_t {
    kOpenAsFileUrl = 0x1,    // a local path becomes a file: URL first
    kOpenWithBrowser = 0x2,  // with the browser program when one is known
    kOpenKeepFragment = 0x4, // no redirect page: the fragment stays where it is
};

// "configuration_flag_descriptions.htm#flagN" below 600, else "engine_css_flags_node.htm#flagN".
std::u16string configurationFlagTopic(int32_t flag);

// The file: URL of a local path (made absolute first), with the bytes that a URL path cannot
// hold percent-encoded.
std::u16string pathToFileUrl(std::u16string_view path);

// What the redirect page leads to: a URL as it is, a local path as a file: URL; then the
// fragment.
std::u16string redirectTarget(std::u16string_view text, std::u16string_view fragment);

// The lines of the redirect page that leads to target.
std::vector<std::u16string> redirectPageLines(std::u16string_view target);

// Opens a path, URL or document with its program. A text with a fragment (unless
// kOpenKeepFragment) goes through the redirect page "urlredir.html" in the data folder. When
// nothing can open it, the open-failure dialog says so.
void openHelpText(std::u16string_view text, uint32_t flags);

// Shows a help topic (a page with an optional "#" anchor; empty: the start page).
void showHelpTopic(std::u16string_view topic);

// The dialogs of VTLDisplayMessage and the help exports; each returns the answer.
int showMessageIdHelp();
int showAboutDialog();
// True when the user answers Yes.
bool confirmTidyOnOtherDocument();
// The "unsupported argument" dialog of an export ("VTLDisplayMessage", "VTLDisplayHelp",
// "VTLDisplayHelpW").
void showUnsupportedArgument(std::u16string_view exportName);

} // namespace vtl
