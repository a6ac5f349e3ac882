/*
 * Bounds-checked parsers for the generated font, sprite, cursor, BMP, WAVE, MIDI and AVI files,
 * used by the media tests to check layouts independently of the code that writes them. Each parser
 * reads through a ByteReader over the whole file. For nested blocks it opens a second ByteReader
 * over the same bytes with explicit begin and end offsets, so a chunk's body cannot be over-read
 * into its neighbours. Any layout fault throws std::runtime_error through Bad, so a test sees a
 * message instead of undefined reads. Offsets stored in headers are validated against the file
 * size before a sub-reader or slice is built from them.
 */
#include "media_readers.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace quillon::media_test {

namespace fmt = quillon::formats;

namespace {
// Every parse failure funnels through here; tests catch the exception via ASSERT_NO_THROW or let
// it fail the test.
[[noreturn]] void Bad(const std::string& why) { throw std::runtime_error(why); }
}  // namespace

// QUILLON_TEST_DATA_DIR is a build-time definition naming the generated data folder.
std::filesystem::path DataDir() { return QUILLON_TEST_DATA_DIR; }

// Throws rather than returning an empty vector when the file cannot be opened, so a missing file
// is never mistaken for an empty one.
Bytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Bad("cannot open " + path.string());
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ReadText(const std::filesystem::path& path) {
    const Bytes bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// end defaults to SIZE_MAX and is clipped to the buffer size, so a block that claims to run past
// the file yields Left() smaller than its declared size; callers compare the two to detect
// overruns.
ByteReader::ByteReader(const Bytes& bytes, std::size_t begin, std::size_t end)
    : bytes_(bytes), pos_(begin), end_(std::min(end, bytes.size())) {
    if (pos_ > end_) Bad("block starts past its end");
}

// Compares against the remaining count instead of computing pos_ + n, which cannot overflow for
// huge n.
void ByteReader::Need(std::size_t n) const {
    if (n > end_ - pos_) Bad("data ends early at byte " + std::to_string(pos_));
}

std::uint8_t ByteReader::U8() {
    Need(1);
    return bytes_[pos_++];
}

// The low byte is read in its own statement because the evaluation order of two U8() calls inside
// one expression is unspecified; U32, U16Big and U32Big follow the same pattern.
std::uint16_t ByteReader::U16() {
    const std::uint16_t lo = U8();
    return static_cast<std::uint16_t>(lo | (U8() << 8));
}

std::uint32_t ByteReader::U32() {
    const std::uint32_t lo = U16();
    return lo | (static_cast<std::uint32_t>(U16()) << 16);
}

std::uint16_t ByteReader::U16Big() {
    const std::uint16_t hi = U8();
    return static_cast<std::uint16_t>((hi << 8) | U8());
}

std::uint32_t ByteReader::U32Big() {
    const std::uint32_t hi = U16Big();
    return (hi << 16) | U16Big();
}

// Seven bits per byte, most significant first; a clear high bit ends the number. Example: bytes
// 0x81 0x00 give (1 << 7) | 0 = 128.
std::uint32_t ByteReader::VarLen() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        const std::uint8_t b = U8();
        value = (value << 7) | (b & 0x7F);
        if ((b & 0x80) == 0) return value;
    }
    Bad("variable-length number longer than four bytes");
}

// Reads four raw bytes as characters; no check that they are printable.
std::string ByteReader::Tag() {
    std::string tag;
    for (int i = 0; i < 4; ++i) tag += static_cast<char>(U8());
    return tag;
}

// Throws if fewer than n bytes remain; RIFF parsers rely on this to reject a missing pad byte.
void ByteReader::Skip(std::size_t n) {
    Need(n);
    pos_ += n;
}

// ---------------------------------------------------------------------------

Bytes Font::GlyphCoverage(int code) const {
    // Glyph() uses at(), so a code outside the font's range throws; the slice itself is within
    // bounds only because ParseFont checked every glyph against the coverage block.
    const fmt::FgfGlyph& g = Glyph(code);
    const auto begin = coverage.begin() + g.dataOffset;
    return Bytes(begin, begin + static_cast<std::ptrdiff_t>(g.width) * g.height);
}

