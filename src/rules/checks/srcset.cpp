// Image candidate lists (runProgram 98: srcset, else imagesrcset) and source size lists
// (runProgram 101: sizes, imagesizes and the AMP heights). Candidate URLs go to the links table;
// the source size grammar is the CSS checker's.
#include "rules/NativeChecks.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/StrStoreEx.h"
#include "core/StrStoreW.h"
#include "core/ValueNumbers.h"
#include "engine/base/CheckView.h"
#include "engine/base/LinkRecords.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/documents/StyleSheetChecker.h"
#include "engine/html/HtmlTokenClass.h"
#include "language/InterpreterW.h"
#include "messages/MessageCategories.h"
#include "rules/NativeCheckSupport.h"
#include "validators/DateTimeStrings.h"

#include <algorithm>
#include <climits>
#include <string>
#include <unordered_set>
#include <vector>

namespace vtl {

namespace {

constexpr uint32_t kCandidateLinkFlags = 512;
constexpr char16_t kSummary[] =
    u"Image descriptors may be one of the following: a positive integer followed by a lowercase 'w' (for width) or a "
    u"positive floating-point number followed by a lowercase 'x' (for pixel density).";

bool isSpace(char16_t c) noexcept
{
    return cc::isHtmlSpace(c);
}

// Locations of rising indexes of a located text, found by walking on from the index asked for
// last. The text's own lookup stores an entry every so often, which for a long value would add
// entries nothing else reads.
class ForwardLocator {
public:
    // The governing entry is the last recorded location at or before the scan position. It is
    // seeded from the text's start location only when that is flagged valid. Otherwise at()
    // returns a default record until an entry of the table is passed.
    explicit ForwardLocator(const StrStoreEx &text) : text_(text)
    {
        if (text.flags & StrStoreEx::kStartLocationValid) {
            governing_ = text.startLocation;
            known_ = true;
        }
    }

    // The location of character index (the length allowed), as the text's own lookup gives it;
    // an index below the last one asked is read as that one.
    LocationRecord at(size_t index)
    {
        // The walk resumes just past scanned_, so entries already taken are not visited again and
        // a whole pass over a long value stays linear. Asking for the same index twice skips the
        // lookup altogether.
        if (const LocationTable *entries = text_.charLocations; entries && index > scanned_) {
            for (auto entry = entries->lowerBound(static_cast<uint32_t>(scanned_ + 1));
                 entry != entries->end() && entry->index <= index; ++entry) {
                governing_ = entry->record;
                governingIndex_ = entry->index;
                known_ = true;
            }
        }
        scanned_ = std::max(scanned_, index);
        if (!known_)
            return LocationRecord();
        LocationRecord out = governing_;
        // Only the governing entry has a stored column, and the distance from it gives the rest.
        // With an entry at index 10 and column 5, index 13 becomes 5 + (13 - 10) = 8. The max()
        // keeps the unsigned subtraction from wrapping when the index lies before the governing
        // entry.
        if (out.charNum >= 1) {
            const int64_t column = int64_t(out.charNum) + int64_t(std::max(index, governingIndex_) - governingIndex_);
            // The sum is made in 64 bits because a long line could pass the 32-bit column. A
            // column that does not fit becomes -1, not a wrapped number.
            out.charNum = column > INT32_MAX ? -1 : static_cast<int32_t>(column);
        }
        return out;
    }

    // value[first, last) from its first character, as long as the range when it lies on one line.
    LocationRecord range(size_t first, size_t last)
    {
        LocationRecord where = at(first);
        // Without a known line, or with an empty range, there is no length to give. The test also
        // protects the last - 1 below, which would wrap for last == 0.
        if (where.lineNum < 0 || last <= first) {
            where.charLength = -1;
            return where;
        }
        // The end is looked up at the last character itself, hence the + 1: columns 5 and 10 give
        // a length of 6. When the range crosses lines the columns cannot be subtracted, so the
        // number of characters is used. The call also moves the locator to last - 1, so the next
        // range should start after this one.
        const LocationRecord end = at(last - 1);
        where.charLength = end.lineNum == where.lineNum && end.charNum >= where.charNum
                               ? end.charNum - where.charNum + 1
                               : static_cast<int32_t>(last - first);
        return where;
    }

