// The addLink built-in's work: a link of the current tag goes into the links table with the kind
// of resource it points to, and a plain "http:" or "ftp:" link of a page requested over HTTPS
// is reported as insecure content. Recording a link fetches nothing.
#include "engine/cores/BuiltinCores.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/HandleValueIds.h"
#include "engine/base/CheckView.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/base/MsgPost.h"
#include "language/InterpreterW.h"
#include "language/VariableStore.h"
#include "messages/MessageCategories.h"
#include "options/OptionSet.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace vtl {

namespace {

// Hands `text` to `owner` until the end of the scope, then takes it back: both are swapped.
class LentString {
public:
    // After the first swap `text_` holds the owner's former value, and the second swap puts both
    // back. Anything done to the owner's string in between therefore ends up in `text_`.
    LentString(StrStoreW &owner, StrStoreW &text) noexcept : owner_(owner), text_(text) { std::swap(owner_, text_); }
    ~LentString() { std::swap(owner_, text_); }
    // A copy would swap a second time in its destructor and undo the restoration, so copying is
    // ruled out.
    LentString(const LentString &) = delete;
    LentString &operator=(const LentString &) = delete;

private:
    // Both strings are only referred to, so they have to outlive this object.
    StrStoreW &owner_;
    StrStoreW &text_;
};

// Start tag, attribute value, link check, attribute.
constexpr int32_t kAddLinkPrograms = 0x521;
// The same number is written out as "[126]" at the start of the message in
// reportInsecureContent(), so the two have to change together.
constexpr int32_t kInsecureFlag = 126;
// The tenth message is still shown and announces that it is the last.
constexpr int32_t kInsecureShown = 10;
constexpr int kShownLinkLength = 60;

// Index 0 stands for "no attribute", so valid indexes run from 1 to nodeCount - 1: with a
// nodeCount of 5, 1 to 4. Testing the sign first keeps a negative index from turning into a large
// unsigned one.
bool isNodeIndex(const AttNodeListClass &nodes, int32_t index) noexcept
{
    return index > 0 && static_cast<uint32_t>(index) < nodes.nodeCount;
}

int32_t currentAttribute(const CheckView &engine) noexcept
{
    // A negative index becomes 0, which the rest of the code reads as "no attribute".
    return std::max(0, engine.currentAttIndex());
}

// The current tag's attribute of that name: decoded, trimmed, empty when absent.
StrStoreW attributeValue(InterpreterW &in, std::u16string_view name)
{
    // The lookup uses an error store of its own, so a failure here doesn't reach the program that
    // is running.
    ErrorStoreW local;
    VariableStore key;
    key.setString(name);
    StrStoreW out;
    getAttValueArg(in, out, key, local, 13);
    return out;
}

// Tells a missing attribute from an empty one, which attributeValue() can't do because it gives an
// empty string for both.
bool hasAttribute(const InterpreterW &in, std::u16string_view name)
{
    const AttNodeListClass *nodes = currentTagNodes(in);
    return nodes && nodes->findAttByName(name) > 0;
}

bool oneOfNoCase(std::u16string_view text, std::initializer_list<std::u16string_view> list)
{
    return std::any_of(list.begin(), list.end(),
                       [text](std::u16string_view item) { return cc::equalsNoCase(text, item); });
}

// Accepts the two plain XML types and any type with the "+xml" suffix, such as
// "application/rss+xml". The length test must precede substr(): for a text of three characters,
// size() - 4 would wrap to a huge position and substr() would throw.
bool isXmlMediaType(std::u16string_view type)
{
    return cc::equalsNoCase(type, u"application/xml") || cc::equalsNoCase(type, u"text/xml") ||
           (type.size() >= 4 && cc::equalsNoCase(type.substr(type.size() - 4), u"+xml"));
}

// Gives the kind for a few pairs of tag and attribute. Any other "amp-" tag or attribute yields 0,
// and classifyLinkKind() doesn't go on to its later tests for it.
uint32_t classifyAmpElement(std::u16string_view tag, std::u16string_view attribute)
{
    const bool src = cc::equalsNoCase(attribute, u"src");
    if (src && cc::equalsNoCase(tag, u"amp-audio"))
        return addlink::kAudio;
    if (src && cc::equalsNoCase(tag, u"amp-video"))
        return addlink::kVideo;
    if (src && oneOfNoCase(tag, {u"amp-autocomplete", u"amp-list", u"amp-state"}))
        return addlink::kJson;
    if (cc::equalsNoCase(tag, u"amp-call-tracking") && cc::equalsNoCase(attribute, u"config"))
        return addlink::kJson;
    return 0;
}

// Decides by the type attribute if it has one and falls back to rel only when it is missing or
// empty. Types not settled by the first tests are also stored in the record as the expected media
// type.
uint32_t classifyLinkElement(InterpreterW &in, const CheckView &engine, AddLinkArgsClass &record)
{
    StrStoreW type = attributeValue(in, u"type");
    // Parameters are cut off: "text/css; charset=utf-8" becomes "text/css". Without a semicolon
    // find() returns npos, and substr() then takes the whole text. The view points into `type`,
    // which is why that string is kept in a variable.
    std::u16string_view cut = type.view().substr(0, type.view().find(u';'));
    StrStoreW mediaType(cut);
    mediaType.trimWhitespace(0);
    const std::u16string_view media = mediaType.view();
    if (media.empty()) {
        const StrStoreW rel = attributeValue(in, u"rel");
        // The word may stand anywhere in rel, so "alternate stylesheet" counts too.
        if (cc::containsNoCase(rel.view(), u"stylesheet"))
            return addlink::kStyleSheet;
        return cc::containsNoCase(rel.view(), u"apple-touch-icon") ? addlink::kImage : 0;
    }
    if (engine.mediaTypeClass(21002, mediaType) != 0)
        return addlink::kStyleSheet;
    if (cc::equalsNoCase(media, u"image/png"))
        return addlink::kPng;
    // This comes before the "image/" test, so "image/svg+xml" is classed as XML.
    if (isXmlMediaType(media))
        return addlink::kXml;
    // Only types that got past the returns above are recorded. "image/jpeg" is stored and also
    // classed as an image; "image/png" has already returned. A type that matches none of the
    // prefixes below keeps its record and yields 0.
    record.setExpectedMediaType(media);
    if (cc::startsWithNoCase(media, u"image/"))
        return addlink::kImage;
    if (cc::startsWithNoCase(media, u"audio/"))
        return addlink::kAudio;
    return cc::startsWithNoCase(media, u"video/") ? addlink::kVideo : 0;
}

// A known property value decides first; otherwise the name attribute is tried. A missing name
// reads as empty text, matches nothing and gives 0.
uint32_t classifyMetaElement(InterpreterW &in)
{
    if (hasAttribute(in, u"property")) {
        const StrStoreW property = attributeValue(in, u"property");
        const std::u16string_view p = property.view();
        if (oneOfNoCase(p, {u"og:image", u"og:image:url", u"og:image:secure_url"}))
            return addlink::kImage;
        if (oneOfNoCase(p, {u"og:audio", u"og:audio:url", u"og:audio:secure_url"}))
            return addlink::kAudio;
        if (oneOfNoCase(p, {u"og:video", u"og:video:url", u"og:video:secure_url"}))
            return addlink::kVideo;
    }
    const StrStoreW name = attributeValue(in, u"name");
    const std::u16string_view n = name.view();
    if (oneOfNoCase(n, {u"twitter:image", u"twitter:image:src", u"twitter:image0", u"twitter:image1", u"twitter:image2",
                        u"twitter:image3", u"msapplication-square70x70logo", u"msapplication-square150x150logo",
                        u"msapplication-square310x310logo", u"msapplication-wide310x150logo",
                        u"msapplication-TileImage", u"thumbnail"}))
        return addlink::kImage;
    if (cc::equalsNoCase(n, u"msapplication-config"))
        return addlink::kXml;
    return cc::equalsNoCase(n, u"citation_pdf_url") ? addlink::kPdf : 0;
}

// The tests that every insecure-content report repeats: a page requested over HTTPS, a link
// fetched over plain "http:" or "ftp:", program flag 126 on.
bool isInsecureContentLink(const CheckView &engine, const StrStoreW &link)
{
    // A negative flag means that nothing was set, and the document itself is asked. A flag of 0 or
    // above overrides the document.
    const int32_t https = engine.httpsFlag() < 0 ? (engine.isHttpsDocument() ? 1 : 0) : engine.httpsFlag();
    if (https == 0)
        return false;
    // Leading white space is skipped in a view, so the link itself stays as it was. Relative links
    // have no scheme of their own and fail the test that follows.
    std::u16string_view rest = link.view();
    while (!rest.empty() && (rest.front() == u'\t' || rest.front() == u'\n' || rest.front() == u'\f' ||
                             rest.front() == u'\r' || rest.front() == u' '))
        rest.remove_prefix(1);
    if (!cc::startsWithNoCase(rest, u"http:") && !cc::startsWithNoCase(rest, u"ftp:"))
        return false;
    // Without an option set the check counts as switched on.
    return !engine.options() || engine.options()->validator.isProgramFlagSet(kInsecureFlag);
}

// Each listed tag has a message id of its own, and the general id serves the rest, including an
// empty tag name after a failed lookup.
int32_t insecureContentMessageId(std::u16string_view tag)
{
    static constexpr struct {
        std::u16string_view tag;
        int32_t id;
    } kIds[] = {{u"img", 2014090801},   {u"link", 2014090802},  {u"iframe", 2014090803}, {u"script", 2014090804},
                {u"audio", 2014090805}, {u"video", 2014090806}, {u"source", 2014090807}, {u"track", 2014090808}};
    for (const auto &entry : kIds)
        if (cc::equalsNoCase(tag, entry.tag))
            return entry.id;
    return 2014090800;
}

} // namespace

