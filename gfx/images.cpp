// Image files: BMP and JPEG into a buffer, ".spr" pixel-run sprites, PNG out.
// Every reader decodes into a temporary picture first, so a file that turns
// out damaged halfway leaves the buffer as it was.
#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <fstream>

#include <jpeglib.h>
#include <png.h>

#include "gfx/context.h"

namespace gfx_internal {

// Opens at the end so that tellg gives the file size. A file larger than maxBytes is refused
// before anything is allocated, so one call never reads more than the caller's limit. The whole
// file lands in out in a single read.
bool ReadFile(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<std::uint64_t>(size) > maxBytes) return false;
    out.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(reinterpret_cast<char*>(out.data()), size));
}

}  // namespace gfx_internal

using namespace gfx_internal;

namespace {

// Largest BMP or JPEG file read: 256 MiB. Anything larger fails in ReadFile before decoding
// starts.
constexpr std::size_t kMaxImageFileBytes = 256u << 20;

// ---------------------------------------------------------------------------
// BMP
// ---------------------------------------------------------------------------
struct BmpLayout {
    // width and height are always positive here. The sign of the file's height only sets topDown.
    int width = 0, height = 0, bitsPerPixel = 0;
    bool topDown = false, runLength = false;
    // stride is one stored row in bytes, rounded up to a multiple of 4. pixelOffset is where the
    // pixel data starts, counted from the start of the file.
    std::size_t pixelOffset = 0, stride = 0;
    std::vector<Pixel> palette;  // 8-bit files only
};

constexpr std::size_t kBmpFileHeaderBytes = 14;
// Compression codes from the BMP info header. Only these three are recognised, and each one is
// further limited by depth in ParseBmpLayout.
constexpr std::uint32_t kBmpUncompressed = 0, kBmpRle8 = 1, kBmpBitFields = 3;

std::int32_t ReadI32(const std::uint8_t* p) { return static_cast<std::int32_t>(ReadU32(p)); }

// 32-bit files may spell out their channel masks; only the plain BGRX order
// is accepted.
bool HasStandardMasks(const std::vector<std::uint8_t>& f) {
    // The masks follow the 40-byte info header, at offset 54. These values put blue in byte 0,
    // green in byte 1 and red in byte 2, the order BmpPixel reads.
    constexpr std::size_t kMasks = kBmpFileHeaderBytes + 40;
    return f.size() >= kMasks + 12 && ReadU32(&f[kMasks]) == 0x00FF0000u &&
           ReadU32(&f[kMasks + 4]) == 0x0000FF00u && ReadU32(&f[kMasks + 8]) == 0x000000FFu;
}

bool ReadBmpPalette(const std::vector<std::uint8_t>& f, std::size_t infoSize, int depth,
                    BmpLayout& layout) {
    // Colours-used field of the info header. Zero means a full 256 entries, so count is never 0
    // and palette[0] always exists.
    const std::uint32_t used = ReadU32(&f[kBmpFileHeaderBytes + 32]);
    const std::size_t count = used == 0 ? 256 : used;
    const std::size_t start = kBmpFileHeaderBytes + infoSize;
    // Each entry is 4 bytes (blue, green, red, reserved) and the table must end before the pixel
    // data. pixelOffset was already checked against the file size, so every entry read lies inside
    // the file.
    if (count > 256 || start + count * 4 > layout.pixelOffset) return false;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* e = &f[start + i * 4];
        // Entries are quantised to the current depth once here, so every pixel taken from the
        // palette is already in buffer form.
        layout.palette.push_back(Quantise(PackRgb(e[2], e[1], e[0]), depth));
    }
    return true;
}

