// requireAllAttributes, requireMutuallyExclusiveAttributes and requireOneAttribute: which of a
// list of attribute names the current tag carries, with the standard error on request.
#include "builtins/BuiltinFrame.h"
#include "builtins/ValidatorBuiltins.h"

#include "core/StringArrayStore.h"
#include "engine/base/CheckView.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/base/DocTypeFlags.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/base/MsgPost.h"
#include "engine/values/ValueStrings.h"
#include "language/Vocabulary.h"

namespace vtl {

namespace {

// Start tag, end tag, attribute and attribute value programs.
constexpr int32_t kRequirePrograms = 0x431;
// Without this bit nothing is posted and the answer is the result alone.
constexpr uint32_t kPost = 0x1;
// requireAllAttributes reads a text argument for this bit; requireOneAttribute reads none and only
// hands the bit on to postRequireOneMessage.
constexpr uint32_t kPrefix = 0x2;
constexpr uint32_t kCauseAttribute = 0x4;
// Read by requireAllAttributes alone; without it the message id stays -1.
constexpr uint32_t kMessageId = 0x8;
constexpr uint32_t kCategory = 0x10;
// Not tested in the caller's options: requireOneAttribute adds it for postRequireOneMessage.
constexpr uint32_t kFullStop = 0x100;
// A mode of requireOneAttribute, not an option bit: go on after a hit to find the smallest index.
constexpr int32_t kWalkAll = 8;

// The category argument: a number by its display name, a text as it is.
void readCategory(BuiltinFrame &f, uint32_t options, StrStoreW &out)
{
    // Without the bit not even a comma is consumed, and out stays as the caller made it.
    if (!(options & kCategory) || !f.comma())
        return;
    VariableStore value;
    f.readValue(value);
    if (f.failed())
        return;
    if (value.isString())
        out = value.getStringPtr();
    else
        getCategoryName(f.in, out, value.readInt());
}

// What the two walks over names share: the arguments before the names (options, the category
// when asked for, the mode), the names collected for the message, and whether the rest of the
// list was skipped past its ")".
struct NameWalk {
    uint32_t options = 0;
    StrStoreW category;
    // 1 asks for the position in the argument list instead of the attribute's index on the tag.
    int32_t mode = 0;
    StrStoreW list;
    bool closed = false;

