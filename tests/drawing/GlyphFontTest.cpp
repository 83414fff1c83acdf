/*
 * Checks the symbol font through Qt: that it registers under its family name, that its file and
 * code table are as expected, that every table code is drawn by this font and not a fallback, that
 * codes outside the table are absent, and that each symbol leaves legible, centred and distinct
 * ink. The fixture registers the font once for its suite and unregisters it afterwards. The
 * registration tests register and unregister on their own and leave nothing registered. render()
 * and inkOf() turn one code into a picture and then into an ink count and bounding box.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTextLayout>
#include <map>
#include <set>

#include "core/Items.h"
#include "core/Signs.h"
#include "drawing/GlyphFont.h"

namespace morvelt {
namespace {

// An empty MORVELT_DATA_DIR counts as unset, so the compile-time data folder is used.
std::string dataDir() {
  const QByteArray env = qgetenv("MORVELT_DATA_DIR");
  return env.isEmpty() ? std::string(MORVELT_DATA_DIR) : env.toStdString();
}

QString fontPath() { return QString::fromStdString(dataDir()) + "/" + kGlyphFontFile; }

std::string describe(const TGlyphCode& g) {
  return "code " + std::to_string(int(g.code)) + " (" + g.label + ")";
}

// One symbol drawn black on white, centred in a square cell, as the charts draw them.
QImage render(unsigned char code, int pixelSize) {
  // The cell is twice the pixel size on each side, so a glyph that overhangs its nominal size is
  // not clipped, and the cell's centre is the reference for the centring checks.
  QImage img(pixelSize * 2, pixelSize * 2, QImage::Format_Grayscale8);
  img.fill(Qt::white);
  QPainter p(&img);
  QFont f(kGlyphFontFamily);
  f.setPixelSize(pixelSize);
  p.setFont(f);
  p.setPen(Qt::black);
  p.drawText(img.rect(), Qt::AlignCenter, glyphText(code));
  return img;
}

struct TInk {
  int pixels = 0;
  QRect box;
};

TInk inkOf(const QImage& img) {
  TInk ink;
  for (int y = 0; y < img.height(); ++y) {
    const uchar* row = img.constScanLine(y);
    for (int x = 0; x < img.width(); ++x) {
      // Pixels darker than mid-grey count as ink. The box starts as an empty QRect, and uniting it
      // with the first pixel gives that pixel. Ink at (3,4) and (5,6) gives a box at (3,4), 3 wide
      // and 3 high.
      if (row[x] < 128) {
        ++ink.pixels;
        ink.box |= QRect(x, y, 1, 1);
      }
    }
  }
  return ink;
}

class GlyphFontTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(registerGlyphFont(dataDir())) << fontPath().toStdString();
  }
  static void TearDownTestSuite() { unregisterGlyphFont(); }
};

TEST_F(GlyphFontTest, FamilyResolvesToGlyvane) {
  ASSERT_TRUE(glyphFontRegistered());
  EXPECT_TRUE(QFontDatabase::families().contains(kGlyphFontFamily));
  const QFontInfo info{QFont(kGlyphFontFamily)};
  EXPECT_EQ(info.family().toStdString(), kGlyphFontFamily);
  const QRawFont raw(fontPath(), 32);
  ASSERT_TRUE(raw.isValid());
  EXPECT_EQ(raw.familyName().toStdString(), kGlyphFontFamily);
}

TEST_F(GlyphFontTest, FileIsTrueType) {
  QFile file(fontPath());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The first four bytes of the file are compared with the expected header.
  EXPECT_EQ(file.read(4), QByteArray("\x00\x01\x00\x00", 4));
}

TEST_F(GlyphFontTest, TableHoldsTheModelsCodesOnce) {
  const auto codes = glyphCodes();
  ASSERT_EQ(codes.size(), std::size_t(kSignCount + kItemCount + 1 + 19));
  std::set<unsigned char> seen;
  for (const auto& g : codes) EXPECT_TRUE(seen.insert(g.code).second) << describe(g);
  EXPECT_EQ(codes[0].code, 64);   // Aries
  EXPECT_EQ(codes[11].code, 75);  // Pisces
  EXPECT_EQ(codes[kSignCount + kUrano].code, '`');
  EXPECT_EQ(codes[kSignCount + kPriapoV].code, 163);
  EXPECT_EQ(codes[kSignCount + kItemCount].code, ')');
}

// Text engines fall back to another family when a font does not claim the characters' script;
// the symbols must come from Glyvane itself, never from a fallback letter.
TEST_F(GlyphFontTest, EveryCodeIsDrawnByGlyvaneItself) {
  const QRawFont raw(fontPath(), 32);
  ASSERT_TRUE(raw.isValid());
  QFont f(kGlyphFontFamily);
  f.setPixelSize(32);
  for (const auto& g : glyphCodes()) {
    // Each code is looked up as the character with the same value.
    EXPECT_TRUE(raw.supportsCharacter(QChar(char16_t(g.code)))) << describe(g);
    QTextLayout layout(glyphText(g.code), f);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const auto runs = layout.glyphRuns();
    // A single glyph run means the layout did not split the text to take part of it from another
    // family.
    ASSERT_EQ(runs.size(), 1) << describe(g);
    EXPECT_EQ(runs[0].rawFont().familyName().toStdString(), kGlyphFontFamily) << describe(g);
  }
}

TEST_F(GlyphFontTest, CodesOutsideTheTableAreNotInTheFont) {
  const QRawFont raw(fontPath(), 32);
  std::set<unsigned char> used;
  for (const auto& g : glyphCodes()) used.insert(g.code);
  // Codes 127 to 160 are skipped; every other code from 33 up that the table does not use must be
  // missing from the font.
  for (int c = 33; c < 256; ++c) {
    if (used.count(static_cast<unsigned char>(c)) || (c >= 127 && c < 161)) continue;
    EXPECT_FALSE(raw.supportsCharacter(QChar(char16_t(c)))) << "code " << c;
  }
}

// Every symbol leaves ink at the sizes the charts use, big enough to read, centred in its cell.
TEST_F(GlyphFontTest, EverySymbolHasLegibleCentredInk) {
  for (int size : {10, 14, 20, 32}) {
    for (const auto& g : glyphCodes()) {
      const QImage img = render(g.code, size);
      const TInk ink = inkOf(img);
      SCOPED_TRACE(describe(g) + " at " + std::to_string(size) + " px");
      // At 20 px the cell is 40 by 40. This needs more than 10 ink pixels and an extent of at
      // least 11 pixels (20*55/100). Each coordinate of the box centre must lie within 4 pixels of
      // (20, 20).
      ASSERT_GT(ink.pixels, size / 2);
      EXPECT_GE(std::max(ink.box.width(), ink.box.height()), size * 55 / 100);
      const QPointF mid = QRectF(ink.box).center();
      EXPECT_NEAR(mid.x(), img.width() / 2.0, size * 0.2);
      EXPECT_NEAR(mid.y(), img.height() / 2.0, size * 0.2);
    }
  }
}

TEST_F(GlyphFontTest, NoTwoSymbolsLookAlike) {
  for (int size : {14, 32}) {
    std::map<QByteArray, std::string> byPicture;
    for (const auto& g : glyphCodes()) {
      const QImage img = render(g.code, size);
      // The whole pixel buffer is the key, so only pixel-identical pictures collide. A failed
      // emplace leaves it pointing at the symbol drawn first, which the message names.
      const QByteArray bits(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes());
      const auto [it, fresh] = byPicture.emplace(bits, describe(g));
      EXPECT_TRUE(fresh) << describe(g) << " looks like " << it->second << " at " << size << " px";
    }
  }
}

TEST(GlyphFontRegistration, MissingOrBrokenFileIsRefused) {
  // This starts from no registration, so glyphFontRegistered() reflects only the calls below. Both
  // the missing file and a file that is not a font must be refused.
  unregisterGlyphFont();
  QTemporaryDir empty;
  ASSERT_TRUE(empty.isValid());
  EXPECT_FALSE(registerGlyphFont(empty.path().toStdString()));
  EXPECT_FALSE(glyphFontRegistered());

  // The file has the expected font name but holds plain text.
  QFile junk(empty.filePath(kGlyphFontFile));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("not a font at all");
  junk.close();
  EXPECT_FALSE(registerGlyphFont(empty.path().toStdString()));
  EXPECT_FALSE(glyphFontRegistered());
}

TEST(GlyphFontRegistration, UnregisterRemovesTheFamilyAndRegisterBringsItBack) {
  ASSERT_TRUE(registerGlyphFont(dataDir()));
  EXPECT_TRUE(registerGlyphFont(dataDir()));  // a second call keeps the one registration
  EXPECT_TRUE(QFontDatabase::families().contains(kGlyphFontFamily));
  unregisterGlyphFont();
  EXPECT_FALSE(glyphFontRegistered());
  EXPECT_FALSE(QFontDatabase::families().contains(kGlyphFontFamily));
  unregisterGlyphFont();  // harmless when nothing is registered
  ASSERT_TRUE(registerGlyphFont(dataDir()));
  EXPECT_TRUE(QFontDatabase::families().contains(kGlyphFontFamily));
  unregisterGlyphFont();
}

TEST(GlyphText, IsTheOneLatin1Character) {
  // glyphText turns a byte into one character whose Unicode value is that byte, including values
  // above 127 such as 209 and 255.
  EXPECT_EQ(glyphText('L'), QString("L"));
  EXPECT_EQ(glyphText(209).size(), 1);
  EXPECT_EQ(glyphText(209).at(0).unicode(), 209);
  EXPECT_EQ(glyphText(255).at(0).unicode(), 255);
}

}  // namespace
}  // namespace morvelt
