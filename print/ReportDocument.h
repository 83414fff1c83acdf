#pragma once
// A report under construction: a rich-text document written through named styles (title,
// heading, body, note), with page breaks and pictures. Reports never write markup; the styles
// decide the look in one place, and the RTF writer and printing read the same document.

#include <QImage>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>
#include <memory>

namespace morvelt {

enum class TReportStyle { kTitle, kHeading, kBody, kNote };

class TReportDocument {
 public:
  TReportDocument();

  // Everything removed; the next paragraph is the first again.
  void clear();

  // One paragraph in a style. Line breaks ("\r" or "\n") inside the text stay inside the paragraph.
  void paragraph(const QString& text, TReportStyle style = TReportStyle::kBody);
  void title(const QString& text) { paragraph(text, TReportStyle::kTitle); }
  void heading(const QString& text) { paragraph(text, TReportStyle::kHeading); }
  void body(const QString& text) { paragraph(text, TReportStyle::kBody); }
  // A paragraph made of runs: plain and bold parts after each other, in the body style.
  void runs(const std::vector<std::pair<QString, bool>>& parts);
  // The next paragraph starts a new page.
  void pageBreak();
  // A picture as a paragraph of its own, shown at its size in pixels at 96 dpi.
  void picture(const QImage& image, const QString& name);
  // "Colores": headings and titles in colour rather than black.
  void setColours(bool on) { colours_ = on; }

  QTextDocument& document() { return *doc_; }
  const QTextDocument& document() const { return *doc_; }
  bool isEmpty() const;
  QString plainText() const { return doc_->toPlainText(); }

 private:
  QTextCharFormat charFormat(TReportStyle style) const;
  QTextBlockFormat blockFormat(TReportStyle style) const;
  void startBlock(const QTextBlockFormat& block, const QTextCharFormat& chars);

  std::unique_ptr<QTextDocument> doc_;
  QTextCursor cursor_;
  bool first_ = true;
  bool breakPending_ = false;
  bool colours_ = false;
};

}  // namespace morvelt
