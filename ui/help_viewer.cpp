/*
 * Reads one game's section of the help file into pages and shows it in a dialog with OK and, for
 * two pages or more, << and >> buttons. The constructor loads the pages, and DrawContent prints
 * the current page row by row. HandleInput turns OK or Escape into acceptance, and the buttons or
 * page keys into TurnPage. TurnPage moves the focus off a button that stops being usable.
 */
#include "ui/help_viewer.h"

#include <fstream>

namespace quillon {

namespace {

bool StartsWith(std::string_view line, std::string_view prefix) { return line.substr(0, prefix.size()) == prefix; }

// Reads one whole line, however long, without its CR and what follows it.
bool ReadLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    const std::size_t cr = line.find('\r');
    if (cr != std::string::npos) line.resize(cr);
    return true;
}

}  // namespace

HelpPages LoadHelpSection(const std::filesystem::path& file, std::string_view gameName) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    // The header only has to begin the line, so "[Name]" followed by more text still matches.
    const std::string header = "[" + std::string(gameName) + "]";
    std::string line;
    bool found = false;
    while (!found && ReadLine(in, line)) found = StartsWith(line, header);
    if (!found) return {};

    // Once the header is found there is always a first page, so a section with no lines gives one
    // empty page rather than none.
    HelpPages pages(1);
    int page = 0;
    while (ReadLine(in, line) && !StartsWith(line, "[")) {
        if (StartsWith(line, "<BR>")) {
            ++page;
            // No page beyond kHelpMaxPages is created: with 25 "<BR>" lines the section stops at
            // 20 pages, and the text after the 20th break is skipped.
            if (page < kHelpMaxPages) pages.emplace_back();
            continue;
        }
        if (page >= kHelpMaxPages) continue;
        std::vector<std::string>& lines = pages.back();
        // Lines past 80 on a page are dropped, and each kept line is cut to 99 characters.
        if (static_cast<int>(lines.size()) < kHelpMaxLinesPerPage) lines.push_back(line.substr(0, kHelpMaxLineLength));
    }
    return pages;
}

HelpDialog::HelpDialog(const std::filesystem::path& helpFile, std::string_view gameName,
                       const StringLookup& strings)
    : UiDialog(nullptr, 50, 50, 700, 500, strings(kTitleString)),
      pages_(LoadHelpSection(helpFile, gameName)),
      ok_(this, (700 - 100) / 2, 500 - 50, 100, 30, strings(1)) {
    // A single page gets no paging buttons, and a null previous_ then tells TurnPage and
    // HandleInput that there are none.
    if (PageCount() < 2) return;
    previous_ = std::make_unique<UiSkinButton>(this, 450, height_ - 50, 30, 30, "<<");
    next_ = std::make_unique<UiSkinButton>(this, 510, height_ - 50, 30, 30, ">>");
    // The first page is shown at the start, so << starts out unusable.
    previous_->SetNoFocus(true);
}

HelpDialog::~HelpDialog() {
    // The paging buttons leave the dialog while it still exists.
    previous_.reset();
    next_.reset();
}

int HelpDialog::PageCount() const { return pages_.empty() ? 1 : static_cast<int>(pages_.size()); }

void HelpDialog::TurnPage(int direction) {
    const int page = page_ + direction;
    // Turns out of range are ignored, such as >> on the last page.
    if (previous_ == nullptr || page < 0 || page >= PageCount()) return;
    page_ = page;
    previous_->SetNoFocus(page_ == 0);
    next_->SetNoFocus(page_ == PageCount() - 1);
    // A button that just went out of use hands the focus to OK, so Enter and
    // the next Tab still land on something that works.
    if (UiElement* focused = controls_->Current(); focused != nullptr && focused->IsNoFocus()) {
        focused->SetFocusState(kNotFocused);
        controls_->SetCurrentElement(&ok_);
        ok_.SetFocusState(kFocused);
    }
    Draw();
}

void HelpDialog::DrawLine(const std::string& line, int& row) const {
    const bool label = StartsWith(line, "+");
    // Rows past kVisibleRows are still counted but not drawn. Row 0 is centred at y_ + 40 + 8 = y_
    // + 48.
    if (row < kVisibleRows) {
        const int centreY = y_ + kRowTop + row * kRowHeight + kRowHeight / 2;
        const std::string_view text = label ? std::string_view(line).substr(1) : std::string_view(line);
        UiPrint(text, x_ + (label ? kLabelX : kTextX), centreY, -1, 0, UiDialogTextColour());
    }
    // A label takes no row of its own, so it lands beside the next text line.
    if (!label) ++row;
}

void HelpDialog::DrawContent() {
    if (pages_.empty()) return;
    GfxSetActiveBuffer(UiDrawingBuffer());
    // Long lines stop at the dialog's inner edge.
    GfxSetClip(x_ + kBorder, x_ + width_ - 1 - kBorder, y_, y_ + height_ - 1);
    int row = 0;
    for (const std::string& line : pages_[static_cast<std::size_t>(page_)]) DrawLine(line, row);
    UiRestoreFullClip();
}

void HelpDialog::HandleInput() {
    TranslateInput();
    // Escape and the page keys are read before ProcessInput, so the outcome rests on the event as
    // translated.
    const bool escape =
        uiEvent.kind == kUiNone && uiEvent.keyClass == kKeyPress && uiEvent.character == platform::VK_ESCAPE;
    const int pageKey = uiEvent.kind == kUiPageDown ? 1 : uiEvent.kind == kUiPageUp ? -1 : 0;
    ProcessInput();
    if (uiEvent.kind == kUiCommand) {
        if (uiEvent.sourceId == ok_.GetId()) SetResult(kAccepted);
        if (previous_ != nullptr && uiEvent.sourceId == previous_->GetId()) TurnPage(-1);
        if (next_ != nullptr && uiEvent.sourceId == next_->GetId()) TurnPage(1);
    }
    if (escape) SetResult(kAccepted);
    if (pageKey != 0) TurnPage(pageKey);
}

}  // namespace quillon
