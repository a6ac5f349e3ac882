/*
 * Loads card picture sheets from the data folder into graphics-layer buffers and paints cards,
 * backs, empty places and piles from them as 52 x 82 transparent copies. The Load calls must run
 * before drawing, and FreeCardImages and the destructor zero the handles again. The private Put
 * helpers copy one picture and return its rectangle unmarked. Each public Draw call unites what
 * they covered and passes it to Mark once. The pile templates decide only positions and order,
 * calling a put callback for each card.
 */
#include "engine/card_images.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "gfx/gfx.h"

namespace quillon {

namespace {

// Sheets place pictures 54 pixels apart: the 52-pixel card and a 2-pixel gap.
constexpr int kSheetPitch = 54;
// Thirteen columns at the pitch, over four suit rows 84 pixels apart.
constexpr int kFaceSheetWidth = 13 * kSheetPitch;
constexpr int kFaceSheetHeight = 4 * 84;
constexpr int kJokerSheetWidth = 217;
constexpr int kJokerSheetHeight = 85;
constexpr int kBackSheetWidth = 1135;
constexpr int kBackSheetHeight = 85;
constexpr int kPlaceholderWidth = 161;
constexpr int kPlaceholderHeight = 85;
constexpr int kPreviewWidth = kCardDesigns * kCardWidth;
constexpr int kPreviewHeight = 84;

struct FaceDesign {
    const char* faces;
    const char* darkFaces;
    bool largeJoker;
};
constexpr std::array<FaceDesign, kCardDesigns> kDesigns{{
    {"artwork/deck1.bmp", "artwork/deck1_dark.bmp", false},
    {"artwork/deck1_lg.bmp", "artwork/deck1_lg_dark.bmp", true},
    {"artwork/deck2.bmp", "artwork/deck2_dark.bmp", false},
    {"artwork/deck2_lg.bmp", "artwork/deck2_lg_dark.bmp", true},
}};

// Row of each suit in a face sheet; the joker row shares the last one.
constexpr std::array<int, kJokerSuit + 1> kSuitRowY{168, 252, 0, 84, 252};

// Joker pictures: small, large, small dark, large dark.
constexpr int kJokerY = 1;
// Indexed as PutCard builds it, (dark ? 2 : 0) + (large ? 1 : 0); a large dark joker is index 3,
// at x 163.
constexpr std::array<int, 4> kJokerX{1, 55, 109, 163};

// Empty-place pictures: an empty pile, an empty stock and the alternate stock.
constexpr int kPlaceholderPileX = 0;
constexpr int kPlaceholderStockX = 54;
constexpr int kPlaceholderAlternateX = 107;

constexpr std::array<std::array<int, 3>, 3> kThemeRgb{{
    {160, 255, 160},
    {255, 160, 160},
    {160, 160, 255},
}};

// Ace first, then Two .. King.
constexpr int FaceColumnX(int rank) { return (rank + 1) % 13 * kSheetPitch + 1; }

constexpr Rect CardRect(int x, int y) { return {x, y, x + kCardWidth, y + kCardHeight}; }

// Loads of images go through the active buffer; the caller's stays active.
class ActiveBufferKeeper {
public:
    // Restores the recorded active buffer on every return path; copying is deleted so the restore
    // runs once.
    ActiveBufferKeeper() : saved_(GfxActiveBuffer()) {}
    ~ActiveBufferKeeper() { GfxSetActiveBuffer(saved_); }
    ActiveBufferKeeper(const ActiveBufferKeeper&) = delete;
    ActiveBufferKeeper& operator=(const ActiveBufferKeeper&) = delete;

private:
    int saved_;
};

// Resetting to 0 makes a second call free nothing.
void FreeImage(int& handle) {
    if (handle != 0) GfxFreeBuffer(handle);
    handle = 0;
}

// A new image of the given size, with the BMP file drawn in when it loads.
int NewImageFromBmp(int width, int height, const std::string& file) {
    const ActiveBufferKeeper keeper;
    // Allocated whether or not the file loads, so a failed load still gives a nonzero handle.
    const int handle = GfxAllocBuffer(width, height);
    GfxSetActiveBuffer(handle);
    GfxLoadBmp(file, 0);
    return handle;
}

void LoadBmpInto(int handle, const std::string& file) {
    const ActiveBufferKeeper keeper;
    GfxSetActiveBuffer(handle);
    GfxLoadBmp(file, 0);
}

// Copies the 52 x 82 picture whose top-left is (sourceX, sourceY) so that its
// top-left lands on (x, y).
Rect PutPicture(int sheet, int sourceX, int sourceY, int x, int y, int page) {
    // Source spans are inclusive, and the target is given by its left column and bottom row, so y
    // + 81 puts the picture's top at y.
    GfxCopyTransparent(sourceX, sourceX + kCardWidth - 1, sourceY, sourceY + kCardHeight - 1, x,
                       y + kCardHeight - 1, sheet, page);
    return CardRect(x, y);
}

// Draws `layers` layers, layer j at (x - 2j, y - j), through put(j, x, y).
template <typename Put>
Rect DrawLayers(int x, int y, int layers, Put put) {
    // Unite ignores empty rectangles, so zero layers give an empty result, which Mark skips.
    Rect covered;
    // Three layers at (100, 100) go to (100, 100), (98, 99) and (96, 98), with the last on top.
    for (int j = 0; j < layers; ++j) covered = Unite(covered, put(j, x - 2 * j, y - j));
    return covered;
}

// A pile of n whose last `shown` places are fanned; put(i, x, y) draws item i.
template <typename Put>
Rect DrawFannedTop(int x, int y, int n, int shown, int dx, int dy, Put put) {
    Rect covered;
    // With n = 5 and shown = 3, item 1 goes at (x, y) under items 2..4 at offsets 0..2. With n = 2
    // nothing lies under the fan: item -1 is skipped, and items 0 and 1 take offsets 1 and 2.
    if (n > shown) covered = put(n - shown - 1, x, y);
    for (int i = 0; i < shown; ++i) {
        const int item = n - shown + i;
        if (item >= 0) covered = Unite(covered, put(item, x + i * dx, y + i * dy));
    }
    return covered;
}

template <typename Put>
Rect DrawPile(int x, int y, int n, int shown, int dx, int dy, Put put) {
    // Any negative shown stacks the pile; only the top StackLayers(n) items are drawn, with item n
    // - 1 last.
    if (shown >= 0) return DrawFannedTop(x, y, n, shown, dx, dy, put);
    const int layers = StackLayers(n);
    return DrawLayers(x, y, layers, [&](int j, int lx, int ly) { return put(n - layers + j, lx, ly); });
}

}  // namespace

// Matches the last layer of DrawLayers: three layers at (100, 100) put the top at (96, 98).
Point ShoeTopPoint(int x, int y, const CardShoe& shoe) {
    const int layers = StackLayers(shoe.Left());
    if (layers == 0) return {x, y};
    return {x - 2 * (layers - 1), y - (layers - 1)};
}

CardImages::CardImages(std::filesystem::path dataFolder, DirtyMarker markDirty)
    : dataFolder_(std::move(dataFolder)), markDirty_(std::move(markDirty)) {}

CardImages::~CardImages() { FreeCardImages(); }

void CardImages::SetCardFront(int design) { cardFront_ = std::clamp(design, 0, kCardDesigns - 1); }

void CardImages::SetBackground(int background) {
    background_ = std::clamp(background, 0, kBackgrounds - 1);
}

void CardImages::SetBackChoice(int back) { backChoice_ = std::clamp(back, 0, kCardBacks - 1); }

std::string CardImages::DataPath(const std::string& relative) const {
    return (dataFolder_ / relative).string();
}

// Unloaded first so each reload holds a single font handle.
void CardImages::LoadCardImages() {
    if (cardFont_ != 0) GfxUnloadFont(cardFont_);
    cardFont_ = GfxLoadFont(DataPath("beng8pt.FGF"));

    FreeImage(faces_);
    FreeImage(darkFaces_);
    // The jokers buffer is allocated once and redrawn in place; the face sheets and backs are
    // recreated on each call.
    if (jokers_ == 0) jokers_ = GfxAllocBuffer(kJokerSheetWidth, kJokerSheetHeight);
    const FaceDesign& design = kDesigns[static_cast<std::size_t>(cardFront_)];
    faces_ = NewImageFromBmp(kFaceSheetWidth, kFaceSheetHeight, DataPath(design.faces));
    darkFaces_ = NewImageFromBmp(kFaceSheetWidth, kFaceSheetHeight, DataPath(design.darkFaces));
    LoadBmpInto(jokers_, DataPath("artwork/jokers.bmp"));

    FreeImage(backs_);
    backs_ = NewImageFromBmp(kBackSheetWidth, kBackSheetHeight, DataPath("artwork/backs.bmp"));
}

void CardImages::LoadPlaceholder() {
    FreeImage(placeholder_);
    const std::string file = "artwork/placeholder" + std::to_string(background_ + 1) + ".bmp";
    placeholder_ = NewImageFromBmp(kPlaceholderWidth, kPlaceholderHeight, DataPath(file));
}

void CardImages::LoadFacePreview() {
    if (facePreview_ == 0) facePreview_ = GfxAllocBuffer(kPreviewWidth, kPreviewHeight);
    // The Ace sits in column FaceColumnX(12) = 1 of row 0, and design 2's sample lands at x 104.
    for (int design = 0; design < kCardDesigns; ++design) {
        // A fresh sheet per design, so a missing file gives a blank sample
        // rather than the previous design's Ace.
        const int sheet = NewImageFromBmp(kFaceSheetWidth, kFaceSheetHeight,
                                          DataPath(kDesigns[static_cast<std::size_t>(design)].faces));
        // An opaque copy keeps the key colour of the corners, so the sample
        // is drawn with them transparent like any card.
        GfxCopy(FaceColumnX(kRankAce), FaceColumnX(kRankAce) + kCardWidth - 1, 0, kCardHeight - 1,
                design * kCardWidth, kCardHeight - 1, sheet, facePreview_);
        GfxFreeBuffer(sheet);
    }
}

void CardImages::FreeCardImages() {
    // Handles are zeroed, so the destructor running after an explicit call frees nothing again.
    for (int* image : {&faces_, &darkFaces_, &jokers_, &backs_, &placeholder_, &facePreview_}) {
        FreeImage(*image);
    }
    if (cardFont_ != 0) GfxUnloadFont(cardFont_);
    cardFont_ = 0;
}

void CardImages::Mark(const Rect& area) const {
    // Empty areas, such as what PutCard returns for no card, are skipped, and so is a call with no
    // marker.
    if (area.Width() > 0 && area.Height() > 0 && markDirty_) markDirty_(area);
}

Rect CardImages::PutCard(int x, int y, int suit, int rank, int page, bool dark) const {
    // Tested before the suit, so any suit with rank 13 draws the joker picture.
    if (rank == kRankJoker) {
        const bool large = kDesigns[static_cast<std::size_t>(cardFront_)].largeJoker;
        const int picture = (dark ? 2 : 0) + (large ? 1 : 0);
        return PutPicture(jokers_, kJokerX[static_cast<std::size_t>(picture)], kJokerY, x, y, page);
    }
    // Values outside the sheets, the no-card value included, return an empty rectangle and draw
    // nothing.
    if (suit < 0 || suit > kJokerSuit || rank < 0 || rank > kRankAce) return {};
    // The Ten of suit 3 comes from (487, 84): column (9 % 13) * 54 + 1, row kSuitRowY[3].
    return PutPicture(dark ? darkFaces_ : faces_, FaceColumnX(rank),
                      kSuitRowY[static_cast<std::size_t>(suit)], x, y, page);
}

Rect CardImages::PutBack(int x, int y, int back, int page) const {
    // Back 25 becomes 20, taken from x 20 * 54 + 1 = 1081.
    const int number = std::clamp(back, 0, kCardBacks - 1);
    return PutPicture(backs_, number * kSheetPitch + 1, 0, x, y, page);
}

void CardImages::DrawCard(int x, int y, int suit, int rank, int page, bool dark) {
    Mark(PutCard(x, y, suit, rank, page, dark));
}

void CardImages::DrawBack(int x, int y, int back, int page) { Mark(PutBack(x, y, back, page)); }

void CardImages::DrawPlaceholder(int x, int y, int page) {
    Mark(PutPicture(placeholder_, kPlaceholderPileX, 0, x, y, page));
}

void CardImages::DrawFan(int x, int y, std::span<const Card> cards, int page, int n, int dx,
                         int dy) {
    // Bounded by the span, so a larger n reads no further; the union gives one mark for the whole
    // fan.
    const int count = std::min(n, static_cast<int>(cards.size()));
    Rect covered;
    for (int i = 0; i < count; ++i) {
        const Card card = cards[static_cast<std::size_t>(i)];
        covered = Unite(covered, PutCard(x + i * dx, y + i * dy, card.suit, card.rank, page, false));
    }
    Mark(covered);
}

void CardImages::DrawFacePreview(int x, int y, int design, int page) {
    const int sample = std::clamp(design, 0, kCardDesigns - 1);
    // Samples lie 52 apart without the sheets' gap, so design 3 starts at x 156.
    Mark(PutPicture(facePreview_, sample * kCardWidth, 0, x, y, page));
}

void CardImages::DrawEmptyStock(int x, int y, int page, bool alternate) {
    Mark(PutPicture(placeholder_, alternate ? kPlaceholderAlternateX : kPlaceholderStockX, 0, x, y,
                    page));
}

Rect CardImages::DrawShoeStack(int x, int y, int back, const CardShoe& shoe, int page,
                               bool alternate) {
    // DrawEmptyStock marks the picture itself; a full card rectangle is still returned.
    if (shoe.Left() == 0) {
        DrawEmptyStock(x, y, page, alternate);
        return CardRect(x, y);
    }
    const Rect covered = DrawLayers(x, y, StackLayers(shoe.Left()), [&](int, int lx, int ly) {
        return PutBack(lx, ly, back, page);
    });
    Mark(covered);
    return covered;
}

void CardImages::DrawBackStack(int x, int y, int back, int n, int page, int shown, int dx,
                               int dy) {
    Mark(DrawPile(x, y, n, shown, dx, dy,
                  [&](int, int px, int py) { return PutBack(px, py, back, page); }));
}

void CardImages::DrawFaceStack(int x, int y, std::span<const Card> cards, int n, int page,
                               int shown, int dx, int dy) {
    // Bounded by the span, as in DrawFan.
    const int count = std::min(n, static_cast<int>(cards.size()));
    Mark(DrawPile(x, y, count, shown, dx, dy, [&](int i, int px, int py) {
        const Card card = cards[static_cast<std::size_t>(i)];
        return PutCard(px, py, card.suit, card.rank, page, false);
    }));
}

void CardImages::DrawFoundationStack(int x, int y, int suit, int rank, int page, int baseRank,
                                     int n) {
    // The base card counts as the first card, so a foundation holding only
    // its base card is a stack of one.
    const int count = n == -1 ? ((rank - baseRank) % 13 + 13) % 13 + 1 : n;
    // Every layer shows the top card.
    Mark(DrawLayers(x, y, StackLayers(count), [&](int, int lx, int ly) {
        return PutCard(lx, ly, suit, rank, page, false);
    }));
}

std::uint32_t CardImages::ThemeColour() const {
    // Out-of-range themes fall back to row 0, light green.
    const bool known = colourTheme_ >= 0 && colourTheme_ < static_cast<int>(kThemeRgb.size());
    const auto& rgb = kThemeRgb[known ? static_cast<std::size_t>(colourTheme_) : 0];
    return GfxRgb(rgb[0], rgb[1], rgb[2]);
}

}  // namespace quillon
