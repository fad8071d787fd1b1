// The built-in default programs that a configuration can install from its load events: the
// value program of five attribute values, the DOCTYPE, XML-declaration, comment and
// nested-element programs, the recognised DOCTYPE declarations and the descriptions of the
// numbered program flags.
#include "config/CfgStore.h"

#include <iterator>

namespace vtl {

namespace {

// Attribute values, by id, that installValuePrograms gives the one text of kValueProgram. Each id
// is handled by itself, so their order here does not matter; an id added to the array gets the
// same text and shares the same message counter.
constexpr int32_t kValueProgramIds[] = {42, 44, 128, 127, 40};

// The count goes up before flag 5 is tested, and the message needs a count of exactly 1. While the
// variable keeps its value between runs, the five values share one message: "absmiddle" first
// makes the count 1 and reports, "texttop" after it makes 2 and stays silent. A first use with
// flag 5 off also uses up the count, so setting the flag later brings no message. Adjacent
// literals are joined into one string, so a line of the program ends only where a \n is written.
constexpr const char16_t *kValueProgram =
    u"$absmiddletypevalueusedmessage++;\n"
    u"if (isFlagSet(5) && ($absmiddletypevalueusedmessage==1)) {\n"
    u"  MessageEx(5,2002071604,MSG_MESSAGE,5,'[5] The \"absbottom\", \"absmiddle\", \"textbottom\", \"textmiddle\", "
    u"and \"texttop\" attribute values are not HTML 4.01 attribute values and may not be supported by standards "
    u"compliant browsers. However, Internet Explorer, Netscape, and other browsers may support this value.',"
    u"getAttValueLocation(getValueInt(21)));\n"
    u"}\n";

// Steps run in text order and lean on variables. $doctypecount goes up first, whatever follows;
// getProgramSource falls back to that same increment when the text of kind 0 is blank, so the
// count is kept either way. $xmldeclarationcount is raised by kXmlDeclarationProgram, which must
// have run earlier for the checks on a preceding declaration to fire; isSet covers a document
// without one. The mask 14336 is 2048+4096+8192, so a document with bit 2048 can get both the
// outdated-version warning and the HTML 3.2 one. $activecatflags must be set before
// updateActiveCats() is called.
constexpr const char16_t *kDoctypeProgram =
    u"$doctypecount++;\n"
    u"if (isFlagSet(65)) {\n"
    u"  $doctypemsg=getValueString(8);\n"
    u"  if (hasValue('doctypemsg')) {\n"
    u"    $msg='[65] '+$doctypemsg;\n"
    u"    if (isSet($doctypemessageappend)) {\n"
    u"      $msg=$msg+$doctypemessageappend;\n"
    u"    }\n"
    u"    Message(1,MSG_WARNING,$msg,getLocation(2,0));\n"
    u"  }\n"
    u"}\n"
    u"if (isSet($xmldeclarationcount)) {\n"
    u"  if ($xmldeclarationcount!=0) {\n"
    u"    if (isPolyglotTypeDoc) {\n"
    u"      MessageEx(13,2012070401,MSG_ERROR,'Polyglot documents must not use XML declarations, but an XML "
    u"declaration was used before this DOCTYPE.',getLocation(2,0));\n"
    u"    } else {\n"
    u"      if ((DoctypeFlags&256) && (!isXHTMLTypeDoc) && (!isHTML5OrHigherTypeDoc)) {\n"
    u"        Message(1,MSG_ERROR,'An XML declaration was used. Therefore, this document must be an XML type "
    u"document, such as an XHTML document. An HTML document like that specified by this DOCTYPE, is not an XML "
    u"type document. Consider removing the XML declaration or using an XHTML DOCTYPE.',getLocation(2,0));\n"
    u"      }\n"
    u"    }\n"
    u"  }\n"
    u"}\n"
    u"if ((getValueInt(26)!=0) && (DoctypeFlags&14336)) {\n"
    u"  MessageEx(21,2003012705,MSG_WARNING,4,\"This document's DOCTYPE indicates that it's written in an old "
    u"version of HTML. For accessibility reasons and other reasons, this document should be updated to HTML 4.01 or "
    u"HTML5. Versions of HTML prior to 4.0 are considered outdated and do not provide important accessibility "
    u"features.\",getLocation(2,0));\n"
    u"}\n"
    u"if ((DoctypeFlags&2048) && (getStringStartIndex(getValueString(3),'3.2 Final')<0)) {\n"
    u"  MessageEx(13,2004102700,MSG_WARNING,'Consider updating this HTML 3.2 document to HTML 4.01 or HTML5. If you "
    u"do not want to do this, then we recommend updating the DOCTYPE to <!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 "
    u"Final//EN\"> because that is what is referenced in the HTML 3.2 Reference Specification and recognized by "
    u"Vantrel.',getLocation(2,0));\n"
    u"}\n"
    u"if (DoctypeFlags&524288) {\n"
    u"  MessageEx(13,2014012800,MSG_MESSAGE,'Note that this DOCTYPE (with \"about:legacy-compat\") is not intended "
    u"for dealing with any compatibility issues with legacy browsers. It is meant only for legacy authoring tools. "
    u"Do not use it unless necessary.',getLocation(2,0));\n"
    u"}\n"
    u"if (isHTML5TypeDoc) {\n"
    u"  $html5statusmessage++;\n"
    u"  if (isFlagSet(127)) {\n"
    u"    $appendmsg='';\n"
    u"    $activecatflags=6;\n"
    u"    updateActiveCats();\n"
    u"  } else {\n"
    u"    $appendmsg='Proprietary extensions will NOT be disabled (because flag 127 is NOT set). ';\n"
    u"  }\n"
    u"  MessageEx(5,2009091800,MSG_MESSAGE,25,'An HTML5 DOCTYPE was found. '+$appendmsg+getValueString(41),"
    u"getLocation(2,0));\n"
    u"}\n"
    u"if (isPolyglotTypeDoc && (getValueString(3)!=='!DOCTYPE html')) {\n"
    u"  $doctype=getValueString(3);\n"
    u"  if ($doctype=='!DOCTYPE html') {\n"
    u"    MessageEx(13,2012070402,MSG_ERROR,'Polyglot document DOCTYPES are case-sensitive. Use <!DOCTYPE html> "
    u"instead.',getLocation(2,0));\n"
    u"  }\n"
    u"}\n";

// Keep the name $xmldeclarationcount and its increment: kDoctypeProgram reads it to tell that a
// declaration came before the DOCTYPE, and getProgramSource uses the same increment as its
// fallback for kind 1. The count is raised before the message, so it does not depend on whether
// the message is shown. No program flag is tested in this text.
constexpr const char16_t *kXmlDeclarationProgram =
    u"$xmldeclarationcount++;\n"
    u"MessageEx(5,2002071605,MSG_MESSAGE,5,'[88] Using an XML declaration, although \"strongly encouraged\" by the "
    u"XHTML recommendation, is not required in most cases. The XML declaration may cause problems, like causing "
    u"Internet Explorer 6.0 (used with many Windows XP systems) to trigger \"quirks\" mode rendering with a broken box "
    u"model and non-standards compliant rendering. Because of this, consider removing the XML declaration unless it "
    u"is sure that the advantages of keeping it outweigh the disadvantages.',getLocation(2,0));\n";

// $cc decides whether the comment is checked at all: it turns false for text starting with '!---'
// when flag 116 is off or the document is CFML, since CFML comments open with three hyphens. The
// text in $commentstring must be set before the program runs. For HTML5 that is not XML the hyphen
// message stops after three: the counter goes up first and must be below 4, so comments 1, 2 and 3
// report and the fourth does not. Other documents get the error each time. The whitespace check is
// separate, so one comment can give both messages.
constexpr const char16_t *kCommentProgram =
    u"$cc=true;\n"
    u"if (beginsWithCase($commentstring,'!---') && ((!isFlagSet(116)) || isCFMLTypeDocument)) {\n"
    u"  $cc=false;\n"
    u"}\n"
    u"if ($cc) {\n"
    u"  if (checkStringEx(0,5,$commentstring)) {\n"
    u"    if (isHTML5OrHigherTypeDocWithAssume && !isXMLTypeDoc) {\n"
    u"      $twoormorehyphensincommentwarning_msgcount++;\n"
    u"      if ($twoormorehyphensincommentwarning_msgcount<4) {\n"
    u"        MessageEx(5,2019061405,MSG_MESSAGE,6,'The document is not mappable to XML 1.0 due to two or more "
    u"consecutive hyphens in a comment. This message is displayed up to 3 times.',getLocation(7,0));\n"
    u"      }\n"
    u"    } else {\n"
    u"      MessageEx(13,2006082303,MSG_ERROR,'The HTML 4.01 specification states that it is a common error to "
    u"include two or more adjacent hyphens in comments (between <!-- and -->). This also applies to XML and XHTML "
    u"(but not to HTML5). To prevent possible problems, always avoid using a string of hyphens within a comment. "
    u"Also, avoid nesting comments.',getLocation(7,0));\n"
    u"    }\n"
    u"  }\n"
    u"  if (checkStringEx(0,6,$commentstring)) {\n"
    u"    MessageEx(13,2003031401,MSG_WARNING,'The HTML 4.01 specification states that it is valid to include "
    u"whitespace between \"--\" and \">\" but this may cause problems because some browsers may not parse this "
    u"correctly. We recommend that the whitespace be removed.',getLocation(2,2));\n"
    u"  }\n"
    u"}\n";

// $msgappend is emptied first, so that the script hint of an earlier run cannot end up on a
// message about another tag. $tagname must be set before the program runs; it chooses the branch
// and is put into the message. A nested 'vtlignore' gets its own message and skips the general
// one. No flag is tested here, so the nesting messages do not depend on one in this text.
constexpr const char16_t *kNestedElementProgram =
    u"$msgappend='';\n"
    u"if ($tagname=='script') {\n"
    u"  $msgappend=' If this is because the tag is in a string literal, then consider dividing \"<'+$tagname+'\" "
    u"into something like \"<\"+\"'+$tagname+'\" to avoid parser confusion.';\n"
    u"}\n"
    u"if ($tagname==='vtlignore') {\n"
    u"  MessageEx(13,2012091700,MSG_ERROR,'Found a nested \"vtlignore\" section. This is not allowed. Was the first "
    u"\"vtlignore\" section properly ended?',getLocation(2,1));\n"
    u"} else {\n"
    u"  MessageEx(13,2003031402,MSG_ERROR,'Found the \"'+$tagname+'\" tag contained in another \"'+$tagname+'\" tag. "
    u"Was the first \"'+$tagname+'\" start tag ended properly with \"</'+$tagname+'>\"?'+$msgappend,"
    u"getLocation(2,1));\n"
    u"}\n";

// One recognised DOCTYPE: the text between "<" and ">".
struct DoctypeRow {
    // The list number handed to setListValue with the entry. It is 2 for the rows below except the
    // bare "!DOCTYPE html", which goes to list 20.
    int list;
    // 0 always; else the program flag of the optional group.
    int32_t flag;
    // Points to a string literal, so it stays valid for the whole run and nobody frees it. The
    // angle brackets must stay out: <!DOCTYPE html> is written as "!DOCTYPE html", the same form
    // kDoctypeProgram compares with.
    const char16_t *entry;
};

// Rows with the same flag must stay next to each other, with the 0 rows first: appendDoctypeLists
// asks about a group each time the flag changes from one row to the next, so a stray row would
// make it ask again and break up the group. The optional groups are 78 (no URI), 100 (relative
// URI) and 120 (XHTML Mobile), as kFlagDescriptions describes them. Some declarations appear
// twice, differing only in "HTML" and "html"; each spelling is an entry of its own.
constexpr DoctypeRow kDoctypeRows[] = {
    {2, 0, u"!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\""},
    {2, 0, u"!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\""},
    {2, 0, u"!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\""},
    {2, 0, u"!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\""},
    {2, 0, u"!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Frameset//EN\" \"http://www.w3.org/TR/html4/frameset.dtd\""},
    {2, 0, u"!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html401/strict.dtd\""},
    {2, 0,
     u"!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html401/loose.dtd\""},
    {2, 0,
     u"!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/REC-html40/loose.dtd\""},
    {2, 0,
     u"!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Frameset//EN\" \"http://www.w3.org/TR/html401/frameset.dtd\""},
    {2, 0,
     u"!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" "
     u"\"http://www.w3.org/TR/1998/REC-html40-19980424/strict.dtd\""},
    {2, 0,
     u"!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\" \"http://www.w3.org/TR/REC-html40/loose.dtd\""},
    {2, 0,
     u"!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Frameset//EN\" "
     u"\"http://www.w3.org/TR/1998/REC-html40-19980424/frameset.dtd\""},
    {2, 0,
     u"!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
     u"\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\""},
    {2, 0,
     u"!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
     u"\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\""},
    {2, 0,
     u"!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Frameset//EN\" "
     u"\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-frameset.dtd\""},
    {2, 0,
     u"!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML Basic 1.0//EN\" "
     u"\"http://www.w3.org/TR/xhtml-basic/xhtml-basic10.dtd\""},
    {2, 0,
     u"!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML Basic 1.1//EN\" "
     u"\"http://www.w3.org/TR/xhtml-basic/xhtml-basic11.dtd\""},
    {2, 0, u"!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" \"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\""},
    {2, 0,
     u"!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1 For Accessible Adaptable Applications//EN\" "
     u"\"http://www.w3.org/2005/07/aaa/xhtml11-aaa.dtd\""},
    {2, 0, u"!DOCTYPE wml PUBLIC \"-//WAPFORUM//DTD WML 1.1//EN\" \"http://www.wapforum.org/DTD/wml_1.1.xml\""},
    {2, 0, u"!DOCTYPE wml PUBLIC \"-//WAPFORUM//DTD WML 1.2//EN\" \"http://www.wapforum.org/DTD/wml12.dtd\""},
    {2, 0, u"!DOCTYPE wml PUBLIC \"-//WAPFORUM//DTD WML 1.3//EN\" \"http://www.wapforum.org/DTD/wml13.dtd\""},
    {2, 0, u"!DOCTYPE html PUBLIC \"-//WAPFORUM//DTD WML 2.0//EN\" \"http://www.wapforum.org/dtd/wml20.dtd\""},
    {20, 0, u"!DOCTYPE html"},
    {2, 0, u"!DOCTYPE HTML SYSTEM \"about:legacy-compat\""},
    {2, 0, u"!DOCTYPE html SYSTEM \"about:legacy-compat\""},
    {2, 0,
     u"!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML+RDFa 1.0//EN\" \"http://www.w3.org/MarkUp/DTD/xhtml-rdfa-1.dtd\""},
    {2, 0,
     u"!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML+RDFa 1.1//EN\" \"http://www.w3.org/MarkUp/DTD/xhtml-rdfa-2.dtd\""},
    {2, 0,
     u"!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01+RDFa 1.0//EN\" "
     u"\"http://www.w3.org/MarkUp/DTD/html401-rdfa-1.dtd\""},
    {2, 0,
     u"!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01+RDFa 1.1//EN\" "
     u"\"http://www.w3.org/MarkUp/DTD/html401-rdfa11-1.dtd\""},
    {2, 0,
     u"!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01+RDFa Lite 1.1//EN\" "
     u"\"http://www.w3.org/MarkUp/DTD/html401-rdfalite11-1.dtd\""},
    {2, 0,
     u"!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML+ARIA 1.0//EN\" \"http://www.w3.org/MarkUp/DTD/xhtml-aria-1.dtd\""},
    {2, 78, u"!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\""},
    {2, 78, u"!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML 2.0//EN\""},
    {2, 78, u"!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\""},
    {2, 78, u"!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\""},
    {2, 78, u"!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\""},
    {2, 78, u"!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Frameset//EN\""},
    {2, 78, u"!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\""},
    {2, 78, u"!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\""},
    {2, 78, u"!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Frameset//EN\""},
    {2, 100, u"!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" \"DTD/xhtml1-strict.dtd\""},
    {2, 100, u"!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" \"DTD/xhtml1-transitional.dtd\""},
    {2, 100, u"!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Frameset//EN\" \"DTD/xhtml1-frameset.dtd\""},
    {2, 120,
     u"!DOCTYPE html PUBLIC \"-//WAPFORUM//DTD XHTML Mobile 1.0//EN\" "
     u"\"http://www.wapforum.org/DTD/xhtml-mobile10.dtd\""},
    {2, 120,
     u"!DOCTYPE html PUBLIC \"-//WAPFORUM//DTD XHTML Mobile 1.1//EN\" "
     u"\"http://www.openmobilealliance.org/tech/DTD/xhtml-mobile11.dtd\""},
    {2, 120,
     u"!DOCTYPE html PUBLIC \"-//WAPFORUM//DTD XHTML Mobile 1.2//EN\" "
     u"\"http://www.openmobilealliance.org/tech/DTD/xhtml-mobile12.dtd\""},
};

// Must be in ascending order and share no number with kFlagDescriptions, because
// installFlagDescriptions merges the two in one pass. Together the tables cover 1 to 135 without a
// gap or a repeat, so a flag that gains a description has to leave this table when it enters the
// other.
constexpr int32_t kUnusedFlags[] = {8,  11, 14, 15, 16, 17, 18, 21,  22,  23,  25,  26,  27,  29, 34, 35,
                                    37, 38, 39, 40, 41, 43, 44, 45,  46,  47,  48,  49,  50,  51, 52, 54,
                                    57, 60, 63, 68, 69, 71, 72, 75,  77,  84,  85,  86,  87,  88, 89, 91,
                                    92, 93, 94, 95, 96, 98, 99, 102, 103, 104, 105, 106, 109, 111};

// A program flag's number and the text shown for it; the text points to a literal and is not
// owned.
struct FlagDescription {
    int32_t flag;
    const char16_t *text;
};

// Must be in ascending order of flag for the merge in installFlagDescriptions. The numbers jump
// from 135 to 600, and nothing fills the gap, since kUnusedFlags ends at 111. Some flags work in
// reverse: a text beginning with "Uncheck" describes what happens when the flag is off. Texts
// should stay in step with the programs above that test flags 5, 65, 116 and 127, and with the
// groups of kDoctypeRows.
constexpr FlagDescription kFlagDescriptions[] = {
    {1, u"Internet Explorer specific messages"},
    {2, u"Netscape specific messages (legacy)"},
    {3, u"Deprecated tag and attribute messages"},
    {4, u"Obsolete tag and attribute messages"},
    {5, u"General compatibility messages"},
    {6, u"Helpful tip messages"},
    {7, u"Style messages (including heading tag order)"},
    {9, u"More HTML 4 deprecation messages"},
    {10, u"Comment message about how to disable messages using flags"},
    {12, u"Set validation priority to low for \"background work\""},
    {13, u"Warning message if \"alt\" attribute not used (not used in v17+)"},
    {19, u"Comment messages for HTML editor proprietary attributes"},
    {20, u"SMIL style messages"},
    {24, u"Miscellaneous messages if DOCTYPE or XML declaration not used"},
    {28, u"Warning message for certain elements in an inline element (except \"font\")"},
    {30, u"Warning message for certain elements in a \"font\" element"},
    {31, u"Message for certain elements contained in another element with the same name"},
    {32, u"Warning messages about \"head\" (no title or no \"head\")"},
    {33, u"Message if certain attribute values have leading or trailing spaces"},
    {36, u"Message if \"stylesrc\" attribute is used with a \"body\" tag"},
    {42, u"Warning if text should be in \"li\" but isn't"},
    {53, u"Error messages for improper att values in \"meta\""},
    {55, u"Warning if certain block-level elements used in certain other block-level elements"},
    {56, u"Warning if certain block-level elements used in a \"p\" element"},
    {58, u"Uncheck to force \"errors only\" validation"},
    {59, u"Uncheck to force \"errors and warnings only\" validation"},
    {61, u"Check spelling of certain att values like \"alt\" and \"summary\""},
    {62, u"Netscape specific warning messages for layers"},
    {64, u"Uncheck to disable character reference checking in att values (not used in v17+)"},
    {65, u"Warning message if DOCTYPE is not recognized"},
    {66, u"Accessibility - message if \"frame\" or \"iframe\" used without \"longdesc\" att"},
    {67, u"Accessibility - message to use text links if \"img\" used with \"ismap\" att"},
    {70, u"Accessibility - message if \"frame\" or \"iframe\" is used without \"title\" att"},
    {73, u"Accessibility - message if Section 508 or WCAG checking is off"},
    {74, u"Errors if certain non-XHTML 1.1 elements are used in an XHTML 1.1 doc"},
    {76, u"Errors if non-strict HTML 4 elements used in a strict HTML 4 doc"},
    {78, u"Recognize certain DOCTYPEs with omitted URIs"},
    {79, u"Error if \"name\" att used incorrectly in an XHTML 1.1 doc"},
    {80, u"Errors if certain non-XHTML 1.1 atts are used in an XHTML 1.1 doc"},
    {81, u"Errors if certain non-strict HTML 4 atts are used in a strict HTML 4 doc"},
    {82, u"Errors if certain non-strict XHTML 1.0 atts are used in a strict XHTML 1.0 doc"},
    {83, u"Errors if certain non-strict XHTML 1.0 elements are used in a strict XHTML 1.0 doc"},
    {90, u"Error if certain language atts like \"lang\" appear to have an invalid value"},
    {97, u"Opera specific messages"},
    {100, u"Recognize certain DOCTYPEs with relative URIs"},
    {101, u"Errors if certain non-XHTML Basic elements are used in an XHTML Basic document"},
    {107, u"Search engine messages (meta description or keywords is too short or long)"},
    {108, u"Messages for bad or questionable document titles"},
    {110, u"Messages about useless meta tags"},
    {112, u"Uncheck to force \"HTML Tidy messages only\" validation"},
    {113, u"Display a random search engine tip"},
    {114, u"Suppress legacy messages (like for IE10 and below and obsolete browsers)"},
    {115, u"Uncheck to force \"Nsgmls messages only\" validation"},
    {116, u"Uncheck to ignore elements that begin with \"cf\" (ignore CFML)"},
    {117, u"Image dimension checking where possible"},
    {118, u"Messages if certain text content has preceding or trailing whitespace"},
    {119, u"Check for duplicate control names in forms"},
    {120, u"Recognizes certain XHTML Mobile DOCTYPEs"},
    {121, u"Messages for obsolete HTML5 elements (for pre-HTML5 documents)"},
    {122, u"Messages for obsolete HTML5 attributes (for pre-HTML5 documents)"},
    {123, u"General compatibility messages for HTML5 elements and attributes"},
    {124, u"Display a random accessibility tip (when accessibility checking is on)"},
    {125, u"Suppress legacy ICRA label checking"},
    {126, u"Warning for insecurely delivered content on secure pages"},
    {127, u"HTML5 DOCTYPE disables proprietary browser extension categories"},
    {128, u"Omitted end tag messages"},
    {129, u"Warnings for HTML5 attributes in non-HTML5 documents"},
    {130, u"Uncheck to check \"rel\" attribute values"},
    {131, u"General compatibility messages for HTML 5.1 elements and attributes"},
    {132, u"Omitted start tag messages"},
    {133, u"Display a random mobility tip (when mobility messages enabled)"},
    {134, u"General compatibility messages for HTML 5.2 elements and attributes"},
    {135, u"General compatibility messages for HTML 5.3 elements and attributes"},
    {600, u"Internet Explorer specific messages"},
    {601, u"General compatibility messages"},
    {602, u"Netscape specific messages (legacy)"},
    {603, u"More general compatibility messages (for new CSS2 properties)"},
    {604, u"Warnings if border properties may be specified twice"},
    {605, u"Messages when new (but well-supported) CSS3 properties are used"},
    {606, u"CSS3 multiple images messages"},
    {607, u"Warnings if \"margin\" or \"padding\" properties may be specified twice"},
    {608, u"CSS 2.1 related messages"},
    {609, u"CSS3 related messages"},
    {610, u"Messages when new CSS3 values are used"},
    {611, u"Proprietary CSS property messages (for properties starting with \"-\")"},
    {612, u"Messages for duplicate property definitions in style blocks"},
    {613, u"Messages when new CSS4 properties are used"},
    {614, u"Messages when new CSS4 values are used"},
    {615, u"Messages when new (and not well-supported) CSS3 properties are used"},
};

} // namespace

// Gives each value of kValueProgramIds the shared program, and an integer setting along with it.
// No result is checked, so a value that could not be set goes unnoticed here.
void CfgStore::installValuePrograms()
{
    // Each pass makes two calls that name the same attribute value by the same id; the passes do
    // not depend on one another.
    for (int32_t id : kValueProgramIds) {
        // kById makes the third argument an id and not a position, so the numbers in
        // kValueProgramIds do not depend on how the values are ordered.
        setTagInt(kAttributeValues, kById, id, 2, 1);
        // The same literal is passed for every id, which is why all five programs count in one
        // variable.
        SetTagStringStore(kAttributeValues, kById, id, 0, kValueProgram);
    }
}

// Installs the built-in texts by list number. These numbers are not the program kinds of
// buildProgram: the DOCTYPE text goes to list 3 here, while kind 0 is the one that falls back to
// counting DOCTYPEs. buildProgram tokenizes the text of a kind once and keeps the result until it
// is discarded, so a program already built does not see a text installed afterwards.
void CfgStore::installDefaultPrograms(bool withComments)
{
    // This text and the next belong together: the DOCTYPE program reads the counter that the XML
    // declaration program raises.
    setListValue(3, kDoctypeProgram);
    // Installing the DOCTYPE program without this one would leave its checks for a preceding
    // declaration dependent on another program raising $xmldeclarationcount.
    setListValue(4, kXmlDeclarationProgram);
    // Without comments, list 5 is not touched at all: whatever it held before stays, and it is not
    // cleared.
    if (withComments)
        setListValue(5, kCommentProgram);
    // Installed whatever withComments says, as only the comment program is optional.
    setListValue(6, kNestedElementProgram);
}

// Adds the rows of kDoctypeRows to their lists. A null groupWanted means that every group is
// wanted. Otherwise it is called once for each run of rows with the same nonzero flag, so once
// each for 78, 100 and 120, and not for the fixed rows. context is passed on to it untouched and
// may be null if the callback allows that. If it refuses 100, for example, the three rows with
// relative URIs are left out and those of 78 and 120 still go in.
void CfgStore::appendDoctypeLists(bool (*groupWanted)(int32_t flag, const void *context), const void *context)
{
    // A group's rows go in together after the fixed rows, and only when the group is wanted.
    int32_t group = -1;
    // No row has the flag -1, so the first row always counts as a new group and this starting
    // value is replaced before it is used.
    bool wanted = true;
    // Rows are added in table order, so the order of the entries in a list follows kDoctypeRows.
    for (const DoctypeRow &row : kDoctypeRows) {
        // Only a change of flag leads to a new decision; the other rows of the group reuse it, so
        // a group cannot go in by halves even if the callback would answer differently the next
        // time.
        if (row.flag != group) {
            group = row.flag;
            // The order of the tests matters: a 0 row is accepted before the callback is
            // considered, and the null check must come before the call.
            wanted = row.flag == 0 || !groupWanted || groupWanted(row.flag, context);
        }
        // A refused group is skipped row by row and the loop goes on, because later groups may
        // still be wanted.
        if (wanted)
            setListValue(row.list, row.entry);
    }
}

// Sets a text for every number in the two tables, walking both at once with one pointer in each.
// This relies on both being sorted; an entry out of place would still be set, but not in number
// order.
void CfgStore::installFlagDescriptions()
{
    // Merged in ascending number order.
    const FlagDescription *described = kFlagDescriptions;
    // std::size takes the length from the array itself, so adding or removing rows needs no change
    // here.
    const FlagDescription *describedEnd = kFlagDescriptions + std::size(kFlagDescriptions);
    // The second pointer of the merge; each pointer moves only when its own entry has been set.
    const int32_t *unused = kUnusedFlags;
    // One past the last element, and so not to be dereferenced; the tests in the loop guard
    // against that.
    const int32_t *unusedEnd = kUnusedFlags + std::size(kUnusedFlags);
    // Goes on until both tables are used up, since either may end first. As they stand,
    // kUnusedFlags ends at 111 and the flags from 112 to 615 come from the descriptions alone.
    while (described != describedEnd || unused != unusedEnd) {
        // Takes the smaller of the two next numbers. The end checks come before the reads: with
        // unused at its end *unused is not evaluated, and with described at its end the unused
        // branch is taken. After 7 the candidates are 9 and 8, so 8 is set as unused; then 9 is
        // less than 11, so 9 gets its description. A number in both tables would be set twice, as
        // unused first and then with its description.
        if (unused == unusedEnd || (described != describedEnd && described->flag < *unused)) {
            // Reached only with described short of its end: either the test has just checked it,
            // or unused is at its end and the loop condition then requires it.
            setNumberedText(described->flag, described->text);
            ++described;
        } else {
            // Unused numbers get a text as well, so every number from 1 to 135 has one.
            setNumberedText(*unused, u"(not used)");
            ++unused;
        }
    }
}

} // namespace vtl
