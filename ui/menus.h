// The in-game menu bar: a strip of titles, each owning a drop-down menu of
// items that raise their command id. Menus open by mouse or Alt + hot key,
// move with Left and Right, and close with Escape, a click outside or a
// command.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "ui/controls.h"

namespace quillon {

// Menu button flags.
inline constexpr int kMenuTitle = 1;
inline constexpr int kMenuItem = 2;
inline constexpr int kMenuNoCommand = 8;
inline constexpr int kMenuCheckable = 16;

class UiMenu;
class UiMenuBar;

class UiMenuButton : public UiPushButton {
public:
    static constexpr int kTitleWidth = 96;
    static constexpr int kTitleHeight = 23;

    // A title on the bar, drawn from row `skinRow` of the menu skin.
    UiMenuButton(UiMenuBar* bar, int x, int y, int skinRow, std::string_view caption);
    // An item of a menu, raising `commandId`.
    UiMenuButton(UiMenu* menu, std::string_view caption, int commandId, int flags);
    ~UiMenuButton() override;

    void Draw() override;
    void ProcessInput() override;
    void Close() override;
    void MoveBy(int dx, int dy) override;
    bool IsTitle() const { return (flags_ & kMenuTitle) != 0; }
    bool IsHighlighted() const { return highlighted_; }
    void SetHighlighted(bool on);
    // The next drawing takes a fresh copy of the bar under the title.
    void ForgetBackground() { under_.Forget(); }
    UiMenu* Menu() const { return menu_.get(); }
    // Raises the item's command and closes the menus.
    void Activate();

private:
    void TrackItem();
    UiMenuBar* bar_ = nullptr;
    int skinRow_ = 0;
    SavedBackground under_;  // the bar under a title, for see-through title art
    bool highlighted_ = false;
    std::unique_ptr<UiMenu> menu_;
};

class UiMenu : public UiGroup {
public:
    static constexpr int kWidth = 199;
    static constexpr int kEdge = 4;

    UiMenu(UiMenuButton* title);
    ~UiMenu() override;
    UiMenuButton& AddItem(std::string_view caption, int commandId, int flags = kMenuItem);
    void Clear();
    int ItemCount() const { return static_cast<int>(items_.size()); }
    UiMenuButton& Item(int index) const { return *items_[static_cast<std::size_t>(index)]; }
    UiMenuButton* ItemById(int commandId) const;
    int HighlightedIndex() const;

    void Open() override;
    void Close() override;
    void Draw() override;
    void ProcessInput() override;

private:
    void Layout();
    void Highlight(int index);
    std::vector<std::unique_ptr<UiMenuButton>> items_;
    SavedBackground under_;
};

class UiMenuBar : public UiGroup {
public:
    static constexpr int kWidth = 752;
    static constexpr int kHeight = 29;

    UiMenuBar(UiElement* parent, int x, int y);
    ~UiMenuBar() override;
    UiMenuButton& AddTitle(int x, int skinRow, std::string_view caption);
    int TitleCount() const { return static_cast<int>(titles_.size()); }
    UiMenuButton& Title(int index) const { return *titles_[static_cast<std::size_t>(index)]; }

    void Draw() override;
    void ProcessInput() override;
    void Close() override;

    bool IsOpen() const { return openTitle_ >= 0; }
    int OpenTitleIndex() const { return openTitle_; }
    bool IsHovered() const { return hovered_; }
    void OpenMenu(int index);
    void CloseMenu();

private:
    int TitleUnderPointer() const;
    bool PointerOverOpenMenu() const;
    void TrackHover();
    void TrackKeys();
    std::vector<std::unique_ptr<UiMenuButton>> titles_;
    int openTitle_ = -1;
    bool hovered_ = false;
};

}  // namespace quillon
