// The programs file: the programs of tag names and attributes and the configuration-wide programs
// written to XML (root "vtlprograms") and read back into a configuration with the same item IDs.
#include "config/CfgStore.h"

#include "core/ErrorStoreW.h"
#include "core/Exception.h"
#include "options/OptionsRegistry.h"
#include "platform/settings/EngineContext.h"
#include "platform/forms/Notifier.h"
#include "platform/xml/QzNodeClassW.h"
#include "platform/settings/RegistrySettings.h"
#include "platform/forms/MessageDialog.h"

#include <exception>
#include <memory>

namespace vtl {

namespace {

constexpr unsigned kPromptStyle = 0x10021;
constexpr int32_t kCannotLoadCode = 2009010100;
constexpr int32_t kNoRootCode = 2004121400;

// The item programs of the file, in the order they are written.
struct ItemProgramKind {
    // Written as the "type" attribute and compared without regard to case when the file is read.
    const char16_t *type;
    // Selects the table in items and itemCount.
    int table;
    // The index into the item's programText.
    int slot;
    // The item property that must be 1 for the program to be exported; the import sets it to 0
    // when the text read is empty.
    int property;
};
// Export and import share this table, so a changed type name makes files written earlier
// unreadable here. TAGNAME and TAGNAMECLOSE use the same items, so one tag can yield two elements
// with the same ID.
constexpr ItemProgramKind kItemPrograms[] = {
    {u"TAGNAME", CfgStore::kTagNames, 1, 4},
    {u"TAGATT", CfgStore::kAttributes, 2, 4},
    {u"TAGNAMECLOSE", CfgStore::kTagNames, 2, 6},
};

// The configuration-wide programs, after the item programs.
struct ConfigProgramKind {
    const char16_t *type;
    // The index into configString.
    int string;
};
constexpr ConfigProgramKind kConfigPrograms[] = {
    {u"STARTVALIDATION", 3},
    {u"ENDVALIDATION", 2},
    {u"FUNCTIONS", 5},
    {u"LINKCHECK", 6},
};

// A null item marks a configuration-wide program, which gets a type but no name, ID or category.
void appendProgram(QzNodeClassW &root, const char16_t *type, const StrStoreW &text, const TagStoreW *item,
                   const CfgStore &store)
{
    QzNodeClassW *program = root.addChildElement(u"program", 0);
    if (!program)
        throw EOutOfMemoryError(u"CfgStore::exportPrograms()");
    program->addAttribute(u"type", type);
    if (item) {
        // Of the item attributes, readProgramsFile uses only the ID; the name and category do not
        // affect where a program is stored.
        program->addAttributeStr(u"name", StrStoreW(item->name.view()));
        program->addAttributeInt(u"id", item->itemId);
        program->addAttributeStr(u"category",
                                 StrStoreW(store.name(CfgStore::kCategories, CfgStore::kById, item->category).view()));
    }
    // The text goes into a child node of its own, which is where the import looks for it, as child
    // 0 of the element.
    auto content = std::make_unique<QzNodeClassW>();
    content->setMultiLineText(text.getString());
    program->appendChild(content.release());
}

void setError(ErrorStoreW *error, int32_t code, const StrStoreW &text)
{
    if (error)
        error->set(code, text);
}

// The prompt's input field proposes the remembered name; OK takes the field as it stands.
bool askProgramsFileName(void *window, bool exporting)
{
    MessageDialogOptions options;
    options.inputType = MessageDialogOptions::kInputEdit;
    options.inputText = std::make_unique<StrStoreW>(initProgramsExportFileName());
    if (exporting && window)
        options.setOwnerWindow(window);
    const int answer =
        ShowMessageDialog(nullptr,
                          exporting ? u"Please enter the filename to save the HTML configuration export to.\n"
                                    : u"Please enter the filename to load the HTML configuration export from.\n",
                          u"Vantrel: Specify Filename", kPromptStyle,
                          exporting ? u"Save export to what filename?" : u"Load import from what file?", &options);
    // Any answer but OK leaves the remembered file name as it was.
    if (answer != IDOK)
        return false;
    programsExportFileName() = *options.inputText;
    return true;
}

} // namespace

// Sets up the remembered name once per process; later calls return it as it stands, including a
// name typed into the prompt since.
StrStoreW &initProgramsExportFileName()
{
    static bool made = false;
    if (made)
        return programsExportFileName();
    // Set before the work below, so an exception there is not followed by a second attempt.
    made = true;
    // The data folder stands where the drive's root was.
    dataFolderFile(programsExportFileName(), u"programexport.xml");
    // Holds a settings object made just for this call when the engine has none; the engine's own
    // object is only borrowed and must not be freed here.
    std::unique_ptr<RegistrySettings> own;
    RegistrySettings *registry = engineRegistry();
    if (!registry) {
        own = std::make_unique<RegistrySettings>(true);
        registry = own.get();
    }
    registry->reset(true);
    registry->openKey(u"Software\\Tessoro Labs\\Vantrel v4\\Validator DLL\\General", true);
    registry->readString(u"ConfigProgramExportFileNameV200", programsExportFileName(), RegistrySettings::kWriteBack);
    registry->closeKeys();
    return programsExportFileName();
}

// The whole tree is built in memory before the file is saved, so an exception caught while
// building it leaves an existing file untouched. Returns 0, or -1 with the reason in error.
int32_t CfgStore::writeProgramsFile(const StrStoreW &path, ErrorStoreW &error)
{
    QzNodeClassW root;
    // This attribute has no value; it carries the element name that readProgramsFile searches for.
    root.addAttribute(u"vtlprograms", nullptr);
    // In XML this asks readers to keep white space, which matters for line breaks and indentation
    // in program text.
    root.addAttribute(u"xml:space", u"preserve");
    try {
        for (const ItemProgramKind &kind : kItemPrograms) {
            for (int32_t p = 0; p < itemCount[kind.table]; ++p) {
                TagStoreW *item = items[kind.table][p];
                // getInt gives -1 for a property that was never set, so such items are skipped
                // too. A tag with property 4 at 1 and property 6 unset yields a TAGNAME element
                // but no TAGNAMECLOSE.
                if (item && item->getInt(kind.property) == 1)
                    appendProgram(root, kind.type, item->programText[kind.slot], item, *this);
            }
        }
        // These are written even when empty, unlike the item programs, which depend on a property.
        for (const ConfigProgramKind &kind : kConfigPrograms)
            appendProgram(root, kind.type, configString[kind.string], nullptr, *this);
    } catch (const Exception &e) {
        // An item whose category ID names no category: nothing is written.
        StrStoreW text;
        text.appendException(e);
        error.set(0, text);
        return -1;
    }
    FileStoreW file;
    root.writeToFileStore(&file, -1, QzNodeClassW::kWriteUtf8Declaration);
    if (file.saveFile(path, nullptr, FileStoreW::kWriteUtf8) != 0) {
        error = file.status();
        return -1;
    }
    return 0;
}

// The caller gets no result: success and failure are reported in a dialog, and a cancelled prompt
// ends silently.
void CfgStore::exportPrograms(void *parentWindow)
{
    if (!askProgramsFileName(parentWindow, true))
        return;
    const StrStoreW &path = initProgramsExportFileName();
    ErrorStoreW error;
    if (writeProgramsFile(path, error) < 0) {
        StrStoreW text;
        error.getErrorText(text);
        showConfigDialog(parentWindow, text.view(), u"Vantrel: Error", kErrorStyle, u"Error exporting to file.");
        return;
    }
    StrStoreW heading(u"Successfully exported to \"");
    heading << path << u"\".";
    showConfigDialog(parentWindow, u"", u"Vantrel: Success", kInformationStyle, heading.view());
}

// Returns 0 at the end, -3 when the file cannot be loaded, -1 when it cannot be parsed, -2 without
// the root element and -4 when storing an item program throws. Elements are applied one by one and
// are not rolled back.
int32_t CfgStore::readProgramsFile(const StrStoreW &path, ErrorStoreW *error)
{
    // Clears an earlier error, so whatever error holds afterwards comes from this run.
    if (error && error->hasError())
        error->set(0, u"");
    FileStoreW file;
    if (file.loadFile(path.getString(), "rb", -1, FileStoreW::kLoadDefaultUtf8 | FileStoreW::kLoadSniffCharset) ==
        FileStoreW::kLoadFailed) {
        StrStoreW text(u"can't load \"");
        text << path << u"\"";
        setError(error, kCannotLoadCode, text);
        return -3;
    }
    QzNodeClassW tree;
    const int read = tree.loadNodeTree(file, QzNodeClassW::kReadFirst | QzNodeClassW::kReadChildren);
    // A failure can show in the return value or in the tree's status. The status is passed on when
    // it has an error, as it tells more than the general text.
    if (read < 0 || (tree.status() && tree.status()->hasError())) {
        if (error) {
            if (tree.status() && tree.status()->hasError())
                *error = *tree.status();
            else
                error->set(0, u"QzNodeClassW::loadNodeTree() failed");
        }
        return -1;
    }
    const QzNodeClassW *set = tree.findChildElement(u"vtlprograms", 1);
    if (!set) {
        setError(error, kNoRootCode, StrStoreW(u"can't find \"vtlprograms\" tag"));
        return -2;
    }

    for (int32_t i = 0; i < set->childCount(); ++i) {
        const QzNodeClassW *element = set->child(i);
        // An element without content is skipped, so the program it names keeps its present text.
        if (!element || element->childCount() == 0)
            continue;
        const StrStoreW *typeValue = element->getAttributeValue(u"type", 0);
        // A missing type becomes an empty string, which matches neither table and so ends the loop
        // below.
        const StrStoreW type = typeValue ? *typeValue : StrStoreW();
        StrStoreW text;
        if (const QzNodeClassW *content = element->child(0))
            content->getText(text);

        const ItemProgramKind *itemKind = nullptr;
        for (const ItemProgramKind &kind : kItemPrograms)
            if (type.equalsNoCase(kind.type))
                itemKind = &kind;
        if (itemKind) {
            const int32_t id = element->getAttributeInt(u"id", 0);
            // This leaves the loop, not just the element: later elements are not read, earlier
            // ones stay applied and the result is 0.
            if (id < 0)
                break;
            try {
                SetTagStringStore(itemKind->table, kById, id, itemKind->slot, text.getString());
                StrStoreW rest(text);
                // A text made only of line breaks counts as empty: "\r\n\r\n" shrinks to nothing
                // and the property becomes 0, so the next export skips the item. A text of one
                // blank and a line break keeps its blank, and the property is not touched.
                rest.replaceAll(u"\r\n", u"");
                if (rest.isEmpty())
                    setTagInt(itemKind->table, kById, id, itemKind->property, 0);
            } catch (const Exception &e) {
                // An ID beyond the table ends the import; what came before it stays imported.
                StrStoreW reason(u"the ");
                reason << type << u" program of item ID " << static_cast<int>(id) << u" names no item: ";
                reason.appendException(e);
                setError(error, 0, reason);
                return -4;
            }
            continue;
        }

        const ConfigProgramKind *configKind = nullptr;
        for (const ConfigProgramKind &kind : kConfigPrograms)
            if (type.equalsNoCase(kind.type))
                configKind = &kind;
        // A type found in neither table ends the import here, again with result 0.
        if (!configKind)
            break;
        // A text equal to the current one is not stored again.
        if (!(configString[configKind->string] == text))
            setConfigString(configKind->string, text.getString());
    }
    return 0;
}

// Returns 1 when the prompt is cancelled, which differs from the 0 and the negative codes of
// readProgramsFile. The error is cleared before the prompt, so a cancelled import leaves no old
// error behind.
int32_t CfgStore::importPrograms(ErrorStoreW *error)
{
    if (error && error->hasError())
        error->set(0, u"");
    if (!askProgramsFileName(nullptr, false))
        return 1;
    return readProgramsFile(initProgramsExportFileName(), error);
}

} // namespace vtl
