// Reader for Windows cursor files (.cur): an icon directory whose entries
// carry a hot spot, each image a bottom-up device-independent bitmap of 1, 4,
// 8, 24 or 32 bits per pixel followed by a 1-bit transparency mask. Every
// size and offset is checked against the file before pixels are read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quillon::platform {

struct CursorImage {
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    std::vector<std::uint32_t> argb;  // top row first, 0xAARRGGBB
};

// The largest image of the file; nullopt with the reason when the data is
// not a cursor or is damaged.
std::optional<CursorImage> ParseCursor(std::span<const std::uint8_t> bytes, std::string& error);
std::optional<CursorImage> ReadCursorFile(const std::filesystem::path& file, std::string& error);

}  // namespace quillon::platform
