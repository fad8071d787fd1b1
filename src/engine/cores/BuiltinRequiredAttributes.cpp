// Required attributes: which of a list of names the current tag carries, and the error posted
// when one is missing. Compiled-in checks call requireOneAttribute with a fixed list.
#include "engine/cores/BuiltinCores.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/StringArrayStore.h"
#include "engine/base/CheckView.h"
#include "engine/html/HtmlTokenClass.h"
#include "language/InterpreterW.h"
#include "messages/MsgClass.h"
#include "messages/MsgStoreW.h"

#include <memory>

namespace vtl {

namespace {

// Start tag, end tag, attribute and attribute value programs.
constexpr int32_t kRequirePrograms = 0x431;
namespace requiredflag {
constexpr uint32_t kPost = 0x1;
} // namespace requiredflag
constexpr uint32_t kRequiresExactlyOne = 0x2;
constexpr uint32_t kFullStop = 0x100;
// A value of the mode argument, compared as a whole, and not a bit to combine with the flags
// above.
constexpr int32_t kWalkAll = 8;

// names wins when both lists are given. At least one must be non-null, since store is dereferenced
// without a test; firstListedAttribute sees to that before its walk.
bool isListed(std::u16string_view attribute, const char16_t *const *names, const StringArrayStore *store)
{
    if (names) {
        for (; *names && **names; ++names)
            if (cc::equalsNoCase(attribute, *names))
                return true;
        return false;
    }
    for (int32_t i = 0; i < store->inarray; ++i) {
        const StringArrayItem *item = store->at(static_cast<uint32_t>(i));
        if (cc::equalsNoCase(attribute, item ? item->text.view() : std::u16string_view()))
            return true;
    }
    return false;
}

// The lowest number of an attribute the list names, or -1. One walk over the tag's few
// attributes: asking the tag for each listed name in turn walked them once per name.
int32_t firstListedAttribute(ErrorStoreW &error, const AttNodeListClass *nodes, const char16_t *const *names,
                             const StringArrayStore *store)
{
    if (!names && !store) {
        int32_t position = 0;
        // Called only for its effect on error, as in the slower path; the result is dropped and -1
        // returned.
        nextListName(error, position, names, store);
        return -1;
    }
    // Starts at 1 because node 0 is the tag itself. The tag's order decides: with id as 1 and href
    // as 2, the list href, id gives 1.
    for (uint32_t i = 1; nodes && i < nodes->nodeCount; ++i) {
        const AttNodeClass *node = nodes->nodes.at(i);
        if (node && isListed(node->name.view(), names, store))
            return static_cast<int32_t>(i);
    }
    return -1;
}

} // namespace

// An index outside the tag's nodes still posts the error, only with a default location. An empty
// category is passed on as null.
int32_t addTagNodeError(InterpreterW &in, const StrStoreW &text, int32_t nodeIndex, int32_t msgId,
                        const StrStoreW *category)
{
    const CheckView engine = CheckView::of(in);
    MsgStoreW *store = engine ? engine.store() : nullptr;
    AttNodeListClass *nodes = currentTagNodes(in);
    if (!store || !nodes)
        return 0;
    LocationRecord where;
    if (nodeIndex >= 0 && static_cast<uint32_t>(nodeIndex) < nodes->nodeCount)
        nodes->getAt(nodeIndex)->name.getStartLocation(where);
    auto record = std::make_unique<MsgClass>();
    record->owner = store;
    record->set(&where, store->errorCount + 1, -1, msgtype::kError, &text,
                category && category->isNotEmpty() ? category : nullptr, msgId);
    // The store takes over the message, so the unique_ptr gives it up just before the call. Until
    // then it frees the record if set throws.
    MsgClass *taken = record.release();
    return store->add_TakesMessage(taken);
}

void trimCollectedList(StrStoreW &list)
{
    std::u16string_view rest = list.view();
    while (!rest.empty() &&
           (rest.back() == u' ' || rest.back() == u'\t' || rest.back() == u'\n' || rest.back() == u'\r'))
        rest.remove_suffix(1);
    if (!rest.empty() && rest.back() == u',')
        rest.remove_suffix(1);
    // rest still points into list's own text, so a separate string is built before the assignment
    // replaces that text.
    list = StrStoreW(rest);
}

// Trims list in place, so the caller's string changes. The finding is located at node 0, the tag
// name.
int32_t postRequireOneMessage(InterpreterW &in, StrStoreW &list, uint32_t flags, const StrStoreW *category)
{
    // Takes whatever error getTagName may raise, keeping it apart from the caller's error state.
    ErrorStoreW scratch;
    trimCollectedList(list);
    StrStoreW text(u"The \"");
    text << getTagName(in, scratch) << u"\" tag requires one";
    if (!(flags & kRequiresExactlyOne))
        text << u" or more";
    text << u" of the following attributes: " << list;
    if (flags & kFullStop)
        text << u".";
    return addTagNodeError(in, text, 0, -1, category);
}

// Returns -1 when no listed attribute is present. Otherwise mode 1 gives the position in the list,
// kWalkAll the lowest attribute number, and other modes the attribute number of the first listed
// name found. With id as 1, href as 2 and the list href, id, these are 1, 1 and 2.
int32_t requireOneAttribute(InterpreterW &in, ErrorStoreW &error, uint32_t options, int32_t mode,
                            const char16_t *const *names, const StringArrayStore *store)
{
    if (!checkProgramType(in, error, kRequirePrograms, u"requireOneAttribute()"))
        return -1;
    const AttNodeListClass *nodes = currentTagNodes(in);
    if (mode == kWalkAll && !(options & requiredflag::kPost))
        return firstListedAttribute(error, nodes, names, store);
    int32_t walked = 0;
    int32_t smallest = 0;
    // Written only when an attribute is missing: no block until then.
    StrStoreW list(StrStoreW::Capacity{0});
    int32_t position = 0;
    while (const char16_t *name = nextListName(error, position, names, store)) {
        ++walked;
        // Without a current tag each name counts as missing.
        const int32_t at = nodes ? nodes->findAttByName(name) : 0;
        if (at > 0) {
            if (smallest == 0 || at < smallest)
                smallest = at;
            // Other modes are settled by the first hit; kWalkAll goes on, as a later name may have
            // a lower attribute number.
            if (mode != kWalkAll)
                break;
        } else if (smallest == 0 && (options & requiredflag::kPost)) {
            list << u"\"" << name << u"\", ";
        }
    }
    if (smallest == 0) {
        // An error raised while reading the list suppresses the message, since the names gathered
        // may then be incomplete.
        if ((options & requiredflag::kPost) && !error.hasError())
            postRequireOneMessage(in, list, 0, nullptr);
        return -1;
    }
    return mode == 1 ? walked : smallest;
}

} // namespace vtl
