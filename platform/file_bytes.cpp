/*
 * Reads a whole file into memory, refusing it before any allocation when its size on disk is above
 * maxBytes.
 */
#include "platform/file_bytes.h"

#include <fstream>

namespace quillon::platform {

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& file, std::size_t maxBytes) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > maxBytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // A read that returns fewer bytes than the measured size fails as a whole.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace quillon::platform
