// An attribute value as written, as plain decoded text and as located decoded text, kept
// consistent; the marks the rule language sets on a node; Angular-style names.
#include "engine/html/HtmlTokenClass.h"

#include "core/CharClass.h"
#include "engine/attributes/AttributeChecker.h"
#include "options/OptionFlags.h"

namespace vtl {

// Derives valueText and badReferenceCount from valueAsWritten. A node marked kValueAsWritten takes
// a plain copy and a count of 0; otherwise the host decodes. With neither the mark nor a host,
// both keep what they held.
void AttNodeClass::setValueText()
{
    if (nodeFlags & kValueAsWritten) {
        valueText = valueAsWritten;
        badReferenceCount = 0;
    } else if (host) {
        const uint32_t options =
            decodeopt::kCountUnknown | decodeopt::kMakeList | decodeopt::kAllowedOnly | host->valueDecodingRules();
        uint8_t found = 0;
        // The decoder gets the address of the raw pointer and may change it, so ownership is
        // released for the call and whatever the pointer then holds is taken back by reset.
        UndecodedReferenceList *list = undecodedReferences.release();
        badReferenceCount =
            host->decodeCharRefsPlain(valueAsWritten, valueText, &list, &found, options, &valueAsWritten);
        undecodedReferences.reset(list);
        // Once this mark is set, a later call copies valueAsWritten instead of decoding it again.
        if (found & 1)
            nodeFlags |= kValueAsWritten;
    }
    // The located text belongs to the value before this one; getDecodedValue fills it again when
    // asked.
    decodedValue.clear(true);
}

// Decodes on demand: decodedValue is used as it stands while its text equals valueText, otherwise
// it is rebuilt from valueAsWritten. Without a host it is returned unchanged.
const StrStoreEx &AttNodeClass::getDecodedValue()
{
    if (decodedValue.view() == valueText.view() || !host)
        return decodedValue;
    host->decodeCharRefs(valueAsWritten, decodedValue, nullptr, 0);
    return decodedValue;
}

// Only kValueAsWritten reaches beyond the flag word: setting it puts the written text back,
// clearing it decodes valueText in place, which relies on valueText holding the written text until
// then.
void AttNodeClass::setNodeFlags(uint32_t mask, bool on)
{
    nodeFlags = on ? nodeFlags | mask : nodeFlags & ~mask;
    if (!(mask & kValueAsWritten))
        return;
    if (on) {
        valueText = valueAsWritten;
        badReferenceCount = 0;
    } else if (host) {
        badReferenceCount = host->decodeCharRefsInPlace(valueText, decodeopt::kCountUnknown);
    }
}

void AttNodeClass::setNodeMarks(uint32_t marks)
{
    // The name counts as matched: the attribute pass tests it no further.
    if (marks & kMarkChecked)
        checked = true;
    // Marks only switch things on here; a mark that is absent clears nothing.
    if (marks & kMarkSkipValueCheck)
        skipValueCheck = true;
    if (marks & kMarkNameCaseExcluded)
        nodeFlags |= kNameCaseExcluded;
    if (marks & kMarkIgnored)
        nodeFlags |= kIgnored;
}

bool AttNodeClass::isPlaceholderValue()
{
    // -1 means not yet tested. The answer is kept, so the host searches the value at most once
    // until the state is put back to -1.
    if (placeholderState == -1) {
        placeholderState = 0;
        if (hasValue && host && host->holdsServerSidePlaceholder(valueText))
            placeholderState = 1;
    }
    if (placeholderState == 1)
        skipValueCheck = true;
    return placeholderState == 1;
}

// Brings three spellings to one: "x-ng-click" loses 2 characters, "data-ng-click" loses 5 and
// "ng:click" has its colon replaced, each giving "ng-click".
void AttNodeClass::normalizeAngularName()
{
    if (!host || name.isEmpty())
        return;
    const std::u16string_view text = name.view();
    const char16_t first = text[0];
    // The name's first letter rules out most attributes before the option is read.
    if (first != u'x' && first != u'X' && first != u'd' && first != u'D' && first != u'n')
        return;
    if (!host->option(optflag::kAngularJs))
        return;
    auto startsNoCase = [&](std::u16string_view prefix) {
        if (text.size() < prefix.size())
            return false;
        // Only the attribute's text is lowered, so the prefixes passed in must be in lower case.
        for (size_t i = 0; i < prefix.size(); ++i)
            if (cc::toLower(text[i]) != prefix[i])
                return false;
        return true;
    };
    size_t cut = 0;
    bool colon = false;
    // The two longer prefixes match in either case, "ng:" only in lower case, which is why the
    // first-letter test lets no capital N through.
    if (startsNoCase(u"x-ng-"))
        cut = 2;
    else if (startsNoCase(u"data-ng-"))
        cut = 5;
    else if (text.substr(0, 3) == u"ng:")
        colon = true;
    else
        return;
    if (!nameAsWritten)
        nameAsWritten = std::make_unique<StrStoreEx>();
    *nameAsWritten = name;
    nodeFlags |= kNameRewritten;
    if (colon) {
        // Index 2 is the colon after "ng"; replacing one character by another leaves the length
        // and every later position as they were.
        name.data()[2] = u'-';
        return;
    }
    // The shortened name is built apart because its source is still the buffer of name, which the
    // assignment at the end overwrites.
    StrStoreEx rest;
    if (name.hasLocationData())
        name.getStringWithLoc(rest, name.getString() + cut, nullptr, 0);
    else
        rest = StrStoreEx(StrStoreW(text.substr(cut)));
    name = rest;
}

} // namespace vtl
