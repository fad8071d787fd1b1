// SHA-256 (FIPS 180-4) of a byte string, for the rule language's hash built-in. Our own, so that
// no start of the library pays for loading a whole crypto library for one digest.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vtl {

std::array<uint8_t, 32> sha256(std::string_view bytes) noexcept;

} // namespace vtl