bool ParseBmpLayout(const std::vector<std::uint8_t>& f, int depth, BmpLayout& layout) {
    // 54 bytes is the 14-byte file header plus the smallest (40-byte) info header, which makes
    // every fixed field read below safe.
    if (f.size() < kBmpFileHeaderBytes + 40 || f[0] != 'B' || f[1] != 'M') return false;
    const std::uint8_t* info = &f[kBmpFileHeaderBytes];
    const std::uint32_t infoSize = ReadU32(info);
    const std::int64_t width = ReadI32(info + 4);
    // Heights are widened to 64 bits so that negating the most negative 32-bit value cannot
    // overflow.
    const std::int64_t signedHeight = ReadI32(info + 8);
    const int bits = ReadU16(info + 14);
    const std::uint32_t compression = ReadU32(info + 16);
    const std::int64_t height = signedHeight < 0 ? -signedHeight : signedHeight;
    // The info header must fit in the file and its planes field must be 1. The size check comes
    // before any layout field is filled.
    if (infoSize < 40 || infoSize > f.size() - kBmpFileHeaderBytes || ReadU16(info + 12) != 1 ||
        !IsValidImageSize(width, height)) {
        return false;
    }
    const bool plain = compression == kBmpUncompressed;
    const bool masked = compression == kBmpBitFields && bits == 32 && HasStandardMasks(f);
    // Run-length data exists only for bottom-up 8-bit files.
    const bool rle8 = compression == kBmpRle8 && bits == 8 && signedHeight > 0;
    if ((bits != 8 && bits != 24 && bits != 32) || !(plain || masked || rle8)) return false;
    layout.width = static_cast<int>(width);
    layout.height = static_cast<int>(height);
    layout.bitsPerPixel = bits;
    layout.topDown = signedHeight < 0;
    layout.runLength = rle8;
    layout.pixelOffset = ReadU32(&f[10]);
    // Computed in 64 bits. Example: width 5 at 24 bits gives (120 + 31) / 32 * 4 = 16 bytes, which
    // is 15 bytes of pixels plus 1 of padding.
    layout.stride = static_cast<std::size_t>((width * bits + 31) / 32 * 4);
    // Run-length data has no fixed length, so only uncompressed files are checked against the file
    // size here; Rle8Decoder bounds its own reads.
    const std::size_t plainBytes = rle8 ? 0 : layout.stride * static_cast<std::size_t>(height);
    // pixelOffset is tested against f.size() before the subtraction, so the unsigned difference
    // cannot wrap.
    if (layout.pixelOffset < kBmpFileHeaderBytes + infoSize ||
        layout.pixelOffset > f.size() || plainBytes > f.size() - layout.pixelOffset) {
        return false;
    }
    return bits != 8 || ReadBmpPalette(f, infoSize, depth, layout);
}

Pixel BmpPixel(const std::uint8_t* row, int x, const BmpLayout& layout, int depth) {
    if (layout.bitsPerPixel == 8) {
        const std::size_t index = row[x];
        // In uncompressed files an index past the palette reads as 0, whereas the run-length
        // decoder refuses the file for the same byte.
        return index < layout.palette.size() ? layout.palette[index] : 0;
    }
    const std::uint8_t* p = row + static_cast<std::size_t>(x) * (layout.bitsPerPixel / 8);
    // Stored bytes are blue, green, red, and any fourth byte of a 32-bit pixel is ignored.
    return Quantise(PackRgb(p[2], p[1], p[0]), depth);
}

// RLE8 pixel data: (count, index) pairs paint runs of one index; a zero count
// starts an escape: 0 end of line, 1 end of bitmap, 2 a (dx, dy) move, 3..255
// that many literal indices padded to an even length. Every byte is untrusted:
// a run crossing the row end or painting past the last row, a move leaving the
// picture, an end of line after the last row, an index outside the palette and
// data that stops before the end-of-bitmap escape all refuse the file. Pixels
// the format leaves unpainted (skipped by end of line, a move or an early end of
// bitmap) take palette entry 0, which every palettised file has.
class Rle8Decoder {
public:
    Rle8Decoder(const std::vector<std::uint8_t>& f, const BmpLayout& layout, Picture& picture)
        : f_(f), layout_(layout), picture_(picture), at_(layout.pixelOffset) {}

    bool Decode() {
        // Pre-filling with entry 0 gives every pixel the format skips its defined colour before
        // any run is painted.
        picture_.pixels.assign(static_cast<std::size_t>(layout_.width) * layout_.height,
                               layout_.palette[0]);
        bool finished = false;
        while (!finished) {
            if (!Step(finished)) return false;
        }
        return true;
    }

private:
    enum Escape : std::uint8_t { kEndOfLine = 0, kEndOfBitmap = 1, kDelta = 2 };

    // Written as a subtraction rather than at_ + n so that a large n cannot overflow the
    // comparison.
    bool Has(std::size_t n) const { return n <= f_.size() - at_; }
    std::uint8_t Next() { return f_[at_++]; }

