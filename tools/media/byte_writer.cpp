/*
 * Writes little-endian integers and RIFF chunks into a byte buffer, and reads and writes whole
 * files. RiffWriter writes a zero size when a chunk begins. It keeps the offset of that size on a
 * stack and patches the real length in when the chunk ends, so BeginChunk and EndChunk calls must
 * nest in pairs.
 */
#include "byte_writer.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace quillon::media {

// Low byte first: 0x1234 becomes 34 12.
void ByteWriter::U16(std::uint16_t v) {
    U8(static_cast<std::uint8_t>(v & 0xFF));
    U8(static_cast<std::uint8_t>(v >> 8));
}

void ByteWriter::U32(std::uint32_t v) {
    U16(static_cast<std::uint16_t>(v & 0xFFFF));
    U16(static_cast<std::uint16_t>(v >> 16));
}

void ByteWriter::Tag(std::string_view fourCc) {
    if (fourCc.size() != 4) throw std::logic_error("a RIFF tag has four characters");
    for (char c : fourCc) U8(static_cast<std::uint8_t>(c));
}

void ByteWriter::PatchU32(std::size_t at, std::uint32_t v) {
    // at() throws std::out_of_range if the four bytes would run past the buffer.
    for (int i = 0; i < 4; ++i) bytes_.at(at + i) = static_cast<std::uint8_t>(v >> (8 * i));
}

void RiffWriter::BeginChunk(std::string_view id) {
    Tag(id);
    // The recorded offset is that of the size field, which U32(0) reserves.
    open_.push_back(Size());
    U32(0);
}

void RiffWriter::BeginList(std::string_view listType, std::string_view formType) {
    BeginChunk(listType);
    Tag(formType);
}

void RiffWriter::EndChunk() {
    const std::size_t sizeAt = open_.back();
    open_.pop_back();
    // The size counts bytes after the size field, without the pad byte. For example, a size field
    // at 16 with 16 data bytes ends at 36, giving 36 - 16 - 4 = 16.
    PatchU32(sizeAt, static_cast<std::uint32_t>(Size() - sizeAt - 4));
    if (Size() % 2 != 0) U8(0);
}

void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Checking the stream after the write catches both a file that failed to open and a failed
    // write.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

void WriteFile(const std::filesystem::path& path, std::string_view text) {
    WriteFile(path, Bytes(text.begin(), text.end()));
}

std::string ReadTextFile(const std::filesystem::path& path) {
    // Binary mode returns the bytes unchanged, with no line-ending translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace quillon::media
