// The drawing the engine needs from the graphics layer. The engine decides
// what to draw and where; an implementation over the screen object puts it
// on the 800 x 600 page.
#pragma once

#include <memory>
#include <string_view>

#include "engine/card.h"

namespace quillon {

// Pixels saved from under a rectangle of the page; reusable for another save.
class SavedPixels {
public:
    virtual ~SavedPixels() = default;
};

class CardCanvas {
public:
    virtual ~CardCanvas() = default;

    virtual std::unique_ptr<SavedPixels> NewSavedPixels() = 0;
    // Saves the pixels under `area` (clipped to the page) into `into`.
    virtual void SavePixels(const Rect& area, SavedPixels& into) = 0;
    // Puts saved pixels back where they were taken from.
    virtual void RestorePixels(const SavedPixels& from) = 0;

    virtual void DrawCard(Point at, Card card) = 0;
    // A card in the dark look that marks a selected card. A canvas without
    // the dark pictures draws the normal face.
    virtual void DrawDarkCard(Point at, Card card) { DrawCard(at, card); }
    virtual void DrawCardBack(Point at, int back) = 0;
    // The back the player chose for face-down cards; 0 unless the canvas
    // knows the player's choice.
    virtual int ChosenBack() const { return 0; }
    // Restores the whole table from its background picture and puts the last
    // score panel back on it. A canvas without such a picture leaves the
    // table as it is.
    virtual void DrawTableBackground() {}
    // The same for one part of the table (right and bottom exclusive): only
    // that part is restored and shown again.
    virtual void RestoreBackground(const Rect& /*area*/) {}
    // The picture of an empty pile, and that of an empty stock (the alternate
    // one for a stock that can still be redealt). A canvas without these
    // pictures draws nothing there.
    virtual void DrawPlaceholder(Point /*at*/) {}
    virtual void DrawEmptyStock(Point /*at*/, bool /*alternate*/) {}
    virtual void MarkDirty(const Rect& area) = 0;
    // Shows every dirty rectangle.
    virtual void Present() = 0;

    // The score panel: its frame at (620, 0), 130 x 50, and the two lines
    // centred at (685, 20) and (685, 35); marks the panel dirty.
    virtual void DrawScorePanel(std::string_view firstLine, std::string_view secondLine) = 0;
    // The status bar (20, 550)-(780, 580): restores it from the backdrop and
    // marks it dirty when `clear`, then draws the non-empty texts, the left
    // one at (35, 567) and the right one right-aligned at (750, 567).
    virtual void DrawStatusBar(std::string_view left, std::string_view right, bool clear) = 0;
};

}  // namespace quillon
