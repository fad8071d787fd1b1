// The markup checks driven alone, through a recording host and no engine: the document character
// checks, character references in text, the DOCTYPE's flags and what they switch, the place of an
// XML declaration, comments and their hooks, and the steps at the end of an HTML document, each
// seen in what the checks post and call on their host.
#include "engine/markup/RecordingMarkupHost.h"

#include "engine/base/DocTypeFlags.h"
#include "engine/base/EngineFlags.h"
#include "engine/base/MsgPost.h"
#include "language/InterpreterW.h"
#include "messages/CatalogueEngine.h"
#include "messages/ResultClass.h"
#include "messages/generated/CatalogueNumbers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vtl::test {
namespace {

// Both flags are given because the checks are driven without an engine: no DOCTYPE has been read
// that would set them.
constexpr uint32_t kHtml5Doc = doctype::kHtml5 | doctype::kHtml;

// "id type@line:column" per finding of the post core, or "Cnumber@line:column" per catalogue
// entry, in the order posted.
std::string postedList(const RecordingMarkupHost &host)
{
    std::string out;
    for (const RecordingMarkupHost::Finding &f : host.findings) {
        std::string one;
        // The letter after the number is the type. A type that is none of the three shows as "?",
        // so it fails the comparison instead of passing for another. An entry posted by another
        // route starts with its route letter, as in "E303@2:3".
        if (f.via == 'F')
            one = std::to_string(f.number) + (f.type == findingtype::kError     ? "e"
                                              : f.type == findingtype::kWarning ? "w"
                                              : f.type == findingtype::kMessage ? "m"
                                                                                : "?");
        else
            one = std::string(1, f.via) + std::to_string(f.number);
        // Findings are joined by single spaces in posting order, for example "-1e@1:1 -1e@2:2", so
        // a change of order fails a test as well.
        out += (out.empty() ? "" : " ") + one + "@" + std::to_string(f.at.lineNum) + ":" + std::to_string(f.at.charNum);
    }
    return out;
}

TEST(MarkupCheckerAlone, DocumentCharactersArePostedOncePerLineWithTheirIdsAndPlaces)
{
    struct Case {
        const char *name;
        std::initializer_list<std::u16string_view> lines;
        uint32_t docType;
        bool above127;
        bool extraIds;
        const char *posted;
    };
    // Once per line holds for each kind of finding by itself: in the last case the same line gets
    // a warning at column 1 and an error at column 2. The first two kinds carry -1 unless extra
    // ids are on, while the replacement character has its id either way. The control character
    // goes unreported under HTML 4.01.
    const Case cases[] = {
        {"invalid HTML5 code point", {u"ok", u"abcd\u0001"}, kHtml5Doc, false, false, "-1e@2:5"},
        {"its id when extra ids are on", {u"abcd\u0001"}, kHtml5Doc, false, true, "2019070538e@1:5"},
        {"one a line however many", {u"\u0001\u0002", u"x\u0003"}, kHtml5Doc, false, false, "-1e@1:1 -1e@2:2"},
        {"control not checked outside HTML5", {u"abcd\u0001"}, doctype::kHtml401, false, false, ""},
        {"replacement character", {u"a\uFFFDb\uFFFD"}, doctype::kHtml401, false, false, "2017092100w@1:2"},
        {"above 127 off", {u"caf\u00E9"}, kHtml5Doc, false, true, ""},
        {"above 127 on", {u"caf\u00E9"}, kHtml5Doc, true, true, "2019070539w@1:4"},
        {"above 127 and invalid on one line", {u"\u00E9\u0001"}, kHtml5Doc, true, false, "-1w@1:1 -1e@1:2"},
    };
    for (const Case &c : cases) {
        // A new host per case, so that neither findings nor options carry over.
        RecordingMarkupHost host;
        host.setLines(c.lines);
        host.docTypeFlagsWord = c.docType;
        host.extraMessageIds = c.extraIds;
        host.switchOption(optflag::kCheckCodePointsOver127, c.above127);
        // One call runs all three checks: code points that are not allowed, those above 127 and
        // the replacement character.
        host.checkReplacementChars();
        EXPECT_EQ(postedList(host), c.posted) << c.name;
    }
}

TEST(MarkupCheckerAlone, DocumentCharacterTextsNameTheCharacterAndExtendedAdvice)
{
    RecordingMarkupHost host;
    // The accented letter is character 4 and, after a space, the replacement character is
    // character 6. U+FFFD is above 127 too but gets only its own finding, so the total is two.
    host.setLines({u"caf\u00E9 \uFFFD"});
    host.docTypeFlagsWord = doctype::kHtml401;
    host.switchOption(optflag::kCheckCodePointsOver127, true);
    // Even with extended messages off, the entity note of the first text stays. What goes is the
    // advice after the second, which the other host below shows.
    host.switchOption(optflag::kExtendedMessages, false);
    host.checkReplacementChars();
    ASSERT_EQ(host.findings.size(), 2u);
    EXPECT_EQ(host.findings[0].text, "Found a code point greater than 127 (U+00E9 / #233) in line 1 at character 4. "
                                     "Note: The HTML entity for this code point is \"&eacute;\".");
    EXPECT_EQ(host.findings[1].text,
              "Found a Unicode replacement character (U+FFFD / #65533) in line 1 at character 6.");

    RecordingMarkupHost extended;
    extended.setLines({u"\uFFFD"});
    extended.docTypeFlagsWord = doctype::kHtml401;
    extended.switchOption(optflag::kExtendedMessages, true);
    extended.checkReplacementChars();
    ASSERT_EQ(extended.findings.size(), 1u);
    EXPECT_EQ(extended.findings[0].text,
              "Found a Unicode replacement character (U+FFFD / #65533) in line 1 at character 1. You may want to "
              "remove or replace these characters. Note that there may be more on this line (only the first "
              "replacement character generates this message).");
}

class MarkupCheckerReferences : public ::testing::Test {
protected:
    RecordingMarkupHost host;

