// The toolbar icons and the program's pictures (application icon, splash picture), drawn in
// code so the program carries no image files: one icon per command, a base shape that tells
// the kind of command (page listing, graph, magnet, option, file) with a short label.
#pragma once

class QIcon;
class QPixmap;

// The icon of a command id (an empty icon for ids without one).
QIcon CommandIcon(unsigned nID);
// The application icon.
QIcon ApplicationIcon();
// The start-up picture, 520 x 315 pixels.
QPixmap SplashPicture();
