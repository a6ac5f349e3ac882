// The narrow interface through which the graphics layer shows pictures. The
// platform layer implements it with a real window; MemoryDisplay keeps the
// presented picture in memory for tests and headless runs.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

class GfxDisplay {
public:
    virtual ~GfxDisplay() = default;
    // Opens a width x height page at the given depth; false when the depth is
    // not supported (the layer's caller then tries another one).
    virtual bool Open(int width, int height, int bitsPerPixel) = 0;
    virtual void Close() = 0;
    // Receives the rows of a presented rectangle: `pixels` points at its
    // top-left pixel in XRGB8888, rows `pitchPixels` apart; (x, y) is its
    // top-left corner on the page. The rectangle always lies on the page.
    virtual void Present(const std::uint32_t* pixels, int pitchPixels, int x, int y, int width,
                         int height) = 0;
    virtual void SetCursorVisible(bool visible) = 0;
};

struct GfxPresentRect {
    int x, y, width, height;
};

class MemoryDisplay : public GfxDisplay {
public:
    explicit MemoryDisplay(std::set<int> supportedDepths = {16, 24, 32});

    bool Open(int width, int height, int bitsPerPixel) override;
    void Close() override;
    void Present(const std::uint32_t* pixels, int pitchPixels, int x, int y, int width,
                 int height) override;
    void SetCursorVisible(bool visible) override { cursorVisible_ = visible; }

    bool IsOpen() const { return open_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Depth() const { return depth_; }
    bool CursorVisible() const { return cursorVisible_; }
    // The page as presented so far (black where nothing was presented).
    std::uint32_t Pixel(int x, int y) const;
    const std::vector<GfxPresentRect>& Presents() const { return presents_; }

private:
    std::set<int> supportedDepths_;
    bool open_ = false;
    int width_ = 0, height_ = 0, depth_ = 0;
    bool cursorVisible_ = false;
    std::vector<std::uint32_t> page_;
    std::vector<GfxPresentRect> presents_;
};