// Reads the fixed header, then glyphCount fixed-size records, then takes all remaining bytes as
// the coverage block.
Font ParseFont(const Bytes& bytes) {
    ByteReader in(bytes);
    Font font;
    if (in.Tag() != std::string(fmt::kFgfMagic, 4)) Bad("not an .fgf file");
    font.header.version = in.U16();
    font.header.firstCode = in.U16();
    font.header.glyphCount = in.U16();
    font.header.lineHeight = in.U16();
    font.header.ascent = in.U16();
    font.header.defaultCode = in.U16();
    font.header.dataSize = in.U32();
    font.header.reserved = in.U32();
    if (font.header.version != fmt::kFgfVersion) Bad("unknown .fgf version");
    // Example: firstCode 32 with 224 glyphs ends at code 255, which passes; one more glyph fails.
    if (font.header.firstCode + font.header.glyphCount > 256) Bad("glyph range beyond Latin-1");
    for (int i = 0; i < font.header.glyphCount; ++i) {
        fmt::FgfGlyph g{};
        g.dataOffset = in.U32();
        g.width = in.U16();
        g.height = in.U16();
        g.bearingX = in.I16();
        g.bearingY = in.I16();
        g.advance = in.I16();
        g.reserved = in.U16();
        font.glyphs.push_back(g);
    }
    // The coverage block must be exactly what remains after the glyph table, so neither trailing
    // nor missing bytes are tolerated.
    if (in.Left() != font.header.dataSize) Bad("coverage block size differs from the header");
    font.coverage.assign(bytes.begin() + static_cast<std::ptrdiff_t>(in.Pos()), bytes.end());
    // Uses 64-bit sums so an offset near the 32-bit limit plus width times height cannot wrap past
    // the check.
    for (const fmt::FgfGlyph& g : font.glyphs)
        if (static_cast<std::uint64_t>(g.dataOffset) + std::uint64_t{g.width} * g.height > font.header.dataSize)
            Bad("glyph bitmap outside the coverage block");
    return font;
}

Sprite ParseSprite(const Bytes& bytes) {
    ByteReader in(bytes);
    if (in.Tag() != std::string(fmt::kSprMagic, 4)) Bad("not an .spr file");
    if (in.U16() != fmt::kSprVersion) Bad("unknown .spr version");
    Sprite sprite;
    sprite.width = in.U16();
    sprite.height = in.U16();
    // A 16-bit header field that is read and not kept.
    in.U16();
    // Each row is a run count, then for each run a gap from the previous run's end and a length; x
    // carries across runs. Example: runs (2, 3) then (1, 2) mark columns 2..4 and 6..7.
    for (int y = 0; y < sprite.height; ++y) {
        std::vector<bool> row(static_cast<std::size_t>(sprite.width), false);
        const int runs = in.U16();
        int x = 0;
        for (int r = 0; r < runs; ++r) {
            x += in.U16();
            const int length = in.U16();
            if (x + length > sprite.width) Bad("run reaches past the sprite's width");
            for (int i = 0; i < length; ++i, ++x) {
                // Each opaque pixel carries three bytes that are skipped; only opacity is
                // recorded.
                in.Skip(3);
                row[static_cast<std::size_t>(x)] = true;
            }
        }
        sprite.opaque.push_back(row);
    }
    // The row data must end exactly at the end of the file.
    if (!in.AtEnd()) Bad("bytes after the last row");
    return sprite;
}

namespace {

// Reads bottom-up 32-bit BGRA rows into top-to-bottom RGBA.
std::vector<Rgba> ReadBgraRows(ByteReader& in, int width, int height) {
    // The first row in the stream is the bottom one, so y counts down and each pixel is stored at
    // y * width + x in top-down order.
    std::vector<Rgba> pixels(static_cast<std::size_t>(width * height));
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x) {
            Rgba& p = pixels[static_cast<std::size_t>(y * width + x)];
            p.b = in.U8();
            p.g = in.U8();
            p.r = in.U8();
            p.a = in.U8();
        }
    return pixels;
}

}  // namespace

