// Card pictures and the operations every game paints its table with.
//
// The pictures come from sheets in the data folder's artwork folder: the faces
// and dark faces of the chosen design, the jokers, the 21 backs and the three
// empty-place pictures of the chosen background. Every picture is a 52 x 82
// transparent copy into a target buffer of the graphics layer, and every
// drawing operation reports the rectangle it covered to the dirty marker given
// at construction (one rectangle per operation).
//
// A missing or damaged sheet leaves its image blank, so its cards come out
// black; nothing is reported. Out-of-range choices of design, back and
// background are clamped where they are used; the caller's stored values are
// left alone.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

#include "engine/card.h"
#include "engine/card_shoe.h"
#include "engine/fan.h"

namespace quillon {

// Receives a rectangle of the page that was drawn on.
using DirtyMarker = std::function<void(const Rect&)>;

inline constexpr int kCardDesigns = 4;
inline constexpr int kCardBacks = 21;
inline constexpr int kBackgrounds = 6;

// Where the top card of a stock drawn straight from the shoe lies: (x, y) for
// an empty shoe, else the last stack layer.
Point ShoeTopPoint(int x, int y, const CardShoe& shoe);

class CardImages {
public:
    CardImages(std::filesystem::path dataFolder, DirtyMarker markDirty);
    ~CardImages();
    CardImages(const CardImages&) = delete;
    CardImages& operator=(const CardImages&) = delete;

    // The player's choices; each is clamped to its range when set. The design
    // and background take effect at the next LoadCardImages / LoadPlaceholder.
    void SetCardFront(int design);      // 0..3
    void SetBackground(int background);  // 0..5
    void SetBackChoice(int back);        // 0..20
    // 0 light green, 1 light red, 2 light blue; any other value reads as 0.
    void SetColourTheme(int theme) { colourTheme_ = theme; }
    int CardFront() const { return cardFront_; }
    int Background() const { return background_; }
    int BackChoice() const { return backChoice_; }
    int CardFont() const { return cardFont_; }  // "beng8pt.FGF", 0 when missing

    // (Re)loads the card font, the face and dark sheets of the design, the
    // jokers and the backs.
    void LoadCardImages();
    // (Re)loads the three empty-place pictures of the background.
    void LoadPlaceholder();
    // Builds the four design samples (each design's Ace of the first row).
    void LoadFacePreview();
    // Frees every image and the font; drawing then draws nothing.
    void FreeCardImages();

    // One card with its top-left at (x, y): a joker in the design's size, or a
    // face from the normal or dark sheet. The no-card value and values outside
    // the card matrix draw nothing.
    void DrawCard(int x, int y, int suit, int rank, int page, bool dark);
    void DrawBack(int x, int y, int back, int page);
    void DrawPlaceholder(int x, int y, int page);
    // The first n cards face up at (x + i dx, y + i dy), later ones on top.
    void DrawFan(int x, int y, std::span<const Card> cards, int page, int n, int dx, int dy);
    void DrawFacePreview(int x, int y, int design, int page);
    // The empty-stock picture, or the alternate one (a stock that can still
    // be redealt).
    void DrawEmptyStock(int x, int y, int page, bool alternate);
    // The stock of the shoe as a stack of backs; returns the rectangle covered.
    Rect DrawShoeStack(int x, int y, int back, const CardShoe& shoe, int page, bool alternate);

    // Piles of n cards. With shown = -1 the pile is a stack of StackLayers(n)
    // layers, each 2 pixels left of and 1 above the one before, the top card
    // last. With shown >= 0 the last `shown` places are fanned from (x, y) by
    // (dx, dy), right-aligned so the top card always sits in the last place,
    // over the card below the fan at (x, y).
    void DrawBackStack(int x, int y, int back, int n, int page, int shown, int dx, int dy);
    void DrawFaceStack(int x, int y, std::span<const Card> cards, int n, int page, int shown,
                       int dx, int dy);
    // A foundation whose top card is (suit, rank), as a stack of n cards; with
    // n = -1 the count runs from baseRank up the rank cycle to the top card.
    void DrawFoundationStack(int x, int y, int suit, int rank, int page, int baseRank, int n);

    // The frame and status text colour of the theme at the current depth.
    std::uint32_t ThemeColour() const;

private:
    std::string DataPath(const std::string& relative) const;
    Rect PutCard(int x, int y, int suit, int rank, int page, bool dark) const;
    Rect PutBack(int x, int y, int back, int page) const;
    void Mark(const Rect& area) const;

    std::filesystem::path dataFolder_;
    DirtyMarker markDirty_;
    int cardFront_ = 0;
    int background_ = 0;
    int backChoice_ = 0;
    int colourTheme_ = 0;

    // Graphics layer handles; 0 while an image does not exist.
    int faces_ = 0;
    int darkFaces_ = 0;
    int jokers_ = 0;
    int backs_ = 0;
    int placeholder_ = 0;
    int facePreview_ = 0;
    int cardFont_ = 0;
};

}  // namespace quillon
