// Contexts, buffers, copies between buffers, memory images and saved regions.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "gfx/context.h"

namespace gfx_internal {
namespace {

// The context that the innermost live GfxFreshContext installed; while it is null, every call
// works on one function-static default context.
GfxContext* g_current = nullptr;

GfxContext& DefaultContext() {
    static GfxContext context;
    return context;
}

}  // namespace

// Every Gfx call looks up its state here, so its buffers, handles, active buffer, depth, cursor
// and transparent keys belong to whichever context is current when the call is made.
Context& Current() { return g_current != nullptr ? *g_current : DefaultContext(); }

// Takes the larger left and top and the smaller right and bottom; disjoint boxes give an inverted
// overlap, which is returned as a default Box instead.
Box Intersect(const Box& a, const Box& b) {
    const Box overlap{std::max(a.left, b.left), std::max(a.top, b.top),
                      std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    return overlap.Empty() ? Box{} : overlap;
}

Buffer* Context::Find(int handle) {
    const auto it = buffers.find(handle);
    return it == buffers.end() ? nullptr : &it->second;
}

const Buffer* Context::Find(int handle) const {
    const auto it = buffers.find(handle);
    return it == buffers.end() ? nullptr : &it->second;
}

// Copies rows into the active buffer's top-left, cropped to the smaller width and height; the
// source still steps picture.width pixels per row, so an 800-wide picture in a 640-wide buffer
// copies 640 pixels from each 800-pixel row.
void PutPictureAtOrigin(const Picture& picture) {
    Buffer* buffer = Current().Active();
    if (buffer == nullptr) return;
    const int width = std::min(picture.width, buffer->width);
    const int height = std::min(picture.height, buffer->height);
    for (int y = 0; y < height; ++y) {
        std::copy_n(picture.pixels.data() + static_cast<std::size_t>(y) * picture.width, width,
                    buffer->Row(y));
    }
}

}  // namespace gfx_internal

using namespace gfx_internal;

// Gives the layer's own code access to the bytes of memory images and regions.
struct GfxMemoryImageAccess {
    static std::vector<std::uint8_t>& Bytes(GfxMemoryImage& i) { return i.bytes_; }
    static const std::vector<std::uint8_t>& Bytes(const GfxMemoryImage& i) { return i.bytes_; }
    static void SetShape(GfxMemoryImage& i, int w, int h, int depth) {
        i.width_ = w;
        i.height_ = h;
        i.depth_ = depth;
    }
    static int Depth(const GfxMemoryImage& i) { return i.depth_; }
};

struct GfxRegionAccess {
    static std::vector<Pixel>& Pixels(GfxRegion& r) { return r.pixels_; }
    static const std::vector<Pixel>& Pixels(const GfxRegion& r) { return r.pixels_; }
    static Box Area(const GfxRegion& r) { return {r.x_, r.y_, r.x_ + r.width_, r.y_ + r.height_}; }
    static void SetArea(GfxRegion& r, const Box& b) {
        r.x_ = static_cast<int>(b.left);
        r.y_ = static_cast<int>(b.top);
        r.width_ = static_cast<int>(b.Width());
        r.height_ = static_cast<int>(b.Height());
    }
};

// Saves the context that was current and installs its own; the destructor puts the saved one back,
// so fresh contexts nest and must end in reverse order of creation.
GfxFreshContext::GfxFreshContext()
    : context_(std::make_unique<GfxContext>()), previous_(gfx_internal::g_current) {
    gfx_internal::g_current = context_.get();
}

GfxFreshContext::~GfxFreshContext() { gfx_internal::g_current = previous_; }

// ---------------------------------------------------------------------------
// Buffers
// ---------------------------------------------------------------------------
int GfxAllocBuffer(int width, int height) {
    // A rejected size returns 0, the value that GfxSetActiveBuffer and GfxFreeBuffer use for no
    // buffer; handles come from a counter that only grows, so a freed handle is not handed out
    // again.
    if (!IsValidImageSize(width, height)) return 0;
    Context& c = Current();
    const int handle = c.nextHandle++;
    Buffer& buffer = c.buffers[handle];
    buffer.width = width;
    buffer.height = height;
    buffer.pixels.assign(static_cast<std::size_t>(width) * height, 0);
    // A new buffer starts zero-filled, with a clip box that covers the whole buffer.
    buffer.clip = buffer.Bounds();
    return handle;
}

void GfxFreeBuffer(int handle) {
    Context& c = Current();
    c.buffers.erase(handle);
    // After the active buffer is freed, no buffer is active, and calls that need Active() find
    // null and return without drawing.
    if (c.active == handle) c.active = 0;
}

void GfxSetActiveBuffer(int handle) {
    Context& c = Current();
    // An unknown handle clears the selection rather than keeping the previous active buffer.
    c.active = c.Find(handle) != nullptr ? handle : 0;
}

int GfxActiveBuffer() { return Current().active; }

int GfxMaxX() {
    const Buffer* b = Current().Active();
    // The largest valid x index, or -1 when no buffer is active.
    return b != nullptr ? b->width - 1 : -1;
}

int GfxMaxY() {
    const Buffer* b = Current().Active();
    return b != nullptr ? b->height - 1 : -1;
}

// ---------------------------------------------------------------------------
// Copies
// ---------------------------------------------------------------------------
namespace {

// The part of a copy that survives clipping: source and destination top-left
// and the size, all inside their buffers.
struct CopyPlan {
    std::int64_t srcX, srcY, dstX, dstY, width, height;
};

// The source is x1..x2 by y1..y2 inclusive, and the destination is given by its left x and bottom
// y, so the offsets map x1 to destX and y2 to destBottomY; for x 0..9, y 0..9 copied to (100, 50)
// the offsets are 100 and 41, so the rows land on 41..50. The source is cut to its buffer, the
// shifted box is cut to the destination's clip box, and subtracting the offsets carries that cut
// back to the source.
bool PlanCopy(const Buffer& src, const Buffer& dst, int x1, int x2, int y1, int y2, int destX,
              int destBottomY, CopyPlan& plan) {
    const Box source = Intersect(BoxFromInclusive(x1, x2, y1, y2), src.Bounds());
    if (source.Empty()) return false;
    const std::int64_t offsetX = std::int64_t{destX} - x1;
    const std::int64_t offsetY = std::int64_t{destBottomY} - y2;
    const Box target = Intersect({source.left + offsetX, source.top + offsetY,
                                  source.right + offsetX, source.bottom + offsetY},
                                 dst.clip);
    if (target.Empty()) return false;
    plan = {target.left - offsetX, target.top - offsetY, target.left, target.top,
            target.Width(),        target.Height()};
    return true;
}

// Copies the rows of the source rectangle out first when source and
// destination are one buffer, so that overlapping copies read unchanged pixels.
std::vector<Pixel> SourceRows(const Buffer& src, const CopyPlan& plan) {
    std::vector<Pixel> rows(static_cast<std::size_t>(plan.width * plan.height));
    for (std::int64_t y = 0; y < plan.height; ++y) {
        std::copy_n(src.Row(plan.srcY + y) + plan.srcX, plan.width, rows.data() + y * plan.width);
    }
    return rows;
}

template <typename RowCopy>
void RunCopy(int x1, int x2, int y1, int y2, int destX, int destBottomY, int sourceHandle,
             int destHandle, RowCopy copyRow) {
    Context& c = Current();
    Buffer* src = c.Find(sourceHandle);
    Buffer* dst = c.Find(destHandle);
    CopyPlan plan{};
    if (src == nullptr || dst == nullptr ||
        !PlanCopy(*src, *dst, x1, x2, y1, y2, destX, destBottomY, plan)) {
        return;
    }
    // Plan sizes are 64-bit so the offset arithmetic cannot overflow int, but after clipping they
    // fit within both buffers.
    const auto width = static_cast<std::size_t>(plan.width);
    if (src == dst) {
        const std::vector<Pixel> rows = SourceRows(*src, plan);
        for (std::int64_t y = 0; y < plan.height; ++y) {
            copyRow(rows.data() + y * plan.width, dst->Row(plan.dstY + y) + plan.dstX, width);
        }
        return;
    }
    for (std::int64_t y = 0; y < plan.height; ++y) {
        copyRow(src->Row(plan.srcY + y) + plan.srcX, dst->Row(plan.dstY + y) + plan.dstX, width);
    }
}

}  // namespace

void GfxCopy(int x1, int x2, int y1, int y2, int destX, int destBottomY, int sourceHandle,
             int destHandle) {
    RunCopy(x1, x2, y1, y2, destX, destBottomY, sourceHandle, destHandle,
            [](const Pixel* from, Pixel* to, std::size_t n) { std::memcpy(to, from, n * 4); });
}

void GfxCopyTransparent(int x1, int x2, int y1, int y2, int destX, int destBottomY,
                        int sourceHandle, int destHandle) {
    // The keys belong to the current context; with none set, the transparent copy is an ordinary
    // copy.
    const std::vector<Pixel>& keys = Current().transparentKeys;
    if (keys.empty()) {
        GfxCopy(x1, x2, y1, y2, destX, destBottomY, sourceHandle, destHandle);
        return;
    }
    if (keys.size() <= 2) {
        // The usual case: both key colours, tested without a search.
        const Pixel key0 = keys.front();
        const Pixel key1 = keys.back();
        RunCopy(x1, x2, y1, y2, destX, destBottomY, sourceHandle, destHandle,
                [key0, key1](const Pixel* from, Pixel* to, std::size_t n) {
                    // Written as a select so that the compiler can vectorise it.
                    for (std::size_t i = 0; i < n; ++i) {
                        const Pixel p = from[i];
                        to[i] = (p == key0 || p == key1) ? to[i] : p;
                    }
                });
        return;
    }
    RunCopy(x1, x2, y1, y2, destX, destBottomY, sourceHandle, destHandle,
            [&keys](const Pixel* from, Pixel* to, std::size_t n) {
                for (std::size_t i = 0; i < n; ++i) {
                    // Any number of keys: each source pixel is searched for in the list, and a
                    // pixel that matches leaves the destination pixel unchanged.
                    if (std::find(keys.begin(), keys.end(), from[i]) == keys.end()) to[i] = from[i];
                }
            });
}

// ---------------------------------------------------------------------------
// Memory images
// ---------------------------------------------------------------------------
namespace {

// The stored format: 5-6-5 at 16 bits, B G R at 24, B G R X at 32.
int StoredBytesPerPixel(int depth) { return depth == 16 ? 2 : depth == 24 ? 3 : 4; }

// At 16 bits the 5-6-5 value is written low byte first; at any depth other than 16 and 24 a fourth
// byte is written as 0.
void StorePixel(std::uint8_t* to, Pixel p, int depth) {
    if (depth == 16) {
        const std::uint16_t v = To565(p);
        to[0] = static_cast<std::uint8_t>(v & 0xFF);
        to[1] = static_cast<std::uint8_t>(v >> 8);
        return;
    }
    to[0] = static_cast<std::uint8_t>(BlueOf(p));
    to[1] = static_cast<std::uint8_t>(GreenOf(p));
    to[2] = static_cast<std::uint8_t>(RedOf(p));
    if (depth != 24) to[3] = 0;
}

// Above 16 bits only the first three bytes are read as B, G, R, so the fourth byte of a 32-bit
// pixel is ignored.
Pixel LoadPixel(const std::uint8_t* from, int depth) {
    if (depth == 16) return From565(ReadU16(from));
    return PackRgb(from[2], from[1], from[0]);
}

bool StoredSizeFits(std::int64_t width, std::int64_t height, int depth, std::size_t capacity) {
    if (!IsValidImageSize(width, height)) return false;
    // The product is formed in 64 bits after the size check, so a large width times height is
    // compared with the capacity without wrapping.
    return static_cast<std::uint64_t>(width * height * StoredBytesPerPixel(depth)) <= capacity;
}

// Reads at the context's depth; pixels of the area that fall outside the buffer are stored as 0,
// so a capture that lies partly off the buffer keeps its full size. On failure the image's shape
// is left as it was, because SetShape runs only after the copy.
bool GetImageBox(GfxMemoryImage& image, const Box& area) {
    Context& c = Current();
    Buffer* buffer = c.Active();
    if (buffer == nullptr ||
        !StoredSizeFits(area.Width(), area.Height(), c.depth, image.Capacity())) {
        return false;
    }
    const int width = static_cast<int>(area.Width());
    const int height = static_cast<int>(area.Height());
    const int bpp = StoredBytesPerPixel(c.depth);
    std::uint8_t* bytes = GfxMemoryImageAccess::Bytes(image).data();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::int64_t bx = area.left + x, by = area.top + y;
            const bool inside = bx >= 0 && by >= 0 && bx < buffer->width && by < buffer->height;
            StorePixel(bytes + (static_cast<std::size_t>(y) * width + x) * bpp,
                       inside ? buffer->Row(by)[bx] : 0, c.depth);
        }
    }
    GfxMemoryImageAccess::SetShape(image, width, height, c.depth);
    return true;
}

