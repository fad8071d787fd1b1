// The second series of compiled-in checks and the routines the first series borrows from it.
// Built: the aria-* attribute checks (NativeChecksII_aria.cpp), AMP HTML documents
// (NativeChecksII_amp.cpp), the id-value check with its two warnings, runProgram 90
// (NativeChecksII_ids.cpp), the role check runProgram 102 (NativeChecksII_roles.cpp), obsolete and
// presentational attributes (NativeChecksII_obsolete.cpp), features of newer HTML versions
// (NativeChecksII_versions.cpp), what strict, XHTML 1.1 and XHTML Basic document types forbid
// (NativeChecksII_strict.cpp), the option flag sets, validation modes and end-of-validation sound
// (NativeChecksII_modes.cpp), event handlers and access keys (NativeChecksII_events.cpp), link
// texts (NativeChecksII_linktext.cpp), body colours (NativeChecksII_colors.cpp) and script and
// style content (NativeChecksII_scripts.cpp), images (NativeChecksII_images.cpp), image candidate
// and source size lists (NativeChecksII_srcset.cpp), input attributes by type
// (NativeChecksII_inputs.cpp), layout tables, insecure style sheets and scripts, and framework
// attribute names (NativeChecksII_layout.cpp). The others are stand-ins with the answer of a check
// that finds nothing.
#pragma once

#include <cstdint>
#include <string_view>

