// The geometry of a dialog laid out from its template: every control at its template place in
// dialog units scaled to the font, and moved on only where a control needs more room than the
// template gives it (a text wider than its place, a check box taller than its line). What stands
// right of or below a control that grows keeps its distance from it, so that the columns and lines
// of the template stay as they are; the room a group box or the dialog has beyond its controls
// takes up the growth before the box or the dialog grows.
//
// Along x a control keeps its left edge and is as wide as its place or as it needs, whichever is
// more; along y it keeps the middle of its place and is as high as its place or as it needs. A
// control's least distance to its neighbour on the right or below is its size plus the smaller
// of `gap` and the template's own distance between them.
//
// Used by the dialog runner (DialogQt.cpp); no Qt in here.
#pragma once

#include <vector>

#include "platform/CDialog.h"

namespace template_layout {

// A rectangle in pixels.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  int Right() const { return x + width; }
  int Bottom() const { return y + height; }
};

// The room a group box keeps around the items in it, pixels (its title is in `top`).
struct BoxMargins {
  int left = 0, top = 0, right = 0, bottom = 0;
};

struct Item {
  DuRect place;   // on the template
  int width = 0;  // the least size it needs, pixels
  int height = 0;
  int box = -1;        // the group box it stands in (its index among the items), -1 none
  bool isBox = false;  // a group box: `width` is what its title needs besides its margins
  BoxMargins margins;  // a group box's
};

struct Scale {
  double x = 1.0;  // pixels per dialog unit
  double y = 1.0;
};

struct Layout {
  std::vector<PixelRect> rects;  // of the items, in the dialog's coordinates
  int width = 0;                 // of the dialog (its template's size, grown as needed)
  int height = 0;
};

// The items of a template of cx x cy dialog units laid out at `scale`.
Layout Arrange(const std::vector<Item>& items, int cxDu, int cyDu, Scale scale, int gap);

// As Arrange, with the scale lowered (not below what the items need) as far as it takes to fit
// `room` pixels, where the template at `scale` would not; `fits` tells whether it does.
Layout ArrangeWithin(const std::vector<Item>& items, int cxDu, int cyDu, Scale scale, int gap,
                     int roomWidth, int roomHeight, bool* fits);

}  // namespace template_layout