// Writes a stored image whose top-left lands at area's top-left, inside
// `limit` (the buffer, or its clip box for drawing).
void PutImageBox(const GfxMemoryImage& image, const Box& area, Buffer& buffer, const Box& limit) {
    // Only the visible part is written, but image offsets are measured from area's top-left: with
    // area.left at -5 and the limit starting at 0, buffer x 0 reads image column 5.
    const Box visible = Intersect(area, limit);
    if (visible.Empty()) return;
    const int depth = GfxMemoryImageAccess::Depth(image);
    const int bpp = StoredBytesPerPixel(depth);
    const std::uint8_t* bytes = GfxMemoryImageAccess::Bytes(image).data();
    for (std::int64_t y = visible.top; y < visible.bottom; ++y) {
        Pixel* row = buffer.Row(y);
        const std::int64_t imageRow = (y - area.top) * image.Width();
        for (std::int64_t x = visible.left; x < visible.right; ++x) {
            row[x] = LoadPixel(bytes + (imageRow + (x - area.left)) * bpp, depth);
        }
    }
}

// The box of a width x height area whose lower-left corner is the cursor.
Box BoxAboveCursor(const Context& c, int width, int height) {
    // The cursor is the bottom-left pixel, inclusive: cursor (10, 50) with width 4 and height 3
    // gives left 10, top 48, right 14, bottom 51, that is rows 48..50.
    return {c.cursorX, std::int64_t{c.cursorY} - height + 1, std::int64_t{c.cursorX} + width,
            std::int64_t{c.cursorY} + 1};
}

}  // namespace

