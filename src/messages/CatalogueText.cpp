/*
 * Turns table texts into the texts of findings. A text is a run of pieces: literals are copied as
 * they stand, and slots are resolved through appendSlot from the call's arguments, the engine,
 * fixed addresses or the values an entry has set. A slot can itself append another text, so
 * building may nest. Arguments and slots must be in place before append is called, since each
 * piece is resolved at once and not revisited. buildFromRow drives this for one entry and first
 * asks the message store whether the text is needed.
 */
#include "messages/CatalogueText.h"

#include "core/CharClass.h"
#include "core/QuotedExcerpt.h"
#include "messages/CatalogueEngine.h"
#include "messages/MessagePhrases.h"
#include "messages/MsgClass.h"
#include "messages/MsgStoreW.h"

#include <algorithm>

namespace vtl {

using catalogue::Slot;
using catalogue::TextId;

namespace {

// Whether the argument of piece i stands between two quotation marks of the text: there it is
// what the finding is about, quoted from the input.
bool quotedInText(const catalogue::Text &t, uint16_t i) noexcept
{
    // A quoted argument needs a literal on both sides, so the first and the last piece never
    // count. With a literal ending in " before it and one starting with " after it, the argument
    // is quoted; if the marks differ, it is not.
    if (i == 0 || i + 1 >= t.count)
        return false;
    const catalogue::Piece &before = catalogue::kPieces[t.first + i - 1];
    const catalogue::Piece &after = catalogue::kPieces[t.first + i + 1];
    if (before.slot != Slot::Literal || after.slot != Slot::Literal || before.length == 0 || after.length == 0)
        return false;
    const char16_t mark = before.text()[before.length - 1];
    return (mark == u'"' || mark == u'\'') && after.text()[0] == mark;
}

} // namespace

CatalogueText &CatalogueText::append(TextId id)
{
    const catalogue::Text &t = catalogue::kTexts[static_cast<size_t>(id)];
    for (uint16_t i = 0; i < t.count; ++i) {
        const catalogue::Piece &p = catalogue::kPieces[t.first + i];
        if (p.slot == Slot::Literal)
            out_.appendN(p.text(), p.length);
        else
            appendSlot(p.slot, quotedInText(t, i));
    }
    return *this;
}

std::u16string_view CatalogueText::given(Slot slot) const noexcept
{
    for (const auto &[which, value] : given_)
        if (which == slot)
            return value.view();
    return {};
}

StrStoreW &CatalogueText::givenSlot(Slot slot)
{
    for (auto &[which, value] : given_)
        if (which == slot)
            return value;
    // Adding a slot can move the vector's elements, so a returned reference holds only until the
    // next new slot is added.
    return given_.emplace_back(slot, StrStoreW()).second;
}

void CatalogueText::set(Slot slot, std::u16string_view value)
{
    givenSlot(slot) = value;
}

void CatalogueText::set(Slot slot, TextId id)
{
    // Built in full before givenSlot is called, so a text that names this same slot still reads
    // its previous value.
    StrStoreW value;
    appendTo(value, id);
    givenSlot(slot) = std::move(value);
}

void CatalogueText::appendTo(StrStoreW &other, TextId id) const
{
    CatalogueText copy(engine_, other);
    copy.str1 = str1;
    copy.str2 = str2;
    copy.str3 = str3;
    copy.int1 = int1;
    copy.int2 = int2;
    copy.number = number;
    // Empty values can be left out because given answers with an empty view for a slot it does not
    // find.
    for (const auto &[slot, value] : given_)
        if (value.isNotEmpty())
            copy.given_.emplace_back(slot, value);
    copy.append(id);
}

void CatalogueText::appendSlot(Slot slot, bool quoted)
{
    // Cases that break leave their text in value for the append at the end; cases that return have
    // already written to out_ or have nothing to add.
    StrStoreW value;
    switch (slot) {
    case Slot::Str1:
    case Slot::Str2:
    case Slot::Str3: {
        const char16_t *given = slot == Slot::Str1 ? str1 : slot == Slot::Str2 ? str2 : str3;
        const std::u16string_view text = given ? std::u16string_view(given) : std::u16string_view();
        if (quoted)
            appendExcerpt(out_, text);
        else
            out_ += text;
        return;
    }
    case Slot::Int1: out_ << int1; return;
    case Slot::Int2: out_ << int2; return;
    case Slot::Number: out_ << number; return;
    case Slot::QuotingRule: engine_.getValueString(value, 45); break;
    case Slot::CaseNote:
        engine_.getValueString(value, 50);
        // Value 52 stands in when value 50 is empty. The separating space is written only when
        // there is a note, so no stray blank is left.
        if (value.isEmpty())
            engine_.getValueString(value, 52);
        if (value.isNotEmpty())
            out_ += u' ';
        break;
    case Slot::XhtmlNote:
        if (engine_.xhtml && engine_.extendedMessages())
            append(engine_.polyglot ? TextId::XhtmlNotePolyglot : TextId::XhtmlNote);
        return;
    case Slot::LabelTag: engine_.formatItemLabel(value, CatalogueEngine::kTagNames, int1); break;
    case Slot::LabelAttribute: engine_.formatItemLabel(value, CatalogueEngine::kAttributes, int1); break;
    case Slot::LabelValue: engine_.formatItemLabel(value, CatalogueEngine::kAttributeValues, int1); break;
    case Slot::Css1Phrase: out_ += messagePhrase(9); return;
    case Slot::Trimmed:
        value = str1;
        value.trimWhitespace(0);
        break;
    case Slot::UrlH94: out_ << kWcagTechniquesAddress << u"H94"; return;
    case Slot::UrlF80: out_ << kWcagTechniquesAddress << u"F80"; return;
    case Slot::UrlC12: out_ << kWcagTechniquesAddress << u"C12"; return;
    case Slot::UrlC13: out_ << kWcagTechniquesAddress << u"C13"; return;
    case Slot::UrlC14: out_ << kWcagTechniquesAddress << u"C14"; return;
    case Slot::UrlPlaceholder: out_ += kPlaceholderReferenceAddress; return;
    case Slot::ExampleNamespace: out_ += kExampleNamespaceUri; return;
    default: out_ += given(slot); return;
    }
    out_ += value;
}

const catalogue::Row *findCatalogueRow(const catalogue::Row *rows, size_t count, int32_t number) noexcept
{
    const catalogue::Row *end = rows + count;
    // The search stops at the first row not below number, which may be a larger one: with rows 3
    // and 7, looking for 5 lands on 7 and gives null.
    const catalogue::Row *it =
        std::lower_bound(rows, end, number, [](const catalogue::Row &r, int32_t n) { return r.number < n; });
    return it != end && it->number == number ? it : nullptr;
}

void CatalogueEntry::buildFromRow()
{
    // Comes ahead of the refusal test, so the program message goes out even when the record itself
    // will be refused. entry must already be set.
    if (entry->programMessage)
        engine.printProgramMessage(entry->programMessage, nullptr, 0);
    // Past a limit the store refuses the record without reading it: its text is not built.
    const MsgStoreW *store = engine.messageStore();
    if (store && store->refusesUnread(type, number, record.flags))
        return;
    // A whole text bypasses the slots, so str1 is added as given and never turned into an excerpt.
    if (entry->flags & catalogue::kWholeText)
        text += build.str1;
    else if (entry->main != TextId::None)
        build.append(entry->main);
}

namespace catalogue {

// Slots are skipped, so this needs neither an engine nor arguments.
void appendLiteralText(StrStoreW &out, TextId id)
{
    const Text &t = kTexts[static_cast<size_t>(id)];
    for (uint16_t i = 0; i < t.count; ++i)
        if (kPieces[t.first + i].slot == Slot::Literal)
            out.appendN(kPieces[t.first + i].text(), kPieces[t.first + i].length);
}

StrStoreW cutValue(const char16_t *text)
{
    StrStoreW value(text ? text : u"");
    // A text of exactly 50 units comes back whole; 51 is the first length that is cut.
    if (value.length() >= 51) {
        value.setStringLength(50, nullptr);
        appendLiteralText(value, TextId::CutMarker);
    }
    return value;
}

bool startsWith(const char16_t *text, std::u16string_view prefix) noexcept
{
    return text && std::u16string_view(text).starts_with(prefix);
}

bool equalsNoCase(const char16_t *text, std::u16string_view other) noexcept
{
    return cc::equalsNoCase(text ? text : u"", other);
}

} // namespace catalogue

} // namespace vtl
