// The engine's state of one document, and the event hook slots it holds. The engine and its parts
// share it; every job starts from a fresh one.
#pragma once

#include "core/IntStoreW.h"
#include "core/PointerArrayManagerT.h"
#include "core/StrStoreEx.h"
#include "core/StrStoreW.h"
#include "core/StringArrayStore.h"
#include "engine/base/LinkRecords.h"
#include "engine/base/LinkTargetIndex.h"
#include "language/ArrayTextIndex.h"

#include <array>
#include <cstdint>
#include <memory>

namespace vtl {

class QzNodeClassW;

// One event hook: its name and its index in the user functions (-2 not looked up, -1 absent).
struct EventHookSlot {
    const char16_t *name;
    int32_t index = -2;
};

// The engine's state of one document that each job starts afresh: Initialize assigns a new one,
// so a member added here cannot be left over from an earlier job.
struct ValEngineDocumentState {
    bool inRawText = false;
    IntStoreW startTagWorkIds;
    IntStoreW elementWorkIds;
    IntStoreW elementWorkResults;
    // Where the last markup opened (the tokenizer's token says), or where a check placed its
    // findings.
    LocationRecord tokenLocation;
    LocationRecord messageLocation;
    // The first text directly in the head of an HTML5 page; reported when an end tag or "<body>"
    // closes that head, since text ends a head whose end tag is left out.
    LocationRecord headTextLocation;
    StrStoreW slashSpaceWarningText;
    QzNodeClassW *lastClosedElement = nullptr;
    QzNodeClassW *walkNode = nullptr;
    StrStoreW currentAttName;
    int32_t docKind = -1;
    IntStoreW tagWorkStack;
    int32_t currentAttIndex = -1;
    int32_t checkNumber = 0;
    LinksTableClass linksTable;
    // runProgram 32's in-page link targets.
    LinkTargetIndex linkTargets;
    // runProgram 80's ids of "idattusedarray", folded to lower case.
    LinkTargetIndex usedIdIndex;
    // The tag names of the link-check pass; null until its program names them.
    std::unique_ptr<StringArrayStore> linkCheckTags;
    std::array<std::unique_ptr<LocationRecord>, 4> extraLocations;
    int32_t serverSidePlaceholderCount = 0;
    int32_t httpsState = -1;
    StrStoreW docTypeText;
    int32_t eventContext = 0;
    uint32_t messageHookGuard = 0;
    bool firstStartTagPending = true;
    int32_t impliedEndTagCount = 0;
    int32_t impliedFromStartTagCount = 0;
    int32_t impliedFromEndTagCount = 0;
    EventHookSlot hookStartTagCantUseHere{u"onStartTagCantUseHere"};
    EventHookSlot hookText{u"onTextHTML"};
    EventHookSlot hookComment{u"onCommentHTML"};
    EventHookSlot hookCommentVtl{u"onCommentHTML_VTL"};
    EventHookSlot hookCdata{u"onCDATA_HTML"};
    EventHookSlot hookXmlPi{u"onXMLPI_HTML"};
    EventHookSlot hookAttributeIgnoreColon{u"onAttributeIgnore_Colon"};
    bool xmlOptionsApplied = false;
    bool xmlMode = false;
    std::unique_ptr<PointerArrayManagerT<StringArrayStore>> spellIgnoreLists;
    // The table positions of the items accepted for the current start tag.
    IntStoreW acceptedTagPositions;
    // Tag items whose message-when-used program has run in this document.
    IntStoreW oncePerDocumentTagIds;
    // The number of the numbered check that the empty-element shorthand message belongs to;
    // -1 none.
    int32_t xhtmlMessageNumber = -1;
    // The accesskey values used so far, upper-cased: 1 to 255 here (1 = used); other keys in the
    // array variable the index mirrors. The link texts already recorded, by text.
    std::array<uint8_t, 256> accessKeysUsed{};
    ArrayTextIndex accessKeysUsedAbove255{false};
    ArrayTextIndex linkTextsRecorded{true};
};

} // namespace vtl
