// What HTML5 made obsolete: elements (60), and the first obsolete attribute of a start tag with what
// replaces it (a warning in HTML5-family documents, numbered message 122 in other HTML ones) and
// the attribute names of an embed element that HTML5 refuses (61); then, with WCAG 2 checks on, the
// first presentational attribute of the tag with the CSS that replaces it.
#include "rules/NativeChecks.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/OutsideLinks.h"
#include "core/StrStoreW.h"
#include "core/StringArrayStore.h"
#include "engine/base/CheckView.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/base/MsgPost.h"
#include "engine/base/StructureStoreW.h"
#include "engine/values/ValueStrings.h"
#include "language/InterpreterEngine.h"
#include "language/InterpreterW.h"
#include "messages/MessageCategories.h"
#include "rules/NativeCheckSupport.h"

#include <array>
#include <atomic>
#include <memory>
#include <string_view>
#include <unordered_map>

namespace vtl {

// Each check looks at the start tag the interpreter currently holds, builds one text about it and
// posts that with a message id, a type and a category. Counters kept in the interpreter under
// names built here limit how often a text is shown. The two attribute checks go through a static
// RowTable: the tag name leads to a row, the row to its split name list, and the list to the
// lowest matching attribute index. The obsolete-attribute check then tries three sources of advice
// in turn, while the presentational one asks only for CSS advice. The tables are shared by all
// threads; status and texts are local to a call.
int32_t checkObsoleteElement(InterpreterW &in, ErrorStoreW *error, int32_t)
{
    // Both tests come before the counter is touched, so a tag skipped here does not use up one of
    // its showings.
    if (!noError(error) || !(docTypeFlags(in) & doctype::kHtml))
        return 0;
    // A refused tag name still counts; the post is then held back by the error.
    ErrorStoreW own;
    // The caller may pass no error store. The local one then stands in, so that everything below
    // can take a plain reference.
    ErrorStoreW &status = error ? *error : own;
    const StrStoreW &tagName = getTagName(in, status);
    const std::u16string_view tag = tagName.view();

    // This one flag decides the limit, the numbered opening, the closing note, the finding type
    // and the category, so these must be kept in step when one of them changes.
    const bool html5 = isHtml5Document(in);
    // The tag name is part of the counter's name, so each element has its own limit. For "center"
    // the counter is "html5obsoletemessageforcentertag_msgcount", with 5 showings in HTML5
    // documents and 1 in others.
    StrStoreW counter(u"html5obsoletemessagefor");
    counter << tag << u"tag_msgcount";
    if (!takeMsgCount(in, counter.view(), html5 ? 5 : 1))
        return 0;

    // Only documents outside HTML5 get a numbered opening. When startNumberedText refuses it,
    // nothing is posted.
    StrStoreW text;
    if (!html5 && !startNumberedText(in, text, 121))
        return 0;
    text << u"The \"" << tag << u"\" element is entirely obsolete in HTML5.";
    // The strict wording needs the HTML5 DOCTYPE itself. Other documents that isHtml5Document
    // accepts get the softer "should not", and the rest only a hint about future compatibility.
    if (hasHtml5Doctype(in))
        text << u" It must not be used in HTML5 documents.";
    else if (html5)
        text << u" It should not be used anymore.";
    else
        text << u" Consider not using this element for better future compatibility.";

    // -1 means that no id has been chosen. The advice lookup may replace it, and it is asked even
    // when extended messages are off, because the id is used whether or not the advice is shown.
    int32_t msgId = -1;
    StrStoreW advice;
    getObsoleteElementAdvice(in, advice, tag, &msgId, kKeygenMenuitemAdvice);
    if (isExtendedMessagesEnabled(in))
        text.appendStoreWithSpace(advice);
    // The number here must match the limit given to takeMsgCount above: 5 in HTML5, once
    // elsewhere.
    if (html5)
        appendShownUpTo(text, 5);
    else
        text.appendWithSpace(native::kShownOnce);
    if (msgId == -1)
        msgId = extraMessageId(in, 2019070904);

    // Attributes count from 1 in this file, so index 0 asks for the place of the tag and not of an
    // attribute.
    LocationRecord where;
    getAttLocationByIndex(in, where, status, 0, 0, nullptr);
    postNative(in, &status, native::kShow, msgId, html5 ? findingtype::kError : findingtype::kMessage,
               html5 ? msgcat::kObsolete : msgcat::kNotHtml5Compat, text, &where);
    return 0;
}

using cc::equalsNoCase;
using cc::isSpace;

namespace {

// An element and its attribute names, separated by spaces.
struct AttributeRow {
    // Must be in lower case and at most 16 characters long, because rowNames lowers the tag into a
    // buffer of that size and looks for an exact match.
    std::u16string_view element;
    const char16_t *attributes;
};

// Rows are found through a map, so their order is free, but each element may have only one row: a
// second row for the same element would be ignored when the map is filled.
constexpr AttributeRow kHtml5ObsoleteAttributes[] = {
    {u"a", u"charset coords datafld datasrc methods rev shape urn"},
    {u"applet", u"datafld datasrc"},
    {u"area", u"hreflang nohref type"},
    {u"body", u"alink background bgcolor bottommargin leftmargin link marginbottom marginheight marginleft "
              u"marginright margintop marginwidth rightmargin text topmargin vlink"},
    {u"br", u"clear"},
    {u"button", u"datafld dataformatas datasrc"},
    {u"caption", u"align"},
    {u"col", u"align char charoff valign width"},
    {u"colgroup", u"align char charoff valign width"},
    {u"div", u"align datafld dataformatas datasrc"},
    {u"dl", u"compact"},
    {u"embed", u"align hspace name vspace"},
    {u"fieldset", u"datafld"},
    {u"form", u"accept"},
    {u"frame", u"datafld datasrc"},
    {u"h1", u"align"},
    {u"h2", u"align"},
    {u"h3", u"align"},
    {u"h4", u"align"},
    {u"h5", u"align"},
    {u"h6", u"align"},
    {u"head", u"profile"},
    {u"hr", u"align color noshade size width"},
    {u"html", u"version"},
    {u"iframe", u"align allowtransparency datafld datasrc frameborder framespacing hspace longdesc marginheight "
                u"marginwidth scrolling vspace"},
    {u"img", u"align datafld datasrc hspace longdesc lowsrc name vspace"},
    {u"input", u"align border datafld dataformatas datasrc hspace ismap usemap vspace"},
    {u"label", u"datafld dataformatas datasrc"},
    {u"legend", u"align datafld dataformatas datasrc"},
    {u"li", u"type"},
    {u"link", u"charset methods rev target urn"},
    {u"marquee", u"datafld dataformatas datasrc"},
    {u"menu", u"compact label type"},
    {u"meta", u"scheme"},
    {u"object", u"align archive border classid code codebase codetype datafld dataformatas datasrc declare hspace "
                u"standby vspace"},
    {u"ol", u"compact"},
    {u"option", u"dataformatas datasrc name"},
    {u"p", u"align"},
    {u"param", u"datafld type valuetype"},
    {u"pre", u"width"},
    {u"script", u"event for"},
    {u"select", u"datafld dataformatas datasrc"},
    {u"span", u"datafld dataformatas datasrc"},
    {u"table", u"align background bgcolor border bordercolor cellpadding cellspacing dataformatas datapagesize "
               u"datasrc frame height rules summary width"},
    {u"tbody", u"align background char charoff valign"},
    {u"tfoot", u"align background char charoff valign"},
    {u"thead", u"align background char charoff valign"},
    {u"td", u"abbr align axis background bgcolor char charoff height nowrap scope valign width"},
    {u"textarea", u"datafld datasrc"},
    {u"th", u"align axis background bgcolor char charoff height nowrap valign width"},
    {u"time", u"pubdate"},
    {u"tr", u"align background bgcolor char charoff height valign"},
    {u"ul", u"compact type"},
};
// Adding or removing a row means changing this number too, which guards against a row lost by
// accident.
static_assert(std::size(kHtml5ObsoleteAttributes) == 53);

// Kept apart from the table above because neither contains the other: "border" on img is listed
// only here, while colgroup and "height" on tr are listed only there.
constexpr AttributeRow kWcag20PresentationalAttributes[] = {
    {u"body", u"alink background bgcolor link marginbottom marginheight marginleft marginright margintop "
              u"marginwidth text vlink"},
    {u"br", u"clear"},
    {u"caption", u"align"},
    {u"col", u"align valign width"},
    {u"div", u"align"},
    {u"dl", u"compact"},
    {u"embed", u"align hspace vspace"},
    {u"h1", u"align"},
    {u"h2", u"align"},
    {u"h3", u"align"},
    {u"h4", u"align"},
    {u"h5", u"align"},
    {u"h6", u"align"},
    {u"hr", u"align color noshade size width"},
    {u"iframe", u"align allowtransparency frameborder hspace marginheight marginwidth scrolling vspace"},
    {u"img", u"align border hspace vspace"},
    {u"input", u"align hspace vspace"},
    {u"legend", u"align"},
    {u"li", u"type"},
    {u"menu", u"compact"},
    {u"object", u"align border hspace vspace"},
    {u"ol", u"compact"},
    {u"p", u"align"},
    {u"pre", u"width"},
    {u"table", u"align background bgcolor border cellpadding cellspacing frame rules width"},
    {u"tbody", u"align background char charoff valign"},
    {u"td", u"align axis background bgcolor char charoff height nowrap valign width"},
    {u"tfoot", u"align background char charoff valign"},
    {u"th", u"align axis background bgcolor char charoff height nowrap valign width"},
    {u"thead", u"align background char charoff valign"},
    {u"tr", u"align background bgcolor char charoff valign"},
    {u"ul", u"compact type"},
};
static_assert(std::size(kWcag20PresentationalAttributes) == 32);

// One counter for all elements together, unlike the obsolete-attribute counters, which are
// separate for each pair of tag and attribute. Three findings on any mix of tags use it up.
constexpr char16_t kPresentationalCounter[] = u"wcag20presentationalattused_msgcount";
constexpr int32_t kPresentationalLimit = 3;

// A table's rows found by element name once, and each row's names split into a list when a tag
// of its element first asks. These checks run for every start tag; splitting a row anew, or
// comparing the tag with each row's name in turn, was a large share of checking a page, and a
// page asks for few of the rows.
struct RowTable {
    // The destructor below suppresses the implicit move constructor, and the atomics cannot be
    // copied, so the move has to be asked for. makeRowTable needs it to return the table by value.
    RowTable() = default;
    RowTable(RowTable &&) = default;
    ~RowTable()
    {
        // A moved-from table keeps its count but has lost its names array, so the test of names
        // prevents reading through null. Slots that were never split hold null, which delete
        // accepts. No other thread may still be using the table at this point, which is why a
        // relaxed load is enough.
        for (size_t i = 0; names && i < count; ++i)
            delete names[i].load(std::memory_order_relaxed);
    }

