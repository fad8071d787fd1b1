// Checks of the element just closed, read from the element tree at its end tag: the name-value
// groups of a description list (82), where a figure's caption stands (83), and whether an
// equal element stands beside it (89).
#include "rules/NativeChecks.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/StrStoreEx.h"
#include "core/StrStoreW.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/base/StructureStoreW.h"
#include "language/InterpreterW.h"
#include "messages/MessageCategories.h"
#include "platform/xml/QzNodeClassW.h"
#include "rules/NativeCheckSupport.h"

#include <string>
#include <unordered_set>

namespace vtl {

namespace {

// findChildFrom and getNextSibling: elements, and texts that hold more than white space.
constexpr uint32_t kElementsAndTexts = 3;
// A dt text this long or longer is left out of the repeated-name message.
constexpr size_t kQuotedNameLimit = 100;
// Has to agree with the kShownUpTo3 text that closes the figcaption message.
constexpr int32_t kFigcaptionLimit = 3;

// Added by DlGroupState::post when the message asks for it and extended messages are on. It starts
// with a space because it follows a finished sentence.
constexpr char16_t kDlMore[] =
    u" More: The \"dl\" element must contain zero or more name-value groups. Each group must consist of one or more "
    u"\"dt\" elements followed by one or more \"dd\" elements. Groups may be wrapped in a \"div\" element (all groups "
    u"or none). Script-supporting elements may be intermixed with the groups. Note: The \"dl\" element is "
    u"inappropriate for marking up dialogue.";

bool isTextNode(const QzNodeClassW &node)
{
    return node.kind() == QzNodeClassW::kText || node.kind() == QzNodeClassW::kMultiLineText;
}

// The current tag's name for a message text. Outside the programs that have a tag the name is
// left out and the refusal reaches the program once the message has gone out.
class TagNameForText {
public:
    // getTagName writes into refusal_ while name_ is being initialised. Members are built in the
    // order of their declaration, so refusal_ must stay declared before name_.
    explicit TagNameForText(InterpreterW &in) : name_(getTagName(in, refusal_)) {}
    std::u16string_view view() const { return name_.view(); }
    void handOver(ErrorStoreW *error) const
    {
        // An error the caller already has is kept; the refusal is copied only into an empty store,
        // and a null store is left alone.
        if (error && refusal_.hasError() && !error->hasError())
            *error = refusal_;
    }

private:
    ErrorStoreW refusal_;
    StrStoreW name_;
};

void postAtNode(InterpreterW &in, ErrorStoreW *error, int32_t msgId, uint32_t type, int32_t category,
                const StrStoreW &text, const QzNodeClassW &node)
{
    LocationRecord where;
    node.getLocation(where);
    postNative(in, error, native::kShow, msgId, type, category, text, &where);
}

// One dl check's walk state, handed to each walk.
struct DlGroupState {
    InterpreterW &in;
    ErrorStoreW *status;
    bool extended;
    // The dt texts of this dl, compared case-sensitively.
    std::unordered_set<std::u16string> names;
    // The next node to look at, null once the siblings have run out. It is the link between walks:
    // each starts where the one before stopped.
    QzNodeClassW *cursor = nullptr;
    QzNodeClassW *divNode = nullptr;
    int32_t divCount = 0;
    // Counts walks begun outside a div, as divCount counts the divs entered. Both grow over the
    // whole list, because the mixing test looks back at everything before.
    int32_t plainCount = 0;
    // Counts the dt elements of the current walk, so two dt elements sharing one dd make 2. The
    // code only asks whether it is zero.
    int32_t groups = 0;
    int32_t ddCount = 0;
    bool inDiv = false;

