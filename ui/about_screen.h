// The About screen: the program's name and version, who made it, the tools
// and libraries it is built with, and the licences of the fonts and the
// soundfont it ships. One OK button (also Enter or Escape) ends it with 1.
#pragma once

#include <string>

#include "ui/choice_dialog.h"

namespace quillon {

class AboutDialog : public UiDialog {
public:
    static constexpr int kTitleString = 11;
    static constexpr int kClosed = 1;

    explicit AboutDialog(const StringLookup& strings);
    UiSkinButton& OkButton() { return ok_; }
    void DrawContent() override;
    void HandleInput() override;

private:
    std::string version_;
    std::string labels_[4];
    UiSkinButton ok_;
};

}  // namespace quillon
