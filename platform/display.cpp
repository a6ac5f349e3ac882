#include "platform/display.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <thread>

namespace quillon::platform {
namespace {

std::chrono::microseconds RefreshInterval(SDL_Window* window) {
    SDL_DisplayMode mode{};
    const int index = SDL_GetWindowDisplayIndex(window);
    if (index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 && mode.refresh_rate > 0) {
        return std::chrono::microseconds(1'000'000 / mode.refresh_rate);
    }
    return std::chrono::microseconds(16667);
}

void SetIcon(SDL_Window* window, const std::filesystem::path& iconFile) {
    if (iconFile.empty()) return;
    if (SDL_Surface* icon = SDL_LoadBMP(iconFile.c_str())) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
}

constexpr std::size_t kMostChangedParts = 32;
constexpr PageRect kWholePage{0, 0, kPageWidth - 1, kPageHeight - 1};

// The software renderer draws straight into the window's own pixels, which
// stay as they were from one frame to the next; other renderers may hand
// back any buffer after a frame is shown.
bool KeepsFrame(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr &&
           std::string_view(info.name) == "software";
}

// The desktop the window shows on (the first display before it exists).
SDL_Rect DesktopBounds(SDL_Window* window) {
    SDL_Rect bounds{0, 0, kPageWidth, kPageHeight};
    const int index = window ? SDL_GetWindowDisplayIndex(window) : 0;
    SDL_GetDisplayBounds(std::max(index, 0), &bounds);
    return bounds;
}

// Full screen is a request to the window manager; without one nobody carries
// it out and the window keeps its size while SDL scales for the whole desktop.
// So the window takes the desktop's place and size itself first.
void EnterFullscreen(SDL_Window* window) {
    const SDL_Rect desktop = DesktopBounds(window);
    SDL_SetWindowPosition(window, desktop.x, desktop.y);
    SDL_SetWindowSize(window, desktop.w, desktop.h);
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void LeaveFullscreen(SDL_Window* window) {
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowSize(window, kPageWidth, kPageHeight);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

bool IsOffScreenDriver(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

}  // namespace

bool HasScreen(std::string& reason) {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (chosen != nullptr && *chosen != '\0') return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        reason = std::string("no display to show the game on: ") + SDL_GetError();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool onScreen = driver != nullptr && !IsOffScreenDriver(driver);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!onScreen) reason = "no display to show the game on (set DISPLAY or WAYLAND_DISPLAY, or start it from a desktop)";
    return onScreen;
}

std::unique_ptr<Cursor> Cursor::FromImage(const CursorImage& image) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || image.argb.empty()) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(image.argb.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, image.hotX, image.hotY);
    SDL_FreeSurface(surface);
    if (!cursor) return nullptr;
    return std::unique_ptr<Cursor>(new Cursor(cursor));
}

std::unique_ptr<Cursor> Cursor::FromFile(const std::filesystem::path& file) {
    std::string error;
    const auto image = ReadCursorFile(file, error);
    return image ? FromImage(*image) : nullptr;
}

Cursor::~Cursor() { SDL_FreeCursor(cursor_); }

std::unique_ptr<Display> Display::Open(const DisplayOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // An 800 x 600 page with small dirty rectangles needs no GPU. The software
    // renderer keeps the program from loading an OpenGL stack (on machines
    // without a GPU driver that is a software GL of some 50 MB), which costs
    // more start-up time and memory than the whole game. The environment can
    // still choose another renderer.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Full screen starts as a window covering the desktop (see EnterFullscreen).
    const SDL_Rect area = options.windowed
                              ? SDL_Rect{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kPageWidth, kPageHeight}
                              : DesktopBounds(nullptr);
    const Uint32 flags = options.windowed ? 0u : static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), area.x, area.y, area.w, area.h, flags);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                                        kPageWidth, kPageHeight)
                                    : nullptr;
    if (!texture) {
        error = SDL_GetError();
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SetIcon(window, options.iconFile);
    SDL_StartTextInput();
    return std::unique_ptr<Display>(new Display(window, renderer, texture));
}

