// The one value type of the rule language: a tagged record with an optional string slot.
//
// Codes 0 to 4 keep their payload in place; codes above 100 own a body (array, string set,
// location, program) that belongs to this value alone, except that a program store is shared by
// reference count. The string slot holds a string's text, and for every other type a cache of
// the last text form made of the value; it survives changes of type.
#pragma once

#include <cstdint>
#include <string_view>

namespace vtl {

class StrStoreW;
class StrStoreEx;
class ErrorStoreW;
class QzNodeClassW;
class QzProgramStore;
struct LocationRecord;
class VariableArray;
class VariableStringSet;
class ProgramReference;
template <class T>
class PointerArrayManagerT;

// The state of the JSON reader, made by the caller and advanced by the reader.
struct JsonCursor {
    // Flag: record the source location of every value read (needs a source).
    static constexpr uint32_t kLocated = 1;

    StrStoreEx *source = nullptr;
    const char16_t *cursor = nullptr;
    uint32_t flags = 0;
};

class VariableStore {
public:
    // Type codes.
    static constexpr uint8_t kUndefined = 0;
    static constexpr uint8_t kString = 1;
    static constexpr uint8_t kInteger = 2;
    static constexpr uint8_t kDouble = 3;
    static constexpr uint8_t kNode = 4;
    static constexpr uint8_t kArray = 101;
    static constexpr uint8_t kSetCase = 102;
    static constexpr uint8_t kSetNoCase = 103;
    static constexpr uint8_t kLocation = 104;
    static constexpr uint8_t kProgram = 105;

    // Error codes of the arithmetic.
    static constexpr int32_t kDivisionByZero = 2012051803;
    static constexpr int32_t kDoubleDivisionByZero = 2013020400;
    static constexpr int32_t kModuloByZero = 2018062101;

    // Nesting deeper than this is refused by the JSON reader, written as null by the writer and
    // left alone by the trims.
    static constexpr int kMaxJsonDepth = 512;

    VariableStore() noexcept { payload_.bits = 0; }
    ~VariableStore();
    // A new value assigned from the other (see operator=).
    VariableStore(const VariableStore &other);
    VariableStore &operator=(const VariableStore &source);
    // Takes over the source's text or body; numbers are copied.
    void move(VariableStore &source);

    uint8_t type() const noexcept { return type_; }
    bool hasBody() const noexcept { return type_ > 100; }
    bool isString() const noexcept { return type_ == kString; }
    bool isStringSet() const noexcept { return type_ == kSetCase || type_ == kSetNoCase; }

    // Payload readers; meaningful only for the matching type code.
    int32_t intValue() const noexcept { return payload_.i; }
    double doubleValue() const noexcept { return payload_.d; }
    QzNodeClassW *node() const noexcept { return type_ == kNode ? payload_.node : nullptr; }
    VariableArray *array() const noexcept { return type_ == kArray ? payload_.array : nullptr; }
    VariableStringSet *stringSet() const noexcept { return isStringSet() ? payload_.set : nullptr; }
    LocationRecord *location() const noexcept { return type_ == kLocation ? payload_.location : nullptr; }
    // The program of a program value, or null.
    QzProgramStore *program() const noexcept;
    // How many values hold this value's program (0 for other values).
    long programOwnerCount() const noexcept;

    // The string slot, or null when none was made.
    StrStoreW *stringSlot() const noexcept { return str_; }
    // The string slot, made (empty) when missing.
    StrStoreW &slot();

    // Frees the body of a code above 100, stores the code and makes the new empty body. The
    // payload of codes 0 to 4 and the string slot are left as they are.
    void setType(uint8_t code);
    // Frees the body by the current code; the caller sets the code.
    void destruct_DATATYPE_100()
    {
        if (hasBody())
            freeOwnBody();
    }

    // Whole-value setters: the old body goes, the string slot stays. Inline: the evaluator
    // sets a number or nothing for most operands it reads.
    void setUndefined()
    {
        destruct_DATATYPE_100();
        type_ = kUndefined;
    }
    void setInt(int32_t value)
    {
        destruct_DATATYPE_100();
        type_ = kInteger;
        payload_.bits = 0;
        payload_.i = value;
    }
    void setDouble(double value)
    {
        destruct_DATATYPE_100();
        type_ = kDouble;
        payload_.d = value;
    }
    void setNode(QzNodeClassW *node);
    StrStoreW &setString(std::u16string_view text);