    // Every step consumes a two-byte pair; a count of zero turns the second byte into an escape
    // code.
    bool Step(bool& finished) {
        if (!Has(2)) return false;
        const int count = Next();
        const std::uint8_t code = Next();
        if (count > 0) return PaintRepeat(count, code);
        switch (code) {
            case kEndOfLine: return EndLine();
            case kEndOfBitmap: finished = true; return true;
            case kDelta: return Move();
            default: return PaintLiteral(code);
        }
    }

    // Rejects a run once row_ has passed the last row, and any run that would spill past the row
    // end. Example: width 8 with x_ at 6 allows counts of at most 2.
    bool RunFits(int count) const { return row_ < layout_.height && count <= layout_.width - x_; }
    bool InPalette(std::uint8_t index) const { return index < layout_.palette.size(); }

    // Rows are stored bottom-up; the picture is top row first.
    Pixel* Cursor() {
        // Example: height 4 and row_ 0 give picture row 3, the bottom one.
        const std::size_t y = static_cast<std::size_t>(layout_.height - 1 - row_);
        return picture_.pixels.data() + y * layout_.width + x_;
    }

    bool PaintRepeat(int count, std::uint8_t index) {
        if (!RunFits(count) || !InPalette(index)) return false;
        std::fill_n(Cursor(), count, layout_.palette[index]);
        x_ += count;
        return true;
    }

    bool PaintLiteral(int count) {
        // Literal runs are stored padded to an even byte count, so 3 indices take 4 bytes. All of
        // them must be present before any is read.
        const std::size_t stored = static_cast<std::size_t>(count + count % 2);
        if (!RunFits(count) || !Has(stored)) return false;
        const std::uint8_t* indices = &f_[at_];
        // The padded length is consumed before the indices are validated. A bad index fails the
        // whole decode anyway, so the advanced position is never reused.
        at_ += stored;
        Pixel* out = Cursor();
        for (int i = 0; i < count; ++i) {
            if (!InPalette(indices[i])) return false;
            out[i] = layout_.palette[indices[i]];
        }
        x_ += count;
        return true;
    }

    bool EndLine() {
        // An end of line is allowed on the last row, which moves row_ to height. A second one is
        // refused, and so are any runs after it, through RunFits.
        if (row_ >= layout_.height) return false;
        x_ = 0;
        ++row_;
        return true;
    }

    bool Move() {
        if (!Has(2)) return false;
        const int dx = Next();
        const int dy = Next();
        // x_ may land exactly on width, since no run can follow there, but row_ must stay inside
        // the picture. Example: height 10 with row_ 7 allows dy up to 2.
        if (dx > layout_.width - x_ || dy >= layout_.height - row_) return false;
        x_ += dx;
        row_ += dy;
        return true;
    }

    const std::vector<std::uint8_t>& f_;
    const BmpLayout& layout_;
    Picture& picture_;
    std::size_t at_;
    // x_ is the next column to paint, from 0 up to width.
    int x_ = 0, row_ = 0;  // row counts up from the bottom of the picture
};

bool DecodeBmp(const std::vector<std::uint8_t>& f, int depth, Picture& picture) {
    BmpLayout layout;
    if (!ParseBmpLayout(f, depth, layout)) return false;
    picture.width = layout.width;
    picture.height = layout.height;
    if (layout.runLength) return Rle8Decoder(f, layout, picture).Decode();
    picture.pixels.resize(static_cast<std::size_t>(layout.width) * layout.height);
    for (int y = 0; y < layout.height; ++y) {
        // Bottom-up files store the picture's last row first. Example: height 3 maps picture row 0
        // to file row 2.
        const int fileRow = layout.topDown ? y : layout.height - 1 - y;
        // Every row read here is inside the file because ParseBmpLayout checked stride * height
        // against the bytes after pixelOffset.
        const std::uint8_t* row = &f[layout.pixelOffset + layout.stride * fileRow];
        Pixel* out = picture.pixels.data() + static_cast<std::size_t>(y) * layout.width;
        for (int x = 0; x < layout.width; ++x) out[x] = BmpPixel(row, x, layout, depth);
    }
    return true;
}

