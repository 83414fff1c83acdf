#pragma once
// The chart wheel: one routine paints Radix 1 and Radix 2 with their aspects, headers and lists
// into any QPainter (the window's bitmap, an image file, a printer page, an SVG or PDF file).

#include <QImage>
#include <QPainter>
#include <QRect>
#include <vector>

#include "drawing/InfoRectDraw.h"
#include "drawing/WheelGeometry.h"
#include "drawing/WheelInput.h"

namespace morvelt {

inline constexpr const char* kMsgSelectRecord = "Favor seleccionar un registro!";

// What a paint leaves behind: the hover regions in the order they were drawn, the number of
// aspects that passed the filters, and where each chart's item glyphs went.
struct TWheelResult {
  std::vector<TInfoRectDraw> regions;
  int aspectCount = 0;
  std::vector<TGlyphPlace> placesRx1;
  std::vector<TGlyphPlace> placesRx2;
};

// Paints the radix view into rect. The painter's device decides the resolution: point sizes of
// the texts follow its logical DPI, every radius follows rect.
TWheelResult paintWheel(QPainter& painter, const QRect& rect, const TWheelInput& in);

// Paints the wheel into target as it looks on a screen of `screenSize` pixels at 96 DPI: the
// texts keep their share of the picture on any device. On a printer, painted straight into a
// page's square, the point-sized texts were three times larger against the wheel and the two
// charts' headers ran into each other. The picture keeps the screen's proportions, centred.
void paintWheelAsOnScreen(QPainter& painter, const QRect& target, const QSize& screenSize,
                          const TWheelInput& in);

// A printed chart is read by a client: the lists' smallest text (9 pt on the screen) prints at
// 8 pt, and the picture takes the page's width (or its height, on a landscape page). Painted as a
// whole screen-sized window it came out 85 mm across with lists of 4-5 pt.
inline constexpr double kPrintedTextScale = 8.0 / 9.0;
// Width over height of the printed picture: room for the lists beside the wheel.
inline constexpr double kPrintedWidthPerHeight = 1.5;
// The screen size, in 96-DPI pixels, the wheel is laid out on for a target of `target` device
// pixels at `dpi`: the size that scaled to the target gives its texts kPrintedTextScale.
QSize printedWheelScreenSize(const QSize& target, double dpi);
void paintWheelForPrint(QPainter& painter, const QRect& target, const TWheelInput& in);

// The off-screen bitmap of the wheel at a size: what the window shows, the clipboard receives and
// printing gets. dpi sets the point-to-pixel scale of the texts (96 on an ordinary screen).
QImage renderWheelImage(const QSize& size, const TWheelInput& in, TWheelResult* result = nullptr,
                        int dpi = 96);

// Puts the bitmap on the clipboard as a picture. Needs a QGuiApplication; false without one.
bool copyWheelImage(const QImage& image);

}  // namespace morvelt
