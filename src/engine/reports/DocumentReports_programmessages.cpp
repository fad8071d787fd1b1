// Program messages: comments about the checker itself (tips that name an option, notes about
// collapsed server-side code, and notes other parts of the engine word themselves).
#include "engine/reports/DocumentReports.h"
#include "engine/reports/ReportHost.h"

#include "core/Exception.h"
#include "messages/MsgClass.h"
#include "messages/MsgStoreW.h"

namespace vtl {

namespace {

// The number under which a caller supplies its own wording. It has no row in the table and is
// exempt from the once-per-job rule, so several such notes can appear in one job.
constexpr int32_t kOwnText = 226;
// Serves as both the table key and the message's id, like the short numbers; it still fits a
// signed 32-bit integer, whose limit is 2147483647.
constexpr int32_t kSsiCollapsed = 2014013100;
constexpr int32_t kProgramTipsCategory = 61;

// One fixed message: the key it is asked for by, the condition for showing it, and its wording.
// The text points to a string literal, so rows own nothing and need no cleanup.
struct ProgramMessage {
    int32_t number;
    // The program flag that must be set; 0 for none.
    uint32_t flag;
    // Chooses only whether the message is given the tips category; it does not decide whether the
    // message is shown. Row 205, for example, has it false and still depends on its flag.
    bool programTips;
    const char16_t *text;
};

// The rows are searched from the top and need no sorting, but each number must be unique, because
// a second row with the same number would never be reached. The SSI row alone has flag 0 and so is
// shown whatever the options are.
constexpr ProgramMessage kProgramMessages[] = {
    {201, 511, true,
     u"A quoted string can be allowed to exist on more than one line by turning on the option to allow multi-line "
     u"quotes. However, allowing multi-line quotes may make it more difficult to find problems caused by incorrect "
     u"quoting. This option is in Vantrel's Validator Engine Options."},
    {203, 513, true,
     u"Comments should be in the '<!-- (comment here) -->' format. However, most browsers will accept '<! ... >' as "
     u"a comment. If you do not want to use only '<!-- ... -->' comments, then you should turn off strict comments. "
     u"This option is in Vantrel's Validator Engine Options."},
    {204, 509, false,
     u"When a tag is not valid due to its location, either 1) another tag must appear before it (usually a container "
     u"tag) that makes it valid and that tag is missing, or 2) another tag appears before it that makes it invalid "
     u"and that tag is present (also usually a container tag)."},
    {205, 515, false,
     u"Errors such as reaching the end of a document before an end quotation mark usually indicate that an attribute "
     u"value (or other string) was not correctly enclosed in quotation marks because of a missing start or end "
     u"quotation mark. In addition, this error usually causes many more errors due to Vantrel believing that "
     u"following tags are not tags but part of the quoted string. You may be able to find where the problem is by "
     u"not allowing multi-line quotes. This option is in Vantrel's Validator Engine Options."},
    {207, 506, false,
     u"The ampersand '&' is an escape character in HTML. To actually use the ampersand in an HTML or XHTML document, "
     u"use the entity reference \"&amp;\" instead of the actual ampersand character."},
    {208, 505, true,
     u"To not generate warning messages about '<' and '>' characters in strict comments, disable these messages by "
     u"unchecking the option that shows them. This option is in Vantrel's Validator Engine Options."},
    {215, 521, true,
     u"The warning messages for missing attributes can be disabled. However, we recommend that this feature be "
     u"enabled. This option is in Vantrel's Validator Engine Options."},
    {220, 520, false,
     u"At least one <? ... ?> block within a tag has been collapsed to '!PHP!'. This feature is for minimizing the "
     u"number of errors that would otherwise be generated due to using <? ... ?> blocks in tags."},
    {221, 522, true,
     u"Spaces before a '>' character in tags can be allowed. This option is in Vantrel's Validator Engine Options. "
     u"However, we recommend that these spaces be removed for good style and to avoid possible problems."},
    {222, 523, true,
     u"An element that is supposed to be the first element in the document can be allowed anywhere by changing an "
     u"option in Vantrel's Validator Engine Options."},
    {224, 519, false,
     u"At least one &[...] Htmlscript/Miva macro within a tag has been collapsed to '!MIVA!'. This feature is for "
     u"minimizing the number of errors that would otherwise be generated due to using macros in tags."},
    {227, 525, true,
     u"If using empty-element tags (ending with \"/>\" as in <img src=\"picture.gif\" />), then enable the option to "
     u"allow empty-element tags. This option is in the 'Validator Engine->Tag Options' page of Vantrel's Validator "
     u"Engine Options."},
    {230, 527, true,
     u"The Quick Quote Attribute Values Tool in the editor can be used to quickly enclose all attribute values in "
     u"quotation marks."},
    {kSsiCollapsed, 0, false,
     u"At least one <!--# ... --> SSI within a tag has been collapsed to '!SSI!'. This feature is for minimizing the "
     u"number of errors that would otherwise be generated due to using SSI in tags."},
};

// Returns a pointer into the constant table, valid for the life of the program, or null for a
// number without a row.
const ProgramMessage *findProgramMessage(int32_t number) noexcept
{
    for (const ProgramMessage &m : kProgramMessages)
        if (m.number == number)
            return &m;
    return nullptr;
}

} // namespace

// Adds one comment to the job's message store, worded by the table or, for kOwnText, by the
// caller; text and msgId are ignored for every other number. It returns without a sign to the
// caller when there is no store, the tip is already listed, the number is unknown or the row's
// flag is off.
void DocumentReports::printProgramMessage(int32_t number, const char16_t *text, int32_t msgId)
{
    MsgStoreW *messages = host.store();
    if (!messages)
        return;
    try {
        // Each fixed tip appears at most once per job.
        if (number != kOwnText && messages->hasComment(number, MsgStoreW::kSearchListed))
            return;
        // Held by a unique_ptr so that the early returns below and an exception from any of these
        // calls free the unfinished record.
        auto record = std::make_unique<MsgClass>();
        record->owner = messages;
        const char16_t *body = nullptr;
        // Table messages use their number as the id; only the caller's own text replaces it.
        int32_t id = number;
        if (number == kOwnText) {
            body = text ? text : u"";
            // Only a positive id is kept: 2019070502 stays as it is, while 0 or any negative value
            // becomes -1.
            id = msgId >= 1 ? msgId : -1;
        } else if (const ProgramMessage *entry = findProgramMessage(number)) {
            body = entry->text;
            if (entry->programTips) {
                StrStoreW category;
                host.getCategoryName(category, kProgramTipsCategory);
                record->setCategory(category.view());
            }
            // Row 201 is added only while program flag 511 is set, and a row with flag 0 skips the
            // test. Returning here drops the record, category included, before the store has seen
            // it.
            if (entry->flag && !host.option(VTL_VF_PROGRAM_FLAG, entry->flag))
                return;
        } else {
            return;
        }
        // The comment's ordinal is taken before the record is added, so it is one past the current
        // count: with four comments in the store, this one is given 5.
        record->set(nullptr, messages->commentCount + 1, number, msgtype::kComment, body, id);
        // From here the unique_ptr no longer frees the record, because the store takes it over in
        // the next call; freeing it here as well would destroy it twice.
        MsgClass *taken = record.release();
        messages->add_TakesMessage(taken);
    } catch (const Exception &e) {
        // The exception is thrown again as a new one, with this method's number in front of the
        // original text, so the caller can tell where it passed.
        StrStoreW message(u"2011041123: ");
        message.appendException(e);
        throw Exception(message.view());
    }
}

} // namespace vtl
