// The graphics layer: off-screen buffers, copies, vector drawing, image files,
// bitmap-font text and presenting to a display.
//
// Conventions every operation shares:
//   - Coordinates are pixels, (0,0) at the top-left of a buffer, y grows down.
//   - Rectangles are x1, x2, y1, y2, inclusive on both ends. A rectangle with
//     x1 > x2 or y1 > y2 is empty and nothing happens.
//   - Copies address their destination by the lower-left corner (x of the left
//     column, y of the bottom row).
//   - Every read and write is clipped to the buffers involved. Drawing, text,
//     sprites, GfxPutDib and copies into a buffer are also clipped to that
//     buffer's clip rectangle; pixel saves and restores (memory images,
//     regions) and image loads are not, so they always put back what they
//     took. No argument, however large, negative or reversed, reaches memory
//     outside a buffer.
//   - All drawing acts on the active buffer. Without one, drawing does nothing.
//   - Colours are produced by GfxRgb for the current depth (16, 24 or 32 bits);
//     at 16 bits every colour is reduced to 5-6-5.
//   - The layer's state lives in a GfxContext; the free functions act on the
//     current one (a process-wide default unless a GfxFreshContext is alive).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/asset_formats.h"
#include "gfx/display.h"

using GfxRgbTriple = quillon::formats::Rgb;

// ---------------------------------------------------------------------------
// Context
// ---------------------------------------------------------------------------
class GfxContext;

// Makes a brand-new context current for its lifetime and restores the previous
// one afterwards (tests, tools that must not share state).
class GfxFreshContext {
public:
    GfxFreshContext();
    ~GfxFreshContext();
    GfxFreshContext(const GfxFreshContext&) = delete;
    GfxFreshContext& operator=(const GfxFreshContext&) = delete;

private:
    std::unique_ptr<GfxContext> context_;
    GfxContext* previous_;
};

// ---------------------------------------------------------------------------
// Display set-up and presentation
// ---------------------------------------------------------------------------
// Installs the display that GfxOpenDisplay opens (nullptr removes it). The
// display is not owned and must outlive its use.
void GfxSetDisplay(GfxDisplay* display);
// Records the mode to open. False (mode unchanged) unless width and height are
// positive and bitsPerPixel is 16, 24 or 32. flags are not used.
bool GfxSetMode(int width, int height, int bitsPerPixel, int flags);
int GfxDepth();  // bits per pixel of the recorded mode (32 until set)
// Opens the installed display in the recorded mode; false when there is no
// display or it refuses the mode (the caller then tries another depth).
bool GfxOpenDisplay();
// Closes the display and releases every buffer.
void GfxCloseDisplay();
// Copies x1..x2, y1..y2 of the active buffer to the display with its
// lower-left corner at (destX, destBottomY), clipped to the buffer and the
// display page. Nothing happens while no display is open.
void GfxPresent(int x1, int x2, int y1, int y2, int destX, int destBottomY);
void GfxMouseInit();               // shows the display's mouse cursor
void GfxMouseVisible(int on);      // hides (0) or shows it
// Bits per pixel of the desktop from the installed provider (15 reads as 16);
// 32 when no provider is installed.
int GfxDisplayBitsPerPixel();
void GfxSetDesktopDepthProvider(std::function<int()> provider);
// Non-zero while the key with that scan code is down; 0 asks whether any key
// is down. 0 when no provider is installed.
int GfxKeyDown(int scanCode);
void GfxSetKeyStateProvider(std::function<bool(int scanCode)> provider);

// ---------------------------------------------------------------------------
// Palette and transparency
// ---------------------------------------------------------------------------
// (Re)builds the layer's 256-entry palette: a colour cube and a grey ramp, with
// the transparency key colours at indices 34 and 253. A fresh context already
// has it.
void GfxBuildPalette();
// Copies `count` entries starting at `first` into `out` (count RGB triples);
// entries outside 0..255 are not copied. Returns the number copied.
int GfxGetPalette(int first, int count, GfxRgbTriple* out);
// Flags (on != 0) or clears a palette index as transparent for
// GfxCopyTransparent. Indices outside 0..255 are ignored.
void GfxSetTransparent(int index, int on);
// The layer never runs with 8-bit buffers, so a buffer needs no palette
// attached; kept so that loading sequences read the same at every depth.
void GfxAttachPalette();

