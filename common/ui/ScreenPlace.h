#pragma once
// Where a small window opens: beside what opened it and whole on the screen. Without a place of
// its own a tool window opened at the screen's top-left corner, every one on top of the last.

#include <QRect>

class QWidget;

namespace morvelt {

// The frame of `size` right of `anchor` with their tops level, else left of it, pushed inside
// `area` (which wins when the frame is larger than it).
QRect placeBeside(const QRect& anchor, const QSize& size, const QRect& area);

// Shows `window` and brings it forward. The first time it is placed beside `anchor` (global
// coordinates) on the anchor's screen, shrunk to that screen when larger; later the user's place
// is kept, only pulled back onto the screen.
void showBeside(QWidget* window, const QRect& anchor);

// Brings a window back from wherever the user left it: out of the task bar when minimised,
// shown, in front and active. A module button that only called show() left a minimised window
// minimised.
void bringForward(QWidget* window);

// A button's toggle: a window that is up is hidden; one hidden or minimised comes forward beside
// `anchor` (placed the first time only).
void toggleBeside(QWidget* window, const QRect& anchor);

// A widget's rectangle in global coordinates, the usual anchor.
QRect globalRect(const QWidget* widget);

}  // namespace morvelt
