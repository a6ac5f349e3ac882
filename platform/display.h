// The window: the program's 800 x 600 page shown full screen (scaled to the
// desktop, letterboxed) or in an 800 x 600 window, with the cursors.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/cursor_file.h"
#include "platform/pointer.h"

struct SDL_Cursor;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace quillon::platform {

// Colour depths the drawing layer can work in; all are offered on every display.
inline constexpr int kSupportedDepths[] = {16, 24, 32};

struct DisplayOptions {
    bool windowed = false;
    std::string title = "Quillon Solitaire";
    std::filesystem::path iconFile;  // a BMP; none when empty or unreadable
};

class Cursor {
public:
    // nullptr when the video driver has no colour cursors (the dummy and
    // offscreen drivers); callers then keep the arrow.
    static std::unique_ptr<Cursor> FromImage(const CursorImage& image);
    // nullptr for a missing or damaged file as well.
    static std::unique_ptr<Cursor> FromFile(const std::filesystem::path& file);
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;
    SDL_Cursor* handle() const { return cursor_; }

private:
    explicit Cursor(SDL_Cursor* cursor) : cursor_(cursor) {}
    SDL_Cursor* cursor_;
};

enum class SystemCursor { Arrow, Wait };

// Whether a window can be shown to the player. When SDL_VIDEODRIVER names no
// driver, SDL falls back to its off-screen driver where it finds no screen,
// and a window there is never seen: false then, with the reason. A driver
// chosen in SDL_VIDEODRIVER is taken as meant.
bool HasScreen(std::string& reason);

class Display {
public:
    // Starts SDL video and opens the window; nullptr with the reason when it
    // cannot. Runs on any SDL video driver, the dummy and offscreen ones too.
    static std::unique_ptr<Display> Open(const DisplayOptions& options, std::string& error);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Copies w x h XRGB8888 pixels, in rows of pitchPixels from `pixels`, to
    // the rectangle (x, y, w, h) of the screen texture; what falls outside the
    // page is left out and not read.
    void Present(const std::uint32_t* pixels, int pitchPixels, int x, int y, int w, int h);
    // Shows what was presented.
    void Show();
    // For animations that present one frame per step: waits until one slide
    // frame time after the previous frame and shows the newest frame only when
    // the screen is ready for another, so a slide takes a visible fraction of
    // a second whatever the screen's refresh rate.
    void ShowSlideFrame();
    // Scales the whole page afresh once nothing has been shown for a moment
    // after parts of it were; call it now and then.
    void SmoothAfterChanges();

    bool IsFullscreen() const;
    void ToggleFullscreen();
    // Restores the window if minimised and brings it to the front.
    void Raise();

    void SetCursor(const Cursor* cursor);  // nullptr: the arrow
    void SetSystemCursor(SystemCursor cursor);
    void ShowCursor(bool visible);
    // Keeps the pointer inside the page rectangle until released (nullopt).
    // An empty rectangle releases it.
    void ClipCursor(std::optional<PageRect> area);
    // Releases the clip; called when the window loses the focus.
    void ReleaseCursorClip() { ClipCursor(std::nullopt); }

    // The page point under a window point; the bars clamp to the page edge.
    Point WindowToPage(Point window) const;

    static constexpr std::chrono::microseconds kSlideFrame{1200};

private:
    Display(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture);
    Letterbox CurrentLetterbox() const;
    // Draws the whole page, or only the parts presented since the last frame
    // when the window still holds that frame, and shows the result.
    void ShowFrame(bool wholePage);
    void DrawWholePage(int windowWidth, int windowHeight);
    void DrawChangedParts(int windowWidth, int windowHeight);
    void ApplyClip();

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Texture* texture_;
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* wait_ = nullptr;
    std::optional<PageRect> clip_;
    std::chrono::steady_clock::time_point lastSlideFrame_{};
    std::chrono::steady_clock::time_point lastShown_{};
    std::chrono::microseconds refresh_{16667};
    const bool keepsFrame_;
    // Page rectangles presented since the last frame was shown.
    std::vector<PageRect> changed_;
    // Output size of the last frame that was drawn whole; 0 before the first.
    int shownWidth_ = 0;
    int shownHeight_ = 0;
    // Parts were scaled alone since the whole page last was.
    bool partsShown_ = false;
    static constexpr std::chrono::milliseconds kSettleTime{150};
};

}  // namespace quillon::platform
