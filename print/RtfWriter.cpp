/*
 * Converts a rich-text document into a 7-bit RTF byte string and saves it. TRtfWriter walks the
 * document block by block: each block becomes a paragraph, and each fragment inside it becomes a
 * formatted run or a PNG picture. Fonts and colours are numbered as runs first use them, so the
 * body is produced before the header that lists those tables. rtfEscape turns run text into ASCII
 * escapes, and saveRtf hands the finished bytes to the program's atomic file writer.
 */
#include "print/RtfWriter.h"

#include <QBuffer>
#include <QImage>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <cmath>
#include <vector>

#include "core/AtomicFile.h"

namespace morvelt {
namespace {

// Windows-1252 bytes 0x80..0x9F and the characters they stand for.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Code points 0xA0..0xFF have the same byte value in Windows-1252; for example U+00E9 gives 0xE9.
// Other characters are searched in the 0x80..0x9F table, where zero entries are skipped. The
// result is -1 when there is no byte.
int cp1252Byte(char16_t c) {
  if (c >= 0xA0 && c <= 0xFF) return c;
  for (int i = 0; i < 32; ++i)
    if (kCp1252High[i] && kCp1252High[i] == c) return 0x80 + i;
  return -1;
}

// Builds the RTF \'xx escape with two lowercase hex digits, for example 0xE9 gives \'e9.
QByteArray hexByte(int b) {
  static const char digits[] = "0123456789abcdef";
  QByteArray out("\\'");
  out += digits[(b >> 4) & 0xF];
  out += digits[b & 0xF];
  return out;
}

// Twips per pixel at 96 dpi.
constexpr int kTwipsPerPixel = 15;

// Writes a single document; the font and colour tables fill up while write() builds the body, so
// each writer is used for one call.
class TRtfWriter {
 public:
  explicit TRtfWriter(const QTextDocument& doc) : doc_(doc) {}
  QByteArray write();

 private:
  // Position of the family in fonts_, appended on first use; the position is the N of \fN in the
  // font table.
  int fontIndex(const QString& family);
  // Returns 1-based positions matching the \colortbl order, which begins with an empty "auto"
  // entry.
  int colourIndex(const QColor& c);
  QByteArray paragraph(const QTextBlock& block, bool first);
  QByteArray run(const QTextFragment& f);
  QByteArray picture(const QTextImageFormat& f);

