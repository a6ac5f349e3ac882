/*
 * Parses the test pictures from raw bytes without any graphics library. ReadBytes loads a whole
 * file, and ReadBmp checks the BMP headers against the file size. It then turns 24-bit, plain
 * 8-bit or RLE8 pixel data into top-row-first RGB. For 8-bit files the palette is read first, the
 * pixels become indices (PlainIndices, or DecodeRle8 calling DecodeRle8Row once per row from the
 * bottom up), and ColourIndices maps them through the palette. ReadJpegFrame walks JPEG segments
 * up to the first start-of-frame, and every failure returns nullopt with a message left in the
 * caller's error string.
 */
#include "image_reader.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace quillon::test {
namespace {

// Little-endian unsigned value of `bytes` bytes at `at`, built from the highest byte down, so
// bytes 0x36, 0x04 give 0x0436. The caller must keep at + bytes within the buffer; every header
// read in ReadBmp ends below kHeaderBytes, which is checked first.
std::uint32_t Le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

// The 14-byte file header plus the 40-byte info header, the only layout ReadBmp accepts; the
// palette starts right after it.
constexpr std::size_t kHeaderBytes = 14 + 40;
// Info-header compression code for 8-bit run-length data.
constexpr std::uint32_t kRle8 = 1;

// The palette after the headers, as RGB triples; false when it does not fit
// before the pixel data or holds more than 256 entries.
bool ReadPalette(const std::vector<std::uint8_t>& b, std::uint32_t pixelOffset, RgbImage& image) {
    // Colours-used field of the info header, where 0 means the full 256. With 256 entries of 4
    // bytes, the palette needs 54 + 1024 = 1078 bytes before the pixel offset.
    const std::uint32_t used = Le(b, 46, 4);
    const std::size_t count = used == 0 ? 256 : used;
    if (count > 256 || kHeaderBytes + count * 4 > pixelOffset) return false;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t e = kHeaderBytes + i * 4;
        // Entries are stored blue, green, red, reserved; the reserved byte is dropped and the
        // order turned into RGB.
        image.palette.insert(image.palette.end(), {b[e + 2], b[e + 1], b[e]});
    }
    return true;
}

std::size_t RowBytes(int width, std::uint32_t bits) {
    // Rows are padded up to a multiple of 4 bytes: width 601 at 8 bits takes 604 bytes, and width
    // 5 at 24 bits takes 15 rounded up to 16.
    return (static_cast<std::size_t>(width) * bits / 8 + 3) & ~std::size_t{3};
}

// Uncompressed 8-bit rows as indices, top row first.
std::vector<std::uint8_t> PlainIndices(const std::vector<std::uint8_t>& b, std::size_t offset, int width,
                                       int height) {
    const std::size_t rowBytes = RowBytes(width, 8);
    std::vector<std::uint8_t> indices;
    for (int y = 0; y < height; ++y) {
        // The file stores the bottom row first, so output row y comes from file row height - 1 -
        // y; the padding after `width` bytes is skipped.
        const auto row = b.begin() + static_cast<std::ptrdiff_t>(offset + rowBytes * (height - 1 - y));
        indices.insert(indices.end(), row, row + width);
    }
    return indices;
}

void Read24BitPixels(const std::vector<std::uint8_t>& b, std::size_t offset, RgbImage& image) {
    const std::size_t rowBytes = RowBytes(image.width, 24);
    image.rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = &b[offset + rowBytes * static_cast<std::size_t>(image.height - 1 - y)];
        for (int x = 0; x < image.width; ++x) {
            std::uint8_t* out = &image.rgb[(static_cast<std::size_t>(y) * image.width + x) * 3];
            // The file holds each pixel as blue, green, red; it is written out as red, green,
            // blue.
            out[0] = row[x * 3 + 2];
            out[1] = row[x * 3 + 1];
            out[2] = row[x * 3];
        }
    }
}

