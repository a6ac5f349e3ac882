// The graphics layer's display over the program's window: presented
// rectangles go to the window's screen texture; the window then shows them.
#pragma once

#include "gfx/display.h"
#include "platform/display.h"

namespace quillon::app {

class WindowDisplay final : public GfxDisplay {
public:
    explicit WindowDisplay(platform::Display& window) : window_(window) {}

    // The window's page is always 800 x 600; the depth is the drawing
    // layer's choice among those the platform supports.
    bool Open(int width, int height, int bitsPerPixel) override;
    void Close() override {}
    void Present(const std::uint32_t* pixels, int pitchPixels, int x, int y, int width, int height) override;
    void SetCursorVisible(bool visible) override { window_.ShowCursor(visible); }

private:
    platform::Display& window_;
};

}  // namespace quillon::app
