// Reading a small data file whole, with a cap on its size so that a damaged
// or wrong file cannot make the program allocate without bound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace quillon::platform {

// The bytes of `file`; nullopt when it is missing, unreadable or larger
// than `maxBytes`.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace quillon::platform
