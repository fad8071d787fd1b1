#include "ui/configeditor/PageTemplate.h"

#include "config/CfgStore.h"
#include "core/Exception.h"
#include "core/StrStoreW.h"
#include "ui/configeditor/ConfigEditorForm.h"
#include "ui/configeditor/ConfigEditorPage.h"
#include "ui/configeditor/EditorPageRoutines.h"

#include <utility>
#include <vector>

namespace vtl {

namespace {

template <class T>
Control &make(ConfigEditorPage &page, const PageControlRow &row, Control *parent)
{
    return page.add<T>(row.name, row.id, row.text, row.x, row.y, row.width, row.height, parent);
}

bool inside(const PageControlRow &inner, const PageControlRow &outer) noexcept
{
    // A drop-down list's template height is that of its open list; closed it is one line.
    const int32_t height = inner.kind == ControlKind::ComboBox ? 12 : inner.height;
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + height <= outer.y + outer.height;
}

} // namespace

void buildPageControls(ConfigEditorPage &page, std::span<const PageControlRow> rows)
{
    // A control stands in the last group box made before it that holds its rectangle, so that
    // each box's radio buttons form one group and the box shows around its controls.
    std::vector<std::pair<const PageControlRow *, Control *>> groups;
    for (const PageControlRow &row : rows) {
        Control *parent = nullptr;
        for (auto g = groups.rbegin(); g != groups.rend() && !parent; ++g)
            if (inside(row, *g->first))
                parent = g->second;
        switch (row.kind) {
        case ControlKind::GroupBox: groups.emplace_back(&row, &make<GroupBox>(page, row, parent)); break;
        case ControlKind::Label: make<Label>(page, row, parent); break;
        case ControlKind::ListBox: make<ListBox>(page, row, parent); break;
        case ControlKind::Button: make<Button>(page, row, parent); break;
        case ControlKind::Edit: make<Edit>(page, row, parent); break;
        case ControlKind::Memo: make<Memo>(page, row, parent); break;
        case ControlKind::ComboBox: make<ComboBox>(page, row, parent); break;
        case ControlKind::CheckBox: make<CheckBox>(page, row, parent); break;
        case ControlKind::RadioButton: make<RadioButton>(page, row, parent); break;
        default: throw Exception(u"buildPageControls(): no such control kind");
        }
    }
}

void useNewItemButton(ConfigEditorPage &page, Edit &nameBox, Button &newItemButton, const char16_t *what)
{
    nameBox.hint = what;
    nameBox.onEnter = [&page, &newItemButton](Control &) { page.frame().makeDefaultButton(newItemButton); };
    nameBox.onExit = [&page](Control &) { page.frame().makeCloseDefault(); };
}

void removeSelectedListEntry(ConfigEditorPage &page, int32_t listId, const char16_t *listName, int table, int32_t id,
                             int list)
{
    const int32_t position = getSelectedListIndex(page, listId, table, true, listName);
    if (position < 0)
        return;
    CfgStore &store = page.store();
    const int32_t entry = store.getItemListValue(table, CfgStore::kById, id, list, position);
    if (store.removeItemListValue(table, CfgStore::kById, id, list, entry, nullptr))
        eraseItemLine(page.control<ListBox>(listId), position);
}

void fillItemListBox(ConfigEditorPage &page, int32_t listId, int table)
{
    ListBox &list = page.control<ListBox>(listId);
    list.clear();
    CfgStore &store = page.store();
    for (int32_t i = 0; i < store.itemCount[table]; ++i)
        list.items.push_back(itemLabel(page, table, CfgStore::kByPosition, i));
}

std::u16string itemLabel(ConfigEditorPage &page, int table, int mode, int32_t key)
{
    StrStoreW label;
    page.store().getItemLabel(label, table, mode, key);
    return std::u16string(label.view());
}

bool memoEdited(const Memo &memo, std::u16string_view stored)
{
    // The stored text split as Memo::setText splits it.
    size_t line = 0, start = 0;
    for (size_t i = 0; i <= stored.size(); ++i) {
        const bool end = i == stored.size();
        if (!end && stored[i] != u'\r' && stored[i] != u'\n')
            continue;
        if (end && start == i)
            break;
        if (line >= memo.lines.size() || memo.lines[line] != stored.substr(start, i - start))
            return true;
        ++line;
        if (!end && stored[i] == u'\r' && i + 1 < stored.size() && stored[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    return line != memo.lines.size();
}

} // namespace vtl
