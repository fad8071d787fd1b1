// getLocation: the places in the document that a program can hand to a message, by type.
#include "engine/values/ValueStrings.h"

#include "core/CharClass.h"
#include "engine/base/CheckView.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/base/StructureStoreW.h"
#include "language/InterpreterW.h"
#include "platform/xml/QzNodeClassW.h"

namespace vtl {

using namespace valuestrings;

namespace {

// Modes of StrStoreEx::getLocation.
constexpr int kPositionMode = 2;

// Null when there is no tree, no current node or no such child, so callers must test the result.
QzNodeClassW *lastChildOfCurrentNode(const CheckView &engine, bool elementsOnly)
{
    const StructureStoreW *tree = engine.structure();
    QzNodeClassW *current = tree ? tree->currentNode : nullptr;
    if (!current)
        return nullptr;
    if (elementsOnly)
        return current->getLastChildElement();
    return getLastChild(current);
}

// Types 4 and 8: where the start tag of that child's element stood, else the current tag's name.
void startTagOfLastChild(const CheckView &engine, LocationRecord &out, bool elementsOnly)
{
    const QzNodeClassW *child = lastChildOfCurrentNode(engine, elementsOnly);
    // Without elementsOnly the last child may be something other than an element, such as text; it
    // then falls through to the current tag's name.
    if (child && child->isElement())
        if (const NameValueRecordW *tag = child->getElementName(); tag && tag->location().isKnown()) {
            out = tag->location();
            return;
        }
    engine.token()->attributes.getAt(0)->name.getStartLocation(out);
}

// Type 2 index 2: just after the token text's last character that is not white space.
int afterLastNonSpace(const StrStoreEx &text) noexcept
{
    // For "ab" and two spaces, end goes from 4 to 2. An empty or all-space text gives 0.
    int end = text.length();
    while (end > 0 && cc::isSpace(text[end - 1]))
        --end;
    return end;
}

// Without a stored location, out keeps the unset record that getLocation() put there.
void copyKnown(const std::unique_ptr<LocationRecord> &from, LocationRecord &out)
{
    if (from)
        out = *from;
}

void locate(InterpreterW &in, LocationRecord &out, int32_t type, int32_t index)
{
    // Types 3 and 6 need nothing from the engine, so they are answered before the test for one.
    if (type == 3) {
        out = in.valueLocation;
        return;
    }
    if (type == 6) {
        // The index is itself the line number; zero or less leaves the location unset.
        if (index > 0)
            out = LocationRecord(-1, index, 1);
        return;
    }
    const CheckView engine = CheckView::of(in);
    if (!engine)
        return;
    StrStoreEx &text = engine.token()->text;
    switch (type) {
    case 2:
        if (index == 1)
            text.getLocation(out, 0, kPositionMode);
        else if (index == 2)
            text.getLocation(out, afterLastNonSpace(text), kPositionMode);
        else
            text.getStartLocation(out);
        return;
    case 4:
    case 8: startTagOfLastChild(engine, out, type == 8); return;
    case 5:
        // No style sheet is being checked while a rule program asks.
        return;
    case 7:
        // Without a known location for the value being checked, the start of the token's text
        // stands in.
        if (engine.valueCheckLocation().isKnown())
            out = engine.valueCheckLocation();
        else
            text.getLocation(out, 0, kPositionMode);
        return;
    case 9: copyKnown(engine.extraLocations()[0], out); return;
    case 10: {
        const int length = text.length();
        // The index counts back from the end: with length 10, index 3 gives position 7, index 0 is
        // pulled back to 9 and index 15 is raised to 0. The upper limit has to come first, because
        // for an empty text it yields -1, which the lower limit then turns into 0.
        int position = length - index;
        if (position >= length)
            position = length - 1;
        if (position < 0)
            position = 0;
        text.getLocation(out, position, kPositionMode);
        return;
    }
    case 11: copyKnown(engine.extraLocations()[2], out); return;
    case 12: copyKnown(engine.extraLocations()[3], out); return;
    case 13: {
        const QzNodeClassW *child = lastChildOfCurrentNode(engine, false);
        // The index counts from one, so anything lower finds no grandchild and leaves the location
        // unset.
        if (const QzNodeClassW *grandchild = child && index >= 1 ? child->child(index - 1) : nullptr)
            grandchild->getLocation(out);
        return;
    }
    case 14: {
        const int32_t lines = engine.documentLineCount();
        const auto last = lines > 0 ? engine.documentLine(lines - 1) : std::nullopt;
        // Points just past the end of the document: with 3 lines, the last of 12 characters, the
        // values are 3 and 13. Without a last line the final value is 1.
        out = LocationRecord(-1, lines < 0 ? 0 : lines, last ? int32_t(last->size()) + 1 : 1);
        return;
    }
    default: return;
    }
}

} // namespace

void getLocation(InterpreterW &in, LocationRecord &out, ErrorStoreW &error, int32_t type, int32_t index)
{
    (void)error;
    // Reset before anything else, so that each early return below and in locate() hands back an
    // unset location instead of the caller's old one.
    out = LocationRecord();
    if (type < 2 || type > 14)
        return;
    try {
        locate(in, out, type, index);
    } catch (...) {
        // A place the engine cannot work out is no place.
        out = LocationRecord();
    }
}

} // namespace vtl
