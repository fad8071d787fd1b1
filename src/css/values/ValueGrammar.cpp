// The value grammar matcher: a value cut into component values, matched against the generated
// grammar nodes.
#include "css/checks/ValueGrammar.h"

#include "core/CharClass.h"
#include "css/values/MathType.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

namespace vtl::grammar {

namespace {

// ---- Component values

enum class Kind : uint8_t {
    kIdent,
    kFunction,
    kAtKeyword,
    kHash,
    kString,
    kUrl,
    kBad,
    kDelim,
    kNumber,
    kPercentage,
    kDimension,
    kUnicodeRange,
    kComma,
    kParentheses,
    kBrackets,
    kBraces,
};

// Stands for "no component" wherever an index is stored, so index 0 stays usable for the first
// component.
constexpr uint32_t kNone = 0xFFFFFFFF;

// Components lie in one flat array in text order, with a function's contents right after it.
// "calc(1px + 2px) a" gives calc at 0, its contents at 1 to 3 and a at 4. Then calc has next 4 and
// last 3, 1px has no previous, and a has previous 0. Following next skips a whole subtree, while
// index + 1 enters it; the next of a list's last component equals the end of that list.
struct Component {
    Kind kind;
    bool integer = false;
    // White space or a comment stands before it.
    bool spaced = false;
    // Set for a kDelim component and 0 for the other kinds.
    char16_t delim = 0;
    // The text: a function's name, an identifier, a hash's name (without '#'), a string's
    // contents, a dimension's unit.
    uint32_t textStart = 0;
    uint32_t textLength = 0;
    double number = 0;
    // The next component of the same list, and the one before (kNone at the list's start).
    uint32_t next = 0;
    uint32_t previous = kNone;
    // A function or block: its last child (kNone when empty).
    uint32_t last = kNone;
};

bool isNameStart(char16_t c)
{
    // Non-ASCII code units count as name characters, so both halves of a surrogate pair stay
    // inside one name.
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c >= 0x80;
}

bool isNameChar(char16_t c)
{
    return isNameStart(c) || (c >= u'0' && c <= u'9') || c == u'-';
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool isHexDigit(char16_t c)
{
    return isDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool isSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// Cuts a value into component values as CSS Syntax does (simplified where a grammar cannot
// tell the difference); functions and blocks are followed by their contents.
class Tokenizer {
public:
    explicit Tokenizer(std::u16string_view text) : s_(text) {}

    // Call this once per tokenizer, since it hands its array away. topLast() and unclosed() have
    // their real values only afterwards.
    std::vector<Component> run()
    {
        std::vector<uint32_t> open;   // the functions and blocks not closed yet
        std::vector<uint32_t> lastOf; // the last component of each open list, top level first
        lastOf.push_back(kNone);
        while (true) {
            const bool spaced = skipSpaceAndComments();
            if (p_ >= s_.size())
                break;
            const char16_t c = s_[p_];
            // A closing bracket counts only when it fits the innermost open block. One that does
            // not, such as the "]" in "(]", falls through to readOne() and becomes a delimiter,
            // which leaves the block open.
            if ((c == u')' || c == u']' || c == u'}') && !open.empty() && closes(out_[open.back()].kind, c)) {
                ++p_;
                const uint32_t block = open.back();
                open.pop_back();
                out_[block].last = lastOf.back();
                lastOf.pop_back();
                out_[block].next = uint32_t(out_.size());
                continue;
            }
            const uint32_t index = uint32_t(out_.size());
            readOne();
            Component &added = out_.back();
            added.spaced = spaced;
            added.previous = lastOf.back();
            lastOf.back() = index;
            // Final for a simple component. For a function or block it is provisional and is
            // replaced when the block closes, as its contents have to be skipped too.
            added.next = index + 1;
            if (added.kind == Kind::kFunction || added.kind == Kind::kParentheses || added.kind == Kind::kBrackets ||
                added.kind == Kind::kBraces) {
                open.push_back(index);
                // The new list starts without a last component, which is what gives its first
                // child a previous of kNone.
                lastOf.push_back(kNone);
            }
        }
        // Blocks left open at the end close there; the value is then no value of any grammar.
        unclosed_ = !open.empty();
        // Closes from the innermost block outwards, so that both stacks stay in step and each
        // block gets the last child of its own list.
        while (!open.empty()) {
            out_[open.back()].last = lastOf.back();
            out_[open.back()].next = uint32_t(out_.size());
            open.pop_back();
            lastOf.pop_back();
        }
        topLast_ = lastOf.back();
        // The array is a member, so without the explicit move it would be copied on return.
        return std::move(out_);
    }

    uint32_t topLast() const { return topLast_; }
    bool unclosed() const { return unclosed_; }

private:
    static bool closes(Kind kind, char16_t c)
    {
        return (c == u')' && (kind == Kind::kFunction || kind == Kind::kParentheses)) ||
               (c == u']' && kind == Kind::kBrackets) || (c == u'}' && kind == Kind::kBraces);
    }

    // Reads past the end as 0, which is no space, digit or name character. This lets the lookahead
    // below go several characters on without testing the length.
    char16_t at(size_t i) const { return i < s_.size() ? s_[i] : 0; }

    // Whether white space was among what it skipped (a comment is none).
    bool skipSpaceAndComments()
    {
        bool space = false;
        while (p_ < s_.size()) {
            if (isSpace(s_[p_])) {
                ++p_;
                space = true;
            } else if (s_[p_] == u'/' && at(p_ + 1) == u'*') {
                const size_t end = s_.find(u"*/", p_ + 2);
                p_ = end == std::u16string_view::npos ? s_.size() : end + 2;
            } else {
                break;
            }
        }
        return space;
    }

    // A backslash before a line feed or at the very end of the text starts no escape, so
    // readName() can count on a character after it.
    bool startsEscape(size_t i) const { return at(i) == u'\\' && at(i + 1) != u'\n' && i + 1 < s_.size(); }

    bool startsName(size_t i) const
    {
        const char16_t c = at(i);
        // A single hyphen needs something name-like after it: "-x" and "--" start names, while
        // "-5" does not and is left to the number test.
        if (c == u'-')
            return isNameStart(at(i + 1)) || at(i + 1) == u'-' || startsEscape(i + 1);
        return isNameStart(c) || startsEscape(i);
    }

    bool startsNumber(size_t i) const
    {
        // Looks past one sign and then wants a digit, or a point with a digit after it: "+.5"
        // starts a number, "+." does not.
        char16_t c = at(i);
        if (c == u'+' || c == u'-')
            c = at(++i);
        if (isDigit(c))
            return true;
        return c == u'.' && isDigit(at(i + 1));
    }

    void readName()
    {
        while (p_ < s_.size()) {
            if (isNameChar(s_[p_])) {
                ++p_;
            } else if (startsEscape(p_)) {
                ++p_;
                // An escaped character that is no hexadecimal digit is taken as it is, so it
                // belongs to the name even if it is a bracket or a space.
                if (!isHexDigit(at(p_))) {
                    ++p_;
                    continue;
                }
                // A hexadecimal escape: up to six digits and one white space after them.
                for (int n = 0; n < 6 && isHexDigit(at(p_)); ++n)
                    ++p_;
                if (isSpace(at(p_)))
                    ++p_;
            } else {
                break;
            }
        }
    }

    void push(Kind kind, size_t textStart, size_t textLength)
    {
        Component c{};
        c.kind = kind;
        c.textStart = uint32_t(textStart);
        c.textLength = uint32_t(textLength);
        out_.push_back(c);
    }

    // Reads sign, digits, fraction and exponent, then decides the kind by what follows. "1.5e3px"
    // becomes 1500 with unit px, and "1em" keeps its "e" for the unit because no digit follows it.
    // A fraction or an exponent clears the integer flag, so 1e3 is not an integer although its
    // value is whole.
    void readNumber()
    {
        const size_t start = p_;
        bool integer = true;
        if (at(p_) == u'+' || at(p_) == u'-')
            ++p_;
        while (isDigit(at(p_)))
            ++p_;
        // The point belongs to the number only with a digit behind it; in "1." the number ends
        // before the point.
        if (at(p_) == u'.' && isDigit(at(p_ + 1))) {
            integer = false;
            p_ += 2;
            while (isDigit(at(p_)))
                ++p_;
        }
        if ((at(p_) == u'e' || at(p_) == u'E') &&
            (isDigit(at(p_ + 1)) || ((at(p_ + 1) == u'+' || at(p_ + 1) == u'-') && isDigit(at(p_ + 2))))) {
            integer = false;
            p_ += 2;
            while (isDigit(at(p_)))
                ++p_;
        }
        // std::from_chars takes no leading plus sign, so plus signs are dropped. In an exponent
        // this changes nothing, as "1e+3" and "1e3" are the same number.
        std::string digits;
        for (size_t i = start; i < p_; ++i)
            if (s_[i] != u'+')
                digits.push_back(char(s_[i]));
        double value = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (at(p_) == u'%') {
            ++p_;
            push(Kind::kPercentage, p_, 0);
        } else if (startsName(p_)) {
            const size_t unit = p_;
            readName();
            push(Kind::kDimension, unit, p_ - unit);
        } else {
            push(Kind::kNumber, start, p_ - start);
        }
        // push() creates the component with zeroed fields, so the value and the flag are filled in
        // after it, whichever of the three kinds was chosen.
        out_.back().number = value;
        out_.back().integer = integer;
    }

    void readString(char16_t quote)
    {
        const size_t start = ++p_;
        while (p_ < s_.size() && s_[p_] != quote) {
            // The line feed itself is not consumed; the next round of run() skips it as white
            // space and reads on from there. The bad component stays in the list, where it fits
            // none of the basic types.
            if (s_[p_] == u'\n') {
                push(Kind::kBad, start, p_ - start);
                return;
            }
            // Steps over a backslash together with the character after it, so an escaped quote
            // does not end the string. A backslash at the end carries the position past the text,
            // which is why the length is clamped below.
            p_ += s_[p_] == u'\\' ? 2 : 1;
        }
        // A string still open at the end of the value is accepted as a string.
        push(Kind::kString, start, std::min(p_, s_.size()) - start);
        if (p_ < s_.size())
            ++p_;
    }

    // After "url(": an unquoted URL to its ')'.
    void readUrl(size_t nameStart)
    {
        while (isSpace(at(p_)))
            ++p_;
        const size_t start = p_;
        while (p_ < s_.size() && s_[p_] != u')') {
            const char16_t c = s_[p_];
            if (c == u'"' || c == u'\'' || c == u'(') {
                // Not allowed in an unquoted URL: the rest up to ')' is one bad token.
                while (p_ < s_.size() && s_[p_] != u')')
                    ++p_;
                push(Kind::kBad, nameStart, p_ - nameStart);
                if (p_ < s_.size())
                    ++p_;
                return;
            }
            p_ += c == u'\\' ? 2 : 1;
        }
        // An escape at the end may have moved the position past the text, so the end is clamped
        // before white space is trimmed from it.
        size_t end = std::min(p_, s_.size());
        while (end > start && isSpace(s_[end - 1]))
            --end;
        push(Kind::kUrl, start, end - start);
        if (p_ < s_.size())
            ++p_;
    }

    bool readUnicodeRange()
    {
        // u+ then up to six hexadecimal digits or '?', and an optional "-" with up to six more.
        size_t i = p_ + 2;
        size_t digits = 0;
        while (digits < 6 && (isHexDigit(at(i)) || at(i) == u'?'))
            ++i, ++digits;
        if (digits == 0)
            return false;
        if (at(i) == u'-' && isHexDigit(at(i + 1))) {
            ++i;
            for (size_t n = 0; n < 6 && isHexDigit(at(i)); ++n)
                ++i;
        }
        // A name character right after the range means it was not one. In "u+1234567" six digits
        // are read and the seventh makes this fail. The position has not moved yet, so readOne()
        // can go on to read the text as other components.
        if (isNameChar(at(i)))
            return false;
        push(Kind::kUnicodeRange, p_, i - p_);
        p_ = i;
        return true;
    }

    // The order of the tests matters. A unicode range goes first because its "u" would otherwise
    // be read as an identifier, and a number goes before a name so that a sign or point is tied to
    // its digits. On every path at least one character is consumed, which keeps run() advancing.
    void readOne()
    {
        const char16_t c = s_[p_];
        if ((c == u'u' || c == u'U') && at(p_ + 1) == u'+' && readUnicodeRange())
            return;
        if (startsNumber(p_)) {
            readNumber();
            return;
        }
        if (startsName(p_)) {
            const size_t start = p_;
            readName();
            if (at(p_) == u'(') {
                const std::u16string_view name = s_.substr(start, p_ - start);
                ++p_;
                // Looks past the white space without consuming it. With a quote next, url( stays
                // an ordinary function whose string argument becomes its child; otherwise
                // everything up to ")" is read as one component.
                size_t q = p_;
                while (isSpace(at(q)))
                    ++q;
                if (cc::equalsNoCase(name, u"url") && at(q) != u'"' && at(q) != u'\'') {
                    readUrl(start);
                    return;
                }
                push(Kind::kFunction, start, name.size());
                return;
            }
            push(Kind::kIdent, start, p_ - start);
            return;
        }
        switch (c) {
        case u'"':
        case u'\'': readString(c); return;
        case u'#':
            // "#" needs just a name character after it and not a name start, so "#123" is a hash.
            if (isNameChar(at(p_ + 1)) || startsEscape(p_ + 1)) {
                const size_t start = ++p_;
                readName();
                push(Kind::kHash, start, p_ - start);
                return;
            }
            break;
        case u'@':
            if (startsName(p_ + 1)) {
                const size_t start = ++p_;
                readName();
                push(Kind::kAtKeyword, start, p_ - start);
                return;
            }
            break;
        case u',':
            ++p_;
            push(Kind::kComma, p_ - 1, 1);
            return;
        case u'(':
            ++p_;
            push(Kind::kParentheses, p_ - 1, 1);
            return;
        case u'[':
            ++p_;
            push(Kind::kBrackets, p_ - 1, 1);
            return;
        case u'{':
            ++p_;
            push(Kind::kBraces, p_ - 1, 1);
            return;
        default: break;
        }
        // Whatever nothing above has claimed becomes a one-character delimiter, including a lone
        // "#" or "@" and a closing bracket that closes nothing.
        ++p_;
        push(Kind::kDelim, p_ - 1, 1);
        out_.back().delim = c;
    }

    std::u16string_view s_;
    size_t p_ = 0;
    std::vector<Component> out_;
    uint32_t topLast_ = kNone;
    bool unclosed_ = false;
};

bool isCssWideKeyword(std::u16string_view word)
{
    for (const std::u16string_view k : {u"initial", u"inherit", u"unset", u"revert", u"revert-layer"})
        if (cc::equalsNoCase(word, k))
            return true;
    return false;
}

// ---- Units

// Whether a dimension's unit is one of the base type's.
template <BaseType base>
bool unitOf(std::u16string_view unit)
{
    // The base type is a template argument so that each instance is a plain function of the unit,
    // as the function pointer in Matcher::numeric() requires.
    BaseType found;
    return baseTypeOfUnit(unit, found) && found == base;
}

bool isMathFunctionName(std::u16string_view name)
{
    for (size_t i = 0; i < kMathFunctionCount; ++i)
        if (cc::equalsNoCase(name, kMathFunctions[i].name()))
            return true;
    return false;
}

// ---- The types of math functions

// The type of each math function of a value, worked out once: CSS Values 4's type checking over
// the component values. What the grammar would refuse anyway (a missing operand, a stray token)
// is of unknown type here.
class MathTyper {
public:
    MathTyper(std::u16string_view text, const std::vector<Component> &components)
        : s_(text), c_(components), types_(components.size()), done_(components.size(), 0)
    {
    }

    // The type of the math function at the index.
    MathType typeOf(uint32_t index)
    {
        // done_ holds 0 for a function not yet typed, 1 for one with a result and 2 for one being
        // worked out. Caching matters because the matcher asks again for the same function each
        // time it backtracks over it.
        if (done_[index] == 1)
            return types_[index];
        // Nesting is bounded by the value's (matchValue); a function met again while it is worked
        // out cannot be.
        if (done_[index] == 2)
            return MathType::unknownType();
        done_[index] = 2;
        const MathType type = function(index);
        types_[index] = type;
        done_[index] = 1;
        return type;
    }

    // The first fault of combining terms: the math function it is in and what it is.
    bool faulted() const { return faultAt_ != kNone; }
    uint32_t faultAt() const { return faultAt_; }
    const std::u16string &fault() const { return fault_; }

private:
    std::u16string_view text(const Component &c) const { return s_.substr(c.textStart, c.textLength); }

    bool isDelim(uint32_t p, char16_t d) const { return c_[p].kind == Kind::kDelim && c_[p].delim == d; }

    void note(uint32_t at, std::u16string problem)
    {
        // Keeps the first fault only. Inner functions are typed while their outer one is being
        // worked out, so a fault of the inner terms is recorded before anything the outer function
        // could report.
        if (faultAt_ == kNone) {
            faultAt_ = at;
            fault_ = std::move(problem);
        }
    }

    static std::u16string article(const MathType &t)
    {
        const std::u16string name = typeText(t);
        // The letter tested is the second one, as the type's text is taken to begin with one mark
        // before its word. A text of fewer than two characters gets "a".
        const bool vowel = name.size() > 1 && (name[1] == u'a' || name[1] == u'e' || name[1] == u'i' ||
                                               name[1] == u'o' || name[1] == u'u');
        return (vowel ? u"an " : u"a ") + name;
    }

    // <calc-sum> over the list [p, end): the type, and p past what was read.
    MathType sum(uint32_t &p, uint32_t end, uint32_t function)
    {
        // Products bind tighter than sums: each term is a whole product, and terms are added from
        // left to right. In calc(1px * 2 + 1s) the first term is a length and the second a time,
        // and that pair is what gets reported.
        MathType t = product(p, end, function);
        while (p < end && (isDelim(p, u'+') || isDelim(p, u'-'))) {
            p = c_[p].next;
            const MathType r = product(p, end, function);
            const MathType added = addTypes(t, r);
            // A term that had already failed brings its own cause with it, so the fault is noted
            // only where two good terms clash.
            if (added.failed && !t.failed && !r.failed)
                note(function, article(t) + u" and " + article(r) + u" cannot be added or subtracted");
            t = added;
        }
        return t;
    }

    MathType product(uint32_t &p, uint32_t end, uint32_t function)
    {
        MathType t = value(p, end, function);
        while (p < end && (isDelim(p, u'*') || isDelim(p, u'/'))) {
            const bool divide = isDelim(p, u'/');
            p = c_[p].next;
            const MathType r = value(p, end, function);
            // Division is multiplication by the inverted type, so 10px / 2px cancels to a number
            // in the same way as units multiply.
            t = multiplyTypes(t, divide ? invertType(r) : r);
        }
        return t;
    }

    MathType value(uint32_t &p, uint32_t end, uint32_t function)
    {
        // A missing operand, as in calc(1px +), is left as unknown without a note. The unknown
        // type does not accuse the value of a type fault.
        if (p >= end)
            return MathType::unknownType();
        const uint32_t at = p;
        const Component &c = c_[p];
        // Moves past the whole operand, including the contents of a function or parentheses. Those
        // contents are read through the saved index instead.
        p = c.next;
        switch (c.kind) {
        case Kind::kNumber: return MathType::number();
        case Kind::kPercentage: return MathType::of(BaseType::kPercent);
        case Kind::kDimension: {
            BaseType base;
            // An unknown unit is a fault of its own. It is noted under the enclosing math
            // function, and the failed type then stops further messages about the same term.
            if (baseTypeOfUnit(text(c), base))
                return MathType::of(base);
            note(function, u"\"" + std::u16string(text(c)) + u"\" is not a unit");
            return MathType::failure();
        }
        case Kind::kIdent: {
            // The constants, and the channels of a relative colour, are numbers.
            const std::u16string_view word = text(c);
            for (const std::u16string_view n : {u"e", u"pi", u"infinity", u"-infinity", u"nan", u"r", u"g", u"b", u"h",
                                                u"s", u"l", u"w", u"a", u"c", u"x", u"y", u"z", u"alpha"})
                if (cc::equalsNoCase(word, n))
                    return MathType::number();
            return MathType::unknownType();
        }
        case Kind::kParentheses: {
            // The contents must be one complete sum. If the sum stops before the closing
            // parenthesis, something stray is inside and the type is unknown.
            uint32_t inner = at + 1;
            const MathType t = sum(inner, c.next, function);
            return inner == c.next ? t : MathType::unknownType();
        }
        case Kind::kFunction: return isMathFunctionName(text(c)) ? typeOf(at) : MathType::unknownType();
        default: return MathType::unknownType();
        }
    }

    // The types of a math function's arguments, each a whole <calc-sum> (unknown otherwise); a
    // leading keyword (round()'s strategy, clamp()'s none) is left out.
    std::vector<MathType> arguments(uint32_t index)
    {
        // Splits the function's children at the commas of its own level; following next keeps the
        // commas of nested functions out of sight. An empty argument between two commas yields an
        // unknown type, while a comma at the very end adds none.
        std::vector<MathType> out;
        const uint32_t end = c_[index].next;
        uint32_t p = index + 1;
        while (p < end) {
            uint32_t stop = p;
            while (stop < end && c_[stop].kind != Kind::kComma)
                stop = c_[stop].next;
            // The keyword must be the whole argument: the component after it has to be the comma
            // or the end.
            const bool keyword = c_[p].kind == Kind::kIdent && c_[p].next == stop &&
                                 (cc::equalsNoCase(text(c_[p]), u"none") || cc::equalsNoCase(text(c_[p]), u"nearest") ||
                                  cc::equalsNoCase(text(c_[p]), u"up") || cc::equalsNoCase(text(c_[p]), u"down") ||
                                  cc::equalsNoCase(text(c_[p]), u"to-zero"));
            if (!keyword) {
                uint32_t q = p;
                const MathType t = sum(q, stop, index);
                out.push_back(q == stop ? t : MathType::unknownType());
            }
            p = stop < end ? c_[stop].next : end;
        }
        return out;
    }

    MathType function(uint32_t index)
    {
        const std::u16string_view name = text(c_[index]);
        const std::u16string shown = std::u16string(name) + u"()";
        std::vector<MathType> args = arguments(index);
        // A function without typed arguments, such as one holding just a keyword, has no type to
        // judge.
        if (args.empty())
            return MathType::unknownType();
        // A failed argument passes up unchanged, so its first cause remains the one reported.
        for (const MathType &t : args)
            if (t.failed)
                return t;
        const auto is = [&](std::u16string_view n) { return cc::equalsNoCase(name, n); };
        // One type for all the arguments.
        const auto common = [&]() {
            // Folds the arguments as if they were added, since arguments that can be compared are
            // those that can be summed. min(1px, 2px, 1s) keeps a length through the second
            // argument and is reported at the third.
            MathType t = args[0];
            for (size_t i = 1; i < args.size(); ++i) {
                const MathType next = addTypes(t, args[i]);
                if (next.failed) {
                    note(index,
                         u"its arguments, " + article(t) + u" and " + article(args[i]) + u", are not of one type");
                    return next;
                }
                t = next;
            }
            return t;
        };
        // Arguments that must be numbers, or numbers and angles (angles too).
        const auto numbers = [&](bool angles, MathType result) {
            // An unknown type passes, because nothing certain can be said against it. The first
            // argument that is surely wrong is named in the message.
            for (const MathType &t : args) {
                if (t.unknown || t.isNumber() || (angles && typeMatches(t, BaseType::kAngle, false)))
                    continue;
                note(index, u"the arguments of " + shown +
                                (angles ? u" are numbers or angles, not " : u" are numbers, not ") + article(t));
                return MathType::failure();
            }
            return result;
        };
        // These keep the type of their argument and take exactly one. Another count is a matter
        // for the grammar, so it gives an unknown type and no fault.
        if (is(u"calc") || is(u"-webkit-calc") || is(u"-moz-calc") || is(u"abs"))
            return args.size() == 1 ? args[0] : MathType::unknownType();
        if (is(u"min") || is(u"max") || is(u"clamp") || is(u"hypot") || is(u"mod") || is(u"rem"))
            return common();
        if (is(u"round")) {
            // Without a step the value must be a number (the step is then 1).
            if (args.size() == 1 && !args[0].unknown && !args[0].isNumber()) {
                note(index, u"a step is needed when its value is not a number");
                return MathType::failure();
            }
            return common();
        }
        // The sign of anything is a plain number, so the argument may have any type that did not
        // fail.
        if (is(u"sign"))
            return MathType::number();
        if (is(u"sin") || is(u"cos") || is(u"tan"))
            return numbers(true, MathType::number());
        if (is(u"asin") || is(u"acos") || is(u"atan"))
            return numbers(false, MathType::of(BaseType::kAngle));
        if (is(u"atan2")) {
            // The two arguments just have to agree in type; their ratio makes the angle, so their
            // own type is dropped.
            const MathType t = common();
            return t.failed ? t : MathType::of(BaseType::kAngle);
        }
        if (is(u"pow") || is(u"sqrt") || is(u"exp") || is(u"log"))
            return numbers(false, MathType::number());
        return MathType::unknownType();
    }

    std::u16string_view s_;
    const std::vector<Component> &c_;
    std::vector<MathType> types_;
    std::vector<uint8_t> done_;
    uint32_t faultAt_ = kNone;
    std::u16string fault_;
};

// ---- The matcher

// A continuation: what must match after a node, called with the position the node reached.
class Continuation {
public:
    // Holds the callable's address and not a copy, which avoids an allocation at each step of the
    // match. The callable must outlive the continuation, so the lambdas below are locals or
    // temporaries of the very call that uses them.
    template <class F>
    explicit Continuation(const F &f)
        : self_(&f), call_([](const void *self, uint32_t p) { return (*static_cast<const F *>(self))(p); })
    {
    }
    bool operator()(uint32_t p) const { return call_(self_, p); }

private:
    const void *self_;
    bool (*call_)(const void *, uint32_t);
};

// The components of one list: [start, end), and its last component.
struct List {
    uint32_t start;
    uint32_t end;
    // Needed because the end position has no component whose previous could be asked: it answers
    // what stands before the end.
    uint32_t last;
};

// Backtracking matcher in continuation style. Every node gets the position to try and a
// continuation for the rest of the grammar, and it succeeds only if that rest succeeds too. When
// the continuation refuses, the node tries its next choice. The components are not changed, so
// going back means just using the older position.
class Matcher {
public:
    // With a typer, a math function must be of the type wanted where it stands.
    Matcher(std::u16string_view text, const std::vector<Component> &components, MathTyper *typer = nullptr)
        : s_(text), c_(components), budget_(20000 + 400 * uint64_t(components.size())), typer_(typer)
    {
        // One mark per component lets fits() index by position; without a typer the array stays
        // empty and firstUnfitted() finds nothing.
        if (typer_)
            fitted_.assign(components.size(), 0);
    }

    // When this is true, a false from matchAll() means that the search was cut off and not that
    // the value is wrong.
    bool exhausted() const { return exhausted_; }

    // Typed: the first math function that was tried and never was of a type wanted, or kNone.
    uint32_t firstUnfitted() const
    {
        for (uint32_t i = 0; i < fitted_.size(); ++i)
            if (fitted_[i] == 1)
                return i;
        return kNone;
    }

    bool matchAll(uint32_t node, const List &list)
    {
        // Success requires the position to reach the end of the list, so a match of only the first
        // components is turned down and the search goes on.
        return match(node, list.start, list, Continuation([&](uint32_t p) { return p == list.end; }));
    }

    static constexpr int kMaxDepth = 1000;

private:
    std::u16string_view text(const Component &c) const { return s_.substr(c.textStart, c.textLength); }

    bool spend()
    {
        // Once the limit is hit every later step fails at once, which unwinds the search.
        // Backtracking can grow exponentially, so the budget follows the value's size: 10
        // components allow 24000 steps. The depth limit bounds the recursion on the call stack.
        if (exhausted_)
            return false;
        if (budget_ == 0 || depth_ > kMaxDepth) {
            exhausted_ = true;
            return false;
        }
        --budget_;
        return true;
    }

    struct DepthGuard {
        explicit DepthGuard(int &d) : depth(d) { ++depth; }
        ~DepthGuard() { --depth; }
        int &depth;
    };

    // A node with its multiplier.
    bool match(uint32_t n, uint32_t pos, const List &list, const Continuation &k)
    {
        const Node &node = kNodes[n];
        // The node may match nothing along some of its paths, but as a whole it has to take at
        // least one component. The test sits in the continuation, so a match that took nothing
        // leads to another try and not to failure.
        if (node.flags & kNonEmpty) {
            const auto nonEmpty = [&](uint32_t p) { return p > pos && k(p); };
            return repeat(n, 0, pos, list, Continuation(nonEmpty));
        }
        // The plain case skips repeat() and saves a budget step and a level of depth.
        if (node.min == 1 && node.max == 1)
            return once(n, pos, list, k);
        return repeat(n, 0, pos, list, k);
    }

    // Greedy: one more repetition is tried first, and the rest of the grammar is tried at this
    // count only when that fails. With "a a a" and a maximum of 3 the continuation is called after
    // the third a first, then after the second, and so on down to the minimum.
    bool repeat(uint32_t n, uint32_t count, uint32_t pos, const List &list, const Continuation &k)
    {
        if (!spend())
            return false;
        DepthGuard guard(depth_);
        const Node &node = kNodes[n];
        if (count < node.max) {
            uint32_t at = pos;
            bool comma = true;
            // From the second repetition on a comma must stand between the items. Without one no
            // further repetition is tried, and the count reached so far has to be enough.
            if ((node.flags & kCommaList) && count > 0) {
                comma = at < list.end && c_[at].kind == Kind::kComma;
                if (comma)
                    at = c_[at].next;
            }
            if (comma) {
                const auto more = [&](uint32_t p) {
                    // One that matched nothing may match nothing as often as needed.
                    if (p == at)
                        return count + 1 >= node.min || (node.flags & kNullable) ? k(p) : false;
                    return repeat(n, count + 1, p, list, k);
                };
                if (once(n, at, list, Continuation(more)))
                    return true;
                // Without this test a search that was cut off would still go on to call the
                // continuation for a shorter count.
                if (exhausted_)
                    return false;
            }
        }
        // This also ends a node with a minimum of 0, which then matches nothing at pos.
        return count >= node.min && k(pos);
    }

    uint32_t previousOf(uint32_t pos, const List &list) const
    {
        // The list's start has no neighbour within the list, even where a function stands just
        // before it in the array.
        if (pos == list.start)
            return kNone;
        return pos < list.end ? c_[pos].previous : list.last;
    }

    List childrenOf(uint32_t index) const { return {index + 1, c_[index].next, c_[index].last}; }

    // The contents of a function or block, all of them, then what follows it.
    bool inner(uint32_t body, uint32_t index, const Continuation &k)
    {
        // The contents are matched on their own, to the closing bracket, before the rest is tried.
        // If the rest fails, the contents are not matched in a second way, as they end at the same
        // place in any case.
        return matchAll(body, childrenOf(index)) && k(c_[index].next);
    }

    bool once(uint32_t n, uint32_t pos, const List &list, const Continuation &k)
    {
        if (!spend())
            return false;
        DepthGuard guard(depth_);
        const Node &node = kNodes[n];
        const bool have = pos < list.end;
        switch (node.kind) {
        case NodeKind::kKeyword:
            return have && c_[pos].kind == Kind::kIdent && cc::equalsNoCase(text(c_[pos]), kWords[node.a]) &&
                   k(c_[pos].next);
        case NodeKind::kBasic: return basic(node, pos, list, k);
        case NodeKind::kReference: return match(node.a, pos, list, k);
        case NodeKind::kFunction:
            return have && c_[pos].kind == Kind::kFunction && cc::equalsNoCase(text(c_[pos]), kWords[node.a]) &&
                   inner(node.b, pos, k);
        case NodeKind::kParentheses: return have && c_[pos].kind == Kind::kParentheses && inner(node.b, pos, k);
        case NodeKind::kBrackets: return have && c_[pos].kind == Kind::kBrackets && inner(node.b, pos, k);
        case NodeKind::kComma: {
            // A comma of the grammar is left out after the list's start or another comma and
            // before its end (the items on that side were all left out).
            const uint32_t before = previousOf(pos, list);
            if (before == kNone || c_[before].kind == Kind::kComma)
                return k(pos);
            // One that is there must have something after it.
            if (have && c_[pos].kind == Kind::kComma && c_[pos].next < list.end && k(c_[pos].next))
                return true;
            // At the end of the list a missing comma is accepted, since the items after it may
            // have been left out. Whether they may be is decided by the continuation.
            return !have && k(pos);
        }
        case NodeKind::kDelim:
            // A sum's "+" and "-" stand between white space (CSS Values 4).
            if (have && (node.extra == u'+' || node.extra == u'-') &&
                (!c_[pos].spaced || c_[pos].next >= list.end || !c_[c_[pos].next].spaced))
                return false;
            return have && c_[pos].kind == Kind::kDelim && c_[pos].delim == node.extra && k(c_[pos].next);
        case NodeKind::kSequence: return sequence(node, 0, pos, list, k);
        case NodeKind::kOneOf:
            // Alternatives are tried in grammar order, and one counts only if the rest of the
            // grammar matches after it. The first alternative that fits locally therefore need not
            // be the one that is used.
            for (uint32_t i = 0; i < node.b; ++i) {
                if (match(kChildren[node.a + i], pos, list, k))
                    return true;
                if (exhausted_)
                    return false;
            }
            return false;
        case NodeKind::kAllOf:
        case NodeKind::kAnyOf: return group(node, 0, pos, list, k);
        }
        return false;
    }

    bool sequence(const Node &node, uint32_t i, uint32_t pos, const List &list, const Continuation &k)
    {
        // One level per member: the lambda for the rest refers to this call's locals, which stay
        // alive while the member runs its continuation. Past the last member the outer
        // continuation takes over.
        DepthGuard guard(depth_);
        if (i == node.b)
            return k(pos);
        const auto rest = [&](uint32_t p) { return sequence(node, i + 1, p, list, k); };
        return match(kChildren[node.a + i], pos, list, Continuation(rest));
    }

    // "&&" and "||": the members in any order, each at most once; "&&" ends when the members
    // left may match nothing, "||" when at least one matched.
    bool group(const Node &node, uint32_t used, uint32_t pos, const List &list, const Continuation &k)
    {
        // The used members are bits of a 32-bit word, so a group can have at most 32. restNullable
        // is worked out anew for the members still unused at this level.
        bool restNullable = true;
        for (uint32_t i = 0; i < node.b; ++i)
            if (!(used & (1u << i)) && !(kNodes[kChildren[node.a + i]].flags & kNullable))
                restNullable = false;
        for (uint32_t i = 0; i < node.b; ++i) {
            if (used & (1u << i))
                continue;
            // A member counts as used only if it took something. One that may match nothing is
            // covered by restNullable instead, which keeps the search from trying the same empty
            // match in many orders.
            const auto rest = [&](uint32_t p) { return p > pos && group(node, used | (1u << i), p, list, k); };
            if (match(kChildren[node.a + i], pos, list, Continuation(rest)))
                return true;
            if (exhausted_)
                return false;
        }
        // Ending here is the last resort, after each unused member has been tried. For "a && b?"
        // the group may end once a is used, since b may be absent; before that it may not.
        const bool mayEnd = node.kind == NodeKind::kAllOf ? restNullable : (used != 0 || restNullable);
        return mayEnd && k(pos);
    }

    bool inRange(const Node &node, double value, bool dimension) const
    {
        // Index 0 means that the node has no range. With a range of 0 to 100, a plain percentage
        // of 150 is refused, while a dimension of 150 passes because only its sign is tested; -5
        // is refused for both.
        if (node.b == 0)
            return true;
        const Range &range = kRanges[node.b];
        // A dimension's bounds are checked only where they are 0 (the sign): other bounds
        // depend on the unit.
        if (dimension)
            return !((range.min == 0 && value < 0) || (range.max == 0 && value > 0));
        return value >= range.min && value <= range.max;
    }

    // A math function (calc(), min(), ...) where a number or dimension is wanted.
    bool mathFunction(uint32_t pos)
    {
        // The function is matched against its own grammar node as a list of one component, which
        // starts and ends with the function. Its bounds are not compared with the node's range,
        // because its result is not computed here.
        const Component &c = c_[pos];
        if (c.kind != Kind::kFunction)
            return false;
        const std::u16string_view name = text(c);
        for (size_t i = 0; i < kMathFunctionCount; ++i)
            if (cc::equalsNoCase(name, kMathFunctions[i].name()))
                return matchAll(kMathFunctions[i].node, List{pos, c.next, pos});
        return false;
    }

    // Whether the math function at pos is of the type (typed matching only).
    bool fits(uint32_t pos, BasicType type)
    {
        // Runs after the function's own grammar has matched, so the typer sees a well-formed
        // function. For the plain number types an unknown type passes, so that only a certain
        // mismatch is held against the value.
        if (!typer_)
            return true;
        const MathType t = typer_->typeOf(pos);
        bool ok = false;
        switch (type) {
        case BasicType::kNumber:
        case BasicType::kInteger:
        case BasicType::kZero: ok = t.unknown || t.isNumber(); break;
        case BasicType::kPercentage: ok = typeMatches(t, BaseType::kPercent, false); break;
        case BasicType::kLength: ok = typeMatches(t, BaseType::kLength, false); break;
        case BasicType::kLengthPercentage: ok = typeMatches(t, BaseType::kLength, true); break;
        case BasicType::kAngle: ok = typeMatches(t, BaseType::kAngle, false); break;
        case BasicType::kAnglePercentage: ok = typeMatches(t, BaseType::kAngle, true); break;
        case BasicType::kTime: ok = typeMatches(t, BaseType::kTime, false); break;
        case BasicType::kTimePercentage: ok = typeMatches(t, BaseType::kTime, true); break;
        case BasicType::kFrequency: ok = typeMatches(t, BaseType::kFrequency, false); break;
        case BasicType::kFrequencyPercentage: ok = typeMatches(t, BaseType::kFrequency, true); break;
        case BasicType::kResolution: ok = typeMatches(t, BaseType::kResolution, false); break;
        case BasicType::kFlex: ok = typeMatches(t, BaseType::kFlex, false); break;
        default: ok = t.unknown || !t.isNumber(); break;
        }
        // A mark of 2 is final: if one alternative of the grammar wanted this type, a refusal by
        // another one is no fault. A first refusal sets 1, which a later fit may still raise to 2.
        if (ok || fitted_[pos] == 0)
            fitted_[pos] = ok ? 2 : 1;
        return ok;
    }

    bool numeric(const Node &node, uint32_t pos, BasicType type)
    {
        const Component &c = c_[pos];
        // Math functions come first because they can stand for any numeric type. The switch below
        // deals with literal components.
        if (mathFunction(pos))
            return fits(pos, type);
        const auto dimensionOf = [&](bool (*unitTest)(std::u16string_view)) {
            return (c.kind == Kind::kDimension && unitTest(text(c)) && inRange(node, c.number, true));
        };
        switch (type) {
        case BasicType::kNumber: return c.kind == Kind::kNumber && inRange(node, c.number, false);
        case BasicType::kInteger: return c.kind == Kind::kNumber && c.integer && inRange(node, c.number, false);
        case BasicType::kPercentage: return c.kind == Kind::kPercentage && inRange(node, c.number, false);
        case BasicType::kZero: return c.kind == Kind::kNumber && c.number == 0;
        case BasicType::kDimension: return c.kind == Kind::kDimension;
        case BasicType::kLength:
        case BasicType::kLengthPercentage:
            // Zero needs no unit as a length, and this is tested before the range. The angle, time
            // and other dimension cases have no such exception.
            if (c.kind == Kind::kNumber && c.number == 0)
                return true;
            // In a mixed type the percentage is tested like a dimension, by its sign alone, since
            // the other bounds of the range are not in percent.
            if (type == BasicType::kLengthPercentage && c.kind == Kind::kPercentage)
                return inRange(node, c.number, true);
            return dimensionOf(unitOf<BaseType::kLength>);
        case BasicType::kAngle:
        case BasicType::kAnglePercentage:
            if (type == BasicType::kAnglePercentage && c.kind == Kind::kPercentage)
                return inRange(node, c.number, true);
            return dimensionOf(unitOf<BaseType::kAngle>);
        case BasicType::kTime:
        case BasicType::kTimePercentage:
            if (type == BasicType::kTimePercentage && c.kind == Kind::kPercentage)
                return inRange(node, c.number, true);
            return dimensionOf(unitOf<BaseType::kTime>);
        case BasicType::kFrequency:
        case BasicType::kFrequencyPercentage:
            if (type == BasicType::kFrequencyPercentage && c.kind == Kind::kPercentage)
                return inRange(node, c.number, true);
            return dimensionOf(unitOf<BaseType::kFrequency>);
        case BasicType::kResolution: return dimensionOf(unitOf<BaseType::kResolution>);
        case BasicType::kFlex: return dimensionOf(unitOf<BaseType::kFlex>);
        default: return false;
        }
    }

    bool customIdent(const Node &node, std::u16string_view word) const
    {
        // These words are refused for every custom identifier; the node's own list of exceptions
        // then adds the words that the grammar around it gives a meaning.
        if (isCssWideKeyword(word) || cc::equalsNoCase(word, u"default"))
            return false;
        const WordList &except = kExceptions[node.b];
        for (uint32_t i = 0; i < except.count; ++i)
            if (cc::equalsNoCase(word, kWords[kExceptionWords[except.first + i]]))
                return false;
        return true;
    }

    bool url(uint32_t pos)
    {
        // An unquoted URL is already one component. A quoted one arrives as a function, so its
        // arguments have to be looked at here.
        const Component &c = c_[pos];
        if (c.kind == Kind::kUrl)
            return true;
        if (c.kind != Kind::kFunction || !(cc::equalsNoCase(text(c), u"url") || cc::equalsNoCase(text(c), u"src")))
            return false;
        // A string and then URL modifiers: identifiers and functions.
        const List args = childrenOf(pos);
        if (args.start == args.end || c_[args.start].kind != Kind::kString)
            return false;
        for (uint32_t i = c_[args.start].next; i < args.end; i = c_[i].next)
            if (c_[i].kind != Kind::kIdent && c_[i].kind != Kind::kFunction)
                return false;
        return true;
    }

    bool basic(const Node &node, uint32_t pos, const List &list, const Continuation &k)
    {
        if (pos >= list.end)
            return false;
        const Component &c = c_[pos];
        const auto type = BasicType(node.extra);
        bool ok = false;
        switch (type) {
        case BasicType::kIdent: ok = c.kind == Kind::kIdent; break;
        case BasicType::kCustomIdent: ok = c.kind == Kind::kIdent && customIdent(node, text(c)); break;
        case BasicType::kDashedIdent: ok = c.kind == Kind::kIdent && text(c).starts_with(u"--"); break;
        case BasicType::kString: ok = c.kind == Kind::kString; break;
        case BasicType::kUrl: ok = url(pos); break;
        case BasicType::kHexColor: {
            const std::u16string_view digits = text(c);
            // The length is tested with the digits, because a hash such as "#12345" is made of
            // hexadecimal digits and yet is no colour.
            ok = c.kind == Kind::kHash &&
                 (digits.size() == 3 || digits.size() == 4 || digits.size() == 6 || digits.size() == 8) &&
                 std::all_of(digits.begin(), digits.end(), isHexDigit);
            break;
        }
        case BasicType::kHash: ok = c.kind == Kind::kHash; break;
        case BasicType::kFunctionToken: ok = c.kind == Kind::kFunction; break;
        case BasicType::kUnicodeRange: ok = c.kind == Kind::kUnicodeRange; break;
        case BasicType::kDeclarationValue: {
            // Any run of components: the longest first.
            std::vector<uint32_t> ends;
            // Collects every possible end first. A bad component stops the run, and a run of
            // length zero is not offered, so at least one component is required. Each component
            // costs a step, as a long value inside a nested search could otherwise be scanned
            // without limit.
            for (uint32_t i = pos; i < list.end && c_[i].kind != Kind::kBad; i = c_[i].next) {
                if (!spend())
                    return false;
                ends.push_back(c_[i].next);
            }
            for (auto e = ends.rbegin(); e != ends.rend(); ++e) {
                if (k(*e))
                    return true;
                if (exhausted_)
                    return false;
            }
            return false;
        }
        default: ok = numeric(node, pos, type); break;
        }
        // Reached by the types that take exactly one component; going to next also skips the
        // contents of a function.
        return ok && k(c.next);
    }

    std::u16string_view s_;
    const std::vector<Component> &c_;
    uint64_t budget_;
    int depth_ = 0;
    bool exhausted_ = false;
    MathTyper *typer_;
    // By component, for a math function: 0 not tried, 1 never of a type wanted, 2 once at least.
    std::vector<uint8_t> fitted_;
};

// Binary search, so the entries must be sorted by name. The comparison is exact, including case,
// and -1 stands for a name without a grammar.
int32_t findEntry(const Entry *entries, size_t count, std::u16string_view name) noexcept
{
    const Entry *end = entries + count;
    const Entry *at =
        std::lower_bound(entries, end, name, [](const Entry &e, std::u16string_view n) { return e.name() < n; });
    return at != end && at->name() == name ? int32_t(at->node) : -1;
}

} // namespace

int32_t propertyGrammar(std::u16string_view property) noexcept
{
    return findEntry(kPropertyGrammars, kPropertyGrammarCount, property);
}

const SyntaxEntry *descriptorGrammar(std::u16string_view atRule, std::u16string_view descriptor) noexcept
{
    // The table is sorted by at-rule and descriptor joined with one space, so the key has to be
    // built in the same form for the search to find it. Case counts here.
    std::u16string key(atRule);
    key += u' ';
    key += descriptor;
    const SyntaxEntry *end = kDescriptorGrammars + kDescriptorGrammarCount;
    const SyntaxEntry *at = std::lower_bound(kDescriptorGrammars, end, key,
                                             [](const SyntaxEntry &e, std::u16string_view n) { return e.name < n; });
    return at != end && at->name == key ? at : nullptr;
}

const SyntaxEntry *preludeGrammar(std::u16string_view atRule) noexcept
{
    // A plain scan that ignores ASCII case, so unlike the two lookups above it asks neither for a
    // sorted table nor for a lowered name.
    for (size_t i = 0; i < kPreludeGrammarCount; ++i)
        if (cc::equalsNoCase(kPreludeGrammars[i].name, atRule))
            return &kPreludeGrammars[i];
    return nullptr;
}

bool isStandardFeature(std::u16string_view name) noexcept
{
    // Feature names are short: a longer one is none of them.
    char16_t lowered[64];
    // The length is tested before the copy, so the loop below cannot write past the 64 characters.
    if (name.empty() || name.size() > std::size(lowered))
        return false;
    for (size_t i = 0; i < name.size(); ++i)
        lowered[i] = cc::asciiLower(name[i]);
    const std::u16string_view key(lowered, name.size());
    size_t first = 0;
    size_t last = kStandardNames.size();
    // Lower bound: everything before first is less than the key, and everything from last on is
    // not. The loop ends at the first name not less than the key, which is past the end when the
    // key is greater than all names.
    while (first < last) {
        const size_t middle = first + (last - first) / 2;
        if (kStandardNames[middle] < key)
            first = middle + 1;
        else
            last = middle;
    }
    return first < kStandardNames.size() && kStandardNames[first] == key;
}

bool matchesEmpty(int32_t grammar) noexcept
{
    // Accepts the -1 of a failed lookup and answers false for it.
    return grammar >= 0 && size_t(grammar) < kNodeCount && (kNodes[grammar].flags & kNullable);
}

Verdict matchValue(int32_t grammar, std::u16string_view value, bool cssWideKeywords)
{
    if (grammar < 0 || size_t(grammar) >= kNodeCount)
        return Verdict::kMismatch;
    // The matcher gives up on a value nested deeper than its depth anyway; its tokens would cost
    // some twenty times its text.
    int nesting = 0;
    // A running depth over the raw text, brackets of all kinds together. It is tested before the
    // tokenizer allocates anything.
    for (const char16_t c : value) {
        nesting += (c == u'(' || c == u'[' || c == u'{') - (c == u')' || c == u']' || c == u'}');
        if (nesting > Matcher::kMaxDepth)
            return Verdict::kUndecided;
    }
    Tokenizer tokenizer(value);
    const std::vector<Component> components = tokenizer.run();
    if (tokenizer.unclosed())
        return Verdict::kMismatch;
    // Nothing but white space and comments is left, and that matches only a grammar whose root may
    // match nothing.
    if (components.empty())
        return matchesEmpty(grammar) ? Verdict::kMatch : Verdict::kMismatch;
    // A CSS-wide keyword has to be the whole value. It is settled before the grammar is asked, so
    // a grammar that takes any identifier cannot let it in when the caller does not want it.
    if (components.size() == 1 && components[0].kind == Kind::kIdent &&
        isCssWideKeyword(value.substr(components[0].textStart, components[0].textLength)))
        return cssWideKeywords ? Verdict::kMatch : Verdict::kMismatch;
    Matcher matcher(value, components);
    const List all{0, uint32_t(components.size()), tokenizer.topLast()};
    if (matcher.matchAll(uint32_t(grammar), all))
        return Verdict::kMatch;
    // Running out of budget is kept apart from a true mismatch, so that a caller does not report a
    // value that was merely too costly to check.
    return matcher.exhausted() ? Verdict::kUndecided : Verdict::kMismatch;
}

MathTypeFault findMathTypeFault(int32_t grammar, std::u16string_view value)
{
    MathTypeFault fault;
    // Most values hold no math function: tokens cost some twenty times the text.
    bool named = false;
    for (size_t open = value.find(u'('); open != std::u16string_view::npos && !named;
         open = value.find(u'(', open + 1)) {
        size_t start = open;
        // Walks back from the parenthesis over name characters to find the whole function name.
        // For "my-calc(" this gives "my-calc", which is no math function, and the search moves to
        // the next parenthesis.
        while (start > 0 && (isNameChar(value[start - 1]) || value[start - 1] == u'\\'))
            --start;
        named = isMathFunctionName(value.substr(start, open - start));
    }
    // With a substitution function in the value the final terms are not known yet, so their types
    // cannot be judged.
    if (!named || usesSubstitution(value))
        return fault;
    int nesting = 0;
    for (const char16_t c : value) {
        nesting += (c == u'(' || c == u'[' || c == u'{') - (c == u')' || c == u']' || c == u'}');
        if (nesting > Matcher::kMaxDepth)
            return fault;
    }
    Tokenizer tokenizer(value);
    const std::vector<Component> components = tokenizer.run();
    if (tokenizer.unclosed() || components.empty())
        return fault;
    MathTyper typer(value, components);
    // Fills in the result from a component. The offset and the function name both come from its
    // text range, so the offset counts code units from the start of the value.
    const auto at = [&](uint32_t index, MathTypeFault::Kind kind, std::u16string detail) {
        fault.kind = kind;
        fault.offset = components[index].textStart;
        fault.function = std::u16string(value.substr(components[index].textStart, components[index].textLength));
        fault.detail = std::move(detail);
        return fault;
    };
    // The terms first: they are wrong wherever the function stands.
    for (uint32_t i = 0; i < components.size(); ++i) {
        const Component &c = components[i];
        if (c.kind != Kind::kFunction || !isMathFunctionName(value.substr(c.textStart, c.textLength)))
            continue;
        // The result is not needed here; the call is made for the fault it may record and for
        // filling the typer's cache. The fault can belong to a function nested in this one, so the
        // index is taken from faultAt().
        typer.typeOf(i);
        if (typer.faulted())
            return at(typer.faultAt(), MathTypeFault::Kind::kTerms, typer.fault());
    }
    // Then the result, where the grammar takes the value but for the types of its math functions.
    if (grammar < 0 || size_t(grammar) >= kNodeCount)
        return fault;
    // A CSS-wide keyword is valid whatever the grammar says and contains no function to blame.
    if (components.size() == 1 && components[0].kind == Kind::kIdent &&
        isCssWideKeyword(value.substr(components[0].textStart, components[0].textLength)))
        return fault;
    // Typed first: most values fit.
    const List all{0, uint32_t(components.size()), tokenizer.topLast()};
    // A type is to blame only if the value fails with types and matches without them. If the
    // untyped match fails as well, the value is wrong for another reason; if the typed one was cut
    // off, nothing is known. In both cases no fault is returned.
    Matcher typed(value, components, &typer);
    if (typed.matchAll(uint32_t(grammar), all) || typed.exhausted())
        return fault;
    Matcher untyped(value, components);
    if (!untyped.matchAll(uint32_t(grammar), all))
        return fault;
    // The earliest function that was tried and refused everywhere it was wanted. It may be missing
    // even after a failed match, when each function fitted somewhere but not all of them in one
    // reading.
    uint32_t culprit = typed.firstUnfitted();
    if (culprit == kNone)
        return fault;
    return at(culprit, MathTypeFault::Kind::kResult, typeText(typer.typeOf(culprit)));
}

bool isEmptyValue(std::u16string_view value)
{
    // White space and comments produce no components, so a value made of these alone counts as
    // empty.
    Tokenizer tokenizer(value);
    return tokenizer.run().empty();
}

bool usesSubstitution(std::u16string_view value)
{
    // Most values name none of them: tokens of a long value cost some twenty times its text.
    bool named = false;
    for (size_t open = value.find(u'('); open != std::u16string_view::npos && !named; open = value.find(u'(', open + 1))
        for (const std::u16string_view name :
             {std::u16string_view(u"var"), std::u16string_view(u"env"), std::u16string_view(u"attr")})
            named =
                named || (open >= name.size() && cc::equalsNoCase(value.substr(open - name.size(), name.size()), name));
    if (!named)
        return false;
    // The filter also lets through names that merely end in one of the words, such as "myvar(",
    // and text inside strings. The components settle it, as they hold whole function names and
    // keep strings apart. Nested functions are found too, because the array is flat.
    Tokenizer tokenizer(value);
    for (const Component &c : tokenizer.run()) {
        if (c.kind != Kind::kFunction)
            continue;
        const std::u16string_view name = value.substr(c.textStart, c.textLength);
        if (cc::equalsNoCase(name, u"var") || cc::equalsNoCase(name, u"env") || cc::equalsNoCase(name, u"attr"))
            return true;
    }
    return false;
}

} // namespace vtl::grammar
