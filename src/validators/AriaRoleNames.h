// The WAI-ARIA role names by number: a role's number is its position in the fixed list, from 1;
// 1 to 61 are the WAI-ARIA 1.0 roles, 62 to 70 those that WAI-ARIA 1.1 added.
#pragma once

#include <cstdint>
#include <string_view>

namespace vtl {

constexpr int32_t kAriaRoleCount = 70;
constexpr int32_t kFirstAria11Role = 62;

// The role's number, ignoring ASCII case; 0 for a text that is no role.
int32_t findAriaRole(std::u16string_view name) noexcept;
// The name of role n as the list spells it; empty outside 1 to kAriaRoleCount.
std::u16string_view ariaRoleName(int32_t number) noexcept;

} // namespace vtl
