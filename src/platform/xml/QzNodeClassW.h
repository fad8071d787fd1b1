// The one tree type of the system: the element tree of a validated document and the tree of
// every XML file the system reads or writes.
//
// A node is empty, a text run, a multi-line text, an element or a skipped placeholder. An
// element keeps its tag name and attributes as an ordered list of name/value records (record
// 0 is the tag name) and owns its children. Attribute values are kept as read and decoded on
// first use, so reading a value may change its record: even read-only use of one tree from two
// threads needs the caller's lock.
#pragma once

#include "core/PointerArrayManagerT.h"
#include "core/SmallStrStoreW.h"
#include "core/StrStoreEx.h"
#include "core/StrStoreW.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace vtl {

class ErrorStoreW;
class FileStoreW;
class StringArrayStore;
class TreeArena;

// A location in seven bytes, for the records a document holds one of per tag and attribute: line
// and column below 2^24 and a length below 254 (each from -1 up, kept one higher). A location
// that does not fit is kept beside the tree, found by its holder's address.
class CompactLocation {
public:
    // False when the location does not fit (and the holder keeps it aside). Inline: a document
    // packs one per tag and attribute.
    bool pack(const LocationRecord &where) noexcept
    {
        // One higher, as unsigned: -1 becomes 0 and anything below it a value beyond every limit.
        const uint32_t line = uint32_t(where.lineNum) + 1u;
        const uint32_t column = uint32_t(where.charNum) + 1u;
        const uint32_t length = uint32_t(where.charLength) + 1u;
        if ((line | column) >= kLimit || length >= kAside)
            return false;
        const uint64_t packed = line | uint64_t(column) << 24 | uint64_t(length) << 48;
        std::memcpy(bytes_, &packed, sizeof bytes_);
        return true;
    }
    // The location packed; only for one that fitted.
    LocationRecord unpack() const noexcept
    {
        uint64_t packed = 0;
        std::memcpy(&packed, bytes_, sizeof bytes_);
        return LocationRecord(int32_t(packed >> 48) - 1, int32_t(packed & (kLimit - 1)) - 1,
                              int32_t((packed >> 24) & (kLimit - 1)) - 1);
    }
    // Set by markAside: the location is kept beside the tree.
    bool isAside() const noexcept { return bytes_[6] == kAside; }
    void markAside() noexcept;
    void clear() noexcept { *this = CompactLocation(); }

private:
    static constexpr uint32_t kLimit = 1u << 24;
    static constexpr uint8_t kAside = 0xFF;
    uint8_t bytes_[7] = {};
};

// A tag or attribute name with its value.
struct NameValueRecordW {
    // recordFlags: a bare name, written without "=" and a value.
    static constexpr uint32_t kBareName = 1;
    // arenaParts: the record itself, its raw value.
    static constexpr uint8_t kInArenaRecord = 1;
    static constexpr uint8_t kInArenaRawValue = 2;

    // No block until a name is set: most names are short and a default block would dwarf them.
    StrStoreW name{StrStoreW::Capacity{0}};
    // The value as read, with its source locations; owned, may be null.
    StrStoreEx *rawValue = nullptr;
    // Set once the raw value is known to hold no "&": it is then the value itself.
    bool plain : 1 = false;
    // Which parts live in a tree's block store (kInArena*): they are ended, never freed.
    uint8_t arenaParts : 2 = 0;
    // Bits: the flags share a byte, and the location takes the rest of the word; a document
    // holds a record per tag and attribute.
    uint8_t recordFlags : 4 = 0;

    NameValueRecordW() noexcept = default;
    // Name sized to its text, copies of both values, plain, flags and location.
    NameValueRecordW(const NameValueRecordW &other);
    NameValueRecordW &operator=(const NameValueRecordW &) = delete;
    ~NameValueRecordW();

