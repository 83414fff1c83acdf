// Draws every symbol of the glyph font in a labelled grid, at the size the charts use and at
// small sizes, so the font can be looked over at a glance.

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "drawing/GlyphFont.h"

using namespace morvelt;

int main(int argc, char** argv) {
  // Uses the offscreen platform unless one is already chosen, so no display is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: glyvane_sheet OUT.png\n");
    return 2;
  }
  // The MORVELT_DATA_DIR environment variable, when set, takes the place of the built-in data
  // folder.
  const char* dataDir = qEnvironmentVariableIsSet("MORVELT_DATA_DIR")
                            ? qgetenv("MORVELT_DATA_DIR").constData()
                            : MORVELT_DATA_DIR;
  if (!registerGlyphFont(dataDir)) {
    std::fprintf(stderr, "glyvane_sheet: cannot load %s/%s\n", dataDir, kGlyphFontFile);
    return 1;
  }

  const auto codes = glyphCodes();
  const int columns = 8;
  const int cellW = 150;
  const int cellH = 92;
  // Rows round up: 20 codes in 8 columns need 3 rows.
  const int rows = (int(codes.size()) + columns - 1) / columns;
  QImage sheet(columns * cellW, rows * cellH, QImage::Format_RGB32);
  sheet.fill(Qt::white);
  QPainter p(&sheet);
  p.setRenderHint(QPainter::TextAntialiasing);

  QFont big(kGlyphFontFamily);
  big.setPixelSize(32);
  QFont small(kGlyphFontFamily);
  small.setPixelSize(14);
  QFont label;
  label.setPixelSize(11);

  for (int n = 0; n < int(codes.size()); ++n) {
    // Codes fill the grid row by row: n = 9 lands in column 1 of row 1, at (150, 92).
    const QRect cell((n % columns) * cellW, (n / columns) * cellH, cellW, cellH);
    p.setPen(QColor(220, 220, 220));
    // Shrunk by one pixel so the grey border stays inside its own cell.
    p.drawRect(cell.adjusted(0, 0, -1, -1));
    p.setPen(Qt::black);
    const QString ch = glyphText(codes[n].code);
    p.setFont(big);
    // The same symbol is drawn at 32, 14 and 10 pixels, side by side.
    p.drawText(QRect(cell.left() + 8, cell.top() + 6, 56, 56), Qt::AlignCenter, ch);
    p.setFont(small);
    p.drawText(QRect(cell.left() + 72, cell.top() + 14, 24, 24), Qt::AlignCenter, ch);
    QFont tiny(small);
    tiny.setPixelSize(10);
    p.setFont(tiny);
    p.drawText(QRect(cell.left() + 104, cell.top() + 18, 18, 18), Qt::AlignCenter, ch);
    p.setFont(label);
    // Code number and label go along the bottom of the cell, wrapped to its width.
    p.drawText(
        QRect(cell.left() + 4, cell.bottom() - 28, cellW - 8, 26),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
        QString("%1  %2").arg(int(codes[n].code)).arg(QString::fromStdString(codes[n].label)));
  }
  p.end();
  if (!sheet.save(argv[1])) {
    std::fprintf(stderr, "glyvane_sheet: cannot write %s\n", argv[1]);
    return 1;
  }
  unregisterGlyphFont();
  return 0;
}
