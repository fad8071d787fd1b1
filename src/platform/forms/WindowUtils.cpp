/*
 * Collects the small services the engine's forms lean on. Placement makes a round trip:
 * saveFormPlacement merges a form's state into a stored text, and restoreFormPlacement reads it
 * back, with fitPositionToDesktop correcting the position on the way. The tree functions share one
 * text search, and the waiting code repeatedly runs processPendingMessages so that the user
 * interface stays alive. The functions keep no state of their own; results go into the caller's
 * objects or the return value.
 */
#include "platform/forms/WindowUtils.h"

#include "core/Exception.h"
#include "core/IntListText.h"
#include "core/IntStoreW.h"
#include "core/StrStoreEx.h"
#include "platform/settings/EngineContext.h"
#include "platform/forms/FormsBackEnd.h"

#include <algorithm>

namespace vtl {

namespace {

// Letters a to z lie 32 above their capitals, so 'a' (97) becomes 'A' (65). Other characters,
// accented letters included, pass unchanged.
char16_t upperAscii(char16_t c) noexcept
{
    return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
}

bool equalsFoldingAsciiLetters(std::u16string_view a, std::u16string_view b) noexcept
{
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char16_t x, char16_t y) { return upperAscii(x) == upperAscii(y); });
}

} // namespace

// An empty control text gives the default, since the row with the empty text ends the loop before
// it is compared.
int32_t getTableValueForControlText(const Control *control, const TextValueRow *table, int32_t defaultValue)
{
    if (!control || !table)
        return defaultValue;
    const std::u16string text = control->text();
    for (const TextValueRow *row = table; row->text[0]; ++row)
        if (text == row->text)
            return row->value;
    return defaultValue;
}

const char16_t *getTableTextForValue(const TextValueRow *table, int32_t value)
{
    for (const TextValueRow *row = table; table && row->text[0]; ++row)
        if (row->value == value)
            return row->text;
    return nullptr;
}

void fillComboBoxFromTable(ComboBox *combo, const TextValueRow *table, int32_t value, int32_t fallback)
{
    if (!combo)
        return;
    combo->clear();
    // A negative value stands for "not set" here, so a row with a negative value can be selected
    // only through the fallback.
    const int32_t key = value < 0 ? fallback : value;
    for (const TextValueRow *row = table; table && row->text[0]; ++row) {
        combo->items.emplace_back(row->text);
        if (row->value == key)
            combo->setItemIndex(int32_t(combo->items.size()) - 1);
    }
}

// Starts from the values already in the text and overwrites single positions, which is how a kept
// position and extra values survive. From an empty list, a minimized form at 96 pixels per inch
// gives "1,6,-1,-1,-1,-1,0,96,".
bool saveFormPlacement(StrStoreW &text, const Form *form, uint32_t flags)
{
    if (!form)
        return false;
    IntStoreW values;
    // A text that fails keeps the values read before the fault.
    parseIntListText(text, values);
    // Pads with -1 up to the position, so a value can be written even when earlier ones were not.
    auto put = [&values](int position, int32_t value) {
        while (int(values.count()) <= position)
            values.add(-1, nullptr);
        values[position] = value;
    };
    switch (form->windowState()) {
    case WindowState::Maximized: {
        // The stored rectangle is the one the form returns to, not the maximized one, so that
        // leaving the maximized state after a restore gives a sensible window.
        const Bounds normal = form->normalBounds();
        put(0, normal.left), put(1, normal.top), put(2, normal.width), put(3, normal.height);
        put(4, 1);
        break;
    }
    case WindowState::Normal:
        if (!(flags & kKeepStoredPosition))
            put(0, form->bounds.left), put(1, form->bounds.top);
        put(2, form->bounds.width), put(3, form->bounds.height);
        put(4, 0);
        break;
    // A minimized form's bounds say nothing useful, so the stored rectangle is left as it was.
    case WindowState::Minimized: put(4, 0); break;
    }
    put(5, form->pixelsPerInch);
    StrStoreEx written;
    written.setIntListText(values);
    text = written;
    return true;
}

