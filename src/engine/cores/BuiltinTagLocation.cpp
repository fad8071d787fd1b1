// Where the current tag stands in the element tree, and whether an open section holds the
// elements it must hold.
#include "engine/cores/BuiltinCores.h"

#include "core/ErrorStoreW.h"
#include "core/Exception.h"
#include "core/StringArrayStore.h"
#include "engine/base/CheckView.h"
#include "engine/base/ElementKinds.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/base/MsgPost.h"
#include "engine/base/StructureStoreW.h"
#include "language/InterpreterW.h"

namespace vtl {

namespace {

// Tested against the engine's document type word; both the role search of test 4 and
// hasAriaLabelAncestor() answer no without it.
constexpr uint32_t kWaiAriaDocument = 0x2000000;
// Set by nextListName() when it has neither form of list. Callers look at the store's error state
// after a null name, since null alone also means the list has ended.
constexpr int32_t kNoListCode = 100122601;

// checkTagLocation flags.
constexpr uint32_t kLocationPost = 0x1;
// Has an effect in test 1 alone: for test 3 checkPrecedingSiblings() takes its first branch for
// each sibling and never gets to this flag.
constexpr uint32_t kTrackRule = 0x2;

// checkTagUsed flags.
constexpr uint32_t kUsedPost = 0x1;
// The section is the element just closed, so no section name is taken from the list. Without this
// flag the name after the prefix and skip names is the section, looked up among the open elements.
constexpr uint32_t kClosedSection = 0x2;
constexpr uint32_t kNotCurrentNode = 0x4;
// Forces the skip count to 1, whatever the caller passed.
constexpr uint32_t kOneSkipName = 0x8;
// Takes as many skip names as the caller's count says.
constexpr uint32_t kSkipNames = 0x10;
// Matters when no names are looked for: it turns the check from "must be empty" into "should hold
// something", and the message from an error into a warning.
constexpr uint32_t kSomeElement = 0x20;
constexpr uint32_t kPrefix = 0x40;
constexpr uint32_t kSetFoundName = 0x80;
constexpr uint32_t kSetSectionLine = 0x200;

// False without an engine, so callers then take the path for documents without ARIA.
bool isWaiAriaDocument(const InterpreterW &in) noexcept
{
    const CheckView engine = CheckView::of(in);
    return engine && (engine.docTypeFlagsWord() & kWaiAriaDocument);
}

// The first element below the section (document order, skipped elements not entered) named so
// (null: any), other than the one left out.
QzNodeClassW *findInSection(QzNodeClassW &section, const char16_t *name, const StringArrayStore *skip,
                            const QzNodeClassW *leftOut)
{
    const uint32_t flags = skip ? 4 : 0;
    // The section stays the bound of each further step, so the search resumes after the last hit
    // but does not leave the section.
    for (QzNodeClassW *n = section.findNextElement(&section, name, skip, flags); n;
         n = n->findNextElement(&section, name, skip, flags))
        if (n != leftOut)
            return n;
    return nullptr;
}

// Tests 1 and 3: every child of the parent before the tag's node must pass; the message of the
// first that does not.
int32_t checkPrecedingSiblings(InterpreterW &in, ErrorStoreW &error, const QzNodeClassW *node, uint32_t flags,
                               bool firstInParent, const StrStoreW &tag)
{
    // Answers 1 when the node is reached with nothing objectionable before it, 0 at the first
    // sibling that fails, and -1 when the question does not apply: no node, no parent or no
    // children.
    const QzNodeClassW *parent = node ? node->parent : nullptr;
    if (!parent || parent->childCount() == 0)
        return -1;
    for (int32_t i = 0; i < parent->childCount(); ++i) {
        const QzNodeClassW *child = parent->child(i);
        // Siblings after the node are not looked at; reaching it is the pass.
        if (child == node)
            return 1;
        StrStoreW text;
        if (firstInParent) {
            const bool textNode = child->kind() == QzNodeClassW::kText || child->kind() == QzNodeClassW::kMultiLineText;
            const bool blank = textNode && !child->hasNonWhitespaceText(0);
            // Whitespace between the parent's start tag and this one is layout, not content, so it
            // must not fail test 3. Any other child, a comment node included, does fail it.
            if (blank)
                continue;
            text << u"The \"" << tag
                 << u"\" element is not allowed here. It must be used before any other content in \""
                 << elementNameOf(parent)
                 << u"\" except for whitespace. Remove the preceding content or move this tag up so "
                 << u"that it is used immediately after \"" << elementNameOf(parent)
                 << u"\" (except for optional whitespace).";
        } else if (isFlowContent(const_cast<QzNodeClassW *>(child))) {
            text << u"The \"" << tag << u"\" element is not allowed here. It must be used before any flow content "
                 << u"(like text and certain elements). Remove the preceding flow content or move this tag so that it "
                 << u"is used before any flow content.";
        } else if ((flags & kTrackRule) && CheckView::isElementNamed(child, u"track")) {
            text << u"The \"" << tag << u"\" element is not allowed here. It must be used before any \""
                 << elementNameOf(child) << u"\" elements.";
        } else {
            // Test 1 passes over whatever is neither flow content nor, with the track flag, a
            // track element.
            continue;
        }
        // The verdict does not depend on this flag; without it the caller gets the 0 silently.
        if (flags & kLocationPost)
            addMessage(in, &error, postbits::kCondition, -1, findingtype::kError, 0, text, nullptr);
        return 0;
    }
    return -1;
}

int32_t checkTagLocationSteps(InterpreterW &in, ErrorStoreW &error, int32_t test, uint32_t flags)
{
    const StructureStoreW *tree = elementTree(in);
    AttNodeListClass *nodes = currentTagNodes(in);
    if (!tree || !nodes)
        return -1;
    QzNodeClassW *node = tree->lastElement;
    QzNodeClassW *parent = node ? node->parent : nullptr;
    // When the current node is the tag's own element the search starts at its parent, so that the
    // element is not found as its own ancestor. Otherwise the current node is itself a possible
    // container.
    QzNodeClassW *searchStart = tree->currentNode == node && node ? node->parent : tree->currentNode;
    // Entry 0 of a tag's node list carries the tag name; attributes follow it.
    const StrStoreW &tag = nodes->getAt(0)->name;
    switch (test) {
    case 1: return checkPrecedingSiblings(in, error, node, flags, false, tag);
    case 2: {
        QzNodeClassW *link = searchStart ? searchStart->findAncestorByName(u"a", 0) : nullptr;
        // An enclosing anchor without href does not count as a link, so the answer is then 0.
        return link && link->findAttributeByTextNoCase(u"href", 1) ? 1 : 0;
    }
    case 3: return checkPrecedingSiblings(in, error, node, flags, true, tag);
    case 4:
        // A fieldset is enough in any document; the role search below is an extra way to pass for
        // ARIA documents.
        if (searchStart && searchStart->findAncestorByName(u"fieldset", 0))
            return 1;
        if (!isWaiAriaDocument(in))
            return 0;
        // Goes through all ancestors, not just the nearest one with a role: a div with another
        // role inside a radiogroup still passes. Nodes that are not elements are stepped over
        // before any attribute is read.
        for (QzNodeClassW *n = parent; n; n = n->parent) {
            NameValueRecordW *role = n->isElement() ? n->findAttributeByTextNoCase(u"role", 1) : nullptr;
            const StrStoreW *value = role ? role->value() : nullptr;
            if (value && (value->equalsNoCase(u"group") || value->equalsNoCase(u"radiogroup")))
                return 1;
        }
        return 0;
    case 5: return hasAriaLabelAncestor(in, parent) ? 1 : 0;
    case 6:
        // Accepts the dl itself as parent, or one div directly inside a dl. The grandparent is
        // read after the parent has matched as div, so there is a parent to read it from.
        return CheckView::isElementNamed(parent, u"dl") ||
                       (CheckView::isElementNamed(parent, u"div") && CheckView::isElementNamed(parent->parent, u"dl"))
                   ? 1
                   : 0;
    // An unknown test number gives the same -1 as a test that could not be made.
    default: return -1;
    }
}

// The message of a failed checkTagUsed, straight into the store. found: 1 no names were given,
// else one above the number of names looked for. The built-in's own text for one name missing.
void postTagUsedMessage(InterpreterW &in, int32_t found, uint32_t flags, const StrStoreW *prefix,
                        std::u16string_view section, StrStoreW &names, bool builtinTexts)
{
    // The caller puts a space after each quoted name, and the last one would otherwise stand
    // before the full stop.
    names.trimRightWhitespace();
    StrStoreW text;
    if (prefix)
        text = *prefix;
    // The count comes from the caller's loop. With no names it is 1 and the wording depends on the
    // flag; with "li" alone it is 2 and gives a sentence for one element; with "li" and "dt" it is
    // 3 and gives the list form.
    const bool warning = found == 1 && (flags & kSomeElement);
    if (found == 1 && warning)
        text << u"An element should be used in this \"" << section
             << u"\" section. Consider deleting this section if it isn't going to contain any elements.";
    else if (found == 1)
        text << u"One or more elements have been used in this \"" << section
             << u"\" tag. This tag cannot contain any elements.";
    else if (found == 2 && builtinTexts)
        text << u"The " << names << u" element must be used at least once in this \"" << section << u"\" section.";
    else if (found == 2)
        text << u"The \"" << section << u"\" element must contain at least one " << names << u" element.";
    else
        text << u"The following elements must be used at least once in this \"" << section << u"\" section: " << names
             << u".";
    addDirectMessage(in, warning, text);
}

// The check once its prefix, skip list and section name are known; the names looked for come
// one at a time from the request.
int32_t findInSectionSteps(InterpreterW &in, ErrorStoreW &error, const TagUsedRequest &request, bool builtinTexts)
{
    const StructureStoreW *tree = elementTree(in);
    const CheckView engine = CheckView::of(in);
    if (!tree || !engine)
        return 0;
    const uint32_t flags = request.flags;
    QzNodeClassW *section = nullptr;
    std::u16string_view sectionName;
    if (flags & kClosedSection) {
        // The token's own closed element comes first; the engine's last closed one stands in when
        // the token has none.
        section = engine.token()->closedElement ? engine.token()->closedElement : engine.lastClosedElement();
        sectionName = elementNameOf(section);
    } else {
        sectionName = request.sectionName;
        // Flag 1 lets the search begin at the current node even if it is the element added last.
        section = findOpenElement(*tree, sectionName, 1);
    }
    // No such section means nothing to check: 0 and no message.
    if (!section)
        return 0;
    if (flags & kSetSectionLine) {
        LocationRecord where;
        section->getLocation(where);
        setIntValue(in, u"checktagusedopenlinenum", where.lineNum);
    }
    // An open element of the name is passed over; the search goes on to later ones.
    const QzNodeClassW *leftOut = (flags & kNotCurrentNode) ? tree->currentNode : nullptr;

    StrStoreW searched;
    int32_t i = 1;
    // The index stays one above the names already tried. A hit returns index + 1, so the first
    // name found gives 2 and the second 3, which leaves 1 for "none found" and 0 for "not
    // checked".
    for (;; ++i) {
        const char16_t *wanted = request.nextName(request.context);
        if (!wanted)
            break;
        if (QzNodeClassW *found = findInSection(*section, wanted, request.skipNames, leftOut)) {
            if (flags & kSetFoundName) {
                const StrStoreW name(elementNameOf(found));
                setStringValue(in, u"checktagusedtagname", &name);
            }
            return i + 1;
        }
        if (flags & kUsedPost)
            searched << u"\"" << wanted << u"\" ";
    }
    // A null name may also mean that the source of names failed. Leaving here keeps that from
    // being reported as a missing element.
    if (builtinTexts && error.hasError())
        return 1;
    int32_t result = 1;
    bool failed = true;
    // The loop ended at once, so no names were given and any element counts. The result tells
    // whether one exists, not whether the check passed: an element in a section that must be empty
    // returns 2 and still posts the error.
    if (i == 1) {
        const bool exists = findInSection(*section, nullptr, request.skipNames, leftOut) != nullptr;
        failed = (flags & kSomeElement) ? !exists : exists;
        result = exists ? 2 : 1;
    }
    if (failed && (flags & kUsedPost))
        postTagUsedMessage(in, i, flags, request.prefix, sectionName, searched, builtinTexts);
    return result;
}

// The names of a list (or store) after the prefix, skip names and section name.
struct ListNames {
    ErrorStoreW &error;
    // A copy of the caller's position, taken after the prefix, skip names and section name were
    // read, so the names looked for begin at the next entry.
    int32_t position;
    const char16_t *const *names;
    const StringArrayStore *store;
    // When set it replaces the list as the source of names and is handed out once; the second call
    // ends the search.
    const char16_t *singleName;
    bool singleGiven = false;

