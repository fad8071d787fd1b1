// Colour keywords met in attribute values and style sheets, with the compatibility advice each
// kind draws (lightgray, X11 names, names new in CSS4, system colours); and the quotation
// characters a word processor puts around an attribute value.
#include "engine/attributes/AttributeChecker.h"

#include "core/CharClass.h"
#include "core/ColourParse.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/base/MsgPost.h"
#include "language/VariableStore.h"

#include <cstdint>

namespace vtl {

namespace {

// Message categories.
constexpr int32_t kHtmlCategory = 5;
constexpr int32_t kCssCategory = 18;
constexpr int32_t kCssColourCategory = 51;
constexpr int32_t kDeprecatedCategory = 20;

// Mode bits of checkColorName.
constexpr uint32_t kHtmlMode = 0x1;
constexpr uint32_t kCssMode = 0x2;
// The caller sets this bit and the next one after deciding that the name is a system colour. They
// add advice but do not change the result bits.
constexpr uint32_t kSystemColourUsed = 0x4;
constexpr uint32_t kDeprecatedSystemColour = 0x8;

// Result bits.
constexpr uint32_t kBasicColour = 0x1;
// Result bits share numbers with mode bits: 0x8 means a CSS4 colour in a result but a deprecated
// system colour in a mode, so the two sets must not be mixed.
constexpr uint32_t kX11Colour = 0x2;
constexpr uint32_t kCss4Colour = 0x8;

// Mostly picks the counter name, so that HTML and CSS uses of one kind of colour are counted, and
// limited, separately.
std::u16string_view pick(bool html, std::u16string_view forHtml, std::u16string_view forCss) noexcept
{
    return html ? forHtml : forCss;
}

// The straight quotes count too, since a value that still begins or ends with one can be a sign of
// mismatched quoting.
bool isQuoteLike(char16_t c) noexcept
{
    return c == u'\u2018' || c == u'\u2019' || c == u'\u201C' || c == u'\u201D' || c == u'"' || c == u'\'';
}

} // namespace

// Classifies the name as basic, X11, CSS4-only or none of these, then posts the advice that the
// mode and the message counters allow. With neither the HTML nor the CSS bit in the mode it posts
// and counts nothing and only fills in the result. A null source silences the messages, but the
// counters can still advance.
void AttributeChecker::checkColorName(const StrStoreW &name, StrStoreEx *source, const char16_t *at, uint32_t *result,
                                      uint32_t mode)
{
    const std::u16string_view n = name.view();
    // The HTML bit wins when both language bits are set: the texts' ids, categories and counters
    // are then the HTML ones.
    const bool html = mode & kHtmlMode;
    const bool messages = mode & (kHtmlMode | kCssMode);
    const bool checkOn = host_.isCheckNumberClear();
    const bool tree = host_.structure() != nullptr;
    const bool basic = isBasicColourName(n);
    uint32_t found = basic ? kBasicColour : 0;
    LocationRecord where;
    // A position needs both pointers. With a source but no position, messages go out with the
    // record as it was constructed.
    if (source && at) {
        source->getLocation(where, at, 0);
        where.charLength = static_cast<int32_t>(n.size());
    }
    auto post = [&](uint32_t flags, int32_t id, uint32_t type, int32_t category, const StrStoreW &text) {
        if (source)
            host_.addMessage(flags, id, type, category, text, &where);
    };
    // The check number prefix has to come first, so the text is begun here and each caller appends
    // the rest of its sentence.
    auto quoted = [&](std::u16string_view before) {
        StrStoreW text;
        host_.appendCheckNumberPrefix(text);
        text << before << u"\"" << name << u"\"";
        return text;
    };
    // The name reaches value string 31 through a variable, so the variable must be set before the
    // string is asked for.
    auto hexForm = [&] {
        host_.setStringVariable(u"getvaluestring31colorname", n);
        StrStoreW hex;
        host_.getValueString(hex, 31);
        return hex;
    };

    // The counter call stands last because it has a side effect: the earlier tests must pass
    // before a use is counted. The length test is a cheap filter ahead of the case-insensitive
    // compare.
    if (checkOn && messages && n.size() == 9 && cc::equalsNoCase(n, u"lightgray") &&
        host_.incrementMsgCount(pick(html, u"htmllightgrayusedmsg", u"csslightgrayusedmsg")) <= 1) {
        StrStoreW text = quoted(u"The color ");
        text << u" is supported by most or all current browsers but not by Internet Explorer (including IE7). "
                u"Consider using \"#d3d3d3\" for better compatibility. The color \"silver\" (#c0c0c0) is close to "
                u"it, and Internet Explorer also knows the spelling \"lightgrey\". This message is displayed only "
                u"once.";
        post(html ? 0x101 : 0x103, html ? 2008021501 : 2008021500, findingtype::kWarning,
             html ? kHtmlCategory : kCssCategory, text);
    }
    // A basic name skips both branches, and a name known to both lists counts as X11, so the
    // result holds one bit at most.
    if (!basic && isColorKeyword(n)) {
        found = kX11Colour;
        if (messages && tree && checkOn) {
            const int32_t count =
                host_.incrementMsgCount(pick(html, u"htmlx11colorusedmsgcount", u"cssx11colorusedmsgcount"));
            // The count includes this use: 1 and 2 give the plain advice, 3 adds the closing
            // notice, and from 4 on nothing is posted.
            if (count <= 3) {
                StrStoreW text = quoted(u"The color ");
                text << u" is an X11 color name and is valid in CSS3 but not in CSS1 or CSS2. However, these colors "
                        u"should still work in older browsers like Internet Explorer 3.0+, Netscape 4.x+, Opera 4.0+, "
                        u"and most newer browsers. If in doubt, consider using the equivalent \"#RRGGBB\" form."
                     << hexForm();
                if (count == 3)
                    text << u" This is the last time that this message will be generated. More X11 color names may "
                            u"have been used.";
                post(html ? 0x40001 : 0x40003, html ? 2008021502 : 2002080400, findingtype::kMessage,
                     html ? kHtmlCategory : kCssCategory, text);
            }
        }
    } else if (!basic && isCss4OnlyColourName(n)) {
        found = kCss4Colour;
        // Unlike the X11 advice, this does not depend on the check number state.
        if (messages && tree) {
            const int32_t count =
                host_.incrementMsgCount(pick(html, u"htmlcss4colorusedmsgcount", u"csscss4colorusedmsgcount"));
            if (count <= 3) {
                StrStoreW text = quoted(u"The color ");
                text << u" is a CSS4 color but is not a valid CSS3 or CSS 2.1 color. ";
                int32_t id = html ? 2014101601 : 2014101602;
                uint32_t type = findingtype::kWarning;
                // This name gets its own id and the milder message type, but it uses up the same
                // three-message allowance as the other CSS4 names.
                if (cc::equalsNoCase(n, u"rebeccapurple")) {
                    id = 2018061302;
                    type = findingtype::kMessage;
                    text << u"The color \"" << name
                         << u"\" is supported by Chrome 38+, Internet Explorer 11+, Firefox 33+, Opera 25+, and "
                            u"Safari 7+. However, older browsers like IE10 and below may not support \""
                         << name
                         << u"\". Visit https://meyerweb.com/eric/thoughts/2014/06/19/rebeccapurple/ for the story "
                            u"behind its name.";
                } else {
                    text << u"Some browsers (especially older ones even if they are still considered recent) may not "
                            u"support this color.";
                }
                text << u" If in doubt, consider using the equivalent \"#RRGGBB\" form." << hexForm();
                if (count == 3)
                    text << u" This is the last time that this message will be generated. More CSS4 color names may "
                            u"have been used.";
                post(html ? 0x1 : 0x3, id, type, html ? kHtmlCategory : kCssColourCategory, text);
            }
        }
    }
    // Stored before the system colour part, whose early returns would otherwise leave the caller
    // without a result.
    if (result)
        *result = found;
    // One counter serves both HTML and CSS here, so the first use in either silences the other.
    if ((mode & kSystemColourUsed) && messages && tree && checkOn &&
        host_.incrementMsgCount(u"cssuicolorusedmsg") <= 1) {
        StrStoreW text = quoted(u"The color name ");
        text << u" is a system color (user interface color) and is a CSS 2.1 (but not CSS1) color name. Most current "
                u"browsers support system colors, but their appearance depends on the user's operating system and "
                u"settings. Note: CSS2 system colors are deprecated in CSS3.";
        post(0x3, 2002082101, findingtype::kMessage, kHtmlCategory, text);
    }
    if ((mode & kDeprecatedSystemColour) && messages) {
        const char16_t *spelling = findSystemColourName(n);
        if (!spelling)
            return;
        // Without a document structure the counter is only read, and a missing or non-integer
        // variable reads as 0. Uses seen in that state therefore do not bring the limit of three
        // any closer.
        VariableStore *counter = tree ? nullptr : host_.findVariable(u"cssuicolordeprecatedmsg");
        const int32_t count = tree ? host_.incrementMsgCount(u"cssuicolordeprecatedmsg")
                                   : (counter && counter->isInt() ? counter->intValue() : 0);
        if (!source || count > 3)
            return;
        StrStoreW text(u"The system color \"");
        text << name
             << u"\" (and all system colors) are deprecated in CSS3 and may not be supported in some browsers. "
                u"Furthermore, system colors should not be used on public websites.";
        // An exact compare, so a name that differs from the listed spelling only in case gets the
        // extra note.
        if (n != std::u16string_view(spelling))
            text << u" Note: While these color names are case insensitive, we recommend that the mixed case \""
                 << spelling << u"\" be used to make the names more legible.";
        text << u" This message is displayed up to 3 times.";
        post(0x3, 2014101603, findingtype::kWarning, kDeprecatedCategory, text);
    }
}

// Looks only at the two ends of the value as written, and reports at most one error per call,
// placed at the first offending end.
void AttributeChecker::checkInvalidQuotationCharacters(AttNodeClass &node)
{
    const std::u16string_view value = node.valueAsWritten.view();
    // A single character cannot be a pair of quotes. The test also guarantees that front and back
    // exist below.
    if (value.size() < 2)
        return;
    const bool first = isQuoteLike(value.front());
    if (!first && !isQuoteLike(value.back()))
        return;
    StrStoreW text(u"The value for the \"");
    text << node.name
         << u"\" attribute appears to use one or more invalid quotation characters. To quote attribute values, use "
            u"only the U+0022 quotation mark (\") or U+0027 apostrophe (') characters. Do not use accents or left "
            u"or right quotation mark characters like U+2018 (\u2018), U+2019 (\u2019), U+201C (\u201C), or U+201D "
            u"(\u201D).";
    LocationRecord where;
    // The opening end takes precedence. For a four-character value with a curly quote only at its
    // end, the offset is 4 - 1 = 3, and the mark covers that one character.
    node.valueAsWritten.getLocation(where, first ? 0 : static_cast<int>(value.size() - 1), 0);
    where.charLength = 1;
    host_.addMessageNamedCat(postbits::kCondition, 2015090400, findingtype::kError, text, &where);
}

} // namespace vtl
