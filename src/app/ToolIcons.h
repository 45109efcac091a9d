// The toolbar icons and the program's pictures (application icon, splash picture), drawn in
// code so the program carries no image files. A command's icon is drawn from its recipe, which
// stands in the command's row: a base shape that tells the kind of command (page listing,
// graph, option, file) with a short label, or a magnet type's picture.
#pragma once

#include <string_view>

#include "magnets/Registry.h"

class QIcon;
class QPixmap;

struct CommandIconRecipe {
  enum class Shape {
    kNone,       // no icon
    kSheet,      // a listing: page with text lines, the label in the colour
    kGraph,      // a diagram: axes and a curve in the colour
    kBars,       // Fourier coefficients: a bar diagram in the colour
    kTool,       // option and setting commands: the label on a rounded key of the colour
    kZoom,       // a magnifier
    kNewFile,    // a blank page
    kOpenFile,   // an open folder
    kSaveFile,   // a disk
    kPrintFile,  // a printer
    kMagnet,     // a magnet type's picture (magnet)
  };
  enum class Colour { kInk, kRed, kBlue, kGreen, kViolet, kGrey, kOrange, kTeal };
  Shape shape = Shape::kNone;
  std::string_view label{};  // UTF-8, up to four characters
  Colour colour = Colour::kInk;
  ToolIconRecipe magnet{};
};

// The icon of a recipe (an empty icon for Shape::kNone).
QIcon CommandIcon(const CommandIconRecipe& recipe);
// The application icon.
QIcon ApplicationIcon();
// The start-up picture, 520 x 315 pixels.
QPixmap SplashPicture();
