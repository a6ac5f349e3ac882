// Toolkit-wide state: the drawing buffer, the fonts, the colours, the popup
// state, and the hooks to the rest of the program (presenting, sounds,
// strings, timers and the message queue for modal loops).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "gfx/gfx.h"
#include "ui/dirty_rects.h"

namespace quillon {

namespace platform {
class MessageQueue;
struct Msg;
}
class Skin;

// UiInit flags.
inline constexpr int kUiLoadFonts = 4;
inline constexpr int kUiSaveUnderWindows = 8;
inline constexpr int kUiSecondInputPass = 16;

// Where the toolkit reaches the rest of the program. Every member may be left
// empty: the toolkit then skips that service.
struct UiServices {
    UiPresenter* presenter = nullptr;
    platform::MessageQueue* queue = nullptr;
    // Plays one effect of the SFX folder ("button.wav"); it decides whether
    // sound effects are enabled.
    std::function<void(std::string_view)> playSound;
    // A numbered user-visible text; empty when missing.
    std::function<std::string(int)> localString;
    // The program's window procedure, for the messages a modal loop does not
    // handle itself.
    std::function<void(const platform::Msg&)> windowProcedure;
};

// Starts the toolkit once: remembers the drawing buffer and the data folder
// (fonts and sprites) and, with kUiLoadFonts, loads "systm12.fgf" and
// "systm12b.fgf" from it.
void UiInit(int drawingBuffer, int flags, const std::string& dataFolder = ".");
// A file of the data folder given to UiInit.
std::string UiDataFile(std::string_view name);
void UiShutdown();
bool UiInitialised();
int UiFlags();
int UiDrawingBuffer();
void UiSetServices(const UiServices& services);
const UiServices& UiGetServices();
// The skin whose pictures frame dialogs and skin buttons; may be null.
void UiSetSkin(const Skin* skin);
const Skin* UiGetSkin();

// Whether the program's window is active; modal loops present only then.
void UiSetApplicationActive(bool active);
bool UiApplicationActive();

// Fonts (handles of the graphics layer, 0 when not loaded).
int LoadGeneralFont(const std::string& file);
int LoadToolkitFont(const std::string& file);
int LoadToolkitBoldFont(const std::string& file);
int UiNormalFont();
int UiBoldFont();

// The toolkit colours of the current depth.
struct UiColours {
    std::uint32_t face;       // 168,168,168
    std::uint32_t dark;       // 84,84,84
    std::uint32_t light;      // 255,255,255
    std::uint32_t black;
    std::uint32_t selection;  // 0,0,168
    std::uint32_t disabledText;  // 127,127,127
};
UiColours UiGetColours();
// The dialog text colour follows the skin of the dialog being built.
void UiSetDialogTextColour(std::uint32_t colour);
std::uint32_t UiDialogTextColour();

// The built-in captions "Yes", "No", "OK", "Cancel", "Help".
std::string_view UiBuiltInCaption(int index);
// A localised caption for a button; the built-in caption when missing.
std::string UiCaption(int stringId);

// 0 while no popup is open, -1 while a combo list is open, > 0 while a menu is.
int UiPopupState();
void UiSetPopupState(int state);

// Ids are taken from one counter; the first element gets 1.
int UiNextElementId();

void UiPlaySound(std::string_view name);
void UiAddDirtyRect(const UiRect& rect);

// A caption with its "&" hot key taken out.
struct HotKeyCaption {
    std::string text;
    int hotKey = 0;       // as written, 0 when none
    int hotKeyOther = 0;  // in the other case
    int hotKeyIndex = -1; // index of the hot key in `text`
};
HotKeyCaption ParseHotKey(std::string_view caption);
bool MatchesHotKey(const HotKeyCaption& caption, int character);

// Text in the toolkit normal font (the built-in font when it is not loaded).
// `fallbackWidth` is the per-character width estimate without a font.
int UiTextWidth(std::string_view text, int fallbackWidth = 8);
int UiTextLineHeight();
// `text` whole when it is at most `width` pixels wide, else as much of its
// start as fits with "..." after it.
std::string UiFitText(std::string_view text, int width);
void UiPrint(std::string_view text, int x, int y, int hJustify, int vJustify, std::uint32_t colour,
             int font = 0);
// The hot-key underline of `caption` printed left-aligned from `left`.
void UiUnderlineHotKey(const HotKeyCaption& caption, int left, int y, std::uint32_t colour, int fallbackWidth = 8);

// Drawing helpers shared by the controls.
void UiFill(const UiRect& r, std::uint32_t colour);
void UiHLine(int x1, int x2, int y, std::uint32_t colour);
void UiVLine(int x, int y1, int y2, std::uint32_t colour);
void UiSunkenBorder(const UiRect& r);
// White top and left, dark grey bottom and right, `depth` rings deep.
void UiRaisedBevel(const UiRect& r, int depth);
void UiDottedRect(const UiRect& r, std::uint32_t colour);
void UiRestoreFullClip();

// A copy of the screen under an area, taken once and pasted back as often as
// needed (controls drawn over a skin that must show through).
class SavedBackground {
public:
    bool Saved() const { return !image_.Empty(); }
    void Save(const UiRect& area);
    void Restore() const;
    void Forget() { image_ = GfxMemoryImage(); }

private:
    GfxMemoryImage image_;
    UiRect area_;
};

}  // namespace quillon