bool ColourIndices(const std::vector<std::uint8_t>& indices, RgbImage& image, std::string& error) {
    image.rgb.resize(indices.size() * 3);
    for (std::size_t i = 0; i < indices.size(); ++i) {
        // The palette holds 3 bytes per entry, so with 16 entries (48 bytes) index 16 gives entry
        // 48 and is rejected. The reported coordinates come from the flat index and the width.
        const std::size_t entry = static_cast<std::size_t>(indices[i]) * 3;
        if (entry >= image.palette.size()) {
            error = "pixel (" + std::to_string(i % image.width) + ", " + std::to_string(i / image.width) +
                    ") outside the palette";
            return false;
        }
        std::copy_n(&image.palette[entry], 3, &image.rgb[i * 3]);
    }
    return true;
}

// One RLE8 row from data[at] up to and including its end of line into `row`.
bool DecodeRle8Row(const std::vector<std::uint8_t>& data, std::size_t& at, std::uint8_t* row, int width,
                   std::string& error) {
    int x = 0;
    for (;;) {
        // Each step needs a two-byte pair. `at` never passes the data size, so this subtraction
        // cannot wrap.
        if (data.size() - at < 2) {
            error = "data ends inside a row";
            return false;
        }
        const int count = data[at];
        const std::uint8_t code = data[at + 1];
        at += 2;
        // A count of 0 starts an escape, and code 0 ends the row. Codes 1 and 2 fall through to
        // the length check below as absolute runs shorter than 3 and are errors. Larger codes are
        // absolute runs of that many literal bytes.
        if (count == 0 && code == 0) break;  // end of line
        const bool absolute = count == 0;
        const int length = absolute ? code : count;
        // Absolute runs are padded to an even byte count, so 3 pixels take 4 bytes and 4 pixels
        // take 4. Encoded runs carry their value in `code` and store nothing further.
        const std::size_t stored = absolute ? static_cast<std::size_t>(length + length % 2) : 0;
        // Rejects the escapes above, any run that would write past `width`, and an absolute run
        // whose bytes go past the data. The offset reported is that of the pair.
        if ((absolute && length < 3) || length > width - x || stored > data.size() - at) {
            error = "escape, run past the row end or cut-off absolute run at byte " + std::to_string(at - 2);
            return false;
        }
        if (absolute) {
            std::copy_n(&data[at], length, row + x);
        } else {
            std::fill_n(row + x, length, code);
        }
        at += stored;
        x += length;
    }
    // An end of line before the row is full is an error; each row must be filled exactly.
    if (x != width) {
        error = "row ends after " + std::to_string(x) + " of " + std::to_string(width) + " pixels";
        return false;
    }
    return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> DecodeRle8(const std::vector<std::uint8_t>& data, int width, int height,
                                                    std::string& error) {
    // Every cell gets overwritten, since each row must decode to exactly `width` pixels.
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(width) * height);
    std::size_t at = 0;
    // RLE8 data holds the bottom row first, so the first decoded row lands at y = height - 1.
    for (int y = height - 1; y >= 0; --y) {
        if (!DecodeRle8Row(data, at, &indices[static_cast<std::size_t>(y) * width], width, error)) {
            return std::nullopt;
        }
    }
    // After the last row exactly the two bytes 0, 1 must remain; with height 0 the data must be
    // just those two bytes.
    if (data.size() - at != 2 || data[at] != 0 || data[at + 1] != 1) {
        error = "the data does not end with a lone end of bitmap";
        return std::nullopt;
    }
    return indices;
}

std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {});
}

