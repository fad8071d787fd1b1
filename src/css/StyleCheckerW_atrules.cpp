// At-rules where a rule set or a declaration could start. Until their handlers exist an at-rule
// is passed over quietly: to its ';', or to the end of its block.
#include "css/StyleCheckerW.h"

#include "core/CharClass.h"
#include "engine/ValEngineClass.h"

#include <algorithm>

namespace vtl {

// Handles an at-rule by skipping it: skipAtRule moves the cursor of args.styles past the rule, and
// nothing in between is checked. The flag 0x1 makes ';' and braces count as ends; without it the
// skip would run to the end of the text.
void StyleCheckerW::parseAtRule(StyleParseArgs &args)
{
    try {
        if (!args.styles)
            throw Exception(u"StyleCheckerW::parseAtRule(): styles is nullptr");
        skipAtRule(*args.styles, nullptr, 0x1);
    } catch (const std::exception &) {
        rethrowGuarded(u"20110411109");
    }
}

void StyleCheckerW::skipAtRule(StrStoreEx &styles, bool *atEnd, uint32_t flags)
{
    try {
        if (atEnd)
            *atEnd = false;
        // The scan depends on the text ending in a zero character. Clamping the cursor to the
        // length keeps the first read within the text, at worst on that zero.
        const char16_t *const base = styles.getString();
        const char16_t *const start = base + std::min(styles.cursor, uint32_t(styles.length()));
        const char16_t *p = start;
        const bool braces = flags & 0x1;
        int32_t depth = 0;
        for (;;) {
            const char16_t c = *p;
            if (c == 0) {
                if (flags & 0x2)
                    printError(356, locationAt(styles, start, 0, 1));
                if (atEnd)
                    *atEnd = true;
                break;
            }
            // Strings and comments are jumped over whole, so a ';' or brace inside them cannot end
            // the rule or change the depth.
            if (c == u'"' || c == u'\'') {
                p = pastQuotedString(styles, p, 0x5);
                continue;
            }
            if (c == u'/') {
                p = pastComments(styles, p, 0x16);
                continue;
            }
            if (c == u';' && braces && depth == 0) {
                ++p;
                break;
            }
            if (c == u'{' && braces)
                ++depth;
            if (c == u'}' && braces) {
                // For "a{b{c}d}e" the depth goes 1, 2, then back to 1 at the first '}', and the
                // second '}' ends the rule with the cursor on "e". A '}' met at depth 0 ends it
                // too and is consumed.
                if (depth <= 1) {
                    ++p;
                    break;
                }
                --depth;
            }
            ++p;
        }
        styles.cursor = uint32_t(p - base);
    } catch (const std::exception &) {
        rethrowGuarded(u"20110411114");
    }
}

} // namespace vtl
