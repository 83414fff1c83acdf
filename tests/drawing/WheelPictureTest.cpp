// The wheel written as a picture file: PNG, SVG and PDF of the asked size, drawn by the
// renderer; a failed write leaves the old file whole.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "WheelTestSupport.h"
#include "drawing/WheelPicture.h"

namespace morvelt::test {
namespace {

QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(WheelPicture, KindByExtension) {
  EXPECT_EQ(pictureKindOf("a/b.PNG"), TPictureKind::kPng);
  EXPECT_EQ(pictureKindOf("x.svg"), TPictureKind::kSvg);
  EXPECT_EQ(pictureKindOf("x.Pdf"), TPictureKind::kPdf);
  EXPECT_FALSE(pictureKindOf("x.jpg").has_value());
  EXPECT_FALSE(pictureKindOf("png").has_value());
}

TEST(WheelPicture, PngSvgAndPdfOfTheWheel) {
  QTemporaryDir dir;
  const auto charts = makeWheelCharts();
  const TWheelInput in = charts->input();
  std::string error;
  const std::string png = (dir.path() + "/rueda.png").toStdString();
  ASSERT_TRUE(writeWheelPicture(png, TPictureKind::kPng, 400, in, error)) << error;
  const QImage image(QString::fromStdString(png));
  ASSERT_EQ(image.size(), QSize(500, 400));
  // The wheel is drawn: the middle row holds far more than the white page.
  int coloured = 0;
  for (int x = 0; x < image.width(); ++x)
    if (image.pixel(x, image.height() / 2) != qRgb(255, 255, 255)) ++coloured;
  EXPECT_GT(coloured, image.width() / 4);

  const std::string svg = (dir.path() + "/rueda.svg").toStdString();
  ASSERT_TRUE(writeWheelPicture(svg, TPictureKind::kSvg, 400, in, error)) << error;
  const QByteArray s = bytesOf(QString::fromStdString(svg));
  EXPECT_TRUE(s.contains("<svg"));
  EXPECT_TRUE(s.contains("viewBox=\"0 0 500 400\""));
  EXPECT_GT(s.count("<path"), 20);

  const std::string pdf = (dir.path() + "/rueda.pdf").toStdString();
  ASSERT_TRUE(writeWheelPicture(pdf, TPictureKind::kPdf, 400, in, error)) << error;
  EXPECT_TRUE(bytesOf(QString::fromStdString(pdf)).startsWith("%PDF"));
}

TEST(WheelPicture, AFolderThatIsNotThereFailsWithAReason) {
  const auto charts = makeWheelCharts();
  std::string error;
  EXPECT_FALSE(writeWheelPicture("/nonexistent-folder/x.png", TPictureKind::kPng, 200,
                                 charts->input(), error));
  EXPECT_FALSE(error.empty());
}

TEST(WheelPicture, OfferedNameIsTheRecordAndItsDate) {
  // Day 29,311.75 is 1980-03-31 18:00: 29,311 days after 1899-12-30 (80 years with 19 leap
  // days, 1900 being none, make 29,219 days to 1979-12-30, then 1 + 31 + 29 + 31 more).
  const struct {
    const char* name;
    double day;
    const char* stem;
  } cases[] = {
      {"Ana Pérez", 29311.75, "Ana Pérez 1980-03-31"},
      {"A/B: \"x\"?", 29311.0, "AB x 1980-03-31"},
      {"  Luis. ", 0.5, "Luis 1899-12-30"},
      {"", 29311.0, ""},
      {"/:*", 29311.0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(pictureFileStem(c.name, c.day), c.stem) << c.name;
}

}  // namespace
}  // namespace morvelt::test
