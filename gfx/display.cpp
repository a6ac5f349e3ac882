// The palette and transparent colours, the display, presenting, and the
// platform's hooks for desktop depth and key state.
#include <algorithm>

#include "gfx/context.h"

namespace gfx_internal {

// A 6 x 6 x 6 colour cube (indices 0-215) and a 40-step grey ramp (216-255),
// with the two transparency keys in their fixed places.
void BuildPalette(std::array<GfxRgbTriple, 256>& palette) {
    // The cube levels are step * 51, giving 0, 51, 102, 153, 204 and 255; red is i / 36, green the
    // middle base-6 digit and blue the last, so index 215 is (255, 255, 255).
    constexpr int kCubeSteps = 6, kCubeSize = 216, kGreySteps = 256 - kCubeSize;
    for (int i = 0; i < kCubeSize; ++i) {
        const auto level = [](int step) { return static_cast<std::uint8_t>(step * 51); };
        palette[i] = {level(i / 36), level((i / kCubeSteps) % kCubeSteps), level(i % kCubeSteps)};
    }
    for (int i = 0; i < kGreySteps; ++i) {
        // The ramp runs from 0 to 255 over 40 entries as i * 255 / 39, truncated, so entry 216 is
        // black and entry 255 is white.
        const auto grey = static_cast<std::uint8_t>(i * 255 / (kGreySteps - 1));
        palette[kCubeSize + i] = {grey, grey, grey};
    }
    // These come after both loops, so the key colours overwrite whatever cube or grey entry sits
    // at their indices.
    palette[quillon::formats::kKeyPaletteIndex] = quillon::formats::kKeyColour;
    palette[quillon::formats::kKeyPaletteIndex2] = quillon::formats::kKeyColour2;
}

Context::Context() { BuildPalette(palette); }

// Must be called after any change to the palette, the transparent flags or the depth, since each
// key is the stored form of a flagged entry at the current depth. At 16 bits two flagged entries
// can collapse to one stored colour, hence the duplicate check.
void Context::RefreshTransparentKeys() {
    transparentKeys.clear();
    for (int i = 0; i < 256; ++i) {
        if (!transparent[i]) continue;
        const Pixel key = Quantise(PackRgb(palette[i].r, palette[i].g, palette[i].b), depth);
        if (std::find(transparentKeys.begin(), transparentKeys.end(), key) == transparentKeys.end()) {
            transparentKeys.push_back(key);
        }
    }
}

}  // namespace gfx_internal

using namespace gfx_internal;

// ---------------------------------------------------------------------------
// Palette and transparency
// ---------------------------------------------------------------------------
void GfxBuildPalette() {
    Context& c = Current();
    BuildPalette(c.palette);
    // Rebuilding changes entry colours, so the keys derived from them are recomputed.
    c.RefreshTransparentKeys();
}

// out[i] receives palette index first + i; indices outside 0..255 leave out[i] untouched and are
// not counted. For first = 254 and count = 4, out[0] and out[1] are filled, out[2] and out[3] keep
// their old values, and 2 is returned.
int GfxGetPalette(int first, int count, GfxRgbTriple* out) {
    if (out == nullptr) return 0;
    const Context& c = Current();
    int copied = 0;
    for (int i = 0; i < count; ++i) {
        // Widened so that first + i cannot overflow int.
        const std::int64_t index = std::int64_t{first} + i;
        if (index < 0 || index > 255) continue;
        out[i] = c.palette[static_cast<std::size_t>(index)];
        ++copied;
    }
    return copied;
}

void GfxSetTransparent(int index, int on) {
    if (index < 0 || index > 255) return;
    Context& c = Current();
    c.transparent[index] = on != 0;
    c.RefreshTransparentKeys();
}

void GfxAttachPalette() {}

// ---------------------------------------------------------------------------
// Display
// ---------------------------------------------------------------------------
void GfxSetDisplay(GfxDisplay* display) {
    Context& c = Current();
    // The old display is closed only if it was opened; the new one stays closed until
    // GfxOpenDisplay.
    if (c.displayOpen && c.display != nullptr) c.display->Close();
    c.displayOpen = false;
    c.display = display;
}

// Only records the mode for the next GfxOpenDisplay; pixels already in buffers are left as they
// are.
bool GfxSetMode(int width, int height, int bitsPerPixel, int /*flags*/) {
    if (!IsValidImageSize(width, height)) return false;
    if (bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32) return false;
    Context& c = Current();
    c.modeWidth = width;
    c.modeHeight = height;
    c.depth = bitsPerPixel;
    // The drawing colour and the keys are requantised to what the new depth stores; returning from
    // 16 bits does not restore the lost low bits.
    c.colour = Quantise(c.colour, c.depth);
    c.RefreshTransparentKeys();
    return true;
}

