// The engine's three catalogues of numbered findings (errors, warnings, messages) and what they
// read of the engine. The HTML engine derives from this class, keeps the fields below current and
// overrides the services it offers; the defaults answer as an engine without configuration,
// interpreter, style-sheet checker or post core.
#pragma once

#include "core/CustomElementName.h"
#include "core/StrStoreEx.h"
#include "core/StrStoreW.h"
#include "messages/MsgArgs.h"
#include "messages/MsgEngine.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace vtl {

class MsgStoreW;
class MsgClass;
class StyleObject;
class AttNodeClass;

class CatalogueEngine : public MsgEngineBase {
public:
    // Bits of engineFlags.
    static constexpr uint32_t kStandardsCompliantCheck = 0x1;
    // Bits of a CSS declaration's context flag word.
    static constexpr uint32_t kInsideFunction = 0x800000;
    static constexpr uint32_t kSupportsCondition = 0x8000000;
    static constexpr uint32_t kMediaQueryList = 0x10000000;
    // Bit of a declaration's second flag word: a list value may be missing a comma.
    static constexpr uint32_t kMaybeMissingComma = 0x8;
    // Property identifier of flex-flow.
    static constexpr int32_t kFlexFlow = 194;
    // Tables of formatItemLabel.
    static constexpr int kTagNames = 0;
    static constexpr int kAttributes = 1;
    static constexpr int kAttributeValues = 2;
    // Engine-wide flag word 26000 bit: a few findings that otherwise have none get message IDs.
    static constexpr uint32_t kExtraMessageIds = 0x2000;
    // Flag of printWarning: the record passes the warning limit.
    static constexpr uint8_t kPastWarningLimit = 0x1;

    // --- The catalogues
    // Adds at most one error record for args.number (a few entries post other findings first).
    // An engine exception raised inside comes out as "2011041168 (a.msgnum is N): Class: text".
    void printError(MsgArgs &args);
    // printError with a record on the stack; a record left in it is deleted, also when an
    // exception passes.
    void printErrorSimple(int32_t number, LocationRecord *location, const char16_t *str1, const char16_t *str2,
                          int32_t int1, int32_t int2, const char16_t *str3);
    void printErrorWithDeclaration(int32_t number, StyleObject *declaration, LocationRecord *location,
                                   const char16_t *str1, const char16_t *str2, int32_t int1, int32_t int2,
                                   const char16_t *str3);
    // Flags: kPastWarningLimit. A number that is no warning goes to the message catalogue with the
    // same arguments.
    void printWarning(uint8_t flags, int32_t number, LocationRecord *location, const char16_t *str1,
                      const char16_t *str2, int32_t int1, int32_t int2);
    // Fills args.message when it holds a record, else a new one; adds at most one record.
    void printMessage(MsgArgs &args);

    // --- What the engine keeps current
    // The location of the current token; used where a caller passes none.
    LocationRecord currentLocation;
    // Where an error posted without a location stands; an engine that reads a document by lines
    // gives its current line.
    virtual const LocationRecord &defaultErrorLocation() { return currentLocation; }
    // Where the current tag began.
    LocationRecord tagStartLocation;
    bool xhtml = false;    // the document is XHTML or XML
    bool polyglot = false; // the document is treated as polyglot
    uint32_t engineFlags = 0;
    // The advice text of warning 109, set by a rule program.
    StrStoreW warning109Advice;