    // Numeric references in hexadecimal are let through, those to control code points are not.
    // Single tests change these options and rely on this start.
    void SetUp() override
    {
        host.docKind = dockind::kHtml;
        host.docTypeFlagsWord = kHtml5Doc;
        host.switchOption(optflag::kHexadecimalReferences, true);
        host.switchOption(optflag::kControlReferences, false);
        host.switchOption(optflag::kAllNumericReferences, false);
    }

    // Checks the reference at the first '&' of text, which stands in line 2; where the scan goes
    // on, as an offset.
    long check(std::u16string_view text)
    {
        // A copy is kept because the caller's view need not end in a null character, and the
        // pointers handed to the check must stay good until the offset is taken.
        text_ = std::u16string(text);
        host.document.clear(0);
        host.setLines({u"<p>", text_});
        host.readToLine(2);
        const char16_t *line = text_.c_str();
        // The text must contain an '&', since the position found is added to the pointer
        // unchecked.
        return host.checkCharReferenceInText(line, line + text_.find(u'&')) - line;
    }

private:
    std::u16string text_;
};

TEST_F(MarkupCheckerReferences, EachReferenceGetsItsFindingsInOrderAndTheScanGoesOnAfterIt)
{
    struct Case {
        const char *name;
        std::u16string_view text;
        long next;
        const char *calls;
        int32_t column;
        int32_t length;
    };
    // A reference that is accepted, even with a note, gives the index of its semicolon: 6 in "x
    // &amp; y". One that is refused gives the index of its own ampersand: 2 in "x &bogus; y". The
    // column is that index of the ampersand plus one, and the length takes in both the ampersand
    // and the semicolon, 7 for "&bogus;".
    const Case cases[] = {
        {"known name", u"x &amp; y", 6, "", 0, 0},
        {"name of another case", u"x &Amp; y", 2, "E 303", 3, 5},
        {"unknown name", u"x &bogus; y", 2, "F -1", 3, 7},
        {"new HTML5 name", u"&AMP;", 4, "F 2018102503", 1, 5},
        {"hexadecimal reference", u"&#x41;", 5, "F 2003031000", 1, 6},
        {"control code point", u"a&#150;", 1, "F 2002102500", 2, 6},
        // The advice on a C0 control gives its own id.
        {"not allowed code point", u"&#1;", 0, "F 2018031301", 1, 4},
    };
    for (const Case &c : cases) {
        host.calls.clear();
        host.findings.clear();
        // Some notes are counted in these variables and stop at a limit, so a count left from one
        // case could silence a later one.
        host.variables.clear();
        EXPECT_EQ(check(c.text), c.next) << c.name;
        EXPECT_EQ(host.callList(), c.calls) << c.name;
        // The first case posts nothing and so has no place to check.
        if (!host.findings.empty()) {
            EXPECT_EQ(host.findings[0].at.lineNum, 2) << c.name;
            EXPECT_EQ(host.findings[0].at.charNum, c.column) << c.name;
            EXPECT_EQ(host.findings[0].at.charLength, c.length) << c.name;
        }
    }
}

TEST_F(MarkupCheckerReferences, CaseMismatchNamesTheNameAndItsSuggestion)
{
    check(u"&Amp;");
    ASSERT_EQ(host.findings.size(), 1u);
    EXPECT_EQ(host.findings[0].number, errnum::kCaseInsensitiveEntityMatchFoundBut);
    // The name alone, without the ampersand and the semicolon.
    EXPECT_EQ(host.findings[0].text, "Amp");
    // The first of the HTML5 names that match ignoring case.
    EXPECT_EQ(host.findings[0].str2, "AMP");
}

TEST_F(MarkupCheckerReferences, AnAmpersandBeforeASpaceStandsForItselfInHtml5Only)
{
    struct Case {
        const char *name;
        uint32_t docType;
        bool strict;
        const char *calls;
    };
    // Only HTML5 without the strict option lets the ampersand pass. Otherwise two things are
    // posted for the one ampersand: the finding and, after it, entry 207 by another route.
    const Case cases[] = {
        {"HTML5", kHtml5Doc, false, ""},
        {"HTML5 with strict ampersands", kHtml5Doc, true, "F 2014011400, P 207"},
        {"HTML 4.01", doctype::kHtml401, false, "F 2014011400, P 207"},
    };
    for (const Case &c : cases) {
        host.calls.clear();
        host.docTypeFlagsWord = c.docType;
        host.switchOption(optflag::kStrictAmpersands, c.strict);
        host.findings.clear();
        // Index 2 is the ampersand itself, so where the scan goes on does not depend on whether
        // something was posted.
        EXPECT_EQ(check(u"a & b"), 2) << c.name;
        EXPECT_EQ(host.callList(), c.calls) << c.name;
        if (!host.findings.empty()) {
            EXPECT_EQ(host.findings[0].at.lineNum, 2) << c.name;
            EXPECT_EQ(host.findings[0].at.charNum, 3) << c.name;
            EXPECT_EQ(host.findings[0].at.charLength, 1) << c.name;
            // Searching backwards from position 0 can match only at the start, so this tests the
            // beginning of the text and leaves the advice after it open.
            EXPECT_EQ(host.findings[0].text.rfind("\"&\" is an invalid character reference.", 0), 0u) << c.name;
        }
    }
}

TEST_F(MarkupCheckerReferences, OptionsReadThroughTheHostAcceptOrRefuseNumericForms)
{
    // Turns round what SetUp() chose: the same "&#150;" is reported in the table above.
    host.switchOption(optflag::kControlReferences, true);
    check(u"&#150;");
    EXPECT_EQ(host.callList(), "") << "control references allowed";

    host.switchOption(optflag::kHexadecimalReferences, false);
    check(u"&#x41;");
    // The count of one also needs the first check to have posted nothing, because the findings are
    // not cleared in between.
    ASSERT_EQ(host.findings.size(), 1u) << "hexadecimal references refused";
    // With the option on, "&#x41;" gets a note and is accepted; with it off, the same text is an
    // error.
    EXPECT_EQ(host.findings[0].type, findingtype::kError);
    EXPECT_EQ(host.findings[0].text.rfind("\"&#x41;\" is an invalid character reference.", 0), 0u)
        << host.findings[0].text;
}

TEST_F(MarkupCheckerReferences, NotesCountedInTheHostsVariablesStopAtTheirLimit)
{
    // The hexadecimal note once, the apostrophe warning once, the new-name note three times.
    for (int i = 0; i < 2; ++i) {
        // The host is not cleared between the calls, so the counts build up: of two hexadecimal
        // references and two apostrophes one note each remains, and of four "&AMP;" three.
        check(u"&#x41;");
        check(u"&apos;");
    }
    for (int i = 0; i < 4; ++i)
        check(u"&AMP;");
    EXPECT_EQ(host.callList(), "F 2003031000, F 2009040700, F 2018102503, F 2018102503, F 2018102503");
    // The count is kept in a variable of the host, which is how it lasts from one call to the
    // next.
    ASSERT_NE(host.findVariable(u"newHTML5charrefusedmsg"), nullptr);

    // Without the gate the new name is a plain message, and in a standards check of a document
    // older than HTML5 an error.
    RecordingMarkupHost plain;
    plain.docKind = dockind::kHtml;
    plain.docTypeFlagsWord = kHtml5Doc;
    // Set for both calls below, so the limits tested above play no part in them.
    plain.checkNumberClear = false;
    std::u16string amp(u"&AMP;");
    plain.setLines({u"<p>", amp});
    plain.readToLine(2);
    plain.checkCharReferenceInText(amp.c_str(), amp.c_str());
    // The flags change between two checks of the same reference, so the second finding at the same
    // place differs by the document type and the standards check alone.
    plain.docTypeFlagsWord = doctype::kHtml401;
    plain.engineFlags = CatalogueEngine::kStandardsCompliantCheck;
    plain.checkCharReferenceInText(amp.c_str(), amp.c_str());
    EXPECT_EQ(postedList(plain), "2011101200m@2:1 2011101201e@2:1");
}

TEST(MarkupCheckerAlone, DoctypeSetsTheFlagsAndTellsTheHostWhatTheySwitch)
{
    struct Case {
        const char *name;
        const char16_t *doctype;
        // Goes into the doctypeHtml5 setting: 0 leaves HTML5 as it is, 2 takes it as XHTML5 and 3
        // as polyglot.
        uint32_t html5As;
        const char16_t *mediaType;
        // Flags that must be set. Others may be set too, since the test masks with this value.
        uint32_t flagsHeld;
        const char *calls;
        bool xml;
    };
    // Put together from the option constants, so the expected text follows if a group or mask
    // changes. Polyglot turns the first option on and the other two off.
    const std::string polyglotOptions = "option " + std::to_string(optflag::kReferencesInValues.group) + "/" +
                                        std::to_string(optflag::kReferencesInValues.mask) + " on, option " +
                                        std::to_string(optflag::kIgnoreTagsWithColons.group) + "/" +
                                        std::to_string(optflag::kIgnoreTagsWithColons.mask) + " off, option " +
                                        std::to_string(optflag::kMultiLineQuotes.group) + "/" +
                                        std::to_string(optflag::kMultiLineQuotes.mask) + " off";
    const std::string polyglot = "event onDocTypeFlagsChange, polyglot on, " + polyglotOptions + ", xhtml on";
    // The media type beats the setting: application/xhtml+xml turns XHTML on although the setting
    // is 0, and text/html turns it off although the setting is 2. Without a media type the DOCTYPE
    // and the setting decide. In each case the event comes before the host is told about XHTML.
    const Case cases[] = {
        {"HTML5", u"!DOCTYPE html", 0, nullptr, doctype::kHtml5, "event onDocTypeFlagsChange, xhtml off", false},
        {"HTML 4.01 Strict", u"!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\"", 0, nullptr,
         doctype::kHtml401 | doctype::kHtml40, "event onDocTypeFlagsChange, xhtml off", false},
        {"XHTML 1.0", u"!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\"", 0, nullptr,
         doctype::kXhtml | doctype::kXhtml10 | doctype::kStrict, "event onDocTypeFlagsChange, xhtml on", true},
        {"HTML5 as XHTML5", u"!DOCTYPE html", 2, nullptr, doctype::kHtml5, "event onDocTypeFlagsChange, xhtml on",
         true},
        {"HTML5 served as XML", u"!DOCTYPE html", 0, u"application/xhtml+xml", doctype::kHtml5,
         "event onDocTypeFlagsChange, xhtml on", true},
        {"HTML5 served as HTML, as XHTML5", u"!DOCTYPE html", 2, u"text/html", doctype::kHtml5,
         "event onDocTypeFlagsChange, xhtml off", false},
        {"HTML5 as polyglot", u"!DOCTYPE html", 3, nullptr, doctype::kHtml5, polyglot.c_str(), true},
    };
    for (const Case &c : cases) {
        RecordingMarkupHost host;
        host.options.validator.doctypeHtml5 = c.html5As;
        if (c.mediaType)
            host.setStringVariable(u"httpheadermimetype", c.mediaType);
        // Everything that steers the result, the setting and the media type, has to be in place
        // before this call.
        host.identifyDocType(StrStoreW(c.doctype));
        EXPECT_EQ(host.docTypeFlagsWord & c.flagsHeld, c.flagsHeld) << c.name;
        EXPECT_EQ(host.callList(), c.calls) << c.name;
        // Agrees with the "xhtml on" or "xhtml off" at the end of the calls; the host's mode and
        // the tokenizer's below must not drift apart.
        EXPECT_EQ(host.xmlMode, c.xml) << c.name;
        // The tokenizer scans by what the DOCTYPE said.
        EXPECT_EQ(host.htmlTokenizer().scanMode().docTypeFlags, host.docTypeFlagsWord) << c.name;
        EXPECT_EQ(host.htmlTokenizer().scanMode().xmlMode, c.xml) << c.name;
    }
}

TEST(MarkupCheckerAlone, DoctypeEventFiresOnChangeOnlyAndPolyglotOptionsOnce)
{
    RecordingMarkupHost host;
    host.options.validator.doctypeHtml5 = 3;
    host.identifyDocType(StrStoreW(u"!DOCTYPE html"));
    // Drops the calls of the first DOCTYPE, which include the event and the three options, so that
    // only those of the second are compared.
    host.calls.clear();
    host.identifyDocType(StrStoreW(u"!DOCTYPE html"));
    // The flags are the same as before, so there is no event and the options are not switched
    // again. The polyglot and XHTML states are still told each time.
    EXPECT_EQ(host.callList(), "polyglot on, xhtml on");

    // The event may change the flags; an AMP document is HTML5 as well.
    RecordingMarkupHost amp;
    // The function changes the flags while the DOCTYPE is being handled, so what follows the event
    // must read them again instead of using an earlier copy.
    amp.userFunctions[u"onDocTypeFlagsChange"] = [&amp] { amp.docTypeFlagsWord |= doctype::kAmp; };
    amp.identifyDocType(StrStoreW(u"!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\""));
    EXPECT_TRUE(amp.docTypeFlagsWord & doctype::kAmp);
    // The DOCTYPE itself says HTML 4.01, so this flag can come only from the AMP flag set in the
    // event.
    EXPECT_TRUE(amp.docTypeFlagsWord & doctype::kHtml5);
    EXPECT_TRUE(amp.html5Family);

    // A job without an interpreter gets no event.
    RecordingMarkupHost bare;
    bare.withInterpreter = false;
    bare.identifyDocType(StrStoreW(u"!DOCTYPE html"));
    // Only the event is left out. The host still learns about XHTML, because that does not depend
    // on the programs.
    EXPECT_EQ(bare.callList(), "xhtml off");
}

TEST(MarkupCheckerAlone, DocumentEndRunsItsStepsInOrderAndSummarisesHowItEnded)
{
    // These three follow each other in every case, also when the message limit is reached, so they
    // are written once.
    const std::string reports = "reportMisspelledWords, reportRepeatedWords, reportKeywordDensity";
    struct Case {
        const char *name;
        // Changes the host after the common options are set and before the document ends.
        std::function<void(RecordingMarkupHost &)> set;
        std::string calls;
    };
    // The summary gets 3 when the document ran to its end and 2 when it was cut short, by the
    // limit or by a stop in the ending event. In both of those the end-of-document checkers are
    // not started. What the document's own text gives rise to, such as open raw text or a high
    // character, is posted ahead of the reports.
    const Case cases[] = {
        {"plain", [](RecordingMarkupHost &) {}, reports + ", startEndOfDocumentCheckers, printValidationSummary 3"},
        {"style sheets in HTML", [](RecordingMarkupHost &h) { h.switchOption(optflag::kCssInHtml, true); },
         "checkParsedStyles, " + reports + ", startEndOfDocumentCheckers, printValidationSummary 3"},
        {"message limit", [](RecordingMarkupHost &h) { h.limitReached = true; },
         reports + ", printValidationSummary 2"},
        {"ending event", [](RecordingMarkupHost &h) { h.userFunctions[u"onEndingValidation"] = [] {}; },
         reports + ", event onEndingValidation, startEndOfDocumentCheckers, printValidationSummary 3"},
        {"ending event stops",
         [](RecordingMarkupHost &h) {
             // The stop comes from inside the event, after the reports have run, so it can hold
             // back only the checkers.
             h.userFunctions[u"onEndingValidation"] = [&h] { h.setEngineStateBits(enginestate::kStop); };
         },
         reports + ", event onEndingValidation, printValidationSummary 2"},
        {"open raw text",
         [](RecordingMarkupHost &h) {
             h.inRawText = true;
             h.rawTextEndName = StrStoreW(u"script");
         },
         "E " + std::to_string(errnum::kReachedEndDocumentBeforeFindingEnd) + ", " + reports +
             ", startEndOfDocumentCheckers, printValidationSummary 3"},
        {"replacement check job",
         [](RecordingMarkupHost &h) {
             // The line holds nothing but U+FFFD, and although the high ASCII check is on as well,
             // it is reported once, as a replacement character.
             h.setLines({u"\uFFFD"});
             h.jobFlagsWord = VTL_JF_FLAGS;
             h.jobFlagsBits = VTL_JOB_REPLACEMENT_CHAR_CHECK;
             h.switchOption(optflag::kCheckHighAscii, true);
         },
         "F 2017092100, " + reports + ", startEndOfDocumentCheckers, printValidationSummary 3"},
        {"high ASCII",
         [](RecordingMarkupHost &h) {
             h.setLines({u"ok", u"caf\u00E9"});
             h.switchOption(optflag::kCheckHighAscii, true);
         },
         "F -1, " + reports + ", startEndOfDocumentCheckers, printValidationSummary 3"},
    };
    for (const Case &c : cases) {
        RecordingMarkupHost host;
        // Switched off before the case makes its changes, so a case turns on just what it is
        // about. In the other order these calls would undo it.
        host.switchOption(optflag::kCssInHtml, false);
        host.switchOption(optflag::kCheckHighAscii, false);
        host.switchOption(optflag::kCheck128To159, false);
        c.set(host);
        host.endHtmlDocument();
        EXPECT_EQ(host.callList(), c.calls) << c.name;
    }
}

TEST(MarkupCheckerAlone, DocumentEndTellsThePlaceOfWhatIsLeftOpenAndTheProgramsWhereTheyRun)
{
    RecordingMarkupHost host;
    host.switchOption(optflag::kCheckHighAscii, true);
    host.setLines({u"ok", u"caf\u00E9"});
    host.inRawText = true;
    host.rawTextEndName = StrStoreW(u"style");
    host.rawTextStartLine = 7;
    // Starts at a value that would show if the event never ran. The function reads the type while
    // it runs, because the value is of interest only then.
    int32_t programType = -1;
    host.userFunctions[u"onEndingValidation"] = [&] { programType = host.interpreter.programType; };
    host.endHtmlDocument();
    EXPECT_EQ(programType, progtype::kEndOfValidation);
    // Two checks found something: the high character first, then the raw text left open. The
    // checks below rely on that order.
    ASSERT_EQ(host.findings.size(), 2u);
    EXPECT_EQ(host.findings[0].via, 'F');
    EXPECT_EQ(host.findings[0].type, findingtype::kWarning);
    EXPECT_EQ(host.findings[0].at.lineNum, 2);
    EXPECT_EQ(host.findings[0].at.charNum, 4);
    EXPECT_EQ(host.findings[0].text.rfind("At least one high ASCII character (#233) was found in this line.", 0), 0u)
        << host.findings[0].text;
    EXPECT_EQ(host.findings[1].number, errnum::kReachedEndDocumentBeforeFindingEnd);
    EXPECT_EQ(host.findings[1].text, "style");
    EXPECT_EQ(host.findings[1].int1, 7);
}

TEST(MarkupCheckerAlone, XmlDeclarationPlaceIsJudgedByTheHostsCounters)
{
    struct Case {
        const char *name;
        int32_t doctypes;
        int32_t earlierDeclarations;
        const char *calls;
        int32_t repeated;
    };
    const std::string misplaced = "E " + std::to_string(errnum::kFoundMisplacedXmlDeclarationXmlXml);
    // A declaration is misplaced after a DOCTYPE or after another declaration. The last value
    // tells the two apart: 0 for the DOCTYPE and 1 for a second declaration.
    const Case cases[] = {
        {"first", 0, 0, "", 0},
        {"after a DOCTYPE", 1, 0, misplaced.c_str(), 0},
        {"second", 0, 1, misplaced.c_str(), 1},
    };
    for (const Case &c : cases) {
        RecordingMarkupHost host;
        // Both counters are set by hand, as if the earlier markup had been read, since the place
        // is judged by them and not by the line or column.
        host.counters[ResultClass::kDoctypes] = c.doctypes;
        host.counters[ResultClass::kXmlDeclarations] = c.earlierDeclarations;
        host.setMarkup(u"?xml version=\"1.0\"?");
        host.processXmlDeclaration();
        EXPECT_EQ(host.callList(), c.calls) << c.name;
        if (!host.findings.empty()) {
            EXPECT_EQ(host.findings[0].int1, c.repeated) << c.name;
        }
        // A misplaced declaration is counted as well, so a third one would again find an earlier
        // one.
        EXPECT_EQ(host.counters[ResultClass::kXmlDeclarations], c.earlierDeclarations + 1) << c.name;
        // From now on the tokenizer reads the document as one that declared XML.
        EXPECT_TRUE(host.htmlTokenizer().scanMode().xmlDeclared) << c.name;
    }
}

TEST(MarkupCheckerAlone, CommentsAreSpelledCountedAndHandedToTheirHooksInOrder)
{
    const std::string badForm = "E " + std::to_string(errnum::kCommentsMustBeginEnd);
    struct Case {
        const char *name;
        std::u16string_view comment;
        bool strict;
        bool vtlHook;
        bool commentHook;
        std::string calls;
    };
    // A malformed comment is an error only under the strict option and is spell-checked all the
    // same. The VTL hook runs just for comments that start with VTL, and before the general one
    // when both exist.
    const Case cases[] = {
        {"plain", u"!-- note --", false, false, false, "spell 4"},
        {"bad form, strict", u"!- note -", true, false, false, badForm + ", spell 4"},
        {"bad form, not strict", u"!- note -", false, false, false, "spell 4"},
        {"good form, strict", u"!-- note --", true, false, false, "spell 4"},
        {"VTL comment", u"!--VTL note --", false, true, false, "spell 4, run onCommentHTML_VTL"},
        {"VTL hook on another comment", u"!-- note --", false, true, false, "spell 4"},
        {"both hooks", u"!--VTL note --", false, true, true, "spell 4, run onCommentHTML_VTL, run onCommentHTML"},
    };
    for (const Case &c : cases) {
        RecordingMarkupHost host;
        host.switchOption(optflag::kStrictComments, c.strict);
        int32_t programType = -1;
        if (c.vtlHook)
            host.userFunctions[u"onCommentHTML_VTL"] = [&] { programType = host.interpreter.programType; };
        // Unlike the VTL hook, which is found without help from the test, this one also needs its
        // index filled in before the comment is processed.
        if (c.commentHook) {
            host.userFunctions[u"onCommentHTML"] = [] {};
            // The loop looks this hook up once a document.
            host.hookComment.index = host.findUserFunction(host.hookComment.name);
        }
        host.setMarkup(c.comment);
        host.processComment();
        EXPECT_EQ(host.callList(), c.calls) << c.name;
        EXPECT_EQ(host.counters[ResultClass::kHtmlComments], 1) << c.name;
        ASSERT_EQ(host.spelledTexts.size(), 1u) << c.name;
        // The spelling check gets the whole markup, with "!--" and "--" still in it.
        EXPECT_EQ(host.spelledTexts[0], u8(c.comment)) << c.name;
        // A hook reads the comment and runs as a comment program.
        const StrStoreW *seen = host.variableText(u"commentstring");
        // The variable is set only when a hook is about to run. A VTL hook that is present but
        // does not match the comment must leave it unset, which is the other branch.
        if (c.vtlHook && c.calls.find("run") != std::string::npos) {
            EXPECT_EQ(programType, progtype::kComment) << c.name;
            ASSERT_NE(seen, nullptr) << c.name;
            EXPECT_EQ(u8(*seen), u8(c.comment)) << c.name;
        } else {
            EXPECT_EQ(seen, nullptr) << c.name;
        }
    }
}

TEST(MarkupCheckerAlone, AConditionalCommentEndWithNoneOpenIsAnError)
{
    RecordingMarkupHost host;
    // No comment is counted as open here, so the end tag has no partner.
    host.conditionalCommentCount = 1;
    host.setMarkup(u"!--<![endif]-->", 3, 5);
    host.processComment();
    EXPECT_EQ(host.callList(), "spell 4, F 2014020300");
    ASSERT_EQ(host.findings.size(), 1u);
    EXPECT_EQ(host.findings[0].type, findingtype::kError);
    EXPECT_EQ(host.findings[0].category, 9);
    // At "<![endif]", three characters into the comment.
    EXPECT_EQ(host.findings[0].at.lineNum, 3);
    // Column 5 plus the three characters of "!--" gives 8, and "<![endif]" is nine characters
    // long.
    EXPECT_EQ(host.findings[0].at.charNum, 8);
    EXPECT_EQ(host.findings[0].at.charLength, 9);

    // An open one is closed by it.
    RecordingMarkupHost open;
    open.conditionalCommentCount = 1;
    // The only difference that matters to the first host is one open conditional comment. The end
    // brings the count back to 0 and nothing is posted.
    open.openConditionalComments = 1;
    open.setMarkup(u"!--<![endif]-->");
    open.processComment();
    EXPECT_EQ(open.callList(), "spell 4");
    EXPECT_EQ(open.openConditionalComments, 0);
}

} // namespace
} // namespace vtl::test
