#include "drawing/GlyphFont.h"

#include <QFile>
#include <QFontDatabase>

#include "core/AspectKinds.h"
#include "core/Items.h"
#include "core/Signs.h"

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

std::vector<TGlyphCode> glyphCodes() {
  std::vector<TGlyphCode> out;
  for (int s = 0; s < kSignCount; ++s) out.push_back({signGlyph(s), std::string(signName(s))});
  for (int i = 0; i < kItemCount; ++i) out.push_back({itemGlyph(i), std::string(itemName(i))});
  out.push_back({kHumanFigureGlyph, "Figura humana"});
  for (const auto& a : infoAspectos()) out.push_back({a.glyphCode, std::string(a.name)});
  return out;
}

QString glyphText(unsigned char code) {
  // U+00AD is a soft hyphen that no text engine draws: the font carries that glyph at a
  // private-use code point as well.
  if (code == 173) return QString(QChar(char16_t(0xE000 + 173)));
  return QString(QChar(char16_t(code)));
}

}  // namespace morvelt