    // Refills the record from a located name: no values, the given flags, the name's location.
    void setFromStrStoreEx(StrStoreEx &name, uint32_t flags);
    // Where the name stands.
    LocationRecord location() const noexcept { return location_.isAside() ? locationAside() : location_.unpack(); }
    void setLocation(const LocationRecord &where)
    {
        if (location_.isAside() || !location_.pack(where))
            setLocationAside(where);
    }
    // The value with its character references replaced; null when none was made or set.
    const StrStoreW *decodedValue() const noexcept { return hasDecoded_ ? decodedAside() : nullptr; }
    // Takes the text over as the decoded value (null: none).
    void setDecodedValue(StrStoreW *owned);
    // The record's location when its line is known, else -1s.
    void getLocation(LocationRecord &out) const noexcept
    {
        out = location();
        if (!out.isKnown())
            out = LocationRecord();
    }
    // Where the value stands: the value's own location when it has one, else the record's.
    void getValueLocation(LocationRecord &out) const;
    // The value by the value rule (decoded at most once); null when the record has none.
    const StrStoreW *value();
    void getValue(StrStoreW &out);
    bool hasNonBlankValue();
    // Names and values equal, case-sensitive; both without value counts as equal.
    bool equals(NameValueRecordW &other);
    void dropValues() noexcept;
    void shrinkToFit();
    // Takes over the name, values and fields of another record, which is left without values.
    void takeFrom(NameValueRecordW &other);
    // The location is kept beside the tree: the record must be ended, even in a block store.
    bool hasLocationAside() const noexcept { return location_.isAside(); }

private:
    LocationRecord locationAside() const noexcept;
    void setLocationAside(const LocationRecord &where);
    StrStoreW *decodedAside() const noexcept;
    // A decoded value differs from the raw one only where the value holds "&", and few values
    // do: it is kept beside the tree, and no record pays a pointer for it.
    bool hasDecoded_ : 1 = false;
    CompactLocation location_;
};

// Records of a tree's block store are ended in place; all others are deleted.
template <>
struct PointerArrayItemRelease<NameValueRecordW> {
    static void release(NameValueRecordW *record) noexcept
    {
        if (record && (record->arenaParts & NameValueRecordW::kInArenaRecord))
            record->~NameValueRecordW();
        else
            delete record;
    }
};

// A located text set from a record's name: the name, and the record's location when its line is
// known (no location otherwise; per-character locations are dropped). Returns the target.
StrStoreEx &setFromNameValueRecord(StrStoreEx &target, const NameValueRecordW &source);

// A namespace-declaring record of an element; its value is the namespace name.
struct NamespaceDeclW {
    NameValueRecordW *record = nullptr; // the declaring record, not owned
    std::u16string_view prefix;         // a view of its name; empty for the default namespace
};

// The two option values of a node (QzNodeClassW::int16Options).
struct NodeInt16Options {
    int16_t values[2] = {-1, -1};
    bool made = false;

    explicit operator bool() const noexcept { return made; }
    bool operator==(std::nullptr_t) const noexcept { return !made; }
    int16_t &operator[](int i) noexcept { return values[i]; }
    int16_t operator[](int i) const noexcept { return values[i]; }
};

// What the tree's user keeps on a node: a serial, flags of its own and two option values. Only
// the user's elements have them, so an element keeps them in its element part and any other node
// beside the tree: a text node does not pay for them.
struct NodeUserParts {
    uint32_t serial = 0;
    uint32_t extraFlags = 0;
    NodeInt16Options int16Options;

    bool isEmpty() const noexcept { return serial == 0 && extraFlags == 0 && !int16Options.made; }
};

// The element part of a node. Record 0, the tag name, lives in the element itself; the
// attribute records follow in a list that is made with the first attribute, since most elements
// of a document have none.
struct ElementDataW {
    ElementDataW() noexcept = default;
    ElementDataW(const ElementDataW &) = delete;
    ElementDataW &operator=(const ElementDataW &) = delete;
    ~ElementDataW();

    int32_t recordCount() const noexcept { return hasTagName_ ? 1 + (attributes_ ? attributes_->inarray : 0) : 0; }
    NameValueRecordW *record(int32_t i) const noexcept
    {
        if (i == 0)
            return tagName();
        return i > 0 && i < recordCount() ? attributes_->items[i - 1] : nullptr;
    }
    // Record 0; null before the first record.
    NameValueRecordW *tagName() const noexcept
    {
        return hasTagName_ ? const_cast<NameValueRecordW *>(&tagName_) : nullptr;
    }
    // Takes the record over; the first becomes the tag name. With a store, the list's slots are
    // carved out of it.
    NameValueRecordW *addRecord(NameValueRecordW *record, TreeArena *store = nullptr);
    // The tag-name record, filled by the caller; null when the element has one already.
    NameValueRecordW *startTagName() noexcept;
    // Deletes an attribute record (index 1 and up).
    void removeRecord(int32_t i);
    // The attribute records; an empty list before the first.
    const PointerArrayManagerT<NameValueRecordW> &attributeList() const noexcept
    {
        return attributes_ ? *attributes_ : noAttributes();
    }
    // The element's own list; null before the first attribute.
    PointerArrayManagerT<NameValueRecordW> *attributes() noexcept { return attributes_; }

    // None until the element is closed by an end tag.
    std::optional<LocationRecord> endTagLocation() const noexcept;
    void setEndTagLocation(const LocationRecord *where);

