// The type algebra of math expressions: units to base types, adding, multiplying and inverting
// types with their percent hints, and whether a type is one a place takes.
#include "css/values/MathType.h"

#include "core/CharClass.h"

#include <initializer_list>

namespace vtl::grammar {

namespace {

// Works out the type of a math expression from the types of its terms; no values are computed. A
// unit gives a term its base type, the terms are joined by adding, multiplying or inverting, and
// the result is tested against a wanted type or written out for a reader. Types go in and come out
// by value, so calls share no state. A percentage keeps its own power until a hint names the base
// type it stands for; its power then moves there.
constexpr size_t kPercent = size_t(BaseType::kPercent);

bool unitIn(std::u16string_view unit, std::initializer_list<std::u16string_view> units)
{
    for (const std::u16string_view u : units)
        if (cc::equalsNoCase(unit, u))
            return true;
    return false;
}

// The percentage powers moved to the hint's base type.
MathType withHint(MathType t, int8_t hint)
{
    if (hint < 0)
        return t;
    // With no percentage power this adds 0, so applying a hint the type already has changes
    // nothing.
    t.powers[size_t(hint)] = int8_t(t.powers[size_t(hint)] + t.powers[kPercent]);
    t.powers[kPercent] = 0;
    t.hint = hint;
    return t;
}

bool hasOtherThanPercent(const MathType &t)
{
    // Stopping at kPercent covers the other base types only because it is the last enumerator.
    for (size_t i = 0; i < kPercent; ++i)
        if (t.powers[i] != 0)
            return true;
    return false;
}

// Both unknown or failed: the first that is wins.
bool carries(const MathType &a, const MathType &b, MathType &out)
{
    // Failure is tested before unknown, so a failed term wins over an unknown one on either side.
    if (a.failed || b.failed) {
        out = MathType::failure();
        return true;
    }
    if (a.unknown || b.unknown) {
        out = MathType::unknownType();
        return true;
    }
    return false;
}

} // namespace

bool MathType::isNumber() const noexcept
{
    // Both of these states leave the powers at zero and would pass for a number below. The hint is
    // not looked at: (100% - 2em) / 1em has zero powers with a length hint and is a number.
    if (unknown || failed)
        return false;
    for (const int8_t p : powers)
        if (p != 0)
            return false;
    return true;
}

bool baseTypeOfUnit(std::u16string_view unit, BaseType &base) noexcept
{
    // Units match in any letter case. On false, base is left unwritten.
    if (unitIn(unit, {u"px",    u"em",    u"rem",   u"ex",    u"rex",   u"cap",   u"rcap",  u"ch",   u"rch",  u"ic",
                      u"ric",   u"lh",    u"rlh",   u"vw",    u"vh",    u"vi",    u"vb",    u"vmin", u"vmax", u"svw",
                      u"svh",   u"svi",   u"svb",   u"svmin", u"svmax", u"lvw",   u"lvh",   u"lvi",  u"lvb",  u"lvmin",
                      u"lvmax", u"dvw",   u"dvh",   u"dvi",   u"dvb",   u"dvmin", u"dvmax", u"cqw",  u"cqh",  u"cqi",
                      u"cqb",   u"cqmin", u"cqmax", u"cm",    u"mm",    u"q",     u"in",    u"pt",   u"pc"}))
        base = BaseType::kLength;
    else if (unitIn(unit, {u"deg", u"grad", u"rad", u"turn"}))
        base = BaseType::kAngle;
    else if (unitIn(unit, {u"s", u"ms"}))
        base = BaseType::kTime;
    else if (unitIn(unit, {u"hz", u"khz"}))
        base = BaseType::kFrequency;
    else if (unitIn(unit, {u"dpi", u"dpcm", u"dppx", u"x"}))
        base = BaseType::kResolution;
    else if (unitIn(unit, {u"fr"}))
        base = BaseType::kFlex;
    else
        return false;
    return true;
}

MathType addTypes(const MathType &a, const MathType &b)
{
    MathType out;
    if (carries(a, b, out))
        return out;
    // Percentages cannot stand for two base types in one expression, so differing hints fail even
    // where the powers agree.
    if (a.hint >= 0 && b.hint >= 0 && a.hint != b.hint)
        return MathType::failure();
    // A hint one side has holds for the other too.
    const MathType left = withHint(a, b.hint >= 0 ? b.hint : a.hint);
    const MathType right = withHint(b, a.hint >= 0 ? a.hint : b.hint);
    if (left.powers == right.powers)
        return left.hint >= 0 ? left : right;
    // A percentage added to another type resolves against it: try each base type as the hint.
    if (left.hint < 0 && (left.powers[kPercent] != 0 || right.powers[kPercent] != 0) &&
        (hasOtherThanPercent(left) || hasOtherThanPercent(right)))
        for (int8_t h = 0; h < int8_t(kPercent); ++h) {
            // For 2em + 50%, hint length turns the right side's percent 1 into length 1, both
            // sides agree, and the sum is a length with that hint. At most one hint can fit, so
            // the order of trial does not matter. 1 + 50% never gets here, since neither side has
            // another base type.
            const MathType l = withHint(left, h);
            if (l.powers == withHint(right, h).powers)
                return l;
        }
    return MathType::failure();
}

MathType multiplyTypes(const MathType &a, const MathType &b)
{
    MathType out;
    if (carries(a, b, out))
        return out;
    if (a.hint >= 0 && b.hint >= 0 && a.hint != b.hint)
        return MathType::failure();
    // Unlike adding, multiplying tries no hints: 2em * 50% keeps length 1 and percent 1 side by
    // side. A hint already known is applied to both sides first, so no percentage power is left
    // beside it.
    const int8_t hint = a.hint >= 0 ? a.hint : b.hint;
    const MathType left = withHint(a, hint);
    const MathType right = withHint(b, hint);
    out.hint = hint;
    for (size_t i = 0; i < kBaseTypeCount; ++i)
        out.powers[i] = int8_t(left.powers[i] + right.powers[i]);
    return out;
}

MathType invertType(const MathType &a)
{
    // The copy keeps the hint and the unknown or failed state; only the powers change sign.
    MathType out = a;
    for (int8_t &p : out.powers)
        p = int8_t(-p);
    return out;
}

bool typeMatches(const MathType &type, BaseType base, bool withPercentage) noexcept
{
    // An unknown type is let through, as nothing can be said against it.
    if (type.unknown)
        return true;
    if (type.failed)
        return false;
    const size_t wanted = size_t(base);
    MathType t = type;
    if (base == BaseType::kPercent) {
        if (t.hint >= 0)
            return false;
    } else if (t.hint >= 0) {
        // The percentages resolve against another type, or none may stand here.
        if (size_t(t.hint) != wanted || !withPercentage)
            return false;
    } else if (withPercentage) {
        // A lone 50% has percent 1 and no hint; here it becomes length 1 and passes as a
        // <length-percentage>.
        t = withHint(t, int8_t(wanted));
    }
    // The wanted power must be exactly 1 and the others 0, so a plain number and a squared length
    // are both refused.
    for (size_t i = 0; i < kBaseTypeCount; ++i)
        if (t.powers[i] != (i == wanted ? 1 : 0))
            return false;
    return true;
}

std::u16string typeText(const MathType &type)
{
    // Indexed by BaseType, so the order must follow the enumerators.
    static constexpr std::u16string_view kNames[] = {u"length",     u"angle", u"time",      u"frequency",
                                                     u"resolution", u"flex",  u"percentage"};
    if (type.unknown || type.failed)
        return u"";
    // A power of 1 adds nothing, and powers above 9 are written as ^9 to stay one digit.
    const auto power = [](std::u16string &out, int8_t p) {
        if (p == 2)
            out += u"\u00b2";
        else if (p == 3)
            out += u"\u00b3";
        else if (p > 3) {
            out += u'^';
            out += char16_t(u'0' + (p > 9 ? 9 : p));
        }
    };
    std::u16string up;
    std::u16string down;
    for (size_t i = 0; i < kBaseTypeCount; ++i) {
        const int8_t p = type.powers[i];
        if (p == 0)
            continue;
        std::u16string &side = p > 0 ? up : down;
        // The first factor above the line takes no sign, while each one below brings its own
        // slash. Length 1 with time -1 gives "<length>" and "/<time>".
        if (p < 0 || !side.empty())
            side += p > 0 ? u"*" : u"/";
        side += u'<';
        side += kNames[i];
        if (int8_t(i) == type.hint && p == 1)
            side += u"-percentage";
        side += u'>';
        power(side, p > 0 ? p : int8_t(-p));
    }
    if (up.empty() && down.empty())
        return u"<number>";
    // With nothing above the line a 1 stands in, as in "1/<time>".
    return (up.empty() ? u"1" : up) + down;
}

} // namespace vtl::grammar
