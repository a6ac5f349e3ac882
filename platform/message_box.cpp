/*
 * Reports errors that happen before the program's dialogs exist. ShowStartupError always writes
 * the text to the given stream first. When HasDisplayForMessageBoxes finds a display, it asks SDL
 * for a native box, and if that fails it falls back to ShowMessageWindow. That window is painted
 * by PaintMessage, which wraps the text, draws it with the graphics layer into a buffer and reads
 * the pixels back as XRGB; the window then shows them scaled until the user dismisses it. SDL and
 * the stream get UTF-8, while the painted window gets the original Latin-1 text.
 */
#include "platform/message_box.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

#include "gfx/gfx.h"
#include "platform/display.h"
#include "platform/text.h"

namespace quillon::platform {

namespace {

constexpr int kMargin = 12;
constexpr int kLineHeight = 14;
// The built-in font is small: the window shows each pixel as 2 x 2.
constexpr int kWindowScale = 2;
constexpr std::string_view kCloseHint = "Press a key or click to close.";

// Lines of at most kMessageLineLength characters, broken at the last space
// that keeps a line within it; a word longer than a line is cut.
std::vector<std::string> WrapLines(std::string_view text) {
    std::vector<std::string> lines;
    while (text.size() > kMessageLineLength) {
        std::size_t cut = text.rfind(' ', kMessageLineLength);
        // A space at index 0 would give an empty line, so it counts as no space. Example: a
        // 70-character text whose last space up to index 64 is at 60 gives a 60-character line and
        // leaves 9 characters; a 100-character word gives 64 characters and then 36.
        const bool atSpace = cut != std::string_view::npos && cut > 0;
        if (!atSpace) cut = kMessageLineLength;
        lines.emplace_back(text.substr(0, cut));
        // The break space is dropped so the next line does not start with it; a cut word loses no
        // characters.
        text.remove_prefix(atSpace ? cut + 1 : cut);
    }
    // The remainder is always the last line, even when empty, so empty text yields one empty line.
    lines.emplace_back(text);
    return lines;
}

bool EndsMessage(const SDL_Event& event) {
    return event.type == SDL_QUIT || event.type == SDL_KEYDOWN || event.type == SDL_MOUSEBUTTONUP ||
           (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
}

// Draws once before the first wait and again after each event that does not end the message; a
// failing SDL_WaitEvent ends the loop instead of spinning.
void ShowUntilDismissed(SDL_Renderer* renderer, SDL_Texture* texture) {
    SDL_Event event;
    do {
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    } while (SDL_WaitEvent(&event) != 0 && !EndsMessage(event));
}

// False when no window could be shown.
bool ShowMessageWindow(const std::string& utf8Title, std::string_view text) {
    std::string reason;
    // HasScreen's reason text is not used here; a video subsystem that fails to start also means
    // no window.
    if (!HasScreen(reason) || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const MessagePicture picture = PaintMessage(text);
    SDL_Window* window = SDL_CreateWindow(utf8Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          picture.width * kWindowScale, picture.height * kWindowScale, 0);
    // Each step runs only if the previous one succeeded, so a null texture at the end means
    // nothing was shown.
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC,
                                                        picture.width, picture.height)
                                    : nullptr;
    if (texture) {
        // The texture has the picture's own size, and RenderCopy with null rectangles stretches it
        // over the doubled window; the pitch is four bytes per 32-bit pixel.
        SDL_UpdateTexture(texture, nullptr, picture.xrgb.data(), picture.width * 4);
        ShowUntilDismissed(renderer, texture);
        SDL_DestroyTexture(texture);
    }
    // Teardown runs in reverse order of creation, and quitting the video subsystem balances the
    // init above.
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return texture != nullptr;
}

}  // namespace

bool HasDisplayForMessageBoxes() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // A driver that never shows windows rules out a box even when a display variable is set.
    if (driver && (std::string_view(driver) == "dummy" || std::string_view(driver) == "offscreen")) return false;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A display variable set to an empty string counts as unset.
    return (x11 && *x11) || (wayland && *wayland);
}

void ShowStartupError(std::string_view title, std::string_view text, std::ostream& err) {
    const std::string utf8Title = Latin1ToUtf8(title);
    const std::string utf8Text = Latin1ToUtf8(text);
    // std::endl flushes, so the text is out before any box blocks.
    err << utf8Title << ": " << utf8Text << std::endl;
    if (!HasDisplayForMessageBoxes()) return;
    // A nonzero result means SDL could not show its box; the fallback's own result is ignored
    // because the text is already on the stream.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, utf8Title.c_str(), utf8Text.c_str(), nullptr) != 0) {
        ShowMessageWindow(utf8Title, text);
    }
}

MessagePicture PaintMessage(std::string_view text) {
    std::vector<std::string> lines = WrapLines(text);
    // An empty line separates the message from the close hint.
    lines.emplace_back();
    lines.emplace_back(kCloseHint);
    std::size_t longest = 0;
    for (const std::string& line : lines) longest = std::max(longest, line.size());
    MessagePicture picture;
    picture.width = 2 * kMargin + static_cast<int>(longest) * kGfxSysCharWidth;
    // Example: one short message line gives three lines (message, blank, hint), so the height is
    // 2*12 + 3*14 = 66 pixels; the width follows the longest line, here the 30-character hint.
    picture.height = 2 * kMargin + static_cast<int>(lines.size()) * kLineHeight;

    // A context of its own, at 32 bits, where a colour is its XRGB value.
    const GfxFreshContext context;
    const int buffer = GfxAllocBuffer(picture.width, picture.height);
    GfxSetActiveBuffer(buffer);
    GfxSetColour(GfxRgb(224, 224, 224));
    // Inclusive corners, so the fill covers every pixel of the buffer.
    GfxFillRect(0, picture.width - 1, 0, picture.height - 1);
    GfxSetColour(GfxRgb(0, 0, 0));
    GfxSysJustify(-1, -1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        GfxMove(kMargin, kMargin + static_cast<int>(i) * kLineHeight);
        GfxSysPrint(lines[i]);
    }
    // Pixels are read back row by row, at index y*width + x, matching the pitch given to
    // SDL_UpdateTexture.
    picture.xrgb.reserve(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) picture.xrgb.push_back(GfxGetPixel(x, y));
    }
    GfxFreeBuffer(buffer);
    return picture;
}

}  // namespace quillon::platform
