// The links table: every link the engine finds (attribute values, style sheets, link lists,
// manifests, robots.txt files, links that programs add) becomes a row of nine array variables
// that programs and the host read by name. An update marks a row with a status instead. Links
// with a scheme that names a host are checked for capitals in the scheme and the host.
#include "engine/reports/DocumentReports.h"
#include "engine/reports/ReportHost.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/ProbeSlots.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/base/MsgPost.h"
#include "language/InterpreterW.h"
#include "language/VariableArray.h"
#include "messages/MessageCategories.h"
#include "platform/url/UrlStoreW.h"

namespace vtl {

const std::array<std::u16string_view, LinksTableClass::kColumns> LinksTableClass::kNames = {
    u"links",      u"links_statusint_loc", u"links_statusstring_loc", u"links_flags",   u"linkstypes",
    u"links_line", u"links_char",          u"links_expmediatype",     u"linkscomments",
};

namespace {

constexpr int32_t kUpdatedStatus = 3;
constexpr int32_t kLetterCaseNoteLimit = 3;
// Arrays of links inside arrays are followed this deep.
constexpr int kMaxValueDepth = VariableStore::kMaxJsonDepth;
constexpr std::u16string_view kHostSchemes[] = {u"http", u"https", u"ftp", u"file", u"gopher", u"ws", u"wss"};

std::u16string_view trimHtmlSpace(std::u16string_view text) noexcept
{
    while (!text.empty() && cc::isHtmlSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && cc::isHtmlSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The length of the scheme when the link begins with one that names a host, else 0.
size_t hostSchemeLength(std::u16string_view link) noexcept
{
    for (const std::u16string_view scheme : kHostSchemes)
        if (link.size() > scheme.size() && link[scheme.size()] == u':' && cc::startsWithNoCase(link, scheme))
            return scheme.size();
    return 0;
}

bool linkHasAsciiCapital(std::u16string_view text) noexcept
{
    for (const char16_t c : text)
        if (c >= u'A' && c <= u'Z')
            return true;
    return false;
}

// The host as the link writes it: the authority after the scheme without user information and
// port. The parser's host is already lower-cased.
std::u16string_view writtenHost(std::u16string_view link, size_t schemeLength) noexcept
{
    std::u16string_view rest = link.substr(schemeLength + 1);
    while (!rest.empty() && (rest.front() == u'/' || rest.front() == u'\\'))
        rest.remove_prefix(1);
    rest = rest.substr(0, rest.find_first_of(u"/\\?#"));
    if (const size_t at = rest.rfind(u'@'); at != std::u16string_view::npos)
        rest.remove_prefix(at + 1);
    if (rest.starts_with(u'['))
        return rest.substr(0, rest.find(u']') + 1);
    return rest.substr(0, rest.find(u':'));
}

// A new row's value. Past the column's end it waits packed, so that a row costs no allocation
// until the table is read; a program may have made the column longer, and then the element
// already there takes the value.
void putRowInt(VariableStore &column, int32_t row, int32_t value)
{
    if (!column.array()->deferInt(static_cast<uint32_t>(row), value))
        column.getArrayElement(row)->setInt(value);
}

void putRowText(VariableStore &column, int32_t row, std::u16string_view text)
{
    if (!column.array()->deferString(static_cast<uint32_t>(row), text))
        column.getArrayElement(row)->setString(text);
}

using RowIndex = LinksTableClass::RowIndex;

// The text of a row of the links column; empty for a missing or non-text element.
std::u16string_view rowText(const VariableArray &links, int32_t row)
{
    const VariableStore *element = links.at(static_cast<uint32_t>(row));
    const StrStoreW *text = element && element->isString() ? element->stringSlot() : nullptr;
    return text ? text->view() : std::u16string_view();
}

uint32_t textHash(std::u16string_view text) noexcept
{
    uint64_t hash = 14695981039346656037ull;
    for (const char16_t c : text)
        hash = (hash ^ c) * 1099511628211ull;
    return static_cast<uint32_t>(hash ^ (hash >> 32));
}

// The slot of the text's group, or the free slot where it would go. During the build a group's
// begin names its first row.
uint32_t &groupSlot(RowIndex &index, const VariableArray &links, std::u16string_view text, uint32_t hash, bool built)
{
    return probeSlot(index.slots, hash, [&](uint32_t slot) {
        const RowIndex::Group &group = index.groups[slot - 1];
        const int32_t first = built ? index.rows[group.begin] : static_cast<int32_t>(group.begin);
        return group.hash == hash && rowText(links, first) == text;
    });
}

} // namespace

void AddLinkArgsClass::setExpectedMediaType(std::u16string_view text)
{
    if (!expectedMediaType)
        expectedMediaType = std::make_unique<VariableStore>();
    expectedMediaType->setString(text);
}

LinksTableClass *DocumentReports::linksColumns()
{
    InterpreterW *interpreter = host.interpreterObject();
    if (!interpreter)
        return nullptr;
    SymbolValueStoreW &symbols = interpreter->symbols;
    LinksTableClass &table = host.linksTableState();
    // Found again only when a variable of the table may have been freed (unDefine, a new job).
    if (!table.columns[0] || table.generation != symbols.generation()) {
        for (size_t c = 0; c < table.columns.size(); ++c)
            table.columns[c] =
                &symbols
                     .findOrAdd(LinksTableClass::kNames[c].data(), static_cast<int>(LinksTableClass::kNames[c].size()))
                     ->value;
        table.generation = symbols.generation();
    }
    // Programs may have given a column another type.
    for (VariableStore *column : table.columns)
        if (!column->isArray())
            column->setType(VariableStore::kArray);
    return &table;
}

int DocumentReports::addLink(AddLinkArgsClass &args)
{
    if (!args.link || args.link->isEmpty())
        return 1;
    const std::u16string_view link = args.link->view();
    if (host.placeholdersFound() != 0 && host.hasServerSidePlaceholder(args.link, 1))
        return 2;
    LinksTableClass *table = linksColumns();
    if (!table)
        return 1;
    const std::u16string_view trimmed = trimHtmlSpace(link);
    if (!args.locationForTableOnly && hostSchemeLength(trimmed) != 0 && linkHasAsciiCapital(trimmed))
        checkLinkLetterCase(args, trimmed);

    auto &column = table->columns;
    const int32_t kept = static_cast<int32_t>(args.flags & AddLinkArgsClass::kStoredFlags);
    if (args.flags & AddLinkArgsClass::kUpdate) {
        const int32_t row = findLinkRow(link, args.flags);
        if (row < 0)
            return 4;
        column[LinksTableClass::kStatusInt]->getArrayElement(row)->setInt(kUpdatedStatus);
        if (args.statusText)
            column[LinksTableClass::kStatusString]->getArrayElement(row)->setString(
                std::u16string_view(args.statusText));
        column[LinksTableClass::kFlags]->getArrayElement(row)->setInt(kept);
        return 0;
    }

    const int32_t row = static_cast<int32_t>(column[LinksTableClass::kLinks]->array()->count());
    putRowText(*column[LinksTableClass::kLinks], row, link);
    putRowText(*column[LinksTableClass::kTypes], row, args.linkType.view());
    putRowInt(*column[LinksTableClass::kFlags], row, kept);
    if (args.location) {
        putRowInt(*column[LinksTableClass::kLines], row, args.location->lineNum);
        putRowInt(*column[LinksTableClass::kChars], row, args.location->charNum);
    }
    if (args.expectedMediaType && args.expectedMediaType->isString() && args.expectedMediaType->stringSlot())
        putRowText(*column[LinksTableClass::kMediaTypes], row, args.expectedMediaType->stringSlot()->view());
    if ((args.fragmentFlags & AddLinkArgsClass::kKeepFragment) && link.starts_with(u'#')) {
        auto located = std::make_unique<StrStoreEx>(*args.link);
        if (args.location)
            located->setLocationAt(new LocationRecord(*args.location), 0);
        host.fragmentLinkList().append(located.get());
        located.release();
    }
    return 0;
}

int DocumentReports::addLinkValue(AddLinkArgsClass &args)
{
    // Elements are added in order; the array is read afresh at each index, since adding a row
    // may grow it when it is a column of the table itself.
    auto addValue = [&](auto &self, const VariableStore *value, int depth) -> int {
        if (!value)
            return 1;
        if (value->isString()) {
            args.link = value->stringSlot();
            return addLink(args);
        }
        if (!value->isArray())
            return 1;
        if (depth < kMaxValueDepth) {
            const uint32_t count = value->array()->count();
            for (uint32_t i = 0; i < count; ++i)
                if (const VariableStore *element = value->array() ? value->array()->at(i) : nullptr)
                    self(self, element, depth + 1);
        }
        return 3;
    };
    const VariableStore *value = args.value;
    const int result = addValue(addValue, value, 0);
    args.value = value;
    return result;
}

int32_t DocumentReports::findLinkRow(std::u16string_view link, uint32_t flags)
{
    LinksTableClass *table = linksColumns();
    if (!table)
        return -1;
    StrStoreW wanted;
    if ((flags & AddLinkArgsClass::kUpdateFragment) && !link.starts_with(u'#'))
        wanted << u"#";
    wanted << link;
    const VariableStore &links = *table->columns[LinksTableClass::kLinks];
    const VariableStore &rowFlags = *table->columns[LinksTableClass::kFlags];
    auto updated = [&rowFlags](int32_t row) {
        const VariableStore *f = rowFlags.getArrayItem(row);
        return f && (f->readInt() & AddLinkArgsClass::kUpdate);
    };
    LinksTableClass::RowIndex &index = readLinkRows(*table, wanted.view().starts_with(u'#'));
    if (!index.usable) {
        for (int32_t row = links.findArrayValue(wanted.view(), 0, 1); row >= 0;
             row = links.findArrayValue(wanted.view(), row + 1, 1))
            if (!updated(row))
                return row;
        return -1;
    }
    if (index.groups.empty())
        return -1;
    const uint32_t slot = groupSlot(index, *index.body, wanted.view(), textHash(wanted.view()), true);
    if (slot == 0)
        return -1;
    LinksTableClass::RowIndex::Group &group = index.groups[slot - 1];
    for (uint32_t i = index.batch ? group.taken : 0; group.begin + i < group.end; ++i) {
        const int32_t row = index.rows[group.begin + i];
        if (!updated(row))
            return row;
        if (index.batch && i == group.taken)
            ++group.taken;
    }
    return -1;
}

LinksTableClass::RowIndex &DocumentReports::readLinkRows(LinksTableClass &table, bool fragment)
{
    LinksTableClass::RowIndex &index = table.rowIndex;
    const VariableArray *a = table.columns[LinksTableClass::kLinks]->array();
    const InterpreterW *interpreter = host.interpreterObject();
    const uint64_t codeStarts = interpreter ? interpreter->codeStarts : 0;
    if (a && index.body == a && index.count == a->count() && index.codeStarts == codeStarts &&
        (fragment || !index.fragmentsOnly))
        return index;
    const bool batch = index.batch;
    index = LinksTableClass::RowIndex();
    index.batch = batch;
    index.body = a;
    index.codeStarts = codeStarts;
    // The references at the end of a document look up fragments alone: the other links, most of
    // the column, need no entry.
    index.fragmentsOnly = fragment;
    if (!a)
        return index;
    index.count = a->count();
    for (uint32_t i = 0; i < index.count; ++i)
        if (const VariableStore *element = a->at(i); element && !element->isString())
            return index;
    index.usable = true;
    size_t slotCount = 16;
    while (slotCount < size_t(index.count) * 2)
        slotCount *= 2;
    index.slots.assign(slotCount, 0);
    // Each row's group, then the groups laid out one after another in row order.
    std::vector<uint32_t> groupOfRow(index.count, UINT32_MAX);
    for (uint32_t i = 0; i < index.count; ++i) {
        if (!a->at(i))
            continue;
        const std::u16string_view text = rowText(*a, static_cast<int32_t>(i));
        if (fragment && !text.starts_with(u'#'))
            continue;
        const uint32_t hash = textHash(text);
        uint32_t &slot = groupSlot(index, *a, text, hash, false);
        if (slot == 0) {
            index.groups.push_back({i, 0, 0, hash});
            slot = static_cast<uint32_t>(index.groups.size());
        }
        ++index.groups[slot - 1].end;
        groupOfRow[i] = slot - 1;
    }
    uint32_t next = 0;
    for (LinksTableClass::RowIndex::Group &group : index.groups) {
        const uint32_t size = group.end;
        group.begin = group.end = next;
        next += size;
    }
    index.rows.resize(next);
    for (uint32_t i = 0; i < index.count; ++i)
        if (groupOfRow[i] != UINT32_MAX)
            index.rows[index.groups[groupOfRow[i]].end++] = static_cast<int32_t>(i);
    return index;
}

void DocumentReports::checkLinkLetterCase(const AddLinkArgsClass &args, std::u16string_view link)
{
    LocationRecord where;
    if (args.location && args.location->lineNum >= 0) {
        where = *args.location;
    } else if (args.attributeIndex != 0) {
        AttNodeClass *node = host.tokenAttribute(args.attributeIndex);
        if (!node)
            return;
        StrStoreEx &value = node->valueAsWritten;
        if (value.hasLocationData() && value.isEmpty()) {
            value.getStartLocation(where);
            if (node->quoteKind != 0)
                where.charLength = 2;
        } else if (value.hasLocationData()) {
            value.getLocation(where, 0, 2);
        } else {
            node->name.getLocation(where, 0, 2);
        }
    }
    if (where.lineNum < 0)
        return;

    const StrStoreW text(link);
    UrlStoreW url;
    if (!url.parse(text.getString(), nullptr))
        return;
    const bool extended = host.option(optflag::kExtendedMessages);
    // "hostname" or "protocol", its plural for the advice, and the part as written.
    auto note = [&](std::u16string_view counter, const char16_t *part, const char16_t *parts,
                    std::u16string_view written, int32_t msgId) {
        if (host.incrementMsgCount(counter) > kLetterCaseNoteLimit)
            return;
        StrStoreW message(u"This link contains a ");
        message << part << u" (" << written << u") with uppercase characters. ";
        if (extended)
            message << u"Although uppercase is technically allowed, it is recommended that only lowercase characters "
                       u"be used. "
                    << parts
                    << u" are case insensitive and user agents often convert them to lowercase and display them as "
                       u"lowercase. ";
        message << u"This message is displayed up to 3 times.";
        host.addMessage(postbits::kCondition, msgId, findingtype::kWarning, msgcat::kStyle, message, &where);
    };
    const size_t schemeLength = hostSchemeLength(link);
    const std::u16string_view host = writtenHost(link, schemeLength);
    if (url.host && host != url.host->view() && linkHasAsciiCapital(host))
        note(u"addlinkhostnamecontainsUPPERCASEmsgcount", u"hostname", u"Hostnames", host, 2016071400);
    if (url.flags & UrlStoreW::kUpperCaseScheme)
        note(u"addlinkschemecontainsUPPERCASEmsgcount", u"protocol", u"Protocols", link.substr(0, schemeLength),
             2016071401);
}

} // namespace vtl
