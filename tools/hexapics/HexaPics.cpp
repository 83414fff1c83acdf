// Paints the 64 hexagram pictures and their detail pages A and B as PNG files:
//   morvelt-hexa-pics --out DIR
// Names follow the upper and lower trigram: "5-5.png", "5-5-A.png", "5-5-B.png".

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstring>
#include <string>

#include "moon/Hexagram.h"
#include "moon/paint/HexagramPicture.h"

int main(int argc, char** argv) {
  using namespace morvelt;
  std::string out;
  for (int i = 1; i + 1 < argc; ++i)
    if (!std::strcmp(argv[i], "--out")) out = argv[i + 1];
  if (out.empty()) {
    std::fprintf(stderr, "usage: morvelt-hexa-pics --out DIR\n");
    return 2;
  }
  // Fonts need the application object; no screen is needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  for (const THexagrama& h : hexagramTable())
    for (const char page : {'\0', 'A', 'B'}) {
      const bool detail = page != '\0';
      QImage image(detail ? kHexagramDetailWidth : kHexagramPictureSide,
                   detail ? kHexagramDetailHeight : kHexagramPictureSide, QImage::Format_RGB32);
      QPainter painter(&image);
      paintHexagramPicture(painter, QRectF(image.rect()), h.upper, h.lower, page);
      painter.end();
      const std::string path = out + "/" + hexagramPictureName(h.upper, h.lower, page);
      if (!image.save(QString::fromStdString(path), "PNG")) {
        std::fprintf(stderr, "morvelt-hexa-pics: cannot write %s\n", path.c_str());
        return 1;
      }
    }
  return 0;
}
