/*
 * Keeps the name and value of one declaration, reads the value's tokens through the parser as
 * checks ask for them, and queues messages for later. The two texts are held either as owned
 * strings or as ranges of a source sheet; a range is turned into a token on first use and dropped
 * again if nothing has changed it. tokenize() sets up the token list and reads nothing; the
 * getters then fill it and throw if it is missing. Token reading, counting and function searches
 * share the value's read cursor, so they save it and put it back. releaseTokens() ends that work
 * and leaves a count behind.
 */
#include "css/syntax/StyleObject.h"

#include "core/CharClass.h"
#include "config/CfgStore.h"
#include "config/CssReferenceTable.h"
#include "core/OutsideLinks.h"
#include "css/parser/StyleParser.h"
#include "css/syntax/StyleFunctionCheck.h"
#include "css/syntax/StyleSelectorGroup.h"
#include "engine/base/EngineFlags.h"
#include "engine/base/StyleCheckHost.h"
#include "messages/MessageCategories.h"

#include <algorithm>

namespace vtl {

StyleObject::StyleObject(StyleCheckHost *engine) : host(engine)
{
    texts_ = new Texts;
}

StyleObject::StyleObject(StyleCheckHost *engine, BlockSource &store, bool forRanges) : host(engine)
{
    inStore = 1;
    if (forRanges) {
        // A null source_ means that no range is set yet; madeToken() and setValueRange() throw on
        // it. No Texts is made on this path, and endTexts() tests rangesKept before it touches
        // texts_.
        source_ = nullptr;
        rangesKept = 1;
        return;
    }
    // Placed in memory taken from the store, so endTexts() may run its destructor but must not
    // delete it; textsInStore records that.
    texts_ = ::new (store.take(sizeof(Texts), alignof(Texts))) Texts;
    textsInStore = 1;
}

StyleObject::~StyleObject()
{
    endTexts();
}

// Without a store the object comes from the heap and forRanges is ignored. With one it is built
// inside the store's memory, so it must not be ended with delete.
StyleObject *StyleObject::make(StyleCheckHost *engine, BlockSource *store, bool forRanges)
{
    if (!store)
        return new StyleObject(engine);
    return ::new (store->take(sizeof(StyleObject), alignof(StyleObject))) StyleObject(engine, *store, forRanges);
}

void StyleObject::endTexts() noexcept
{
    if (rangesKept || !texts_)
        return;
    if (textsInStore)
        texts_->~Texts();
    else
        delete texts_;
    // Cleared so that a second call finds nothing left to end.
    texts_ = nullptr;
}

// Builds the name or value token from its range on the first call and returns the same token
// afterwards, until releaseTexts() drops it. A reference obtained here must not be used past that
// point.
StyleTokenW &StyleObject::madeToken(bool name) const
{
    if (!source_)
        throw Exception(u"StyleObject::madeToken(): no range set");
    std::unique_ptr<StyleTokenW> &made = name ? work().madeName : work().madeValue;
    if (!made) {
        auto fresh = std::make_unique<StyleTokenW>();
        const char16_t *const first = source_->getString() + (name ? nameAt_ : valueAt_);
        const size_t length = name ? nameLength() : valueLength();
        // The end passed on is the last character, not one past it: a range at offset 10 with
        // length 5 runs from 10 to 14. An empty range therefore passes an end one before its
        // start.
        StyleParser::copyRange(*source_, *fresh, first, first + length - 1);
        // Escapes are resolved in the name alone, which is why releaseTexts() expects
        // kEscapesResolved on an untouched name and 0 on an untouched value.
        if (name)
            fresh->resolveEscapes();
        // The read position where the token let go of it.
        if ((name ? nameLength_ : valueLength_) & kCursorAtEnd)
            fresh->cursor = uint32_t(length);
        // Stored once it is complete: if copying or resolving throws, the slot stays empty and the
        // next call starts again.
        made = std::move(fresh);
    }
    return *made;
}

namespace {

// The token is as the range made it: what it reads equals the range, and no check marked it; its
// read position at its start or its end (atEnd tells which).
bool asMadeFrom(const StyleTokenW &token, std::u16string_view range, uint8_t tokenFlags, bool &atEnd) noexcept
{
    // A cursor of 0 counts as the start, so an empty range does not set atEnd.
    atEnd = token.cursor != 0 && token.cursor == range.size();
    // A name whose text was altered by resolving its escapes no longer equals its range, so it
    // fails here and stays made.
    return token.view() == range && token.tokenFlags == tokenFlags && token.functionMarks == 0 && token.marks == 0 &&
           !token.asWritten && token.rewindIndex == 0 && !token.sourcePosition && (token.cursor == 0 || atEnd) &&
           token.mark == 0 && !token.hasAttachments();
}

} // namespace

// Call this before setValueRange(), which relies on source_. The sheet is kept by pointer and must
// outlive the ranges. Positions are stored as offsets and added to getString() at each use, so
// they depend on the sheet's text staying the same, not on its address.
void StyleObject::setNameRange(StrStoreEx &sheet, const char16_t *first, size_t length)
{
    const char16_t *const base = sheet.getString();
    if (!rangesKept || first < base || length > size_t(sheet.length()) - size_t(first - base))
        throw Exception(u"StyleObject::setNameRange(): not a range of the sheet");
    source_ = &sheet;
    nameAt_ = uint32_t(first - base);
    nameLength_ = uint32_t(length);
    derivePropertyInfo();
}

// Works on the sheet given to setNameRange(), so both ranges belong to the same text. The property
// id hangs on the name alone and is not derived again here.
void StyleObject::setValueRange(const char16_t *first, size_t length)
{
    const char16_t *const base = source_ ? source_->getString() : nullptr;
    if (!rangesKept || !base || first < base || length > size_t(source_->length()) - size_t(first - base))
        throw Exception(u"StyleObject::setValueRange(): not a range of the sheet");
    valueAt_ = uint32_t(first - base);
    valueLength_ = uint32_t(length);
}

// Returns true when no made token is left, either because there was none or because it could be
// dropped. False means that the token differs from its range and has to be kept, as dropping it
// would lose the change.
bool StyleObject::releaseMade(std::unique_ptr<StyleTokenW> &made, uint32_t at, uint32_t &length,
                              uint8_t tokenFlags) const noexcept
{
    if (!made)
        return true;
    const std::u16string_view range(source_->getString() + at, length & ~kCursorAtEnd);
    bool atEnd = false;
    if (!asMadeFrom(*made, range, tokenFlags, atEnd))
        return false;
    // The cursor survives the drop as a flag inside the length: a 5 character range read to its
    // end becomes 5 with kCursorAtEnd, and madeToken() later sets the new token's cursor back to
    // 5.
    length = uint32_t(range.size()) | (atEnd ? kCursorAtEnd : 0);
    made.reset();
    return true;
}

bool StyleObject::releaseTexts() noexcept
{
    if (!rangesKept)
        return false;
    if (!work_)
        return true;
    // Both results are taken before they are combined; joining the calls with && would leave the
    // value made whenever the name had to stay.
    const bool name = releaseMade(work_->madeName, nameAt_, nameLength_, StyleTokenW::kEscapesResolved);
    const bool value = releaseMade(work_->madeValue, valueAt_, valueLength_, 0);
    return name && value;
}

bool StyleObject::isDescriptor() const noexcept
{
    return contextKind == stylectx::kFontFace;
}

// --- Name and value

void StyleObject::setPropertyName(std::u16string_view name)
{
    // The old name is cleared before the new one is read, so the argument must not be a view of
    // this declaration's own name.
    nameToken().clear();
    nameToken().StrStoreW::operator=(name);
    derivePropertyInfo();
}

// Here last is the final character of the name, not one past it. The copy has its escapes resolved
// before the property lookup, so the lookup sees the name as it is meant to read.
void StyleObject::setNameFromRange(StrStoreEx &source, const char16_t *first, const char16_t *last)
{
    nameToken().clear();
    StyleParser::copyRange(source, nameToken(), first, last);
    nameToken().resolveEscapes();
    derivePropertyInfo();
}

// Must run after each change of the name, since propertyId and vendorPrefixKind are both taken
// from its text.
void StyleObject::derivePropertyInfo()
{
    std::u16string_view rest;
    const std::u16string_view name = nameText();
    vendorPrefixKind = splitVendorPrefix(name, &rest);
    // Kinds from kApple to kXv are looked up without their prefix. Any other kind is looked up by
    // the whole name, though its kind is still passed on.
    const bool prefixed = vendorPrefixKind >= vendorkind::kApple && vendorPrefixKind <= vendorkind::kXv;
    lookupPropertyId(propertyId, prefixed ? rest : name, vendorPrefixKind);
}

// Splits the current name again and gives nullopt when its prefix is outside the kApple to kXv
// range. The result is a view that owns no characters, so use it before the name changes.
std::optional<std::u16string_view> StyleObject::unprefixedName() const noexcept
{
    std::u16string_view rest;
    const uint8_t kind = splitVendorPrefix(nameText(), &rest);
    if (kind >= vendorkind::kApple && kind <= vendorkind::kXv)
        return rest;
    return std::nullopt;
}

void StyleObject::setValueFromToken(const StrStoreEx &text)
{
    valueToken() = text;
    flags |= declflag::kValueFromToken;
}

// Cuts one token into name and value, where valueStart points at the value's first character. In a
// token reading "color:red;" valueStart is at offset 6: the name takes offsets 0 to 4, the
// separator at 5 is skipped, and the value takes 6 to 8, since the token's last character is left
// out.
void StyleObject::splitNameValueToken(StyleTokenW &token, const char16_t *valueStart)
{
    const char16_t *const first = token.getString();
    // Fewer than two characters before the value leave no room for a name and its separator; the
    // declaration then stays as it was.
    if (!valueStart || valueStart - first < 2 || valueStart > first + token.length())
        return;
    setNameFromRange(token, first, valueStart - 2);
    valueToken().clear();
    StyleParser::copyRange(token, valueToken(), valueStart, first + token.length() - 2);
    flags |= declflag::kSplitFromToken;
}

// Refreshed from the name at each call, so the text behind an earlier reference changes along with
// it. That reference ends when releaseTokens() drops lowerName.
const StrStoreW &StyleObject::lowerCaseName()
{
    // Made again in the same string: a caller may still hold the one given before.
    std::unique_ptr<StrStoreW> &lowerName = work().lowerName;
    if (!lowerName)
        lowerName = std::make_unique<StrStoreW>(nameText());
    else
        *lowerName = nameText();
    // The pointer is tested as well as the character, so a null from data() ends the loop at once.
    // Letters outside ASCII keep their case.
    for (char16_t *c = lowerName->data(); c && *c; ++c)
        *c = cc::asciiLower(*c);
    return *lowerName;
}

StrStoreW &StyleObject::atRuleNameText(StrStoreW &out, uint32_t options) const
{
    StyleParser::buildAtRuleName(out, atRuleVendorKind, contextKind);
    // Bit 0x2 keeps the name for font-face alone. It is applied before bit 0x1 so that an emptied
    // name does not turn into a lone "@".
    if ((options & 0x2) && contextKind != stylectx::kFontFace)
        out.clear();
    if ((options & 0x1) && out.isNotEmpty())
        out.prepend(u"@");
    return out;
}

// --- The value's tokens

StyleTokenW &StyleObject::TokenList::appendNew()
{
    // Tokens live in separate blocks of 4, 8, 16 and so on up to 4096. A full block is left where
    // it is and a new one added, so pointers already handed out stay valid while the list grows.
    if (blockUsed_ == blockSize_) {
        const uint32_t size = blockSize_ == 0 ? 4 : std::min<uint32_t>(blockSize_ * 2, 4096);
        blocks_.reserve(blocks_.size() + 1);
        blocks_.push_back(std::make_unique<StyleTokenW[]>(size));
        blockSize_ = size;
        blockUsed_ = 0;
    }
    StyleTokenW *token = &blocks_.back()[blockUsed_];
    // The slot counts as used after append() has succeeded; a throw there leaves it free for the
    // next call.
    append(token);
    ++blockUsed_;
    return *token;
}

// Takes back the latest appendNew(). It works within the newest block and does nothing once that
// block has no used slot, so it is not a general way to shorten the list.
void StyleObject::TokenList::dropLast() noexcept
{
    if (inarray <= 0 || blockUsed_ == 0)
        return;
    StyleTokenW *token = &blocks_.back()[--blockUsed_];
    items[--inarray] = nullptr;
    // The slot will be handed out again and its block still destroys every element, so a fresh
    // token has to stand in place of the used one.
    token->~StyleTokenW();
    ::new (token) StyleTokenW();
}

// Ends every token of the list; pointers from the getters must not be used afterwards.
void StyleObject::TokenList::reset()
{
    clear();
    blocks_.clear();
    blockSize_ = 0;
    blockUsed_ = 0;
}

// Prepares an empty list and rewinds tokenCursor; the reading is left to readTokensUpTo(). Calling
// it again starts over and ends the tokens given out before. keepFunctions adds the bit 0x40000 to
// the reading mode.
void StyleObject::tokenize(bool keepFunctions)
{
    StyleParser *reader = StyleParser::of(host);
    if (!reader)
        throw Exception(u"StyleObject::tokenize(): no style checker");
    std::unique_ptr<TokenList> &list = work().tokens;
    if (!list)
        list = std::make_unique<TokenList>();
    else
        list->reset();
    tokenCursor = 0;
    list->readAt = 0;
    list->mode = keepFunctions ? 0x40009 : 0x9;
    list->complete = false;
    reader->newTextGeneration();
    // Remembering the generation lets keepMemoFor() notice that another text was read in between.
    list->generation = reader->textGeneration();
}

namespace {

// One token of the value from its cursor; false at the end.
bool readValueToken(StyleParser &reader, StyleTokenW &valueToken, StyleTokenW &token, uint32_t mode)
{
    const uint32_t before = valueToken.cursor;
    if (!reader.nextValueToken(token, valueToken, nullptr, mode))
        return false;
    // An empty, unquoted token that did not move the cursor also counts as the end; otherwise the
    // reading loops would stay at the same place for ever. An empty quoted string is a real token.
    return !(token.isEmpty() && !token.isQuoted() && valueToken.cursor == before);
}

// The parenthesis memo holds one text at a time: another text read since the list's last read
// makes it afresh.
void keepMemoFor(StyleParser &reader, StyleObject::TokenList &list)
{
    if (reader.textGeneration() != list.generation) {
        reader.newTextGeneration();
        list.generation = reader.textGeneration();
    }
}

// Reads the tokens past the list one at a time, keeping none, while visit says go on.
template <typename Visit>
void visitUnreadTokens(StyleObject &declaration, Visit &&visit)
{
    StyleParser *reader = StyleParser::of(declaration.host);
    // The list must exist, so callers tokenize first or test for it.
    StyleObject::TokenList &list = *declaration.tokens();
    if (!reader || list.complete)
        return;
    keepMemoFor(*reader, list);
    StyleTokenW &value = declaration.valueToken();
    // The cursor is put back afterwards and readAt is not moved, so these tokens can still be read
    // into the list later. One token object is reused for all of them, so a visitor must not keep
    // its address.
    const uint32_t saved = value.cursor;
    value.cursor = list.readAt;
    StyleTokenW token;
    while (readValueToken(*reader, value, token, list.mode) && visit(token))
        token.clear();
    value.cursor = saved;
}

} // namespace

// Reports nothing itself: the value may end before index, so callers compare the index with the
// list's count afterwards.
void StyleObject::readTokensUpTo(uint32_t index)
{
    TokenList *const tokens = this->tokens();
    // A token already read needs no read: doubling on every call would read the whole value
    // after a few steps, whatever the checks ask for.
    if (!tokens || tokens->complete || index < uint32_t(tokens->inarray))
        return;
    StyleParser *reader = StyleParser::of(host);
    if (!reader) {
        // With no parser nothing more can be read, so the tokens at hand are taken as the whole
        // value.
        tokens->complete = true;
        return;
    }
    keepMemoFor(*reader, *tokens);
    // At least doubling the list, so that the reads stay few however the checks ask.
    const uint64_t have = uint64_t(tokens->inarray);
    // With an empty list, index 0 asks for 8 tokens; with 8 read, index 8 asks for max(9, 16, 8) =
    // 16. The sum is done in 64 bits so that the largest index does not wrap to 0.
    const uint64_t wanted = std::max<uint64_t>({uint64_t(index) + 1, have * 2, 8});
    const uint32_t saved = valueToken().cursor;
    valueToken().cursor = tokens->readAt;
    while (uint64_t(tokens->inarray) < wanted) {
        // The slot is added first and read into directly, so the read that finds the end leaves
        // one empty token, which dropLast() takes back.
        if (!readValueToken(*reader, valueToken(), tokens->appendNew(), tokens->mode)) {
            tokens->dropLast();
            tokens->complete = true;
            break;
        }
    }
    // The list goes on from its own position, while the value's cursor returns to whatever its
    // other reader had set.
    tokens->readAt = valueToken().cursor;
    valueToken().cursor = saved;
}

// Frees the working state after the checks and keeps what cannot be rebuilt: queued messages and
// texts that differ from their ranges. Token pointers and the reference from lowerCaseName() end
// here.
void StyleObject::releaseTokens() noexcept
{
    if (!work_)
        return;
    work_->lowerName.reset();
    if (!work_->tokens) {
        releaseTexts();
        if (!work_->deferred && !work_->madeName && !work_->madeValue)
            work_.reset();
        return;
    }
    // Starts from the tokens already listed: 8 listed and 3 still unread give 11. The list must
    // still exist at this point, as the counting reads on from its readAt.
    uint32_t count = uint32_t(work_->tokens->inarray);
    // The rule checks read the count: the rest of the value is counted without being kept.
    try {
        visitUnreadTokens(*this, [&count](const StyleTokenW &) {
            ++count;
            return true;
        });
    } catch (...) {
        // Out of memory while counting: the list's count stands.
    }
    releasedTokenCount = count;
    work_->tokens.reset();
    // Comes after the counting, which reads through the value token and then restores its cursor.
    // Dropped earlier, the value would have had to be made again.
    releaseTexts();
    if (!work_->deferred && !work_->madeName && !work_->madeValue)
        work_.reset();
    tokenCursor = 0;
}

// The count left by releaseTokens() is used first, which saves reading the value again; ~0u marks
// that no count was left.
uint32_t StyleObject::checkedTokenCount()
{
    if (!tokens() && releasedTokenCount != ~0u)
        return releasedTokenCount;
    if (!tokens())
        tokenize(false);
    return tokenCount();
}

StyleTokenW *StyleObject::getToken_Next()
{
    TokenList *const tokens = this->tokens();
    if (!tokens)
        throw Exception(u"StyleObject::getToken_Next(): not tokenized");
    // At the end tokenCursor is not moved, so repeated calls keep returning null.
    readTokensUpTo(tokenCursor);
    return tokenCursor < uint32_t(tokens->inarray) ? tokens->items[tokenCursor++] : nullptr;
}

StyleTokenW *StyleObject::getToken_Next_NoAdvance()
{
    TokenList *const tokens = this->tokens();
    if (!tokens)
        throw Exception(u"StyleObject::getToken_Next_NoAdvance(): not tokenized");
    readTokensUpTo(tokenCursor);
    return tokenCursor < uint32_t(tokens->inarray) ? tokens->items[tokenCursor] : nullptr;
}

// Gives a token by position without touching tokenCursor, so it can be mixed with the stepping
// getters.
StyleTokenW *StyleObject::getValueToken(uint32_t index)
{
    TokenList *const tokens = this->tokens();
    if (!tokens)
        throw Exception(u"StyleObject::getValueToken(): not tokenized");
    readTokensUpTo(index);
    return index < uint32_t(tokens->inarray) ? tokens->items[index] : nullptr;
}

// Carries the position in the token list over to the value's character cursor, so that reading can
// go on from the text at the next token.
void StyleObject::alignValueCursor()
{
    const StyleTokenW *token = getToken_Next_NoAdvance();
    const uint32_t length = uint32_t(valueToken().length());
    if (token) {
        // A negative rewindIndex, or one beyond the value, leaves the cursor where it was.
        if (token->rewindIndex >= 0 && uint32_t(token->rewindIndex) <= length)
            valueToken().cursor = uint32_t(token->rewindIndex);
        return;
    }
    // No next token: a cursor still at 0 means that the value gave no token at all, so reading
    // starts at the beginning; otherwise everything was consumed and the cursor goes to the end.
    valueToken().cursor = tokenCursor == 0 ? 0 : length;
}

// Steps over a run of single character tokens equal to c, with one finding for each unless kQuiet
// is set. Two in a row move tokenCursor by 2. A quoted token is left alone, whatever it contains.
bool StyleObject::skipExtraChars(char16_t c)
{
    if (!tokens())
        throw Exception(u"StyleObject::getToken_Next(): not tokenized");
    const bool quiet = options & declopt::kQuiet;
    bool skippedQuietly = false;
    for (StyleTokenW *t = getToken_Next_NoAdvance(); t && !t->isQuoted() && t->length() == 1 && (*t)[0] == c;
         t = getToken_Next_NoAdvance()) {
        // Advanced before the branches below, since each continue would otherwise meet the same
        // token again.
        ++tokenCursor;
        if (quiet) {
            skippedQuietly = true;
            continue;
        }
        StyleParser *reader = StyleParser::of(host);
        if (!reader)
            continue;
        StrStoreW text(u"Found an extra or misplaced '");
        text << c << u"' character.";
        StyleTokenW &where = const_cast<StyleTokenW &>(t->writtenForm());
        reader->post(findingtype::kError, msgcat::kParsing, reader->idIfEnabled(2019070619), text,
                     StyleParser::locationOfText(where));
    }
    // False means that something was skipped under kQuiet, which is how a quiet caller learns of
    // it. When findings are posted the result is true even if characters were skipped.
    return !skippedQuietly;
}

// Searches the listed tokens first, then the unread rest without adding it to the list. The visit
// stops at the first hit.
bool StyleObject::hasFunction(const char16_t *name, StyleFunctionMatch *match)
{
    if (!tokens())
        tokenize(false);
    const TokenList *const tokens = this->tokens();
    for (int32_t i = 0; i < tokens->inarray; ++i) {
        const StyleTokenW *token = tokens->items[i];
        if (token && token->isFunction(name, 0, match))
            return true;
    }
    bool found = false;
    visitUnreadTokens(*this, [&](const StyleTokenW &token) { return !(found = token.isFunction(name, 0, match)); });
    return found;
}

bool StyleObject::hasAnyFunction(const char16_t *const *names, StyleFunctionMatch *match)
{
    // The list ends with an empty string, not a null pointer, as **names reads through each entry.
    // The order of the names decides which match is reported, not their order in the value.
    for (; names && **names; ++names)
        if (hasFunction(*names, match))
            return true;
    return false;
}

bool StyleObject::usesVarOrEnv(bool *computedNow)
{
    if (computedNow)
        *computedNow = false;
    // 255 stands for not yet looked up. The answer, 0 or 1, is kept, so later calls skip the
    // search and report computedNow as false.
    if (varEnvState == 255) {
        StyleFunctionMatch match;
        match.options = StyleFunctionMatch::kOpenEnded;
        varEnvState = hasFunction(u"var", &match) || hasFunction(u"env", &match) ? 1 : 0;
        if (computedNow)
            *computedNow = true;
    }
    return varEnvState == 1;
}

bool StyleObject::checkUrlValue(StrStoreEx &text)
{
    StyleParser *reader = StyleParser::of(host);
    StyleFunctionCheck check;
    check.declaration = this;
    check.source = &text;
    check.name = u"url";
    check.engine = host;
    check.flags = fnrequest::kQuotedArgument | fnrequest::kUrl;
    // The text checked here may differ from the value being tokenized. The new generation makes
    // the parser drop its memo, and the token list sees the changed number at its next read.
    if (reader)
        reader->newTextGeneration();
    return checkStyleFunctionArgs(check);
}

bool StyleObject::checkUrlToken(StyleTokenW &token)
{
    // The check works on the token as a text with a read position, so the position is restored for
    // whoever is reading the token.
    const uint32_t cursor = token.cursor;
    const bool found = checkUrlValue(token);
    token.cursor = cursor;
    return found;
}

// --- Deferred messages

void StyleObject::addDeferredMessage(int32_t number, const char16_t *text, const char16_t *extraText, uint32_t opts)
{
    std::unique_ptr<PointerArrayManagerT<StyleDeferredMessage>> &deferred = work().deferred;
    if (!deferred)
        deferred = std::make_unique<PointerArrayManagerT<StyleDeferredMessage>>();
    // Emptying comes before the search for 333, so with this option an earlier 333 no longer holds
    // back the new message.
    if (opts & kEmptyQueueFirst)
        deferred->clear();
    if (opts & kKeepAfter333) {
        bool has333 = false;
        for (int32_t i = 0; i < deferred->inarray; ++i)
            has333 = has333 || (deferred->items[i] && deferred->items[i]->number == 333);
        // Messages 366 and 325 give way to a queued 333. Returning here also keeps the queue from
        // being emptied below.
        if ((number == 366 || number == 325) && has333)
            return;
        if (opts & kEmptyUnless333)
            deferred->clear();
    }
    auto record = std::make_unique<StyleDeferredMessage>();
    record->text.StrStoreW::operator=(text ? text : u"");
    record->number = number;
    record->extraText = extraText;
    // The record is let go after append() has succeeded; if that throws, the unique_ptr still
    // frees it.
    deferred->append(record.get());
    record.release();
}

// Removes the first message with this number and stops; later ones with the same number stay
// queued.
void StyleObject::removeDeferredMessage(int32_t number)
{
    PointerArrayManagerT<StyleDeferredMessage> *const deferred = this->deferred();
    if (!deferred)
        return;
    for (int32_t i = 0; i < deferred->inarray; ++i)
        if (deferred->items[i] && deferred->items[i]->number == number) {
            deferred->removeAt(uint32_t(i));
            return;
        }
}

const StyleDeferredMessage *StyleObject::deferredMessage(uint32_t index) const
{
    const PointerArrayManagerT<StyleDeferredMessage> *const deferred = this->deferred();
    return deferred && index < uint32_t(deferred->inarray) ? deferred->items[index] : nullptr;
}

// Points into the queued record, so it ends when that message is removed or the queue is cleared.
const StrStoreW *StyleObject::deferredMessageText(uint32_t index) const
{
    const StyleDeferredMessage *record = deferredMessage(index);
    return record ? &record->text : nullptr;
}

void StyleObject::clearDeferredMessages()
{
    if (deferred())
        deferred()->clear();
}

// --- Message helpers

void StyleObject::appendBrowserSupportLink(StrStoreW &out) const
{
    if (!host || !host->extendedMessages())
        return;
    StrStoreW sentence(u"Visit ");
    // The link is built on the name without its vendor prefix, or on the whole name if
    // unprefixedName() finds none to take off.
    sentence << outsidelink::kCssBrowserSupport << unprefixedName().value_or(nameText()) << u" for more information.";
    out.appendWithSpace(sentence.getString());
}

void StyleObject::appendPropertyPhrase(StrStoreW &out, CssReferenceTable *table) const
{
    out << u"for the \"" << nameText() << u"\" ";
    if (table) {
        // The word is joined to "property" without a space, so it has to bring its own at the end.
        if (const char16_t *word = table->getShorthandWord(*this))
            out << word;
    }
    out << (isDescriptor() ? u"descriptor" : u"property");
}

CssReferenceTable *StyleObject::referenceTable() const noexcept
{
    return host && host->configurationStore() ? &host->configurationStore()->cssReference() : nullptr;
}

// Puts the advice first, then the verdict, then the help. For the value foo of color it adds: The
// value "foo" for the "color" property is invalid. With a null value the quoted part is left out.
void StyleObject::formatInvalidValueMessage(StrStoreW &out, CssReferenceTable *table, const StyleTokenW *value,
                                            uint32_t opts, bool *adviceGiven)
{
    const bool advice = appendLengthUnitAdvice(out);
    if (adviceGiven)
        *adviceGiven = advice;
    out.appendWithSpace(u"The value ");
    if (value)
        out << u"\"" << value->view() << u"\" ";
    appendPropertyPhrase(out, table);
    out << ((opts & kOrMisplaced) ? u" is invalid (or misplaced)." : u" is invalid.");
    if ((opts & kWithValueHelp) && table) {
        StrStoreW help;
        table->getValueHelpText(help, *this, CssReferenceTable::kCss3Mode | CssReferenceTable::kNoSuggestion);
        out.appendWithSpace(help.getString());
    }
}

// Returns true when it has added a hint. A keyword suggested by the parser comes first, and the
// unit test runs when there is none.
bool StyleObject::appendLengthUnitAdvice(StrStoreW &out)
{
    if (StyleParser *reader = StyleParser::of(host)) {
        StrStoreW suggestion;
        if (reader->suggestValueKeyword(*this, suggestion)) {
            StrStoreW sentence(u"Should this value be \"");
            sentence << suggestion << u"\"?";
            out.appendWithSpace(sentence.getString());
            return true;
        }
    }
    // "rem" has to stand before "em": the first unit that fits the end decides, and "5 rem" tested
    // against "em" would find an r in front of it and give no advice.
    static constexpr std::u16string_view kUnits[] = {u"in", u"cm", u"mm", u"pt", u"pc", u"rem", u"gd",
                                                     u"vw", u"vh", u"vm", u"ch", u"em", u"ex",  u"px"};
    const std::u16string_view value = valueText();
    for (const std::u16string_view unit : kUnits) {
        if (value.size() < unit.size() || !cc::equalsNoCase(value.substr(value.size() - unit.size()), unit))
            continue;
        const size_t at = value.size() - unit.size();
        // The advice is for a unit that stands apart. "10 px" has a space before offset 3 and gets
        // it, as does a bare "px"; "10px" has a digit there and does not.
        if (at != 0 && value[at - 1] != u' ')
            return false;
        out << u" If this value should be a length, then a number should immediately precede \"" << value.substr(at)
            << u"\", with no space characters between the number and the unit.";
        return true;
    }
    return false;
}

void StyleObject::reportSpellingSuggestion(std::u16string_view wrong, std::u16string_view right, int32_t msgId)
{
    if (!tokens())
        tokenize(false);
    StyleParser *reader = StyleParser::of(host);
    for (uint32_t i = 0; reader && i < tokenCount(); ++i) {
        StyleTokenW *token = getValueToken(i);
        // Quoted text is not a keyword, so it is passed over. The first token that matches without
        // regard to case gets the finding, and the search ends there.
        if (!token || token->isQuoted() || !cc::equalsNoCase(token->view(), wrong))
            continue;
        StrStoreW text(u"Should this be \"");
        text << right << u"\" instead of \"" << wrong << u"\"?";
        reader->post(findingtype::kError, msgcat::kGeneral, msgId, text,
                     StyleParser::locationOfText(const_cast<StyleTokenW &>(token->writtenForm())));
        return;
    }
}

// --- The rule it belongs to

bool StyleObject::ruleTargetsElement(const StrStoreW &element) const
{
    // The result is compared with 0 because a hit may be at index 0; a negative number means no
    // match. Without a selector group the answer is false.
    return selectorGroup && selectorGroup->targetsElement(element) >= 0;
}

bool StyleObject::ruleTargetsAnyElement(const char16_t *const *names) const
{
    for (; names && **names; ++names)
        if (ruleTargetsElement(StrStoreW(*names)))
            return true;
    return false;
}

bool StyleObject::ruleSubjectsAreOneOf(const char16_t *const *names) const
{
    return selectorGroup && selectorGroup->allSubjectsAreOneOf(names);
}

bool StyleObject::ruleSubjectsAreSvg() const
{
    return selectorGroup && selectorGroup->allSubjectsAreSvg();
}

bool StyleObject::isInlineStyle() const
{
    // A declaration with no selector group belongs to no rule and counts as inline.
    return !selectorGroup || selectorGroup->isStyleAttribute();
}

// Empties the texts but keeps the message records with their numbers, so the queue's count does
// not change.
void StyleObject::clearKeepCapacity()
{
    nameToken().clearKeepCapacity();
    valueToken().clearKeepCapacity();
    if (PointerArrayManagerT<StyleDeferredMessage> *const deferred = this->deferred())
        for (int32_t i = 0; i < deferred->inarray; ++i)
            if (deferred->items[i])
                deferred->items[i]->text.StrStoreW::clear();
}

void StyleObject::shrinkToFit(BlockSource *store)
{
    // An object that keeps ranges has no Texts to settle.
    if (!rangesKept) {
        texts_->name.settle(store);
        texts_->value.settle(store);
    }
    if (tokens())
        tokens()->shrinkArrayLength();
    if (deferred())
        deferred()->shrinkArrayLength();
}

} // namespace vtl
