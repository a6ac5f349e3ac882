// The help viewer: one game's section of HELP.TXT, paged, in a modal dialog.
//
// HELP.TXT holds one section per game, opened by a line starting with the
// game's name in square brackets and running to the next line starting with
// "[". Inside it a line starting with "<BR>" ends the page, a line starting
// with "+" is a label drawn in the left column on the row of the next line,
// and every other line (blank ones too) is a row of text.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/choice_dialog.h"

namespace quillon {

inline constexpr int kHelpMaxPages = 20;
inline constexpr int kHelpMaxLinesPerPage = 80;
inline constexpr int kHelpMaxLineLength = 99;

// The stored lines of each page, labels with their "+"; whole lines are read
// and only their first kHelpMaxLineLength characters kept. Empty when the
// file or the section is missing.
using HelpPages = std::vector<std::vector<std::string>>;
HelpPages LoadHelpSection(const std::filesystem::path& file, std::string_view gameName);

class HelpDialog : public UiDialog {
public:
    static constexpr int kTitleString = 50;
    static constexpr int kRowTop = 40;
    static constexpr int kRowHeight = 16;
    static constexpr int kTextX = 220;
    static constexpr int kLabelX = 30;
    // The rows between the title and the buttons.
    static constexpr int kVisibleRows = 25;

    HelpDialog(const std::filesystem::path& helpFile, std::string_view gameName, const StringLookup& strings);
    ~HelpDialog() override;

    int PageCount() const;
    int CurrentPage() const { return page_; }
    UiSkinButton& OkButton() { return ok_; }
    // The paging buttons exist only for two pages or more.
    UiSkinButton* PreviousButton() const { return previous_.get(); }
    UiSkinButton* NextButton() const { return next_.get(); }

    void DrawContent() override;
    void HandleInput() override;

private:
    void TurnPage(int direction);
    void DrawLine(const std::string& line, int& row) const;

    HelpPages pages_;
    int page_ = 0;
    UiSkinButton ok_;
    std::unique_ptr<UiSkinButton> previous_;
    std::unique_ptr<UiSkinButton> next_;
};

}  // namespace quillon
