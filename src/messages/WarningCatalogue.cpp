// The warning catalogue. Numbers it does not know go to the message catalogue.
#include "core/Exception.h"
#include "messages/CatalogueEngine.h"
#include "messages/CatalogueText.h"
#include "messages/FindingType.h"
#include "messages/MsgClass.h"
#include "messages/MsgStoreW.h"

#include <memory>
#include <utility>

namespace vtl {

using catalogue::Slot;
using catalogue::TextId;

namespace {

// Post options of the accessibility advice.
constexpr uint32_t kPostAccessibility = msgpost::kCondition | msgpost::kAccessibility;
constexpr uint32_t kPostPriority2 = kPostAccessibility | msgpost::kPriority2;
constexpr uint32_t kPostLevelAA = kPostAccessibility | msgpost::kWcagAA;
constexpr uint32_t kTypeWarning = findingtype::kWarning;
constexpr uint32_t kTypeError = findingtype::kError;

// Rows that give their text up to three times a job, with the variable that counts them.
struct CountedRow {
    int32_t number;
    const char16_t *counter;
    TextId subject;
};
constexpr CountedRow kCountedRows[] = {
    {115, u"cssclassselcharsrecmsgcount", TextId::W115_Subject},
    {116, u"cssidselcharsrecmsgcount", TextId::W116_Subject},
    {2013122500, u"csspseudoclassescharsrecmsgcount", TextId::W2013122500_Subject},
    {2013122501, u"csspseudoelementscharsrecmsgcount", TextId::W2013122501_Subject},
};

// Rows about escaped characters in names; their callers count them.
struct EscapedNamesRow {
    int32_t number;
    TextId subject;
};
constexpr EscapedNamesRow kEscapedNamesRows[] = {
    {2013122701, TextId::W2013122701_Subject},
    {2013122702, TextId::W2013122702_Subject},
    {2014010200, TextId::W2014010200_Subject},
};

// The text of a row that does more than give its table text; false when the row adds nothing.
bool buildWarningRow(CatalogueEntry &e)
{
    CatalogueEngine &engine = e.engine;
    CatalogueText &b = e.build;
    for (const CountedRow &row : kCountedRows) {
        if (row.number != e.number)
            continue;
        if (engine.incrementMsgCount(row.counter) > 3)
            return false;
        b.set(Slot::Subject, row.subject);
        b.append(TextId::W115_Main);
        return true;
    }
    for (const EscapedNamesRow &row : kEscapedNamesRows) {
        if (row.number != e.number)
            continue;
        b.set(Slot::Subject, row.subject);
        b.append(TextId::W2013122701_Main);
        if (e.str1() && *e.str1() && e.str2() && *e.str2())
            b.append(TextId::W2013122701_Example);
        b.append(TextId::W2013122701_End);
        return true;
    }
    switch (e.number) {
    case 109:
        if (engine.warning109Advice.isNotEmpty())
            e.text += engine.warning109Advice;
        else
            b.append(TextId::W109_Main);
        return true;
    case 111:
        e.buildFromRow();
        e.msgId = b.int1 > 0 ? b.int1 : -1;
        return true;
    case 112: {
        int32_t id = e.msgId;
        if (!engine.fillAttValueCharRefMessage(e.record, id, e.location, e.str1(), e.str2(), e.text))
            return false;
        e.msgId = id;
        return true;
    }
    case 118: {
        StrStoreW counter;
        b.appendTo(counter, TextId::W118_CountName);
        if (engine.incrementMsgCount(counter.view()) > 3)
            return false;
        b.append(TextId::W118_Main);
        return true;
    }
    case 2011082900:
    case 2011090902:
        if (engine.isInsideMathOrSvg())
            return false;
        b.append(TextId::W2011082900_Main);
        return true;
    case 2012020201:
        if (engine.incrementMsgCount(u"MSGSTORESTYLENESTEDCOMMENTcount") > 3)
            return false;
        b.append(TextId::W2012020201_Main);
        return true;
    default: e.buildFromRow(); return true;
    }
}

bool isFontSizeProperty(const char16_t *name)
{
    return catalogue::equalsNoCase(name, u"font") || catalogue::equalsNoCase(name, u"font-size");
}

// Posts one accessibility message built from a table text with its R, suffix and ending.
void postAdvice(CatalogueEngine &engine, TextId id, TextId ending, TextId suffix, uint32_t options, int32_t msgId,
                uint32_t type, int32_t category, const LocationRecord *location)
{
    StrStoreW text;
    CatalogueText build(engine, text);
    build.set(Slot::R, TextId::W129_R);
    build.set(Slot::Ending, ending);
    if (suffix != TextId::None)
        build.set(Slot::Suffix, suffix);
    build.append(id);
    engine.addMessage(options, msgId, type, category, text, location);
}

// Number 129: relative rather than absolute units, as up to three posted messages.
void giveAbsoluteUnitsAdvice(CatalogueEngine &engine, const LocationRecord *location, const char16_t *property,
                             int32_t formControlBit)
{
    if (!engine.validatorFlag(optflag::kAccessibility))
        return;
    bool fontSizes = false;
    if (engine.validatorFlag(optflag::kWcag20) && engine.validatorFlag(optflag::kWcag20LevelAA) &&
        isFontSizeProperty(property)) {
        fontSizes = true;
        if (formControlBit & 0x1) {
            const int32_t count = engine.incrementMsgCount(u"cssabsunitF80accessibilitymsg");
            if (count <= 3)
                postAdvice(engine, TextId::W129_F80, count == 3 ? TextId::W129_F80Last : TextId::W129_F80Repeat,
                           TextId::None, kPostLevelAA, 2011031704, kTypeWarning, 23, location);
        }
        const int32_t count = engine.incrementMsgCount(u"cssabsunitC12accessibilitymsg");
        if (count <= 5)
            postAdvice(engine, TextId::W129_C12, count == 5 ? TextId::W129_C12Last : TextId::W129_C12Repeat,
                       TextId::None, kPostLevelAA, 2010042700, kTypeError, 23, location);
    }
    TextId suffix = TextId::None;
    int32_t category = 4;
    int32_t msgId = 2003042204;
    uint32_t options = kPostAccessibility;
    if (engine.validatorFlag(optflag::kWcag10) && engine.validatorFlag(optflag::kWcag10Priority2)) {
        suffix = TextId::W129_P2Suffix;
        category = 2;
        msgId = 2003042203;
        options = kPostPriority2;
    } else if (fontSizes) {
        // After the WCAG 2 messages only the WCAG 1.0 form of the general message is given.
        return;
    }
    const int32_t count = engine.incrementMsgCount(u"cssabsunitaccessibilitymsg");
    if (count <= 3)
        postAdvice(engine, TextId::W129_General, count == 3 ? TextId::W129_GeneralLast : TextId::W129_GeneralRepeat,
                   suffix, options, msgId, kTypeWarning, category, location);
}

[[noreturn]] void rethrowWarning(const Exception &ex)
{
    StrStoreW text(u"2011041164: ");
    text.appendException(ex);
    throw Exception(text.view());
}

} // namespace

void CatalogueEngine::printWarning(uint8_t flags, int32_t number, LocationRecord *location, const char16_t *str1,
                                   const char16_t *str2, int32_t int1, int32_t int2)
{
    if (documentKind == kLinkExtraction)
        return;
    const catalogue::Row *row = findCatalogueRow(catalogue::kWarningRows, catalogue::kWarningRowCount, number);
    if (!row) {
        MsgArgs args;
        args.number = number;
        args.int1 = int1;
        args.int2 = int2;
        args.location = location;
        args.str1 = str1;
        args.str2 = str2;
        args.str3 = u"";
        struct Leftover {
            MsgArgs &args;
            ~Leftover() { delete args.message; }
        } leftover{args};
        printMessage(args);
        return;
    }
    try {
        if (number == 129) {
            giveAbsoluteUnitsAdvice(*this, location, str2, int1);
            return;
        }
        MsgStoreW *store = messageStore();
        const bool hasSubject = str1 && *str1;
        if ((row->flags & catalogue::kOncePerName) && hasSubject && store &&
            store->hasWarningWithSubject(number, str1, MsgStoreW::kSearchListed))
            return;

        auto record = std::make_unique<MsgClass>();
        record->owner = store;
        if (flags & kPastWarningLimit)
            record->flags |= msgflag::kExemptFromLimits;
        // Only a listed warning's subject is ever looked at.
        if (hasSubject && !(store && store->refusesUnread(msgtype::kWarning, number, record->flags)))
            record->subjectKey = std::make_unique<StrStoreW>(str1);

        CatalogueEntry e(*this, *record);
        e.row = e.entry = row;
        e.number = number;
        e.location = location;
        e.build.str1 = str1;
        e.build.str2 = str2;
        e.build.int1 = int1;
        e.build.int2 = int2;
        e.build.number = number;
        e.msgId = row->msgId;
        e.type = msgtype::kWarning;
        if (!buildWarningRow(e) || !claimHoldsToday(e.msgId, e.text.view()))
            return;

        if (number != 112) {
            const LocationRecord *where = location ? location : &currentLocation;
            if (row->flags & catalogue::kTagStartLocation)
                where = &tagStartLocation;
            else if (row->flags & catalogue::kCurrentLocation)
                where = &currentLocation;
            record->set(where, store ? store->warningCount + 1 : 0, -1, msgtype::kWarning, std::move(e.text), -1);
        }
        if (row->flags & catalogue::kCss) {
            record->group |= msggroup::kCss;
            record->postFlags |= msgpost::kCssFinding;
            StrStoreW name;
            getCategoryName(name, row->category);
            record->setCategory(name.view());
        }
        record->msgNumber = number;
        record->msgId = e.msgId;
        if (!store)
            throw Exception(u"MsgStoreW::add_TakesMessage(): valargs or msg is nullptr");
        // The store takes the record unless it refuses it at the door.
        MsgClass *taken = record.release();
        try {
            store->add_TakesMessage(taken);
        } catch (...) {
            delete taken;
            throw;
        }
    } catch (const Exception &ex) {
        rethrowWarning(ex);
    }
}

} // namespace vtl