    // Not owned. It points to one of the constant arrays above, and the keys of rowByElement are
    // likewise views of their literals, so those arrays must outlive the table.
    const AttributeRow *rows = nullptr;
    size_t count = 0;
    // Null until split; checks on several threads may race to split one, and one list is kept.
    std::unique_ptr<std::atomic<StringArrayStore *>[]> names;
    // The row numbers by element name, in lower case.
    std::unordered_map<std::u16string_view, size_t> rowByElement;
};

// N is deduced from the array, so the count cannot drift from the rows.
template <size_t N>
RowTable makeRowTable(const AttributeRow (&rows)[N])
{
    RowTable table;
    table.rows = rows;
    table.count = N;
    // make_unique value-initialises the array, so each slot starts as null, which rowNames reads
    // as "not split yet".
    table.names = std::make_unique<std::atomic<StringArrayStore *>[]>(N);
    // The map is filled here and only read afterwards, so lookups from several threads need no
    // lock. Only the slots in names change later.
    for (size_t i = 0; i < N; ++i)
        table.rowByElement.emplace(rows[i].element, i);
    return table;
}

// The names of the tag's row, ignoring ASCII case; null when it has none.
const StringArrayStore *rowNames(const RowTable &table, std::u16string_view tag)
{
    // The longest element names in the two tables, "colgroup" and "textarea", have 8 characters. A
    // tag longer than the buffer therefore cannot match a row and is turned away before anything
    // is written.
    char16_t lowered[16];
    if (tag.size() > std::size(lowered))
        return nullptr;
    for (size_t i = 0; i < tag.size(); ++i)
        lowered[i] = cc::asciiLower(tag[i]);
    const auto found = table.rowByElement.find(std::u16string_view(lowered, tag.size()));
    if (found == table.rowByElement.end())
        return nullptr;
    // The table is const, but the unique_ptr still gives access to a slot that can be written;
    // this is how the split list is stored on first use.
    std::atomic<StringArrayStore *> &slot = table.names[found->second];
    // Acquire pairs with the release in the exchange below: a thread that sees the pointer also
    // sees the finished list behind it.
    if (StringArrayStore *split = slot.load(std::memory_order_acquire))
        return split;
    // The list is filled completely before it is published, so no other thread can see it half
    // split. Until the exchange succeeds, made owns it and frees it on any other way out.
    auto made = std::make_unique<StringArrayStore>();
    made->splitWords(table.rows[found->second].attributes);
    // Suppose two threads both find null and both split the row. The first exchange stores its
    // list, and release() hands that list to the table. The second fails, expected then holds the
    // first thread's pointer, and that is returned while the second list is freed. The strong form
    // matters: a weak exchange may fail for no reason and leave expected null.
    StringArrayStore *expected = nullptr;
    if (slot.compare_exchange_strong(expected, made.get(), std::memory_order_acq_rel))
        return made.release();
    return expected;
}

// The first attribute of the tag (the lowest index) that the names list: its index, or 0.
int32_t firstListedAttribute(InterpreterW &in, ErrorStoreW &status, const StringArrayStore &names)
{
    // Any error standing in status after the call also gives 0, even if an earlier step raised it,
    // so callers need only test for an index below 1.
    const int32_t index = requireOneAttribute(in, status, 0, 8, nullptr, &names);
    return index >= 1 && !status.hasError() ? index : 0;
}

// Compares whole names and ignores case, so tag and attribute names can be passed as the document
// spells them.
bool is(std::u16string_view name, std::u16string_view what)
{
    return equalsNoCase(name, what);
}

bool is(const StrStoreW &name, std::u16string_view what)
{
    return equalsNoCase(name.view(), what);
}

// What replaces the attribute on the element, and the message id that goes with it (-1 none).
struct Advice {
    // Empty means that no advice has been found yet. The caller tests this between its three
    // sources, so a step that sets only the id or the flags still lets the next source supply the
    // text.
    StrStoreW text;
    // Can be set while the text is empty. If it is still -1 at the end, the caller takes a general
    // id instead.
    int32_t msgId = -1;
    // The CSS advice keeps "consider using": the frameborder="0" that only states the default.
    bool tentative = false;
    // The finding is a message, not an error.
    bool onlyMessage = false;
};

constexpr char16_t kLongdescAdvice[] =
    u"Use a regular \"a\" element to link to the description, or (in the case of images), use an image map to "
    u"link from the image to its description.";
// Has no final full stop because the two menu branches end the sentence differently: "label"
// closes it, and "type" goes on about toolbar menus.
constexpr char16_t kContextMenuAdvice[] = u"For a custom context menu, use script to handle the \"contextmenu\" event";

// The first matching branch wins, and with no match out stays as it was. The branches rely on the
// caller passing only attributes listed for the tag: the embed branch does not look at the name at
// all, since its four listed names share one text. Some branches append to out.text, so it must
// come in empty.
void elementAdvice(InterpreterW &in, std::u16string_view tag, const StrStoreW &name, const StrStoreW &value,
                   Advice &out)
{
    // Sets text and id together. Passing -1 as the id leaves the choice of a general id to the
    // caller.
    auto set = [&out](std::u16string_view text, int32_t id) {
        out.text = StrStoreW(text);
        out.msgId = id;
    };
    if (is(tag, u"a") && (is(name, u"coords") || is(name, u"shape"))) {
        set(u"Use the \"area\" element instead of the \"a\" element for image maps.", 2018022008);
    } else if (is(tag, u"area") && (is(name, u"hreflang") || is(name, u"type"))) {
        set(u"Omit \"hreflang\" and \"type\" attributes on \"area\" because they do not do anything useful.",
            2018022007);
    } else if (is(tag, u"embed")) {
        set(u"The legacy \"name\", \"align\", \"hspace\", and \"vspace\" attributes are not allowed in HTML5 due to "
            u"possible side-effects (beyond just sending parameters to the plugin).",
            -1);
    } else if (is(tag, u"form") && is(name, u"accept")) {
        set(u"Use the \"accept\" attribute directly on the \"input\" elements instead.", -1);
    } else if (is(tag, u"head") && is(name, u"profile")) {
        set(u"Omit the \"profile\" attribute (it is obsolete and unnecessary).", 2018022009);
    } else if (is(tag, u"html") && is(name, u"version")) {
        set(u"Omit the \"version\" attribute (it is obsolete and unnecessary).", 2018022010);
    } else if (is(tag, u"iframe") && is(name, u"longdesc")) {
        set(kLongdescAdvice, 2018022013);
    } else if (is(tag, u"iframe") && is(name, u"frameborder")) {
        // frameborder="0" only says what CSS does by default: a note, not an error.
        if (value.view() == u"0" && !(in.engine && (in.engine->modeWord() & native::kStandardsCompliantMode))) {
            // The text is deliberately left empty. "frameborder" has no entry in attributeAdvice
            // either, so the caller goes on to the CSS advice and passes the tentative flag to it.
            // Values other than exactly "0", and engines in the standards-compliant mode, skip
            // this and stay ordinary findings; a missing engine counts as not being in that mode.
            out.msgId = 2018021301;
            out.tentative = true;
            out.onlyMessage = true;
        }
    } else if (is(tag, u"img") && is(name, u"longdesc")) {
        set(kLongdescAdvice, 2018022014);
    } else if (is(tag, u"img") && is(name, u"lowsrc")) {
        set(u"Use the \"src\" attribute to specify a progressive JPEG image instead of using two different images.",
            2018022015);
    } else if (is(tag, u"input") && is(name, u"ismap")) {
        set(u"Omit the \"ismap\" attribute (it is obsolete and unnecessary; image buttons are processed as "
            u"server-side image maps).",
            2018022011);
    } else if (is(tag, u"input") && is(name, u"usemap")) {
        set(u"Use the \"img\" element instead of the \"input\" element for image maps.", 2018022012);
    } else if (is(tag, u"link") && is(name, u"target")) {
        set(u"Omit the \"target\" attribute (it is obsolete and unnecessary).", 2018022016);
    } else if (is(tag, u"menu") && is(name, u"label")) {
        out.text << kContextMenuAdvice << u".";
        out.msgId = 2018022018;
    } else if (is(tag, u"menu") && is(name, u"type")) {
        out.text << kContextMenuAdvice << u"; for toolbar menus, omit the \"type\" attribute.";
        out.msgId = 2018022017;
    } else if (is(tag, u"object") && is(name, u"codebase")) {
        // The name is put in as it was passed, so the advice shows the attribute as the document
        // has it.
        out.text << u"Omit the \"" << name << u"\" attribute.";
        out.msgId = 2018022023;
    } else if (is(tag, u"object") &&
               (is(name, u"archive") || is(name, u"classid") || is(name, u"code") || is(name, u"codetype"))) {
        set(u"Use the \"data\" and \"type\" attributes to invoke plugins. Use the \"param\" element to set "
            u"parameters (including parameters with these names).",
            is(name, u"classid") ? 2014032400 : 2018022022);
    } else if (is(tag, u"object") && is(name, u"declare")) {
        set(u"Repeat the \"object\" element completely each time the resource is to be reused.", 2018022024);
    } else if (is(tag, u"object") && is(name, u"standby")) {
        set(u"Optimize the linked resource so that it loads quickly or, at least, incrementally.", 2018022025);
    } else if (is(tag, u"param") && (is(name, u"type") || is(name, u"valuetype"))) {
        set(u"Use the \"name\" and \"value\" attributes without declaring value types.", 2018022026);
    } else if (is(tag, u"script") && (is(name, u"event") || is(name, u"for"))) {
        set(u"Use DOM events mechanisms to register event listeners.", 2018022027);
    } else if (is(tag, u"table") && is(name, u"datapagesize")) {
        set(u"Omit the \"datapagesize\" attribute (it is obsolete and unnecessary).", 2018022028);
    } else if (is(tag, u"table") && is(name, u"summary")) {
        out.text << u"Use another technique for describing the table. Visit "
                 << outsidelink::kTableDescriptionTechniques << u" for more information.";
        out.msgId = 2018022029;
    } else if (is(tag, u"td") && is(name, u"abbr")) {
        set(u"Use text that begins in an unambiguous and terse manner, and include any more elaborate text after "
            u"that. The \"title\" attribute can also be useful in providing more detailed text. If this is a heading "
            u"then use \"th\" (which has an \"abbr\" attribute).",
            2018022030);
    } else if (is(tag, u"td") && is(name, u"scope")) {
        set(u"Use \"th\" elements for heading cells.", 2018022032);
    }
}

// The advice by the attribute's name alone; an id only where none is chosen yet.
void attributeAdvice(const StrStoreW &name, Advice &out)
{
    struct ByName {
        std::u16string_view name;
        const char16_t *advice;
        int32_t msgId;
    };
    static constexpr char16_t kScript[] =
        u"Populate the page dynamically using script and mechanisms such as XMLHttpRequest.";
    // Holds only advice that is the same for every element still without a text. For example,
    // "name" on img or option gets the "id" advice here, while on embed the element's own advice
    // has already been set and this table is not asked.
    static constexpr ByName kByName[] = {
        {u"axis", u"Use the \"scope\" attribute on the relevant \"th\".", 2018022031},
        {u"charset", u"Use an HTTP \"Content-Type\" header on the linked resource instead.", -1},
        {u"datafld", kScript, 2018022034},
        {u"dataformatas", kScript, 2018022034},
        {u"datasrc", kScript, 2018022034},
        {u"methods", u"Use the HTTP OPTIONS feature instead.", 2018022035},
        {u"name", u"Use the \"id\" attribute instead.", -1},
        {u"nohref",
         u"Omit the \"href\" attribute instead. The \"nohref\" attribute is unnecessary and should not be used.", -1},
        {u"rev",
         u"Use the \"rel\" attribute instead, with an opposite term (for example, instead of rev=\"made\", use "
         u"rel=\"author\").",
         -1},
        {u"scheme", u"Use only one scheme per field, or make the scheme declaration part of the value.", 2018022021},
        {u"urn", u"Specify the preferred persistent identifier using the \"href\" attribute instead.", -1},
    };
    for (const ByName &entry : kByName)
        if (is(name, entry.name)) {
            out.text = StrStoreW(entry.advice);
            if (out.msgId == -1)
                out.msgId = entry.msgId;
            // Names occur once in the table, so the search ends at the first match. Without a
            // match out is unchanged and the caller tries the CSS advice.
            return;
        }
}

// In a document without a DOCTYPE that begins with its html element, the author may have left
// the DOCTYPE of an older type out.
bool startsWithHtmlElement(const InterpreterW &in)
{
    // Without an element tree the answer is no, so the hint about a missing DOCTYPE is left out.
    const StructureStoreW *tree = elementTree(in);
    return tree && tree->firstChildIs(u"html", 0);
}

std::u16string_view withoutLeadingSpace(const StrStoreW &text)
{
    // The result is a view into the given store, which must stay alive and unchanged while the
    // view is used.
    std::u16string_view rest = text.view();
    while (!rest.empty() && isSpace(rest.front()))
        rest.remove_prefix(1);
    return rest;
}

// One space between the text so far and what follows, unless it ends with one.
StrStoreW &separate(StrStoreW &text)
{
    // The test for empty must come first, because back() on an empty view is undefined. Empty text
    // gets no space, so a message does not begin with one.
    if (!text.isEmpty() && text.view().back() != u' ')
        text << u" ";
    return text;
}

// The names list must hold at least one entry, because the location is taken from its first name.
// Both callers check this. One message covers the whole list, and the namespaces flag chooses
// between the two problems.
void postEmbedNames(InterpreterW &in, const StringArrayStore &names, bool html5, bool namespaces)
{
    StrStoreW list;
    names.joinAsList(list, StringArrayStore::kListAnd);
    const bool one = names.inarray == 1;
    StrStoreW text;
    if (namespaces)
        text << (one ? u"The following attribute appears to have a namespace: "
                     : u"The following attributes appear to have namespaces: ")
             << list << u". HTML5 requires namespace-less attributes for the \"";
    else
        text << (one ? u"The following attribute contains uppercase characters: "
                     : u"The following attributes contain uppercase characters: ")
             << list << u". HTML5 does not allow uppercase characters in attribute names for the \"";
    // The engine's own status: a program error of this tag does not stop these.
    ErrorStoreW status;
    text << getTagName(in, status) << u"\" element.";
    // Four ids: one for each problem, in HTML5 documents and in others.
    const int32_t id = namespaces ? (html5 ? 2013072302 : 2013072303) : (html5 ? 2011090700 : 2011090701);

    StrStoreW category;
    if (!html5) {
        // The category name can be set through this variable; a missing or empty value falls back
        // to the fixed English name. In HTML5 documents category stays empty and a null pointer is
        // passed instead of it.
        const StrStoreW *configured = valuestrings::variableText(in, u"NOTHTML5COMPAT");
        category = configured && !configured->isEmpty() ? *configured : StrStoreW(u"Not HTML5 Compatible");
    }
    LocationRecord where;
    // All the names are reported together, but the message points at the first one collected,
    // looked up again by name to get its index.
    getAttLocationByIndex(in, where, status, getAttIndex(in, status, names.at(0)->text.view()), 0, nullptr);
    addMessageNamedCat(in, &status, native::kShow, id, html5 ? findingtype::kError : findingtype::kMessage,
                       html5 ? nullptr : &category, text, &where);
}

} // namespace

// Does not check which tag it is given; the caller must ask only for embed. It does nothing when
// the view does not check the document or when there are no tag nodes.
void checkEmbedAttributeNames(CheckView view, InterpreterW &in, ErrorStoreW *)
{
    // Node 0 is not an attribute, so fewer than two nodes means a tag without attributes. The loop
    // below starts at 1 for the same reason.
    AttNodeListClass *nodes = view.checksDocument() ? currentTagNodes(in) : nullptr;
    if (!nodes || nodes->nodeCount < 2)
        return;
    StringArrayStore namespaced;
    StringArrayStore upperCase;
    for (int32_t i = 1; i < static_cast<int32_t>(nodes->nodeCount); ++i) {
        const StrStoreW &name = nodes->getAt(i)->name;
        const std::u16string_view view = name.view();
        // The two tests are independent, so one name can be in both lists: "Xlink:href" is
        // reported for its colon and again for its capital X.
        if (view.find(u':') != std::u16string_view::npos)
            namespaced.add(name, StringArrayStore::kAppend);
        // Only the ASCII letters A to Z count as uppercase here.
        bool upper = false;
        for (const char16_t c : view)
            upper = upper || (c >= u'A' && c <= u'Z');
        // The obsolete-attribute message covers these names.
        if (upper && !is(view, u"name") && !is(view, u"align") && !is(view, u"hspace") && !is(view, u"vspace"))
            upperCase.add(name, StringArrayStore::kAppend);
    }
    const bool html5 = isHtml5Document(in);
    if (namespaced.inarray > 0)
        postEmbedNames(in, namespaced, html5, true);
    if (upperCase.inarray > 0)
        postEmbedNames(in, upperCase, html5, false);
}

// The order matters. Cheap tests come first, then the counter, and only then the costly text. The
// embed name check runs before the row lookup, so it is made even when the tag has no obsolete
// attribute.
void checkObsoleteAttribute(CheckView view, InterpreterW &in, ErrorStoreW *error)
{
    if (!(docTypeFlags(in) & doctype::kHtml))
        return;
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    const StrStoreW &tag = getTagName(in, status);
    if (is(tag.view(), u"embed"))
        checkEmbedAttributeNames(view, in, &status);
    // Built on the first call and kept until the program ends. C++ makes this initialisation safe
    // when several threads arrive at once, and the lists split later are shared by all of them.
    static const RowTable rows = makeRowTable(kHtml5ObsoleteAttributes);
    const StringArrayStore *listed = rowNames(rows, tag.view());
    if (!listed)
        return;
    const StringArrayStore &names = *listed;
    const int32_t index = firstListedAttribute(in, status, names);
    if (index < 1)
        return;

    const StrStoreW name(getAttName(in, status, index));
    const bool html5 = isHtml5Document(in);
    // One more than the showings the text promises: 6 goes with "up to 5" and 2 with "once". The
    // closing note is computed as limit - 1, so change the limit only here.
    const int32_t limit = html5 ? 6 : 2;
    // Each pair of tag and attribute has its own counter. "align" on img counts under
    // "html5obsoleteattmessageforimgalign_msgcount", separately from "hspace" on img or "align" on
    // table.
    StrStoreW counter(u"html5obsoleteattmessagefor");
    counter << tag << name << u"_msgcount";
    if (incrementMsgCount(in, counter.view()) >= limit)
        return;

    StrStoreW text;
    if (!html5 && !startNumberedText(in, text, 122))
        return;
    // A warning in HTML5, as the Nu HTML checker gives it: browsers still honour these attributes.
    uint32_t type = html5 ? findingtype::kWarning : findingtype::kMessage;
    const int32_t category = html5 ? msgcat::kObsolete : msgcat::kNotHtml5Compat;

    const StrStoreW value(getAttValue(in, status, index));
    Advice advice;
    elementAdvice(in, tag.view(), name, value, advice);
    // The most specific source comes first, and a later one is asked only while the text is empty.
    // "summary" on table is settled by the element, "datafld" on table by the attribute name, and
    // "bgcolor" on table falls through to the CSS advice.
    if (advice.text.isEmpty())
        attributeAdvice(name, advice);
    if (advice.text.isEmpty())
        getCSSAdviceForAttribute(in, status, advice.text, name.view(), &tag, &value, advice.tentative ? 1 : 0);
    // Comes after the advice because only the advice knows about the harmless frameborder="0".
    // Outside HTML5 the type is a message already.
    if (advice.onlyMessage)
        type = findingtype::kMessage;
    // The advice goes in front of the general sentence, with "More: " joining the two. Without
    // advice the text starts with the general sentence.
    if (!advice.text.isEmpty())
        separate(text) << withoutLeadingSpace(advice.text) << u" More: ";

    StrStoreW list;
    names.joinAsList(list, StringArrayStore::kListAnd);
    // Counts the names in the element's row, not those used on this tag. "br" lists only "clear",
    // so the sentence can name it; "img" lists eight, so the sentence stays general even if the
    // tag has just one of them.
    const bool oneName = names.inarray == 1;
    const bool extended = isExtendedMessagesEnabled(in);
    if (html5 && extended) {
        if (oneName)
            text << u"This \"" << tag << u"\" tag uses the entirely obsolete (in HTML5) attribute " << list
                 << u", which must not be used in HTML5 documents.";
        else
            text << u"This \"" << tag
                 << u"\" tag uses one or more entirely obsolete (in HTML5) attributes which must not be used in HTML5 "
                    u"documents.";
    } else if (html5) {
        if (oneName)
            text << u"The " << list << u" attribute for the \"" << tag << u"\" element is obsolete in HTML5.";
        else
            text << u"This \"" << tag << u"\" tag uses attributes that are obsolete in HTML5.";
    } else {
        if (oneName)
            text << u"This \"" << tag << u"\" tag uses the entirely obsolete (in HTML5) attribute " << list << u".";
        else
            text << u"This \"" << tag << u"\" tag uses one or more entirely obsolete (in HTML5) attributes.";
        text << u" Consider not using obsolete HTML5 attributes for better future compatibility.";
    }

    // The DOCTYPE hint takes the place of the attribute list, so a message never carries both. The
    // list is added only with extended messages and for rows of several names, since a single name
    // is already in the sentence or needs no list.
    if ((docTypeFlags(in) & doctype::kNoDoctype) && startsWithHtmlElement(in)) {
        text << u" If this document is not an HTML5 document then add a proper DOCTYPE (like one for HTML 4.01) at "
                u"the beginning of this document.";
    } else if (extended && !oneName) {
        text << u" The HTML5 obsolete attributes for \"" << tag << u"\" include: " << list << u".";
    }
    if (html5)
        appendShownUpTo(text, limit - 1);
    else
        text << u" " << sharedNoteText(phrase::kShownOnlyOnce);

    LocationRecord where;
    getAttLocationByIndex(in, where, status, index, 0, nullptr);
    // The id chosen with the advice wins. Advice without an id, such as that for "accept" on form,
    // uses the general one.
    const int32_t msgId = advice.msgId != -1 ? advice.msgId : extraMessageId(in, 2019070905);
    postNative(in, &status, native::kShow, msgId, type, category, text, &where);
}

void checkWCAG20PresentationalAttributes(InterpreterW &in, ErrorStoreW *error)
{
    if (!(docTypeFlags(in) & doctype::kHtml) || !isAccessibilityOn(in) || !isWcag20On(in))
        return;
    // The counter is only read here, before any work on the tag, so a page past its limit costs
    // little. A counter that does not exist yet means nothing has been shown.
    if (const SymbolRecord *counter = in.symbols.find(std::u16string_view(kPresentationalCounter)))
        if (counter->value.readInt() >= kPresentationalLimit)
            return;
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    const StrStoreW &tag = getTagName(in, status);
    // A table of its own with its own split lists; nothing is shared with the one in
    // checkObsoleteAttribute, even for elements that occur in both.
    static const RowTable rows = makeRowTable(kWcag20PresentationalAttributes);
    const StringArrayStore *listed = rowNames(rows, tag.view());
    if (!listed)
        return;
    const StringArrayStore &names = *listed;
    const int32_t index = firstListedAttribute(in, status, names);
    if (index < 1)
        return;

    const StrStoreW name(getAttName(in, status, index));
    const StrStoreW value(getAttValue(in, status, index));
    StrStoreW advice;
    // The only source of advice here. It may leave the text empty, and the recommendation is then
    // left out.
    getCSSAdviceForAttribute(in, status, advice, name.view(), &tag, &value, 0);
    StrStoreW list;
    names.joinAsList(list, StringArrayStore::kListAnd);
    // As in checkObsoleteAttribute, this is about the row and not the tag: one listed name is put
    // in the sentence, several are listed after it.
    const bool oneName = names.inarray == 1;

    StrStoreW text;
    if (oneName)
        text << u"This \"" << tag << u"\" tag uses the presentational attribute " << list << u".";
    else
        text << u"This \"" << tag << u"\" tag uses one or more presentational attributes.";
    text << u" Use CSS to separate structure from presentation [A, 1.3.1; G140]. ";
    appendVisitTechnique(text, u"G140");
    if (!oneName)
        text << u" The presentational attributes for \"" << tag << u"\" include: " << list << u".";
    if (!advice.isEmpty())
        separate(text) << u"Recommendation: " << withoutLeadingSpace(advice) << u" ";
    // This fixed phrase says three times, so it must agree with kPresentationalLimit.
    text << u" " << sharedNoteText(phrase::kShownUpTo3Times);

    LocationRecord where;
    getAttLocationByIndex(in, where, status, index, 0, nullptr);
    postNative(in, &status, native::kAccessA, 2012031601, findingtype::kWarning, msgcat::kWcag20, text, &where);
    // Raised only after a post, so tags without a presentational attribute use up nothing. With
    // the test at the top, counts 0, 1 and 2 let a finding through and 3 stops the check.
    incrementMsgCount(in, kPresentationalCounter);
}

} // namespace vtl
