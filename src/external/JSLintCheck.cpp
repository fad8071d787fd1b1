// JSLint: its command line and the messages of it that the engine knows.
#include "core/OutsideLinks.h"
#include "engine/base/EngineFlags.h"
#include "engine/base/MsgPost.h"
#include "engine/documents/ExternalCheckers.h"
#include "external/ExternalProgram.h"
#include "external/LinterCheck.h"
#include "messages/ResultClass.h"
#include "options/OptionSet.h"
#include "platform/settings/EnvironmentInfo.h"

namespace vtl {

namespace {

using Match = LinterRewriteRow::Match;

// Both this and the next prefix end in a colon and a blank, so that the message can follow
// directly: "Recommendation: Don't declare variables in a loop."
constexpr std::u16string_view kRecommendation = u"Recommendation: ";
// Marks code that is discouraged as such, where kRecommendation goes with a text that suggests
// another way to write it. It is used for JavaScript URLs and for statements at top level.
constexpr std::u16string_view kNotRecommended = u"Not Recommended: ";
// Shared by five rows of kWholeTexts, the ones about '++' and '--', so a change of wording here
// shows in all of them.
constexpr std::u16string_view kIncrementNote =
    u"JSLint discourages the '++' (increment) and '--' (decrement) operators because they have been known to "
    u"contribute to bad code by encouraging excessive trickiness.";

// Rows for JSLint texts without a variable part, compared as a whole. A text that JSLint words
// differently by even a full stop no longer fits its row. length is the size of the code found in
// the script, not of the replacement: "Expected '+= 1' and instead saw '++'." has 2, for the "++".
// In the same way 'for' and 'var' have 3, 'this' has 4 and "document.write" has 14. Three rows set
// warning to false: the missing 'new', the missing 'use strict' and the run that was unable to
// finish. In the row with '\\' the text compared holds a single backslash.
constexpr LinterRewriteRow kWholeTexts[] = {
    {.match = Match::Whole, .text = u"Empty block.", .msgId = 2014030700, .warning = true},
    {.match = Match::Whole,
     .text = u"Missing 'new'.",
     .msgId = 2015041500,
     .warning = false,
     .note = u"JSLint enforces the convention that constructor functions begin with an uppercase letter and "
             u"therefore expects 'new' before these functions."},
    {.match = Match::Whole,
     .text = u"JavaScript URL.",
     .msgId = 2011110701,
     .warning = true,
     .prefix = kNotRecommended},
    {.match = Match::Whole,
     .text = u"Unexpected '++'.",
     .msgId = 2014030701,
     .warning = true,
     .note = kIncrementNote,
     .length = 2},
    {.match = Match::Whole,
     .text = u"Unexpected '--'.",
     .msgId = 2014030702,
     .warning = true,
     .note = kIncrementNote,
     .length = 2},
    {.match = Match::Whole,
     .text = u"Unexpected 'for'.",
     .msgId = 2015111303,
     .warning = true,
     .note = u"JSLint recommends avoiding 'for' loops and instead using every(), forEach(), map(), etc.",
     .length = 3},
    {.match = Match::Whole,
     .text = u"Unexpected 'var'.",
     .msgId = 2015111700,
     .warning = true,
     .note = u"JSLint probably does not like the location of this 'var' and wants it moved to the top of the scope.",
     .length = 3},
    {.match = Match::Whole, .text = u"Unexpected 'this'.", .msgId = 2015111103, .warning = true, .length = 4},
    {.match = Match::Whole, .text = u"Undeclared 'window'.", .msgId = 2015111104, .warning = true},
    {.match = Match::Whole,
     .text = u"Expected '\\' before ' '.",
     .msgId = 2015122203,
     .warning = true,
     .prefix = kRecommendation},
    {.match = Match::Whole,
     .text = u"JSLint was unable to finish.",
     .msgId = 2015091701,
     .warning = false,
     .note = u"JSLint really didn't like something and decided to stop. Check the other JSLint messages for clues (or "
             u"try JSHint).",
     .explanatory = true,
     .noteBeforeAnyWarning = u"Also, consider making sure that warning messages are visible (and not hidden or "
                             u"disabled)."},
    {.match = Match::Whole,
     .text = u"Missing 'use strict' statement.",
     .msgId = 2012112601,
     .warning = false,
     .visit = outsidelink::kStrictModeReference},
    {.match = Match::Whole,
     .text = u"Use the array literal notation [].",
     .msgId = 2012031200,
     .warning = true,
     .prefix = kRecommendation},
    {.match = Match::Whole,
     .text = u"Don't declare variables in a loop.",
     .msgId = 2015121700,
     .warning = true,
     .prefix = kRecommendation},
    {.match = Match::Whole,
     .text = u"Expected '===' and instead saw '=='.",
     .msgId = 2015091703,
     .warning = true,
     .prefix = kRecommendation},
    {.match = Match::Whole,
     .text = u"document.write can be a form of eval.",
     .msgId = 2015021200,
     .warning = true,
     .length = 14},
    {.match = Match::Whole,
     .text = u"Use double quotes, not single quotes.",
     .msgId = 2016110703,
     .warning = true,
     .visit = outsidelink::kDoubleQuotesQuestion},
    {.match = Match::Whole,
     .text = u"Expected '+= 1' and instead saw '++'.",
     .msgId = 2015111304,
     .warning = true,
     .prefix = kRecommendation,
     .note = kIncrementNote,
     .length = 2},
    {.match = Match::Whole,
     .text = u"Don't wrap function literals in parens.",
     .msgId = 2016012100,
     .warning = true,
     .prefix = kRecommendation},
    {.match = Match::Whole,
     .text = u"Expected '[]' and instead saw 'new Array'.",
     .msgId = 2015111100,
     .warning = true,
     .prefix = kRecommendation,
     .note = u"The array literal notation [] is preferrable to using 'new Array'."},
    {.match = Match::Whole,
     .text = u"Wrap this regexp in parens to avoid confusion.",
     .msgId = 2015122200,
     .warning = true,
     .prefix = kRecommendation},
    {.match = Match::Whole,
     .text = u"Combine this with the previous 'var' statement.",
     .msgId = 2012112600,
     .warning = true,
     .prefix = kRecommendation},
    {.match = Match::Whole,
     .text = u"Unexpected expression '++' in statement position.",
     .msgId = 2015111300,
     .warning = true,
     .note = kIncrementNote,
     .length = 2},
    {.match = Match::Whole,
     .text = u"Unexpected expression '--' in statement position.",
     .msgId = 2015111301,
     .warning = true,
     .note = kIncrementNote,
     .length = 2},
    {.match = Match::Whole,
     .text = u"Move 'var' declarations to the top of the function.",
     .msgId = 2012031201,
     .warning = true,
     .prefix = kRecommendation},
    {.match = Match::Whole,
     .text = u"Expected 'Object.create(null)' and instead saw 'new Object'.",
     .msgId = 2015111106,
     .warning = true,
     .prefix = kRecommendation},
    {.match = Match::Whole,
     .text = u"Unexpected 'in'. Compare with undefined, or use the hasOwnProperty method instead.",
     .msgId = 2016011201,
     .warning = true,
     .prefix = kRecommendation},
    {.match = Match::Whole,
     .text = u"Wrap an immediate function invocation in parentheses to assist the reader in understanding that the "
             u"expression is the result of a function, and not the function itself.",
     .msgId = 2016012101,
     .warning = true,
     .prefix = kRecommendation},
};

// Kept apart from kTests because these texts tell about the run and not about a place in the
// script; neither is a warning. The edition row compares only the beginning, so whatever follows
// "JSLint edition" doesn't matter. The other finds its words anywhere in the text and in any case,
// so "no warnings" fits too.
constexpr LinterRewriteRow kCommentTests[] = {
    {.match = Match::Begins, .text = u"JSLint edition", .msgId = 2015091702, .warning = false},
    {.match = Match::ContainsNoCase, .text = u"No warnings", .msgId = 2015091700, .warning = false},
};

// Rows for texts with a variable part, such as a name. Where the beginning is too common the
// ending decides: "Unexpected 'if' at top level." fits the fourth row, while "Unexpected 'for'."
// lacks that ending and is left to kWholeTexts. The label row can't be confused with it, as its
// text has no quote right after "Unexpected ". "Undeclared 'window'." fits a row here as well as
// one in kWholeTexts, with different ids, so the order in which the two tables are tried decides
// which id it gets. Keep this in mind when adding a row that is wider than an existing one.
constexpr LinterRewriteRow kTests[] = {
    {.match = Match::Begins, .text = u"Expected ';' and instead saw ", .msgId = 2012013102, .warning = true},
    {.match = Match::Begins,
     .text = u"Unexpected label '",
     .msgId = 2014043001,
     .warning = false,
     .note = u"JSLint is strict; it expects labels only on statements that interact with break: switch, while, do, "
             u"and for. JSLint also expects that labels will be distinct from vars and parameters."},
    {.match = Match::Begins,
     .text = u"Expected 'use strict' before '",
     .msgId = 2015111102,
     .warning = true,
     .prefix = kRecommendation,
     .visit = outsidelink::kStrictModeReference},
    {.match = Match::BeginsAndEnds,
     .text = u"Unexpected '",
     .ending = u"' at top level.",
     .msgId = 2015111302,
     .warning = true,
     .prefix = kNotRecommended},
    {.match = Match::BeginsAndEnds, .text = u"Undeclared '", .ending = u"'.", .msgId = 2015111900, .warning = true},
    {.match = Match::BeginsAndEnds,
     .text = u"'",
     .ending = u"' is out of scope.",
     .msgId = 2015111901,
     .warning = true},
    {.match = Match::BeginsAndEnds, .text = u"Unused '", .ending = u"'.", .msgId = 2015111902, .warning = true},
    {.match = Match::BeginsAndEnds,
     .text = u"['",
     .ending = u"'] is better written in dot notation.",
     .msgId = 2015121001,
     .warning = true,
     .prefix = kRecommendation,
     .note = u"This message highlights an unnecessarily verbose and potentially confusing piece of code, but the "
             u"code will still work."},
    {.match = Match::Begins,
     .text = u"Quotes are not needed around '",
     .msgId = 2015121002,
     .warning = true,
     .prefix = kRecommendation},
    {.match = Match::BeginsAndEnds,
     .text = u"Bad property name '",
     .ending = u"'.",
     .msgId = 2016011100,
     .warning = true},
};

// The user's options, and a fudge that makes JSLint's own texts count lines from 1 unless the
// user chose otherwise.
void addJSLintOptions(StrStoreW &text, const StrStoreW &userOptions)
{
    // The user's options come first and unchanged. Unlike for JSHint, no line template is added,
    // so the report keeps the form that JSLint gives it.
    joinWithBlank(text, userOptions);
    // Looks at the user's options alone, and the equals sign is part of what is sought. Any value
    // counts as a choice: "--fudge=false" is kept and nothing is added, while empty options lead
    // to " --fudge=true". The leading blank separates it from what the text already holds.
    if (userOptions.find(u"--fudge=", 0) < 0)
        text << u" --fudge=true";
}

} // namespace

// The counterpart of the JSHint profile, with the same fields, so code that works from a
// LinterProfile can handle either linter by its data alone. The differences that matter are
// kJSLintTimeoutText among the run flags, the use of kCommentTests, and ids of its own throughout.
// The same text can have another id under each linter: "document.write can be a form of eval." is
// 2015021200 here and 2015110201 for JSHint, so the rows can't be merged. noMessagesText and
// notShownText have separate ids too, which keeps a report without messages apart from one whose
// messages the settings hide. The report and error tags must differ from JSHint's as well, so that
// the temporary files of the two linters are told apart.
constinit const LinterProfile kJSLintProfile = {
    .label = u"[JSLint] ",
    .startedBit = enginestate::kJsLintStarted,
    .linter = ExternalCheckHost::Linter::JSLint,
    .slotFilledText = u"2017100606",
    .startCode = u"2015021000",
    .workerCode = u"2017100604",
    .importCode = u"2017100605",
    .options = &OptionSet::jsLint,
    .folder = &EnvironmentInfo::getJSLintFolder,
    .runFlags = runflag::kHidden | runflag::kWait | runflag::kJSLintTimeoutText | runflag::kExactWorkingFolder,
    .reportTag = TempFileTag::JsLintMsg,
    .errorTag = TempFileTag::JsLintMsgErr,
    .improve = optflag::kImproveJSLintMessages,
    .group = postbits::kJsLint,
    .parseErrorText = u"(JSLint message parse error) ",
    .runFailureText = u"[JSLint] An error occurred trying to run JSLint.",
    .runFailureId = 2019070518,
    .reportFailureText = u"[JSLint] An error occurred trying to run JSLint. Error: ",
    .reportFailureId = 2019070519,
    .noMessagesText = u"[JSLint] No messages.",
    .noMessagesId = 2011072601,
    .notShownText = u"[JSLint] No messages (some generated but not shown due to settings).",
    .notShownId = 2015120701,
    .addOptions = addJSLintOptions,
    .wholeTexts = kWholeTexts,
    .tests = kTests,
    .commentTests = kCommentTests,
};

} // namespace vtl
