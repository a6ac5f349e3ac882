/*
 * Keeps the toolkit's shared state in one lazily built record and offers the helpers that controls
 * use to reach it: fonts, colours, captions, services, popup state and element ids. UiInit fills
 * the state once, and UiShutdown resets it except for the services and the id counter. The drawing
 * helpers act on the current Gfx target and set its colour, font and justification as they go.
 * Callers should not expect an earlier colour or font selection to survive a call.
 */
#include "ui/ui_toolkit.h"

#include <array>
#include <cctype>

#include "gfx/gfx.h"

namespace quillon {

namespace {

struct ToolkitState {
    bool initialised = false;
    int flags = 0;
    int drawingBuffer = 0;
    int normalFont = 0;
    int boldFont = 0;
    int generalFont = 0;
    bool fontsLoaded = false;
    bool applicationActive = true;
    int popupState = 0;
    int elementCounter = 0;
    std::uint32_t dialogText = 0;
    const Skin* skin = nullptr;
    std::string dataFolder = ".";
    UiServices services;
};

// A function-local static, so the state exists on first use whatever order the globals start in.
ToolkitState& State() {
    static ToolkitState state;
    return state;
}

constexpr std::array<std::string_view, 5> kBuiltInCaptions = {"Yes", "No", "OK", "Cancel", "Help"};

}  // namespace

void UiInit(int drawingBuffer, int flags, const std::string& dataFolder) {
    ToolkitState& s = State();
    // Later calls are ignored, even with other flags, until UiShutdown clears the flag.
    if (s.initialised) return;
    s.initialised = true;
    s.flags = flags;
    s.drawingBuffer = drawingBuffer;
    s.dialogText = GfxRgb(0, 0, 0);
    s.dataFolder = dataFolder;
    if ((flags & kUiLoadFonts) != 0) {
        LoadToolkitFont(UiDataFile("systm12.fgf"));
        LoadToolkitBoldFont(UiDataFile("systm12b.fgf"));
        s.fontsLoaded = true;
    }
}

void UiShutdown() {
    ToolkitState& s = State();
    if (s.normalFont != 0 || s.boldFont != 0 || s.generalFont != 0) GfxUnloadFont(-1);
    // The services and the element counter survive a shutdown, so ids stay unique after a restart.
    const UiServices services = s.services;
    const int counter = s.elementCounter;
    s = ToolkitState{};
    s.services = services;
    s.elementCounter = counter;
}

// Joins the folder and the name with "/"; the folder is "." until UiInit sets one.
std::string UiDataFile(std::string_view name) { return State().dataFolder + "/" + std::string(name); }

bool UiInitialised() { return State().initialised; }
int UiFlags() { return State().flags; }
int UiDrawingBuffer() { return State().drawingBuffer; }
void UiSetServices(const UiServices& services) { State().services = services; }
const UiServices& UiGetServices() { return State().services; }
void UiSetSkin(const Skin* skin) { State().skin = skin; }
const Skin* UiGetSkin() { return State().skin; }
void UiSetApplicationActive(bool active) { State().applicationActive = active; }
bool UiApplicationActive() { return State().applicationActive; }

int LoadGeneralFont(const std::string& file) {
    const int handle = GfxLoadFont(file);
    State().generalFont = handle;
    // A returned handle of 0 is taken as failure; the current font is then left as it was.
    if (handle != 0) GfxSelectFont(handle);
    return handle;
}

int LoadToolkitFont(const std::string& file) {
    State().normalFont = GfxLoadFont(file);
    return State().normalFont;
}

int LoadToolkitBoldFont(const std::string& file) {
    State().boldFont = GfxLoadFont(file);
    return State().boldFont;
}

int UiNormalFont() { return State().normalFont; }
int UiBoldFont() { return State().boldFont; }

UiColours UiGetColours() {
    return {GfxRgb(168, 168, 168), GfxRgb(84, 84, 84), GfxRgb(255, 255, 255),
            GfxRgb(0, 0, 0),       GfxRgb(0, 0, 168),  GfxRgb(127, 127, 127)};
}

void UiSetDialogTextColour(std::uint32_t colour) { State().dialogText = colour; }
std::uint32_t UiDialogTextColour() { return State().dialogText; }

std::string_view UiBuiltInCaption(int index) {
    if (index < 0 || index >= static_cast<int>(kBuiltInCaptions.size())) return {};
    return kBuiltInCaptions[static_cast<std::size_t>(index)];
}

std::string UiCaption(int stringId) {
    const UiServices& services = State().services;
    // A non-empty local string wins. Otherwise ids 1 and 23 give "OK", 2 gives "Cancel", 3 gives
    // "Yes" and 4 gives "No", and any other id gives an empty string.
    std::string text = services.localString ? services.localString(stringId) : std::string();
    if (!text.empty()) return text;
    switch (stringId) {
        case 1: return std::string(UiBuiltInCaption(2));
        case 2: return std::string(UiBuiltInCaption(3));
        case 3: return std::string(UiBuiltInCaption(0));
        case 4: return std::string(UiBuiltInCaption(1));
        case 23: return std::string(UiBuiltInCaption(2));
        default: return {};
    }
}

int UiPopupState() { return State().popupState; }
void UiSetPopupState(int state) { State().popupState = state; }
int UiNextElementId() { return ++State().elementCounter; }

void UiPlaySound(std::string_view name) {
    if (State().services.playSound) State().services.playSound(name);
}

void UiAddDirtyRect(const UiRect& rect) {
    if (State().services.presenter != nullptr) State().services.presenter->AddDirtyRect(rect);
}

// Only the first '&' is taken. For example, "E&xit" gives the text "Exit", hot-key index 1, hot
// key 'x' and the other case 'X'.
HotKeyCaption ParseHotKey(std::string_view caption) {
    HotKeyCaption result;
    const std::size_t amp = caption.find('&');
    if (amp == std::string_view::npos) {
        result.text = std::string(caption);
        return result;
    }
    result.text = std::string(caption.substr(0, amp)) + std::string(caption.substr(amp + 1));
    result.hotKeyIndex = static_cast<int>(amp);
    // A trailing "&" leaves the terminating zero as the hot key: nothing matches.
    if (amp + 1 < caption.size()) {
        const unsigned char key = static_cast<unsigned char>(caption[amp + 1]);
        result.hotKey = key;
        result.hotKeyOther = std::isupper(key) ? std::tolower(key) : std::toupper(key);
    }
    return result;
}

bool MatchesHotKey(const HotKeyCaption& caption, int character) {
    // A character of 0, or a caption without a hot key, never matches.
    return caption.hotKey != 0 && character != 0 && (character == caption.hotKey || character == caption.hotKeyOther);
}

int UiTextWidth(std::string_view text, int fallbackWidth) {
    const int font = UiNormalFont();
    // Without a toolkit font, every character counts as fallbackWidth pixels. With one, the font
    // stays selected afterwards.
    if (font == 0) return static_cast<int>(text.size()) * fallbackWidth;
    GfxSelectFont(font);
    return GfxTextWidth(text);
}

std::string UiFitText(std::string_view text, int width) {
    if (UiTextWidth(text) <= width) return std::string(text);
    constexpr std::string_view kEllipsis = "...";
    std::string cut(text);
    while (!cut.empty() && UiTextWidth(cut + std::string(kEllipsis)) > width) cut.pop_back();
    return cut + std::string(kEllipsis);
}

int UiTextLineHeight() {
    const int font = UiNormalFont();
    if (font == 0) return kGfxSysLineHeight;
    GfxSelectFont(font);
    return GfxTextHeight("Ag");
}

void UiPrint(std::string_view text, int x, int y, int hJustify, int vJustify, std::uint32_t colour, int font) {
    // A font of 0 means the toolkit's normal font, and if that is not loaded either, the system
    // font routines are used.
    if (font == 0) font = UiNormalFont();
    GfxSetColour(colour);
    GfxMove(x, y);
    if (font == 0) {
        GfxSysJustify(hJustify, vJustify);
        GfxSysPrint(text);
        return;
    }
    GfxSelectFont(font);
    GfxJustify(hJustify, vJustify);
    GfxPrint(text);
}

void UiUnderlineHotKey(const HotKeyCaption& caption, int left, int y, std::uint32_t colour, int fallbackWidth) {
    // Skips captions without a hot key, including one whose '&' came last, since its index then
    // equals the text length.
    if (caption.hotKeyIndex < 0 || caption.hotKeyIndex >= static_cast<int>(caption.text.size())) return;
    const std::string_view text = caption.text;
    const int before = UiTextWidth(text.substr(0, static_cast<std::size_t>(caption.hotKeyIndex)), fallbackWidth);
    const int through = UiTextWidth(text.substr(0, static_cast<std::size_t>(caption.hotKeyIndex) + 1), fallbackWidth);
    // The line spans from the end of the text before the hot key to the end of the hot key. For
    // example, widths of 10 and 17 give pixels left+10 to left+16.
    UiHLine(left + before, left + through - 1, y, colour);
}

void UiFill(const UiRect& r, std::uint32_t colour) {
    GfxSetColour(colour);
    GfxFillRect(r.x1, r.x2, r.y1, r.y2);
}

void UiHLine(int x1, int x2, int y, std::uint32_t colour) { UiFill({x1, x2, y, y}, colour); }
void UiVLine(int x, int y1, int y2, std::uint32_t colour) { UiFill({x, x, y1, y2}, colour); }

void UiSunkenBorder(const UiRect& r) {
    const UiColours c = UiGetColours();
    // The outer ring is dark at the top and left and light at the bottom and right. The inner ring
    // is black at the top and left and in the face colour at the bottom and right.
    UiHLine(r.x1, r.x2, r.y1, c.dark);
    UiVLine(r.x1, r.y1, r.y2, c.dark);
    UiHLine(r.x1, r.x2, r.y2, c.light);
    UiVLine(r.x2, r.y1, r.y2, c.light);
    UiHLine(r.x1 + 1, r.x2 - 1, r.y1 + 1, c.black);
    UiVLine(r.x1 + 1, r.y1 + 1, r.y2 - 1, c.black);
    UiHLine(r.x1 + 1, r.x2 - 1, r.y2 - 1, c.face);
    UiVLine(r.x2 - 1, r.y1 + 1, r.y2 - 1, c.face);
}

void UiRaisedBevel(const UiRect& r, int depth) {
    const UiColours c = UiGetColours();
    // Each pass draws one ring, inset one pixel more than the last, so depth is the bevel's
    // thickness in pixels.
    for (int i = 0; i < depth; ++i) {
        UiHLine(r.x1 + i, r.x2 - i, r.y1 + i, c.light);
        UiVLine(r.x1 + i, r.y1 + i, r.y2 - i, c.light);
        UiHLine(r.x1 + i, r.x2 - i, r.y2 - i, c.dark);
        UiVLine(r.x2 - i, r.y1 + i, r.y2 - i, c.dark);
    }
}

void UiDottedRect(const UiRect& r, std::uint32_t colour) {
    constexpr std::uint16_t kDots = 0x5555;
    GfxSetColour(colour);
    // The four dashed lines start and end at the top-left corner, going clockwise.
    GfxMove(r.x1, r.y1);
    GfxDashedLineTo(r.x2, r.y1, kDots);
    GfxDashedLineTo(r.x2, r.y2, kDots);
    GfxDashedLineTo(r.x1, r.y2, kDots);
    GfxDashedLineTo(r.x1, r.y1, kDots);
}

void UiRestoreFullClip() { GfxSetClip(0, GfxMaxX(), 0, GfxMaxY()); }

void SavedBackground::Save(const UiRect& area) {
    area_ = area;
    image_ = GfxMemoryImage(area.x2 - area.x1 + 1, area.y2 - area.y1 + 1);
    // A failed capture leaves an empty image in place of the buffer just made.
    if (!GfxGetImage(image_, area.x1, area.x2, area.y1, area.y2)) image_ = GfxMemoryImage();
}

void SavedBackground::Restore() const {
    // Puts the image back at the rectangle it was taken from, and only when Saved() holds.
    if (Saved()) GfxPutImage(image_, area_.x1, area_.x2, area_.y1, area_.y2);
}

}  // namespace quillon
