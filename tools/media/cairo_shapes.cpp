/*
 * Traces a closed rounded rectangle clockwise from the top-right corner as four quarter arcs, and
 * Cairo adds the straight edges between the arcs.
 */
#include "cairo_shapes.h"

#include <numbers>

namespace quillon::media {

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    constexpr double kQuarter = std::numbers::pi / 2;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kQuarter, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kQuarter);
    cairo_arc(cr, x + r, y + h - r, r, kQuarter, 2 * kQuarter);
    cairo_arc(cr, x + r, y + r, r, 2 * kQuarter, 3 * kQuarter);
    cairo_close_path(cr);
}

}  // namespace quillon::media