// Needs at least the four rectangle values; with fewer the form is not touched. A text of exactly
// four counts as not maximized.
bool applyFormPlacementText(const StrStoreW &text, Form *form)
{
    if (!form)
        return false;
    IntStoreW v;
    const int count = parseIntListText(text, v);
    if (count < 4)
        return false;
    int32_t left = v[0], top = v[1];
    const int32_t width = v[2] < 0 ? form->bounds.width : v[2];
    const int32_t height = v[3] < 0 ? form->bounds.height : v[3];
    // The sizes are settled first because the fit uses them to pull a form back from the right or
    // bottom edge.
    fitPositionToDesktop(left, top, width, height);
    form->setBounds(left, top, width, height);
    if (count >= 5 && (v[4] & 1)) {
        // The normal rectangle keeps the stored position, not the fitted one.
        form->setNormalBounds({v[0], v[1], std::max(v[2], 0), std::max(v[3], 0)});
        form->setWindowState(WindowState::Maximized);
    }
    return true;
}

bool restoreFormPlacement(const StrStoreW &text, Form *form)
{
    if (!form)
        return false;
    if (applyFormPlacementText(text, form))
        return true;
    // Only the centring mode is set here; the form's bounds stay as they are.
    form->position = form->owner() ? FormPosition::OwnerFormCenter : FormPosition::MainFormCenter;
    return false;
}

void setFormBoundsOnDesktop(Form *form, std::optional<int32_t> left, std::optional<int32_t> top,
                            std::optional<int32_t> width, std::optional<int32_t> height)
{
    if (!form)
        return;
    const Bounds &b = form->bounds;
    // b refers to the form's live bounds, so the values are copied out before setBounds changes
    // them.
    int32_t l = left.value_or(b.left), t = top.value_or(b.top);
    const int32_t w = width && *width >= 0 ? *width : b.width;
    const int32_t h = height && *height >= 0 ? *height : b.height;
    fitPositionToDesktop(l, t, w, h);
    form->setBounds(l, t, w, h);
}

// On a desktop ending at 1080, a form of height 300 at top 1040 is past the limit of 1030 and
// moves to 780. At top 1000 it stays, although its lower part hangs over the edge.
bool fitPositionToDesktop(int32_t &left, int32_t &top, int32_t width, int32_t height)
{
    const Rect desktop = screenInfo().desktop;
    bool changed = false;
    if (top < desktop.top)
        top = desktop.top, changed = true;
    else if (top >= desktop.bottom - 50)
        top = desktop.bottom - height, changed = true;
    if (left < desktop.left)
        left = desktop.left, changed = true;
    else if (left >= desktop.right - 50)
        left = desktop.right - width, changed = true;
    return changed;
}

void keepFormOnDesktop(Form *form)
{
    if (!form)
        return;
    // Works on the form's bounds in place, without going through setBounds.
    Bounds &b = form->bounds;
    fitPositionToDesktop(b.left, b.top, b.width, b.height);
}

void setOpenDialogFileName(FileDialog *dialog, const StrStoreW &path, uint32_t flags)
{
    if (!dialog || dialog->kind == FileDialog::Kind::Folder)
        return;
    // An empty path clears both fields, even with kNoFileName; otherwise that flag leaves the
    // earlier file name standing.
    if (path.isEmpty()) {
        dialog->fileName.clear();
        dialog->initialDir.clear();
        return;
    }
    StrStoreW working(path);
    if (flags & kCutAtSemicolon)
        working.truncateAtChar(u';');
    // whole is a view into working, so the file name must be taken before removeLastPathSegment
    // alters the text. For "/a/b.txt" it is "b.txt"; a path without a slash is used whole.
    const std::u16string_view whole = working.view();
    if (!(flags & kNoFileName)) {
        const size_t slash = whole.rfind(u'/');
        dialog->fileName = whole.substr(slash == std::u16string_view::npos ? 0 : slash + 1);
    }
    working.removeLastPathSegment(2);
    dialog->initialDir = working.view();
}

void applyUIFont(Control &control)
{
    // Without an engine context the control keeps its font name.
    if (EngineContext *context = engineContext())
        control.font.name = context->environment.getUIFontName().view();
}

bool isDpiScaled(const Control *control)
{
    return control && control->form().pixelsPerInch != 96;
}

