/*
 * Turns SDL events into the program's Win32-style messages. Translate sends each event to Key,
 * Text, Button or Window, and each of those appends zero or more Msg values that SdlEventSource
 * posts to the MessageQueue in order. The translator keeps state across events: the Alt-chord
 * flag, the swallowed-Return flag and a double-click tracker. Events must therefore be fed in the
 * order SDL delivers them. Pointer positions pass through the windowToPage hook, or through
 * ClampToPage when no hook is set. The source waits on SDL or polls it, and Wake pushes a
 * registered user event to end a blocking wait.
 */
#include "platform/sdl_source.h"

#include <SDL.h>

#include <utility>

#include "platform/keymap.h"
#include "platform/text.h"

namespace quillon::platform {
namespace {

// Builds the MK_ flags of a mouse message from SDL's button mask plus the current Shift and Ctrl
// state. Middle and extra buttons and Alt add no flags.
std::uintptr_t ButtonFlags(std::uint32_t buttons) {
    std::uintptr_t flags = 0;
    if (buttons & SDL_BUTTON_LMASK) flags |= MK_LBUTTON;
    if (buttons & SDL_BUTTON_RMASK) flags |= MK_RBUTTON;
    const SDL_Keymod mod = SDL_GetModState();
    if (mod & KMOD_SHIFT) flags |= MK_SHIFT;
    if (mod & KMOD_CTRL) flags |= MK_CONTROL;
    return flags;
}

}  // namespace

// Packs a window point as a page point in one lParam, using the hook when there is one and
// ClampToPage otherwise.
std::intptr_t SdlEventTranslator::PagePoint(int x, int y) const {
    const Point p = hooks_.windowToPage ? hooks_.windowToPage({x, y}) : ClampToPage({x, y});
    return MakePointParam(p.x, p.y);
}

std::vector<Msg> SdlEventTranslator::Translate(const SDL_Event& event) {
    std::vector<Msg> out;
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: Key(event, out); break;
        case SDL_TEXTINPUT: Text(event, out); break;
        case SDL_MOUSEMOTION:
            // Motion reports the buttons SDL recorded in the motion event itself, not a fresh
            // query of the mouse state.
            out.push_back({WM_MOUSEMOVE, ButtonFlags(event.motion.state), PagePoint(event.motion.x, event.motion.y)});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: Button(event, out); break;
        case SDL_WINDOWEVENT: Window(event, out); break;
        case SDL_QUIT: out.push_back({WM_CLOSE, 0, 0}); break;
        default: break;
    }
    return out;
}

// Keys that KeyFromSdlScancode cannot map, given the NumLock state, produce no message at all.
void SdlEventTranslator::Key(const SDL_Event& event, std::vector<Msg>& out) {
    const SDL_Keysym& sym = event.key.keysym;
    const bool down = event.type == SDL_KEYDOWN;
    const bool alt = (sym.mod & KMOD_ALT) != 0;
    const auto key = KeyFromSdlScancode(sym.scancode, (sym.mod & KMOD_NUM) != 0);
    if (!key) return;
    // Alt+Enter belongs to the fullscreen hook. The press toggles, except on auto-repeat, and sets
    // swallowReturnUp_, so the next Return release is dropped even if Alt was let go first. Trace:
    // Alt down gives WM_SYSKEYDOWN; Return down toggles with no message; Alt up gives WM_SYSKEYUP
    // because no chord was marked; Return up is swallowed and clears the flag.
    if (key->vk == VK_RETURN && (down ? alt : swallowReturnUp_)) {
        if (down && !event.key.repeat && hooks_.toggleFullscreen) hooks_.toggleFullscreen();
        swallowReturnUp_ = down;
        return;
    }
    const bool isAlt = key->vk == VK_MENU;
    // Any other key pressed while Alt is held marks a chord, which decides how the later Alt
    // release is reported.
    if (down && alt && !isAlt) altChord_ = true;
    std::uint32_t message;
    if (down) {
        message = alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
    } else if (isAlt) {
        // Releasing Alt after a chord is a plain key release; Alt alone stays a system key.
        message = std::exchange(altChord_, false) ? WM_KEYUP : WM_SYSKEYUP;
    } else {
        message = alt ? WM_SYSKEYUP : WM_KEYUP;
    }
    // altDown follows the Alt modifier except on WM_KEYUP, so the Alt release after a chord never
    // carries it. wasDown is set on releases and repeats, and releasing is set only on releases.
    const KeyFlags flags{.altDown = alt && message != WM_KEYUP, .wasDown = !down || event.key.repeat != 0,
                         .releasing = !down};
    out.push_back({message, static_cast<std::uintptr_t>(key->vk), MakeKeyParam(*key, flags)});
    // Keys that type a control character get it right after the press; the
    // printable ones come with SDL's text events.
    const bool typesControl = key->vk == VK_RETURN || key->vk == VK_BACK || key->vk == VK_ESCAPE || key->vk == VK_TAB;
    // Ctrl or Alt suppresses the control character, so Ctrl+Enter yields only WM_KEYDOWN.
    if (down && typesControl && !alt && (sym.mod & KMOD_CTRL) == 0) {
        out.push_back({WM_CHAR, static_cast<std::uintptr_t>(key->vk), MakeKeyParam(*key, flags)});
    }
}

