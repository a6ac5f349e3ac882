// Path helpers shared by the generators that draw with Cairo.
#pragma once

#include <cairo.h>

namespace quillon::media {

// Adds a closed rectangle with corners rounded by radius r to the path.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

}  // namespace quillon::media
