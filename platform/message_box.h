// Messages for failures before the program's own dialogs exist: a native
// message box (when there is a display to show it on) and the same text on
// standard error. Where the native box cannot be shown, a small window of our
// own shows the text. Texts are the program's Latin-1.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string_view>
#include <vector>

namespace quillon::platform {

// False under the dummy and offscreen video drivers and without a display.
bool HasDisplayForMessageBoxes();

void ShowStartupError(std::string_view title, std::string_view text, std::ostream& err);

// The text of a message window: the message in lines of at most
// kMessageLineLength characters (broken at spaces where it has any), dark on
// light grey in the graphics layer's built-in font, with how to close the
// window below it. Pixels are XRGB, row by row.
struct MessagePicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> xrgb;
};
inline constexpr std::size_t kMessageLineLength = 64;
MessagePicture PaintMessage(std::string_view text);

}  // namespace quillon::platform
