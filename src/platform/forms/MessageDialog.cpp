/*
 * Turns a message-box style word, texts and optional settings into one DialogRequest, has the
 * installed back end show it and carries the results back. There are separate ways in for option
 * dialogs, input dialogs and plain message boxes, and the first hands over to the second when an
 * input type is set. Custom buttons are added before the standard ones, and the default is settled
 * on the finished list. Each path ends in run, which opens the modal scope, checks the answer and
 * then deals with the focus. Options are written as well as read: texts marked for one use are
 * cleared, and the check box state and the input text return through them.
 */
#include "platform/forms/MessageDialog.h"

#include "platform/forms/FormsBackEnd.h"
#include "platform/forms/WindowUtils.h"

namespace vtl {

namespace {

using R = DialogRequest;

std::u16string textOf(const char16_t *text)
{
    return text ? std::u16string(text) : std::u16string();
}

bool filled(const std::unique_ptr<StrStoreW> &text) noexcept
{
    return text && text->isNotEmpty();
}

// The standard buttons of a style's button code, in the order they are shown.
enum CommonButton : uint32_t { kCbOk = 1, kCbYes = 2, kCbNo = 4, kCbRetry = 8, kCbCancel = 16 };

// Codes 2, 5 and 6 share Retry and Cancel here, while ShowPlainMessageBox gives 2 and 6 their own
// three buttons. An unknown code gives no standard button; if there is no custom one either, the
// dialog counts as a lone OK.
uint32_t commonButtonsOf(uint32_t code) noexcept
{
    switch (code) {
    case 0: return kCbOk;
    case 1: return kCbOk | kCbCancel;
    case 2:
    case 5:
    case 6: return kCbRetry | kCbCancel;
    case 3: return kCbYes | kCbNo | kCbCancel;
    case 4: return kCbYes | kCbNo;
    default: return 0;
    }
}

void addCommonButtons(R &r, uint32_t set)
{
    static constexpr struct {
        uint32_t bit;
        int32_t id;
        const char16_t *caption;
    } kCommon[] = {{kCbOk, IDOK, u"OK"},
                   {kCbYes, IDYES, u"&Yes"},
                   {kCbNo, IDNO, u"&No"},
                   {kCbRetry, IDRETRY, u"&Retry"},
                   {kCbCancel, IDCANCEL, u"Cancel"}};
    // The table sets the order, not the bits' origin: a set of 17 (1 + 16) adds OK and then
    // Cancel.
    for (const auto &b : kCommon)
        if (set & b.bit)
            r.buttons.push_back({b.id, b.caption});
}

// Icon and buttons share the style word: 0x34 holds icon 0x30 and button code 4, a warning with
// Yes and No.
DialogIcon iconOf(uint32_t style) noexcept
{
    switch (style & MB_ICONMASK) {
    case 0x10: return DialogIcon::Error;
    case 0x20: return DialogIcon::Question;
    case 0x30: return DialogIcon::Warning;
    case 0x40: return DialogIcon::Information;
    default: return DialogIcon::None;
    }
}

// A numbering of its own, unlike the style's icon bits; plainMessageText reads the same 2 and 3.
DialogIcon footerIconOf(int32_t icon) noexcept
{
    switch (icon) {
    case 1: return DialogIcon::Information;
    case 2: return DialogIcon::Warning;
    case 3: return DialogIcon::Error;
    default: return DialogIcon::None;
    }
}

// Steps shared by both variants: window, title, heading, content, icon, stay-on-top.
void describe(R &r, Control *owner, const char16_t *text, const char16_t *caption, uint32_t style,
              const char16_t *heading, MessageDialogOptions *options)
{
    r.style = style;
    r.ownerForm = owner ? &owner->form() : nullptr;
    if (options && options->useOwnerWindow)
        r.parentWindow = options->ownerWindow;
    r.icon = iconOf(style);
    r.caption = textOf(caption);
    // The options' heading wins over the argument, and a null argument falls back to the caption.
    // An empty but non-null argument leaves the heading empty.
    if (options && options->headingText.isNotEmpty()) {
        r.heading = options->headingText.toU16();
        // Text and flag are cleared together once copied, so the next dialog with these options
        // uses the argument or the caption again.
        if (options->flags & MessageDialogOptions::kHeadingOnce) {
            options->headingText.clear();
            options->flags &= ~MessageDialogOptions::kHeadingOnce;
        }
    } else {
        r.heading = heading ? std::u16string(heading) : r.caption;
    }
    r.text = textOf(text);
    r.topmost = style & kTopmost;
}

// Custom buttons, default button, footer and details of the record.
void describeExtras(R &r, int32_t &nextId, MessageDialogOptions &o)
{
    if (o.customButtons)
        for (uint32_t i = 0; i < uint32_t(o.customButtons->inarray); ++i) {
            // A missing item still takes an id and gets a button without a caption, so ids keep
            // matching array positions: with ids from 100, item 2 answers 102 whatever item 1
            // holds.
            const StringArrayItem *item = o.customButtons->at(i);
            r.buttons.push_back({nextId++, item ? item->text.toU16() : std::u16string()});
        }
    // Negative means not set, and the record keeps its own -1.
    if (o.defaultButton >= 0)
        r.defaultButton = o.defaultButton;
    if (filled(o.footerText)) {
        r.footer = o.footerText->toU16();
        r.footerIcon = footerIconOf(o.footerIcon);
        // Runs after the text has been copied into the record; clearing first would show an empty
        // footer.
        if (o.flags & MessageDialogOptions::kFooterOnce) {
            o.footerText->clear();
            o.flags &= ~MessageDialogOptions::kFooterOnce;
        }
    }
    if (filled(o.detailsText)) {
        r.details = o.detailsText->toU16();
        // The expand captions matter only with details, so they are read only here.
        r.moreText = filled(o.moreText) ? o.moreText->toU16() : u"More...";
        r.lessText = filled(o.lessText) ? o.lessText->toU16() : u"Less...";
        if (o.flags & MessageDialogOptions::kDetailsOnce) {
            o.detailsText->clear();
            o.flags &= ~MessageDialogOptions::kDetailsOnce;
        }
    }
}

// The standard buttons go after the custom ones; a default that names no button leaves the first
// one the default. Returns the standard buttons.
uint32_t finishButtons(R &r, uint32_t style, uint32_t flags)
{
    uint32_t common = commonButtonsOf(style & MB_TYPEMASK);
    // Cancel is added before OK is removed. Style 0 with both flags goes from 1 to 17 to 16, which
    // leaves just Cancel after the custom buttons.
    if (flags & MessageDialogOptions::kAddCancel)
        common |= kCbCancel;
    if (flags & MessageDialogOptions::kRemoveOk)
        common &= ~kCbOk;
    addCommonButtons(r, common);
    // A default of 0 or -1 matches no button, so the first one is taken: 100 for Save. The empty
    // list is handled apart because front() needs an element.
    if (r.buttons.empty() || !r.hasButton(r.defaultButton))
        r.defaultButton = r.buttons.empty() ? IDOK : r.buttons.front().id;
    return common;
}

int32_t run(R &r, Control *owner)
{
    // Also the result when the modal scope does not open, even for a dialog that has no Cancel
    // button.
    int32_t answer = IDCANCEL;
    {
        // The scope is given the record's address, so the record must outlive it. The inner block
        // ends the scope before the focus is set.
        ModalScope scope(OpenWindow{nullptr, &r, nullptr});
        if (scope.opened()) {
            answer = formsBackEnd().showDialog(r);
            // The back end's reply is not taken on faith: callers get an id the dialog can really
            // answer.
            if (!r.isAnswer(answer))
                answer = r.safeAnswer();
        }
    }
    setFocusIfPossible(owner);
    return answer;
}

} // namespace

void MessageDialogOptions::setOwnerWindow(void *window) noexcept
{
    ownerWindow = window;
    useOwnerWindow = true;
}

void MessageDialogOptions::setFooter(const char16_t *text, uint32_t footerFlags)
{
    if (footerText)
        footerText->setString(text);
    else
        footerText = std::make_unique<StrStoreW>(text);
    // Each call resets the icon to information, so another icon has to be set afterwards, as
    // setStandardFooter does.
    footerIcon = 1;
    // The bits can only switch options on: 1 for one-time use, 2 for links. Passing 0 does not
    // undo an earlier call.
    if (footerFlags & 1)
        flags |= kFooterOnce;
    if (footerFlags & 2)
        flags |= kLinks;
}

// Kinds other than 1 leave the present footer as it is.
void MessageDialogOptions::setStandardFooter(int kind)
{
    if (kind != 1)
        return;
    setFooter(u"Changes will be lost if not saved.", 0);
    footerIcon = 2;
}

int32_t ShowMessageDialog(Control *owner, const char16_t *text, const char16_t *caption, uint32_t style,
                          const char16_t *heading, MessageDialogOptions *options)
{
    if (options && options->inputType != MessageDialogOptions::kNoInput)
        return ShowInputTaskDialog(owner, text, caption, style, heading, *options);
    R r;
    uint32_t flags = 0;
    if (options) {
        MessageDialogOptions &o = *options;
        // One counter serves the fixed buttons and the caller's own: after Save (100) and Don't
        // Save (101) the first caller's button is 102.
        int32_t nextId = 100;
        // The Save and the Reload buttons replace OK, and bring Cancel unless told not to.
        auto fixedButtons = [&](std::initializer_list<DialogButton> buttons, int32_t defaultButton) {
            // Taken by copy because the elements of an initializer_list are const, and the id is
            // filled in here.
            for (DialogButton b : buttons) {
                b.id = nextId++;
                r.buttons.push_back(std::move(b));
            }
            // Replaces the caller's default. It must happen before describeExtras, which copies it
            // to the record.
            o.defaultButton = defaultButton;
            o.flags |= MessageDialogOptions::kRemoveOk;
            if (!(o.flags & MessageDialogOptions::kNoCancel))
                o.flags |= MessageDialogOptions::kAddCancel;
        };
        if (o.flags & MessageDialogOptions::kSaveButtons)
            fixedButtons({{0, u"&Save"}, {0, u"Do&n't Save", true}}, 0);
        if (o.flags & MessageDialogOptions::kReloadButtons) {
            if (o.flags & MessageDialogOptions::kReloadAll)
                fixedButtons({{0, u"&Reload"}, {0, u"Do&n't Reload", true}, {0, u"Reload &All"}}, 100);
            else
                fixedButtons({{0, u"&Reload"}, {0, u"Do&n't Reload", true}}, 100);
        }
        describeExtras(r, nextId, o);
        if (filled(o.verifyText))
            r.verifyText = o.verifyText->toU16();
        // Read this late because the fixed buttons and describeExtras change o.flags; an earlier
        // copy would miss the added Cancel and the removed OK.
        flags = o.flags;
        r.links = flags & MessageDialogOptions::kLinks;
        r.progressBar = flags & MessageDialogOptions::kProgressBar;
        r.commandLinks = flags & MessageDialogOptions::kCommandLinks;
        r.verifyChecked = flags & MessageDialogOptions::kVerifyChecked;
        // Bit 0 of verifyState mirrors the flag, and the other bits are kept.
        if (r.verifyChecked)
            o.verifyState |= 1;
        else
            o.verifyState &= ~1u;
    }
    const uint32_t common = finishButtons(r, style, flags);
    // Cancelling is allowed for OK alone (1), Yes and No (6) or any set with Cancel (16). Esc then
    // answers IDCANCEL even without such a button, since escapeAnswer keeps its default. Save
    // buttons without Cancel on style 0 leave a set of 0, so the user has to choose.
    r.cancelAllowed = common == kCbOk || common == (kCbYes | kCbNo) || (common & kCbCancel);
    describe(r, owner, text, caption, style, heading, options);
    const int32_t answer = run(r, owner);
    // Written back only if the check box was shown; otherwise the caller's state stays as it was
    // before the dialog.
    if (options && !r.verifyText.empty()) {
        if (r.verifyChecked) {
            options->flags |= MessageDialogOptions::kVerifyChecked;
            options->verifyState |= 1;
        } else {
            options->flags &= ~MessageDialogOptions::kVerifyChecked;
            options->verifyState &= ~1u;
        }
    }
    return answer;
}

int32_t ShowInputTaskDialog(Control *owner, const char16_t *text, const char16_t *caption, uint32_t style,
                            const char16_t *heading, MessageDialogOptions &options)
{
    R r;
    r.inputType = options.inputType;
    r.inputText = options.inputText ? options.inputText->toU16() : std::u16string();
    int32_t nextId = 100;
    describeExtras(r, nextId, options);
    finishButtons(r, style, options.flags);
    // Stricter than ShowMessageDialog: a lone OK or Yes and No cannot be cancelled here.
    r.cancelAllowed = r.hasButton(IDCANCEL);
    describe(r, owner, text, caption, style, heading, &options);
    const int32_t answer = run(r, owner);
    // The text comes back whatever the answer, Cancel included, so the caller must look at the
    // answer before using it.
    if (options.inputText)
        *options.inputText = r.inputText;
    else
        options.inputText = std::make_unique<StrStoreW>(std::u16string_view(r.inputText));
    return answer;
}

// Puts the footer into the text, as the plain record gets no footer of its own. Text "Save?" with
// footer "Now" and icon 2 becomes "Save?", a blank line and "WARNING! Now". The options are const,
// so a one-time footer is not used up.
std::u16string plainMessageText(const char16_t *text, const MessageDialogOptions *options)
{
    std::u16string all = textOf(text);
    if (options && filled(options->footerText)) {
        all += u"\n\n";
        if (options->footerIcon == 3)
            all += u"ERROR! ";
        else if (options->footerIcon == 2)
            all += u"WARNING! ";
        all += options->footerText->view();
    }
    return all;
}

int32_t ShowPlainMessageBox(void *parentWindow, const char16_t *text, const char16_t *caption, uint32_t style,
                            const MessageDialogOptions *options)
{
    R r;
    r.plain = true;
    r.style = style;
    r.parentWindow = parentWindow;
    r.caption = textOf(caption);
    r.text = plainMessageText(text, options);
    r.icon = iconOf(style);
    r.topmost = style & kTopmost;
    // The message box's own button sets; Esc answers Cancel where there is one, OK when it stands alone.
    switch (style & MB_TYPEMASK) {
    case 0: addCommonButtons(r, kCbOk); break;
    case 1: addCommonButtons(r, kCbOk | kCbCancel); break;
    case 2: r.buttons = {{IDABORT, u"&Abort"}, {IDRETRY, u"&Retry"}, {IDIGNORE, u"&Ignore"}}; break;
    case 3: addCommonButtons(r, kCbYes | kCbNo | kCbCancel); break;
    case 4: addCommonButtons(r, kCbYes | kCbNo); break;
    case 5: addCommonButtons(r, kCbRetry | kCbCancel); break;
    // Cancel is listed first and so becomes the default below.
    case 6: r.buttons = {{IDCANCEL, u"Cancel"}, {IDTRYAGAIN, u"&Try Again"}, {IDCONTINUE, u"&Continue"}}; break;
    default: addCommonButtons(r, kCbOk); break;
    }
    // Each case above adds at least one button, so front() is valid.
    r.defaultButton = r.buttons.front().id;
    // Abort, Retry and Ignore cannot be cancelled; their safe answer is then the first button,
    // IDABORT.
    r.cancelAllowed = r.hasButton(IDCANCEL) || (style & MB_TYPEMASK) == 0;
    r.escapeAnswer = (style & MB_TYPEMASK) == 0 ? IDOK : IDCANCEL;
    // There is no owner control to pass, so run hands null to setFocusIfPossible.
    return run(r, nullptr);
}

} // namespace vtl
