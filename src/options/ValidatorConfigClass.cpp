/*
 * Holds the validator's option words and answers from them whether a numbered flag is on and
 * whether a repeated word is allowed. programFlagWord turns a flag number into a word and a bit,
 * which isProgramFlagSet tests. The allowed words are kept both as comma-separated text and as a
 * list split from it when first needed, so a new text should go through setRepeatedWordsAllow,
 * which empties the list. importXml can restore the defaults before it reads single values;
 * exportXml leaves out the line length and the two sounds, which importXml does read.
 */
#include "options/ValidatorConfigClass.h"

#include "core/CharClass.h"
#include "options/OptionXml.h"
#include "platform/xml/QzNodeClassW.h"

namespace vtl {

ValidatorConfigClass::ValidatorConfigClass()
{
    reset(kResetConstruct);
}

ValidatorConfigClass::ValidatorConfigClass(const ValidatorConfigClass &other)
{
    *this = other;
}

ValidatorConfigClass &ValidatorConfigClass::operator=(const ValidatorConfigClass &other)
{
    if (this == &other)
        return *this;
    entityFlags = other.entityFlags;
    outputFlags = other.outputFlags;
    lineLength = other.lineLength;
    maximumErrors = other.maximumErrors;
    maximumWarnings = other.maximumWarnings;
    validatorFlags = other.validatorFlags;
    validatorFlags2 = other.validatorFlags2;
    validatorFlags3 = other.validatorFlags3;
    styleCheckerFlags = other.styleCheckerFlags;
    maxMisspelledWordsInMessage = other.maxMisspelledWordsInMessage;
    repeatedWordsAllow = other.repeatedWordsAllow;
    // The split list has to travel with its text. isRepeatedWordAllowed splits only when the list
    // is empty, so an old list left beside a new text would go on answering with the old words.
    repeatedWordsAllowList.copyFrom(other.repeatedWordsAllowList, 0);
    programFlags500 = other.programFlags500;
    programFlags = other.programFlags;
    programFlags2 = other.programFlags2;
    programFlags3 = other.programFlags3;
    programFlags4 = other.programFlags4;
    programFlags5 = other.programFlags5;
    programFlags6 = other.programFlags6;
    cssCheckerFlags = other.cssCheckerFlags;
    cssCheckerFlags2 = other.cssCheckerFlags2;
    cssCheckerFlags3 = other.cssCheckerFlags3;
    cssCheckerFlags4 = other.cssCheckerFlags4;
    cssCheckerFlags5 = other.cssCheckerFlags5;
    cssCheckerFlags6 = other.cssCheckerFlags6;
    jsonCheckerFlags = other.jsonCheckerFlags;
    doctypeHtml5 = other.doctypeHtml5;
    errorsOrWarningsSound = other.errorsOrWarningsSound;
    noErrorsOrWarningsSound = other.noErrorsOrWarningsSound;
    return *this;
}

// Any one of the three bits sets the same values; without them the call does nothing. The two
// sound settings are not touched.
void ValidatorConfigClass::reset(uint32_t flags)
{
    if (!(flags & (kResetConstruct | kResetDefaults | kResetDialog)))
        return;
    entityFlags = 0x3FFE000F;
    outputFlags = 0x3DE0076B;
    lineLength = 60;
    maximumErrors = 20;
    maximumWarnings = 30;
    validatorFlags = 0x3B01EB17;
    validatorFlags2 = 0x3F8D8000;
    validatorFlags3 = 0xFFF7;
    styleCheckerFlags = 0x3FFF8001;
    maxMisspelledWordsInMessage = 50;
    // Goes through the setter so that the words split from the former text are dropped as well.
    setRepeatedWordsAllow(nullptr);
    // programFlagWord hands out bits 0 to 29, and 0x7FFFFFFF has them all set, so the numbers 1 to
    // 180 and 500 to 529 start switched on.
    programFlags500 = 0x7FFFFFFF;
    programFlags = 0x7FFFFFFF;
    programFlags2 = 0x7FFFFFFF;
    programFlags3 = 0x7FFFFFFF;
    programFlags4 = 0x7FFFFFFF;
    programFlags5 = 0x7FFFFFFF;
    programFlags6 = 0x7FFFFFFF;
    // Unlike the words after it, this one starts with some flags off. Bits 5, 6, 10 and 24 to 29
    // are clear, which are the numbers 605, 606, 610 and 624 to 629.
    cssCheckerFlags = 0xFFFB9F;
    cssCheckerFlags2 = 0x7FFFFFFF;
    cssCheckerFlags3 = 0x7FFFFFFF;
    cssCheckerFlags4 = 0x7FFFFFFF;
    cssCheckerFlags5 = 0x7FFFFFFF;
    cssCheckerFlags6 = 0x7FFFFFFF;
    jsonCheckerFlags = 0xFFFF;
    doctypeHtml5 = 0;
}

// The runs are 1 to 180, 500 to 529 and 600 to 779; another number gives null and bit -1. For 35,
// n is 34, so the word is 34 / 30 = 1, programFlags2, and the bit is 34 % 30 = 4. For 631, n is
// 31, which is bit 1 of cssCheckerFlags2. The order of the two tables is therefore part of the
// numbering.
uint32_t *ValidatorConfigClass::programFlagWord(uint32_t number, int &bit) noexcept
{
    // Three runs of words of 30 flags each, found by arithmetic: programs and style checks ask
    // for a flag at nearly every rule.
    static constexpr uint32_t ValidatorConfigClass::*kProgramWords[] = {
        &ValidatorConfigClass::programFlags,  &ValidatorConfigClass::programFlags2,
        &ValidatorConfigClass::programFlags3, &ValidatorConfigClass::programFlags4,
        &ValidatorConfigClass::programFlags5, &ValidatorConfigClass::programFlags6,
    };
    static constexpr uint32_t ValidatorConfigClass::*kCssWords[] = {
        &ValidatorConfigClass::cssCheckerFlags,  &ValidatorConfigClass::cssCheckerFlags2,
        &ValidatorConfigClass::cssCheckerFlags3, &ValidatorConfigClass::cssCheckerFlags4,
        &ValidatorConfigClass::cssCheckerFlags5, &ValidatorConfigClass::cssCheckerFlags6,
    };
    // The subtraction is unsigned, so a number below the start of the run wraps to a huge value
    // and fails the single comparison; 0 becomes 0xFFFFFFFF. The two tests below rely on the same
    // effect.
    if (const uint32_t n = number - 1; n < 6 * 30) {
        bit = static_cast<int>(n % 30);
        return &(this->*kProgramWords[n / 30]);
    }
    if (const uint32_t n = number - 500; n < 30) {
        bit = static_cast<int>(n);
        return &programFlags500;
    }
    if (const uint32_t n = number - 600; n < 6 * 30) {
        bit = static_cast<int>(n % 30);
        return &(this->*kCssWords[n / 30]);
    }
    bit = -1;
    return nullptr;
}

bool ValidatorConfigClass::isProgramFlagSet(uint32_t number) const noexcept
{
    // Zero lies outside the runs and has a bit of its own in programFlags. Without this case it
    // would count as an unknown number and be reported as set.
    if (number == 0)
        return (programFlags & kProgramFlagZero) != 0;
    int bit = 0;
    // The lookup returns a writable pointer and so is not const; the cast lets it be shared here,
    // where the word is only read.
    const uint32_t *word = const_cast<ValidatorConfigClass *>(this)->programFlagWord(number, bit);
    // A number without a bit counts as set, so 200 or 550 cannot be switched off.
    if (!word)
        return true;
    return (*word >> bit) & 1u;
}

void ValidatorConfigClass::setRepeatedWordsAllow(const char16_t *text)
{
    repeatedWordsAllow.setString(text);
    repeatedWordsAllowList.clear();
}

bool ValidatorConfigClass::isRepeatedWordAllowed(const StrStoreW &word)
{
    // Splits on first use after the text was set, which is why this method is not const. A text
    // that holds only commas and blanks leaves the list empty and is split again at each call.
    if (repeatedWordsAllowList.inarray == 0 && repeatedWordsAllow.isNotEmpty())
        repeatedWordsAllowList.split(repeatedWordsAllow.getString(), u',',
                                     StringArrayStore::kSplitTrim | StringArrayStore::kSplitSkipEmpty);
    return repeatedWordsAllowList.contains(word.getString(), 0) != 0;
}

namespace {

// Reads a decimal number over the full unsigned range, up to 4294967295. Leading space is skipped
// and reading stops at the first character that is no digit, so "42abc" gives 42. Text that does
// not start with a digit, such as one with a sign, is left to decimalOrZero.
uint32_t flagWordOrZero(const char16_t *text) noexcept
{
    const char16_t *digits = text;
    while (cc::isSpace(*digits))
        ++digits;
    if (!cc::isAsciiDigit(*digits))
        return static_cast<uint32_t>(decimalOrZero(text));
    uint64_t value = 0;
    for (; cc::isAsciiDigit(*digits); ++digits) {
        value = value * 10 + uint64_t(*digits - u'0');
        // Checked after each digit, so value is at most 0xFFFFFFFF before the next multiplication
        // and the 64-bit sum cannot overflow however long the text is. A number too large gives 0,
        // not a cut-off value.
        if (value > 0xFFFFFFFFu)
            return 0;
    }
    return static_cast<uint32_t>(value);
}

} // namespace

void ValidatorConfigClass::importXml(const QzNodeClassW &element)
{
    using namespace optionxml;
    // Has to come first: the values read below then replace the defaults, while those the element
    // lacks keep them.
    if (has(element, u"resettodefault"))
        reset(kResetDefaults);
    readFlags(element, u"csscheckerflagsV180", cssCheckerFlags);
    readFlags(element, u"csscheckerflags2", cssCheckerFlags2);
    readFlags(element, u"entityflags", entityFlags);
    readFlags(element, u"jsoncheckerflags", jsonCheckerFlags);
    readInt(element, u"linelength", lineLength);
    readSigned(element, u"maximumerrors", maximumErrors);
    readSigned(element, u"maximumwarnings", maximumWarnings);
    readFlags(element, u"outputflags", outputFlags);
    readFlags(element, u"programflags", programFlags);
    readFlags(element, u"programflags2", programFlags2);
    readFlags(element, u"programflags3", programFlags3);
    readFlags(element, u"programflags4", programFlags4);
    readFlags(element, u"programflags5", programFlags5);
    readFlags(element, u"programflags500", programFlags500);
    readFlags(element, u"programflags6", programFlags6);
    readFlags(element, u"stylecheckerflags", styleCheckerFlags);
    readFlags(element, u"validatorflags", validatorFlags);
    readFlags(element, u"validatorflags2", validatorFlags2);
    readFlags(element, u"validatorflags3", validatorFlags3);
    readText(element, u"errorsorwarningssound", errorsOrWarningsSound);
    readText(element, u"noerrorsorwarningssound", noErrorsOrWarningsSound);
    // Read as the run time reads a number, without the digits-only rule; being a flag word, a
    // number with bit 31 set is taken as the export wrote it.
    if (const char16_t *text = element.getAttributeText(u"doctype_html5", 1))
        doctypeHtml5 = flagWordOrZero(text);
    else if (has(element, u"doctype_html5"))
        doctypeHtml5 = 0;
    // Read into a local string so that the member changes only through the setter, which also
    // discards the list split from the old text. When the attribute is missing, both stay as they
    // were.
    StrStoreW words;
    if (readText(element, u"repeatedwordsallow", words))
        setRepeatedWordsAllow(words.getString());
}

// Besides the line length and the sounds, cssCheckerFlags3 to cssCheckerFlags6 and
// maxMisspelledWordsInMessage are not written; importXml does not read these five either.
void ValidatorConfigClass::exportXml(QzNodeClassW &element) const
{
    using namespace optionxml;
    writeUnsigned(element, u"csscheckerflagsV180", cssCheckerFlags);
    writeUnsigned(element, u"csscheckerflags2", cssCheckerFlags2);
    writeUnsigned(element, u"entityflags", entityFlags);
    writeUnsigned(element, u"jsoncheckerflags", jsonCheckerFlags);
    writeSigned(element, u"maximumerrors", maximumErrors);
    writeSigned(element, u"maximumwarnings", maximumWarnings);
    writeUnsigned(element, u"outputflags", outputFlags);
    writeUnsigned(element, u"programflags", programFlags);
    writeUnsigned(element, u"programflags2", programFlags2);
    writeUnsigned(element, u"programflags3", programFlags3);
    writeUnsigned(element, u"programflags4", programFlags4);
    writeUnsigned(element, u"programflags5", programFlags5);
    writeUnsigned(element, u"programflags500", programFlags500);
    writeUnsigned(element, u"programflags6", programFlags6);
    writeUnsigned(element, u"stylecheckerflags", styleCheckerFlags);
    writeUnsigned(element, u"validatorflags", validatorFlags);
    writeUnsigned(element, u"validatorflags2", validatorFlags2);
    writeUnsigned(element, u"validatorflags3", validatorFlags3);
    // Written unsigned, so 0x80000000 becomes 2147483648, which flagWordOrZero turns back into the
    // same bits.
    writeUnsigned(element, u"doctype_html5", doctypeHtml5);
    writeText(element, u"repeatedwordsallow", repeatedWordsAllow);
}

} // namespace vtl