Cursor ParseCursor(const Bytes& bytes) {
    ByteReader in(bytes);
    // A cursor file begins with reserved 0, type 2 and an image count; the short-circuit keeps the
    // reads in order.
    if (in.U16() != 0 || in.U16() != 2) Bad("not a cursor resource");
    if (in.U16() != 1) Bad("expected one image");
    Cursor cursor;
    const int width = in.U8(), height = in.U8();  // 0 stands for 256
    cursor.width = width == 0 ? 256 : width;
    cursor.height = height == 0 ? 256 : height;
    // Skips the two one-byte fields between the size bytes and the hot spot.
    in.Skip(2);
    cursor.hotX = in.U16();
    cursor.hotY = in.U16();
    const std::uint32_t size = in.U32();
    const std::uint32_t offset = in.U32();
    // 64-bit sum so offset plus size cannot wrap; only then is a sub-reader built over the image.
    if (static_cast<std::uint64_t>(offset) + size > bytes.size()) Bad("image outside the file");
    ByteReader image(bytes, offset, offset + size);
    if (image.U32() != 40) Bad("expected a 40-byte bitmap header");
    // The stored bitmap height is twice the entry height because it covers the colour image
    // followed by the AND mask.
    if (image.I32() != cursor.width || image.I32() != 2 * cursor.height) Bad("bitmap size differs from the entry");
    // One plane, 32 bits per pixel and compression 0; anything else is refused.
    if (image.U16() != 1 || image.U16() != 32 || image.U32() != 0) Bad("expected uncompressed 32-bit pixels");
    // Skips the 20 bytes that complete the 40-byte header.
    image.Skip(20);
    cursor.pixels = ReadBgraRows(image, cursor.width, cursor.height);
    // Mask rows are padded to 32 bits. Example: width 32 gives 4 bytes; width 20 gives ((20 + 31)
    // / 32) * 4 = 4 bytes, with the trailing bits ignored by the x < width test.
    const int maskStride = ((cursor.width + 31) / 32) * 4;
    cursor.keepsScreen.assign(static_cast<std::size_t>(cursor.width * cursor.height), false);
    // The mask is bottom-up like the colours, one bit per pixel, most significant bit leftmost; a
    // set bit means the screen shows through.
    for (int y = cursor.height - 1; y >= 0; --y) {
        for (int byte = 0; byte < maskStride; ++byte) {
            const std::uint8_t bits = image.U8();
            for (int bit = 0; bit < 8; ++bit) {
                const int x = byte * 8 + bit;
                if (x < cursor.width)
                    cursor.keepsScreen[static_cast<std::size_t>(y * cursor.width + x)] = (bits >> (7 - bit)) & 1;
            }
        }
    }
    // The image block must end exactly after the mask, so the declared size must be exact.
    if (!image.AtEnd()) Bad("bytes after the AND mask");
    return cursor;
}

Bitmap ParseBmpWithAlpha(const Bytes& bytes) {
    ByteReader in(bytes);
    if (in.U8() != 'B' || in.U8() != 'M') Bad("not a BMP file");
    // The size field must equal the real file length, not merely bound it.
    if (in.U32() != bytes.size()) Bad("file size field is wrong");
    // Skips the two reserved words before the pixel offset.
    in.Skip(4);
    const std::uint32_t pixelOffset = in.U32();
    const std::uint32_t headerSize = in.U32();
    // Headers of at least 108 bytes carry the colour and alpha masks; larger headers are accepted
    // because pixels are read from pixelOffset.
    if (headerSize < 108) Bad("expected a header with bit masks and alpha");
    Bitmap bitmap;
    bitmap.width = in.I32();
    bitmap.height = in.I32();
    // A negative height would mean top-down rows, which ReadBgraRows does not handle, so only
    // positive sizes pass.
    if (bitmap.width <= 0 || bitmap.height <= 0) Bad("expected a bottom-up bitmap");
    if (in.U16() != 1 || in.U16() != 32 || in.U32() != 3) Bad("expected 32-bit bit fields");
    // Skips the 20 bytes that finish the 40-byte core header, reaching the four masks.
    in.Skip(20);
    // Compression 3 with these masks means each pixel is stored as B, G, R, A bytes, which is what
    // ReadBgraRows expects.
    if (in.U32() != 0x00FF0000 || in.U32() != 0x0000FF00 || in.U32() != 0x000000FF || in.U32() != 0xFF000000)
        Bad("unexpected colour masks");
    // The pixel reader runs to the end of the file; 32-bit rows need no padding, so the pixels
    // must fill the rest exactly.
    ByteReader pixels(bytes, pixelOffset);
    bitmap.pixels = ReadBgraRows(pixels, bitmap.width, bitmap.height);
    if (!pixels.AtEnd()) Bad("bytes after the pixels");
    return bitmap;
}

