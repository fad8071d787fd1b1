// The invalid-value message of an attribute that matched an active definition but whose value no
// allowed value took: what is wrong, advice drawn from the allowed values, and the
// onInvalidAttValueMessage hook. Also the hook machinery the attribute messages share.
#include "engine/attributes/AttributeChecker.h"

#include "config/CfgStore.h"
#include "core/CharClass.h"
#include "core/Colour.h"
#include "core/ColourParse.h"
#include "core/Exception.h"
#include "engine/base/EngineDocumentState.h"
#include "engine/base/EngineFlags.h"
#include "engine/base/HookVariables.h"
#include "engine/base/MsgPost.h"
#include "engine/base/StyleCheckHost.h"
#include "engine/html/HtmlTokenClass.h"
#include "language/VariableStore.h"

namespace vtl {

namespace {

// Value types the message looks at.
constexpr int32_t kString = 4;
// These numbers repeat the value types that AttributeChecker_attvalues.cpp defines for itself, so
// a change there has to be made here as well.
constexpr int32_t kNoValue = 8;
constexpr int32_t kIgnoreValue = 9;
constexpr int32_t kAlphanumString = 11;
constexpr int32_t kColdFusionHex = 16;
constexpr int32_t kColdFusionVariable = 17;
constexpr int32_t kUrl = 22;
constexpr int32_t kBoolean = 23;
constexpr int32_t kUrlNonEmpty = 39;
constexpr int32_t kNotNegative = 45;

constexpr int32_t kNeedsValue = 89;
constexpr int32_t kAriaCategory = 31;
// Bit of describeValueType's flags: a value of type 5.
constexpr uint32_t kHexColourValue = 1;

bool hasAsciiCapital(std::u16string_view text) noexcept
{
    for (const char16_t c : text)
        if (c >= u'A' && c <= u'Z')
            return true;
    return false;
}

// A text variable's text is taken over: the variable is left empty.
void takeText(VariableStore *value, StrStoreW &out, bool numbers)
{
    if (numbers)
        hookvar::readTextOrNumber(value, out);
    else
        hookvar::readText(value, out);
    // Only a text variable is emptied; a number keeps its value and a variable that was not found
    // is left alone.
    if (value && value->isString())
        value->setString(u"");
}

} // namespace

bool AttributeChecker::runMessageHook(std::u16string_view prefix, std::u16string_view function, HookedMessage &message,
                                      uint32_t rules)
{
    // The prefix makes the variable names of each hook distinct: with oiavm_ the function finds
    // its text in oiavm_msgtext and its number in oiavm_msgid. Without such a function the message
    // goes on unchanged to the joining below.
    if (host_.findUserFunction(function) >= 0) {
        const std::u16string base(prefix);
        auto name = [&base](std::u16string_view field) { return base + std::u16string(field); };
        setHookText(name(u"msgcat"), message.category.view());
        setHookInt(name(u"msgflags"), message.flags);
        setHookInt(name(u"msgid"), message.id);
        setHookText(name(u"msgtext"), message.text.view());
        setHookText(name(u"msgtextprepend"), message.prepend.view());
        setHookText(name(u"msgtextappend"), message.append.view());
        setHookInt(name(u"msgtype"), message.type);
        // The variables already hold these texts. They are cleared here and read back after the
        // call, so what the function leaves in the variables is what gets posted.
        message.text.clear();
        message.append.clear();
        message.category.clear();
        host_.runUserFunction(nullptr, StrStoreW(function), -1,
                              StyleCheckHost::kHookQuiet | StyleCheckHost::kHookTypeFromContext);

        // The flags come back from the function too, so it can cancel the message by clearing the
        // kPost bit.
        message.flags = hookvar::readInt(host_.findVariable(name(u"msgflags")));
        message.id = hookvar::readInt(host_.findVariable(name(u"msgid")));
        message.type = hookvar::readInt(host_.findVariable(name(u"msgtype")));
        takeText(host_.findVariable(name(u"msgtextprepend")), message.prepend, rules & kHookNumericPrepend);
        VariableStore *category = host_.findVariable(name(u"msgcat"));
        // Under kHookCategoryNumber an integer is looked up as a category number, and a variable
        // that is neither integer nor text gives no category. Without that rule a number is read
        // as the category's text.
        if ((rules & kHookCategoryNumber) && category && category->isInt())
            host_.getCategoryName(message.category, category->intValue());
        else if ((rules & kHookCategoryNumber) && category && !category->isString())
            message.category.clear();
        else
            takeText(category, message.category, true);
        takeText(host_.findVariable(name(u"msgtext")), message.text, false);
        takeText(host_.findVariable(name(u"msgtextappend")), message.append, false);
    }
    // This test also applies when no hook ran, so a message prepared without kPost is dropped
    // here.
    if (!(message.flags & postoption::kPost))
        return false;
    StrStoreW &text = message.text;
    // One space is put between the text and its addition, unless either side already brings one.
    // "Bad value." and "Use a." become "Bad value. Use a.", while " Use a." is joined as it is.
    // The empty test has to come first because front() needs a character.
    if (!message.append.isEmpty() && !text.endsWithChar(u' ') && message.append.view().front() != u' ' &&
        !(text.isEmpty() && (rules & kHookSpaceNeedsText)))
        text.appendChar(u' ');
    text += message.append;
    if (!message.prepend.isEmpty()) {
        // The prepended part is joined without a space, so it has to bring its own.
        StrStoreW whole(message.prepend);
        whole += text;
        text = std::move(whole);
    }
    return true;
}

void AttributeChecker::postHookedMessage(const HookedMessage &message, const LocationRecord &where)
{
    // By now runMessageHook has joined the prepended and appended parts into the text; adding them
    // here would print them twice.
    host_.postMessage(fields_.programError, static_cast<uint32_t>(message.flags), message.id,
                      static_cast<uint32_t>(message.type), message.category.view(), message.text, &where);
}

void AttributeChecker::postAttributeNameMessage(AttNodeClass &node, int32_t index, std::u16string_view prefix,
                                                std::u16string_view function, HookedMessage &message, uint32_t rules)
{
    // The current attribute is set before the hook runs, so that the user function sees the
    // attribute the message is about.
    doc().currentAttName = StrStoreW(node.name.view());
    doc().currentAttIndex = index;
    if (host_.findUserFunction(function) >= 0)
        setHookText(std::u16string(prefix) + u"attname", doc().currentAttName.view());
    if (!runMessageHook(prefix, function, message, rules))
        return;
    LocationRecord where;
    attributeNameLocation(node, where);
    postHookedMessage(message, where);
}

void AttributeChecker::checkAttributeValues(AttNodeClass &node, int32_t index)
{
    // The value did match an allowed value and only its quotation marks were wrong. That number is
    // already on the error list, so an invalid-value message would mislead.
    if (node.nodeFlags & AttNodeClass::kQuotingErrorOnMatch)
        return;
    HtmlTokenClass &tok = *token();
    const std::u16string_view name = node.name.view();
    const std::u16string_view tag = tok.attributes.getAt(0)->name.view();
    const std::u16string_view written = node.valueAsWritten.view();
    const bool aria = cc::startsWithNoCase(name, u"aria-");
    HookedMessage message;
    StrStoreW &text = message.text;
    StrStoreW &advice = message.append;
    StrStoreW element;
    // The sentence about negative values has no place for this text, so it is fetched only for the
    // other two wordings. The condition must stay in step with the branches below.
    if (written.empty() || !(node.nodeFlags & AttNodeClass::kNegativeValue))
        host_.getValueString(element, 130);

    // The ids of aria-label and aria-modal: an invalid value, an empty one.
    auto ariaId = [&](int32_t label, int32_t modal) {
        if (cc::equalsNoCase(name, u"aria-label"))
            message.id = label;
        else if (cc::equalsNoCase(name, u"aria-modal"))
            message.id = modal;
    };
    if (!written.empty()) {
        if (node.nodeFlags & AttNodeClass::kNegativeValue) {
            text << u"The \"" << name << u"\" attribute for the \"" << tag << u"\" element "
                 << u"cannot have a negative value like \"" << written << u"\".";
        } else {
            // Only these two names get an id of their own; for other attributes the message keeps
            // the id it was created with.
            ariaId(2019050703, 2019053101);
            text << u"The \"" << name << u"\" attribute for this \"" << tag << u"\" element " << element.view()
                 << u"has an invalid value \"" << written << u"\".";
        }
        // The flag comes from applyValueModifiers, which found a value of nothing but white space
        // where the definition forbids that.
        if (node.nodeFlags & AttNodeClass::kWhitespaceOnlyValue)
            text.appendWithSpace(u"The value must not contain only whitespace.");
    } else {
        ariaId(2019050702, 2019053100);
        text << u"The \"" << name << u"\" attribute for this \"" << tag << u"\" element " << element.view()
             << (node.hasValue ? u"has an empty or missing value." : u"has a missing value.");
        // The text above already says that the value is missing. Left on the list, the number
        // would go on to reportRecordedAttributeErrors, which runs after this method.
        node.errorList.removeAll(kNeedsValue);
    }

    // This is a reference, so pruning shortens the node's own list. It holds the values that
    // tryAllowedValue found usable, which keeps items of switched-off categories out of the
    // advice.
    IntStoreW &allowed = node.triedValues;
    pruneAllowedValues(allowed);
    const uint32_t k = allowed.count();
    // The type is looked up only when a single allowed value is left; -1 stands for none or
    // several.
    const int32_t onlyType =
        k == 1 ? cfg()->getItemType(CfgStore::kAttributeValues, CfgStore::kById, allowed.items()[0]) : -1;
    const bool quoted = node.hasValue && (node.quoteKind == 1 || node.quoteKind == 2);
    // In <img alt=x/> the slash becomes part of the unquoted value, giving x/. This is suspected
    // only for the last attribute. The hint then replaces the advice about allowed values, so the
    // branches below test for it.
    const bool slash = !written.empty() && written.back() == u'/' && !quoted &&
                       static_cast<uint32_t>(index) + 1 == tok.attributes.checkedCount;
    if (slash)
        advice = u" Is there a missing space character before the '/' slash character that indicates an empty "
                 u"element? If so then add the missing space character or add quotes around the attribute value.";

    const bool extended = option(optflag::kExtendedMessages);
    const std::u16string_view value = node.valueText.view();
    if (extended && k == 1 && !slash && onlyType == kBoolean) {
        advice << u" This is a boolean (true or false) attribute.";
        if (doc().xmlMode) {
            advice << u" Because this appears to be an XML based document, use exactly " << name << u"=\"" << name
                   << u"\" or " << name
                   << u"=\"\" to represent true or omit the attribute entirely to represent false.";
            // An exact match would have been accepted in XML mode, so a value that equals the name
            // only without regard to case failed because of its case.
            if (cc::equalsNoCase(value, name))
                advice << u" The value must be a case-sensitive match of \"" << name << u"\".";
        } else {
            advice << u" The presence of a boolean attribute represents true and the absence of the attribute "
                      u"represents false. Because this does not appear to be an XML based document, setting a value "
                      u"is not necessary. However, if a value is set, then it must be an empty string (like "
                   << name << u"=\"\") or be a case-insensitive match for the attribute's name (like " << name << u"=\""
                   << name << u"\").";
        }
        if (node.hasValue && value.find_first_of(u"\t\n\f\r ") != std::u16string_view::npos)
            advice << u" Note: The value may not have leading or trailing whitespace.";
        else
            advice << u" Note: Never use the values \"true\", \"false\", \"1\", or \"0\" for boolean attributes.";
    }

    uint32_t described = 0;
    if (k > 0 && !slash) {
        // An attribute that takes no value needs another sentence, so the text is built anew
        // instead of being extended. In XML syntax the first wording stays and nothing is added.
        if (k == 1 && onlyType == kNoValue) {
            if (!host_.inXmlSyntax()) {
                text.clear();
                text << u"The \"" << name << u"\" attribute for this \"" << tag << u"\" element " << element.view()
                     << u"should not have a value.";
                if (extended)
                    advice << u" The attribute name should be used by itself; with no '=' and no value assigned "
                              u"(even an empty string)."
                           << u" For example, use only \"" << name << u"\".";
                else
                    advice << u" Use only \"" << name << u"\" with no '=' and no value.";
            }
        } else if (k == 1 && onlyType == kUrl) {
            // An empty value passes this test as well, because a search in an empty string finds
            // nothing. The finding is lowered to a warning, since an empty string still counts as
            // a valid URL.
            if (node.hasValue && written.find_first_not_of(u"\t\n\f\r ") == std::u16string_view::npos) {
                advice << u" Note: The empty string is considered to be a valid URL, but this may not be what is "
                          u"intended.";
                message.type = static_cast<int32_t>(findingtype::kWarning);
            }
        } else if (k == 1) {
            advice << u" The expected value is ";
            cfg()->describeValueType(CfgStore::kAttributeValues, allowed, advice, 2, false, &described);
        } else {
            StrStoreW description;
            cfg()->describeValueType(CfgStore::kAttributeValues, allowed, description, 2, false, &described);
            // This compares with the full wording that describeValueType produces for the two
            // types together. If that wording changes, the shorter sentence is no longer chosen.
            if (cc::equalsNoCase(description.view(), u"an alphanumeric string or a string."))
                advice << u" The expected value is a non-empty string.";
            else
                advice << u" The expected value is one of the following: " << description.view();
        }
    }

    // The bit is set only by the describeValueType calls above, so the advice for no-value and URL
    // attributes never reaches this step.
    if ((described & kHexColourValue) && !slash) {
        int digits = 0;
        uint32_t found = 0;
        const int32_t colour = isHexDigitString(node.valueText.getString(), &digits, &found, 0x91)
                                   ? parseColorToRGB(node.valueText.getString())
                                   : -1;
        // A value that could be read as a colour gets a ready replacement instead of the
        // description of allowed values. The suggestion follows the user's letter case: #fa0 has
        // no capital, so lower case is requested.
        if (colour != -1) {
            ColorTextRequest request;
            request.colour = static_cast<uint32_t>(colour);
            request.flags = hasAsciiCapital(value) ? 0 : ColorTextRequest::kLowerCase;
            formatColorText(request);
            advice.clear();
            advice << u" The form #RGB is valid in CSS but is not valid here. Use \"" << request.text.view()
                   << u"\" (#RRGGBB) instead.";
        }
    }

    // The flag is set before the hook runs and stays even when the hook cancels the message, so
    // the later checks treat this value as dealt with.
    node.nodeFlags |= AttNodeClass::kIgnored;
    if (aria) {
        host_.getCategoryName(message.category, kAriaCategory);
        if (option(optflag::kAccessibility))
            message.flags = static_cast<int32_t>(postoption::kPost | postbits::kAccessibility);
    }

    doc().currentAttName = StrStoreW(name);
    doc().currentAttIndex = index;
    // Only the hook runs in context 5. The old context is put back before the early return, so a
    // cancelled message does not leave the wrong one behind.
    const int32_t savedContext = doc().eventContext;
    doc().eventContext = 5;
    const bool post = runMessageHook(u"oiavm_", u"onInvalidAttValueMessage", message, kHookNumericPrepend);
    doc().eventContext = savedContext;
    if (!post)
        return;
    LocationRecord where;
    attributeMessageLocation(node, where);
    postHookedMessage(message, where);
}

void AttributeChecker::pruneAllowedValues(IntStoreW &list)
{
    try {
        bool url = false;
        bool complete = false;
        // A URL type found late makes plain string types before it superfluous, so the list is
        // walked once more. With a string followed by a URL, the first pass keeps the string and
        // the second drops it. The url flag changes only once, so two passes are enough.
        while (list.count() > 0 && !complete) {
            complete = true;
            for (uint32_t position = 0; position < list.count();) {
                const int32_t id = list.items()[position];
                const int32_t type = cfg()->getItemType(CfgStore::kAttributeValues, CfgStore::kById, id);
                if ((type == kUrl || type == kUrlNonEmpty) && !url) {
                    url = true;
                    complete = false;
                }
                bool again = false;
                // Of two equal ids the earlier one goes: 7, 9, 7 becomes 9, 7. The copy at this
                // position is also the first in the list, which is why removeFirst hits the right
                // one.
                for (uint32_t later = position + 1; later < list.count() && !again; ++later)
                    again = list.items()[later] == id;
                // What is dropped would not help as advice: markers and ColdFusion forms, "no
                // value" in an XML document, and general strings next to a URL.
                const bool drop = again || type == kIgnoreValue || type == kColdFusionHex ||
                                  type == kColdFusionVariable || type == kNotNegative ||
                                  (type == kNoValue && doc().xmlMode) ||
                                  (url && (type == kString || type == kAlphanumString));
                if (!drop) {
                    ++position;
                    continue;
                }
                // The position stays where it is, because the next item moves into the gap. If
                // nothing could be removed, going on would test the same item forever, so the
                // method stops.
                if (!list.removeFirst(id))
                    return;
            }
        }
    } catch (const std::exception &) {
        rethrowGuarded(u"2011041131");
    }
}

} // namespace vtl