// Returns the kind of resource as a flag, or 0 when none can be told. It may also store an
// expected media type in the record. The record's attributeIndex must be set before the call,
// because the attribute's name is read through it.
uint32_t classifyLinkKind(InterpreterW &in, AddLinkArgsClass &record)
{
    const CheckView engine = CheckView::of(in);
    if (!engine || !(in.programType & builtincore::kTagPrograms))
        return 0;
    ErrorStoreW local;
    // The tag's own texts, read in place: nothing below changes the tag.
    const std::u16string_view tag = getTagName(in, local).view();
    const std::u16string_view attribute = getAttName(in, local, record.attributeIndex).view();
    if (local.hasError())
        return 0;
    if (cc::startsWithNoCase(tag, u"amp-"))
        return classifyAmpElement(tag, attribute);
    if (cc::equalsNoCase(tag, u"link"))
        return classifyLinkElement(in, engine, record);
    if (cc::equalsNoCase(tag, u"meta"))
        return classifyMetaElement(in);
    if (cc::equalsNoCase(tag, u"script")) {
        // A script without a type is a script. With a type, even an empty one, the media type
        // class decides, and an unrecognised type is stored as the expected one.
        if (!hasAttribute(in, u"type"))
            return addlink::kScript;
        const StrStoreW type = attributeValue(in, u"type");
        if (engine.mediaTypeClass(21001, type) != 0)
            return addlink::kScript;
        record.setExpectedMediaType(type.view());
        return 0;
    }
    if (oneOfNoCase(tag, {u"td", u"th"}))
        return cc::equalsNoCase(attribute, u"background") ? addlink::kImage : 0;
    if (cc::equalsNoCase(tag, u"audio") && cc::equalsNoCase(attribute, u"src"))
        return addlink::kAudio;
    if (cc::equalsNoCase(tag, u"video") && cc::equalsNoCase(attribute, u"src"))
        return addlink::kVideo;
    if (oneOfNoCase(tag, {u"source", u"embed", u"object"})) {
        // The type attribute describes the embedded content, not the page that pluginspage points
        // to, so it isn't recorded for that link.
        if (cc::equalsNoCase(tag, u"embed") && cc::equalsNoCase(attribute, u"pluginspage"))
            return 0;
        if (hasAttribute(in, u"type"))
            record.setExpectedMediaType(attributeValue(in, u"type").view());
    }
    return 0;
}

