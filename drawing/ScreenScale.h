#pragma once
// Pictures painted for a printer as they look on the screen. A picture's texts are sized in
// points and its figures in the rectangle's pixels: painted straight into a page at the printer's
// resolution, the texts grew three times against the figures and ran into each other.

#include <QRect>
#include <QSize>
#include <functional>

class QPainter;

namespace morvelt {

using TRectPainter = std::function<void(QPainter&, const QRect&)>;

// Paints into target what `paint` draws in a rectangle of screenSize pixels on a 96-DPI screen,
// at the device's resolution and as large as target allows, centred: texts and figures keep the
// shares of the picture they have on the screen.
void paintAsOnScreen(QPainter& painter, const QRect& target, const QSize& screenSize,
                     const TRectPainter& paint);

}  // namespace morvelt
