// One finding of a validation: an error, warning, comment or message with its text, numbers,
// location, category and the locations of the repeats merged into it.
//
// Producers make a record, fill it through set() and hand it to MsgStoreW::add_TakesMessage,
// which owns it from then on.
#pragma once

#include "core/PointerArrayManagerT.h"
#include "core/StrStoreEx.h"
#include "core/StrStoreW.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace vtl {

class MsgStoreW;
class QzNodeClassW;
class ResultClass;
class FileStoreW;

// Types of a finding.
namespace msgtype {
constexpr int32_t kError = 1;
constexpr int32_t kWarning = 2;
constexpr int32_t kComment = 3;
constexpr int32_t kMessage = 4;
} // namespace msgtype

// State bits of MsgClass::flags.
namespace msgflag {
constexpr uint32_t kExemptFromLimits = 0x1;
constexpr uint32_t kSuppressed = 0x2;
constexpr uint32_t kForced = 0x4;
constexpr uint32_t kSortBySequence = 0x8;
constexpr uint32_t kSortFirst = 0x10;
constexpr uint32_t kDisabledByTextMatch = 0x20;
constexpr uint32_t kNeverMerge = 0x40;
} // namespace msgflag

// Group and source bits of MsgClass::group.
namespace msggroup {
constexpr uint32_t kCss = 0x1;
constexpr uint32_t kAccessibility = 0x2;
constexpr uint32_t kPhp = 0x4;
constexpr uint32_t kTidy = 0x8;
constexpr uint32_t kNsgmls = 0x10;
constexpr uint32_t kJavaScriptLint = 0x20;
constexpr uint32_t kXml = 0x80;
constexpr uint32_t kJsLint = 0x100;
constexpr uint32_t kWcagLevel = 0x200;
constexpr uint32_t kJsHint = 0x400;
} // namespace msggroup

// Bits of MsgClass::postFlags: the post option word the record was posted with (the engine's
// postbits), as far as this layer reads or sets it.
namespace msgpost {
constexpr uint32_t kCondition = 0x1;  // posted (the catalogues set it on their errors)
constexpr uint32_t kCssFinding = 0x2; // a finding about CSS
constexpr uint32_t kAccessibility = 0x10;
constexpr uint32_t kPriority2 = 0x40;
constexpr uint32_t kWcagA = 0x8000;
constexpr uint32_t kWcagAA = 0x10000;
constexpr uint32_t kWcagAAA = 0x20000;
constexpr uint32_t kWcagLevels = kWcagA | kWcagAA | kWcagAAA;
} // namespace msgpost

enum class TypeNameCase { Capitalised, Lower, Upper };

// "Error" ... "Message" for types 1 to 4, "Unknown" otherwise, in the given case.
const char16_t *msgTypeName(int32_t type, TypeNameCase nameCase) noexcept;

class MsgClass {
public:
    MsgClass() = default;
    MsgClass(const MsgClass &) = delete;
    MsgClass &operator=(const MsgClass &) = delete;
    ~MsgClass();