std::size_t GfxImageSize(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    // Counts 2 bytes per pixel at depth 16 and 3 at every other depth, and gives 0 for a zero or
    // negative width or height.
    const std::size_t bytesPerPixel = Current().depth == 16 ? 2 : 3;
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * bytesPerPixel;
}

GfxMemoryImage::GfxMemoryImage(int width, int height) {
    std::size_t size = GfxImageSize(width, height);
    // Above 24 bits a stored pixel takes 4 bytes, but GfxImageSize counted 3; the 1.35 factor
    // covers 4/3, so a 10x10 image gets (300 * 135 + 99) / 100 = 405 bytes for its 400 stored
    // bytes.
    if (Current().depth > 24) size = (size * 135 + 99) / 100;  // the 1.35 allowance, rounded up
    bytes_.assign(size, 0);
}

bool GfxGetImage(GfxMemoryImage& image, int x1, int x2, int y1, int y2) {
    return GetImageBox(image, BoxFromInclusive(x1, x2, y1, y2));
}

bool GfxPutImage(const GfxMemoryImage& image, int x1, int x2, int y1, int y2) {
    Buffer* buffer = Current().Active();
    const Box area = BoxFromInclusive(x1, x2, y1, y2);
    // The area must match the image's shape exactly; it is then cut to the buffer's bounds, not to
    // its clip box, whereas GfxPutDib clips to the clip box.
    if (buffer == nullptr || image.Empty() || area.Width() != image.Width() ||
        area.Height() != image.Height()) {
        return false;
    }
    PutImageBox(image, area, *buffer, buffer->Bounds());
    return true;
}