// Settles which attribute is meant, then the link's type and location, and finally stores the
// record by one of two routes: a given value or the attribute's own value. The order matters,
// since each step uses the index found before it.
void addLink(InterpreterW &in, ErrorStoreW &error, AddLinkArgsClass &record, uint32_t flags)
{
    if (!checkProgramType(in, error, kAddLinkPrograms, u"addLink()"))
        return;
    const CheckView engine = CheckView::of(in);
    AttNodeListClass *nodes = currentTagNodes(in);
    if (!engine || !nodes)
        return;
    // Automatic: the attribute whose program runs, classified; outside attribute programs nothing.
    const bool automatic = flags == 0;
    if (automatic) {
        if (!(in.programType & progtype::kOnAttribute))
            return;
        // In automatic mode an index already in the record is overwritten. The flags get kNumbered
        // so that the link passes the selection test near the end.
        record.attributeIndex = currentAttribute(engine);
        flags = addlink::kNumbered;
    }
    // An index supplied by the caller wins. Otherwise the name is looked up, and the current
    // attribute is taken if that finds nothing and the flags allow it.
    if (record.attributeIndex == 0) {
        if ((flags & addlink::kNamed) && record.attributeName)
            record.attributeIndex = nodes->findAttByName(record.attributeName->view());
        if ((flags & (addlink::kCurrent | addlink::kValue)) && record.attributeIndex == 0) {
            // Only kCurrent insists on an attribute program. With kValue alone the current
            // attribute is used if there is one, and 0 is accepted.
            if ((flags & addlink::kCurrent) && !checkProgramType(in, error, progtype::kOnAttribute, u"addLink()"))
                return;
            record.attributeIndex = currentAttribute(engine);
        }
    }
    // An expected media type that is already a string takes the place of classification.
    if (automatic && !(record.expectedMediaType && record.expectedMediaType->isString()))
        flags |= classifyLinkKind(in, record);

    // This must follow every change to the index above. It guards the getAt() calls below.
    const bool attributeKnown = isNodeIndex(*nodes, record.attributeIndex);
    // A type made from the tag's names is built in the interpreter's scratch string and lent to
    // the record for this call, so that a link costs no allocation for it.
    PooledString typeItem(in.stringPool);
    // Declared after the pooled string, so it is destroyed first: the scratch string is swapped
    // back before its pool item is released.
    std::optional<LentString> lentType;
    // A type set by the caller is kept. Otherwise it is made from tag and attribute, such as "img
    // src".
    if (record.linkType.isEmpty() && (record.attributeName || attributeKnown)) {
        StrStoreW &type = *typeItem;
        type.clear();
        ErrorStoreW local;
        type << getTagName(in, local) << u" "
             << (record.attributeName ? record.attributeName->view()
                                      : nodes->getAt(record.attributeIndex)->name.view());
        // From here on `type` holds the record's former, empty string. On return the swap is
        // undone, so the caller doesn't find the generated type in its record.
        lentType.emplace(record.linkType, type);
    }
    if (attributeKnown && engine.jobFlag(VTL_JF_FLAGS2, VTL_JOB_LINK_LOCATIONS)) {
        ErrorStoreW local;
        LocationRecord where;
        getAttLocationByIndex(in, where, local, record.attributeIndex, 1, nullptr);
        record.location = std::make_unique<LocationRecord>(where);
    }

    // This route comes before the attribute test, so a value can be recorded even when no
    // attribute is known. It also wins if other selection flags are set.
    if (flags & addlink::kValue) {
        record.flags = flags & addlink::kStoredFromValue;
        engine.addLinkValue(record);
        return;
    }
    record.flags = flags & addlink::kStoredFromAttribute;
    // Without a selecting flag or a valid index there is no attribute value to record.
    if (!(flags & (addlink::kNamed | addlink::kCurrent | addlink::kNumbered)) || !attributeKnown)
        return;
    const StrStoreEx &link = nodes->getAt(record.attributeIndex)->getDecodedValue();
    // The record points at the node's decoded value and doesn't copy it.
    record.link = &link;
    engine.addLink(record);
    // Only a link chosen by name can ask for the insecure content check here.
    if ((flags & addlink::kNamed) && (flags & addlink::kCheckInsecure))
        checkInsecureContentURL(in, error, link, record.attributeIndex);
}

