// "<!" markup: comments with the directives authors write into them, DOCTYPE declarations, and
// the conditional comments of old Internet Explorer.
#include "engine/markup/MarkupChecker.h"
#include "engine/reports/WordReports.h"
#include "engine/base/EngineFlags.h"

#include "core/CharClass.h"
#include "engine/base/StyleCheckHost.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/base/MsgPost.h"
#include "engine/base/StructureStoreW.h"
#include "language/InterpreterW.h"
#include "language/QzProgramStore.h"
#include "messages/ResultClass.h"
#include "messages/generated/CatalogueNumbers.h"
#include "platform/files/FileStoreW.h"
#include "platform/xml/QzNodeClassW.h"

#include <string_view>

namespace vtl {

namespace {

// Kinds for buildProgram and runConfigProgram, separate from the progtype values passed along with
// them.
constexpr int kDoctypeProgram = 0;
constexpr int kCommentProgram = 2;
// Lines longer than this are not quoted under a misplaced DOCTYPE.
constexpr int32_t kLongestQuotedLine = 2047;

// The five characters HTML counts as white space; vertical tab and no-break space are not among
// them.
bool isHtmlSpace(char16_t c) noexcept
{
    return c == u'\t' || c == u'\n' || c == u'\f' || c == u'\r' || c == u' ';
}

// White-space runs as one space, trailing white space dropped.
StrStoreW collapseSpaces(std::u16string_view text)
{
    StrStoreW out;
    // Set while white space is being skipped; the space is written only when another character
    // follows. Leading white space is dropped too, because out is still empty then: "  a   b "
    // gives "a b".
    bool pending = false;
    for (const char16_t c : text) {
        if (isHtmlSpace(c)) {
            pending = true;
            continue;
        }
        if (pending && out.isNotEmpty())
            out.appendChar(u' ');
        pending = false;
        out.appendChar(c);
    }
    return out;
}

} // namespace

// Gives the current token's markup from its cursor on, without the surrounding '<' and '>', as in
// "!--vtlignore--". The view points into the token's text and is good only until that text is
// replaced. A missing cursor, or one outside the text, gives an empty view.
std::u16string_view MarkupChecker::markupText() const
{
    const HtmlTokenClass *const token = &tokenRecord();
    if (!token || !token->markupCursor)
        return {};
    const char16_t *begin = token->text.getString();
    const char16_t *end = begin + token->text.length();
    if (token->markupCursor < begin || token->markupCursor > end)
        return {};
    return {token->markupCursor, static_cast<size_t>(end - token->markupCursor)};
}

void MarkupChecker::markupLocation(LocationRecord &out, size_t offset)
{
    // Reset first, so an offset past the end leaves a default record. An offset equal to the
    // length is still looked up.
    out = LocationRecord();
    const std::u16string_view text = markupText();
    if (offset > text.size())
        return;
    tokenRecord().text.getLocation(out, text.data() + offset, 0);
}

// With 3 start tags, 1 implied and 1 set aside the result is 3. Without a structure both counters
// are -1, so the sum is not above 0 and processDocTypeDeclaration sees no tags yet.
int32_t MarkupChecker::tagsMetSoFar()
{
    const StructureStoreW *tree = structure();
    const int32_t startTags = tree ? tree->counter(StructureItem::kStartTag) : -1;
    const int32_t impliedStartTags = tree ? tree->counter(StructureItem::kImpliedStartTag) : -1;
    return startTags + impliedStartTags - resultCounter(ResultClass::kStartTagsSetAside);
}

// True means that the program ran and failed, with the reason left in errorText(). False covers
// both a run without error and no program at all.
bool MarkupChecker::runConfigProgram(int kind, int32_t programType)
{
    const QzProgramStore *program = buildProgram(kind);
    if (!program || program->count <= 0)
        return false;
    ErrorStoreW &programError = programErrorStore();
    // Cleared before the run, or an error left by an earlier program would be taken for this
    // one's.
    programError.set(0, u"");
    interpreterObject()->executeProgram(program, programError, programType);
    if (!programError.hasError())
        return false;
    programError.getErrorText(errorText());
    return true;
}

// Returns 1 when the comment was turned into a vtlignore tag; the token is then markup, and none
// of the comment handling below is done. In the other cases the result is 0.
int MarkupChecker::processMarkupDeclaration()
{
    const std::u16string_view text = markupText();
    if (text.starts_with(u"!--")) {
        const std::u16string_view rest = text.substr(3);
        int converted = 0;
        // These prefixes match in lower case only. Comments starting with "!--VTL" are left to
        // handlePageClassComment and to the hook in processComment.
        if (rest.starts_with(u"vtl"))
            converted = handleDocumentDirectives();
        else if (rest.starts_with(u"/vtl"))
            converted = handleSpellingResume();
        if (converted == 1)
            return 1;
    }
    if (option(optflag::kClf20))
        handlePageClassComment();
    // Done before the branch below, so a DOCTYPE is recorded as a comment item too, and the item
    // is in place when programs and hooks run.
    if (StructureStoreW *tree = structure()) {
        StrStoreEx item;
        HtmlTokenClass &token = tokenRecord();
        token.text.getStringWithLoc(item, token.markupCursor, nullptr, 0);
        tree->addItem(StructureItem::kComment, &item, -1, 0, -1, 0);
    }
    // Whatever else starts with "<!" counts as a comment; processComment reports the ones without
    // "--" when strict comments are on.
    if (cc::startsWithNoCase(text, u"!DOCTYPE"))
        processDocTypeDeclaration();
    else
        processComment();
    return 0;
}

// Conditional comments are tracked before user code runs. The configured program comes next, then
// the hook for VTL comments, then the general hook.
void MarkupChecker::processComment()
{
    const std::u16string_view text = markupText();
    if (option(optflag::kStrictComments) && !text.starts_with(u"!--")) {
        markupLocation(messageLocation, 0);
        printErrorSimple(errnum::kCommentsMustBeginEnd, &messageLocation, nullptr, nullptr, 0, 0, nullptr);
    }
    {
        StrStoreEx comment;
        HtmlTokenClass &token = tokenRecord();
        token.text.getStringWithLoc(comment, token.markupCursor, nullptr, 0);
        spellCheckText(comment, 4);
    }
    resultCounter(ResultClass::kHtmlComments) += 1;
    handleConditionalComment();

    const bool vtlComment = markupText().starts_with(u"!--VTL");
    if (vtlComment)
        lookUpHook(hookCommentVtl);
    const QzProgramStore *program = buildProgram(kCommentProgram);
    const bool hasProgram = program && program->count > 0;
    // hookCommentVtl keeps its index between comments, so vtlComment is tested as well. Otherwise
    // an ordinary comment after a VTL one would run the hook.
    const bool vtlHook = vtlComment && hookCommentVtl.index >= 0;
    // Written only when a program or hook is about to run, and ahead of them, so that they find
    // this comment's text in the variable.
    if (hookComment.index >= 0 || vtlHook || hasProgram)
        setStringVariable(u"commentstring", markupText());
    if (hasProgram && runConfigProgram(kCommentProgram, progtype::kComment))
        printErrorSimple(errnum::kCommentTagNameProgramGeneratedError, nullptr, errorText().getString(), nullptr, 0, 0,
                         nullptr);
    // runConfigProgram passes its type along, but the runUserFunction calls carry none, so it is
    // set on the interpreter first.
    if (vtlHook || hookComment.index >= 0)
        interpreterObject()->programType = progtype::kComment;
    if (vtlHook)
        runUserFunction(nullptr, StrStoreW(hookCommentVtl.name), hookCommentVtl.index,
                        StyleCheckHost::kHookQuiet | StyleCheckHost::kHookKeep);
    if (hookComment.index >= 0)
        runUserFunction(nullptr, StrStoreW(hookComment.name), hookComment.index,
                        StyleCheckHost::kHookQuiet | StyleCheckHost::kHookKeep);
}

// identifyDocType comes first and is called for a surplus declaration as well. The placement
// message follows, and the configured program runs last.
void MarkupChecker::processDocTypeDeclaration()
{
    {
        StrStoreW declaration(markupText());
        identifyDocType(declaration);
    }
    int32_t &declarations = resultCounter(ResultClass::kDoctypes);
    // Copied before the count rises, because declarations is a reference to the live counter. A
    // first DOCTYPE after one start tag has earlier at 0 and is reported as misplaced; a second
    // one is reported as extra, whether or not tags came before it.
    const int32_t earlier = declarations;
    declarations += 1;
    if (tagsMetSoFar() > 0 || earlier > 0) {
        markupLocation(messageLocation, 0);
        StrStoreW message;
        int32_t msgId;
        if (declarations >= 2) {
            message = u"Found an extra document type declaration (<!DOCTYPE ... >). Every HTML and XHTML document "
                      u"should have one and only one document type declaration.";
            msgId = 2019070505;
        } else {
            message = u"Found a misplaced document type declaration (<!DOCTYPE ... >). The DOCTYPE should normally "
                      u"be the first line of the document. An exception is for XML based documents where the first "
                      u"line is normally the XML declaration (<?xml ... >) and the second line is the document type "
                      u"declaration.";
            msgId = 2019070540;
        }
        if (jobFlag(VTL_JF_FLAGS, VTL_JOB_RICH_REPORT))
            appendQuotedSourceLines(message, messageLocation.lineNum);
        addMessageNamedCat(postbits::kCondition, msgId, findingtype::kError, message, &messageLocation);
    }
    // Set for each declaration, with or without a program. Line breaks inside the DOCTYPE become
    // single spaces, so a program can compare it as one line.
    setStringVariable(u"doctypestring", collapseSpaces(markupText()).view());
    if (runConfigProgram(kDoctypeProgram, progtype::kDoctype))
        printErrorSimple(errnum::kDoctypeTagNameProgramGeneratedError, nullptr, errorText().getString(), nullptr, 0, 0,
                         nullptr);
}

// The two document lines before line lineNumber (1-based), as " More: Source (line 3): "...",
// source (line 4): "..."."
void MarkupChecker::appendQuotedSourceLines(StrStoreW &message, int32_t lineNumber)
{
    StrStoreW list;
    for (int32_t i = lineNumber - 3; i <= lineNumber - 2; ++i) {
        if (i < 0)
            continue;
        const auto line = documentLine(i);
        if (!line || line->size() > size_t(kLongestQuotedLine))
            continue;
        // The empty list, not the value of i, selects the capital "Source", so the lead is also
        // there when the first of the two lines was skipped.
        list << (list.isEmpty() ? u"Source (line " : u", source (line ") << (i + 1) << u"): \"" << *line << u"\"";
    }
    if (list.isNotEmpty())
        message << u" More: " << list << u".";
}

// Rewrites the current token from a comment into the tag "vtlignore" (result 1) or "/vtlignore"
// (result 2). The comparison is exact: extra spaces or capitals give 0 and leave the token as it
// was.
int MarkupChecker::convertIgnoreDirective()
{
    const std::u16string_view text = markupText();
    std::u16string_view tag;
    int result = 0;
    if (text == u"!--vtlignore--") {
        tag = u"vtlignore";
        result = 1;
    } else if (text == u"!--/vtlignore--") {
        tag = u"/vtlignore";
        result = 2;
    } else {
        return 0;
    }
    LocationRecord where;
    // Offset 3 skips "!--", so the tag is located at its name in the source. This has to come
    // before the text is replaced, because markupLocation reads the token's text.
    markupLocation(where, 3);
    StrStoreEx rewritten{StrStoreW(tag)};
    rewritten.setLocationAt(new LocationRecord(where), 0);
    HtmlTokenClass *const token = &tokenRecord();
    // tag views a string literal and does not depend on the text replaced here. The cursor does,
    // so it is set again below; markupText() checks it against the new text.
    token->text.moveFrom(rewritten);
    token->kind = HtmlTokenClass::kMarkup;
    token->flags |= HtmlTokenClass::kFromIgnoreComment;
    token->markupCursor = token->text.getString();
    if (result == 2)
        token->dispatchedKind = HtmlTokenClass::kMarkup;
    return result;
}

// --- Special comments

int MarkupChecker::handleDocumentDirectives()
{
    // Only a vtlignore comment makes this return 1. The other directives return 0, so
    // processMarkupDeclaration still handles them as comments.
    const std::u16string_view comment = markupText().substr(3);
    if (comment == u"vtlignoredoc--") {
        setEngineStateBits(enginestate::kStop);
        // The store is emptied before the note is posted, or the note would go with the rest.
        // kForcedOnly is set after that, and the note itself carries kForced.
        MsgStoreW *messages = store();
        if (messages)
            messages->clear();
        clearLinksTable();
        LocationRecord where;
        markupLocation(where, 0);
        addMessageNamedCatText(*interpreterObject(), &programErrorStore(), postbits::kCondition | postbits::kForced,
                               2017071200, findingtype::kMessage, nullptr,
                               u"Ignoring document because <!--vtlignoredoc--> comment found.", &where);
        if (messages)
            messages->storeFlags |= MsgStoreW::kForcedOnly;
        return 0;
    }
    if (comment == u"vtlignorespelling--") {
        // Text gathered before the outermost ignore comment still belongs to the checked part, so
        // it is checked now and then cleared. A nested comment flushes nothing.
        StrStoreW &pending = documentWords().pendingSpellText;
        if (ignoreSpellingSection == 0 && pending.isNotEmpty()) {
            StrStoreEx text{pending};
            spellCheckText(text, 0);
            pending.clear();
        }
        // Sections nest: two opening comments need two closing ones before the count is back at 0.
        ++ignoreSpellingSection;
        return 0;
    }
    if (comment.starts_with(u"vtlignorewords")) {
        // 14 is the length of "vtlignorewords". From "vtlignorewords foo, bar--" this leaves "
        // foo, bar" once the dashes are removed, and split trims the words.
        std::u16string_view words = comment.substr(14);
        if (words.size() >= 2 && cc::equalIgnoreCaseN(words.data() + words.size() - 2, u"--", 2))
            words.remove_suffix(2);
        if (!spellIgnoreWords)
            spellIgnoreWords = std::make_unique<StringArrayStore>();
        spellIgnoreWords->split(StrStoreW(words).getString(), u',',
                                StringArrayStore::kSplitSkipEmpty | StringArrayStore::kSplitCollapse |
                                    StringArrayStore::kSplitTrim);
        return 0;
    }
    return convertIgnoreDirective() == 1 ? 1 : 0;
}

int MarkupChecker::handleSpellingResume()
{
    const std::u16string_view comment = markupText().substr(3);
    if (comment == u"/vtlignorespelling--") {
        // A surplus closing comment gets a warning and leaves the count at 0, so it cannot cancel
        // a later opening comment.
        if (ignoreSpellingSection == 0) {
            LocationRecord where;
            markupLocation(where, 0);
            addMessageNamedCatText(*interpreterObject(), &programErrorStore(), postbits::kCondition, 2016062300,
                                   findingtype::kWarning, nullptr,
                                   u"No matching <!--vtlignorespelling--> comment was found for this "
                                   u"<!--/vtlignorespelling--> comment.",
                                   &where);
        } else {
            --ignoreSpellingSection;
        }
        return 0;
    }
    return convertIgnoreDirective() == 1 ? 1 : 0;
}

// Variables that do not exist are not created. rowIndex is reset together with them, so that it
// does not refer to rows that are gone.
void MarkupChecker::clearLinksTable()
{
    static constexpr std::u16string_view kTable[] = {
        u"links",      u"links_statusint_loc", u"links_statusstring_loc", u"links_flags",   u"linkstypes",
        u"links_line", u"links_char",          u"links_expmediatype",     u"linkscomments",
    };
    for (const std::u16string_view name : kTable)
        if (VariableStore *value = findVariable(name))
            value->setUndefined();
    linksTable.rowIndex = LinksTableClass::RowIndex();
}

void MarkupChecker::handlePageClassComment()
{
    // One recognised comment: its exact markup, the words that end the message, and the variable
    // set to 1 when it is found.
    struct SpecialComment {
        std::u16string_view markup;
        const char16_t *words;
        std::u16string_view variable;
    };
    static constexpr SpecialComment kPageClasses[] = {
        {u"!--VTLCLF20_CONTACTUSPAGE--", u"a contact us page. [Part 3, R6]", u"clfcontactuspage"},
        {u"!--VTLCLF20_CONTENTPAGE--", u"a content page. [Part 3, R2]", u"clfcontentpage"},
        {u"!--VTLCLF20_IMPORTANTNOTICESPAGE--", u"an important notices page. [Part 3, R14]", u"clfimpnoticespage"},
        {u"!--VTLCLF20_SERVERMESSAGEPAGE--", u"a server message page. [Part 3, R18]", u"clfserverpage"},
        {u"!--VTLCLF20_WELCOMEPAGE--", u"a welcome page. [Part 3, R1]", u"clfwelcomepage"},
        {u"!--VTLCLF20_1COL--", u"a one-column page. [Part 3, R2.2.3]", u"clf1column"},
    };
    static constexpr SpecialComment kLanguages[] = {
        {u"!--VTLCLF_ENGLISHLANG--", u"English.", u"clflangenglish"},
        {u"!--VTLCLF_FRENCHLANG--", u"French.", u"clflangfrench"},
    };
    constexpr int32_t kClfCategory = 22;
    const std::u16string_view text = markupText();
    if (!text.starts_with(u"!--VTLCLF"))
        return;
    // The rows of one table share a counter, so a second comment from the same table is an error
    // even when its markup differs. Page and language comments are counted apart: one of each
    // gives two plain messages. Without a counter variable the comment is treated as the first.
    auto announce = [&](const SpecialComment &row, std::u16string_view counter, const char16_t *lead, int32_t firstId,
                        int32_t repeatId) {
        if (VariableStore *flag = findOrAddVariable(row.variable))
            flag->setInt(1);
        VariableStore *count = findOrAddVariable(counter);
        const int32_t seen = count ? count->addInt(1) : 1;
        StrStoreW message(lead);
        message << row.words;
        LocationRecord where;
        markupLocation(where, 0);
        if (seen < 2)
            addMessage(postbits::kCondition, firstId, findingtype::kMessage, kClfCategory, message, &where);
        else
            addMessage(postbits::kCondition, repeatId, findingtype::kError, kClfCategory, message, &where);
    };
    for (const SpecialComment &row : kPageClasses)
        if (text == row.markup)
            announce(row, u"clfpagetypeset", u"A special comment was found to indicate that this is ", 2009081000,
                     2009081002);
    for (const SpecialComment &row : kLanguages)
        if (text == row.markup)
            announce(row, u"clflangset", u"A special comment was found to indicate that this page's language is ",
                     2009081001, 2009081003);
}

void MarkupChecker::handleConditionalComment()
{
    // openConditionalComments is the current depth, conditionalCommentCount the number met so far.
    // Until the first conditional comment, others return without a search. After it, a separate
    // "!--<![endif]--" can close one that an earlier comment opened.
    const std::u16string_view text = markupText();
    size_t at = 0;
    const bool opening = text.starts_with(u"!--[if ");
    if (opening) {
        openConditionalComment(0);
        // Past the 7 characters of "!--[if ". In "!--[if IE]><p>x</p><![endif]--" the depth goes
        // to 1 and returns to 0 at the end marker.
        at = 7;
    } else if (conditionalCommentCount <= 0) {
        return;
    }
    // Outside an opening comment only the end markers count.
    while ((at = text.find(u'<', at)) != std::u16string_view::npos) {
        const std::u16string_view rest = text.substr(at);
        if (opening && rest.starts_with(u"<![if ")) {
            openConditionalComment(at);
            at += 6;
        } else if (rest.starts_with(u"<![endif]")) {
            // A surplus end marker is reported instead of counted, which keeps the depth from
            // going below 0.
            if (openConditionalComments == 0) {
                LocationRecord where;
                markupLocation(where, at);
                where.charLength = 9;
                addMessage(postbits::kCondition, 2014020300, findingtype::kError, 9,
                           StrStoreW(u"This appears to be the end of a nested IE conditional comment but no IE "
                                     u"conditional comment is open. Is this misplaced? Is this an extra endif that "
                                     u"should be removed?"),
                           &where);
            } else {
                --openConditionalComments;
            }
            at += 9;
        } else {
            // Steps past a '<' that starts no marker, or find would return the same position
            // again.
            ++at;
        }
    }
}

void MarkupChecker::openConditionalComment(size_t offset)
{
    ++openConditionalComments;
    ++conditionalCommentCount;
    LocationRecord where;
    markupLocation(where, offset);
    if (docTypeFlagsWord & doctype::kAmp)
        addMessage(postbits::kCondition, 2016072812, findingtype::kError, 55,
                   StrStoreW(u"Conditional comments are not allowed in AMP documents."), &where);
    // Holds the outermost comment now open: nested ones leave it alone, and the next one opened at
    // depth 0 replaces it.
    if (openConditionalComments == 1)
        firstConditionalCommentLocation = std::make_unique<LocationRecord>(where);
}

// Looks through the attribute values of the element and the elements below it for the element's
// own end tag. out stays empty for error numbers other than 69 and when nothing is found; the
// first hit ends the search.
void MarkupChecker::noteEndTagInAttributeValue(StrStoreW &out, int32_t errorNumber, QzNodeClassW *element)
{
    out.clear();
    if (errorNumber != 69 || !element || !element->isElement())
        return;
    const NameValueRecordW *tagName = element->getElementName();
    if (!tagName)
        return;
    // Left without the '>', so an end tag with a space before it is found as well.
    StrStoreW search(u"</");
    search << tagName->name;
    for (QzNodeClassW *node = element; node; node = node->findNextElement(element, nullptr, nullptr, 0)) {
        const ElementDataW *data = node->element();
        for (int32_t i = 1; data && i < data->recordCount(); ++i) {
            NameValueRecordW *attribute = data->record(i);
            if (!attribute)
                continue;
            const StrStoreW *value = attribute->value();
            if (!value || value->view().find(search.view()) == std::u16string_view::npos)
                continue;
            // The attribute's position is the fallback; the start of the raw value is used when
            // location data exists for it.
            LocationRecord where = attribute->location();
            if (attribute->rawValue && attribute->rawValue->hasLocationData())
                attribute->rawValue->getLocation(where, 0, 0);
            const NameValueRecordW *holder = node->getElementName();
            out << u"Note: The end tag may be misplaced in the \"" << (holder ? holder->name : StrStoreW())
                << u"\" element's value for the \"" << attribute->name << u"\" attribute, which starts in line "
                << where.lineNum << u" at character " << where.charNum << u" (is there a quoting error?).";
            return;
        }
    }
}

} // namespace vtl
