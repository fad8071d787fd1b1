// The notes that belong to the use of a property anywhere in a document, posted once each after
// every declaration has been checked: proprietary, obsolete and old-browser properties.
#include "css/StyleCheckerW.h"
#include "engine/base/EngineFlags.h"

#include "core/CharClass.h"
#include "engine/base/StructureStoreW.h"
#include "engine/base/StyleCheckHost.h"
#include "messages/MessageCategories.h"
#include "messages/MessagePhrases.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

namespace vtl {

namespace {

// What follows a note's own text.
enum class Tail { kOnceAfterSpace, kOnce, kOtherBrowsersProperty, kOtherBrowsersProperties, kAural, kOpacity };

// One row of the table below. The rows are filled by position, so a field moved or added here
// shifts the meaning of each initializer. The same property may stand in more than one row: the
// scrollbar colors are in row 1, which needs no program flag, and in row 7 of group 600, so one
// use can bring both notes.
struct SheetNote {
    // Identifies the row for the exceptions made by number further down. It is not an index into
    // the table: the numbers skip 10, so row 11 is the tenth entry.
    int32_t row;
    // The program flag of its group; 0 for the notes always given.
    int32_t group;
    // The property used first in the document counts, not the first of the list.
    bool firstUsed;
    // A plain message for nearly all rows; rows 11 (aural) and 48 (marker-offset) are warnings.
    uint32_t type;
    // Must suit the end of the text. kOnceAfterSpace and kOpacity put in a space themselves, so
    // their texts end at the full stop; the other tails add none, so their texts end with a space.
    // A mismatch gives two sentences run together or a double space.
    Tail tail;
    // Passed through unchanged to the post. It does not follow from the group: row 43 is in group
    // 601 and filed under general compatibility, while the neighbouring group 602 row is filed
    // under Netscape.
    int32_t category;
    // Each row has its own id. The ids follow no order in the table, so a row cannot be found by
    // searching them as a sorted list.
    int32_t msgId;
    // Handed as it stands to postWithFlags; nothing in this table's loop looks at its bits.
    uint32_t postFlags;
    // Lower-case names ended by an empty string. The loops stop at that empty string and not at
    // the array's end; the slots after it are null and must not be reached. The aural row has 20
    // names and the empty string, which fills all 21 places, so one more name there needs a larger
    // array.
    const char16_t *names[21];
    // The fixed middle part of the note. The group tag is normally put in front at run time, but
    // rows 13, 25 and 48 have theirs written into the text, and the code that builds prefixes has
    // to leave those rows alone.
    const char16_t *text;
};

// clang-format off
constexpr SheetNote kSheetNotes[] = {
    {1, 0, false, findingtype::kMessage, Tail::kOnceAfterSpace, msgcat::kStyle, 2004072300, 3, {u"scrollbar-face-color", u"scrollbar-arrow-color", u"scrollbar-base-color", u"scrollbar-shadow-color", u"scrollbar-darkshadow-color", u"scrollbar-highlight-color", u"scrollbar-3dlight-color", u"scrollbar-track-color", u""},
     u"Changing scrollbar colors is not recommended (and only works with IE). Scrollbars are part of the browser's interface, not the web page. Many visitors will dislike or be annoyed at their browser's scrollbars being changed. Be sure there's a good reason to change scrollbar colors if you decide to do so."},
    {2, 600, false, findingtype::kMessage, Tail::kOnceAfterSpace, msgcat::kMsie, 1020715169, 0x103, {u"background-position-x", u"background-position-y", u""},
     u"The \"background-position-x\" and \"background-position-y\" CSS properties are not standard CSS properties and are only supported by Internet Explorer 4.0+. Consider using the \"background-position\" property instead. This property is a standard CSS 2.1 property and is supported by more browsers."},
    {3, 600, false, findingtype::kMessage, Tail::kOtherBrowsersProperty, msgcat::kMsie, 1020715170, 0x103, {u"behavior", u""},
     u"The \"behavior\" CSS property is not a standard CSS property and is only supported by Internet Explorer 5.0+. "},
    {4, 600, false, findingtype::kMessage, Tail::kOtherBrowsersProperties, msgcat::kMsie, 2013112609, 0x103, {u"layout-flow", u""},
     u"The \"layout-flow\" CSS property is not a standard CSS property and is only supported by Internet Explorer. Furthermore, it is deprecated in favor of the \"-ms-writing-mode\" property. "},
    {5, 600, false, findingtype::kMessage, Tail::kOtherBrowsersProperties, msgcat::kMsie, 1020715173, 0x103, {u"layout-grid", u"layout-grid-char", u"layout-grid-line", u"layout-grid-mode", u"layout-grid-type", u""},
     u"The \"layout-grid\" CSS properties are not standard CSS properties and are only supported by Internet Explorer 5.0+. "},
    {6, 600, false, findingtype::kMessage, Tail::kOtherBrowsersProperty, msgcat::kMsie, 1020715174, 0x103, {u"line-break", u""},
     u"The \"line-break\" CSS property is not a standard CSS property and is only supported by Internet Explorer 5.0+. "},
    {7, 600, false, findingtype::kMessage, Tail::kOnceAfterSpace, msgcat::kMsie, 1020715176, 0x103, {u"scrollbar-face-color", u"scrollbar-arrow-color", u"scrollbar-base-color", u"scrollbar-shadow-color", u"scrollbar-darkshadow-color", u"scrollbar-highlight-color", u"scrollbar-3dlight-color", u"scrollbar-track-color", u""},
     u"The \"scrollbar\" CSS properties are not standard CSS properties and are only supported by Internet Explorer 5.5+."},
    {8, 600, false, findingtype::kMessage, Tail::kOtherBrowsersProperty, msgcat::kMsie, 1020715178, 0x103, {u"text-autospace", u""},
     u"The \"text-autospace\" CSS property is not a standard CSS property and is only supported by Internet Explorer 5.0+. "},
    {9, 600, false, findingtype::kMessage, Tail::kOtherBrowsersProperty, msgcat::kMsie, 1020715179, 0x103, {u"text-kashida-space", u""},
     u"The \"text-kashida-space\" CSS property is not a standard CSS property and is only supported by Internet Explorer 5.5+. Furthermore, this property is now deprecated and is not supported in IE8 and higher document compatibility modes. "},
    {11, 0, true, findingtype::kWarning, Tail::kAural, msgcat::kObsolete, 2014101309, 3, {u"azimuth", u"cue", u"cue-after", u"cue-before", u"elevation", u"pause", u"pause-after", u"pause-before", u"pitch", u"pitch-range", u"play-during", u"richness", u"speak", u"speak-header", u"speak-numeral", u"speak-punctuation", u"speech-rate", u"stress", u"voice-family", u"volume", u""},
     u"The aural (speech) CSS properties were introduced in CSS2 but are now considered obsolete. "},
    {12, 603, false, findingtype::kMessage, Tail::kOnceAfterSpace, msgcat::kGenCompat, 2002081510, 3, {u"border-collapse", u""},
     u"The \"border-collapse\" CSS property is a standard CSS 2.1 (but not CSS1) property and is supported by Internet Explorer 5.0+ and Opera 4.0+ but not by Internet Explorer 4.0- and Netscape 6.2-."},
    {13, 603, false, findingtype::kMessage, Tail::kOnceAfterSpace, msgcat::kGenCompat, 2002081511, 3, {u"border-spacing", u""},
     u"[603] The \"border-spacing\" CSS property is a standard CSS 2.1 (but not CSS1) property and is supported by Netscape 6.0+ and Opera 4.0+ but not by IE6.0- and Netscape 4.x-."},
    {14, 603, false, findingtype::kMessage, Tail::kOnceAfterSpace, msgcat::kGenCompat, 2002072402, 3, {u"border-top-color", u"border-right-color", u"border-bottom-color", u"border-left-color", u""},
     u"The \"border-bottom-color\", \"border-left-color\", \"border-right-color\", and \"border-top-color\" CSS properties are standard CSS 2.1 (but not CSS1) properties and are supported by Internet Explorer 4.0+, Netscape 6.0+, and Opera 3.5+ but not by Internet Explorer 3.0- and Netscape 4.x-."},
    {15, 603, false, findingtype::kMessage, Tail::kOnceAfterSpace, msgcat::kGenCompat, 2002072401, 3, {u"border-top-style", u"border-right-style", u"border-bottom-style", u"border-left-style", u""},
     u"The \"border-bottom-style\", \"border-left-style\", \"border-right-style\", and \"border-top-style\" CSS properties are standard CSS 2.1 (but not CSS1) properties and are supported by Internet Explorer 4.0+, Netscape 6.0+, and Opera 3.5+ but not by Internet Explorer 3.0- and Netscape 4.x-."},
    {16, 603, false, findingtype::kMessage, Tail::kOnceAfterSpace, msgcat::kGenCompat, 2002081503, 3, {u"bottom", u""},
     u"The \"bottom\" CSS property is a standard CSS 2.1 (but not CSS1) property and is supported by Internet Explorer 5.0+, Netscape 6.0+, and Opera 4.0+ but not by Internet Explorer 4.0- and Netscape 4.x-."},
    {17, 603, false, findingtype::kMessage, Tail::kOnceAfterSpace, msgcat::kGenCompat, 2002081512, 3, {u"caption-side", u""},
     u"The \"caption-side\" CSS property is a standard CSS 2.1 (but not CSS1) property and is supported by Netscape 6.0+ and Opera 4.0+ but not by IE6.0- and Netscape 4.x-."},
    {18, 603, false, findingtype::kMessage, Tail::kOnceAfterSpace, msgcat::kGenCompat, 2002081520, 3, {u"content", u""},
     u"The \"content\" CSS property is a standard CSS3 and CSS 2.1 (but not CSS1) property and is supported by Firefox, IE8+, and Opera 4.0+ but not by IE7-."},
    {19, 603, false, findingtype::kMessage, Tail::kOnceAfterSpace, msgcat::kGenCompat, 2002081521, 3, {u"counter-increment", u"counter-reset", u""},
     u"The \"counter-increment\" and \"counter-reset\" CSS properties are standard CSS 2.1 (but not CSS1) properties and are supported by current versions of major browsers but not by IE7-. Because IE7 does not support these counter properties, consider carefully whether to rely on them."},
    {20, 603, false, findingtype::kMessage, Tail::kOnceAfterSpace, msgcat::kGenCompat, 2002081519, 3, {u"cursor", u""},
     u"The \"cursor\" CSS property is a standard CSS 2.1 (but not CSS1) property and is supported by Internet Explorer 4.0+ and Netscape 6.0+ but not by Netscape 4.x- and Opera 6.0-."},
    {21, 603, false, findingtype::kMessage, Tail::kOnceAfterSpace, msgcat::kGenCompat, 2002081513, 3, {u"empty-cells", u""},
     u"The \"empty-cells\" CSS property is a standard CSS 2.1 (but not CSS1) property and is supported by modern browsers (but support may be buggy) but not by IE7 and below."},
    {22, 603, false, findingtype::kMessage, Tail::kOnceAfterSpace, msgcat::kGenCompat, 2002081504, 3, {u"left", u""},
     u"The \"left\" CSS property is a standard CSS 2.1 (but not CSS1) property and is supported by Internet Explorer 4.0+, Netscape 4.0+, and Opera 4.0+ but not by older versions of those browsers."},
    {23, 603, false, findingtype::kMessage, Tail::kOnceAfterSpace, msgcat::kGenCompat, 2009122806, 3, {u"min-height", u"max-height", u""},
     u"The \"min-height\" and \"max-height\" CSS properties are standard CSS 2.1 and CSS3 (but not CSS1) properties and are supported by Firefox 1+, IE7+ (with improved support in IE8+), Netscape 6.0+ and Opera 4.0+ but not by IE6.0- and Netscape 4.x-."},
    {24, 603, false, findingtype::kMessage, Tail::kOnceAfterSpace, msgcat::kGenCompat, 2002081506, 3, {u"min-width", u"max-width", u""},
     u"The \"min-width\" and \"max-width\" CSS properties are standard CSS 2.1 and CSS3 (but not CSS1) properties and are supported by Firefox 1+, IE7+ (with improved support in IE8+), Netscape 6.0+ and Opera 4.0+ but not by IE6.0- and Netscape 4.x-."},
    {25, 603, false, findingtype::kMessage, Tail::kOnceAfterSpace, msgcat::kGenCompat, 2016100601, 3, {u"orphans", u"widows", u""},
     u"[603] The \"orphans\" and \"widows\" CSS properties are standard CSS 2.1 (but not CSS1) properties and are supported by Chrome 25+, Edge, Opera 9.2+, IE8+, and Safari 7+, but not by Firefox and IE7-."},
    {26, 603, true, findingtype::kMessage, Tail::kOnceAfterSpace, msgcat::kGenCompat, 2002081500, 3, {u"outline", u"outline-color", u"outline-offset", u"outline-style", u"outline-width", u""},
     u"The outline CSS properties are standard CSS3 and CSS 2.1 (but not CSS1) properties but may not be supported by older browsers. This includes IE7- and older versions of Opera. However, these properties are supported by IE8+, Firefox 2+, and Opera 9+. The outline properties are \"outline\", \"outline-color\", \"outline-offset\" (CSS3), \"outline-style\", and \"outline-width\"."},
    {27, 603, false, findingtype::kMessage, Tail::kOnceAfterSpace, msgcat::kGenCompat, 2002081505, 3, {u"overflow", u""},
     u"The \"overflow\" CSS property is a standard CSS 2.1 (but not CSS1) property and is supported by Internet Explorer 4.0+, Netscape 6.0+, and Opera 4.0+ but not by Internet Explorer 3.0- and Netscape 4.x-."},
    {28, 603, false, findingtype::kMessage, Tail::kOnceAfterSpace, msgcat::kGenCompat, 2002081523, 3, {u"page-break-after", u"page-break-before", u""},
     u"The \"page-break-after\" and \"page-break-before\" CSS properties are standard CSS 2.1 (but not CSS1) properties and are supported by Chrome 1.0+, Internet Explorer 4.0+, Opera 3.5+, and Safari 1.2+, but not by Netscape 6.2-."},
    {29, 603, false, findingtype::kMessage, Tail::kOnceAfterSpace, msgcat::kGenCompat, 2002081524, 3, {u"page-break-inside", u""},
     u"The \"page-break-inside\" CSS property is a standard CSS 2.1 (but not CSS1) property and is supported by Chrome 1.0+, Firefox 19+, IE8+, Opera 3.5+, and Safari 1.3+, but not by Firefox 18- and IE7-."},
    {30, 603, false, findingtype::kMessage, Tail::kOnceAfterSpace, msgcat::kGenCompat, 2002081518, 3, {u"position", u""},
     u"The \"position\" CSS property is a standard CSS 2.1 (but not CSS1) property and is supported by Internet Explorer 4.0+, Netscape 4.0+, and Opera 4.0+, but not by older versions of those browsers."},
    {31, 603, false, findingtype::kMessage, Tail::kOnceAfterSpace, msgcat::kGenCompat, 2002081522, 3, {u"quotes", u""},
     u"The \"quotes\" CSS property is a standard CSS 2.1 (but not CSS1) property and is supported by Chrome 11+, Firefox 1.5+, IE8+, and Opera 4.0+, but not by IE7-."},
    {32, 603, false, findingtype::kMessage, Tail::kOnceAfterSpace, msgcat::kGenCompat, 2002081502, 3, {u"right", u""},
     u"The \"right\" CSS property is a standard CSS 2.1 (but not CSS1) property and is supported by Internet Explorer 5.0+, Netscape 6.0+, and Opera 4.0+ but not by Internet Explorer 4.0- and Netscape 4.x-."},
    {33, 603, false, findingtype::kMessage, Tail::kOnceAfterSpace, msgcat::kGenCompat, 2002081514, 3, {u"table-layout", u""},
     u"The \"table-layout\" CSS property is a standard CSS 2.1 (but not CSS1) property and is supported by Internet Explorer 5.0+ and Netscape 6.0+ but not by Netscape 4.x- and Opera 6.0-."},
    {34, 603, false, findingtype::kMessage, Tail::kOnceAfterSpace, msgcat::kGenCompat, 2002081501, 3, {u"top", u""},
     u"The \"top\" CSS property is a standard CSS 2.1 (but not CSS1) property and is supported by Internet Explorer 4.0+, Netscape 4.0+, and Opera 4.0+ but not by older versions of those browsers."},
    {35, 603, false, findingtype::kMessage, Tail::kOnceAfterSpace, msgcat::kGenCompat, 2002081517, 3, {u"visibility", u""},
     u"The \"visibility\" CSS property is a standard CSS 2.1 (but not CSS1) property and is supported by Internet Explorer 4.0+, Netscape 4.0+, and Opera 4.0+ but not by older versions of those browsers."},
    {36, 601, false, findingtype::kMessage, Tail::kOnceAfterSpace, msgcat::kGenCompat, 2002081409, 3, {u"background-attachment", u"background-position", u""},
     u"The \"background-attachment\" and \"background-position\" CSS properties are standard CSS1 and CSS 2.1 properties and are supported by Internet Explorer 4.0+, Netscape 6.0+, and Opera 3.5+ but not by Intenet Explorer 3.0- and Netscape 4.x-."},
    {37, 601, false, findingtype::kMessage, Tail::kOnceAfterSpace, msgcat::kGenCompat, 2002072400, 3, {u"border-top", u"border-right", u"border-bottom", u"border-left", u""},
     u"The \"border-bottom\", \"border-left\", \"border-right\", and \"border-top\" CSS properties are standard CSS1 and CSS 2.1 properties and are supported by Internet Explorer 4.0+, Netscape 6.0+, and Opera 3.5+ but not by Intenet Explorer 3.0- and Netscape 4.x-."},
    {38, 601, false, findingtype::kMessage, Tail::kOnceAfterSpace, msgcat::kGenCompat, 2002081400, 3, {u"border-top-width", u"border-right-width", u"border-bottom-width", u"border-left-width", u""},
     u"The \"border-bottom-width\", \"border-left-width\", \"border-right-width\", and \"border-top-width\" CSS properties are standard CSS1 and CSS 2.1 properties and are supported by Internet Explorer 4.0+, Netscape 6.0+, and Opera 3.5+ but not by Internet Explorer 3.0- and Netscape 4.x-."},
    {39, 601, false, findingtype::kMessage, Tail::kOnceAfterSpace, msgcat::kGenCompat, 2002081407, 3, {u"font-variant", u""},
     u"The \"font-variant\" CSS property is a standard CSS1 and CSS 2.1 property and is supported by Internet Explorer 4.0+, Netscape 6.0+, and Opera 3.5+ but not by Internet Explorer 3.0- and Netscape 4.x-."},
    {40, 601, false, findingtype::kMessage, Tail::kOnceAfterSpace, msgcat::kGenCompat, 2002081401, 3, {u"height", u""},
     u"The \"height\" CSS property is a standard CSS1+ property and is supported by Firefox 1+, Internet Explorer 4.0+, Netscape 6.0+, and Opera 3.5+ but not by Internet Explorer 3.0- and Netscape 4.x-."},
    {41, 601, false, findingtype::kMessage, Tail::kOnceAfterSpace, msgcat::kGenCompat, 2002081411, 3, {u"letter-spacing", u""},
     u"The \"letter-spacing\" CSS property is a standard CSS1 and CSS 2.1 property and is supported by Internet Explorer 4.0+, Netscape 6.0+, and Opera 3.5+ but not by Internet Explorer 3.0- and Netscape 4.x-."},
    {42, 601, false, findingtype::kMessage, Tail::kOnceAfterSpace, msgcat::kGenCompat, 2002081412, 3, {u"list-style-image", u"list-style-position", u""},
     u"The \"list-style-image\" and \"list-style-position\" CSS properties are standard CSS1 and CSS 2.1 properties and are supported by Internet Explorer 4.0+, Netscape 6.0+, and Opera 3.5+ but not by Intenet Explorer 3.0- and Netscape 4.x-."},
    {43, 601, false, findingtype::kMessage, Tail::kOnceAfterSpace, msgcat::kGenCompat, 1020715175, 0x103, {u"overflow-x", u"overflow-y", u""},
     u"The \"overflow-x\" and \"overflow-y\" CSS properties are not standard CSS1 or CSS 2.1 properties (but are new CSS3 properties). However, most values for these properties are supported by Internet Explorer 4.0+ (may require a version later than 4.0 for greater/full support). Consider using the \"overflow\" property instead. This property is a standard CSS 2.1+ property and is supported by more browsers."},
    {44, 601, false, findingtype::kMessage, Tail::kOnceAfterSpace, msgcat::kGenCompat, 2002081408, 3, {u"vertical-align", u""},
     u"The \"vertical-align\" CSS property is a standard CSS1 and CSS 2.1 property and is supported by Internet Explorer 4.0+, Netscape 6.0+, and Opera 3.5+ but not by Internet Explorer 3.0- and Netscape 4.x- (see note). Note, however, that in Netscape 4.x, this property may have an effect on images but Netscape 4.x's support for this property is such that it is close to being nonexistent (and what effect it does have may be incorrect/buggy)."},
    {45, 601, false, findingtype::kMessage, Tail::kOnceAfterSpace, msgcat::kGenCompat, 2002081410, 3, {u"word-spacing", u""},
     u"The \"word-spacing\" CSS property is a standard CSS1 and CSS 2.1 property and is supported by IE6.0+, Netscape 6.0+, and Opera 3.5+ but not by Internet Explorer 5.5- and Netscape 4.x-."},
    {46, 602, false, findingtype::kMessage, Tail::kOnceAfterSpace, msgcat::kNetscape, 2006102400, 0x103, {u"layer-background-color", u"layer-background-image", u""},
     u"The \"layer-background-color\" and \"layer-background-image\" CSS properties are not standard CSS properties and are only supported by older versions of Netscape like Netscape 4.x. It's OK to use these CSS properties if needed for older browser support, but be sure that the standards-based and widely supported CSS property \"background-color\" or \"background-image\" is also used."},
    {47, 605, false, findingtype::kMessage, Tail::kOpacity, msgcat::kCss3PlusProperties, 2009032500, 3, {u"opacity", u""},
     u"The \"opacity\" CSS property is a CSS3 property and is supported by newer versions of the major browsers but not by IE8-."},
    {48, 608, false, findingtype::kWarning, Tail::kOnce, msgcat::kCss21Compat, 2007100800, 3, {u"marker-offset", u""},
     u"[608] The \"marker-offset\" CSS property is a standard CSS2 (but not CSS1 or CSS 2.1) property. Because this property has been removed in CSS 2.1 due to poor support, we recommend that this property not be used. This property is currently not supported by most browsers. "},
};
// clang-format on

constexpr int32_t kTagInTextRow = 13;
// Row 25 also has its tag in the text. Unlike row 13, it is posted without asking about the check
// number as well, so the two constants are not interchangeable. These numbers must change together
// with the row numbers in the table.
constexpr int32_t kOrphansWidowsRow = 25;
// Row 43 gets its group tag but no check number prefix, though it still has to pass the check
// number gate like the rest of group 601.
constexpr int32_t kOverflowXYRow = 43;

} // namespace

// Tells whether a property name, in any letter case, is in the list of at least one note. It looks
// only at the table: program flags, standards mode and the check number play no part, so a true
// answer does not mean that a note will be posted.
bool StyleCheckerW::sheetNotesAskAbout(std::u16string_view name)
{
    // Built from the table on the first call and kept for later ones, so a property added to a row
    // is known here without a second list to maintain. The views point at string literals, which
    // live as long as the program, so nothing is copied and nothing can dangle.
    static const std::unordered_set<std::u16string_view> names = [] {
        std::unordered_set<std::u16string_view> set;
        // Names listed by two rows, such as the scrollbar colors, collapse to one entry. The empty
        // string that ends a list is never inserted, so an empty name is answered with false.
        for (const SheetNote &note : kSheetNotes)
            for (const char16_t *const *n = note.names; **n; ++n)
                set.insert(*n);
        return set;
    }();
    // The notes' names are lower case and short: a longer name is none of them.
    char16_t lowered[40];
    // This also keeps the loop below inside the buffer. A name of exactly 40 characters still
    // fits; 41 is turned away. The longest name in the table, scrollbar-darkshadow-color, has 26,
    // and a future one above 40 would never be matched unless the buffer grows.
    if (name.size() > std::size(lowered))
        return false;
    // Lowering into a buffer on the stack avoids a heap string for each name asked about.
    // "Border-Top" becomes "border-top" and is then found.
    for (size_t i = 0; i < name.size(); ++i)
        lowered[i] = cc::asciiLower(name[i]);
    // The view carries its length because the buffer has no terminator; characters past
    // name.size() are uninitialized and must not be read.
    return names.contains(std::u16string_view(lowered, name.size()));
}

// Goes through the table in order and posts at most one note per row, however often the properties
// of that row are used. For each row it first asks whether the group may speak, then looks for a
// use, and only then builds the text, so the cheap refusals come first. It has to run when the
// property uses of the document are complete, since a use recorded later would be missed.
void StyleCheckerW::addSheetLevelNotes()
{
    // A missing host leaves the tree null, and the test below returns before host is used again.
    // Everything after that test relies on both being present.
    StructureStoreW *tree = host ? host->structure() : nullptr;
    // Only the notes' own properties are recorded as used: with none, no note is given.
    if (!tree || !host->interpreterObject() || tree->cssPropertyUses.inarray == 0)
        return;
    // Read once for the whole run, unlike the group flags, which are read again after each post.
    const bool standards = standardsMode();
    // Each group's program flag, read once until a posted note (and the hooks it runs) may change
    // it; most sheets use none of the notes' properties, so the texts are made only for a note given.
    int8_t groupFlags[9] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
    // Slot = group - 600, so only groups 600 to 608 fit: 608 lands in slot 8, the last one. Group
    // 0 must never be passed, which holds because the switches send it to their default branch. A
    // slot is -1 while unread, then 0 for off or 1 for on.
    const auto groupFlag = [&](int32_t group) {
        int8_t &known = groupFlags[group - 600];
        if (known < 0)
            known = programFlag(uint32_t(group)) ? 1 : 0;
        return known == 1;
    };
    // Table order is also posting order, and so decides which notes are still given when the limit
    // is reached partway.
    for (const SheetNote &note : kSheetNotes) {
        // Set by the groups that additionally depend on the check number; it starts false again
        // for each row, so nothing carries over from the row before.
        bool checkNumberGate = false;
        // Inside this switch, continue leaves the row and goes to the next note, while break means
        // the group allows it.
        switch (note.group) {
        case 600:
        case 602:
            // For these two groups either condition is enough: standards mode gives the notes even
            // with the program flag off. With flag 600 off and standards mode on, the "behavior"
            // note is still posted, though without its tag.
            if (!groupFlag(note.group) && !standards)
                continue;
            break;
        case 603:
            if (!groupFlag(603))
                continue;
            // Row 25 is the one row of group 603 that is given whatever the check number says. Row
            // 13 is exempt only from the prefixes, not from this gate.
            checkNumberGate = note.row != kOrphansWidowsRow;
            break;
        case 601:
        case 605:
            if (!groupFlag(note.group))
                continue;
            // Holds for row 43 too, although that row shows no check number prefix later.
            checkNumberGate = true;
            break;
        case 608:
            if (!groupFlag(608))
                continue;
            // Depends on its flag alone; neither standards mode nor the check number matters.
            break;
        // Group 0, rows 1 and 11: no flag to ask, so only a use of the property is needed.
        default: break;
        }
        // Asked after the group flag and before the search, so a row stopped here costs no lookup
        // in the tree.
        if (checkNumberGate && !host->isCheckNumberClear())
            continue;

        // An index into cssPropertyUses, with -1 for no use. Index 0 is a real use, which is why
        // the tests compare with 0 and don't check for truth.
        int32_t found = -1;
        // The choice affects only where the note points. For outline and the aural properties it
        // is the earliest use in the document. Otherwise the order of the list wins: with
        // max-height used before min-height, row 23 still points at min-height, because that name
        // is listed first.
        if (note.firstUsed) {
            found = tree->findCssPropertyUseInList(note.names);
        } else {
            // The test of found comes first and ends the loop at the first name that has a use;
            // the empty string ends it when none has.
            for (const char16_t *const *name = note.names; found < 0 && **name; ++name)
                found = tree->findCssPropertyUse(*name, 0, false);
        }
        // An entry of the list may be null, and its name is needed for the location, so such a row
        // is skipped as if unused.
        if (found < 0 || !tree->cssPropertyUses.items[found])
            continue;

        // A fresh store for each note, so no text is left over from the one before.
        StrStoreW text;
        // Puts the group tag and check number prefix before the text. The cases mirror the switch
        // above, but the exceptions differ, so a new group or a special row has to be considered
        // in both.
        switch (note.group) {
        case 600:
        case 602:
            // The tag names the flag that let the note through. In standards mode the note does
            // not depend on the flag, so the tag is left off even if the flag is on.
            if (!standards)
                text << (note.group == 600 ? u"[600] " : u"[602] ");
            break;
        case 603:
            // Both rows begin with "[603] " in their own text, so adding it here would print the
            // tag twice. They go without the check number prefix as well.
            if (note.row != kTagInTextRow && note.row != kOrphansWidowsRow) {
                text << u"[603] ";
                host->appendCheckNumberPrefix(text);
            }
            break;
        case 601:
            text << u"[601] ";
            // The tag is added for the whole group, only the prefix is withheld from row 43.
            if (note.row != kOverflowXYRow)
                host->appendCheckNumberPrefix(text);
            break;
        case 605:
            // The order is reversed here: the check number prefix comes before the tag, whereas
            // groups 601 and 603 put the tag first. Anything that compares or parses the messages
            // depends on this difference.
            host->appendCheckNumberPrefix(text);
            text << u"[605] ";
            break;
        // Groups 0 and 608 add nothing; the text of row 48 already starts with "[608] ".
        default: break;
        }
        text << note.text;
        // Every branch ends with the phrase saying that the note is shown only once, which matches
        // the single post per row.
        switch (note.tail) {
        case Tail::kOnceAfterSpace: text << u" " << phrase::kShownOnlyOnceText; break;
        case Tail::kOnce: text << phrase::kShownOnlyOnceText; break;
        case Tail::kOtherBrowsersProperty:
            text << u"Other major browsers are unlikely to support this property. " << phrase::kShownOnlyOnceText;
            break;
        case Tail::kOtherBrowsersProperties:
            text << u"Other major browsers are unlikely to support these properties. " << phrase::kShownOnlyOnceText;
            break;
        case Tail::kAural:
            // The longer explanation is given only with the extended messages option. Its text
            // ends with a space so that the closing phrase follows properly whether or not the
            // explanation is there.
            if (host->option(optflag::kExtendedMessages))
                text << u"At the time of this writing, no major browser supports these properties. Obsolete aural CSS "
                        u"properties include: \"cue\", \"elevation\", \"pause\", \"pitch\", \"richness\", \"speak\", "
                        u"\"speech-rate\", \"voice-family\", \"volume\", and more. ";
            text << phrase::kShownOnlyOnceText;
            break;
        // The note's text ends at its full stop, so this tail supplies the space at its start and
        // again before the closing phrase.
        case Tail::kOpacity:
            text
                << u" Note: In IE 6, 7, or 8, \"alpha filters\" can be used (use \"filter: alpha(opacity=50)\" for the "
                   u"same effect as \"opacity: 0.5\"). To support older Mozilla browsers, the \"-moz-opacity\" "
                   u"property may also need to be used (\"-moz-opacity: 0.5\")."
                << u" " << phrase::kShownOnlyOnceText;
            break;
        }
        // The location is taken from the name of the use that was found, so the note points at the
        // property in the document and not at its value. It is worked out before the post runs,
        // while the index still fits the list.
        postWithFlags(note.postFlags, note.type, note.category, note.msgId, text,
                      locationOfText(tree->cssPropertyUses.items[found]->name));
        // Checked after each post, so the note that reaches the limit is still given and the
        // remaining rows are dropped.
        if (limitReached())
            return;
        // Makes the next row read its flag afresh. Rows that post nothing keep the cache: a sheet
        // with no use from group 603 reads that flag once for all 24 of its rows, while a note
        // posted from row 12 makes row 13 read it again.
        std::fill(std::begin(groupFlags), std::end(groupFlags), int8_t(-1));
    }
}

} // namespace vtl