namespace vtl {

class ErrorStoreW;
class InterpreterW;
class StrStoreW;
struct DateTimeParts;

// Runs check N of the second series after the dispatcher's gates; its result (0 for every check
// built so far).
int32_t runNativeCheckII(InterpreterW &in, ErrorStoreW *error, int32_t number, int32_t mode);


// --- Id values (NativeChecksII_ids.cpp)

// The syntax of an id value of attribute attributeIndex of the current tag, by the rules of the
// document's HTML version; false when it posted an error (a warning still accepts the value).
bool checkIdValue(InterpreterW &in, ErrorStoreW *error, const StrStoreW &value, int32_t attributeIndex);
// Warns (up to 3 times a document) about an id holding '.' or ':'.
void reportIdPeriodsOrColons(InterpreterW &in, ErrorStoreW *error, const StrStoreW &value, int32_t attributeIndex);
// Warns (up to 3 times a document) about an id whose first character is no ASCII letter.
void reportIdNotStartingWithLetter(InterpreterW &in, ErrorStoreW *error, const StrStoreW &value,
                                   int32_t attributeIndex);
// runProgram 90: whether the id in "value" was used before, with either letter case
// ("idattusednocase") and exactly ("idattused"), and where ("idattused_extrainfo").
void process_runProgramAux90(InterpreterW &in);

// --- WAI-ARIA roles (NativeChecksII_roles.cpp)

// runProgram 102: the role in "roletype" and "rolename" is one the current element allows; with
// accessibility checks on, also a warning for a role that repeats the element's implicit one.
void process_runProgramAux102(InterpreterW &in, ErrorStoreW *error);

// --- aria-* attributes (NativeChecksII_aria.cpp)

// The current aria-* attribute, when the element's role (its role attribute, else its implicit
// role) neither supports it nor takes it as a global one: 1 when it posted, else 0.
int32_t checkAriaRoleAttributes(InterpreterW &in, ErrorStoreW *error);
// runProgram 105: a WAI-ARIA 1.1 attribute, noted up to 3 times per attribute (or row or column
// group), then the role check's result.
int32_t process_runProgramAux105(InterpreterW &in, ErrorStoreW *error);
// Where no aria-* attribute may stand: "here", or the empty-alt img or hidden input it is.
const char16_t *ariaPlacePhrase(InterpreterW &in, ErrorStoreW *error);
// runProgram 103: the first aria-* attribute of a tag that may have none.
void process_runProgramAux103(InterpreterW &in, ErrorStoreW *error);

// --- AMP HTML (NativeChecksII_amp.cpp)

// runProgram 120: the current tag (start-tag programs, naming the component that replaces it) or
// attribute (attribute programs) that AMP HTML prohibits.
void process_runProgramAux120(InterpreterW &in, ErrorStoreW *error);
// runProgram 121, at an amp-* start tag: a page that does not say it is AMP HTML (or, without an
// html element of its own, becomes an AMP snippet), the count of the component in
// "ampstuff"["elementsused"], and, once the head has started, a component whose script the head
// did not declare ("ampstuff"["customelements"]), up to 3 times per component.
void process_runProgramAux121(InterpreterW &in, ErrorStoreW *error);
// runProgram 123, at the end: html without a head or body of its own, and a keyframes style
// element that is not body's last child.
void process_runProgramAux123(InterpreterW &in, ErrorStoreW *error);

// The layout attribute of an amp-* element, in its attribute program: reports a value the
// component does not allow; writes the layout keyword number into layoutType when the value is
// one (left as it is otherwise).
void checkAMPCustomElement(InterpreterW &in, ErrorStoreW *error, int32_t &layoutType);

// --- Obsolete and presentational attributes (NativeChecksII_obsolete.cpp)

// The first of runProgram 61: the first attribute of the current tag that HTML5 made obsolete
// (in an HTML document; numbered message 122 outside the HTML5 family), with what replaces it.
void process_runProgramAux61(InterpreterW &in, ErrorStoreW *error);
// The attribute names of an embed tag that have a namespace prefix or capitals (the obsolete
// ones aside), one message for each kind.
void checkEmbedAttributeNames(InterpreterW &in, ErrorStoreW *error);
// The second of runProgram 61: with WCAG 2 checks on, the first presentational attribute of the
// tag and the CSS that replaces it, up to 3 times a document.
void checkWCAG20PresentationalAttributes(InterpreterW &in, ErrorStoreW *error);

// --- Features of newer HTML versions (NativeChecksII_versions.cpp)

// Elements: HTML5 (62), 5.1 (68), 5.2 (113) and 5.3 (118). Each runs runProgram 512 first.
void process_runProgramAux62(InterpreterW &in, ErrorStoreW *error);
void process_runProgramAux68(InterpreterW &in, ErrorStoreW *error);
void process_runProgramAux113(InterpreterW &in, ErrorStoreW *error);
void process_runProgramAux118(InterpreterW &in, ErrorStoreW *error);
// The current attribute: HTML5 (63), 5.1 (69), 5.2 (110) and 5.3 (115, 119).
void process_runProgramAux63(InterpreterW &in, ErrorStoreW *error);
void process_runProgramAux69(InterpreterW &in, ErrorStoreW *error);
void process_runProgramAux110(InterpreterW &in, ErrorStoreW *error);
void process_runProgramAux119(InterpreterW &in, ErrorStoreW *error);
// "(or expected to be HTML 5.3) " for the current attribute, unless HTML 5.3 has it for certain;
// null after an error, outside attribute programs (error 2013070200) or without an attribute.
const char16_t *getHtml53AttributeNote(InterpreterW &in, ErrorStoreW *error);
// The current attribute's value: HTML5 (65), 5.1 (96, 97), 5.2 (111, 112) and 5.3 (116, 117);
// mode bit 1 adds the numbered compatibility message.
void process_runProgramAux65(InterpreterW &in, ErrorStoreW *error, int32_t mode);
void process_runProgramAux97(InterpreterW &in, ErrorStoreW *error, int32_t mode);
void process_runProgramAux112(InterpreterW &in, ErrorStoreW *error, int32_t mode);
void process_runProgramAux117(InterpreterW &in, ErrorStoreW *error, int32_t mode);

// --- What strict, XHTML 1.1 and XHTML Basic document types forbid (NativeChecksII_strict.cpp)

// runProgram 512: an element the declared document type does not allow, once per name.
void process_runProgramAux512(InterpreterW &in, ErrorStoreW *error);
// runProgram 1024: the element's attributes that a strict or XHTML 1.1 document type does not
// allow, listed once per element name.
void process_runProgramAux1024(InterpreterW &in, ErrorStoreW *error);
// Mode 1: advice becomes a space, what replaces the element (flag 1 adds the XHTML Basic advice
// on style and script elements) and the note on more lenient DOCTYPEs; -1 without advice.
int32_t getDocTypeLeniencyAdvice(InterpreterW &in, ErrorStoreW *error, std::u16string_view tag, StrStoreW *advice,
                                 int32_t mode, uint32_t flags);

// --- Option flag sets, validation modes, the end-of-validation sound (NativeChecksII_modes.cpp)

// The core of the built-in setFlag: reads one flag of a flag set (1-17 and 50-75 the job's
// working options, 200 the job's result, 300 the engine flag word by a number from 1 to 7) and
// sets (1) or clears (0) it; the sets 50-75 take any state. The state before, or a negative
// answer with the reason on the error object.
int32_t setFlag(InterpreterW &in, ErrorStoreW &error, int32_t flagSet, int32_t flag, int32_t state);
// Turns off what the modes that show one kind of message start from: the outside checkers, two
// options, and the engine's own checks.
void clearValidationModeFlags(InterpreterW &in, ErrorStoreW &error);
// runProgram 128: announces the job's validation mode and switches the options for it.
void process_runProgramAux128(InterpreterW &in, ErrorStoreW *error);
// runProgram 64: the sound for a validation with or without problems, when sounds are wanted.
void process_runProgramAux64(InterpreterW &in, ErrorStoreW *error);

// --- Event handlers and access keys (NativeChecksII_events.cpp)

// runProgram 88: with WCAG 2 checks on, advice to pair the current device-dependent handler with
// a redundant one (onblur with onmouseout, onfocus with onmouseover), up to 3 times a document.
void process_runProgramAux88(InterpreterW &in, ErrorStoreW *error);
// runProgram 2048: the current attribute is one the strict or XHTML 1.1 document type does not
// allow ([80], [81], [82]; an HTML 4.0 document while bit 1 of the engine's state word is set).
void process_runProgramAux2048(InterpreterW &in, ErrorStoreW *error);
// Records one accesskey (a code point: a surrogate pair is one key) as used and reports it when
// it was used before, ignoring case.
void checkAccessKeyReuse(InterpreterW &in, ErrorStoreW *error, char32_t key);

// --- Link text (NativeChecksII_linktext.cpp)

// runProgram 4096, in a link's end-tag program: its letters in "compressedlinktextarray", skip
// links, texts that say nothing, one text for links to different targets, URLs in the text.
void process_runProgramAux4096(InterpreterW &in, ErrorStoreW *error);

// --- Colour brightness and contrast (NativeChecksII_colors.cpp)

// Too little brightness or colour difference (WCAG 1.0) between the background and the colour
// of the current tag's attribute.
void checkColorBrightness(InterpreterW &in, ErrorStoreW *error, uint32_t backgroundRgb,
                          std::u16string_view attributeName);
// The same with the WCAG 2 contrast ratio.
void checkColorContrast(InterpreterW &in, ErrorStoreW *error, uint32_t backgroundRgb,
                        std::u16string_view attributeName);

// --- Script and style content (NativeChecksII_scripts.cpp)

// runProgram 32768, in an end-tag program: advice against inline scripts, and on a comment
// around script or style content (forbidden in XHTML, advised in HTML).
void process_runProgramAux32768(InterpreterW &in, ErrorStoreW *error);

// --- Images (NativeChecksII_images.cpp)

// runProgram 66: a warning when the alt text repeats the title text, up to 10 times a document.
void process_runProgramAux66(InterpreterW &in, ErrorStoreW *error);
// runProgram 76: the src of an img or input in the links table; for an image, with the comment on
// its alt text, height and width.
void process_runProgramAux76(InterpreterW &in, ErrorStoreW *error);
// runProgram 16384: [5] a percent width or height, once a tag and up to 5 times a document.
void process_runProgramAux16384(InterpreterW &in, ErrorStoreW *error);

// --- Image candidate and source size lists (NativeChecksII_srcset.cpp)

// runProgram 98: the srcset (else imagesrcset) of the current tag.
void process_runProgramAux98(InterpreterW &in, ErrorStoreW *error);
// The image candidate list of attribute index of the current tag, against its companion
// attribute ("sizes" or "imagesizes"): candidates, descriptors and the links they name.
void checkImageCandidateList(InterpreterW &in, ErrorStoreW &status, int32_t index, std::u16string_view companion);
// runProgram 101: the current attribute, when it is sizes, imagesizes or heights, as a source
// size list.
void process_runProgramAux101(InterpreterW &in, ErrorStoreW *error);

// --- Input attributes by type (NativeChecksII_inputs.cpp)

// runProgram 72: the input's attributes that its type ("inputtype") ignores.
void process_runProgramAux72(InterpreterW &in, ErrorStoreW *error);
// One attribute: reported when present and type is not among types (notFor: is among them),
// which end with -1.
void checkInputAttributeForType(InterpreterW &in, ErrorStoreW &status, int32_t type, std::u16string_view attribute,
                                const int8_t *types, bool notFor);
// runProgram 92: a max below the min, both read with the syntax of the type ("inputtype").
void process_runProgramAux92(InterpreterW &in, ErrorStoreW *error);
// a before b: year to second, then the fraction of a second; the zone takes no part.
bool isEarlierDateTime(const DateTimeParts &a, const DateTimeParts &b) noexcept;

// --- Layout tables, insecure style sheets and scripts, framework attributes
// (NativeChecksII_layout.cpp)

// runProgram 77: "islayouttable" 1 when the current table looks like a layout table, else 0.
void process_runProgramAux77(InterpreterW &in, ErrorStoreW *error);
// runProgram 78: [126] the address of a style sheet link or a script on a secure page.
void process_runProgramAux78(InterpreterW &in, ErrorStoreW *error);
// runProgram 100, in an attribute program: counts framework attributes; with bit 1 of the engine's
// state word, an error for a name without the "data-" prefix.
void process_runProgramAux100(InterpreterW &in, ErrorStoreW *error);

} // namespace vtl