Display::Display(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture)
    : window_(window), renderer_(renderer), texture_(texture), refresh_(RefreshInterval(window)),
      keepsFrame_(KeepsFrame(renderer)) {
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    wait_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

Display::~Display() {
    ReleaseCursorClip();
    SDL_ShowCursor(SDL_ENABLE);
    if (arrow_) SDL_FreeCursor(arrow_);
    if (wait_) SDL_FreeCursor(wait_);
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Display::Present(const std::uint32_t* pixels, int pitchPixels, int x, int y, int w, int h) {
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + w, kPageWidth);
    const int bottom = std::min(y + h, kPageHeight);
    if (!pixels || left >= right || top >= bottom) return;
    const SDL_Rect area{left, top, right - left, bottom - top};
    const std::uint32_t* first = pixels + static_cast<std::ptrdiff_t>(top - y) * pitchPixels + (left - x);
    SDL_UpdateTexture(texture_, &area, first, pitchPixels * 4);
    // Many small parts cost more to scale one by one than the page at once.
    if (changed_.size() >= kMostChangedParts) changed_.assign(1, kWholePage);
    else if (changed_.empty() || changed_.front() != kWholePage) changed_.push_back({left, top, right - 1, bottom - 1});
}

// The page is drawn scaled into the largest rectangle of its shape that fits
// the window, with black bars around it; pointer positions and the cursor
// clip use the same letterbox, so all three always agree. Scaling the whole
// page costs far more than drawing it, so when the window keeps what it
// showed, only the parts presented since are scaled again.
void Display::Show() { ShowFrame(false); }

// A part scaled alone blends its edge pixels with themselves rather than with
// the neighbours beyond it, which can leave faint lines where parts meet;
// once the screen has been still for a moment, the whole page is scaled again.
void Display::SmoothAfterChanges() {
    if (!partsShown_ || std::chrono::steady_clock::now() - lastShown_ < kSettleTime) return;
    ShowFrame(true);
}

void Display::ShowFrame(bool wholePage) {
    int w = kPageWidth;
    int h = kPageHeight;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (wholePage || !keepsFrame_ || w != shownWidth_ || h != shownHeight_) DrawWholePage(w, h);
    else DrawChangedParts(w, h);
    SDL_RenderPresent(renderer_);
    lastShown_ = std::chrono::steady_clock::now();
}

void Display::DrawWholePage(int windowWidth, int windowHeight) {
    const auto area = Letterbox(windowWidth, windowHeight).PageToWindow(kWholePage);
    const SDL_Rect whole{area->x, area->y, area->w, area->h};
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &whole);
    shownWidth_ = windowWidth;
    shownHeight_ = windowHeight;
    partsShown_ = false;
    changed_.clear();
}

void Display::DrawChangedParts(int windowWidth, int windowHeight) {
    const auto area = Letterbox(windowWidth, windowHeight).PageToWindow(kWholePage);
    for (const PageRect& part : changed_) {
        const ScaledCopy copy = AlignedScaledCopy(*area, part);
        const SDL_Rect from{copy.from.x, copy.from.y, copy.from.w, copy.from.h};
        const SDL_Rect to{copy.to.x, copy.to.y, copy.to.w, copy.to.h};
        SDL_RenderCopy(renderer_, texture_, &from, &to);
    }
    partsShown_ = partsShown_ || !changed_.empty();
    changed_.clear();
}

void Display::ShowSlideFrame() {
    const auto due = lastSlideFrame_ + kSlideFrame;
    auto now = std::chrono::steady_clock::now();
    if (now < due) {
        std::this_thread::sleep_until(due);
        now = due;
    }
    lastSlideFrame_ = now;
    if (now - lastShown_ >= refresh_) Show();
}

bool Display::IsFullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Display::ToggleFullscreen() {
    if (IsFullscreen()) LeaveFullscreen(window_);
    else EnterFullscreen(window_);
    ApplyClip();
    Show();
}

void Display::Raise() {
    SDL_RestoreWindow(window_);
    SDL_RaiseWindow(window_);
}

void Display::SetCursor(const Cursor* cursor) {
    SDL_Cursor* chosen = cursor ? cursor->handle() : arrow_;
    if (chosen) SDL_SetCursor(chosen);
}

void Display::SetSystemCursor(SystemCursor cursor) {
    SDL_Cursor* chosen = cursor == SystemCursor::Wait ? wait_ : arrow_;
    if (chosen) SDL_SetCursor(chosen);
}

void Display::ShowCursor(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

Point Display::WindowToPage(Point window) const { return CurrentLetterbox().WindowToPage(window); }

Letterbox Display::CurrentLetterbox() const {
    int w = kPageWidth;
    int h = kPageHeight;
    SDL_GetWindowSize(window_, &w, &h);
    return Letterbox(w, h);
}

void Display::ClipCursor(std::optional<PageRect> area) {
    clip_ = area;
    ApplyClip();
}

// The window rectangle depends on the window's size, so it is recomputed
// when the window switches between full screen and windowed.
void Display::ApplyClip() {
    const auto windowRect = clip_ ? CurrentLetterbox().PageToWindow(*clip_) : std::nullopt;
    if (!windowRect) {
        clip_.reset();
        SDL_SetWindowMouseRect(window_, nullptr);
        return;
    }
    const SDL_Rect rect{windowRect->x, windowRect->y, windowRect->w, windowRect->h};
    SDL_SetWindowMouseRect(window_, &rect);
}

}  // namespace quillon::platform
