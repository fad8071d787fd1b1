// Generated table of the catalogue texts: every text as literal pieces and argument slots, and
// every catalogue row with its message ID, type, category and flags. Edit with care; the texts are
// the system's own and are checked by the catalogue tests.

#include "messages/generated/CatalogueTexts.h"

namespace vtl::catalogue {

const Piece kPieces[] = {
    // ErrorInternal
    {Slot::Literal, u"ValEngineClass::printError(): Internal error for error number ", 62},
    {Slot::Number, nullptr, 0},
    {Slot::Literal, u".", 1},
    // XhtmlNotePolyglot
    {Slot::Literal, u" In XHTML and polyglot documents, all elements not declared as empty (like \"b\", \"p\", \"span\", etc.) must have an end tag. Elements declared as empty (like \"br\", \"img\", \"input\", etc.) can have an end tag or can use the empty element shorthand.", 241},
    // XhtmlNote
    {Slot::Literal, u" In XHTML, all elements not declared as empty (like \"b\", \"p\", \"span\", etc.) must have an end tag. Elements declared as empty (like \"br\", \"img\", \"input\", etc.) can have an end tag or can use the empty element shorthand.", 218},
    // E50_Main
    {Slot::Literal, u"Terminating validation due to too many errors.", 46},
    // E50_Extended
    {Slot::Literal, u" Please correct the errors and recheck the document. Checking is stopped after ", 79},
    {Slot::Limit, nullptr, 0},
    {Slot::Literal, u" error", 6},
    // E50_Plural
    {Slot::Literal, u"s", 1},
    // E50_ExtendedEnd
    {Slot::Literal, u" (this can be changed in the 'Message Output' page of the Validator Engine Options).", 84},
    // E52_Main
    {Slot::Literal, u"Found the character '<' while looking for '>' to end a tag. The character '>' must appear before another '<'. To use this character in the text portion of the document or in an attribute value, we recommend using the entity reference \"&lt;\".", 241},
    // E53_WithComments
    {Slot::Literal, u"Reached the end of the document before the ending '>', '-->', '##>', or '%>'.", 77},
    // E53_Main
    {Slot::Literal, u"Reached the end of the document before the ending '>', '##>', or '%>'.", 70},
    // E55_Main
    {Slot::Literal, u"The \"", 5},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" tag is in quotation marks. It cannot be in quotation marks.", 61},
    // E56_Main
    {Slot::Literal, u"There seems to be an extra or missing quotation mark in this tag and its attributes.", 84},
    // E57_Main
    {Slot::Literal, u"Is there a missing space character? A quoted string (like an attribute value) cannot be immediately followed by text. It must be followed by a space or by the end of the tag.", 174},
    // E60_Main
    {Slot::Literal, u"Cannot get the value for the \"", 30},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" attribute. Is it missing?", 27},
    // E63_Main
    {Slot::Literal, u"Quotation mark found in text string where it probably shouldn't be.", 67},
    // E69_Main
    {Slot::Literal, u"The \"", 5},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" element must have an end tag (</", 34},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u">) but the end tag was not found, is misplaced, misspelled, or was not seen due to other errors.", 96},
    // E69_Detail
    {Slot::Literal, u" ", 1},
    {Slot::Str2, nullptr, 0},
    // E72_Main
    {Slot::Literal, u"The end tag <", 13},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"> contains invalid text. End tags must start with \"</\", then be immediately followed by a tag name, then optional space characters, then closed by \">\".", 151},
    // E73_Main
    {Slot::Literal, u"The '/' in the end tag <", 24},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"> is followed by one or more spaces.", 36},
    // E74_Main
    {Slot::Literal, u"The end tag for \"", 17},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"\" (started in line ", 19},
    {Slot::Int1, nullptr, 0},
    // E74_Column
    {Slot::Literal, u", column ", 9},
    {Slot::Int2, nullptr, 0},
    // E74_End
    {Slot::Literal, u") should appear before the end tag for \"", 40},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" or this end tag should be deleted or moved. This is a nesting error.", 70},
    // E77_Main
    {Slot::Literal, u"The \"", 5},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" tag has a misplaced or invalid equals sign ('='). Cannot check the rest of the tag. If the equals sign is in an attribute value, then make sure the attribute value is quoted.", 176},
    // E79_Main
    {Slot::Literal, u"The \"", 5},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" tag is missing the required attribute \"", 41},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"\".", 2},
    // E80_Main
    {Slot::Literal, u"The attribute value \"", 21},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" was found but is not allowed (because its category is not active). Because the attribute value's category is not active, an error occurs when the attribute value is used.", 172},
    // E80_EditorHint
    {Slot::Literal, u" You can control which categories are active using the Configuration Editor.", 76},
    // E82_Main
    {Slot::Literal, u"The attribute value \"", 21},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" for the \"", 11},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"\" attribute is not in double quotation marks when it must be. ", 62},
    {Slot::QuotingRule, nullptr, 0},
    // E83_Main
    {Slot::Literal, u"The attribute value \"", 21},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" for the \"", 11},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"\" attribute is in quotation marks when it cannot be.", 52},
    // E84_Main
    {Slot::Literal, u"The attribute value \"", 21},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" is not valid because it is case sensitive and the case does not match the valid value.", 88},
    // E85_Exception
    {Slot::Literal, u"printError(ATTNOTFOUND) no good anymore", 39},
    // E87_Main
    {Slot::Literal, u"Comments must begin with '<!--' and end with '-->'.", 51},
    // E88_Main
    {Slot::Literal, u"Missing end tag.", 16},
    // E89_Main
    {Slot::Literal, u"The \"", 5},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" attribute needs a value.", 26},
    // E90_Main
    {Slot::Literal, u"Terminating validation due to too many warnings.", 48},
    // E90_Extended
    {Slot::Literal, u" Please correct the warnings and recheck the document. Checking is stopped after ", 81},
    {Slot::Limit, nullptr, 0},
    {Slot::Literal, u" warning", 8},
    // E90_Plural
    {Slot::Literal, u"s", 1},
    // E90_ExtendedEnd
    {Slot::Literal, u" (this can be changed in the 'Message Output' page of the Validator Engine Options).", 84},
    // E91_Main
    {Slot::Literal, u"Reached the end of the document before finding the end tag for \"", 64},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" in line ", 10},
    {Slot::Int1, nullptr, 0},
    {Slot::Literal, u". All text after this tag was ignored.", 38},
    // E92_Main
    {Slot::Literal, u"Reached the end of the document before an end quotation mark (or the end of a Miva macro if using Miva). This may be caused by an improperly quoted attribute value on the first line that this message appears. For example, the start or end quote of a quoted attribute value may me missing. It might also be caused by spanning attribute values on multiple lines, which is not recommended because of inconsistent handling by user agents.", 434},
    // E94_Main
    {Slot::Literal, u"A quotation mark was found where the entity reference \"&quot;\" should be used instead. This is required because the option to allow double quote characters in text is not enabled in the Validator Engine Options.", 211},
    // E97_Main
    {Slot::Literal, u"The character or entity reference \"&", 36},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u";\" was found, but its category was not active and its case may not have matched. Entity references are case sensitive.", 118},
    // E103_Main
    {Slot::Literal, u"The \"", 5},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" attribute appears ", 20},
    {Slot::Int1, nullptr, 0},
    {Slot::Literal, u" times in this \"", 16},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"\" tag.", 6},
    // E103_AccessibilityNote
    {Slot::Literal, u"A duplicate attribute was found that may cause inconsistent presentations or interpretations of the page [A, 4.1.1; F70, G134, H74, H94]. Visit ", 144},
    {Slot::UrlH94, nullptr, 0},
    {Slot::Literal, u" for more information.", 22},
    {Slot::Literal, u" Details: ", 10},
    {Slot::OwnText, nullptr, 0},
    // E300_Main
    {Slot::Literal, u"The attribute value \"", 21},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" for the \"", 11},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"\" attribute is not in single quotation marks when it must be. ", 62},
    {Slot::QuotingRule, nullptr, 0},
    // E301_Main
    {Slot::Literal, u"The attribute value \"", 21},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" for the \"", 11},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"\" attribute is in single quotation marks when it must be in double quotations marks or not quoted at all. ", 106},
    {Slot::QuotingRule, nullptr, 0},
    // E302_Escaped
    {Slot::Literal, u"The attribute value \"", 21},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" for the \"", 11},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"\" attribute is not quoted properly.", 35},
    // E302_EscapedExtended
    {Slot::Literal, u"It appears as if there is an improper escaping of the quotation character(s).", 77},
    // E302_Main
    {Slot::Literal, u"The attribute value \"", 21},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" for the \"", 11},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"\" attribute is not in single or double quotation marks when it must be.", 71},
    // E303_Main
    {Slot::Literal, u"A case-insensitive entity match for \"&", 38},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u";\" was found but entity references are case-sensitive. Should this be \"&", 72},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u";\"?", 3},
    // E304_Main
    {Slot::Literal, u"An empty < > block was found where a tag should probably be. Consider removing this block, inserting a tag, or using the entity references \"&lt;\" and \"&gt;\" if you want to actually use these characters in the text portion of your HTML document.", 244},
    // E305_Main
    {Slot::Literal, u"The start tag name program for the element \"", 44},
    {Slot::LabelTag, nullptr, 0},
    {Slot::Literal, u"\" generated an error while executing: ", 38},
    {Slot::Str1, nullptr, 0},
    // E306_Main
    {Slot::Literal, u"The end validation tag name program generated an error while executing: ", 72},
    {Slot::Str1, nullptr, 0},
    // E307_Main
    {Slot::Literal, u"The text validation tag name program generated an error while executing: ", 73},
    {Slot::Str1, nullptr, 0},
    // E308_Main
    {Slot::Literal, u"The start validation tag name program generated an error while executing: ", 74},
    {Slot::Str1, nullptr, 0},
    // E309_Main
    {Slot::Literal, u"The end tag name program for the tag \"", 38},
    {Slot::LabelTag, nullptr, 0},
    {Slot::Literal, u"\" generated an error while executing: ", 38},
    {Slot::Str1, nullptr, 0},
    // E310_Main
    {Slot::Literal, u"The attribute program for the attribute \"", 41},
    {Slot::LabelAttribute, nullptr, 0},
    {Slot::Literal, u"\" generated an error while executing: ", 38},
    {Slot::Str1, nullptr, 0},
    // E311_Main
    {Slot::Literal, u"The \"", 5},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" tag must be closed by adding a slash to the end of the tag (<", 63},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u" ... />) (empty element shorthand).", 35},
    {Slot::XhtmlNote, nullptr, 0},
    // E312_EndTag
    {Slot::Literal, u"The \"", 5},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" element must have an end tag (</", 34},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u">) but the end tag was not found.", 33},
    // E312_Main
    {Slot::Literal, u"The \"", 5},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" element must use empty element shorthand by adding a slash to the end of the tag (<", 85},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u" ... />) or must have an end tag (</", 36},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u">).", 3},
    // E313_Main
    {Slot::Literal, u"Cannot use the format </", 24},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"/> for an end tag. Try </", 25},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u">.", 2},
    // E315_Main
    {Slot::Literal, u"\"", 1},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" contains uppercase characters. All HTML start tags, end tags, and attribute names must be in lowercase.", 105},
    {Slot::CaseNote, nullptr, 0},
    // E316_Multiple
    {Slot::Literal, u"Found multiple XML declarations (<?xml ... >). XML based documents should normally have one and only one XML declaration as the first line of the document.", 155},
    // E316_Main
    {Slot::Literal, u"Found a misplaced XML declaration (<?xml ... >). XML declarations should normally be the first line of any XML based document.", 126},
    // E317_Main
    {Slot::Literal, u"The link check program generated an error while executing: ", 59},
    {Slot::Str1, nullptr, 0},
    // E318_Main
    {Slot::Literal, u"The attribute \"", 15},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" does not have a value. ", 25},
    // E318_Xhtml
    {Slot::Literal, u"All attributes must have a value because this is an XHTML/XML based document.", 77},
    // E318_Option
    {Slot::Literal, u"All attributes must have a value because the validator engine option to require values is enabled.", 98},
    // E318_Plain
    {Slot::Literal, u"All attributes must have a value.", 33},
    // E318_SuggestValue
    {Slot::Literal, u" Should this be ", 16},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"=\"", 2},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\"?", 2},
    // E319_Main
    {Slot::Literal, u"The hexadecimal color value for the \"", 37},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"\" attribute is missing the '#' character.", 41},
    // E319_UseHex
    {Slot::Literal, u" Use ", 5},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"=\"#", 3},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\".", 2},
    // E319_UseColor
    {Slot::Literal, u" Use ", 5},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"=\"#(color)\", where (color) is a six digit hexadecimal number in the form RRGGBB.", 80},
    // E320_Main
    {Slot::Literal, u"The letter 'O' has been used instead of the number zero in the hexadecimal color value for the \"", 96},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"\" attribute.", 12},
    // E416_Main
    {Slot::Literal, u"Space characters were found after the character '<'. A tag name (if a start tag) or a '/' character (if an end tag) should immediately follow the '<' character. If this is not a tag, then use the character reference \"&lt;\" instead of the literal character '<'. Note: Many browsers will not interpret tags with these spaces and will render the tag as it appears in the source document. This will cause the source HTML to be displayed to the user instead of it being correctly rendered.", 484},
    // E430_Main
    {Slot::Literal, u"The attribute value program for the attribute value \"", 53},
    {Slot::LabelValue, nullptr, 0},
    {Slot::Literal, u"\" generated an error while executing: ", 38},
    {Slot::Str1, nullptr, 0},
    // E431_Main
    {Slot::Literal, u"The DOCTYPE tag name program generated an error while executing: ", 65},
    {Slot::Str1, nullptr, 0},
    // E435_Main
    {Slot::Literal, u"The comment tag name program generated an error while executing: ", 65},
    {Slot::Str1, nullptr, 0},
    // E437_Main
    {Slot::Literal, u"The ignore to end tag name program generated an error while executing: ", 71},
    {Slot::Str1, nullptr, 0},
    // E441_Main
    {Slot::Literal, u"Reached the end of the line before the end of a Miva macro. As currently configured, Vantrel requires that all quoted strings (and Miva macros) be contained on one line.", 169},
    // E444_Xhtml
    {Slot::Literal, u"In XHTML, enumerated attribute values are case-sensitive and must be lowercase. Instead of \"", 92},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\", use \"", 8},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"\". This is in contrast to HTML, where values are normally not case-sensitive.", 77},
    // E444_Main
    {Slot::Literal, u"The attribute value \"", 21},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" is not in the correct case. Try using \"", 41},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"\" instead.", 10},
    // E446_Main
    {Slot::Literal, u"Reached the end of the document before the end of a CDATA section. Was a previous CDATA section not ended with \"]]>\"?", 117},
    // E449_Main
    {Slot::Literal, u"Found text after the </html> end tag. Text should not appear here.", 66},
    // E452_Main
    {Slot::Literal, u"The numeric character reference \"&", 34},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u";\" is a reference to a Unicode character. This is not allowed because the option to allow numeric Unicode character references is not enabled in the Validator Engine Options.", 174},
    // E459_Main
    {Slot::Literal, u"The attribute value \"", 21},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" for \"", 7},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"\" contains the CSS unit \"", 25},
    {Slot::Str3, nullptr, 0},
    {Slot::Literal, u"\". CSS units should only be used where CSS syntax may be used. CSS syntax cannot be used here. Try removing the \"", 113},
    {Slot::Str3, nullptr, 0},
    {Slot::Literal, u"\".", 2},
    // E460_Main
    {Slot::Literal, u"The ", 4},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"() function generated an error while executing: ", 48},
    {Slot::Str2, nullptr, 0},
    // E461_Main
    {Slot::Literal, u"The </", 6},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"> end tag does not match the case of the start tag. The start tag was <", 71},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u">.", 2},
    {Slot::CaseNote, nullptr, 0},
    // E463_Main
    {Slot::Literal, u"Missing quotation mark detected here or near here. If this message is incorrect, then turn off 'Try to recover from mismatched or missing quotes' in the Miscellaneous page of the Validator Engine Options.", 204},
    // E464_Main
    {Slot::Literal, u"Possible extra quotation mark or mismatched or missing quotes near here. If this message is incorrect, then turn off 'Try to recover from mismatched or missing quotes' in the Miscellaneous page of the Validator Engine Options.", 226},
    // E2012020700_Main
    {Slot::Literal, u"Missing equals sign (=) after the \"", 35},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" attribute name.", 17},
    // E2013031500_Main
    {Slot::Literal, u"A string of three or more quote characters was found. This is likely to cause parsing errors.", 93},
    // E2013031800_Main
    {Slot::Literal, u"A valid attribute is expected here.", 35},
    // CutMarker
    {Slot::Literal, u"...(more)...", 12},
    // E233_Comment
    {Slot::Literal, u"CSS comments should begin with \"/*\" and end with \"*/\".", 54},
    // E233_CommentEnd
    {Slot::Literal, u"CSS comments should begin with \"/*\" and end with \"*/\". Is the \"/*\" comment start marker missing or incorrect?", 109},
    // E233_TagWhere
    {Slot::Literal, u"The \"", 5},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" keyframe selector is invalid. Is this a tag where CSS should be?", 66},
    // E233_Main
    {Slot::Literal, u"The \"", 5},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" keyframe selector is invalid.", 31},
    // E233_CommentHint
    {Slot::Literal, u" If part of a comment, then CSS comments should begin with \"/*\" and end with \"*/\".", 82},
    // E233_ValidSelectors
    {Slot::Literal, u" Valid keyframe selectors are \"from\" (equivalent to 0%), \"to\" (equivalent to 100%), and percentages from 0% to 100%. The percentage unit specifier (%) must be used on all percentage values.", 189},
    // E325_Main
    {Slot::Literal, u"The \"", 5},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property value contains an invalid label \"", 44},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"\". Valid labels are \"in\" (inches), \"cm\" (centimeters), \"mm\" (millimeters), \"pt\" (points), \"pc\" (picas), \"em\" (em-height), \"ex\" (x-height), and \"px\" (pixels).", 157},
    // E326_Main
    {Slot::Literal, u"The \"", 5},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property value contains one or more spaces between the number and the label. There should be no spaces in this length value.", 126},
    // E328_Main
    {Slot::Literal, u"This part of the property value is invalid: \"", 45},
    {Slot::Value, nullptr, 0},
    {Slot::Literal, u"\".", 2},
    // E328_Removal
    {Slot::Literal, u" It should be removed or corrected.", 35},
    // E329_Main
    {Slot::Literal, u"Internal error: Bad message number for property \"", 49},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\".", 2},
    // E330_Main
    {Slot::Literal, u"The \"", 5},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property value contains a number but has no label to specify the unit of length (like \"in\", \"cm\", or \"px\"). If this value is a length, then the label should immediately follow the number except for length values of 0 (zero) which do not need a label. If this value is a percent, then the percent character should immediately follow the number (if percent values are allowed).", 377},
    // E332_Main
    {Slot::Literal, u"The \"", 5},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property value contains a number but no percent character (%). If this value is a percent, then the percent character needs to be used.", 137},
    // E333_Main
    {Slot::Literal, u"The \"", 5},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property value contains one or more spaces between the number and the percent sign. There should be no spaces in this percent value.", 134},
    // E335_Main
    {Slot::Literal, u"The \"", 5},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property value contains extra text after the part of the value that is valid. This extra text should be removed.", 114},
    // E339_ExtraBracket
    {Slot::Literal, u"Found an extra or misplaced right curly bracket.", 48},
    // E339_Main
    {Slot::Literal, u"Cannot find a left curly brace for this style rule. Is it missing or misplaced? Style declarations must be within declaration blocks that begin with a left curly brace ({), like in \"h1 {color: red;}\".", 200},
    // E342_Main
    {Slot::Literal, u"The \"", 5},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property value contains an invalid color.", 43},
    // E344_Main
    {Slot::Literal, u"The \"", 5},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" hexadecimal property value contains the letter 'O' which has been used instead of the number zero.", 100},
    // E345_Main
    {Slot::Literal, u"The \"", 5},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property value contains an invalid hexadecimal color. The correct format is #HHH (#RGB) or #HHHHHH (#RRGGBB). The number part should be three or six hex digits long.", 167},
    // E346_Main
    {Slot::Literal, u"Cannot find the end of this comment. It should be closed with the \"*/\" characters. The correct format for a style sheet comment is \"/* comment */\" (without the quotes).", 168},
    // E348_Main
    {Slot::Literal, u"\"!important\" may only be used at the end of the style declaration, immediately before the semicolon that ends the declaration. The extra text \"", 143},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" is after \"!important\".", 24},
    // E349_Main
    {Slot::Literal, u"One or more spaces were found between \"", 39},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" and the '(' character. These spaces are not allowed.", 54},
    // E351_Main
    {Slot::Literal, u"The quoted value for \"", 22},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" contains the extra text \"", 27},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"\" between the quoted value and the right parenthesis. This extra text is not allowed (but optional whitespace is allowed).", 122},
    // E353_Main
    {Slot::Literal, u"Cannot find the start parenthesis for ", 38},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"(). The start parenthesis must immediately follow \"", 51},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\". Note that there must be no spaces between \"", 46},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" and the start parenthesis.", 28},
    // E356_Main
    {Slot::Literal, u"Can't find the end of this at-rule. At-rules must end with a semicolon or a block beginning with the '{' character.", 115},
    // E359_Main
    {Slot::Literal, u"The @import rule is not correctly formatted. A space then a string or url() should follow @import. For example, \"@import url(\"styles.css\");\". CSS 2.1 allows a media type list just before the semicolon. For example, \"@import url(\"styles.css\") projection, tv;\". CSS3 allows a media query list instead of a media type list.", 320},
    // E360_Main
    {Slot::Literal, u"Found an incorrectly formatted number. If a decimal is used in a number, then one or more digits (0-9) must follow it.", 118},
    // E361_Main
    {Slot::Literal, u"The \"", 5},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property value contains an invalid angle unit identifier \"", 60},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"\". Valid identifiers are \"deg\" (degrees), \"grad\" (grads), and \"rad\" (radians).", 78},
    // E362_Main
    {Slot::Literal, u"The \"", 5},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property value contains one or more spaces between the number and the angle unit identifier. There should be no spaces in this angle value.", 141},
    // E365_Main
    {Slot::Literal, u"The \"", 5},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property value contains a number but has no label to specify the angle unit (like \"deg\", \"grad\", or \"rad\"). If this value is an angle, then the label should immediately follow the number.", 189},
    // E366_Main
    {Slot::Literal, u"The \"", 5},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property value contains an invalid time unit identifier \"", 59},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"\". Valid identifiers are \"ms\" (milliseconds) and \"s\" (seconds).", 63},
    // E367_Main
    {Slot::Literal, u"The \"", 5},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property value contains one or more spaces between the number and the time unit identifier. There should be no spaces in this time value.", 139},
    // E370_Main
    {Slot::Literal, u"The \"", 5},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property value contains a number but has no label to specify the time unit (like \"ms\" for milliseconds or \"s\" for seconds). If this value is a time, then the label should immediately follow the number.", 203},
    // E372_Main
    {Slot::Literal, u"The \"", 5},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property value contains an invalid frequency unit identifier \"", 64},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"\". Valid identifiers are \"Hz\" (Hertz) and \"kHz\" (kiloHertz).", 60},
    // E373_Main
    {Slot::Literal, u"The \"", 5},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property value contains one or more spaces between the number and the frequency unit identifier. There should be no spaces in this frequency value.", 149},
    // E376_Main
    {Slot::Literal, u"The \"", 5},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property value contains a number but has no label to specify the frequency unit (like \"Hz\" for Hertz or \"kHz\" for kiloHertz). If this value is a frequency, then the label should immediately follow the number.", 210},
    // E377_Main
    {Slot::Literal, u"Frequency values cannot be negative.", 36},
    // E378_Main
    {Slot::Literal, u"The location of this @charset is invalid. The @charset rule may only appear in an external style sheet at the very start of the document and before any other characters including spaces.", 186},
    // E379_Main
    {Slot::Literal, u"The @charset rule is not correctly formatted. A space then a string should follow @charset. For example, \"@charset \"iso-8859-1\";\". Note also that this rule may only appear in an external style sheet at the very start of the document before any other characters.", 261},
    // E380_Main
    {Slot::Literal, u"The @charset rule appears to specify an invalid charset named \"", 63},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\".", 2},
    // E383_Main
    {Slot::Literal, u"Found the text (or token) \"", 27},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" where it should not be.", 25},
    // E383_Removal
    {Slot::Literal, u" This text (or token) may be incorrect or misplaced. It should be removed or corrected.", 87},
    // E384_Main
    {Slot::Literal, u"The \"", 5},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property value does not contain a valid number.", 49},
    // E385_Main
    {Slot::Literal, u"The property being set with the value \"", 39},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" has already been set by the value \"", 37},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"\" which appears earlier.", 24},
    // E388_Main
    {Slot::Literal, u"The value \"inherit\" is not valid here. This value should normally appear by itself with no other value preceding or following it.", 129},
    // E400_Main
    {Slot::Literal, u"The value for the \"text-decoration\" property is invalid. CSS 2.1 allows this value to be: \"none | [underline || overline || line-through || blink] | inherit\".", 158},
    // E401_Main
    {Slot::Literal, u"The value for the \"list-style\" property is invalid. CSS 2.1 allows this value to be: \"['list-style-type' || 'list-style-position' || 'list-style-image'] | inherit\".", 164},
    // E402_Main
    {Slot::Literal, u"The value for the \"azimuth\" property is invalid. CSS 2.1 allows this value to be: \"<angle> | [[left-side | far-left | left | center-left | center | center-right | right | far-right | right-side] || behind] | leftwards | rightwards | inherit\". This property is not valid in CSS1.", 278},
    // E403_Main
    {Slot::Literal, u"The value for the \"border-spacing\" property is invalid. CSS 2.1 allows this value to be: \"<length> <length>? | inherit\". This property is not valid in CSS1.", 156},
    // E404_Main
    {Slot::Literal, u"The \"", 5},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property value does not contain a valid string.", 49},
    // E407_Main
    {Slot::Literal, u"The value for the \"outline\" property is invalid. CSS 2.1 allows this value to be: \"['outline-color' || 'outline-style' || 'outline-width'] | inherit\". This property is not valid in CSS1.", 186},
    // E409_Main
    {Slot::Literal, u"The value for the \"font-family\" property is invalid.", 52},
    // E410_Main
    {Slot::Literal, u"The value for the \"font\" property is invalid.", 45},
    // E411_Main
    {Slot::Literal, u"The value for the \"font\" property appears to be missing a required 'font-size' value. This value must appear before the 'font-family' value.", 140},
    // E412_Main
    {Slot::Literal, u"The value for the \"font\" property appears to be missing a required 'font-family' value. This value must appear last.", 116},
    // E417_Main
    {Slot::Literal, u"The attribute selector \"", 24},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" needs a valid value.", 22},
    // E417_Extended
    {Slot::Literal, u"In CSS2, attribute selectors may match in four ways: [att], [att=val], [att~=val], and [att|=val]. CSS3 adds [att^=val] (prefix), [att$=val] (suffix), and [att*=val] (substring).", 178},
    // E418_Main
    {Slot::Literal, u"Could not find the end bracket for the attribute selector. Is it missing or misplaced?", 86},
    // E418_Extended
    {Slot::Literal, u"In CSS2, attribute selectors may match in four ways: [att], [att=val], [att~=val], and [att|=val]. CSS3 adds [att^=val] (prefix), [att$=val] (suffix), and [att*=val] (substring).", 178},
    // E420_Main
    {Slot::Literal, u"\"", 1},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" is not a valid CSS attribute selector operator.", 49},
    // E420_Extended
    {Slot::Literal, u"Should this be \"=\" (exact value), \"~=\", \"|=\", \"^=\" (prefix), \"$=\" (suffix), or \"*=\" (substring)?", 96},
    // E421_Main
    {Slot::Literal, u"\":", 2},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" is not a valid CSS pseudo-class or pseudo-element.", 52},
    // E421_First
    {Slot::Literal, u"Should this be \":first-child\" or \":first-of-type\"?", 50},
    // E421_FullScreen
    {Slot::Literal, u"Should this be \":fullscreen\" without a dash character (per the W3C proposal)?", 77},
    // E421_Last
    {Slot::Literal, u"Should this be \":last-child\" or \":last-of-type\"?", 48},
    // E421_Matches
    {Slot::Literal, u"Should this be \":matches(...)\" with parenthesis?", 48},
    // E421_Nth
    {Slot::Literal, u"Should this be \":nth-child()\", \":nth-last-child()\", \":nth-of-type()\", or \":nth-last-of-type()\"?", 95},
    // E421_Proprietary
    {Slot::Literal, u"\":", 2},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" looks like a proprietary CSS pseudo-class or pseudo-element but this is not allowed when doing a standards-compliant check.", 125},
    // E421_Extended
    {Slot::Literal, u"CSS2 pseudo-classes: \":active\", \":first-child\", \":focus\", \":hover\", \":lang()\", \":link\", and \":visited\". CSS3 adds \":enabled\", \":disabled\", \":last-child\", \":target\", \":nth-*\", and more. CSS2 pseudo-elements: \":after\", \":before\", \":first-letter\", and \":first-line\".", 263},
    // E423_Main
    {Slot::Literal, u"This selector is missing a pseudo-class or a pseudo-element after the colon.", 76},
    // E423_Extended
    {Slot::Literal, u"Note: New CSS3 pseudo-elements must use the CSS3 two colon syntax (such as ::first-line) that is different from the one colon syntax for pseudo-classes.", 152},
    // E424_Main
    {Slot::Literal, u"Missing attribute after the start bracket of an attribute selector.", 67},
    // E425_Main
    {Slot::Literal, u"Missing class after the period of a class selector.", 51},
    // E426_Main
    {Slot::Literal, u"Missing ID after the '#' character of an ID selector.", 53},
    // E432_Main
    {Slot::Literal, u"It appears that you may be trying to use the \"style\" element in an external CSS file. This element is only used to include CSS styles in HTML files and should not be used in external CSS files.", 193},
    // E433_Main
    {Slot::Literal, u"Missing font family name after a comma.", 39},
    // E439_Main
    {Slot::Literal, u"Trying to specify a comment? In CSS, to specify a comment, use only the \"/* comment here */\" format. Begin the comment with \"/*\" and end the comment with \"*/\" (without the quotes). The comment may span multiple lines.", 217},
    // E440_Main
    {Slot::Literal, u"The font family name \"", 22},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" should be in quotation marks (single or double) because the name contains special characters, or a token/word of the name doesn't begin with an alphabetic character.", 167},
    // E442_Main
    {Slot::Literal, u"The value for the \"cursor\" property is invalid. CSS 2.1 allows this value to be: \"[[<uri>,]* [auto | crosshair | default | pointer | move | e-resize | ne-resize | nw-resize | n-resize | se-resize | sw-resize | s-resize | w-resize | text | wait | help | progress ]] | inherit\". CSS3 allows optional <x> and <y> hotspot coordinates (left/top relative) after <uri> values as well as additional generic cursors like \"none\", \"copy\", \"not-allowed\", \"col-resize\", \"all-scroll\", and more. Other non-standard generic cursor values are also recognized. This property is not valid in CSS1.", 578},
    // E443_Main
    {Slot::Literal, u"A comma followed by a valid generic cursor type like \"auto\", \"crosshair\", \"default\", \"pointer\", \"move\", \"e-resize\", \"ne-resize\", \"nw-resize\", \"n-resize\", \"se-resize\", \"sw-resize\", \"s-resize\", \"w-resize\", \"text\", \"wait\", \"help\", or \"progress\" must follow the list of URIs. Other CSS3+ and non-standard generic cursor values are also recognized.", 343},
    // E447_Main
    {Slot::Literal, u"The font family name \"", 22},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" contains a comma. Be sure not to enclose more than one font family name in a single pair of quotation marks. For example, instead of font-family: \"Times New Roman, Courier New\", use font-family: \"Times New Roman\", \"Courier New\". Note that each font family name is quoted separately.", 284},
    // E450_Main
    {Slot::Literal, u"The ", 4},
    {Slot::Literal, u"character", 9},
    // E450_Plural
    {Slot::Literal, u"s", 1},
    // E450_End
    {Slot::Literal, u" \"", 2},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" should not be here.", 21},
    // E451_Main
    {Slot::Literal, u"Missing pseudo-class or pseudo-element.", 39},
    // E455_Main
    {Slot::Literal, u"Missing comma in the media query list. Multiple media queries should be separated by commas.", 92},
    // E457_Main
    {Slot::Literal, u"Found a preceding or trailing white space character around ", 59},
    {Slot::Str2, nullptr, 0},
    {Slot::Str1, nullptr, 0},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u". Any preceding or trailing white space characters (like spaces or tabs) should be removed.", 91},
    {Slot::Literal, u" Try ", 5},
    {Slot::Str2, nullptr, 0},
    {Slot::Trimmed, nullptr, 0},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u".", 1},
    // E462_ExtraBracket
    {Slot::Literal, u"Found an extra or misplaced right curly bracket.", 48},
    // E462_Main
    {Slot::Literal, u"Found an extra or misplaced '", 29},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"' character.", 12},
    // E465_Function
    {Slot::Literal, u"This \"", 6},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"\" function value cannot be negative.", 36},
    // E465_Value
    {Slot::Literal, u"This \"", 6},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"\" value cannot be negative.", 27},
    // E465_Main
    {Slot::Literal, u"The \"", 5},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property cannot have a negative value like \"", 46},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"\".", 2},
    // E466_Main
    {Slot::Literal, u"The value for the \"font-family\" property is invalid.", 52},
    // E485_Main
    {Slot::Literal, u"The value for the CSS3 \"", 24},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property is invalid. CSS3 allows this value to be: \"<'border-image-source'>  || <'border-image-slice'>  [ / <'border-image-width'>? [ / <'border-image-outset'>  ]? ]? || <'border-image-repeat'>\". ", 198},
    {Slot::Css1Phrase, nullptr, 0},
    // E488_Main
    {Slot::Literal, u"The value for the CSS3 \"", 24},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property is invalid. CSS3 allows this value to be a non-negative integer or \"infinite\". This property sets the number of times the content moves. ", 148},
    {Slot::Css1Phrase, nullptr, 0},
    // E489_Function
    {Slot::Literal, u"This \"", 6},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"\" function value cannot be a floating point value.", 50},
    // E489_Value
    {Slot::Literal, u"This \"", 6},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"\" value cannot be a floating point value.", 41},
    // E489_Main
    {Slot::Literal, u"The \"", 5},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property cannot have a floating point value like \"", 52},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"\".", 2},
    // E489_IntegerHint
    {Slot::Literal, u" Should this be an integer value?", 33},
    // E490_Main
    {Slot::Literal, u"The value for the CSS3 \"", 24},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property is invalid. CSS3 allows this value to be \"forward\" or \"reverse\". Set to \"forward\" to move the text so that hidden text appears in the normal reading order or \"reverse\" to do the opposite. ", 199},
    {Slot::Css1Phrase, nullptr, 0},
    // E491_Main
    {Slot::Literal, u"The value for the CSS3 \"", 24},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property is invalid. CSS3 allows this value to be \"fast\", \"normal\", or \"slow\". The actual speed depends on the user agent and the type of content but this must be true: slow < normal < fast. ", 193},
    {Slot::Css1Phrase, nullptr, 0},
    // E493_Main
    {Slot::Literal, u"The value for the CSS3 \"", 24},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property is invalid. CSS3 allows this value to be \"auto\", \"start\", \"end\", or \"none\". ", 87},
    {Slot::Css1Phrase, nullptr, 0},
    // E495_Main
    {Slot::Literal, u"The value for the CSS3 \"", 24},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property is invalid. CSS3 allows this value to be \"attr(x)\" or \"none\". ", 73},
    {Slot::Css1Phrase, nullptr, 0},
    // E497_Main
    {Slot::Literal, u"The value for the CSS3 \"", 24},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property is invalid. CSS3 allows this value to be: \"auto | <uri> [, <uri>]* | inherit\". ", 90},
    {Slot::Css1Phrase, nullptr, 0},
    // E500_Main
    {Slot::Literal, u"The value for the CSS3 \"", 24},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property is invalid. CSS 2.1 allows this value to be a \"none\", \"dotted\", \"dashed\", \"solid\", \"double\", \"groove\", \"ridge\", \"inset\", or \"outset\". CSS3 allows the CSS 2.1 values plus \"auto\". Note: The value \"hidden\" is not a valid outline style.", 243},
    // E504_Function
    {Slot::Literal, u"This \"", 6},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"\" function value cannot be zero.", 32},
    // E504_Value
    {Slot::Literal, u"This \"", 6},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"\" value cannot be zero.", 23},
    // E504_Main
    {Slot::Literal, u"The \"", 5},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property cannot have a zero value.", 36},
    // E505_Main
    {Slot::Literal, u"Missing pseudo-element after the colons. Note: The two colon syntax is new to CSS3 and is used to differentiate pseudo-elements (uses two colons) from pseudo-classes (uses one colon).", 183},
    // E506_Main
    {Slot::Literal, u"\"::", 3},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" is not a valid CSS pseudo-element.", 36},
    // E506_PlaceholderHint
    {Slot::Literal, u"Should this be \"::placeholder\", \"::-webkit-input-placeholder\", or \"::-ms-input-placeholder\"?", 92},
    // E506_PlaceholderVisit
    {Slot::Literal, u"Visit ", 6},
    {Slot::UrlPlaceholder, nullptr, 0},
    {Slot::Literal, u" for more information.", 22},
    // E506_Proprietary
    {Slot::Literal, u"\"::", 3},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" looks like a proprietary CSS pseudo-element but this is not allowed when doing a standards-compliant check.", 109},
    // E506_Extended
    {Slot::Literal, u"CSS3 pseudo-elements: \"::after\", \"::before\", \"::first-letter\", and \"::first-line\". There may be more.", 101},
    // E506_DoubleColonNote
    {Slot::Literal, u"Note: Only pseudo-elements and not pseudo-classes may use the CSS3 double colon syntax.", 87},
    // E522_Main
    {Slot::Literal, u"The value for the \"", 19},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property is invalid.", 22},
    // E523_Main
    {Slot::Literal, u"The value \"", 11},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"\" must be between 0 and 100, inclusive.", 39},
    // E524_Main
    {Slot::Literal, u"The @phonetic-alphabet rule is not correctly formatted. A space then a string should follow @phonetic-alphabet. For example, \"@phonetic-alphabet \"ipa\";\". Note: This rule may only appear once in a style sheet and it must appear, when used, before any occurrence of the \"phonemes\" property.", 288},
    // E525_Main
    {Slot::Literal, u"The @namespace rule is not correctly formatted. A space, then an optional namespace prefix, then a quoted string/URI should follow @namespace. For example, \"@namespace lq \"", 172},
    {Slot::ExampleNamespace, nullptr, 0},
    {Slot::Literal, u"\";\". Note: Namespace prefixes are, like CSS counter names, case-sensitive.", 74},
    // E2010050303_Main
    {Slot::Literal, u"The \"::slot()\" pseudo-element should specify a valid slot in parenthesis and must not be empty. Examples: slot(a), slot(b), slot(@), etc.", 137},
    // E390_NounValue
    {Slot::Literal, u"value", 5},
    // E390_NounFunction
    {Slot::Literal, u"function", 8},
    // E390_NounSupports
    {Slot::Literal, u"<supports-condition>", 20},
    // E390_NounMediaQuery
    {Slot::Literal, u"<media-query-list>", 18},
    // E390_NounProperty
    {Slot::Literal, u"property value", 14},
    // E390_WhereStopped
    {Slot::Literal, u"The problem with this ", 22},
    {Slot::Noun, nullptr, 0},
    {Slot::Literal, u" may be located around here (where parsing stopped): \"", 54},
    {Slot::Value, nullptr, 0},
    {Slot::Literal, u"\".", 2},
    // E390_Main
    {Slot::Literal, u"This part of the ", 17},
    {Slot::Noun, nullptr, 0},
    {Slot::Literal, u" is invalid: \"", 14},
    {Slot::Value, nullptr, 0},
    {Slot::Literal, u"\".", 2},
    // E390_Removal
    {Slot::Literal, u"It should be removed or corrected.", 34},
    // E390_MissingComma
    {Slot::Literal, u"Is there a missing comma?", 25},
    // E390_NoWrap
    {Slot::Literal, u"Should this be \"nowrap\" instead of \"no-wrap\"?", 45},
    // E427_Comment
    {Slot::Literal, u"CSS comments should begin with \"/*\" and end with \"*/\".", 54},
    // E427_CommentEnd
    {Slot::Literal, u"CSS comments should begin with \"/*\" and end with \"*/\". Is the \"/*\" comment start marker missing or incorrect?", 109},
    // E427_TagWhere
    {Slot::Literal, u"The \"", 5},
    {Slot::Sel, nullptr, 0},
    {Slot::Literal, u"\" element is not a known element in this selector. Is this a tag where CSS should be?", 85},
    // E427_MissingClass
    {Slot::Literal, u"This selector appears to contain a missing class name after the '.' character.", 78},
    // E427_BadClassStart
    {Slot::Literal, u"This selector appears to contain a class name that starts with an invalid character.", 84},
    // E427_NumberStart
    {Slot::Literal, u" CSS class names (and CSS identifiers) must not start with a number.", 68},
    // E427_Expected
    {Slot::Literal, u"Expected an element for a selector here but found \"", 51},
    {Slot::Sel, nullptr, 0},
    {Slot::Literal, u"\" instead.", 10},
    // E427_Main
    {Slot::Literal, u"The \"", 5},
    {Slot::Sel, nullptr, 0},
    {Slot::Literal, u"\" element is not a known element in this selector.", 50},
    // E427_CommentHint
    {Slot::Literal, u" If part of a comment, then CSS comments should begin with \"/*\" and end with \"*/\".", 82},
    // W61_Main
    {Slot::Literal, u"Spaces found around the character '='.", 38},
    // W76_Main
    {Slot::Literal, u"Spaces found before the character '>'. Text should immediately end with the character '>'. Note that these spaces are valid according to the official specification but not as Vantrel is currently configured (see comment).", 221},
    // W100_Main
    {Slot::Literal, u"The \"", 5},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" element is entered more than once in the configuration with different end tag requirements. Therefore this element will be treated as having an optional end tag.", 163},
    // W101_Main
    {Slot::Literal, u"\"", 1},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" is assigned to an undefined category in the configuration and is being treated as inactive.", 93},
    // W102_Main
    {Slot::Literal, u"Found the character '>' in a '<!--' comment. Comments beginning with '<!--' must end with '-->', not '>'. If '>' indicates the end of the comment, this is an error, otherwise it is not, but it may be dangerous with some browsers to use the character '>' in a strict comment.", 274},
    // W104_Main
    {Slot::Literal, u"Found the character '<' in a '<!--' comment. If '<' indicates the start of another tag, this is an error, otherwise it is not, but it may be dangerous with some browsers to use the character '<' in a strict comment.", 215},
    // W105_Main
    {Slot::Literal, u"The \"", 5},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" element is entered more than once in the configuration with different ignore to end tag options. Therefore the text to the end tag will NOT be ignored.", 153},
    // W106_Main
    {Slot::Literal, u"The character reference \"&", 26},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u";\" is assigned to an undefined category in the configuration and is being treated as inactive.", 94},
    // W107_Main
    {Slot::Literal, u"The \"", 5},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" tag is missing the \"", 22},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"\" attribute. This attribute should probably be included.", 56},
    // W109_Main
    {Slot::Literal, u"Consider adding a space character before the '/' character to increase backward compatibility in HTML type documents.", 117},
    // W113_Main
    {Slot::Literal, u"The pseudo-class or pseudo-element ", 35},
    {Slot::Literal, u"\"", 1},
    {Slot::Literal, u":", 1},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" has already been specified earlier in the selector.", 53},
    // W114_Main
    {Slot::Literal, u"The class selector ", 19},
    {Slot::Literal, u"\"", 1},
    {Slot::Literal, u".", 1},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" has already been specified earlier in the selector.", 53},
    // W115_Subject
    {Slot::Literal, u"class selectors", 15},
    // W115_Main
    {Slot::Literal, u"It is recommended that ", 23},
    {Slot::Subject, nullptr, 0},
    {Slot::Literal, u" begin with a letter and contain only letters (A-Z, a-z), numbers (0-9), underscores (_), and the hyphen character (-). Escaped characters are not recommended. CSS2 and CSS3 also allow escaped characters and non-ASCII characters, but these are not recommended due to readability and compatibility reasons. ", 306},
    {Slot::Literal, u"This message is displayed up to 3 times.", 40},
    // W116_Subject
    {Slot::Literal, u"ID selectors", 12},
    // W117_Main
    {Slot::Literal, u"The ID selector ", 16},
    {Slot::Literal, u"\"", 1},
    {Slot::Literal, u"#", 1},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" has already been specified earlier in the selector.", 53},
    // W118_CountName
    {Slot::Literal, u"cssatt_", 7},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"_notrecognizedmsgcount", 22},
    // W118_Main
    {Slot::Literal, u"The \"", 5},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" attribute is not a recognized attribute. Is it misspelled? ", 61},
    {Slot::Literal, u"This message is displayed up to 3 times.", 40},
    // W120_Main
    {Slot::Literal, u"The font family name \"", 22},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" was specified more than once.", 31},
    // W121_Main
    {Slot::Literal, u"Is the font name \"arial\" misspelled as \"ariel\"? The correct spelling is \"arial\". This is a common mistake.", 106},
    // W130_Main
    {Slot::Literal, u"The \"", 5},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" generic font family name is enclosed in quotation marks. Generic font family names should never be in quotation marks because the user agent may assume that a specific family with the name \"", 192},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" is being requested rather than a generic family.", 50},
    // W131_Main
    {Slot::Literal, u"The media query \"", 17},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" was already specified in the media list.", 42},
    // W132_Main
    {Slot::Literal, u"The percent value \"", 19},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" for the \"", 11},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"\" attribute contains a decimal. This is unusual in well-designed pages and may potentially cause problems with some web browsers. It is recommended that percents with decimals be avoided.", 187},
    // W133_Main
    {Slot::Literal, u"The value \"", 11},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" for the \"", 11},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"\" attribute contains preceding zeros. This is unusual in well-design pages and may potentially cause problems with some web browsers. It is recommended that the preceding zeros be removed.", 188},
    // W507_Main
    {Slot::Literal, u"The pseudo-element \"::", 22},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" has already been specified earlier in the selector.", 53},
    // W2010010500_Main
    {Slot::Literal, u"At least one of the selectors in this selector group is invalid. This invalidates the entire style rule which results in the entire style rule being dropped (and therefore ignored).", 181},
    // W2011082900_Main
    {Slot::Literal, u"The value \"", 11},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" for the \"", 11},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"\" attribute contains a plus '+' character. This is unnecessary, non conforming to HTML5, and should be removed, even though some user agents may ignore it.", 155},
    // W2012020201_Main
    {Slot::Literal, u"Found what looks like the start of a nested comment. Nested comments are not allowed and can cause problems. This message is displayed up to 3 times.", 149},
    // W2013071501_Main
    {Slot::Literal, u"The Internet media type (MIME type) \"", 37},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" for the \"", 11},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"\" attribute contains leading and/or trailing space characters which should be removed.", 86},
    // W2013122500_Subject
    {Slot::Literal, u"pseudo-classes", 14},
    // W2013122501_Subject
    {Slot::Literal, u"pseudo-elements", 15},
    // W2013122701_Subject
    {Slot::Literal, u"CSS property names", 18},
    // W2013122701_Main
    {Slot::Literal, u"It is recommended that ", 23},
    {Slot::Subject, nullptr, 0},
    {Slot::Literal, u" not contain escaped characters. ", 33},
    // W2013122701_Example
    {Slot::Literal, u"For example, use \"", 18},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" instead of \"", 14},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"\". ", 3},
    // W2013122701_End
    {Slot::Literal, u"CSS2 and CSS3 allow escaped characters here, but escaped characters are not recommended due to readability and compatibility reasons. ", 134},
    {Slot::Literal, u"This message is displayed up to 3 times.", 40},
    // W2013122702_Subject
    {Slot::Literal, u"element names", 13},
    // W2014010200_Subject
    {Slot::Literal, u"at-rule names", 13},
    // W129_F80
    {Slot::Literal, u"Font sizes that may apply to text-based form controls may not resize properly when using absolute units of measurement, causing users to have difficulty entering text. ", 168},
    {Slot::Literal, u"Specify font sizes proportionally so that user agents can scale content effectively (up to 200% without loss of functionality). [AA, 1.4.4; F80]. ", 146},
    {Slot::R, nullptr, 0},
    {Slot::Literal, u"Visit ", 6},
    {Slot::UrlF80, nullptr, 0},
    {Slot::Literal, u" for more information. ", 23},
    {Slot::Ending, nullptr, 0},
    // W129_F80Last
    {Slot::Literal, u"This is the last time that this message will be displayed. There may be other form element font sizing values with absolute units.", 130},
    // W129_F80Repeat
    {Slot::Literal, u"This message is displayed up to 3 times.", 40},
    // W129_C12
    {Slot::Literal, u"Font sizes should not be specified in any absolute unit of measurement. ", 72},
    {Slot::Literal, u"Specify font sizes proportionally so that user agents can scale content effectively. [AA, 1.4.4; C12, C13, C14] [AA, 1.4.5; C12, C13, C14] [AAA, 1.4.8; C12, C13, C14] [AAA, 1.4.9; C12, C13, C14]. ", 196},
    {Slot::R, nullptr, 0},
    {Slot::Literal, u"Visit ", 6},
    {Slot::UrlC12, nullptr, 0},
    {Slot::Literal, u", ", 2},
    {Slot::UrlC13, nullptr, 0},
    {Slot::Literal, u", or ", 5},
    {Slot::UrlC14, nullptr, 0},
    {Slot::Literal, u" for more information. ", 23},
    {Slot::Ending, nullptr, 0},
    // W129_C12Last
    {Slot::Literal, u"This is the last time that this message will be displayed. There may be other font sizing values with absolute units.", 117},
    // W129_C12Repeat
    {Slot::Literal, u"This message is displayed up to 5 times.", 40},
    // W129_R
    {Slot::Literal, u"Relative units include \"em\" and percentages. Named font sizes like \"small\", \"smaller\", \"medium\", \"x-large\", \"larger\", etc. can also be used. Avoid using absolute units like \"cm\", \"in\", \"mm\", \"pc\", and \"pt\". Note: The text size options in IE7 and below do not resize fonts if they are sized in absolute units. ", 309},
    // W129_P2Suffix
    {Slot::Literal, u" [P2, 3.4].", 11},
    // W129_General
    {Slot::Literal, u"Relative units rather than absolute units should be used in style sheet property values (and also in HTML/XHTML attribute values). If absolute units are used, then the physical properties of the output medium should be known. Also, make sure that the rendered content is usable.", 278},
    {Slot::Suffix, nullptr, 0},
    {Slot::Literal, u" Relative units include \"em\" and percentage lengths. Avoid using absolute units like \"cm\", \"in\", \"mm\", \"pc\", and \"pt\".", 118},
    {Slot::Ending, nullptr, 0},
    // W129_GeneralLast
    {Slot::Literal, u" This is the last time that this message will be displayed. There may be other values with absolute units.", 106},
    // W129_GeneralRepeat
    {Slot::Literal, u" This message is displayed up to 3 times.", 41},
    // M108_Main
    {Slot::Literal, u"The \"", 5},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" tag has no attributes. Attributes are normally used with this element.", 72},
    // M122_Main
    {Slot::Literal, u"The \"", 5},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property occurs after the \"font\" shorthand property. The \"font\" shorthand property already defines or resets the following properties: \"font-family\", \"font-size\", \"font-style\", \"font-variant\", \"font-weight\", and \"line-height\". Therefore, the \"", 245},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property has been defined twice. Consider using only the \"font\" shorthand property.", 85},
    // M124_Main
    {Slot::Literal, u"[604] The \"border-", 18},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"\" shorthand property and the \"", 30},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property have both been used. The \"border-", 44},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"\" shorthand property already defines the following properties: \"border-", 71},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"-color\", \"border-", 17},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"-style\", and \"border-", 21},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"-width\". Therefore, the \"", 25},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property has been defined twice. Consider using only the \"border-", 67},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"\" shorthand property.", 21},
    // M125_Main
    {Slot::Literal, u"The \"background\" shorthand property and the \"", 45},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property have both been used. The \"background\" shorthand property already defines the following properties: \"background-attachment\", \"background-color\", \"background-image\", \"background-origin\", \"background-position\", \"background-repeat\", and \"background-size\". Therefore, the \"", 279},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property has been defined twice. Consider using only the \"background\" shorthand property because it's more widely supported and it's quicker to type.", 151},
    // M126_Main
    {Slot::Literal, u"The \"list-style\" shorthand property and the \"", 45},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property have both been used. The \"list-style\" shorthand property already defines the following properties: \"list-style-image\", \"list-style-position\", and \"list-style-type\". Therefore, the \"", 192},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property has been defined twice. Consider using only the \"list-style\" shorthand property.", 91},
    // M127_Main
    {Slot::Literal, u"The \"", 5},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"\" shorthand property and the \"", 30},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property have both been used. The \"", 37},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"\" shorthand property already defines the following properties: \"", 64},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"-bottom\", \"", 11},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"-left\", \"", 9},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"-right\", and \"", 14},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"-top\". Therefore, the \"", 23},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property has been defined twice. Consider using only the \"", 60},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"\" shorthand property.", 21},
    // M479_Main
    {Slot::Literal, u"The \"border-radius\" shorthand property and the \"", 48},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property have both been used. The \"border-radius\" shorthand property already defines the following properties: \"border-top-right-radius\", \"border-bottom-right-radius\", \"border-bottom-left-radius\", and \"border-top-left-radius\". Therefore, the \"", 245},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property has been defined twice. Consider using only the \"border-radius\" shorthand property.", 94},
    // M520_Main
    {Slot::Literal, u"The \"", 5},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property occurs before the \"font\" shorthand property. The \"", 61},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property will likely be ignored because the \"font\" shorthand defines or resets these properties to their initial values: \"font-family\", \"font-size\", \"font-size-adjust\", \"font-stretch\", \"font-style\", \"font-variant\", \"font-weight\", and \"line-height\". Consider removing the \"", 274},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property or use it after the \"font\" property.", 47},
    // M2012020206_Main
    {Slot::Literal, u"[604] The \"border\" shorthand property and the \"", 47},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property (with only one value) have both been used. The \"border\" shorthand property already defines the following properties: \"border-style\", \"border-color\", and \"border-width\". Therefore, the \"", 196},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property has been defined twice. Consider using only the \"border\" shorthand property.", 87},
    // M2013050900_Main
    {Slot::Literal, u"The '/' and '>' characters must always be together. There cannot be spaces between them.", 88},
    // M2016101301_Main
    {Slot::Literal, u"The \"transition\" shorthand property and the \"", 45},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property have both been used. The \"transition\" shorthand property already defines the following properties: \"transition-delay\", \"transition-duration\", \"transition-property\", and \"transition-timing-function\". Therefore, the \"", 226},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" property has been defined twice. Consider using only the \"transition\" shorthand property.", 91},
    // MessageInternal
    {Slot::Literal, u"ValEngineClass::printMessage(): Internal error for message number ", 66},
    {Slot::Number, nullptr, 0},
    {Slot::Literal, u".", 1},
    // M2011061600_Polyglot
    {Slot::Literal, u"A quoted string spans more than one line (this is not allowed in polyglot documents). A possible cause is a nearby attribute value that is missing its start or end quotation mark. Check this line for improperly quoted attribute values that may be missing a start or end quotation mark. ", 286},
    {Slot::Literal, u"This message is displayed up to 10 times.", 41},
    // M2011061600_Extended
    {Slot::Literal, u"A quoted string spans more than one line (this is not recommended). A possible cause is a nearby attribute value that is missing its start or end quotation mark. To allow multi-line quoted strings, check the option in the Validator Engine Options.", 247},
    // M2011061600_Main
    {Slot::Literal, u"A quoted string spans more than one line (this is not recommended). Check nearby attribute values for proper quotes.", 116},
    // M2011061600_Repeat
    {Slot::Literal, u"This message is displayed up to 10 times.", 41},
    // M2011082901_Main
    {Slot::Literal, u"The value \"", 11},
    {Slot::Value, nullptr, 0},
    {Slot::Literal, u"\" for the \"", 11},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"\" attribute contains one or more non-integer characters after the integer characters. ", 86},
    // M2011082901_PxNote
    {Slot::Literal, u"Note: \"px\" is a CSS unit and should be used for CSS values but not for HTML attribute values.", 93},
    // M2011082901_PercentAttribute
    {Slot::Literal, u"Note: Percentage values like \"", 30},
    {Slot::Value, nullptr, 0},
    {Slot::Literal, u"\" are not allowed for this attribute (but may be allowed for the corresponding CSS property value).", 99},
    // M2011082901_Percent
    {Slot::Literal, u"Note: Percentages like \"", 24},
    {Slot::Value, nullptr, 0},
    {Slot::Literal, u"\" are not allowed here.", 23},
    // M2011082901_Remove
    {Slot::Literal, u"These non-integer characters should be removed, even though some user agents may ignore them.", 93},
    // M2012081400_TagName
    {Slot::Literal, u"The tag name ", 13},
    // M2012081400_AttributeName
    {Slot::Literal, u"The attribute name ", 19},
    // M2012081400_Main
    {Slot::Literal, u"\"", 1},
    {Slot::Str1, nullptr, 0},
    {Slot::Literal, u"\" does not match (with case-sensitivity) \"", 42},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"\". Should this be changed to \"", 30},
    {Slot::Str2, nullptr, 0},
    {Slot::Literal, u"\"?", 2},
    // M2012081400_ForeignNote
    {Slot::Literal, u" Foreign content in HTML (like SVG and MathML) should still be treated as case-sensitive because it is not in the HTML namespace.", 129},
};