std::optional<RgbImage> ReadBmp(const std::string& path, std::string& error) {
    const auto bytes = ReadBytes(path);
    if (!bytes) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    const auto& b = *bytes;
    // Below 54 bytes no header field can be read, so this check guards every Le call that follows.
    if (b.size() < kHeaderBytes || b[0] != 'B' || b[1] != 'M') {
        error = "not a BMP";
        return std::nullopt;
    }
    // The fields sit at fixed offsets: pixel offset at 10, header size at 14, width at 18, height
    // at 22, planes at 26, bit count at 28, compression at 30 and image size at 34.
    const std::uint32_t offset = Le(b, 10, 4);
    const std::uint32_t headerSize = Le(b, 14, 4);
    const auto width = static_cast<std::int32_t>(Le(b, 18, 4));
    const auto height = static_cast<std::int32_t>(Le(b, 22, 4));
    const std::uint32_t bits = Le(b, 28, 2);
    const std::uint32_t compression = Le(b, 30, 4);
    const bool rle8 = bits == 8 && compression == kRle8;
    if (headerSize != 40 || Le(b, 26, 2) != 1 || (bits != 8 && bits != 24) || !(compression == 0 || rle8)) {
        error = "not an uncompressed 8- or 24-bit or an RLE8 BMP with a 40-byte header";
        return std::nullopt;
    }
    // A negative height would mean top-down rows, which these readers do not handle.
    if (width <= 0 || height <= 0) {
        error = "not a bottom-up BMP of positive size";
        return std::nullopt;
    }
    RgbImage image;
    image.width = width;
    image.height = height;
    image.bitsPerPixel = static_cast<int>(bits);
    image.runLength = rle8;
    if (bits == 8 && !ReadPalette(b, offset, image)) {
        error = "palette does not fit before the pixel data";
        return std::nullopt;
    }
    // For RLE8 the length comes from the header's image-size field; for uncompressed data it
    // follows from the padded rows, such as 604 bytes a row for width 601. The file must hold
    // exactly this much after the offset, and the size field at byte 2 must equal the file size.
    const std::size_t pixelBytes = rle8 ? Le(b, 34, 4) : RowBytes(width, bits) * static_cast<std::size_t>(height);
    if (offset < kHeaderBytes || offset > b.size() || b.size() - offset != pixelBytes || Le(b, 2, 4) != b.size()) {
        error = "pixel data or file size does not match the header";
        return std::nullopt;
    }
    if (bits == 24) {
        Read24BitPixels(b, offset, image);
        return image;
    }
    // The RLE8 bytes are copied out from the offset to the end of the file, which the check above
    // made exactly pixelBytes long.
    const auto indices = rle8 ? DecodeRle8(std::vector<std::uint8_t>(b.begin() + offset, b.end()), width, height, error)
                              : PlainIndices(b, offset, width, height);
    if (!indices || !ColourIndices(*indices, image, error)) return std::nullopt;
    return image;
}

std::optional<JpegFrame> ReadJpegFrame(const std::string& path, std::string& error) {
    const auto bytes = ReadBytes(path);
    if (!bytes) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    const auto& b = *bytes;
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) {
        error = "no JPEG start marker";
        return std::nullopt;
    }
    std::size_t at = 2;
    // Each segment is 0xFF, a marker byte and a big-endian length that counts its own two bytes
    // but not the marker, hence the step of 2 + length.
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF) {
            error = "broken segment chain";
            return std::nullopt;
        }
        const int marker = b[at + 1];
        const std::size_t length = (static_cast<std::size_t>(b[at + 2]) << 8) | b[at + 3];
        // Start-of-frame markers run from 0xC0 to 0xCF except 0xC4, 0xC8 and 0xCC, which are other
        // segment types.
        const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                                  marker != 0xCC;
        if (startOfFrame) {
            // Precision sits at byte 4, followed by height, width and the component count. A
            // segment cut short before the component count ends the search.
            if (at + 10 > b.size()) break;
            JpegFrame frame;
            frame.marker = marker;
            frame.height = (b[at + 5] << 8) | b[at + 6];
            frame.width = (b[at + 7] << 8) | b[at + 8];
            frame.components = b[at + 9];
            return frame;
        }
        // A length below 2 cannot cover its own length bytes, so the walk stops rather than land
        // inside the segment.
        if (marker == 0xDA || length < 2) break;  // scan data before any frame
        at += 2 + length;
    }
    error = "no start-of-frame segment";
    return std::nullopt;
}

}  // namespace quillon::test
