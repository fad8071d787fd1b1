// JSHint: its command line and the messages of it that the engine knows.
#include "core/CharClass.h"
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

// Ends in a blank so that a message text can follow it directly.
constexpr std::u16string_view kRecommendation = u"Recommendation: ";

// Rows for JSHint texts that never vary. The match is on the whole text, so the closing full stop
// or question mark is part of the key. Where length is given it is the size of the code the
// message is about: 1 for the semicolon, 14 for "document.write". C++ requires the named fields to
// stay in the order in which the row type declares them.
constexpr LinterRewriteRow kWholeTexts[] = {
    {.match = Match::Whole, .text = u"Unnecessary semicolon.", .msgId = 2016011200, .warning = true, .length = 1},
    {.match = Match::Whole, .text = u"Bad line breaking before '+'.", .msgId = 2015122204, .warning = true},
    {.match = Match::Whole,
     .text = u"Forgotten 'debugger' statement?",
     .msgId = 2016010700,
     .warning = true,
     .note = u"Note: You can disable this message with /*jshint -W087 */."},
    {.match = Match::Whole,
     .text = u"Use '===' to compare with 'null'.",
     .msgId = 2015122201,
     .warning = true,
     .prefix = kRecommendation},
    {.match = Match::Whole,
     .text = u"Use '!==' to compare with 'null'.",
     .msgId = 2015122202,
     .warning = true,
     .prefix = kRecommendation},
    {.match = Match::Whole, .text = u"Do not use String as a constructor.", .msgId = 2015122207, .warning = true},
    {.match = Match::Whole, .text = u"Do not use Number as a constructor.", .msgId = 2015122208, .warning = true},
    {.match = Match::Whole, .text = u"Do not use Boolean as a constructor.", .msgId = 2015122206, .warning = true},
    {.match = Match::Whole,
     .text = u"document.write can be a form of eval.",
     .msgId = 2015110201,
     .warning = true,
     .visit = outsidelink::kDocumentWriteHelp,
     .length = 14},
    {.match = Match::Whole,
     .text = u"The object literal notation {} is preferable.",
     .msgId = 2015111105,
     .warning = true,
     .prefix = kRecommendation},
    {.match = Match::Whole,
     .text = u"Expected a conditional expression and instead saw an assignment.",
     .msgId = 2015122205,
     .warning = true},
};

// Rows for texts that carry a name from the script, so only the fixed parts are compared. "unused
// variable: total" fits the first row by its beginning. "['name'] is better written in dot
// notation." needs both its beginning and its ending to fit the last, since "['" alone says too
// little.
constexpr LinterRewriteRow kTests[] = {
    {.match = Match::Begins, .text = u"unused variable: ", .msgId = 2015103000, .warning = true},
    {.match = Match::Begins, .text = u"implied global: ", .msgId = 2015110200, .warning = true},
    {.match = Match::Begins,
     .text = u"Redefinition of '",
     .msgId = 2015111101,
     .warning = true,
     .note = u"This is a variable declaration with an identifier that is the same as that of a built-in native "
             u"object and, as such, is a potentially dangerous piece of code."},
    {.match = Match::BeginsAndEnds,
     .text = u"['",
     .ending = u"'] is better written in dot notation.",
     .msgId = 2015121000,
     .warning = true,
     .prefix = kRecommendation,
     .note = u"This message highlights an unnecessarily verbose and potentially confusing piece of code, but the "
             u"code will still work."},
};

// The newest ECMAScript edition the bundled JSHint knows. Without an edition JSHint reads ES5 and
// refuses "const", arrow functions and the rest of today's scripts.
constexpr std::u16string_view kNewestEdition = u"--esversion=11";

// The line template the report is read with, the user's options, the indent that keeps a tab
// one character wide (the document's character numbers), and the newest edition unless the
// options choose one.
void addJSHintOptions(StrStoreW &text, const StrStoreW &userOptions)
{
    text << u" --format=\"error, line {l}, char {c}:{m}\"";
    joinWithBlank(text, userOptions);
    // Tests the joined text, so it must come after the user's options are added: an "--indent" of
    // the user's then keeps this default out.
    if (!cc::containsNoCase(text.view(), u"--indent"))
        joinWithBlank(text, StrStoreW(u"--indent=1"));
    // The edition is looked for in the user's options alone, ignoring case. Any one of the four
    // names is enough to hold the default back: "--es5" stays as it is, while "--undef" on its own
    // gains "--esversion=11".
    const std::u16string_view options = userOptions.view();
    if (!cc::containsNoCase(options, u"--esversion") && !cc::containsNoCase(options, u"--esnext") &&
        !cc::containsNoCase(options, u"--es3") && !cc::containsNoCase(options, u"--es5"))
        joinWithBlank(text, StrStoreW(kNewestEdition));
}

} // namespace

// The one name here outside the unnamed namespace, and so the way in to the tables and
// addJSHintOptions above. It holds only data and pointers, and constinit makes the compiler refuse
// an initializer that would have to run at startup, so other static objects may use it at any
// time. The message ids differ from those of the JSLint profile, even where the two texts differ
// only in the linter's name. commentTests is empty, as there are no such rows for JSHint.
constinit const LinterProfile kJSHintProfile = {
    .label = u"[JSHint] ",
    .startedBit = enginestate::kJsHintStarted,
    .linter = ExternalCheckHost::Linter::JSHint,
    .slotFilledText = u"2017100601",
    .startCode = u"2015091100",
    .workerCode = u"2017100602",
    .importCode = u"2017100603",
    .options = &OptionSet::jsHint,
    .folder = &EnvironmentInfo::getJSHintFolder,
    .runFlags = runflag::kHidden | runflag::kWait | runflag::kExactWorkingFolder,
    .reportTag = TempFileTag::JsHintMsg,
    .errorTag = TempFileTag::JsHintMsgErr,
    .improve = optflag::kImproveJSHintMessages,
    .group = postbits::kJsHint,
    .parseErrorText = u"(JSHint message parse error) ",
    .runFailureText = u"[JSHint] An error occurred trying to run JSHint.",
    .runFailureId = 2019070514,
    .reportFailureText = u"[JSHint] An error occurred trying to run JSHint. Error: ",
    .reportFailureId = 2019070515,
    .noMessagesText = u"[JSHint] No messages.",
    .noMessagesId = 2015091101,
    .notShownText = u"[JSHint] No messages (some generated but not shown due to settings).",
    .notShownId = 2015120702,
    .addOptions = addJSHintOptions,
    .wholeTexts = kWholeTexts,
    .tests = kTests,
    .commentTests = {},
};

} // namespace vtl
