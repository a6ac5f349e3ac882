/*
 * Reads Windows cursor files into top-down ARGB images. ReadCursorFile loads the bytes under a
 * size cap. ParseCursor checks the directory, keeps the entry with the largest area and hands it
 * to ImageDecoder, which checks the bitmap header and layout before converting pixels. All reads
 * go through Reader, whose accessors assume the range was already checked with Has.
 */
#include "platform/cursor_file.h"

#include <fstream>
#include <iterator>

namespace quillon::platform {
namespace {

constexpr std::size_t kDirectorySize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::uint16_t kCursorType = 2;
constexpr int kMaxSide = 256;
constexpr std::uintmax_t kMaxFileSize = 1u << 20;

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    // Written as size <= size - offset, after offset has been checked, so offset + size is never
    // formed and cannot overflow.
    bool Has(std::size_t offset, std::size_t size) const {
        return offset <= bytes_.size() && size <= bytes_.size() - offset;
    }
    std::uint8_t U8(std::size_t at) const { return bytes_[at]; }
    // Little-endian: the bytes 0x34 0x12 give 0x1234.
    std::uint16_t U16(std::size_t at) const {
        return static_cast<std::uint16_t>(bytes_[at] | (bytes_[at + 1] << 8));
    }
    std::uint32_t U32(std::size_t at) const {
        return static_cast<std::uint32_t>(U16(at)) | (static_cast<std::uint32_t>(U16(at + 2)) << 16);
    }
    std::int32_t I32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }

private:
    std::span<const std::uint8_t> bytes_;
};

// One directory entry; a stored side of 0 means 256.
struct Entry {
    int width;
    int height;
    int hotX;
    int hotY;
    std::uint32_t size;
    std::uint32_t offset;
};

// Rows are padded to whole 4-byte words: width 5 at 24 bits needs 15 bytes and is stored as 16,
// while width 32 at 1 bit needs exactly 4.
std::size_t RowBytes(int width, int bitsPerPixel) {
    return ((static_cast<std::size_t>(width) * static_cast<std::size_t>(bitsPerPixel) + 31) / 32) * 4;
}

// Decodes one entry's bitmap; an empty optional means it is damaged or of a
// kind we do not read (compressed, PNG inside).
class ImageDecoder {
public:
    ImageDecoder(const Reader& file, const Entry& entry, std::string& error)
        : file_(file), entry_(entry), error_(error) {}

    // The bitmap header stores twice the height because the colour rows are followed by the same
    // number of 1-bit mask rows. From the header on, the order is header, palette (for depths up
    // to 8), colour rows, then mask rows. The end of the mask must lie inside both the entry and
    // the file, which covers every later read.
    std::optional<CursorImage> Decode() {
        const std::size_t at = entry_.offset;
        if (!file_.Has(at, entry_.size) || !file_.Has(at, kInfoHeaderSize)) return Fail("image lies outside the file");
        const std::uint32_t headerSize = file_.U32(at);
        if (headerSize == 0x474E5089u) return Fail("PNG images inside cursors are not supported");
        if (headerSize < kInfoHeaderSize || headerSize > entry_.size) return Fail("bad bitmap header size");
        const int width = file_.I32(at + 4);
        const int doubledHeight = file_.I32(at + 8);
        bits_ = file_.U16(at + 14);
        if (file_.U16(at + 12) != 1 || file_.U32(at + 16) != 0) return Fail("compressed or multi-plane bitmap");
        if (width != entry_.width || doubledHeight != entry_.height * 2) return Fail("bitmap size differs from its entry");
        if (bits_ != 1 && bits_ != 4 && bits_ != 8 && bits_ != 24 && bits_ != 32) return Fail("unsupported colour depth");

        std::size_t cursor = at + headerSize;
        if (bits_ <= 8) {
            // A stored count of 0 means the full 2^bits entries, and a larger count is refused.
            const std::uint32_t declared = file_.U32(at + 32);
            const std::uint32_t full = 1u << bits_;
            paletteSize_ = declared == 0 ? full : declared;
            if (paletteSize_ > full) return Fail("palette larger than the depth allows");
            palette_ = cursor;
            // Each palette entry takes 4 bytes.
            cursor += paletteSize_ * 4;
        }
        colour_ = cursor;
        colourRow_ = RowBytes(width, bits_);
        mask_ = colour_ + colourRow_ * static_cast<std::size_t>(entry_.height);
        maskRow_ = RowBytes(width, 1);
        const std::size_t end = mask_ + maskRow_ * static_cast<std::size_t>(entry_.height);
        if (end > at + entry_.size || !file_.Has(at, end - at)) return Fail("bitmap runs past its data");
        return Pixels();
    }

private:
    std::optional<CursorImage> Fail(const char* why) {
        error_ = why;
        return std::nullopt;
    }

