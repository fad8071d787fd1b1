// The shared message dialog: every message, question and error of the engine. The arguments are
// those of a message box (text, caption, MessageBoxW style word) plus a heading and an optional
// record that asks for more: footer, details, Save and Reload buttons, further buttons, a
// verification check box, links and an input field. The call resolves them into a DialogRequest
// and shows it through the installed back end.
#pragma once

#include "core/StrStoreW.h"
#include "core/StringArrayStore.h"
#include "platform/forms/FormsBackEnd.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vtl {

class Control;

// Built by the caller (usually on the stack), passed, destroyed. The dialog writes back: flags
// gains 0x10 and maybe 0x8 and loses 0x20, 0x40 and 0x80 as their texts are used, 0x100 follows
// the verification box; defaultButton becomes 0 or 100 with the Save or Reload buttons;
// verifyState bit 0 follows the box; inputText receives the field's text.
struct MessageDialogOptions {
    static constexpr uint32_t kLinks = 0x1;
    static constexpr uint32_t kProgressBar = 0x2;
    static constexpr uint32_t kCommandLinks = 0x4;
    static constexpr uint32_t kAddCancel = 0x8;
    static constexpr uint32_t kRemoveOk = 0x10;
    static constexpr uint32_t kHeadingOnce = 0x20;
    static constexpr uint32_t kFooterOnce = 0x40;
    static constexpr uint32_t kDetailsOnce = 0x80;
    static constexpr uint32_t kVerifyChecked = 0x100;
    static constexpr uint32_t kSaveButtons = 0x200;
    static constexpr uint32_t kNoCancel = 0x400;
    static constexpr uint32_t kReloadButtons = 0x800;
    static constexpr uint32_t kReloadAll = 0x1000;
    // inputType values, numbered as the toolkit's input kinds.
    static constexpr uint8_t kInputEdit = 0, kInputMemo = 1, kInputPassword = 8, kNoInput = DialogRequest::kNoInput;

    StrStoreW headingText;               // used instead of the heading argument when not empty
    std::unique_ptr<StrStoreW> moreText; // details button captions; empty: "More..." / "Less..."
    std::unique_ptr<StrStoreW> lessText;
    std::unique_ptr<StrStoreW> detailsText;
    std::unique_ptr<StrStoreW> footerText;
    std::unique_ptr<StrStoreW> inputText;
    std::unique_ptr<StringArrayStore> customButtons; // further buttons, ids 100 upward after Save/Reload
    uint32_t flags = kLinks;
    int32_t defaultButton = -1; // negative: leave the default alone
    int32_t footerIcon = 0;     // 1 information, 2 warning, 3 error
    uint32_t verifyState = 0;
    uint8_t inputType = kNoInput;
    std::unique_ptr<StrStoreW> verifyText;
    void *ownerWindow = nullptr;
    bool useOwnerWindow = false;

    void setOwnerWindow(void *window) noexcept;
    // The footer with the information icon; footerFlags 1: show it once (0x40), 2: links (0x1).
    void setFooter(const char16_t *text, uint32_t footerFlags);
    // Kind 1: "Changes will be lost if not saved." with the warning icon; others change nothing.
    void setStandardFooter(int kind);
};

// Shows the dialog modally over owner (may be null) and returns the id of the button that closed
// it: 1 OK, 2 Cancel (also Esc where allowed), 4 Retry, 6 Yes, 7 No, 100 upward the custom
// buttons. Null text: empty; null heading: the caption. A record with an input field goes to
// ShowInputTaskDialog.
int32_t ShowMessageDialog(Control *owner, const char16_t *text, const char16_t *caption, uint32_t style,
                          const char16_t *heading, MessageDialogOptions *options);
// The same with the record's input field; inputText receives the field's text whatever the answer.
int32_t ShowInputTaskDialog(Control *owner, const char16_t *text, const char16_t *caption, uint32_t style,
                            const char16_t *heading, MessageDialogOptions &options);
// A plain message box: the text, then the record's footer after "\n\n" ("ERROR! " before it for
// footer icon 3, "WARNING! " for 2); heading, details, buttons and input are not shown.
int32_t ShowPlainMessageBox(void *parentWindow, const char16_t *text, const char16_t *caption, uint32_t style,
                            const MessageDialogOptions *options);
// The text ShowPlainMessageBox shows.
std::u16string plainMessageText(const char16_t *text, const MessageDialogOptions *options);

} // namespace vtl
