/*
 * Tests the SDL layer. SdlEventTranslator turns SDL events into Windows-style messages. It takes
 * three things: a full-screen toggle callback, a focus-loss callback and an optional mapping from
 * window points to page points. Display opens a window on SDL's dummy driver, presents page pixels
 * scaled and letterboxed, and backs an SdlEventSource that a MessageQueue polls, so pushed SDL
 * events come out as page-coordinate messages. The remaining tests cover accelerator keys,
 * optional colour cursors, and startup errors that go to standard error or to a self-painted
 * message picture.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "platform/display.h"
#include "platform/message_box.h"
#include "platform/sdl_source.h"

namespace quillon::platform {
namespace {

// Starts from a zeroed event. A repeat of 1 marks an auto-repeated press, as SDL does.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode scancode, Uint16 mod, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = scancode;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

// The timestamp is what the translator's double-click timing uses, as the presses 200 ms apart
// below show.
SDL_Event ButtonEvent(Uint32 type, Uint8 button, int x, int y, Uint32 ms) {
    SDL_Event e{};
    e.type = type;
    e.button.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.timestamp = ms;
    return e;
}

class TranslatorTest : public ::testing::Test {
protected:
    // One translator handles every event in order, so double-click and Alt state carry from event
    // to event.
    std::vector<Msg> Run(std::initializer_list<SDL_Event> events) {
        std::vector<Msg> out;
        for (const SDL_Event& e : events) {
            for (const Msg& m : translator_.Translate(e)) out.push_back(m);
        }
        return out;
    }
    std::vector<std::uint32_t> Kinds(const std::vector<Msg>& messages) {
        std::vector<std::uint32_t> kinds;
        for (const Msg& m : messages) kinds.push_back(m.message);
        return kinds;
    }
    int toggles_ = 0;
    int focusLost_ = 0;
    // No point mapping is given, so points are only clamped to the page.
    SdlEventTranslator translator_{{[this] { ++toggles_; }, [this] { ++focusLost_; }, nullptr}};
};

// The press at (101, 99) comes 200 ms after the first and 1 pixel off, so it becomes
// WM_LBUTTONDBLCLK. The press at 160 is 59 pixels away and stays a plain press. The right button
// starts its own pair.
TEST_F(TranslatorTest, QuickSecondPressBecomesADoubleClickInWindowsOrder) {
    const auto messages = Run({ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100, 1000),
                               ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 100, 1050),
                               ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 101, 99, 1200),
                               ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 101, 99, 1250),
                               // A press on another card soon after is a plain press.
                               ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 160, 99, 1300),
                               ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 160, 99, 1350),
                               ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 160, 99, 1400),
                               ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 160, 99, 1500)});
    EXPECT_EQ(Kinds(messages), (std::vector<std::uint32_t>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK,
                                                           WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP,
                                                           WM_RBUTTONDOWN, WM_RBUTTONDBLCLK}));
    EXPECT_EQ(messages[2].lParam, MakePointParam(101, 99));
    EXPECT_EQ(messages[2].wParam & MK_LBUTTON, MK_LBUTTON);
}

// With bars 240 wide, (100, 1079) lies in the left bar and maps to (0, 599), and (1900, 0) clamps
// to (799, 0). The left-button state on the move becomes MK_LBUTTON.
TEST(PointerTranslation, WindowPointsBecomePagePointsWithTheBarsClamped) {
    // A 1920 x 1080 screen: the page fills x 240..1679, bars on both sides.
    SdlEventTranslator translator({nullptr, nullptr, [](Point p) { return Letterbox(1920, 1080).WindowToPage(p); }});
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 100;
    motion.motion.y = 1079;
    motion.motion.state = SDL_BUTTON_LMASK;
    EXPECT_EQ(translator.Translate(motion), (std::vector<Msg>{{WM_MOUSEMOVE, MK_LBUTTON, MakePointParam(0, 599)}}));
    motion.motion.x = 960;
    motion.motion.y = 540;
    EXPECT_EQ(translator.Translate(motion)[0].lParam, MakePointParam(400, 300));
    const auto up = translator.Translate(ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1900, 0, 0));
    EXPECT_EQ(up[0].lParam, MakePointParam(799, 0));

    // Without a mapping (an 800 x 600 window) points are only clamped.
    SdlEventTranslator plain({});
    EXPECT_EQ(plain.Translate(ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 900, -3, 0))[0].lParam,
              MakePointParam(799, 0));
}

// Alt pressed alone gives WM_SYSKEYDOWN. Keys pressed with Alt down are system keys with bit 29
// set and no WM_CHAR. Releasing Alt after another key gives WM_KEYUP, while releasing it when no
// other key was pressed gives WM_SYSKEYUP.
TEST_F(TranslatorTest, KeysCarryVirtualKeysScanCodesAndAltAsSystemKeys) {
    const auto messages = Run({KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, KMOD_NONE),
                               KeyEvent(SDL_KEYUP, SDL_SCANCODE_ESCAPE, KMOD_NONE),
                               KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LALT, KMOD_LALT),
                               KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_6, KMOD_LALT),
                               KeyEvent(SDL_KEYUP, SDL_SCANCODE_6, KMOD_LALT),
                               KeyEvent(SDL_KEYUP, SDL_SCANCODE_LALT, KMOD_NONE),
                               KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LALT, KMOD_LALT),
                               KeyEvent(SDL_KEYUP, SDL_SCANCODE_LALT, KMOD_NONE)});
    EXPECT_EQ(Kinds(messages),
              (std::vector<std::uint32_t>{WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSKEYUP,
                                          WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP}));
    EXPECT_EQ(messages[0].wParam, static_cast<std::uintptr_t>(VK_ESCAPE));
    EXPECT_EQ(KeyScanCode(messages[0].lParam), SC_ESCAPE);
    EXPECT_EQ(messages[1].wParam, 27u);
    EXPECT_EQ(messages[4].wParam, static_cast<std::uintptr_t>('6'));
    EXPECT_NE(messages[4].lParam & (1 << 29), 0) << "Alt is flagged in the key data";
}

// With NumLock the keypad 7 is VK_NUMPAD0 + 7 and not extended. Without it, the key is VK_HOME,
// marked extended, with the same scan code.
TEST_F(TranslatorTest, KeypadFollowsNumLock) {
    const auto on = Run({KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_KP_7, KMOD_NUM)});
    const auto off = Run({KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_KP_7, KMOD_NONE)});
    ASSERT_EQ(on.size(), 1u);
    ASSERT_EQ(off.size(), 1u);
    EXPECT_EQ(on[0].wParam, static_cast<std::uintptr_t>(VK_NUMPAD0 + 7));
    EXPECT_FALSE(KeyExtended(on[0].lParam));
    EXPECT_EQ(off[0].wParam, static_cast<std::uintptr_t>(VK_HOME));
    EXPECT_TRUE(KeyExtended(off[0].lParam));
    EXPECT_EQ(KeyScanCode(off[0].lParam), 71);
}

// The auto-repeat and the release of Alt+Enter are swallowed too, so the toggle runs once and no
// message leaks; plain Enter still types.
TEST_F(TranslatorTest, AltEnterTogglesFullScreenAndIsSwallowed) {
    const auto messages = Run({KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT),
                               KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT, 1),
                               KeyEvent(SDL_KEYUP, SDL_SCANCODE_RETURN, KMOD_LALT)});
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(toggles_, 1);
    const auto enter = Run({KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_NONE)});
    EXPECT_EQ(Kinds(enter), (std::vector<std::uint32_t>{WM_KEYDOWN, WM_CHAR}));
}

// UTF-8 input becomes Latin-1 WM_CHAR messages with lParam 1, and the character beyond Latin-1 is
// dropped.
TEST_F(TranslatorTest, TextArrivesAsLatin1Characters) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "a\xC3\xA9\xE2\x82\xAC", sizeof text.text.text);  // a, e-acute, euro sign
    const auto messages = Run({text});
    EXPECT_EQ(messages, (std::vector<Msg>{{WM_CHAR, 'a', 1}, {WM_CHAR, 0xE9, 1}}));
}

// Losing focus runs the focus-lost callback and posts WM_ACTIVATEAPP 0. Gaining focus posts
// WM_ACTIVATEAPP 1, then WM_SETFOCUS. SDL_QUIT becomes WM_CLOSE, not WM_QUIT, so the program gets
// to handle the close.
TEST_F(TranslatorTest, FocusChangesActivateAndFreeTheCursor) {
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_Event gained = lost;
    gained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    const auto messages = Run({lost, gained, quit});
    EXPECT_EQ(messages, (std::vector<Msg>{{WM_ACTIVATEAPP, 0, 0}, {WM_ACTIVATEAPP, 1, 0}, {WM_SETFOCUS, 0, 0},
                                          {WM_CLOSE, 0, 0}}));
    EXPECT_EQ(focusLost_, 1);
}

// Only VK_OEM_2 held with Alt, sent as a system key, counts as an accelerator.
TEST(AcceleratorKeys, AltSlashAndAltQuestionMarkAreSwallowed) {
    EXPECT_TRUE(IsAcceleratorKey({WM_SYSKEYDOWN, VK_OEM_2, 0}));
    EXPECT_FALSE(IsAcceleratorKey({WM_KEYDOWN, VK_OEM_2, 0}));
    EXPECT_FALSE(IsAcceleratorKey({WM_SYSKEYDOWN, 'M', 0}));
}

DisplayOptions Windowed() {
    DisplayOptions options;
    options.windowed = true;
    return options;
}

// The window on SDL's dummy driver, as the tests and headless runs have it.
class DisplayTest : public ::testing::Test {
protected:
    // An overwrite flag of 0 keeps a driver already set in the environment. Setting the variables
    // once before the suite means every Display::Open uses them.
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
};

TEST_F(DisplayTest, OpensPresentsAndRunsTheQueueOnTheDummyDriver) {
    std::string error;
    auto display = Display::Open(Windowed(), error);
    ASSERT_TRUE(display) << error;
    std::vector<std::uint32_t> page(static_cast<std::size_t>(kPageWidth * kPageHeight), 0x00336699u);
    // Arguments are pixels, row stride, then page x, y, width and height; anything outside the
    // page is clipped.
    display->Present(page.data(), kPageWidth, 0, 0, kPageWidth, kPageHeight);
    // Clipped to the page: only the 10 x 10 pixels inside it are read.
    display->Present(page.data() + (kPageHeight - 10) * kPageWidth + kPageWidth - 10, kPageWidth, 790, 590, 50, 50);
    display->Present(page.data(), kPageWidth, -40, -40, 50, 50);
    display->Show();
    display->ShowSlideFrame();
    display->ClipCursor(PageRect{10, 10, 100, 100});
    // Right lies before left, so the rectangle is empty and the clip is released.
    display->ClipCursor(PageRect{500, 10, 400, 100});  // empty: released
    display->ReleaseCursorClip();

    SdlEventSource source(*display);
    RealClock clock;
    MessageQueue queue(source, clock);
    // Pushes a right press through SDL's own queue, reads it back through the source and queue,
    // and returns the page point it became.
    const auto pressAt = [&](int x, int y) {
        SDL_Event e = ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, x, y, SDL_GetTicks());
        SDL_PushEvent(&e);
        Msg msg;
        EXPECT_TRUE(queue.GetMessage(msg));
        EXPECT_EQ(msg.message, WM_RBUTTONDOWN);
        return Point{PointX(msg.lParam), PointY(msg.lParam)};
    };
    EXPECT_EQ(pressAt(20, 30), (Point{20, 30})) << "an 800 x 600 window shows the page unscaled";

    display->ToggleFullscreen();
    EXPECT_TRUE(display->IsFullscreen());
    SDL_DisplayMode desktop{};
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
    // Full screen takes the desktop size, so the desktop centre should map to the page centre
    // within one pixel of rounding.
    const Point centre = pressAt(desktop.w / 2, desktop.h / 2);
    EXPECT_NEAR(centre.x, 400, 1) << "full screen scales the page to the desktop";
    EXPECT_NEAR(centre.y, 300, 1);
    display->ToggleFullscreen();
    EXPECT_FALSE(display->IsFullscreen());
    EXPECT_FALSE(source.IsKeyDown(SC_ESCAPE));
}

// Returns the first window with an ID below 64, which is the display's window when it is the only
// one open.
SDL_Window* OnlyWindow() {
    for (Uint32 id = 1; id < 64; ++id) {
        if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
    }
    return nullptr;
}

std::vector<std::uint32_t> ShownPixels(int width, int height) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    SDL_Renderer* renderer = SDL_GetRenderer(OnlyWindow());
    // Reads back the current frame as ARGB rows with a pitch of 4 bytes per pixel.
    EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4), 0);
    return pixels;
}

// A scaled window shows a changed part of the page, scaled alone, as scaling
// the whole page would show it: everywhere but the part's outermost window
// pixels, which blend with themselves until the page is scaled whole again.
TEST_F(DisplayTest, AChangedPartShowsAsTheWholePageScaledWould) {
    std::string error;
    auto display = Display::Open(Windowed(), error);
    ASSERT_TRUE(display) << error;
    SDL_Window* window = OnlyWindow();
    ASSERT_NE(window, nullptr);
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(SDL_GetRenderer(window), &info), 0);
    ASSERT_STREQ(info.name, "software") << "only the software renderer keeps the frame between shows";
    constexpr int kWidth = 1024;
    constexpr int kHeight = 768;
    // At 1024 x 768 the page scales by 32 / 25 with no bars.
    SDL_SetWindowSize(window, kWidth, kHeight);

    std::vector<std::uint32_t> page(static_cast<std::size_t>(kPageWidth * kPageHeight));
    std::uint32_t noise = 12345;
    // A fixed-seed congruential sequence gives every pixel a different 24-bit colour, so any
    // blending mistake changes the result.
    for (std::uint32_t& pixel : page) pixel = (noise = noise * 1664525u + 1013904223u) >> 8;
    display->Present(page.data(), kPageWidth, 0, 0, kPageWidth, kPageHeight);
    display->Show();

    const PageRect part{110, 130, 161, 211};
    for (int y = part.top; y <= part.bottom; ++y) {
        // XOR with 0xFFFFFF inverts the colour bits and leaves the top byte alone.
        for (int x = part.left; x <= part.right; ++x) page[static_cast<std::size_t>(y) * kPageWidth + x] ^= 0xFFFFFFu;
    }
    display->Present(&page[static_cast<std::size_t>(part.top) * kPageWidth + part.left], kPageWidth, part.left,
                     part.top, part.right - part.left + 1, part.bottom - part.top + 1);
    display->Show();
    const std::vector<std::uint32_t> partShown = ShownPixels(kWidth, kHeight);

    display->SmoothAfterChanges();
    // The first call comes right after the change and must leave the frame as it is; after the 200
    // ms delay the call rescales the whole page.
    EXPECT_EQ(ShownPixels(kWidth, kHeight), partShown) << "too soon to scale the whole page again";
    SDL_Delay(200);
    display->SmoothAfterChanges();
    const std::vector<std::uint32_t> wholeShown = ShownPixels(kWidth, kHeight);

    // The part, x 110..161 and y 130..211, widens to 100..174 and 125..224. In the window that is
    // x 128, width 96 and y 160, height 128. Only the outer ring of that rectangle may differ.
    const Letterbox::WindowRect redrawn = AlignedScaledCopy({0, 0, kWidth, kHeight}, part).to;
    const auto onEdge = [&](int x, int y) {
        return x == redrawn.x || y == redrawn.y || x == redrawn.x + redrawn.w - 1 || y == redrawn.y + redrawn.h - 1;
    };
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * kWidth + x;
            if (partShown[at] != wholeShown[at] && !onEdge(x, y)) ++differing;
        }
    }
    EXPECT_EQ(differing, 0);
    // The centre pixel must match exactly, so the test cannot pass by leaving the part undrawn.
    const std::size_t centre = static_cast<std::size_t>(redrawn.y + redrawn.h / 2) * kWidth + redrawn.x + redrawn.w / 2;
    EXPECT_EQ(partShown[centre], wholeShown[centre]);
}

TEST_F(DisplayTest, ColourCursorsAreOptional) {
    std::string error;
    auto display = Display::Open(Windowed(), error);
    ASSERT_TRUE(display) << error;
    auto cursor = Cursor::FromFile(std::string(QUILLON_TEST_FIXTURES_DIR) + "/arrow32.cur");
    display->SetCursor(cursor.get());  // null on the dummy driver: the arrow stays
    display->SetSystemCursor(SystemCursor::Wait);
    display->ShowCursor(false);
    display->ShowCursor(true);
    // Loading a missing file gives no cursor rather than failing.
    EXPECT_FALSE(Cursor::FromFile(std::string(QUILLON_TEST_FIXTURES_DIR) + "/missing.cur"));
}

TEST(StartupErrors, GoToStandardErrorWithoutADisplay) {
    // Overwriting with 1 forces headless mode. The error is written as the title, a colon, then
    // the message, with the Latin-1 byte re-encoded as UTF-8.
    setenv("SDL_VIDEODRIVER", "dummy", 1);  // headless, even when run on a desktop
    EXPECT_FALSE(HasDisplayForMessageBoxes());
    std::ostringstream err;
    ShowStartupError("Quillon Solitaire", "Unable to find localization file solstrings.txt (\xE9)", err);
    EXPECT_EQ(err.str(), "Quillon Solitaire: Unable to find localization file solstrings.txt (\xC3\xA9)\n");
}

// Where the system's box fails, our own window shows the message: broken at
// spaces into lines of at most 64 characters (a longer word is cut), a blank
// line and how to close it, dark on light grey with a 12-pixel margin.
TEST(StartupErrors, OurOwnMessageWindowWrapsTheTextAndSaysHowToClose) {
    const std::string longText = "No folder for the undo history: " + std::string(100, 'x') + " and more words";
    const struct {
        std::string text;
        int width, height;
    } cases[] = {
        {"Short.", 24 + 30 * 8, 24 + 3 * 14},     // the closing hint is the longest line
        {longText, 24 + 64 * 8, 24 + 5 * 14},     // three lines of message
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const MessagePicture picture = PaintMessage(c.text);
        EXPECT_EQ(picture.width, c.width);
        EXPECT_EQ(picture.height, c.height);
        ASSERT_EQ(picture.xrgb.size(), static_cast<std::size_t>(picture.width * picture.height));
        // The first pixel lies in the margin, so it has the light grey background.
        EXPECT_EQ(picture.xrgb.front(), 0xE0E0E0u);
        EXPECT_NE(std::count(picture.xrgb.begin(), picture.xrgb.end(), 0u), 0) << "dark text";
    }
}

}  // namespace
}  // namespace quillon::platform
