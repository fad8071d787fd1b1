// WAI-ARIA role numbers: a role's position in the fixed list of 70 names, counting from 1 (0 and
// below stand for no role). The engine's implicit roles and the role checks share them.
#pragma once

#include "core/StrStoreW.h"

#include <cstdint>
#include <string_view>

namespace vtl {

class AttNodeListClass;

// The value of the tag's first attribute of that name, trimmed of HTML white space; empty when
// the tag has none.
StrStoreW trimmedAttributeValue(const AttNodeListClass &list, std::u16string_view attribute);
// A select shows a list box, not a drop-down, when it takes several options or a size above 1.
bool showsListBox(const AttNodeListClass &list);

} // namespace vtl

namespace vtl::ariarole {

constexpr int32_t kArticle = 4;
constexpr int32_t kBanner = 5;
constexpr int32_t kButton = 6;
constexpr int32_t kCheckbox = 7;
constexpr int32_t kCombobox = 9;
constexpr int32_t kComplementary = 10;
constexpr int32_t kContentinfo = 11;
constexpr int32_t kDialog = 13;
constexpr int32_t kDocument = 15;
constexpr int32_t kForm = 16;
constexpr int32_t kGroup = 19;
constexpr int32_t kHeading = 20;
constexpr int32_t kImg = 21;
constexpr int32_t kLink = 22;
constexpr int32_t kList = 23;
constexpr int32_t kListbox = 24;
constexpr int32_t kListitem = 25;
constexpr int32_t kMain = 27;
constexpr int32_t kMath = 29;
constexpr int32_t kMenuitem = 32;
constexpr int32_t kMenuitemcheckbox = 33;
constexpr int32_t kMenuitemradio = 34;
constexpr int32_t kNavigation = 35;
constexpr int32_t kOption = 37;
constexpr int32_t kPresentation = 38;
constexpr int32_t kProgressbar = 39;
constexpr int32_t kRadio = 40;
constexpr int32_t kRegion = 42;
constexpr int32_t kRowgroup = 44;
constexpr int32_t kSearch = 46;
constexpr int32_t kSeparator = 47;
constexpr int32_t kSlider = 49;
constexpr int32_t kSpinbutton = 50;
constexpr int32_t kStatus = 51;
constexpr int32_t kTextbox = 55;
constexpr int32_t kToolbar = 57;
constexpr int32_t kCell = 62;
constexpr int32_t kNone = 63;
constexpr int32_t kSearchbox = 64;
constexpr int32_t kTable = 66;
constexpr int32_t kFigure = 69;

} // namespace vtl::ariarole