    LocationRecord point(size_t index)
    {
        LocationRecord where = at(index);
        if (where.lineNum >= 0)
            where.charLength = 1;
        return where;
    }

private:
    // The text is held by reference and must outlive the locator.
    const StrStoreEx &text_;
    LocationRecord governing_;
    size_t governingIndex_ = 0;
    size_t scanned_ = 0;
    bool known_ = false;
};

// One image candidate string: its URL (with its location) and its descriptor text as ranges of
// the decoded value.
struct ImageCandidate {
    // Both ranges are half open and index into the decoded value, so a candidate is only
    // meaningful next to that same, unchanged value. Equal descriptor bounds mean that the URL
    // stood alone.
    size_t urlStart = 0;
    size_t urlEnd = 0;
    size_t descriptorStart = 0;
    size_t descriptorEnd = 0;
    LocationRecord urlWhere;
};

// The decoded value with its locations, which finding a location may add to.
StrStoreEx &decodedValueOf(AttNodeClass &node)
{
    // The call is made for its effect: it prepares the node's decodedValue member, which is then
    // handed out as a modifiable reference.
    node.getDecodedValue();
    return node.decodedValue;
}

// Checks one candidate list in two passes. split() cuts the value into candidates, records each
// URL as a link and reports empty places. checkDescriptors() then judges the candidates in order,
// using the sets of densities and widths seen so far. One object serves one attribute, so
// duplicates are only looked for within that attribute's list.
class CandidateListCheck {
public:
    CandidateListCheck(InterpreterW &in, ErrorStoreW &status, CheckView view, int32_t index,
                       std::u16string_view companion)
        : in_(in),
          status_(status),
          view_(view),
          index_(index),
          companion_(companion),
          node_(*currentTagNodes(in)->getAt(index)),
          value_(decodedValueOf(node_))
    {
    }

    // The order matters: the link record must be filled before split(), which sends it out for
    // each URL, and the candidates must exist before their descriptors are checked. The rule on
    // the missing companion comes last because it needs the count of width descriptors from the
    // whole list.
    void run()
    {
        // The companion is looked for as hasAtt() does, in start-tag programs only.
        if (checkProgramType(in_, status_, builtincore::kStartTagPrograms, u"hasAtt()"))
            hasCompanion_ = currentTagNodes(in_)->findAttByName(companion_) > 0;
        // A separate error store is used here, so a failure to get the tag name for the link type
        // does not mark the caller's status.
        ErrorStoreW local;
        linkRecord_.linkType << getTagName(in_, local) << u" " << node_.name;
        linkRecord_.attributeIndex = index_;
        linkRecord_.flags = kCandidateLinkFlags;
        // The location object is allocated once, and recordLink() overwrites its contents for each
        // candidate.
        linkRecord_.location = std::make_unique<LocationRecord>();
        split();
        widths_.reserve(candidates_.size());
        // Descriptor ranges get a locator of their own, starting again from the front, because a
        // locator only walks forward and split() has already gone through the value with another
        // one.
        ForwardLocator descriptors(value_);
        for (const ImageCandidate &candidate : candidates_)
            checkDescriptors(candidate, descriptors);
        // Posted at most once for the list and placed on the whole value, since no single
        // candidate is to blame. Malformed width descriptors count as well: "a.jpg 0.5w" without
        // the companion attribute draws this message besides its own.
        if (!hasCompanion_ && widthCount_ != 0) {
            StrStoreW text(u"Because at least one image candidate string uses a width descriptor (w), the ");
            appendQuoted(text, companion_) << u" attribute must also be present.";
            post(isImageSizes() ? 2019053000 : 2019052800, text, ForwardLocator(value_).range(0, value_.length()));
        }
    }

private:
    bool isImageSizes() const { return companion_ == u"imagesizes"; }

    void post(int32_t id, const StrStoreW &text, const LocationRecord &where)
    {
        postNative(in_, &status_, native::kShow, id, findingtype::kError, native::kNoCategory, text, &where);
    }