// Packs the arguments into a record for addLink(). The attribute name and the value are held by
// pointer, so they must last for the call. Without a description the type is left empty, and
// addLink() builds one from the names.
void addLinkWithText(InterpreterW &in, ErrorStoreW &error, uint32_t flags, const StrStoreW *description,
                     const StrStoreW &attributeName, const VariableStore *value, const VariableStore *mediaType)
{
    AddLinkArgsClass record;
    if (description)
        record.linkType = *description;
    record.attributeName = &attributeName;
    record.value = value;
    // This has to be set before addLink() runs, since a media type that is present there stops the
    // automatic classification.
    if (mediaType && mediaType->isString() && mediaType->stringSlot())
        record.setExpectedMediaType(mediaType->stringSlot()->view());
    addLink(in, error, record, flags);
}

// Tests the link first so that the location is looked up only for links that will be reported.
void checkInsecureContentURL(InterpreterW &in, ErrorStoreW &error, const StrStoreW &link, int32_t attributeNumber)
{
    const CheckView engine = CheckView::of(in);
    if (!engine || !isInsecureContentLink(engine, link))
        return;
    LocationRecord where;
    getAttLocationByIndex(in, where, error, attributeNumber, 1, nullptr);
    reportInsecureContent(in, error, link, where, attributeNumber);
}

