/*
 * Keeps one error as a code and an optional heap text owned by the status, where code 0 means no
 * error. The set functions replace both through setText, and setf first expands a printf-like
 * template with BoundedFormatter. addError instead chains complaints, folding the old code into
 * the text before the new code takes its place. Readers get the "code: text" form that rendered
 * builds, as a string or through a notice function.
 */
#include "core/ErrorStoreW.h"

#include <charconv>

namespace vtl {

namespace {

// Message-box styles the host may honour; the notifier passes them on.

std::u16string decimal(int64_t value)
{
    // The longest int64_t in decimal has 20 characters with its sign, so to_chars cannot run out
    // of room.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::u16string(buf, r.ptr);
}

std::u16string_view viewOf(const char16_t *text) noexcept
{
    // A string_view must not be built from a null pointer, so null reads as empty text.
    return text ? std::u16string_view(text) : std::u16string_view();
}

// One argument of setf: a wide text or an integer.
struct FormatArg {
    // Tells which of the next two fields counts. The text is only a view, so the caller's string
    // must outlive the formatting.
    bool isText;
    std::u16string_view text;
    int32_t number;
};

// printf rules for wide text over a fixed list of arguments, writing at most `limit` units.
// A conversion whose argument is of the other kind shows the argument as it is (a text as
// text, an integer in decimal); conversions past the last argument get an empty text or 0;
// conversions that need other argument types (floating point, pointers, %n) are copied as they
// stand.
class BoundedFormatter {
public:
    BoundedFormatter(const FormatArg *args, size_t count, size_t limit) : args_(args), count_(count), limit_(limit) {}

    // Serves for one call only: the result is moved out and the argument position is not reset.
    std::u16string format(std::u16string_view f)
    {
        size_t i = 0;
        while (i < f.size() && out_.size() < limit_) {
            if (f[i] != u'%') {
                put(f[i++]);
                continue;
            }
            i = conversion(f, i);
        }
        // The text ends at a 0 unit, as the formatted buffer would.
        size_t zero = out_.find(u'\0');
        // Such a unit comes from %c with the number 0: "%s%cz" with "a" and 0 gives "a".
        if (zero != std::u16string::npos)
            out_.resize(zero);
        return std::move(out_);
    }

private:
    struct Directive {
        bool left = false, plus = false, space = false, alt = false, zero = false;
        int width = 0;
        // -1 means that none was given, which differs from an explicit 0: that one empties a text.
        int precision = -1;
        int shortness = 0; // 1: h, 2: hh
    };

    // Caps widths and precisions, which also keeps the sum in digits within int however many
    // digits the template holds.
    static constexpr int kMaxField = 1 << 20;

    void put(char16_t c)
    {
        if (out_.size() < limit_)
            out_.push_back(c);
    }
    void put(std::u16string_view s)
    {
        // Every writer stops at limit_, so out_ is never longer and the subtraction cannot wrap.
        size_t room = limit_ - out_.size();
        out_.append(s.substr(0, room));
    }
    void pad(int n, char16_t c)
    {
        // A negative n writes nothing; field relies on this when the body is wider than the field.
        for (int k = 0; k < n && out_.size() < limit_; ++k)
            out_.push_back(c);
    }

    // The arguments are used strictly in order, a '*' taking one as well. Null after the last one
    // stands for 0 or an empty text.
    const FormatArg *nextArg() { return next_ < count_ ? &args_[next_++] : nullptr; }

    int starValue(Directive &dir, bool forWidth)
    {
        const FormatArg *a = nextArg();
        int v = a && !a->isText ? a->number : 0;
        // A negative width means left alignment, so -5 becomes 5 with the left flag. INT32_MIN has
        // no positive counterpart and takes the cap. A negative precision is returned as it is,
        // and conversion reads it as none given.
        if (forWidth && v < 0) {
            dir.left = true;
            v = v == INT32_MIN ? kMaxField : -v;
        }
        return v > kMaxField ? kMaxField : v;
    }

    static int digits(std::u16string_view f, size_t &i)
    {
        // Without any digit the result is 0 and i stays put, so "%.d" has precision 0.
        int v = 0;
        while (i < f.size() && f[i] >= u'0' && f[i] <= u'9') {
            v = v * 10 + (f[i] - u'0');
            if (v > kMaxField)
                v = kMaxField;
            ++i;
        }
        return v;
    }