// Walks the RIFF chunks after the WAVE form type; only PCM 16-bit audio is accepted, and unknown
// chunks are skipped.
Wave ParseWave(const Bytes& bytes) {
    ByteReader in(bytes);
    if (in.Tag() != "RIFF") Bad("not a RIFF file");
    const std::uint32_t riffSize = in.U32();
    // The RIFF size counts everything after its own 8-byte header.
    if (riffSize + 8 != bytes.size()) Bad("RIFF size differs from the file size");
    if (in.Tag() != "WAVE") Bad("not a WAVE file");
    Wave wave;
    bool haveFormat = false, haveData = false;
    while (!in.AtEnd()) {
        const std::string id = in.Tag();
        const std::uint32_t size = in.U32();
        // Because the sub-reader is clipped to the file, Left() falls short of size when the chunk
        // overruns.
        ByteReader chunk(bytes, in.Pos(), in.Pos() + size);
        if (chunk.Left() != size) Bad("chunk " + id + " runs past the file");
        if (id == "fmt ") {
            if (size < 16) Bad("fmt chunk shorter than 16 bytes");
            if (chunk.U16() != 1) Bad("not PCM");
            wave.channels = chunk.U16();
            wave.rate = static_cast<int>(chunk.U32());
            const std::uint32_t byteRate = chunk.U32();
            const int blockAlign = chunk.U16();
            wave.bits = chunk.U16();
            // Example: 2 channels of 16 bits need blockAlign 4, and at 22050 Hz byteRate 88200.
            if (wave.channels == 0 || wave.rate == 0 || blockAlign != wave.channels * wave.bits / 8 ||
                byteRate != static_cast<std::uint32_t>(wave.rate * blockAlign))
                Bad("inconsistent wave format");
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat || wave.bits != 16) Bad("data before a 16-bit format");
            // Each sample frame is 2 bytes per channel, so stereo data must be a multiple of 4
            // bytes.
            if (size % static_cast<std::uint32_t>(2 * wave.channels) != 0) Bad("data is not whole sample frames");
            while (!chunk.AtEnd()) wave.samples.push_back(chunk.I16());
            haveData = true;
        }
        // Odd-sized chunks are followed by one pad byte; Skip throws if it is absent.
        in.Skip(size + (size & 1));
    }
    if (!haveData) Bad("no data chunk");
    return wave;
}