void reportInsecureContent(InterpreterW &in, ErrorStoreW &error, const StrStoreW &link, const LocationRecord &where,
                           int32_t attributeNumber)
{
    const CheckView engine = CheckView::of(in);
    // The test is repeated because a caller may come here directly with a location of its own.
    if (!engine || !isInsecureContentLink(engine, link))
        return;
    // A failed lookup leaves its error for the program; the message goes out with empty names.
    const StrStoreW tag = getTagName(in, error);
    // Counted after the test, so only insecure links use up the limit. Counts 1 to 9 mention the
    // limit, 10 says it is the last, and from 11 on nothing is posted.
    const int32_t count = incrementVariable(in, u"insecurecontentonsecurepage_msgcount");
    if (count > kInsecureShown)
        return;
    // The link is shortened in a copy. White space goes first so that the 60 characters are spent
    // on visible text.
    StrStoreW shown(link);
    shown.collapseWhitespace(0);
    shown.trimWhitespace(0);
    shown.truncateWithEllipsis(kShownLinkLength);
    const StrStoreW attribute = getAttName(in, error, attributeNumber);

    StrStoreW text(u"[126] The content link \"");
    text << shown << u"\" for the \"" << attribute << u"\" attribute of this \"" << tag
         << u"\" element is not secure but this document was (or is presumed to be) securely requested with HTTPS. "
            u"This may cause some browsers and user agents to display a security warning question about only "
            u"viewing content that was delivered securely with HTTPS. Some browsers may not even load this "
            u"content at all. Consider delivering this content using HTTPS. ";
    if (count < kInsecureShown)
        text << u"This message is displayed up to " << kInsecureShown << u" times.";
    else
        text << u"This is the last time this message will be displayed.";

    LocationRecord at = where;
    // A location without a length gets that of the full link, not of the shortened one: a link of
    // 24 characters marks 24. An empty link gives -1.
    if (at.charLength < 1)
        at.charLength = link.isEmpty() ? -1 : static_cast<int32_t>(link.length());
    addMessage(in, &error, postbits::kCondition, insecureContentMessageId(tag.view()), findingtype::kWarning,
               msgcat::kSecurity, text, &at);
}

} // namespace vtl