    // Static so that it fits the request's plain function pointer; the object itself arrives as
    // the context.
    static const char16_t *next(void *context)
    {
        auto &self = *static_cast<ListNames *>(context);
        if (self.singleName) {
            if (self.singleGiven)
                return nullptr;
            self.singleGiven = true;
            return self.singleName;
        }
        return nextListName(self.error, self.position, self.names, self.store);
    }
};

int32_t checkTagUsedSteps(InterpreterW &in, ErrorStoreW &error, uint32_t flags, int32_t skipCount,
                          const char16_t *const *names, const StringArrayStore *store, const char16_t *singleName)
{
    // This one position runs through all the reads below, so their order is the layout of the
    // list. With flags 0x50 and a skip count of 2, the list p, a, b, ul, li gives prefix p,
    // skipped a and b, section ul, and li to look for.
    int32_t position = 0;
    StrStoreW prefix;
    StringArrayStore skip;
    const bool skipping = flags & (kOneSkipName | kSkipNames);
    if (flags & kOneSkipName)
        skipCount = 1;
    if (flags & kPrefix) {
        const char16_t *first = nextListName(error, position, names, store);
        // A list that has merely ended gives an empty prefix; a missing list stops the check.
        if (!first && error.hasError())
            return 0;
        prefix = first ? first : u"";
    }
    for (int32_t k = 0; skipping && k < skipCount; ++k) {
        const char16_t *name = nextListName(error, position, names, store);
        if (!name && error.hasError())
            return 0;
        if (name)
            skip.add(StrStoreW(name), StringArrayStore::kAppend);
    }
    TagUsedRequest request;
    request.flags = flags;
    request.prefix = &prefix;
    // Null and an empty store differ: findInSection() sets its skip flag for any store it is
    // given.
    request.skipNames = skipping ? &skip : nullptr;
    if (!(flags & kClosedSection)) {
        const char16_t *name = nextListName(error, position, names, store);
        if (!name && error.hasError())
            return 0;
        request.sectionName = name ? name : u"";
    }
    ListNames list{error, position, names, store, singleName};
    request.nextName = &ListNames::next;
    request.context = &list;
    // The request points at the prefix, skip store and list above, which are locals, so it must
    // not outlive this call.
    return findInSectionSteps(in, error, request, false);
}

} // namespace

int32_t checkTagLocation(InterpreterW &in, ErrorStoreW &error, int32_t test, uint32_t flags)
{
    if (!checkProgramType(in, error, builtincore::kStartTagPrograms, u"checkTagLocation()"))
        return -1;
    try {
        return checkTagLocationSteps(in, error, test, flags);
    } catch (const Exception &e) {
        // The failure is rethrown with a marker in front, so callers must expect an exception
        // here, unlike from checkTagUsed().
        StrStoreW text(u"2013071701: ");
        text.appendException(e);
        throw Exception(text.view());
    }
}

int32_t checkTagUsed(InterpreterW &in, ErrorStoreW &error, uint32_t flags, int32_t skipCount,
                     const char16_t *const *names, const StringArrayStore *store, const char16_t *singleName)
{
    if (!checkProgramType(in, error, builtincore::kTagAndTextPrograms, u"checkTagUsed()"))
        return 0;
    try {
        return checkTagUsedSteps(in, error, flags, skipCount, names, store, singleName);
    } catch (const Exception &) {
        // The check gives up; the document goes on.
        return 0;
    }
}

int32_t checkTagUsed(InterpreterW &in, ErrorStoreW &error, const TagUsedRequest &request)
{
    if (!checkProgramType(in, error, builtincore::kTagAndTextPrograms, u"checkTagUsed()"))
        return 0;
    try {
        // Names come from the caller's callback, and the last argument selects the built-in's
        // wording and the error test after the loop.
        return findInSectionSteps(in, error, request, true);
    } catch (const Exception &) {
        // The check gives up; the document goes on.
        return 0;
    }
}

bool hasAriaLabelAncestor(const InterpreterW &in, const QzNodeClassW *node)
{
    if (!node || !isWaiAriaDocument(in))
        return false;
    // The search includes the node passed in, so a caller that wants ancestors only has to pass
    // the parent.
    for (; node; node = node->parent)
        if (node->isElement() && node->findAttributeByTextNoCase(u"aria-label", 1))
            return true;
    return false;
}

const char16_t *nextListName(ErrorStoreW &error, int32_t &position, const char16_t *const *names,
                             const StringArrayStore *store)
{
    if (names) {
        const char16_t *name = names[position];
        // An empty string ends an array as null does. The position stays on the terminator, so
        // further calls keep answering null.
        if (!name || !*name)
            return nullptr;
        ++position;
        return name;
    }
    if (!store) {
        error.set(kNoListCode, u"array and pamptr are both NULL");
        return nullptr;
    }
    // A store ends by its count, so an empty entry in the middle is returned as an empty name
    // instead of ending the list.
    if (position >= store->inarray)
        return nullptr;
    const StringArrayItem *item = store->at(static_cast<uint32_t>(position++));
    return item && item->text.getString() ? item->text.getString() : u"";
}

QzNodeClassW *findOpenElement(const StructureStoreW &tree, std::u16string_view name, uint32_t flags)
{
    QzNodeClassW *node = tree.currentNode;
    // Without flag 1, a current node that is also the last element added is taken for the tag's
    // own and left out.
    if (!(flags & 1) && node && node == tree.lastElement)
        node = node->parent;
    for (; node; node = node->parent)
        if (CheckView::isElementNamed(node, name))
            return node;
    return nullptr;
}

} // namespace vtl