    // The records that declare namespaces ("xmlns", "xmlns:prefix"), in record order; only
    // records added through the node count, so a copied element declares none. Found when asked:
    // few elements declare any, and a list per element would cost every element its pointer.
    std::vector<NamespaceDeclW> namespaceDeclarations() const;
    bool declaresNamespacePrefix(std::u16string_view prefix) const;

private:
    friend class QzNodeClassW;

    static const PointerArrayManagerT<NameValueRecordW> &noAttributes() noexcept;

    NameValueRecordW tagName_;
    // Made with the first attribute, where the element part was made (in its store or on the
    // heap): a document holds an element part per element, and most have no attribute.
    PointerArrayManagerT<NameValueRecordW> *attributes_ = nullptr;
    NodeUserParts user_;
    bool hasTagName_ : 1 = false;
    bool attributesInStore_ : 1 = false;
    bool hasEndTag_ : 1 = false;
    // Set once a record added through the node declared a namespace.
    bool declaresNamespaces_ : 1 = false;
    bool hasSavedWordList_ : 1 = false;
    CompactLocation endTag_;

public:
    // The word list the element saved, restored when it closes; -1 for none. Few elements save
    // one: it is kept beside the tree.
    int32_t savedWordList() const noexcept { return hasSavedWordList_ ? savedWordListAside() : -1; }
    void setSavedWordList(int32_t list);
    // Something of the element is kept beside the tree: it must be ended, even in a block store.
    bool hasPartsAside() const noexcept { return hasSavedWordList_ || endTag_.isAside(); }

private:
    int32_t savedWordListAside() const noexcept;
    LocationRecord endTagAside() const noexcept;
    void dropPartsAside() noexcept;
};

// Options of one XML write.
struct XmlWriteContext {
    FileStoreW *target = nullptr; // not owned; nothing is written without it
    int32_t depth = 0;            // -1: no line breaks or indentation
    uint32_t writeFlags = 0;
    SmallStrStoreW indent;
    StrStoreW *declaration = nullptr; // owned; written first under kWriteDeclaration
    // When given: for each output line, the source location of the first located node on it.
    PointerArrayManagerT<LocationRecord> *lineLocations = nullptr;

    XmlWriteContext() = default;
    XmlWriteContext(const XmlWriteContext &) = delete;
    XmlWriteContext &operator=(const XmlWriteContext &) = delete;
    ~XmlWriteContext() { delete declaration; }
};

class QzNodeClassW {
public:
    // Kinds.
    static constexpr int32_t kEmpty = 0;
    static constexpr int32_t kText = 1;
    static constexpr int32_t kMultiLineText = 2;
    static constexpr int32_t kElement = 3;
    static constexpr int32_t kSkipped = 4;

    // Node flags (the tree sets some and reads others; the rest belong to the tree's user).
    static constexpr uint32_t kKeepLayout = 0x1;
    static constexpr uint32_t kComment = 0x2;
    static constexpr uint32_t kCData = 0x4;
    static constexpr uint32_t kCommentMarkup = 0x8; // the text is the whole markup inside "<" ">"
    static constexpr uint32_t kSpecialText = 0x10;
    static constexpr uint32_t kCDataMarkup = 0x20;
    static constexpr uint32_t kPlaceholder = 0x40;
    static constexpr uint32_t kImplied = 0x80;
    static constexpr uint32_t kClosedWithoutEndTag = 0x100;
    static constexpr uint32_t kClosedByEndTag = 0x200;

    // Write flags.
    static constexpr uint32_t kWriteUtf8Declaration = 0x1;
    static constexpr uint32_t kWriteDeclaration = 0x2;
    static constexpr uint32_t kWriteOutline = 0x4;
    static constexpr uint32_t kWriteLineNumbers = 0x8;
    static constexpr uint32_t kWriteEndTagSameLine = 0x10;
    static constexpr uint32_t kWriteMarkImplied = 0x20;

    // Flags of setText.
    static constexpr uint32_t kSetComment = 0x1;
    static constexpr uint32_t kSetCommentMarkup = 0x2; // with kSetComment: the text is the whole markup
    static constexpr uint32_t kSetSpecialText = 0x4;
    static constexpr uint32_t kSetCData = 0x8;
    static constexpr uint32_t kSetCDataMarkup = 0x10; // with kSetCData: the text is the whole markup
    static constexpr uint32_t kSetPlaceholder = 0x20;