// ---------------------------------------------------------------------------
// Buffers
// ---------------------------------------------------------------------------
// A new buffer filled with black; handle > 0, or 0 when the size is not
// positive, over 16384 on a side or over 16 million pixels. Handles are never
// reused.
int GfxAllocBuffer(int width, int height);
void GfxFreeBuffer(int handle);
// Makes the buffer the target of drawing; an unknown handle leaves no buffer
// active.
void GfxSetActiveBuffer(int handle);
int GfxActiveBuffer();
int GfxMaxX();  // width - 1 of the active buffer, -1 without one
int GfxMaxY();  // height - 1 of the active buffer, -1 without one

// Opaque copy of source x1..x2, y1..y2 to the destination buffer with the
// lower-left corner at (destX, destBottomY). Source and destination may be
// the same buffer and may overlap.
void GfxCopy(int x1, int x2, int y1, int y2, int destX, int destBottomY,
             int sourceHandle, int destHandle);
// As GfxCopy, but source pixels whose colour is that of a palette entry
// flagged transparent (compared at the current depth) are skipped.
void GfxCopyTransparent(int x1, int x2, int y1, int y2, int destX, int destBottomY,
                        int sourceHandle, int destHandle);

// ---------------------------------------------------------------------------
// Memory images
// ---------------------------------------------------------------------------
// Bytes of a memory image of w x h pixels at the current depth: 2 per pixel at
// 16 bits, 3 at 24 bits and above. 0 for a non-positive size.
std::size_t GfxImageSize(int width, int height);

// A block that holds a rectangle of pixels in the layer's memory format.
// Its capacity is GfxImageSize(w, h), times 1.35 above 24 bits per pixel,
// fixed when it is made. Only the layer reads or writes its bytes.
class GfxMemoryImage {
public:
    GfxMemoryImage() = default;
    GfxMemoryImage(int width, int height);
    std::size_t Capacity() const { return bytes_.size(); }
    int Width() const { return width_; }    // of the rectangle last stored
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0; }

private:
    friend struct GfxMemoryImageAccess;
    std::vector<std::uint8_t> bytes_;
    int width_ = 0;
    int height_ = 0;
    int depth_ = 0;  // depth the pixels were stored at
};

// Reads x1..x2, y1..y2 of the active buffer into the image. False (image
// unchanged) when the rectangle is empty or does not fit the capacity. Pixels
// outside the buffer are stored as black.
bool GfxGetImage(GfxMemoryImage& image, int x1, int x2, int y1, int y2);
// Writes the image back to x1..x2, y1..y2 of the active buffer, clipped to the
// buffer. False when the rectangle's size is not the stored one.
bool GfxPutImage(const GfxMemoryImage& image, int x1, int x2, int y1, int y2);

// An area of a buffer kept off-screen, for areas too large for a memory image.
class GfxRegion {
public:
    bool Empty() const { return pixels_.empty(); }

private:
    friend struct GfxRegionAccess;
    std::vector<std::uint32_t> pixels_;  // only the part that lay inside the buffer
    int x_ = 0, y_ = 0, width_ = 0, height_ = 0;
};
// Saves x1..x2, y1..y2 of the active buffer (the part inside it) into region.
void GfxSaveRegion(int x1, int x2, int y1, int y2, GfxRegion& region);
// Puts the saved pixels back at the same place of the active buffer.
void GfxRestoreRegion(const GfxRegion& region);

// Reads a width x height area of the active buffer whose lower-left corner is
// at the graphics cursor.
bool GfxGetDib(GfxMemoryImage& image, int width, int height);
// Scales a stored image of srcW x srcH to dstW x dstH with a box filter (each
// destination pixel is the area-weighted mean of the source pixels it covers).
bool GfxScaleImage(const GfxMemoryImage& source, GfxMemoryImage& dest, int srcW, int srcH,
                   int dstW, int dstH);
// Draws a stored width x height image with its lower-left corner at the
// graphics cursor, clipped to the buffer and its clip rectangle.
bool GfxPutDib(const GfxMemoryImage& image, int width, int height);