    void split()
    {
        const std::u16string_view v = value_.view();
        const size_t n = v.size();
        // A stored candidate ends either at a comma that is consumed or at the end of the value,
        // so commas plus one is an upper bound. "a.jpg 1x, b.jpg 2x" has one comma and reserves
        // two. Commas inside URLs merely reserve too much.
        candidates_.reserve(std::count(v.begin(), v.end(), u',') + 1);
        ForwardLocator locator(value_);
        size_t i = 0;
        for (;;) {
            while (i < n && isSpace(v[i]))
                ++i;
            // Getting here means that the value is blank or that a comma after a candidate has
            // nothing behind it, as in "a.jpg 1x,". emptyCandidate() tells the two apart.
            if (i >= n) {
                emptyCandidate(locator.at(n), v);
                return;
            }
            // A comma that no other character follows, or white space, is no URL.
            if (v[i] == u',' && (i + 1 == n || isSpace(v[i + 1]))) {
                emptyCandidate(locator.point(i), v);
                ++i;
                while (i < n && isSpace(v[i]))
                    ++i;
                // The stray comma has been reported already. Going round the loop again at the end
                // of the value would report the same gap twice: ", " gives one message, not two.
                if (i >= n)
                    return;
                continue;
            }
            ImageCandidate candidate;
            candidate.urlStart = i;
            // A comma ends the URL only when white space follows it, because URLs may contain
            // commas. "a,b.jpg 2x" keeps "a,b.jpg" as the URL, while "a.jpg, b.jpg 2x" ends the
            // first URL before the comma and leaves it without a descriptor.
            while (i < n && !isSpace(v[i]) && !(v[i] == u',' && i + 1 < n && isSpace(v[i + 1])))
                ++i;
            candidate.urlEnd = i;
            candidate.urlWhere = locator.range(candidate.urlStart, candidate.urlEnd);
            recordLink(candidate);
            while (i < n && isSpace(v[i]))
                ++i;
            candidate.descriptorStart = i;
            // The descriptor text runs to the next comma and may hold several words or trailing
            // white space. checkDescriptors() splits it, and the extra words are what it reports.
            while (i < n && v[i] != u',')
                ++i;
            candidate.descriptorEnd = i;
            candidates_.push_back(candidate);
            // A last candidate without a comma leaves here. Looping instead would reach the
            // end-of-value test at the top and report a missing candidate after a complete list.
            if (i >= n)
                return;
            ++i;
        }
    }

    void emptyCandidate(const LocationRecord &at, std::u16string_view v)
    {
        // The scan of the whole value is done at the first empty place and kept, so a list with
        // many stray commas is not scanned for each of them. An empty value counts as blank, since
        // all_of() is true for no characters.
        if (blank_ < 0)
            blank_ = std::all_of(v.begin(), v.end(), isSpace) ? 1 : 0;
        if (!blank_) {
            post(2014011300,
                 StrStoreW(u"There seems to be a missing image candidate string or an extra comma near here."), at);
            return;
        }
        // A blank value has no comma to point at, so the message takes the location of the
        // attribute's value in place of the one passed in.
        LocationRecord where;
        getAttValueLocation(where, node_);
        post(2016052404, StrStoreW(u"One or more image candidate strings must be specified here."), where);
    }

    // One record serves every candidate: a long list allocates nothing per link here.
    void recordLink(const ImageCandidate &candidate)
    {
        url_ = value_.view().substr(candidate.urlStart, candidate.urlEnd - candidate.urlStart);
        *linkRecord_.location = candidate.urlWhere;
        // The record points at the url_ member, which the next candidate overwrites, so the URL
        // and its location must both be set before addLink() is called.
        linkRecord_.link = &url_;
        view_.addLink(linkRecord_);
        reportInsecureContent(in_, status_, url_, candidate.urlWhere, index_);
    }