    // Formats the conversion starting at f[start] (a '%'); returns the index after it.
    size_t conversion(std::u16string_view f, size_t start)
    {
        size_t i = start + 1;
        Directive dir;
        // Flags may come in any order. A 0 counts as a flag only before the width starts: "%010d"
        // has the zero flag and width 10.
        for (; i < f.size(); ++i) {
            char16_t c = f[i];
            if (c == u'-')
                dir.left = true;
            else if (c == u'+')
                dir.plus = true;
            else if (c == u' ')
                dir.space = true;
            else if (c == u'#')
                dir.alt = true;
            else if (c == u'0')
                dir.zero = true;
            else
                break;
        }
        if (i < f.size() && f[i] == u'*') {
            dir.width = starValue(dir, true);
            ++i;
        } else {
            dir.width = digits(f, i);
        }
        if (i < f.size() && f[i] == u'.') {
            ++i;
            if (i < f.size() && f[i] == u'*') {
                int p = starValue(dir, false);
                dir.precision = p < 0 ? -1 : p;
                ++i;
            } else {
                dir.precision = digits(f, i);
            }
        }
        i = lengthModifier(f, i, dir);
        // The template ended inside the conversion, so the piece is shown from its '%' on, as in
        // "50%".
        if (i >= f.size()) {
            put(f.substr(start));
            return f.size();
        }
        const char16_t conv = f[i++];
        switch (conv) {
        case u'%': put(u'%'); break;
        case u'd':
        case u'i':
        case u'u':
        case u'o':
        case u'x':
        case u'X': integer(dir, conv, nextArg()); break;
        case u'c':
        case u'C': character(dir, nextArg()); break;
        case u's':
        case u'S': text(dir, nextArg()); break;
        // No argument is taken for the conversion itself, so the next one gets it: "%f %s" with
        // "a" gives "%f a".
        default: put(f.substr(start, i - start)); break;
        }
        return i;
    }

    static size_t lengthModifier(std::u16string_view f, size_t i, Directive &dir)
    {
        // Reading past the end yields 0, which lets the cases look ahead without checking the
        // length.
        auto at = [&](size_t k) { return k < f.size() ? f[k] : u'\0'; };
        switch (at(i)) {
        // The shortness is also the number of units to skip. Only h and hh change the value; the
        // other modifiers are just passed over, since the arguments are 32-bit integers anyway.
        case u'h': dir.shortness = at(i + 1) == u'h' ? 2 : 1; return i + dir.shortness;
        case u'l': return at(i + 1) == u'l' ? i + 2 : i + 1;
        case u'I':
            if ((at(i + 1) == u'3' && at(i + 2) == u'2') || (at(i + 1) == u'6' && at(i + 2) == u'4'))
                return i + 3;
            return i + 1;
        case u'w':
        case u'L':
        case u'j':
        case u'z':
        case u't': return i + 1;
        default: return i;
        }
    }

    void field(const Directive &dir, std::u16string_view body)
    {
        // "%5s" with "ab" puts three spaces before the text, "%-5s" after it.
        int fill = dir.width - static_cast<int>(body.size());
        if (!dir.left)
            pad(fill, u' ');
        put(body);
        if (dir.left)
            pad(fill, u' ');
    }

    void text(const Directive &dir, const FormatArg *a)
    {
        if (a && !a->isText) {
            field(dir, decimal(a->number));
            return;
        }
        std::u16string_view s = a ? a->text : std::u16string_view();
        // The precision is an upper bound: "%.2s" shows "abc" as "ab".
        if (dir.precision >= 0 && static_cast<size_t>(dir.precision) < s.size())
            s = s.substr(0, static_cast<size_t>(dir.precision));
        field(dir, s);
    }

    void character(const Directive &dir, const FormatArg *a)
    {
        if (a && a->isText) {
            // The text is shown whole, with only width and alignment kept.
            text(Directive{dir.left, false, false, false, false, dir.width, -1, 0}, a);
            return;
        }
        const char16_t c = static_cast<char16_t>(a ? a->number : 0);
        field(dir, std::u16string_view(&c, 1));
    }