    // Copies the location when one is given, sets the numbers and the type, then the text.
    void set(const LocationRecord *where, int32_t sequenceNumber, int32_t number, int32_t msgType,
             const char16_t *message, int32_t id);
    // The same with a text built for the record: its block becomes the record's when it can, and
    // the text ends at a first 0 unit as a C text does.
    void set(const LocationRecord *where, int32_t sequenceNumber, int32_t number, int32_t msgType, StrStoreW &&message,
             int32_t id);
    // The same; a given category is set, an absent one deleted; an absent text counts as empty.
    void set(const LocationRecord *where, int32_t sequenceNumber, int32_t number, int32_t msgType,
             const StrStoreW *message, const StrStoreW *categoryName, int32_t id);
    // The same with texts; an empty category is deleted.
    void set(const LocationRecord *where, int32_t sequenceNumber, int32_t number, int32_t msgType,
             std::u16string_view message, std::u16string_view categoryName, int32_t id);
    // Selects the English text of a language block and reads the leading bracket numbers.
    void setText(std::u16string_view message);
    void setText(StrStoreW &&message);
    // A non-empty text becomes the category; an empty one deletes it.
    void setCategory(std::u16string_view name);
    void addRepeat(const MsgClass &other);
    // Appends " Message repeated N time(s) for (line:char): ..." for the repeats with a line.
    void buildRepeatText();
    // The text without its leading "[n]" and "[m]" groups.
    StrStoreW &getDisplayText(StrStoreW &output) const;
    // Index where the display text begins.
    static size_t displayTextStart(std::u16string_view text) noexcept;
    // Reads one "[AA, 1.4.3; G18]" reference from the cursor on; the cursor moves to its "]"
    // only when a technique was found.
    static void parseWcagReference(std::u16string_view text, int &cursor, StrStoreW &level, StrStoreW &criterion,
                                   StrStoreW &technique);
    // Into output, the English text of a leading "{ENGLISH: ..., ...}" block, or the text.
    static void selectLanguageText(StrStoreW &output, std::u16string_view message);

    // "accessibility", "css" or "normal".
    const char16_t *getGroupName() const noexcept;
    // The name of the first source bit set, "" when none.
    static const char16_t *getSourceName(uint32_t groupBits) noexcept;
    int32_t getType() const noexcept { return type >= 1 && type <= 4 ? type : -1; }
    bool hasSortBySequence() const noexcept { return flags & msgflag::kSortBySequence; }
    bool hasFlag(uint32_t bit) const noexcept { return flags & bit; }
    // The category text, "" when absent.
    std::u16string_view categoryText() const noexcept { return category ? category->view() : std::u16string_view(); }
    uint32_t repeatListCount() const noexcept { return repeats ? static_cast<uint32_t>(repeats->inarray) : 0; }
    void shrink();

private:
    void setFields(const LocationRecord *where, int32_t sequenceNumber, int32_t number, int32_t msgType,
                   int32_t id) noexcept;
    void readBracketNumbers();

public:
    // --- Rendering and export
    // Mode bit of renderTemplate: escape for an HTML or XML report.
    static constexpr uint32_t kMarkupMode = 0x1;
    // Empties output and fills it from a template of "%key%" placeholders; null template: empty.
    void renderTemplate(StrStoreW &output, const char16_t *templateText, uint32_t mode) const;
    // Modes of writeReportEntry.
    static constexpr int kClassicEntry = 1;
    static constexpr int kKeyValueEntry = 2;
    static constexpr int kResetReportNumbers = 3;
    // Flag of the key=value entry: also the category and the group.
    static constexpr uint32_t kEntryWithCategory = 0x1;
    // 1 on success, 0 on failure.
    int writeReportEntry(FileStoreW *lines, int mode, int width, bool withMarker, uint32_t entryFlags);
    // Fills a "message" element: its attributes and its text.
    // With a result, the element also gets the display column of its place in the result's
    // document.
    void writeXmlAttributes(QzNodeClassW &element, ResultClass *columns = nullptr) const;

    StrStoreW text;
    int32_t sequence = -1;
    int32_t bracketNumber1 = -1;
    int32_t bracketNumber2 = -1;
    int32_t msgId = -1;
    LocationRecord location;
    std::unique_ptr<StrStoreW> category;
    MsgStoreW *owner = nullptr;
    std::unique_ptr<StrStoreW> overrideOriginalText;
    std::unique_ptr<StrStoreW> subjectKey;
    int32_t type = -1;
    int32_t msgNumber = -1;
    uint32_t flags = 0;
    uint32_t group = 0;
    uint32_t postFlags = 0;
    std::unique_ptr<StrStoreW> repeatBaseText;
    std::unique_ptr<PointerArrayManagerT<LocationRecord>> repeats;
    int32_t repeatCount = 0;
};

// Appends the text as lines of at most width units, broken after the last space or tab that
// fits; 0 when width is 0 or less.
int wrapTextIntoLines(FileStoreW &lines, std::u16string_view text, int width);

} // namespace vtl