    // Flags of findElementByAttribute.
    static constexpr uint32_t kFindValuePrefix = 0x1; // the attribute's value starts the value, ignoring case
    static constexpr uint32_t kFindNameNoCase = 0x2;  // the attribute name ignoring case
    static constexpr uint32_t kFindInSubtrees = 0x4;
    static constexpr uint32_t kFindExactValue = 0x8;
    static constexpr uint32_t kFindTagNoCase = 0x10;

    // Flags of getTextContent.
    static constexpr uint32_t kTextTake = 0x1;
    static constexpr uint32_t kTextStripCommentMarkers = 0x2;
    static constexpr uint32_t kTextSkipComments = 0x4;
    static constexpr uint32_t kTextProbeComment = 0x8;  // whether the first text is a "!--" comment
    static constexpr uint32_t kTextAppend = 0x10;       // out is not cleared first (the inner elements)
    static constexpr uint32_t kTextPlaceholders = 0x20; // placeholders as "{text}"

    // Reader flags and results.
    static constexpr uint32_t kReadFirst = 0x1;    // set the cursor to the start; accept "<?xml ...?>"
    static constexpr uint32_t kReadChildren = 0x2; // every node up to the end as children
    static constexpr uint32_t kReadSkipText = 0x4; // text between markup is not kept
    // Elements nested deeper than this are refused with kReadTooDeep.
    static constexpr int32_t kMaxReadDepth = 256;
    static constexpr int kReadTooDeep = -10;

    QzNodeClassW() noexcept = default;
    QzNodeClassW(const QzNodeClassW &) = delete;
    ~QzNodeClassW();

    int32_t kind() const noexcept { return kind_; }
    bool isElement() const noexcept { return kind_ == kElement; }
    // The tree's root has no parent.
    bool hasNoParent() const noexcept { return parent == nullptr; }
    // An element whose tag name is exactly the text (case-sensitive); false for a null text.
    bool isElementNamedExactly(const char16_t *text) const noexcept;
    // The element was opened by a start tag the document left out.
    void markImpliedStartTag() noexcept { flags |= kImplied | kClosedWithoutEndTag; }

    // --- Content and kind
    // Flag 2 (0 counts as 2): content, children, status and int16Options go; flags become 0.
    // Flag 4: the same, and the node forgets its parent and index (it stays in the parent's list).
    void clear(uint32_t flags);
    void setKind(int32_t kind);
    // Flags: kSet… (a comment, special text or CDATA, whole markup, a placeholder). See the node
    // flags they set.
    void setText(const StrStoreEx *text, uint32_t flags);
    void setMultiLineText(const char16_t *text);
    void getText(StrStoreW &out) const;
    void getTextWithLocation(StrStoreEx &out) const;
    // The text of a text node; null for other kinds or before a text is set. A text kept packed
    // is unpacked into a located text of its own on first call.
    StrStoreEx *text() const;
    FileStoreW *lines() const noexcept
    {
        return kind_ == kMultiLineText ? static_cast<FileStoreW *>(content_) : nullptr;
    }
    ElementDataW *element() const noexcept
    {
        return kind_ == kElement ? static_cast<ElementDataW *>(content_) : nullptr;
    }

    // --- Element, names and attributes
    // Takes the record over; the first record of an element is its tag name.
    void addNameValue(NameValueRecordW *record);
    void addAttribute(const char16_t *name, const char16_t *value);
    void addAttributeStr(const char16_t *name, const StrStoreW &value);
    void addAttributeInt(const char16_t *name, int32_t value);
    void addAttributeRaw(const StrStoreW &name, const StrStoreW &value);
    void addAttributeEx(StrStoreEx &name, const StrStoreEx &value);
    // Flag 1: add the attribute when absent.
    void setAttribute(const char16_t *name, const char16_t *value, uint32_t flags);
    NameValueRecordW *getElementName() const noexcept;

    // Lookups. Flag 1 starts at record 1 (skips the tag name); flag 8 (findAttribute*) asks
    // for a value that is not blank.
    NameValueRecordW *findNameValue(const StrStoreW &name, uint32_t flags) const;
    NameValueRecordW *findAttribute(const StrStoreW &name, uint32_t flags) const;
    NameValueRecordW *findAttributeByTextNoCase(const char16_t *name, uint32_t flags) const;
    NameValueRecordW *findAttributeByText(const char16_t *name, uint32_t flags) const;
    // length <= 0: measure.
    NameValueRecordW *findAttributeNoCase(const char16_t *name, int length, uint32_t flags) const;
    bool findAttributeIndex(int &index, const StrStoreW &name) const;
    bool findAttributeIndexNoCase(int &index, const char16_t *name, int length) const;
    const StrStoreW *getAttributeValue(const char16_t *name, int length) const;
    const StrStoreW *getAttributeValueNoCase(const char16_t *name, int length) const;
    // True and where the value of the attribute (name ignoring case) stands, by the record's
    // getValueLocation; false and -1s when the element has no such attribute.
    bool getAttributeValueLocation(const char16_t *name, LocationRecord &out) const;
    // Flags: 1 skip the tag name, 2 ignore case, 4 only a value of digits.
    const StrStoreW *getAttributeValueEx(const char16_t *name, uint32_t flags) const;
    const char16_t *getAttributeText(const char16_t *name, uint32_t flags) const;
    // -1 when absent; text that is no number reads as 0.
    int32_t getAttributeInt(const char16_t *name, uint32_t flags) const;

