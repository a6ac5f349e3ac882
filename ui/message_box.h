// A modal box with one message and one or two buttons.
#pragma once

#include <memory>
#include <string_view>

#include "engine/services.h"
#include "ui/controls.h"

namespace quillon {

// Styles and the results their buttons give; kMessageBoxOk (16, OK: 1,
// Escape 1) is the style the games ask for (engine/services.h).
inline constexpr int kMessageBoxClose = 32;      // Close: 2
inline constexpr int kMessageBoxOkCancel = 64;   // OK: 1, Cancel: 3 (Escape 3)
inline constexpr int kMessageBoxYesNo = 256;     // Yes: 5, No: 6 (Escape 6)

class UiMessageBox : public UiDialog {
public:
    static constexpr int kHeight = 100;

    UiMessageBox(std::string_view title, int style, std::string_view message);
    ~UiMessageBox() override;

    void Open() override;
    void DrawContent() override;
    void HandleInput() override;
    // The buttons exist while the box is open (none for an unknown style).
    int ButtonCount() const;
    UiSkinButton* Button(int index) const;

private:
    struct ButtonLayout {
        int stringId;
        int left;  // relative to the box
        int result;
    };
    void CreateButtons();
    int EscapeResult() const;

    int style_;
    std::string message_;
    std::unique_ptr<UiSkinButton> first_;
    std::unique_ptr<UiSkinButton> second_;
    int firstResult_ = 0;
    int secondResult_ = 0;
};

}  // namespace quillon
