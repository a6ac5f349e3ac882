#include "platform/message_box.h"

#include <SDL.h>

#include <cstdlib>
#include <ostream>

namespace quillon::platform {

std::string Latin1ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out.push_back(c);
        } else {
            out.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            out.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return out;
}

bool HasDisplayForMessageBoxes() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::string_view(driver) == "dummy" || std::string_view(driver) == "offscreen")) return false;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

void ShowStartupError(std::string_view title, std::string_view text, std::ostream& err) {
    const std::string utf8Title = Latin1ToUtf8(title);
    const std::string utf8Text = Latin1ToUtf8(text);
    err << utf8Title << ": " << utf8Text << std::endl;
    if (HasDisplayForMessageBoxes()) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, utf8Title.c_str(), utf8Text.c_str(), nullptr);
    }
}

}  // namespace quillon::platform
