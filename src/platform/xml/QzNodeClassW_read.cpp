// The reader of the system's XML files: one node per call, straight from the read cursor of a
// loaded FileStoreW. Lenient where the system's own files allow it (white space between tokens,
// values across lines, unquoted values); errors go into the status of the node being read and
// come back as negative results.
#include "platform/xml/QzNodeClassW.h"

#include "core/ErrorStoreW.h"
#include "platform/text/CharacterReferences.h"
#include "platform/files/FileStoreW.h"

#include <memory>

namespace vtl {

namespace {

// Code of the refusal of a file nested deeper than the reader goes.
constexpr int32_t kTooDeepCode = 2024110100;

// Token modes of the cursor's token reader.
constexpr int kValueMode = 0;
constexpr int kNameMode = 1;

// The cursor's flag that makes its reads and searches work at all.
constexpr uint32_t kCursorOn = 1;

StrStoreW token(FileStoreW &store, int mode)
{
    StrStoreW out;
    store.readToken(out, mode);
    return out;
}

StrStoreW lineText(const FileStoreW &store)
{
    return StrStoreW(static_cast<int32_t>(store.cursor.lineNum));
}

// True when nothing but white space is left; the cursor stays where it was.
bool onlyWhitespaceRemains(FileStoreW &store)
{
    const LocationRecord saved = store.cursor;
    if (store.skipWhitespace() != 0)
        return true;
    store.cursor = saved;
    return false;
}

} // namespace

void QzNodeClassW::addStatusError(int32_t code, const char16_t *text)
{
    ensureStatus().addError(code, text);
}

int QzNodeClassW::loadNodeTree(FileStoreW &store, uint32_t readFlags)
{
    if (readFlags & kReadChildren)
        return loadNodeTreeAsChildren(*this, store, readFlags, 0);
    return readNode(store, readFlags, 0);
}

int QzNodeClassW::loadNodeTreeFromFile(const char16_t *path, uint32_t readFlags)
{
    FileStoreW store;
    if (store.loadFile(path, "rb", -1, FileStoreW::kLoadSniffCharset) == FileStoreW::kLoadFailed)
        return -100;
    return loadNodeTree(store, readFlags | kReadFirst);
}

int loadNodeTreeAsChildren(QzNodeClassW &node, FileStoreW &store, uint32_t readFlags, int32_t depth)
{
    readFlags &= ~QzNodeClassW::kReadChildren;
    QzNodeClassW *last = nullptr;
    int result;
    for (;;) {
        last = node.appendChild(new QzNodeClassW());
        result = last->readNode(store, readFlags, depth);
        readFlags &= ~QzNodeClassW::kReadFirst;
        if (result != 0)
            break;
        if (last->kind() == QzNodeClassW::kSkipped)
            node.removeChild(last);
    }
    if (result < 0 || result == 1) {
        if (const ErrorStoreW *errors = last->status()) {
            node.ensureStatus().addFrom(*errors);
        }
        node.addStatusError(2004120702, u"loadNodeTreeAsChildren(): error loading child");
    }
    node.removeChild(last);
    return result;
}

int QzNodeClassW::readNode(FileStoreW &store, uint32_t readFlags, int32_t depth)
{
    setStatus(nullptr);

    if (readFlags & kReadFirst) {
        store.cursor = LocationRecord(-1, 1, -1);
        store.skipWhitespace();
        if (store.matchAtCursor(u"<?xml", 0)) {
            // Only the declaration's end is looked for; version and encoding are not read.
            const std::u16string_view rest(store.getCursorText());
            const size_t end = rest.find(u"?>");
            if (end == std::u16string_view::npos)
                return -4;
            store.setCursorToPointer(store.getCursorText() + end + 2);
            store.skipWhitespace();
        }
    }

    // White space up to the end of the input is no node.
    if (store.isAtEnd() || onlyWhitespaceRemains(store))
        return 2;
    if (store.matchAtCursor(u"<!--", 0)) {
        flags |= kComment;
        return readMarkedSection(store, true);
    }
    if (store.matchAtCursor(u"<![CDATA[", 0)) {
        flags |= kCData;
        return readMarkedSection(store, false);
    }
    if (store.getCursorChar() == u'<') {
        if (store.peekNextChar(1) == u'/')
            return 1;
        return readElement(store, readFlags, depth);
    }
    return readText(store, readFlags);
}

int QzNodeClassW::readMarkedSection(FileStoreW &store, bool comment)
{
    const std::u16string_view marker = comment ? u"<!--" : u"<![CDATA[";
    const char16_t *end = comment ? u"-->" : u"]]>";

    // The cursor goes onto the marker's last character, which the searches after the cursor
    // count as read.
    store.setCursorToPointer(store.getCursorText() + marker.size() - 1);
    if (store.hasTextAhead(end, kCursorOn)) {
        setKind(kText);
        auto *text = makeText(nullptr);
        content_ = text;
        store.readToDelimiter(*text, end, kCursorOn);
        return 0;
    }

    // Over several lines: from the first character after the marker.
    store.setCursorToPointer(store.getCursorText() + 1);
    setKind(kMultiLineText);
    auto *lines = new FileStoreW();
    content_ = lines;
    if (store.readToText(lines, end, kCursorOn) == 0)
        return 0;
    if (comment) {
        addStatusError(2004120900, u"QzNodeClassW::loadNodeTree(): missing '-->' after '<!--'");
        return -8;
    }
    addStatusError(2004120901, u"QzNodeClassW::loadNodeTree(): missing ']]>' after '<![CDATA['");
    return -9;
}

int QzNodeClassW::readText(FileStoreW &store, uint32_t readFlags)
{
    const bool onThisLine = store.hasCharAhead(u'<', kCursorOn) != 0;
    if (readFlags & kReadSkipText) {
        if (onThisLine) {
            StrStoreEx ignored;
            store.readToCharOnLine(&ignored, u'<', kCursorOn);
        } else {
            store.readToChar(nullptr, u'<', kCursorOn);
        }
        setKind(kSkipped);
        return 0;
    }
    if (onThisLine) {
        if (kind_ != kText)
            setKind(kText);
        StrStoreEx *text = this->text();
        if (!text)
            content_ = text = makeText(nullptr);
        store.readToCharOnLine(text, u'<', kCursorOn);
        text->dropLocations();
        decodeCharacterReferences(*text, 1);
        return 0;
    }
    setKind(kMultiLineText);
    auto *lines = new FileStoreW();
    content_ = lines;
    // Each piece with its references decoded (the store's addText option 8).
    store.readToChar(lines, u'<', kCursorOn | 8);
    return 0;
}

int QzNodeClassW::readElement(FileStoreW &store, uint32_t readFlags, int32_t depth)
{
    token(store, kValueMode); // "<"
    auto tag = std::make_unique<NameValueRecordW>();
    store.readToken(tag->name, kNameMode);
    tag->recordFlags = NameValueRecordW::kBareName;
    addNameValue(tag.release());
    const NameValueRecordW *tagName = getElementName();
    const std::u16string_view tagText = tagName ? tagName->name.view() : std::u16string_view();

    if (depth >= kMaxReadDepth) {
        StrStoreW message(u"QzNodeClassW::loadNodeTree(): elements nested more than ");
        message << static_cast<int>(kMaxReadDepth) << u" deep, at tag \"" << tagText << u"\" near/on line "
                << lineText(store);
        addStatusError(kTooDeepCode, message.getString());
        return kReadTooDeep;
    }

    for (;;) {
        const StrStoreW name = token(store, kNameMode);
        if (name == u"/") {
            if (token(store, kValueMode) != u">") {
                StrStoreW message(u"QzNodeClassW::loadNodeTree(): missing '>' after '/' near/on line ");
                message << lineText(store);
                addStatusError(2004120703, message.getString());
            }
            return 0;
        }
        if (name == u">")
            break;
        if (token(store, kValueMode) != u"=") {
            StrStoreW message(u"QzNodeClassW::loadNodeTree(): missing '=' for attribute \"");
            message << name << u"\" for tag \"" << tagText << u"\" near/on line " << lineText(store);
            addStatusError(2004120705, message.getString());
            return -7;
        }
        addAttributeRaw(name, token(store, kValueMode));
    }

    const uint32_t childFlags = readFlags & ~kReadFirst;
    for (;;) {
        auto child = std::make_unique<QzNodeClassW>();
        const int result = child->readNode(store, childFlags, depth + 1);
        if (result == 0) {
            if (child->kind() != kSkipped)
                appendChild(child.release());
            continue;
        }
        if (const ErrorStoreW *errors = child->status()) {
            ensureStatus().addFrom(*errors);
        }
        if (result == 2) {
            StrStoreW message(u"QzNodeClassW::loadNodeTree(): ran into end of file before end tag for \"");
            message << tagText << u"\".";
            addStatusError(2004120704, message.getString());
            return -6;
        }
        if (result < 0) {
            // A partly read subtree stays in the tree.
            if (child->childCount() > 0)
                appendChild(child.release());
            addStatusError(2002071604, u"QzNodeClassW::loadNodeTree(): failed for a child node");
            return -2;
        }
        break; // an end tag is at the cursor
    }

    if (token(store, kValueMode) != u"<")
        addStatusError(2002071600, u"QzNodeClassW::loadNodeTree(): '<' for end tag not found where expected");
    if (token(store, kValueMode) != u"/")
        addStatusError(2002071601, u"QzNodeClassW::loadNodeTree(): '/' for end tag not found where expected");
    const StrStoreW endName = token(store, kNameMode);
    if (isElement() && tagName && tagName->name == endName) {
        if (token(store, kValueMode) != u">")
            addStatusError(2002071603, u"QzNodeClassW::loadNodeTree(): '>' for end tag not found where expected");
    } else {
        StrStoreW message(u"QzNodeClassW::loadNodeTree(): found misplaced end tag for \"");
        message << endName << u"\" near/on line " << lineText(store) << u" - end tag for \"" << tagText
                << u"\" should come first";
        addStatusError(2002071602, message.getString());
    }
    const ErrorStoreW *errors = status();
    return errors && errors->code() != 0 ? -3 : 0;
}

} // namespace vtl
