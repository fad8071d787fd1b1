// The error catalogue: the steps around every entry, and the entries about markup.
#include "core/CharClass.h"
#include "core/Exception.h"
#include "messages/CatalogueEngine.h"
#include "messages/CatalogueText.h"
#include "messages/FindingType.h"
#include "messages/MessageCategories.h"
#include "messages/MsgClass.h"
#include "messages/MsgStoreW.h"

#include <memory>
#include <utility>

namespace vtl {

using catalogue::Slot;
using catalogue::TextId;

namespace {

constexpr const char16_t *kStoreMissing = u"MsgStoreW::add_TakesMessage(): valargs or msg is nullptr";

// Null and empty text pass as lower case, so in XHTML mode error 444 without a second string takes
// the E444_Xhtml text.
bool isAllLowerCase(const char16_t *text)
{
    for (const char16_t *p = text ? text : u""; *p; ++p)
        if (cc::toLower(*p) != *p)
            return false;
    return true;
}

// The markup entries that do more than give their row's text; false for the others.
bool buildMarkupEntry(CatalogueEntry &e)
{
    CatalogueEngine &engine = e.engine;
    CatalogueText &b = e.build;
    switch (e.entryNumber()) {
    case 50:
    case 90: {
        const bool errors = e.entryNumber() == 50;
        // Stopping at a limit is no finding of the document: a line of its own that counts as
        // no error and no warning, listed after them.
        e.type = msgtype::kComment;
        b.append(errors ? TextId::E50_Main : TextId::E90_Main);
        if (engine.extendedMessages()) {
            // The two entries differ in the validator setting that holds their limit. A limit of 1
            // leaves out the plural piece; 0 or 20 gets it.
            const int32_t limit = engine.validatorInteger(errors ? 4001 : 4002);
            StrStoreW limitText;
            limitText << limit;
            b.set(Slot::Limit, limitText.view());
            b.append(errors ? TextId::E50_Extended : TextId::E90_Extended);
            if (limit != 1)
                b.append(errors ? TextId::E50_Plural : TextId::E90_Plural);
            b.append(errors ? TextId::E50_ExtendedEnd : TextId::E90_ExtendedEnd);
        }
        return true;
    }
    case 53:
        b.append(engine.validatorFlag(optflag::kStrictComments) ? TextId::E53_WithComments : TextId::E53_Main);
        return true;
    case 56:
    case 80:
        if (e.entryNumber() == 56) {
            b.append(TextId::E56_Main);
        } else {
            b.append(TextId::E80_Main);
            if (!engine.jobFlag(VTL_JF_FLAGS2, VTL_JOB_SKIP_DOCTYPE_SUPPORT_TEST))
                b.append(TextId::E80_EditorHint);
        }
        // The finding, and the caller's record, carry the place where the tag began.
        if (e.location && e.location != &engine.tagStartLocation)
            *e.location = engine.tagStartLocation;
        return true;
    case 69:
        b.append(TextId::E69_Main);
        if (e.str2() && *e.str2())
            b.append(TextId::E69_Detail);
        b.append(Slot::XhtmlNote);
        return true;
    case 74:
        b.append(TextId::E74_Main);
        if (b.int2 > 0)
            b.append(TextId::E74_Column);
        b.append(TextId::E74_End);
        // These ids replace the one copied from the row. "form" as the second string is enough by
        // itself; "form" as the first counts only together with "td" as the second.
        if (catalogue::equalsNoCase(e.str2(), u"form"))
            e.msgId = 2004012100;
        else if (catalogue::equalsNoCase(e.str1(), u"form") && catalogue::equalsNoCase(e.str2(), u"td"))
            e.msgId = 2004050300;
        return true;
    case 85: {
        StrStoreW message;
        catalogue::appendLiteralText(message, TextId::E85_Exception);
        // Ends in the catch block of printError, which puts the error number in front of the text
        // and throws again, so nothing is stored for this entry.
        throw Exception(message.view());
    }
    case 103:
        b.append(TextId::E103_Main);
        // With both options on, a second finding is posted through addMessage before this entry's
        // own record reaches the store. It takes over the text built so far, so E103_Main has to
        // be appended first.
        if (engine.validatorFlag(optflag::kAccessibility) && engine.validatorFlag(optflag::kWcag20)) {
            StrStoreW note;
            CatalogueText noteText(engine, note);
            noteText.set(Slot::OwnText, e.text.view());
            noteText.append(TextId::E103_AccessibilityNote);
            engine.addMessage(msgpost::kCondition | msgpost::kAccessibility | msgpost::kWcagA, 2012102900,
                              findingtype::kError, msgcat::kWcag20, note, e.location);
        }
        return true;
    case 302:
        // The literal is a backslash followed by a double quote. Only when the string does not
        // start with these two characters is program message 230 printed, ahead of the finding's
        // own text.
        if (catalogue::startsWith(e.str1(), u"\\\"")) {
            b.append(TextId::E302_Escaped);
            if (engine.extendedMessages())
                b.append(u" ").append(TextId::E302_EscapedExtended);
        } else {
            engine.printProgramMessage(230, nullptr, 0);
            b.append(TextId::E302_Main).append(u" ").append(Slot::QuotingRule);
        }
        return true;
    case 312:
        // A name from the end tag list keeps the row's message id; the special ids for img, param
        // and embed belong to the other branch.
        if (e.str1() && *e.str1() && isInListNoCase(e.str1(), catalogue::kEndTagList)) {
            b.append(TextId::E312_EndTag);
        } else {
            b.append(TextId::E312_Main);
            if (catalogue::equalsNoCase(e.str1(), u"img"))
                e.msgId = 2011041400;
            else if (catalogue::equalsNoCase(e.str1(), u"param"))
                e.msgId = 2011041401;
            else if (catalogue::equalsNoCase(e.str1(), u"embed"))
                e.msgId = 2011041402;
        }
        b.append(Slot::XhtmlNote);
        return true;
    case 316: b.append(b.int1 == 1 ? TextId::E316_Multiple : TextId::E316_Main); return true;
    case 318:
        b.append(TextId::E318_Main);
        // XHTML is tested first, so its text wins even when the option to require attribute values
        // is on as well.
        if (engine.xhtml)
            b.append(TextId::E318_Xhtml);
        else if (engine.validatorFlag(optflag::kRequireAttributeValues))
            b.append(TextId::E318_Option);
        else
            b.append(TextId::E318_Plain);
        if (e.str1() && *e.str1() && isInListNoCase(e.str1(), catalogue::kBooleanAttributeList))
            b.append(TextId::E318_SuggestValue);
        return true;
    case 319:
        b.append(TextId::E319_Main);
        // Exactly six hexadecimal digits, with no letter O taken for a zero.
        b.append(isHexDigitString(e.str1(), nullptr, nullptr, 0x1 | 0x2 | 0x8) ? TextId::E319_UseHex
                                                                               : TextId::E319_UseColor);
        return true;
    case 444: b.append(engine.xhtml && isAllLowerCase(e.str2()) ? TextId::E444_Xhtml : TextId::E444_Main); return true;
    case 445:
        e.buildFromRow();
        // The caller passes the message id in int1; zero or a negative number becomes -1.
        e.msgId = b.int1 > 0 ? b.int1 : -1;
        return true;
    default: return false;
    }
}

// Chooses and runs the entry; false when it adds nothing.
bool buildErrorEntry(CatalogueEntry &e)
{
    // A number without an entry still yields a finding, with the internal error text and the id,
    // category and type that the CatalogueEntry started with.
    if (!e.entry) {
        e.build.append(TextId::ErrorInternal);
        return true;
    }
    // The row's values are set before the entry is built because single entries replace them, as
    // 74 and 312 do with the id. Copied afterwards, they would undo those choices.
    e.msgId = e.entry->msgId;
    e.category = e.entry->category;
    e.css = e.entry->flags & catalogue::kCss;
    // Style entries leave here, so the parsing note below is not considered for them, and their
    // answer may be false.
    if (e.css)
        return buildStyleError(e);
    if (!buildMarkupEntry(e))
        e.buildFromRow();
    if (e.entry->flags & catalogue::kParsingNote)
        e.engine.addParsingProblemNote(e.text, e.location);
    return true;
}

} // namespace

// Builds the record for one error number and gives it to the store. The record sits in
// args.message from the moment it exists, so that the caller can free it when the entry adds
// nothing or an exception leaves this method.
void CatalogueEngine::printError(MsgArgs &args)
{
    if (documentKind == kLinkExtraction && args.number != 317)
        return;
    try {
        MsgStoreW *store = messageStore();
        args.message = new MsgClass;
        MsgClass &record = *args.message;
        record.owner = store;
        record.postFlags |= msgpost::kCondition;

        CatalogueEntry e(*this, record);
        e.number = args.number;
        e.location = args.location;
        e.declaration = args.declaration;
        e.attribute = args.attribute;
        e.build.str1 = args.str1;
        e.build.str2 = args.str2;
        e.build.str3 = args.str3;
        e.build.int1 = args.int1;
        e.build.int2 = args.int2;
        e.build.number = args.number;
        e.row = findCatalogueRow(catalogue::kErrorRows, catalogue::kErrorRowCount, args.number);
        // A row may borrow another row's entry. If the row for the requested number has sameAs 50,
        // entry 50 supplies the id, category and flags, while the record's msgNumber stays the
        // requested one. The step is taken once: a sameAs in the borrowed row is not followed.
        e.entry = e.row && e.row->sameAs
                      ? findCatalogueRow(catalogue::kErrorRows, catalogue::kErrorRowCount, e.row->sameAs)
                      : e.row;
        if (!buildErrorEntry(e))
            return;

        int32_t sequence = 0;
        // The number of this finding within its type, counted before it is added: with three
        // warnings in the store the next gets 4. It has to wait for the build, since an entry may
        // change the type, as 50 and 90 do. Types other than warning and comment use the error
        // count.
        if (store)
            sequence = (e.type == msgtype::kWarning   ? store->warningCount
                        : e.type == msgtype::kComment ? store->commentCount
                                                      : store->errorCount) +
                       1;
        // The text is moved into the record here, so whatever adds to e.text must run earlier.
        record.set(args.location ? args.location : &defaultErrorLocation(), sequence, -1, e.type, std::move(e.text),
                   -1);
        if (e.css) {
            record.group |= msggroup::kCss;
            record.postFlags |= msgpost::kCondition | msgpost::kCssFinding;
            StrStoreW name;
            // The name is looked up after the build because style entries may have replaced the
            // row's category.
            getCategoryName(name, e.category);
            record.setCategory(name.view());
        }
        record.msgNumber = args.number;
        record.msgId = e.msgId;
        // A missing store is reported this late, so an entry that adds nothing returns without an
        // exception even when there is no store.
        if (!store)
            throw Exception(kStoreMissing);
        store->add_TakesMessage(args.message);
    } catch (const Exception &ex) {
        // For error 85 the new text begins "2011041168 (a.msgnum is 85): ", followed by the text
        // of the exception caught.
        StrStoreW text(u"2011041168 (a.msgnum is ");
        text << args.number;
        text += u"): ";
        text.appendException(ex);
        throw Exception(text.view());
    }
}

void CatalogueEngine::printErrorSimple(int32_t number, LocationRecord *location, const char16_t *str1,
                                       const char16_t *str2, int32_t int1, int32_t int2, const char16_t *str3)
{
    printErrorWithDeclaration(number, nullptr, location, str1, str2, int1, int2, str3);
}

void CatalogueEngine::printErrorWithDeclaration(int32_t number, StyleObject *declaration, LocationRecord *location,
                                                const char16_t *str1, const char16_t *str2, int32_t int1, int32_t int2,
                                                const char16_t *str3)
{
    MsgArgs args;
    args.number = number;
    args.int1 = int1;
    args.int2 = int2;
    args.location = location;
    args.str1 = str1;
    args.str2 = str2;
    args.str3 = str3;
    args.declaration = declaration;
    // A record the catalogue did not hand to the store is ours to free, however the call ends.
    struct Leftover {
        // Holds a reference, since printError fills in args.message only later. Whatever pointer
        // is there at the end is deleted, so a record the store has taken must no longer be in
        // args.message.
        MsgArgs &args;
        ~Leftover() { delete args.message; }
    } leftover{args};
    printError(args);
}

} // namespace vtl