    std::optional<CursorImage> Pixels() {
        CursorImage image{entry_.width, entry_.height, entry_.hotX, entry_.hotY, {}};
        image.argb.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
        // A 32-bit image whose alpha bytes are all zero is treated as having no alpha, like the
        // lower depths, and its mask decides transparency.
        const bool alphaChannel = bits_ == 32 && HasAlpha();
        for (int y = 0; y < image.height; ++y) {
            const std::size_t row = static_cast<std::size_t>(image.height - 1 - y);  // rows are stored bottom-up
            for (int x = 0; x < image.width; ++x) {
                std::uint32_t pixel = Colour(row, x);
                // A set mask bit makes the pixel transparent (alpha 0) and a clear bit makes it
                // opaque; the colour bits are kept either way.
                if (!alphaChannel) pixel = (pixel & 0xFFFFFFu) | (Masked(row, x) ? 0u : 0xFF000000u);
                image.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                           static_cast<std::size_t>(x)] = pixel;
            }
        }
        return image;
    }

    bool HasAlpha() const {
        for (int y = 0; y < entry_.height; ++y) {
            for (int x = 0; x < entry_.width; ++x) {
                if (file_.U8(colour_ + static_cast<std::size_t>(y) * colourRow_ + static_cast<std::size_t>(x) * 4 + 3))
                    return true;
            }
        }
        return false;
    }

    // Mask bits run most significant first: x 0 is bit 7 of the row's first byte, and x 9 is bit 6
    // of the second.
    bool Masked(std::size_t row, int x) const {
        const std::uint8_t byte = file_.U8(mask_ + row * maskRow_ + static_cast<std::size_t>(x / 8));
        return (byte >> (7 - x % 8)) & 1;
    }

    // 0xAARRGGBB; alpha as stored for 32 bits, else 0.
    std::uint32_t Colour(std::size_t row, int x) const {
        const std::size_t rowStart = colour_ + row * colourRow_;
        const auto ux = static_cast<std::size_t>(x);
        switch (bits_) {
            case 32: return file_.U32(rowStart + ux * 4);
            case 24: return file_.U32(rowStart + ux * 3) & 0xFFFFFFu;
            default: {
                // Pixels under 8 bits are packed from the high end. At 4 bits, x 2 has bitOffset 8
                // and shift 4, the high nibble of byte 1; x 3 has shift 0, the low nibble.
                const std::size_t bitOffset = ux * bits_;
                const std::uint8_t byte = file_.U8(rowStart + bitOffset / 8);
                const int shift = 8 - bits_ - static_cast<int>(bitOffset % 8);
                const std::uint32_t index = (byte >> shift) & ((1u << bits_) - 1);
                // An index past the palette gives colour 0, and its alpha comes from the mask as
                // for any other pixel.
                if (index >= paletteSize_) return 0;
                // The palette entry is read with its fourth byte dropped, leaving 0xRRGGBB.
                return file_.U32(palette_ + index * 4) & 0xFFFFFFu;
            }
        }
    }

    const Reader& file_;
    const Entry& entry_;
    std::string& error_;
    int bits_ = 0;
    std::uint32_t paletteSize_ = 0;
    std::size_t palette_ = 0;
    std::size_t colour_ = 0;
    std::size_t colourRow_ = 0;
    std::size_t mask_ = 0;
    std::size_t maskRow_ = 0;
};

}  // namespace

std::optional<CursorImage> ParseCursor(std::span<const std::uint8_t> bytes, std::string& error) {
    const Reader file(bytes);
    // The directory starts with a reserved 0 and then type 2 for cursors; any other type is
    // refused, icons included.
    if (!file.Has(0, kDirectorySize) || file.U16(0) != 0 || file.U16(2) != kCursorType) {
        error = "not a cursor file";
        return std::nullopt;
    }
    const int count = file.U16(4);
    if (count == 0 || !file.Has(kDirectorySize, kEntrySize * static_cast<std::size_t>(count))) {
        error = "cursor directory is empty or cut short";
        return std::nullopt;
    }
    std::optional<Entry> best;
    for (int i = 0; i < count; ++i) {
        const std::size_t at = kDirectorySize + kEntrySize * static_cast<std::size_t>(i);
        const Entry entry{file.U8(at) == 0 ? kMaxSide : file.U8(at), file.U8(at + 1) == 0 ? kMaxSide : file.U8(at + 1),
                          file.U16(at + 4), file.U16(at + 6), file.U32(at + 8), file.U32(at + 12)};
        // The largest width × height wins, and on a tie the earlier entry stays. count is at least
        // 1 here, so best is always set after the loop.
        if (!best || entry.width * entry.height > best->width * best->height) best = entry;
    }
    // The hot spot fields are read unsigned, so only the upper bounds need checking.
    if (best->hotX >= best->width || best->hotY >= best->height) {
        error = "hot spot lies outside the cursor";
        return std::nullopt;
    }
    // The decoder holds references to file, the entry and error, so it is created and used within
    // this one expression.
    return ImageDecoder(file, *best, error).Decode();
}

std::optional<CursorImage> ReadCursorFile(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    // The size is checked before reading, so an oversized file is never loaded; if the size cannot
    // be read, the system's message is reported.
    if (ec || size > kMaxFileSize) {
        error = file.string() + (ec ? ": " + ec.message() : ": too large for a cursor");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto image = ParseCursor(bytes, error);
    // Parse errors are prefixed with the path. A file that cannot be opened yields no bytes, and
    // ParseCursor reports it as not a cursor file.
    if (!image) error = file.string() + ": " + error;
    return image;
}

}  // namespace quillon::platform
