// RIFF WAVE files: the format chunk (with the extra bytes that formats other
// than plain PCM carry) and the sample data, read in pieces. Files that are
// not well-formed are refused as a whole, so nothing is ever read past the
// end of a chunk or divided by a zero rate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace quillon::audio {

inline constexpr std::uint16_t kWaveFormatPcm = 1;

struct WaveFormat {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t samplesPerSecond = 0;
    std::uint32_t bytesPerSecond = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    // The bytes after the size field of a non-PCM format; empty for PCM.
    std::vector<std::uint8_t> extra;
};

class WaveReader {
public:
    // Files larger than this are refused rather than read into memory.
    static constexpr std::size_t kMaxFileBytes = 64u << 20;

    // nullopt for a missing, unreadable or malformed file.
    static std::optional<WaveReader> Open(const std::filesystem::path& file);
    // The same checks on a file's bytes.
    static std::optional<WaveReader> FromBytes(std::vector<std::uint8_t> bytes);

    const WaveFormat& Format() const { return format_; }
    // Copies up to `count` bytes of sample data to `target`; the number copied.
    std::size_t Read(std::size_t count, std::uint8_t* target);
    // Back to the first byte of the sample data.
    void Reset() { position_ = dataBegin_; }
    std::size_t BytesLeft() const { return dataEnd_ - position_; }
    std::size_t DataBytes() const { return dataEnd_ - dataBegin_; }

private:
    WaveReader() = default;
    bool Parse();
    bool ReadFormat(std::size_t begin, std::size_t size);

    std::vector<std::uint8_t> bytes_;
    WaveFormat format_;
    std::size_t dataBegin_ = 0;
    std::size_t dataEnd_ = 0;
    std::size_t position_ = 0;
};

}  // namespace quillon::audio
