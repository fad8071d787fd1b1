// The attribute-by-attribute pass over a start tag after its attributes met their definitions:
// unknown and inactive attributes, values no allowed value took, the numbers recorded while the
// value was parsed and tried; then the checks of the whole list (character references in
// values, '<' in XHTML values, attributes without a value, attributes written twice).
#include "engine/attributes/AttributeChecker.h"

#include "core/CharClass.h"
#include "core/MediaTypeCheckClass.h"
#include "engine/base/EngineDocumentState.h"
#include "engine/base/MsgPost.h"
#include "engine/html/HtmlTokenClass.h"
#include "messages/CatalogueEngine.h"
#include "messages/MsgArgs.h"

namespace vtl {

namespace {

constexpr int32_t kNeedsValue = 89;
constexpr int32_t kCaseMismatch = 84;
constexpr int32_t kXhtmlCase = 444;
constexpr int32_t kInvalidReference = 112;
constexpr int32_t kNoValue = 318;
constexpr int32_t kDuplicate = 103;
constexpr int32_t kMediaTypeProblem = 2018020612;

// How a recorded number is reported.
enum class Report { NeedsValue, Error, XhtmlCase, Warning, Message, MediaType, Unlocated };

// Numbers without a case of their own end as Unlocated: they are still reported, but with a blank
// position. A newly recorded number needs a case here if its message is to point at the value.
Report reportOf(int32_t number)
{
    switch (number) {
    case kNeedsValue: return Report::NeedsValue;
    case 82:
    case 83:
    case kCaseMismatch:
    case 300:
    case 301:
    case 302:
    case 319:
    case 320:
    case 459: return Report::Error;
    case kXhtmlCase: return Report::XhtmlCase;
    case 132:
    case 133:
    case 2011082900:
    case 2011090902:
    case 2013071501: return Report::Warning;
    case 2011082901:
    case 2011090903: return Report::Message;
    case kMediaTypeProblem: return Report::MediaType;
    default: return Report::Unlocated;
    }
}

StrStoreEx &writtenName(AttNodeClass &node)
{
    // The name before rewriting is used only when the flag is set and the text was kept; otherwise
    // the current name stands in. A reference is returned because the caller asks this very string
    // for its location data.
    return (node.nodeFlags & AttNodeClass::kNameRewritten) && node.nameAsWritten ? *node.nameAsWritten : node.name;
}

constexpr char16_t kUnescapedLessThan[] =
    u"Found at least one unescaped less-than character ('<') in an attribute value in an XHTML type document. In "
    u"XHTML (but not in HTML), less-than characters in attribute values should be escaped with \"&lt;\" or "
    u"\"&#x3c;\". However, no real-world browser or user agent is currently known to have a problem with unescaped "
    u"less-than characters in attribute values.";

} // namespace

void AttributeChecker::attributeNameLocation(AttNodeClass &node, LocationRecord &out)
{
    writtenName(node).getLocation(out, 0, 1);
}

void AttributeChecker::attributeMessageLocation(AttNodeClass &node, LocationRecord &out)
{
    // Resetting first leaves the caller a blank record when neither the value nor the name knows
    // its position.
    out = LocationRecord();
    StrStoreEx &value = node.valueAsWritten;
    if (node.hasValue && value.hasLocationData()) {
        value.getLocation(out, 0, 2);
        // An empty quoted value has no character to point at, so the range is widened to the pair
        // of quotation marks: for alt="" a length of 0 or 1 becomes 2.
        if (value.isEmpty() && (node.quoteKind == 1 || node.quoteKind == 2) && out.charLength <= 1)
            out.charLength = 2;
        return;
    }
    StrStoreEx &name = node.name;
    // Without a usable value position the message points at the name. Per-character data is
    // preferred; a bare start location that lacks a length takes it from the name, or -1 when the
    // name is empty.
    if (name.charLocations) {
        name.getLocation(out, 0, 1);
    } else if (name.flags & StrStoreEx::kStartLocationValid) {
        out = name.startLocation;
        if (out.charLength < 1)
            out.charLength = name.isEmpty() ? -1 : static_cast<int32_t>(name.length());
    }
}

void AttributeChecker::checkAttributeList()
{
    // The order of the stages matters: stage 1 can set kIgnored through checkAttributeValues, and
    // stage 4 reads that flag so that a missing value is not reported a second time.
    AttNodeListClass &nodes = token()->attributes;
    // 1. Each attribute's outcome.
    for (uint32_t i = 1; i < nodes.nodeCount; ++i) {
        // Entry 0 holds the element's own name, which is why the walk starts at 1.
        AttNodeClass &node = *nodes.getAt(static_cast<int32_t>(i));
        if (!node.checked) {
            reportUnmatchedAttribute(node, static_cast<int32_t>(i));
            // The checked flag is read again because the call above receives the node and can
            // change it. Only a node still unchecked, and inactive or unchecked in status, skips
            // both the value message and its recorded numbers.
            if (!node.checked && (node.status == AttNodeClass::kInactive || node.status == AttNodeClass::kUnchecked))
                continue;
        }
        // The value message has to come before the recorded numbers. For an empty value it takes
        // kNeedsValue off the list and it sets kIgnored, so reportRecordedAttributeErrors does not
        // repeat the complaint.
        if (!node.skipValueCheck && !(node.nodeFlags & AttNodeClass::kIgnored))
            checkAttributeValues(node, static_cast<int32_t>(i));
        if (node.errorList.count() > 0)
            reportRecordedAttributeErrors(node);
    }
    const uint32_t parsed = nodes.checkedCount;

    // 2. Character references in values that could not be decoded.
    if (option(optflag::kReferencesInValues)) {
        for (uint32_t i = 0; i < parsed; ++i) {
            AttNodeClass &node = *nodes.getAt(static_cast<int32_t>(i));
            if (node.badReferenceCount == 0)
                continue;
            const char16_t *name = node.name.getString();
            // Each stored reference gets a warning at its own place. When the node counted bad
            // references but kept none of them, one warning at the start of the value covers them
            // all, without the reference's text.
            if (node.undecodedReferences && node.undecodedReferences->inarray > 0) {
                for (int32_t r = 0; r < node.undecodedReferences->inarray; ++r) {
                    UndecodedReference *reference = node.undecodedReferences->at(static_cast<uint32_t>(r));
                    if (!reference)
                        continue;
                    // A copy is handed out, so the location stored with the reference stays as it
                    // was.
                    LocationRecord where = reference->location;
                    host_.printWarning(0, kInvalidReference, &where, name, reference->text.getString(), 0, 0);
                }
            } else {
                LocationRecord where;
                node.valueAsWritten.getLocation(where, 0, 1);
                host_.printWarning(0, kInvalidReference, &where, name, nullptr, 0, 0);
            }
        }
    }

    // 3. '<' in the values of an XHTML document.
    if (doc().xmlMode) {
        // The same finding counts as an error under the standards compliant check and as a warning
        // otherwise.
        const uint32_t type =
            (engineFlags() & CatalogueEngine::kStandardsCompliantCheck) ? findingtype::kError : findingtype::kWarning;
        for (uint32_t i = 0; i < parsed; ++i) {
            AttNodeClass &node = *nodes.getAt(static_cast<int32_t>(i));
            // Only the first '<' of a value is reported: for a<b<c the position is 1 and one
            // message is posted, with a length of one character.
            const size_t at = node.valueAsWritten.view().find(u'<');
            if (at == std::u16string_view::npos)
                continue;
            LocationRecord where;
            node.valueAsWritten.getLocation(where, static_cast<int>(at), 1);
            where.charLength = 1;
            host_.postMessage(fields_.programError, postbits::kCondition, 2010021000, type, {},
                              StrStoreW(kUnescapedLessThan), &where);
        }
    }

    // 4. Attributes written without a value.
    if (option(optflag::kRequireAttributeValues) && parsed >= 2) {
        for (uint32_t i = 1; i < parsed; ++i) {
            AttNodeClass &node = *nodes.getAt(static_cast<int32_t>(i));
            // Skipped here are values supplied by a server-side placeholder, attributes that
            // already got a value message, and entries without a name.
            if (node.hasValue || node.placeholderState == 1 || (node.nodeFlags & AttNodeClass::kIgnored) ||
                node.name.isEmpty())
                continue;
            LocationRecord where;
            attributeNameLocation(node, where);
            host_.printErrorSimple(kNoValue, &where, node.name.getString(), nullptr, 0, 0, nullptr);
        }
    }

    // 5. Attributes written more than once; the later ones are marked, not emptied, so that the
    // element tree and the name-case check still see their names.
    if (nodes.nodeCount >= 3) {
        // The last attribute is left out because nothing follows it that could repeat it. With the
        // element name in entry 0, two attributes need a nodeCount of 3.
        for (uint32_t i = 1; i + 1 < nodes.nodeCount; ++i) {
            AttNodeClass &node = *nodes.getAt(static_cast<int32_t>(i));
            if (node.name.isEmpty() || (node.nodeFlags & AttNodeClass::kDuplicateName))
                continue;
            // This loop only looks ahead and marks nothing, so a name skipped by the placeholder
            // test below leaves the later attributes unmarked.
            bool repeated = false;
            for (uint32_t j = i + 1; j < nodes.nodeCount && !repeated; ++j) {
                AttNodeClass &later = *nodes.getAt(static_cast<int32_t>(j));
                repeated = !(later.nodeFlags & AttNodeClass::kDuplicateName) &&
                           cc::equalsNoCase(later.name.view(), node.name.view());
            }
            if (!repeated)
                continue;
            if (doc().serverSidePlaceholderCount != 0 && host_.hasServerSidePlaceholder(&node.name, 8))
                continue;
            // Counting also marks the later copies, which gives one message per name. With class
            // written at entries 1, 2 and 3, entry 1 reports a count of 3, and entries 2 and 3 are
            // then passed over.
            const int32_t count = countDuplicateAttributes(static_cast<int32_t>(i));
            LocationRecord where;
            attributeNameLocation(node, where);
            host_.printErrorSimple(kDuplicate, &where, node.name.getString(), nodes.getAt(0)->name.getString(), count,
                                   0, nullptr);
        }
    }
}

int32_t AttributeChecker::countDuplicateAttributes(int32_t index)
{
    AttNodeListClass &nodes = token()->attributes;
    AttNodeClass &node = *nodes.getAt(index);
    // The count starts at 1 for the attribute at index itself. Because each copy found is flagged
    // and flagged ones are skipped, a second call for the same index would return 1.
    int32_t count = 1;
    for (uint32_t j = static_cast<uint32_t>(index) + 1; j < nodes.nodeCount; ++j) {
        AttNodeClass &later = *nodes.getAt(static_cast<int32_t>(j));
        if ((later.nodeFlags & AttNodeClass::kDuplicateName) || !cc::equalsNoCase(later.name.view(), node.name.view()))
            continue;
        later.nodeFlags |= AttNodeClass::kDuplicateName;
        ++count;
    }
    return count;
}

void AttributeChecker::reportRecordedAttributeErrors(AttNodeClass &node)
{
    IntStoreW &errors = node.errorList;
    // A value that was accepted in the end loses the case mismatch recorded by an earlier literal,
    // since another allowed value took it.
    if (node.skipValueCheck)
        errors.removeAll(kCaseMismatch);
    const char16_t *value = node.valueText.getString();
    const char16_t *name = node.name.getString();
    const char16_t *detail = node.detailText.getString();
    // Each round reports the first number and then removes every occurrence of it, so a number is
    // reported once. The removal after the switch is what ends the loop; leaving a round without
    // it would repeat the same number forever.
    while (errors.count() > 0) {
        const int32_t number = errors.items()[0];
        LocationRecord where;
        node.valueAsWritten.getLocation(where, 0, 1);
        switch (reportOf(number)) {
        case Report::NeedsValue:
            if (!(node.nodeFlags & AttNodeClass::kIgnored)) {
                attributeNameLocation(node, where);
                host_.printErrorSimple(number, &where, name, u"", 0, 0, u"");
            }
            break;
        case Report::Error: host_.printErrorSimple(number, &where, value, name, 0, 0, detail); break;
        // Here the spelling from the configuration, kept in detailText, takes the place of the
        // attribute name as the second text.
        case Report::XhtmlCase: host_.printErrorSimple(number, &where, value, detail, 0, 0, detail); break;
        case Report::Warning: host_.printWarning(0, number, &where, value, name, 0, 0); break;
        case Report::Message: {
            MsgArgs args;
            args.number = number;
            args.location = &where;
            args.str1 = value;
            args.str2 = name;
            args.str3 = u"";
            args.attribute = &node;
            host_.printMessage(args);
            break;
        }
        // Only the number was recorded while the value was tried, so the media type is checked
        // again to obtain the text, id and type of its message. No text means no message.
        case Report::MediaType: {
            StrStoreW trimmed(node.valueText);
            trimmed.trimWhitespace(0);
            MediaTypeCheckClass checker;
            checker.check(trimmed);
            StrStoreW text;
            checker.getMessageText(text, trimmed);
            if (!text.isEmpty()) {
                const bool strict = (engineFlags() & CatalogueEngine::kStandardsCompliantCheck) != 0;
                attributeMessageLocation(node, where);
                host_.postMessage(fields_.programError, postbits::kCondition, checker.getMessageId(strict),
                                  checker.getMessageType(strict), {}, text, &where);
            }
            break;
        }
        case Report::Unlocated: {
            LocationRecord none;
            host_.printErrorSimple(number, &none, value, name, 0, 0, detail);
            break;
        }
        }
        errors.removeAll(number);
    }
}

} // namespace vtl