// ---------------------------------------------------------------------------
// JPEG
// ---------------------------------------------------------------------------
// libjpeg reports errors through a callback that must not return; it jumps
// back to the decoding function instead. Warnings (corrupt or truncated data,
// which libjpeg would otherwise paper over with grey) count as errors too.
struct JpegErrors {
    // manager must stay the first member: libjpeg hands back a pointer to it, and OnJpegError
    // casts that pointer to the whole struct to reach jump.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void OnJpegError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

void OnJpegMessage(j_common_ptr info, int level) {
    // libjpeg passes level -1 for warnings; trace messages (level 0 and up) are dropped.
    if (level < 0) OnJpegError(info);
}

// Suppresses libjpeg's default printing of messages to stderr.
void IgnoreJpegOutput(j_common_ptr) {}

// Where decoded rows go. Owned by the caller so that nothing with a destructor
// lives in the frame that a libjpeg error jumps back to.
struct JpegTarget {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // width * height * 3 after a full decode
};

bool RunJpegDecoder(std::span<const std::uint8_t> bytes, bool headerOnly, JpegTarget& target) {
    jpeg_decompress_struct decoder;
    JpegErrors errors;
    decoder.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = OnJpegError;
    errors.manager.emit_message = OnJpegMessage;
    errors.manager.output_message = IgnoreJpegOutput;
    // A non-zero return means an error jumped back here from inside libjpeg. The decoder is
    // destroyed and the load fails, leaving any partial rows in target unused.
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_decompress(&decoder);
        return false;
    }
    jpeg_create_decompress(&decoder);
    jpeg_mem_src(&decoder, bytes.data(), bytes.size());
    jpeg_read_header(&decoder, TRUE);
    target.width = static_cast<int>(decoder.image_width);
    target.height = static_cast<int>(decoder.image_height);
    // A header-only call succeeds after reading the header. A full decode refuses sizes
    // IsValidImageSize rejects before allocating anything.
    if (headerOnly || !IsValidImageSize(target.width, target.height)) {
        jpeg_destroy_decompress(&decoder);
        return headerOnly;
    }
    // Asks libjpeg to convert to 8-bit RGB. Any image that still yields another component count
    // after start_decompress is refused.
    decoder.out_color_space = JCS_RGB;
    jpeg_start_decompress(&decoder);
    if (decoder.output_components != 3) {
        jpeg_destroy_decompress(&decoder);
        return false;
    }
    target.rgb.resize(static_cast<std::size_t>(target.width) * target.height * 3);
    while (decoder.output_scanline < decoder.output_height) {
        JSAMPROW row = target.rgb.data() +
                       static_cast<std::size_t>(decoder.output_scanline) * target.width * 3;
        jpeg_read_scanlines(&decoder, &row, 1);
    }
    jpeg_finish_decompress(&decoder);
    jpeg_destroy_decompress(&decoder);
    return true;
}

bool StartsWithSoi(std::span<const std::uint8_t> bytes) {
    // The JPEG start-of-image marker.
    return bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8;
}

// ---------------------------------------------------------------------------
// Pixel-run sprites
// ---------------------------------------------------------------------------
struct Sprite {
    Picture picture;
    // Same size as picture.pixels. Pixels left at 0 are skipped when the sprite is drawn.
    std::vector<std::uint8_t> opaque;  // 1 where a run covers the pixel
};

class ByteCursor {
public:
    explicit ByteCursor(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    // None of the readers below check bounds themselves; every U16, Take or Skip must be preceded
    // by a Has covering it.
    bool Has(std::size_t n) const { return n <= bytes_.size() - offset_; }
    std::uint16_t U16() {
        const std::uint16_t v = ReadU16(&bytes_[offset_]);
        offset_ += 2;
        return v;
    }
    const std::uint8_t* Take(std::size_t n) {
        const std::uint8_t* p = &bytes_[offset_];
        offset_ += n;
        return p;
    }
    bool AtEnd() const { return offset_ == bytes_.size(); }
    void Skip(std::size_t n) { offset_ += n; }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t offset_ = 0;
};

bool DecodeSpriteRow(ByteCursor& in, Sprite& sprite, int y, int depth) {
    const int width = sprite.picture.width;
    if (!in.Has(2)) return false;
    // A row is a run count followed by runs, each a skip and a length (both 16-bit) and then
    // length RGB byte triples.
    const int runs = in.U16();
    int x = 0;
    for (int r = 0; r < runs; ++r) {
        if (!in.Has(4)) return false;
        const int skip = in.U16();
        const int length = in.U16();
        x += skip;
        // x never exceeds width after a run, so adding the next 16-bit skip cannot overflow int.
        // Example: width 10, skip 3 and length 4 paint 3..6; then skip 2 and length 2 would end at
        // 11 and refuse the file.
        if (x + length > width || !in.Has(static_cast<std::size_t>(length) * 3)) return false;
        const std::uint8_t* rgb = in.Take(static_cast<std::size_t>(length) * 3);
        for (int i = 0; i < length; ++i, ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * width + x;
            sprite.picture.pixels[at] =
                Quantise(PackRgb(rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]), depth);
            sprite.opaque[at] = 1;
        }
    }
    return true;
}