    // Counts the words and interprets only the first, then reports at most one message about the
    // descriptor itself, plus one if the companion attribute demands a width. A candidate is
    // entered in densities_ or widths_ as it is checked, so a duplicate is reported at the later
    // candidate, never at the earlier one.
    void checkDescriptors(const ImageCandidate &c, ForwardLocator &descriptors)
    {
        const std::u16string_view text = value_.view().substr(c.descriptorStart, c.descriptorEnd - c.descriptorStart);
        std::u16string_view first;
        size_t words = 0;
        for (size_t i = 0; i < text.size();) {
            while (i < text.size() && isSpace(text[i]))
                ++i;
            if (i >= text.size())
                break;
            const size_t start = i;
            while (i < text.size() && !isSpace(text[i]))
                ++i;
            if (words++ == 0)
                first = text.substr(start, i - start);
        }
        // Two or more words are invalid whatever they say, but the first is still examined below.
        // In "a.jpg 100w 2x" the 100 is remembered as a used width and counts towards the
        // companion rule.
        bool invalid = words > 1;
        bool hasWidth = false;
        bool widthDescriptor = false;
        StrStoreW detail;
        if (words == 0) {
            // No descriptor stands for 1x, so the key must be spelled exactly as a parsed 1 is
            // rendered. In "a.jpg, b.jpg 1x" the first candidate inserts "1.000000" and the second
            // is then refused as a duplicate.
            if (!densities_.insert(u"1.000000").second) {
                invalid = true;
                detail << u"This image candidate string has no descriptors so it is equivalent to having a 1x "
                          u"descriptor, but a 1x descriptor has already been used with (or assigned to) a previous "
                          u"image candidate string. Image candidate strings for the same element must not have the "
                          u"same pixel density descriptor value as another image candidate string.";
            }
        } else {
            // A counted word has at least one character, so size() - 1 cannot wrap. For a word of
            // one letter the number is simply empty.
            const std::u16string_view number = first.substr(0, first.size() - 1);
            const char16_t last = first.back();
            if (last == u'x') {
                double density = 0;
                const StrStoreW numberText(number);
                if (parseNumberAsDouble(&density, numberText.getString(), numread::kWholeText) && density > 0) {
                    // Comparing the rendered text makes different spellings of one density equal:
                    // "2x" and "2.0x" both give "2.000000".
                    const StrStoreW rendered(density);
                    if (!densities_.insert(std::u16string(rendered.view())).second) {
                        invalid = true;
                        detail << u"The pixel density descriptor " << number
                               << u"x contains a value that has already been used with a previous image candidate "
                                  u"string. Image candidate strings for the same element must not have the same pixel "
                                  u"density descriptor value as another image candidate string. Note that image "
                                  u"candidate strings with no descriptors is equivalent to an image candidate string "
                                  u"with a 1x descriptor.";
                    }
                } else {
                    invalid = true;
                    detail << u"The pixel density descriptor does not include a valid positive floating point number "
                              u"before the 'x' character.";
                }
            } else if (last == u'w') {
                // Set before the number is validated, so that a bad width such as "abcw" gets the
                // message about its number and not also the one saying that a width is required.
                widthDescriptor = true;
                ++widthCount_;
                if (!isDigitString(number, 1, datetimeopt::kNotAllZeros)) {
                    invalid = true;
                    detail << u"The width descriptor does not include a valid positive integer before the 'w' "
                              u"character.";
                } else if (!widths_.insert(digitsValue(number)).second) {
                    // Widths are compared as numbers, so "100w" and "0100w" collide.
                    invalid = true;
                    detail << u"The width descriptor " << number
                           << u"w contains a value that has already been used with a previous image candidate string. "
                              u"Image candidate strings for the same element must not have the same width descriptor "
                              u"value as another image candidate string.";
                } else {
                    hasWidth = true;
                }
            } else {
                // Any other last letter ends up here, an uppercase 'W' or 'X' included, as the
                // comparison is case-sensitive. No detail is written, so the message consists of
                // the general text and the summary.
                invalid = true;
            }
        }
        // A width descriptor, good or bad, never draws the companion's rule.
        if (hasCompanion_ && !hasWidth && !widthDescriptor) {
            StrStoreW message(u"This image candidate string requires a width descriptor (w) because the ");
            appendQuoted(message, companion_) << u" attribute has been used.";
            if (isExtendedMessagesEnabled(in_))
                appendQuoted(message << u" If the ", companion_)
                    << u" attribute is present then all image candidate strings for that element must have the width "
                       u"descriptor specified.";
            // There is no return after this message. With the companion present, the second
            // candidate of "a.jpg 2x, b.jpg 2x" is reported both for lacking a width and for
            // repeating the density.
            post(isImageSizes() ? 2019053001 : 2014073001, message, c.urlWhere);
        }
        if (!invalid)
            return;
        StrStoreW message;
        // The word count is tested first, so a detail gathered from the first word is dropped when
        // there are several. A message on a single descriptor points at the descriptor. The others
        // point at the URL, which for a candidate without descriptor is the only text there is.
        if (words >= 2) {
            message << u"This URL appears to contains more than one image descriptor. The URL must be followed by zero "
                       u"descriptors or one descriptor. "
                    << kSummary;
            post(2014011301, message, c.urlWhere);
        } else if (words == 1) {
            message << u"This image descriptor is invalid. ";
            if (!detail.isEmpty())
                message << detail << u" ";
            message << kSummary;
            post(2014011300, message, descriptors.range(c.descriptorStart, c.descriptorEnd));
        } else {
            message << u"This image candidate string is invalid. " << detail << u" " << kSummary;
            post(2014073000, message, c.urlWhere);
        }
    }

