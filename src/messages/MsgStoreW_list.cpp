// The runs of the listed records.
#include "messages/MsgStoreW.h"

#include "core/Exception.h"

#include <bit>

namespace vtl {

// Rebuilds the whole tree, so it runs only when a run is added or split; other insertions adjust
// the existing nodes. Runs of 512, 512 and 10 records give counts_[1] = 512, counts_[2] = 1024 and
// counts_[3] = 10.
void ListedMessages::countRuns()
{
    // A binary indexed tree: node i sums the runs (i - lowest bit of i, i].
    counts_.assign(runs_.size() + 1, 0);
    for (size_t i = 1; i <= runs_.size(); ++i) {
        counts_[i] += int32_t(runs_[i - 1].size());
        // Adding the lowest set bit gives the next node that covers this one: 6 (binary 110)
        // passes its sum to 8.
        const size_t parent = i + (i & (~i + 1));
        if (parent <= runs_.size())
            counts_[parent] += counts_[i];
    }
}

std::pair<size_t, size_t> ListedMessages::placeOf(uint32_t index) const noexcept
{
    // The last run whose records before it number at most the index.
    size_t run = 0;
    uint32_t left = index;
    // Steps down by powers of two. With runs of 512, 512 and 10, index 600 skips node 2 (1024 is
    // too many), takes node 1 (512) and ends as run 1, offset 88.
    for (size_t step = std::bit_floor(runs_.size()); step > 0; step >>= 1)
        if (run + step <= runs_.size() && uint32_t(counts_[run + step]) <= left) {
            run += step;
            left -= uint32_t(counts_[run]);
        }
    return {run, left};
}

MsgClass *ListedMessages::at(uint32_t index) const noexcept
{
    if (index >= uint32_t(inarray))
        return nullptr;
    const auto [run, offset] = placeOf(index);
    return runs_[run][offset];
}

void ListedMessages::insertAt(int32_t index, MsgClass *record)
{
    if (index < 0 || index > inarray)
        throw Exception(u"ListedMessages::insertAt(): bad index");
    size_t run = 0;
    // placeOf would answer an index equal to the count with a run past the last one, so appending
    // is handled apart.
    if (index == inarray) {
        // Appended: a full last run starts a new one.
        if (runs_.empty() || runs_.back().size() >= kRun) {
            runs_.emplace_back().reserve(kRun);
            countRuns();
        }
        run = runs_.size() - 1;
        runs_[run].push_back(record);
    } else {
        const auto [found, offset] = placeOf(uint32_t(index));
        run = found;
        runs_[run].insert(runs_[run].begin() + ptrdiff_t(offset), record);
    }
    ++inarray;
    if (runs_[run].size() >= 2 * kRun) {
        // A run grown by insertions splits in two.
        std::vector<MsgClass *> second(runs_[run].begin() + ptrdiff_t(kRun), runs_[run].end());
        runs_[run].resize(kRun);
        runs_.insert(runs_.begin() + ptrdiff_t(run) + 1, std::move(second));
        countRuns();
        // The recount already includes the new record; going on to the loop below would count it
        // twice.
        return;
    }
    for (size_t i = run + 1; i <= runs_.size(); i += i & (~i + 1))
        ++counts_[i];
}

std::vector<MsgClass *> ListedMessages::takeAll()
{
    std::vector<MsgClass *> all;
    all.reserve(size_t(inarray));
    for (std::vector<MsgClass *> &run : runs_)
        all.insert(all.end(), run.begin(), run.end());
    runs_.clear();
    counts_.clear();
    inarray = 0;
    return all;
}

void ListedMessages::clear() noexcept
{
    for (std::vector<MsgClass *> &run : runs_)
        for (MsgClass *record : run)
            delete record;
    runs_.clear();
    counts_.clear();
    inarray = 0;
}

void ListedMessages::shrink()
{
    for (std::vector<MsgClass *> &run : runs_)
        run.shrink_to_fit();
    runs_.shrink_to_fit();
}

} // namespace vtl
