/*
 * Builds a rich-text report through one cursor. Each paragraph, run list or picture starts a new
 * block with its style's margins and font, and a requested page break is carried to the next block
 * started. first_ lets the first content reuse the empty block a new QTextDocument already has,
 * instead of leaving a blank line at the top. clear resets both flags.
 */
#include "print/ReportDocument.h"

#include <QTextBlock>
#include <QTextImageFormat>
#include <QUrl>

namespace morvelt {
namespace {

struct TStyleSpec {
  double points;
  bool bold;
  bool italic;
  QColor colour;  // with "Colores"
  double spaceBefore;
  double spaceAfter;
};

TStyleSpec spec(TReportStyle style) {
  switch (style) {
    case TReportStyle::kTitle:
      return {16, true, false, QColor(0, 0, 128), 6, 6};
    case TReportStyle::kHeading:
      return {12, true, false, QColor(128, 0, 0), 8, 3};
    case TReportStyle::kNote:
      return {8, false, true, QColor(96, 96, 96), 0, 2};
    case TReportStyle::kBody:
    default:
      return {10, false, false, QColor(0, 0, 0), 0, 2};
  }
}

}  // namespace

TReportDocument::TReportDocument() : doc_(std::make_unique<QTextDocument>()), cursor_(doc_.get()) {
  QFont base;
  base.setFamilies({QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
  base.setPointSizeF(10);
  doc_->setDefaultFont(base);
}

QTextCharFormat TReportDocument::charFormat(TReportStyle style) const {
  const TStyleSpec s = spec(style);
  QTextCharFormat f;
  f.setFontFamilies({QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
  f.setFontPointSize(s.points);
  f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
  f.setFontItalic(s.italic);
  // Notes are always grey; the other styles take their colour only when colours_ is on, and are
  // black otherwise.
  f.setForeground(colours_ || style == TReportStyle::kNote ? s.colour : QColor(Qt::black));
  return f;
}

QTextBlockFormat TReportDocument::blockFormat(TReportStyle style) const {
  const TStyleSpec s = spec(style);
  QTextBlockFormat b;
  b.setTopMargin(s.spaceBefore);
  b.setBottomMargin(s.spaceAfter);
  // pageBreak only sets breakPending_ once content exists, so a break requested before any content
  // never makes an empty first page.
  if (breakPending_) b.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
  return b;
}

void TReportDocument::startBlock(const QTextBlockFormat& block, const QTextCharFormat& chars) {
  // Formats the document's existing empty block instead of inserting a second one.
  if (first_) {
    cursor_.setBlockFormat(block);
    cursor_.setBlockCharFormat(chars);
    first_ = false;
  } else {
    cursor_.insertBlock(block, chars);
  }
  // Cleared once a block has taken the break, so only one block starts a new page.
  breakPending_ = false;
}

void TReportDocument::paragraph(const QString& text, TReportStyle style) {
  const QTextCharFormat chars = charFormat(style);
  startBlock(blockFormat(style), chars);
  QString t = text;
  // "\r\n" is replaced first; otherwise it would become two separators. Line separators keep the
  // whole text in one block, so the style's spacing applies once.
  t.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
  t.replace(QLatin1Char('\r'), QChar::LineSeparator);
  t.replace(QLatin1Char('\n'), QChar::LineSeparator);
  cursor_.insertText(t, chars);
}

void TReportDocument::runs(const std::vector<std::pair<QString, bool>>& parts) {
  const QTextCharFormat plain = charFormat(TReportStyle::kBody);
  startBlock(blockFormat(TReportStyle::kBody), plain);
  for (const auto& [text, bold] : parts) {
    QTextCharFormat f = plain;
    // Bold runs keep the body size and colour and change only the weight.
    if (bold) f.setFontWeight(QFont::Bold);
    cursor_.insertText(text, f);
  }
}

void TReportDocument::pageBreak() {
  if (!first_) breakPending_ = true;
}

void TReportDocument::picture(const QImage& image, const QString& name) {
  startBlock(blockFormat(TReportStyle::kBody), charFormat(TReportStyle::kBody));
  // The image is stored as a document resource under name, and the inserted format refers to it by
  // that name at the image's pixel size.
  doc_->addResource(QTextDocument::ImageResource, QUrl(name), image);
  QTextImageFormat f;
  f.setName(name);
  f.setWidth(image.width());
  f.setHeight(image.height());
  cursor_.insertImage(f);
}

void TReportDocument::clear() {
  doc_->clear();
  // The cursor is rebuilt on the cleared document, and first_ makes the next content reuse its
  // empty block again.
  cursor_ = QTextCursor(doc_.get());
  first_ = true;
  breakPending_ = false;
}

bool TReportDocument::isEmpty() const { return doc_->isEmpty(); }

}  // namespace morvelt
