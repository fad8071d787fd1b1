// The structure outline with its source positions, the CSS property names and the custom
// element names of the document, and the clean-up after the job.
#include "engine/base/StructureStoreW.h"

#include "platform/files/FileStoreW.h"

namespace vtl {

namespace {

constexpr char16_t kPartialNoteText[] = u"--- partial structure because validation terminated ---";
// A line of its own, even after an open one.
constexpr uint32_t kOwnLine = FileStoreW::kCloseOpenLine;

bool equalsNoCase(const StrStoreW &a, std::u16string_view b)
{
    return cc::equalsNoCase(a.view(), b);
}

} // namespace

void StructureStoreW::printStructure(FileStoreW &out, uint32_t flags)
{
    if (!(flags & kAppend))
        out.clear(0);
    if (!outlinePositions)
        outlinePositions = std::make_unique<PointerArrayManagerT<LocationRecord>>();
    outlinePositions->clear();
    if (!(flags & kNoLeadingEmptyLine))
        out.addText(u"", 0);
    if (flags & kPartialNote)
        out.addText(kPartialNoteText, kOwnLine);

    uint32_t writeFlags = kWriteOutline;
    if (flags & kLineNumbers)
        writeFlags |= kWriteLineNumbers;
    if (flags & kEndTagSameLine)
        writeFlags |= kWriteEndTagSameLine;
    if (flags & kMarkImplied)
        writeFlags |= kWriteMarkImplied;
    bool first = true;
    for (int32_t i = 0; i < childCount(); ++i) {
        QzNodeClassW *element = child(i);
        if (!element || !element->isElement())
            continue;
        if (!first)
            out.addText(u"---", kOwnLine);
        first = false;
        XmlWriteContext context;
        context.target = &out;
        context.depth = 0;
        context.writeFlags = writeFlags;
        context.lineLocations = outlinePositions.get();
        element->writeNode(context);
    }
    if (flags & kPartialNote)
        out.addText(kPartialNoteText, kOwnLine);
}

int32_t StructureStoreW::getOutlinePosition(int32_t line, uint32_t flags) const
{
    const LocationRecord *entry =
        outlinePositions && line >= 0 ? outlinePositions->at(static_cast<uint32_t>(line)) : nullptr;
    if (!entry)
        return -1;
    if (flags & 1)
        return entry->lineNum;
    if (flags & 2)
        return entry->charNum;
    return -1;
}

bool StructureStoreW::statisticsCount(int32_t index, int which, int32_t &value) const
{
    value = getOutlinePosition(index, which == 0 ? 1 : 2);
    return value != -1;
}

// --- CSS property uses

void StructureStoreW::addCssPropertyUse(const StrStoreEx *name, uint8_t kind)
{
    if (!name || name->isEmpty())
        return;
    for (int32_t i = 0; i < cssPropertyUses.inarray; ++i) {
        const CssPropertyUse *use = cssPropertyUses.items[i];
        if (equalsNoCase(use->name, name->view()) && (kind == 0 || kind == use->kind))
            return;
    }
    auto use = std::make_unique<CssPropertyUse>();
    use->name = *name;
    use->kind = kind;
    cssPropertyUses.append(use.get());
    use.release();
}

int32_t StructureStoreW::findCssPropertyUse(std::u16string_view name, uint8_t kind, bool inverted) const
{
    for (int32_t i = 0; i < cssPropertyUses.inarray; ++i) {
        const CssPropertyUse *use = cssPropertyUses.items[i];
        if (!equalsNoCase(use->name, name))
            continue;
        if (kind == 0 || (inverted ? use->kind != kind : use->kind == kind))
            return i;
    }
    return -1;
}

int32_t StructureStoreW::findCssPropertyUseInList(const char16_t *const *names) const
{
    for (int32_t i = 0; i < cssPropertyUses.inarray; ++i)
        if (cssPropertyUses.items[i]->name.isInListNoCase(names))
            return i;
    return -1;
}

// --- Custom element names

void StructureStoreW::addCustomElementName(StrStoreEx &name)
{
    if (name.isEmpty())
        return;
    if (!customElementNames) {
        customElementNames = std::make_unique<PointerArrayManagerT<CustomElementName>>();
        customElementIndex.clear();
        customElementLocation = LocationRecord();
    }
    const int32_t at = findCustomElementName(name.view());
    if (at >= 0) {
        customElementNames->items[at]->count += 1;
    } else {
        auto entry = std::make_unique<CustomElementName>();
        entry->name = StrStoreW(name.view());
        entry->count = 1;
        customElementNames->append(entry.get());
        // The entry's own text, which stays where it is while the entry lives.
        customElementIndex.emplace(entry.release()->name.view(), customElementNames->inarray - 1);
    }
    LocationRecord where;
    if (customElementLocation.lineNum < 1 && nameStartLocation(name, where))
        customElementLocation = where;
}

int32_t StructureStoreW::findCustomElementName(std::u16string_view name) const
{
    if (!customElementNames)
        return -1;
    const auto found = customElementIndex.find(name);
    return found == customElementIndex.end() ? -1 : found->second;
}

// --- After the job

void StructureStoreW::compact()
{
    for (int32_t i = 0; i < cssPropertyUses.inarray; ++i)
        cssPropertyUses.items[i]->name.shrinkToFit();
    cssPropertyUses.shrinkArrayLength();
    if (styleData)
        styleData->compact();
    shrinkToFit();
    if (outlinePositions && !outlinePositions->sparse)
        outlinePositions->shrinkArrayLength();
    typeCounters.shrinkToFit();
}

} // namespace vtl