    // A new program store under a new shared reference (owner count 1).
    void makeProgram();
    // The location body; any other value first becomes the location -1, -1, -1.
    LocationRecord *asLocation();

    // --- Text forms and conversions
    // An integer's or double's text ("%d", "%lf") written into the slot; a string's own slot;
    // an empty slot for every other type. The code does not change.
    StrStoreW &getText();
    // The number text of an integer or double; null for every other type (nothing changes).
    StrStoreW *getNumberText();
    // Makes the value a string holding its text form (empty for types without one).
    StrStoreW &convertToString(int capacityHint);
    // Makes the value an empty string.
    StrStoreW &resetToString();
    // 'text', "%d", "%.2f", "(nodeptr)", "(array)", "(location)" or "(undefined)".
    void appendDebugText(StrStoreW &output) const;
    void convertToInt();
    void convertToDouble();

    // In-place arithmetic. On an error the value is unchanged and the error status (may be
    // null) receives the code and text; the result is then false.
    bool divide(const VariableStore &divisor, ErrorStoreW *error);
    bool modulo(const VariableStore &divisor, ErrorStoreW *error);

    // Equality of two values of the same type code (the caller compares the codes).
    bool equalsSameType(const VariableStore &other) const;

    // --- Arrays, keys and string sets
    // The element at a position, made undefined when missing; the value becomes an array when
    // it is not one. Null for a negative position.
    VariableStore *getArrayElement(int32_t position);
    // The element named by a string key value, found or added; null for a key that is not a
    // string and for an empty key unless flag bit 0 is set.
    VariableStore *getElementByKey(const VariableStore &key, uint32_t flags);
    // Index of the first element from start whose text equals the text (case flag 1: exact,
    // 0: ignoring case); -1 when none.
    int32_t findArrayValue(std::u16string_view text, int32_t start, int caseFlag) const;
    int32_t findArrayValue(const char16_t *text, int32_t start, int caseFlag) const;
    int32_t findArrayValue(const StrStoreW *text, int32_t start, int caseFlag) const;
    int32_t countArrayValue(std::u16string_view text, int32_t start, int caseFlag) const;
    // True when a string set holds the text under its own order.
    bool setContains(std::u16string_view text) const;
    bool setContains(const char16_t *text) const;
    // The list ends with an empty text.
    bool containsAnyOf(const char16_t *const *list, int caseFlag) const;
    // Inserts a copy of the text into a string set unless it holds an equal member.
    void addStringToSet(std::u16string_view text);
    // Appends the other value: text to a string, string elements of an array to a set.
    void append(const VariableStore &other);

    // Option bits of getListText.
    static constexpr uint32_t kListUnquoted = 0x01;
    static constexpr uint32_t kListSkipFirst = 0x02;
    static constexpr uint32_t kListAnd = 0x04;
    static constexpr uint32_t kListAppend = 0x08;
    static constexpr uint32_t kListOr = 0x10;
    static constexpr uint32_t kListJson = 0x20;
    // The string elements of an array or the members of a set, as an English list.
    StrStoreW &getListText(StrStoreW &output, uint32_t flags) const;

    // A string is trimmed of run-time white space at both ends; an array element by element.
    void trimStrings();
    // Arrays only: mode 1 as trimStrings, mode 2 HTML white space of string elements.
    void trimArrayStrings(int mode);

    // A new value assigned from the source.
    static VariableStore *clone(const VariableStore &source);
    // Frees every owned element of an element list and the list's slots.
    static void freeArrayElements(PointerArrayManagerT<VariableStore> &list);

    // --- JSON text
    // Reads one JSON value at the cursor; 1 on success, 0 on failure (the value then holds what
    // was built so far). Flag bit 0 suppresses the located form for this value.
    int fromJSON(JsonCursor &cursor, uint32_t flags);
    // Writes the value as JSON; false when nesting went deeper than the writer follows.
    bool toJSON(StrStoreW &output, bool append) const;

