// The compiled-in checks that configuration programs run by number, by topic: each topic is one file
// of rules/checks/, and the dispatcher's table (NativeCheckTable.cpp) gives every number its
// function and topic. Beside the checks stand the routines that one topic lends another. A check
// takes the running program's error object (the engine's own when the engine runs it) and, where it
// has one, the mode the dispatcher passes on; its result counts only for the numbers whose table
// row passes it back.
#pragma once

#include <cstdint>
#include <string_view>

namespace vtl {

class CheckView;
class ErrorStoreW;
class InterpreterW;
class StrStoreW;
struct DateTimeParts;

// --- Accessibility advice given once or a few times a document: checks/advisories.cpp

int32_t checkScriptAdvice(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t checkMouseHandlerAdvice(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t checkStyleSheetAdvice(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t checkFrameTitlePosition(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t checkJavaScriptLink(InterpreterW &in, ErrorStoreW *error, int32_t mode);

// --- Alternative text of images and link text: checks/alttext.cpp

int32_t checkLinkAltText(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t checkAltSpelling(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t checkAltOpening(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t checkAltMeaning(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t checkAltLength(InterpreterW &in, ErrorStoreW *error, int32_t mode);

// --- AMP HTML documents: checks/amp.cpp

// runProgram 120: the current tag (start-tag programs, naming the component that replaces it) or
// attribute (attribute programs) that AMP HTML prohibits.
void checkAmpProhibited(CheckView view, InterpreterW &in, ErrorStoreW *error);
// runProgram 121, at an amp-* start tag: a page that does not say it is AMP HTML (or, without an
// html element of its own, becomes an AMP snippet), the count of the component in
// "ampstuff"["elementsused"], and, once the head has started, a component whose script the head
// did not declare ("ampstuff"["customelements"]), up to 3 times per component.
void checkAmpComponent(CheckView view, InterpreterW &in, ErrorStoreW *error);
// runProgram 123, at the end: html without a head or body of its own, and a keyframes style
// element that is not body's last child.
void checkAmpDocumentEnd(InterpreterW &in, ErrorStoreW *error);
// The layout attribute of an amp-* element, in its attribute program: reports a value the
// component does not allow; writes the layout keyword number into layoutType when the value is
// one (left as it is otherwise).
void checkAMPCustomElement(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t &layoutType);
int32_t checkAmpLayout(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);

// --- Anchors: checks/anchors.cpp

// runProgram 79: publishes the anchor's attribute positions and facts, counts it, records its
// link and hands a link to a fragment of the page to runProgram 84.
void checkAnchor(CheckView view, InterpreterW &in, ErrorStoreW *error);

// --- aria-* attributes: checks/aria.cpp

// The current aria-* attribute, when the element's role (its role attribute, else its implicit
// role) neither supports it nor takes it as a global one: 1 when it posted, else 0.
int32_t checkAriaRoleAttributes(CheckView view, InterpreterW &in, ErrorStoreW *error);
// runProgram 105: a WAI-ARIA 1.1 attribute, noted up to 3 times per attribute (or row or column
// group), then the role check's result.
int32_t checkAria11Attribute(CheckView view, InterpreterW &in, ErrorStoreW *error);
// Where no aria-* attribute may stand: "here", or the empty-alt img or hidden input it is.
const char16_t *ariaPlacePhrase(InterpreterW &in, ErrorStoreW *error);
// runProgram 103: the first aria-* attribute of a tag that may have none.
void checkAriaPlacement(InterpreterW &in, ErrorStoreW *error);
int32_t checkAriaRoleSupport(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);

// --- Table cells and class values: checks/cells.cpp

// runProgram 86: the class attribute's names are recorded as used; a value that looks like
// style declarations is warned about, an empty one advised on.
void checkClassValue(CheckView view, InterpreterW &in, ErrorStoreW *error);
// runProgram 87: the headers of every cell of the table just closed name th ids of that table.
void checkTableHeaders(InterpreterW &in, ErrorStoreW *error);
int32_t checkCellHeaders(InterpreterW &in, ErrorStoreW *error, int32_t mode);

// --- Common Look and Feel 2.0: checks/clf.cpp

int32_t startClfChecks(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t checkClfHeadingOrder(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t checkClfPageEnd(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t checkClfLanguage(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t checkClfPage(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t checkClfPageKind(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);

// --- Body colours, their brightness and contrast: checks/colors.cpp

int32_t checkBodyColors(InterpreterW &in, ErrorStoreW *error, int32_t mode);

// Too little brightness or colour difference (WCAG 1.0) between the background and the colour
// of the current tag's attribute.
void checkColorBrightness(InterpreterW &in, ErrorStoreW *error, uint32_t backgroundRgb,
                          std::u16string_view attributeName);
// The same with the WCAG 2 contrast ratio.
void checkColorContrast(InterpreterW &in, ErrorStoreW *error, uint32_t backgroundRgb,
                        std::u16string_view attributeName);

// --- What elements contain: checks/content.cpp

int32_t checkInlineOnlyContent(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t checkBlockOnlyContent(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t checkBlockInInline(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t checkEmptyElementEndTag(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t checkElementsWithoutText(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t checkMixedList(InterpreterW &in, ErrorStoreW *error, int32_t mode);

// --- Load events: default programs, DOCTYPE declarations, program flags: checks/defaults.cpp

// 256 and 258: the value program of five attribute values, the built-in default programs (the
// comment program with 256 only) and the recognised DOCTYPE declarations.
void installLoadDefaults(InterpreterW &interpreter, int32_t number);
// 257: the descriptions of the numbered program flags.
void installFlagDescriptionTexts(InterpreterW &interpreter);

// --- Event handlers and access keys: checks/events.cpp

// runProgram 88: with WCAG 2 checks on, advice to pair the current device-dependent handler with
// a redundant one (onblur with onmouseout, onfocus with onmouseover), up to 3 times a document.
void checkRedundantHandlers(CheckView view, InterpreterW &in, ErrorStoreW *error);
// runProgram 2048: the current attribute is one the strict or XHTML 1.1 document type does not
// allow ([80], [81], [82]; an HTML 4.0 document while bit 1 of the engine's state word is set).
void checkStrictTypeAttribute(CheckView view, InterpreterW &in, ErrorStoreW *error);
// Records one accesskey (a code point: a surrogate pair is one key) as used and reports it when
// it was used before, ignoring case.
void checkAccessKeyReuse(CheckView view, InterpreterW &in, ErrorStoreW *error, char32_t key);
int32_t checkAccessKeys(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);

// --- Form labels, empty elements, event-handler values, form names: checks/forms.cpp

int32_t checkFormLabels(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t checkEmptyElements(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t checkEventHandlerValue(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t checkFormName(InterpreterW &in, ErrorStoreW *error, int32_t mode);

// --- Description lists, figures, equal siblings: checks/groups.cpp

// runProgram 82: the name-value groups of the dl element just closed.
void checkDescriptionGroups(InterpreterW &in, ErrorStoreW *error);
// runProgram 83: where the figcaption of the figure just closed stands.
void checkFigureCaption(InterpreterW &in, ErrorStoreW *error);
// runProgram 89: 1 when the element just closed has an equal sibling, whose start-tag line goes
// to "rp89"["line"]; else 0.
int32_t checkEqualSibling(InterpreterW &in);

// --- Heading levels: checks/headings.cpp

int32_t checkHeadingOrder(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t checkSkippedHeadingAdvice(InterpreterW &in, ErrorStoreW *error, int32_t mode);

// --- References by id between elements: checks/idrefs.cpp

// runProgram 70: the current (labelable) element's id goes into "labelableidarray".
void recordLabelableId(InterpreterW &in, ErrorStoreW *error);
// runProgram 71: the menu, command, list, for and form references of the tree that name no
// suitable element, each pass switched on by its marker variable.
void checkIdRefTargets(CheckView view, InterpreterW &in, ErrorStoreW *error);
// runProgram 80: "idattused" is 1 when "idattusedarray" holds "value" ignoring case.
void checkIdListed(CheckView view, InterpreterW &in);
// 84 and 85: lists an attribute whose value names ids for the end-of-document check; 84 the
// current attribute of an attribute program, 85 (and 84 in a start-tag program) the attribute
// numbered by "p84_attindex".
void recordIdReference(InterpreterW &interpreter, ErrorStoreW *error, int32_t number);
// 21: the current tag's attributes become its element node's, for the checks that read them there.
int32_t copyTagAttributes(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t checkMapReference(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);

// --- Id values: checks/ids.cpp

// Warns (up to 3 times a document) about an id holding '.' or ':'.
void reportIdPeriodsOrColons(InterpreterW &in, ErrorStoreW *error, const StrStoreW &value, int32_t attributeIndex);
// Warns (up to 3 times a document) about an id whose first character is no ASCII letter.
void reportIdNotStartingWithLetter(InterpreterW &in, ErrorStoreW *error, const StrStoreW &value,
                                   int32_t attributeIndex);
// The syntax of an id value of attribute attributeIndex of the current tag, by the rules of the
// document's HTML version; false when it posted an error (a warning still accepts the value).
bool checkIdValue(InterpreterW &in, ErrorStoreW *error, const StrStoreW &value, int32_t attributeIndex);
// runProgram 90: whether the id in "value" was used before, with either letter case
// ("idattusednocase") and exactly ("idattused"), and where ("idattused_extrainfo").
void checkIdUsedBefore(CheckView view, InterpreterW &in);

// --- Images and image maps: checks/images.cpp

int32_t checkBlankAlt(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t checkWidthOver100(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t checkImageFormat(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);
// runProgram 66: a warning when the alt text repeats the title text, up to 10 times a document.
void checkAltRepeatsTitle(InterpreterW &in, ErrorStoreW *error);
// runProgram 76: the src of an img or input in the links table; for an image, with the comment on
// its alt text, height and width.
void checkImageLink(CheckView view, InterpreterW &in, ErrorStoreW *error);
// runProgram 16384: [5] a percent width or height, once a tag and up to 5 times a document.
void checkPercentSize(InterpreterW &in, ErrorStoreW *error);
int32_t checkAreaCoords(InterpreterW &in, ErrorStoreW *error, int32_t mode);

// --- Input attributes by type: checks/inputs.cpp

// One attribute: reported when present and type is not among types (notFor: is among them),
// which end with -1.
void checkInputAttributeForType(InterpreterW &in, ErrorStoreW &status, int32_t type, std::u16string_view attribute,
                                const int8_t *types, bool notFor);
// runProgram 72: the input's attributes that its type ("inputtype") ignores.
void checkInputTypeAttributes(InterpreterW &in, ErrorStoreW *error);
// a before b: year to second, then the fraction of a second; the zone takes no part.
bool isEarlierDateTime(const DateTimeParts &a, const DateTimeParts &b) noexcept;
// runProgram 92: a max below the min, both read with the syntax of the type ("inputtype").
void checkInputMinMax(InterpreterW &in, ErrorStoreW *error);

// --- Layout tables, insecure style sheets and scripts, framework attributes: checks/layout.cpp

// runProgram 77: "islayouttable" 1 when the current table looks like a layout table, else 0.
void checkLayoutTable(InterpreterW &in, ErrorStoreW *error);
// runProgram 78: [126] the address of a style sheet link or a script on a secure page.
void checkInsecureResource(InterpreterW &in, ErrorStoreW *error);
// runProgram 100, in an attribute program: counts framework attributes; with bit 1 of the engine's
// state word, an error for a name without the "data-" prefix.
void checkFrameworkAttribute(CheckView view, InterpreterW &in, ErrorStoreW *error);

// --- Links without href or src, in-page link targets: checks/links.cpp

int32_t checkRefreshLink(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t checkOptionLink(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t checkNewWindowLink(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t checkLinkTarget(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);

// --- Link text: checks/linktext.cpp

// runProgram 4096, in a link's end-tag program: its letters in "compressedlinktextarray", skip
// links, texts that say nothing, one text for links to different targets, URLs in the text.
void checkLinkWording(CheckView view, InterpreterW &in, ErrorStoreW *error);

// --- Progress and meter numbers: checks/meters.cpp

// runProgram 73: the value of the progress element just closed against its max.
void checkProgressValue(InterpreterW &in, ErrorStoreW *error);
// runProgram 74: value, min, max, low, high and optimum of the meter element just closed.
void checkMeterValues(InterpreterW &in, ErrorStoreW *error);

// --- Option flag sets, validation modes, the end-of-validation sound: checks/modes.cpp

// The core of the built-in setFlag: reads one flag of a flag set (1-17 and 50-75 the job's
// working options, 200 the job's result, 300 the engine flag word by a number from 1 to 7) and
// sets (1) or clears (0) it; the sets 50-75 take any state. The state before, or a negative
// answer with the reason on the error object.
int32_t setFlag(CheckView view, InterpreterW &in, ErrorStoreW &error, int32_t flagSet, int32_t flag, int32_t state);
// The same for the built-in itself, on the view of the engine the interpreter is bound to.
int32_t setFlag(InterpreterW &in, ErrorStoreW &error, int32_t flagSet, int32_t flag, int32_t state);
// Turns off what the modes that show one kind of message start from: the outside checkers, two
// options, and the engine's own checks.
void clearValidationModeFlags(CheckView view, InterpreterW &in, ErrorStoreW &error);
// runProgram 128: announces the job's validation mode and switches the options for it.
void applyValidationMode(CheckView view, InterpreterW &in, ErrorStoreW *error);
// runProgram 64: the sound for a validation with or without problems, when sounds are wanted.
void playEndSound(CheckView view, InterpreterW &in, ErrorStoreW *error);

// --- What HTML5 made obsolete: checks/obsolete.cpp

int32_t checkObsoleteElement(InterpreterW &in, ErrorStoreW *error, int32_t mode);
// The attribute names of an embed tag that have a namespace prefix or capitals (the obsolete
// ones aside), one message for each kind.
void checkEmbedAttributeNames(CheckView view, InterpreterW &in, ErrorStoreW *error);
// The first of runProgram 61: the first attribute of the current tag that HTML5 made obsolete
// (in an HTML document; numbered message 122 outside the HTML5 family), with what replaces it.
void checkObsoleteAttribute(CheckView view, InterpreterW &in, ErrorStoreW *error);
// The second of runProgram 61: with WCAG 2 checks on, the first presentational attribute of the
// tag and the CSS that replaces it, up to 3 times a document.
void checkWCAG20PresentationalAttributes(InterpreterW &in, ErrorStoreW *error);

// --- Text placement and block-level elements inside inline-only ones: checks/placement.cpp

int32_t checkTextPlacement(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t checkBlockPlacement(InterpreterW &in, ErrorStoreW *error, int32_t mode);

// --- Presentational elements: checks/presentation.cpp

int32_t checkPresentationalElement(InterpreterW &in, ErrorStoreW *error, int32_t mode);

// --- Robots directives: checks/robots.cpp

int32_t checkRobotsList(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t checkGoogleRobotsList(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t checkRobotsHeader(InterpreterW &in, ErrorStoreW *error, int32_t mode);

// --- WAI-ARIA roles: checks/roles.cpp

// runProgram 102: the role in "roletype" and "rolename" is one the current element allows; with
// accessibility checks on, also a warning for a role that repeats the element's implicit one.
void checkRole(CheckView view, InterpreterW &in, ErrorStoreW *error);

// --- Script and style content: checks/scripts.cpp

// runProgram 32768, in an end-tag program: advice against inline scripts, and on a comment
// around script or style content (forbidden in XHTML, advised in HTML).
void checkScriptContent(CheckView view, InterpreterW &in, ErrorStoreW *error);

// --- Image candidate and source size lists: checks/srcset.cpp

// The image candidate list of attribute index of the current tag, against its companion
// attribute ("sizes" or "imagesizes"): candidates, descriptors and the links they name.
void checkImageCandidateList(CheckView view, InterpreterW &in, ErrorStoreW &status, int32_t index,
                             std::u16string_view companion);
// runProgram 98: the srcset (else imagesrcset) of the current tag.
void checkImageCandidates(CheckView view, InterpreterW &in, ErrorStoreW *error);
// runProgram 101: the current attribute, when it is sizes, imagesizes or heights, as a source
// size list.
void checkSourceSizes(CheckView view, InterpreterW &in, ErrorStoreW *error);

// --- What strict document types forbid: checks/strict.cpp

int32_t checkTransitionalElement(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t checkTransitionalAttribute(InterpreterW &in, ErrorStoreW *error, int32_t mode);
// Flag of getDocTypeLeniencyAdvice: the XHTML Basic advice on style and script elements.
constexpr uint32_t kLeniencyStyleAndScriptAdvice = 0x1;
// Mode 1: advice becomes a space, what replaces the element (kLeniencyStyleAndScriptAdvice adds
// the XHTML Basic advice on style and script elements) and the note on more lenient DOCTYPEs; -1
// without advice.
int32_t getDocTypeLeniencyAdvice(InterpreterW &in, ErrorStoreW *error, std::u16string_view tag, StrStoreW *advice,
                                 int32_t mode, uint32_t flags);
// runProgram 512: an element the declared document type does not allow, once per name.
void checkDocTypeElement(InterpreterW &in, ErrorStoreW *error);
// runProgram 1024: the element's attributes that a strict or XHTML 1.1 document type does not
// allow, listed once per element name.
void checkDocTypeAttributes(CheckView view, InterpreterW &in, ErrorStoreW *error);

// --- Table columns and CSS length units in size attributes: checks/tables.cpp

int32_t checkTableColumns(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t checkSizeUnits(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);

// --- Tab order and adjacent links: checks/taborder.cpp

int32_t checkTabIndex(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t checkAdjacentLinks(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);

// --- Image sizes and spacer images, white space around element text: checks/text.cpp

int32_t checkImageSize(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t checkTextWhitespace(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);

// --- Ignored CSS properties, id values, tags inside attribute values: checks/values.cpp

int32_t checkIgnoredProperties(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t checkIdAttribute(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t checkTagsInValues(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);

// --- Features of newer HTML versions: checks/versions.cpp

// "(or expected to be HTML 5.3) " for the current attribute, unless HTML 5.3 has it for certain;
// null after an error, outside attribute programs (error 2013070200) or without an attribute.
const char16_t *getHtml53AttributeNote(InterpreterW &in, ErrorStoreW *error);
// Elements: HTML5 (62), 5.1 (68), 5.2 (113) and 5.3 (118). Each runs runProgram 512 first.
void checkHtml5Element(CheckView view, InterpreterW &in, ErrorStoreW *error);
void checkHtml51Element(CheckView view, InterpreterW &in, ErrorStoreW *error);
void checkHtml52Element(CheckView view, InterpreterW &in, ErrorStoreW *error);
void checkHtml53Element(CheckView view, InterpreterW &in, ErrorStoreW *error);
// The current attribute: HTML5 (63), 5.1 (69), 5.2 (110) and 5.3 (115, 119).
void checkHtml5Attribute(CheckView view, InterpreterW &in, ErrorStoreW *error);
void checkHtml51Attribute(CheckView view, InterpreterW &in, ErrorStoreW *error);
void checkHtml52Attribute(CheckView view, InterpreterW &in, ErrorStoreW *error);
void checkHtml53Attribute(CheckView view, InterpreterW &in, ErrorStoreW *error);
// Mode bit of the value checks (65, 97, 112, 117): add the numbered compatibility message.
constexpr int32_t kVersionCompatibilityMessage = 0x1;
// The current attribute's value: HTML5 (65), 5.1 (96, 97), 5.2 (111, 112) and 5.3 (116, 117);
// kVersionCompatibilityMessage in mode adds the numbered compatibility message.
void checkHtml5Value(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);
void checkHtml51Value(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);
void checkHtml52Value(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);
void checkHtml53Value(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);

// --- XHTML, deprecation and nesting: checks/xhtml.cpp

int32_t checkRemovedAttributes(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t checkDeprecatedAttributes(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t checkSelfNesting(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t checkNameAttribute(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t checkBodyChildren(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t checkUiColorNames(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t mode);

} // namespace vtl