int32_t scaleByMonitorDpi(const Control *control, int32_t value)
{
    if (!control || control->form().pixelsPerInch == 96)
        return value;
    // Dividing by 96.0 keeps the fraction: at 120 pixels per inch the factor is 1.25, where
    // integer division would give 1.
    return static_cast<int32_t>(control->form().pixelsPerInch / 96.0 * value);
}

void setFocusIfPossible(Control *control)
{
    if (!control || applicationTerminating() || !control->canFocus())
        return;
    // Focus is a convenience, so a failure here is swallowed and the caller, such as a form's show
    // handler, carries on.
    try {
        control->setFocus();
    } catch (...) {
    }
}

StrStoreW &getTreeNodePath(StrStoreW &text, const TreeNode *node)
{
    text.clear();
    if (!node)
        return text;
    std::u16string path = node->text;
    // Walks up from the node and puts each ancestor in front, so the root ends up first.
    for (const TreeNode *n = node->parent(); n; n = n->parent())
        path = n->text + u" > " + path;
    text = path;
    return text;
}

// With kHeadingAsGiven, text is input and stays unchanged; otherwise it is overwritten with the
// path. kPageDeprecated sets the colours in both cases but adds its suffix only to a built path.
void showOptionPageHeading(Panel *panel, Label *label, StrStoreW &text, const TreeNode *node, uint32_t flags)
{
    if (!(flags & kHeadingAsGiven)) {
        getTreeNodePath(text, node);
        if (flags & kPageDeprecated)
            text += u" (Deprecated)";
    }
    if (label)
        label->setText(text.view());
    const bool deprecated = flags & kPageDeprecated;
    if (panel)
        panel->colour = deprecated ? kColourMaroon : kColourHighlight;
    if (label)
        label->font.colour = deprecated ? kColourWhite : kColourHighlightText;
}

TreeNode *findTreeNodeByText(const TreeView *tree, std::u16string_view text, uint32_t flags)
{
    if (!tree)
        return nullptr;
    // An exception while walking the nodes counts as not found.
    try {
        for (TreeNode *node : tree->nodes())
            if ((flags & kExactText) ? node->text == text : equalsFoldingAsciiLetters(node->text, text))
                return node;
    } catch (...) {
    }
    return nullptr;
}

// Affects only the first match; later nodes with the same text keep their state.
bool setTreeNodeEnabledByText(TreeView *tree, std::u16string_view text, bool enabled)
{
    TreeNode *node = findTreeNodeByText(tree, text, 0);
    if (!node)
        return false;
    node->enabled = enabled;
    return true;
}

TreeNode *selectTreeNodeByText(TreeView *tree, std::u16string_view text)
{
    // A null tree yields a null node, so the early return also guards the uses of tree below.
    TreeNode *node = findTreeNodeByText(tree, text, 0);
    if (!node)
        return nullptr;
    tree->makeVisible(node);
    tree->setSelected(node);
    return node;
}

bool assignIfDifferent(StrStoreW &target, std::u16string_view text)
{
    if (target.view() == text)
        return false;
    target = text;
    return true;
}

// Only exceptions of type Exception are caught and given the prefix; others pass through
// unchanged.
void processPendingMessages()
{
    try {
        runPostedActions();
        formsBackEnd().processEvents();
    } catch (const Exception &e) {
        StrStoreW text(u"2012113001: ");
        text.appendException(e);
        throw Exception(text.view());
    }
}

// The slot is a reference to the caller's pointer, so code that destroys the browser during the
// wait must also null that pointer. An exception from processPendingMessages ends the wait and
// reaches the caller.
bool waitForWebBrowserReady(WebView *const &browser)
{
    if (!browser)
        return false;
    if (browser->readyState() == WebView::kReadyStateComplete)
        return true;
    FormsClock &clock = formsClock();
    const uint64_t deadline = clock.nowMs() + 2000;
    while (clock.nowMs() < deadline) {
        // Asks for waits of at most 500 ms, so the state is looked at again even if no event
        // arrives; with 200 ms left it asks for 200.
        formsBackEnd().waitForEvents(uint32_t(std::min<uint64_t>(500, deadline - clock.nowMs())));
        processPendingMessages();
        if (!browser)
            return false;
        if (browser->readyState() == WebView::kReadyStateComplete)
            return true;
    }
    return false;
}

} // namespace vtl
