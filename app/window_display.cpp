/*
 * Accepts only the page size with a depth the platform supports, and passes each presented
 * rectangle straight to the window.
 */
#include "app/window_display.h"

#include <algorithm>

#include "ui/screen.h"

namespace quillon::app {

bool WindowDisplay::Open(int width, int height, int bitsPerPixel) {
    return width == ui::kPageWidth && height == ui::kPageHeight &&
           std::ranges::find(platform::kSupportedDepths, bitsPerPixel) != std::end(platform::kSupportedDepths);
}

void WindowDisplay::Present(const std::uint32_t* pixels, int pitchPixels, int x, int y, int width, int height) {
    window_.Present(pixels, pitchPixels, x, y, width, height);
}

}  // namespace quillon::app