    void integer(const Directive &dir, char16_t conv, const FormatArg *a)
    {
        if (a && a->isText) {
            text(Directive{dir.left, false, false, false, false, dir.width, -1, 0}, a);
            return;
        }
        int32_t raw = a ? a->number : 0;
        const bool isSigned = conv == u'd' || conv == u'i';
        // 64 bits hold both the signed and the unsigned 32-bit range, so the negation below cannot
        // overflow. With h, 70000 becomes 4464 for %d and -1 becomes 65535 for %u.
        int64_t value;
        if (dir.shortness == 1)
            value = isSigned ? int64_t(int16_t(raw)) : int64_t(uint16_t(raw));
        else if (dir.shortness == 2)
            value = isSigned ? int64_t(int8_t(raw)) : int64_t(uint8_t(raw));
        else
            value = isSigned ? int64_t(raw) : int64_t(uint32_t(raw));

        const bool negative = value < 0;
        const uint64_t magnitude = negative ? uint64_t(-value) : uint64_t(value);
        const int base = conv == u'o' ? 8 : (conv == u'x' || conv == u'X') ? 16 : 10;
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, magnitude, base);
        std::u16string digitsText(buf, r.ptr);
        if (conv == u'X') {
            for (char16_t &c : digitsText)
                c = (c >= u'a' && c <= u'f') ? char16_t(c - 32) : c;
        }
        // Zero with precision 0 has no digits at all, while "%.3d" pads 7 to "007".
        if (dir.precision == 0 && magnitude == 0)
            digitsText.clear();
        if (dir.precision > 0 && digitsText.size() < static_cast<size_t>(dir.precision))
            digitsText.insert(0, static_cast<size_t>(dir.precision) - digitsText.size(), u'0');

        std::u16string prefix;
        if (isSigned) {
            if (negative)
                prefix = u"-";
            else if (dir.plus)
                prefix = u"+";
            else if (dir.space)
                prefix = u" ";
        } else if (dir.alt && base == 8 && (digitsText.empty() || digitsText[0] != u'0')) {
            // The octal mark is a leading zero, added only if the digits lack one: "%#o" shows 8
            // as "010".
            prefix = u"0";
        } else if (dir.alt && base == 16 && magnitude != 0) {
            prefix = conv == u'X' ? u"0X" : u"0x";
        }

        // The zeros go between sign and digits, so "%05d" shows -42 as "-0042". A precision
        // switches them off: "%05.3d" shows 7 as two spaces and "007".
        if (dir.zero && !dir.left && dir.precision < 0) {
            int fill = dir.width - static_cast<int>(prefix.size() + digitsText.size());
            put(prefix);
            pad(fill, u'0');
            put(digitsText);
            return;
        }
        field(dir, prefix + digitsText);
    }

    const FormatArg *args_;
    size_t count_;
    size_t next_ = 0;
    size_t limit_;
    std::u16string out_;
};

} // namespace

ErrorStoreW::ErrorStoreW(const ErrorStoreW &other) : code_(other.code_)
{
    if (other.code_ && other.text_)
        text_ = new StrStoreW(*other.text_);
}

ErrorStoreW &ErrorStoreW::operator=(const ErrorStoreW &other)
{
    // Without this test clearError would delete the text about to be copied.
    if (&other == this)
        return *this;
    clearError();
    code_ = other.code_;
    if (code_ && other.text_)
        text_ = new StrStoreW(*other.text_);
    return *this;
}

ErrorStoreW::~ErrorStoreW()
{
    delete text_;
}

void ErrorStoreW::clearError() noexcept
{
    delete text_;
    // The destructor and later setters look at the pointer again, so it must not dangle.
    text_ = nullptr;
    code_ = 0;
}

void ErrorStoreW::setText(int32_t code, std::u16string_view text)
{
    if (code == 0 && text.empty()) {
        clearError();
        return;
    }
    // A text without a code still has to count as an error, and code 0 would hide it.
    code_ = code ? code : kTextOnlyCode;
    if (text.empty()) {
        delete text_;
        text_ = nullptr;
        return;
    }
    if (!text_)
        text_ = new StrStoreW();
    *text_ = text;
}

void ErrorStoreW::set(int32_t code, const StrStoreW &text)
{
    setText(code, text.view());
}

void ErrorStoreW::set(int32_t code, const char16_t *text)
{
    setText(code, viewOf(text));
}

