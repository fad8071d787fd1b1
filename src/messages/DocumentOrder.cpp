/*
 * Rebuilds the store's message list: the records are taken out, those with a line number are moved
 * ahead of the rest and sorted, and the ones kept are appended again. While appending, a set holds
 * the records kept so far at the current place and is emptied when the place changes. A record
 * that is dropped is first taken off the store's counters and then deleted.
 */
#include "messages/DocumentOrder.h"

#include "messages/MsgStoreW.h"

#include <algorithm>
#include <functional>
#include <unordered_set>
#include <vector>

namespace vtl {

namespace {

// Equal findings at one place: the same type, id and text.
struct SameFinding {
    bool operator()(const MsgClass *a, const MsgClass *b) const noexcept
    {
        return a->type == b->type && a->msgId == b->msgId && a->text.view() == b->text.view();
    }
};

struct FindingHash {
    size_t operator()(const MsgClass *m) const noexcept
    {
        // Uses just the fields SameFinding compares, so equal findings hash alike; the two must
        // change together.
        return std::hash<std::u16string_view>()(m->text.view()) ^ (size_t(uint32_t(m->msgId)) * 31u + size_t(m->type));
    }
};

using FindingSet = std::unordered_set<const MsgClass *, FindingHash, SameFinding>;

bool located(const MsgClass *m) noexcept
{
    return m->location.lineNum >= 1;
}

int32_t columnOf(const MsgClass *m) noexcept
{
    // Columns of zero or less become 0, so such findings sort first on their line and share one
    // place.
    return m->location.charNum > 0 ? m->location.charNum : 0;
}

void uncount(MsgStoreW &store, const MsgClass &m) noexcept
{
    // Subtracting this bool takes 1 from the tidy counter for a tidy finding and 0 for another.
    const bool tidy = m.group & msggroup::kTidy;
    switch (m.type) {
    case msgtype::kError:
        --store.errorCount;
        if (m.group & msggroup::kCss)
            --store.cssErrorCount;
        store.tidyErrorCount -= tidy;
        break;
    case msgtype::kWarning:
        --store.warningCount;
        store.tidyWarningCount -= tidy;
        break;
    case msgtype::kComment:
        --store.commentCount;
        store.tidyCommentCount -= tidy;
        break;
    case msgtype::kMessage:
        --store.messageCount;
        store.tidyMessageCount -= tidy;
        break;
    default: break;
    }
}

} // namespace

void putInDocumentOrder(MsgStoreW &store)
{
    ListedMessages &list = store.messages;
    if (list.inarray <= 0)
        return;
    std::vector<MsgClass *> order = list.takeAll();
    const auto wholeDocument =
        std::stable_partition(order.begin(), order.end(), [](const MsgClass *m) { return m && located(m); });
    std::stable_sort(order.begin(), wholeDocument, [](const MsgClass *a, const MsgClass *b) {
        if (a->location.lineNum != b->location.lineNum)
            return a->location.lineNum < b->location.lineNum;
        return columnOf(a) < columnOf(b);
    });

    // Repeats are looked for among the findings of one place: a set per place, one for the whole
    // document.
    FindingSet seen;
    // Located lines start at 1, so 0 differs from the first of them; -1 stands for the whole
    // document.
    int32_t placeLine = 0, placeColumn = -1;
    for (MsgClass *m : order) {
        if (!m)
            continue;
        if (!located(m)) {
            if (placeLine != -1) {
                seen.clear();
                placeLine = -1;
            }
        } else if (m->location.lineNum != placeLine || columnOf(m) != placeColumn) {
            seen.clear();
            placeLine = m->location.lineNum;
            placeColumn = columnOf(m);
        }
        // A dropped record did not enter the set, so the set holds no pointer to it after the
        // delete. Its type and group are read by uncount, which therefore runs first.
        if (m->text.isEmpty() || !seen.insert(m).second) {
            uncount(store, *m);
            delete m;
            continue;
        }
        list.append(m);
    }
}

} // namespace vtl