    // --- Small operations of the interpreter and its built-ins
    bool isDefined() const noexcept { return type_ != kUndefined; }
    bool isInt() const noexcept { return type_ == kInteger; }
    bool isArray() const noexcept { return type_ == kArray; }
    // Undefined unless already so; the string slot stays.
    void clear()
    {
        if (type_ != kUndefined)
            setUndefined();
    }
    // A string holding a copy of the text; null gives the empty string.
    StrStoreW &setString(const StrStoreW *text);
    StrStoreW &setString(const char16_t *text);
    // Appends to a string; any other value first becomes the empty string.
    VariableStore &operator+=(const char16_t *text);
    // The slot of a string; any other value first becomes the empty string.
    StrStoreW &asString();
    // The slot of a string, else the text form of getText (the type stays).
    StrStoreW &getStringPtr();
    // Undefined and arrays count as 0, strings as their decimal reading; the value becomes the
    // integer sum, which is returned. Other types raise "2012051701".
    int32_t addInt(int32_t n);
    // The element at an index of an array's slots; null otherwise. Nothing changes.
    VariableStore *getArrayItem(int32_t index) const noexcept;
    // Appends a string element (the value becomes an array first); returns its index.
    int32_t appendArrayString(const StrStoreW &text);
    // Sets by their own rule, arrays by element text (case flag 1 exact, 0 ignoring case).
    bool contains(const StrStoreW *text, int caseFlag) const;
    bool containsByValue(const StrStoreW *text, int caseFlag) const;

    // The integer reading of every integer operator: a string's decimal prefix, a double
    // truncated, an integer itself, 0 for every other type.
    int32_t readInt() const noexcept;
    // A right operand next to a double: integer widened, double itself, 0.0 for other types.
    double readDouble() const noexcept;

    // Comparisons: the value becomes the integer 1 or 0.
    void compareEqual(const VariableStore &right);
    void compareNotEqual(const VariableStore &right);
    void compareGreater(const VariableStore &right);
    void compareGreaterOrEqual(const VariableStore &right);
    void compareLess(const VariableStore &right);
    void compareLessOrEqual(const VariableStore &right);
    // "==" against a constant text pre-parsed by tokenize.
    void equalsConstant(const StrStoreW &constant);
    // The result of "==" (or with `notEqual` "!=") against such a constant, the value unchanged.
    bool comparesToConstant(const StrStoreW &constant, bool notEqual) const;
    // "+" and the compound assignments, in place.
    void addAssign(const VariableStore &right);
    void subtractAssign(const VariableStore &right);
    void multiplyAssign(const VariableStore &right);
    void andAssign(const VariableStore &right);
    void orAssign(const VariableStore &right);
    void xorAssign(const VariableStore &right);
    void shiftLeftAssign(const VariableStore &right);
    void shiftRightAssign(const VariableStore &right);

private:
    int fromJSONAt(JsonCursor &cursor, uint32_t flags, int depth);
    bool writeJSON(StrStoreW &output, int depth) const;
    // Makes a body for a code above 100; null for codes without one.
    static void *newBody(uint8_t code);
    static void freeBody(uint8_t code, void *body);
    // destruct_DATATYPE_100 for a value that has a body.
    void freeOwnBody();
    void replaceBody(uint8_t code, void *body) noexcept;
    void trimStringsAt(int depth);
    void trimHtmlStringsAt(int depth);

    StrStoreW *str_ = nullptr;
    uint8_t type_ = kUndefined;
    union {
        uint64_t bits;
        int32_t i;
        double d;
        QzNodeClassW *node;
        VariableArray *array;
        VariableStringSet *set;
        LocationRecord *location;
        ProgramReference *program;
        void *body;
    } payload_;
};

// Number texts of the language, independent of the process locale.
void appendIntegerText(StrStoreW &output, int32_t value);
// "%.<precision>f".
void appendFixedText(StrStoreW &output, double value, int precision);
// Stands for the run time's wcstod: run-time white space, then the longest prefix that reads as
// a number (decimal, hexadecimal, "inf", "nan"); 0 when there is none. `end` is the text itself
// when nothing was read.
double wideToDouble(const char16_t *text, const char16_t **end);
// A double truncated toward zero, saturating at the 32-bit limits; NaN gives 0.
int32_t truncateToInt32(double value) noexcept;

// Appends the text form of a value: a string's text, "%d", "%.2f", "array(...)" with string
// elements JSON-quoted, "set_case(...)" or "set_nocase(...)", a location as "line:char".
StrStoreW &appendVariableStore(StrStoreW &target, const VariableStore &value);

// Appends the text as a JSON string literal: quotes, the two-character escapes of backslash,
// quote, slash, backspace, form feed, line feed, carriage return and tab, and \u00XX for every
// other control character.
void appendJsonStringLiteral(StrStoreW &output, std::u16string_view text);

} // namespace vtl