    // --- Children
    // Flag 1 with a name: reuse the first child element of exactly that name.
    QzNodeClassW *addChildElement(const char16_t *name, uint32_t flags);
    QzNodeClassW *addChildElementAt(StrStoreEx &name);
    // Deletes the child.
    void removeChild(QzNodeClassW *child);
    // Deletes this node through its parent; flag 1 keeps an element with two or more attributes.
    void removeFromParent(uint32_t flags);
    // Mode bit 1: closed without an end tag; else bit 2: closed by an end tag. The element keeps
    // a copy of the location (null: none); returns the element closed, or null.
    QzNodeClassW *closeElement(const StrStoreEx &name, const LocationRecord *endTagLocation, int mode);
    void shrinkToFit();

    // --- Block store
    // Gives an empty node without children a block store of its own (else raises): the nodes,
    // element parts, attribute records and texts the tree then makes under it are carved out of
    // it, and go with it when the node goes.
    void useArena();
    // The store this node's parts come from; null for a node of the heap.
    TreeArena *arena() const noexcept;
    bool isInArena() const noexcept { return partBits_ & kInStore; }
    // Ends a node: in place when it lives in a block store, else deleted.
    static void dispose(QzNodeClassW *node) noexcept;
    // Appends a text leaf; flags as setText.
    QzNodeClassW *addTextChild(const StrStoreEx *text, uint32_t flags);
    // Adds an attribute record without a value from a located name (flag kBareName).
    void addBareName(StrStoreEx &name);

    // --- Copying and comparing
    // Deep copy; the target forgets its parent and index. Raises "2012061302" for a source with
    // int16Options.
    QzNodeClassW &operator=(const QzNodeClassW &source);
    // Shallow: children are not compared.
    bool isEqual(QzNodeClassW &other);
    QzNodeClassW *findEqualSibling();

    // --- Navigation, search and text queries
    // Name lists end with an empty text. Case is ignored for the ASCII letters only.
    QzNodeClassW *findChildElement(const char16_t *name, int exact) const;
    bool findChildElementIndex(int &index, const StrStoreW &name) const;
    int countChildElements(const StrStoreW &name) const;
    QzNodeClassW *getLastChildElement() const;
    // Flags: 1 an element, 2 a text with content.
    QzNodeClassW *findChildFrom(int start, uint32_t flags) const;
    QzNodeClassW *getNextSibling(uint32_t flags);
    QzNodeClassW *getPreviousSibling(uint32_t flags);
    bool firstChildIs(const char16_t *name, int flag) const;
    bool lastChildIs(const char16_t *name, int flag) const;
    bool isLastDescendant(const QzNodeClassW *other) const;
    bool hasTextBetween(QzNodeClassW *other);

    QzNodeClassW *findDescendant(const StrStoreW &name) const;
    QzNodeClassW *findDescendantNoCase(const StrStoreW &name) const;
    // Searches the children from the cursor on. Flags: kFind… (values ignore case unless
    // kFindExactValue).
    QzNodeClassW *findElementByAttribute(const char16_t *tagName, const char16_t *attributeName, const char16_t *value,
                                         int &cursor, uint32_t flags);
    bool hasContent(const char16_t *const *names);
    bool hasHeaderCellDescendant(int mode) const;
    bool findAttributeValueContaining(int &position, const StrStoreW &text);

    // Flag 1: start at the parent instead of the node itself.
    QzNodeClassW *findAncestor(const StrStoreW &name, uint32_t flags);
    QzNodeClassW *findAncestorByName(const char16_t *name, uint32_t flags);
    QzNodeClassW *findAncestorInList(const char16_t *const *names, uint32_t flags);
    bool hasAncestorElement(const char16_t *name) const;
    bool hasAncestorInList(const char16_t *const *names) const;
    bool hasAncestorWithPrefix(const char16_t *text, uint32_t flags) const;
    bool isNamespacePrefixDeclared(const StrStoreW &prefix) const;
    // Flags: 1 leave out implied ancestors, 2 leave out the root.
    int getDepth(uint32_t flags) const;

