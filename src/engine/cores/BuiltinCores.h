// The cores behind the validator built-ins of the rule language, and what they share: the tag,
// its attributes and their locations; where a tag or text stands in the element tree; the style
// checks. Each takes the interpreter and reaches the engine it is bound to; without an engine
// (or a document) each gives its empty answer. The built-in wrappers that read the arguments
// from a program, and the compiled-in checks, call these.
//
// A refusal is a date-coded error on the error object, which stops the calling program; every
// core that takes an error object gives its empty answer at once when that already holds one.
#pragma once

#include "core/StrStoreEx.h"

#include <cstdint>
#include <string_view>

namespace vtl {

class AttNodeClass;
class CheckView;
struct AddLinkArgsClass;
class AttNodeListClass;
class CfgStore;
class ErrorStoreW;
class InterpreterW;
class QzNodeClassW;
class QzProgramStore;
class StrStoreW;
class StringArrayStore;
class StructureStoreW;
class VariableStore;

namespace builtincore {
constexpr int32_t kWrongProgramTypeCode = 2013070200;
// Program types in which a current tag exists: start tag, end tag, attribute, link check,
// attribute value.
constexpr int32_t kTagPrograms = 0x531;
// Start tag, attribute, attribute value: the tag being processed is a start tag.
constexpr int32_t kStartTagPrograms = 0x421;
// The tag programs, text and comment programs.
constexpr int32_t kTagAndTextPrograms = 0xC35;
} // namespace builtincore

// --- Support shared by the cores (BuiltinSupport.cpp)

// The job's element tree, or null.
StructureStoreW *elementTree(const InterpreterW &in) noexcept;
// The current tag's node list (node 0 the tag name), or null without an engine.
AttNodeListClass *currentTagNodes(const InterpreterW &in) noexcept;

// False when the error object holds an error; false with error 2013070200 "cannot do this or use
// this function in this program type: %s" (the built-in's name, like "getTagName()") when the
// running program's type is outside the mask.
bool checkProgramType(InterpreterW &in, ErrorStoreW &error, int32_t allowedTypes, const char16_t *builtinName);

// The element in which the current item stands: in text, end-tag and nested-event programs the
// tree's current node, otherwise the parent of the node of the tag being processed.
QzNodeClassW *getContextElement(const InterpreterW &in) noexcept;
// Option 1001 mask 512 (extended messages) is on; false without an engine.
bool isExtendedMessagesEnabled(const InterpreterW &in);
// The last entry of the node's children; null when it has none.
QzNodeClassW *getLastChild(const QzNodeClassW *node) noexcept;

// The rule-language variable (made when missing) becomes the integer.
void setIntValue(InterpreterW &in, std::u16string_view name, int32_t value);
// The variable (made when missing) becomes a copy of the text; nothing happens without a text.
void setStringValue(InterpreterW &in, std::u16string_view name, const StrStoreW *text);

// Where a finding that a core adds straight to the store stands: in a text program the text
// without its surrounding white space, otherwise the start of the current tag's name.
void directMessageLocation(InterpreterW &in, LocationRecord &out);
// Adds an error (warning false) or warning straight to the job's store, numbered one above its
// count of that type, without message number or id; the post core's filters do not apply. The
// store's answer, or 0 without a store.
int32_t addDirectMessage(InterpreterW &in, bool warning, const StrStoreW &text);
// Runs compiled-in check N through the dispatcher that the built-in runProgram uses; 0 while no
// dispatcher is installed.
int32_t runCompiledCheck(InterpreterW &in, ErrorStoreW *error, int32_t number, int32_t mode);

// --- The tag, its attributes and their locations (BuiltinAttributes.cpp)

// Allowed in kTagPrograms. The texts returned belong to the tag or to the interpreter and last
// until the next tag; the empty answer is an empty text (or the location -1, -1, -1).
const StrStoreW &getTagName(InterpreterW &in, ErrorStoreW &error);
// The first attribute (1 to count - 1) of that name, ignoring case; 0 for none.
int32_t getAttIndex(InterpreterW &in, ErrorStoreW &error, std::u16string_view name);
// Index at or above the node count: error 98081603.
const StrStoreW &getAttName(InterpreterW &in, ErrorStoreW &error, int32_t index);
// Index at or above the node count: error 2011083003 and out emptied.
void getAttNameCopy(InterpreterW &in, StrStoreW &out, ErrorStoreW &error, int32_t index);
// The decoded value; index at or above the node count: error 98081603.
const StrStoreW &getAttValue(InterpreterW &in, ErrorStoreW &error, int32_t index);
// Flags: 1 the decoded value, 2 the value as written, 8 no error for an index out of range. In
// an attribute value program index -1 is the value being validated.
const StrStoreW &getAttValueEx(InterpreterW &in, ErrorStoreW &error, int32_t index, uint32_t flags);
// As getAttValueEx into out; flag 4 trims white space at both ends.
void getAttValueCopy(InterpreterW &in, StrStoreW &out, ErrorStoreW &error, int32_t index, uint32_t flags);
// The attribute named or numbered by a rule-language value. Flags as getAttValueCopy, and 0x10:
// the nearest element from the current one upward that has an attribute of that name.
void getAttValueArg(InterpreterW &in, StrStoreW &out, const VariableStore &attribute, ErrorStoreW &error,
                    uint32_t flags);
// In an end-tag program the value of attribute index of the start tag it closes; otherwise the
// current tag's. Index 0 gives an empty text; flag 4 trims.
void getAttValueForStartTag(InterpreterW &in, StrStoreW &out, ErrorStoreW &error, int32_t index, uint32_t flags);
// Kinds: 0 the attribute's name, 1 its value, 2 and 3 the same of the start tag an end tag
// closes. Errors go to the program (with the statement's source) when one is given.
void getAttLocation(InterpreterW &in, LocationRecord &out, ErrorStoreW &error, const VariableStore &attribute, int kind,
                    QzProgramStore *program);
void getAttLocationByIndex(InterpreterW &in, LocationRecord &out, ErrorStoreW &error, int32_t index, int kind,
                           QzProgramStore *program);
// Kind 1's location: the value as written from its first character; an empty quoted value covers
// its two quotation marks. Without a located value, the name's location.
void getAttValueLocation(LocationRecord &out, AttNodeClass &node);
// The current element's path in the tree, with "/@" and the attribute's name in attribute and
// attribute value programs; undefined without an element. Flag 1: no id paths.
void getCurrentNodePath(InterpreterW &in, VariableStore &out, uint32_t flags = 0);
// The notes on the fonts of the list that have one (Consolas, Gabriola, Tahoma), separated by
// spaces; out is emptied first. The number of entries looked at.
int32_t getFontNotes(StrStoreW &out, const StringArrayStore &fonts);

// --- Where a tag stands (BuiltinTagLocation.cpp)

// Tests 1 to 6 of the current start tag's position; flags 1 post, 2 the "track" rule of test 1.
// 1 where the test wants it, 0 not, -1 for another test number, a missing node or a refusal.
int32_t checkTagLocation(InterpreterW &in, ErrorStoreW &error, int32_t test, uint32_t flags);
// Whether a section holds one of the names (or any element); names come from the array (ending
// at a null or empty entry) or else the store. singleName, when given, is the only name looked
// for. 0 refused or no section, 1 not found, i + 1 for the i-th name found.
int32_t checkTagUsed(InterpreterW &in, ErrorStoreW &error, uint32_t flags, int32_t skipCount,
                     const char16_t *const *names, const StringArrayStore *store, const char16_t *singleName);
// In a WAI-ARIA document: the node or an ancestor has an "aria-label" attribute.
bool hasAriaLabelAncestor(const InterpreterW &in, const QzNodeClassW *node);
// The next name of the array (or else the store) at the position, which advances; null at the
// end, and with error 100122601 when there is neither.
const char16_t *nextListName(ErrorStoreW &error, int32_t &position, const char16_t *const *names,
                             const StringArrayStore *store);
// The innermost open element of that name (ignoring case) from the current node upward;
// without flag 1 the search starts above the node of the tag being processed.
QzNodeClassW *findOpenElement(const StructureStoreW &tree, std::u16string_view name, uint32_t flags);

// --- Ranges and text placement (BuiltinRanges.cpp)

// names: X, then the containers Y1, Y2, ... (ending at a null or empty entry). 0 refused or no
// X open; 1 no container open inside X; i + 1 for the i-th. Flags 1 post, 2 the current tag's
// own element is not X.
int32_t checkRange(InterpreterW &in, ErrorStoreW &error, uint32_t flags, const char16_t *const *names);
// In a text program with flag 2: the position of the first name with an open element, or 0;
// flag 1 posts.
int32_t checkTextInSection(InterpreterW &in, uint32_t flags, const char16_t *const *names);
// The current tag's name in kTagPrograms; null after a refusal.
const StrStoreW *getCurrentTagName(InterpreterW &in, ErrorStoreW &error);

// --- Style checks (BuiltinStyle.cpp)

// With option 1022 mask 1: flags 1 or 4 check the current tag's style attribute; 2, in an
// end-tag program, the style element it closes.
void checkStyle(InterpreterW &in, ErrorStoreW &error, uint32_t flags);

// --- Header, style, flag and variable queries; text conversions (BuiltinQueries.cpp,
// ConvertString.cpp)

// The values of the job's header lines of that name (ignoring case), each trimmed, in header
// order, appended to out as texts (out becoming an array on the first); out is left as it is
// when the engine has no header lines or the name is empty.
void getHttpHeaderValues(InterpreterW &in, std::u16string_view name, VariableStore &out);
// Some header line of the job is of that name; false without a job or for an empty name.
bool hasHttpHeader(InterpreterW &in, std::u16string_view name);
// In start-tag, attribute-value and attribute programs (else 2013070200 naming hasCSSProperty()):
// the current tag's style attribute declares the property, ignoring case.
bool hasCssProperty(InterpreterW &in, ErrorStoreW &error, std::u16string_view property);
// The numbered program flag of the interpreter's validator options; set when it has none.
bool isFlagSet(const InterpreterW &in, int32_t number);
// dest becomes source converted by the numbered conversion: 1 letters, 2 letters and digits, 3
// the file extension of a URL, 4 the CSS advice for a clear value, 5 cut at "," and "?", 6 HTML
// white space trimmed and collapsed, 7 the URL made absolute against the document's; any other
// number copies. Then flag 1 trims white space and flag 2 lower-cases.
void convertString(InterpreterW &in, StrStoreW &dest, int32_t number, const StrStoreW &source, uint32_t flags);
// --- Messages, active categories and the run of the validation (BuiltinCategories.cpp)

// A location value as it is; a node value as its node's location; -1, -1, -1 for anything else.
void valueLocation(const VariableStore &value, LocationRecord &out);
// The configuration store whose categories programs switch: the bound engine's; null without one.
CfgStore *categoryStore(const InterpreterW &in) noexcept;
// Category -1 with activate 0 switches off every active category; otherwise the category is
// switched on (activate not 0) or off. A number the store has no category for does nothing; a
// number outside its category table raises the store's bad-index failure.
void activateCategory(CfgStore &store, int32_t category, int32_t activate);
// Whether the store's flag table marks n; false for n outside 0-9998 or without a store.
bool isCatActive(const InterpreterW &in, int32_t n);
// Save and restore the store's active categories on the engine's category stack; popping an
// empty stack changes nothing. Without an engine or a store neither does anything.
void pushActiveCategories(InterpreterW &in);
void popActiveCategories(InterpreterW &in);
// Empties the job's message store: messages, suppressed messages and counters.
void clearMessages(InterpreterW &in);
// The engine's token loop stops at its next test; the running program goes on.
void abortValidation(InterpreterW &in);
// --- Content models, sections, ranges and attribute values of the built-ins checkTagContents,
// checkTagUsed, checkRangeEx, checkTagAttributes, checkAttributeValue and checkAttributes
// (BuiltinTagContents.cpp, BuiltinAttributeValues.cpp, BuiltinTagLocation.cpp)

// The arguments of a content-model check (checkTagContents mode 1).
struct TagContentsArgs {
    // Flags.
    static constexpr uint32_t kPost = 0x1;
    static constexpr uint32_t kRequireOne = 0x2;
    static constexpr uint32_t kIdRule = 0x4;
    static constexpr uint32_t kCurrentOnly = 0x8;
    static constexpr uint32_t kPrefix = 0x10;
    static constexpr uint32_t kFind = 0x20;
    static constexpr uint32_t kInOrder = 0x40;
    static constexpr uint32_t kScriptSupporting = 0x80;
    static constexpr uint32_t kParentContext = 0x100;
    static constexpr uint32_t kCategory = 0x200;