// ---------------------------------------------------------------------------
// Image files (each decodes fully before touching the buffer: a missing,
// damaged or truncated file leaves the buffer unchanged and returns false)
// ---------------------------------------------------------------------------
// Reads an uncompressed BMP (8-bit palettised, 24 or 32 bits, bottom-up or
// top-down) into the active buffer at (0,0), clipped to the buffer. flags are
// not used: 8-bit files always go through their own palette.
bool GfxLoadBmp(const std::string& file, int flags);

struct GfxJpegInfo {
    int width = 0;
    int height = 0;
    bool startsWithSoi = false;  // the file begins 0xFF 0xD8
};
// Fills width and height of a JPEG file; false when it cannot be read.
bool GfxReadJpegHeader(const std::string& file, GfxJpegInfo& info);
// 256 for a file that starts like a JPEG, else 0.
int GfxJpegWorkSize(const GfxJpegInfo& info);
// Decodes a JPEG into the active buffer at (0,0), clipped to the buffer.
bool GfxLoadJpeg(const std::string& file, int flags);
// The same for a JPEG held in memory (a frame of a video).
bool GfxLoadJpegBytes(std::span<const std::uint8_t> bytes);

// Draws a ".spr" pixel-run file with its lower-left corner at the graphics
// cursor; pixels not covered by a run stay untouched. The file's own width is
// used; imageWidth is what the caller expects and is not needed to decode.
bool GfxShowPixelRunFile(const std::string& file, int imageWidth);

// Writes a buffer (0 = the active one) as an RGB PNG. The file appears whole
// or not at all.
bool GfxSavePng(int handle, const std::string& file);

// ---------------------------------------------------------------------------
// Drawing on the active buffer
// ---------------------------------------------------------------------------
// Colour value for the current depth, components clamped to 0..255.
std::uint32_t GfxRgb(int red, int green, int blue);
void GfxSetColour(std::uint32_t colour);
std::uint32_t GfxGetPixel(int x, int y);  // 0 outside the active buffer
void GfxMove(int x, int y);
void GfxMoveBy(int dx, int dy);
int GfxCursorX();
int GfxCursorY();
// Line from the cursor to the point, both ends included; the cursor moves to
// the end point.
void GfxLineTo(int x, int y);
void GfxLineBy(int dx, int dy);
// As GfxLineTo, drawing pixel i of the line only where bit (i mod 16) of the
// pattern is set (bit 0 first).
void GfxDashedLineTo(int x, int y, std::uint16_t pattern);
void GfxFillRect(int x1, int x2, int y1, int y2);
// Outline whose left/right sides are `outlineX` and top/bottom sides
// `outlineY` pixels thick, as set by GfxSetOutlineMode (1, 1 by default).
void GfxDrawRect(int x1, int x2, int y1, int y2);
void GfxSetOutlineMode(int outlineX, int outlineY);
void GfxPoint(int x, int y);
// Clip rectangle of the active buffer (each buffer starts with the whole of
// itself). It is intersected with the buffer.
void GfxSetClip(int x1, int x2, int y1, int y2);

// ---------------------------------------------------------------------------
// Text
// ---------------------------------------------------------------------------
// Loads a ".fgf" font; its handle (> 0), or 0 when the file is missing or
// malformed in any way.
int GfxLoadFont(const std::string& file);
void GfxSelectFont(int handle);  // an unknown handle selects no font
void GfxUnloadFont(int handle);  // -1 unloads every font
// Alignment of the text box relative to the cursor. horizontal: -1 left edge
// at the cursor, 0 centred, 1 right edge; vertical: -1 top edge, 0 centred,
// 1 bottom edge. Other values count by their sign.
void GfxJustify(int horizontal, int vertical);
// Draws text in the selected font (the built-in font while none is selected),
// blending each glyph's coverage in the current colour. The cursor stays.
void GfxPrint(std::string_view text);
int GfxTextWidth(std::string_view text);   // sum of the glyph advances
int GfxTextHeight(std::string_view text);  // the font's line height
// The same with the built-in font (8 pixels per character, 10 high) and its
// own justification.
void GfxSysJustify(int horizontal, int vertical);
void GfxSysPrint(std::string_view text);
inline constexpr int kGfxSysCharWidth = 8;
inline constexpr int kGfxSysLineHeight = 10;