int GfxDepth() { return Current().depth; }

bool GfxOpenDisplay() {
    Context& c = Current();
    if (c.display == nullptr) return false;
    // Closing first keeps a display from being opened twice; a failed open leaves displayOpen
    // false.
    if (c.displayOpen) c.display->Close();
    c.displayOpen = c.display->Open(c.modeWidth, c.modeHeight, c.depth);
    return c.displayOpen;
}

void GfxCloseDisplay() {
    Context& c = Current();
    if (c.displayOpen && c.display != nullptr) c.display->Close();
    c.displayOpen = false;
    // Every buffer is dropped and the active handle cleared; nextHandle is not reset.
    c.buffers.clear();
    c.active = 0;
}

void GfxPresent(int x1, int x2, int y1, int y2, int destX, int destBottomY) {
    Context& c = Current();
    const Buffer* buffer = c.Active();
    if (!c.displayOpen || c.display == nullptr || buffer == nullptr) return;
    // The inclusive rectangle is first clipped to the buffer; destBottomY is the page row that
    // receives row y2.
    const Box source = Intersect(BoxFromInclusive(x1, x2, y1, y2), buffer->Bounds());
    // Offsets come from the unclipped corner, so clipping the source does not move where its
    // pixels land. Example: x 0..9, y 0..9, destX 5, destBottomY 20 give offsets 5 and 11, so
    // buffer rows 0..9 land on page rows 11..20.
    const std::int64_t offsetX = std::int64_t{destX} - x1;
    const std::int64_t offsetY = std::int64_t{destBottomY} - y2;
    const Box target = Intersect({source.left + offsetX, source.top + offsetY,
                                  source.right + offsetX, source.bottom + offsetY},
                                 {0, 0, c.modeWidth, c.modeHeight});
    if (source.Empty() || target.Empty()) return;
    // The target is mapped back through the offsets to its first source pixel, with the buffer
    // width as pitch.
    const Pixel* first = buffer->Row(target.top - offsetY) + (target.left - offsetX);
    c.display->Present(first, buffer->width, static_cast<int>(target.left),
                       static_cast<int>(target.top), static_cast<int>(target.Width()),
                       static_cast<int>(target.Height()));
}

void GfxMouseInit() { GfxMouseVisible(1); }

void GfxMouseVisible(int on) {
    Context& c = Current();
    if (c.display != nullptr) c.display->SetCursorVisible(on != 0);
}

int GfxDisplayBitsPerPixel() {
    const Context& c = Current();
    if (!c.desktopDepth) return 32;
    const int bits = c.desktopDepth();
    // A 15-bit desktop counts as 16, the depth stored as 5-6-5; with no provider the answer is 32.
    return bits == 15 ? 16 : bits;
}

void GfxSetDesktopDepthProvider(std::function<int()> provider) {
    Current().desktopDepth = std::move(provider);
}

int GfxKeyDown(int scanCode) {
    const Context& c = Current();
    // With no provider every key reads as up.
    return c.keyState && c.keyState(scanCode) ? 1 : 0;
}

void GfxSetKeyStateProvider(std::function<bool(int scanCode)> provider) {
    Current().keyState = std::move(provider);
}

// ---------------------------------------------------------------------------
// MemoryDisplay
// ---------------------------------------------------------------------------
MemoryDisplay::MemoryDisplay(std::set<int> supportedDepths)
    : supportedDepths_(std::move(supportedDepths)) {}

bool MemoryDisplay::Open(int width, int height, int bitsPerPixel) {
    // Unsupported depths and non-positive sizes fail without changing any state.
    if (supportedDepths_.count(bitsPerPixel) == 0 || width <= 0 || height <= 0) return false;
    open_ = true;
    width_ = width;
    height_ = height;
    depth_ = bitsPerPixel;
    // Each open starts a black page and an empty record of presents.
    page_.assign(static_cast<std::size_t>(width) * height, 0);
    presents_.clear();
    return true;
}

void MemoryDisplay::Close() { open_ = false; }

void MemoryDisplay::Present(const std::uint32_t* pixels, int pitchPixels, int x, int y, int width,
                            int height) {
    // Every call is recorded, including those rejected below.
    presents_.push_back({x, y, width, height});
    if (!open_ || x < 0 || y < 0 || width < 0 || height < 0 || x + width > width_ ||
        y + height > height_) {
        return;
    }
    for (int row = 0; row < height; ++row) {
        std::copy_n(pixels + static_cast<std::ptrdiff_t>(row) * pitchPixels, width,
                    page_.begin() + static_cast<std::ptrdiff_t>(y + row) * width_ + x);
    }
}

std::uint32_t MemoryDisplay::Pixel(int x, int y) const {
    // Points off the page read as 0.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return page_[static_cast<std::size_t>(y) * width_ + x];
}