bool GfxGetDib(GfxMemoryImage& image, int width, int height) {
    // Captures the width x height area whose lower-left corner is the context's cursor.
    return GetImageBox(image, BoxAboveCursor(Current(), width, height));
}

bool GfxPutDib(const GfxMemoryImage& image, int width, int height) {
    Context& c = Current();
    Buffer* buffer = c.Active();
    if (buffer == nullptr || image.Empty() || image.Width() != width || image.Height() != height) {
        return false;
    }
    PutImageBox(image, BoxAboveCursor(c, width, height), *buffer, buffer->clip);
    return true;
}

namespace {

// Box filter along one axis: destination sample j covers source positions
// [j * n / m, (j + 1) * n / m); each source sample contributes in proportion
// to the length it shares with that span. Works in units of 1/m of a source
// sample so that every overlap is an exact integer.
void BoxFilterLine(const float* source, std::size_t sourceStride, int n, float* dest,
                   std::size_t destStride, int m) {
    for (int j = 0; j < m; ++j) {
        const std::int64_t spanStart = std::int64_t{j} * n, spanEnd = spanStart + n;
        float sum = 0;
        // With n = 3 source samples and m = 2 destination samples, span 0 is units 0..3, taking 2
        // units of sample 0 and 1 unit of sample 1; span 1 is units 3..6, starting at i = 3 / 2 =
        // 1 and taking 1 unit of sample 1 and 2 units of sample 2.
        for (std::int64_t i = spanStart / m; i < n && i * m < spanEnd; ++i) {
            const std::int64_t overlap = std::min((i + 1) * m, spanEnd) - std::max(i * m, spanStart);
            sum += static_cast<float>(overlap) * source[i * sourceStride];
        }
        // Each span is n units long, so the overlaps add up to n and the division turns the sum
        // into a weighted average.
        dest[j * destStride] = sum / static_cast<float>(n);
    }
}

}  // namespace

