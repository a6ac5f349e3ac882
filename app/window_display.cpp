#include "app/window_display.h"

#include <algorithm>
#include <cstring>

#include "ui/screen.h"

namespace quillon::app {

bool WindowDisplay::Open(int width, int height, int bitsPerPixel) {
    return width == ui::kPageWidth && height == ui::kPageHeight &&
           std::ranges::find(platform::kSupportedDepths, bitsPerPixel) != std::end(platform::kSupportedDepths);
}

void WindowDisplay::Present(const std::uint32_t* pixels, int pitchPixels, int x, int y, int width, int height) {
    page_.resize(static_cast<std::size_t>(ui::kPageWidth) * ui::kPageHeight);
    for (int row = 0; row < height; ++row) {
        std::memcpy(&page_[static_cast<std::size_t>(y + row) * ui::kPageWidth + static_cast<std::size_t>(x)],
                    pixels + static_cast<std::ptrdiff_t>(row) * pitchPixels,
                    static_cast<std::size_t>(width) * sizeof(std::uint32_t));
    }
    window_.Present(page_.data(), ui::kPageWidth, x, y, width, height);
}

}  // namespace quillon::app
