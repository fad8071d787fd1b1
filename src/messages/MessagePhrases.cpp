/*
 * Keeps the shared sentences in one constant table and hands them out by number. The position in
 * the table is the number, so the order of the entries has to agree with the constants in phrase.
 * The texts are literals or constants that live as long as the program, so callers may keep the
 * pointers and must not free them.
 */
#include "messages/MessagePhrases.h"

namespace vtl {

namespace {

// Add a phrase at the end and raise kCount with it; one put in the middle would renumber those
// after it. Adjacent literals are joined, as in entry 15, so a comma lost between two entries
// would merge them, move the later ones down by one and leave the last slot null without a compile
// error.
constexpr const char16_t *kPhrases[phrase::kCount] = {
    nullptr,
    u"error",
    u"warning",
    u"comment",
    u"message",
    u"NOTE: In CSS3, <color> includes \"transparent\".",
    phrase::kShownUpTo3TimesText,
    phrase::kShownUpTo5TimesText,
    phrase::kShownUpTo10TimesText,
    u"This property is not valid in CSS1 and CSS 2.1.",
    phrase::kShownOnlyOnceText,
    u"Even the newest browsers and user agents may not fully support ruby.",
    u"Some browsers may not support this value.",
    u"Some browsers may not support this CSS3 value.",
    u"Some browsers may not support this CSS4 value.",
    u"In HTML 4.01, attribute values containing characters other than A-Z, a-z, 0-9, hyphens, periods, "
    u"underscores, and colons must be quoted. In XHTML/XML, attribute values must always be quoted. Quoting values "
    u"is recommended, even if it's not technically required.",
    u"In HTML5, attribute values containing literal spaces, quotes (\" or '), equal signs (=), less-than signs (<), "
    u"greater-than signs (>), or grave accents (`) must be quoted. Empty strings must also be quoted. In XHTML/XML, "
    u"attribute values must always be quoted. Quoting values is recommended, even if it's not technically required.",
    u"Attribute values must always be quoted because the option to require quotes is set in the Validator Engine "
    u"Options.",
    u"Attribute values must always be quoted in XHTML/XML based documents.",
    phrase::kLastTimeShownText,
    u"If using empty-element tags (ending with \"/>\" as in <img src=\"picture.gif\" />), then enable the option to "
    u"allow empty-element tags. This option is in the 'Validator Engine->Tag Options' page of Vantrel's Validator "
    u"Engine Options.",
    u"Other major browsers are unlikely to support this property.",
    u"Other major browsers are unlikely to support these properties.",
    u"Other major browsers are unlikely to support this value.",
    u"Unknown proprietary properties that begin with a dash are ignored and their values are not checked.",
    u"Phrasing content is the text of the document, as well as elements like \"a\", \"b\", \"em\", \"img\", "
    u"\"object\", \"span\", \"strong\", and others.",
    u"NOTE: A syntactically invalid or misplaced @namespace at-rule is ignored and invalidates the style sheet.",
};

} // namespace

const char16_t *messagePhrase(int number) noexcept
{
    // The lower bound also keeps negative numbers from indexing before the table. Number 26 is the
    // last that gives a text; 27 equals kCount and gives null.
    return number > 0 && number < phrase::kCount ? kPhrases[number] : nullptr;
}

} // namespace vtl