    // --- Services of other parts of the engine
    // The display name of a message category: the interpreter variable named by the category's
    // key when it holds a non-empty text, else the built-in default.
    virtual void getCategoryName(StrStoreW &out, int32_t category);
    // The engine's text value of that number (45 the quoting rule, 50 the case-sensitivity note,
    // 52 the lower-case option note); empty for a number it does not know.
    virtual void getValueString(StrStoreW &out, int32_t number)
    {
        (void)number;
        out.clear();
    }
    // Engine-wide flag word 26000.
    virtual uint32_t engineWideFlags() const;
    // Whether a catalogue warning or message of this ID and text may be listed: the HTML engine
    // leaves out claims about browsers that today's browsers prove false.
    virtual bool claimHoldsToday(int32_t msgId, std::u16string_view text) const
    {
        (void)msgId;
        (void)text;
        return true;
    }
    // Adds a program message (a comment about the checker itself).
    virtual void printProgramMessage(int32_t number, const char16_t *text, int32_t msgId)
    {
        (void)number;
        (void)text;
        (void)msgId;
    }
    // Posts a finding through the post core: post option word, message ID, findingtype bits,
    // category number (0 none), text and location (null: none given).
    virtual int32_t addMessage(uint32_t postOptions, int32_t msgId, uint32_t typeBits, int32_t category,
                               const StrStoreW &text, const LocationRecord *location)
    {
        (void)postOptions;
        (void)msgId;
        (void)typeBits;
        (void)category;
        (void)text;
        (void)location;
        return 0;
    }
    // The accessibility note about a parsing problem, posted when WCAG checks are on.
    virtual void addParsingProblemNote(const StrStoreW &text, const LocationRecord *location)
    {
        (void)text;
        (void)location;
    }
    // The label of a configuration item by table and identifier.
    virtual void formatItemLabel(StrStoreW &out, int table, int32_t id)
    {
        (void)table;
        (void)id;
        out.clear();
    }
    // Index of the configured tag of that name (ignoring case); negative when there is none.
    virtual int32_t findTagIndex(std::u16string_view name)
    {
        (void)name;
        return -1;
    }
    // Runs the onUnknownElementMessage hook for an element name; postFlags is read and written.
    // The hook leaves its texts in the interpreter variables ouem_*.
    virtual void checkUnknownElement(const char16_t *name, const LocationRecord *location, uint32_t &postFlags,
                                     int32_t msgId, int32_t type, int mode)
    {
        (void)name;
        (void)location;
        (void)postFlags;
        (void)msgId;
        (void)type;
        (void)mode;
    }
    virtual bool isValidCustomElementName(std::u16string_view name) { return validateCustomElementName(name); }
    // When the text before a ":" in value is a known property name, appends the hint about a
    // missing semicolon to text and returns true.
    virtual bool addMissingSemicolonHint(StrStoreW &text, const char16_t *value)
    {
        (void)text;
        (void)value;
        return false;
    }
    // A CSS declaration: its context flags, second flag word, property identifier and the help
    // text for a bad value (mode 2: the syntax part), which replaces out.
    virtual uint32_t declarationContextFlags(const StyleObject &declaration)
    {
        (void)declaration;
        return 0;
    }
    virtual uint32_t declarationFlags2(const StyleObject &declaration)
    {
        (void)declaration;
        return 0;
    }
    virtual int32_t declarationPropertyId(const StyleObject &declaration)
    {
        (void)declaration;
        return -1;
    }
    virtual void getValueHelpText(StrStoreW &out, const StyleObject &declaration, int mode)
    {
        (void)declaration;
        (void)mode;
        out.clear();
    }
    // The name of an attribute node.
    virtual std::u16string_view attributeName(const AttNodeClass &attribute)
    {
        (void)attribute;
        return {};
    }
    // Checks a character reference in an attribute value and, unless it is not to be reported,
    // fills the record (its type, sequence, location and the text, built in text) and returns
    // true; a positive message ID the check decides on is left in msgId.
    virtual bool fillAttValueCharRefMessage(MsgClass &record, int32_t &msgId, const LocationRecord *location,
                                            const char16_t *attributeName, const char16_t *reference, StrStoreW &text)
    {
        (void)record;
        (void)msgId;
        (void)location;
        (void)attributeName;
        (void)reference;
        (void)text;
        return false;
    }
    // The current element is a math or svg element or lies inside one.
    virtual bool isInsideMathOrSvg() { return false; }

    // --- Used by the catalogue entries
    // The job's message store, or null.
    MsgStoreW *messageStore() const noexcept;
    bool extendedMessages() const { return validatorFlag(optflag::kExtendedMessages); }
    // The repeat counter of a message: adds 1 to the count kept in the interpreter variable of
    // that name (an undefined value counts as 0) and returns the new count.
    virtual int32_t incrementMsgCount(std::u16string_view name);

private:
    // Counts kept here when the engine has no interpreter variables.
    std::map<std::u16string, int32_t, std::less<>> ownCounts_;
};

} // namespace vtl
