// The message catalogue: the shorthand-property notes and a few warnings and errors; the last
// resort of the warning catalogue.
#include "core/Exception.h"
#include "core/NumberSyntax.h"
#include "messages/CatalogueEngine.h"
#include "messages/CatalogueText.h"
#include "messages/MsgClass.h"
#include "messages/MsgStoreW.h"

#include <utility>

namespace vtl {

using catalogue::Slot;
using catalogue::TextId;

namespace {

constexpr const char16_t *kMultipleDefinitions = u"Multiple Definitions";
constexpr const char16_t *const kSizeAttributes[] = {u"height", u"width", u""};

// Whether a quoted string that spans more than one line is still reported: not inside MathML
// or SVG, and at most ten times (counting this one).
bool multiLineQuoteWanted(CatalogueEngine &engine)
{
    // Tested before the counter is raised, so a quote inside MathML or SVG uses up none of the
    // ten.
    if (engine.isInsideMathOrSvg())
        return false;
    return engine.incrementMsgCount(u"EOLBEFOREENDQUOTEmsgcount") <= 10;
}

// A quoted string spans more than one line (multiLineQuoteWanted has said yes).
bool buildMultiLineQuote(CatalogueEntry &e)
{
    CatalogueEngine &engine = e.engine;
    const bool extraIds = engine.engineWideFlags() & CatalogueEngine::kExtraMessageIds;
    // A polyglot document gets an error (type 1) with its own text, any other a warning (type 2).
    // Either way msgId stays -1 unless the engine has the extra message IDs on.
    if (engine.polyglot) {
        e.build.append(TextId::M2011061600_Polyglot);
        e.type = 1;
        e.msgId = extraIds ? 2019070915 : -1;
        return true;
    }
    engine.printProgramMessage(201, nullptr, 0);
    e.text.clear();
    e.build.append(engine.extendedMessages() ? TextId::M2011061600_Extended : TextId::M2011061600_Main);
    StrStoreW repeat;
    catalogue::appendLiteralText(repeat, TextId::M2011061600_Repeat);
    e.text.appendWithSpace(repeat.getString());
    e.type = 2;
    e.msgId = extraIds ? 2019070916 : -1;
    return true;
}

// Non-integer characters after the integer of an attribute value.
void buildNonIntegerCharacters(CatalogueEntry &e)
{
    StrStoreW value(e.str1() ? e.str1() : u"");
    // Trimmed first, because the suffix tests below look at the last characters: "50% " has to end
    // in "%".
    value.trimWhitespace(0);
    e.build.set(Slot::Value, value.view());
    e.build.append(TextId::M2011082901_Main);

    const bool sizeAttribute =
        e.attribute && StrStoreW(e.engine.attributeName(*e.attribute)).isOneOfNoCase(kSizeAttributes);
    e.msgId = -1;
    // On width, "100px" gets the px note and keeps msgId -1, while "50%" gets the percent text for
    // size attributes and 2018120700. On another attribute "50%" gets the general percent text and
    // 2016041400, and "100px" falls through to the advice to remove the characters.
    if (e.attribute && value.length() >= 2 && value.endsWithNoCase(u"px") && sizeAttribute) {
        e.build.append(TextId::M2011082901_PxNote);
    } else if (value.endsWith(u"%") && isPercentageText(value.getString(), nullptr, 1)) {
        if (sizeAttribute) {
            e.build.append(TextId::M2011082901_PercentAttribute);
            e.msgId = 2018120700;
        } else {
            e.build.append(TextId::M2011082901_Percent);
            e.msgId = 2016041400;
        }
    } else {
        e.build.append(TextId::M2011082901_Remove);
    }
    e.type = 1;
}

// Tag and attribute names that differ from the expected ones only in case.
void buildNameCase(CatalogueEntry &e)
{
    const int32_t n = e.number;
    // Four numbers share this builder: 2012082201 and 2013111801 are about attributes, the other
    // two about tags, and the 2013 pair adds the note on foreign content.
    const bool attribute = n == 2012082201 || n == 2013111801;
    e.build.append(attribute ? TextId::M2012081400_AttributeName : TextId::M2012081400_TagName);
    e.build.append(TextId::M2012081400_Main);
    if (n == 2013111800 || n == 2013111801)
        e.build.append(TextId::M2012081400_ForeignNote);
    StrStoreW note;
    e.engine.getValueString(note, 50);
    if (note.isNotEmpty())
        e.text << u" " << note;
    e.type = 1;
    e.msgId = n == 2012082201 ? 2014010800 : -1;
}

// The row's text; false when the row adds nothing.
bool buildMessageRow(CatalogueEntry &e)
{
    // A number without a catalogue row still produces a finding, an error with the internal text,
    // so that it does not vanish silently.
    if (!e.entry) {
        e.build.append(TextId::MessageInternal);
        e.type = 1;
        e.msgId = -1;
        return true;
    }
    // The row's type and ID are set first as defaults; the special builders below run afterwards
    // and replace them.
    e.type = e.entry->type;
    e.msgId = e.entry->msgId;
    switch (e.number) {
    case 2011061600: return buildMultiLineQuote(e);
    case 2011082901:
    case 2011090903: buildNonIntegerCharacters(e); return true;
    case 2012081400:
    case 2012082201:
    case 2013111800:
    case 2013111801: buildNameCase(e); return true;
    default: e.buildFromRow(); return true;
    }
}

// The store's present count for a type, from which printMessage numbers the next finding. A type
// outside the four counts as 0.
int32_t countOfType(const MsgStoreW &store, int32_t type)
{
    switch (type) {
    case msgtype::kError: return store.errorCount;
    case msgtype::kWarning: return store.warningCount;
    case msgtype::kComment: return store.commentCount;
    case msgtype::kMessage: return store.messageCount;
    default: return 0;
    }
}

} // namespace

// Turns a numbered finding into a stored record: find the row, build the text, drop the finding if
// it is not wanted, fill the record and give it to the store. A dropped finding has its record
// deleted and args.message set to null, so the caller has nothing left to free. When an exception
// leaves here before the store has taken the record, it is still in args.message for the caller to
// delete.
void CatalogueEngine::printMessage(MsgArgs &args)
{
    // In link extraction only number 317 gets through; args is left as it came, including a record
    // the caller may have put there.
    if (documentKind == kLinkExtraction && args.number != 317)
        return;
    try {
        MsgStoreW *store = messageStore();
        auto makeRecord = [&] {
            // A record supplied by the caller is used as it is; its owner is not changed.
            if (!args.message) {
                args.message = new MsgClass;
                args.message->owner = store;
            }
        };
        const catalogue::Row *row = findCatalogueRow(catalogue::kMessageRows, catalogue::kMessageRowCount, args.number);
        // A value quoted over many lines asks once per line: past the limit the answer comes
        // before anything is built. A failure leaves the record made, as any other row's does.
        if (row && args.number == 2011061600) {
            bool wanted = false;
            try {
                wanted = multiLineQuoteWanted(*this);
            } catch (...) {
                makeRecord();
                throw;
            }
            if (!wanted) {
                delete args.message;
                args.message = nullptr;
                return;
            }
        }
        makeRecord();
        MsgClass &record = *args.message;
        CatalogueEntry e(*this, record);
        e.number = args.number;
        e.location = args.location;
        e.attribute = args.attribute;
        e.build.str1 = args.str1;
        e.build.str2 = args.str2;
        e.build.number = args.number;
        e.row = e.entry = row;
        // The order matters: claimHoldsToday judges the finished text and ID, which exist only
        // once the row is built.
        if (!buildMessageRow(e) || !claimHoldsToday(e.msgId, e.text.view())) {
            delete args.message;
            args.message = nullptr;
            return;
        }

        // Sequence numbers start at 1 within each type: with four warnings stored, the next
        // warning gets 5. Without a store it is 0.
        const int32_t sequence = store ? countOfType(*store, e.type) + 1 : 0;
        // The text is moved out of e here, so later steps must not read e.text. The two -1
        // arguments are placeholders for the number and ID, which are assigned below.
        record.set(args.location ? args.location : &currentLocation, sequence, -1, e.type, std::move(e.text), -1);
        // The flag takes precedence over the row's own category. The group and post bits are added
        // with |=, so bits already on the record survive.
        if (e.entry && (e.entry->flags & catalogue::kMultipleDefinitions)) {
            record.setCategory(kMultipleDefinitions);
            record.group |= msggroup::kCss;
            record.postFlags |= msgpost::kCssFinding;
        } else if (e.entry && e.entry->category) {
            StrStoreW name;
            getCategoryName(name, e.entry->category);
            record.setCategory(name.view());
        }
        record.msgNumber = args.number;
        record.msgId = e.msgId;
        // Checked only after the record is filled, so the caller is left holding a complete record
        // when this throws.
        if (!store)
            throw Exception(u"MsgStoreW::add_TakesMessage(): valargs or msg is nullptr");
        store->add_TakesMessage(args.message);
    } catch (const Exception &ex) {
        // Puts the catalogue's own number before the text of the failure. Exceptions of other
        // types pass through unwrapped.
        StrStoreW text(u"2011041166: ");
        text.appendException(ex);
        throw Exception(text.view());
    }
}

} // namespace vtl