bool GfxScaleImage(const GfxMemoryImage& source, GfxMemoryImage& dest, int srcW, int srcH,
                   int dstW, int dstH) {
    const int depth = GfxMemoryImageAccess::Depth(source);
    // The source's stored shape must equal srcW x srcH, and the destination must have room for
    // dstW x dstH at the source's depth; the result keeps that depth.
    if (source.Empty() || source.Width() != srcW || source.Height() != srcH ||
        !StoredSizeFits(dstW, dstH, depth, dest.Capacity())) {
        return false;
    }
    const int bpp = StoredBytesPerPixel(depth);
    const std::uint8_t* in = GfxMemoryImageAccess::Bytes(source).data();
    // Three float planes, scaled across, then down.
    std::vector<float> planes(static_cast<std::size_t>(srcW) * srcH * 3);
    for (std::size_t i = 0; i < static_cast<std::size_t>(srcW) * srcH; ++i) {
        const Pixel p = LoadPixel(in + i * bpp, depth);
        planes[i * 3] = static_cast<float>(RedOf(p));
        planes[i * 3 + 1] = static_cast<float>(GreenOf(p));
        planes[i * 3 + 2] = static_cast<float>(BlueOf(p));
    }
    std::vector<float> across(static_cast<std::size_t>(dstW) * srcH * 3);
    for (int y = 0; y < srcH; ++y) {
        for (int ch = 0; ch < 3; ++ch) {
            // Pixels stay interleaved as R, G, B, so a stride of 3 walks one channel along a row
            // in the horizontal pass.
            BoxFilterLine(planes.data() + static_cast<std::size_t>(y) * srcW * 3 + ch, 3, srcW,
                          across.data() + static_cast<std::size_t>(y) * dstW * 3 + ch, 3, dstW);
        }
    }
    std::vector<float> scaled(static_cast<std::size_t>(dstW) * dstH * 3);
    const std::size_t rowStride = static_cast<std::size_t>(dstW) * 3;
    for (int x = 0; x < dstW; ++x) {
        for (int ch = 0; ch < 3; ++ch) {
            // The vertical pass steps a whole destination row (dstW * 3 floats) per sample and
            // turns srcH rows into dstH.
            BoxFilterLine(across.data() + x * 3 + ch, rowStride, srcH, scaled.data() + x * 3 + ch,
                          rowStride, dstH);
        }
    }
    std::uint8_t* out = GfxMemoryImageAccess::Bytes(dest).data();
    for (std::size_t i = 0; i < static_cast<std::size_t>(dstW) * dstH; ++i) {
        const auto channel = [&](int ch) {
            // Filtered values are rounded to the nearest integer and clamped to 0..255, and the
            // packed colour is quantised to the depth before it is stored.
            return std::clamp(static_cast<int>(std::lround(scaled[i * 3 + ch])), 0, 255);
        };
        StorePixel(out + i * bpp, Quantise(PackRgb(channel(0), channel(1), channel(2)), depth),
                   depth);
    }
    GfxMemoryImageAccess::SetShape(dest, dstW, dstH, depth);
    return true;
}

