// The program's icon: a zodiac ring with the Sun's symbol of the Glyvane font in its middle.
// The symbol goes in as outlines, so the SVG looks the same on desktops that lack the font.
// Writes OUT_DIR/morvelt.svg and OUT_DIR/<n>x<n>.png for the usual theme sizes.

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>
#include <cmath>
#include <cstdio>

#include "core/Items.h"
#include "core/Signs.h"
#include "drawing/GlyphFont.h"

using namespace morvelt;

namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};
constexpr double kUnit = 256.0;  // drawn in a 256 x 256 box, scaled for every size

QColor colourOf(std::uint32_t c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

QPainterPath glyphPath(unsigned char code, double pixelSize, const QPointF& centre) {
  QFont font(QString::fromLatin1(kGlyphFontFamily));
  font.setPixelSize(static_cast<int>(pixelSize));
  QPainterPath path;
  path.addText(0, 0, font, glyphText(code));
  const QRectF box = path.boundingRect();
  return path.translated(centre - box.center());
}

void paintIcon(QPainter& p, double size) {
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / kUnit, size / kUnit);
  const QPointF c(kUnit / 2, kUnit / 2);
  // Twelve sectors in the element colours of the signs.
  const QColor elements[] = {QColor(232, 86, 60), QColor(96, 160, 72), QColor(240, 196, 64),
                             QColor(64, 120, 200)};
  const QRectF outer(8, 8, kUnit - 16, kUnit - 16);
  for (int s = 0; s < kSignCount; ++s) {
    QPainterPath sector;
    sector.moveTo(c);
    sector.arcTo(outer, 180.0 - s * 30.0, -30.0);
    sector.closeSubpath();
    p.fillPath(sector, elements[elementOf(s)]);
  }
  p.setPen(QPen(QColor(0, 0, 96), 6));
  p.setBrush(QColor(250, 248, 240));
  p.drawEllipse(c, 86, 86);
  p.setPen(Qt::NoPen);
  p.setBrush(colourOf(itemColour(kSol)).darker(115));
  p.drawPath(glyphPath(itemGlyph(kSol), 150, c));
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: morvelt-icon-gen DATA_DIR OUT_DIR\n");
    return 2;
  }
  if (!registerGlyphFont(argv[1])) {
    std::fprintf(stderr, "morvelt-icon-gen: cannot load %s/%s\n", argv[1], kGlyphFontFile);
    return 1;
  }
  const QString out = QString::fromLocal8Bit(argv[2]);
  QDir().mkpath(out);

  QSvgGenerator svg;
  svg.setFileName(out + QStringLiteral("/morvelt.svg"));
  svg.setSize(QSize(256, 256));
  svg.setViewBox(QRect(0, 0, 256, 256));
  svg.setTitle(QStringLiteral("Morvelt"));
  {
    QPainter p(&svg);
    paintIcon(p, 256);
  }
  for (const int size : kSizes) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
      QPainter p(&image);
      paintIcon(p, size);
    }
    if (!image.save(out + QStringLiteral("/%1x%1.png").arg(size))) {
      std::fprintf(stderr, "morvelt-icon-gen: cannot write the %dx%d picture\n", size, size);
      return 1;
    }
  }
  return 0;
}