bool DecodeSprite(const std::vector<std::uint8_t>& bytes, int depth, Sprite& sprite) {
    namespace f = quillon::formats;
    ByteCursor in(bytes);
    // The header holds the magic, a version at offset 4, width at 6 and height at 8. The 16-bit
    // field at 10 must be zero.
    if (!in.Has(sizeof(f::SprHeader)) || !std::equal(f::kSprMagic, f::kSprMagic + 4, bytes.begin()) ||
        ReadU16(&bytes[4]) != f::kSprVersion || ReadU16(&bytes[10]) != 0) {
        return false;
    }
    const int width = ReadU16(&bytes[6]);
    const int height = ReadU16(&bytes[8]);
    // Every row needs at least its 2-byte run count, so a file too short to hold them all is
    // refused before the picture is allocated.
    if (!IsValidImageSize(width, height) || !in.Has(sizeof(f::SprHeader) + 2u * height)) {
        return false;
    }
    in.Skip(sizeof(f::SprHeader));
    sprite.picture.width = width;
    sprite.picture.height = height;
    sprite.picture.pixels.assign(static_cast<std::size_t>(width) * height, 0);
    sprite.opaque.assign(static_cast<std::size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y) {
        if (!DecodeSpriteRow(in, sprite, y, depth)) return false;
    }
    // Trailing bytes after the last row also refuse the file.
    return in.AtEnd();
}