// ---------------------------------------------------------------------------
// Regions
// ---------------------------------------------------------------------------
void GfxSaveRegion(int x1, int x2, int y1, int y2, GfxRegion& region) {
    Buffer* buffer = Current().Active();
    std::vector<Pixel>& pixels = GfxRegionAccess::Pixels(region);
    // The region is emptied first, so a call with no active buffer, or with an area entirely off
    // the buffer, leaves an empty region rather than stale pixels.
    pixels.clear();
    GfxRegionAccess::SetArea(region, {});
    if (buffer == nullptr) return;
    const Box area = Intersect(BoxFromInclusive(x1, x2, y1, y2), buffer->Bounds());
    if (area.Empty()) return;
    pixels.resize(static_cast<std::size_t>(area.Width() * area.Height()));
    for (std::int64_t y = area.top; y < area.bottom; ++y) {
        std::copy_n(buffer->Row(y) + area.left, area.Width(),
                    pixels.data() + (y - area.top) * area.Width());
    }
    // The stored area is the part that lay inside the buffer, not the requested box, so a restore
    // writes back exactly the pixels that were saved.
    GfxRegionAccess::SetArea(region, area);
}

void GfxRestoreRegion(const GfxRegion& region) {
    Buffer* buffer = Current().Active();
    if (buffer == nullptr || region.Empty()) return;
    const Box area = GfxRegionAccess::Area(region);
    // The saved area is cut again to the active buffer, which can be smaller than the one it was
    // saved from; offsets into the saved pixels are still measured from the saved area's top-left
    // corner.
    const Box visible = Intersect(area, buffer->Bounds());
    const std::vector<Pixel>& pixels = GfxRegionAccess::Pixels(region);
    for (std::int64_t y = visible.top; y < visible.bottom; ++y) {
        std::copy_n(pixels.data() + (y - area.top) * area.Width() + (visible.left - area.left),
                    visible.Width(), buffer->Row(y) + visible.left);
    }
}