    // Document order. names by flags: 1 a name list, 8 a StrStoreW, else a wide text; null
    // matches every element. Flag 2 tests the start node too. The skip list (flag 4: a
    // StringArrayStore, else a name list) names elements neither tested nor entered.
    QzNodeClassW *findNextElement(QzNodeClassW *root, const void *names, const void *skipList, uint32_t flags);
    QzNodeClassW *findPreviousElement(const void *names, QzNodeClassW *root, uint32_t flags);
    // Flags: 1 not the node's own children, 2 no previous siblings, 4 no ancestors, 8 not an
    // implied element.
    QzNodeClassW *findPrecedingElement(const StrStoreW &name, uint32_t flags);

    // Flags: kText…. 1 for a node without children, else 0 (or the answer of kTextProbeComment:
    // 1 when the first text is a "!--" comment).
    int getTextContent(StrStoreEx *out, uint32_t flags);
    bool hasNonWhitespaceText(int flag) const;
    bool isWhitespaceText() const;
    bool hasChildStartingWithLineBreak() const;
    void getLocation(LocationRecord &out) const;
    // Flag 1: no id paths.
    void getXPath(StrStoreW &out, uint32_t flags) const;

    // --- XML writer and element outline
    void writeToFileStore(FileStoreW *target, int32_t depth, uint32_t writeFlags);
    // 0, or -100 when the file cannot be written. A file replaced is written aside and renamed
    // over the old one, so a failed save leaves it whole; it keeps its mode. fileMode (0600 for
    // files holding secrets) is the mode of the file written; -1: the old file's, or for a new
    // file 0666 less the umask.
    int saveNodeTree(const StrStoreW &path, int codePage, uint32_t fileWriteFlags, int32_t depth, uint32_t writeFlags,
                     int fileMode = -1);
    void writeNode(XmlWriteContext &context);
    void writeNodeStart(XmlWriteContext &context);
    void writeEndTag(XmlWriteContext &context);
    void recordLineLocation(XmlWriteContext &context, bool endTag);
    // 1: <?xml version="1.0"?>, 2: the same with encoding="UTF-8"; other kinds: null.
    static const char16_t *getXmlDeclaration(int kind) noexcept;
    // Parts: 1 tag name, 2 record name, 3 record value (escaped). Flag 1 adds double quotes.
    // -2 for a record index that names no record.
    int getNameValueText(StrStoreW &out, int part, int recordIndex, uint32_t flags) const;

    // --- XML reader
    // 0 a node, 1 an end tag at the cursor, 2 the end of the input, negative on errors (the
    // texts are in the status of the node being read and its ancestors).
    int loadNodeTree(FileStoreW &store, uint32_t flags);
    // -100 when the file cannot be loaded.
    int loadNodeTreeFromFile(const char16_t *path, uint32_t flags);

    // The tree's user's flags: copied and cleared only.
    uint32_t extraFlags() const noexcept
    {
        return kind_ == kElement ? elementPart().user_.extraFlags : userPartsAside().extraFlags;
    }
    void setExtraFlags(uint32_t value);
    void addExtraFlags(uint32_t bits) { setExtraFlags(extraFlags() | bits); }
    // Given by the tree's user to tell its elements apart (a node's address can be reused).
    uint32_t serial() const noexcept
    {
        return kind_ == kElement ? elementPart().user_.serial : userPartsAside().serial;
    }
    void setSerial(uint32_t value);
    // Two values, none until made by createInt16Options (both -1 then).
    NodeInt16Options int16Options() const noexcept
    {
        return kind_ == kElement ? elementPart().user_.int16Options : userPartsAside().int16Options;
    }
    void createInt16Options();
    // Makes the values when the node has none, and sets one (i 0 or 1).
    void setInt16Option(int i, int16_t value);

    // Fields. The node is laid out in 32 bytes: a document holds one per element and text run.
    int32_t index = -1; // position in the parent's list; -1 until known
    // The node flags above and the tree's user's, in 16 bits.
    uint16_t flags = 0;

private:
    // partBits_: the node is carved out of a block store (whose blocks tell the store); it owns
    // one (kept beside the tree, as a status is); it has a status.
    static constexpr uint8_t kInStore = 1;
    static constexpr uint8_t kOwnsStore = 2;
    static constexpr uint8_t kHasStatus = 4;
    // A text node of a store whose text is packed: its characters and where it starts in one
    // record sized to them (content_ is a PackedText).
    static constexpr uint8_t kPackedText = 8;
    // A node other than an element holds user parts (kept beside the tree, as a status is).
    static constexpr uint8_t kHasUserParts = 16;
    // A text node of a store whose text is short enough to lie in the node itself: its units in
    // the room of content_, its length and where it starts in children_ (tagged kInlineTextTag, which
    // reads as no children). A document holds many such texts: line breaks, words between tags.
    static constexpr uint8_t kInlineText = 32;
    static constexpr size_t kInlineUnits = 4;

