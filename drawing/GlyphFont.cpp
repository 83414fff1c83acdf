#include "drawing/GlyphFont.h"

#include <QFile>
#include <QFontDatabase>

namespace morvelt {
namespace {

// Font database id of our registration; -1 while none is in force.
int gFontId = -1;

}  // namespace

bool registerGlyphFont(const std::string& dataDir) {
  if (gFontId >= 0) return true;
  const QString path = QString::fromStdString(dataDir) + "/" + kGlyphFontFile;
  if (!QFile::exists(path)) return false;
  const int id = QFontDatabase::addApplicationFont(path);
  if (id < 0) return false;
  gFontId = id;
  return true;
}

void unregisterGlyphFont() {
  if (gFontId < 0) return;
  QFontDatabase::removeApplicationFont(gFontId);
  gFontId = -1;
}

bool glyphFontRegistered() { return gFontId >= 0; }

QString glyphText(unsigned char code) { return QString(QChar(char16_t(code))); }

}  // namespace morvelt