// ---------------------------------------------------------------------------
// PNG
// ---------------------------------------------------------------------------
// Like libjpeg, libpng leaves an error by jumping back to png_jmpbuf; the rows
// live in the caller's frame.
bool RunPngEncoder(std::FILE* file, const Buffer& buffer, std::vector<png_byte>& row) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    // libpng jumps back here on any later error. Destroying with a null info is accepted, which
    // covers a failed info allocation.
    if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    // Always 8-bit RGB without alpha, one row per call, converted from the buffer's pixel format
    // through RedOf, GreenOf and BlueOf.
    png_set_IHDR(png, info, static_cast<png_uint_32>(buffer.width),
                 static_cast<png_uint_32>(buffer.height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < buffer.height; ++y) {
        const Pixel* pixels = buffer.Row(y);
        for (int x = 0; x < buffer.width; ++x) {
            row[x * 3] = static_cast<png_byte>(RedOf(pixels[x]));
            row[x * 3 + 1] = static_cast<png_byte>(GreenOf(pixels[x]));
            row[x * 3 + 2] = static_cast<png_byte>(BlueOf(pixels[x]));
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool GfxLoadBmp(const std::string& file, int /*flags*/) {
    std::vector<std::uint8_t> bytes;
    Picture picture;
    // The decode runs fully into picture before PutPictureAtOrigin, so a failure at any stage
    // leaves the buffer untouched.
    if (Current().Active() == nullptr || !ReadFile(file, kMaxImageFileBytes, bytes) ||
        !DecodeBmp(bytes, Current().depth, picture)) {
        return false;
    }
    PutPictureAtOrigin(picture);
    return true;
}

bool GfxReadJpegHeader(const std::string& file, GfxJpegInfo& info) {
    std::vector<std::uint8_t> bytes;
    JpegTarget target;
    // Cleared first so that every failure leaves zero sizes.
    info = {};
    if (!ReadFile(file, kMaxImageFileBytes, bytes)) return false;
    // Recorded before decoding, so a file that starts with the marker but has a damaged header
    // still reports startsWithSoi and thus a work size of 256.
    info.startsWithSoi = StartsWithSoi(bytes);
    if (!info.startsWithSoi || !RunJpegDecoder(bytes, true, target)) return false;
    info.width = target.width;
    info.height = target.height;
    return true;
}

int GfxJpegWorkSize(const GfxJpegInfo& info) { return info.startsWithSoi ? 256 : 0; }

bool GfxLoadJpeg(const std::string& file, int /*flags*/) {
    std::vector<std::uint8_t> bytes;
    return Current().Active() != nullptr && ReadFile(file, kMaxImageFileBytes, bytes) &&
           GfxLoadJpegBytes(bytes);
}

bool GfxLoadJpegBytes(std::span<const std::uint8_t> bytes) {
    const Context& c = Current();
    JpegTarget target;
    // Checks the active buffer itself, since video frames arrive here without passing through
    // GfxLoadJpeg.
    if (c.Find(c.active) == nullptr || !StartsWithSoi(bytes) || !RunJpegDecoder(bytes, false, target)) {
        return false;
    }
    Picture picture{target.width, target.height, {}};
    picture.pixels.resize(static_cast<std::size_t>(target.width) * target.height);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const std::uint8_t* p = &target.rgb[i * 3];
        // libjpeg's output is red, green, blue. Each pixel is quantised to the current depth like
        // the other loaders.
        picture.pixels[i] = Quantise(PackRgb(p[0], p[1], p[2]), c.depth);
    }
    PutPictureAtOrigin(picture);
    return true;
}

bool GfxShowPixelRunFile(const std::string& file, int /*imageWidth*/) {
    // Sprite files are capped at 16 MiB, tighter than the 256 MiB image limit.
    constexpr std::size_t kMaxSpriteFileBytes = 16u << 20;
    Context& c = Current();
    Buffer* buffer = c.Active();
    std::vector<std::uint8_t> bytes;
    Sprite sprite;
    if (buffer == nullptr || !ReadFile(file, kMaxSpriteFileBytes, bytes) ||
        !DecodeSprite(bytes, c.depth, sprite)) {
        return false;
    }
    const Picture& picture = sprite.picture;
    // The cursor is the lower-left corner, and right and bottom are exclusive. Example: cursor
    // (10, 50) and a 20 x 8 sprite cover columns 10..29 and rows 43..50. The 64-bit maths keeps
    // cursors near the int limits from overflowing.
    const Box area{c.cursorX, std::int64_t{c.cursorY} - picture.height + 1,
                   std::int64_t{c.cursorX} + picture.width, std::int64_t{c.cursorY} + 1};
    // The clip rectangle already lies inside the buffer, so the intersection alone keeps every
    // Row(y)[x] in bounds.
    const Box visible = Intersect(area, buffer->clip);
    for (std::int64_t y = visible.top; y < visible.bottom; ++y) {
        for (std::int64_t x = visible.left; x < visible.right; ++x) {
            const std::size_t at =
                static_cast<std::size_t>((y - area.top) * picture.width + (x - area.left));
            if (sprite.opaque[at] != 0) buffer->Row(y)[x] = picture.pixels[at];
        }
    }
    return true;
}

bool GfxSavePng(int handle, const std::string& file) {
    const Context& c = Current();
    // Handle 0 means the active buffer; an unknown handle, or 0 with no active buffer, fails.
    const Buffer* buffer = c.Find(handle == 0 ? c.active : handle);
    if (buffer == nullptr) return false;
    const std::string partial = file + ".part";
    std::FILE* out = std::fopen(partial.c_str(), "wb");
    if (out == nullptr) return false;
    std::vector<png_byte> row(static_cast<std::size_t>(buffer->width) * 3);
    const bool written = RunPngEncoder(out, *buffer, row);
    // The close result counts because buffered write errors can appear only when the file is
    // flushed.
    const bool closed = std::fclose(out) == 0;
    // The PNG is built under a ".part" name and renamed only after a full write and close. Any
    // failure removes the partial file, so a reader never sees a half-written image.
    if (!written || !closed || std::rename(partial.c_str(), file.c_str()) != 0) {
        std::remove(partial.c_str());
        return false;
    }
    return true;
}
