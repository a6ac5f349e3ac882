#include "platform/message_box.h"

#include <SDL.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "platform/text.h"

namespace quillon::platform {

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
