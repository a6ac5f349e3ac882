// The card table drawn on the screen object: cards, backs and empty-place
// pictures from the card images, saved pixels kept in the graphics layer's
// regions, dirty rectangles handed to the screen, the score panel in the
// skin's frame and text colour, and the status bar texts in the colour of the
// theme.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/canvas.h"
#include "engine/card_images.h"
#include "ui/screen.h"

namespace quillon::app {

// The score panel and status bar places on the page.
inline constexpr Rect kScorePanelRect{620, 0, 750, 50};
// The in-game menu bar's strip.
inline constexpr Rect kMenuBarRect{54, 2, 54 + 752, 2 + 29};
inline constexpr Point kScoreFirstLine{685, 20};
inline constexpr Point kScoreSecondLine{685, 35};
inline constexpr Rect kStatusBarRect{20, 550, 781, 581};
inline constexpr Point kStatusLeftText{35, 567};
inline constexpr Point kStatusRightText{750, 567};

class TableCanvas final : public CardCanvas {
public:
    // Loads the card pictures from the data folder; they are drawn onto the
    // screen's main page.
    TableCanvas(ui::Screen& screen, const std::filesystem::path& dataFolder);

    std::unique_ptr<SavedPixels> NewSavedPixels() override;
    void SavePixels(const Rect& area, SavedPixels& into) override;
    void RestorePixels(const SavedPixels& from) override;
    void DrawCard(Point at, Card card) override;
    void DrawDarkCard(Point at, Card card) override;
    void DrawCardBack(Point at, int back) override;
    int ChosenBack() const override { return images_.BackChoice(); }
    void DrawTableBackground() override;
    void RestoreBackground(const Rect& area) override;
    void DrawPlaceholder(Point at) override;
    void DrawEmptyStock(Point at, bool alternate) override;
    void MarkDirty(const Rect& area) override;
    void Present() override { screen_.FlushDirty(); }
    void DrawScorePanel(std::string_view firstLine, std::string_view secondLine) override;
    void DrawStatusBar(std::string_view left, std::string_view right, bool clear) override;

    CardImages& Images() { return images_; }
    // Draws what the table frames besides the panel (the menu bar) whenever
    // the whole table is restored, before the panel.
    void SetFramePainter(std::function<void()> painter) { framePainter_ = std::move(painter); }

private:
    // Runs `draw` with the main page as the active buffer.
    template <class Draw>
    void OnMainPage(Draw draw) const;
    // On the active buffer; vertically centred on `at`.
    void DrawText(Point at, int horizontal, std::string_view text, std::uint32_t colour) const;
    void PaintScorePanel();

    ui::Screen& screen_;
    CardImages images_;
    std::string panelFirst_;
    std::string panelSecond_;
    bool panelShown_ = false;
    std::function<void()> framePainter_;
};

}  // namespace quillon::app