    uint8_t partBits_ = 0;
    int8_t kind_ = kEmpty;
    // Null without children; a lone child tagged with kLoneChild (most elements of a document
    // hold one or none, and a list would cost a record and a slot); an inline text's length and
    // start (kInlineText); else a list.
    uintptr_t children_ = 0;
    static constexpr uintptr_t kLoneChild = 1;
    static constexpr uintptr_t kInlineTextTag = 3;

public:
    QzNodeClassW *parent = nullptr;

    // The errors met reading the node (XML reader); null without any. Few nodes have them, so
    // they are kept beside the tree, found by address, and no node pays a pointer for them.
    ErrorStoreW *status() const noexcept { return (partBits_ & kHasStatus) ? findStatus() : nullptr; }
    // The node's error store, made when it has none.
    ErrorStoreW &ensureStatus();
    // Takes the store over; null drops the node's own.
    void setStatus(ErrorStoreW *owned);

    int32_t childCount() const noexcept
    {
        if (children_ & kLoneChild)
            return (children_ & kInlineTextTag) == kInlineTextTag ? 0 : 1;
        return children_ ? childListPart()->inarray : 0;
    }
    QzNodeClassW *child(int32_t i) const noexcept
    {
        if (children_ & kLoneChild)
            return i == 0 && (children_ & kInlineTextTag) != kInlineTextTag
                       ? reinterpret_cast<QzNodeClassW *>(children_ & ~kLoneChild)
                       : nullptr;
        const PointerArrayManagerT<QzNodeClassW> *list = childListPart();
        return list && i >= 0 && i < list->inarray ? list->items[i] : nullptr;
    }
    // The children as a list, a lone child moved into one first; null without children.
    PointerArrayManagerT<QzNodeClassW> *childList();
    // The node keeps its children in a list (not none, not a lone child).
    bool hasChildList() const noexcept { return children_ && !(children_ & kLoneChild); }
    // The position in the parent's list (cached in index); -1 without parent or when absent.
    int32_t positionInParent();
    // Appends a node (taken over) to the children, setting its parent and index.
    QzNodeClassW *appendChild(QzNodeClassW *node);

private:
    void deleteContent() noexcept;
    void deleteChildren() noexcept;
    // Ends the subtree of a store's owner or of a node of its store, all of whose room goes with
    // the store: only what holds heap memory is ended.
    void endInStore() noexcept;
    // Made where the node's own parts are made: in its store, or on the heap.
    QzNodeClassW *makeChildNode();
    StrStoreEx *makeText(const StrStoreEx *source);
    NameValueRecordW *makeRecord();
    // Marks the element when the record's name declares a namespace.
    static void noteNamespace(ElementDataW &data, const NameValueRecordW &record) noexcept;
    bool tagNameIs(std::u16string_view name, bool ignoreCase) const noexcept;
    int readNode(FileStoreW &store, uint32_t flags, int32_t depth);
    int readElement(FileStoreW &store, uint32_t flags, int32_t depth);
    int readText(FileStoreW &store, uint32_t flags);
    int readMarkedSection(FileStoreW &store, bool comment);
    void addStatusError(int32_t code, const char16_t *text);
    friend int loadNodeTreeAsChildren(QzNodeClassW &node, FileStoreW &store, uint32_t flags, int32_t depth);

    struct PackedText;
    const PackedText *packedText() const noexcept;
    // The text is packed, in a record of its own or in the node (kPackedText, kInlineText).
    bool isPackedText() const noexcept { return kind_ == kText && (partBits_ & (kPackedText | kInlineText)); }
    // Where a packed text starts.
    LocationRecord packedStart() const noexcept;
    // Packs the text when it is a plain one of a store node (no per-character locations).
    bool packText(const StrStoreEx &source);
    bool packTextInline(std::u16string_view text, const LocationRecord &where) noexcept;
    // A packed text no longer packed: the node holds neither its record nor its inline text.
    void forgetPackedText() noexcept;
    std::u16string_view textView() const noexcept;
    // Appends a packed text with where it starts, as StrStoreEx::append does a located text.
    void appendPackedText(StrStoreEx &out) const;
    bool partsInStore() const noexcept { return partBits_ & (kInStore | kOwnsStore); }
    ErrorStoreW *findStatus() const noexcept;
    TreeArena *ownedStore() const noexcept;