    // Takes the text by reference that can be changed, because the explanation may be appended to
    // it before posting.
    void post(int32_t msgId, StrStoreW &text, const QzNodeClassW &at, bool more = false,
              uint32_t type = findingtype::kError)
    {
        if (more && extended)
            text << kDlMore;
        postAtNode(in, status, msgId, type, native::kNoCategory, text, at);
    }
};

// The mixing test and the name test of a dt.
void checkDlTerm(DlGroupState &state, QzNodeClassW &dt)
{
    const std::u16string_view name = elementNameOf(&dt);
    // A dt is compared with what came before it in the other form. After a plain dt and dd,
    // plainCount is 1, so a dt in a following div gets 2019061703; a plain dt after a div gets
    // 2019061702.
    if (state.inDiv ? state.plainCount > 0 : state.divCount > 0) {
        StrStoreW text(u"The ");
        appendQuoted(text, name) << (state.inDiv ? u" element is in a \"div\" element unlike"
                                                 : u" element is not in a "
                                                   u"\"div\" element like")
                                 << u" one or more previous ";
        appendQuoted(text, name) << u" elements. All name-value groups must be in \"div\" elements or none of them "
                                    u"must be.";
        state.post(state.inDiv ? 2019061703 : 2019061702, text, dt);
    }
    StrStoreEx content;
    dt.getTextContent(&content, QzNodeClassW::kTextTake | QzNodeClassW::kTextSkipComments);
    // White space around the name is ignored, so " Size " repeats "Size" while "size" does not.
    // The view points into content, which must outlive it.
    const std::u16string_view term = cc::trimmed(content.view());
    if (term.empty())
        return;
    // The insertion succeeds only for a name not seen before, so one call both tests the name and
    // records it. The set lives as long as the list's check, so repeats are found across groups
    // and divs.
    if (state.names.emplace(term).second)
        return;
    const TagNameForText list(state.in);
    StrStoreW text(u"The ");
    appendQuoted(text, name) << u" element contains a name";
    if (term.size() < kQuotedNameLimit)
        appendQuoted(text << u" (", term) << u")";
    text << u" that has already been used. Within a single ";
    appendQuoted(text, list.view()) << u" element, there should not be more than one ";
    appendQuoted(text, name) << u" element for each name.";
    // HTML says "should not": advice, not an error.
    state.post(2019061706, text, dt, false, findingtype::kWarning);
    list.handOver(state.status);
}

// One walk from the cursor: the groups it finds, posting as it goes; the cursor is left on the
// first node not consumed.
void checkDlNameValueGroups(DlGroupState &state)
{
    // The group and dd counts describe a single walk and start afresh; the names and the div and
    // plain counts carry over.
    state.groups = 0;
    state.ddCount = 0;
    QzNodeClassW *groupStart = nullptr;
    QzNodeClassW *lastNode = nullptr;
    // Node and cursor advance together, so a break leaves the cursor on the node that was not
    // handled, and running to the end leaves it null.
    for (QzNodeClassW *node = state.cursor; node; node = state.cursor = node->getNextSibling(kElementsAndTexts)) {
        if (!node->isElement()) {
            if (isTextNode(*node) && !node->isWhitespaceText()) {
                StrStoreW text(u"Text is not allowed here. Text in a \"dl\" list should normally be contained only in "
                               u"\"dt\" and \"dd\" elements.");
                state.post(2019061704, text, *node);
            }
            continue;
        }
        // Skipped without touching any count, so a script between a dt and its dd does not split
        // the group.
        if (isElementNamed(node, u"script") || isElementNamed(node, u"template"))
            continue;
        const std::u16string_view name = elementNameOf(node);
        if (isElementNamed(node, u"dt")) {
            // Outside a div, a dt after a dd opens the next group: the walk stops and the next one
            // begins with this dt. For dt, dd, dt, dd that makes two walks. A div holds a single
            // group, so there the same dt is reported as misplaced and the walk goes on.
            if (state.ddCount > 0) {
                if (!state.inDiv)
                    break;
                ++state.groups;
                if (!groupStart)
                    groupStart = node;
                StrStoreW text(u"This ");
                appendQuoted(text, name) << u" element appears to be misplaced. All ";
                appendQuoted(text, name) << u" elements must appear before any \"dd\" elements in a name-value group.";
                state.post(2019061709, text, *node);
            } else {
                ++state.groups;
                if (!groupStart)
                    groupStart = node;
            }
            lastNode = node;
            checkDlTerm(state, *node);
        } else if (isElementNamed(node, u"dd")) {
            ++state.ddCount;
            // No dt has been met in this walk, so the dd has no name to belong to. Every further
            // dd before the first dt is reported as well.
            if (state.groups == 0) {
                StrStoreW text(u"Name-value groups must start with one or more names (\"dt\" elements). ");
                appendQuoted(text, name) << u" is not allowed here. Is there a missing \"dt\" element?";
                state.post(2019061707, text, *node, true);
            }
            lastNode = node;
        } else if (isElementNamed(node, u"div") && !state.inDiv) {
            // Left for the caller, which enters the div. A plain walk never begins on a div and
            // starts with no dd counted, so it handles at least one node and the caller's loop
            // always advances.
            break;
        } else {
            // A div inside a div also ends up here, since the branch above takes one only outside
            // a div.
            StrStoreW text(u"The ");
            appendQuoted(text, name) << u" element is not allowed here.";
            state.post(-1, text, *node, true);
        }
    }
    // With no dd counted, lastNode is the last dt. For a dt A followed by a dt B and nothing else,
    // the message is placed at B and names the line of A.
    if (groupStart && state.ddCount == 0 && lastNode) {
        LocationRecord start;
        groupStart->getLocation(start);
        StrStoreW text(u"Name-value groups must end with one or more \"dd\" elements but none were found. This group "
                       u"was started with the ");
        appendQuoted(text, elementNameOf(groupStart))
            << u" element in line " << static_cast<int>(start.lineNum < 0 ? 0 : start.lineNum) << u".";
        state.post(2019061705, text, *lastNode, true);
    }
}

} // namespace

// Alternates between the two forms a list can take: plain walks until a div or the end is reached,
// then one walk through the children of that div.
void checkDescriptionGroups(InterpreterW &in, ErrorStoreW *error)
{
    const StructureStoreW *tree = elementTree(in);
    // The closed element is read as the last child of the current node, so this has to run at its
    // end tag, before anything is added after it.
    const QzNodeClassW *list = tree ? getLastChild(tree->currentNode) : nullptr;
    if (!list)
        return;
    DlGroupState state{.in = in, .status = error, .extended = isExtendedMessagesEnabled(in), .names = {}};
    state.cursor = list->findChildFrom(0, kElementsAndTexts);
    while (state.cursor) {
        // Repeated because a plain walk also stops at the dt that opens the next group.
        while (state.cursor && !isElementNamed(state.cursor, u"div")) {
            ++state.plainCount;
            state.inDiv = false;
            checkDlNameValueGroups(state);
        }
        if (!state.cursor)
            break;
        QzNodeClassW *div = state.divNode = state.cursor;
        ++state.divCount;
        state.inDiv = true;
        // A div without children gets no walk to reset this, and the count left by the previous
        // walk would hide its missing group.
        state.groups = 0;
        // Inside a div the walk takes every child.
        state.cursor = div->findChildFrom(0, kElementsAndTexts);
        if (state.cursor)
            checkDlNameValueGroups(state);
        if (state.groups == 0) {
            StrStoreW text(u"This ");
            appendQuoted(text, elementNameOf(div))
                << u" element does not contain the required name-value group. No child \"dt\" element was found.";
            state.post(2019061708, text, *div);
        }
        // The walk moved the cursor among the div's children, so the list is resumed from the div
        // itself.
        state.cursor = div->getNextSibling(kElementsAndTexts);
    }
}

void checkFigureCaption(InterpreterW &in, ErrorStoreW *error)
{
    const StructureStoreW *tree = elementTree(in);
    const QzNodeClassW *figure = tree ? getLastChild(tree->currentNode) : nullptr;
    if (!figure)
        return;
    // Positions are child indexes, but only elements set them, so text or a comment before the
    // caption does not stop it from being first. The value -1 means none was found.
    int32_t firstElement = -1;
    int32_t lastElement = -1;
    int32_t captions = 0;
    int32_t captionAt = -1;
    const QzNodeClassW *caption = nullptr;
    for (int32_t i = 0; i < figure->childCount(); ++i) {
        const QzNodeClassW *child = figure->child(i);
        if (!child || !child->isElement())
            continue;
        if (firstElement < 0)
            firstElement = i;
        lastElement = i;
        if (!isElementNamed(child, u"figcaption"))
            continue;
        // Only the first caption is kept for the position test below; each later one is reported
        // as a repeat with its number.
        if (++captions == 1) {
            caption = child;
            captionAt = i;
            continue;
        }
        const std::u16string_view name = elementNameOf(child);
        StrStoreW text(u"The ");
        appendQuoted(text, name) << u" element can only be used once per figure, and it must be the first or last "
                                    u"child contained in the \"figure\" element. This is ";
        appendQuoted(text, name) << u" use #" << static_cast<int>(captions) << u", but ";
        appendQuoted(text, name) << u" should only be used once per figure.";
        postAtNode(in, error, 2011090804, findingtype::kError, native::kNoCategory, text, *child);
    }
    if (caption) {
        // With p, figcaption and img as children 0, 1 and 2, the caption at 1 is neither first (0)
        // nor last (2) and is reported.
        if (captionAt == firstElement || captionAt == lastElement)
            return;
        StrStoreW text(u"The ");
        appendQuoted(text, elementNameOf(caption))
            << u" element, if used, must be the first or last child contained in the \"figure\" element but this is "
               u"not the first or last child.";
        postAtNode(in, error, 2011090805, findingtype::kError, native::kNoCategory, text, *caption);
        return;
    }
    // Reached only when the figure has no caption at all; the figcaption is optional, so this is a
    // suggestion with a limit.
    if (!takeMsgCount(in, u"figcaptionconsider_msgcount", kFigcaptionLimit))
        return;
    const TagNameForText tag(in);
    StrStoreW text(u"The ");
    appendQuoted(text, tag.view()) << u" element does not contain an optional \"figcaption\" element. The "
                                      u"\"figcaption\" element can be used as the first or last child of a ";
    appendQuoted(text, tag.view()) << u" element to provide a caption or legend. " << native::kShownUpTo3;
    postAtNode(in, error, 2011090803, findingtype::kMessage, msgcat::kStyle, text, *figure);
    tag.handOver(error);
}

// Returns 1 when an equal sibling exists and 0 otherwise, and leaves the sibling's line under
// "line" in the array rp89 for the calling program.
int32_t checkEqualSibling(InterpreterW &in)
{
    const StructureStoreW *tree = elementTree(in);
    QzNodeClassW *closed = tree ? getLastChild(tree->currentNode) : nullptr;
    QzNodeClassW *equal = closed ? closed->findEqualSibling() : nullptr;
    if (!equal)
        return 0;
    LocationRecord where;
    // When the equal sibling is not an element, the location keeps its initial state.
    if (equal->isElement())
        equal->getLocation(where);
    VariableStore &rp89 = in.symbols.findOrAdd(u"rp89")->value;
    // The variable may be new or hold something other than an array, and must be one before an
    // element can be fetched by key.
    if (!rp89.isArray())
        rp89.setType(VariableStore::kArray);
    VariableStore key;
    key.setString(std::u16string_view(u"line"));
    // If no element comes back, the line is not recorded but the result is still 1. A line number
    // below 1 is stored as 0.
    if (VariableStore *line = rp89.getElementByKey(key, 0))
        line->setInt(where.lineNum > 0 ? where.lineNum : 0);
    return 1;
}

} // namespace vtl
