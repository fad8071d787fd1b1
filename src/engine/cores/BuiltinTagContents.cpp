// checkTagContents() mode 1: the children that elements of a name may hold, stated by the
// program as a list of allowed names (optionally in order, optionally with script-supporting
// elements), checked over the whole element tree or for the element closed last.
#include "engine/cores/BuiltinCores.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/Exception.h"
#include "core/StringArrayStore.h"
#include "engine/base/CheckView.h"
#include "engine/base/JobClass.h"
#include "engine/base/MsgPost.h"
#include "engine/base/StructureStoreW.h"
#include "language/InterpreterW.h"
#include "messages/ResultClass.h"
#include "platform/xml/QzNodeClassW.h"

#include <vector>

namespace vtl {

namespace {

using Args = TagContentsArgs;

// Compares the children of each element whose name stands first in the program's list with the
// names after it, and posts messages for those that do not fit. checkTagContents puts the
// arguments into a Walk, which is handed by reference through all the steps. checkNode picks out
// the elements of the checked name, checkChildren judges their children, and the report functions
// build the texts that post sends. Without kFind the result is 1 for passed and 0 for failed. With
// kFind it is the list index of the allowed name that was found, carried from node to node in
// Walk::result.
constexpr const char16_t *kScriptSupporting[] = {u"script", u"template"};

// What one call works with; the flags may gain kRequireOne in find mode.
struct Walk {
    InterpreterW &in;
    ErrorStoreW &error;
    const Args &args;
    uint32_t flags;
    int32_t result = 0;
    // Names with ":" are skipped (XHTML or XML, or a document with an XML declaration).
    bool skipPrefixed = false;
    bool coldFusion = false;
    // The whole-document walk fails when any checked element did, not only the last one.
    bool anyFailed = false;
};

std::u16string_view nameOf(const QzNodeClassW &node)
{
    // Nodes that are not elements, and elements without a name record, give an empty view, so
    // callers can compare without a null test.
    const NameValueRecordW *name = node.isElement() ? node.getElementName() : nullptr;
    return name ? name->name.view() : std::u16string_view();
}

std::u16string_view entry(const StringArrayStore &names, int32_t i)
{
    // An index outside the list gives an empty view instead of reading past its end.
    const StringArrayItem *item = i >= 0 && i < names.inarray ? names.at(static_cast<uint32_t>(i)) : nullptr;
    return item ? item->text.view() : std::u16string_view();
}

bool isScriptSupporting(std::u16string_view name)
{
    for (const char16_t *s : kScriptSupporting)
        if (cc::equalsNoCase(name, s))
            return true;
    return false;
}

// ", when a child of "name"," with flag 0x100; empty otherwise.
StrStoreW describeParentContext(const QzNodeClassW &node, uint32_t flags)
{
    StrStoreW out;
    if (!(flags & Args::kParentContext) || !node.parent)
        return out;
    out << u", when a child of \"" << (node.parent->isElement() ? nameOf(*node.parent) : std::u16string_view())
        << u"\",";
    return out;
}

// The allowed names joined with "and"; with 0x080 the script-supporting elements as one more.
StrStoreW describeAllowedChildren(const StringArrayStore &names, uint32_t flags)
{
    StrStoreW out;
    // Entry 0 is the name of the checked element and not an allowed child, so the joined lists
    // skip it.
    if (!(flags & Args::kScriptSupporting)) {
        names.joinAsList(out, StringArrayStore::kListSkipFirst | StringArrayStore::kListAnd);
        return out;
    }
    // The extra entry goes into a copy, since the list belongs to the caller and is still used for
    // matching.
    StringArrayStore copy(names);
    copy.add(u"script-supporting elements (like \"script\")", StringArrayStore::kAppend | StringArrayStore::kNoMaximum);
    copy.joinAsList(out, StringArrayStore::kListSkipFirst | StringArrayStore::kListAnd |
                             StringArrayStore::kListUnquoteMultiWord);
    return out;
}

void post(Walk &w, const QzNodeClassW &at, int32_t msgId, const StrStoreW &text)
{
    LocationRecord where;
    at.getLocation(where);
    addMessageValueCat(w.in, &w.error, postbits::kCondition, msgId, findingtype::kError, w.args.category, text, &where);
}

// Message A: a child (or text) that the element may not hold.
void reportNotAllowed(Walk &w, const QzNodeClassW &element, const QzNodeClassW &child, int32_t n)
{
    const StringArrayStore &names = *w.args.elementNames;
    const std::u16string_view name = nameOf(element);
    const StrStoreW context = describeParentContext(element, w.flags);
    StrStoreW text(w.args.prefixText);
    if (child.isElement())
        text << u"The \"" << nameOf(child) << u"\" element is not allowed here (as a child of the \"" << name
             << u"\" element).";
    else
        text << u"Text is not allowed here.";
    text << u" The \"" << name << u"\" element" << context;
    const bool inOrder = w.flags & Args::kInOrder;
    const bool scripts = w.flags & Args::kScriptSupporting;
    // n counts the checked element's own name too, so 2 means a single allowed child name. With
    // the list "ul", "li" and neither order nor scripts asked for, the text says that "ul" must
    // contain only "li" elements as children.
    if (n == 2 && inOrder) {
        text << u" must contain only one \"" << entry(names, 1) << u"\" child element.";
        if (scripts)
            text << u" It can also contain script-supporting elements (like \"script\").";
    } else if (n == 2 && scripts) {
        text << u" must contain only \"" << entry(names, 1)
             << u"\" elements and script-supporting elements (like \"script\") as children.";
    } else if (n == 2) {
        text << u" must contain only \"" << entry(names, 1) << u"\" elements as children.";
    } else if (inOrder) {
        StrStoreW list;
        names.joinAsList(list, StringArrayStore::kListSkipFirst | StringArrayStore::kListAnd);
        text << u" must contain, in order, one of each of these child elements: " << list << u".";
    } else {
        text << u" must contain only the following child elements: " << describeAllowedChildren(names, w.flags) << u".";
    }
    // With kIdRule this message goes out with -1, and the program's id is left to messages B and
    // C.
    post(w, child, (w.flags & Args::kIdRule) ? -1 : w.args.messageId, text);
}

// The id of messages B and C.
int32_t missingMessageId(const Walk &w)
{
    // With a messageId of 5000, message A uses 5000 and B and C use 5001; with kIdRule they use
    // 5000 themselves. A messageId of -1 is passed on as it is and never raised to 0.
    return (w.flags & Args::kIdRule) || w.args.messageId == -1 ? w.args.messageId : w.args.messageId + 1;
}

// Message B: no allowed child at all.
void reportNoneAllowed(Walk &w, const QzNodeClassW &element, int32_t n)
{
    StrStoreW text(w.args.prefixText);
    text << u"The \"" << nameOf(element) << u"\" element" << describeParentContext(element, w.flags);
    if (n == 2)
        text << u" must contain at least one \"" << entry(*w.args.elementNames, 1) << u"\" child element.";
    else
        text << u" must contain at least one of the following child elements: "
             << describeAllowedChildren(*w.args.elementNames, w.flags) << u".";
    post(w, element, missingMessageId(w), text);
}

// Message C: in order, fewer element children than names.
void reportTooFew(Walk &w, const QzNodeClassW &element)
{
    StrStoreW list;
    w.args.elementNames->joinAsList(list, StringArrayStore::kListSkipFirst);
    StrStoreW text(w.args.prefixText);
    text << u"The \"" << nameOf(element) << u"\" element" << describeParentContext(element, w.flags)
         << u" must contain, in order, one of each of these child elements: " << list << u".";
    post(w, element, missingMessageId(w), text);
}

bool isSkippedChild(const Walk &w, std::u16string_view name)
{
    // This name must match exactly, in lower case, while the "cf" prefix is matched in either
    // case.
    if (name == u"vtlignore")
        return true;
    if (w.coldFusion && cc::startsWithNoCase(name, u"cf"))
        return true;
    return w.skipPrefixed && name.find(u':') != std::u16string_view::npos;
}

// The children of an element of the checked name; its own result, starting at ownResult.
int32_t checkChildren(Walk &w, const QzNodeClassW &element, int32_t ownResult)
{
    const StringArrayStore &names = *w.args.elementNames;
    const int32_t n = names.inarray;
    const bool find = w.flags & Args::kFind;
    const bool inOrder = w.flags & Args::kInOrder;
    // counted is the number of element children that were not skipped, whether they fit or not.
    // matched is the number of allowed children, or, with kInOrder, the index of the last name
    // reached in the list.
    int32_t counted = 0;
    int32_t matched = 0;
    for (int32_t c = 0; c < element.childCount(); ++c) {
        const QzNodeClassW *child = element.child(c);
        if (!child)
            continue;
        bool ok = false;
        if (child->isElement()) {
            const std::u16string_view name = nameOf(*child);
            if (isSkippedChild(w, name))
                continue;
            ++counted;
            // In find mode a child of another name is no fault, so it starts as accepted. Only the
            // kInOrder branch can turn that back.
            ok = find;
            if (inOrder) {
                // In order, the next child must carry the name after the last one matched. With
                // the list "a", "b", "c", the children "b" and "c" move matched to 1 and 2; a
                // third child gives k = 3, which equals n, and is refused. A wrong child does not
                // move matched, so the same name is still expected next.
                const int32_t k = matched + 1;
                if (k >= n) {
                    ok = false;
                } else if (cc::equalsNoCase(name, entry(names, k))) {
                    matched = k;
                    continue;
                } else {
                    ok = false;
                }
            } else {
                bool equal = false;
                for (int32_t i = 1; i < n && !equal; ++i) {
                    if (!cc::equalsNoCase(name, entry(names, i)))
                        continue;
                    equal = true;
                    ++matched;
                    ok = true;
                    // The result is the position in the list and not that of the child: a child
                    // equal to the third entry gives 2.
                    if (find)
                        ownResult = i;
                }
                // Accepted script-supporting elements count as matched, so they also satisfy
                // kRequireOne.
                if (!equal && !find && (w.flags & Args::kScriptSupporting) && isScriptSupporting(name)) {
                    ok = true;
                    ++matched;
                }
            }
        } else if (!child->hasNonWhitespaceText(0)) {
            // Nodes without visible text, such as the white space between two tags, are passed
            // over. Other text keeps ok at false and goes on to be handled like a child that is
            // not allowed.
            continue;
        }
        // Find mode stops at the first match, so the children after it are neither reported nor
        // able to change the result.
        if (matched != 0 && find)
            break;
        if (ok)
            continue;
        if (!find)
            ownResult = 0;
        if (w.flags & Args::kPost)
            reportNotAllowed(w, element, *child, n);
    }
    // The messages below only post and leave ownResult alone, so nothing is lost by returning
    // early when posting is off. An element without children that gets message B or C still
    // returns its starting value.
    if (!(w.flags & Args::kPost))
        return ownResult;
    if (matched == 0 && (w.flags & Args::kRequireOne))
        reportNoneAllowed(w, element, n);
    // n - 1 is the number of allowed names. With three of them, two counted children are too few,
    // even if one of the two was already refused.
    if (inOrder && counted < n - 1)
        reportTooFew(w, element);
    return ownResult;
}

// One node's own result: its children checked when it is an element of the checked name.
int32_t checkNode(Walk &w, const QzNodeClassW &node)
{
    if (w.flags & Args::kFind)
        w.flags |= Args::kRequireOne;
    // In find mode a node starts from the result so far, so nodes of other names hand it on
    // unchanged. Otherwise each node starts as passed.
    const int32_t start = (w.flags & Args::kFind) ? w.result : 1;
    if (!node.isElement() || !cc::equalsNoCase(nameOf(node), entry(*w.args.elementNames, 0)))
        return start;
    const int32_t own = checkChildren(w, node, start);
    // Remembered apart from the result, because nodes visited later overwrite w.result.
    if (own == 0 && !(w.flags & Args::kFind))
        w.anyFailed = true;
    return own;
}

// Every node below the root, each after its subtree stores its own result; an explicit stack,
// since documents may nest deeply.
void walkTree(Walk &w, const QzNodeClassW &root)
{
    struct Frame {
        const QzNodeClassW *node;
        int32_t own;
        int32_t next;
    };
    std::vector<Frame> stack;
    for (int32_t top = 0; top < root.childCount(); ++top) {
        const QzNodeClassW *first = root.child(top);
        if (!first)
            continue;
        // A node is checked when it is pushed, before its children, but its result reaches
        // w.result only when it is popped. The parent's value therefore replaces those of its
        // subtree and is what the next sibling starts from in find mode.
        stack.push_back({first, checkNode(w, *first), 0});
        while (!stack.empty()) {
            Frame &f = stack.back();
            if (f.next >= f.node->childCount()) {
                w.result = f.own;
                stack.pop_back();
                continue;
            }
            // f refers into the vector, and push_back may move the frames. The index is advanced
            // before the push, and f must not be used after it.
            const QzNodeClassW *child = f.node->child(f.next++);
            if (child)
                stack.push_back({child, checkNode(w, *child), 0});
        }
    }
}

int32_t checkTagContentsSteps(Walk &w)
{
    const CheckView engine = CheckView::of(w.in);
    StructureStoreW *tree = elementTree(w.in);
    // An empty list ends the call with 0, so the steps below can rely on entry 0 as the checked
    // name.
    if (!engine || !tree || !w.args.elementNames || w.args.elementNames->inarray == 0)
        return 0;
    w.skipPrefixed = engine.xmlMode() ||
                     (engine.jobArgs().result && engine.jobArgs().result->counters[ResultClass::kXmlDeclarations] > 0);
    w.coldFusion = engine.option(optflag::kColdFusion);
    // The element closed last is the last child of the current node. Without one, the result stays
    // at its initial 0.
    if (w.flags & Args::kCurrentOnly) {
        if (const QzNodeClassW *last = getLastChild(tree->currentNode))
            w.result = checkNode(w, *last);
        return w.result;
    }
    walkTree(w, *tree);
    if (!(w.flags & Args::kFind))
        return w.anyFailed ? 0 : 1;
    return w.result;
}

} // namespace

int32_t checkTagContents(InterpreterW &in, ErrorStoreW &error, const TagContentsArgs &args)
{
    // The Walk gets its own copy of the flags, so adding kRequireOne later leaves the caller's
    // arguments unchanged.
    Walk w{in, error, args, args.flags};
    try {
        return checkTagContentsSteps(w);
    } catch (const Exception &e) {
        // An Exception is thrown anew with a prefix before its text; exceptions of unrelated types
        // pass through untouched.
        StrStoreW text(u"2011041229: ");
        text.appendException(e);
        throw Exception(text.view());
    }
}

} // namespace vtl