namespace {

// Walks one track's events; records tempo changes and note-ons.
void ReadTrack(ByteReader& track, Midi& midi, std::vector<std::pair<std::uint64_t, std::uint32_t>>& tempos,
               std::uint64_t& lastTick) {
    // tick is the absolute time of the current event, summed from the delta times.
    std::uint64_t tick = 0;
    // Running status persists between channel events; 0 means no status byte has been seen yet.
    std::uint8_t status = 0;
    bool ended = false;
    while (!track.AtEnd()) {
        // Any event after end-of-track, even padding, fails the file.
        if (ended) Bad("events after the end of a track");
        tick += track.VarLen();
        std::uint8_t first = track.U8();
        if (first == 0xFF) {
            const std::uint8_t type = track.U8();
            const std::uint32_t length = track.VarLen();
            // A tempo payload is three big-endian bytes of microseconds per beat, kept with its
            // absolute tick.
            if (type == 0x51) {
                if (length != 3) Bad("tempo event of wrong length");
                const std::uint32_t hi = track.U8();
                tempos.emplace_back(tick, (hi << 16) | track.U16Big());
            } else {
                track.Skip(length);
            }
            // Reset on every meta event; it stays true only when the track's last meta event is
            // end-of-track.
            ended = type == 0x2F;
            continue;
        }
        // System exclusive events carry a variable-length size and are skipped whole.
        if (first == 0xF0 || first == 0xF7) {
            track.Skip(track.VarLen());
            continue;
        }
        // A byte with the high bit is a new status, so the first data byte follows; otherwise the
        // byte just read is already data under the previous status.
        if (first & 0x80) {
            status = first;
            first = track.U8();
        } else if (status == 0) {
            Bad("running status without a status byte");
        }
        const int kind = status & 0xF0;
        // Program change and channel pressure carry one data byte; all other channel messages
        // carry two.
        if (kind != 0xC0 && kind != 0xD0) {
            const std::uint8_t second = track.U8();
            // A note-on with velocity 0 acts as a note-off, so it is not counted; the low nibble
            // of the status is the channel.
            if (kind == 0x90 && second > 0) {
                ++midi.noteOns;
                ++midi.notesPerChannel[status & 0x0F];
            }
        }
        if (first & 0x80) Bad("data byte with the high bit set");
    }
    if (!ended) Bad("track without an end-of-track event");
    // The piece lasts as long as its longest track.
    lastTick = std::max(lastTick, tick);
}

}  // namespace

// Reads the header, each track in turn, then converts the latest tick to seconds using every tempo
// change from every track.
Midi ParseMidi(const Bytes& bytes) {
    ByteReader in(bytes);
    if (in.Tag() != "MThd" || in.U32Big() != 6) Bad("not a standard MIDI file");
    Midi midi;
    midi.format = in.U16Big();
    midi.tracks = in.U16Big();
    const std::uint16_t division = in.U16Big();
    // Format 2 is refused, as is a division with the top bit set, which means SMPTE timing instead
    // of ticks per beat.
    if (midi.format > 1 || midi.tracks == 0 || division == 0 || (division & 0x8000)) Bad("unsupported MIDI header");
    std::vector<std::pair<std::uint64_t, std::uint32_t>> tempos;
    std::uint64_t lastTick = 0;
    for (int t = 0; t < midi.tracks; ++t) {
        if (in.Tag() != "MTrk") Bad("missing track chunk");
        const std::uint32_t length = in.U32Big();
        ByteReader track(bytes, in.Pos(), in.Pos() + length);
        if (track.Left() != length) Bad("track runs past the file");
        ReadTrack(track, midi, tempos, lastTick);
        in.Skip(length);
    }
    if (!in.AtEnd()) Bad("bytes after the last track");
    // Merges tempo changes from all tracks by tick; the stable sort keeps file order among changes
    // at the same tick.
    std::stable_sort(tempos.begin(), tempos.end(), [](auto& a, auto& b) { return a.first < b.first; });
    double seconds = 0;
    std::uint64_t at = 0;
    // Until the first tempo event, the standard default of 500000 microseconds per beat applies.
    std::uint32_t microsPerBeat = 500000;
    for (const auto& [tick, tempo] : tempos) {
        // Tempo changes after the last event do not change the length.
        if (tick > lastTick) break;
        seconds += static_cast<double>(tick - at) * microsPerBeat / 1e6 / division;
        at = tick;
        microsPerBeat = tempo;
    }
    // Example: division 480 at the default tempo, with the last event at tick 960, gives 960 *
    // 500000 / 1e6 / 480 = 1 second.
    midi.seconds = seconds + static_cast<double>(lastTick - at) * microsPerBeat / 1e6 / division;
    return midi;
}