    uint32_t flags = 0;
    int32_t messageId = -1;
    // Rarely given: no block until read.
    StrStoreW prefixText{StrStoreW::Capacity{0}};
    // Entry 0 the element checked, then the allowed children.
    const StringArrayStore *elementNames = nullptr;
    // An integer category number or a category name; none when null.
    const VariableStore *category = nullptr;
};
// Checks every element named by entry 0 (with kCurrentOnly only the last child of the tree's
// current node) against the allowed children. Whole-document walk: 0 when a checked element
// had a child not allowed, else 1; find mode: the number of the first allowed name found, or 0.
int32_t checkTagContents(InterpreterW &in, ErrorStoreW &error, const TagContentsArgs &args);

// The section check of the built-in checkTagUsed: the prefix, skip names and section come
// first; the names looked for are read one at a time, so that those after a hit stay unread.
struct TagUsedRequest {
    uint32_t flags = 0;
    const StrStoreW *prefix = nullptr;
    // Null without skip flags.
    const StringArrayStore *skipNames = nullptr;
    // Unless flag 2.
    std::u16string_view sectionName;
    // The next name; null at the end of the list or after an error (which ends the check with
    // 1 and no finding).
    const char16_t *(*nextName)(void *context) = nullptr;
    void *context = nullptr;
};
// 0 refused or no section; 1 not found; i + 1 for the i-th name found (no names: 2 when the
// section holds an element). The built-in's texts.
int32_t checkTagUsed(InterpreterW &in, ErrorStoreW &error, const TagUsedRequest &request);

// checkAttributeValue: list entry 0 the attribute, the rest its allowed values. Flags 1 post, 2
// any integer, 4 any non-negative integer, 8 any positive integer. True when the tag lacks the
// attribute or its value is allowed.
bool checkAttributeValue(InterpreterW &in, ErrorStoreW &error, uint32_t flags, int32_t msgId, int32_t category,
                         const StringArrayStore &list);
// checkAttributes with flag 1: one warning naming the attributes whose values begin or end with
// white space; flag 2 the "[33] " prefix.
void checkAttributeSpaces(InterpreterW &in, ErrorStoreW &error, uint32_t flags, const StringArrayStore &names);
// checkTagAttributes modes 1 and 3 on the element closed last: 1 when its attribute is not
// empty and contains (mode 1; layout: "layout" or "Gestaltung") or equals (mode 3) the text.
int32_t checkClosedElementAttribute(InterpreterW &in, int32_t mode, bool layout, std::u16string_view name,
                                    std::u16string_view text);
// checkTagAttributes mode 2, one name: its number when its decoded value is white space only
// (post: an error at the value), else 0.
int32_t checkBlankAttribute(InterpreterW &in, ErrorStoreW &error, std::u16string_view name, bool post);
// === Required attributes, links and insecure content (BuiltinRequiredAttributes.cpp,
// BuiltinLinks.cpp)

// Adds an error straight to the job's store: numbered one above its error count, at the start of
// the current tag's node (0 the tag name, else an attribute), message id -1 for none, no category
// when it is null or empty. The store's filters and limits apply. Its answer, or 0 without one.
int32_t addTagNodeError(InterpreterW &in, const StrStoreW &text, int32_t nodeIndex, int32_t msgId,
                        const StrStoreW *category);
// Drops the trailing white space of a collected list ("a", "b", ) and then its last ",".
void trimCollectedList(StrStoreW &list);
// Posts "The "tag" tag requires one or more of the following attributes: " and the trimmed list
// at the tag name; flag 2 "requires one", flag 0x100 a closing ".".
int32_t postRequireOneMessage(InterpreterW &in, StrStoreW &list, uint32_t flags, const StrStoreW *category);
// Which of the names (the array up to a null or empty entry, else the store) the current tag
// carries, ignoring case; mode 8 walks every name, other modes stop at the first present one.
// Option 1 posts an error when none is present. -1 none present or refused (program types
// outside 0x431); mode 1 the position of the first present name; else the smallest attribute
// number found.
int32_t requireOneAttribute(InterpreterW &in, ErrorStoreW &error, uint32_t options, int32_t mode,
                            const char16_t *const *names, const StringArrayStore *store);

namespace addlink {
// Request bits of the addLink flags.
constexpr uint32_t kNamed = 0x1;     // the attribute named by the record's attribute name
constexpr uint32_t kDescribed = 0x2; // the record's description replaces the built one
constexpr uint32_t kCurrent = 0x4;   // the current attribute (attribute programs)
constexpr uint32_t kNumbered = 0x8;  // the attribute of the record's number
constexpr uint32_t kValue = 0x10;    // the record's value: a text, or an array of texts
constexpr uint32_t kClassify = 0x40;
constexpr uint32_t kCheckInsecure = 0x400;
// What a row keeps of the flags.
constexpr uint32_t kStoredFromAttribute = 0x1fac0;
constexpr uint32_t kStoredFromValue = 0x1fae0;
// Kind bits.
constexpr uint32_t kScript = 0x40;
constexpr uint32_t kStyleSheet = 0x80;
constexpr uint32_t kImage = 0x200;
constexpr uint32_t kAudio = 0x800;
constexpr uint32_t kVideo = 0x1000;
constexpr uint32_t kXml = 0x2000;
constexpr uint32_t kPng = 0x4000;
constexpr uint32_t kPdf = 0x8000;
constexpr uint32_t kJson = 0x10000;
} // namespace addlink

// Records a link of the current tag in the links table (program types 0x521). Flags 0: in an
// attribute program its attribute, classified; elsewhere nothing. The record's attribute number
// 0 means: found by its attribute name (kNamed), else the current attribute (kCurrent, kValue).
// Recording fetches nothing.
void addLink(InterpreterW &in, ErrorStoreW &error, AddLinkArgsClass &record, uint32_t flags);
// The kind bits of the link from the current tag, the record's attribute and the tag's type,
// rel, property and name attributes; a media type that the kind does not cover becomes the
// record's expected media type.
uint32_t classifyLinkKind(InterpreterW &in, AddLinkArgsClass &record);
// addLink with a record made of these; description, value and media type may be null.
void addLinkWithText(InterpreterW &in, ErrorStoreW &error, uint32_t flags, const StrStoreW *description,
                     const StrStoreW &attributeName, const VariableStore *value, const VariableStore *mediaType);
// On a page requested over HTTPS with program flag 126 on: an "http:" or "ftp:" link of the
// attribute is reported (warning [126], up to ten times a document) at the attribute's value.
void checkInsecureContentURL(InterpreterW &in, ErrorStoreW &error, const StrStoreW &link, int32_t attributeNumber);
// The same tests, then the report at that location.
void reportInsecureContent(InterpreterW &in, ErrorStoreW &error, const StrStoreW &link, const LocationRecord &where,
                           int32_t attributeNumber);
// --- Attribute queries, element-tree queries and marks (BuiltinTree.cpp, BuiltinMarks.cpp)

// In an end-tag program the element the end tag closed (the last child of the tree's current
// node); null when that is no element.
QzNodeClassW *closedElementNode(const InterpreterW &in) noexcept;
// In start-tag, attribute and attribute-value programs the element the current tag added; null
// otherwise (other programs have no tag of their own in the tree).
QzNodeClassW *currentTagNode(const InterpreterW &in) noexcept;
// Where ancestor searches start: the tree's current node, or its parent when that is the
// current tag's own element.
QzNodeClassW *ancestorSearchStart(const InterpreterW &in) noexcept;
// The element whose start tag the current tag answers for: in an end-tag program the closed
// element (or the nearest earlier one of the tag's name), elsewhere the nearest element of the
// tag's name before the tag's own. Null when there is none or getTagName refuses.
QzNodeClassW *findStartTagElement(InterpreterW &in, ErrorStoreW &error);
// The number (from 1) of the element's attribute record of that name ignoring case; 0 for none.
int32_t elementAttributeIndex(const QzNodeClassW *element, std::u16string_view name);
// In an end-tag program the attribute number of the closed element's attribute of that name;
// 0 for none or in other programs.
int32_t closedStartTagAttributeIndex(InterpreterW &in, std::u16string_view name);
// End-tag programs (else 2013070200 naming hasAttStartTag()): the start tag the end tag answers
// for has the attribute.
bool hasAttStartTag(InterpreterW &in, ErrorStoreW &error, std::u16string_view name);
// The closed element's attribute number in end-tag programs, getAttIndex elsewhere; allowed in
// kTagPrograms with the error text "getAttIndex(ForStartTag)".
int32_t getAttIndexForStartTag(InterpreterW &in, ErrorStoreW &error, std::u16string_view name);
// The attribute (written with "=") has the text as its trimmed value, ignoring case; flag 1: as
// one of its white-space separated words. Allowed in kStartTagPrograms.
bool hasAttWithStringValue(InterpreterW &in, ErrorStoreW &error, std::u16string_view name, std::u16string_view text,
                           uint32_t flags);
// Attribute n was written with "="; n beyond the nodes: error 98081708.
bool hasEqual(InterpreterW &in, ErrorStoreW &error, int32_t index);
// Attribute n was written with "=" and a value of nothing but white space; n beyond the nodes:
// error 2011090200.
bool isAttValueEmpty(InterpreterW &in, ErrorStoreW &error, int32_t index);
// The current tag's attribute count (its nodes less the tag name).
int32_t getNumAttributes(const InterpreterW &in) noexcept;

// Ancestors of the current node (in end-tag programs of the closed element), the root left out;
// flag 1 leaves out elements opened by implied start tags.
int32_t getNumAncestorElements(const InterpreterW &in, uint32_t flags);
// End-tag programs: the closed element's child elements of that name, ignoring case.
int32_t getNumChildElements(InterpreterW &in, ErrorStoreW &error, std::u16string_view name);
// End-tag programs: 1 + the child position (text nodes counted) of the closed element's first
// child element of that name; 0 for none.
int32_t hasChildElement(InterpreterW &in, ErrorStoreW &error, std::u16string_view name);
// End-tag programs: an element of that name anywhere inside the closed element.
bool hasDescendentElement(InterpreterW &in, ErrorStoreW &error, std::u16string_view name);
// kStartTagPrograms: 1 + the position of the first child element of that name of the current
// tag's parent; 0 for none.
int32_t hasSiblingElement(InterpreterW &in, ErrorStoreW &error, std::u16string_view name);
// The nearest element of that name from the ancestor search start upward (itself included).
QzNodeClassW *findEnclosingElement(const InterpreterW &in, std::u16string_view name);
// kStartTagPrograms: n when the current tag's element is the n-th counted child of its parent,
// else 0. Flags: 1 count text that is not white space, 2 leave out script and template.
int32_t isNChildTagRP(InterpreterW &in, ErrorStoreW &error, int32_t n, uint32_t flags);
// Closes the open element as an implied end tag, firing the implied-end event of a start-tag
// or end-tag program.
void endCurrentElement(InterpreterW &in);

// The element the tree added last must stay empty (bit 0 of the bits).
void setTagProperty(InterpreterW &in, uint32_t bits);
// The attribute number setValidated accepts: -1 (every attribute) or 1 to count - 1.
bool isValidatableAttribute(const InterpreterW &in, int32_t index) noexcept;
// Marks attribute n (every one for -1): 1 name validated, 2 value validated, 4 flag 0x4, 8 flag
// 0x20.
void setValidated(InterpreterW &in, int32_t index, uint32_t flags);
// Type 2: flag bit 0x1 (kind 1) or 0x4 (kind 2) of the current tag's node; type 1, kind 1:
// property 2 of the attribute-value item. The old state (0 or 1, the property), or -1.
int32_t setFlagEx(InterpreterW &in, int32_t type, int32_t kind, int32_t index, int32_t flag);
// --- Engine values by number and setting them (EngineValueInt.cpp, BuiltinSetValue.cpp)

// The integer of value number N (getValueInt); -1 for a number it does not know. Numbers 21, 23,
// 25, 41 and 44 refuse other program types with 2013070200. Without a document engine the
// numbers that read one give a fixed neutral value.
int32_t getValueInt(InterpreterW &in, ErrorStoreW &error, int32_t number);
// The UTF-8 bytes before the engine's current position, exact up to 1024 (value number 85).
int32_t getCurrentByteOffset(const CheckView &engine);
// Stores the value under number N (setValueInt): the store's result, -1 for an unknown N.
int32_t setValueInt(InterpreterW &in, int32_t number, int32_t value);
// Stores the text under number N (setValueString) in the engine, its message store or the
// configuration; an N outside 1 to 24 stores nothing.
void setValueString(InterpreterW &in, int32_t number, const StrStoreW &text);
// Value numbers 23 (class names, split at white space) and 24 (one id, trimmed): the names
// the document's class and id attributes use, for the end-of-document report of unused ones.
void addUsedClassOrId(InterpreterW &in, int32_t number, std::u16string_view text);
// setValueStringEx: 1 with a = 1 the program of attribute-value item b; 2 appends the text to
// the stored messages of id b; 3 the description of program flag a. Nothing otherwise.
void setValueStringEx(InterpreterW &in, int32_t number, int32_t a, int32_t b, const StrStoreW &text);

// Gives the general built-ins of the rule language the facts of the running job and the
// engine-wide link cache, stop bit and cookie jar; called once at library attach.
void installEngineBuiltinServices();

} // namespace vtl