void ErrorStoreW::setf(int32_t code, const char16_t *format, const char16_t *s1, const char16_t *s2, int32_t i1,
                       int32_t i2)
{
    const std::u16string_view f = viewOf(format);
    if (code == 0 && f.empty()) {
        clearError();
        return;
    }
    // With null texts and zero numbers the template is stored unexpanded, so a plain message may
    // contain '%'.
    if (!s1 && !s2 && i1 == 0 && i2 == 0) {
        setText(code ? code : kTextOnlyCode, f);
        return;
    }
    const std::u16string_view a = viewOf(s1), b = viewOf(s2);
    // Texts and numbers alternate, as in "%s %d %s %d", whatever the order of the parameters.
    const FormatArg args[] = {{true, a, 0}, {false, {}, i1}, {true, b, 0}, {false, {}, i2}};
    // The buffer holds the template, both texts and 100 units, its last unit the terminator.
    const size_t room = f.size() + a.size() + b.size() + 100 - 1;
    // The result is a separate string, so the arguments may point into this status's own text.
    std::u16string text = BoundedFormatter(args, 4, room).format(f);
    setText(code ? code : kTextOnlyCode, text);
}

void ErrorStoreW::addError(int32_t code, const char16_t *text)
{
    std::u16string_view t = viewOf(text);
    if (t.empty())
        t = u"(no error text)";
    // Nothing can grow in place here. A status without an error contributes nothing, while code 5
    // without text gives "5: (no error text); " before the new text.
    if (!code_ || !text_ || text_->isEmpty()) {
        std::u16string working = rendered();
        if (!working.empty())
            working += u"; ";
        working += t;
        setText(code, working);
        return;
    }
    std::u16string own;
    if (t.data() >= text_->getString() && t.data() <= text_->getString() + text_->length()) {
        own = t; // the text is this status's own, which the insertion below may move
        t = own;
    }
    // The text grows in place, so that a run of complaints costs their length and no more;
    // the rendered form of the old status leads it, as when the whole text is rebuilt.
    if (code_ != kTextOnlyCode) {
        // Code 5 with "a", given code 7 and "b", ends as code 7 with "5: a; b".
        std::u16string prefix = decimal(code_);
        prefix += u": ";
        text_->insert(prefix.c_str(), 0);
    }
    *text_ += std::u16string_view(u"; ");
    *text_ += t;
    code_ = code ? code : kTextOnlyCode;
}

void ErrorStoreW::addFrom(const ErrorStoreW &other)
{
    if (!other.code_)
        return;
    // A copy, since adding replaces this status's text, which `other` may be.
    std::u16string text = other.text_ ? other.text_->toU16() : std::u16string();
    // An error without text is not lost: addError puts its placeholder in for the empty string.
    addError(other.code_, text.c_str());
}

void ErrorStoreW::addToSlot(ErrorStoreW **slot, const char16_t *text)
{
    if (!slot || !text || !*text)
        return;
    // The status is made on the first real complaint, so a slot still null means that none came.
    // Whoever holds the slot must delete it.
    if (!*slot)
        *slot = new ErrorStoreW();
    (*slot)->addError(kTextOnlyCode, text);
}

void ErrorStoreW::addToSlotStr(ErrorStoreW **slot, const StrStoreW &text)
{
    addToSlot(slot, text.getString());
}

std::u16string ErrorStoreW::rendered() const
{
    // No error gives an empty string, which addError uses to decide whether a separator is needed.
    if (!code_)
        return {};
    const bool hasText = text_ && text_->isNotEmpty();
    if (code_ == kTextOnlyCode)
        return hasText ? text_->toU16() : u"(no error)";
    std::u16string out = decimal(code_);
    out += u": ";
    if (hasText)
        out += text_->view();
    else
        out += u"(no error text)";
    return out;
}

StrStoreW &ErrorStoreW::getErrorText(StrStoreW &out) const
{
    out = rendered();
    return out;
}

StrStoreW &ErrorStoreW::appendTo(StrStoreW &out, const ErrorStoreW &status)
{
    out += std::u16string_view(status.rendered());
    return out;
}

StrStoreW &ErrorStoreW::describe(StrStoreW &out, const ErrorStoreW *status)
{
    // Only a null status is spelled out like this; one with code 0 appends nothing.
    if (!status)
        return out += std::u16string_view(u"(no error)");
    return appendTo(out, *status);
}

void ErrorStoreW::showMessageBox(const char16_t *caption, NoticeFunction notice) const
{
    if (!code_ || !notice)
        return;
    notice(rendered(), viewOf(caption));
}

} // namespace vtl
