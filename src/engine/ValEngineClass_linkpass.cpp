// The light pass over an HTML document that only collects links (Extract Links jobs) or also
// checks spelling (Spell Check jobs): the tokens are read as for validation, but only each tag's
// links are collected and, in spell mode, text runs and comments are spell-checked.
#include "engine/ValEngineClass.h"

#include "core/CharClass.h"
#include "core/Exception.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/reports/WordReports.h"
#include "language/InterpreterW.h"
#include "messages/ResultClass.h"
#include "messages/generated/CatalogueNumbers.h"

namespace vtl {

namespace {

constexpr int kLinkCheckProgram = 8;

// Tab, line feed, form feed, carriage return and space; not the vertical tab.
const char16_t *skipTagSpace(const char16_t *p) noexcept
{
    while (*p == u'\t' || *p == u'\n' || *p == u'\f' || *p == u'\r' || *p == u' ')
        ++p;
    return p;
}

// The name of a start or end tag's markup; empty for other markup.
std::u16string_view tagNameOf(std::u16string_view markup)
{
    if (!markup.empty() && markup.front() == u'/')
        markup.remove_prefix(1);
    size_t n = 0;
    while (n < markup.size() && cc::isLetter(markup[n]))
        ++n;
    return markup.substr(0, n);
}

// Follows which raw-text element (script or style) is open, as written in its start tag.
void trackRawText(std::u16string_view markup, StrStoreW &openName)
{
    if (markup.empty())
        return;
    if (cc::isLetter(markup.front())) {
        size_t n = 0;
        while (n < markup.size() && cc::isLetter(markup[n]))
            ++n;
        const std::u16string_view name = markup.substr(0, n);
        if (cc::equalsNoCase(name, u"style") || cc::equalsNoCase(name, u"script"))
            openName = name;
        return;
    }
    if (markup.front() != u'/' || openName.isEmpty())
        return;
    const StrStoreW rest(markup.substr(1));
    if (cc::startsWithNoCase(skipTagSpace(rest.getString()), openName.view()))
        openName.clear();
}

} // namespace

int32_t ValEngineClass::go_LinkOrSpellCheckHTMLAux(int mode)
{
    const bool spellMode = mode & 2;
    try {
        StrStoreW markup{StrStoreW::Capacity{1024}};
        StrStoreW openRawText;
        reserveTokenLocations();
        attachStyleLists();
        rewindHtmlDocument();
        const MsgStoreW *messages = store();
        auto warningLimit = [&] { return messages && messages->warningLimitReached; };
        if (!warningLimit()) {
            while (!(messages && messages->errorLimitReached) && !(stateWord & enginestate::kStop) && nextHtmlToken()) {
                if (ResultClass *result = jobArgs.result;
                    result && result->errorStatus && result->errorStatus->hasError()) {
                    internalError = *result->errorStatus;
                    return -2;
                }
                HtmlTokenClass &tok = *token;
                if (tok.kind != HtmlTokenClass::kMarkup) {
                    if (spellMode && openRawText.isEmpty())
                        collectTextForSpelling(tok.text);
                } else {
                    markup = tok.text;
                    markup.trimWhitespace(0);
                    trackRawText(markup.view(), openRawText);
                    // Without an element tree, a tag other than an inline one ends the run of
                    // text spelled as one, and code is not spelled, as in a validation.
                    if (spellMode)
                        followSpellingRun(markup.view());
                    if (!hasHttpHeaderLines)
                        collapseServerSideBlocks();
                    const char16_t *p = skipTagSpace(tok.text.getString() ? tok.text.getString() : u"");
                    switch (*p) {
                    case 0:
                    case u'%':
                    case u'/':
                    case u'?': break;
                    case u'!':
                        if (spellMode)
                            spellCheckText(tok.text, kSpellComment);
                        break;
                    default:
                        if (p[0] == u'#' && p[1] == u'#')
                            break;
                        try {
                            extractLinksFromStartTag();
                        } catch (const std::exception &e) {
                            StrStoreW text(u"go_LinkOrSpellCheckHTMLAux() failed: ");
                            text.appendException(e);
                            internalError.addError(100052901, text.getString());
                            return -4;
                        }
                        break;
                    }
                }
                if (warningLimit())
                    break;
            }
        }
        if (spellMode) {
            reportMisspelledWords();
            reportRepeatedWords();
        }
        return 0;
    } catch (...) {
        rethrowGuarded(u"2011041121");
    }
}

void ValEngineClass::followSpellingRun(std::u16string_view markup)
{
    DocumentWordsStore &words = reports.words;
    const std::u16string_view name = tagNameOf(markup);
    if (name.empty())
        return;
    const bool endTag = markup.front() == u'/';
    if (isCodeTextName(name) && !(endTag && words.codeTextDepth == 0))
        words.codeTextDepth += endTag ? -1 : 1;
    if (!words.spellTextPerElement)
        return;
    if (!isInlineSpellingName(name)) {
        reports.flushSpellingText();
        return;
    }
    if (endTag) {
        words.pendingEndsAtElement = words.pendingSpellText.isNotEmpty();
    } else {
        if (words.pendingEndsAtElement)
            words.pendingSpellText << u' ';
        words.pendingEndsAtElement = false;
    }
}

void ValEngineClass::extractLinksFromStartTag()
{
    parseTagNodes(0, 2);
    // Once the link-check program named its tags, the others are passed over.
    if (linkCheckTags && !linkCheckTags->contains(token->attributes.getAt(0)->name, 0))
        return;
    if (runConfigProgram(kLinkCheckProgram, progtype::kLinkCheck))
        printErrorSimple(errnum::kLinkCheckProgramGeneratedErrorWhile, nullptr, errorTextBuffer.getString(), nullptr, 0,
                         0, nullptr);
    AttNodeListClass &nodes = token->attributes;
    if (const int32_t style = nodes.findAttByName(u"style"); style > 0)
        collectUrlLinks(nodes.getAt(style)->getDecodedValue());
}

} // namespace vtl
