// Independent readers for the generated media files. They check the layout
// the way a careful loader would and throw std::runtime_error on any fault,
// so a test reports what is wrong instead of reading past the end.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "gfx/asset_formats.h"

namespace quillon::media_test {

using Bytes = std::vector<std::uint8_t>;

std::filesystem::path DataDir();
Bytes ReadBytes(const std::filesystem::path& path);
std::string ReadText(const std::filesystem::path& path);

// Bounds-checked little- or big-endian cursor over a byte block.
class ByteReader {
public:
    explicit ByteReader(const Bytes& bytes, std::size_t begin = 0, std::size_t end = SIZE_MAX);
    std::uint8_t U8();
    std::uint16_t U16();
    std::uint32_t U32();
    std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    std::uint16_t U16Big();
    std::uint32_t U32Big();
    std::uint32_t VarLen();  // MIDI variable-length quantity
    std::string Tag();       // four characters
    void Skip(std::size_t n);
    std::size_t Pos() const { return pos_; }
    std::size_t Left() const { return end_ - pos_; }
    bool AtEnd() const { return pos_ == end_; }

private:
    void Need(std::size_t n) const;
    const Bytes& bytes_;
    std::size_t pos_, end_;
};

struct Font {
    formats::FgfHeader header{};
    std::vector<formats::FgfGlyph> glyphs;
    Bytes coverage;
    const formats::FgfGlyph& Glyph(int code) const { return glyphs.at(static_cast<std::size_t>(code - header.firstCode)); }
    Bytes GlyphCoverage(int code) const;
};
Font ParseFont(const Bytes& bytes);

struct Sprite {
    int width = 0, height = 0;
    std::vector<std::vector<bool>> opaque;  // [row][column]
};
Sprite ParseSprite(const Bytes& bytes);

struct Rgba {
    std::uint8_t r, g, b, a;
};
struct Cursor {
    int width = 0, height = 0, hotX = 0, hotY = 0;
    std::vector<Rgba> pixels;        // rows top to bottom
    std::vector<bool> keepsScreen;  // AND mask, rows top to bottom
};
Cursor ParseCursor(const Bytes& bytes);

struct Bitmap {
    int width = 0, height = 0;
    std::vector<Rgba> pixels;  // rows top to bottom
};
Bitmap ParseBmpWithAlpha(const Bytes& bytes);

struct Wave {
    int channels = 0, rate = 0, bits = 0;
    std::vector<std::int16_t> samples;  // interleaved
    double Seconds() const { return static_cast<double>(samples.size()) / channels / rate; }
};
Wave ParseWave(const Bytes& bytes);

struct Midi {
    int format = 0, tracks = 0;
    double seconds = 0;
    int noteOns = 0;
    std::map<int, int> notesPerChannel;  // channel 0..15 -> note-ons
};
Midi ParseMidi(const Bytes& bytes);

struct Avi {
    int width = 0, height = 0, declaredFrames = 0;
    double framesPerSecond = 0;
    std::vector<Bytes> frames;  // in index order, checked against the movi chunks
};
Avi ParseAvi(const Bytes& bytes);

}  // namespace quillon::media_test
