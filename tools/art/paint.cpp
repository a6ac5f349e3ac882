/*
 * Provides the shared drawing helpers: path builders for rounded rectangles, stars and the four
 * suit symbols, fills with vertical gradients, and pixel-level texture. Each suit shape is drawn
 * once in a unit box and scaled into place by SuitPath, which FillSuit then fills. Rng seeds
 * ValueNoise, whose smoothed lattice Mottle samples at two scales and applies through ShadePixels
 * and Brighten. A given seed therefore yields the same texture on every run.
 */
#include "paint.h"

#include <algorithm>
#include <cmath>

namespace quillon::art {

void SetColour(cairo_t* cr, Colour c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // The radius is capped at half the width and the height, so a 10-by-4 box with radius 5 gets
    // 2-pixel corners whose ends form half circles instead of overlapping arcs.
    const double r = std::min({radius, w / 2, h / 2});
    // Starting a new sub-path keeps the shape separate from anything already on the path, so no
    // line joins it to the previous point. The four arcs run clockwise from the top-right corner,
    // and cairo joins each arc's start to the previous arc's end with a straight edge.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

namespace {

// Every shape below is drawn clockwise in a unit box centred on the origin, so
// the pieces of one symbol add up under the non-zero fill rule.
void HeartUnit(cairo_t* cr) {
    cairo_move_to(cr, 0, 0.46);
    cairo_curve_to(cr, -0.18, 0.28, -0.5, 0.08, -0.5, -0.17);
    cairo_curve_to(cr, -0.5, -0.36, -0.36, -0.47, -0.24, -0.47);
    cairo_curve_to(cr, -0.1, -0.47, -0.02, -0.38, 0, -0.27);
    cairo_curve_to(cr, 0.02, -0.38, 0.1, -0.47, 0.24, -0.47);
    cairo_curve_to(cr, 0.36, -0.47, 0.5, -0.36, 0.5, -0.17);
    cairo_curve_to(cr, 0.5, 0.08, 0.18, 0.28, 0, 0.46);
    cairo_close_path(cr);
}

// The stem is added as its own closed sub-path under the spade or club. It flares from 0.06 wide
// at y 0.12 to 0.44 wide at the bottom edge.
void StemUnit(cairo_t* cr) {
    cairo_move_to(cr, 0.03, 0.12);
    cairo_curve_to(cr, 0.05, 0.34, 0.12, 0.45, 0.22, 0.5);
    cairo_line_to(cr, -0.22, 0.5);
    cairo_curve_to(cr, -0.12, 0.45, -0.05, 0.34, -0.03, 0.12);
    cairo_close_path(cr);
}

void SpadeUnit(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, 0.16, -0.3, 0.48, -0.14, 0.48, 0.1);
    cairo_curve_to(cr, 0.48, 0.26, 0.36, 0.35, 0.24, 0.35);
    cairo_curve_to(cr, 0.12, 0.35, 0.04, 0.28, 0, 0.18);
    cairo_curve_to(cr, -0.04, 0.28, -0.12, 0.35, -0.24, 0.35);
    cairo_curve_to(cr, -0.36, 0.35, -0.48, 0.26, -0.48, 0.1);
    cairo_curve_to(cr, -0.48, -0.14, -0.16, -0.3, 0, -0.5);
    cairo_close_path(cr);
    StemUnit(cr);
}

void DiamondUnit(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, 0.1, -0.3, 0.24, -0.14, 0.4, 0);
    cairo_curve_to(cr, 0.24, 0.14, 0.1, 0.3, 0, 0.5);
    cairo_curve_to(cr, -0.1, 0.3, -0.24, 0.14, -0.4, 0);
    cairo_curve_to(cr, -0.24, -0.14, -0.1, -0.3, 0, -0.5);
    cairo_close_path(cr);
}

void ClubUnit(cairo_t* cr) {
    const double r = 0.225;
    // Three lobes of radius 0.225, one on top and two at the lower sides, plus a smaller centre
    // disc that fills the gap between them. Each circle starts a new sub-path so the circles are
    // not joined by lines.
    const double lobes[3][2] = {{0, -0.27}, {-0.255, 0.07}, {0.255, 0.07}};
    for (const auto& lobe : lobes) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, lobe[0], lobe[1], r, 0, 2 * M_PI);
    }
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -0.02, 0.14, 0, 2 * M_PI);
    StemUnit(cr);
}

}  // namespace