// Text typed with Alt held is dropped so that Alt chords never type. Only code points 0x20 to
// 0xFF, minus 0x7F, pass through as WM_CHAR with lParam 1. Anything beyond Latin-1, such as the
// euro sign, is dropped.
void SdlEventTranslator::Text(const SDL_Event& event, std::vector<Msg>& out) {
    if (SDL_GetModState() & KMOD_ALT) return;
    for (const std::uint32_t code : DecodeUtf8(event.text.text)) {
        if (code >= 0x20 && code <= 0xFF && code != 0x7F) out.push_back({WM_CHAR, code, 1});
    }
}

// Only the left and right buttons make messages. The flags come from the mouse state at handling
// time, with this button's bit forced off on release and on on press, so they agree with the
// message itself.
void SdlEventTranslator::Button(const SDL_Event& event, std::vector<Msg>& out) {
    const SDL_MouseButtonEvent& b = event.button;
    if (b.button != SDL_BUTTON_LEFT && b.button != SDL_BUTTON_RIGHT) return;
    const bool left = b.button == SDL_BUTTON_LEFT;
    const std::intptr_t point = PagePoint(b.x, b.y);
    const std::uintptr_t flags = ButtonFlags(SDL_GetMouseState(nullptr, nullptr));
    if (b.type == SDL_MOUSEBUTTONUP) {
        out.push_back({left ? WM_LBUTTONUP : WM_RBUTTONUP, flags & ~(left ? MK_LBUTTON : MK_RBUTTON), point});
        return;
    }
    const std::uintptr_t pressed = flags | (left ? MK_LBUTTON : MK_RBUTTON);
    // A press that the tracker pairs with the previous one, by button, page point and SDL
    // timestamp, becomes a double-click message. The release that follows stays a plain up.
    const bool doubled = doubleClicks_.Press(b.button, {PointX(point), PointY(point)}, b.timestamp);
    const std::uint32_t message = left ? (doubled ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN)
                                       : (doubled ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN);
    out.push_back({message, pressed, point});
}

void SdlEventTranslator::Window(const SDL_Event& event, std::vector<Msg>& out) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            out.push_back({WM_ACTIVATEAPP, 1, 0});
            out.push_back({WM_SETFOCUS, 0, 0});
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Keys released while another window has the focus never reach us.
            altChord_ = false;
            swallowReturnUp_ = false;
            // focusLost runs before the deactivation message is queued, so the hook has already
            // acted when the program sees WM_ACTIVATEAPP 0.
            if (hooks_.focusLost) hooks_.focusLost();
            out.push_back({WM_ACTIVATEAPP, 0, 0});
            break;
        case SDL_WINDOWEVENT_EXPOSED: out.push_back({WM_PAINT, 0, 0}); break;
        default: break;
    }
}

// The lambdas capture display by reference, so the display must outlive this source.
SdlEventSource::SdlEventSource(Display& display)
    : SdlEventSource(WindowHooks{[&display] { display.ToggleFullscreen(); },
                                 [&display] { display.ReleaseCursorClip(); },
                                 [&display](Point window) { return display.WindowToPage(window); }}) {}

// SDL_RegisterEvents returns (Uint32)-1 when no user event types are left; Wake then does nothing.
SdlEventSource::SdlEventSource(WindowHooks hooks)
    : translator_(std::move(hooks)), wakeEvent_(SDL_RegisterEvents(1)) {}

void SdlEventSource::Post(MessageQueue& queue, const SDL_Event& event) {
    for (const Msg& msg : translator_.Translate(event)) queue.PostMessage(msg);
}

void SdlEventSource::PollInput(MessageQueue& queue) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Post(queue, event);
}

// A negative timeout waits without limit. After the first event, PollInput drains the rest, so a
// burst is queued in one call; on a timeout it simply polls once.
void SdlEventSource::WaitInput(MessageQueue& queue, int timeoutMs) {
    SDL_Event event;
    const int got = timeoutMs < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeoutMs);
    if (got) Post(queue, event);
    PollInput(queue);
}

// The pushed event has no translation, so it only ends a blocked WaitInput and posts nothing.
void SdlEventSource::Wake() {
    if (wakeEvent_ == static_cast<std::uint32_t>(-1)) return;
    SDL_Event event{};
    event.type = wakeEvent_;
    SDL_PushEvent(&event);
}

// Scan code 0 asks whether any key at all is down. Otherwise each pressed SDL scancode is mapped
// as in Key and its scan code compared; pressed keys without a mapping are skipped.
bool SdlEventSource::IsKeyDown(int scanCode) const {
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    const bool numLock = (SDL_GetModState() & KMOD_NUM) != 0;
    for (int sdl = 0; sdl < count; ++sdl) {
        if (!state[sdl]) continue;
        if (scanCode == 0) return true;
        const auto key = KeyFromSdlScancode(sdl, numLock);
        if (key && key->scan == scanCode) return true;
    }
    return false;
}

bool SdlEventSource::IsCapsLockOn() const { return (SDL_GetModState() & KMOD_CAPS) != 0; }

}  // namespace quillon::platform
