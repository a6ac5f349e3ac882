#include "icon.h"

#include <cairo-svg.h>
#include <cairo.h>

#include <array>
#include <filesystem>
#include <stdexcept>

#include "canvas.h"
#include "cards.h"
#include "paint.h"
#include "skins.h"

namespace quillon::art {
namespace {

// The drawing is authored on a 256 x 256 grid and scaled to each size.
constexpr double kGrid = 256;
constexpr std::array<int, 4> kPixelSizes{48, 64, 128, 256};

// The tile leaves the margin the icon themes expect around an application icon.
constexpr double kTileInset = 10;
constexpr double kTileRadius = 44;
// Cards drawn at this multiple of their size on the table.
constexpr double kCardScale = 1.8;
// The middle card's foot; the fan turns about a point below it, so the tops
// of the cards spread wider than their feet.
constexpr double kFootY = 202;
constexpr double kPivotX = kGrid / 2, kPivotY = 292;

constexpr int kClassicLarge = 1;  // the face design with large indices, readable at 48 pixels
constexpr int kQueen = 10, kKing = 11, kAce = 12;

struct FannedCard {
    Suit suit;
    int rank;
    double angle;  // radians, clockwise
};

// The side cards first, so the Ace lies on top in the middle.
constexpr std::array<FannedCard, 3> kFan{{
    {Suit::Hearts, kQueen, -0.25},
    {Suit::Diamonds, kKing, 0.25},
    {Suit::Spades, kAce, 0.0},
}};

void TilePath(cairo_t* cr, double inset) {
    RoundedRectPath(cr, inset, inset, kGrid - 2 * inset, kGrid - 2 * inset, kTileRadius - (inset - kTileInset));
}

void DrawTile(cairo_t* cr) {
    const SkinLook& emerald = Skin(0);
    cairo_save(cr);
    TilePath(cr, kTileInset);
    cairo_clip(cr);
    RadialCloth(cr, emerald.felt, kGrid / 2, kGrid * 0.42, kGrid * 0.08, kGrid * 0.72);
    cairo_restore(cr);

    // A gold rim and the fine inner line of the table border.
    cairo_new_path(cr);
    TilePath(cr, kTileInset + 2.5);
    SetColour(cr, emerald.edge);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    TilePath(cr, kTileInset + 11);
    const Colour line = Mix(emerald.felt, emerald.edge, 0.7);
    cairo_set_source_rgba(cr, line.r, line.g, line.b, 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Card-local coordinates of a fanned card: its foot centred above the pivot.
void EnterCard(cairo_t* cr, const FannedCard& card) {
    cairo_translate(cr, kPivotX, kPivotY);
    cairo_rotate(cr, card.angle);
    cairo_translate(cr, -kCardWidth * kCardScale / 2, kFootY - kPivotY - kCardHeight * kCardScale);
    cairo_scale(cr, kCardScale, kCardScale);
}

// Two soft layers down and to the right, as light from the top left casts them.
void DrawCardShadow(cairo_t* cr) {
    for (const double grow : {2.2, 0.8}) {
        cairo_new_path(cr);
        RoundedRectPath(cr, 1.6 - grow, 2.2 - grow, kCardWidth + 2 * grow, kCardHeight + 2 * grow, 4.5 + grow);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.16);
        cairo_fill(cr);
    }
}

void DrawFannedCard(cairo_t* cr, const FannedCard& card) {
    cairo_save(cr);
    EnterCard(cr, card);
    DrawCardShadow(cr);
    DrawFace(cr, 0, 0, kClassicLarge, card.suit, card.rank);
    cairo_restore(cr);
}

void PaintIcon(cairo_t* cr, double pixels) {
    cairo_scale(cr, pixels / kGrid, pixels / kGrid);
    DrawTile(cr);
    for (const FannedCard& card : kFan) DrawFannedCard(cr, card);
}

void WriteSvg(const std::filesystem::path& path) {
    cairo_surface_t* surface = cairo_svg_surface_create(path.c_str(), kGrid, kGrid);
    cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
    cairo_t* cr = cairo_create(surface);
    PaintIcon(cr, kGrid);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

void WriteIcons(const std::string& folder) {
    std::filesystem::create_directories(folder);
    for (const int size : kPixelSizes) {
        Canvas icon(size, size);
        {
            Pen cr(icon);
            PaintIcon(cr, size);
        }
        WritePng(icon, (std::filesystem::path(folder) / (std::to_string(size) + ".png")).string());
    }
    WriteSvg(std::filesystem::path(folder) / "scalable.svg");
}

}  // namespace quillon::art