    // Decimal digits read as a 32-bit number, saturating.
    static int32_t digitsValue(std::u16string_view digits) noexcept
    {
        // The caller must have checked that the text holds digits only. Clamping at each step
        // keeps value * 10 + 9 far inside 64 bits however many digits follow, so "99999999999"
        // yields 2147483647.
        int64_t value = 0;
        for (const char16_t c : digits)
            value = std::min<int64_t>(value * 10 + (c - u'0'), INT32_MAX);
        return static_cast<int32_t>(value);
    }

    InterpreterW &in_;
    ErrorStoreW &status_;
    CheckView view_;
    int32_t index_;
    std::u16string_view companion_;
    // value_ is initialized from node_, so node_ must stay declared before it.
    AttNodeClass &node_;
    StrStoreEx &value_;
    AddLinkArgsClass linkRecord_;
    StrStoreW url_;
    // Whether the value is white space only, once asked.
    int blank_ = -1;
    bool hasCompanion_ = false;
    std::vector<ImageCandidate> candidates_;
    // Densities as rendered with six decimals, so that 2x and 2.0x are one value.
    std::unordered_set<std::u16string> densities_;
    std::unordered_set<int32_t> widths_;
    // Counts width descriptors whether or not their number is valid. run() only asks whether it is
    // zero.
    uint32_t widthCount_ = 0;
};

} // namespace

void checkImageCandidateList(CheckView view, InterpreterW &in, ErrorStoreW &status, int32_t index,
                             std::u16string_view companion)
{
    // These tests are the precondition of CandidateListCheck, whose constructor dereferences the
    // node at index unchecked. Testing index < 1 first keeps a negative index from turning into a
    // large unsigned one.
    AttNodeListClass *nodes = currentTagNodes(in);
    if (!view || !nodes || index < 1 || static_cast<uint32_t>(index) >= nodes->nodeCount)
        return;
    CandidateListCheck(in, status, view, index, companion).run();
}

void checkImageCandidates(CheckView view, InterpreterW &in, ErrorStoreW *error)
{
    if (!noError(error))
        return;
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    if (!checkProgramType(in, status, builtincore::kTagPrograms, u"getAttIndex()"))
        return;
    // srcset wins: imagesrcset is looked for only when the tag has no srcset, so one call checks
    // at most one list. Each attribute brings its own companion, sizes or imagesizes.
    const int32_t srcset = getAttIndex(in, status, u"srcset");
    if (srcset > 0) {
        checkImageCandidateList(view, in, status, srcset, u"sizes");
        return;
    }
    if (!checkProgramType(in, status, builtincore::kTagPrograms, u"getAttIndex()"))
        return;
    const int32_t imagesrcset = getAttIndex(in, status, u"imagesrcset");
    if (imagesrcset > 0)
        checkImageCandidateList(view, in, status, imagesrcset, u"imagesizes");
}

// "auto" in front of a sizes list: the browser lays a lazy image out first and takes its width;
// a list after a comma is what browsers without the keyword read. Returns false when there is no
// "auto"; otherwise rest is that list (empty when none follows).
bool takeAutoSizes(StrStoreEx &value, StrStoreEx &rest)
{
    const std::u16string_view text = value.view();
    size_t i = 0;
    while (i < text.size() && cc::isHtmlSpace(text[i]))
        ++i;
    // i is at most the text's size, so the subtraction cannot wrap, and a text shorter than the
    // keyword is refused before it is compared.
    if (text.size() - i < 4 || !cc::equalsNoCase(text.substr(i, 4), u"auto"))
        return false;
    size_t after = i + 4;
    while (after < text.size() && cc::isHtmlSpace(text[after]))
        ++after;
    // rest is left untouched, so the caller must pass it in empty to recognize a lone "auto".
    if (after == text.size())
        return true;
    // Anything but a comma means the keyword is not used as a list prefix: "autofit" and "auto
    // 100vw" return false, and the caller has the full value checked.
    if (text[after] != u',')
        return false;
    // A comma with nothing after it leaves a blank list, which the list check refuses.
    const char16_t *start = value.getString() + after + 1;
    // Both ends are inclusive. In "auto, 100vw" the comma is at index 4, start is at 5 and last at
    // 10, so rest becomes " 100vw". In "auto," start is 5 and last is 4, and rest becomes a single
    // space, which the caller can tell from the empty rest of a lone "auto".
    const char16_t *last = value.getString() + text.size() - 1;
    if (start > last)
        rest = StrStoreEx(StrStoreW(u" "));
    else
        value.getStringWithLoc(rest, start, last, 0);
    return true;
}

// An img whose sizes is "auto" must load lazily: only then is its layout width known first.
void checkAutoSizesLoading(InterpreterW &in, ErrorStoreW &status, AttNodeClass &node)
{
    const StrStoreW tag(getTagName(in, status));
    AttNodeListClass *nodes = currentTagNodes(in);
    if (!nodes || !tag.equalsNoCase(u"img"))
        return;
    const AttNodeClass *loading = nodes->attribute(nodes->findAttByName(u"loading"));
    // White space around the value and its case are ignored, so " LAZY " passes. A loading
    // attribute without a value does not.
    if (loading && loading->hasValue && cc::equalsNoCase(cc::trimmed(loading->valueText.view()), u"lazy"))
        return;
    StrStoreW text(u"The \"sizes\" attribute for this \"img\" element begins with \"auto\", which only a lazily "
                   u"loaded image may use: add loading=\"lazy\", or give the sizes as a source size list.");
    LocationRecord where;
    getAttValueLocation(where, node);
    postNative(in, &status, native::kShow, 2027013001, findingtype::kError, native::kNoCategory, text, &where);
}

// Works on the attribute the view is currently at and ignores names other than the three it knows.
// A missing value is reported at once. Otherwise a leading "auto" is taken off, the style checker
// judges the remaining list, and a message is posted only if it refuses.
void checkSourceSizes(CheckView view, InterpreterW &in, ErrorStoreW *error)
{
    AttNodeListClass *nodes = currentTagNodes(in);
    if (!view || !nodes)
        return;
    const int32_t index = view.currentAttIndex();
    if (index < 1)
        return;
    AttNodeClass &node = *nodes->getAt(index);
    const StrStoreEx &value = node.getDecodedValue();
    const std::u16string_view name = node.name.view();
    const bool heights = cc::equalsNoCase(name, u"heights");
    if (!heights && !cc::equalsNoCase(name, u"sizes") && !cc::equalsNoCase(name, u"imagesizes"))
        return;
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;

    bool written = false;
    if (checkProgramType(in, status, builtincore::kTagPrograms, u"hasEqual()")) {
        if (static_cast<uint32_t>(index) < nodes->nodeCount)
            written = node.hasValue;
        else
            status.set(98081708, u"attribute number out of range for hasEqual()");
    }
    // An attribute without a value and one with an empty value are treated alike.
    const bool missing = !written || value.isEmpty();
    // A copy, because the list may be replaced by the part after "auto" while the node's own value
    // has to stay as it is.
    StrStoreEx list(value);
    // Only sizes gets the keyword treatment. The values of imagesizes and heights go to the style
    // checker whole.
    if (!missing && cc::equalsNoCase(name, u"sizes")) {
        StrStoreEx rest;
        if (takeAutoSizes(list, rest)) {
            checkAutoSizesLoading(in, status, node);
            // A lone "auto" is complete. "auto," arrives as one space, is not empty, and so goes
            // on to the style checker.
            if (rest.isEmpty())
                return;
            list = std::move(rest);
        }
    }
    if (!missing && view.styleChecker().checkSourceSizeAttribute(node.name, list))
        return;

    const StrStoreW tag(getTagName(in, status));
    StrStoreW text;
    text.reserve(512);
    if (missing) {
        appendQuoted(text << u"The ", name) << u" attribute for this ";
        appendQuoted(text, tag.view()) << u" element has a missing value. ";
    } else {
        appendQuoted(text << u"The value for the ", name) << u" attribute for this ";
        appendQuoted(text, tag.view()) << u" element is invalid. ";
    }
    text << u"The value should be a valid source size list. The list typically consists of one or more "
            u"comma-separated value pairs, where the pair's first value (which is optional) is a media condition (a "
            u"media query without the media type) and the pair's second value is "
         << (heights ? u"either a CSS length or a percent of the element's width." : u"a CSS length.");
    LocationRecord where;
    // A missing value has no place of its own, so the message points at the attribute's name when
    // that has a location.
    if (!missing)
        getAttValueLocation(where, node);
    else if (node.name.hasLocationData())
        node.name.getStartLocation(where);
    const int32_t id = heights ? (missing ? 2016083105 : 2016083106) : (missing ? 2014102800 : 2014102801);
    postNative(in, &status, native::kShow, id, findingtype::kError, heights ? msgcat::kAmpHtml : native::kNoCategory,
               text, &where);
}

} // namespace vtl
