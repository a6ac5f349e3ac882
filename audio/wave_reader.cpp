/*
 * Parses a RIFF WAVE file held wholly in memory, then serves its sample data as a byte stream.
 * Open reads the file and passes the bytes to FromBytes. FromBytes runs Parse to find the first
 * format and data chunks, and ReadFormat to decode the format. Only then is the read position set
 * to the start of the data, from which Read copies and advances.
 */
#include "audio/wave_reader.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/file_bytes.h"

namespace quillon::audio {
namespace {

constexpr std::size_t kChunkHeader = 8;
constexpr std::size_t kRiffHeader = 12;
constexpr std::size_t kPlainFormatBytes = 16;
// The plain format and the two-byte size of the extra bytes.
constexpr std::size_t kExtendedFormatBytes = 18;

std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    // Little-endian: the bytes 0x34 0x12 give 0x1234.
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(U16(b, at)) | (static_cast<std::uint32_t>(U16(b, at + 2)) << 16);
}

bool HasTag(const std::vector<std::uint8_t>& b, std::size_t at, std::string_view tag) {
    // Compares exactly four bytes; the callers check that they exist.
    return std::memcmp(b.data() + at, tag.data(), 4) == 0;
}

}  // namespace

std::optional<WaveReader> WaveReader::Open(const std::filesystem::path& file) {
    std::optional<std::vector<std::uint8_t>> bytes = platform::ReadFileBytes(file, kMaxFileBytes);
    if (!bytes) return std::nullopt;
    return FromBytes(std::move(*bytes));
}

std::optional<WaveReader> WaveReader::FromBytes(std::vector<std::uint8_t> bytes) {
    WaveReader reader;
    reader.bytes_ = std::move(bytes);
    if (!reader.Parse()) return std::nullopt;
    reader.Reset();
    return reader;
}

// Walks the chunks of the RIFF form. Every chunk must lie inside the form,
// and the form inside the file: a truncated file is refused.
bool WaveReader::Parse() {
    const std::size_t fileSize = bytes_.size();
    if (fileSize < kRiffHeader || !HasTag(bytes_, 0, "RIFF") || !HasTag(bytes_, 8, "WAVE")) return false;
    // The RIFF size counts from after its own eight-byte header, so a size of 36 ends the form at
    // byte 44. The 64-bit sum cannot wrap.
    const std::uint64_t formEnd = std::uint64_t{U32(bytes_, 4)} + kChunkHeader;
    if (formEnd > fileSize) return false;
    bool haveFormat = false;
    bool haveData = false;
    std::size_t at = kRiffHeader;
    // A chunk header needs eight bytes, so trailing bytes too short for one end the walk.
    while (at + kChunkHeader <= formEnd) {
        const std::size_t body = at + kChunkHeader;
        const std::uint32_t size = U32(bytes_, at + 4);
        if (body + std::uint64_t{size} > formEnd) return false;
        // Only the first format chunk and the first data chunk are used; repeats and unknown
        // chunks are skipped.
        if (!haveFormat && HasTag(bytes_, at, "fmt ")) {
            if (!ReadFormat(body, size)) return false;
            haveFormat = true;
        } else if (!haveData && HasTag(bytes_, at, "data")) {
            dataBegin_ = body;
            dataEnd_ = body + size;
            haveData = true;
        }
        // Chunks start on even offsets.
        at = body + size + (size & 1u);
    }
    return haveFormat && haveData;
}

bool WaveReader::ReadFormat(std::size_t begin, std::size_t size) {
    if (size < kPlainFormatBytes) return false;
    format_.tag = U16(bytes_, begin);
    format_.channels = U16(bytes_, begin + 2);
    format_.samplesPerSecond = U32(bytes_, begin + 4);
    format_.bytesPerSecond = U32(bytes_, begin + 8);
    format_.blockAlign = U16(bytes_, begin + 12);
    format_.bitsPerSample = U16(bytes_, begin + 14);
    // Zero channels, rate or block size are refused, which keeps DecodeEffect's divisions by
    // blockAlign and rate defined.
    if (format_.channels == 0 || format_.samplesPerSecond == 0 || format_.blockAlign == 0) return false;
    // PCM returns here, so its extra stays empty.
    if (format_.tag == kWaveFormatPcm) return true;
    // Other formats carry the size of their extra bytes, then the bytes.
    if (size < kExtendedFormatBytes) return false;
    const std::size_t extraSize = U16(bytes_, begin + kPlainFormatBytes);
    // The extra bytes must fit in the chunk: an extra size of 10 needs a chunk of at least 28
    // bytes.
    if (kExtendedFormatBytes + extraSize > size) return false;
    const auto extra = bytes_.begin() + static_cast<std::ptrdiff_t>(begin + kExtendedFormatBytes);
    format_.extra.assign(extra, extra + static_cast<std::ptrdiff_t>(extraSize));
    return true;
}

std::size_t WaveReader::Read(std::size_t count, std::uint8_t* target) {
    // Clamped to what remains, so a read at the end copies nothing and returns 0.
    const std::size_t copied = std::min(count, BytesLeft());
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(position_), copied, target);
    position_ += copied;
    return copied;
}

}  // namespace quillon::audio