// Collects header fields and frame positions while recursing through the chunk tree, then requires
// the idx1 index to list exactly the frames found in the movi list.
Avi ParseAvi(const Bytes& bytes) {
    ByteReader in(bytes);
    if (in.Tag() != "RIFF") Bad("not a RIFF file");
    if (in.U32() + 8 != bytes.size()) Bad("RIFF size differs from the file size");
    if (in.Tag() != "AVI ") Bad("not an AVI file");
    Avi avi;
    std::size_t moviTag = 0;
    bool haveMovi = false;
    std::vector<std::pair<std::size_t, std::size_t>> moviFrames;  // data offset, size
    std::vector<std::pair<std::size_t, std::size_t>> indexed;
    // Walks a block of chunks; descends into LIST hdrl, strl and movi.
    auto walk = [&](auto& self, std::size_t begin, std::size_t end) -> void {
        // Recurses into every LIST, whatever its type, and ignores chunk IDs it does not know.
        ByteReader block(bytes, begin, end);
        while (!block.AtEnd()) {
            const std::string id = block.Tag();
            const std::uint32_t size = block.U32();
            ByteReader body(bytes, block.Pos(), block.Pos() + size);
            // A chunk must fit both the file and the enclosing list.
            if (body.Left() != size || block.Pos() + size > end) Bad("chunk " + id + " runs past its list");
            if (id == "LIST") {
                const std::string type = body.Tag();
                if (type == "movi") {
                    // Records where the movi type tag sits; idx1 offsets are measured from that
                    // position.
                    moviTag = body.Pos() - 4;
                    haveMovi = true;
                }
                self(self, body.Pos(), body.Pos() + body.Left());
            } else if (id == "avih") {
                const std::uint32_t micros = body.U32();
                body.Skip(12);
                avi.declaredFrames = static_cast<int>(body.U32());
                body.Skip(12);
                avi.width = static_cast<int>(body.U32());
                avi.height = static_cast<int>(body.U32());
                // Checked after the other fields are read, so a short avih chunk throws as data
                // ending early first.
                if (micros == 0) Bad("zero frame time");
            } else if (id == "strh") {
                // Every stream header must name a video stream with MJPG frames.
                if (body.Tag() != "vids" || body.Tag() != "MJPG") Bad("expected one MJPG video stream");
                body.Skip(12);
                const std::uint32_t scale = body.U32();
                const std::uint32_t rate = body.U32();
                if (scale == 0) Bad("zero time scale");
                // Example: rate 30 and scale 1 give 30 frames per second.
                avi.framesPerSecond = static_cast<double>(rate) / scale;
            } else if (id == "00dc") {
                // Stores the data position after the 8-byte chunk header, and the data size.
                moviFrames.emplace_back(body.Pos(), size);
            } else if (id == "idx1") {
                if (!haveMovi) Bad("index before the movi list");
                while (!body.AtEnd()) {
                    // Each 16-byte entry holds an ID, flags that are read and ignored, an offset
                    // and a size.
                    if (body.Tag() != "00dc") Bad("index entry for another stream");
                    body.U32();
                    const std::uint32_t offset = body.U32();
                    const std::uint32_t frameSize = body.U32();
                    // Adds 8 to skip the indexed chunk's own ID and size. Example: movi tag at
                    // 1000 and offset 4 put the chunk header at 1004 and its data at 1012.
                    indexed.emplace_back(moviTag + offset + 8, frameSize);
                }
            }
            // Odd chunk sizes are followed by one pad byte, as in WAVE.
            block.Skip(size + (size & 1));
        }
    };
    // Starts after the 12-byte RIFF header and walks to the end of the file.
    walk(walk, in.Pos(), bytes.size());
    // Pairs must match in both position and order, so the index cannot skip, repeat or reorder a
    // frame.
    if (indexed != moviFrames) Bad("the index does not match the frames in the movi list");
    for (const auto& [offset, size] : indexed)
        avi.frames.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                                bytes.begin() + static_cast<std::ptrdiff_t>(offset + size));
    return avi;
}

}  // namespace quillon::media_test
