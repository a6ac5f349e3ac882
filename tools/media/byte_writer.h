// Little-endian byte building and file output shared by the media generators.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::media {

using Bytes = std::vector<std::uint8_t>;

class ByteWriter {
public:
    void U8(std::uint8_t v) { bytes_.push_back(v); }
    void U16(std::uint16_t v);
    void U32(std::uint32_t v);
    void I16(std::int16_t v) { U16(static_cast<std::uint16_t>(v)); }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void Tag(std::string_view fourCc);  // exactly four characters
    void Append(const Bytes& more) { bytes_.insert(bytes_.end(), more.begin(), more.end()); }
    void Append(const std::uint8_t* data, std::size_t size) { bytes_.insert(bytes_.end(), data, data + size); }
    void PatchU32(std::size_t at, std::uint32_t v);
    std::size_t Size() const { return bytes_.size(); }
    const Bytes& Data() const { return bytes_; }

private:
    Bytes bytes_;
};

// RIFF chunk nesting on top of ByteWriter: BeginChunk writes the id and a size
// placeholder, EndChunk fills the size in and pads the chunk to an even length.
class RiffWriter : public ByteWriter {
public:
    void BeginChunk(std::string_view id);
    void BeginList(std::string_view listType, std::string_view formType);
    void EndChunk();

private:
    std::vector<std::size_t> open_;
};

// Writes the file or throws std::runtime_error naming it.
void WriteFile(const std::filesystem::path& path, const Bytes& bytes);
void WriteFile(const std::filesystem::path& path, std::string_view text);
std::string ReadTextFile(const std::filesystem::path& path);

}  // namespace quillon::media