void SuitPath(cairo_t* cr, Suit suit, double cx, double cy, double size) {
    // The translate and scale apply only while the points are added. Cairo stores path points in
    // device space, so the restore keeps the scaled path and returns the caller's matrix
    // unchanged.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size, size);
    switch (suit) {
        case Suit::Hearts: HeartUnit(cr); break;
        case Suit::Spades: SpadeUnit(cr); break;
        case Suit::Diamonds: DiamondUnit(cr); break;
        case Suit::Clubs: ClubUnit(cr); break;
    }
    cairo_restore(cr);
}

void FillSuit(cairo_t* cr, Suit suit, double cx, double cy, double size, Colour colour) {
    cairo_new_path(cr);
    SuitPath(cr, suit, cx, cy, size);
    SetColour(cr, colour);
    cairo_fill(cr);
}

void FillPathVertical(cairo_t* cr, double y, double h, Colour top, Colour bottom) {
    // The gradient varies along y only, so it is the same at any x. Destroying the pattern after
    // the fill is fine because setting it as the source holds a reference of its own.
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(gradient, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
}

void FillVertical(cairo_t* cr, double x, double y, double w, double h, Colour top, Colour bottom) {
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, w, h);
    FillPathVertical(cr, y, h, top, bottom);
}

std::uint32_t Rng::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

ValueNoise::ValueNoise(std::uint32_t seed, double cell) : cell_(cell) {
    Rng rng(seed);
    for (auto& row : values_) {
        // The lattice values are spread to [-1, 1) from Unit's range of [0, 1).
        for (double& v : row) v = rng.Unit() * 2 - 1;
    }
}

double ValueNoise::At(double x, double y) const {
    const double fx = x / cell_;
    const double fy = y / cell_;
    const int ix = static_cast<int>(std::floor(fx));
    const int iy = static_cast<int>(std::floor(fy));
    // Smoothstep 3t² − 2t³ flattens the slope at each lattice point, so neighbouring cells meet
    // without creases; t = 0.5 stays 0.5, and t = 0.25 becomes 0.15625.
    auto smooth = [](double t) { return t * t * (3 - 2 * t); };
    const double tx = smooth(fx - ix);
    const double ty = smooth(fy - iy);
    // The lattice wraps every 64 cells, and the double modulo keeps negative indices in range: i =
    // -1 gives ((-1 % 64) + 64) % 64 = 63.
    auto v = [&](int i, int j) { return values_[((j % kSize) + kSize) % kSize][((i % kSize) + kSize) % kSize]; };
    // Blends the four surrounding lattice values bilinearly using the smoothed fractions, so the
    // result stays within the lattice's range of [-1, 1).
    const double top = v(ix, iy) + (v(ix + 1, iy) - v(ix, iy)) * tx;
    const double bottom = v(ix, iy + 1) + (v(ix + 1, iy + 1) - v(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

std::uint32_t Brighten(std::uint32_t argb, double factor) {
    auto channel = [&](int shift) {
        // Each channel is scaled, rounded to nearest and clamped. With a factor of 1.5, 0x80
        // becomes 192 and 200 becomes 255, while alpha passes through untouched.
        const double c = ((argb >> shift) & 0xFF) * factor;
        return static_cast<std::uint32_t>(std::clamp(c + 0.5, 0.0, 255.0)) << shift;
    };
    return (argb & 0xFF000000u) | channel(16) | channel(8) | channel(0);
}

void Mottle(Canvas& canvas, int x, int y, int w, int h, std::uint32_t seed, double amount, double cell) {
    // The fine layer uses a shifted seed and a cell six times smaller, so it is not a scaled copy
    // of the coarse layer. The 0.7 and 0.3 blend keeps the noise within [-1, 1), so an amount of
    // 0.04 gives factors between 0.96 and 1.04.
    const ValueNoise coarse(seed, cell);
    const ValueNoise fine(seed + 7919, cell / 6);
    ShadePixels(canvas, x, y, w, h,
                [&](int px, int py) { return 1 + amount * (0.7 * coarse.At(px, py) + 0.3 * fine.At(px, py)); });
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner) {
    cairo_new_sub_path(cr);
    // Places ten vertices at 36-degree steps, starting straight up and alternating outer and inner
    // radius. After cairo_new_sub_path there is no current point, so the first line_to acts as a
    // move.
    for (int i = 0; i < 10; ++i) {
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
    cairo_close_path(cr);
}

}  // namespace quillon::art
