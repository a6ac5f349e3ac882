/*
 * Builds a menu bar of title buttons, each owning a drop-down menu of item buttons; one button
 * class serves both, told apart by the kMenuTitle flag. The bar keeps the index of the open title
 * and mirrors it in the popup state as index + 1, with 0 meaning none is open. Input flows from
 * the bar's ProcessInput through its key, hover and click handling to the open menu, then to its
 * items. Each stage clears the uiEvent fields it uses so later stages skip them. Menus save the
 * pixels under them when opened and restore them when redrawn or closed.
 */
#include "ui/menus.h"

#include <algorithm>

#include "ui/skin.h"

namespace quillon {

namespace {
constexpr int kItemTextLeft = 26;
constexpr int kCheckLeft = 7;
constexpr int kCheckHeight = 13;

bool PointerIn(const UiRect& r) {
    return uiEvent.mouseX >= r.x1 && uiEvent.mouseX <= r.x2 && uiEvent.mouseY >= r.y1 && uiEvent.mouseY <= r.y2;
}

int ItemHeight() { return UiTextLineHeight() + 8; }
}  // namespace

// ---------------------------------------------------------------------------
// UiMenuButton
// ---------------------------------------------------------------------------
UiMenuButton::UiMenuButton(UiMenuBar* bar, int x, int y, int skinRow, std::string_view caption)
    : UiPushButton(bar, x, y, kTitleWidth, kTitleHeight, caption), bar_(bar), skinRow_(skinRow) {
    // Marks this button as a title, and creates its drop-down as its child.
    flags_ = kMenuTitle;
    menu_ = std::make_unique<UiMenu>(this);
}

UiMenuButton::UiMenuButton(UiMenu* menu, std::string_view caption, int commandId, int flags)
    : UiPushButton(menu, 0, 0, UiMenu::kWidth, ItemHeight(), caption) {
    // An item never carries the title flag. It finds its bar through the menu's title, so Activate
    // can close the open menu.
    flags_ = flags & ~kMenuTitle;
    id_ = commandId;
    if (auto* title = dynamic_cast<UiMenuButton*>(menu->GetParent())) bar_ = title->bar_;
}

UiMenuButton::~UiMenuButton() = default;

void UiMenuButton::SetHighlighted(bool on) {
    // An unchanged state neither redraws nor marks the button dirty.
    if (highlighted_ == on) return;
    highlighted_ = on;
    dirty_ = true;
    // Titles redraw at once. Items only set dirty_, and their menu redraws them.
    if (shown_ && IsTitle()) Draw();
}

void UiMenuButton::Close() {
    highlighted_ = false;
    UiPushButton::Close();
}

void UiMenuButton::MoveBy(int dx, int dy) {
    UiPushButton::MoveBy(dx, dy);
    if (menu_ != nullptr) menu_->MoveBy(dx, dy);
}

void UiMenuButton::Draw() {
    const Skin* skin = UiGetSkin();
    const UiColours c = UiGetColours();
    if (IsTitle()) {
        if (skin != nullptr) {
            // The background under a title is saved once and restored before each draw, so the lit
            // and unlit art are always drawn over the same pixels.
            if (!under_.Saved()) under_.Save(Bounds());
            under_.Restore();
            skin->DrawMenuTitle(skinRow_, highlighted_, x_, y_, UiDrawingBuffer());
        } else {
            UiFill(Bounds(), highlighted_ ? c.selection : c.face);
            UiPrint(caption_.text, x_ + width_ / 2, y_ + height_ / 2, 0, 0, highlighted_ ? c.light : c.black);
        }
        UiAddDirtyRect(Bounds());
        return;
    }
    std::uint32_t colour = c.black;
    if (skin != nullptr) colour = highlighted_ ? skin->Colours().menuHighlight : skin->Colours().menuText;
    if (highlighted_ && skin == nullptr) {
        UiFill({x_ + 3, x_ + width_ - 4, y_, y_ + height_ - 1}, c.selection);
        colour = c.light;
    } else if (highlighted_) {
        // On skin art the lit item gets a frame in the lit text colour too.
        GfxSetColour(colour);
        GfxDrawRect(x_ + 3, x_ + width_ - 4, y_, y_ + height_ - 1);
    }
    // A disabled item's text is greyed even when lit, after the lit fill or frame is already
    // drawn.
    if (noFocus_) colour = c.disabledText;
    const int centreY = y_ + height_ / 2;
    UiPrint(caption_.text, x_ + kItemTextLeft, centreY, -1, 0, colour);
    UiUnderlineHotKey(caption_, x_ + kItemTextLeft, centreY + 5, colour);
    if ((flags_ & kMenuCheckable) != 0 && checked_) {
        const int top = centreY - kCheckHeight / 2;
        if (skin != nullptr) {
            skin->DrawCheckMark(x_ + kCheckLeft, top, UiDrawingBuffer());
        } else {
            GfxSetColour(colour);
            // Two passes one pixel apart draw a two-pixel tick from (left + 2, top + 6) down to
            // (left + 5, top + 9) and up to (left + 11, top + 3).
            for (int k = 0; k < 2; ++k) {
                GfxMove(x_ + kCheckLeft + 2, top + 6 + k);
                GfxLineTo(x_ + kCheckLeft + 5, top + 9 + k);
                GfxLineTo(x_ + kCheckLeft + 11, top + 3 + k);
            }
        }
    }
    UiAddDirtyRect(Bounds());
}

void UiMenuButton::Activate() {
    // Disabled items and those flagged kMenuNoCommand do nothing. Any other item closes the bar's
    // menu before raising its command.
    if (noFocus_ || (flags_ & kMenuNoCommand) != 0) return;
    UiPlaySound("button.wav");
    if (bar_ != nullptr) bar_->CloseMenu();
    Raise(kUiCommand);
}

void UiMenuButton::TrackItem() {
    if (!PointerIn(Bounds())) return;
    auto* menu = static_cast<UiMenu*>(parent_);
    if (uiEvent.mouseState == kMouseMoved || uiEvent.mouseState == kMouseLeftHeld ||
        uiEvent.mouseState == kMouseLeftDown) {
        // Lights the item under the pointer and unlights all the others; the menu redraws only
        // when this item's own state changed.
        for (int i = 0; i < menu->ItemCount(); ++i) menu->Item(i).SetHighlighted(&menu->Item(i) == this);
        if (dirty_) menu->Draw();
    } else if (uiEvent.mouseState == kMouseLeftUp) {
        Activate();
        // The release is consumed so that no later handler acts on it.
        uiEvent.mouseState = kMouseIdle;
    }
}

void UiMenuButton::ProcessInput() {
    if (!IsTitle() && shown_) TrackItem();
}

// ---------------------------------------------------------------------------
// UiMenu
// ---------------------------------------------------------------------------
UiMenu::UiMenu(UiMenuButton* title) : UiGroup(title, 0, UiMenuButton::kTitleHeight, kWidth, 2 * kEdge) {
    // A menu never runs past the right edge of the page.
    if (x_ + kWidth > 800) x_ = 800 - kWidth;
}

// Items are destroyed in the body, while the menu they belong to still exists.
UiMenu::~UiMenu() { items_.clear(); }

UiMenuButton& UiMenu::AddItem(std::string_view caption, int commandId, int flags) {
    items_.push_back(std::make_unique<UiMenuButton>(this, caption, commandId, flags));
    // Laid out at once, so the new item's position and the menu's height are current.
    Layout();
    return *items_.back();
}

void UiMenu::Clear() {
    // An open menu is closed first, so its background is restored before the items go.
    if (shown_) Close();
    items_.clear();
    Layout();
}

UiMenuButton* UiMenu::ItemById(int commandId) const {
    for (const auto& item : items_) {
        if (item->GetId() == commandId) return item.get();
    }
    return nullptr;
}

int UiMenu::HighlightedIndex() const {
    for (int i = 0; i < ItemCount(); ++i) {
        if (Item(i).IsHighlighted()) return i;
    }
    return -1;
}

void UiMenu::Layout() {
    int top = y_ + kEdge;
    for (const auto& item : items_) {
        item->MoveBy(x_ - item->GetX(), top - item->GetY());
        top += item->GetHeight();
    }
    // Height is the items' total plus one edge above and one below: three 22-pixel items give 66 +
    // 2 * kEdge.
    height_ = top - y_ + kEdge;
}

void UiMenu::Open() {
    Layout();
    GfxSetActiveBuffer(UiDrawingBuffer());
    // The pixels under the menu are saved after Layout, so the saved area matches the final size.
    under_.Save(Bounds());
    for (const auto& item : items_) {
        item->SetHighlighted(false);
        item->Open();
    }
    shown_ = true;
    active_ = true;
    Draw();
}

void UiMenu::Close() {
    if (!shown_) return;
    for (const auto& item : items_) item->Close();
    GfxSetActiveBuffer(UiDrawingBuffer());
    under_.Restore();
    // Forgotten so that the next Open saves the background afresh.
    under_.Forget();
    UiAddDirtyRect(Bounds());
    shown_ = false;
    active_ = false;
}

void UiMenu::Draw() {
    // Each redraw starts from the saved background and then clears every item's dirty flag.
    under_.Restore();
    if (const Skin* skin = UiGetSkin()) {
        skin->DrawMenuBody(x_, y_, height_, UiDrawingBuffer());
    } else {
        UiFill(Bounds(), UiGetColours().face);
        UiRaisedBevel(Bounds(), 2);
    }
    for (const auto& item : items_) {
        item->Draw();
        item->ClearDirty();
    }
    UiAddDirtyRect(Bounds());
    dirty_ = true;
}

void UiMenu::Highlight(int index) {
    for (int i = 0; i < ItemCount(); ++i) Item(i).SetHighlighted(i == index);
    Draw();
}

void UiMenu::ProcessInput() {
    if (!shown_ || items_.empty()) return;
    if (uiEvent.keyClass == kKeyPress) {
        const int n = ItemCount();
        if (uiEvent.kind == kUiDown || uiEvent.kind == kUiUp) {
            const int direction = uiEvent.kind == kUiDown ? 1 : -1;
            int index = HighlightedIndex();
            // With nothing lit, Down starts from -1 and Up from 0. With four items, Down lights
            // item 0 and Up lights item 3.
            if (index < 0 && direction < 0) index = 0;
            for (int step = 0; step < n; ++step) {
                // Steps wrap around and skip items marked no-focus, trying at most n positions.
                index = (index + direction + n) % n;
                if (!Item(index).IsNoFocus()) break;
            }
            Highlight(index);
            uiEvent.kind = kUiNone;
            uiEvent.keyClass = kKeyNone;
            return;
        }
        if (uiEvent.kind == kUiNone && uiEvent.character == platform::VK_RETURN) {
            uiEvent.keyClass = kKeyNone;
            if (const int index = HighlightedIndex(); index >= 0) Item(index).Activate();
            return;
        }
        if (uiEvent.kind == kUiNone) {
            for (const auto& item : items_) {
                // The first item whose hot key matches wins.
                if (MatchesHotKey(item->Caption(), uiEvent.character)) {
                    uiEvent.keyClass = kKeyNone;
                    item->Activate();
                    return;
                }
            }
        }
    }
    for (const auto& item : items_) {
        item->ProcessInput();
        // An item's activation can close the menu, and then the loop stops instead of feeding
        // later items.
        if (!shown_) return;
    }
}

// ---------------------------------------------------------------------------
// UiMenuBar
// ---------------------------------------------------------------------------
UiMenuBar::UiMenuBar(UiElement* parent, int x, int y) : UiGroup(parent, x, y, kWidth, kHeight) {}

UiMenuBar::~UiMenuBar() {
    // If a menu is still open, the popup state is reset as the bar goes.
    if (IsOpen()) UiSetPopupState(0);
    titles_.clear();
}

UiMenuButton& UiMenuBar::AddTitle(int x, int skinRow, std::string_view caption) {
    titles_.push_back(std::make_unique<UiMenuButton>(this, x, 0, skinRow, caption));
    return *titles_.back();
}

void UiMenuBar::Draw() {
    if (const Skin* skin = UiGetSkin()) {
        skin->DrawMenuBar(x_, y_, UiDrawingBuffer());
    } else {
        UiFill(Bounds(), UiGetColours().face);
        UiRaisedBevel(Bounds(), 1);
    }
    for (const auto& title : titles_) {
        title->ForgetBackground();
        title->Draw();
    }
    UiAddDirtyRect(Bounds());
}

void UiMenuBar::Close() {
    CloseMenu();
    UiGroup::Close();
}

void UiMenuBar::OpenMenu(int index) {
    // Nothing happens for an index out of range or a title that is already open.
    if (index < 0 || index >= TitleCount() || index == openTitle_) return;
    CloseMenu();
    openTitle_ = index;
    UiPlaySound("button.wav");
    // Stores index + 1, so 0 means no menu is open.
    UiSetPopupState(index + 1);
    Title(index).SetHighlighted(true);
    Title(index).Menu()->Open();
    dirty_ = true;
}

void UiMenuBar::CloseMenu() {
    if (openTitle_ < 0) return;
    UiMenuButton& title = Title(openTitle_);
    openTitle_ = -1;
    title.Menu()->Close();
    title.SetHighlighted(false);
    UiSetPopupState(0);
    dirty_ = true;
}

int UiMenuBar::TitleUnderPointer() const {
    for (int i = 0; i < TitleCount(); ++i) {
        if (PointerIn(Title(i).Bounds())) return i;
    }
    return -1;
}

bool UiMenuBar::PointerOverOpenMenu() const {
    return openTitle_ >= 0 && PointerIn(Title(openTitle_).Menu()->Bounds());
}

void UiMenuBar::TrackHover() {
    if (uiEvent.mouseState != kMouseMoved && uiEvent.mouseState != kMouseLeftHeld) return;
    const bool over = PointerIn(Bounds());
    // The bar redraws when the pointer enters or leaves it, except that leaving while a menu is
    // open changes nothing.
    if (over != hovered_ && (over || !IsOpen())) {
        hovered_ = over;
        Draw();
    }
    const int under = TitleUnderPointer();
    if (IsOpen()) {
        // With a menu open, sliding onto another title opens that title; otherwise titles only
        // light under the pointer.
        if (under >= 0 && under != openTitle_) OpenMenu(under);
        return;
    }
    for (int i = 0; i < TitleCount(); ++i) Title(i).SetHighlighted(i == under);
}

void UiMenuBar::TrackKeys() {
    if (uiEvent.systemKey == kSystemKeyDown) {
        for (int i = 0; i < TitleCount(); ++i) {
            // A system key down opens the first title whose hot key matches uiEvent.param, and the
            // key is consumed.
            if (MatchesHotKey(Title(i).Caption(), static_cast<int>(uiEvent.param))) {
                OpenMenu(i);
                uiEvent.kind = kUiNone;
                uiEvent.systemKey = 0;
                return;
            }
        }
    }
    if (!IsOpen() || uiEvent.keyClass != kKeyPress) return;
    if (uiEvent.kind == kUiNone && uiEvent.character == platform::VK_ESCAPE) {
        CloseMenu();
        uiEvent.keyClass = kKeyNone;
    } else if (uiEvent.kind == kUiLeft || uiEvent.kind == kUiRight) {
        const int n = TitleCount();
        // Left adds n - 1 to wrap backwards: with three titles and title 0 open, Left opens title
        // 2.
        OpenMenu((openTitle_ + (uiEvent.kind == kUiRight ? 1 : n - 1)) % n);
        uiEvent.kind = kUiNone;
        uiEvent.keyClass = kKeyNone;
    }
}

void UiMenuBar::ProcessInput() {
    // A negative popup state switches the bar off entirely.
    active_ = UiPopupState() >= 0;
    if (!active_ || !shown_) return;
    TrackKeys();
    TrackHover();
    if (uiEvent.mouseState == kMouseLeftDown) {
        const int under = TitleUnderPointer();
        if (under >= 0) {
            // Clicking the open title closes its menu, and clicking another title opens that one.
            if (under == openTitle_) {
                CloseMenu();
            } else {
                OpenMenu(under);
            }
            uiEvent.mouseState = kMouseIdle;
            return;
        }
        // A click outside both the titles and the open menu closes the menu and is consumed.
        if (IsOpen() && !PointerOverOpenMenu()) {
            CloseMenu();
            uiEvent.mouseState = kMouseIdle;
            return;
        }
    }
    // Input the bar did not take goes on to the open menu.
    if (IsOpen()) Title(openTitle_).Menu()->ProcessInput();
}

}  // namespace quillon