    PointerArrayManagerT<QzNodeClassW> *childListPart() const noexcept
    {
        return reinterpret_cast<PointerArrayManagerT<QzNodeClassW> *>(children_);
    }
    const ElementDataW &elementPart() const noexcept { return *static_cast<const ElementDataW *>(content_); }
    // The user parts of a node other than an element (none: all zero).
    NodeUserParts userPartsAside() const noexcept
    {
        return (partBits_ & kHasUserParts) ? findUserParts() : NodeUserParts();
    }
    NodeUserParts findUserParts() const noexcept;
    // The node's user parts, wherever its kind keeps them, replaced.
    void storeUserParts(const NodeUserParts &parts);
    void dropUserPartsAside() noexcept;

    // By kind: 1 a StrStoreEx (null until set), a PackedText or the units of an inline text, 2 a
    // FileStoreW (null until set), 3 an ElementDataW; null for 0 and 4.
    union {
        void *content_ = nullptr;
        char16_t inlineUnits_[kInlineUnits];
    };
};

// Nodes of a block store are ended in place; all others are deleted.
template <>
struct PointerArrayItemRelease<QzNodeClassW> {
    static void release(QzNodeClassW *node) noexcept { QzNodeClassW::dispose(node); }
};

// The tag name of an element node; empty for a null node or one that is no element.
inline std::u16string_view elementNameOf(const QzNodeClassW *node) noexcept
{
    const NameValueRecordW *tag = node && node->isElement() ? node->getElementName() : nullptr;
    return tag ? tag->name.view() : std::u16string_view();
}

// The element descendants of root in document order, each handed to visit; the descendants of an
// element are walked only when enter(element) is true. The walk keeps its own stack: trees of
// documents may nest deeply.
template <typename Visit, typename Enter>
void forEachDescendantElement(const QzNodeClassW &root, Visit &&visit, Enter &&enter)
{
    // Room for the usual depth of a page from the start: the walks run for every document.
    std::vector<std::pair<const QzNodeClassW *, int32_t>> stack;
    stack.reserve(16);
    stack.emplace_back(&root, 0);
    while (!stack.empty()) {
        auto &[node, next] = stack.back();
        if (next >= node->childCount()) {
            stack.pop_back();
            continue;
        }
        QzNodeClassW *child = node->child(next++);
        if (!child || !child->isElement())
            continue;
        visit(*child);
        if (child->childCount() > 0 && enter(*child))
            stack.emplace_back(child, 0);
    }
}

// The first node of node's subtree, in document order, that match accepts; a node that skip
// accepts is passed over with its subtree.
template <typename Match, typename Skip>
QzNodeClassW *findFirstInSubtree(QzNodeClassW *node, const Match &match, const Skip &skip)
{
    if (!node || skip(node))
        return nullptr;
    if (match(node))
        return node;
    for (int32_t i = 0; i < node->childCount(); ++i)
        if (QzNodeClassW *found = findFirstInSubtree(node->child(i), match, skip))
            return found;
    return nullptr;
}

// The next node below root that match accepts, in document order: from's subtree first (from
// itself before it under testFrom), then what follows from and each of its ancestors below root.
template <typename Match, typename Skip>
QzNodeClassW *findNextInDocumentOrder(QzNodeClassW *from, QzNodeClassW *root, const Match &match, const Skip &skip,
                                      bool testFrom)
{
    if (testFrom) {
        if (skip(from))
            return nullptr;
        if (match(from))
            return from;
    }
    for (int32_t i = 0; i < from->childCount(); ++i)
        if (QzNodeClassW *found = findFirstInSubtree(from->child(i), match, skip))
            return found;
    if (from == root)
        return nullptr;
    for (QzNodeClassW *n = from; n && n != root && n->parent; n = n->parent) {
        const int32_t at = n->positionInParent();
        for (int32_t i = at + 1; at >= 0 && i < n->parent->childCount(); ++i)
            if (QzNodeClassW *found = findFirstInSubtree(n->parent->child(i), match, skip))
                return found;
    }
    return nullptr;
}

// Reads every node up to the end of the input as children of the node; 2 at a normal end.
int loadNodeTreeAsChildren(QzNodeClassW &node, FileStoreW &store, uint32_t flags, int32_t depth = 0);

} // namespace vtl