const Text kTexts[kTextCount] = {
    {0, 3}, // ErrorInternal
    {3, 1}, // XhtmlNotePolyglot
    {4, 1}, // XhtmlNote
    {5, 1}, // E50_Main
    {6, 3}, // E50_Extended
    {9, 1}, // E50_Plural
    {10, 1}, // E50_ExtendedEnd
    {11, 1}, // E52_Main
    {12, 1}, // E53_WithComments
    {13, 1}, // E53_Main
    {14, 3}, // E55_Main
    {17, 1}, // E56_Main
    {18, 1}, // E57_Main
    {19, 3}, // E60_Main
    {22, 1}, // E63_Main
    {23, 5}, // E69_Main
    {28, 2}, // E69_Detail
    {30, 3}, // E72_Main
    {33, 3}, // E73_Main
    {36, 4}, // E74_Main
    {40, 2}, // E74_Column
    {42, 3}, // E74_End
    {45, 3}, // E77_Main
    {48, 5}, // E79_Main
    {53, 3}, // E80_Main
    {56, 1}, // E80_EditorHint
    {57, 6}, // E82_Main
    {63, 5}, // E83_Main
    {68, 3}, // E84_Main
    {71, 1}, // E85_Exception
    {72, 1}, // E87_Main
    {73, 1}, // E88_Main
    {74, 3}, // E89_Main
    {77, 1}, // E90_Main
    {78, 3}, // E90_Extended
    {81, 1}, // E90_Plural
    {82, 1}, // E90_ExtendedEnd
    {83, 5}, // E91_Main
    {88, 1}, // E92_Main
    {89, 1}, // E94_Main
    {90, 3}, // E97_Main
    {93, 7}, // E103_Main
    {100, 5}, // E103_AccessibilityNote
    {105, 6}, // E300_Main
    {111, 6}, // E301_Main
    {117, 5}, // E302_Escaped
    {122, 1}, // E302_EscapedExtended
    {123, 5}, // E302_Main
    {128, 5}, // E303_Main
    {133, 1}, // E304_Main
    {134, 4}, // E305_Main
    {138, 2}, // E306_Main
    {140, 2}, // E307_Main
    {142, 2}, // E308_Main
    {144, 4}, // E309_Main
    {148, 4}, // E310_Main
    {152, 6}, // E311_Main
    {158, 5}, // E312_EndTag
    {163, 7}, // E312_Main
    {170, 5}, // E313_Main
    {175, 4}, // E315_Main
    {179, 1}, // E316_Multiple
    {180, 1}, // E316_Main
    {181, 2}, // E317_Main
    {183, 3}, // E318_Main
    {186, 1}, // E318_Xhtml
    {187, 1}, // E318_Option
    {188, 1}, // E318_Plain
    {189, 5}, // E318_SuggestValue
    {194, 3}, // E319_Main
    {197, 5}, // E319_UseHex
    {202, 3}, // E319_UseColor
    {205, 3}, // E320_Main
    {208, 1}, // E416_Main
    {209, 4}, // E430_Main
    {213, 2}, // E431_Main
    {215, 2}, // E435_Main
    {217, 2}, // E437_Main
    {219, 1}, // E441_Main
    {220, 5}, // E444_Xhtml
    {225, 5}, // E444_Main
    {230, 1}, // E446_Main
    {231, 1}, // E449_Main
    {232, 3}, // E452_Main
    {235, 9}, // E459_Main
    {244, 4}, // E460_Main
    {248, 6}, // E461_Main
    {254, 1}, // E463_Main
    {255, 1}, // E464_Main
    {256, 3}, // E2012020700_Main
    {259, 1}, // E2013031500_Main
    {260, 1}, // E2013031800_Main
    {261, 1}, // CutMarker
    {262, 1}, // E233_Comment
    {263, 1}, // E233_CommentEnd
    {264, 3}, // E233_TagWhere
    {267, 3}, // E233_Main
    {270, 1}, // E233_CommentHint
    {271, 1}, // E233_ValidSelectors
    {272, 5}, // E325_Main
    {277, 3}, // E326_Main
    {280, 3}, // E328_Main
    {283, 1}, // E328_Removal
    {284, 3}, // E329_Main
    {287, 3}, // E330_Main
    {290, 3}, // E332_Main
    {293, 3}, // E333_Main
    {296, 3}, // E335_Main
    {299, 1}, // E339_ExtraBracket
    {300, 1}, // E339_Main
    {301, 3}, // E342_Main
    {304, 3}, // E344_Main
    {307, 3}, // E345_Main
    {310, 1}, // E346_Main
    {311, 3}, // E348_Main
    {314, 3}, // E349_Main
    {317, 5}, // E351_Main
    {322, 7}, // E353_Main
    {329, 1}, // E356_Main
    {330, 1}, // E359_Main
    {331, 1}, // E360_Main
    {332, 5}, // E361_Main
    {337, 3}, // E362_Main
    {340, 3}, // E365_Main
    {343, 5}, // E366_Main
    {348, 3}, // E367_Main
    {351, 3}, // E370_Main
    {354, 5}, // E372_Main
    {359, 3}, // E373_Main
    {362, 3}, // E376_Main
    {365, 1}, // E377_Main
    {366, 1}, // E378_Main
    {367, 1}, // E379_Main
    {368, 3}, // E380_Main
    {371, 3}, // E383_Main
    {374, 1}, // E383_Removal
    {375, 3}, // E384_Main
    {378, 5}, // E385_Main
    {383, 1}, // E388_Main
    {384, 1}, // E400_Main
    {385, 1}, // E401_Main
    {386, 1}, // E402_Main
    {387, 1}, // E403_Main
    {388, 3}, // E404_Main
    {391, 1}, // E407_Main
    {392, 1}, // E409_Main
    {393, 1}, // E410_Main
    {394, 1}, // E411_Main
    {395, 1}, // E412_Main
    {396, 3}, // E417_Main
    {399, 1}, // E417_Extended
    {400, 1}, // E418_Main
    {401, 1}, // E418_Extended
    {402, 3}, // E420_Main
    {405, 1}, // E420_Extended
    {406, 3}, // E421_Main
    {409, 1}, // E421_First
    {410, 1}, // E421_FullScreen
    {411, 1}, // E421_Last
    {412, 1}, // E421_Matches
    {413, 1}, // E421_Nth
    {414, 3}, // E421_Proprietary
    {417, 1}, // E421_Extended
    {418, 1}, // E423_Main
    {419, 1}, // E423_Extended
    {420, 1}, // E424_Main
    {421, 1}, // E425_Main
    {422, 1}, // E426_Main
    {423, 1}, // E432_Main
    {424, 1}, // E433_Main
    {425, 1}, // E439_Main
    {426, 3}, // E440_Main
    {429, 1}, // E442_Main
    {430, 1}, // E443_Main
    {431, 3}, // E447_Main
    {434, 2}, // E450_Main
    {436, 1}, // E450_Plural
    {437, 3}, // E450_End
    {440, 1}, // E451_Main
    {441, 1}, // E455_Main
    {442, 10}, // E457_Main
    {452, 1}, // E462_ExtraBracket
    {453, 3}, // E462_Main
    {456, 3}, // E465_Function
    {459, 3}, // E465_Value
    {462, 5}, // E465_Main
    {467, 1}, // E466_Main
    {468, 4}, // E485_Main
    {472, 4}, // E488_Main
    {476, 3}, // E489_Function
    {479, 3}, // E489_Value
    {482, 5}, // E489_Main
    {487, 1}, // E489_IntegerHint
    {488, 4}, // E490_Main
    {492, 4}, // E491_Main
    {496, 4}, // E493_Main
    {500, 4}, // E495_Main
    {504, 4}, // E497_Main
    {508, 3}, // E500_Main
    {511, 3}, // E504_Function
    {514, 3}, // E504_Value
    {517, 3}, // E504_Main
    {520, 1}, // E505_Main
    {521, 3}, // E506_Main
    {524, 1}, // E506_PlaceholderHint
    {525, 3}, // E506_PlaceholderVisit
    {528, 3}, // E506_Proprietary
    {531, 1}, // E506_Extended
    {532, 1}, // E506_DoubleColonNote
    {533, 3}, // E522_Main
    {536, 3}, // E523_Main
    {539, 1}, // E524_Main
    {540, 3}, // E525_Main
    {543, 1}, // E2010050303_Main
    {544, 1}, // E390_NounValue
    {545, 1}, // E390_NounFunction
    {546, 1}, // E390_NounSupports
    {547, 1}, // E390_NounMediaQuery
    {548, 1}, // E390_NounProperty
    {549, 5}, // E390_WhereStopped
    {554, 5}, // E390_Main
    {559, 1}, // E390_Removal
    {560, 1}, // E390_MissingComma
    {561, 1}, // E390_NoWrap
    {562, 1}, // E427_Comment
    {563, 1}, // E427_CommentEnd
    {564, 3}, // E427_TagWhere
    {567, 1}, // E427_MissingClass
    {568, 1}, // E427_BadClassStart
    {569, 1}, // E427_NumberStart
    {570, 3}, // E427_Expected
    {573, 3}, // E427_Main
    {576, 1}, // E427_CommentHint
    {577, 1}, // W61_Main
    {578, 1}, // W76_Main
    {579, 3}, // W100_Main
    {582, 3}, // W101_Main
    {585, 1}, // W102_Main
    {586, 1}, // W104_Main
    {587, 3}, // W105_Main
    {590, 3}, // W106_Main
    {593, 5}, // W107_Main
    {598, 1}, // W109_Main
    {599, 5}, // W113_Main
    {604, 5}, // W114_Main
    {609, 1}, // W115_Subject
    {610, 4}, // W115_Main
    {614, 1}, // W116_Subject
    {615, 5}, // W117_Main
    {620, 3}, // W118_CountName
    {623, 4}, // W118_Main
    {627, 3}, // W120_Main
    {630, 1}, // W121_Main
    {631, 5}, // W130_Main
    {636, 3}, // W131_Main
    {639, 5}, // W132_Main
    {644, 5}, // W133_Main
    {649, 3}, // W507_Main
    {652, 1}, // W2010010500_Main
    {653, 5}, // W2011082900_Main
    {658, 1}, // W2012020201_Main
    {659, 5}, // W2013071501_Main
    {664, 1}, // W2013122500_Subject
    {665, 1}, // W2013122501_Subject
    {666, 1}, // W2013122701_Subject
    {667, 3}, // W2013122701_Main
    {670, 5}, // W2013122701_Example
    {675, 2}, // W2013122701_End
    {677, 1}, // W2013122702_Subject
    {678, 1}, // W2014010200_Subject
    {679, 7}, // W129_F80
    {686, 1}, // W129_F80Last
    {687, 1}, // W129_F80Repeat
    {688, 11}, // W129_C12
    {699, 1}, // W129_C12Last
    {700, 1}, // W129_C12Repeat
    {701, 1}, // W129_R
    {702, 1}, // W129_P2Suffix
    {703, 4}, // W129_General
    {707, 1}, // W129_GeneralLast
    {708, 1}, // W129_GeneralRepeat
    {709, 3}, // M108_Main
    {712, 5}, // M122_Main
    {717, 17}, // M124_Main
    {734, 5}, // M125_Main
    {739, 5}, // M126_Main
    {744, 19}, // M127_Main
    {763, 5}, // M479_Main
    {768, 7}, // M520_Main
    {775, 5}, // M2012020206_Main
    {780, 1}, // M2013050900_Main
    {781, 5}, // M2016101301_Main
    {786, 3}, // MessageInternal
    {789, 2}, // M2011061600_Polyglot
    {791, 1}, // M2011061600_Extended
    {792, 1}, // M2011061600_Main
    {793, 1}, // M2011061600_Repeat
    {794, 5}, // M2011082901_Main
    {799, 1}, // M2011082901_PxNote
    {800, 3}, // M2011082901_PercentAttribute
    {803, 3}, // M2011082901_Percent
    {806, 1}, // M2011082901_Remove
    {807, 1}, // M2012081400_TagName
    {808, 1}, // M2012081400_AttributeName
    {809, 7}, // M2012081400_Main
    {816, 1}, // M2012081400_ForeignNote
};

} // namespace vtl::catalogue
