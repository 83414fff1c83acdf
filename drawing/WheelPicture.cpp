/*
 * Renders the wheel into an in-memory buffer as PNG, SVG or PDF and then writes the bytes to a
 * file in one step. writeWheelPicture works out a 5:4 picture from the requested height, scales
 * the painter so the fixed wheel rectangle fills it, and hands the buffer to the encoder for the
 * chosen kind. The file is written only when drawing succeeded. pictureKindOf picks the kind from
 * a path, and pictureFileStem builds a file name from a chart name and a day number.
 */
#include "drawing/WheelPicture.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "core/AtomicFile.h"
#include "core/DayNumber.h"
#include "drawing/Wheel.h"

namespace morvelt {
namespace {

void paintScaled(QPainter& painter, double scale, const TWheelInput& in) {
  painter.scale(scale, scale);
  // The wheel is always laid out in the fixed picture rectangle; the painter's scale alone sets
  // the output size.
  paintWheel(painter, QRect(0, 0, kWheelPictureWidth, kWheelPictureHeight), in);
}

bool pngBytes(QBuffer& out, int width, int height, double scale, const TWheelInput& in) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  // 96 pixels per inch in dots per metre: 96 / 0.0254 ≈ 3779.5, rounded to 3780.
  const int dpm = static_cast<int>(96 / 0.0254 + 0.5);
  image.setDotsPerMeterX(dpm);
  image.setDotsPerMeterY(dpm);
  // An opaque white background under the wheel, so the PNG has no transparent areas.
  image.fill(Qt::white);
  QPainter painter(&image);
  paintScaled(painter, scale, in);
  painter.end();
  return image.save(&out, "PNG");
}

bool svgBytes(QBuffer& out, int width, int height, double scale, const TWheelInput& in) {
  // Texts as outlines: the picture looks the same where the glyph font is not installed.
  TWheelInput outlined = in;
  outlined.options.textAsPaths = true;
  QSvgGenerator svg;
  svg.setOutputDevice(&out);
  svg.setSize(QSize(width, height));
  svg.setViewBox(QRect(0, 0, width, height));
  svg.setResolution(96);
  svg.setTitle(QStringLiteral("Morvelt"));
  QPainter painter;
  if (!painter.begin(&svg)) return false;
  paintScaled(painter, scale, outlined);
  return painter.end();
}

bool pdfBytes(QBuffer& out, int width, int height, double scale, const TWheelInput& in) {
  QPdfWriter pdf(&out);
  // At 96 the painter's units match the picture's pixels, as in the other two formats.
  pdf.setResolution(96);
  // One page exactly the picture's size at 96 pixels per inch.
  pdf.setPageSize(QPageSize(QSizeF(width * 72.0 / 96.0, height * 72.0 / 96.0), QPageSize::Point,
                            QString(), QPageSize::ExactMatch));
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  pdf.setCreator(QStringLiteral("Morvelt"));
  QPainter painter;
  if (!painter.begin(&pdf)) return false;
  paintScaled(painter, scale, in);
  return painter.end();
}

}  // namespace

std::optional<TPictureKind> pictureKindOf(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  // The extension is compared case-insensitively, so ".PNG" counts; any other extension, or none,
  // gives no kind.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == ".png") return TPictureKind::kPng;
  if (ext == ".svg") return TPictureKind::kSvg;
  if (ext == ".pdf") return TPictureKind::kPdf;
  return std::nullopt;
}

std::string pictureFileStem(const std::string& name, double dayNumber) {
  std::string stem;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    // Drops control characters and the characters Windows forbids in file names.
    if (u < 32 || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) continue;
    stem += c;
  }
  while (!stem.empty() && (stem.back() == ' ' || stem.back() == '.')) stem.pop_back();
  while (!stem.empty() && stem.front() == ' ') stem.erase(stem.begin());
  // A name with nothing left gives an empty stem, without the date.
  if (stem.empty()) return stem;
  const TCivilDateTime d = decodeDayNumber(dayNumber);
  char date[16];
  // " YYYY-MM-DD" is 11 characters plus the terminator for a four-digit year, within the 16 bytes.
  std::snprintf(date, sizeof date, " %04d-%02d-%02d", d.year, d.month, d.day);
  return stem + date;
}

bool writeWheelPicture(const std::string& path, TPictureKind kind, int height,
                       const TWheelInput& in, std::string& error) {
  // Heights below 16 become 16. For example, height 800 gives width 1000 and scale 800 /
  // kWheelPictureHeight.
  height = std::max(16, height);
  const int width = height * 5 / 4;
  const double scale = static_cast<double>(height) / kWheelPictureHeight;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  bool drawn = false;
  switch (kind) {
    case TPictureKind::kPng:
      drawn = pngBytes(buffer, width, height, scale, in);
      break;
    case TPictureKind::kSvg:
      drawn = svgBytes(buffer, width, height, scale, in);
      break;
    case TPictureKind::kPdf:
      drawn = pdfBytes(buffer, width, height, scale, in);
      break;
  }
  buffer.close();
  if (!drawn) {
    error = "cannot draw the picture";
    return false;
  }
  // Reached only after the picture was drawn, so a failed drawing never writes the file.
  return writeFileAtomically(path, std::string_view(bytes.constData(), bytes.size()), &error);
}

}  // namespace morvelt
