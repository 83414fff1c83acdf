#pragma once
// The pictures of the 64 hexagrams: the main picture (the six lines in the colours of their two
// trigrams, number, name and key word) and two detail pages, A with the key words and B with the
// correspondences of the two trigrams. The build paints them to PNG files; the same routine can
// paint into any QPainter.

#include <QPainter>
#include <QRectF>

namespace morvelt {

// page 0 main, 'A' key words, 'B' correspondences.
void paintHexagramPicture(QPainter& painter, const QRectF& rect, int upper, int lower, char page);

// Size of the pictures written by the build: square main pictures; detail pages 0.93 as wide as
// high, as the detail window keeps them.
inline constexpr int kHexagramPictureSide = 560;
inline constexpr int kHexagramDetailHeight = 640;
inline constexpr int kHexagramDetailWidth = 595;

}  // namespace morvelt