    // With options 0x11 the arguments run options, category, mode, names; with 0x1 the mode
    // follows the options directly.
    bool begin(BuiltinFrame &f)
    {
        if (!f.begin(kRequirePrograms))
            return false;
        options = static_cast<uint32_t>(f.readInt());
        readCategory(f, options, category);
        if (!f.comma())
            return false;
        mode = f.readInt();
        return !f.failed();
    }
    // Once the answer is known the rest of the list is not evaluated.
    bool skipRest(BuiltinFrame &f)
    {
        closed = true;
        return skipToClosingParenthesis(f.program);
    }
    // After skipRest the ")" is already consumed, so close() must not look for another.
    bool end(BuiltinFrame &f) { return closed || f.close(); }
    // Leaves a trailing ", " behind the last name, which the mutual-exclusion message trims off.
    void collect(const StrStoreW &name) { list << u"\"" << name << u"\", "; }
};

// The index is positive for a hit; with no current tag nodes the answer is 0, the same as not
// found.
int32_t findAttribute(const InterpreterW &in, std::u16string_view name)
{
    const AttNodeListClass *nodes = currentTagNodes(in);
    return nodes ? nodes->findAttByName(name) : 0;
}

// An AMP document may carry the attribute in its bound form, "[name]".
bool carriesAttribute(const InterpreterW &in, std::u16string_view name)
{
    if (findAttribute(in, name) > 0)
        return true;
    const CheckView engine = CheckView::of(in);
    if (!engine || !(engine.docTypeFlags() & doctype::kAmp))
        return false;
    const std::u16string bound = u"[" + std::u16string(name) + u"]";
    return findAttribute(in, bound) > 0;
}

// Returns the 1-based list position of the first missing name, or 0 when none is missing or
// reading fails. For names a, b, c with b and c missing the result is 2. Unlike the other two
// built-ins it takes no mode and accepts the bound AMP form.
int32_t requireAllAttributes(const BuiltinCall &call)
{
    BuiltinFrame f(call, frameName<u"requireAllAttributes">);
    if (!f.begin(kRequirePrograms))
        return 0;
    const uint32_t options = static_cast<uint32_t>(f.readInt());
    StrStoreW prefix;
    StrStoreW cause;
    int32_t msgId = -1;
    StrStoreW category;
    // Each optional argument is present only if its bit is set, and the order is fixed: prefix,
    // cause, id, category. Options 0x9 therefore means that the message id comes right after the
    // options.
    if ((options & kPrefix) && f.comma())
        f.readText(prefix);
    if ((options & kCauseAttribute) && f.comma())
        f.readText(cause);
    if ((options & kMessageId) && f.comma())
        msgId = f.readInt();
    readCategory(f, options, category);
    if (f.failed())
        return 0;

    int32_t count = 0;
    int32_t firstMissing = 0;
    StringArrayStore listed;
    while (f.optionalComma()) {
        StrStoreW name;
        f.readText(name);
        if (f.failed())
            return 0;
        ++count;
        // Later names are still read after a miss, but no longer looked up, since only the first
        // one decides the result.
        if (firstMissing == 0 && !carriesAttribute(f.in, name.view()))
            firstMissing = count;
        // Names the tag does carry are listed too: the message states the whole requirement, not
        // just what is missing.
        if (options & kPost)
            listed.add(name, StringArrayStore::kAppend | StringArrayStore::kAcceptEmpty | StringArrayStore::kNoMaximum);
    }
    if (!f.close())
        return 0;
    if (!(options & kPost) || firstMissing == 0)
        return firstMissing;

    ErrorStoreW local;
    const StrStoreW tag = getTagName(f.in, local);
    StrStoreW text(prefix);
    // Two wordings: with a cause, the requirement is blamed on that attribute's value; otherwise
    // the element is described by getValueString. Either way the text ends in "requires " for the
    // list to follow.
    if (options & kCauseAttribute) {
        text << u"Because of the value of the \"" << cause << u"\" attribute, this \"" << tag << u"\" tag requires ";
    } else {
        StrStoreW described;
        getValueString(f.in, local, described, 130);
        text << u"The \"" << tag << u"\" element " << described << u"requires ";
    }
    if (listed.inarray == 1) {
        text << u"the \"" << listed.at(0)->text << u"\" attribute.";
    } else {
        StrStoreW names;
        text << u"all of the following attributes: " << listed.joinAsList(names, StringArrayStore::kListAnd) << u".";
    }
    addTagNodeError(f.in, text, 0, msgId, &category);
    return firstMissing;
}

// Returns -2 when no name is found or reading fails, and -1 when several are. For a single hit,
// say the second name listed, found at index 5, mode 1 gives 2 and other modes give 5.
int32_t requireMutuallyExclusiveAttributes(const BuiltinCall &call)
{
    constexpr int32_t kNone = -2;
    constexpr int32_t kSeveral = -1;
    BuiltinFrame f(call, frameName<u"requireMutuallyExclusiveAttributes">);
    NameWalk walk;
    if (!walk.begin(f))
        return kNone;
    int32_t position = 0;
    int32_t firstPosition = 0;
    int32_t firstIndex = 0;
    int32_t secondIndex = 0;
    while (f.optionalComma()) {
        StrStoreW name;
        f.readText(name);
        if (f.failed())
            return kNone;
        ++position;
        if (const int32_t at = findAttribute(f.in, name.view()); at > 0) {
            if (firstPosition == 0) {
                firstPosition = position;
                firstIndex = at;
            } else if (secondIndex == 0) {
                // A third hit changes nothing. Hits are counted per listed name, so a carried name
                // that is listed twice counts as two.
                secondIndex = at;
                // Without a message nothing more is needed.
                if (!(walk.options & kPost)) {
                    if (!walk.skipRest(f))
                        return kNone;
                    break;
                }
            }
        }
        // The early break happens only without kPost, so a message always gets the full list.
        if (walk.options & kPost)
            walk.collect(name);
    }
    if (!walk.end(f) || firstPosition == 0)
        return kNone;
    if (secondIndex == 0)
        return walk.mode == 1 ? firstPosition : firstIndex;
    if (walk.options & kPost) {
        ErrorStoreW local;
        trimCollectedList(walk.list);
        StrStoreW text(u"The \"");
        text << getTagName(f.in, local) << u"\" tag requires that the following attributes be mutually exclusive: "
             << walk.list << u". No more than one of these attributes may be used simultaneously.";
        // The error is tied to the second attribute found, the one that breaks the rule.
        addTagNodeError(f.in, text, secondIndex, -1, &walk.category);
    }
    return kSeveral;
}

// Returns -1 when no name is found or reading fails. With names found at indexes 6 and 2, in that
// order, mode 8 gives 2, mode 1 gives list position 1, and other modes give 6.
int32_t requireOneAttributeBuiltin(const BuiltinCall &call)
{
    constexpr int32_t kNone = -1;
    BuiltinFrame f(call, frameName<u"requireOneAttribute">);
    NameWalk walk;
    if (!walk.begin(f))
        return kNone;
    int32_t walked = 0;
    int32_t smallest = 0;
    while (f.optionalComma()) {
        VariableStore value;
        f.readValue(value);
        if (f.failed())
            return kNone;
        const StrStoreW name(value.getStringPtr());
        ++walked;
        if (const int32_t at = findAttribute(f.in, name.view()); at > 0) {
            if (smallest == 0 || at < smallest)
                smallest = at;
            if (walk.mode != kWalkAll) {
                if (!walk.skipRest(f))
                    return kNone;
                break;
            }
        } else if (smallest == 0 && (walk.options & kPost)) {
            // Collecting stops at the first hit because the list is used only when there is none,
            // and then it holds every name.
            walk.collect(name);
        }
    }
    if (!walk.end(f))
        return kNone;
    if (smallest == 0) {
        if (walk.options & kPost)
            postRequireOneMessage(f.in, walk.list, (walk.options & kPrefix) | kFullStop, &walk.category);
        return kNone;
    }
    // Mode 1 stopped at its first hit, so walked is that name's position.
    return walk.mode == 1 ? walked : smallest;
}

} // namespace

void installRequiredAttributeBuiltins(BuiltinTable &table)
{
    table.add(tk::kw_requireAllAttributes, &requireAllAttributes);
    table.add(tk::kw_requireMutuallyExclusiveAttributes, &requireMutuallyExclusiveAttributes);
    table.add(tk::kw_requireOneAttribute, &requireOneAttributeBuiltin);
}

} // namespace vtl
