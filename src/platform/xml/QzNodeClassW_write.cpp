// The XML writer and the element outline: a node tree written out as lines of a FileStoreW.
#include "platform/xml/QzNodeClassW.h"

#include "core/Utf.h"
#include "platform/files/FileStoreW.h"
#include "platform/xml/QzNodeClassW_internal.h"

#include <string>

namespace vtl {

namespace {

// Options of the store's text appending that the writer relies on.
constexpr uint32_t kKeepOpen = 0x1;      // the last line stays open for the next text
constexpr uint32_t kSpaceBetween = 0x10; // a space between an open line and the text
constexpr uint32_t kStartNewLine = 0x20; // close the open line first

constexpr char16_t kPlainDeclaration[] = u"<?xml version=\"1.0\"?>";
constexpr char16_t kUtf8Declaration[] = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

void add(XmlWriteContext &context, std::u16string_view text, uint32_t options)
{
    nodetree::addLines(*context.target, text, options);
}

// A line break and one indentation step per level, left open for the tag that follows.
void addIndentation(XmlWriteContext &context, int32_t depth)
{
    const bool outline = context.writeFlags & QzNodeClassW::kWriteOutline;
    SmallStrStoreW &indent = context.indent;
    // Room for the line break and one step per level: at depth 3 that is 7 characters in an
    // outline and 4 otherwise. The depth must not be negative, since it is cast to unsigned.
    indent.clearAndReserve(static_cast<uint32_t>(depth) * (outline ? 2 : 1) + 1);
    indent.appendChar(u'\n');
    for (int32_t i = 0; i < depth; ++i)
        indent.append(outline ? u"| " : u" ", outline ? 2 : 1);
    add(context, indent.view(), kKeepOpen);
}

void appendLineNumber(StrStoreW &text, int32_t line)
{
    text << u" (" << static_cast<int>(line) << u")";
}

// & < > escaped; quotation marks stay.
void appendEscapedText(StrStoreW &out, const StrStoreW &text)
{
    StrStoreW escaped;
    escaped.setHtmlEscaped(text, nullptr, 4);
    out += escaped;
}

} // namespace

const char16_t *QzNodeClassW::getXmlDeclaration(int declarationKind) noexcept
{
    switch (declarationKind) {
    case 1: return kPlainDeclaration;
    case 2: return kUtf8Declaration;
    default: return nullptr;
    }
}

// Part 1 is the tag name, 2 a record's name and 3 its escaped value; bit 1 of textFlags puts
// quotation marks around the result. A missing record returns -2 and leaves the output as it was.
// A missing value gives empty text and 0.
int QzNodeClassW::getNameValueText(StrStoreW &out, int part, int recordIndex, uint32_t textFlags) const
{
    StrStoreW text;
    const ElementDataW *data = element();
    if (part == 1) {
        if (const NameValueRecordW *tag = getElementName())
            text = tag->name;
    } else if ((part == 2 || part == 3) && data) {
        NameValueRecordW *record = data->record(recordIndex);
        if (!record)
            return -2;
        if (part == 2) {
            text = record->name;
        } else if (const StrStoreW *v = record->value()) {
            // & < and the quotation mark; ">" and "'" stay.
            text.setHtmlEscaped(*v, nullptr, 2 | 8);
        }
    }
    out.clear();
    if (textFlags & 1)
        out << u"\"" << text << u"\"";
    else
        out = text;
    return 0;
}

void QzNodeClassW::writeToFileStore(FileStoreW *target, int32_t depth, uint32_t writeFlags)
{
    XmlWriteContext context;
    context.target = target;
    context.depth = depth;
    context.writeFlags = writeFlags;
    writeNode(context);
}

// Writes the declaration if one is asked for, then the start, the children and the end tag,
// calling itself for each child with the same context.
void QzNodeClassW::writeNode(XmlWriteContext &context)
{
    if (!context.target)
        return;
    // The UTF-8 declaration wins over one given in the context. Whichever is written, its flag is
    // cleared, because the children share the context and would write it again.
    if (context.writeFlags & kWriteUtf8Declaration) {
        add(context, kUtf8Declaration, kStartNewLine);
        context.writeFlags &= ~kWriteUtf8Declaration;
    } else if ((context.writeFlags & kWriteDeclaration) && context.declaration) {
        add(context, context.declaration->view(), kStartNewLine);
        context.writeFlags &= ~kWriteDeclaration;
    }

    writeNodeStart(context);

    // Kept because each child gets its own depth through the shared context; the end tag below
    // needs this node's depth back.
    const int32_t depth = context.depth;
    for (int32_t i = 0; i < childCount(); ++i) {
        QzNodeClassW *c = child(i);
        if (!c)
            continue;
        // A negative depth means that no line breaks or indentation are added. It is passed on to
        // the whole subtree, so layout kept at one node is kept below it too.
        if (flags & kKeepLayout)
            context.depth = -1;
        else if (depth < 0)
            context.depth = depth;
        else
            context.depth = depth + (isElement() ? 1 : 0); // a kind-0 root does not indent
        c->writeNode(context);
    }
    context.depth = depth;

    const NameValueRecordW *tag = getElementName();
    // The counterpart of the " /" test in writeNodeStart(): an element without children and
    // without either flag was closed there and must not get an end tag. Both conditions have to
    // change together.
    if (tag && tag->name.isNotEmpty() && (childCount() > 0 || (flags & (kClosedWithoutEndTag | kClosedByEndTag))))
        writeEndTag(context);
}

void QzNodeClassW::writeNodeStart(XmlWriteContext &context)
{
    if (!context.target)
        return;
    const bool outline = context.writeFlags & kWriteOutline;
    FileStoreW &target = *context.target;

    if (isElement()) {
        const ElementDataW &data = *element();
        StrStoreW tag;
        tag << u"<";
        if (data.tagName())
            tag << data.tagName()->name;
        // Starts at 1 because record 0 is the tag name. An outline shows no attributes at all.
        for (int32_t i = 1; !outline && i < data.recordCount(); ++i) {
            const NameValueRecordW *r = data.record(i);
            if (!r)
                continue;
            tag << u" " << r->name;
            // An attribute marked as a bare name is written without an equals sign, so it does not
            // turn into one with an empty value.
            if (!(r->recordFlags & NameValueRecordW::kBareName)) {
                StrStoreW value;
                getNameValueText(value, 3, i, 1);
                tag << u"=" << value;
            }
        }
        if (childCount() == 0 && !(flags & (kClosedWithoutEndTag | kClosedByEndTag)))
            tag << u" /";
        tag << u">";

        bool located = false;
        if (outline) {
            // An implied element that is marked as such gets no line number and no recorded
            // location. Without the marking option it goes through the location test like the
            // others.
            if ((flags & kImplied) && (context.writeFlags & kWriteMarkImplied)) {
                tag << u" (i)";
            } else if (data.tagName() && data.tagName()->location().lineNum > 0) {
                located = true;
                if (context.writeFlags & kWriteLineNumbers) {
                    LocationRecord where;
                    getLocation(where);
                    appendLineNumber(tag, where.lineNum);
                }
            }
        }

        const uint32_t options = kKeepOpen | (outline ? kSpaceBetween : 0);
        // A tag opens a new line only with a depth of 0 or more and a target that already has
        // lines. Otherwise it joins the open line, which also keeps an empty first line out of the
        // output.
        if (context.depth >= 0 && target.getLineCount() > 0) {
            if (context.depth > 0) {
                addIndentation(context, context.depth);
                add(context, tag.view(), options);
            } else {
                add(context, tag.view(), options | kStartNewLine);
            }
        } else {
            add(context, tag.view(), options);
        }
        // Must follow the adding of the tag, because the location is recorded for the line the tag
        // has just landed on.
        if (located)
            recordLineLocation(context, false);
        return;
    }

    // An outline lists elements only, so text, comments and CDATA sections end here.
    if (outline)
        return;

    // The comment flag takes precedence if both are set. The markup variants get plain angle
    // brackets in place of the full delimiters.
    const bool comment = flags & kComment;
    const bool cdata = !comment && (flags & kCData);
    const bool markup = comment ? (flags & kCommentMarkup) : cdata && (flags & kCDataMarkup);
    const char16_t *open = comment ? (markup ? u"<" : u"<!--") : cdata ? (markup ? u"<" : u"<![CDATA[") : u"";
    const char16_t *close = comment ? (markup ? u">" : u"-->") : cdata ? (markup ? u">" : u"]]>") : u"";

    if (const StrStoreEx *t = text()) {
        // Empty plain text adds nothing, while an empty comment or CDATA section still gets its
        // delimiters.
        if (!comment && !cdata && t->isEmpty())
            return;
        StrStoreW out;
        out << open;
        // Written as stored: XML does not recognize character references inside comments and CDATA
        // sections, so escaping would change their content.
        if (comment || cdata)
            out << *t;
        else
            appendEscapedText(out, *t);
        out << close;
        add(context, out.view(), kKeepOpen);
        return;
    }

    if (const FileStoreW *store = lines()) {
        const int n = store->getLineCount();
        const bool lastOpen = nodetree::lastLineOpen(*store);
        // A closed last line means the end marker began a line of its own; written after the
        // last line, it would take that line end away on every read and write.
        const bool closeOnOwnLine = (comment || cdata) && n > 0 && !lastOpen;
        for (int i = 0; i < n; ++i) {
            StrStoreW out;
            if (i == 0)
                out << open;
            if (comment || cdata)
                out << *store->getLineStore(i);
            else
                appendEscapedText(out, *store->getLineStore(i));
            const bool last = i == n - 1;
            if (last && !closeOnOwnLine)
                out << close;
            add(context, out.view(), last && lastOpen ? kKeepOpen : 0);
        }
        if (closeOnOwnLine)
            add(context, close, kKeepOpen);
    }
}

void QzNodeClassW::writeEndTag(XmlWriteContext &context)
{
    if (!context.target || !isElement())
        return;
    const bool outline = context.writeFlags & kWriteOutline;
    const ElementDataW &data = *element();
    StrStoreW tag;
    tag << u"</";
    if (data.tagName())
        tag << data.tagName()->name;
    tag << u">";

    bool located = false;
    if (outline) {
        if (flags & kClosedByEndTag) {
            // Only an end tag with a known line of 1 or more is numbered and recorded.
            if (data.endTagLocation() && data.endTagLocation()->lineNum > 0) {
                located = true;
                if (context.writeFlags & kWriteLineNumbers)
                    appendLineNumber(tag, data.endTagLocation()->lineNum);
            }
        } else if (context.writeFlags & kWriteMarkImplied) {
            tag << u" (i)";
        }
    }

    // The end tag gets a line of its own only if some child is not plain text. After text alone it
    // follows directly, since a break there would add white space to the content.
    bool lineBreak = false;
    if (context.depth >= 0 && !(flags & kKeepLayout)) {
        for (int32_t i = 0; i < childCount() && !lineBreak; ++i) {
            const QzNodeClassW *c = child(i);
            lineBreak = c && c->kind() != kText;
        }
    }

    uint32_t options = kKeepOpen | (outline ? kSpaceBetween : 0);
    if (lineBreak) {
        // With this option the end tag stays on the open line, set off by a space, where it would
        // otherwise start a new one.
        if (context.writeFlags & kWriteEndTagSameLine) {
            options |= kSpaceBetween;
        } else if (context.depth > 0) {
            addIndentation(context, context.depth);
        } else {
            options |= kStartNewLine;
        }
    }
    add(context, tag.view(), options);
    if (located)
        recordLineLocation(context, true);
}

void QzNodeClassW::recordLineLocation(XmlWriteContext &context, bool endTag)
{
    if (!context.lineLocations || !context.target)
        return;
    const uint32_t line = static_cast<uint32_t>(context.target->getCompleteLineCount());
    // The first location recorded for a line stays, so an end tag on the same line as its start
    // tag does not replace it.
    if (context.lineLocations->at(line))
        return;
    LocationRecord where;
    if (endTag) {
        const ElementDataW *data = element();
        if (data && data->endTagLocation())
            where = *data->endTagLocation();
    } else {
        getLocation(where);
    }
    if (where.lineNum < 0)
        return;
    // Until setAt() returns, the entry is still this function's to free, hence the handler.
    auto *entry = new LocationRecord(where);
    try {
        context.lineLocations->setAt(entry, line, true, 0);
    } catch (...) {
        delete entry;
        throw;
    }
}

// ---------------------------------------------------------------------------------------------
// Saving

int QzNodeClassW::saveNodeTree(const StrStoreW &path, int codePage, uint32_t fileWriteFlags, int32_t depth,
                               uint32_t writeFlags, int fileMode)
{
    FileStoreW store;
    XmlWriteContext context;
    context.target = &store;
    context.depth = depth;
    // Either flag asks for a declaration, but here the code page decides which. Both are turned
    // into the general flag, because writeNode() would otherwise write the UTF-8 text for any code
    // page.
    if (writeFlags & (kWriteUtf8Declaration | kWriteDeclaration)) {
        writeFlags = (writeFlags & ~(kWriteUtf8Declaration | kWriteDeclaration)) | kWriteDeclaration;
        context.declaration = new StrStoreW(codePage == 65001 ? kUtf8Declaration : kPlainDeclaration);
    }
    context.writeFlags = writeFlags;
    writeNode(context);

    // The tree is complete in memory before the file is touched. Any failure to save is returned
    // as -100.
    if (store.saveFileWithRetries(path.getString(), codePage, -1, nullptr, fileWriteFlags, fileMode) < 0)
        return -100;
    return 0;
}

} // namespace vtl