  // Only referenced, so the document must outlive the writer.
  const QTextDocument& doc_;
  QStringList fonts_;
  std::vector<QColor> colours_;
};

int TRtfWriter::fontIndex(const QString& family) {
  int i = static_cast<int>(fonts_.indexOf(family));
  if (i < 0) {
    fonts_ << family;
    i = static_cast<int>(fonts_.size()) - 1;
  }
  return i;
}

// Colours are matched by rgb() alone, which ignores alpha, so colours differing only in
// transparency share one entry.
int TRtfWriter::colourIndex(const QColor& c) {
  // Index 0 of the table is "auto"; ours start at 1.
  for (std::size_t i = 0; i < colours_.size(); ++i)
    if (colours_[i].rgb() == c.rgb()) return static_cast<int>(i) + 1;
  colours_.push_back(c);
  return static_cast<int>(colours_.size());
}

// Looks up the image by its format name among the document's resources; a missing or null image
// yields nothing, so the picture drops out of the paragraph.
QByteArray TRtfWriter::picture(const QTextImageFormat& f) {
  const QVariant res = doc_.resource(QTextDocument::ImageResource, QUrl(f.name()));
  QImage image = res.value<QImage>();
  if (image.isNull()) return {};
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  // A width or height set on the format overrides the image's own size; both are in pixels.
  const int w = f.width() > 0 ? static_cast<int>(std::lround(f.width())) : image.width();
  const int h = f.height() > 0 ? static_cast<int>(std::lround(f.height())) : image.height();
  // picw/pich give the source size in pixels and the goal values the shown size in twips, for
  // example 200 px becomes 3000 twips.
  QByteArray out = "{\\pict\\pngblip\\picw" + QByteArray::number(image.width()) + "\\pich" +
                   QByteArray::number(image.height()) + "\\picwgoal" +
                   QByteArray::number(w * kTwipsPerPixel) + "\\pichgoal" +
                   QByteArray::number(h * kTwipsPerPixel) + "\n";
  const QByteArray hex = png.toHex();
  // The hex dump is split into lines of 128 characters.
  for (qsizetype i = 0; i < hex.size(); i += 128) out += hex.mid(i, 128) + "\n";
  return out + "}";
}

// A fragment with an image format becomes a picture block; any other fragment becomes a group
// holding font, size, style flags and escaped text.
QByteArray TRtfWriter::run(const QTextFragment& fragment) {
  const QTextCharFormat f = fragment.charFormat();
  if (f.isImageFormat()) return picture(f.toImageFormat());
  QByteArray out = "{";
  const QStringList families = f.fontFamilies().toStringList();
  const QString family = families.isEmpty() ? doc_.defaultFont().family() : families.front();
  out += "\\f" + QByteArray::number(fontIndex(family));
  // RTF sizes are in half-points, so 11 pt becomes \fs22; an unset size falls back to the
  // document's default font.
  const double points = f.fontPointSize() > 0 ? f.fontPointSize() : doc_.defaultFont().pointSizeF();
  out += "\\fs" + QByteArray::number(static_cast<int>(std::lround(points * 2)));
  if (f.fontWeight() >= QFont::Bold) out += "\\b";
  if (f.fontItalic()) out += "\\i";
  if (f.fontUnderline()) out += "\\ul";
  // A colour is written only when a foreground brush is set; otherwise the reader's default colour
  // applies.
  if (f.foreground().style() != Qt::NoBrush)
    out += "\\cf" + QByteArray::number(colourIndex(f.foreground().color()));
  out += " " + rtfEscape(fragment.text()) + "}";
  return out;
}

QByteArray TRtfWriter::paragraph(const QTextBlock& block, bool first) {
  const QTextBlockFormat b = block.blockFormat();
  QByteArray out;
  // The first block never gets \page, so a break asked for before it does not produce a blank
  // first page.
  if (!first && (b.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)) out += "\\page\n";
  // \pard\plain resets paragraph and character formatting, so nothing leaks from the previous
  // paragraph.
  out += "\\pard\\plain";
  if (b.alignment() & Qt::AlignHCenter) out += "\\qc";
  if (b.alignment() & Qt::AlignRight) out += "\\qr";
  // Margins are multiplied by 20 as if they were points, for example 6 becomes \sb120.
  out += "\\sb" + QByteArray::number(static_cast<int>(b.topMargin() * 20));
  out += "\\sa" + QByteArray::number(static_cast<int>(b.bottomMargin() * 20));
  out += " ";
  for (auto it = block.begin(); !it.atEnd(); ++it)
    if (it.fragment().isValid()) out += run(it.fragment());
  return out + "\\par\n";
}

// The body is built first because paragraph() fills fonts_ and colours_, and the header tables
// come from them.
QByteArray TRtfWriter::write() {
  QByteArray body;
  bool first = true;
  for (QTextBlock b = doc_.begin(); b.isValid(); b = b.next()) {
    body += paragraph(b, first);
    first = false;
  }
  QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\n{\\fonttbl";
  // A document that uses no font still gets the default family as font 0, which \deff0 refers to.
  if (fonts_.isEmpty()) fonts_ << doc_.defaultFont().family();
  for (int i = 0; i < fonts_.size(); ++i)
    out += "{\\f" + QByteArray::number(i) + "\\fswiss " + rtfEscape(fonts_[i]) + ";}";
  out += "}\n{\\colortbl;";
  for (const QColor& c : colours_)
    out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) +
           "\\blue" + QByteArray::number(c.blue()) + ";";
  // A4 with the report margins: 10 mm left and right, 20 mm top, 11 mm bottom.
  out += "}\n\\paperw11906\\paperh16838\\margl567\\margr567\\margt1134\\margb624\n";
  return out + body + "}\n";
}

}  // namespace

QByteArray rtfEscape(const QString& text) {
  QByteArray out;
  for (QChar qc : text) {
    const char16_t c = qc.unicode();
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\t') {
      out += "\\tab ";
    } else if (c == QChar::LineSeparator || c == '\n' || c == '\r') {
      out += "\\line ";
    } else if (c == QChar::ParagraphSeparator) {
      out += "\\par ";
    } else if (c == QChar::ObjectReplacementCharacter) {
      // Image fragments carry this character, and their content is written by picture(), so the
      // character itself is dropped.
      continue;
    } else if (c >= 0x20 && c < 0x80) {
      out += static_cast<char>(c);
    } else if (const int b = cp1252Byte(c); b >= 0) {
      out += hexByte(b);
    } else if (c >= 0x20) {
      out += "\\u" + QByteArray::number(static_cast<qint16>(c)) + "?";
    }
  }
  return out;
}

QByteArray documentToRtf(const QTextDocument& document) { return TRtfWriter(document).write(); }

bool saveRtf(const QTextDocument& document, const QString& path, QString* error) {
  // Through the program's one atomic writer: a temporary file beside the target, then renamed,
  // so a failed write leaves the old file, and a link keeps pointing where it did.
  const QByteArray bytes = documentToRtf(document);
  std::string why;
  if (writeFileAtomically(path.toStdString(), std::string_view(bytes.constData(), bytes.size()),
                          &why))
    return true;
  // The reason is stored only when the caller passed somewhere to put it.
  if (error) *error = QString::fromStdString(why);
  return false;
}

}  // namespace morvelt
