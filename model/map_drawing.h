#pragma once

#include <string>

#include "model/map_object.h"

class QPainter;

// Drawing primitives shared by the map objects, in sheet coordinates.

// The box covering [left, right) x [top, bottom), outlined with the painter's pen and
// filled with its brush.
void DrawBox(QPainter& dc, const CRect& rect);

// The text inside the box with the painter's font, pen colour and background mode:
// lines wrapped at word boundaries and centred from the top, a word too wide for the box
// cut with an ellipsis, a later line only when it fits in full, all clipped to the box.
void DrawLabel(QPainter& dc, const CRect& rect, const std::string& text);
